#pragma once

#include "src/games/buddyminigame.h"
#include "src/games/buddyminigameheartui.h"

#include <string>

namespace AppLib {

class GameApp;
class PlayerBuddy;

// What one buddy minigame does differently from the others in the shared
// frame.
struct MiniGameRules {
    // The parameters group, named after the class.
    const char* group;
    // The float parameter of the buddy's speed in it; null for none.
    const char* speedParm;
    // The level start clears the profile's "fadelockedhearts", so the
    // board tells the buddy's heart meter no start-heart count.
    bool clearsFadeLockedHearts;
    // A buddy without hit points is held still every step.
    bool holdsDeadBuddy;
    // The wave lengths count from the wave before (33 s from wave 1, 17.5 s
    // in wave 0) rather than by the mix-in's own rule.
    bool wavesFromWaveBefore;
};

// The frame of the four buddy minigames on an ocean game mode (the ocean
// mode itself, or its Tokyo look for the eel): the player steers its buddy
// left and right along one line low on the board and attacks, while the
// mix-in's hazards fall. Play runs in timed waves after an opening pause
// of 3 s; the next wave starts 0.1 s after the last wave member of the one
// before has gone, and the level ends after the last wave (or after the
// buddy's death, once the members are gone). The shell bank stays open and
// is drawn over everything; there is no death screen.
//
// At level start the buddy swims in from the edge: from the left it
// reaches the middle before the left and attack inputs work, from the
// right the swim-in ends at once. Afterwards it stops at trunc(30 x s)
// from either edge and has no acceleration. A moving buddy trails bubbles.
//
// The four games differ by their rules and by the step that runs the
// mix-in's update (RunMiniGameStep). Without a buddy (none could be made)
// the game step, the input handlers and the trail do nothing.
template <typename OceanBase>
class BuddyMiniGameMode : public OceanBase, public BuddyMiniGame {
public:
    BuddyMiniGameMode(GameApp* app, const MiniGameRules& rules);
    ~BuddyMiniGameMode() override;

    // The board, then its shell bank over everything.
    void Draw(IGraphicsDevice* device) override;
    // The ocean step, the minigame step, the bubble trail, and the buddy's
    // position noted for the next step.
    void Tick() override;
    // The swim-in, the edge stops and the speed without acceleration.
    void UpdateGameMode() override;
    // The mix-in's buddy.
    void CreatePlayer() override;
    // The mix-in's heart meter.
    BuddyHeartUI* CreateHeartUI() override;
    // The first delays, the buddy's speed 3.0, the swim-in, the board's own
    // set-up (not the ocean mode's), the mix-in's level start, then spawning
    // stopped for the 3 s opening pause. False when the board's set-up
    // fails.
    bool InitLevel(int level, int sublevel) override;
    // The wave timers by the game's rule, then the board's wave start.
    void StartWave() override;
    // Nothing: no death screen and no money back.
    void CheckPlayerDeath() override;
    // Waves done plus the share of the current wave's time gone, over the
    // level's waves; never above 1, and 0 for a sublevel without waves.
    float GetLevelProgress() override;
    // The board's stop, with a pause of 0.1 s.
    void StopSpawning() override;
    // Swim left (not during the swim-in), right, stop; attack.
    void OnLeftInput() override;
    void OnRightInput() override;
    void OnNoDirectionInput() override;
    void OnAttackInput() override;
    // False: no double, nuclear or huge waves.
    bool AreDoubleWavesAllowed() override;
    bool AreNuclearWavesAllowed() override;
    bool ShouldStartHugeWave() override;
    // "minigame".
    std::string GetGameType() override;
    // False.
    bool IsOceanMode() override;
    // The board's parameters, the game's speed and "Attack cooldown", the
    // money counter hidden and the progress bar shown, the spawn counts
    // raised by 2.5, and the attack input on.
    void LoadParms() override;
    // Only the wave cycle: the pause (held while wave members live), the
    // next wave, the stop when the wave time is up. No wave enemies.
    void UpdateSpawning() override;

protected:
    // Whether the mix-in's update runs in this step, and running it: by
    // default while the level is not finished.
    virtual void RunMiniGameStep();
    // Step 5 of UpdateSpawning, while a wave runs: nothing here.
    virtual void WhileWaveRuns();

    // The board's player as a buddy; null without one.
    PlayerBuddy* Buddy();
    // Whether the level is finished.
    bool IsFinished();
    // The mix-in's update, unless another object is shocked: the count of
    // shocked board objects other than the buddy (and, while the buddy
    // lives, spawning is on and the level is not finished, of those waiting
    // to join) goes to the counter.
    void RunUnlessAnotherShocked(int& shockedCount);
    // The buddy's stop: target speed 0 and, unless it is turning, its anims
    // slowed to half speed.
    void StopBuddy(PlayerBuddy& buddy);

    const MiniGameRules mRules;

private:
    void UpdateBubbleTrail(PlayerBuddy& buddy);
    // Steers the buddy at the speed unless it is killed or shocked.
    void Steer(float speed);
};

} // namespace AppLib
