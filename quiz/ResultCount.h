#pragma once

#include "quiz/PendingResults.h"
#include "quiz/QuizStatistics.h"
#include "platform/core/PatientWriter.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace quillora {

// Counting a finished quiz in its Results row through the patient writer: off
// the interface thread, tried again while the working copy is busy, kept in
// the pending results from its first wait until it lands, and counted once by
// its number whatever happens in between (a kill, the next launch trying it
// again).
struct ResultCount {
    enum class Outcome { Counted, AlreadyCounted, Failed };
    struct Done {
        Outcome outcome = Outcome::Failed;
        // The row as it was before this quiz, when it was counted now.
        std::optional<QuizStatistics> before;
    };

    // A number for a quiz that has just ended, unlike any other's.
    static std::int64_t newNumber();

    // One try at counting `result`, waiting at most a fifth of a second for
    // another program's lock; `done` says how it went when it did not find
    // the file busy.
    static PatientWriter::Attempt tryOnce(const std::filesystem::path& workingCopy, const PendingResult& result, Done& done);

    // Keeps `result` in the pending results, for a launch to come, after a
    // try found the working copy busy.
    static void keepWaiting(const std::filesystem::path& documents, const PendingResult& result);

    // The write of `result`, kept in the pending results already, into the
    // working copy at `workingCopy`, for the patient writer; `done` is called
    // on the writer's thread once it has landed (and left the pending
    // results) or failed for good.
    static PatientWriter::Write write(std::filesystem::path workingCopy, std::filesystem::path documents, PendingResult result,
        std::function<void(Done)> done);
};

}
