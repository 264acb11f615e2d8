#pragma once

#include "tools/cards/CardTable.h"
#include "tools/cards/Outcome.h"

#include <string>
#include <vector>

namespace quillora::cards {

// One recording to make: where it goes in the resource folder and what it says.
struct Recording {
    std::string path;
    std::string text;
};

// The distinct recordings of all cards. Cards that share a file (each final
// form shares its base letter's pronunciation and sound) must say the same
// thing in it; the plan holds each file once.
class RecordingPlan {
public:
    static constexpr const char* kNamesFolder = "Audio/audio/names/standard/";
    static constexpr const char* kPronunciationFolder = "Audio/audio/pronunciation/standard/";
    static constexpr const char* kSoundFolder = "Audio/audio/sound/standard/";

    static Outcome<RecordingPlan> fromCards(const CardTable& cards);

    // In the order first met: by card, then name, pronunciation, sound.
    const std::vector<Recording>& recordings() const { return m_recordings; }

    // A header line, then "path<TAB>text" lines, which the recording script reads.
    std::string toTsv() const;

private:
    std::vector<Recording> m_recordings;
};

}
