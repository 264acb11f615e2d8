#pragma once

#include "data/Database.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillora::testing {

// Which card a quiz's question picture and answer pictures belong to, from the
// shipped file's table of the quiz kind, so that a test can answer as a
// learner who knows the cards would: by the pictures on screen.
class QuizCards {
public:
    QuizCards() = default;
    QuizCards(Database& shipped, const std::string& kind)
        : m_kind(kind)
    {
        static const std::map<std::string, std::string> tables { { "CHARACTER QUIZ", "Character" }, { "NAME QUIZ", "NAME" },
            { "PRONUNCIATION QUIZ", "PRONUNCIATION" } };
        auto rows = shipped.query("SELECT Id, Question, Answer FROM " + tables.at(kind));
        EXPECT_TRUE(rows) << "the shipped file has no table for " << kind;
        if (!rows)
            return;
        for (const Record& row : *rows) {
            int id = static_cast<int>(row.integer("Id").value_or(0));
            m_questionIds[row.text("Question").value_or("")] = id;
            // A picture belongs to the card it is the own answer of.
            if (expectedAnswer(kind, id) == id) {
                auto [at, added] = m_answerOwners.emplace(row.text("Answer").value_or(""), id);
                EXPECT_TRUE(added) << "two cards own the answer picture " << at->first;
            }
        }
    }

    // The card a question picture asks; -1 for a picture that is none's.
    int questionId(const std::string& picture) const
    {
        auto found = m_questionIds.find(picture);
        return found == m_questionIds.end() ? -1 : found->second;
    }
    // The card whose own answer a choice picture is; -1 for none.
    int answerOwner(const std::string& picture) const
    {
        auto found = m_answerOwners.find(picture);
        return found == m_answerOwners.end() ? -1 : found->second;
    }
    // The card whose answer picture answers question `id` of this kind.
    int answerTo(int id) const { return expectedAnswer(m_kind, id); }

    // Cards that share another's pronunciation, and the card whose picture answers them.
    static const std::map<int, int>& sharedPronunciation()
    {
        static const std::map<int, int> shared { { 22, 9 }, { 24, 23 }, { 27, 1 }, { 31, 23 }, { 32, 23 }, { 33, 25 }, { 34, 29 },
            { 35, 30 }, { 36, 11 }, { 37, 13 }, { 38, 14 }, { 39, 17 }, { 40, 18 } };
        return shared;
    }
    static int expectedAnswer(const std::string& kind, int question)
    {
        if (kind == "PRONUNCIATION QUIZ") {
            if (auto shared = sharedPronunciation().find(question); shared != sharedPronunciation().end())
                return shared->second;
        }
        return question;
    }

private:
    std::string m_kind;
    std::map<std::string, int> m_questionIds;
    std::map<std::string, int> m_answerOwners;
};

}
