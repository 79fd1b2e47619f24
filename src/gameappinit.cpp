// The game application's initialisation and the loading thread.

#include "src/gameapp.h"

#include "appframework/achievementmanager.h"
#include "appframework/animlib/anim.h"
#include "appframework/animlib/swfconverter.h"
#include "appframework/image.h"
#include "appframework/imagefont.h"
#include "appframework/resourcemanager.h"
#include "appframework/widgetmanager.h"
#include "src/cutscene.h"
#include "src/titlescreen.h"

#include <cstdlib>
#include <ctime>

namespace AppLib {

namespace {

// The largest texture the game's images and atlases need, both ways.
constexpr int kNeededTextureSize = 2048;
constexpr int kTextureSizeFailureStatus = -1;
constexpr const char* kTextureSizeMessage
    = "Your graphics device does not handle the texture size needed for this game.";

constexpr const char* kSketchImage = "images/shaders/sketch";
constexpr const char* kPaperImage = "images/ui/paper";
constexpr const char* kControllerA = "images/ui/360_A";
constexpr const char* kControllerB = "images/ui/360_B";
constexpr const char* kStartupLogo = "images/ui/bramblegate.m5k";
constexpr const char* kBlurTargetName = "gameapp blur rt";
constexpr const char* kFullscreenTargetName = "gameapp fullscreen rt";

// Resource groups: "Init" and "TitleScreen" are loaded before the first
// frame, "Game" on the loading thread while the first screens show.
constexpr const char* kInitGroup = "Init";
constexpr const char* kTitleGroup = "TitleScreen";
constexpr const char* kGameGroup = "Game";

constexpr int kConsoleZOrder = 999;
constexpr int kConsoleListenerPriority = 0;
constexpr int kFadeZOrder = 100;
// Added after each character of the menu fonts.
constexpr int kMenuFontExtraAdvance = 2;

constexpr int kDecember = 12;
constexpr int kFirstHolidayDay = 20;

} // namespace

int GameApp::HolidayModeFor(int month, int day)
{
    return month == kDecember && day >= kFirstHolidayDay ? 1 : 0;
}

bool GameApp::HasLargeEnoughTextures(IGraphicsDevice* device)
{
    return device->GetMaxTextureWidth() >= kNeededTextureSize
        && device->GetMaxTextureHeight() >= kNeededTextureSize;
}

void GameApp::Init()
{
    mSelectedDiagnostics = -1;
    // The loading thread starts at the end, once its work is known.
    mLoadInBackground = false;
    AppBase::Init();
    CheckTextureSize();

    IGraphicsDevice* device = mSystem.GetGraphicsDevice();
    // The animation library works through this application's system.
    AnimLib::SetAnimSystem(&mSystem);
    mAnimManager = new AnimLib::AnimManager(device);

    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    mHolidayMode = HolidayModeFor(local.tm_mon + 1, local.tm_mday);

    LoadShaders();
    MakeRenderTargets();
    GetImage(mSketchImage, kSketchImage, true, false);
    GetImage(mPaperImage, kPaperImage, true, false);
    device->SetPremultipliedAlpha(true, false);
    mCurrentShader = SHADER_BASIC;
    device->SetPixelShader(mBasicShader);
    device->SetListener(this);

    LoadResourceManifest();
    if (mResourceManager->HadError() || !LoadGroupNow(kInitGroup))
        return;
    MakeConsole();
    // Movies on disk under "images", other than the cutscenes, are baked
    // into animation files when theirs is missing or older.
    AnimLib::AddSwfIgnorePattern("images/cutscenes/*.swf");
    AnimLib::ConvertSwfFolder("images/*", /*force=*/false, /*recurse=*/true, /*verbose=*/false,
        /*dumpAtlases=*/false);
    if (!LoadGroupNow(kTitleGroup))
        return;
    MakeFade();
    UseBasicShader(device);
    ShowStartupLogo();
    mScreenQueue = { SCREEN_TITLE };

    mNumLoadingThreadTasks = mResourceManager->GetNumResources(kGameGroup);
    Console::Printf(mConsole.get(), "mNumLoadingThreadTasks = %d", mNumLoadingThreadTasks.load());
    AchievementManager::Get()->Register();
    mSystem.SetWindowTitle(mProductName);
    StartLoadingThread();
}

void GameApp::CheckTextureSize()
{
    if (HasLargeEnoughTextures(mSystem.GetGraphicsDevice()))
        return;
    mSystem.ShowMessage(kTextureSizeMessage);
    std::exit(kTextureSizeFailureStatus);
}

std::vector<IGraphicsPixelShader**> GameApp::ShaderMembers()
{
    return { &mBasicShader, &mHueShiftShader, &mMaskShader, &mBrightenShader, &mSaturateShader,
        &mDesaturateShader, &mTwoTexShader, &mDistortShader, &mSobelShader, &mSobel2TexShader, &mBlurShader,
        &mInvertShader, &mCloakShader, &mGrayscaleShader };
}

void GameApp::LoadShaders()
{
    static const char* const kFiles[] = { "shaders/basic.o", "shaders/hueshift.o", "shaders/mask.o",
        "shaders/brighten.o", "shaders/saturate.o", "shaders/desaturate.o", "shaders/twotex.o",
        "shaders/distort.o", "shaders/sobel.o", "shaders/sobel2tex.o", "shaders/blur.o", "shaders/invert.o",
        "shaders/cloak.o", "shaders/grayscale.o" };
    IGraphicsDevice* device = mSystem.GetGraphicsDevice();
    const std::vector<IGraphicsPixelShader**> members = ShaderMembers();
    for (size_t i = 0; i < members.size(); ++i)
        *members[i] = device->CreatePixelShader(kFiles[i]);
}

void GameApp::MakeRenderTargets()
{
    IGraphicsDevice* device = mSystem.GetGraphicsDevice();
    const int width = mSystem.GetScreenWidth();
    const int height = mSystem.GetScreenHeight();
    for (Image*& target : mBlurTargets) {
        target = new Image(device);
        target->SetName(kBlurTargetName);
        target->InitRenderTarget(width / 2, height / 2, false);
    }
    mFullscreenTarget = new Image(device);
    mFullscreenTarget->SetName(kFullscreenTargetName);
    mFullscreenTarget->InitRenderTarget(width, height, false);
}

bool GameApp::LoadGroupNow(const std::string& group)
{
    if (mResourceManager->LoadResources(group))
        return true;
    mQuitRequested = true;
    ShowResourceError(true);
    return false;
}

void GameApp::MakeConsole()
{
    mConsole = std::make_unique<Console>();
    mConsole->SetZOrder(kConsoleZOrder);
    mConsole->Resize(0, 0, mSystem.GetScreenWidth(), mSystem.GetScreenHeight());
    mWidgetManager->AddWidget(mConsole.get());
    mConsole->SetVisible(false);
    mConsole->LoadHistory();
    mConsole->AddListener(this, kConsoleListenerPriority);
    Console::Printf(mConsole.get(), "Console activated...");
}

void GameApp::MakeFade()
{
    auto* fade = new ColorFade(mSystem);
    fade->mListener = this;
    fade->SetZOrder(kFadeZOrder);
    mWidgetManager->AddWidget(fade);
    fade->SetVisible(false);
    mFadeFX = fade;
    mFadeColor = Color(0, 0, 0, 255);
}

void GameApp::ShowStartupLogo()
{
    mCutsceneScreen = new Cutscene(this, kStartupLogo, true);
    mCutsceneScreen->mSkipOnClick = true;
    mCutsceneScreen->mDrawSideBars = false;
    mWidgetManager->AddWidget(mCutsceneScreen);
    mWidgetManager->SetFocus(mCutsceneScreen);
    mFadeFX->SetVisible(false);
}

void GameApp::LoadingThreadProc()
{
    mResourceManager->StartLoadResources(kGameGroup);
    while (mResourceManager->LoadNextResource())
        ++mResourcesLoaded;
    // The error is shown, and the game quits, on the main thread.
    if (mResourceManager->HadError()) {
        ShowResourceError(true);
        mQuitRequested = true;
    }
}

void GameApp::LoadingThreadCompleted()
{
    // Images requested by path from now on may be freed when unused.
    mResourceManager->SetMarkNewCleanable(true);
    if (mQuitRequested)
        return;
    WidenMenuFonts();
    ImageRef button;
    SetNamedImage("a", GetImage(button, kControllerA, true, false));
    SetNamedImage("b", GetImage(button, kControllerB, true, false));
    BuildItemTables();
    mLoadingTakenOver = true;
    if (mTitleScreen)
        mTitleScreen->FinishLoading();
    // A level named on the command line starts at once, on the profile's
    // level, in place of the start-up logo and the title screen queued
    // behind it: the logo's end would otherwise go on to the title screen
    // and take the playing field away.
    if (mStartLevel >= 0 && mStartSublevel >= 0) {
        DisposeLater(mCutsceneScreen);
        mScreenQueue.clear();
        HideTitleScreen();
    }
}

void GameApp::WidenMenuFonts()
{
    for (const char* id : { "FONT_MENU", "FONT_MENU_BIG" }) {
        auto* font = dynamic_cast<ImageFont*>(GetFont(id));
        if (!font) {
            mSystem.LogLine("GameApp: no image font %s to widen", id);
            continue;
        }
        for (ActiveFontLayer& layer : font->GetActiveLayers())
            layer.mExtraAdvance = kMenuFontExtraAdvance;
    }
}

} // namespace AppLib
