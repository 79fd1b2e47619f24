#pragma once

#include "src/animbuttonwidget.h"

namespace AppLib {
class Slider;
} // namespace AppLib

// An animated button with a volume slider beside it: with the button
// focused, each release of the pad's right or left (d-pad or either stick)
// moves the slider by 0.05 and tells the slider's listener; other buttons
// act as on any animated button.
class ButtonWithSlider : public AppLib::AnimButtonWidget {
public:
    using AnimButtonWidget::AnimButtonWidget;
    ~ButtonWithSlider() override;

    void JoyButtonUp(int pad, int button) override;

    // The slider moved by the pad; not owned (a sibling in the menu).
    AppLib::Slider* mSlider = nullptr;
};
