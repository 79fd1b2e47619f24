/*
 * Wraps a platform store to give the game achievements, user and global statistics, a
 * current-player count and leaderboards, and serves a few of them as console commands. Store calls
 * go out only while the store is running. Each asynchronous request keeps the call handle it
 * expects, and the StoreResults listener hands every result back to a handler that drops results
 * whose handle does not match. A single request state lets only one of the stats, global-stats,
 * player-count and leaderboard-lookup requests run at a time. Update pumps the store, starts the
 * first stats request and the leaderboard lookup, and ages the state so a lost result times out
 * back to idle.
 */
#include "appframework/achievementmanager.h"

#include "appframework/pakinterface.h"
#include "appframework/platform/storeconfig.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace AppLib {

namespace {

// Get creates this object with new. The destructor clears it only when the object being destroyed
// is this one, so a manager built directly over another store leaves it alone.
AchievementManager* gInstance = nullptr;

// Keeps the low 24 bits of an id. InitStore masks the store's app id with it to get the game id
// that results are compared against, and Init rejects decimal ids above it.
constexpr uint64_t kAppIdMask = 0xFFFFFF;
// Ten entries above the player's to ten below.
constexpr int kScoresAbove = -10;
constexpr int kScoresBelow = 10;
} // namespace

// Created on first use and returned unchanged afterwards. Unregister deletes it, and the
// destructor then resets the pointer, so the next call builds a fresh manager.
AchievementManager* AchievementManager::Get()
{
    if (!gInstance)
        gInstance = new AchievementManager(Platform::GetStore());
    return gInstance;
}

// The forwarding listener holds a reference back to this manager and is added to the store at
// once, so every result the store dispatches reaches the handlers below.
AchievementManager::AchievementManager(Platform::Store& store)
    : mStore(store)
    , mStoreResults(*this)
{
    mStore.AddListener(&mStoreResults);
}

// Undoes each registration: the console listener when a console exists, the system listener only
// if Register ran, and always the store listener added by the constructor.
AchievementManager::~AchievementManager()
{
    if (gConsole)
        gConsole->RemoveListener(this);
    if (mRegistered)
        SYS()->RemoveListener(this);
    mStore.RemoveListener(&mStoreResults);
    if (gInstance == this)
        gInstance = nullptr;
}

void AchievementManager::InitStore(const std::string& configFile, const std::string& dataFolder)
{
    // Content may carry the table; content without one simply has no store.
    std::string text;
    // A missing or unreadable table returns quietly, leaving mConnected false and mGameId at zero.
    if (Pak::ReadWholeFile(configFile, Pak::SOURCE_ARCHIVE_FIRST, text) != Pak::READ_WHOLE_OK)
        return;
    Platform::StoreConfig config;
    std::string error;
    // A table that fails to parse is reported with the parser's message, and the store is not
    // started.
    if (!Platform::StoreConfig::Parse(text, configFile, config, error)) {
        std::fprintf(stderr, "Store not started: %s\n", error.c_str());
        return;
    }
    // A failed Init also leaves the manager unconnected, with no message here.
    if (!mStore.Init(config, dataFolder))
        return;
    mConnected = true;
    // Stats and global-stats results are matched against this value. For example, an app id of
    // 0x1234567 becomes 0x234567.
    mGameId = mStore.GetAppId() & kAppIdMask;
}

const std::vector<AchievementManager::LeaderboardEntry>* AchievementManager::GetLeaderboardEntries(
    const std::string& name) const
{
    const auto found = mLeaderboards.find(name);
    // The pointer aims into a std::map node, which stays in place when other names are added. Its
    // vector is cleared and refilled by every download of that leaderboard.
    return found == mLeaderboards.end() ? nullptr : &found->second.entries;
}

// Always reports success. mRegistered tells the destructor to remove the system listener as well.
bool AchievementManager::Register()
{
    SYS()->AddListener(this);
    mRegistered = true;
    if (gConsole)
        gConsole->AddListener(this, 1);
    return true;
}

// Runs the destructor, which removes every listener and clears gInstance, so nothing of this
// object may be used after the call.
void AchievementManager::Unregister()
{
    delete this;
}

