/*
 * Checks the resource manager from end to end. It covers parsing XML manifests into per-kind
 * record tables and named groups, the shared image table keyed by upper-cased path, and loading a
 * group step by step. It also covers on-demand look-up by path or id, removal and cleaning, and
 * requests made from two threads at once. Each test runs in a fresh temporary folder, which is
 * made the current folder so that manifests name files relative to it. A counting image loader and
 * a recording sound manager let each test count loads and see sound ids, volumes and pans. A
 * subclass opens the manager's protected tables so tests can inspect records directly.
 */
#include "appframework/resourcemanager.h"

#include "appframework/appbase.h"
#include "appframework/image.h"
#include "appframework/imagefont.h"
#include "appframework/platform/files.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "support/borrowing_app.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace TEST_FILE_SCOPE {

using AppLib::ResourceManager;

// A sound manager that loads only the names listed in files, hands out the
// lowest free of capacity ids, and records what it is told.
class RecordingSoundManager : public AppLib::SoundManager {
public:
    bool IsAvailable() override { return true; }
    bool Initialized() override { return true; }
    int FindSoundId(const std::string&, bool) override { return -1; }
    // Counts every call, failed ones included, so tests can tell that a failed path was not tried
    // again; only names in files load, filed under the id the manager chose.
    bool LoadSound(int id, const std::string& name) override
    {
        ++loadCalls;
        if (files.count(name) == 0)
            return false;
        loaded[id] = name;
        return true;
    }
    // Erasing the id frees it for GetFreeSoundId again, which lets a test see a deleted group hand
    // its sound ids back.
    void ReleaseSound(int id) override { loaded.erase(id); }
    void SetVolume(float, int) override { }
    // Written only when the manager makes the call, so a missing key in volumes or pans shows the
    // call was skipped.
    bool SetBaseVolume(int id, float volume) override
    {
        volumes[id] = volume;
        return true;
    }
    bool SetBasePan(int id, float pan) override
    {
        pans[id] = pan;
        return true;
    }
    AppLib::SoundInstance* GetInstanceForStream(AppLib::SoundInstance*) override { return nullptr; }
    AppLib::SoundInstance* GetSoundInstance(int) override { return nullptr; }
    AppLib::SoundInstance* CreateEmptyInstance() override { return nullptr; }
    void ReleaseSounds() override { loaded.clear(); }
    void ReleaseInstances() override { }
    double GetMasterVolume() override { return 1.0; }
    void SetMasterVolume(float) override { }
    void Reserved() override { }
    void Init(Platform::WindowHandle, bool) override { }
    void StopSound(int) override { }
    void PauseAll(bool) override { }
    // Returns the lowest id below capacity that is not in loaded, so the first sound gets 0; with
    // capacity 0 it always returns -1.
    int GetFreeSoundId() override
    {
        for (int id = 0; id < capacity; ++id) {
            if (loaded.count(id) == 0)
                return id;
        }
        return -1;
    }
    uint32_t GetNumSounds() override { return static_cast<uint32_t>(loaded.size()); }
    AppLib::SoundInstance* CreateStreamBuffer(int, int, int, const void*, uint32_t) override
    {
        return nullptr;
    }

    std::set<std::string> files;
    std::map<int, std::string> loaded;
    std::map<int, float> volumes;
    std::map<int, float> pans;
    // Tests lower this before loading to make GetFreeSoundId fail.
    int capacity = AppLib::SoundManager::kMaxSounds;
    int loadCalls = 0;
};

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
    using ResourceManager::mLoadedGroups;
    using ResourceManager::mSounds;

    // The ids of a group's records in manifest order, each with its kind's
    // initial ("I", "S", "F").
    std::vector<std::string> GroupIds(const std::string& name)
    {
        // Indexing "ISF" by mType gives the kind letter, so a sound record with id B reads "S:B".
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
    // The current folder is saved and switched before the manager is made, and the installed
    // loader adds one to loads for each file it loads.
    ResourceManagerTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        manager = std::make_unique<TestResourceManager>(&device, &sounds);
        manager->SetImageFileLoader(TestImageLoader(&loads));
    }
    ~ResourceManagerTest() override
    {
        // The manager goes first, while the folder is still the temporary one and before the
        // device and sound manager it was given are destroyed.
        manager.reset();
        Platform::SetCurrentFolder(mSavedFolder);
    }

    // Writes the manifest under properties/ and reads it by the name the
    // game uses, with a backslash.
    bool Parse(const std::string& manifest)
    {
        // Written with a forward slash and read with a backslash, so each parse also checks that
        // the manager maps backslashes to folder separators; errors still quote the name exactly
        // as passed.
        mDir.Write("properties/resources.xml", manifest);
        return manager->ParseResourcesFile("properties\\resources.xml");
    }

    // A manifest of one group "G" with the given body.
    static std::string Group(const std::string& body)
    {
        // The root sits on the manifest's first line and the group on its second, so the body
        // starts on the third line, which the expected error lines below count from.
        return "<ResourceManifest>\n<Resources id=\"G\">\n" + body + "</Resources>\n</ResourceManifest>\n";
    }

    TempDir mDir;
    std::string mSavedFolder;
    CountingImageDevice device;
    RecordingSoundManager sounds;
    // Atomic because loads also happen on other threads in the threading tests.
    std::atomic<int> loads { 0 };
    std::unique_ptr<TestResourceManager> manager;
};

TEST_F(ResourceManagerTest, ManifestErrorTable)
{
    // Every manifest error ends with the file name as it was passed to ParseResourcesFile,
    // backslash included.
    const std::string inMain = " in File 'properties\\resources.xml'";
    struct Case {
        std::string manifest;
        std::string error;
    };
    // Text between tags is reported on the line where the next tag starts. In the "stray" case the
    // text is on the fourth line but the error names the fifth. Ids are upper-cased, so "a" and
    // "A" clash. A size of 0 counts the same as no point size.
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
        // A fresh manager for each case, since the first error stays recorded across parses;
        // parsing needs no sound manager, so none is given.
        manager = std::make_unique<TestResourceManager>(&device, nullptr);
        EXPECT_FALSE(Parse(c.manifest)) << c.manifest;
        EXPECT_TRUE(manager->HadError());
        EXPECT_EQ(manager->GetErrorText(), c.error) << c.manifest;
    }
}

