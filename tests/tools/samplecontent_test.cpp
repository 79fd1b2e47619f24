// The generated content, loaded through the game's own loaders from the
// archive the generator wrote, as the program reads it.

#include "appframework/animlib/anim.h"
#include "appframework/animlib/swfconverter.h"
#include "appframework/appbase.h"
#include "appframework/color.h"
#include "appframework/drivers/windows/dsoundmanager.h"
#include "appframework/image.h"
#include "appframework/imagefont.h"
#include "appframework/pakarchive.h"
#include "appframework/pakinterface.h"
#include "appframework/platform/files.h"
#include "appframework/platform/storeconfig.h"
#include "appframework/resourcemanager.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/animbuttonwidget.h"
#include "src/compendium.h"
#include "src/credits.h"
#include "src/deathscreen.h"
#include "src/enemyinfopanel.h"
#include "src/enemypanelbutton.h"
#include "src/gameapp.h"
#include "src/legpanelbutton.h"
#include "src/levelsmanager.h"
#include "src/medals.h"
#include "src/moneybag.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/shellstore.h"
#include "src/shellstorebutton.h"
#include "src/store.h"
#include "support/anim_fixtures.h"
#include "support/borrowing_app.h"
#include "support/file_layer.h"
#include "support/game_world.h"
#include "support/sample_content.h"
#include "support/silhouette.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ResourceManager;

const Platform::WindowHandle kWindow = reinterpret_cast<Platform::WindowHandle>(1);

// A resource manager that tells its groups and their records.
class ListingResourceManager : public ResourceManager {
public:
    using ResourceManager::ResourceManager;

    std::map<std::string, std::vector<const BaseRes*>> Groups() const
    {
        std::map<std::string, std::vector<const BaseRes*>> groups;
        for (const auto& [name, records] : mGroups)
            groups[name].assign(records.begin(), records.end());
        return groups;
    }
};

// Every file of the archive folder and below, by path from the root.
void ListArchive(const Pak::PakFolder& folder, const std::string& prefix, std::vector<std::string>& paths)
{
    for (const auto& [name, entry] : folder.mFiles)
        paths.push_back(prefix + name);
    for (const auto& [name, child] : folder.mFolders)
        ListArchive(*child, prefix + name + "/", paths);
}

std::vector<std::string> ArchivePaths(const std::string& archivePath)
{
    Pak::PakArchive archive;
    std::vector<std::string> paths;
    if (archive.OpenArchive(archivePath, false))
        ListArchive(archive.GetRoot(), "", paths);
    return paths;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The content is generated once for the build, as an archive and as loose
// files; each test opens the archive in a file layer of its own, serving
// relative paths from the archive alone as the program does, and loads
// from it with the animation library's test system (which notes every
// message), a resource manager decoding real image files, a sound manager
// decoding real sounds, and an application whose fonts the manager loads.
class GeneratedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sArchive = SharedSampleContent();
        sLoose = SharedSampleContent(true);
        sArchiveRun = sArchive.generated;
        sLooseRun = sLoose.generated;
    }
    static std::string ArchiveFolder() { return sArchive.folder; }
    static std::string LooseFolder() { return sLoose.folder; }
    static std::string ArchivePath() { return ArchiveFolder() + "/data.qzd"; }

    GeneratedContentTest()
        : sounds(std::make_unique<SilentOutput>(), clock,
            [this](const std::string& text) { soundMessages.push_back(text); })
        , resources(system().device, &sounds)
    {
        sounds.Init(kWindow, false);
        resources.SetImageFileLoader(DecodedImageLoader());
        app.mResourceManager = &resources;
    }

    void SetUp() override
    {
        ASSERT_EQ(sArchiveRun.exitStatus, 0) << sArchiveRun.output;
        Pak::PakInterface* layer = Pak::GetPakInterface();
        ASSERT_TRUE(layer->AddArchive(ArchivePath(), false)) << layer->GetArchiveErrorText();
        layer->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
    }

    void TearDown() override
    {
        EXPECT_TRUE(system().messages.empty()) << system().messages.front();
        EXPECT_TRUE(soundMessages.empty()) << soundMessages.front();
        AppLib::ClearNamedImages();
    }

    AnimTestSystem& system() { return anims.system; }

    // The bytes of a file of the archive.
    static std::string ArchiveFile(const std::string& path)
    {
        std::string bytes;
        EXPECT_EQ(Pak::ReadWholeFile(path, Pak::SOURCE_ARCHIVE_ONLY, bytes), Pak::READ_WHOLE_OK) << path;
        return bytes;
    }

    static SharedContent sArchive;
    static SharedContent sLoose;
    static ProgramResult sArchiveRun;
    static ProgramResult sLooseRun;

    ScopedFileLayer files;
    ScopedAnimSystem anims;
    ManualClock clock;
    std::vector<std::string> soundMessages;
    DSoundManager sounds;
    ListingResourceManager resources;
    AppWithBorrowedResources app;
};

SharedContent GeneratedContentTest::sArchive;
SharedContent GeneratedContentTest::sLoose;
ProgramResult GeneratedContentTest::sArchiveRun;
ProgramResult GeneratedContentTest::sLooseRun;

TEST_F(GeneratedContentTest, EveryResourceOfEveryGroupLoads)
{
    // The path as the program names it.
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    const auto groups = resources.Groups();
    std::set<std::string> groupNames;
    for (const auto& [name, records] : groups)
        groupNames.insert(name);
    EXPECT_EQ(groupNames, (std::set<std::string> { "Game", "Init", "TitleScreen", "basegame" }));

    std::map<std::string, std::string> groupOfFont;
    for (const auto& [group, records] : groups) {
        ASSERT_TRUE(resources.LoadResources(group)) << group << ": " << resources.GetErrorText();
        for (const ResourceManager::BaseRes* record : records) {
            SCOPED_TRACE(record->mId);
            switch (record->mType) {
            case ResourceManager::BaseRes::TYPE_IMAGE:
                EXPECT_NE(resources.GetImageRes(record->mId).Get(), nullptr);
                break;
            case ResourceManager::BaseRes::TYPE_SOUND:
                EXPECT_GE(resources.GetSound(record->mId), 0);
                // Released at once: only so many instances live at a time.
                if (AppLib::SoundInstance* instance = sounds.GetSoundInstance(resources.GetSound(record->mId)))
                    instance->Release();
                else
                    ADD_FAILURE() << "no instance of the sound";
                break;
            case ResourceManager::BaseRes::TYPE_FONT: {
                auto* font = dynamic_cast<AppLib::ImageFont*>(resources.GetFont(record->mId));
                ASSERT_NE(font, nullptr);
                EXPECT_TRUE(font->IsLoaded());
                groupOfFont[record->mId] = group;
                break;
            }
            }
        }
    }
    // The console's font comes before the first frame; the others by the
    // time the title shows.
    EXPECT_EQ(groupOfFont["FONT_CONSOLE"], "Init");
    for (const char* id : { "FONT_MENU", "FONT_MENU_BIG", "FONT_MAIN", "FONT_BUTTON", "FONT_DEBUG_SMALL",
             "FONT_BUTTON_LAB", "FONT_BUTTON_LAB_SMALL", "FONT_BUTTON_LAB_SMALLER", "FONT_SUBSCRIPT" })
        EXPECT_TRUE(groupOfFont[id] == "Init" || groupOfFont[id] == "TitleScreen") << id;
    // The animated buttons' label falls back to ever smaller faces.
    EXPECT_GT(resources.GetFont("FONT_BUTTON_LAB")->GetLineSpacing(),
        resources.GetFont("FONT_BUTTON_LAB_SMALL")->GetLineSpacing());
    EXPECT_GT(resources.GetFont("FONT_BUTTON_LAB_SMALL")->GetLineSpacing(),
        resources.GetFont("FONT_BUTTON_LAB_SMALLER")->GetLineSpacing());
    // The playing field's banner font and the award's sound load with the
    // game.
    EXPECT_EQ(groupOfFont["FONT_ANNOUNCEMENT"], "Game");
    for (const char* id : { "SOUND_CLICK", "SOUND_TINY_CLICK", "SOUND_BUTTONCLICK", "SOUND_DNA_AWARD" })
        EXPECT_GE(resources.GetSound(id), 0) << id;
    EXPECT_NE(resources.GetImageRes("IMAGE_UI_HINTBOX").Get(), nullptr);
    EXPECT_GT(resources.GetNumResources("Game"), 0);
}

TEST_F(GeneratedContentTest, EveryFontHasAGlyphForEveryPrintableCharacter)
{
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    for (const std::string group : { "Init", "TitleScreen", "Game" })
        ASSERT_TRUE(resources.LoadResources(group)) << resources.GetErrorText();
    for (const char* id : { "FONT_CONSOLE", "FONT_MENU", "FONT_MENU_BIG", "FONT_MAIN", "FONT_BUTTON",
             "FONT_DEBUG_SMALL", "FONT_BUTTON_LAB_SMALL", "FONT_BUTTON_LAB_SMALLER", "FONT_SUBSCRIPT" }) {
        SCOPED_TRACE(id);
        auto* font = dynamic_cast<AppLib::ImageFont*>(resources.GetFont(id));
        ASSERT_NE(font, nullptr);
        const auto& layers = font->GetActiveLayers();
        ASSERT_FALSE(layers.empty());
        EXPECT_GT(font->GetAscent(), 0);
        EXPECT_GT(font->GetLineSpacing(), font->GetAscent());
        EXPECT_GT(font->StringWidth(u" "), 0);
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            EXPECT_GT(font->GetCharWidth(c), 0) << static_cast<char>(c);
            for (const AppLib::ActiveFontLayer& layer : layers) {
                ASSERT_NE(layer.mImage, nullptr);
                const Rect& rect = layer.mGlyphRects[c];
                EXPECT_GT(rect.width, 0) << static_cast<char>(c);
                EXPECT_GT(rect.height, 0) << static_cast<char>(c);
                EXPECT_LE(rect.x + rect.width, layer.mImage->GetWidth());
                EXPECT_LE(rect.y + rect.height, layer.mImage->GetHeight());
            }
        }
    }
}

// The playing field's prompts are one line in their big font, centred
// across the screen: each must fit the narrowest screen the game is played
// at, with a margin, in its keyboard and its pad wording alike.
TEST_F(GeneratedContentTest, ThePromptsFitTheNarrowestScreen)
{
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    for (const std::string group : { "Init", "TitleScreen", "Game" })
        ASSERT_TRUE(resources.LoadResources(group)) << resources.GetErrorText();
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    AppLib::Font* font = resources.GetFont("FONT_MEGA");
    ASSERT_NE(font, nullptr);
    constexpr int kNarrowestScreen = 1024;
    constexpr int kMargin = 32;
    for (const char* key : { "shottutorial", "firsttutorial", "firsttutorialjoy", "pufferintro", "pufferintrojoy",
             "puffertutorial", "puffertutorialjoy" }) {
        const std::u16string prompt = GetLocalizedString(key);
        ASSERT_FALSE(prompt.empty()) << key;
        EXPECT_LE(font->StringWidth(prompt), kNarrowestScreen - 2 * kMargin) << key;
    }
}

TEST_F(GeneratedContentTest, TheImagesTheStartUpCannotDoWithoutLoad)
{
    // Fetched by path, in the case the program writes them.
    for (const char* path :
        { "images/shaders/sketch", "images/ui/paper", "images/ui/360_A", "images/ui/360_B" }) {
        const ImageRef image = resources.GetImage(path, true, false);
        ASSERT_NE(image.Get(), nullptr) << path;
        EXPECT_GT(image.Get()->GetWidth(), 0) << path;
        EXPECT_FALSE(image.Get()->GetBits().empty()) << path;
    }
}

TEST_F(GeneratedContentTest, TheTitleScreensWinterDecorationsLoad)
{
    for (const char* path : { "images/title/santahat", "images/title/snowflake" }) {
        const ImageRef image = resources.GetImage(path, true, false);
        ASSERT_NE(image.Get(), nullptr) << path;
        EXPECT_FALSE(image.Get()->GetBits().empty()) << path;
    }
}

TEST_F(GeneratedContentTest, TheDropShadowsLoadWithTheirSizes)
{
    const struct {
        const char* path;
        int width;
        int height;
    } shadows[] = {
        { "images/krel/head/krel_shadow", 192, 56 },
        { "images/vehicles/groundvehicle_shadow", 128, 32 },
        // Odd in both directions, so that its owner centres it in whole pixels.
        { "images/vehicles/gigatank_shadow", 257, 65 },
    };
    for (const auto& shadow : shadows) {
        SCOPED_TRACE(shadow.path);
        const ImageRef image = resources.GetImage(shadow.path, true, false);
        ASSERT_NE(image.Get(), nullptr);
        EXPECT_EQ(image.Get()->GetWidth(), shadow.width);
        EXPECT_EQ(image.Get()->GetHeight(), shadow.height);
        // Dark in the middle, clear at the corner.
        const std::vector<uint32_t>& bits = image.Get()->GetBits();
        const size_t centre = static_cast<size_t>(shadow.height / 2 * shadow.width + shadow.width / 2);
        EXPECT_GT(bits[centre] >> 24, 0x60u);
        EXPECT_EQ(bits[0] >> 24, 0u);
    }
}

TEST_F(GeneratedContentTest, EveryAnimLoadsThroughTheCacheAndTheLogoIsAMovieOnly)
{
    const std::vector<std::string> paths = ArchivePaths(ArchivePath());
    const std::set<std::string> packed(paths.begin(), paths.end());
    EXPECT_TRUE(packed.count("images/ui/bramblegate.swf"));
    EXPECT_FALSE(packed.count("images/ui/bramblegate.m5k")) << "the start-up plays the movie";

    AnimLib::AnimManager cache(system().device);
    int movies = 0;
    for (const std::string& path : paths) {
        const bool baked = EndsWith(path, ".m5k");
        if (!baked && !EndsWith(path, ".swf"))
            continue;
        SCOPED_TRACE(path);
        movies += baked ? 0 : 1;
        // By its name alone: the cache tries ".m5k", then ".swf".
        AnimLib::Anim* anim = cache.GetAnim(path.substr(0, path.size() - 4));
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->mKind, baked ? AnimLib::ANIM_KIND_BAKED : AnimLib::ANIM_KIND_MOVIE);
        EXPECT_GT(anim->GetFrameCount(""), 0);
        anim->Release();
    }
    EXPECT_GT(movies, 0);
}

// The logo's draws, one a frame, as it plays its label once from the
// start: it reports done once, at its last frame.
std::vector<SeenDraw> PlayLogo(AnimLib::Anim& logo, RecordingGraphicsDevice& device)
{
    std::vector<std::string> labels;
    logo.GetLabels(&labels);
    EXPECT_EQ(labels.size(), 1u);
    if (labels.empty())
        return {};
    const int frames = logo.GetFrameCount(labels[0]);
    EXPECT_GT(frames, 2);
    RecordingAnimListener listener;
    logo.mListener = &listener;
    const auto doneCount = [&] { return std::count(listener.log.begin(), listener.log.end(), "done"); };
    EXPECT_TRUE(logo.PlayLabel(false, labels[0]));
    std::vector<SeenDraw> draws;
    const float step = 1.0f / logo.mFrameRate;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0)
            logo.Update(step);
        EXPECT_EQ(logo.GetFrame(), frame);
        EXPECT_EQ(doneCount(), frame == frames - 1 ? 1 : 0) << frame;
        const std::vector<SeenDraw> seen = DrawsOf(logo, device);
        EXPECT_EQ(seen.size(), 1u) << "the logo's picture at frame " << frame;
        if (!seen.empty())
            draws.push_back(seen[0]);
    }
    for (int i = 0; i < 10; ++i)
        logo.Update(step);
    EXPECT_EQ(doneCount(), 1);
    EXPECT_EQ(logo.GetFrame(), frames - 1);
    logo.mListener = nullptr;
    return draws;
}

TEST_F(GeneratedContentTest, TheLogoFadesInWhileGrowingHoldsAndFadesOutOnceToItsEnd)
{
    AnimLib::AnimManager cache(system().device);
    // As the start-up asks for it.
    AnimLib::Anim* logo = cache.GetAnim("images/ui/bramblegate.m5k");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->mKind, AnimLib::ANIM_KIND_MOVIE);
    const std::vector<SeenDraw> draws = PlayLogo(*logo, *system().device);
    logo->Release();
    ASSERT_GT(draws.size(), 2u);

    // The multiplying colour is white times the alpha, and the alpha.
    std::vector<float> alphas;
    std::vector<float> scales;
    for (const SeenDraw& draw : draws) {
        EXPECT_EQ(draw.mul, std::vector<float>(4, draw.mul[3]));
        alphas.push_back(draw.mul[3]);
        scales.push_back(draw.matrix[0]);
    }
    const auto held = std::find(alphas.begin(), alphas.end(), 1.0f);
    ASSERT_NE(held, alphas.end()) << "it shows fully";
    const auto fading = std::find_if(held, alphas.end(), [](float alpha) { return alpha < 1.0f; });
    ASSERT_NE(fading, alphas.end()) << "it fades out";
    EXPECT_LT(alphas.front(), 0.2f);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), held)) << "it fades in";
    EXPECT_TRUE(std::all_of(held, fading, [](float alpha) { return alpha == 1.0f; }));
    EXPECT_TRUE(std::is_sorted(fading, alphas.end(), std::greater<float>()));
    EXPECT_EQ(alphas.back(), 0.0f);
    // It grows while it fades in, then keeps its size.
    const size_t shown = static_cast<size_t>(held - alphas.begin());
    EXPECT_LT(scales.front(), 1.0f);
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.begin() + shown + 1));
    EXPECT_TRUE(std::all_of(scales.begin() + shown, scales.end(), [](float scale) { return scale == 1.0f; }));
}

