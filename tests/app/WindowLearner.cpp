/*
 * Plays quizzes through the app's own window by pressing keys and waiting for reports of what is
 * shown. startQuiz resets the question count and the last picture, then answerQuiz calls
 * answerNext until enough questions are answered or none comes. answerNext waits for a new
 * picture, has read collect the pictures and identify match them to cards, and presses a slot
 * number. The count and picture carry over between calls, so a quiz can be answered in stages, and
 * a review must follow straight on without them being reset here.
 */
#include "tests/app/WindowLearner.h"

#include "data/Database.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// More questions than any quiz asks: a quiz that goes on past them never ends.
constexpr int kMostQuestions = 50;

}

// Builds the cards of the three kinds up front, keyed by the names in kKinds. Later lookups use
// at(), which throws for any other name.
WindowLearner::WindowLearner(WindowedApp& app, Database& shipped)
    : m_app(app)
{
    for (const char* kind : kKinds)
        m_cards.emplace(kind, QuizCards(shipped, kind));
}

void WindowLearner::dismissPrivacyNotice()
{
    auto home = m_app.awaitScene("hebrewHomeScene");
    ASSERT_TRUE(home);
    if (!home->shows("privacyNotice/panel"))
        return;
    m_app.press("Escape");
    ASSERT_TRUE(m_app.await("the privacy notice to close", [](const ShownReport& r) { return !r.shows("privacyNotice/panel"); }));
}

// Closes at most three popups, one a pass, and looks at the home screen afresh before each. When
// both are up, the alert is closed first, and the wait is for that one alone to go.
void WindowLearner::awaitHome()
{
    for (int popups = 0; popups < 3; ++popups) {
        auto home = m_app.awaitScene("hebrewHomeScene");
        ASSERT_TRUE(home);
        const char* up = home->shows("alert/panel") ? "alert/panel" : home->shows("privacyNotice/panel") ? "privacyNotice/panel" : nullptr;
        if (!up)
            return;
        m_app.press("Escape");
        ASSERT_TRUE(m_app.await(std::string(up) + " to close", [&](const ShownReport& r) { return r.settled && !r.shows(up); }));
    }
}

