#include "scenes/practiceSetting.h"

#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "practice/LetterSets.h"
#include "scenes/practiceWord.h"
#include "services/AppContext.h"
#include "ui/CheckBox.h"
#include "ui/CrossPromotionOverlay.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/SettingsForm.h"
#include "ui/SideMenu.h"
#include "ui/TopBar.h"

#include <algorithm>
#include <functional>

namespace quillora {

namespace {

constexpr std::string_view kDefaultSequence = "IN ORDER";
constexpr std::string_view kDefaultScript = "BOOK";

// The content area is 320 units high in every window shape and from 427 (4:3)
// to 640 (2:1) wide, so the pictures keep their own sizes in content units and
// every shape, the two tablets included, gets the same layout: the widest row
// (a 200-unit label and a 140-unit drop-down, 8 units either side of the centre
// line) fits the narrowest screen, and the script list, opened below the last
// row, ends above the bottom edge. The letter set's list, the longest, opens
// below the first row, over the rows under it.
constexpr float kFirstRow = 0.18f; // centre of the first row, of the screen height
constexpr float kRowPitch = 0.0885f; // of the screen height: a little over a label's 28 units
constexpr float kStartRow = 0.8f; // centre of Start, of the screen height
constexpr Size kLabelSize { 200, 28 };
constexpr Size kDropdownSize { 140, 26 };
constexpr Size kStartSize { 170, 40 };
// A list's panel is as wide as its drop-down; its entries sit 2 units in from
// its sides and 3 from its top and bottom.
constexpr Size kEntrySize { 136, 20 };
constexpr float kListSide = 2;
constexpr float kListEdge = 3;
// The drop-down's picture keeps its left 114 units for the text; the entries'
// texts line up with it.
constexpr float kTextInset = 6;

TextStyle choiceStyle(const char* font = "AdobeCaslonPro-Regular.ttf")
{
    return { font, 10, 0, TextAlign::Left, kInk };
}

// In the lists the script's own name is set in the Hebrew face.
TextStyle entryStyle(std::string_view entry)
{
    return entry == "CURSIVE" ? choiceStyle("AdobeHebrew-Bold") : choiceStyle();
}

template<typename Values>
bool isOneOf(const std::optional<std::string>& value, const Values& values)
{
    return value && std::find(values.begin(), values.end(), *value) != values.end();
}

}

PracticeSetting::PracticeSetting(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::practiceSetting, .remembered = true, .reportedName = "Practice Settings" })
{
}

void PracticeSetting::onBuild(const SceneParams&)
{
    m_database = m_app.content.openWorkingCopy();

    // Back from the flash cards, whose practice-settings button has just stored
    // the script and details state on screen, the learner goes on with the same
    // choices; every other way in starts a new practice from the defaults.
    if (engine().scenes().previousSceneName() == sceneName::practiceWord) {
        build(keptChoices());
        // The outcome is not looked at: the database layer has logged a failure,
        // and the screen stays as it is.
        if (m_database)
            static_cast<void>(writePracticeSetting(m_app.settings, *m_database));
    } else {
        build(storeDefaults());
    }
}

PracticeSetting::Choices PracticeSetting::storeDefaults()
{
    if (!m_app.settings.save({ { settingsKey::charcterSequence, kDefaultSequence }, { settingsKey::scriptType, kDefaultScript },
            { settingsKey::hide_Details, 0 }, { settingsKey::include_Vowels, 0 }, { settingsKey::include_Sofits, 0 } }))
        log::debug(sceneName::practiceSetting, "could not store the default choices");
    if (!m_app.settings.save(settingsKey::practiceLetterSet, LetterSet::noSet()))
        log::debug(sceneName::practiceSetting, "could not store the default letter set");
    return { std::string(LetterSet::noSet()), std::string(kDefaultSequence), std::string(kDefaultScript) };
}

