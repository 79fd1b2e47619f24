#pragma once

#include "appframework/color.h"
#include "src/gameobject.h"

#include <string>

namespace AppLib {

// A background fish of random size, registered as "Fish": it swims
// steadily to the left, fainter and slower the smaller it is, drawn
// unrotated and touching nothing. Its creator names its picture through
// SetAnimByName. Main thread only.
class Fish : public GameObject {
public:
    // No type bits, not collidable; depth 1 or 0 at random.
    Fish();
    ~Fish() override;

    // The base, then a random size (SetSize).
    void AddedToBoard(BaseGame* board) override;
    // Drawn in its tint, the device colour left opaque white.
    void Draw(IGraphicsDevice* device) override;
    // Binds the animation at a random speed, advanced one step, listened
    // to, hanging from the bottom middle of its picture.
    void SetAnimByName(std::string name) override;
    // 0: a fish is never turned.
    float GetAngle() override;
    // Nothing: a fish reads no parameters.
    void LoadParms() override;

    // A fish of size s (0.35 to 0.75 when it joins a board): scaled by s,
    // white with opacity 0.75 s, and aiming at a speed to the left of s
    // times the sublevel's speed scale times 1.0 to 1.1 pixels per step.
    void SetSize(float s);

    // The drawing colour; opaque black until the fish joins a board.
    Color mTint { 0, 0, 0, 255 };
};

} // namespace AppLib
