#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace quillora::testing {
namespace {

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(Startup, ShowsTheSplashForTwoSecondsThenTheHomeScreenWithoutATransition)
{
    TestApp app;
    EXPECT_TRUE(app.isShown("overlay/splash"));
    EXPECT_EQ(app.imagePath("overlay/splash"), "Images/Default.png");
    // Stretched over the whole drawing area, centred.
    Box splash = app.find("overlay/splash")->worldBox();
    Size area = app.engine().contentSize();
    EXPECT_EQ(splash, (Box { 0, 0, area.width, area.height }));
    EXPECT_EQ(app.scene(), "");

    app.advance(1999);
    EXPECT_TRUE(app.isShown("overlay/splash"));
    EXPECT_EQ(app.scene(), "");

    app.advance(1);
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_FALSE(app.engine().scenes().isTransitioning());
    EXPECT_EQ(app.find("overlay/splash"), nullptr);
}

TEST(Startup, AFirstLaunchCopiesTheDatabaseAndWritesExactlyTheFourDefaults)
{
    TempFolder documents;
    {
        TestApp app({ .documents = documents.path() });
        // Every default exists before the first screen is built.
        EXPECT_EQ(app.preference(settingsKey::selectedSoundButton), "0");
        EXPECT_EQ(app.preference(settingsKey::session_count), "0");
        EXPECT_EQ(app.preference(settingsKey::showOverlay), "0");
        EXPECT_EQ(app.setting(settingsKey::isMuted), "1");
        // Nothing else is written before the home screen.
        EXPECT_FALSE(app.preference(settingsKey::currentScreen));
        EXPECT_FALSE(app.preference(settingsKey::session_count_for_review));
        EXPECT_FALSE(app.setting(settingsKey::Alephbet));
        app.skipSplash();
        EXPECT_EQ(app.preference(settingsKey::currentScreen), "hebrewHomeScene");
        EXPECT_EQ(app.preference(settingsKey::session_count_for_review), "1");
    }
    auto shipped = fileBytes(TestDriver::builtResources() / "hebrewDB");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(fileBytes(documents.path() / "hebrewDB"), shipped);

    // The launch event went to the analytics client, before any screen reported.
    std::ifstream outbox(documents.path() / "analytics-outbox.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(outbox, first));
    EXPECT_NE(first.find("\"Hebrew App Launches\""), std::string::npos);
}

TEST(Startup, ASecondLaunchKeepsTheLearnersDatabaseAndChoices)
{
    TempFolder documents;
    {
        TestApp first({ .documents = documents.path() });
        first.skipSplash();
        // The learner unmutes the audio and finishes a quiz.
        ASSERT_TRUE(first.context().settings.save(settingsKey::isMuted, 0));
        auto working = first.context().content.openWorkingCopy();
        ASSERT_TRUE(working);
        ASSERT_TRUE(working->execute("UPDATE Results SET Attempts = 1 WHERE Id = 2"));
    }
    auto before = fileBytes(documents.path() / "hebrewDB");
    {
        TestApp second({ .documents = documents.path() });
        second.skipSplash();
        EXPECT_EQ(second.setting(settingsKey::isMuted), "0");
        EXPECT_EQ(second.preference(settingsKey::session_count_for_review), "2");
        auto working = second.context().content.openWorkingCopy();
        ASSERT_TRUE(working);
        auto rows = working->query("SELECT * FROM Results WHERE Id = 2");
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_EQ((*rows)[0].integer("Attempts"), 1);
    }
    EXPECT_EQ(fileBytes(documents.path() / "hebrewDB"), before);
}

// The resource folder of a slow machine: reading the shipped database holds
// the app's thread for three seconds.
class SlowDatabaseFolder final : public Folder {
public:
    std::filesystem::path path() const override { return m_real.path(); }
    bool canRead(std::string_view name) const override { return m_real.canRead(name); }
    std::optional<std::string> read(std::string_view name) const override
    {
        if (name == "hebrewDB" && onSlowRead)
            onSlowRead();
        return m_real.read(name);
    }

    std::function<void()> onSlowRead;

private:
    sdl::SdlResourceFolder m_real { TestDriver::builtResources() };
};

TEST(Startup, ASlowFirstCopyRunsUnderTheSplashWhichStaysTwoSecondsAfterTheCopyEnds)
{
    SlowDatabaseFolder resources;
    TestDriver driver({ .resourceFolder = &resources });
    bool splashOnScreenBeforeTheCopy = false;
    Millis copyEnded = -1;
    resources.onSlowRead = [&] {
        splashOnScreenBeforeTheCopy = driver.framesDrawn() > 0 && driver.lastFrame().showsImage("Images/Default.png");
        driver.clock().set(driver.clock().now() + 3000);
        copyEnded = driver.clock().now();
    };
    QuilloraApp app(driver.engine());
    app.start();
    driver.present();
    EXPECT_TRUE(splashOnScreenBeforeTheCopy);
    ASSERT_EQ(copyEnded, 3000);
    EXPECT_EQ(fileBytes(driver.documents() / "hebrewDB"), fileBytes(TestDriver::builtResources() / "hebrewDB"));

    driver.advance(1999);
    EXPECT_TRUE(driver.isShown("overlay/splash"));
    EXPECT_EQ(driver.scene(), "");
    driver.advance(1);
    EXPECT_EQ(driver.scene(), "hebrewHomeScene");
    EXPECT_EQ(driver.find("overlay/splash"), nullptr);
}

TEST(Startup, AMissingShippedDatabaseDoesNotStopTheLaunch)
{
    // A resource folder without hebrewDB: the copy fails, the home screen still opens.
    TempFolder resources;
    log::LogCapture captured;
    TestApp app({ .resources = resources.path() });
    app.skipSplash();
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_TRUE(captured.contains("source missing"));
}

}
}
