/*
 * Tests the file side of WinSystemManager: its data folder, the settings file it saves and loads,
 * plain file and folder operations, the log, screenshot names, mirroring saves to the process's
 * store, and reading from added archives. WinSystemFilesTest points XDG_DATA_HOME at a temporary
 * folder before naming the app's key, so every file a test touches lands under home, and it puts
 * the variable back afterwards. The cloud and archive fixtures build on it. The cloud fixture
 * starts the store returned by Platform::GetStore in its constructor and stops it in its
 * destructor, so the next test finds it stopped.
 */
#include "appframework/buffer.h"
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"
#include "appframework/platform/files.h"
#include "appframework/platform/store.h"
#include "support/fake_system.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace TEST_FILE_SCOPE {

// A system manager whose data folder lives in a temporary folder.
class WinSystemFilesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so home and the fakes exist before system takes
    // them. XDG_DATA_HOME is changed after system is built but before SetRegistryKey, and every
    // test expects the data folder to be home's Krelstorm folder.
    WinSystemFilesTest()
        : system(FakeServices(clock, events, desktop, pads, new FakeDevice))
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old)
            mOldDataHome = old;
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        system.SetRegistryKey("Krelstorm");
    }
    ~WinSystemFilesTest() override
    {
        // An empty saved value stands for no variable at all, so a variable that was set to an
        // empty string is removed here rather than restored.
        if (mOldDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1);
    }

    // Path of a file inside the app's data folder: DataFile("settings.txt") is home's
    // Krelstorm/settings.txt.
    std::string DataFile(const std::string& name) const { return home.File("Krelstorm/" + name); }

    TempDir home;
    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    WinSystemManager system;

private:
    std::string mOldDataHome;
};

TEST_F(WinSystemFilesTest, DataFolderIsUnderTheUserDataFolder)
{
    EXPECT_EQ(system.GetAppDataFolder(), home.File("Krelstorm"));
}

TEST_F(WinSystemFilesTest, SettingKeysAreCaseInsensitiveAndStoredUpperCase)
{
    // A key that was never set gives back the default. The later lookups find each value whatever
    // case the key had when it was set.
    EXPECT_EQ(system.GetSettingInt("MusicVolume", 85), 85);
    EXPECT_TRUE(system.SetSettingInt("MusicVolume", 40));
    EXPECT_EQ(system.GetSettingInt("musicvolume", 0), 40);
    EXPECT_TRUE(system.SetSettingBool("Muted", true));
    EXPECT_TRUE(system.GetSettingBool("MUTED", false));
    EXPECT_TRUE(system.SetSettingString("Name", "abc"));
    EXPECT_EQ(system.GetSettingString("name", ""), "abc");
}

TEST_F(WinSystemFilesTest, SaveWritesSortedUpperCaseKeys)
{
    // The window rect and mode are saved as settings of their own, and VSYNC=1 is written although
    // this test never sets it. Keys come out in byte order, each line ending in CR LF.
    system.SetWindowRect(10, 20, 800, 450);
    system.SetFullscreen(false);
    system.SaveSettings();
    EXPECT_EQ(ReadFileBytes(DataFile("settings.txt")),
        "HEIGHT=450\r\nVSYNC=1\r\nWIDTH=800\r\nWINDOWED=1\r\nX=10\r\nY=20\r\n");
}

TEST_F(WinSystemFilesTest, LoadKeepsKeysAsWrittenAndTrimsValues)
{
    home.Write("Krelstorm/settings.txt",
        "width=800\n" // lower case: not the system's "WIDTH"
        "X =5\n" // the key keeps its space
        "Y=  33  \r\n" // values are trimmed, CR included
        "WINDOWED=1\n"
        "no equals sign\n"
        "HEIGHT=not a number\n"
        "VSYNC=1"); // last line without a line break is ignored
    // Preset values show which file lines were rejected. x stays -1 because "X " with its space is
    // a different key, and width stays 1366 because the lower-case "width" is not the system's
    // key.
    system.SetWindowRect(-1, -1, 1366, 768);
    system.LoadSettings();
    int x, y, width, height;
    system.GetWindowRect(x, y, width, height);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 33);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 180); // not a number reads as 0, raised to the smallest window
    EXPECT_TRUE(system.IsWindowed());
    // Lookups ignore case, yet the lower-case key read from the file is not found, so a loaded key
    // is held exactly as written.
    EXPECT_EQ(system.GetSettingString("width", "?"), "?");
    // The VSYNC line has no line break, so no VSync setting exists and the default false comes
    // back.
    EXPECT_FALSE(system.GetSettingBool("VSync", false));
}

