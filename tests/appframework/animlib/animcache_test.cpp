/*
 * Tests the anim manager's cache. It keeps one template per name, lower-cased and stripped of a
 * default extension, and hands out counted copies that point back to that template. The fixture
 * makes a temporary folder current, gives a resource manager a loader for test images, installs
 * that resource manager in an application, and then builds the manager on the system's device. The
 * tests follow a template's reference count through handing out, release, revival and purge. They
 * also cover the lookup order (m5k file first, then the movie, then an image), the global manager
 * behind the free functions, and clones.
 */
#include "appframework/animlib/anim.h"

#include "appframework/appbase.h"
#include "appframework/console.h"
#include "appframework/platform/files.h"
#include "appframework/resourcemanager.h"
#include "appframework/textutil.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/m5k_fixtures.h"
#include "support/movie_fixtures.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AnimLib::AnimManager;

// An application on the test's system manager whose resource manager the
// test owns.
class CacheApp : public AppLib::AppBase {
public:
    // Points the application at the fixture's resource manager, so image lookups made through the
    // application reach the test image loader.
    CacheApp(SystemManager& system, AppLib::ResourceManager& resources)
        : AppBase(system)
    {
        mResourceManager = &resources;
    }
    // Cleared so the base class no longer holds the fixture-owned resource manager once this
    // object is torn down.
    ~CacheApp() override { mResourceManager = nullptr; }
};

// A cache over a fresh current folder read through a file layer of its own,
// with an application whose resource manager loads test image files.
class AnimCacheTest : public ::testing::Test {
protected:
    AnimCacheTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        mResources.SetImageFileLoader(TestImageLoader());
        // The manager is created last, after the resources and the application exist.
        mManager = std::make_unique<AnimManager>(mScoped.system.device);
    }
    ~AnimCacheTest() override
    {
        // The manager is reset first, so its templates are released while the temporary folder is
        // still current and the resources are still alive.
        mManager.reset();
        Platform::SetCurrentFolder(mSavedFolder);
    }

    void Write(const std::string& name, const std::string& bytes) { mDir.Write(name, bytes); }
    // Whether a log line holds the text.
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string>& lines = mScoped.system.logLines;
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
    // Members initialise in declaration order, so mScoped exists before the resources and the
    // application use its device and sound.
    AppLib::ResourceManager mResources { mScoped.system.device, &mScoped.system.sound };
    CacheApp mApp { mScoped.system, mResources };
    std::unique_ptr<AnimManager> mManager;
};

TEST_F(AnimCacheTest, NamesInAnyCaseShareOneTemplate)
{
    Write("anims/logo.m5k", SampleM5k().Bytes());
    // The names differ only in case but share one template, stored under the lower-case key
    // "anims/logo" that has no extension.
    Anim* first = mManager->GetAnim("Anims/LOGO");
    Anim* second = AnimLib::GetAnim("anims/logo");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AnimLib::gAnimManager, mManager.get());
    EXPECT_EQ(first->mTemplate, second->mTemplate);
    Anim* anim = first->mTemplate;
    EXPECT_EQ(anim->mRefCount, 2);
    EXPECT_EQ(anim->mManager, mManager.get());
    EXPECT_EQ(anim->mKind, AnimLib::ANIM_KIND_BAKED);
    EXPECT_EQ(first->mRefCount, 1) << "a handed-out copy holds one reference";
    EXPECT_EQ(first->mManager, mManager.get());
    ASSERT_EQ(mManager->mTemplates.size(), 1u);
    EXPECT_EQ(mManager->mTemplates.begin()->first, "anims/logo");
    first->Release();
    second->Release();
}

