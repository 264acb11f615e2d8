/*
 * Splits whole seconds into clock fields by division and remainder, padding with twoDigits.
 */
#include "ui/TimeText.h"

#include <cassert>

namespace quillora {

namespace {

std::string twoDigits(std::int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}

std::string shortTime(std::int64_t seconds)
{
    assert(seconds >= 0 && "a time is never negative");
    return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string longTime(std::int64_t seconds)
{
    assert(seconds >= 0 && "a time is never negative");
    // 3725 gives 1 hour, 62 minutes cut to 2 by the remainder, and 5 seconds: "01:02:05".
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

}
