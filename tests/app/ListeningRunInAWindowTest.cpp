// A learner's run by keys in a real window: a listening quiz with chosen
// wrong answers, heard through the recordings the app asks to play, then "My
// weak letters" in practice, whose flash cards are the cards the answers
// imply, the weakest first.

#include "data/Database.h"
#include "practice/LetterAudio.h"
#include "tests/app/RealWindow.h"
#include "tests/app/WindowLearner.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// The card whose name or sound a recording is; a sound that two cards share
// (a final form and its letter) belongs to the letter.
std::map<std::string, int> cardsByRecording()
{
    std::map<std::string, int> cards;
    for (int card = 1; card <= 40; ++card) {
        for (RecordingKind kind : { RecordingKind::Name, RecordingKind::Sound })
            cards.emplace(LetterAudio::fileOf(card, kind), card);
    }
    return cards;
}

// The card a face picture ("Words/12.png") shows; 0 for none.
int cardOfFace(const std::string& picture)
{
    if (picture.empty())
        return 0;
    const std::string stem = std::filesystem::path(picture).stem().string();
    return stem.find_first_not_of("0123456789") == std::string::npos ? std::stoi(stem) : 0;
}

TEST(ListeningRunInAWindow, AListeningQuizThenMyWeakLettersShowTheCardsTheAnswersImply)
{
    XServer server(1280, 800);
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    TempFolder home;
    auto shipped = Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
    ASSERT_TRUE(shipped);
    const std::map<std::string, int> heardCards = cardsByRecording();

    WindowedApp app(server, home.path());
    ASSERT_TRUE(app.launch());
    WindowLearner learner(app, *shipped);
    learner.dismissPrivacyNotice();

    // The sound starts muted: the quiz says so, and Return turns it on.
    learner.startQuiz("LISTENING QUIZ");
    ASSERT_TRUE(app.await("the sound alert", [](const ShownReport& r) { return r.shows("alert/title"); }));
    app.press("Return");

    // The first three questions are missed, so that they are the oldest
    // answers as well as the wrong ones: the weakest however long the quiz.
    const std::set<int> wrongAt { 1, 2, 3 };
    std::vector<int> missed;
    std::set<int> asked;
    long heardBefore = 0;
    int expectedPlays = 1;
    for (int number = 1; number <= 50; ++number) {
        auto shown = app.await("listening question " + std::to_string(number) + " or the result", [&](const ShownReport& r) {
            if (r.scene == "quizResult")
                return r.settled;
            return r.scene == "quizWord" && !r.shows("alert/title") && !r.shows("quizWord/mark") && r.shows("quizWord/choice1")
                && r.heardCount >= heardBefore + expectedPlays;
        });
        ASSERT_TRUE(shown);
        if (shown->scene == "quizResult")
            break;
        auto heard = heardCards.find(shown->heardPath);
        ASSERT_NE(heard, heardCards.end()) << "question " << number << " played " << shown->heardPath << ", no card's recording";
        const int card = heard->second;
        EXPECT_TRUE(asked.insert(card).second) << "card " << card << " was asked twice";
        std::array<int, 5> faces {};
        int rightSlot = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            const auto* choice = shown->find("quizWord/choice" + std::to_string(slot));
            faces[static_cast<std::size_t>(slot - 1)] = choice ? cardOfFace(choice->shows) : 0;
            if (faces[static_cast<std::size_t>(slot - 1)] == card)
                rightSlot = slot;
        }
        ASSERT_GT(rightSlot, 0) << "question " << number << " (" << shown->heardPath << ") shows no face of card " << card;
        int slot = rightSlot;
        if (wrongAt.contains(number)) {
            slot = rightSlot == 1 ? 2 : 1;
            missed.push_back(card);
        }
        heardBefore = shown->heardCount;
        // After a miss the right face's recording plays again before the next question's.
        expectedPlays = slot == rightSlot ? 1 : 2;
        app.press(std::to_string(slot));
        const char* mark = slot == rightSlot ? "Images/QuizSetting/correct.png" : "Images/QuizSetting/incorrect.png";
        ASSERT_TRUE(app.await("the mark of question " + std::to_string(number), [&](const ShownReport& r) {
            const auto* shownMark = r.find("quizWord/mark");
            return shownMark && shownMark->shows == mark;
        }));
    }
    EXPECT_EQ(asked.size(), 22u) << "the letters, each once";
    ASSERT_EQ(missed.size(), 3u);
    auto result = learner.awaitResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->numbered("missed/card"), missed);

    // "My weak letters" in practice: the flash cards walk the weakest first.
    app.press("Escape");
    learner.awaitHome();
    ASSERT_TRUE(app.focus("menu/practice", "Down"));
    app.press("Return");
    ASSERT_TRUE(app.awaitScene("practiceSetting"));
    ASSERT_TRUE(app.focus("letterSetDropdown"));
    app.press("Down");
    ASSERT_TRUE(app.await("the list of letter sets", [](const ShownReport& r) { return r.shows("letterSetList/My weak letters/button"); }));
    ASSERT_TRUE(app.focus("letterSetList/My weak letters/button", "Down"));
    app.press("Return");
    ASSERT_TRUE(app.await("the weak letters chosen", [](const ShownReport& r) {
        const auto* chosen = r.find("letterSetDropdown/text");
        return r.settled && chosen && chosen->shows == "My weak letters" && !r.shows("letterSetList/No set/button");
    }));
    ASSERT_TRUE(app.focus("start"));
    app.press("Return");

    std::vector<int> deck;
    for (int step = 0; step < 12; ++step) {
        auto card = app.await("flash card " + std::to_string(step + 1), [&](const ShownReport& r) {
            const auto* face = r.find("practiceWord/wordDisplay");
            return r.scene == "practiceWord" && r.settled
                && ((face && (deck.empty() || cardOfFace(face->shows) != deck.back())) || r.shows("completionPopup/message"));
        });
        ASSERT_TRUE(card);
        if (card->shows("completionPopup/message"))
            break;
        deck.push_back(cardOfFace(card->find("practiceWord/wordDisplay")->shows));
        app.press("Right");
    }
    ASSERT_GE(deck.size(), 5u);
    EXPECT_LE(deck.size(), 8u);
    EXPECT_EQ(std::vector<int>(deck.begin(), deck.begin() + 3), missed) << "the cards missed, the first missed first";
    for (std::size_t i = 3; i < deck.size(); ++i) {
        EXPECT_TRUE(asked.contains(deck[i])) << "card " << deck[i] << " was never answered";
        EXPECT_EQ(std::count(missed.begin(), missed.end(), deck[i]), 0) << "card " << deck[i] << " twice";
    }
    EXPECT_TRUE(app.close());
}

}
}
