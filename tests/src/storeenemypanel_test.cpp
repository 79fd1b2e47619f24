// The lab's enemy panel: the pictures of the coming level's enemy choices
// and bosses, the back button, their drawing, and opening and closing the
// panel.

#include "src/store.h"

#include "appframework/widgetmanager.h"
#include "src/enemyinfopanel.h"
#include "src/enemypanelbutton.h"
#include "src/gameapp.h"
#include "support/fixed_font.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyPanelButton;
using AppLib::GameObject;
using AppLib::Store;

// The pad button index sent as the second argument of JoyButtonDown; the open-and-close test
// expects that button to close the enemy panel and return the lab to shopping.
constexpr int kPadB = 1;

// Sublevel 0 has three bosses: one shown as a secret until seen, one with
// the type bit that keeps it out, and one shown only once seen; sublevel 1
// has none.
std::map<std::string, std::string> PanelContent()
{
    // The store fixture's content is the starting point, so the lab's other assets stay; only the
    // level file is replaced and the enemy pictures are added.
    std::map<std::string, std::string> content = StoreContent();
    // The unseen-boss test relies on this file: SecretBoss is a silhouette while unseen, ShyBoss
    // has no hide attribute and is missing until seen, and WallBoss is left out by its class even
    // when seen; sublevel "b" gives the no-bosses test its empty sublevel.
    content["properties/levels.xml"] = "<script name=\"normal\" />\n"
                                       "<level name=\"one\">\n"
                                       "  <sublevel name=\"a\">\n"
                                       "    <boss name=\"SecretBoss\" hidepreviewifunseen=\"yes\" />\n"
                                       "    <boss name=\"WallBoss\" hidepreviewifunseen=\"true\" />\n"
                                       "    <boss name=\"ShyBoss\" />\n"
                                       "  </sublevel>\n"
                                       "  <sublevel name=\"b\" />\n"
                                       "</level>\n";
    // The drawing test derives its scales from these sizes: testsub's 300 x 100, testtank's 60 x
    // 30 and secretboss's 200 x 100.
    const std::pair<const char*, std::pair<int, int>> pictures[] = {
        { "testsub", { 300, 100 } },
        { "testtank", { 60, 30 } },
        { "testplane", { 100, 50 } },
        { "testjet", { 100, 50 } },
        { "secretboss", { 200, 100 } },
        { "shyboss", { 200, 100 } },
        { "wallboss", { 200, 100 } },
    };
    // Pictures are looked up under the lower-case class name, so "TestSub" needs "testsub.png".
    for (const auto& [name, size] : pictures)
        content[std::string("images/items_halfsize/vehicles/") + name + ".png"] = BlankPng(size.first, size.second);
    // The background image of every enemy picture button, needed for the panel to build.
    content["images/lab/enemy_panel_button.png"] = BlankPng(100, 80);
    return content;
}

// A factory for WallBoss whose objects carry FLAG_WALL; the content test marks WallBoss seen, and
// it is still left out of the pictures.
GameObject* MakeWall()
{
    auto* wall = new ProbeObject();
    wall->AddFlags(GameObject::FLAG_WALL);
    return wall;
}

// The lab with the enemy preview bought, the test enemy classes, their
// names and preview scales, and four of them (with a class nobody
// registered among them) chosen for the coming level.
class EnemyPanelTest : public StoreTest {
protected:
    // Every registration, string and profile value is set here before any test enters the lab,
    // because the panel reads them while it is built.
    EnemyPanelTest()
        : StoreTest(PanelContent())
    {
        // GhostSub is deliberately absent, so the "ghostsub" choice has no class and is dropped,
        // leaving four of the five choices.
        for (const char* name : { "TestSub", "TestTank", "TestPlane", "TestJet", "SecretBoss", "ShyBoss" })
            classes.push_back(std::make_unique<ScopedObjectClass>(
                name, []() -> GameObject* { return new ProbeObject(); }));
        classes.push_back(std::make_unique<ScopedObjectClass>("WallBoss", MakeWall));
        // The compendium names become the pictures' hints, "back" labels the back button and
        // "enemiesonlevel" is the panel title; WallBoss gets no name because it is never shown.
        GameWorld::AddStrings("testsub_compendium_name=Test Sub\ntesttank_compendium_name=Test Tank\n"
                              "testplane_compendium_name=Test Plane\ntestjet_compendium_name=Test Jet\n"
                              "secretboss_compendium_name=Secret Boss\nshyboss_compendium_name=Shy Boss\n"
                              "back=Back\nenemiesonlevel=Enemies ahead\n");
        // The expected icon scales come from these: choices get 0.9 of their preview scale
        // (testsub 0.5 gives 0.45, an unset scale 0.9), while bosses take it as is (secretboss
        // 0.75, ShyBoss 1.0).
        world.SetParm("testsub", "Preview Scale", "0.5");
        world.SetParm("secretboss", "Preview Scale", "0.75");
        // Without the bought preview the panel is not a child of the lab, as the last test shows,
        // so every other test needs this on.
        world.Profile().SetBool("storepreviewpanel", true);
        // Five names with one unregistered; the store keeps the four that resolve in
        // mEnemyChoices.
        world.Profile().SetList("spawnchoices", { "testsub", "ghostsub", "testtank", "testplane", "testjet" });
    }