PracticeSetting::Choices PracticeSetting::keptChoices()
{
    // A choice the store does not hold (never made, as after a card opened from
    // the alphabet, or damaged) is shown and stored as its default, so that what
    // the screen shows is what Start copies.
    auto repair = [this](std::string_view key, const StoreValue& value) {
        log::debug(sceneName::practiceSetting, std::string(key) + " held no valid choice; stored " + value.text());
        if (!m_app.settings.save(key, value))
            log::debug(sceneName::practiceSetting, "could not store " + std::string(key));
    };
    auto text = [&](std::string_view key, const auto& values, std::string_view fallback) {
        std::optional<std::string> stored = m_app.settings.read(key);
        if (isOneOf(stored, values))
            return *stored;
        repair(key, fallback);
        return std::string(fallback);
    };
    auto flag = [&](std::string_view key) {
        std::optional<double> stored = m_app.settings.readNumber(key);
        if (stored != 1.0 && stored != 0.0)
            repair(key, 0);
        return stored == 1.0;
    };
    Choices choices;
    choices.letterSet = text(settingsKey::practiceLetterSet, LetterSet::listNames(), LetterSet::noSet());
    choices.sequence = text(settingsKey::charcterSequence, characterSequences, kDefaultSequence);
    choices.script = text(settingsKey::scriptType, scriptTypes, kDefaultScript);
    choices.hideDetails = flag(settingsKey::hide_Details);
    choices.includeVowels = flag(settingsKey::include_Vowels);
    choices.includeSofits = flag(settingsKey::include_Sofits);
    return choices;
}

void PracticeSetting::build(const Choices& choices)
{
    Size area = engine().contentSize();
    addBackground("Images/Menu/light-blue-background.png");

    auto& bar = view().add<TopBar>(engine(), TopBar::Options { .title = "Practice Settings", .titleSize = 30, .menuIcon = true });
    m_back = bar.backButton();
    m_back->onRelease = [this] { back(); };
    m_menuIcon = bar.menuIcon();
    m_menuIcon->onRelease = [this] { sideMenuTapped(); };

    auto rowY = [&area](int row) { return area.height * (kFirstRow + kRowPitch * static_cast<float>(row)); };
    addLabel("letterSetLabel", "Images/PracticeSetting/letterSet.png", rowY(0));
    addLabel("sequenceLabel", "Images/PracticeSetting/showCharacters.png", rowY(1));
    addLabel("hideDetailsLabel", "Images/PracticeSetting/hideCharacterDetails.png", rowY(2));
    addLabel("includeVowelsLabel", "Images/PracticeSetting/includeVowels.png", rowY(3));
    addLabel("includeSofitsLabel", "Images/PracticeSetting/includeSofits.png", rowY(4));
    addLabel("scriptLabel", "Images/PracticeSetting/chooseScriptType.png", rowY(5));

    m_hideDetails = &addCheckBox("hideDetails", choices.hideDetails, settingsKey::hide_Details, rowY(2));
    m_includeVowels = &addCheckBox("includeVowels", choices.includeVowels, settingsKey::include_Vowels, rowY(3));
    m_includeSofits = &addCheckBox("includeSofits", choices.includeSofits, settingsKey::include_Sofits, rowY(4));
    CheckBox* boxes[] = { m_hideDetails, m_includeVowels, m_includeSofits };

    m_start = &view().add<ImageButton>("start", "Images/PracticeSetting/StartPracticeButton.png",
        "Images/PracticeSetting/StartPracticeButton.png", kStartSize);
    m_start->setAnchor(0.5f, 0.5f);
    m_start->setPosition(area.width / 2, area.height * kStartRow);
    m_start->onRelease = [this] { start(); };

    // The drop-downs come last, so that their lists open over everything above.
    m_sequence = addDropdown("sequence", choices.sequence, rowY(1), "Images/PracticeSetting/btns/dropMenuShowCharacter.png",
        characterSequences, [this](std::string_view entry) { selectCharacters(entry); });
    m_script = addDropdown("script", choices.script, rowY(5), "Images/PracticeSetting/btns/dropMenuScriptType@4x.png", scriptTypes,
        [this](std::string_view entry) { selectScript(entry); });
    // Last of all: its list is the longest and opens over the rows below it.
    // The Hebrew face sets the families' letters and the Latin names alike.
    m_letterSet = addDropdown("letterSet", choices.letterSet, rowY(0), "Images/PracticeSetting/btns/dropMenuScriptType@4x.png",
        LetterSet::listNames(), [this](std::string_view entry) { selectLetterSet(entry); }, choiceStyle("AdobeHebrew-Bold"));
    for (Dropdown* dropdown : { &m_letterSet, &m_sequence, &m_script }) {
        dropdown->box().onTap = [this, dropdown](const TapEvent&) {
            dropdownTapped(*dropdown);
            return true;
        };
    }

    // Down the rows, then Start, then the top bar's two buttons.
    m_focus = FocusChain(view());
    settingsForm::addToFocus(m_focus, m_letterSet);
    settingsForm::addToFocus(m_focus, m_sequence);
    for (CheckBox* box : boxes)
        settingsForm::addToFocus(m_focus, *box);
    settingsForm::addToFocus(m_focus, m_script);
    m_focus.add(*m_start);
    m_focus.add(*m_menuIcon);
    m_focus.add(*m_back);
}

