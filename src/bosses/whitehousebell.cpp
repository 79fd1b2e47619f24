/*
 * Runs the bell that hangs from the walking building's bell arm, placing the arm's chain each
 * step. Its anim's "bong" event strikes the ground: it damages an overlapping player through a
 * forced contact, freezes the chain and throws debris. Ordinary touching never hurts the player.
 * After a strike, player collision stays off until the two no longer overlap. Hits are passed on
 * to the bell arm, each rise in damage level brings explosions and a new layer, and the killing
 * rise breaks the bell into anim chunks.
 */
#include "src/bosses/whitehousebell.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/bosses/bellchain.h"
#include "src/bosses/boss.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"
#include "src/vehicles/vehicle.h"

#include <algorithm>

namespace AppLib {

namespace {

// What the player's own body deals by touching an enemy.
constexpr int kPlayerTouch = 10000;
constexpr int kChunkLayer = 35;

// The street the bell throws up where it lands: small clods up and to the
// left, spinning.
CraterDebris BongDebris()
{
    CraterDebris debris;
    debris.imagePrefix = "images/bosses/whitehouse/whitehouse_groundparticle";
    debris.minScale = 0.5f;
    debris.maxScale = 0.75f;
    debris.riseMin = -0.015f;
    debris.riseMax = -0.002f;
    debris.gravityMin = 0.0002f;
    debris.gravityMax = 0.0002f;
    debris.minCount = 25;
    debris.maxCount = 30;
    debris.offset = { -0.05f, 0.075f };
    debris.driftMin = -0.002f;
    debris.driftMax = -0.001f;
    debris.spin = 1.0f;
    return debris;
}

} // namespace

WhiteHouseBell::WhiteHouseBell()
{
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    const bool hard = gGameApp && gGameApp->GetGameType() == "hard";
    mHitPoints = hard ? GetTuningInt(0, TUNING_KEY, 4000) : GetTuningInt(0, TUNING_KEY, 3000);
    mMaxHitPoints = mHitPoints;
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    SetCollideFlags(FLAG_LIMB | FLAG_PLAYER_SHOT, true);
}

void WhiteHouseBell::Load()
{
    SetAnimByName("images/bosses/whitehouse/mechforce1_bell.m5k");
    GameObject::PlayAnim("idle", true);
    if (mAnim)
        mAnim->mListener = this;
    GameObject::Load();
    ShowDamageLayer();
}

void WhiteHouseBell::Update()
{
    GameObject::Update();
    if (mBellArm)
        mBellArm->PlaceChain();
    if (!mPlayerCollisionOff)
        return;
    // Cleared first: the overlap test asks whether the bell may collide.
    mPlayerCollisionOff = false;
    // While the player still overlaps, collision stays off and is tested again next step; the bell
    // becomes collidable again only once they are apart, so a struck player is not hit again while
    // standing inside it.
    if (OverlapsPlayer())
        mPlayerCollisionOff = true;
    else
        SetCollidable(true);
}

void WhiteHouseBell::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "bong")
        StrikeGround();
}

void WhiteHouseBell::AnimDone(AnimLib::Anim* /*anim*/)
{
    // A broken bell keeps its "explode": "idle" would show it whole again,
    // and would replace a one-frame "explode" before its pieces are read.
    if (IsKilled())
        return;
    GameObject::PlayAnim("idle", true);
}

void WhiteHouseBell::StrikeGround()
{
    AddCollideFlags(FLAG_LIMB, true);
    if (OverlapsPlayer()) {
        GameObject* player = mBoard->mPlayer;
        Contact contact;
        contact.other = player;
        const Vec2 at = player->GetPos();
        contact.x = at.x;
        contact.y = at.y;
        contact.canDamage = true;
        contact.collides = true;
        // The flag lets DoDamage pass the player through for this one contact, and is cleared
        // right after so that normal touches stay harmless.
        mForcedDamage = true;
        DoDamage(contact);
        mForcedDamage = false;
    }
    if (mBellArm && mBellArm->mChain)
        mBellArm->mChain->mFrozen = true;
    ThrowGroundDebris(*this, GetWorldPos(), BongDebris());
}

void WhiteHouseBell::PreDrawChild(IGraphicsDevice* /*device*/, AnimLib::AnimCallbackInfo* info)
{
    // Keeps the matrix of the last drawn image or child, so explosions come from where the bell
    // was actually drawn.
    if (info->matrix && (info->image || info->child))
        mChildMatrix = *info->matrix;
}

Vec2* WhiteHouseBell::GetExplosionPoint(Vec2* out, float /*spread*/)
{
    *out = mChildMatrix.TransformPoint({ 0, 0 });
    return out;
}

bool WhiteHouseBell::CanCollideWith(GameObject* other, int flags)
{
    if (mPlayerCollisionOff && IsBoardPlayer(other))
        return false;
    return Enemy::CanCollideWith(other, flags);
}

void WhiteHouseBell::DoDamage(Contact& contact)
{
    if (IsBoardPlayer(contact.other)) {
        // Unforced contact with the player deals nothing; a forced one also makes the bell
        // uncollidable until Update sees the two apart.
        if (!mForcedDamage)
            return;
        mPlayerCollisionOff = true;
        SetCollidable(false);
    }
    GameObject::DoDamage(contact);
}

void WhiteHouseBell::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (IsKilled())
        return;
    // The player's own touch (0 damage, or the body's 10000) is ignored, so only real attacks
    // count.
    if (IsBoardPlayer(attacker) && (damage == 0 || damage == kPlayerTouch))
        return;
    Enemy::TakeHit(attacker, damage, x, y);
    // The bell arm receives the same hit with the same damage.
    if (mBellArm)
        mBellArm->TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    if (level <= mLastDamageLevel)
        return;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    ExplodeInStages(*this, GetTuningInt(0, TUNING_KEY, 4));
    PlayExplosionSound(mHitPoints > 0);
    Explode(1.0f, 1.0f, IsKilled() ? 1 : 0);
    mLastDamageLevel = level;
    ShowDamageLayer();
    if (IsKilled())
        BreakUp();
}

void WhiteHouseBell::BreakUp()
{
    if (mBellArm) {
        // The bell is unhooked from the arm and the chain links are freed before the check below,
        // so this happens even when no pieces can be made.
        mBellArm->mBell = nullptr;
        if (mBellArm->mChain)
            mBellArm->mChain->ReleaseLinks();
    }
    if (!mAnim || !mBoard)
        return;
    mAnim->PlayLabel(false, "explode");
    // A zero-time update poses the first frame of "explode" so that its markers can be read at
    // once.
    mAnim->Update(0.0f, true);
    Vec2 from;
    GetExplosionPoint(&from, 0);
    constexpr int kMostPieces = 100;
    // Pieces stop at the first missing "chunk<i>marker" (at most 100); each chunk is placed at its
    // marker offset by the explosion point.
    for (int i = 0; i < kMostPieces; ++i) {
        Vec2 marker;
        if (!mAnim->GetObjectPos(&marker, StrFormat("chunk%dmarker", i)))
            return;
        const Vec2 at { marker.x + from.x, marker.y + from.y };
        mBoard->AddParticle(MakeAnimChunk(*this, StrFormat("chunk%d", i), at, GetPos(), *mBoard), kChunkLayer);
    }
}

int WhiteHouseBell::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouseBell::ShowDamageLayer()
{
    ShowOnlyDamageLayer(mAnim, std::min(GetDamageLevel(), 2));
}

} // namespace AppLib
