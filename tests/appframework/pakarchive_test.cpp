/*
 * Tests Pak::PakArchive against archive files made in two ways: by ScanPakSourceFolder and
 * WritePakArchive from a source tree, and byte by byte with RawArchive for records the packer
 * would not write. As RawArchive builds it, a file is a 32-byte header followed by the root folder
 * record. A folder record holds a zero word, a name, the sub-folder count, each sub-folder's full
 * record, and then the file count and the file records. The fixture writes the bytes to a
 * temporary file, opens a fresh PakArchive on it, and reads entries through FindArchiveEntry,
 * ReadEntryData and DescrambleArchiveData. The cases cover round trips, the exact layout, the
 * scramble key stream, path lookup, and malformed, truncated and corrupted input.
 */
#include "appframework/pakarchive.h"

#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

// Byte i is (i * 7 + seed) % 256, so contents vary by position and seed and a misplaced or shifted
// byte shows up. For example, seed 1 gives 1, 8, 15 and so on.
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 256);
    return bytes;
}

// Archive bytes put together field by field, for records the packer would
// never write.
class RawArchive {
public:
    // The header is the 4-byte magic, a 32-bit value of 1, the 16-bit mode low byte first, and 22
    // zero bytes, 32 bytes in all.
    explicit RawArchive(int16_t mode = 0, const std::string& magic = "QZDP")
    {
        mBytes = magic;
        U32(1);
        mBytes += static_cast<char>(mode & 0xFF);
        mBytes += static_cast<char>((mode >> 8) & 0xFF);
        mBytes.append(22, '\0');
    }

    // Appends little-endian: 0x01020304 is stored as 04 03 02 01.
    RawArchive& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            mBytes += static_cast<char>(value >> (8 * i));
        return *this;
    }
    // Names carry a single length byte before their characters.
    RawArchive& Name(const std::string& name)
    {
        mBytes += static_cast<char>(name.size());
        mBytes += name;
        return *this;
    }
    // The head of a folder record up to its sub-folder count.
    RawArchive& Folder(const std::string& name, int32_t folderCount)
    {
        return U32(0).Name(name).U32(static_cast<uint32_t>(folderCount));
    }
    // Writes a folder's file count, which comes after all its sub-folder records.
    RawArchive& Files(int32_t count) { return U32(static_cast<uint32_t>(count)); }
    RawArchive& File(const std::string& name, const std::string& data)
    {
        // The correct record length counts the name's length byte, the name and the data, so "a"
        // with "hi" gives 4.
        return File(name, data, static_cast<uint32_t>(1 + name.size() + data.size()));
    }
    // Takes any record length, so tests can declare lengths that disagree with the bytes that
    // follow.
    RawArchive& File(const std::string& name, const std::string& data, uint32_t recordLength)
    {
        U32(recordLength).Name(name);
        mBytes += data;
        return *this;
    }

    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

// An archive whose root holds a chain of folders this many levels deep.
std::string Nested(int levels)
{
    // The root and each of the `levels` folders named "d" hold one sub-folder, except the
    // innermost, which holds none. One zero file count then closes each folder, innermost first.
    RawArchive archive;
    archive.Folder("", 1);
    for (int level = 1; level <= levels; ++level)
        archive.Folder("d", level < levels ? 1 : 0);
    for (int level = 0; level <= levels; ++level)
        archive.Files(0);
    return archive.Bytes();
}

// A path and the contents of the entry it must find (null: none).
struct LookUpCase {
    const char* path;
    const char* contents;
};

class PakArchiveTest : public ::testing::Test {
protected:
    // Opens archive bytes written to a file; the archive keeps the object.
    bool Open(const std::string& bytes, bool preload = false)
    {
        mArchive = std::make_unique<Pak::PakArchive>();
        return mArchive->OpenArchive(mDir.Write("raw.qzd", bytes), preload);
    }

