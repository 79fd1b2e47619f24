// The level's enemy choice and its waves: which enemy classes a level uses,
// the window of wave numbers a sublevel plays, the bonus enemies planned per
// wave, the start of each wave and the per-step wave state machine.
//
// Wave numbers live in the profile ("wavenum") and run on through the whole
// game, so a sublevel plays a window of them; the spawn count, the spawn
// interval, the spawns per event and the classes admitted grow with them.

#include "src/games/basegame.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/namelist.h"
#include "src/iteminfo.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace AppLib {

namespace {

constexpr const char* kHardGameType = "hard";
constexpr const char* kMegaFont = "FONT_MEGA";
constexpr const char* kWaveSound = "SOUND_HUGEWAVE";

void RemoveName(std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

// The classes that some sublevel's "enemy" entry lists for the hard game
// only, each once, in the order met.
std::vector<std::string> HardOnlyEnemies(const LevelsManager& levels)
{
    std::vector<std::string> names;
    for (const LevelsManager::Level& level : levels.mLevels) {
        for (const LevelsManager::Sublevel& sublevel : level.mSublevels) {
            for (const SublevelEnemyInfo& entry : sublevel.mEnemies) {
                if (entry.mGameMode == kHardGameType && !HasName(names, entry.mName))
                    names.push_back(entry.mName);
            }
        }
    }
    return names;
}

// The waves a sublevel counts towards the numbering.
int SublevelWaveSpan(const LevelsManager& levels, int level, int sublevel)
{
    return std::max(levels.GetWaveCount(level, sublevel), levels.GetBuildingCount(level, sublevel));
}

// Wave numbers are sums of counts that the levels file gives, each of which
// may be as large as an int: they are summed in 64 bits and held within half
// the range of an int, so that the steps and differences taken from them
// elsewhere stay within an int too.
constexpr int64_t kWaveNumberLimit = std::numeric_limits<int>::max() / 2;

int HeldWaveNumber(int64_t number)
{
    return static_cast<int>(std::clamp(number, -kWaveNumberLimit, kWaveNumberLimit));
}

} // namespace

// ---------------------------------------------------------------------------
// The level's enemy classes

void BaseGame::LoadEnemyChoices()
{
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    if (!sublevel)
        return;
    mBaseEnemyChoices = LowerNameList(sublevel->mBaseEnemies);
    if (!sublevel->mEnemyChoices.empty())
        mEnemyChoices = LowerNameList(sublevel->mEnemyChoices);
}

// The choice lives in the profile: a retried sublevel keeps it, a new
// sublevel of the same board game type tops it up, and a new game type
// starts it again from a new base enemy.
void BaseGame::ChooseLevelEnemies()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int level = profile.GetLevelNum();
    const int sublevel = profile.GetSublevelNum();
    const std::string lastGameType = profile.GetString("lastgametype", std::string());
    const bool sameLevel = profile.GetInt("lastlevelsetup", -1) == level
        && profile.GetInt("lastsublevelsetup", -1) == sublevel;
    SetupWaveRange(level, sublevel);
    mBaseEnemy = profile.GetString("baseenemy", std::string());
    const std::vector<std::string> hardOnly
        = mApp->mLevelsManager ? HardOnlyEnemies(*mApp->mLevelsManager) : std::vector<std::string>();
    if (mBaseEnemyChoices.empty() && mEnemyChoices.empty())
        LoadEnemyChoices();
    mLevelEnemies = profile.GetList("vehiclechoices");
    const std::string gameType = GetGameType();
    const bool lapped = profile.GetGameLapsCompleted() > 0;
    const bool sameType = lastGameType == gameType;
    if (!sameType)
        profile.ClearNewEnemies();

    if (!sameLevel) {
        const int count = profile.GetInt("chooseenemies", 3);
        UnlockSublevelEnemies(lapped);
        if (lapped)
            profile.ClearNewEnemies();
        if (!sameType)
            ChooseBaseEnemy(gameType, level, sublevel);
        int remaining = std::max(0, count - static_cast<int>(mLevelEnemies.size()));
        remaining
            = std::max({ remaining, profile.GetMandatoryGigaEnemies(), profile.GetMandatoryMegaEnemies() });
        if (remaining > 0) {
            AddMandatoryBigEnemies(gameType, remaining);
            FillUpLevelEnemies(remaining, hardOnly);
        }
        profile.SetList("vehiclechoices", mLevelEnemies);
    }