// Parses appId as base 10 and keeps it only when the whole string was consumed, no range error
// occurred and the number fits in 24 bits. Anything else stores 0: "480" gives 480, while "480x",
// "" and "16777216" give 0.
void AchievementManager::Init(const std::string& appId)
{
    // strtoul sets errno on overflow but never clears it, so it must be reset first.
    errno = 0;
    char* end = nullptr;
    const unsigned long number = std::strtoul(appId.c_str(), &end, 10);
    // strtoul skips leading spaces and accepts a sign, so " 42" passes; "-1" comes back as
    // ULONG_MAX and fails the range check.
    const bool valid = !appId.empty() && *end == '\0' && errno == 0 && number <= kAppIdMask;
    mAppId = valid ? static_cast<uint32_t>(number) : 0;
}

int AchievementManager::GetNumAchievements()
{
    return static_cast<int>(mAchievements.size());
}

bool AchievementManager::IsAchievementUnlocked(const std::string& apiName)
{
    bool achieved = false;
    // Reads the store directly rather than the cached list, so the answer is current even before a
    // stats result has rebuilt mAchievements. False when the store is down or does not know the
    // name.
    return StoreReady() && mStore.GetAchievement(apiName, achieved) && achieved;
}

std::string AchievementManager::GetAchievementId(int index)
{
    // Indexes the cached list, which stays empty until a successful stats result runs
    // RebuildAchievements. An out-of-range index gives an empty string, as in the two name getters
    // below.
    return index >= 0 && index < GetNumAchievements() ? mAchievements[index].apiName : std::string();
}

std::u16string AchievementManager::GetAchievementName(int index)
{
    return index >= 0 && index < GetNumAchievements() ? mAchievements[index].displayName : std::u16string();
}

std::u16string AchievementManager::GetAchievementDesc(int index)
{
    return index >= 0 && index < GetNumAchievements() ? mAchievements[index].description : std::u16string();
}

// Sets the achievement, then asks the store to save at once. Success is not reported, so a caller
// wanting confirmation must read it back, as UnlockCommand does.
void AchievementManager::UnlockAchievement(const std::string& apiName)
{
    if (!StoreReady())
        return;
    mStore.SetAchievement(apiName);
    mStore.SaveStats();
}

bool AchievementManager::GetStatFloat(const std::string& name, float* value)
{
    // A null out-pointer gives false without any store call.
    return value != nullptr && StoreReady() && mStore.GetStatFloat(name, *value);
}

bool AchievementManager::GetStatInt(const std::string& name, int32_t* value)
{
    return value != nullptr && StoreReady() && mStore.GetStatInt(name, *value);
}

bool AchievementManager::SetStatFloat(const std::string& name, float value)
{
    return StoreReady() && mStore.SetStatFloat(name, value);
}

bool AchievementManager::SetStatInt(const std::string& name, int32_t value)
{
    return StoreReady() && mStore.SetStatInt(name, value);
}

// Reads the current integer, adds delta in 64 bits, clamps the sum to the int32 range, writes it
// and saves. For example, 2147483600 plus 100 stores 2147483647. Each failing step returns false,
// and the save runs only after a successful write.
bool AchievementManager::IncrementStat(const std::string& name, int32_t delta)
{
    int32_t value = 0;
    if (!GetStatInt(name, &value))
        return false;
    // A count at its limit stays there rather than wrapping round.
    const int64_t sum = std::clamp<int64_t>(int64_t(value) + delta, INT32_MIN, INT32_MAX);
    if (!SetStatInt(name, static_cast<int32_t>(sum)))
        return false;
    return mStore.SaveStats();
}

// Refused while any request is pending, because there is one request state. A zero handle means
// the store refused the call, and the state stays idle.
bool AchievementManager::RequestGlobalStats(int historyDays)
{
    if (!StoreReady() || mRequestState != kIdle)
        return false;
    mGlobalStatsCall = mStore.RequestGlobalStats(historyDays);
    if (mGlobalStatsCall == 0)
        return false;
    SetRequestState(kGlobalStatsRequested);
    return true;
}

bool AchievementManager::IsIdle()
{
    return mRequestState == kIdle;
}

bool AchievementManager::GetGlobalStatDouble(const std::string& name, double* value)
{
    // Both global getters answer only after a global-stats result came back Ok. mGlobalStatsValid
    // is never cleared, so values from an earlier success stay readable after a later request
    // fails.
    return StoreReady() && mGlobalStatsValid && mStore.GetGlobalStatDouble(name, *value);
}

bool AchievementManager::GetGlobalStatInt64(const std::string& name, int64_t* value)
{
    return StoreReady() && mGlobalStatsValid && mStore.GetGlobalStatInt64(name, *value);
}

