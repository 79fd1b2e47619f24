/*
 * Tests the medals screen, which the application shows over a faked world: a 1366 x 768 device
 * that logs draws, blank pictures in the archive, fixed-width fonts, sounds and medal texts. The
 * screen orders the nine medal tiles as ready, then locked, then collected. It lays them out in
 * rows and pages from the size of the backing picture, and links the focus between the done,
 * collect and page buttons. Collecting a tile pays its award at once and unlocks the achievement.
 * It also queues one gold shell per ten shells; the shells launch one by one, rise, home on the
 * shell bank and add to its count. The last tests check each tile's text and drawing, the keys,
 * and the freeing of everything when the screen is deleted mid-flight.
 */
#include "src/medalsscreen.h"

#include "appframework/platform/keys.h"
#include "award_fixture.h"
#include "src/medals.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/image_fixtures.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

using MedalWidget = MedalsScreen::MedalWidget;
using Shell = MedalsScreen::Shell;

// Ids the two sounds are loaded under; SoundsOf counts plays by these ids.
constexpr int kLaunchSound = 61;
constexpr int kLandSound = 62;
// The player's shells before any medal is collected.
constexpr int kStartShells = 100;
// The gold shell's worth without a "Shell - GOLD" parameter.
constexpr int kGoldShell = 5;
// Sizes of the blank pictures; the drawing tests derive their positions from them.
constexpr int kIconWidth = 24;
constexpr int kIconHeight = 20;
constexpr int kPictureSize = 110;
constexpr int kPlaceholderSize = 90;

// Width and height of the backing picture, which sets each tile's size.
struct Size {
    int width;
    int height;
};

// Three tiles a row and two rows a page: nine tiles on two pages.
constexpr Size kTwoRows { 400, 250 };

// The archive's pictures of the screen, with the backing of the size (none
// without one), and every medal's own picture.
std::map<std::string, std::string> MedalPictures(std::optional<Size> backing)
{
    // The backdrop, the placeholder and the currency icon are always in the archive.
    std::map<std::string, std::string> files = {
        { "images/medalsscreen/medal_bg.png", BlankPng(64, 48) },
        { "images/medalsscreen/empty_medal.png", BlankPng(kPlaceholderSize, kPlaceholderSize) },
        { "images/ui/shell_currency_symbol.png", BlankPng(kIconWidth, kIconHeight) },
    };
    // Without a backing, both backing pictures are left out; the NoBacking layout case shows that
    // this makes the tiles zero-sized.
    if (backing) {
        files["images/medalsscreen/medal_backing.png"] = BlankPng(backing->width, backing->height);
        files["images/medalsscreen/medal_backing_collected.png"] = BlankPng(backing->width, backing->height);
    }
    // Every medal's picture sits at its table image path plus ".png".
    for (int i = 0; i < kNumMedals; ++i)
        files[std::string(GetMedalInfo(i)->mImagePath) + ".png"] = BlankPng(kPictureSize, kPictureSize);
    return files;
}

// The award screens' world (1366 x 768, a device that measures text, the
// done button's anim and face, a recording music interface, the fake
// store, seeded random numbers) with what the medals screen shows: its
// pictures built into the archive, the collect and page buttons' anims
// (100 x 40 and 120 x 44), the fonts (the tile's 10 pixels a character),
// the sounds and the medals' texts. Every medal but "medal_endlessoceanmaster"
// has texts; "medal_chickens" pays 7 shells, "medal_bees" 25, the others
// 10 times their table position. The player has 100 shells.
class MedalsScreenTest : public AwardScreenFixture {
protected:
    // The default backing, 400 x 250, gives three tiles a row and two rows a page.
    explicit MedalsScreenTest(std::optional<Size> backing = kTwoRows)
        : AwardScreenFixture(MedalPictures(backing))
    {
        // At 20 pixels a character, the huge font makes "MEDALS" 120 wide. At 10 pixels, the small
        // font makes "25" 20 wide. The drawing tests rely on both widths.
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_HUGE", std::make_unique<FixedFont>(8, 12, 20));
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_SMALL", std::make_unique<FixedFont>(8, 12, 10));
        world.resources->AddLoadedFont("FONT_MENU", std::make_unique<FixedFont>());
        world.resources->AddLoadedSound("SOUND_POOF2", kLaunchSound);
        world.resources->AddLoadedSound("sounds/shell", kLandSound);
        // Both button sizes use ButtonAnim, whose three labels all show one picture.
        world.AddAnim("images/ui/button_loadscreen.m5k", ButtonAnim(100, 40));
        world.AddAnim("images/ui/button_option.m5k", ButtonAnim(120, 44));
        // The gold shell's one 9 x 9 frame under "idle"; its width of 9 identifies the shell when
        // it is the last image drawn.
        world.AddAnim("images/ui/goldshell.m5k",
            MakeBakedTemplate({ { ImageRecord(Picture(9, 9), 0, 0), EndRecord() } }, { { "idle", { 0, 1 } } }));
        // Written before the screen is shown, so every tile reads its texts when built.
        GameWorld::AddStrings(MedalTexts());
        world.Profile().SetShells(kStartShells);
    }
    // The screen goes before the pictures its buttons show.
    ~MedalsScreenTest() override { world.DeleteMedalsScreen(); }