    BuildLevelSpawnChoices();
    profile.SetList("spawnchoices", mLevelEnemies);
    profile.SetInt("lastlevelsetup", level);
    profile.SetInt("lastsublevelsetup", sublevel);
}

// The sublevel's enemies for this game type are unlocked, with every class
// sharing a parameter group with one; on a first pass through the game
// they are new to the player.
void BaseGame::UnlockSublevelEnemies(bool lapped)
{
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    if (!sublevel)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    const std::string gameType = mApp->GetGameType();
    for (const SublevelEnemyInfo& entry : sublevel->mEnemies) {
        if (!entry.mGameMode.empty() && entry.mGameMode != gameType)
            continue;
        const std::string name = StringToLower(entry.mName);
        if (profile.IsEnemyUnlocked(name))
            continue;
        if (!lapped && !profile.IsInList("newenemies", name))
            profile.AddNewEnemy(name);
        if (!HasName(mEnemyChoices, name))
            mEnemyChoices.push_back(name);
        profile.UnlockEnemy(name);
        const EnemyTypeInfo* record = mApp->GetEnemyTypeInfo(name);
        if (!record)
            continue;
        const std::string group = StringToLower(record->mParmsGroup);
        for (const EnemyTypeInfo& other : mApp->mEnemyTypes) {
            if (&other != record && StringToLower(other.mParmsGroup) == group)
                profile.UnlockEnemy(other.mClassName);
        }
    }
}

void BaseGame::ChooseBaseEnemy(const std::string& gameType, int level, int sublevel)
{
    PlayerProfile& profile = *mApp->mProfile;
    std::vector<std::string> choices;
    for (const std::string& name : mBaseEnemyChoices) {
        if (profile.IsEnemyUnlocked(name))
            choices.push_back(name);
    }
    const std::string introduce = StringToLower(profile.GetString("introducebaseenemy", std::string()));
    if (!introduce.empty() && profile.IsInList("newenemies", introduce))
        choices = { introduce };
    if (profile.GetBool("newbaseenemy", false)) {
        profile.SetBool("newbaseenemy", false);
        if (choices.size() > 1)
            RemoveName(choices, mBaseEnemy);
    }
    profile.SetString("lastgametype", gameType);
    mLevelEnemies.clear();
    if (choices.empty())
        return;
    std::string pick = choices[RandomInt(static_cast<uint32_t>(choices.size()))];
    // The very first sublevel, once the player has left the training
    // behind, starts on the shark submarine, once.
    if (level == 0 && sublevel == 0 && profile.GetBool("trainingwheelsoff", false)
        && !profile.GetBool("sharkstart", false)) {
        pick = "sharksub";
        profile.SetBool("sharkstart", true);
    }
    RemoveName(mEnemyChoices, StringToLower(pick));
    mLevelEnemies.push_back(pick);
    mBaseEnemy = pick;
    profile.SetString("baseenemy", pick);
}

// A level gets mandatory mega enemies only when it needs no giga enemy.
// Classes are stored lower-cased, as every other class of the choice, so
// that the waves find them among the level's classes.
void BaseGame::AddMandatoryBigEnemies(const std::string& gameType, int& remaining)
{
    PlayerProfile& profile = *mApp->mProfile;
    int needed = profile.GetMandatoryGigaEnemies();
    std::vector<std::string> list;
    if (needed > 0) {
        list = mApp->GetGigaEnemyList(gameType);
    } else {
        needed = profile.GetMandatoryMegaEnemies();
        if (needed <= 0)
            return;
        list = mApp->GetMegaEnemyList(gameType);
    }
    for (std::string& name : list)
        name = StringToLower(name);
    for (const std::string& chosen : mLevelEnemies) {
        const auto found = std::find(list.begin(), list.end(), StringToLower(chosen));
        if (found != list.end()) {
            list.erase(found);
            --needed;
        }
    }
    while (needed > 0 && !list.empty()) {
        const std::string name = TakeRandomName(list);
        if (!profile.IsEnemyUnlocked(name))
            continue;
        mLevelEnemies.push_back(name);
        --remaining;
        --needed;
    }
}

