/*
 * Tests GameApp start-up: the static checks for the holiday period and texture size, what Init
 * creates (shaders, render targets, console, fade and logo cutscene), the loading thread's
 * hand-over to the main thread, the failure paths that end the start, and the flow from the logo
 * through the fade to the title screen. Tests build content with AddStartupContent, sometimes edit
 * the content map before StartAndInit, and then drive frames with RunFrame or UpdateUntilLoaded.
 * Errors shown to the user, log lines and the quitting state are read back from the fake system.
 */
#include "src/gameapp.h"

#include "appframework/achievementmanager.h"
#include "appframework/font.h"
#include "appframework/image.h"
#include "appframework/resourcemanager.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "gameapp_fixture.h"
#include "src/cutscene.h"
#include "src/flyingbutton.h"
#include "src/titlescreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// Matches when text occurs anywhere inside any line, so log lines can carry prefixes or suffixes.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Unlike Contains, this needs an exact match against the console line after converting it from
// UTF-16.
bool ConsoleSaid(const std::string& text)
{
    for (const std::u16string& line : AppLib::gConsole->mOutputLines) {
        if (WStringToString(line) == text)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Checks before anything loads

TEST(GameAppHoliday, WinterDecorationsFromTheTwentiethOfDecemberToTheYearsEnd)
{
    // The boundaries show the period runs from 20 to 31 December only: the 19th, 1 January and 20
    // January are outside it.
    const struct {
        int month;
        int day;
        int mode;
    } cases[] = {
        { 12, 19, 0 },
        { 12, 20, 1 },
        { 12, 24, 1 },
        { 12, 31, 1 },
        { 1, 1, 0 },
        { 1, 20, 0 },
        { 11, 30, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameApp::HolidayModeFor(c.month, c.day), c.mode) << c.month << "/" << c.day;
}

// Reports the largest texture it was given, each way.
class TextureLimitDevice : public RecordingGraphicsDevice {
public:
    TextureLimitDevice(int width, int height)
        : mWidth(width)
        , mHeight(height)
    {
    }
    int GetMaxTextureWidth() override { return mWidth; }
    int GetMaxTextureHeight() override { return mHeight; }

private:
    int mWidth;
    int mHeight;
};

TEST(GameAppTextures, TheGameNeedsTexturesOf2048PixelsEachWay)
{
    // Both directions must reach 2048: 2048 x 1024 fails on height, 1024 x 2048 on width, and 2047
    // x 2047 on both.
    const struct {
        int width;
        int height;
        bool enough;
    } cases[] = {
        { 2048, 2048, true },
        { 4096, 8192, true },
        { 2048, 1024, false },
        { 1024, 2048, false },
        { 2047, 2047, false },
    };
    for (const auto& c : cases) {
        TextureLimitDevice device(c.width, c.height);
        EXPECT_EQ(GameApp::HasLargeEnoughTextures(&device), c.enough) << c.width << " x " << c.height;
    }
}

TEST_F(GameAppTest, TooSmallTexturesEndTheStartWithStatusMinusOne)
{
    // The threadsafe style re-runs the test in a fresh process instead of forking the current one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddStartupContent();
    device->maxTextureSize = 1024;
    // The start's status of -1 shows up as exit code 255, its low eight bits.
    EXPECT_EXIT(StartAndInit(), ::testing::ExitedWithCode(255), "");
}

// ---------------------------------------------------------------------------
// The initialisation

TEST_F(GameAppTest, InitPreparesWhatTheTitleScreenNeeds)
{
    AddStartupContent({ { "IMAGE_ONE", "images/game/one" }, { "IMAGE_TWO", "images/game/two" } });
    StartAndInit();
    // The streamed front() is evaluated only when the assertion fails, that is when the list is
    // not empty.
    ASSERT_TRUE(fakes.system.shown.empty()) << fakes.system.shown.front();

    // The fourteen shaders in their order, each in its member.
    const std::vector<std::pair<std::string, IGraphicsPixelShader*>> shaders
        = { { "basic", app->mBasicShader }, { "hueshift", app->mHueShiftShader },
              { "mask", app->mMaskShader }, { "brighten", app->mBrightenShader },
              { "saturate", app->mSaturateShader }, { "desaturate", app->mDesaturateShader },
              { "twotex", app->mTwoTexShader }, { "distort", app->mDistortShader },
              { "sobel", app->mSobelShader }, { "sobel2tex", app->mSobel2TexShader },
              { "blur", app->mBlurShader }, { "invert", app->mInvertShader }, { "cloak", app->mCloakShader },
              { "grayscale", app->mGrayscaleShader } };
    // The device must have been asked for exactly fourteen shaders, in this order. Each is loaded
    // from "shaders/<name>.o", and the pointer the device returned is stored in the matching
    // member.
    const std::vector<DeviceCall> created = device->CallsOf("CreatePixelShader");
    ASSERT_EQ(created.size(), shaders.size());
    for (size_t i = 0; i < shaders.size(); ++i) {
        EXPECT_EQ(created[i].name, "shaders/" + shaders[i].first + ".o");
        EXPECT_EQ(created[i].pixelShader, shaders[i].second) << shaders[i].first;
    }
    // The basic shader is bound with its colours reset, over premultiplied
    // blending.
    EXPECT_EQ(app->mCurrentShader, AppLib::SHADER_BASIC);
    EXPECT_EQ(device->GetPixelShader(), app->mBasicShader);
    // Pixel constant 0 is set to all ones and constant 1 to all zeros.
    EXPECT_EQ(device->PixelConstant(0), std::vector<float>({ 1, 1, 1, 1 }));
    EXPECT_EQ(device->PixelConstant(1), std::vector<float>({ 0, 0, 0, 0 }));
    EXPECT_TRUE(device->IsPremultipliedAlpha());

    // Each blur target is 683 x 384, half of the 1366 x 768 fullscreen target in each direction.
    for (Image* target : app->mBlurTargets) {
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetName(), "gameapp blur rt");
        EXPECT_EQ(target->GetWidth(), 683);
        EXPECT_EQ(target->GetHeight(), 384);
    }
    ASSERT_NE(app->mFullscreenTarget, nullptr);
    EXPECT_EQ(app->mFullscreenTarget->GetName(), "gameapp fullscreen rt");
    EXPECT_EQ(app->mFullscreenTarget->GetWidth(), 1366);
    EXPECT_EQ(app->mFullscreenTarget->GetHeight(), 768);
    ASSERT_NE(app->mSketchImage.Get(), nullptr);
    ASSERT_NE(app->mPaperImage.Get(), nullptr);
    EXPECT_EQ(app->mSketchImage.Get()->GetWidth(), 16);

    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_mon counts from 0, hence the +1, so the mode matches HolidayModeFor for today's local
    // date.
    EXPECT_EQ(app->mHolidayMode, GameApp::HolidayModeFor(local.tm_mon + 1, local.tm_mday));
    ASSERT_NE(app->mAnimManager, nullptr);
    EXPECT_EQ(AnimLib::gAnimManager, app->mAnimManager);

    // The console, hidden, over everything.
    ASSERT_NE(AppLib::gConsole, nullptr);
    EXPECT_FALSE(AppLib::gConsole->mVisible);
    // At z-order 999 the console sits above the fade, which is at 100.
    EXPECT_EQ(AppLib::gConsole->GetZOrder(), 999);
    EXPECT_EQ(AppLib::gConsole->mParent, app->mWidgetManager);
    EXPECT_NE(AppLib::gConsole->mFont, nullptr);
    EXPECT_TRUE(ConsoleSaid("Console activated..."));
    // With these two images the console reports two loading tasks; the test with no content
    // expects zero.
    EXPECT_TRUE(ConsoleSaid("mNumLoadingThreadTasks = 2"));
    // The achievements manager takes console commands too.
    const auto& listeners = AppLib::gConsole->mListeners;
    EXPECT_NE(
        std::find(listeners.begin(), listeners.end(), AppLib::AchievementManager::Get()), listeners.end());

    // The fade, hidden; the logo, focused, skipped by any click, without
    // bars; the title screen after it.
    ASSERT_NE(app->mFadeFX, nullptr);
    EXPECT_FALSE(app->mFadeFX->mVisible);
    EXPECT_EQ(app->mFadeFX->GetZOrder(), 100);
    EXPECT_EQ(app->mFadeFX->mListener, app.get());
    ASSERT_NE(app->mCutsceneScreen, nullptr);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mCutsceneScreen);
    EXPECT_TRUE(app->mCutsceneScreen->mSkipOnClick);
    EXPECT_FALSE(app->mCutsceneScreen->mDrawSideBars);
    ASSERT_NE(app->mCutsceneScreen->mAnim, nullptr);
    EXPECT_EQ(app->mCutsceneScreen->mAnim->GetFrame(), 0);
    // The title screen is the only entry queued, waiting for the logo to end.
    EXPECT_EQ(app->mScreenQueue, std::vector<int>({ AppLib::SCREEN_TITLE }));
    EXPECT_EQ(fakes.desktop.title, "Krelstorm");
}

TEST_F(GameAppTest, TheMainThreadTakesTheLoadingOverOnce)
{
    AddStartupContent({ { "IMAGE_ONE", "images/game/one" }, { "IMAGE_TWO", "images/game/two" } });
    StartAndInit();
    // A title screen shown before the loading is over shows its loading
    // state.
    app->ShowTitleScreen();
    AppLib::TitleScreen* title = app->mTitleScreen;
    ASSERT_NE(title, nullptr);
    // Until the hand-over, the title screen shows its loading state and has no quit button.
    EXPECT_TRUE(title->mLoading);
    EXPECT_EQ(title->mQuitButton, nullptr);
    AppLib::Font* menu = app->GetFont("FONT_MENU");
    AppLib::Font* big = app->GetFont("FONT_MENU_BIG");
    AppLib::Font* main = app->GetFont("FONT_MAIN");
    ASSERT_TRUE(menu && big && main);
    // Before the hand-over, "abc" is 30 pixels wide in the menu font.
    EXPECT_EQ(menu->StringWidth(u"abc"), 30);

    // Updates frames until the loading thread's work has been taken over on this thread.
    ASSERT_TRUE(UpdateUntilLoaded());

    EXPECT_EQ(app->GetLoadingProgress(), 1.0f);
    EXPECT_NE(app->mResourceManager->GetImageRes("IMAGE_ONE").Get(), nullptr);
    EXPECT_NE(app->mResourceManager->GetImageRes("IMAGE_TWO").Get(), nullptr);
    // The menu fonts advance two more pixels after each character; other
    // fonts do not.
    EXPECT_EQ(menu->StringWidth(u"abc"), 36);
    EXPECT_EQ(big->StringWidth(u"abc"), 36);
    EXPECT_EQ(main->StringWidth(u"abc"), 30);
    // Text can embed the controller buttons.
    ImageRef a;
    ImageRef b;
    // Loading the controller images registers them under the short names "a" and "b", which text
    // uses to embed them.
    app->GetImage(a, "images/ui/360_A", false, false);
    app->GetImage(b, "images/ui/360_B", false, false);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(AppLib::GetNamedImage("a").Get(), a.Get());
    EXPECT_EQ(AppLib::GetNamedImage("b").Get(), b.Get());
    // The title screen's buttons appear.
    EXPECT_FALSE(title->mLoading);
    EXPECT_NE(title->mQuitButton, nullptr);
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(GameAppTest, WithNothingToLoadTheProgressStaysAtZeroUntilTheHandOver)
{
    AddStartupContent();
    StartAndInit();
    // With no tasks the progress cannot advance, so it reads 0 until the hand-over sets it to 1.
    EXPECT_EQ(app->GetLoadingProgress(), 0.0f);
    EXPECT_TRUE(ConsoleSaid("mNumLoadingThreadTasks = 0"));
    ASSERT_TRUE(UpdateUntilLoaded());
    EXPECT_EQ(app->GetLoadingProgress(), 1.0f);
}

TEST_F(GameAppTest, AFailedGameGroupIsShownOnTheMainThreadWhichQuits)
{
    AddStartupContent({ { "IMAGE_ONE", "images/game/one" }, { "IMAGE_GONE", "images/game/gone" } });
    // The manifest still names the image, but its file is gone, so loading that game group fails.
    content.erase("images/game/gone");
    StartAndInit();
    // The deadline bounds the loop, so a hand-over that never finishes fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Until the hand-over has run.
    while (app->GetLoadingProgress() < 1.0f && std::chrono::steady_clock::now() < deadline) {
        RunFrame(false);
        Platform::SleepMilliseconds(1);
    }

    ASSERT_EQ(fakes.system.shown.size(), 1u);
    EXPECT_NE(fakes.system.shown[0].find("images/game/gone"), std::string::npos) << fakes.system.shown[0];
    // The error is shown on the thread that runs the frames, not on the loading thread.
    EXPECT_EQ(fakes.system.shownOn[0], std::this_thread::get_id());
    EXPECT_TRUE(fakes.system.IsQuitting());
    EXPECT_TRUE(fakes.system.HasStartFailed());
    // The hand-over did nothing more.
    EXPECT_FALSE(app->mLoadingTakenOver);
    EXPECT_EQ(AppLib::GetNamedImage("a").Get(), nullptr);
}

TEST_F(GameAppTest, AFailedTitleGroupEndsTheStartBeforeTheLoadingThread)
{
    AddStartupContent();
    // The title group names a missing image, while the Init group is empty.
    content["properties/resources.xml"] = "<ResourceManifest>\n"
                                          "<Resources id=\"Init\">\n</Resources>\n"
                                          "<Resources id=\"TitleScreen\">\n"
                                          "<Image id=\"IMAGE_TITLE\" path=\"images/title/gone\"/>\n"
                                          "</Resources>\n</ResourceManifest>\n";
    StartAndInit();

    ASSERT_EQ(fakes.system.shown.size(), 1u);
    EXPECT_NE(fakes.system.shown[0].find("images/title/gone"), std::string::npos) << fakes.system.shown[0];
    EXPECT_TRUE(fakes.system.IsQuitting());
    EXPECT_TRUE(fakes.system.HasStartFailed());
    // The start ended before the fade and the logo were created, and before the loading thread
    // reported its tasks.
    EXPECT_EQ(app->mFadeFX, nullptr);
    EXPECT_EQ(app->mCutsceneScreen, nullptr);
    EXPECT_FALSE(ConsoleSaid("mNumLoadingThreadTasks = 0"));
    RunFrame();
    // With no loading thread, a frame leaves the progress at 0.
    EXPECT_EQ(app->GetLoadingProgress(), 0.0f) << "no loading thread";
}

TEST_F(GameAppTest, MissingMenuFontsAreSkippedAndLogged)
{
    AddStartupContent();
    // A manifest with only an empty Init group, so neither menu font exists to be widened.
    content["properties/resources.xml"] = "<ResourceManifest>\n"
                                          "<Resources id=\"Init\">\n</Resources>\n"
                                          "</ResourceManifest>\n";
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());

    // Each missing font is logged by name and skipped, and the hand-over still completes.
    EXPECT_TRUE(Contains(fakes.system.logged, "no image font FONT_MENU to widen"));
    EXPECT_TRUE(Contains(fakes.system.logged, "no image font FONT_MENU_BIG to widen"));
    EXPECT_NE(AppLib::GetNamedImage("a").Get(), nullptr) << "the hand-over goes on";
    EXPECT_TRUE(fakes.system.shown.empty());
}

// ---------------------------------------------------------------------------
// From the logo to the title screen

class StartupFlowTest : public GameAppTest {
protected:
    // Updates and draws until the title screen shows uncovered; the number
    // of frames it took, or -1 when it did not within the limit.
    int FramesUntilTitle(int limit = 500)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrame();
            // The title screen must exist and the fade must have finished uncovering it.
            if (app->mTitleScreen && app->mFadeFX->IsIdle())
                return frame;
        }
        return -1;
    }
};

