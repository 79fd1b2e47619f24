#pragma once

#include "src/gameobject.h"
#include "src/playerobject.h"

#include <string>
#include <vector>

namespace AppLib {

class Krelleg;

// The player's head, the creature the player steers, registered as
// "Krelhead"; the playing field creates it by name as its player.
//
// The least form: the head shows its animation, rolls with the player's
// input (on a street it turns and travels, resting on the ground line;
// under water it only turns), passes every flag change on to its children,
// and takes buddies by name as the player object does. Its limb ring is
// still empty: ClearLimbs and SyncLimbsWithProfile do nothing yet. Until
// its limbs strike, the head itself damages the enemies it touches. Its own
// damage, attack, buddies, the slime trail and the full roll come with the
// head itself.
class Krelhead : public PlayerObject {
public:
    // Damages enemies (FLAG_ENEMY).
    Krelhead();

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // Binds "images/krel/head/head.m5k" and plays its "idle" label,
    // looping.
    void Load() override;
    // The game object's update; then, on a street board, the head rests on
    // the ground line at a height that follows its heading.
    void Update() override;
    // The head's flags change, then the same call goes to every child in
    // mChildren, in order: the whole creature follows, a nested head
    // passing it on further.
    void SetFlags(uint32_t flags) override;
    void AddFlags(uint32_t flags) override;
    void ClearFlags(uint32_t flags) override;

    // ---------------------------------------------------------------------
    // Overrides of PlayerObject.

    // One roll step to the left (RollStep(-1)) or to the right (+1).
    void RollLeft() override;
    void RollRight() override;
    // The player object's, unchanged.
    void AddBuddyByName(std::string className) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Kills every limb and empties the ring. Nothing yet.
    virtual void ClearLimbs();
    // Rebuilds the ring from the profile's "legtypes". Nothing yet.
    virtual void SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies);

    // ---------------------------------------------------------------------
    // Plain operations.

    // Turns the head by the roll speed against the direction (+1 right is
    // clockwise on screen), keeping the heading within [0, 2 pi); on a
    // street board it also travels the roll distance that way. A killed
    // head does not roll.
    void RollStep(float direction);
    // The head's radius: 55 pixels on a screen 768 high.
    float GetHeadRadius();

    // ---------------------------------------------------------------------
    // Members.

    // The limb ring: the index is the limb's slot; the limbs are also
    // children of the head. The board counts them.
    std::vector<Krelleg*> mLimbs;
};

// The base of the helmets the creature's head wears.
//
// This is the part the item tables need: the type that makes a class a
// helmet, and its store price. The helmet's own members and operations
// arrive with the head and its helmet kinds.
class KrelHelmet : public GameObject {
public:
    // The base parameters, then "Price" of the info group.
    void LoadParms() override;
};

} // namespace AppLib
