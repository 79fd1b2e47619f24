/*
 * Helmets the head can wear: a shared base and five kinds that differ only in their default hit
 * points and their anim. Hit points come first from the parameter store and then from the profile,
 * and each hit writes them back to the profile. The picture shown is the anim label damageN, where
 * N is the stage of lost hit points among the damage labels, which are counted when the anim is
 * set. A hit is capped, then either breaks the helmet or shows its next stage with smoke and a
 * wobble. It also makes the player's head briefly immune, shakes the board and answers the
 * attacker with a large hit from the parent.
 */
#include "src/krelhelmet.h"

#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace AppLib {

REGISTER_OBJECT_CLASS(Snail);
REGISTER_OBJECT_CLASS(Coral);
REGISTER_OBJECT_CLASS(Conch);
REGISTER_OBJECT_CLASS(Horseshoe);
REGISTER_OBJECT_CLASS(Scallop);

namespace {

// The head's counter-hit: more than any enemy has.
constexpr int kCounterHitDamage = 10000;

} // namespace

KrelHelmet::KrelHelmet(std::string helmetName)
    : mHelmetName(std::move(helmetName))
{
    // A helmet is flagged as a limb and starts with no collision and no damage flags. Its
    // collision shape is built again in each Update.
    SetFlags(FLAG_LIMB);
    SetCollidable(false);
    SetCollideFlags(0, false);
    SetDamageFlags(0);
}

KrelHelmet::~KrelHelmet() = default;

void KrelHelmet::Load() { }

void KrelHelmet::LoadParms()
{
    ParmStore& parms = *gGameApp->mParmStore;
    // Hit points are read from the group named after the helmet. The price comes from its info
    // group and stays 0 when absent.
    parms.GetIntParm(mHelmetName, "Hit points", &mHitPoints);
    mMaxHitPoints = mHitPoints;
    mPrice = 0;
    parms.GetIntParm(GetInfoGroup(), "Price", &mPrice);
    mHitPoints = gGameApp->mProfile->GetHelmetHitPoints();
    // The object's own parameters set hit points and maximum again from the
    // same group: the head gives the helmet its stored hit points after.
    GameObject::LoadParms();
}

// ---------------------------------------------------------------------------
// Pictures

void KrelHelmet::SetAnim(AnimLib::Anim* anim)
{
    GameObject::SetAnim(anim);
    // Loading follows setting the anim. Damage labels are counted from damage0 upward until one is
    // missing, so a gap ends the count.
    GameObject::Load();
    mDamageAnimCount = 0;
    while (mAnim && mAnim->FindLabel(StrFormat("damage%d", mDamageAnimCount)) >= 0)
        ++mDamageAnimCount;
    UpdateDamageAnim();
}

void KrelHelmet::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(std::move(name));
}

void KrelHelmet::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    UpdateDamageAnim();
}

int KrelHelmet::GetDamageLevel()
{
    const int last = mDamageAnimCount - 1;
    // A helmet without hit points to lose is at its first stage.
    if (mMaxHitPoints <= 0)
        return std::min(0, last);
    // Without labels the share per stage is infinite and the stage 0.
    const double perStage = static_cast<double>(mMaxHitPoints) / mDamageAnimCount;
    // Example: a maximum of 40 with four labels makes 10 per stage. At 25 hit points the stage is
    // 1.5, shown as 1; at 5 it is 3.5, capped at the last stage, 3.
    const double stage = (mMaxHitPoints - mHitPoints) / perStage;
    // Capped before the conversion, which cannot then overflow upwards.
    if (stage >= last)
        return last;
    // Hit points above the maximum give a negative stage, which is truncated toward zero: -0.5
    // becomes 0.
    return static_cast<int>(std::max(stage, static_cast<double>(INT_MIN)));
}

void KrelHelmet::UpdateDamageAnim(bool /*force*/) { }

void KrelHelmet::UpdateDamageAnim()
{
    // A helmet without hit points stays hidden and plays nothing.
    if (GetHitPoints() <= 0) {
        SetVisible(false);
        return;
    }
    PlayAnim(StrFormat("damage%d", GetDamageLevel()), false);
    SetVisible(true);
}

void KrelHelmet::Restore()
{
    SetHitPoints(mMaxHitPoints);
    SetVisible(true);
    // The shown stage restarts at 0 to match a whole helmet.
    mShownDamageLevel = 0;
    UpdateDamageAnim();
}

void KrelHelmet::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Keeps a broken helmet hidden whenever one of its anims ends.
    if (mHitPoints <= 0)
        SetVisible(false);
}

// ---------------------------------------------------------------------------
// The step

void KrelHelmet::Update()
{
    GameObject::Update();
    BuildCollisionShape();
    UpdateWobble();
    SetShakeOffset(mWobbleOffset, 0.0f);
}

void KrelHelmet::UpdateWobble()
{
    // While the wobble lasts, a new random offset is drawn every 0.2 to 0.25 seconds. By default
    // it reaches up to 2 to either side and 1.5 up or down.
    if (mWobbleTime > 0) {
        const float step = StepSeconds();
        mWobbleTime -= step;
        mWobbleStepTimer -= step;
        if (mWobbleStepTimer <= 0) {
            const float reach = GetTuningFloat(0, TUNING_KEY, 2.0f);
            const float heightShare = GetTuningFloat(0, TUNING_KEY, 0.75f);
            mWobbleOffset = { RandomFloatRange(-reach, reach),
                RandomFloatRange(-heightShare * reach, heightShare * reach) };
            mWobbleStepTimer
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.25f));
        }
    }
    // Once the time runs out, the offset returns to zero and the helmet settles in place.
    if (mWobbleTime <= 0)
        mWobbleOffset = {};
}

