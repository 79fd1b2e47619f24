/*
 * Steers a focused button's sideways input to its slider, moving it one step right or left and
 * swallowing the input. Keys fall back to the button when there is no slider, but a sideways pad
 * release without one is dropped.
 */
#include "src/buttonwithslider.h"

#include "appframework/focuslinks.h"
#include "appframework/platform/keys.h"
#include "appframework/slider.h"

ButtonWithSlider::~ButtonWithSlider() = default;

bool ButtonWithSlider::KeyDown(int virtualKey)
{
    const bool sideways = virtualKey == Platform::KeyLeft || virtualKey == Platform::KeyRight;
    if (!sideways || !mSlider)
        return AnimButtonWidget::KeyDown(virtualKey);
    mSlider->Step(virtualKey == Platform::KeyRight ? 1 : -1);
    return true;
}

void ButtonWithSlider::JoyButtonUp(int pad, int button)
{
    const AppLib::PadDirection direction = AppLib::PadDirectionOf(button);
    if (!AppLib::IsSideways(direction))
        AnimButtonWidget::JoyButtonUp(pad, button);
    else if (mSlider)
        mSlider->Step(direction == AppLib::PadDirection::kRight ? 1 : -1);
}
