#pragma once

#include <any>
#include <type_traits>
#include <utility>

namespace quillora {

// What a screen is handed as it is gone to: one value of a type that the
// screen going there and the screen gone to agree on, or nothing. The value
// keeps its type on the way; the screen reads it back as that type, and a
// value of any other type reads as nothing.
class SceneParams {
public:
    SceneParams() = default;
    template<typename Value>
        requires(!std::is_same_v<std::decay_t<Value>, SceneParams>)
    SceneParams(Value value)
        : m_value(std::move(value))
    {
    }

    // The value if it is a `Value`; nothing when there is none or it is of another type.
    template<typename Value>
    const Value* get() const
    {
        return std::any_cast<Value>(&m_value);
    }

private:
    std::any m_value;
};

}