bool AchievementManager::RequestStats()
{
    if (!StoreReady() || mRequestState != kIdle)
        return false;
    // mStatsRequested records whether the store accepted the request. Update retries while it is
    // false, and TimeOutRequest clears it so a lost result is asked for again.
    mStatsRequested = mStore.RequestUserStats();
    if (mStatsRequested)
        SetRequestState(kStatsRequested);
    return mStatsRequested;
}

bool AchievementManager::UploadLeaderboardScore(const std::string& leaderboard, int32_t score)
{
    if (!StoreReady())
        return false;
    const auto found = mLeaderboards.find(leaderboard);
    // Only names already in the map are found; DownloadLeaderboardScores and LeaderboardFound put
    // them there. The stored handle is passed as it is, including 0 while the lookup is still
    // pending.
    return found != mLeaderboards.end() && mStore.UploadScoreKeepBest(found->second.handle, score);
}

// Works in two phases. With no handle yet, it starts a find-or-create lookup with descending sort
// and returns, and LeaderboardFound calls back here with the handle. It returns true whenever the
// store is running, even if the lookup call was refused, so Update does not start the lookup
// again.
bool AchievementManager::DownloadLeaderboardScores(
    const std::string& leaderboard, LeaderboardListener* listener)
{
    if (!StoreReady())
        return false;
    // operator[] creates an empty record on first use, which also lets UploadLeaderboardScore and
    // GetLeaderboardEntries find the name.
    Leaderboard& record = mLeaderboards[leaderboard];
    if (record.handle == 0) {
        mLeaderboardFoundCall
            = mStore.FindOrCreateLeaderboard(leaderboard, Platform::LeaderboardSort::Descending);
        if (mLeaderboardFoundCall != 0)
            SetRequestState(kLeaderboardLookupRequested);
        return true;
    }
    record.listener = listener;
    // The download does not enter a request state; only its call handle tracks it.
    mScoresDownloadedCall = mStore.DownloadScoresAroundUser(record.handle, kScoresAbove, kScoresBelow);
    return true;
}

void AchievementManager::Update()
{
    // Results are delivered only here, so every handler runs inside Update on the caller's thread.
    if (StoreReady())
        mStore.RunCallbacks();
    // Retried on each step until the store accepts a stats request. The hook that routes store
    // warnings to the console is installed again on each attempt.
    if (!mStatsRequested) {
        mStore.SetWarningHook([](const std::string& text) { Console::Printf(gConsole, "%s", text.c_str()); });
        RequestStats();
    }
    // A false return, when the store is not running, leaves the flag clear, so a later idle step
    // tries again.
    if (mRequestState == kIdle && !mLeaderboardLookupStarted)
        mLeaderboardLookupStarted = DownloadLeaderboardScores(kBestEndlessWave, nullptr);
    // The age counts steps in the current state. With kRequestTimeoutSteps at 1000, a request is
    // given up on the 1000th Update after it was entered.
    if (mRequestState != kIdle && ++mRequestAge >= kRequestTimeoutSteps)
        TimeOutRequest();
}

void AchievementManager::SetRequestState(RequestState state)
{
    // Every state change, including the return to idle, restarts the age, so the timeout measures
    // time spent in the current state only.
    mRequestState = state;
    mRequestAge = 0;
}

void AchievementManager::TimeOutRequest()
{
    // Clears the flag tied to the timed-out state so Update asks again. Zeroing the handles makes
    // a late result fail its handle match. Stats results carry no handle, so a late one is still
    // applied.
    if (mRequestState == kStatsRequested)
        mStatsRequested = false;
    if (mRequestState == kLeaderboardLookupRequested)
        mLeaderboardLookupStarted = false;
    ForgetPendingCalls();
    SetRequestState(kIdle);
}

// Zeroes all four slots, including a score download that never had a request state of its own.
void AchievementManager::ForgetPendingCalls()
{
    mScoresDownloadedCall = 0;
    mGlobalStatsCall = 0;
    mPlayerCountCall = 0;
    mLeaderboardFoundCall = 0;
}

// ---------------------------------------------------------------------------
// Console commands

bool AchievementManager::HandleCommand(const std::vector<std::string>& words)
{
    // Binding a const reference to the temporary empty string extends its lifetime, so command
    // stays valid either way.
    const std::string& command = words.empty() ? std::string() : words[0];
    const std::string argument = words.size() > 1 ? words[1] : std::string();
    // Only known commands are claimed. Unknown words, and achunlock without an id, return false
    // and are left unhandled here.
    const bool taken = command == "achclearall" || command == "achstatus" || command == "getstat"
        || (command == "achunlock" && !argument.empty());
    if (!taken)
        return false;
    // Claimed commands print the inactive-store message while the store is down. A getstat without
    // a name is claimed but prints nothing.
    if (!StoreReady())
        Console::Printf(gConsole, "Steam not active\n");
    else if (command == "achclearall")
        ClearAllCommand();
    else if (command == "achunlock")
        UnlockCommand(argument);
    else if (command == "achstatus")
        StatusCommand(argument);
    else if (!argument.empty())
        GetStatCommand(argument);
    return true;
}

