// The walking building from its set-up to its death: the tick's frame, the
// entry (waiting for the street to clear, the player turned upright, the
// camera panned, the rise with its banner) and the fight (walking on
// planted feet, stomps, missile salvos, planes).

#include "src/bosses/whitehouse.h"

#include "appframework/animlib/anim.h"
#include "appframework/musicinterface.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/whitehousearm.h"
#include "src/bosses/whitehousehead.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/backgroundlayer.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/vehicles/missile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Foot-marker jumps of this many pixels or more are the walk starting over.
constexpr float kTrackJump = 100.0f;
constexpr float kUprightMargin = 0.01f * kPi;
constexpr float kPanSpeed = 200.0f;
constexpr int kBannerDepth = 39;
constexpr int kDirtDepth = 26;
constexpr int kStompDustLayer = 26;
constexpr int kMissileDepth = 36;
constexpr float kRedMark = 100.0f / 60.0f;
constexpr float kBlueMark = 50.0f / 60.0f;
constexpr int kMissiles = 5;
// Per-missile offsets, scaled by ScreenScale: the launch points sit up to 5 apart, and the aims
// fan out 0, ±250 and ±500 around the target.
constexpr float kLaunchOffsets[kMissiles] = { -5, -2, 0, 2, 5 };
constexpr float kAimOffsets[kMissiles] = { 0, 250, -250, 500, -500 };

// A stomp's ground debris: the building's own clods, smaller than a crater's.
CraterDebris StompDebris()
{
    CraterDebris debris;
    debris.imagePrefix = "images/bosses/whitehouse/whitehouse_groundparticle";
    debris.minScale = 0.8f;
    debris.maxScale = 1.1f;
    return debris;
}

} // namespace

void WhiteHouse::Update()
{
    Boss::Update();
    if (!mBoard)
        return;
    // An arm on screen counts as the body being on screen, which the state for waiting on the view
    // relies on.
    if (mArm && mArm->mOnScreen)
        mOnScreen = true;
    // The feet are planted before the parts are placed, so the parts follow the corrected
    // position.
    if (mState == STATE_FIGHTING)
        KeepFeetPlanted();
    UpdateParts();
    // The rising effect follows the body until the rise is over.
    if (mState <= STATE_RISING && mRising)
        mRising->SetPos(mPos);
    UpdateState();
    if (mState >= STATE_AWAITING_PLAYER)
        mBoard->StopSpawning();
    // From the fight through the vanishing, the camera stops at the body and the wall follows the
    // view.
    if (mState >= STATE_FIGHTING && mState <= STATE_GONE)
        KeepArena();
}

void WhiteHouse::KeepFeetPlanted()
{
    Vec2 track;
    float moved = 0;
    if (mAnim && mAnim->GetObjectPos(&track, "groundtrack")) {
        // The walk anim moves its "groundtrack" marker, and the body moves by the opposite amount
        // so the feet stay put. If the track goes from 40 to 52, the body shifts 12 px left.
        moved = track.x - mGroundTrackPos.x;
        mGroundTrackPos = track;
    }
    // A jump like 180 to 20 (|−160| ≥ 100) is the walk loop restarting, so only the new track
    // position is kept. If the marker is missing, moved stays 0.
    if (std::fabs(moved) < kTrackJump)
        SetPos({ mPos.x - moved, mPos.y });
}

void WhiteHouse::KeepArena()
{
    mBoard->mCameraMaxX = static_cast<int>(mPos.x);
    if (!mWall)
        return;
    const int viewLeft = std::max(0, static_cast<int>(mBoard->mCameraPos.x) - mBoard->mWidth / 2);
    // The wall sits one board width past the view's left edge. With a 1024-wide board and the
    // camera at 1500, the left edge is 988 and the wall is at 2012.
    mWall->SetPos({ static_cast<float>(viewLeft) + static_cast<float>(mBoard->mWidth), mWall->mPos.y });
}

