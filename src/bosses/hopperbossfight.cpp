// The hopper boss's fight: the tick, the approach and announcement, the
// crouch-jump-land cycle with its smash, the hits and damage stages, and
// the attacks they unlock (boomerangs, the door's mini hoppers, planes).

#include "src/bosses/hopperboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/bosses/boomerang.h"
#include "src/bosses/hopperouterleg.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

// ---------------------------------------------------------------------------
// The tick

void HopperBoss::Update()
{
    // The base tick runs first. A shocked boss on the ground skips the rest. Each later step sees
    // the position that the earlier steps left: the state moves the body before the board and the
    // leg are brought into step.
    Boss::Update();
    if (!mBoard)
        return;
    if (StepShocked())
        return;
    const auto width = static_cast<float>(mBoard->mWidth);
    // The far edge is kept one tuned width ahead of the body, so width 1024 at x 5000 gives 6024.
    // UpdateWaitForWave and UpdateApproach run later in the same tick and overwrite it, so their
    // values win in those states.
    mBoard->mFarRight = { mPos.x + GetTuningFloat(0, TUNING_KEY, 1.0f) * width, mPos.y };
    // While frozen, the arm and door anims run slowed with the body: a 1/60 s step with a factor
    // of 0.5 becomes 1/120 s.
    const float step = IsFrozen() ? StepSeconds() * mFreezeFactor : StepSeconds();
    for (AnimLib::Anim* anim : { mArmAnim, mDoorAnim }) {
        if (anim)
            anim->Update(step, false);
    }
    // Collision comes back before the state runs, so a landing this tick can hit a player that has
    // just separated.
    TrackPlayerOverlap();
    UpdateState();
    // Camera, wall, jump timer, boomerang and planes are kept only in states 4 to 8.
    if (mState >= STATE_GROUNDED && mState <= STATE_LANDING)
        UpdateFight();
    KeepBoardInStep();
    FollowWithLeg();
}

bool HopperBoss::StepShocked()
{
    if (GetShockTime() <= 0)
        return false;
    // Shocked on the ground everything stands still; a jump or a landing
    // goes on, and so does the dying, which cuts the shock short.
    if (mState != STATE_AIRBORNE && mState != STATE_LANDING && mState != STATE_DYING)
        return true;
    // The body anim is stepped at the game's time scale with the shock briefly cleared. The saved
    // value is put back so the shock itself is left untouched, and false lets the rest of the tick
    // run.
    const float shock = mShockTime;
    mShockTime = 0;
    if (mAnim)
        mAnim->Update(StepSeconds() * GetTimeScale(), false);
    mShockTime = shock;
    return false;
}

void HopperBoss::TrackPlayerOverlap()
{
    if (!mWaitingForPlayerClear)
        return;
    // Rechecked every tick; the first tick without overlap makes the body solid again.
    mWaitingForPlayerClear = OverlapsPlayer();
    if (!mWaitingForPlayerClear)
        SetCollidable(true);
}

void HopperBoss::UpdateState()
{
    switch (mState) {
    case STATE_WAIT_FOR_WAVE:
        UpdateWaitForWave();
        break;
    case STATE_APPROACH:
        UpdateApproach();
        break;
    case STATE_ANNOUNCE:
        UpdateAnnounce();
        break;
    case STATE_GROUNDED:
        UpdateGrounded();
        break;
    case STATE_DOOR_OPEN:
        UpdateDoorOpen();
        break;
    case STATE_CROUCH:
        // The crouch only watches for death. It ends when the body's "jump" event calls StartJump.
        CheckDestroyed();
        break;
    case STATE_AIRBORNE:
        UpdateAirborne();
        break;
    case STATE_DYING:
        UpdateDying();
        break;
    // Landing ends through AnimDone on "down"; Exploding and Dead are driven by the overlay and
    // the blast.
    default:
        break;
    }
}

