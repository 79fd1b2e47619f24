#include "src/vehicles/dnasub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(DNASub);
REGISTER_OBJECT_CLASS(DNAExplosion);

namespace {

// The anim object the carried picture takes the place of.
constexpr const char* kCarriedObject = "dna";
constexpr const char* kBurstImage = "images/explosion/dna_explosion";
constexpr int kBurstDepth = 37;
constexpr int kBurstDamage = 10000;

// The drawing origin of the device, set to (0, 0) while the object lives
// and put back after.
class ZeroedOrigin {
public:
    explicit ZeroedOrigin(IGraphicsDevice* device)
        : mDevice(device)
        , mX(device->mOriginX)
        , mY(device->mOriginY)
    {
        device->mOriginX = 0;
        device->mOriginY = 0;
    }
    ~ZeroedOrigin()
    {
        mDevice->mOriginX = mX;
        mDevice->mOriginY = mY;
    }
    ZeroedOrigin(const ZeroedOrigin&) = delete;
    ZeroedOrigin& operator=(const ZeroedOrigin&) = delete;

private:
    IGraphicsDevice* mDevice;
    int mX;
    int mY;
};

} // namespace

// ---------------------------------------------------------------------------
// The carrier

DNASub::DNASub()
    : mAppearDelay(GetTuningFloat(0, TUNING_KEY, 5.0f))
{
    mBaseSpeed = RandomFloatRange(0.54f, 0.66f);
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.05f);
    SetHitPoints(1);
    mShotTimer = 0;
    mDifficulty = 15;
    mFlags |= FLAG_NOT_EDIBLE;
}

DNASub::~DNASub()
{
    delete mDNA;
}

void DNASub::Load()
{
    LoadCarrierAnim("images/vehicles/DNA_sub.m5k");
    delete mDNA;
    mDNA = new DNA(nullptr, true);
}

void DNASub::LoadCarrierAnim(const std::string& file)
{
    SetAnimByName(file);
    RestartAnim();
}

void DNASub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    SetCollidable(false);
    SetVisible(false);
}

int DNASub::LiveMemberCount() const
{
    return mBoard ? mBoard->mActiveLevelMemberCount + mBoard->mActiveWaveMemberCount : 0;
}

void DNASub::Update()
{
    const int liveMembers = LiveMemberCount();
    if (mAppearDelay > 0) {
        // With the wave almost over the wait ends on this update.
        if (mBoard && liveMembers <= 2)
            mAppearDelay = StepSeconds();
        mAppearDelay -= StepSeconds();
        if (mAppearDelay > 0)
            return;
        SetVisible(true);
    }
    UpdateHittable();
    if (mBoard && liveMembers == 1)
        mTargetSpeed = mBaseSpeed * GetTuningFloat(0, TUNING_KEY, 1.5f) * ScreenScale();
    EnemyVehicle::Update();
    if (mDNA) {
        mDNA->SetGrowing(false);
        mDNA->SetScaleXY(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.37f));
        mDNA->Update();
    }
}

void DNASub::UpdateHittable()
{
    const bool hittable = GetCollisionType() != COLLISION_NONE && mCollidable && !IsDead();
    if (hittable || !mOnScreen)
        return;
    mOnScreenTime += StepSeconds();
    if (mOnScreenTime >= GetTuningFloat(0, TUNING_KEY, 1.0f))
        SetCollidable(true);
}

void DNASub::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // The carrier never brings the player down to no hit points.
    if (mBoard && other == mBoard->mPlayer && other->GetHitPoints() <= mDamage)
        return;
    EnemyVehicle::DoDamage(contact);
}

// ---------------------------------------------------------------------------
// The win

void DNASub::SetDead(bool dead)
{
    EnemyVehicle::SetDead(dead);
    // Only a removal wins: taking the mark back off is no removal.
    if (dead)
        StartWin();
}

void DNASub::Die(GameObject* killer)
{
    EnemyVehicle::Die(killer);
    StartWin();
}

void DNASub::StartWin()
{
    if (!mBoard || !mBoard->mPlayer || mBoard->mPlayer->IsKilled())
        return;
    mBoard->StartLevelWin(mPos.x, mPos.y);
}

// ---------------------------------------------------------------------------
// Drawing

void DNASub::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    DrawOnCarrierObject(device, info, mDNA);
}

