// The walking building's head: its parts and set-up, the placing of its
// parts every step and its fight once settled (sinking, grenades, the
// shared freeze, the patrol over the player, the beam, the planes).

#include "src/bosses/whitehousehead.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/lasereye.h"
#include "src/bosses/megasplosion.h"
#include "src/bosses/whitehouselaser.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/vehicle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kSteamAnim = "images/bosses/whitehouse/detach_steam.m5k";
constexpr int kAttachedDepth = 32;
constexpr int kPartDepth = 1;
constexpr int kLauncherDepth = -1;
constexpr float kRecovery = 10.0f;
constexpr float kSinkAfter = 15.0f;
constexpr float kSinkSpeed = 50.0f;
constexpr float kSinkDepth = 110.0f;
constexpr float kBeamBand = 15.0f;
constexpr float kFarFromPlayer = 200.0f;
constexpr float kSpeedStep = 0.1f;

std::string ChoosePlane()
{
    return gGameApp->IsHardGame() && RandomInt(3) == 0 ? "megaplane" : "plane";
}

float PlaneDelay()
{
    return RandomFloatRange(30.0f, 100.0f) / 60.0f;
}

float VolleyDelay()
{
    return RandomFloatRange(90.0f, 150.0f) / 60.0f;
}

} // namespace

WhiteHouseHead::WhiteHouseHead()
    : mPatrolHalfWidth(GetTuningFloat(0, TUNING_KEY, 125.0f) * ScreenScale())
    , mLaserCooldown(GetTuningFloat(0, TUNING_KEY, 10.0f))
    , mStartDelay(GetTuningFloat(0, TUNING_KEY, 50.0f / 60.0f))
    , mPlaneCallIn(ChoosePlane, PlaneDelay)
    , mLauncher(new GameObject())
    , mLaser(new WhiteHouseLaser())
    , mEye(new LaserEye())
    , mPatrolSpeed(GetTuningFloat(0, TUNING_KEY, -1.0f) * ScreenScale() * 0.6f)
{
    SetDamageFlags(0);
    SetCollideFlags(FLAG_LIMB | FLAG_PLAYER_SHOT, false);
    mFlags = FLAG_ENEMY | FLAG_SHOCKABLE | FLAG_NOT_EDIBLE;
    const bool hard = gGameApp && gGameApp->GetGameType() == "hard";
    mHitPoints = hard ? GetTuningInt(0, TUNING_KEY, 6700) : GetTuningInt(0, TUNING_KEY, 5000);
    mMaxHitPoints = mHitPoints;
    mTargetSpeed = 0;
    mAngle = 0;
    MarkTransformDirty();
    UpdateFacing(false);
    mTurnToTarget = false;
    mLaser->SetOwner(this);
    mLaser->SetZOrder(kPartDepth);
    mEye->SetZOrder(mLaser->GetZOrder());
    AddChild(mEye);
    AddChild(mLaser);
    mEye->SetVisible(false);
    mLauncher->SetZOrder(kLauncherDepth);
    AddChild(mLauncher);
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, kRecovery));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, kRecovery));
    AddGameFlags(GAMEFLAG_LEVEL_MEMBER);
}

WhiteHouseHead::~WhiteHouseHead()
{
    if (mSteamAnim)
        mSteamAnim->Release();
}

void WhiteHouseHead::Load()
{
    SetAnimByName("images/bosses/whitehouse/head.m5k");
    mLaser->Load();
    mEye->Load();
    mLauncher->SetAnimByName("images/bosses/whitehouse/mechforce1_grenadelauncher.m5k");
    if (AnimLib::Anim* anim = mLauncher->GetAnim())
        anim->mListener = this;
    if (mSteamAnim)
        mSteamAnim->Release();
    mSteamAnim = AnimLib::GetAnim(kSteamAnim);
    Boss::Load();
    ApplyDamageLayers();
}

void WhiteHouseHead::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    SetZOrder(kAttachedDepth);
}

