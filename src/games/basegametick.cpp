// The playing field's game step: the widget update that runs it, the step
// itself in its fixed order, pausing and the focus that pauses.

#include "src/games/basegame.h"

#include "appframework/animlib/anim.h"
#include "appframework/musicinterface.h"
#include "appframework/soundmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Lengths written for a screen 768 pixels high.
constexpr float kDesignHeight = 768.0f;

// Moves value the fraction of the way towards target; snaps onto it once
// closer than the distance. True when it snapped.
bool EaseTowards(Vec2& value, const Vec2& target, float fraction, float snapDistance)
{
    value.x += (target.x - value.x) * fraction;
    value.y += (target.y - value.y) * fraction;
    if (std::hypot(target.x - value.x, target.y - value.y) >= snapDistance)
        return false;
    value = target;
    return true;
}

} // namespace

void BaseGame::Update()
{
    // Another widget has the focus: the pause menu, the level map, a
    // dialog. With no focus widget at all the game goes on.
    const WidgetManager* widgets = mApp->mWidgetManager;
    if (widgets && widgets->mFocusWidget && widgets->mFocusWidget != this)
        SetPaused(true);
    if (mPaused)
        return;
    for (int step = 0; step < mGameSpeed; ++step) {
        // A step that ended the game screen took the board out of the tree.
        if (!mWidgetManager)
            return;
        Tick();
    }
}

void BaseGame::Tick()
{
    Widget::Update();
    CountGameTime();
    if (SkipForSlowMotion())
        return;
    UpdateHudCounters();
    if (mFreezeTime <= 0.0f)
        RunWorkedStep();
    else
        RunFrozenStep();
    UpdateUI();
    KeepHeartsWithinHead();
    UpdateShake();
    EaseDisplayedProgress();
    UpdateBossDisplay();
    UpdateScreenFlash();
    UpdateBanners();
    UpdateDeath();
}

void BaseGame::CountGameTime()
{
    mGameTimeAccumulator += StepSeconds();
    if (mGameTimeAccumulator > 1.0f) {
        mApp->mProfile->AddInt("gametime", 1);
        mGameTimeAccumulator -= 1.0f;
    }
}

bool BaseGame::SkipForSlowMotion()
{
    if (mSlowMotionTime <= 0.0f)
        return false;
    mSlowMotionTime -= StepSeconds();
    if (--mSlowMotionStepCounter > 0)
        return true;
    mSlowMotionStepCounter = GetTuningInt(0, TUNING_KEY, 2);
    return false;
}

void BaseGame::UpdateHudCounters()
{
    for (GameObject* counter : { static_cast<GameObject*>(mMoneyBag), static_cast<GameObject*>(mShellBank),
             static_cast<GameObject*>(mLivesUI) }) {
        if (counter)
            counter->Update();
    }
}

void BaseGame::RunWorkedStep()
{
    ProcessInput();
    UpdateSpawning();
    UpdateGameMode();
    UpdateObjects();
    UpdateDelayedMessage();
    CountDownLevelEnd();
    UpdateParticles();
}

void BaseGame::RunFrozenStep()
{
    if (mPlayer) {
        if (AnimLib::Anim* anim = mPlayer->GetAnim())
            anim->Update(StepSeconds());
    }
    mFreezeTime -= StepSeconds();
    // The screen shakes at least as long as the freeze lasts.
    mShakeTime = std::max(mShakeTime, mFreezeTime);
}

void BaseGame::CountDownLevelEnd()
{
    if (mLevelEndCountdown <= 0.0f)
        return;
    mLevelEndCountdown -= StepSeconds();
    if (mLevelEndCountdown > 0.0f)
        return;
    mApp->mProfile->SetShowStore(true);
    if (mShowAwardScreen) {
        mApp->ShowAwardScreen(false, mAwardName, std::string());
        RecordLevelComplete();
        // Showing the award took the board away with a save made before
        // the level was recorded: save again, or the won level is lost.
        mApp->SaveGame();
    } else {
        mApp->mFadeColor = Color(255, 255, 255, 255);
        RecordLevelComplete();
        mApp->ScreenDone(this);
    }
}

void BaseGame::UpdateGameMode() { }

void BaseGame::KeepHeartsWithinHead()
{
    if (!mPlayer || !mHeartUI)
        return;
    const int hitPoints = mPlayer->GetHitPoints();
    if (mHeartUI->mDisplayedHitPoints > hitPoints) {
        mHeartUI->mDisplayedHitPoints = hitPoints;
        mHeartUI->mFillTarget = hitPoints;
    }
}