TEST_F(WinSystemFilesTest, TheVSyncSettingMakesTheDeviceAlsoAfterAModeSwitch)
{
    IGraphicsDevice* device = system.GetGraphicsDevice();
    system.LoadSettings();
    system.CreateMainWindow();
    EXPECT_TRUE(device->GetVSync()) << "on without a settings file";

    home.Write("Krelstorm/settings.txt", "VSYNC=0\r\nWINDOWED=1\r\n");
    system.LoadSettings();
    system.CreateMainWindow();
    EXPECT_FALSE(device->GetVSync());
    // Switching to full screen keeps the colour depth and carries the vsync choice over to the
    // device instead of turning it back on. The save afterwards still writes VSYNC=0.
    system.SetScreenMode(false, system.Is32BitColor(), false);
    EXPECT_FALSE(system.IsWindowed());
    EXPECT_FALSE(device->GetVSync());
    system.SaveSettings();
    EXPECT_NE(ReadFileBytes(DataFile("settings.txt")).find("VSYNC=0\r\n"), std::string::npos);
}

TEST_F(WinSystemFilesTest, SettingsFileRoundTripIsByteExact)
{
    // Keys written in other cases stay as written, next to the system's own.
    home.Write("Krelstorm/settings.txt", "MUSICVOLUME= 85 \r\nX =5\r\nwidth=800\r\nWINDOWED=0\r\n");
    // Worked trace: the file sets none of X, Y, WIDTH or HEIGHT in upper case, so this rect is
    // what gets saved. " 85 " is trimmed to 85. Keys sort by bytes, so "X" comes before its longer
    // "X ", and lower-case "width" comes after every upper-case key.
    system.SetWindowRect(7, 8, 640, 360);
    system.LoadSettings();
    system.SaveSettings();
    EXPECT_EQ(ReadFileBytes(DataFile("settings.txt")),
        "HEIGHT=360\r\nMUSICVOLUME=85\r\nVSYNC=1\r\nWIDTH=640\r\nWINDOWED=0\r\nX=7\r\nX =5\r\nY=8\r\n"
        "width=800\r\n");
}

