/*
 * Tests the achievement manager against the platform store double. InitStore reads the
 * tab-separated store table, either from disk or through the file layer from a pak archive.
 * Results of requests are delivered only inside Update, and the tests show that once a request is
 * accepted, further requests are refused until Update has delivered its result or the request
 * times out. The fixture writes the table into a temp folder and owns a Platform::Store and a
 * manager built on it; the console fixture adds a Console for HandleCommand and typed input. The
 * last test checks the Get and Unregister instance.
 */
#include "appframework/achievementmanager.h"

#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"
#include "appframework/textutil.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::AchievementManager;

// Holds the game id line, two statistics with their types, and two achievements, each with an id,
// a name and a description, all tab separated. The second achievement's name and description carry
// multi-byte UTF-8 sequences, which ResultsArriveOnlyFromTheUpdateStep compares against UTF-16
// text.
const char* const kTable = "appid\t1193046\n"
                           "stat\tstat_total_gamesplayed\tint\n"
                           "stat\tstat_gametime_min\tfloat\n"
                           "achievement\tACH_FIRST\tFirst Blood\tSink one vehicle\n"
                           "achievement\tACH_SECOND\t\xC3\x9C"
                           "ber\tSink \xE2\x82\xAC vehicles \xF0\x9F\x90\x99\n";

// The system manager is left alone here (tests elsewhere rely on it not
// existing yet), so the manager is never registered with it; the process
// entry's tests cover that.
constexpr int kTimeoutSteps = AchievementManager::kRequestTimeoutSteps;

// Counts ScoresDownloaded calls, so a test can tell whether a download notified it and whether
// that happened during Update.
class CountingListener final : public AppLib::LeaderboardListener {
public:
    void ScoresDownloaded() override { ++calls; }
    int calls = 0;
};

class AchievementManagerTest : public ::testing::Test {
protected:
    // mTablePath is built from mFolder and mManager from mStore; both are declared above them, so
    // the member declaration order is what makes this initialiser list valid.
    AchievementManagerTest()
        : mTablePath(mFolder.Write("store.txt", kTable))
        , mManager(std::make_unique<AchievementManager>(mStore))
    {
    }
    ~AchievementManagerTest() override
    {
        // The manager is built on mStore, so it is destroyed before the store is shut down and
        // never sees a shut-down store.
        mManager.reset();
        mStore.Shutdown();
    }

    // The table path is the file the constructor wrote; the data path is the "data" entry in the
    // same temp folder.
    void StartStore() { mManager->InitStore(mTablePath, mFolder.File("data")); }
    // Restarts the store, which drops every result not yet delivered.
    void LoseResults()
    {
        mStore.Shutdown();
        StartStore();
    }
    // Started, with the statistics received and the leaderboard looked up.
    void StartAndSettle()
    {
        StartStore();
        // Four steps are enough for the stats request and the leaderboard lookup to settle. The
        // ASSERT inside this helper returns only from the helper, so a calling test keeps running
        // after a failure here.
        for (int i = 0; i < 4; ++i)
            mManager->Update();
        ASSERT_TRUE(mManager->IsIdle());
    }

    TempDir mFolder;
    std::string mTablePath;
    Platform::Store mStore;
    std::unique_ptr<AchievementManager> mManager;
};

TEST_F(AchievementManagerTest, InitStoreConnectsAndTakesTheGameIdFromTheStore)
{
    EXPECT_FALSE(mManager->IsConnected());
    // A table path that does not exist leaves the manager unconnected and does not throw.
    mManager->InitStore(mFolder.File("missing.txt"), mFolder.File("data"));
    EXPECT_FALSE(mManager->IsConnected());
    StartStore();
    EXPECT_TRUE(mManager->IsConnected());
    EXPECT_TRUE(mManager->RequestStats());
    mManager->Update();
    // Only results carrying the store's game id are taken.
    EXPECT_EQ(mManager->GetNumAchievements(), 2);
}

// The cases run one after another on the same manager. The "16777216" case follows a good id,
// which shows that a rejected text overwrites the earlier id with 0 instead of keeping it. Texts
// with letters, empty texts and negative texts all give 0.
TEST_F(AchievementManagerTest, InitRecordsTheDecimalApplicationId)
{
    const struct {
        const char* text;
        uint32_t id;
    } cases[] = { { "1193046", 1193046 }, { "16777215", 16777215 }, { "16777216", 0 }, { "12ab", 0 },
        { "", 0 }, { "-5", 0 } };
    for (const auto& c : cases) {
        mManager->Init(c.text);
        EXPECT_EQ(mManager->GetAppId(), c.id) << c.text;
    }
}

