/*
 * Looks up typed members in a JSON document, with member() doing the search and the other lookups
 * adding a type check to its result.
 */
#include "services/JsonFields.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace quillora::json {

const nlohmann::json* member(const nlohmann::json& value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    auto found = value.find(key);
    // Points into `value`, so it must not outlive it. A member holding JSON null still gives a
    // non-null pointer.
    return found == value.end() ? nullptr : &*found;
}

const nlohmann::json* arrayAt(const nlohmann::json& value, std::string_view key)
{
    const nlohmann::json* found = member(value, key);
    return found && found->is_array() ? found : nullptr;
}

std::optional<std::int64_t> integerAt(const nlohmann::json& value, std::string_view key)
{
    const nlohmann::json* found = member(value, key);
    if (!found)
        return std::nullopt;
    // Tested first because is_number_integer() is true for unsigned numbers too.
    // 9223372036854775808, one above the signed maximum, gives nothing instead of turning
    // negative.
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (found->is_number_integer())
        return found->get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::string> textAt(const nlohmann::json& value, std::string_view key)
{
    const nlohmann::json* found = member(value, key);
    if (!found || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

}
