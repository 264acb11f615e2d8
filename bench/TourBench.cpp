// What a learner's use leaves in memory: the real app at 1136 x 640 pixels,
// headless with SDL's software renderer, toured over every screen four times (the
// alphabet's three tabs, the flash cards with details and scripts, a quiz of
// each kind to its result, the statistics and the letters page, the other
// apps), with the resident memory and the heap in use after each tour. The
// first tour warms what is made once (fonts, measured texts, the database's
// pages); a later tour that leaves more than the one before is memory that
// grows with use.

#include "bench/AppFrames.h"
#include "data/SettingsKeys.h"
#include "platform/core/KeyEvent.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quillora {
namespace {

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMiB()
{
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

class Tour {
public:
    explicit Tour(bench::AppFrames& frames)
        : m_frames(frames)
        , m_app(frames.app)
    {
    }

    // False, with the step that went wrong in `failure`, when a screen did not come.
    bool run()
    {
        return alphabet() && flashCards() && quiz("CHARACTER QUIZ") && quiz("NAME QUIZ") && quiz("PRONUNCIATION QUIZ") && otherApps();
    }
    const std::string& failure() const { return m_failure; }

private:
    bool step(const std::string& name, const std::string& scene)
    {
        // The review prompts come after some quizzes; a learner answers them later.
        if (m_app.isShown("alert/title") || m_app.isShown(m_app.scene() + "/rateUsLayer/popup")) {
            m_app.engine().key(KeyEvent { "Escape" });
            m_app.advance(300);
        }
        if (!m_app.tap(name)) {
            m_failure = "no " + name + " on " + m_app.scene();
            return false;
        }
        m_app.advance(300);
        m_frames.frame();
        if (!scene.empty() && m_app.scene() != scene) {
            m_failure = name + " led to " + m_app.scene() + ", not " + scene;
            return false;
        }
        // The settings screens show the cross-promotion now and then; a learner closes it.
        if (!scene.empty() && m_app.isShown(scene + "/overlay/close")) {
            m_app.tap(scene + "/overlay/close");
            m_app.advance(300);
            m_frames.frame();
        }
        return true;
    }
    void key(const std::string& name)
    {
        m_app.engine().key(KeyEvent { name });
        m_app.advance(300);
        m_frames.frame();
    }

    bool alphabet()
    {
        if (!step("hebrewHomeScene/menu/theAlephbet", "theAlephbetScene"))
            return false;
        key("2");
        key("3");
        key("1");
        return step("theAlephbetScene/topBar/back", "hebrewHomeScene");
    }

    // The 22 letters, each with its details and all five scripts.
    bool flashCards()
    {
        if (!step("hebrewHomeScene/menu/practice", "practiceSetting") || !step("practiceSetting/start", "practiceWord"))
            return false;
        for (int card = 1; card <= 22; ++card) {
            key("d");
            for (const char* script : { "2", "3", "4", "5", "1" })
                key(script);
            key("d");
            // Past the last card the completion popup would stand over the menu.
            if (card < 22)
                key("Right");
        }
        return step("practiceWord/menu", "hebrewHomeScene");
    }

    bool quiz(const std::string& kind)
    {
        if (!step("hebrewHomeScene/menu/quiz", "quizSetting"))
            return false;
        if (!step("quizSetting/typeDropdown", "") || !step("quizSetting/typeList/" + kind, "") || !step("quizSetting/start", "quizWord"))
            return false;
        for (int asked = 0; asked < 50 && m_app.scene() == "quizWord"; ++asked) {
            m_app.tap("quizWord/bar1");
            m_app.advance(1200);
            m_frames.frame();
        }
        if (m_app.scene() != "quizResult") {
            m_failure = kind + " did not end on its result";
            return false;
        }
        return step("quizResult/viewStatistics", "quizStats") && step("quizStats/letters", "quizLetters")
            && step("quizLetters/topBar/back", "quizStats") && step("quizStats/threeButtons/menu", "hebrewHomeScene");
    }

    bool otherApps()
    {
        return step("hebrewHomeScene/menu/otherApps", "otherapps") && step("otherapps/topBar/back", "hebrewHomeScene");
    }

    bench::AppFrames& m_frames;
    testing::TestApp& m_app;
    std::string m_failure;
};

void tourOfEveryScreen(benchmark::State& state)
{
    bench::AppFrames frames(1136, 640);
    (void)frames.app.context().preferences.write(settingsKey::privacy_policy_seen, "true");
    frames.app.skipSplash();
    constexpr int kTours = 4;
    for (auto _ : state) {
        for (int tour = 1; tour <= kTours; ++tour) {
            Tour walk(frames);
            if (!walk.run()) {
                state.SkipWithError(("tour " + std::to_string(tour) + ": " + walk.failure()).c_str());
                return;
            }
            // What the heap has freed but still holds, and what it holds once it gives that back.
            state.counters["tour" + std::to_string(tour) + "UntrimmedMiB"] = residentMiB();
            malloc_trim(0);
            state.counters["tour" + std::to_string(tour) + "ResidentMiB"] = residentMiB();
            state.counters["tour" + std::to_string(tour) + "HeapMiB"] = heapMiB();
        }
    }
    // Per tour, past the second, when the first-use warm-up is over.
    state.counters["heapGrowthKiB"] = (state.counters["tour" + std::to_string(kTours) + "HeapMiB"] - state.counters["tour2HeapMiB"]) * 1024.0 / (kTours - 2);
    state.counters["residentGrowthKiB"] = (state.counters["tour" + std::to_string(kTours) + "ResidentMiB"] - state.counters["tour2ResidentMiB"]) * 1024.0 / (kTours - 2);
}

BENCHMARK(tourOfEveryScreen)->Iterations(1)->Unit(benchmark::kSecond);

}
}