TEST_F(AchievementManagerTest, ResultsArriveOnlyFromTheUpdateStep)
{
    StartStore();
    ASSERT_TRUE(mManager->RequestStats());
    // The request is accepted at once but stays pending, and the list stays empty until an Update
    // step runs.
    EXPECT_FALSE(mManager->IsIdle());
    EXPECT_EQ(mManager->GetNumAchievements(), 0);
    mManager->Update();
    ASSERT_EQ(mManager->GetNumAchievements(), 2);
    EXPECT_EQ(mManager->GetAchievementId(0), "ACH_FIRST");
    EXPECT_EQ(mManager->GetAchievementName(0), u"First Blood");
    EXPECT_EQ(mManager->GetAchievementDesc(0), u"Sink one vehicle");
    EXPECT_EQ(mManager->GetAchievementId(1), "ACH_SECOND");
    EXPECT_EQ(mManager->GetAchievementName(1), u"\u00DCber");
    EXPECT_EQ(mManager->GetAchievementDesc(1), u"Sink \u20AC vehicles \U0001F419");
}

TEST_F(AchievementManagerTest, AchievementLookupsOutsideTheListAreEmpty)
{
    StartAndSettle();
    // Covers one below the list, one past its end (index 2 for two entries), and far out of range.
    for (int index : { -1, 2, 1000 }) {
        EXPECT_EQ(mManager->GetAchievementId(index), "") << index;
        EXPECT_EQ(mManager->GetAchievementName(index), u"") << index;
        EXPECT_EQ(mManager->GetAchievementDesc(index), u"") << index;
    }
}

// Update without a store stays idle. After StartStore the first Update issues the stats request by
// itself (the manager is busy), and the next Update delivers the result.
TEST_F(AchievementManagerTest, StatsRequestRepeatsEachStepUntilAccepted)
{
    for (int i = 0; i < 3; ++i) {
        mManager->Update();
        EXPECT_TRUE(mManager->IsIdle());
    }
    StartStore();
    mManager->Update();
    EXPECT_FALSE(mManager->IsIdle());
    mManager->Update();
    EXPECT_EQ(mManager->GetNumAchievements(), 2);
}

TEST_F(AchievementManagerTest, AchievementListIsRebuiltWhenStatsArrive)
{
    StartAndSettle();
    EXPECT_FALSE(mManager->IsAchievementUnlocked("ACH_SECOND"));
    // An unlock shows at once. After the Update and a fresh stats result rebuild the list, the
    // unlock is still there and ACH_FIRST is still locked.
    mManager->UnlockAchievement("ACH_SECOND");
    EXPECT_TRUE(mManager->IsAchievementUnlocked("ACH_SECOND"));
    mManager->Update();
    ASSERT_TRUE(mManager->RequestStats());
    mManager->Update();
    ASSERT_EQ(mManager->GetNumAchievements(), 2);
    EXPECT_EQ(mManager->GetAchievementId(1), "ACH_SECOND");
    EXPECT_FALSE(mManager->IsAchievementUnlocked("ACH_FIRST"));
    EXPECT_TRUE(mManager->IsAchievementUnlocked("ACH_SECOND"));
}

TEST_F(AchievementManagerTest, StatisticsReadWriteAndIncrement)
{
    StartAndSettle();
    int32_t count = -1;
    EXPECT_TRUE(mManager->SetStatInt("stat_total_gamesplayed", 4));
    // The increment adds to the value that was set: 4 + 3 gives 7.
    EXPECT_TRUE(mManager->IncrementStat("stat_total_gamesplayed", 3));
    EXPECT_TRUE(mManager->GetStatInt("stat_total_gamesplayed", &count));
    EXPECT_EQ(count, 7);

    float minutes = 0.0f;
    EXPECT_TRUE(mManager->SetStatFloat("stat_gametime_min", 2.5f));
    EXPECT_TRUE(mManager->GetStatFloat("stat_gametime_min", &minutes));
    EXPECT_EQ(minutes, 2.5f);
    // The other type and unknown names are refused.
    EXPECT_FALSE(mManager->GetStatInt("stat_gametime_min", &count));
    EXPECT_FALSE(mManager->IncrementStat("stat_unknown", 1));
    EXPECT_FALSE(mManager->IncrementStat("stat_gametime_min", 1));
    EXPECT_EQ(count, 7);
}

