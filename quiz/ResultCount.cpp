/*
 * Wraps the counting of one finished quiz for PatientWriter, as an attempt that can be repeated
 * and a closing step. The attempt opens the working copy, records the quiz and sorts the result
 * into landed, busy or failed; the closing step settles the PendingResults entry and passes the
 * outcome on. The quiz's number runs through all of it: it lets a repeated attempt find that the
 * quiz is already counted.
 */
#include "quiz/ResultCount.h"

#include "data/Database.h"
#include "platform/core/Log.h"

#include <random>

namespace quillora {
namespace {

constexpr const char* kSource = "resultCount";
// Each try waits this long for another program's lock before the writer
// tries again; short, so that the app's end never waits long for it.
constexpr int kTryMs = 200;

}

std::int64_t ResultCount::newNumber()
{
    // Two draws give the high and low halves; the final shift drops the lowest bit and clears the
    // sign bit.
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    // Positive, so that it reads as what it is in the file and in the log.
    return static_cast<std::int64_t>(((high << 32) | low) >> 1);
}

PatientWriter::Attempt ResultCount::tryOnce(const std::filesystem::path& workingCopy, const PendingResult& result, Done& done)
{
    bool busy = false;
    auto sink = [&busy, &result](const DatabaseFailure& failure) {
        if (failure.fault == DatabaseFault::Busy)
            busy = true;
        else
            log::debug(kSource, "the result of quiz " + std::to_string(result.number) + " cannot be counted: " + failure.message);
    };
    // Cleared at each try, so that nothing from an earlier attempt stays in the shared object.
    done = {};
    std::optional<Database> database = Database::open(workingCopy, OpenMode::ReadWrite, sink);
    if (!database)
        return busy ? PatientWriter::Attempt::Busy : PatientWriter::Attempt::Failed;
    database->setBusyTimeout(kTryMs);
    bool already = false;
    std::optional<QuizStatistics> before = QuizStatistics::record(*database, result.rowId, { result.score, result.seconds }, result.number, &already);
    if (!before)
        return busy ? PatientWriter::Attempt::Busy : PatientWriter::Attempt::Failed;
    done.outcome = already ? Outcome::AlreadyCounted : Outcome::Counted;
    if (already)
        log::debug(kSource, "the result of quiz " + std::to_string(result.number) + " was counted already");
    else
        done.before = before;
    return PatientWriter::Attempt::Landed;
}

void ResultCount::keepWaiting(const std::filesystem::path& documents, const PendingResult& result)
{
    log::debug(kSource, "the statistics are busy; the result of quiz " + std::to_string(result.number) + " waits and is tried again");
    if (!PendingResults(documents).add(result))
        log::debug(kSource, "the waiting result could not be kept for the next launch");
}

PatientWriter::Write ResultCount::write(std::filesystem::path workingCopy, std::filesystem::path documents, PendingResult result,
    std::function<void(Done)> done)
{
    // Shared, because both callbacks outlive this call: the attempt fills it in and the closing
    // step reads it.
    auto outcome = std::make_shared<Done>();
    PatientWriter::Write write;
    write.attempt = [workingCopy, result, outcome] { return tryOnce(workingCopy, result, *outcome); };
    write.done = [documents, result, outcome, done = std::move(done)](PatientWriter::Attempt attempt) {
        // A quiz that was counted already lands too, so its waiting entry is removed as well;
        // after a failure the entry is left alone.
        if (attempt == PatientWriter::Attempt::Landed)
            PendingResults(documents).remove(result.number);
        else
            outcome->outcome = Outcome::Failed;
        if (done)
            done(*outcome);
    };
    return write;
}

}
