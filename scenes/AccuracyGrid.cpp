/*
 * Builds a tile for each card once, then only recolours, recounts and frames those tiles. They are
 * stored in id order, so a card's index is its id less one; show() finds tiles by it, and the
 * focus is such an index. Both move methods clamp their target before focus() stores it and moves
 * the frame, so the two stay in step.
 */
#include "scenes/AccuracyGrid.h"

#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "scenes/LetterGrid.h"
#include "ui/FocusFrame.h"
#include "ui/Palette.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr float kCountSize = 8;
constexpr int kRows = AccuracyGrid::kCards / AccuracyGrid::kColumns;

Color colourOf(AccuracyBand band)
{
    switch (band) {
    case AccuracyBand::Strong:
        return kAccuracyStrong;
    case AccuracyBand::Fair:
        return kAccuracyFair;
    case AccuracyBand::Weak:
        return kAccuracyWeak;
    case AccuracyBand::Unasked:
        break;
    }
    return kAccuracyUnasked;
}

}

Size AccuracyGrid::sizeFor(float side)
{
    // Gaps lie only between tiles: a side of 40 gives 8 * 40 + 7 * 4 = 348 across and 5 * 52 + 4 *
    // 4 = 276 down.
    return { kColumns * side + (kColumns - 1) * kGap, kRows * (side + kCountRoom) + (kRows - 1) * kGap };
}

AccuracyGrid::AccuracyGrid(float side, std::function<void(int id)> open)
    : Group("cards")
{
    const float width = sizeFor(side).width;
    const float faceSide = side - 2 * kFaceInset;
    const TextStyle countStyle { "AdobeHebrew-Bold", kCountSize, 0, TextAlign::Center, kInk };
    for (int index = 0; index < kCards; ++index) {
        const int id = index + 1;
        const int row = index / kColumns;
        const int column = index % kColumns;
        auto& tile = add<Group>("card" + std::to_string(id));
        // Column 0 touches the right edge: with a side of 40 it starts at 308, and column 7 at 308
        // - 7 * 44 = 0.
        tile.setPosition(width - side - static_cast<float>(column) * (side + kGap), static_cast<float>(row) * (side + kCountRoom + kGap));
        auto& colour = tile.add<Rectangle>("colour", Size { side, side + kCountRoom }, kAccuracyUnasked);
        auto& face = LetterGrid::addCard(tile, "face", id, faceSide);
        face.setPosition(kFaceInset, kFaceInset);
        face.onRelease = [open, id] { open(id); };
        auto& answers = tile.add<Text>("answers", "0", countStyle);
        answers.setAnchor(0.5f, 0.5f);
        // Centred between the face's bottom edge, at side - kFaceInset, and the tile's, at side +
        // kCountRoom.
        answers.setPosition(side / 2, side + (kCountRoom - kFaceInset) / 2);
        m_tiles.push_back({ &colour, &face, &answers });
    }
    // In front of the tiles, hidden until a key moves the focus.
    m_focusFrame = &add<FocusFrame>();
}

void AccuracyGrid::show(std::span<const CardAccuracy> cards)
{
    // Every tile is reset first, so a card missing from this list doesn't keep its colour and
    // count from an earlier call.
    for (Tile& tile : m_tiles) {
        tile.colour->setFill(kAccuracyUnasked);
        tile.answers->setText("0");
    }
    for (const CardAccuracy& card : cards) {
        // An id outside the grid would index past the tiles.
        if (card.card < 1 || card.card > kCards)
            continue;
        Tile& tile = m_tiles[static_cast<std::size_t>(card.card - 1)];
        tile.colour->setFill(colourOf(card.band));
        tile.answers->setText(std::to_string(card.answers));
    }
}

void AccuracyGrid::moveFocus(int cards)
{
    if (!m_focus) {
        focus(0);
        return;
    }
    focus(static_cast<std::size_t>(std::clamp(static_cast<int>(*m_focus) + cards, 0, kCards - 1)));
}

void AccuracyGrid::moveFocusByRow(int rows)
{
    if (!m_focus) {
        focus(0);
        return;
    }
    // Only the row is clamped; the column carries over, which is always a valid index because the
    // rows are all full. From index 10, one row down gives 2 * 8 + 2 = 18.
    const int row = std::clamp(static_cast<int>(*m_focus) / kColumns + rows, 0, kRows - 1);
    focus(static_cast<std::size_t>(row * kColumns + static_cast<int>(*m_focus) % kColumns));
}

void AccuracyGrid::focus(std::size_t index)
{
    m_focus = index;
    // Around the whole tile, its count with it.
    m_focusFrame->surround(*m_tiles[index].colour);
}

bool AccuracyGrid::openFocused()
{
    if (!m_focus)
        return false;
    m_tiles[*m_focus].face->onRelease();
    return true;
}

std::optional<int> AccuracyGrid::focusedId() const
{
    if (!m_focus)
        return std::nullopt;
    return static_cast<int>(*m_focus) + 1;
}

}
