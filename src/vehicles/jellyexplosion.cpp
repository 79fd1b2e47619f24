#include "src/vehicles/jellyexplosion.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(JellyExplosion);

JellyExplosion::JellyExplosion()
{
    SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 2.0f));
    SetCollidable(false);
}

void JellyExplosion::Load()
{
    SetAnimByName("images/vehicles/mech_jellyfish_explode.m5k");
    // The binding made the explosion the anim's listener.
    if (mAnim)
        mAnim->GotoFrame(0, false);
}

void JellyExplosion::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // Nothing would ever end a burst without an anim.
    if (!mAnim)
        SetDead(true);
}

void JellyExplosion::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->SetDrawMode(0);
    GameObject::DrawAt(device, parentTransform);
    device->SetDrawMode(0);
}

void JellyExplosion::AnimDone(AnimLib::Anim* /*anim*/)
{
    SetDead(true);
}

} // namespace AppLib
