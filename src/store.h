#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"
#include "src/catchall.h"
#include "src/enemychoice.h"

#include <array>
#include <string>
#include <vector>

struct BossInfo;
class GlassJar;
class MouseCapture;
class MouseTrap;

namespace AppLib {

class AnimButtonWidget;
class EnemyInfoPanel;
class GameApp;
class GameObject;
class Krelhead;
class LegPanel;
class LegPanelButton;
class SoundInstance;
class StoreUI;

// The values of the lab's mState.
enum StoreState : int {
    // Just built; nothing answers clicks.
    STORE_STATE_INTRO = 0,
    // The lab slots spin.
    STORE_STATE_SLOT_MACHINE = 1,
    // The first limb is hinted: add-a-limb glows, Done is hidden.
    STORE_STATE_LIMB_HINT = 2,
    // The lab view before the zoom into the shop.
    STORE_STATE_LAB_VIEW = 3,
    // Zoomed in: the shop.
    STORE_STATE_SHOPPING = 4,
    // The enemy panel is open.
    STORE_STATE_ENEMY_PANEL = 6,
    // A slot item is dragged onto the creature.
    STORE_STATE_DRAGGING = 7,
    // The slot of an extra limb is being chosen.
    STORE_STATE_PLACING_LIMB = 8,
};

// The lab, the store the player visits between levels (screen 3 of the
// screen queue): a full-screen widget showing the lab scene
// ("images/lab/lab.m5k", whose named placements the lab fills: the
// creature, the buddy jars, six decorations), a preview of the player's
// creature built from the profile, the panel of slot buttons offering the
// rolled lab items, the lab's buttons and the overlay with money, hearts
// and lives. The application builds it when its screen comes up, adds it
// to the widget tree and deletes it when the next screen replaces it; the
// lab reads and writes the profile only.
//
// The offer: a visit rolls a fresh list of lab items when the profile asks
// for one ("rerolllabitems") and keeps it in the profile ("labitems",
// "soldoutitems", "saleitem", "showextralabslot"); other visits show the
// kept list. A fresh list is revealed by a slot machine once the lab has
// zoomed into the shop.
//
// Files: store.cpp (building, entering and leaving the tree, teardown, the
// buttons' making), storeitems.cpp (the offer: rolling, keeping and
// restoring it), storeslots.cpp (the slot buttons), storebuttons.cpp (the
// upkeep of every lab button), storescene.cpp (the scene's placements and
// labels, the jars and the click catcher), storeupdate.cpp (the per-update
// step, the states, the zoom and the slot machine), storepurchases.cpp
// (the button handler and the purchases), storedrag.cpp (dragging and
// placing limbs), storedraw.cpp (drawing, the drag and placement hints, and
// the lab's button factory), storeenemypanel.cpp (the enemy panel's
// content).
//
// Every lab button reports to the lab (ButtonClick). The lab owns what it
// makes: its children go with it, and the creature, the jars, the scene
// objects (queued for deletion) and the decoration anims (released) are
// given up by its destructor. Lengths written for a screen 768 pixels high
// are scaled by s = screen height / 768. Main thread only.
class Store : public Widget, public ButtonListener, public CatchAll::Listener, public AnimLib::AnimListener {
public:
    // Button ids.
    enum : int {
        kAddLegButtonId = 0,
        // The slots of the buddy and the helmet; any other slot i has the id
        // kFirstSlotId + i.
        kBuddySlotId = 1,
        kFirstSlotId = 10,
        kHelmetSlotId = 3013,
        // A click on the catcher arrives under this id.
        kCatchAllId = 3014,
        kDoneButtonId = 3015,
        kEnemyPreviewButtonId = 3016,
        kExtraLifeButtonId = 3018,
        kRefreshButtonId = 3019,
        kHelmetRepairButtonId = 3020,
        // The mouse trap; its clicks do nothing.
        kMouseTrapId = 3021,
        // The last id a slot button may have.
        kLastSlotId = 1009,
        // The enemy panel's first picture; a boss takes the id after the
        // enemy choices'.
        kFirstEnemyChoiceId = 1011,
    };
    // The decoration anims (storescene.cpp has their files and the scene
    // placements they are drawn at).
    static constexpr int kDecorationCount = 6;

