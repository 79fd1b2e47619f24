#pragma once

#include "src/playerobject.h"

#include <string>

namespace AppLib {

// The base of every buddy that swims with the creature: a player object
// that its owner (the head) attaches, places near itself and asks to
// attack.
//
// The least form the buddy kinds and the item tables need: the store price
// and attack parameters, the recharge state and cooldown that "wakeup" and
// "recharge" end, placing near the owner, the target speed, and the hit
// rule of a recharging buddy. The wandering, bobbing, facing and recharge
// effects arrive with the full buddy base.
class PlayerBuddy : public PlayerObject {
public:
    // Values of mState.
    enum State {
        STATE_READY = 0,
        STATE_RECHARGING = 1,
    };

    PlayerBuddy();

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // "Price", "Shot speed", "Shot damage", "Shot life", "Melee damage"
    // and "Melee rate" of the information group, then the base parameters.
    void LoadParms() override;
    // A damaging hit on a recharging buddy ends its recharge at once
    // (cooldown 0.001 s); then the player object's hit rule.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // "wakeup" and "recharge": a recharging buddy with cooldown left
    // finishes at the next step; answered "ok" in every state. Anything
    // else: "".
    std::string DoCommand(const std::string& command) override;

    // ---------------------------------------------------------------------
    // Overrides of PlayerObject.

    PlayerBuddy* AsPlayerBuddy() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Home: at the owner's x (its own without an owner); 125 above the
    // owner (times the screen scale) in a bubble on a dry board, else 75
    // below; wandering range 125 on a board, 50 off one. Then a new target
    // speed, standing still.
    virtual void PlaceNearOwner();
    // While attached: "Speed" plus up to "Speed variation", 0 while
    // shocked, negative when heading left.
    virtual void PickTargetSpeed();
    // Seconds of recharge left.
    virtual float GetCooldown();
    virtual void SetCooldown(float seconds);
    // The buddy's store icon: none here; each kind answers its own.
    virtual ImageRef GetIconImage();

    // ---------------------------------------------------------------------
    // Members.

    int mState = STATE_READY;
    float mCooldown = 0;
    // Seconds a recharge lasts.
    float mRechargeTime = 30.0f;
    bool mHeadingRight = true;
    float mHomeY = 0;
    float mHomeRange = 0;
    // Parameters "Shot speed", "Shot damage" and "Shot life".
    float mShotSpeed = 0;
    int mShotDamage = 0;
    float mShotLife = 0;
};

} // namespace AppLib