void WhiteHouse::UpdateState()
{
    const float dt = StepSeconds();
    switch (mState) {
    // Hidden lasts one tick: collision goes off and waiting starts.
    case STATE_HIDDEN:
        SetCollidable(false);
        mState = STATE_WAITING;
        break;
    case STATE_WAITING:
        UpdateWaiting();
        break;
    case STATE_AWAITING_PLAYER:
        if (const GameObject* player = Player();
            player && player->mPos.x + static_cast<float>(mBoard->mWidth) * 0.75f > mPos.x)
            mState = STATE_AWAITING_VIEW;
        break;
    case STATE_AWAITING_VIEW:
        if (mOnScreen)
            StopThePlayer();
        break;
    case STATE_PANNING:
        UpdatePanning();
        break;
    case STATE_BEFORE_RISE:
        // This counts down the 1 s set at the end of panning. The rise then lasts until the rising
        // object's anim ends, and AnimDone calls EndRise.
        mStateTimer -= dt;
        if (mStateTimer <= 0) {
            if (mRising)
                mRising->PlayAnimIndex(0, false);
            mState = STATE_RISING;
        }
        break;
    case STATE_RISING:
        mBoard->ShakeScreen(0.005f * static_cast<float>(mBoard->mHeight), 0.5f);
        break;
    case STATE_RISEN:
        // This counts down the 3 s that EndRise sets while the banner shows.
        mStateTimer -= dt;
        if (mStateTimer <= 0)
            StartFight();
        break;
    case STATE_FIGHTING:
        mBoard->StopSpawning();
        UpdateAttacks();
        break;
    case STATE_DYING:
        UpdateDying();
        break;
    default:
        break;
    }
}

// State 1: until the street has (nearly) no level members left and the
// fence has fallen.
void WhiteHouse::UpdateWaiting()
{
    // Waiting continues while more than two level members are active. Once they are gone, the
    // camera limit is set one board width past the body, and each tick returns here until the
    // fence falls.
    if (mBoard->mActiveLevelMemberCount > 2)
        return;
    mBoard->StopSpawning();
    const auto width = static_cast<float>(mBoard->mWidth);
    mBoard->mCameraMaxX = static_cast<int>(mPos.x + width);
    if (FenceStands())
        return;
    AlignNearTrees();
    mBoard->mFarRight = { mPos.x + 1.75f * width, mPos.y };
    // The head is drawn just behind the body.
    if (mHead)
        mHead->SetZOrder(mZOrder - 1);
    mState = STATE_AWAITING_PLAYER;
    if (MusicInterface* music = gGameApp->GetSystem().GetMusicInterface())
        music->FadeOut(music->GetCurrentMusicId(), 0, 0.004);
}

// The near trees line up with the near buildings.
void WhiteHouse::AlignNearTrees()
{
    int buildings = -1;
    int trees = -1;
    for (size_t i = 0; i < mBoard->mLayers.size(); ++i) {
        if (mBoard->mLayers[i]->mName == "close_buildings")
            buildings = static_cast<int>(i);
        else if (mBoard->mLayers[i]->mName == "close_trees")
            trees = static_cast<int>(i);
    }
    // Both layers must be found, since -1 means a layer name is absent.
    if (buildings < 0 || trees < 0)
        return;
    mBoard->mLayers[static_cast<size_t>(trees)]->mStartX = mBoard->mLayers[static_cast<size_t>(buildings)]->mStartX;
    LayerState* from = mBoard->GetLayerState(buildings);
    LayerState* to = mBoard->GetLayerState(trees);
    if (from && to) {
        to->mLeftEdge = from->mLeftEdge;
        to->mRightEdge = from->mRightEdge;
    }
}

// State 3, once the body is in view: the player loses control for the
// entry.
void WhiteHouse::StopThePlayer()
{
    // The state moves on first; this runs once, on the first tick the body is on screen.
    mState = STATE_PANNING;
    if (gGameApp->mProfile)
        gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    mBoard->SetControlsEnabled(false);
    mBoard->RemoveAllEnemies(false);
    if (auto* player = dynamic_cast<PlayerObject*>(Player()))
        player->SetAttackEnabled(false, false);
    mBoard->SetCameraScrolling(false);
}

