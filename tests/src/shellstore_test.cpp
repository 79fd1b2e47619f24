// The shell shop: its item lists and price tables, a shop that never
// shows, the screen it builds as it joins the tree (the buttons offered,
// their layout and focus links, the list buttons' items), the price
// refresh of its upgrades and leaving the tree; then the shop in the
// running game.

#include "src/shellstore.h"

#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/language.h"
#include "appframework/pngfile.h"
#include "flow_fixture.h"
#include "src/levelsmanager.h"
#include "src/mousetrap.h"
#include "src/shellstorebutton.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/game_world.h"
#include "support/lab_pictures.h"
#include "support/run_program.h"
#include "support/sample_content.h"
#include "support/shell_store_fixture.h"
#include "support/shop_pictures.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ShellStore;
using AppLib::ShellStoreButton;
using Table = std::map<std::u16string, std::u16string>;

// ---------------------------------------------------------------------------
// The item data

TEST_F(ShellStoreTest, TheLastOrderingWordWinsAndKeysDifferingInCaseKeepTheLaterList)
{
    // "DNA0" sorts before "dna0".
    SetTable({ { u"DNA0", u"Sequence,Tentacle:5" }, { u"dna0", u"sequence,random,snakeleg:10" },
        { u"dna1", u"random,sequence,cobraleg:20" }, { u"HeartLevel0", u"DNA0,startinglegs" } });
    // Exercises the shell shop through the ShellStoreTest fixture: SetTable and SetStoreParm feed
    // the item table and the store's price parameters, and Profile sets the player's state. Build
    // constructs the shop only, which leaves every visible part null, while Enter also builds the
    // screen; Dispose sits between two builds in one test. The item-data tests read the parsed
    // lists, heart lists and item numbers, the screen tests look up list buttons with Button, and
    // the price tests change the profile and then call UpdatePrices or a button's own update. The
    // last two tests drive the shop through the screen flow and through a whole program run,
    // judging its screenshots by colour share.
    Build();

    // Both spellings of dna0 fold into one lowercase key, so only two lists remain. In map order
    // the uppercase DNA0 comes first, so dna0's list is kept; in it random follows sequence and
    // wins, while dna1's sequence follows random and wins.
    ASSERT_EQ(shop->GetItemListCount(), 2);
    EXPECT_EQ(shop->GetItemList(0).mItems, std::vector<std::string> { "snakeleg" });
    EXPECT_FALSE(shop->GetItemList(0).mSequential);
    EXPECT_TRUE(shop->GetItemList(1).mSequential);
    ASSERT_EQ(shop->mHeartLists.count("heartlevel0"), 1U);
    // Heart-list entries are lowercased too, so DNA0 is stored as dna0.
    EXPECT_EQ(shop->mHeartLists["heartlevel0"].mItems, (std::vector<std::string> { "dna0", "startinglegs" }));
    EXPECT_EQ(shop->mItemNumbers["snakeleg"], 10);
}

TEST_F(ShellStoreTest, EntriesKeepTheLaterNumberAndALockedRequiredItemDropsTheEntry)
{
    const Table table { { u"dna0", u"snakeleg:10,cobraleg:30:turtleleg,:,porcupineleg:0x20:tentacle:extra" },
        { u"dna1", u"snakeleg:15, turtleleg:bad" } };
    SetTable(table);
    // Tentacle unlocked satisfies porcupineleg's requirement; turtleleg stays locked, so cobraleg,
    // which requires it, is dropped.
    Profile().AddUnlockedItem("tentacle");
    Build();

    // A piece of colons alone names nothing; the space belongs to the name.
    EXPECT_EQ(shop->GetItemList(0).mItems, (std::vector<std::string> { "snakeleg", "porcupineleg" }));
    EXPECT_EQ(shop->GetItemList(1).mItems, (std::vector<std::string> { "snakeleg", " turtleleg" }));
    // All lists share one number map, so dna1's snakeleg:15 overwrites dna0's 10. 0x20 is read as
    // hexadecimal 32 and "bad" as 0, and cobraleg has no number because its entry was dropped.
    EXPECT_EQ(shop->mItemNumbers,
        (std::map<std::string, int> { { "snakeleg", 15 }, { "porcupineleg", 32 }, { " turtleleg", 0 } }));
    Dispose();

    // Once turtleleg is unlocked, cobraleg's requirement is met: it takes slot 1 of dna0, after
    // snakeleg, with its 30.
    Profile().AddUnlockedItem("turtleleg");
    Build();
    EXPECT_EQ(shop->mItemNumbers["cobraleg"], 30);
    EXPECT_EQ(shop->GetItemName(0, 1), "cobraleg");
}

