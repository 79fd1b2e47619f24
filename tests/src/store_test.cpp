// The lab: what it builds from the profile (the continue offer, the refresh
// button, health, prices), entering and leaving the tree (the settling
// updates, the sound, the worn helmet), its scene's placements (the
// creature, the jars), the creature's place, the zoom labels, Done and
// Enter, and its teardown; then the lab in the running game.

#include "src/store.h"

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "appframework/soundinstance.h"
#include "src/animbuttonwidget.h"
#include "src/colorfade.h"
#include "src/gameobjectmanager.h"
#include "src/glassjar.h"
#include "src/iteminfo.h"
#include "src/krelhead.h"
#include "src/krelhelmet.h"
#include "src/legpanel.h"
#include "src/legs/playerbuddy.h"
#include "src/parmstore.h"
#include "src/storeui.h"
#include "support/fake_sound.h"
#include "support/file_layer.h"
#include "support/game_world.h"
#include "support/run_program.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::AnimButtonWidget;
using AppLib::GameObject;
using AppLib::ItemInfo;
using AppLib::Krelhead;
using AppLib::Store;

// ---------------------------------------------------------------------------
// Building

TEST_F(StoreTest, AContinueIsOfferedAsTheGameTypeTheDrawAndTheProfileSay)
{
    // Seeds whose first draw of a hundred is below 25, and not.
    uint32_t lowSeed = 0;
    uint32_t highSeed = 0;
    for (uint32_t seed = 1; lowSeed == 0 || highSeed == 0; ++seed) {
        SeedRandom(seed);
        (RandomInt(100) < 25 ? lowSeed : highSeed) = seed;
    }
    const struct {
        const char* what;
        bool endless;
        uint32_t seed;
        int money;
        int level;
        bool storeContinues;
        bool noneThisLevel;
        bool offered;
        bool noneThisLevelAfter;
    } cases[] = {
        { "endless, lucky, rich enough", true, lowSeed, 25, 1, false, false, true, false },
        { "endless, unlucky", true, highSeed, 1000, 1, false, false, false, false },
        { "endless, too poor", true, lowSeed, 24, 1, false, false, false, false },
        { "endless at 0-0", true, lowSeed, 1000, 0, false, false, false, false },
        { "endless, bought on this level", true, lowSeed, 1000, 1, false, true, false, false },
        { "endless, unlucky, bought on this level", true, highSeed, 1000, 1, false, true, false, false },
        { "normal, offered", false, lowSeed, 0, 0, true, false, true, false },
        { "normal, bought on this level", false, lowSeed, 1000, 1, true, true, false, true },
        { "normal, not offered", false, lowSeed, 1000, 1, false, false, false, false },
    };
    for (const auto& c : cases) {
        world.app->mGameType = c.endless ? "endless" : "normal";
        world.Profile().SetMoney(c.money);
        world.Profile().SetLevel(c.level, 0);
        world.Profile().SetBool("storecontinues", c.storeContinues);
        world.Profile().SetBool("nostorecontinuesthislevel", c.noneThisLevel);
        SeedRandom(c.seed);
        Build();
        EXPECT_EQ(store->mExtraLifeButton->mParent == store, c.offered) << c.what;
        EXPECT_EQ(world.Profile().GetBool("nostorecontinuesthislevel", true), c.noneThisLevelAfter) << c.what;
        EXPECT_EQ(world.Profile().GetBool("storecontinues", false), c.storeContinues) << c.what;
        Dispose();
    }
}

TEST_F(StoreTest, TheRefreshButtonJoinsOnlyOnceTheRefresherWasBoughtAndGoesWithTheLabEitherWay)
{
    for (const bool bought : { false, true }) {
        world.Profile().SetBool("refresherbought", bought);
        Enter();
        EXPECT_EQ(store->mRefreshButton->mParent == store, bought);
        EXPECT_EQ(store->mRefreshButton->mWidgetManager != nullptr, bought);
        EXPECT_EQ(store->mRefreshButton->mHintText, GetLocalizedString("storerefreshbtn"));
        // Deleted with the lab (a leak or a second deletion shows under the
        // sanitizers).
        Dispose();
    }
}

TEST_F(StoreTest, AProfileWithoutHitPointsGetsItsHeartsFull)
{
    world.Profile().SetHitPoints(0);
    world.Profile().SetHeartCount(3);
    Build();
    EXPECT_EQ(world.Profile().GetHitPoints(), 60);
}

