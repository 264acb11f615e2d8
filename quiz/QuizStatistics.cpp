#include "quiz/QuizStatistics.h"

#include "data/Database.h"
#include "data/Transaction.h"
#include "platform/core/Log.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quillora {

namespace {

// The lines keep the source they have always had, so that old logs still match.
constexpr std::string_view kSource = "quizResult";

constexpr std::string_view kSelectRow = "SELECT * FROM Results WHERE Id = ?";

// The six updates of a row, in the order they are sent.
constexpr std::array<std::string_view, 6> kUpdates = {
    "UPDATE Results SET Attempts = ? WHERE Id = ?",
    "UPDATE Results SET TotalTime = ? WHERE Id = ?",
    "UPDATE Results SET AvgResult = ? WHERE Id = ?",
    "UPDATE Results SET AvgTime = ? WHERE Id = ?",
    "UPDATE Results SET BestResult = ? WHERE Id = ?",
    "UPDATE Results SET BestTime = ? WHERE Id = ?",
};

// A score is a multiple of 100 / n for a quiz of n questions, computed in
// floating point; a whole score that came out a hair above its value is still
// that value, not the next percent up.
constexpr double kScoreTolerance = 1e-9;

bool fitsAdd(std::int64_t a, std::int64_t b, std::int64_t& sum) { return !__builtin_add_overflow(a, b, &sum); }
bool fitsMul(std::int64_t a, std::int64_t b, std::int64_t& product) { return !__builtin_mul_overflow(a, b, &product); }

}

std::optional<std::int64_t> QuizStatistics::scoreOf(double percentage)
{
    if (!(percentage >= 0 && percentage <= 100))
        return std::nullopt;
    return static_cast<std::int64_t>(std::ceil(percentage - kScoreTolerance));
}

std::optional<QuizStatistics> QuizStatistics::read(Database& workingCopy, std::int64_t rowId)
{
    const std::string row = "Results row " + std::to_string(rowId);
    std::optional<std::vector<Record>> rows = workingCopy.query(kSelectRow, { rowId });
    if (!rows)
        return std::nullopt;
    if (rows->empty()) {
        log::debug(kSource, row + " is missing");
        return std::nullopt;
    }
    const Record& record = rows->front();
    QuizStatistics statistics;
    std::int64_t bestTime = 0;
    const std::pair<std::string_view, std::int64_t*> columns[] = {
        { "Attempts", &statistics.attempts },
        { "TotalTime", &statistics.totalTime },
        { "AvgResult", &statistics.avgResult },
        { "AvgTime", &statistics.avgTime },
        { "BestResult", &statistics.bestResult },
        { "BestTime", &bestTime },
    };
    for (const auto& [column, value] : columns) {
        // The best time alone may be none: nothing told it when its column was added.
        const SqlValue* stored = record.find(column);
        if (value == &bestTime && stored && std::holds_alternative<std::monostate>(*stored)) {
            statistics.bestTime.reset();
            continue;
        }
        std::optional<std::int64_t> number = record.integer(column);
        if (!number || *number < 0) {
            log::debug(kSource, row + " holds no whole number from 0 up in " + std::string(column));
            return std::nullopt;
        }
        *value = *number;
    }
    if (statistics.bestTime)
        statistics.bestTime = bestTime;
    return statistics;
}

std::optional<QuizStatistics> QuizStatistics::folded(Quiz quiz) const
{
    QuizStatistics after;
    std::int64_t scores = 0;
    if (!fitsAdd(attempts, 1, after.attempts) || !fitsAdd(totalTime, quiz.seconds, after.totalTime)
        || !fitsMul(avgResult, attempts, scores) || !fitsAdd(scores, quiz.score, scores))
        return std::nullopt;
    // A running mean over the stored, already rounded-down average; the average
    // time comes from the exact total each time, so it does not drift.
    after.avgResult = scores / after.attempts;
    after.avgTime = after.totalTime / after.attempts;
    // The best score and the best time are each the best of its own, whatever
    // the other was in that quiz.
    after.bestResult = quiz.score > bestResult ? quiz.score : bestResult;
    after.bestTime = attempts == 0 || !bestTime || quiz.seconds < *bestTime ? quiz.seconds : *bestTime;
    return after;
}

std::optional<QuizStatistics> QuizStatistics::record(Database& workingCopy, std::int64_t rowId, Quiz quiz,
    std::optional<std::int64_t> number, bool* already)
{
    if (already)
        *already = false;
    // The read joins the writes in the transaction, so no other copy of the app
    // can change the row between them.
    std::optional<Transaction> transaction = Transaction::begin(workingCopy);
    if (!transaction)
        return std::nullopt;
    std::optional<QuizStatistics> before = read(workingCopy, rowId);
    if (!before)
        return std::nullopt;
    if (number) {
        auto seen = workingCopy.query("SELECT Id FROM CountedQuizzes WHERE Id = ?", { *number });
        if (!seen)
            return std::nullopt;
        if (!seen->empty()) {
            if (already)
                *already = true;
            return before;
        }
        if (!workingCopy.execute("INSERT INTO CountedQuizzes (Id) VALUES (?)", { *number }))
            return std::nullopt;
    }
    std::optional<QuizStatistics> after = before->folded(quiz);
    if (!after) {
        log::debug(kSource, "Results row " + std::to_string(rowId) + " cannot take this quiz: a sum would not fit");
        return std::nullopt;
    }
    const std::array<std::int64_t, 6> values = { after->attempts, after->totalTime, after->avgResult, after->avgTime, after->bestResult,
        *after->bestTime };
    for (std::size_t i = 0; i < kUpdates.size(); ++i) {
        if (!workingCopy.execute(kUpdates[i], { values[i], rowId }))
            return std::nullopt;
    }
    if (!transaction->commit())
        return std::nullopt;
    return before;
}

}
