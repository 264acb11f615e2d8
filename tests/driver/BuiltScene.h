#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <utility>

namespace quillora::testing {

// A screen whose content a test lays out, for engine tests that need real
// screens without the app's.
class BuiltScene final : public Scene {
public:
    using Builder = std::function<void(BuiltScene&, Group& content)>;
    explicit BuiltScene(Builder build) : m_build(std::move(build)) {}

    using Scene::engine;

protected:
    void onCreate(const SceneParams&) override { m_build(*this, view()); }

private:
    Builder m_build;
};

}
