#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

#include <map>
#include <string>

namespace AppLib {

class Baguette;
class MimeFace;
class MimeLauncher;
class MimeTreadsObject;

// The mime boss, registered as "MimeBoss": a mime on caterpillar treads
// at the city's end, with a breakable face, a missile launcher on its back
// and a giant baguette. Its body anim "images/bosses/mimeboss/mimeboss.m5k"
// says through its named objects where its parts go:
// - the face (MimeFace, a child drawn by the body's anim) is its only
//   vulnerable spot and hands every hit to TakePartHit;
// - the baguette (Baguette, a child) collides with the body's current
//   "baguette_collision" and deals contact damage;
// - the launcher (MimeLauncher, on no board) sits on "backpack";
// - the two treads stand on "innertrack_placement" and
//   "outertrack_placement"; the boss owns them until Revealing hands them
//   to the board, and draws them in its anim's order;
// - the target marker blinks on "target_placement" before the fight.
//
// Its life is the states of mState: added to a city board it lengthens the
// street into its arena and peeks out of the ground early in the level
// (PeekHidden, PeekUp, PeekDown); it waits hidden until the level's other
// members are nearly gone (Waiting), keeps ahead of the player
// (Approaching), shows itself with a banner (Revealing), backs in toward
// the player (Reversing) and shows its target marker three times
// (Targeting; mimebossentrance.cpp). It drives in bursts, gestures until
// provoked, then attacks with its face, its baguette, zap missiles and
// planes (Fighting; mimebossfight.cpp). Killed, it blows up (Dying), its
// overlay plays (Exploding) and the blast clears the street ahead of the
// view (Dead; mimebossdeath.cpp). On a board that is no city the street
// steps are skipped.
class MimeBoss : public Boss {
public:
    enum State {
        STATE_WAITING = 0,
        STATE_PEEK_HIDDEN = 1,
        STATE_PEEK_UP = 2,
        STATE_PEEK_DOWN = 3,
        STATE_APPROACHING = 4,
        STATE_REVEALING = 5,
        STATE_REVERSING = 6,
        STATE_TARGETING = 7,
        STATE_FIGHTING = 8,
        STATE_DYING = 9,
        STATE_EXPLODING = 10,
        STATE_DEAD = 11,
    };

    // 4000 hit points, standing still, freezable, slow motion at its death,
    // never removed by the boss base; builds its face, launcher, target
    // marker and baguette.
    MimeBoss();
    // Deletes its face, baguette, launcher, marker and the treads it still
    // holds (those on the board are the board's).
    ~MimeBoss() override;

    // The marker's end counts its runs down; the body's ends a gesture or
    // an attack.
    void AnimDone(AnimLib::Anim* anim) override;
    // "smash", "baguette_smash", "preexplode"; the rest to the boss base.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The launcher on "backpack", each tread on its placement.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The body, the face's copy of it, new treads, the launcher, the marker.
    void Load() override;
    // The arena: the boss joins, NPC placement off, the boss 1.5 screens
    // before the level's end, the street lengthened, the NPCs in its way
    // gone (up to another level boss, which also leaves out the arena's
    // last stretch); then the peek.
    void AddedToBoard(BaseGame* board) override;
    // Treads on the board set dead, those held deleted; then the object's.
    void RemovedFromBoard(BaseGame* board) override;
    // Parts placed; unless shocked, the far right ahead of it, the state's
    // step and the common steps (marker, base update, face frame, progress
    // freeze, on-screen flag).
    void Update() override;
    // The body (its named objects drawing the parts), the visible marker.
    void Draw(IGraphicsDevice* device) override;
    // Nothing: hits reach the boss only through its face.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The face's placement in the world, the position without it.
    Vec2 GetAimPos() override;
    // The first frame applied before the first draw.
    void FinishAddedToBoard() override;
    // The boss's scale, passed to every placed part.
    void SetScale(Vec2 scale) override;
    // (0, -150) screen-scaled, three quarters of the size.
    Vec2 GetShockOffset() override;
    float GetShockScale() override;
    // Unlike other bosses the mime can be frozen.
    void Freeze(float seconds) override;
    // The death: "death", explosions, the player invulnerable, the boss off
    // the heads-up display.
    void Die(GameObject* killer) override;
    // The street ahead cleared, the wave number rolled back, the level's
    // bookkeeping, the chunks, then the boss's blast; hidden.
    void DeathBlast() override;
    // 0 at full health, 1 below two thirds, 2 below one third.
    int GetDamageLevel() override;
    // Explosions gather twice as close to its middle.
    GameObject* Explode(float scale, float spread, int level) override;

