/*
 * Builds a sub guarded by an invisible arc of edges and two bulb weak spots. The sub makes the
 * bulbs in its constructor and the field in Load, queues all three on the board in AddedToBoard,
 * and then listens to the board. Each Update puts the field on the sub's origin with the sub's
 * heading and the bulbs on the anim objects "innerbulb" and "outerbulb". As bulbs leave the board,
 * ObjectRemoved empties their slots, and the second departure kills the field. While the field
 * stands, only the board's player can hurt the sub, and every flag change on the sub is replayed
 * on the field and the held bulbs. The sub deletes a part itself only when it has no board; with a
 * board it marks the part dead.
 */
#include "src/vehicles/forcefieldsub.h"

#include "appframework/matrix3.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(SubForceField);
REGISTER_OBJECT_CLASS(SubWeakSpot);
REGISTER_OBJECT_CLASS(ForceFieldSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Indexed in step with mWeakSpots: [0] is the inner bulb and [1] the outer one.
constexpr const char* kBulbObjects[2] = { "innerbulb", "outerbulb" };

// Null when the factory gives nothing of this class; every caller skips null slots.
SubWeakSpot* CreateBulb()
{
    return dynamic_cast<SubWeakSpot*>(GetObjectFactory().CreateObjectByName("SubWeakSpot", true, false));
}

} // namespace

// ---------------------------------------------------------------------------
// The field

SubForceField::SubForceField()
{
    SetHitPoints(20);
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    // The field meets player shots and nothing else.
    mCollideFlags = FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_PLAYER_SHOT);
    UpdateBounds();
}

// Empty because the field has no anim.
void SubForceField::Load() { }

// Empty because the edges are made once in FinishAddedToBoard.
void SubForceField::BuildCollisionShape() { }

// Returns false because FinishAddedToBoard calls MarkTransformDirty itself once its edges exist.
bool SubForceField::ShapeBuildMarksTransformDirty()
{
    return false;
}

// No damage is ever applied, so the field's hit points never fall here; only an attacker other
// than the board's player gets the blocked sound.
void SubForceField::TakeHit(GameObject* attacker, int /*damage*/, float /*x*/, float /*y*/)
{
    if (!IsBoardPlayer(attacker))
        PlayBlockedSound(*this);
}

void SubForceField::FinishAddedToBoard()
{
    // With zero or fewer edges the field keeps no edges and its collision type is left unchanged.
    const int edges = GetTuningInt(0, TUNING_KEY, 8);
    if (edges <= 0)
        return;
    // Defaults: the span is 0.375 pi and the start is -0.225 pi, so the arc ends at 0.15 pi; the
    // step is 0.375 pi / 8, about 0.047 pi per edge.
    const float span = GetTuningFloat(0, TUNING_KEY, 0.375f) * kPi;
    const float start = -(GetTuningFloat(0, TUNING_KEY, 0.6f) * span);
    const float step = span / static_cast<float>(edges);
    // With the sub's default radius settings the field gets 0.75 × the sub's mRadius, its
    // GetRadius is 1.25 × that, and the arc lies at 0.9 × that, about 0.84 × the sub's mRadius.
    const float radius = GetTuningFloat(0, TUNING_KEY, 0.9f) * GetRadius();
    const float cx = GetTuningFloat(0, TUNING_KEY, -0.05f) * radius;
    const float cy = GetTuningFloat(0, TUNING_KEY, 0.0f) * radius;
    // The y term is negated, so a positive angle gives a smaller y.
    const auto point = [&](float angle) -> Vec2 {
        return { radius * std::cos(angle) + cx, -radius * std::sin(angle) + cy };
    };
    for (int k = 0; k < edges; ++k) {
        const Vec2 from = point(start + static_cast<float>(k) * step);
        const Vec2 to = point(start + static_cast<float>(k + 1) * step);
        CollisionEdge edge;
        edge.x0 = from.x;
        edge.y0 = from.y;
        edge.x1 = to.x;
        edge.y1 = to.y;
        mCollisionEdges.push_back(edge);
    }
    // The polygon type is set only after the edges are pushed, and the transform is then marked
    // dirty for the new shape.
    mCollisionType = COLLISION_POLY;
    MarkTransformDirty();
}

float SubForceField::GetRadius()
{
    return mRadius * GetTuningFloat(0, TUNING_KEY, 1.25f);
}

std::string SubForceField::GetInfoGroup()
{
    return "subforcefield";
}

// ---------------------------------------------------------------------------
// The bulbs

SubWeakSpot::SubWeakSpot()
{
    // A bulb is met and hurt by both limbs and player shots.
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_LIMB | FLAG_PLAYER_SHOT);
    mFlags |= FLAG_NOT_EDIBLE;
}

// ---------------------------------------------------------------------------
// The sub