void AchievementManager::PrintHelp()
{
    Console::Printf(gConsole, "achclearall - clears achievements and stats");
    Console::Printf(gConsole, "achunlock [ach id] - unlocks achievement");
    Console::Printf(
        gConsole, "achstatus <ach id> - gets status of achievement (leave id blank for all achievements)");
}

void AchievementManager::ClearAllCommand()
{
    // Resets through the store only. mAchievements and mStatsValid keep their values until the
    // next stats result.
    if (mStore.ResetAllStats(true))
        Console::Printf(gConsole, "Achievements and stats cleared\n");
    else
        Console::Printf(gConsole, "Achievements and status clear error\n");
}

// Reads the achievement back right after unlocking. A failed read prints the unsuccessful message,
// and a read that still shows it locked prints "unlocking".
void AchievementManager::UnlockCommand(const std::string& apiName)
{
    UnlockAchievement(apiName);
    bool achieved = false;
    if (!mStore.GetAchievement(apiName, achieved))
        Console::Printf(gConsole, "Achievement unlock unsuccessful\n");
    else if (achieved)
        Console::Printf(gConsole, "Achievement %s unlocked\n", apiName.c_str());
    else
        Console::Printf(gConsole, "Achievement %s unlocking\n", apiName.c_str());
}

void AchievementManager::StatusCommand(const std::string& apiName)
{
    // With no id, it prints a prefix for each cached achievement and reuses the single-id path
    // below for it. The list is empty until stats have been received.
    if (apiName.empty()) {
        for (const Achievement& achievement : mAchievements) {
            Console::Printf(gConsole, "Checking achievement %s... ", achievement.apiName.c_str());
            StatusCommand(achievement.apiName);
        }
        return;
    }
    bool achieved = false;
    if (mStore.GetAchievement(apiName, achieved))
        Console::Printf(gConsole, "Achievement %s %s\n", apiName.c_str(), achieved ? "UNLOCKED" : "LOCKED");
    else
        Console::Printf(gConsole, "Achievement status error\n");
}

void AchievementManager::GetStatCommand(const std::string& name)
{
    int32_t whole = 0;
    float fraction = 0.0f;
    // Tries the name as an integer stat first and falls back to float, so the value is shown in
    // whichever type the store accepts first.
    if (mStore.GetStatInt(name, whole))
        Console::Printf(gConsole, "Stat '%s' = %d\n", name.c_str(), whole);
    else if (mStore.GetStatFloat(name, fraction))
        Console::Printf(gConsole, "Stat '%s' = %.3f\n", name.c_str(), fraction);
    else
        Console::Printf(gConsole, "Stat '%s' not found\n", name.c_str());
}

// ---------------------------------------------------------------------------
// Store results

void AchievementManager::StatsReceived(const Platform::StatsReceived& result)
{
    // A result for another game id is ignored and leaves the request state as it is; the timeout
    // later returns it to idle.
    if (result.gameId != mGameId)
        return;
    // Only Ok marks stats valid and rebuilds the cache. Any result still returns to idle, and
    // mStatsRequested stays true, so Update does not ask again.
    if (result.result == Platform::StoreResult::Ok) {
        std::fputs("Received stats and achievements from the local store\n", stderr);
        mStatsValid = true;
        RebuildAchievements();
    }
    SetRequestState(kIdle);
}

// Rebuilds the cache from scratch in the store's index order, which the index getters then follow.
// The per-achievement read's result is ignored, so achieved stays false when it fails. Names and
// descriptions are converted from UTF-8.
void AchievementManager::RebuildAchievements()
{
    mAchievements.clear();
    const uint32_t count = mStore.GetAchievementCount();
    for (uint32_t i = 0; i < count; ++i) {
        Achievement achievement;
        achievement.apiName = mStore.GetAchievementApiName(i);
        mStore.GetAchievement(achievement.apiName, achievement.achieved);
        achievement.displayName = Utf8ToWString(mStore.GetAchievementAttribute(achievement.apiName, "name"));
        achievement.description = Utf8ToWString(mStore.GetAchievementAttribute(achievement.apiName, "desc"));
        mAchievements.push_back(achievement);
    }
}

