#include "data/Database.h"
#include "data/ProgressStore.h"
#include "platform/core/Log.h"
#include "quiz/AnswerRating.h"
#include "quiz/FsrsScheduler.h"
#include "tests/app/QuizFixture.h"
#include "tests/data/TestSupport.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace quillora::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// An answer as the learner gave it, read off the screen and the clocks.
struct Given {
    std::int64_t at = 0; // UTC ms
    std::string kind;
    int asked = 0;
    int chosen = 0;
    bool right = false;
    Millis time = 0; // from the question shown
    bool operator==(const Given&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Given& g)
{
    return out << "{" << g.at << " " << g.kind << ": " << g.asked << " -> " << g.chosen << (g.right ? " right" : " wrong") << " in "
               << g.time << " ms}";
}

// What a learner does across quizzes, and everything given, in order.
struct Learner {
    explicit Learner(DriverOptions options = {})
        : s(std::move(options))
    {
        // The rate-us popup would stand over a result now and then.
        EXPECT_TRUE(s.app.context().settings.save(settingsKey::quizResultEnter, "close"));
    }

    // Answers up to `count` questions of the quiz on screen. Question n is
    // answered wrong when `wrong` holds for it, choosing the first place that
    // is not the answer; every fourth is answered after 11 s, the others
    // after n * 300 ms.
    void answer(const std::string& kind, int count, const std::function<bool(int)>& wrong)
    {
        for (int n = 1; n <= count && s.app.scene() == "quizWord"; ++n) {
            const Millis wait = n % 4 == 0 ? 11'000 : n * 300;
            s.app.advance(wait);
            const bool right = !wrong(n);
            const int slot = right ? s.rightSlot() : s.wrongSlot();
            Given given { floor<milliseconds>(s.app.wallClock().now()).time_since_epoch().count(), kind, s.questionId(),
                s.choiceIds()[static_cast<std::size_t>(slot - 1)], right, wait };
            ASSERT_TRUE(s.app.tap(QuizSession::bar(slot))) << kind << " question " << n;
            ASSERT_EQ(s.mark().first, right ? "correct" : "incorrect");
            answers.push_back(given);
            s.app.advance(1000);
        }
    }
    void quit()
    {
        ASSERT_TRUE(s.app.tap("quizWord/menu"));
        s.settle();
        ASSERT_TRUE(s.app.tap("quizWord/quitPopup/ok"));
        ASSERT_EQ(s.app.scene(), "hebrewHomeScene");
    }
    void home()
    {
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizResult");
        ASSERT_TRUE(s.app.tap("quizResult/threeButtons/menu"));
        s.settle();
        ASSERT_EQ(s.app.scene(), "hebrewHomeScene");
    }

