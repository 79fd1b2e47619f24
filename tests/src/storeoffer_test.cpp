// The lab's offer: the roll of lab items, keeping and restoring it in the
// profile, the slot buttons, the lab's states with the zoom and the slot
// machine, and the upkeep of the lab's buttons.

#include "src/store.h"

#include "appframework/language.h"
#include "appframework/platform/keys.h"
#include "appframework/mtrandom.h"
#include "src/animbuttonwidget.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/levelsmanager.h"
#include "src/mousetrap.h"
#include "src/nextitembutton.h"
#include "support/fixed_font.h"
#include "support/key_presses.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ItemInfo;
using AppLib::LegPanelButton;
using AppLib::Store;

// ---------------------------------------------------------------------------
// The roll

TEST_F(LabOfferTest, AsManyLimbsAsSlotsSpinNoMachineAndDrawOnlyToFillTheSlots)
{
    // One shell shop visit is recorded so the advert can appear later, once there are more
    // candidates than slots.
    Unlock({ "limba", "limbb", "limbc" });
    world.Profile().SetInt("shellshopvisits", 1);
    Build();
    // Every candidate worn: still no thinning draw.
    world.Profile().SetList("legtypes", { "limba", "limbb", "limbc" });
    // The generator's next value after the roll is kept; it shows how many draws the roll
    // consumed.
    const std::vector<std::string> items = Roll(7);
    const uint32_t after = NextDraw();
    EXPECT_FALSE(store->mSlotMachineShown);
    EXPECT_FALSE(store->mShowExtraLabSlot);
    EXPECT_EQ(items.size(), 3u);
    // Replaying seed 7 with draws over 3, 2 and 1 candidates picks three limbs without repeats;
    // any extra draw, such as a thinning draw or a spin, would leave the generator elsewhere and
    // change the next value.
    SeedRandom(7);
    RandomInt(3);
    RandomInt(2);
    RandomInt(1);
    EXPECT_EQ(NextDraw(), after) << "the three draws of the fill only";

    // One more candidate than slots: the machine, and the advert.
    Unlock({ "limbd" });
    Roll(7);
    EXPECT_TRUE(store->mSlotMachineShown);
    EXPECT_TRUE(store->mShowExtraLabSlot);
}

TEST_F(LabOfferTest, AHelmetJustWonAndTheNewBuddyAreOfferedWhateverTheDrawsLeavingOneLimbSlot)
{
    Unlock({ "limba", "limbb", "limbc", "limbd", "helma", "helmb" });
    world.Profile().SetHelmetType("helma");
    world.Profile().AddLastDnaUnlocked("helmb");
    world.Profile().SetString("newbuddy", "testbuddya");
    Build();
    // Across 30 seeds the order never changes: one limb, then the new buddy, then the just-won
    // helmet. The buddy and helmet take two of the three slots whatever the draws.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const std::vector<std::string> items = Roll(seed);
        ASSERT_EQ(items.size(), 3u) << seed;
        EXPECT_EQ(world.app->GetItemType(items[0]), ItemInfo::TYPE_LIMB) << seed;
        EXPECT_EQ(items[1], "testbuddya") << seed;
        EXPECT_EQ(items[2], "helmb") << seed;
    }
}

TEST_F(LabOfferTest, OnTheFirstLapNewLimbsTakeTheSlotsAndTheWornPickMayAddOneMore)
{
    // The creature wears a turtle leg (a class of the game).
    AddKind("turtleleg", ItemInfo::TYPE_LIMB, 0);
    // As many candidates as slots: no worn limb is thinned out.
    Unlock({ "limbb", "limbc", "turtleleg", "helma" });
    // A first lap: the last-unlocked limbs limbb and limbc take the limb slots before any draw.
    world.Profile().SetGameLapsCompleted(0);
    world.Profile().AddLastDnaUnlocked("limbb");
    world.Profile().AddLastDnaUnlocked("limbc");
    world.Profile().AddLastDnaUnlocked("helma");
    // The worn turtle leg is a candidate only if the player can pay for it; "tentacle" is worn but
    // not unlocked.
    world.Profile().SetList("legtypes", { "turtleleg", "tentacle" });
    Build();
    ASSERT_EQ(store->mKrelhead->GetNumLegs(), 2);
    for (const bool affordable : { false, true }) {
        world.Profile().SetMoney(100);
        // With 100 money, a price of 100 is affordable and 101 is not, so the worn pick joins only
        // in the first case.
        SetPrice("turtleleg", affordable ? 100 : 101);
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            std::vector<std::string> expected = { "limbb", "limbc" };
            if (affordable)
                expected.push_back("turtleleg");
            expected.push_back("helma");
            EXPECT_EQ(Roll(seed), expected) << seed << " " << affordable;
        }
    }
}

