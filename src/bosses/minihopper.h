#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The small hopper the hopper boss lets out of its door, registered as
// "MiniHopper" ("images/bosses/hopper/minihopper.m5k"). Released, it slides
// out along its heading, drops to the ground line and grows from half to
// full size; then it hops toward the player's head again and again: waits,
// crouches ("up"), leaps at the "jump" event in an arc toward the head's
// side ("falling" from the top), lands facing the head ("down"). It never
// moves through its speed. Until its first leap it neither hurts nor takes
// hits while within 115 (screen-scaled) of the head, so one let out onto
// the head does not strike or die at once. While shocked it stands still.
class MiniHopper : public EnemyVehicle {
public:
    // Values of mState.
    enum State {
        STATE_RELEASED = 0,
        STATE_WAITING = 1,
        STATE_CROUCHING = 2,
        STATE_JUMPING = 3,
    };

    // 60 hit points (the group's "Hit points" when given), still, not
    // steering.
    MiniHopper();

    // The end of "down": "idle" again.
    void AnimDone(AnimLib::Anim* anim) override;
    // "jump": the leap; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Its anim, listened to, "idle" looping.
    void Load() override;
    // Released where it stands, half size, marked as seen.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle update, then the state's step unless shocked.
    void Update() override;
    // Only once it has leapt, or far from the head.
    void DoDamage(Contact& contact) override;
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    bool CanDamage(GameObject* other, int flags) override;

    // At least 115 (screen-scaled) from the other's world position.
    bool IsFarFrom(GameObject* other);

    int mState = STATE_WAITING;
    float mHopTimer;
    // Pixels an update, applied at 0.6.
    Vec2 mVelocity;
    Vec2 mReleasePos;
    // Leaps started.
    int mJumpCount = 0;

private:
    // Steps of Update.
    void SlideOut();
    void Leap();
    // Settles on the ground line.
    float GroundY();
    // Protected near the head until the first leap.
    bool MayStrike();
};

} // namespace AppLib