void HopperBoss::UpdateFight()
{
    KeepCameraAndWall();
    // Also counts down while crouching, airborne and landing. The pause between crouches is
    // therefore at most the roll made when the last crouch began.
    mJumpTimer -= StepSeconds();
    SteerBoomerang();
    if (IsHard() && mStage >= 1)
        mPlaneCallIn.Update(*mBoard);
}

void HopperBoss::KeepBoardInStep()
{
    // From Approach on, spawning is stopped every tick, Dead included. Progress freezes past 0.8
    // only from Announce to Exploding; DeathBlast unfreezes it.
    if (mState < STATE_APPROACH)
        return;
    if (mState >= STATE_ANNOUNCE && mState <= STATE_EXPLODING
        && mBoard->GetLevelProgress() > GetTuningFloat(0, TUNING_KEY, 0.8f))
        mBoard->SetProgressFrozen(true);
    mBoard->StopSpawning();
}

// ---------------------------------------------------------------------------
// Approach and announcement

void HopperBoss::UpdateWaitForWave()
{
    // Waits until at most two level members are active, then clears the street every tick until at
    // most one wave member is left.
    if (mBoard->mActiveLevelMemberCount > 2)
        return;
    mBoard->StopSpawning();
    RemoveAllEnemies();
    if (mBoard->mActiveWaveMemberCount > GetTuningInt(0, TUNING_KEY, 1))
        return;
    // A tuned 1.75 widths ahead: width 1000 at x 8000 puts the far edge at 9750.
    mBoard->mFarRight
        = { mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * static_cast<float>(mBoard->mWidth), mPos.y };
    mState = STATE_APPROACH;
    mIntroTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
}

void HopperBoss::UpdateApproach()
{
    const auto width = static_cast<float>(mBoard->mWidth);
    // With level end 20000 and width 1000, endX is 17000. The player counts as near past x 14000.
    const int endX
        = static_cast<int>(static_cast<float>(mBoard->mLevelEndX) - GetTuningFloat(0, TUNING_KEY, 3.0f) * width);
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    const bool near = playerX + GetTuningFloat(0, TUNING_KEY, 3.0f) * width > static_cast<float>(endX);
    // Kept two widths ahead of the player but never past endX: a player at 10000 puts it at 12000,
    // one at 16000 puts it at 17000.
    SetPosXY(static_cast<float>(std::min(endX, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 2.0f) * width))),
        mPos.y);
    mBoard->mFarRight = { mPos.x + GetTuningFloat(0, TUNING_KEY, 0.5f) * width, mPos.y };
    mBoard->StopSpawning();
    RemoveAllEnemies();
    // The 4 s intro starts counting only once the wave is gone or the player is near.
    if (mBoard->mActiveWaveMemberCount != 0 && !near)
        return;
    if (mIntroTimer > 0) {
        mIntroTimer -= StepSeconds();
        return;
    }
    Announce(endX);
}

void HopperBoss::Announce(int x)
{
    SetVisible(true);
    AnnounceCityBoss(*this, *mBoard, "hopperbossname");
    mState = STATE_ANNOUNCE;
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    // Closer than during the approach: 1.25 widths ahead of the player, still capped at x.
    SetPosXY(static_cast<float>(std::min(
                 x, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 1.25f) * static_cast<float>(mBoard->mWidth)))),
        mPos.y);
    ClearNpcsAheadOfView(*mBoard);
}

void HopperBoss::UpdateAnnounce()
{
    // The fight waits until the body is on screen; then the hum loops and the board takes it as
    // its boss.
    if (!mOnScreen)
        return;
    if (mHumSound) {
        mHumSound->SetVolume(GetTuningFloat(0, TUNING_KEY, 0.2f));
        mHumSound->Play(true, false);
    }
    mState = STATE_GROUNDED;
    mBoard->SetBoss(mId);
}

// ---------------------------------------------------------------------------
// The jump cycle

