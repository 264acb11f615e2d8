#include "platform/core/Group.h"

#include "platform/core/Stage.h"

#include <algorithm>
#include <cassert>

namespace quillora {

Group::~Group()
{
    // Children go first, front to back, while their parent still exists.
    while (!m_children.empty())
        m_children.pop_back();
}

DisplayObject& Group::attach(std::unique_ptr<DisplayObject> child)
{
    assert(child && !child->m_parent);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    markChanged();
    return *m_children.back();
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject& child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    assert(it != m_children.end());
    markChanged();
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

void Group::removeAll()
{
    Stage* onStage = stage();
    while (!m_children.empty()) {
        auto child = detach(*m_children.back());
        if (onStage)
            onStage->deferDelete(std::move(child));
    }
}

void Group::bringToFront(DisplayObject& child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    assert(it != m_children.end());
    if (it + 1 == m_children.end())
        return;
    std::rotate(it, it + 1, m_children.end());
    markChanged();
}

DisplayObject* Group::findDescendant(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child.get();
        if (auto* group = dynamic_cast<const Group*>(child.get())) {
            if (auto* found = group->findDescendant(name))
                return found;
        }
    }
    return nullptr;
}

void Group::draw(Canvas& canvas, const Transform& parentToStage, float parentAlpha) const
{
    if (!isVisible() || alpha() <= 0)
        return;
    Transform world = parentToStage.then(localTransform());
    float opacity = parentAlpha * alpha();
    for (const auto& child : m_children)
        child->draw(canvas, world, opacity);
}

}
