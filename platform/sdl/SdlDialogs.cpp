/*
 * Shows message boxes and opens addresses through SDL. showAlert binds the pressed index to its
 * callback and queues the pair, and deliverAnswers runs the queue in order.
 */
#include "platform/sdl/SdlDialogs.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <vector>

namespace quillora::sdl {

namespace {
constexpr int kDismissed = -1;
}

void SdlDialogs::showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    // Each button's id is its index in alert.buttons, so pressing the second one answers 1;
    // buttons past the third are left out.
    for (std::size_t i = 0; i < alert.buttons.size() && i < 3; ++i)
        buttons.push_back({ 0, static_cast<int>(i), alert.buttons[i].c_str() });
    // SDL lists buttons right to left on some systems; its order flag keeps ours.
    SDL_MessageBoxData data {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, nullptr, alert.title.c_str(), alert.message.c_str(),
        static_cast<int>(buttons.size()), buttons.data(), nullptr
    };
    int pressed = kDismissed;
    // A box that cannot be shown still queues an answer, -1, so the caller is not left waiting.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        log::debug("dialogs", std::string("cannot show the alert \"") + alert.title + "\": " + SDL_GetError());
        pressed = kDismissed;
    }
    m_answers.push_back([onAnswer = std::move(onAnswer), pressed] { onAnswer(AlertAnswer { pressed }); });
}

void SdlDialogs::deliverAnswers()
{
    // Emptied before the callbacks run, so one that shows another alert adds to a fresh queue,
    // delivered on the next call.
    auto answers = std::move(m_answers);
    m_answers.clear();
    for (auto& answer : answers)
        answer();
}

void SdlUrlOpener::openUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
        log::debug("urls", "cannot open \"" + url + "\": " + SDL_GetError());
}

}