void HopperBoss::UpdateGrounded()
{
    // The death check comes first, so a boss at 0 hit points never starts another crouch.
    if (CheckDestroyed() || mJumpTimer > 0)
        return;
    PlayAnim("up", false);
    if (mLeg)
        mLeg->PlayAnim("up", false);
    // Rolled when the crouch starts, between 3.33 and 6.66 s.
    mJumpTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.33f), GetTuningFloat(0, TUNING_KEY, 6.66f));
    mState = STATE_CROUCH;
}

void HopperBoss::StartJump()
{
    DecideAttacks();
    const float scale = ScreenScale();
    // Half the tuned value, scaled: 0.075 pixels per tick per tick at scale 1.
    mGravity = GetTuningFloat(0, TUNING_KEY, 0.15f) * 0.5f * scale;
    const Vec2 body = mPos;
    const GameObject* player = Player();
    const Vec2 target = player ? player->mPos : body;
    const float apexY = RandomFloatRange(static_cast<float>(GetTuningInt(0, TUNING_KEY, 189)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 350)) * scale);
    // A body already above the apex leaps on the spot rather than into a
    // root of a negative number.
    mVelocity.y = -std::sqrt(2.0f * mGravity * std::max(0.0f, body.y - apexY));
    // The ticks for the body to rise and fall back to its own height, about 146 in the example. At
    // least 1, so a leap on the spot divides safely.
    const float ticks = std::max(1.0f, 2.0f * -mVelocity.y / mGravity);
    // The horizontal distance is spread evenly over the arc: 800 pixels over 146 ticks is about
    // 5.48 a tick.
    mVelocity.x = (PlanLanding(body, target) - body.x) / ticks;
    mState = STATE_AIRBORNE;
    PlaySound("sounds/kongaroo_jump",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)), false, true);
    FaceToward(target.x);
}

float HopperBoss::PlanLanding(Vec2 body, Vec2 player)
{
    const float scale = ScreenScale();
    const float dx = body.x - player.x;
    bool backward = false;
    float distance;
    // Within 300 scaled pixels the roll can be negative, a hop away from the player; farther off
    // it always goes 75 to 775 toward them.
    if (std::fabs(dx) < static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale) {
        distance = RandomFloatRange(static_cast<float>(GetTuningInt(0, TUNING_KEY, -100)),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 775)));
        backward = distance < 0;
    } else {
        distance = RandomFloatRange(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 775)));
    }
    distance *= scale;
    // The distance is signed toward the player: a body to the right of them jumps left.
    if (dx > 0)
        distance = -distance;
    float landing = body.x + distance;
    // From the left it lands beyond the player.
    if (dx < 0 && !backward) {
        const auto beyond = [scale] {
            return RandomFloatRange(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * scale,
                static_cast<float>(GetTuningInt(0, TUNING_KEY, 400)) * scale);
        };
        // The test and the replacement use two separate rolls. With body 1000, player 1500 and
        // distance 300, the landing is 1300; a first roll of 200 fails the test, so the landing
        // becomes 1500 plus a fresh roll of 75 to 400.
        if (landing <= player.x + beyond())
            landing = player.x + beyond();
    }
    // Never closer than 0.05 widths to the wall's x.
    if (mWall)
        landing = std::min(landing,
            mWall->mPos.x - GetTuningFloat(0, TUNING_KEY, 0.05f) * static_cast<float>(mBoard->mWidth));
    return landing;
}

void HopperBoss::FaceToward(float x)
{
    // The angle is pi (facing left) when x lies left of the body. SetAngle is called only on a
    // change and turns the leg too.
    const float angle = mPos.x > x ? kPi : 0.0f;
    if (angle != mAngle)
        SetAngle(angle);
}

