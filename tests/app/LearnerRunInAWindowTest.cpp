// A learner's run by keys in a real window: the app itself under an X server of
// its own, keys through the server's XTest as a keyboard's, and what it shows
// read back from its stage report and its window's pixels. Three quizzes with
// chosen wrong answers, then the letters page, then a day and a half on the home
// screen's note and a review quiz: each shows what the answers imply.

#include "data/Database.h"
#include "practice/CardFaces.h"
#include "tests/app/QuizCards.h"
#include "tests/app/RealWindow.h"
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

constexpr const char* kCharacter = "CHARACTER QUIZ";
constexpr const char* kName = "NAME QUIZ";
constexpr const char* kPronunciation = "PRONUNCIATION QUIZ";
const std::array<const char*, 3> kKinds { kCharacter, kName, kPronunciation };

struct Miss {
    std::string kind;
    int asked = 0;
    int chosen = 0;
};

// What a question shows: the question's picture, the five choices' pictures,
// and, once the question's kind is known, the cards they are the answers of.
struct Question {
    std::string picture;
    std::array<std::string, 5> choicePictures;
    std::array<int, 5> choices {};
};

class Learner {
public:
    Learner(WindowedApp& app, Database& shipped)
        : m_app(app)
    {
        for (const char* kind : kKinds)
            m_cards.emplace(kind, QuizCards(shipped, kind));
    }

    const std::vector<Miss>& misses() const { return m_misses; }

    void dismissPrivacyNotice()
    {
        auto home = m_app.awaitScene("hebrewHomeScene");
        ASSERT_TRUE(home);
        if (!home->shows("privacyNotice/panel"))
            return;
        m_app.press("Escape");
        ASSERT_TRUE(m_app.await("the privacy notice to close", [](const ShownReport& r) { return !r.shows("privacyNotice/panel"); }));
    }

    // From the home screen to the quiz settings, with `kind` chosen from the
    // list, and Start pressed.
    void startQuiz(const std::string& kind)
    {
        ASSERT_TRUE(m_app.focus("menu/quiz", "Down"));
        m_app.press("Return");
        ASSERT_TRUE(m_app.awaitScene("quizSetting"));
        ASSERT_TRUE(m_app.focus("typeDropdown"));
        m_app.press("Down");
        ASSERT_TRUE(m_app.await("the list of quizzes", [](const ShownReport& r) { return r.shows("typeList/CHARACTER QUIZ/button"); }));
        ASSERT_TRUE(m_app.focus("typeList/" + kind + "/button", "Down"));
        m_app.press("Return");
        ASSERT_TRUE(m_app.await(kind + " chosen", [&](const ShownReport& r) {
            auto* chosen = r.find("typeDropdown/text");
            return chosen && chosen->shows == kind && !r.shows("typeList/CHARACTER QUIZ/button");
        }));
        ASSERT_TRUE(m_app.focus("start"));
        m_app.press("Return");
        ASSERT_TRUE(m_app.awaitScene("quizWord"));
    }

    // Answers every question, wrong at the question numbers (from 1) in
    // `wrongAt`; a pronunciation question whose card sounds as another's is
    // answered right and the miss moves to the next. Gives the cards missed,
    // in the order missed. `kind` is the quiz's, or empty for a review, whose
    // questions may come in any kind: then the cards asked go to `asked`.
    std::vector<int> answerQuiz(const std::string& kind, std::set<int> wrongAt, std::vector<int>* asked = nullptr)
    {
        std::vector<int> missed;
        std::string previous;
        for (int number = 1; number <= 50; ++number) {
            auto shown = m_app.await("question " + std::to_string(number) + " or the result", [&](const ShownReport& r) {
                if (r.scene == "quizResult")
                    return r.settled;
                const auto* question = r.find("quizWord/question");
                return r.scene == "quizWord" && question && question->shows != previous && !r.shows("quizWord/mark");
            });
            if (!shown)
                return missed;
            if (shown->scene == "quizResult")
                return missed;
            Question question = read(*shown);
            previous = question.picture;
            auto [questionKind, card, rightSlot] = identify(kind, question);
            EXPECT_GT(rightSlot, 0) << "question " << number << " (" << question.picture << ") shows no right answer among "
                                    << question.choicePictures[0] << ", " << question.choicePictures[1] << ", " << question.choicePictures[2]
                                    << ", " << question.choicePictures[3] << ", " << question.choicePictures[4];
            if (rightSlot <= 0)
                return missed;
            if (asked)
                asked->push_back(card);

            bool soundsAsAnother = m_cards.at(questionKind).answerTo(card) != card;
            if (wrongAt.contains(number) && soundsAsAnother)
                wrongAt.insert(number + 1);
            int slot = rightSlot;
            if (wrongAt.contains(number) && !soundsAsAnother) {
                for (slot = 1; slot <= 5 && (slot == rightSlot || question.choices[static_cast<std::size_t>(slot - 1)] <= 0); ++slot) { }
                EXPECT_LE(slot, 5) << "question " << number << " has no wrong choice";
                if (slot > 5)
                    return missed;
                m_misses.push_back({ questionKind, card, question.choices[static_cast<std::size_t>(slot - 1)] });
                missed.push_back(card);
            }
            m_app.press(std::to_string(slot));
            const char* mark = slot == rightSlot ? "Images/QuizSetting/correct.png" : "Images/QuizSetting/incorrect.png";
            EXPECT_TRUE(m_app.await("the mark of question " + std::to_string(number), [&](const ShownReport& r) {
                const auto* shownMark = r.find("quizWord/mark");
                return shownMark && shownMark->shows == mark;
            }));
        }
        ADD_FAILURE() << "the quiz never ended";
        return missed;
    }

    // The result screen, with a rating prompt over it turned down.
    std::optional<ShownReport> awaitResult()
    {
        auto result = m_app.awaitScene("quizResult");
        if (result && result->shows("rateUsLayer/popup")) {
            m_app.press("Escape");
            result = m_app.await("the rating prompt to close", [](const ShownReport& r) { return r.settled && !r.shows("rateUsLayer/popup"); });
        }
        return result;
    }

private:
    static Question read(const ShownReport& shown)
    {
        Question question;
        question.picture = shown.find("quizWord/question")->shows;
        for (int slot = 1; slot <= 5; ++slot) {
            if (const auto* choice = shown.find("quizWord/choice" + std::to_string(slot)))
                question.choicePictures[static_cast<std::size_t>(slot - 1)] = choice->shows;
        }
        return question;
    }

    struct Identified {
        std::string kind;
        int card = 0;
        int rightSlot = 0;
    };
    // The kind whose question picture this is and whose answer to it one
    // choice shows: in a review, questions of the three kinds come mixed.
    Identified identify(const std::string& quizKind, Question& question) const
    {
        for (const char* kind : kKinds) {
            if (!quizKind.empty() && quizKind != kind)
                continue;
            const QuizCards& cards = m_cards.at(kind);
            int card = cards.questionId(question.picture);
            if (card <= 0)
                continue;
            std::array<int, 5> owners {};
            int right = 0;
            for (std::size_t i = 0; i < 5; ++i) {
                owners[i] = question.choicePictures[i].empty() ? 0 : cards.answerOwner(question.choicePictures[i]);
                if (owners[i] == cards.answerTo(card))
                    right = static_cast<int>(i) + 1;
            }
            if (right > 0) {
                question.choices = owners;
                return { kind, card, right };
            }
        }
        return {};
    }

    WindowedApp& m_app;
    std::map<std::string, QuizCards> m_cards;
    std::vector<Miss> m_misses;
};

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
    Learner learner(app, *shipped);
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
