/*
 * Emulates a storefront service on the local machine: statistics, achievements, leaderboards and
 * cloud files live in files under a data folder, and there is one player. Requests do not answer
 * at once; each queues a result in mPending, and RunCallbacks later hands the results to every
 * listener, so the program must call RunCallbacks regularly to see any answer. Init builds the
 * config, state and cloud members, which make the store running, and Shutdown drops them. One
 * recursive mutex guards everything, so public methods lock and then call helpers such as
 * IsRunning that lock again on the same thread.
 */
#include "appframework/platform/store.h"

#include "appframework/platform/storecloud.h"
#include "appframework/platform/storeconfig.h"
#include "appframework/platform/storestate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Platform {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The one user of the emulation. Leaderboard files may hold others' scores.
constexpr StoreUserId kLocalUser = 1;
// The game id keeps only the low 24 bits of the app id: app id 0x01000123 gives 0x000123, and a
// stopped store (app id 0) gives 0.
constexpr uint64_t kGameIdAppMask = 0xFFFFFF;
constexpr size_t kMaxLeaderboardNameLength = 128;

std::string LoginName()
{
    // sysconf answers -1 when the system sets no limit, so a 16384-byte buffer is used instead.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // getpwuid_r can return 0 with found still null when the user has no entry, so both are
    // checked; an empty name falls through to USER and then to "player".
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_name != nullptr && found->pw_name[0] != '\0')
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr && user[0] != '\0' ? user : "player";
}

// A name is accepted only with 1 to 128 bytes and no control bytes (below 0x20, or 0x7F); bytes
// from 0x80 up pass, so UTF-8 names are allowed.
bool IsLeaderboardName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxLeaderboardNameLength
        && std::none_of(name.begin(), name.end(), [](char c) {
               // The cast keeps bytes above 0x7F from turning negative, where they would wrongly
               // pass the below-0x20 test.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

bool CreateFolder(const std::string& folder, std::string& error)
{
    // create_directories reports no creation when the folder already exists, so success is judged
    // by the absence of an error plus is_directory; a plain file at that path fails.
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure))
        return true;
    error = folder + ": cannot create the folder";
    return false;
}

// Says why the store did not start; false, for returning.
bool ReportNotStarted(const std::string& error)
{
    std::fprintf(stderr, "Store not started: %s\n", error.c_str());
    return false;
}

// One overload per result type, so the std::visit in Deliver picks the listener method from the
// alternative the variant holds.
void Notify(Store::Listener& listener, const StatsReceived& result)
{
    listener.OnStatsReceived(result);
}
void Notify(Store::Listener& listener, const StatsStored& result)
{
    listener.OnStatsStored(result);
}
void Notify(Store::Listener& listener, const AchievementStored& result)
{
    listener.OnAchievementStored(result);
}
void Notify(Store::Listener& listener, const GlobalStatsReceived& result)
{
    listener.OnGlobalStatsReceived(result);
}
void Notify(Store::Listener& listener, const PlayerCountReceived& result)
{
    listener.OnPlayerCountReceived(result);
}
void Notify(Store::Listener& listener, const LeaderboardFound& result)
{
    listener.OnLeaderboardFound(result);
}
void Notify(Store::Listener& listener, const ScoresDownloaded& result)
{
    listener.OnScoresDownloaded(result);
}

} // namespace

Store::Store() = default;
Store::~Store() = default;

// ---------------------------------------------------------------------------
// Session

bool Store::Init(const std::string& configFile, const std::string& dataFolder)
{
    // Already running: returns true without reading the config file again.
    if (IsRunning())
        return true;
    StoreConfig config;
    std::string error;
    if (!StoreConfig::Load(configFile, config, error))
        return ReportNotStarted(error);
    return Init(config, dataFolder);
}

