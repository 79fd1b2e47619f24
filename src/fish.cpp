/*
 * A background fish: it takes a random depth when made, a random animation speed when its picture
 * is bound, and on joining a board a random size that sets its scale, opacity and leftward target
 * speed.
 */
#include "src/fish.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(Fish);

Fish::Fish()
{
    mFlags = 0;
    SetCollidable(false);
    mZOrder = RandomInt(2) == 0 ? 1 : 0;
}

Fish::~Fish() = default;

void Fish::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(name);
    // Without an animation the speed, listener and centre are left alone.
    if (!mAnim)
        return;
    mAnim->mSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.2f));
    mAnim->Update(StepSeconds());
    mAnim->mListener = this;
    const auto [width, height] = GetAnimSize();
    // The anchor is the bottom middle of the picture.
    mAnim->SetCenter(static_cast<float>(width) / 2.0f, static_cast<float>(height));
}

void Fish::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    SetSize(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.35f), GetTuningFloat(0, TUNING_KEY, 0.75f)));
}

void Fish::SetSize(float s)
{
    SetScaleXY(s, s);
    // E.g. s = 0.5: 0.75 * 0.5 = 0.375, giving alpha 95 (95.6 truncated). The cap at 1 only bites
    // above s = 1.33.
    const float opacity = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 0.75f) * s);
    mTint = Color(255, 255, 255, static_cast<int>(opacity * 255.0f));
    const float speedScale = mBoard ? mBoard->mSpeedScale : 1.0f;
    // Negative, so to the left: s = 0.5, speed scale 1 and a roll of 1.05 give -0.525. Off a board
    // the speed scale counts as 1.
    mTargetSpeed = -(GetTuningFloat(0, TUNING_KEY, 1.0f)
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.1f)) * speedScale * s);
}

void Fish::Draw(IGraphicsDevice* device)
{
    device->SetColor(mTint);
    GameObject::Draw(device);
    // Reset so later drawing is not tinted.
    device->SetColorRGBA(255, 255, 255, 255);
}

float Fish::GetAngle()
{
    return 0.0f;
}

void Fish::LoadParms() { }

} // namespace AppLib
