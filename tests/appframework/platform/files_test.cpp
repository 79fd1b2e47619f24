/*
 * Checks the platform file layer. It takes paths with either separator and matches each path
 * component on disk without regard to case. It lists folders through wildcard patterns, writes
 * files atomically through temporaries, and reads through descriptors and memory mappings. Each
 * test works in its own TempDir. Tests that change the current folder restore it before ending,
 * and ScopedEnv restores environment variables.
 */
#include "appframework/platform/files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TEST_FILE_SCOPE {

std::vector<std::string> Names(const std::vector<Platform::FolderEntry>& entries)
{
    // Only the entry names, in listing order, for comparing with a literal list.
    std::vector<std::string> names;
    for (const Platform::FolderEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    // Remembers whether the variable was set and its old value, then sets the new value or, for a
    // null value, removes the variable.
    ScopedEnv(const char* name, const char* value)
        : mName(name)
    {
        const char* old = getenv(name);
        mHadOld = old != nullptr;
        if (mHadOld)
            mOld = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the old value, or removes the variable if it had none, so later tests see the
    // environment as it was.
    ~ScopedEnv()
    {
        if (mHadOld)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::string mOld;
    bool mHadOld = false;
};

TEST(PlatformFiles, NativePathTurnsBackslashesIntoSlashes)
{
    // Only the separators change; case is left as written.
    EXPECT_EQ(Platform::NativePath("a/b\\c/d.png"), "a/b/c/d.png");
    EXPECT_EQ(Platform::NativePath("properties\\resources.xml"), "properties/resources.xml");
}

TEST(PlatformFiles, FindOnDiskMatchesEachComponentIgnoringCase)
{
    TempDir dir;
    const std::string file = dir.Write("Images/UI/Button.png", "x");
    const std::string root = dir.Path().string();

    struct Case {
        std::string asked;
        std::string expected;
    };
    // Each existing component takes its on-disk case, and backslashes become slashes. Once a
    // component is missing, everything from it onward keeps the asked case, and a trailing
    // separator is kept.
    const Case cases[] = {
        { root + "/Images/UI/Button.png", file },
        { root + "/images/ui/button.PNG", file },
        { root + "\\IMAGES\\ui\\BUTTON.png", file },
        { root + "/images/ui/", root + "/Images/UI/" },
        // A missing component keeps the rest as written, below what was found.
        { root + "/images/new/File.txt", root + "/Images/new/File.txt" },
        { root + "/images/ui/missing.png", root + "/Images/UI/missing.png" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::FindOnDisk(c.asked), c.expected) << c.asked;
}

TEST(PlatformFiles, FindOnDiskPrefersTheExactNameThenTheFirstInByteOrder)
{
    TempDir dir;
    dir.Write("readme.txt", "lower");
    dir.Write("README.txt", "upper");
    dir.Write("ReadMe.TXT", "mixed");
    const std::string root = dir.Path().string() + "/";
    // An exact match wins. Without one, the first candidate in byte order wins: "README.txt" sorts
    // before "ReadMe.TXT" and "readme.txt", because 'E' (0x45) is below 'e' and 'R' is below 'r'.
    EXPECT_EQ(Platform::FindOnDisk(root + "ReadMe.TXT"), root + "ReadMe.TXT");
    EXPECT_EQ(Platform::FindOnDisk(root + "readme.TXT"), root + "README.txt");
}

TEST(PlatformFiles, FindOnDiskResolvesRelativePaths)
{
    TempDir dir;
    dir.Write("Data/Levels.XML", "x");
    // The current folder belongs to the whole process, so it is saved here and set back at the
    // end.
    const std::string saved = Platform::GetCurrentFolder();
    ASSERT_TRUE(Platform::SetCurrentFolder(dir.Path().string()));
    EXPECT_EQ(Platform::FindOnDisk("data\\levels.xml"), "Data/Levels.XML");
    // Relative results stay relative, and "." and ".." are kept rather than collapsed; each "data"
    // is matched to "Data" on its own.
    EXPECT_EQ(Platform::FindOnDisk("./DATA/../data/levels.xml"), "./Data/../Data/Levels.XML");
    ASSERT_TRUE(Platform::SetCurrentFolder(saved));
}

TEST(PlatformFiles, OpenForReadingFindsFilesByAnyCaseButNotFolders)
{
    TempDir dir;
    dir.Write("Sub/File.bin", std::string("\x01\x02\x03", 3));
    FILE* file = Platform::OpenForReading(dir.File("sub\\FILE.BIN"));
    ASSERT_NE(file, nullptr);
    unsigned char bytes[4] = {};
    EXPECT_EQ(fread(bytes, 1, 4, file), 3u);
    EXPECT_EQ(bytes[2], 3);
    fclose(file);
    // A folder found by name is not opened for reading.
    EXPECT_EQ(Platform::OpenForReading(dir.File("sub")), nullptr);
    EXPECT_EQ(Platform::OpenForReading(dir.File("none.bin")), nullptr);
    EXPECT_EQ(Platform::OpenForReading(""), nullptr);
}

TEST(PlatformFiles, StatPathReportsSizeFolderAndTimes)
{
    TempDir dir;
    const std::string file = dir.Write("a.bin", std::string(5000, 'x'));
    // 00:00:10 UTC on 1 January 1970.
    const struct timespec times[2] = { { 20, 0 }, { 10, 0 } };
    // utimensat takes the access time first and the modification time second, so the file gets
    // access 20 and write 10.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    Platform::FileStat stat;
    // The stat lookup ignores case too: A.BIN finds a.bin.
    ASSERT_TRUE(Platform::StatPath(dir.File("A.BIN"), stat));
    EXPECT_FALSE(stat.isFolder);
    EXPECT_EQ(stat.size, 5000u);
    EXPECT_EQ(stat.writeTime, 10);
    EXPECT_EQ(stat.accessTime, 20);

    ASSERT_TRUE(Platform::StatPath(dir.Path().string(), stat));
    EXPECT_TRUE(stat.isFolder);
    EXPECT_FALSE(Platform::StatPath(dir.File("missing"), stat));
    EXPECT_FALSE(Platform::StatPath("", stat));
}

TEST(PlatformFiles, MakeFolderIsTrueWhenTheFolderExistsAfterwards)
{
    TempDir dir;
    EXPECT_TRUE(Platform::MakeFolder(dir.File("new")));
    // Asking again with other case still returns true.
    EXPECT_TRUE(Platform::MakeFolder(dir.File("NEW")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("new")));
    dir.Write("file", "x");
    // A file in the way is not a folder, so the result is false.
    EXPECT_FALSE(Platform::MakeFolder(dir.File("file")));
    // Only one level is made, so a missing parent means failure.
    EXPECT_FALSE(Platform::MakeFolder(dir.File("missing/child")));
}

TEST(PlatformFiles, RemoveFileNeverRemovesFoldersOrLinkTargets)
{
    TempDir dir;
    const std::string target = dir.Write("target/keep.txt", "keep");
    ASSERT_EQ(symlink(dir.File("target").c_str(), dir.File("link").c_str()), 0);
    // RemoveFile refuses a folder.
    EXPECT_FALSE(Platform::RemoveFile(dir.File("target")));
    // Removing the link takes only the link; the file in the target folder stays.
    EXPECT_TRUE(Platform::RemoveFile(dir.File("link")));
    EXPECT_EQ(ReadFileBytes(target), "keep");
    EXPECT_TRUE(Platform::RemoveFile(target));
    EXPECT_TRUE(Platform::RemoveFolder(dir.File("target")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("target")));
}

TEST(PlatformFiles, WriteFileAtomicReplacesTheWholeFile)
{
    TempDir dir;
    const std::string path = dir.Write("save.sv2", std::string(100, 'o'));
    ASSERT_TRUE(Platform::WriteFileAtomic(path, "new", 3));
    EXPECT_EQ(ReadFileBytes(path), "new");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_FALSE(Platform::WriteFileAtomic(dir.File("missing/save.sv2"), "x", 1));
}

TEST(PlatformFiles, WriteFileAtomicFailureLeavesNothingBehind)
{
    TempDir dir;
    // A folder in the way makes the final rename fail, even for root.
    dir.Write("save.sv2/inside.txt", "old");
    EXPECT_FALSE(Platform::WriteFileAtomic(dir.File("save.sv2"), "new", 3));
    EXPECT_EQ(ReadFileBytes(dir.File("save.sv2/inside.txt")), "old");
    // Only the folder remains, so the temporary written before the failed rename was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PlatformFiles, AWriteRemovesTheTemporariesOfInterruptedWritesOfItsFile)
{
    TempDir dir;
    const std::string path = dir.Write("save.sv2", "old");
    // What writes killed half way leave: the file's temporaries.
    dir.Write("save.sv2.tmpA1b2C3", "half");
    dir.Write("save.sv2.tmpzzzzzz", "half");
    // Not this file's temporaries, or not temporaries at all: kept.
    const std::vector<std::string> kept = { "save.sv2.tmp", "save.sv2.tmpABCDEFG", "other.sv2.tmpA1b2C3",
        "save.sv2.bak", "xsave.sv2.tmpA1b2C3" };
    for (const std::string& name : kept)
        dir.Write(name, "keep");
    // "FOLDER" has the six-character form, but this entry is a folder, so it is kept.
    dir.Write("save.sv2.tmpFOLDER/inside.txt", "keep");

    ASSERT_TRUE(Platform::WriteFileAtomic(path, "new", 3));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.File("save.sv2.tmpA1b2C3")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("save.sv2.tmpzzzzzz")));
    for (const std::string& name : kept)
        EXPECT_EQ(ReadFileBytes(dir.File(name)), "keep") << name;
    EXPECT_EQ(ReadFileBytes(dir.File("save.sv2.tmpFOLDER/inside.txt")), "keep");
}

TEST(PlatformFiles, CopyFileReplacesTheDestination)
{
    TempDir dir;
    const std::string source = dir.Write("a.txt", std::string("one\0two", 7));
    const std::string destination = dir.Write("b.txt", "something longer than the source");
    // The source holds a NUL and the destination is longer, so the check shows that all 7 bytes
    // are copied and nothing of the old tail remains.
    ASSERT_TRUE(Platform::CopyFile(source, destination));
    EXPECT_EQ(ReadFileBytes(destination), std::string("one\0two", 7));
    EXPECT_FALSE(Platform::CopyFile(dir.File("missing"), destination));
}

TEST(PlatformFiles, WildcardsFollowTheOriginalRules)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*.*" matches a name with no dot, and matching ignores case. A match must cover the whole
    // name, "?" stands for exactly one character, a "*" may need to retry later positions ("a*c"
    // against "abcbc"), and an empty pattern matches nothing.
    const Case cases[] = {
        { "*.*", "readme", true },
        { "*.*", "a.b.c", true },
        { "*", "anything", true },
        { "*.png", "image7.png", true },
        { "*.png", "IMAGE7.PNG", true },
        { "*.png", "image7.png.bak", false },
        { "*.png", "png", false },
        { "image?.png", "image7.png", true },
        { "image?.png", "image10.png", false },
        { "a*b*c", "a123b45c", true },
        { "a*b*c", "a123b45", false },
        { "a*c", "abcbc", true },
        { "exact.txt", "Exact.TXT", true },
        { "exact.txt", "exact.txt2", false },
        { "", "a", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(PlatformFiles, ListFolderSkipsDotEntriesAndSortsNames)
{
    TempDir dir;
    dir.Write("b.png", "bb");
    dir.Write("a.png", "a");
    dir.Write("c.jpg", "c");
    dir.Write("Sub/x.txt", "x");
    std::vector<Platform::FolderEntry> entries;
    // The pattern is the last path component. "." and ".." are left out, and names sort by byte,
    // so "Sub" comes before "a.png".
    ASSERT_TRUE(Platform::ListFolder(dir.File("*.*"), entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string> { "Sub", "a.png", "b.png", "c.jpg" }));
    EXPECT_TRUE(entries[0].isFolder);
    // entries[2] is b.png, which holds 2 bytes.
    EXPECT_EQ(entries[2].stat.size, 2u);

    entries.clear();
    // A backslash before the pattern works, and the pattern's case is ignored.
    ASSERT_TRUE(Platform::ListFolder(dir.Path().string() + "\\*.PNG", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string> { "a.png", "b.png" }));

    entries.clear();
    // Folder components before the pattern are matched ignoring case as well.
    ASSERT_TRUE(Platform::ListFolder(dir.File("SUB/*.*"), entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string> { "x.txt" }));

    entries.clear();
    ASSERT_TRUE(Platform::ListFolder(dir.File("sub/none.*"), entries));
    // A pattern with no matches is still a success, with an empty list; a missing folder is a
    // failure.
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(Platform::ListFolder(dir.File("missing/*.*"), entries));
}

TEST(PlatformFiles, ListFolderReportsLinksAsLinksNotFolders)
{
    TempDir dir;
    dir.Write("real/x.txt", "x");
    ASSERT_EQ(symlink(dir.File("real").c_str(), dir.File("loop").c_str()), 0);
    std::vector<Platform::FolderEntry> entries;
    // "loop*" matches only the link, not the folder "real" it points to.
    ASSERT_TRUE(Platform::ListFolder(dir.File("loop*"), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].isLink);
    EXPECT_FALSE(entries[0].isFolder);
}

TEST(PlatformFiles, CurrentFolderRoundTrips)
{
    TempDir dir;
    const std::string saved = Platform::GetCurrentFolder();
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(Platform::SetCurrentFolder(dir.Path().string()));
    // Both sides are compared as paths against the canonical form of the temporary folder, since
    // the reported folder is resolved.
    EXPECT_EQ(std::filesystem::path(Platform::GetCurrentFolder()), std::filesystem::canonical(dir.Path()));
    EXPECT_FALSE(Platform::SetCurrentFolder(dir.File("missing")));
    EXPECT_FALSE(Platform::SetCurrentFolder(""));
    ASSERT_TRUE(Platform::SetCurrentFolder(saved));
}

TEST(PlatformFiles, ProgramFolderHoldsTheRunningProgram)
{
    const std::string folder = Platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder plus the test program's name must be the path that /proc/self/exe resolves to.
    EXPECT_EQ(
        std::filesystem::path(folder + "appframework_tests"), std::filesystem::canonical("/proc/self/exe"));
}

TEST(PlatformFiles, UserDataFolderFollowsXdgDataHome)
{
    {
        ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data");
        // The application name is appended, followed by a trailing slash.
        EXPECT_EQ(Platform::UserDataFolder("Krelstorm"), "/srv/data/Krelstorm/");
    }
    {
        // A relative setting is ignored, as the XDG rules say.
        ScopedEnv dataHome("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Platform::UserDataFolder("Krelstorm"), "/home/player/.local/share/Krelstorm/");
    }
    {
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        // Without XDG_DATA_HOME, the root is HOME plus .local/share, with no trailing slash.
        EXPECT_EQ(Platform::UserDataRoot(), "/home/player/.local/share");
    }
}

TEST(PlatformFiles, ReadOnlyFileReadsAtOffsetsAndStopsAtTheEnd)
{
    TempDir dir;
    dir.Write("data.bin", "0123456789");
    Platform::ReadOnlyFile file;
    ASSERT_TRUE(file.Open(dir.File("DATA.BIN")));
    EXPECT_EQ(file.Size(), 10u);
    char bytes[8] = {};
    // A read of 8 bytes at offset 6 of a 10-byte file returns the 4 bytes that exist.
    EXPECT_EQ(file.ReadAt(6, bytes, 8), 4);
    EXPECT_EQ(std::string(bytes, 4), "6789");
    // At the end, or past it, the result is 0 rather than an error.
    EXPECT_EQ(file.ReadAt(10, bytes, 8), 0);
    EXPECT_EQ(file.ReadAt(1000, bytes, 8), 0);
    file.Close();
    // After Close, a read returns -1.
    EXPECT_EQ(file.ReadAt(0, bytes, 1), -1);
    // A folder cannot be opened as a file.
    EXPECT_FALSE(file.Open(dir.Path().string()));
}

TEST(PlatformFiles, MappedFileMapsTheWholeFile)
{
    TempDir dir;
    dir.Write("map.bin", "mapped bytes");
    dir.Write("empty.bin", "");
    Platform::MappedFile mapping;
    ASSERT_TRUE(mapping.Open(dir.File("Map.bin")));
    ASSERT_EQ(mapping.Size(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.Data()), mapping.Size()), "mapped bytes");
    // Open on a mapping that is already open takes the new file; an empty file gives size 0 and a
    // null data pointer.
    ASSERT_TRUE(mapping.Open(dir.File("empty.bin")));
    EXPECT_EQ(mapping.Size(), 0u);
    EXPECT_EQ(mapping.Data(), nullptr);
    EXPECT_FALSE(mapping.Open(dir.File("missing.bin")));
}

TEST(PlatformFiles, ProgramResourcesAreFoundByTypeAndNameIgnoringCase)
{
    static const char kBytes[] = "resource";
    Platform::RegisterProgramResource("PAK", "Builtin.Dat", kBytes, 8);
    const void* data = nullptr;
    size_t size = 0;
    // Type and name both match ignoring case. The returned pointer is the registered bytes
    // themselves, not a copy.
    ASSERT_TRUE(Platform::FindProgramResource("pak", "builtin.dat", data, size));
    EXPECT_EQ(data, kBytes);
    EXPECT_EQ(size, 8u);
    // The name alone is not enough; another type does not find it.
    EXPECT_FALSE(Platform::FindProgramResource("ICON", "builtin.dat", data, size));
}

} // namespace
