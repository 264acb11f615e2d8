#include "scenes/quizSetting.h"

#include <algorithm>

#include "data/ProgressStore.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "practice/LetterSets.h"
#include "quiz/QuizKind.h"
#include "services/AppContext.h"
#include "ui/CheckBox.h"
#include "ui/CrossPromotionOverlay.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/SettingsForm.h"
#include "ui/SideMenu.h"
#include "ui/Tablet.h"
#include "ui/TopBar.h"

namespace quillora {

namespace {

// Sizes are in units of the pictures' own sizes, scaled so that a control is
// one unit height high: 6.9 % of the screen height, 6 % on the tablets, where
// the box also stands a little lower.
constexpr float kUnitHeight = 0.069f;
constexpr float kTabletUnitHeight = 0.06f;
constexpr float kBoxRow = 0.2f; // centre of the quiz-type box, of the screen height
constexpr float kTabletBoxRow = 0.228f;
// The letter set's box stands under the quiz-type box, so that its list, the
// longest, has the room below it down to the buttons.
constexpr float kLetterSetRow = 0.31f;
constexpr float kDescriptionRow = 0.43f;
constexpr float kVowelsRow = 0.56f;
constexpr float kSofitsRow = 0.66f;
constexpr float kButtonsRow = 0.8f;
constexpr float kDescriptionWidth = 0.8f; // of the screen width

// The pictures' own sizes: the box writes the type in its left part, and the
// list's three entries sit 3 units inside the panel's border.
constexpr float kPictureUnit = 26;
constexpr Size kBoxSize { 200, 26 };
constexpr Size kEntrySize { 194, 22 };
constexpr float kListBorder = 3;
constexpr float kTextInset = 8;
constexpr Size kButtonSize { 150, 40 };
constexpr float kButtonGap = 8;
constexpr float kLabelSize = 15;
constexpr float kTextSize = 12;

// Content units per unit of the pictures' own sizes.
float pictureScale(const Engine& engine)
{
    float unit = isTablet(engine.device()) ? kTabletUnitHeight : kUnitHeight;
    return engine.contentSize().height * unit / kPictureUnit;
}

Size scaled(Size size, float scale)
{
    return { size.width * scale, size.height * scale };
}

// In place of the review's description while there is nothing to review.
constexpr std::string_view kNothingToReview
    = "No letter has been answered yet, so there is nothing to review. Take a character, name or pronunciation quiz first";

}

QuizSetting::QuizSetting(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::quizSetting, .remembered = true, .reportedName = "Quiz Settings", .report = Report::OnBuild })
{
}

void QuizSetting::onBuild(const SceneParams&)
{
    // The box and the list are never set from the store: a choice made in the
    // practice settings or on an earlier visit never carries into this one.
    if (!m_app.settings.save({ { settingsKey::include_Vowels, 0 }, { settingsKey::include_Sofits, 0 } }))
        log::debug(sceneName::quizSetting, "could not store the include choices");
    build();
    if (!m_app.settings.save({ { settingsKey::quizType, QuizKind::first().name }, { settingsKey::include_Vowels, 0 }, { settingsKey::include_Sofits, 0 },
            { settingsKey::quizLetterSet, LetterSet::noSet() } }))
        log::debug(sceneName::quizSetting, "could not store the default choices");
}

