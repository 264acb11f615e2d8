// A learner's run by keys in a real window: the app itself under an X server of
// its own, keys through the server's XTest as a keyboard's, and what it shows
// read back from its stage report and its window's pixels. Three quizzes with
// chosen wrong answers, then the letters page, then a day and a half on the home
// screen's note and a review quiz: each shows what the answers imply.

#include "data/Database.h"
#include "practice/CardFaces.h"
#include "tests/app/RealWindow.h"
#include "tests/app/WindowLearner.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

std::vector<std::string> pairsShown(const ShownReport& page)
{
    std::vector<std::string> lines;
    for (int n : page.numbered("pairs/pair"))
        lines.push_back(page.find("pairs/pair" + std::to_string(n))->shows);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Moves every time the progress file keeps back by `by`, as if the learner
// came back that much later.
void letTimePass(const std::filesystem::path& progress, std::chrono::milliseconds by)
{
    auto db = Database::open(progress, OpenMode::ReadWrite);
    ASSERT_TRUE(db) << progress;
    const std::int64_t ms = by.count();
    ASSERT_TRUE(db->query("UPDATE Memory SET LastReview = LastReview - ?, Due = Due - ?", { ms, ms }));
    ASSERT_TRUE(db->query("UPDATE Answers SET AnsweredAt = AnsweredAt - ?", { ms }));
    ASSERT_TRUE(db->query("UPDATE Quizzes SET StartedAt = StartedAt - ?, FinishedAt = FinishedAt - ?", { ms, ms }));
}

TEST(LearnerRunInAWindow, ThreeQuizzesTheLettersPageAndAReviewShowWhatTheAnswersImply)
{
    XServer server(1280, 800);
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    TempFolder home;
    auto shipped = Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
    ASSERT_TRUE(shipped);
    auto faces = CardFaces::read(*shipped);
    ASSERT_TRUE(faces);

    WindowedApp app(server, home.path());
    ASSERT_TRUE(app.launch());
    WindowLearner learner(app, *shipped);
    learner.dismissPrivacyNotice();

    // Three quizzes, one of each kind, each with its own misses; each result
    // shows exactly its letters missed, in the order missed, drawn.
    const std::map<std::string, std::set<int>> wrongAt { { kCharacter, { 2, 4 } }, { kName, { 1, 3, 5 } }, { kPronunciation, { 2, 6 } } };
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        learner.startQuiz(kind);
        std::vector<int> missed = learner.answerQuiz(kind, wrongAt.at(kind));
        ASSERT_EQ(missed.size(), wrongAt.at(kind).size());
        auto result = learner.awaitResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->numbered("missed/card"), missed);
        for (int card : missed) {
            const auto* face = result->find("missed/card" + std::to_string(card));
            ASSERT_TRUE(face);
            EXPECT_TRUE(app.inked(*result, face->box)) << "the face of card " << card << " is not drawn";
        }
        if (kind != kKinds.back()) {
            app.press("Escape");
            ASSERT_TRUE(app.awaitScene("hebrewHomeScene"));
        }
    }

    // The letters page, from the statistics: each kind's tab shows the pairs
    // its misses make, each once.
    ASSERT_TRUE(app.focus("viewStatistics"));
    app.press("Return");
    ASSERT_TRUE(app.awaitScene("quizStats"));
    ASSERT_TRUE(app.focus("letters"));
    app.press("Return");
    ASSERT_TRUE(app.awaitScene("quizLetters"));
    for (std::size_t tab = 0; tab < kKinds.size(); ++tab) {
        SCOPED_TRACE(kKinds[tab]);
        std::vector<std::string> expected;
        for (const Miss& miss : learner.misses()) {
            if (miss.kind == kKinds[tab])
                expected.push_back(faces->of(miss.chosen) + " chosen for " + faces->of(miss.asked) + ", once");
        }
        std::sort(expected.begin(), expected.end());
        app.press(std::to_string(tab + 1));
        auto page = app.await("the letters page's pairs", [&](const ShownReport& r) { return r.settled && pairsShown(r) == expected; });
        ASSERT_TRUE(page) << "the pairs of " << kKinds[tab];
        for (int n : page->numbered("pairs/pair"))
            EXPECT_TRUE(app.inked(*page, page->find("pairs/pair" + std::to_string(n))->box)) << "pair " << n << " is not drawn";
        for (const Miss& miss : learner.misses()) {
            if (miss.kind != kKinds[tab])
                continue;
            const auto* answers = page->find("cards/card" + std::to_string(miss.asked) + "/answers");
            ASSERT_TRUE(answers) << miss.asked;
            EXPECT_EQ(answers->shows, "1") << "the answers of card " << miss.asked;
        }
    }
    ASSERT_TRUE(app.close());

    // A day and a half on, every card missed is due and none answered right is
    // (those come back two days on): the home screen counts them, and the
    // review asks exactly them, the longest due first, so the earliest missed.
    letTimePass(app.documents() / "Progress.db", std::chrono::hours(36));
    ASSERT_TRUE(app.launch());
    learner.dismissPrivacyNotice();
    const std::size_t due = learner.misses().size();
    ASSERT_TRUE(app.await("the due note", [&](const ShownReport& r) {
        const auto* note = r.find("dueNote/text");
        return r.settled && note && note->shows == std::to_string(due) + " cards to review";
    }));
    learner.startQuiz("REVIEW QUIZ");
    std::vector<int> asked;
    EXPECT_TRUE(learner.answerQuiz("", {}, &asked).empty());
    std::vector<int> expected;
    for (const Miss& miss : learner.misses())
        expected.push_back(miss.asked);
    EXPECT_EQ(asked, expected);
    auto result = learner.awaitResult();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->shows("missed/caption"));

    // Answered right, none is due any more: the note is gone.
    app.press("Escape");
    ASSERT_TRUE(app.await("the home screen without a due note", [](const ShownReport& r) {
        return r.scene == "hebrewHomeScene" && r.settled && !r.shows("dueNote/text");
    }));
    EXPECT_TRUE(app.close());
}

}
}
