#include "quiz/FinishedQuiz.h"

#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "quiz/QuizKind.h"
#include "quiz/QuizStatistics.h"

#include <string>

namespace quillora {

namespace {

// The result screen reads what the quiz left it.
constexpr std::string_view kSource = "quizResult";

}

bool FinishedQuiz::store(SettingsStore& settings, double percentage, int seconds)
{
    return settings.save({ { settingsKey::currentQuizResult, percentage }, { settingsKey::currentQuizTime, seconds } });
}

FinishedQuiz FinishedQuiz::read(const SettingsStore& settings)
{
    FinishedQuiz quiz;
    quiz.seconds = settings.readInteger(settingsKey::currentQuizTime, 0, QuizStatistics::longestQuiz);
    if (!quiz.seconds)
        log::debug(kSource, "currentQuizTime is " + quotedForLog(settings.read(settingsKey::currentQuizTime)));
    quiz.percentage = settings.readNumber(settingsKey::currentQuizResult);
    quiz.score = quiz.percentage ? QuizStatistics::scoreOf(*quiz.percentage) : std::nullopt;
    if (!quiz.score) {
        quiz.percentage.reset();
        log::debug(kSource, "currentQuizResult is " + quotedForLog(settings.read(settingsKey::currentQuizResult)));
    }
    std::optional<std::string> type = settings.read(settingsKey::quizType);
    quiz.kind = type ? QuizKind::typeNamed(*type) : nullptr;
    if (!quiz.kind)
        log::debug(kSource, "quizType is " + quotedForLog(type) + "; no statistics row is updated and nothing can be shared");
    return quiz;
}

}
