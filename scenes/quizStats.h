#pragma once

#include "data/Database.h"
#include "platform/core/Geometry.h"
#include "ui/AppScreen.h"
#include "ui/FocusChain.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct AppContext;
class Group;
class ImageButton;

// The quiz statistics: for each kind of quiz a column with its average score
// and time, its best score and best time, its total time and the quizzes taken,
// and under the middle column the total time and the quizzes of all three. It
// only reads the working copy's Results rows, once, when it is built. Beside
// the total, the review quiz's own column, from the learner's progress: the
// reviews finished and the cards due now; on the other side, the listening
// quiz's, alike. Beside take this quiz, "Your
// Letters" ("letters") opens the letters page.
//
// Every way out discards it, and its destroy step removes every other screen,
// so everything visited after the statistics starts afresh.
//
// On a keyboard, Escape is the bottom bar's menu button, the way back, and
// Return take this quiz; Tab and the arrows move a focus over take this quiz,
// your letters and the bottom bar, and Return or Space press the focused button.
class QuizStats final : public AppScreen {
public:
    explicit QuizStats(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onExit() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    // One line of a column: a label and a value aligned on one point, and
    // behind some lines a highlight stretched into the line's box.
    struct Line {
        std::string name;
        std::string label;
        std::string value;
        const char* highlight = nullptr;
    };
    void addColumn(const std::string& name, const std::string& header, float centreX, float top, const std::vector<Line>& lines);
    // The review quiz's column: the reviews finished and the cards due now.
    void addReviewColumn(float centreX, float top);
    // The listening quiz's column: its quizzes finished and its cards due now.
    void addListeningColumn(float centreX, float top);
    // The heading of a column counted in the learner's progress.
    void addProgressHeading(Group& column, const char* title, float centreX, float top);
    // A column's lines under its heading, which stands at `top`.
    void addLines(Group& column, float centreX, float top, const std::vector<Line>& lines);
    // A column heading's size at this width of the screen.
    Size headerSize() const;

    // The working copy, open from the create step to the exit step; none when it cannot be opened.
    std::optional<Database> m_database;
    ImageButton* m_takeThisQuiz = nullptr;
    ImageButton* m_menu = nullptr;
    FocusChain m_focus;
};

}