    // Valid only after Enter or Build has created the store, because it dereferences the store's
    // panel pointer.
    AppLib::EnemyInfoPanel& Panel() { return *store->mEnemyInfoPanel; }
    // The pictures of the panel's button panel, in the order added.
    std::vector<EnemyPanelButton*> Pictures()
    {
        std::vector<EnemyPanelButton*> pictures;
        for (AppLib::Widget* child : Panel().mButtonPanel->mWidgets)
            pictures.push_back(dynamic_cast<EnemyPanelButton*>(child));
        return pictures;
    }
    // The bosses are added after the choices, so the last child is the last boss shown.
    EnemyPanelButton* Boss() { return Pictures().back(); }

    // Holds the class registrations for the fixture's whole life, so they are still in place
    // whenever a test enters the lab.
    std::vector<std::unique_ptr<ScopedObjectClass>> classes;
};

// ---------------------------------------------------------------------------
// The content

TEST_F(EnemyPanelTest, FourChoicesFillARowAndACellBelowAndTheBossesStandSideBySideUnderTheNextId)
{
    // All three bosses are marked seen so that only WallBoss's wall flag can keep a boss out.
    world.Profile().MarkObjectSeen("SecretBoss");
    world.Profile().MarkObjectSeen("ShyBoss");
    world.Profile().MarkObjectSeen("WallBoss");
    Enter();

    ASSERT_EQ(store->mEnemyChoices.size(), 4u) << "the unknown class is left out";
    const std::vector<EnemyPanelButton*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 6u) << "the wall boss is left out";
    // The choices form a grid of 150-pixel cells, three to a row, 190 apart across (35, 225, 415)
    // and 160 down (85, 245). The bosses share one id, 1015, the next after the last choice; they
    // sit at y 470 in 170 x 120 cells, also 190 apart.
    const struct {
        int id;
        int x;
        int y;
        int width;
        int height;
        std::u16string hint;
        float iconScale;
    } expected[] = {
        { 1011, 35, 85, 150, 150, u"Test Sub", 0.45f },
        { 1012, 225, 85, 150, 150, u"Test Tank", 0.9f },
        { 1013, 415, 85, 150, 150, u"Test Plane", 0.9f },
        { 1014, 35, 245, 150, 150, u"Test Jet", 0.9f },
        { 1015, 0, 470, 170, 120, u"Secret Boss", 0.75f },
        { 1015, 190, 470, 170, 120, u"Shy Boss", 1.0f },
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_EQ(pictures[i]->mId, expected[i].id);
        EXPECT_EQ(pictures[i]->mX, expected[i].x);
        EXPECT_EQ(pictures[i]->mY, expected[i].y);
        EXPECT_EQ(pictures[i]->mWidth, expected[i].width);
        EXPECT_EQ(pictures[i]->mHeight, expected[i].height);
        EXPECT_EQ(pictures[i]->mHintText, expected[i].hint);
        EXPECT_FLOAT_EQ(pictures[i]->mIconScale, expected[i].iconScale);
        EXPECT_NE(pictures[i]->mItemIcon.Get(), nullptr);
        // Each boss here has been seen, so none is drawn as a silhouette.
        EXPECT_FALSE(pictures[i]->mIconSilhouette);
    }
    // Set because the sublevel has bosses; the no-bosses test shows it stays false otherwise.
    EXPECT_TRUE(store->mEnemyPanelFilled);

    // The back button sits on the panel itself, below the grid.
    auto* back = dynamic_cast<AppLib::AnimButtonWidget*>(Panel().mBottomButton);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mId, Store::kCatchAllId);
    EXPECT_EQ(back->mParent, &Panel());
    EXPECT_EQ(back->mLabel, u"Back");
    // The back button is centred on x 530 whatever its width, 545 pixels down the panel.
    EXPECT_EQ(back->mY, 545);
    EXPECT_EQ(back->mX, 530 - back->mWidth / 2);
}