TEST_F(AchievementManagerTest, IncrementsStopAtTheLimitsAndNullOutPointersAreRefused)
{
    StartAndSettle();
    int32_t count = 0;
    ASSERT_TRUE(mManager->SetStatInt("stat_total_gamesplayed", INT32_MAX - 1));
    // Increments saturate instead of wrapping: INT32_MAX - 1 + 5 stops at INT32_MAX, and INT32_MIN
    // + 1 - 5 stops at INT32_MIN.
    EXPECT_TRUE(mManager->IncrementStat("stat_total_gamesplayed", 5));
    EXPECT_TRUE(mManager->GetStatInt("stat_total_gamesplayed", &count));
    EXPECT_EQ(count, INT32_MAX);
    ASSERT_TRUE(mManager->SetStatInt("stat_total_gamesplayed", INT32_MIN + 1));
    EXPECT_TRUE(mManager->IncrementStat("stat_total_gamesplayed", -5));
    EXPECT_TRUE(mManager->GetStatInt("stat_total_gamesplayed", &count));
    EXPECT_EQ(count, INT32_MIN);

    // A null output pointer is refused even for a known stat of the matching type.
    EXPECT_FALSE(mManager->GetStatInt("stat_total_gamesplayed", nullptr));
    EXPECT_FALSE(mManager->GetStatFloat("stat_gametime_min", nullptr));
}

TEST_F(AchievementManagerTest, TheStoreTableComesThroughTheFileLayerFromTheDataArchiveFirst)
{
    // With the file layer active, the relative table path is resolved through it. The first
    // InitStore finds no table and must stay quiet on stderr.
    ScopedFileLayer files;
    // Content without a table: no store, and nothing said about it.
    testing::internal::CaptureStderr();
    mManager->InitStore("properties/store.txt", mFolder.File("data"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(mManager->IsConnected());

    mFolder.Write("content/properties/store.txt", kTable);
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> skipped;
    std::string error;
    // Scans the content folder into a source tree and writes a scrambled archive from it. Skipped
    // entries and the error text come back through the output arguments.
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mFolder.File("content"), root, skipped, error)) << error;
    ASSERT_TRUE(Pak::WritePakArchive(root, mFolder.File("data.qzd"), Pak::ARCHIVE_MODE_SCRAMBLED, error))
        << error;
    ASSERT_TRUE(Pak::GetPakInterface()->AddArchive(mFolder.File("data.qzd"), false));
    // The same relative path now resolves inside the added archive, so the store connects and
    // delivers both achievements.
    mManager->InitStore("properties/store.txt", mFolder.File("data"));
    EXPECT_TRUE(mManager->IsConnected());
    EXPECT_TRUE(mManager->RequestStats());
    mManager->Update();
    EXPECT_EQ(mManager->GetNumAchievements(), 2);
}

TEST_F(AchievementManagerTest, WithoutTheStoreEverythingAnswersFalseAndStaysIdle)
{
    // Starts at 5 so the test can show that every refused call leaves its output untouched.
    int32_t count = 5;
    int64_t total = 5;
    EXPECT_FALSE(mManager->RequestStats());
    EXPECT_FALSE(mManager->RequestGlobalStats(10));
    EXPECT_FALSE(mManager->GetStatInt("stat_total_gamesplayed", &count));
    EXPECT_FALSE(mManager->GetGlobalStatInt64("stat_total_gamesplayed", &total));
    EXPECT_FALSE(mManager->IncrementStat("stat_total_gamesplayed", 1));
    EXPECT_FALSE(mManager->IsAchievementUnlocked("ACH_FIRST"));
    EXPECT_FALSE(mManager->UploadLeaderboardScore(AchievementManager::kBestEndlessWave, 3));
    EXPECT_FALSE(mManager->DownloadLeaderboardScores(AchievementManager::kBestEndlessWave, nullptr));
    for (int i = 0; i < 5; ++i)
        mManager->Update();
    // The leaderboard lookup never holds the manager busy without a call.
    EXPECT_TRUE(mManager->IsIdle());
    EXPECT_EQ(count, 5);
    EXPECT_EQ(total, 5);
}

