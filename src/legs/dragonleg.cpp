/*
 * Runs the dragon limb's continuous flame and the sprites that draw it. Each Update first steps
 * the jaw state machine (UpdateJaw, then StepJawState), which sets mJawOpen. UpdateBuildUp gives a
 * 0 to 1 build-up share, and the product of the two is the intensity that scales the flame's
 * length, the sprites' opacity and the roar's volume. BuildCollisionShape turns mFlameLength into
 * a box; CanCollideWith and CanDamage check mTargetCooldowns, which DoDamage fills and
 * AgeHitCooldowns drains. OnCollide casts a segment along the flame to place a spark, and the
 * sprites are drawn from BeginNamedDraw in the pass that DrawLimb records.
 */
#include "src/legs/dragonleg.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace AppLib;

REGISTER_OBJECT_CLASS(DragonLeg);
REGISTER_OBJECT_CLASS(Fireball);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kAnimFile = "images/krel/legs/tentacle_dragon.m5k";
constexpr const char* kFireAnimFile = "images/krel/legs/dragon_fire.m5k";
constexpr const char* kRicochetAnimFile = "images/krel/legs/dragon_fire_ricochet.m5k";
constexpr const char* kLoopSoundFile = "sounds/dragon_fire_loop";
constexpr const char* kOpeningLabel = "opening";
constexpr const char* kMaxFireLabel = "max fire";
constexpr const char* kJawEndGroup = "jawend";
constexpr int kAdditive = 1;
constexpr int kNormal = 0;

// The screen direction of an angle (y grows downward).
Vec2 Direction(float angle)
{
    // Example: an angle of pi/2 gives (0, -1), a step straight up the screen.
    return { std::cos(angle), -std::sin(angle) };
}

Matrix3 TranslationTo(Vec2 position)
{
    Matrix3 matrix;
    matrix.Translate(position.x, position.y);
    return matrix;
}

CollisionEdge EdgeBetween(Vec2 from, Vec2 to)
{
    CollisionEdge edge;
    edge.x0 = from.x;
    edge.y0 = from.y;
    edge.x1 = to.x;
    edge.y1 = to.y;
    return edge;
}

} // namespace

// ---------------------------------------------------------------------------
// Fireball

Fireball::Fireball()
{
    mDrawAngle = RandomFloat(2.0f * kPi);
}

Fireball::~Fireball() = default;

void Fireball::Load()
{
    SetAnimByName(kFireAnimFile);
    if (mAnim)
        mAnim->mSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    const float scale = GetTuningFloat(0, TUNING_KEY, 0.1f);
    SetScaleXY(scale, scale);
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

void Fireball::Update()
{
    mCollisionType = COLLISION_NONE;
}

void Fireball::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    const bool additive = GetTuningInt(0, TUNING_KEY, 1) != 0;
    if (additive)
        device->SetDrawMode(kAdditive);
    // With mAlpha 1 and the default tuning, the sprite's alpha is 64 of 255.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 64.0f) * mAlpha));
    const float heading = mAngle;
    // The draw angle replaces the heading only for this draw. Marking the transform dirty on both
    // swaps keeps the cached transform matched to whichever angle mAngle holds, and the restore
    // keeps the real heading.
    mAngle = mDrawAngle;
    MarkTransformDirty();
    UpdateFacing(false);
    GameObject::DrawAt(device, parentTransform);
    mAngle = heading;
    MarkTransformDirty();
    UpdateFacing(false);
    // Resets the colour and the draw mode so that later draws are neither tinted nor additive.
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetDrawMode(kNormal);
}

// ---------------------------------------------------------------------------
// DragonLeg: making and loading

DragonLeg::DragonLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 1.8f);
    mDamage = 20;
    SetCollidable(true);
    mMaxFlameDist = static_cast<float>(GetTuningInt(0, TUNING_KEY, 300));
    mMaxFlameTime = GetTuningFloat(0, TUNING_KEY, 3.0f);
    // The sprites are made once, 25 by default, and kept for the limb's whole life; the destructor
    // deletes them.
    const int sprites = GetTuningInt(0, TUNING_KEY, 25);
    for (int i = 0; i < sprites; ++i)
        mFireballs.push_back(new Fireball());
    mFlags |= FLAG_ALL_CONTACTS;
    AddCollideFlags(FLAG_ENEMY | FLAG_CLOAKED, true);
}

