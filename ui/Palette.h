#pragma once

#include "platform/core/AlertLook.h"
#include "platform/core/Geometry.h"

namespace quillora {

// The app's colours, every one of them, each named for where it stands.

// The dark blue of texts set on the light backgrounds and panels.
inline constexpr Color kInk { 23, 48, 95, 255 };
// Texts set on the dark pictures: the top bar, the privacy notice, the
// overlay's check box, the promotion panel on the overlay's dark panel.
inline constexpr Color kLightInk { 255, 255, 255, 255 };
// The dimming layers under the popups, and the alphabet's note.
inline constexpr Color kBlack { 0, 0, 0, 255 };
// Layers that only take touches and show nothing.
inline constexpr Color kClear { 0, 0, 0, 0 };
// The frame around what the keyboard's focus stands on.
inline constexpr Color kFocus { 242, 140, 28, 255 };
// The panel that lists the keys of a screen, and its texts.
inline constexpr Color kKeysHelpPanel { 23, 48, 95, 235 };
// The quit popup's question.
inline constexpr Color kQuestionInk { 30, 30, 30, 255 };
// The cross-promotion overlay's panel, under its light texts, and the edge
// that sets it off from the dimmed screen around it.
inline constexpr Color kOverlayPanel { 13, 36, 89, 255 };
inline constexpr Color kOverlayPanelEdge { 38, 86, 173, 255 };
// The promotion panel's texts on the light page, and its tagline.
inline constexpr Color kPromotionInk { 20, 50, 90, 255 };
inline constexpr Color kPromotionAccent { 240, 150, 40, 255 };

// The letters page: a card's tile by how well it is known (never asked,
// under half right, under four in five, from four in five), and the chart of
// scores, its paper, axis, line and points.
inline constexpr Color kAccuracyUnasked { 214, 220, 230, 255 };
inline constexpr Color kAccuracyWeak { 236, 112, 99, 255 };
inline constexpr Color kAccuracyFair { 247, 196, 88, 255 };
inline constexpr Color kAccuracyStrong { 120, 196, 120, 255 };
inline constexpr Color kChartPaper { 247, 251, 255, 255 };
inline constexpr Color kChartAxis { 23, 48, 95, 255 };
inline constexpr Color kChartLine { 38, 86, 173, 255 };
inline constexpr Color kChartPoint { 247, 144, 30, 255 };
// The note beside the home menu's Quiz entry that cards are due.
inline constexpr Color kDueNote { 247, 144, 30, 255 };

// The popups' panels, whose look the alerts drawn in the app take too: paper
// inside a navy edge, a deep blue strip across the top over an orange line,
// and blue buttons, glossed, on a darker lip.
inline constexpr Color kAlertPaper { 247, 251, 255, 255 };
inline constexpr Color kPopupEdge { 21, 55, 130, 255 };
inline constexpr Color kAlertBand { 38, 86, 173, 255 };
inline constexpr Color kPopupAccent { 247, 144, 30, 255 };
inline constexpr Color kButtonFace { 45, 109, 206, 255 };
inline constexpr Color kButtonPressed { 29, 80, 168, 255 };
inline constexpr Color kButtonEdge { 33, 88, 176, 255 };
inline constexpr Color kButtonLip { 27, 74, 153, 255 };
inline constexpr Color kButtonPressedLabel { 232, 241, 255, 255 };

// The alerts in the look of the app's popups: their panel, the rate-us
// popup's title face, the popups' message face, and the labels of headings.
inline constexpr AlertLook kAlertLook {
    .panel = {
        .paper = kAlertPaper,
        .edge = kPopupEdge,
        .edgeWidth = 2.3f,
        .cornerRadius = 14,
        .band = kAlertBand,
        .bandHeight = 6.6f,
        .accent = kPopupAccent,
        .accentHeight = 2,
    },
    .ink = kInk,
    .title = { "Ancient Hebrew", 22 },
    .message = { "AdobeHebrew-Regular", 14 },
    .label = { "AdobeCaslonPro-Bold.ttf", 13 },
    .buttonFace = kButtonFace,
    .buttonPressedFace = kButtonPressed,
    .buttonEdge = kButtonEdge,
    .buttonLabel = kLightInk,
    .buttonPressedLabel = kButtonPressedLabel,
    .buttonCornerRadius = 8,
    .buttonLip = kButtonLip,
    .buttonLipHeight = 2.4f,
    .buttonGloss = 0.22f,
};

}
