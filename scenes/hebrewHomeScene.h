#pragma once

#include "platform/core/Canvas.h"
#include "ui/AppScreen.h"
#include "ui/FocusChain.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct AppContext;
class DisplayObject;
class Group;
class ImageButton;

// The home screen: the menu column down the right edge, the logo in the rest,
// the review alert on the tenth entry, and until the learner has closed it
// once, the privacy notice that slides up two seconds after each entry. When
// cards are due for review, a note left of the Quiz entry says how many
// ("dueNote", its "text"); with none due it is not there.
//
// On a keyboard, Down and Tab move a focus down the menu column and on to the
// notice's privacy-policy button, Up and Shift+Tab back up; Return or Space
// open the focused entry, and Escape closes the notice, each through the
// handler its tap uses.
class HebrewHomeScene final : public AppScreen {
public:
    explicit HebrewHomeScene(AppContext& app);

    static constexpr Millis kNoticeDelay = 2000;
    static constexpr Millis kNoticeSlide = 500;

    // "3 cards to review", "1 card to review".
    static std::string dueText(std::size_t due);
    // The pictures the screen opens with and the sizes it draws them at, so
    // the splash's wait can decode them.
    static std::vector<PictureAhead> pictures(const Engine& engine);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onExit() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    void placeLogo();
    static Size logoSize(const Engine& engine);
    static constexpr const char* kBackground = "Images/Menu/light-blue-background.png";
    static constexpr const char* kLogo = "Images/Menu/Logo.png";
    void placeDueNote();
    void showPrivacyNotice();
    void closePrivacyNotice();
    void makeRoomAbove(float noticeTop);

    std::optional<TimerId> m_noticeTimer;
    Group* m_notice = nullptr;
    ImageButton* m_noticeClose = nullptr;
    FocusChain m_focus;
    DisplayObject* m_logo = nullptr;
};

}
