#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::cards {

// The few Unicode facts the card tables need: Hebrew letters, the marks that
// sit on them, and the Phoenician letters that stand for the ancient script.
class Utf8 {
public:
    // The code points of a UTF-8 text; nothing when it is not valid UTF-8.
    static std::optional<std::u32string> decode(std::string_view text);
    static std::string encode(std::u32string_view codePoints);

    static bool isHebrewLetter(char32_t c) { return c >= 0x05D0 && c <= 0x05EA; }
    // Points, vowel signs and the dagesh: everything in the Hebrew block that
    // is drawn on a letter rather than beside it.
    static bool isHebrewMark(char32_t c)
    {
        return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4
            || c == 0x05C5 || c == 0x05C7;
    }
    static bool isPhoenicianLetter(char32_t c) { return c >= 0x10900 && c <= 0x10915; }

    // The dotted circle, written in the card table where a vowel sign's
    // carrier letter goes.
    static constexpr char32_t kDottedCircle = 0x25CC;
};

}