    // Builds the whole lab, sized to the screen, outside the widget tree:
    // state STORE_STATE_INTRO, the creature silent, the song loaded.
    explicit Store(GameApp* app);
    ~Store() override;

    // ---------------------------------------------------------------------
    // Overrides of Widget.

    // The children join; the offer rolled and kept (when the profile asks
    // for a fresh one) or restored, its slot buttons; focus links, the
    // buttons refreshed, the focus on Done, the looping lab sound, the
    // decorations stopped, 100 settling updates with the creature silent,
    // then its sound, the worn helmet's wear (restored after a death), the
    // song.
    void AddedToManager(WidgetManager* manager) override;
    // The children leave; the lab sound and the song stop.
    void RemovedFromManager(WidgetManager* manager) override;
    // One step (storeupdate.cpp).
    void Update() override;
    // The scene, whose placements draw the creature and the jars; while an
    // extra limb's slot is chosen, its icon, the text and an arrow at each
    // slot of the ring.
    void Draw(IGraphicsDevice* device) override;
    // The lab and its widgets; while a limb item is dragged, the item, the
    // text and an arrow at each limb it may replace, over them all.
    void DrawAll(IGraphicsDevice* device) override;

    // ---------------------------------------------------------------------
    // Overrides of ButtonListener, CatchAll::Listener and AnimListener.

    // Buys, picks a slot's limb up, opens or closes the enemy panel, or
    // leaves the lab (storepurchases.cpp); nothing reacts during the
    // intro, a zoom or after Done.
    void ButtonClick(int id) override;
    // Handled as the catcher's button unless zooming or the enemy panel is
    // open.
    void CatchAllClicked() override;
    // "zoomout" ended: the lab view, the focus on Done; "zoomin" of the
    // scene ended: the zoom is over.
    void AnimDone(AnimLib::Anim* anim) override;
    // Fills the scene's named placements (storescene.cpp).
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // A press on a slot button is noted: moving off it starts the drag.
    void ButtonPress(int id) override;
    // Releasing a pressed button away from it drops what is dragged.
    void ButtonReleaseOutside(int id) override;

    // Pointer, pad and keys while a limb is dragged or placed
    // (storedrag.cpp).

    // The mouse's pointer, as MovePointer; while the keys or the pad drive
    // the lab, the widget manager's look at what lies under a pointer left
    // where it was is no move and changes nothing.
    void MouseMove(int x, int y) override;
    // The left button drops: buys or places, else cancels.
    void MouseUp(int x, int y, int button) override;
    // While dragging or placing A drops and B cancels; with the enemy panel
    // open B closes it.
    void JoyButtonDown(int pad, int button) override;
    // Enter leaves while Done shows (not when a grey offer with the focus
    // passed it on), else drops; Escape cancels.
    bool KeyChar(char16_t character) override;
    // While dragging or placing, the Left and Right arrows choose the
    // previous or next limb the item may replace, or slot of the ring;
    // otherwise the keys move the focus.
    bool KeyDown(int virtualKey) override;

    // ---------------------------------------------------------------------
    // Own operations.

    // The unlocked buddies again, and the jars: jar 0, then one per buddy.
    void RebuildUI();
    // The last step of construction: the buttons refreshed, the decoration
    // timer wound.
    void FinishInit();
    // Each jar shows its buddy unless the profile owns that buddy.
    void UpdateGlassJars();
    // The enemy preview was bought ("storepreviewpanel") and the game is
    // not endless.
    static bool IsEnemyPreviewEnabled();

