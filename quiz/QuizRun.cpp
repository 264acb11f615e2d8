/*
 * Runs one quiz from its questions to its score. A loader fills m_tables with rows and the ids
 * that may be offered as choices, m_asked with the questions as indices into those tables, and
 * m_order with the sequence that m_position walks. For the question at m_position, drawChoices()
 * or drawLeaning() sets m_choices, m_rightPlace and m_answered, so these three belong together and
 * describe one question at a time. The caller then alternates answer() and next(), and may call
 * drawAhead() in between to learn the next question early.
 */
#include "quiz/QuizRun.h"

#include "data/Database.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "quiz/QuizKind.h"
#include "quiz/ReviewPlan.h"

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
// These two bounds must agree with the conditions above: vowel signs are 23 to 35, final forms 36
// and up.
constexpr int kFirstVowel = 23;
constexpr int kFirstSofit = 36;

}

// Keeps only a pointer, so the generator must outlive the run and whatever it is moved into.
QuizRun::QuizRun(Random& random)
    : m_random(&random)
{
}

QuizRun QuizRun::load(Database* shipped, const QuizKind& kind, bool vowels, bool sofits, Random& random)
{
    QuizRun run(random);
    // Without the file the opening has logged why; the run stays empty.
    Table table = shipped ? loadTable(*shipped, kind, vowels, sofits) : Table { &kind, {}, {} };
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        run.m_asked.push_back({ 0, row, {} });
    // The table has to be in place before askInRandomOrder(), which draws the first choices from
    // it; the loop above needs its rows, so it runs before the move.
    run.m_tables.push_back(std::move(table));
    run.askInRandomOrder();
    return run;
}

QuizRun QuizRun::loadReview(Database* shipped, const ReviewPlan& plan, Random& random)
{
    QuizRun run(random);
    // Makes drawChoices() hand over to drawLeaning(), which uses each item's own leaning.
    run.m_review = true;
    if (!shipped)
        return run;
    for (const ReviewPlan::Item& item : plan.items) {
        auto table = std::find_if(run.m_tables.begin(), run.m_tables.end(), [&](const Table& t) { return t.kind == item.kind; });
        if (table == run.m_tables.end()) {
            // Every row, so that any card of the kind can be asked; the
            // choices come from the groups the learner has met in it.
            Table loaded = loadTable(*shipped, *item.kind, true, true);
            const ReviewPlan::Groups& groups = plan.groupsOf(*item.kind);
            // Only the candidates are trimmed. The rows stay, so a due vowel sign is still asked,
            // and its answer still found, when its group is not offered among the wrong choices.
            std::erase_if(loaded.candidates, [&](int id) {
                return (id >= kFirstVowel && id < kFirstSofit && !groups.vowels) || (id >= kFirstSofit && !groups.sofits);
            });
            run.m_tables.push_back(std::move(loaded));
            // The push may have moved the vector's storage, which leaves the old iterator invalid.
            // For the same reason m_asked stores indices, not pointers.
            table = run.m_tables.end() - 1;
        }
        auto row = std::find_if(table->rows.begin(), table->rows.end(), [&](const Question& q) { return q.id == item.card; });
        if (row == table->rows.end()) {
            log::debug(kSource, "no row for card " + std::to_string(item.card) + " in " + std::string(item.kind->name) + "; it is not asked");
            continue;
        }
        run.m_asked.push_back({ static_cast<std::size_t>(table - run.m_tables.begin()), static_cast<std::size_t>(row - table->rows.begin()),
            item.leaning });
    }
    // The plan's order stands: the most overdue first.
    run.m_order.resize(run.m_asked.size());
    std::iota(run.m_order.begin(), run.m_order.end(), 0);
    if (!run.empty())
        run.drawChoices();
    return run;
}

