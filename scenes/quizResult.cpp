#include "scenes/quizResult.h"

#include "app/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "ui/Navigation.h"
#include "ui/ThreeButtons.h"

namespace quillora {

QuizResult::QuizResult(AppContext& app)
    : PlaceholderScreen(app, "Quiz result")
{
}

void QuizResult::build(const SceneParams&)
{
    Size area = engine().contentSize();
    auto leave = [this](const char* target, SceneEffect effect) {
        return [this, target, effect] { discardAndGo(engine().scenes(), sceneName::quizResult, target, { .effect = effect }); };
    };
    addControl("takeAgain", "Images/QuizSetting/take-again-btn.png", "Images/QuizSetting/take-again-btn-select.png", area.width * 0.35f,
        area.height * 0.6f, leave(sceneName::quizWord, SceneEffect::SlideDown));
    addControl("viewStatistics", "Images/QuizSetting/viewquizstats-btn.png", "Images/QuizSetting/viewquizstats-btn-select.png",
        area.width * 0.65f, area.height * 0.6f, leave(sceneName::quizStats, SceneEffect::SlideUp));
    view().add<ThreeButtons>(engine(), sceneName::quizResult);
}

}