    // The enemy panel (storeenemypanel.cpp): its buttons made anew, the
    // enemy choices read from the profile's "spawnchoices" the first time,
    // one picture each in a grid of three columns (ids from
    // kFirstEnemyChoiceId on), the back button, and the coming sublevel's
    // bosses side by side below the grid, all under the next id. A class
    // the factory does not know is left out, and so is a boss the player
    // has not seen unless its entry hides it as a black "???" instead.
    void SetUpEnemyPanel();

    // The offer (storeitems.cpp).

    // Rebuilds mLabItems from the unlocked items, the creature and the
    // profile: a helmet repair when due, the limbs that must be offered,
    // one worn limb the player can afford, limbs drawn at random, a buddy,
    // a helmet. spin is the slot machine's reroll: stopped slots keep their
    // kept items, nothing is forced, money is not asked. The sale is
    // cleared. Writes nothing to the profile.
    void RollLabItems(bool spin);
    // The extra-slot advertisement may show: fewer slots than the most the
    // lab offers, and the shell shop visited.
    bool CanShowExtraLabSlot();
    // The item (lower-cased) was bought from the kept list: a limb's name,
    // "helmet" or "buddy".
    bool IsSoldOut(const std::string& name);
    // Rolls and keeps a fresh offer in the profile, with no item sold, and
    // saves the game.
    void RollAndKeepLabItems();
    // The kept offer, its sold items and sale back from the profile.
    void RestoreLabItems();

    // The slot buttons (storeslots.cpp).

    // Rebuilds the grid of slot buttons from mLabItems: prices, captions,
    // hints, sold-out marks, focus links, the helmet repair button, the
    // sale and the extra-slot advertisement.
    void RefreshSlotButtons();

    // The upkeep of the lab's buttons (storebuttons.cpp).

    // Recomputes every lab button from the state, the profile and the
    // creature: visibility, prices, enabled state and focus links. Turns
    // the shop into the first-limb hint while that applies.
    void RefreshButtons();
    // Shows the scene's panel outline, the panel and the Done button of the
    // state.
    void UpdatePanelLayout();
    void UpdateAddLegButton();
    void UpdateHelmetButton();
    void UpdateHelmetRepairButton();
    void UpdateRefreshButton();
    void UpdateExtraLifeButton();
    // The price of one more limb for a creature of limbCount limbs; 0 past
    // the prices.
    int GetAddLegPrice(int limbCount);
    // The slot button of the helmet and of the buddy; null without one.
    LegPanelButton* GetHelmetButton();
    LegPanelButton* GetBuddyButton();

    // The states (storeupdate.cpp).

    // Into the shop: the panel, the door, the zoom when not shopping yet,
    // and the slot machine when a fresh offer was rolled.
    void ZoomIn();
    // The slot pick-up: the slot's item starts to be dragged onto the
    // creature (ids kFirstSlotId to kLastSlotId of a slot on the panel at
    // rest; other ids do nothing).
    void BeginDrag(int id);

    // Purchases (storepurchases.cpp). Each charges its button's price only
    // when the money covers it; short, nothing is bought.

    void BuyExtraLimb();
    void BuyBuddy();
    void BuyHelmet();
    void BuyExtraLife();
    void BuyRefresh();
    void RepairHelmet();
    void OpenEnemyPanel();
    void CloseEnemyPanel();
    void LeaveLab();

    // Dragging and placing limbs (storedrag.cpp).

    // The slot item on the limb at the slot: bought when the money covers
    // it (the drag ends), else the drag goes on.
    void BuyDraggedLimb(int slot);
    // The pointer at (x, y). Drag: the eligible limb nearest the pointer's
    // angle is highlighted; placement: the nearest slot takes the preview
    // limb. Only within kDropRadius of the head.
    void MovePointer(int x, int y);
    // Ends a drag or placement: the preview limb goes, the lab's buttons
    // come back, the shop.
    void EndDrag();
    // A "tentacle" preview limb at mDropLimbIndex, growing in.
    void InsertNewLeg();
    void RemoveLimbAt(int slot);
    // The limb at mDropLimbIndex is kept and paid for.
    void FinishAddLeg();


    // ---------------------------------------------------------------------
    // Members.

