#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"
#include "appframework/widget.h"
#include "src/legs/heartui.h"
#include "src/mydialog.h"
#include "src/shellitemlist.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MouseTrap;

namespace AppLib {

class AwardScreen;
class Font;
class GameApp;
class ShellStoreButton;

// The widget ids of the shell shop's buttons.
enum ShellShopItemId : int {
    SHELLSHOP_STARTINGLEGS = 2,
    SHELLSHOP_WHIRLPOOL = 3,
    SHELLSHOP_RETALIATION = 4,
    SHELLSHOP_ENEMYPREVIEW = 5,
    SHELLSHOP_STARTINGCASH = 6,
    SHELLSHOP_LABSLOTS = 7,
    SHELLSHOP_REFRESHER = 8,
    SHELLSHOP_STARTINGLIVES = 9,
    SHELLSHOP_EXTRALIMB = 10,
    // List button i has id SHELLSHOP_FIRSTLISTITEM + i.
    SHELLSHOP_FIRSTLISTITEM = 11,
    SHELLSHOP_LASTLISTITEM = 111,
    SHELLSHOP_DONE = 114,
    SHELLSHOP_MOUSETRAP = 115,
};

// The purchase effects the shop plays one after the other.
enum ShellShopEffect : int {
    SHELLSHOP_EFFECT_NONE = 0,
    // The award screen of the item bought, over the shop.
    SHELLSHOP_EFFECT_AWARD = 1,
    // The keeper's heart speech, the mouse trap over the shop.
    SHELLSHOP_EFFECT_HEARTSPEECH = 3,
    // The row of hearts fills up to the new starting hearts.
    SHELLSHOP_EFFECT_HEARTREFILL = 4,
};

// The phases of the keeper's speech bubble.
enum SpeechState : int {
    SPEECH_NONE = 0,
    // Pops in past full size, then settles.
    SPEECH_OPENING = 1,
    // Fully open, for one update.
    SPEECH_OPEN = 2,
    SPEECH_HOLDING = 3,
    // Shrinks to nothing.
    SPEECH_CLOSING = 4,
};

// The shell shop (screens 7 and 8 of the screen queue), where the player
// spends shells on permanent upgrades and on the items of the levels
// data's "shellstore" lists, behind a shelf with a catfish keeper.
//
// Construction does only the data work (item lists, price tables, price
// map), so that the screen flow and the compendium may build a shop only
// to read it; the screen (anims, song, buttons on the shelf's panel) is
// built when the shop joins the widget tree.
//
// Files: shellstore.cpp (the data, construction and teardown),
// shellstoresetup.cpp (the screen's set-up, the buttons offered and their
// layout, restocking list buttons), shellstoreprices.cpp (the price
// refresh of the upgrade buttons, the panel's place, leaving the tree),
// shellstorepurchases.cpp (clicks, purchases, their effects, Enter),
// shellstoreupdate.cpp (the update, the keeper's lines and speech bubble),
// shellstoredraw.cpp (the drawing).
//
// The shop owns every button it makes, its heart row, its mouse trap and
// its three anims. Lengths written for a screen 768 pixels high are scaled
// by s = screen height / 768. Main thread only.
class ShellStore : public Widget, public ButtonListener, public AnimLib::AnimListener, public MyDialog::Listener {
public:
    // The child that holds the buttons offered now; the shop moves it with
    // the shelf.
    class ButtonPanel : public Widget {
    };

    // The row of starting hearts, outside any playing field.
    class ShellShopHeartUI : public HeartUI {
    public:
        ShellShopHeartUI();
        // The profile's "starthearts", uncapped.
        int GetHeartCount() override;
    };

    // The lists, price tables and price map; nothing visible but the heart
    // row and the (hidden) mouse trap.
    explicit ShellStore(GameApp* app);
    // Gives the done button and the mouse trap to deferred deletion,
    // deletes the other children and every button made, unloads the song
    // and releases the anims.
    ~ShellStore() override;

