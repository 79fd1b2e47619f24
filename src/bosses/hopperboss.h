#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

#include <string>

namespace AppLib {

class HopperOuterLeg;
class SoundInstance;

// The hopper boss, registered as "HopperBoss": a mechanical body of the
// city's end that crouches, leaps toward the player in a ballistic arc and
// smashes into the street where it lands. Its picture is three anims and an
// object: the body ("images/bosses/hopper/hopperboss.m5k"), a door and an
// arm that the body draws at its "doorplacement" and "armplacement"
// objects, and the front leg (HopperOuterLeg), a board object in front of
// the body that follows its position, angle, hit flash, scale, visibility
// and freeze.
//
// Its life is the states of mState: added to a city board it lengthens the
// street into its arena and waits hidden at the far end until the level's
// last enemies are nearly gone (WaitForWave); it keeps ahead of the player
// (Approach), shows itself with a banner (Announce) and, once on screen,
// fights: Grounded -> Crouch ("up" until its "jump" event) -> Airborne ->
// Landing ("down", whose "smash" event shakes the street) -> Grounded, or
// DoorOpen while the door lets a mini hopper out (hopperbossfight.cpp).
// Hits drop it through three damage stages that unlock boomerangs thrown
// from the arm, the door and, in hard mode, planes. It never dies from a
// hit: at 0 hit points and wholly in view it runs its own death (Dying,
// Exploding, Dead; hopperbossdeath.cpp). From the fight on it holds the
// camera and an invisible wall at the right edge of the view. On a board
// that is no city the street steps are skipped.
class HopperBoss : public Boss {
public:
    // Values of mState (3 and 10 are not used); 4 to 8 are the fighting
    // states.
    enum State {
        STATE_WAIT_FOR_WAVE = 0,
        STATE_APPROACH = 1,
        STATE_ANNOUNCE = 2,
        STATE_GROUNDED = 4,
        STATE_DOOR_OPEN = 5,
        STATE_CROUCH = 6,
        STATE_AIRBORNE = 7,
        STATE_LANDING = 8,
        STATE_DYING = 9,
        STATE_EXPLODING = 11,
        STATE_DEAD = 12,
    };

    // 4000 hit points, depth 30, large, turning with its heading, harmless
    // to the limbs by contact, throwing "Boomerang"s; builds its leg.
    HopperBoss();
    // Lets go of the wall, the door and arm anims and the hum; deletes the
    // leg while it still holds it.
    ~HopperBoss() override;

    // The door's end releases a mini hopper; the arm's is ignored; the
    // boss's own (and the overlay's) go to the boss base once it explodes,
    // then the landing ends.
    void AnimDone(AnimLib::Anim* anim) override;
    // Body: "jump" leaps, "smash" smashes; arm: "fire" throws; the rest
    // (door, overlay) to the boss base.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The arm and the door in the body's drawing order, at their
    // placements.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The body, door, arm and leg anims (a missing door or arm anim is
    // skipped), the boomerang's resources, the overlay, damage layer 0, the
    // hum (not playing).
    void Load() override;
    // The arena: the wall, the leg on the board, NPC placement off, the
    // street lengthened, the NPCs in the way gone; the boss on the ground
    // half a screen before the arena's end (or before another level boss).
    void AddedToBoard(BaseGame* board) override;
    // The leg and the wall handed to the board's removal, the door and arm
    // anims let go.
    void RemovedFromBoard(BaseGame* board) override;
    // One tick (hopperbossfight.cpp).
    void Update() override;
    // The object's overlay, the camera limit and the wall.
    void DrawDebug(IGraphicsDevice* device) override;
    // The contact's object is hit; the player then passes through the body
    // until the two no longer overlap.
    void DoDamage(Contact& contact) override;
    // Every hit but the player's head's own, passed to the leg too; a hit
    // to 0 or below leaves it alive; the stages (hopperbossfight.cpp).
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The body's first frame, its collision polygon unmirrored.
    void FinishAddedToBoard() override;
    // Body and leg alike.
    void SetAngle(float radians) override;
    void SetScale(Vec2 scale) override;
    void SetVisible(bool visible) override;
    void Freeze(float seconds) override;
    // High above the body and small in the air, lower and larger on the
    // ground.
    Vec2 GetShockOffset() override;
    float GetShockScale() override;
    // The camera limit kept, the body and leg hidden, facing left, still.
    void BeginGame() override;
    // Stays on the board: its death is its own sequence.
    void Die(GameObject* killer) override;
    // The street ahead cleared, the arena opened, the armour thrown, the
    // boss's blast (hopperbossdeath.cpp).
    void DeathBlast() override;

