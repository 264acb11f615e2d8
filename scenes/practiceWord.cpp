#include "scenes/practiceWord.h"

#include "app/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "ui/Navigation.h"

namespace quillora {

PracticeWord::PracticeWord(AppContext& app)
    : PlaceholderScreen(app, "Flash cards")
{
}

void PracticeWord::build(const SceneParams& params)
{
    writeCurrentScreen();
    auto ctype = params.find("ctype");
    addNote("route", "Opened from: " + engine().scenes().previousSceneName() + (ctype != params.end() ? ", ctype " + ctype->second : ""));

    // Every way out discards this screen first, so each visit builds it afresh.
    auto leave = [this](const char* target, SceneEffect effect) {
        return [this, target, effect] { discardAndGo(engine().scenes(), sceneName::practiceWord, target, { .effect = effect }); };
    };
    Size area = engine().contentSize();
    float y = area.height * 0.7f;
    addControl("menu", "Images/PracticeSetting/btns/menu-btn.png", "Images/PracticeSetting/btns/menu-btn-selected.png",
        area.width * 0.2f, y, leave(sceneName::hebrewHomeScene, SceneEffect::None));
    addControl("practiceSettings", "Images/PracticeSetting/btns/practice-settings.png", "Images/PracticeSetting/btns/practice-settings-selected.png",
        area.width * 0.4f, y, leave(sceneName::practiceSetting, SceneEffect::SlideDown));
    addControl("fullAlphabet", "Images/PracticeSetting/btns/full-alphabet.png", "Images/PracticeSetting/btns/full-alphabet-selected.png",
        area.width * 0.6f, y, leave(sceneName::theAlephbetScene, SceneEffect::SlideDown));
    // Stands in for the completion popup's start-practice button.
    addControl("startPractice", "Images/PracticeSetting/Popup/startpractice-btn.png", "Images/PracticeSetting/Popup/startpractice-btn-selected.png",
        area.width * 0.8f, y, leave(sceneName::dumyscene, SceneEffect::SlideDown));
}

}
