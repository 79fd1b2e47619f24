#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

class JellyShock;

// A small mechanical jellyfish, registered as "MiniJelly". Nothing hurts
// it. It drifts at the player's head on a course skewed 10 to 20 degrees
// and never turns by itself; touching the head (shockable or already
// shocked) it hangs its shock on it, stuns it for 3.3 s and bursts into a
// "JellyExplosion". Pushed by the player's side (after its first
// acceleration) it becomes a player shot flying the way it was pushed,
// and shocks the first shockable enemy it meets for 5 to 7 s. After 5 s
// off screen it is gone without a burst or loot. It never counts as a
// live wave member.
//
// The boss's variant sets mTurnsOnPassing: it turns on the enemies as soon
// as it moves away from the player.
class MiniJelly : public EnemyVehicle {
public:
    // 1 contact damage, 10 hit points, difficulty 10, standing still; an
    // enemy that pairs and is never eaten (not shockable), meeting and
    // damaging the limbs and the player's shots.
    MiniJelly();
    // Deletes the shock it still holds.
    ~MiniJelly() override;

    // "images/vehicles/mech_jellyfish.m5k" and the jelly's shock; the
    // shock's and the burst's anims are cached.
    void Load() override;
    // The vehicle's joining; then, accelerating twice as hard and a half,
    // it heads at the player skewed to one side, for good.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; the end of the first acceleration, the turn on
    // the enemies of the boss's variant, and the leaving off screen.
    void Update() override;
    // The jelly, then its glow pulsing over 50 updates (not while frozen).
    void Draw(IGraphicsDevice* device) override;
    // On a shocked or shockable object other than a jelly: the cast.
    void OnCollide(Contact& contact) override;
    // Nothing: hits leave the jelly unharmed.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Holding its shock, the jelly casts it on the object; it never keeps
    // an owner.
    void SetOwner(GameObject* owner) override;
    // Half the larger side of its anim.
    float GetRadius() override;
    // The heading once batted; upright (a quarter turn) before.
    float GetAngle() override;
    // Unbatted, only the board's player (and, of the player's shots, only
    // the elephant's bubble); batted, as any enemy.
    bool CanCollideWith(GameObject* other, int flags) override;
    // Ignored while accelerating. Otherwise the jelly heads the push's way,
    // faster by the push's length, puffs, and turns on the enemies as a
    // player shot.
    void Push(float dx, float dy, bool add) override;
    // Never a live wave member.
    void SetGameFlags(uint32_t flags) override;
    // The burst at its place; none of the usual death effects.
    void Die(GameObject* killer) override;
    // "<group>_compendium_toughness", as it stands.
    std::u16string GetToughnessText() override;
    // The puff over: swimming again.
    void AnimDone(AnimLib::Anim* anim) override;

    // Stuns the victim (3.3 s for the player's side, 5 to 7 s for an
    // enemy, longer when already stunned longer), hangs the shock on it
    // when it can show one, and bursts. The shock is the victim's then.
    void CastShock(GameObject* victim);
    // The distance from the jelly to the player.
    void UpdatePlayerDistance();

    // The shock it casts; owned until cast, null after (or without one).
    JellyShock* mShock = nullptr;
    // Pixels to the player at the last update.
    float mPlayerDistance = 0;
    // The "puff" label is playing.
    bool mPuffing = false;
    // Pushed at least once: drawn along its heading.
    bool mBatted = false;
    // Still speeding up after joining; pushes are ignored meanwhile.
    bool mAccelerating = false;
    // Speed gained per unit of push.
    float mPushFactor = 1.0f;
    // Turns on the enemies once it moves away from the player.
    bool mTurnsOnPassing = false;
    // The acceleration it joined with.
    float mBaseAcceleration = 1.0f;

private:
    // Hits enemies from now on, as a player shot.
    void TurnOnEnemies();
    // The glow pass over the drawn jelly.
    void DrawGlow(IGraphicsDevice* device, const Matrix3& transform);
};

} // namespace AppLib
