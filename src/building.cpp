/*
 * A building enemy that acts as a wall, with optional anims layered on it: a crater cloned from
 * the city board's anim, and a "bulbs" clone of its own anim for final or loot-carrying buildings.
 * Update advances these clones, throws glass shards whenever the anim's "glass" object shows on a
 * new frame, and runs the collapse. Buildings flagged ground-crush proof skip the crater, bulbs,
 * glass, blast timer and collapse steps. Draw puts the crater at the fallen position once the
 * building is dead and clips a sinking building near the ground. The destructor releases both
 * clones.
 */
#include "src/building.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(EnemyBuilding);

namespace {

constexpr int kBuildingDepth = 30;
constexpr float kHitFlashStrength = 0.2f;
// Heavier than the head, which stops rolling where it meets a building.
constexpr float kBuildingMass = 10.0f;
constexpr float kBulbsSpeed = 0.4f;
constexpr float kAimHeight = 0.4f;
// The middle share of the animation's bounds that explosions start in.
constexpr float kExplosionSpread = 0.3f;
constexpr int kCompendiumBuildings = 4;

constexpr int kGlassShards = 10;
constexpr int kGlassLayer = 33;
constexpr uint32_t kGlassLabels = 6;
const char* const kGlassAnim = "images/city/common/glass.m5k";

Matrix3 TranslationTo(float x, float y)
{
    Matrix3 matrix;
    matrix.Translate(x, y);
    return matrix;
}

} // namespace

EnemyBuilding::EnemyBuilding()
{
    mFlags |= FLAG_WALL | FLAG_SORT_BY_Y | FLAG_NOT_EDIBLE;
    // Not shockable and not in pair A.
    mFlags &= ~(FLAG_PAIR_A | FLAG_SHOCKABLE);
    mCollideFlags |= FLAG_SORT_BY_Y;
    mZOrder = kBuildingDepth;
    mHitFlashStrength = kHitFlashStrength;
    SetMass(kBuildingMass);
}

EnemyBuilding::~EnemyBuilding()
{
    // Both clones are released. The listener is cleared only while it still points here, since the
    // bulbs clone never gets one.
    for (AnimLib::Anim** copy : { &mCraterAnim, &mBulbsAnim }) {
        if (!*copy)
            continue;
        if ((*copy)->mListener == this)
            (*copy)->mListener = nullptr;
        (*copy)->Release();
        *copy = nullptr;
    }
}

// Empty: SetAnim runs the object load once the anim is in place.
void EnemyBuilding::Load() { }

void EnemyBuilding::LoadParms()
{
    Enemy::LoadParms();
    gGameApp->mParmStore->GetBoolParm("Game", "Buildings climbable", &mClimbable);
}

void EnemyBuilding::SetAnim(AnimLib::Anim* anim)
{
    GameObject::SetAnim(anim);
    if (mAnim)
        mAnim->mListener = this;
    // Loading after the anim is set lets the object load use that anim.
    GameObject::Load();
}

void EnemyBuilding::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    // The null check keeps a building that is added again from cloning the bulbs a second time.
    if (mAnim && (mIsFinalBuilding || mShellLoot) && !mBulbsAnim) {
        mBulbsAnim = mAnim->Clone();
        // The clone's events stay away from the building, so they cannot be mistaken for the main
        // anim's events.
        mBulbsAnim->mListener = nullptr;
        // The bulbs run at 0.4 speed.
        mBulbsAnim->mSpeed = kBulbsSpeed;
        mBulbsAnim->PlayLabel(true, "bulbs");
    }
    CreateCrater();
}

void EnemyBuilding::CreateCrater()
{
    auto* city = dynamic_cast<CityGame*>(mBoard);
    // Nothing happens off a city board, without the board's crater template, or when a crater
    // already exists.
    if (!city || !city->mCraterAnim || mCraterAnim)
        return;
    mCraterAnim = city->mCraterAnim->Clone();
    mCraterAnim->mListener = this;
    // The crater stays stopped until something plays it; Update advances it only while it runs.
    mCraterAnim->Stop();
    mCraterOffset = city->mCraterOffset;
}

