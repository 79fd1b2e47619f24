#pragma once

#include "appframework/vec2.h"

#include <string>

class IGraphicsDevice;

namespace AppLib {

class BaseGame;
class BuddyHeartUI;
class PlayerBuddy;
class ShellMine;

// The rules the four buddy minigames share, mixed into an ocean game mode
// as a second base: the player steers one of its buddies instead of the
// creature, with a heart meter of its own, while mines, zapper sections,
// homing missiles and shell pickups fall from above. The mix-in chooses and
// sets up the buddy, runs the hazard, pickup and wave timers, spawns the
// hazards and shell patterns, and ends the level once the buddy has been
// killed and the remaining wave members are gone.
//
// Notation: w is the profile's wave number, 0 when negative; s the screen
// scale (screen height / 768).
//
// A minigame constructs it with itself as the board; its level start runs
// InitMiniGame after the board's own, its wave start sets the wave timers
// (StartWave, or values of its own), its game step calls UpdateMiniGame
// once. StartWave, CreatePlayer and CreateHeartUI carry the board's names:
// the minigame's one override of each serves both bases. The mix-in owns
// nothing: the heart meter, the buddy and every spawned object belong to
// the board.
class BuddyMiniGame {
public:
    // Warms the zapper section's, the missile's and "SOUND_MISSILE"'s
    // resources and switches the board's full-screen effects off.
    explicit BuddyMiniGame(BaseGame* game);
    virtual ~BuddyMiniGame();

    // Level start: draws the wave sure to bring a shell pattern and reads
    // the sublevel's "fiveshelloddspct".
    virtual void InitMiniGame();
    // Wave start: the wave lasts 33 s from wave number 2 on, 17.5 s in wave
    // 1 and none before (both timers).
    virtual void StartWave();
    // w: the profile's wave number, 0 when negative.
    virtual int GetWaveNum();
    // The board's last wave number.
    virtual int GetLastWaveNum();
    // One hazard or hazard pattern (buddyminigamehazards.cpp).
    virtual void SpawnHazards();
    // The game step: the buddy's death ends the spawning and, once the
    // wave members are gone, the level; otherwise the shell bank stays
    // open and the wave, hazard and pickup timers run.
    virtual void UpdateMiniGame();
    // The board's shell bank, drawn over everything.
    virtual void DrawShellBank(IGraphicsDevice* device);
    // 60 of 100 hit points in hearts of 20, hittable; the heart meter's
    // maximum follows.
    virtual void SetupBuddy(PlayerBuddy* buddy);
    // Makes the buddy ("newbuddy" of the profile, else a random unlocked
    // buddy, else the first item), places it just outside the board's edge
    // it swims in from and makes it the board's player, replacing the old
    // one. A name that makes no player object is dropped (logged): a bad
    // "newbuddy" falls back to the unlocked pick; with nothing made the
    // board keeps the player it has.
    virtual void CreatePlayer();
    // A buddy heart meter for the board, kept in mHeartUI; the board owns
    // it.
    virtual BuddyHeartUI* CreateHeartUI();

    // A shell pickup of a random kind (mostly silver, rarely gold, very
    // rarely blue) queued on the board as a wave member.
    ShellMine* CreateShellMine();

    // Seconds to the next SpawnHazards.
    float mHazardTimer;
    // Bounds of the next random hazard delay: seconds before the first
    // hazard, sixtieths of a second afterwards.
    float mHazardDelayMin = 0.05f;
    float mHazardDelayMax = 0.25f;
    // The minigame board itself; not owned.
    BaseGame* mGame;
    // The closing mine field of the last wave has been spawned.
    bool mFinalFieldSpawned = false;
    // Seconds left in the current wave (counted down while above 0), and
    // the value the wave started with.
    float mWaveTimer = 0;
    float mWaveTimerStart = 0;

    // What only the minigames read and write: the buddy's swim in from the
    // edge, the attack input's use and its switch, the tutorial's intro
    // flag, the "Attack cooldown" parameter, the buddy's swimming speed,
    // its position a step ago and the bubble trail's timing (seconds).
    bool mIntroActive = false;
    bool mHasAttacked = false;
    bool mIntroShown = false;
    float mAttackCooldown = 0;
    bool mAttackEnabled = false;
    float mBuddySpeed = 0;
    Vec2 mLastPlayerPos;
    float mBubbleIntervalBase = 0;
    float mBubbleInterval = 0;
    float mBubbleCountdown = 0;

    // Seconds to the next pickup check.
    float mPickupTimer;
    // Shell patterns may still come.
    bool mPickupsEnabled = true;
    // The wave sure to bring one shell pattern; -2 once it has.
    int mPickupWave = -2;
    // Percent chance of five shells in a pattern instead of three.
    int mFiveShellOddsPct = 100;
    // The minigame's heart meter; owned by the board, null before
    // CreateHeartUI.
    BuddyHeartUI* mHeartUI = nullptr;

protected:
    // The fall speed of patterns and pickups at wave w: (1.5 + w) x 0.6 x s.
    float FallSpeed();
    // A pause of the units (sixtieths of a second at wave 1) that shrinks
    // with the wave: units / w / 60 seconds, w at least 1 so that a
    // sublevel whose first or last wave is 0 still gets a pause.
    float PatternPause(float units);
    // A zapper section at (x, y) x s, falling at the speed, drawn at the
    // angle, queued on the board as a wave member.
    void SpawnZapper(float x, float y, float fall, float drawAngle);

private:
    // Steps of UpdateMiniGame.
    bool EndWhenBuddyKilled();
    void UpdateHazardTimer();
    void UpdatePickupTimer();
    // A shell pattern of three or five shells: a column, or a line rising
    // to the right or to the left; it adds its pause to the pickup timer.
    void SpawnShellPattern();
    // The class name CreatePlayer makes: the profile's "newbuddy", unless
    // skipped, else a random unlocked buddy, else the first item.
    std::string ChooseBuddyClass(bool skipNewBuddy);
    // Steps of SpawnHazards (buddyminigamehazards.cpp).
    void SpawnSingleMine(float fall);
    void SpawnHomingMissile();
    void SpawnZapperRow(float fall);
    void SpawnZapperColumn(float fall);
    void SpawnZapperRisingRight(float fall);
    void SpawnZapperRisingLeft(float fall);
    void SpawnClosingField(float fall);
    void SpawnFieldMine(float x, float y, float fall);
    bool IsClosingTime();
};

} // namespace AppLib
