// The playing field's construction, parameters, widget hooks and small
// accessors.

#include "src/games/basegame.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/igraphicspixelshader.h"
#include "appframework/image.h"
#include "appframework/resourcemanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/gameobjectmanager.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "src/statusmessage.h"

namespace AppLib {

REGISTER_GAME_MODE(BaseGame);

namespace {

// What the board loads and shows.
constexpr const char* kResourceGroup = "basegame";
constexpr const char* kParmsGroup = "Game";
constexpr const char* kDistortShaderPath = "shaders/distort_fullscreen.o";
constexpr const char* kDistortTargetName = "basegame dist rt";
constexpr const char* kPauseButtonAnim = "images/ui/button_pause.m5k";
constexpr const char* kExplosionFolder = "images/explosion";
constexpr const char* kWateryTileImage = "images/ocean/common/watery_tile";
constexpr const char* kProgressHeadImage = "IMAGE_UI_PROGRESS_BAR_KRELHEAD";
constexpr const char* kHitOverlayImage = "images/ui/gethitoverlay.png";
constexpr const char* kBossBarEmptyImage = "images/ui/boss_hp_bar_empty";
constexpr const char* kBossBarFilledImage = "images/ui/boss_hp_bar_filled";

// The pause button's id: its click opens the pause menu.
constexpr int kPauseButtonId = 0;
// A formation size below 1 becomes this.
constexpr int kFallbackFormationSize = 10;

} // namespace

bool BaseGame::ObjectIdLess::operator()(const GameObject* a, const GameObject* b) const
{
    // Objects with the same id compare equal, so in a ContactMap they share one entry; the order
    // of entries follows ids alone.
    return a->mId < b->mId;
}

// ---------------------------------------------------------------------------
// Construction and destruction

BaseGame::BaseGame(GameApp* app)
    : mApp(app)
{
    if (mApp->mResourceManager)
        mApp->mResourceManager->StartLoadResources(kResourceGroup);
    // Removing first and then appending keeps the board listed only once among the diagnostics
    // screens, even if it was already there.
    mApp->RemoveDiagnosticsScreen(this);
    mApp->mDiagnosticsScreens.push_back(this);
    if (const PlayerProfile* profile = mApp->mProfile) {
        mLevelNum = profile->GetLevelNum();
        mSublevelNum = profile->GetSublevelNum();
    }
    if (AnimLib::gAnimManager)
        AnimLib::gAnimManager->mLoadFlag = false;
    // The tuning values set here and below are only starting values: LoadParms at the end of the
    // constructor reads the same fields from the parameter store, which keeps them for a missing
    // parameter.
    mParallaxSpeed = GetTuningFloat(0, TUNING_KEY, 3.0f);

    SystemManager& system = mApp->GetSystem();
    // Resize must come before the render target and mLevelEndX are set, since both read mWidth and
    // mHeight; it also gives the depth lists their buckets.
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    IGraphicsDevice* device = system.GetGraphicsDevice();
    mDistortShader = device->CreatePixelShader(kDistortShaderPath);
    mDistortTarget = new Image(device);
    mDistortTarget->SetName(kDistortTargetName);
    // The distortion target is half the board in each direction, by integer division: a 1280x720
    // board gives 640x360, and a width of 1281 also gives 640.
    mDistortTarget->InitRenderTarget(mWidth / 2, mHeight / 2, false);

    mPauseButton = new AnimButtonWidget(kPauseButtonId, this);
    mPauseButton->LoadAnim(kPauseButtonAnim);
    mApp->LoadImageFolder(kExplosionFolder);
    LoadExplosionImages();

    // These three values hold only until LoadParms; a formation size below 1 is replaced there.
    mFormationSize = GetTuningInt(0, TUNING_KEY, 10);
    mBossPlanesWithLoot = GetTuningInt(0, TUNING_KEY, 20);
    mBuildingPlanesWithLoot = GetTuningInt(0, TUNING_KEY, 0);

    mMoneyBag = new MoneyBag();
    mMoneyBag->SetCollidable(false);
    mShellBank = new ShellBank();
    mShellBank->SetCollidable(false);
    mLivesUI = new LivesUI();
    mLivesUI->SetCollidable(false);
    if (mApp->mProfile && !mApp->mProfile->GetShowLivesUI())
        mLivesUI->SetVisible(false);

    mInstantBuddyAttackTime = GetTuningFloat(0, TUNING_KEY, 0.05f);
    mChargedBuddyAttackTime = GetTuningFloat(0, TUNING_KEY, 0.2f);
    mWateryTileImage = mApp->GetImageIfPresent(kWateryTileImage);
    // The qualified call runs the base's own LoadParms. While the base is being constructed, a
    // mode's override would not run anyway.
    BaseGame::LoadParms();
    JoinApplicationLists();

    mProgressHeadImage = mApp->GetImageIfPresent(kProgressHeadImage);
    mHitOverlayImage = mApp->GetImageIfPresent(kHitOverlayImage);
    // The level end starts at the board width that Resize set above. Level set-up changes it
    // later.
    mLevelEndX = mWidth;
    mBossBarEmptyImage = mApp->GetImageIfPresent(kBossBarEmptyImage);
    mBossBarFilledImage = mApp->GetImageIfPresent(kBossBarFilledImage);
    system.LogLine("BaseGame created");
    // The start script runs last, so it sees a board whose images, counters, parameters and
    // listener registrations are all in place.
    RunStartScript();
}

BaseGame::~BaseGame()
{
    mApp->RemoveDiagnosticsScreen(this);
    UnloadExplosionImages();
    // The award object comes off the board before ClearBoard, so it is deleted here once.
    if (mAwardObject) {
        RemoveObject(mAwardObject);
        delete mAwardObject;
        mAwardObject = nullptr;
    }
    // The pause button leaves the child list before it is deleted, so the widget code keeps no
    // pointer to freed memory.
    RemoveWidget(mPauseButton);
    delete mPauseButton;
    for (StatusMessage* message : mStatusMessages)
        delete message;
    mStatusMessages.clear();
    BaseGame::ClearBoard();
    // The heads-up counters are only queued; DeleteQueued below frees them together with whatever
    // ClearBoard queued. Without an object manager, none of them is deleted here.
    QueueForDeletion(mMoneyBag);
    QueueForDeletion(mShellBank);
    QueueForDeletion(mLivesUI);
    LeaveApplicationLists();
    mApp->UnloadImageFolder(kExplosionFolder);
    if (GameObjectManager* manager = GameObjectManager::Get())
        manager->DeleteQueued();
    delete mDistortShader;
    delete mDistortTarget;
    // The distortion target is deleted first, so the device can now release its render target.
    mApp->GetSystem().GetGraphicsDevice()->ReleaseUnusedRenderTargets();
    mApp->GetSystem().LogLine("BaseGame deleted");
}

void BaseGame::JoinApplicationLists()
{
    if (mApp->mParmsScreen)
        mApp->mParmsScreen->AddListener(this);
    if (gConsole)
        gConsole->AddListener(this, 0);
}

void BaseGame::LeaveApplicationLists()
{
    if (mApp->mParmsScreen)
        mApp->mParmsScreen->RemoveListener(this);
    if (gConsole)
        gConsole->RemoveListener(this);
}

void BaseGame::RunStartScript()
{
    // With no levels manager, or no entry for the current level and sublevel, no script runs.
    if (!mApp->mLevelsManager)
        return;
    if (const LevelsManager::Sublevel* sublevel = mApp->mLevelsManager->GetSublevel(mLevelNum, mSublevelNum))
        RunScript(sublevel->mStartScript);
}

void BaseGame::QueueForDeletion(GameObject* object)
{
    if (GameObjectManager* manager = GameObjectManager::Get())
        manager->QueueDelete(object);
}

float BaseGame::StepSeconds()
{
    // One game step lasts one system update interval, so every timer counts down by this amount
    // each step.
    return mApp->GetSystem().GetUpdateInterval();
}

// ---------------------------------------------------------------------------
// Parameters

void BaseGame::LoadParms()
{
    // The parameter store is dereferenced unchecked, so it must exist whenever LoadParms runs.
    ParmStore& parms = *mApp->mParmStore;
    mSubsToSpawnBase = GetTuningInt(0, TUNING_KEY, 5);
    mSpawnMultPerWave = GetTuningInt(0, TUNING_KEY, 2);
    parms.GetIntParm(kParmsGroup, "Subs to spawn base", &mSubsToSpawnBase);
    parms.GetIntParm(kParmsGroup, "spawn mult per wave", &mSpawnMultPerWave);
    // Each reload turns enemy creation back on, whatever it was set to before.
    mCreateEnemies = true;
    parms.GetFloatParm(kParmsGroup, "Parallax speed", &mParallaxSpeed);
    // Without a profile, mDoWaterFx keeps its current value; with one, it takes the profile's "Do
    // water fx", which defaults to true.
    if (mApp->mProfile)
        mDoWaterFx = mApp->mProfile->GetBool("Do water fx", true);
    parms.GetBoolParm(kParmsGroup, "Allow left scroll", &mAllowLeftScroll);
    parms.GetFloatParm(kParmsGroup, "Time for instant buddy attack", &mInstantBuddyAttackTime);
    parms.GetFloatParm(kParmsGroup, "Time for charged buddy attack", &mChargedBuddyAttackTime);
    parms.GetIntParm(kParmsGroup, "Formation size", &mFormationSize);
    parms.GetFloatParm(kParmsGroup, "Coin chance mult", &mCoinChanceMult);
    parms.GetIntParm(kParmsGroup, "Boss planes with loot", &mBossPlanesWithLoot);
    parms.GetIntParm(kParmsGroup, "Building planes with loot", &mBuildingPlanesWithLoot);
    parms.GetIntParm(kParmsGroup, "Game speed", &mGameSpeed);
    // The fallback applies after the parameter store has been read: a size of 0 or -3 becomes 10,
    // while 1 stays 1.
    if (mFormationSize < 1)
        mFormationSize = kFallbackFormationSize;
}

// ---------------------------------------------------------------------------
// Widget hooks

void BaseGame::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    // A zero height would divide by zero, so it gives 0 instead.
    mInvHeight = height != 0 ? 1.0f / static_cast<float>(height) : 0.0f;
    // Only layers 0 to 39 get buckets, one per pixel row; layer 40 is left without any.
    for (int layer = 0; layer <= kLastDrawnLayer; ++layer)
        mDrawLists[layer].SetBucketCount(height);
}