TEST_F(StartupFlowTest, WhenTheLogoEndsTheFadeCoversItAndUncoversTheTitleScreen)
{
    // A five-frame logo, so it ends after five updates.
    AddStartupContent({}, 5);
    StartAndInit();
    AppLib::Cutscene* logo = app->mCutsceneScreen;
    // The logo plays its five frames, one an update.
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_TRUE(app->mFadeFX->mVisible) << "the logo ended";
    EXPECT_FALSE(app->mFadeFX->IsIdle());
    EXPECT_EQ(app->mCutsceneScreen, logo) << "still there while it is covered";

    // Covering the logo and uncovering the title takes the fade more than 20 frames.
    ASSERT_GT(FramesUntilTitle(), 20);
    EXPECT_EQ(app->mCutsceneScreen, nullptr);
    EXPECT_FALSE(app->mWidgetManager->HasWidget(logo));
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_TITLE);
    EXPECT_TRUE(app->mScreenQueue.empty());
    // Focus moves from the logo to the title screen's start button.
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mTitleScreen->mStartButton) << "the menu's first button";
    EXPECT_EQ(app->mTitleScreen->GetRect().width, 1366);
    EXPECT_EQ(app->mTitleScreen->GetRect().height, 768);
    // Once the fade has finished uncovering, its position is back at 0.
    EXPECT_EQ(app->mFadeFX->mT, 0.0f);
    for (const char* line : { "GameApp::FadeOut begins", "GameApp::FadeFXDone: going to title screen",
             "GameApp::ShowTitleScreen() begins", "GameApp::FadeIn begins" })
        EXPECT_TRUE(Contains(fakes.system.logged, line)) << line;
}