// Classes new to the player come first, then the sublevel's other enemies.
void BaseGame::FillUpLevelEnemies(int remaining, const std::vector<std::string>& hardOnly)
{
    PlayerProfile& profile = *mApp->mProfile;
    for (const std::string& chosen : mLevelEnemies)
        RemoveName(mEnemyChoices, StringToLower(chosen));
    std::vector<std::string> newEnemies = profile.GetNewEnemies();
    const bool hard = mApp->IsHardGame();
    int added = 0;
    while (added < remaining) {
        std::vector<std::string>& source = newEnemies.empty() ? mEnemyChoices : newEnemies;
        if (source.empty())
            return;
        while (!source.empty()) {
            const std::string name = TakeRandomName(source);
            const std::string lower = StringToLower(name);
            if ((!hard && HasName(hardOnly, name)) || !profile.IsEnemyUnlocked(name)
                || HasName(mLevelEnemies, lower))
                continue;
            const EnemyTypeInfo* record = FindEnemyType(name);
            if (!record || record->mMinFirstWave > GetLastWaveNum())
                continue;
            mLevelEnemies.push_back(name);
            ++added;
            RemoveName(mEnemyChoices, lower);
            break;
        }
    }
}

// These choices carry the base enemy's extra weight; the first wave of
// play builds its own, without it.
void BaseGame::BuildLevelSpawnChoices()
{
    mQueuedSpawns.clear();
    mSpawnChoices.clear();
    mTotalSpawnWeight = 0;
    for (const std::string& name : mLevelEnemies) {
        const std::string lower = StringToLower(name);
        if (const EnemyTypeInfo* record = FindEnemyType(lower))
            AddSpawnChoice(lower, *record);
    }
}

void BaseGame::AddSpawnChoice(const std::string& className, const EnemyTypeInfo& record)
{
    SpawnChoice choice;
    choice.mClassName = className;
    choice.mWeight = record.mAppearanceWeight;
    if (className == StringToLower(mBaseEnemy))
        choice.mWeight *= GetTuningInt(0, TUNING_KEY, 3);
    choice.mFlags = record.mFlags;
    choice.mMega = record.mMega;
    choice.mGiga = record.mGiga;
    mTotalSpawnWeight += choice.mWeight;
    mSpawnChoices.push_back(choice);
}

EnemyTypeInfo* BaseGame::FindEnemyType(const std::string& className)
{
    EnemyTypeInfo* record = mApp->GetEnemyTypeInfo(className);
    if (!record && mReportedUnknownEnemies.insert(StringToLower(className)).second)
        Console::Printf(
            gConsole, "No enemy type '%s': it is left out of the level's enemies", className.c_str());
    return record;
}

bool BaseGame::IsSpawnChoice(
    const std::string& className, int /*level*/, int /*sublevel*/, int* /*waveDelay*/)
{
    return HasName(mLevelEnemies, StringToLower(className));
}

void BaseGame::GetSpawnChoices(std::vector<std::string>* out)
{
    if (out)
        *out = mLevelEnemies;
}

// ---------------------------------------------------------------------------
// Wave numbers

void BaseGame::SetupWaveRange(int level, int sublevel)
{
    const LevelsManager::Sublevel* current = GetSublevel();
    if (!current || !mApp->mLevelsManager)
        return;
    LevelsManager& levels = *mApp->mLevelsManager;
    const bool hard = mApp->GetGameType() == kHardGameType;
    const int fixedCount = hard ? current->mWavesHard : current->mWaves;
    int64_t first = 0;
    int64_t last = 0;
    if (fixedCount != 0) {
        first = current->mStartWave;
        last = first - 1 + fixedCount;
    } else {
        first = levels.GetStartWave(level, sublevel);
        last = first - 1 + SublevelWaveSpan(levels, level, sublevel);
    }
    if (!current->mFixedStartWave) {
        const int64_t span = last - first;
        first = GameWideFirstWave(levels, level, sublevel);
        last = first + span;
    }
    mFirstWaveNum = HeldWaveNumber(first);
    mLastWaveNum = HeldWaveNumber(last);
}