QuizRun QuizRun::loadSet(Database* shipped, const QuizKind& kind, std::span<const int> cards, Random& random)
{
    QuizRun run(random);
    run.m_review = true;
    // A set may hold more cards than there are wrong places; shuffling the leaning for each
    // question keeps the first ones from being offered every time.
    run.m_shuffleLeaning = true;
    if (!shipped)
        return run;
    Table table = loadTable(*shipped, kind, true, true);
    // Wrong choices come only from the groups the set touches: for cards 3 and 25 the vowel signs
    // stay and the final forms go.
    const bool vowels = std::any_of(cards.begin(), cards.end(), [](int id) { return id >= kFirstVowel && id < kFirstSofit; });
    const bool sofits = std::any_of(cards.begin(), cards.end(), [](int id) { return id >= kFirstSofit; });
    std::erase_if(table.candidates,
        [&](int id) { return (id >= kFirstVowel && id < kFirstSofit && !vowels) || (id >= kFirstSofit && !sofits); });
    for (int card : cards) {
        auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const Question& q) { return q.id == card; });
        if (row == table.rows.end()) {
            log::debug(kSource, "no row for card " + std::to_string(card) + " in " + std::string(kind.name) + "; it is not asked");
            continue;
        }
        // The others of the set, each as the card whose picture answers it.
        std::vector<int> leaning;
        // In the pronunciation quiz, with the set 5, 9, 22, card 5 leans toward 9 alone, since 22
        // is answered by 9 too. Card 22 gets 5 and 9, and drawLeaning() later skips 9 as the right
        // answer itself.
        for (int other : cards) {
            const int answer = kind.answerIdOf(other);
            if (other != card && std::find(leaning.begin(), leaning.end(), answer) == leaning.end())
                leaning.push_back(answer);
        }
        run.m_asked.push_back({ 0, static_cast<std::size_t>(row - table.rows.begin()), std::move(leaning) });
    }
    run.m_tables.push_back(std::move(table));
    run.askInRandomOrder();
    return run;
}

QuizRun QuizRun::loadListening(std::span<const Heard> cards, Random& random)
{
    QuizRun run(random);
    Table table { &QuizKind::listening(), {}, {} };
    for (const Heard& card : cards) {
        // A coin toss picks name or sound for each card; the other recording stands in when the
        // chosen one is empty.
        bool bySound = random.between(0, 1) == 1;
        const std::string* recording = bySound ? &card.sound : &card.name;
        if (recording->empty()) {
            log::debug(kSource, "card " + std::to_string(card.card) + " has no " + (bySound ? "sound" : "name") + " recording; it is asked by its "
                + (bySound ? "name" : "sound"));
            bySound = !bySound;
            recording = bySound ? &card.sound : &card.name;
        }
        if (recording->empty()) {
            log::debug(kSource, "card " + std::to_string(card.card) + " has no recording at all; it is not asked");
            continue;
        }
        // The face goes in as the row's answer, so the drawing code treats it like any quiz's
        // picture. A card skipped above is no candidate either.
        table.rows.push_back({ card.card, "", card.face, table.kind, *recording, bySound });
        table.candidates.push_back(card.card);
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        run.m_asked.push_back({ 0, row, {} });
    run.m_tables.push_back(std::move(table));
    run.askInRandomOrder();
    return run;
}

// Two cards sound alike when the same card answers both: 24 and 31 both lead to 23. A card is not
// alike to itself, which keeps the asked card in the draw when drawChoices() removes its doubles.
bool QuizRun::soundsAlike(int a, int b)
{
    // The pronunciation quiz knows which cards say the same: a final form and
    // its base letter share their very recording, and its other pairs differ
    // only in the sign's length.
    const QuizKind& pronunciation = *QuizKind::named("PRONUNCIATION QUIZ");
    return a != b && pronunciation.answerIdOf(a) == pronunciation.answerIdOf(b);
}

// Shuffles indices into m_asked, leaving the questions themselves in place. An empty run has no
// current question to draw for.
void QuizRun::askInRandomOrder()
{
    m_order.resize(m_asked.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    shuffle(m_order);
    if (!empty())
        drawChoices();
}

QuizRun::Table QuizRun::loadTable(Database& shipped, const QuizKind& kind, bool vowels, bool sofits)
{
    Table table { &kind, {}, {} };
    std::string prefix(kind.selectQuestions);
    std::vector<std::string_view> conditions { kLetters };
    if (vowels)
        conditions.push_back(kVowels);
    if (sofits)
        conditions.push_back(kSofits);
    // One statement per group, so a failure costs only that group's cards.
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
            table.rows.push_back({ static_cast<int>(*id), *question, *answer, &kind });
        }
    }
    // Candidates are taken from the loaded rows alone, so each has a row; the drawing code
    // dereferences rowOf() for them on that ground.
    for (const Question& row : table.rows) {
        if (kind.offersAsChoice(row.id))
            table.candidates.push_back(row.id);
    }
    return table;
}

