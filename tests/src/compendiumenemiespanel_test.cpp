/*
 * Checks the enemies folder: pages of 28 stamps with previous and next buttons and shoulder turns,
 * the entry list built from the "enemy_sorting" parm, a page's column layout and down links, and
 * the card and lines drawn for a chosen enemy. DrawCard builds a two-enemy panel, edits the first
 * entry, updates it and selects it, then draws only the entry details with the call log cleared.
 * CardDrawn picks the card out of those calls by where it was drawn. Each case drops its panel
 * before the next is built.
 */
#include "compendium_fixture.h"
#include "src/animbuttonwidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Compendium;
using AppLib::Widget;
using EnemiesPanel = Compendium::EnemiesPanel;

// Pad button indices of the left and right shoulders, which turn pages.
constexpr int kLeftShoulder = 4;
constexpr int kRightShoulder = 5;

class EnemiesPanelTest : public CompendiumFixture {
protected:
    // panel is the fixture's general panel pointer; this cast holds only after AddEnemiesPanel.
    EnemiesPanel* Folder() { return static_cast<EnemiesPanel*>(panel); }
    // The card of enemy0 (seen), with the entry's fields changed as given.
    void DrawCard(void (*change)(AppLib::CompendiumEntry&))
    {
        AddEnemies(2);
        AddEnemiesPanel();
        // The change runs before Update and SelectEntry, so both see the changed fields.
        change(panel->mEntries[0]);
        panel->Update();
        panel->SelectEntry(0);
        // The log is cleared so only the detail drawing's calls remain.
        world.device->calls.clear();
        panel->DrawEntryDetails(world.device);
    }
    Image* CardDrawn()
    {
        for (const DeviceCall& call : world.device->calls) {
            // The card is the one image drawn at 975,171, whichever card it is.
            if (call.op == "DrawImageAt" && call.x == 975 && call.y == 171)
                return call.image;
        }
        return nullptr;
    }
};

// With 28 to a page, 28 enemies fill one page and 29 need two; on the first page only the next
// button shows.
TEST_F(EnemiesPanelTest, PagesHoldTwentyEightEnemiesAndTheirButtonsShowWhereThereIsAPage)
{
    const struct {
        int enemies;
        int pages;
        bool prevShows;
        bool nextShows;
        const char* label;
    } cases[] = {
        { 28, 1, false, false, "1 of 1" },
        { 29, 2, false, true, "1 of 2" },
        // No page is ever shown: the buttons stay as made.
        { 0, 0, true, true, "1 of 0" },
    };
    for (const auto& c : cases) {
        AddEnemies(c.enemies);
        AddEnemiesPanel();
        EXPECT_EQ(Folder()->mPageCount, c.pages) << c.enemies;
        EXPECT_EQ(Folder()->mPage, 0);
        EXPECT_EQ(Folder()->mPrevPageButton->mVisible, c.prevShows) << c.enemies;
        EXPECT_EQ(Folder()->mNextPageButton->mVisible, c.nextShows) << c.enemies;
        world.device->calls.clear();
        Folder()->Draw(world.device);
        // The page label is drawn last, so it is taken from the back of the drawn texts.
        const std::vector<std::string> texts = DrawnStrings();
        ASSERT_FALSE(texts.empty());
        // Centred on 450 at 700, in black.
        const int width = static_cast<int>(std::string(c.label).size()) * 10;
        EXPECT_EQ(texts.back(), std::string(c.label) + "@" + std::to_string(450 - width / 2) + ",700");
        DropPanel();
    }
}

// Sorting names are lower-cased; the empty name and the second "tank" are dropped. "nosuch" stays
// among the item names but has no enemy type, so it gets no entry.
TEST_F(EnemiesPanelTest, TheListFollowsTheSortingOnceEachAndSkipsNamesWithoutEnemyData)
{
    world.AddEnemyType("Sub");
    world.AddEnemyType("Tank");
    world.Profile().MarkObjectSeen("tank");
    world.Profile().SetList("unlockedenemies", { "sub" });
    world.SetParm("compendium", "enemy_sorting", "Tank,nosuch,,SUB,tank");
    AddEnemiesPanel();
    ASSERT_EQ(panel->mEntries.size(), 2u);
    EXPECT_EQ(panel->mItemNames, (std::vector<std::string> { "tank", "nosuch", "sub" }));
    EXPECT_EQ(panel->mEntries[0].mName, "tank");
    EXPECT_EQ(panel->mEntries[1].mName, "sub");
    EXPECT_EQ(panel->mEntries[0].mImagePath, "images/items/vehicles/tank");
    // "tank" is discovered by being seen, "sub" by being in the unlocked list.
    EXPECT_TRUE(panel->mEntries[0].mDiscovered);
    EXPECT_TRUE(panel->mEntries[1].mDiscovered);
    // Both card parms are present afterwards, though this test set neither.
    EXPECT_NE(world.Parms().FindParm("compendium", "city_enemies"), nullptr);
    EXPECT_NE(world.Parms().FindParm("compendium", "ocean_enemies"), nullptr);
}

