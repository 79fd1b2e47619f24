#include "src/buttonwithslider.h"

#include "appframework/focuslinks.h"
#include "appframework/slider.h"

ButtonWithSlider::~ButtonWithSlider() = default;

void ButtonWithSlider::JoyButtonUp(int pad, int button)
{
    const AppLib::PadDirection direction = AppLib::PadDirectionOf(button);
    if (!AppLib::IsSideways(direction))
        AnimButtonWidget::JoyButtonUp(pad, button);
    else if (mSlider)
        mSlider->Step(direction == AppLib::PadDirection::kRight ? 1 : -1);
}
