#pragma once

#include "src/gameobject.h"

#include <string>
#include <vector>

class PlayerProfile;

namespace AppLib {

class PlayerBuddy;

// The base of the objects on the player's side: the head, which is the
// board's player object, and the buddies. It keeps the buddies attached to
// it, the player's profile and the attack switch, and holds the rules the
// head and the buddies share:
// - hits by hearts: one hit takes at most one heart (mHitPointsPerHeart hit
//   points), never below 0, with the hurt sound; for the hit cooldown after
//   a damaging hit (and while mHitImmunityTime runs) every hit is ignored;
// - buddies: attached once each, placed with their owner, joining the
//   owner's board with it and removed with it;
// - messages: "attackready" and "attack" to one buddy; any message to an
//   owner goes to its buddies in turn and the first non-empty reply counts
//   ("recharge" is answered "ok" even without one).
// The board's input calls the roll and attack operations once per game
// step.
//
// Buddies are not owned: the board owns them once they are on it. The list
// keeps each buddy's id, so a buddy deleted by the board is forgotten and
// never touched again.
//
// Subclasses keep the order of the virtual operations below and append
// their own.
class PlayerObject : public GameObject {
public:
    // No buddies, no profile, not attached, attacks enabled, 20 hit points
    // a heart, not invulnerable.
    PlayerObject();
    // Every buddy still listed is done with: one on a board is marked dead
    // (the board deletes it), one on no board is queued for deletion.
    ~PlayerObject() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // Joins the board as any object, then every buddy on no board joins it
    // at once; every buddy moves to this object's x, keeping its own y.
    void AddedToBoard(BaseGame* board) override;
    // The object update, then the immunity runs down by one step.
    void Update() override;
    // The hit rule by hearts (see the class comment): ignored while immune,
    // killed, invulnerable or hit-flashing; else the object's hit handling,
    // and a damaging hit takes min(damage, mHitPointsPerHeart) hit points
    // (not below 0), starts the hit flash for GetHitCooldown seconds and
    // plays "SOUND_HURT" at a random pitch in [-2, 2] semitones.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Sends the command to every buddy in order and answers the first
    // non-empty reply; without one, "ok" for "recharge", else "".
    std::string DoCommand(const std::string& command) override;
    PlayerObject* AsPlayerObject() override;
    // The object's parameters; a player object has none of its own.
    void LoadParms() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Moves this object, then places every buddy near it again.
    virtual void SetPosWithBuddies(float x, float y);
    // Stores the profile, which is not owned; null for none.
    virtual void SetProfile(PlayerProfile* profile);
    // Called once per game step: while the left input is held, while the
    // right input is held, and while no direction is held. Empty here.
    virtual void RollLeft();
    virtual void RollRight();
    virtual void StopRolling();
    // The attack input. Empty here.
    virtual void Attack();
    // Stores whether this object hangs on an owner as its buddy.
    virtual void SetAttached(bool attached);
    // Stores whether attacks are enabled; flash asks the head's limbs to
    // show the change.
    virtual void SetAttackEnabled(bool enable, bool flash);
    // This object as a buddy: null here.
    virtual PlayerBuddy* AsPlayerBuddy();
    // Attaches a new buddy of the class unless a listed buddy's information
    // group is exactly the name. A created object that is no buddy is
    // deleted.
    virtual void AddBuddyByName(std::string className);
    // Appends the buddy (nothing for null or one already listed), marks it
    // attached and gives it depth 34.
    virtual void AddBuddy(PlayerObject* buddy);
    // Done with every buddy as the destructor is; the list is empty after.
    virtual void RemoveAllBuddies();
    // Whether buddy index answers "ok" to "attackready"; false, asking
    // nothing, for an index out of range or while this object has no hit
    // points.
    virtual bool IsBuddyAttackReady(int index);
    // Whether the board may spawn enemies now: true here; a buddy may hold
    // the spawning while it attacks.
    virtual bool AllowsSpawning();
    // Hit points := the application profile's heart count x 20.
    virtual void RestoreHitPoints();

    // ---------------------------------------------------------------------
    // Plain operations.

    // The listed buddies that still exist, in list order.
    std::vector<PlayerObject*> GetBuddies();

    // ---------------------------------------------------------------------
    // Members.

    // In the order added; never null or twice. Not owned.
    std::vector<PlayerObject*> mBuddies;
    // Not owned; null until SetProfile.
    PlayerProfile* mProfile = nullptr;
    bool mAttached = false;
    // Every hit is ignored while above 0 (seconds); buddy kinds set it.
    float mHitImmunityTime = 0;
    bool mAttackEnabled = true;
    int mHitPointsPerHeart = 20;

private:
    // The ids of mBuddies, index for index.
    std::vector<int> mBuddyIds;

    // Drops the buddies that no longer exist from both lists.
    void ForgetDeletedBuddies();
    // Done with one buddy: marked dead on a board, else queued for deletion.
    static void Dismiss(PlayerObject* buddy);
};

} // namespace AppLib
