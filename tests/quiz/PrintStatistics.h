#pragma once

#include "quiz/QuizStatistics.h"

#include <ostream>
#include <string>

namespace quillora {

// A row as a failed expectation shows it: {attempts, total time, average
// result, average time, best result, best time}, a best time not known as "none".
inline std::ostream& operator<<(std::ostream& out, const QuizStatistics& s)
{
    return out << "{" << s.attempts << ", " << s.totalTime << ", " << s.avgResult << ", " << s.avgTime << ", " << s.bestResult << ", "
               << (s.bestTime ? std::to_string(*s.bestTime) : std::string("none")) << "}";
}

}
