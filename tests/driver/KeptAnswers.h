#pragma once

#include "data/ProgressStore.h"

#include <chrono>
#include <span>
#include <string_view>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace quillora::testing {

// One answer as a quiz keeps it: the card asked and the card chosen.
struct Answer {
    int asked = 0;
    int chosen = 0;
};

// Keeps a finished quiz of `kind` in the progress store, as a quiz of as many
// questions as answers, all given at `at`. Each card asked is due `dueAfter`
// after its answer, so a test sets what the home screen finds due. False when
// the store refused a write.
inline bool keepQuiz(ProgressStore& store, std::string_view kind, std::span<const Answer> answers, ProgressTime at,
    std::chrono::milliseconds dueAfter = {})
{
    const auto quiz = store.beginQuiz(kind, static_cast<int>(answers.size()), at);
    if (!quiz)
        return false;
    for (const Answer& answer : answers) {
        AnswerRow row { at, std::string(kind), *quiz, answer.asked, answer.chosen, answer.asked == answer.chosen,
            std::chrono::milliseconds(1500) };
        const bool kept = store.keep(row, [&](const CardMemory& before) {
            CardMemory after = before;
            after.stability = 1;
            after.difficulty = 5;
            after.lastReview = at;
            after.due = at + dueAfter;
            ++after.reviews;
            return after;
        });
        if (!kept)
            return false;
    }
    return store.finishQuiz(*quiz, at);
}

// Cards `first` to `last` in id order, each answered right but those asked in
// `wrong`, which take the card chosen there.
inline std::vector<Answer> answersOf(int first, int last, std::initializer_list<Answer> wrong = {})
{
    std::vector<Answer> answers;
    for (int id = first; id <= last; ++id) {
        Answer answer { id, id };
        for (const Answer& miss : wrong) {
            if (miss.asked == id)
                answer.chosen = miss.chosen;
        }
        answers.push_back(answer);
    }
    return answers;
}

}