    // The loop stops one short of the table, so the last medal (row 8, the endless one) has no
    // texts. Awards are 10 times the row except chickens and bees. For example, sawsharks in row 2
    // pays 20 and limbs in row 3 pays 30. Each medal gets "<name>_name", "<name>_desc" and
    // "<name>_award" lines.
    static std::string MedalTexts()
    {
        std::string lines = "medals=MEDALS\ncollect=COLLECT\nprev_page=PREV\nnext_page=NEXT\n";
        for (int i = 0; i + 1 < kNumMedals; ++i) {
            const std::string key = GetMedalInfo(i)->mName;
            const int award = key == "medal_chickens" ? 7 : key == "medal_bees" ? 25 : 10 * i;
            lines += key + "_name=Name " + std::to_string(i) + "\n" + key + "_desc=Desc " + std::to_string(i)
                + "\n" + key + "_award=" + std::to_string(award) + "\n";
        }
        return lines;
    }

    // Each label's first frame is the frame count before its push, so regular is frame 0,
    // highlight 1 and pressed 2, each one frame long.
    std::unique_ptr<AnimLib::Anim> ButtonAnim(int width, int height)
    {
        Image* body = Picture(width, height);
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const char* label : { "regular", "highlight", "pressed" }) {
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ ImageRecord(body, 0, 0) });
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }

    // Achieved medals not yet collected are the ready ones, whose collect buttons show.
    void Achieve(std::initializer_list<const char*> medals)
    {
        for (const char* medal : medals)
            world.Profile().AddAchievedMedal(medal);
    }
    // Appends to "collected_medals" directly, so a medal can be listed without being achieved.
    void ListCollected(std::initializer_list<const char*> medals)
    {
        for (const char* medal : medals)
            world.Profile().AddToList("collected_medals", true, medal);
    }

    // The screen as the application shows it.
    MedalsScreen* ShowMedals()
    {
        app.ShowMedals();
        return app.mMedalsScreen;
    }
    // Tile names in display order, the order of mMedals.
    static std::vector<std::string> NamesOf(const MedalsScreen* screen)
    {
        std::vector<std::string> names;
        for (const MedalWidget* tile : screen->mMedals)
            names.push_back(tile->mName);
        return names;
    }
    // Records a test failure and returns nullptr when no tile carries the name.
    static MedalWidget* TileOf(MedalsScreen* screen, const std::string& medal)
    {
        for (MedalWidget* tile : screen->mMedals) {
            if (tile->mName == medal)
                return tile;
        }
        ADD_FAILURE() << "no tile of " << medal;
        return nullptr;
    }
    // The collect button of the tile at a display position.
    static Widget* ButtonAt(MedalsScreen* screen, int position)
    {
        return screen->mMedals[static_cast<size_t>(position)]->mCollectButton;
    }
    // Counts entries rather than testing membership, so a duplicate collection would show as 2.
    int Collected(const std::string& medal)
    {
        const auto& list = world.Profile().GetList("collected_medals");
        return static_cast<int>(std::count(list.begin(), list.end(), medal));
    }
};

// ---------------------------------------------------------------------------
// Order, layout and pages

TEST_F(MedalsScreenTest, ReadyTilesComeFirstThenLockedThenCollectedEachInTableOrder)
{
    // Limbs and hard are achieved and not collected, so they are ready. Bees and chickens are both
    // achieved and collected. Within each group the order is table order, so bees precede chickens
    // even though the chickens were listed first.
    Achieve({ "medal_bees", "medal_chickens", "medal_limbs", "medal_hard" });
    ListCollected({ "medal_chickens", "medal_bees", "medal_pufferhits" });
    MedalsScreen* screen = ShowMedals();

    EXPECT_EQ(NamesOf(screen),
        std::vector<std::string>({ "medal_limbs", "medal_hard", "medal_sawsharks", "medal_reveals",
            "medal_pufferhits", "medal_turtleblocks", "medal_endlessoceanmaster", "medal_bees",
            "medal_chickens" }))
        << "listed collected but not achieved, the puffer medal is locked";
    for (int i = 0; i < kNumMedals; ++i) {
        SCOPED_TRACE(i);
        // Button ids follow the display position, not the table row.
        EXPECT_EQ(ButtonAt(screen, i)->mId, i + MedalsScreen::kFirstCollectButtonId);
        EXPECT_EQ(ButtonAt(screen, i)->mVisible, i < 2) << "only the ready medals can be collected";
    }
    EXPECT_FALSE(TileOf(screen, "medal_pufferhits")->mAchieved);
    // An achieved medal shows its own picture; a locked one shows the placeholder.
    EXPECT_EQ(TileOf(screen, "medal_hard")->mMedalImage.Get(),
        app.GetImageIfPresent("images/medalsscreen/medal_thehardway").Get());
    EXPECT_EQ(TileOf(screen, "medal_pufferhits")->mMedalImage.Get(),
        app.GetImageIfPresent("images/medalsscreen/empty_medal").Get());
    // The screen starts with the focus on done.
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    EXPECT_EQ(music.CallsOf("PlayMusic loop").size(), 1u) << "the medals' song plays";
}

