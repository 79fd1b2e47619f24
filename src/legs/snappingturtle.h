#pragma once

#include "src/legs/krelleg.h"

#include <string>
#include <vector>

namespace AppLib {

// The snapping turtle limb, registered as "SnappingTurtleLeg": a biting
// limb with a shell. While no enemy shot is near its tip it snaps its jaws
// ("chomp") and bites each enemy in them once per closing ("clamp" to
// "unclamp", "Melee damage" 40); once an enemy shot comes within 200 x
// screen height / 768 of its tip it pulls into its shell, and while in it
// (pulling in, hidden, blocking, coming out) it blocks the enemy shots
// that touch it: the shot ends, nobody loses hit points, and the block
// counts toward "medal_turtleblocks". It fires nothing.
//
// Its masks (collide and damage together): none on joining a board; the
// enemy bit without the enemy-shot bit while snapping; the enemy-shot bit
// without the enemy bit from pulling in until it snaps again.
class SnappingTurtleLeg : public Krelleg {
public:
    enum : int {
        // Whatever plays until the running sequence ends.
        STATE_WAITING = 0,
        // "chomp", looping.
        STATE_SNAPPING = 1,
        // "appear", once.
        STATE_APPEARING = 2,
        // "hide idle", looping.
        STATE_HIDDEN = 3,
        // "hide", once.
        STATE_HIDING = 4,
        // "hit", once.
        STATE_BLOCKING = 5,
    };

    // "Melee damage" 40, "Melee rate" 0.67, "Attack Rate" 0, the attack
    // label "chomp"; all contacts handled (it bites several at once).
    SnappingTurtleLeg();
    ~SnappingTurtleLeg() override;

    // The end of a sequence played once moves the state on: "hide" and
    // "hit" to hidden, "appear" to snapping, the waiting sequence to "pre
    // chomp" and then snapping; otherwise the limb's own handling.
    void AnimDone(AnimLib::Anim* anim) override;
    // "clamp" (on a board): the snap sound, the snapping masks, the bite
    // list emptied, collidable. "unclamp": not collidable.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/krel/legs/tentacle_snappingturtle.m5k".
    void Load() override;
    // The limb's joining; its length shortened to 0.9 and no masks.
    void AddedToBoard(BaseGame* board) override;
    // The limb's update, then on a board the shell (see the class comment).
    // Grounded it skips what it cannot show: coming out ends at once in
    // snapping, pulling in or blocking at once in hidden.
    void Update() override;
    // The limb's choice of label, then on a board the current state anew.
    void RefreshAnim() override;
    // Nothing while shocked; otherwise as a shell limb.
    bool CanCollide(bool ignoreType) override;
    // Never while shocked, nor (except while pulling in) an object bitten
    // since the jaws last closed.
    bool CanCollideWith(GameObject* other, int flags) override;
    // Never an object bitten since the jaws last closed; otherwise the
    // limb's rule (nothing while shocked or grounded).
    bool CanDamage(GameObject* other, int flags) override;
    // Exactly an enemy shot may hit it.
    bool CanBeHitBy(GameObject* attacker) override;
    // The bite; while snapping, a survivor joins the bite list.
    void DoDamage(Contact& contact) override;
    // The block of a projectile ("hit" at once, counted, "SOUND_BLOCKED");
    // any other hit is ignored. The limb loses nothing and its head is not
    // told.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Lifting off restores the labels: "idle" and "chomp".
    void OnLeftGround() override;
    // Stores the switch; a change lets the cycle under way end. Enabling
    // waits for "pre chomp" again (state 0), disabling rests on the idle
    // label. Either way the jaws open (not collidable).
    void SetAttackEnabled(bool enable) override;

    // Stores the state; snapping and hidden also start their looping
    // sequence (snapping with its masks, closed jaws; hidden with the bite
    // list emptied).
    void EnterState(int state);

    int mState = STATE_WAITING;
    // Ids of the objects bitten since the jaws last closed.
    std::vector<int> mBitten;

private:
    // An enemy shot is within reach of the tip.
    bool InDanger();
    void SetSnappingMasks();
    void SetShellMasks();
    void PlayOnce(const std::string& label);
};

} // namespace AppLib
