// The end of a level on the playing field: when an underwater level is
// complete, the win with its award, shells, game end, banner and sounds,
// the completed sublevel in the profile, the lost level, and the small
// services the player head and the application call (the hit overlay, the
// heart count, the levels reloaded).

#include "src/games/basegame.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/iteminfo.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace AppLib {

namespace {

// The award that ends the whole game, and the award of shells that stands
// in for one the player has already.
constexpr const char* kWinAward = "WIN";
constexpr const char* kShellsAward = "shells";
// Lengths written for a screen 768 pixels high.
constexpr float kDesignHeight = 768.0f;
// The draw layer of the award effects.
constexpr int kAwardZOrder = 38;

} // namespace

bool BaseGame::IsLevelComplete()
{
    // On land the object pass ends the level once no level member lives.
    return IsUnderwater() && mLastWaveNum != 0 && mApp->mProfile->GetWaveNum() >= mLastWaveNum
        && mSubsToSpawn <= 0 && mActiveWaveMemberCount <= 0 && mActiveLevelMemberCount <= 0;
}

void BaseGame::SetLevelFinished()
{
    if (mGameState == STATE_FINISHED)
        return;
    mGameState = STATE_FINISHED;
    const std::string gameType = mApp->GetGameType();
    // Asking for the script of no game type would make an empty group.
    if (mApp->mLevelsManager && !gameType.empty())
        RunScript(mApp->mLevelsManager->GetScript(gameType, "finishedlevel"));
    mLevelEndCountdown = GetTuningFloat(0, TUNING_KEY, 3.0f);
    mStopSpawning = true;
}

// ---------------------------------------------------------------------------
// The win

void BaseGame::StartLevelWin(float x, float y)
{
    if (mGameState == STATE_FINISHED)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    mApp->GetSystem().LogLine("BaseGame::StartLevelWin");
    SetLevelFinished();
    profile.ResetCurLevelDeaths();
    // A first level won poorly still pays a gold coin.
    if (mLevelNum == 0 && mSublevelNum == 0 && profile.GetEscrowMoney() < GetTuningInt(0, TUNING_KEY, 200))
        SpawnCoin(COIN_GOLD, nullptr, false, mWinPoint.x, mWinPoint.y);
    if (const LevelsManager::Sublevel* sublevel = GetSublevel())
        RunScript(sublevel->mAwardScript);
    mShowAwardScreen = mAwardObject != nullptr;
    BookAward();
    if (mAwardName == kWinAward)
        WinGame();
    AwardShells();
    ShowAwardEffects(x, y);
    profile.SetWaveNum(profile.GetWaveNum() + 1);
    Console::Printf(gConsole, "SetWaveNum %d", profile.GetWaveNum());
    if (mPlayer) {
        mPlayer->SetInvulnerable(true);
        if (PlayerObject* head = mPlayer->AsPlayerObject())
            head->SetAttackEnabled(false, false);
    }
}

void BaseGame::BookAward()
{
    PlayerProfile& profile = *mApp->mProfile;
    const bool buddy = mApp->GetItemType(mAwardName) == ItemInfo::TYPE_BUDDY;
    if (mAwardName == kShellsAward || mAwardUnlocked) {
        if (DNA* ball = dynamic_cast<DNA*>(mAwardObject))
            ball->mShowHelix = false;
        mAwardUnlocked = true;
    } else {
        profile.AddLastDnaUnlocked(mAwardName);
        if (buddy)
            profile.SetString("newbuddy", mAwardName);
    }
    if (buddy)
        profile.SetString("lastbuddy", mAwardName);
}

void BaseGame::WinGame()
{
    PlayerProfile& profile = *mApp->mProfile;
    if (DNA* ball = dynamic_cast<DNA*>(mAwardObject))
        ball->mShowHelix = false;
    mShowHUD = false;
    mShowAwardScreen = true;
    GameApp::UnlockAchievement("wingame");
    if (mApp->IsHardGame())
        profile.AddMedalStat(1, "medal_hard");
    if (!profile.GetBool("medalsunlocked", false))
        profile.SetBool("unlockmedals", true);
    const int laps = profile.GetGameLapsCompleted() + 1;
    profile.SetGameLapsCompleted(laps);
    profile.SetMaxLapsCompleted(std::max(profile.GetMaxLapsCompleted(), laps));
    profile.SetWinStreak(profile.GetWinStreak() + 1);
    profile.SetShowStore(false);
    profile.SetContinueGame(false);
    mApp->mGameInProgress = false;
}

void BaseGame::AwardShells()
{
    if (!mAwardUnlocked || !mApp->mLevelsManager)
        return;
    const std::vector<LevelsManager::Level>& levels = mApp->mLevelsManager->mLevels;
    if (mLevelNum < 0 || mLevelNum >= static_cast<int>(levels.size()))
        return;
    const std::string text = levels[static_cast<size_t>(mLevelNum)].GetParam(
        mApp->IsHardGame() ? "shellawards_hard" : "shellawards");
    std::vector<std::string> awards;
    SplitString(text, awards, ",");
    // A list of nothing but commas names no award.
    if (awards.empty())
        return;
    mApp->mProfile->SetString("shellswon", awards[RandomInt(static_cast<uint32_t>(awards.size()))]);
}

