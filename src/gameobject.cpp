#include "src/gameobject.h"

#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/parmstore.h"

namespace AppLib {

namespace {

// The id of the next object made.
int gNextObjectId = 1000;

// Lengths are written for a screen 768 pixels high.
constexpr float kReferenceScreenHeight = 768.0f;

constexpr const char* kHardGameType = "hard";

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

SystemManager& GameSystem()
{
    return gGameApp->GetSystem();
}

ParmStore& GameParms()
{
    return *gGameApp->mParmStore;
}

// Puts the animation back on its first frame.
void RewindToFirstFrame(AnimLib::Anim& anim)
{
    if (anim.mKind == AnimLib::ANIM_KIND_IMAGE)
        anim.SetFrame(0);
    else
        anim.Rewind();
}

} // namespace

GameObject::GameObject()
{
    mId = gNextObjectId++;
    const float screenHeight = static_cast<float>(GameSystem().GetScreenHeight());
    mAcceleration = screenHeight / 25600.0f;
    mDecloakDist = GetTuningFloat(0, TUNING_KEY, 125.0f) * screenHeight / kReferenceScreenHeight;
    mFreezeFactor = GetTuningFloat(0, TUNING_KEY, 0.25f);
    mExplosionScale = GetTuningFloat(0, TUNING_KEY, 0.55f);
    mExplosionLevel = GetTuningInt(0, TUNING_KEY, 1);
    mExplosionVolume = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // The class has no name yet: this reads the empty-named group, whose
    // values thereby become the defaults of every class without its own.
    GameObject::LoadParms();
}

GameObject::~GameObject()
{
    ReleaseAnim(nullptr);
    ReleasePendingAnims();
}

// ---------------------------------------------------------------------------
// Loading and parameters

void GameObject::Load()
{
    mParticlePlacements.clear();
    for (int n = 0;; ++n) {
        std::string label = StrFormat("particle%d", n);
        if (!mAnim || !mAnim->HasLabel(label))
            break;
        mParticlePlacements.push_back(std::move(label));
    }
    FindDamageAnims();
}

void GameObject::FindDamageAnims()
{
    mDamageAnims.clear();
    mDamageLayers.clear();
    if (!mAnim)
        return;
    for (int n = 0;; ++n) {
        std::string label = StrFormat("damage%d", n);
        if (!mAnim->HasLabel(label))
            break;
        mDamageAnims.push_back(std::move(label));
    }
    RewindToFirstFrame(*mAnim);
    for (int n = 0;; ++n) {
        std::string name = StrFormat("damage%d", n);
        Vec2 position;
        if (!mAnim->GetObjectPos(&position, name))
            break;
        mDamageLayers.push_back(std::move(name));
    }
}

void GameObject::LoadParms()
{
    if (mAnim) {
        mAnim->mListener = this;
        BuildCollisionShape();
    }
    ParmStore& parms = GameParms();
    const std::string group = GetParmsGroup();
    const std::string infoGroup = GetInfoGroup();

    if (gGameApp->mGameType == kHardGameType && parms.FindParm(group, "Hit points hard"))
        parms.GetIntParm(group, "Hit points hard", &mHitPoints);
    else
        parms.GetIntParm(group, "Hit points", &mHitPoints);
    mMaxHitPoints = mHitPoints;

    mDisplayName = GetLocalizedString(infoGroup + "Name");
    mDisplayName2 = mDisplayName;
    mDescription = GetLocalizedString(infoGroup + "Description");

    float scale = mScale.x;
    parms.GetFloatParm(group, "Scale", &scale);
    SetScaleUniform(scale);

    float previewScale = mPreviewScale.x;
    parms.GetFloatParm(infoGroup, "Preview Scale", &previewScale);
    if (previewScale > 1.0f) {
        previewScale = 1.0f;
        parms.FindParm(infoGroup, "Preview Scale")->mFloatValue = previewScale;
    }
    mPreviewScale = { previewScale, previewScale };

    parms.GetFloatParm(group, "Speed", &mBaseSpeed);
    parms.GetFloatParm(group, "Speed variation", &mSpeedVariation);
    parms.GetFloatParm(group, "Explosion scale", &mExplosionScale);
    parms.GetIntParm(group, "Explosion level", &mExplosionLevel);
    parms.GetFloatParm(group, "Decloak dist", &mDecloakDist);
    parms.GetIntParm(group, "Difficulty", &mDifficulty);
}

std::string GameObject::GetInfoGroup()
{
    return mClassName;
}

std::string GameObject::GetParmsGroup()
{
    return mClassName;
}

void GameObject::SetTypeName(const std::string& name)
{
    mTypeName = name;
}

void GameObject::UpdateHeading()
{
    UpdateFacing(false);
}

// ---------------------------------------------------------------------------
// Board membership and hierarchy

void GameObject::AddedToBoard(BaseGame* board)
{
    mBoard = board;
}

void GameObject::RemovedFromBoard(BaseGame* /*board*/)
{
    mBoard = nullptr;
}

void GameObject::ObjectRemoved(GameObject* object)
{
    if (object && object == mShadow)
        mShadow = nullptr;
}

void GameObject::ChildDeadChanged(GameObject* /*child*/, bool /*dead*/) { }

void GameObject::SetDead(bool dead)
{
    mDead = dead;
    if (mParent)
        mParent->ChildDeadChanged(this, dead);
}

void GameObject::ChildHit(GameObject* /*child*/) { }

void GameObject::AddChild(GameObject* /*child*/) { }

void GameObject::RemoveChild(GameObject* /*child*/, bool /*deleteLater*/) { }

bool GameObject::SpareTest()
{
    return true;
}

void GameObject::SetParent(GameObject* parent)
{
    mParent = parent;
}

void GameObject::ChildRemoved(GameObject* /*child*/) { }

void GameObject::EraseChild(GameObject* /*child*/) { }

void GameObject::ChildDamaged(GameObject* /*child*/, GameObject* /*attacker*/) { }

void GameObject::FinishAddedToBoard() { }

void GameObject::TurnToPlayer() { }

// ---------------------------------------------------------------------------
// Positions and scale

void GameObject::SetPosXY(float x, float y)
{
    SetPos({ x, y });
}

void GameObject::SetPos(Vec2 pos)
{
    mPos = pos;
    mTransformDirty = true;
}

Vec2 GameObject::GetPos()
{
    return mPos;
}

Vec2 GameObject::GetWorldPos()
{
    // The position itself stands in for the transform through the parents.
    return mPos;
}

Vec2 GameObject::GetCenterPos()
{
    return GetWorldPos();
}

Vec2 GameObject::GetAimPos()
{
    return GetPos();
}

Vec2 GameObject::GetCollisionPos()
{
    return GetWorldPos();
}

Vec2 GameObject::GetScale()
{
    return mScale;
}

void GameObject::SetScaleUniform(float scale)
{
    SetScale({ scale, scale });
}

void GameObject::SetScaleXY(float x, float y)
{
    SetScale({ x, y });
}

void GameObject::SetScale(Vec2 scale)
{
    mScale = scale;
    UpdateBounds();
}

void GameObject::SetMaxScaleUniform(float scale)
{
    SetMaxScale({ scale, scale });
}

void GameObject::SetMaxScaleXY(float x, float y)
{
    SetMaxScale({ x, y });
}

void GameObject::SetMaxScale(Vec2 scale)
{
    mMaxScale = scale;
}

void GameObject::UpdateBounds() { }

void GameObject::SetAngle(float radians)
{
    mAngle = radians;
    mTransformDirty = true;
    UpdateFacing(false);
}

float GameObject::GetAngle()
{
    return mAngle;
}

bool GameObject::GetFlipY()
{
    return mFlipY;
}

void GameObject::UpdateFacing(bool /*force*/) { }

// ---------------------------------------------------------------------------
// Motion

void GameObject::Update() { }

float GameObject::GetTimeScale()
{
    return 1.0f;
}

void GameObject::UpdateAnim() { }

void GameObject::UpdateSpeed() { }

void GameObject::Move() { }

void GameObject::UpdateShadowPos() { }

float GameObject::GetSpeedMultiplier()
{
    return 1.0f;
}

void GameObject::SetSpeed(float speed)
{
    mSpeed = speed;
}

float GameObject::GetSpeed()
{
    return mSpeed;
}

void GameObject::SetTargetSpeed(float speed)
{
    mTargetSpeed = speed;
}

float GameObject::GetTargetSpeed()
{
    return mTargetSpeed;
}

void GameObject::Push(float dx, float dy, bool add)
{
    if (mParent)
        return;
    if (add)
        mPushVelocity = { mPushVelocity.x + dx, mPushVelocity.y + dy };
    else
        mPushVelocity = { dx, dy };
}

Vec2 GameObject::GetPushVelocity()
{
    return mPushVelocity;
}

void GameObject::SetSpin(float spin, bool add)
{
    if (mParent)
        return;
    mSpin = add ? mSpin + spin : spin;
}

float GameObject::GetSpin()
{
    return mSpin;
}

void GameObject::SetShakeOffsetXY(float x, float y, float seconds)
{
    SetShakeOffset({ x, y }, seconds);
}

void GameObject::SetShakeOffset(const Vec2& offset, float seconds)
{
    mShakeOffset = offset;
    mShakeOffsetTime = seconds;
}

Vec2 GameObject::GetShakeOffset()
{
    return mShakeOffset;
}

void GameObject::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/)
{
}