TEST_F(ResourceManagerTest, ErrorInAnIncludedFileNamesThatFileAndItsLine)
{
    // In the included file the Image without a path is on that file's third line.
    mDir.Write("properties/more.xml",
        "<Resources id=\"More\">\n  <Image path=\"a.png\"/>\n  <Image/>\n</Resources>\n");
    EXPECT_FALSE(Parse("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"first.png\"/>\n</Resources>\n"
                       "<includexml name=\"properties/more.xml\"/>\n</ResourceManifest>\n"));
    // The included file is named by its name attribute as written, and the line count starts at
    // the top of that file.
    EXPECT_EQ(manager->GetErrorText(), "No path specified. on Line 3 in File 'properties/more.xml'");
    // What was declared before the error stays declared.
    EXPECT_EQ(manager->GroupIds("G"), (std::vector<std::string> { "I:FIRST" }));
    // The included group keeps the image parsed before the bad element, and the bad element adds
    // nothing.
    EXPECT_EQ(manager->GroupIds("More"), (std::vector<std::string> { "I:A" }));
}

TEST_F(ResourceManagerTest, RootTagInAnIncludedFileIsAnInvalidSection)
{
    // The root tag is accepted only in the main file; inside an included file it is just another
    // unknown section.
    mDir.Write("properties/more.xml", "<ResourceManifest>\n</ResourceManifest>\n");
    EXPECT_FALSE(
        Parse("<ResourceManifest>\n<includexml name=\"properties/more.xml\"/>\n</ResourceManifest>\n"));
    EXPECT_EQ(manager->GetErrorText(),
        "Invalid Section 'ResourceManifest' on Line 1 in File 'properties/more.xml'");
}

TEST_F(ResourceManagerTest, MissingManifestNamesAPathAUserCanOpen)
{
    EXPECT_FALSE(manager->ParseResourcesFile("properties\\none.xml"));
    // The backslash becomes a slash and the current folder is put in front, giving a full path.
    EXPECT_EQ(manager->GetErrorText(),
        "Resource file not found: " + SYS()->GetCurrentDir() + "/properties/none.xml");
}

TEST_F(ResourceManagerTest, FirstErrorStaysAcrossLaterFiles)
{
    EXPECT_FALSE(Parse(Group("<Image/>\n")));
    const std::string first = manager->GetErrorText();
    // The second manifest fails as well, but the recorded text is still the first one.
    EXPECT_FALSE(Parse(Group("<Sprite/>\n")));
    EXPECT_EQ(manager->GetErrorText(), first);
}

TEST_F(ResourceManagerTest, IdsAndPathsTable)
{
    // Ids without an id attribute come from the file name with its last extension dropped,
    // upper-cased and prefixed, so fx/boom.big.png with prefix IMAGE_ gives IMAGE_BOOM.BIG. A
    // trailing backslash on the default path or the prefix is dropped and an inner one is kept. In
    // every case here a slash joins path and file, even after an empty default path, which gives
    // /lock.png.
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
        // True for paths starting with "!", which take the id prefix but not the default path.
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
    // Nine records for nine declarations, so none replaced another.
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
    // The raw attributes are kept as written, before the prefix and upper-casing are applied.
    EXPECT_EQ(manager->mImages.at("IMAGE_EXPLOSION")->mAttributes,
        (std::map<std::u16string, std::u16string> { { u"id", u"Explosion" }, { u"path", u"fx/boom" } }));
}

TEST_F(ResourceManagerTest, DefaultsHoldAcrossGroupsAndFiles)
{
    // Defaults set inside group A still apply in group B and in the next file parsed, so they live
    // in the manager rather than in a group or file.
    ASSERT_TRUE(
        Parse("<ResourceManifest>\n<Resources id=\"A\"><SetDefaults path=\"snd/\" idprefix=\"SOUND_\"/>"
              "</Resources>\n<Resources id=\"B\"><Sound path=\"hit\"/></Resources></ResourceManifest>"));
    // This second file has no SetDefaults of its own.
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
    // Game and GAME merge into one group, and looking a group up by name ignores case as well.
    EXPECT_EQ(manager->mGroups.size(), 2u);
    EXPECT_EQ(manager->GroupIds("game"), (std::vector<std::string> { "I:A", "S:B", "F:C" }));
    // Each record keeps the group name its element gave.
    EXPECT_EQ(manager->mImages.at("A")->mGroup, "Game");
    EXPECT_EQ(manager->mSounds.at("B")->mGroup, "GAME");
}

TEST_F(ResourceManagerTest, AnIdIsDefinedOnlyOncePerKind)
{
    // The same id in three kinds makes three records, since each kind has its own table.
    ASSERT_TRUE(Parse(Group("<Image id=\"x\" path=\"x.png\"/>\n<Sound id=\"X\" path=\"x\"/>\n"
                            "<Font id=\"x\" path=\"x.txt\"/>\n")));
    EXPECT_EQ(manager->GroupIds("G"), (std::vector<std::string> { "I:X", "S:X", "F:X" }));
    EXPECT_FALSE(Parse("<ResourceManifest><Resources id=\"H\"><Sound id=\"x\" path=\"other\"/>"
                       "</Resources></ResourceManifest>"));
    EXPECT_EQ(
        manager->GetErrorText(), "Resource already defined. on Line 1 in File 'properties\\resources.xml'");
    // The rejected record is not kept anywhere.
    EXPECT_EQ(manager->mSounds.at("X")->mPath, "x");
    // Group H exists even though its only element was rejected.
    EXPECT_TRUE(manager->mGroups.at("H").empty());
}