TEST_F(StartupFlowTest, TheLogoIsDrawnUntintedWithoutSideBars)
{
    AddStartupContent({}, 5);
    StartAndInit();
    // Only the draw calls of this single frame are inspected.
    device->ClearLog();
    app->Draw(device);

    // No FillRect means no side bars; the single draw uses the all-ones colour, that is untinted,
    // with the library's image 1.
    EXPECT_TRUE(device->CallsOf("FillRect").empty());
    ASSERT_EQ(device->draws.size(), 1u) << "the logo's one image";
    EXPECT_EQ(device->draws[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(device->draws[0].image, app->mCutsceneScreen->mAnim->mLibrary->GetImage(1));
}

TEST_F(StartupFlowTest, AClickAnywhereSkipsTheLogo)
{
    // The logo is long enough that it cannot end on its own within the test, so only the click can
    // start the fade.
    AddStartupContent({}, 100000);
    StartAndInit();
    RunFrame();
    EXPECT_FALSE(app->mFadeFX->mVisible);
    // A full press and release anywhere on the screen reaches the logo, which has the focus.
    app->mWidgetManager->MouseDown(300, 200, kMouseLeft, 1);
    app->mWidgetManager->MouseUp(300, 200, kMouseLeft);
    EXPECT_FALSE(app->mFadeFX->IsIdle());
    EXPECT_GT(FramesUntilTitle(), 0);
}

TEST_F(StartupFlowTest, ALogoThatIsAMovieOnlyPlaysToItsEndAndTheTitleFollows)
{
    AddStartupContent();
    // With the usual logo file gone, the start finds a movie logo of five frames under the other
    // name.
    content.erase("images/ui/bramblegate.m5k");
    content["images/ui/bramblegate.swf"] = LogoMovie(5);
    StartAndInit();
    ASSERT_NE(app->mCutsceneScreen, nullptr);
    ASSERT_NE(app->mCutsceneScreen->mAnim, nullptr);
    EXPECT_EQ(app->mCutsceneScreen->mAnim->mKind, AnimLib::ANIM_KIND_MOVIE);
    // From its first frame, one an update, to its last.
    for (int frame = 1; frame < 4; ++frame)
        RunFrame();
    EXPECT_FALSE(app->mFadeFX->mVisible) << "still playing";
    // The fourth update reaches frame 4, the last of five, and the fade starts there.
    RunFrame();
    EXPECT_EQ(app->mCutsceneScreen->mAnim->GetFrame(), 4);
    EXPECT_FALSE(app->mFadeFX->IsIdle()) << "the logo ended at its last frame";
    EXPECT_GT(FramesUntilTitle(), 0);
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_TITLE);
}

TEST_F(StartupFlowTest, ALogoThatDoesNotLoadGoesStraightOn)
{
    AddStartupContent();
    // With no logo file the cutscene exists without an animation, ends at once, and shows no
    // error.
    content.erase("images/ui/bramblegate.m5k");
    StartAndInit();
    ASSERT_NE(app->mCutsceneScreen, nullptr);
    EXPECT_EQ(app->mCutsceneScreen->mAnim, nullptr);
    EXPECT_GT(FramesUntilTitle(), 0);
    EXPECT_TRUE(fakes.system.shown.empty());
}

} // namespace
