#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

#include <map>
#include <string>
#include <vector>

namespace AppLib {

class CrabEye;
class CrabLaser;
class CrabLauncher;
class CrabBossLeg;
class SoundInstance;

// The crab boss, registered as "CrabBoss": a giant mechanical crab of the
// city's end. Its body anim "images/bosses/crabboss/CrabBody.m5k" says
// through its named objects where its parts go: two stomping legs
// ("leftleg", "rightleg") and the eye ("eye_placement") are its children;
// the beam ("beam_placement") is a board object it owns; the rocket pod
// ("rockets_placement") is on no board: the boss updates and draws it.
//
// The body ignores hits: the eye is its only vulnerable spot and hands
// every hit to EyeHit. A freeze or a shock of the body or of any part
// reaches them all. Each tick the boss stands its art's "ground" point on
// the street and places its parts (PlaceParts).
//
// Its life is the states of mState: added to a city board it lengthens the
// street into its arena and waits at its far end until the level's other
// members are nearly gone (Waiting); it then keeps two screens ahead of the
// player (Approaching), shows itself with a banner and comes into view
// (Entering); it walks and stomps toward the player, fires its beam and
// rockets and calls planes in (Fighting, crabbossfight.cpp); killed, it
// blows up piece by piece (Dying), its overlay plays (Exploding) and the
// blast clears the street ahead of the view (Dead, crabbossdeath.cpp).
// From Approaching on it holds the camera and an invisible wall at the
// right edge of the view. On a board that is no city it skips the street
// steps.
class CrabBoss : public Boss {
public:
    // Values of mState (there is no state 3).
    enum State {
        STATE_WAITING = 0,
        STATE_APPROACHING = 1,
        STATE_ENTERING = 2,
        STATE_FIGHTING = 4,
        STATE_DYING = 5,
        STATE_EXPLODING = 6,
        STATE_DEAD = 7,
    };

    // 4000 hit points, standing still, slow motion at its death, never
    // removed by the boss base; builds its legs, beam, eye and pod.
    CrabBoss();
    // Deletes what it still holds: the pod, its child parts, the beam.
    ~CrabBoss() override;

    // The boss's; a body label "leftdown" or "rightdown" ending brings the
    // next step soon; a killed boss closes its eye.
    void AnimDone(AnimLib::Anim* anim) override;
    // The legs' events to the legs, the rest to the boss.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The pupil spins a little further at every drawing (not drawn once
    // dead); the pod's anim is drawn at "rockets_placement".
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The body, the beam, the eye and the pod, the legs' anims, the hum.
    void Load() override;
    // The arena: the boss's joining, the wall, the parts attached, the beam
    // on the board, NPC placement off, the street lengthened, the NPCs in
    // its way gone (up to another level boss, which bounds the arena); the
    // crab stands half a screen before the arena's far right. In hard mode
    // the pod arms at once.
    void AddedToBoard(BaseGame* board) override;
    // The level's camera limit kept; off-screen clearable props from the
    // nearest level boss to the left (or the start) on are cleared away.
    void BeginGame() override;
    // The wall and the beam are handed to the board's removal.
    void RemovedFromBoard(BaseGame* board) override;
    // Standing still: the boss update; unless shocked, the board's far
    // right ahead of it, on screen with a leg, standing on the ground, the
    // walk of the legs' ground tracks while fighting, the parts placed;
    // then the state's step and the board's bookkeeping.
    void Update() override;
    // The death: a big blast, "death" on body and parts, every missile in
    // flight destroyed, the player invulnerable, the hum stopped, nothing
    // collides; the boss stays on the board.
    void Die(GameObject* killer) override;
    // The street ahead of the view cleared up to the first building, the
    // level's bookkeeping, the camera limit back, the wall open, the crab
    // hidden and its armour thrown as chunks, then the boss's blast.
    void DeathBlast() override;
    // Nothing: hits reach the boss only through its eye.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The boss and every placed part.
    void Shock(float seconds, GameObject* source) override;
    // (0, -20) screen-scaled, twice the size.
    Vec2 GetShockOffset() override;
    float GetShockScale() override;
    void Freeze(float seconds) override;
    // 0 at full health, 1 below two thirds, 2 below one third, 3 at 0 hit
    // points or fewer; 0 for a maximum of 0 or less.
    int GetDamageLevel() override;

    // Every placed part on its named object, the pod and the beam on
    // theirs; the longest freeze among them reaches all.
    void PlaceParts();
    // The anim's "damage<level>" shown for the damage level (at most 2),
    // the other two hidden.
    void ShowDamageLayers(AnimLib::Anim* anim);
    // The layers of the body and of every child part; the eye's "dead"
    // shown only once the boss is dead.
    void UpdateDamageLayers();
    // A leg's "prestomp": body and legs stand still for 1.0 s.
    void HoldPose();
    // Every hit on the eye: the boss's hit; a new damage level arms the pod
    // (level 1) or speeds the beam up (level 2); then its damage layers, or
    // the beam disabled at the killing hit.
    void EyeHit(GameObject* attacker, int damage, float x, float y);
    // The fight's tick: the hold or the walk and stomp steps, the rockets,
    // the planes.
    void UpdateFight();
    // The way right is free: short of half a screen ahead of the player and
    // of a screen before the far right.
    bool CanMoveRight();

    int mLastDamageLevel = 0;
    int mState = STATE_WAITING;
    float mStateTimer = 0;
    CrabBossLeg* mLeftLeg;
    CrabBossLeg* mRightLeg;
    // Null once handed to the board's removal.
    CrabLaser* mLaser;
    CrabEye* mEye;
    CrabLauncher* mLauncher;
    // The child parts: left leg, right leg, eye.
    std::vector<GameObject*> mParts;
    // Placement name to the part placed there, walked in key order.
    std::map<std::string, GameObject*> mPlacedParts;
    float mStepTimer = 200.0f / 60.0f;
    int mStep = -1;
    int mPhase = 0;
    float mLaunchTimer;
    // The planes of phase 2 (of hard mode from phase 1).
    EnemyCallIn mPlaneCallIn;
    Vec2 mLeftTrackPos;
    Vec2 mRightTrackPos;
    int mSavedCameraMaxX = 0;
    bool mBlocked = false;
    GameObject* mWall = nullptr;
    float mDeathShake = 0;
    float mFarRight = 0;
    float mHoldTimer = 0;
    SoundInstance* mHumSound = nullptr;

    // The pupil's spin, shared by every crab for the whole run.
    static inline float sPupilAngle = 0;

private:
    // Steps of Update.
    void StandOnGround();
    void FollowGroundTracks();
    void UpdateState();
    void UpdateWaiting();
    void UpdateApproaching();
    void ShowItself(int x);
    void UpdateEntering();
    void UpdateDying();
    void KeepBoardInStep();
    // Steps of AddedToBoard.
    void BuildWall(BaseGame* board);
    void BuildArena(BaseGame* board);
    // Steps of UpdateFight.
    void Step();
    void PlaySteps(const char* body, const char* left, const char* right);
    void UpdateRockets();
    // The three anims played at their speeds.
    void SetPoseSpeed(float speed);
    // The player, or null.
    GameObject* Player();
    bool IsHard();
    // The position of the body anim's named object, (0, 0) without it.
    Vec2 BodyObjectPos(const std::string& name);
};

} // namespace AppLib
