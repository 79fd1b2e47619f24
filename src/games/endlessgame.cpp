// The endless mode's set-up: the background sublevel it borrows, the
// extra-life wave of the run, the restart from the checkpoint, the wave
// range, the fixed answers and the per-step hooks.

#include "src/games/endlessgame.h"

#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/games/namelist.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <climits>

namespace AppLib {

REGISTER_GAME_MODE(EndlessGame);

namespace {

// A run without an extra-life carrier.
constexpr int kNoExtraLifeWave = -100;
// The extra-life wave is drawn from 5 up to, not including, 40.
constexpr int kExtraLifeWaveFrom = 5;
constexpr int kExtraLifeWaveTo = 40;
// Seconds the best-wave notice shows after a pause.
constexpr float kBestWaveNoticeSeconds = 3.0f;
// Alpha the wave counter gains per step while it fades in.
constexpr int kCounterFadeStep = 2;
constexpr int kOpaque = 255;

// A sublevel may lend its look to the endless mode when it is played
// under water and does not list exactly one base enemy.
bool IsBackgroundCandidate(const LevelsManager::Sublevel& sublevel)
{
    return StringToLower(sublevel.mGame).find("oceangame") != std::string::npos
        && SplitNameList(sublevel.mBaseEnemies).size() != 1;
}

} // namespace

EndlessGame::EndlessGame(GameApp* app)
    : OceanGame(app)
{
}

// ---------------------------------------------------------------------------
// The background

void EndlessGame::PickBackground()
{
    PlayerProfile& profile = *mApp->mProfile;
    if (profile.GetBool("picknewbg", false)) {
        profile.SetBool("picknewbg", false);
        const std::vector<std::pair<int, int>> candidates = BackgroundCandidates();
        if (!candidates.empty()) {
            const auto& [level, sublevel] = candidates[RandomInt(static_cast<uint32_t>(candidates.size()))];
            profile.SetInt("fakelevelnum", level);
            profile.SetInt("fakesublevelnum", sublevel);
        }
    }
    mFakeLevelNum = profile.GetInt("fakelevelnum", 0);
    mFakeSublevelNum = profile.GetInt("fakesublevelnum", 0);
}

std::vector<std::pair<int, int>> EndlessGame::BackgroundCandidates()
{
    std::vector<std::pair<int, int>> candidates;
    if (!mApp->mLevelsManager)
        return candidates;
    LevelsManager& levels = *mApp->mLevelsManager;
    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        for (int sublevel = 0; sublevel < levels.GetSublevelCount(level); ++sublevel) {
            if (IsBackgroundCandidate(*levels.GetSublevel(level, sublevel))) {
                candidates.emplace_back(level, sublevel);
                break;
            }
        }
    }
    return candidates;
}

LevelsManager::Sublevel* EndlessGame::GetSublevel()
{
    PickBackground();
    return BackgroundSublevel();
}

LevelsManager::Sublevel* EndlessGame::BackgroundSublevel()
{
    return mApp->mLevelsManager ? mApp->mLevelsManager->GetSublevel(mFakeLevelNum, mFakeSublevelNum)
                                : nullptr;
}

// ---------------------------------------------------------------------------
// Set-up

bool EndlessGame::InitLevel(int /*level*/, int /*sublevel*/)
{
    PlayerProfile& profile = *mApp->mProfile;
    PickBackground();
    if (static_cast<int>(RandomInt(100)) < profile.GetInt("extralifeodds", 0))
        mExtraLifeWave = RandomIntRange(kExtraLifeWaveFrom, kExtraLifeWaveTo);
    else
        mExtraLifeWave = kNoExtraLifeWave;
    // Read before the set-up starts a wave, which overwrites it.
    const int restartWave = RestartWave(profile.GetInt("endlesscheckpoint", 0));
    const bool result = OceanGame::InitLevel(mFakeLevelNum, mFakeSublevelNum);
    mCheckpointWave = restartWave;
    if (restartWave >= 2)
        SetWaveNum(restartWave - 1);
    return result;
}

int EndlessGame::RestartWave(int checkpoint)
{
    return std::max(10 * (checkpoint / 10) - 10, 0);
}

void EndlessGame::PlanWaves(int /*maxPicks*/, int /*minWaves*/) { }

void EndlessGame::SetupWaveRange(int /*level*/, int /*sublevel*/)
{
    mFirstWaveNum = 1;
    mLastWaveNum = INT_MAX;
}

int EndlessGame::GetFirstWaveNum()
{
    return 1;
}

int EndlessGame::GetLastWaveNum()
{
    return INT_MAX;
}

float EndlessGame::GetBlueShellChanceMult()
{
    return 2.0f;
}

float EndlessGame::GetGoldShellChanceMult()
{
    return 2.0f;
}

bool EndlessGame::ShouldStartHugeWave()
{
    return false;
}

// ---------------------------------------------------------------------------
// Per frame and per step

void EndlessGame::Update()
{
    if (mPaused)
        mBestWaveNoticeTime = kBestWaveNoticeSeconds;
    OceanGame::Update();
}

void EndlessGame::Tick()
{
    OceanGame::Tick();
    if (mBestWaveNoticeTime > 0.0f)
        mBestWaveNoticeTime -= mApp->GetSystem().GetUpdateInterval();
    const int wave = GetWaveNum();
    if (wave < 1 || wave < mCheckpointWave)
        mProgressBarTextColor.a = 0;
    else
        mProgressBarTextColor.a = std::min(mProgressBarTextColor.a + kCounterFadeStep, kOpaque);
}

} // namespace AppLib
