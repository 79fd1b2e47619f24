/*
 * Tests the file layer that serves reads from a packed archive, from the disk or from both. The
 * fixture packs sub-folders of a temporary folder with the pak writer, adds the archive to a
 * PakInterface over a disk driver, and reads files back through the stdio-like calls under each
 * source policy. A parameterized suite runs the same seek, read and line tests on an archive copy
 * and a disk copy of identical files. Other tests cover read-ahead, the read key, a shortened
 * archive, name searches, replacing archives, file times, a second thread and the process-wide
 * layer calls.
 */
#include "appframework/pakinterface.h"

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"
#include "appframework/platform/files.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

using Pak::PFileHandle;

// Byte i holds i * 13 + 1 cut to 8 bits; 13 is odd, so any 256 bytes in a row all differ and a
// read from the wrong offset shows up (byte 20 holds 261, that is 5).
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 13 + 1);
    return bytes;
}

// A layer over a fresh temporary folder, which is the current folder while
// the test runs. Archives are packed from sub-folders of it.
class PakInterfaceTest : public ::testing::Test {
protected:
    // Members start in declaration order, so the current folder is saved before the body changes
    // it, and the layer is built only once the temporary folder is current.
    PakInterfaceTest()
        : mDriver([] { return std::string(); })
        , mSavedFolder(Platform::GetCurrentFolder())
    {
        // Relative names such as "data.qzd" and "disk.txt" then resolve inside the temporary
        // folder, both for the writer and for the layer.
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        mPak = std::make_unique<Pak::PakInterface>(mDriver);
    }
    // The folder is restored in the body, before the members go, so the temporary folder is no
    // longer current when it is removed.
    ~PakInterfaceTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // Packs the files (name to contents) into an archive and adds it.
    std::string AddArchiveOf(const std::map<std::string, std::string>& files,
        int16_t mode = Pak::ARCHIVE_MODE_SCRAMBLED, bool preload = false,
        const std::string& archiveName = "data.qzd")
    {
        // A fresh source folder per call ("pack0", "pack1", ...) keeps files packed for one
        // archive out of every later one.
        const std::string source = "pack" + std::to_string(mPacked++);
        for (const auto& [name, bytes] : files)
            mDir.Write(source + "/" + name, bytes);
        Pak::PakSourceFolder root;
        std::vector<Pak::PakSkippedEntry> links;
        std::string error;
        // Symbolic links the scan skips land in the list, which these tests never read.
        EXPECT_TRUE(Pak::ScanPakSourceFolder(mDir.File(source), root, links, error)) << error;
        EXPECT_TRUE(Pak::WritePakArchive(root, mDir.File(archiveName), mode, error)) << error;
        // The relative name is added; the full path is returned for tests that change the archive
        // file itself.
        EXPECT_TRUE(mPak->AddArchive(archiveName, preload)) << mPak->GetArchiveErrorText();
        return mDir.File(archiveName);
    }

    // Everything left in the file, read in pieces of the given size.
    std::string ReadRest(PFileHandle* file, int32_t piece = 7)
    {
        std::string bytes;
        std::vector<char> buffer(static_cast<size_t>(piece));
        for (;;) {
            // A short read ends the loop; when the rest fills the last piece exactly, one more
            // call returns 0 and ends it.
            const int32_t got = mPak->FRead(buffer.data(), 1, piece, file);
            bytes.append(buffer.data(), static_cast<size_t>(got));
            if (got < piece)
                return bytes;
        }
    }

    // The file's contents through the policy, or "(none)" when it does not open.
    std::string Contents(const std::string& path, int policy, const std::string& mode = "rb")
    {
        // "(none)" differs from every file's contents used here, so a failed open cannot pass for
        // a read.
        PFileHandle* file = mPak->FOpen(path, mode, policy);
        if (file == nullptr)
            return "(none)";
        const std::string bytes = ReadRest(file);
        mPak->FClose(file);
        return bytes;
    }

    // These tests make and remove the process-wide layer themselves.
    ScopedNoFileLayer mNoLayer;
    TempDir mDir;
    WindowsFileDriver mDriver;
    std::string mSavedFolder;
    std::unique_ptr<Pak::PakInterface> mPak;
    int mPacked = 0;
};

