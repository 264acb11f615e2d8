/*
 * Draws a picture by its path and works out its size: a stretched size wins, otherwise the asset's
 * own size is looked up on first need and kept until the path changes.
 */
#include "platform/core/Image.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

namespace quillora {

Image::Image(std::string name, std::string path)
    : DisplayObject(std::move(name))
    , m_path(std::move(path))
{
}

Image::Image(std::string name, std::string path, Size stretchedTo)
    : DisplayObject(std::move(name))
    , m_path(std::move(path))
    , m_stretched(stretchedTo)
{
}

void Image::setImagePath(std::string path)
{
    if (path == m_path)
        return;
    m_path = std::move(path);
    m_ownSize.reset();
    markChanged();
}

Size Image::size() const
{
    if (m_stretched)
        return *m_stretched;
    if (!m_ownSize) {
        // The own size is known once the image is on the stage, which knows the assets.
        Stage* onStage = stage();
        if (!onStage)
            return {};
        // A picture the assets can't measure is remembered as a default Size, so it is not looked
        // up again. The early return above stores nothing, so a call made off the stage doesn't
        // spoil later ones.
        m_ownSize = onStage->assets().imageSize(m_path).value_or(Size {});
    }
    return *m_ownSize;
}

void Image::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    if (m_extendsToWindow)
        canvas.drawBackdrop(m_path, box, alpha);
    else
        canvas.drawImage(m_path, box, alpha);
}

}
