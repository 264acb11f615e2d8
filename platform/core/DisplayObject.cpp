/*
 * Places a display object in the tree: where it stands on the stage, whether it can be seen and
 * which area its pixels cover. Parent links are climbed to find the root, which counts as a stage
 * only if it is one by type. Positions come from composing local transforms from the object
 * upwards. draw() records the area it used in m_lastDrawn, and shownArea() works out the present
 * one by the same steps, so the two can be compared.
 */
#include "platform/core/DisplayObject.h"

#include "platform/core/Group.h"
#include "platform/core/Stage.h"

#include <algorithm>
#include <vector>

namespace quillora {

void DrawnArea::add(const Box& more)
{
    // An empty area takes the first box whole; joining it to a zero box would stretch it to the
    // origin.
    if (!box) {
        box = more;
        return;
    }
    float left = std::min(box->x, more.x);
    float top = std::min(box->y, more.y);
    float right = std::max(box->x + box->width, more.x + more.width);
    float bottom = std::max(box->y + box->height, more.y + more.height);
    box = Box { left, top, right - left, bottom - top };
}

void DrawnArea::add(const DrawnArea& more)
{
    if (more.box)
        add(*more.box);
    overBars = overBars || more.overBars;
}

DisplayObject::DisplayObject(std::string name)
    : m_name(std::move(name))
    , m_token(std::make_shared<DisplayObject*>(this))
{
}

// Dropping m_token makes WeakRefs to this object read null.
DisplayObject::~DisplayObject() = default;

std::string DisplayObject::path() const
{
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* object = this; object; object = object->m_parent)
        chain.push_back(object);
    std::string result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!result.empty())
            result.push_back('/');
        result += (*it)->m_name;
    }
    return result;
}

Stage* DisplayObject::stage() const
{
    const DisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    // A detached tree's root is not a Stage, so this gives null.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(top));
}

void DisplayObject::markChanged() const
{
    const DisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    top->descendantChanged(*this);
}

void DisplayObject::toFront()
{
    if (m_parent)
        m_parent->bringToFront(*this);
}

void DisplayObject::removeSelf()
{
    if (!m_parent)
        return;
    // Looked up before detaching, because stage() climbs the parent link.
    Stage* onStage = stage();
    auto self = m_parent->detach(*this);
    if (onStage)
        onStage->deferDelete(std::move(self));
}

Transform DisplayObject::localTransform() const
{
    // With x 100, scale 2, anchor 0.5 and width 40, the left edge lands at 100 - 2 * 0.5 * 40 =
    // 60.
    Size own = size();
    // (x, y) is where the anchor point lands in the parent.
    return { m_xScale, m_yScale, m_x - m_xScale * m_anchor.x * own.width, m_y - m_yScale * m_anchor.y * own.height };
}

Transform DisplayObject::worldTransform() const
{
    Transform result = localTransform();
    for (const Group* up = m_parent; up; up = up->m_parent)
        result = up->localTransform().then(result);
    return result;
}

Box DisplayObject::boxUnder(const Transform& toStage) const
{
    Size own = size();
    Point topLeft = toStage.apply({ 0, 0 });
    Point bottomRight = toStage.apply({ own.width, own.height });
    return { topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y };
}

Box DisplayObject::worldBox() const
{
    return boxUnder(worldTransform());
}

bool DisplayObject::isShown() const
{
    const DisplayObject* object = this;
    for (; object; object = object->m_parent) {
        if (!object->m_visible || object->m_alpha <= 0)
            return false;
        // Stops on the root instead of running to null, so its type can be checked below.
        if (!object->m_parent)
            break;
    }
    return object && dynamic_cast<const Stage*>(object) != nullptr;
}

DrawnArea DisplayObject::areaUnder(const Transform& parentToStage) const
{
    if (!m_visible || m_alpha <= 0)
        return {};
    return { reachOf(boxUnder(parentToStage.then(localTransform()))), reachesOverBars() };
}

DrawnArea DisplayObject::shownArea() const
{
    if (!m_parent)
        return dynamic_cast<const Stage*>(this) ? areaUnder({}) : DrawnArea {};
    // What lies under a hidden or transparent group, or off the stage, shows nothing.
    if (!m_parent->isShown())
        return {};
    return areaUnder(m_parent->worldTransform());
}

void DisplayObject::draw(Canvas& canvas, const Transform& parentToStage, float parentAlpha) const
{
    // Cleared before the visibility test, so an object hidden since the last frame doesn't keep
    // its old area.
    m_lastDrawn = {};
    if (!m_visible || m_alpha <= 0)
        return;
    Box box = boxUnder(parentToStage.then(localTransform()));
    m_lastDrawn = { reachOf(box), reachesOverBars() };
    // Opacities multiply down the tree: 0.5 inside a parent at 0.5 draws at 0.25.
    drawSelf(canvas, box, parentAlpha * m_alpha);
}

}
