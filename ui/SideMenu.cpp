#include "ui/SideMenu.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "services/AppContext.h"
#include "ui/Navigation.h"

#include <functional>
#include <string>

namespace quillora {

SideMenu::SideMenu(AppContext& app, std::string name, float top)
    : Group(std::move(name))
{
    Size area = app.engine.contentSize();
    float height = area.height * kEntryHeight;
    float entryWidth = height * kEntryAspect;
    float left = area.width - entryWidth;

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
        { "quiz", "Images/Menu/quiz-button.png", [&app] { goFromMenu(app, sceneName::quizSetting); } },
        { "practice", "Images/Menu/practice-button.png", [&app] { goFromMenu(app, sceneName::practiceSetting); } },
        { "theAlephbet", "Images/Menu/the-alephbet-button.png",
            [&app] {
                goFromMenu(app, sceneName::theAlephbetScene, [&app] {
                    // The alphabet opens on the letters, whatever group was shown last.
                    if (!app.settings.save(settingsKey::Alephbet, "Standard"))
                        log::debug("sideMenu", "could not store Alephbet");
                });
            } },
        { "otherApps", "Images/OtherApps/menu.png", [&app] { goFromMenu(app, sceneName::otherapps); } },
        { "supportFeedback", "Images/Menu/feedback.png", [openPage, &app] { openPage("Support & Feedback", app.links.supportUrl); } },
        { "credits", "Images/Menu/credits.png", [openPage, &app] { openPage("Credits", app.links.creditsUrl); } },
    };

    float y = top;
    for (auto& entry : entries) {
        auto& button = add<ImageButton>(entry.name, entry.image, entry.image, Size { entryWidth, height });
        button.setPosition(left, y);
        button.onRelease = std::move(entry.action);
        button.setExtendsToWindow(true);
        y += height + kGap;
    }
    // The filler only fills; it takes no touches. It carries the column on
    // down to the window's bottom edge where the window is taller than the area.
    auto& filler = add<Image>("filler", "Images/Menu/last-dark.png", Size { entryWidth, std::max(area.height - y, 0.f) });
    filler.setPosition(left, y);
    filler.setExtendsToWindow(true);
}

}
