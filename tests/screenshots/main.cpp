// Draws the screens as a learner sees them, headless, in every window shape the
// app meets: the home screen with the first-run privacy notice up, the
// practice settings reached from the home menu, under their top bar, the
// practice settings with the script list open over Start, the quiz settings
// with the quiz-type list open, a question of each quiz kind with its mark, the
// quit popup over a question, a run of six quizzes: the first result, the
// fifth with the rate-us popup over it, and the statistics after them; the
// flash cards in each script, with the details shown and hidden, and their
// completion popup; the cross-promotion overlay over each settings screen,
// without and with its check box, and the other-apps screen; and the alphabet
// on each of its tabs, with the keyboard's focus on a letter.
//
//   build/tests/screenshots/quillora_screenshots docs        the pictures docs/ keeps
//   build/tests/screenshots/quillora_screenshots --all DIR   every shape, to look at

#include "data/SettingsKeys.h"
#include "tests/driver/TestApp.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Shape {
    const char* tag; // in the file names
    int width;
    int height;
    const char* model;
    bool keepHome; // whether docs/ keeps the home screen in this shape
    bool keepTopBar; // whether docs/ keeps the top-bar screen in this shape
    bool keepScriptList; // whether docs/ keeps the practice settings with the script list open
    bool keepQuizzes; // whether docs/ keeps the result and statistics screens
    bool keepQuizList; // whether docs/ keeps the quiz settings with the quiz-type list open
    bool keepQuestions; // whether docs/ keeps a question of each kind
    bool keepQuitPopup; // whether docs/ keeps the quit popup
    // Which flash-card pictures docs/ keeps: none, two (book and the completion
    // popup) or every one.
    enum class Cards { None, Two, All } keepCards;
    bool keepAlphabet; // whether docs/ keeps the alphabet's tabs
};

constexpr Shape kShapes[] = {
    { "1920x1080", 1920, 1080, "Desktop", false, false, false, false, false, false, false, Shape::Cards::None, false },
    { "ipad-1024x768", 1024, 768, "iPad", true, true, true, true, true, false, true, Shape::Cards::Two, true },
    { "galaxytab-1280x800", 1280, 800, "Galaxy Tab", true, false, false, false, false, false, false, Shape::Cards::None, false },
    { "1280x640", 1280, 640, "Desktop", false, false, false, false, false, false, false, Shape::Cards::None, false },
    // A 4:3 desktop window, narrower than the iPad's layout was drawn for.
    { "800x600", 800, 600, "Desktop", false, false, false, false, false, false, false, Shape::Cards::None, false },
    { "1136x640", 1136, 640, "Desktop", true, false, true, true, true, true, true, Shape::Cards::All, true },
};

// The script buttons of the flash cards, as the file names call them.
constexpr const char* kScriptButtons[] = { "book", "block", "cursive", "ancient", "viewAll" };

int write(quillora::testing::TestApp& app, const std::filesystem::path& file)
{
    bool written = app.screenshot(file);
    std::printf("%s %s\n", written ? "wrote" : "could not write", file.c_str());
    return written ? 0 : 1;
}

// A quiz that has just ended, as the quiz leaves it: its kind, score and time
// stored, and the result screen sliding down.
bool finishQuiz(quillora::testing::TestApp& app, const char* kind, double percent, long long seconds)
{
    using namespace quillora;
    if (!app.context().settings.save({ { settingsKey::quizType, kind }, { settingsKey::currentQuizResult, percent },
            { settingsKey::currentQuizTime, seconds } }))
        return false;
    app.engine().scenes().gotoScene("quizResult", { .effect = SceneEffect::SlideDown });
    app.advance(150);
    return app.scene() == "quizResult";
}

