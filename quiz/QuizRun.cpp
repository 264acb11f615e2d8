#include "quiz/QuizRun.h"

#include "data/Database.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "quiz/QuizKind.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace quillora {

namespace {

// The lines keep the source they have always had, so that old logs still match.
constexpr std::string_view kSource = "quizWord";

// After the kind's statement: the letters always, the vowel signs and the
// final forms when chosen, in that order.
constexpr std::string_view kLetters = "WHERE ID < 23";
constexpr std::string_view kVowels = "WHERE ID > 22 AND ID < 36";
constexpr std::string_view kSofits = "WHERE ID > 35";

}

QuizRun::QuizRun(const QuizKind& kind, Random& random)
    : m_kind(&kind)
    , m_random(&random)
{
}

QuizRun QuizRun::load(Database* shipped, const QuizKind& kind, bool vowels, bool sofits, Random& random)
{
    QuizRun run(kind, random);
    // Without the file the opening has logged why; the run stays empty.
    if (shipped)
        run.loadQuestions(*shipped, vowels, sofits);
    run.m_order.resize(run.m_pool.size());
    std::iota(run.m_order.begin(), run.m_order.end(), 0);
    run.shuffle(run.m_order);
    if (!run.empty())
        run.drawChoices();
    return run;
}

void QuizRun::loadQuestions(Database& shipped, bool vowels, bool sofits)
{
    std::string prefix(m_kind->selectQuestions);
    std::vector<std::string_view> conditions { kLetters };
    if (vowels)
        conditions.push_back(kVowels);
    if (sofits)
        conditions.push_back(kSofits);
    for (std::string_view condition : conditions) {
        // A failed statement is logged by the database; the quiz asks what it has.
        auto rows = shipped.query(prefix + std::string(condition));
        if (!rows)
            continue;
        for (const Record& row : *rows) {
            auto id = row.integer("Id");
            auto question = row.text("Question");
            auto answer = row.text("Answer");
            if (!id || !question || !answer) {
                log::debug(kSource, "a row of " + prefix + "lacks its Id, Question or Answer; it is left out");
                continue;
            }
            m_pool.push_back({ static_cast<int>(*id), *question, *answer });
        }
    }
    for (const Question& row : m_pool) {
        if (m_kind->offersAsChoice(row.id))
            m_candidates.push_back(row.id);
    }
}

void QuizRun::shuffle(std::vector<int>& values)
{
    // Each position in turn takes an entry drawn from it and those after it.
    int n = static_cast<int>(values.size());
    for (int i = 0; i < n - 1; ++i)
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(m_random->between(i, n - 1))]);
}

void QuizRun::drawChoices()
{
    const Question& asked = *question();
    std::vector<int> drawn = m_candidates;
    shuffle(drawn);
    int shown = std::min<int>(choiceCount, static_cast<int>(drawn.size()));
    if (shown < choiceCount)
        log::debug(kSource, "only " + std::to_string(shown) + " choices to draw from");
    // The answer keeps its place when it was drawn; else it takes the place of
    // a drawn choice, each place as likely as the others.
    int answerId = m_kind->answerIdOf(asked.id);
    int spare = m_random->between(1, choiceCount);
    auto found = std::find(drawn.begin(), drawn.begin() + shown, answerId);
    if (found != drawn.begin() + shown)
        m_rightPlace = static_cast<int>(found - drawn.begin()) + 1;
    else
        m_rightPlace = shown < choiceCount ? shown + 1 : spare;
    const Question* answerRow = rowOf(answerId);
    if (!answerRow)
        log::debug(kSource, "no row for answer " + std::to_string(answerId) + "; the question's own answer picture is shown");
    for (int place = 1; place <= choiceCount; ++place) {
        auto index = static_cast<std::size_t>(place - 1);
        if (place == m_rightPlace)
            m_choices[index] = Choice { answerId, answerRow ? answerRow->answer : asked.answer };
        else if (place <= shown)
            m_choices[index] = Choice { drawn[index], rowOf(drawn[index])->answer };
        else
            m_choices[index].reset();
    }
    m_answered = false;
}

const QuizRun::Question* QuizRun::question() const
{
    if (m_position >= m_order.size())
        return nullptr;
    return &m_pool[static_cast<std::size_t>(m_order[m_position])];
}

const QuizRun::Question* QuizRun::rowOf(int id) const
{
    auto found = std::find_if(m_pool.begin(), m_pool.end(), [id](const Question& row) { return row.id == id; });
    return found == m_pool.end() ? nullptr : &*found;
}

std::optional<bool> QuizRun::answer(int place)
{
    if (!question() || m_answered || place < 1 || place > choiceCount)
        return std::nullopt;
    // Once answered, a question counts for nothing more.
    m_answered = true;
    bool right = place == m_rightPlace;
    if (right)
        ++m_score;
    else
        static_cast<void>(m_missed.add(question()->id));
    return right;
}

bool QuizRun::next()
{
    if (m_position >= m_order.size())
        return false;
    ++m_position;
    if (m_position >= m_order.size()) {
        m_choices = {};
        return false;
    }
    drawChoices();
    return true;
}

void QuizRun::start()
{
    m_score = 0;
    m_seconds = 0;
    m_missed = {};
}

double QuizRun::percentage() const
{
    return m_pool.empty() ? 0.0 : m_score * 100.0 / static_cast<double>(m_pool.size());
}

}
