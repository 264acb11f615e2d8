#include "platform/core/LogText.h"


namespace quillora::log {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when it does not start with one (a stray continuation byte, an overlong or
// surrogate form, a sequence cut short).
std::size_t sequenceLength(std::string_view text, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

// Characters that are valid but would end a line or reorder what a terminal
// shows: C1 controls, the line and paragraph separators and the bidirectional
// embeddings, overrides and isolates.
bool isHiddenControl(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// "\x1b" for a byte, "\u2028" for a character: `digits` hex digits after `prefix`.
void appendEscape(std::string& out, std::string_view prefix, unsigned value, int digits)
{
    constexpr std::string_view hex = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

}

std::string quoted(std::string_view text, std::size_t bound)
{
    std::string out = "\"";
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceLength(text.substr(at), codePoint);
        // A character that would run past the bound is cut whole.
        if (at + (length == 0 ? 1 : length) > bound)
            break;
        if (length == 0) {
            appendEscape(out, "\\x", static_cast<unsigned char>(text[at]), 2);
            ++at;
            continue;
        }
        switch (codePoint) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (codePoint < 0x20 || codePoint == 0x7F)
                appendEscape(out, "\\x", static_cast<unsigned>(codePoint), 2);
            else if (isHiddenControl(codePoint))
                appendEscape(out, "\\u", static_cast<unsigned>(codePoint), 4);
            else
                out.append(text.substr(at, length));
        }
        at += length;
    }
    out += '"';
    if (at < text.size())
        out += "... (" + std::to_string(text.size() - at) + " more bytes)";
    return out;
}

}
