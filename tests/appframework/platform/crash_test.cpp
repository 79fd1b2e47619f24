/*
 * Checks the platform helpers declared for crash handling: memory reads that report failure
 * instead of faulting, finding the module and symbol for an address, demangling, and report files
 * that are only ever created new or overwritten in place.
 */
#include "appframework/crashreport.h"
#include "appframework/platform/crash.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

TEST(PlatformCrash, ReadMemoryRefusesWhatIsNotMapped)
{
    const uint64_t value = 0x1122334455667788;
    uint64_t copy = 0;
    EXPECT_TRUE(Platform::ReadMemory(reinterpret_cast<uintptr_t>(&value), &copy, sizeof(copy)));
    EXPECT_EQ(copy, value);

    // Addresses 0 and 16 are not mapped, so these reads fail without faulting the test.
    EXPECT_FALSE(Platform::ReadMemory(0, &copy, sizeof(copy)));
    EXPECT_FALSE(Platform::ReadMemory(16, &copy, sizeof(copy)));

    // A range that runs off the end of a mapping.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    char* pages = static_cast<char*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    // Two pages are mapped and then the second is unmapped, so the first page ends at a hole.
    munmap(pages + page, page);
    // The 8 bytes end exactly at the page end and fit. Starting 4 bytes before the end, 4 of the 8
    // bytes fall in the unmapped page, and the read fails.
    EXPECT_TRUE(Platform::ReadMemory(reinterpret_cast<uintptr_t>(pages + page - 8), &copy, sizeof(copy)));
    EXPECT_FALSE(Platform::ReadMemory(reinterpret_cast<uintptr_t>(pages + page - 4), &copy, sizeof(copy)));
    munmap(pages, page);
}

TEST(PlatformCrash, ModuleOfAnExportedFunctionNamesIt)
{
    const uintptr_t function = reinterpret_cast<uintptr_t>(&AppLib::GetExceptionName);
    Platform::ModuleInfo module;
    // An address 2 bytes into the function resolves to the function itself, with its start as the
    // symbol address.
    ASSERT_TRUE(Platform::FindModule(function + 2, module));
    EXPECT_EQ(std::filesystem::path(module.path).filename(), "appframework_tests");
    EXPECT_LT(module.base, function);
    ASSERT_NE(module.symbol, nullptr);
    EXPECT_STREQ(module.symbol, "_ZN6AppLib16GetExceptionNameEj");
    EXPECT_EQ(module.symbolAddress, function);

    EXPECT_FALSE(Platform::FindModule(0, module));
    EXPECT_FALSE(Platform::FindModule(16, module));
}

TEST(PlatformCrash, DemanglingKeepsNamesThatAreNotMangled)
{
    EXPECT_EQ(
        Platform::DemangleSymbol("_ZN6AppLib16GetExceptionNameEj"), "AppLib::GetExceptionName(unsigned int)");
    EXPECT_EQ(Platform::DemangleSymbol("main"), "main");
    // A name that is not demangled comes back exactly as given.
    EXPECT_EQ(Platform::DemangleSymbol("?Data@@3HA"), "?Data@@3HA");
    EXPECT_EQ(Platform::DemangleSymbol(""), "");
}

TEST(PlatformCrash, NewFilesAreNeverOpenedTwice)
{
    TempDir folder;
    const std::string path = folder.File("report.txt");
    int descriptor = -1;
    // Created hands back a descriptor, which WriteAndClose writes to and then closes.
    ASSERT_EQ(Platform::CreateNewFile(path.c_str(), descriptor), Platform::NewFile::Created);
    EXPECT_TRUE(Platform::WriteAndClose(descriptor, "first\r\n", 7));
    // A second create on the same path reports Exists and leaves the earlier content as it was.
    EXPECT_EQ(Platform::CreateNewFile(path.c_str(), descriptor), Platform::NewFile::Exists);
    EXPECT_EQ(ReadFileBytes(path), "first\r\n");

    EXPECT_TRUE(Platform::OverwriteFile(path.c_str(), "new", 3));
    EXPECT_EQ(ReadFileBytes(path), "new");

    EXPECT_EQ(Platform::CreateNewFile(folder.File("missing/report.txt").c_str(), descriptor),
        Platform::NewFile::Failed);
    // OverwriteFile only replaces an existing file; it does not create a missing one.
    EXPECT_FALSE(Platform::OverwriteFile(folder.File("absent.txt").c_str(), "x", 1));
    EXPECT_FALSE(std::filesystem::exists(folder.File("absent.txt")));
}

TEST(PlatformCrash, MakeFoldersCreatesEveryLevel)
{
    TempDir folder;
    EXPECT_TRUE(Platform::MakeFolders(folder.File("a/b/c").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));
    // Asking again for folders that already exist still succeeds.
    EXPECT_TRUE(Platform::MakeFolders(folder.File("a/b/c").c_str()));

    folder.Write("file", "");
    // A regular file in the path makes the creation fail.
    EXPECT_FALSE(Platform::MakeFolders(folder.File("file/below").c_str()));
    EXPECT_FALSE(Platform::MakeFolders(""));
}

} // namespace
