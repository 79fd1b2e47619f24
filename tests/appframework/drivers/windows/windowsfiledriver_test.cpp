/*
 * Checks the file driver against real files in a temporary folder. Each test gets a fresh fixture
 * whose driver asks a lambda for the user data folder, so a test changes mAppDataFolder to steer
 * what InitPaths and FindUserDataPath find. The tests cover path setup, whole-file reads padded to
 * 2048-byte sectors, streamed and mapped reads, the program-resource fallback, file attributes,
 * creating and deleting folders, folder searches and the current folder. Many lookups use a
 * different case or backslashes from the names written, and still reach the same file.
 */
#include "appframework/drivers/windows/windowsfiledriver.h"

#include "appframework/drivers/windows/windowsmmapfile.h"
#include "appframework/ifile.h"
#include "appframework/platform/files.h"
#include "appframework/textutil.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TEST_FILE_SCOPE {

// Bytes that differ at every offset within a 251-byte period, so a chunk
// read to the wrong place shows.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    // A 251-byte period never lines up with a 2048-byte sector: 2048 % 251 = 40, so a sector read
    // one sector off starts 40 values away.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

std::string DataOf(AppLib::IFile& file, size_t size)
{
    // The size may run past the file's end into its padded last sector, as the 6144-byte read of a
    // 5000-byte file does.
    return std::string(static_cast<const char*>(file.GetData()), size);
}

class WindowsFileDriverTest : public ::testing::Test {
protected:
    // The lambda reads mAppDataFolder when the driver calls it, not when the driver is built.
    // mDriver is declared last, so the folder and the string exist before it.
    WindowsFileDriverTest()
        : mDriver([this] { return mAppDataFolder; })
    {
    }

    TempDir mDir;
    std::string mAppDataFolder;
    WindowsFileDriver mDriver;
};

TEST_F(WindowsFileDriverTest, InitPathsTakesTheProgramFolderAndTheUserDataFolderOnce)
{
    mAppDataFolder = "/home/player/.local/share/Krelstorm";
    EXPECT_TRUE(mDriver.InitPaths());
    EXPECT_EQ(mDriver.GetDataPath(), Platform::ProgramFolder());
    // A trailing separator is added when it is missing, and "/elsewhere/" below keeps its single
    // one.
    EXPECT_EQ(mDriver.GetUserDataPath(), "/home/player/.local/share/Krelstorm/");

    mAppDataFolder = "/elsewhere/";
    // A second InitPaths leaves the user data folder as the first call found it; only
    // FindUserDataPath reads the lambda again.
    EXPECT_TRUE(mDriver.InitPaths());
    EXPECT_EQ(mDriver.GetUserDataPath(), "/home/player/.local/share/Krelstorm/");
    mDriver.FindUserDataPath();
    EXPECT_EQ(mDriver.GetUserDataPath(), "/elsewhere/");
    EXPECT_EQ(mDriver.SetDataPath("/data/"), "/data/");
    EXPECT_EQ(mDriver.GetDataPath(), "/data/");
}

TEST_F(WindowsFileDriverTest, NativePathUsesThePlatformSeparator)
{
    // Both separators come out as '/', in the narrow and in the wide form.
    EXPECT_EQ(mDriver.GetNativePath("a/b\\c/d.png"), "a/b/c/d.png");
    EXPECT_EQ(mDriver.GetNativePathW(u"a\\b.png"), u"a/b.png");
}

TEST_F(WindowsFileDriverTest, OpenFileReadsIntoWholeSectors)
{
    const std::string bytes = Pattern(5000);
    mDir.Write("Data/Five.bin", bytes);
    // The name differs from the written "Data/Five.bin" in case and separator, and the file is
    // still found.
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenFile(mDir.File("data\\five.BIN")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 5000u);
    EXPECT_EQ(file->GetStatus(), 0);
    EXPECT_TRUE(file->IsDone());
    EXPECT_FALSE(file->HasError());
    // 5000 bytes round up to three 2048-byte sectors, 6144 bytes, which leaves 1144 bytes after
    // the data.
    EXPECT_EQ(DataOf(*file, 5000), bytes);
    // The rest of the last sector is zero, not left over memory.
    EXPECT_EQ(DataOf(*file, 6144).substr(5000), std::string(1144, '\0'));
}

TEST_F(WindowsFileDriverTest, OpenFileReadsLargeFilesOneMegabyteAPoll)
{
    const std::string bytes = Pattern(3 * 1048576);
    mDir.Write("big.bin", bytes);
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenFile(mDir.File("big.bin")));
    ASSERT_NE(file, nullptr);
    // Three megabytes are read one megabyte per IsDone call, so the first two calls report
    // unfinished and the third finishes.
    EXPECT_FALSE(file->IsDone());
    EXPECT_FALSE(file->IsDone());
    EXPECT_TRUE(file->IsDone());
    // Compared with == so a failure does not print three megabytes twice.
    EXPECT_TRUE(DataOf(*file, bytes.size()) == bytes);
}