    // ---------------------------------------------------------------------
    // Overrides of Widget (set-up in shellstoresetup.cpp, leaving the tree
    // in shellstoreprices.cpp, the rest in shellstoreupdate.cpp).

    void AddedToManager(WidgetManager* manager) override;
    // The mouse trap and the done button go to deferred deletion; the
    // other children are detached, not deleted.
    void RemovedFromManager(WidgetManager* manager) override;
    // Ends the running effect or starts the next, shows done while idle,
    // runs the anims, places the panel and the heart row, keeps the
    // buttons in line with the shells, and the speech bubble.
    void Update() override;
    // The shop and keeper anims, the shell counter, the heart row and the
    // next-heart offer (shellstoredraw.cpp).
    void Draw(IGraphicsDevice* device) override;
    // The shop and its children, the particles over them, then the speech
    // bubble over everything.
    void DrawAll(IGraphicsDevice* device) override;
    // Enter clicks done while it shows, unless a grey offer with the focus
    // passed it on; every character is taken.
    bool KeyChar(char16_t character) override;

    // Overrides of ButtonListener: buys what the button sells
    // (shellstorepurchases.cpp). Ignored while an effect runs; a price
    // above the shells or a sold-out button buys nothing.
    void ButtonClick(int id) override;

    // Overrides of AnimListener: the end of a label of the shop, the
    // particles or the keeper, who then welcomes, idles, blinks or slaps
    // (shellstoreupdate.cpp).
    void AnimDone(AnimLib::Anim* anim) override;

    // ---------------------------------------------------------------------
    // Purchases and their effects (shellstorepurchases.cpp).

    // The sound, the keeper's "register", the purchase count, and a heart
    // when one is due.
    void RecordPurchase();
    void SetPurchaseCount(int count);
    // The profile's heart count is below the parameter "maxstorehearts".
    bool CanEarnHeart();
    // Starts the effect of the kind (SHELLSHOP_EFFECT_*).
    void StartEffect(int kind);
    // Every shelf button disabled for an effect, each one's own state kept;
    // RestoreButtons gives it back. Each does nothing twice in a row.
    void DimButtons();
    void RestoreButtons();
    // Whether an available entry of the price map costs more than 0 and at
    // most the shells; a sold-out button's entry counts.
    bool HasAffordableItem(int shells);

    // ---------------------------------------------------------------------
    // The keeper's speech (shellstoreupdate.cpp).

    // Opens the bubble with the text, plays a talk label and a speech
    // sound (cutting the last one off). Without "FONT_SPEECH" no bubble
    // opens.
    void Say(std::u16string text);
    // One update step of the bubble's scale and phase.
    void UpdateSpeech();
    // The id the shop's sounds play under: the shop's address, never 0.
    int32_t SoundId() const;

    // ---------------------------------------------------------------------
    // Drawing (shellstoredraw.cpp).

    // The shells beside their backing in the bottom left corner.
    void DrawShellCounter(IGraphicsDevice* device);
    void DrawSpeechBubble(IGraphicsDevice* device);

    // ---------------------------------------------------------------------
    // The item data (shellstore.cpp).

    // List n of mItemLists in key order; an empty list for n outside them.
    const ShellItemList& GetItemList(int n) const;
    int GetItemListCount() const { return static_cast<int>(mItemLists.size()); }
    // Entry index of list; "" outside the lists or the list.
    std::string GetItemName(int list, int index) const;
    // The item list stored under exactly that key; an empty list when none.
    const ShellItemList& FindItemList(const std::string& key) const;

    // ---------------------------------------------------------------------
    // The screen's buttons (shellstoresetup.cpp).

