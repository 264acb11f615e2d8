#include "data/AppPreferences.h"
#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <variant>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// A resource folder like the built one, but with `replaced` made a folder:
// every other entry is a link to the built resources.
void linkResourcesWithAFolderAs(const std::filesystem::path& folder, const std::string& replaced)
{
    for (const auto& entry : std::filesystem::directory_iterator(TestDriver::builtResources())) {
        if (entry.path().filename() != replaced)
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    }
    std::filesystem::create_directories(folder / replaced / "inside");
}

TEST(Startup, AShippedDatabaseThatIsAFolderIsRefusedAndTheLaunchGoesOn)
{
    TempFolder resources;
    linkResourcesWithAFolderAs(resources.path(), "hebrewDB");
    TempFolder documents;
    log::LogCapture captured;
    TestApp app({ .resources = resources.path(), .documents = documents.path() });
    app.skipSplash();
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_TRUE(captured.contains("cannot read " + (resources.path() / "hebrewDB").string() + " (a folder, not a file)"))
        << captured.text();
    EXPECT_TRUE(captured.contains("content database: failed")) << captured.text();
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "hebrewDB"));
}

// The statistics of a working copy made by an older app, whose Results had no
// BestTime yet, are still there after the next launch.
TEST(Startup, AnOlderWorkingCopyKeepsTheLearnersStatistics)
{
    TempFolder documents;
    std::filesystem::copy_file(TestDriver::builtResources() / "hebrewDB", documents.path() / "hebrewDB");
    {
        auto older = Database::open(documents.path() / "hebrewDB", OpenMode::ReadWrite);
        ASSERT_TRUE(older);
        ASSERT_TRUE(older->execute("UPDATE Results SET Attempts = 5 WHERE Id = 1"));
        ASSERT_TRUE(older->execute("ALTER TABLE Results DROP COLUMN BestTime"));
    }
    log::LogCapture captured;
    TestApp app({ .documents = documents.path() });
    app.skipSplash();
    EXPECT_TRUE(captured.contains("content database: completed")) << captured.text();
    auto working = app.context().content.openWorkingCopy();
    ASSERT_TRUE(working);
    auto rows = working->query("SELECT * FROM Results WHERE Id = 1");
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0].integer("Attempts"), 5);
    // Five quizzes tell no best time: it is none, not the shipped row's 0:00.
    const SqlValue* bestTime = (*rows)[0].find("BestTime");
    ASSERT_TRUE(bestTime);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*bestTime));
}

TEST(Startup, CopiesCutShortOnAnEarlierLaunchAreRemoved)
{
    TempFolder documents;
    std::ofstream(documents.path() / "hebrewDB.partial-q7Xk2M") << "the first half of a copy";
    std::ofstream(documents.path() / "notes.partial-q7Xk2M") << "not ours";
    {
        log::LogCapture captured;
        TestApp app({ .documents = documents.path() });
        EXPECT_TRUE(captured.contains("removed " + (documents.path() / "hebrewDB.partial-q7Xk2M").string()))
            << captured.text();
    }
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "hebrewDB.partial-q7Xk2M"));
    EXPECT_TRUE(std::filesystem::exists(documents.path() / "notes.partial-q7Xk2M"));
    EXPECT_EQ(fileBytes(documents.path() / "hebrewDB"), fileBytes(TestDriver::builtResources() / "hebrewDB"));
}

// A count of home-screen entries that is no whole number from 1 up counts as
// absent: counting starts again at 1, with one line in the log.
TEST(Startup, AStoredCountThatIsNoCountStartsAgain)
{
    struct Case {
        const char* stored;
        const char* after;
    };
    const Case cases[] = {
        { "1e300", "1" }, { "-1e300", "1" }, { "nan", "1" }, { "12abc", "1" }, { "4.5", "1" }, { "0", "1" }, { "9", "10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder documents;
        {
            AppPreferences preferences(DiskFolder { documents.path() });
            ASSERT_TRUE(preferences.write(settingsKey::session_count_for_review, c.stored));
        }
        log::LogCapture captured;
        TestApp app({ .documents = documents.path() });
        app.skipSplash();
        EXPECT_EQ(app.preference(settingsKey::session_count_for_review), c.after);
        const bool unreadable = std::string(c.after) == "1";
        EXPECT_EQ(captured.contains(std::string("session_count_for_review holds \"") + c.stored + "\""), unreadable)
            << captured.text();
    }
}

// Under a file-size limit too small for the content database, the real app
// does not die of SIGXFSZ: the copy fails with a line in the log, leaves no
// temporary file, and the app goes on to its first frame.
TEST(Startup, UnderAFileSizeLimitTheCopyFailsAndTheAppGoesOn)
{
    TempFolder home;
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(output[0]);
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[1]);
        // The stores fit under the limit; the database does not.
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 20 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The app must ignore the signal itself; it starts as a shell starts it.
        std::signal(SIGXFSZ, SIG_DFL);
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // One frame, then the app ends by itself; the picture is not kept.
        setenv("QUILLORA_SCREENSHOT", "/dev/null", 1);
        setenv("QUILLORA_SCREENSHOT_AFTER_MS", "0", 1);
        execl(QUILLORA_APP, QUILLORA_APP, static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(output[1]);
    std::string log;
    std::array<char, 4096> chunk {};
    for (ssize_t got; (got = ::read(output[0], chunk.data(), chunk.size())) != 0;) {
        if (got > 0)
            log.append(chunk.data(), static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("File too large"), std::string::npos) << log;
    EXPECT_NE(log.find("content database: failed"), std::string::npos) << log;
    const auto documents = home.path() / "Quillora" / "Quillora";
    ASSERT_TRUE(std::filesystem::is_directory(documents)) << log;
    for (const auto& entry : std::filesystem::directory_iterator(documents))
        EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
}

}
}