void AchievementManager::GlobalStatsReceived(const Platform::GlobalStatsReceived& result)
{
    // Matched by call handle, so results of timed-out requests are dropped.
    if (result.call != mGlobalStatsCall)
        return;
    // Cleared before anything else, so a repeat of the same result is ignored.
    mGlobalStatsCall = 0;
    if (result.gameId != mGameId || result.result != Platform::StoreResult::Ok) {
        SetRequestState(kIdle);
        return;
    }
    mGlobalStatsValid = true;
    mPlayerCountCall = mStore.RequestPlayerCount();
    // A successful result chains straight into a player-count request, which keeps the manager
    // busy until that answers or times out.
    SetRequestState(mPlayerCountCall != 0 ? kPlayerCountRequested : kIdle);
}

void AchievementManager::PlayerCountReceived(const Platform::PlayerCountReceived& result)
{
    if (result.call != mPlayerCountCall)
        return;
    mPlayerCountCall = 0;
    // mCurrentPlayers keeps its last value when the request fails.
    if (result.success)
        mCurrentPlayers = result.players;
    SetRequestState(kIdle);
}

void AchievementManager::LeaderboardFound(const Platform::LeaderboardFound& result)
{
    if (result.call != mLeaderboardFoundCall)
        return;
    mLeaderboardFoundCall = 0;
    // Returns to idle before chaining, since the follow-up download needs no request state.
    SetRequestState(kIdle);
    if (!result.found || result.leaderboard == 0)
        return;
    // The name is read back from the store and the handle stored under it, so later downloads of
    // that name go straight to the scores.
    const std::string name = mStore.GetLeaderboardName(result.leaderboard);
    mLeaderboards[name].handle = result.leaderboard;
    // The null listener passed here replaces any listener on the record.
    DownloadLeaderboardScores(name, nullptr);
}

void AchievementManager::ScoresDownloaded(const Platform::ScoresDownloaded& result)
{
    if (result.call != mScoresDownloadedCall)
        return;
    mScoresDownloadedCall = 0;
    SetRequestState(kIdle);
    // Each map entry whose handle matches the result is refilled and its listener told.
    for (auto& [name, record] : mLeaderboards) {
        if (record.handle != result.leaderboard)
            continue;
        FillEntries(result, record.entries);
        if (record.listener)
            record.listener->ScoresDownloaded();
    }
}

// Entries the store fails to return are skipped, so the vector can be shorter than entryCount.
// Ranks come from the entries themselves, not from their positions.
void AchievementManager::FillEntries(
    const Platform::ScoresDownloaded& result, std::vector<LeaderboardEntry>& entries)
{
    entries.clear();
    for (int i = 0; i < result.entryCount; ++i) {
        Platform::LeaderboardEntry downloaded;
        if (!mStore.GetDownloadedScore(result.entries, i, downloaded))
            continue;
        entries.push_back({ downloaded.globalRank, downloaded.score,
            Utf8ToWString(mStore.GetPlayerName(downloaded.user)) });
    }
}

// The forwarders run inside the store's RunCallbacks and pass each result to the manager
// unchanged.
void AchievementManager::StoreResults::OnStatsReceived(const Platform::StatsReceived& result)
{
    mManager.StatsReceived(result);
}

// Turns a validation failure for this game into a made-up Ok stats result. That rebuilds the
// achievement cache and, like any stats result, sets the request state to idle.
void AchievementManager::StoreResults::OnStatsStored(const Platform::StatsStored& result)
{
    // The store reverted values that failed to validate: read the list again.
    if (result.gameId == mManager.mGameId && result.result == Platform::StoreResult::InvalidParameter)
        mManager.StatsReceived({ result.gameId, Platform::StoreResult::Ok });
}

void AchievementManager::StoreResults::OnGlobalStatsReceived(const Platform::GlobalStatsReceived& result)
{
    mManager.GlobalStatsReceived(result);
}

void AchievementManager::StoreResults::OnPlayerCountReceived(const Platform::PlayerCountReceived& result)
{
    mManager.PlayerCountReceived(result);
}

void AchievementManager::StoreResults::OnLeaderboardFound(const Platform::LeaderboardFound& result)
{
    mManager.LeaderboardFound(result);
}

void AchievementManager::StoreResults::OnScoresDownloaded(const Platform::ScoresDownloaded& result)
{
    mManager.ScoresDownloaded(result);
}

} // namespace AppLib
