#pragma once

#include "data/Database.h"
#include "data/ProgressRows.h"
#include "data/StoreFile.h"
#include "platform/core/Folder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// The learner's progress, in a file of its own in the documents folder: every
// answer of every quiz, the quizzes they belong to, and the memory state of
// each card in each kind. It follows the rules of the other stores (see
// openStoreFile): a damaged file is kept aside and a fresh one made, a file in
// trouble is left as it is and the progress of the run is kept in memory.
//
// The file keeps a write-ahead log, so the screens' reads never wait for a
// write, and its schema version in PRAGMA user_version, so a later version of
// the app can carry its rows into a schema of its own. A file of a newer
// version than this app knows is left as it is. A file that may not be
// written is read, and the answers of the run are not kept.
//
// Each write is one transaction, committed and on the disk before the call
// returns: a kill at any moment loses at most the answer being written, and
// never leaves an answer without its card's new state or the other way round.
// Every failure is logged by the database with the file's path; the quiz goes
// on without the answer.
class ProgressStore {
public:
    static constexpr std::string_view fileName = "Progress.db";
    static constexpr std::int64_t schemaVersion = 1;

    explicit ProgressStore(const Folder& documents);

    // A new quiz of `kind` with `questions` to ask, begun at `at`: its id, which
    // its answers carry. Nothing when it could not be written.
    [[nodiscard]] std::optional<std::int64_t> beginQuiz(std::string_view kind, int questions, ProgressTime at);
    // Marks the quiz as finished, every question answered.
    [[nodiscard]] bool finishQuiz(std::int64_t quizId, ProgressTime at);

    // The new memory state of the card asked, from the one it had (a state of
    // no reviews when it had none).
    using Schedule = std::function<CardMemory(const CardMemory& before)>;
    // Keeps one answer and the card's new state in one transaction; the state
    // before is read inside it, so no other writer comes between.
    [[nodiscard]] bool keep(const AnswerRow& answer, const Schedule& schedule);

    // The read side. Each gives nothing when its statement failed (logged);
    // a row that holds what no write of ours could have left is skipped, with
    // a line in the debug log. "All kinds" where the kind is left out.

    // The answers of one quiz, in the order they were given.
    [[nodiscard]] std::optional<std::vector<AnswerRow>> answersOf(std::int64_t quizId) const;
    // Per card and kind, the answers and the right ones, by kind then card.
    [[nodiscard]] std::optional<std::vector<CardTally>> tallies(std::optional<std::string_view> kind = {}) const;
    // The pairs most often confused in a kind, most often first, at most `limit`.
    [[nodiscard]] std::optional<std::vector<ConfusedPair>> confusedPairs(std::string_view kind, int limit) const;
    // The last `limit` finished quizzes of a kind (by the kind they were
    // started as), oldest first. A quit quiz is not among them.
    [[nodiscard]] std::optional<std::vector<QuizScore>> recentScores(std::string_view kind, int limit) const;
    // The cards due at `now`, the most overdue first.
    [[nodiscard]] std::optional<std::vector<CardMemory>> dueCards(ProgressTime now,
                                                                  std::optional<std::string_view> kind = {}) const;
    // How many quizzes of a kind (by the kind they were started as) ran to
    // their end; a quit quiz is not counted.
    [[nodiscard]] std::optional<int> finishedQuizzes(std::string_view kind) const;
    // Every card that has a memory state, by kind then card.
    [[nodiscard]] std::optional<std::vector<CardMemory>> memories(std::optional<std::string_view> kind = {}) const;

    // Whether answers reach the file (false for the stand-in in memory).
    bool isPersistent() const { return m_file.isPersistent(); }
    // Whether answers can be kept at all: false for a file that may not be
    // written, which is only read (that is logged once, when it is opened).
    bool isWritable() const;

private:
    static std::optional<StoreProblem> prepare(Database& database);

    StoreFile m_file;
};

}
