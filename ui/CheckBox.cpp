#include "ui/CheckBox.h"

#include "platform/core/Image.h"
#include "platform/core/Stage.h"

namespace quillora {

CheckBox::CheckBox(std::string name, bool checked, Trigger trigger)
    : Group(std::move(name))
{
    m_unchecked = &add<Image>("unchecked", kUnchecked);
    m_checkedImage = &add<Image>("checked", kChecked);
    for (Image* image : { m_unchecked, m_checkedImage }) {
        image->setAnchor(0.5f, 0.5f);
        image->onTouch = [this, image, trigger](const TouchEvent& event) {
            Stage* stage = image->stage();
            if (event.phase == TouchPhase::Began) {
                if (trigger == Trigger::Press)
                    toggle();
                else if (stage)
                    stage->setFocus(image, event.id);
            } else if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
                bool held = stage && stage->focus(event.id) == image;
                if (stage)
                    stage->setFocus(nullptr, event.id);
                // A release counts only for a finger that came down on the box and lifts over it.
                if (trigger == Trigger::Release && held && event.phase == TouchPhase::Ended && image->worldBox().contains(event.position))
                    toggle();
            }
            return true;
        };
    }
    setChecked(checked);
}

void CheckBox::setChecked(bool checked)
{
    m_checked = checked;
    m_unchecked->setVisible(!checked);
    m_checkedImage->setVisible(checked);
}

void CheckBox::toggle()
{
    setChecked(!m_checked);
    if (onChange)
        onChange(m_checked);
}

}