// State 4: the player turned upright the short way, the camera panned to
// the midpoint between it and the body.
void WhiteHouse::UpdatePanning()
{
    const float dt = StepSeconds();
    GameObject* player = Player();
    mTurningPlayer = true;
    const float heading = player ? player->GetAngle() : 0.0f;
    // The player turns at π rad a second, about 0.052 rad a step at 1/60 s, in the direction that
    // AngleDiff's sign picks. A heading within 0.01π of upright on either side counts as done.
    if (player && heading > kUprightMargin && heading < 2.0f * kPi - kUprightMargin) {
        const float step = kPi * dt;
        player->SetAngle(AngleDiff(heading, 0) < 0 ? heading - step : heading + step);
    } else {
        mTurningPlayer = false;
    }
    const float midpoint = (GetWorldPos().x + (player ? player->mPos.x : 0.0f)) / 2.0f;
    // The camera only moves right, at 200 px a second (3.33 px a step). The rise waits until the
    // camera has reached the midpoint and the player is upright.
    if (midpoint > mBoard->mCameraPos.x)
        mBoard->SetCameraPos(mBoard->mCameraPos.x + kPanSpeed * dt, mBoard->mCameraPos.y);
    if (midpoint > mBoard->mCameraPos.x || mTurningPlayer)
        return;
    mStateTimer = 1.0f;
    mState = STATE_BEFORE_RISE;
}

// The rising anim has ended: the building stands, the banner shows.
void WhiteHouse::EndRise()
{
    if (mRising) {
        mRising->PlayAnim("dirt", false);
        mRising->SetZOrder(kDirtDepth);
    }
    if (mHead) {
        mHead->SetVisible(true);
        // The head is shown but cannot be hit during the banner; StartFight makes only the body
        // collidable.
        mHead->SetCollidable(false);
    }
    SetVisible(true);
    // The parts become children only now, after the rise.
    for (GameObject* part : mParts)
        AddChild(part);
    if (mArm)
        mArm->SetZOrder(-1);
    UpdateDamageLayers();
    PlayIdle();
    UpdateParts();
    mState = STATE_RISEN;
    auto* banner = new BossWarningUI();
    banner->SetTexts(GetLocalizedString("ahugeenemy"), GetLocalizedString("hasarrived"),
        GetLocalizedString("whitehousebossname"));
    banner->SetZOrder(kBannerDepth);
    banner->SetPos({ static_cast<float>(mBoard->mWidth / 2), static_cast<float>(mBoard->mHeight / 2) });
    mBoard->AddObject(banner, false);
    StopMusicDelayed();
    mStateTimer = 3.0f;
}

void WhiteHouse::StartFight()
{
    // This undoes StopThePlayer: collision, controls, attacks and scrolling come back, and the
    // board records the boss.
    SetCollidable(true);
    mBoard->SetControlsEnabled(true);
    if (auto* player = dynamic_cast<PlayerObject*>(Player()))
        player->SetAttackEnabled(true, false);
    mBoard->SetCameraScrolling(true);
    mBoard->SetLevelEndX(0);
    mBoard->SetBoss(mId);
    mState = STATE_FIGHTING;
}

// ---------------------------------------------------------------------------
// The fight

void WhiteHouse::PlayIdle()
{
    PlayAnim("idle", true);
    // The eagle keeps whatever it is playing, such as a screech.
    for (GameObject* part : mParts) {
        if (part != mEagle)
            part->PlayAnim("idle", true);
    }
    // The walking flag is cleared only during the fight.
    if (mState == STATE_FIGHTING)
        mWalking = false;
}

void WhiteHouse::StartWalking()
{
    // "walk" is not looped; AnimDone decides whether another cycle follows.
    PlayAnim("walk", false);
}

void WhiteHouse::ResetWalkTimer()
{
    // Between 100 and 500 steps, which is 1.67 to 8.33 s.
    mWalkTimer = RandomFloatRange(100.0f, 500.0f) / 60.0f;
}