// Makes the folder the current one for the object's lifetime.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
        : mSaved(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(folder));
    }
    ~InFolder() { Platform::SetCurrentFolder(mSaved); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string mSaved;
};

// A game started where the loose tree lies beside the archive: the start-up
// bakes the logo's movie into an animation file beside it, which then
// loads from the disk in the movie's place and plays as the movie does.
TEST_F(GeneratedContentTest, TheConverterBakesTheLooseTreesLogoBesideItsMovie)
{
    ASSERT_EQ(sLooseRun.exitStatus, 0) << sLooseRun.output;
    TempDir game;
    std::filesystem::copy(LooseFolder(), game.Path(), std::filesystem::copy_options::recursive);
    const InFolder inGame(game.Path().string());
    testing::internal::CaptureStdout();
    // As the start-up runs it.
    AnimLib::AddSwfIgnorePattern("images/cutscenes/*.swf");
    AnimLib::ConvertSwfFolder("images/*", false, true, false, false);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "DONE\n");
    ASSERT_TRUE(std::filesystem::is_regular_file(game.File("images/ui/bramblegate.m5k")));
    EXPECT_TRUE(std::filesystem::is_regular_file(game.File("images/ui/bramblegate.swf")));

    // The movie from the archive, the baked anim from the disk.
    AnimLib::Anim movie;
    ASSERT_TRUE(movie.LoadAnim(false, false, "images/ui/bramblegate.swf"));
    AnimLib::Anim* playing = new AnimLib::Anim(&movie);
    Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_DISK_FIRST);
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* baked = cache.GetAnim("images/ui/bramblegate");
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->mKind, AnimLib::ANIM_KIND_BAKED);
    std::vector<SeenDraw> bakedDraws = PlayLogo(*baked, *system().device);
    std::vector<SeenDraw> movieDraws = PlayLogo(*playing, *system().device);
    EXPECT_FALSE(movieDraws.empty());
    // A baked anim scales its multiplying colour's alpha by itself as well,
    // where a movie keeps it; over the logo's black background both show
    // the same.
    for (auto* draws : { &bakedDraws, &movieDraws }) {
        for (SeenDraw& draw : *draws)
            draw.mul[3] = 0;
    }
    EXPECT_EQ(bakedDraws, movieDraws);
    baked->Release();
    playing->Release();
}

// The endless mode borrows the first ocean sublevel of a level that does
// not list exactly one base enemy: Tokyo Bay, whose sea floor has lava
// vents. Each endless run draws its background anew.
TEST_F(GeneratedContentTest, TheEndlessModesBackgroundRulesAndLavaVentsLoad)
{
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml")) << WStringToString(levels.GetErrorText());
    std::vector<std::u16string> backgrounds;
    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        for (int sublevel = 0; sublevel < levels.GetSublevelCount(level); ++sublevel) {
            const LevelsManager::Sublevel& played = *levels.GetSublevel(level, sublevel);
            std::vector<std::string> baseEnemies;
            SplitString(played.mBaseEnemies, baseEnemies, ",");
            if (StringToLower(played.mGame).find("oceangame") != std::string::npos
                && baseEnemies.size() != 1) {
                backgrounds.push_back(played.mName);
                break;
            }
        }
    }
    EXPECT_EQ(backgrounds, std::vector<std::u16string> { u"Tokyo Bay" });

    const LevelsManager::Sublevel* tokyo = nullptr;
    for (int sublevel = 0; sublevel < levels.GetSublevelCount(0); ++sublevel) {
        if (levels.GetSublevel(0, sublevel)->mName == u"Tokyo Bay")
            tokyo = levels.GetSublevel(0, sublevel);
    }
    ASSERT_NE(tokyo, nullptr);
    const auto vents = std::find_if(tokyo->mLayers.begin(), tokyo->mLayers.end(),
        [](const LayerInfo& layer) { return layer.mObject.rfind("LavaHole:", 0) == 0; });
    ASSERT_NE(vents, tokyo->mLayers.end());
    ASSERT_EQ(vents->mImages.size(), 1u);
    EXPECT_FALSE(ArchiveFile("images/ocean/" + vents->mImages[0].mName + ".png").empty());
    // The lava hole asks for its pictures by these names.
    for (const char* picture : { "images/ocean/WhiteSpeckParticle.png",
             "images/ocean/tokyo/tokyo_ocean5_overlay.png", "images/shaders/heat_distortion_column.png" })
        EXPECT_FALSE(ArchiveFile(picture).empty()) << picture;

    EXPECT_NE(levels.GetScript("endless", "newgame").find("set picknewbg 1"), std::string::npos);
    for (const char* rule : { "set extralifeodds ", "set endlessmegawave ", "set endlessgigawave " })
        EXPECT_NE(levels.GetScript("endless", "init").find(rule), std::string::npos) << rule;
    EXPECT_EQ(GetLocalizedString("wavenum"), u"WAVE %d");
    EXPECT_FALSE(GetLocalizedString("gameoverendlesshighest").empty());
}

TEST_F(GeneratedContentTest, TheLevelsParametersAndTextsLoad)
{
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));

    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml")) << WStringToString(levels.GetErrorText());
    ASSERT_EQ(levels.mLevels.size(), 2u);
    // Sublevels appended after the robot reef, the centipede's deep and the
    // pillbug's lair: the buddy minigames among them.
    ASSERT_GE(levels.GetSublevelCount(0), 12);
    EXPECT_EQ(levels.GetLevelName(0), u"The Ocean");
    // The sunken fleet: two waves, then the shooter mini-boss.
    const LevelsManager::Sublevel& fleet = *levels.GetSublevel(0, 4);
    EXPECT_EQ(fleet.mName, u"Sunken Fleet");
    EXPECT_EQ(fleet.mGame, "OceanGame");
    EXPECT_EQ(fleet.mWaves, 2);
    std::set<std::string> minigames;
    for (int i = 5; i < levels.GetSublevelCount(0); ++i)
        minigames.insert(levels.GetSublevel(0, i)->mGame);
    for (const char* game : { "EelMiniGame", "NautilusMiniGame", "PufferMiniGame", "StarfishMiniGame" })
        EXPECT_EQ(minigames.count(game), 1u) << game;
    ASSERT_EQ(fleet.mBosses.size(), 1u);
    EXPECT_EQ(fleet.mBosses[0].mName, "ShooterMiniBoss");
    // The robot reef: two waves, then the robot creature boss.
    const LevelsManager::Sublevel& reef = *levels.GetSublevel(0, 5);
    EXPECT_EQ(reef.mName, u"Robot Reef");
    EXPECT_EQ(reef.mWaves, 2);
    ASSERT_EQ(reef.mBosses.size(), 1u);
    EXPECT_EQ(reef.mBosses[0].mName, "RoboKrelBoss");
    // The centipede's deep: two waves, then the giant centipede.
    const LevelsManager::Sublevel& deep = *levels.GetSublevel(0, 6);
    EXPECT_EQ(deep.mName, u"Centipede Deep");
    EXPECT_EQ(deep.mWaves, 2);
    ASSERT_EQ(deep.mBosses.size(), 1u);
    EXPECT_EQ(deep.mBosses[0].mName, "CentipedeBoss");
    // The pillbug lair: one wave, then the pillbug boss.
    const LevelsManager::Sublevel& lair = *levels.GetSublevel(0, 7);
    EXPECT_EQ(lair.mName, u"Pillbug Lair");
    EXPECT_EQ(lair.mWaves, 1);
    ASSERT_EQ(lair.mBosses.size(), 1u);
    EXPECT_EQ(lair.mBosses[0].mName, "PillbugBoss");
    // The spawner's shoals: two waves, then the spawner mini-boss.
    const LevelsManager::Sublevel& shoals = *levels.GetSublevel(0, 8);
    EXPECT_EQ(shoals.mName, u"Spawner Shoals");
    EXPECT_EQ(shoals.mWaves, 2);
    ASSERT_EQ(shoals.mBosses.size(), 1u);
    EXPECT_EQ(shoals.mBosses[0].mName, "SpawnerMiniBoss");
    // The city level after it: its street, its buildings (the last a DNA
    // building, all with their shell looks) and the blocks between them.
    EXPECT_EQ(levels.GetLevelName(1), u"The City");
    // Downtown, Harbour Street, Tokyo, the checkpoint, the pole tutorial
    // (whose pole entry is named in the letters it looks for), the crab's
    // alley and the other boss streets after it, and the game-winning one
    // last.
    // The landmarks stand on their own street tiles.
    const struct {
        const char16_t* name;
        const char* boss;
        const char* tile;
    } bossStreets[] = { { u"Crab Alley", "CrabBoss", "" }, { u"Tank Boulevard", "TankBoss", "" },
        { u"Eiffel Square", "Eiffel", "eiffel_square.m5k" }, { u"Palace Square", "ImperialPalace", "palace_square.m5k" },
        { u"Mime Street", "MimeBoss", "" }, { u"Opera Quay", "OperaHouse", nullptr },
        { u"Liberty Pier", "StatueOfLiberty", nullptr }, { u"Hopper Heights", "HopperBoss", "" },
        { u"Mansion Row", "WhiteHouse", nullptr } };
    const int firstBossStreet = 5;
    ASSERT_EQ(levels.GetSublevelCount(1), firstBossStreet + static_cast<int>(std::size(bossStreets)) + 1);
    for (int i = 0; i < static_cast<int>(std::size(bossStreets)); ++i) {
        const LevelsManager::Sublevel& street = *levels.GetSublevel(1, firstBossStreet + i);
        EXPECT_EQ(street.mName, bossStreets[i].name);
        ASSERT_EQ(street.mBosses.size(), 1u);
        EXPECT_EQ(street.mBosses[0].mName, bossStreets[i].boss);
        if (bossStreets[i].tile) {
            EXPECT_EQ(street.mBosses[0].mBgTile, bossStreets[i].tile) << bossStreets[i].boss;
        }
    }
    EXPECT_EQ(levels.GetSublevel(1, 2)->mName, u"Tokyo");
    EXPECT_EQ(levels.GetSublevel(1, 3)->mGame, "DCFirstCityGame");
    const LevelsManager::Sublevel& lines = *levels.GetSublevel(1, 4);
    EXPECT_EQ(lines.mGame, "ElectricPoleTutorialGame");
    EXPECT_TRUE(std::any_of(lines.mNpcs.begin(), lines.mNpcs.end(), [](const NpcSpawnInfo& npc) {
        return npc.mClassNames == std::vector<std::string> { "electricpole" };
    }));
    // A billboard clears the props within 200 pixels of it as the game
    // begins: none may stand near the early pole (at 0.8 of a view as wide
    // as 1,920 pixels).
    int billboards = 0;
    for (const NpcSpawnInfo& npc : lines.mNpcs) {
        if (npc.mClassNames == std::vector<std::string> { "Billboard" }) {
            ++billboards;
            EXPECT_GT(npc.mMinX, 0.8 * 1920 + 200);
        }
    }
    EXPECT_EQ(billboards, 1) << "the street's billboards, as Downtown's";
    const LevelsManager::Sublevel& city = *levels.GetSublevel(1, 0);
    EXPECT_EQ(city.mGame, "CityGame");
    EXPECT_EQ(city.mRoadTiles.size(), 2u);
    EXPECT_EQ(city.mIntersections.size(), 1u);
    EXPECT_EQ(city.mBackBuildings.size(), 3u);
    EXPECT_EQ(city.mDecorations.size(), 2u);
    EXPECT_EQ(city.mCloudImages.size(), 2u);
    EXPECT_GT(city.mCloudSpeedMax, city.mCloudSpeedMin);
    EXPECT_FALSE(city.mCraterAnim.empty());
    EXPECT_EQ(city.mMinBlocks, 12);
    EXPECT_EQ(levels.GetBuildingCount(1, 0), 3);
    EXPECT_EQ(levels.GetShortBuildingCount(1, 0), 1);
    EXPECT_EQ(city.GetParam("walkondestx"), "400");
    ASSERT_EQ(city.mBuildingTypes.size(), 3u);
    EXPECT_EQ(city.mBuildingTypes[2].mTypeFlags, BuildingInfo::TYPE_SHORT | BuildingInfo::TYPE_DNA);
    for (const BuildingInfo& building : city.mBuildingTypes) {
        EXPECT_FALSE(building.mShellImages.empty()) << building.mImages;
        EXPECT_GE(building.mHitPoints, 300) << building.mImages;
    }
    // People, parked cars, hydrants and trucks along the street, and its
    // props.
    std::set<std::string> npcs;
    for (const NpcSpawnInfo& npc : city.mNpcs)
        npcs.insert(npc.mClassNames.empty() ? "" : npc.mClassNames[0]);
    EXPECT_EQ(npcs,
        std::set<std::string>(
            { "Person", "Car", "Hydrant", "Truck", "Billboard", "Cone", "ElectricPole", "Decoration" }));
    // The second street, on the intro mode.
    const LevelsManager::Sublevel& harbour = *levels.GetSublevel(1, 1);
    EXPECT_EQ(harbour.mGame, "CityIntroGame");
    EXPECT_EQ(levels.GetBuildingCount(1, 1), 2);
    EXPECT_FALSE(harbour.mCraterAnim.empty());
    EXPECT_FALSE(GetLocalizedString("rollright").empty());
    for (const char* key : { "verylowdamage", "maxdamage", "extralimb" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;
    EXPECT_FALSE(levels.mLevels[0].mMissionTitle.empty());
    EXPECT_FALSE(levels.GetScript("globals", "appstart").empty());
    for (const char* group : { "normal", "hard", "endless", "adventure" }) {
        EXPECT_NE(levels.GetScript(group, "init").find("set showlevelmaps 1"), std::string::npos) << group;
        EXPECT_NE(levels.GetScript(group, "init").find("set starthearts 3"), std::string::npos) << group;
        EXPECT_EQ(levels.GetScript(group, "newgame").rfind("set continuegame 1;set rerolllabitems 1", 0), 0u)
            << group;
        EXPECT_NE(levels.GetScript(group, "finishedlevel").find("set rerolllabitems 1"), std::string::npos)
            << group;
    }
    EXPECT_GT(levels.GetWaveCount(0, 0), 0);
    EXPECT_GT(levels.GetWaveCount(0, 1), 0);
    for (int sublevel = 0; sublevel < 2; ++sublevel) {
        const LevelsManager::Sublevel& played = *levels.GetSublevel(0, sublevel);
        EXPECT_EQ(played.mGame, sublevel == 0 ? "FirstTutorialGame" : "OceanGame") << sublevel;
        EXPECT_TRUE(played.mCheckpoint) << sublevel;
        EXPECT_EQ(played.GetParam("music"), "music/music") << sublevel;
        EXPECT_FALSE(GetLocalizedString(played.mProgressBarText).empty()) << sublevel;
        EXPECT_FALSE(played.mAward.empty()) << sublevel;
        EXPECT_FALSE(played.mAwardScript.empty()) << sublevel;
    }
    // The ocean mode's variants, and the water's light on every sublevel.
    EXPECT_EQ(levels.GetSublevel(0, 2)->mGame, "TokyoOceanGame");
    EXPECT_EQ(levels.GetSublevel(0, 3)->mGame, "ShooterTutorialGame");
    EXPECT_FALSE(GetLocalizedString("shottutorial").empty());
    EXPECT_FALSE(GetLocalizedString("firsttutorial").empty());
    EXPECT_FALSE(GetLocalizedString("firsttutorialjoy").empty());
    for (int sublevel = 0; sublevel < 4; ++sublevel) {
        const LevelsManager::Sublevel& played = *levels.GetSublevel(0, sublevel);
        EXPECT_EQ(played.mCausticsImages, (std::vector<std::string> { "caustic_a", "caustic_b" }))
            << sublevel;
        EXPECT_EQ(played.mSunbeamImages, std::vector<std::string> { "sunbeam" }) << sublevel;
        EXPECT_FALSE(played.mAward.empty()) << sublevel;
    }
    // The level's set-up and end: the normal game's level script, the
    // boss, the spawn rate, the shell awards, the game types' finishing
    // scripts and the banner's text.
    const LevelsManager::Sublevel& first = *levels.GetSublevel(0, 0);
    EXPECT_EQ(first.GetParam("normalscript"), "setparm ambulanceodds 40");
    ASSERT_EQ(first.mBosses.size(), 1u);
    EXPECT_EQ(first.mBosses[0].mName, "Sub");
    EXPECT_EQ(first.mBosses[0].mMusic, "music/boss");
    EXPECT_GT(first.mBosses[0].mMusicDelay, 0.0f);
    EXPECT_GT(first.mBosses[0].mPosX, 0.0f);
    EXPECT_FALSE(levels.GetSublevel(0, 1)->GetParam("spawnratepct").empty());
    EXPECT_FALSE(levels.mLevels[0].GetParam("shellawards").empty());
    EXPECT_FALSE(levels.mLevels[0].GetParam("shellawards_hard").empty());
    for (const char* group : { "normal", "hard", "endless", "adventure" })
        EXPECT_FALSE(levels.GetScript(group, "finishedlevel").empty()) << group;
    for (const char* key : { "levelcomplete", "sub_compendium_name" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    EXPECT_EQ(parms.GetFileVersion(), 1);
    // Every line of the file was read: a short or blank line would end the
    // load early.
    const std::string text = ArchiveFile("properties/parms.txt");
    EXPECT_EQ(parms.GetNumParms(), static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    bool cutscenes = false;
    EXPECT_TRUE(parms.GetBoolParm("Game", "Cutscenes", &cutscenes));
    EXPECT_TRUE(cutscenes);
    // The playing field's, at the values it starts from.
    int gameSpeed = 0;
    int formationSize = 0;
    EXPECT_TRUE(parms.GetIntParm("Game", "Game speed", &gameSpeed));
    EXPECT_EQ(gameSpeed, 1);
    EXPECT_TRUE(parms.GetIntParm("Game", "Formation size", &formationSize));
    EXPECT_EQ(formationSize, 10);
    // The city's blocks between buildings.
    int fewestBlocks = 0;
    int mostBlocks = 0;
    EXPECT_TRUE(parms.GetIntParm("Game", "Min blocks between buildings", &fewestBlocks));
    EXPECT_TRUE(parms.GetIntParm("Game", "Max blocks between buildings", &mostBlocks));
    EXPECT_EQ(fewestBlocks, 2);
    EXPECT_EQ(mostBlocks, 5);
}

// Between sublevels the level map walks the creature along its level's
// route to the node of the sublevel to come: every level has a map with
// its placements, and its route a label and a node for every sublevel
// (those the later families add included).
TEST_F(GeneratedContentTest, EveryLevelHasAMapWhoseRouteHasANodeForEverySublevel)
{
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml"));
    ASSERT_GE(levels.mLevels.size(), 2u);
    AnimLib::AnimManager cache(system().device);
    Vec2 at;
    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        SCOPED_TRACE(level);
        const std::string mapName = levels.GetLevelMapAnim(level);
        const std::string pathName = levels.GetLevelMapPathAnim(level);
        ASSERT_FALSE(mapName.empty());
        ASSERT_FALSE(pathName.empty());
        AnimLib::Anim* map = cache.GetAnim(mapName);
        ASSERT_NE(map, nullptr) << mapName;
        EXPECT_TRUE(map->GetObjectPos(&at, "target_placement"));
        EXPECT_TRUE(map->GetObjectPos(&at, "path_placement"));
        map->Release();
        AnimLib::Anim* path = cache.GetAnim(pathName);
        ASSERT_NE(path, nullptr) << pathName;
        const int sublevels = levels.GetSublevelCount(level);
        ASSERT_GT(sublevels, 1);
        for (int sublevel = 0; sublevel < sublevels; ++sublevel) {
            ASSERT_TRUE(path->PlayLabel(true, "path" + std::to_string(sublevel + 1))) << sublevel;
            for (int node = 0; node < sublevels; ++node)
                EXPECT_TRUE(path->GetObjectPos(&at, "node" + std::to_string(node))) << sublevel << ", " << node;
        }
        path->Release();
    }
}

TEST_F(GeneratedContentTest, ThePlayersHeadHasItsIdleLabel)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* head = cache.GetAnim("images/krel/head/head.m5k");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->FindLabel("idle"), 0);
    // Two frames: a label of one runs on into the next before it loops.
    EXPECT_EQ(head->GetFrameCount("idle"), 2);
    head->Release();
}

TEST_F(GeneratedContentTest, TheLandmarksAndTheSpawnerMiniBossHaveTheLabelsTheirFightsPlay)
{
    AnimLib::AnimManager cache(system().device);
    const struct {
        const char* path;
        std::vector<std::string> labels;
    } fightAnims[] = {
        { "images/bosses/Sydney_collapse.m5k", { "damage1shake", "damage2shake", "collapse", "particle0" } },
        { "images/bosses/Statue.m5k",
            { "damage0", "damage1", "damage2", "damage0shake", "damage2shake", "collapse", "particle0" } },
        { "images/bosses/spawnerminiboss/SpawnerMiniBoss.m5k", { "swim", "shoot", "death", "particle1" } },
    };
    for (const auto& entry : fightAnims) {
        SCOPED_TRACE(entry.path);
        AnimLib::Anim* anim = cache.GetAnim(entry.path);
        ASSERT_NE(anim, nullptr);
        for (const std::string& label : entry.labels)
            EXPECT_TRUE(anim->HasLabel(label)) << label;
        Vec2 point;
        EXPECT_TRUE(anim->GetObjectPos(&point, entry.labels[0] == "swim" ? "tip" : "center"));
        anim->Release();
    }
}

TEST_F(GeneratedContentTest, TheHeadsLooksHelmetPlaceSlimeGritRollingSoundAndParametersLoad)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* head = cache.GetAnim("images/krel/head/head.m5k");
    ASSERT_NE(head, nullptr);
    head->Update(0.0f, true);
    RecordingAnimListener listener;
    head->mListener = &listener;
    head->Draw(system().device, nullptr);
    for (const char* group :
        { "end:webbing_city", "end:overlay_city", "end:webbing_ocean3and4", "end:overlay_ocean3and4" })
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), group), listener.log.end()) << group;
    head->mListener = nullptr;
    Matrix3 shell(false);
    ASSERT_TRUE(head->GetObjectMatrix("SNAILSHELL", &shell));
    EXPECT_GT(shell.m[2], 0.0f);
    EXPECT_GT(shell.m[5], 0.0f) << "on the crown, inside the picture";
    head->Release();

    AnimLib::Anim* blobs = cache.GetAnim("images/city/common/trail_blobs.m5k");
    ASSERT_NE(blobs, nullptr);
    for (const char* label : { "0", "1", "2" }) {
        EXPECT_EQ(blobs->GetFrameCount(label), 1) << label;
        ASSERT_TRUE(blobs->PlayLabel(false, label));
        blobs->Update(0.0f, true);
        EXPECT_EQ(DrawsOf(*blobs, *system().device).size(), 1u) << label;
    }
    blobs->Release();

    for (const char* path :
        { "images/city/common/asphalt_particle0", "images/city/common/asphalt_particle1" })
        EXPECT_NE(resources.GetImage(path, true, false).Get(), nullptr) << path;
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    EXPECT_GE(resources.GetSound("SOUND_ROLLING"), 0);

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    float rollSpeed = 0;
    float speed = 0;
    int legCentre = -1;
    bool drawArms = false;
    EXPECT_TRUE(parms.GetFloatParm("Game", "Krel roll speed", &rollSpeed));
    EXPECT_TRUE(parms.GetFloatParm("Game", "Krel speed", &speed));
    EXPECT_TRUE(parms.GetIntParm("Game", "Krel leg center Y", &legCentre));
    EXPECT_TRUE(parms.GetBoolParm("Game", "Krel draw arms", &drawArms));
    EXPECT_FLOAT_EQ(rollSpeed, 0.023f);
    EXPECT_FLOAT_EQ(speed, 2.3f);
    EXPECT_EQ(legCentre, 0);
    EXPECT_TRUE(drawArms);
}