TEST_F(LabOfferTest, AnUnaffordableLimbIsTakenOnlyOnItsSecondDrawInARowAndTheSpinTakesEveryDraw)
{
    Unlock({ "limba", "limbb", "limbc", "limbd" });
    // One limb slot, and limba and limbb (pool indices 0 and 1) cost 100 against 50 money, so any
    // draw below 2 is unaffordable.
    world.Profile().SetLegChoiceCount(1);
    world.Profile().SetMoney(50);
    SetPrice("limba", 100);
    SetPrice("limbb", 100);
    Build();
    // Seeds whose draws of four go: unaffordable, affordable; and
    // unaffordable twice.
    const auto findSeed = [](bool secondUnaffordable) {
        for (uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            const uint32_t first = RandomInt(4);
            const uint32_t second = RandomInt(4);
            if (first < 2 && (second < 2) == secondUnaffordable)
                return std::make_pair(seed, std::make_pair(first, second));
        }
    };
    const std::vector<std::string> pool = { "limba", "limbb", "limbc", "limbd" };
    const auto [oneMiss, missDraws] = findSeed(false);
    // One miss: the unaffordable first draw is skipped and the affordable second is taken.
    EXPECT_EQ(Roll(oneMiss), std::vector<std::string>({ pool[missDraws.second] }));
    const auto [twoMisses, twoDraws] = findSeed(true);
    // Two misses in a row: the unaffordable limb is taken on its second draw.
    EXPECT_EQ(Roll(twoMisses), std::vector<std::string>({ pool[twoDraws.second] }));
    // The spin takes the first draw even when it cannot be paid for.
    EXPECT_EQ(Roll(oneMiss, true), std::vector<std::string>({ pool[missDraws.first] })) << "the spin";
}

// ---------------------------------------------------------------------------
// Keeping the offer

TEST_F(LabOfferTest, AFreshOfferIsKeptAndSavedOnceAndComesBackUnchangedWithItsSoldMarks)
{
    Unlock({ "limba", "limbb", "limbc" });
    // A sold mark left from an earlier offer; the fresh roll must clear it.
    world.Profile().SetList("soldoutitems", { "limbz" });
    world.Profile().SetBool("rerolllabitems", true);
    // The save file is removed so that SaveWritten shows whether this entry wrote one.
    std::filesystem::remove(world.SaveFile());
    EnterShop();
    const std::vector<std::string> rolled = store->mLabItems;
    ASSERT_EQ(rolled.size(), 3u);
    EXPECT_EQ(world.Profile().GetList("labitems"), rolled);
    EXPECT_TRUE(world.Profile().GetList("soldoutitems").empty());
    // GetBool defaults to true here, so false means the flag was stored as cleared, not left
    // missing.
    EXPECT_FALSE(world.Profile().GetBool("rerolllabitems", true));
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_EQ(Slots().size(), 3u);
    Dispose();

    // Sold meanwhile; the next visit restores and saves nothing.
    world.Profile().SetList("soldoutitems", { rolled[1] });
    std::filesystem::remove(world.SaveFile());
    EnterShop();
    EXPECT_EQ(store->mLabItems, rolled);
    EXPECT_FALSE(world.SaveWritten());
    const std::vector<LegPanelButton*> slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_FALSE(slots[0]->mSoldOut);
    EXPECT_TRUE(slots[1]->mSoldOut);
}

// ---------------------------------------------------------------------------
// The slot buttons

TEST_F(LabOfferTest, TwoLimbsABuddyAndAHelmetFillFourCellsWithTheBigOnesCentred)
{
    world.Profile().SetList("labitems", { "limba", "limbb", "testbuddya", "helma" });
    EnterShop();
    const std::vector<LegPanelButton*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    // Limb slots number from 10 in order; the buddy and helmet slots use their fixed store ids.
    const int ids[] = { 10, 11, Store::kBuddySlotId, Store::kHelmetSlotId };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i]->mId, ids[i]) << i;
        // Prices in the lab's orange.
        EXPECT_EQ(slots[i]->mCaptionColor.r, 211) << i;
        EXPECT_EQ(slots[i]->mCaptionColor.g, 79) << i;
        EXPECT_EQ(slots[i]->mCaptionColor.b, 0) << i;
    }
    // Cells are 203 pixels across, starting at 30, with rows 150 apart starting at 23; smaller
    // slots are centred in their cell both ways.
    EXPECT_EQ(slots[0]->mX, 30);
    EXPECT_EQ(slots[1]->mX, 30 + 203);
    EXPECT_EQ(slots[0]->mY, 23);
    // The buddy ends the first row, the helmet starts the second.
    EXPECT_EQ(slots[2]->mX, 30 + 2 * 203 + (203 - kBigSlotWidth) / 2);
    EXPECT_EQ(slots[2]->mY, 23 + (kLimbSlotHeight - kBigSlotHeight) / 2);
    EXPECT_EQ(slots[3]->mX, 30 + (203 - kBigSlotWidth) / 2);
    EXPECT_EQ(slots[3]->mY, 23 + 150 + (kLimbSlotHeight - kBigSlotHeight) / 2);
    EXPECT_EQ(store->GetBuddyButton(), slots[2]);
    EXPECT_EQ(store->GetHelmetButton(), slots[3]);
    // Focus: along the row, and up from the second row.
    EXPECT_EQ(slots[1]->mFocusLeft, slots[0]);
    EXPECT_EQ(slots[0]->mFocusRight, slots[1]);
    // The helmet's up neighbour is the slot above it, and its right neighbour is the buddy, the
    // next button in the list rather than a cell to its right.
    EXPECT_EQ(slots[3]->mFocusUp, slots[0]);
    EXPECT_EQ(slots[3]->mFocusRight, slots[2]);
}