// Tiles fill rows from x 50 with gaps of 25, rows from y 130 with gaps of
// 8, and pages once a row would cross the bottom.
struct LayoutCase {
    // Null for no backing, as MedalPictures takes it.
    const char* name;
    std::optional<Size> backing;
    // With 400 x 250: x 50, 475 and 900 fit (900 + 400 = 1300 within 1366), and y 130 and 388 fit
    // while a third row at 646 would end at 896, past 768. That gives six a page and two pages.
    int pages;
    // Tile position -> page, row, column, x, y.
    std::vector<std::pair<int, std::vector<int>>> tiles;
};

class MedalsLayoutTest : public MedalsScreenTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The backing must be chosen before the base builds the archive, so it comes from the
    // parameter here.
    MedalsLayoutTest()
        : MedalsScreenTest(GetParam().backing)
    {
    }
};

// Only first-page tiles show, the previous button is hidden on page 0, and the next button shows
// only when there is a second page.
TEST_P(MedalsLayoutTest, TilesAreLaidOutInRowsAndPagesByTheBackingsSize)
{
    const LayoutCase& c = GetParam();
    MedalsScreen* screen = ShowMedals();
    EXPECT_EQ(screen->mNumPages, c.pages);
    for (const auto& [position, expected] : c.tiles) {
        SCOPED_TRACE(position);
        const MedalWidget* tile = screen->mMedals[static_cast<size_t>(position)];
        EXPECT_EQ(std::vector<int>({ tile->mPage, tile->mRow, tile->mColumn, tile->mX, tile->mY }), expected);
        // A tile takes the backing's size, or zero width with no backing.
        EXPECT_EQ(tile->mWidth, c.backing ? c.backing->width : 0);
        EXPECT_EQ(tile->mVisible, tile->mPage == 0);
    }
    EXPECT_FALSE(screen->mPrevButton->mVisible);
    EXPECT_EQ(screen->mNextButton->mVisible, c.pages > 1);
}

