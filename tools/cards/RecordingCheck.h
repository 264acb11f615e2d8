#pragma once

#include "tools/cards/Outcome.h"

#include <filesystem>

namespace quillora::cards {

// Listens to a spoken recording before it ships: a learner who taps a sound
// button must hear something, so a recording with too little audible speech
// in it is a fault of the table's text, caught at build time.
class RecordingCheck {
public:
    // At least this long above the loudness floor.
    static constexpr double kShortestSpeech = 0.08;

    // The seconds of a 16-bit WAV file that are louder than a whisper.
    static Outcome<double> audibleSeconds(const std::filesystem::path& wav);
};

}
