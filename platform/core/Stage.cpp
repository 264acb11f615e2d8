#include "platform/core/Stage.h"

#include <algorithm>
#include <cmath>

namespace quillora {

namespace {

// How far a finger may wander, in content units, and still count as a tap.
constexpr float kTapSlop = 10;

// Past this many changed objects in one frame (a new screen) the whole frame
// is drawn; the lists keep their room, so a frame's changes allocate nothing.
constexpr std::size_t kMaxChangedObjects = 96;

// Whether the object itself answers touches: it has a handler and is either
// seen or an invisible touch target.
bool answersTouches(const DisplayObject& object)
{
    return object.takesTouches() && (object.alpha() > 0 || object.isHitTestable());
}

// A hidden group, or one whose input is off, passes every touch by, with what it holds.
bool passesTouchesOn(const Group& group)
{
    return group.isVisible() && group.isInputEnabled();
}

void collectHits(const Group& group, Point p, std::vector<DisplayObject*>& hits)
{
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.isVisible())
            continue;
        if (auto* inner = dynamic_cast<Group*>(&child)) {
            if (!passesTouchesOn(*inner))
                continue;
            // What a group holds lies in front of it.
            collectHits(*inner, p, hits);
            if (answersTouches(*inner)) {
                if (auto area = inner->contentBox(); area && area->contains(p))
                    hits.push_back(inner);
            }
            continue;
        }
        if (answersTouches(child) && child.worldBox().contains(p))
            hits.push_back(&child);
    }
}

}

Stage::Stage(Size contentSize, Assets& assets)
    : Group("stage")
    , m_contentSize(contentSize)
    , m_assets(assets)
{
    // Each object gives its box before and its box after.
    m_changedBoxes.reserve(2 * kMaxChangedObjects);
    m_changedObjects.reserve(kMaxChangedObjects);
}

Stage::~Stage()
{
    removeAll();
    flushDeleted();
}

std::vector<DisplayObject*> Stage::hitTest(Point p) const
{
    std::vector<DisplayObject*> hits;
    if (passesTouchesOn(*this))
        collectHits(*this, p, hits);
    return hits;
}

bool Stage::canTakeTouches(const DisplayObject& object) const
{
    if (!object.isVisible() || !answersTouches(object))
        return false;
    const Group* up = object.parent();
    for (; up && up != this; up = up->parent()) {
        if (!passesTouchesOn(*up))
            return false;
    }
    return up == this && passesTouchesOn(*this);
}

void Stage::setFocus(DisplayObject* object, int touchId)
{
    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
        return;
    it->second.focus = object ? object->weak() : WeakRef<DisplayObject> {};
}

DisplayObject* Stage::focus(int touchId) const
{
    auto it = m_touches.find(touchId);
    return it == m_touches.end() ? nullptr : it->second.focus.get();
}

DisplayObject* Stage::offer(const std::vector<DisplayObject*>& objects, const TouchEvent& event)
{
    for (DisplayObject* object : objects) {
        // A handler may remove objects behind it; those wait in m_deleted, so
        // the pointers collected here stay valid for this dispatch.
        if (object->touchEvent(event))
            return object;
    }
    return nullptr;
}

void Stage::offerTap(const ActiveTouch& touch, Point position) const
{
    for (const auto& target : touch.tapTargets) {
        // Removed objects wait in m_deleted until the dispatch is over, detached.
        DisplayObject* object = target.get();
        if (object && canTakeTouches(*object) && object->tapEvent(TapEvent { position }))
            return;
    }
}

void Stage::touch(TouchPhase phase, int id, Point position)
{
    if (m_inputBlocked && phase == TouchPhase::Began)
        return;
    if (phase == TouchPhase::Began) {
        // Who is under the finger is settled before any handler runs, so what a
        // handler makes does not belong to this touch.
        std::vector<DisplayObject*> under = hitTest(position);
        m_touches[id] = ActiveTouch { position, {}, {} };
        DisplayObject* owner = offer(under, TouchEvent { phase, id, position, position });
        auto it = m_touches.find(id);
        if (it == m_touches.end())
            return;
        // What lies behind the object that took the touch gets none of it.
        auto end = owner ? std::find(under.begin(), under.end(), owner) + 1 : under.end();
        for (auto object = under.begin(); object != end; ++object)
            it->second.tapTargets.push_back((*object)->weak());
        return;
    }

    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return; // the rest of a touch that began while input was blocked

    TouchEvent event { phase, id, position, it->second.start };
    if (DisplayObject* focused = it->second.focus.get(); focused && focused->stage() == this)
        focused->touchEvent(event);
    else
        offer(hitTest(position), event);

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        ActiveTouch finished = std::move(it->second);
        m_touches.erase(it);
        Point start = finished.start;
        if (phase == TouchPhase::Ended && std::hypot(position.x - start.x, position.y - start.y) <= kTapSlop)
            offerTap(finished, position);
    }
}

void Stage::descendantChanged(const DisplayObject& changed) const
{
    m_changed = true;
    if (m_wholeFrame || changed.m_changeQueued)
        return;
    if (changed.m_lastDrawn.overBars || m_changedObjects.size() == kMaxChangedObjects) {
        m_wholeFrame = true;
        return;
    }
    // Where it was drawn is read now, before a frame draws it elsewhere; where
    // it is shown once the frame comes, after every change before it.
    if (changed.m_lastDrawn.box)
        m_changedBoxes.push_back(*changed.m_lastDrawn.box);
    m_changedObjects.push_back(changed.weak());
    changed.m_changeQueued = true;
}

void Stage::takeChangedArea(ChangedArea& into)
{
    into.whole = m_wholeFrame;
    into.boxes.clear();
    for (const auto& weak : m_changedObjects) {
        DisplayObject* object = weak.get();
        if (!object)
            continue;
        object->m_changeQueued = false;
        if (into.whole)
            continue;
        DrawnArea now = object->stage() == this ? object->shownArea() : DrawnArea {};
        if (now.overBars)
            into.whole = true;
        else if (now.box)
            m_changedBoxes.push_back(*now.box);
    }
    if (!into.whole)
        into.boxes.assign(m_changedBoxes.begin(), m_changedBoxes.end());
    m_changedBoxes.clear();
    m_changedObjects.clear();
    m_wholeFrame = false;
}

void Stage::deferDelete(std::unique_ptr<DisplayObject> object)
{
    m_deleted.push_back(std::move(object));
}

void Stage::flushDeleted()
{
    // Destroying an object may remove others; keep going until none are left.
    while (!m_deleted.empty()) {
        auto batch = std::move(m_deleted);
        m_deleted.clear();
        batch.clear();
    }
}

}
