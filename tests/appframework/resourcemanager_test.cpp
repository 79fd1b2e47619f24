#include "appframework/resourcemanager.h"

#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "appframework/systemmanager.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using AppLib::ResourceManager;

// Opens the manager's tables to the tests.
class TestResourceManager : public ResourceManager {
public:
    using ResourceManager::ResourceManager;

    using ResourceManager::mDefaultPath;
    using ResourceManager::mFonts;
    using ResourceManager::mGroups;
    using ResourceManager::mIdPrefix;
    using ResourceManager::mImages;
    using ResourceManager::mImagesByPath;
    using ResourceManager::mSounds;

    // The ids of a group's records in manifest order, each with its kind's
    // initial ("I", "S", "F").
    std::vector<std::string> GroupIds(const std::string& name)
    {
        std::vector<std::string> ids;
        for (const BaseRes* record : mGroups.at(name))
            ids.push_back(std::string(1, "ISF"[record->mType]) + ":" + record->mId);
        return ids;
    }
};

// A manager over a fresh temporary folder, which is the current folder while
// the test runs, so that manifests name their files as the game does.
class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        manager = std::make_unique<TestResourceManager>(&device, nullptr);
        manager->SetImageFileLoader(TestImageLoader(&loads));
    }
    ~ResourceManagerTest() override
    {
        manager.reset();
        Platform::SetCurrentFolder(mSavedFolder);
    }

    // Writes the manifest under properties/ and reads it by the name the
    // game uses, with a backslash.
    bool Parse(const std::string& manifest)
    {
        mDir.Write("properties/resources.xml", manifest);
        return manager->ParseResourcesFile("properties\\resources.xml");
    }

    // A manifest of one group "G" with the given body.
    static std::string Group(const std::string& body)
    {
        return "<ResourceManifest>\n<Resources id=\"G\">\n" + body + "</Resources>\n</ResourceManifest>\n";
    }

    TempDir mDir;
    std::string mSavedFolder;
    CountingImageDevice device;
    std::atomic<int> loads { 0 };
    std::unique_ptr<TestResourceManager> manager;
};

TEST_F(ResourceManagerTest, ManifestErrorTable)
{
    const std::string inMain = " in File 'properties\\resources.xml'";
    struct Case {
        std::string manifest;
        std::string error;
    };
    const Case cases[] = {
        { "<?xml version=\"1.0\"?>\n<Manifest>\n</Manifest>\n",
            "Expecting ResourceManifest tag on Line 2" + inMain },
        { "", "Expecting ResourceManifest tag on Line 1" + inMain },
        { "<ResourceManifest>\n<Group id=\"a\"/>\n</ResourceManifest>",
            "Invalid Section 'Group' on Line 2" + inMain },
        { "<ResourceManifest>\nloose text\n<Resources id=\"a\"/></ResourceManifest>",
            "Element Not Expected 'loose text' on Line 3" + inMain },
        { "<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>",
            "No id specified. on Line 2" + inMain },
        { "<ResourceManifest>\n<Resources id=\"\">\n</Resources>\n</ResourceManifest>",
            "No id specified. on Line 2" + inMain },
        { Group("<Image path=\"a.png\"/>\nstray\n<Image path=\"b.png\"/>\n"),
            "Element Not Expected 'stray' on Line 5" + inMain },
        { Group("<Image path=\"a.png\">\n<Image path=\"b.png\"/>\n</Image>\n"),
            "Unexpected element found. on Line 4" + inMain },
        { Group("<Image path=\"a.png\">\ntext</Image>\n"), "Unexpected element found. on Line 4" + inMain },
        { Group("<Sprite path=\"a.png\"/>\n"), "Invalid Section 'Sprite' on Line 3" + inMain },
        { Group("<Image id=\"a\"/>\n"), "No path specified. on Line 3" + inMain },
        { Group("<Sound path=\"\" />\n"), "No path specified. on Line 3" + inMain },
        { Group("<Image id=\"a\" path=\"x.png\"/>\n<Image id=\"A\" path=\"y.png\"/>\n"),
            "Resource already defined. on Line 4" + inMain },
        { Group("<Font path=\"!sys:Plain\"/>\n"), "SysFont needs point size on Line 3" + inMain },
        { Group("<Font path=\"!sys:Plain\" size=\"0\"/>\n"), "SysFont needs point size on Line 3" + inMain },
        { Group("<Image path=\"a.png\"/>\n</Resourcez>\n"),
            "End 'Resourcez' Doesn't Match Start 'Resources' on Line 4" + inMain },
    };
    for (const Case& c : cases) {
        manager = std::make_unique<TestResourceManager>(&device, nullptr);
        EXPECT_FALSE(Parse(c.manifest)) << c.manifest;
        EXPECT_TRUE(manager->HadError());
        EXPECT_EQ(manager->GetErrorText(), c.error) << c.manifest;
    }
}

