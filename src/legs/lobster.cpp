/*
 * Pincer limbs that strike only in melee. The anim's "snap" event opens a strike (sound, hit list
 * emptied, limb collidable) and "unclamp" closes it. Between the two, contacts at the tip damage
 * each enemy once: DoDamage lists survivors by id, and CanCollideWith and CanDamage refuse listed
 * objects. The crab differs from the lobster only in the anim file it hands to LoadKind.
 */
#include "src/legs/lobster.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/legs/hitlist.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(LobsterLeg);
REGISTER_OBJECT_CLASS(CrabLeg);

namespace {

constexpr const char* kSnapSound = "SOUND_LOBSTER_SNAP";

} // namespace

LobsterLeg::LobsterLeg()
{
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mDamageInterval = GetTuningFloat(0, TUNING_KEY, 0.0f);
    mFlags |= FLAG_ALL_CONTACTS;
    mSnapPitchLow = GetTuningFloat(0, TUNING_KEY, -3.0f);
    mSnapPitchHigh = GetTuningFloat(0, TUNING_KEY, 3.0f);
    mJawGroundOffset = GetTuningFloat(0, TUNING_KEY, 70.0f);
}

LobsterLeg::~LobsterLeg() = default;

void LobsterLeg::Load()
{
    LoadKind("images/krel/legs/tentacle_lobster_pinch.m5k");
}

void LobsterLeg::LoadKind(const std::string& animFile)
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName(animFile);
    if (mAnim) {
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
        mAnim->GotoFrame(0, true);
        mAnim->Update(0.0f, true);
        mAnim->ApplyCenterMarker();
    }
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    Krelleg::Load();
}

void LobsterLeg::Update()
{
    // Recomputed every update, so the touch height follows the current screen scale.
    mGroundOffset = mJawGroundOffset * ScreenScale();
    Krelleg::Update();
}

void LobsterLeg::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (mBoard && event == "snap") {
        PlaySound(kSnapSound, RandomFloatRange(mSnapPitchLow, mSnapPitchHigh), false, true);
        // Emptied before the limb turns collidable, so enemies hit by the previous snap can be hit
        // again.
        mHitObjects.clear();
        SetCollidable(true);
    } else if (event == "unclamp") {
        SetCollidable(false);
    }
}

void LobsterLeg::DoDamage(Contact& contact)
{
    GameObject::DoDamage(contact);
    // A target that died or was killed is not listed; a survivor is, so later contacts in this
    // snap skip it.
    if (contact.other && !contact.other->IsDead() && !contact.other->IsKilled())
        mHitObjects.push_back(contact.other->mId);
}

Vec2 LobsterLeg::GetCollisionPos()
{
    Vec2 tip;
    GetTipPos(&tip, false);
    return tip;
}

bool LobsterLeg::CanCollideWith(GameObject* other, int flags)
{
    return !IsInHitList(mHitObjects, other) && GameObject::CanCollideWith(other, flags);
}

bool LobsterLeg::CanDamage(GameObject* other, int flags)
{
    return CanDamageOncePerAttack(*this, mHitObjects, other, flags);
}

GameObject* LobsterLeg::Fire()
{
    return nullptr;
}

CrabLeg::~CrabLeg() = default;

void CrabLeg::Load()
{
    LoadKind("images/krel/legs/crab.m5k");
}

} // namespace AppLib