TEST_F(StoreTest, TheWornHelmetShowsItsStoredWearOrComesBackWholeAfterADeath)
{
    const struct {
        bool killed;
        int stored;
        int hitPoints;
        int damageLevel;
        const char* label;
    } cases[] = {
        { false, 30, 30, 2, "damage2" },
        { true, 30, kHelmetHitPoints, 0, "appear" },
    };
    for (const auto& c : cases) {
        world.Profile().SetHelmetType("snail");
        world.Profile().SetHelmetHitPoints(c.stored);
        world.Profile().SetPlayerKilled(c.killed);
        world.Profile().SetHitPoints(10);
        Build();
        ASSERT_NE(Helmet(), nullptr);
        // A creature that died comes back with full hearts; one that lived
        // keeps its hit points.
        if (c.killed) {
            EXPECT_EQ(store->mKrelhead->GetHitPoints(), 60);
        }
        EXPECT_EQ(world.Profile().GetHitPoints(), c.killed ? 60 : 10);
        manager.AddWidget(store);
        EXPECT_EQ(Helmet()->GetHitPoints(), c.hitPoints) << c.killed;
        EXPECT_EQ(Helmet()->mShownDamageLevel, c.damageLevel) << c.killed;
        EXPECT_EQ(Helmet()->GetAnim()->GetCurrentLabel(), c.label) << c.killed;
        EXPECT_EQ(Helmet()->GetAnim()->mSpeed, 1.0f);
        EXPECT_EQ(world.Profile().GetHelmetHitPoints(), c.hitPoints) << c.killed;
        EXPECT_TRUE(Helmet()->mVisible);
        Dispose();
    }
}

TEST_F(StoreTest, PricesAreReadUpToTheFirstMissingOne)
{
    AddBuddyKinds({ "TestBuddyA", "TestBuddyB", "TestBuddyC" });
    world.SetParm("Store", "Add leg 4 price", "200");
    world.SetParm("Store", "Buddy 1 price", "300");
    world.SetParm("Store", "Buddy 3 price", "900");
    Build();
    EXPECT_TRUE(store->mAddLegPrices.empty()) << "no price for the third limb";
    EXPECT_EQ(world.Parms().FindParm("Store", "Add leg 3 price"), nullptr) << "nothing added";
    EXPECT_EQ(store->mBuddyPrices, std::vector<int>({ 300 }));
    ASSERT_NE(world.Parms().FindParm("Store", "Buddy 2 price"), nullptr) << "the missing price is added";
    Dispose();

    world.SetParm("Store", "Add leg 3 price", "100");
    world.SetParm("Store", "Add leg 5 price", "350");
    Build();
    EXPECT_EQ(store->mAddLegPrices, std::vector<int>({ 100, 200, 350 }));
}

// ---------------------------------------------------------------------------
// Entering and leaving

TEST_F(StoreTest, EnteringRunsAHundredSilentUpdatesThenTheCreatureSoundsAndTheLabLoopsUntilItLeaves)
{
    world.Profile().SetHelmetType("snail");
    Build();
    const int mutedBefore = Head()->mutedUpdates;
    const int soundingBefore = Head()->soundingUpdates;
    EXPECT_TRUE(Head()->mSoundMuted);
    EXPECT_TRUE(Helmet()->mSoundMuted);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_INTRO);
    manager.AddWidget(store);
    EXPECT_EQ(Head()->mutedUpdates - mutedBefore, 100);
    EXPECT_EQ(Head()->soundingUpdates, soundingBefore);
    EXPECT_FALSE(Head()->mSoundMuted);
    EXPECT_FALSE(Helmet()->mSoundMuted);
    // A hundred steps of 0.01 s leave the intro a hair above 0.
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_INTRO);

    ASSERT_NE(store->mLabSound, nullptr);
    auto* sound = dynamic_cast<FakeSoundInstance*>(store->mLabSound);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->soundId, kLabSoundId);
    EXPECT_TRUE(sound->looping);
    EXPECT_FALSE(sound->autoReleased);
    for (int update = 0; update < 50; ++update)
        manager.UpdateFrame();
    EXPECT_TRUE(sound->playing);
    EXPECT_GT(Head()->soundingUpdates, soundingBefore);

    manager.RemoveWidget(store);
    EXPECT_FALSE(sound->playing);
    EXPECT_TRUE(sound->released);
    EXPECT_EQ(store->mLabSound, nullptr);
    // Leaving twice releases nothing twice.
    store->RemovedFromManager(&manager);
}