TEST_F(ShellStoreTest, ListsAndNamesOutsideTheTableAreEmpty)
{
    SetTable({ { u"dna0", u"snakeleg:10" } });
    Build();
    // Indices below zero or past the end give an empty list or an empty name instead of failing.
    EXPECT_TRUE(shop->GetItemList(-1).mItems.empty());
    EXPECT_TRUE(shop->GetItemList(1).mItems.empty());
    EXPECT_EQ(shop->GetItemName(0, -1), "");
    EXPECT_EQ(shop->GetItemName(0, 1), "");
    EXPECT_EQ(shop->GetItemName(1, 0), "");
    EXPECT_EQ(shop->GetItemName(0, 0), "snakeleg");
    // Keys are stored lowercase and the lookup matches exactly, so the uppercase name finds
    // nothing.
    EXPECT_TRUE(shop->FindItemList("DNA0").mItems.empty());
}

TEST_F(ShellStoreTest, WithoutTheTableThereAreNoLists)
{
    // No table was set, so there is nothing to parse.
    Build();
    EXPECT_EQ(shop->GetItemListCount(), 0);
    EXPECT_TRUE(shop->mHeartLists.empty());
}

TEST_F(ShellStoreTest, ThePriceTablesEndAtTheFirstMissingNameAndStartingCashIsOrderedByAmount)
{
    SetStoreParm("Starting Legs 1 price", "100");
    SetStoreParm("Starting Legs 2 price", "200");
    SetStoreParm("Starting Legs 4 price", "400");
    SetStoreParm("Starting cash 0", "$500=80");
    SetStoreParm("Starting cash 1", "$250=40");
    SetStoreParm("Starting cash 2", "250=10");
    SetStoreParm("Starting cash 3", "$900");
    SetStoreParm("Start Lives 1 price", "60");
    SetStoreParm("lab 5 items price", "999");
    Build();

    // Legs 4 is never read, because the series stops at the missing 3.
    EXPECT_EQ(shop->mStartingLegsPrices, (std::vector<int> { 100, 200 }));
    EXPECT_TRUE(shop->mRetaliationPrices.empty());
    // Only the two "$amount=price" entries appear, keyed by amount: 250 sorts before 500 although
    // it was listed second. "250=10" and "$900" add nothing.
    EXPECT_EQ(shop->mStartingCashPrices, (std::map<int, int> { { 250, 40 }, { 500, 80 } }));
    // No "lab 4 items price": the three base slots' zeros only.
    EXPECT_EQ(shop->mLabSlotsPrices, (std::vector<int> { 0, 0, 0 }));
    // Only "Start Lives 1 price" exists, so the series holds one price.
    EXPECT_EQ(shop->mStartLivesPrices, (std::vector<int> { 60 }));
    // The series add no price names to the store.
    for (const char* missing : { "Starting Legs 3 price", "Retaliation 1 price", "Starting cash 4",
             "lab 4 items price", "Start Lives 2 price" })
        EXPECT_EQ(world.Parms().FindParm("Store", missing), nullptr) << missing;
}

TEST_F(ShellStoreTest, AShopThatNeverShowsBuildsNothingVisibleAndGoesCleanly)
{
    SetTable({ { u"dna0", u"snakeleg:10" }, { u"heartlevel0", u"dna0" } });
    Build();
    // Build alone makes no done button, panel, list buttons or shop anim and picks no music, yet
    // the mouse trap and heart UI already exist.
    EXPECT_EQ(shop->mDoneButton, nullptr);
    EXPECT_EQ(shop->mButtonPanel, nullptr);
    EXPECT_TRUE(shop->mButtons.empty());
    EXPECT_EQ(shop->mShopAnim, nullptr);
    EXPECT_EQ(shop->mMusicId, -1);
    ASSERT_NE(shop->mMouseTrap, nullptr);
    ASSERT_NE(shop->mHeartUI, nullptr);
    // Deleted without ever joining the tree (the sanitizers watch).
    delete shop;
    shop = nullptr;
    // Any deletions queued while the shop was torn down run here, inside the test.
    world.app->DoDeferredDeletes();
}

