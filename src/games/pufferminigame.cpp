/*
 * Runs the puffer buddy minigame on the ocean mode, with a tutorial the first time a level is
 * reached. For a new level, set-up turns attack off and queues a delayed message 2 s in. Each
 * delayed message advances mTutorialStep: the first launches a zapper row and queues the next
 * message 6.5 s later, and the second freezes the board. While frozen, Update skips the board's
 * step and only keeps the message up, reads input and draws the interface, until the attack input
 * ends the tutorial.
 */
#include "src/games/pufferminigame.h"

#include "appframework/stringtable.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/legs/pufferbuddy.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_GAME_MODE(PufferMiniGame);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kPulseDelay = 2.0f;
constexpr float kFirstMessageDelay = 2.0f;
constexpr float kSecondMessageDelay = 6.5f;
constexpr float kHazardAfterTutorial = 0.1f;
constexpr float kPulseAmplitude = 0.025f;
constexpr float kLeastHold = 0.5f;

} // namespace

PufferMiniGame::PufferMiniGame(GameApp* app)
    : BuddyMiniGameMode(app, { "PufferMiniGame", "Puffer speed", true, false, false })
{
}

void PufferMiniGame::LoadParms()
{
    BuddyMiniGameMode::LoadParms();
    mPulseDelay = kPulseDelay;
}

bool PufferMiniGame::IsNewLevel(int level, int sublevel)
{
    const PlayerProfile& profile = *gGameApp->mProfile;
    const int highest = profile.GetHighestLevelNum();
    // For example, with the highest reached at level 3, sublevel 2, level 3 sublevel 4 is new,
    // while level 3 sublevel 2 and any level below 3 are not.
    return highest < level || (highest == level && profile.GetHighestSublevelNum() < sublevel);
}

bool PufferMiniGame::InitLevel(int level, int sublevel)
{
    const bool newLevel = IsNewLevel(level, sublevel);
    if (!BuddyMiniGameMode::InitLevel(level, sublevel))
        return false;
    if (newLevel) {
        mDelayedMessageTimer = kFirstMessageDelay;
        mDelayedMessage = TutorialText("puffertutorial");
        mAttackEnabled = false;
    } else {
        mTutorialStep = TUTORIAL_DONE;
    }
    return true;
}

std::u16string PufferMiniGame::TutorialText(const std::string& key)
{
    const bool pad = gGameApp->mWidgetManager->mInputMode == WidgetManager::kInputGamepad;
    return GetLocalizedString(pad ? key + "joy" : key);
}

void PufferMiniGame::ShowDelayedMessage()
{
    ++mTutorialStep;
    if (mTutorialStep == 1) {
        // The intro text replaces the queued one only once, and only if the player has not
        // attacked yet; the zapper row launches either way.
        if (!mHasAttacked && !mIntroShown) {
            mDelayedMessage = TutorialText("pufferintro");
            mIntroShown = true;
        }
        LaunchZapperRow();
        mDelayedMessageTimer = kSecondMessageDelay;
    } else if (mTutorialStep == TUTORIAL_FROZEN) {
        mDelayedMessage = TutorialText("puffertutorial");
        mHazardTimer = kHazardAfterTutorial;
    }
    BaseGame::ShowDelayedMessage();
}

void PufferMiniGame::LaunchZapperRow()
{
    const int count = mWidth / 100;
    const float fall = (0.5f + 1.0f) * 0.6f * ScreenScale();
    // The row is centred on the screen with one zapper per 100 pixels. A width of 1024 gives 10
    // zappers at x 62, 162, up to 962, all starting at y -150.
    const int x0 = -50 + mWidth / 2 - 50 * count;
    for (int i = 1; i <= count; ++i)
        SpawnZapper(static_cast<float>(x0 + 100 * i), -150.0f, fall, 0.0f);
}

void PufferMiniGame::Update()
{
    if (mTutorialStep != TUTORIAL_FROZEN) {
        BuddyMiniGameMode::Update();
        return;
    }
    HoldMessage();
    ProcessInput();
    UpdateUI();
}

void PufferMiniGame::HoldMessage()
{
    if (mStatusMessages.empty())
        return;
    StatusMessage& message = *mStatusMessages.back();
    const float step = AppLib::StepSeconds();
    if (mPulseDelay > 0) {
        mPulseDelay -= step;
    } else {
        message.mPulseSpeed = step * kPi;
        message.mPulseAmplitude = kPulseAmplitude;
    }
    // The hold time is raised to at least 0.5 s on every frozen frame, so the message stays up
    // however long the player waits.
    message.mHoldTime = std::max(kLeastHold, message.mHoldTime);
}

void PufferMiniGame::OnAttackInput()
{
    if (mIntroActive)
        return;
    if (mTutorialStep == TUTORIAL_FROZEN) {
        mAttackEnabled = true;
        mTutorialStep = TUTORIAL_DONE;
    }
    BuddyMiniGameMode::OnAttackInput();
}

void PufferMiniGame::OnNoDirectionInput()
{
    PlayerBuddy* buddy = Buddy();
    if (!buddy)
        return;
    const int state = buddy->mState;
    // A buddy that is attacking, puffed or shrinking only gets a target speed of 0 instead of the
    // full stop.
    const bool puffed = state == PlayerBuddy::STATE_ATTACKING || state == PufferBuddy::STATE_PUFFED
        || state == PufferBuddy::STATE_SHRINKING;
    if (puffed)
        buddy->SetTargetSpeed(0);
    else
        StopBuddy(*buddy);
}

void PufferMiniGame::RunMiniGameStep()
{
    UpdateMiniGame();
}

void PufferMiniGame::WhileWaveRuns()
{
    mInBetweenWavesCountdown = 0;
}

} // namespace AppLib
