/*
 * Falling pickups for the buddy minigames: a base pickup that drops straight down as a harmless
 * one-hit enemy, with heart and energy kinds built on it. Each Update runs the enemy update, turns
 * a fall off the board into a death without a killer, and then kills the falling mines and zapper
 * sections close by. A death goes through the kind's Die, which bursts bubbles and then calls the
 * base Die. The base Die keeps the loot list only when IsRewarded holds, so an unrewarded end
 * empties it; the energy kind also resets a buddy's cooldown first.
 */
#include "src/games/buddyminigamepowerup.h"

#include "appframework/mtrandom.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/buddyminigamefall.h"
#include "src/games/buddyminigamemine.h"
#include "src/games/buddyminigamezapper.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"

#include <cmath>

namespace AppLib {

// Only the two kinds get names the object factory can create; the base class has none.
REGISTER_OBJECT_CLASS(HeartPowerupMine);
REGISTER_OBJECT_CLASS(EnergyPowerupMine);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kPopSound = "sounds/bubble_pop";
constexpr const char* kHeartAnim = "images/minigames/heart_powerup.m5k";
constexpr const char* kEnergyAnim = "images/minigames/energy_powerup.m5k";
// The loot code of one full heart, the heart kind's only loot entry.
constexpr int kFullHeartLoot = 10;
// Hazards this close (x screen scale) vanish.
constexpr float kClearingReach = 80.0f;
constexpr int kBurstBubbles = 30;
constexpr int kBubbleDepth = 30;
// The buddy's attack is ready again after this many seconds.
constexpr float kRechargedCooldown = 0.01f;

// Only falling mines and zapper sections count; other enemies, pickups and the player stay,
// however close they are.
bool IsClearableHazard(GameObject& object)
{
    return dynamic_cast<MineFalling*>(&object) || dynamic_cast<ZapperSection*>(&object);
}

} // namespace

PowerupMine::PowerupMine()
{
    // The heading, 1.5 pi radians; drawing reads mDrawAngle through GetAngle, so the two are kept
    // apart.
    mAngle = 1.5f * kPi;
    mFlags |= FLAG_PAIR_A | FLAG_PICKUP;
}

PowerupMine::~PowerupMine() = default;

void PowerupMine::AddedToBoard(BaseGame* board)
{
    // Set after the enemy's own joining so its values are the last word: zero damage makes the
    // buddy's touch harmless, and one hit point means any hit kills.
    Enemy::AddedToBoard(board);
    SetDamage(0);
    SetHitPoints(1);
}

void PowerupMine::Update()
{
    Enemy::Update();
    // A fall is a death without a killer, so IsRewarded fails and the loot empties; Die is
    // virtual, so the kind's bubbles come too.
    if (HasFallenOffBoard(*this)) {
        Die(nullptr);
        SetDead(true);
    }
    // Runs even on the step the pickup was marked dead, so hazards near it still clear on that
    // last step.
    ClearHazardsNear();
}

void PowerupMine::ClearHazardsNear()
{
    if (!mBoard)
        return;
    // Distances are compared squared, with no square root. At screen scale 1 the reach is 80: a
    // hazard 48 across and 64 down (2304 + 4096 = 6400) is cleared; one 49 across and 64 down
    // (6497) stays.
    const float reach = kClearingReach * ScreenScale();
    const Vec2 here = GetPos();
    for (GameObject* object : mBoard->mObjects) {
        if (object == this || !IsClearableHazard(*object))
            continue;
        const Vec2 there = object->GetPos();
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        if (dx * dx + dy * dy <= reach * reach)
            object->SetDead(true);
    }
}

float PowerupMine::GetAngle()
{
    return mDrawAngle;
}

void PowerupMine::SetTargetSpeed(float speed)
{
    SetFallSpeed(*this, speed);
}

bool PowerupMine::IsRewarded(GameObject* killer)
{
    // All four must hold. The killer need not be the player: any real killer passes while the
    // player lives.
    return killer && mBoard && mBoard->mPlayer && mBoard->mPlayer->GetHitPoints() > 0;
}

// Enemy::Die is not called, so no enemy death effects run; only the pop and the loot list's fate
// are decided here.
void PowerupMine::Die(GameObject* killer)
{
    if (IsRewarded(killer))
        PlaySound(kPopSound, RandomFloatRange(-3.0f, 3.0f), false, true);
    else
        mLootKinds.clear();
}

void PowerupMine::PlayHitSound() { }

// Thirty bubbles of scale 0.5 to 1; the shell calls ReleaseBubbles itself with fewer, smaller
// ones.
void PowerupMine::BurstBubbles()
{
    ReleaseBubbles(kBurstBubbles, 0.5f, 1.0f);
}

void PowerupMine::ReleaseBubbles(int count, float minScale, float maxScale)
{
    // Every bubble has to join a board, so none are made without one.
    if (!mBoard)
        return;
    for (int i = 0; i < count; ++i) {
        // A failed creation skips only that bubble, so fewer than count may appear.
        GameObject* made = GetObjectFactory().CreateObjectByName("bubble", true, false);
        if (!made)
            continue;
        // The opacity is set only on a real Bubble; the other settings go through GameObject and
        // apply to any made object.
        if (auto* bubble = dynamic_cast<Bubble*>(made))
            bubble->mOpacity = RandomFloatRange(0.25f, 1.0f);
        // Each bubble starts at a random angle, between half and the whole radius out, and heads
        // outward at that angle. For example, angle pi/2 and reach 10 put it 10 lower in y than
        // the centre, since the sine is subtracted.
        const float angle = RandomFloat(2.0f * kPi);
        const float reach = RandomFloatRange(0.5f, 1.0f) * GetRadius();
        const Vec2 at = GetWorldPos();
        made->SetPos({ at.x + std::cos(angle) * reach, at.y - std::sin(angle) * reach });
        made->SetAngle(angle);
        made->SetSpeed(RandomFloatRange(0.5f, 2.0f));
        made->SetScaleUniform(RandomFloatRange(minScale, maxScale));
        made->SetZOrder(kBubbleDepth);
        mBoard->AddObject(made, false);
    }
}

// ---------------------------------------------------------------------------
// The heart

HeartPowerupMine::HeartPowerupMine()
{
    // One full heart; the base Die empties it when the kill is not rewarded.
    mLootKinds = { kFullHeartLoot };
}

void HeartPowerupMine::Load()
{
    SetAnimByName(kHeartAnim);
    RewindAnim(*this);
}

void HeartPowerupMine::Die(GameObject* killer)
{
    // The bubbles come on every death, rewarded or not, and before the base Die.
    BurstBubbles();
    PowerupMine::Die(killer);
}

// ---------------------------------------------------------------------------
// The energy orb

EnergyPowerupMine::EnergyPowerupMine()
{
    // No loot: the orb's reward is the recharge in Die, not a drop.
    mLootKinds.clear();
}

void EnergyPowerupMine::Load()
{
    SetAnimByName(kEnergyAnim);
    RewindAnim(*this);
}

void EnergyPowerupMine::Die(GameObject* killer)
{
    // Outside a minigame the board's player is the head, which has no
    // attack to recharge.
    if (IsRewarded(killer)) {
        // A player that is no buddy gets nothing, but the orb still bursts and dies.
        PlayerObject* player = mBoard->mPlayer->AsPlayerObject();
        if (PlayerBuddy* buddy = player ? player->AsPlayerBuddy() : nullptr)
            buddy->SetCooldown(kRechargedCooldown);
    }
    BurstBubbles();
    PowerupMine::Die(killer);
}

} // namespace AppLib