    GameApp* mApp = nullptr;
    // The slot buttons' panel; a child.
    LegPanel* mLegPanel = nullptr;
    // The panel of the enemy preview; owned, a child only while the
    // enemy preview is enabled.
    EnemyInfoPanel* mEnemyInfoPanel = nullptr;
    // The enemy panel shows a boss: the scene outlines it as
    // "panel_enemies".
    bool mEnemyPanelFilled = false;
    // The enemy panel's choices, read once per lab.
    std::vector<EnemyChoice> mEnemyChoices;
    AnimButtonWidget* mAddLegButton = nullptr;
    AnimButtonWidget* mDoneButton = nullptr;
    AnimButtonWidget* mEnemyPreviewButton = nullptr;
    // A child only while a continue is offered.
    AnimButtonWidget* mExtraLifeButton = nullptr;
    // A child only once the refresher was bought.
    AnimButtonWidget* mRefreshButton = nullptr;
    AnimButtonWidget* mHelmetRepairButton = nullptr;
    // Full screen, hidden; shown with the enemy panel.
    CatchAll* mCatchAll = nullptr;
    StoreUI* mStoreUI = nullptr;
    // Entry i: the price of the creature's (i + 3)-th limb ("Add leg %d
    // price" from 3 on, up to the first missing).
    std::vector<int> mAddLegPrices;
    // Entry i: "Buddy %d price" with i + 1.
    std::vector<int> mBuddyPrices;
    // The scene, playing "images/lab/lab.m5k" at the screen's centre; the
    // lab listens to its anim.
    GameObject* mBGAnim = nullptr;
    // The creature preview; owned.
    Krelhead* mKrelhead = nullptr;
    int mState = STORE_STATE_INTRO;
    // Seconds left in the intro before the lab zooms in.
    float mIntroTimer = 1.0f;
    // The looping "SOUND_LAB" while the lab is in the tree; null otherwise.
    SoundInstance* mLabSound = nullptr;
    // Unlocked buddies and helmets, in "unlockeditems" order.
    std::vector<std::string> mUnlockedBuddies;
    std::vector<std::string> mUnlockedHelmets;
    // Seconds during which the add-a-limb button stays disabled and the
    // buttons are not refreshed.
    float mPurchaseCooldown = 0;
    // Jar 0 first; owned.
    std::vector<GlassJar*> mGlassJars;
    // Selector glow, buttons, cone, electricity, light, pink ball; a null
    // entry did not load. Each holds one reference.
    std::array<AnimLib::Anim*, kDecorationCount> mDecorationAnims {};
    // Seconds until a random decoration plays again.
    float mDecorationTimer = 0;
    // Done was used: clicks are ignored.
    bool mDone = false;
    // The scene zooms: clicks are ignored.
    bool mZooming = false;
    // The profile's "playerkilled" and "continuespurchased" when built.
    bool mPlayerKilled = false;
    int mContinuesPurchased = 0;
    // The slot button whose item is dragged; null while none is.
    LegPanelButton* mDragButton = nullptr;
    // Drag: the limb under the item; placement: the chosen slot; -1: none.
    int mDropLimbIndex = -1;
    // Placement: the slot the preview limb sits in; -1: none.
    int mPrevDropLimbIndex = -1;
    // Per limb: the dragged item may replace it.
    std::vector<bool> mEligibleLimbs;
    // Placement: the ring's slot angles, 0 to 2 pi.
    std::vector<float> mLimbAngles;
    // The pointer as the lab last saw it; the pad moves it while dragging.
    Vec2 mMousePos;
    // The slot button last pressed; -1: none.
    int mPressedButtonId = -1;
    // The arrow keys as last sampled while dragging or placing.
    bool mLeftKeyDown = false;
    bool mRightKeyDown = false;
    // The offer in slot order, the names of it bought since it was kept,
    // and the item on sale ("addleg", "buycontinue", a lab item or none).
    std::vector<std::string> mLabItems;
    std::vector<std::string> mSoldOutItems;
    std::string mSaleItem;
    // Hint arrow "images/ui/bouncing_arrow.m5k".
    GameObject* mBouncingArrow = nullptr;
    // The song "music/lab"; -1 when it did not load.
    int mMusicId = -1;
    // The slot machine's clock in seconds: time run, length, time to the
    // next tick and between ticks.
    float mSlotMachineTime = 0;
    float mSlotMachineDuration = 0;
    float mSlotTickTimer = 0;
    float mSlotTickInterval = 0;
    // Per slot: SLOT_TURNING, SLOT_STOPPING_NEXT or SLOT_STOPPED.
    std::vector<int> mSlotStates;
    // Seconds to the next slot stop, and between stops; 0: no slot stops
    // before the end.
    float mSlotStopTimer = 0;
    float mSlotStopInterval = 0;
    // Full-screen, hidden; children of the lab. The trap swallows clicks
    // while the slot machine turns.
    MouseTrap* mMouseTrap = nullptr;
    MouseCapture* mMouseCapture = nullptr;
    // The last roll had more limbs to offer than slots: the zoom starts the
    // slot machine.
    bool mSlotMachineShown = false;
    // Show the extra-slot advertisement.
    bool mShowExtraLabSlot = false;

