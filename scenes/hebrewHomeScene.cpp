#include "scenes/hebrewHomeScene.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Panel.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "quiz/ReviewPlan.h"
#include "services/AppContext.h"
#include "services/PrivacyPolicy.h"
#include "services/ReviewAlert.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/SideMenu.h"
#include "ui/Tablet.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

// The logo is as tall as the screen less this share of it, and this much wider than tall.
constexpr float kLogoMargin = 0.114334471f;
constexpr float kLogoAspect = 1.2028985507f;
// On the two tablets the logo keeps this much room beside the menu.
constexpr float kTabletLogoRoom = 50;

// The notice sits at the bottom, a little left of the centre.
constexpr float kPanelWidth = 240;
constexpr float kPanelHeight = 60;
constexpr float kPanelTopAboveBottom = 62.5f;
constexpr float kPanelLeftOfCentre = 140;
// The panel's picture has a clear margin and a rim, 2.5 units deep together;
// the text keeps a unit inside that. The button's picture has a clear margin of
// its own, so its box may come 1.5 units from the panel's edge.
constexpr float kPanelInset = 3.5f;
constexpr float kButtonInset = 1.5f;
// Between the text and what lies above or below it.
constexpr float kNoticeGap = 1.5f;
constexpr float kTextWrap = 234;
constexpr Size kPolicyButton { 122, 38 };
constexpr Size kCloseButton { 20, 20 };
constexpr Size kCloseTarget { 40, 40 };
// The close button's centre from the panel's right end.
constexpr float kCloseFromRightEnd = 8;
// The notice keeps this far from the menu column and the screen's left edge,
// and the logo ends this far above it.
constexpr float kNoticeMargin = 4;
constexpr float kLogoAboveNotice = 2;
// A narrowed panel grows in height rather than shrink the policy button below this.
constexpr float kLeastPolicyHeight = 24;

// The note of the cards due, left of the Quiz entry, level with it: its text
// on a small rounded panel, clear of the column.
constexpr float kDueTextSize = 11;
constexpr float kDuePadX = 8;
constexpr float kDuePadY = 3;
constexpr float kDueFromMenu = 6;
constexpr float kDueCorner = 7;

}

HebrewHomeScene::HebrewHomeScene(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::hebrewHomeScene, .remembered = true })
{
    // The home screen is the first screen that reports, so it is the one that
    // loads the reporting helper.
    m_app.flurry.load();
}

void HebrewHomeScene::onBuild(const SceneParams&)
{
    addBackground(kBackground);
    auto& menu = view().add<SideMenu>(m_app, "menu", 0.f);
    placeLogo();
    placeDueNote();
    m_focus = FocusChain(view());
    menu.addEntriesTo(m_focus);
}

Size HebrewHomeScene::logoSize(const Engine& engine)
{
    Size area = engine.contentSize();
    float room = area.width - SideMenu::width(area.height);
    float height = area.height - kLogoMargin * area.height;
    float width = height * kLogoAspect;
    if (isTablet(engine.device())) {
        // Narrowed to the room beside the menu less a margin; a logo already that
        // narrow keeps its size.
        float widest = std::max(room - kTabletLogoRoom, 1.f);
        if (width > widest) {
            height *= widest / width;
            width = widest;
        }
    }
    return { width, height };
}

std::vector<PictureAhead> HebrewHomeScene::pictures(const Engine& engine)
{
    Size area = engine.contentSize();
    std::vector<PictureAhead> pictures { { kBackground, area }, { kLogo, logoSize(engine) } };
    for (PictureAhead& entry : SideMenu::pictures(area, 0))
        pictures.push_back(std::move(entry));
    return pictures;
}

void HebrewHomeScene::placeLogo()
{
    Size area = engine().contentSize();
    float room = area.width - SideMenu::width(area.height);
    auto& logo = view().add<Image>("logo", kLogo, logoSize(engine()));
    logo.setAnchor(0.5f, 0.5f);
    logo.setPosition(room / 2, area.height / 2);
    m_logo = &logo;
}

std::string HebrewHomeScene::dueText(std::size_t due)
{
    return std::to_string(due) + (due == 1 ? " card to review" : " cards to review");
}

