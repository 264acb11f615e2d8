/*
 * Sorts card ids into groups and splits a card's face, code point by code point, into the letter
 * underneath and the signs upon it.
 */
#include "tools/cards/CardEntry.h"

#include "tools/cards/Utf8.h"

namespace quillora::cards {

CardGroup cardGroupOf(int id)
{
    if (id <= 22)
        return CardGroup::Letter;
    if (id <= 35)
        return CardGroup::Vowel;
    return CardGroup::Final;
}

std::u32string CardEntry::baseLetter() const
{
    // Text that is not valid UTF-8 gives an empty string, not an error.
    if (!carrier.empty())
        return Utf8::decode(carrier).value_or(U"");
    std::u32string points = Utf8::decode(face).value_or(U"");
    return points.empty() ? points : points.substr(0, 1);
}

std::u32string CardEntry::marks() const
{
    std::u32string out;
    for (char32_t c : Utf8::decode(face).value_or(U"")) {
        if (Utf8::isHebrewMark(c))
            out.push_back(c);
    }
    return out;
}

}
