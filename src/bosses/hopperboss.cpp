/*
 * Builds the hopper boss: a body whose door and arm anims are drawn at named placements, plus a
 * separate outer-leg object that copies its position, angle, scale, visibility and freezes.
 * Joining a board builds an invisible wall that blocks limbs, sets up the city arena, and puts the
 * boss a tuned share of the board width short of the arena's end. KeepCameraAndWall then only ever
 * pushes the camera limit and the wall forward. Planes arrive through an EnemyCallIn, and damage
 * shows as one of three "damageN" layers across every anim.
 */
#include "src/bosses/hopperboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/bosses/boomerang.h"
#include "src/bosses/hopperouterleg.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(HopperBoss);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kBossDepth = 30;
constexpr int kLegDepth = 32;

// One plane in three a heavy one from stage 2 on.
std::string ChoosePlane(const HopperBoss& boss)
{
    // Stage 2 or later draws RandomInt(3); earlier stages draw no random number at all.
    const bool heavy = boss.mStage > 1 && RandomInt(3) == 0;
    return heavy ? "heavyplane" : "plane";
}

float PlaneDelay()
{
    // 60 to 200 divided by 60 gives a wait of 1 to about 3.33 seconds.
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

// The anim of the name with the listener, or null when it cannot be had.
AnimLib::Anim* ListenedAnim(const std::string& name, AnimLib::AnimListener* listener)
{
    AnimLib::Anim* anim = AnimLib::GetAnim(name);
    if (anim)
        anim->mListener = listener;
    return anim;
}

void ReleaseAnimRef(AnimLib::Anim*& anim)
{
    if (!anim)
        return;
    // The listener is cleared before release, so an anim still held elsewhere no longer calls back
    // into this boss.
    anim->mListener = nullptr;
    anim->Release();
    anim = nullptr;
}

} // namespace

HopperBoss::HopperBoss()
    : mJumpTimer(RandomFloatRange(150, 200) / 60.0f)
    , mLeg(new HopperOuterLeg())
    , mPlaneCallIn([this] { return ChoosePlane(*this); }, PlaneDelay)
{
    mFlags |= FLAG_LARGE | FLAG_AUTO_FLIP | FLAG_NO_FLIP_COOLDOWN;
    // The body's contact leaves the limbs alone.
    mDamageFlags &= ~FLAG_LIMB;
    mTurnToTarget = false;
    mHitPoints = GetTuningInt(0, TUNING_KEY, 4000);
    mMaxHitPoints = mHitPoints;
    mShotClassName = "Boomerang";
    mZOrder = kBossDepth;
    mRemoveWhenDone = false;
    mSlowMotionOnDeath = true;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
}

HopperBoss::~HopperBoss()
{
    // A wall not yet dropped by RemovedFromBoard is hidden and marked dead; after that call mWall
    // is null.
    if (mWall) {
        mWall->SetVisible(false);
        mWall->SetDead(true);
    }
    ReleaseAnimRef(mDoorAnim);
    ReleaseAnimRef(mArmAnim);
    if (mHumSound)
        mHumSound->Release();
    // RemovedFromBoard nulls mLeg once the board holds the leg, so this deletes only a leg that
    // never joined a board.
    delete mLeg;
}

void HopperBoss::Load()
{
    SetAnimByName("images/bosses/hopper/hopperboss.m5k");
    mDoorAnim = ListenedAnim("images/bosses/hopper/hopperboss_door.m5k", this);
    mArmAnim = ListenedAnim("images/bosses/hopper/hopperboss_arm.m5k", this);
    PlayAnim("idle", true);
    // The door rests closed on the first frame of its opening.
    if (mDoorAnim) {
        mDoorAnim->PlayLabel(false, "up");
        // Speed 0 holds the door on the first frame of "up" until its speed is changed.
        mDoorAnim->mSpeed = 0;
    }
    if (mArmAnim)
        mArmAnim->PlayLabel(true, "idle");
    mLeg->Load();
    mLeg->PlayAnim("idle", true);
    // The boomerang's resources are loaded before the first throw.
    auto* boomerang = new Boomerang();
    boomerang->Load();
    delete boomerang;
    Boss::Load();
    // Runs once the body, arm, door and leg anims all exist, since it sets the layers on each of
    // them.
    ApplyDamageLayers();
    if (gGameApp)
        mHumSound = gGameApp->GetSoundInstanceByPath("SOUND_MECH_HUM1");
}

// ---------------------------------------------------------------------------
// The arena

