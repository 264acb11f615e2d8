#pragma once

#include "platform/core/Group.h"
#include "platform/core/KeyEvent.h"
#include "platform/core/SceneParams.h"
#include "platform/core/Scheduler.h"
#include "platform/core/WorkGroup.h"

#include <memory>
#include <string>

namespace quillora {

class Engine;

// A full-screen screen, known by its name. Its lifecycle, which only the scene
// manager drives:
//
//   onCreate(params)  its content (view()) has just been made, empty; build it.
//   onEnter()         it has become the shown screen (after its transition).
//   onExit()          it is about to stop being shown.
//   onDestroy()       its content is about to be dropped.
//
// Besides these, onAppEnding() tells the shown screen that the app is about to
// end (its window was closed): it keeps what must outlive the run, as it would
// on its own way out. No step runs after it; the screens are dropped with the app.
//
// The object itself is the screen's own state and outlives its content: a
// discarded screen keeps its members and is created again on its next visit; a
// removed screen is deleted and starts as new. Timers started through timers()
// and work that waits started through work() (a request, a sign-in, the end of
// a recording) belong to the content and are cancelled with it.
class Scene {
public:
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    bool hasContent() const { return m_view != nullptr; }
    Group& view() const;

protected:
    Scene() = default;

    virtual void onCreate(const SceneParams&) {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onDestroy() {}
    virtual void onAppEnding() {}
    virtual void onKey(const KeyEvent&) {}

    Engine& engine() const { return *m_engine; }
    TimerGroup& timers() const { return *m_timers; }
    WorkGroup& work() const { return *m_work; }

private:
    friend class SceneManager;

    Engine* m_engine = nullptr;
    std::string m_name;
    Group* m_view = nullptr;
    std::unique_ptr<TimerGroup> m_timers;
    std::unique_ptr<WorkGroup> m_work;
    bool m_entered = false;
};

}
