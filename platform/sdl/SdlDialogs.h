#pragma once

#include "platform/core/Dialogs.h"

#include <vector>

namespace quillora::sdl {

// Native alerts through SDL's message box. The box blocks while it is up; its
// answer is handed to the app on the next turn of the loop, like any event.
class SdlDialogs final : public Dialogs {
public:
    void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) override;

    // Hands the answers given since the last call to the app; the loop calls it.
    void deliverAnswers();

private:
    std::vector<std::function<void()>> m_answers;
};

// Opens addresses in the system's browser or mail program.
class SdlUrlOpener final : public UrlOpener {
public:
    void openUrl(const std::string& url) override;
};

}