TEST_F(WindowsFileDriverTest, OpenFileOfEmptyAndMissingFiles)
{
    mDir.Write("empty.bin", "");
    std::unique_ptr<AppLib::IFile> empty(mDriver.OpenFile(mDir.File("empty.bin")));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->WaitForCompletion());
    EXPECT_EQ(empty->GetSize(), 0u);
    // A missing file gives null rather than a file in error, in the narrow and the wide form.
    EXPECT_EQ(mDriver.OpenFile(mDir.File("missing.bin")), nullptr);
    EXPECT_EQ(mDriver.OpenFileW(u"missing\u0100.bin"), nullptr);
}

TEST_F(WindowsFileDriverTest, OpenFileIntoNeedsOneSectorMoreThanTheRoundedDownSize)
{
    const std::string bytes = Pattern(4096);
    mDir.Write("four.bin", bytes);
    std::vector<uint8_t> small(4096);
    // 4096 bytes fill exactly two sectors; the buffer must hold that rounded-down size plus one
    // more sector, 6144 bytes, so 4096 is refused.
    EXPECT_EQ(mDriver.OpenFileInto(mDir.File("four.bin"), small.data(), 4096), nullptr);

    std::vector<uint8_t> buffer(6144, 0xEE);
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenFileInto(mDir.File("four.bin"), buffer.data(), 6144));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->WaitForCompletion());
    // The data lands in the caller's buffer and is not copied elsewhere.
    EXPECT_EQ(file->GetData(), buffer.data());
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4096), bytes);
    // Only the file's own sectors are written.
    EXPECT_EQ(buffer[4096], 0xEE);
}

TEST_F(WindowsFileDriverTest, StreamedReadsAtChosenPositions)
{
    mDir.Write("stream.bin", "0123456789");
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenFileStream(mDir.File("STREAM.bin")));
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->HasError());
    EXPECT_EQ(file->GetSize(), 10u);
    // A streamed file still reports the 2048-byte sector size.
    EXPECT_EQ(file->GetSectorSize(), 2048u);

    char bytes[6] = {};
    file->Seek(2);
    ASSERT_TRUE(file->Read(bytes, 3));
    EXPECT_EQ(file->GetStatus(), 0);
    EXPECT_EQ(std::string(bytes, 3), "234");
    // Reads move the position, so this one starts at 5, right after the first read.
    ASSERT_TRUE(file->Read(bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "567");
    // Past the end the destination is zero-filled.
    memset(bytes, 'x', sizeof bytes);
    file->Seek(8);
    // A read that runs past the end still succeeds and gives "89" then four zeros.
    ASSERT_TRUE(file->Read(bytes, 6));
    EXPECT_EQ(std::string(bytes, 6), std::string("89\0\0\0\0", 6));

    file->Close();
    // Once closed, reads fail and the status becomes 2.
    EXPECT_FALSE(file->Read(bytes, 1));
    EXPECT_EQ(file->GetStatus(), 2);
    EXPECT_EQ(mDriver.OpenFileStream(mDir.File("missing.bin")), nullptr);
}

TEST_F(WindowsFileDriverTest, MappedFileReadsLeaveThePositionAndStopAtTheEnd)
{
    mDir.Write("map.bin", "abcdefgh");
    EXPECT_TRUE(mDriver.SupportsMappedFiles());
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenMappedFile(mDir.File("map.bin")));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->IsDone());
    // The cast assumes OpenMappedFile returns a WindowsMMapFile; it is needed to reach
    // GetLastReadLength.
    auto& mapped = static_cast<WindowsMMapFile&>(*file);

    char first[4] = {};
    char second[4] = {};
    file->Seek(2);
    ASSERT_TRUE(file->Read(first, 4));
    // Mapped reads leave the position where Seek put it, so both reads give "cdef".
    ASSERT_TRUE(file->Read(second, 4));
    EXPECT_EQ(std::string(first, 4), "cdef");
    EXPECT_EQ(std::string(second, 4), "cdef");

    char tail[4] = { 'x', 'x', 'x', 'x' };
    file->Seek(6);
    ASSERT_TRUE(file->Read(tail, 4));
    EXPECT_EQ(mapped.GetLastReadLength(), 2u);
    // Only the two bytes left are copied and the rest of the destination keeps its 'x's, unlike
    // the streamed read, which fills with zeros.
    EXPECT_EQ(std::string(tail, 4), "ghxx");
    file->Seek(1000);
    // A position far past the end still reads successfully, with a length of zero.
    ASSERT_TRUE(file->Read(tail, 4));
    EXPECT_EQ(mapped.GetLastReadLength(), 0u);
}

