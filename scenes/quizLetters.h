#pragma once

#include "practice/CardFaces.h"
#include "ui/AppScreen.h"

#include <array>
#include <cstddef>
#include <optional>

namespace quillora {

struct AppContext;
class AccuracyGrid;
class Group;
class ImageButton;
class Rectangle;
class Text;

// The letters page, opened from the statistics: for the quiz kind of the tab
// chosen (Character, Name, Pronunciation), the 40 cards coloured by how well
// each is known, each with its number of answers; the five pairs most often
// confused ("ר chosen for ד, 4 times"); and the scores of the last 30 quizzes
// as a line chart. With no answer kept yet it says so. Everything it shows is
// read from the learner's progress when a tab is shown.
//
// A card opens on the flash cards as a letter of the alphabet does; the back
// button returns to the statistics. Both discard the page.
//
// On a keyboard, 1, 2 and 3 choose the tabs from left to right; Tab and
// Shift+Tab, and the arrows, move a focus over the cards (Left toward the next
// card, as the rows run right to left; Up and Down by row); Return opens the
// focused card and Escape is the back button. Each goes through the handler
// its tap uses.
class QuizLetters final : public AppScreen {
public:
    explicit QuizLetters(AppContext& app);

    static constexpr int kPairs = 5;
    static constexpr int kScores = 30;

protected:
    void onBuild(const SceneParams&) override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    static constexpr std::size_t kTabCount = 3;

    void addTabs(float left, float width, float top);
    void showKind(std::size_t tab);
    void showPairs(std::size_t tab);
    void showScores(std::size_t tab);
    void open(int id);

    std::optional<CardFaces> m_faces;
    ImageButton* m_back = nullptr;
    std::array<ImageButton*, kTabCount> m_tabs {};
    Rectangle* m_tabMarker = nullptr;
    AccuracyGrid* m_grid = nullptr;
    // The parts that change with the tab, rebuilt on each.
    Group* m_pairs = nullptr;
    Group* m_scores = nullptr;
    // Where the pairs and the chart stand, right of the cards.
    Box m_side {};
    float m_scoresTop = 0;
    bool m_anyAnswer = false;
};

}