void EnemyBuilding::Update()
{
    Enemy::Update();
    if (!(mFlags & FLAG_GROUND_CRUSH_PROOF)) {
        const float dt = gGameApp->GetSystem().GetUpdateInterval();
        if (mCraterAnim && !mCraterAnim->IsStopped())
            mCraterAnim->Update(dt);
        if (mBulbsAnim)
            mBulbsAnim->Update(dt);
        UpdateGlass();
        // The timer counts down by whole steps and can end slightly below zero.
        if (mCollapseBlastDelay > 0)
            mCollapseBlastDelay -= dt;
        UpdateCollapse();
    }
    UpdateHugeWaveTrigger();
    UpdateCollapseEnd();
}

int EnemyBuilding::CurrentFrame() const
{
    return mAnim ? static_cast<int>(mAnim->GetFrame()) : -1;
}

void EnemyBuilding::UpdateGlass()
{
    if (!mGlassBreaking || !mAnim || !mBoard)
        return;
    const int frame = CurrentFrame();
    Matrix3 glass;
    // The same frame twice gives no new burst, so each new frame with "glass" throws one burst of
    // shards.
    if (frame == mGlassFrame || !mAnim->GetObjectMatrix("glass", &glass))
        return;
    PlayGlassSound(RandomFloatRange(-3.0f, 3.0f));
    const Vec2 origin = *mAnim->GetOrigin();
    const Vec2 local = glass.TransformPoint({ 0.0f, 0.0f });
    // Ten shards start at the glass point, measured from the anim's origin.
    for (int i = 0; i < kGlassShards; ++i)
        ThrowGlassShard({ local.x - origin.x, local.y - origin.y });
    mGlassFrame = frame;
}

void EnemyBuilding::ThrowGlassShard(Vec2 at)
{
    const float r = GetRadius();
    const float width = static_cast<float>(mBoard->mWidth);
    const float height = static_cast<float>(mBoard->mHeight);
    auto* shard = new Particle();
    shard->SetAnimByName(kGlassAnim);
    if (AnimLib::Anim* anim = shard->GetAnim())
        anim->PlayLabel(true, StrFormat("%u", RandomInt(kGlassLabels)));
    shard->SetScaleUniform(0.6f);
    shard->mScaleRate = -0.005f;
    shard->SetPos({ mPos.x + at.x + RandomFloatRange(-0.03f, 0.03f) * r,
        mPos.y + at.y + RandomFloatRange(-0.075f, 0.01f) * r });
    // The velocity is scaled by the board's size; on a 1024-wide board, x runs from -0.512 to
    // 1.024 pixels a step.
    shard->mVelocity = { RandomFloatRange(-0.0005f, 0.001f) * width, RandomFloatRange(-0.001f, 0.001f) * height };
    shard->SetAngle(RandomFloat(2.0f * static_cast<float>(M_PI)));
    shard->mAngularVelocity = RandomFloatRange(-0.01f, 0.01f) * static_cast<float>(M_PI);
    shard->mLifetime = RandomFloatRange(5.0f, 9.0f);
    // Gravity is scaled by board height as well, so the fall looks the same at any resolution.
    shard->mGravity = RandomFloatRange(0.00001f, 0.0001f) * height;
    mBoard->AddParticle(shard, kGlassLayer);
}

void EnemyBuilding::PlayGlassSound(float pitch)
{
    PlaySound(RandomBool() ? "SOUND_GLASS1" : "SOUND_GLASS2", pitch, false, true);
}

void EnemyBuilding::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Only the final building draws the bulbs over its "lightbulbs" object.
    if (!mIsFinalBuilding || !mBulbsAnim || !info || !info->name || std::string(info->name) != "lightbulbs")
        return;
    const Vec2 at = info->matrix ? info->matrix->TransformPoint({ 0.0f, 0.0f }) : Vec2 {};
    // Only the matrix's translation is used; any rotation or scale of the object is dropped.
    mBulbsAnim->DrawAt(device, static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 1.0f, 0.0f);
}

void EnemyBuilding::Draw(IGraphicsDevice* device)
{
    if (mCraterAnim) {
        const Vec2 base = CraterBase();
        // Truncated to whole pixels, with the rumble and the board's crater offset added.
        const Matrix3 crater = TranslationTo(static_cast<float>(static_cast<int>(base.x + mRumbleOffset.x + mCraterOffset.x)),
            static_cast<float>(static_cast<int>(base.y + mRumbleOffset.y + mCraterOffset.y)));
        mCraterAnim->Draw(device, &crater);
    }
    // A sinking building, and the ruin it leaves, are cut a little under
    // the ground: the ruin would otherwise lie whole over the street.
    if (mDeathState >= 1 && mBoard && !HasCollapseLabel())
        device->SetClipRect(0, 0, mBoard->mWidth,
            static_cast<int>(static_cast<float>(mBoard->GetGroundY()) + 0.05f * static_cast<float>(mBoard->mHeight)));
    const Vec2 world = GetWorldPos();
    const Matrix3 transform = TranslationTo(world.x, world.y);
    DrawAt(device, &transform);
    // The clip is cleared in every case, whether or not it was set above.
    device->ClearClipRect();
}