TEST_F(WindowsFileDriverTest, MappedFileFallsBackToAProgramResource)
{
    static const char kBytes[] = "built in";
    // No file of this name is on disk, so the mapped open falls back to the resource registered
    // here.
    Platform::RegisterProgramResource("PAK", "builtin-driver-test.qzd", kBytes, 8);
    std::unique_ptr<AppLib::IFile> file(mDriver.OpenMappedFile("builtin-driver-test.qzd"));
    ASSERT_TRUE(file->IsDone());
    EXPECT_EQ(file->GetSize(), 8u);
    EXPECT_EQ(DataOf(*file, 8), "built in");

    std::unique_ptr<AppLib::IFile> missing(mDriver.OpenMappedFile(mDir.File("missing.bin")));
    // A missing mapped file still yields an object, marked in error, whose WaitForCompletion is
    // false.
    EXPECT_TRUE(missing->HasError());
    EXPECT_FALSE(missing->WaitForCompletion());
}

TEST_F(WindowsFileDriverTest, AttributesOfFilesAndFolders)
{
    const std::string file = mDir.Write("Sub/Timed.txt", std::string(1234, 't'));
    const struct timespec times[2] = { { 0, 0 }, { 10, 0 } };
    // Sets the access time to 0 and the modification time to 10 seconds, which is the time
    // GetFileTime must report.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    EXPECT_EQ(mDriver.GetFileTime(mDir.File("sub/timed.txt")), 10);
    EXPECT_EQ(mDriver.GetFileSize(mDir.File("sub/timed.txt")), 1234u);
    EXPECT_EQ(mDriver.GetFileSizeW(WidenString(mDir.File("SUB\\TIMED.TXT"))), 1234u);
    // Missing files report a time and a size of zero.
    EXPECT_EQ(mDriver.GetFileTime(mDir.File("missing")), 0);
    EXPECT_EQ(mDriver.GetFileSize(mDir.File("missing")), 0u);

    // Starting from true shows that the call writes false for a plain file.
    bool isFolder = true;
    EXPECT_TRUE(mDriver.FileExists(mDir.File("sub/timed.txt"), &isFolder));
    EXPECT_FALSE(isFolder);
    EXPECT_TRUE(mDriver.FileExists(mDir.File("sub"), &isFolder));
    EXPECT_TRUE(isFolder);
    EXPECT_TRUE(mDriver.FileExists(mDir.File("sub")));
    EXPECT_FALSE(mDriver.FileExists(mDir.File("missing")));
    // A name of one non-ASCII character that is not there gives false.
    EXPECT_FALSE(mDriver.FileExistsW(u"\u20AC"));
}

TEST_F(WindowsFileDriverTest, MakeDirCreatesEveryFolderOfThePath)
{
    // The path mixes backslashes and slashes, and every missing folder along it is made.
    const std::string path = mDir.Path().string() + "\\x\\y/z";
    EXPECT_TRUE(mDriver.MakeDir(path));
    EXPECT_TRUE(std::filesystem::is_directory(mDir.File("x/y/z")));
    // Making a folder that already exists still succeeds.
    EXPECT_TRUE(mDriver.MakeDir(path));
    // "X/Y" matches the existing "x/y" regardless of case, so only "w" is new.
    EXPECT_TRUE(mDriver.MakeDir(mDir.File("X/Y/w/")));
    EXPECT_TRUE(std::filesystem::is_directory(mDir.File("x/y/w")));

    mDir.Write("blocker", "file");
    // A plain file in the path makes creation fail, and so does an empty path.
    EXPECT_FALSE(mDriver.MakeDir(mDir.File("blocker/sub")));
    EXPECT_FALSE(mDriver.MakeDir(""));
}

TEST_F(WindowsFileDriverTest, DeleteFolderRemovesTheTreeWithOrWithoutATrailingSeparator)
{
    // The tree is rebuilt on each pass and deleted with no trailing separator, with '/', and with
    // '\'.
    for (const std::string suffix : { "", "/", "\\" }) {
        mDir.Write("tree/a.txt", "a");
        mDir.Write("tree/sub/b.txt", "b");
        mDir.Write("tree/sub/deeper/c.txt", "c");
        mDir.Write("tree/empty/.hidden", "");
        EXPECT_TRUE(mDriver.DeleteFolder(mDir.File("tree") + suffix)) << suffix;
        EXPECT_FALSE(std::filesystem::exists(mDir.File("tree"))) << suffix;
    }
    EXPECT_FALSE(mDriver.DeleteFolder(mDir.File("missing")));
    // A missing folder and the bare name "a" both give false.
    EXPECT_FALSE(mDriver.DeleteFolder("a"));
}