void BaseGame::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    AddWidget(mPauseButton);
    // The button's right edge sits at 98% of the board width and its top at 2% of the height. On a
    // 1280x720 board with a 64-pixel button, that is x = 1254 - 64 = 1190 and y = 14, since 14.4
    // is truncated.
    mPauseButton->Move(static_cast<int>(static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.98f))
            - mPauseButton->mWidth,
        static_cast<int>(static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.02f)));
    // The board takes the focus, so Update does not pause it at once, since Update pauses whenever
    // another widget holds the focus.
    manager->SetFocus(this);
}

void BaseGame::RemovedFromManager(WidgetManager* manager)
{
    // The child leaves before the base removal runs, the reverse of the order in AddedToManager.
    RemoveWidget(mPauseButton);
    Widget::RemovedFromManager(manager);
}

void BaseGame::ButtonClick(int id)
{
    // Clicks with any other id do nothing.
    if (id == kPauseButtonId)
        mApp->ShowPauseMenu();
}

// ---------------------------------------------------------------------------
// Accessors

int BaseGame::GetGameState()
{
    return mGameState;
}

void BaseGame::SetDisplayedProgress(float progress)
{
    mDisplayedProgress = progress;
}

void BaseGame::SetProgressFrozen(bool frozen)
{
    // The step reads this flag before easing mDisplayedProgress. SetDisplayedProgress still writes
    // to the value while it is frozen.
    mProgressFrozen = frozen;
}

