#include "services/AnalyticsClient.h"
#include "services/PrivacyPolicy.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace quillora {
namespace {

using test::TempFolder;

std::vector<nlohmann::json> outboxLines(const TempFolder& documents)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(documents.read(std::string(AnalyticsClient::outboxName)).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

const auto fixedClock = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)); };

TEST(AnalyticsClient, KeepsEveryEventAsOneLineWithTypedParameters)
{
    TempFolder documents;
    AnalyticsClient client(documents, fixedClock);
    EXPECT_TRUE(client.logEvent("Hebrew App Launches"));
    EXPECT_TRUE(client.logEvent("Quiz Results", {{"quiz_completion_time", std::string("1:15")},
                                                 {"quiz_result_percentage", 7 * 100.0 / 22}}));
    EXPECT_TRUE(client.logEvent("User quiz stats",
                                {{"stats", AnalyticsClient::Record{{"attempt_count", "0"}, {"best_time", "0"}}}}));
    // A later client on the same folder adds to the same outbox.
    EXPECT_TRUE(AnalyticsClient(documents, fixedClock).logEvent("Screen Name", {{"screen", std::string("Credits")}}));

    const auto lines = outboxLines(documents);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"Hebrew App Launches","parameters":{},"time":1700000000123})"));
    EXPECT_EQ(lines[1]["event"], "Quiz Results");
    EXPECT_EQ(lines[1]["parameters"]["quiz_completion_time"], "1:15");
    ASSERT_TRUE(lines[1]["parameters"]["quiz_result_percentage"].is_number());
    EXPECT_EQ(lines[1]["parameters"]["quiz_result_percentage"].get<double>(), 7 * 100.0 / 22);
    EXPECT_EQ(lines[2]["parameters"]["stats"],
              nlohmann::json::parse(R"({"attempt_count":"0","best_time":"0"})"));
    EXPECT_EQ(lines[3]["parameters"]["screen"], "Credits");
}

TEST(AnalyticsClient, StartLogsItsStatusButNeverTheKey)
{
    struct Case {
        const char* key;
        AnalyticsClient::StartStatus status;
        const char* says;
    };
    const Case cases[] = {
        {"", AnalyticsClient::StartStatus::NoKey, "no key configured"},
        {"Q7XK2M9PLR4TW8NB3VCZ", AnalyticsClient::StartStatus::Started, "started with the configured key"},
        {"q7xk2m9plr4tw8nb3vcz", AnalyticsClient::StartStatus::MalformedKey, "not 20 upper-case letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempFolder documents;
        AnalyticsClient client(documents, fixedClock);
        log::LogCapture log;
        EXPECT_EQ(client.start(c.key, true), c.status);
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.says)) << log.text();
        EXPECT_TRUE(log.contains(client.outboxPath().string())) << log.text();
        if (*c.key != '\0') {
            EXPECT_FALSE(log.contains(c.key)) << log.text();
            EXPECT_FALSE(log.contains(std::string(c.key).substr(0, 8))) << log.text();
        }
        ASSERT_TRUE(client.logEvent("Hebrew App Launches"));
        EXPECT_EQ(documents.read(std::string(AnalyticsClient::outboxName)).value_or("").find("Q7XK"), std::string::npos);
    }
}

TEST(AnalyticsClient, EventThatCannotBeKeptIsLoggedAndRefused)
{
    TempFolder parent;
    parent.write("documents", "a file where the folder should be");
    const DiskFolder documents(parent.path() / "documents");
    AnalyticsClient client(documents, fixedClock);
    log::LogCapture log;
    EXPECT_FALSE(client.logEvent("Quiz started"));
    EXPECT_TRUE(log.contains("analytics-outbox.jsonl")) << log.text();
}

// A FIFO or a folder in the outbox's place: the event is refused at once
// instead of the app waiting for a reader before its first frame.
TEST(AnalyticsClient, AnOutboxThatIsNoFileIsRefusedWithoutWaiting)
{
    TempFolder withFifo;
    test::makeFifo(withFifo.path() / std::string(AnalyticsClient::outboxName));
    TempFolder withFolder;
    std::filesystem::create_directories(withFolder.path() / std::string(AnalyticsClient::outboxName));
    struct Case {
        const TempFolder* documents;
        const char* says;
    };
    const Case cases[] = {{&withFifo, "a FIFO, not a file"}, {&withFolder, "a folder, not a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const TempFolder& documents = *c.documents;
        EXPECT_TRUE(test::finishesInChild([&] {
            AnalyticsClient client(documents, fixedClock);
            log::LogCapture log;
            return test::holds(!client.logEvent("Hebrew App Launches"), "the event is refused") &&
                   test::holds(log.contains(c.says), c.says);
        }));
    }
}

// Without a documents folder, each line says that it is unknown rather than
// naming an empty path.
TEST(AnalyticsClient, WithoutADocumentsFolderTheLogSaysSo)
{
    const DiskFolder unknown{std::filesystem::path()};
    AnalyticsClient client(unknown, fixedClock);
    log::LogCapture log;
    (void)client.start("", true);
    EXPECT_FALSE(client.logEvent("Hebrew App Launches"));
    std::istringstream lines(log.text());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_NE(line.find("the documents folder is unknown"), std::string::npos) << line;
        EXPECT_EQ(line.find("  "), std::string::npos) << line;
    }
    EXPECT_EQ(count, 2) << log.text();
}