void HopperBoss::UpdateAirborne()
{
    // Kept so that the apex can be found below.
    const float rising = mVelocity.y;
    SetPosXY(mPos.x + mVelocity.x, mPos.y + mVelocity.y);
    const auto ground = static_cast<float>(mBoard->GetGroundY());
    // y grows downward: while the body is at or above the ground it falls faster. Once it passes
    // the ground it is snapped back onto it and stopped.
    if (ground >= mPos.y) {
        mVelocity.y += mGravity;
    } else {
        // The landing poses of body and leg play at triple speed.
        const float landingSpeed = GetTuningFloat(0, TUNING_KEY, 3.0f);
        PlayAnim("down", false);
        if (mArmAnim)
            mArmAnim->PlayLabel(false, "down");
        if (mLeg)
            mLeg->PlayAnim("down", false);
        for (AnimLib::Anim* anim : { mAnim, mLeg ? mLeg->GetAnim() : nullptr }) {
            if (anim)
                anim->mSpeed = landingSpeed;
        }
        mVelocity = {};
        SetPosXY(mPos.x, ground);
        mState = STATE_LANDING;
    }
    // The first tick past the top of the arc.
    if (rising <= 0 && mVelocity.y > 0 && ground > mPos.y) {
        PlayAnim("falling", false);
        if (mLeg)
            mLeg->PlayAnim("falling", false);
    }
}

void HopperBoss::EndLanding()
{
    // The door opens only from stage 2, with a door pending and more than 1 hit point; otherwise
    // the boss is grounded.
    if (mHitPoints > 1 && mStage >= 2 && mDoorPending)
        OpenDoor();
    else
        mState = STATE_GROUNDED;
    PlayPose("idle", true, nullptr);
    SetPoseSpeed(1.0f);
    GameObject* player = Player();
    // DoDamage then makes it pass through the player until the two separate.
    if (player && OverlapsPlayer()) {
        // Landing on the player crushes it.
        Contact contact;
        contact.other = player;
        contact.x = player->mPos.x;
        contact.y = player->mPos.y;
        contact.canDamage = true;
        contact.collides = true;
        DoDamage(contact);
    }
}

void HopperBoss::Smash()
{
    // The shake grows with the board: height 768 gives 3.84.
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
        GetTuningFloat(0, TUNING_KEY, 0.5f));
    const Vec2 at = GetWorldPos();
    PlayExplosionSound(false);
    const float step = StepSeconds();
    // With the tuned defaults the crater sits straight below: height 768 times a 1/60 s step is
    // 12.8 pixels.
    const Vec2 crater { at.x + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(mBoard->mWidth) * step,
        at.y + GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mBoard->mHeight) * step };
    if (const GameObject* player = Player())
        FaceToward(player->mPos.x);
    CraterDebris debris;
    debris.layer = 26;
    // Negative rises throw the debris upward before its gravity pulls it back.
    debris.riseMin = GetTuningFloat(0, TUNING_KEY, -0.006f);
    debris.riseMax = GetTuningFloat(0, TUNING_KEY, -0.004f);
    debris.gravityMin = GetTuningFloat(0, TUNING_KEY, 0.0001f);
    debris.gravityMax = GetTuningFloat(0, TUNING_KEY, 0.0003f);
    ThrowCraterBurst(*this, crater, debris);
}

void HopperBoss::DoDamage(Contact& contact)
{
    Boss::DoDamage(contact);
    // Only contacts with the player make it pass-through.
    if (contact.other && contact.other == Player()) {
        // It passes through the player until the two have separated.
        mWaitingForPlayerClear = true;
        SetCollidable(false);
    }
}

// ---------------------------------------------------------------------------
// Anim callbacks

void HopperBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Events are told apart by the anim that sent them. The door's and the overlay's go to the
    // boss base.
    if (anim && anim == mAnim) {
        if (event == "jump")
            StartJump();
        else if (event == "smash")
            Smash();
    } else if (anim && anim == mArmAnim) {
        if (event == "fire")
            ThrowBoomerang();
    } else {
        Boss::AnimEvent(anim, event);
    }
}