void WhiteHouse::Screech()
{
    if (mEagle)
        mEagle->PlayAnim("screech", false);
}

void WhiteHouse::UpdateAttacks()
{
    UpdateWalking();
    UpdateSalvos();
    UpdatePlanes();
}

void WhiteHouse::UpdateWalking()
{
    mWalkTimer -= StepSeconds();
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    // A walk starts only when the body is less than 0.3 board widths to the right of the player
    // (307 px on a 1024-wide board). The timer drawn here is how long walking goes on; AnimDone
    // repeats "walk" until it runs out, then goes idle for a newly drawn time.
    if (mWalkTimer <= 0 && !mWalking && mPos.x < playerX + 0.3f * static_cast<float>(mBoard->mWidth)) {
        mWalking = true;
        StartWalking();
        ResetWalkTimer();
    }
}

void WhiteHouse::UpdateSalvos()
{
    const float old = mLauncherTimer;
    mLauncherTimer -= StepSeconds();
    AnimLib::Anim* launcher = mLauncher->GetAnim();
    // Red mark: the target is fixed 200 to 500 scaled px right of the view's left edge. The
    // missiles leave on the launcher's "fire" event, which reads the target and mBlueSalvo at that
    // moment.
    if (old > kRedMark && mLauncherTimer <= kRedMark) {
        mBlueSalvo = 0;
        const int viewLeft = std::max(0, static_cast<int>(mBoard->mCameraPos.x) - mBoard->mWidth / 2);
        mMissileTargetX = static_cast<float>(viewLeft) + RandomFloatRange(200.0f, 500.0f) * ScreenScale();
        if (launcher)
            launcher->PlayLabel(false, "fire");
    } else if (old > kBlueMark && mLauncherTimer <= kBlueMark && mDamageStage >= 1) {
        mBlueSalvo = 1;
        mMissileTargetX += (RandomBool() ? 125.0f : -125.0f) * ScreenScale();
        if (launcher)
            launcher->PlayLabel(false, "fire");
    } else if (mLauncherTimer <= 0) {
        mLauncherTimer = RandomFloatRange(600.0f, 800.0f) / 60.0f;
        if (gGameApp->IsHardGame())
            mLauncherTimer /= 2.0f;
    }
}

void WhiteHouse::UpdatePlanes()
{
    // Planes come only once the head is gone, or in the hard type from damage stage 1 on.
    if (mHead && !(IsHardType() && mDamageStage >= 1))
        return;
    mPlaneTimer -= StepSeconds();
    if (mPlaneTimer > 0)
        return;
    // The cycle runs 0 to 19. Its first 10 slots spawn a plane each and the other 10 are quiet,
    // with each slot 0.5 to 1.67 s long. In the hard type, about one plane in three is heavy.
    if (mPlaneCycle < 10) {
        const char* kind = IsHardType() && RandomInt(3) == 0 ? "heavyplane" : "plane";
        GameObject* plane = mBoard->SpawnEnemy(kind, true);
        ++mPlanesSpawned;
        // The count grows even when no plane was made. Once it exceeds the board's allowance,
        // planes carry no loot.
        if (plane && mPlanesSpawned > mBoard->GetBossPlanesWithLoot())
            plane->mLootKinds.clear();
    }
    mPlaneCycle = (mPlaneCycle + 1) % 20;
    mPlaneTimer = RandomFloatRange(30.0f, 100.0f) / 60.0f;
}