TEST_F(ResourceManagerTest, SoundAttributes)
{
    ASSERT_TRUE(Parse(Group("<Sound path=\"plain\"/>\n<Sound path=\"set\" volume=\"0.5\" pan=\"-3\"/>\n"
                            "<Sound path=\"odd\" volume=\"loud\" pan=\"x\"/>\n")));
    const auto& plain = *manager->mSounds.at("PLAIN");
    // A volume of -1 marks one that was not given; the sound id stays -1 until the sound loads.
    EXPECT_EQ(plain.mVolume, -1);
    EXPECT_EQ(plain.mPan, 0);
    EXPECT_EQ(plain.mSoundId, -1);
    EXPECT_EQ(manager->mSounds.at("SET")->mVolume, 0.5);
    EXPECT_EQ(manager->mSounds.at("SET")->mPan, -3);
    // Values that do not parse as numbers fall back to the defaults.
    EXPECT_EQ(manager->mSounds.at("ODD")->mVolume, -1);
    EXPECT_EQ(manager->mSounds.at("ODD")->mPan, 0);
}

TEST_F(ResourceManagerTest, FontAttributes)
{
    // tags and image keep their text, and a !ref: path is stored whole, while the !sys: prefix is
    // cut off and the rest names the system font.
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
    // A leading byte sequence, the XML declaration, comments and processing instructions are all
    // passed over without error, both in the root and inside the group.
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
    // created reports whether this call made the table entry.
    const ImageRef first = manager->GetImageThreadSafe("pics/Ball.img", &created);
    EXPECT_TRUE(created);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->GetWidth(), 6);
    // The image keeps the path as requested, not upper-cased.
    EXPECT_EQ(first.Get()->GetName(), "pics/Ball.img");
    EXPECT_EQ(device.added, 2) << "made, then registered again by the manager";

    // Path look-up ignores case: the other spelling finds the same entry and the loader runs only
    // once.
    const ImageRef second = manager->GetImageThreadSafe("PICS/ball.IMG", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(manager->mImagesByPath.size(), 1u);

    // Both the record's id and its mPath are the upper-cased path; a path record belongs to no
    // group and, made without the cleanable mark, is not cleanable.
    const auto& record = *manager->mImages.at("PICS/BALL.IMG");
    EXPECT_EQ(record.mPath, "PICS/BALL.IMG");
    EXPECT_EQ(record.mImage.Get(), first.Get());
    EXPECT_FALSE(record.mCleanable);
    EXPECT_TRUE(record.mGroup.empty());
    // The count of 3 matches the ImageRefs holding the image here: first, second and the record's
    // mImage.
    EXPECT_EQ(manager->mImagesByPath.at("PICS/BALL.IMG")->mRefCount, 3);
}

TEST(ResourceManagerDeviceTest, WithoutALoaderTheDeviceLoadsTheFileByThePathAsGiven)
{
    // Loads a new Image on each call and records each path it is asked for.
    struct LoadingDevice : CountingImageDevice {
        Image* LoadImage(const std::string& path, Image*) override
        {
            paths.push_back(path);
            return new Image(this);
        }
        std::vector<std::string> paths;
    } device;
    ResourceManager manager(&device, nullptr);
    EXPECT_NE(manager.GetImageThreadSafe("Pics/Ball.png", nullptr).Get(), nullptr);
    EXPECT_NE(manager.GetImageThreadSafe("PICS/BALL.PNG", nullptr).Get(), nullptr);
    // One device load, with the path spelled as it was first requested; the second spelling is
    // served from the table.
    EXPECT_EQ(device.paths, std::vector<std::string> { "Pics/Ball.png" });
}

