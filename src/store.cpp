// The lab: building it from the profile, entering and leaving the widget
// tree, its buttons, and its teardown.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/imageref.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/soundinstance.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/enemyinfopanel.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/gameobjectmanager.h"
#include "src/glassjar.h"
#include "src/iteminfo.h"
#include "src/krelhead.h"
#include "src/krelhelmet.h"
#include "src/legpanel.h"
#include "src/legs/krelleg.h"
#include "src/mousecapture.h"
#include "src/mousetrap.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/storeui.h"

namespace AppLib {

namespace {

constexpr const char* kSceneAnim = "images/lab/lab.m5k";
constexpr const char* kArrowAnim = "images/ui/bouncing_arrow.m5k";
constexpr const char* kLabSound = "SOUND_LAB";
constexpr const char* kLabSong = "music/lab";
constexpr const char* kStoreGroup = "Store";
constexpr const char* kBigFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kEndlessGameType = "endless";

// The updates the lab runs as it enters the tree, so that the scene, the
// creature and the jars start settled.
constexpr int kSettlingUpdates = 100;
// The first limb the add-a-limb price applies to.
constexpr int kFirstAddedLeg = 3;
// An endless game offers a continue on this share of visits, in percent,
// to a player with at least this much money.
constexpr uint32_t kEndlessContinueOdds = 25;
constexpr int kEndlessContinueMoney = 25;
// The mouse trap's z-order: above the lab's buttons (at most 15, one or two
// more while hovered or focused), under the mouse capture (100).
constexpr int kMouseTrapZOrder = 50;

// Truncates toward zero after scaling by ScreenScale.
int Scaled(float length)
{
    return static_cast<int>(length * ScreenScale());
}

} // namespace

bool IsEndlessGame()
{
    // Compares against the game type string "endless".
    return gGameApp->GetGameType() == kEndlessGameType;
}

bool Store::IsEnemyPreviewEnabled()
{
    return gGameApp->mProfile->GetBool("storepreviewpanel", false) && !IsEndlessGame();
}

// ---------------------------------------------------------------------------
// Building

Store::Store(GameApp* app)
    : mApp(app)
{
    SystemManager& system = app->GetSystem();
    system.LogLine("Store::Store() starts");
    // Read before any widget is built, from the profile's unlocked items.
    mUnlockedHelmets = UnlockedItemsOfType(ItemInfo::TYPE_HELMET);
    const uint32_t started = system.GetTickCount();

    LoadScene();
    LoadDecorations();
    // Must come before the scene is centred and the catch-all is sized, since both read mWidth and
    // mHeight.
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    mBGAnim->SetPosXY(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    system.StartTimedLog("Store::Store() creating misc 1");
    mZooming = false;
    MakeCatchAll();
    // Read before MakeCreature, which restores the creature's hit points when the player was
    // killed.
    mPlayerKilled = app->mProfile->GetPlayerKilled();
    MakeCreature();
    // Follows MakeCatchAll, whose z-order the store UI copies, and precedes MakeButtons, which
    // adds the panels it creates.
    MakeOverlay();
    ReadPrices();
    MakeButtons();

    system.StartTimedLog("Store::Init() RebuildUI");
    RebuildUI();
    system.EndTimedLog();
    mEnemyInfoPanel->SetVisible(false);
    mState = STORE_STATE_INTRO;
    // Ticks to seconds, e.g. 2500 ticks is logged as 2.500 secs.
    system.LogLine("Store::Store loaded in %.3f secs",
        static_cast<double>(system.GetTickCount() - started) / 1000.0);

    system.StartTimedLog("Store::Init()");
    FinishInit();
    // Needs the mouse trap that MakeOverlay created; it is sized and added only here.
    MakeInputCatchers();
    GameApp::LoadMusic(kLabSong, mMusicId);
    system.EndTimedLog();
}

std::vector<std::string> Store::UnlockedItemsOfType(int type)
{
    std::vector<std::string> names;
    // A copy: the look-ups leave the profile alone, but the list is theirs.
    const PlayerProfile::StringList unlocked = mApp->mProfile->GetUnlockedItems();
    // Names the app does not know are skipped, and the profile's order is kept.
    for (const std::string& name : unlocked) {
        const ItemInfo* item = mApp->FindItem(name);
        if (item && item->mType == type)
            names.push_back(name);
    }
    return names;
}

void Store::LoadScene()
{
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Store::Store() loading mBGAnim");
    mBGAnim = new GameObject();
    mBGAnim->SetAnimByName(kSceneAnim);
    if (AnimLib::Anim* scene = mBGAnim->GetAnim())
        scene->mListener = this;
    mBGAnim->PlayAnimIndex(0, true);
    system.EndTimedLog();
}

void Store::MakeCatchAll()
{
    mCatchAll = new CatchAll();
    mCatchAll->mListener = this;
    mCatchAll->Resize(0, 0, mWidth, mHeight);
    // Hidden at creation, covering the whole lab at z-order 1.
    mCatchAll->SetVisible(false);
    mCatchAll->SetZOrder(1);
    AddWidget(mCatchAll);
}

void Store::MakeCreature()
{
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Store::Init() creating krelhead");
    GameObject* made = GetObjectFactory().CreateObjectByName("Krelhead", true, false);
    mKrelhead = dynamic_cast<Krelhead*>(made);
    // If the factory makes something other than a Krelhead, it is deleted and mKrelhead stays
    // null; the later creature steps check for that, and the profile's hit points are left as they
    // are.
    if (!mKrelhead) {
        delete made;
        system.EndTimedLog();
        return;
    }
    mKrelhead->SetPosXY(0.35f * static_cast<float>(mWidth), 0.5f * static_cast<float>(mHeight));
    mKrelhead->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    mKrelhead->SyncLimbsWithProfile(true, false, true);
    // Muted while the lab settles; UnmuteCreature lifts this after the settling updates.
    mKrelhead->SetSoundMuted(true, true);
    // The limbs start at rest.
    for (Krelleg* limb : mKrelhead->mLimbs) {
        if (limb)
            limb->mCurrentAngle = limb->mTargetAngle;
    }
    mKrelhead->SetAttackEnabled(false, false);
    mKrelhead->Update();
    if (mPlayerKilled)
        mKrelhead->RestoreHitPoints();
    system.EndTimedLog();

    PlayerProfile& profile = *mApp->mProfile;
    // An empty health bar is refilled, e.g. 3 hearts of 4 points set it to 12.
    if (profile.GetHitPoints() <= 0)
        profile.SetHitPoints(PlayerProfile::GetHitPointsPerHeart() * profile.GetHeartCount());
}

void Store::MakeOverlay()
{
    // Only created here; MakeInputCatchers sizes, hides and adds it.
    mMouseTrap = new MouseTrap(kMouseTrapId, this);
    mStoreUI = new StoreUI();
    mStoreUI->Resize(0, 0, mWidth, mHeight);
    mStoreUI->SetZOrder(mCatchAll->mZOrder);
    AddWidget(mStoreUI);
    mBouncingArrow = new GameObject();
    mBouncingArrow->SetAnimByName(kArrowAnim);
    mBouncingArrow->PlayAnimIndex(0, true);
    // Off screen until the update lays it into the scene's panel.
    mLegPanel = new LegPanel();
    // This z-order is temporary; MakeButtons sets the panel to 10.
    mLegPanel->SetZOrder(mZOrder + 1);
    mLegPanel->Resize(10000, 0, static_cast<int>(0.45f * static_cast<float>(mWidth)), mHeight);
    mEnemyInfoPanel = new EnemyInfoPanel();
    mEnemyInfoPanel->SetZOrder(mLegPanel->mZOrder);
    // The enemy preview panel takes the leg panel's rectangle, so the two occupy the same place.
    mEnemyInfoPanel->Resize(mLegPanel->mX, mLegPanel->mY, mLegPanel->mWidth, mLegPanel->mHeight);
    // The section of the creature is the one still open.
    mApp->GetSystem().EndTimedLog();
}

void Store::ReadPrices()
{
    ParmStore& parms = *mApp->mParmStore;
    // Up to the first limb without a price; nothing is added to the store.
    for (int leg = kFirstAddedLeg;; ++leg) {
        const std::string name = StrFormat("Add leg %d price", leg);
        // Entry 0 of mAddLegPrices is the price of limb 3, entry 1 of limb 4, and so on until a
        // name has no parm.
        if (!parms.FindParm(kStoreGroup, name))
            break;
        int price = 0;
        parms.GetIntParm(kStoreGroup, name, &price);
        mAddLegPrices.push_back(price);
    }
    // Up to the first missing buddy price, which the store then holds at 0.
    const int buddies = static_cast<int>(mApp->mItems.size());
    // At most one price per known item.
    for (int buddy = 1; buddy <= buddies; ++buddy) {
        int price = 0;
        if (!parms.GetIntParm(kStoreGroup, StrFormat("Buddy %d price", buddy), &price))
            break;
        mBuddyPrices.push_back(price);
    }
}

// ---------------------------------------------------------------------------
// The buttons

AnimButtonWidget* Store::MakeButton(int id, const char* captionKey, const char* anim)
{
    AnimButtonWidget* button
        = CreateLabButton(id, this, captionKey ? GetLocalizedString(captionKey) : std::u16string());
    button->LoadAnim(anim);
    return button;
}

void Store::MakeButtons()
{
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Store::Init() creating mAddLegButton");
    mAddLegButton = MakeButton(kAddLegButtonId, nullptr, "images/ui/big_button.m5k");
    mAddLegButton->SetItem("tentacle", true);
    // Centred at 30 percent of the width, e.g. 0.3 × 1024 - 200 / 2 = 207 for a 200-wide button.
    mAddLegButton->Resize(
        static_cast<int>(0.3f * static_cast<float>(mWidth) - static_cast<float>(mAddLegButton->mWidth) / 2.0f),
        static_cast<int>(0.15f * static_cast<float>(mHeight)), mAddLegButton->mWidth, mAddLegButton->mHeight);
    AddWidget(mAddLegButton);
    system.EndTimedLog();

    system.StartTimedLog("Store::Init() creating mDoneButton, mBuddyButton, mHelmetButton");
    mDoneButton = MakeButton(kDoneButtonId, "done", "images/lab/button_done.m5k");
    mDoneButton->SetFont(mApp->GetFont(kBigFont));
    // Bottom right, 20 pixels in from both edges.
    mDoneButton->Resize(mWidth - mDoneButton->mWidth - 20, mHeight - mDoneButton->mHeight - 20,
        mDoneButton->mWidth, mDoneButton->mHeight);
    mEnemyPreviewButton = MakeButton(kEnemyPreviewButtonId, nullptr, "images/lab/button_enemypreview.m5k");
    mEnemyPreviewButton->Resize(mWidth - mEnemyPreviewButton->mWidth - 20, Scaled(575.0f),
        mEnemyPreviewButton->mWidth, mEnemyPreviewButton->mHeight);
    // Read before the extra-life button is made and updated.
    mContinuesPurchased = mApp->mProfile->GetInt("continuespurchased", 0);
    MakeExtraLifeButton();
    MakeRefreshButton();
    MakeHelmetRepairButton();

    system.StartTimedLog("Store::Init() AddWidget for leg and buddy panel");
    mLegPanel->SetZOrder(10);
    mEnemyInfoPanel->SetZOrder(10);
    AddWidget(mLegPanel);
    if (IsEnemyPreviewEnabled())
        AddWidget(mEnemyInfoPanel);
    system.EndTimedLog();
    mDoneButton->SetZOrder(10);
    AddWidget(mDoneButton);
    mEnemyPreviewButton->SetZOrder(mDoneButton->mZOrder);
    AddWidget(mEnemyPreviewButton);
    if (mApp->mProfile->GetBool("firststorepreviewpanel", false))
        mEnemyPreviewButton->SetPulsing(true);
}

void Store::MakeExtraLifeButton()
{
    mExtraLifeButton = MakeButton(kExtraLifeButtonId, "extralife", "images/lab/button_bigger.m5k");
    mApp->GetImage(mExtraLifeButton->mItemIcon, "images/ui/progressbar_krelhead", true, false);
    mExtraLifeButton->Resize(
        Scaled(10.0f), Scaled(150.0f), mExtraLifeButton->mWidth, mExtraLifeButton->mHeight);
    UpdateExtraLifeButton();
    // Always created, but added only when a continue is offered; the destructor deletes it if it
    // never joined.
    if (OffersContinue())
        AddWidget(mExtraLifeButton);
}

bool Store::OffersContinue()
{
    PlayerProfile& profile = *mApp->mProfile;
    if (!IsEndlessGame())
        return profile.GetBool("storecontinues", false) && !profile.GetBool("nostorecontinuesthislevel", false);
    // The draw and the money test happen on every visit, even when the flag below withdraws the
    // offer.
    bool offered = RandomInt(100) < kEndlessContinueOdds && profile.GetMoney() >= kEndlessContinueMoney;
    // A continue bought on this level withdraws the offer of this visit;
    // the next visit draws again.
    if (profile.GetBool("nostorecontinuesthislevel", false)) {
        profile.SetBool("nostorecontinuesthislevel", false);
        offered = false;
    }
    // Never offered on level 0, sublevel 0.
    return offered && !(profile.GetLevelNum() == 0 && profile.GetSublevelNum() == 0);
}

void Store::MakeRefreshButton()
{
    mRefreshButton = MakeButton(kRefreshButtonId, "refresh", "images/lab/button_bigger.m5k");
    mApp->GetImage(mRefreshButton->mItemIcon, "images/ui/button_refresh", true, false);
    mRefreshButton->Resize(Scaled(500.0f), Scaled(620.0f), mRefreshButton->mWidth, mRefreshButton->mHeight);
    mRefreshButton->SetHintText(GetLocalizedString("storerefreshbtn"));
    UpdateRefreshButton();
    // Added only once the refresher has been bought; otherwise the destructor deletes it.
    if (mApp->mProfile->GetBool("refresherbought", false))
        AddWidget(mRefreshButton);
}

void Store::MakeHelmetRepairButton()
{
    mHelmetRepairButton = MakeButton(kHelmetRepairButtonId, "helmetrepair", "images/lab/button_bigger.m5k");
    mHelmetRepairButton->Resize(
        Scaled(700.0f), Scaled(620.0f), mHelmetRepairButton->mWidth, mHelmetRepairButton->mHeight);
    mHelmetRepairButton->SetHintText(GetLocalizedString("storehelmetrepairbtn"));
    // Z-order 15, the highest of the lab buttons, which the mouse trap's 50 stays above.
    mHelmetRepairButton->SetZOrder(15);
    AddWidget(mHelmetRepairButton);
}

void Store::MakeInputCatchers()
{
    mMouseCapture = new MouseCapture();
    mMouseCapture->Resize(0, 0, mApp->GetSystem().GetScreenWidth(), mApp->GetSystem().GetScreenHeight());
    mMouseCapture->SetVisible(false);
    mMouseCapture->mOwner = this;
    // Above everything in the lab, including the mouse trap, and hidden until needed.
    mMouseCapture->SetZOrder(100);
    AddWidget(mMouseCapture);
    mMouseTrap->Resize(0, 0, mApp->GetSystem().GetScreenWidth(), mApp->GetSystem().GetScreenHeight());
    mMouseTrap->SetVisible(false);
    // Over the slots and every lab button (a hovered or focused one rises a
    // step), so that no click reaches them while the slot machine turns.
    mMouseTrap->SetZOrder(kMouseTrapZOrder);
    AddWidget(mMouseTrap);
}

void Store::FinishInit()
{
    RefreshButtons();
    // Seconds until the first decoration plays.
    mDecorationTimer = RandomFloatRange(5.0f, 10.0f);
}

// ---------------------------------------------------------------------------
// Entering and leaving the tree

void Store::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Either new lab items are rolled or the saved ones are restored on each entry.
    if (mApp->mProfile->GetBool("rerolllabitems", false))
        RollAndKeepLabItems();
    else
        RestoreLabItems();
    // An extra slot shown before stays only if it may still be shown.
    mShowExtraLabSlot = mShowExtraLabSlot && CanShowExtraLabSlot();
    RefreshSlotButtons();
    SetUpEnemyPanel();
    // Runs after the slot buttons are refreshed, since the links depend on which buttons are
    // visible.
    LinkFocus();
    // Cleared on every entry so the lab can be left again after coming back.
    mDone = false;
    RefreshButtons();
    FocusFirstButton();
    mLabSound = mApp->PlaySoundFile(kLabSound, 0.0f, 0.0f, 1.0f, true, false, false);
    StartDecorations();
    // The settling updates run while the creature is still muted and before the music starts.
    for (int update = 0; update < kSettlingUpdates; ++update)
        Update();
    UnmuteCreature();
    ShowHelmetWear();
    mApp->PlayMusic(mMusicId);
}

void Store::LinkFocus()
{
    if (mEnemyPreviewButton->mVisible) {
        mDoneButton->mFocusUp = mEnemyPreviewButton;
        mEnemyPreviewButton->mFocusDown = mDoneButton;
    }
    if (mExtraLifeButton->mVisible && mAddLegButton->mVisible) {
        mExtraLifeButton->mFocusRight = mAddLegButton;
        mAddLegButton->mFocusLeft = mExtraLifeButton;
    } else if (!mAddLegButton->mVisible) {
        mExtraLifeButton->mFocusRight = nullptr;
    }
}

void Store::FocusFirstButton()
{
    Widget* focus = mDoneButton;
    // Falls back to the add-leg button only when the done button is hidden; if both are hidden,
    // focus still goes to the done button.
    if (!mDoneButton->mVisible && mAddLegButton->mVisible)
        focus = mAddLegButton;
    mWidgetManager->SetFocus(focus);
}

void Store::StartDecorations()
{
    // They stand still until the decoration timer plays one.
    for (AnimLib::Anim* decoration : mDecorationAnims) {
        if (!decoration)
            continue;
        decoration->SetCenter(0.0f, 0.0f);
        decoration->Stop();
    }
}

void Store::UnmuteCreature()
{
    if (!mKrelhead)
        return;
    // The head's own flag is set directly, while each child is unmuted through SetSoundMuted.
    mKrelhead->mSoundMuted = false;
    for (GameObject* child : mKrelhead->mChildren)
        child->SetSoundMuted(false, true);
}

void Store::ShowHelmetWear()
{
    auto* helmet = mKrelhead ? dynamic_cast<KrelHelmet*>(mKrelhead->mHelmet) : nullptr;
    if (!helmet)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    if (mPlayerKilled) {
        // A creature that died gets its helmet back whole.
        helmet->Restore();
        helmet->PlayAnim("appear", false);
        // The profile takes the restored helmet's full hit points.
        profile.SetHelmetHitPoints(helmet->GetHitPoints());
    } else {
        // Otherwise the helmet shows the wear saved in the profile, with its shown damage matched
        // to its actual damage.
        helmet->SetHitPoints(profile.GetHelmetHitPoints());
        helmet->mShownDamageLevel = helmet->GetDamageLevel();
        helmet->UpdateDamageAnim();
    }
    if (AnimLib::Anim* anim = helmet->GetAnim())
        anim->mSpeed = 1.0f;
}

void Store::RemovedFromManager(WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
    if (mLabSound) {
        mLabSound->Stop(false);
        mLabSound->Release();
        // Nulled so that a later removal does not stop or release the sound again.
        mLabSound = nullptr;
    }
    // The song is only stopped here; it is unloaded in the destructor, so a later entry can play
    // it again.
    GameApp::StopSong(mMusicId);
}

// ---------------------------------------------------------------------------
// Teardown

Store::~Store()
{
    GameObjectManager* objects = GameObjectManager::Get();
    for (GameObject* sceneObject : { mBGAnim, mBouncingArrow }) {
        if (!sceneObject)
            continue;
        // The scene's anim no longer reports to the lab that goes now.
        if (AnimLib::Anim* anim = sceneObject->GetAnim(); anim && anim->mListener == this)
            anim->mListener = nullptr;
        // Queued for the object manager to delete rather than deleted here.
        objects->QueueDelete(sceneObject);
    }
    // Buttons that never joined the lab are not among its children.
    for (AnimButtonWidget* button : { mExtraLifeButton, mRefreshButton }) {
        if (!button->mParent && !button->mWidgetManager)
            delete button;
    }
    PlayerProfile& profile = *mApp->mProfile;
    profile.ClearLastDnaUnlocked();
    profile.EraseValue("newbuddy");
    delete mKrelhead;
    // A child only while the enemy preview is enabled.
    RemoveWidget(mEnemyInfoPanel);
    delete mEnemyInfoPanel;
    // Deletes the remaining children, which include the buttons and panels that were added.
    RemoveAllWidgets(true, false);
    for (GlassJar* jar : mGlassJars)
        delete jar;
    mGlassJars.clear();
    for (AnimLib::Anim* decoration : mDecorationAnims) {
        if (decoration)
            decoration->Release();
    }
    // Unloads the lab song only when a music interface exists.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
}

} // namespace AppLib