    // Offers the buttons of the heart level's list "heartlevel<level>" that
    // have a price and are not sold out, in the list's order, and lays them
    // out.
    void ShowHeartLevel(int level);
    // Places the offered buttons in four staggered rows of three on the
    // panel and links their focus with each other and the done button.
    void LayoutButtons();
    // Puts the list's next item on the list button of the key, or sells it
    // out (hides it when it never sold anything).
    void RefreshListButton(const std::string& key);
    // The first button of mButtons with the key; null when none.
    ShellStoreButton* FindButton(const std::string& key);
    // The purchase count that earns the next heart: 2, 5, 9, 14, 20, ...
    // the first above the profile's count.
    int UpdateNextHeartAt();
    // The profile's "shellshoppurchases".
    int GetPurchaseCount();
    // Whether the shop sells the upgrade at all (the profile's show flags,
    // and a starting-cash step left).
    bool IsUpgradeAvailable(int id);

    // ---------------------------------------------------------------------
    // Prices (shellstoreprices.cpp).

    // The price map and the upgrade buttons' prices, captions and sold-out
    // flags from the profile; once the screen is built, every button's
    // price from the map (a button without one hides or sells out).
    void UpdatePrices();
    void UpdateStartingLegsButton();
    void UpdateRetaliationButton();
    void UpdateEnemyPreviewButton();
    void UpdateStartingCashButton();
    void UpdateLabSlotsButton();
    void UpdateStartLivesButton();
    void UpdateExtraLimbButton();
    // The panel's x follows the shop anim's "shelf" object.
    void PlaceButtonPanel();

    // ---------------------------------------------------------------------
    // Members.

    // Purchase effects waiting, oldest first, and running (SHELLSHOP_EFFECT_*).
    std::vector<int> mEffectQueue;
    int mEffectKind = SHELLSHOP_EFFECT_NONE;
    GameApp* mApp = nullptr;
    // Done, or "try again" after a death.
    ShellStoreButton* mDoneButton = nullptr;
    // "images/shellshop/ShellShop.m5k", the keeper and the particles; each
    // holds one reference, null when it did not load.
    AnimLib::Anim* mShopAnim = nullptr;
    AnimLib::Anim* mKeeperAnim = nullptr;
    AnimLib::Anim* mParticlesAnim = nullptr;
    ButtonPanel* mButtonPanel = nullptr;
    // Button id to price in shells; 0 sells nothing.
    std::map<int, int> mPrices;
    // The profile's "playerkilled" at set-up.
    bool mPlayerKilled = false;
    // The award effect's screen, over the shop in the widget manager; owned
    // until the effect ends.
    AwardScreen* mAwardScreen = nullptr;
    // Full screen, hidden; a child from set-up on.
    MouseTrap* mMouseTrap = nullptr;
    int mSpeechLineSpacing = 0;
    // Keeper anim loops before the next idle line: 5 to 19.
    int mSpeechCountdown = 0;
    int mDisplayedShells = 0;
    // Entry n: the price of the (n + 1)-th starting limb step.
    std::vector<int> mStartingLegsPrices;
    std::vector<int> mRetaliationPrices;
    // Entry c: the price of going from c to c + 1 lab slots (the first
    // three, the base slots, are 0).
    std::vector<int> mLabSlotsPrices;
    int mRadarPrice = 0;
    int mRefresherPrice = 0;
    int mWhirlpoolPrice = 0;
    // Starting-cash amount to its price.
    std::map<int, int> mStartingCashPrices;
    std::vector<int> mStartLivesPrices;
    ShellStoreButton* mStartingLegsButton = nullptr;
    ShellStoreButton* mRetaliationButton = nullptr;
    ShellStoreButton* mEnemyPreviewButton = nullptr;
    ShellStoreButton* mStartingCashButton = nullptr;
    ShellStoreButton* mLabSlotsButton = nullptr;
    ShellStoreButton* mRefresherButton = nullptr;
    ShellStoreButton* mStartLivesButton = nullptr;
    ShellStoreButton* mExtraLimbButton = nullptr;
    ShellStoreButton* mWhirlpoolButton = nullptr;
    // The cash amount of the next starting-cash step; 0 when none is left.
    int mNextStartingCash = 0;
    // Every buyable button in creation order: the list buttons, then the
    // upgrades made.
    std::vector<ShellStoreButton*> mButtons;
    ShellShopHeartUI* mHeartUI = nullptr;
    // True for screen 7, false for screen 8; set by the application.
    bool mScreenFlag = true;
    // "music/shop"; -1 when it did not load.
    int mMusicId = -1;
    // A SpeechState.
    int mSpeechState = SPEECH_NONE;
    // Where the text lies, in shop coordinates: the bubble's anchor.
    Rect mSpeechRect;
    float mSpeechScale = 0.0f;
    std::u16string mSpeechText;
    Font* mSpeechFont = nullptr;
    bool mSpeechGrowing = false;
    float mSpeechHold = 0.0f;
    // By lower-cased key.
    std::map<std::string, ShellItemList> mItemLists;
    // The lists whose keys begin with "heartlevel": shop keys of buttons.
    std::map<std::string, ShellItemList> mHeartLists;
    // Item name to the number written after it: its price in shells.
    std::map<std::string, int> mItemNumbers;
    int mNextHeartAt = 0;
    // Heart-level lists - 1.
    int mMaxHeartLevel = 0;
    // The keeper's line of the heart effect.
    std::u16string mSpeechTextTrapped;
    // The item the award effect shows.
    std::string mAwardItem;
    bool mButtonsDimmed = false;
    ImageRef mSpecialOfferImage;

private:
    // Steps of construction (shellstore.cpp).
    void ReadItemLists();
    void ReadListPieces(const std::string& value, ShellItemList& list);
    void ReadListEntry(const std::string& piece, ShellItemList& list);
    void ReadPriceTables();
    // Values of "<format>" for n = first, first + 1, ... up to the first
    // name the store lacks.
    std::vector<int> ReadPriceSeries(const char* format, int first);
    void ReadStartingCashPrices();