// The helmet repair has no item record: its slot is named by the repair's
// own text, as the repair button is, not by the bare item name, and shows
// no price (the repair button shows what the repair costs; the slot's 0
// read as a free repair).
TEST_F(LabOfferTest, TheHelmetRepairsSlotIsNamedByTheRepairsTextAndShowsNoPrice)
{
    GameWorld::AddStrings("helmetrepair=Mend\n");
    world.Profile().SetList("labitems", { "helmetrepair", "limba" });
    EnterShop();
    const std::vector<LegPanelButton*> slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    // The slot keeps the bare item name for the purchase while showing the repair's text.
    EXPECT_EQ(slots[0]->GetItemName(), "helmetrepair");
    EXPECT_EQ(slots[0]->mLabel, u"Mend");
    EXPECT_TRUE(slots[0]->mCaption.empty());
    EXPECT_EQ(slots[1]->mLabel, world.app->GetItemLabel("limba"));
    EXPECT_FALSE(slots[1]->mCaption.empty());
}

TEST_F(LabOfferTest, TheBuddySlotPastItsPricesAsksTheLastAndWithoutPricesTheBuddysOwn)
{
    // The buddy's own price, used only when the store has no buddy price list.
    SetPrice("testbuddya", 77);
    world.Profile().SetList("labitems", { "testbuddya" });
    // The price is the list entry at the number of buddies owned, held at the last entry: 0 owned
    // gives 300, and 1, 2 or 3 give 600.
    const struct {
        std::vector<int> prices;
        std::vector<std::string> owned;
        int price;
    } cases[] = {
        { { 300, 600 }, {}, 300 },
        { { 300, 600 }, { "x" }, 600 },
        { { 300, 600 }, { "x", "y" }, 600 },
        { { 300, 600 }, { "x", "y", "z" }, 600 },
        { {}, { "x" }, 77 },
    };
    for (const auto& c : cases) {
        world.Profile().SetList("ownedbuddies", c.owned);
        Build();
        // The list is set after Build but before the store is added to the manager, where the
        // buddy slot's price is read.
        store->mBuddyPrices = c.prices;
        manager.AddWidget(store);
        ASSERT_NE(store->GetBuddyButton(), nullptr);
        EXPECT_EQ(store->GetBuddyButton()->mPrice, c.price) << c.owned.size();
        Dispose();
    }
}

TEST_F(LabOfferTest, ASaleTakesTheDiscountRoundedDownToFivesAndNeverBelowFive)
{
    world.Profile().SetList("labitems", { "limba", "limbb" });
    const struct {
        const char* item;
        int price;
        int salePrice;
    } cases[] = { { "limba", 130, 95 }, { "limba", 6, 5 }, { "limbb", 200, 150 } };
    for (const auto& c : cases) {
        SetPrice(c.item, c.price);
        world.Profile().SetString("saleitem", c.item);
        EnterShop();
        for (LegPanelButton* slot : Slots()) {
            const bool onSale = slot->mItemName == c.item;
            EXPECT_EQ(slot->mOnSale, onSale) << c.item;
            if (onSale) {
                EXPECT_EQ(slot->mPrice, c.salePrice) << c.price;
                EXPECT_EQ(slot->mCaption, FormatPrice(c.salePrice, true));
                // A sale price is captioned in green instead of the lab's orange.
                EXPECT_EQ(slot->mCaptionColor.g, 255);
                EXPECT_EQ(slot->mCaptionColor.r, 0);
            }
        }
        Dispose();
    }
}

TEST_F(LabOfferTest, TheExtraSlotTakesTheNextCellAndNeverReactsToThePointerOrTheFocus)
{
    world.Profile().SetList("labitems", { "limba", "limbb", "limbc" });
    world.Profile().SetBool("showextralabslot", true);
    // The advert needs both the stored flag and at least one shell shop visit; the second half
    // sets the visits to 0 and it disappears.
    world.Profile().SetInt("shellshopvisits", 1);
    EnterShop();
    NextItemButton* extra = store->mLegPanel->mNextItemButton;
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(store->mLegPanel->mButtons.back(), extra);
    // Id -1 keeps it out of the store's slot ids.
    EXPECT_EQ(extra->mId, -1);
    // The first cell of the second row.
    EXPECT_EQ(extra->mX, 30 + (203 - extra->mWidth) / 2);
    EXPECT_EQ(extra->mY, 23 + 150 + (kLimbSlotHeight - extra->mHeight) / 2);
    // An update runs so the panel settles hover and enabled state: the advert ignores the pointer
    // but is not greyed out.
    manager.UpdateFrame();
    EXPECT_FALSE(extra->mMouseVisible);
    EXPECT_FALSE(extra->mDisabled);
    for (LegPanelButton* slot : Slots())
        EXPECT_NE(slot->mFocusRight, extra);
    EXPECT_NE(store->mEnemyPreviewButton->mFocusUp, extra);

    // Without a shell shop visit the advert stays away.
    Dispose();
    world.Profile().SetInt("shellshopvisits", 0);
    EnterShop();
    EXPECT_EQ(store->mLegPanel->mNextItemButton, nullptr);
}

