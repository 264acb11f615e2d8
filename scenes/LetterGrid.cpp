#include "scenes/LetterGrid.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "scenes/practiceWord.h"
#include "services/AppContext.h"
#include "ui/FocusFrame.h"
#include "ui/Navigation.h"
#include "ui/Tablet.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

// The second row's top lies one side and 6 units below the first's; the
// letters' third row 2.22 sides below it, a little closer than a third pitch.
constexpr LetterGridRow kStandardRows[] = { { 8, 0, 0 }, { 8, 1, 6 }, { 6, 2.22f, 0 } };
constexpr LetterGridRow kVowelsRows[] = { { 8, 0, 0 }, { 5, 1, 6 } };
constexpr LetterGridRow kSofitRows[] = { { 5, 0, 0 } };

constexpr float kSide = 51;
constexpr float kIPadSide = 45;

// The focus frame lies just outside its card, inside the gaps between cards.
constexpr float kFrameWidth = FocusFrame::kWidth;

}

namespace letterGrid {
const LetterGridKind standardWords { "standardWords", 1, kStandardRows, CardType::Standard, "Standard Alephbet" };
const LetterGridKind vowelsWords { "vowelsWords", 23, kVowelsRows, CardType::Vowel, "Vowels Alephbet" };
const LetterGridKind sofitWords { "sofitWords", 36, kSofitRows, CardType::Sofit, "Sofits Alephbet" };

const LetterGridKind& holding(int id)
{
    for (const LetterGridKind* kind : { &vowelsWords, &sofitWords }) {
        int cards = 0;
        for (const LetterGridRow& row : kind->rows)
            cards += row.cards;
        if (id >= kind->firstId && id < kind->firstId + cards)
            return *kind;
    }
    return standardWords;
}
}

float LetterGrid::cardSide(const DeviceInfo& device, float areaWidth)
{
    // Every grid takes the side the widest of them fits, so a tab never
    // changes the cards' size; the frame keeps its width clear at each edge.
    int widest = 0;
    for (const LetterGridKind* kind : { &letterGrid::standardWords, &letterGrid::vowelsWords, &letterGrid::sofitWords }) {
        for (const LetterGridRow& row : kind->rows)
            widest = std::max(widest, row.cards);
    }
    float gaps = static_cast<float>(widest - 1) * kColumnGap + 2 * kFrameWidth;
    auto fits = [&](float side) { return static_cast<float>(widest) * side + gaps <= areaWidth; };
    if (tabletOf(device) != Tablet::IPad && fits(kSide))
        return kSide;
    if (fits(kIPadSide))
        return kIPadSide;
    return std::max(0.0f, (areaWidth - gaps) / static_cast<float>(widest));
}

LetterGrid::LetterGrid(AppContext& app, const LetterGridKind& kind)
    : Group(std::string(kind.name))
    , m_app(app)
    , m_kind(kind)
{
    m_app.flurry.buttonAction(kind.selection);

    Engine& engine = app.engine;
    Size area = engine.contentSize();
    float side = cardSide(engine.device(), area.width);
    int widest = 0;
    for (const LetterGridRow& row : kind.rows)
        widest = std::max(widest, row.cards);
    float width = static_cast<float>(widest) * side + static_cast<float>(widest - 1) * kColumnGap;

    int id = kind.firstId;
    for (const LetterGridRow& row : kind.rows) {
        float top = row.topInSides * side + row.topInUnits;
        for (int column = 0; column < row.cards; ++column, ++id) {
            auto& card = addCard(*this, "letter" + std::to_string(id), id, side);
            card.setPosition(width - side - static_cast<float>(column) * (side + kColumnGap), top);
            card.onRelease = [this, id] { open(id); };
            m_cards.push_back(&card);
        }
    }
    setPosition((area.width - width) / 2, area.height * kTop);

    // In front of the cards, hidden until a key moves the focus.
    m_focusFrame = &add<FocusFrame>();
}

ImageButton& LetterGrid::addCard(Group& parent, const std::string& name, int id, float side)
{
    std::string picture = "Words/" + std::to_string(id) + ".png";
    return parent.add<ImageButton>(name, picture, picture, Size { side, side });
}

void LetterGrid::open(int id)
{
    openCard(m_app, id, sceneName::theAlephbetScene);
}

void LetterGrid::openCard(AppContext& app, int id, const std::string& opener)
{
    if (!app.settings.save(settingsKey::word_id, id))
        log::debug(opener, "could not store word_id");
    SceneManager& scenes = app.engine.scenes();
    // The opener goes, content and state, before the go rather than after it:
    // removing the screen a slide is moving away ends the slide at once, while a
    // screen removed first leaves its picture for the flash cards to slide over.
    // The flash cards still see it as the screen they came from. The card
    // tapped lives on until its release has returned.
    scenes.removeScene(opener);
    scenes.gotoScene(sceneName::practiceWord,
        { .effect = SceneEffect::SlideUp, .params = PracticeWordParams { letterGrid::holding(id).ctype } });
}

LetterGrid::Place LetterGrid::placeOf(std::size_t index) const
{
    Place place;
    for (const LetterGridRow& row : m_kind.rows) {
        auto cards = static_cast<std::size_t>(row.cards);
        if (index < cards)
            break;
        index -= cards;
        ++place.row;
    }
    place.column = index;
    return place;
}

std::size_t LetterGrid::indexOf(Place place) const
{
    std::size_t index = 0;
    for (std::size_t row = 0; row < place.row; ++row)
        index += static_cast<std::size_t>(m_kind.rows[row].cards);
    return index + std::min(place.column, static_cast<std::size_t>(m_kind.rows[place.row].cards) - 1);
}

void LetterGrid::moveFocus(int cards)
{
    if (!m_focus) {
        focus(0);
        return;
    }
    auto last = static_cast<long>(m_cards.size()) - 1;
    focus(static_cast<std::size_t>(std::clamp(static_cast<long>(*m_focus) + cards, 0L, last)));
}

void LetterGrid::moveFocusByRow(int rows)
{
    if (!m_focus) {
        focus(0);
        return;
    }
    Place place = placeOf(*m_focus);
    auto lastRow = static_cast<long>(m_kind.rows.size()) - 1;
    place.row = static_cast<std::size_t>(std::clamp(static_cast<long>(place.row) + rows, 0L, lastRow));
    focus(indexOf(place));
}

void LetterGrid::focus(std::size_t index)
{
    m_focus = index;
    m_focusFrame->surround(*m_cards[index]);
}

bool LetterGrid::openFocused()
{
    if (!m_focus)
        return false;
    ImageButton& card = *m_cards[*m_focus];
    card.onRelease();
    return true;
}

std::optional<int> LetterGrid::focusedId() const
{
    if (!m_focus)
        return std::nullopt;
    return m_kind.firstId + static_cast<int>(*m_focus);
}

}
