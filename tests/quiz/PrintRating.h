#pragma once

#include "quiz/Rating.h"

#include <ostream>

namespace quillora {

// A rating as a failed expectation shows it: its name and FSRS's number.
inline std::ostream& operator<<(std::ostream& out, Rating rating)
{
    const char* names[] = { "Again", "Hard", "Good", "Easy" };
    const int number = static_cast<int>(rating);
    return out << (number >= 1 && number <= 4 ? names[number - 1] : "no rating") << " (" << number << ")";
}

}