    // The entry's contents as the reader delivers them, descrambled.
    std::string Contents(const Pak::PakEntry& entry)
    {
        // The buffer starts at the full entry size and shrinks to what ReadEntryData returned, so
        // a shortened file yields only the bytes that are present. Descrambling starts at offset 0
        // because the read did.
        std::string bytes(entry.mDataSize, '\0');
        const size_t got = entry.mArchive->ReadEntryData(entry, 0, bytes.data(), bytes.size());
        bytes.resize(got);
        entry.DescrambleArchiveData(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), 0);
        return bytes;
    }

    template <size_t N> void ExpectLookUps(const LookUpCase (&cases)[N])
    {
        for (const LookUpCase& c : cases) {
            const Pak::PakEntry* entry = mArchive->FindArchiveEntry(c.path);
            // A null contents field means the lookup must find nothing.
            if (c.contents == nullptr) {
                EXPECT_EQ(entry, nullptr) << c.path;
            } else {
                ASSERT_NE(entry, nullptr) << c.path;
                EXPECT_EQ(Contents(*entry), c.contents) << c.path;
            }
        }
    }

    // Packs the source tree below "src" of the temporary folder.
    std::string Pack(int16_t mode)
    {
        Pak::PakSourceFolder root;
        std::vector<Pak::PakSkippedEntry> links;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT cannot return from a function with a result. A
        // failed scan or write is still reported, and the path is returned anyway. The
        // skipped-entry list is not checked.
        EXPECT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, links, error)) << error;
        const std::string path = mDir.File("packed.qzd");
        EXPECT_TRUE(Pak::WritePakArchive(root, path, mode, error)) << error;
        return path;
    }

    TempDir mDir;
    std::unique_ptr<Pak::PakArchive> mArchive;
};

TEST_F(PakArchiveTest, PackerRoundTripKeepsNamesSizesContentsAndFolders)
{
    // Mixed-case names check that stored names are lower case, and the 2 MiB + 13 byte file checks
    // reads of a large entry.
    const std::map<std::string, std::string> files = {
        { "Images/Bubble.PNG", Pattern(5000, 1) },
        { "Images/UI/Button.png", Pattern(3, 2) },
        { "properties/parms.txt", "Speed=3\r\n" },
        { "empty.bin", "" },
        { "big.bin", Pattern(2 * 1048576 + 13, 3) },
    };
    for (const auto& [name, bytes] : files)
        mDir.Write("src/" + name, bytes);

    // Every combination of plain or scrambled mode and lazy or preloaded reading must give the
    // same names, sizes and contents.
    for (const int16_t mode : { Pak::ARCHIVE_MODE_PLAIN, Pak::ARCHIVE_MODE_SCRAMBLED }) {
        for (const bool preload : { false, true }) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " preload " << preload);
            Pak::PakArchive archive;
            ASSERT_TRUE(archive.OpenArchive(Pack(mode), preload)) << archive.GetErrorText();
            EXPECT_EQ(archive.GetMode(), mode);
            EXPECT_EQ(archive.IsPreloaded(), preload);
            for (const auto& [name, bytes] : files) {
                const Pak::PakEntry* entry = archive.FindArchiveEntry(name);
                ASSERT_NE(entry, nullptr) << name;
                EXPECT_EQ(entry->mDataSize, bytes.size()) << name;
                EXPECT_TRUE(Contents(*entry) == bytes) << name;
            }
            const Pak::PakFolder& root = archive.GetRoot();
            // The root holds "images" and "properties" as folders and "empty.bin" and "big.bin" as
            // files, all in lower case. Parent pointers must lead back up the tree.
            ASSERT_EQ(root.mFolders.size(), 2u);
            EXPECT_EQ(root.mFolders.begin()->first, "images");
            const Pak::PakFolder& images = *root.mFolders.at("images");
            EXPECT_EQ(images.mParent, &root);
            EXPECT_EQ(images.mFiles.begin()->first, "bubble.png");
            EXPECT_EQ(images.mFolders.at("ui")->mParent, &images);
            EXPECT_EQ(root.mFiles.size(), 2u);
        }
    }
}

