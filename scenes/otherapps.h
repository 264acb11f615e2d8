#pragma once

#include "ui/AppScreen.h"

namespace quillora {

struct AppContext;
class SideMenu;

// The promotion of the maker's other app, Orvella, at any time the learner asks
// for it: the promotion panel under the top bar, with the side menu. Back goes
// home and keeps the screen, so a later visit may show it as it was left; each
// entry reports "Other Apps". On a keyboard, Escape closes the shown side menu,
// and otherwise is the back button.
class OtherApps final : public AppScreen {
public:
    explicit OtherApps(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;

private:
    void back();
    void sideMenuTapped();

    SideMenu* m_sideMenu = nullptr;
};

}