void HopperBoss::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    BuildWall(board);
    mLeg->SetZOrder(kLegDepth);
    mLeg->mHitFlashStrength = mHitFlashStrength;
    // The leg joins the board as its own object, at depth 32 against the body's 30.
    board->AddObject(mLeg, true);
    mLeg->SetFreezeRecovery(GetFreezeRecovery());
    mLeg->SetShockRecovery(GetShockRecovery());
    board->mNpcsEnabled = false;
    const CityArena arena = BuildCityArena(*this, *board);
    // x is the arena's end less a tuned share of the board width. With an end of 5000, a width of
    // 1024 and 0.5, the boss starts at 4488, on the ground line.
    SetPosXY(arena.end - GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(board->mWidth),
        static_cast<float>(board->GetGroundY()));
    // The leg copies the new position right away, so body and leg start together.
    FollowWithLeg();
    mState = STATE_WAIT_FOR_WAVE;
    mShockTime = 0;
}

void HopperBoss::BuildWall(BaseGame* board)
{
    const auto height = static_cast<float>(board->mHeight);
    const auto width = static_cast<float>(GetTuningInt(0, TUNING_KEY, 10));
    auto* wall = new GameObject();
    // The four corners, walked in order, close a rectangle of the tuned width and the board's full
    // height; (i + 1) % 4 joins the last corner back to the first.
    const Vec2 corners[] = { { 0, height }, { 0, 0 }, { width, 0 }, { width, height } };
    for (size_t i = 0; i < 4; ++i) {
        CollisionEdge edge;
        edge.x0 = corners[i].x;
        edge.y0 = corners[i].y;
        edge.x1 = corners[(i + 1) % 4].x;
        edge.y1 = corners[(i + 1) % 4].y;
        wall->mCollisionEdges.push_back(edge);
    }
    wall->mCollisionType = COLLISION_POLY;
    wall->TransformCollisionEdges();
    wall->mClassName = "crabwall";
    wall->SetFlags(FLAG_WALL);
    // The wall collides only with limbs.
    wall->SetCollideFlags(FLAG_LIMB, true);
    wall->mName = "hopperwall";
    wall->LockCollisionShape(true);
    mWall = wall;
    board->AddObject(wall, false);
}

void HopperBoss::BeginGame()
{
    Boss::BeginGame();
    if (mBoard)
        mSavedCameraMaxX = mBoard->mCameraMaxX;
    mMaxCamX = 0;
    SetVisible(false);
    SetAngle(kPi);
    SetSpeed(0);
    SetTargetSpeed(0);
}

void HopperBoss::KeepCameraAndWall()
{
    // mMaxCamX only rises, so a boss stepping back never pulls the camera limit left. mBoard is
    // read without a check, so a board is required.
    mMaxCamX = std::max(mMaxCamX,
        static_cast<int>(mPos.x + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(mBoard->mWidth)));
    mBoard->mCameraMaxX = mMaxCamX;
    if (mWall) {
        // The wall stands a tuned share of the board width beyond the camera limit: with a limit
        // of 3000, a width of 1024 and 0.5 it is at x 3512.
        mWall->SetPosXY(static_cast<float>(mMaxCamX)
                + GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mBoard->mWidth),
            mWall->mPos.y);
    }
}

void HopperBoss::RemovedFromBoard(BaseGame* board)
{
    // The board removes and deletes the leg it holds; one that never
    // joined stays the boss's to delete.
    if (mLeg && mLeg->mBoard) {
        mLeg->SetDead(true);
        mLeg->mVisible = false;
        mLeg = nullptr;
    }
    // The board deletes the wall once it has gone: the pointer is dropped
    // so that nothing reaches it afterwards.
    if (mWall) {
        mWall->SetDead(true);
        mWall->SetVisible(false);
        mWall = nullptr;
    }
    ReleaseAnimRef(mDoorAnim);
    ReleaseAnimRef(mArmAnim);
    Boss::RemovedFromBoard(board);
}

// ---------------------------------------------------------------------------
// Body and leg in step

void HopperBoss::FinishAddedToBoard()
{
    // Advancing the anim by zero time poses it before the collision shape is built from it.
    if (mAnim)
        mAnim->Update(0, false);
    mFlipNormals = false;
    BuildCollisionShape();
}

void HopperBoss::SetAngle(float radians)
{
    Boss::SetAngle(radians);
    if (mLeg)
        mLeg->SetAngle(radians);
}

void HopperBoss::SetScale(Vec2 scale)
{
    Boss::SetScale(scale);
    if (mLeg)
        mLeg->SetScale(scale);
}

void HopperBoss::SetVisible(bool visible)
{
    Boss::SetVisible(visible);
    if (mLeg)
        mLeg->SetVisible(visible);
}

void HopperBoss::Freeze(float seconds)
{
    // Unlike other bosses the hopper can be frozen.
    GameObject::Freeze(seconds);
    if (mLeg)
        mLeg->Freeze(seconds);
}