TEST_F(AnimCacheTest, AnUnusedTemplateIsRevivedUntilAPurgeFreesIt)
{
    Write("anims/logo.m5k", SampleM5k().Bytes());
    Anim* copy = mManager->GetAnim("anims/logo");
    Anim* anim = copy->mTemplate;
    copy->Release();
    // Releasing the last copy leaves the template at zero references, marked unused rather than
    // freed.
    EXPECT_EQ(anim->mRefCount, 0);
    EXPECT_TRUE(anim->mUnused);
    copy = mManager->GetAnim("anims/logo");
    EXPECT_EQ(copy->mTemplate, anim) << "revived, not loaded again";
    EXPECT_EQ(anim->mRefCount, 1);
    // Purging skips a template that is still referenced, and frees it only after the last copy is
    // released.
    mManager->PurgeUnused();
    EXPECT_EQ(mManager->mTemplates.size(), 1u) << "a template in use stays";
    copy->Release();
    mManager->PurgeUnused();
    EXPECT_TRUE(mManager->mTemplates.empty());

    // The next request loads the file again.
    M5kBytes faster;
    // The new file's header asks for frame rate 12, which shows the next request reads the file
    // again instead of reusing the purged template.
    faster.Header().Chunk("HDR ", M5kBytes().U16(1).U32(0).Zeros(16).U16(12).Zeros(16 + 24));
    Write("anims/logo.m5k", faster.Bytes());
    copy = mManager->GetAnim("anims/logo");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mFrameRate, 12);
    copy->Release();
}

TEST_F(AnimCacheTest, APreloadedTemplateOutlivesEveryPurge)
{
    Write("anims/logo.m5k", HeaderOnlyM5k().Bytes());
    // Preload fails for a missing file. A preloaded template keeps one reference, so no number of
    // purges removes it.
    EXPECT_TRUE(mManager->Preload("anims/logo"));
    EXPECT_FALSE(mManager->Preload("anims/none"));
    for (int i = 0; i < 3; ++i)
        mManager->PurgeUnused();
    ASSERT_EQ(mManager->mTemplates.count("anims/logo"), 1u);
    EXPECT_EQ(mManager->mTemplates.at("anims/logo")->mRefCount, 1);
}

TEST_F(AnimCacheTest, TheM5kFileComesFirstAndTheMovieSecond)
{
    Write("anims/both.m5k", HeaderOnlyM5k().Bytes());
    Write("anims/both.swf", SampleMovie());
    Write("anims/movie.swf", SampleMovie(true));
    Anim* both = mManager->GetAnim("anims/both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->mKind, AnimLib::ANIM_KIND_BAKED);
    // With both files present the m5k file wins, and the log never mentions the movie.
    EXPECT_FALSE(Logged("both.swf")) << "the movie is never looked at";
    both->Release();

    Anim* movie = mManager->GetAnim("Anims/Movie");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mKind, AnimLib::ANIM_KIND_MOVIE);
    // The template's name keeps the .swf extension, while its cache key drops it.
    EXPECT_EQ(movie->mTemplate->mName, "anims/movie.swf");
    EXPECT_EQ(movie->mTemplate->mManager, mManager.get());
    EXPECT_EQ(mManager->mTemplates.count("anims/movie"), 1u);
    ASSERT_NE(movie->mRootSpriteInstance, nullptr) << "a copy plays an instance of its own";
    EXPECT_NE(movie->mRootSpriteInstance, movie->mTemplate->mRootSpriteInstance);
    movie->Release();

    // An explicit .swf extension loads only that file, and the key keeps the extension.
    Anim* named = mManager->GetAnim("anims/both.swf");
    ASSERT_NE(named, nullptr) << "another extension skips the m5k file";
    EXPECT_EQ(named->mKind, AnimLib::ANIM_KIND_MOVIE);
    EXPECT_EQ(mManager->mTemplates.count("anims/both.swf"), 1u);
    named->Release();
}

TEST_F(AnimCacheTest, ADamagedFileFallsBackToTheMovieAndLeavesNoTemplateBehind)
{
    // A file cut to 100 bytes is reported as damaged. The movie is tried next, and since there is
    // none the result is null and no template is kept.
    Write("anims/bad.m5k", SampleM5k().Bytes().substr(0, 100));
    EXPECT_EQ(mManager->GetAnim("anims/bad"), nullptr);
    EXPECT_TRUE(Logged("anims/bad.m5k is damaged"));
    EXPECT_TRUE(Logged("Anim::LoadAnim: 'anims/bad.swf'"));
    EXPECT_TRUE(mManager->mTemplates.empty());

    // The failure is not remembered: once the movie exists, the same name loads it.
    Write("anims/bad.swf", SampleMovie());
    Anim* movie = mManager->GetAnim("anims/bad");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mKind, AnimLib::ANIM_KIND_MOVIE);
    movie->Release();
}