void HopperBoss::AnimDone(AnimLib::Anim* anim)
{
    if (anim && anim == mDoorAnim) {
        // Only the end of the door's "up" lets a mini hopper out; the end of its "down" does
        // nothing.
        if (anim->GetCurrentLabel() == "up")
            ReleaseMiniHopper();
        return;
    }
    if (anim && anim == mArmAnim)
        return;
    // The board wins the level the moment no level member lives, and the
    // win sweeps every enemy away: the hopper stays a level member until
    // its blast has gone off, whatever label ends before.
    if (mState >= STATE_EXPLODING)
        Boss::AnimDone(anim);
    // The end of "down" lands the boss. During DoorOpen the end of any other body label returns it
    // to idle and Grounded, even before the door timer runs out.
    if (mAnim && mAnim->GetCurrentLabel() == "down") {
        EndLanding();
    } else if (mState == STATE_DOOR_OPEN) {
        PlayPose("idle", true, nullptr);
        mState = STATE_GROUNDED;
    }
}

// ---------------------------------------------------------------------------
// Hits and stages

void HopperBoss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Its own hits are passed to the leg through GameObject's version, which skips any override
    // the leg has.
    if (attacker && attacker == Player())
        return;
    Boss::TakeHit(attacker, damage, x, y);
    if (mLeg)
        mLeg->GameObject::TakeHit(attacker, damage, x, y);
    if (mHitPoints <= 0) {
        // It dies only through its own sequence.
        mKillDelay = 0;
        SetDead(false);
        SetCollidable(true);
        return;
    }
    // One stage a hit at most.
    const bool nextStage = (mStage == 0 && mHitPoints < (2 * mMaxHitPoints) / 3)
        || (mStage == 1 && mHitPoints < mMaxHitPoints / 3);
    if (!nextStage)
        return;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 5);
    ++mStage;
    // From stage 2 the very next jump throws.
    if (mStage == 2)
        mJumpsUntilThrow = 0;
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 4));
    // The damage picture follows the stage.
    mDamageLayer = mStage;
    ApplyDamageLayers();
}

void HopperBoss::Die(GameObject* /*killer*/)
{
    SetDead(false);
    mKillDelay = 0;
}

// ---------------------------------------------------------------------------
// Attacks

void HopperBoss::DecideAttacks()
{
    // Counted once a jump. After a throw sets it to 2, the next jump brings it to 1 and recalls
    // the boomerang, and the one after brings it to 0 and throws, so throws come every second
    // jump.
    if (mJumpsUntilThrow > 0)
        --mJumpsUntilThrow;
    const bool hard = IsHard();
    bool throws = false;
    if (hard || mStage >= 1) {
        if (mJumpsUntilThrow <= 0)
            throws = true;
        else
            RecallBoomerang();
    }
    // In hard mode the door is pending after every stage-2 jump; otherwise only after jumps
    // without a throw.
    if (mStage >= 2 && (hard || !throws))
        mDoorPending = true;
    if (!throws) {
        if (mArmAnim)
            mArmAnim->PlayLabel(false, "up");
        return;
    }
    mBoomerangReturning = false;
    // One boomerang out at a time.
    if (GameObject* boomerang = FindBoomerang())
        boomerang->SetDead(true);
    // The arm's "throw" fires through its "fire" event, which calls ThrowBoomerang.
    if (mArmAnim)
        mArmAnim->PlayLabel(false, "throw");
    mJumpsUntilThrow = 2;
}

void HopperBoss::ThrowBoomerang()
{
    GameObject* shot = FireProjectile();
    if (!shot)
        return;
    GameObject* player = Player();
    shot->SetPos(GetArmTipPos());
    if (player) {
        const Vec2 from = shot->GetWorldPos();
        const Vec2 to = player->GetWorldPos();
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        // An aim offset in degrees, smaller with distance: 256 pixels give 10, 768 give 0, and
        // farther shots go negative. The random sign then picks the side.
        float spread = GetTuningFloat(0, TUNING_KEY, 15.0f) - distance * 10.0f / 512.0f;
        if (RandomInt(2) == 0)
            spread = -spread;
        shot->SetAngle(shot->AngleTo(player) + spread * kPi / 180.0f);
    }
    // Only boomerangs are tracked for recall.
    if (dynamic_cast<Boomerang*>(shot))
        mBoomerang = shot;
}

