/*
 * Gives street cones their row placement and their knocked flight. When a cone joins a board it
 * may add companions from the object factory. A collision calls Die, which launches the cone. Each
 * Update then runs Tumble until a bounce is too weak to carry on. The field size, taken from the
 * board or else the screen, scales both the launch speed and the gravity.
 */
#include "src/cone.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/cityprop.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

// Registers Cone with the object factory.
REGISTER_OBJECT_CLASS(Cone);

namespace {

constexpr float kPi = static_cast<float>(M_PI);

// The board's size; the screen's for a cone on no board.
Vec2 FieldSize(const BaseGame* board)
{
    // The screen size is the fallback for a cone that is not on a board.
    if (board)
        return { static_cast<float>(board->mWidth), static_cast<float>(board->mHeight) };
    return { static_cast<float>(gGameApp->GetSystem().GetScreenWidth()),
        static_cast<float>(gGameApp->GetSystem().GetScreenHeight()) };
}

} // namespace

Cone::Cone()
{
    mFlags |= FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_ENEMY | FLAG_LIMB | FLAG_PLAYER_SHOT | FLAG_SORT_BY_Y;
    mZOrder = 28;
    // Hit points come from tuning, 1 by default, and the maximum is set to match.
    mHitPoints = GetTuningInt(0, TUNING_KEY, 1);
    mMaxHitPoints = mHitPoints;
    mDamage = 0;
}

Cone::~Cone() = default;

void Cone::Load()
{
    SetAnimByName("images/city/common/cone.m5k");
    PlayAnim("idle", false);
}

void Cone::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // The base call comes first; the row is added only while mSpawnRow is set.
    if (mSpawnRow && board)
        SpawnRow(*board);
}

void Cone::SpawnRow(BaseGame& board)
{
    const float radius = GetRadius();
    Vec2 step;
    int count = 0;
    // A coin toss picks the layout. The horizontal row is spaced 3 radii apart. The diagonal row
    // steps one radius on each axis, and the cone first moves back by 0.3 of a step.
    if (RandomBool()) {
        count = GetTuningInt(0, TUNING_KEY, 2);
        step = { std::trunc(GetTuningFloat(0, TUNING_KEY, 3.0f) * radius), 0.0f };
    } else {
        const float diagonal = std::trunc(GetTuningFloat(0, TUNING_KEY, 1.0f) * radius);
        step = { diagonal, std::trunc(GetTuningFloat(0, TUNING_KEY, 1.0f) * radius) };
        count = GetTuningInt(0, TUNING_KEY, 2);
        const float back = GetTuningFloat(0, TUNING_KEY, -0.3f);
        SetPos({ mPos.x + step.x * back, mPos.y + step.y * back });
    }
    Vec2 point = mPos;
    // Adds count - 1 companions, each one step past the previous. For example, radius 20 on the
    // horizontal path gives one companion 60 pixels along.
    for (int i = 0; i < count - 1; ++i) {
        point = { point.x + step.x, point.y + step.y };
        GameObject* made = GetObjectFactory().CreateObjectByName("cone", true, false);
        auto* companion = dynamic_cast<Cone*>(made);
        // Anything else the factory returns is deleted and the row stops there.
        if (!companion) {
            delete made;
            return;
        }
        // Clearing the flag stops each companion from spawning a row of its own when it joins the
        // board.
        companion->mSpawnRow = false;
        companion->SetPos(point);
        board.AddObject(companion, false);
    }
}

void Cone::Update()
{
    GameObject::Update();
    if (mTumbling)
        Tumble();
}

void Cone::Tumble()
{
    const float dt = StepSeconds();
    const float height = FieldSize(mBoard).y;
    Vec2 pos = { mPos.x + mVelocity.x * dt, mPos.y + mVelocity.y * dt };
    // Above the ground line, each step adds 0.03 of the field height to the downward speed; y
    // grows downward.
    if (pos.y < mGroundY) {
        mVelocity.y += GetTuningFloat(0, TUNING_KEY, 0.03f) * height;
    } else {
        // A bounce reverses and damps the vertical speed to 0.5 to 0.65 of its value, slows the
        // sideways drift and picks a new spin. Landing at 150 leaves at most 97.5, below the 100
        // threshold, so the cone comes to rest.
        mVelocity.y = -(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.65f))
            * mVelocity.y);
        mVelocity.x *= RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.75f));
        mSpinSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)) * kPi;
        pos.y = mGroundY;
        if (std::fabs(mVelocity.y) < GetTuningFloat(0, TUNING_KEY, 100.0f)) {
            mVelocity = {};
            mTumbling = false;
        }
    }
    SetPos(pos);
    SetAngle(mAngle + mSpinSpeed * dt);
}

void Cone::OnCollide(Contact& /*contact*/)
{
    // Any contact at all knocks the cone.
    Die(nullptr);
}

void Cone::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

bool Cone::CanDamage(GameObject* /*other*/, int /*flags*/)
{
    return false;
}

void Cone::LoadParms() { }

bool Cone::CanBeHitBy(GameObject* attacker)
{
    // Defers to the shared city-prop rule.
    return CityPropCanBeHitBy(*this, attacker);
}

void Cone::Die(GameObject* /*killer*/)
{
    PlayAnim("crush", false);
    PlaySound("SOUND_CONE_BUMP", RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
        false, true);
    SetCollidable(false);
    // The ground line is the height at which the cone was hit.
    mGroundY = mPos.y;
    mTumbling = true;
    // The cone is made non-collidable and its collide flags are cleared, so it touches nothing
    // while tumbling.
    SetCollideFlags(0, true);
    const Vec2 field = FieldSize(mBoard);
    // The launch speed is scaled by the field: upward at 0.5 to 0.75 of its height, and sideways
    // at up to 0.3 of its width. A 720-pixel-high field gives between -540 and -360 pixels per
    // second.
    mVelocity.y = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.75f), GetTuningFloat(0, TUNING_KEY, -0.5f)) * field.y;
    mVelocity.x = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.3f), GetTuningFloat(0, TUNING_KEY, 0.3f)) * field.x;
    mSpinSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * kPi;
}

} // namespace AppLib