TEST_F(WinSystemFilesTest, SavedWindowSizesAreKeptSane)
{
    // The fake desktop's screen is 1920 x 1080.
    const struct {
        const char* text;
        int width, height;
    } cases[] = {
        { "WIDTH=0\nHEIGHT=-5\n", 320, 180 },
        { "WIDTH=99999\nHEIGHT=99999\n", 1920, 1080 },
        { "WIDTH=800\nHEIGHT=450\n", 800, 450 },
    };
    // One system loads each file in turn. Each file names only WIDTH and HEIGHT, so those two are
    // all that is checked. Too small is raised to 320 x 180, too large is cut to the screen, and a
    // size in range is kept.
    for (const auto& c : cases) {
        home.Write("Krelstorm/settings.txt", c.text);
        system.LoadSettings();
        int x, y, width, height;
        system.GetWindowRect(x, y, width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST_F(WinSystemFilesTest, MissingSettingsFileKeepsDefaults)
{
    // Full screen and the rect are set first, so the test can see that they survive LoadSettings
    // unchanged when there is no file to read.
    system.SetFullscreen(true);
    system.SetWindowRect(-1, -1, 1366, 768);
    system.LoadSettings();
    int x, y, width, height;
    system.GetWindowRect(x, y, width, height);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(x, -1);
    EXPECT_FALSE(system.IsWindowed());
}

TEST_F(WinSystemFilesTest, SettingsSurviveASaveAndLoad)
{
    system.SetSettingInt("SfxVolume", 70);
    system.SetWindowRect(3, 4, 640, 360);
    system.SaveSettings();

    // A second manager with the same key reads the file the first one saved, because XDG_DATA_HOME
    // still points at home. It shares the fixture's fakes.
    WinSystemManager other(FakeServices(clock, events, desktop, pads, new FakeDevice));
    other.SetRegistryKey("Krelstorm");
    other.LoadSettings();
    EXPECT_EQ(other.GetSettingInt("SfxVolume", 0), 70);
    int x, y, width, height;
    other.GetWindowRect(x, y, width, height);
    EXPECT_EQ((std::vector<int> { x, y, width, height }), (std::vector<int> { 3, 4, 640, 360 }));
}

TEST_F(WinSystemFilesTest, WriteFileCreatesMissingFolders)
{
    // Neither a nor b exists yet, so WriteFile must make both folders before it can write the
    // file.
    const std::string path = home.File("a/b/save.sv2");
    ASSERT_TRUE(system.WriteFile(path, "data", 4));
    EXPECT_EQ(ReadFileBytes(path), "data");
    EXPECT_TRUE(system.FileExists(path));
}

TEST_F(WinSystemFilesTest, WriteFileToAnUnwritablePlaceFails)
{
    // A plain file named blocker sits where the save's folder should be. The folder cannot be
    // made, so the write reports false.
    home.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(system.WriteFile(home.File("blocker/save.sv2"), "data", 4));
}

TEST_F(WinSystemFilesTest, AnUnwritableDataFolderIsReportedOnceAndTheGameGoesOn)
{
    // A file where the data folder should be: nothing can be written there,
    // whoever the user is.
    home.Write("Krelstorm", "not a folder");
    // Standard error is captured across both saves: the failure is printed for the first save and
    // not again for the second.
    testing::internal::CaptureStderr();
    system.SetSettingInt("MusicVolume", 40);
    system.SaveSettings();
    system.SetSettingInt("MusicVolume", 50);
    system.SaveSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line
        = "Cannot write the settings to " + DataFile("settings.txt") + ": changes to them are not kept.\n";
    EXPECT_EQ(said, line);
    // The value set in memory stays usable although it could not be saved.
    EXPECT_EQ(system.GetSettingInt("MusicVolume", 0), 50);
}

TEST_F(WinSystemFilesTest, MkDirCreatesEveryLevelAndAcceptsExistingFolders)
{
    const std::string path = home.File("one/two/three");
    EXPECT_TRUE(system.MkDir(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // A second call on a folder that already exists still reports true.
    EXPECT_TRUE(system.MkDir(path));
    // The backslash is read as a folder separator, so four and five become two nested folders.
    EXPECT_TRUE(system.MkDir(home.File("four\\five")));
    EXPECT_TRUE(std::filesystem::is_directory(home.File("four/five")));
}

TEST_F(WinSystemFilesTest, DeltreeRemovesNestedFoldersAndRefusesShortNames)
{
    home.Write("tree/a.txt", "1");
    home.Write("tree/sub/b.txt", "2");
    home.Write("tree/sub/deeper/c.txt", "3");
    // A trailing slash is accepted, and everything below, three levels deep, goes with the folder.
    EXPECT_TRUE(system.Deltree(home.File("tree/")));
    EXPECT_FALSE(std::filesystem::exists(home.File("tree")));
    // A path as short as "a" is refused, and a missing folder also reports false.
    EXPECT_FALSE(system.Deltree("a"));
    EXPECT_FALSE(system.Deltree(home.File("missing")));
}

TEST_F(WinSystemFilesTest, FindFolderSearchesDepthFirstAndSkipsDotFolders)
{
    // Both folders hold a match. The one under .hidden is never returned, because folders whose
    // names start with a dot are skipped.
    std::filesystem::create_directories(home.File("root/.hidden/Krelstorm Builds"));
    std::filesystem::create_directories(home.File("root/a/b/Krelstorm Builds"));
    EXPECT_EQ(
        system.FindFolder(home.File("root"), "Krelstorm Builds"), home.File("root/a/b/Krelstorm Builds"));
    // No match gives an empty string, and so does an empty start folder.
    EXPECT_EQ(system.FindFolder(home.File("root"), "nowhere"), "");
    EXPECT_EQ(system.FindFolder("", "Krelstorm Builds"), "");
}

TEST_F(WinSystemFilesTest, FileTimesOfMissingPathsAreZero)
{
    EXPECT_EQ(system.GetFileModTime(home.File("missing")), 0);
    const FileTimeRecord record = system.GetFileTime(home.File("missing"));
    // Every field of the record is zero for a path that does not exist.
    EXPECT_EQ(record.lastWriteLow | record.lastWriteHigh | record.creationLow | record.creationHigh, 0u);
}

TEST_F(WinSystemFilesTest, FileTimesAgreeBetweenSecondsAndFileTimeRecords)
{
    const std::string path = home.Write("timed.txt", "x");
    const int64_t seconds = system.GetFileModTime(path);
    // The time of a freshly written file must be above this bound, while a missing file gives 0.
    EXPECT_GT(seconds, 1600000000);
    const FileTimeRecord record = system.GetFileTime(path);
    // The record's two 32-bit halves are joined into one 64-bit write time. Subtracting the fixed
    // offset and dividing by 10000000 must give exactly the seconds that GetFileModTime reported.
    const uint64_t fileTime = (static_cast<uint64_t>(record.lastWriteHigh) << 32) | record.lastWriteLow;
    EXPECT_EQ(static_cast<int64_t>((fileTime - 116444736000000000ull) / 10000000ull), seconds);
}

TEST_F(WinSystemFilesTest, CopyFileReplacesTheDestination)
{
    const std::string source = home.Write("source.txt", "new");
    const std::string destination = home.Write("destination.txt", "old contents");
    // The destination held longer contents, and it reads back as exactly "new", so it was replaced
    // and not overwritten in part.
    EXPECT_TRUE(system.CopyFile(source, destination));
    EXPECT_EQ(ReadFileBytes(destination), "new");
    EXPECT_TRUE(system.DeleteFile(destination));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(system.DeleteFile(destination));
}

TEST_F(WinSystemFilesTest, DropboxFolderComesFromTheClientsInfoFile)
{
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // HOME is redirected so the info file is looked for under home. With no file there yet, the
    // answer is empty.
    setenv("HOME", home.Path().c_str(), 1);
    EXPECT_EQ(system.GetDropboxFolder(), "");
    // A line starting with // before the JSON is accepted and skipped.
    home.Write(
        ".dropbox/info.json", "// comments are allowed\n{\"personal\": {\"path\": \"/home/me/Dropbox\"}}");
    EXPECT_EQ(system.GetDropboxFolder(), "/home/me/Dropbox");
    // Truncated JSON gives an empty answer rather than a partial path.
    home.Write(".dropbox/info.json", "{\"personal\": ");
    EXPECT_EQ(system.GetDropboxFolder(), "");
    // Only the personal account's path is read, so a business entry alone gives nothing.
    home.Write(".dropbox/info.json", "{\"business\": {\"path\": \"/x\"}}");
    EXPECT_EQ(system.GetDropboxFolder(), "");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(WinSystemFilesTest, LogIsWrittenOnlyAfterOpening)
{
    // Lines logged before OpenLogFile, and after CloseLogFile, are dropped and not held for later.
    system.LogLine("before %d", 1);
    system.OpenLogFile();
    system.LogLine("value %d", 42);
    system.StartTimedLog("loading %s", "Game");
    // The fake clock moves 1500 units between the start and the end of the timed entry, which is
    // printed as 1.500 secs.
    clock.now += 1500;
    system.EndTimedLog();
    system.CloseLogFile();
    system.LogLine("after");

    std::string text;
    // Every file in the data folder is read, so the test does not depend on the log file's name.
    for (const auto& entry : std::filesystem::directory_iterator(home.File("Krelstorm")))
        text += ReadFileBytes(entry.path().string());
    EXPECT_EQ(text.find("before"), std::string::npos);
    EXPECT_NE(text.find("value 42\n"), std::string::npos) << text;
    EXPECT_NE(text.find("loading Game: 1.500 secs\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after"), std::string::npos);
}

} // namespace

namespace TEST_FILE_SCOPE {

TEST(Screenshots, NextNameFollowsTheLargestNumber)
{
    TempDir folder;
    // The folder path is passed with its trailing slash, and the expected names are appended to it
    // directly.
    const std::string path = folder.Path().string() + "/";
    // An empty folder starts at image1.png.
    EXPECT_EQ(WinSystemManager::NextScreenshotPath(path), path + "image1.png");
    folder.Write("image1.png", "");
    folder.Write("image7.png", "");
    folder.Write("image.png", "");
    folder.Write("imagex3.png", "");
    folder.Write("picture99.png", "");
    folder.Write("image12.jpg", "");
    // Only imageN.png names count, so image1 and image7 give 8. image.png has no number, imagex3
    // has a letter first, picture99 has another prefix, and image12.jpg has another extension.
    EXPECT_EQ(WinSystemManager::NextScreenshotPath(path), path + "image8.png");
    // Only decimal digits make a number.
    for (const char* name : { "image0x10.png", "image+9.png", "image-20.png", "image 30.png" })
        folder.Write(name, "");
    EXPECT_EQ(WinSystemManager::NextScreenshotPath(path), path + "image8.png");
}

} // namespace

namespace TEST_FILE_SCOPE {

// The process's store, running on a temporary folder for one test.
class WinSystemCloudTest : public WinSystemFilesTest {
protected:
    WinSystemCloudTest()
    {
        // The config file and the store's data folder both go under home. Cloud use is turned on
        // only after Init has run.
        const std::string config = home.Write("store.txt", "appid\t480\n");
        EXPECT_TRUE(Platform::GetStore().Init(config, home.File("storedata")));
        system.SetUseCloud(true);
    }
    // GetStore returns one store for the whole process, so it is shut down here.
    // AStoppedStoreIsNotWaitedFor asserts that it finds the store not running.
    ~WinSystemCloudTest() override { Platform::GetStore().Shutdown(); }

    std::string CloudText(const std::string& name)
    {
        Platform::Store& store = Platform::GetStore();
        // The string is first sized from CloudSize and then filled by CloudRead, so it holds the
        // whole cloud file.
        std::string bytes(static_cast<size_t>(store.CloudSize(name)), '\0');
        store.CloudRead(name, bytes.data(), static_cast<int32_t>(bytes.size()));
        return bytes;
    }

    static std::string BufferText(AppLib::Buffer& buffer)
    {
        // Exactly GetDataLen bytes are copied, so zero bytes inside the buffer are kept.
        return std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen());
    }
};

TEST_F(WinSystemCloudTest, WritesGoToTheCloudUnderTheBareName)
{
    AppLib::Buffer buffer;
    buffer.WriteBytes("progress", 8);
    // The file is written at its full local path, while the cloud copy is named by the bare file
    // name with the folders dropped.
    ASSERT_TRUE(system.WriteBuffer(home.File("saves/deep/krelstorm.sv2"), buffer));
    EXPECT_EQ(ReadFileBytes(home.File("saves/deep/krelstorm.sv2")), "progress");
    EXPECT_EQ(CloudText("krelstorm.sv2"), "progress");
    // DeleteCloudFile also takes the full local path and removes the cloud copy stored under the
    // bare name.
    EXPECT_TRUE(system.DeleteCloudFile(home.File("saves/deep/krelstorm.sv2")));
    EXPECT_FALSE(Platform::GetStore().CloudExists("krelstorm.sv2"));
}

TEST_F(WinSystemCloudTest, NothingGoesToTheCloudWhenTheLocalWriteFails)
{
    Platform::GetStore().CloudWrite("krelstorm.sv2", "older", 5);
    home.Write("blocker", "a file where a folder should be");
    // The local write fails because blocker is a file, and the cloud copy keeps its older
    // contents.
    EXPECT_FALSE(system.WriteFile(home.File("blocker/krelstorm.sv2"), "newer", 5));
    EXPECT_EQ(CloudText("krelstorm.sv2"), "older");
}

TEST_F(WinSystemCloudTest, LocalFileWinsOverTheCloud)
{
    Platform::GetStore().CloudWrite("profile.sv2", "cloud", 5);
    const std::string path = home.Write("profile.sv2", "local");
    AppLib::Buffer buffer;
    ASSERT_TRUE(system.ReadCloudFileToBuffer(path, buffer));
    EXPECT_EQ(BufferText(buffer), "local");
}

TEST_F(WinSystemCloudTest, MissingLocalFileIsReadFromTheCloud)
{
    Platform::GetStore().CloudWrite("profile.sv2", "cloud", 5);
    AppLib::Buffer buffer;
    // The missing local folder does not stop the read: the bare name profile.sv2 is looked up in
    // the cloud instead.
    ASSERT_TRUE(system.ReadCloudFileToBuffer(home.File("gone/profile.sv2"), buffer));
    EXPECT_EQ(BufferText(buffer), "cloud");
}

TEST_F(WinSystemCloudTest, EmptyOrMissingCloudFileLeavesTheBufferAlone)
{
    Platform::GetStore().CloudWrite("empty.sv2", "", 0);
    AppLib::Buffer buffer;
    buffer.WriteBytes("keep", 4);
    // An empty cloud file counts as missing, and neither failure changes what the buffer already
    // holds.
    EXPECT_FALSE(system.ReadCloudFileToBuffer(home.File("empty.sv2"), buffer));
    EXPECT_FALSE(system.ReadCloudFileToBuffer(home.File("never.sv2"), buffer));
    EXPECT_EQ(BufferText(buffer), "keep");
}

TEST(WinSystemCloud, AStoppedStoreIsNotWaitedFor)
{
    // A missing save read before the store runs (or without a store table)
    // answers at once: the local store starts synchronously, so waiting
    // could never bring it up.
    TempDir home;
    // No store is started here. fakes.system counts its sleeps, and zero sleeps shows that the
    // read gave up without waiting.
    RecordingSystemOnFakes fakes;
    fakes.system.SetUseCloud(true);
    ASSERT_FALSE(Platform::GetStore().IsRunning());
    AppLib::Buffer buffer;
    EXPECT_FALSE(fakes.system.ReadCloudFileToBuffer(home.File("krelstorm.sv2"), buffer));
    EXPECT_EQ(fakes.system.sleeps, 0);
}

TEST_F(WinSystemCloudTest, WithoutCloudFilesOnlyTheDiskIsUsed)
{
    // With cloud use off, writes are not mirrored, and reads do not fall back to a cloud copy even
    // when one exists.
    system.SetUseCloud(false);
    ASSERT_TRUE(system.WriteFile(home.File("local.sv2"), "x", 1));
    EXPECT_FALSE(Platform::GetStore().CloudExists("local.sv2"));
    Platform::GetStore().CloudWrite("other.sv2", "cloud", 5);
    AppLib::Buffer buffer;
    EXPECT_FALSE(system.ReadCloudFileToBuffer(home.File("other.sv2"), buffer));
}

TEST_F(WinSystemCloudTest, ServerTimeComesFromTheRunningStore)
{
    // Server time is read from the running store, and once the store stops the answer is 0. The
    // destructor then calls Shutdown on a store that is already stopped.
    EXPECT_GT(system.GetServerRealTime(), 1600000000u);
    Platform::GetStore().Shutdown();
    EXPECT_EQ(system.GetServerRealTime(), 0u);
}

} // namespace

namespace TEST_FILE_SCOPE {

// Packs a folder written by the test into an archive and adds it.
class WinSystemArchiveTest : public WinSystemFilesTest {
protected:
    WinSystemArchiveTest()
    {
        // A folder holding one file is scanned into a tree and packed into data.qzd. The list of
        // entries that ScanPakSourceFolder skipped is ignored.
        home.Write("content/properties/strings_en.txt", "from archive");
        Pak::PakSourceFolder root;
        std::vector<Pak::PakSkippedEntry> skipped;
        std::string error;
        EXPECT_TRUE(Pak::ScanPakSourceFolder(home.File("content"), root, skipped, error)) << error;
        EXPECT_TRUE(Pak::WritePakArchive(root, home.File("data.qzd"), 0, error)) << error;
    }
    ~WinSystemArchiveTest() override
    {
        // The archive interface is checked for null before use. When it exists, its source order
        // is set back to SOURCE_ARCHIVE_FIRST, so later tests start from that order.
        if (Pak::GetPakInterface())
            Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_FIRST);
    }
};

TEST_F(WinSystemArchiveTest, FilesAreFoundInTheAddedArchive)
{
    // A missing archive is refused. After the real one is added, both a backslash and a slash in
    // the name find its file.
    EXPECT_FALSE(system.AddPakFile(home.File("missing.qzd")));
    ASSERT_TRUE(system.AddPakFile(home.File("data.qzd")));
    EXPECT_TRUE(system.FileExists("properties\\strings_en.txt"));
    EXPECT_FALSE(system.FileExists("properties/nothing.txt"));

    AppLib::Buffer buffer;
    // The third argument lets the archive be searched. The file exists only in the archive, not on
    // disk.
    ASSERT_TRUE(system.ReadFileToBuffer("properties/strings_en.txt", buffer, true));
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen()), "from archive");
    // Disk only: the archive is not asked.
    EXPECT_FALSE(system.ReadFileToBuffer("properties/strings_en.txt", buffer, false));
}

} // namespace

namespace TEST_FILE_SCOPE {

// The user's data root as the environment gives it, with a '\\' that is part
// of a folder's name here.
class BackslashDataRootTest : public ::testing::Test {
protected:
    BackslashDataRootTest()
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        // mHadOld tells an unset variable apart from one set to an empty string, so the destructor
        // restores either case exactly.
        mHadOld = old != nullptr;
        if (old)
            mOld = old;
        // The backslash goes into the variable as part of one folder's name.
        setenv("XDG_DATA_HOME", home.File("games\\data").c_str(), 1);
    }
    ~BackslashDataRootTest() override
    {
        if (mHadOld)
            setenv("XDG_DATA_HOME", mOld.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    TempDir home;

private:
    bool mHadOld = false;
    std::string mOld;
};

TEST_F(BackslashDataRootTest, EverythingGoesToTheOneFolderTheEnvironmentNames)
{
    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    WinSystemManager system(FakeServices(clock, events, desktop, pads, new FakeDevice));
    system.SetRegistryKey("Krelstorm");
    const std::string folder = home.File("games\\data/Krelstorm");
    // UserDataFolder answers with the same folder, ending in a slash, and the backslash stays
    // inside a name.
    EXPECT_EQ(Platform::UserDataFolder("Krelstorm"), folder + "/");

    system.SetSettingInt("MusicVolume", 40);
    system.SaveSettings();
    EXPECT_NE(ReadFileBytes(folder + "/settings.txt").find("MUSICVOLUME=40"), std::string::npos);
    // No games/data folder is made, so the backslash was not taken as a separator.
    EXPECT_FALSE(std::filesystem::exists(home.File("games/data")));

    // Setting 0 in memory and then loading shows that the 40 came back from the file in that
    // folder.
    system.SetSettingInt("MusicVolume", 0);
    system.LoadSettings();
    EXPECT_EQ(system.GetSettingInt("MusicVolume", 0), 40);
}

} // namespace
