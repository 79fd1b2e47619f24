/*
 * Drives the checkpoint booth through the three states held in mState. Load makes the booth's
 * DCCutscene once, with the booth as its listener. While waiting, each Update stops the board's
 * spawning and checks the player's x. Once the player passes the trigger point, StartCutscene
 * silences music and sounds, adds the cutscene to the board's widgets, rewinds it and gives it the
 * focus. The booth then updates the cutscene itself each step until DCCutsceneDone smashes the
 * booth, releases a guard and hands music, focus and input back to the board.
 */
#include "src/dcbooth.h"

#include "appframework/soundmanager.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/dccutscene.h"
#include "src/objectfactory.h"
#include "src/person.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(DCBooth);

namespace {

constexpr const char* kBoothAnim = "images/city/dc/checkpoint.m5k";
constexpr const char* kGuardAnim = "images/city/common/runner_guard.m5k";
constexpr const char* kSmashedLabel = "smashed";
constexpr int kSmashedZOrder = 26;
// The head sets the cutscene off this far left of the booth (pixels at a
// 768-pixel screen), or anywhere right of it.
constexpr float kTriggerDistance = 125.0f;
// Clearable props this many board widths from the street's start are
// cleared when the game begins.
constexpr float kClearedWidths = 1.5f;
// The screen height at which the trigger distance is given; the scale is the screen height divided
// by 768.
constexpr float kDesignHeight = 768.0f;

} // namespace

DCBooth::DCBooth() = default;

DCBooth::~DCBooth()
{
    if (!mCutscene)
        return;
    // Removed from its parent first when still shown, so the widget tree keeps no pointer to the
    // deleted cutscene.
    if (mCutscene->mParent)
        mCutscene->mParent->RemoveWidget(mCutscene);
    delete mCutscene;
}

void DCBooth::Load()
{
    SetAnimByName(kBoothAnim);
    if (mCutscene)
        return;
    // Made only once, since a second Load keeps it; it joins no widget tree until StartCutscene.
    mCutscene = new DCCutscene(mCutsceneName, false);
    mCutscene->mListener = this;
}

void DCBooth::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (!board->mApp->mProfile->HasSeenCutscene(mCutsceneName))
        return;
    PlayAnim(kSmashedLabel, false);
    // The smashed state keeps Update from ever waiting for the head.
    mState = STATE_SMASHED;
    SetZOrder(kSmashedZOrder);
}

void DCBooth::RemovedFromBoard(BaseGame* board)
{
    if (mCutscene && mBoard)
        mBoard->RemoveWidget(mCutscene);
    GameObject::RemovedFromBoard(board);
}

void DCBooth::BeginGame()
{
    if (!mBoard)
        return;
    // For example, a 1024-wide board clears clearable objects left of x 1536; the booth itself is
    // never cleared.
    const float clearedTo = kClearedWidths * static_cast<float>(mBoard->mWidth);
    for (GameObject* object : mBoard->mObjects) {
        if (object != this && (object->mFlags & FLAG_CLEARABLE) && object->GetPos().x < clearedTo)
            object->SetDead(true);
    }
}

void DCBooth::Update()
{
    GameObject::Update();
    switch (mState) {
    case STATE_WAITING:
        WaitForHead();
        break;
    case STATE_CUTSCENE:
        // In this state the booth drives the cutscene each step.
        if (mCutscene)
            mCutscene->Update();
        break;
    default:
        break;
    }
}

void DCBooth::WaitForHead()
{
    if (!mBoard)
        return;
    // No wave runs before the cutscene.
    mBoard->StopSpawning();
    GameObject* head = mBoard->mPlayer;
    const float scale = static_cast<float>(mBoard->mApp->GetSystem().GetScreenHeight()) / kDesignHeight;
    // For example, a booth at x 2000 on a 1080-high screen (scale 1.40625) triggers once the head
    // passes x 1824.2. With no head, it keeps waiting.
    if (!head || head->GetPos().x <= GetPos().x - kTriggerDistance * scale)
        return;
    StartCutscene();
}

void DCBooth::StartCutscene()
{
    GameApp* app = mBoard->mApp;
    // The music stops with no fade.
    app->StopMusic(0.0f);
    if (SoundManager* sounds = app->GetSystem().GetSoundManager())
        sounds->StopSound(0);
    mBoard->AddWidget(mCutscene);
    if (mCutscene->mAnim)
        mCutscene->mAnim->GotoFrame(0, false);
    mState = STATE_CUTSCENE;
    if (app->mWidgetManager)
        app->mWidgetManager->SetFocus(mCutscene);
    GameObject* head = mBoard->mPlayer;
    // The head is non-null here, because WaitForHead checked it. Only a PlayerObject head stops
    // rolling, but every head is set upright.
    if (PlayerObject* player = head->AsPlayerObject())
        player->StopRolling();
    head->SetAngle(0.0f);
    // The upright pose shows before the board stands still.
    head->Update();
}

void DCBooth::DCCutsceneDone()
{
    // Smashed even without a board; the rest needs one.
    Smash();
    if (!mBoard)
        return;
    ReleaseGuard();
    mBoard->RemoveWidget(mCutscene);
    HandBackToBoard();
}

void DCBooth::Smash()
{
    PlayAnim(kSmashedLabel, false);
    mState = STATE_SMASHED;
    SetZOrder(kSmashedZOrder);
}

void DCBooth::ReleaseGuard()
{
    auto* guard = dynamic_cast<Person*>(GetObjectFactory().CreateObjectByName("DCGuard", true, false));
    if (!guard)
        return;
    guard->SetAnimByName(kGuardAnim);
    // Starts at the booth's x, on the board's ground line.
    guard->SetPosXY(GetPos().x, static_cast<float>(mBoard->GetGroundY()));
    guard->Run();
    mBoard->AddObject(guard, true);
}

void DCBooth::HandBackToBoard()
{
    mBoard->PlayLevelMusic();
    if (WidgetManager* widgets = mBoard->mApp->mWidgetManager)
        widgets->SetFocus(mBoard);
    // Input held when the cutscene began does not carry over.
    mBoard->OnNoDirectionInput();
    mBoard->MouseUp(0, 0, 1);
    mBoard->MouseUp(0, 0, 4);
}

} // namespace AppLib