TEST_F(GeneratedContentTest, ThePlayingFieldsPauseButtonExplosionsAndHitOverlayLoad)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* button = cache.GetAnim("images/ui/button_pause.m5k");
    ASSERT_NE(button, nullptr);
    RecordingAnimListener listener;
    button->mListener = &listener;
    for (const char* label : { "regular", "highlight", "pressed", "dark" }) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(button->PlayLabel(false, label));
        button->Update(0.0f, true);
        // The pressed body is shrunk about its centre (stored in 16.16
        // fixed point).
        EXPECT_NEAR(button->mBounds.w, std::string(label) == "pressed" ? 64 * 0.92f : 64.0f, 0.001);
        // The origin marker sits at the top-left, the label area inside the
        // button and the focus frame's area around it.
        EXPECT_EQ(button->GetOrigin()->x, 0.0f);
        EXPECT_EQ(button->GetOrigin()->y, 0.0f);
        AnimLib::FRect area;
        ASSERT_TRUE(button->GetObjectRect("drawrect", &area));
        EXPECT_EQ(area.x, 8.0f);
        EXPECT_EQ(area.w, 48.0f);
        ASSERT_TRUE(button->GetObjectRect("glowrect", &area));
        EXPECT_EQ(area.x, -6.0f);
        EXPECT_EQ(area.w, 76.0f);
        listener.log.clear();
        button->Draw(system().device, nullptr);
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "begin:glow"), listener.log.end());
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "end:glow"), listener.log.end());
    }
    button->mListener = nullptr;
    button->Release();
    // What every animated button draws besides its anim.
    for (const char* path : { "images/ui/button_glow_rect.png", "images/lab/sale.png" })
        EXPECT_NE(resources.GetImage(path, true, false).Get(), nullptr) << path;
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    EXPECT_EQ(GetLocalizedString("soldout"), u"Sold out");

    // The explosions' folder is a group of its own, which the playing field
    // makes current.
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    auto groups = resources.Groups();
    std::vector<std::string> paths;
    for (const auto* record : groups["basegame"])
        paths.push_back(record->mPath);
    for (const char* path : { "images/explosion/explode01", "images/explosion/explode_ring",
             "images/explosion/explode_particle", "images/explosion/explode_cloud05" })
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;

    const ImageRef overlay = resources.GetImage("images/ui/gethitoverlay.png", true, false);
    ASSERT_NE(overlay.Get(), nullptr);
    const std::vector<uint32_t>& bits = overlay.Get()->GetBits();
    ASSERT_FALSE(bits.empty());
    const int width = overlay.Get()->GetWidth();
    const int height = overlay.Get()->GetHeight();
    EXPECT_EQ(bits[static_cast<size_t>(height / 2 * width + width / 2)] >> 24, 0u) << "clear in the middle";
    EXPECT_GT(bits[0] >> 24, 0x80u) << "red at the corner";
}

TEST_F(GeneratedContentTest, TheEnemiesEffectsSoundsParametersAndTextsLoad)
{
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    for (const char* id : { "SOUND_GET_HIT", "SOUND_FREEZE", "SOUND_DECLOAK", "SOUND_EXPLOSION",
             "SOUND_EXPLOSION2", "SOUND_EXPLOSION_SMALL" })
        EXPECT_GE(resources.GetSound(id), 0) << id;
    EXPECT_NE(resources.GetImageRes("IMAGE_SPECK").Get(), nullptr);
    EXPECT_NE(resources.GetImage("images/explosion/rocket_smoke1", true, false).Get(), nullptr);

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    int hitPoints = 0;
    bool canDropLoot = false;
    float minPitch = 0;
    float maxPitch = 0;
    EXPECT_TRUE(parms.GetIntParm("sub", "Hit points", &hitPoints));
    EXPECT_EQ(hitPoints, 20);
    EXPECT_TRUE(parms.GetBoolParm("sub", "Can drop loot", &canDropLoot));
    EXPECT_TRUE(canDropLoot);
    EXPECT_TRUE(parms.GetFloatParm("Game", "Explosion min pitch", &minPitch));
    EXPECT_TRUE(parms.GetFloatParm("Game", "Explosion max pitch", &maxPitch));
    EXPECT_LT(minPitch, maxPitch);

    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* key : { "speed_veryslow", "speed_slow", "speed_normal", "speed_slightlyfast",
             "speed_fast", "speed_veryfast", "sub_compendium_toughness" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;
}

TEST_F(GeneratedContentTest, ThePickupsAwardBallAndTheirSoundsLoad)
{
    AnimLib::AnimManager cache(system().device);
    const struct {
        const char* path;
        std::vector<std::string> labels;
    } pickups[] = {
        { "images/ui/silvercoin.m5k", { "idle" } },
        { "images/ui/goldcoin.m5k", { "idle" } },
        { "images/ui/diamond.m5k", { "idle" } },
        { "images/ui/heart.m5k", { "idle", "spin" } },
        { "images/ui/silvershell.m5k", { "idle", "shimmer" } },
        { "images/ui/goldshell.m5k", { "idle", "shimmer" } },
        { "images/ui/blueshell.m5k", { "idle", "shimmer" } },
    };
    for (const auto& anim : pickups) {
        AnimLib::Anim* loaded = cache.GetAnim(anim.path);
        ASSERT_NE(loaded, nullptr) << anim.path;
        for (const std::string& label : anim.labels)
            EXPECT_GT(loaded->GetFrameCount(label), 0) << anim.path << " " << label;
        EXPECT_GT(loaded->GetFrameCount(""), 1) << anim.path;
        loaded->Release();
    }
    // The heart shows a full and a half picture, each a group of its own.
    AnimLib::Anim* heart = cache.GetAnim("images/ui/heart.m5k");
    ASSERT_NE(heart, nullptr);
    RecordingAnimListener listener;
    heart->mListener = &listener;
    heart->Update(0.0f, true);
    heart->Draw(system().device, nullptr);
    for (const char* group : { "begin:full", "begin:half" })
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), group), listener.log.end()) << group;
    heart->mListener = nullptr;
    heart->Release();

    for (const char* path : { "images/ui/livesscreen_krelhead", "images/vehicles/particle_sparkle",
             "images/UI/dnaball_1", "images/UI/dnaball_2", "images/awardscreen/awards/award_tentacle",
             "images/awardscreen/awards/award_shells" })
        EXPECT_NE(resources.GetImage(path, true, false).Get(), nullptr) << path;

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    for (const char* id : { "SOUND_POINTS", "SOUND_HAPPY", "SOUND_EXTRALIFE" })
        EXPECT_GE(resources.GetSound(id), 0) << id;
    for (const char* path : { "sounds/shell", "sounds/blueshell" })
        EXPECT_GE(resources.LoadSoundByPath(path), 0) << path;

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    int difficulty = 0;
    EXPECT_TRUE(parms.GetIntParm("sub", "Difficulty", &difficulty));
    EXPECT_EQ(difficulty, 20) << "one submarine in four drops a pickup";
}

TEST_F(GeneratedContentTest, TheHeadAndTheSubCarryACollisionOutlineAndATipInsideTheirPicture)
{
    AnimLib::AnimManager cache(system().device);
    // The head's two webbings and two overlays are pictures of their own,
    // around the head's.
    const std::pair<const char*, size_t> pictures[]
        = { { "images/krel/head/head.m5k", 5 }, { "images/vehicles/sub.m5k", 1 } };
    for (const auto& [path, count] : pictures) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        anim->Update(0.0f, true);
        EXPECT_EQ(DrawsOf(*anim, *system().device).size(), count) << "its pictures";
        const float width = static_cast<float>(anim->mRect.width);
        const float height = static_cast<float>(anim->mRect.height);
        const auto inside = [&](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height; };

        std::vector<Vec2> outline;
        Matrix3 placement;
        ASSERT_TRUE(anim->GetObjectPoints("collision", &outline, &placement));
        EXPECT_GE(outline.size(), 3u);
        for (const Vec2& point : outline)
            EXPECT_TRUE(inside(point)) << point.x << ", " << point.y;
        const float gapX = outline.back().x - outline.front().x;
        const float gapY = outline.back().y - outline.front().y;
        EXPECT_GT(gapX * gapX + gapY * gapY, 1.0f) << "the game closes the outline itself";

        Vec2 tip;
        ASSERT_TRUE(anim->GetObjectPos(&tip, "tip"));
        EXPECT_TRUE(inside(tip)) << tip.x << ", " << tip.y;
        anim->Release();
    }
}

TEST_F(GeneratedContentTest, TheSubHasThreeDamageStagesAndTwoParticleSequences)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* anim = cache.GetAnim("images/vehicles/sub.m5k");
    ASSERT_NE(anim, nullptr);
    for (const char* label : { "damage0", "damage1", "damage2", "particle0", "particle1" })
        EXPECT_TRUE(anim->HasLabel(label)) << label;
    EXPECT_FALSE(anim->HasLabel("damage3"));
    EXPECT_FALSE(anim->HasLabel("particle2"));
    // Every damage stage keeps the outline and the bow.
    for (const char* label : { "damage1", "damage2" }) {
        SCOPED_TRACE(label);
        anim->PlayLabel(false, label);
        std::vector<Vec2> outline;
        Matrix3 placement;
        EXPECT_TRUE(anim->GetObjectPoints("collision", &outline, &placement));
        Vec2 tip;
        EXPECT_TRUE(anim->GetObjectPos(&tip, "tip"));
    }
    anim->Release();
}