TEST_F(LabOfferTest, ASlotsNameTakesTheBigFaceWhenItFitsItsButtonAndTheLabelFaceOtherwise)
{
    // Big letters 14 pixels wide, label letters 10; a limb slot is 170
    // wide, so nine big letters fit and ten do not.
    world.resources->AddLoadedFont("FONT_BUTTON_LAB_BIG", std::make_unique<FixedFont>(8, 12, 14));
    world.resources->AddLoadedFont("FONT_BUTTON_LAB", std::make_unique<FixedFont>(8, 12, 10));
    // Nine and ten characters put the two names either side of the fit described above.
    world.app->FindItem("limba")->mLabel = u"Ninechars";
    world.app->FindItem("limbb")->mLabel = u"Ten chars.";
    for (const char* item : { "limba", "limbb" })
        world.Profile().AddToList("labitems", false, item);
    EnterShop();
    const std::vector<LegPanelButton*> slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_NE(slots[0]->mFont, nullptr);
    ASSERT_NE(slots[1]->mFont, nullptr);
    // The width of one letter tells which face each slot was given.
    EXPECT_EQ(slots[0]->mFont->StringWidth(u"x"), 14);
    EXPECT_EQ(slots[1]->mFont->StringWidth(u"x"), 10);
}

TEST_F(LabOfferTest, ASlotOutsideTheViewBandIsNotHoverableAndShowsNoPrice)
{
    world.Profile().SetList("labitems", { "limba", "limbb", "limbc", "limbd" });
    EnterShop();
    AppLib::LegPanel::ButtonPanel* panel = store->mLegPanel->mButtonPanel;
    // The view band is in screen coordinates, and slots are placed relative to the panel's top, so
    // the panel's absolute top is subtracted.
    const int viewTop = panel->mViewRect.y;
    const int viewBottom = viewTop + panel->mViewRect.height;
    const int panelTop = panel->GetAbsPos().y;
    const std::vector<LegPanelButton*> slots = Slots();
    // Above the band, wholly inside, and reaching its lower edge.
    slots[0]->Resize(0, viewTop - panelTop - 1, slots[0]->mWidth, slots[0]->mHeight);
    slots[1]->Resize(0, viewTop - panelTop, slots[1]->mWidth, slots[1]->mHeight);
    slots[2]->Resize(0, viewBottom - panelTop - slots[2]->mHeight, slots[2]->mWidth, slots[2]->mHeight);
    // Hover visibility is recomputed only when the panel updates, so the moved slots are checked
    // after it.
    panel->Update();
    EXPECT_FALSE(slots[0]->mMouseVisible);
    EXPECT_TRUE(slots[1]->mMouseVisible);
    EXPECT_FALSE(slots[2]->mMouseVisible);
    for (size_t i = 0; i < 3; ++i) {
        // Whether the price shows is decided while drawing, so each slot is drawn before its flag
        // is read.
        slots[i]->DrawAll(world.device);
        EXPECT_EQ(slots[i]->mShowCaption, i == 1) << i;
    }
}

// ---------------------------------------------------------------------------
// The states

TEST_F(LabOfferTest, TheFirstUpdateAfterEnteringZoomsIntoTheShopWithTheDoor)
{
    Enter();
    // Entering alone leaves the store in its intro, with no door sound yet.
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_INTRO);
    EXPECT_EQ(PlayedCount(kDoorSoundId), 0u);
    // The first update moves to shopping, plays the door once, starts the zoom-in animation and
    // shows the lab's buttons with Done focused.
    manager.UpdateFrame();
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(PlayedCount(kDoorSoundId), 1u);
    EXPECT_TRUE(store->mZooming);
    EXPECT_EQ(store->mBGAnim->GetAnim()->GetCurrentLabel(), "zoomin");
    EXPECT_TRUE(store->mLegPanel->mVisible);
    EXPECT_TRUE(store->mDoneButton->mVisible);
    EXPECT_EQ(manager.mFocusWidget, store->mDoneButton);
    // Zooming in again from the shop: no door.
    store->ZoomIn();
    EXPECT_EQ(PlayedCount(kDoorSoundId), 1u);
}

// What one slot machine did, in update steps of 0.01 s from its start.
struct MachineRun {
    int endUpdate = -1;
    // Updates where another slot stopped while the machine still turned; the stop that comes with
    // the end is not recorded here.
    std::vector<int> stopUpdates;
    std::vector<int> tickUpdates;
};

