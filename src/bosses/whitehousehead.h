#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

namespace AnimLib {
class Anim;
}

namespace AppLib {

class LaserEye;
class WhiteHouseLaser;

// The walking building's head, a boss of its own on the board. Only the
// building makes it (not registered). While attached (mHeadState 0 or 1)
// the building places, shows, hides and freezes it and the head does
// nothing of its own. Detach raises it out of the building amid steam and
// explosions (2 rising, 3-5 growing and settling); then it fights alone
// (6): it patrols to and fro around the player at its settled height,
// charges its laser whenever it passes over the player, calls planes in
// from its first damage stage and lobs grenades once the building is gone
// or hidden, or from its second stage. Hits on the head itself do nothing:
// its eye (LaserEye) passes them to EyeHit. Its death (whitehouseheaddeath.cpp)
// shakes it while ten explosions go off (7), then either ends the fight as
// the last piece of the boss (8, the overlay, the shells) or breaks it into
// chunks while the building fights on (9).
//
// Its parts are children: the eye and the laser (z-order 1), and the
// grenade launcher (z-order -1), a plain object whose anim reports to the
// head. Main thread only.
class WhiteHouseHead : public Boss {
public:
    enum HeadState {
        HEAD_ATTACHED = 0,
        HEAD_MADE = 1,
        HEAD_DETACHING = 2,
        HEAD_RISING = 3,
        HEAD_GROWING = 4,
        HEAD_SETTLING = 5,
        HEAD_FIGHTING = 6,
        HEAD_DYING = 7,
        HEAD_GONE_LAST = 8,
        HEAD_FINISHED = 9,
    };

    // 5000 hit points (6700 in a hard game), no contact damage, shockable,
    // not large until it detaches, quick to recover from freezes and
    // shocks; a level boss. Builds the eye, the laser and the launcher.
    WhiteHouseHead();
    // Lets go of the steam anim it still holds; the children go with the
    // object.
    ~WhiteHouseHead() override;

    // The launcher's "fire" launches a grenade; anything else goes to the
    // boss ("explode" runs the death blast).
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The overlay's end: the head lets it go. Nothing for its own anim.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/bosses/whitehouse/head.m5k", the parts' anims, the steam,
    // then the boss's load and the damage looks.
    void Load() override;
    // The boss's joining, then z-order 32.
    void AddedToBoard(BaseGame* board) override;
    // The boss update, the parts placed (until finished), the state's step.
    void Update() override;
    // Nothing: only the eye can be hit.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Stopped and shocked for the seconds; the beam is cut off.
    void Shock(float seconds, GameObject* source) override;
    // Unlike other bosses the head can be frozen.
    void Freeze(float seconds) override;
    // The damage looks follow mDamageLevel only (ApplyDamageLayers).
    void UpdateDamageAnim(bool force) override;
    // Whitehouseheaddeath.cpp.
    void Die(GameObject* killer) override;
    void DeathBlast() override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;
    // The laser, set dead by the death blast, is forgotten.
    void ChildRemoved(GameObject* child) override;

    // "damage<mDamageLevel>" shown on the head and the eye (at most 2).
    void ApplyDamageLayers();
    // Starts the rise out of the building (steam, a row of explosions,
    // debris); collidable and large from now on. Ignored once fighting.
    void Detach();
    // A hit on the eye: the head's own hit rules, the end of the sinking,
    // and the damage stages.
    void EyeHit(GameObject* attacker, int damage, float x, float y);
    // The head's anim jumps to the first frame of "explode", and its
    // chunks fly (SpawnChunkParticles). A death blast set off by that
    // frame is ignored.
    void BreakIntoChunks();

    // How far past the player's x the patrol goes before it turns.
    float mPatrolHalfWidth;
    // Seconds until the beam may charge again.
    float mLaserCooldown;
    // Seconds after settling before the patrol and the beam start.
    float mStartDelay;
    // The planes: runs of ten slots calling one in and ten calling none.
    EnemyCallIn mPlaneCallIn;
    bool mGrenadesActive = false;
    // Seconds of the head's own time to the next volley.
    float mGrenadeTimer = 0;
    float mDeathShake = 0;
    // Children of the head, deleted with it.
    GameObject* mLauncher;
    float mDetachScale = 1.0f;
    // Null once the death blast has let it go.
    WhiteHouseLaser* mLaser;
    LaserEye* mEye;
    // The detach steam, handed to the first steam particle; null after.
    AnimLib::Anim* mSteamAnim = nullptr;
    float mDetachStartY = 0;
    float mSettleY = 0;
    // mDamageLevel once it rises; planes come from 1 on.
    int mAttackStage = 0;
    int mHeadState = HEAD_MADE;
    // The building died while the head still had hit points.
    bool mBodyDestroyed = false;
    // The target speed the head patrols at once settled.
    float mPatrolSpeed;
    // Seconds spent fighting, for the sinking.
    float mSinkTimer = 0;
    // The head will not sink (any more).
    bool mSinkDone = false;
    // A break-up is replaying the first frame of "explode".
    bool mBreakingUp = false;

private:
    // Steps of Update (whitehousehead.cpp).
    void PlaceParts();
    void UpdateState();
    void Fight();
    void Sink();
    void UpdateGrenades();
    void ShareFreeze();
    void TurnAtPatrolEnds();
    void UpdateBeamAndSpeed();
    void LaunchGrenade();
    // Steps of the detach, the rise and the death (whitehouseheaddeath.cpp).
    void ReleaseSteam(Vec2 at);
    void ExplodeInARow(Vec2 at);
    void ThrowDetachDebris(Vec2 at);
    void Rise();
    void Grow();
    void Settle();
    void UpdateDying();
    void EndDying();
    // The player, or null.
    GameObject* Player();
    // The building that detached it: off the board, hidden or none.
    bool BodyGoneOrHidden();
};

} // namespace AppLib
