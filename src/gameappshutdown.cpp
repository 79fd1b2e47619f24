// The game application's shutdown: its settings, its end and the deletion
// of widgets while the game runs.

#include "src/gameapp.h"

#include "appframework/achievementmanager.h"
#include "appframework/animlib/anim.h"
#include "appframework/font.h"
#include "appframework/igraphicspixelshader.h"
#include "appframework/image.h"
#include "appframework/resourcemanager.h"
#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/compendium.h"
#include "src/credits.h"
#include "src/cutscene.h"
#include "src/deathscreen.h"
#include "src/enemychooserscreen.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/levelmap.h"
#include "src/livesscreen.h"
#include "src/levelsmanager.h"
#include "src/medalsscreen.h"
#include "src/parmsscreen.h"
#include "src/parmstore.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"
#include "src/statuswidget.h"
#include "src/store.h"
#include "src/titlescreen.h"

namespace AppLib {

namespace {

// Takes the widget out of the tree and deletes it; the pointer becomes
// null. Nothing for null.
template <typename WidgetType> void RemoveAndDelete(WidgetManager* manager, WidgetType*& widget)
{
    if (!widget)
        return;
    manager->RemoveWidget(widget);
    delete widget;
    widget = nullptr;
}

} // namespace

void GameApp::SaveSettings()
{
    AppBase::SaveSettings();
    if (mConsole)
        mConsole->SaveHistory();
}

void GameApp::BeginShutdown()
{
    // The named images hold handles into the resource manager, which goes
    // with the application.
    ClearNamedImages();
}

void GameApp::SafeDeleteWidget(Widget* widget)
{
    const bool playingField = dynamic_cast<BaseGame*>(widget) != nullptr;
    AppBase::SafeDeleteWidget(widget);
    if (!playingField)
        return;
    // What the level used goes as soon as its playing field is gone.
    if (AnimLib::gAnimManager)
        AnimLib::gAnimManager->PurgeUnused();
    // None before the initialisation.
    if (mResourceManager)
        mResourceManager->CleanUnusedResources();
}

GameApp::~GameApp()
{
    // Nothing is deleted while the loading thread still works.
    WaitForLoadingThread();
    mSystem.SaveSettings();
    AchievementManager::Get()->Unregister();
    DeleteShadersAndTargets();
    DeleteScreens();

    RemoveAndDelete(mWidgetManager, mPauseMenu);
    if (mConsole) {
        mConsole->RemoveListener(this);
        mWidgetManager->RemoveWidget(mConsole.get());
        mConsole.reset();
    }
    RemoveAndDelete(mWidgetManager, mStatusWidget);
    DeleteOtherScreens();
    // Widgets waiting for deletion (a playing field among them) go while
    // the object manager their objects are queued in still runs.
    DoDeferredDeletes();
    if (mOwnsObjectManager)
        GameObjectManager::Destroy();
    SaveGame();
    // The profiles refer to the parameter store: they go before it.
    mProfile = nullptr;
    mProfiles.clear();
    mOwnProfile.reset();
    mLevelsManager.reset();
    mParmStore.reset();
    RemoveAndDelete(mWidgetManager, mCutsceneScreen);
    DoDeferredDeletes();
    ClearNamedImages();
    delete mAnimManager;
    mAnimManager = nullptr;
    AnimLib::SetAnimSystem(nullptr);
    if (gGameApp == this)
        gGameApp = nullptr;
}

void GameApp::DeleteShadersAndTargets()
{
    for (IGraphicsPixelShader** shader : ShaderMembers()) {
        delete *shader;
        *shader = nullptr;
    }
    for (Image*& target : mBlurTargets) {
        delete target;
        target = nullptr;
    }
    delete mFullscreenTarget;
    mFullscreenTarget = nullptr;
}

void GameApp::DeleteScreens()
{
    DisposeLater(mAwardScreen);
    RemoveAndDelete(mWidgetManager, mTitleScreen);
    RemoveAndDelete(mWidgetManager, mBoard);
    RemoveAndDelete(mWidgetManager, mStore);
    RemoveAndDelete(mWidgetManager, mShellStore);
    RemoveAndDelete(mWidgetManager, mFadeFX);
    RemoveAndDelete(mWidgetManager, mParmsScreen);
}

void GameApp::DeleteOtherScreens()
{
    RemoveAndDelete(mWidgetManager, mLevelMap);
    RemoveAndDelete(mWidgetManager, mCompendium);
    RemoveAndDelete(mWidgetManager, mMedalsScreen);
    // Screens the game may still show at its end go too, so that nothing
    // is left behind.
    RemoveAndDelete(mWidgetManager, mDeathScreen);
    RemoveAndDelete(mWidgetManager, mCreditsScreen);
    RemoveAndDelete(mWidgetManager, mLivesScreen);
    RemoveAndDelete(mWidgetManager, mEnemyChooserScreen);
}

} // namespace AppLib
