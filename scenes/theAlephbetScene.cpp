#include "scenes/theAlephbetScene.h"

#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "data/StoreValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "scenes/CardGridKeys.h"
#include "scenes/LetterGrid.h"
#include "services/AppContext.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/TopBar.h"

#include <string>
#include <string_view>

namespace quillora {

namespace {

struct Tab {
    const char* name;
    std::string_view group; // the value of `Alephbet`
    Size size;
    const char* image;
    const char* chosenImage; // also its pressed image
    const LetterGridKind& grid;
};

// From left to right, as the keys 1, 2 and 3 choose them.
const std::array<Tab, 3> kTabs { {
    { "standardTab", "Standard", { 87, 28 }, "Images/standard-btn.png", "Images/standard-btn-selected.png", letterGrid::standardWords },
    { "vowelsTab", "Vowels", { 79, 28 }, "Images/vowels-btn.png", "Images/vowels-btn-selected.png", letterGrid::vowelsWords },
    { "sofitTab", "Sofit", { 141, 28 }, "Images/softfinalforms-btn.png", "Images/softfinalforms-btn-selected.png", letterGrid::sofitWords },
} };
constexpr std::size_t kVowelsTab = 1;

constexpr std::string_view kTitle = "The Hebrew Alephbet";
constexpr float kTitleSize = 30;
constexpr std::string_view kNote = "(Read from right to left)";
constexpr float kNoteSize = 12;
constexpr float kNoteBelowBar = 15; // to the note's centre line
constexpr float kTabsBelowBar = 25; // to the tabs' top
constexpr float kVowelsTabCentre = 0.45f; // of the screen width
constexpr float kTabGap = 6;

constexpr std::string_view kScreenName = "The Alephbet";

}

TheAlephbetScene::TheAlephbetScene(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::theAlephbetScene, .reportedName = kScreenName })
{
}

void TheAlephbetScene::onBuild(const SceneParams&)
{
    Size area = engine().contentSize();
    addBackground("Images/main-bg.png");
    auto& bar = view().add<TopBar>(engine(), TopBar::Options { .title = std::string(kTitle), .titleSize = kTitleSize });
    m_back = bar.backButton();
    // The screen keeps its content: opened again, it only follows the store.
    m_back->onRelease = [this] { engine().scenes().gotoScene(sceneName::hebrewHomeScene); };
    float barHeight = TopBar::height(area.height);

    auto& note = view().add<Text>("note", std::string(kNote),
        TextStyle { "AdobeCaslonPro-Bold.ttf", kNoteSize, 0, TextAlign::Center, kBlack });
    note.setAnchor(0.5f, 0.5f);
    note.setPosition(area.width / 2, barHeight + kNoteBelowBar);

    // The Vowels tab is centred where it is asked; the other two sit beside it.
    const Tab& vowels = kTabs[kVowelsTab];
    float vowelsLeft = area.width * kVowelsTabCentre - vowels.size.width / 2;
    const float lefts[] = { vowelsLeft - kTabGap - kTabs[0].size.width, vowelsLeft, vowelsLeft + vowels.size.width + kTabGap };
    for (std::size_t i = 0; i < kTabCount; ++i) {
        auto& tab = view().add<ImageButton>(kTabs[i].name, kTabs[i].image, kTabs[i].chosenImage, kTabs[i].size);
        tab.setPosition(lefts[i], barHeight + kTabsBelowBar);
        tab.onRelease = [this, i] { tabReleased(i); };
        m_tabs[i] = &tab;
    }

    m_chosen = storedTab();
    showTab(m_chosen);
}

void TheAlephbetScene::onShown()
{
    // On every entry, not only when built: a practice stores its script, and a
    // card opened here must not take it over.
    if (!m_app.settings.save(settingsKey::scriptType, noScript))
        log::debug(sceneName::theAlephbetScene, "could not store scriptType");
}

void TheAlephbetScene::onShownAgain()
{
    // The store is not written: it already holds the group shown.
    std::size_t stored = storedTab();
    if (stored != m_chosen)
        switchTo(stored);
}

std::size_t TheAlephbetScene::storedTab() const
{
    std::optional<std::string> group = m_app.settings.read(settingsKey::Alephbet);
    for (std::size_t i = 0; i < kTabCount; ++i) {
        if (group == kTabs[i].group)
            return i;
    }
    // Every way here stores a group first; anything else shows the letters.
    log::debug(sceneName::theAlephbetScene, "Alephbet holds " + (group ? quotedForLog(group) : std::string("nothing")) + "; showing Standard");
    return 0;
}

void TheAlephbetScene::showTab(std::size_t tab)
{
    m_tabs[tab]->setImagePath(kTabs[tab].chosenImage);
    m_grid = &view().add<LetterGrid>(m_app, kTabs[tab].grid);
}

void TheAlephbetScene::tabReleased(std::size_t tab)
{
    if (tab == m_chosen)
        return;
    if (!m_app.settings.save(settingsKey::Alephbet, kTabs[tab].group))
        log::debug(sceneName::theAlephbetScene, "could not store Alephbet");
    switchTo(tab);
}

void TheAlephbetScene::switchTo(std::size_t tab)
{
    m_grid->removeSelf();
    m_tabs[m_chosen]->setImagePath(kTabs[m_chosen].image);
    m_chosen = tab;
    showTab(tab);
}

void TheAlephbetScene::onDestroy()
{
    m_back = nullptr;
    m_tabs = {};
    m_grid = nullptr;
}

void TheAlephbetScene::onScreenKey(const KeyEvent& event)
{
    cardGridKey(event, *m_grid, m_tabs, *m_back);
}

std::span<const KeyHelp> TheAlephbetScene::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "1, 2, 3", "standard, vowels, final forms" },
        { "Arrows", "move over the cards" },
        { "Return", "open the card" },
        { "Escape", "back" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

}
