/*
 * Turns the screens' reports into named analytics events, which pass through send() to one client.
 * A quiz or practice start replaces its remembered parameter map before sending. The later cancel,
 * completion and retake events send that map again, so they describe the latest start.
 */
#include "services/FlurryHelper.h"

namespace quillora {

namespace {

// A repeated practice is reported under the name of a first one.
constexpr std::string_view kPracticeStarted = "Practice started";

}

FlurryHelper::FlurryHelper(AnalyticsClient& client, std::string apiKey)
    : m_client(client)
    , m_apiKey(std::move(apiKey))
{
}

void FlurryHelper::load()
{
    if (m_loaded)
        return;
    // Set before the start and whatever its status, so a start that fails is not tried again by a
    // later load().
    m_loaded = true;
    // The client logs the status it reports; nothing else depends on it.
    (void)m_client.start(m_apiKey, AnalyticsClient::kCrashReporting);
}

void FlurryHelper::send(std::string_view event, const AnalyticsClient::Parameters& parameters)
{
    // A report that cannot be kept changes nothing for the learner; the client logs it.
    (void)m_client.logEvent(event, parameters);
}

void FlurryHelper::logScreenName(std::string_view screen)
{
    send("Screen Name", { { "screen", std::string(screen) } });
}

void FlurryHelper::buttonAction(std::string_view selection)
{
    send("Action", { { "selected", std::string(selection) } });
}

void FlurryHelper::quizResult(std::string_view completionTime, double percentage)
{
    send("Quiz Results", { { "quiz_completion_time", std::string(completionTime) }, { "quiz_result_percentage", percentage } });
}

void FlurryHelper::userQuizStats(const AnalyticsClient::Record& stats)
{
    send("User quiz stats", { { "stats", stats } });
}

// The quiz.

void FlurryHelper::quizSessionStarted(std::string_view quizType, std::string_view includeSofits, std::string_view includeVowels)
{
    // The views are copied into strings because the map outlives this call.
    m_lastQuizStart = { { "quiz_type", std::string(quizType) }, { "include_sofits", std::string(includeSofits) },
        { "include_vowels", std::string(includeVowels) } };
    send("Quiz started", m_lastQuizStart);
}

void FlurryHelper::quizSessionCancelled()
{
    send("Quiz cancelled", m_lastQuizStart);
}

// The practice.

void FlurryHelper::practiceSessionStarted(std::string_view arrangement, std::string_view includeVowels,
    std::string_view includeSofits, std::string_view scriptType)
{
    // All four arguments have the same type, so swapped flags would compile and be reported under
    // each other's names.
    m_lastPracticeStart = {
        { "character_arrangement", std::string(arrangement) },
        { "include_sofits", std::string(includeSofits) },
        { "include_vowels", std::string(includeVowels) },
        { "script_type", std::string(scriptType) },
    };
    send(kPracticeStarted, m_lastPracticeStart);
}

void FlurryHelper::practiceSessionCancelled()
{
    // The map is not cleared, so a second cancel without a new start would repeat the same
    // parameters.
    send("Practice cancelled", m_lastPracticeStart);
}

void FlurryHelper::practiceSessionCompleted()
{
    // Keeping the map after completion lets quizSessionRetake() report the same choices.
    send("Practice completed", m_lastPracticeStart);
}

void FlurryHelper::quizSessionRetake()
{
    send(kPracticeStarted, m_lastPracticeStart);
}

}