TEST_F(EnemyPanelTest, AnUnseenBossIsABlackSecretWhenItsEntrySaysSoAndMissingOtherwiseUntilSeen)
{
    Enter();
    ASSERT_EQ(Pictures().size(), 5u) << "only the secret boss joins the four choices";
    EXPECT_EQ(Boss()->mId, 1015);
    EXPECT_TRUE(Boss()->mIconSilhouette);
    EXPECT_EQ(Boss()->mHintText, u"???");
    EXPECT_NE(Boss()->mItemIcon.Get(), nullptr);

    // Seen: the next set-up shows it; the choices are not read again.
    world.Profile().MarkObjectSeen("secretboss");
    // The choice list is changed to prove that SetUpEnemyPanel reuses the choices read on entry:
    // four pictures of choices remain, not one.
    world.Profile().SetList("spawnchoices", { "testjet" });
    store->SetUpEnemyPanel();
    ASSERT_EQ(Pictures().size(), 5u);
    EXPECT_EQ(store->mEnemyChoices.size(), 4u);
    EXPECT_FALSE(Boss()->mIconSilhouette);
    EXPECT_EQ(Boss()->mHintText, u"Secret Boss");
}

TEST_F(EnemyPanelTest, NoChoicesStillGiveTheTitleTheBackButtonAndTheBosses)
{
    // With no choices, the first boss takes the first picture id: 1011 plus zero choices, against
    // 1015 with four.
    world.Profile().SetList("spawnchoices", {});
    std::vector<FontText> texts;
    // The title's face is replaced with one that logs each string it draws, so the drawn title can
    // be read back.
    world.resources->AddLoadedFont("FONT_BUTTON_LAB_BIG", std::make_unique<TextLogFont>(&texts));
    Enter();
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Boss()->mId, 1011);
    EXPECT_NE(Panel().mBottomButton, nullptr);

    Panel().Resize(0, 0, 600, 700);
    Panel().Draw(world.device);
    // Only the title goes through the big lab face, so it is the one logged text.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Enemies ahead");
    // Its centre at 0.4 of the panel's width: 240 - 13 characters * 5.
    EXPECT_EQ(texts[0].x, 240 - 65);
}

