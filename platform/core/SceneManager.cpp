/*
 * Moves the app between screens, keeping one object per name in m_scenes and its view in the
 * layer. A go creates content if needed, runs the old screen's exit step, makes the target
 * m_active, then switches at once or slides; finishTransition() ends a slide and enters the
 * target. Screen steps may call back in here, so state is set before they run and checked again
 * after. A removed object waits in m_removed, and a discarded active screen's view in m_leaving.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cassert>

namespace quillora {

SceneManager::SceneManager(Engine& engine, Group& layer)
    : m_engine(engine)
    , m_layer(layer)
{
}

SceneManager::~SceneManager()
{
    clear();
}

void SceneManager::clear()
{
    if (m_transition) {
        m_engine.animator().cancel(m_transition->incomingAnimation);
        m_engine.animator().cancel(m_transition->outgoingAnimation);
        m_transition.reset();
    }
    for (auto& [name, scene] : m_scenes) {
        if (scene->m_view) {
            scene->m_timers->cancelAll();
            scene->m_work->cancelAll();
            m_engine.animator().cancelWithin(*scene->m_view);
            scene->m_view->removeSelf();
            scene->m_view = nullptr;
        }
    }
    m_scenes.clear();
    m_removed.clear();
    m_active = nullptr;
    m_shown.clear();
    m_previous.clear();
}

// Registering a name again replaces its factory, but an object already loaded under that name
// stays.
void SceneManager::registerScene(const std::string& name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

Scene* SceneManager::loadedScene(const std::string& name) const
{
    auto it = m_scenes.find(name);
    return it == m_scenes.end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneManager::loadedSceneNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, scene] : m_scenes)
        names.push_back(name);
    return names;
}

Scene& SceneManager::load(const std::string& name)
{
    auto& slot = m_scenes[name];
    if (!slot) {
        slot = m_factories.at(name)();
        slot->m_engine = &m_engine;
        slot->m_name = name;
    }
    return *slot;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options)
{
    if (!readyToGo(name))
        return;

    // Each go takes a new number, so a nested go shows up as a mismatch. If this one takes 5 and
    // onCreate() goes elsewhere, that takes 6, and the checks below stop this one.
    std::uint64_t serial = ++m_serial;
    m_previous = m_shown;
    m_shown = name;

    Scene& target = load(name);
    if (!target.m_view) {
        makeContent(target);
        target.onCreate(options.params);
        // The create step went on to another screen; that go has done the rest.
        if (serial != m_serial)
            return;
    }
    // The comparison is valid even if the create step removed the screen, because removeScene()
    // parks the object in m_removed instead of deleting it.
    if (loadedScene(name) != &target || !target.m_view) {
        log::debug("scenes", "\"" + name + "\" dropped itself while it was being created");
        return;
    }

    // Read only after the create step, which may have discarded the active screen and so cleared
    // m_active.
    Scene* old = m_active;
    if (old)
        leave(*old);
    // The exit step went on to another screen; that go has done the rest.
    if (serial != m_serial)
        return;

    m_active = &target;
    putOnTop(target.view());
    // The exit step may have discarded the old screen, leaving it without a view; its picture is
    // then in m_leaving and can still be slid over.
    Group* outgoing = old && old->m_view && old != &target ? old->m_view : nullptr;
    bool somethingToSlideOver = outgoing || !m_leaving.empty();
    if (options.effect == SceneEffect::None || options.time <= 0 || !somethingToSlideOver)
        switchAtOnce(target, outgoing);
    else
        slideIn(target, outgoing, options.effect, options.time);
}

bool SceneManager::readyToGo(const std::string& name)
{
    if (!isRegistered(name)) {
        log::debug("scenes", "no screen named \"" + name + "\"; staying on \"" + m_shown + "\"");
        return false;
    }
    // Comes before the check below, since it may run an enter step that goes elsewhere and changes
    // m_active.
    finishTransition();
    if (m_active && m_active->name() == name) {
        log::debug("scenes", "\"" + name + "\" is already shown");
        return false;
    }
    return true;
}

void SceneManager::makeContent(Scene& scene)
{
    auto view = std::make_unique<Group>(scene.name());
    view->setVisible(false);
    scene.m_view = static_cast<Group*>(&m_layer.attach(std::move(view)));
    scene.m_timers = std::make_unique<TimerGroup>(m_engine.scheduler());
    scene.m_work = std::make_unique<WorkGroup>(m_engine.pendingWork());
}

void SceneManager::putOnTop(Group& incoming)
{
    incoming.setVisible(true);
    incoming.setInputEnabled(true);
    incoming.setPosition(0, 0);
    incoming.toFront();
}

void SceneManager::switchAtOnce(Scene& target, Group* outgoing)
{
    if (outgoing)
        outgoing->setVisible(false);
    dropLeavingViews();
    enter(target);
}

void SceneManager::slideIn(Scene& target, Group* outgoing, SceneEffect effect, Millis time)
{
    // Slide up brings the new screen in from the bottom, slide down from the top;
    // the old one moves out the other way.
    Group& incoming = target.view();
    float height = m_engine.contentSize().height;
    // With a height of 480, slide up starts the new screen at y = 480 and sends the old one to
    // -480; slide down swaps the signs.
    float from = effect == SceneEffect::SlideUp ? height : -height;
    incoming.setY(from);
    Transition transition;
    transition.incoming = target.name();
    transition.incomingAnimation = m_engine.animator().animate(incoming, { .y = 0.f }, time,
        [this] { finishTransition(); }, Easing::InOutQuad);
    if (outgoing) {
        outgoing->setInputEnabled(false);
        transition.outgoingView = outgoing->weakAs<Group>();
        transition.outgoingAnimation = m_engine.animator().animate(*outgoing, { .y = -from }, time, {}, Easing::InOutQuad);
    }
    m_transition = std::move(transition);
}

void SceneManager::finishTransition()
{
    if (!m_transition)
        return;
    // Moved out and reset before the enter step runs, so a go made from that step finds no
    // transition and cannot finish this one twice.
    Transition transition = std::move(*m_transition);
    m_transition.reset();
    m_engine.animator().cancel(transition.incomingAnimation);
    m_engine.animator().cancel(transition.outgoingAnimation);
    if (Group* outgoing = transition.outgoingView.get()) {
        outgoing->setVisible(false);
        outgoing->setPosition(0, 0);
        outgoing->setInputEnabled(true);
    }
    dropLeavingViews();
    Scene* target = loadedScene(transition.incoming);
    // If the incoming screen has lost its content or is no longer active, only the clean-up above
    // happens and no enter step runs.
    if (target && target->m_view && target == m_active) {
        target->m_view->setPosition(0, 0);
        enter(*target);
    }
}

void SceneManager::enter(Scene& scene)
{
    // Set before the step, so an enter step that goes straight on to another screen still gets its
    // exit step.
    scene.m_entered = true;
    scene.onEnter();
}

void SceneManager::leave(Scene& scene)
{
    if (!scene.m_entered)
        return;
    // Cleared first, so an exit step that discards its own screen or goes elsewhere does not run a
    // second time.
    scene.m_entered = false;
    scene.onExit();
}

void SceneManager::discardScene(const std::string& name)
{
    Scene* scene = loadedScene(name);
    if (!scene || !scene->m_view)
        return;
    // Ending the slide first enters an incoming screen, so its exit step below has an enter step
    // to match, and puts an outgoing view back at its resting position.
    if (m_transition && (m_transition->incoming == name || m_transition->outgoingView.get() == scene->m_view))
        finishTransition();
    leave(*scene);
    // The exit step may itself have dropped the screen.
    if (!scene->m_view)
        return;
    scene->onDestroy();
    if (!scene->m_view)
        return;
    dropContent(*scene);
}

void SceneManager::dropContent(Scene& scene)
{
    Group* view = scene.m_view;
    // From here on the screen counts as having no content, so a later go creates it afresh with
    // new timer and work groups.
    scene.m_view = nullptr;
    scene.m_timers->cancelAll();
    scene.m_work->cancelAll();
    m_engine.animator().cancelWithin(*view);
    if (&scene == m_active) {
        // Keep the picture of a shown screen until the next one has come in,
        // so a transition has something to slide away; it takes no touches.
        m_active = nullptr;
        view->setInputEnabled(false);
        m_leaving.push_back(view->weakAs<Group>());
        return;
    }
    view->removeSelf();
}

void SceneManager::dropLeavingViews()
{
    for (auto& leaving : m_leaving) {
        if (Group* view = leaving.get())
            view->removeSelf();
    }
    m_leaving.clear();
}

void SceneManager::removeScene(const std::string& name)
{
    discardScene(name);
    // Looked up only after the discard, whose exit and destroy steps may already have removed this
    // screen.
    auto it = m_scenes.find(name);
    if (it == m_scenes.end())
        return;
    if (it->second.get() == m_active)
        m_active = nullptr;
    // Kept rather than deleted, because the call may come from one of this screen's own handlers;
    // releaseDropped() frees it.
    m_removed.push_back(std::move(it->second));
    m_scenes.erase(it);
}

void SceneManager::removeHiddenScenes()
{
    // Walks a copy of the names, as removeScene() erases from m_scenes and the steps it runs may
    // change the map too.
    for (const std::string& name : loadedSceneNames()) {
        Scene* scene = loadedScene(name);
        // Both tests are needed: during a create step m_shown already names the new screen while
        // m_active is still the old one.
        if (name == m_shown || scene == m_active)
            continue;
        removeScene(name);
    }
}

void SceneManager::key(const KeyEvent& event)
{
    // m_active changes before a slide starts, so the incoming screen gets keys even before its
    // enter step.
    if (m_active)
        m_active->onKey(event);
}

void SceneManager::appEnding()
{
    log::debug("scenes", "the app is ending on \"" + m_shown + "\"");
    if (m_active && m_active->m_entered)
        m_active->onAppEnding();
}

void SceneManager::releaseDropped()
{
    m_removed.clear();
    // A running slide still needs the old pictures behind it; finishTransition() drops them when
    // it ends.
    if (!m_transition)
        dropLeavingViews();
}

}