    QuizSession s;
    std::vector<Given> answers;
};

// While it lives, files are opened with the rights of another user than the
// test's own, so that a file without write permission cannot be written even
// by a test run as root (whom permissions do not stop).
class WithoutRootRights {
public:
    WithoutRootRights()
        : m_root(::geteuid() == 0)
    {
        if (m_root)
            ::setfsuid(65534);
    }
    ~WithoutRootRights()
    {
        if (m_root)
            ::setfsuid(0);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool m_root;
};

std::filesystem::path progressFile(const std::filesystem::path& documents)
{
    return documents / std::string(ProgressStore::fileName);
}

// Every answer in Progress.db, in the order kept.
std::vector<Given> keptAnswers(Database& db)
{
    std::vector<Given> kept;
    const auto rows = db.query("SELECT * FROM Answers ORDER BY Id");
    EXPECT_TRUE(rows);
    for (const Record& row : rows.value_or(std::vector<Record> {}))
        kept.push_back({ row.integer("AnsweredAt").value(), row.text("Kind").value(), static_cast<int>(row.integer("Asked").value()),
            static_cast<int>(row.integer("Chosen").value()), row.integer("Correct").value() == 1, row.integer("AnswerMs").value() });
    return kept;
}

// Three quizzes, one of each kind, with wrong answers chosen; the
// pronunciation one quit midway; then a character quiz again days later, quit
// too. Progress.db holds exactly the answers given, each in its quiz, and for
// each card and kind the state the scheduler gives from its answers.
TEST(QuizProgress, EveryAnswerOfEveryQuizIsKeptWithTheStateTheSchedulerGives)
{
    Learner l;
    l.s.start("CHARACTER QUIZ", false, false);
    l.answer("CHARACTER QUIZ", 99, [](int n) { return n == 2 || n == 5 || n == 6 || n == 17; });
    l.home();
    l.s.app.wallClock().shift(days(2));
    l.s.start("NAME QUIZ", false, true);
    l.answer("NAME QUIZ", 99, [](int n) { return n % 7 == 3; });
    l.home();
    l.s.app.wallClock().shift(hours(30));
    l.s.start("PRONUNCIATION QUIZ", true, false);
    l.answer("PRONUNCIATION QUIZ", 9, [](int n) { return n == 1 || n == 8; });
    l.quit();
    l.s.app.wallClock().shift(days(3));
    l.s.start("CHARACTER QUIZ", false, false);
    l.answer("CHARACTER QUIZ", 12, [](int n) { return n < 4; });
    l.quit();
    ASSERT_EQ(l.answers.size(), 22u + 27u + 9u + 12u);

    auto db = Database::open(progressFile(l.s.app.documents()), OpenMode::ReadOnly);
    ASSERT_TRUE(db);
    EXPECT_EQ(keptAnswers(*db), l.answers);

    // The quizzes in order, with the questions each had to ask; only the two
    // that ran to their end are finished, and each answer is in its own.
    const auto quizzes = db->query("SELECT q.Kind, q.Questions, q.FinishedAt IS NOT NULL AS Finished, count(a.Id) AS Answers"
                                   " FROM Quizzes AS q LEFT JOIN Answers AS a ON a.QuizId = q.Id GROUP BY q.Id ORDER BY q.Id");
    ASSERT_TRUE(quizzes);
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t>> found;
    for (const Record& row : *quizzes)
        found.emplace_back(row.text("Kind").value(), row.integer("Questions").value(), row.integer("Finished").value(), row.integer("Answers").value());
    EXPECT_EQ(found, (decltype(found) { { "CHARACTER QUIZ", 22, 1, 22 }, { "NAME QUIZ", 27, 1, 27 }, { "PRONUNCIATION QUIZ", 35, 0, 9 },
                         { "CHARACTER QUIZ", 22, 0, 12 } }));

    // Each card's state, folded from its answers by the scheduler.
    std::map<std::pair<std::string, int>, MemoryState> expected;
    for (const Given& given : l.answers) {
        MemoryState& state = expected[{ given.kind, given.asked }];
        state = FsrsScheduler::review(state, AnswerRating::of(given.right, milliseconds(given.time)),
            MemoryState::TimePoint(milliseconds(given.at)));
    }
    std::map<std::pair<std::string, int>, MemoryState> stored;
    const auto memoryRows = db->query("SELECT * FROM Memory");
    ASSERT_TRUE(memoryRows);
    for (const Record& row : *memoryRows) {
        MemoryState state;
        state.stability = std::get<double>(*row.find("Stability"));
        state.difficulty = std::get<double>(*row.find("Difficulty"));
        state.lastReview = MemoryState::TimePoint(milliseconds(row.integer("LastReview").value()));
        state.due = MemoryState::TimePoint(milliseconds(row.integer("Due").value()));
        state.reviews = static_cast<int>(row.integer("Reviews").value());
        state.lapses = static_cast<int>(row.integer("Lapses").value());
        stored[{ row.text("Kind").value(), static_cast<int>(row.integer("Card").value()) }] = state;
    }
    EXPECT_EQ(stored.size(), expected.size());
    for (const auto& [card, state] : expected) {
        SCOPED_TRACE(card.first + " card " + std::to_string(card.second));
        ASSERT_TRUE(stored.contains(card));
        EXPECT_EQ(stored[card], state);
    }
    // The second character quiz met cards seen three and a half days before.
    EXPECT_GT(std::count_if(stored.begin(), stored.end(), [](const auto& entry) { return entry.second.reviews == 2; }), 0);
}

// Whatever keeps Progress.db from serving, the quiz runs to its result, the
// debug log says what became of the file, and the answers of the run are
// there for the screens that read them.
TEST(QuizProgress, AProgressFileThatCannotServeLeavesTheQuizGoingOn)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& documents)> make;
        const char* logged;
        bool setAside; // else left as it was
        bool readOnly = false; // the run may not write the file
    };
    const auto write = [](const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    const auto database = [](const std::filesystem::path& file, std::initializer_list<std::string_view> statements) {
        auto db = Database::open(file, OpenMode::ReadWriteCreate);
        ASSERT_TRUE(db);
        for (std::string_view statement : statements)
            ASSERT_TRUE(db->execute(statement));
    };
    const Case cases[] = {
        { "not a database", [&](const auto& d) { write(progressFile(d), std::string(8192, '\x11')); }, "kept the store file", true },
        { "a database of another kind", [&](const auto& d) { database(progressFile(d), { "CREATE TABLE Cards (Id INTEGER)" }); },
            "holds tables of another kind", true },
        { "a table of another form",
            [&](const auto& d) {
                database(progressFile(d), { "CREATE TABLE Quizzes (Id INTEGER)", "CREATE TABLE Answers (Id INTEGER, Right INTEGER)",
                                              "CREATE TABLE Memory (Card INTEGER)", "PRAGMA user_version = 1" });
            },
            "its table Quizzes has another form", true },
        { "a file cut short",
            [&](const auto& d) {
                {
                    ProgressStore made { DiskFolder(d) };
                    ASSERT_TRUE(made.beginQuiz("NAME QUIZ", 22, {}));
                }
                std::filesystem::resize_file(progressFile(d), 1024 + 100);
            },
            "kept the store file", true },
        { "a newer version's file", [&](const auto& d) { database(progressFile(d), { "PRAGMA user_version = 7" }); },
            "made by a newer version of the app, schema 7", false },
        { "a folder at its name", [](const auto& d) { std::filesystem::create_directories(progressFile(d) / "inside"); },
            "a folder, not a file", false },
        { "a read-only file",
            [&](const auto& d) {
                {
                    ProgressStore made { DiskFolder(d) };
                    ASSERT_TRUE(made.beginQuiz("NAME QUIZ", 22, {}));
                }
                std::filesystem::permissions(progressFile(d), std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                        | std::filesystem::perms::others_read);
                // The other stores of the folder are still made by the run.
                std::filesystem::permissions(d, std::filesystem::perms::all);
            },
            "may not be written; what it holds is read, and the answers of this run are not kept", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        c.make(documents.path());
        const std::optional<std::string> before = std::filesystem::is_regular_file(progressFile(documents.path()))
            ? std::optional(test::readBytes(progressFile(documents.path())))
            : std::nullopt;
        log::LogCapture log;
        std::optional<WithoutRootRights> rights;
        if (c.readOnly)
            rights.emplace();
        Learner l({ .documents = documents.path() });
        l.s.start("NAME QUIZ", false, false);
        l.answer("NAME QUIZ", 99, [](int n) { return n == 3; });
        EXPECT_EQ(l.s.app.scene(), "quizResult");
        EXPECT_EQ(l.answers.size(), 22u);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();

        // A file that is only read keeps what it held; otherwise the run's
        // quiz is there to be read, from the fresh file or from memory.
        ProgressStore& progress = l.s.app.context().progress;
        const auto scores = progress.recentScores("NAME QUIZ", 1);
        ASSERT_TRUE(scores);
        if (c.readOnly) {
            EXPECT_TRUE(progress.isPersistent());
            EXPECT_FALSE(progress.isWritable());
            EXPECT_EQ(scores->size(), 0u);
        } else {
            ASSERT_EQ(scores->size(), 1u) << "the run's quiz is there to be read";
            EXPECT_EQ(scores->front().answers, 22);
            EXPECT_EQ(scores->front().right, 21);
            EXPECT_EQ(progress.isPersistent(), c.setAside);
        }

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(documents.path())) {
            if (entry.path().filename().string().starts_with(std::string(ProgressStore::fileName) + ".damaged-"))
                aside.push_back(entry.path().filename().string());
        }
        if (c.setAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(log.contains(aside.front())) << log.text();
            if (before) {
                EXPECT_TRUE(test::sameBytes(test::readBytes(documents.path() / aside.front()), *before));
            }
            auto db = Database::open(progressFile(documents.path()), OpenMode::ReadOnly);
            ASSERT_TRUE(db);
            EXPECT_EQ(keptAnswers(*db), l.answers);
        } else {
            EXPECT_TRUE(aside.empty());
            if (!c.readOnly) {
                EXPECT_TRUE(log.contains("left as it is")) << log.text();
            }
            if (before) {
                EXPECT_TRUE(test::sameBytes(test::readBytes(progressFile(documents.path())), *before));
            }
        }
    }
}