    // The slot machine's states of a slot.
    enum SlotState : int {
        SLOT_TURNING = 0,
        SLOT_STOPPING_NEXT = 1,
        SLOT_STOPPED = 2,
    };

private:
    // Steps of construction (store.cpp).
    void LoadScene();
    void LoadDecorations();
    void MakeCatchAll();
    void MakeCreature();
    void MakeOverlay();
    void ReadPrices();
    void MakeButtons();
    void MakeExtraLifeButton();
    void MakeRefreshButton();
    void MakeHelmetRepairButton();
    void MakeInputCatchers();
    // The lab button of the id with the localised caption of the key (none
    // for null) and the anim, made by CreateLabButton.
    AnimButtonWidget* MakeButton(int id, const char* captionKey, const char* anim);
    // Whether this visit offers an extra life.
    bool OffersContinue();
    // Names of "unlockeditems" whose item is of the kind.
    std::vector<std::string> UnlockedItemsOfType(int type);

    // Steps of entering the tree.
    void LinkFocus();
    void FocusFirstButton();
    void StartDecorations();
    void UnmuteCreature();
    void ShowHelmetWear();

    // Steps of the update (storeupdate.cpp).
    void KeepFocus();
    void PickUpPressedSlot();
    void CancelOnRightButton();
    // The pad's left stick moves the pointer, kept near the head.
    void SteerPointer(float dt);
    void UpdateDecorations(float dt);
    void PlaceCreature();
    void PlacePanels();
    // The outline of the scene's object in screen pixels; false when the
    // scene has no such object.
    bool FindPanelRect(const char* object, Rect* rect);
    void AnimateGlassJars(float dt);
    void StepState(float dt);
    void StartSlotMachine();
    void StepSlotMachine(float dt);
    void StopNextSlot();
    void EndSlotMachine();
    void TickSlotMachine();

    // Steps of the offer (storeitems.cpp); see RollLabItems.
    std::vector<std::string> LimbCandidates();
    void ThinWornLimbs(std::vector<std::string>& candidates, int slots);
    std::string ChooseHelmet(bool spin, int& slots);
    void OfferHelmetRepair();
    std::string ChooseBuddy(bool spin, int& slots);
    void OfferNewLimbs(std::vector<std::string>& candidates, int& limbSlots);
    void OfferWornAffordableLimb(std::vector<std::string>& candidates, int& limbSlots);
    void KeepStoppedSlots(std::vector<std::string>& candidates, int& limbSlots);
    void FillRandomLimbs(bool spin, std::vector<std::string>& candidates, int limbSlots);

