#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/KeyEvent.h"
#include "quiz/MissedCards.h"
#include "ui/FocusChain.h"
#include "ui/ModalPopup.h"

#include <functional>
#include <optional>

namespace quillora {

struct AppContext;
class Group;
class ImageButton;

// The letters missed in the quiz just ended, on its result screen, in the
// order missed: small faces of the cards' book-script pictures in a row
// ("missed", each "card<id>", under the caption "caption"), centred in a band
// that the screen keeps free for them. Where the band does not hold them all
// in one row, the button "reviewMistakes" stands there instead, and opens them
// as a grid of up to ten to a row on the popup "mistakesPopup", closed by its
// OK. With no letter missed nothing is shown.
//
// A face opens its card on the flash cards as a letter of the alphabet does:
// the deck of every card, from that one, in book script; the result screen
// goes on the way, as on every way out of it.
//
// On the popup, Tab and the arrows move a focus over its letters and OK,
// Return or Space open the focused one, Return with nothing focused and
// Escape close it.
class MissedLetters {
public:
    MissedLetters(AppContext& app, Group& content, const MissedCards& missed, Box band);

    // The faces, or the button, in the order Tab reaches them. The chain's
    // frame hides while the popup is up, which has a focus of its own.
    void addTo(FocusChain& chain);
    bool popupOpen() const { return m_popup && m_popup->isOpen(); }
    void popupKey(const KeyEvent& event);

    // Runs when the popup has come up, so that the screen offers it its keys.
    std::function<void()> onPopupOpened;

    // How many faces a row `width` units wide holds.
    static int rowCapacity(float width);

    static constexpr float kFaceSide = 26;

private:
    void addRow(Box band);
    void addReviewButton(Box band);
    void openPopup();
    void closePopup();
    void open(int id);

    AppContext& m_app;
    Group& m_content;
    MissedCards m_missed;
    // The faces of the row, or the button; they go with the content.
    std::vector<ImageButton*> m_stops;
    FocusChain* m_screenFocus = nullptr;
    std::optional<ModalPopup> m_popup;
    FocusChain m_popupFocus;
};

}
