#pragma once

#include "src/animbuttonwidget.h"

namespace AppLib {
class Slider;
} // namespace AppLib

// An animated button with a volume slider beside it: with the button
// focused, the Left and Right keys and each release of the pad's right or
// left (d-pad or either stick) move the slider by 0.05 and tell the
// slider's listener, and the focus stays; other keys and buttons act as on
// any animated button.
class ButtonWithSlider : public AppLib::AnimButtonWidget {
public:
    using AnimButtonWidget::AnimButtonWidget;
    ~ButtonWithSlider() override;

    bool KeyDown(int virtualKey) override;
    void JoyButtonUp(int pad, int button) override;

    // The slider moved by the pad; not owned (a sibling in the menu).
    AppLib::Slider* mSlider = nullptr;
};
