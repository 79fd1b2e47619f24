/*
 * Tests Store, which serves statistics, achievements, leaderboards and cloud files from a
 * tab-separated table and a data folder. Results of its requests are delivered to listeners only
 * when RunCallbacks runs. The StoreTest fixture writes kTable into a temporary folder, starts the
 * store on a "data" subfolder, and registers a RecordingListener that turns each result into one
 * log line. Saved state is read from data/store and cloud files from data/cloud. Persistence is
 * checked by starting a second Store on the same folder. Nothing works before Init succeeds, and
 * statistics are unreadable until a RequestUserStats result has been delivered.
 */
#include "appframework/platform/store.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

namespace TEST_FILE_SCOPE {

using namespace Platform;

// Must equal the app id written in kTable's first line; GetAppId and GetGameId are compared with
// it.
constexpr uint32_t kAppId = 0x123456;

// One app id line, an int statistic and a float statistic, and two achievements with a name and a
// description each. The second achievement's strings hold non-ASCII UTF-8 bytes that must come
// back unchanged.
const char* const kTable = "appid\t1193046\n" // 0x123456
                           "stat\tstat_total_gamesplayed\tint\n"
                           "stat\tstat_gametime_min\tfloat\n"
                           "achievement\tACH_FIRST\tFirst Blood\tSink one vehicle\n"
                           "achievement\tACH_SECOND\t\xC3\x9C" "ber\tSink \xE2\x82\xAC vehicles\n";

// Writes every result it receives as one line of text.
class RecordingListener final : public Store::Listener {
public:
    // Lines read "kind gameId result", with the result as its integer value, for example
    // "StatsReceived 1193046 1".
    void OnStatsReceived(const StatsReceived& r) override { Record("StatsReceived", r.gameId, r.result); }
    void OnStatsStored(const StatsStored& r) override { Record("StatsStored", r.gameId, r.result); }
    void OnAchievementStored(const AchievementStored& r) override
    {
        log.push_back("AchievementStored " + std::to_string(r.gameId) + " " + r.apiName);
    }
    void OnGlobalStatsReceived(const GlobalStatsReceived& r) override
    {
        Record("GlobalStatsReceived", r.gameId, r.result);
        // The call id is kept so tests can match results with the ids their requests returned.
        calls.push_back(r.call);
        if (onGlobalStats)
            onGlobalStats();
    }
    void OnPlayerCountReceived(const PlayerCountReceived& r) override
    {
        log.push_back("PlayerCount " + std::to_string(r.success) + " " + std::to_string(r.players));
        calls.push_back(r.call);
    }
    void OnLeaderboardFound(const LeaderboardFound& r) override
    {
        // Logs whether a nonzero handle came back (0 or 1) and the found flag, so a refused name
        // logs "LeaderboardFound 0 0".
        log.push_back("LeaderboardFound " + std::to_string(r.leaderboard != 0) + " " + std::to_string(r.found));
        calls.push_back(r.call);
        leaderboard = r.leaderboard;
    }
    void OnScoresDownloaded(const ScoresDownloaded& r) override
    {
        log.push_back("ScoresDownloaded " + std::to_string(r.entryCount));
        calls.push_back(r.call);
        downloaded.clear();
        // Entries are copied during delivery because the download handle stops working once
        // delivery ends.
        for (int i = 0; i < r.entryCount; ++i) {
            LeaderboardEntry entry;
            EXPECT_TRUE(store->GetDownloadedScore(r.entries, i, entry));
            downloaded.push_back(entry);
        }
        LeaderboardEntry beyond;
        // Index entryCount is one past the last entry and must be refused.
        EXPECT_FALSE(store->GetDownloadedScore(r.entries, r.entryCount, beyond));
        // Kept so a test can show the handle no longer works after delivery.
        entries = r.entries;
    }

    // Must point at the store delivering to this listener; Start sets it.
    Store* store = nullptr;
    std::vector<std::string> log;
    std::vector<StoreCall> calls;
    LeaderboardHandle leaderboard = 0;
    LeaderboardEntries entries = 0;
    std::vector<LeaderboardEntry> downloaded;
    std::function<void()> onGlobalStats;

private:
    void Record(const char* kind, uint64_t gameId, StoreResult result)
    {
        log.push_back(std::string(kind) + " " + std::to_string(gameId) + " "
                      + std::to_string(static_cast<int>(result)));
    }
};

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LoginName()
{
    // Empty when the effective user has no password entry; compared with the local user's player
    // name.
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr ? entry->pw_name : "";
}

class StoreTest : public ::testing::Test {
protected:
    // mData names a folder that does not exist yet, so any file found in it was written by the
    // store.
    StoreTest() : mTable(mDir.Write("store.txt", kTable)), mData((mDir.Path() / "data").string()) {}

    void SetUp() override { ASSERT_TRUE(Start(store)); }
    // The listener is declared after the store and destroyed first, so it is removed here to keep
    // the store from holding a pointer to it.
    void TearDown() override { store.RemoveListener(&listener); }

    bool Start(Store& which)
    {
        // When Init fails, no listener is added and the caller sees false.
        if (!which.Init(mTable, mData))
            return false;
        // Points the listener at whichever store is starting, so score downloads are read from the
        // right one.
        listener.store = &which;
        which.AddListener(&listener);
        return true;
    }