TEST_F(PakArchiveTest, PackerWritesTheExactRecordLayout)
{
    mDir.Write("src/A.txt", "hi");
    mDir.Write("src/d/b", "");
    // Sub-folder records come before the folder's own file count, so d's file list comes before
    // the root's. The name "A.txt" is written as "a.txt".
    const std::string expected = RawArchive(0)
                                     .Folder("", 1)
                                     .Folder("d", 0)
                                     .Files(1)
                                     .File("b", "")
                                     .Files(1)
                                     .File("a.txt", "hi")
                                     .Bytes();
    EXPECT_EQ(ReadFileBytes(Pack(Pak::ARCHIVE_MODE_PLAIN)), expected);
}

TEST_F(PakArchiveTest, ScrambledBytesFollowTheKeyStream)
{
    const std::string contents = Pattern(11, 5);
    mDir.Write("src/s.bin", contents);
    const std::string archive = ReadFileBytes(Pack(Pak::ARCHIVE_MODE_SCRAMBLED));
    EXPECT_EQ(archive.substr(0, 4), "QZDP");
    // Bytes 4 to 9 hold the 32-bit value 1 and then the scrambled mode, which is written as 4.
    EXPECT_EQ(archive.substr(4, 6), std::string("\x01\0\0\0\x04\0", 6));

    // Header, root head (4 + 1 + 4 + 4), record length, name length, "s.bin".
    const size_t dataAt = 32 + 13 + 4 + 1 + 5;
    ASSERT_EQ(archive.size(), dataAt + contents.size());
    for (uint32_t o = 0; o < contents.size(); ++o) {
        // Each group of four data bytes uses one key word, ARCHIVE_SCRAMBLE_KEY + 11 + o / 4, and
        // byte o takes byte o % 4 of that word, low byte first. So offset 6 uses byte 2 of key +
        // 12. The 11 here equals the entry's length.
        const uint32_t word = Pak::ARCHIVE_SCRAMBLE_KEY + 11u + o / 4;
        const auto keyByte = static_cast<uint8_t>(word >> (8 * (o % 4)));
        EXPECT_EQ(static_cast<uint8_t>(archive[dataAt + o]), static_cast<uint8_t>(contents[o]) ^ keyByte)
            << o;
    }
}

TEST_F(PakArchiveTest, DescramblingAnyRangeMatchesTheWholeEntry)
{
    const std::string contents = Pattern(23, 9);
    ASSERT_TRUE(
        Open(RawArchive(Pak::ARCHIVE_MODE_SCRAMBLED).Folder("", 0).Files(1).File("e", contents).Bytes()));
    const Pak::PakEntry& entry = *mArchive->FindArchiveEntry("e");
    std::string whole = contents;
    entry.DescrambleArchiveData(reinterpret_cast<uint8_t*>(whole.data()), whole.size(), 0);
    // The 276 ranges of the 23-byte entry must each descramble, given their start offset, to the
    // same bytes as that slice of the whole entry. This shows the key depends only on the offset
    // within the entry.
    for (uint32_t first = 0; first < contents.size(); ++first) {
        for (uint32_t last = first; last < contents.size(); ++last) {
            std::string range = contents.substr(first, last - first + 1);
            entry.DescrambleArchiveData(reinterpret_cast<uint8_t*>(range.data()), range.size(), first);
            ASSERT_EQ(range, whole.substr(first, last - first + 1)) << first << ".." << last;
        }
    }
    // Descrambling is its own inverse.
    entry.DescrambleArchiveData(reinterpret_cast<uint8_t*>(whole.data()), whole.size(), 0);
    EXPECT_EQ(whole, contents);
}

TEST_F(PakArchiveTest, PlainArchivesAreNotTransformed)
{
    // Mode 7 is not the scrambled mode, so the data comes back unchanged.
    ASSERT_TRUE(Open(RawArchive(7).Folder("", 0).Files(1).File("e", "plain").Bytes()));
    EXPECT_EQ(Contents(*mArchive->FindArchiveEntry("e")), "plain");
}

