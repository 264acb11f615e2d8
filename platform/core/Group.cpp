/*
 * Keeps a tree of display objects in which each group owns its children through a vector, ordered
 * from back to front. Attaching, detaching and reordering edit that vector and the child's parent
 * pointer, and mark the child changed. Searches and area calculations walk the tree recursively,
 * telling groups from leaves by dynamic_cast. Drawing passes the combined transform and opacity
 * down and gathers the drawn areas on the way back up.
 */
#include "platform/core/Group.h"

#include "platform/core/Stage.h"

#include <algorithm>
#include <cassert>

namespace quillora {

namespace {

void collectNamed(const Group& group, std::string_view name, std::vector<DisplayObject*>& found)
{
    for (const auto& child : group.children()) {
        if (child->name() == name)
            found.push_back(child.get());
        if (auto* inner = dynamic_cast<const Group*>(child.get()))
            collectNamed(*inner, name, found);
    }
}

void uniteShown(const Group& group, bool faded, DrawnArea& united)
{
    for (const auto& child : group.children()) {
        // Skips the whole subtree, so a hit-testable object inside a hidden group adds nothing.
        if (!child->isVisible())
            continue;
        // Transparency is inherited but does not end the walk: a hit-testable leaf deeper down
        // still counts.
        bool childFaded = faded || child->alpha() <= 0;
        if (auto* inner = dynamic_cast<const Group*>(child.get())) {
            uniteShown(*inner, childFaded, united);
            continue;
        }
        if (childFaded && !child->isHitTestable())
            continue;
        united.add(child->worldBox());
    }
}

}

Group::~Group()
{
    // Children go first, front to back, while their parent still exists.
    while (!m_children.empty())
        m_children.pop_back();
}

DisplayObject& Group::attach(std::unique_ptr<DisplayObject> child)
{
    assert(child && !child->m_parent);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // The child's place is what changed, not the whole group's.
    m_children.back()->markChanged();
    return *m_children.back();
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject& child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    // The child must be a direct one; a deeper descendant is not found here.
    assert(it != m_children.end());
    // Told while it is still on the stage, which repaints where it was.
    child.markChanged();
    // Ownership moves out before the erase, which would otherwise destroy the child.
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

void Group::removeAll()
{
    Stage* onStage = stage();
    while (!m_children.empty()) {
        auto child = detach(*m_children.back());
        // The stage takes over the child's deletion; off the stage, the child dies at the end of
        // this pass.
        if (onStage)
            onStage->deferDelete(std::move(child));
    }
}

void Group::bringToFront(DisplayObject& child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    assert(it != m_children.end());
    if (it + 1 == m_children.end())
        return;
    // Moves one child and keeps the others in order: B in A, B, C, D gives A, C, D, B.
    std::rotate(it, it + 1, m_children.end());
    child.markChanged();
}

DisplayObject* Group::findDescendant(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child.get();
        if (auto* group = dynamic_cast<const Group*>(child.get())) {
            if (auto* found = group->findDescendant(name))
                return found;
        }
    }
    return nullptr;
}

std::vector<DisplayObject*> Group::findDescendants(std::string_view name) const
{
    std::vector<DisplayObject*> found;
    collectNamed(*this, name, found);
    return found;
}

std::optional<Box> Group::contentBox() const
{
    DrawnArea united;
    uniteShown(*this, false, united);
    return united.box;
}

void Group::draw(Canvas& canvas, const Transform& parentToStage, float parentAlpha) const
{
    // Cleared before the early return, so a group that has become hidden does not keep its old
    // area.
    m_lastDrawn = {};
    if (!isVisible() || alpha() <= 0)
        return;
    Transform world = parentToStage.then(localTransform());
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    float opacity = parentAlpha * alpha();
    for (const auto& child : m_children) {
        child->draw(canvas, world, opacity);
        m_lastDrawn.add(child->m_lastDrawn);
    }
}

DrawnArea Group::areaUnder(const Transform& parentToStage) const
{
    // The same test and transform as in draw; the two must change together.
    if (!isVisible() || alpha() <= 0)
        return {};
    Transform world = parentToStage.then(localTransform());
    DrawnArea area;
    for (const auto& child : m_children)
        area.add(child->areaUnder(world));
    return area;
}

}