TEST_F(StoreTest, DoneAndEnterLeaveTheLabOnce)
{
    for (const bool byKey : { false, true }) {
        AppLib::ColorFade fade(world.fakes.system);
        world.app->mFadeFX = &fade;
        Build();
        world.app->mStore = store;
        store->ButtonClick(Store::kDoneButtonId);
        EXPECT_FALSE(store->mDone) << "nothing reacts during the intro";
        manager.AddWidget(store);
        manager.UpdateFrame();
        ASSERT_TRUE(store->mZooming);
        store->ButtonClick(Store::kDoneButtonId);
        EXPECT_FALSE(store->mDone) << "nothing reacts during the zoom";
        for (int update = 0; update < 100 && store->mZooming; ++update)
            manager.UpdateFrame();
        ASSERT_FALSE(store->mZooming);
        EXPECT_EQ(manager.mFocusWidget, store->mDoneButton);
        if (byKey)
            manager.KeyChar(u'\r');
        else
            store->ButtonClick(Store::kDoneButtonId);
        EXPECT_TRUE(store->mDone);
        EXPECT_EQ(fade.mFadeId, reinterpret_cast<std::uintptr_t>(static_cast<AppLib::Widget*>(store)));
        const std::vector<int> queued = world.app->mScreenQueue;
        EXPECT_FALSE(queued.empty());
        store->ButtonClick(Store::kDoneButtonId);
        EXPECT_EQ(world.app->mScreenQueue, queued) << "a second click does nothing";
        world.app->mScreenQueue.clear();
        world.app->mStore = nullptr;
        world.app->mFadeFX = nullptr;
        Dispose();
    }
}

TEST_F(StoreTest, TheTeardownForgetsTheLastAwardsAndTheNewBuddy)
{
    world.Profile().AddLastDnaUnlocked("snail");
    world.Profile().SetString("newbuddy", "testbuddya");
    Enter();
    Dispose();
    EXPECT_TRUE(world.Profile().GetLastDnaUnlocked().empty());
    EXPECT_EQ(world.Profile().GetString("newbuddy", "gone"), "gone");
}

// ---------------------------------------------------------------------------
// The scene

TEST_F(StoreTest, TheCreatureStandsAtTheScenesPlacementOrBelowTheScenesPositionWithoutIt)
{
    for (const bool withCreature : { true, false }) {
        world.AddAnim(kSceneAnim, SceneTemplate(withCreature));
        Enter();
        const Vec2 head = store->mKrelhead->GetPos();
        // The scene stands at the screen's middle; the creature 50 pixels
        // below the placement.
        EXPECT_FLOAT_EQ(head.x, 512.0f + (withCreature ? kCreatureX : 0.0f));
        EXPECT_FLOAT_EQ(head.y, 384.0f + (withCreature ? kCreatureY : 0.0f) + 50.0f);
        EXPECT_FLOAT_EQ(store->mKrelhead->mScale.x, withCreature ? kCreatureScale : 1.0f);
        EXPECT_FLOAT_EQ(store->mKrelhead->mScale.y, withCreature ? kCreatureScale : 1.0f);
        Dispose();
    }
}

TEST_F(StoreTest, JarsAreDrawnAtTheirPlacementsOneTenthSmallerEachAndOnlyByTheirOneDigit)
{
    AddBuddyKinds({ "TestBuddyA", "TestBuddyB", "TestBuddyC" });
    for (const char* name : { "testbuddya", "testbuddyb", "testbuddyc" })
        world.Profile().AddUnlockedItem(name);
    Enter();
    ASSERT_EQ(store->mGlassJars.size(), 4u);
    EXPECT_EQ(store->mGlassJars[0]->mBuddy, nullptr);
    const Matrix3 unscaled;
    for (const char* name : { "glass1", "glass2", "glass3" })
        EXPECT_EQ(Placement(name, unscaled).mode, AnimLib::AnimCallbackInfo::kDraw);
    EXPECT_FLOAT_EQ(store->mGlassJars[1]->mScale, 0.9f);
    EXPECT_FLOAT_EQ(store->mGlassJars[2]->mScale, 0.8f);
    EXPECT_FLOAT_EQ(store->mGlassJars[3]->mScale, 0.7f);
    for (size_t jar = 1; jar <= 3; ++jar) {
        ASSERT_EQ(BuddyIn(jar)->jarDraws.size(), 1u) << jar;
        // At the jar's centre: the scene's middle plus its marker.
        EXPECT_FLOAT_EQ(BuddyIn(jar)->jarDraws[0].m[2], 512.0f - 400.0f + 50.0f * static_cast<float>(jar));
    }

    Placement("glass12", unscaled);
    EXPECT_EQ(BuddyIn(1)->jarDraws.size(), 2u) << "one digit is read";
    for (const char* other : { "glass", "glass9", "GLASS" })
        Placement(other, unscaled);
    for (size_t jar = 1; jar <= 3; ++jar)
        EXPECT_EQ(BuddyIn(jar)->jarDraws.size(), jar == 1 ? 2u : 1u) << jar;
}

