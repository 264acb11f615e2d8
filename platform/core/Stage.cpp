#include "platform/core/Stage.h"

#include <cmath>

namespace quillora {

namespace {

// How far a finger may wander, in content units, and still count as a tap.
constexpr float kTapSlop = 10;

void collectHits(const Group& group, Point p, std::vector<DisplayObject*>& hits)
{
    if (!group.isVisible() || !group.isInputEnabled())
        return;
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.isVisible())
            continue;
        if (auto* inner = dynamic_cast<Group*>(&child)) {
            collectHits(*inner, p, hits);
            continue;
        }
        if (!child.takesTouches() || (child.alpha() <= 0 && !child.isHitTestable()))
            continue;
        if (child.worldBox().contains(p))
            hits.push_back(&child);
    }
}

}

Stage::Stage(Size contentSize, Assets& assets)
    : Group("stage")
    , m_contentSize(contentSize)
    , m_assets(assets)
{
}

Stage::~Stage()
{
    removeAll();
    flushDeleted();
}

std::vector<DisplayObject*> Stage::hitTest(Point p) const
{
    std::vector<DisplayObject*> hits;
    collectHits(*this, p, hits);
    return hits;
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

void Stage::offer(const TouchEvent& event)
{
    for (DisplayObject* object : hitTest(event.position)) {
        // A handler may remove objects behind it; those wait in m_deleted, so
        // the pointers collected here stay valid for this dispatch.
        if (object->touchEvent(event))
            return;
    }
}

void Stage::touch(TouchPhase phase, int id, Point position)
{
    if (m_inputBlocked && phase == TouchPhase::Began)
        return;
    if (phase == TouchPhase::Began)
        m_touches[id] = ActiveTouch { position, {} };
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return; // the rest of a touch that began while input was blocked

    TouchEvent event { phase, id, position, it->second.start };
    if (DisplayObject* focused = it->second.focus.get(); focused && focused->stage() == this)
        focused->touchEvent(event);
    else
        offer(event);

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        Point start = it->second.start;
        m_touches.erase(id);
        if (phase == TouchPhase::Ended && std::hypot(position.x - start.x, position.y - start.y) <= kTapSlop) {
            for (DisplayObject* object : hitTest(position)) {
                if (object->tapEvent(TapEvent { position }))
                    break;
            }
        }
    }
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
