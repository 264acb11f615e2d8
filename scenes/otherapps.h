#pragma once

#include "ui/AppScreen.h"
#include "ui/FocusChain.h"

namespace quillora {

struct AppContext;
class ImageButton;
class SideMenu;

// The promotion of the maker's other app, Orvella, at any time the learner asks
// for it: the promotion panel under the top bar, with the side menu. Back goes
// home and keeps the screen, so a later visit may show it as it was left; each
// entry reports "Other Apps". On a keyboard, Return is the download button and
// Escape the back button; Tab and the arrows move a focus over download, the
// menu icon and back, and Return or Space press the focused one. The shown side
// menu takes the keys first: the arrows move over its entries, Return opens
// one and Escape closes it.
class OtherApps final : public AppScreen {
public:
    explicit OtherApps(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    void back();
    void sideMenuTapped();

    SideMenu* m_sideMenu = nullptr;
    ImageButton* m_menuIcon = nullptr;
    ImageButton* m_download = nullptr;
    FocusChain m_focus;
};

}
