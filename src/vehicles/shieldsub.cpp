/*
 * Builds submarines that carry shield pieces, separate enemies fixed to joints of the sub's anim.
 * Load creates each piece through the object factory, and Carry stores it in mShields with its
 * joint and hit label. AddedToBoard queues the pieces and registers the sub as a board listener,
 * Update sets them at their joints, and RemovedFromBoard marks them dead and forgets them. A hit
 * on a piece plays its label on the sub's anim. Every flag change on the sub is passed on to its
 * pieces, with the enemy bit stripped from damage and collide masks that are set or added. The
 * double shield sub carries two pieces from a table, and its air form differs only in anim and
 * parameter group.
 */
#include "src/vehicles/shieldsub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(SubShield);
REGISTER_OBJECT_CLASS(ShieldSub);
REGISTER_OBJECT_CLASS(DoubleShieldSub);
REGISTER_OBJECT_CLASS(DoubleShieldPlane);

namespace {

// Masks passed on to the pieces never make them touch or hurt enemies.
constexpr uint32_t WithoutEnemyBit(uint32_t mask)
{
    // Any other bit in the mask passes unchanged.
    return mask & ~static_cast<uint32_t>(GameObject::FLAG_ENEMY);
}

// The pieces of a double shield sub: anim, joint and hit label.
struct PieceRow {
    const char* anim;
    const char* joint;
    const char* hitLabel;
};
// Each row becomes one carried piece, in this order.
const PieceRow kDoublePieces[] = {
    { "images/vehicles/shield_inner.m5k", "tip_innershield", "inner hit" },
    { "images/vehicles/shield_outer.m5k", "tip_outershield", "outer hit" },
};

} // namespace

void PlayBlockedSound(GameObject& object)
{
    // The second argument is a random value, from -4 to 4 by default.
    object.PlaySound("SOUND_BLOCKED",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
}

// ---------------------------------------------------------------------------
// The piece

SubShield::SubShield()
{
    mFlags |= FLAG_AUTO_FLIP | FLAG_NOT_EDIBLE;
    SetRightOfWay(GetTuningFloat(0, TUNING_KEY, 1.5f));
}

void SubShield::Load()
{
    SetAnimByName("images/vehicles/shield1.m5k");
}

void SubShield::LoadParms()
{
    Enemy::LoadParms();
    UpdateDamageLayers();
}

void SubShield::Freeze(float seconds)
{
    // A piece with mFreezable cleared ignores freezing; the double shield sub's pieces are made
    // so.
    if (mFreezable)
        GameObject::Freeze(seconds);
}

void SubShield::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The blocked sound plays only once mHitFlashTime has run out, so hits during a flash stay
    // silent.
    if (mHitFlashTime <= 0)
        PlayBlockedSound(*this);
    Enemy::TakeHit(attacker, damage, x, y);
    // The layer follows the hit points left after the hit; then the sub's anim plays this piece's
    // own hit label once.
    UpdateDamageLayers();
    if (mOwnerSub && mOwnerSub->GetAnim())
        mOwnerSub->GetAnim()->PlayLabel(false, mHitLabel);
}

void SubShield::UpdateDamageLayers()
{
    // LostThirds answers 0 for a piece without a maximum rather than
    // dividing by it.
    ShowOnlyDamageLayer(mAnim, LostThirds(*this));
}

// ---------------------------------------------------------------------------
// The shield sub

ShieldSub::ShieldSub()
{
    mBaseSpeed = 0.45f;
    mTargetSpeed = 0.45f;
    mDifficulty = 65;
    BuildCollisionShape();
}

ShieldSub::~ShieldSub()
{
    // Leaves the board's listeners first, so the board holds no pointer to the deleted sub.
    StopListening();
    // Only pieces that never reached a board can still be held here: a
    // board's pieces were marked dead and forgotten when the sub left it.
    for (SubShield* piece : mShields)
        delete piece;
}

SubShield* ShieldSub::CreateShield()
{
    // Null when the factory makes nothing or something that is not a SubShield; callers then skip
    // the piece.
    return dynamic_cast<SubShield*>(GetObjectFactory().CreateObjectByName("subshield", true, false));
}

void ShieldSub::Carry(SubShield* piece, const std::string& joint, const std::string& hitLabel)
{
    // Binds the piece to a joint, a hit label and this sub as owner; mShields keeps it until the
    // sub leaves a board or is deleted.
    piece->mJointName = joint;
    piece->mHitLabel = hitLabel;
    piece->mOwnerSub = this;
    piece->SetOwner(this);
    mShields.push_back(piece);
}

