#pragma once

#include "data/Database.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quillora {

struct AppContext;
class ImageButton;
class RateUsPopup;

// The result of a finished quiz: its time and score, folded once into the
// statistics row of its kind in the working copy's Results table, with the
// ways on (take the same quiz again, the statistics), the share row and the
// bottom bar. Before anything else its create step counts the result for the
// rate-us popup, which then stands over the screen.
//
// It is opened only when a quiz ends, so each build counts one finished quiz;
// every way out discards it, so the next quiz builds it afresh.
class QuizResult final : public Scene {
public:
    explicit QuizResult(AppContext& app);
    ~QuizResult() override;

    // One row of Results: the statistics of one kind of quiz, whole numbers.
    struct Statistics {
        std::int64_t attempts = 0;
        std::int64_t totalTime = 0;  // seconds
        std::int64_t avgResult = 0;  // percent
        std::int64_t avgTime = 0;    // seconds
        std::int64_t bestResult = 0; // percent
        std::int64_t bestTime = 0;   // seconds
        bool operator==(const Statistics&) const = default;
    };
    // A finished quiz as it enters the statistics.
    struct Quiz {
        std::int64_t score = 0;   // percent, rounded up
        std::int64_t seconds = 0;
    };

    // The Results row of that Id, read with one bound SELECT. Nothing when the
    // statement fails or the row is missing or holds anything but whole numbers
    // from 0 up (logged).
    [[nodiscard]] static std::optional<Statistics> readStatistics(Database& workingCopy, std::int64_t rowId);

    // The row with the quiz added. Nothing when a sum would not fit.
    [[nodiscard]] static std::optional<Statistics> folded(const Statistics& before, Quiz quiz);

    // Adds the quiz to the row: reads it, then sets its six columns one
    // statement each, all in one transaction, so that a crash or a kill at any
    // moment leaves the row wholly as it was or wholly updated. Gives the row as
    // it was read; nothing when the quiz was not counted (logged).
    [[nodiscard]] static std::optional<Statistics> record(Database& workingCopy, std::int64_t rowId, Quiz quiz);

    // The Results row Id of a quiz kind: 1, 2 or 3; nothing for anything else.
    static std::optional<std::int64_t> rowIdOf(const std::string& quizType);

    // A stored time beyond this (over thirty years) is taken for damage.
    static constexpr std::int64_t kLongestQuiz = 1'000'000'000;

protected:
    void onCreate(const SceneParams&) override;
    void onExit() override;
    void onDestroy() override;
    void onKey(const KeyEvent& event) override;

private:
    void addLines(const std::optional<std::int64_t>& seconds, const std::optional<std::int64_t>& score);
    void addLine(const std::string& name, const std::string& label, const std::string& value, float centreY);
    void countInStatistics(std::int64_t seconds, double percentage, std::int64_t score);
    void addButtons();
    void addShareRow();

    // Where the three ways of sharing this result will go; they do nothing yet.
    void shareOnFacebook();
    void shareOnTwitter();
    void shareByEmail();

    AppContext& m_app;
    // The working copy, open from the create step to the exit step; none when it cannot be opened.
    std::optional<Database> m_database;
    std::unique_ptr<RateUsPopup> m_rateUs;
    ImageButton* m_takeAgain = nullptr;
    ImageButton* m_viewStatistics = nullptr;
};

}