TEST_F(ResourceManagerTest, ErrorInAnIncludedFileNamesThatFileAndItsLine)
{
    mDir.Write("properties/more.xml",
        "<Resources id=\"More\">\n  <Image path=\"a.png\"/>\n  <Image/>\n</Resources>\n");
    EXPECT_FALSE(Parse("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"first.png\"/>\n</Resources>\n"
                       "<includexml name=\"properties/more.xml\"/>\n</ResourceManifest>\n"));
    EXPECT_EQ(manager->GetErrorText(), "No path specified. on Line 3 in File 'properties/more.xml'");
    // What was declared before the error stays declared.
    EXPECT_EQ(manager->GroupIds("G"), (std::vector<std::string> { "I:FIRST" }));
    EXPECT_EQ(manager->GroupIds("More"), (std::vector<std::string> { "I:A" }));
}

TEST_F(ResourceManagerTest, RootTagInAnIncludedFileIsAnInvalidSection)
{
    mDir.Write("properties/more.xml", "<ResourceManifest>\n</ResourceManifest>\n");
    EXPECT_FALSE(
        Parse("<ResourceManifest>\n<includexml name=\"properties/more.xml\"/>\n</ResourceManifest>\n"));
    EXPECT_EQ(manager->GetErrorText(),
        "Invalid Section 'ResourceManifest' on Line 1 in File 'properties/more.xml'");
}

TEST_F(ResourceManagerTest, MissingManifestNamesTheWorkingFolderAndThePath)
{
    EXPECT_FALSE(manager->ParseResourcesFile("properties\\none.xml"));
    EXPECT_EQ(manager->GetErrorText(),
        "Resource file not found: " + SYS()->GetCurrentDir() + "properties\\none.xml");
}

TEST_F(ResourceManagerTest, FirstErrorStaysAcrossLaterFiles)
{
    EXPECT_FALSE(Parse(Group("<Image/>\n")));
    const std::string first = manager->GetErrorText();
    EXPECT_FALSE(Parse(Group("<Sprite/>\n")));
    EXPECT_EQ(manager->GetErrorText(), first);
}

