/*
 * Hands out a screen's content, asserting first that it exists.
 */
#include "platform/core/Scene.h"

#include <cassert>

namespace quillora {

Scene::~Scene() = default;

Group& Scene::view() const
{
    assert(m_view && "a screen's content exists only between its create and destroy steps");
    return *m_view;
}

}
