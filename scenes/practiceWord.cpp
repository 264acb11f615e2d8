#include "scenes/practiceWord.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "scenes/ChosenLetterSet.h"
#include "services/AppContext.h"
#include "services/UsageCounters.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace quillora {

namespace {

// Sections: the layout, the scripts and the sound kinds; then the screen's
// steps, the card and its flip, the steps through the deck, the sound
// controls, the ways out and the keys.

// The layout is drawn for the 16:9 phone (568 x 320 content units), where every
// picture keeps its own size. The drawing area is always 320 units high and
// from 427 (4:3) to 640 (2:1) wide; narrower than the row of script buttons and
// the details panel need, everything shrinks by one factor, so the 4:3 tablet
// (the iPad) sees the same screen a little smaller and the Galaxy Tab's 16:10
// almost at full size. The tablets need no sizes of their own.
constexpr float kMargin = 8; // from the screen's edges to the rows of buttons
constexpr float kGap = 6; // between the buttons of the top row, and from the panel
constexpr float kHeight = 320;
// Previous and next stand in the bottom row under the panel, clear of its frame
// and of the screen's right edge.
constexpr Size kStepButton { 80, 30 };
constexpr float kStepGap = 4; // between previous and next, and from the panel above
constexpr float kStepInset = 6; // from the panel's sides to the pair
// Centred, so it ends a step gap above the bottom row.
constexpr Size kPanel { 176, kHeight - 2 * (kMargin + kStepButton.height + kStepGap) };
constexpr float kDetailTop = 12; // from the panel's top to the details picture
constexpr float kHideDetailsGap = 6; // from the hide-details button to the panel's bottom
constexpr Size kDetailsButton { 124, 32 };
static_assert(2 * (kStepInset + kStepButton.width) + kStepGap <= kPanel.width);
constexpr Size kMenuButton { 76, 28 };
constexpr Size kPracticeSettingsButton { 124, 28 };
constexpr Size kFullAlphabetButton { 110, 28 };
constexpr Size kScriptButton { 66, 28 };
constexpr float kScriptGap = 4;
constexpr float kSoundSide = 30;
constexpr float kSoundGap = 4;
constexpr float kLegendGap = 2; // between the legend's end and the panel
// The widest row and the panel beside it, with their margins, at full size.
constexpr float kFullWidth = kMargin + 5 * kScriptButton.width + 4 * kScriptGap + kGap + kPanel.width;

constexpr const char* kLegend = "N= Name \nP= Pronunciation \nS= Sound";
constexpr float kLegendSize = 8;
constexpr const char* kCompletionText = "You have completed this practice session. Would you like to...";
constexpr float kCompletionTextSize = 20;
constexpr float kCompletionTextWidth = 280;
constexpr float kCompletionTextY = -34; // from the popup's centre
constexpr float kCompletionButtonX = 70;
constexpr float kCompletionButtonY = 50;

constexpr std::string_view kLogSource = "practiceWord";

struct ScriptEntry {
    std::string_view type; // as `scriptType` stores it
    const char* name; // of its button
    const char* image;
    const char* selected;
    std::string CardRecord::*face;
};

// By the order of the buttons, CURSIVE before ANCIENT.
const std::array<ScriptEntry, 5> kScripts { {
    { "BOOK", "book", "Images/PracticeSetting/btns/book-btn.png", "Images/PracticeSetting/btns/book-btn-selected.png",
        &CardRecord::Book },
    { "BLOCK", "block", "Images/PracticeSetting/btns/block-btn.png", "Images/PracticeSetting/btns/block-btn-selected.png",
        &CardRecord::Block },
    { "CURSIVE", "cursive", "Images/PracticeSetting/btns/cursive-btn.png",
        "Images/PracticeSetting/btns/cursive-btn-selected.png", &CardRecord::Cursive },
    { "ANCIENT", "ancient", "Images/PracticeSetting/btns/ancient-btn.png",
        "Images/PracticeSetting/btns/ancient-btn-selected.png", &CardRecord::Ancient },
    { "VIEW ALL", "viewAll", "Images/PracticeSetting/btns/viewall-btn-small.png",
        "Images/PracticeSetting/btns/viewall-btn-small-selected.png", &CardRecord::ViewAll },
} };

struct SoundEntry {
    RecordingKind kind;
    const char* name;
    const char* image;
    const char* selected;
    const char* key;
};

// From the top of the column down, below the switch.
constexpr std::array<SoundEntry, 3> kSoundButtons { {
    { RecordingKind::Name, "nameButton", "Images/NameOfCharacter.png", "Images/n-selected.png", "N" },
    { RecordingKind::Pronunciation, "pronunciationButton", "Images/Pronunciation.png", "Images/p-selected.png", "P" },
    { RecordingKind::Sound, "soundButton", "Images/Sound.png", "Images/s-selected.png", "S" },
} };

Size scaled(Size size, float k) { return { size.width * k, size.height * k }; }

// "false" exactly when the stored choice is 0, as the practice-start report wants it.
std::string_view flagText(const SettingsStore& settings, std::string_view key)
{
    return settings.readInteger(key, 0, 1) == 0 ? "false" : "true";
}

}

