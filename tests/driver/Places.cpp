/*
 * Brings a freshly started app to one named screen, popup or list after another, so that tests can
 * look at each. The steps build on one another: they store answers, counters or switches first,
 * boot past the splash, tap objects by path, let the virtual clock run, and then check the scene
 * or object that should be up. For instance `review` runs `quizWithMisses`, which runs `onScreen`,
 * which runs `onHomeQuietly`. A step that misses gives false through `failed`, and the callers
 * stop there. The tables at the end pair names with window shapes and with small functions that
 * run these steps, each of which expects an app still on its splash.
 */
#include "tests/driver/Places.h"

#include "data/SettingsKeys.h"
#include "quiz/FinishedQuiz.h"
#include "quiz/QuizKind.h"
#include "tests/driver/KeptAnswers.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace quillora::testing {

namespace {

// Gives false in every case, so a step can end in `check || failed("...")`. The words complete
// "could not ...". Callers often add a line of their own, so one miss can print several lines,
// with the innermost step first.
bool failed(const char* what)
{
    std::printf("could not %s\n", what);
    return false;
}

// Past the splash, with the privacy notice already accepted, so that it does
// not come up over the screen that is wanted.
bool onHomeQuietly(TestApp& app)
{
    // Stored before the splash is skipped, because the home screen comes up within `skipSplash()`
    // and a later write would be too late for it.
    if (!app.context().preferences.write(settingsKey::privacy_policy_seen, "true"))
        return failed("store that the privacy notice was seen");
    app.skipSplash();
    return true;
}

// Opens a screen by its entry in the home menu and checks that the scene shown is the one named.
// It boots past the splash itself, so it can only be the first move of a place, not a way from one
// screen to another.
bool onScreen(TestApp& app, const std::string& entry, const char* scene)
{
    if (!onHomeQuietly(app) || !app.tap("hebrewHomeScene/menu/" + entry))
        return failed("tap the home menu's entry");
    // A tap draws a frame but moves no time. The clock has to run before the next step, because
    // the driver counts a finger that lands while the screens are still moving as reaching
    // nothing.
    app.advance(150);
    return app.scene() == scene || failed("reach the screen from the home menu");
}

// The cross-promotion overlay over a settings screen; from the fifth showing
// it carries its check box.
bool withOverlay(TestApp& app, const std::string& entry, const std::string& screen, bool checkBox)
{
    auto& preferences = app.context().preferences;
    // Both counters are written before `onScreen` boots the app past its splash. Without
    // `checkBox` the second one is not touched, so a fresh app keeps whatever it has there.
    if (!preferences.write(settingsKey::session_count, 4) ||
        (checkBox && !preferences.write(settingsKey::other_apps_seen_count, 3)))
        return failed("store the counters that bring the overlay on");
    return (onScreen(app, entry, screen.c_str()) && app.isShown(screen + "/overlay")) || failed("bring the overlay up");
}

// Opens a dropdown's list on a settings screen. No time passes after the tap, so the list has to
// be shown at once to count. The chain stops at its first miss, so nothing is tapped on a screen
// that was not reached.
bool openList(TestApp& app, const std::string& entry, const char* scene, const std::string& dropdown, const std::string& list)
{
    return (onScreen(app, entry, scene) && app.tap(dropdown) && app.isShown(list)) || failed("open the list");
}

// A question of the quiz kind, the bar answered and its mark shown.
bool question(TestApp& app, const char* kind, int bar)
{
    // These four taps follow each other without any time passing. `kind` is the last part of the
    // path of a row in the type list, so it has to match that row's name exactly.
    if (!onScreen(app, "quiz", "quizSetting") || !app.tap("quizSetting/typeDropdown") ||
        !app.tap(std::string("quizSetting/typeList/") + kind) || !app.tap("quizSetting/includeVowels") ||
        !app.tap("quizSetting/start"))
        return failed("start the quiz");
    app.advance(150);
    if (app.scene() != "quizWord")
        return failed("reach the question");
    // Time stands still after the answer, which keeps its mark on screen. A caller that wants the
    // next question advances the clock itself, as the quit popup's place does with 1000 ms. Bars
    // are numbered from 1.
    return app.tap("quizWord/bar" + std::to_string(bar)) || failed("answer the question");
}


// `count` quizzes of the three kinds, each left for the home screen but the last.
bool quizzes(TestApp& app, int count)
{
    struct Quiz {
        const char* kind;
        double percent;
        long long seconds;
    };
    // The percentages are shares such as 7 of 22, about 31.8, with 100.0 keeping the division in
    // floating point. `count` must not exceed the six entries here; the places below ask for 1, 5
    // and 6.
    const Quiz run[] = {
        { "CHARACTER QUIZ", 7 * 100.0 / 22, 95 },
        { "CHARACTER QUIZ", 100, 120 },
        { "NAME QUIZ", 23 * 100.0 / 27, 143 },
        { "PRONUNCIATION QUIZ", 16 * 100.0 / 22, 88 },
        { "NAME QUIZ", 100, 61 },
        { "PRONUNCIATION QUIZ", 16 * 100.0 / 27, 102 },
    };
    // Once is enough: `finishQuiz` goes to the result screen directly, without taps on the home
    // menu.
    if (!onHomeQuietly(app))
        return false;
    for (int number = 1; number <= count; ++number) {
        if (!finishQuiz(app, run[number - 1].kind, run[number - 1].percent, run[number - 1].seconds))
            return false;
        // The last quiz returns before the rate-us popup is looked for, so with a `count` of 5 the
        // popup is still up for the place that wants it. With 6, the fifth round puts it off and
        // the sixth result is the one left on screen.
        if (number == count)
            return true;
        // The fifth result brings the rate-us popup on.
        if (app.find("quizResult/rateUs") && !app.tap("quizResult/rateUs/remindMe"))
            return failed("put the rate-us popup off");
        // The popup has to be gone by now, because a tap counts only when its target, or something
        // inside it, is what the finger hits.
        if (!app.tap("quizResult/threeButtons/menu"))
            return failed("go back to the menu");
        app.advance(150);
    }
    // Reached only for a `count` below 1, since the loop returns at its last number.
    return true;
}

// A character quiz of the letters, answered by taps, the first `misses`
// questions wrongly and the rest rightly, until its result is in place. The
// right bar is the one showing the answer picture of the question's row.
bool quizWithMisses(TestApp& app, int misses)
{
    // Starts the quiz with the kind and letter set that the settings screen offers by itself;
    // neither list is opened.
    if (!onScreen(app, "quiz", "quizSetting") || !app.tap("quizSetting/start"))
        return failed("start the quiz");
    app.advance(150);
    // The right answers come from the content database, not from the quiz, so the taps do not
    // depend on how the quiz shuffles its bars.
    auto shipped = app.context().content.openShipped();
    auto rows = shipped ? shipped->query("SELECT Question, Answer FROM Character") : std::nullopt;
    if (!rows)
        return failed("read the questions");
    // Maps the picture of a question to the picture of its answer. The quiz shows both as images,
    // so their paths are what can be compared on screen.
    std::map<std::string, std::string> answers;
    for (const Record& row : *rows)
        answers[row.text("Question").value_or("")] = row.text("Answer").value_or("");
    // Stops when the quiz leaves its screen, or after 22 answers so that a quiz that does not end
    // cannot hang the test. In that case the scene check below reports it.
    for (int asked = 0; app.scene() == "quizWord" && asked < 22; ++asked) {
        const std::string& answer = answers[app.imagePath("quizWord/question")];
        // Compares the first four choices only. When none of them shows the answer, `right` stops
        // at 5 and the fifth bar is taken as the right one.
        int right = 1;
        while (right < 5 && app.imagePath("quizWord/choice" + std::to_string(right)) != answer)
            ++right;
        // A wrong answer is the bar after the right one, wrapping round: 3 gives 4, and 5 gives 5
        // % 5 + 1 = 1, so it never lands on the right bar. With 3 misses, the questions counted 0,
        // 1 and 2 are answered this way.
        if (!app.tap("quizWord/bar" + std::to_string(asked < misses ? right % 5 + 1 : right)))
            return failed("answer a question");
        // Gives the quiz time to go on, so that the next round reads the new question's picture
        // and not the one just answered.
        app.advance(1000);
    }
    app.advance(150);
    return app.scene() == "quizResult" || failed("reach the result screen");
}

// A learner's kept answers: three character quizzes of the letters that take
// resh for dalet and kaf for bet each time, one that takes hey for chet once,
// and a name quiz that takes dalet for resh. Every card asked is due at once.
bool keptLearner(TestApp& app)
{
    // Writes straight into the progress store and needs no screen, so callers run it while the app
    // is still on its splash and the home screen then finds the answers in place.
    ProgressStore& store = app.context().progress;
    // Read once, so that all four quizzes count back from the same moment.
    const auto now = app.engine().wallClock().now();
    const auto day = std::chrono::hours(24);
    // Each pair is the card asked and the card chosen. Card 4 is answered with 20 and card 2 with
    // 11, the other cards with themselves, which makes 20 right of 22. The variant with chet has
    // 19 right.
    const auto character = answersOf(1, 22, { { 4, 20 }, { 2, 11 } });
    const auto characterWithChet = answersOf(1, 22, { { 4, 20 }, { 2, 11 }, { 8, 5 } });
    // Kept from the oldest to the newest, because each answer overwrites the card's last review
    // and due time. No delay is passed, so a card falls due at the time of its answer; the latest
    // answers are a day old and therefore already due.
    const bool kept = keepQuiz(store, "CHARACTER QUIZ", character, now - 3 * day) &&
        keepQuiz(store, "CHARACTER QUIZ", characterWithChet, now - 2 * day) &&
        keepQuiz(store, "CHARACTER QUIZ", character, now - day) &&
        keepQuiz(store, "NAME QUIZ", answersOf(1, 22, { { 20, 4 } }), now - day);
    return kept || failed("keep the learner's answers");
}

// The letters page, reached by taps from the statistics, on the tab of `key`.
bool lettersPage(TestApp& app, bool withAnswers, const char* key)
{
    // `withAnswers` fills the store before the app leaves the splash; without it the page is
    // opened on a fresh store.
    if ((withAnswers && !keptLearner(app)) || !onScreen(app, "quiz", "quizSetting") || !app.tap("quizSetting/statistics"))
        return failed("open the statistics");
    app.advance(150);
    if (!app.tap("quizStats/letters"))
        return failed("tap the letters button");
    app.advance(150);
    if (app.scene() != "quizLetters")
        return failed("reach the letters page");
    // The key goes to the engine directly, past the driver's own input methods that draw a frame
    // afterwards, so `present()` has to be called by hand.
    app.engine().key({ key });
    app.present();
    return true;
}

// A review quiz after a character quiz of three misses, chosen on the
// settings screen and, with `start`, begun.
bool review(TestApp& app, bool start)
{
    // Goes on from the result screen by its own button. `onScreen` would not do here, as it boots
    // past the splash and taps the home menu, and the app is already beyond both.
    if (!quizWithMisses(app, 3) || !app.tap("quizResult/threeButtons/quiz"))
        return failed("take a quiz to review");
    app.advance(150);
    if (app.scene() != "quizSetting" || !app.tap("quizSetting/typeDropdown") || !app.tap("quizSetting/typeList/REVIEW QUIZ"))
        return failed("choose the review quiz");
    // Leaves the settings screen up with the review chosen, which is itself one of the places.
    if (!start)
        return true;
    if (!app.tap("quizSetting/start"))
        return failed("start the review");
    app.advance(150);
    return app.scene() == "quizWord" || failed("reach the review's question");
}

// A listening quiz chosen on the settings screen and started, with the sound
// on or, without `soundOn`, muted so that the alert asks for it.
bool listening(TestApp& app, bool soundOn)
{
    // Stored before the app leaves its splash, so the switch is in place before the quiz is set
    // up. The value 1 means muted.
    if (!app.context().settings.save(settingsKey::isMuted, soundOn ? 0 : 1))
        return failed("store the sound switch");
    if (!onScreen(app, "quiz", "quizSetting") || !app.tap("quizSetting/typeDropdown") || !app.tap("quizSetting/typeList/LISTENING QUIZ"))
        return failed("choose the listening quiz");
    if (!app.tap("quizSetting/start"))
        return failed("start the listening quiz");
    app.advance(150);
    // Checks the scene only. The muted place looks for the alert itself after this returns.
    return app.scene() == "quizWord" || failed("reach the listening question");
}

// Answers the review on screen by its top bar, question after question, to
// its end or, with `untilWrong`, until a wrong answer's marks are up.
bool answerByTopBar(TestApp& app, bool untilWrong)
{
    // Always answers with bar 1, which is right now and then by chance, so a wrong answer may take
    // several questions to come. The limit of 20 keeps a review that does not end from looping for
    // ever.
    for (int asked = 0; app.scene() == "quizWord" && asked < 20; ++asked) {
        if (!app.tap("quizWord/bar1"))
            return failed("answer the review's question");
        // Asked before the clock moves on, because the marks belong to the question just answered
        // and the place wants them on screen.
        if (untilWrong && app.isShown("quizWord/rightMark"))
            return true;
        app.advance(1000);
    }
    // With `untilWrong`, coming this far means that no wrong answer turned up, which is a failure.
    // Otherwise it is the normal way out, and the caller finds out by its next tap whether the
    // result screen is there.
    return !untilWrong || failed("answer a review's question wrongly");
}

// Starts a practice with the settings as the screen offers them. The places for the scripts, the
// hidden details and the completion popup all go on from here.
bool flashCards(TestApp& app)
{
    if (!onScreen(app, "practice", "practiceSetting") || !app.tap("practiceSetting/start"))
        return failed("start a practice");
    app.advance(150);
    return app.scene() == "practiceWord" || failed("reach the flash cards");
}

bool script(TestApp& app, const std::string& button)
{
    return (flashCards(app) && app.tap("practiceWord/scripts/" + button)) || failed("choose a script");
}

// The standard tab is not tapped, as it is taken to be open when the screen comes up; the other
// tabs are reached by a button named after them, such as "vowelsTab".
bool alphabetTab(TestApp& app, const std::string& tab)
{
    return (onScreen(app, "theAlephbet", "theAlephbetScene") && (tab == "standard" || app.tap("theAlephbetScene/" + tab + "Tab"))) ||
        failed("choose a tab of the alphabet");
}

}

