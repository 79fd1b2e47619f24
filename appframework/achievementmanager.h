#pragma once

#include "appframework/console.h"
#include "appframework/iachievementmanager.h"
#include "appframework/platform/store.h"
#include "appframework/systemmanager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace AppLib {

// The store platform's statistics, achievements and leaderboards for the
// game. Requests go out one at a time (the request state); their results
// arrive only from the store's RunCallbacks, which Update calls once a step,
// so everything here runs on the main thread. A request whose result has not
// come within kRequestTimeoutSteps update steps is given up, so the manager
// always becomes idle again. It also offers the console commands
// "achclearall", "achunlock", "achstatus" and "getstat".
class AchievementManager : public IAchievementManager,
                           public SystemManager::Listener,
                           public Console::Listener {
public:
    // The leaderboard the game keeps: the endless mode's best wave.
    static constexpr const char* kBestEndlessWave = "Best Endless Wave";
    // Ten seconds at the framework's 100 update steps a second.
    static constexpr int kRequestTimeoutSteps = 1000;

    struct Achievement {
        std::string apiName;
        std::u16string displayName;
        std::u16string description;
        bool achieved = false;
    };
    struct LeaderboardEntry {
        int32_t globalRank = 0;
        int32_t score = 0;
        std::u16string playerName;
    };

    // The process's manager over the process's store, created on the first
    // call; null again after Unregister.
    static AchievementManager* Get();

    // A manager over the given store, which must outlive it. The process
    // uses Get; tests make their own.
    explicit AchievementManager(Platform::Store& store);
    ~AchievementManager() override;
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // Starts the store from its configuration table (see storeconfig.h),
    // read through the file layer from the data archive first, then the
    // disk, with its state kept under dataFolder; when it starts, the
    // manager is connected and takes the game id from it. Without a table
    // the store stays stopped and nothing is said; a table it cannot read
    // is reported on standard error.
    void InitStore(const std::string& configFile, const std::string& dataFolder);
    bool IsConnected() const { return mConnected; }
    uint32_t GetAppId() const { return mAppId; }
    // The count from the last successful current-players request.
    int32_t GetCurrentPlayers() const { return mCurrentPlayers; }
    // The entries of the leaderboard's last download; null for a
    // leaderboard never asked for.
    const std::vector<LeaderboardEntry>* GetLeaderboardEntries(const std::string& name) const;

    // Adds the manager to the system manager's listeners and, when there is
    // a console, to its listeners at priority 1.
    bool Register() override;
    // Deletes this manager, which must have been made with new (Get does);
    // it leaves the console and the system manager.
    void Unregister() override;
    void Init(const std::string& appId) override;
    int GetNumAchievements() override;
    bool IsAchievementUnlocked(const std::string& apiName) override;
    std::string GetAchievementId(int index) override;
    std::u16string GetAchievementName(int index) override;
    std::u16string GetAchievementDesc(int index) override;
    void UnlockAchievement(const std::string& apiName) override;
    bool GetStatFloat(const std::string& name, float* value) override;
    bool GetStatInt(const std::string& name, int32_t* value) override;
    bool SetStatFloat(const std::string& name, float value) override;
    bool SetStatInt(const std::string& name, int32_t value) override;
    bool IncrementStat(const std::string& name, int32_t delta) override;
    bool RequestGlobalStats(int historyDays) override;
    bool IsIdle() override;
    bool GetGlobalStatDouble(const std::string& name, double* value) override;
    bool GetGlobalStatInt64(const std::string& name, int64_t* value) override;
    bool RequestStats() override;
    bool UploadLeaderboardScore(const std::string& leaderboard, int32_t score) override;
    bool DownloadLeaderboardScores(const std::string& leaderboard, LeaderboardListener* listener) override;

    // One update step: delivers the store's results, asks for the player's
    // statistics until a request is accepted, then looks the leaderboard up
    // once, and gives up requests that took too long.
    void Update() override;

    // Runs the console commands; prints "Steam not active\n" for them while
    // the store is not running.
    bool HandleCommand(const std::vector<std::string>& words) override;
    void PrintHelp() override;

private:
    enum RequestState : int32_t {
        kIdle = 0,
        kStatsRequested = 1,
        kGlobalStatsRequested = 2,
        kPlayerCountRequested = 4,
        kLeaderboardLookupRequested = 5,
    };

    struct Leaderboard {
        Platform::LeaderboardHandle handle = 0;
        LeaderboardListener* listener = nullptr;
        std::vector<LeaderboardEntry> entries;
    };

    // Receives the store's results for the manager.
    class StoreResults final : public Platform::Store::Listener {
    public:
        explicit StoreResults(AchievementManager& manager)
            : mManager(manager)
        {
        }
        void OnStatsReceived(const Platform::StatsReceived& result) override;
        void OnStatsStored(const Platform::StatsStored& result) override;
        void OnGlobalStatsReceived(const Platform::GlobalStatsReceived& result) override;
        void OnPlayerCountReceived(const Platform::PlayerCountReceived& result) override;
        void OnLeaderboardFound(const Platform::LeaderboardFound& result) override;
        void OnScoresDownloaded(const Platform::ScoresDownloaded& result) override;

    private:
        AchievementManager& mManager;
    };

    // The store is running; every store call checks this first.
    bool StoreReady() const { return mStore.IsRunning(); }
    // Enters a request state and starts its timeout.
    void SetRequestState(RequestState state);
    // Gives the pending request up when it has waited too long: its result
    // is ignored from now on and what it was for will be asked again.
    void TimeOutRequest();
    void ForgetPendingCalls();

    void ClearAllCommand();
    void UnlockCommand(const std::string& apiName);
    void StatusCommand(const std::string& apiName);
    void GetStatCommand(const std::string& name);

    void StatsReceived(const Platform::StatsReceived& result);
    void RebuildAchievements();
    void GlobalStatsReceived(const Platform::GlobalStatsReceived& result);
    void PlayerCountReceived(const Platform::PlayerCountReceived& result);
    void LeaderboardFound(const Platform::LeaderboardFound& result);
    void ScoresDownloaded(const Platform::ScoresDownloaded& result);
    void FillEntries(const Platform::ScoresDownloaded& result, std::vector<LeaderboardEntry>& entries);

    Platform::Store& mStore;
    StoreResults mStoreResults;
    // The calls whose results are awaited; 0 for none. A new call replaces
    // the one a slot waited for.
    Platform::StoreCall mScoresDownloadedCall = 0;
    Platform::StoreCall mGlobalStatsCall = 0;
    Platform::StoreCall mPlayerCountCall = 0;
    Platform::StoreCall mLeaderboardFoundCall = 0;
    RequestState mRequestState = kIdle;
    // Update steps since the request state was entered.
    int mRequestAge = 0;
    // Added to the system manager's listeners by Register.
    bool mRegistered = false;
    uint64_t mGameId = 0;
    bool mStatsValid = false;
    bool mStatsRequested = false;
    bool mLeaderboardLookupStarted = false;
    bool mGlobalStatsValid = false;
    bool mConnected = false;
    uint32_t mAppId = 0;
    int32_t mCurrentPlayers = 0;
    std::vector<Achievement> mAchievements;
    std::map<std::string, Leaderboard> mLeaderboards;
};

} // namespace AppLib
