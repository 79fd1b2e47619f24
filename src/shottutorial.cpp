/*
 * Runs a scripted lesson on enemy shots as a widget over the game. When it is added, it picks
 * either the full lesson, which takes the controls away, or a short reminder. Each Update first
 * halts the game's spawning, then advances a state machine: bars slide in, a demonstration shot is
 * fired, the player is steered left past a tuned angle, and the bars slide out. Finish records the
 * lesson in the profile, has the game dismiss the prompt and restores the controls. Draw shows the
 * text in every state and the bars while mFade is above zero.
 */
#include "src/shottutorial.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

// The profile counter and the text share one key.
constexpr const char* kCounter = "shottutorial";
constexpr const char* kTextKey = "shottutorial";
constexpr const char* kFont = "FONT_MEGA";
constexpr const char* kShotClass = "shootersubshot";
constexpr float kPi = 3.14159265358979f;

} // namespace

ShotTutorial::ShotTutorial(BaseGame* game)
    : mGame(game)
{
}

ShotTutorial::~ShotTutorial() = default;

void ShotTutorial::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    if (mGame->mApp->mProfile->GetInt(kCounter, 0) > 0) {
        // A reminder never slides the bars in, so mFade stays 0. Once its 4 seconds pass, the
        // first BARS_OUT step takes mFade below zero and finishes at once.
        mState = STATE_REMINDER;
        mMouseVisible = false;
        mTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
    } else {
        mGame->SetControlsEnabled(false);
    }
}

void ShotTutorial::RemovedFromManager(WidgetManager* manager)
{
    // The loop relies on RemoveWidget dropping the child from mWidgets; otherwise it would never
    // end.
    while (!mWidgets.empty()) {
        Widget* child = mWidgets.front();
        RemoveWidget(child);
        mGame->mApp->DeferDeleteWidget(child);
    }
    // Focus goes to the application's current board, which need not be mGame. It is skipped when
    // there is none.
    if (BaseGame* current = mGame->mApp->mBoard)
        manager->SetFocus(current);
    Widget::RemovedFromManager(manager);
}

// ---------------------------------------------------------------------------
// Update

void ShotTutorial::Update()
{
    Widget::Update();
    // The wave's remaining spawns are dropped and the pause between waves
    // restarts at every step: the next wave begins once the prompt is gone.
    mGame->StopSpawning();
    const float step = mGame->mApp->GetSystem().GetUpdateInterval();
    switch (mState) {
    case STATE_BARS_IN:
        SlideBarsIn(step);
        break;
    case STATE_SHOT_FLYING:
        mTimer -= step;
        // The shot flies for 2 seconds, and then the player is turned for 4 seconds.
        if (mTimer <= 0.0f) {
            mState = STATE_TURN;
            mTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
        }
        break;
    case STATE_TURN:
        TurnPlayer();
        mTimer -= step;
        if (mTimer <= 0.0f)
            mState = STATE_BARS_OUT;
        break;
    case STATE_BARS_OUT:
        SlideBarsOut(step);
        break;
    case STATE_REMINDER:
        mTimer -= step;
        if (mTimer <= 0.0f)
            mState = STATE_BARS_OUT;
        break;
    default:
        break;
    }
}

void ShotTutorial::SlideBarsIn(float step)
{
    // The min lands mFade on exactly 1.0, which the exact comparison below needs. At rate 1 the
    // bars take one second.
    mFade = std::min(1.0f, mFade + GetTuningFloat(0, TUNING_KEY, 1.0f) * step);
    if (mFade != 1.0f)
        return;
    FireDemoShot();
    mState = STATE_SHOT_FLYING;
    mTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
}

void ShotTutorial::FireDemoShot()
{
    // Without a shot, the lesson still moves on to the flying state.
    GameObject* shot = GetObjectFactory().CreateObjectByName(kShotClass, true, false);
    if (!shot)
        return;
    // The two 400s are not scaled: the shot starts off the top right of the
    // screen whatever its size.
    const float x = static_cast<float>(mGame->mWidth / 2)
        + GetTuningFloat(0, TUNING_KEY, 100.0f) * ScreenScale() + GetTuningFloat(0, TUNING_KEY, 400.0f);
    // For a 1024 × 768 game at s = 1, the shot starts at x 512 + 100 + 400 = 1012 and y 384 − 400
    // = −16.
    const float y = static_cast<float>(mGame->mHeight / 2) - GetTuningFloat(0, TUNING_KEY, 400.0f);
    shot->SetPosXY(x, y);
    shot->SetAngle(GetTuningFloat(0, TUNING_KEY, 1.25f) * kPi);
    shot->mSpeed *= GetTuningFloat(0, TUNING_KEY, 2.0f);
    shot->mTargetSpeed = shot->mSpeed;
    mGame->AddObject(shot, true);
}

void ShotTutorial::TurnPlayer()
{
    GameObject* player = mGame->mPlayer;
    // Left input is pressed once per step until the player faces at least 0.25 π, then no more.
    if (player && player->GetAngle() < GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi)
        mGame->OnLeftInput();
}

void ShotTutorial::SlideBarsOut(float step)
{
    // mFade is not clamped here; Finish sets it back to 0.
    mFade -= GetTuningFloat(0, TUNING_KEY, 1.0f) * step;
    if (mFade <= 0.0f)
        Finish();
}

void ShotTutorial::Finish()
{
    mFade = 0.0f;
    mState = STATE_DONE;
    PlayerProfile& profile = *mGame->mApp->mProfile;
    profile.MarkTutorialShown(kCounter);
    // After this count the next showing is only the reminder.
    profile.AddInt(kCounter, 1);
    // The game takes the prompt out of the widgets; it is deleted later, so
    // the game may still be told.
    BaseGame* game = mGame;
    game->DismissTutorial(this);
    // The controls are handed back after a reminder too, where they were never taken.
    game->SetControlsEnabled(true);
}

// ---------------------------------------------------------------------------
// Draw

void ShotTutorial::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    if (Font* font = mGame->mApp->GetFont(kFont)) {
        device->SetFont(font);
        const std::u16string text = GetLocalizedString(kTextKey);
        // The text is centred horizontally at 0.7 of the height. Without the font, only the bars
        // are drawn.
        const int x = mWidth / 2 - device->StringWidth(text) / 2;
        device->DrawString(
            text, x, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.7f) * static_cast<float>(mHeight)));
    }
    if (mFade <= 0.0f)
        return;
    const float bar = GetTuningFloat(0, TUNING_KEY, 125.0f);
    device->SetColorRGBA(0, 0, 0, 255);
    // As mFade goes from 0 to 1, the top bar moves from y −bar to 0 and the bottom bar from the
    // height to height − bar. With bar 125 and mFade 0.5, the top bar starts at −62.
    device->FillRect(0, static_cast<int>((mFade - 1.0f) * bar), mWidth, static_cast<int>(bar));
    device->FillRect(
        0, static_cast<int>(static_cast<float>(mHeight) - mFade * bar), mWidth, static_cast<int>(bar));
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
