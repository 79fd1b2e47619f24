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
// takes hits by hearts and takes buddies by name as the player object does.
// Until its limbs strike, the head itself damages the enemies it touches.
// Its own damage, attack, helmet, the slime trail and the full roll come
// with the head itself.
class Krelhead : public PlayerObject {
public:
    // Damages enemies (FLAG_ENEMY).
    Krelhead();

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // Binds "images/krel/head/head.m5k" and plays its "idle" label,
    // looping.
    void Load() override;
    // The player object's update; then, on a street board, the head rests
    // on the ground line at a height that follows its heading; then the
    // limbs are placed on the ring.
    void Update() override;
    // The head's flags change, then the same call goes to every child in
    // mChildren, in order: the whole creature follows, a nested head
    // passing it on further.
    void SetFlags(uint32_t flags) override;
    void AddFlags(uint32_t flags) override;
    void ClearFlags(uint32_t flags) override;
    // Reads "Krel draw arms" of the group "Game", after the base
    // parameters.
    void LoadParms() override;
    // With "Krel draw arms" on, the head draws its limbs itself in two
    // passes: their back parts once its anim has drawn a named group whose
    // name begins with "web" (the limbs are then hidden from the plain
    // drawing of children), their front parts after the whole head,
    // shifted by the head's shake.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;

    // ---------------------------------------------------------------------
    // Overrides of PlayerObject.

    // One roll step to the left (RollStep(-1)) or to the right (+1).
    void RollLeft() override;
    void RollRight() override;
    // The player object's, unchanged.
    void AddBuddyByName(std::string className) override;
    // Stores the profile and rebuilds the ring and the buddies from it.
    void SetProfile(PlayerProfile* profile) override;
    // Stores the switch and passes it to every limb; refresh restarts the
    // limbs' looping labels.
    void SetAttackEnabled(bool enable, bool refresh) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Kills and detaches every limb, then every other child; the ring is
    // empty after.
    virtual void ClearLimbs();
    // Rebuilds the ring from the profile's "legtypes" (see the limb ring
    // below).
    virtual void SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies);

    // ---------------------------------------------------------------------
    // The limb ring (krelheadlimbs.cpp).
    //
    // The least form of the ring until the head itself arrives: limbs sit
    // on a circle of 0.3 x the head radius about a centre below the head
    // (0.55, 0.42 or 0.36 x the radius for two, three or other counts);
    // slot i of n sits at i x 2 pi / n, a quarter turn less from three
    // limbs on (slot 0 hangs down). A ring entry may be null where a limb
    // could not be made; every ring operation skips it.

    // A limb of the class for the slot, or null (an object of another class
    // is deleted): scaled as the head, at the slot's ring angle (inserted
    // at the slot, or stored into it), origin (0, its anim's origin y),
    // owned by the head, under water with it, a child of the head, its
    // attacks off. A negative slot leaves the ring as it is.
    Krelleg* CreateLimb(int slot, bool insert, std::string className);
    // The ring angle of the slot among count limbs (-1: the ring's size);
    // -1.0 for a slot at or past the count.
    float GetLimbAngle(int slot, int count = -1);
    // Sets the slot's target angle and places the limb at its current one.
    void PlaceLimb(int slot);
    // Every step: each limb placed, then its scale reset.
    void PlaceAndResetLimbs();
    // Draws the limbs, even slots first, each at its place on the head.
    void DrawLimbs(IGraphicsDevice* device, const Matrix3* parent, bool secondPass);

    // The ring, by slot; entries may be null.
    std::vector<Krelleg*> mLimbs;
    // Parameter "Krel draw arms".
    bool mDrawArms = true;

    // ---------------------------------------------------------------------
    // Plain operations.

    // Turns the head by the roll speed against the direction (+1 right is
    // clockwise on screen), keeping the heading within [0, 2 pi); on a
    // street board it also travels the roll distance that way. A killed
    // head does not roll.
    void RollStep(float direction);
    // The head's radius: 55 pixels on a screen 768 high.
    float GetHeadRadius();

private:
    // On a street board the head rests on the ground line, lowest at
    // heading 0 and highest at heading pi.
    void RestOnGround();
};

} // namespace AppLib