TEST_F(GeneratedContentTest, TheBuildingsShakeShedGlassThrowPeopleAndOnlyTheTallOneCollapses)
{
    AnimLib::AnimManager cache(system().device);
    for (const char* kind : { "short", "tall", "dna" }) {
        for (const char* look : { "", "_shells" }) {
            const std::string path = std::string("images/city/downtown/building_") + kind + look + ".m5k";
            SCOPED_TRACE(path);
            AnimLib::Anim* anim = cache.GetAnim(path);
            ASSERT_NE(anim, nullptr);
            for (const char* label :
                { "idle", "bulbs", "damage0shake", "damage1shake", "damage2shake", "particle0", "particle1" })
                EXPECT_TRUE(anim->HasLabel(label)) << label;
            EXPECT_EQ(anim->HasLabel("collapse"), std::string(kind) == "tall");
            anim->PlayLabel(false, "damage2shake");
            Matrix3 placement;
            EXPECT_TRUE(anim->GetObjectMatrix("lightbulbs", &placement));
            Vec2 window;
            for (const char* jumper : { "jumper0", "jumper1", "jumper2" })
                EXPECT_TRUE(anim->GetObjectPos(&window, jumper)) << jumper;
            // The second frame of a shake sheds glass.
            anim->Update(1.0f / 30.0f, false);
            EXPECT_TRUE(anim->GetObjectMatrix("glass", &placement));
            anim->Release();
        }
    }
    AnimLib::Anim* crater = cache.GetAnim("images/city/downtown/crater");
    ASSERT_NE(crater, nullptr);
    EXPECT_TRUE(crater->HasLabel("embers"));
    crater->Release();
    AnimLib::Anim* flash = cache.GetAnim("images/explosion/explosion.m5k");
    ASSERT_NE(flash, nullptr);
    flash->Release();

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    for (const char* sound : { "SOUND_GLASS1", "SOUND_GLASS2", "SOUND_ROCK_CRUMBLE" })
        EXPECT_GE(resources.GetSound(sound), 0) << sound;
}

TEST_F(GeneratedContentTest, TheVehiclesAnimsCarryTheirOutlinesStagesAndChunks)
{
    AnimLib::AnimManager cache(system().device);
    for (const char* path : { "images/vehicles/city_plane.m5k", "images/vehicles/masscloaker.m5k" }) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        anim->Update(0.0f, true);
        EXPECT_EQ(DrawsOf(*anim, *system().device).size(), 1u) << "its picture";
        std::vector<Vec2> outline;
        Matrix3 placement;
        EXPECT_TRUE(anim->GetObjectPoints("collision", &outline, &placement));
        anim->Release();
    }
    for (const char* path :
        { "images/vehicles/vehicle_heavysub.m5k", "images/vehicles/city_heavyplane.m5k" }) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        for (const char* label : { "damage0", "damage1", "damage2", "explode", "chunk0", "chunk1", "chunk2",
                 "chunk3", "chunk4", "chunk5", "particle0", "particle1" })
            EXPECT_TRUE(anim->HasLabel(label)) << label;
        EXPECT_FALSE(anim->HasLabel("damage3"));
        for (const char* label : { "damage0", "damage1", "damage2" }) {
            anim->PlayLabel(true, label);
            std::vector<Vec2> outline;
            Matrix3 placement;
            EXPECT_TRUE(anim->GetObjectPoints("collision", &outline, &placement)) << label;
        }
        // The explosion frame marks where each chunk sat on the hull, inside
        // the picture.
        anim->PlayLabel(false, "explode");
        for (int chunk = 0; chunk < 6; ++chunk) {
            Vec2 marker;
            ASSERT_TRUE(anim->GetObjectPos(&marker, "chunk" + std::to_string(chunk) + "marker")) << chunk;
            EXPECT_GT(marker.x, 0.0f);
            EXPECT_LT(marker.x, static_cast<float>(anim->mRect.width));
            EXPECT_GT(marker.y, 0.0f);
            EXPECT_LT(marker.y, static_cast<float>(anim->mRect.height));
        }
        anim->Release();
    }
}

TEST_F(GeneratedContentTest, TheVehiclesParametersAndNamesLoad)
{
    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    const struct {
        const char* group;
        int hitPoints;
        bool decloaks;
    } groups[] = { { "heavysub", 100, false }, { "cloakedsub", 20, true }, { "cloakedheavysub", 100, true },
        { "cloaker", 60, true } };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.group);
        int hitPoints = 0;
        EXPECT_TRUE(parms.GetIntParm(group.group, "Hit points", &hitPoints));
        EXPECT_EQ(hitPoints, group.hitPoints);
        float speed = 0;
        float variation = 1;
        EXPECT_TRUE(parms.GetFloatParm(group.group, "Speed", &speed));
        EXPECT_TRUE(parms.GetFloatParm(group.group, "Speed variation", &variation));
        EXPECT_GT(speed - variation, 0.0f) << "never standing still";
        float decloakDistance = 0;
        EXPECT_EQ(parms.GetFloatParm(group.group, "Decloak dist", &decloakDistance), group.decloaks);
        int weight = 0;
        EXPECT_TRUE(parms.GetIntParm(group.group, "appearance weight", &weight));
        EXPECT_GT(weight, 0);
    }

    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* kind : { "plane", "heavysub", "heavyplane", "cloakedsub", "cloakedplane",
             "cloakedheavysub", "cloakedheavyplane", "cloaker" })
        EXPECT_FALSE(GetLocalizedString(std::string(kind) + "_compendium_name").empty()) << kind;
}

// The heart row shows health in half hearts of 10 hit points: a vehicle
// (a group with a "Speed") whose touch or shot took less, or an amount in
// between, would leave hearts that read empty while the creature lives.
TEST_F(GeneratedContentTest, EveryVehiclesTouchAndShotCostWholeHalfHearts)
{
    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    std::set<std::string> vehicles;
    for (int i = 0; i < parms.GetNumParms(); ++i) {
        const ParmEntry* entry = parms.GetParm(i);
        if (StringToLower(entry->mName) == "speed")
            vehicles.insert(entry->mGroup);
    }
    ASSERT_FALSE(vehicles.empty());
    constexpr int kHalfHeart = 10;
    for (const std::string& group : vehicles) {
        SCOPED_TRACE(group);
        int touch = 0;
        EXPECT_TRUE(parms.GetIntParm(group, "Melee Damage", &touch)) << "the code's default would apply";
        EXPECT_GE(touch, kHalfHeart);
        EXPECT_EQ(touch % kHalfHeart, 0);
        int shot = 0;
        if (parms.GetIntParm(group, "Shot damage", &shot)) {
            EXPECT_GE(shot, kHalfHeart);
            EXPECT_EQ(shot % kHalfHeart, 0);
        }
    }
}

TEST_F(GeneratedContentTest, TheStoreTableHoldsEveryMedalAndTheSublevelStatistics)
{
    Platform::StoreConfig config;
    std::string error;
    ASSERT_TRUE(Platform::StoreConfig::Parse(ArchiveFile("properties/store.txt"), "store.txt", config, error))
        << error;
    for (int i = 0; i < AppLib::kNumMedals; ++i)
        EXPECT_NE(config.FindAchievement(AppLib::GetMedalInfo(i)->mName), nullptr)
            << AppLib::GetMedalInfo(i)->mName;
    for (const char* stat :
        { "stat_deaths_1_1", "stat_deaths_1_2", "stat_finaldeath_1_2", "stat_total_gametime",
            "stat_total_gamesplayed", "stat_gametime_min", "stat_gametime_max", "stat_final_legcount" })
        EXPECT_NE(config.FindStat(stat), nullptr) << stat;
}

TEST_F(GeneratedContentTest, TheLimbKindsCarryTheirLabelsTipSeparatorAndFireEvents)
{
    AnimLib::AnimManager cache(system().device);
    const struct {
        const char* path;
        std::vector<const char*> labels;
        bool fires;
    } limbs[] = {
        { "images/krel/legs/tentacle_regular.m5k", { "idle", "ground" }, false },
        { "images/krel/legs/tentacle_turtle.m5k", { "idle", "hit" }, false },
        { "images/krel/legs/snake_shoot.m5k", { "idle", "fire" }, true },
        { "images/krel/legs/cobra_shoot.m5k", { "idle", "fire" }, true },
        { "images/krel/legs/king cobra_shoot.m5k", { "idle", "fire" }, true },
        { "images/krel/legs/supersnake.m5k", { "idle", "fire" }, true },
        { "images/krel/legs/tentacle_porcupine_shoot.m5k", { "idle", "fire" }, true },
        { "images/krel/legs/tentacle_chicken.m5k", { "idle", "fire", "ground" }, true },
        { "images/krel/legs/tentacle_superchicken_shoot.m5k", { "idle", "fire", "ground" }, true },
        { "images/krel/legs/bee_shoot.m5k", { "idle", "fire", "ground" }, true },
        { "images/krel/legs/queen_bee_shoot.m5k", { "idle", "fire", "ground" }, true },
        { "images/krel/legs/firefly_shoot.m5k", { "idle", "fire", "ground" }, true },
        { "images/krel/legs/tentacle_penguin.m5k", { "idle", "fire", "ground" }, true },
    };
    for (const auto& limb : limbs) {
        SCOPED_TRACE(limb.path);
        AnimLib::Anim* anim = cache.GetAnim(limb.path);
        ASSERT_NE(anim, nullptr);
        RecordingAnimListener listener;
        anim->mListener = &listener;
        for (const char* label : limb.labels) {
            SCOPED_TRACE(label);
            ASSERT_TRUE(anim->PlayLabel(false, label));
            anim->Update(0.0f, true);
            // The tip lies inside the picture; the front part begins at the
            // "separator".
            Matrix3 tip;
            ASSERT_TRUE(anim->GetObjectMatrix("tip", &tip));
            EXPECT_GT(tip.m[2], 0.0f);
            EXPECT_LT(tip.m[2], static_cast<float>(anim->mRect.width));
            listener.log.clear();
            DrawsOf(*anim, *system().device);
            EXPECT_NE(
                std::find(listener.log.begin(), listener.log.end(), "begin:separator"), listener.log.end());
            // Played to its end once.
            for (int step = 0; step < 60; ++step)
                anim->Update(1.0f / anim->mFrameRate);
        }
        anim->PlayLabel(false, "fire");
        listener.log.clear();
        for (int step = 0; step < 60; ++step)
            anim->Update(1.0f / anim->mFrameRate);
        EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "event:fire"), limb.fires ? 1 : 0);
        anim->mListener = nullptr;
        anim->Release();
    }
    for (const char* shot : { "images/krel/legs/venom.m5k", "images/krel/legs/quill.m5k", "images/krel/legs/egg.m5k",
             "images/krel/legs/bee_bullet.m5k", "images/krel/legs/penguin_bullet.m5k",
             "images/krel/legs/firefly_bullet.m5k", "images/krel/legs/eggsplosion.m5k" }) {
        AnimLib::Anim* anim = cache.GetAnim(shot);
        ASSERT_NE(anim, nullptr) << shot;
        anim->Release();
    }

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    const struct {
        const char* group;
        const char* name;
        float value;
    } values[] = { { "tentacle", "Melee rate", 0.5f }, { "turtleleg", "Melee rate", 0.15f },
        { "snakeleg", "Attack Rate", 0.2f }, { "cobraleg", "Attack Rate", 0.4f },
        { "kingcobraleg", "Attack Rate", 0.25f }, { "supersnake", "Attack Rate", 0.15f },
        { "porcupineleg", "Attack Rate", 1.0f }, { "snakeleg", "Shot speed", 6.0f },
        { "porcupineleg", "Shot speed", 9.0f }, { "chickenleg", "Shot speed", 6.0f },
        { "superchickenleg", "Attack Rate", 0.25f }, { "queenbeeleg", "Shot speed", 6.0f },
        { "fireflyleg", "Shot life", 0.4f }, { "penguinleg", "Shot speed", 6.0f } };
    for (const auto& value : values) {
        float read = -1;
        EXPECT_TRUE(parms.GetFloatParm(value.group, value.name, &read)) << value.group;
        EXPECT_FLOAT_EQ(read, value.value) << value.group;
    }

    Platform::StoreConfig config;
    std::string error;
    ASSERT_TRUE(Platform::StoreConfig::Parse(ArchiveFile("properties/store.txt"), "store.txt", config, error))
        << error;
    EXPECT_NE(config.FindStat("stat_medal_turtleblocks"), nullptr);
}

TEST_F(GeneratedContentTest, TheFlameAndBubbleLimbsCarryTheirJawEndHornAndBubblePoints)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* dragon = cache.GetAnim("images/krel/legs/tentacle_dragon.m5k");
    ASSERT_NE(dragon, nullptr);
    for (const char* label : { "idle", "fire", "opening", "max fire", "ground" })
        EXPECT_TRUE(dragon->HasLabel(label)) << label;
    RecordingAnimListener listener;
    dragon->mListener = &listener;
    ASSERT_TRUE(dragon->PlayLabel(true, "max fire"));
    dragon->Update(0.0f, true);
    DrawsOf(*dragon, *system().device);
    const auto separator = std::find(listener.log.begin(), listener.log.end(), "begin:separator");
    EXPECT_NE(std::find(separator, listener.log.end(), "begin:jawend"), listener.log.end())
        << "the snout's end is drawn over the flame, in the front part";
    dragon->mListener = nullptr;
    dragon->Release();

    // The game asks for the narwhal by a capital N.
    AnimLib::Anim* narwhal = cache.GetAnim("images/krel/legs/Narwhal.m5k");
    ASSERT_NE(narwhal, nullptr);
    ASSERT_TRUE(narwhal->HasLabel("idle"));
    const int first = narwhal->FindLabel("fire");
    int stabFrames = 0;
    for (int frame = first; frame < first + narwhal->GetFrameCount("fire"); ++frame) {
        narwhal->SetFrame(frame);
        narwhal->Update(0.0f, true);
        std::vector<Vec2> horn;
        std::vector<Vec2> bubbles;
        Matrix3 placement;
        if (narwhal->GetObjectPoints("collision", &horn, &placement)) {
            ++stabFrames;
            EXPECT_TRUE(narwhal->GetObjectPoints("bubbles", &bubbles, &placement));
            EXPECT_EQ(bubbles.size(), 2u);
        }
    }
    EXPECT_GT(stabFrames, 0);
    EXPECT_LT(stabFrames, narwhal->GetFrameCount("fire")) << "one stab a cycle";
    narwhal->Release();
    for (const char* anim : { "images/krel/legs/tentacle_elephant_shoot.m5k", "images/krel/legs/bubbleprojectile.m5k",
             "images/krel/legs/dragon_fire.m5k", "images/krel/legs/dragon_fire_ricochet.m5k" }) {
        AnimLib::Anim* loaded = cache.GetAnim(anim);
        ASSERT_NE(loaded, nullptr) << anim;
        loaded->Release();
    }

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    const struct {
        const char* group;
        const char* name;
        float value;
    } values[] = { { "dragonleg", "Melee rate", 0.5f }, { "dragonleg", "Max flame dist", 300.0f },
        { "dragonleg", "Max flame time", 3.0f }, { "elephantleg", "Bubble force", 1.0f },
        { "narwhal", "Melee rate", 1.3333f } };
    for (const auto& value : values) {
        float read = -1;
        EXPECT_TRUE(parms.GetFloatParm(value.group, value.name, &read)) << value.group;
        EXPECT_FLOAT_EQ(read, value.value) << value.group << " " << value.name;
    }
}

TEST_F(GeneratedContentTest, TheLevelAndBossSongsDecode)
{
    const struct {
        const char* path;
        float leastSeconds;
    } songs[] = {
        { "music/music", 4.0f },
        { "music/boss", 2.0f },
        { "music/lab", 8.0f },
    };
    int id = 3;
    for (const auto& song : songs) {
        ASSERT_TRUE(sounds.LoadSound(id, song.path)) << song.path;
        AppLib::SoundInstance* instance = sounds.GetSoundInstance(id);
        ASSERT_NE(instance, nullptr);
        AppLib::SoundFormat format;
        ASSERT_TRUE(instance->GetFormat(format));
        EXPECT_EQ(format.channels, 2) << song.path;
        EXPECT_GT(instance->GetDuration(), song.leastSeconds) << song.path;
        ++id;
    }
}

TEST_F(GeneratedContentTest, TheLooseFilesAreTheArchivesFiles)
{
    ASSERT_EQ(sLooseRun.exitStatus, 0) << sLooseRun.output;
    std::vector<std::string> loose;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LooseFolder())) {
        if (entry.is_regular_file())
            loose.push_back(std::filesystem::relative(entry.path(), LooseFolder()).string());
    }
    std::sort(loose.begin(), loose.end());
    std::vector<std::string> packed = ArchivePaths(ArchivePath());
    std::sort(packed.begin(), packed.end());
    EXPECT_EQ(loose, packed);
    for (const std::string& path : packed)
        EXPECT_EQ(ReadFileBytes(LooseFolder() + "/" + path), ArchiveFile(path)) << path;
}

