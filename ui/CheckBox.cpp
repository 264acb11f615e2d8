#include "ui/CheckBox.h"

#include "platform/core/ImageButton.h"

namespace quillora {

CheckBox::CheckBox(std::string name, bool checked, Trigger trigger)
    : Group(std::move(name))
{
    // Each picture is a button of its own, so a release counts only for a
    // finger that came down on the box and lifts over it.
    m_unchecked = &add<ImageButton>("unchecked", kUnchecked, kUnchecked);
    m_checkedImage = &add<ImageButton>("checked", kChecked, kChecked);
    for (ImageButton* image : { m_unchecked, m_checkedImage }) {
        image->setAnchor(0.5f, 0.5f);
        (trigger == Trigger::Press ? image->onPress : image->onRelease) = [this] { toggle(); };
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
