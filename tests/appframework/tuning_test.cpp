/*
 * Checks tuning read sites made with TUNING_KEY. A read returns the caller's default. Each site's
 * key text holds a marker, the file path, an ordinal and the line. The keys of one file register
 * under a single path entry in the shared registry. ParseTuningKeySuffix, which cuts a trailing
 * ordinal,line pair off a path, is tested directly on a parameter table.
 */
#include "appframework/tuning.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace TEST_FILE_SCOPE {

// A read site in its own function, so each call reads the same key.
int ReadSiteWithDefault(int defaultValue)
{
    return GetTuningInt(0, TUNING_KEY, defaultValue);
}

// A separate site from the one in ReadSiteWithDefault; returns that site's key for inspection.
const TuningKey& SiteKey()
{
    return TUNING_KEY;
}

// Skips the 15-character marker at the front of the key text by pointer arithmetic. It then cuts
// the ordinal,line suffix off, leaving the path the registry is keyed by.
std::string ThisFilesRegistryPath()
{
    std::string path = SiteKey().Text() + std::string("NEWERTYPEMODVAL").size();
    EXPECT_TRUE(ParseTuningKeySuffix(path));
    return path;
}

TEST(Tuning, ReadsReturnTheirDefaults)
{
    EXPECT_EQ(GetTuningInt(0, TUNING_KEY, 100), 100);
    EXPECT_EQ(GetTuningInt(0, TUNING_KEY, -7), -7);
    // Each default comes back unchanged, even a value as small as 1e-300.
    EXPECT_EQ(GetTuningFloat(0, TUNING_KEY, 0.1f), 0.1f);
    EXPECT_EQ(GetTuningDouble(0, TUNING_KEY, 1e-300), 1e-300);
}

TEST(Tuning, SameSiteResolvesOnceAndReturnsEachCallersDefault)
{
    EXPECT_EQ(ReadSiteWithDefault(3), 3);
    // The record address of SiteKey's site, compared after another read to show it does not move.
    const TuningRecord* first = &SiteKey().Record();
    EXPECT_EQ(ReadSiteWithDefault(4), 4);
    EXPECT_EQ(first, &SiteKey().Record());
}

TEST(Tuning, KeyTextNamesMarkerPathOrdinalAndLine)
{
    // The key is made on the next line, so these two lines must stay together.
    const int line = __LINE__ + 1;
    const std::string text = TUNING_KEY.Text();
    EXPECT_EQ(text.rfind("NEWERTYPEMODVAL", 0), 0u);
    EXPECT_NE(text.find(__FILE__), std::string::npos);
    // 15 is the marker's length. What is left is the path plus the suffix.
    std::string path = text.substr(15);
    int ordinal = -1, parsedLine = -1;
    ASSERT_TRUE(ParseTuningKeySuffix(path, &ordinal, &parsedLine));
    EXPECT_EQ(path, __FILE__);
    EXPECT_GE(ordinal, 0);
    EXPECT_EQ(parsedLine, line);
}

TEST(Tuning, DistinctSitesOnOneLineGetDistinctKeys)
{
    // Both sites share this line and its line number, and only the ordinal in their text tells
    // them apart. Splitting the line would stop testing that.
    const TuningKey* a = &TUNING_KEY; const TuningKey* b = &TUNING_KEY;
    EXPECT_NE(a, b);
    EXPECT_STRNE(a->Text(), b->Text());
}

TEST(Tuning, KeysOfOneFileShareOneRegistryEntry)
{
    // Two more sites in this file, which all share the entry found under the bare path.
    GetTuningInt(0, TUNING_KEY, 1);
    GetTuningInt(0, TUNING_KEY, 2);
    const auto entries = GetTuningRegistry().Entries();
    const auto found = entries.find(ThisFilesRegistryPath());
    ASSERT_NE(found, entries.end());
    EXPECT_TRUE(found->second.registered);
    EXPECT_EQ(ThisFilesRegistryPath(), __FILE__);
}

TEST(Tuning, KeyWithoutSuffixRegistersUnderItsWholePath)
{
    // Records live for the whole process, as every read site's do.
    static const TuningRecord* record = RegisterTuningKey("NEWERTYPEMODVALsome/odd/path.cpp");
    // With no ordinal,line suffix, the whole text after the marker is the path.
    ASSERT_NE(record, nullptr);
    const auto entries = GetTuningRegistry().Entries();
    EXPECT_EQ(entries.count("some/odd/path.cpp"), 1u);
}

TEST(Tuning, ConcurrentFirstReadsAreSafe)
{
    // Eight threads each make 1,000 reads of one site that may not be resolved yet. Any read that
    // does not return the default is counted.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 1000; ++i)
                if (GetTuningInt(0, TUNING_KEY, 42) != 42)
                    ++wrong;
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

struct SuffixCase {
    const char* input;
    bool found;
    const char* path;
    int ordinal;
    int line;
};

// Lets gtest name a failing parameter by its quoted input.
std::ostream& operator<<(std::ostream& out, const SuffixCase& c)
{
    return out << '"' << c.input << '"';
}

class TuningSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(TuningSuffixTest, CutsOrdinalAndLine)
{
    const SuffixCase& c = GetParam();
    std::string path = c.input;
    int ordinal = -1, line = -1;
    // Ordinal and line are compared only when a suffix was found.
    EXPECT_EQ(ParseTuningKeySuffix(path, &ordinal, &line), c.found);
    EXPECT_EQ(path, c.path);
    if (c.found) {
        EXPECT_EQ(ordinal, c.ordinal);
        EXPECT_EQ(line, c.line);
    }
}

// A suffix is digits, a comma and digits at the very end, with something left before them. A lone
// number, a comma with digits on one side only, or a text with nothing before the numbers is not a
// suffix. From game1,2,3 only the last pair is cut. When no suffix is found the path is left
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, TuningSuffixTest,
                         ::testing::Values(SuffixCase{"c:\\src\\game.cpp12,345", true, "c:\\src\\game.cpp", 12, 345},
                                           SuffixCase{"a.h0,1", true, "a.h", 0, 1},
                                           SuffixCase{"game.cpp", false, "game.cpp", 0, 0},
                                           SuffixCase{"game.cpp12", false, "game.cpp12", 0, 0},
                                           SuffixCase{"game.cpp,12", false, "game.cpp,12", 0, 0},
                                           SuffixCase{"game1,2,3", true, "game1,", 2, 3},
                                           SuffixCase{"12,34", false, "12,34", 0, 0},
                                           SuffixCase{"", false, "", 0, 0}));

} // namespace