void WhiteHouseHead::ApplyDamageLayers()
{
    const int shown = std::min(mDamageLevel, 2);
    AppLib::ShowOnlyDamageLayer(mAnim, shown);
    AppLib::ShowOnlyDamageLayer(mEye->GetAnim(), shown);
}

void WhiteHouseHead::UpdateDamageAnim(bool /*force*/) { }

int WhiteHouseHead::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouseHead::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void WhiteHouseHead::Shock(float seconds, GameObject* /*source*/)
{
    mShockTime = seconds;
    SetSpeed(0);
    if (mLaser)
        mLaser->StopBeam();
}

void WhiteHouseHead::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
}

// ---------------------------------------------------------------------------
// The step

void WhiteHouseHead::Update()
{
    Boss::Update();
    if (mHeadState != HEAD_FINISHED)
        PlaceParts();
    UpdateState();
}

void WhiteHouseHead::PlaceParts()
{
    mLauncher->SetScaleXY(GetScale().x, GetScale().y);
    const Vec2 origin = GetOrigin();
    for (const auto& [part, placement] : { std::pair<GameObject*, const char*> { mLaser, "beam_placement" },
             std::pair<GameObject*, const char*> { mLauncher, "grenade_launcher" },
             std::pair<GameObject*, const char*> { mEye, "eye_placement" } }) {
        Vec2 at { -origin.x, -origin.y };
        PlacementPos(*this, placement, true, &at);
        part->SetPos(at);
    }
}