// Each file lies in the archive, on disk or in both, so every policy shows which source it tries
// first and whether it falls back to the other.
TEST_F(PakInterfaceTest, SourcePoliciesChooseAndOrderTheSources)
{
    AddArchiveOf({ { "both.txt", "archive both" }, { "archiveonly.txt", "archive only" } });
    mDir.Write("both.txt", "disk both");
    mDir.Write("diskonly.txt", "disk only");

    struct Case {
        const char* path;
        int policy;
        const char* expected;
    };
    // The value 17 is no known policy, and the disk copy of a file in both sources is expected for
    // it.
    const Case cases[] = {
        { "both.txt", Pak::SOURCE_ARCHIVE_FIRST, "archive both" },
        { "both.txt", Pak::SOURCE_DISK_FIRST, "disk both" },
        { "both.txt", Pak::SOURCE_ARCHIVE_ONLY, "archive both" },
        { "both.txt", Pak::SOURCE_DISK_ONLY, "disk both" },
        { "both.txt", 17, "disk both" },
        { "archiveonly.txt", Pak::SOURCE_ARCHIVE_FIRST, "archive only" },
        { "archiveonly.txt", Pak::SOURCE_DISK_FIRST, "archive only" },
        { "archiveonly.txt", Pak::SOURCE_ARCHIVE_ONLY, "archive only" },
        { "archiveonly.txt", Pak::SOURCE_DISK_ONLY, "(none)" },
        { "diskonly.txt", Pak::SOURCE_ARCHIVE_FIRST, "disk only" },
        { "diskonly.txt", Pak::SOURCE_DISK_FIRST, "disk only" },
        { "diskonly.txt", Pak::SOURCE_ARCHIVE_ONLY, "(none)" },
        { "diskonly.txt", Pak::SOURCE_DISK_ONLY, "disk only" },
        { "none.txt", Pak::SOURCE_ARCHIVE_FIRST, "(none)" },
        { "none.txt", Pak::SOURCE_DISK_FIRST, "(none)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Contents(c.path, c.policy), c.expected) << c.path << " policy " << c.policy;
}

TEST_F(PakInterfaceTest, TheDefaultSourceServesPlainOpens)
{
    AddArchiveOf({ { "a.txt", "archive" } });
    mDir.Write("disk.txt", "disk");
    // The layer starts archive-first; SetDefaultSource returns the previous default, and
    // SOURCE_DEFAULT follows the new one at the next open.
    EXPECT_EQ(mPak->GetDefaultSource(), Pak::SOURCE_ARCHIVE_FIRST);
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DEFAULT), "disk");
    EXPECT_EQ(mPak->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY), Pak::SOURCE_ARCHIVE_FIRST);
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DEFAULT), "(none)");
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DISK_ONLY), "disk");
    // An archive name matches in any case: "A.TXT" opens "a.txt".
    EXPECT_EQ(Contents("A.TXT", Pak::SOURCE_DEFAULT), "archive");
}

TEST_F(PakInterfaceTest, WithoutAnArchiveOpensFallToTheDisk)
{
    mDir.Write("disk.txt", "disk");
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_ARCHIVE_FIRST), "disk");
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DISK_FIRST), "disk");
    // With no archive added, archive-first falls back to the disk, but archive-only finds nothing.
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_ARCHIVE_ONLY), "(none)");
}

TEST_F(PakInterfaceTest, ArchiveFilesOpenOnlyForReadingDiskFilesAlwaysForReading)
{
    AddArchiveOf({ { "a.txt", "archive" } });
    mDir.Write("disk.txt", "disk");
    // Only modes starting with 'r' and holding no '+' open archive entries; "w", "wb", "r+", "a"
    // and the empty mode do not.
    for (const char* mode : { "r", "rb", "rt" })
        EXPECT_EQ(Contents("a.txt", Pak::SOURCE_ARCHIVE_ONLY, mode), "archive") << mode;
    for (const char* mode : { "w", "wb", "r+", "a", "" })
        EXPECT_EQ(Contents("a.txt", Pak::SOURCE_ARCHIVE_ONLY, mode), "(none)") << mode;
    // A disk file opened with a write mode still reads, and its contents stay as they were.
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_ARCHIVE_FIRST, "wb"), "disk");
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DISK_ONLY, "w"), "disk");
    // Opening "for writing" changed nothing on disk.
    EXPECT_EQ(Contents("disk.txt", Pak::SOURCE_DISK_ONLY), "disk");
    // NullOpen gives no handle even for an entry the archive holds.
    EXPECT_EQ(mPak->NullOpen("a.txt", "rb", Pak::SOURCE_ARCHIVE_ONLY), nullptr);
}