void QuizSetting::build()
{
    Size area = engine().contentSize();
    bool tablet = isTablet(engine().device());
    float scale = pictureScale(engine());
    addBackground("Images/Menu/light-blue-background.png");

    auto& bar = view().add<TopBar>(engine(), TopBar::Options { .title = "Quiz Settings", .titleSize = 30, .menuIcon = true });
    m_back = bar.backButton();
    m_back->onRelease = [this] { back(); };
    m_menuIcon = bar.menuIcon();
    m_menuIcon->onRelease = [this] { sideMenuTapped(); };

    // The label and the box, as one row centred on the screen.
    float boxY = area.height * (tablet ? kTabletBoxRow : kBoxRow);
    Size box = scaled(kBoxSize, scale);
    auto& label = view().add<Text>("typeLabel", "Choose quiz type:", TextStyle { "AdobeHebrew-Regular", kLabelSize * scale, 0, TextAlign::Left, kInk });
    float rowLeft = (area.width - label.size().width - settingsForm::kLabelGap - box.width) / 2;
    label.setAnchor(0, 0.5f);
    label.setPosition(rowLeft, boxY);

    m_description = &view().add<Text>("description", std::string(QuizKind::first().whatItAsks),
        TextStyle { "AdobeHebrew-Regular", kLabelSize * scale, area.width * kDescriptionWidth, TextAlign::Center, kInk });
    m_description->setAnchor(0.5f, 0.5f);
    m_description->setPosition(area.width / 2, area.height * kDescriptionRow);

    CheckBox& vowels = addCheckBox("includeVowels", "Include vowels:", settingsKey::include_Vowels, area.height * kVowelsRow);
    CheckBox& sofits = addCheckBox("includeSofits", "Include sofits:", settingsKey::include_Sofits, area.height * kSofitsRow);

    Size button = scaled(kButtonSize, scale);
    auto addButton = [&](const char* name, const char* image, const char* pressed, float centreX, const char* target) -> ImageButton& {
        auto& added = view().add<ImageButton>(name, image, pressed, button);
        added.setAnchor(0.5f, 0.5f);
        added.setPosition(centreX, area.height * kButtonsRow);
        added.onRelease = [this, target] { leave(target); };
        return added;
    };
    float offset = (button.width + kButtonGap) / 2;
    m_start = &addButton("start", "Images/QuizSetting/start-quiz-btn.png", "Images/QuizSetting/start-quiz-btn-select.png",
        area.width / 2 - offset, sceneName::quizWord);
    m_start->onRelease = [this] { startTapped(); };
    ImageButton& statistics = addButton("statistics", "Images/QuizSetting/viewquizstats-btn.png", "Images/QuizSetting/viewquizstats-btn-select.png",
        area.width / 2 + offset, sceneName::quizStats);

    m_sideMenu = &view().add<SideMenu>(m_app, "sideMenu", TopBar::height(area.height));
    m_sideMenu->setVisible(false);
    // Shown, the column covers what lies under it, its gaps included.
    m_sideMenu->onTouch = [](const TouchEvent&) { return true; };

    // The box comes last, so that its list opens over everything else.
    DropdownLook look { "Images/QuizSetting/quizdropdown.png", box, "Images/QuizSetting/newquizdropdown.png",
        "Images/PracticeSetting/btns/btnShowCharacter.png", scaled(kEntrySize, scale), kListBorder * scale, kListBorder * scale,
        kTextInset * scale, TextStyle { "AdobeCaslonPro-Regular.ttf", kTextSize * scale, 0, TextAlign::Left, kInk },
        [scale](std::string_view) { return TextStyle { "AdobeHebrew-Bold", kTextSize * scale, 0, TextAlign::Left, kInk }; } };
    m_type = Dropdown(view(), "type", look, { rowLeft + label.size().width + settingsForm::kLabelGap, boxY - box.height / 2 }, std::string(QuizKind::first().name),
        QuizKind::typeNames(), [this](std::string_view type) { selectType(type); });
    m_type.box().onTap = [this](const TapEvent&) {
        typeBoxTapped();
        return true;
    };

    // Under the quiz-type box and lined up with it; its list opens in front of
    // everything, as the quiz-type list does.
    const float boxLeft = rowLeft + label.size().width + settingsForm::kLabelGap;
    const float setY = area.height * kLetterSetRow;
    auto& setLabel = view().add<Text>("letterSetLabel", "Letter set:", TextStyle { "AdobeHebrew-Regular", kLabelSize * scale, 0, TextAlign::Right, kInk });
    setLabel.setAnchor(1, 0.5f);
    setLabel.setPosition(boxLeft - settingsForm::kLabelGap, setY);
    DropdownLook setLook = look;
    setLook.boxStyle.font = "AdobeHebrew-Bold";
    m_letterSet = Dropdown(view(), "letterSet", setLook, { boxLeft, setY - box.height / 2 }, std::string(LetterSet::noSet()),
        LetterSet::listNames(), [this](std::string_view set) { selectLetterSet(set); });
    m_letterSet.box().onTap = [this](const TapEvent&) {
        letterSetBoxTapped();
        return true;
    };

    // Down the screen, then the top bar's two buttons.
    m_focus = FocusChain(view());
    settingsForm::addToFocus(m_focus, m_type);
    settingsForm::addToFocus(m_focus, m_letterSet);
    settingsForm::addToFocus(m_focus, vowels);
    settingsForm::addToFocus(m_focus, sofits);
    m_focus.add(*m_start);
    m_focus.add(statistics);
    m_focus.add(*m_menuIcon);
    m_focus.add(*m_back);
}

CheckBox& QuizSetting::addCheckBox(const std::string& name, const std::string& label, std::string_view key, float centreY)
{
    Size area = engine().contentSize();
    float scale = pictureScale(engine());
    // The label ends just left of the centre line, the box starts just right of it.
    auto& text = view().add<Text>(name + "Label", label, TextStyle { "AdobeHebrew-Regular", kLabelSize * scale, 0, TextAlign::Right, kInk });
    text.setAnchor(1, 0.5f);
    text.setPosition(area.width / 2 - settingsForm::kLabelGap, centreY);
    auto& box = view().add<CheckBox>(name, false);
    box.setScale(scale);
    const Point at = settingsForm::checkBoxCentre(area, centreY, scale);
    box.setPosition(at.x, at.y);
    settingsForm::storeEachChange(box, m_app.settings, key, sceneName::quizSetting);
    return box;
}

