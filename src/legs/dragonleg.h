#pragma once

#include "src/gameobject.h"
#include "src/legs/krelleg.h"

#include <map>
#include <vector>

namespace AppLib {
class SoundInstance;
}

// One sprite of the dragon's flame, registered as "Fireball". The limb
// that owns it places, scales and draws it itself; it is never on a board.
class Fireball : public AppLib::GameObject {
public:
    Fireball();
    ~Fireball() override;

    // "images/krel/legs/dragon_fire.m5k" looping from frame 0 at a random
    // speed factor in [0.2, 1.0], scale 0.1.
    void Load() override;
    // Only keeps the sprite out of every collision: it neither moves nor
    // ages.
    void Update() override;
    // Additive, white at opacity 64 x mAlpha (never more than a quarter
    // opaque), turned by mDrawAngle instead of the heading.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;

    // The rotation the sprite is drawn with, drawn at random in [0, 2 pi)
    // when it is made, so that the sprites differ.
    float mDrawAngle = 0;
    // Opacity factor, 0 to 1.
    float mAlpha = 1.0f;
};

// The dragon limb, registered as "DragonLeg": it breathes a continuous
// flame instead of shooting. The jaw opens (label "opening", one second)
// while the limb holds still, stays open ("max fire"), and shuts in 25
// updates while the limb turns by more than 0.001 pi an update. With the
// jaw open the flame builds up to "Max flame dist" x s pixels over "Max
// flame time" seconds and fades by 5 % an update once the jaw closes.
//
// The flame is a box 80 x s pixels high from the tip along the limb, as
// long as the flame was at the last update (none while grounded). Each
// enemy in it takes "Melee damage" once, throws a spark where the flame
// meets it and is left alone for "Melee rate" seconds and until its hit
// flash ends; a cloaked one is revealed as it is struck. The flame is drawn
// as 25 fire sprites between the jaws (at the anim's group "jawend") with a
// looping roar ("sounds/dragon_fire_loop") whose volume follows the flame,
// pitched 0.8 semitones higher a ring slot.
class DragonLeg : public AppLib::Krelleg {
public:
    DragonLeg();
    ~DragonLeg() override;

    // The limb's own split of its passes; at "jawend" the fire sprites are
    // drawn, so that the end of the jaw covers them.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // "images/krel/legs/tentacle_dragon.m5k" showing the start of
    // "opening"; the fire sprites' anims spread over their frames; the
    // spark's anim and the roar's sound loaded ahead. An anim without
    // "opening" leaves the jaw's frames alone.
    void Load() override;
    // See the class comment.
    void Update() override;
    // The spark where the flame first meets something along its middle.
    void OnCollide(AppLib::Contact& contact) override;
    // Reveals a cloaked target, hits it with the melee damage and keeps it
    // out of the flame for "Melee rate" seconds.
    void DoDamage(AppLib::Contact& contact) override;
    // Never with a target the flame struck within "Melee rate".
    bool CanCollideWith(AppLib::GameObject* other, int flags) override;
    // Nor with a target still flashing from a hit.
    bool CanDamage(AppLib::GameObject* other, int flags) override;
    // The limb's parameters, then "Max flame dist" and "Max flame time".
    void LoadParms() override;
    // The flame's box (see the class comment).
    void BuildCollisionShape() override;
    // Nothing: the attack rate never changes the anim's frame rate.
    void SyncAttackAnimRate() override;
    // Starts opening a shut jaw; no shot.
    AppLib::GameObject* Fire() override;
    // The limb's pass, noting which part it shows: the fire sprites go
    // with the part that holds "jawend".
    void DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass) override;

    // Values of mJawState.
    enum JawState { JAW_CLOSED = 0, JAW_OPENING = 1, JAW_FULL_FIRE = 2, JAW_CLOSING = 3 };

    // How far the jaw is open, 0 to 1: picks the frame of "opening".
    float mJawOpen = 0;
    int mJawState = JAW_OPENING;
    // The world angle at the last update.
    float mLastWorldAngle = 0;
    // The frames of "opening"; both 0 without that label.
    int mOpenFirstFrame = 0;
    int mOpenLastFrame = 0;
    // Parameter "Max flame dist": the full flame's length in units of s.
    float mMaxFlameDist = 0;
    // The flame's length in pixels.
    float mFlameLength = 0;
    // Parameter "Max flame time": seconds of build-up to the full flame.
    float mMaxFlameTime = 0;
    // Seconds of build-up reached, 0 to mMaxFlameTime.
    float mFlameTime = 0;
    // Grounded at the last update.
    bool mWasGrounded = false;
    // Ids of the targets the flame struck, and the seconds until it may
    // touch each again (the object's own mHitCooldowns are its attackers).
    std::map<int, float> mTargetCooldowns;
    // The fire sprites, owned, from the tip outward.
    std::vector<Fireball*> mFireballs;
    int mLoopSoundId = -1;
    // The running roar, owned (not auto-released); null when none.
    AppLib::SoundInstance* mLoopSound = nullptr;

private:
    // The part DrawLimb is drawing; whole outside it.
    enum class DrawnPart { Whole, Back, Front };
    DrawnPart mDrawnPart = DrawnPart::Whole;

    void UpdateJaw();
    void StepJawState();
    // Shows the frame of "opening" that fits mJawOpen.
    void ShowJawFrame();
    void PlayJawLabel(const char* label, bool loop, float speed);
    // The build-up's share of the full flame, 0 to 1.
    float UpdateBuildUp();
    void PlaceFireSprites(float intensity);
    void HideFireSprites();
    void KeepRoarPlaying(float intensity);
    void StopRoar();
    void AgeHitCooldowns();
    bool IsStrikeCoolingDown(AppLib::GameObject* other) const;
    bool MayBreatheFire();
};