// Every sublevel before this one, and every completed pass through the game.
int64_t BaseGame::GameWideFirstWave(LevelsManager& levels, int level, int sublevel)
{
    int64_t first = levels.GetStartWave(0, 0);
    bool reached = false;
    for (int i = 0; i < static_cast<int>(levels.mLevels.size()) && !reached; ++i) {
        for (int j = 0; j < levels.GetSublevelCount(i); ++j) {
            first += levels.GetSublevel(i, j)->mStartWaveDiff;
            if (i == level && j == sublevel) {
                reached = true;
                break;
            }
            first += SublevelWaveSpan(levels, i, j);
        }
    }
    if (mTotalGameWaves == 0) {
        int64_t total = 0;
        for (int i = 0; i < static_cast<int>(levels.mLevels.size()); ++i) {
            for (int j = 0; j < levels.GetSublevelCount(i); ++j)
                total += levels.GetSublevel(i, j)->mStartWaveDiff + int64_t { SublevelWaveSpan(levels, i, j) };
        }
        mTotalGameWaves = HeldWaveNumber(total);
    }
    return first + int64_t { mApp->mProfile->GetGameLapsCompleted() } * mTotalGameWaves;
}

int BaseGame::GetWaveNum()
{
    return mApp->mProfile->GetWaveNum();
}

void BaseGame::SetWaveNum(int waveNum)
{
    mApp->mProfile->SetWaveNum(waveNum);
    Console::Printf(gConsole, "SetWaveNum %d", waveNum);
}

int BaseGame::GetBonusEnemyWaveNum()
{
    return mApp->mProfile->GetInt("bonusenemywavenum", 0);
}

void BaseGame::SetBonusEnemyWaveNum(int waveNum)
{
    gGameApp->mProfile->SetInt("bonusenemywavenum", waveNum);
}

bool BaseGame::IsOnLastWave()
{
    return IsUnderwater() && mLastWaveNum != 0 && GetWaveNum() >= mLastWaveNum;
}

// ---------------------------------------------------------------------------
// The plan of bonus enemies

void BaseGame::PlanWaves(int maxPicks, int minWaves)
{
    mWavePlan.clear();
    const int end = std::max(mFirstWaveNum + minWaves, mLastWaveNum);
    // A sublevel of four or more waves never gets its bonus on the first.
    std::vector<int> candidates;
    for (int wave = mFirstWaveNum; wave <= end; ++wave) {
        mWavePlan[wave] = 0;
        if (wave != mFirstWaveNum || mLastWaveNum - mFirstWaveNum < 3)
            candidates.push_back(wave);
    }

    std::vector<int> bonuses;
    if (!mAmbulanceClass.empty() && mMaxAmbulances > 0) {
        for (int i = 0; i < mMaxAmbulances; ++i) {
            if (static_cast<int>(RandomInt(100)) <= mAmbulanceOdds)
                bonuses.push_back(1);
        }
    }
    if (!mTreasureClass.empty() && static_cast<int>(RandomInt(100)) < GetTuningInt(0, TUNING_KEY, 75))
        bonuses.push_back(2);
    if (GetTuningInt(0, TUNING_KEY, 1) != 0 && bonuses.empty())
        bonuses.push_back(2);

    int picks = maxPicks <= -1 ? static_cast<int>(candidates.size()) : maxPicks;
    while (!bonuses.empty() && !candidates.empty() && picks > 0) {
        const auto at = candidates.begin() + RandomInt(static_cast<uint32_t>(candidates.size()));
        mWavePlan[*at] = bonuses.front();
        candidates.erase(at);
        bonuses.erase(bonuses.begin());
        --picks;
    }
}

// ---------------------------------------------------------------------------
// The start of a wave