// 400 x 170 fits three rows (130, 308, 486) on one page. 600 x 300 fits two columns (50, 675) and
// two rows (130, 438), four a page, so three pages. 1000 x 500 fits one tile a page, and nine
// tiles make nine pages. Zero-sized tiles step only by the 25 gap, so all nine share row 0: column
// 8 is at 50 + 8 * 25 = 250.
INSTANTIATE_TEST_SUITE_P(BackingSizes, MedalsLayoutTest,
    ::testing::Values(
        LayoutCase { "ThreeByThreeOnOnePage", Size { 400, 170 }, 1,
            { { 0, { 0, 0, 0, 50, 130 } }, { 2, { 0, 0, 2, 900, 130 } }, { 3, { 0, 1, 0, 50, 308 } },
                { 8, { 0, 2, 2, 900, 486 } } } },
        LayoutCase { "TwoByTwoOnThreePages", Size { 600, 300 }, 3,
            { { 1, { 0, 0, 1, 675, 130 } }, { 3, { 0, 1, 1, 675, 438 } }, { 4, { 1, 0, 0, 50, 130 } },
                { 8, { 2, 0, 0, 50, 130 } } } },
        LayoutCase { "OneAPageNotRaisedAfterTheLast", Size { 1000, 500 }, 9,
            { { 0, { 0, 0, 0, 50, 130 } }, { 1, { 1, 0, 0, 50, 130 } }, { 8, { 8, 0, 0, 50, 130 } } } },
        LayoutCase { "NoBackingIsZeroByZeroInOneRow", std::nullopt, 1,
            { { 1, { 0, 0, 1, 75, 130 } }, { 8, { 0, 0, 8, 250, 130 } } } }),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(MedalsScreenTest, PageButtonsTurnThePagesAndStopAtEitherEnd)
{
    MedalsScreen* screen = ShowMedals();
    // Nine tiles at six a page: tiles 0 to 5 on page 0, tiles 6 to 8 on page 1.
    ASSERT_EQ(screen->mNumPages, 2);
    EXPECT_FALSE(screen->mPrevButton->mVisible);
    EXPECT_TRUE(screen->mNextButton->mVisible);

    // Turning stops at either end; it does not wrap.
    screen->ButtonClick(MedalsScreen::kPrevPageButtonId);
    EXPECT_EQ(screen->mCurrentPage, 0) << "previous on the first page changes nothing";
    EXPECT_TRUE(screen->mMedals[0]->mVisible);

    screen->ButtonClick(MedalsScreen::kNextPageButtonId);
    EXPECT_EQ(screen->mCurrentPage, 1);
    // Tile 5 is the last of page 0 and tile 6 the first of page 1.
    EXPECT_FALSE(screen->mMedals[5]->mVisible);
    EXPECT_TRUE(screen->mMedals[6]->mVisible);
    EXPECT_TRUE(screen->mPrevButton->mVisible);
    EXPECT_FALSE(screen->mNextButton->mVisible);

    screen->ButtonClick(MedalsScreen::kNextPageButtonId);
    EXPECT_EQ(screen->mCurrentPage, 1) << "next on the last page changes nothing";
    EXPECT_TRUE(screen->mMedals[6]->mVisible);

    screen->ButtonClick(MedalsScreen::kPrevPageButtonId);
    EXPECT_EQ(screen->mCurrentPage, 0);
    EXPECT_TRUE(screen->mMedals[0]->mVisible);
    EXPECT_FALSE(screen->mMedals[6]->mVisible);
}

// ---------------------------------------------------------------------------
// Focus links

TEST_F(MedalsScreenTest, WithoutAReadyMedalTheDoneButtonKeepsTheFocusAndLinksOnlyToThePageButton)
{
    // Collected but not achieved, so no tile is ready and no collect button shows.
    ListCollected({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    EXPECT_EQ(screen->mDoneButton->mFocusDown, screen->mNextButton);
    EXPECT_EQ(screen->mDoneButton->mFocusLeft, nullptr);
}

// Two rows of three on the first page: five ready medals, the second of
// which is collected, so that the row above the second row shows buttons
// in its first and last columns only.
TEST_F(MedalsScreenTest, FocusLinksJoinTheShownButtonsOfARowAndTheNearestColumnAbove)
{
    // Five ready tiles take positions 0 to 4: row 0 holds bees, chickens and sawsharks; row 1
    // holds limbs and reveals.
    Achieve({ "medal_bees", "medal_chickens", "medal_sawsharks", "medal_limbs", "medal_reveals" });
    MedalsScreen* screen = ShowMedals();
    // Collecting the chickens hides button 1, leaving row 0 with buttons in columns 0 and 2.
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId + 1);
    Widget* done = screen->mDoneButton;
    Widget* b0 = ButtonAt(screen, 0);
    Widget* b2 = ButtonAt(screen, 2);
    Widget* b3 = ButtonAt(screen, 3);
    Widget* b4 = ButtonAt(screen, 4);
    ASSERT_FALSE(ButtonAt(screen, 1)->mVisible);
    ASSERT_EQ(screen->mMedals[4]->mRow, 1);
    ASSERT_EQ(screen->mMedals[4]->mColumn, 1);

    EXPECT_EQ(done->mFocusDown, b0) << "the first shown button";
    EXPECT_EQ(done->mFocusLeft, b2) << "the last shown button of the first row";
    EXPECT_EQ(b2->mFocusRight, done);
    EXPECT_EQ(b0->mFocusUp, done);
    EXPECT_EQ(b2->mFocusUp, done);
    EXPECT_EQ(b0->mFocusRight, b2) << "over the hidden button";
    EXPECT_EQ(b2->mFocusLeft, b0);
    EXPECT_EQ(b3->mFocusRight, b4);
    EXPECT_EQ(b4->mFocusLeft, b3);
    EXPECT_EQ(b3->mFocusUp, b0) << "the same column above";
    // Column 1 above is hidden, and columns 0 and 2 are one column away each; the lower column is
    // chosen.
    EXPECT_EQ(b4->mFocusUp, b0) << "columns 0 and 2 are as near: the first wins";
    EXPECT_EQ(b0->mFocusDown, b3) << "the first link down stays";
    // Tile 5 in row 1, column 2 is locked, so nothing is below button 2; button 3 has no row below
    // it on the page.
    EXPECT_EQ(b2->mFocusDown, screen->mNextButton) << "no button below: the page button";
    EXPECT_EQ(b3->mFocusDown, screen->mNextButton);
}

// Down from the lowest collect buttons (or from done without one) reaches
// the page buttons, Enter turns the page, and the focus never stays on a
// page button that the turn hid.
TEST_F(MedalsScreenTest, ThePageButtonsAreReachedAndPressedByKeys)
{
    // Two ready tiles, both in row 0 of page 0.
    Achieve({ "medal_bees", "medal_chickens" });
    MedalsScreen* screen = ShowMedals();
    ASSERT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(world.Widgets().mFocusWidget, ButtonAt(screen, 0));
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mNextButton);
    // Return is sent with its character code 13 as well as the key.
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_EQ(screen->mCurrentPage, 1);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mPrevButton) << "next hid on the last page";
    PressKey(world.Widgets(), Platform::KeyUp);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton) << "no collect button on this page";
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mPrevButton);
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_EQ(screen->mCurrentPage, 0);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mNextButton);
    PressKey(world.Widgets(), Platform::KeyUp);
    // Up from the page button goes to the last shown button of the lowest row, here button 1.
    EXPECT_EQ(world.Widgets().mFocusWidget, ButtonAt(screen, 1)) << "the last of the lowest buttons";
}

// The mouse turns the page while the keys left the focus on a collect
// button: the focus goes with the page, so Enter works on a button the
// player sees and never collects a medal of the page turned away.
TEST_F(MedalsScreenTest, APageTurnedByTheMouseTakesTheFocusOffTheOldPagesCollectButton)
{
    Achieve({ "medal_bees", "medal_chickens" });
    MedalsScreen* screen = ShowMedals();
    // The first tile's name is kept so the test can show it was not collected.
    const std::string first = screen->mMedals[0]->mName;
    // The focus is set by hand, as the keys would leave it, before the mouse turns the page.
    world.Widgets().SetFocus(ButtonAt(screen, 0));
    screen->ButtonClick(MedalsScreen::kNextPageButtonId);
    ASSERT_EQ(screen->mCurrentPage, 1);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mPrevButton) << "next hid on the last page";

    // Enter now presses the previous button that holds the focus, not the collect button of page
    // 0.
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_EQ(screen->mCurrentPage, 0) << "Enter pressed the page button";
    EXPECT_EQ(Collected(first), 0);
    EXPECT_EQ(world.Profile().GetShells(), kStartShells);
}

