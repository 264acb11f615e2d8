#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <string>

namespace quillora {

struct AppContext;
class ImageButton;
class SideMenu;
class TopBar;

// A screen that is not built yet. It says so on screen and carries only what
// moving between screens needs of it: its back button, side menu or bottom
// bar, its way on to the next screens, and its own `currentScreen` write.
class PlaceholderScreen : public Scene {
protected:
    PlaceholderScreen(AppContext& app, std::string title);

    void onCreate(const SceneParams& params) final;
    virtual void build(const SceneParams& params) = 0;

    void writeCurrentScreen();
    TopBar& addTopBar(const std::string& title, float titleSize, bool withMenuIcon);
    // A hidden side menu below the top bar, toggled by the bar's menu icon.
    SideMenu& addSideMenu();
    void dropSideMenu();
    ImageButton& addControl(const std::string& name, const std::string& image, const std::string& pressed, float x, float y,
        std::function<void()> onRelease);
    // A line under the notice, for what the placeholder knows (the group, the quiz type).
    void addNote(const std::string& name, const std::string& text);

    AppContext& m_app;

private:
    std::string m_title;
    SideMenu* m_sideMenu = nullptr;
    float m_noteY = 0;
};

}