void QuizRun::shuffle(std::vector<int>& values)
{
    // Each position in turn takes an entry drawn from it and those after it.
    int n = static_cast<int>(values.size());
    // With three values, the first place draws from all three and the second from the last two;
    // the third keeps what is left. Empty and single lists are left alone.
    for (int i = 0; i < n - 1; ++i)
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(m_random->between(i, n - 1))]);
}

// Needs a current question, so callers check that m_position is within m_order first.
void QuizRun::drawChoices()
{
    const Asked& current = this->current();
    if (m_review) {
        drawLeaning(current);
        return;
    }
    const Table& table = tableOf(current);
    const Question& asked = *question();
    std::vector<int> drawn = table.candidates;
    // A choice that sounds as the recording does would be right too.
    if (asked.bySound)
        std::erase_if(drawn, [&asked](int id) { return soundsAlike(id, asked.id); });
    shuffle(drawn);
    int shown = std::min<int>(choiceCount, static_cast<int>(drawn.size()));
    if (shown < choiceCount)
        log::debug(kSource, "only " + std::to_string(shown) + " choices to draw from");
    // The answer keeps its place when it was drawn; else it takes the place of
    // a drawn choice, each place as likely as the others.
    int answerId = table.kind->answerIdOf(asked.id);
    int spare = m_random->between(1, choiceCount);
    auto found = std::find(drawn.begin(), drawn.begin() + shown, answerId);
    if (found != drawn.begin() + shown)
        m_rightPlace = static_cast<int>(found - drawn.begin()) + 1;
    else
        m_rightPlace = shown < choiceCount ? shown + 1 : spare;
    const Question* answerRow = rowOf(table, answerId);
    if (!answerRow)
        log::debug(kSource, "no row for answer " + std::to_string(answerId) + "; the question's own answer picture is shown");
    for (int place = 1; place <= choiceCount; ++place) {
        auto index = static_cast<std::size_t>(place - 1);
        if (place == m_rightPlace)
            m_choices[index] = Choice { answerId, answerRow ? answerRow->answer : asked.answer };
        else if (place <= shown)
            m_choices[index] = Choice { drawn[index], rowOf(table, drawn[index])->answer };
        else
            m_choices[index].reset();
    }
    m_answered = false;
}

