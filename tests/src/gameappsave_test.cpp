/*
 * Tests the app's save file. SaveGame writes the main file krelstorm.sv2 and a scrambled extended
 * copy, krelstorm.sv2x. The data is a "player" string, version 259, a profile count, then a
 * "profile" marker, a name and a serialized block for each profile, then the game type, all sealed
 * with padding and a sum. Loading reads the first copy that can be read, in the order main file,
 * older .sav, extended copy. A damaged file found on load is moved aside as .bad by the next save.
 * The tests also cover erasing, and the save made when the app is destroyed. Expected bytes come
 * from the SaveBytes builder and SealedByHand.
 */
#include "src/gameapp.h"

#include "appframework/buffer.h"
#include "appframework/mtrandom.h"
#include "gameapp_fixture.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/savefile.h"
#include "support/profile_block.h"
#include "support/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// The message expected on the fake system's shown list when a sum does not match.
const char* const kChecksumMismatch = "Save game checksum mismatch";

// The extended copy of save bytes, scrambled as the game scrambles it.
std::string Scrambled(const std::string& bytes)
{
    // The same function serves to scramble and to unscramble, so these tests rely on
    // ScrambleSaveBytes undoing itself when applied twice.
    AppLib::Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    AppLib::ScrambleSaveBytes(buffer);
    return std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), bytes.size());
}

// A player's profile block with the given money.
ProfileBlock Progress(int money)
{
    ProfileBlock block;
    block.values["MONEY"] = std::to_string(money);
    block.wideValues["USERNAME"] = u"Krel";
    block.lists["LEGTYPES"] = { "tentacle", "beeleg" };
    return block;
}

// A save of two profiles, "normal" with the money and "hard", in the game
// type "hard".
std::string SaveWithMoney(int money)
{
    // Version 259 with two profiles; "normal" is read last, so its money is the value the tests
    // check.
    return SaveBytes(259, 2)
        .Profile("hard", Progress(1))
        .Profile("normal", Progress(money))
        .GameType("hard")
        .Sealed();
}

class GameAppSaveTest : public GameAppTest {
protected:
    std::string Main() const { return DataFile("krelstorm.sv2"); }
    std::string Extended() const { return DataFile("krelstorm.sv2x"); }
    std::string Old() const { return DataFile("krelstorm.sav"); }

    // The money of the "normal" profile, which each save fixture fills.
    int NormalMoney() const { return app->mProfiles.at("normal")->GetMoney(); }
    // The extended copy on disk, unscrambled.
    std::string ExtendedBytes() const { return Scrambled(ReadFileBytes(Extended())); }
};

// ---------------------------------------------------------------------------
// Writing

TEST_F(GameAppSaveTest, TheSaveIsFramedPaddedAndSummedAsAHandBuiltFile)
{
    Start();
    // No script group: no profile in the map, only the application's own.
    app->mLevelsManager->mScriptGroups.clear();
    app->ResetGameData();
    ASSERT_TRUE(app->mProfiles.empty());
    ASSERT_NE(app->mProfile, nullptr);

    const struct {
        size_t gameTypeLength;
        size_t padding;
    } cases[] = { { 83, 3 }, { 84, 2 }, { 85, 1 }, { 86, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameTypeLength);
        app->mGameType = std::string(c.gameTypeLength, 'g');

        ASSERT_TRUE(app->SaveGame());

        // 12 bytes of header and count, the game type with its length field.
        const std::string data = SaveBytes(259, 0).GameType(app->mGameType).Data();
        ASSERT_EQ(data.size(), 14 + c.gameTypeLength);
        const std::string saved = ReadFileBytes(Main());
        EXPECT_EQ(saved, SealedByHand(data));
        EXPECT_EQ(saved.size(), 104u);
        // The padding bytes are 0xFF.
        EXPECT_EQ(saved.substr(data.size(), c.padding), std::string(c.padding, '\xFF'));
        // The extended copy, once unscrambled, is byte for byte the main file.
        EXPECT_EQ(ExtendedBytes(), saved);
    }
}

