#include "appframework/pakwriter.h"

#include "appframework/pakarchive.h"
#include "appframework/pakformat.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class PakWriterTest : public ::testing::Test {
protected:
    // Writes the tree and expects a refusal naming the problem.
    void ExpectRefused(const Pak::PakSourceFolder& root, const std::string& problem)
    {
        std::string error;
        EXPECT_FALSE(Pak::WritePakArchive(root, mDir.File("out.qzd"), Pak::ARCHIVE_MODE_PLAIN, error));
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(mDir.File("out.qzd")));
    }

    TempDir mDir;
};

TEST_F(PakWriterTest, ScanSkipsSymbolicLinksAndReportsThem)
{
    mDir.Write("src/real.txt", "r");
    mDir.Write("outside/secret.txt", "s");
    ASSERT_EQ(symlink(mDir.File("outside").c_str(), mDir.File("src/linked").c_str()), 0);
    ASSERT_EQ(symlink(mDir.File("src").c_str(), mDir.File("src/loop").c_str()), 0);

    Pak::PakSourceFolder root;
    std::vector<std::string> links;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, links, error)) << error;
    EXPECT_TRUE(root.folders.empty());
    ASSERT_EQ(root.files.size(), 1u);
    EXPECT_EQ(root.files[0].name, "real.txt");
    EXPECT_EQ(links, (std::vector<std::string> { mDir.File("src/linked"), mDir.File("src/loop") }));

    EXPECT_FALSE(Pak::ScanPakSourceFolder(mDir.File("missing"), root, links, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(PakWriterTest, NamesThatCannotBeStoredAreRefused)
{
    const std::string file = mDir.Write("file.txt", "x");
    Pak::PakSourceFolder root;
    root.files = { { "A.txt", file }, { "a.TXT", file } };
    ExpectRefused(root, "both named 'a.txt'");

    root.files = { { std::string(256, 'n'), file } };
    ExpectRefused(root, "longer than 255");

    for (const std::string& name :
        std::vector<std::string> { "", "..", ".", "a/b", "a\\b", std::string("a\0b", 3) }) {
        root.files = { { name, file } };
        ExpectRefused(root, "cannot be stored");
    }

    root.files.clear();
    root.folders = { Pak::PakSourceFolder { "Same", {}, {} }, Pak::PakSourceFolder { "same", {}, {} } };
    ExpectRefused(root, "Two folders");
}

TEST_F(PakWriterTest, AnUnreadableSourceLeavesNoArchive)
{
    Pak::PakSourceFolder root;
    root.files = { { "gone.txt", mDir.File("gone.txt") } };
    ExpectRefused(root, "Cannot open");

    std::string error;
    EXPECT_FALSE(Pak::WritePakArchive(root, mDir.File("missing/out.qzd"), 0, error));
    EXPECT_NE(error.find("Cannot create"), std::string::npos);
}

TEST_F(PakWriterTest, ToolPacksAFolderThatTheReaderOpens)
{
    mDir.Write("data/Properties/Parms.txt", "Speed=3\n");
    mDir.Write("data/sounds/Boom.ogg", std::string(3000, 'b'));
    const ProgramResult result = RunBuiltProgram("qzdpack", { "data", "data.qzd" }, mDir.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("wrote 2 files"), std::string::npos) << result.output;

    Pak::PakArchive archive;
    ASSERT_TRUE(archive.OpenArchive(mDir.File("data.qzd"), false)) << archive.GetErrorText();
    EXPECT_EQ(archive.GetMode(), Pak::ARCHIVE_MODE_SCRAMBLED);
    ASSERT_NE(archive.FindArchiveEntry("properties/parms.txt"), nullptr);
    EXPECT_EQ(archive.FindArchiveEntry("sounds\\boom.ogg")->mDataSize, 3000u);

    const ProgramResult plain
        = RunBuiltProgram("qzdpack", { "--plain", "data", "plain.qzd" }, mDir.Path().string());
    ASSERT_EQ(plain.exitStatus, 0) << plain.output;
    Pak::PakArchive plainArchive;
    ASSERT_TRUE(plainArchive.OpenArchive(mDir.File("plain.qzd"), true));
    EXPECT_EQ(plainArchive.GetMode(), Pak::ARCHIVE_MODE_PLAIN);
}

TEST_F(PakWriterTest, ToolFailsCleanlyOnBadArguments)
{
    mDir.Write("data/a/x.txt", "x");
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
    EXPECT_FALSE(std::filesystem::exists(mDir.File("out.qzd")));
}

} // namespace
