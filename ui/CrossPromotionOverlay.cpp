#include "ui/CrossPromotionOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "services/AppContext.h"
#include "services/UsageCounters.h"
#include "ui/CheckBox.h"
#include "ui/Palette.h"
#include "ui/PromotionPanel.h"
#include "ui/TopBar.h"

#include <string>

namespace quillora {

namespace {

// The panel keeps this clear of the top bar and of the screen's edges, and
// the promotion this clear of the panel's edges.
constexpr float kPanelMargin = 6;
constexpr float kPanelPadding = 4;
constexpr float kPanelEdge = 1.5f;
constexpr float kCheckBoxGap = 6;
constexpr float kLabelSize = 10;
// The row of the box and its label, centred under the panel's column; the
// label's width is a close estimate, as it cannot be measured off the stage.
constexpr float kLabelWidth = 105;

}

CrossPromotionOverlay::CrossPromotionOverlay(AppContext& app, bool withCheckBox, std::optional<Box> passThrough)
    : Group("overlay")
    , m_app(app)
{
    const Size area = app.engine.contentSize();
    auto& backdrop = add<Image>("backdrop", kBackdrop, area);
    backdrop.setAlpha(kBackdropOpacity);
    // It covers the bars beside a drawing area of another shape than the window's too.
    backdrop.setExtendsToWindow(true);
    // Invisible covers take the touches: the whole screen, or, around a corner
    // left open at the top left, the strip beside it and everything below it.
    const Box open = passThrough.value_or(Box {});
    const Box covers[] = { { open.width, 0, area.width - open.width, open.height },
        { 0, open.height, area.width, area.height - open.height } };
    int index = 0;
    for (const Box& cover : covers) {
        if (cover.width <= 0 || cover.height <= 0)
            continue;
        auto& shield = add<Rectangle>("shield" + std::to_string(++index), Size { cover.width, cover.height }, kClear);
        shield.setPosition(cover.x, cover.y);
        shield.setHitTestable(true);
        shield.onTouch = [](const TouchEvent&) { return true; };
    }

    // The panel: a surface of its own under everything the overlay shows, below
    // the top bar (whose buttons stay in sight) and inside the screen's edges.
    const float barHeight = TopBar::height(area.height);
    const Box surfaceBox { kPanelMargin, barHeight + kPanelMargin, area.width - 2 * kPanelMargin,
        area.height - barHeight - 2 * kPanelMargin };
    auto& edge = add<Rectangle>("surfaceEdge",
        Size { surfaceBox.width + 2 * kPanelEdge, surfaceBox.height + 2 * kPanelEdge }, kOverlayPanelEdge);
    edge.setPosition(surfaceBox.x - kPanelEdge, surfaceBox.y - kPanelEdge);
    auto& surface = add<Rectangle>("surface", Size { surfaceBox.width, surfaceBox.height }, kOverlayPanel);
    surface.setPosition(surfaceBox.x, surfaceBox.y);

    const Box room { surfaceBox.x + kPanelPadding, surfaceBox.y + kPanelPadding, surfaceBox.width - 2 * kPanelPadding,
        surfaceBox.height - 2 * kPanelPadding };
    // The row of the check box keeps a gap from the panel's bottom edge as from the note.
    auto& panel = add<PromotionPanel>(app, room, PromotionPanel::Tone::Light, withCheckBox ? 2 * kCheckBoxGap + CheckBox::kSide : 0.f);
    m_download = &panel.downloadButton();

    if (withCheckBox) {
        m_checkBox = &add<CheckBox>("dontShowAgain", false);
        m_checkBox->onChange = [&app](bool ticked) { setShowOverlay(app.preferences, ticked); };
        const Size box { CheckBox::kSide, CheckBox::kSide };
        auto& label = add<Text>("dontShowAgainLabel", kCheckBoxLabel,
            TextStyle { "AdobeCaslonPro-Regular.ttf", kLabelSize, 0, TextAlign::Left, kLightInk });
        const float rowWidth = box.width + kCheckBoxGap + kLabelWidth;
        const float left = panel.columnCentre() - rowWidth / 2;
        const float centreY = panel.bottom() + kCheckBoxGap + box.height / 2;
        m_checkBox->setPosition(left + box.width / 2, centreY);
        label.setAnchor(0, 0.5f);
        label.setPosition(left + box.width + kCheckBoxGap, centreY);
        label.onTap = [this](const TapEvent&) {
            m_checkBox->toggle();
            return true;
        };
    }

    // In the panel's top right corner, where the picture's round mark sits in its square.
    const float side = area.height * kCloseShare;
    auto& closeButton = add<ImageButton>("close", kClose, kClose, Size { side, side });
    closeButton.setPosition(surfaceBox.x + surfaceBox.width - side, surfaceBox.y);
    closeButton.onRelease = [this] { close(); };
}

CrossPromotionOverlay* CrossPromotionOverlay::showIfDue(AppContext& app, Group& screen, std::optional<Box> passThrough)
{
    if (!isOverlayDue(app.preferences))
        return nullptr;
    // Stepped before the overlay is built, so the fifth showing already has the box.
    const bool withCheckBox = setOtherAppsSeenCount(app.preferences) >= kShowingsBeforeCheckBox;
    setSessionCount(app.preferences, 0);
    return &screen.add<CrossPromotionOverlay>(app, withCheckBox, passThrough);
}

bool CrossPromotionOverlay::key(const KeyEvent& event)
{
    if (event.repeat)
        return true;
    if (event.isBack()) {
        close();
        return true;
    }
    if (event.key == "Space" && m_checkBox) {
        m_checkBox->toggle();
        return true;
    }
    if (event.isEnter()) {
        m_download->onRelease();
        return true;
    }
    // Every other key is the overlay's too: the screen's controls lie under it.
    return true;
}

void CrossPromotionOverlay::close()
{
    removeSelf();
}

}