bool Store::Init(const StoreConfig& table, const std::string& dataFolder)
{
    Lock lock(mMutex);
    if (IsRunning())
        return true;
    // Members are assigned only once every step has succeeded, so a failed folder or state load
    // leaves the store stopped and its earlier members untouched.
    auto config = std::make_unique<StoreConfig>(table);
    const std::string stateFolder = dataFolder + "/store";
    const std::string cloudFolder = dataFolder + "/cloud";
    std::string error;
    if (!CreateFolder(stateFolder, error) || !CreateFolder(cloudFolder, error))
        return ReportNotStarted(error);
    auto state = std::make_unique<StoreState>(*config);
    if (!state->Load(stateFolder, error))
        return ReportNotStarted(error);
    mConfig = std::move(config);
    mState = std::move(state);
    mCloud = std::make_unique<StoreCloud>(cloudFolder);
    mStateFolder = stateFolder;
    // A new session number makes RunCallbacks drop the rest of a batch taken before a restart.
    ++mSession;
    return true;
}

// Clearing mPending drops undelivered answers, and clearing mDownloads makes earlier download
// handles resolve to nothing; the received flags reset so the next session must request statistics
// again.
void Store::Shutdown()
{
    Lock lock(mMutex);
    mState.reset();
    mCloud.reset();
    mConfig.reset();
    mStateFolder.clear();
    mStatsReceived = false;
    mGlobalStatsReceived = false;
    mPending.clear();
    mDownloads.clear();
}

bool Store::IsRunning() const
{
    Lock lock(mMutex);
    return mState != nullptr;
}

void Store::RunCallbacks()
{
    // The queue is taken whole under the lock and delivered without it, so listeners may call the
    // store; anything they request lands in the new mPending and waits for the next RunCallbacks.
    std::deque<Result> batch;
    uint64_t session = 0;
    {
        Lock lock(mMutex);
        batch.swap(mPending);
        session = mSession;
    }
    for (const Result& result : batch) {
        {
            Lock lock(mMutex);
            // If a listener shut the store down or restarted it, the rest of the batch is dropped.
            if (!IsRunning() || mSession != session)
                break;
            // The data a result announces is there from its delivery on.
            if (std::holds_alternative<StatsReceived>(result))
                mStatsReceived = true;
            if (std::holds_alternative<GlobalStatsReceived>(result))
                mGlobalStatsReceived = true;
        }
        Deliver(result);
    }
    // Downloaded entries are erased after the batch, even ones whose result was dropped, so
    // GetDownloadedScore works only from inside the OnScoresDownloaded callbacks of this call.
    Lock lock(mMutex);
    for (const Result& result : batch)
        if (const auto* downloaded = std::get_if<ScoresDownloaded>(&result))
            mDownloads.erase(downloaded->entries);
}

void Store::Deliver(const Result& result)
{
    // The list is copied so listeners may add or remove listeners while being notified; one added
    // now is not called for this result.
    std::vector<Listener*> listeners;
    {
        Lock lock(mMutex);
        listeners = mListeners;
    }
    for (Listener* listener : listeners) {
        // A listener removed by an earlier one in this delivery is skipped.
        if (IsListening(listener))
            std::visit([listener](const auto& value) { Notify(*listener, value); }, result);
    }
}

void Store::AddListener(Listener* listener)
{
    Lock lock(mMutex);
    // Adding a listener twice has no effect, so each is notified once per result.
    if (!IsListening(listener))
        mListeners.push_back(listener);
}

