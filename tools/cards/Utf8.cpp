/*
 * Converts between UTF-8 bytes and code points. Decoding is strict and all or nothing: one bad
 * sequence discards the whole text. Encoding checks nothing and relies on its caller for valid
 * code points.
 */
#include "tools/cards/Utf8.h"

namespace quillora::cards {

std::optional<std::u32string> Utf8::decode(std::string_view text)
{
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte has no length here, and a sequence cut off by the end of the
        // text is refused before its missing bytes are read.
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra))
            return std::nullopt;
        // Keeps the lead byte's payload; each continuation byte then adds six bits. For D7 90 the
        // lead leaves 0x17, and 0x17 << 6 | 0x10 is 0x5D0, alef.
        char32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 0x2)
                return std::nullopt;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past the last plane are not text.
        static constexpr char32_t kSmallest[] = { 0, 0x80, 0x800, 0x10000 };
        // C0 80 would decode to 0, but two bytes must hold at least 0x80, so it is refused.
        if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return std::nullopt;
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string Utf8::encode(std::u32string_view codePoints)
{
    std::string out;
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}
