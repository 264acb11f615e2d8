// The app measured as a learner meets it: the real binary in a real window of
// an X server of its own, keys through XTest, and the window's own pixels
// read back. It gives the time from a key to the pixels that answer it, and
// the app's memory after each tour of every screen.
//
//   build/bench/quillora_window_bench [TOURS]
//
// A key is timed from the moment it goes in to the first change of the
// window's pixels where its answer shows: the card on the flash cards, the
// bars in a quiz. The figures are medians of many presses; the memory is read
// from /proc after each tour, with the app at rest on its home screen.

#include "data/Database.h"
#include "tests/app/RealWindow.h"
#include "tests/app/WindowLearner.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

bool failed()
{
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The presses whose pixels changed are timed; the others (-1) are counted.
void printTimes(const char* what, const std::vector<double>& times)
{
    std::vector<double> answered;
    std::copy_if(times.begin(), times.end(), std::back_inserter(answered), [](double ms) { return ms >= 0; });
    std::printf("%-52s median %6.2f ms  (%zu of %zu presses answered; fastest %.2f, slowest %.2f)\n", what, median(answered),
        answered.size(), times.size(), answered.empty() ? 0.0 : *std::min_element(answered.begin(), answered.end()),
        answered.empty() ? 0.0 : *std::max_element(answered.begin(), answered.end()));
}

// What /proc says of the app's memory: resident now, its anonymous part, and
// the most it was resident at any time.
std::map<std::string, long> memoryOf(pid_t pid)
{
    std::map<std::string, long> kib;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        for (const char* field : { "VmRSS", "RssAnon", "VmHWM" }) {
            if (line.starts_with(std::string(field) + ":"))
                kib[field] = std::strtol(line.c_str() + std::string(field).size() + 1, nullptr, 10);
        }
    }
    return kib;
}

void printMemory(const std::string& when, pid_t pid)
{
    const auto kib = memoryOf(pid);
    auto mib = [&kib](const char* field) { return kib.contains(field) ? kib.at(field) / 1024.0 : 0.0; };
    std::printf("%s: resident %.1f MiB, anonymous %.1f MiB, peak %.1f MiB\n", when.c_str(), mib("VmRSS"), mib("RssAnon"), mib("VmHWM"));
}

// A key whose answer the tour needs not check: the next settled frame, or
// nothing after a while when the key changed nothing.
void pressAndSettle(WindowedApp& app, const std::string& key)
{
    const auto before = app.lastShown();
    app.press(key);
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until) {
        const auto report = app.lastShown();
        if (report && report->settled && (!before || report->frame > before->frame))
            return;
        std::this_thread::sleep_for(10ms);
    }
}

class WindowBench {
public:
    WindowBench(WindowedApp& app, Database& shipped)
        : m_app(app)
        , m_learner(app, shipped)
    {
    }

    void run(int tours)
    {
        m_learner.dismissPrivacyNotice();
        if (failed())
            return;
        timeCardSteps();
        printMemory("after the card steps", m_app.pid());
        timeQuizAnswers();
        printMemory("after the quiz", m_app.pid());
        for (int tour = 1; tour <= tours && !failed(); ++tour) {
            tourEveryScreen();
            // At rest on the home screen, as a learner leaves it.
            std::this_thread::sleep_for(5s);
            printMemory("after tour " + std::to_string(tour), m_app.pid());
        }
    }

private:
    // From the home screen to the first flash card.
    std::optional<ShownReport> openPractice()
    {
        backHome();
        if (!m_app.focus("menu/practice", "Down"))
            return std::nullopt;
        m_app.press("Return");
        if (!m_app.awaitScene("practiceSetting"))
            return std::nullopt;
        m_app.press("Return");
        return m_app.awaitScene("practiceWord");
    }

    // Past the deck's last card comes its end: the deck starts again.
    void practiseAgainAtTheEnd()
    {
        if (const auto report = m_app.lastShown(); report && report->shows("completionPopup/popup/panel"))
            pressAndSettle(m_app, "Return");
    }

    // Escape until the home screen stands with no popup over it.
    void backHome()
    {
        for (int presses = 0; presses < 6; ++presses) {
            const auto report = m_app.lastShown();
            if (report && report->scene == "hebrewHomeScene" && report->settled && !report->shows("alert/panel")
                && !report->shows("privacyNotice/panel"))
                return;
            // The end of the deck has no way back but its two choices; Return
            // practises again, and Escape then leaves.
            pressAndSettle(m_app, report && report->shows("completionPopup/popup/panel") ? "Return" : "Escape");
        }
        std::string shown;
        if (const auto report = m_app.lastShown()) {
            shown = report->scene;
            for (const auto& object : report->objects)
                shown += "\n  " + object.path;
        }
        ADD_FAILURE() << "Escape does not lead home; the window shows " << shown;
    }