// Far past the limit the outbox stays under it, every line whole, the newest
// events kept in order and the oldest dropped.
TEST(AnalyticsClient, TheOutboxKeepsTheNewestWholeLinesUnderItsLimit)
{
    TempFolder documents;
    constexpr std::uint64_t limit = 4096;
    AnalyticsClient client(documents, fixedClock, limit);
    constexpr int events = 1000;
    for (int i = 0; i < events; ++i)
        ASSERT_TRUE(client.logEvent("Screen Name", {{"screen", "visit " + std::to_string(i)}}));
    const std::string bytes = documents.read(std::string(AnalyticsClient::outboxName)).value_or("");
    EXPECT_LE(bytes.size(), limit);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    const auto lines = outboxLines(documents);
    ASSERT_GT(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["parameters"]["screen"], "visit " + std::to_string(events - lines.size() + i));
}

// An outbox whose older part is `hole` bytes of nothing (a sparse file, so the
// fixture costs no disk) and whose newest part is `events` whole events.
void writeOutboxAfterAHole(const TempFolder& documents, std::uint64_t hole, int events)
{
    const std::filesystem::path path = documents.path() / std::string(AnalyticsClient::outboxName);
    std::string tail;
    for (int i = 0; i < events; ++i)
        tail += R"({"event":"Screen Name","parameters":{"screen":"old )" + std::to_string(i) + R"("},"time":1})" "\n";
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    }
    std::filesystem::resize_file(path, hole);
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

// An outbox far over its bound, below and above the size a folder hands out
// whole, is cut to its newest whole events on the first event of a run, with
// one line in the log. Only its end is read: what lies before the part that is
// kept (here bytes that are no events at all) is dropped unread, so the outbox
// is not taken for damaged and the work does not grow with its size.
TEST(AnalyticsClient, AnOutboxFarOverItsBoundIsCutFromItsEndWithOneLine)
{
    const std::uint64_t holes[] = {std::uint64_t{8} << 20, Folder::maxFileSize + (std::uint64_t{44} << 20)};
    // A lambda, so that a failed assertion ends one case, not the test.
    const auto cutsFromTheEnd = [](std::uint64_t hole) {
        SCOPED_TRACE(hole);
        TempFolder documents;
        writeOutboxAfterAHole(documents, hole, 200);
        constexpr std::uint64_t limit = 4096;
        AnalyticsClient client(documents, fixedClock, limit);
        log::LogCapture log;
        constexpr int events = 30;
        for (int i = 0; i < events; ++i)
            ASSERT_TRUE(client.logEvent("Screen Name", {{"screen", "new " + std::to_string(i)}}));

        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains(client.outboxPath().string())) << log.text();
        EXPECT_FALSE(documents.read(std::string(AnalyticsClient::damagedName)));
        const std::optional<std::string> bytes = documents.read(std::string(AnalyticsClient::outboxName));
        ASSERT_TRUE(bytes);
        EXPECT_LE(bytes->size(), limit);
        // The newest of the old events, whole and in order, then every new one.
        const auto lines = outboxLines(documents);
        ASSERT_GT(lines.size(), std::size_t{events});
        const std::size_t old = lines.size() - events;
        for (std::size_t i = 0; i < old; ++i)
            EXPECT_EQ(lines[i]["parameters"]["screen"], "old " + std::to_string(200 - old + i));
        for (int i = 0; i < events; ++i)
            EXPECT_EQ(lines[old + i]["parameters"]["screen"], "new " + std::to_string(i));
    };
    for (const std::uint64_t hole : holes)
        cutsFromTheEnd(hole);
}

// A large outbox whose last line was cut short is set aside whole: the look at
// its end is enough to tell, and a rename costs the same at any size.
TEST(AnalyticsClient, ALargeOutboxCutShortAtItsEndIsSetAsideWhole)
{
    TempFolder documents;
    writeOutboxAfterAHole(documents, Folder::maxFileSize + (std::uint64_t{44} << 20), 50);
    const std::filesystem::path outbox = documents.path() / std::string(AnalyticsClient::outboxName);
    std::ofstream(outbox, std::ios::binary | std::ios::app) << R"({"event":"Quiz st)";
    const std::uint64_t size = std::filesystem::file_size(outbox);

    AnalyticsClient client(documents, fixedClock, 4096);
    log::LogCapture log;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(client.logEvent("Hebrew App Launches"));
    EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
    EXPECT_TRUE(log.contains(std::string(AnalyticsClient::damagedName))) << log.text();
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(documents.path() / std::string(AnalyticsClient::damagedName), error), size);
    EXPECT_EQ(outboxLines(documents).size(), 5u);
}