Vec2 HopperBoss::GetArmTipPos()
{
    Vec2 tip;
    if (mArmAnim)
        mArmAnim->GetObjectPos(&tip, "tip");
    // Without an arm anim the tip is the arm placement itself.
    return BodyPointInWorld("armplacement", tip);
}

GameObject* HopperBoss::FindBoomerang()
{
    if (!mBoomerang || !mBoard)
        return nullptr;
    // The pointer is only trusted when the board still holds that object.
    return mBoard->FindObject(mBoomerang);
}

void HopperBoss::RecallBoomerang()
{
    GameObject* boomerang = FindBoomerang();
    if (!boomerang)
        return;
    // Both target and current speed are multiplied, so it returns at once.
    boomerang->SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 5.0f) * boomerang->GetTargetSpeed());
    boomerang->SetSpeed(boomerang->GetTargetSpeed());
    mBoomerangReturning = true;
}

void HopperBoss::SteerBoomerang()
{
    GameObject* boomerang = FindBoomerang();
    if (!mBoomerangReturning) {
        // An outgoing boomerang below 625 scaled pixels is called back.
        if (boomerang && boomerang->GetPos().y > static_cast<float>(GetTuningInt(0, TUNING_KEY, 625)) * ScreenScale())
            RecallBoomerang();
        return;
    }
    if (!boomerang) {
        mBoomerangReturning = false;
        return;
    }
    const Vec2 tip = GetArmTipPos();
    // A returning boomerang is aimed at the arm tip each tick and removed once within 50 scaled
    // pixels; when it is gone, the flag is cleared.
    boomerang->SetAngle(boomerang->AngleToPoint(tip.x, tip.y));
    const Vec2 at = boomerang->GetPos();
    // Caught.
    if (std::hypot(at.x - tip.x, at.y - tip.y) < static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * ScreenScale())
        boomerang->SetDead(true);
}

void HopperBoss::OpenDoor()
{
    mState = STATE_DOOR_OPEN;
    // The door stays open 3 s, counted by UpdateDoorOpen.
    mDoorTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
    if (mDoorAnim) {
        mDoorAnim->PlayLabel(false, "up");
        mDoorAnim->mSpeed = 1.0f;
    }
    mDoorPending = false;
}

void HopperBoss::UpdateDoorOpen()
{
    // A timer already at 0 leaves the state waiting for AnimDone.
    if (CheckDestroyed() || mDoorTimer <= 0)
        return;
    mDoorTimer -= StepSeconds();
    if (mDoorTimer > 0)
        return;
    if (mDoorAnim)
        mDoorAnim->PlayLabel(false, "down");
    mState = STATE_GROUNDED;
}

void HopperBoss::ReleaseMiniHopper()
{
    if (!mBoard)
        return;
    GameObject* hopper = GetObjectFactory().CreateObjectByName("minihopper", true, false);
    if (!hopper)
        return;
    const float scale = ScreenScale();
    Vec2 at = BodyPointInWorld("door_center", {});
    // The horizontal shift is multiplied by a tuned 0, so by default it adds nothing; the hopper
    // appears 20 scaled pixels below the door's centre, facing the boss's way.
    at.x += mRadius * GetTuningFloat(0, TUNING_KEY, 1.0f) * GetTuningFloat(0, TUNING_KEY, 0.0f);
    at.y += static_cast<float>(GetTuningInt(0, TUNING_KEY, 20)) * scale;
    hopper->SetAngle(mAngle);
    hopper->SetPos(at);
    mBoard->AddObject(hopper, true);
}

} // namespace AppLib
