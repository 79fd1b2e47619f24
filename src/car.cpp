#include "src/car.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/cityprop.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(Car);

namespace {

constexpr int kCarDepth = 32;
constexpr int kGlassLayer = 33;
constexpr int kDebrisLayer = 34;
constexpr int kGlassShards = 30;
// The glass shards' labels are "0" to kGlassLabels - 1.
constexpr uint32_t kGlassLabels = 6;
const char* const kGlassAnim = "images/city/common/glass.m5k";
const char* const kCrushSound = "SOUND_CAR_CRUSH";
const char* const kAlarmSound = "SOUND_CAR_ALARM";

// Where a thrown particle starts, in shares of the car's radius about its
// position, and its gravity, in shares of the board's height.
struct ThrowSpread {
    float minU;
    float maxU;
    float minV;
    float maxV;
    float minGravity;
    float maxGravity;
};

// Puts the particle on the car's board, on the layer, at a random place of
// the spread, flying off at a random speed with a random gravity, for 2 to
// 3 seconds. Without a board the particle is deleted.
void Throw(Car& car, Particle* particle, const ThrowSpread& spread, int layer)
{
    BaseGame* board = car.mBoard;
    if (!board) {
        delete particle;
        return;
    }
    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    const Vec2 at = car.GetPos();
    const float u = RandomFloatRange(spread.minU, spread.maxU);
    const float v = RandomFloatRange(spread.minV, spread.maxV);
    particle->SetPosXY(at.x + u * car.mRadius, at.y + v * car.mRadius);
    const float vx
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, 0.002f));
    const float vy
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.002f), GetTuningFloat(0, TUNING_KEY, 0.001f));
    particle->mVelocity = { vx * width, vy * height };
    particle->mGravity = RandomFloatRange(spread.minGravity, spread.maxGravity) * height;
    particle->SetLifetime(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)));
    board->AddParticle(particle, layer);
}

} // namespace

Car::Car()
{
    mFlags = FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_LIMB;
    mDamageFlags = 0;
    mZOrder = kCarDepth;
    mHitPoints = 1;
    mMaxHitPoints = 1;
    mDamage = 0;
    mCollisionOffset = { 0.0f, GetTuningFloat(0, TUNING_KEY, -10.0f) * ScreenScale() };
}

Car::~Car() = default;

void Car::AddedToBoard(BaseGame* board)
{
    mZOrder = kCarDepth;
    GameObject::AddedToBoard(board);
}

void Car::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(name);
    if (!mAnim)
        return;
    mAnim->GotoFrame(0, true);
    mHasCrushed2 = mAnim->FindLabel("crushed2") >= 0;
    mDebrisLabels.clear();
    for (int n = 1;; ++n) {
        const std::string label = StrFormat("particle%d", n);
        if (mAnim->FindLabel(label) < 0)
            break;
        mDebrisLabels.push_back(label);
    }
}

void Car::LoadParms() { }

// ---------------------------------------------------------------------------
// Hits and the wreck

bool Car::CanBeHitBy(GameObject* attacker)
{
    return CityPropCanBeHitBy(*this, attacker);
}

void Car::OnCollide(Contact& contact)
{
    TakeHit(contact.other, 0, contact.x, contact.y);
}

void Car::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mHitPoints <= 0 || !CanBeHitBy(attacker))
        return;
    GameObject::TakeHit(attacker, damage, x, y);
    mHitPoints = 0;
    Die(attacker);
}

void Car::Die(GameObject* /*killer*/)
{
    Shake();
    if (mAnim) {
        const bool second = mHasCrushed2 && RandomInt(10) == 1;
        mAnim->PlayLabel(false, second ? "crushed2" : "crushed");
    }
    PlaySound(kCrushSound, 0.0f, false, true);
    SetCollidable(false);
    if (RandomInt(100) < 15)
        PlaySound(kAlarmSound, 0.0f, false, true);
    ThrowGlass();
    SpawnDebris();
}

void Car::Shake()
{
    mShakeTime = GetTuningFloat(0, TUNING_KEY, 0.5f);
}

