#pragma once

#include "platform/core/Animator.h"
#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillora {

enum class SceneEffect { None, SlideUp, SlideDown };

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    Millis time = 150;
    SceneParams params;
};

// Knows the screens by name and moves between them.
//
// gotoScene(B) from the shown screen A: B's object is made if it is not loaded,
// B's create step runs if it has no content, then A's exit step, then the
// transition, then B's enter step. A create step may itself go elsewhere; the
// outer go then stops where it is. Going to a screen that kept its content runs
// only its enter step.
//
// discardScene: a shown screen's exit step runs first, then the destroy step, and
// the content is dropped; the object stays. removeScene also drops the object.
// Whatever is dropped inside a handler lives until the handler returns.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Engine& engine, Group& layer);
    ~SceneManager();

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const { return m_factories.contains(name); }

    void gotoScene(const std::string& name, SceneOptions options = {});
    void discardScene(const std::string& name);
    void removeScene(const std::string& name);
    // Removes every loaded screen but the one shown.
    void removeHiddenScenes();
    // Drops every screen, content and state, without running their steps: the
    // app that registered them is going away.
    void clear();

    // The name of the screen shown (or being brought in) and of the one before it.
    const std::string& shownSceneName() const { return m_shown; }
    const std::string& previousSceneName() const { return m_previous; }

    Scene* loadedScene(const std::string& name) const;
    std::vector<std::string> loadedSceneNames() const;

    bool isTransitioning() const { return m_transition.has_value(); }
    // Brings a running transition to its end at once: the new screen is in place and entered.
    void finishTransition();

    void key(const KeyEvent& event);
    // Tells the screen that is shown, once it has been entered, that the app is
    // ending. A screen still sliding in has not started anything to keep.
    void appEnding();

    // Called by the engine once no handler is running.
    void releaseDropped();

private:
    struct Transition {
        AnimationId incomingAnimation = 0;
        AnimationId outgoingAnimation = 0;
        std::string incoming;
        WeakRef<Group> outgoingView;
    };

    Scene& load(const std::string& name);
    // Ends a running transition; false, with a log line, when there is no
    // such screen or it is already shown.
    bool readyToGo(const std::string& name);
    // The screen's empty content, hidden until the screen is shown, with the
    // timers and waiting work that go with it.
    void makeContent(Scene& scene);
    // The incoming screen in place, in front of the others and touchable.
    void putOnTop(Group& incoming);
    // No slide: the old screen is hidden and the new one entered at once.
    void switchAtOnce(Scene& target, Group* outgoing);
    // Slides the new screen in over the old one; it is entered when the slide ends.
    void slideIn(Scene& target, Group* outgoing, SceneEffect effect, Millis time);
    void dropContent(Scene& scene);
    void enter(Scene& scene);
    // Runs the exit step of a screen that was entered, once.
    void leave(Scene& scene);
    void dropLeavingViews();

    Engine& m_engine;
    Group& m_layer;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, std::unique_ptr<Scene>> m_scenes;
    std::vector<std::unique_ptr<Scene>> m_removed;
    // Content of a shown screen that was discarded: still drawn, no longer
    // touchable, until the next screen has come in.
    std::vector<WeakRef<Group>> m_leaving;
    Scene* m_active = nullptr;
    std::string m_shown;
    std::string m_previous;
    std::uint64_t m_serial = 0;
    std::optional<Transition> m_transition;
};

}
