// The head under attack: a hit goes to the helmet while it holds, otherwise
// it costs at most one heart, flashes, shakes and freezes the board, and the
// head roars a moment later, immune while the roar plays. With retaliation
// bought, every hit on the head or one of its children sets off a blast
// around it.

#include "src/krelhead.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

constexpr const char* kDefaultRoar = "roar1";
constexpr const char* kIdleLabel = "idle";
constexpr const char* kAltVoiceMode = "ZPMODE";
constexpr const char* kDamagedByStat = "stat_damagedby_";
constexpr const char* kBlastClass = "RetaliationExplosion";
constexpr int kBlastDepth = 31;

// The blast's radius on a screen 768 high, by retaliation level.
float BlastSize(int level)
{
    if (level == 1)
        return GetTuningFloat(0, TUNING_KEY, 250.0f);
    if (level == 2)
        return GetTuningFloat(0, TUNING_KEY, 375.0f);
    return GetTuningFloat(0, TUNING_KEY, 500.0f);
}

} // namespace

// ---------------------------------------------------------------------------
// Hits

void Krelhead::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (IgnoresHits() || mHitImmunityTime > 0 || IsKilled())
        return;
    if (attacker && damage != 0)
        CountDamageBy(attacker);
    if (GameObject* helmet = LiveHelmet(); helmet && helmet->mHitPoints > 0) {
        helmet->TakeHit(attacker, damage, x, y);
        return;
    }
    if (damage == 0)
        return;

    PlayerObject::TakeHit(attacker, damage, x, y);
    PlayerProfile* profile = Profile();
    mHurtVoiceDelay = profile && profile->GetBool(kAltVoiceMode, false) ? GetTuningFloat(0, TUNING_KEY, 0.2f)
                                                                          : StepSeconds();
    if (mBoard) {
        mBoard->FlashHitOverlay();
        mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
            GetTuningFloat(0, TUNING_KEY, 0.25f));
        mBoard->SetFreezeTime(GetTuningFloat(0, TUNING_KEY, 0.25f));
    }
    Retaliate();
    if (!profile)
        return;
    if (IsKilled())
        profile->SetPlayerKilled(true);
    else
        profile->SetHitPoints(mHitPoints);
}

bool Krelhead::IgnoresHits()
{
    return IsInvulnerable() || (gGameApp->IsInvincible() && mBoard && mBoard->mPlayer == this);
}

void Krelhead::CountDamageBy(GameObject* attacker)
{
    // A shot may outlive the vehicle that fired it: the owner is looked up
    // among the live objects, and a gone one counts as none.
    GameObject* owner = attacker->GetLiveOwner();
    GameObject* source = owner ? owner : attacker;
    GameApp::IncrementStat(kDamagedByStat + source->GetTypeName(), 1);
}

void Krelhead::ChildHit(GameObject* /*child*/)
{
    Retaliate();
}

void Krelhead::OnCollide(Contact& /*contact*/) { }

// ---------------------------------------------------------------------------
// Shocks

void Krelhead::Shock(float seconds, GameObject* source)
{
    PlayerObject::Shock(seconds, source);
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->Shock(seconds, source);
    }
}

bool Krelhead::IsShockable()
{
    return !IgnoresHits() && (mFlags & FLAG_SHOCKABLE) != 0;
}

// ---------------------------------------------------------------------------
// The roar

void Krelhead::PlayHurtVoice()
{
    const PlayerProfile* profile = Profile();
    const std::vector<std::string>& names
        = profile && profile->GetBool(kAltVoiceMode, false) ? mAltVoiceNames : mRoarNames;
    if (names.empty())
        return;
    const std::string& label = names[RandomInt(static_cast<uint32_t>(names.size()))];
    if (mAnim) {
        mAnim->PlayLabel(false, label);
        mAnim->mLoop = false;
    }
    SetVoiceTime(label);
}

void Krelhead::SetVoiceTime(const std::string& label)
{
    // A label the anim lacks lasts 0: the head is hittable at once.
    mHitImmunityTime = mAnim ? mAnim->GetLabelDuration(label.empty() ? kDefaultRoar : label) : 0.0f;
}

void Krelhead::AnimDone(AnimLib::Anim* anim)
{
    mHitImmunityTime = 0;
    if (!anim)
        return;
    anim->Rewind();
    anim->PlayLabel(true, kIdleLabel);
    anim->mLoop = true;
}

// ---------------------------------------------------------------------------
// Retaliation

void Krelhead::Retaliate()
{
    const PlayerProfile* profile = Profile();
    const int level = profile ? profile->GetRetaliationLevel() : 0;
    if (level == 0 || !mBoard)
        return;
    GameObject* blast = GetObjectFactory().CreateObjectByName(kBlastClass, true, false);
    if (!blast)
        return;
    blast->SetSeesCloaked(true);
    blast->SetZOrder(kBlastDepth);
    blast->SetFlags(FLAG_PLAYER_SHOT | FLAG_NOT_EDIBLE | FLAG_ALL_CONTACTS);
    blast->SetCollideFlags(FLAG_ENEMY, true);
    mBoard->AddObject(blast, false);
    blast->SetPos(GetWorldPos());
    blast->SetScaleUniform(1.0f);
    const float radius = blast->GetRadius();
    if (radius > 0)
        blast->SetScaleUniform(BlastSize(level) * ScreenScale() / radius);
}

} // namespace AppLib