PracticeWord::PracticeWord(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::practiceWord, .remembered = true })
{
}

// --- The screen's steps -------------------------------------------------------------

void PracticeWord::onBuild(const SceneParams& params)
{
    if (!params.get<PracticeWordParams>())
        logProblem("opened without ctype");
    // The alphabet, the result's missed letters and the letters page open one card: the deck of
    // every card from that one, without the practice settings.
    const std::string& opener = engine().scenes().previousSceneName();
    const bool alphabetRoute = opener == sceneName::theAlephbetScene || opener == sceneName::quizResult || opener == sceneName::quizLetters;
    m_scale = std::min(1.f, engine().contentSize().width / kFullWidth);
    m_flipping = false;
    m_popup.reset();

    m_audio.emplace(engine().audio(), m_app.settings, m_app.preferences);
    m_audio->initializeSoundState();

    placeBackground();
    placeDetailsSide(m_app.settings.readInteger(settingsKey::hide_Details, 0, 1) == 1);
    placeLegend();
    placeTopButtons(alphabetRoute);
    openDeck(alphabetRoute);
    placeDetailWord();
    placeScriptButtons();
    placeStepButtons();
    attachSwipe();
    m_parts.soundControls = &view().add<Group>("soundControls");
    showAllButtons();
    m_audio->prepare(currentCardId(), m_deck->neighbourIds());
    prefetchNeighbours();
}

void PracticeWord::onShown()
{
    const SettingsStore& settings = m_app.settings;
    m_app.flurry.init();
    m_app.flurry.practiceSessionStarted(settings.read(settingsKey::charcterSequence).value_or(""),
        flagText(settings, settingsKey::include_Vowels), flagText(settings, settingsKey::include_Sofits),
        settings.read(settingsKey::scriptType).value_or(""));

    m_audio->initializeSoundState();
    showAllButtons();

    // A start counts toward the cross-promotion overlay, as a quiz start does.
    countPracticeOrQuizStart(m_app.preferences);
}

void PracticeWord::onDestroy()
{
    cleanUp();
    m_script = Script::Book;
    m_popup.reset();
    m_popupFocus = {};
    m_parts = {};
}

// --- The layout ---------------------------------------------------------------------

ImageButton& PracticeWord::addButton(Group& parent, const std::string& name, const std::string& image, const std::string& pressed,
    Size size)
{
    auto& button = parent.add<ImageButton>(name, image, pressed, scaled(size, m_scale));
    button.setAnchor(0.5f, 0.5f);
    return button;
}

void PracticeWord::placeBackground()
{
    m_parts.background = &addBackground("Images/main-bg.png");
}

