#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillora {

class Canvas;
class Group;
class Stage;
class DisplayObject;

// Where an object drew, or would draw, on the stage: the box that holds its
// pixels, and whether some of them reach out over the bars beside the drawing
// area (a backdrop), where no box of the area's units says how far.
struct DrawnArea {
    std::optional<Box> box;
    bool overBars = false;

    void add(const Box& more);
    void add(const DrawnArea& more);
};

// A link to a display object that does not keep it alive and reads as null once
// the object is gone. Timers and animations hold objects through it.
template<typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::weak_ptr<DisplayObject*> token) : m_token(std::move(token)) {}
    T* get() const
    {
        auto alive = m_token.lock();
        return alive ? static_cast<T*>(*alive) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<DisplayObject*> m_token;
};

// The base of everything drawn or touched. An object sits at (x, y) in its
// parent's coordinates; its anchor says which point of its own box that is
// ((0, 0) the top left corner, (0.5, 0.5) the centre). Scale and opacity apply to
// the object and everything it holds. Every object has a name, so tests and the
// debug log can find it.
class DisplayObject {
public:
    explicit DisplayObject(std::string name);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& name() const { return m_name; }
    // The names from the stage down to this object, joined by '/'.
    std::string path() const;

    float x() const { return m_x; }
    float y() const { return m_y; }
    void setPosition(float x, float y) { assign(m_x, x); assign(m_y, y); }
    void setX(float x) { assign(m_x, x); }
    void setY(float y) { assign(m_y, y); }

    Point anchor() const { return m_anchor; }
    void setAnchor(float ax, float ay) { assign(m_anchor, Point { ax, ay }); }

    float xScale() const { return m_xScale; }
    float yScale() const { return m_yScale; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) { assign(m_xScale, sx); assign(m_yScale, sy); }
    void setXScale(float sx) { assign(m_xScale, sx); }
    void setYScale(float sy) { assign(m_yScale, sy); }

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { assign(m_alpha, alpha); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { assign(m_visible, visible); }

    // An object at zero opacity takes touches only when it says so, for
    // invisible touch targets.
    bool isHitTestable() const { return m_hitTestable; }
    void setHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }

    // The object's own box before scaling; groups have none.
    virtual Size size() const { return {}; }

    Group* parent() const { return m_parent; }
    Stage* stage() const;

    // Moves the object in front of its siblings.
    void toFront();
    // Takes the object out of the tree. Inside a touch or timer handler the
    // object lives on until the handler has returned, so a button may remove
    // itself (or the screen it sits on) and carry on.
    void removeSelf();

    WeakRef<DisplayObject> weak() const { return { m_token }; }
    template<typename T>
    WeakRef<T> weakAs() const { return { m_token }; }

    // Maps the object's own coordinates into its parent's.
    Transform localTransform() const;
    // Maps the object's own coordinates onto the stage.
    Transform worldTransform() const;
    // The object's box on the stage.
    Box worldBox() const;
    // Whether a person could see it: it and every group above it visible and not
    // fully transparent, and attached to the stage.
    bool isShown() const;

    // Touches. A handler returns true when it has handled the touch, which stops it.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    virtual bool touchEvent(const TouchEvent& event) { return onTouch ? onTouch(event) : false; }
    virtual bool tapEvent(const TapEvent& event) { return onTap ? onTap(event) : false; }
    virtual bool takesTouches() const { return static_cast<bool>(onTouch) || static_cast<bool>(onTap); }

    virtual void draw(Canvas& canvas, const Transform& parentToStage, float parentAlpha) const;

    // Where the object and what it holds were drawn by the last frame that
    // drew them, and where they would be drawn now: nothing where none of it
    // is shown. The stage repaints both places of what changed.
    const DrawnArea& lastDrawn() const { return m_lastDrawn; }
    DrawnArea shownArea() const;
    // A backdrop or dimmer carried out to the window's edges.
    virtual bool reachesOverBars() const { return false; }

protected:
    virtual void drawSelf(Canvas&, const Box&, float) const {}
    // Tells the stage this object holds that what it shows has changed, so the
    // next frame is drawn. Every setter of something drawn calls it; an object
    // off the stage tells nobody, and is drawn anew when it is attached.
    void markChanged() const;
    // Called on the root of the tree with the object that changed; the stage
    // remembers it until the frame is drawn.
    virtual void descendantChanged(const DisplayObject&) const {}
    // The area under `parentToStage` of the object and what it holds, if shown.
    virtual DrawnArea areaUnder(const Transform& parentToStage) const;
    // How far the object's pixels may reach when it is drawn into `box`: the
    // box itself, unless what it draws can stand out of it (glyphs).
    virtual Box reachOf(const Box& box) const { return box; }
    template<typename T>
    void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        markChanged();
    }
    // The object's own box mapped onto the stage by `toStage`.
    Box boxUnder(const Transform& toStage) const;

private:
    friend class Group;
    friend class Stage;

    std::string m_name;
    Group* m_parent = nullptr;
    float m_x = 0;
    float m_y = 0;
    Point m_anchor { 0, 0 };
    float m_xScale = 1;
    float m_yScale = 1;
    float m_alpha = 1;
    bool m_visible = true;
    bool m_hitTestable = false;
    mutable DrawnArea m_lastDrawn;
    // Waiting in the stage's list of changes for the next frame.
    mutable bool m_changeQueued = false;
    std::shared_ptr<DisplayObject*> m_token;
};

}
