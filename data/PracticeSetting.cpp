/*
 * Copies the practice choices from the settings store into the row with Id 1, and sets that row's
 * deck position. Each choice passes through a check that yields a value or nothing. A value is
 * bound to the UPDATE of its own column, nothing is logged as a rejection. The updates are
 * independent, so one that is rejected or fails does not stop those after it.
 */
#include "data/PracticeSetting.h"

#include "data/SettingsKeys.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quillora {

namespace {

constexpr std::string_view logSource = "PracticeSetting";

constexpr std::string_view setCharacterSequence = "UPDATE PracticeSetting SET CharacterSequence = ? WHERE Id = 1";
constexpr std::string_view setVowelsIncluded = "UPDATE PracticeSetting SET IsVowelsIncluded = ? WHERE Id = 1";
constexpr std::string_view setSofitsIncluded = "UPDATE PracticeSetting SET IsSofitsIncluded = ? WHERE Id = 1";
constexpr std::string_view setDetailHidden = "UPDATE PracticeSetting SET IsCharacterDetailHidden = ? WHERE Id = 1";
constexpr std::string_view setScriptType = "UPDATE PracticeSetting SET SelectedScriptType = ? WHERE Id = 1";

// The match is exact and case counts: "BOOK" passes, "book" gives nothing, just as an absent value
// does.
template <std::size_t N>
std::optional<std::string> oneOf(const std::optional<std::string>& value, const std::array<std::string_view, N>& allowed)
{
    if (value && std::find(allowed.begin(), allowed.end(), *value) != allowed.end())
        return value;
    return std::nullopt;
}

// An empty optional equals neither 0.0 nor 1.0, so an absent number falls through to nothing, as
// 0.5 or 2 does.
std::optional<std::int64_t> flag(const SettingsStore& settings, std::string_view key)
{
    const std::optional<double> number = settings.readNumber(key);
    if (number == 0.0)
        return 0;
    if (number == 1.0)
        return 1;
    return std::nullopt;
}

}

PracticeSettingWrite writePracticeSetting(const SettingsStore& settings, Database& workingCopy)
{
    bool rejected = false;
    bool failed = false;
    auto reject = [&](std::string_view key) {
        log::debug(logSource, "not copied: " + std::string(key) + " is " + quotedForLog(settings.read(key)));
        rejected = true;
    };
    // Only remembers the failure, so the remaining columns are still tried.
    auto run = [&](std::string_view statement, SqlValue value) {
        if (!workingCopy.execute(statement, {std::move(value)}))
            failed = true;
    };

    if (auto sequence = oneOf(settings.read(settingsKey::charcterSequence), characterSequences))
        run(setCharacterSequence, std::move(*sequence));
    else
        reject(settingsKey::charcterSequence);

    const std::pair<std::string_view, std::string_view> flags[] = {
        {settingsKey::include_Vowels, setVowelsIncluded},
        {settingsKey::include_Sofits, setSofitsIncluded},
        {settingsKey::hide_Details, setDetailHidden},
    };
    for (const auto& [key, statement] : flags) {
        if (auto value = flag(settings, key))
            run(statement, *value);
        else
            reject(key);
    }

    if (auto script = oneOf(settings.read(settingsKey::scriptType), scriptTypes))
        run(setScriptType, std::move(*script));
    else
        reject(settingsKey::scriptType);

    // A failure outranks a rejection: with one of each, the caller gets Failed.
    if (failed)
        return PracticeSettingWrite::Failed;
    return rejected ? PracticeSettingWrite::ValueRejected : PracticeSettingWrite::Written;
}

bool writeLastQuestionNo(Database& workingCopy, int number)
{
    // std::to_string of an int yields digits and at most a minus sign, so the text joined here
    // cannot change the statement's shape.
    return workingCopy.execute("UPDATE PracticeSetting SET LastQuestionNo = " + std::to_string(number) + " WHERE Id = 1");
}

}
