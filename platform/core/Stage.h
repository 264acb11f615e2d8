#pragma once

#include "platform/core/Canvas.h"
#include "platform/core/Group.h"

#include <map>
#include <memory>
#include <vector>

namespace quillora {

// The root of the display tree: the drawing area, the way touches find their
// object, and the place where removed objects wait until the handler that
// removed them has returned.
class Stage final : public Group {
public:
    Stage(Size contentSize, Assets& assets);
    ~Stage() override;

    Size contentSize() const { return m_contentSize; }
    Assets& assets() const { return m_assets; }

    // Touch input, in content units. Without a focus a touch is offered to the
    // objects under the finger from the front back, until one handles it.
    //
    // A touch that ends within a few units of where it began is also a tap, and
    // the tap belongs to the objects the finger came down on: the ones under it
    // when it began, front first, down to the one that handled that first touch
    // (what lies behind that one gets none of it). They are offered the tap in
    // that order until one handles it, each only if it can still take touches:
    // attached to this stage, visible, with no group above it hidden or with its
    // input off. An object made while the finger was down (a new screen, a popup)
    // never receives it, and neither does one removed or hidden meanwhile, so a
    // button that changes the screen on release does not hand its tap to the
    // screen that replaces it.
    void touch(TouchPhase phase, int id, Point position);
    // Sends the rest of touch `id` to `object` wherever the finger goes; null releases it.
    void setFocus(DisplayObject* object, int touchId);
    DisplayObject* focus(int touchId) const;

    // The objects under `p` that take touches, front first; a group with a
    // handler comes after the objects it holds.
    std::vector<DisplayObject*> hitTest(Point p) const;

    // While input is blocked (during a transition between screens) touches are dropped.
    void setInputBlocked(bool blocked) { m_inputBlocked = blocked; }
    bool isInputBlocked() const { return m_inputBlocked; }

    // Whether anything drawn has changed since the last frame was drawn: an
    // object moved, faded, showed or hid, changed its picture or text, was
    // added, removed or brought to the front.
    bool hasChanges() const { return m_changed; }
    void clearChanges() { m_changed = false; }

    // Where the picture changed since the area was last taken, for a frame that
    // draws only there: for each object that moved, resized, faded, showed or
    // hid, changed its picture or text, came or went, the box it was last drawn
    // in and the box it shows in now; for a group, those of everything it holds.
    // The whole frame when that cannot be told by boxes: the first frame, a
    // change that reaches over the bars, more changes than the list keeps, or
    // when the backend asks for it (see markWholeFrame). Taking it starts the
    // next one; it is kept apart from hasChanges(), so drawing whole frames
    // meanwhile (a test's, a screenshot's) takes nothing from it.
    struct ChangedArea {
        bool whole = true;
        // Stage units; boxes may overlap.
        std::vector<Box> boxes;
    };
    void takeChangedArea(ChangedArea& into);
    void markWholeFrame() { m_wholeFrame = true; }

    void deferDelete(std::unique_ptr<DisplayObject> object);
    void flushDeleted();

protected:
    void descendantChanged(const DisplayObject& changed) const override;

private:
    struct ActiveTouch {
        Point start;
        WeakRef<DisplayObject> focus;
        // Who may receive the touch's tap, front first.
        std::vector<WeakRef<DisplayObject>> tapTargets;
    };

    // Offers the event to `objects` front first; the one that handled it, or null.
    static DisplayObject* offer(const std::vector<DisplayObject*>& objects, const TouchEvent& event);
    void offerTap(const ActiveTouch& touch, Point position) const;
    bool canTakeTouches(const DisplayObject& object) const;

    Size m_contentSize;
    Assets& m_assets;
    std::map<int, ActiveTouch> m_touches;
    std::vector<std::unique_ptr<DisplayObject>> m_deleted;
    bool m_inputBlocked = false;
    // Starts true: the first frame is always drawn.
    mutable bool m_changed = true;
    // What changed since the area was last taken: the boxes last drawn of the
    // objects that changed, and the objects, whose boxes now are read as it is taken.
    mutable bool m_wholeFrame = true;
    mutable std::vector<Box> m_changedBoxes;
    mutable std::vector<WeakRef<DisplayObject>> m_changedObjects;
};

}