TEST_F(PakArchiveTest, LookUpFoldsCaseAndSeparatorsAndFollowsParents)
{
    // The root holds an empty folder "a", a folder "images" with bubble.png, and the root files
    // b.png and Upper.png.
    const std::string bytes = RawArchive()
                                  .Folder("", 2)
                                  .Folder("a", 0)
                                  .Files(0)
                                  .Folder("images", 0)
                                  .Files(1)
                                  .File("bubble.png", "bubble")
                                  .Files(2)
                                  .File("b.png", "b")
                                  .File("Upper.png", "u")
                                  .Bytes();
    ASSERT_TRUE(Open(bytes));
    // Lookup folds case and reads "\" as "/". A ".." goes up from a folder that exists, but fails
    // at the root or after a missing name. ".", a leading, doubled or trailing slash, and a bare
    // folder name all find nothing.
    const LookUpCase cases[] = {
        { "images/bubble.png", "bubble" },
        { "Images\\Bubble.PNG", "bubble" },
        { "a/../b.png", "b" },
        { "a/../images/bubble.png", "bubble" },
        { "missing/../b.png", nullptr },
        { "../b.png", nullptr },
        { "./b.png", nullptr },
        { "/b.png", nullptr },
        { "images//bubble.png", nullptr },
        { "images/", nullptr },
        { "images", nullptr },
        { "Upper.png", nullptr }, // stored names must be lower case to be found
        { "", nullptr },
    };
    ExpectLookUps(cases);
    std::string last;
    // FindArchiveFolder resolves every part except the last and hands the last back in `last`
    // unmatched, so a wildcard such as "*.png" passes through.
    EXPECT_EQ(
        mArchive->FindArchiveFolder("IMAGES/*.png", last), mArchive->GetRoot().mFolders.at("images").get());
    EXPECT_EQ(last, "*.png");
    EXPECT_EQ(mArchive->FindArchiveFolder("none/*.png", last), nullptr);
}

TEST_F(PakArchiveTest, LookUpFindsExactlyWhatTheFinishedFolderTreeHolds)
{
    // A later folder "a" replaces the earlier one with its file, a folder
    // may have an empty name, and a name may hold "..".
    const std::string bytes = RawArchive()
                                  .Folder("", 3)
                                  .Folder("a", 0)
                                  .Files(1)
                                  .File("gone.png", "gone")
                                  .Folder("a", 1)
                                  .Folder("deep", 0)
                                  .Files(1)
                                  .File("d.png", "d")
                                  .Files(1)
                                  .File("kept.png", "kept")
                                  .Folder("", 0)
                                  .Files(1)
                                  .File("z", "z")
                                  .Files(2)
                                  .File("v..w", "dots")
                                  .File("root.png", "root")
                                  .Bytes();
    ASSERT_TRUE(Open(bytes)) << mArchive->GetErrorText();
    // The second "a" replaced the first, so gone.png is lost. The empty-named folder is reached by
    // a leading slash ("/z"), and ".." only acts as a whole path part, so "v..w" is an ordinary
    // name.
    const LookUpCase cases[] = {
        { "a/gone.png", nullptr },
        { "a/kept.png", "kept" },
        { "A\\Deep\\D.png", "d" },
        { "a/deep/../kept.png", "kept" },
        { "a/deep/../../root.png", "root" },
        { "a/deep", nullptr },
        { "a/", nullptr },
        { "/z", "z" },
        { "//z", nullptr },
        { "z", nullptr },
        { "v..w", "dots" },
        { "a/../v..w", "dots" },
        { "root.png/", nullptr },
        { "kept.png", nullptr },
    };
    ExpectLookUps(cases);
}