    // Steps of the slot buttons (storeslots.cpp).
    LegPanelButton* MakeSlotButton(size_t index);
    // The item's name in the biggest face that fits its button.
    void FitSlotLabel(LegPanelButton* button);
    void SetUpBuddySlot(LegPanelButton* button, const std::string& item);
    void SetUpHelmetSlot(LegPanelButton* button, const std::string& item);
    void SetUpLimbSlot(LegPanelButton* button, const std::string& item);
    void LinkSlotFocus(size_t index, int column, int row);
    void ShowHelmetRepairSlot();
    void ApplySale();
    void AddExtraSlot(int x, int y);
    // The price of the buddy slot for the buddies owned.
    int BuddySlotPrice(const std::string& item);

    // Steps of the upkeep (storebuttons.cpp).
    int LimbCount();
    void ShowLabButtons();
    void UpdateSlotButtonsEnabled();
    bool HintsFirstLimb(int limbCount);
    void LinkButtonFocus();
    // Tab's ring through the lab's buttons and its shown slots.
    void LinkTabRing();
    // The extra-life price from the levels data; false when no sublevel at
    // or before the run's starting one prices it.
    bool FindExtraLifePrice(int* price);

    // Steps of the purchases (storepurchases.cpp).
    // Takes the price from the money when it covers it.
    bool Charge(int price);
    // The extra limb's slot is chosen on the ring of limbs + 1.
    void StartLimbPlacement(int limbs);
    // Marks the slot sold: its button and the profile's "soldoutitems".
    void MarkSoldOut(AnimButtonWidget* button, const std::string& name);
    void PlayUpgradeSound(const char* sound);
    // A bought item's price turns white (a sale showed it green).
    static void ShowPricePaid(AnimButtonWidget* button);

    // Steps of the drag (storedrag.cpp).
    // The object's angle plus its parents'.
    static float WorldAngle(GameObject* object);
    void PickLimbSlot(float pointerAngle, bool near);
    void PickDropLimb(float pointerAngle, bool near);
    void ClearHighlights();
    void ShowButtonsAfterDrag();
    // The keyboard or the pad drives the lab: a drag or placement starts
    // with a choice made, which the keys then move.
    bool DrivenByKeys() const;
    // Points at the next (step 1) or previous (-1) limb the dragged item
    // may replace, or slot of the ring, from the one chosen.
    void StepChoice(int step);
    // The pointer beside the head in the direction of the angle.
    void PointTowards(float angle);

    // The hints (storedraw.cpp).
    void DrawPlacementHints(IGraphicsDevice* device);
    void DrawDragHints(IGraphicsDevice* device);
    bool AnyLimbHighlighted();
    // The localised text of the key centred over the head.
    void DrawTextOverHead(IGraphicsDevice* device, const char* key);
    void DrawFirstLimbHint(IGraphicsDevice* device);
    void DrawCentredText(IGraphicsDevice* device, const char* key, int centreX, int y);
    // The bouncing arrow beside the head at the ring angle, pointing in.
    void DrawHintArrow(IGraphicsDevice* device, float angle);
    // How far from the head the arrows stand, and how far an arrow reaches
    // from its place.
    static float HintArrowRadius();
    float HintArrowReach();

    // Steps of the enemy panel (storeenemypanel.cpp).
    void ReadEnemyChoices();
    void AddEnemyChoiceButtons();
    void AddEnemyPanelBackButton();
    void AddBossButtons();
    // The boss's picture at the place, or nothing when the entry is left
    // out; true when added.
    bool AddBossButton(const BossInfo& boss, int id, int x);

    // Placements of the scene (storescene.cpp).
    void DrawCreatureAndBubbles(IGraphicsDevice* device);
    // The state shows a panel at "legpanel".
    bool IsPanelState() const;
};

// The game type is "endless".
bool IsEndlessGame();

// A lab button: an animated button of the id reporting to the listener,
// the label in "FONT_BUTTON_LAB", white, its images not stretched. The
// caller sets its anim, item, place and z-order, adds it to a parent and
// owns it.
AnimButtonWidget* CreateLabButton(int id, ButtonListener* listener, const std::u16string& label);

} // namespace AppLib
