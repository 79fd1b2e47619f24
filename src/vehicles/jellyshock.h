#pragma once

#include "src/gameobject.h"

namespace AppLib {

class SoundInstance;

// The game's one electric effect, registered as "JellyShock": a picture
// hung on its victim as a child, sized to the victim, that jolts the
// victim's picture a few pixels in a random direction every update, plays
// a looping zap and removes itself when its time runs out.
//
// A creator (the mini jelly, poles, hazards, bosses, electric buddies)
// makes it by class name, adds it as a child of the victim, sets mJolting
// and mDuration, shows it and shocks the victim; the shock does the rest.
// Never collidable, never slowed by a freeze.
class JellyShock : public GameObject {
public:
    JellyShock();
    // Stops and releases the zap.
    ~JellyShock() override;

    // "images/vehicles/generic_shock.m5k".
    void Load() override;
    // The anim from its first frame, looping; the object's joining; the
    // zap, looping, at a pitch varied up to 2 semitones either way.
    void AddedToBoard(BaseGame* board) override;
    // The object update; then, on a parent: placed over it and sized to
    // it, the jolt while mJolting, and the time running out.
    void Update() override;
    // Plainly (no tint of the victim's), at the opacity of mIntensity.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // 1.0: the shock runs on while its victim is frozen.
    float GetFreezeFactor() override;

    // Jolt the parent while running.
    bool mJolting = false;
    // Seconds left; the shock removes itself when they run out; 0 runs
    // for ever.
    float mDuration = 0;
    // Seconds to the next jolt.
    float mJoltTimer = 0;
    // The looping zap it started; owned, null for none.
    SoundInstance* mZapSound = nullptr;
    // Drawing opacity, 0 to 1.
    float mIntensity = 1.0f;

private:
    // Steps of Update, on the parent.
    void FollowParent(GameObject& parent);
    void Jolt(GameObject& parent);
};

// An electric shock from a touch: a jolting "JellyShock" of the seconds,
// made by name (quietly when asked), is hung on the victim and shown, and
// the victim is shocked for the longer of the shock it has left and the
// seconds, from the source (null for none). Without the class the victim is
// shocked all the same, with no picture.
void ShockUnderJellyShock(GameObject& victim, float seconds, GameObject* source, bool quiet);

} // namespace AppLib