    // Starts the store and delivers the player's statistics.
    void StartWithStats(Store& which)
    {
        ASSERT_TRUE(Start(which));
        ASSERT_TRUE(which.RequestUserStats());
        which.RunCallbacks();
    }

    void ReceiveStats()
    {
        ASSERT_TRUE(store.RequestUserStats());
        store.RunCallbacks();
        // Cleared so a test's later checks see only its own results.
        listener.log.clear();
    }

    LeaderboardHandle FindLeaderboard(const std::string& name, LeaderboardSort sort)
    {
        // Reset so a result that carries no handle leaves 0 rather than an earlier board's handle.
        listener.leaderboard = 0;
        EXPECT_NE(store.FindOrCreateLeaderboard(name, sort), 0u);
        store.RunCallbacks();
        return listener.leaderboard;
    }

    std::vector<LeaderboardEntry> Download(LeaderboardHandle leaderboard, int start, int end)
    {
        EXPECT_NE(store.DownloadScoresAroundUser(leaderboard, start, end), 0u);
        // Cleared so a download that is never delivered returns an empty list.
        listener.downloaded.clear();
        store.RunCallbacks();
        return listener.downloaded;
    }

    std::string StateFile(const std::string& name) const { return mData + "/store/" + name; }
    std::string CloudFile(const std::string& name) const { return mData + "/cloud/" + name; }