TEST_F(StoreTest, TheCreaturesPlacementDrawsItItsBuddiesAndEveryJarsBubblesInsteadOfItself)
{
    AddBuddyKinds({ "TestBuddyA", "TestBuddyB" });
    world.Profile().AddUnlockedItem("testbuddya");
    world.Profile().AddUnlockedItem("testbuddyb");
    world.Profile().AddOwnedBuddy("testbuddyb");
    Enter();
    // The owned buddy hides in its jar and swims with the creature.
    EXPECT_TRUE(store->mGlassJars[0]->mShowBuddy);
    EXPECT_TRUE(store->mGlassJars[1]->mShowBuddy);
    EXPECT_FALSE(store->mGlassJars[2]->mShowBuddy);
    ASSERT_EQ(store->mKrelhead->mBuddies.size(), 1u);
    auto* swimming = dynamic_cast<JarBuddy*>(store->mKrelhead->mBuddies[0]);
    ASSERT_NE(swimming, nullptr);

    size_t bubbles = 0;
    for (GlassJar* jar : store->mGlassJars)
        bubbles += jar->mBubbles.size();
    EXPECT_GT(bubbles, store->mGlassJars[0]->mBubbles.size()) << "every jar bubbles";
    world.device->ClearLog();
    const int headDraws = Head()->draws;
    const AnimLib::AnimCallbackInfo info = Placement("Krel", Matrix3());
    EXPECT_EQ(info.mode, AnimLib::AnimCallbackInfo::kSuppress);
    EXPECT_EQ(Head()->draws, headDraws + 1);
    EXPECT_EQ(swimming->ownDraws, 1);
    EXPECT_EQ(world.device->CallsOf("DrawImageStretched").size(), bubbles);
    EXPECT_TRUE(BuddyIn(1)->jarDraws.empty()) << "the jars themselves are drawn at their own placements";

    // A hidden creature still lets the bubbles rise.
    store->mKrelhead->mVisible = false;
    world.device->ClearLog();
    Placement("krel", Matrix3());
    EXPECT_EQ(Head()->draws, headDraws + 1);
    EXPECT_EQ(world.device->CallsOf("DrawImageStretched").size(), bubbles);
}

TEST_F(StoreTest, TheEndOfZoomingOutGoesBackToTheLabViewWithTheFocusOnDone)
{
    EnterShop();
    AnimLib::Anim* scene = store->mBGAnim->GetAnim();
    store->mZooming = true;
    scene->PlayLabel(false, "zoomin");
    store->AnimDone(scene);
    EXPECT_FALSE(store->mZooming);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);

    manager.SetFocus(nullptr);
    store->mZooming = true;
    scene->PlayLabel(false, "zoomout");
    store->AnimDone(scene);
    EXPECT_FALSE(store->mZooming);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_LAB_VIEW);
    EXPECT_EQ(manager.mFocusWidget, store->mDoneButton);
}

TEST_F(StoreTest, ThePanelsPlacementShowsWithThePanelOfTheStateAndAlwaysOutsideThePanelStates)
{
    Enter();
    const struct {
        int state;
        bool panelShown;
        int mode;
    } cases[] = {
        { AppLib::STORE_STATE_INTRO, false, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_SLOT_MACHINE, false, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_LIMB_HINT, false, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_LAB_VIEW, false, AnimLib::AnimCallbackInfo::kSuppress },
        { AppLib::STORE_STATE_LAB_VIEW, true, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_SHOPPING, false, AnimLib::AnimCallbackInfo::kSuppress },
        { AppLib::STORE_STATE_SHOPPING, true, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_DRAGGING, true, AnimLib::AnimCallbackInfo::kDraw },
        { AppLib::STORE_STATE_PLACING_LIMB, false, AnimLib::AnimCallbackInfo::kSuppress },
        // The enemy panel is hidden.
        { AppLib::STORE_STATE_ENEMY_PANEL, true, AnimLib::AnimCallbackInfo::kSuppress },
    };
    for (const auto& c : cases) {
        store->mState = c.state;
        store->mLegPanel->SetVisible(c.panelShown);
        EXPECT_EQ(Placement("legpanel", Matrix3()).mode, c.mode) << c.state << " " << c.panelShown;
    }
}

