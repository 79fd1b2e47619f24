// The endless mode's waves: the announcement of each wave, the class set
// renewed every five waves from the background's enemy lists and the
// mega and giga tables, the spawn choices of each wave, the extra-life
// carrier and the records of the run.
//
// The board still runs the wave machinery (counts, pacing, formations,
// the weighted pick, the pause between waves); the endless mode only
// decides which classes the weighted pick chooses from.

#include "src/games/endlessgame.h"

#include "appframework/iachievementmanager.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/namelist.h"
#include "src/iteminfo.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <climits>

namespace AppLib {

namespace {

constexpr const char* kBannerFont = "FONT_MEGA";
constexpr const char* kWaveSound = "SOUND_HUGEWAVE";
constexpr const char* kLeaderboard = "Best Endless Wave";
constexpr const char* kOceanGameType = "oceangame";
// The banner stands at a quarter of the board's height and plays twice as
// fast as a default one.
constexpr float kBannerHeight = 0.25f;
constexpr float kBannerSpeed = 2.0f;
// The class set is renewed at wave 1 and every fifth wave.
constexpr int kRenewalPeriod = 5;
// Classes due within this many waves may join the set early.
constexpr int kEarlyJoinWaves = 4;
// Slots besides the base enemy: two, one more every five waves, at most
// five.
constexpr int kFirstSlots = 2;
constexpr int kMostSlots = 5;
// The loot code of the extra-life pickup.
constexpr int kExtraLifeLoot = 11;

bool DueBy(const EnemyTypeInfo* record, int wave)
{
    return record && record->mMinFirstWave <= wave;
}

} // namespace

void EndlessGame::StartWave()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int wave = GetWaveNum();
    if (wave > 0)
        AnnounceWave(wave);
    profile.SetInt("endlesscheckpoint", wave);
    profile.SetMedalStat("medal_endlessoceanmaster", wave);
    OceanGame::StartWave();
    mExtraLifeSpawnCountdown = wave == mExtraLifeWave ? RandomIntRange(1, mSubsToSpawn / 2) : -1;
    if (IAchievementManager* store = GameApp::GetAchievementManager())
        store->UploadLeaderboardScore(kLeaderboard, wave);
    if (wave == 1 || wave % kRenewalPeriod == 0)
        RenewClassSet(wave);
    BuildSpawnChoices(wave);
    RecordWave(wave);
}

void EndlessGame::AnnounceWave(int wave)
{
    const std::u16string text = WStrFormat(GetLocalizedString("wavenum").c_str(), wave);
    BannerMessage* banner = AddBanner(kBannerFont, text, Color(255, 255, 0), Color(0, 255, 0));
    banner->mY = static_cast<float>(mHeight) * kBannerHeight;
    banner->mSpeed = kBannerSpeed;
    mApp->PlaySound(kWaveSound, 1.0f, false, true, false);
}

// The set: at most one base enemy already due, a giga or mega guest once
// the profile's waves for them are reached, and classes of the enemy list
// due within a few waves, up to the slots of the wave. Each list is drawn
// from without replacement.
void EndlessGame::RenewClassSet(int wave)
{
    const LevelsManager::Sublevel* background = BackgroundSublevel();
    std::vector<std::string> baseEnemies
        = background ? SplitNameList(background->mBaseEnemies) : std::vector<std::string>();
    std::vector<std::string> enemies
        = background ? SplitNameList(background->mEnemyChoices) : std::vector<std::string>();
    mSpawnChoices.clear();
    mLevelEnemies.clear();
    while (!baseEnemies.empty()) {
        const std::string name = TakeRandomName(baseEnemies);
        if (DueBy(mApp->GetEnemyTypeInfo(name), wave)) {
            mLevelEnemies.push_back(name);
            break;
        }
    }
    int slots = std::min(wave / kRenewalPeriod + kFirstSlots, kMostSlots);
    AddBigGuest(wave, slots);
    while (slots > 0 && !enemies.empty()) {
        const std::string name = TakeRandomName(enemies);
        if (DueBy(mApp->GetEnemyTypeInfo(name), wave + kEarlyJoinWaves)) {
            mLevelEnemies.push_back(name);
            --slots;
        }
    }
    if (RandomBool())
        ReplanBonusEnemies(wave);
}

// A giga guest from the profile's giga wave on, else a mega guest from
// its mega wave on; none while the set already holds one of that table.
// A wave due for giga never takes a mega guest.
void EndlessGame::AddBigGuest(int wave, int& slots)
{
    PlayerProfile& profile = *mApp->mProfile;
    std::vector<std::string> table;
    if (wave >= profile.GetInt("endlessgigawave", INT_MAX))
        table = mApp->GetGigaEnemyList(kOceanGameType);
    else if (wave >= profile.GetInt("endlessmegawave", INT_MAX))
        table = mApp->GetMegaEnemyList(kOceanGameType);
    if (table.empty())
        return;
    std::vector<std::string> lowerTable;
    for (const std::string& name : table)
        lowerTable.push_back(StringToLower(name));
    for (const std::string& chosen : mLevelEnemies) {
        if (HasName(lowerTable, StringToLower(chosen)))
            return;
    }
    mLevelEnemies.push_back(table[RandomInt(static_cast<uint32_t>(table.size()))]);
    --slots;
}

// The board's planner over the five waves of this set; the board's wave
// range is put back afterwards.
void EndlessGame::ReplanBonusEnemies(int wave)
{
    const int firstWave = mFirstWaveNum;
    const int lastWave = mLastWaveNum;
    mFirstWaveNum = wave;
    mLastWaveNum = wave + kEarlyJoinWaves;
    BaseGame::PlanWaves(1, 1);
    mFirstWaveNum = firstWave;
    mLastWaveNum = lastWave;
}

// Only the classes of the set already due join the wave; the base enemy
// weighs three times its weight.
void EndlessGame::BuildSpawnChoices(int wave)
{
    mQueuedSpawns.clear();
    mSpawnChoices.clear();
    mTotalSpawnWeight = 0;
    for (const std::string& name : mLevelEnemies) {
        const std::string lower = StringToLower(name);
        const EnemyTypeInfo* record = mApp->GetEnemyTypeInfo(lower);
        if (DueBy(record, wave))
            AddSpawnChoice(lower, *record);
    }
}

void EndlessGame::RecordWave(int wave)
{
    PlayerProfile& profile = *mApp->mProfile;
    profile.SetInt("endlessrunlastwave", wave);
    profile.SetInt("endlessrunhighwave", std::max(profile.GetInt("endlessrunhighwave", 0), wave));
    profile.SetInt("endlesshighestwaveever", std::max(profile.GetInt("endlesshighestwaveever", 0), wave));
}

GameObject* EndlessGame::SpawnEnemy(const std::string& className, bool addToBoard)
{
    GameObject* enemy = OceanGame::SpawnEnemy(className, addToBoard);
    if (mExtraLifeSpawnCountdown <= 0)
        return enemy;
    --mExtraLifeSpawnCountdown;
    if (mExtraLifeSpawnCountdown == 0 && enemy) {
        enemy->mLootKinds = { kExtraLifeLoot };
        PlayerProfile& profile = *mApp->mProfile;
        profile.SetInt("extralifeodds", profile.GetInt("extralifeodds", 0) / 2);
    }
    return enemy;
}

} // namespace AppLib