void BaseGame::StartWave()
{
    mSpawnLimitReachedCountdown = GetMsPerTick();
    mWaveSpawnCount = 0;
    const int wave = GetWaveNum();
    mSubsToSpawn = mSubsToSpawnBase + mSpawnMultPerWave * wave;
    mWaveTotal = mSubsToSpawn;
    mSubAllowanceRemaining = GetTuningInt(0, TUNING_KEY, 15) * mSubsToSpawn;
    if (mWavePlan[GetBonusEnemyWaveNum()] != 0)
        mBonusSpawnCountdown = RandomIntRange(1, mSubsToSpawn / 2);

    mStopSpawning = false;
    mFormationClass.clear();
    mFormationCount = 0;
    mFormationAngle = 0.0f;
    mFormationAngleStep = 0.0f;
    mSpawnChoices.clear();
    mTotalSpawnWeight = 0;

    std::vector<std::string> classes;
    GetSpawnChoices(&classes);
    if (wave == mFirstWaveNum)
        IntroduceNewEnemy(classes);
    else
        mNewEnemyWave = false;
    AdmitWaveClasses(classes, wave);
    UpdateSpawnWeights();

    mDoubleWave = false;
    mNuclearWave = false;
    mNuclearSubPending = false;
    // Asked even on a new-enemy wave, where it may use up a queued huge
    // wave.
    mHugeWave = ShouldStartHugeWave();
    Console::Printf(gConsole, "Wave %d begins... ", GetWaveNum());
    if (!mNewEnemyWave) {
        if (mHugeWave)
            StartHugeWave();
        else
            StartDoubleWave();
    }
    Console::Printf(gConsole, "  mSubAllowanceRemaining = %d", mSubAllowanceRemaining);
    Console::Printf(gConsole, "  mSubsToSpawn = %d", mSubsToSpawn);
}

// The first wave of a sublevel beyond the player's highest may bring one
// class new to the player on its own, at a quarter of the allowance.
void BaseGame::IntroduceNewEnemy(std::vector<std::string>& classes)
{
    mNewEnemyWave = ShouldIntroduceNewEnemies();
    if (!mNewEnemyWave)
        return;
    mNewEnemyWave = false;
    for (const std::string& name : mApp->mProfile->GetNewEnemies()) {
        const EnemyTypeInfo* record = mApp->GetEnemyTypeInfo(name);
        if (!record || record->mMinFirstWave > GetFirstWaveNum())
            continue;
        classes = { name };
        mNewEnemyWave = true;
        mNewEnemyIntroduced = true;
        mSubAllowanceRemaining = static_cast<int>(static_cast<float>(mSubAllowanceRemaining) * 0.25f);
        return;
    }
}

void BaseGame::AdmitWaveClasses(const std::vector<std::string>& classes, int waveNum)
{
    std::vector<std::string> admitted;
    for (const std::string& name : classes) {
        int waveDelay = 0;
        if (!IsSpawnChoice(name, mLevelNum, mSublevelNum, &waveDelay))
            continue;
        const EnemyTypeInfo* record = FindEnemyType(name);
        if (!record)
            continue;
        const int first = RandomIntRange(record->mMinFirstWave - 1, record->mMaxFirstWave - 1);
        if (waveNum < first)
            continue;
        admitted.push_back(name);
        SpawnChoice choice;
        choice.mClassName = name;
        choice.mWeight = record->mAppearanceWeight;
        choice.mEffectiveWeight = record->mAppearanceWeight;
        choice.mFlags = record->mFlags;
        choice.mMega = record->mMega;
        choice.mGiga = record->mGiga;
        choice.mUseScaledWeight = record->mUseScaledWeight;
        mSpawnChoices.push_back(choice);
        // On the last wave, every admitted class not yet seen on this
        // level spawns first.
        if (IsOnLastWave() && mSpawnedPerClass[name] == 0)
            mQueuedSpawns.push_back(name);
    }
    mApp->mProfile->SetList("enemies", admitted);
}

void BaseGame::StartHugeWave()
{
    --mHugeWavesLeft;
    const float allowanceFactor = RandomFloatRange(1.0f, GetTuningFloat(0, TUNING_KEY, 2.0f));
    mSubAllowanceRemaining = static_cast<int>(static_cast<float>(mSubAllowanceRemaining) * allowanceFactor);
    const float countFactor = RandomFloatRange(1.0f, GetTuningFloat(0, TUNING_KEY, 2.0f));
    mSubsToSpawn = static_cast<int>(static_cast<float>(mSubsToSpawn) * countFactor);
    mWaveTotal = mSubsToSpawn;
    AddBanner(kMegaFont, GetLocalizedString("hugewave"),
        Color(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0),
            GetTuningInt(0, TUNING_KEY, 0), 255),
        Color(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
            GetTuningInt(0, TUNING_KEY, 0), 255));
    mSubCountdown = GetTuningFloat(0, TUNING_KEY, 5.0f);
    mApp->PlaySound(kWaveSound, 1.0f, false, true, false);
    Console::Printf(gConsole, "Huge wave");
    const bool formationLevel = mLevelNum > mMinFormationLevel
        || (mLevelNum == mMinFormationLevel && mSublevelNum >= mMinFormationSublevel);
    if (formationLevel && mActiveLargeCount == 0)
        mFormationAllowed = true;
}