void PracticeSetting::addLabel(const std::string& name, const std::string& picture, float centreY)
{
    // The picture's text ends at its right edge, just left of the centre line.
    auto& label = view().add<Image>(name, picture, kLabelSize);
    label.setAnchor(1, 0.5f);
    label.setPosition(engine().contentSize().width / 2 - settingsForm::kLabelGap, centreY);
}

Dropdown PracticeSetting::addDropdown(const std::string& name, const std::string& value, float centreY,
    const std::string& panel, std::span<const std::string_view> entries, const Dropdown::Select& select,
    std::optional<TextStyle> style)
{
    // A drop-down given a style of its own sets its value and every entry in it.
    DropdownLook look { "Images/PracticeSetting/dropdown.png", kDropdownSize, panel, "Images/PracticeSetting/btns/btnShowCharacter.png",
        kEntrySize, kListSide, kListEdge, kTextInset, style.value_or(choiceStyle()),
        style ? std::function<TextStyle(std::string_view)>([style](std::string_view) { return *style; }) : entryStyle };
    Point topLeft { engine().contentSize().width / 2 + settingsForm::kLabelGap, centreY - kDropdownSize.height / 2 };
    return Dropdown(view(), name, look, topLeft, value, entries, select);
}

CheckBox& PracticeSetting::addCheckBox(const std::string& name, bool checked, std::string_view key, float centreY)
{
    auto& box = view().add<CheckBox>(name, checked);
    const Point at = settingsForm::checkBoxCentre(engine().contentSize(), centreY);
    box.setPosition(at.x, at.y);
    settingsForm::storeEachChange(box, m_app.settings, key, sceneName::practiceSetting);
    return box;
}

void PracticeSetting::show(const Choices& choices)
{
    m_letterSet.show(choices.letterSet);
    m_sequence.show(choices.sequence);
    m_script.show(choices.script);
    m_hideDetails->setChecked(choices.hideDetails);
    m_includeVowels->setChecked(choices.includeVowels);
    m_includeSofits->setChecked(choices.includeSofits);
}

void PracticeSetting::onShownAgain()
{
    // Other screens share these keys: the quiz settings set the include choices
    // to 0 when they are built, the alphabet stores no script. What Start copies
    // is what the store holds, so that is what the screen shows; lists that were
    // left open stay open.
    show(keptChoices());
}

void PracticeSetting::onShown()
{
    replaceSideMenu();
    showOverlayIfDue();
}

void PracticeSetting::showOverlayIfDue()
{
    // Back and the side-menu button lie under the overlay's backdrop, which takes their touches.
    if (CrossPromotionOverlay* overlay = CrossPromotionOverlay::showIfDue(m_app, view())) {
        m_overlay = overlay->weakAs<CrossPromotionOverlay>();
        // It covers every control and takes every key.
        offerKeysWhileShown(m_overlay);
    }
}

void PracticeSetting::onExit()
{
    dropSideMenu();
}

void PracticeSetting::onDestroy()
{
    m_database.reset();
    m_letterSet = {};
    m_sequence = {};
    m_script = {};
    m_hideDetails = nullptr;
    m_includeVowels = nullptr;
    m_includeSofits = nullptr;
    m_back = nullptr;
    m_menuIcon = nullptr;
    m_start = nullptr;
    m_sideMenu = nullptr;
    m_focus = {};
}