// ---------------------------------------------------------------------------
// The screen

TEST_F(ShellStoreTest, AHeartLevelAboveTheLastOffersTheLastLevelsButtons)
{
    SetTable({ { u"dna0", u"snakeleg:10" }, { u"dna1", u"cobraleg:20" }, { u"heartlevel0", u"dna0" },
        { u"heartlevel1", u"dna1,nobutton,dna1" } });
    // Five heart upgrades exceed the two defined levels, so the shop uses level 1, the last one.
    Profile().SetInt("heartupgrades", 5);
    Enter();

    EXPECT_EQ(shop->mMaxHeartLevel, 1);
    // dna0 belongs only to level 0, so its button exists but is not offered.
    EXPECT_FALSE(Button("dna0")->mAvailable);
    EXPECT_TRUE(Button("dna1")->mAvailable);
    // Named twice, offered once.
    EXPECT_EQ(shop->mButtonPanel->mWidgets.size(), 1U);
}

TEST_F(ShellStoreTest, ASequentialListSellsItsFirstLockedEntryStackedByWhatRemains)
{
    SetTable({ { u"dna0", u"sequence,snakeleg:10,cobraleg:20,turtleleg:30,porcupineleg:40,supersnake:50" },
        { u"dna1", u"sequence,snakeleg:10,cobraleg:20,kingcobraleg:40" },
        { u"dna2", u"snakeleg:10,cobraleg:20,porcupineleg:40" }, { u"heartlevel0", u"dna0,dna1,dna2" } });
    Profile().AddUnlockedItem("snakeleg");
    Profile().AddUnlockedItem("cobraleg");
    Enter();

    ShellStoreButton* sequence = Button("dna0");
    EXPECT_EQ(sequence->mItemName, "turtleleg");
    // With snakeleg and cobraleg unlocked, turtleleg is the first locked entry. The stack of 3
    // counts it and the two locked entries after it, and the price 30 is its number.
    EXPECT_EQ(sequence->mStackCount, 3);
    EXPECT_EQ(sequence->mPrice, 30);
    EXPECT_EQ(shop->mPrices[sequence->mId], 30);
    EXPECT_EQ(sequence->mCaption, u"30");
    EXPECT_EQ(sequence->mRandomSalesLeft, 0);
    // Only the last entry locked: no stack. Without a compendium name the
    // item's name is the caption.
    EXPECT_EQ(Button("dna1")->mItemName, "kingcobraleg");
    EXPECT_EQ(Button("dna1")->mLabel, u"King Cobra");
    // Kingcobraleg is the only locked entry left, so the stack count is 0.
    EXPECT_EQ(Button("dna1")->mStackCount, 0);
    // A random list sells the one entry still locked, unstacked, once.
    EXPECT_EQ(Button("dna2")->mItemName, "porcupineleg");
    EXPECT_EQ(Button("dna2")->mStackCount, 0);
    EXPECT_EQ(Button("dna2")->mRandomSalesLeft, 1);
}

TEST_F(ShellStoreTest, ARandomListsButtonIsTheListOfItsOwnKeyPastTenLists)
{
    Table table { { u"heartlevel0", u"dna2,dna10" } };
    for (int i = 0; i < 11; ++i)
        table[u"dna" + StringToWString(std::to_string(i))]
            = i == 10 ? u"random,snakeleg:5" : u"sequence,snakeleg:5";
    SetTable(table);
    Enter();
    // Sorted key order puts dna10 between dna1 and dna2, so with eleven lists a position in the
    // map differs from the number in the key. The buttons still follow their own keys: dna2 is a
    // sequence with no random sale, and dna10 is the random list.
    EXPECT_EQ(Button("dna2")->mRandomSalesLeft, 0);
    EXPECT_EQ(Button("dna10")->mRandomSalesLeft, 1);
}