    // Every hit on the face (mimebossdeath.cpp).
    virtual void TakePartHit(GameObject* attacker, int damage, float x, float y);

    // Each placed part on its named object, the launcher on "backpack" and
    // updated; the longest freeze among boss, treads and face reaches all.
    void UpdateParts();
    // The layers of the body and of the treads for the damage level.
    void UpdateDamageLayers();
    // The fight's clocks: gestures, zap missiles, big attacks.
    void UpdateAttacks();
    // The class of the next plane called in: one in three a cloaked one (a
    // heavy cloaked one in hard mode); otherwise a heavy one in phase 2 of
    // hard mode, else a plain one.
    std::string ChoosePlane();

    int mNormalZOrder;
    int mLastDamageLevel = 0;
    int mArenaEndX = 0;
    int mState = STATE_WAITING;
    float mStateTimer = 0;
    int mPhase = 0;
    float mDriveTimer;
    // The planes of phases 1 and 2: ten slots calling one in, ten none.
    EnemyCallIn mPlaneCallIn;
    // Placement name to the part placed and drawn there (the treads).
    std::map<std::string, GameObject*> mPlacedParts;
    // Inner, outer.
    MimeTreadsObject* mTreads[2] = { nullptr, nullptr };
    // Revealing handed the treads to the board, which owns them since.
    bool mTreadsOnBoard = false;
    float mAttackTimer;
    float mGestureTimer;
    bool mBusy = false;
    MimeFace* mFace;
    Vec2 mStartPos;
    float mFaceOpenTimer = 0;
    bool mAttacksEnabled = false;
    int mHitsTaken = 0;
    float mCalmTime = 0;
    Baguette* mBaguette;
    bool mBaguetteUsed = false;
    float mLaunchTimer;
    int mZapMissileCount = 0;
    float mEntryTimer = 0;
    MimeLauncher* mLauncher;
    int mTargetBlinks = 0;
    GameObject* mTarget;
    // Die made the player invulnerable and nothing has ended that yet.
    bool mHoldsPlayerInvulnerable = false;

private:
    // Steps of Load and AddedToBoard.
    void MakeTreads();
    void BuildArena(BaseGame& board);
    // Steps of Update: the state's step answers whether the common steps
    // follow.
    bool UpdateState();
    void UpdateCommonSteps();
    // Entrance (mimebossentrance.cpp).
    void UpdatePeekHidden();
    void UpdatePeekUp();
    void UpdatePeekDown();
    bool UpdateWaiting();
    void UpdateApproaching();
    void ShowItself(int endX);
    void UpdateRevealing();
    void UpdateReversing();
    void MarkerRunEnded();
    // Fight (mimebossfight.cpp).
    void UpdateFighting();
    void UpdateDriving();
    bool UpdatePhase();
    void UpdateMissiles();
    void StartBigAttack();
    void AttackEnded();
    void SmashBaguette();
    // Death (mimebossdeath.cpp).
    bool UpdateDying();
    void UpdateExploding();
    // The player's invulnerability of the death sequence ends (once).
    void ReleasePlayer();
    void ReachDamageLevel(int level);
    void ShatterFace();
    void RollWaveBack();
    // The treads' anims play the label, looping.
    void PlayTreads(const char* label);
    // The position of the body anim's named object, (0, 0) without it.
    bool BodyObjectPos(const std::string& name, Vec2* out);
    // Where the body's anim draws its named object in the world.
    bool BodyPointInWorld(const std::string& name, Vec2* out);
    GameObject* Player();
    float PlayerX();
};

} // namespace AppLib
