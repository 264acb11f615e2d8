#pragma once

#include "platform/core/Group.h"
#include "quiz/CardAccuracy.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quillora {

class FocusFrame;
class ImageButton;
class Rectangle;
class Text;

// The 40 cards of the letters page, eight to a row, each row from the right
// as Hebrew is read, in id order. Each card is a tile "card<id>": its colour
// ("colour") tells how well it is known in the kind shown, its face
// ("face", the button of its "Words/<id>.png") opens it, and under the face
// its number of answers in that kind ("answers").
//
// The keyboard moves a focus over the cards, shown by the focus frame
// ("focusFrame"); opening the focused card is its face's own release.
class AccuracyGrid final : public Group {
public:
    // `side` is a face's tile width; `open` opens card `id`.
    AccuracyGrid(float side, std::function<void(int id)> open);

    // The grid's size for tiles `side` wide.
    static Size sizeFor(float side);
    // Colours the cards and sets their counts; a card not listed shows as never asked.
    void show(std::span<const CardAccuracy> cards);

    // By `cards` in id order (the next card stands to the left), or by `rows`
    // to the card in the same column above or below; each stops at the
    // grid's ends. With no focus yet, either puts it on the first card.
    void moveFocus(int cards);
    void moveFocusByRow(int rows);
    // Releases the focused card's face as a tap would; false when none is focused.
    bool openFocused();
    std::optional<int> focusedId() const;

    static constexpr int kColumns = 8;
    static constexpr int kCards = 40;
    static constexpr float kGap = 4;
    // Below the face, the room of its count.
    static constexpr float kCountRoom = 12;
    static constexpr float kFaceInset = 2;

private:
    struct Tile {
        Rectangle* colour = nullptr;
        ImageButton* face = nullptr;
        Text* answers = nullptr;
    };
    void focus(std::size_t index);

    std::vector<Tile> m_tiles;
    FocusFrame* m_focusFrame = nullptr;
    std::optional<std::size_t> m_focus;
};

}