    TempDir mDir;
    std::string mTable;
    std::string mData;
    Store store;
    RecordingListener listener;
};

// Result 1 is what a successful stats request delivers; a save that cannot write delivers 2 in a
// later test.
const std::string kStatsOk = "StatsReceived " + std::to_string(kAppId) + " 1";

// ---------------------------------------------------------------------------
// Session and delivery

TEST_F(StoreTest, ResultsArriveOnlyFromRunCallbacks)
{
    EXPECT_EQ(store.GetAppId(), kAppId);
    EXPECT_EQ(store.GetGameId(), kAppId);
    ASSERT_TRUE(store.RequestUserStats());
    EXPECT_TRUE(listener.log.empty());
    int32_t value = -1;
    // The statistics exist only once the answer to RequestUserStats has been delivered.
    EXPECT_FALSE(store.GetStatInt("stat_total_gamesplayed", value)) << "readable before the answer";
    EXPECT_EQ(store.GetAchievementCount(), 0u);

    store.RunCallbacks();
    EXPECT_EQ(listener.log, std::vector<std::string>({kStatsOk}));
    EXPECT_TRUE(store.GetStatInt("stat_total_gamesplayed", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(store.GetAchievementCount(), 2u);

    // A second RunCallbacks finds nothing left, so each result is delivered exactly once.
    store.RunCallbacks();
    EXPECT_EQ(listener.log.size(), 1u) << "a result is delivered once";
}

TEST_F(StoreTest, RequestsMadeDuringDeliveryWaitForTheNextRunCallbacks)
{
    ReceiveStats();
    StoreCall countCall = 0;
    // Requested from inside the global stats delivery.
    listener.onGlobalStats = [&] { countCall = store.RequestPlayerCount(); };
    const StoreCall globalCall = store.RequestGlobalStats(30);
    ASSERT_NE(globalCall, 0u);

    store.RunCallbacks();
    // The player count requested during delivery is not delivered in the same RunCallbacks.
    EXPECT_EQ(listener.log, std::vector<std::string>({"GlobalStatsReceived " + std::to_string(kAppId) + " 1"}));
    ASSERT_NE(countCall, 0u);
    EXPECT_NE(countCall, globalCall);

    store.RunCallbacks();
    EXPECT_EQ(listener.log.back(), "PlayerCount 1 1");
    // Call ids come back in the order the results arrived: the global stats first, then the count
    // asked for during them.
    EXPECT_EQ(listener.calls, std::vector<StoreCall>({globalCall, countCall}));
}

TEST_F(StoreTest, ResultsAreDeliveredOnTheThreadThatRunsCallbacks)
{
    struct ThreadListener final : Store::Listener {
        void OnStatsReceived(const StatsReceived&) override { thread = std::this_thread::get_id(); }
        std::thread::id thread;
    } threadListener;
    store.AddListener(&threadListener);
    ASSERT_TRUE(store.RequestUserStats());
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        // RunCallbacks is called only on the worker thread, so the listener must be called there.
        store.RunCallbacks();
    }).join();
    store.RemoveListener(&threadListener);
    EXPECT_EQ(threadListener.thread, worker);
}

TEST_F(StoreTest, ListenersAddedTwiceHearOnceAndRemovedOnesHearNothing)
{
    struct Remover final : Store::Listener {
        void OnStatsReceived(const StatsReceived&) override { owner->RemoveListener(victim); }
        Store* owner = nullptr;
        Store::Listener* victim = nullptr;
    } remover;
    remover.owner = &store;
    remover.victim = &listener;
    // The listener was already added in SetUp; adding it again must not make it hear twice.
    store.AddListener(&listener);
    ASSERT_TRUE(store.RequestUserStats());
    store.RunCallbacks();
    EXPECT_EQ(listener.log.size(), 1u);

    // The remover now stands after the listener: the listener hears the
    // next result, then is removed, and hears nothing after.
    store.AddListener(&remover);
    ASSERT_TRUE(store.RequestUserStats());
    // Two results in one RunCallbacks: the first reaches the listener and then the remover removes
    // it, so the second reaches only the remover and the log grows by one.
    ASSERT_TRUE(store.RequestUserStats());
    store.RunCallbacks();
    store.RemoveListener(&remover);
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(StoreTest, ShutdownDropsWaitingResults)
{
    ASSERT_TRUE(store.RequestUserStats());
    store.Shutdown();
    // Starting again after Shutdown must not bring back the stats request queued before it.
    ASSERT_TRUE(Start(store));
    store.RunCallbacks();
    EXPECT_TRUE(listener.log.empty());
}

TEST(StoreNotRunning, EveryCallAnswersFalseZeroOrEmptyAndTouchesNoFile)
{
    TempDir dir;
    const std::string table = dir.Write("store.txt", kTable);
    const std::string data = (dir.Path() / "data").string();
    const std::string badTable = dir.Write("bad.txt", "appid\t0\n");

    Store neverStarted;
    Store stopped;
    ASSERT_TRUE(stopped.Init(table, data));
    ASSERT_TRUE(stopped.RequestUserStats());
    stopped.RunCallbacks();
    // Stopped after a full session, so reopening is not what keeps it from working.
    stopped.Shutdown();
    // Cleared so the final check covers only files written by the calls below.
    std::filesystem::remove_all(data);
    Store badConfig;
    // A table whose app id is 0 is refused by Init.
    EXPECT_FALSE(badConfig.Init(badTable, data));

    // GetStore() is expected to be the shared store, never started in these tests.
    for (Store* store : {&neverStarted, &stopped, &badConfig, &GetStore()}) {
        RecordingListener listener;
        store->AddListener(&listener);
        int32_t i = 0;
        float f = 0;
        int64_t i64 = 0;
        double d = 0;
        bool achieved = false;
        char buffer[4] = {};
        LeaderboardEntry entry;
        EXPECT_FALSE(store->IsRunning());
        EXPECT_EQ(store->GetAppId(), 0u);
        EXPECT_EQ(store->GetGameId(), 0u);
        EXPECT_EQ(store->GetServerTime(), 0u);
        EXPECT_EQ(store->GetLocalUser(), 0u);
        EXPECT_EQ(store->GetPlayerName(1), "");
        EXPECT_FALSE(store->RequestUserStats());
        EXPECT_FALSE(store->GetStatInt("stat_total_gamesplayed", i));
        EXPECT_FALSE(store->GetStatFloat("stat_gametime_min", f));
        EXPECT_FALSE(store->SetStatInt("stat_total_gamesplayed", 1));
        EXPECT_FALSE(store->SetStatFloat("stat_gametime_min", 1));
        EXPECT_FALSE(store->SaveStats());
        EXPECT_FALSE(store->GetAchievement("ACH_FIRST", achieved));
        EXPECT_FALSE(store->SetAchievement("ACH_FIRST"));
        EXPECT_FALSE(store->ClearAchievement("ACH_FIRST"));
        EXPECT_FALSE(store->ResetAllStats(true));
        EXPECT_EQ(store->GetAchievementCount(), 0u);
        EXPECT_EQ(store->GetAchievementApiName(0), "");
        EXPECT_EQ(store->GetAchievementAttribute("ACH_FIRST", "name"), "");
        EXPECT_EQ(store->RequestGlobalStats(1), 0u);
        EXPECT_FALSE(store->GetGlobalStatInt64("stat_total_gamesplayed", i64));
        EXPECT_FALSE(store->GetGlobalStatDouble("stat_gametime_min", d));
        EXPECT_EQ(store->RequestPlayerCount(), 0u);
        EXPECT_EQ(store->FindOrCreateLeaderboard("Best Endless Wave", LeaderboardSort::Descending), 0u);
        EXPECT_EQ(store->GetLeaderboardName(1), "");
        EXPECT_FALSE(store->UploadScoreKeepBest(1, 5));
        EXPECT_EQ(store->DownloadScoresAroundUser(1, -10, 10), 0u);
        EXPECT_FALSE(store->GetDownloadedScore(1, 0, entry));
        EXPECT_FALSE(store->CloudWrite("save.sv2", "abc", 3));
        EXPECT_EQ(store->CloudRead("save.sv2", buffer, 4), 0);
        EXPECT_FALSE(store->CloudExists("save.sv2"));
        EXPECT_EQ(store->CloudSize("save.sv2"), 0);
        EXPECT_FALSE(store->CloudDelete("save.sv2"));
        store->RunCallbacks();
        EXPECT_TRUE(listener.log.empty());
        store->RemoveListener(&listener);
    }
    // None of the four stores created the data folder while not running.
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing was written";
}

TEST_F(StoreTest, InitWhileRunningKeepsTheSession)
{
    ReceiveStats();
    // Init on a running store returns true but keeps the running session: the app id and the
    // received statistics stay.
    EXPECT_TRUE(store.Init(mDir.Write("other.txt", "appid\t5\n"), mData));
    EXPECT_EQ(store.GetAppId(), kAppId);
    int32_t value = 0;
    EXPECT_TRUE(store.GetStatInt("stat_total_gamesplayed", value));
}

TEST_F(StoreTest, ServerTimeIsSecondsSince1970)
{
    // Read with std::time before and after, so the store's time must fall between the two.
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t now = store.GetServerTime();
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

// ---------------------------------------------------------------------------
// Statistics and achievements

TEST_F(StoreTest, StatisticsAndAchievementsPersistAcrossARestart)
{
    ReceiveStats();
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", -123456789));
    ASSERT_TRUE(store.SetStatFloat("stat_gametime_min", 0.1f));
    ASSERT_TRUE(store.SetAchievement("ACH_SECOND"));
    ASSERT_TRUE(store.SaveStats());
    // Delivers the save's results; only what was saved up to here is on disk.
    store.RunCallbacks();
    // Set but never saved: lost with the session.
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 5));
    ASSERT_TRUE(store.SetAchievement("ACH_FIRST"));
    // Removed here because StartWithStats adds the listener to the restarted store and repoints it
    // there.
    store.RemoveListener(&listener);

    Store restarted;
    StartWithStats(restarted);
    int32_t count = 0;
    float minutes = 0;
    // Starts true, so a false result shows the unsaved unlock of ACH_FIRST was lost.
    bool first = true;
    bool second = false;
    EXPECT_TRUE(restarted.GetStatInt("stat_total_gamesplayed", count));
    EXPECT_EQ(count, -123456789);
    EXPECT_TRUE(restarted.GetStatFloat("stat_gametime_min", minutes));
    // 0.1f is not exact in decimal, so an exact match shows the float was not rounded through a
    // short text form.
    EXPECT_EQ(minutes, 0.1f) << "floats are kept exactly";
    EXPECT_TRUE(restarted.GetAchievement("ACH_FIRST", first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(restarted.GetAchievement("ACH_SECOND", second));
    EXPECT_TRUE(second);
    restarted.RemoveListener(&listener);
}

TEST_F(StoreTest, UnknownNamesAndWrongTypesFailAndWarn)
{
    ReceiveStats();
    std::vector<std::string> warnings;
    // Warnings go to this hook instead of their usual output.
    store.SetWarningHook([&](const std::string& text) { warnings.push_back(text); });
    int32_t i = 7;
    float f = 7;
    bool achieved = true;
    EXPECT_FALSE(store.GetStatInt("stat_frogkills", i));
    EXPECT_FALSE(store.SetStatInt("stat_frogkills", 1));
    EXPECT_FALSE(store.GetStatFloat("stat_frogkills", f));
    EXPECT_FALSE(store.SetStatFloat("stat_frogkills", 1));
    EXPECT_FALSE(store.GetAchievement("ACH_NONE", achieved));
    EXPECT_FALSE(store.SetAchievement("ACH_NONE"));
    // One warning per call with an unknown name, each naming that name.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("stat_frogkills"), std::string::npos);
    EXPECT_NE(warnings[4].find("ACH_NONE"), std::string::npos);

    // The other type fails quietly: a caller may try int, then float.
    EXPECT_FALSE(store.GetStatFloat("stat_total_gamesplayed", f));
    EXPECT_FALSE(store.SetStatInt("stat_gametime_min", 1));
    // NaN and infinity are refused for a float statistic, without a warning.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(store.SetStatFloat("stat_gametime_min", bad));
    EXPECT_EQ(warnings.size(), 6u);
    // Failed reads leave the output arguments as they were.
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 7);
    EXPECT_TRUE(achieved);

    ASSERT_TRUE(store.SaveStats());
    // The refused writes put nothing for the unknown statistic into the saved file.
    EXPECT_EQ(ReadText(StateFile("stats.txt")).find("frogkills"), std::string::npos);
    // Cleared before warnings goes out of scope, so the hook cannot write into a dead vector.
    store.SetWarningHook(nullptr);
}

TEST_F(StoreTest, SaveAnnouncesNewlyUnlockedAchievementsThenTheSave)
{
    ReceiveStats();
    ASSERT_TRUE(store.SetAchievement("ACH_SECOND"));
    ASSERT_TRUE(store.SetAchievement("ACH_FIRST"));
    ASSERT_TRUE(store.SaveStats());
    EXPECT_TRUE(listener.log.empty());
    store.RunCallbacks();
    const std::string game = std::to_string(kAppId);
    // Unlocks are announced in table order, not the order they were set, and the save result comes
    // last.
    EXPECT_EQ(listener.log, std::vector<std::string>({"AchievementStored " + game + " ACH_FIRST",
                                                      "AchievementStored " + game + " ACH_SECOND",
                                                      "StatsStored " + game + " 1"}));
    listener.log.clear();
    ASSERT_TRUE(store.SetAchievement("ACH_FIRST"));
    ASSERT_TRUE(store.SaveStats());
    store.RunCallbacks();
    // Saving an achievement that was already unlocked does not announce it again.
    EXPECT_EQ(listener.log, std::vector<std::string>({"StatsStored " + game + " 1"}));
}

TEST_F(StoreTest, SaveThatCannotWriteReportsFailureAndKeepsTheOldFile)
{
    ReceiveStats();
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 3));
    ASSERT_TRUE(store.SaveStats());
    store.RunCallbacks();
    const std::string before = ReadText(StateFile("stats.txt"));
    listener.log.clear();