bool GameObject::IsOnScreen()
{
    return false;
}

void GameObject::UpdateScreenRect() { }

// ---------------------------------------------------------------------------
// Animation binding

void GameObject::SetOrigin(float x, float y)
{
    SetAnimOrigin(x, y);
}

void GameObject::SetAnimOrigin(float x, float y)
{
    if (mAnim)
        mAnim->SetOrigin(x, y);
}

Vec2 GameObject::GetOrigin()
{
    return mAnim ? *mAnim->GetOrigin() : Vec2 {};
}

void GameObject::SetAnim(AnimLib::Anim* /*anim*/) { }

void GameObject::SetImage(ImageRef /*image*/) { }

void GameObject::SetAnimByName(std::string /*name*/) { }

void GameObject::ReleaseAnim(AnimLib::Anim* anim)
{
    if (!anim)
        anim = mAnim;
    if (!anim)
        return;
    if (anim->mListener == this)
        anim->mListener = nullptr;
    if (anim == mAnim)
        mAnim = nullptr;
    anim->Release();
}

void GameObject::ReleasePendingAnims()
{
    std::vector<AnimLib::Anim*> pending;
    pending.swap(mPendingAnimReleases);
    for (AnimLib::Anim* anim : pending)
        ReleaseAnim(anim);
}