// The double-wave roll is drawn even when double waves are not allowed; a
// wave that is not double may be nuclear.
void BaseGame::StartDoubleWave()
{
    if (!mDoubleWaveQueued) {
        const bool allowed = AreDoubleWavesAllowed();
        mDoubleWaveQueued = RandomInt(20) == 0 && allowed;
    }
    if (!mDoubleWaveQueued) {
        StartNuclearWave();
        return;
    }
    mDoubleWave = true;
    AddBanner(kMegaFont, GetLocalizedString("doublewave"), Color(64, 0, 0, 255), Color(255, 64, 64, 255));
    mApp->PlaySound(kWaveSound, 1.0f, false, true, false);
    mDoubleWaveQueued = false;
    mSubsToSpawn *= 2;
    mSubAllowanceRemaining *= 2;
}

void BaseGame::StartNuclearWave()
{
    if (!mNuclearWaveQueued)
        mNuclearWaveQueued = AreNuclearWavesAllowed() && RandomInt(20) == 0;
    if (!mNuclearWaveQueued)
        return;
    mNuclearWave = true;
    mNuclearSubPending = true;
    AddBanner(kMegaFont, GetLocalizedString("nuclearwave"), Color(0, 255, 0, 255), Color(255, 255, 0, 255));
    mApp->PlaySound(kWaveSound, 1.0f, false, true, false);
    mNuclearWaveQueued = false;
}

bool BaseGame::ShouldStartHugeWave()
{
    if (mActiveLargeCount != 0 || mHugeWavesLeft <= 0)
        return false;
    if (mHugeWaveQueued) {
        mHugeWaveQueued = false;
        return true;
    }
    return IsUnderwater() ? IsOnLastWave() : mActiveLevelMemberCount <= 1;
}

bool BaseGame::AreDoubleWavesAllowed()
{
    return GetWaveNum() > GetFirstWaveNum() + GetTuningInt(0, TUNING_KEY, 1)
        && mApp->mProfile->GetBool("doublewaves", false);
}

bool BaseGame::AreNuclearWavesAllowed()
{
    return GetWaveNum() > GetFirstWaveNum() + GetTuningInt(0, TUNING_KEY, 1)
        && mApp->mProfile->GetBool("nuclearwaves", false);
}

bool BaseGame::ShouldIntroduceNewEnemies()
{
    PlayerProfile* profile = mApp->mProfile;
    if (!profile || mNewEnemyIntroduced)
        return false;
    const int level = profile->GetLevelNum();
    const int highestLevel = profile->GetHighestLevelNum();
    const bool beyondHighest = level > highestLevel
        || (level == highestLevel && profile->GetSublevelNum() > profile->GetHighestSublevelNum());
    return beyondHighest && !profile->GetNewEnemies().empty();
}

// ---------------------------------------------------------------------------
// The wave state machine

// A wave pauses, spawns until its count or its allowance is used up, then
// waits for its members (not for ground vehicles alone) before the next
// pause. Nothing moves while the player refuses spawning.
void BaseGame::UpdateSpawning()
{
    if (!IsPlaying())
        return;
    const bool lastWave = IsOnLastWave();
    const float step = mApp->GetSystem().GetUpdateInterval();
    if (mPlayer) {
        PlayerObject* head = mPlayer->AsPlayerObject();
        if (head && !head->AllowsSpawning())
            return;
    }

    if (mInBetweenWavesCountdown > 0.0f) {
        mInBetweenWavesCountdown -= step;
        if (mInBetweenWavesCountdown > 0.0f || lastWave)
            return;
        AdvanceWave();
        StartWave();
        return;
    }

    if (mStopSpawning) {
        mSpawnLimitReachedCountdown -= step;
        if (mActiveWaveMemberCount != 0 && mActiveWaveMemberCount != mActiveGroundMemberCount
            && mSpawnLimitReachedCountdown > 0.0f)
            return;
        StopSpawning();
        return;
    }

    mSubCountdown -= step;
    if (mSubCountdown > 0.0f)
        return;
    if (mCreateEnemies)
        RunSpawnEvent();
    mSubCountdown = GetSubSpawnInterval();
    // The very first sublevel gives the player more time after its first
    // two spawn events of every wave.
    if (mSubCountdown > 0.0f && mLevelNum == 0 && mSublevelNum == 0) {
        if (mWaveSpawnCount == 1)
            mSubCountdown += 1.5f;
        else if (mWaveSpawnCount == 2)
            mSubCountdown += 1.0f;
    }
}

