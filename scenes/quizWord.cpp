#include "scenes/quizWord.h"

#include "app/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "ui/Navigation.h"

namespace quillora {

namespace {
// The result screen slides in first; the quiz is dropped once it is covered.
constexpr Millis kDiscardAfterResult = 150;
}

QuizWord::QuizWord(AppContext& app)
    : PlaceholderScreen(app, "Quiz")
{
}

void QuizWord::build(const SceneParams&)
{
    Size area = engine().contentSize();
    // Stands in for the quit popup's OK: home first, then this screen is discarded.
    addControl("quit", "Images/PracticeSetting/btns/menu-btn.png", "Images/PracticeSetting/btns/menu-btn-selected.png", area.width * 0.35f,
        area.height * 0.7f, [this] {
            engine().scenes().gotoScene(sceneName::hebrewHomeScene);
            engine().scenes().discardScene(sceneName::quizWord);
        });
    // Stands in for the last answer.
    addControl("finish", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png", area.width * 0.65f,
        area.height * 0.7f, [this] {
            engine().scenes().gotoScene(sceneName::quizResult, { .effect = SceneEffect::SlideDown });
            timers().after(kDiscardAfterResult, [this] { engine().scenes().discardScene(sceneName::quizWord); });
        });
}

}