AnimLib::Anim* GameObject::GetAnim()
{
    return mAnim;
}

void GameObject::PlayAnim(std::string /*label*/, bool /*loop*/) { }

void GameObject::PlayAnimIndex(int /*frame*/, bool /*loop*/) { }

void GameObject::RefreshAnim() { }

std::pair<int, int> GameObject::GetAnimSize()
{
    return { 0, 0 };
}

// ---------------------------------------------------------------------------
// Drawing

void GameObject::DrawAt(IGraphicsDevice* /*device*/, const Matrix3* /*parentTransform*/) { }

void GameObject::Draw(IGraphicsDevice* /*device*/) { }

void GameObject::DrawDebug(IGraphicsDevice* /*device*/) { }

void GameObject::StampImage(Image* /*target*/) { }

Image* GameObject::CreateCachedImage(IGraphicsDevice* /*device*/)
{
    return nullptr;
}

void GameObject::SetVisible(bool visible)
{
    mVisible = visible;
}

float GameObject::GetSortDepth()
{
    return static_cast<float>(mDepth);
}

int GameObject::GetZOrder()
{
    return mZOrder;
}

void GameObject::SetZOrder(int zOrder)
{
    mZOrder = zOrder;
}

int GameObject::GetDepth()
{
    return mDepth;
}