// Six quizzes of the three kinds; the pictures of the first result, of the
// fifth with the rate-us popup, and of the statistics after the sixth.
int drawQuizzes(quillora::testing::TestApp& app, const std::filesystem::path& folder, const std::string& tag)
{
    struct Quiz {
        const char* kind;
        double percent;
        long long seconds;
    };
    const Quiz quizzes[] = {
        { "CHARACTER QUIZ", 7 * 100.0 / 22, 95 },
        { "CHARACTER QUIZ", 100, 120 },
        { "NAME QUIZ", 23 * 100.0 / 27, 143 },
        { "PRONUNCIATION QUIZ", 16 * 100.0 / 22, 88 },
        { "NAME QUIZ", 100, 61 },
        { "PRONUNCIATION QUIZ", 16 * 100.0 / 27, 102 },
    };
    int failures = 0;
    int number = 0;
    for (const Quiz& quiz : quizzes) {
        ++number;
        if (!finishQuiz(app, quiz.kind, quiz.percent, quiz.seconds)) {
            std::printf("could not reach the result of quiz %d at %s\n", number, tag.c_str());
            return failures + 1;
        }
        if (number == 1)
            failures += write(app, folder / ("quizResult-" + tag + ".png"));
        if (number == 5) {
            failures += write(app, folder / ("quizResult-rateUs-" + tag + ".png"));
            if (!app.tap("quizResult/rateUs/remindMe"))
                return failures + 1;
        }
        if (number == 6)
            break;
        if (!app.tap("quizResult/threeButtons/menu"))
            return failures + 1;
        app.advance(150);
    }
    if (!app.tap("quizResult/viewStatistics"))
        return failures + 1;
    app.advance(150);
    return failures + write(app, folder / ("quizStats-" + tag + ".png"));
}

int fail(const char* what, const char* tag)
{
    std::printf("could not %s at %s\n", what, tag);
    return 1;
}