TEST_F(WindowsFileDriverTest, DeleteFolderRemovesLinksButNeverWhatTheyPointTo)
{
    const std::string outside = mDir.Write("outside/keep.txt", "keep");
    mDir.Write("tree/a.txt", "a");
    ASSERT_EQ(symlink(mDir.File("outside").c_str(), mDir.File("tree/link").c_str()), 0);
    // One link points outside the tree and one points back at the tree itself; the deletion must
    // remove the links without following them, or keep.txt would go.
    ASSERT_EQ(symlink(mDir.File("tree").c_str(), mDir.File("tree/loop").c_str()), 0);
    EXPECT_TRUE(mDriver.DeleteFolder(mDir.File("tree")));
    EXPECT_FALSE(std::filesystem::exists(mDir.File("tree")));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(WindowsFileDriverTest, DeleteFileRemovesFilesOnly)
{
    mDir.Write("f.txt", "x");
    mDir.Write("folder/g.txt", "y");
    // Deletion ignores case; the second try gives false because the file is gone, and a folder is
    // refused.
    EXPECT_TRUE(mDriver.DeleteFile(mDir.File("F.TXT")));
    EXPECT_FALSE(mDriver.DeleteFile(mDir.File("f.txt")));
    EXPECT_FALSE(mDriver.DeleteFile(mDir.File("folder")));
}

TEST_F(WindowsFileDriverTest, FolderSearchListsMatchesInNameOrder)
{
    mDir.Write("shots/image2.png", "22");
    mDir.Write("shots/image10.png", "1010");
    mDir.Write("shots/notes.txt", "n");
    mDir.Write("shots/Older/image1.png", "1");

    AppLib::FileInfo info;
    AppLib::IFileSearch* search = mDriver.FindFirst(mDir.File("Shots/*.*"), info);
    ASSERT_NE(search, nullptr);
    std::vector<std::string> names { info.mName };
    EXPECT_TRUE(info.mIsFolder);
    while (mDriver.FindNext(search, info))
        names.push_back(info.mName);
    // The subfolder counts as a match for "*.*". Names come in plain character order: 'O' sorts
    // before 'i', and "image10" before "image2". Files inside the subfolder are not listed.
    EXPECT_EQ(names, (std::vector<std::string> { "Older", "image10.png", "image2.png", "notes.txt" }));
    EXPECT_FALSE(mDriver.FindNext(search, info));
    EXPECT_TRUE(mDriver.FindClose(search));

    // '?' matches exactly one character, so "image10.png" is left out.
    search = mDriver.FindFirst(mDir.File("shots\\image?.png"), info);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(info.mName, "image2.png");
    // The size is that of the file's content, "22".
    EXPECT_EQ(info.mSize, 2u);
    EXPECT_FALSE(info.mIsFolder);
    EXPECT_GT(info.mLastWriteTime, 0);
    EXPECT_FALSE(mDriver.FindNext(search, info));
    EXPECT_TRUE(mDriver.FindClose(search));

    // No match and a missing folder both give null, and null searches are refused.
    EXPECT_EQ(mDriver.FindFirst(mDir.File("shots/*.jpg"), info), nullptr);
    EXPECT_EQ(mDriver.FindFirst(mDir.File("missing/*.*"), info), nullptr);
    EXPECT_FALSE(mDriver.FindNext(nullptr, info));
    EXPECT_FALSE(mDriver.FindClose(nullptr));
}

TEST_F(WindowsFileDriverTest, FindNextRefusesASearchOfAnotherKind)
{
    AppLib::IFileSearch archiveSearch(AppLib::IFileSearch::KIND_ARCHIVE);
    AppLib::FileInfo info;
    // A search made for archives is refused by this driver.
    EXPECT_FALSE(mDriver.FindNext(&archiveSearch, info));
}

TEST_F(WindowsFileDriverTest, CurrentFolderAndPathPairs)
{
    // The current folder is saved and restored so later tests run where they began; it is compared
    // through canonical because the temporary path may pass through links.
    const std::string saved = mDriver.GetCurrentDir();
    ASSERT_TRUE(mDriver.ChangeDir(mDir.Path().string()));
    EXPECT_EQ(std::filesystem::path(mDriver.GetCurrentDir()), std::filesystem::canonical(mDir.Path()));
    ASSERT_TRUE(mDriver.ChangeDir(saved));
    // PathPairOp gives false for this pair, in the narrow and the wide form.
    EXPECT_FALSE(mDriver.PathPairOp("a", "b"));
    EXPECT_FALSE(mDriver.PathPairOpW(u"a", u"b"));
}

} // namespace
