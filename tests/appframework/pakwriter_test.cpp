/*
 * Checks the archive writer in two ways. In process, a Pak::PakSourceFolder tree is scanned or
 * built by hand and handed to Pak::WritePakArchive. End to end, the built qzdpack program runs in
 * a temporary folder and its output is reopened with Pak::PakArchive. Each test gets a fresh
 * TempDir from the fixture. ExpectRefused is the shared check that a rejected tree returns false,
 * gives an error containing a given phrase, and leaves no output file.
 */
#include "appframework/pakwriter.h"

#include "appframework/pakarchive.h"
#include "appframework/pakformat.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

class PakWriterTest : public ::testing::Test {
protected:
    // Writes the tree and expects a refusal naming the problem.
    void ExpectRefused(const Pak::PakSourceFolder& root, const std::string& problem)
    {
        std::string error;
        EXPECT_FALSE(Pak::WritePakArchive(root, mDir.File("out.qzd"), Pak::ARCHIVE_MODE_PLAIN, error));
        // The phrase is matched as a substring, so the rest of the message may carry paths; on
        // failure the whole error text is printed.
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        // A refusal must leave no partial archive behind, so the output path has to be absent
        // after the failed call.
        EXPECT_FALSE(std::filesystem::exists(mDir.File("out.qzd")));
    }

    // Every test's sources and outputs live under this folder, which exists only for that test.
    TempDir mDir;
};

// "path: reason" of every skipped entry.
std::vector<std::string> Described(const std::vector<Pak::PakSkippedEntry>& skipped)
{
    std::vector<std::string> lines;
    for (const Pak::PakSkippedEntry& entry : skipped)
        lines.push_back(entry.path + ": " + entry.reason);
    return lines;
}

