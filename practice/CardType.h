#pragma once

namespace quillora {

// The kind of card a way into the flash cards shows: a letter grid's own, or
// the standard one from the practice settings.
enum class CardType { Standard, Vowel, Sofit };

}