DragonLeg::~DragonLeg()
{
    // The roar instance is owned, so it is stopped and released here rather than left looping.
    if (mLoopSound) {
        mLoopSound->Stop(false);
        mLoopSound->Release();
        mLoopSound = nullptr;
    }
    for (Fireball* fireball : mFireballs)
        delete fireball;
    mFireballs.clear();
}

void DragonLeg::Load()
{
    SetAnimByName(kAnimFile);
    if (mAnim && mAnim->FindLabel(kOpeningLabel) >= 0) {
        // Example: an "opening" label that starts at frame 10 and has 15 frames gives first 10 and
        // last 24.
        mOpenFirstFrame = mAnim->FindLabel(kOpeningLabel);
        mOpenLastFrame = mOpenFirstFrame + mAnim->GetFrameCount(kOpeningLabel) - 1;
        mAnim->PlayLabel(false, kOpeningLabel);
    }
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);

    const int count = static_cast<int>(mFireballs.size());
    for (int i = 0; i < count; ++i) {
        Fireball& fireball = *mFireballs[static_cast<size_t>(i)];
        fireball.Load();
        // The sprites start spread over the fire's frames.
        if (AnimLib::Anim* anim = fireball.GetAnim())
            anim->SetFrame(anim->GetFrameCount("") * i / count);
        // The sprites are only drawn; they take no part in collisions.
        fireball.SetCollidable(false);
        fireball.SetCollideFlags(0, true);
    }
    // Making a spark and deleting it at once brings the ricochet anim in before the first hit
    // needs it.
    delete new Particle(kRicochetAnimFile);
    mLoopSoundId = gGameApp->GetSoundIdByPath(kLoopSoundFile);
    Krelleg::Load();
}

void DragonLeg::LoadParms()
{
    Krelleg::LoadParms();
    ParmStore& parms = *gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    parms.GetFloatParm(group, "Max flame dist", &mMaxFlameDist);
    parms.GetFloatParm(group, "Max flame time", &mMaxFlameTime);
}

void DragonLeg::SyncAttackAnimRate() { }

GameObject* DragonLeg::Fire()
{
    // Fire only starts the jaw opening; the flame itself comes from Update, and no shot object is
    // returned.
    if (mJawState == JAW_CLOSED)
        mJawState = JAW_OPENING;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Update

void DragonLeg::Update()
{
    Krelleg::Update();
    // Off a board, nothing past the limb's own update runs: no jaw, no flame and no cooldown
    // ageing.
    if (!mBoard)
        return;
    UpdateJaw();
    const float buildUp = UpdateBuildUp();
    // Example: jaw half open (0.5) times a build-up of 0.6 gives 0.3; with Max flame dist 300 and
    // s of 1, the flame is 90 pixels long.
    const float intensity = mJawOpen * buildUp;
    mFlameLength = mMaxFlameDist * ScreenScale() * intensity;

    // Below 10 pixels by default, or while grounded or not allowed to breathe fire, the sprites
    // are hidden and the roar is stopped.
    if (mFlameLength > static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) && !mGrounded && MayBreatheFire()) {
        PlaceFireSprites(intensity);
        KeepRoarPlaying(intensity);
    } else {
        HideFireSprites();
        StopRoar();
    }
    // The volume follows the intensity even while the roar is stopped, so a resumed roar starts at
    // the current level.
    if (mLoopSound)
        mLoopSound->SetVolume(GetSoundVolume() * intensity);
    // Each sprite steps one place outward; the outermost returns to the tip.
    if (!mFireballs.empty())
        std::rotate(mFireballs.rbegin(), mFireballs.rbegin() + 1, mFireballs.rend());
    AgeHitCooldowns();
}

bool DragonLeg::MayBreatheFire()
{
    return mBoard && mAttackEnabled && !IsShocked();
}