    std::vector<std::string> warnings;
    store.SetWarningHook([&](const std::string& text) { warnings.push_back(text); });
    // A directory where the store's temporary file would go makes the write fail.
    std::filesystem::create_directory(StateFile("stats.txt.~tmp"));
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 4));
    ASSERT_TRUE(store.SetAchievement("ACH_FIRST"));
    // SaveStats still returns true; the failure arrives only in the delivered result.
    ASSERT_TRUE(store.SaveStats());
    store.RunCallbacks();
    store.SetWarningHook(nullptr);
    EXPECT_EQ(listener.log, std::vector<std::string>({"StatsStored " + std::to_string(kAppId) + " 2"}));
    EXPECT_EQ(warnings.size(), 1u);
    // The earlier save, with the value 3, is still on disk unchanged.
    EXPECT_EQ(ReadText(StateFile("stats.txt")), before);
}

TEST_F(StoreTest, AchievementTableInTheTablesOrder)
{
    ReceiveStats();
    EXPECT_EQ(store.GetAchievementCount(), 2u);
    EXPECT_EQ(store.GetAchievementApiName(0), "ACH_FIRST");
    EXPECT_EQ(store.GetAchievementApiName(1), "ACH_SECOND");
    // Indexes past the last achievement, up to the largest uint32_t, give an empty name.
    EXPECT_EQ(store.GetAchievementApiName(2), "");
    EXPECT_EQ(store.GetAchievementApiName(std::numeric_limits<uint32_t>::max()), "");
    EXPECT_EQ(store.GetAchievementAttribute("ACH_SECOND", "name"), "\xC3\x9C" "ber");
    EXPECT_EQ(store.GetAchievementAttribute("ACH_SECOND", "desc"), "Sink \xE2\x82\xAC vehicles");
    // An attribute the table has no column for, or an unknown achievement, gives an empty string.
    EXPECT_EQ(store.GetAchievementAttribute("ACH_SECOND", "hidden"), "");
    EXPECT_EQ(store.GetAchievementAttribute("ACH_NONE", "name"), "");
}

