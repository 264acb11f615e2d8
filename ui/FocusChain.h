#pragma once

#include "platform/core/DisplayObject.h"
#include "platform/core/KeyEvent.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quillora {

class FocusFrame;
class Group;
class ImageButton;

// The order in which the keyboard's focus moves over a screen's controls, and
// the frame that shows it. Tab, Down and Right move it on, Shift+Tab, Up and
// Left back, round from the last control to the first; with no focus yet, on
// is the first control and back the last. Return and Space act on the focused
// control through the handler its touch uses. A control that is not shown
// (hidden, or gone with its content) is passed over.
//
// It holds weak links only, so it may outlive what it points at.
class FocusChain {
public:
    FocusChain() = default;
    // The frame is added to `frameParent` when the focus first moves, in
    // front of what is there then.
    explicit FocusChain(Group& frameParent);

    // A control that `activate` acts on as its touch would.
    void add(DisplayObject& control, std::function<void()> activate);
    // A button, acted on by its own handler: its release, or its press for a
    // button that acts as the finger comes down.
    void add(ImageButton& button);

    // Whether the key was the chain's: a move, or an action on the focused control.
    bool key(const KeyEvent& event);
    // The keys of a screen whose controls this chain holds: Escape is `back`
    // and Return with nothing focused `enter` (a held key acts once); the
    // others are the chain's. Either handler may drop the screen.
    void screenKey(const KeyEvent& event, std::function<void()> back, std::function<void()> enter);
    // Moves the focus `by` controls on (or back, when negative).
    void move(int by);
    // Acts on the focused control; false when none is focused.
    bool activate();
    // Puts the focus on `control`, if it is one of the chain's and shown.
    bool focus(const DisplayObject& control);
    // The focused control, or null.
    DisplayObject* focused() const;
    // Takes the focus away and hides the frame.
    void clearFocus();
    // Hides the frame while the focus stands elsewhere (in a list or a menu
    // opened over the controls), or shows it again around the focused control.
    void showFrame(bool shown);

private:
    struct Stop {
        WeakRef<DisplayObject> control;
        std::function<void()> activate;
    };
    bool canFocus(std::size_t index) const;
    void focusAt(std::size_t index);

    std::vector<Stop> m_stops;
    std::optional<std::size_t> m_focus;
    WeakRef<Group> m_frameParent;
    WeakRef<FocusFrame> m_frame;
};

}
