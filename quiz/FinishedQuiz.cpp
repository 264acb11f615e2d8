/*
 * Packs a quiz's outcome for the result screen and saves it as the last result. The time and the
 * score are checked separately, so one may be absent while the other stands, but store writes only
 * when both are there.
 */
#include "quiz/FinishedQuiz.h"

#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "quiz/QuizStatistics.h"

#include <cstdio>
#include <string>
#include <utility>

namespace quillora {

namespace {

// The result screen shows what the quiz handed it.
constexpr std::string_view kSource = "quizResult";

std::string percentText(double percentage)
{
    // %g drops trailing zeros, so 100.5 reads 100.5 and not 100.500000.
    char text[32];
    std::snprintf(text, sizeof text, "%g", percentage);
    return text;
}

}

FinishedQuiz FinishedQuiz::of(const QuizKind& kind, double percentage, std::int64_t seconds, MissedCards missed)
{
    FinishedQuiz quiz;
    quiz.kind = &kind;
    quiz.missed = std::move(missed);
    if (seconds >= 0 && seconds <= QuizStatistics::longestQuiz)
        quiz.seconds = seconds;
    else
        log::debug(kSource, "the quiz took " + std::to_string(seconds) + " seconds, which no quiz can; its time is not counted");
    quiz.score = QuizStatistics::scoreOf(percentage);
    if (quiz.score)
        quiz.percentage = percentage;
    else
        log::debug(kSource, "the quiz scored " + percentText(percentage) + " %, which no quiz can; its score is not counted");
    return quiz;
}

bool FinishedQuiz::store(SettingsStore& settings) const
{
    // Tests presence, not value: a score of 0 % is still stored.
    if (!percentage || !seconds)
        return false;
    return settings.save({ { settingsKey::currentQuizResult, *percentage }, { settingsKey::currentQuizTime, *seconds } });
}

}