TEST_F(ResourceManagerTest, IdsAndPathsTable)
{
    ASSERT_TRUE(Parse(Group("<SetDefaults path=\"images\\ui\\\" idprefix=\"IMAGE_\"/>\n"
                            "<Image path=\"bubble.png\"/>\n"
                            "<Image id=\"Explosion\" path=\"fx/boom\"/>\n"
                            "<Image path=\"fx/boom.big.png\"/>\n"
                            "<Image path=\"!program\"/>\n"
                            "<SetDefaults path=\"images/ui\"/>\n"
                            "<Image path=\"lock.png\" id=\"lock_a\"/>\n"
                            "<SetDefaults path=\"\" idprefix=\"\" />\n"
                            "<Image path=\"lock.png\" id=\"lock_b\"/>\n"
                            "<SetDefaults path=\"some.dir\" idprefix=\"PRE\\\"/>\n"
                            "<Image path=\"file\"/>\n"
                            "<SetDefaults idprefix=\"\" />\n"
                            "<Image id=\"font_console\" path=\"x.png\"/>\n"
                            "<Image id=\"\" path=\"y.png\"/>\n")))
        << manager->GetErrorText();
    struct Case {
        std::string id;
        std::string path;
        bool programMade;
    };
    const Case cases[] = {
        { "IMAGE_BUBBLE", "images\\ui/bubble.png", false },
        { "IMAGE_EXPLOSION", "images\\ui/fx/boom", false },
        { "IMAGE_BOOM.BIG", "images\\ui/fx/boom.big.png", false },
        { "IMAGE_!PROGRAM", "!program", true },
        { "IMAGE_LOCK_A", "images/ui/lock.png", false },
        { "LOCK_B", "/lock.png", false },
        { "PREFILE", "some.dir/file", false },
        { "FONT_CONSOLE", "some.dir/x.png", false },
        // An id attribute that is present but empty leaves the prefix alone.
        { "", "some.dir/y.png", false },
    };
    EXPECT_EQ(manager->mImages.size(), std::size(cases));
    for (const Case& c : cases) {
        const auto found = manager->mImages.find(c.id);
        ASSERT_NE(found, manager->mImages.end()) << c.id;
        const ResourceManager::ImageRes& record = *found->second;
        EXPECT_EQ(record.mId, c.id);
        EXPECT_EQ(record.mPath, c.path) << c.id;
        EXPECT_EQ(record.mProgramMade, c.programMade) << c.id;
        EXPECT_EQ(record.mGroup, "G");
        EXPECT_TRUE(record.mFolder.empty());
        EXPECT_FALSE(record.mCleanable);
        EXPECT_EQ(record.mImage.Get(), nullptr) << "declaring loads nothing";
    }
    EXPECT_EQ(manager->mImages.at("IMAGE_EXPLOSION")->mAttributes,
        (std::map<std::u16string, std::u16string> { { u"id", u"Explosion" }, { u"path", u"fx/boom" } }));
}

TEST_F(ResourceManagerTest, DefaultsHoldAcrossGroupsAndFiles)
{
    ASSERT_TRUE(
        Parse("<ResourceManifest>\n<Resources id=\"A\"><SetDefaults path=\"snd/\" idprefix=\"SOUND_\"/>"
              "</Resources>\n<Resources id=\"B\"><Sound path=\"hit\"/></Resources></ResourceManifest>"));
    ASSERT_TRUE(Parse(Group("<Sound path=\"miss\"/>\n")));
    EXPECT_EQ(manager->mSounds.at("SOUND_HIT")->mPath, "snd/hit");
    EXPECT_EQ(manager->mSounds.at("SOUND_MISS")->mPath, "snd/miss");
    EXPECT_EQ(manager->mSounds.at("SOUND_MISS")->mGroup, "G");
}

TEST_F(ResourceManagerTest, GroupsWhoseNamesDifferOnlyInCaseAreOneGroup)
{
    ASSERT_TRUE(Parse("<ResourceManifest>\n"
                      "<Resources id=\"Game\"><Image path=\"a.png\"/></Resources>\n"
                      "<Resources id=\"Menu\"><Image path=\"m.png\"/></Resources>\n"
                      "<Resources id=\"GAME\"><Sound path=\"b\"/><Font path=\"c.txt\"/></Resources>\n"
                      "</ResourceManifest>\n"));
    EXPECT_EQ(manager->mGroups.size(), 2u);
    EXPECT_EQ(manager->GroupIds("game"), (std::vector<std::string> { "I:A", "S:B", "F:C" }));
    // Each record keeps the group name its element gave.
    EXPECT_EQ(manager->mImages.at("A")->mGroup, "Game");
    EXPECT_EQ(manager->mSounds.at("B")->mGroup, "GAME");
}

TEST_F(ResourceManagerTest, AnIdIsDefinedOnlyOncePerKind)
{
    ASSERT_TRUE(Parse(Group("<Image id=\"x\" path=\"x.png\"/>\n<Sound id=\"X\" path=\"x\"/>\n"
                            "<Font id=\"x\" path=\"x.txt\"/>\n")));
    EXPECT_EQ(manager->GroupIds("G"), (std::vector<std::string> { "I:X", "S:X", "F:X" }));
    EXPECT_FALSE(Parse("<ResourceManifest><Resources id=\"H\"><Sound id=\"x\" path=\"other\"/>"
                       "</Resources></ResourceManifest>"));
    EXPECT_EQ(
        manager->GetErrorText(), "Resource already defined. on Line 1 in File 'properties\\resources.xml'");
    // The rejected record is not kept anywhere.
    EXPECT_EQ(manager->mSounds.at("X")->mPath, "x");
    EXPECT_TRUE(manager->mGroups.at("H").empty());
}