// A new app on the quiz settings, for each picture of the quiz.
quillora::testing::TestApp& onQuizSettings(std::optional<quillora::testing::TestApp>& app, const Shape& shape)
{
    app.emplace(quillora::testing::DriverOptions { .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
    // Straight on from the home screen, before its privacy notice comes up.
    app->skipSplash();
    app->tap("hebrewHomeScene/menu/quiz");
    return *app;
}

// The quiz settings with the list open; a question of each kind, answered, with
// its mark; the quit popup over a question.
int quizShots(const Shape& shape, const std::filesystem::path& folder, bool all)
{
    int failures = 0;
    std::string tag = shape.tag;
    std::optional<quillora::testing::TestApp> app;
    if (all || shape.keepQuizList) {
        auto& settings = onQuizSettings(app, shape);
        if (!settings.tap("quizSetting/typeDropdown") || !settings.isShown("quizSetting/typeList"))
            return fail("open the quiz-type list", shape.tag);
        failures += write(settings, folder / ("quizSetting-typeList-" + tag + ".png"));
    }
    struct Kind {
        const char* type;
        const char* file;
        int bar; // the bar answered
        bool kept;
    };
    const Kind kinds[] = { { "CHARACTER QUIZ", "character", 2, shape.keepQuestions }, { "NAME QUIZ", "name", 4, shape.keepQuestions },
        { "PRONUNCIATION QUIZ", "pronunciation", 1, shape.keepQuestions || shape.keepQuitPopup } };
    for (const Kind& kind : kinds) {
        if (!all && !kind.kept)
            continue;
        auto& quiz = onQuizSettings(app, shape);
        quiz.tap("quizSetting/typeDropdown");
        quiz.tap(std::string("quizSetting/typeList/") + kind.type);
        quiz.tap("quizSetting/includeVowels");
        quiz.tap("quizSetting/start");
        quiz.advance(150);
        if (quiz.scene() != "quizWord")
            return failures + fail("start the quiz", shape.tag);
        quiz.tap("quizWord/bar" + std::to_string(kind.bar));
        failures += write(quiz, folder / ("quizWord-" + std::string(kind.file) + "-" + tag + ".png"));
        // The popup over the last kind's next question.
        if ((!all && !shape.keepQuitPopup) || &kind != &kinds[2])
            continue;
        quiz.advance(1000);
        quiz.tap("quizWord/menu");
        quiz.advance(150);
        if (!quiz.isShown("quizWord/quitPopup"))
            return failures + fail("open the quit popup", shape.tag);
        failures += write(quiz, folder / ("quizWord-quitPopup-" + tag + ".png"));
    }
    return failures;
}

// The flash cards of a practice begun from the settings with their defaults:
// the first card in each script, the details shown, then hidden; and past the
// last card, the completion popup once it has grown in.
int cardShots(const Shape& shape, const std::filesystem::path& folder, bool all)
{
    const std::string tag = shape.tag;
    const bool every = all || shape.keepCards == Shape::Cards::All;
    quillora::testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
    app.skipSplash();
    if (!app.tap("hebrewHomeScene/menu/practice") || !app.tap("practiceSetting/start"))
        return fail("start a practice", shape.tag);
    app.advance(150);
    if (app.scene() != "practiceWord")
        return fail("reach the flash cards", shape.tag);
    int failures = 0;
    for (const char* script : kScriptButtons) {
        const bool first = std::string(script) == "book";
        // The script buttons act on press; the first script is on screen already.
        if (!first && !app.tap("practiceWord/scripts/" + std::string(script)))
            return failures + fail("choose a script", shape.tag);
        if (every || first)
            failures += write(app, folder / ("practiceWord-" + std::string(script) + "-" + tag + ".png"));
    }
    if (every) {
        if (!app.tap("practiceWord/hideDetails"))
            return failures + fail("hide the details", shape.tag);
        app.advance(300);
        failures += write(app, folder / ("practiceWord-detailsHidden-" + tag + ".png"));
    }
    for (int card = 0; card < 22 && !app.isShown("practiceWord/completionPopup"); ++card)
        app.tap("practiceWord/next");
    if (!app.isShown("practiceWord/completionPopup"))
        return failures + fail("reach the completion popup", shape.tag);
    app.advance(150);
    return failures + write(app, folder / ("practiceWord-completed-" + tag + ".png"));
}

}

// The cross-promotion overlay over each settings screen, at its first showing
// and with the check box from the fifth on, and the other-apps screen.
int outreachShots(const Shape& shape, const std::filesystem::path& folder, bool all)
{
    using namespace quillora;
    const std::string tag = shape.tag;
    if (!all && tag != "1136x640" && tag != "ipad-1024x768")
        return 0;
    int failures = 0;
    struct Overlay {
        const char* entry;
        const char* screen;
        int seenBefore; // -1: never shown yet
        const char* file;
    };
    const Overlay overlays[] = {
        { "practice", "practiceSetting", -1, "practiceSetting-overlay-" },
        { "practice", "practiceSetting", 3, "practiceSetting-overlay-checkBox-" },
        { "quiz", "quizSetting", -1, "quizSetting-overlay-" },
        { "quiz", "quizSetting", 3, "quizSetting-overlay-checkBox-" },
    };
    for (const Overlay& overlay : overlays) {
        testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        bool ready = app.context().preferences.write(settingsKey::privacy_policy_seen, "true") &&
            app.context().preferences.write(settingsKey::session_count, 4) &&
            (overlay.seenBefore < 0 || app.context().preferences.write(settingsKey::other_apps_seen_count, overlay.seenBefore));
        app.skipSplash();
        ready = ready && app.tap("hebrewHomeScene/menu/" + std::string(overlay.entry)) &&
            app.isShown(std::string(overlay.screen) + "/overlay");
        if (!ready) {
            std::printf("could not bring up the overlay over %s at %s\n", overlay.screen, shape.tag);
            ++failures;
            continue;
        }
        failures += write(app, folder / (overlay.file + tag + ".png"));
    }
    testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
    const bool noticeSeen = app.context().preferences.write(settingsKey::privacy_policy_seen, "true");
    app.skipSplash();
    if (!noticeSeen || !app.tap("hebrewHomeScene/menu/otherApps") || app.scene() != "otherapps") {
        std::printf("could not reach the other-apps screen at %s\n", shape.tag);
        return failures + 1;
    }
    return failures + write(app, folder / ("otherapps-" + tag + ".png"));
}

// The alphabet from the home menu, on each tab in turn; then, on the letters,
// the keyboard's focus moved two letters on from aleph.
int alphabetShots(const Shape& shape, const std::filesystem::path& folder, bool all)
{
    if (!all && !shape.keepAlphabet)
        return 0;
    quillora::testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
    app.skipSplash();
    if (!app.tap("hebrewHomeScene/menu/theAlephbet") || app.scene() != "theAlephbetScene")
        return fail("reach the alphabet from the home menu", shape.tag);
    int failures = 0;
    for (const char* tab : { "standard", "vowels", "sofit" }) {
        std::string name = std::string("theAlephbetScene/") + tab + "Tab";
        if (std::strcmp(tab, "standard") != 0 && !app.tap(name))
            return failures + fail("choose a tab of the alphabet", shape.tag);
        failures += write(app, folder / ("theAlephbetScene-" + std::string(tab) + "-" + shape.tag + ".png"));
    }
    app.engine().key({ "1" });
    for (int step = 0; step < 3; ++step)
        app.engine().key({ "Left" });
    app.present();
    if (!app.isShown("theAlephbetScene/standardWords/focusFrame"))
        return failures + fail("show the keyboard's focus on the letters", shape.tag);
    return failures + write(app, folder / ("theAlephbetScene-focus-" + std::string(shape.tag) + ".png"));
}

int main(int argc, char** argv)
{
    bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    std::filesystem::path folder = argc > (all ? 2 : 1) ? argv[all ? 2 : 1] : "docs";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const Shape& shape : kShapes)
        failures += quizShots(shape, folder, all);
    for (const Shape& shape : kShapes)
        failures += outreachShots(shape, folder, all);
    for (const Shape& shape : kShapes) {
        if (all || shape.keepCards != Shape::Cards::None)
            failures += cardShots(shape, folder, all);
    }
    for (const Shape& shape : kShapes)
        failures += alphabetShots(shape, folder, all);
    for (const Shape& shape : kShapes) {
        if (!all && !shape.keepHome && !shape.keepTopBar && !shape.keepScriptList && !shape.keepQuizzes)
            continue;
        if (all || shape.keepQuizzes) {
            quillora::testing::TestApp quizzes({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
            quizzes.skipSplash();
            failures += drawQuizzes(quizzes, folder, shape.tag);
        }
        quillora::testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        app.skipSplash();
        // Past the privacy notice's slide, as a first-run learner sees the screen.
        app.advance(2600);
        if (all || shape.keepHome)
            failures += write(app, folder / ("home-" + std::string(shape.tag) + ".png"));
        if (!all && !shape.keepTopBar && !shape.keepScriptList)
            continue;
        if (!app.tap("hebrewHomeScene/menu/practice") || app.scene() != "practiceSetting") {
            std::printf("could not reach the practice settings from the home menu at %s\n", shape.tag);
            ++failures;
            continue;
        }
        if (all || shape.keepTopBar)
            failures += write(app, folder / ("practiceSetting-" + std::string(shape.tag) + ".png"));
        if (!all && !shape.keepScriptList)
            continue;
        if (!app.tap("practiceSetting/scriptDropdown") || !app.isShown("practiceSetting/scriptList")) {
            std::printf("could not open the script list at %s\n", shape.tag);
            ++failures;
            continue;
        }
        failures += write(app, folder / ("practiceSetting-scriptList-" + std::string(shape.tag) + ".png"));
    }
    return failures;
}