void BaseGame::ShowAwardEffects(float x, float y)
{
    const float viewLeft = std::max(0.0f, mCameraPos.x - static_cast<float>(mWidth) / 2.0f);
    if (mShowAwardScreen) {
        // A burst class that cannot be made shows none; the factory has
        // said so.
        if (GameObject* burst = GetObjectFactory().CreateObjectByName("DNAExplosion", true, false)) {
            burst->SetPosXY(x - viewLeft, y);
            burst->SetZOrder(kAwardZOrder);
            AddObject(burst, false);
        }
        if (mAwardObject)
            FlyAwardBall(x, y, viewLeft);
        mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 2.0f));
        return;
    }
    const Color top(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const Color bottom(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0));
    AddBanner("FONT_ANNOUNCEMENT", GetLocalizedString("levelcomplete"), top, bottom);
    mApp->PlaySound("SOUND_DNA_AWARD", 1.0f, false, true, false);
}

void BaseGame::FlyAwardBall(float x, float y, float viewLeft)
{
    mAwardObject->SetZOrder(kAwardZOrder);
    AddObject(mAwardObject, false);
    DNA* ball = dynamic_cast<DNA*>(mAwardObject);
    if (!ball) {
        mAwardObject->SetPosXY(x - viewLeft, y);
        return;
    }
    const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / kDesignHeight;
    ball->mTarget = { static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f),
        scale * static_cast<float>(GetTuningInt(0, TUNING_KEY, 293)) };
    ball->SetPosXY(x - viewLeft, y);
    const Vec2 at = ball->GetPos();
    const float distance = std::hypot(ball->mTarget.x - at.x, ball->mTarget.y - at.y);
    // A ball that starts near its place comes in slower.
    if (distance < scale * static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)))
        ball->mFlightSpeedScale = ball->GetSpeedMultiplier() * GetTuningFloat(0, TUNING_KEY, 0.5f);
    if (distance < scale * static_cast<float>(GetTuningInt(0, TUNING_KEY, 200)))
        ball->mFlightSpeedScale = ball->GetSpeedMultiplier() * GetTuningFloat(0, TUNING_KEY, 0.5f);
    ball->mShowRungs = false;
    ball->SetActive(false);
    ball->mVisibleFraction = GetTuningFloat(0, TUNING_KEY, 0.3f);
}

// ---------------------------------------------------------------------------
// The profile's bookkeeping of the level's end

void BaseGame::RecordLevelComplete()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int level = mLevelNum;
    const int sublevel = mSublevelNum;
    if (level > profile.GetHighestLevelNum()
        || (level == profile.GetHighestLevelNum() && sublevel > profile.GetHighestSublevelNum())) {
        profile.SetHighestLevelNum(level);
        profile.SetHighestSublevelNum(sublevel);
    }
    profile.SetInt("lastcompletedlevel", level);
    profile.SetInt("lastcompletedsublevel", sublevel);
    profile.ClearNewEnemies();

    // After the last sublevel of the last level the game starts over.
    LevelsManager& levels = *mApp->mLevelsManager;
    int nextLevel = 0;
    int nextSublevel = 0;
    if (sublevel + 1 < levels.GetSublevelCount(level)) {
        nextLevel = level;
        nextSublevel = sublevel + 1;
        profile.SetShowStore(true);
    } else if (level >= 0 && level + 1 < static_cast<int>(levels.mLevels.size())) {
        nextLevel = level + 1;
    }
    const LevelsManager::Sublevel* next = levels.GetSublevel(nextLevel, nextSublevel);
    if (!profile.GetBool("visitstoreeverylevel", false) && profile.GetBool("visitstoreoncheckpoint", false)
        && next && next->mCheckpoint) {
        profile.SetShowStore(true);
        profile.SetBool("visitstore", true);
    }
    profile.SetLevel(nextLevel, nextSublevel);
    PayEscrow();
}

void BaseGame::PayEscrow()
{
    PlayerProfile& profile = *mApp->mProfile;
    profile.SetMoney(profile.GetEscrowMoney());
    profile.SetShells(profile.GetEscrowShells());
}

void BaseGame::CheckPlayerDeath()
{
    if (!mPlayer || !mPlayer->IsKilled())
        return;
    // What the level spawned counts, picked up or not.
    PayEscrow();
    mApp->mProfile->SetShowStore(true);
    mApp->ScreenDone(this);
}

void BaseGame::SetLevelEndX(int x)
{
    mLevelEndX = x;
}

void BaseGame::SetBuildingCount(int count)
{
    mBuildingCount = count;
    Console::Printf(gConsole, "SetBuildingCount %d", count);
}

// ---------------------------------------------------------------------------
// Services

void BaseGame::FlashHitOverlay()
{
    mHitOverlayTimer = GetTuningFloat(0, TUNING_KEY, 0.08f);
}

void BaseGame::GetPlayerHearts(int* hitPoints, int* maxHearts, int* fullHearts)
{
    const int perHeart = GetTuningInt(0, TUNING_KEY, 20);
    const int points = mPlayer ? mPlayer->GetHitPoints() : 0;
    if (hitPoints)
        *hitPoints = points;
    if (maxHearts)
        *maxHearts = mPlayer ? mPlayer->mMaxHitPoints / perHeart : 0;
    // Counted in half hearts: a half-filled heart is no full one.
    if (fullHearts)
        *fullHearts = points / (perHeart / 2) / 2;
}

void BaseGame::OnLevelsReloaded()
{
    ShowStatusMessage(u"LEVELS UPDATED");
}

} // namespace AppLib
