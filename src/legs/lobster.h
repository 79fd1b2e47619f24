#pragma once

#include "src/legs/krelleg.h"

#include <string>
#include <vector>

namespace AppLib {

// The lobster limb, registered as "LobsterLeg": a pincer at the tip that
// fires nothing. Its attack cycle snaps the pincer shut: from the anim
// event "snap" (the snap sound, the hit list emptied, the limb collidable)
// to the event "unclamp" (not collidable) it touches enemies around its
// tip and hits each of them once per snap with "Melee damage". Its damage
// interval is 0, so every enemy in the pincer is hit in the same update.
// Grounded or shocked it still snaps but deals no damage.
class LobsterLeg : public Krelleg {
public:
    // "Melee damage" 20, "Melee rate" 0, all contacts handled; collidable
    // until the first "unclamp".
    LobsterLeg();
    ~LobsterLeg() override;

    // "snap" (on a board; the sound pitched -3 to 3 semitones for a
    // lobster) and "unclamp" as above; the limb's own "fire" handling never
    // runs.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/krel/legs/tentacle_lobster_pinch.m5k".
    void Load() override;
    // The ground offset (70 for a lobster) x screen height / 768, then the
    // limb's update.
    void Update() override;
    // The melee hit; a survivor joins the hit list.
    void DoDamage(Contact& contact) override;
    // The pincer: the limb's tip.
    Vec2 GetCollisionPos() override;
    // Never an object hit by this snap; otherwise the object's rule (and
    // the limb's for damage: nothing while shocked or grounded).
    bool CanCollideWith(GameObject* other, int flags) override;
    bool CanDamage(GameObject* other, int flags) override;
    // No shot.
    GameObject* Fire() override;

    // Ids of the objects hit by the current snap.
    std::vector<int> mHitObjects;

protected:
    // The snap sound's pitch range (semitones) and the ground offset at a
    // screen 768 pixels high: the kinds that share the jaw differ in them.
    float mSnapPitchLow = 0;
    float mSnapPitchHigh = 0;
    float mJawGroundOffset = 0;

    // The anim of the file at full pace, rewound to its first frame
    // (looping, shown at once, placed by its "center" marker); stamp frame
    // 0; then the limb's own loading.
    void LoadKind(const std::string& animFile);
};

// The crab limb, registered as "CrabLeg": the lobster limb with the anim
// "images/krel/legs/crab.m5k".
class CrabLeg : public LobsterLeg {
public:
    ~CrabLeg() override;

    void Load() override;
};

} // namespace AppLib
