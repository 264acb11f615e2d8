#pragma once

#include "platform/core/DisplayObject.h"
#include "ui/AppScreen.h"
#include "ui/CrossPromotionOverlay.h"
#include "ui/Dropdown.h"

#include <string_view>

namespace quillora {

struct AppContext;
class ImageButton;
class SideMenu;
class Text;

// The quiz settings: the kind of quiz and whether the vowel signs and the final
// forms join the letters. Every choice is stored the moment it is made, and
// every build starts from a character quiz over the letters alone, so Start
// always finds a complete setting. Start opens the quiz, the statistics button
// the statistics; back removes the screen.
//
// On a keyboard, Return is Start and Escape the back button. Escape first
// closes an open list or the shown side menu, and Return does nothing while
// either is open. While the cross-promotion overlay is up it takes the keys:
// Escape closes it, as its close button does; the back button still leaves.
class QuizSetting final : public AppScreen {
public:
    explicit QuizSetting(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;

private:
    void build();
    void addCheckBox(const std::string& name, const std::string& label, std::string_view key, float centreY);
    void typeBoxTapped();
    void selectType(std::string_view type);
    void sideMenuTapped();
    void leave(const char* target);
    void back();
    bool somethingOpen() const;

    // The cross-promotion overlay's decision on each entry: when it is due, its
    // counters are updated and it is placed over the screen and kept in m_overlay.
    void showOverlayIfDue();
    // While the overlay is up the side-menu button does nothing.
    bool overlayShown() const { return static_cast<bool>(m_overlay); }

    Dropdown m_type;
    Text* m_description = nullptr;
    ImageButton* m_back = nullptr;
    ImageButton* m_menuIcon = nullptr;
    ImageButton* m_start = nullptr;
    SideMenu* m_sideMenu = nullptr;
    WeakRef<CrossPromotionOverlay> m_overlay;
};

}