void GameObject::SetDepth(int depth)
{
    mDepth = depth;
}

// ---------------------------------------------------------------------------
// Collision shape and geometry

int GameObject::GetCollisionType()
{
    return mCollisionType;
}

const char* GameObject::GetCollisionName()
{
    return mCollisionName.c_str();
}

void GameObject::SetCollisionName(const char* name)
{
    mCollisionName = name ? name : "";
}

bool GameObject::IsTransformDirty()
{
    return mTransformDirty;
}

void GameObject::LockCollisionShape(bool locked)
{
    mCollisionShapeLocked = locked;
}

void GameObject::SetOwner(GameObject* owner)
{
    mOwner = owner;
}

void GameObject::SetRadius(float radius)
{
    mRadius = radius;
}

float GameObject::GetRadius()
{
    return mRadius;
}

Vec2 GameObject::GetOverheadOffset()
{
    return {};
}

float GameObject::GetCollisionRadius()
{
    return GetRadius();
}

bool GameObject::IntersectSegment(
    float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/, std::vector<Contact>* /*hits*/)
{
    return false;
}

bool GameObject::Intersects(GameObject* /*other*/, Contact* /*out*/)
{
    return false;
}

bool GameObject::ContainsPoint(const Vec2& /*point*/)
{
    return false;
}

void GameObject::GetTipPos(Vec2* /*out*/, bool /*local*/) { }

bool GameObject::GetAnimShape(std::string /*name*/, std::vector<Vec2>* /*points*/, Matrix3* /*transform*/)
{
    return false;
}

void GameObject::BuildCollisionShape() { }

// ---------------------------------------------------------------------------
// Flags

void GameObject::SetFlags(uint32_t flags)
{
    mFlags = flags;
}

void GameObject::AddFlags(uint32_t flags)
{
    mFlags |= flags;
}

void GameObject::ClearFlags(uint32_t flags)
{
    mFlags &= ~flags;
}

void GameObject::SetDamageFlags(uint32_t flags)
{
    mDamageFlags = flags;
}

void GameObject::AddDamageFlags(uint32_t flags)
{
    mDamageFlags |= flags;
}

void GameObject::ClearDamageFlags(uint32_t flags)
{
    mDamageFlags &= ~flags;
}

void GameObject::SetCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags = flags;
    if (alsoDamage)
        SetDamageFlags(flags);
}

void GameObject::AddCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags |= flags;
    if (alsoDamage)
        AddDamageFlags(flags);
}

void GameObject::ClearCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags &= ~flags;
    if (alsoDamage)
        ClearDamageFlags(flags);
}

uint32_t GameObject::GetGameFlags()
{
    return mGameFlags;
}

void GameObject::SetGameFlags(uint32_t flags)
{
    mGameFlags = flags;
}

void GameObject::AddGameFlags(uint32_t flags)
{
    SetGameFlags(GetGameFlags() | flags);
}

bool GameObject::IsLarge()
{
    return (mFlags & FLAG_LARGE) != 0;
}

bool GameObject::IsShockable()
{
    return (mFlags & FLAG_SHOCKABLE) != 0;
}

bool GameObject::IsGroundCrushProof()
{
    return (mFlags & FLAG_GROUND_CRUSH_PROOF) != 0;
}

// ---------------------------------------------------------------------------
// Contacts and damage

void GameObject::SetCollidable(bool collidable)
{
    mCollidable = collidable;
}

bool GameObject::CanCollide(bool ignoreType)
{
    if (mCollisionType == COLLISION_NONE && !ignoreType)
        return false;
    return mCollidable && !mDead;
}

bool GameObject::CanCollideWith(GameObject* /*other*/, int /*flags*/)
{
    return false;
}

bool GameObject::CanDamage(GameObject* /*other*/, int /*flags*/)
{
    return false;
}

bool GameObject::CanBeHitBy(GameObject* /*attacker*/)
{
    return false;
}

void GameObject::HandleContacts(std::vector<Contact>& /*contacts*/) { }

void GameObject::HandleContact(Contact& /*contact*/) { }

void GameObject::OnCollide(Contact& /*contact*/) { }

