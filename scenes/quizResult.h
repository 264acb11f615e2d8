#pragma once

#include "quiz/FinishedQuiz.h"
#include "quiz/ResultCount.h"
#include "scenes/MissedLetters.h"
#include "services/ResultSharing.h"
#include "ui/AppScreen.h"
#include "ui/FocusChain.h"
#include "ui/ModalPopup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct AppContext;
class ImageButton;
struct QuizKind;
class RateUsPopup;

// The result of a finished quiz: its time and score, folded once into the
// statistics row of its kind in the working copy's Results table, with the
// ways on (take the same quiz again, the statistics), the share row and the
// bottom bar. Before anything else its create step counts the result for the
// rate-us popup, which then stands over the screen.
//
// The share row shares the result through ResultSharing: a text with the score
// and the time on Twitter or by e-mail, the project's page through Facebook.
// While the network is tested before a share the screen takes no touch and no
// key. Outcomes are told in the message popup, whose OK (Enter, Escape) makes
// both the Facebook and the Twitter button ready again.
//
// It is opened only when a quiz ends, so each build counts one finished quiz;
// every way out discards it, so the next quiz builds it afresh.
//
// The quiz hands it the cards missed, which it shows right of its column as
// MissedLetters does; one of them tapped opens its flash card, and the result
// is then gone: the flash cards' menu leads home.
//
// On a keyboard, Escape is the bottom bar's menu button and Return take again;
// Tab and the arrows move a focus over the two buttons, the share row, the
// letters missed (or the button that opens them) and the bottom bar, and
// Return or Space press the focused button.
class QuizResult final : public AppScreen, private ResultSharing::Screen {
public:
    explicit QuizResult(AppContext& app);
    ~QuizResult() override;

    // "Learning Hebrew with Quillora! I Scored 85% on the name quiz in 1:15, Give it a try! " and the link.
    static std::string shareText(std::int64_t score, std::int64_t seconds, const QuizKind& kind, const std::string& link);

protected:
    void onBuild(const SceneParams&) override;
    void onExit() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    void addLines(const std::optional<std::int64_t>& seconds, const std::optional<std::int64_t>& score);
    void addLine(const std::string& name, const std::string& label, const std::string& value, float centreY);
    void countInStatistics(std::int64_t seconds, double percentage, std::int64_t score);
    // The count has landed or failed; for a quiz counted now, the statistics it
    // joined go to the usage events.
    void counted(const ResultCount::Done& done);
    void addButtons();
    void addShareRow();
    // Right of the column of lines, buttons and share row, clear of all of them.
    void addMissedLetters(const MissedCards& missed);

    // What the shares ask of the screen.
    std::optional<std::string> textToShare() override;
    void networkTestStarted() override;
    void networkTestEnded() override;
    void networkTestIsSlow() override;
    void showMessage(std::string_view message) override;
    void closeMessage();

    // The working copy, open from the create step to the exit step; none when it cannot be opened.
    std::unique_ptr<RateUsPopup> m_rateUs;
    ImageButton* m_takeAgain = nullptr;
    ImageButton* m_viewStatistics = nullptr;
    ImageButton* m_menu = nullptr;
    FocusChain m_focus;
    // The letters missed in the quiz, with their popup when there are many.
    std::optional<MissedLetters> m_missed;
    // During the build: the lines, buttons and share row down the middle,
    // which the letters missed keep clear of.
    std::vector<const DisplayObject*> m_column;

    // The result on screen, as the quiz handed it over; it is what is counted and shared.
    FinishedQuiz m_quiz;
    // Made afresh on every entry, so each visit shares anew; it stops hearing
    // Twitter and Facebook in the exit step and goes with the content.
    std::optional<ResultSharing> m_sharing;
    std::optional<ModalPopup> m_messagePopup;
    // What stands over the screen while the network is tested: a clear layer
    // that holds every touch, and the sign once the test is slow.
    Group* m_probeShield = nullptr;
};

}