TEST_F(PakInterfaceTest, DiskLookUpsTakeBackslashesAndAnyCase)
{
    mDir.Write("Properties/Levels.XML", "levels");
    // "properties\\levels.xml" finds "Properties/Levels.XML": separators and case of every part
    // are matched loosely on disk.
    EXPECT_EQ(Contents("properties\\levels.xml", Pak::SOURCE_DISK_ONLY), "levels");
    EXPECT_EQ(Contents("PROPERTIES/levels.xml", Pak::SOURCE_ARCHIVE_FIRST), "levels");
    // The same holds for an absolute path built from the temporary folder.
    EXPECT_EQ(Contents(mDir.File("properties\\LEVELS.xml"), Pak::SOURCE_DISK_ONLY), "levels");
}

TEST_F(PakInterfaceTest, DiskFilesFallBackToTheDataPath)
{
    mDir.Write("program/extra.txt", "beside the program");
    // The data path ends in a separator, so a name missing from the current folder is looked up
    // again with this prefix.
    mDriver.SetDataPath(mDir.File("program") + "/");
    EXPECT_EQ(Contents("extra.txt", Pak::SOURCE_DISK_ONLY), "beside the program");
    EXPECT_EQ(Contents("other.txt", Pak::SOURCE_DISK_ONLY), "(none)");
}

// Seeking, telling and reading behave alike on both sources.
class PakInterfaceSourceTest : public PakInterfaceTest, public ::testing::WithParamInterface<int> {
protected:
    // The same two files in the archive and on disk.
    void WriteFiles()
    {
        // The hundred-byte file is written to both sources under the same name, so the policy
        // parameter alone decides which copy opens.
        mHundred = Pattern(100);
        AddArchiveOf({ { "hundred.bin", mHundred }, { "lines.txt", mLines } });
        mDir.Write("hundred.bin", mHundred);
        mDir.Write("lines.txt", mLines);
    }

    PFileHandle* OpenHundredBytes()
    {
        WriteFiles();
        return mPak->FOpen("hundred.bin", "rb", GetParam());
    }

    std::string mHundred;
    // The text holds "\r\n", a lone "\n", "\n\r\n", a lone "\r" and no final newline, so the line
    // tests see each case.
    const std::string mLines = "one\r\ntwo\n\r\nabcdef\rg\nlast";
};

// Every seek returns 0, even when the position is clamped into 0 to 100; FEof is true exactly when
// the position is 100.
TEST_P(PakInterfaceSourceTest, SeekAndTellStayInsideTheFile)
{
    PFileHandle* file = OpenHundredBytes();
    ASSERT_NE(file, nullptr);
    struct Case {
        int32_t offset;
        int origin;
        int32_t expected;
    };
    // Traced: 4 from the end gives 96; -30 from 100 gives 70; 50 from 80 clamps to 100; -20 from
    // the end is 120, clamped to 100; 200 from the end is -100, clamped to 0.
    const Case cases[] = {
        { 4, SEEK_END, 96 }, // end-relative offsets count back from the end
        { -5, SEEK_SET, 0 }, // before the start: clamped
        { 150, SEEK_SET, 100 }, // past the end: clamped
        { -30, SEEK_CUR, 70 }, { 10, SEEK_CUR, 80 }, { 50, SEEK_CUR, 100 }, { -20, SEEK_END, 100 },
        { 200, SEEK_END, 0 }, { 42, SEEK_SET, 42 }, { 7, 9, 42 }, // an unknown origin keeps the position
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mPak->FSeek(file, c.offset, c.origin), 0);
        EXPECT_EQ(mPak->FTell(file), c.expected) << c.offset << " from " << c.origin;
        EXPECT_EQ(mPak->FEof(file), c.expected == 100) << c.offset << " from " << c.origin;
    }
    mPak->FClose(file);
}