TEST_F(StoreTest, ClearAndResetAll)
{
    ReceiveStats();
    const auto unlockBoth = [&] {
        ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 9));
        ASSERT_TRUE(store.SetStatFloat("stat_gametime_min", 2.5f));
        ASSERT_TRUE(store.SetAchievement("ACH_FIRST"));
        ASSERT_TRUE(store.SetAchievement("ACH_SECOND"));
    };
    const auto achieved = [&](const char* name) {
        bool value = false;
        EXPECT_TRUE(store.GetAchievement(name, value));
        return value;
    };
    unlockBoth();
    ASSERT_TRUE(store.ClearAchievement("ACH_FIRST"));
    EXPECT_FALSE(achieved("ACH_FIRST"));
    EXPECT_TRUE(achieved("ACH_SECOND"));

    // false resets the statistics to zero but keeps the achievements, so ACH_SECOND stays
    // unlocked.
    ASSERT_TRUE(store.ResetAllStats(false));
    int32_t count = -1;
    float minutes = -1;
    EXPECT_TRUE(store.GetStatInt("stat_total_gamesplayed", count));
    EXPECT_TRUE(store.GetStatFloat("stat_gametime_min", minutes));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(minutes, 0.0f);
    EXPECT_TRUE(achieved("ACH_SECOND"));

    unlockBoth();
    // true also locks every achievement again.
    ASSERT_TRUE(store.ResetAllStats(true));
    EXPECT_FALSE(achieved("ACH_FIRST"));
    EXPECT_FALSE(achieved("ACH_SECOND"));
    store.RunCallbacks();
    // The reset is saved on its own and announces a successful StatsStored.
    EXPECT_EQ(listener.log.back(), "StatsStored " + std::to_string(kAppId) + " 1");

    // The reset was saved.
    store.RemoveListener(&listener);
    Store restarted;
    StartWithStats(restarted);
    EXPECT_TRUE(restarted.GetStatInt("stat_total_gamesplayed", count));
    EXPECT_EQ(count, 0);
    restarted.RemoveListener(&listener);
}

TEST_F(StoreTest, GlobalStatisticsAreTheSavedValuesOnceReceived)
{
    int64_t total = -1;
    double minutes = -1;
    // Refused with call id 0 until the player's statistics have been received.
    EXPECT_EQ(store.RequestGlobalStats(7), 0u) << "needs the player's statistics first";
    ReceiveStats();
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 12));
    ASSERT_TRUE(store.SetStatFloat("stat_gametime_min", 1.5f));
    ASSERT_TRUE(store.SaveStats());
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 13));
    // Saved values do not count as global until a global request has been delivered.
    EXPECT_FALSE(store.GetGlobalStatInt64("stat_total_gamesplayed", total)) << "before they were received";

    ASSERT_NE(store.RequestGlobalStats(7), 0u);
    EXPECT_FALSE(store.GetGlobalStatInt64("stat_total_gamesplayed", total)) << "before the answer";
    store.RunCallbacks();
    EXPECT_TRUE(store.GetGlobalStatInt64("stat_total_gamesplayed", total));
    // The global value is the last saved 12, not the unsaved 13 set afterwards.
    EXPECT_EQ(total, 12) << "the unsaved 13 is not global";
    EXPECT_TRUE(store.GetGlobalStatDouble("stat_gametime_min", minutes));
    EXPECT_EQ(minutes, 1.5);
    // The other type and an unknown name both fail, as for the player's own statistics.
    EXPECT_FALSE(store.GetGlobalStatDouble("stat_total_gamesplayed", minutes));
    EXPECT_FALSE(store.GetGlobalStatInt64("stat_frogkills", total));
}

