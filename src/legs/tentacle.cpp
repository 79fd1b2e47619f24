/*
 * Sets up the plain tentacle limb and its anim boost. DoDamage compares the victim's hit points
 * before and after the limb's own damage and, when they fell, raises mAnimBoost and starts
 * mAnimBoostHold. Update then holds the boost, lowers it toward 1.0 and copies it into the anim
 * speed.
 */
#include "src/legs/tentacle.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(Tentacle);

namespace {

constexpr const char* kAnimFile = "images/krel/legs/tentacle_regular.m5k";
constexpr const char* kIdleLabel = "idle";

} // namespace

Tentacle::Tentacle()
{
    mDamage = 10;
    mFlags |= FLAG_ALL_CONTACTS;
    mAttackLabel = kIdleLabel;
}

void Tentacle::Load()
{
    SetAnimByName(kAnimFile);
    if (mAnim) {
        mAnim->PlayLabel(true, kIdleLabel);
        // 1.0 plus a random -0.5 to 0.15 gives an idle speed between 0.5 and 1.15.
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f)
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.5f), GetTuningFloat(0, TUNING_KEY, 0.15f));
    }
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    mStampOffset = { GetTuningFloat(0, TUNING_KEY, 25.0f), GetTuningFloat(0, TUNING_KEY, 0.0f) };
    Krelleg::Load();
}

void Tentacle::Update()
{
    Krelleg::Update();
    // While calm, the random speed from Load is left alone.
    if (mAnimBoost <= 1.0f)
        return;
    if (mAnimBoostHold > 0)
        mAnimBoostHold -= gGameApp->GetSystem().GetUpdateInterval();
    else
        mAnimBoost = std::max(1.0f, mAnimBoost - GetTuningFloat(0, TUNING_KEY, 0.25f));
    if (mAnim)
        mAnim->mSpeed = mAnimBoost;
}

void Tentacle::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    const int before = other->GetHitPoints();
    Krelleg::DoDamage(contact);
    // Only a real loss of hit points boosts; a hit that did nothing leaves the anim calm.
    if (other->GetHitPoints() < before) {
        mAnimBoost = GetTuningFloat(0, TUNING_KEY, 2.5f);
        mAnimBoostHold = GetTuningFloat(0, TUNING_KEY, 0.5f);
    }
}

void Tentacle::SyncAttackAnimRate() { }

} // namespace AppLib
