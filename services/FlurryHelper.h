#pragma once

#include "services/AnalyticsClient.h"

#include <string>
#include <string_view>

namespace quillora {

// The app's one way of reporting usage (all but the launch event): each call
// becomes one event of the analytics client, sent at once. It remembers the
// parameters of the last quiz start and of the last practice start for the
// run, so that "cancelled" and "completed" carry the choices of what they end.
class FlurryHelper {
public:
    // `apiKey` is the key chosen by platform at start-up.
    FlurryHelper(AnalyticsClient& client, std::string apiKey);

    // The first screen that reports (the home screen) loads the helper when its
    // screen object is made; loading starts the client once more with the same
    // key and crash reporting on. Only the first call of a run does anything.
    void load();

    // Screens call it before reporting; it has no effect of its own.
    void init() {}

    // "Screen Name" with `screen`.
    void logScreenName(std::string_view screen);

    // "Action" with `selected`: the alphabet's letter grids report the group
    // each time one is built ("Standard Alephbet", "Vowels Alephbet", "Sofits Alephbet").
    void buttonAction(std::string_view selection);

    // The result screen's two reports of a finished quiz.
    // "Quiz Results": the time as shown (minutes, colon, two-digit seconds) and
    // the score in percent as the quiz stored it, not rounded.
    void quizResult(std::string_view completionTime, double percentage);
    // "User quiz stats": the statistics row of the quiz kind as it was before
    // this quiz was added, six fields of decimal text.
    void userQuizStats(const AnalyticsClient::Record& stats);

    // The quiz. "Quiz started" with `quiz_type`, `include_sofits` and
    // `include_vowels` (each "true" or "false"); the map is kept, so that
    // "Quiz cancelled" reports the same parameters as the start it cancels
    // (none when no quiz has started in this run).
    void quizSessionStarted(std::string_view quizType, std::string_view includeSofits, std::string_view includeVowels);
    void quizSessionCancelled();

    // "Practice started" with `character_arrangement`, `include_sofits`,
    // `include_vowels` and `script_type`; the map is kept as the last practice
    // start. Note the order: the vowels flag comes before the final-forms flag.
    void practiceSessionStarted(std::string_view arrangement, std::string_view includeVowels, std::string_view includeSofits,
        std::string_view scriptType);
    // "Practice cancelled" with the last practice-start map.
    void practiceSessionCancelled();
    // "Practice completed" with the last practice-start map.
    void practiceSessionCompleted();
    // The practice-again button of the completion popup. Practising the same
    // deck again is a new run of the practice with the same choices, so it is
    // reported as a practice start, "Practice started" with the last
    // practice-start map, and never as a quiz start: the flash-card screen is
    // not entered again, so nothing else reports the repeated run.
    void quizSessionRetake();

private:
    void send(std::string_view event, const AnalyticsClient::Parameters& parameters);

    AnalyticsClient& m_client;
    std::string m_apiKey;
    bool m_loaded = false;
    // Each empty until its first start of the run; never stored.
    AnalyticsClient::Parameters m_lastQuizStart;
    AnalyticsClient::Parameters m_lastPracticeStart;
};

}