TEST_F(StoreTest, OnePlayerIsPlaying)
{
    const StoreCall call = store.RequestPlayerCount();
    ASSERT_NE(call, 0u);
    store.RunCallbacks();
    // The one player counted is the local one; the log shows success and a count of 1.
    EXPECT_EQ(listener.log, std::vector<std::string>({"PlayerCount 1 1"}));
    EXPECT_EQ(listener.calls, std::vector<StoreCall>({call}));
}

TEST_F(StoreTest, CorruptStateFileStopsTheStartAndIsNotOverwritten)
{
    const struct {
        const char* file;
        const char* contents;
    } cases[] = {
        {"stats.txt", "stat\tstat_total_gamesplayed\tmany\n"},
        {"stats.txt", "stat\tstat_total_gamesplayed\t1.5\n"},
        {"stats.txt", "stat\tstat_gametime_min\tnan\n"},
        {"stats.txt", "garbage\n"},
        {"leaderboards.txt", "score\t2\t10\tbob\n"},
        {"leaderboards.txt", "leaderboard\tBest\tsideways\n"},
        {"leaderboards.txt", "leaderboard\tBest\tdescending\nscore\tx\t10\tbob\n"},
        {"leaderboards.txt", "leaderboard\tBest\tdescending\nscore\t2\t1\ta\nscore\t2\t3\tb\n"},
        {"leaderboards.txt", "leaderboard\tBest\tdescending\nleaderboard\tBest\tascending\n"},
    };
    // Stopped so the running session does not write the state files while corrupt ones are placed.
    store.Shutdown();
    for (const auto& c : cases) {
        // Each case starts from an empty data folder holding only its one corrupt file.
        std::filesystem::remove_all(mData);
        const std::string path = mDir.Write("data/store/" + std::string(c.file), c.contents);
        Store corrupt;
        EXPECT_FALSE(corrupt.Init(mTable, mData)) << c.contents;
        // A refused start leaves the corrupt file byte for byte as written.
        EXPECT_EQ(ReadText(path), c.contents);
    }
}

TEST_F(StoreTest, StatisticsTheTableNoLongerListsAreKept)
{
    store.Shutdown();
    // A statistic and an achievement missing from the table, with the tab-separated layout of the
    // state file.
    const std::string foreign = "stat\tstat_retired\t42\nachieved\tACH_RETIRED\n";
    mDir.Write("data/store/stats.txt", "stat\tstat_total_gamesplayed\t3\n" + foreign);
    StartWithStats(store);
    ASSERT_TRUE(store.SetStatInt("stat_total_gamesplayed", 4));
    ASSERT_TRUE(store.SaveStats());
    const std::string saved = ReadText(StateFile("stats.txt"));
    EXPECT_NE(saved.find("stat\tstat_total_gamesplayed\t4\n"), std::string::npos);
    // The unknown lines are written back unchanged next to the updated value.
    EXPECT_NE(saved.find(foreign), std::string::npos);
}

// ---------------------------------------------------------------------------
// Leaderboards

TEST_F(StoreTest, FindOrCreateLeaderboardAnswersWithAHandleAndItsName)
{
    const LeaderboardHandle best = FindLeaderboard("Best Endless Wave", LeaderboardSort::Descending);
    ASSERT_NE(best, 0u);
    EXPECT_EQ(store.GetLeaderboardName(best), "Best Endless Wave");
    // The same name returns the same handle even with another sort requested.
    EXPECT_EQ(FindLeaderboard("Best Endless Wave", LeaderboardSort::Ascending), best);
    const LeaderboardHandle other = FindLeaderboard("Fastest", LeaderboardSort::Ascending);
    EXPECT_NE(other, best);
    EXPECT_EQ(store.GetLeaderboardName(other), "Fastest");
    EXPECT_EQ(store.GetLeaderboardName(0), "");
    // 0 and a handle after the last one returned have no name.
    EXPECT_EQ(store.GetLeaderboardName(other + 1), "");
}

TEST_F(StoreTest, BadLeaderboardNamesAreNotFound)
{
    // Empty, 129 characters, a tab or a newline: each request gets a call id but delivers no
    // handle and not found.
    for (const std::string& name : {std::string(), std::string(129, 'x'), std::string("a\tb"), std::string("a\nb")}) {
        listener.log.clear();
        ASSERT_NE(store.FindOrCreateLeaderboard(name, LeaderboardSort::Descending), 0u);
        store.RunCallbacks();
        EXPECT_EQ(listener.log, std::vector<std::string>({"LeaderboardFound 0 0"})) << name;
    }
    // 128 characters is accepted, so the limit lies between 128 and 129.
    EXPECT_NE(FindLeaderboard(std::string(128, 'x'), LeaderboardSort::Descending), 0u);
}

