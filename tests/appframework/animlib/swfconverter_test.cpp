#include "appframework/animlib/swfconverter.h"

#include "appframework/animlib/anim.h"
#include "appframework/platform/files.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/movie_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace TEST_FILE_SCOPE {

namespace fs = std::filesystem;

TEST(WildcardMatchTest, PatternsMatchByteByByteFromTheStart)
{
    struct Case {
        const char* pattern;
        const char* subject;
        bool matches;
    };
    // The cases show that matching is case-sensitive, that '?' needs exactly one character, that
    // the subject must be used up unless a '*' is reached, and that an empty pattern matches only
    // an empty subject.
    const Case cases[] = {
        { "images/cutscenes/*.swf", "images/cutscenes/intro.swf", true },
        { "images/cutscenes/*.swf", "images/ui/cutscenes/intro.swf", false },
        { "images/cutscenes/*.swf", "images/cutscenes/intro.SWF", false },
        { "a*b", "a", true }, // the '*' meets a used-up subject
        { "a*b", "ab", true },
        { "a*b", "axxb", true },
        { "a*b", "axx", false },
        { "a?c", "abc", true },
        { "a?c", "ac", false },
        { "*", "", true },
        { "", "", true },
        { "", "a", false },
        { "A", "a", false },
        { "abc", "ab", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimLib::WildcardMatch(c.pattern, c.subject), c.matches) << c.pattern << " / " << c.subject;
}

// A tree of movies in a fresh folder that is the current one.
class SwfConverterTest : public ::testing::Test {
protected:
    SwfConverterTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        // The previous folder is saved in the initializer list, before this call changes it.
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
    }
    // The body runs before any member is destroyed, so the temporary folder is no longer current
    // when mDir removes it.
    ~SwfConverterTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // Runs the converter over "images/*", recursing and verbose; answers
    // what it printed.
    std::string Convert(bool force = false, bool recurse = true)
    {
        testing::internal::CaptureStdout();
        // Standard error is captured too, then thrown away, so only standard output is compared.
        testing::internal::CaptureStderr();
        AnimLib::ConvertSwfFolder("images/*", force, recurse, true, false);
        testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout();
    }
    bool Exists(const std::string& name) const { return fs::exists(mDir.File(name)); }
    // Puts the file's last-write time the given seconds later.
    void Touch(const std::string& name, int seconds)
    {
        const fs::path path = mDir.File(name);
        // Moves the file's last-write time forward, making it newer than an m5k baked from it.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
};

bool Holds(const std::string& output, const std::string& text)
{
    return output.find(text) != std::string::npos;
}

TEST_F(SwfConverterTest, MoviesAreBakedBesideThemAndOnlyAgainWhenTheyChange)
{
    mDir.Write("images/one.swf", SampleMovie());
    mDir.Write("images/sub/TWO.SWF", ClipMovie(2, 2));
    mDir.Write("images/.hidden/three.swf", SampleMovie());
    mDir.Write("images/x.sw", SampleMovie());
    mDir.Write("images/cutscenes/intro.swf", SampleMovie());
    mDir.Write("images/ui/cutscenes/intro.swf", SampleMovie());
    // A compressed signature over bytes that are not a deflate stream, so loading this file fails.
    mDir.Write("images/broken.swf", "CWS\x0A\x40\x00\x00\x00not deflated");
    // The pattern is matched from the start of the relative path, so only the top-level cutscenes
    // folder is skipped.
    AnimLib::AddSwfIgnorePattern("images/cutscenes/*.swf");

    const std::string first = Convert();
    EXPECT_TRUE(Holds(first, "Processing folder '" + Platform::GetCurrentFolder() + "'\n"));
    EXPECT_TRUE(Exists("images/one.m5k"));
    EXPECT_TRUE(Exists("images/sub/TWO.m5k")) << "the extension is compared without regard to case";
    EXPECT_TRUE(Exists("images/ui/cutscenes/intro.m5k")) << "the ignore pattern is anchored at the start";
    EXPECT_FALSE(Exists("images/cutscenes/intro.m5k"));
    EXPECT_TRUE(Holds(first, "Ignoring images/cutscenes/intro.swf\n"));
    EXPECT_FALSE(Exists("images/.hidden/three.m5k")) << "dot folders are not entered";
    EXPECT_FALSE(Exists("images/x.m5k"));
    EXPECT_TRUE(Holds(first, "Error loading SWF for 'images/broken.swf'\n"));
    EXPECT_FALSE(Exists("images/broken.m5k"));
    EXPECT_TRUE(Holds(first, "DONE\n"));

    AnimLib::Anim baked;
    ASSERT_TRUE(baked.LoadM5k(false, "images/one.m5k"));
    EXPECT_EQ(baked.mFrames.size(), 5u);
    // The baked SampleMovie keeps its 5 frames and 2 labels.
    EXPECT_EQ(baked.mLabels.size(), 2u);

    // A second run finds each m5k up to date and prints no "DONE".
    const std::string second = Convert();
    EXPECT_TRUE(Holds(second, "images/one.m5k is already up to date\n"));
    EXPECT_TRUE(Holds(second, "images/sub/TWO.m5k is already up to date\n"));
    EXPECT_FALSE(Holds(second, "DONE"));

    // Only one.swf is now newer than its m5k, so only it is baked again.
    Touch("images/one.swf", 10);
    const std::string third = Convert();
    EXPECT_FALSE(Holds(third, "images/one.m5k is already up to date"));
    EXPECT_TRUE(Holds(third, "images/sub/TWO.m5k is already up to date\n"));
    EXPECT_TRUE(Holds(third, "DONE\n"));

    // Forcing bakes everything, whatever the file times.
    const std::string forced = Convert(true);
    EXPECT_FALSE(Holds(forced, "is already up to date"));
}

TEST_F(SwfConverterTest, WithoutRecursionOnlyTheFolderItselfIsConverted)
{
    mDir.Write("images/top.swf", ClipMovie(1, 1));
    mDir.Write("images/deeper/low.swf", ClipMovie(1, 1));
    // Convert with recursion off leaves images/deeper untouched.
    Convert(false, false);
    EXPECT_TRUE(Exists("images/top.m5k"));
    EXPECT_FALSE(Exists("images/deeper/low.m5k"));
}

TEST_F(SwfConverterTest, AMissingFolderHoldsNothingToConvertAndIsNoError)
{
    // With no images folder the run prints no find error.
    EXPECT_FALSE(Holds(Convert(), "Error in FindFirstFile"));
}

} // namespace
