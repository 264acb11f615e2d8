#include "quiz/AnswerKeeper.h"

#include "data/ProgressStore.h"
#include "quiz/AnswerRating.h"
#include "quiz/FsrsScheduler.h"
#include "quiz/QuizKind.h"
#include "quiz/StoredMemory.h"

#include <chrono>

namespace quillora {

AnswerKeeper::AnswerKeeper(ProgressStore& store, const WallClock& wallClock, const QuizKind& quizKind, int questions)
    : m_store(store)
    , m_wallClock(wallClock)
    , m_quizKind(quizKind.name)
    , m_questions(questions)
{
}

WallClock::TimePoint AnswerKeeper::wallNow() const
{
    // The store keeps whole milliseconds; the schedule is made from the moment
    // as kept, so that what is read back schedules the same.
    return std::chrono::floor<std::chrono::milliseconds>(m_wallClock.now());
}

void AnswerKeeper::start(Millis at)
{
    m_shownAt = at;
    (void)begin();
}

bool AnswerKeeper::begin()
{
    if (!m_quizId)
        m_quizId = m_store.beginQuiz(m_quizKind, m_questions, wallNow());
    return m_quizId.has_value();
}

bool AnswerKeeper::keep(const QuizKind& kind, int asked, int chosen, bool right, Millis at)
{
    // The store has said why it cannot take the quiz.
    if (!begin())
        return false;
    const auto answerTime = std::chrono::milliseconds(at - m_shownAt);
    const WallClock::TimePoint now = wallNow();
    const Rating rating = AnswerRating::of(right, answerTime);
    const AnswerRow answer { now, std::string(kind.name), *m_quizId, asked, chosen, right, answerTime };
    return m_store.keep(answer, [&](const CardMemory& before) {
        return withState(before, FsrsScheduler::review(memoryStateOf(before), rating, now));
    });
}

void AnswerKeeper::finish()
{
    if (m_quizId)
        (void)m_store.finishQuiz(*m_quizId, wallNow());
}

}
