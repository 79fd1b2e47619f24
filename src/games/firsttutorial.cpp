/*
 * Runs the first level's one-time introduction on top of the ocean mode, as a step machine driven
 * from the delayed-message hook. InitLevel starts it only when the profile lacks the "intro"
 * record. While it runs, spawning is held and the HUD stays pushed away as black bars fade in. The
 * steps take the controls, send a demo sub, roll the player toward it, wait for an empty wave,
 * then hand over. Afterwards bars and HUD fade back each step, and Draw paints the bars while
 * mFade is above zero.
 */
#include "src/games/firsttutorial.h"

#include "appframework/graphicsdevice.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_GAME_MODE(FirstTutorialGame);

namespace {

constexpr const char* kTutorialName = "intro";
constexpr const char* kDemoSubClass = "sub";
constexpr const char* kMessageKey = "firsttutorial";
constexpr const char* kPadMessageKey = "firsttutorialjoy";
constexpr const char* kMessageFont = "FONT_MEGA";

// Truncates toward zero: a length of 768 at 0.2 gives 153.
int Fraction(int length, float fraction)
{
    return static_cast<int>(fraction * static_cast<float>(length));
}

} // namespace

FirstTutorialGame::FirstTutorialGame(GameApp* app)
    : OceanGame(app)
{
}

FirstTutorialGame::~FirstTutorialGame() = default;

bool FirstTutorialGame::InitLevel(int level, int sublevel)
{
    if (!OceanGame::InitLevel(level, sublevel))
        return false;
    // A failed ocean set-up returns false above without ever starting the introduction.
    if (!mApp->mProfile->HasShownTutorial(kTutorialName)) {
        mRunning = true;
        mStep = STEP_TAKE_CONTROLS;
    }
    return true;
}

bool FirstTutorialGame::ShouldIntroduceNewEnemies()
{
    return false;
}

void FirstTutorialGame::UpdateSpawning()
{
    if (!mRunning)
        OceanGame::UpdateSpawning();
}

void FirstTutorialGame::UpdateDelayedMessage()
{
    if (mGameState != STATE_PLAYING)
        return;
    if (mRunning) {
        mHudSlide = 1.0f;
        // With the default step of 0.01 the bars need 100 worked steps to come fully in.
        mFade = std::min(1.0f, mFade + GetTuningFloat(0, TUNING_KEY, 0.01f));
        RunIntroductionStep();
    } else {
        RunAfterIntroduction();
    }
}

void FirstTutorialGame::RunIntroductionStep()
{
    switch (mStep) {
    case STEP_TAKE_CONTROLS:
        mControlsEnabled = false;
        mStep = STEP_SEND_SUB;
        // The default delay of 0.1 s before the sub is sent is counted down in the next step.
        mTimer = GetTuningFloat(0, TUNING_KEY, 0.1f);
        break;
    case STEP_SEND_SUB:
        mTimer -= mApp->GetSystem().GetUpdateInterval();
        if (mTimer <= 0.0f)
            SendDemoSub();
        break;
    case STEP_TURN_TO_SUB:
        TurnToDemoSub();
        break;
    case STEP_WAIT_FOR_EMPTY_WAVE:
        // Waits until no member of the current wave is left active.
        if (mActiveWaveMemberCount == 0) {
            mStep = STEP_HAND_OVER;
            mTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
        }
        break;
    case STEP_HAND_OVER:
        mTimer -= mApp->GetSystem().GetUpdateInterval();
        if (mTimer <= 0.0f)
            HandOver();
        break;
    default:
        break;
    }
}

void FirstTutorialGame::SendDemoSub()
{
    // The step advances even when creation fails, so the machine never stalls here.
    GameObject* sub = GetObjectFactory().CreateObjectByName(kDemoSubClass, true, false);
    mStep = STEP_TURN_TO_SUB;
    // Without a sub there is nothing to turn to: the next step finds it
    // gone and waits for the empty wave.
    if (!sub)
        return;
    // By default the sub starts at 0.7 of the width and above the top edge, at -0.1 of the height.
    sub->SetPosXY(GetTuningFloat(0, TUNING_KEY, 0.7f) * static_cast<float>(mWidth),
        GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(mHeight));
    AddObject(sub, true);
    if (mPlayer) {
        const Vec2 target = mPlayer->GetPos();
        sub->SetAngle(sub->AngleToPoint(target.x, target.y));
    }
    sub->UpdateFacing(true);
    // Only the id is kept; the sub is looked up again each step.
    mDemoSubId = sub->mId;
}

