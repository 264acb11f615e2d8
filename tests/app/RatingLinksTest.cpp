#include "app/BuildSettings.h"
#include "tests/app/QuizResultFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// Each way a learner is asked for a rating, taken to its end in a fresh app
// on the given platform; gives the addresses the app opened.
struct EntryPoint {
    const char* name;
    std::function<std::vector<std::string>(const std::string& platform)> answer;
};

// The review alert of the home screen, due on the first entry, answered with Rate Now.
std::vector<std::string> rateNowInTheReviewAlert(const std::string& platform)
{
    TestApp app({ .platform = platform });
    EXPECT_TRUE(app.context().preferences.write(settingsKey::session_count_for_review, 9));
    app.skipSplash();
    for (int i = 1; app.find("alert/button" + std::to_string(i)); ++i) {
        if (app.text("alert/button" + std::to_string(i)) == "Rate Now") {
            EXPECT_TRUE(app.tap("alert/button" + std::to_string(i)));
            return app.urls.opened;
        }
    }
    ADD_FAILURE() << "no review alert with Rate Now";
    return {};
}

// The rate-us popup of the result screen, due on this result, answered by `how`.
std::vector<std::string> rateAppInTheRateUsPopup(const std::string& platform, const std::function<void(ResultSession&)>& how)
{
    ResultSession session({ .platform = platform });
    EXPECT_TRUE(session.app.context().settings.save({ { settingsKey::quizResultEnter, "open" }, { settingsKey::playedQuizCount, 4 } }));
    session.finish("CHARACTER QUIZ", 50, 60);
    EXPECT_TRUE(session.app.isShown("quizResult/rateUs"));
    how(session);
    EXPECT_FALSE(session.app.isShown("quizResult/rateUs"));
    return session.app.urls.opened;
}

TEST(RatingLinks, PhonesOpenTheirStoreAndDesktopsTheProjectsPage)
{
    const std::string project(buildSettings::projectPageUrl);
    const std::string appStore(buildSettings::appStoreUrl);
    const std::string reviewIos(buildSettings::reviewUrlIos);
    const std::string reviewAndroid(buildSettings::reviewUrlAndroid);

    const std::vector<EntryPoint> entries {
        { "review alert, Rate Now", rateNowInTheReviewAlert },
        { "rate-us popup, rate app tapped",
            [](const std::string& platform) {
                return rateAppInTheRateUsPopup(platform, [](ResultSession& s) { EXPECT_TRUE(s.app.tap("quizResult/rateUs/rateApp")); });
            } },
        { "rate-us popup, rate app by Return",
            [](const std::string& platform) { return rateAppInTheRateUsPopup(platform, [](ResultSession& s) { s.key("Return"); }); } },
    };
    struct Case {
        const char* platform;
        // What each entry point opens, in the order of `entries`.
        std::vector<std::string> opens;
    };
    // The platform names are SDL's, in lower case.
    const std::vector<Case> cases {
        { "android", { reviewAndroid, appStore, appStore } },
        { "ios", { reviewIos, appStore, appStore } },
        { "linux", { project, project, project } },
        { "windows", { project, project, project } },
        { "mac os x", { project, project, project } },
        { "freebsd", { project, project, project } },
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(std::string(c.platform) + ", " + entries[i].name);
            EXPECT_EQ(entries[i].answer(c.platform), std::vector<std::string> { c.opens[i] });
        }
    }
}

}
}