TEST_F(GeneratedContentTest, TheHudCountersOpenAndCloseAndTheBankAnchorsItsCount)
{
    AnimLib::AnimManager cache(system().device);
    for (const char* path : { "images/ui/moneychest.m5k", "images/ui/shellbank.m5k" }) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        RecordingAnimListener listener;
        anim->mListener = &listener;
        const bool bank = std::string(path) == "images/ui/shellbank.m5k";
        for (const char* label : { "idle", "open", "open idle", "close" }) {
            SCOPED_TRACE(label);
            // Each label ends in an end marker of its own, within its frames.
            listener.log.clear();
            ASSERT_TRUE(anim->PlayLabel(false, label));
            const int last = anim->FindLabel(label) + anim->GetFrameCount(label) - 1;
            for (int step = 0; step < 60 && listener.log.empty(); ++step)
                anim->Update(1.0f / anim->mFrameRate);
            EXPECT_EQ(listener.log, std::vector<std::string> { "done" });
            EXPECT_EQ(anim->GetFrame(), last);
            Vec2 shell;
            EXPECT_EQ(anim->GetObjectPos(&shell, "shell"), bank);
            if (bank) {
                // Above and left of the bank's point, so that the count
                // (62, 50 from it) lies on the screen beside the shell.
                EXPECT_LT(shell.x, -62.0f);
                EXPECT_LT(shell.y, -50.0f);
                EXPECT_EQ(anim->GetOrigin()->x, 0.0f);
                EXPECT_EQ(anim->GetOrigin()->y, 0.0f);
            }
        }
        anim->mListener = nullptr;
        anim->Release();
    }

    const ImageRef icon = resources.GetImage("images/ui/progressbar_krelhead", true, false);
    ASSERT_NE(icon.Get(), nullptr);
    EXPECT_GT(icon.Get()->GetWidth(), 0);

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    auto* font = dynamic_cast<AppLib::ImageFont*>(resources.GetFont("FONT_SCORE"));
    ASSERT_NE(font, nullptr);
    for (const char16_t c : std::u16string(u"0123456789,-x"))
        EXPECT_GT(font->GetCharWidth(c), 0) << static_cast<char>(c);
}

TEST_F(GeneratedContentTest, TheLabSceneHasItsSequencesPlacementsOutlinesDecorationsSoundsAndPrices)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* scene = cache.GetAnim("images/lab/lab.m5k");
    ASSERT_NE(scene, nullptr);
    for (const char* label : { "zoomin", "zoomout" })
        EXPECT_GT(scene->GetFrameCount(label), 1) << label;
    // The first sequence loops by itself, without running into the zoom.
    scene->GotoFrame(0, true);
    for (int step = 0; step < 30; ++step)
        scene->Update(1.0f / scene->mFrameRate);
    EXPECT_LT(scene->GetFrame(), scene->FindLabel("zoomin"));
    // The placements the lab fills, the creature's and the panel's groups
    // that it hides, and the panels' outlines.
    RecordingAnimListener listener;
    scene->mListener = &listener;
    scene->Draw(system().device, nullptr);
    scene->mListener = nullptr;
    for (const char* placement : { "krel", "legpanel", "selector_glow", "buttons_marker", "cone_marker",
             "electricity_marker", "light_marker", "pinkball_marker", "glass1", "glass2", "glass3" }) {
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), std::string("begin:") + placement),
            listener.log.end())
            << placement;
    }
    for (const char* group : { "krel", "legpanel" }) {
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), std::string("end:") + group),
            listener.log.end())
            << group;
    }
    for (const char* panel : { "panel_6", "panel_9", "panel_enemies" }) {
        std::vector<Vec2> outline;
        Matrix3 placement;
        EXPECT_TRUE(scene->GetObjectPoints(panel, &outline, &placement)) << panel;
        EXPECT_EQ(outline.size(), 4u) << panel;
    }
    // The creature grows as the scene zooms in.
    Matrix3 creature;
    ASSERT_TRUE(scene->GetNamedObjectMatrix("krel", &creature));
    EXPECT_EQ(creature.m[0], 1.0f);
    scene->PlayLabel(false, "zoomin");
    for (int step = 0; step < 60; ++step)
        scene->Update(1.0f / scene->mFrameRate);
    ASSERT_TRUE(scene->GetNamedObjectMatrix("krel", &creature));
    EXPECT_GT(creature.m[0], 1.01f);
    scene->Release();

    for (const char* path : { "images/lab/selector_glow.m5k", "images/lab/buttons.m5k", "images/lab/cone.m5k",
             "images/lab/electricity.m5k", "images/lab/light.m5k", "images/lab/pinkball.m5k",
             "images/ui/bouncing_arrow.m5k", "images/ui/big_button.m5k", "images/lab/button_enemypreview.m5k",
             "images/lab/button_bigger.m5k", "images/lab/button_done.m5k" }) {
        AnimLib::Anim* anim = cache.GetAnim(path);
        EXPECT_NE(anim, nullptr) << path;
        if (anim)
            anim->Release();
    }
    EXPECT_NE(resources.GetImage("images/ui/button_refresh", true, false).Get(), nullptr);

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("TitleScreen")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    EXPECT_GE(resources.GetSound("SOUND_LAB"), 0);
    EXPECT_NE(resources.GetFont("FONT_BUTTON_LAB_BIG"), nullptr);

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    for (int leg = 3; leg <= 10; ++leg)
        EXPECT_NE(parms.FindParm("Store", "Add leg " + std::to_string(leg) + " price"), nullptr) << leg;
    for (int buddy = 1; buddy <= 4; ++buddy)
        EXPECT_NE(parms.FindParm("Store", "Buddy " + std::to_string(buddy) + " price"), nullptr) << buddy;
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* key : { "done", "extralife", "refresh", "storerefreshbtn", "helmetrepair",
             "storehelmetrepairbtn" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;
}

TEST_F(GeneratedContentTest, TheAwardCarriersShowTheirDomeObjectAndTheBurstItsRingAndSounds)
{
    AnimLib::AnimManager cache(system().device);
    // The names as the game asks for them.
    for (const char* path : { "images/vehicles/DNA_sub.m5k", "images/vehicles/shell_sub.m5k" }) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->GetFrameCount("swim"), anim->GetFrameCount("")) << "one label over every frame";
        anim->Update(0.0f, true);
        RecordingAnimListener listener;
        anim->mListener = &listener;
        anim->Draw(system().device, nullptr);
        anim->mListener = nullptr;
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "begin:dna"), listener.log.end());
        Vec2 dome;
        ASSERT_TRUE(anim->GetObjectPos(&dome, "dna"));
        EXPECT_GT(dome.x, 0.0f);
        EXPECT_LT(dome.x, static_cast<float>(anim->mRect.width));
        EXPECT_GT(dome.y, 0.0f);
        EXPECT_LT(dome.y, static_cast<float>(anim->mRect.height));
        std::vector<Vec2> outline;
        Matrix3 placement;
        EXPECT_TRUE(anim->GetObjectPoints("collision", &outline, &placement));
        anim->Release();
    }
    AnimLib::Anim* shell = cache.GetAnim("images/vehicles/dnasub_shell.m5k");
    ASSERT_NE(shell, nullptr);
    EXPECT_GT(shell->GetFrameCount("idle"), 0);
    shell->Release();

    const ImageRef ring = resources.GetImage("images/explosion/dna_explosion", true, false);
    ASSERT_NE(ring.Get(), nullptr);
    EXPECT_EQ(ring.Get()->GetWidth(), 200);

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    for (const char* id : { "SOUND_EXPLOSION_NUCLEAR", "SOUND_DNA_AWARD" })
        EXPECT_GE(resources.GetSound(id), 0) << id;

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    int hitPoints = 0;
    float speed = 0;
    EXPECT_TRUE(parms.GetIntParm("dnasub", "Hit points", &hitPoints));
    EXPECT_EQ(hitPoints, 1);
    EXPECT_TRUE(parms.GetFloatParm("dnasub", "Speed", &speed));
    EXPECT_FLOAT_EQ(speed, 0.6f);

    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* kind : { "dnasub", "shellsub" })
        EXPECT_FALSE(GetLocalizedString(std::string(kind) + "_compendium_name").empty()) << kind;
}

// What the buddy, shell and end-of-game award screens show, and the
// sublevels that lead to them.
TEST_F(GeneratedContentTest, TheBuddyShellAndEndOfGameAwardsHaveTheirScenesTextsAndSublevels)
{
    AnimLib::AnimManager cache(system().device);
    RecordingAnimListener listener;
    // The egg hatches once, and only from then on the buddy has its place.
    AnimLib::Anim* scene = cache.GetAnim("images/awardscreen/buddy screen.m5k");
    ASSERT_NE(scene, nullptr);
    scene->mListener = &listener;
    scene->GotoFrame(0, false);
    Vec2 place;
    EXPECT_FALSE(scene->GetObjectPos(&place, "buddy_placement"));
    for (int step = 0; step < 400; ++step)
        scene->Update(0.01f);
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "event:hatch"), 1);
    EXPECT_TRUE(scene->IsStopped()) << "played once";
    EXPECT_TRUE(scene->GetObjectPos(&place, "buddy_placement"));
    scene->mListener = nullptr;
    scene->Release();
    // The bag's pop throws a shell from its mouth, above its origin, and
    // the rising shells go between its back and its front.
    AnimLib::Anim* bag = cache.GetAnim("images/awardscreen/award_shellbag.m5k");
    ASSERT_NE(bag, nullptr);
    EXPECT_GT(bag->GetFrameCount("idle"), 0);
    listener.log.clear();
    bag->mListener = &listener;
    ASSERT_TRUE(bag->PlayLabel(false, "pop"));
    for (int step = 0; step < 100; ++step)
        bag->Update(0.01f);
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "event:pop"), 1);
    ASSERT_TRUE(bag->GetObjectPos(&place, "shellpos"));
    EXPECT_LT(place.y, 0.0f);
    EXPECT_EQ(bag->GetOrigin()->x, 0.0f) << "its origin is its middle";
    listener.log.clear();
    DrawsOf(*bag, *system().device);
    EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "end:shellpos"), listener.log.end());
    bag->mListener = nullptr;
    bag->Release();
    AnimLib::Anim* shells = cache.GetAnim("images/awardscreen/awardscreen_shells.m5k");
    ASSERT_NE(shells, nullptr);
    listener.log.clear();
    shells->mListener = &listener;
    DrawsOf(*shells, *system().device);
    EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "end:separator"), listener.log.end());
    shells->mListener = nullptr;
    shells->Release();
    // The laugh lasts about four seconds.
    AnimLib::Anim* laugh = cache.GetAnim("images/credits/krel_laugh.m5k");
    ASSERT_NE(laugh, nullptr);
    EXPECT_NEAR(laugh->GetFrameCount("") / laugh->mFrameRate, 4.0f, 0.5f);
    laugh->Release();
    for (const char* path : { "images/awardscreen/buddy_selector_glow.m5k",
             "images/awardscreen/buddyaward_pufferbuddy.m5k", "images/awardscreen/award_shellbag_glow.m5k" }) {
        AnimLib::Anim* anim = cache.GetAnim(path);
        EXPECT_NE(anim, nullptr) << path;
        if (anim)
            anim->Release();
    }
    for (const char* image : { "images/awardscreen/shell_embossed", "images/title/confetti" })
        EXPECT_NE(resources.GetImage(image, true, false).Get(), nullptr) << image;
    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    EXPECT_GE(resources.GetSound("SOUND_POOF2"), 0);

    // The description's lines as the screen reads them: a backslash and a
    // letter, not a line feed.
    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    const std::u16string description = GetLocalizedString("buddyscreenpufferbuddydesc");
    EXPECT_EQ(description.rfind(u"\\bA SPINY FRIEND\\n", 0), 0u) << WStringToString(description);
    for (const char* key : { "youhavefound", "buddyscreenpufferbuddyname", "yougotshells", "saveupshells",
             "endofgame", "endofgame2", "winoneruncount" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;
    EXPECT_NE(GetLocalizedString("winruncount").find(u"%d"), std::u16string::npos);

    // A letter a shell; the city level's last sublevel wins the game.
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml")) << WStringToString(levels.GetErrorText());
    EXPECT_EQ(levels.mLevels[0].GetParam("shellawards"), "sss,gs,gsg");
    EXPECT_EQ(levels.mLevels[0].GetParam("shellawards_hard"), "gsg,ggg");
    int level = -1;
    int sublevel = -1;
    AppLib::GameApp::ParseLevelCode("2-a", &level, &sublevel);
    sublevel = levels.GetSublevelCount(level) - 1;
    const LevelsManager::Sublevel* last = levels.GetSublevel(level, sublevel);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->mAward, "WIN");
    EXPECT_EQ(last->mGame, "OceanGame");
    EXPECT_EQ(levels.GetWaveCount(level, sublevel), 2);
}

// The credits show their timed blocks of names from the blocks' start
// times on, and a section's banners each time the credit marker shows:
// the anim lasts until the last block has faded, and shows the marker once
// for each banner section, before the first block, each time after the
// banners before have gone (they slam in, flash, hold and shrink away in
// about six seconds).
TEST_F(GeneratedContentTest, TheCreditsLastPastTheirLastBlockAndShowOneSectionsBannersAtATime)
{
    constexpr float kBannerLife = 6.2f;
    constexpr float kBlockFade = 1.0f;
    size_t bannerSections = 0;
    float firstBlock = 1e9f;
    float lastBlockEnd = 0.0f;
    for (const AppLib::CreditsSection& section : AppLib::gCreditsSections) {
        if (section.mStartTime <= 0) {
            ++bannerSections;
            continue;
        }
        firstBlock = std::min(firstBlock, section.mStartTime);
        lastBlockEnd = std::max(lastBlockEnd, section.mStartTime + section.mDuration + kBlockFade);
    }

    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* credits = cache.GetAnim("images/credits/credits.m5k");
    ASSERT_NE(credits, nullptr);
    const int frames = credits->GetFrameCount("");
    EXPECT_GT(static_cast<float>(frames) / credits->mFrameRate, lastBlockEnd);
    std::vector<float> appearances;
    bool shown = false;
    for (int frame = 0; frame < frames; ++frame) {
        credits->SetFrame(frame);
        Vec2 at;
        const bool now = credits->GetObjectPos(&at, "creditmarker");
        if (now && !shown)
            appearances.push_back(static_cast<float>(frame) / credits->mFrameRate);
        shown = now;
    }
    credits->Release();
    ASSERT_EQ(appearances.size(), bannerSections);
    EXPECT_LT(appearances.back(), firstBlock);
    for (size_t i = 1; i < appearances.size(); ++i)
        EXPECT_GE(appearances[i] - appearances[i - 1], kBannerLife) << i;
}

TEST_F(GeneratedContentTest, TheMoversCarryTheirOutlinesDebrisDamageObjectsAndFlap)
{
    AnimLib::AnimManager cache(system().device);
    // The names as the game asks for them.
    for (const char* path : { "images/vehicles/speedysub.m5k", "images/vehicles/city_FastPlane.m5k",
             "images/vehicles/Superfast_sub.m5k", "images/vehicles/Superfast_plane.m5k",
             "images/vehicles/mech_shark.m5k", "images/vehicles/mech_flyingshark.m5k",
             "images/vehicles/mech_heavyshark.m5k", "images/vehicles/mech_heavyflyingshark.m5k",
             "images/vehicles/mech_piranha.m5k", "images/vehicles/city_piranhaplane.m5k",
             "images/vehicles/sub_ambulance.m5k", "images/vehicles/City_Plane_Ambulance.m5k",
             "images/vehicles/mech_cuttlefish.m5k" }) {
        SCOPED_TRACE(path);
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr);
        for (const char* label : { "swim", "particle0", "particle1" })
            EXPECT_TRUE(anim->HasLabel(label)) << label;
        EXPECT_FALSE(anim->HasLabel("damage0")) << "damage shows as objects, not labels";
        anim->Update(0.0f, true);
        std::vector<Vec2> outline;
        Matrix3 placement;
        EXPECT_TRUE(anim->GetObjectPoints("collision", &outline, &placement));
        const bool armoured = std::string(path).find("heavy") != std::string::npos;
        for (int stage = 0; stage < 3; ++stage) {
            Vec2 at;
            EXPECT_EQ(anim->GetObjectPos(&at, "damage" + std::to_string(stage)), armoured) << stage;
        }
        anim->Release();
    }
    // The cuttlefish flaps once a beat.
    AnimLib::Anim* cuttlefish = cache.GetAnim("images/vehicles/mech_cuttlefish.m5k");
    ASSERT_NE(cuttlefish, nullptr);
    RecordingAnimListener listener;
    cuttlefish->mListener = &listener;
    cuttlefish->PlayLabel(true, "swim");
    cuttlefish->Update(1.0f, false);
    cuttlefish->mListener = nullptr;
    EXPECT_GE(std::count(listener.log.begin(), listener.log.end(), "event:flap"), 1);
    cuttlefish->Release();

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    EXPECT_GE(resources.GetSound("SOUND_SPEEDY"), 0);
    EXPECT_GE(resources.LoadSoundByPath("sounds/ambulance"), 0);

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    for (const char* group : { "speedysub", "superfastsub", "sharksub", "heavysharksub", "piranhasub",
             "ambulancesub", "cuttlefishheavy" }) {
        SCOPED_TRACE(group);
        int hitPoints = 0;
        int damage = 0;
        float speed = 0;
        int sorting = 0;
        EXPECT_TRUE(parms.GetIntParm(group, "Hit points", &hitPoints));
        EXPECT_GE(hitPoints, 20);
        EXPECT_TRUE(parms.GetIntParm(group, "Melee Damage", &damage));
        EXPECT_TRUE(parms.GetFloatParm(group, "Speed", &speed));
        EXPECT_GT(speed, 0.0f);
        EXPECT_TRUE(parms.GetIntParm(group, "sorting", &sorting));
        // A hit on the head by an enemy costs at least half a heart; the
        // ambulance is no enemy.
        if (std::string(group) != "ambulancesub") {
            EXPECT_GE(damage, 10);
            int weight = 0;
            EXPECT_TRUE(parms.GetIntParm(group, "appearance weight", &weight));
            EXPECT_GT(weight, 0);
        }
    }

    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* kind : { "speedysub", "speedyplane", "superfastsub", "superfastplane", "sharksub",
             "sharkplane", "heavysharksub", "heavysharkplane", "piranhasub", "piranhaplane", "ambulancesub",
             "ambulanceplane", "cuttlefishheavy" })
        EXPECT_FALSE(GetLocalizedString(std::string(kind) + "_compendium_name").empty()) << kind;

    // The sublevels bring them: the first with the ambulance as its bonus.
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml")) << WStringToString(levels.GetErrorText());
    const auto names = [&](int sublevel) {
        std::set<std::string> listed;
        for (const SublevelEnemyInfo& enemy : levels.GetSublevel(0, sublevel)->mEnemies)
            listed.insert(enemy.mName);
        return listed;
    };
    const std::set<std::string> openWater = names(0);
    const std::set<std::string> deep = names(1);
    for (const char* kind : { "speedysub", "cuttlefishheavy" })
        EXPECT_TRUE(openWater.count(kind)) << kind;
    for (const char* kind : { "superfastsub", "sharksub", "heavysharksub", "piranhasub" })
        EXPECT_TRUE(deep.count(kind)) << kind;
    EXPECT_EQ(levels.GetSublevel(0, 0)->GetParam("ambulance"), "AmbulanceSub");
    EXPECT_EQ(levels.GetSublevel(0, 0)->GetParam("maxambulances"), "1");
}