void FirstTutorialGame::TurnToDemoSub()
{
    GameObject* sub = mDemoSubId >= 0 ? GetObjectById(mDemoSubId) : nullptr;
    if (!sub) {
        mDemoSubId = -1;
        mStep = STEP_WAIT_FOR_EMPTY_WAVE;
        return;
    }
    if (!mPlayer)
        return;
    const Vec2 head = mPlayer->GetPos();
    const Vec2 at = sub->GetPos();
    const float distance = std::hypot(at.x - head.x, at.y - head.y);
    // Until the sub comes within 2.5 player radii by default, the step just waits.
    if (distance >= GetTuningFloat(0, TUNING_KEY, 2.5f) * mPlayer->GetRadius())
        return;
    // The player rolls left once per step while the angle to the sub is still larger than its own;
    // the first step where it is not ends the turning.
    if (mPlayer->AngleTo(sub) > mPlayer->GetAngle()) {
        if (PlayerObject* player = mPlayer->AsPlayerObject())
            player->RollLeft();
    } else {
        mStep = STEP_WAIT_FOR_EMPTY_WAVE;
    }
}

void FirstTutorialGame::HandOver()
{
    // The first wave is held 4 s by default after the hand-over.
    mInBetweenWavesCountdown = GetTuningFloat(0, TUNING_KEY, 4.0f);
    // The gamepad wording is chosen only when a widget manager exists and reports gamepad input.
    const bool pad = mApp->mWidgetManager && mApp->mWidgetManager->mInputMode == WidgetManager::kInputGamepad;
    mDelayedMessage = GetLocalizedString(pad ? kPadMessageKey : kMessageKey);
    mStatusMessages.push_back(new StatusMessage(mDelayedMessage, mApp->GetFont(kMessageFont),
        Fraction(mWidth, GetTuningFloat(0, TUNING_KEY, 0.5f)), Fraction(mHeight, GetTuningFloat(0, TUNING_KEY, 0.2f)),
        GetTuningFloat(0, TUNING_KEY, 7.0f)));
    // Recording the tutorial makes every later InitLevel skip the introduction.
    mApp->mProfile->MarkTutorialShown(kTutorialName);
    mControlsEnabled = true;
    mRunning = false;
}

void FirstTutorialGame::RunAfterIntroduction()
{
    mFade = std::max(0.0f, mFade - GetTuningFloat(0, TUNING_KEY, 0.01f));
    // The HUD slides back in step with the bars fading out.
    mHudSlide = mFade;
    // A timer already at or below zero means no message is pending.
    if (mDelayedMessageTimer <= 0.0f)
        return;
    mDelayedMessageTimer -= mApp->GetSystem().GetUpdateInterval();
    if (mDelayedMessageTimer <= 0.0f)
        ShowDelayedMessage();
}

void FirstTutorialGame::Draw(IGraphicsDevice* device)
{
    OceanGame::Draw(device);
    if (mFade <= 0.0f)
        return;
    const float bar = static_cast<float>(GetTuningInt(0, TUNING_KEY, 125));
    device->SetColorRGBA(0, 0, 0, 255);
    // The top bar hangs from above the screen and the bottom bar rises from below. With mFade 0.5,
    // a bar of 125 and a height of 768, the top bar starts at -62 and shows 63 pixels. The bottom
    // bar starts at 705.
    device->FillRect(0, static_cast<int>((mFade - 1.0f) * bar), mWidth, static_cast<int>(bar));
    device->FillRect(0, static_cast<int>(static_cast<float>(mHeight) - mFade * bar), mWidth, static_cast<int>(bar));
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