class SlotMachineTest : public LabOfferTest {
protected:
    // A fresh offer of three limbs from four candidates, kept, in the
    // shop; then the machine started with "slotmachineseen" at seen.
    MachineRun RunMachine(int seen)
    {
        Unlock({ "limba", "limbb", "limbc", "limbd" });
        world.Profile().SetInt("slotmachineseen", seen);
        // The reroll flag forces a fresh roll, which is what starts the slot machine on entry.
        world.Profile().SetBool("rerolllabitems", true);
        EnterShop();
        kept = world.Profile().GetList("labitems");
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SLOT_MACHINE);
        // The machine started again in the shop, its clock at 0 (no door,
        // no zoom).
        store->mState = AppLib::STORE_STATE_SHOPPING;
        store->ZoomIn();
        MachineRun run;
        // At most 600 updates, 6 s, more than the longest machine's 3.75 s.
        for (int update = 1; update <= 600 && store->mState == AppLib::STORE_STATE_SLOT_MACHINE; ++update) {
            // The stopped count and tick count are taken before the update so that a rise can be
            // credited to that update.
            const size_t stops = StoppedSlots();
            const size_t ticks = PlayedCount(kTickSoundId);
            manager.UpdateFrame();
            if (store->mState != AppLib::STORE_STATE_SLOT_MACHINE)
                run.endUpdate = update;
            else if (StoppedSlots() > stops)
                run.stopUpdates.push_back(update);
            if (PlayedCount(kTickSoundId) > ticks)
                run.tickUpdates.push_back(update);
        }
        return run;
    }
    size_t StoppedSlots() const
    {
        // The number of slots whose state is SLOT_STOPPED.
        return static_cast<size_t>(std::count(store->mSlotStates.begin(), store->mSlotStates.end(), Store::SLOT_STOPPED));
    }
    // The offer saved in the profile when the machine began, which the machine must hand back
    // unchanged.
    std::vector<std::string> kept;
};

TEST_F(SlotMachineTest, TheFirstMachineRunsLongestAndStopsTheSlotsOneByOne)
{
    const MachineRun run = RunMachine(0);
    // 3.75 s over three slots: a stop every 1.25 s; the end stops the last.
    EXPECT_NEAR(run.endUpdate, 375, 1);
    ASSERT_EQ(run.stopUpdates.size(), 2u);
    // Each interval is counted down on its own, a step or so late.
    EXPECT_NEAR(run.stopUpdates[0], 125, 2);
    EXPECT_NEAR(run.stopUpdates[1], 250, 3);
    EXPECT_GE(PlayedCount(kStopSoundId), 1u) << "each stop sounds";
}

TEST_F(SlotMachineTest, LaterMachinesAreShorterAndTheTicksSlowOverTheLastThird)
{
    const struct {
        int seen;
        int endUpdate;
        int tickGap;
    } cases[] = { { 1, 150, 10 }, { 2, 150, 10 }, { 3, 50, 4 }, { 7, 50, 4 } };
    for (const auto& c : cases) {
        const MachineRun run = RunMachine(c.seen);
        EXPECT_NEAR(run.endUpdate, c.endUpdate, 1) << c.seen;
        EXPECT_TRUE(run.stopUpdates.empty()) << c.seen << ": no slot stops before the end";
        ASSERT_GE(run.tickUpdates.size(), 4u) << c.seen;
        EXPECT_EQ(run.tickUpdates[0], 1) << c.seen;
        EXPECT_NEAR(run.tickUpdates[1] - run.tickUpdates[0], c.tickGap, 1) << c.seen;
        // Past two thirds each gap is half again the one before.
        const size_t last = run.tickUpdates.size() - 1;
        // The last two gaps are compared so that each gap is about 1.5 times the one before: a gap
        // of 10 updates becomes about 15.
        const int lastGap = run.tickUpdates[last] - run.tickUpdates[last - 1];
        const int gapBefore = run.tickUpdates[last - 1] - run.tickUpdates[last - 2];
        EXPECT_GT(lastGap, c.tickGap) << c.seen;
        EXPECT_NEAR(lastGap, gapBefore * 1.5, 1.0) << c.seen;
        // The end: the kept offer back, the trap gone, one more machine seen.
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
        EXPECT_EQ(store->mLabItems, kept);
        EXPECT_FALSE(store->mMouseTrap->mVisible);
        // The seen counter grows by one each run, which is what shortens the later machines.
        EXPECT_EQ(world.Profile().GetInt("slotmachineseen", 0), c.seen + 1);
        for (LegPanelButton* slot : Slots())
            EXPECT_FALSE(slot->mUnfilled);
        Dispose();
    }
}

TEST_F(SlotMachineTest, TurningSlotsShowEmptyUntilTheyStop)
{
    Unlock({ "limba", "limbb", "limbc", "limbd" });
    world.Profile().SetBool("rerolllabitems", true);
    EnterShop();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_SLOT_MACHINE);
    EXPECT_TRUE(store->mMouseTrap->mVisible);
    std::vector<LegPanelButton*> slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    // A slot is drawn empty while it turns.
    EXPECT_TRUE(slots[1]->mUnfilled);
    for (int update = 0; update < 300 && store->mSlotStates[0] != Store::SLOT_STOPPED; ++update)
        manager.UpdateFrame();
    // The next tick shows the stopped slot's kept item.
    const size_t ticks = PlayedCount(kTickSoundId);
    // A stopped slot is refilled only on the next tick, so the test waits up to 30 updates for
    // that tick.
    for (int update = 0; update < 30 && PlayedCount(kTickSoundId) == ticks; ++update)
        manager.UpdateFrame();
    slots = Slots();
    EXPECT_FALSE(slots[0]->mUnfilled);
    EXPECT_EQ(slots[0]->mItemName, world.Profile().GetList("labitems")[0]);
    // The slot next in line is already filled at that tick while the last stays empty.
    EXPECT_FALSE(slots[1]->mUnfilled) << "next to stop";
    EXPECT_TRUE(slots[2]->mUnfilled);
}