TEST_F(AchievementManagerTest, RequestsAreRefusedWhileAnotherIsPending)
{
    StartAndSettle();
    // While the global request is pending, both kinds of request are refused.
    ASSERT_TRUE(mManager->RequestGlobalStats(30));
    EXPECT_FALSE(mManager->RequestStats());
    EXPECT_FALSE(mManager->RequestGlobalStats(30));
    // The manager asks for the player count itself after the global statistics, so it stays busy
    // for a second step.
    mManager->Update(); // global statistics arrive, the player count is asked for
    EXPECT_FALSE(mManager->IsIdle());
    EXPECT_FALSE(mManager->RequestStats());
    mManager->Update(); // the player count arrives
    EXPECT_TRUE(mManager->IsIdle());
    EXPECT_TRUE(mManager->RequestStats());
}

TEST_F(AchievementManagerTest, FailedRequestLeavesTheManagerIdle)
{
    StartStore();
    // The store wants the player's statistics before the global ones.
    EXPECT_FALSE(mManager->RequestGlobalStats(30));
    EXPECT_TRUE(mManager->IsIdle());
    EXPECT_TRUE(mManager->RequestStats());
}

TEST_F(AchievementManagerTest, LostResultTimesOutAndTheStatsAreAskedAgain)
{
    StartStore();
    // The first Update on a started store issues the stats request by itself.
    mManager->Update(); // statistics requested
    ASSERT_FALSE(mManager->IsIdle());
    LoseResults();
    // One earlier step plus kTimeoutSteps - 2 here makes kTimeoutSteps - 1 steps, which is one
    // short of the timeout, so the lost request is still pending.
    for (int i = 1; i < kTimeoutSteps - 1; ++i)
        mManager->Update();
    EXPECT_FALSE(mManager->IsIdle());
    EXPECT_EQ(mManager->GetNumAchievements(), 0);
    for (int i = 0; i < 3; ++i)
        mManager->Update();
    // Timed out, asked again and answered.
    EXPECT_EQ(mManager->GetNumAchievements(), 2);
}

TEST_F(AchievementManagerTest, LateResultOfATimedOutRequestIsIgnored)
{
    StartAndSettle();
    ASSERT_TRUE(mManager->RequestGlobalStats(30));
    LoseResults();
    // Steps until the timeout frees the manager. The global values of the lost request never
    // become readable.
    for (int i = 0; i < kTimeoutSteps && !mManager->IsIdle(); ++i)
        mManager->Update();
    ASSERT_TRUE(mManager->IsIdle());
    int64_t total = 0;
    EXPECT_FALSE(mManager->GetGlobalStatInt64("stat_total_gamesplayed", &total));
}

TEST_F(AchievementManagerTest, GlobalStatsAndPlayerCountArriveInTurn)
{
    StartAndSettle();
    ASSERT_TRUE(mManager->SetStatInt("stat_total_gamesplayed", 12));
    // An increment of 0 is accepted and leaves the value at 12.
    ASSERT_TRUE(mManager->IncrementStat("stat_total_gamesplayed", 0));
    int64_t total = -1;
    double minutes = -1.0;
    EXPECT_FALSE(mManager->GetGlobalStatInt64("stat_total_gamesplayed", &total));
    ASSERT_TRUE(mManager->RequestGlobalStats(7));
    EXPECT_FALSE(mManager->GetGlobalStatInt64("stat_total_gamesplayed", &total));
    mManager->Update();
    // With one player, the global total equals that player's 12, and the float stat has its
    // default of 0.
    EXPECT_TRUE(mManager->GetGlobalStatInt64("stat_total_gamesplayed", &total));
    EXPECT_EQ(total, 12);
    EXPECT_TRUE(mManager->GetGlobalStatDouble("stat_gametime_min", &minutes));
    EXPECT_EQ(minutes, 0.0);
    EXPECT_EQ(mManager->GetCurrentPlayers(), 0);
    // The player count arrives one step after the global statistics.
    mManager->Update();
    EXPECT_EQ(mManager->GetCurrentPlayers(), 1);
    EXPECT_TRUE(mManager->IsIdle());
}