TEST_F(PakArchiveTest, EdgesOfWellFormedArchives)
{
    // An empty root.
    ASSERT_TRUE(Open(RawArchive().Folder("ignored root name", 0).Files(0).Bytes()))
        << mArchive->GetErrorText();
    EXPECT_EQ(mArchive->FindArchiveEntry("a"), nullptr);
    EXPECT_EQ(mArchive->FindArchiveEntry(""), nullptr);

    // Negative counts mean none; a record of 1 + name length is an empty file.
    ASSERT_TRUE(Open(RawArchive().Folder("", -1).Files(1).File("empty", "").Bytes()));
    EXPECT_EQ(mArchive->FindArchiveEntry("empty")->mDataSize, 0u);
    ASSERT_TRUE(Open(RawArchive().Folder("", 0).Files(-5).Bytes()));

    // The later of two equal names wins; a name is cut at a zero byte.
    ASSERT_TRUE(Open(RawArchive()
                         .Folder("", 0)
                         .Files(3)
                         .File("dup", "first")
                         .File("dup", "second")
                         .File(std::string("cut\0tail", 8), "c")
                         .Bytes()));
    EXPECT_EQ(Contents(*mArchive->FindArchiveEntry("dup")), "second");
    EXPECT_EQ(Contents(*mArchive->FindArchiveEntry("cut")), "c");

    // Bytes after the root record are ignored.
    ASSERT_TRUE(Open(RawArchive().Folder("", 0).Files(0).Bytes() + "trailing"));
}

TEST_F(PakArchiveTest, MalformedArchivesAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case lacks bytes that a count or length promises, declares a record too short for its
    // name, nests deeper than ARCHIVE_MAX_DEPTH, or names an entry "..", or with a slash or
    // backslash. The huge counts claim records that are not there.
    const Case cases[] = {
        { "empty file", "" },
        { "short header", "QZDP\x01" },
        { "wrong magic", RawArchive(0, "QZDX").Folder("", 0).Files(0).Bytes() },
        { "header only", RawArchive().Bytes() },
        { "missing file count", RawArchive().Folder("", 0).Bytes() },
        { "record shorter than its name", RawArchive().Folder("", 0).Files(1).File("name", "", 3).Bytes() },
        { "data past the end", RawArchive().Folder("", 0).Files(1).File("f", "abc", 1 + 1 + 4).Bytes() },
        { "huge record length", RawArchive().Folder("", 0).Files(1).File("f", "abc", 0xFFFFFFFFu).Bytes() },
        { "huge file count", RawArchive().Folder("", 0).Files(0x7FFFFFFF).Bytes() },
        { "huge folder count", RawArchive().Folder("", 0x7FFFFFFF).Bytes() },
        { "name past the end", RawArchive().Folder("", 0).Files(1).U32(10).Bytes() + "\x08" + "ab" },
        { "deep nesting", Nested(Pak::ARCHIVE_MAX_DEPTH + 1) },
        { "file named ..", RawArchive().Folder("", 0).Files(1).File("..", "x").Bytes() },
        { "file name with a slash", RawArchive().Folder("", 0).Files(1).File("a/b", "x").Bytes() },
        { "file name with a backslash", RawArchive().Folder("", 0).Files(1).File("a\\b", "x").Bytes() },
        { "folder named ..", RawArchive().Folder("", 1).Folder("..", 0).Files(0).Files(0).Bytes() },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Open(c.bytes)) << c.what;
        EXPECT_FALSE(mArchive->GetErrorText().empty()) << c.what;
        // No entry may stay reachable after a refused open.
        EXPECT_EQ(mArchive->FindArchiveEntry("f"), nullptr) << c.what;
    }
    EXPECT_FALSE(Open(RawArchive(0, "QZDX").Bytes()));
    // The error text must name the reason: "magic" for a wrong magic and "nested" for too much
    // depth. Exactly ARCHIVE_MAX_DEPTH levels still open.
    EXPECT_NE(mArchive->GetErrorText().find("magic"), std::string::npos) << mArchive->GetErrorText();
    EXPECT_FALSE(Open(Nested(Pak::ARCHIVE_MAX_DEPTH + 1)));
    EXPECT_NE(mArchive->GetErrorText().find("nested"), std::string::npos) << mArchive->GetErrorText();
    EXPECT_TRUE(Open(Nested(Pak::ARCHIVE_MAX_DEPTH))) << mArchive->GetErrorText();
}

