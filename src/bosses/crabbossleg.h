#pragma once

#include "src/bosses/strikingpart.h"

namespace AppLib {

// One of the crab boss's two stomping legs (named apart from the player's
// crab limb, CrabLeg), a child of its CrabBoss, on the
// anim the boss gives it ("crableftleg.m5k" or "crabrightleg.m5k"). Its
// "prestomp" event holds the boss's pose; its "stomp" event shakes the
// screen, leaves a crater with flying debris at its "stomppoint" and hurts
// the player's head under it. A leg hurts the head once per contact: it
// stays harmless to the head until the head has moved clear.
class CrabBossLeg : public StrikingPart {
public:
    // Contact damage 20; enemy, shockable, never eaten; colliding with the
    // limbs and shots, damaging the shots' side only through its events.
    CrabBossLeg();

    // "prestomp" and "stomp"; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The "groundtrack" marker is never drawn.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The object update, then the contact rule: harmless to the head while
    // it still overlaps the leg.
    void Update() override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Moves the stomp crater 140 (screen-scaled) to the right.
    bool mIsRightLeg = false;

private:
    void Stomp(AnimLib::Anim* anim);
};

} // namespace AppLib