void PracticeSetting::replaceSideMenu()
{
    dropSideMenu();
    m_sideMenu = &view().add<SideMenu>(m_app, "sideMenu", TopBar::height(engine().contentSize().height));
    m_sideMenu->setVisible(false);
    // Shown, the column covers what lies under it, the gaps between its entries
    // and the filler below them included.
    m_sideMenu->onTouch = [](const TouchEvent&) { return true; };
}

void PracticeSetting::dropSideMenu()
{
    if (m_sideMenu) {
        m_sideMenu->removeSelf();
        m_sideMenu = nullptr;
    }
}

void PracticeSetting::dropdownTapped(Dropdown& tapped)
{
    if (tapped.isOpen()) {
        tapped.setOpen(false);
        return;
    }
    for (Dropdown* other : { &m_letterSet, &m_sequence, &m_script })
        other->setOpen(false);
    if (m_sideMenu)
        m_sideMenu->setVisible(false);
    tapped.setOpen(true);
}

void PracticeSetting::selectLetterSet(std::string_view set)
{
    m_letterSet.show(set);
    m_letterSet.setOpen(false);
    if (!m_app.settings.save(settingsKey::practiceLetterSet, set))
        log::debug(sceneName::practiceSetting, "could not store practiceLetterSet");
}

void PracticeSetting::selectCharacters(std::string_view sequence)
{
    m_sequence.show(sequence);
    m_sequence.setOpen(false);
    if (!m_app.settings.save(settingsKey::charcterSequence, sequence))
        log::debug(sceneName::practiceSetting, "could not store charcterSequence");
}

void PracticeSetting::selectScript(std::string_view script)
{
    m_script.show(script);
    m_sequence.setOpen(false);
    m_script.setOpen(false);
    if (!m_app.settings.save(settingsKey::scriptType, script))
        log::debug(sceneName::practiceSetting, "could not store scriptType");
}

void PracticeSetting::start()
{
    if (!m_app.settings.save(settingsKey::Alephbet, "Standard"))
        log::debug(sceneName::practiceSetting, "could not store Alephbet");
    // Without a working copy the flash cards still open; the database layer has
    // said why it could not be opened. Failed statements are logged there too.
    if (m_database) {
        // Every run begins at the first card, whatever position the flash
        // cards stored on their way here.
        static_cast<void>(writeLastQuestionNo(*m_database, 1));
        static_cast<void>(writePracticeSetting(m_app.settings, *m_database));
    }
    discardAndGo(engine().scenes(), sceneName::practiceSetting, sceneName::practiceWord,
        { .effect = SceneEffect::SlideUp, .params = PracticeWordParams { CardType::Standard } });
}

void PracticeSetting::back()
{
    if (overlayShown())
        return;
    // This screen keeps its content: opened again, it shows what it showed.
    engine().scenes().gotoScene(sceneName::hebrewHomeScene);
}

void PracticeSetting::sideMenuTapped()
{
    if (overlayShown() || !m_sideMenu)
        return;
    bool show = !m_sideMenu->isVisible();
    m_sideMenu->setVisible(show);
    if (show)
        m_sideMenu->toFront();
}

void PracticeSetting::onScreenKey(const KeyEvent& event)
{
    formKeys(event);
    // One focus shows at a time: a list or the side menu open over the
    // controls has its own.
    m_focus.showFrame(!(m_letterSet.isOpen() || m_sequence.isOpen() || m_script.isOpen() || (m_sideMenu && m_sideMenu->isVisible())));
}

void PracticeSetting::formKeys(const KeyEvent& event)
{
    if (settingsForm::openListKey(event, { &m_letterSet, &m_sequence, &m_script }))
        return;
    // Escape closes the shown side menu as the menu icon would.
    if (m_sideMenu && m_sideMenu->keyWhileShown(event, m_menuIcon->onRelease))
        return;
    if (event.isBack()) {
        if (!event.repeat)
            m_back->onRelease();
        return;
    }
    if (settingsForm::formKey(event, m_focus, { &m_letterSet, &m_sequence, &m_script }))
        return;
    // A held key acts once.
    if (event.isEnter() && !event.repeat)
        m_start->onRelease();
}

std::span<const KeyHelp> PracticeSetting::keysHelp() const
{
    return settingsForm::kKeys;
}

}