TEST_F(PakArchiveTest, EveryTruncationOfAnArchiveIsRefused)
{
    mDir.Write("src/a/x.txt", "xx");
    mDir.Write("src/b.txt", "bbb");
    const std::string whole = ReadFileBytes(Pack(Pak::ARCHIVE_MODE_SCRAMBLED));
    // Every proper prefix is refused, with or without preloading, down to the last data byte of
    // the last entry. Only the whole file opens.
    for (size_t length = 0; length < whole.size(); ++length) {
        for (const bool preload : { false, true })
            EXPECT_FALSE(Open(whole.substr(0, length), preload)) << length;
    }
    EXPECT_TRUE(Open(whole));
}

TEST_F(PakArchiveTest, CorruptedBytesNeverLeadOutsideTheFile)
{
    mDir.Write("src/a/x.txt", "xx");
    mDir.Write("src/b.txt", "bbb");
    const std::string whole = ReadFileBytes(Pack(Pak::ARCHIVE_MODE_PLAIN));
    for (size_t at = 0; at < whole.size(); ++at) {
        // Each byte is set in turn to 0, 1, 0x7F and 0xFF. Whatever still opens must have every
        // entry inside the file, and reading each entry must not fail.
        for (const char value : { '\0', '\x01', '\x7F', '\xFF' }) {
            std::string bytes = whole;
            bytes[at] = value;
            if (!Open(bytes, true))
                continue;
            // Whatever opened must lie inside the file.
            std::vector<const Pak::PakFolder*> pending { &mArchive->GetRoot() };
            while (!pending.empty()) {
                const Pak::PakFolder* folder = pending.back();
                pending.pop_back();
                for (const auto& [name, child] : folder->mFolders)
                    pending.push_back(child.get());
                for (const auto& [name, entry] : folder->mFiles) {
                    // Widened to 64 bits so that adding offset and size cannot wrap around.
                    EXPECT_LE(uint64_t(entry->mDataOffset) + entry->mDataSize, bytes.size()) << at;
                    Contents(*entry);
                }
            }
        }
    }
}

TEST_F(PakArchiveTest, ReadsStopAtTheEntryAndAtAShortenedFile)
{
    ASSERT_TRUE(Open(RawArchive().Folder("", 0).Files(2).File("a", "0123456789").File("b", "after").Bytes()));
    const Pak::PakEntry& entry = *mArchive->FindArchiveEntry("a");
    char bytes[16] = {};
    // Entry "a" has 10 bytes, so a 16-byte read from offset 8 gets 2 bytes and stops before "b"'s
    // data. Reads from offset 10 and from 2^31 get nothing.
    EXPECT_EQ(mArchive->ReadEntryData(entry, 8, bytes, 16), 2u);
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(mArchive->ReadEntryData(entry, 10, bytes, 16), 0u);
    EXPECT_EQ(mArchive->ReadEntryData(entry, 1u << 31, bytes, 16), 0u);

    // The file is cut after the archive was opened: reads deliver what is left.
    const std::string path = mDir.File("raw.qzd");
    // The archive was opened without preloading, so reads go to the shortened file. 4 bytes of "a"
    // remain, and "b" lies wholly past the cut.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(entry.mDataOffset + 4)), 0);
    EXPECT_EQ(mArchive->ReadEntryData(entry, 0, bytes, 16), 4u);
    EXPECT_EQ(mArchive->ReadEntryData(*mArchive->FindArchiveEntry("b"), 0, bytes, 16), 0u);
}

TEST_F(PakArchiveTest, MissingArchiveFails)
{
    Pak::PakArchive archive;
    EXPECT_FALSE(archive.OpenArchive(mDir.File("none.qzd"), false));
    // The error text must name the missing file.
    EXPECT_NE(archive.GetErrorText().find("none.qzd"), std::string::npos);
}

} // namespace
