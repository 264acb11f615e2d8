/*
 * Gathers the name, pronunciation and sound recordings of the cards into a list that holds each
 * path once, and writes that list as tab-separated lines.
 */
#include "tools/cards/RecordingPlan.h"

#include <map>

namespace quillora::cards {

Outcome<RecordingPlan> RecordingPlan::fromCards(const CardTable& cards)
{
    RecordingPlan plan;
    // An index, unlike a pointer, stays valid while m_recordings grows.
    std::map<std::string, std::pair<size_t, int>> seen; // path -> (index, card id)
    for (const CardEntry& card : cards.cards()) {
        const std::pair<std::string, const std::string*> wanted[] = {
            { std::string(kNamesFolder) + card.nameFile, &card.sayName },
            { std::string(kPronunciationFolder) + card.pronunciationFile, &card.sayPronunciation },
            { std::string(kSoundFolder) + card.soundFile, &card.saySound },
        };
        for (const auto& [path, text] : wanted) {
            auto found = seen.find(path);
            if (found == seen.end()) {
                seen.emplace(path, std::make_pair(plan.m_recordings.size(), card.id));
                plan.m_recordings.push_back(Recording { path, *text });
            } else if (plan.m_recordings[found->second.first].text != *text) {
                // A repeated path with the same text adds nothing; a different text fails the
                // whole plan, and the message names the first card to use the path and the current
                // one.
                return Outcome<RecordingPlan>::failure("cards " + std::to_string(found->second.second) + " and "
                    + std::to_string(card.id) + " share \"" + path + "\" but say different things in it");
            }
        }
    }
    return Outcome<RecordingPlan>::success(std::move(plan));
}

std::string RecordingPlan::toTsv() const
{
    std::string out = "path\ttext\n";
    // Nothing is escaped, so a path or text must hold no tab or line break.
    for (const auto& recording : m_recordings)
        out += recording.path + '\t' + recording.text + '\n';
    return out;
}

}
