#include "src/bosses/crabeye.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/tuning.h"
#include "src/bosses/crabboss.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr uint32_t kPartFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;

} // namespace

CrabEye::CrabEye()
{
    // No contact damage, so touching the eye never hurts the player.
    mDamageFlags = 0;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    mFlags = kPartFlags;
}

void CrabEye::Load()
{
    SetAnimByName("images/bosses/crabboss/crabeye.m5k");
    gGameApp->GetImage(mPupil, "images/bosses/crabboss/crabpupil", false, false);
}

Vec2 CrabEye::PupilOffset()
{
    // This resting offset, tuned to (0, 0), is used when there is no player or no pupil image.
    const Vec2 rest { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)),
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) };
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    Image* pupil = mPupil.Get();
    if (!player || !pupil)
        return rest;
    const Vec2 head = player->GetWorldPos();
    const Vec2 eye = GetWorldPos();
    Vec2 toward { head.x - eye.x, head.y - eye.y };
    const float length = std::hypot(toward.x, toward.y);
    // A head exactly at the eye gives zero length; the direction stays (0, 0) and the pupil
    // centres on the origin.
    if (length > 0)
        toward = { toward.x / length, toward.y / length };
    const float reach = GetTuningFloat(0, TUNING_KEY, 20.0f) * ScreenScale();
    // Half the pupil's size is subtracted so the reach point is its centre. With the head to the
    // right, reach 20 and a 16×16 pupil, the offset is (12, -8).
    return { toward.x * reach - static_cast<float>(pupil->GetWidth()) / 2.0f,
        toward.y * reach - static_cast<float>(pupil->GetHeight()) / 2.0f };
}

void CrabEye::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    GameObject::DrawAt(device, parentTransform);
    Image* pupil = mPupil.Get();
    // A closed or hidden eye still draws its base anim; only the pupil is left out.
    if (mClosed || !pupil || !mVisible)
        return;
    // The eye's own placement: its origin is the anim's.
    Matrix3 transform = GetPlacedTransform();
    if (parentTransform)
        transform = *parentTransform * transform;
    const Vec2 offset = PupilOffset();
    // The offset is cut to whole pixels.
    device->DrawImageMatrixAt(pupil, transform, static_cast<int>(offset.x), static_cast<int>(offset.y));
}

void CrabEye::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // A hit with no damage plays no "hit" but still goes to the boss.
    if (damage != 0)
        PlayAnim("hit", false);
    if (auto* boss = dynamic_cast<CrabBoss*>(mParent))
        boss->EyeHit(attacker, damage, x, y);
}

int CrabEye::GetHitPoints()
{
    return mParent ? mParent->GetHitPoints() : GameObject::GetHitPoints();
}

bool CrabEye::IsKilled()
{
    // Without a parent, the eye counts as killed at 0 hit points or fewer.
    return mParent ? mParent->IsKilled() : GameObject::GetHitPoints() <= 0;
}

void CrabEye::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