    // Leaps on the body's "jump" event: the attack decisions, then the arc
    // toward the player.
    void StartJump();
    // The landing's "smash": a shake, a crater and debris, facing the
    // player.
    void Smash();
    // "damage<mDamageLayer>" shown and the other two hidden on the anim.
    void ApplyDamageLayer(AnimLib::Anim* anim);
    // On the body, arm, door and leg anims.
    void ApplyDamageLayers();
    // The last boomerang thrown while the board still holds it, else null.
    GameObject* FindBoomerang();
    // A boomerang still out is sped up five times and steered home.
    void RecallBoomerang();
    // The arm's "tip" in the world.
    Vec2 GetArmTipPos();
    // At 0 hit points: wholly in view the death starts (or runs on) and the
    // answer is true; partly out of view the boss keeps 1 hit point.
    bool CheckDestroyed();

    int mDamageLayer = 0;
    int mState = STATE_WAIT_FOR_WAVE;
    float mIntroTimer = 0;
    int mStage = 0;
    int mJumpsUntilThrow = 0;
    float mJumpTimer;
    // Pixels a tick.
    Vec2 mVelocity;
    float mGravity = 0;
    // Owned references; null when the anim could not be had.
    AnimLib::Anim* mDoorAnim = nullptr;
    AnimLib::Anim* mArmAnim = nullptr;
    // Held until the boss leaves the board, which then owns it.
    HopperOuterLeg* mLeg;
    float mDoorTimer = 0;
    // Not owned: reached only through FindBoomerang.
    GameObject* mBoomerang = nullptr;
    bool mBoomerangReturning = false;
    bool mDoorPending = false;
    int mSavedCameraMaxX = 0;
    int mMaxCamX = 0;
    // The board's once added.
    GameObject* mWall = nullptr;
    bool mWaitingForPlayerClear = false;
    SoundInstance* mHumSound = nullptr;
    // Hard mode from stage 1: planes in runs of ten checks on, ten off.
    EnemyCallIn mPlaneCallIn;

private:
    // Steps of AddedToBoard.
    void BuildWall(BaseGame* board);
    // Steps of Update.
    bool StepShocked();
    void TrackPlayerOverlap();
    void UpdateState();
    void UpdateWaitForWave();
    void UpdateApproach();
    void Announce(int x);
    void UpdateAnnounce();
    void UpdateGrounded();
    void UpdateDoorOpen();
    void UpdateAirborne();
    void UpdateDying();
    void UpdateFight();
    void KeepCameraAndWall();
    void SteerBoomerang();
    void KeepBoardInStep();
    void FollowWithLeg();
    // Steps of StartJump.
    void DecideAttacks();
    // Where the leap from the body should come down, near the player.
    float PlanLanding(Vec2 body, Vec2 player);
    // Faces the x: left when it lies left of the body.
    void FaceToward(float x);
    // The end of "down": the door or Grounded, idle poses, a crushed player.
    void EndLanding();
    void OpenDoor();
    void ReleaseMiniHopper();
    void ThrowBoomerang();
    // Steps of CheckDestroyed and DeathBlast.
    bool WhollyInView();
    void StartDying();
    void KillBoomerangs();
    // The label on the body, arm and leg anims that exist (the arm's own
    // label when given).
    void PlayPose(const char* label, bool loop, const char* armLabel);
    void SetPoseSpeed(float speed);
    // The position of the body anim's named object less the anim's origin,
    // through the body's world transform.
    Vec2 BodyPointInWorld(const std::string& name, Vec2 offset);
    GameObject* Player();
    bool IsHard();
};

} // namespace AppLib