ForceFieldSub::ForceFieldSub()
{
    mBaseSpeed = 0.45f;
    mTargetSpeed = 0.45f;
    mDifficulty = 45;
    mFlipNormals = true;
    // Tuned, default 1.5.
    SetRightOfWay(GetTuningFloat(0, TUNING_KEY, 1.5f));
    // The bulbs are made here, before Load, so Load can dress them. A factory failure leaves that
    // slot null for good.
    for (SubWeakSpot*& bulb : mWeakSpots) {
        bulb = CreateBulb();
        if (bulb)
            bulb->SetOwner(this);
    }
}

ForceFieldSub::~ForceFieldSub()
{
    // The board owns what it was handed: a bulb on it is only marked dead,
    // so that it leaves through the board's normal removal.
    for (SubWeakSpot*& bulb : mWeakSpots) {
        if (bulb && mBoard)
            bulb->SetDead(true);
        else
            delete bulb;
        bulb = nullptr;
    }
    // Without a board, nothing took the field over, so the sub deletes it directly.
    if (!mBoard) {
        delete mForceField;
        return;
    }
    // Stops ObjectRemoved calls reaching a sub that is going away.
    mBoard->RemoveListener(this);
    if (mForceField)
        mForceField->SetDead(true);
}

void ForceFieldSub::DressBulb(SubWeakSpot* bulb, const std::string& brokenLabel, const std::string& idleLabel)
{
    if (!bulb)
        return;
    // Each bulb gets its own clone, so its labels play independently of the sub's anim.
    bulb->SetAnim(AnimLib::CloneAnim(mAnim));
    bulb->mBrokenLabel = brokenLabel;
    bulb->PlayAnim(idleLabel, true);
}

void ForceFieldSub::Load()
{
    // mOwnerSub is set here and again in AddedToBoard.
    mForceField = dynamic_cast<SubForceField*>(GetObjectFactory().CreateObjectByName("SubForceField", true, false));
    if (mForceField)
        mForceField->mOwnerSub = this;
    // The sub's anim must exist before DressBulb clones it for each bulb.
    SetAnimByName("images/vehicles/forcefield_sub.m5k");
    DressBulb(mWeakSpots[0], "innerbulb_broken", "innerbulb_idle");
    DressBulb(mWeakSpots[1], "outerbulb_broken", "outerbulb_idle");
}

void ForceFieldSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    if (mForceField) {
        mForceField->mOwnerSub = this;
        mForceField->SetOwner(this);
        // The radius is set before AddObject queues the field. With the default 0.5 it is 0.75 ×
        // the sub's mRadius, because the sub's GetRadius is 1.5 × mRadius.
        mForceField->SetRadius(GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.5f));
    }
    // Out of the water the sub is moved to half its height; for example, y 400 becomes 200 with
    // the default.
    if (!(mFlags & FLAG_UNDERWATER))
        SetPosXY(mPos.x, mPos.y * GetTuningFloat(0, TUNING_KEY, 0.5f));
    board->AddObject(mForceField, false);
    // Removing first keeps the sub in the listener list once, even if it is added again.
    board->RemoveListener(this);
    board->mListeners.push_back(this);
    for (SubWeakSpot* bulb : mWeakSpots)
        board->AddObject(bulb, false);
}

void ForceFieldSub::RemovedFromBoard(BaseGame* board)
{
    board->RemoveListener(this);
    // Parts still held are marked dead while the sub has a board and deleted otherwise; each slot
    // is then emptied so the destructor does not touch them again.
    for (SubWeakSpot*& bulb : mWeakSpots) {
        if (!bulb)
            continue;
        if (mBoard)
            bulb->SetDead(true);
        else
            delete bulb;
        bulb = nullptr;
    }
    // The board has the field: marked dead, it leaves with the sub.
    if (mForceField)
        mForceField->SetDead(true);
    // Forgotten either way, so the destructor skips the field.
    mForceField = nullptr;
    // The vehicle's own removal runs last, after the parts are dealt with.
    EnemyVehicle::RemovedFromBoard(board);
}

void ForceFieldSub::Update()
{
    EnemyVehicle::Update();
    if (mForceField) {
        mForceField->SetAngle(mAngle);
        Matrix3 world;
        // The field takes the world position of the sub's origin, point (0,0) under the sub's
        // world transform.
        GetWorldTransform(&world);
        mForceField->SetPos(world.TransformPoint({ 0, 0 }));
    }
    // The bulbs are placed after the vehicle update, so they use this update's position.
    PlaceWeakSpots();
}

void ForceFieldSub::PlaceWeakSpots()
{
    const Vec2 world = GetWorldPos();
    for (int i = 0; i < 2; ++i) {
        SubWeakSpot* bulb = mWeakSpots[i];
        if (!bulb)
            continue;
        Vec2 offset;
        AnimObjectOffset(kBulbObjects[i], false, { 0, 0 }, &offset);
        // With the default tuning of 0 a bulb takes the sub's heading; the anim object gives only
        // the offset from the sub's world position.
        bulb->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi + mAngle);
        bulb->SetPos({ world.x + offset.x, world.y + offset.y });
        // One less than the sub's z order.
        bulb->SetZOrder(GetZOrder() - 1);
        bulb->UpdateFacing(true);
    }
}

void ForceFieldSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // While the field stands, hits from anyone but the board's player are dropped entirely.
    if (IsBoardPlayer(attacker) || !mForceField)
        EnemyVehicle::TakeHit(attacker, damage, x, y);
}

void ForceFieldSub::SetOwner(GameObject* owner)
{
    EnemyVehicle::SetOwner(owner);
    if (!mForceField)
        return;
    // The 10000-damage hits name the board's player as attacker, or null when there is no board.
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    for (SubWeakSpot* bulb : mWeakSpots) {
        if (!bulb)
            continue;
        const Vec2 at = bulb->GetWorldPos();
        bulb->TakeHit(player, 10000, at.x, at.y);
    }
}

float ForceFieldSub::GetRadius()
{
    return mRadius * GetTuningFloat(0, TUNING_KEY, 1.5f);
}

Vec2 ForceFieldSub::GetTargetPos()
{
    Vec2 target = EnemyVehicle::GetTargetPos();
    if (!(mFlags & FLAG_UNDERWATER)) {
        const float screenHeight = static_cast<float>(gGameApp->GetSystem().GetScreenHeight());
        // The offset scales with the screen: at 1080 lines, -30 × 1080/768 ≈ -42.2 is added to y.
        target.y += static_cast<float>(GetTuningInt(0, TUNING_KEY, -30)) * (screenHeight / 768.0f);
    }
    return target;
}

void ForceFieldSub::ObjectRemoved(GameObject* object)
{
    // The field leaving while still held ends the shielded state. EnemyVehicle::ClearFlags is
    // called directly, so nothing is passed on to the parts.
    if (object == mForceField) {
        mForceField = nullptr;
        EnemyVehicle::ClearFlags(FLAG_NOT_EDIBLE);
        return;
    }
    // Once the field is gone, bulb departures are not tracked here.
    if (!mForceField)
        return;
    for (SubWeakSpot*& bulb : mWeakSpots) {
        if (bulb == object)
            bulb = nullptr;
    }
    // One bulb left keeps the field up.
    if (mWeakSpots[0] || mWeakSpots[1])
        return;
    // Both bulbs are gone: the field falls with the second.
    if (mAnim)
        mAnim->HideObject("shield");
    // The field is killed and forgotten here, so its own later departure no longer matches
    // mForceField.
    mForceField->SetDead(true);
    mForceField = nullptr;
}

// ---------------------------------------------------------------------------
// Flags passed on while the field stands

template <typename Change> void ForceFieldSub::PassOn(Change change)
{
    // Nothing is passed on once the field is gone, even to bulbs still held.
    if (!mForceField)
        return;
    change(*mForceField);
    for (SubWeakSpot* bulb : mWeakSpots) {
        if (bulb)
            change(*bulb);
    }
}

void ForceFieldSub::SetFlags(uint32_t flags)
{
    EnemyVehicle::SetFlags(flags);
    // Each setter changes the sub first, then replays the same call, with the same captured
    // arguments, on the field and each held bulb.
    PassOn([flags](GameObject& part) { part.SetFlags(flags); });
}

void ForceFieldSub::AddFlags(uint32_t flags)
{
    EnemyVehicle::AddFlags(flags);
    PassOn([flags](GameObject& part) { part.AddFlags(flags); });
}

void ForceFieldSub::ClearFlags(uint32_t flags)
{
    EnemyVehicle::ClearFlags(flags);
    PassOn([flags](GameObject& part) { part.ClearFlags(flags); });
}

void ForceFieldSub::SetDamageFlags(uint32_t flags)
{
    EnemyVehicle::SetDamageFlags(flags);
    PassOn([flags](GameObject& part) { part.SetDamageFlags(flags); });
}

void ForceFieldSub::AddDamageFlags(uint32_t flags)
{
    EnemyVehicle::AddDamageFlags(flags);
    PassOn([flags](GameObject& part) { part.AddDamageFlags(flags); });
}

void ForceFieldSub::ClearDamageFlags(uint32_t flags)
{
    EnemyVehicle::ClearDamageFlags(flags);
    PassOn([flags](GameObject& part) { part.ClearDamageFlags(flags); });
}

void ForceFieldSub::SetCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::SetCollideFlags(flags, alsoDamage);
    PassOn([flags, alsoDamage](GameObject& part) { part.SetCollideFlags(flags, alsoDamage); });
}

void ForceFieldSub::AddCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::AddCollideFlags(flags, alsoDamage);
    PassOn([flags, alsoDamage](GameObject& part) { part.AddCollideFlags(flags, alsoDamage); });
}

void ForceFieldSub::ClearCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::ClearCollideFlags(flags, alsoDamage);
    PassOn([flags, alsoDamage](GameObject& part) { part.ClearCollideFlags(flags, alsoDamage); });
}

} // namespace AppLib