TEST_P(PakInterfaceSourceTest, ReadsDeliverWholeItemsAndStopAtTheEnd)
{
    PFileHandle* file = OpenHundredBytes();
    ASSERT_NE(file, nullptr);
    char bytes[16] = {};
    ASSERT_EQ(mPak->FSeek(file, 4, SEEK_END), 0);
    // From 96 only 4 bytes remain, so 4 of the 10 requested come back and the next read gives 0.
    EXPECT_EQ(mPak->FRead(bytes, 1, 10, file), 4);
    EXPECT_EQ(std::string(bytes, 4), mHundred.substr(96));
    EXPECT_TRUE(mPak->FEof(file));
    EXPECT_EQ(mPak->FRead(bytes, 1, 10, file), 0);

    // 3 items of 4 bytes with 10 bytes left: 2 whole items, every byte taken.
    ASSERT_EQ(mPak->FSeek(file, 90, SEEK_SET), 0);
    EXPECT_EQ(mPak->FRead(bytes, 4, 3, file), 2);
    EXPECT_EQ(mPak->FTell(file), 100);
    EXPECT_EQ(std::string(bytes, 10), mHundred.substr(90));

    ASSERT_EQ(mPak->FSeek(file, 0, SEEK_SET), 0);
    // A zero or negative item size or count returns 0 and leaves the position at 0.
    EXPECT_EQ(mPak->FRead(bytes, 0, 3, file), 0);
    EXPECT_EQ(mPak->FRead(bytes, 4, -1, file), 0);
    EXPECT_EQ(mPak->FRead(bytes, -4, -1, file), 0);
    EXPECT_EQ(mPak->FTell(file), 0);
    EXPECT_EQ(mPak->FRead(bytes, 4, 4, file), 4);
    EXPECT_EQ(std::string(bytes, 16), mHundred.substr(0, 16));
    mPak->FClose(file);
}

TEST_P(PakInterfaceSourceTest, GetCMarksCarriageReturnsAndTheEnd)
{
    WriteFiles();
    PFileHandle* file = mPak->FOpen("lines.txt", "r", GetParam());
    ASSERT_NE(file, nullptr);
    std::vector<int> characters;
    // FGetC returns -1 at the end and 0 in place of each '\r'; the expected list swaps every '\r'
    // for 0.
    for (int c = mPak->FGetC(file); c != -1; c = mPak->FGetC(file))
        characters.push_back(c);
    std::vector<int> expected(mLines.begin(), mLines.end());
    std::replace(expected.begin(), expected.end(), int('\r'), 0);
    EXPECT_EQ(characters, expected);
    EXPECT_EQ(mPak->FGetC(file), -1);
    // UnGetC returns its character, yet at the end the next FGetC still returns -1.
    EXPECT_EQ(mPak->UnGetC('x', file), 'x');
    EXPECT_EQ(mPak->FGetC(file), -1);
    mPak->FClose(file);
}

TEST_P(PakInterfaceSourceTest, GetSReadsLinesAsTextModeFgets)
{
    WriteFiles();
    PFileHandle* file = mPak->FOpen("lines.txt", "rt", GetParam());
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    char buffer[64];
    // "\r\n" becomes "\n", a lone '\r' is dropped ("abcdef\rg" gives "abcdefg"), and the last line
    // comes back without a newline.
    while (mPak->FGetS(buffer, sizeof buffer, file) != nullptr)
        lines.push_back(buffer);
    EXPECT_EQ(lines, (std::vector<std::string> { "one\n", "two\n", "\n", "abcdefg\n", "last" }));

    // A short buffer splits a line and is never written past its size.
    ASSERT_EQ(mPak->FSeek(file, 0, SEEK_SET), 0);
    char small[5];
    memset(small, '#', sizeof small);
    lines.clear();
    // With size 4 at most 3 characters plus the terminator are written; a dropped '\r' takes no
    // room, so "abcdef\rg\n" splits as "abc", "def", "g\n".
    while (mPak->FGetS(small, 4, file) != nullptr) {
        lines.push_back(small);
        EXPECT_EQ(small[4], '#');
    }
    EXPECT_EQ(lines,
        (std::vector<std::string> { "one", "\n", "two", "\n", "\n", "abc", "def", "g\n", "las", "t" }));
    // Size 1 leaves room only for the terminator and still returns the buffer; size 0 returns
    // null.
    EXPECT_EQ(mPak->FGetS(small, 1, file), small);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(mPak->FGetS(small, 0, file), nullptr);
    mPak->FClose(file);
}

INSTANTIATE_TEST_SUITE_P(Sources, PakInterfaceSourceTest,
    ::testing::Values(Pak::SOURCE_ARCHIVE_ONLY, Pak::SOURCE_DISK_ONLY),
    [](const ::testing::TestParamInfo<int>& param) {
        // The parameter values become the readable names "Archive" and "Disk" in test output.
        return param.param == Pak::SOURCE_ARCHIVE_ONLY ? "Archive" : "Disk";
    });

