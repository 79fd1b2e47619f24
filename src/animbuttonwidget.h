#pragma once

#include "appframework/buttonwidget.h"

#include <string>

namespace AnimLib {
class Anim;
} // namespace AnimLib

namespace AppLib {

// A push button whose look is an animation: clicking it reaches the
// listener's ButtonClick with the button's id, as any framework button.
//
// The least form: the animation plays its label "regular" looped and is
// drawn as it is, and the button takes the animation's size. The labels of
// the other states, the scale curve, icons, captions, hints and the focus
// glow come with the full animated button.
class AnimButtonWidget : public ButtonWidget {
public:
    AnimButtonWidget(int id, ButtonListener* listener);
    ~AnimButtonWidget() override;

    // A new copy of the named animation from the animation cache, handed to
    // SetAnim; a name that gives none changes nothing.
    void LoadAnim(const std::string& name);
    // Takes one reference of the animation over (null for none), releasing
    // the one held before; the button takes the size of the animation's
    // bounds and plays its label "regular" looped.
    void SetAnim(AnimLib::Anim* anim);

    // The animation advances by the update interval.
    void Update() override;
    // The animation's bounds drawn at the button's top-left corner.
    void Draw(IGraphicsDevice* device) override;

    // Owned; one reference held.
    AnimLib::Anim* mAnim = nullptr;
};

} // namespace AppLib