void WindowLearner::startQuiz(const std::string& kind)
{
    // Without this reset the first question would be awaited under the old quiz's number, and a
    // first picture equal to the last one seen would be taken for the old question.
    m_number = 0;
    m_previous.clear();
    ASSERT_TRUE(m_app.focus("menu/quiz", "Down"));
    m_app.press("Return");
    auto settings = m_app.awaitScene("quizSetting");
    ASSERT_TRUE(settings);
    // After four quizzes begun, the cross-promotion comes over the settings and takes the keys.
    if (settings->shows("overlay/promotionPanel")) {
        m_app.press("Escape");
        ASSERT_TRUE(m_app.await("the cross-promotion to close", [](const ShownReport& r) { return r.settled && !r.shows("overlay/promotionPanel"); }));
    }
    ASSERT_TRUE(m_app.focus("typeDropdown"));
    m_app.press("Down");
    // The entry for the character quiz stands for the whole list: its presence means the list is
    // open, its absence below that it has closed.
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

// Numbers run on from m_number, not from 1 in each call: after a call with upTo 3, a call with
// upTo 10 begins at question 4. wrongAt counts the same way. It is a copy, so moving a miss leaves
// the caller's set alone.
std::vector<int> WindowLearner::answerQuiz(const std::string& kind, std::set<int> wrongAt, std::vector<int>* asked, int upTo)
{
    std::vector<int> missed;
    while (m_number < std::min(upTo, kMostQuestions)) {
        int number = m_number + 1;
        std::optional<Answer> answer = answerNext(kind, wrongAt.contains(number));
        if (!answer)
            return missed;
        if (asked)
            asked->push_back(answer->card);
        if (answer->missMoved)
            wrongAt.insert(number + 1);
        if (!answer->right)
            missed.push_back(answer->card);
    }
    // Reached only when the loop ran out without a result screen. A smaller upTo makes that a
    // normal stop; at the limit it means the quiz did not end.
    if (upTo >= kMostQuestions)
        ADD_FAILURE() << "the quiz never ended";
    return missed;
}

std::optional<WindowLearner::Answer> WindowLearner::answerNext(const std::string& kind, bool wrong, bool awaitMark, bool* ended)
{
    const int number = m_number + 1;
    // The old question stays up with its mark for a while after an answer, so a new one counts
    // only when the picture has changed and the mark is gone.
    auto shown = m_app.await("question " + std::to_string(number) + " or the result", [&](const ShownReport& r) {
        if (r.scene == "quizResult")
            return r.settled;
        const auto* question = r.find("quizWord/question");
        return r.scene == "quizWord" && question && question->shows != m_previous && !r.shows("quizWord/mark");
    });
    if (!shown)
        return std::nullopt;
    if (shown->scene == "quizResult") {
        if (ended)
            *ended = true;
        return std::nullopt;
    }
    Question question = read(*shown);
    m_previous = question.picture;
    m_number = number;
    // identify also fills question.choices, which the search for a wrong slot below depends on.
    auto [questionKind, card, rightSlot] = identify(kind, question);
    EXPECT_GT(rightSlot, 0) << "question " << number << " (" << question.picture << ") shows no right answer among "
                            << question.choicePictures[0] << ", " << question.choicePictures[1] << ", " << question.choicePictures[2] << ", "
                            << question.choicePictures[3] << ", " << question.choicePictures[4];
    if (rightSlot <= 0)
        return std::nullopt;

    Answer answer { .card = card };
    // A card whose answer belongs to another card is not missed on purpose; the miss is passed to
    // the caller through missMoved.
    bool soundsAsAnother = m_cards.at(questionKind).answerTo(card) != card;
    answer.missMoved = wrong && soundsAsAnother;
    int slot = rightSlot;
    if (wrong && !soundsAsAnother) {
        // Takes the first slot that is neither right nor without a known card. With the right
        // answer in slot 1 and choices 5, 0, 8, it passes slots 1 and 2 and stops at 3. Ending at
        // 6 means there was none.
        for (slot = 1; slot <= 5 && (slot == rightSlot || question.choices[static_cast<std::size_t>(slot - 1)] <= 0); ++slot) { }
        EXPECT_LE(slot, 5) << "question " << number << " has no wrong choice";
        if (slot > 5)
            return std::nullopt;
        m_misses.push_back({ questionKind, card, question.choices[static_cast<std::size_t>(slot - 1)] });
    }
    answer.right = slot == rightSlot;
    m_app.press(std::to_string(slot));
    if (awaitMark) {
        // The mark is predicted from the cards, so waiting for this picture also checks that the
        // app judged the answer the same way.
        const char* mark = answer.right ? "Images/QuizSetting/correct.png" : "Images/QuizSetting/incorrect.png";
        EXPECT_TRUE(m_app.await("the mark of question " + std::to_string(number), [&](const ShownReport& r) {
            const auto* shownMark = r.find("quizWord/mark");
            return shownMark && shownMark->shows == mark;
        }));
    }
    return answer;
}

std::optional<ShownReport> WindowLearner::awaitResult()
{
    auto result = m_app.awaitScene("quizResult");
    if (result && result->shows("rateUsLayer/popup")) {
        m_app.press("Escape");
        result = m_app.await("the rating prompt to close", [](const ShownReport& r) { return r.settled && !r.shows("rateUsLayer/popup"); });
    }
    return result;
}

// Needs a report that has the question in it, as answerNext has made sure. A choice not shown
// keeps an empty picture, which identify turns into card 0.
WindowLearner::Question WindowLearner::read(const ShownReport& shown)
{
    Question question;
    question.picture = shown.find("quizWord/question")->shows;
    for (int slot = 1; slot <= 5; ++slot) {
        if (const auto* choice = shown.find("quizWord/choice" + std::to_string(slot)))
            question.choicePictures[static_cast<std::size_t>(slot - 1)] = choice->shows;
    }
    return question;
}

WindowLearner::Identified WindowLearner::identify(const std::string& quizKind, Question& question) const
{
    // An empty quizKind tries the kinds in turn. A kind is accepted only if it knows the
    // question's picture and one of the choices shows its answer; if none fits, rightSlot stays 0
    // and answerNext fails the test.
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
            // Compared with the card that owns the answer, not the card asked: if card 7 is
            // answered by card 3, owners of 5, 3, 9 make slot 2 right.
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

}