void DragonLeg::UpdateJaw()
{
    // mLastWorldAngle is not updated on this path, so the first update afterwards compares against
    // the angle from before it.
    if (!mAttackEnabled || IsShocked()) {
        // The jaw opens again from shut after a shock.
        if (GetShockTime() > 0) {
            mJawOpen = 0;
            mJawState = JAW_OPENING;
        }
        return;
    }
    const float worldAngle = GetWorldAngle();
    // Example: at the default 0.001 pi, a change of more than about 0.00314 radians in one update
    // counts as turning.
    const bool turning = std::fabs(mLastWorldAngle - worldAngle) > GetTuningFloat(0, TUNING_KEY, 0.001f) * kPi;
    if (turning) {
        if (mWasGrounded && !mGrounded)
            mJawState = JAW_OPENING;
        // Turning while opening or fully open starts the close. "opening" is set at speed 0 so
        // that StepJawState picks its frames by hand.
        if (mJawState == JAW_OPENING || mJawState == JAW_FULL_FIRE) {
            PlayJawLabel(kOpeningLabel, false, 0.0f);
            mJawState = JAW_CLOSING;
        }
    } else if (mJawState == JAW_CLOSED) {
        PlayJawLabel(kOpeningLabel, false, 0.0f);
        mJawState = JAW_OPENING;
    }
    mLastWorldAngle = worldAngle;
    mWasGrounded = mGrounded;
    // On the ground the roar is stopped whatever the jaw does.
    if (mGrounded && mLoopSound)
        mLoopSound->Stop(false);
    StepJawState();
}

void DragonLeg::StepJawState()
{
    switch (mJawState) {
    case JAW_OPENING:
        SetCollidable(true);
        // This scales with step time: at the default of 1 per second, the jaw goes from shut to
        // fully open in one second.
        mJawOpen += StepSeconds() * GetTuningFloat(0, TUNING_KEY, 1.0f);
        if (mJawOpen >= 1.0f) {
            mJawOpen = 1.0f;
            mJawState = JAW_FULL_FIRE;
            // Once fully open, "max fire" loops at normal speed on its own.
            PlayJawLabel(kMaxFireLabel, true, 1.0f);
        } else {
            ShowJawFrame();
        }
        break;
    case JAW_FULL_FIRE:
        SetCollidable(true);
        break;
    case JAW_CLOSING:
        // The close takes a fixed amount per update, not per second: from fully open it takes 25
        // updates at the default 0.04.
        mJawOpen -= GetTuningFloat(0, TUNING_KEY, 0.04f);
        if (mJawOpen <= 0) {
            mJawOpen = 0;
            mJawState = JAW_CLOSED;
            // Collision ends only when the jaw is fully shut, and anim speed 0 freezes the frame.
            SetCollidable(false);
            if (mAnim)
                mAnim->mSpeed = 0.0f;
        }
        ShowJawFrame();
        break;
    default:
        break;
    }
}

void DragonLeg::PlayJawLabel(const char* label, bool loop, float speed)
{
    if (!mAnim || !mAnim->HasLabel(label))
        return;
    mAnim->PlayLabel(loop, label);
    mAnim->mSpeed = speed;
}

void DragonLeg::ShowJawFrame()
{
    if (!mAnim || !mAnim->HasLabel(kOpeningLabel))
        return;
    // Example: first frame 10, last 24 and mJawOpen 0.5 give 10 + 14 x 0.5 = frame 17; fractions
    // are truncated.
    mAnim->SetFrame(static_cast<int>(
        static_cast<float>(mOpenFirstFrame) + static_cast<float>(mOpenLastFrame - mOpenFirstFrame) * mJawOpen));
    mAnim->Update(StepSeconds(), false);
}

float DragonLeg::UpdateBuildUp()
{
    if (mJawState == JAW_OPENING || mJawState == JAW_FULL_FIRE) {
        // A zero or negative build-up time gives the full flame at once and avoids dividing by
        // zero.
        if (mMaxFlameTime <= 0)
            return 1.0f;
        mFlameTime = std::min(mFlameTime + StepSeconds(), mMaxFlameTime);
        // Example: with Max flame time 3, after 1.5 seconds of opening or full fire the share is
        // 0.5.
        return mFlameTime / mMaxFlameTime;
    }
    // The decay removes 5% of what is left each update (3 becomes 2.85, then 2.7075). The snap to
    // 0 below 0.05 ends the otherwise endless shrinking.
    mFlameTime -= GetTuningFloat(0, TUNING_KEY, 0.05f) * mFlameTime;
    if (mFlameTime <= GetTuningFloat(0, TUNING_KEY, 0.05f))
        mFlameTime = 0;
    return mMaxFlameTime > 0 ? mFlameTime / mMaxFlameTime : 0.0f;
}