void DNASub::DrawOnCarrierObject(
    IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info, GameObject* picture)
{
    if (!picture || !info->name || !info->matrix || std::strcmp(info->name, kCarriedObject) != 0)
        return;
    // The object's transform leaves out the device's drawing origin (the
    // view's scroll and the shake), which the anim adds to every image it
    // draws. The ball draws at absolute positions with the origin zeroed, so
    // the origin goes into the pushed transform instead, and the carried
    // picture is drawn with the origin at zero.
    Matrix3 placed;
    placed.Translate(static_cast<float>(device->mOriginX), static_cast<float>(device->mOriginY));
    placed = placed * *info->matrix;
    ZeroedOrigin origin(device);
    device->PushTransform(placed, true);
    picture->Draw(device);
    device->PopTransform();
}

// ---------------------------------------------------------------------------
// The burst

DNAExplosion::DNAExplosion()
{
    mDamage = kBurstDamage;
    mFlags = FLAG_LIMB | FLAG_PLAYER_SHOT | FLAG_ENEMY_SHOT | FLAG_NOT_EDIBLE | FLAG_ALL_CONTACTS;
    SetCollideFlags(FLAG_ENEMY, false);
    SetDamageFlags(FLAG_ENEMY);
    SetCollidable(true);
    mZOrder = kBurstDepth;
}

DNAExplosion::~DNAExplosion() = default;

void DNAExplosion::Load()
{
    mImage = gGameApp->GetImageIfPresent(kBurstImage);
}

void DNAExplosion::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    gGameApp->PlaySound("SOUND_EXPLOSION_NUCLEAR", 1.0f, false, true, false);
    gGameApp->PlaySound("SOUND_DNA_AWARD", 1.0f, false, true, false);
}

float DNAExplosion::GetRadius()
{
    // Without its picture the burst has no size: it touches and sweeps
    // nothing, and the win goes on without it.
    const Image* image = mImage.Get();
    if (!image)
        return 0.0f;
    return mGrowth * (static_cast<float>(image->GetWidth()) / 2.0f);
}

void DNAExplosion::Update()
{
    GameObject::Update();
    mGrowth += GetTuningFloat(0, TUNING_KEY, 0.4f);
    if (mBoard && CoversBoard())
        Sweep();
}

bool DNAExplosion::CoversBoard()
{
    const float radius = GetRadius();
    const float width = static_cast<float>(mBoard->mWidth);
    const float left = mBoard->GetViewOrigin().x;
    const float centre = mPos.x + left;
    const float margin = GetTuningFloat(0, TUNING_KEY, 0.5f) * width;
    return centre - radius <= left - margin && centre + radius >= left + width + margin;
}

void DNAExplosion::Sweep()
{
    // By index: an object marked dead may start the win, which only queues
    // what it adds.
    const BaseGame::ObjectList& objects = mBoard->mObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i];
        if (object != this && (object->AsEnemy() || (object->mFlags & FLAG_ENEMY_SHOT)))
            object->SetDead(true);
    }
}

bool DNAExplosion::CanDamage(GameObject* other, int flags)
{
    if (std::find(mHitObjects.begin(), mHitObjects.end(), other->mId) != mHitObjects.end())
        return false;
    return GameObject::CanDamage(other, flags);
}

void DNAExplosion::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    if (!other->IsDead())
        GameObject::DoDamage(contact);
    mHitObjects.push_back(other->mId);
}

void DNAExplosion::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void DNAExplosion::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

bool DNAExplosion::IsKilled()
{
    return false;
}

void DNAExplosion::Draw(IGraphicsDevice* device)
{
    GameObject::Draw(device);
    Image* image = mImage.Get();
    if (!image)
        return;
    const float radius = GetRadius();
    const int side = static_cast<int>(2.0f * radius);
    device->SetColorRGBA(255, 255, 255, 255);
    device->DrawImageStretched(
        image, static_cast<int>(mPos.x - radius), static_cast<int>(mPos.y - radius), side, side);
}

} // namespace AppLib

// ---------------------------------------------------------------------------
// The shell carrier

REGISTER_OBJECT_CLASS(ShellSub);

ShellSub::ShellSub() = default;

ShellSub::~ShellSub()
{
    delete mShell;
}

void ShellSub::Load()
{
    LoadCarrierAnim("images/vehicles/shell_sub.m5k");
    delete mShell;
    mShell = new AppLib::GameObject();
    mShell->SetAnimByName("images/vehicles/dnasub_shell.m5k");
}

void ShellSub::AddedToBoard(AppLib::BaseGame* board)
{
    DNASub::AddedToBoard(board);
    if (mShell)
        mShell->PlayAnim("idle", true);
}

void ShellSub::Update()
{
    DNASub::Update();
    if (!mShell)
        return;
    mShell->Update();
    mShell->SetScaleXY(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
}

void ShellSub::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    DNASub::BeginNamedDraw(device, info);
    DrawOnCarrierObject(device, info, mShell);
}

std::string ShellSub::GetParmsGroup()
{
    return "DNASub";
}
