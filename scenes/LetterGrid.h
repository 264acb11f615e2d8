#pragma once

#include "platform/core/Group.h"
#include "practice/CardType.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct AppContext;
struct DeviceInfo;
class FocusFrame;
class ImageButton;

// One row of a grid: its number of cards, and how far its top lies below the
// top of the first row, in button sides plus units.
struct LetterGridRow {
    int cards = 0;
    float topInSides = 0;
    float topInUnits = 0;
};

// What tells the grids apart: their cards, their rows, the `ctype` a card
// passes to the flash cards and the selection the grid reports when it is built.
struct LetterGridKind {
    std::string_view name;
    int firstId = 0;
    std::span<const LetterGridRow> rows;
    CardType ctype = CardType::Standard;
    std::string_view selection;
};

namespace letterGrid {
// The 22 letters.
extern const LetterGridKind standardWords;
// The 13 vowel signs.
extern const LetterGridKind vowelsWords;
// The 5 final forms.
extern const LetterGridKind sofitWords;
// The grid that holds card `id`; the letters' for an id of no group.
const LetterGridKind& holding(int id);
}

// The cards of one group as buttons of "Words/<id>.png", laid out right to left
// as Hebrew is read: each row starts at the grid's right edge, and all rows
// share it. The grid is centred on the screen with its top at a third of the
// height. A card stores `word_id`, opens the flash cards on it with a slide up
// and removes the alphabet screen.
//
// The keyboard moves a focus over the cards, shown by the focus frame
// ("focusFrame") around the focused one; opening the focused card is the
// card's own release.
class LetterGrid final : public Group {
public:
    // Reports the grid's selection, once per grid built.
    LetterGrid(AppContext& app, const LetterGridKind& kind);

    // The side of a card in a drawing area `areaWidth` wide: 51 units where the
    // widest row fits, 45 on an iPad or where 51 does not fit, and smaller
    // still where 45 does not.
    static float cardSide(const DeviceInfo& device, float areaWidth);

    static constexpr float kColumnGap = 5;
    static constexpr float kTop = 0.333f; // of the screen height

    // A card as the grids draw it, a square button of its "Words/<id>.png"
    // with no picture of its own for a press, at (0, 0) of `parent`.
    static ImageButton& addCard(Group& parent, const std::string& name, int id, float side);
    // Opens the flash cards on card `id` as a tapped card does: the card is
    // stored in `word_id`, `opener` (the screen shown) goes, content and state,
    // and the flash cards slide up with the ctype of the card's group. They
    // tell the route by `opener`, the screen they came from.
    static void openCard(AppContext& app, int id, const std::string& opener);

    // Moves the focus by `cards` in id order (the previous card lies to the
    // right), or by `rows` to the card as far from the right edge in the row
    // above or below, the row's last card when it is shorter. Each stops at the
    // grid's ends. With no focus yet, either puts it on the grid's first card.
    void moveFocus(int cards);
    void moveFocusByRow(int rows);
    // Releases the focused card as a tap would; false when nothing is focused.
    bool openFocused();
    std::optional<int> focusedId() const;

private:
    struct Place {
        std::size_t row = 0;
        std::size_t column = 0; // counted from the right edge
    };
    Place placeOf(std::size_t index) const;
    std::size_t indexOf(Place place) const;
    void open(int id);
    void focus(std::size_t index);

    AppContext& m_app;
    const LetterGridKind& m_kind;
    std::vector<ImageButton*> m_cards;
    FocusFrame* m_focusFrame = nullptr;
    std::optional<std::size_t> m_focus;
};

}
