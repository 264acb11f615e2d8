#include "platform/core/InAppDialogs.h"

#include "platform/core/Stage.h"

#include <memory>
#include <utility>

namespace quillora {

InAppDialogs::InAppDialogs(Stage& stage, Group& layer)
    : m_stage(stage)
    , m_layer(layer)
{
}

void InAppDialogs::showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer)
{
    m_alerts.push_back({ std::move(alert), std::move(onAnswer) });
    if (!isShowing())
        showFront();
}

bool InAppDialogs::key(const KeyEvent& event)
{
    AlertView* view = m_shown.get();
    if (!view)
        return false;
    view->key(event);
    return true;
}

void InAppDialogs::showFront()
{
    if (m_alerts.empty())
        return;
    auto view = std::make_unique<AlertView>(m_alerts.front().alert, m_stage.contentSize(), m_stage.assets(), m_look);
    view->onAnswer = [this](AlertAnswer answer) { answered(answer); };
    m_shown = view->weakAs<AlertView>();
    m_layer.attach(std::move(view));
    if (onChange)
        onChange();
}

void InAppDialogs::answered(AlertAnswer answer)
{
    Raised done = std::move(m_alerts.front());
    m_alerts.pop_front();
    // The view's own button handler may be running; removal waits for it to return.
    if (AlertView* view = m_shown.get())
        view->removeSelf();
    m_shown = {};
    // The next alert comes up before this answer runs, so an alert the answer
    // raises waits behind those raised before it.
    showFront();
    if (onChange)
        onChange();
    if (done.onAnswer)
        done.onAnswer(answer);
}

}