TEST_F(ShellStoreTest, AnEntryWithoutANumberIsSoldOutAndNotOfferedAndAnEmptyListHidesItsButton)
{
    SetTable({ { u"dna0", u"snakeleg" }, { u"dna1", u"sequence" }, { u"heartlevel0", u"dna0,dna1" } });
    Enter();
    // An entry without a number still gives the button its label, but it counts as sold out and is
    // not offered.
    EXPECT_EQ(Button("dna0")->mLabel, u"Snake");
    EXPECT_TRUE(Button("dna0")->mSoldOut);
    EXPECT_FALSE(Button("dna0")->mAvailable);
    EXPECT_TRUE(Button("dna1")->mLabel.empty());
    EXPECT_FALSE(Button("dna1")->mAvailable);
    // The empty list's button gets no label and never reaches the panel, so the panel holds
    // nothing at all.
    EXPECT_TRUE(shop->mButtonPanel->mWidgets.empty());
}

TEST_F(ShellStoreTest, TwelveOfferedButtonsFormFourStaggeredRowsLinkedToDoneAndTheThirteenthStays)
{
    Table table;
    std::u16string offered;
    for (int i = 0; i < 13; ++i) {
        const std::u16string key = u"dna" + StringToWString(std::to_string(i));
        table[key] = u"sequence,snakeleg:5";
        offered += (i ? u"," : u"") + key;
    }
    table[u"heartlevel0"] = offered;
    SetTable(table);
    Enter();

    std::vector<ShellStoreButton*> buttons;
    for (int i = 0; i < 13; ++i)
        buttons.push_back(Button("dna" + std::to_string(i)));
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        // Each row shifts 25 left of the one above it and 158 down; button 7, in row 2 and column
        // 1, sits at x = 790 + kButtonWidth + 10 and y = 381.
        EXPECT_EQ(buttons[i]->mX, 840 - 25 * row + column * (kButtonWidth + 10)) << i;
        EXPECT_EQ(buttons[i]->mY, 65 + 158 * row) << i;
        EXPECT_EQ(buttons[i]->mFocusLeft, column > 0 ? buttons[i - 1] : nullptr) << i;
        EXPECT_EQ(buttons[i]->mFocusUp, row > 0 ? buttons[i - 3] : nullptr) << i;
        // The bottom row's down link goes to done; the others go to the button three ahead,
        // directly below.
        EXPECT_EQ(buttons[i]->mFocusDown, row < 3 ? buttons[i + 3] : shop->mDoneButton) << i;
    }
    // The thirteenth button is not placed or linked: it stays at the origin with no up or left
    // neighbour.
    EXPECT_EQ(buttons[12]->mX, 0);
    EXPECT_EQ(buttons[12]->mY, 0);
    EXPECT_EQ(buttons[12]->mFocusUp, nullptr);
    EXPECT_EQ(buttons[12]->mFocusLeft, nullptr);
    EXPECT_EQ(shop->mDoneButton->mFocusUp, buttons[11]);
    // Done links up to the last button and left to the one before it.
    EXPECT_EQ(shop->mDoneButton->mFocusLeft, buttons[10]);
    // Tab: the rows in order, then done, and round.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(buttons[i]->mTabNext, buttons[i + 1]) << i;
    EXPECT_EQ(buttons[11]->mTabNext, shop->mDoneButton);
    EXPECT_EQ(shop->mDoneButton->mTabNext, buttons[0]);
}

TEST_F(ShellStoreTest, TheNextHeartComesAtTwoThenFiveThenNinePurchases)
{
    Build();
    // The thresholds 2, 5, 9 and 14 are 3, 4 and 5 apart. From 4 purchases the next heart is at 5,
    // and at exactly 5 it moves on to 9.
    const std::pair<int, int> cases[]
        = { { 0, 2 }, { 1, 2 }, { 2, 5 }, { 4, 5 }, { 5, 9 }, { 8, 9 }, { 9, 14 } };
    for (const auto& [purchases, next] : cases) {
        Profile().SetInt("shellshoppurchases", purchases);
        EXPECT_EQ(shop->UpdateNextHeartAt(), next) << purchases;
        EXPECT_EQ(shop->mNextHeartAt, next) << purchases;
    }
}