void DragonLeg::AgeHitCooldowns()
{
    for (auto entry = mTargetCooldowns.begin(); entry != mTargetCooldowns.end();) {
        entry->second -= StepSeconds();
        // erase returns the next entry, so removing entries during the walk is valid. A removed id
        // can be struck again.
        if (entry->second <= 0)
            entry = mTargetCooldowns.erase(entry);
        else
            ++entry;
    }
}

// ---------------------------------------------------------------------------
// The fire sprites and the roar

void DragonLeg::PlaceFireSprites(float intensity)
{
    Vec2 tip;
    GetTipPos(&tip, false);
    const Vec2 reach = Direction(GetWorldAngle());
    const Vec2 flame = { reach.x * mFlameLength, reach.y * mFlameLength };
    float scale = GetTuningFloat(0, TUNING_KEY, 0.3f);
    // Example at intensity 1: growth is 0.1, so sprites 0 to 6 get 0.3 to 0.9, and sprite 7 onward
    // get the 1.0 cap.
    const float growth = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 1.0f) * intensity)
        * GetTuningFloat(0, TUNING_KEY, 0.1f);
    const float maxScale = GetTuningFloat(0, TUNING_KEY, 1.0f);
    const int count = static_cast<int>(mFireballs.size());
    for (int i = 0; i < count; ++i) {
        Fireball& fireball = *mFireballs[static_cast<size_t>(i)];
        fireball.SetVisible(true);
        fireball.mCollisionType = COLLISION_NONE;
        if (AnimLib::Anim* anim = fireball.GetAnim()) {
            const int jumps = GetTuningInt(0, TUNING_KEY, 2);
            for (int jump = 0; jump < jumps; ++jump)
                anim->SetFrame(RandomInt(anim->GetFrameCount("")));
        }
        fireball.SetScaleXY(scale, scale);
        // Nearer, smaller sprites are fainter: scale 0.3 at intensity 1 gives alpha 0.3.
        fireball.mAlpha = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 1.0f) * scale * intensity);
        scale += growth;
        // Sprite i sits i/count of the way along, so sprite 0 is at the tip and none reaches the
        // flame's end. With 25 sprites on 100 pixels, sprite 5 is at 20 pixels.
        const float along = static_cast<float>(i) / static_cast<float>(count);
        fireball.SetPos({ tip.x + flame.x * along, tip.y + flame.y * along });
        if (scale >= maxScale)
            scale = maxScale;
    }
}

void DragonLeg::HideFireSprites()
{
    for (Fireball* fireball : mFireballs)
        fireball->SetVisible(false);
}

void DragonLeg::KeepRoarPlaying(float intensity)
{
    if (!mLoopSound) {
        // Each ring slot raises the pitch by 0.8 by default: slot 0 is unshifted and slot 2 is 1.6
        // higher.
        const float pitch = GetTuningFloat(0, TUNING_KEY, 0.8f) * static_cast<float>(mSlotIndex);
        mLoopSound = gGameApp->PlaySoundId(mLoopSoundId, 0, pitch, GetSoundVolume() * intensity, true, false, true);
    } else if (!mLoopSound->IsPlaying()) {
        mLoopSound->Play(true, false);
    }
}

void DragonLeg::StopRoar()
{
    if (mLoopSound)
        mLoopSound->Stop(false);
}

// ---------------------------------------------------------------------------
// The flame's box, its hits and its sparks

void DragonLeg::BuildCollisionShape()
{
    // The shape is rebuilt from nothing each call, so a grounded limb is left with no edges and no
    // polygon type.
    mCollisionEdges.clear();
    mWorldEdges.clear();
    if (mCollisionType == COLLISION_POLY)
        mCollisionType = COLLISION_NONE;
    MarkTransformDirty();
    if (mGrounded)
        return;
    Vec2 tip;
    GetTipPos(&tip, true);
    const float length = static_cast<float>(static_cast<int>(mFlameLength));
    // The height is truncated before it is halved with integer division: at s of 1 this is 80 / 2
    // = 40, and at s of 0.75 it is 60 / 2 = 30.
    const float half = static_cast<float>(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 80.0f) * ScreenScale()) / 2);
    const Vec2 corners[] = { { tip.x, tip.y - half }, { tip.x + length, tip.y - half },
        { tip.x + length, tip.y + half }, { tip.x, tip.y + half } };
    for (size_t i = 0; i < std::size(corners); ++i)
        mCollisionEdges.push_back(EdgeBetween(corners[i], corners[(i + 1) % std::size(corners)]));
    mCollisionType = COLLISION_POLY;
}