TEST_F(StoreTest, UploadKeepsTheBestScoreByTheLeaderboardsSort)
{
    const struct {
        LeaderboardSort sort;
        std::vector<int32_t> uploads;
        int32_t kept;
    } cases[] = {
        {LeaderboardSort::Descending, {5, 3}, 5},
        {LeaderboardSort::Descending, {5, 3, 8, 8}, 8},
        {LeaderboardSort::Descending, {-4}, -4},
        {LeaderboardSort::Ascending, {5, 3, 8}, 3},
    };
    int number = 0;
    for (const auto& c : cases) {
        // A new board per case, so earlier uploads do not carry over.
        const LeaderboardHandle board = FindLeaderboard("Board " + std::to_string(++number), c.sort);
        for (const int32_t score : c.uploads)
            EXPECT_TRUE(store.UploadScoreKeepBest(board, score));
        const std::vector<LeaderboardEntry> entries = Download(board, -10, 10);
        ASSERT_EQ(entries.size(), 1u);
        // A descending board keeps the highest score and an ascending one the lowest; a single
        // negative upload is kept as it is.
        EXPECT_EQ(entries[0].score, c.kept) << number;
        // The user is the only player, so the kept score is always rank 1.
        EXPECT_EQ(entries[0].globalRank, 1);
        EXPECT_EQ(entries[0].user, store.GetLocalUser());
    }
    EXPECT_FALSE(store.UploadScoreKeepBest(0, 1));
    // Handle 0 and a handle no board was given both refuse uploads.
    EXPECT_FALSE(store.UploadScoreKeepBest(number + 1, 1));
}

TEST_F(StoreTest, UploadsPersistAcrossARestart)
{
    const LeaderboardHandle board = FindLeaderboard("Best Endless Wave", LeaderboardSort::Ascending);
    ASSERT_TRUE(store.UploadScoreKeepBest(board, 40));
    store.Shutdown();
    ASSERT_TRUE(Start(store));
    // The sort chosen at creation stays: 50 is worse on an ascending board.
    const LeaderboardHandle again = FindLeaderboard("Best Endless Wave", LeaderboardSort::Descending);
    ASSERT_TRUE(store.UploadScoreKeepBest(again, 50));
    const std::vector<LeaderboardEntry> entries = Download(again, 0, 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].score, 40);
    // The local user's player name is the login name of the effective user.
    EXPECT_EQ(store.GetPlayerName(entries[0].user), LoginName());
}

// Other players' scores: users 100 to 129 with 300, 290, ... 10.
void WriteOtherPlayers(const TempDir& dir)
{
    // Thirty players, user 100+i scoring 300-10*i with name "player" followed by i, so 300 down to
    // 10 in steps of 10.
    std::string text = "leaderboard\tBest Endless Wave\tdescending\n";
    for (int i = 0; i < 30; ++i)
        text += "score\t" + std::to_string(100 + i) + "\t" + std::to_string(300 - 10 * i) + "\tplayer"
            + std::to_string(i) + "\n";
    dir.Write("data/store/leaderboards.txt", text);
}

TEST_F(StoreTest, DownloadGivesTheEntriesAroundTheUserWithRanks)
{
    const struct {
        int32_t score;
        int start;
        int end;
        int32_t firstRank;
        int32_t ownRank;
        size_t count;
    } cases[] = {
        {155, -10, 10, 6, 16, 21}, // between 160 and 150: ranks 6 to 26
        {155, -2, 1, 14, 16, 4},
        {155, 1, -1, 0, 0, 0},   // an empty range
        {999, -10, 10, 1, 1, 11}, // the best: nothing above
        {5, -10, 10, 21, 31, 11}, // the worst: nothing below
        {300, -1, 1, 1, 2, 3},    // equal to the best: ranked after it
    };
    // Taking 155: fifteen players score 160 or more, so the user ranks 16. The range -10 to 10
    // then gives ranks 6 to 26, 21 entries. A score of 5 ranks 31 below all thirty, and the range
    // is cut off at the bottom.
    for (const auto& c : cases) {
        // Restarted from a freshly written board each case, so the previous case's upload is gone.
        store.Shutdown();
        WriteOtherPlayers(mDir);
        ASSERT_TRUE(Start(store));
        const LeaderboardHandle board = FindLeaderboard("Best Endless Wave", LeaderboardSort::Descending);
        // Before the user has a score, nothing is around them.
        EXPECT_TRUE(Download(board, -10, 10).empty()) << "the user has no score yet";
        ASSERT_TRUE(store.UploadScoreKeepBest(board, c.score));
        const std::vector<LeaderboardEntry> entries = Download(board, c.start, c.end);
        ASSERT_EQ(entries.size(), c.count) << c.score;
        for (size_t i = 0; i < entries.size(); ++i) {
            const LeaderboardEntry& entry = entries[i];
            const int32_t rank = c.firstRank + static_cast<int32_t>(i);
            EXPECT_EQ(entry.globalRank, rank);
            if (rank == c.ownRank) {
                EXPECT_EQ(entry.user, store.GetLocalUser());
                EXPECT_EQ(entry.score, c.score);
                continue;
            }
            // Other players keep their order; the user's place shifts the
            // ones below it by one.
            const int other = rank < c.ownRank ? rank - 1 : rank - 2;
            EXPECT_EQ(entry.user, static_cast<StoreUserId>(100 + other));
            EXPECT_EQ(entry.score, 300 - 10 * other);
            EXPECT_EQ(store.GetPlayerName(entry.user), "player" + std::to_string(other));
        }
    }
}