// Fills the wrong places first from the question's leaning, in order, then at random from the
// other candidates. The answer is placed even when it is no candidate, as with a group that was
// trimmed away.
void QuizRun::drawLeaning(const Asked& current)
{
    const Table& table = tableOf(current);
    const Question& asked = *question();
    const int answerId = table.kind->answerIdOf(asked.id);
    auto offered = [&](int id) { return std::find(table.candidates.begin(), table.candidates.end(), id) != table.candidates.end(); };
    std::vector<int> leaning = current.leaning;
    if (m_shuffleLeaning)
        shuffle(leaning);
    std::vector<int> wrong;
    for (int id : leaning) {
        if (static_cast<int>(wrong.size()) < choiceCount - 1 && id != answerId && offered(id)
            && std::find(wrong.begin(), wrong.end(), id) == wrong.end())
            wrong.push_back(id);
    }
    std::vector<int> rest;
    for (int id : table.candidates) {
        if (id != answerId && std::find(wrong.begin(), wrong.end(), id) == wrong.end())
            rest.push_back(id);
    }
    shuffle(rest);
    for (std::size_t i = 0; i < rest.size() && static_cast<int>(wrong.size()) < choiceCount - 1; ++i)
        wrong.push_back(rest[i]);
    // The cards leaned toward stand anywhere among the places, as the answer does.
    shuffle(wrong);
    const int shown = static_cast<int>(wrong.size()) + 1;
    if (shown < choiceCount)
        log::debug(kSource, "only " + std::to_string(shown) + " choices to draw from");
    // With two wrong choices, three places are shown; if the answer falls on 2, the wrong ones
    // take 1 and 3 and later places stay empty.
    m_rightPlace = m_random->between(1, shown);
    const Question* answerRow = rowOf(table, answerId);
    auto next = wrong.begin();
    for (int place = 1; place <= choiceCount; ++place) {
        auto index = static_cast<std::size_t>(place - 1);
        if (place == m_rightPlace)
            m_choices[index] = Choice { answerId, answerRow ? answerRow->answer : asked.answer };
        else if (place <= shown) {
            m_choices[index] = Choice { *next, rowOf(table, *next)->answer };
            ++next;
        } else
            m_choices[index].reset();
    }
    m_answered = false;
}

// Null once the run is past its last question, or when it is empty.
const QuizRun::Question* QuizRun::question() const
{
    if (m_position >= m_order.size())
        return nullptr;
    const Asked& asked = current();
    return &tableOf(asked).rows[asked.row];
}

const QuizRun::Question* QuizRun::rowOf(const Table& table, int id)
{
    auto found = std::find_if(table.rows.begin(), table.rows.end(), [id](const Question& row) { return row.id == id; });
    return found == table.rows.end() ? nullptr : &*found;
}

// Gives nothing, and changes nothing, for a second answer, a place out of range or a finished run.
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
    // The choices drawn ahead must be the ones shown, since the caller may already have prepared
    // them. Clearing them lets drawAhead() draw for the following question.
    if (m_upcoming) {
        m_choices = m_upcoming->choices;
        m_rightPlace = m_upcoming->rightPlace;
        m_answered = false;
        m_upcoming.reset();
    } else {
        drawChoices();
    }
    return true;
}

// Repeated calls return the same draw until next() uses it up, and the pointer is good only until
// then. Null on the last question.
const QuizRun::Upcoming* QuizRun::drawAhead()
{
    if (m_upcoming)
        return &*m_upcoming;
    if (m_position + 1 >= m_order.size())
        return nullptr;
    // The draw is made for the next position, and the question on screen keeps its own.
    auto choices = m_choices;
    // drawChoices() overwrites the choices, the right place and the answered flag, so all three
    // are saved and put back. Without the flag, a question already answered could be answered
    // again.
    int rightPlace = m_rightPlace;
    bool answered = m_answered;
    ++m_position;
    drawChoices();
    // Taken before the position steps back, since question() reads m_position.
    m_upcoming = Upcoming { question(), m_choices, m_rightPlace };
    --m_position;
    m_choices = choices;
    m_rightPlace = rightPlace;
    m_answered = answered;
    return &*m_upcoming;
}

// Clears the tallies only; position, order and drawn choices stay.
void QuizRun::start()
{
    m_score = 0;
    m_seconds = 0;
    m_missed = {};
}

// Measured against all the run's questions, answered or not: 5 right of 8 gives 62.5.
double QuizRun::percentage() const
{
    return m_asked.empty() ? 0.0 : m_score * 100.0 / static_cast<double>(m_asked.size());
}

}