bool DragonLeg::IsStrikeCoolingDown(GameObject* other) const
{
    // Cooldowns are keyed by the target's mId, not by its pointer.
    return other && mTargetCooldowns.count(other->mId) != 0;
}

bool DragonLeg::CanCollideWith(GameObject* other, int flags)
{
    if (IsStrikeCoolingDown(other))
        return false;
    return GameObject::CanCollideWith(other, flags);
}

bool DragonLeg::CanDamage(GameObject* other, int flags)
{
    if (IsStrikeCoolingDown(other) || (other && other->mHitFlashTime > 0))
        return false;
    return Krelleg::CanDamage(other, flags);
}

void DragonLeg::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other || !CanDamage(other, 0))
        return;
    // A cloaked target is revealed before the hit lands.
    if (other->mFlags & FLAG_CLOAKED)
        other->Decloak(true, false, true);
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
    // The cooldown starts at mDamageInterval, and while it lasts CanCollideWith and CanDamage both
    // refuse this target.
    mTargetCooldowns[other->mId] = mDamageInterval;
}

void DragonLeg::OnCollide(Contact& /*contact*/)
{
    // The contact passed in is not used; the spark's place comes from a segment cast along the
    // flame instead.
    if (!mBoard)
        return;
    Vec2 tip;
    GetTipPos(&tip, false);
    const float angle = GetWorldAngle();
    const Vec2 reach = Direction(angle);
    const Vec2 end = { tip.x + reach.x * mFlameLength, tip.y + reach.y * mFlameLength };
    std::vector<Contact> crossings;
    if (!mBoard->FindSegmentCollisions(this, tip, end, crossings, 0) || crossings.empty())
        return;
    const auto distance = [&tip](const Contact& crossing) {
        return std::hypot(crossing.x - tip.x, crossing.y - tip.y);
    };
    // The nearest crossing is found by straight-line distance from the tip.
    const Contact& nearest = *std::min_element(crossings.begin(), crossings.end(),
        [&](const Contact& a, const Contact& b) { return distance(a) < distance(b); });

    auto* spark = new Particle(kRicochetAnimFile);
    spark->SetPos({ nearest.x, nearest.y });
    // Adding 0.8 to 1.2 pi to the heading points the spark roughly back toward the tip.
    spark->SetAngle(angle
        + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.2f)) * kPi);
    spark->SetScaleXY(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.8f)),
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.3f)));
    spark->mAngleOffset = RandomFloat(2.0f) * kPi;
    spark->mAlphaRate = GetTuningFloat(0, TUNING_KEY, -0.05f);
    spark->mScaleRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.08f), GetTuningFloat(0, TUNING_KEY, 0.15f));
    spark->mAdditive = GetTuningInt(0, TUNING_KEY, 1) != 0;
    spark->SetZOrder(36 + GetTuningInt(0, TUNING_KEY, 0));
    mBoard->AddObject(spark, true);
}

// ---------------------------------------------------------------------------
// Drawing

void DragonLeg::DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass)
{
    // The pass is recorded only for the base draw, and Whole is restored afterwards, so that
    // BeginNamedDraw calls outside DrawLimb pass the part check.
    mDrawnPart = secondPass ? DrawnPart::Front : DrawnPart::Back;
    Krelleg::DrawLimb(device, transform, secondPass);
    mDrawnPart = DrawnPart::Whole;
}

void DragonLeg::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    Krelleg::BeginNamedDraw(device, info);
    if (!info->name || std::strcmp(info->name, kJawEndGroup) != 0 || !MayBreatheFire())
        return;
    // Once past the "separator" the front part is drawing.
    if (mDrawnPart != DrawnPart::Whole && (mDrawnPart == DrawnPart::Front) != mPastSeparator)
        return;
    for (Fireball* fireball : mFireballs) {
        // The sprites keep world positions, so they get a translation only; their own transform
        // adds the scale and the draw angle.
        const Matrix3 placed = TranslationTo(fireball->GetWorldPos());
        fireball->DrawAt(device, &placed);
    }
}