TEST_F(ShellStoreTest, DoneReadsTryAgainAfterADeath)
{
    for (const bool killed : { false, true }) {
        Profile().SetPlayerKilled(killed);
        // Each case enters a fresh shop after the death flag is set, and disposes of it before the
        // next case.
        Enter();
        EXPECT_EQ(shop->mDoneButton->mLabel, killed ? u"TRY AGAIN" : u"DONE");
        EXPECT_TRUE(shop->HasWidget(shop->mDoneButton));
        Dispose();
    }
}

// ---------------------------------------------------------------------------
// The price refresh

TEST_F(ShellStoreTest, StartingCashSellsTheSmallestAmountAboveTheProfilesAndSellsOutAtTheLargest)
{
    SetStoreParm("Starting cash 0", "$100=10");
    SetStoreParm("Starting cash 1", "$250=25");
    SetStoreParm("Starting cash 2", "$500=50");
    Profile().SetInt("startingcash", 150);
    Enter();
    // A profile at 150 skips the 100 tier; 250 is the smallest amount above it, so it sells at
    // that tier's 25.
    EXPECT_EQ(shop->mNextStartingCash, 250);
    EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_STARTINGCASH], 25);
    EXPECT_EQ(shop->mStartingCashButton->mLabel, u"Start with " + FormatPrice(250, false));
    EXPECT_TRUE(shop->IsUpgradeAvailable(AppLib::SHELLSHOP_STARTINGCASH));

    Profile().SetInt("startingcash", 500);
    // At 500 no tier lies above the profile's amount, so the next amount and the price drop to 0
    // and the upgrade is no longer available.
    shop->UpdatePrices();
    EXPECT_EQ(shop->mNextStartingCash, 0);
    EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_STARTINGCASH], 0);
    EXPECT_TRUE(shop->mStartingCashButton->mSoldOut);
    EXPECT_FALSE(shop->IsUpgradeAvailable(AppLib::SHELLSHOP_STARTINGCASH));
}

TEST_F(ShellStoreTest, UsedUpStartingLimbsSellOutKeepingTheirCaption)
{
    SetStoreParm("Starting Legs 1 price", "100");
    SetStoreParm("Starting Legs 2 price", "200");
    Profile().SetStartingLegCount(1);
    Enter();
    ShellStoreButton* button = shop->mStartingLegsButton;
    // Count 1 offers the second starting limb at the second price, 200.
    EXPECT_EQ(button->mPrice, 200);
    EXPECT_EQ(button->mLabel, u"2 starting limbs");

    Profile().SetStartingLegCount(2);
    // The refresh runs twice to show that a repeated update keeps the sold-out state and the last
    // offer's label and caption.
    for (int refresh = 0; refresh < 2; ++refresh) {
        shop->UpdateStartingLegsButton();
        shop->UpdatePrices();
        EXPECT_TRUE(button->mSoldOut);
        EXPECT_EQ(button->mLabel, u"2 starting limbs");
        EXPECT_EQ(button->mCaption, u"200");
    }
}

TEST_F(ShellStoreTest, TheExtraLimbOffersElevenAtTheMostAndThenSellsOut)
{
    SetStoreParm("Unlock leg 11 price", "700");
    for (const int maxLegs : { 10, 11 }) {
        Profile().SetMaxLegs(maxLegs);
        Enter();
        ShellStoreButton* button = shop->mExtraLimbButton;
        EXPECT_EQ(button->mLabel, u"11 limbs") << maxLegs;
        EXPECT_EQ(button->mPrice, 700) << maxLegs;
        EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_EXTRALIMB], 700) << maxLegs;
        // At 11 limbs the offer keeps its label and price but is sold out.
        EXPECT_EQ(button->mSoldOut, maxLegs == 11) << maxLegs;
        Dispose();
    }
}