// The compendium draws a focused stamp's glow under its card, centred on
// it: the glow shines out past the card's edges.
TEST_F(GeneratedContentTest, TheFocusedStampsGlowShinesPastItsCard)
{
    const ImageRef card = resources.GetImage("images/ui/compendium/card_discovered", true, false);
    ASSERT_NE(card.Get(), nullptr);
    for (const char* path : { "images/ui/compendium/card_glow", "images/ui/compendium/card_enemy_glow" }) {
        SCOPED_TRACE(path);
        const ImageRef glow = resources.GetImage(path, true, false);
        ASSERT_NE(glow.Get(), nullptr);
        const int size = glow.Get()->GetWidth();
        const int margin = (size - card.Get()->GetWidth()) / 2;
        ASSERT_GE(margin, 16);
        EXPECT_EQ(glow.Get()->GetHeight(), size);
        const std::vector<uint32_t>& bits = glow.Get()->GetBits();
        ASSERT_EQ(bits.size(), static_cast<size_t>(size * size));
        // Just outside the middle of each edge of the card.
        const int middle = size / 2;
        const std::pair<int, int> outside[] = { { middle, margin - 4 }, { middle, size - margin + 3 },
            { margin - 4, middle }, { size - margin + 3, middle } };
        for (const auto& [x, y] : outside)
            EXPECT_GE(bits[static_cast<size_t>(y * size + x)] >> 24, 96u) << x << ", " << y;
    }
}

// The pause menu's volume sliders fill the column right of the sound and
// music buttons, as wide as an option button, 20 pixels apart from them;
// their tracks leave 15 and 13 pixels at the ends. The thumb travels far
// enough that the pointer sets the volume finely.
TEST_F(GeneratedContentTest, ThePauseMenusVolumeThumbsTravelFar)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* option = cache.GetAnim("images/ui/button_option.m5k");
    AnimLib::Anim* sound = cache.GetAnim("images/ui/button_sound.m5k");
    ASSERT_NE(option, nullptr);
    ASSERT_NE(sound, nullptr);
    const ImageRef thumb = resources.GetImage("images/ui/slider_thumb", true, false);
    ASSERT_NE(thumb.Get(), nullptr);
    const int slider = option->mRect.width - sound->mRect.width - 20;
    const int travel = slider - 15 - 13 - thumb.Get()->GetWidth();
    EXPECT_GE(travel, 100);
    EXPECT_GE(travel, 5 * thumb.Get()->GetWidth());
    option->Release();
    sound->Release();
}

// The lab's enemy preview button says what it opens: on every look its
// plate shows a periscope's round view and the caption "ENEMIES", not
// the plate's red alone.
TEST_F(GeneratedContentTest, TheEnemyPreviewButtonShowsAPeriscopeAndItsCaption)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* button = cache.GetAnim("images/lab/button_enemypreview.m5k");
    ASSERT_NE(button, nullptr);
    for (const char* look : { "regular", "highlight", "pressed", "dark" }) {
        SCOPED_TRACE(look);
        ASSERT_TRUE(button->PlayLabel(false, look));
        system().device->calls.clear();
        DrawsOf(*button, *system().device);
        int view = 0;
        int caption = 0;
        for (const DeviceCall& call : system().device->calls) {
            if (!call.image)
                continue;
            for (const uint32_t pixel : call.image->GetBits()) {
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                const int green = static_cast<int>((pixel >> 8) & 0xFF);
                const int blue = static_cast<int>(pixel & 0xFF);
                // The periscope's sky blue, and the caption's cream.
                view += blue > red + 40 && green > red ? 1 : 0;
                caption += red > 230 && green > 220 && blue > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(view, 400);
        EXPECT_GT(caption, 60);
    }
    button->Release();
}

// The enemy chooser spins over the kinds the player has met that the
// sublevel offers, and stops on the kinds the sublevel chose: those it
// offers, or those new to the player, which its level has brought. Every
// kind its level brings up to a sublevel that offers choices is offered
// there, and every kind offered has its picture (the chooser cannot do
// without it).
TEST_F(GeneratedContentTest, EveryChooserOffersTheKindsItsLevelBringsWithTheirPictures)
{
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml"));
    int choosers = 0;
    for (const LevelsManager::Level& level : levels.mLevels) {
        std::set<std::string> met;
        for (const LevelsManager::Sublevel& sublevel : level.mSublevels) {
            for (const auto& enemy : sublevel.mEnemies)
                met.insert(StringToLower(enemy.mName));
            if (sublevel.mBaseEnemies.empty() && sublevel.mEnemyChoices.empty())
                continue;
            ++choosers;
            std::vector<std::string> offered;
            SplitString(sublevel.mBaseEnemies, offered, ",");
            SplitString(sublevel.mEnemyChoices, offered, ",");
            for (const std::string& kind : met)
                EXPECT_NE(std::find(offered.begin(), offered.end(), kind), offered.end()) << kind;
            for (const std::string& kind : offered) {
                EXPECT_NE(resources.GetImage("images/items/vehicles/" + kind, true, false).Get(), nullptr)
                    << kind;
            }
        }
    }
    EXPECT_GE(choosers, 5);
}

// The lab's enemy panel cannot do without the picture of a kind chosen for
// a level or of a boss: every kind a sublevel names as an enemy, a choice
// or a boss has one.
TEST_F(GeneratedContentTest, TheEnemyPanelHasAPictureOfEveryKindTheLevelsNameItsPlateTextsAndASecretBoss)
{
    LevelsManager levels;
    ASSERT_TRUE(levels.Load("properties/levels.xml"));
    std::set<std::string> kinds;
    for (const LevelsManager::Level& level : levels.mLevels) {
        for (const LevelsManager::Sublevel& sublevel : level.mSublevels) {
            std::vector<std::string> names;
            SplitString(sublevel.mBaseEnemies + "," + sublevel.mEnemyChoices, names, ",");
            for (const auto& enemy : sublevel.mEnemies)
                names.push_back(enemy.mName);
            for (const BossInfo& boss : sublevel.mBosses)
                names.push_back(boss.mName);
            for (const std::string& name : names)
                kinds.insert(StringToLower(name));
        }
    }
    EXPECT_GE(kinds.size(), 60u);
    for (const std::string& kind : kinds) {
        const std::string path = "images/items_halfsize/vehicles/" + kind;
        const ImageRef picture = resources.GetImage(path, true, false);
        ASSERT_NE(picture.Get(), nullptr) << path;
        EXPECT_EQ(picture.Get()->GetWidth(), 120) << path;
    }
    const ImageRef plate = resources.GetImage("images/lab/enemy_panel_button", true, false);
    ASSERT_NE(plate.Get(), nullptr);
    EXPECT_GT(plate.Get()->GetWidth(), 0);

    ASSERT_TRUE(LoadLocalizedStrings("properties/strings_en.txt"));
    for (const char* key : { "enemiesonlevel", "back" })
        EXPECT_FALSE(GetLocalizedString(key).empty()) << key;
    const BossInfo* boss = levels.GetSublevelBoss(0, 4, 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->mHidePreviewIfUnseen);
}

// The urchin fires one quill a "fire" event: its volley of 96 needs twelve
// labels of eight. The buddies' cooldowns and shot values read as the
// floats and ints the buddies read them as.
TEST_F(GeneratedContentTest, TheUrchinAndNautilusBuddiesHaveTheirLabelsVolleyAndParameters)
{
    AnimLib::AnimManager cache(system().device);
    AnimLib::Anim* urchin = cache.GetAnim("images/krel/buddies/UrchinBuddy.m5k");
    ASSERT_NE(urchin, nullptr);
    RecordingAnimListener listener;
    urchin->mListener = &listener;
    for (const char* label : { "attack_left", "attack_right", "attackloop_left", "attackloop_right" }) {
        ASSERT_TRUE(urchin->PlayLabel(false, label)) << label;
        for (int step = 0; step < 60; ++step)
            urchin->Update(1.0f / urchin->mFrameRate);
    }
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "event:fire"), 4 * 8);
    urchin->mListener = nullptr;
    urchin->Release();
    const struct {
        const char* path;
        std::vector<const char*> labels;
    } buddyAnims[] = {
        { "images/krel/buddies/UrchinBuddy.m5k",
            { "swimleft", "swimright", "sleep_left", "sleep_right", "turnleft", "sleep_turnright", "shakeleft",
                "death_right" } },
        { "images/krel/buddies/NautilusBuddy.m5k",
            { "swimleft", "swimright", "sleep_swimleft", "sleep_swimright", "turnright", "sleep_turnleft",
                "shakeright", "deathleft", "deathright" } },
        { "images/krel/buddies/urchin_quill.m5k", {} },
    };
    for (const auto& entry : buddyAnims) {
        AnimLib::Anim* anim = cache.GetAnim(entry.path);
        ASSERT_NE(anim, nullptr) << entry.path;
        for (const char* label : entry.labels)
            EXPECT_TRUE(anim->HasLabel(label)) << entry.path << " " << label;
        anim->Release();
    }
    for (const char* picture : { "images/krel/buddies/swirl.png", "images/krel/buddies/whirlpool_particle",
             "images/minigames/urchinbuddy_icon", "images/minigames/nautilusbuddy_icon" })
        EXPECT_NE(resources.GetImage(picture, true, false).Get(), nullptr) << picture;

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    const struct {
        const char* group;
        const char* name;
        float value;
    } floats[] = { { "urchinbuddy", "Shot speed", 9.0f }, { "urchinbuddy", "Shot life", 0.75f },
        { "urchinbuddy", "Attack cooldown", 30.0f }, { "nautilusbuddy", "Attack cooldown", 30.0f },
        { "pufferbuddy", "Attack cooldown", 30.0f } };
    for (const auto& value : floats) {
        float read = -1;
        EXPECT_TRUE(parms.GetFloatParm(value.group, value.name, &read)) << value.group;
        EXPECT_FLOAT_EQ(read, value.value) << value.group << " " << value.name;
    }
    int damage = 0;
    EXPECT_TRUE(parms.GetIntParm("urchinbuddy", "Shot damage", &damage));
    EXPECT_EQ(damage, 20);
}

// On a board under water a buddy hides its dry-land bubble by name; in
// every pose the bubble, and only the bubble, goes.
TEST_F(GeneratedContentTest, EveryBuddyHidesItsBubbleAndNothingElse)
{
    AnimLib::AnimManager cache(system().device);
    for (const char* path : { "images/krel/buddies/pufferbuddy.m5k", "images/krel/buddies/EelBuddy.m5k",
             "images/krel/buddies/UrchinBuddy.m5k", "images/krel/buddies/NautilusBuddy.m5k",
             "images/krel/buddies/StarfishBuddy.m5k" }) {
        AnimLib::Anim* anim = cache.GetAnim(path);
        ASSERT_NE(anim, nullptr) << path;
        std::vector<std::string> labels;
        anim->GetLabels(&labels);
        ASSERT_FALSE(labels.empty()) << path;
        for (const std::string& label : labels) {
            SCOPED_TRACE(std::string(path) + " " + label);
            ASSERT_TRUE(anim->PlayLabel(false, label));
            anim->ShowObject("bubble");
            const size_t onLand = DrawsOf(*anim, *system().device).size();
            anim->HideObject("bubble");
            const size_t underWater = DrawsOf(*anim, *system().device).size();
            EXPECT_GT(underWater, 0u);
            EXPECT_EQ(underWater + 1, onLand);
        }
        anim->Release();
    }
}

TEST_F(GeneratedContentTest, TheMeleeLimbsCarryTheirLabelsEventsSoundsAndParameters)
{
    AnimLib::AnimManager cache(system().device);
    const struct {
        const char* path;
        const char* label;
        std::vector<std::string> events;
    } labels[] = {
        { "images/krel/legs/pelican.m5k", "idle", {} },
        { "images/krel/legs/pelican.m5k", "eat", { "event:chomp", "event:chompdone" } },
        { "images/krel/legs/pelican.m5k", "eat idle", {} },
        { "images/krel/legs/pelican.m5k", "fire", { "event:fire" } },
        { "images/krel/legs/tentacle_sawfish.m5k", "attack", {} },
        { "images/krel/legs/tentacle_sawfish.m5k", "ground", {} },
        { "images/krel/legs/tentacle_lobster_pinch.m5k", "fire", { "event:snap", "event:unclamp" } },
        { "images/krel/legs/crab.m5k", "fire", { "event:snap", "event:unclamp" } },
        { "images/krel/legs/tentacle_angler.m5k", "idle", {} },
    };
    for (const auto& limb : labels) {
        SCOPED_TRACE(std::string(limb.path) + " " + limb.label);
        AnimLib::Anim* anim = cache.GetAnim(limb.path);
        ASSERT_NE(anim, nullptr);
        RecordingAnimListener listener;
        anim->mListener = &listener;
        ASSERT_TRUE(anim->PlayLabel(false, limb.label));
        anim->Update(0.0f, true);
        Matrix3 tip;
        EXPECT_TRUE(anim->GetObjectMatrix("tip", &tip));
        for (int step = 0; step < 60; ++step)
            anim->Update(1.0f / anim->mFrameRate);
        std::vector<std::string> events;
        for (const std::string& line : listener.log) {
            if (line.rfind("event:", 0) == 0)
                events.push_back(line);
        }
        EXPECT_EQ(events, limb.events);
        anim->mListener = nullptr;
        anim->Release();
    }
    // The pincers place their origin by "center"; the angler's lure is its
    // "light" part, in front of the "separator".
    for (const char* pincer : { "images/krel/legs/tentacle_lobster_pinch.m5k", "images/krel/legs/crab.m5k" }) {
        AnimLib::Anim* anim = cache.GetAnim(pincer);
        Matrix3 centre;
        EXPECT_TRUE(anim->GetObjectMatrix("center", &centre)) << pincer;
        anim->Release();
    }
    AnimLib::Anim* angler = cache.GetAnim("images/krel/legs/tentacle_angler.m5k");
    RecordingAnimListener listener;
    angler->mListener = &listener;
    DrawsOf(*angler, *system().device);
    const auto separator = std::find(listener.log.begin(), listener.log.end(), "begin:separator");
    EXPECT_NE(std::find(separator, listener.log.end(), "begin:light"), listener.log.end());
    angler->mListener = nullptr;
    angler->Release();

    ASSERT_TRUE(resources.ParseResourcesFile("properties\\resources.xml")) << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadResources("Game")) << resources.GetErrorText();
    for (const char* id :
        { "SOUND_CHOMP", "SOUND_SPIT", "SOUND_CHAINSAW_START", "SOUND_CHAINSAW_LOOP", "SOUND_LOBSTER_SNAP" })
        EXPECT_GE(resources.GetSound(id), 0) << id;

    ParmStore parms;
    ASSERT_TRUE(parms.LoadParmsFile("properties/parms.txt"));
    const struct {
        const char* group;
        const char* name;
        float value;
    } rates[] = { { "sawshark", "Melee rate", 0.2f }, { "lobsterleg", "Attack Rate", 1.0f },
        { "crableg", "Attack Rate", 1.0f } };
    for (const auto& value : rates) {
        float read = -1;
        EXPECT_TRUE(parms.GetFloatParm(value.group, value.name, &read)) << value.group;
        EXPECT_FLOAT_EQ(read, value.value) << value.group << " " << value.name;
    }
    for (const auto& [group, damage] :
        std::vector<std::pair<const char*, int>> { { "sawshark", 10 }, { "lobsterleg", 20 }, { "crableg", 20 } }) {
        int read = -1;
        EXPECT_TRUE(parms.GetIntParm(group, "Melee damage", &read)) << group;
        EXPECT_EQ(read, damage) << group;
    }
    std::string offered;
    parms.GetStringParm("Game", "Starting store items", &offered);
    for (const char* kind : { "pelican", "sawshark", "lobsterleg", "crableg", "angler" })
        EXPECT_NE(offered.find(kind), std::string::npos) << kind;
}