TEST_F(PakWriterTest, ScanTakesFoldersAndRegularFilesOnlyAndReportsTheRest)
{
    mDir.Write("src/real.txt", "r");
    mDir.Write("src/out.qzd", "an earlier archive");
    mDir.Write("outside/secret.txt", "s");
    // One link points outside the source folder and one points back to it; both are skipped, so
    // the scan neither pulls in outside files nor loops.
    ASSERT_EQ(symlink(mDir.File("outside").c_str(), mDir.File("src/linked").c_str()), 0);
    ASSERT_EQ(symlink(mDir.File("src").c_str(), mDir.File("src/loop").c_str()), 0);
    ASSERT_EQ(mkfifo(mDir.File("src/pipe").c_str(), 0644), 0);

    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> skipped;
    std::string error;
    // The archive path passed last differs in case from src/out.qzd, yet that file is reported as
    // the archive itself, so the match ignores case.
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, skipped, error, mDir.File("src/OUT.qzd")))
        << error;
    // Links to folders do not become folders in the tree; only the one regular file is taken.
    EXPECT_TRUE(root.folders.empty());
    ASSERT_EQ(root.files.size(), 1u);
    EXPECT_EQ(root.files[0].name, "real.txt");
    // Skipped entries carry the full path under the source folder, and the expected list is in
    // name order: linked, loop, out.qzd, pipe.
    EXPECT_EQ(Described(skipped),
        (std::vector<std::string> { mDir.File("src/linked") + ": a symbolic link",
            mDir.File("src/loop") + ": a symbolic link", mDir.File("src/out.qzd") + ": the archive itself",
            mDir.File("src/pipe") + ": not a regular file" }));

    // A missing source folder makes the scan fail, and the error text names the path.
    EXPECT_FALSE(Pak::ScanPakSourceFolder(mDir.File("missing"), root, skipped, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(PakWriterTest, NamesThatCannotBeStoredAreRefused)
{
    const std::string file = mDir.Write("file.txt", "x");
    Pak::PakSourceFolder root;
    root.files = { { "A.txt", file }, { "a.TXT", file } };
    // A.txt and a.TXT clash because names are compared lower-cased, and the message quotes the
    // lowered name.
    ExpectRefused(root, "both named 'a.txt'");

    // 256 characters is one past the limit the message states.
    root.files = { { std::string(256, 'n'), file } };
    ExpectRefused(root, "longer than 255");

    // The NUL case uses the three-argument string constructor, since a literal alone would end at
    // the NUL and give just "a".
    for (const std::string& name :
        std::vector<std::string> { "", "..", ".", "a/b", "a\\b", std::string("a\0b", 3) }) {
        root.files = { { name, file } };
        ExpectRefused(root, "cannot be stored");
    }

    root.files.clear();
    // Folder names clash by case in the same way file names do.
    root.folders = { Pak::PakSourceFolder { "Same", {}, {} }, Pak::PakSourceFolder { "same", {}, {} } };
    ExpectRefused(root, "Two folders");
}

TEST_F(PakWriterTest, AnUnreadableSourceLeavesNoArchive)
{
    Pak::PakSourceFolder root;
    // The tree names a source file that was never written, so opening it fails while the archive
    // is being written.
    root.files = { { "gone.txt", mDir.File("gone.txt") } };
    ExpectRefused(root, "Cannot open");

    std::string error;
    // An output path inside a folder that does not exist fails when the output file is created.
    EXPECT_FALSE(Pak::WritePakArchive(root, mDir.File("missing/out.qzd"), 0, error));
    EXPECT_NE(error.find("Cannot create"), std::string::npos);
}

TEST_F(PakWriterTest, ToolPacksAFolderThatTheReaderOpens)
{
    mDir.Write("data/Properties/Parms.txt", "Speed=3\n");
    mDir.Write("data/sounds/Boom.ogg", std::string(3000, 'b'));
    // Paths are relative to the temporary folder, which is the program's working folder.
    const ProgramResult result = RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    // The count covers files only: Parms.txt and Boom.ogg, not the Properties and sounds folders.
    EXPECT_NE(result.output.find("wrote 2 files"), std::string::npos) << result.output;

    Pak::PakArchive archive;
    ASSERT_TRUE(archive.OpenArchive(mDir.File("data.qzd"), false)) << archive.GetErrorText();
    // Without --plain the tool writes a scrambled archive; with it, a plain one.
    EXPECT_EQ(archive.GetMode(), Pak::ARCHIVE_MODE_SCRAMBLED);
    // The lookup is in lower case, and it finds Properties/Parms.txt.
    ASSERT_NE(archive.FindArchiveEntry("properties/parms.txt"), nullptr);
    // A backslash path finds the same entry a slash path would, with its full 3000-byte size.
    EXPECT_EQ(archive.FindArchiveEntry("sounds\\boom.ogg")->mDataSize, 3000u);

    const ProgramResult plain
        = RunBuiltProgram("qzdpack", { "--plain", "data", "plain.qzd" }, mDir.Path().string());
    ASSERT_EQ(plain.exitStatus, 0) << plain.output;
    Pak::PakArchive plainArchive;
    ASSERT_TRUE(plainArchive.OpenArchive(mDir.File("plain.qzd"), true));
    EXPECT_EQ(plainArchive.GetMode(), Pak::ARCHIVE_MODE_PLAIN);
}

// The names of the files in the folder, in order.
std::vector<std::string> FolderNames(const std::string& folder)
{
    // directory_iterator gives no fixed order, so the names are sorted before being compared with
    // a literal list.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PakWriterTest, AFailedPackLeavesTheEarlierArchiveAsItWas)
{
    mDir.Write("data/a.txt", "a");
    ASSERT_EQ(RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string()).exitStatus, 0);
    // These are the bytes of the first good archive, kept to compare after the failed run.
    const std::string earlier = ReadFileBytes(mDir.File("data.qzd"));
    ASSERT_FALSE(earlier.empty());

    // A.TXT clashes with a.txt by case, so the second pack is refused with exit status 1.
    mDir.Write("data/A.TXT", "clashes with a.txt");
    const ProgramResult failed = RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string());
    EXPECT_EQ(failed.exitStatus, 1) << failed.output;
    EXPECT_EQ(ReadFileBytes(mDir.File("data.qzd")), earlier);
    // Nothing half-written stays behind either.
    EXPECT_EQ(FolderNames(mDir.Path().string()), (std::vector<std::string> { "data", "data.qzd" }));
}

TEST_F(PakWriterTest, ToolSkipsAPipeInTheFolderInsteadOfWaitingOnIt)
{
    mDir.Write("data/a.txt", "a");
    // The FIFO has no writer, so opening it for reading would block; the tool has to report it as
    // skipped and still succeed.
    ASSERT_EQ(mkfifo(mDir.File("data/pipe").c_str(), 0644), 0);
    const ProgramResult result = RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    // The tool reports the path as given on its command line, relative "data/pipe", not the full
    // path the scanner returns.
    EXPECT_NE(result.output.find("skipping data/pipe: not a regular file"), std::string::npos)
        << result.output;
    Pak::PakArchive archive;
    ASSERT_TRUE(archive.OpenArchive(mDir.File("data.qzd"), false));
    EXPECT_NE(archive.FindArchiveEntry("a.txt"), nullptr);
    EXPECT_EQ(archive.FindArchiveEntry("pipe"), nullptr);
}

TEST_F(PakWriterTest, ToolLeavesItsOwnArchiveOutOfTheFolderItPacks)
{
    mDir.Write("a.txt", "a");
    for (int run = 0; run < 2; ++run) {
        // Packing "." writes data.qzd inside the packed folder. The second run finds the first
        // run's archive there and must leave it out, so the count stays 1.
        const ProgramResult result = RunBuiltProgram("qzdpack", { ".", "data.qzd" }, mDir.Path().string());
        ASSERT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_NE(result.output.find("wrote 1 files"), std::string::npos) << result.output;
    }
    Pak::PakArchive archive;
    ASSERT_TRUE(archive.OpenArchive(mDir.File("data.qzd"), false));
    EXPECT_EQ(archive.FindArchiveEntry("data.qzd"), nullptr);
}

TEST_F(PakWriterTest, ToolListsEveryFileWithItsSize)
{
    mDir.Write("data/Properties/Parms.txt", "Speed=3\n");
    mDir.Write("data/readme.txt", "");
    mDir.Write("data/sounds/music/Boom.ogg", std::string(3000, 'b'));
    ASSERT_EQ(RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string()).exitStatus, 0);

    const ProgramResult listed = RunBuiltProgram("qzdpack", { "--list", "data.qzd" }, mDir.Path().string());
    EXPECT_EQ(listed.exitStatus, 0) << listed.output;
    // Each line is name, tab, size, with names lower-cased and joined by '/'. The root file
    // readme.txt comes first and lists size 0. Parms.txt holds "Speed=3\n", which is 8 bytes.
    EXPECT_EQ(listed.output, "readme.txt\t0\nproperties/parms.txt\t8\nsounds/music/boom.ogg\t3000\n");

    const ProgramResult missing = RunBuiltProgram("qzdpack", { "--list", "none.qzd" }, mDir.Path().string());
    EXPECT_EQ(missing.exitStatus, 1) << missing.output;
}

TEST_F(PakWriterTest, ToolFailsCleanlyOnBadArguments)
{
    mDir.Write("data/a/x.txt", "x");
    // The folders a and A clash by case, so packing data fails with the lowered name in the
    // message.
    mDir.Write("data/A/y.txt", "y");
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        { {}, "usage" },
        { { "data" }, "usage" },
        { { "--key", "data", "out.qzd" }, "usage" },
        { { "missing", "out.qzd" }, "Cannot read the folder" },
        { { "data", "out.qzd" }, "both named 'a'" },
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunBuiltProgram("qzdpack", c.arguments, mDir.Path().string());
        EXPECT_EQ(result.exitStatus, 1) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
    // No case, not even the name clash found after the scan, leaves out.qzd behind.
    EXPECT_FALSE(std::filesystem::exists(mDir.File("out.qzd")));
}

} // namespace
