#pragma once

#include "platform/core/Scene.h"

namespace quillora {

struct AppContext;
class SideMenu;

// The promotion of the maker's other app, Orvella, at any time the learner asks
// for it: the promotion panel under the top bar, with the side menu. Back goes
// home and keeps the screen, so a later visit may show it as it was left; each
// entry reports "Other Apps". On a keyboard, Escape closes the shown side menu,
// and otherwise is the back button.
class OtherApps final : public Scene {
public:
    explicit OtherApps(AppContext& app);

protected:
    void onCreate(const SceneParams&) override;
    void onEnter() override;
    void onDestroy() override;
    void onKey(const KeyEvent& event) override;

private:
    void back();
    void sideMenuTapped();

    AppContext& m_app;
    SideMenu* m_sideMenu = nullptr;
};

}
