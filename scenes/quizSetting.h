#pragma once

#include "platform/core/DisplayObject.h"
#include "ui/AppScreen.h"
#include "ui/CrossPromotionOverlay.h"
#include "ui/Dropdown.h"
#include "ui/FocusChain.h"

#include <string_view>

namespace quillora {

struct AppContext;
class CheckBox;
class ImageButton;
class SideMenu;
class Text;

// The quiz settings: the kind of quiz, the letter set it asks or else whether
// the vowel signs and the final forms join the letters. Every choice is stored the moment it is made, and
// every build starts from a character quiz over the letters alone, so Start
// always finds a complete setting. Start opens the quiz, the statistics button
// the statistics; back removes the screen. The review quiz is listed after the
// kinds; while the learner has answered no card it says there is nothing to
// review, and Start opens the list on the other quizzes instead.
//
// On a keyboard, Tab and the arrows move a focus over the quiz-type box, the
// check boxes, Start, the statistics button, the menu icon and back; Return or
// Space act on the focused control, Down opens the focused box's list, and with
// nothing focused Return is Start. Escape is the back button. An open list or
// the shown side menu takes the keys first: the arrows move in it, Return picks
// or opens, Escape closes it. While the cross-promotion overlay is up it takes
// the keys: Escape closes it, as its close button does.
class QuizSetting final : public AppScreen {
public:
    explicit QuizSetting(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    void formKeys(const KeyEvent& event);
    void build();
    CheckBox& addCheckBox(const std::string& name, const std::string& label, std::string_view key, float centreY);
    void typeBoxTapped();
    void selectType(std::string_view type);
    void letterSetBoxTapped();
    void selectLetterSet(std::string_view set);
    // The learner has answered no card yet, so a review would ask nothing.
    bool nothingToReview() const;
    void startTapped();
    void sideMenuTapped();
    void leave(const char* target);
    void back();

    // The cross-promotion overlay's decision on each entry: when it is due, its
    // counters are updated and it is placed over the screen and kept in m_overlay.
    void showOverlayIfDue();
    // While the overlay is up the side-menu button does nothing.
    bool overlayShown() const { return static_cast<bool>(m_overlay); }

    Dropdown m_type;
    Dropdown m_letterSet;
    Text* m_description = nullptr;
    ImageButton* m_back = nullptr;
    ImageButton* m_menuIcon = nullptr;
    ImageButton* m_start = nullptr;
    SideMenu* m_sideMenu = nullptr;
    FocusChain m_focus;
    WeakRef<CrossPromotionOverlay> m_overlay;
    bool m_reviewChosen = false;
};

}