void Store::RemoveListener(Listener* listener)
{
    Lock lock(mMutex);
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

bool Store::IsListening(Listener* listener) const
{
    Lock lock(mMutex);
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

// ---------------------------------------------------------------------------
// Utilities and friends

uint32_t Store::GetAppId() const
{
    Lock lock(mMutex);
    return IsRunning() ? mConfig->appId : 0;
}

uint64_t Store::GetGameId() const
{
    return GetAppId() & kGameIdAppMask;
}

// Seconds from the local clock, cut to 32 bits.
uint32_t Store::GetServerTime() const
{
    Lock lock(mMutex);
    return IsRunning() ? static_cast<uint32_t>(std::time(nullptr)) : 0;
}

void Store::SetWarningHook(std::function<void(const std::string& text)> hook)
{
    Lock lock(mMutex);
    mWarningHook = std::move(hook);
}

// Callers hold the mutex, so the hook runs under it; being recursive, it still lets the hook call
// the store on the same thread.
void Store::Warn(const std::string& text)
{
    if (mWarningHook)
        mWarningHook(text);
}

StoreUserId Store::GetLocalUser() const
{
    Lock lock(mMutex);
    return IsRunning() ? kLocalUser : 0;
}

std::string Store::GetPlayerName(StoreUserId user) const
{
    Lock lock(mMutex);
    if (!IsRunning())
        return {};
    // Names of other users come from the stored state, not from the system.
    return user == kLocalUser ? LoginName() : mState->FindPlayerName(user);
}

// ---------------------------------------------------------------------------
// The player's statistics and achievements

bool Store::RequestUserStats()
{
    Lock lock(mMutex);
    if (!IsRunning())
        return false;
    // The answer is always Ok; it is announced only through RunCallbacks, which sets
    // mStatsReceived when it delivers it.
    mPending.push_back(StatsReceived { GetGameId(), StoreResult::Ok });
    return true;
}

// Callers hold the lock. An unknown name warns; a known name of the other type, such as an integer
// stat read through GetStatFloat, fails without a warning.
bool Store::CheckStat(const std::string& name, bool isFloat)
{
    if (!StatsReady())
        return false;
    const StoreState::Stat* stat = mState->FindStat(name);
    if (stat == nullptr) {
        Warn("Unknown statistic \"" + name + "\"");
        return false;
    }
    return stat->isFloat == isFloat;
}

bool Store::GetStatInt(const std::string& name, int32_t& value)
{
    Lock lock(mMutex);
    if (!CheckStat(name, false))
        return false;
    value = mState->FindStat(name)->intValue;
    return true;
}

bool Store::GetStatFloat(const std::string& name, float& value)
{
    Lock lock(mMutex);
    if (!CheckStat(name, true))
        return false;
    value = mState->FindStat(name)->floatValue;
    return true;
}

bool Store::SetStatInt(const std::string& name, int32_t value)
{
    Lock lock(mMutex);
    if (!CheckStat(name, false))
        return false;
    mState->FindStat(name)->intValue = value;
    return true;
}

bool Store::SetStatFloat(const std::string& name, float value)
{
    Lock lock(mMutex);
    // NaN and infinities are refused, so stored float stats stay finite.
    if (!std::isfinite(value) || !CheckStat(name, true))
        return false;
    mState->FindStat(name)->floatValue = value;
    return true;
}

bool Store::SaveStats()
{
    Lock lock(mMutex);
    if (!StatsReady())
        return false;
    SaveUserStats();
    return true;
}

void Store::SaveUserStats()
{
    // The unlocked list is taken before the write, and those achievements are announced only if
    // the write succeeded; the StatsStored result always follows them, with Fail when the write
    // failed.
    const std::vector<std::string> unlocked = mState->NewlyAchieved();
    const bool saved = mState->SaveUserStats(mStateFolder);
    if (saved) {
        for (const std::string& apiName : unlocked)
            mPending.push_back(AchievementStored { GetGameId(), apiName });
    } else {
        Warn("Cannot write the statistics in " + mStateFolder);
    }
    mPending.push_back(StatsStored { GetGameId(), saved ? StoreResult::Ok : StoreResult::Fail });
}

bool Store::CheckAchievement(const std::string& apiName)
{
    if (!StatsReady())
        return false;
    if (mConfig->FindAchievement(apiName) != nullptr)
        return true;
    Warn("Unknown achievement \"" + apiName + "\"");
    return false;
}

bool Store::GetAchievement(const std::string& apiName, bool& achieved)
{
    Lock lock(mMutex);
    if (!CheckAchievement(apiName))
        return false;
    achieved = mState->IsAchieved(apiName);
    return true;
}

bool Store::SetAchievement(const std::string& apiName)
{
    Lock lock(mMutex);
    if (!CheckAchievement(apiName))
        return false;
    mState->SetAchieved(apiName, true);
    return true;
}

bool Store::ClearAchievement(const std::string& apiName)
{
    Lock lock(mMutex);
    if (!CheckAchievement(apiName))
        return false;
    mState->SetAchieved(apiName, false);
    return true;
}

bool Store::ResetAllStats(bool achievementsToo)
{
    Lock lock(mMutex);
    if (!StatsReady())
        return false;
    // The reset is written at once, queuing the same results as SaveStats.
    mState->Reset(achievementsToo);
    SaveUserStats();
    return true;
}

uint32_t Store::GetAchievementCount()
{
    Lock lock(mMutex);
    return StatsReady() ? static_cast<uint32_t>(mConfig->achievements.size()) : 0;
}

std::string Store::GetAchievementApiName(uint32_t index)
{
    Lock lock(mMutex);
    if (!StatsReady() || index >= mConfig->achievements.size())
        return {};
    return mConfig->achievements[index].apiName;
}

std::string Store::GetAchievementAttribute(const std::string& apiName, const std::string& key)
{
    Lock lock(mMutex);
    if (!CheckAchievement(apiName))
        return {};
    const StoreConfig::Achievement* achievement = mConfig->FindAchievement(apiName);
    // Only the keys "name" and "desc" are known; any other key gives an empty string.
    if (key == "name")
        return achievement->displayName;
    if (key == "desc")
        return achievement->description;
    return {};
}

// ---------------------------------------------------------------------------
// Global statistics and players

StoreCall Store::RequestGlobalStats(int /*historyDays*/)
{
    Lock lock(mMutex);
    if (!StatsReady())
        return 0;
    const StoreCall call = NextCall();
    // Global values are the player's own stored values, so historyDays is ignored and the answer
    // is always Ok.
    mPending.push_back(GlobalStatsReceived { call, GetGameId(), StoreResult::Ok });
    return call;
}

bool Store::GetGlobalStatInt64(const std::string& name, int64_t& value)
{
    Lock lock(mMutex);
    // Needs the GlobalStatsReceived result to have been delivered, besides the checks CheckStat
    // makes.
    if (!IsRunning() || !mGlobalStatsReceived || !CheckStat(name, false))
        return false;
    value = mState->FindStoredStat(name)->intValue;
    return true;
}

bool Store::GetGlobalStatDouble(const std::string& name, double& value)
{
    Lock lock(mMutex);
    if (!IsRunning() || !mGlobalStatsReceived || !CheckStat(name, true))
        return false;
    value = mState->FindStoredStat(name)->floatValue;
    return true;
}

StoreCall Store::RequestPlayerCount()
{
    Lock lock(mMutex);
    if (!IsRunning())
        return 0;
    const StoreCall call = NextCall();
    // The emulation always reports one player online.
    mPending.push_back(PlayerCountReceived { call, true, 1 });
    return call;
}

// ---------------------------------------------------------------------------
// Leaderboards

StoreCall Store::FindOrCreateLeaderboard(const std::string& name, LeaderboardSort sort)
{
    Lock lock(mMutex);
    if (!IsRunning())
        return 0;
    const StoreCall call = NextCall();
    // A refused name still gets an answer: found false, with handle 0.
    if (!IsLeaderboardName(name)) {
        mPending.push_back(LeaderboardFound { call, 0, false });
        return call;
    }
    // The count is compared before and after, so the file is written only when a new board was
    // added.
    const size_t count = mState->GetLeaderboardCount();
    const size_t index = mState->FindOrAddLeaderboard(name, sort);
    if (mState->GetLeaderboardCount() != count && !mState->SaveLeaderboards(mStateFolder))
        Warn("Cannot write the leaderboards in " + mStateFolder);
    // Handles are indexes plus one, so 0 never names a board: the first board, index 0, gets
    // handle 1.
    mPending.push_back(LeaderboardFound { call, index + 1, true });
    return call;
}

bool Store::FindLeaderboard(LeaderboardHandle leaderboard, size_t& index) const
{
    // Inverse of the handle rule: handles 1 to the board count map to index handle minus 1; 0 and
    // larger handles fail.
    if (!IsRunning() || leaderboard == 0 || leaderboard > mState->GetLeaderboardCount())
        return false;
    index = static_cast<size_t>(leaderboard - 1);
    return true;
}

std::string Store::GetLeaderboardName(LeaderboardHandle leaderboard)
{
    Lock lock(mMutex);
    size_t index = 0;
    return FindLeaderboard(leaderboard, index) ? mState->GetLeaderboard(index).name : std::string();
}

bool Store::UploadScoreKeepBest(LeaderboardHandle leaderboard, int32_t score)
{
    Lock lock(mMutex);
    size_t index = 0;
    if (!FindLeaderboard(leaderboard, index))
        return false;
    // When KeepBestScore reports false nothing is written and the call still succeeds.
    if (!mState->KeepBestScore(index, kLocalUser, score, LoginName()))
        return true;
    if (mState->SaveLeaderboards(mStateFolder))
        return true;
    Warn("Cannot write the leaderboards in " + mStateFolder);
    return false;
}

StoreCall Store::DownloadScoresAroundUser(LeaderboardHandle leaderboard, int rangeStart, int rangeEnd)
{
    Lock lock(mMutex);
    size_t index = 0;
    if (!FindLeaderboard(leaderboard, index))
        return 0;
    const StoreCall call = NextCall();
    // Each download gets a new handle from the counter; its entries stay in mDownloads until the
    // RunCallbacks that delivers its result.
    const LeaderboardEntries entries = ++mLastDownload;
    mDownloads[entries] = mState->ScoresAroundUser(index, kLocalUser, rangeStart, rangeEnd);
    const auto count = static_cast<int32_t>(mDownloads[entries].size());
    mPending.push_back(ScoresDownloaded { call, leaderboard, entries, count });
    return call;
}

bool Store::GetDownloadedScore(LeaderboardEntries entries, int index, LeaderboardEntry& entry)
{
    Lock lock(mMutex);
    const auto found = mDownloads.find(entries);
    // Negative indexes are refused before the cast, which would otherwise turn them into huge
    // sizes that pass nothing but read no entry.
    if (!IsRunning() || found == mDownloads.end() || index < 0
        || static_cast<size_t>(index) >= found->second.size())
        return false;
    entry = found->second[static_cast<size_t>(index)];
    return true;
}

// ---------------------------------------------------------------------------
// Cloud files

bool Store::CloudWrite(const std::string& name, const void* bytes, int32_t length)
{
    Lock lock(mMutex);
    // The && keeps mCloud, reset by Shutdown, from being used while stopped.
    return IsRunning() && mCloud->Write(name, bytes, length);
}

int32_t Store::CloudRead(const std::string& name, void* buffer, int32_t capacity)
{
    Lock lock(mMutex);
    return IsRunning() ? mCloud->Read(name, buffer, capacity) : 0;
}

bool Store::CloudExists(const std::string& name)
{
    Lock lock(mMutex);
    return IsRunning() && mCloud->Exists(name);
}

int32_t Store::CloudSize(const std::string& name)
{
    Lock lock(mMutex);
    return IsRunning() ? mCloud->Size(name) : 0;
}

bool Store::CloudDelete(const std::string& name)
{
    Lock lock(mMutex);
    return IsRunning() && mCloud->Delete(name);
}

Store& GetStore()
{
    // The store is made on first use and never deleted, so it stays usable while other static
    // objects are being destroyed.
    static Store* const store = new Store();
    return *store;
}

} // namespace Platform