void ShieldSub::Load()
{
    SetAnimByName("images/vehicles/Shieldsub1.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
    SubShield* piece = CreateShield();
    // Without a piece the sub loads bare and carries nothing.
    if (!piece)
        return;
    if (AnimLib::Anim* anim = piece->GetAnim()) {
        // The piece's anim shows its first, whole stage.
        anim->Update(1.0f);
        anim->HideObject("shield3");
        anim->HideObject("shield2");
        // The bounds are measured after the later stages' objects are hidden.
        piece->UpdateBounds();
        piece->PlayAnimIndex(0, false);
    }
    piece->UpdateDamageLayers();
    UpdateBounds();
    Carry(piece, "shieldjoint", "hit");
    piece->AddFlags(FLAG_AUTO_FLIP);
    // Placed once at load, so the piece starts at its joint before any update.
    PlaceShields();
}

void ShieldSub::Listen(BaseGame* board)
{
    // Removing first keeps a repeated Listen from registering the sub twice.
    board->RemoveListener(this);
    board->mListeners.push_back(this);
}

void ShieldSub::StopListening()
{
    if (mBoard)
        mBoard->RemoveListener(this);
}

void ShieldSub::QueueShields(BaseGame* board)
{
    for (SubShield* piece : mShields)
        board->AddObject(piece, false);
}

void ShieldSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    Listen(board);
    QueueShields(board);
    UpdateBounds();
}

void ShieldSub::RemovedFromBoard(BaseGame* board)
{
    // Pieces die with the sub. With the list cleared, later removal callbacks find nothing to
    // forget, and the destructor deletes none of these pieces.
    for (SubShield* piece : mShields)
        piece->SetDead(true);
    mShields.clear();
    StopListening();
    EnemyVehicle::RemovedFromBoard(board);
}

void ShieldSub::Update()
{
    EnemyVehicle::Update();
    PlaceShields();
}

void ShieldSub::PlaceShields()
{
    const Vec2 world = GetWorldPos();
    for (SubShield* piece : mShields) {
        Vec2 offset;
        // A joint the anim lacks leaves that piece where it was.
        if (!AnimObjectOffset(piece->mJointName, true, piece->mOffset, &offset))
            continue;
        const float width = mAnim ? mAnim->mBounds.w : 0.0f;
        const float height = mAnim ? mAnim->mBounds.h : 0.0f;
        // With default tuning the size terms add nothing: the piece sits at the sub's position
        // plus the joint's offset, turned with the sub.
        piece->SetPosXY(world.x + offset.x + GetTuningFloat(0, TUNING_KEY, 0.0f) * width,
            world.y + offset.y + GetTuningFloat(0, TUNING_KEY, 0.0f) * height);
        piece->SetAngle(mAngle);
    }
}

void ShieldSub::Draw(IGraphicsDevice* device)
{
    EnemyVehicle::Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

void ShieldSub::Forget(GameObject* object)
{
    // Only the first match is erased; returning at once avoids reusing the iterator that erase
    // invalidated.
    for (auto piece = mShields.begin(); piece != mShields.end(); ++piece) {
        if (*piece == object) {
            mShields.erase(piece);
            return;
        }
    }
}

void ShieldSub::ObjectRemoved(GameObject* object)
{
    // A removed board object drops out of mShields, so the sub never places or deletes it later.
    Forget(object);
}

void ShieldSub::EraseChild(GameObject* child)
{
    EnemyVehicle::EraseChild(child);
    Forget(child);
}

// ---------------------------------------------------------------------------
// Flags passed on to the pieces

void ShieldSub::SetFlags(uint32_t flags)
{
    EnemyVehicle::SetFlags(flags);
    // Pieces take the same flags; a mask containing FLAG_LIMB first zeroes the piece's collide
    // flags, damage too.
    for (SubShield* piece : mShields) {
        // A sub turned into a limb's kind leaves its pieces touching
        // nothing.
        if (flags & FLAG_LIMB)
            piece->SetCollideFlags(0, true);
        piece->SetFlags(flags);
    }
}

void ShieldSub::AddFlags(uint32_t flags)
{
    EnemyVehicle::AddFlags(flags);
    for (SubShield* piece : mShields) {
        // Here only a mask equal to FLAG_LIMB alone zeroes the pieces' collide flags; FLAG_LIMB
        // combined with other bits is just added.
        if (flags == FLAG_LIMB)
            piece->SetCollideFlags(0, true);
        piece->AddFlags(flags);
    }
}

void ShieldSub::ClearFlags(uint32_t flags)
{
    EnemyVehicle::ClearFlags(flags);
    for (SubShield* piece : mShields)
        piece->ClearFlags(flags);
}

void ShieldSub::SetDamageFlags(uint32_t flags)
{
    EnemyVehicle::SetDamageFlags(flags);
    // Pieces get the mask without the enemy bit; the clearing calls pass their masks on unchanged.
    for (SubShield* piece : mShields)
        piece->SetDamageFlags(WithoutEnemyBit(flags));
}

void ShieldSub::AddDamageFlags(uint32_t flags)
{
    EnemyVehicle::AddDamageFlags(flags);
    for (SubShield* piece : mShields)
        piece->AddDamageFlags(WithoutEnemyBit(flags));
}

void ShieldSub::ClearDamageFlags(uint32_t flags)
{
    EnemyVehicle::ClearDamageFlags(flags);
    for (SubShield* piece : mShields)
        piece->ClearDamageFlags(flags);
}

void ShieldSub::SetCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::SetCollideFlags(flags, alsoDamage);
    // Collide masks are stripped the same way, and the alsoDamage choice passes through.
    for (SubShield* piece : mShields)
        piece->SetCollideFlags(WithoutEnemyBit(flags), alsoDamage);
}

