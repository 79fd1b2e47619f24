#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/widget.h"
#include "src/catchall.h"

#include <array>
#include <string>
#include <vector>

class GlassJar;
class MouseCapture;
class MouseTrap;

namespace AppLib {

class AnimButtonWidget;
class GameApp;
class GameObject;
class Krelhead;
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
// creature built from the profile, the lab's buttons and the overlay with
// money, hearts and lives. The application builds it when its screen comes
// up, adds it to the widget tree and deletes it when the next screen
// replaces it; the lab reads and writes the profile only.
//
// Files: store.cpp (building, entering and leaving the tree, teardown, the
// buttons), storescene.cpp (the scene's placements and labels, the jars
// and the click catcher), storeupdate.cpp (the per-update step),
// storedraw.cpp (drawing and the lab's button factory).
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
        // A click on the catcher arrives under this id.
        kCatchAllId = 3014,
        kDoneButtonId = 3015,
        kEnemyPreviewButtonId = 3016,
        kExtraLifeButtonId = 3018,
        kRefreshButtonId = 3019,
        kHelmetRepairButtonId = 3020,
        // The mouse trap; its clicks do nothing.
        kMouseTrapId = 3021,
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

    // The children join; focus links, the buttons refreshed, the focus on
    // Done, the looping lab sound, the decorations stopped, 100 settling
    // updates with the creature silent, then its sound, the worn helmet's
    // wear (restored after a death), the song.
    void AddedToManager(WidgetManager* manager) override;
    // The children leave; the lab sound and the song stop.
    void RemovedFromManager(WidgetManager* manager) override;
    // One step (storeupdate.cpp).
    void Update() override;
    // The scene, whose placements draw the creature and the jars.
    void Draw(IGraphicsDevice* device) override;

    // ---------------------------------------------------------------------
    // Overrides of ButtonListener, CatchAll::Listener and AnimListener.

    // Done leaves the lab (once); nothing reacts during the intro, a zoom
    // or after Done.
    void ButtonClick(int id) override;
    // Handled as the catcher's button unless zooming or the enemy panel is
    // open.
    void CatchAllClicked() override;
    // "zoomout" ended: the lab view, the focus on Done; "zoomin" of the
    // scene ended: the zoom is over.
    void AnimDone(AnimLib::Anim* anim) override;
    // Fills the scene's named placements (storescene.cpp).
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // ---------------------------------------------------------------------
    // Own operations.

    // The unlocked buddies again, and the jars: jar 0, then one per buddy.
    void RebuildUI();
    // The last step of construction: the buttons refreshed, the decoration
    // timer wound.
    void FinishInit();
    // The lab buttons' visibility. In its least form until the lab sells:
    // Done shows, the buying buttons wait hidden.
    void RefreshButtons();
    // Each jar shows its buddy unless the profile owns that buddy.
    void UpdateGlassJars();

    // ---------------------------------------------------------------------
    // Members.

    GameApp* mApp = nullptr;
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
    // The looping "SOUND_LAB" while the lab is in the tree; null otherwise.
    SoundInstance* mLabSound = nullptr;
    // Unlocked buddies and helmets, in "unlockeditems" order.
    std::vector<std::string> mUnlockedBuddies;
    std::vector<std::string> mUnlockedHelmets;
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
    // Hint arrow "images/ui/bouncing_arrow.m5k".
    GameObject* mBouncingArrow = nullptr;
    // The song "music/lab"; -1 when it did not load.
    int mMusicId = -1;
    // Full-screen, hidden; children of the lab.
    MouseTrap* mMouseTrap = nullptr;
    MouseCapture* mMouseCapture = nullptr;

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
    void UpdateDecorations(float dt);
    void PlaceCreature();
    void AnimateGlassJars(float dt);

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