void BaseGame::EaseDisplayedProgress()
{
    if (mProgressFrozen)
        return;
    const float progress = GetLevelProgress();
    if (progress > mDisplayedProgress)
        mDisplayedProgress += GetTuningFloat(0, TUNING_KEY, 0.01f) * (progress - mDisplayedProgress);
}

void BaseGame::UpdateBossDisplay()
{
    const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / kDesignHeight;

    // The progress bar makes way for the boss panel, which takes its place
    // in the lower right corner, and comes back once the boss has gone.
    if (mBossBarTimer > 0.0f) {
        mBossBarTimer -= StepSeconds();
        const float grown
            = (mProgressBarOffsetY + GetTuningFloat(0, TUNING_KEY, 1.0f)) * GetTuningFloat(0, TUNING_KEY, 1.1f);
        const float widest = static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale;
        mProgressBarOffsetY = std::min(grown, widest);
    } else if (mProgressBarOffsetY > 0.0f) {
        mProgressBarOffsetY *= GetTuningFloat(0, TUNING_KEY, 0.9f);
        if (mProgressBarOffsetY < static_cast<float>(GetTuningInt(0, TUNING_KEY, 2)))
            mProgressBarOffsetY = 0.0f;
    }

    if (mBossId != -1) {
        ShowBossTitle();
        mBossBarTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        StopSpawning();
        GameObject* boss = GetObjectById(mBossId);
        mBossHealthFraction = boss ? boss->GetHealthFraction() : 0.0f;
    }

    // Held (a warning banner is up), the title does not time out: it still
    // comes in, but neither counts down nor goes.
    if (mBossTitleTimer > 0.0f) {
        if (!mBossTitleHeld)
            mBossTitleTimer -= StepSeconds();
        const Vec2 shown = { static_cast<float>(GetTuningInt(0, TUNING_KEY, -300)) * scale,
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale };
        EaseTowards(mBossTitleOffset, shown, GetTuningFloat(0, TUNING_KEY, 0.1f),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 2)));
    } else if (!mBossTitleHeld
        && EaseTowards(mBossTitleOffset, Vec2(), GetTuningFloat(0, TUNING_KEY, 0.1f),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 2)))) {
        mBossTitleShown = false;
    }
}

void BaseGame::UpdateScreenFlash()
{
    if (mScreenFlashStep == 0.0f)
        return;
    mScreenFlash += mScreenFlashStep;
    if (mScreenFlash <= 0.0f) {
        mScreenFlash = 0.0f;
        mScreenFlashStep = 0.0f;
    } else if (mScreenFlash >= 1.0f) {
        mScreenFlash = 1.0f;
        mScreenFlashStep = 0.0f;
    }
}

void BaseGame::UpdateDeath()
{
    const bool killed = mPlayer && mPlayer->IsKilled();
    // Once per head: the head stays killed under the closing fade, and the
    // screen flow counts the death itself.
    if (mDeathCountdown <= 0.0f && killed && !mPlayerDeathHandled) {
        mDeathCountdown = GetTuningFloat(0, TUNING_KEY, 1.5f);
        mPlayerDeathHandled = true;
    }
    if (mDeathCountdown <= 0.0f)
        return;
    mDeathCountdown -= StepSeconds();
    if (mDeathCountdown <= 0.0f) {
        CheckPlayerDeath();
        return;
    }
    if (killed)
        mDeathFade = std::min(1.0f, mDeathFade + GetTuningFloat(0, TUNING_KEY, 0.75f) * StepSeconds());
}

// ---------------------------------------------------------------------------
// Pausing and focus

void BaseGame::SetPaused(bool paused)
{
    if (paused == mPaused)
        return;
    mPaused = paused;
    SystemManager& system = mApp->GetSystem();
    if (MusicInterface* music = system.GetMusicInterface()) {
        if (paused)
            music->PauseAllMusic();
        else
            music->ResumeAllMusic();
    }
    if (SoundManager* sounds = system.GetSoundManager())
        sounds->PauseAll(paused);
    Console::Printf(gConsole, "Pause = %s\n", paused ? "ON" : "OFF");
}

void BaseGame::GotFocus()
{
    Widget::GotFocus();
    Console::Printf(gConsole, "Board:: GotFocus\n");
    SetPaused(false);
}

void BaseGame::LostFocus()
{
    Widget::LostFocus();
    Console::Printf(gConsole, "Board:: LostFocus\n");
}

} // namespace AppLib