void ShieldSub::AddCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::AddCollideFlags(flags, alsoDamage);
    for (SubShield* piece : mShields)
        piece->AddCollideFlags(WithoutEnemyBit(flags), alsoDamage);
}

void ShieldSub::ClearCollideFlags(uint32_t flags, bool alsoDamage)
{
    EnemyVehicle::ClearCollideFlags(flags, alsoDamage);
    for (SubShield* piece : mShields)
        piece->ClearCollideFlags(flags, alsoDamage);
}

// ---------------------------------------------------------------------------
// The double shield sub and its air form

DoubleShieldSub::DoubleShieldSub()
{
    // In the constructor mShields is still empty, so only the sub's own flags change.
    ShieldSub::SetFlags(mFlags | FLAG_AUTO_FLIP);
    mBaseSpeed = 0.45f;
    mTargetSpeed = 0.45f;
    mDifficulty = 45;
    SetRightOfWay(GetTuningFloat(0, TUNING_KEY, 2.0f));
}

void DoubleShieldSub::Load()
{
    // mAnimName picks the body; the air form sets it in its constructor.
    SetAnimByName(mAnimName);
    for (const PieceRow& row : kDoublePieces) {
        SubShield* piece = CreateShield();
        // A piece the factory fails to make is skipped, and the other one is still carried.
        if (!piece)
            continue;
        piece->AddFlags(FLAG_AUTO_FLIP);
        piece->mFreezable = false;
        piece->SetAnim(AnimLib::GetAnim(row.anim));
        piece->PlayAnimIndex(0, false);
        // Starts half the radius along x until PlaceShields sets it at its joint.
        piece->SetPosXY(GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.5f), 0);
        piece->UpdateDamageLayers();
        Carry(piece, row.joint, row.hitLabel);
    }
    PlaceShields();
}

void DoubleShieldSub::AddedToBoard(BaseGame* board)
{
    // The same steps as the shield sub's joining, with the listener added last.
    EnemyVehicle::AddedToBoard(board);
    QueueShields(board);
    UpdateBounds();
    Listen(board);
}

void DoubleShieldSub::Update()
{
    ShieldSub::Update();
    for (SubShield* piece : mShields) {
        // Set after ShieldSub::Update has placed the pieces, so these offsets, zero by default,
        // apply at the next placement.
        piece->mOffset = { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) };
    }
}

void DoubleShieldSub::InitBubbleOffset()
{
    // By default the bubble point sits 0.55 radius toward negative x and level with the centre.
    mBubbleOffset
        = { GetRadius() * GetTuningFloat(0, TUNING_KEY, -0.55f), GetRadius() * GetTuningFloat(0, TUNING_KEY, -0.0f) };
}

std::pair<int, int> DoubleShieldSub::GetAnimSize()
{
    const std::pair<int, int> size = ShieldSub::GetAnimSize();
    // Scaled and truncated: a 100 by 80 anim reports 135 by 108.
    const float factor = GetTuningFloat(0, TUNING_KEY, 1.35f);
    return { static_cast<int>(static_cast<float>(size.first) * factor),
        static_cast<int>(static_cast<float>(size.second) * factor) };
}

float DoubleShieldSub::GetRadius()
{
    // The radius times a tuned factor, 1 by default; the pieces' start and the bubble offset use
    // it.
    return mRadius * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

DoubleShieldPlane::DoubleShieldPlane()
{
    mAnimName = "images/vehicles/doubleshieldplane.m5k";
}

std::string DoubleShieldPlane::GetParmsGroup()
{
    // Reads the double shield sub's parameters.
    return "doubleshieldsub";
}

} // namespace AppLib