    void timeCardSteps()
    {
        for (bool sound : { false, true }) {
            auto card = openPractice();
            if (!card)
                return;
            if (sound)
                pressAndSettle(m_app, "m");
            const auto* face = card->find("practiceWord/wordDisplay");
            if (!face)
                return;
            std::vector<double> times;
            constexpr std::size_t kPresses = 50;
            m_app.timePresses(&times, *card, face->box);
            for (std::size_t press = 0; press < kPresses; ++press) {
                pressAndSettle(m_app, "Right");
                // The deck's end and its restart are not a card step.
                m_app.timePresses(nullptr);
                practiseAgainAtTheEnd();
                m_app.timePresses(&times, *card, face->box);
            }
            m_app.timePresses(nullptr);
            printTimes(sound ? "key Right to the next card's pixels, sound on" : "key Right to the next card's pixels, sound off", times);
            if (sound)
                pressAndSettle(m_app, "m");
            backHome();
        }
    }

    void timeQuizAnswers()
    {
        m_learner.startQuiz(kCharacter);
        if (failed())
            return;
        auto question = m_app.awaitScene("quizWord");
        if (!question)
            return;
        // The bars hold the mark of the answer chosen.
        Box bars;
        bool first = true;
        for (int slot = 1; slot <= 5; ++slot) {
            const auto* bar = question->find("quizWord/bar" + std::to_string(slot));
            if (!bar)
                continue;
            if (first) {
                bars = bar->box;
                first = false;
            }
            const float right = std::max(bars.x + bars.width, bar->box.x + bar->box.width);
            const float bottom = std::max(bars.y + bars.height, bar->box.y + bar->box.height);
            bars.x = std::min(bars.x, bar->box.x);
            bars.y = std::min(bars.y, bar->box.y);
            bars.width = right - bars.x;
            bars.height = bottom - bars.y;
        }
        std::vector<double> times;
        m_app.timePresses(&times, *question, bars);
        (void)m_learner.answerQuiz(kCharacter, { 3, 9 });
        m_app.timePresses(nullptr);
        printTimes("key 1-5 in the quiz to the mark's pixels", times);
        m_learner.awaitResult();
        backHome();
    }

    // Home, the alphabet's three tabs, every flash card with its details,
    // scripts and sounds, a quiz of each kind and its result, the statistics
    // with the letters page, and the other apps.
    void tourEveryScreen()
    {
        backHome();
        if (m_app.focus("menu/theAlephbet", "Down")) {
            m_app.press("Return");
            m_app.awaitScene("theAlephbetScene");
            for (const char* tab : { "2", "3", "1" })
                pressAndSettle(m_app, tab);
        }
        backHome();

        if (openPractice()) {
            pressAndSettle(m_app, "m");
            for (int card = 0; card < 40 && !failed(); ++card) {
                for (const char* key : { "2", "3", "4", "5", "1", "d", "d", "s", "n", "p", "Right" })
                    pressAndSettle(m_app, key);
                practiseAgainAtTheEnd();
            }
            pressAndSettle(m_app, "m");
        }
        backHome();

        for (const char* kind : kKinds) {
            m_learner.startQuiz(kind);
            if (failed())
                return;
            (void)m_learner.answerQuiz(kind, { 2, 7 });
            m_learner.awaitResult();
            if (kind != kKinds.back())
                backHome();
        }
        if (m_app.focus("viewStatistics")) {
            m_app.press("Return");
            m_app.awaitScene("quizStats");
            if (m_app.focus("letters")) {
                m_app.press("Return");
                m_app.awaitScene("quizLetters");
                for (const char* tab : { "2", "3", "1" })
                    pressAndSettle(m_app, tab);
            }
        }
        backHome();

        if (m_app.focus("menu/otherApps", "Down")) {
            m_app.press("Return");
            m_app.awaitScene("otherapps");
        }
        backHome();
    }

    WindowedApp& m_app;
    WindowLearner m_learner;
};

}
}

int main(int argc, char** argv)
{
    using namespace quillora;
    using namespace quillora::testing;
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int tours = argc > 1 ? std::max(0, std::atoi(argv[1])) : 2;
    // The benchmarks' shape, a phone's 16:9 at two pixels a unit.
    ::setenv("QUILLORA_WINDOW_SIZE", "1136x640", 1);
    XServer server(1280, 800);
    if (!server.running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    TempFolder home;
    auto shipped = Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
    if (!shipped) {
        std::fprintf(stderr, "cannot open the shipped content database\n");
        return 1;
    }
    WindowedApp app(server, home.path());
    if (!app.launch())
        return 1;
    const auto atStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(atStart + 5s);
    printMemory("5 s after launch", app.pid());
    WindowBench bench(app, *shipped);
    bench.run(tours);
    const bool closed = app.close();
    return failed() || !closed ? 1 : 0;
}