TEST_F(StoreTest, DownloadedEntriesAreGoneAfterTheirDelivery)
{
    const LeaderboardHandle board = FindLeaderboard("Best Endless Wave", LeaderboardSort::Descending);
    ASSERT_TRUE(store.UploadScoreKeepBest(board, 1));
    ASSERT_EQ(Download(board, -10, 10).size(), 1u);
    LeaderboardEntry entry;
    // After delivery the handle no longer returns entries.
    EXPECT_FALSE(store.GetDownloadedScore(listener.entries, 0, entry));
    // Handle 0 is not a board, so no call id is given.
    EXPECT_EQ(store.DownloadScoresAroundUser(0, -10, 10), 0u);
}

// ---------------------------------------------------------------------------
// Cloud files

TEST_F(StoreTest, CloudFilesRoundTripInTheCloudFolder)
{
    // Nine bytes with an embedded NUL, so the round trip must be binary and not stop at the NUL.
    const std::string bytes("save\0data", 9);
    ASSERT_TRUE(store.CloudWrite("krelstorm.sv2", bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(ReadText(CloudFile("krelstorm.sv2")), bytes);
    EXPECT_TRUE(store.CloudExists("krelstorm.sv2"));
    EXPECT_EQ(store.CloudSize("krelstorm.sv2"), 9);

    char buffer[16] = {};
    EXPECT_EQ(store.CloudRead("krelstorm.sv2", buffer, sizeof(buffer)), 9);
    EXPECT_EQ(std::string(buffer, 9), bytes);
    char small[4] = {};
    // A buffer smaller than the file gets only its first 4 bytes, and 4 is returned.
    EXPECT_EQ(store.CloudRead("krelstorm.sv2", small, sizeof(small)), 4);
    EXPECT_EQ(std::string(small, 4), "save");
    // A null buffer or a zero size reads nothing and returns 0.
    EXPECT_EQ(store.CloudRead("krelstorm.sv2", nullptr, 4), 0);
    EXPECT_EQ(store.CloudRead("krelstorm.sv2", buffer, 0), 0);

    ASSERT_TRUE(store.CloudWrite("krelstorm.sv2", "x", 1));
    // Overwriting with shorter data shrinks the file rather than keeping the old tail.
    EXPECT_EQ(store.CloudSize("krelstorm.sv2"), 1);
    // An empty file may be written from a null pointer when the size is 0.
    ASSERT_TRUE(store.CloudWrite("empty.sav", nullptr, 0));
    EXPECT_TRUE(store.CloudExists("empty.sav"));
    EXPECT_EQ(store.CloudSize("empty.sav"), 0);
    // A null pointer with a nonzero size, or a negative size, is refused.
    EXPECT_FALSE(store.CloudWrite("bad.sav", nullptr, 1));
    EXPECT_FALSE(store.CloudWrite("bad.sav", "x", -1));

    EXPECT_TRUE(store.CloudDelete("krelstorm.sv2"));
    EXPECT_FALSE(store.CloudExists("krelstorm.sv2"));
    EXPECT_EQ(store.CloudSize("krelstorm.sv2"), 0);
    EXPECT_EQ(store.CloudRead("krelstorm.sv2", buffer, sizeof(buffer)), 0);
    // Deleting a file that is already gone returns false.
    EXPECT_FALSE(store.CloudDelete("krelstorm.sv2"));
}

TEST_F(StoreTest, CloudRefusesNamesThatAreNotPlain)
{
    // Files the refused names could reach if they were used as paths.
    mDir.Write("data/secret", "secret");
    mDir.Write("data/store/x", "x");
    std::filesystem::create_directory(CloudFile("folder"));
    // Refused: empty or dot-only names, path separators of both kinds, "..", tabs, newlines,
    // non-ASCII bytes, a colon, "*", the name of an existing folder, names of 251 characters and
    // an embedded NUL.
    const std::string refused[] = {
        "",           "..",        "../secret", "..\\secret", "a/b",        "/etc/passwd",  "a\\b",
        ".",          "a..b",      "x\ty",      "x\ny",       "\xC3\xBC.sav", "name:stream", "*",
        "folder",     "../store/x", std::string(251, 'a'), std::string("a\0b", 3),
    };
    for (const std::string& name : refused) {
        char buffer[8] = {};
        EXPECT_FALSE(store.CloudWrite(name, "new", 3)) << name;
        EXPECT_EQ(store.CloudRead(name, buffer, sizeof(buffer)), 0) << name;
        EXPECT_FALSE(store.CloudExists(name)) << name;
        EXPECT_EQ(store.CloudSize(name), 0) << name;
        EXPECT_FALSE(store.CloudDelete(name)) << name;
    }
    EXPECT_EQ(ReadText(mDir.Path() / "data/secret"), "secret");
    EXPECT_EQ(ReadText(StateFile("x")), "x");
    // Still a directory: nothing wrote over it or deleted it.
    EXPECT_TRUE(std::filesystem::is_directory(CloudFile("folder")));

    // 250 characters, a space, a leading dot, an underscore and a dash are all accepted.
    for (const std::string& name : {std::string(250, 'a'), std::string("Save 2.sav"), std::string(".hidden_-")})
        EXPECT_TRUE(store.CloudWrite(name, "ok", 2)) << name;
}

} // namespace