float BaseGame::GetDisplayedProgress()
{
    return mDisplayedProgress;
}

int BaseGame::GetFirstWaveNum()
{
    return mFirstWaveNum;
}

int BaseGame::GetLastWaveNum()
{
    return mLastWaveNum;
}

void BaseGame::SetControlsEnabled(bool enabled)
{
    mControlsEnabled = enabled;
}

bool BaseGame::AreControlsEnabled()
{
    return mControlsEnabled;
}

void BaseGame::SetSlowMotionTime(float seconds)
{
    mSlowMotionTime = seconds;
}

void BaseGame::SetFreezeTime(float seconds)
{
    mFreezeTime = seconds;
}

std::string BaseGame::GetGameType()
{
    return mGameType;
}

Vec2 BaseGame::GetFarRight()
{
    return mFarRight;
}

void BaseGame::SetFarRight(float x, float y)
{
    mFarRight = { x, y };
}

GameObject* BaseGame::DetachAwardObject()
{
    // The award is removed from the board but not deleted. Clearing the member means the
    // destructor will not free it, and a second call returns null.
    GameObject* award = mAwardObject;
    if (award)
        RemoveObject(award);
    mAwardObject = nullptr;
    return award;
}

// ---------------------------------------------------------------------------
// The game modes' hooks: the base answers, which the modes override

void BaseGame::BoardHook(void* /*unused*/) { }

bool BaseGame::IsUnderwater()
{
    return false;
}

float BaseGame::GetLevelProgress()
{
    return 0.0f;
}

void BaseGame::DismissTutorial(void* /*tutorial*/) { }
void BaseGame::RemoveDecorationsInRange(float /*x1*/, float /*x2*/) { }

bool BaseGame::IsOceanMode()
{
    return false;
}

} // namespace AppLib
