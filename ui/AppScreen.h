#pragma once

#include "platform/core/DisplayObject.h"
#include "platform/core/KeyEvent.h"
#include "platform/core/Scene.h"
#include "ui/KeysHelp.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct AppContext;
class Image;

// What every screen of the app does the same way, written once:
//
// - A screen the menus come back to stores its scene name in `currentScreen`
//   as its content is built, before its own build step, so that a menu can
//   discard it on the way elsewhere.
// - A screen with a name for the analytics reports it, when it is built or
//   each time it is shown, as the screen says.
// - Keys reach, in this order: an alert (the engine offers it every key
//   first), the waiting notice of a sign-in, the screen's popups and overlays
//   that are up, the one opened last first, and only then the screen itself.
// - F1 and "?" show the keys of the screen in a small panel over it
//   ("<scene>/keysHelp"), whatever else is up; the next key closes it and
//   does nothing else.
//
// A screen builds in onBuild, is shown in onShown and hears its own keys in
// onScreenKey; its exit and destroy steps are the scene's own. A screen shown
// again with the content it was left with hears onShownAgain first: the stores
// it shows may have been written elsewhere meanwhile.
class AppScreen : public Scene {
public:
    enum class Report { OnBuild, OnShow };
    struct Identity {
        // As registered; also the source of the screen's debug log lines.
        std::string_view sceneName;
        // Whether its build is stored in `currentScreen`.
        bool remembered = false;
        // Its name in the analytics' screen-name report; none reports nothing.
        std::string_view reportedName = {};
        Report report = Report::OnShow;
    };

protected:
    AppScreen(AppContext& app, Identity identity);

    virtual void onBuild(const SceneParams&) {}
    virtual void onShown() {}
    virtual void onShownAgain() {}
    virtual void onScreenKey(const KeyEvent&) {}
    // The keys of the screen and of what opens over it, as its keys panel lists them.
    virtual std::span<const KeyHelp> keysHelp() const { return {}; }

    // The screen's background, "background": a picture over the whole drawing
    // area that reaches out to the window's edges, so the bars beside an area
    // of another shape than the window's carry it on instead of showing black.
    // Added first, behind everything the screen adds after it.
    Image& addBackground(const std::string& path);

    // Offers every key to `takeKey` before the screen while `isUp` holds, in
    // front of the layers offered before it. Call it when the popup or overlay
    // comes up; once it is down it is forgotten.
    void offerKeysWhileUp(std::function<bool()> isUp, std::function<void(const KeyEvent&)> takeKey);

    // The same for an object of the content that takes keys itself, for as
    // long as it is on screen.
    template<typename Layer>
    void offerKeysWhileShown(const WeakRef<Layer>& layer)
    {
        offerKeysWhileUp([&layer] { return layer.get() != nullptr; }, [&layer](const KeyEvent& event) {
            if (Layer* shown = layer.get())
                static_cast<void>(shown->key(event));
        });
    }

    AppContext& m_app;

private:
    struct KeyLayer {
        std::function<bool()> isUp;
        std::function<void(const KeyEvent&)> takeKey;
    };

    void onCreate(const SceneParams& params) final;
    void onEnter() final;
    void onKey(const KeyEvent& event) final;
    void report();
    void forgetLayersThatAreDown();
    // Shows the keys panel, or closes it; true when the key was for it.
    bool keysHelpKey(const KeyEvent& event);

    Identity m_identity;
    WeakRef<KeysHelp> m_keysHelp;
    std::vector<KeyLayer> m_keyLayers;
    // From the create step to the enter step that follows it.
    bool m_justBuilt = false;
};

}
