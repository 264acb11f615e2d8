#pragma once

#include "platform/core/TextButton.h"
#include "ui/Palette.h"

namespace quillora {

// The look of a button the app draws with a label rather than a picture: the
// blue, glossed face of the popups' buttons on its darker lip, the label in
// white in the headings' font at `labelSize`.
inline TextButtonLook appButtonLook(float labelSize)
{
    return TextButtonLook { kAlertLook.buttonFace, kAlertLook.buttonPressedFace, kAlertLook.buttonEdge,
        TextStyle { "AdobeCaslonPro-Bold.ttf", labelSize, 0, TextAlign::Center, kAlertLook.buttonLabel },
        kAlertLook.buttonPressedLabel, 1, kAlertLook.buttonCornerRadius, kAlertLook.buttonLip, kAlertLook.buttonLipHeight,
        kAlertLook.buttonGloss };
}

}