void GameObject::DoDamage(Contact& /*contact*/) { }

void GameObject::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void GameObject::SetDamage(int damage)
{
    mDamage = damage;
}

int GameObject::GetDamage()
{
    return mDamage;
}

void GameObject::SetHitPoints(int hitPoints)
{
    mHitPoints = hitPoints;
    if (mHitPoints > mMaxHitPoints)
        mMaxHitPoints = mHitPoints;
}

int GameObject::GetHitPoints()
{
    return mHitPoints;
}

bool GameObject::IsKilled()
{
    return mHitPoints < 1;
}

void GameObject::SetInvulnerable(bool invulnerable)
{
    mInvulnerable = invulnerable;
}

bool GameObject::IsInvulnerable()
{
    return mInvulnerable;
}

float GameObject::GetHitCooldown()
{
    return GetTuningFloat(0, TUNING_KEY, 0.17f);
}

int GameObject::HitCooldownKey(const GameObject* attacker)
{
    return attacker ? attacker->mId : kNoAttackerKey;
}

// ---------------------------------------------------------------------------
// Simple state

void GameObject::SetSeesCloaked(bool sees)
{
    mSeesCloaked = sees;
}

bool GameObject::CanSeeCloaked()
{
    return mSeesCloaked;
}

void GameObject::SetEnabled(bool enabled)
{
    mEnabled = enabled;
}

bool GameObject::IsEnabled()
{
    return mEnabled;
}

bool GameObject::IsDead()
{
    return mDead;
}

void GameObject::SetSpareValue(float value)
{
    mSpareValue = value;
}

float GameObject::GetSpareValue()
{
    return mSpareValue;
}

void GameObject::SpareHook() { }

bool GameObject::GetSpareFlag2()
{
    return mSpareFlag2;
}

void GameObject::SetSpareFlag2(bool flag)
{
    mSpareFlag2 = flag;
}

Enemy* GameObject::AsEnemy()
{
    return nullptr;
}

EnemyVehicle* GameObject::AsEnemyVehicle()
{
    return nullptr;
}

Projectile* GameObject::AsProjectile()
{
    return nullptr;
}

PlayerObject* GameObject::AsPlayerObject()
{
    return nullptr;
}

Coin* GameObject::AsCoin()
{
    return nullptr;
}

std::string GameObject::DoCommand(const std::string& /*command*/)
{
    return std::string();
}

void GameObject::BeginGame() { }

// ---------------------------------------------------------------------------
// Status effects

void GameObject::Shock(float /*seconds*/, int /*unused*/) { }

Vec2 GameObject::GetShockOffset()
{
    return {};
}

float GameObject::GetShockScale()
{
    return 1.0f;
}

void GameObject::ShockFor(float /*seconds*/) { }

float GameObject::GetShockTime()
{
    return mShockTime;
}

bool GameObject::IsShocked()
{
    return GetShockTime() > 0;
}

void GameObject::ShockEnded() { }

void GameObject::Freeze(float /*seconds*/) { }

float GameObject::GetFreezeTime()
{
    return mFreezeTime;
}

void GameObject::SetFreezeRecovery(float rate)
{
    mFreezeRecovery = rate;
}

float GameObject::GetFreezeRecovery()
{
    return mFreezeRecovery;
}

void GameObject::SetShockRecovery(float rate)
{
    mShockRecovery = rate;
}

float GameObject::GetShockRecovery()
{
    return mShockRecovery;
}

bool GameObject::IsFrozen()
{
    return false;
}

void GameObject::FreezeEnded() { }

void GameObject::SetFreezeFactor(float factor)
{
    mFreezeFactor = factor;
}

float GameObject::GetFreezeFactor()
{
    return mFreezeFactor;
}

void GameObject::Cloak() { }

void GameObject::Decloak(bool /*playSound*/, bool /*clearNow*/, bool /*countReveal*/) { }

void GameObject::CheckDecloakDist() { }

void GameObject::SetDecloakDist(float distance)
{
    mDecloakDist = distance;
}