TEST_F(ShellStoreTest, EveryRetaliationLevelBoughtKeepsTheLastTextAndPrice)
{
    SetStoreParm("Retaliation 1 price", "100");
    SetStoreParm("Retaliation 2 price", "200");
    Profile().SetRetaliationLevel(1);
    Enter();
    ShellStoreButton* button = shop->mRetaliationButton;
    EXPECT_EQ(button->mLabel, u"Retaliation II");
    // Level 1 offers the second level at the second price.
    EXPECT_EQ(button->mPrice, 200);

    Profile().SetRetaliationLevel(2);
    shop->UpdatePrices();
    shop->UpdateRetaliationButton();
    EXPECT_EQ(button->mLabel, u"Retaliation II");
    EXPECT_TRUE(button->mSoldOut);
    // Past the last level the label and price of that level stay, but the button is sold out.
    EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_RETALIATION], 200);
}

TEST_F(ShellStoreTest, StartLivesPastTheListKeepTheLastPriceAndSellOut)
{
    SetStoreParm("Start Lives 1 price", "60");
    SetStoreParm("Start Lives 2 price", "90");
    Profile().SetInt("startlives", 4);
    Profile().SetInt("startlivesbought", 1);
    Enter();
    ShellStoreButton* button = shop->mStartLivesButton;
    // Four lives plus one more gives the label; one life bought selects the second price, 90.
    EXPECT_EQ(button->mLabel, u"5 lives");
    EXPECT_EQ(button->mPrice, 90);
    EXPECT_FALSE(button->mSoldOut);

    Profile().SetInt("startlivesbought", 3);
    shop->UpdatePrices();
    EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_STARTINGLIVES], 90);
    // Three bought is past the two prices: the price stays at the last one, the label no longer
    // adds one, and the button is sold out.
    EXPECT_EQ(button->mLabel, u"4 lives");
    EXPECT_TRUE(button->mSoldOut);
}

TEST_F(ShellStoreTest, WithoutAnyStartLivesPriceTheButtonIsSoldOutAtNothing)
{
    Enter();
    // With no price names at all the series is empty, so the price is 0 and the button is sold
    // out.
    EXPECT_EQ(shop->mPrices[AppLib::SHELLSHOP_STARTINGLIVES], 0);
    EXPECT_TRUE(shop->mStartLivesButton->mSoldOut);
}

TEST_F(ShellStoreTest, LabSlotsSellOutWithoutTheirMaximumAndSellTheNextSlotBelowIt)
{
    SetStoreParm("lab 4 items price", "300");
    Enter();
    // The profile's slots plus one gives 4, whose price is read from "lab 4 items price".
    EXPECT_EQ(shop->mLabSlotsButton->mLabel, u"4 lab slots");
    EXPECT_EQ(shop->mLabSlotsButton->mPrice, 300);
    Dispose();

    // An empty maximum leaves no slot to sell, so the button is both sold out and not offered.
    world.app->SetAppParm("maxstorelabslots", "");
    Enter();
    EXPECT_TRUE(shop->mLabSlotsButton->mSoldOut);
    EXPECT_FALSE(shop->mLabSlotsButton->mAvailable);
}

TEST_F(ShellStoreTest, AShelfButtonWithoutAPriceHidesOrSellsOut)
{
    SetTable({ { u"dna0", u"snakeleg:10" }, { u"dna1", u"cobraleg:20" }, { u"heartlevel0", u"dna0,dna1" } });
    Enter();
    ShellStoreButton* unnamed = Button("dna0");
    ShellStoreButton* named = Button("dna1");
    // Removing the prices and then refreshing shows both outcomes: a button without a label hides
    // without selling out, while a labelled one sells out at 0.
    shop->mPrices.erase(unnamed->mId);
    shop->mPrices.erase(named->mId);
    unnamed->mLabel.clear();
    named->mLabel = u"Cobra";
    shop->UpdatePrices();
    EXPECT_FALSE(unnamed->mAvailable);
    EXPECT_FALSE(unnamed->mSoldOut);
    EXPECT_TRUE(named->mSoldOut);
    EXPECT_EQ(shop->mPrices[named->mId], 0);
}

// ---------------------------------------------------------------------------
// Leaving

