#include "src/buttonwithslider.h"

#include "appframework/slider.h"
#include "appframework/tuning.h"

namespace {

// Right and left on the d-pad and on both sticks.
bool IsRight(int button)
{
    return button == 18 || button == 22 || button == 26;
}

bool IsLeft(int button)
{
    return button == 19 || button == 23 || button == 27;
}

} // namespace

ButtonWithSlider::~ButtonWithSlider() = default;

void ButtonWithSlider::JoyButtonUp(int pad, int button)
{
    if (mSlider && IsRight(button)) {
        mSlider->SetValue(mSlider->GetValue() + GetTuningDouble(0, TUNING_KEY, 0.05), true);
    } else if (mSlider && IsLeft(button)) {
        mSlider->SetValue(mSlider->GetValue() - GetTuningDouble(0, TUNING_KEY, 0.05), true);
    } else if (!IsRight(button) && !IsLeft(button)) {
        AnimButtonWidget::JoyButtonUp(pad, button);
    }
}