void HebrewHomeScene::placeDueNote()
{
    // The cards a review would ask now; a card due in two kinds is two reviews.
    const auto due = ReviewPlan::dueForReview(m_app.progress, engine().wallClock().now());
    if (!due || due->empty())
        return;
    Size area = engine().contentSize();
    auto& note = view().add<Group>("dueNote");
    TextStyle style { "AdobeCaslonPro-Bold.ttf", kDueTextSize, 0, TextAlign::Center, kLightInk };
    const std::string words = dueText(due->size());
    const Size drawn = engine().stage().assets().measureText(words, style);
    const Size panelSize { drawn.width + 2 * kDuePadX, drawn.height + 2 * kDuePadY };
    PanelLook look { .paper = kDueNote, .edge = kPopupEdge, .edgeWidth = 1, .cornerRadius = kDueCorner };
    auto& panel = note.add<Panel>("panel", panelSize, look);
    panel.setAnchor(1, 0.5f);
    auto& text = note.add<Text>("text", words, style);
    text.setAnchor(0.5f, 0.5f);
    text.setPosition(-panelSize.width / 2, 0);
    const float entryHeight = area.height * SideMenu::kEntryHeight;
    note.setPosition(area.width - SideMenu::width(area.height) - kDueFromMenu, entryHeight / 2);
}

void HebrewHomeScene::onShown()
{
    incrementSessions(m_app.preferences);
    showAppReviewPopup(m_app);
    // The notice belongs to this screen: its timer goes with the content, and
    // the exit step cancels it, so it never fires over another screen.
    m_noticeTimer = timers().after(kNoticeDelay, [this] {
        m_noticeTimer.reset();
        if (!m_app.preferences.read(settingsKey::privacy_policy_seen))
            showPrivacyNotice();
    });
}

void HebrewHomeScene::onExit()
{
    if (m_noticeTimer) {
        timers().cancel(*m_noticeTimer);
        m_noticeTimer.reset();
    }
}

void HebrewHomeScene::onDestroy()
{
    m_notice = nullptr;
    m_noticeClose = nullptr;
    m_focus = {};
    m_logo = nullptr;
    m_noticeTimer.reset();
}

