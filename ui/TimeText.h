#pragma once

#include <cstdint>
#include <string>

namespace quillora {

// The two ways the quiz screens write a whole number of seconds (at least 0).

// Minutes without leading zeros, a colon and two-digit seconds: 65 gives
// "1:05", 3600 gives "60:00".
std::string shortTime(std::int64_t seconds);

// Hours, minutes and seconds, each of at least two digits: 215 gives
// "00:03:35", a hundred hours "100:00:00".
std::string longTime(std::int64_t seconds);

}
