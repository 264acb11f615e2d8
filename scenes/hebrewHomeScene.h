#pragma once

#include "ui/AppScreen.h"

#include <optional>

namespace quillora {

struct AppContext;
class DisplayObject;
class Group;

// The home screen: the menu column down the right edge, the logo in the rest,
// the review alert on the tenth entry, and until the learner has closed it
// once, the privacy notice that slides up two seconds after each entry.
class HebrewHomeScene final : public AppScreen {
public:
    explicit HebrewHomeScene(AppContext& app);

    static constexpr Millis kNoticeDelay = 2000;
    static constexpr Millis kNoticeSlide = 500;

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onExit() override;
    void onDestroy() override;

private:
    void placeLogo();
    void showPrivacyNotice();
    void closePrivacyNotice();
    void makeRoomAbove(float noticeTop);

    std::optional<TimerId> m_noticeTimer;
    Group* m_notice = nullptr;
    DisplayObject* m_logo = nullptr;
};

}