void WhiteHouseHead::UpdateState()
{
    switch (mHeadState) {
    case HEAD_DETACHING:
        SetSpeed(0);
        SetTargetSpeed(0);
        mHeadState = HEAD_RISING;
        mEye->SetVisible(true);
        mDetachStartY = mPos.y;
        mSettleY = mPos.y;
        break;
    case HEAD_RISING:
        Rise();
        break;
    case HEAD_GROWING:
        Grow();
        break;
    case HEAD_SETTLING:
        Settle();
        break;
    case HEAD_FIGHTING:
        Fight();
        break;
    case HEAD_DYING:
        UpdateDying();
        break;
    case HEAD_GONE_LAST:
        SetDead(false);
        mKillDelay = 0;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The fight

void WhiteHouseHead::Fight()
{
    Sink();
    UpdateGrenades();
    ShareFreeze();
    mStartDelay -= StepSeconds();
    if (mStartDelay <= 0 && Player() && mLaser) {
        TurnAtPatrolEnds();
        UpdateBeamAndSpeed();
    }
    if (mAttackStage >= 1 && mBoard)
        mPlaneCallIn.Update(*mBoard);
}

// Unhit for its first 15 s of fighting, the head sinks 110 (screen-scaled)
// below its settled height; the first hit on the eye stops it for good.
void WhiteHouseHead::Sink()
{
    if (mSinkDone)
        return;
    mSinkTimer += StepSeconds();
    if (mSinkTimer < GetTuningFloat(0, TUNING_KEY, kSinkAfter))
        return;
    SetPos({ mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, kSinkSpeed) * StepSeconds() });
    if (mPos.y > mSettleY + GetTuningFloat(0, TUNING_KEY, kSinkDepth) * ScreenScale())
        mSinkDone = true;
}

bool WhiteHouseHead::BodyGoneOrHidden()
{
    GameObject* body = GetLiveOwner();
    return !body || !mBoard || !mBoard->FindObject(body) || !body->mVisible;
}

// The launcher rises once (the head speeding up), then fires a volley
// every 1.5 to 2.5 s of the head's own time.
void WhiteHouseHead::UpdateGrenades()
{
    if (!mGrenadesActive && (BodyGoneOrHidden() || mDamageLevel == 2)) {
        mTargetSpeed *= GetTuningFloat(0, TUNING_KEY, 2.5f);
        mGrenadesActive = true;
        mLauncher->PlayAnim("grenade_rise", false);
        mGrenadeTimer = VolleyDelay();
    }
    if (!mGrenadesActive)
        return;
    mGrenadeTimer -= StepSeconds() * GetTimeScale();
    if (mGrenadeTimer > 0)
        return;
    mLauncher->PlayAnim("grenade_fire", false);
    mGrenadeTimer = VolleyDelay();
}

// Freezing the head or the eye freezes both for the longer time; they thaw
// together at the head's rates.
void WhiteHouseHead::ShareFreeze()
{
    const float freeze = std::max(GetFreezeTime(), mEye->GetFreezeTime());
    mEye->SetFreezeRecovery(GetFreezeRecovery());
    mEye->SetShockRecovery(GetShockRecovery());
    GameObject::Freeze(freeze);
    mEye->Freeze(freeze);
}

// Past the player's x by the half width, the patrol turns back.
void WhiteHouseHead::TurnAtPatrolEnds()
{
    const float playerX = Player()->GetPos().x;
    if ((mPos.x > playerX + mPatrolHalfWidth && mTargetSpeed > 0)
        || (mPos.x < playerX - mPatrolHalfWidth && mTargetSpeed < 0))
        mTargetSpeed = -mTargetSpeed;
}

// The head stands still while the beam is out; otherwise it charges the
// beam over the player once the cooldown is out, and closes in four times
// as fast while far from the player.
void WhiteHouseHead::UpdateBeamAndSpeed()
{
    if (mLaser->mBeamState != WhiteHouseLaser::BEAM_IDLE) {
        SetSpeed(0);
        return;
    }
    GameObject* player = Player();
    const float playerX = player->GetPos().x;
    const float band = GetTuningFloat(0, TUNING_KEY, kBeamBand) * ScreenScale();
    mLaserCooldown -= StepSeconds();
    if (mLaserCooldown <= 0 && mPos.x > playerX - band && mPos.x < playerX + band) {
        mLaser->Charge();
        mLaserCooldown = mHard ? GetTuningFloat(0, TUNING_KEY, 5.0f) : GetTuningFloat(0, TUNING_KEY, 10.0f);
    }
    const Vec2 from = player->GetPos();
    const Vec2 to = GetWorldPos();
    const bool far = std::hypot(to.x - from.x, to.y - from.y)
        > GetTuningFloat(0, TUNING_KEY, kFarFromPlayer) * ScreenScale();
    const float wanted = mTargetSpeed * (far ? GetTuningFloat(0, TUNING_KEY, 4.0f) : 1.0f);
    if (mSpeed < wanted)
        mSpeed += kSpeedStep;
    if (mSpeed > wanted)
        mSpeed -= kSpeedStep;
}

// ---------------------------------------------------------------------------
// Anim callbacks

void WhiteHouseHead::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    if (anim && anim == mLauncher->GetAnim() && event == "fire") {
        LaunchGrenade();
        return;
    }
    Boss::AnimEvent(anim, event);
}

// A grenade from the launcher's "grenade_placement", just behind the head.
// A grenade class the factory does not know launches nothing.
void WhiteHouseHead::LaunchGrenade()
{
    if (!mBoard)
        return;
    GameObject* grenade = GetObjectFactory().CreateObjectByName("grenade", true, false);
    if (!grenade)
        return;
    Vec2 at = mLauncher->GetWorldPos();
    PlacementPos(*mLauncher, "grenade_placement", false, &at);
    grenade->SetPos(at);
    grenade->SetZOrder(mZOrder - 1);
    mBoard->AddObject(grenade, false);
    PlaySound("SOUND_SHOT", RandomFloatRange(-4.0f, 4.0f), false, true);
}

void WhiteHouseHead::AnimDone(AnimLib::Anim* anim)
{
    if (anim && anim == mAnim)
        return;
    if (mMegasplosion && anim && anim == mMegasplosion->GetAnim()) {
        // Ended without its "explode": nothing refers to it any more, and
        // it leaves the board by itself.
        anim->mListener = nullptr;
        mMegasplosion->SetBoss(nullptr);
        mMegasplosion = nullptr;
        return;
    }
    Boss::AnimDone(anim);
}

GameObject* WhiteHouseHead::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

} // namespace AppLib