// The launcher's "fire": five missiles from its tip towards the ground
// round mMissileTargetX. A missile class the factory does not know
// launches nothing.
void WhiteHouse::FireSalvo()
{
    Vec2 tip;
    mLauncher->GetTipPos(&tip, false);
    const Vec2 origin = mLauncher->GetOrigin();
    // The tip is taken relative to the launcher's origin before the missiles are placed.
    tip = { tip.x - origin.x, tip.y - origin.y };
    const float scale = ScreenScale();
    for (int i = 0; i < kMissiles; ++i) {
        GameObject* object
            = GetObjectFactory().CreateObjectByName(mBlueSalvo == 1 ? "bluemissile" : "redmissile", true, false);
        auto* missile = dynamic_cast<Missile*>(object);
        // A created object that is not a missile is deleted, and the next missile is tried.
        if (!missile) {
            delete object;
            continue;
        }
        missile->SetPos({ tip.x + kLaunchOffsets[i] * scale, tip.y });
        // Each missile aims at ground level, at the target plus its fan offset: for example 0,
        // +250, -250, +500 and -500 at scale 1.
        missile->mTargetPos
            = { mMissileTargetX + kAimOffsets[i] * scale, static_cast<float>(mBoard->GetGroundY()) };
        missile->SetSpeed(6.0f * scale);
        missile->SetAngle(0.5f * kPi);
        missile->SetZOrder(kMissileDepth);
        mBoard->AddObject(missile, false);
    }
    PlaySound("SOUND_MISSILE", 0, false, true);
}

// A "stomp" frame: the screen shakes; dust and ground debris fly at the
// "stomppoint"; a player under the body is hurt.
void WhiteHouse::Stomp()
{
    mBoard->ShakeScreen(0.005f * static_cast<float>(mBoard->mHeight), 0.5f);
    Vec2 point;
    if (mAnim && mAnim->GetObjectPos(&point, "stomppoint")) {
        PlaySound("SOUND_EXPLOSION2", 0, false, true);
        const Vec2 world = GetWorldPos();
        const Vec2 origin = GetOrigin();
        // The "stomppoint" marker is turned into a board position: the body's world position plus
        // the marker, less the body's origin.
        const Vec2 at { world.x + point.x - origin.x, world.y + point.y - origin.y };
        auto* dust = new Particle(std::string("images/bosses/whitehouse/whitehouse_groundstomp"));
        if (AnimLib::Anim* anim = dust->GetAnim())
            anim->GotoFrame(0, false);
        // With both rates at 0, the dust neither fades nor grows on its own.
        dust->mAlphaRate = 0;
        dust->mScaleRate = 0;
        const float grow = RandomFloatRange(0.7f, 1.1f);
        // The dust takes the body's scale times a random 0.7 to 1.1.
        dust->SetScale({ GetScale().x * grow, GetScale().y * grow });
        dust->SetPos(at);
        dust->SetLifetime(0);
        mBoard->AddParticle(dust, kStompDustLayer);
        ThrowGroundDebris(*this, at, StompDebris());
    }
    GameObject* player = Player();
    // A contact is built at the player's position so that DoDamage hurts a player standing under
    // the body.
    if (player && OverlapsPlayer()) {
        Contact contact;
        contact.x = player->mPos.x;
        contact.y = player->mPos.y;
        contact.other = player;
        contact.canDamage = true;
        contact.collides = true;
        DoDamage(contact);
    }
}

// ---------------------------------------------------------------------------
// Anim callbacks

void WhiteHouse::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Every launcher event stops here; only "fire" does anything.
    if (anim && anim == mLauncher->GetAnim()) {
        if (event == "fire")
            FireSalvo();
        return;
    }
    if (anim && anim == mAnim && event == "stomp") {
        Stomp();
        return;
    }
    // Events from the rising object are swallowed, not passed to Boss.
    if (mRising && anim == mRising->GetAnim())
        return;
    Boss::AnimEvent(anim, event);
}

void WhiteHouse::AnimDone(AnimLib::Anim* anim)
{
    Boss::AnimDone(anim);
    if (!anim)
        return;
    if (anim == mAnim) {
        // The walk loop ends once the body is dying.
        if (mState < STATE_DYING && mWalking && anim->GetCurrentLabel() == "walk") {
            if (mWalkTimer > 0) {
                StartWalking();
            } else {
                PlayIdle();
                ResetWalkTimer();
            }
        }
    } else if (anim == mLauncher->GetAnim()) {
        // After firing, the launcher returns to looped "idle".
        anim->PlayLabel(true, "idle");
    } else if (mRising && anim == mRising->GetAnim() && mState == STATE_RISING) {
        EndRise();
    }
}

} // namespace AppLib
