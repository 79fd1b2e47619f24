#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"
#include "src/bosses/pillbugboss/hatch.h"
#include "src/games/basegamelistener.h"

#include <string>

namespace AppLib {

// The ocean level's boss, registered as "PillbugBoss": a giant armoured
// pillbug. It waits hidden above the screen until the level's last wave is
// cleared, announces itself, sinks into view while the player keeps still
// and then circles the player. Swimming, it spits mini pillbugs from its
// mouth; rolled up into a ball it cannot be hurt and releases jellies from
// the hatch on its back and, once damaged, shots from the hatch on its
// head. A shock (its own jellies turn on it once they have passed the
// player) unrolls it until the shock ends. Killed, it sinks amid
// explosions and ends in the boss death blast.
//
// mInvulnerable is the rolled-up flag. Timers are seconds counted down by
// the game step.
class PillbugBoss : public Boss, public Hatch::HatchListener, public BaseGameListener {
public:
    enum State { WAITING = 0, DESCENDING = 1, FIGHTING = 2, SINKING = 3, BLASTING = 4, FINISHED = 5 };
    enum AnimState { BALL_IDLE = 0, SWIMMING = 1, ROLLING_UP = 2, UNROLLING = 3 };

    // 3500 hit points, large and shockable, fighting the limbs and shots
    // at depth 32; a speed of 4.4 to 5.2 with half the vehicle's
    // acceleration; freezes wear off ten times faster; the two hatches.
    PillbugBoss();
    // Off the board's listeners, its image folder let go, its hatches
    // deleted.
    ~PillbugBoss() override;

    // The hatches' anims, then its own swimming, its damage stage shown,
    // then the boss's load.
    void Load() override;
    // Hidden and not collidable above the middle of the board, waiting;
    // the released objects' anims are cached.
    void AddedToBoard(BaseGame* board) override;
    void RemovedFromBoard(BaseGame* board) override;
    void FinishAddedToBoard() override;
    // The hatches placed, then the state's step.
    void Update() override;
    // Rolling, unrolling and the shock play at full rate however the boss
    // is slowed.
    void UpdateAnim() override;
    // Ignored while rolled up; a new damage stage shows with explosions.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Unrolls a rolled-up boss (twice the anim speed) and stops it.
    void Shock(float seconds, GameObject* source) override;
    // Swims on; rolls up again once damaged.
    void ShockEnded() override;
    // Freezes as any object (the boss base never freezes).
    void Freeze(float seconds) override;
    // A jelly's shock visual stays hidden on it.
    void AddChild(GameObject* child) override;
    // Sinks with explosions; the board's enemies go.
    void Die(GameObject* killer) override;
    // Hidden and finished, then the boss's blast.
    void DeathBlast() override;
    int GetDamageLevel() override;
    // 5, the mini-bosses' page of the compendium.
    int GetCompendiumCategory() override;
    void EmitBubble() override;
    void InitBubbleOffset() override;
    // "fire" launches a mini pillbug; other events go to the boss.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The end of rolling up, unrolling or a mouth shot; never the boss's
    // (the level is won by the death blast).
    void AnimDone(AnimLib::Anim* anim) override;
    // Draws the hatches where its anim draws their anim objects.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The release of what the hatch opened for.
    void HatchOpened(Hatch* hatch, const char* kind) override;
    void ObjectRemoved(GameObject* object) override;

    // The fighting step while not shocked.
    void UpdateFight();
    // Counts the mouth timer down and starts "mouthshoot" when it runs out.
    void UpdateMouthShot();
    // Rolls up (ball) or unrolls; acts only on a change or when forced.
    void SetBall(bool ball, bool force);
    // Plays the unrolling ("ballreversedone" at once when instant).
    void Unroll(bool instant);
    // Level while descending; orbit steering while swimming or after a
    // shock that did not hurt it.
    void HoldLevel();
    // "damage0" to "damage2": the one of mDamageLevel shown.
    void ShowDamageLayer();

    int mState = WAITING;
    int mAnimState = SWIMMING;
    // The highest damage stage reached, 0 to 2.
    int mDamageLevel = 0;
    // Waiting: the entry delay; fighting: the attack phase; sinking: the
    // time to the next explosion.
    float mPhaseTimer = 0;
    float mPhaseLength = 0;
    // The descent ends this near the player.
    float mApproachDistance = 0;
    // The player's position as last recorded while descending.
    Vec2 mLastPlayerPos;
    float mJellyTimer = 0;
    float mShotTimer = 0;
    float mTurnTimer = 0;
    // Braking to turn about.
    bool mPausing = false;
    float mMouthTimer = 0;
    // 0 idle, 2 a mouth shot playing.
    int mMouthState = 0;
    float mRecoilTimer = 0;
    Hatch* mMechHatch = nullptr;
    Hatch* mHeadHatch = nullptr;
    // The frame the current roll label started at, and its frames to the
    // end label.
    int mAnimStartFrame = 0;
    int mAnimFrameCount = 0;
    // Radians added to the head hatch's aim; 0 until the next shot picks it.
    float mShotSpread = 0;
    // Pixels a step downward while sinking.
    float mSinkSpeed = 0;
    // A shot was fired at the player's current shock.
    bool mShockShotFired = false;
    // The "hard" game's subs, from damage stage 1 on.
    EnemyCallIn mHardSpawns;
    // The last shock ended without hurting it.
    bool mUnhurtByShock = false;
    int mShockStartHitPoints = 0;

private:
    void UpdateWaiting();
    void UpdateDescending();
    // Returns false when the sinking has ended the step (the blast starts).
    bool UpdateSinking();
    void StartFighting();
    // Steps of UpdateFight.
    bool SettleRecoil();
    void UpdateRolledUp();
    void UpdateReleases();
    void UpdateTurns();
    // The hatches' angles follow the roll.
    void TurnHatches();
    // A hatch put on its anim object, hidden when the anim lacks it.
    void PlaceHatch(Hatch& hatch, const char* objectName);
    // The release's own set-up by kind.
    void AimShot(GameObject& shot, const Hatch& hatch);
    std::string ChooseHardSpawn();
    // Each "jellyshock" child, set dead or given the time.
    void EndJellyShocks();
    void SetJellyShockTime(float seconds);
    bool IsRolledUp();
    GameObject* Player();
};

} // namespace AppLib
