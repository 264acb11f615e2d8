#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace quillora {

// One value of an SQLite row or one bound parameter: NULL, an integer, a real
// number or a text. BLOB columns arrive as text holding their bytes; no table
// of ours has one.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

}