bool finishQuiz(TestApp& app, const char* kind, double percent, long long seconds)
{
    // An unknown kind gives null, and this check has to stand before the pointer is followed
    // below.
    const QuizKind* quizKind = QuizKind::typeNamed(kind);
    if (!quizKind)
        return failed("know the quiz's kind");
    FinishedQuiz finished = FinishedQuiz::of(*quizKind, percent, seconds, {});
    // Stored before the scene change, since `finished` is moved into the scene's parameters there
    // and is not to be used afterwards.
    if (!app.context().settings.save(settingsKey::quizType, kind) || !finished.store(app.context().settings))
        return failed("store a quiz's result");
    app.engine().scenes().gotoScene("quizResult", { .effect = SceneEffect::SlideDown, .params = std::move(finished) });
    app.advance(150);
    return app.scene() == "quizResult" || failed("reach the result screen");
}

const std::vector<WindowShape>& everyShape()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. 1024 x
    // 768 stands twice with different models, which is why the tags have to tell the shapes apart.
    static const std::vector<WindowShape> shapes = {
        { "1136x640", 1136, 640, "Desktop" },
        { "ipad-1024x768", 1024, 768, "iPad" },
        { "1024x768", 1024, 768, "Desktop" },
        { "galaxytab-1280x800", 1280, 800, "Galaxy Tab" },
        { "800x600", 800, 600, "Desktop" },
        { "1600x600", 1600, 600, "Desktop" },
        { "1920x1080", 1920, 1080, "Desktop" },
    };
    return shapes;
}

