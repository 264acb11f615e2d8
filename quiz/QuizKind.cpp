#include "quiz/QuizKind.h"

#include <algorithm>
#include <array>

namespace quillora {

namespace {

// The last vowel sign; the final forms come after it.
constexpr int lastVowelId = 35;

// In the pronunciation quiz these cards sound like another card and are
// answered by that card's picture.
constexpr std::pair<int, int> sharedPronunciations[] = { { 22, 9 }, { 24, 23 }, { 27, 1 }, { 31, 23 }, { 32, 23 }, { 33, 25 },
    { 34, 29 }, { 35, 30 }, { 36, 11 }, { 37, 13 }, { 38, 14 }, { 39, 17 }, { 40, 18 } };

constexpr QuizKind kinds[] = {
    { "CHARACTER QUIZ", "View a single Hebrew letter and match it to the correct letter name", "character quiz",
        "SELECT * FROM Character ", 1, {}, QuizKind::Heard::Name },
    { "NAME QUIZ", "View a single letter name and match it to the correct Hebrew character", "name quiz", "SELECT * FROM NAME ", 2,
        {}, QuizKind::Heard::Name },
    { "PRONUNCIATION QUIZ", "View a single Hebrew character and match it to the correct pronunciation", "pronunciation quiz",
        "SELECT * FROM PRONUNCIATION ", 3, sharedPronunciations, QuizKind::Heard::Pronunciation },
};

// Its questions come from the kinds' tables, so it has no statement of its own.
constexpr QuizKind reviewKind { "REVIEW QUIZ",
    "View the letters you are due to review, each as its own quiz asks it, and match them to the correct answers", "review quiz", "", 0,
    {} };

// It asks no table: each question is a card's recording, each choice a card's face.
constexpr QuizKind listeningKind { "LISTENING QUIZ",
    "Hear a single letter's name or sound and match it to the correct Hebrew character", "listening quiz", "", 0, {} };

constexpr auto kindNames = [] {
    std::array<std::string_view, std::size(kinds)> names {};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kinds[i].name;
    return names;
}();

constexpr auto typeNameList = [] {
    std::array<std::string_view, std::size(kinds) + 2> names {};
    for (std::size_t i = 0; i < kindNames.size(); ++i)
        names[i] = kindNames[i];
    names[kindNames.size()] = reviewKind.name;
    names.back() = listeningKind.name;
    return names;
}();

}

int QuizKind::answerIdOf(int questionId) const
{
    auto shared = std::find_if(sharedAnswers.begin(), sharedAnswers.end(), [questionId](const auto& entry) { return entry.first == questionId; });
    return shared == sharedAnswers.end() ? questionId : shared->second;
}

bool QuizKind::offersAsChoice(int id) const
{
    // Where cards share answers, each final form shares its base letter's, so
    // no final form is offered either.
    if (sharedAnswers.empty())
        return true;
    return id <= lastVowelId && answerIdOf(id) == id;
}

std::span<const QuizKind> QuizKind::all()
{
    return kinds;
}

std::span<const std::string_view> QuizKind::names()
{
    return kindNames;
}

const QuizKind* QuizKind::named(std::string_view name)
{
    auto found = std::find_if(std::begin(kinds), std::end(kinds), [name](const QuizKind& kind) { return kind.name == name; });
    return found == std::end(kinds) ? nullptr : &*found;
}

const QuizKind& QuizKind::review()
{
    return reviewKind;
}

const QuizKind& QuizKind::listening()
{
    return listeningKind;
}

std::span<const std::string_view> QuizKind::typeNames()
{
    return typeNameList;
}

const QuizKind* QuizKind::typeNamed(std::string_view name)
{
    if (name == reviewKind.name)
        return &reviewKind;
    return name == listeningKind.name ? &listeningKind : named(name);
}

}