void HopperBoss::FollowWithLeg()
{
    if (!mLeg)
        return;
    // The fields are written directly, so the transform is marked dirty to have the leg's world
    // matrix rebuilt.
    mLeg->mPos = mPos;
    mLeg->MarkTransformDirty();
    mLeg->mAngle = mAngle;
    mLeg->UpdateFacing(false);
    // The leg shares the body's hit flash, so a hit on the body flashes the leg too.
    mLeg->mHitFlashTime = mHitFlashTime;
}

Vec2 HopperBoss::GetShockOffset()
{
    const float scale = ScreenScale();
    const bool airborne = mState == STATE_AIRBORNE;
    return { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(airborne ? GetTuningInt(0, TUNING_KEY, -300) : GetTuningInt(0, TUNING_KEY, -70)) * scale };
}

float HopperBoss::GetShockScale()
{
    return mState == STATE_AIRBORNE ? GetTuningFloat(0, TUNING_KEY, 0.5f) : GetTuningFloat(0, TUNING_KEY, 0.7f);
}

// ---------------------------------------------------------------------------
// Drawing

void HopperBoss::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name || !info->matrix)
        return;
    // The arm and door are drawn inside the body's draw with each placement's matrix, so they
    // follow the body's transform.
    if (std::strcmp(info->name, "armplacement") == 0 && mArmAnim)
        mArmAnim->Draw(device, info->matrix);
    else if (std::strcmp(info->name, "doorplacement") == 0 && mDoorAnim)
        mDoorAnim->Draw(device, info->matrix);
}

void HopperBoss::DrawDebug(IGraphicsDevice* device)
{
    Boss::DrawDebug(device);
    const Color saved = device->GetColor();
    device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 32), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 255));
    device->SetFontByName("FONT_DEBUG_SMALL");
    if (device->GetFont()) {
        const float scale = ScreenScale();
        // At a fixed place on the screen, whatever the board's scroll.
        device->DrawString(StringToWString(StrFormat("MAXCAM X = %d", mMaxCamX)),
            static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale) - device->mOriginX,
            static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * scale) - device->mOriginY);
    }
    if (mWall) {
        device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0),
            GetTuningInt(0, TUNING_KEY, 0));
        // Draws a 20 px wide bar at the wall's position, one 768-pixel screen tall after scaling.
        device->FillRect(static_cast<int>(mWall->mPos.x), static_cast<int>(mWall->mPos.y), 20,
            static_cast<int>(ScreenScale() * 768.0f));
    }
    device->SetColor(saved);
}

// ---------------------------------------------------------------------------
// Damage layers

void HopperBoss::ApplyDamageLayer(AnimLib::Anim* anim)
{
    if (!anim)
        return;
    for (int i = 0; i < 3; ++i) {
        const std::string layer = "damage" + std::to_string(i);
        // Exactly one of damage0 to damage2 is shown; an mDamageLayer outside 0 to 2 hides all
        // three.
        if (i == mDamageLayer)
            anim->ShowObject(layer);
        else
            anim->HideObject(layer);
    }
}

void HopperBoss::ApplyDamageLayers()
{
    ApplyDamageLayer(mAnim);
    ApplyDamageLayer(mArmAnim);
    ApplyDamageLayer(mDoorAnim);
    // Once mLeg has been nulled in RemovedFromBoard, the leg's anim is skipped.
    if (mLeg)
        ApplyDamageLayer(mLeg->GetAnim());
}

// ---------------------------------------------------------------------------
// Helpers

Vec2 HopperBoss::BodyPointInWorld(const std::string& name, Vec2 offset)
{
    Vec2 point;
    if (mAnim)
        mAnim->GetObjectPos(&point, name);
    // A nonzero tuning value makes the placement relative to the anim's origin before the world
    // transform is applied.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        const Vec2 origin = GetOrigin();
        point = { point.x - origin.x, point.y - origin.y };
    }
    Matrix3 world;
    GetWorldTransform(&world);
    // The offset is added in the body's local space, so it turns and scales with the boss.
    return world.TransformPoint({ point.x + offset.x, point.y + offset.y });
}

GameObject* HopperBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

bool HopperBoss::IsHard()
{
    return gGameApp && gGameApp->GetGameType() == "hard";
}

void HopperBoss::PlayPose(const char* label, bool loop, const char* armLabel)
{
    PlayAnim(label, loop);
    if (mLeg)
        mLeg->PlayAnim(label, loop);
    if (mArmAnim)
        mArmAnim->PlayLabel(loop, armLabel ? armLabel : label);
}

void HopperBoss::SetPoseSpeed(float speed)
{
    // The leg's anim is included only while the boss still holds the leg; null entries are
    // skipped.
    for (AnimLib::Anim* anim : { mAnim, mArmAnim, mLeg ? mLeg->GetAnim() : nullptr }) {
        if (anim)
            anim->mSpeed = speed;
    }
}

} // namespace AppLib
