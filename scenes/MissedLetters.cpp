/*
 * Lays out the cards missed in a quiz either as a row of faces or as one button that opens them in
 * a popup grid; the constructor makes that choice once, through rowCapacity. Both layouts fill
 * m_stops, which addTo hands to the screen's focus chain. The popup has a chain of its own, built
 * in openPopup and emptied in closePopup, and the screen's frame stays hidden between the two. A
 * face in either layout ends in open, which stores the script setting before it asks for the card.
 */
#include "scenes/MissedLetters.h"

#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "scenes/LetterGrid.h"
#include "services/AppContext.h"
#include "ui/Palette.h"
#include "ui/SceneNames.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quillora {

namespace {

constexpr std::string_view kCaption = "Letters missed";
constexpr float kCaptionSize = 15;
constexpr float kCaptionGap = 8; // from the caption's foot to the faces
constexpr float kFaceGap = LetterGrid::kColumnGap;
// The size the result's other buttons are drawn at.
constexpr Size kReviewButton { 120, 32 };

// The popup, on its 330 x 250 panel, from its centre: the title, the grid
// centred between the title and OK, and OK.
constexpr int kPopupColumns = 10;
constexpr float kPopupTitleY = -100;
constexpr float kPopupTitleSize = 20;
constexpr float kPopupGridCentreY = -9;
constexpr float kPopupOkY = 90;

std::string faceName(int id)
{
    return "card" + std::to_string(id);
}

}

MissedLetters::MissedLetters(AppContext& app, Group& content, const MissedCards& missed, Box band)
    : m_app(app)
    , m_content(content)
    , m_missed(missed)
{
    // With nothing missed the next test would pass as well for any capacity, 0 included, and draw
    // a caption over no faces.
    if (m_missed.empty())
        return;
    if (static_cast<int>(m_missed.size()) <= rowCapacity(band.width))
        addRow(band);
    else
        addReviewButton(band);
}

// A row of n faces has only n - 1 gaps, so one gap is added to the width before dividing by side
// plus gap. A width of exactly 26 gives (26 + gap) / (26 + gap) = 1. The cast drops a part face,
// and max keeps a negative width from giving a negative count.
int MissedLetters::rowCapacity(float width)
{
    return std::max(0, static_cast<int>((width + kFaceGap) / (kFaceSide + kFaceGap)));
}

void MissedLetters::addRow(Box band)
{
    auto& row = m_content.add<Group>("missed");
    auto& caption = row.add<Text>("caption", std::string(kCaption), TextStyle { "AdobeHebrew-Bold", kCaptionSize, 0, TextAlign::Center, kInk });
    const float captionHeight = caption.size().height;
    // Caption, gap and faces are centred in the band as one block, which is why the caption is
    // measured first.
    const float top = band.y + (band.height - captionHeight - kCaptionGap - kFaceSide) / 2;
    caption.setAnchor(0.5f, 0);
    caption.setPosition(band.centre().x, top);

    const auto count = static_cast<float>(m_missed.size());
    float x = band.centre().x - (count * kFaceSide + (count - 1) * kFaceGap) / 2;
    for (int id : m_missed.ids()) {
        auto& face = LetterGrid::addCard(row, faceName(id), id, kFaceSide);
        face.setPosition(x, top + captionHeight + kCaptionGap);
        face.onRelease = [this, id] { open(id); };
        m_stops.push_back(&face);
        x += kFaceSide + kFaceGap;
    }
}

void MissedLetters::addReviewButton(Box band)
{
    if (band.width < kReviewButton.width)
        log::debug(sceneName::quizResult, "the band beside the buttons is narrower than the review button; it is drawn narrower");
    // Only the width gives way: a band 100 wide gets a button of 100 x 32.
    Size size { std::min(kReviewButton.width, band.width), kReviewButton.height };
    auto& button = m_content.add<ImageButton>("reviewMistakes", "Images/QuizSetting/review-mistakes-btn.png",
        "Images/QuizSetting/review-mistakes-btn-select.png", size);
    button.setAnchor(0.5f, 0.5f);
    button.setPosition(band.centre().x, band.centre().y);
    button.onRelease = [this] { openPopup(); };
    m_stops.push_back(&button);
}

void MissedLetters::addTo(FocusChain& chain)
{
    for (ImageButton* stop : m_stops)
        chain.add(*stop);
    // Kept so that the popup can hide and show this chain's frame; the chain must therefore live
    // as long as the popup can be opened or closed.
    m_screenFocus = &chain;
}

void MissedLetters::openPopup()
{
    if (popupOpen())
        return;
    m_popup.emplace(m_app.engine, m_content, "mistakesPopup", "Images/QuizSetting/mistakes-panel.png");
    Group& popup = m_popup->content();
    m_popupFocus = FocusChain(popup);
    m_popup->addText("title", std::string(kCaption), TextStyle { "AdobeHebrew-Bold", kPopupTitleSize, 0, TextAlign::Center, kInk },
        kPopupTitleY);

    // Ten to a row, in the order missed; the rows, the last one shorter, start at the same left edge.
    const auto count = static_cast<int>(m_missed.size());
    const int columns = std::min(count, kPopupColumns);
    // Rounds up: 12 letters make (12 + 9) / 10 = 2 rows, and index 11 lands in column 1 of row 1,
    // both counted from 0.
    const int rows = (count + kPopupColumns - 1) / kPopupColumns;
    const float pitch = kFaceSide + kFaceGap;
    // Each pitch counts a gap after its face; the last gap is taken off, so that the faces alone
    // are centred on the popup.
    const float left = -(static_cast<float>(columns) * pitch - kFaceGap) / 2;
    const float top = kPopupGridCentreY - (static_cast<float>(rows) * pitch - kFaceGap) / 2;
    int index = 0;
    for (int id : m_missed.ids()) {
        auto& face = LetterGrid::addCard(popup, faceName(id), id, kFaceSide);
        face.setPosition(left + static_cast<float>(index % kPopupColumns) * pitch, top + static_cast<float>(index / kPopupColumns) * pitch);
        face.onRelease = [this, id] { open(id); };
        m_popupFocus.add(face);
        ++index;
    }
    auto& ok = m_popup->addButton("ok", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png", 0, kPopupOkY);
    ok.onRelease = [this] { closePopup(); };
    m_popupFocus.add(ok);
    if (m_screenFocus)
        m_screenFocus->showFrame(false);
    if (onPopupOpened)
        onPopupOpened();
}

void MissedLetters::closePopup()
{
    if (m_popup)
        m_popup->close();
    m_popup.reset();
    // The chain was filled with the faces and OK of the popup just dropped, so it is emptied along
    // with it.
    m_popupFocus = {};
    if (m_screenFocus)
        m_screenFocus->showFrame(true);
}

void MissedLetters::popupKey(const KeyEvent& event)
{
    m_popupFocus.screenKey(event, [this] { closePopup(); }, [this] { closePopup(); });
}

void MissedLetters::open(int id)
{
    // Shown in book script, the script of the faces, as a card of the alphabet is.
    if (!m_app.settings.save(settingsKey::scriptType, noScript))
        log::debug(sceneName::quizResult, "could not store scriptType");
    // The result screen goes, and this with it: nothing is touched after.
    LetterGrid::openCard(m_app, id, sceneName::quizResult);
}

}