TEST_F(ResourceManagerTest, AFailedPathIsNotTriedAgain)
{
    bool created = false;
    // A failed load still makes the entry, with no image in it.
    EXPECT_EQ(manager->GetImageThreadSafe("missing.img", &created).Get(), nullptr);
    EXPECT_TRUE(created);
    mDir.Write("missing.img", TestImageFile(2, 2));
    // The file now exists, but the failed entry is returned unchanged and the loader is not run
    // again.
    EXPECT_EQ(manager->GetImageThreadSafe("missing.img", &created).Get(), nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(manager->HadError()) << "a path request records no error";
    // The failed path still has its record under the upper-cased key.
    EXPECT_EQ(manager->mImages.count("MISSING.IMG"), 1u);
}

TEST_F(ResourceManagerTest, ProgramPathGetsAnEmptyImageAndNoRecord)
{
    // A "!" path gets an empty image, 0 wide, with no load; it is filed under its upper-cased key
    // but gets no record in mImages.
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
    // Declares an image whose id equals the key the path b.img will get, to see which record is
    // kept.
    ASSERT_TRUE(Parse(Group("<Image id=\"B.IMG\" path=\"elsewhere.png\"/>\n")));
    const ResourceManager::ImageRes* declared = manager->mImages.at("B.IMG").get();

    manager->SetMarkNewCleanable(true);
    manager->GetImageThreadSafe("a.img", nullptr);
    manager->GetImageThreadSafe("b.img", nullptr);
    EXPECT_TRUE(manager->mImages.at("A.IMG")->mCleanable);
    // The declared record stays in place and gets no image from the path request.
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
    // Counts images taken off the device: a.img and !made, since gone.img never had an image.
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
    // The loader signals that it has started and then blocks until release is set; wait gives up
    // the mutex meanwhile, so the main thread can take it.
    manager->SetImageFileLoader([&](IGraphicsDevice* d, const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        loading = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        return fileLoader(d, path);
    });

    ImageRef firstImage;
    // The first request runs on its own thread and stops inside the loader until it is released.
    std::thread first([&] { firstImage = manager->GetImageThreadSafe("slow.img", nullptr); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits until the first request is inside the loader, so the path is already being loaded
        // when the second request starts.
        changed.wait(lock, [&] { return loading; });
    }
    ImageRef secondImage;
    // Starts as true, so only the manager can make it false.
    bool created = true;
    std::thread second([&] { secondImage = manager->GetImageThreadSafe("SLOW.IMG", &created); });
    // Give the second request time to find the entry while it is loading.
    // A correct manager passes however this sleep turns out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex so the loader's wait cannot miss it.
        release = true;
    }
    changed.notify_all();
    first.join();
    second.join();

    ASSERT_NE(firstImage.Get(), nullptr);
    EXPECT_EQ(secondImage.Get(), firstImage.Get());
    // The second request, spelled differently, got the first request's image without making an
    // entry or loading again.
    EXPECT_FALSE(created);
    EXPECT_EQ(loads, 1);
}

TEST(ResourceManagerExceptionTest, CarriesItsMessage)
{
    try {
        throw AppLib::ResourceManagerException("Image resource not found: IMAGE_X");
    } catch (const std::exception& error) {
        // what() returns the text given to the constructor.
        EXPECT_STREQ(error.what(), "Image resource not found: IMAGE_X");
    }
}

// Loading and look-up. An application whose resource manager is the one
// under test serves the fonts' layer images.
class ResourceLoadingTest : public ResourceManagerTest {
protected:
    ResourceLoadingTest()
    {
        // Set before any font loads; tests that replace the manager must point the application at
        // the new one as well.
        app.mResourceManager = manager.get();
        mDir.Write("fonts/main.img", TestImageFile(16, 8));
        // Layer Main maps 'a' and 'b' to 4 by 8 cells of main.img with widths 5 and 6, so "ab" is
        // 11 wide; layer Bold is active only with the tag bold and widens 'a' to 9.
        mDir.Write("fonts/main.txt",
            "CreateLayer Main;\n"
            "LayerSetImage Main 'main.img';\n"
            "LayerSetImageMap Main ('a' 'b') ((0 0 4 8) (4 0 4 8));\n"
            "LayerSetCharWidths Main ('a' 'b') (5 6);\n"
            "CreateLayer Bold;\n"
            "LayerRequireTags Bold ('bold');\n"
            "LayerSetCharWidths Bold ('a') (9);\n");
    }

    // The loaded font of the id as an image font.
    AppLib::ImageFont& ImageFontOf(const std::string& id)
    {
        auto* font = dynamic_cast<AppLib::ImageFont*>(manager->GetFont(id));
        EXPECT_NE(font, nullptr);
        return *font;
    }

    AppWithBorrowedResources app;
};

TEST_F(ResourceLoadingTest, GroupLoadsStepByStepAndSkipProgramMadeRecords)
{
    for (const char* name : { "a.img", "b.img" })
        mDir.Write(name, TestImageFile(2, 2));
    // Only boom can load as a sound; c.img is never written, which does not matter because group
    // Other is never loaded.
    sounds.files = { "boom" };
    ASSERT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"Game\">\n"
                      "<Image id=\"A\" path=\"a.img\"/>\n<Image id=\"P\" path=\"!program\"/>\n"
                      "<Sound id=\"BOOM\" path=\"boom\"/>\n<Image id=\"B\" path=\"b.img\"/>\n"
                      "<Font id=\"MAIN\" path=\"fonts/main.txt\"/>\n</Resources>\n"
                      "<Resources id=\"Other\">\n<Image id=\"C\" path=\"c.img\"/>\n</Resources>\n"
                      "</ResourceManifest>\n"));
    // Four records count, because P is program-made and is left out of the count.
    EXPECT_EQ(manager->GetNumResources("Game"), 4);
    EXPECT_EQ(manager->GetNumResources("game"), 0) << "record groups are compared exactly";
    EXPECT_EQ(manager->GetNumResources(""), 6) << "every record of the three tables";
    EXPECT_FALSE(manager->LoadNextResource()) << "no group started";

    // StartLoadResources finds the group ignoring case, unlike GetNumResources; each
    // LoadNextResource call then loads one record and returns false after the last one.
    manager->StartLoadResources("GAME");
    int steps = 0;
    while (manager->LoadNextResource())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(manager->HadError()) << manager->GetErrorText();
    EXPECT_EQ(manager->GetImageRes("a").Get()->GetWidth(), 2);
    // 0 is the lowest free id in the sound manager.
    EXPECT_EQ(manager->GetSound("boom"), 0);
    EXPECT_EQ(manager->GetFont("Main")->StringWidth(u"ab"), 11);
    // The program-made record is passed over and keeps no image.
    EXPECT_EQ(manager->mImages.at("P")->mImage.Get(), nullptr);
    // C belongs to group Other, which was not loaded.
    EXPECT_THROW(manager->GetImageRes("C"), AppLib::ResourceManagerException);

    EXPECT_TRUE(manager->LoadResources("Game")) << "all loaded: nothing to do";
    // Once the last step is done, the group is filed as loaded under the key GAME.
    EXPECT_EQ(manager->mLoadedGroups.count("GAME"), 1u);
    EXPECT_EQ(loads, 3) << "a.img, b.img and the font's layer image";
    // One load call, for boom, so the second LoadResources loaded no sound again.
    EXPECT_EQ(sounds.loadCalls, 1);
}

TEST_F(ResourceLoadingTest, AnUnknownGroupLoadsNothing)
{
    // An unknown name loads nothing and succeeds, and leaves an empty group behind.
    EXPECT_TRUE(manager->LoadResources("Nowhere"));
    EXPECT_TRUE(manager->mGroups.at("Nowhere").empty());
}