const std::vector<Place>& everyPlace()
{
    // The functions capture nothing and keep no state between places; each gets its app as an
    // argument and needs a fresh one, since the steps begin at the splash.
    static const std::vector<Place> places = {
        { "home",
            [](TestApp& app) {
                // A first run: the privacy notice slides up over the home screen.
                app.skipSplash();
                // `onHomeQuietly` is left out on purpose, as it would mark the notice as seen and
                // keep it from coming up.
                app.advance(2600);
                return app.scene() == "hebrewHomeScene" || failed("reach the home screen");
            } },
        { "home-due",
            [](TestApp& app) {
                // Cards are due: the note stands beside the Quiz entry.
                return (keptLearner(app) && onHomeQuietly(app) && app.isShown("hebrewHomeScene/dueNote")) ||
                    failed("show the cards due");
            } },
        { "home-reviewAlert",
            [](TestApp& app) {
                // The tenth entry to the home screen raises the review alert.
                return (app.context().preferences.write(settingsKey::session_count_for_review, 9) && onHomeQuietly(app) &&
                           app.isShown("alert")) ||
                    failed("raise the review alert");
            } },
        { "practiceSetting", [](TestApp& app) { return onScreen(app, "practice", "practiceSetting"); } },
        { "practiceSetting-scriptList",
            [](TestApp& app) { return openList(app, "practice", "practiceSetting", "practiceSetting/scriptDropdown", "practiceSetting/scriptList"); } },
        { "practiceSetting-letterSetList",
            [](TestApp& app) { return openList(app, "practice", "practiceSetting", "practiceSetting/letterSetDropdown", "practiceSetting/letterSetList"); } },
        { "practiceSetting-overlay", [](TestApp& app) { return withOverlay(app, "practice", "practiceSetting", false); } },
        { "practiceSetting-overlay-checkBox", [](TestApp& app) { return withOverlay(app, "practice", "practiceSetting", true); } },
        { "practiceWord-book", [](TestApp& app) { return flashCards(app); } },
        { "practiceWord-block", [](TestApp& app) { return script(app, "block"); } },
        { "practiceWord-cursive", [](TestApp& app) { return script(app, "cursive"); } },
        { "practiceWord-ancient", [](TestApp& app) { return script(app, "ancient"); } },
        { "practiceWord-viewAll", [](TestApp& app) { return script(app, "viewAll"); } },
        { "practiceWord-detailsHidden",
            [](TestApp& app) {
                if (!flashCards(app) || !app.tap("practiceWord/hideDetails"))
                    return failed("hide the details");
                app.advance(300);
                return true;
            } },
        { "practiceWord-completed",
            [](TestApp& app) {
                if (!flashCards(app))
                    return false;
                // Stops as soon as the popup is up, and after 22 taps at the latest. The result of
                // a single tap is not looked at; the check below decides.
                for (int card = 0; card < 22 && !app.isShown("practiceWord/completionPopup"); ++card)
                    app.tap("practiceWord/next");
                // Once it has grown in.
                app.advance(150);
                return app.isShown("practiceWord/completionPopup") || failed("reach the completion popup");
            } },
        { "quizSetting", [](TestApp& app) { return onScreen(app, "quiz", "quizSetting"); } },
        { "quizSetting-typeList",
            [](TestApp& app) { return openList(app, "quiz", "quizSetting", "quizSetting/typeDropdown", "quizSetting/typeList"); } },
        { "quizSetting-letterSetList",
            [](TestApp& app) { return openList(app, "quiz", "quizSetting", "quizSetting/letterSetDropdown", "quizSetting/letterSetList"); } },
        { "quizSetting-overlay", [](TestApp& app) { return withOverlay(app, "quiz", "quizSetting", false); } },
        { "quizSetting-overlay-checkBox", [](TestApp& app) { return withOverlay(app, "quiz", "quizSetting", true); } },
        { "quizSetting-review", [](TestApp& app) { return review(app, false); } },
        { "quizSetting-review-nothingYet",
            [](TestApp& app) {
                // The same choice as in `review`, but with no quiz taken beforehand.
                return (onScreen(app, "quiz", "quizSetting") && app.tap("quizSetting/typeDropdown") && app.tap("quizSetting/typeList/REVIEW QUIZ"))
                    || failed("choose the review quiz");
            } },
        { "quizWord-listening", [](TestApp& app) { return listening(app, true); } },
        { "quizWord-listening-muted", [](TestApp& app) { return listening(app, false) && (app.isShown("alert") || failed("see the sound alert")); } },
        { "quizWord-review",
            [](TestApp& app) {
                // The first wrong answer, with the right bar marked beside it.
                return review(app, true) && answerByTopBar(app, true);
            } },
        { "quizStats-review",
            [](TestApp& app) {
                if (!review(app, true) || !answerByTopBar(app, false))
                    return false;
                app.advance(150);
                // `find` gives null without a test failure when the popup is absent, so it can
                // serve as a plain question here. If the popup is up, it has to be put off before
                // the button is tapped.
                if (app.find("quizResult/rateUs") && !app.tap("quizResult/rateUs/remindMe"))
                    return failed("put the rate-us popup off");
                if (!app.tap("quizResult/viewStatistics"))
                    return failed("open the statistics");
                app.advance(150);
                return app.scene() == "quizStats" || failed("reach the statistics");
            } },
        { "quizWord-character", [](TestApp& app) { return question(app, "CHARACTER QUIZ", 2); } },
        { "quizWord-name", [](TestApp& app) { return question(app, "NAME QUIZ", 4); } },
        { "quizWord-pronunciation", [](TestApp& app) { return question(app, "PRONUNCIATION QUIZ", 1); } },
        { "quizWord-quitPopup",
            [](TestApp& app) {
                // Over the next question.
                if (!question(app, "PRONUNCIATION QUIZ", 1))
                    return false;
                app.advance(1000);
                app.tap("quizWord/menu");
                app.advance(150);
                return app.isShown("quizWord/quitPopup") || failed("open the quit popup");
            } },
        { "quizResult", [](TestApp& app) { return quizzes(app, 1); } },
        // Three letters missed fit beside the buttons at every shape; eighteen
        // take the button, and it opens them on a popup.
        { "quizResult-missed", [](TestApp& app) { return (quizWithMisses(app, 3) && app.isShown("quizResult/missed")) || failed("show the letters missed"); } },
        { "quizResult-mistakesPopup",
            [](TestApp& app) {
                // 18 wrong answers of 22 leave 4 right ones at the end of the quiz.
                if (!quizWithMisses(app, 18) || !app.tap("quizResult/reviewMistakes"))
                    return failed("open the letters missed");
                app.advance(150);
                return app.isShown("quizResult/mistakesPopup") || failed("show the letters missed on their popup");
            } },
        { "quizResult-rateUs",
            [](TestApp& app) { return (quizzes(app, 5) && app.isShown("quizResult/rateUs")) || failed("bring the rate-us popup up"); } },
        { "quizStats",
            [](TestApp& app) {
                if (!quizzes(app, 6) || !app.tap("quizResult/viewStatistics"))
                    return failed("open the statistics");
                app.advance(150);
                return app.scene() == "quizStats" || failed("reach the statistics");
            } },
        { "quizLetters-empty", [](TestApp& app) { return lettersPage(app, false, "1"); } },
        { "quizLetters-character", [](TestApp& app) { return lettersPage(app, true, "1"); } },
        { "quizLetters-name", [](TestApp& app) { return lettersPage(app, true, "2"); } },
        { "quizLetters-pronunciation", [](TestApp& app) { return lettersPage(app, true, "3"); } },
        { "quizLetters-focus",
            [](TestApp& app) {
                // The keyboard's focus moved a row down from aleph.
                if (!lettersPage(app, true, "1"))
                    return false;
                app.engine().key({ "Tab" });
                app.engine().key({ "Down" });
                app.present();
                return app.isShown("quizLetters/cards/focusFrame") || failed("show the keyboard's focus on the cards");
            } },
        { "theAlephbetScene-standard", [](TestApp& app) { return alphabetTab(app, "standard"); } },
        { "theAlephbetScene-vowels", [](TestApp& app) { return alphabetTab(app, "vowels"); } },
        { "theAlephbetScene-sofit", [](TestApp& app) { return alphabetTab(app, "sofit"); } },
        { "theAlephbetScene-focus",
            [](TestApp& app) {
                // The keyboard's focus moved two letters on from aleph.
                if (!alphabetTab(app, "standard"))
                    return false;
                app.engine().key({ "1" });
                for (int step = 0; step < 3; ++step)
                    app.engine().key({ "Left" });
                app.present();
                return app.isShown("theAlephbetScene/standardWords/focusFrame") || failed("show the keyboard's focus on the letters");
            } },
        { "otherapps", [](TestApp& app) { return onScreen(app, "otherApps", "otherapps"); } },
    };
    return places;
}

}