void QuizSetting::onShown()
{
    showOverlayIfDue();
}

void QuizSetting::showOverlayIfDue()
{
    // The back button still works over the overlay: its touches pass the backdrop.
    const float bar = TopBar::height(engine().contentSize().height);
    if (CrossPromotionOverlay* overlay = CrossPromotionOverlay::showIfDue(m_app, view(), Box { 0, 0, bar, bar })) {
        m_overlay = overlay->weakAs<CrossPromotionOverlay>();
        // Escape closes it, as its close button does.
        offerKeysWhileShown(m_overlay);
    }
}

void QuizSetting::onDestroy()
{
    m_type = {};
    m_letterSet = {};
    m_description = nullptr;
    m_back = nullptr;
    m_menuIcon = nullptr;
    m_start = nullptr;
    m_sideMenu = nullptr;
    m_focus = {};
    m_reviewChosen = false;
}

void QuizSetting::typeBoxTapped()
{
    m_sideMenu->setVisible(false);
    m_letterSet.setOpen(false);
    m_type.setOpen(!m_type.isOpen());
}

void QuizSetting::letterSetBoxTapped()
{
    m_sideMenu->setVisible(false);
    m_type.setOpen(false);
    m_letterSet.setOpen(!m_letterSet.isOpen());
}

void QuizSetting::selectLetterSet(std::string_view set)
{
    m_letterSet.setOpen(false);
    m_letterSet.show(set);
    if (!m_app.settings.save(settingsKey::quizLetterSet, set))
        log::debug(sceneName::quizSetting, "could not store quizLetterSet");
}

void QuizSetting::selectType(std::string_view type)
{
    m_type.setOpen(false);
    m_type.show(type);
    const QuizKind* kind = QuizKind::typeNamed(type);
    m_reviewChosen = kind && kind->isReview();
    m_description->setText(std::string(m_reviewChosen && nothingToReview() ? kNothingToReview : kind ? kind->whatItAsks : ""));
    if (!m_app.settings.save(settingsKey::quizType, type))
        log::debug(sceneName::quizSetting, "could not store quizType");
}

bool QuizSetting::nothingToReview() const
{
    // A store that cannot be read has said why; there is nothing to review from it either.
    const std::optional<std::vector<CardMemory>> known = m_app.progress.memories();
    // The listening quiz's cards are its own, and not reviewed.
    return !known || std::all_of(known->begin(), known->end(), [](const CardMemory& memory) { return memory.kind == QuizKind::listening().name; });
}

void QuizSetting::startTapped()
{
    // No empty quiz: the list opens on the quizzes that can be taken.
    if (m_reviewChosen && nothingToReview()) {
        m_sideMenu->setVisible(false);
        m_type.setOpen(true);
        return;
    }
    leave(sceneName::quizWord);
}

void QuizSetting::sideMenuTapped()
{
    if (overlayShown())
        return;
    bool show = !m_sideMenu->isVisible();
    m_sideMenu->setVisible(show);
    if (show)
        m_sideMenu->toFront();
}

void QuizSetting::leave(const char* target)
{
    discardAndGo(engine().scenes(), sceneName::quizSetting, target, { .effect = SceneEffect::SlideUp });
}

void QuizSetting::back()
{
    // Content and own state go: the next visit starts as the first did.
    engine().scenes().removeScene(sceneName::quizSetting);
    engine().scenes().gotoScene(sceneName::hebrewHomeScene);
}

void QuizSetting::onScreenKey(const KeyEvent& event)
{
    formKeys(event);
    // One focus shows at a time: a list or the side menu open over the
    // controls has its own.
    m_focus.showFrame(!(m_type.isOpen() || m_letterSet.isOpen() || (m_sideMenu && m_sideMenu->isVisible())));
}

void QuizSetting::formKeys(const KeyEvent& event)
{
    if (!m_start)
        return;
    if (settingsForm::openListKey(event, { &m_type, &m_letterSet }))
        return;
    // Escape closes the shown side menu as the menu icon would.
    if (m_sideMenu && m_sideMenu->keyWhileShown(event, m_menuIcon->onRelease))
        return;
    if (event.isBack()) {
        // The back button leaves over the overlay too.
        if (!event.repeat)
            m_back->onRelease();
        return;
    }
    if (settingsForm::formKey(event, m_focus, { &m_type, &m_letterSet }))
        return;
    // A held key acts once.
    if (event.isEnter() && !event.repeat && !overlayShown())
        m_start->onRelease();
}

std::span<const KeyHelp> QuizSetting::keysHelp() const
{
    return settingsForm::kKeys;
}

}
