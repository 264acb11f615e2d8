#pragma once

#include "data/Database.h"
#include "data/SettingsStore.h"

#include <array>
#include <string_view>

namespace quillora {

// The values the practice choices may take. The flash-card screen treats any
// other script as book; the working copy's PracticeSetting row only ever holds these.
inline constexpr std::array<std::string_view, 2> characterSequences = {"IN ORDER", "AT RANDOM"};
inline constexpr std::array<std::string_view, 5> scriptTypes = {"BOOK", "BLOCK", "ANCIENT", "CURSIVE", "VIEW ALL"};
// The script stored where a single card is opened (the alphabet, the letters
// missed in a quiz): none chosen, so the card shows in book script.
inline constexpr std::string_view noScript = "notSelected";

enum class PracticeSettingWrite {
    Written,       // all five columns hold the stored choices
    ValueRejected, // a stored choice was absent or outside its values; its column was left as it was
    Failed,        // a statement failed (logged by the database)
};

// Copies the five practice choices of the store into the PracticeSetting row
// of the working copy, one statement each, in the order CharacterSequence,
// IsVowelsIncluded, IsSofitsIncluded, IsCharacterDetailHidden,
// SelectedScriptType. Each value is checked against its fixed set and bound as
// a parameter, so no stored text ever becomes part of a statement. A rejected
// value is logged and its column kept; the other columns are still written.
[[nodiscard]] PracticeSettingWrite writePracticeSetting(const SettingsStore& settings, Database& workingCopy);

// Stores the deck position at which the next practice from the settings starts:
// "UPDATE PracticeSetting SET LastQuestionNo = " then the number then
// " WHERE Id = 1". The number is ours, never a stored text. False when the
// statement failed (logged by the database).
[[nodiscard]] bool writeLastQuestionNo(Database& workingCopy, int number);

}