// Tab: done, the shown collect buttons in display order, the shown page
// button, and round.
TEST_F(MedalsScreenTest, TabVisitsTheShownButtonsOfThePage)
{
    // Bees and chickens are the two ready tiles on page 0, and the previous button is hidden
    // there.
    Achieve({ "medal_bees", "medal_chickens" });
    MedalsScreen* screen = ShowMedals();
    EXPECT_EQ(TabRound(world.Widgets()), std::vector<Widget*>({ ButtonAt(screen, 0), ButtonAt(screen, 1), screen->mNextButton }));
}

// ---------------------------------------------------------------------------
// Collecting

TEST_F(MedalsScreenTest, CollectingPaysTheAwardUnlocksTheAchievementAndQueuesAShellForEveryTen)
{
    // Bees pays 25 and chickens 7; both are ready, with bees first.
    Achieve({ "medal_bees", "medal_chickens" });
    MedalsScreen* screen = ShowMedals();
    ASSERT_EQ(NamesOf(screen)[0], "medal_bees");
    // Focus starts on the button to be collected, to show where it goes once the button hides.
    world.Widgets().SetFocus(ButtonAt(screen, 0));

    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);

    EXPECT_EQ(world.Profile().GetShells(), kStartShells + 25) << "paid at once";
    EXPECT_EQ(world.stats.unlocked, std::vector<std::string>({ "medal_bees" }));
    EXPECT_EQ(Collected("medal_bees"), 1);
    MedalWidget* bees = screen->mMedals[0];
    EXPECT_TRUE(bees->mCollected);
    EXPECT_FALSE(bees->mCollectButton->mVisible);
    // Done's down link now skips the hidden button and reaches button 1.
    EXPECT_EQ(screen->mDoneButton->mFocusDown, ButtonAt(screen, 1)) << "links rebuilt without the bees";
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    // One shell per whole ten: 25 shells queue 2.
    ASSERT_EQ(screen->mPendingShells.size(), 2u);
    for (Shell* shell : screen->mPendingShells) {
        EXPECT_EQ(shell->mKind, COIN_GOLD_SHELL);
        EXPECT_EQ(shell->mHomingFraction, 0.0f);
        EXPECT_EQ(shell->GetPos().x, static_cast<float>(bees->mX + bees->mWidth / 2)) << "the tile's centre";
        EXPECT_EQ(shell->GetPos().y, static_cast<float>(bees->mY + bees->mHeight / 2));
    }
    EXPECT_TRUE(screen->mFlyingShells.empty());

    // Seven is under ten, so no shell is queued, but the award is still paid.
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId + 1);
    EXPECT_EQ(world.Profile().GetShells(), kStartShells + 25 + 7);
    EXPECT_EQ(screen->mPendingShells.size(), 2u) << "seven shells fly no shell";
    EXPECT_EQ(Collected("medal_chickens"), 1);
}

TEST_F(MedalsScreenTest, AMedalWithoutTextsPaysNothingButIsCollectedAndAnIdWithoutATileDoesNothing)
{
    // The endless medal has no texts, so its title and description are empty and its award is 0.
    Achieve({ "medal_endlessoceanmaster" });
    MedalsScreen* screen = ShowMedals();
    MedalWidget* endless = TileOf(screen, "medal_endlessoceanmaster");
    EXPECT_TRUE(endless->mTitle.empty());
    EXPECT_TRUE(endless->mDescription.empty());
    EXPECT_EQ(endless->mAward, 0);

    // One past the last collect id matches no tile; nothing is paid or unlocked.
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId + kNumMedals);
    EXPECT_EQ(world.Profile().GetShells(), kStartShells);
    EXPECT_TRUE(world.stats.unlocked.empty());

    // A zero award still marks the medal collected, hides its button and unlocks the achievement,
    // with no shell queued.
    screen->ButtonClick(endless->mCollectButton->mId);
    EXPECT_EQ(world.Profile().GetShells(), kStartShells);
    EXPECT_EQ(Collected("medal_endlessoceanmaster"), 1);
    EXPECT_FALSE(endless->mCollectButton->mVisible);
    EXPECT_EQ(world.stats.unlocked, std::vector<std::string>({ "medal_endlessoceanmaster" }));
    EXPECT_TRUE(screen->mPendingShells.empty());
}

// ---------------------------------------------------------------------------
// The shells

TEST_F(MedalsScreenTest, ShellsLaunchAFifthOfASecondApartInCollectionOrderWithAPoof)
{
    // Bees pays 25 and limbs 30, so bees queues 2 shells and limbs 3. Both are ready, at positions
    // 0 and 1.
    Achieve({ "medal_bees", "medal_limbs" });
    MedalsScreen* screen = ShowMedals();
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);
    std::vector<Shell*> order = screen->mPendingShells;
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId + 1);
    ASSERT_EQ(screen->mPendingShells.size(), 5u) << "25 and 30 shells";
    // The limbs' three shells are appended after the bees' two.
    order.insert(order.end(), screen->mPendingShells.begin() + 2, screen->mPendingShells.end());

    std::vector<int> launchUpdates;
    std::vector<Shell*> launched;
    for (int update = 1; update <= 100; ++update) {
        const size_t pending = screen->mPendingShells.size();
        Update();
        // The pending queue shrinks on a launch, and the launched shell is the last one flying.
        if (screen->mPendingShells.size() < pending) {
            launchUpdates.push_back(update);
            launched.push_back(screen->mFlyingShells.back());
        }
    }
    // Launches come 20 updates apart starting with the first update, in queue order.
    EXPECT_EQ(launchUpdates, std::vector<int>({ 1, 21, 41, 61, 81 }));
    EXPECT_EQ(launched, order);
    EXPECT_EQ(SoundsOf(kLaunchSound), 5);
}

