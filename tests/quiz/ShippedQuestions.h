#pragma once

#include "data/Database.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {

// The shipped file as the build made it, read-only as the quiz opens it.
inline std::optional<Database> openShipped()
{
    return Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
}

// One row of a question table.
struct ShippedQuestion {
    int id = 0;
    std::string question;
    std::string answer;
};

// The question table of a quiz kind, in id order, read with SQL of the test's own.
inline std::vector<ShippedQuestion> shippedQuestions(Database& shipped, const std::string& kind)
{
    static const std::map<std::string, std::string> tables { { "CHARACTER QUIZ", "Character" }, { "NAME QUIZ", "NAME" },
        { "PRONUNCIATION QUIZ", "PRONUNCIATION" } };
    std::vector<ShippedQuestion> questions;
    auto rows = shipped.query("SELECT Id, Question, Answer FROM " + tables.at(kind) + " ORDER BY Id");
    EXPECT_TRUE(rows) << kind;
    if (!rows)
        return questions;
    for (const Record& row : *rows)
        questions.push_back({ static_cast<int>(row.integer("Id").value_or(0)), row.text("Question").value_or(""), row.text("Answer").value_or("") });
    return questions;
}

}