void PracticeWord::attachSwipe()
{
    // The background is the swipe surface: every touch that no button takes
    // ends here. It holds the touch from its start, so the finger may wander
    // over anything.
    Image& background = *m_parts.background;
    background.onTouch = [this, &background](const TouchEvent& event) {
        Stage* stage = background.stage();
        if (!stage)
            return true;
        if (event.phase == TouchPhase::Began) {
            stage->setFocus(&background, event.id);
        } else if ((event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
            && stage->focus(event.id) == &background) {
            // Only the horizontal distance counts; a swipe of exactly the
            // threshold does nothing.
            const float distance = event.position.x - event.start.x;
            stage->setFocus(nullptr, event.id);
            if (distance < -kSwipeThreshold)
                next();
            else if (distance > kSwipeThreshold)
                previous();
        }
        return true;
    };
}

void PracticeWord::placeDetailsSide(bool detailsHidden)
{
    const Size area = engine().contentSize();
    const Size panel = scaled(kPanel, m_scale);
    // The group's origin lies on the panel's centre line, so that shrinking it
    // horizontally turns the panel about that line.
    m_parts.detailsSide = &view().add<Group>("detailsSide");
    m_parts.detailsSide->setPosition(area.width - panel.width / 2, 0);
    const float top = (area.height - panel.height) / 2;
    auto& picture = m_parts.detailsSide->add<Image>("detailsPanel", "Images/PracticeSetting/gray-bg.png", panel);
    picture.setAnchor(0.5f, 0);
    picture.setPosition(0, top);

    m_parts.viewDetails = &addButton(*m_parts.detailsSide, "viewDetails", "Images/PracticeSetting/viewDetails.png",
        "Images/PracticeSetting/viewDetails.png", kDetailsButton);
    m_parts.viewDetails->setPosition(0, area.height / 2);
    m_parts.viewDetails->onRelease = [this] { flipDetails(true); };

    m_parts.hideDetails = &addButton(*m_parts.detailsSide, "hideDetails", "Images/PracticeSetting/hideDetails.png",
        "Images/PracticeSetting/hideDetails.png", kDetailsButton);
    const float bottom = top + panel.height;
    m_parts.hideDetails->setPosition(0, bottom - (kHideDetailsGap + kDetailsButton.height / 2) * m_scale);
    m_parts.hideDetails->onRelease = [this] { flipDetails(false); };

    m_parts.viewDetails->setVisible(detailsHidden);
    m_parts.hideDetails->setVisible(!detailsHidden);
}

void PracticeWord::placeLegend()
{
    const Size area = engine().contentSize();
    const float panelLeft = area.width - kPanel.width * m_scale;
    const float scriptTop = area.height - (kMargin + kScriptButton.height) * m_scale;
    auto& legend = view().add<Text>("legend", kLegend, TextStyle { "AdobeHebrew-Regular.ttf", kLegendSize, 0, TextAlign::Right, kInk });
    legend.setAnchor(1, 1);
    legend.setPosition(panelLeft - kLegendGap * m_scale, scriptTop - kScriptGap * m_scale);
    m_parts.soundColumnBottom = legend.worldBox().y - kSoundGap * m_scale;
}

void PracticeWord::placeTopButtons(bool alphabetRoute)
{
    const float y = (kMargin + kMenuButton.height / 2) * m_scale;
    float left = kMargin * m_scale;
    auto place = [&](ImageButton& button, Size size) {
        button.setPosition(left + size.width * m_scale / 2, y);
        left += (size.width + kGap) * m_scale;
    };
    auto& menu = addButton(view(), "menu", "Images/PracticeSetting/btns/menu-btn.png", "Images/PracticeSetting/btns/menu-btn-selected.png",
        kMenuButton);
    menu.onRelease = [this] { menuTapped(); };
    place(menu, kMenuButton);

    auto& practiceSettings = addButton(view(), "practiceSettings", "Images/PracticeSetting/btns/practice-settings.png",
        "Images/PracticeSetting/btns/practice-settings-selected.png", kPracticeSettingsButton);
    practiceSettings.onRelease = [this] { practiceSettingsTapped(); };
    auto& fullAlphabet = addButton(view(), "fullAlphabet", "Images/PracticeSetting/btns/full-alphabet.png",
        "Images/PracticeSetting/btns/full-alphabet-selected.png", kFullAlphabetButton);
    fullAlphabet.onRelease = [this] { fullAlphabetTapped(); };
    m_parts.practiceSettings = &practiceSettings;
    m_parts.fullAlphabet = &fullAlphabet;
    // From the alphabet the practice settings cannot be reached: the full
    // alphabet takes their place beside the menu.
    if (alphabetRoute)
        practiceSettings.setVisible(false);
    else
        place(practiceSettings, kPracticeSettingsButton);
    place(fullAlphabet, kFullAlphabetButton);
}

void PracticeWord::openDeck(bool alphabetRoute)
{
    // Without a working copy the opening has logged why; the deck is then
    // empty, the controls show and no step moves.
    m_workingCopy = m_app.content.openWorkingCopy();
    Database* db = m_workingCopy ? &*m_workingCopy : nullptr;
    if (alphabetRoute) {
        m_deck.emplace(PracticeDeck::buildFromAlphabet(db, m_app.settings, engine().random()));
        return;
    }
    // A letter set chosen on the settings screen takes the place of the groups.
    const std::optional<std::vector<int>> set
        = chosenLetterSet(m_app, settingsKey::practiceLetterSet, engine().wallClock().now(), sceneName::practiceWord);
    m_deck.emplace(set ? PracticeDeck::buildFromSet(db, m_app.settings, engine().random(), *set)
                       : PracticeDeck::buildFromSettings(db, m_app.settings, engine().random()));
}

void PracticeWord::placeScriptButtons()
{
    const Size area = engine().contentSize();
    m_parts.scripts = &view().add<Group>("scripts");
    const float y = area.height - (kMargin + kScriptButton.height / 2) * m_scale;
    for (std::size_t i = 0; i < kScripts.size(); ++i) {
        const ScriptEntry& entry = kScripts[i];
        auto& button = addButton(*m_parts.scripts, entry.name, entry.image, entry.selected, kScriptButton);
        button.setPosition((kMargin + kScriptButton.width / 2 + static_cast<float>(i) * (kScriptButton.width + kScriptGap)) * m_scale, y);
        // The script buttons act on press.
        const auto script = static_cast<Script>(i);
        button.onPress = [this, script] { chooseScript(script); };
        m_parts.scriptButtons[i] = &button;
    }

    // Any stored value but the five, "notSelected" from the alphabet and
    // absent included, starts in book script.
    const std::optional<std::string> stored = m_app.settings.read(settingsKey::scriptType);
    Script start = Script::Book;
    for (std::size_t i = 0; i < kScripts.size(); ++i) {
        if (stored == kScripts[i].type)
            start = static_cast<Script>(i);
    }
    chooseScript(start);
}

void PracticeWord::placeStepButtons()
{
    const Size area = engine().contentSize();
    const float panelLeft = area.width - kPanel.width * m_scale;
    // On the script buttons' line, so at 4:3 too they sit at the bottom.
    const float y = area.height - (kMargin + kStepButton.height / 2) * m_scale;
    const float left = panelLeft + (kStepInset + kStepButton.width / 2) * m_scale;
    auto& previousButton = addButton(view(), "previous", "Images/PracticeSetting/btns/previous-btn.png",
        "Images/PracticeSetting/btns/previous-btn-selected.png", kStepButton);
    previousButton.setPosition(left, y);
    previousButton.onRelease = [this] { previous(); };
    auto& nextButton = addButton(view(), "next", "Images/PracticeSetting/btns/next-btn.png", "Images/PracticeSetting/btns/next-btn-selected.png",
        kStepButton);
    nextButton.setPosition(left + (kStepButton.width + kStepGap) * m_scale, y);
    nextButton.onRelease = [this] { next(); };
}

// --- The card and its flip ----------------------------------------------------------

void PracticeWord::chooseScript(Script script)
{
    if (m_parts.wordDisplay) {
        m_parts.wordDisplay->removeSelf();
        m_parts.wordDisplay = nullptr;
    }
    if (m_parts.selectedScript) {
        m_parts.selectedScript->removeSelf();
        m_parts.selectedScript = nullptr;
    }

    const auto index = static_cast<std::size_t>(script);
    const ScriptEntry& entry = kScripts[index];
    for (std::size_t i = 0; i < kScripts.size(); ++i)
        m_parts.scriptButtons[i]->setVisible(i != index);
    const ImageButton& button = *m_parts.scriptButtons[index];
    m_parts.selectedScript = &m_parts.scripts->add<Image>("selectedScript", entry.selected, scaled(kScriptButton, m_scale));
    m_parts.selectedScript->setAnchor(0.5f, 0.5f);
    m_parts.selectedScript->setPosition(button.x(), button.y());

    // The face is the picture at its own size, centred in the area left of the
    // panel. A card without a picture for this script shows none (the deck has
    // said so); a picture named but not shipped is logged where it is looked for.
    if (const CardRecord* card = m_deck->currentCard(); card && !(card->*entry.face).empty()) {
        const std::string& path = card->*entry.face;
        const Size area = engine().contentSize();
        m_parts.wordDisplay = &view().add<Image>("wordDisplay", path);
        if (std::optional<Size> own = engine().stage().assets().imageSize(path))
            m_parts.wordDisplay->stretchTo(scaled(*own, m_scale));
        m_parts.wordDisplay->setAnchor(0.5f, 0.5f);
        m_parts.wordDisplay->setPosition((area.width - kPanel.width * m_scale) / 2, area.height / 2);
    }
    m_script = script;
}

void PracticeWord::placeDetailWord()
{
    if (m_parts.detailWordDisplay) {
        m_parts.detailWordDisplay->removeSelf();
        m_parts.detailWordDisplay = nullptr;
    }
    const CardRecord* card = m_deck->currentCard();
    if (!card || card->Details.empty())
        return;
    m_parts.detailWordDisplay = &m_parts.detailsSide->add<Image>("detailWordDisplay", card->Details);
    if (std::optional<Size> own = engine().stage().assets().imageSize(card->Details))
        m_parts.detailWordDisplay->stretchTo(scaled(*own, m_scale));
    m_parts.detailWordDisplay->setAnchor(0.5f, 0);
    m_parts.detailWordDisplay->setPosition(0, (engine().contentSize().height - kPanel.height * m_scale) / 2 + kDetailTop * m_scale);
    m_parts.detailWordDisplay->setVisible(detailsShown());
}

bool PracticeWord::detailsShown() const
{
    return m_parts.hideDetails && m_parts.hideDetails->isVisible();
}

void PracticeWord::flipDetails(bool show)
{
    // One flip at a time: a press during a flip finds the panel turning.
    if (m_flipping)
        return;
    m_flipping = true;
    Animator& animator = engine().animator();
    animator.animate(*m_parts.detailsSide, { .xScale = 0.f }, kFlipHalf, [this, show, &animator] {
        m_parts.viewDetails->setVisible(!show);
        m_parts.hideDetails->setVisible(show);
        if (m_parts.detailWordDisplay)
            m_parts.detailWordDisplay->setVisible(show);
        animator.animate(*m_parts.detailsSide, { .xScale = 1.f }, kFlipHalf, [this] { m_flipping = false; }, Easing::Linear);
    }, Easing::Linear);
}

// --- Steps through the deck ---------------------------------------------------------

int PracticeWord::currentCardId() const
{
    const CardRecord* card = m_deck ? m_deck->currentCard() : nullptr;
    return card ? card->Id : 0;
}

void PracticeWord::next()
{
    if (m_deck->empty())
        return;
    if (m_deck->stepForward() == DeckStep::Moved)
        showCardAfterStep();
    else
        showCompletionPopup();
}

void PracticeWord::previous()
{
    if (m_deck->empty())
        return;
    if (m_deck->stepBack() == DeckStep::Moved)
        showCardAfterStep();
}

void PracticeWord::showCardAfterStep()
{
    const int id = currentCardId();
    // The recording first, so that it starts in the frame of the step.
    m_audio->playCard(id);
    chooseScript(m_script);
    placeDetailWord();
    m_audio->prepare(id, m_deck->neighbourIds());
    prefetchNeighbours();
}

void PracticeWord::prefetchNeighbours()
{
    Assets& assets = engine().stage().assets();
    std::vector<const CardRecord*> cards = m_deck->neighbourCards();
    // The card on screen first: its pictures may still be waiting to be decoded.
    if (const CardRecord* card = m_deck->currentCard())
        cards.insert(cards.begin(), card);
    const auto face = kScripts[static_cast<std::size_t>(m_script)].face;
    std::vector<PictureAhead> pictures;
    // Each at its own size scaled as the screen scales it; the details only
    // while they are shown, as a step keeps them.
    for (const CardRecord* card : cards) {
        for (const std::string* path : { &(card->*face), &card->Details }) {
            if (path->empty() || (path == &card->Details && !detailsShown()))
                continue;
            if (std::optional<Size> own = assets.imageSize(*path))
                pictures.push_back({ *path, scaled(*own, m_scale) });
        }
    }
    assets.prefetch(pictures);
}

void PracticeWord::replayRecording()
{
    if (!m_audio->isMuted())
        m_audio->playCard(currentCardId());
}

// --- The sound controls -------------------------------------------------------------

void PracticeWord::showAllButtons()
{
    m_parts.soundControls->removeAll();
    const Size area = engine().contentSize();
    const bool muted = m_audio->isMuted();
    const RecordingKind selected = m_audio->getSelectedButton();

    // A column just left of the panel, standing on the legend.
    const float x = area.width - (kPanel.width + kGap + kSoundSide / 2) * m_scale;
    float y = m_parts.soundColumnBottom - kSoundSide * m_scale / 2;
    for (auto entry = kSoundButtons.rbegin(); entry != kSoundButtons.rend(); ++entry) {
        const char* image = entry->kind == selected ? entry->selected : entry->image;
        auto& button = addButton(*m_parts.soundControls, entry->name, image, entry->selected, { kSoundSide, kSoundSide });
        button.setPosition(x, y);
        button.setAlpha(muted ? kMutedOpacity : 1.f);
        const RecordingKind kind = entry->kind;
        button.onRelease = [this, kind] { soundButtonTapped(kind); };
        y -= (kSoundSide + kSoundGap) * m_scale;
    }
    const char* icon = muted ? "Images/sound-inactive-icon.png" : "Images/sound-active-icon.png";
    auto& soundSwitch = addButton(*m_parts.soundControls, "soundSwitch", icon, icon, { kSoundSide, kSoundSide });
    soundSwitch.setPosition(x, y);
    soundSwitch.onRelease = [this] { soundSwitchTapped(); };
}

void PracticeWord::soundButtonTapped(RecordingKind kind)
{
    m_audio->btnSoundTapped(kind, currentCardId());
    showAllButtons();
}

void PracticeWord::soundSwitchTapped()
{
    m_audio->handleOnOffSound(currentCardId());
    showAllButtons();
}

// --- The completion popup and the ways out ------------------------------------------

void PracticeWord::showCompletionPopup()
{
    // A fresh popup each time, in front of everything on the screen.
    m_popup.emplace(engine(), view(), "completionPopup", "Images/PracticeSetting/Popup/popup-bg.png");
    m_popup->addText("message", kCompletionText,
        TextStyle { "AdobeHebrew-Regular", kCompletionTextSize, kCompletionTextWidth, TextAlign::Center, kInk }, kCompletionTextY);
    auto& again = m_popup->addButton("practiceAgain", "Images/PracticeSetting/Popup/practiceagain-btn.png",
        "Images/PracticeSetting/Popup/practiceagain-btn-selected.png", -kCompletionButtonX, kCompletionButtonY);
    again.onRelease = [this] { practiceAgain(); };
    auto& start = m_popup->addButton("startPractice", "Images/PracticeSetting/Popup/startpractice-btn.png",
        "Images/PracticeSetting/Popup/startpractice-btn-selected.png", kCompletionButtonX, kCompletionButtonY);
    start.onRelease = [this] { startPractice(); };
    m_popupFocus = FocusChain(m_popup->content());
    m_popupFocus.add(again);
    m_popupFocus.add(start);
    // Enter is practise again unless the focus is on start practice; no other
    // key acts while it is up.
    offerKeysWhileUp([this] { return popupShown(); }, [this, &again](const KeyEvent& event) {
        if (m_popupFocus.key(event))
            return;
        if (!event.repeat && event.isEnter())
            again.onRelease();
    });
    m_app.flurry.practiceSessionCompleted();
}

void PracticeWord::practiceAgain()
{
    m_app.flurry.quizSessionRetake();
    m_popup->close();
    m_popup.reset();
    if (m_deck->restart() == DeckStep::Moved)
        showCardAfterStep();
}

void PracticeWord::startPractice()
{
    cleanUp();
    m_app.flurry.logScreenName("Practice Settings");
    // Through the pass-through screen, so that the settings come up with their defaults.
    discardAndGo(engine().scenes(), sceneName::practiceWord, sceneName::dumyscene, { .effect = SceneEffect::SlideDown });
}

void PracticeWord::menuTapped()
{
    m_app.flurry.practiceSessionCancelled();
    cleanUp();
    discardAndGo(engine().scenes(), sceneName::practiceWord, sceneName::hebrewHomeScene);
}

void PracticeWord::practiceSettingsTapped()
{
    // The settings screen, reached from here, keeps what is on screen.
    keepPlace();
    cleanUp();
    discardAndGo(engine().scenes(), sceneName::practiceWord, sceneName::practiceSetting, { .effect = SceneEffect::SlideDown });
}

void PracticeWord::fullAlphabetTapped()
{
    // The browser opens on the group of the card last shown, which the deck keeps in `Alephbet`.
    cleanUp();
    discardAndGo(engine().scenes(), sceneName::practiceWord, sceneName::theAlephbetScene, { .effect = SceneEffect::SlideDown });
}

void PracticeWord::keepPlace()
{
    if (!m_app.settings.save(
            { { settingsKey::hide_Details, detailsShown() ? 0 : 1 }, { settingsKey::scriptType, kScripts[static_cast<std::size_t>(m_script)].type } }))
        logProblem("could not store hide_Details and scriptType");
    // A failed statement has been logged by the database.
    (void)m_deck->saveLastQuestionNo();
}

void PracticeWord::onAppEnding()
{
    // A way out that has begun has cleaned up and kept what it keeps.
    if (!m_deck)
        return;
    keepPlace();
    cleanUp();
}

void PracticeWord::cleanUp()
{
    m_deck.reset();
    m_workingCopy.reset();
    m_audio.reset();
}

// --- Keys ---------------------------------------------------------------------------

void PracticeWord::onScreenKey(const KeyEvent& event)
{
    if (event.repeat)
        return;
    const std::string& key = event.key;
    if (key == "Right" || key == "PageDown") {
        next();
    } else if (key == "Left" || key == "PageUp") {
        previous();
    } else if (key == "Space") {
        replayRecording();
    } else if (key == "M") {
        soundSwitchTapped();
    } else if (key == "D") {
        flipDetails(!detailsShown());
    } else if (event.isBack()) {
        menuTapped();
    } else if (key == "O" || key == "A") {
        // On the alphabet route the practice-settings button is hidden, and so is its key.
        ImageButton* button = key == "O" ? m_parts.practiceSettings : m_parts.fullAlphabet;
        if (button && button->isVisible())
            button->onRelease();
    } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
        // The script on screen has no button to press.
        const auto index = static_cast<std::size_t>(key[0] - '1');
        if (m_parts.scriptButtons[index]->isVisible())
            chooseScript(static_cast<Script>(index));
    } else {
        for (const SoundEntry& entry : kSoundButtons) {
            if (key == entry.key)
                soundButtonTapped(entry.kind);
        }
    }
}

std::span<const KeyHelp> PracticeWord::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "Right, Page Down", "next card" },
        { "Left, Page Up", "previous card" },
        { "1 to 5", "book, block, cursive, ancient, view all" },
        { "D", "view or hide the details" },
        { "Space", "hear the card again" },
        { "N, P, S", "name, pronunciation, sound" },
        { "M", "sound on or off" },
        { "O", "practice settings" },
        { "A", "the full alphabet" },
        { "Escape", "the menu" },
        { "At the end", "Tab and arrows move, Return presses" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

void PracticeWord::logProblem(std::string_view message) const
{
    log::debug(kLogSource, message);
}

}