TEST_F(GameAppSaveTest, EveryProfileIsSavedWithItsNameAndBlock)
{
    Start();
    app->SetGameProfile("hard");
    app->mProfile->SetMoney(77);

    ASSERT_TRUE(app->SaveGame());

    // Read back by hand.
    const std::string saved = ReadFileBytes(Main());
    ASSERT_EQ(saved.size() % 4, 0u);
    AppLib::Buffer buffer;
    buffer.SetData(saved.data(), static_cast<int32_t>(saved.size()));
    EXPECT_EQ(buffer.ReadString(), "player");
    EXPECT_EQ(buffer.ReadInt16(), 259);
    // Three profiles: hard, normal and globals.
    ASSERT_EQ(buffer.ReadInt16(), 3);
    std::map<std::string, ProfileBlock> blocks;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buffer.ReadString(), "profile");
        const std::string name = buffer.ReadString();
        AppLib::Buffer block;
        // Each profile is serialized again here to learn its block length, because the file gives
        // no length before the block.
        app->mProfiles.at(name)->Serialize(block);
        const std::string blockBytes(reinterpret_cast<const char*>(block.GetDataPtr()), block.GetDataLen());
        std::string written(static_cast<size_t>(block.GetDataLen()), '\0');
        buffer.ReadBytes(written.data(), block.GetDataLen());
        ASSERT_EQ(written, blockBytes) << name;
        bool ok = false;
        blocks[name] = ProfileBlockReader(written).Read(ok);
        EXPECT_TRUE(ok) << name;
    }
    EXPECT_EQ(buffer.ReadString(), "hard");
    EXPECT_EQ(blocks.at("normal").values.at("MONEY"), "77");
    EXPECT_EQ(blocks.at("hard").values.at("LIVES"), "1");
    EXPECT_EQ(blocks.at("globals").values.at("PROFILENAME"), "globals");
    // The read position marks where the data ends; everything after it must be exactly the seal
    // that SealedByHand would add.
    const size_t dataEnd = static_cast<size_t>(buffer.GetReadBitPos() / 8);
    EXPECT_EQ(saved, SealedByHand(saved.substr(0, dataEnd)));
    EXPECT_EQ(ExtendedBytes(), saved);
    // Written whole and renamed into place: no temporary file is left.
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("")))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(GameAppSaveTest, TemporariesOfWritesKilledHalfWayAreGoneAfterTheNextSave)
{
    Start();
    // What a process killed while writing leaves beside each file.
    WriteDataFile("krelstorm.sv2.tmpk1ll3d", "half a save");
    WriteDataFile("krelstorm.sv2x.tmpk1ll3d", "half a copy");
    app->SetGameProfile("normal");
    app->mProfile->SetMoney(55);

    ASSERT_TRUE(app->SaveGame());

    for (const auto& entry : std::filesystem::directory_iterator(DataFile("")))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    app.reset();
    Start();
    // A new app loads the money written by the save.
    EXPECT_EQ(NormalMoney(), 55);
}