TEST_F(AnimCacheTest, AnImageStandsInForAMissingAnimAndAnUnknownNameEndsNothing)
{
    // With no anim file of either kind, the name is loaded as an image through the resource
    // manager.
    Write("images/flag", TestImageFile(8, 4));
    Anim* flag = mManager->GetAnim("Images/Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->mKind, AnimLib::ANIM_KIND_IMAGE);
    EXPECT_EQ(flag->mRect.width, 8);
    EXPECT_EQ(flag->mRefCount, 1);
    ASSERT_EQ(mManager->mTemplates.count("images/flag"), 1u) << "kept under the image's name";
    EXPECT_EQ(mManager->mTemplates.at("images/flag")->mName, "images/flag");

    AppLib::Console console;
    // The dump goes to the console created above, one line per template with its name and
    // reference count.
    mManager->DumpRefs();
    ASSERT_EQ(console.mOutputLines.size(), 1u);
    EXPECT_EQ(WStringToString(console.mOutputLines[0]).find("  images/flag   1 refs"), 0u);

    EXPECT_EQ(mManager->GetAnim("images/none"), nullptr) << "and the program goes on";
    flag->Release();
}

TEST_F(AnimCacheTest, AnImageAnimIsKeptUnderTheImagesName)
{
    Write("images/flag", TestImageFile(8, 4));
    ImageRef image = mResources.GetImage("images/flag", false, false);
    ASSERT_NE(image.Get(), nullptr);
    // Copies made from an image share one template that the manager owns, but each copy's own
    // manager stays null.
    Anim* first = AnimLib::GetAnimFromImage(image);
    Anim* second = mManager->GetAnimFromImage(image);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mTemplate, second->mTemplate);
    EXPECT_EQ(first->mTemplate->mRefCount, 2);
    EXPECT_EQ(first->mTemplate->mManager, mManager.get());
    EXPECT_EQ(first->mManager, nullptr);
    EXPECT_EQ(mManager->GetAnimFromImage(ImageRef()), nullptr);
    first->Release();
    second->Release();
}

TEST_F(AnimCacheTest, ACloneHoldsNoReference)
{
    Write("anims/logo.m5k", HeaderOnlyM5k().Bytes());
    Anim* copy = mManager->GetAnim("anims/logo");
    // A clone shares the template and adds a reference to it, but starts with no reference count
    // of its own, so a single Release frees it.
    Anim* clone = AnimLib::CloneAnim(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->mTemplate, copy->mTemplate);
    EXPECT_EQ(clone->mRefCount, 0);
    EXPECT_EQ(copy->mTemplate->mRefCount, 2);
    clone->Release();
    EXPECT_EQ(copy->mTemplate->mRefCount, 1) << "one release freed the clone";
    EXPECT_EQ(AnimLib::CloneAnim(nullptr), nullptr);
    copy->Release();
}

TEST_F(AnimCacheTest, OnlyTheFirstManagerServesTheFreeFunctionsAndNoneGivesNull)
{
    Write("anims/logo.m5k", HeaderOnlyM5k().Bytes());
    {
        // A second manager does not replace the global one, and destroying it leaves the global
        // one in place.
        AnimManager second(mScoped.system.device);
        EXPECT_EQ(AnimLib::gAnimManager, mManager.get());
    }
    EXPECT_EQ(AnimLib::gAnimManager, mManager.get());
    Anim* copy = AnimLib::GetAnim("anims/logo");
    ASSERT_NE(copy, nullptr);
    Anim* clone = AnimLib::CloneAnim(copy);
    clone->Release();
    copy->Release();
    // Once the first manager is gone, the global pointer is null and every free function returns
    // null, even when cloning a standalone anim.
    mManager.reset();
    EXPECT_EQ(AnimLib::gAnimManager, nullptr);
    EXPECT_EQ(AnimLib::GetAnim("anims/logo"), nullptr);
    EXPECT_EQ(AnimLib::GetAnimFromImage(ImageRef()), nullptr);
    Anim source;
    EXPECT_EQ(AnimLib::CloneAnim(&source), nullptr);
}

} // namespace