void EnemyBuilding::DrawDebug(IGraphicsDevice* device)
{
    GameObject::DrawDebug(device);
    device->SetColorRGB(0, 255, 0);
    device->FillRect(static_cast<int>(mPos.x - 3.0f), static_cast<int>(mPos.y - 3.0f), 7, 7);
    device->SetColorRGB(255, 255, 255);
    if (!mAnim)
        return;
    const Vec2 origin = *mAnim->GetOrigin();
    device->SetColorRGB(100, 100, 0);
    device->DrawRect(static_cast<int>(mPos.x - origin.x), static_cast<int>(mPos.y - origin.y), mAnim->mRect.width,
        mAnim->mRect.height);
    device->SetColorRGB(255, 255, 255);
}

Vec2 EnemyBuilding::GetAimPos()
{
    // With radius 100, the aim point is 40 pixels above the position.
    return { mPos.x, mPos.y - kAimHeight * GetRadius() };
}

bool EnemyBuilding::CanCollideWith(GameObject* other, int flags)
{
    if (!CanCollide(false))
        return false;
    // Bubbles pass through buildings.
    if (other && other->GetInfoGroup() == "bubble")
        return false;
    return Enemy::CanCollideWith(other, flags);
}

void EnemyBuilding::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

void EnemyBuilding::SetSpin(float /*spin*/, bool /*add*/) { }

void EnemyBuilding::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/)
{
}

int EnemyBuilding::GetDamageLevel()
{
    // The maximum is raised to the hit points, so the damage stage is never computed from more
    // than full health.
    if (mHitPoints > mMaxHitPoints)
        mMaxHitPoints = mHitPoints;
    return ThreeStageDamageLevel(*this);
}

int EnemyBuilding::GetCompendiumCategory()
{
    return kCompendiumBuildings;
}

void EnemyBuilding::UpdateScreenRect()
{
    GameObject::UpdateScreenRect();
    if (!mCraterAnim)
        return;
    const AnimLib::FRect& crater = mCraterAnim->mBounds;
    const Vec2 base = CraterBase();
    // The screen rect grows to the union with the crater's bounds, so the crater counts toward
    // being on screen.
    const float left = std::min(mScreenRect.x, base.x + crater.x);
    const float top = std::min(mScreenRect.y, base.y + crater.y);
    const float right = std::max(mScreenRect.x + mScreenRect.w, base.x + crater.x + crater.w);
    const float bottom = std::max(mScreenRect.y + mScreenRect.h, base.y + crater.y + crater.h);
    mScreenRect = { left, top, right - left, bottom - top };
}

Vec2* EnemyBuilding::GetExplosionPoint(Vec2* out, float /*spread*/)
{
    // When set, explosions come from the stored smoke point.
    if (mEmitAtSmokePoint) {
        *out = mSmokePoint;
        return out;
    }
    const Vec2 world = GetWorldPos();
    // Without an animation the point is the building's own position.
    if (!mAnim) {
        *out = world;
        return out;
    }
    const AnimLib::FRect& bounds = mAnim->mBounds;
    *out = { world.x + bounds.x + 0.5f * bounds.w
            + RandomFloatRange(-kExplosionSpread * bounds.w, kExplosionSpread * bounds.w),
        world.y + bounds.y + 0.5f * bounds.h
            + RandomFloatRange(-kExplosionSpread * bounds.h, kExplosionSpread * bounds.h) };
    return out;
}

Vec2 EnemyBuilding::CraterBase() const
{
    // After death the crater stays at the place where the building fell.
    return mDeathState >= 1 ? mFallenAt : mPos;
}

std::string EnemyBuilding::GetBgTileName()
{
    return GetProperty("bgtilename");
}

bool EnemyBuilding::HasCollapseLabel() const
{
    return mAnim && mAnim->HasLabel("collapse");
}

} // namespace AppLib