// One spawn event: one to a few spawns, more in later waves. It counts as
// one event of the wave whatever came of it.
void BaseGame::RunSpawnEvent()
{
    const int band = GetWaveNum() / 15;
    int maxCount = 1;
    if (band > 0) {
        maxCount = band / 2 + 1;
        if (band % 2 == 1 && RandomBool())
            ++maxCount;
    }
    const int count = RandomIntRange(1, maxCount + 1);
    for (int i = 0; i < count; ++i) {
        GameObject* object = SpawnEnemy(NextSpawnClass(), true);
        if (object) {
            PlaceInFormation(object);
            mSubAllowanceRemaining -= object->mDifficulty;
        }
    }
    --mSubsToSpawn;
    ++mWaveSpawnCount;
    if (mSubsToSpawn <= 0 || mSubAllowanceRemaining <= 0) {
        SpawnAwardSub();
        mSubAllowanceRemaining = 0;
        mSubsToSpawn = 0;
        mStopSpawning = true;
    }
}

std::string BaseGame::NextSpawnClass()
{
    if (!mQueuedSpawns.empty()) {
        std::string name = mQueuedSpawns.front();
        mQueuedSpawns.erase(mQueuedSpawns.begin());
        return name;
    }
    if (mFormationCount > 0 && !mFormationClass.empty())
        return mFormationClass;
    if (mFormationAllowed)
        return StartRandomFormation();
    return std::string();
}

// Formations are of flying or swimming classes only, and of no giga class
// on the last wave.
std::string BaseGame::StartRandomFormation()
{
    mFormationAllowed = false;
    constexpr uint32_t kNoFormation
        = GameObject::FLAG_SORT_BY_Y | GameObject::FLAG_UNTESTED_GROUND | GameObject::FLAG_UNTESTED_DRONE;
    const bool lastWave = IsOnLastWave();
    std::vector<const SpawnChoice*> candidates;
    for (const SpawnChoice& choice : mSpawnChoices) {
        if (!(choice.mFlags & kNoFormation) && !(lastWave && choice.mGiga))
            candidates.push_back(&choice);
    }
    if (candidates.empty())
        return std::string();
    int size = mFormationSize;
    const bool arc = RandomBool();
    const std::string name = candidates[RandomInt(static_cast<uint32_t>(candidates.size()))]->mClassName;
    if (const EnemyTypeInfo* record = mApp->GetEnemyTypeInfo(name); record && record->mMaxFormation != 0)
        size = record->mMaxFormation;
    size = std::min(size, mSubsToSpawn);
    StartFormation(name, arc ? 1 : 0, size);
    return name;
}

void BaseGame::AdvanceWave()
{
    int wave = GetWaveNum();
    if (IsUnderwater()) {
        ++wave;
    } else if (mWaveAdvancesLeft > 0) {
        --mWaveAdvancesLeft;
        ++wave;
    }
    SetBonusEnemyWaveNum(GetBonusEnemyWaveNum() + 1);
    SetWaveNum(wave);
}

void BaseGame::StopSpawning()
{
    mStopSpawning = true;
    mSubCountdown = 0.0f;
    mSubsToSpawn = 0;
    mInBetweenWavesCountdown = 1.5f;
    if (IsOnLastWave())
        mInBetweenWavesCountdown += 3.3333333f;
}

float BaseGame::GetMsPerTick()
{
    return IsUnderwater() ? 33.333333f : 16.666666f;
}

// A wave that spawns nothing counts as done.
float BaseGame::GetWaveProgress()
{
    if (mWaveTotal == 0)
        return 1.0f;
    return 1.0f - static_cast<float>(mActiveWaveMemberCount) / static_cast<float>(mWaveTotal);
}

bool BaseGame::IsWaveActive()
{
    return true;
}

void BaseGame::SpawnAwardSub() { }

} // namespace AppLib