TEST_F(AchievementManagerTest, LeaderboardIsFoundScoresUploadedKeepingTheBestAndDownloaded)
{
    const std::string board = AchievementManager::kBestEndlessWave;
    // Before the store starts, the board has no entry list at all. After settling, the lookup
    // gives an empty list.
    EXPECT_EQ(mManager->GetLeaderboardEntries(board), nullptr);
    StartAndSettle();
    const auto* entries = mManager->GetLeaderboardEntries(board);
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(entries->empty());

    EXPECT_TRUE(mManager->UploadLeaderboardScore(board, 9));
    // A lower upload after 9 does not replace it: the download shows a single entry with score 9.
    EXPECT_TRUE(mManager->UploadLeaderboardScore(board, 4));
    EXPECT_FALSE(mManager->UploadLeaderboardScore("Unknown Board", 4));
    CountingListener listener;
    ASSERT_TRUE(mManager->DownloadLeaderboardScores(board, &listener));
    EXPECT_EQ(listener.calls, 0);
    mManager->Update();
    EXPECT_EQ(listener.calls, 1);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].globalRank, 1);
    EXPECT_EQ((*entries)[0].score, 9);
    const std::string player = mStore.GetPlayerName(mStore.GetLocalUser());
    // The expected name is widened byte by byte, which matches only for names in plain ASCII.
    EXPECT_EQ((*entries)[0].playerName, std::u16string(player.begin(), player.end()));
}

TEST_F(AchievementManagerTest, DownloadWithoutListenerRebuildsEntriesAndNotifiesNobody)
{
    const std::string board = AchievementManager::kBestEndlessWave;
    StartAndSettle();
    CountingListener listener;
    ASSERT_TRUE(mManager->DownloadLeaderboardScores(board, &listener));
    mManager->Update();
    ASSERT_EQ(listener.calls, 1);
    ASSERT_TRUE(mManager->UploadLeaderboardScore(board, 3));
    // A null listener still rebuilds the entries. The listener from the earlier download is not
    // called again.
    ASSERT_TRUE(mManager->DownloadLeaderboardScores(board, nullptr));
    mManager->Update();
    EXPECT_EQ(listener.calls, 1);
    ASSERT_EQ(mManager->GetLeaderboardEntries(board)->size(), 1u);
    EXPECT_EQ(mManager->GetLeaderboardEntries(board)->front().score, 3);
}

class AchievementConsoleTest : public AchievementManagerTest {
protected:
    // The lines the command printed.
    std::vector<std::string> Run(const std::vector<std::string>& words, bool handled = true)
    {
        mConsole.mOutputLines.clear();
        // The word count is streamed so a failing case can be told apart.
        EXPECT_EQ(mManager->HandleCommand(words), handled) << words.size();
        return Output();
    }
    std::vector<std::string> Output() const
    {
        std::vector<std::string> lines;
        for (const std::u16string& line : mConsole.mOutputLines)
            lines.push_back(NarrowWString(line));
        return lines;
    }
    void Type(const std::string& text)
    {
        for (const char c : text)
            mConsole.KeyChar(static_cast<char16_t>(c));
        // Character 13 (carriage return) submits the typed line.
        mConsole.KeyChar(13);
    }

    AppLib::Console mConsole;
};

using Lines = std::vector<std::string>;

TEST_F(AchievementConsoleTest, CommandsSayTheStoreIsNotActive)
{
    const std::vector<std::vector<std::string>> commands = {
        { "achclearall" },
        { "achunlock", "ACH_FIRST" },
        { "achstatus" },
        { "achstatus", "ACH_FIRST" },
        { "getstat", "stat_total_gamesplayed" },
        { "getstat" },
    };
    // With no store, every one of these is taken and answers with the single not-active line, even
    // getstat with no name.
    for (const auto& words : commands)
        EXPECT_EQ(Run(words), Lines { "Steam not active\n" }) << words[0];
}

TEST_F(AchievementConsoleTest, OtherCommandsAreNotTaken)
{
    StartAndSettle();
    const std::vector<std::vector<std::string>> commands
        = { {}, { "achunlock" }, { "help" }, { "achclear" } };
    // An empty command, achunlock without an id, help and unknown words are not taken, and nothing
    // is printed.
    for (const auto& words : commands)
        EXPECT_TRUE(Run(words, false).empty());
}

