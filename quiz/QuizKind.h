#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace quillora {

// One kind of quiz: how the store, the settings screen and the share text name
// it, where its questions are and which Results row counts it. The kinds form
// one table, in the order the settings screen lists them.
//
// The review quiz stands beside the table, listed after it: it has no
// questions of its own but asks each card due in the form of the kind it is
// due in, and no Results row counts it.
//
// The listening quiz stands beside it, listed last: it plays a card's
// recording and asks for its face, has no table of its own, and no Results
// row counts it either; its answers are kept and scheduled under its name.
struct QuizKind {
    // The recording that says a question's answer aloud.
    enum class Heard {
        Name,
        Pronunciation,
    };

    // As stored in `quizType`, and shown in the settings' box and list.
    std::string_view name;
    // Under the box: what a quiz of this kind asks.
    std::string_view whatItAsks;
    // In the share text: "... on the name quiz in 1:15 ...".
    std::string_view sharedName;
    // The start of every statement that reads its questions from the shipped
    // file; a condition on the ids follows.
    std::string_view selectQuestions;
    // The Results row that holds its statistics.
    std::int64_t resultsRowId = 0;
    // Cards that are answered by another card's picture: { asked, answered by }.
    std::span<const std::pair<int, int>> sharedAnswers;
    Heard heard = Heard::Name;

    // The card whose picture answers a question about card `questionId`.
    int answerIdOf(int questionId) const;
    // Whether card `id`'s picture may stand among the choices. A picture that
    // answers another card too would make two choices say the same.
    bool offersAsChoice(int id) const;

    // Every kind, in order; the first is the one a new setting starts from.
    static std::span<const QuizKind> all();
    // The kinds' names, in the same order, for the settings' list.
    static std::span<const std::string_view> names();
    static const QuizKind& first() { return all().front(); }
    // The kind of that name exactly; nothing for any other text, the review's
    // name included.
    [[nodiscard]] static const QuizKind* named(std::string_view name);

    // The review quiz, which is not among all().
    static const QuizKind& review();
    bool isReview() const { return this == &review(); }
    // The listening quiz, which is not among all() either.
    static const QuizKind& listening();
    bool isListening() const { return this == &listening(); }
    // Whether a Results row counts quizzes of this kind: the three kinds' do,
    // the review's and the listening's are counted in the learner's progress.
    bool hasResultsRow() const { return resultsRowId != 0; }
    // The quiz types of the settings' list: the kinds' names, then the
    // review's and the listening's.
    static std::span<const std::string_view> typeNames();
    // A kind, the review or the listening by its name exactly; nothing for any other text.
    [[nodiscard]] static const QuizKind* typeNamed(std::string_view name);
};

}