// ---------------------------------------------------------------------------
// Hits

void KrelHelmet::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (RefusesHit(damage))
        return;
    // One hit takes at most 20 by default: 35 damage costs 20 hit points.
    mHitPoints -= std::min(damage, GetTuningInt(0, TUNING_KEY, 20));
    // The loss is written to the profile at once, so a helmet made again from the profile keeps
    // it.
    gGameApp->mProfile->SetHelmetHitPoints(mHitPoints);
    const int level = GetDamageLevel();
    // While this is above zero, RefusesHit turns away further hits.
    mHitFlashTime = GetTuningFloat(0, TUNING_KEY, 0.5f);
    // The level is taken after the loss. A change of stage alone shows the next picture and
    // wobble.
    if (mHitPoints <= 0)
        Break();
    else if (level != mShownDamageLevel)
        ShowNextStage(level);

    MakeHeadImmune();
    gGameApp->PlaySoundFile("SOUND_HURT", 0.0f,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), 1.0f,
        false, true, false);
    ShakeBoard();
    if (attacker) {
        const Vec2 here = GetWorldPos();
        // The counter-hit comes from the parent, at the helmet's world position.
        attacker->TakeHit(mParent, kCounterHitDamage, here.x, here.y);
    }
    // Tells the head, whose retaliation answers the hit.
    GameObject::TakeHit(attacker, damage, x, y);
}

bool KrelHelmet::RefusesHit(int damage)
{
    // Invincibility spares only the helmet whose parent is the board's player.
    if (gGameApp->IsInvincible() && mBoard && mParent && mBoard->mPlayer == mParent)
        return true;
    // Zero damage, a broken helmet or a hit flash still running each refuse the hit.
    return damage == 0 || mHitPoints <= 0 || mHitFlashTime > 0;
}

void KrelHelmet::Break()
{
    // A broken helmet stops colliding and is hidden at once, while its explode anim and smoke
    // start.
    SetCollideFlags(0, true);
    ClearCollisionShape();
    PlayAnim("explode", false);
    EmitSmoke(RandomIntRange(GetTuningInt(0, TUNING_KEY, 10), GetTuningInt(0, TUNING_KEY, 20)), nullptr);
    SetVisible(false);
}

void KrelHelmet::ShowNextStage(int level)
{
    mShownDamageLevel = level;
    UpdateDamageAnim();
    EmitSmoke(RandomIntRange(GetTuningInt(0, TUNING_KEY, 5), GetTuningInt(0, TUNING_KEY, 8)), nullptr);
    mWobbleTime = GetTuningFloat(0, TUNING_KEY, 0.5f);
}

void KrelHelmet::MakeHeadImmune()
{
    // The head is spared for as long as its default roar lasts.
    if (!mBoard || !mParent || mBoard->mPlayer != mParent)
        return;
    PlayerObject* head = mParent->AsPlayerObject();
    if (!head)
        return;
    AnimLib::Anim* headAnim = head->GetAnim();
    // Without an anim the immunity time is 0.
    head->mHitImmunityTime = headAnim ? headAnim->GetLabelDuration("roar1") : 0.0f;
}

void KrelHelmet::ShakeBoard()
{
    if (!mBoard)
        return;
    mBoard->FlashHitOverlay();
    // The shake strength is 0.5% of the board height by default, followed by a short freeze of the
    // board.
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
        GetTuningFloat(0, TUNING_KEY, 0.25f));
    mBoard->SetFreezeTime(GetTuningFloat(0, TUNING_KEY, 0.1f));
}

// ---------------------------------------------------------------------------
// The kinds

Snail::Snail()
    : KrelHelmet("snail")
{
    // This is a default set before LoadParms, which reads the hit points again from the parameters
    // and the profile. The kinds default to 20, 40, 60, 80 and 40.
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 20));
}

void Snail::Load()
{
    SetAnimByName("images/krel/head/helmet_snail.m5k");
    PlayAnim("damage0", false);
}

Coral::Coral()
    : KrelHelmet("coral")
{
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 40));
}

void Coral::Load()
{
    SetAnimByName("images/krel/head/helmet_coral.m5k");
    PlayAnim("damage0", false);
}

Conch::Conch()
    : KrelHelmet("conch")
{
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 60));
}

void Conch::Load()
{
    SetAnimByName("images/krel/head/helmet_conch.m5k");
    PlayAnim("damage0", false);
}

Horseshoe::Horseshoe()
    : KrelHelmet("horseshoe")
{
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 80));
}

void Horseshoe::Load()
{
    SetAnimByName("images/krel/head/helmet_horseshoe.m5k");
    PlayAnim("damage0", false);
}

Scallop::Scallop()
    : KrelHelmet("scallop")
{
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 40));
}

void Scallop::Load()
{
    SetAnimByName("images/krel/head/helmet_scallop.m5k");
    PlayAnim("damage0", false);
}

} // namespace AppLib
