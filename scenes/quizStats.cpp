#include "scenes/quizStats.h"

#include "app/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "ui/Navigation.h"
#include "ui/ThreeButtons.h"

namespace quillora {

QuizStats::QuizStats(AppContext& app)
    : PlaceholderScreen(app, "Quiz statistics")
{
}

void QuizStats::build(const SceneParams&)
{
    Size area = engine().contentSize();
    addControl("takeThisQuiz", "Images/QuizSetting/QuizStats/take-thisquiz.png", "Images/QuizSetting/QuizStats/take-thisquiz-select.png",
        area.width / 2, area.height * 0.6f,
        [this] { discardAndGo(engine().scenes(), sceneName::quizStats, sceneName::quizSetting, { .effect = SceneEffect::SlideDown }); });
    view().add<ThreeButtons>(engine(), sceneName::quizStats);
}

void QuizStats::onDestroy()
{
    // After the statistics every screen starts afresh.
    engine().scenes().removeHiddenScenes();
}

}