TEST_F(PakInterfaceTest, NullRecordsAreHarmless)
{
    char buffer[4];
    // Each call on a null handle returns a fixed value: FGetC 0 rather than -1, FSeek -1, the rest
    // 0, false or null.
    EXPECT_EQ(mPak->FGetC(nullptr), 0);
    EXPECT_EQ(mPak->FGetS(buffer, 4, nullptr), nullptr);
    EXPECT_EQ(mPak->FRead(buffer, 1, 4, nullptr), 0);
    EXPECT_EQ(mPak->FSeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(mPak->FTell(nullptr), 0);
    EXPECT_FALSE(mPak->FEof(nullptr));
    EXPECT_EQ(mPak->FClose(nullptr), 0);
}

TEST_F(PakInterfaceTest, ScrambledEntriesReadBackInAnyPiecesAndOrder)
{
    const std::string bytes = Pattern(5000);
    for (const bool preload : { false, true }) {
        // The same archive name is written again on each pass; the file from the earlier pass is
        // closed by then.
        AddArchiveOf({ { "s.bin", bytes } }, Pak::ARCHIVE_MODE_SCRAMBLED, preload);
        PFileHandle* file = mPak->FOpen("s.bin", "rb", Pak::SOURCE_ARCHIVE_ONLY);
        ASSERT_NE(file, nullptr);
        // Pieces of 1, 3 and 5 bytes cut the scrambled entry off 4-byte boundaries, and 6000 asks
        // for more than the 5000 bytes there are.
        for (const int32_t piece : { 1, 3, 4, 5, 1000, 6000 }) {
            ASSERT_EQ(mPak->FSeek(file, 0, SEEK_SET), 0);
            EXPECT_TRUE(ReadRest(file, piece) == bytes) << piece << " preload " << preload;
        }
        char middle[7];
        // A start at 2001 begins a read at an odd offset into the scrambled bytes.
        ASSERT_EQ(mPak->FSeek(file, 2001, SEEK_SET), 0);
        ASSERT_EQ(mPak->FRead(middle, 1, 7, file), 7);
        EXPECT_EQ(std::string(middle, 7), bytes.substr(2001, 7));
        mPak->FClose(file);
    }
}

TEST_F(PakInterfaceTest, SmallReadsAnywhereAmongSeeksAndLargeReadsDeliverTheEntrysBytes)
{
    // Small reads are served from bytes read ahead; these reads go on in
    // that span, cross its end, go back before its start, and alternate
    // with reads large enough to go to the file directly.
    const std::string bytes = Pattern(20000);
    struct Step {
        int32_t seekTo;
        int32_t count;
    };
    const Step steps[] = {
        { 0, 4 },
        { 4, 4 },
        { 9, 1 },
        { 8190, 8 },
        { 100, 3 },
        { 8195, 9000 },
        { 8200, 5 },
        { 0, 8191 },
        { 8191, 2 },
        { 5000, 1 },
        { 19990, 4 },
        { 19994, 6 },
        { 19999, 10 },
        { 20000, 4 },
    };
    for (const int16_t mode : { Pak::ARCHIVE_MODE_SCRAMBLED, Pak::ARCHIVE_MODE_PLAIN }) {
        for (const bool preload : { false, true }) {
            AddArchiveOf({ { "s.bin", bytes } }, mode, preload);
            PFileHandle* file = mPak->FOpen("s.bin", "rb", Pak::SOURCE_ARCHIVE_ONLY);
            ASSERT_NE(file, nullptr);
            std::vector<char> buffer(10000);
            for (const Step& step : steps) {
                // The substring stops at the entry's end, so its size is the count FRead must
                // return: 19999 + 10 gives 1 byte and 20000 + 4 gives none.
                const std::string expected = bytes.substr(static_cast<size_t>(step.seekTo), step.count);
                ASSERT_EQ(mPak->FSeek(file, step.seekTo, SEEK_SET), 0);
                ASSERT_EQ(
                    mPak->FRead(buffer.data(), 1, step.count, file), static_cast<int32_t>(expected.size()))
                    << step.seekTo << " + " << step.count;
                EXPECT_TRUE(std::string(buffer.data(), expected.size()) == expected)
                    << step.seekTo << " + " << step.count << ", mode " << mode << ", preload " << preload;
                EXPECT_EQ(mPak->FTell(file), step.seekTo + static_cast<int32_t>(expected.size()));
            }
            mPak->FClose(file);
        }
    }
}

TEST_F(PakInterfaceTest, TheReadKeyCombinesWithEachReadAsItIsMade)
{
    const std::string bytes = Pattern(100);
    AddArchiveOf({ { "k.bin", bytes } });
    PFileHandle* file = mPak->FOpen("k.bin", "rb", Pak::SOURCE_ARCHIVE_ONLY);
    ASSERT_NE(file, nullptr);
    char piece[4];
    // The key is set only after the open, so the first read shows it applied to the bytes handed
    // back.
    mPak->SetXorKey(0x5A);
    ASSERT_EQ(mPak->FRead(piece, 1, 4, file), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(piece[i], static_cast<char>(bytes[static_cast<size_t>(i)] ^ 0x5A)) << i;
    // The next bytes were read ahead with the first ones, under the old key.
    mPak->SetXorKey(0);
    // The plain bytes here show the key being taken as FRead hands bytes over, not kept with the
    // bytes read ahead.
    ASSERT_EQ(mPak->FRead(piece, 1, 4, file), 4);
    EXPECT_EQ(std::string(piece, 4), bytes.substr(4, 4));
    mPak->FClose(file);
}

TEST_F(PakInterfaceTest, ReadsOfAShortenedArchiveDeliverOnlyWhatIsThere)
{
    // A plain archive holds the entry's bytes as written; the handle opens before the file is cut,
    // so the reads meet the shorter file.
    const std::string path = AddArchiveOf({ { "a.bin", Pattern(100) } }, Pak::ARCHIVE_MODE_PLAIN);
    PFileHandle* file = mPak->FOpen("a.bin", "rb", Pak::SOURCE_ARCHIVE_ONLY);
    ASSERT_NE(file, nullptr);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The 100-byte entry is expected to lose its last 40 bytes to the cut, so the read returns 60
    // and the position stops there.
    ASSERT_EQ(truncate(path.c_str(), info.st_size - 40), 0);
    char bytes[100];
    EXPECT_EQ(mPak->FRead(bytes, 1, 100, file), 60);
    EXPECT_EQ(mPak->FTell(file), 60);
    EXPECT_EQ(mPak->FRead(bytes, 1, 100, file), 0);
    mPak->FClose(file);
}

TEST_F(PakInterfaceTest, ArchiveSearchMatchesNamesOfOneFolder)
{
    AddArchiveOf({ { "images/a.png", "a" }, { "images/b.jpg", "bb" }, { "images/c.png", "ccc" },
        { "images/sub/d.png", "d" }, { "top.png", "t" } });
    // Collects every name a search returns, then checks that a further FindNextFile stays false
    // and that FindClose succeeds.
    const auto names = [this](const std::string& pattern) {
        std::vector<std::string> found;
        AppLib::FileInfo info;
        Pak::PFindData* search = mPak->FindFirstFile(pattern, info);
        if (search == nullptr)
            return found;
        do {
            found.push_back(info.mName);
        } while (mPak->FindNextFile(search, info));
        EXPECT_FALSE(mPak->FindNextFile(search, info));
        EXPECT_TRUE(mPak->FindClose(search));
        return found;
    };
    using Names = std::vector<std::string>;
    // Only entries of the named folder match: "sub" and its contents never appear, and names come
    // back in sorted order.
    EXPECT_EQ(names("images/*.png"), (Names { "a.png", "c.png" }));
    EXPECT_EQ(names("Images\\*.PNG"), (Names { "a.png", "c.png" }));
    EXPECT_EQ(names("images/*.*"), (Names { "a.png", "b.jpg", "c.png" }));
    EXPECT_EQ(names("images/*"), (Names { "a.png", "b.jpg", "c.png" }));
    // "images/b" has no wildcard yet matches "b.jpg", and "*g" matches all three names.
    EXPECT_EQ(names("images/b"), (Names { "b.jpg" }));
    EXPECT_EQ(names("images/*g"), (Names { "a.png", "b.jpg", "c.png" }));
    EXPECT_EQ(names("images/a*png"), (Names { "a.png" }));
    EXPECT_EQ(names("images/*.gif"), Names {});
    EXPECT_EQ(names("missing/*.*"), Names {});
    // A pattern with no folder searches only the archive's top level.
    EXPECT_EQ(names("*.png"), (Names { "top.png" }));

    AppLib::FileInfo info;
    Pak::PFindData* search = mPak->FindFirstFile("images/c*", info);
    ASSERT_NE(search, nullptr);
    // Archive results carry the entry size, no folder flag and a write time of 0.
    EXPECT_EQ(info.mSize, 3u);
    EXPECT_FALSE(info.mIsFolder);
    EXPECT_EQ(info.mLastWriteTime, 0);
    EXPECT_EQ(search->mKind, AppLib::IFileSearch::KIND_ARCHIVE);
    EXPECT_TRUE(mPak->FindClose(search));
    // Closing a null search returns true.
    EXPECT_TRUE(mPak->FindClose(nullptr));
}

TEST_F(PakInterfaceTest, AFailedArchiveLeavesTheCurrentOneInPlace)
{
    AddArchiveOf({ { "a.txt", "first" } });
    mDir.Write("bad.qzd", "QZDX and the rest");
    // The four-byte header differs from the archive magic, and the error text says so.
    EXPECT_FALSE(mPak->AddArchive("bad.qzd", false));
    EXPECT_NE(mPak->GetArchiveErrorText().find("magic"), std::string::npos) << mPak->GetArchiveErrorText();
    EXPECT_FALSE(mPak->AddArchive("missing.qzd", false));
    EXPECT_EQ(Contents("a.txt", Pak::SOURCE_ARCHIVE_ONLY), "first");

    // Only the archive added last is searched.
    AddArchiveOf({ { "b.txt", "second" } }, Pak::ARCHIVE_MODE_SCRAMBLED, false, "second.qzd");
    EXPECT_EQ(Contents("b.txt", Pak::SOURCE_ARCHIVE_ONLY), "second");
    EXPECT_EQ(Contents("a.txt", Pak::SOURCE_ARCHIVE_ONLY), "(none)");

    // After RemoveAllArchives archive-only opens find nothing.
    mPak->RemoveAllArchives();
    EXPECT_EQ(Contents("b.txt", Pak::SOURCE_ARCHIVE_ONLY), "(none)");
}

TEST_F(PakInterfaceTest, AReplacedArchiveKeepsItsOpenFilesReadable)
{
    AddArchiveOf({ { "a.txt", "old contents" } });
    PFileHandle* file = mPak->FOpen("a.txt", "rb", Pak::SOURCE_ARCHIVE_ONLY);
    ASSERT_NE(file, nullptr);
    // The handle opened before the replacement keeps reading the old archive's bytes, while new
    // opens see the new one.
    AddArchiveOf({ { "a.txt", "new" } }, Pak::ARCHIVE_MODE_SCRAMBLED, false, "data2.qzd");
    EXPECT_EQ(ReadRest(file), "old contents");
    mPak->FClose(file);
    EXPECT_EQ(Contents("a.txt", Pak::SOURCE_ARCHIVE_ONLY), "new");
}

TEST_F(PakInterfaceTest, FileTimesComeFromTheDiskOnly)
{
    AddArchiveOf({ { "a.txt", "archive" } });
    const std::string file = mDir.Write("timed.txt", "x");
    // The second time is the modification time, set to 1000 seconds so the reported value is
    // known.
    const struct timespec times[2] = { { 0, 0 }, { 1000, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    int64_t time = -1;
    // Archive-first finds the file on disk in any case and reports its time.
    EXPECT_TRUE(mPak->GetFileTime(time, "TIMED.txt", Pak::SOURCE_ARCHIVE_FIRST));
    EXPECT_EQ(time, 1000);
    time = -1;
    // Archive-only fails for a disk file and leaves the time untouched.
    EXPECT_FALSE(mPak->GetFileTime(time, "timed.txt", Pak::SOURCE_ARCHIVE_ONLY));
    EXPECT_EQ(time, -1);
    // Disk-only fails for an archive-only entry but sets the time to 0.
    EXPECT_FALSE(mPak->GetFileTime(time, "a.txt", Pak::SOURCE_DISK_ONLY));
    EXPECT_EQ(time, 0);

    mDir.Write("program/beside.txt", "y");
    mDriver.SetDataPath(mDir.File("program") + "/");
    // A file found only under the data path reports its real time, which is after 0.
    EXPECT_TRUE(mPak->GetFileTime(time, "beside.txt", Pak::SOURCE_DEFAULT));
    EXPECT_GT(time, 0);
}

TEST_F(PakInterfaceTest, AnArchiveFileHeldOpenNeverHoldsUpAnotherThreadsOpens)
{
    AddArchiveOf({ { "a.txt", std::string(5000, 'a') }, { "b.txt", std::string(3000, 'b') } });
    PFileHandle* held = mPak->FOpen("a.txt", "rb", Pak::SOURCE_ARCHIVE_ONLY);
    ASSERT_NE(held, nullptr);
    char first[10] = {};
    // The first read has the held file partway through its entry before the other thread starts.
    ASSERT_EQ(mPak->FRead(first, 1, 10, held), 10);

    std::atomic<bool> done { false };
    std::string otherRead;
    std::thread other([&] {
        PFileHandle* mine = mPak->FOpen("b.txt", "rb", Pak::SOURCE_ARCHIVE_ONLY);
        otherRead = ReadRest(mine, 1000);
        mPak->FClose(mine);
        done = true;
    });
    // Polling for up to 10 seconds while the held file stays open means a thread blocked on it
    // would be caught as not done rather than hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool doneWhileHeld = done;

    // The held file reads on where it was, whatever the other thread read.
    EXPECT_EQ(ReadRest(held, 999), std::string(4990, 'a'));
    mPak->FClose(held);
    other.join();
    EXPECT_TRUE(doneWhileHeld) << "the other thread waited for the held file";
    EXPECT_EQ(otherRead, std::string(3000, 'b'));
}

TEST_F(PakInterfaceTest, OpenDiskFileWorksWithAndWithoutTheGlobalLayer)
{
    mDir.Write("loose.txt", "loose");
    // Without a global layer OpenDiskFile still opens disk files, matching the name in any case,
    // and the caller frees the handle with delete.
    ASSERT_EQ(Pak::GetPakInterface(), nullptr);
    PFileHandle* file = Pak::OpenDiskFile("LOOSE.TXT", "rb");
    ASSERT_NE(file, nullptr);
    delete file;
    EXPECT_EQ(Pak::OpenDiskFile("missing.txt", "rb"), nullptr);

    Pak::CreatePakInterface(&mDriver);
    Pak::PakInterface* layer = Pak::GetPakInterface();
    ASSERT_NE(layer, nullptr);
    // A second CreatePakInterface keeps the first layer.
    Pak::CreatePakInterface(&mDriver);
    EXPECT_EQ(Pak::GetPakInterface(), layer);
    // Opening with "w" through the global layer reads the existing 5 bytes.
    file = Pak::OpenDiskFile("loose.txt", "w");
    ASSERT_NE(file, nullptr);
    char bytes[8];
    EXPECT_EQ(layer->FRead(bytes, 1, 8, file), 5);
    layer->FClose(file);
    Pak::DestroyPakInterface();
    EXPECT_EQ(Pak::GetPakInterface(), nullptr);
    // A second DestroyPakInterface, with no layer left, is expected to do no harm.
    Pak::DestroyPakInterface();
}

TEST_F(PakInterfaceTest, ReadWholeFileUsesTheGlobalLayerOrTheDisk)
{
    mDir.Write("loose.txt", "loose bytes");
    std::string bytes;
    // With no global layer the disk is read, matching the name in any case; a missing file returns
    // READ_WHOLE_NOT_FOUND and leaves the output empty.
    EXPECT_EQ(Pak::ReadWholeFile("Loose.txt", Pak::SOURCE_DEFAULT, bytes), Pak::READ_WHOLE_OK);
    EXPECT_EQ(bytes, "loose bytes");
    EXPECT_EQ(Pak::ReadWholeFile("missing.txt", Pak::SOURCE_DEFAULT, bytes), Pak::READ_WHOLE_NOT_FOUND);
    EXPECT_EQ(bytes, "");

    mDir.Write("src/packed.txt", std::string(5000, 'p'));
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> links;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, links, error));
    ASSERT_TRUE(Pak::WritePakArchive(root, mDir.File("global.qzd"), Pak::ARCHIVE_MODE_SCRAMBLED, error));
    Pak::CreatePakInterface(&mDriver);
    ASSERT_TRUE(Pak::GetPakInterface()->AddArchive("global.qzd", false));
    EXPECT_EQ(Pak::ReadWholeFile("packed.txt", Pak::SOURCE_ARCHIVE_ONLY, bytes), Pak::READ_WHOLE_OK);
    EXPECT_EQ(bytes, std::string(5000, 'p'));
    EXPECT_EQ(Pak::ReadWholeFile("loose.txt", Pak::SOURCE_ARCHIVE_ONLY, bytes), Pak::READ_WHOLE_NOT_FOUND);
    // Archive-first falls back to the disk file the archive lacks.
    EXPECT_EQ(Pak::ReadWholeFile("loose.txt", Pak::SOURCE_ARCHIVE_FIRST, bytes), Pak::READ_WHOLE_OK);
    Pak::DestroyPakInterface();
}

} // namespace
