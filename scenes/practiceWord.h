#pragma once

#include "data/Database.h"
#include "practice/CardType.h"
#include "practice/LetterAudio.h"
#include "practice/PracticeDeck.h"
#include "ui/AppScreen.h"
#include "ui/FocusChain.h"
#include "ui/ModalPopup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

struct AppContext;
class Group;
class Image;
class ImageButton;

// What the flash cards are opened with: `ctype`, the kind of card the opener
// shows. It must be given; its value changes nothing in the deck or on the screen.
struct PracticeWordParams {
    CardType ctype = CardType::Standard;
    bool operator==(const PracticeWordParams&) const = default;
};

// The flash cards: one card of the practice deck at a time, as a picture in the
// chosen script, with its details picture on the panel at the right, which
// flips over to show or hide it. The learner steps through the deck with the
// previous and next buttons or by swiping the background, hears each new card
// in the selected kind of recording unless the sound is muted, and past the
// last card chooses on the completion popup between the same deck again and a
// new practice. Built from the practice settings it practises the stored
// choices; built from the alphabet, or from a letter missed on the quiz result,
// it holds all 40 cards, from the one tapped.
//
// On a keyboard each key does what its button does, through the same handler,
// and nothing while the completion popup covers that button: Right or Page
// Down is next, Left or Page Up previous, Space plays the card's recording
// again, N, P and S are the kind buttons, M the sound switch, D whichever of
// view and hide details is shown, 1 to 5 the script buttons from left to right
// (the keypad's digits too), O the practice-settings button, A the
// full-alphabet button and Escape the menu button. On the popup, Tab and the
// arrows move a focus over its two buttons and Return or Space press the
// focused one, Return with nothing focused is practice again, and every other
// key, Escape included, does nothing: the popup has no way to close it but its
// two buttons. A held key acts once.
//
// Closing the window keeps the learner's place as the practice-settings button
// does: the details state, the script and the card after this one.
class PracticeWord final : public AppScreen {
public:
    explicit PracticeWord(AppContext& app);

    // How far a swipe must go, in content units, to step: more than this to the
    // left is next, more than this to the right is previous.
    static constexpr float kSwipeThreshold = 40;
    // Each half of the flip: shrinking to nothing, then growing back.
    static constexpr Millis kFlipHalf = 150;
    static constexpr float kMutedOpacity = 0.8f;

protected:
    void onBuild(const SceneParams& params) override;
    void onShown() override;
    void onDestroy() override;
    void onAppEnding() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    // The scripts, in the order of their buttons from left to right.
    enum class Script { Book, Block, Cursive, Ancient, ViewAll };

    void placeBackground();
    void placeDetailsSide(bool detailsHidden);
    void placeLegend();
    void placeTopButtons(bool alphabetRoute);
    void openDeck(bool alphabetRoute);
    void placeScriptButtons();
    void placeStepButtons();
    void attachSwipe();
    ImageButton& addButton(Group& parent, const std::string& name, const std::string& image, const std::string& pressed, Size size);

    void chooseScript(Script script);
    void placeDetailWord();
    void showCardAfterStep();
    // Asks for the pictures of the card on screen and of the cards one step
    // away, in the script shown, so a step finds them decoded.
    void prefetchNeighbours();
    void flipDetails(bool show);

    void next();
    void previous();
    void replayRecording();
    void soundButtonTapped(RecordingKind kind);
    void soundSwitchTapped();
    // `showAllButtons`: the switch and N, P, S from the selected kind and the mute state.
    void showAllButtons();

    void showCompletionPopup();
    void practiceAgain();
    void startPractice();
    void menuTapped();
    void practiceSettingsTapped();
    // Stores what the settings screen goes on from: the details state, the
    // script on screen and the position after the current card.
    void keepPlace();
    void fullAlphabetTapped();
    // Before every way out: the deck, its connection and the letter audio go.
    // A recording that plays goes on to its end.
    void cleanUp();

    bool popupShown() const { return m_popup && m_popup->isOpen(); }
    bool detailsShown() const;
    int currentCardId() const;
    void logProblem(std::string_view message) const;

    float m_scale = 1;

    // For one visit, from the create step to the clean-up.
    std::optional<Database> m_workingCopy;
    std::optional<PracticeDeck> m_deck;
    std::optional<LetterAudio> m_audio;
    Script m_script = Script::Book;
    bool m_flipping = false;
    std::optional<ModalPopup> m_popup;
    FocusChain m_popupFocus;

    // The parts of the content that the screen changes; they go with it.
    struct Parts {
        Image* background = nullptr;
        ImageButton* practiceSettings = nullptr;
        ImageButton* fullAlphabet = nullptr;
        Group* detailsSide = nullptr;
        Image* detailWordDisplay = nullptr;
        ImageButton* viewDetails = nullptr;
        ImageButton* hideDetails = nullptr;
        Image* wordDisplay = nullptr;
        Group* scripts = nullptr;
        // By Script.
        std::array<ImageButton*, 5> scriptButtons {};
        Image* selectedScript = nullptr;
        Group* soundControls = nullptr;
        // Where the column of sound controls stands: on the legend.
        float soundColumnBottom = 0;
    };
    Parts m_parts;
};

}