void Car::ThrowGlass()
{
    const ThrowSpread spread { GetTuningFloat(0, TUNING_KEY, -0.3f), GetTuningFloat(0, TUNING_KEY, 0.3f),
        GetTuningFloat(0, TUNING_KEY, -0.75f), GetTuningFloat(0, TUNING_KEY, 0.1f),
        GetTuningFloat(0, TUNING_KEY, 0.00001f), GetTuningFloat(0, TUNING_KEY, 0.0001f) };
    for (int i = 0; i < kGlassShards; ++i) {
        AnimLib::Anim* anim = AnimLib::GetAnim(kGlassAnim);
        if (!anim)
            return;
        // The shard hears of its anim's end (which kills it) only once its
        // label plays.
        anim->mCallbacksEnabled = false;
        auto* shard = new Particle(anim);
        anim->PlayLabel(false, StrFormat("%u", RandomInt(kGlassLabels)));
        anim->mCallbacksEnabled = true;
        shard->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 0.25f));
        Throw(*this, shard, spread, kGlassLayer);
    }
}

void Car::SpawnDebris()
{
    if (mDebrisLabels.empty() || !mAnim)
        return;
    const ThrowSpread spread { GetTuningFloat(0, TUNING_KEY, -0.8f), GetTuningFloat(0, TUNING_KEY, 0.8f),
        GetTuningFloat(0, TUNING_KEY, -0.75f), GetTuningFloat(0, TUNING_KEY, -0.3f),
        GetTuningFloat(0, TUNING_KEY, 0.00005f), GetTuningFloat(0, TUNING_KEY, 0.0001f) };
    const int count = RandomIntRange(15, 20);
    for (int i = 0; i < count; ++i) {
        const std::string& label = mDebrisLabels[RandomInt(static_cast<uint32_t>(mDebrisLabels.size()))];
        // A still copy: the piece keeps the label's first picture.
        AnimLib::Anim* copy = mAnim->Clone();
        copy->mCallbacksEnabled = false;
        auto* piece = new Particle(copy);
        copy->PlayLabel(false, label);
        copy->mSpeed = 0;
        copy->mCallbacksEnabled = true;
        piece->SetScaleUniform(1.0f);
        Throw(*this, piece, spread, kDebrisLayer);
    }
}

// ---------------------------------------------------------------------------
// The shake

void Car::Update()
{
    GameObject::Update();
    const float step = StepSeconds();
    if (mShakeTime > 0) {
        mShakeTime -= step;
        mJoltTimer -= step;
        if (mJoltTimer <= 0) {
            const float x
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
            const float y
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.5f), GetTuningFloat(0, TUNING_KEY, 1.5f));
            mJoltOffset = { x, y };
            mJoltTimer
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.25f));
        }
    }
    // The shake that just ran out stands still in the same step.
    if (!(mShakeTime > 0))
        mJoltOffset = {};
    mShakeOffset = mJoltOffset;
    mShakeOffsetTime = 0;
    mShakeDuration = 0;
}

} // namespace AppLib

// ---------------------------------------------------------------------------
// The truck

REGISTER_OBJECT_CLASS(Truck);

Truck::~Truck() = default;

void Truck::Load()
{
    SetAnimByName("images/city/common/city_car9.m5k");
    PlayAnim("idle", false);
}

void Truck::TakeHit(AppLib::GameObject* /*attacker*/, int /*damage*/, float x, float /*y*/)
{
    // A truck of no size has no length to divide into thirds.
    if (mRadius <= 0)
        return;
    const float share = (x - (GetPos().x - mRadius)) / (2.0f * mRadius);
    // Left of the truck, and a point that is not a number, crush nothing.
    if (!(share >= 0))
        return;
    const int stage = static_cast<int>(std::min(3.0f * share, 2.0f));
    if (stage <= mCrushLevel)
        return;
    mCrushLevel = stage;
    PlayAnim(StrFormat("crush%d", stage + 1), false);
    PlaySound("SOUND_CAR_CRUSH",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
    Shake();
    SpawnDebris();
}