TEST_F(GameAppSaveTest, AFileThatCannotBeWrittenIsReported)
{
    const struct {
        const char* blocked;
        const char* message;
        bool mainWritten;
    } cases[] = {
        { "krelstorm.sv2", "Unable to write save game file", false },
        { "krelstorm.sv2x", "Unable to write extended save game file", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        app.reset();
        std::filesystem::remove_all(DataFile(""));
        // A folder in the file's place.
        std::filesystem::create_directories(DataFile(c.blocked));
        Start();
        fakes.system.shown.clear();

        EXPECT_FALSE(app->SaveGame());

        EXPECT_EQ(fakes.system.shown, (std::vector<std::string> { c.message }));
        // When the main file is blocked the extended copy is not written either; when only the
        // copy is blocked, the main file is still written.
        EXPECT_EQ(std::filesystem::is_regular_file(Main()), c.mainWritten);
        EXPECT_FALSE(std::filesystem::is_regular_file(Extended()));
        std::filesystem::remove_all(DataFile(c.blocked));
    }
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(GameAppSaveTest, TheSaveIsReadFromTheFirstCopyThatCanBeRead)
{
    // The main file wins over the others, and the older .sav name is tried before the extended
    // copy.
    const struct {
        const char* name;
        std::optional<std::string> main;
        std::optional<std::string> extended; // plain: written scrambled
        std::optional<std::string> old;
        int money;
    } cases[] = {
        { "the main file", SaveWithMoney(111), std::nullopt, std::nullopt, 111 },
        { "the main file before the others", SaveWithMoney(111), SaveWithMoney(222), SaveWithMoney(333),
            111 },
        { "the extended copy alone", std::nullopt, SaveWithMoney(222), std::nullopt, 222 },
        { "the older name alone", std::nullopt, std::nullopt, SaveWithMoney(333), 333 },
        { "the older name before the extended copy", std::nullopt, SaveWithMoney(222), SaveWithMoney(333),
            333 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        std::filesystem::remove_all(DataFile(""));
        if (c.main)
            WriteDataFile("krelstorm.sv2", *c.main);
        if (c.extended)
            WriteDataFile("krelstorm.sv2x", Scrambled(*c.extended));
        if (c.old)
            WriteDataFile("krelstorm.sav", *c.old);
        Start();

        EXPECT_EQ(NormalMoney(), c.money);
        EXPECT_EQ(app->mProfiles.at("normal")->GetUserName(), u"Krel");
        EXPECT_EQ(app->mGameType, "hard");
        // The current profile is the "normal" one from the map.
        EXPECT_EQ(app->mProfile, app->mProfiles.at("normal").get());
        // The groups without a saved profile keep their fresh one.
        EXPECT_EQ(app->mProfiles.at("globals")->GetProfileName(), "globals");
        EXPECT_TRUE(fakes.system.shown.empty());
        // Loading the same files again also succeeds.
        EXPECT_TRUE(app->LoadGame());
    }
}

TEST_F(GameAppSaveTest, ADamagedMainFileGivesWayToAnIntactExtendedCopyAndIsKeptAside)
{
    // The last byte is flipped, so the sum no longer matches.
    const std::string damagedChecksum = [] {
        std::string bytes = SaveWithMoney(111);
        bytes.back() ^= 1;
        return bytes;
    }();
    const std::string truncated = SaveWithMoney(111).substr(0, 60);
    const std::string otherMarker = [] {
        std::string bytes = SaveWithMoney(111);
        // A changed byte in the opening marker makes the file read as no save at all, with no
        // mismatch message, while a bad sum or a truncated file shows the mismatch.
        bytes[2] = 'q';
        return bytes;
    }();
    const struct {
        const char* name;
        std::string main;
        std::optional<std::string> extended;
        // Cases: a damaged main file gives way to an intact extended copy; without one, data that
        // fails only its sum is still loaded, but a file with another marker leaves the fresh
        // profile.
        int money; // 0: the fresh profile
        bool mismatchShown;
        bool extendedKeptAside;
    } cases[] = {
        { "a checksum byte flipped", damagedChecksum, SaveWithMoney(222), 222, true, false },
        { "truncated", truncated, SaveWithMoney(222), 222, true, false },
        { "another marker", otherMarker, SaveWithMoney(222), 222, false, false },
        // Nothing better to read: the data of the damaged file stays.
        { "a checksum byte flipped, no extended copy", damagedChecksum, std::nullopt, 111, true, false },
        { "both damaged", damagedChecksum, damagedChecksum, 111, true, true },
        { "another marker, no extended copy", otherMarker, std::nullopt, 0, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        std::filesystem::remove_all(DataFile(""));
        fakes.system.shown.clear();
        WriteDataFile("krelstorm.sv2", c.main);
        if (c.extended)
            WriteDataFile("krelstorm.sv2x", Scrambled(*c.extended));
        Start();

        EXPECT_EQ(NormalMoney(), c.money);
        EXPECT_EQ(fakes.system.shown,
            c.mismatchShown ? std::vector<std::string> { kChecksumMismatch } : std::vector<std::string> {});
        // Nothing is moved aside during load; the next SaveGame does it.
        EXPECT_FALSE(std::filesystem::exists(Main() + ".bad"));

        ASSERT_TRUE(app->SaveGame());

        // The damaged main file is kept under .bad, and the new save passes the check.
        EXPECT_EQ(ReadFileBytes(Main() + ".bad"), c.main);
        EXPECT_EQ(std::filesystem::exists(Extended() + ".bad"), c.extendedKeptAside);
        const std::string saved = ReadFileBytes(Main());
        AppLib::Buffer check;
        check.SetData(saved.data(), static_cast<int32_t>(saved.size()));
        EXPECT_EQ(AppLib::CheckSaveFile(check), AppLib::SaveFileCheck::Ok);
        EXPECT_EQ(ExtendedBytes(), saved);

        // Kept once: the next save finds nothing damaged.
        std::filesystem::remove(Main() + ".bad");
        ASSERT_TRUE(app->SaveGame());
        EXPECT_FALSE(std::filesystem::exists(Main() + ".bad"));
    }
}

TEST_F(GameAppSaveTest, ARefusedProfileBlockStopsTheLoadAndKeepsTheCurrentProfileValid)
{
    ProfileBlock newer = Progress(999);
    // A block of version 280 is refused, which stops the load at the third profile.
    newer.version = 280;
    const std::string save = SaveBytes(259, 3)
                                 .Profile("hard", Progress(5))
                                 .Profile("globals", Progress(6))
                                 .Profile("normal", newer)
                                 .GameType("endless")
                                 .Sealed();
    WriteDataFile("krelstorm.sv2", save);
    Start();

    EXPECT_FALSE(app->LoadGame());
    // Profiles read before the refused one stay; the rest are fresh.
    EXPECT_EQ(app->mProfiles.at("hard")->GetMoney(), 5);
    EXPECT_EQ(app->mProfiles.at("globals")->GetMoney(), 6);
    EXPECT_EQ(NormalMoney(), 0);
    // The game type after the refused block is never read, so it stays empty.
    EXPECT_EQ(app->mGameType, "");
    bool current = false;
    // The current profile must still point into the map, so that using it after the failed load is
    // valid.
    for (const auto& [name, profile] : app->mProfiles)
        current = current || profile.get() == app->mProfile;
    EXPECT_TRUE(current);
    app->mProfile->SetMoney(1);

    ASSERT_TRUE(app->SaveGame());
    // The refused file is kept aside as .bad on the next save.
    EXPECT_EQ(ReadFileBytes(Main() + ".bad"), save);
}

TEST_F(GameAppSaveTest, AnEntryWithAnotherMarkerIsSkipped)
{
    WriteDataFile("krelstorm.sv2",
        SaveBytes(259, 2).Marker("junk").Profile("normal", Progress(42)).GameType("normal").Sealed());
    Start();

    EXPECT_EQ(NormalMoney(), 42);
    EXPECT_EQ(app->mGameType, "normal");
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(GameAppSaveTest, AnOldSaveWithTooManyLimbsTurnsSomeIntoTentacles)
{
    const struct {
        size_t limbs;
        bool scattered;
    } cases[] = { { 11, false }, { 12, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limbs);
        app.reset();
        ProfileBlock block = Progress(10);
        block.lists["LEGTYPES"] = std::vector<std::string>(c.limbs, "beeleg");
        // Written unsealed in the older version 258, and loaded without any message.
        WriteDataFile("krelstorm.sv2", SaveBytes(258, 1).Profile("normal", block).GameType("normal").Data());
        // Seeded so that the random choice of tentacles repeats on every run.
        SeedRandom(7);
        Start();

        PlayerProfile& normal = *app->mProfiles.at("normal");
        ASSERT_EQ(normal.GetLegTypeCount(), static_cast<int>(c.limbs));
        int tentacles = 0;
        for (int i = 0; i < normal.GetLegTypeCount(); ++i)
            tentacles += normal.GetLegType(i) == "tentacle" ? 1 : 0;
        if (c.scattered) {
            EXPECT_GT(tentacles, 0);
            EXPECT_LT(tentacles, static_cast<int>(c.limbs));
        } else {
            EXPECT_EQ(tentacles, 0);
        }
        EXPECT_TRUE(fakes.system.shown.empty());
    }
}

// ---------------------------------------------------------------------------
// Erasing

TEST_F(GameAppSaveTest, ErasingResetsTheProfilesAndDeletesTheLocalFiles)
{
    WriteDataFile("krelstorm.sv2", SaveWithMoney(111));
    WriteDataFile("krelstorm.sv2x", Scrambled(SaveWithMoney(111)));
    WriteDataFile("krelstorm.sav", SaveWithMoney(333));
    Start();
    ASSERT_EQ(NormalMoney(), 111);
    app->mProfile->SetContinueGame(true);

    // Erasing resets every profile (money 0, lives 3, game type "normal") and deletes the main
    // file and the extended copy, but not the older .sav.
    GameApp::EraseSaveGame();

    EXPECT_EQ(NormalMoney(), 0);
    EXPECT_EQ(app->mProfiles.at("normal")->GetInt("lives", 0), 3);
    EXPECT_FALSE(app->mProfile->GetContinueGame());
    EXPECT_EQ(app->mGameType, "normal");
    EXPECT_FALSE(std::filesystem::exists(Main()));
    EXPECT_FALSE(std::filesystem::exists(Extended()));
    EXPECT_TRUE(std::filesystem::exists(Old()));

    // The next save writes the fresh state.
    ASSERT_TRUE(app->SaveGame());
    app.reset();
    // The main file now exists again, so the old .sav with 333 is not read.
    Start();
    EXPECT_EQ(NormalMoney(), 0);
    EXPECT_EQ(app->mGameType, "normal");
}

TEST_F(GameAppSaveTest, TheApplicationSavesOnceMoreWhenItGoes)
{
    Start();
    app->SetGameProfile("normal");
    app->mProfile->SetMoney(500);
    // Destroying the app saves once more, so the money set after the last save survives.
    app.reset();

    Start();
    EXPECT_EQ(NormalMoney(), 500);
    EXPECT_EQ(app->mGameType, "normal");
}

} // namespace