TEST_F(ResourceManagerTest, SoundAttributes)
{
    ASSERT_TRUE(Parse(Group("<Sound path=\"plain\"/>\n<Sound path=\"set\" volume=\"0.5\" pan=\"-3\"/>\n"
                            "<Sound path=\"odd\" volume=\"loud\" pan=\"x\"/>\n")));
    const auto& plain = *manager->mSounds.at("PLAIN");
    EXPECT_EQ(plain.mVolume, -1);
    EXPECT_EQ(plain.mPan, 0);
    EXPECT_EQ(plain.mSoundId, -1);
    EXPECT_EQ(manager->mSounds.at("SET")->mVolume, 0.5);
    EXPECT_EQ(manager->mSounds.at("SET")->mPan, -3);
    EXPECT_EQ(manager->mSounds.at("ODD")->mVolume, -1);
    EXPECT_EQ(manager->mSounds.at("ODD")->mPan, 0);
}

TEST_F(ResourceManagerTest, FontAttributes)
{
    ASSERT_TRUE(
        Parse(Group("<SetDefaults path=\"fonts\" idprefix=\"FONT_\"/>\n"
                    "<Font id=\"console\" path=\"console.txt\" tags=\"bold, outline\" image=\"pic\"/>\n"
                    "<Font id=\"copy\" path=\"!ref:FONT_CONSOLE\"/>\n"
                    "<Font id=\"sys\" path=\"!sys:Plain\" size=\"12\" bold=\"false\" shadow=\"\" />\n")))
        << manager->GetErrorText();
    // (An empty last value needs a blank before "/>" in the XML reader.)
    const auto& console = *manager->mFonts.at("FONT_CONSOLE");
    EXPECT_EQ(console.mPath, "fonts/console.txt");
    EXPECT_EQ(console.mTags, "bold, outline");
    EXPECT_EQ(console.mImageName, "pic");
    EXPECT_FALSE(console.mSysFont);
    EXPECT_EQ(manager->mFonts.at("FONT_COPY")->mPath, "!ref:FONT_CONSOLE");
    const auto& sys = *manager->mFonts.at("FONT_SYS");
    EXPECT_TRUE(sys.mSysFont);
    EXPECT_EQ(sys.mPath, "Plain");
    EXPECT_EQ(sys.mPointSize, 12);
    EXPECT_TRUE(sys.mBold) << "present means set, whatever the value";
    EXPECT_TRUE(sys.mShadow);
    EXPECT_FALSE(sys.mItalic);
    EXPECT_FALSE(sys.mUnderline);
    EXPECT_EQ(sys.mFont, nullptr);
}

TEST_F(ResourceManagerTest, CommentsInstructionsAndTheRootsEndArePassedOver)
{
    ASSERT_TRUE(
        Parse("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- resources -->\n<ResourceManifest>\n"
              "<?note?>\n<Resources id=\"G\">\n<!-- one image -->\n<?note?>\n<Image path=\"a.png\" />\n"
              "</Resources>\n</ResourceManifest>\n"))
        << manager->GetErrorText();
    EXPECT_FALSE(manager->HadError());
    EXPECT_EQ(manager->GetErrorText(), "");
    EXPECT_EQ(manager->GroupIds("G"), (std::vector<std::string> { "I:A" }));
}

// The shared image table

TEST_F(ResourceManagerTest, APathIsLoadedOnceAndFiledUnderItsUpperCasedKey)
{
    mDir.Write("pics/Ball.img", TestImageFile(6, 4));
    bool created = false;
    const ImageRef first = manager->GetImageThreadSafe("pics/Ball.img", &created);
    EXPECT_TRUE(created);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->GetWidth(), 6);
    EXPECT_EQ(first.Get()->GetName(), "pics/Ball.img");
    EXPECT_EQ(device.added, 2) << "made, then registered again by the manager";

    const ImageRef second = manager->GetImageThreadSafe("PICS/ball.IMG", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(manager->mImagesByPath.size(), 1u);

    const auto& record = *manager->mImages.at("PICS/BALL.IMG");
    EXPECT_EQ(record.mPath, "PICS/BALL.IMG");
    EXPECT_EQ(record.mImage.Get(), first.Get());
    EXPECT_FALSE(record.mCleanable);
    EXPECT_TRUE(record.mGroup.empty());
    EXPECT_EQ(manager->mImagesByPath.at("PICS/BALL.IMG")->mRefCount, 3);
}

