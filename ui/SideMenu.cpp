#include "ui/SideMenu.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "services/AppContext.h"
#include "services/UsageEventsSwitch.h"
#include "ui/CheckBox.h"
#include "ui/FocusChain.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace quillora {

namespace {

// The entries' pictures from the top, and the filler's below them.
constexpr const char* kEntryImages[] = { "Images/Menu/quiz-button.png", "Images/Menu/practice-button.png", "Images/Menu/the-alephbet-button.png",
    "Images/OtherApps/menu.png", "Images/Menu/feedback.png", "Images/Menu/credits.png" };
constexpr const char* kFillerImage = "Images/Menu/last-dark.png";

}

SideMenu::Layout SideMenu::layoutFor(Size area, float top)
{
    Layout layout;
    layout.entry = { area.height * kEntryHeight * kEntryAspect, area.height * kEntryHeight };
    layout.left = area.width - layout.entry.width;
    // Added up entry by entry, as the column places them.
    layout.fillerTop = top;
    for (std::size_t i = 0; i < std::size(kEntryImages); ++i)
        layout.fillerTop += layout.entry.height + kGap;
    layout.filler = { layout.entry.width, std::max(area.height - layout.fillerTop, 0.f) };
    return layout;
}

std::vector<PictureAhead> SideMenu::pictures(Size area, float top)
{
    const Layout layout = layoutFor(area, top);
    std::vector<PictureAhead> pictures;
    for (const char* image : kEntryImages)
        pictures.push_back({ image, layout.entry });
    pictures.push_back({ kFillerImage, layout.filler });
    return pictures;
}

SideMenu::SideMenu(AppContext& app, std::string name, float top)
    : Group(std::move(name))
{
    const Layout layout = layoutFor(app.engine.contentSize(), top);

    auto openPage = [&app](const char* screen, std::string_view url) {
        app.flurry.logScreenName(screen);
        app.engine.urls().openUrl(std::string(url));
    };
    struct Entry {
        const char* name;
        const char* image;
        std::function<void()> action;
    };
    Entry entries[] = {
        { "quiz", kEntryImages[0], [&app] { goFromMenu(app, sceneName::quizSetting); } },
        { "practice", kEntryImages[1], [&app] { goFromMenu(app, sceneName::practiceSetting); } },
        { "theAlephbet", kEntryImages[2],
            [&app] {
                goFromMenu(app, sceneName::theAlephbetScene, [&app] {
                    // The alphabet opens on the letters, whatever group was shown last.
                    if (!app.settings.save(settingsKey::Alephbet, "Standard"))
                        log::debug("sideMenu", "could not store Alephbet");
                });
            } },
        { "otherApps", kEntryImages[3], [&app] { goFromMenu(app, sceneName::otherapps); } },
        { "supportFeedback", kEntryImages[4], [openPage, &app] { openPage("Support & Feedback", app.links.supportUrl); } },
        { "credits", kEntryImages[5], [openPage, &app] { openPage("Credits", app.links.creditsUrl); } },
    };
    static_assert(std::size(entries) == std::size(kEntryImages));

    float y = top;
    for (auto& entry : entries) {
        auto& button = add<ImageButton>(entry.name, entry.image, entry.image, layout.entry);
        button.setPosition(layout.left, y);
        button.onRelease = std::move(entry.action);
        m_entries.push_back(&button);
        button.setExtendsToWindow(true);
        y += layout.entry.height + kGap;
    }
    // The filler only fills; it takes no touches. It carries the column on
    // down to the window's bottom edge where the window is taller than the area.
    auto& filler = add<Image>("filler", kFillerImage, layout.filler);
    filler.setPosition(layout.left, layout.fillerTop);
    filler.setExtendsToWindow(true);
    addUsageEventsSwitch(app, Box { layout.left, layout.fillerTop, layout.filler.width, layout.filler.height });
}

void SideMenu::addUsageEventsSwitch(AppContext& app, Box room)
{
    // At the foot of the filler, where every screen with the menu shows it at
    // the same place: the box, then its label. The foot keeps it below the
    // privacy notice's close target, which reaches toward the column on narrow
    // screens.
    float middle = room.y + room.height - kSwitchInset - CheckBox::kSide / 2;
    auto& box = add<CheckBox>("usageEvents", usageEventsKept(app.preferences));
    m_usageEvents = &box;
    box.setPosition(room.x + kSwitchInset + CheckBox::kSide / 2, middle);
    box.onChange = [&app, &box](bool keep) {
        setUsageEventsKept(app.preferences, app.analytics, keep);
        // A write that failed leaves the stored choice, which the box shows.
        box.setChecked(usageEventsKept(app.preferences));
    };

    float labelLeft = room.x + 2 * kSwitchInset + CheckBox::kSide;
    TextStyle style { "AdobeCaslonPro-Bold.ttf", kSwitchTextSize, room.x + room.width - kSwitchInset - labelLeft, TextAlign::Left, kLightInk };
    auto& label = add<Text>("usageEventsLabel", std::string(kSwitchLabel), style);
    label.setAnchor(0, 0.5f);
    label.setPosition(labelLeft, middle);
    // The label is part of the switch's target, as a desktop's check boxes are.
    label.setHitTestable(true);
    label.onTap = [&box](const TapEvent&) {
        box.toggle();
        return true;
    };
}

void SideMenu::addEntriesTo(FocusChain& chain) const
{
    for (ImageButton* entry : m_entries)
        chain.add(*entry);
    // Space or Return ticks it, as a tap on it or its label does.
    if (CheckBox* box = m_usageEvents)
        chain.add(*box, [box] { box->toggle(); });
}

bool SideMenu::keyWhileShown(const KeyEvent& event, const std::function<void()>& close)
{
    if (!isVisible())
        return false;
    if (event.isBack()) {
        if (!event.repeat && close)
            close();
        return true;
    }
    if (!m_focus) {
        m_focus.emplace(*this);
        addEntriesTo(*m_focus);
    }
    static_cast<void>(m_focus->key(event));
    return true;
}

}