// The game application over the generated archive, as the program makes
// it, with its item tables built: for what only the game's own tables and
// drawing tell.
class GeneratedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const SharedContent content = SharedSampleContent();
        ASSERT_EQ(content.generated.exitStatus, 0) << content.generated.output;
        world = std::make_unique<GameWorld>(GameWorld::Archive { content.folder + "/data.qzd" });
        app().BuildItemTables();
        ASSERT_TRUE(world->resources->ParseResourcesFile("properties\\resources.xml"))
            << world->resources->GetErrorText();
    }
    AppLib::GameApp& app() { return *world->app; }
    // The animated buttons' faces, loaded as the manifest declares them:
    // the label's, its two fallbacks and the big one.
    void LoadButtonFonts()
    {
        const std::pair<const char*, const char*> fonts[] = { { "FONT_BUTTON_LAB", "fonts/button.txt" },
            { "FONT_BUTTON_LAB_SMALL", "fonts/buttonlabsmall.txt" },
            { "FONT_BUTTON_LAB_SMALLER", "fonts/buttonlabsmaller.txt" },
            { "FONT_BUTTON_LAB_BIG", "fonts/buttonlabbig.txt" } };
        for (const auto& [id, descriptor] : fonts)
            world->resources->AddLoadedFont(id, std::make_unique<AppLib::ImageFont>(&app(), descriptor));
    }
    // Every limb, helmet and buddy of the item tables.
    std::vector<const AppLib::ItemInfo*> Items()
    {
        std::vector<const AppLib::ItemInfo*> items;
        for (const std::vector<AppLib::ItemInfo>* table : { &app().mLegs, &app().mItems }) {
            for (const AppLib::ItemInfo& item : *table)
                items.push_back(&item);
        }
        return items;
    }

    std::unique_ptr<GameWorld> world;
};

// The game looks an item's icon up by the name as it is written where the
// name comes from (the class's own, or the lower-case names of the lab's
// lists and the levels): every item has its icons under both, at both
// sizes, and the compendium's creature folder shows every item it lists on
// its stamp and on its page.
TEST_F(GeneratedGameTest, EveryItemHasItsIconsAndEveryCompendiumStampShowsIt)
{
    const std::vector<const AppLib::ItemInfo*> items = Items();
    ASSERT_GE(items.size(), 30u);
    for (const AppLib::ItemInfo* item : items) {
        for (const std::string& name : { item->mName, StringToLower(item->mName) }) {
            for (const bool halfSize : { false, true }) {
                const std::string path = app().GetItemIconPath(halfSize, name);
                EXPECT_NE(app().GetImageIfPresent(path).Get(), nullptr) << name << ": " << path;
            }
        }
    }

    std::vector<std::string> names;
    for (const AppLib::ItemInfo* item : items)
        names.push_back(item->mName);
    world->Profile().SetList("unlockeditems", names);
    auto* folder = new AppLib::Compendium::KrelPanel(&app());
    folder->mVisible = false;
    app().mWidgetManager->AddWidget(folder);
    EXPECT_GE(folder->mStamps.size(), 10u);
    for (const auto& [index, entry] : folder->mEntries) {
        SCOPED_TRACE(entry.mName);
        EXPECT_NE(folder->mStamps[static_cast<size_t>(index)]->mPicture.Get(), nullptr);
        EXPECT_NE(app().GetImageIfPresent(entry.mImagePath).Get(), nullptr) << entry.mImagePath;
    }
    app().mWidgetManager->RemoveWidget(folder);
    delete folder;
}

// Draws the button and checks that its item's picture starts below its
// name's line (the line stands on its baseline) and ends inside the button;
// the picture's drawn height.
float ExpectPictureUnderName(AppLib::AnimButtonWidget& button, RecordingGraphicsDevice& device)
{
    const DeviceCall* icon = nullptr;
    const DeviceCall* name = nullptr;
    device.calls.clear();
    button.Draw(&device);
    for (const DeviceCall& call : device.calls) {
        if (call.op == "DrawImageMatrixAt" && call.image == button.mItemIcon.Get())
            icon = &call;
        if (call.op == "DrawString" && call.text == button.mLabel)
            name = &call;
    }
    EXPECT_NE(icon, nullptr);
    EXPECT_NE(name, nullptr);
    if (!icon || !name)
        return 0.0f;
    const float top = icon->matrix.m[5];
    const float bottom = top + icon->matrix.m[4] * static_cast<float>(button.mItemIcon.Get()->GetHeight());
    EXPECT_GE(top, static_cast<float>(name->y)) << WStringToUtf8(button.mLabel);
    EXPECT_LE(bottom, static_cast<float>(button.mHeight)) << WStringToUtf8(button.mLabel);
    return bottom - top;
}

// A lab slot shows its item's name at the top and the item's picture
// under it, as the lab sets the slot up: the picture starts below the
// name's line and ends inside the slot.
TEST_F(GeneratedGameTest, ALabSlotShowsItsItemsPictureUnderItsName)
{
    LoadButtonFonts();
    for (const AppLib::ItemInfo* item : Items()) {
        SCOPED_TRACE(item->mName);
        const bool limb = item->mType == AppLib::ItemInfo::TYPE_LIMB;
        AppLib::LegPanelButton button(10, nullptr);
        button.LoadAnim(limb ? "images/lab/button_selector.m5k" : "images/lab/button_bigger.m5k");
        button.SetItem(item->mName, true);
        button.mLabel = limb ? app().GetItemLabel(item->mName) : app().GetItemDescription(item->mName);
        button.mIconScale *= 0.75f * item->mPreviewScale;
        ASSERT_NE(button.mItemIcon.Get(), nullptr);
        EXPECT_GT(ExpectPictureUnderName(button, *world->device), 0.3f * static_cast<float>(button.mHeight));
    }
}

// Every offer of the shell shop shows its name at the top and its picture
// under it, as the shop sets its buttons up: each list button with every
// item its list still sells, one after the other as they are bought, and
// the upgrades.
TEST_F(GeneratedGameTest, EveryShellShopOfferShowsItsPictureUnderItsName)
{
    LoadButtonFonts();
    auto* shop = new AppLib::ShellStore(&app());
    shop->Resize(0, 0, GameWorld::kScreenWidth, GameWorld::kScreenHeight);
    app().mWidgetManager->AddWidget(shop);
    int lists = 0;
    for (AppLib::ShellStoreButton* button : shop->mButtons) {
        SCOPED_TRACE(button->mShopKey);
        if (!button->IsDnaButton()) {
            if (button->mItemIcon.Get() && !button->mLabel.empty())
                ExpectPictureUnderName(*button, *world->device);
            continue;
        }
        ++lists;
        const size_t items = shop->FindItemList(button->mShopKey).mItems.size();
        size_t offered = 0;
        for (; offered < items; ++offered) {
            shop->RefreshListButton(button->mShopKey);
            if (button->mSoldOut)
                break;
            SCOPED_TRACE(button->mItemName);
            ExpectPictureUnderName(*button, *world->device);
            world->Profile().AddUnlockedItem(button->mItemName);
        }
        EXPECT_GT(offered, 0u);
    }
    EXPECT_GT(lists, 0);
    app().mWidgetManager->RemoveWidget(shop);
    delete shop;
    app().DoDeferredDeletes();
}

// The relative luminance of a colour as the eye weighs it, 0 (black) to 1
// (white).
double RelativeLuminance(double red, double green, double blue)
{
    const auto linear = [](double channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// How far apart two luminances stand for reading: 1 (none) to 21 (black on
// white); text reads well from 4.5.
double ContrastRatio(double luminance, double other)
{
    return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

// The mean luminance of the picture under the rectangle of the button's
// coordinates, where the draw put the picture (scaled and moved, not
// turned).
double LuminanceUnder(const DeviceCall& draw, const Rect& area)
{
    const Image& picture = *draw.image;
    const float* m = draw.matrix.m;
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_EQ(m[3], 0.0f);
    double sum = 0;
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const int u = static_cast<int>((static_cast<float>(x) - m[2]) / m[0]);
            const int v = static_cast<int>((static_cast<float>(y) - m[5]) / m[4]);
            if (u < 0 || v < 0 || u >= picture.GetWidth() || v >= picture.GetHeight())
                continue;
            const Color pixel(picture.GetBits()[static_cast<size_t>(v * picture.GetWidth() + u)]);
            sum += RelativeLuminance(pixel.r, pixel.g, pixel.b);
            ++count;
        }
    }
    EXPECT_EQ(count, area.width * area.height) << "the text reaches past the picture";
    return count ? sum / count : 0.0;
}

// The game over's spend button reads clearly on every look: "SPEND YOUR
// SHELLS" in the big face the screen gives it (not shrunk to a fallback),
// on a plate that it stands out from.
TEST_F(GeneratedGameTest, TheGameOversSpendButtonReadsLargeAndClear)
{
    LoadButtonFonts();
    auto* screen = new AppLib::DeathScreen(&app());
    screen->Resize(0, 0, GameWorld::kScreenWidth, GameWorld::kScreenHeight);
    app().mWidgetManager->AddWidget(screen);
    AppLib::AnimButtonWidget& spend = *screen->mSpendButton;
    ASSERT_NE(spend.mAnim, nullptr);
    AppLib::Font* big = app().GetFont("FONT_BUTTON_LAB_BIG");
    ASSERT_NE(big, nullptr);
    for (const char* look : { "regular", "highlight", "pressed" }) {
        SCOPED_TRACE(look);
        ASSERT_TRUE(spend.mAnim->PlayLabel(false, look));
        spend.mAnim->Update(0.0f, true);
        world->device->calls.clear();
        spend.Draw(world->device);
        const DeviceCall* plate = nullptr;
        const DeviceCall* label = nullptr;
        for (const DeviceCall& call : world->device->calls) {
            if (!plate && call.op == "DrawImageMatrixAt")
                plate = &call;
            if (call.text == spend.mLabel)
                label = &call;
        }
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->font, nullptr);
        EXPECT_EQ(label->font->GetHeight(), big->GetHeight());
        const Rect text = TextArea(*label);
        // One line.
        EXPECT_EQ(text.height, label->font->GetAscent());
        const Color ink(label->color);
        EXPECT_GE(ContrastRatio(RelativeLuminance(ink.r, ink.g, ink.b), LuminanceUnder(*plate, text)), 4.5);
    }
    app().mWidgetManager->RemoveWidget(screen);
    delete screen;
    app().DoDeferredDeletes();
}

// The money chest rests closed on its one-frame "idle" until money comes:
// the loop holds that frame rather than running on into "open".
TEST_F(GeneratedGameTest, TheMoneyChestRestsClosedUntilMoneyComes)
{
    MoneyBag chest;
    chest.SetCollidable(false);
    AnimLib::Anim* anim = chest.GetAnim();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->GetCurrentLabel(), "idle");
    const int resting = anim->GetFrame();
    for (int update = 1; update <= 60; ++update) {
        chest.Update();
        ASSERT_EQ(anim->GetFrame(), resting) << "update " << update;
        ASSERT_EQ(anim->GetCurrentLabel(), "idle") << "update " << update;
    }
    EXPECT_EQ(chest.mState, MoneyBag::STATE_IDLE);
}

// Every enemy kind the levels send: the sublevels' base enemies, enemy
// choices, wave enemies, bosses and bonus carriers, and the kinds of the
// big-enemy tables, lower-cased.
void AddListedKinds(std::set<std::string>& kinds, const std::string& list)
{
    std::vector<std::string> pieces;
    SplitString(StringToLower(list), pieces, ",");
    for (const std::string& piece : pieces)
        kinds.insert(StringTrim(piece));
}

std::set<std::string> KindsTheLevelsSend(const LevelsManager& levels)
{
    std::set<std::string> kinds;
    const auto addList = [&kinds](const std::string& list) { AddListedKinds(kinds, list); };
    for (const LevelsManager::Level& level : levels.mLevels) {
        for (const LevelsManager::Sublevel& sublevel : level.mSublevels) {
            addList(sublevel.mBaseEnemies);
            addList(sublevel.mEnemyChoices);
            for (const SublevelEnemyInfo& enemy : sublevel.mEnemies)
                addList(enemy.mName);
            for (const BossInfo& boss : sublevel.mBosses)
                addList(boss.mName);
            for (const char* bonus : { "ambulance", "treasure" })
                addList(sublevel.GetParam(bonus));
        }
    }
    for (const char16_t* table : { u"gigaenemies", u"megaenemies" }) {
        if (const auto* lists = levels.GetTable(table)) {
            for (const auto& [game, list] : *lists)
                addList(WStringToString(list));
        }
    }
    return kinds;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A toughness reads "<hearts> heart" for one heart and "<hearts> hearts"
// for any other number, either maybe followed by more words ("a part"); a
// text without a number (such as "Unbreakable") stands as it is.
bool ToughnessReadsRight(const std::u16string& toughness)
{
    const size_t numberEnd = toughness.find_first_not_of(u"0123456789.");
    if (numberEnd == 0)
        return true;
    const std::u16string number = toughness.substr(0, numberEnd);
    const std::u16string unit = numberEnd == std::u16string::npos ? u"" : toughness.substr(numberEnd);
    const std::u16string word = number == u"1" ? u" heart" : u" hearts";
    return unit.compare(0, word.size(), word) == 0
        && (unit.size() == word.size() || unit[word.size()] == u' ');
}

// The creature folder as a player who has unlocked everything reads it:
// every card has its name and description, every damage line the page
// draws (damage per attack above 0, or damage per shot not 0) its unit,
// and no item has two cards.
TEST_F(GeneratedGameTest, EveryCreatureCardHasItsTextsAndUnitAndStandsOnce)
{
    std::vector<std::string> names;
    for (const AppLib::ItemInfo* item : Items())
        names.push_back(item->mName);
    world->Profile().SetList("unlockeditems", names);
    auto* folder = new AppLib::Compendium::KrelPanel(&app());
    folder->mVisible = false;
    app().mWidgetManager->AddWidget(folder);
    EXPECT_GE(folder->mEntries.size(), 30u);

    std::vector<std::string> unnamed;
    std::vector<std::string> undescribed;
    std::vector<std::string> bareDamage;
    std::vector<std::string> twice;
    std::set<std::string> carded;
    for (const auto& [index, entry] : folder->mEntries) {
        if (entry.mDisplayName.empty())
            unnamed.push_back(entry.mName);
        if (entry.mDescription.empty())
            undescribed.push_back(entry.mName);
        if ((entry.mDamagePerAttack > 0 || entry.mDamagePerShot != 0) && entry.mDamageText.empty())
            bareDamage.push_back(entry.mName);
        if (!carded.insert(StringToLower(entry.mName)).second)
            twice.push_back(entry.mName);
    }
    EXPECT_TRUE(unnamed.empty()) << "cards without a name: " << Joined(unnamed);
    EXPECT_TRUE(undescribed.empty()) << "cards without a description: " << Joined(undescribed);
    EXPECT_TRUE(bareDamage.empty()) << "damage lines without their unit: " << Joined(bareDamage);
    EXPECT_TRUE(twice.empty()) << "items with a second card: " << Joined(twice);
    app().mWidgetManager->RemoveWidget(folder);
    delete folder;
}

// The card the enemies folder draws for the entry: where its picture lies.
Rect DrawnCard(AppLib::Compendium::EnemiesPanel& folder, int index, RecordingGraphicsDevice& device)
{
    folder.mSelectedEntry = index;
    device.calls.clear();
    folder.DrawEntryDetails(&device);
    for (const DeviceCall& call : device.calls) {
        if (call.op == "DrawImageAt" && call.image)
            return Rect(call.x, call.y, call.image->GetWidth(), call.image->GetHeight());
    }
    return Rect();
}

// The enemies folder as a player who has met everything reads it: every
// kind the levels send has its card, every card its name and description,
// the description's lines (laid out by the card's font in the card's
// description box) stand inside the card's rim, and its toughness reads
// as a number of hearts should.
TEST_F(GeneratedGameTest, EveryKindTheLevelsSendHasAnEnemyCardThatReadsRight)
{
    const std::set<std::string> kinds = KindsTheLevelsSend(*app().mLevelsManager);
    ASSERT_GE(kinds.size(), 40u);
    world->Profile().SetList("seenobjects", std::vector<std::string>(kinds.begin(), kinds.end()));
    auto* folder = new AppLib::Compendium::EnemiesPanel(&app());
    folder->mVisible = false;
    app().mWidgetManager->AddWidget(folder);
    AppLib::ImageFont font(&app(), "fonts/compendiumsmall.txt");
    app().GetImage(folder->mEntryImage, "images/ui/compendium/card_discovered", false, false);
    // An update lays the page out.
    folder->Update();
    // The card's frame is 6 pixels wide.
    constexpr int kRim = 6;

    std::set<std::string> carded;
    std::vector<std::string> unnamed;
    std::vector<std::string> undescribed;
    std::vector<std::string> overrunning;
    std::vector<std::string> misread;
    for (const auto& [index, entry] : folder->mEntries) {
        carded.insert(entry.mName);
        if (entry.mDisplayName.empty())
            unnamed.push_back(entry.mName);
        if (entry.mDescription.empty())
            undescribed.push_back(entry.mName);
        const Rect card = DrawnCard(*folder, index, *world->device);
        Rect lines;
        font.DrawStringInRect(lines, world->device, entry.mDescription,
            Rect(folder->mDetailX + 55, folder->mDetailY + 380, 306, 100), Color(255, 255, 255, 255),
            Rect(0, 0, folder->mWidth, folder->mHeight), true, false, false);
        if (card.width == 0 || lines.x < card.x + kRim || lines.x + lines.width > card.x + card.width - kRim)
            overrunning.push_back(entry.mName);
        if (!ToughnessReadsRight(entry.mToughnessText))
            misread.push_back(entry.mName + " (" + WStringToString(entry.mToughnessText) + ")");
    }
    std::vector<std::string> uncarded;
    for (const std::string& kind : kinds) {
        if (!carded.count(kind))
            uncarded.push_back(kind);
    }
    EXPECT_TRUE(uncarded.empty()) << "kinds the levels send without a card: " << Joined(uncarded);
    EXPECT_TRUE(unnamed.empty()) << "cards without a name: " << Joined(unnamed);
    EXPECT_TRUE(undescribed.empty()) << "cards without a description: " << Joined(undescribed);
    EXPECT_TRUE(overrunning.empty()) << "descriptions over their card's edge: " << Joined(overrunning);
    EXPECT_TRUE(misread.empty()) << "toughness that reads wrong: " << Joined(misread);
    app().mWidgetManager->RemoveWidget(folder);
    delete folder;
}

// The lab's enemy panel, set up for every sublevel by the lab itself with
// every kind the sublevel may choose from (its base enemies, its enemy
// choices and its wave enemies, and the big-enemy tables' kinds) and with
// its bosses seen: every picture's hint names its kind.
TEST_F(GeneratedGameTest, EveryKindTheLabsEnemyPanelShowsHasItsName)
{
    LevelsManager& levels = *app().mLevelsManager;
    const std::set<std::string> everyKind = KindsTheLevelsSend(levels);
    world->Profile().SetList("seenobjects", std::vector<std::string>(everyKind.begin(), everyKind.end()));
    const std::unique_ptr<AppLib::Store> lab = std::make_unique<AppLib::Store>(&app());
    std::set<std::string> unnamed;
    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        for (int sublevel = 0; sublevel < levels.GetSublevelCount(level); ++sublevel) {
            const LevelsManager::Sublevel& played = *levels.GetSublevel(level, sublevel);
            std::set<std::string> mayChoose;
            AddListedKinds(mayChoose, played.mBaseEnemies + "," + played.mEnemyChoices);
            for (const SublevelEnemyInfo& enemy : played.mEnemies)
                mayChoose.insert(enemy.mName);
            for (const auto* lists : { &app().mGigaEnemyLists, &app().mMegaEnemyLists }) {
                for (const auto& [game, kinds] : *lists)
                    mayChoose.insert(kinds.begin(), kinds.end());
            }
            const std::vector<std::string> choices(mayChoose.begin(), mayChoose.end());
            world->Profile().SetList("spawnchoices", choices);
            world->Profile().SetLevelNum(level);
            world->Profile().SetSublevelNum(sublevel);
            lab->mEnemyChoices.clear();
            lab->SetUpEnemyPanel();
            // Every kind is one the game can make, so the pictures follow
            // the choices, then the bosses.
            ASSERT_EQ(lab->mEnemyChoices.size(), choices.size()) << WStringToString(played.mName);
            const std::vector<AppLib::Widget*> pictures(lab->mEnemyInfoPanel->mButtonPanel->mWidgets.begin(),
                lab->mEnemyInfoPanel->mButtonPanel->mWidgets.end());
            // A boss the lab keeps out (a landmark) has no picture.
            ASSERT_GE(pictures.size(), choices.size()) << WStringToString(played.mName);
            ASSERT_LE(pictures.size(), choices.size() + played.mBosses.size())
                << WStringToString(played.mName);
            for (size_t i = 0; i < pictures.size(); ++i) {
                const auto* picture = dynamic_cast<AppLib::EnemyPanelButton*>(pictures[i]);
                ASSERT_NE(picture, nullptr);
                if (picture->mHintText.empty())
                    unnamed.insert(
                        i < choices.size() ? choices[i] : "the boss of " + WStringToString(played.mName));
            }
        }
    }
    EXPECT_TRUE(unnamed.empty()) << "pictures without a name: "
                                 << Joined(std::vector<std::string>(unnamed.begin(), unnamed.end()));
}

