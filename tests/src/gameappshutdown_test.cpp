/*
 * Checks what teardown frees and writes: deleting a playing field, at once or through the deferred
 * queue, drops cached animations and images that nothing uses, and quitting writes settings,
 * console history and save files and clears the globals. ShutdownTest adds a spare animation and a
 * spare image to the archive and waits for loading; UseAndDropSpares then loads both and lets them
 * go, leaving them cached with no user.
 */
#include "src/gameapp.h"

#include "appframework/animlib/anim.h"
#include "appframework/font.h"
#include "appframework/resourcemanager.h"
#include "appframework/widgetmanager.h"
#include "gameapp_fixture.h"
#include "src/cutscene.h"
#include "src/games/basegame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TEST_FILE_SCOPE {

std::string ReadText(const std::string& path)
{
    // A missing file yields empty text, which then fails the find checks below.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An initialised application past the loading, with a spare animation and
// a spare image in the archive.
class ShutdownTest : public GameAppTest {
protected:
    void SetUp() override
    {
        // The spares go into the archive before start, for UseAndDropSpares to load later.
        AddStartupContent({ { "IMAGE_ONE", "images/game/one" } });
        content["images/spare.m5k"] = LogoM5k(2).Bytes();
        content["images/spare_picture"] = TestImageFile(4, 4);
        StartAndInit();
        // ASSERT stops the test if loading never finishes, so every test starts past it.
        ASSERT_TRUE(UpdateUntilLoaded());
    }

    // Whether the cache holds the spare animation's template.
    bool SpareAnimCached() const { return app->mAnimManager->mTemplates.count("images/spare.m5k") == 1; }

    // Gets the spare animation and the spare image and gives both back.
    void UseAndDropSpares()
    {
        AnimLib::Anim* anim = AnimLib::GetAnim("images/spare.m5k");
        ASSERT_NE(anim, nullptr);
        // Release gives the reference back at once; the ImageRef below does the same when it
        // leaves scope, so both end up cached with no user.
        anim->Release();
        ImageRef picture;
        app->GetImage(picture, "images/spare_picture", false, false);
        ASSERT_NE(picture.Get(), nullptr);
    }
};

TEST_F(ShutdownTest, DeletingAPlayingFieldFreesTheAnimationsAndImagesNothingUses)
{
    UseAndDropSpares();
    ASSERT_TRUE(SpareAnimCached());

    // Another widget frees nothing.
    app->SafeDeleteWidget(new AppLib::Widget);
    EXPECT_TRUE(SpareAnimCached());

    // The board is added to the manager first, so SafeDeleteWidget must also take it out before
    // the purge is checked.
    auto* board = new AppLib::BaseGame;
    app->mWidgetManager->AddWidget(board);
    app->SafeDeleteWidget(board);
    EXPECT_FALSE(app->mWidgetManager->HasWidget(board));
    EXPECT_FALSE(SpareAnimCached());
    // The spare image's record went too: there is nothing left to remove.
    EXPECT_FALSE(app->mResourceManager->RemoveImage("images/spare_picture", false));
    // What is still used stays.
    EXPECT_NE(app->mCutsceneScreen->mAnim, nullptr);
    EXPECT_TRUE(app->mAnimManager->mTemplates.count("images/ui/bramblegate.m5k"));
}

TEST_F(ShutdownTest, AQueuedPlayingFieldFreesThemWhenTheQueueRuns)
{
    UseAndDropSpares();
    auto* board = new AppLib::BaseGame;
    app->DeferDeleteWidget(board);
    EXPECT_TRUE(SpareAnimCached());
    // The spare stays cached until a frame runs the queue.
    RunFrame();
    EXPECT_FALSE(SpareAnimCached());
}

TEST_F(ShutdownTest, QuittingWritesTheSettingsTheConsoleHistoryAndTheSave)
{
    // One history entry, which must come out as CONSOLEINPUT0.
    AppLib::gConsole->mHistory = { u"help" };
    fakes.system.Quit();
    // Shutdown forgot the images text drawing embeds.
    EXPECT_EQ(AppLib::GetNamedImage("a").Get(), nullptr);
    // Destroying the application runs the rest of shutdown, so the files are read only after it.
    app.reset();

    const std::string settings = ReadText(DataFile("settings.txt"));
    EXPECT_NE(settings.find("MUSICVOLUME="), std::string::npos) << settings;
    EXPECT_NE(settings.find("CONSOLEINPUT0=help"), std::string::npos) << settings;
    EXPECT_TRUE(std::filesystem::exists(DataFile("krelstorm.sv2")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("krelstorm.sv2x")));
    EXPECT_EQ(AppLib::gConsole, nullptr);
    EXPECT_EQ(AnimLib::gAnimManager, nullptr);
    EXPECT_EQ(AppLib::gGameApp, nullptr);
}

TEST_F(GameAppTest, QuittingWhileTheLoadingThreadWorksWaitsForIt)
{
    std::map<std::string, std::string> images;
    // Two hundred images give the loading thread work still under way when Quit comes; reset must
    // wait for it, and the save file must still be written.
    for (int i = 0; i < 200; ++i)
        images["IMAGE_" + std::to_string(i)] = "images/game/" + std::to_string(i);
    AddStartupContent(images);
    StartAndInit();
    fakes.system.Quit();
    app.reset();
    EXPECT_TRUE(std::filesystem::exists(DataFile("krelstorm.sv2")));
}

} // namespace
