/*
 * Keeps quizzes, answers and per-card memory states in one SQLite database and reads them back as
 * typed rows. The store file is given prepare, which creates or checks the schema. A quiz is begun
 * first, since its answers carry the id that returns, and is marked finished at the end. Each
 * answer is written together with the new state its schedule computes, in one transaction. The
 * reading methods share one template that runs a fixed statement, converts row by row and drops
 * rows that do not convert.
 */
#include "data/ProgressStore.h"

#include "data/Transaction.h"
#include "platform/core/Log.h"

#include <array>
#include <limits>
#include <utility>

namespace quillora {

namespace {

constexpr std::string_view kSource = ProgressStore::fileName;

// The schema of version 1. Every time is UTC in whole milliseconds; Correct is
// 1 for a right answer and 0 for a wrong one.
constexpr std::array<std::string_view, 6> kCreateSchema = {
    "CREATE TABLE Quizzes (Id INTEGER PRIMARY KEY, Kind TEXT NOT NULL, StartedAt INTEGER NOT NULL,"
    " Questions INTEGER NOT NULL, FinishedAt INTEGER)",
    "CREATE TABLE Answers (Id INTEGER PRIMARY KEY, AnsweredAt INTEGER NOT NULL, Kind TEXT NOT NULL,"
    " QuizId INTEGER NOT NULL REFERENCES Quizzes (Id), Asked INTEGER NOT NULL, Chosen INTEGER NOT NULL,"
    " Correct INTEGER NOT NULL, AnswerMs INTEGER NOT NULL)",
    "CREATE INDEX AnswersByQuiz ON Answers (QuizId)",
    "CREATE INDEX AnswersByCard ON Answers (Kind, Asked, Chosen)",
    "CREATE TABLE Memory (Kind TEXT NOT NULL, Card INTEGER NOT NULL, Stability REAL NOT NULL,"
    " Difficulty REAL NOT NULL, LastReview INTEGER NOT NULL, Due INTEGER NOT NULL, Reviews INTEGER NOT NULL,"
    " Lapses INTEGER NOT NULL, PRIMARY KEY (Kind, Card)) WITHOUT ROWID",
    "CREATE INDEX MemoryByDue ON Memory (Due)",
};
// The version goes in the same transaction as the tables, so a file holds
// both or neither. A pragma takes no parameter; the number is ours.
constexpr std::string_view kSetVersion = "PRAGMA user_version = 1";

// The columns each table must have, in order, for the statements below.
struct TableForm {
    std::string_view table;
    // Joined by commas without spaces, exactly as kSelectColumns builds them, because the two are
    // compared as whole strings.
    std::string_view columns;
};
constexpr std::array<TableForm, 3> kForms = {{
    {"Quizzes", "Id,Kind,StartedAt,Questions,FinishedAt"},
    {"Answers", "Id,AnsweredAt,Kind,QuizId,Asked,Chosen,Correct,AnswerMs"},
    {"Memory", "Kind,Card,Stability,Difficulty,LastReview,Due,Reviews,Lapses"},
}};
// The inner query sorts by cid so that the names are joined in table order. An aggregate without
// GROUP BY gives one row even for a missing table; its names are then NULL, which matches no form.
constexpr std::string_view kSelectColumns =
    "SELECT group_concat(name, ',') AS names FROM (SELECT name FROM pragma_table_info(?) ORDER BY cid)";
// sqlite_master lists indexes, views and triggers as well as tables, so any of them makes the
// count differ from 0.
constexpr std::string_view kCountTables = "SELECT count(*) AS n FROM sqlite_master";

// RETURNING hands back the new id from the insert itself. FinishedAt is left out and stays NULL
// until kFinishQuiz sets it; the queries for finished quizzes rely on that.
constexpr std::string_view kInsertQuiz =
    "INSERT INTO Quizzes (Kind, StartedAt, Questions) VALUES (?, ?, ?) RETURNING Id";
constexpr std::string_view kFinishQuiz = "UPDATE Quizzes SET FinishedAt = ? WHERE Id = ?";
constexpr std::string_view kSelectMemory = "SELECT * FROM Memory WHERE Kind = ? AND Card = ?";
constexpr std::string_view kInsertAnswer =
    "INSERT INTO Answers (AnsweredAt, Kind, QuizId, Asked, Chosen, Correct, AnswerMs) VALUES (?, ?, ?, ?, ?, ?, ?)";
// The first answer for a card in a kind inserts its row; later ones hit the primary key (Kind,
// Card) and overwrite the state in place, so there is one row per pair.
constexpr std::string_view kUpsertMemory =
    "INSERT INTO Memory (Kind, Card, Stability, Difficulty, LastReview, Due, Reviews, Lapses)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (Kind, Card) DO UPDATE SET Stability = excluded.Stability,"
    " Difficulty = excluded.Difficulty, LastReview = excluded.LastReview, Due = excluded.Due,"
    " Reviews = excluded.Reviews, Lapses = excluded.Lapses";

constexpr std::string_view kSelectAnswersOfQuiz = "SELECT * FROM Answers WHERE QuizId = ? ORDER BY Id";
// ?1 appears twice but is one parameter; NULL lets every kind through. A card asked five times in
// a kind and answered right three times gives one row with 5 and 3.
constexpr std::string_view kSelectTallies =
    "SELECT Kind, Asked, count(*) AS Answers, sum(Correct = 1) AS RightAnswers FROM Answers"
    " WHERE ?1 IS NULL OR Kind = ?1 GROUP BY Kind, Asked ORDER BY Kind, Asked";
// The direction counts: card 4 answered with 9 and card 9 answered with 4 are two pairs. Equal
// counts are ordered by the card numbers, so the cut made by LIMIT does not vary between calls.
constexpr std::string_view kSelectConfusions =
    "SELECT Asked, Chosen, count(*) AS Times FROM Answers WHERE Kind = ? AND Correct = 0"
    " GROUP BY Asked, Chosen ORDER BY Times DESC, Asked, Chosen LIMIT ?";
// The inner query takes the newest quizzes, the outer one turns them oldest first: of the finished
// ids 3, 5, 8 and 9, a limit of 2 picks 9 and 8 and returns 8, 9. The LEFT JOIN keeps a quiz
// without answers; its sum would be NULL, so coalesce makes it 0.
constexpr std::string_view kSelectRecentScores =
    "SELECT q.Id, q.StartedAt, q.Questions, count(a.Id) AS Answers, coalesce(sum(a.Correct = 1), 0) AS RightAnswers"
    " FROM (SELECT * FROM Quizzes WHERE Kind = ? AND FinishedAt IS NOT NULL ORDER BY Id DESC LIMIT ?) AS q"
    " LEFT JOIN Answers AS a ON a.QuizId = q.Id GROUP BY q.Id ORDER BY q.Id";
constexpr std::string_view kCountFinished =
    "SELECT count(*) AS Finished FROM Quizzes WHERE Kind = ? AND FinishedAt IS NOT NULL";
constexpr std::string_view kSelectDue =
    "SELECT * FROM Memory WHERE Due <= ?1 AND (?2 IS NULL OR Kind = ?2) ORDER BY Due, Kind, Card";
constexpr std::string_view kSelectMemories =
    "SELECT * FROM Memory WHERE ?1 IS NULL OR Kind = ?1 ORDER BY Kind, Card";

// Floor rounds toward the earlier millisecond on both sides of 1970: -1.5 ms becomes -2, where a
// plain duration_cast would give -1.
std::int64_t millisOf(ProgressTime time)
{
    return std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

ProgressTime timeOf(std::int64_t millis)
{
    return ProgressTime(std::chrono::milliseconds(millis));
}

// Leaving the kind out yields a default SqlValue, which the statements test with IS NULL to mean
// all kinds.
SqlValue kindOrNull(std::optional<std::string_view> kind)
{
    return kind ? SqlValue(std::string(*kind)) : SqlValue();
}

// A stored count or id, within what an int holds and from 0 up.
std::optional<int> count(const Record& row, std::string_view column)
{
    const std::optional<std::int64_t> value = row.integer(column);
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    // The range was checked above, so narrowing cannot change the value.
    return static_cast<int>(*value);
}

// Times far outside system_clock's range would overflow its nanoseconds.
std::optional<ProgressTime> storedTime(const Record& row, std::string_view column)
{
    // The LL suffix keeps the whole product in 64 bits: it is 6,307,200,000,000, far beyond a
    // 32-bit int. Signed 64-bit nanoseconds reach about 292 years either way, so this bound leaves
    // room to spare.
    constexpr std::int64_t farthest = 200LL * 365 * 24 * 3600 * 1000; // about two hundred years, in ms
    const std::optional<std::int64_t> value = row.integer(column);
    if (!value || *value < -farthest || *value > farthest)
        return std::nullopt;
    return timeOf(*value);
}

void reportUnreadable(std::string_view table)
{
    log::debug(kSource, "a row of " + std::string(table) + " holds what no answer could have left; it is skipped");
}

// A row converts completely or not at all: one missing, mistyped or out-of-range field discards
// it, and Correct must be exactly 0 or 1.
std::optional<AnswerRow> answerFrom(const Record& row)
{
    AnswerRow answer;
    const auto at = storedTime(row, "AnsweredAt");
    const auto kind = row.text("Kind");
    const auto quizId = row.integer("QuizId");
    const auto asked = count(row, "Asked");
    const auto chosen = count(row, "Chosen");
    const auto correct = row.integer("Correct");
    const auto millis = row.integer("AnswerMs");
    if (!at || !kind || !quizId || !asked || !chosen || !correct || (*correct != 0 && *correct != 1) || !millis)
        return std::nullopt;
    return AnswerRow{*at, *kind, *quizId, *asked, *chosen, *correct == 1, std::chrono::milliseconds(*millis)};
}

// Also used by keep, where an unreadable state makes the card start over instead of being skipped.
std::optional<CardMemory> memoryFrom(const Record& row)
{
    const auto kind = row.text("Kind");
    const auto card = count(row, "Card");
    const auto stability = row.real("Stability");
    const auto difficulty = row.real("Difficulty");
    const auto lastReview = storedTime(row, "LastReview");
    const auto due = storedTime(row, "Due");
    const auto reviews = count(row, "Reviews");
    const auto lapses = count(row, "Lapses");
    if (!kind || !card || !stability || !difficulty || !lastReview || !due || !reviews || !lapses)
        return std::nullopt;
    return CardMemory{*card, *kind, *stability, *difficulty, *lastReview, *due, *reviews, *lapses};
}

// Every row that `sql` selects, read by `convert`, the unreadable ones skipped
// with a line each; nothing without a connection or when the statement fails.
template <class Row, class Convert>
std::optional<std::vector<Row>> select(Database* database, std::string_view sql,
                                       std::initializer_list<SqlValue> parameters, std::string_view table,
                                       Convert convert)
{
    // A null database and a failed statement both end up as nothing, so callers need no check of
    // their own.
    std::optional<std::vector<Record>> records = database ? database->query(sql, parameters) : std::nullopt;
    if (!records)
        return std::nullopt;
    std::vector<Row> rows;
    rows.reserve(records->size());
    for (const Record& record : *records) {
        if (std::optional<Row> row = convert(record))
            rows.push_back(std::move(*row));
        else
            reportUnreadable(table);
    }
    // An empty vector means the statement ran but left no readable row; only nothing stands for
    // failure.
    return rows;
}

// Reads the aliases of kSelectTallies, so renaming one there must be matched here; otherwise every
// row would count as unreadable.
std::optional<CardTally> tallyFrom(const Record& row)
{
    const auto kind = row.text("Kind");
    const auto card = count(row, "Asked");
    const auto answers = count(row, "Answers");
    const auto right = count(row, "RightAnswers");
    if (!kind || !card || !answers || !right)
        return std::nullopt;
    return CardTally{*card, *kind, *answers, *right};
}

std::optional<ConfusedPair> pairFrom(const Record& row)
{
    const auto asked = count(row, "Asked");
    const auto chosen = count(row, "Chosen");
    const auto times = count(row, "Times");
    if (!asked || !chosen || !times)
        return std::nullopt;
    return ConfusedPair{*asked, *chosen, *times};
}

// Answers may be lower than Questions, since it counts the rows that were kept for the quiz.
std::optional<QuizScore> scoreFrom(const Record& row)
{
    const auto id = row.integer("Id");
    const auto startedAt = storedTime(row, "StartedAt");
    const auto questions = count(row, "Questions");
    const auto answers = count(row, "Answers");
    const auto right = count(row, "RightAnswers");
    if (!id || !startedAt || !questions || !answers || !right)
        return std::nullopt;
    return QuizScore{*id, *startedAt, *questions, *answers, *right};
}

// Makes the tables of a new file; a file of version 0 that holds any table is
// no progress store.
std::optional<StoreProblem> createSchema(Database& database)
{
    // Runs inside the transaction prepare has opened. On a failure below it returns at once, and
    // prepare then leaves without committing.
    const auto tables = database.query(kCountTables);
    if (!tables || tables->empty())
        return StoreProblem{};
    if (tables->front().integer("n").value_or(0) != 0)
        return StoreProblem{true, "a database of version 0 that holds tables of another kind"};
    for (std::string_view statement : kCreateSchema) {
        if (!database.execute(statement))
            return StoreProblem{};
    }
    if (!database.execute(kSetVersion))
        return StoreProblem{};
    return std::nullopt;
}

// Compares names and order exactly, so a renamed, moved or additional column is reported. It stops
// at the first table that differs.
std::optional<StoreProblem> checkForm(Database& database)
{
    for (const TableForm& form : kForms) {
        const auto columns = database.query(kSelectColumns, {std::string(form.table)});
        if (!columns || columns->empty())
            return StoreProblem{};
        // text gives nothing when names is NULL, and an empty optional is unequal to any form, so
        // a missing table is caught here too.
        if (columns->front().text("names") != form.columns)
            return StoreProblem{true, "its table " + std::string(form.table) + " has another form"};
    }
    return std::nullopt;
}

}

// The methods below ask the store file for its database on each call and treat a null pointer as
// having no store.
ProgressStore::ProgressStore(const Folder& documents)
    : m_file(documents.path(), fileName, &prepare)
{
}

// Nothing returned means the database can be used; a StoreProblem tells why not. Version 0, which
// SQLite reports for a new file, leads to createSchema, version 1 to checkForm, and 2 or above is
// refused as newer.
std::optional<StoreProblem> ProgressStore::prepare(Database& database)
{
    // The version is read inside the transaction that may create the schema,
    // so two copies of the app opening a new file do not both create it.
    std::optional<Transaction> transaction = Transaction::begin(database);
    if (!transaction)
        return StoreProblem{};
    const auto version = database.query("PRAGMA user_version");
    if (!version || version->empty())
        return StoreProblem{};
    // The fallback is -1 and not 0, so a version that cannot be read ends in the unknown branch
    // and never starts creating tables.
    const std::int64_t found = version->front().integer("user_version").value_or(-1);
    std::optional<StoreProblem> problem;
    if (found == 0)
        problem = createSchema(database);
    else if (found == schemaVersion)
        problem = checkForm(database);
    else if (found > schemaVersion)
        return StoreProblem{false, "made by a newer version of the app, schema " + std::to_string(found)};
    else
        return StoreProblem{true, "an unknown schema version " + std::to_string(found)};
    // Leaves before the commit, so tables from a creation that stopped halfway are not committed.
    if (problem)
        return problem;
    if (!transaction->commit())
        return StoreProblem{};
    transaction.reset();

    // Tested before the journal change, because switching to WAL writes to the file. Returning
    // nothing here accepts the store, so the reading methods work while isWritable turns the
    // writing ones away.
    if (database.isReadOnly()) {
        // Its progress can still be shown; nothing of this run can be added.
        log::debug(kSource, "the store file " + database.path().string() +
                                " may not be written; what it holds is read, and the answers of this run are not kept");
        return std::nullopt;
    }
    // Only a file known to be ours changes its journal, and outside any
    // transaction, as SQLite requires. A file system that cannot keep the log
    // (or a database in memory) stays in its own mode, which loses nothing;
    // only the screens' reads may then wait for a write.
    if (!database.query("PRAGMA journal_mode = WAL"))
        return StoreProblem{};
    return std::nullopt;
}

bool ProgressStore::isWritable() const
{
    // A null database counts as not writable. The writing methods depend on this: once isWritable
    // is true they use their pointer without testing it again.
    Database* db = m_file.database();
    return db && !db->isReadOnly();
}

std::optional<std::int64_t> ProgressStore::beginQuiz(std::string_view kind, int questions, ProgressTime at)
{
    Database* db = m_file.database();
    if (!isWritable())
        return std::nullopt;
    // The arguments follow the column order of kInsertQuiz: kind, start, questions. A change to
    // one list needs the same change in the other.
    const auto rows = db->query(kInsertQuiz, {std::string(kind), millisOf(at), std::int64_t{questions}});
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front().integer("Id");
}

bool ProgressStore::finishQuiz(std::int64_t quizId, ProgressTime at)
{
    Database* db = m_file.database();
    // The order matters: && skips execute, and with it the use of a null pointer, when the store
    // is not writable.
    return isWritable() && db->execute(kFinishQuiz, {millisOf(at), quizId});
}

// Reads the card's state, lets schedule compute the next one, then writes the answer and the
// state. A return before the commit leaves both writes uncommitted, so neither is kept without the
// other.
bool ProgressStore::keep(const AnswerRow& answer, const Schedule& schedule)
{
    Database* db = m_file.database();
    if (!isWritable())
        return false;
    std::optional<Transaction> transaction = Transaction::begin(*db);
    if (!transaction)
        return false;
    // A failed query ends the call, while an empty result is normal and means the card has no
    // state in this kind yet.
    const auto stored = db->query(kSelectMemory, {answer.kind, std::int64_t{answer.asked}});
    if (!stored)
        return false;
    // Only card and kind are set; the remaining members take their defaults, with zero reviews,
    // zero lapses and times at the epoch. This is what schedule receives for a new card.
    CardMemory before{answer.asked, answer.kind};
    if (!stored->empty()) {
        if (std::optional<CardMemory> read = memoryFrom(stored->front()))
            before = std::move(*read);
        else
            log::debug(kSource, "the memory state of card " + std::to_string(answer.asked) + " in " + answer.kind +
                                    " holds what no answer could have left; the card starts over");
    }
    // The callback runs while the transaction is open, so the time it takes extends the
    // transaction, and it should not write through this store itself.
    const CardMemory after = schedule(before);
    // Right is stored as 1 or 0, the two values that answerFrom accepts and that the sums over
    // Correct = 1 count.
    if (!db->execute(kInsertAnswer, {millisOf(answer.answeredAt), answer.kind, answer.quizId,
                                     std::int64_t{answer.asked}, std::int64_t{answer.chosen},
                                     std::int64_t{answer.right ? 1 : 0},
                                     static_cast<std::int64_t>(answer.answerTime.count())}))
        return false;
    // The key comes from the answer, not from what schedule returned, so a callback that changes
    // card or kind cannot write to another card's row.
    if (!db->execute(kUpsertMemory, {answer.kind, std::int64_t{answer.asked}, after.stability, after.difficulty,
                                     millisOf(after.lastReview), millisOf(after.due), std::int64_t{after.reviews},
                                     std::int64_t{after.lapses}}))
        return false;
    // With the database in memory the commit takes place and the answer can be read back during
    // the run, yet the result is false because it did not reach the file.
    return transaction->commit() && m_file.isPersistent();
}

std::optional<std::vector<AnswerRow>> ProgressStore::answersOf(std::int64_t quizId) const
{
    return select<AnswerRow>(m_file.database(), kSelectAnswersOfQuiz, {quizId}, "Answers", answerFrom);
}

std::optional<std::vector<CardTally>> ProgressStore::tallies(std::optional<std::string_view> kind) const
{
    return select<CardTally>(m_file.database(), kSelectTallies, {kindOrNull(kind)}, "Answers", tallyFrom);
}

std::optional<std::vector<ConfusedPair>> ProgressStore::confusedPairs(std::string_view kind, int limit) const
{
    // The kind and then the limit, in the order of the two placeholders. SQLite takes a negative
    // LIMIT as no limit.
    return select<ConfusedPair>(m_file.database(), kSelectConfusions, {std::string(kind), std::int64_t{limit}},
                                "Answers", pairFrom);
}

std::optional<std::vector<QuizScore>> ProgressStore::recentScores(std::string_view kind, int limit) const
{
    return select<QuizScore>(m_file.database(), kSelectRecentScores, {std::string(kind), std::int64_t{limit}},
                             "Quizzes", scoreFrom);
}

std::optional<std::vector<CardMemory>> ProgressStore::dueCards(ProgressTime now,
                                                               std::optional<std::string_view> kind) const
{
    // The bound is inclusive and now is cut to whole milliseconds: at 1000.7 ms a card due at 1000
    // is listed, one due at 1001 is not.
    return select<CardMemory>(m_file.database(), kSelectDue, {millisOf(now), kindOrNull(kind)}, "Memory",
                              memoryFrom);
}

std::optional<int> ProgressStore::finishedQuizzes(std::string_view kind) const
{
    const std::optional<std::vector<int>> counted = select<int>(m_file.database(), kCountFinished, {std::string(kind)},
                                                                 "Quizzes", [](const Record& row) { return count(row, "Finished"); });
    // count(*) without GROUP BY gives exactly one row, even when no quiz matches, so zero quizzes
    // come back as 0. The size differs from 1 only if that row was skipped as unreadable.
    if (!counted || counted->size() != 1)
        return std::nullopt;
    return counted->front();
}

std::optional<std::vector<CardMemory>> ProgressStore::memories(std::optional<std::string_view> kind) const
{
    return select<CardMemory>(m_file.database(), kSelectMemories, {kindOrNull(kind)}, "Memory", memoryFrom);
}

}