// The pictures of the lab's own scene that the device drew, but its wall
// (which covers the screen): the panel's pictures, each as the rectangle it
// covers on the screen.
std::vector<AnimLib::FRect> PanelPicturesDrawn(
    const AppLib::Store& lab, const RecordingGraphicsDevice& device)
{
    const AnimLib::AnimLibrary& scene = *lab.mBGAnim->GetAnim()->mLibrary;
    std::vector<AnimLib::FRect> pictures;
    for (const DeviceCall& call : device.CallsOf("DrawImageMatrixAt")) {
        if (scene.GetImageId(call.image) == AnimLib::AnimLibrary::kNoId)
            continue;
        const Vec2 topLeft = call.matrix.TransformPoint({ 0, 0 });
        const Vec2 bottomRight = call.matrix.TransformPoint(
            { static_cast<float>(call.image->GetWidth()), static_cast<float>(call.image->GetHeight()) });
        const AnimLib::FRect covered { topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
            bottomRight.y - topLeft.y };
        if (covered.x > 0 || covered.y > 0 || covered.x + covered.w < GameWorld::kScreenWidth)
            pictures.push_back(covered);
    }
    return pictures;
}

// The widget's rectangle on the screen.
AnimLib::FRect OnScreen(AppLib::Widget& widget)
{
    const Point at = widget.GetAbsPos();
    return { static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(widget.mWidth),
        static_cast<float>(widget.mHeight) };
}

// The inner rectangle lies within the outer one, to the pixel: widgets stand
// at whole pixels, a picture wherever the scene's zoom puts it.
bool Holds(const AnimLib::FRect& outer, const AnimLib::FRect& inner)
{
    return inner.x > outer.x - 1 && inner.y > outer.y - 1 && inner.x + inner.w < outer.x + outer.w + 1
        && inner.y + inner.h < outer.y + outer.h + 1;
}

std::string Described(const AnimLib::FRect& rect)
{
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " + std::to_string(rect.w)
        + " x " + std::to_string(rect.h);
}

// Makes the first sublevel, in play order, that has bosses (or none) the
// coming one; false when there is none such.
bool ComeBeforeSublevel(LevelsManager& levels, PlayerProfile& profile, bool withBosses)
{
    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        for (int sublevel = 0; sublevel < levels.GetSublevelCount(level); ++sublevel) {
            if (levels.GetSublevel(level, sublevel)->mBosses.empty() != withBosses) {
                profile.SetLevel(level, sublevel);
                return true;
            }
        }
    }
    return false;
}

// The lab draws one panel picture in its lab view and one in its shop, the
// rectangle of its slots' panel; with the enemy panel open, before a
// sublevel with a boss the player has met and before one without, one that
// holds the panel's Back button and its boss.
TEST_F(GeneratedGameTest, TheLabsPanelPictureFramesTheShopsSlotsAndTheEnemyPanelsBossAndBackButton)
{
    LevelsManager& levels = *app().mLevelsManager;
    const std::set<std::string> everyKind = KindsTheLevelsSend(levels);
    PlayerProfile& profile = world->Profile();
    profile.SetList("seenobjects", std::vector<std::string>(everyKind.begin(), everyKind.end()));
    profile.SetList("spawnchoices", { "sub", "heavysub", "cloakedsub", "plane" });
    profile.SetBool("storepreviewpanel", true);
    profile.SetGameLapsCompleted(1);
    AppLib::WidgetManager& manager = *app().mWidgetManager;
    RecordingGraphicsDevice& device = *world->device;
    for (const bool withBoss : { true, false }) {
        SCOPED_TRACE(withBoss ? "a boss ahead" : "no boss ahead");
        ASSERT_TRUE(ComeBeforeSublevel(levels, profile, withBoss));
        auto* lab = new AppLib::Store(&app());
        manager.AddWidget(lab);
        const auto panelPictures = [&]() {
            device.ClearLog();
            lab->mBGAnim->Draw(&device);
            return PanelPicturesDrawn(*lab, device);
        };
        const auto expectSlotsFramed = [&](const char* view) {
            const std::vector<AnimLib::FRect> pictures = panelPictures();
            ASSERT_EQ(pictures.size(), 1u) << view;
            const AnimLib::FRect slots = OnScreen(*lab->mLegPanel);
            EXPECT_TRUE(Holds(pictures[0], slots) && Holds(slots, pictures[0]))
                << view << ": " << Described(pictures[0]) << " and the slots at " << Described(slots);
        };
        ASSERT_EQ(lab->mState, AppLib::STORE_STATE_INTRO);
        expectSlotsFramed("the lab view");
        for (int update = 0; update < 1000 && (lab->mState != AppLib::STORE_STATE_SHOPPING || lab->mZooming);
             ++update)
            manager.UpdateFrame();
        ASSERT_EQ(lab->mState, AppLib::STORE_STATE_SHOPPING);
        ASSERT_FALSE(lab->mZooming);
        expectSlotsFramed("the shop");

        lab->ButtonClick(AppLib::Store::kEnemyPreviewButtonId);
        manager.UpdateFrame();
        ASSERT_EQ(lab->mState, AppLib::STORE_STATE_ENEMY_PANEL);
        ASSERT_EQ(lab->mEnemyPanelFilled, withBoss);
        const std::vector<AnimLib::FRect> enemies = panelPictures();
        ASSERT_EQ(enemies.size(), 1u);
        AppLib::EnemyInfoPanel& panel = *lab->mEnemyInfoPanel;
        const AnimLib::FRect back = OnScreen(*panel.mBottomButton);
        EXPECT_TRUE(Holds(enemies[0], back)) << Described(enemies[0]) << " and Back at " << Described(back);
        if (withBoss) {
            const AnimLib::FRect boss = OnScreen(*panel.mButtonPanel->mWidgets.back());
            EXPECT_TRUE(Holds(enemies[0], boss))
                << Described(enemies[0]) << " and the boss at " << Described(boss);
        }

        manager.RemoveWidget(lab);
        delete lab;
        AppLib::GameObjectManager::Get()->DeleteQueued();
    }
}

// The content every other test reads was made by an earlier run of the
// same generator; a run of its own writes the same bytes.
TEST(SampleContentGenerator, GeneratingTwiceGivesTheSameBytes)
{
    const SharedContent shared = SharedSampleContent();
    ASSERT_EQ(shared.generated.exitStatus, 0) << shared.generated.output;
    TempDir folder;
    const ProgramResult again = GenerateSampleContent(folder.File("again"));
    ASSERT_EQ(again.exitStatus, 0) << again.output;
    const std::string bytes = ReadFileBytes(shared.folder + "/data.qzd");
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == ReadFileBytes(folder.File("again/data.qzd")));
}

TEST(SampleContentGenerator, RefusesWrongArgumentsAndReportsAFolderItCannotWrite)
{
    TempDir folder;
    EXPECT_EQ(RunBuiltProgram("samplecontent", {}, folder.Path().string()).exitStatus, 2);
    EXPECT_EQ(RunBuiltProgram("samplecontent", { "--loose" }, folder.Path().string()).exitStatus, 2);

    // A file stands where the folder should be made.
    const std::string blocked = folder.Write("blocked", "a file");
    const ProgramResult result = GenerateSampleContent(blocked);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.output.find("samplecontent: "), std::string::npos) << result.output;
}

// The enemy kinds the screens show: those the levels send (the lab's
// panel and the chooser show them) and those the compendium's enemies
// folder lists.
std::set<std::string> EnemyKindsShown(AppLib::GameApp& app)
{
    std::set<std::string> kinds = KindsTheLevelsSend(*app.mLevelsManager);
    std::string listed;
    app.mParmStore->GetStringParm("compendium", "enemy_sorting", &listed);
    AddListedKinds(kinds, listed);
    return kinds;
}

// The kinds whose look in play is more than the one anim their class
// loads: several objects (a boss's parts, a swarm's members, a chain's
// links, shields before the bow).
const std::set<std::string> kKindsOfSeveralParts
    = { "centipedeboss", "centipedesub", "cloakedcentipedeboss", "crabboss", "doubleshieldplane",
          "doubleshieldsub", "flyingscatteringswarm", "flyingswarm", "hopperboss", "lplane", "lsub",
          "mimeboss", "robokrelboss", "scatteringswarm", "shieldsub", "swarm", "tankboss", "whitehouse" };

// The label of the kinds that show themselves on another than "idle": the
// mini pillbug uncurled, the turtle out of its shell.
const std::map<std::string, std::string> kLabelsOfTheirLook
    = { { "minipillbug", "swim" }, { "turtlesub", "idle while out" } };

// The kinds that draw nothing themselves, and the class of the parts that
// show them.
const std::map<std::string, std::string> kKindsShownByTheirParts
    = { { "centipedeboss", "centipedebosspart" }, { "cloakedcentipedeboss", "centipedebosspart" } };

// A kind's outline in play and its icons' outlines, full size and half.
struct EnemyOutlines {
    std::string kind;
    Silhouette inPlay;
    std::vector<Silhouette> icons;
};

// The kind's outline in play: its sample's anim at rest (on the label of
// its look), as see-through as the game draws it when it comes cloaked.
Silhouette OutlineInPlay(const std::string& kind)
{
    const auto shownBy = kKindsShownByTheirParts.find(kind);
    const std::unique_ptr<AppLib::GameObject> sample(AppLib::GetObjectFactory().CreateObjectByName(
        shownBy == kKindsShownByTheirParts.end() ? kind : shownBy->second, true, false));
    if (!sample || !sample->GetAnim())
        return Silhouette(OpaqueMask {});
    const bool cloaked = (sample->mFlags & AppLib::GameObject::FLAG_CLOAKED) != 0;
    const float opacity = cloaked ? static_cast<float>(sample->GetCloakAlpha()) / 255.0f : 1.0f;
    const auto label = kLabelsOfTheirLook.find(kind);
    return Silhouette(MaskOfLabel(
        *sample->GetAnim(), label == kLabelsOfTheirLook.end() ? "idle" : label->second, 128, opacity));
}

// Every enemy kind's icons show that kind's own outline. An icon's outline
// is its picture's opaque pixels. Each outline is cut to its box and laid,
// in its own proportions, on a grid of 16 by 16 cells; two differ by the
// share of the cells either covers that only one does. Kinds whose outlines
// in play differ clearly (by 0.3 or more: a submarine and a tank, a plane
// and a balloon) must have icons that differ by 0.15 or more: the icons
// drawn from the kinds' art differ by 0.25 or more there, the old generic
// pictures gave every kind a submarine's or a plane's outline, the same to
// 0.04. The icon of a kind drawn from its one anim differs from its
// outline in play by 0.3 at most: shrinking to the icon and the shadow
// change up to 0.2 (thin guns and fins of the half-size icons), another
// kind's outline 0.3 and more.
TEST_F(GeneratedGameTest, EveryEnemyKindsIconsShowItsOwnOutline)
{
    constexpr double kClearlyDifferentInPlay = 0.3;
    constexpr double kDifferentIcons = 0.15;
    constexpr double kResemblance = 0.3;
    std::vector<EnemyOutlines> kinds;
    for (const std::string& kind : EnemyKindsShown(app())) {
        SCOPED_TRACE(kind);
        EnemyOutlines outlines { kind, OutlineInPlay(kind), {} };
        ASSERT_GT(outlines.inPlay.CellCount(), 0);
        for (const char* folder : { "images/items/vehicles/", "images/items_halfsize/vehicles/" }) {
            ImageRef icon = app().GetImageIfPresent(folder + kind);
            if (icon.Get())
                outlines.icons.emplace_back(MaskOfImage(*icon.Get()));
            else
                ADD_FAILURE() << "no icon " << folder << kind;
        }
        if (outlines.icons.size() < 2)
            continue;
        if (kKindsOfSeveralParts.count(kind) == 0) {
            for (const Silhouette& icon : outlines.icons)
                EXPECT_LE(icon.DistanceTo(outlines.inPlay), kResemblance);
        }
        kinds.push_back(std::move(outlines));
    }
    for (size_t a = 0; a < kinds.size(); ++a) {
        for (size_t b = a + 1; b < kinds.size(); ++b) {
            const double inPlay = kinds[a].inPlay.DistanceTo(kinds[b].inPlay);
            if (inPlay < kClearlyDifferentInPlay)
                continue;
            for (size_t size = 0; size < kinds[a].icons.size(); ++size) {
                EXPECT_GE(kinds[a].icons[size].DistanceTo(kinds[b].icons[size]), kDifferentIcons)
                    << kinds[a].kind << " and " << kinds[b].kind << " differ by " << inPlay
                    << " in play but share one icon outline";
            }
        }
    }
}

} // namespace