// A lock that another connection keeps past the busy time-out: the store
// waits once, then keeps the run's answers in memory, and the file is untouched.
TEST(QuizProgress, AProgressFileLockedPastTheTimeOutLeavesTheQuizGoingOn)
{
    TempFolder documents;
    {
        ProgressStore made { DiskFolder(documents.path()) };
        ASSERT_TRUE(made.beginQuiz("NAME QUIZ", 22, {}));
    }
    auto holder = Database::open(progressFile(documents.path()), OpenMode::ReadWrite);
    ASSERT_TRUE(holder && holder->execute("BEGIN IMMEDIATE"));
    log::LogCapture log;
    Learner l({ .documents = documents.path() });
    l.s.start("CHARACTER QUIZ", false, false);
    l.answer("CHARACTER QUIZ", 99, [](int n) { return n == 1; });
    EXPECT_EQ(l.s.app.scene(), "quizResult");
    EXPECT_TRUE(log.contains("database is locked")) << log.text();
    EXPECT_TRUE(log.contains("left as it is")) << log.text();
    EXPECT_FALSE(l.s.app.context().progress.isPersistent());
    ASSERT_TRUE(holder->execute("COMMIT"));
    EXPECT_EQ(holder->query("SELECT count(*) AS n FROM Answers")->front().integer("n"), 0);
}

}
}