TEST(AnalyticsClient, ADamagedOutboxIsSetAsideWithOneLine)
{
    const char* damaged[] = {
        "{\"event\":\"Screen Name\",\"parameters\":{},\"time\":1}\n{\"event\":\"Quiz st",
        "not json at all\n",
        "[1,2,3]\n",
        // JSON, but not of our events' form.
        "{\"event\":5,\"time\":1}\n",
        "{\"event\":null}\n",
        "{\"parameters\":{}}\n",
        "\"event\"\n",
    };
    for (const char* before : damaged) {
        SCOPED_TRACE(before);
        TempFolder documents;
        documents.write(std::string(AnalyticsClient::outboxName), before);
        AnalyticsClient client(documents, fixedClock);
        log::LogCapture log;
        EXPECT_TRUE(client.logEvent("Hebrew App Launches"));
        EXPECT_TRUE(client.logEvent("Screen Name", {{"screen", std::string("Credits")}}));
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains(std::string(AnalyticsClient::damagedName))) << log.text();
        EXPECT_EQ(documents.read(std::string(AnalyticsClient::damagedName)), before);
        const auto lines = outboxLines(documents);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["event"], "Hebrew App Launches");
    }
    // A sound outbox is added to, not set aside.
    TempFolder documents;
    ASSERT_TRUE(AnalyticsClient(documents, fixedClock).logEvent("Hebrew App Launches"));
    ASSERT_TRUE(AnalyticsClient(documents, fixedClock).logEvent("Hebrew App Launches"));
    EXPECT_EQ(outboxLines(documents).size(), 2u);
    EXPECT_FALSE(documents.read(std::string(AnalyticsClient::damagedName)));
}

TEST(AnalyticsClient, AnUnwritableOutboxIsLoggedOnceForARunOfEvents)
{
    TempFolder parent;
    parent.write("documents", "a file where the folder should be");
    const DiskFolder documents(parent.path() / "documents");
    AnalyticsClient client(documents, fixedClock);
    log::LogCapture log;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(client.logEvent("Quiz started"));
    EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
}

// The learner's switch is asked at each event: while it is off nothing is
// created or added, and it holds from the next event on both ways.
TEST(AnalyticsClient, WritesNothingWhileTheKeepingIsOff)
{
    TempFolder documents;
    bool keeping = false;
    AnalyticsClient client(documents, fixedClock);
    client.keepWhile([&keeping] { return keeping; });
    EXPECT_TRUE(client.logEvent("Hebrew App Launches"));
    EXPECT_TRUE(documents.names().empty());

    keeping = true;
    EXPECT_TRUE(client.logEvent("Screen Name", {{"screen", std::string("Credits")}}));
    keeping = false;
    EXPECT_TRUE(client.logEvent("Screen Name", {{"screen", std::string("Support & Feedback")}}));
    const auto lines = outboxLines(documents);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["screen"], "Credits");
}

TEST(AnalyticsClient, DiscardingRemovesTheOutboxAndTheDamagedOneAndNothingElse)
{
    TempFolder documents;
    documents.write(std::string(AnalyticsClient::damagedName), "not an event\n");
    documents.write("SettingsStore.db", "kept");
    AnalyticsClient client(documents, fixedClock);
    ASSERT_TRUE(client.logEvent("Hebrew App Launches"));
    ASSERT_TRUE(client.discardKept());
    EXPECT_EQ(documents.names(), std::vector<std::string>{"SettingsStore.db"});
    // Nothing left to remove is no failure.
    EXPECT_TRUE(client.discardKept());
}

// The first-run notice's policy: the shipped page by a file address whose
// parts are percent-encoded, or the published page when there is none.
TEST(PrivacyPolicy, ThePageIsTheShippedOneWhereverItIsOnDisk)
{
    const std::string published = "https://quillora.app/privacy";
    TempFolder plain;
    plain.write(std::string(kPrivacyPolicyFile), "<html></html>");
    TempFolder without;
    std::filesystem::create_directories(plain.path() / "a b#c");
    DiskFolder odd(plain.path() / "a b#c");
    std::ofstream(plain.path() / "a b#c" / std::string(kPrivacyPolicyFile)) << "<html></html>";
    DiskFolder notOnDisk{std::filesystem::path()};

    struct Case {
        const char* what;
        const Folder& resources;
        std::string page;
    };
    const Case cases[] = {
        {"shipped", plain, "file://" + plain.path().string() + "/privacy.html"},
        {"in a folder with a blank and a hash", odd, "file://" + plain.path().string() + "/a%20b%23c/privacy.html"},
        {"not shipped", without, published},
        {"no folder on disk", notOnDisk, published},
    };
    for (const Case& c : cases)
        EXPECT_EQ(privacyPolicyPage(c.resources, published), c.page) << c.what;
}

}
}