TEST_F(MedalsScreenTest, AShellRisesThenHomesOnTheBankAndLandsAddingTheGoldShellToItsCount)
{
    Achieve({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);
    // The bank counts from the shells held when the screen was shown, not from the paid total.
    EXPECT_EQ(screen->mShellBank->mShellCount, kStartShells) << "counting from the shells at the start";
    Update();
    // The bank sits at 0.475 of the width and 0.92 of the height: 648.85, 706.56.
    const Vec2 bank = screen->mShellBank->GetPos();
    EXPECT_FLOAT_EQ(bank.x, 0.475f * kWidth);
    EXPECT_FLOAT_EQ(bank.y, 0.92f * kHeight);
    ASSERT_EQ(screen->mFlyingShells.size(), 1u);
    Shell* shell = screen->mFlyingShells.front();
    const Vec2 start = shell->GetPos();
    // Each shell launches straight up at 5 a frame, with at most 1 of sideways drift.
    EXPECT_FLOAT_EQ(shell->mVelY, -5.0f);
    EXPECT_LE(std::fabs(shell->mVelocity.x), 1.0f);

    float top = start.y;
    float lastY = start.y;
    float lastX = start.x;
    int updates = 0;
    // Follows this shell until it leaves the flying list, with 300 updates as the cap.
    while (!screen->mFlyingShells.empty() && screen->mFlyingShells.front() == shell && updates < 300) {
        lastX = shell->GetPos().x;
        lastY = shell->GetPos().y;
        top = std::min(top, lastY);
        Update();
        ++updates;
    }
    EXPECT_LT(top, start.y - 50.0f) << "it rises first";
    EXPECT_LT(updates, 300) << "and lands";
    // By landing, the shell has covered over three quarters of its sideways distance to the bank.
    EXPECT_LT(std::fabs(lastX - bank.x), std::fabs(start.x - bank.x) / 4) << "drawn to the bank";
    EXPECT_LT(lastY, bank.y);
    // Each landing adds the gold shell's 5 to the bank count, with one landing sound.
    EXPECT_EQ(screen->mShellBank->mShellCount, kStartShells + kGoldShell);
    EXPECT_EQ(SoundsOf(kLandSound), 1);
    for (int i = 0; i < 300 && !screen->mFlyingShells.empty(); ++i)
        Update();
    // Both shells landed: 100 + 2 * 5 = 110 on the bank, while the profile keeps the 125 it was
    // paid.
    EXPECT_EQ(screen->mShellBank->mShellCount, kStartShells + 2 * kGoldShell);
    EXPECT_EQ(world.Profile().GetShells(), kStartShells + 25) << "the flight books nothing more";
}

// ---------------------------------------------------------------------------
// Texts, keys and drawing

TEST_F(MedalsScreenTest, OnlyTheRevealsAndTurtleBlocksShowTheirProgressWhileLockedAndNeverPastTheGoal)
{
    // Unlocked so the counters are read as set: reveals 70 is past its goal of 50, turtle blocks 3
    // is below 25, and bees 2 has no progress shown.
    world.Profile().SetBool("medalsunlocked", true);
    world.Profile().SetInt("medal_reveals", 70);
    world.Profile().SetInt("medal_turtleblocks", 3);
    world.Profile().SetInt("medal_bees", 2);
    MedalsScreen* screen = ShowMedals();
    // Progress is capped at the goal: 70 of 50 shows as 50/50.
    EXPECT_EQ(TileOf(screen, "medal_reveals")->mDescription, u"Desc 4 (50/50)");
    EXPECT_EQ(TileOf(screen, "medal_turtleblocks")->mDescription, u"Desc 6 (3/25)");
    EXPECT_EQ(TileOf(screen, "medal_bees")->mDescription, u"Desc 0");
    EXPECT_EQ(TileOf(screen, "medal_bees")->mTitle, u"Name 0");
    // Sawsharks in row 2 pays 10 * 2 = 20.
    EXPECT_EQ(TileOf(screen, "medal_sawsharks")->mAward, 20);
}

TEST_F(MedalsScreenTest, AnAchievedProgressMedalShowsItsPlainDescription)
{
    // Turtle blocks at 3 of 25 would show progress if locked.
    world.Profile().SetBool("medalsunlocked", true);
    world.Profile().SetInt("medal_turtleblocks", 3);
    Achieve({ "medal_turtleblocks" });
    MedalsScreen* screen = ShowMedals();
    EXPECT_EQ(TileOf(screen, "medal_turtleblocks")->mDescription, u"Desc 6");
}

TEST_F(MedalsScreenTest, EscapeIsAlwaysDoneAndEnterOnlyWhileTheDoneButtonShows)
{
    Achieve({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    // The fade must end first so that covering the screen reflects leaving it.
    ASSERT_TRUE(world.RunUntilFadeEnds());

    screen->mDoneButton->SetVisible(false);
    // Enter is reported as handled even with done hidden, yet it does not leave.
    EXPECT_TRUE(screen->KeyChar(u'\r'));
    EXPECT_FALSE(world.Covering()) << "Enter without the done button does nothing";
    screen->mDoneButton->SetVisible(true);
    screen->KeyChar(u'\r');
    EXPECT_TRUE(world.Covering());
}

TEST_F(MedalsScreenTest, EscapeFromACollectButtonEndsTheScreenWhileShellsFly)
{
    Achieve({ "medal_bees", "medal_chickens" });
    MedalsScreen* screen = ShowMedals();
    ASSERT_TRUE(world.RunUntilFadeEnds());
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);
    // Three updates launch the first of the two bee shells.
    Update(3);
    world.Widgets().SetFocus(ButtonAt(screen, 1));
    ASSERT_FALSE(screen->mFlyingShells.empty());

    // Escape, character 27, goes to whichever widget holds the focus.
    world.Widgets().KeyChar(27);

    EXPECT_TRUE(world.Covering());
    // The paid shells do not depend on the flight finishing.
    EXPECT_EQ(world.Profile().GetShells(), kStartShells + 25) << "booked when collected";
}

// The tile's looks; the tile is 400 x 250, its pictures 110 (the medal's)
// and 90 (the placeholder) square, the shell icon 24 x 20.
class MedalTileDrawTest : public MedalsScreenTest {
protected:
    // The tile's draws: "<image>@x,y #colour", "<font>:text@x,y #colour"
    // and "box:text@x,y,w,h".
    std::vector<std::string> Drawn(MedalWidget* tile)
    {
        // Maps each known picture to a short name; any other image is logged as "?".
        const std::map<const Image*, std::string> images = {
            { app.GetImageIfPresent("images/medalsscreen/medal_backing").Get(), "backing" },
            { app.GetImageIfPresent("images/medalsscreen/medal_backing_collected").Get(), "collected backing" },
            { app.GetImageIfPresent("images/medalsscreen/empty_medal").Get(), "placeholder" },
            { app.GetImageIfPresent("images/medalsscreen/medal_beekeeper").Get(), "bees" },
            { app.GetImageIfPresent("images/medalsscreen/medal_endlessoceanmaster").Get(), "endless" },
            { app.GetImageIfPresent("images/ui/shell_currency_symbol").Get(), "icon" },
        };
        // Cleared so the log holds only this tile's draws.
        world.device->ClearLog();
        tile->Draw(world.device);
        std::vector<std::string> drawn;
        for (const DeviceCall& call : world.device->calls) {
            const std::string colour = " #" + Hex(call.color);
            if (call.op == "DrawImageAt") {
                const auto name = images.find(call.image);
                drawn.push_back((name == images.end() ? "?" : name->second) + "@" + std::to_string(call.x) + ","
                    + std::to_string(call.y) + colour);
            } else if (call.op == "DrawString") {
                drawn.push_back(
                    WStringToUtf8(call.text) + "@" + std::to_string(call.x) + "," + std::to_string(call.y) + colour);
            } else if (call.op == "DrawStringInRect") {
                const Rect& box = call.destination;
                drawn.push_back("box:" + WStringToUtf8(call.text) + "@" + std::to_string(box.x) + ","
                    + std::to_string(box.y) + "," + std::to_string(box.width) + "," + std::to_string(box.height)
                    + colour);
            } else if (call.op == "SetFontByName") {
                // The tile chooses its font by name, and it must resolve to the small one.
                EXPECT_EQ(call.name, "BUTTON_LAB_SMALL");
                EXPECT_EQ(call.font, app.GetFont("FONT_BUTTON_LAB_SMALL"));
            }
        }
        return drawn;
    }
    static std::string Hex(uint32_t argb)
    {
        // Eight uppercase hex digits for ARGB, so opaque white is FFFFFFFF.
        char text[9];
        std::snprintf(text, sizeof text, "%08X", argb);
        return text;
    }
};

TEST_F(MedalTileDrawTest, LockedReadyAndCollectedTilesDrawTheirOwnLooks)
{
    // Bees is ready, and the endless medal is locked.
    Achieve({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    MedalWidget* bees = TileOf(screen, "medal_bees");
    // The award corner: the icon 13 from the corner, "25" (20 wide) 5 left
    // of it and 23 below its top.
    const std::vector<std::string> corner = { "icon@363,217 #FFFFFFFF", "25@338,240 #FFFFFFFF" };

    // A ready picture is drawn at half grey (FF808080) and its name in green, with no description.
    std::vector<std::string> ready = { "backing@0,0 #FFFFFFFF", "bees@30,-5 #FF808080",
        "Name 0@155,40 #FF00FF00" };
    ready.insert(ready.end(), corner.begin(), corner.end());
    EXPECT_EQ(Drawn(bees), ready) << "ready: tinted, no description";

    screen->ButtonClick(bees->mCollectButton->mId);
    // The box is 200 x 300 at 175,70, the same in every state.
    EXPECT_EQ(Drawn(bees),
        std::vector<std::string>({ "collected backing@0,0 #FFFFFFFF", "bees@30,-5 #FFFFFFFF",
            "Name 0@155,40 #FF00FF00", "box:Desc 0@175,70,200,300 #FFFFFFFF" }))
        << "collected: its own backing, plain picture, description, no corner";

    MedalWidget* endless = TileOf(screen, "medal_endlessoceanmaster");
    // The placeholder is centred down the 250-high tile: (250 - 90) / 2 = 80. The award "0" is 10
    // wide, so it sits at 363 - 5 - 10 = 348.
    EXPECT_EQ(Drawn(endless),
        std::vector<std::string>({ "backing@0,0 #FFFFFFFF", "placeholder@30,80 #FFFFFFFF", "@155,40 #FF00FF00",
            "box:@175,70,200,300 #FFFFFFFF", "icon@363,217 #FFFFFFFF", "0@348,240 #FFFFFFFF" }))
        << "locked: the placeholder centred down the tile, an award of 0 shown";
}

TEST_F(MedalTileDrawTest, ACollectedButNotAchievedMedalDrawsLockedWithoutItsCorner)
{
    // Listed but not achieved: the tile is locked, yet the corner is left out because the medal is
    // collected.
    ListCollected({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    EXPECT_EQ(Drawn(TileOf(screen, "medal_bees")),
        std::vector<std::string>({ "backing@0,0 #FFFFFFFF", "placeholder@30,80 #FFFFFFFF",
            "Name 0@155,40 #FF00FF00", "box:Desc 0@175,70,200,300 #FFFFFFFF" }));
}

TEST_F(MedalTileDrawTest, AnEmptyPictureDrawsNothingAndCountsAsNoSize)
{
    MedalsScreen* screen = ShowMedals();
    MedalWidget* bees = TileOf(screen, "medal_bees");
    // Both pictures cleared: neither is drawn, and the award corner is laid out as if the icon had
    // no size.
    bees->mShellIcon = ImageRef();
    bees->mMedalImage = ImageRef();
    // With a zero-size icon, "25" sits at 400 - 13 - 5 - 20 = 362 and 250 - 13 + 23 = 260.
    EXPECT_EQ(Drawn(bees),
        std::vector<std::string>({ "backing@0,0 #FFFFFFFF", "Name 0@155,40 #FF00FF00",
            "box:Desc 0@175,70,200,300 #FFFFFFFF", "25@362,260 #FFFFFFFF" }));
}

TEST_F(MedalsScreenTest, TheScreenDrawsItsBackdropAndHeadingUnderTheTilesThenTheBankAndTheShells)
{
    Achieve({ "medal_bees" });
    MedalsScreen* screen = ShowMedals();
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);
    // One update launches the first shell so that it is drawn.
    Update();
    ASSERT_EQ(screen->mFlyingShells.size(), 1u);
    world.device->ClearLog();
    screen->DrawAll(world.device);

    std::vector<std::string> drawn;
    for (const DeviceCall& call : world.device->calls) {
        if (call.op == "DrawString" && call.text == u"MEDALS")
            drawn.push_back("heading@" + std::to_string(call.x) + "," + std::to_string(call.y));
        else if (call.image == app.GetImageIfPresent("images/medalsscreen/medal_bg").Get())
            drawn.push_back("backdrop");
        else if (call.image == app.GetImageIfPresent("images/medalsscreen/medal_backing").Get())
            drawn.push_back("tile");
    }
    // Repeated entries are collapsed, so the order of kinds is compared and not their count.
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    // The heading "MEDALS" is 120 wide: (1366 - 120) / 2 = 623, and 0.15 * 768 = 115.2 gives 115.
    EXPECT_EQ(drawn, std::vector<std::string>({ "backdrop", "heading@623,115", "tile" }))
        << "the heading (120 wide) centred at 0.15 of the height";
    // The bank and the shell come last: the shell's 9 x 9 picture is the
    // last image drawn.
    const auto last = std::find_if(world.device->calls.rbegin(), world.device->calls.rend(),
        [](const DeviceCall& call) { return call.image != nullptr; });
    ASSERT_NE(last, world.device->calls.rend());
    // The 9-wide gold shell is the last image drawn, after the bank.
    EXPECT_EQ(last->image->GetWidth(), 9);
}

TEST_F(MedalsScreenTest, LeavingMidFlightFreesTheTilesButtonsBankAndShells)
{
    // Bees pays 25 and sawsharks 20, so each queues 2 shells.
    Achieve({ "medal_bees", "medal_sawsharks" });
    MedalsScreen* screen = ShowMedals();
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId);
    screen->ButtonClick(MedalsScreen::kFirstCollectButtonId + 1);
    // After 25 updates the launches at 1 and 21 are flying and two shells still wait.
    Update(25);
    ASSERT_FALSE(screen->mFlyingShells.empty());
    ASSERT_FALSE(screen->mPendingShells.empty());
    // The sanitiser's leak check sees whatever the deletion leaves behind.
    world.DeleteMedalsScreen();
    EXPECT_EQ(app.mMedalsScreen, nullptr);
}

} // namespace