TEST_F(SlotMachineTest, ASlotDraggedOntoTheCreatureWhileTheMachineTurnsHitsTheTrapAndTheMachineStillEnds)
{
    Unlock({ "limba", "limbb", "limbc", "limbd" });
    for (const char* limb : { "limba", "limbb", "limbc", "limbd" })
        SetPrice(limb, 40);
    // Three limbs worn, prices of 40 and 1000 money, so a drop that reached the creature could buy
    // and fit a limb.
    world.Profile().SetLegTypeCount(3);
    world.Profile().SetBool("rerolllabitems", true);
    world.Profile().SetMoney(1000);
    EnterShop();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_SLOT_MACHINE);
    kept = world.Profile().GetList("labitems");
    const std::vector<std::string> limbs = world.Profile().GetLegTypes();
    // The panel on the screen, a slot under the pointer.
    store->mLegPanel->Move(100, 100);
    const std::vector<LegPanelButton*> slots = Slots();
    ASSERT_FALSE(slots.empty());
    const Point corner = slots[0]->GetAbsPos();
    const int slotX = corner.x + slots[0]->mWidth / 2;
    const int slotY = corner.y + slots[0]->mHeight / 2;
    const Vec2 head = store->mKrelhead->GetPos();
    // Pressed on the slot, carried to the creature and dropped there.
    manager.MouseMove(slotX, slotY);
    manager.MouseDown(slotX, slotY, 1, 1);
    manager.UpdateFrame();
    // The pointer is carried 60 pixels below the creature's head before the drop.
    manager.MouseMove(static_cast<int>(head.x), static_cast<int>(head.y) + 60);
    manager.UpdateFrame();
    manager.MouseUp(static_cast<int>(head.x), static_cast<int>(head.y) + 60, 1);
    // The drag ends with the release even though the machine is turning.
    EXPECT_EQ(store->mDragButton, nullptr);
    for (int update = 0; update < 600 && store->mState == AppLib::STORE_STATE_SLOT_MACHINE; ++update)
        manager.UpdateFrame();
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(store->mLabItems, kept);
    EXPECT_FALSE(store->mMouseTrap->mVisible);
    // Money and worn limbs unchanged show the drop bought nothing.
    EXPECT_EQ(world.Profile().GetMoney(), 1000);
    EXPECT_EQ(world.Profile().GetLegTypes(), limbs);
}

TEST_F(SlotMachineTest, AFirstMachineWithNoItemsStopsNoSlotEarlyAndStillEnds)
{
    EnterShop();
    // Emptying the items and setting the shown flag makes ZoomIn start a machine with no slots to
    // stop.
    store->mLabItems.clear();
    store->mSlotMachineShown = true;
    store->ZoomIn();
    // With no slots the stop interval stays 0, so no slot timer runs before the end.
    EXPECT_EQ(store->mSlotStopInterval, 0.0f);
    EXPECT_EQ(store->mSlotStopTimer, 0.0f);
    for (int update = 0; update < 400 && store->mState == AppLib::STORE_STATE_SLOT_MACHINE; ++update)
        manager.UpdateFrame();
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(PlayedCount(kStopSoundId), 1u) << "only the end";
}

// ---------------------------------------------------------------------------
// The upkeep of the buttons

TEST_F(LabOfferTest, ANewCreatureOfTwoLimbsIsShownHowToGrowAThirdOnceItCanPay)
{
    GameWorld::AddStrings("storefirstlimb=Grow a third limb\n");
    // Counts the hint's strings drawn in one full draw of the store.
    const auto HintTextsDrawn = [this]() {
        world.device->ClearLog();
        store->Draw(world.device);
        size_t count = 0;
        for (const DeviceCall& call : world.device->CallsOf("DrawString"))
            count += call.text == u"Grow a third limb" ? 1 : 0;
        return count;
    };
    // A creature with two limbs and no lap or level played yet; the third limb costs 100, so 99
    // money gives no hint and 100 does.
    world.Profile().SetLegTypeCount(2);
    world.Profile().SetLevel(0, 1);
    world.Profile().SetHighestLevelNum(0);
    world.Profile().SetHighestSublevelNum(0);
    for (const int money : { 99, 100 }) {
        world.Profile().SetMoney(money);
        Enter();
        manager.UpdateFrame();
        EXPECT_EQ(store->mAddLegButton->mPrice, 100) << "the price of a third limb";
        if (money < 100) {
            EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
            Dispose();
            continue;
        }
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_LIMB_HINT);
        EXPECT_TRUE(store->mAddLegButton->mVisible);
        EXPECT_TRUE(store->mAddLegButton->mPulsing);
        EXPECT_FALSE(store->mDoneButton->mVisible);
        EXPECT_FALSE(store->mLegPanel->mVisible);
        EXPECT_EQ(manager.mFocusWidget, store->mAddLegButton);
        // The hint says what it waits for.
        EXPECT_EQ(HintTextsDrawn(), 1u);

        // Enter on the hinted button grows the limb; after the pause the
        // lab zooms in.
        manager.KeyDown(Platform::KeyReturn);
        manager.KeyChar(13);
        manager.KeyUp(Platform::KeyReturn);
        EXPECT_EQ(store->mKrelhead->GetNumLegs(), 3);
        // The limb costs all 100, and the next one is priced at 200 once the lab is back to
        // shopping.
        EXPECT_EQ(world.Profile().GetMoney(), 0);
        EXPECT_FALSE(store->mAddLegButton->mPulsing);
        // The pause and zoom-in take time, so the test waits up to 200 updates for shopping.
        for (int update = 0; update < 200 && store->mState != AppLib::STORE_STATE_SHOPPING; ++update)
            manager.UpdateFrame();
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
        EXPECT_TRUE(store->mDoneButton->mVisible);
        EXPECT_EQ(store->mAddLegButton->mPrice, 200);
        EXPECT_EQ(HintTextsDrawn(), 0u);
        Dispose();
    }
}