TEST_F(EnemiesPanelTest, PageButtonsAndShouldersTurnOnlyWhereThereIsAPage)
{
    AddEnemies(29);
    AddEnemiesPanel();
    panel->SetVisible(true);
    // The panel is opened and its animation run out before it takes buttons.
    Update(25);
    // On the first page the previous button does nothing.
    Folder()->ButtonClick(EnemiesPanel::kPrevPageButtonId);
    EXPECT_EQ(Folder()->mPage, 0);
    const int clicks = SoundsOf(kClickSound);
    Folder()->JoyButtonDown(0, kLeftShoulder);
    EXPECT_EQ(Folder()->mPage, 0) << "the hidden button's shoulder is not taken";
    EXPECT_EQ(SoundsOf(kClickSound), clicks);

    // The right shoulder turns to page 1 with one click.
    Folder()->JoyButtonDown(0, kRightShoulder);
    EXPECT_EQ(Folder()->mPage, 1);
    EXPECT_EQ(SoundsOf(kClickSound), clicks + 1);
    // The next-page button took the focus and hid: the focus went on.
    EXPECT_FALSE(Folder()->mNextPageButton->mVisible);
    EXPECT_EQ(Focus(), Folder()->mPrevPageButton);
    // On the last page the next button does nothing.
    Folder()->ButtonClick(EnemiesPanel::kNextPageButtonId);
    EXPECT_EQ(Folder()->mPage, 1);

    // Back on the first page the previous-page button hides in its turn.
    Folder()->ButtonClick(EnemiesPanel::kPrevPageButtonId);
    EXPECT_EQ(Folder()->mPage, 0);
    EXPECT_EQ(Focus(), Folder()->mNextPageButton);
}

TEST_F(EnemiesPanelTest, APageLiesInSevenEvenColumnsAndItsBottomRowLinksDownByColumn)
{
    // 57 enemies make three pages; page 1 holds stamps 28 to 55.
    AddEnemies(57);
    AddEnemiesPanel();
    Folder()->ShowPage(1);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(panel->mStamps[static_cast<size_t>(28 + column)]->mX, 65 + 125 * column);
    // Stamp 0 belongs to page 0, so it is hidden while page 1 shows.
    EXPECT_FALSE(panel->mStamps[0]->mVisible);
    EXPECT_EQ(panel->mStamps[28]->mRow, 0);
    // Stamp 49 is 21 past the page's first, 21 / 7 = 3, so it starts the bottom row.
    EXPECT_EQ(panel->mStamps[49]->mRow, 3);
    // Both page buttons show: the bottom row's left half goes to the
    // previous page, the right half to the next.
    EXPECT_EQ(panel->mStamps[50]->mFocusDown, Folder()->mPrevPageButton);
    EXPECT_EQ(panel->mStamps[52]->mFocusDown, Folder()->mPrevPageButton);
    EXPECT_EQ(panel->mStamps[54]->mFocusDown, Folder()->mNextPageButton);
    // Stamp 42 (row 2) links down to 49 in its column, as it is not in the bottom row.
    EXPECT_EQ(panel->mStamps[42]->mFocusDown, panel->mStamps[49]);
    EXPECT_EQ(Folder()->mNextPageButton->mFocusRight, panel->mDoneButton);
    EXPECT_EQ(Folder()->mPrevPageButton->mFocusRight, Folder()->mNextPageButton);
}

TEST_F(EnemiesPanelTest, WithoutASelectionTheNeutralCardShows)
{
    AddEnemies(2);
    AddEnemiesPanel();
    world.device->calls.clear();
    panel->DrawEntryDetails(world.device);
    // Without a selection the detail drawing is a single call: the neutral card.
    ASSERT_EQ(world.device->calls.size(), 1u);
    EXPECT_EQ(CardDrawn(), Folder()->mNeutralCardImage.Get());
}

TEST_F(EnemiesPanelTest, OnlyAnExactCityNameGivesTheCityCard)
{
    for (const char* city : { "enemy0", "ENEMY0" }) {
        // The parm is removed before each set so each case starts from its own list.
        world.Parms().RemoveParm("compendium", "city_enemies");
        world.SetParm("compendium", "city_enemies", std::string("plane,") + city);
        // The entry is left unchanged; only the city list differs between the cases.
        DrawCard([](AppLib::CompendiumEntry&) {});
        const bool exact = std::string(city) == "enemy0";
        // The match is case-sensitive: "ENEMY0" does not match enemy0, whose card is then the
        // ocean one.
        EXPECT_EQ(CardDrawn(), exact ? Folder()->mCityCardImage.Get() : Folder()->mOceanCardImage.Get()) << city;
        DropPanel();
    }
}

// Each case lists the drawn texts in order as "text@x,y"; the default name "Enemy" is drawn at
// 1115,424.
TEST_F(EnemiesPanelTest, TheCardsLinesForAVehicleABossAWideToughnessAndALongName)
{
    const struct {
        const char* name;
        void (*change)(AppLib::CompendiumEntry&);
        std::vector<std::string> lines;
    } cases[] = {
        { "vehicle", [](AppLib::CompendiumEntry& e) { e.mMovementText = u"swims"; },
            { "Enemy@1115,424", "MOVES swims@990,570", "TOUGH 2@1238,630", "SPEED fast@990,630" } },
        { "boss", [](AppLib::CompendiumEntry& e) { e.mCategory = 6; },
            { "Enemy@1115,424", "TOUGH 2@1238,630" } },
        { "wide toughness", [](AppLib::CompendiumEntry& e) { e.mToughnessText = u"twenty-five big hearts"; },
            { "Enemy@1115,424", "TOUGH@1250,605", " twenty-five big hearts@1142,630", "SPEED fast@990,605" } },
        { "long name", [](AppLib::CompendiumEntry& e) { e.mDisplayName = std::u16string(32, u'N'); },
            { std::string(32, 'N') + "@1060,414", "TOUGH 2@1238,630", "SPEED fast@990,630" } },
    };
    for (const auto& c : cases) {
        DrawCard(c.change);
        EXPECT_EQ(DrawnStrings(), c.lines) << c.name;
        DropPanel();
    }
}

} // namespace
