#pragma once

#include "platform/core/DisplayObject.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora {

// A display object that holds others. It owns its children; the last child is
// drawn last, in front, and is the first to be offered a touch.
//
// A group takes touches like any other object once it has a handler (onTouch,
// onTap). Its area is contentBox(): the stage box that holds every shown object
// inside it, at any depth, so a touch in a gap between two of its children is
// still the group's. The objects it holds lie in front of it: a touch is offered
// to those under the finger first, then to the group, then to what lies behind
// it. A hidden group, or one whose input is off, takes nothing, and neither does
// anything inside it; a fully transparent one takes touches only when it is
// hit-testable, as any object.
class Group : public DisplayObject {
public:
    explicit Group(std::string name) : DisplayObject(std::move(name)) {}
    ~Group() override;

    template<typename T, typename... Args>
    T& add(Args&&... args)
    {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *object;
        attach(std::move(object));
        return ref;
    }

    DisplayObject& attach(std::unique_ptr<DisplayObject> child);
    std::unique_ptr<DisplayObject> detach(DisplayObject& child);
    // Removes every child, as removeSelf does for each.
    void removeAll();

    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return m_children; }
    // The first descendant of that name, depth first.
    DisplayObject* findDescendant(std::string_view name) const;
    // Every descendant of that name, depth first; names need not be unique, and
    // a finder that must pick one can tell when it cannot.
    std::vector<DisplayObject*> findDescendants(std::string_view name) const;

    // The smallest stage box holding the boxes of every object inside that is
    // shown (it and the groups between visible and not fully transparent) or an
    // invisible touch target (hit-testable); none when there is no such object.
    std::optional<Box> contentBox() const;

    // A group whose input is off passes every touch by, with what it holds.
    bool isInputEnabled() const { return m_inputEnabled; }
    void setInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    void draw(Canvas& canvas, const Transform& parentToStage, float parentAlpha) const override;

protected:
    DrawnArea areaUnder(const Transform& parentToStage) const override;

private:
    friend class DisplayObject;
    void bringToFront(DisplayObject& child);

    std::vector<std::unique_ptr<DisplayObject>> m_children;
    bool m_inputEnabled = true;
};

}
