#include "practice/LetterSets.h"

#include <algorithm>
#include <array>

namespace quillora {

namespace {

// Card ids as the Cards and Faces tables hold them: 1-22 the letters, 36-40
// the final forms. Each family lists its cards in the order of its name.
constexpr int kBetKafPe[] = { 2, 11, 17 };        // ב כ פ
constexpr int kDaletReshFinalKaf[] = { 4, 20, 36 }; // ד ר ך
constexpr int kHeyChetTav[] = { 5, 8, 22 };      // ה ח ת
constexpr int kVavZayinFinalNun[] = { 6, 7, 38 }; // ו ז ן
constexpr int kSamekhFinalMemTet[] = { 15, 37, 9 }; // ס ם ט
constexpr int kGimmelNun[] = { 3, 14 };          // ג נ
constexpr int kAyinTsade[] = { 16, 18 };         // ע צ

constexpr std::string_view kNoSet = "No set";

constexpr std::array kSets {
    LetterSet { "ב כ פ", LetterSet::Kind::Family, kBetKafPe },
    LetterSet { "ד ר ך", LetterSet::Kind::Family, kDaletReshFinalKaf },
    LetterSet { "ה ח ת", LetterSet::Kind::Family, kHeyChetTav },
    LetterSet { "ו ז ן", LetterSet::Kind::Family, kVavZayinFinalNun },
    LetterSet { "ס ם ט", LetterSet::Kind::Family, kSamekhFinalMemTet },
    LetterSet { "ג נ", LetterSet::Kind::Family, kGimmelNun },
    LetterSet { "ע צ", LetterSet::Kind::Family, kAyinTsade },
    LetterSet { "My weak letters", LetterSet::Kind::Weak, {} },
};

// The lists' entries hold on to these names: they live as long as the program.
constexpr auto kListNames = [] {
    std::array<std::string_view, kSets.size() + 1> names {};
    names[0] = kNoSet;
    for (std::size_t i = 0; i < kSets.size(); ++i)
        names[i + 1] = kSets[i].name;
    return names;
}();

}

std::span<const std::string_view> LetterSet::listNames()
{
    return kListNames;
}

std::string_view LetterSet::noSet()
{
    return kNoSet;
}

const LetterSet* LetterSet::named(std::string_view name)
{
    auto found = std::find_if(kSets.begin(), kSets.end(), [name](const LetterSet& set) { return set.name == name; });
    return found == kSets.end() ? nullptr : &*found;
}

bool LetterSet::isListed(std::string_view name)
{
    return name == kNoSet || named(name);
}

std::span<const LetterSet> LetterSet::all()
{
    return kSets;
}

}
