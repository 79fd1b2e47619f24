#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "flow_fixture.h"
#include "gameapp_fixture.h"
#include "src/titlescreen.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

TEST_F(GameAppTest, TheTitleScreenWearsItsWinterDecorationsOnlyInHolidayMode)
{
    AddStartupContent();
    content["images/title/santahat"] = TestImageFile(40, 30);
    content["images/title/snowflake"] = TestImageFile(20, 20);
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    for (const int holiday : { 0, 1 }) {
        app->mHolidayMode = holiday;
        app->KillTitleScreen();
        app->ShowTitleScreen();
        device->ClearLog();
        app->mTitleScreen->Draw(device);
        int hats = 0;
        int flakes = 0;
        for (const DeviceCall& call : device->CallsOf("DrawImageAt")) {
            const std::string name = call.image ? call.image->GetName() : "";
            hats += name == "images/title/santahat";
            flakes += name == "images/title/snowflake";
        }
        EXPECT_EQ(hats, holiday);
        EXPECT_EQ(flakes, 5 * holiday);
    }
}

TEST_F(GameAppTest, TheTitleScreensQuitButtonQuitsTheGame)
{
    AddStartupContent();
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    app->ShowTitleScreen();
    ASSERT_NE(app->mTitleScreen->mQuitButton, nullptr);
    EXPECT_FALSE(fakes.system.IsQuitting());
    app->mTitleScreen->ButtonClick(AppLib::TitleScreen::kQuitButtonId);
    EXPECT_TRUE(fakes.system.IsQuitting());
}

// The title screen's new game over the start-up's fades, with one level of
// the game mode given.
class TitleFlowTest : public GameAppTest {
protected:
    void StartWithMode(const std::string& gameMode)
    {
        AddStartupContent();
        content["properties/levels.xml"] = "<script name=\"normal\" GameRules=\"set rulesran yes\" />\n"
                                           "<level name=\"one\">\n"
                                           "  <sublevel name=\"a\" game=\""
            + gameMode + "\" />\n</level>\n";
        StartAndInit();
        ASSERT_TRUE(UpdateUntilLoaded(true));
        ASSERT_TRUE(RunUntil([this] { return TitleUncovered(); })) << "the title screen shows";
        FlowTestGame::calls.clear();
    }
    bool TitleUncovered() const
    {
        return app->mTitleScreen && app->mWidgetManager->HasWidget(app->mTitleScreen)
            && app->mFadeFX->IsIdle();
    }
    // Runs frames until the condition holds; false when it does not within
    // the limit.
    bool RunUntil(const std::function<bool()>& condition, int limit = 500)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition())
                return true;
            RunFrame();
        }
        return condition();
    }
    void ChooseNewGame() { app->mTitleScreen->ButtonClick(AppLib::TitleScreen::kNewGameButtonId); }
};

TEST_F(TitleFlowTest, NewGameGoesThroughTheFadesToTheGameOfTheFirstSublevel)
{
    StartWithMode("FlowTestGame");
    ASSERT_NE(app->mTitleScreen->mNewGameButton, nullptr);
    ChooseNewGame();
    EXPECT_EQ(app->GetGameType(), "normal");
    EXPECT_TRUE(app->mGameInProgress);
    EXPECT_EQ(app->mProfile->GetString("rulesran", ""), "yes");
    EXPECT_EQ(app->mScreenQueue, Queue({ AppLib::SCREEN_GAME }));

    ASSERT_TRUE(RunUntil([this] { return app->mBoard && app->mFadeFX->IsIdle(); }));
    EXPECT_EQ(app->mTitleScreen, nullptr);
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_GAME);
    EXPECT_EQ(app->mPreviousScreen, AppLib::SCREEN_TITLE);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mBoard);
    EXPECT_EQ(FlowTestGame::calls, std::vector<std::string>({ "made", "LoadParms", "InitLevel 0 0" }));
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(TitleFlowTest, AModeThatIsNotRegisteredIsReportedAndTheTitleScreenComesBack)
{
    StartWithMode("NoSuchGame");
    ChooseNewGame();
    ASSERT_TRUE(RunUntil([this] { return !fakes.system.shown.empty() && TitleUncovered(); }));
    EXPECT_EQ(fakes.system.shown,
        std::vector<std::string>({ "unable to create class instance of game 'NoSuchGame'" }));
    EXPECT_EQ(app->mBoard, nullptr);
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_TITLE);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mTitleScreen);
    EXPECT_FALSE(app->mTitleScreen->mLoading);
    EXPECT_FALSE(app->mGameInProgress);
    EXPECT_TRUE(app->mScreenQueue.empty());

    // The title screen can be left again.
    ChooseNewGame();
    ASSERT_TRUE(RunUntil([this] { return fakes.system.shown.size() == 2 && TitleUncovered(); }));
}