void HebrewHomeScene::showPrivacyNotice()
{
    if (m_notice)
        return;
    Size area = engine().contentSize();
    float room = area.width - SideMenu::width(area.height);
    // The close button reaches this far past the panel's right end.
    float overhang = kCloseButton.width / 2 - kCloseFromRightEnd;
    // Narrowed to the room beside the menu, and moved left where its usual place
    // would reach into the column.
    float panelWidth = std::min(kPanelWidth, room - 2 * kNoticeMargin - overhang);
    float left = std::min(area.width / 2 - kPanelLeftOfCentre, room - kNoticeMargin - overhang - panelWidth);
    left = std::max(left, kNoticeMargin);

    // The five objects move together, so they live in one group that starts one
    // slide lower, with the panel just below the bottom edge.
    auto& notice = view().add<Group>("privacyNotice");
    m_notice = &notice;
    notice.setPosition(left, area.height);

    auto& panel = notice.add<Image>("panel", "Images/privacy_policy_bg.png", Size { panelWidth, kPanelHeight });

    // The text takes the top of the panel, the policy button what is left below it.
    // It wraps at 234 units, well wider than its longest line measures (226): the
    // canvas sets the glyphs at the screen's own pixel size, where hinting makes
    // a line up to 3 % wider than measured, and a narrower wrap broke the second
    // line once more at heights as common as 720 and 1080 pixels, with its last
    // word hidden under the button.
    TextStyle style { "AdobeCaslonPro-Bold.ttf", 10, kTextWrap - (kPanelWidth - panelWidth), TextAlign::Center, kLightInk };
    auto& text = notice.add<Text>("text",
        "Thank you for installing the app. Please check the privacy policy by tapping the privacy policy button.", style);
    Size drawn = text.size();
    text.setAnchor(0.5f, 0);
    text.setPosition(panelWidth / 2, kPanelInset);

    // The button keeps its picture's proportions, shrunk when the panel has less
    // room under the text than its full height; a panel narrowed so far that its
    // text takes more lines grows upwards instead.
    float buttonTop = kPanelInset + drawn.height + kNoticeGap;
    float panelHeight = std::max(kPanelHeight, buttonTop + kLeastPolicyHeight + kButtonInset);
    panel.stretchTo(Size { panelWidth, panelHeight });
    float top = area.height - kPanelTopAboveBottom - (panelHeight - kPanelHeight);
    float buttonHeight = std::min(kPolicyButton.height, panelHeight - kButtonInset - buttonTop);
    Size buttonSize { kPolicyButton.width * buttonHeight / kPolicyButton.height, buttonHeight };
    auto& policy = notice.add<ImageButton>("privacyPolicy", "Images/privacy_policy_button.png", "Images/privacy_policy_button.png", buttonSize);
    policy.setAnchor(0.5f, 0);
    policy.setPosition(panelWidth / 2, buttonTop);
    policy.onRelease = [this] {
        engine().urls().openUrl(privacyPolicyPage(engine().resources(), m_app.links.privacyPolicyUrl));
        closePrivacyNotice();
    };

    // The text fills nearly the panel's width, so the close button cannot stand
    // beside it: it rests on the panel's top edge, just above the text, near the
    // right end. Its target keeps its centre on the edge, where it reaches over
    // the end of the text, which takes no touches, but not up to the menu entries
    // beside the panel on narrow screens.
    Point closeAt { panelWidth - kCloseFromRightEnd, kPanelInset - kNoticeGap - kCloseButton.height / 2 };
    Point targetAt { closeAt.x, 0 };
    auto& close = notice.add<ImageButton>("close", "Images/pp_circular_close.png", "Images/pp_circular_close.png", kCloseButton);
    close.setAnchor(0.5f, 0.5f);
    close.setPosition(closeAt.x, closeAt.y);
    close.onRelease = [this] { closePrivacyNotice(); };
    m_noticeClose = &close;
    // After the menu's entries; it leaves the order when the notice goes.
    m_focus.add(policy);

    // An invisible, larger target over the small button, so a tap near it counts too.
    auto& target = notice.add<Rectangle>("closeTarget", kCloseTarget, kBlack);
    target.setAnchor(0.5f, 0.5f);
    target.setPosition(targetAt.x, targetAt.y);
    target.setAlpha(0);
    target.setHitTestable(true);
    target.onTap = [this](const TapEvent&) {
        closePrivacyNotice();
        return true;
    };
    target.onTouch = [](const TouchEvent&) { return true; };

    engine().animator().animate(notice, { .y = top }, kNoticeSlide, {}, Easing::OutQuad);
    makeRoomAbove(top + closeAt.y - kCloseButton.height / 2);
}

void HebrewHomeScene::makeRoomAbove(float noticeTop)
{
    // The logo fills nearly the screen's height, so the notice would cover its
    // lower lines: while it shows, the logo shrinks about its top to end above it.
    if (!m_logo)
        return;
    Box box = m_logo->worldBox();
    float bottom = noticeTop - kLogoAboveNotice;
    if (box.y + box.height <= bottom || box.height <= 0)
        return;
    float scale = std::max(bottom - box.y, 1.f) / box.height;
    engine().animator().animate(*m_logo, { .y = box.y + box.height * scale / 2, .xScale = scale, .yScale = scale }, kNoticeSlide, {}, Easing::OutQuad);
}

void HebrewHomeScene::closePrivacyNotice()
{
    if (!m_notice)
        return;
    m_notice->removeSelf();
    m_notice = nullptr;
    m_noticeClose = nullptr;
    // The logo takes back its full size.
    if (m_logo) {
        engine().animator().cancelWithin(*m_logo);
        m_logo->setScale(1);
        m_logo->setY(engine().contentSize().height / 2);
    }
    if (!m_app.preferences.write(settingsKey::privacy_policy_seen, "true"))
        log::debug(sceneName::hebrewHomeScene, "could not store privacy_policy_seen");
}

}

namespace quillora {

namespace {

constexpr KeyHelp kKeys[] = {
    { "Down, Tab", "the next menu entry" },
    { "Up, Shift+Tab", "the entry above" },
    { "Return, Space", "open the entry" },
    { "Escape", "close the privacy notice" },
    { "F1, ?", "these keys" },
};

}

void HebrewHomeScene::onScreenKey(const KeyEvent& event)
{
    if (event.isBack()) {
        if (m_noticeClose && !event.repeat)
            m_noticeClose->onRelease();
        return;
    }
    static_cast<void>(m_focus.key(event));
}

std::span<const KeyHelp> HebrewHomeScene::keysHelp() const
{
    return kKeys;
}

}
