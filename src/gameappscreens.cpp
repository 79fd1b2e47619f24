// The game application's screen flow, as far as the start-up needs it: the
// start-up logo hands over to the title screen through a fade. The full
// screen queue and flow controller replace this.

#include "src/gameapp.h"

#include "appframework/widgetmanager.h"
#include "src/cutscene.h"
#include "src/titlescreen.h"

namespace AppLib {

namespace {

// Fade amount per update each way: 20 updates from clear to covered.
constexpr float kFadeOutRate = 0.05f;
constexpr float kFadeInRate = 0.05f;

} // namespace

void GameApp::ScreenDone(Widget* screen)
{
    FadeOut(screen);
}

void GameApp::FadeOut(Widget* screen)
{
    mSystem.LogLine("GameApp::FadeOut begins");
    mFadeFX->SetVisible(true);
    mFadeFX->FadeOut(reinterpret_cast<std::uintptr_t>(screen), kFadeOutRate);
}

void GameApp::FadeIn()
{
    mSystem.LogLine("GameApp::FadeIn begins");
    mFadeFX->SetVisible(true);
    mFadeFX->mColor = mFadeColor;
    mFadeFX->FadeIn(0, kFadeInRate);
}

void GameApp::FadeFXDone(std::uintptr_t id)
{
    // The end of a fade-in (id 0) changes nothing.
    if (mScreenQueue.empty() || id == 0)
        return;
    mSystem.LogLine("GameApp::FadeFXDone");
    if (id == reinterpret_cast<std::uintptr_t>(mCutsceneScreen)) {
        mWidgetManager->RemoveWidget(mCutsceneScreen);
        DeferDeleteWidget(mCutsceneScreen);
        mCutsceneScreen = nullptr;
    } else if (id == reinterpret_cast<std::uintptr_t>(mTitleScreen)) {
        mSystem.LogLine("GameApp::FadeFXDone: KillTitleScreen()");
        KillTitleScreen();
    }
    mPreviousScreen = mCurrentScreen;
    mCurrentScreen = 0;
    const int next = mScreenQueue.front();
    if (next == SCREEN_TITLE) {
        mSystem.LogLine("GameApp::FadeFXDone: going to title screen");
        ShowTitleScreen();
        FadeIn();
    }
    mCurrentScreen = next;
    mScreenQueue.erase(mScreenQueue.begin());
}

void GameApp::ShowTitleScreen()
{
    mSystem.LogLine("GameApp::ShowTitleScreen() begins");
    if (mTitleScreen)
        mWidgetManager->RemoveWidget(mTitleScreen);
    if (!mTitleScreen) {
        mTitleScreen = new TitleScreen(this, !mLoadingTakenOver);
        mTitleScreen->Resize(0, 0, mSystem.GetScreenWidth(), mSystem.GetScreenHeight());
    }
    mWidgetManager->AddWidget(mTitleScreen);
    mWidgetManager->SetFocus(mTitleScreen);
    if (mLoadingTakenOver && mTitleScreen->mLoading)
        mTitleScreen->FinishLoading();
}

void GameApp::KillTitleScreen()
{
    mSystem.LogLine("GameApp::KillTitleScreen() begins");
    if (!mTitleScreen)
        return;
    mWidgetManager->RemoveWidget(mTitleScreen);
    DeferDeleteWidget(mTitleScreen);
    mTitleScreen = nullptr;
}

} // namespace AppLib