TEST_F(ResourceLoadingTest, TwoIdsWithOnePathShareOneImage)
{
    mDir.Write("pics/shared.img", TestImageFile(3, 3));
    // Both ids name the same path in two spellings, so one load serves both and also adds a record
    // for the path itself.
    ASSERT_TRUE(Parse(Group("<Image id=\"ONE\" path=\"pics/shared.img\"/>\n"
                            "<Image id=\"TWO\" path=\"PICS/Shared.img\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(manager->mImagesByPath.size(), 1u);
    EXPECT_EQ(manager->GetImageRes("ONE").Get(), manager->GetImageRes("TWO").Get());
    ASSERT_EQ(manager->mImages.count("PICS/SHARED.IMG"), 1u) << "the path's own record";
    // Id look-up ignores case, so "one" finds ONE.
    EXPECT_EQ(manager->mImages.at("PICS/SHARED.IMG")->mImage.Get(), manager->GetImageRes("one").Get());
}

TEST_F(ResourceLoadingTest, LoadedImagesHaveOneCel)
{
    mDir.Write("grid.img", TestImageFile(8, 8));
    // The image is loaded by path first and cut into a 2 by 4 grid, then declared and loaded by
    // the group, which resets the shared image to one row and one column.
    ImageRef early = manager->GetImageThreadSafe("grid.img", nullptr);
    early.Get()->SetCelGrid(2, 4);
    ASSERT_TRUE(Parse(Group("<Image id=\"GRID\" path=\"grid.img\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    EXPECT_EQ(early.Get()->GetRows(), 1);
    EXPECT_EQ(early.Get()->GetColumns(), 1);
}

TEST_F(ResourceLoadingTest, FontsByReferenceAndWithTags)
{
    // COPY refers to MAIN in lower case. PIC's font file does not exist, yet the group still
    // loads.
    ASSERT_TRUE(Parse(Group("<Font id=\"MAIN\" path=\"fonts/main.txt\"/>\n"
                            "<Font id=\"COPY\" path=\"!ref:main\" tags=\"bold\"/>\n"
                            "<Font id=\"PIC\" path=\"fonts/none.txt\" image=\"pic\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G")) << manager->GetErrorText();
    AppLib::ImageFont& original = ImageFontOf("MAIN");
    AppLib::ImageFont& copy = ImageFontOf("COPY");
    // The reference makes a separate font, so tags given to the copy do not reach the original.
    EXPECT_NE(&original, &copy);
    EXPECT_TRUE(copy.HasTag("BOLD"));
    EXPECT_FALSE(original.HasTag("BOLD"));
    EXPECT_EQ(copy.GetActiveLayers().size(), 2u) << "prepared with its tags";
    // With its tag present, Bold's width of 9 for 'a' takes the place of Main's 5.
    EXPECT_EQ(copy.StringWidth(u"a"), 9);
    EXPECT_EQ(original.StringWidth(u"a"), 5);
    EXPECT_EQ(manager->FindFont("PIC"), nullptr) << "a font naming an image makes no font";
}

TEST_F(ResourceLoadingTest, TagsAreSplitAtCommasAndBlanks)
{
    // Commas, spaces and tabs all split the text, and empty pieces at the ends add no tag.
    ASSERT_TRUE(Parse(Group("<Font id=\"MAIN\" path=\"fonts/main.txt\" tags=\" one,two\tthree ,\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    AppLib::ImageFont& font = ImageFontOf("MAIN");
    for (const char* tag : { "ONE", "TWO", "THREE" })
        EXPECT_TRUE(font.HasTag(tag)) << tag;
    // No empty tag comes out of the split.
    EXPECT_FALSE(font.HasTag(""));
}

TEST_F(ResourceLoadingTest, GroupLoadFailuresAreRecordedAndStopTheLoad)
{
    struct Case {
        std::string body;
        std::string error;
    };
    // Each failing record comes before LATE in the group, and each message names the path or
    // referenced id as written. FONT_MAIN is declared nowhere, and fonts/main.img is an image
    // rather than a font script.
    const Case cases[] = {
        { "<Image id=\"X\" path=\"pics/missing.img\"/>\n", "Failed to load image: pics/missing.img" },
        { "<Sound id=\"X\" path=\"sounds/missing\"/>\n", "Failed to load sound: sounds/missing" },
        { "<Font id=\"X\" path=\"!ref:FONT_MAIN\"/>\n", "Ref font not found: FONT_MAIN" },
        { "<Font id=\"X\" path=\"fonts/missing.txt\"/>\n", "Failed to load font: fonts/missing.txt" },
        { "<Font id=\"X\" path=\"fonts/main.img\"/>\n", "Failed to load font: fonts/main.img" },
    };
    mDir.Write("late.img", TestImageFile(1, 1));
    for (const Case& c : cases) {
        // A fresh manager for each case, since a recorded error would stop later loads; this
        // loader counts nothing, and the application is pointed at the new manager.
        manager = std::make_unique<TestResourceManager>(&device, &sounds);
        manager->SetImageFileLoader(TestImageLoader());
        app.mResourceManager = manager.get();
        ASSERT_TRUE(Parse(Group(c.body + "<Image id=\"LATE\" path=\"late.img\"/>\n")));
        EXPECT_FALSE(manager->LoadResources("G")) << c.body;
        EXPECT_EQ(manager->GetErrorText(), c.error);
        EXPECT_EQ(manager->mLoadedGroups.count("G"), 0u);
        EXPECT_THROW(manager->GetImageRes("LATE"), AppLib::ResourceManagerException) << "the load stopped";
        EXPECT_FALSE(manager->LoadNextResource()) << "nothing loads while an error is recorded";
    }
}

TEST_F(ResourceLoadingTest, RunningOutOfSoundIdsFails)
{
    sounds.files = { "a" };
    // The file exists, but GetFreeSoundId returns -1.
    sounds.capacity = 0;
    ASSERT_TRUE(Parse(Group("<Sound id=\"A\" path=\"a\"/>\n")));
    EXPECT_FALSE(manager->LoadResources("G"));
    EXPECT_EQ(manager->GetErrorText(), "Out of free sound ids");
}

TEST_F(ResourceLoadingTest, SoundsTakeTheirVolumeAndPanOnlyWhenGiven)
{
    sounds.files = { "a", "b" };
    ASSERT_TRUE(Parse(
        Group("<Sound id=\"A\" path=\"a\" volume=\"0.5\" pan=\"-3\"/>\n<Sound id=\"B\" path=\"b\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    // A gets both calls from its attributes, while B, which has neither attribute, gets neither
    // call.
    const int a = manager->GetSound("A");
    const int b = manager->GetSound("B");
    EXPECT_FLOAT_EQ(sounds.volumes.at(a), 0.5f);
    EXPECT_FLOAT_EQ(sounds.pans.at(a), -3.0f);
    EXPECT_EQ(sounds.volumes.count(b), 0u);
    EXPECT_EQ(sounds.pans.count(b), 0u);
}

TEST_F(ResourceLoadingTest, GettersOfUnknownIdsThrowNamingTheirOwnId)
{
    // An earlier, unrelated error stays recorded and does not show up in the
    // getters' messages; the getters record nothing.
    ASSERT_TRUE(Parse(Group("<Image id=\"DECLARED\" path=\"nowhere.img\"/>\n")));
    EXPECT_FALSE(manager->LoadResources("G"));
    const std::string earlier = manager->GetErrorText();

    struct Case {
        std::function<void()> get;
        std::string message;
    };
    // Each message names the id as passed, with its case unchanged. DECLARED exists but never
    // loaded, so looking it up throws just as for an unknown id.
    const Case cases[] = {
        { [&] { manager->GetImageRes("image_Nope"); }, "Image resource not found: image_Nope" },
        { [&] { manager->GetImageRes("declared"); }, "Image resource not found: declared" },
        { [&] { manager->GetSound("SOUND_NOPE"); }, "Sound resource not found: SOUND_NOPE" },
        { [&] { manager->GetFont("font_nope"); }, "Font resource not found: font_nope" },
    };
    for (const Case& c : cases) {
        try {
            c.get();
            ADD_FAILURE() << c.message << ": nothing thrown";
        } catch (const AppLib::ResourceManagerException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(manager->GetErrorText(), earlier);
    }
    // FindFont returns nullptr where GetFont throws.
    EXPECT_EQ(manager->FindFont("font_nope"), nullptr);
}

TEST_F(ResourceLoadingTest, DeletingAGroupUnloadsOnlyItsRecords)
{
    mDir.Write("a.img", TestImageFile(1, 1));
    mDir.Write("b.img", TestImageFile(1, 1));
    sounds.files = { "s" };
    ASSERT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"One\">\n<Image id=\"A\" path=\"a.img\"/>\n"
                      "<Sound id=\"S\" path=\"s\"/>\n<Font id=\"F\" path=\"fonts/main.txt\"/>\n</Resources>\n"
                      "<Resources id=\"Two\">\n<Image id=\"B\" path=\"b.img\"/>\n</Resources>\n"
                      "</ResourceManifest>\n"));
    ASSERT_TRUE(manager->LoadResources("One"));
    ASSERT_TRUE(manager->LoadResources("Two"));
    // Only One's three records lose what they loaded, and its sound id goes back to the sound
    // manager.
    manager->DeleteResources("One");
    EXPECT_EQ(manager->mLoadedGroups.count("One"), 0u);
    EXPECT_THROW(manager->GetImageRes("A"), AppLib::ResourceManagerException);
    EXPECT_THROW(manager->GetSound("S"), AppLib::ResourceManagerException);
    EXPECT_EQ(manager->FindFont("F"), nullptr);
    EXPECT_TRUE(sounds.loaded.empty()) << "the sound id went back";
    // Group Two keeps its image.
    EXPECT_NE(manager->GetImageRes("B").Get(), nullptr);

    EXPECT_TRUE(manager->LoadResources("One")) << "the records can load again";
    EXPECT_NE(manager->GetImageRes("A").Get(), nullptr);
    // Reloading One loaded no file again, because a.img and the layer image were still in the
    // shared path table.
    EXPECT_EQ(loads, 3) << "a.img, b.img and the font's layer image, each once";
}

TEST_F(ResourceLoadingTest, OnDemandImagesByPathOrId)
{
    mDir.Write("pics/Boss/arm.img", TestImageFile(4, 2));
    ASSERT_TRUE(Parse(Group("<Image id=\"IMAGE_ARM\" path=\"pics/Boss/arm.img\"/>\n")));
    EXPECT_EQ(manager->GetImage("IMAGE_ARM", false, false).Get(), nullptr) << "declared, not loaded: no load";
    EXPECT_EQ(loads, 0);

    manager->SetMarkNewCleanable(true);
    // A path request made with the cleanable mark set makes a cleanable record whose folder is the
    // upper-cased folder of the path.
    const ImageRef image = manager->GetImage("pics/Boss/arm.img", false, false);
    ASSERT_NE(image.Get(), nullptr);
    const auto& record = *manager->mImages.at("PICS/BOSS/ARM.IMG");
    EXPECT_EQ(record.mFolder, "PICS/BOSS");
    EXPECT_TRUE(record.mCleanable);
    EXPECT_EQ(record.mImage.Get(), image.Get());
    EXPECT_EQ(manager->GetImage("PICS/boss/ARM.img", false, false).Get(), image.Get());
    EXPECT_EQ(loads, 1);
}

TEST_F(ResourceLoadingTest, ARequiredImageThatDoesNotLoadEndsTheProgramWithAMessage)
{
    // The last argument asks for a required image. When it fails, the death test's child process
    // exits with code 255 and prints the upper-cased path. The parentheses are escaped for the
    // regular expression.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            manager->GetImage("pics/none.img", false, true);
        },
        ::testing::ExitedWithCode(255), "GetImage: DoLoadImage\\(\\) unable to load image PICS/NONE.IMG");
}

TEST_F(ResourceLoadingTest, AFailedOnDemandLoadDoesNotStopAGroupLoad)
{
    for (const char* name : { "a.img", "b.img" })
        mDir.Write(name, TestImageFile(1, 1));
    ASSERT_TRUE(Parse(Group("<Image id=\"A\" path=\"a.img\"/>\n<Image id=\"B\" path=\"b.img\"/>\n")));
    manager->StartLoadResources("G");
    ASSERT_TRUE(manager->LoadNextResource());
    // Failed on-demand loads of each kind, made between two steps, record no error, so the group
    // load goes on.
    EXPECT_EQ(manager->GetImage("pics/missing.img", false, false).Get(), nullptr);
    EXPECT_EQ(manager->LoadSoundByPath("sounds/missing"), -1);
    EXPECT_EQ(manager->AddUniqueFont("fonts/missing.txt"), nullptr);
    EXPECT_FALSE(manager->HadError());
    EXPECT_TRUE(manager->LoadNextResource());
    EXPECT_NE(manager->GetImageRes("B").Get(), nullptr);
}

TEST_F(ResourceLoadingTest, SoundsByPathLoadOnce)
{
    sounds.files = { "sfx/Hit" };
    const int id = manager->LoadSoundByPath("sfx/Hit");
    ASSERT_GE(id, 0);
    // Another spelling returns the same id, and the record is filed under the upper-cased path.
    EXPECT_EQ(manager->LoadSoundByPath("SFX/HIT"), id);
    // A sound loaded by path gets a base volume of 1.0.
    EXPECT_FLOAT_EQ(sounds.volumes.at(id), 1.0f);
    const auto& record = *manager->mSounds.at("SFX/HIT");
    EXPECT_EQ(record.mPath, "sfx/Hit");
    // Unlike image records, mPath and mFolder keep the case they were given.
    EXPECT_EQ(record.mFolder, "sfx");

    EXPECT_EQ(manager->LoadSoundByPath("sfx/none"), -1);
    EXPECT_EQ(manager->LoadSoundByPath("sfx/none"), -1);
    // sfx/Hit once and sfx/none once: the failed path is not tried again.
    EXPECT_EQ(sounds.loadCalls, 2) << "neither is loaded again";
}

TEST_F(ResourceLoadingTest, UniqueFontsBelongToTheCallerUnlessDeclared)
{
    ASSERT_TRUE(Parse(Group("<Font id=\"fonts/main.txt\" path=\"fonts/main.txt\"/>\n"
                            "<Font id=\"MADE\" path=\"!program\"/>\n")));
    // The declared id equals the path, so the upper-cased path finds the declared record, loads it
    // in place and returns the manager's font each time.
    AppLib::Font* declared = manager->AddUniqueFont("FONTS/MAIN.TXT");
    ASSERT_NE(declared, nullptr) << "loaded in place";
    EXPECT_EQ(manager->FindFont("fonts/main.txt"), declared);
    EXPECT_EQ(manager->AddUniqueFont("FONTS/MAIN.TXT"), declared);
    // A declared program-made font yields no font.
    EXPECT_EQ(manager->AddUniqueFont("MADE"), nullptr);

    // The lower-case spelling gets a new font, which the caller owns and unique_ptr deletes.
    std::unique_ptr<AppLib::Font> own(manager->AddUniqueFont("fonts/main.txt"));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own.get(), declared);
    // The new font works: 'b' is 6 wide.
    EXPECT_EQ(own->StringWidth(u"b"), 6);
}

TEST_F(ResourceLoadingTest, RemovingAnImageKeepsOneInUseUnlessForced)
{
    for (const char* name : { "a.img", "b.img" })
        mDir.Write(name, TestImageFile(1, 1));
    ASSERT_TRUE(Parse(Group("<Image id=\"A\" path=\"a.img\"/>\n<Image id=\"B\" path=\"b.img\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    // An unknown id is not removed, even when forced.
    EXPECT_FALSE(manager->RemoveImage("nothing", true));

    ImageRef held = manager->GetImageRes("A");
    EXPECT_FALSE(manager->RemoveImage("a", false)) << "a screen still holds it";
    EXPECT_TRUE(manager->RemoveImage("a", true));
    EXPECT_TRUE(manager->RemoveImage("B", false));
    EXPECT_EQ(manager->mImages.count("A") + manager->mImages.count("B"), 0u);
    EXPECT_TRUE(manager->mGroups.at("G").empty()) << "removed records leave their group";
    EXPECT_NE(held.Get(), nullptr) << "the shared image stays";
    // With both records gone the group counts none and loads as an empty group.
    EXPECT_EQ(manager->GetNumResources("G"), 0);
    EXPECT_TRUE(manager->LoadResources("G"));
}

TEST_F(ResourceLoadingTest, RemovingARecordKeepsTheGroupLoadInStep)
{
    for (const char* name : { "a.img", "b.img", "c.img" })
        mDir.Write(name, TestImageFile(1, 1));
    ASSERT_TRUE(Parse(Group("<Image id=\"A\" path=\"a.img\"/>\n<Image id=\"B\" path=\"b.img\"/>\n"
                            "<Image id=\"C\" path=\"c.img\"/>\n")));
    manager->StartLoadResources("G");
    ASSERT_TRUE(manager->LoadNextResource());
    // A is removed after it loaded, leaving B and C; the next two steps still load B and then C,
    // with neither skipped.
    ASSERT_TRUE(manager->RemoveImage("A", true));
    ASSERT_TRUE(manager->LoadNextResource());
    EXPECT_NE(manager->GetImageRes("B").Get(), nullptr);
    ASSERT_TRUE(manager->LoadNextResource());
    EXPECT_NE(manager->GetImageRes("C").Get(), nullptr);
    EXPECT_FALSE(manager->LoadNextResource());
}

TEST_F(ResourceLoadingTest, DeletingAFolderRemovesItsPathRecords)
{
    for (const char* name : { "boss/a.img", "boss/b.img", "other/c.img" })
        mDir.Write(name, TestImageFile(1, 1));
    // Boss/b.img in mixed case is filed under BOSS, so the folder match below covers it.
    for (const char* name : { "boss/a.img", "Boss/b.img", "other/c.img" })
        manager->GetImage(name, false, false);
    // Removes BOSS/A.IMG and BOSS/B.IMG but leaves OTHER/C.IMG.
    manager->DeleteImagesWithPath("BOSS");
    EXPECT_EQ(manager->mImages.count("BOSS/A.IMG") + manager->mImages.count("BOSS/B.IMG"), 0u);
    EXPECT_EQ(manager->mImages.count("OTHER/C.IMG"), 1u);
    EXPECT_EQ(manager->mImagesByPath.size(), 3u) << "the images wait for the clean-up pass";
    // Asking for a.img again finds the image still in the table, so loads stays at 3.
    EXPECT_NE(manager->GetImage("boss/a.img", false, false).Get(), nullptr) << "a new record, the same image";
    EXPECT_EQ(loads, 3);
}

TEST_F(ResourceLoadingTest, CleaningFreesOnlyImagesNobodyElseHolds)
{
    for (const char* name : { "screen.img", "old.img", "unused.img", "fonts/late.img", "declared.img" })
        mDir.Write(name, TestImageFile(1, 1));
    // The script names its layer image relative to the fonts folder, which gives fonts/late.img.
    mDir.Write("fonts/late.txt", "CreateLayer Main;\nLayerSetImage Main 'late.img';\n");
    ASSERT_TRUE(Parse(Group("<Image id=\"DECLARED\" path=\"declared.img\"/>\n")));
    ASSERT_TRUE(manager->LoadResources("G"));
    manager->GetImage("old.img", false, false);
    manager->SetMarkNewCleanable(true);

    ImageRef screenImage = manager->GetImage("screen.img", false, false);
    manager->GetImage("unused.img", false, false);
    // The font holds its layer image; the manager has only the path's record.
    std::unique_ptr<AppLib::Font> font(manager->AddUniqueFont("fonts/late.txt"));
    ASSERT_NE(font, nullptr);
    const int removedBefore = device.removed;

    // declared.img is declared and group-loaded, and old.img was loaded before the mark.
    // screenImage holds screen.img and the font holds fonts/late.img, while nothing holds
    // unused.img. Only unused.img is both cleanable and not held, so this pass frees exactly one
    // image.
    manager->CleanUnusedResources();
    EXPECT_EQ(device.removed - removedBefore, 1);
    EXPECT_EQ(manager->mImagesByPath.count("UNUSED.IMG"), 0u);
    EXPECT_EQ(manager->mImages.count("UNUSED.IMG"), 0u);
    for (const char* kept : { "SCREEN.IMG", "OLD.IMG", "FONTS/LATE.IMG", "DECLARED.IMG" })
        EXPECT_EQ(manager->mImagesByPath.count(kept), 1u) << kept;

    font.reset();
    // With the font and screenImage released, the next pass frees both of their images.
    screenImage.Release();
    manager->CleanUnusedResources();
    EXPECT_EQ(
        manager->mImagesByPath.count("SCREEN.IMG") + manager->mImagesByPath.count("FONTS/LATE.IMG"), 0u);
    EXPECT_EQ(manager->mImagesByPath.count("OLD.IMG"), 1u) << "loaded before the mark: not cleanable";
    EXPECT_NE(manager->GetImageRes("DECLARED").Get(), nullptr);
    EXPECT_NE(manager->GetImage("screen.img", false, false).Get(), nullptr) << "loads again on demand";
}

TEST_F(ResourceLoadingTest, ALoadingThreadCountsItsProgressWhileTheMainThreadDraws)
{
    std::string body;
    // Twelve images with derived ids P0 to P11, plus a program-made image and a font, make 14
    // records, 13 of which count.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "pics/p" + std::to_string(i) + ".img";
        mDir.Write(name, TestImageFile(2, 2));
        body += "<Image path=\"" + name + "\"/>\n";
    }
    body += "<Image id=\"MADE\" path=\"!program\"/>\n<Font id=\"FONT_MAIN\" path=\"fonts/main.txt\"/>\n";
    ASSERT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"Init\">\n"
                      "<Font id=\"FONT_LOADING\" path=\"fonts/main.txt\"/>\n</Resources>\n"
                      "<Resources id=\"Game\">\n"
        + body + "</Resources>\n</ResourceManifest>\n"));
    // FONT_LOADING is loaded before the thread starts, so the main loop can draw with it while
    // Game loads.
    ASSERT_TRUE(manager->LoadResources("Init"));
    const int total = manager->GetNumResources("Game");
    EXPECT_EQ(total, 13);

    std::atomic<int> progress { 0 };
    std::atomic<bool> done { false };
    // All group loading runs on this thread, and progress counts the steps that returned true.
    std::thread loader([&] {
        manager->StartLoadResources("Game");
        while (manager->LoadNextResource())
            ++progress;
        done = true;
    });
    // The main loop goes on drawing and asking for loaded resources.
    int seen = 0;
    while (!done) {
        const int now = progress;
        // Progress never goes back and never passes the total, and the count of Game records stays
        // fixed while they load.
        EXPECT_GE(now, seen);
        EXPECT_LE(now, total);
        seen = now;
        AppLib::Font* font = manager->GetFont("FONT_LOADING");
        font->DrawString(&device, 0, 20, u"ab", Color(), Rect());
        EXPECT_EQ(font->StringWidth(u"ab"), 11);
        EXPECT_EQ(manager->GetNumResources("Game"), total);
        // A thread-safe request for a path the loader may be loading at the same moment.
        manager->GetImageThreadSafe("pics/p0.img", nullptr);
    }
    loader.join();
    // Each of the 13 counted records took exactly one step.
    EXPECT_EQ(progress, total);
    EXPECT_FALSE(manager->HadError()) << manager->GetErrorText();
    EXPECT_NE(manager->GetImageRes("P11").Get(), nullptr);
    EXPECT_EQ(loads, 13) << "the twelve pictures and the layer image the two fonts share";
}

} // namespace