    // Steps of the set-up (shellstoresetup.cpp).
    void LoadAnims();
    void MakeDoneButton();
    void MakeListButtons();
    void MakeUpgradeButtons();
    // A new upgrade button of the id and key with the big button's anim,
    // at its first place: x factor of the width (its left edge there, not
    // its middle, when leftEdge), row of the grid.
    ShellStoreButton* MakeUpgradeButton(
        int id, const char* shopKey, float xFactor, int row, bool leftEdge = false);
    void SetIconImage(ShellStoreButton* button, const char* path, float scale);
    void MakeWhirlpoolButton(int row);
    void MakeRefresherButton(int row);
    void AddMouseTrap();

    // Purchases (shellstorepurchases.cpp).
    void BuyListItem(int id);
    // An upgrade of ids 2 to 10, paid and written to the profile.
    void BuyUpgrade(ShellStoreButton* button);
    // Shells less the button's price.
    void Pay(ShellStoreButton* button);
    void GiveHeart();
    void StartAwardEffect();
    void EndAwardEffect();
    // The upgrade button of the id; null for no upgrade or none made.
    ShellStoreButton* UpgradeButton(int id);

    // The update's steps (shellstoreupdate.cpp).
    void StepEffect();
    void EnableAffordableButtons();
    // The keeper's lines: the welcome as it arrives, the slap after idle
    // cycles, the idle or blink label otherwise.
    void SayWelcome();
    void SaySlap();
    void PlayIdle();
    // Measures the text in the speech font: mSpeechRect.
    void PlaceSpeech();
    void PlaySpeechSound();

    // The next-heart offer under the shelf (shellstoredraw.cpp).
    void DrawHeartOffer(IGraphicsDevice* device);

    // A button's price and price text (shellstoreprices.cpp).
    void ShowPrice(ShellStoreButton* button, int price);
    // The mouse trap and the done button out of the shop and to the
    // application's deferred deletion; both pointers null afterwards.
    void GiveUpDoneButtonAndTrap();
};

} // namespace AppLib
