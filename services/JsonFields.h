#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Typed lookups in JSON that comes from outside the app: a service's reply, a
// file on disk. Each gives the member when the document holds it in the form
// asked for and nothing otherwise, whatever the document holds; none throws,
// so that a reader made of them answers for every document. (nlohmann's own
// `value()` and `at()` throw when the member has another type.)
namespace quillora::json {

// The member `key` of `value`; null when `value` is not an object or has no such member.
const nlohmann::json* member(const nlohmann::json& value, std::string_view key);
// The member when it is an array.
const nlohmann::json* arrayAt(const nlohmann::json& value, std::string_view key);
// The member when it is a whole number that a signed 64-bit integer holds; a
// number with a fraction or an exponent is not one.
std::optional<std::int64_t> integerAt(const nlohmann::json& value, std::string_view key);
// The member when it is a text.
std::optional<std::string> textAt(const nlohmann::json& value, std::string_view key);

}