TEST_F(ShellStoreTest, LeavingTheTreeDefersTheTrapAndDoneAndDetachesTheRest)
{
    SetTable({ { u"dna0", u"snakeleg:10" }, { u"heartlevel0", u"dna0" } });
    Enter();
    MouseTrap* trap = shop->mMouseTrap;
    AppLib::Widget* done = shop->mDoneButton;
    AppLib::Widget* panel = shop->mButtonPanel;
    ASSERT_TRUE(shop->HasWidget(trap));
    // The trap is already in the shop's tree but stays hidden while no effect plays.
    ASSERT_FALSE(trap->mVisible);

    manager.RemoveWidget(shop);
    EXPECT_EQ(shop->mMouseTrap, nullptr);
    EXPECT_EQ(shop->mDoneButton, nullptr);
    // The trap and done are detached from the shop before their deferred deletion, so they no
    // longer sit in its tree.
    EXPECT_EQ(trap->mParent, nullptr);
    EXPECT_EQ(done->mParent, nullptr);
    EXPECT_TRUE(shop->mWidgets.empty());
    // The panel and its buttons stay the shop's.
    EXPECT_EQ(shop->mButtonPanel, panel);
    EXPECT_TRUE(panel->HasWidget(Button("dna0")));
    // The deferred deletion takes the trap and done, the shop the rest
    // (the sanitizers watch).
    world.app->DoDeferredDeletes();
    delete shop;
    shop = nullptr;
}

// The shop as the screen flow shows it: Enter leaves through done, and
// only Enter.
TEST(ShellStoreFlow, EnterClicksDoneAndTheScreenFlowMovesOn)
{
    FlowWorld world;
    AppLib::GameApp& app = world.App();
    ShellStore* shop = world.Show(app.mShellStore);
    // Space is taken by the shop yet starts no fade; only Enter leaves, and it leaves a screen
    // queued for the flow.
    EXPECT_TRUE(shop->KeyChar(u' '));
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));
    EXPECT_TRUE(shop->KeyChar(u'\r'));
    EXPECT_TRUE(world.Logged("GameApp::FadeOut begins"));
    EXPECT_FALSE(app.mScreenQueue.empty());
}

// ---------------------------------------------------------------------------
// The running game

// A run ended with no continue left on the generated content, under a
// virtual X server of the test's own: the death screen leads to the shell
// shop, which is saved; a list item bought shows its award screen, an
// upgrade bought earns a heart and the keeper's heart speech; done leaves.
TEST(ShellStoreProgram, ARunEndedWithoutContinuesLeadsToTheShopWhereShellsBuyAndDoneLeaves)
{
    TempDir folder;
    // The probe writes its screenshots into the temporary folder, which is also passed as its
    // argument.
    const ProgramResult result
        = RunOnSampleContent("shop_probe", { folder.Path().string() }, folder.Path().string());

    // A failed run stops here and prints the program's output rather than checking missing
    // screenshots.
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::string shot = folder.File("shellshop.png");
    // The list button of the snakes, sea green, first on the shelf.
    const auto seaGreen = [](int r, int g, int b) { return g > r + 60 && b > r + 40 && g > 100; };
    EXPECT_GT(ShareOf(shot, 850, 75, 980, 180, seaGreen), 0.3) << result.output;
    // The keeper's olive head behind the counter, left of the shelf,
    // between his eyes.
    const auto olive = [](int r, int g, int b) { return g > b + 40 && r > b + 20 && g > 80; };
    EXPECT_GT(ShareOf(shot, 312, 345, 348, 375, olive), 0.3) << result.output;
    // The button's face above the item's picture holds none of it.
    EXPECT_EQ(ShareOf(shot, 850, 75, 980, 115, olive), 0.0) << result.output;

    // The award screen covers the shop: no list button shows through.
    EXPECT_EQ(ShareOf(folder.File("shellaward.png"), 850, 75, 980, 180, seaGreen), 0.0) << result.output;
    // The heart speech: the white bubble over the window, left of the
    // keeper, and the keeper still seen under it.
    const std::string bought = folder.File("shellbought.png");
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    // Most of the band must be near-white for the bubble to count as drawn there.
    EXPECT_GT(ShareOf(bought, 100, 260, 400, 310, white), 0.5) << result.output;
    EXPECT_GT(ShareOf(bought, 312, 345, 348, 375, olive), 0.3) << result.output;
}

} // namespace TEST_FILE_SCOPE