// The cases run in order on one manager, so the earlier unlock of ACH_FIRST shows in the later
// achstatus lines, and achclearall returns it to LOCKED. Unknown names print the store's warning
// twice for achunlock and getstat but once for achstatus. Float stats print with three decimals,
// and getstat without a name is taken but prints nothing.
TEST_F(AchievementConsoleTest, CommandOutputs)
{
    StartAndSettle();
    ASSERT_TRUE(mManager->SetStatFloat("stat_gametime_min", 2.5f));
    const struct {
        std::vector<std::string> words;
        Lines lines;
    } cases[] = {
        { { "achunlock", "ACH_FIRST" }, { "Achievement ACH_FIRST unlocked\n" } },
        // The store's warnings about unknown names go to the console too.
        { { "achunlock", "ACH_NONE" },
            { "Unknown achievement \"ACH_NONE\"", "Unknown achievement \"ACH_NONE\"",
                "Achievement unlock unsuccessful\n" } },
        { { "achstatus", "ACH_FIRST" }, { "Achievement ACH_FIRST UNLOCKED\n" } },
        { { "achstatus", "ACH_SECOND" }, { "Achievement ACH_SECOND LOCKED\n" } },
        { { "achstatus", "ACH_NONE" }, { "Unknown achievement \"ACH_NONE\"", "Achievement status error\n" } },
        { { "achstatus" },
            { "Checking achievement ACH_FIRST... ", "Achievement ACH_FIRST UNLOCKED\n",
                "Checking achievement ACH_SECOND... ", "Achievement ACH_SECOND LOCKED\n" } },
        { { "getstat", "stat_total_gamesplayed" }, { "Stat 'stat_total_gamesplayed' = 0\n" } },
        { { "getstat", "stat_gametime_min" }, { "Stat 'stat_gametime_min' = 2.500\n" } },
        { { "getstat", "stat_none" },
            { "Unknown statistic \"stat_none\"", "Unknown statistic \"stat_none\"",
                "Stat 'stat_none' not found\n" } },
        { { "getstat" }, {} },
        { { "achclearall" }, { "Achievements and stats cleared\n" } },
        { { "achstatus", "ACH_FIRST" }, { "Achievement ACH_FIRST LOCKED\n" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.words), c.lines) << c.words[0] << " " << (c.words.size() > 1 ? c.words[1] : "");
}

TEST_F(AchievementConsoleTest, ConsoleListenerTakesTypedCommandsAndPrintsHelp)
{
    StartAndSettle();
    // Once the manager is added as a listener, typed lines reach HandleCommand. The console echoes
    // the typed line before the command's output.
    mConsole.AddListener(mManager.get(), 1);
    Type("getstat stat_total_gamesplayed");
    EXPECT_EQ(Output(), (Lines { "getstat stat_total_gamesplayed", "Stat 'stat_total_gamesplayed' = 0\n" }));
    mConsole.mOutputLines.clear();
    Type("help");
    const Lines output = Output();
    for (const char* line :
        { "achclearall - clears achievements and stats", "achunlock [ach id] - unlocks achievement",
            "achstatus <ach id> - gets status of achievement (leave id blank for all achievements)" })
        EXPECT_NE(std::find(output.begin(), output.end(), line), output.end()) << line;
    // Destroying the manager takes it off the console, so the same typed command falls through to
    // the console's unknown-command line.
    mManager.reset();
    mConsole.mOutputLines.clear();
    Type("getstat stat_total_gamesplayed");
    EXPECT_EQ(Output(), (Lines { "getstat stat_total_gamesplayed", "Unknown command 'getstat'" }));
}

TEST_F(AchievementConsoleTest, StoreWarningsArePrintedToTheConsole)
{
    StartAndSettle();
    mConsole.mOutputLines.clear();
    int32_t value = 0;
    // The store's warning for an unlisted stat is one console line that names the stat.
    EXPECT_FALSE(mManager->GetStatInt("stat_unlisted", &value));
    const Lines output = Output();
    ASSERT_EQ(output.size(), 1u);
    EXPECT_NE(output[0].find("stat_unlisted"), std::string::npos) << output[0];
}

TEST(AchievementManagerInstance, GetGivesOneInstanceUntilUnregistered)
{
    AchievementManager* first = AchievementManager::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AchievementManager::Get(), first);
    // After Unregister, Get builds a new instance. That one is unregistered too, so the test
    // leaves no instance behind.
    first->Unregister();
    AchievementManager* second = AchievementManager::Get();
    ASSERT_NE(second, nullptr);
    second->Unregister();
}

} // namespace
