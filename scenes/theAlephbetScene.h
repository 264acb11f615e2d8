#pragma once

#include "ui/AppScreen.h"

#include <array>
#include <cstddef>

namespace quillora {

struct AppContext;
class ImageButton;
class LetterGrid;

// The alphabet browser: three tabs, Standard, Vowels and Final forms, each
// showing the grid of its card group; a card opens on the flash cards. It opens
// on the group stored in `Alephbet`, and a tab chosen stores its group at once.
// The back button keeps the screen's content; opened again, it shows the tab of
// the group stored then (the menus store the letters on their way here). Every
// entry stores "notSelected" as the script, so a card opened from here shows
// in book script whatever a practice stored before.
//
// On a keyboard, Escape is the back button; 1, 2 and 3 choose the tabs from
// left to right; the arrows move the grid's focus (Right toward the previous
// card, as the rows run right to left; Up and Down by row) and Return opens the
// focused card. Each goes through the handler its tap uses.
class TheAlephbetScene final : public AppScreen {
public:
    explicit TheAlephbetScene(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onShownAgain() override;
    void onDestroy() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    static constexpr std::size_t kTabCount = 3;

    std::size_t storedTab() const;
    void tabReleased(std::size_t tab);
    // The grid of `tab` in place of the one shown, and its tab chosen.
    void switchTo(std::size_t tab);
    void showTab(std::size_t tab);

    ImageButton* m_back = nullptr;
    std::array<ImageButton*, kTabCount> m_tabs {};
    std::size_t m_chosen = 0;
    LetterGrid* m_grid = nullptr;
};

}
