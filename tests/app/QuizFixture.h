#pragma once

#include "data/SettingsKeys.h"
#include "tests/app/QuizCards.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {

// The real app past its splash, and what a learner does on the quiz settings
// and in the quiz and reads off them, the store and the analytics outbox.
class QuizSession {
public:
    explicit QuizSession(DriverOptions options = {})
        : app(std::move(options))
    {
        app.skipSplash();
    }

    void openSettings()
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
        ASSERT_EQ(app.scene(), "quizSetting");
    }
    // Chooses on the settings screen and starts; the quiz is in place and entered.
    // A letter set, when named, is chosen last.
    void start(const std::string& type, bool vowels, bool sofits, const std::string& letterSet = {})
    {
        openSettings();
        if (type != "CHARACTER QUIZ") {
            ASSERT_TRUE(app.tap("quizSetting/typeDropdown"));
            ASSERT_TRUE(app.tap("quizSetting/typeList/" + type));
        }
        if (vowels) {
            ASSERT_TRUE(app.tap("quizSetting/includeVowels"));
        }
        if (sofits) {
            ASSERT_TRUE(app.tap("quizSetting/includeSofits"));
        }
        if (!letterSet.empty()) {
            ASSERT_TRUE(app.tap("quizSetting/letterSetDropdown"));
            ASSERT_TRUE(app.tap("quizSetting/letterSetList/" + letterSet));
        }
        ASSERT_TRUE(app.tap("quizSetting/start"));
        settle();
        ASSERT_EQ(app.scene(), "quizWord");
        m_type = type;
        loadTable();
    }
    // Finishes a 150 ms slide or zoom.
    void settle() { app.advance(150); }
    void key(const std::string& name) { app.engine().key(KeyEvent { name }); }
    bool hasContent(const std::string& name)
    {
        Scene* scene = app.engine().scenes().loadedScene(name);
        return scene && scene->hasContent();
    }
    static std::string bar(int slot) { return "quizWord/bar" + std::to_string(slot); }

    // The id of the card whose question is on screen; 0 when none is.
    int questionId()
    {
        if (!app.isShown("quizWord/question"))
            return 0;
        return m_cards.questionId(app.imagePath("quizWord/question"));
    }
    // The ids the five choices show, from the top; 0 for a place that shows none,
    // -1 for a picture that is no card's own answer.
    std::array<int, 5> choiceIds()
    {
        std::array<int, 5> ids {};
        for (int slot = 1; slot <= 5; ++slot) {
            std::string name = "quizWord/choice" + std::to_string(slot);
            ids[static_cast<std::size_t>(slot - 1)] = app.isShown(name) ? m_cards.answerOwner(app.imagePath(name)) : 0;
        }
        return ids;
    }
    // The place that shows card `id`'s answer; 0 when none does.
    int slotShowing(int id)
    {
        auto ids = choiceIds();
        for (int slot = 1; slot <= 5; ++slot) {
            if (ids[static_cast<std::size_t>(slot - 1)] == id)
                return slot;
        }
        return 0;
    }
    // The id that answers the question on screen, as the learner must find it.
    int answerId() { return expectedAnswer(m_type, questionId()); }
    int rightSlot() { return slotShowing(answerId()); }
    int wrongSlot() { return rightSlot() == 1 ? 2 : 1; }

    // The mark on screen: "correct", "incorrect" or "" for none, and the bar it covers.
    std::pair<std::string, int> mark()
    {
        if (!app.isShown("quizWord/mark"))
            return { "", 0 };
        std::string path = app.imagePath("quizWord/mark");
        std::string kind = path == "Images/QuizSetting/correct.png" ? "correct" : path == "Images/QuizSetting/incorrect.png" ? "incorrect" : path;
        Box box = app.find("quizWord/mark")->worldBox();
        for (int slot = 1; slot <= 5; ++slot) {
            Box under = app.find(bar(slot))->worldBox();
            if (box.x == under.x && box.y == under.y && box.width == under.width && box.height == under.height)
                return { kind, slot };
        }
        return { kind, -1 };
    }

    // Answers every question still to come, right or wrong as `right` says for
    // each question number from 1, each with a tap and its whole pause. A
    // question that `beforeAnswer` has answered already only has its pause.
    int answerAll(const std::function<bool(int)>& right, const std::function<void(int)>& beforeAnswer = {})
    {
        int asked = 0;
        while (app.scene() == "quizWord" && asked < 50) {
            ++asked;
            if (beforeAnswer)
                beforeAnswer(asked);
            if (app.scene() != "quizWord")
                break;
            if (mark().first.empty()) {
                int slot = right(asked) ? rightSlot() : wrongSlot();
                EXPECT_TRUE(app.tap(bar(slot))) << "question " << asked;
            }
            app.advance(1000);
        }
        return asked;
    }

    // The events of the outbox with this name, their parameters in order.
    std::vector<nlohmann::json> events(const std::string& name)
    {
        std::vector<nlohmann::json> found;
        std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
        for (std::string line; std::getline(outbox, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == name)
                found.push_back(event["parameters"]);
        }
        return found;
    }

    static int expectedAnswer(const std::string& type, int question) { return QuizCards::expectedAnswer(type, question); }

    TestApp app;

private:
    void loadTable()
    {
        auto db = app.context().content.openShipped();
        ASSERT_TRUE(db);
        m_cards = QuizCards(*db, m_type);
    }

    std::string m_type;
    QuizCards m_cards;
};

}