TEST_F(ResourceManagerTest, AFailedPathIsNotTriedAgain)
{
    bool created = false;
    EXPECT_EQ(manager->GetImageThreadSafe("missing.img", &created).Get(), nullptr);
    EXPECT_TRUE(created);
    mDir.Write("missing.img", TestImageFile(2, 2));
    EXPECT_EQ(manager->GetImageThreadSafe("missing.img", &created).Get(), nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(manager->HadError()) << "a path request records no error";
    EXPECT_EQ(manager->mImages.count("MISSING.IMG"), 1u);
}

TEST_F(ResourceManagerTest, ProgramPathGetsAnEmptyImageAndNoRecord)
{
    const ImageRef image = manager->GetImageThreadSafe("!screen", nullptr);
    ASSERT_NE(image.Get(), nullptr);
    EXPECT_EQ(image.Get()->GetWidth(), 0);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(manager->mImages.empty());
    EXPECT_EQ(manager->mImagesByPath.count("!SCREEN"), 1u);
}

TEST_F(ResourceManagerTest, PathRecordsFollowTheCleanableMarkAndNeverReplaceARecord)
{
    mDir.Write("a.img", TestImageFile(1, 1));
    mDir.Write("b.img", TestImageFile(1, 1));
    ASSERT_TRUE(Parse(Group("<Image id=\"B.IMG\" path=\"elsewhere.png\"/>\n")));
    const ResourceManager::ImageRes* declared = manager->mImages.at("B.IMG").get();

    manager->SetMarkNewCleanable(true);
    manager->GetImageThreadSafe("a.img", nullptr);
    manager->GetImageThreadSafe("b.img", nullptr);
    EXPECT_TRUE(manager->mImages.at("A.IMG")->mCleanable);
    EXPECT_EQ(manager->mImages.at("B.IMG").get(), declared);
    EXPECT_EQ(declared->mImage.Get(), nullptr);
}

TEST_F(ResourceManagerTest, DestroyingTheManagerDeletesEveryImage)
{
    mDir.Write("a.img", TestImageFile(3, 3));
    manager->GetImageThreadSafe("a.img", nullptr);
    manager->GetImageThreadSafe("!made", nullptr);
    manager->GetImageThreadSafe("gone.img", nullptr);
    manager.reset();
    EXPECT_EQ(device.removed, 2);
}

TEST_F(ResourceManagerTest, ASecondRequestForAPathBeingLoadedWaitsForTheImage)
{
    mDir.Write("slow.img", TestImageFile(5, 5));
    std::mutex mutex;
    std::condition_variable changed;
    bool loading = false;
    bool release = false;
    auto fileLoader = TestImageLoader(&loads);
    manager->SetImageFileLoader([&](IGraphicsDevice* d, const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        loading = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        return fileLoader(d, path);
    });

    ImageRef firstImage;
    std::thread first([&] { firstImage = manager->GetImageThreadSafe("slow.img", nullptr); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return loading; });
    }
    ImageRef secondImage;
    bool created = true;
    std::thread second([&] { secondImage = manager->GetImageThreadSafe("SLOW.IMG", &created); });
    // Give the second request time to find the entry while it is loading.
    // A correct manager passes however this sleep turns out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    first.join();
    second.join();

    ASSERT_NE(firstImage.Get(), nullptr);
    EXPECT_EQ(secondImage.Get(), firstImage.Get());
    EXPECT_FALSE(created);
    EXPECT_EQ(loads, 1);
}

TEST(ResourceManagerExceptionTest, CarriesItsMessage)
{
    try {
        throw AppLib::ResourceManagerException("Image resource not found: IMAGE_X");
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Image resource not found: IMAGE_X");
    }
}

} // namespace
