#pragma once

#include "src/games/oceangame.h"

#include <string>
#include <vector>

namespace AppLib {

class GameApp;

// The ocean mode whose waves never run out, registered as "EndlessGame";
// the application plays it for the endless game type. It borrows one
// ordinary ocean sublevel of the levels data (its "background": layers,
// music, scripts and enemy lists), kept in the profile until something
// sets "picknewbg", and plays it through the ocean set-up. Every wave
// renews or reuses its own set of enemy classes, the set growing every
// five waves and later taking in a mega or a giga guest; one wave of a
// run may hide an extra life in one of its enemies. Each wave is
// announced, and the run's progress goes to the profile, the medal
// statistics and the store's leaderboard. The wave counter stands where
// the progress bar would.
//
// Set-up, the background and the per-step hooks live in endlessgame.cpp,
// the waves and spawns in endlessgamewaves.cpp, the counter in
// endlessgamehud.cpp. The game type stays "oceangame". Main thread only.
class EndlessGame : public OceanGame {
public:
    explicit EndlessGame(GameApp* app = gGameApp);
    ~EndlessGame() override = default;

    // ---------------------------------------------------------------------
    // Per frame and per step (endlessgame.cpp).

    // While the board is paused the best-wave notice is held at 3 seconds;
    // then the board's update.
    void Update() override;
    // The ocean step, the notice counted down and the wave counter's fade:
    // transparent before the run's first real wave, then 2 alpha a step up
    // to 255.
    void Tick() override;

    // ---------------------------------------------------------------------
    // Set-up (endlessgame.cpp).

    // Both arguments are ignored: the background is picked, the extra-life
    // wave rolled from "extralifeodds", the restart wave read from the
    // checkpoint, and the ocean set-up run on the background. A restart
    // wave of 2 or more leaves the wave number one below it, so that the
    // next wave started is the restart wave. The ocean set-up's answer.
    bool InitLevel(int level, int sublevel) override;
    // Nothing: the bonus enemies are planned by the wave start.
    void PlanWaves(int maxPicks, int minWaves) override;
    // The background's record after a fresh pick; null when the stored
    // background names no sublevel.
    LevelsManager::Sublevel* GetSublevel() override;
    // Waves 1 to the largest int, whatever the levels data says.
    void SetupWaveRange(int level, int sublevel) override;
    int GetFirstWaveNum() override;
    // The largest int: the last wave is never reached, so the level never
    // ends but by the player's death.
    int GetLastWaveNum() override;
    // 2: shells drop twice as often.
    float GetBlueShellChanceMult() override;
    float GetGoldShellChanceMult() override;
    // False: no huge wave of the board's kind.
    bool ShouldStartHugeWave() override;

    // ---------------------------------------------------------------------
    // Waves and spawns (endlessgamewaves.cpp).

    // The announcement (from wave 1 on), the checkpoint and the medal
    // statistic, the board's wave start, the extra-life countdown, the
    // leaderboard, the class set renewed at wave 1 and every fifth wave,
    // the spawn choices rebuilt from it and the profile's records.
    void StartWave() override;
    // The board's spawn; the spawn that ends the extra-life countdown
    // carries the extra life and halves "extralifeodds".
    GameObject* SpawnEnemy(const std::string& className, bool addToBoard) override;

    // ---------------------------------------------------------------------
    // The heads-up display (endlessgamehud.cpp).

    // The wave counter where the progress bar would stand, and above it
    // the best wave ever while the notice lasts. The area is sized by the
    // progress bar's image (0 x 0 without it).
    void DrawProgressBar(IGraphicsDevice* device) override;

    // ---------------------------------------------------------------------
    // Plain operations.

    // Draws a new background when the profile's "picknewbg" asks for one
    // (and clears it), then reads the background's indices from the
    // profile into the two fields.
    void PickBackground();
    // The wave a checkpoint restarts at: the tens of the checkpoint less
    // ten, never below 0 (37 restarts at 20, 19 at 0).
    static int RestartWave(int checkpoint);

    // ---------------------------------------------------------------------
    // Members.

    // The background: a level index and a sublevel index within it.
    int mFakeLevelNum = -1;
    int mFakeSublevelNum = -1;
    // The wave whose spawns include the extra-life carrier; -100 for none.
    int mExtraLifeWave = -100;
    // Spawns left in this wave until the carrier; -1 on other waves, 0
    // once it came (or for a wave too small to carry one).
    int mExtraLifeSpawnCountdown = -1;
    // Seconds the best-wave notice still shows.
    float mBestWaveNoticeTime = 0;
    // The wave the run restarted from; 0 for a run from the beginning.
    int mCheckpointWave = 0;

private:
    // The first sublevel of each level that may serve as a background, as
    // (level, sublevel) pairs.
    std::vector<std::pair<int, int>> BackgroundCandidates();
    // The background's record, without a new pick; null when out of range.
    LevelsManager::Sublevel* BackgroundSublevel();
    // Steps of StartWave (endlessgamewaves.cpp).
    void AnnounceWave(int wave);
    void RenewClassSet(int wave);
    void AddBigGuest(int wave, int& slots);
    void ReplanBonusEnemies(int wave);
    void BuildSpawnChoices(int wave);
    void RecordWave(int wave);
};

} // namespace AppLib