// The hint can come on after the shop gave Done the focus (here the money
// for a third limb arrives while the shop shows): it hides Done, and a
// focus left on the hidden button took every key (Enter, Escape, Tab, the
// arrows) while the glowing add-a-limb button waited, with no way out.
TEST_F(LabOfferTest, AHintComingOnAfterTheShopMovesTheFocusToTheAddALimbButtonThatEnterBuys)
{
    world.Profile().SetLegTypeCount(2);
    world.Profile().SetLevel(0, 1);
    world.Profile().SetHighestLevelNum(0);
    world.Profile().SetHighestSublevelNum(0);
    world.Profile().SetMoney(99);
    EnterShop();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    ASSERT_EQ(manager.mFocusWidget, store->mDoneButton);

    // The money arrives while the shop already shows, so the hint starts on the next update.
    world.Profile().SetMoney(300);
    manager.UpdateFrame();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_LIMB_HINT);
    ASSERT_FALSE(store->mDoneButton->mVisible);
    // The focus leaves the hidden Done one update after the hint starts.
    manager.UpdateFrame();
    EXPECT_EQ(manager.mFocusWidget, store->mAddLegButton);

    manager.KeyDown(Platform::KeyReturn);
    manager.KeyChar(13);
    manager.KeyUp(Platform::KeyReturn);
    EXPECT_EQ(store->mKrelhead->GetNumLegs(), 3);
    // 300 minus the limb's 100.
    EXPECT_EQ(world.Profile().GetMoney(), 200);
    // Done is shown again and focused only after the zoom ends, hence the wait for both
    // conditions.
    for (int update = 0; update < 300 && !(store->mState == AppLib::STORE_STATE_SHOPPING && !store->mZooming);
         ++update)
        manager.UpdateFrame();
    EXPECT_TRUE(store->mDoneButton->mVisible);
    EXPECT_EQ(manager.mFocusWidget, store->mDoneButton) << "Enter then leaves";
}

TEST_F(LabOfferTest, WithAnEmptyOfferTheUpArrowLeadsFromDoneToTheAddALimbButton)
{
    // Three limbs and no lab items leave the slot panel empty, so Up from Done has no slot to
    // reach.
    world.Profile().SetLegTypeCount(3);
    world.Profile().SetMoney(1000);
    EnterShop();
    ASSERT_TRUE(store->mLegPanel->mButtons.empty());
    ASSERT_EQ(manager.mFocusWidget, store->mDoneButton);
    manager.KeyDown(Platform::KeyUp);
    EXPECT_EQ(manager.mFocusWidget, store->mAddLegButton);
}

// Tab goes round the lab's shown buttons in reading order and comes back to
// Done: the extra life, the add-a-limb button, the slots (not the extra-slot
// advertisement), the refresh below them, the enemy preview. While the
// first limb is hinted nothing else shows: not the slots either, whose
// panel is hidden.
TEST_F(LabOfferTest, TabGoesRoundTheShownButtonsInReadingOrder)
{
    world.Profile().SetLegTypeCount(3);
    world.Profile().SetMoney(1000);
    // Every optional lab button is switched on so that each appears in the Tab round.
    world.Profile().SetBool("storecontinues", true);
    world.Profile().SetBool("refresherbought", true);
    world.Profile().SetBool("storepreviewpanel", true);
    world.Profile().SetBool("showextralabslot", true);
    world.Profile().SetInt("shellshopvisits", 1);
    Unlock({ "limba", "limbb" });
    for (const char* item : { "limba", "limbb" })
        world.Profile().AddToList("labitems", false, item);
    EnterShop();
    ASSERT_NE(store->mLegPanel->mNextItemButton, nullptr);
    ASSERT_EQ(manager.mFocusWidget, store->mDoneButton);
    const std::vector<AppLib::AnimButtonWidget*>& slots = store->mLegPanel->mButtons;
    // The advert is among the panel's buttons but is skipped by Tab.
    ASSERT_EQ(slots.size(), 3u) << "two slots and the advertisement";
    EXPECT_EQ(TabRound(manager),
        std::vector<AppLib::Widget*>({ store->mExtraLifeButton, store->mAddLegButton, slots[0], slots[1],
            store->mRefreshButton, store->mEnemyPreviewButton }));
    EXPECT_EQ(manager.mFocusWidget, store->mDoneButton);
    Dispose();

    // The second half builds the first-limb hint: two limbs, no lap done, no level played.
    world.Profile().SetLegTypeCount(2);
    world.Profile().SetGameLapsCompleted(0);
    world.Profile().SetLevel(0, 1);
    world.Profile().SetHighestLevelNum(0);
    world.Profile().SetHighestSublevelNum(0);
    Enter();
    manager.UpdateFrame();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_LIMB_HINT);
    ASSERT_EQ(manager.mFocusWidget, store->mAddLegButton);
    // With only the hinted button shown, Tab moves nowhere and the focus stays on it.
    EXPECT_EQ(TabRound(manager), std::vector<AppLib::Widget*>());
    EXPECT_EQ(manager.mFocusWidget, store->mAddLegButton);
}