TEST_F(TitleFlowTest, ANewGameIsNotChosenWhileTheTitleScreenIsCoveredOrUncovered)
{
    StartWithMode("FlowTestGame");
    ChooseNewGame();
    ASSERT_FALSE(app->mFadeFX->IsIdle());
    const std::vector<int> queue = app->mScreenQueue;
    ChooseNewGame();
    EXPECT_EQ(app->mScreenQueue, queue);
}

TEST_F(TitleFlowTest, ALevelOnTheCommandLineStartsTheGameOnceLoaded)
{
    StartWithMode("FlowTestGame");
    app->mStartLevel = 0;
    app->mStartSublevel = -1;
    app->LoadingThreadCompleted();
    EXPECT_EQ(app->mBoard, nullptr) << "no sublevel letter";
    app->mStartSublevel = 0;
    app->LoadingThreadCompleted();
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(FlowTestGame::calls, std::vector<std::string>({ "made", "LoadParms", "InitLevel 0 0" }));
    EXPECT_FALSE(app->mWidgetManager->HasWidget(app->mTitleScreen)) << "hidden, not deleted";
    EXPECT_NE(app->mTitleScreen, nullptr);
}

TEST_F(TitleFlowTest, ALevelOnTheCommandLineStaysWhenTheStartUpLogoWouldHaveEnded)
{
    AddStartupContent({}, 200);
    content["properties/levels.xml"] = "<level name=\"one\">\n  <sublevel name=\"a\" game=\"FlowTestGame\" />\n"
                                       "</level>\n";
    StartAndInit();
    app->mStartLevel = 0;
    app->mStartSublevel = 0;
    ASSERT_TRUE(UpdateUntilLoaded(true));
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(app->mCutsceneScreen, nullptr) << "the logo gives way to the level";
    EXPECT_TRUE(app->mScreenQueue.empty());
    // Well past the two seconds the logo would have played.
    for (int frame = 0; frame < 300; ++frame)
        RunFrame();
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mBoard);
    EXPECT_FALSE(app->mTitleScreen && app->mWidgetManager->HasWidget(app->mTitleScreen));
}

// The game on its generated content, under a virtual X server of the
// test's own: from the start-up logo through the loading to the title
// screen, whose screenshot the probe saves before it quits through the game's
// own shutdown.
TEST(TitleScreenProgram, TheGameStartsOnItsContentShowsTheTitleScreenAndSavesOnQuitting)
{
    TempDir folder;
    const std::string screenshot = folder.File("title.png");
    const ProgramResult result = RunOnSampleContent("title_probe", { screenshot }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "unable to load", "Error loading", "not found", "Unknown shader" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(screenshot);
    ASSERT_NE(shot, nullptr) << "no readable screenshot";
    ASSERT_EQ(shot->GetWidth(), 1366);
    ASSERT_EQ(shot->GetHeight(), 768);
    // Neither blank nor one colour: a background, a title, a button and
    // hints in several colours.
    std::set<uint32_t> colours;
    const uint32_t* pixels = shot->GetBits();
    for (int i = 0; i < shot->GetWidth() * shot->GetHeight(); ++i)
        colours.insert(pixels[i] | 0xFF000000u);
    EXPECT_GT(colours.size(), 16u);
    EXPECT_FALSE(colours.size() == 1 && *colours.begin() == 0xFF000000u);

    // The shutdown wrote the settings and one save (with its extended copy).
    const std::string data = folder.File("data/Krelstorm/");
    EXPECT_NE(ReadFileBytes(data + "settings.txt").find("MUSICVOLUME="), std::string::npos);
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2").empty());
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2x").empty());
    EXPECT_FALSE(std::filesystem::exists(data + "krelstorm.sv2.bad"));
}

// The number of colours of a screenshot; 0 when it cannot be read.
size_t ColoursOf(const std::string& path)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return 0;
    std::set<uint32_t> colours;
    const uint32_t* pixels = shot->GetBits();
    for (int i = 0; i < shot->GetWidth() * shot->GetHeight(); ++i)
        colours.insert(pixels[i] | 0xFF000000u);
    return colours.size();
}