float GameObject::GetDecloakDist()
{
    return mDecloakDist;
}

bool GameObject::IsCloaked()
{
    return false;
}

bool GameObject::IsDecloaking()
{
    return mDecloaking;
}

void GameObject::UpdateDecloak() { }

bool GameObject::OverlapsPlayer()
{
    return false;
}

// ---------------------------------------------------------------------------
// Sounds and music

SoundInstance* GameObject::PlaySound(
    const std::string& /*name*/, float /*pitch*/, bool /*loop*/, bool /*autoRelease*/)
{
    return nullptr;
}

SoundInstance* GameObject::PlaySoundId(int /*soundId*/, float /*pitch*/, bool /*loop*/, bool /*autoRelease*/)
{
    return nullptr;
}

float GameObject::GetSoundPan()
{
    return 0.0f;
}

float GameObject::GetSoundVolume()
{
    return 1.0f;
}

void GameObject::StopAnimSounds() { }

void GameObject::UpdateLoopSound() { }

void GameObject::StartMusic() { }

bool GameObject::HasLoopSound()
{
    return mLoopSound != -1;
}

void GameObject::StopMusicDelayed() { }

// ---------------------------------------------------------------------------
// Death, explosions and smoke

void GameObject::Die(GameObject* /*killer*/) { }

void GameObject::ConfigureSmoke(Particle* /*smoke*/) { }

void GameObject::SpawnNuclearExplosion() { }

void GameObject::DeathBlast() { }

void GameObject::SetKillDelay(float seconds)
{
    mKillDelay = seconds;
}

float GameObject::GetKillDelay()
{
    return mKillDelay;
}

bool GameObject::AlwaysDropsLoot()
{
    return false;
}

bool GameObject::IsNuclear()
{
    return false;
}

void GameObject::EmitBubbles() { }

bool GameObject::IsGroundVehicle()
{
    return false;
}

int GameObject::GetExplosionLevel()
{
    return mExplosionLevel;
}

void GameObject::SetExplosionLevel(int level)
{
    mExplosionLevel = level;
}

float GameObject::GetExplosionScale()
{
    return mExplosionScale;
}

void GameObject::SetExplosionScale(float scale)
{
    mExplosionScale = scale;
}

GameObject* GameObject::Explode(float /*scale*/, float /*spread*/, int /*level*/)
{
    return nullptr;
}

Vec2* GameObject::GetExplosionPoint(Vec2* out, float /*spread*/)
{
    return out;
}

void GameObject::UpdateExplosionQueue() { }

void GameObject::EmitSmoke(int /*count*/, const Vec2* /*at*/) { }

// ---------------------------------------------------------------------------
// Damage looks and compendium data

int GameObject::GetDamagePerSecond()
{
    return 0;
}

int GameObject::GetShotDamage()
{
    return 0;
}

int GameObject::GetDamageAnimCount()
{
    return static_cast<int>(mDamageAnims.size());
}

const std::string& GameObject::GetDamageAnimName(int index)
{
    if (index < 0 || index >= GetDamageAnimCount())
        return EmptyString();
    return mDamageAnims[static_cast<size_t>(index)];
}

int GameObject::GetDamageLayerCount()
{
    return static_cast<int>(mDamageLayers.size());
}

const std::string& GameObject::GetDamageLayerName(int index)
{
    if (index < 0 || index >= GetDamageLayerCount())
        return EmptyString();
    return mDamageLayers[static_cast<size_t>(index)];
}

void GameObject::UpdateDamageAnim(bool /*force*/) { }

int GameObject::GetDamageLevel()
{
    return mDamageLevel;
}

int GameObject::GetCompendiumCategory()
{
    return 0;
}

float GameObject::GetToughness()
{
    return 0.0f;
}

std::u16string GameObject::GetToughnessText()
{
    return std::u16string();
}

std::u16string GameObject::GetSpeedText()
{
    return std::u16string();
}

Vec2 GameObject::GetPreviewScale()
{
    return mPreviewScale;
}

float GameObject::GetHealthFraction()
{
    return 0.0f;
}

} // namespace AppLib
