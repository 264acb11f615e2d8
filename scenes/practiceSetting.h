#pragma once

#include "data/Database.h"
#include "platform/core/DisplayObject.h"
#include "platform/core/TextStyle.h"
#include "ui/AppScreen.h"
#include "ui/CrossPromotionOverlay.h"
#include "ui/Dropdown.h"
#include "ui/FocusChain.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillora {

struct AppContext;
class CheckBox;
class Group;
class ImageButton;
class SideMenu;
class Text;

// The practice settings: the letter set or the groups to practise, the order of the cards, whether their details start
// hidden, whether the vowel signs and the final forms join the letters, and the
// script they are shown in. Every choice is stored the moment it is made; Start
// copies them into the working copy's PracticeSetting row and opens the flash
// cards at their first card. Built on the way back from the flash cards it keeps
// the stored choices; built from anywhere else it starts from the defaults.
// Shown again with its content kept, it shows the choices the store holds then,
// which the quiz settings (the include choices) and the alphabet (the script)
// may have written meanwhile.
//
// On a keyboard, Tab and the arrows move a focus over the drop-downs, the
// check boxes, Start, the menu icon and back; Return or Space act on the
// focused control, Down opens a focused drop-down's list, and with nothing
// focused Return is Start. Escape is the back button. Whatever is open over the
// screen takes the keys first: in an open list the arrows move and Return
// picks, in the shown side menu they move over its entries and Return opens
// one, and Escape closes either. While the cross-promotion overlay is up it
// takes the keys: Escape closes it.
class PracticeSetting final : public AppScreen {
public:
    explicit PracticeSetting(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onShownAgain() override;
    void onExit() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    void formKeys(const KeyEvent& event);
    struct Choices {
        std::string letterSet;
        std::string sequence;
        std::string script;
        bool hideDetails = false;
        bool includeVowels = false;
        bool includeSofits = false;
    };

    Choices storeDefaults();
    Choices keptChoices();
    void build(const Choices& choices);
    void show(const Choices& choices);
    void addLabel(const std::string& name, const std::string& picture, float centreY);
    Dropdown addDropdown(const std::string& name, const std::string& value, float centreY, const std::string& panel,
        std::span<const std::string_view> entries, const Dropdown::Select& select, std::optional<TextStyle> style = {});
    CheckBox& addCheckBox(const std::string& name, bool checked, std::string_view key, float centreY);

    void dropdownTapped(Dropdown& tapped);
    void selectLetterSet(std::string_view set);
    void selectCharacters(std::string_view sequence);
    void selectScript(std::string_view script);
    void start();
    void back();
    void sideMenuTapped();
    void replaceSideMenu();
    void dropSideMenu();

    // The cross-promotion overlay's decision on each entry: when it is due, its
    // counters are updated and it is placed over the screen and kept in m_overlay.
    void showOverlayIfDue();
    // While the overlay is up, back, the side-menu button and the keys do nothing.
    bool overlayShown() const { return static_cast<bool>(m_overlay); }

    // The working copy, open from the create step to the destroy step; none when it cannot be opened.
    std::optional<Database> m_database;
    Dropdown m_letterSet;
    Dropdown m_sequence;
    Dropdown m_script;
    CheckBox* m_hideDetails = nullptr;
    CheckBox* m_includeVowels = nullptr;
    CheckBox* m_includeSofits = nullptr;
    ImageButton* m_back = nullptr;
    ImageButton* m_menuIcon = nullptr;
    ImageButton* m_start = nullptr;
    SideMenu* m_sideMenu = nullptr;
    FocusChain m_focus;
    // The overlay over this screen; it reads as null once the overlay is gone.
    WeakRef<CrossPromotionOverlay> m_overlay;
};

}