// ---------------------------------------------------------------------------
// The running game

// The creature's violet.
double VioletShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return red > green + 20 && blue > red + 20; });
}

// A limb slot's green face.
double SlotGreenShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return green > red + 40 && green > blue + 20; });
}

// The bigger slots' blue (a buddy's, a helmet's).
double SlotBlueShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return blue > red + 40 && blue > green + 20; });
}

// The hint arrows' yellow.
double ArrowYellowShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return red > 200 && green > 160 && blue < 90; });
}

// The silhouette of a boss not yet met.
double BlackShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return red < 20 && green < 20 && blue < 20; });
}

// Text white.
double WhiteShare(const std::string& path, int left, int top, int right, int bottom)
{
    return ShareOf(path, left, top, right, bottom,
        [](int red, int green, int blue) { return red > 220 && green > 220 && blue > 220; });
}

// The lab on the generated content, under a virtual X server of the
// test's own: called up from the title screen with a creature of four
// limbs, the puffer just won and a fresh offer wanted, saved once the slot
// machine has shown the offer; the enemy panel opened and closed; an
// offered limb dragged onto the creature, a fifth limb placed on the ring
// (saved while its slot is chosen and once bought), and left by Enter. The
// program itself checks that each slot shows its offered item, the
// puffer's by its name, and that both purchases were made.
TEST(StoreProgram, TheLabShowsItsOfferAndTheEnemiesAheadSellsADraggedAndAPlacedLimbAndLeavesByEnter)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("store_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::string lab = folder.File("lab.png");
    // The creature floats in the tank left of the shop's panel, none of
    // its violet on the right.
    EXPECT_GT(VioletShare(lab, 340, 380, 460, 480), 0.2) << result.output;
    EXPECT_EQ(VioletShare(lab, 900, 200, 1366, 768), 0.0) << result.output;
    // The first row of the shop's panel holds two limb slots (of the four
    // starting limbs) and the blue slot of the puffer just won, the panel's
    // dark glass between them.
    for (const int left : { 600, 803 })
        EXPECT_GT(SlotGreenShare(lab, left, 100, left + 140, 180), 0.6) << left << result.output;
    EXPECT_GT(SlotBlueShare(lab, 1006, 100, 1146, 180), 0.6) << result.output;
    EXPECT_EQ(SlotGreenShare(lab, 760, 100, 785, 180), 0.0) << result.output;
    // The enemy panel: its title over the first row of chosen kinds (the
    // yellow sub first) and the unmet mini-boss below, black, where the
    // shop shows neither.
    const std::string enemies = folder.File("labenemies.png");
    // (The title's lower half: the shop's item names end above it.)
    EXPECT_GT(WhiteShare(enemies, 690, 128, 930, 140), 0.15) << result.output;
    EXPECT_LT(WhiteShare(lab, 690, 128, 930, 140), 0.05) << result.output;
    EXPECT_GT(ArrowYellowShare(enemies, 620, 215, 710, 235), 0.3) << result.output;
    EXPECT_GT(BlackShare(enemies, 590, 600, 690, 620), 0.8) << result.output;
    EXPECT_LT(BlackShare(lab, 590, 600, 690, 620), 0.1) << result.output;
    // While the fifth limb's slot is chosen: the text over the head, above
    // the ring of arrows around it (the upper left one here); once bought,
    // neither.
    const std::string placing = folder.File("labplacing.png");
    const std::string bought = folder.File("labbought.png");
    EXPECT_GT(WhiteShare(placing, 200, 176, 320, 198), 0.1) << result.output;
    EXPECT_GT(ArrowYellowShare(placing, 268, 255, 305, 300), 0.2) << result.output;
    EXPECT_LT(WhiteShare(bought, 200, 176, 320, 198), 0.01) << result.output;
    EXPECT_EQ(ArrowYellowShare(bought, 268, 255, 305, 300), 0.0) << result.output;
    EXPECT_GT(VioletShare(bought, 340, 380, 460, 480), 0.2) << result.output;
}

} // namespace TEST_FILE_SCOPE