TEST_F(EnemyPanelTest, ASublevelWithoutBossesLeavesThePanelUnfilled)
{
    // Sublevel "b" has no bosses, so only the four choices show and the panel is not marked
    // filled.
    world.Profile().SetSublevelNum(1);
    Enter();
    EXPECT_EQ(Pictures().size(), 4u);
    EXPECT_FALSE(store->mEnemyPanelFilled);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(EnemyPanelTest, APictureIsCentredShrunkToFitNeverEnlargedAndBlackWhileSecret)
{
    Enter();
    const std::vector<EnemyPanelButton*> pictures = Pictures();
    // The scale is the fit of the picture into its cell times the icon scale, capped at 1. The sub
    // fits at min(150/300, 150/100) = 0.5, times 0.45. The tank fits at 2.5, times 0.9 gives 2.25,
    // capped to 1. The secret boss fits at min(170/200, 120/100) = 0.85, times 0.75.
    const struct {
        EnemyPanelButton* picture;
        float scale;
        float width;
        float height;
        uint32_t color;
    } cases[] = {
        // 300 x 100 at icon scale 0.45 in 150 x 150: 0.225.
        { pictures[0], 0.225f, 300, 100, 0xFFFFFFFF },
        // 60 x 30 at 0.9: never above 1.
        { pictures[1], 1.0f, 60, 30, 0xFFFFFFFF },
        // The secret boss, 200 x 100 at 0.75 in 170 x 120: 0.6375, black.
        { pictures[4], 0.6375f, 200, 100, 0xFF000000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture->mId);
        // The log is cleared so only this picture's draw calls are counted.
        world.device->ClearLog();
        c.picture->Draw(world.device);
        const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
        ASSERT_EQ(draws.size(), 1u);
        // The matrix's m[0] and m[4] hold the scale, and m[2] and m[5] hold the offsets that
        // centre the scaled picture. For the sub, that is 75 - 0.225 * 300 / 2 = 41.25 across and
        // 75 - 11.25 = 63.75 down.
        const Matrix3& m = draws[0].matrix;
        EXPECT_FLOAT_EQ(m.m[0], c.scale);
        EXPECT_FLOAT_EQ(m.m[4], c.scale);
        EXPECT_FLOAT_EQ(m.m[2], static_cast<float>(c.picture->mWidth / 2) - c.scale * c.width / 2);
        EXPECT_FLOAT_EQ(m.m[5], static_cast<float>(c.picture->mHeight / 2) - c.scale * c.height / 2);
        EXPECT_EQ(draws[0].color, c.color);
        // Drawing a silhouette switches the device colour to black, so the button must restore
        // opaque white for whatever is drawn next.
        const Color after = world.device->GetColor();
        EXPECT_TRUE(after.r == 255 && after.g == 255 && after.b == 255 && after.a == 255) << "white again";
    }
}

TEST_F(EnemyPanelTest, APictureCannotBePressedOrClicked)
{
    struct Listener : AppLib::ButtonListener {
        void ButtonClick(int id) override { clicks.push_back(id); }
        std::vector<int> clicks;
    } listener;
    // Built on its own with a recording listener, so any click the button sent would show up in
    // clicks.
    EnemyPanelButton picture(1011, &listener);
    picture.Resize(0, 0, 150, 150);
    picture.MouseDown(10, 10, 1, 1);
    picture.MouseUp(10, 10, 1);
    EXPECT_FALSE(picture.mIsDown);
    EXPECT_TRUE(listener.clicks.empty());
}

// ---------------------------------------------------------------------------
// Opening and closing

TEST_F(EnemyPanelTest, ThePanelOpensOverTheShopAndBOrBackCloseItWhileTheCatcherDoesNothing)
{
    // The panel is built as a hidden child of the lab, ready before the preview button is pressed.
    EnterShop();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    ASSERT_TRUE(store->HasWidget(&Panel()));
    EXPECT_FALSE(Panel().mVisible);

    // Opening hides the leg panel and puts the focus on the back button, so pad and keyboard input
    // starts there.
    const auto open = [&] {
        store->ButtonClick(Store::kEnemyPreviewButtonId);
        ASSERT_EQ(store->mState, AppLib::STORE_STATE_ENEMY_PANEL);
        EXPECT_TRUE(Panel().mVisible);
        EXPECT_FALSE(store->mLegPanel->mVisible);
        EXPECT_EQ(manager.mFocusWidget, Panel().mBottomButton);
    };
    const auto expectClosed = [&] {
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
        EXPECT_FALSE(Panel().mVisible);
        EXPECT_TRUE(store->mLegPanel->mVisible);
    };

    open();
    // The back button carries kCatchAllId, yet a catch-all click in the panel state leaves the
    // panel open; only B or the back button's own listener closes it.
    store->CatchAllClicked();
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_ENEMY_PANEL);
    EXPECT_TRUE(Panel().mVisible);
    store->JoyButtonDown(0, kPadB);
    expectClosed();

    open();
    auto* back = dynamic_cast<AppLib::AnimButtonWidget*>(Panel().mBottomButton);
    ASSERT_NE(back, nullptr);
    // The click is sent straight to the back button's listener with the button's id, as pressing
    // it would do.
    back->mListener->ButtonClick(back->mId);
    expectClosed();
}

TEST_F(EnemyPanelTest, WithoutThePreviewBoughtThePanelIsNoChildAndGoesWithTheLab)
{
    // With the preview not bought, the panel is still created but never added to the lab, and its
    // opening button stays hidden.
    world.Profile().SetBool("storepreviewpanel", false);
    Enter();
    EXPECT_FALSE(store->HasWidget(&Panel()));
    EXPECT_FALSE(store->mEnemyPreviewButton->mVisible);
    // The sanitizer's leak check sees the panel deleted with the lab.
}

} // namespace