TEST_F(LabOfferTest, ThePlayedCreatureOrAFullRingIsNotHinted)
{
    const struct {
        const char* what;
        int limbs;
        int laps;
        int lastPlayed;
        bool addLegShown;
    } cases[] = {
        { "a lap done", 2, 1, -1, true },
        { "a level played", 2, 0, 1, true },
        { "three limbs", 3, 0, -1, true },
        { "all limbs", 8, 0, -1, false },
    };
    for (const auto& c : cases) {
        world.Profile().SetLegTypeCount(c.limbs);
        world.Profile().SetMaxLapsCompleted(c.laps);
        // -1 stands for no level played.
        world.Profile().SetLastLevelPlayed(c.lastPlayed);
        world.Profile().SetMoney(1000);
        EnterShop();
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING) << c.what;
        EXPECT_TRUE(store->mDoneButton->mVisible) << c.what;
        EXPECT_EQ(store->mAddLegButton->mVisible, c.addLegShown) << c.what;
        EXPECT_FALSE(store->mAddLegButton->mPulsing) << c.what;
        Dispose();
    }
}

TEST_F(LabOfferTest, AnExtraLifeCostsTheStartingSublevelsBaseAndStepOrAShareOfTheMoneyWhenEndless)
{
    // Three sublevels, of which only the first carries the extra-life prices: a base of 100 and a
    // step of 50.
    LevelsManager::Level level;
    level.mSublevels.resize(3);
    level.mSublevels[0].mAttributes = { { "extralifebasecost", "100" }, { "extralifecostinc", "50" } };
    // Both levels are copies of the one above, so the second must be cleared to price nothing.
    world.app->mLevelsManager->mLevels = { level, level };
    // The second level prices nothing itself.
    world.app->mLevelsManager->mLevels[1].mSublevels[0].mAttributes.clear();
    const struct {
        const char* what;
        const char* gameType;
        int startLevel;
        int startSublevel;
        int bought;
        int money;
        int price;
    } cases[] = {
        { "the starting sublevel", "normal", 0, 0, 2, 0, 200 },
        { "back to the first", "normal", 0, 2, 0, 0, 100 },
        { "back over a level", "normal", 1, 1, 1, 0, 150 },
        { "endless and rich", "endless", 0, 0, 0, 1000, 750 },
        { "endless and poor", "endless", 0, 0, 0, 10, 25 },
    };
    for (const auto& c : cases) {
        world.app->mGameType = c.gameType;
        world.Profile().SetInt("levelstarted", c.startLevel);
        world.Profile().SetInt("sublevelstarted", c.startSublevel);
        world.Profile().SetContinuesPurchased(c.bought);
        world.Profile().SetMoney(c.money);
        Build();
        EXPECT_EQ(store->mExtraLifeButton->mPrice, c.price) << c.what;
        EXPECT_FALSE(store->mExtraLifeButton->mSoldOut) << c.what;
        Dispose();
    }

    // No sublevel of the run prices it: sold out.
    world.app->mGameType = "normal";
    // With the only priced sublevel cleared, nothing prices the extra life and it is sold out.
    world.app->mLevelsManager->mLevels[0].mSublevels[0].mAttributes.clear();
    Build();
    EXPECT_TRUE(store->mExtraLifeButton->mSoldOut);
}

TEST_F(LabOfferTest, EachRefreshBoughtDoublesTheNextOnesPrice)
{
    for (const int bought : { 0, 1, 3 }) {
        world.Profile().SetInt("refreshespurchased", bought);
        world.Profile().SetMoney(100);
        EnterShop();
        // With 100 money: 50 and 100 can be paid, while 400 after three refreshes disables the
        // button.
        EXPECT_EQ(store->mRefreshButton->mPrice, 50 << bought) << bought;
        EXPECT_EQ(store->mRefreshButton->mDisabled, (50 << bought) > 100) << bought;
        Dispose();
    }
}

} // namespace
