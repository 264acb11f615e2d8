/*
 * Resolves a stored set name to its cards, reading the learner's progress only when the set is not
 * a family.
 */
#include "scenes/ChosenLetterSet.h"

#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "practice/LetterSets.h"
#include "quiz/WeakCards.h"
#include "services/AppContext.h"

#include <string>

namespace quillora {

std::optional<std::vector<int>> chosenLetterSet(const AppContext& app, std::string_view key, ProgressTime now, std::string_view source)
{
    const std::optional<std::string> stored = app.settings.read(key);
    // Tested before the lookup by name, so that having no set chosen returns without a log line.
    if (!stored || *stored == LetterSet::noSet())
        return std::nullopt;
    const LetterSet* set = LetterSet::named(*stored);
    if (!set) {
        log::debug(source, std::string(key) + " holds \"" + *stored + "\", which is no letter set; the groups ticked are used");
        return std::nullopt;
    }
    if (set->kind == LetterSet::Kind::Family)
        return std::vector<int>(set->cards.begin(), set->cards.end());
    // Reached by every kind but a family; a failed read is logged, then passed on as the empty
    // optional.
    std::optional<std::vector<int>> weak = WeakCards::read(app.progress, now);
    if (!weak)
        log::debug(source, "the progress could not be read for the weak letters; the groups ticked are used");
    return weak;
}

}
