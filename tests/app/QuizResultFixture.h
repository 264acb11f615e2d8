#pragma once

#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "quiz/QuizStatistics.h"
#include "scenes/quizResult.h"
#include "tests/driver/Places.h"
#include "tests/driver/TestApp.h"
#include "tests/quiz/PrintStatistics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace quillora::testing {

using Statistics = QuizStatistics;

// The Results row of a kind (1, 2, 3) in the app's working copy, read with SQL
// of the test's own; a column that holds no whole number reads as -1, but the
// best time, which may be none.
inline Statistics resultsRow(TestApp& app, std::int64_t id)
{
    auto db = app.context().content.openWorkingCopy();
    EXPECT_TRUE(db);
    if (!db)
        return {};
    auto rows = db->query("SELECT Attempts, TotalTime, AvgResult, AvgTime, BestResult, BestTime FROM Results WHERE Id = ?", { id });
    EXPECT_TRUE(rows && rows->size() == 1) << "row " << id;
    if (!rows || rows->size() != 1)
        return {};
    const Record& r = rows->front();
    return { r.integer("Attempts").value_or(-1), r.integer("TotalTime").value_or(-1), r.integer("AvgResult").value_or(-1),
        r.integer("AvgTime").value_or(-1), r.integer("BestResult").value_or(-1), r.integer("BestTime") };
}

// The real app past its splash, with what the quiz leaves behind when it ends
// and what a learner reads off the result and statistics screens.
class ResultSession {
public:
    explicit ResultSession(DriverOptions options = {}, ShareSettings sharing = shareSettingsFromBuild())
        : app(std::move(options), std::move(sharing))
    {
        app.skipSplash();
        // The review alert, which comes on the tenth entry to the home screen,
        // would stand over a run of quizzes that goes home after each.
        EXPECT_TRUE(app.context().preferences.write(settingsKey::hasReviewed, "not interested"));
    }

    // Keeps the rate-us popup away, for tests about something else.
    void noRateUs() { ASSERT_TRUE(app.context().settings.save(settingsKey::quizResultEnter, "close")); }

    // A quiz ends as the quiz screen ends it: its score and time stored and
    // handed over, then the result slides down over it and the quiz is discarded.
    void finish(const std::string& kind, double percent, long long seconds)
    {
        ASSERT_TRUE(finishQuiz(app, kind.c_str(), percent, seconds));
        app.engine().scenes().discardScene("quizWord");
    }
    // Leaves the result (or statistics) screen the usual way, home through the bottom bar.
    void leave(const std::string& screen = "quizResult")
    {
        ASSERT_TRUE(app.tap(screen + "/threeButtons/menu"));
        settle();
    }
    void settle() { app.advance(150); }
    void key(const std::string& name) { app.engine().key(KeyEvent { name }); }

    Database workingCopy()
    {
        auto db = app.context().content.openWorkingCopy();
        EXPECT_TRUE(db);
        return std::move(*db);
    }
    // The Results row of a kind (1, 2, 3), read with SQL of the test's own.
    Statistics row(std::int64_t id) { return resultsRow(app, id); }
    void setRow(std::int64_t id, const Statistics& s)
    {
        Database db = workingCopy();
        ASSERT_TRUE(db.execute("UPDATE Results SET Attempts = ?, TotalTime = ?, AvgResult = ?, AvgTime = ?, BestResult = ?, BestTime = ? "
                               "WHERE Id = ?",
            { s.attempts, s.totalTime, s.avgResult, s.avgTime, s.bestResult, s.bestTime ? SqlValue(*s.bestTime) : SqlValue(), id }));
    }

    // The parameters of every event of that name the analytics client kept, in order.
    std::vector<nlohmann::json> events(const std::string& name)
    {
        std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
        std::vector<nlohmann::json> found;
        for (std::string line; std::getline(outbox, line);) {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("event", "") == name)
                found.push_back(event["parameters"]);
        }
        return found;
    }

    TestApp app;
};

}
