#pragma once

#include "src/legs/krelleg.h"

#include <string>
#include <vector>

namespace AppLib {

// The pelican limb, registered as "Pelican": it deals no damage of its
// own. An edible enemy's touch opens the beak ("eat"); between the anim
// events "chomp" and "chompdone" every edible enemy within a circle of 75
// (x screen height / 768) about the beak tip is swallowed: removed from
// the board without dying or dropping loot, and remembered by its class,
// look and scale. 333 update intervals after the first touch, counted
// only while the limb hangs free, it plays "fire", whose "fire" event
// spits everything held back out as spat ships (SpatShip) in the order
// eaten. "Attack Rate" does not pace its anim.
class Pelican : public Krelleg {
public:
    // The mouth's states.
    enum EatState { EAT_IDLE = 0, EAT_CHOMPING = 1, EAT_HOLDING = 2, EAT_SPITTING = 3 };

    // One swallowed enemy.
    struct EatenItem {
        // Its information group, made again by that name at the spit.
        std::string className;
        std::string animName;
        int frame = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };

    // No melee damage, all contacts handled, looping "idle" as its attack.
    Pelican();
    ~Pelican() override;

    // The limb's end of a cycle, then "eat idle" while chomping or holding,
    // or "idle" (and idle again) after the spit.
    void AnimDone(AnimLib::Anim* anim) override;
    // "chomp", "chompdone" and "fire" (the spit).
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/krel/legs/pelican.m5k" looping "idle"; stamp frame 0.
    void Load() override;
    // The limb's update, the spit countdown (only while free) and the
    // start of the spit.
    void Update() override;
    // The touch that opens the beak, or the swallow while chomping.
    void DoDamage(Contact& contact) override;
    // While chomping: a circle about the beak tip.
    Vec2 GetCollisionPos() override;
    int GetCollisionType() override;
    void RefreshAnim() override;
    void UpdateBounds() override;
    // 100, for the item tables.
    int GetDamagePerSecond() override;
    // Nothing: "Attack Rate" does not pace the anim.
    void SyncAttackAnimRate() override;

    int mEatState = EAT_IDLE;
    // Seconds to the spit.
    float mSpitTimer = 0;
    // In the order eaten.
    std::vector<EatenItem> mEaten;
    bool mWasGrounded = false;
    // The countdown ran out; the spit clears it.
    bool mSpitReady = false;

private:
    void Swallow(GameObject& enemy);
    void ChompDone();
    void Spit();
    void SpitShip(const EatenItem& item);
    void ResumeAfterLanding(float step);
};

} // namespace AppLib
