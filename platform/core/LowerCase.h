#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace quillora {

// The text with its ASCII letters in lower case; every other byte, UTF-8 too, stays as it is.
inline std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}
