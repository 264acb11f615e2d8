/*
 * Keeps the stops in the order they were added, each a weak link to a control with the action that
 * stands for its touch, and the focus as an index into them. Keys end either in move, which looks
 * for the next stop that can take the focus, or in activate, which runs the stop's action. Whether
 * a control is shown is asked anew at each use, so a focus left on a hidden control counts as none
 * without being cleared.
 */
#include "ui/FocusChain.h"

#include "platform/core/Group.h"
#include "platform/core/ImageButton.h"
#include "ui/FocusFrame.h"

namespace quillora {

FocusChain::FocusChain(Group& frameParent)
    : m_frameParent(frameParent.weakAs<Group>())
{
}

void FocusChain::add(DisplayObject& control, std::function<void()> activate)
{
    m_stops.push_back({ control.weak(), std::move(activate) });
}

void FocusChain::add(ImageButton& button)
{
    // The action holds a weak link, so it does nothing once the button is gone. The handler is
    // looked up when the action runs, so one set or changed after this call is still the one used.
    WeakRef<ImageButton> weak = button.weakAs<ImageButton>();
    add(button, [weak] {
        ImageButton* shown = weak.get();
        if (!shown)
            return;
        // A copy: the handler may drop the screen, and the button with it.
        std::function<void()> handler = shown->onRelease ? shown->onRelease : shown->onPress;
        if (handler)
            handler();
    });
}

bool FocusChain::key(const KeyEvent& event)
{
    const std::string& key = event.key;
    if (key == "Tab") {
        move(event.shift ? -1 : 1);
        return true;
    }
    if (key == "Down" || key == "Right") {
        move(1);
        return true;
    }
    if (key == "Up" || key == "Left") {
        move(-1);
        return true;
    }
    // With nothing focused the key is not taken, which lets screenKey go on to `enter`. A repeat
    // on a focused control is taken without acting.
    if (event.isEnter() || key == "Space") {
        // A held key acts once.
        return focused() && (event.repeat || activate());
    }
    return false;
}

void FocusChain::screenKey(const KeyEvent& event, std::function<void()> back, std::function<void()> enter)
{
    if (event.isBack()) {
        if (!event.repeat && back)
            back();
        return;
    }
    // The chain goes first, so a Return that acts on a focused control does not run `enter` as
    // well.
    if (key(event))
        return;
    if (event.isEnter() && !event.repeat && enter)
        enter();
}

void FocusChain::move(int by)
{
    // Signed, because the search may start outside the list, at -1 or at count, and may step below
    // zero.
    const auto count = static_cast<long>(m_stops.size());
    if (count == 0 || by == 0)
        return;
    const int step = by > 0 ? 1 : -1;
    // From no focus, one step on lands on the first control and one back on the last.
    long at = m_focus && canFocus(*m_focus) ? static_cast<long>(*m_focus) : (step > 0 ? -1 : count);
    for (int moved = 0; moved < (by > 0 ? by : -by); ++moved) {
        long next = at;
        for (long tried = 0; tried < count; ++tried) {
            // Adding count keeps the remainder from being negative: with 4 stops, one back from 0
            // gives (-1 + 4) % 4 = 3.
            next = ((next + step) % count + count) % count;
            if (canFocus(static_cast<std::size_t>(next)))
                break;
        }
        // A full round found no stop that can take the focus, so focus and frame stay as they
        // were.
        if (!canFocus(static_cast<std::size_t>(next)))
            return;
        at = next;
    }
    focusAt(static_cast<std::size_t>(at));
}

bool FocusChain::activate()
{
    if (!focused())
        return false;
    // A copy: the action may clear this chain along with its screen.
    std::function<void()> action = m_stops[*m_focus].activate;
    action();
    return true;
}

bool FocusChain::focus(const DisplayObject& control)
{
    for (std::size_t i = 0; i < m_stops.size(); ++i) {
        if (m_stops[i].control.get() == &control && canFocus(i)) {
            focusAt(i);
            return true;
        }
    }
    return false;
}

DisplayObject* FocusChain::focused() const
{
    if (!m_focus || !canFocus(*m_focus))
        return nullptr;
    return m_stops[*m_focus].control.get();
}

void FocusChain::clearFocus()
{
    m_focus.reset();
    if (FocusFrame* frame = m_frame.get())
        frame->setVisible(false);
}

void FocusChain::showFrame(bool shown)
{
    // The focus index is left alone here, so a hidden frame can come back on the same control,
    // unlike after clearFocus.
    FocusFrame* frame = m_frame.get();
    if (!frame)
        return;
    DisplayObject* control = focused();
    if (shown && control)
        frame->surround(*control);
    else
        frame->setVisible(false);
}

bool FocusChain::canFocus(std::size_t index) const
{
    const DisplayObject* control = index < m_stops.size() ? m_stops[index].control.get() : nullptr;
    return control && control->isShown();
}

void FocusChain::focusAt(std::size_t index)
{
    m_focus = index;
    // The parent owns the frame and this is a weak link, so a frame that went with its parent's
    // content is made again if the parent is still there.
    if (!m_frame) {
        if (Group* parent = m_frameParent.get())
            m_frame = parent->add<FocusFrame>().weakAs<FocusFrame>();
    }
    // The link is followed unchecked: callers must have passed the index through canFocus first,
    // as move and focus do.
    if (FocusFrame* frame = m_frame.get())
        frame->surround(*m_stops[index].control.get());
}

}