// The mean of red less blue over a screenshot's pixels; 0 when it cannot
// be read.
double RednessOf(const std::string& path)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return 0;
    const uint32_t* pixels = shot->GetBits();
    const int count = shot->GetWidth() * shot->GetHeight();
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<double>((pixels[i] >> 16) & 0xFF) - static_cast<double>(pixels[i] & 0xFF);
    return count > 0 ? sum / count : 0;
}

// The mean x of the pixels of the player's violet head (red and blue above
// green, blue above red), -1 when there are none.
double HeadCentreX(const std::string& path)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return -1;
    const uint32_t* pixels = shot->GetBits();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot->GetHeight(); ++y) {
        for (int x = 0; x < shot->GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * shot->GetWidth() + x];
            const int red = (pixel >> 16) & 0xFF;
            const int green = (pixel >> 8) & 0xFF;
            const int blue = pixel & 0xFF;
            if (red > green + 20 && blue > red + 20) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : -1;
}

// A new game on the generated content, under a virtual X server of the
// test's own: from the title screen through the level map to the game of
// the first sublevel, where the Right key rolls the player's head, its
// debug views and its pause menu; the sublevel is won, and the flow goes on through the award,
// the lab and the screens that follow to the game of the second sublevel, where a
// submarine rams the head.
TEST(TitleScreenProgram, ANewGameOnTheGeneratedContentPlaysTheFirstSublevelAndGoesOnToTheNext)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("flow_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_GT(ColoursOf(folder.File("title.png")), 16u);
    // The level map, in its least form.
    EXPECT_GT(ColoursOf(folder.File("screen1.png")), 1u);
    EXPECT_GT(ColoursOf(folder.File("game.png")), 1u) << result.output;
    // The sublevel is under water: the head swam to the middle, and one
    // second of the Right key turns it in place.
    const double before = HeadCentreX(folder.File("game.png"));
    const double after = HeadCentreX(folder.File("rolled.png"));
    EXPECT_GE(before, 0.0) << "the head shows";
    EXPECT_LT(std::fabs(after - before), 40.0);
    // The debug views switched on at the console were drawn.
    EXPECT_GT(ColoursOf(folder.File("debug.png")), 1u) << result.output;
    // A click on the playing field's pause button opened the pause menu;
    // its main-menu button asked for confirmation, which was declined.
    EXPECT_GT(ColoursOf(folder.File("paused.png")), 1u) << result.output;
    EXPECT_GT(ColoursOf(folder.File("confirm.png")), 1u) << result.output;
    EXPECT_GT(ColoursOf(folder.File("declined.png")), 1u) << result.output;
    // The lab after the won sublevel with its fresh offer, left by Enter.
    EXPECT_GT(ColoursOf(folder.File("labslots.png")), 16u) << result.output;
    EXPECT_GT(ColoursOf(folder.File("game2.png")), 1u) << result.output;
    // The rammed head flashed the field red, then roared.
    EXPECT_GT(RednessOf(folder.File("hurt.png")), RednessOf(folder.File("armed.png")) + 20.0) << result.output;
    EXPECT_GT(ColoursOf(folder.File("roar.png")), 1u) << result.output;
    EXPECT_FALSE(std::filesystem::exists(folder.File("back.png"))) << result.output;
}

} // namespace
