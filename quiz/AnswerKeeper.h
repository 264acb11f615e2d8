#pragma once

#include "platform/core/Clock.h"
#include "platform/core/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

class ProgressStore;
struct QuizKind;

// Keeps every answer of one quiz in the progress store as it is given, each
// with its card's new memory state: the answer rated by AnswerRating and the
// state scheduled by FsrsScheduler at the moment of the answer. The quiz
// screen makes one when it builds its run and tells it what the learner sees
// and does:
//
//     m_answers.emplace(m_app.progress, engine().wallClock(), *m_kind, m_run->questionCount());
//     m_answers->questionShown(engine().clock().now());
//     ...
//     m_answers->keep(*m_kind, asked, chosen, right, engine().clock().now());
//
// A store that cannot take an answer has logged why; the quiz goes on, and
// the next answer is tried again. A quiz that is quit keeps what it kept.
class AnswerKeeper {
public:
    AnswerKeeper(ProgressStore& store, const WallClock& wallClock, const QuizKind& quizKind, int questions);

    // The quiz begins: its id is made, and the first question is on screen
    // from now. When the store cannot take the quiz now, the first answer
    // tries again.
    void start(Millis at);
    // A question was put up at `at`, on the engine's clock.
    void questionShown(Millis at) { m_shownAt = at; }
    // Keeps the answer to the question on screen: card `asked`, asked in
    // `kind`, was answered with card `chosen`'s picture. False when the store
    // did not take it.
    bool keep(const QuizKind& kind, int asked, int chosen, bool right, Millis at);
    // Every question was answered.
    void finish();

    // The quiz's id in the store; nothing while it could not be written.
    std::optional<std::int64_t> quizId() const { return m_quizId; }

private:
    bool begin();
    WallClock::TimePoint wallNow() const;

    ProgressStore& m_store;
    const WallClock& m_wallClock;
    std::string m_quizKind;
    int m_questions = 0;
    std::optional<std::int64_t> m_quizId;
    Millis m_shownAt = 0;
};

}
