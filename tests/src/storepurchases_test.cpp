// The lab's purchases: what each costs and writes to the profile, the
// extra limb and the choice of its slot, the drag of a slot's limb onto
// the creature, and the save of what was bought.

#include "src/store.h"

#include "appframework/font.h"
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/legs/krelleg.h"
#include "src/mousecapture.h"
#include "support/fake_achievements.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;
using AppLib::Store;

// Single-precision pi, used to rebuild the five slot angles that the store should hold when a
// fifth limb is placed.
constexpr float kPi = 3.14159265f;

// Every sound this file cares about gets an id of 90 or more, so PlayedSounds can drop any other
// recorded sound by comparing against kUpgrade. The later ids follow on: kLegGrow is 91 and
// kButtonClick is 95.
enum SoundId : int {
    kUpgrade = 90,
    kLegGrow,
    kArmAttach,
    kKrelstorm,
    kGoesTo11,
    kButtonClick,
};

// Adds to the lab-offer fixture the purchase setup: fake achievements, the six sounds, two limb
// classes, and the prices and helmets that the tables below rely on. It also has helpers that
// shop, press keys, point around the head and reset the profile between runs.
class LabPurchaseTest : public LabOfferTest {
protected:
    LabPurchaseTest()
    {
        // The achievement manager is global, so the destructor sets it back to nullptr; otherwise
        // a later test would reach this fixture's destroyed FakeAchievements.
        GameApp::SetAchievementManager(&achievements);
        // Sound names in two styles, as the store looks them up, each paired with the id that
        // PlayedSounds reports.
        const std::pair<const char*, int> named[] = {
            { "SOUND_UPGRADE", kUpgrade },
            { "SOUND_LEG_GROW", kLegGrow },
            { "sounds/arm_attach", kArmAttach },
            { "SOUND_KRELSTORM", kKrelstorm },
            { "sounds/goesto11", kGoesTo11 },
            { "SOUND_BUTTONCLICK", kButtonClick },
        };
        for (const auto& [name, id] : named)
            world.resources->AddLoadedSound(name, id);
        // Two limb kinds, "limba" and "limbb", each built as a Krelleg. Their ScopedObjectClass
        // holders live in limbClasses for the fixture's lifetime.
        for (const char* name : { "limba", "limbb" })
            limbClasses.push_back(std::make_unique<ScopedObjectClass>(
                name, []() -> AppLib::GameObject* { return new AppLib::Krelleg(); }));
        // A limba costs 40, so a paid drag leaves 100 - 40 = 60 or 1000 - 40 = 960 in the tests
        // below.
        SetPrice("limba", 40);
        anims.AddHelmet("images/krel/head/helmet_coral.m5k", 4);
        // Coral is the 30-coin helmet bought in the tables. Snail, at 60, is the worn helmet whose
        // repair is offered at half that, 30.
        AddKind("coral", AppLib::ItemInfo::TYPE_HELMET, 30);
        world.SetParm("coral", "Hit points", std::to_string(kHelmetHitPoints));
        AddKind("snail", AppLib::ItemInfo::TYPE_HELMET, 60);
        // The buddy costs 25 and the fifth limb 200, so buying the fifth limb from 1000 leaves
        // 800.
        world.SetParm("Store", "Buddy 1 price", "25");
        world.SetParm("Store", "Add leg 5 price", "200");
        // The creature starts with four limb types, which is why an extra limb waits for a slot
        // chosen from a ring of five.
        world.Profile().SetLegTypeCount(4);
    }
    ~LabPurchaseTest() override { GameApp::SetAchievementManager(nullptr); }

    // The lab in its shop with the kept offer and the money.
    void ShopWith(const std::vector<std::string>& offer, int money)
    {
        // The money and the kept offer are written before EnterShop, so the lab builds its slots
        // and prices from them.
        world.Profile().SetMoney(money);
        for (const std::string& item : offer)
            world.Profile().AddToList("labitems", false, item);
        EnterShop();
        // Sounds recorded while entering the shop fall before this mark and are ignored by
        // PlayedSounds.
        soundsBefore = Recorder().sounds.size();
    }
    // The dynamic_cast to a reference throws std::bad_cast if the app is not a
    // SoundRecordingGameApp.
    const SoundRecordingGameApp& Recorder() const { return dynamic_cast<SoundRecordingGameApp&>(*world.app); }
    // Returns, in the order played, the ids of sounds started since ShopWith, keeping only ids of
    // kUpgrade or more.
    std::vector<int> PlayedSounds() const
    {
        std::vector<int> played;
        const std::vector<SoundCall>& calls = Recorder().sounds;
        for (size_t i = soundsBefore; i < calls.size(); ++i) {
            if (calls[i].id >= kUpgrade)
                played.push_back(calls[i].id);
        }
        return played;
    }
    // Checks count before operator[] so that asking for a stat never recorded returns 0 without
    // inserting it into the fake's map.
    int Stat(const std::string& name) { return achievements.stats.count(name) ? achievements.stats[name] : 0; }
    PlayerProfile::StringList List(const char* key) { return world.Profile().GetList(key); }
    Vec2 HeadPos() { return store->mKrelhead->GetPos(); }
    // A key pressed and released through the widget manager, with the
    // character Enter types.
    void PressKey(int key)
    {
        // Enter also arrives as the carriage-return character 13, delivered between the key's down
        // and up events as a real keyboard would. Other keys send no character.
        manager.KeyDown(key);
        if (key == Platform::KeyReturn)
            manager.KeyChar(13);
        manager.KeyUp(key);
    }
    // The pointer at the distance and ring angle from the head.
    void PointAt(float angle, float distance)
    {
        // Screen y grows downward, so the sine is subtracted: angle 0 points right and pi/2 points
        // up. For example, angle 3pi/2 at distance 100 lands at (head.x, head.y + 100), straight
        // below the head. std::lround rounds to the nearest pixel.
        const Vec2 head = HeadPos();
        store->MouseMove(static_cast<int>(std::lround(head.x + std::cos(angle) * distance)),
            static_cast<int>(std::lround(head.y - std::sin(angle) * distance)));
    }
    // Picks the slot's item up, the pointer on the head.
    void PickUp(int slot)
    {
        // The drag starts from the widget manager's last mouse position, so it is moved onto the
        // head before the slot's button click picks the item up.
        manager.mLastMouseX = static_cast<int>(HeadPos().x);
        manager.mLastMouseY = static_cast<int>(HeadPos().y);
        // Slot buttons have consecutive ids starting at kFirstSlotId.
        store->ButtonClick(Store::kFirstSlotId + slot);
    }
    void UseLimbs(const std::vector<std::string>& types)
    {
        // Clearing first keeps any longer earlier list from leaving stale entries beyond the new
        // count.
        world.Profile().ClearLegTypes();
        world.Profile().SetLegTypeCount(static_cast<int>(types.size()));
        for (size_t i = 0; i < types.size(); ++i)
            world.Profile().SetLegType(static_cast<int>(i), types[i]);
    }

    // What the last lab bought is forgotten, for the next lab of a table;
    // the creature has four tentacles again.
    void ForgetPurchases()
    {
        // Resets everything the purchase tests write: stats, the four lists, the helmet, the
        // refresh and continue counters, and four tentacles. This lets the next row of a table
        // start from an unbought profile.
        achievements.stats.clear();
        for (const char* key : { "labitems", "purchases", "soldoutitems", "ownedbuddies" })
            world.Profile().SetList(key, {});
        world.Profile().SetHelmetType("");
        world.Profile().SetInt("refreshespurchased", 0);
        world.Profile().SetContinuesPurchased(0);
        UseLimbs({ "tentacle", "tentacle", "tentacle", "tentacle" });
    }

    FakeAchievements achievements;
    std::vector<std::unique_ptr<ScopedObjectClass>> limbClasses;
    // The sounds played before the purchases.
    size_t soundsBefore = 0;
};

// ---------------------------------------------------------------------------
// The purchase table

TEST_F(LabPurchaseTest, EachPurchaseChargesItsPriceOnlyWhenTheMoneyCoversItAndWritesTheProfile)
{
    // One level with one sublevel carries the extra life's cost attributes. With a base of 70, the
    // first extra life costs 70, as the table expects.
    world.app->mLevelsManager->mLevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels[0].mAttributes
        = { { "extralifebasecost", "70" }, { "extralifecostinc", "10" } };
    // Each row names a purchase, the action that makes it, its price, the stat it should bump (or
    // null for none), the sounds it should play and the profile checks it should pass.
    const struct {
        const char* what;
        std::function<void(Store*)> buy;
        int price;
        const char* stat;
        std::vector<int> sounds;
        std::function<void(PlayerProfile&)> check;
    } cases[] = {
        { "extra limb",
            [](Store* s) {
                // The add-a-limb click with four limbs enters slot placement. The pointer 100 px
                // straight below the head then picks slot 0, and the release buys there.
                s->ButtonClick(Store::kAddLegButtonId);
                // Straight below the head: slot 0.
                const Vec2 head = s->mKrelhead->GetPos();
                s->MouseMove(static_cast<int>(head.x), static_cast<int>(head.y) + 100);
                s->MouseUp(0, 0, 1);
            },
            200, nullptr, { kUpgrade, kArmAttach },
            [](PlayerProfile& p) {
                // Four limbs plus the bought one make five, and hasboughtleg records that a limb
                // was ever bought.
                EXPECT_EQ(p.GetLegTypeCount(), 5);
                EXPECT_TRUE(p.GetBool("hasboughtleg", false));
            } },
        { "helmet", [](Store* s) { s->ButtonClick(Store::kHelmetSlotId); }, 30, "stat_store_purchase_coral",
            { kUpgrade },
            [](PlayerProfile& p) {
                EXPECT_EQ(p.GetHelmetType(), "coral");
                // The helmet shows up in purchases under its kind, "coral", but in soldoutitems
                // under its slot name, "helmet".
                EXPECT_EQ(p.GetList("purchases"), std::vector<std::string> { "coral" });
                EXPECT_EQ(p.GetList("soldoutitems"), std::vector<std::string> { "helmet" });
                EXPECT_EQ(p.GetInt("helmethitpoints", 0), kHelmetHitPoints);
            } },
        { "buddy", [](Store* s) { s->ButtonClick(Store::kBuddySlotId); }, 25, nullptr, { kUpgrade },
            [](PlayerProfile& p) {
                // The buddy offered as "TestBuddyA" is recorded in lowercase as "testbuddya".
                EXPECT_EQ(p.GetList("ownedbuddies"), std::vector<std::string> { "testbuddya" });
                EXPECT_EQ(p.GetList("soldoutitems"), std::vector<std::string> { "buddy" });
            } },
        { "extra life", [](Store* s) { s->ButtonClick(Store::kExtraLifeButtonId); }, 70,
            "stat_store_purchase_continue", { kUpgrade },
            [](PlayerProfile& p) {
                // Continues go from the 2 set before each run to 3, and the purchase counter goes
                // to 1.
                EXPECT_EQ(p.GetContinues(), 3);
                EXPECT_EQ(p.GetInt("continuespurchased", 0), 1);
            } },
        { "refresh", [](Store* s) { s->ButtonClick(Store::kRefreshButtonId); }, 50, nullptr, { kUpgrade },
            [](PlayerProfile& p) { EXPECT_EQ(p.GetInt("refreshespurchased", 0), 1); } },
        { "dragged limb",
            [](Store* s) {
                // Slot 0 holds the limba. The drop target is forced to limb 1 instead of moving
                // the pointer, so the release replaces that limb.
                s->mWidgetManager->mLastMouseX = static_cast<int>(s->mKrelhead->GetPos().x);
                s->ButtonClick(Store::kFirstSlotId);
                s->mDropLimbIndex = 1;
                s->MouseUp(0, 0, 1);
            },
            40, "stat_store_purchase_limba", { kUpgrade, kArmAttach },
            [](PlayerProfile& p) {
                EXPECT_EQ(p.GetLegTypes()[1], "limba");
                EXPECT_EQ(p.GetList("purchases"), std::vector<std::string> { "limba" });
                EXPECT_EQ(p.GetList("soldoutitems"), std::vector<std::string> { "limba" });
            } },
    };
    for (const auto& c : cases) {
        // Each purchase is tried one coin short and then exactly paid. For example, the helmet
        // fails at 29 and at 30 leaves 0 coins.
        for (const int money : { c.price - 1, c.price }) {
            SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(money));
            // Continues are reset each run so that the paid check expects 3 and the unpaid check
            // expects 2.
            world.Profile().SetContinues(2);
            ShopWith({ "limba", "coral", "TestBuddyA" }, money);
            // Whatever state the buttons were left in.
            for (AppLib::AnimButtonWidget* button : store->mLegPanel->mButtons)
                button->SetDisabled(false);
            c.buy(store);
            const bool paid = money >= c.price;
            // Money equals the price when paid, so a purchase leaves exactly 0, while a refused
            // one leaves every coin.
            EXPECT_EQ(world.Profile().GetMoney(), paid ? 0 : money);
            if (paid) {
                c.check(world.Profile());
                EXPECT_EQ(PlayedSounds(), c.sounds);
                if (c.stat) {
                    EXPECT_EQ(Stat(c.stat), 1);
                }
            } else {
                // A refused purchase plays nothing, records nothing and adds no continue.
                EXPECT_TRUE(PlayedSounds().empty());
                EXPECT_TRUE(List("purchases").empty());
                EXPECT_TRUE(List("soldoutitems").empty());
                EXPECT_EQ(world.Profile().GetContinues(), 2);
            }
            // Each run ends with a disposed lab and a cleared profile, so the next ShopWith starts
            // fresh.
            Dispose();
            ForgetPurchases();
        }
    }
}

// Enter on an offer does what a click on it does. On a grey one, short of
// coins or sold out, that is nothing: the offer passes the key on to the
// lab, which must not take it for Done; the lab stays (the screen flow is
// not told it is done) and so do the coins. On one the coins pay, Enter
// buys; a limb then takes its place on the creature by a second Enter.
// Enter on Done still leaves.
TEST_F(LabPurchaseTest, EnterOnAGreyOfferStaysInTheLabAndOnOneTheCoinsPayBuysIt)
{
    world.app->mLevelsManager->mLevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels[0].mAttributes
        = { { "extralifebasecost", "70" }, { "extralifecostinc", "10" } };
    // Both flags are set before entering, and the loop asserts that the extra-life and refresh
    // buttons are visible.
    world.Profile().SetBool("storecontinues", true);
    world.Profile().SetBool("refresherbought", true);
    // A real ColorFade is installed as the app's fade, so leaving the lab shows as fade.mVisible.
    // It is a local, so the pointer is cleared at the end.
    AppLib::ColorFade fade(world.fakes.system);
    world.app->mFadeFX = &fade;
    // Every offer shows: the worn snail helmet is worn down, so its repair
    // (half its 60) is offered too. Nothing has left a lab yet.
    const auto shop = [&](int money) {
        fade.SetVisible(false);
        world.app->mScreenQueue.clear();
        world.Profile().SetHelmetType("snail");
        world.Profile().SetHelmetHitPoints(10);
        world.Profile().SetContinues(2);
        ShopWith({ "helmetrepair", "limba", "coral", "TestBuddyA" }, money);
        world.app->mStore = store;
    };
    // slot(item) returns a finder that scans the leg panel for the button with that item name,
    // giving nullptr when none is offered.
    const auto slot = [](const char* item) {
        return [item](Store* s) -> AppLib::Widget* {
            for (AppLib::AnimButtonWidget* button : s->mLegPanel->mButtons) {
                if (button->mItemName == item)
                    return button;
            }
            return nullptr;
        };
    };
    // Focus is set first, so the key travels the widget manager's normal focus route to the offer.
    const auto pressEnterOn = [&](AppLib::Widget* offer) {
        manager.SetFocus(offer);
        PressKey(Platform::KeyReturn);
    };
    // Leaving shows in any of three ways: mDone, a visible fade or a queued screen. Staying in the
    // lab needs all three absent.
    const auto expectInTheLab = [&]() {
        EXPECT_FALSE(store->mDone) << "the lab was left";
        EXPECT_FALSE(fade.mVisible);
        EXPECT_TRUE(world.app->mScreenQueue.empty());
    };
    const struct {
        const char* what;
        std::function<AppLib::Widget*(Store*)> offer;
        int price;
        // A second Enter puts the limb on the creature.
        bool placed;
        std::function<bool(PlayerProfile&)> bought;
    } offers[] = {
        { "limb slot", slot("limba"), 40, true,
            [](PlayerProfile& p) { return p.GetList("purchases") == std::vector<std::string> { "limba" }; } },
        { "helmet slot", slot("coral"), 30, false, [](PlayerProfile& p) { return p.GetHelmetType() == "coral"; } },
        { "buddy slot", slot("TestBuddyA"), 25, false,
            [](PlayerProfile& p) { return !p.GetList("ownedbuddies").empty(); } },
        { "add-a-limb", [](Store* s) { return s->mAddLegButton; }, 200, true,
            [](PlayerProfile& p) { return p.GetLegTypeCount() == 5; } },
        { "extra life", [](Store* s) { return s->mExtraLifeButton; }, 70, false,
            [](PlayerProfile& p) { return p.GetContinues() == 3; } },
        { "refresh", [](Store* s) { return s->mRefreshButton; }, 50, false,
            [](PlayerProfile& p) { return p.GetInt("refreshespurchased", 0) == 1; } },
        { "helmet repair", [](Store* s) { return s->mHelmetRepairButton; }, 30, false,
            [](PlayerProfile& p) { return p.GetInt("helmethitpoints", 0) == kHelmetHitPoints; } },
    };
    for (const auto& o : offers) {
        for (const int money : { o.price - 1, o.price }) {
            SCOPED_TRACE(std::string(o.what) + " with " + std::to_string(money));
            const bool paid = money >= o.price;
            shop(money);
            AppLib::Widget* offer = o.offer(store);
            // An offer is greyed exactly when the money is short; at one coin below its price it
            // must be disabled.
            ASSERT_TRUE(offer && offer->mVisible);
            ASSERT_EQ(offer->mDisabled, !paid);
            ASSERT_TRUE(store->mDoneButton->mVisible);
            pressEnterOn(offer);
            // The frame update lets the store take focus after a drag or placement starts, so the
            // second Enter reaches it. An unpaid first Enter started nothing, so no second Enter
            // is sent.
            if (o.placed && paid) {
                manager.UpdateFrame();
                PressKey(Platform::KeyReturn);
            }
            EXPECT_EQ(o.bought(world.Profile()), paid);
            EXPECT_EQ(world.Profile().GetMoney(), paid ? 0 : money);
            // Whether bought or refused, the store ends back in its shopping state with Done
            // reachable.
            EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
            expectInTheLab();
            Dispose();
            ForgetPurchases();
        }
    }

    // Sold out, with coins enough: the helmet and the buddy of the
    // player's report, and a limb.
    const std::pair<const char*, const char*> soldOut[] = {
        { "coral", "helmet" },
        { "TestBuddyA", "buddy" },
        { "limba", "limba" },
    };
    for (const auto& [item, name] : soldOut) {
        SCOPED_TRACE(item);
        // The sold-out name differs from the slot's item name for the helmet and the buddy
        // ("helmet", "buddy"), while a limb is listed under its own name.
        world.Profile().SetList("soldoutitems", { name });
        shop(1000);
        AppLib::Widget* offer = slot(item)(store);
        ASSERT_TRUE(offer && offer->mVisible);
        ASSERT_TRUE(offer->mDisabled);
        pressEnterOn(offer);
        EXPECT_EQ(world.Profile().GetMoney(), 1000);
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
        expectInTheLab();
        // The greyed offer keeps focus after Enter, so the key was not taken elsewhere.
        EXPECT_EQ(manager.mFocusWidget, offer);

        // Enter on Done leaves the lab: the store is done and the fade starts.
        pressEnterOn(store->mDoneButton);
        EXPECT_TRUE(store->mDone);
        EXPECT_TRUE(fade.mVisible);
        Dispose();
        ForgetPurchases();
    }
    // The fade is a local of this test and the store is disposed, so the app must not keep
    // pointers to either.
    world.app->mScreenQueue.clear();
    world.app->mStore = nullptr;
    world.app->mFadeFX = nullptr;
}

TEST_F(LabPurchaseTest, TheHelmetRepairIsChargedOnceAndOnlyWhenTheMoneyCoversIt)
{
    world.Profile().SetHelmetType("snail");
    world.Profile().SetHelmetHitPoints(10);
    for (const int money : { 29, 30 }) {
        ShopWith({}, money);
        // The repair's price is pinned to 30, so 29 falls short and 30 pays it exactly.
        store->mHelmetRepairButton->mPrice = 30;
        store->ButtonClick(Store::kHelmetRepairButtonId);
        EXPECT_EQ(world.Profile().GetMoney(), money < 30 ? money : 0) << money;
        // A paid repair restores the helmet from 10 to kHelmetHitPoints; an unpaid one leaves 10.
        EXPECT_EQ(world.Profile().GetInt("helmethitpoints", 0), money < 30 ? 10 : kHelmetHitPoints) << money;
        EXPECT_EQ(Stat("stat_store_purchase_helmetrepair"), money < 30 ? 0 : 1) << money;
        // A second click finds nothing to repair.
        store->ButtonClick(Store::kHelmetRepairButtonId);
        EXPECT_EQ(world.Profile().GetMoney(), money < 30 ? money : 0) << money;
        Dispose();
    }
}

TEST_F(LabPurchaseTest, AHelmetBoughtBareAppearsAndAReplacementDoesNot)
{
    // The empty string means no helmet is worn; "snail" means the coral replaces one.
    for (const char* worn : { "", "snail" }) {
        world.Profile().SetHelmetType(worn);
        world.Profile().SetList("soldoutitems", {});
        ShopWith({ "coral" }, 100);
        store->ButtonClick(Store::kHelmetSlotId);
        ASSERT_NE(Helmet(), nullptr);
        // A helmet without an animation counts as not appearing, which only matches the
        // replacement case.
        EXPECT_EQ(Helmet()->GetAnim() ? Helmet()->GetAnim()->GetCurrentLabel() == "appear" : false,
            std::string(worn).empty())
            << worn;
        Dispose();
    }
}

// ---------------------------------------------------------------------------
// The extra limb

TEST_F(LabPurchaseTest, WithFewerThanFourLimbsAnExtraOneGrowsAtSlotZeroAtOnce)
{
    // With three limbs there is no ring to choose from. The new tentacle goes straight into slot
    // 0, and the old limbs move up one place.
    UseLimbs({ "limba", "tentacle", "limbb" });
    world.Profile().SetMoney(500);
    EnterShop();
    store->ButtonClick(Store::kAddLegButtonId);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetLegTypes(), (std::vector<std::string> { "tentacle", "limba", "tentacle", "limbb" }));
    // The charge here is 200, from 500 down to 300.
    EXPECT_EQ(world.Profile().GetMoney(), 300);
    // The limb is placed at once, so no preview is shown.
    EXPECT_FALSE(store->mKrelhead->mLimbs[0]->mPlacementPreview);
    EXPECT_TRUE(world.Profile().GetBool("hasboughtleg", false));
}

TEST_F(LabPurchaseTest, WithFourLimbsTheExtraOneWaitsForASlotOfFiveThatThePointerChooses)
{
    world.Profile().SetMoney(1000);
    EnterShop();
    store->ButtonClick(Store::kAddLegButtonId);
    // With four limbs, the click opens the ring of five slots instead of buying.
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_PLACING_LIMB);
    ASSERT_EQ(store->mLimbAngles.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Slot i lies at i times 2pi/5 minus pi/2, wrapped into [0, 2pi). For example, slot 0
        // gives -pi/2, which wraps to 3pi/2, about 4.712 (straight below). Slot 3 gives 7pi/10,
        // about 2.199.
        float expected = static_cast<float>(i) * 2.0f * kPi / 5.0f - kPi / 2.0f;
        if (expected < 0.0f)
            expected += 2.0f * kPi;
        EXPECT_NEAR(store->mLimbAngles[i], expected, 1e-4f) << i;
    }
    // Placement hides the add button and the slot panel.
    EXPECT_FALSE(store->mAddLegButton->mVisible);
    EXPECT_FALSE(store->mLegPanel->mVisible);

    // Straight below the head: slot 0 takes a preview limb.
    const Vec2 head = HeadPos();
    store->MouseMove(static_cast<int>(head.x), static_cast<int>(head.y + 100));
    EXPECT_EQ(store->mDropLimbIndex, 0);
    ASSERT_EQ(store->mKrelhead->mLimbs.size(), 5u);
    EXPECT_TRUE(store->mKrelhead->mLimbs[0]->mPlacementPreview);
    // The preview limb already counts in the profile, making five while it is shown.
    EXPECT_EQ(world.Profile().GetLegTypeCount(), 5);

    // From slot 1 to slot 2 the preview moves; one entry per limb.
    PointAt(store->mLimbAngles[1], 100);
    EXPECT_EQ(store->mDropLimbIndex, 1);
    EXPECT_TRUE(store->mKrelhead->mLimbs[1]->mPlacementPreview);
    // Only one preview exists: moving to slot 2 takes it off slot 1, and the creature keeps five
    // limbs.
    PointAt(store->mLimbAngles[2], 100);
    EXPECT_EQ(store->mDropLimbIndex, 2);
    EXPECT_FALSE(store->mKrelhead->mLimbs[1]->mPlacementPreview);
    EXPECT_TRUE(store->mKrelhead->mLimbs[2]->mPlacementPreview);
    EXPECT_EQ(store->mKrelhead->mLimbs.size(), 5u);
    EXPECT_EQ(world.Profile().GetLegTypeCount(), 5);

    // Farther than 210 pixels: no slot, no preview, a release buys nothing.
    PointAt(store->mLimbAngles[2], 211);
    EXPECT_EQ(store->mDropLimbIndex, -1);
    EXPECT_EQ(store->mKrelhead->mLimbs.size(), 4u);
    EXPECT_EQ(world.Profile().GetLegTypeCount(), 4);
    store->MouseUp(0, 0, 1);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetMoney(), 1000);
    // A frame passes before the second click, as it would between two real clicks.
    manager.UpdateFrame();

    // Chosen and released: bought at its slot.
    store->ButtonClick(Store::kAddLegButtonId);
    // At 150 px, within reach, slot 3 is chosen; the release charges 1000 - 200 = 800.
    PointAt(store->mLimbAngles[3], 150);
    store->MouseUp(0, 0, 1);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetMoney(), 800);
    EXPECT_EQ(store->mKrelhead->mLimbs.size(), 5u);
    EXPECT_FALSE(store->mKrelhead->mLimbs[3]->mPlacementPreview);
    EXPECT_EQ(world.Profile().GetLegTypeCount(), 5);
}

TEST_F(LabPurchaseTest, ByKeysTheExtraLimbStartsOnASlotThatTheArrowsMoveAndEnterPlacesItThere)
{
    world.Profile().SetMoney(1000);
    EnterShop();
    // Enter on the focused add-a-limb button, through the widget manager.
    manager.SetFocus(store->mAddLegButton);
    PressKey(Platform::KeyReturn);
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_PLACING_LIMB);
    manager.UpdateFrame();
    // After the frame update, the store itself holds focus, so the arrows and Enter reach it
    // rather than the hidden button.
    EXPECT_EQ(manager.mFocusWidget, store);
    const int first = store->mDropLimbIndex;
    ASSERT_GE(first, 0) << "a slot is chosen from the start";
    EXPECT_TRUE(store->mKrelhead->mLimbs[static_cast<size_t>(first)]->mPlacementPreview);
    // Right twice, then Left: one slot on, round the ring of five.
    PressKey(Platform::KeyRight);
    PressKey(Platform::KeyRight);
    PressKey(Platform::KeyLeft);
    // Two steps right and one left leave one step on. Indices wrap round five, so a first slot of
    // 4 becomes 0.
    const int chosen = (first + 1) % 5;
    EXPECT_EQ(store->mDropLimbIndex, chosen);
    EXPECT_EQ(store->mKrelhead->mLimbs.size(), 5u);
    PressKey(Platform::KeyReturn);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetMoney(), 800);
    ASSERT_EQ(store->mKrelhead->mLimbs.size(), 5u);
    EXPECT_FALSE(store->mKrelhead->mLimbs[static_cast<size_t>(chosen)]->mPlacementPreview);
    EXPECT_EQ(world.Profile().GetLegTypeCount(), 5);
}

TEST_F(LabPurchaseTest, EachNewLimbCountPlaysItsSoundsAndAFullRingHidesTheButton)
{
    // Each row gives the limb count before buying and the sounds expected. Three limbs grow
    // straight away (leg-grow sound); four or more attach at a chosen slot. Buying the eighth and
    // the eleventh limb adds one more sound.
    const struct {
        int limbs;
        std::vector<int> sounds;
    } cases[] = {
        { 3, { kUpgrade, kLegGrow } },
        { 4, { kUpgrade, kArmAttach } },
        { 7, { kUpgrade, kArmAttach, kKrelstorm } },
        { 10, { kUpgrade, kArmAttach, kGoesTo11 } },
    };
    // Limbs 3 to 11 are priced at 10 and the cap is 12, so money never runs out and every row can
    // buy.
    for (int n = 3; n <= 11; ++n)
        world.SetParm("Store", "Add leg " + std::to_string(n) + " price", "10");
    world.Profile().SetInt("maxlegs", 12);
    for (const auto& c : cases) {
        UseLimbs(std::vector<std::string>(static_cast<size_t>(c.limbs), "tentacle"));
        ShopWith({}, 1000);
        store->ButtonClick(Store::kAddLegButtonId);
        // Placement only starts when the count calls for a chosen slot. Otherwise the click has
        // already bought the limb.
        if (store->mState == AppLib::STORE_STATE_PLACING_LIMB) {
            PointAt(store->mLimbAngles[0], 100);
            store->MouseUp(0, 0, 1);
        }
        EXPECT_EQ(store->mKrelhead->GetNumLegs(), c.limbs + 1) << c.limbs;
        EXPECT_EQ(PlayedSounds(), c.sounds) << c.limbs;
        Dispose();
    }

    // With five limbs and a cap of 5, the add button is hidden, and a direct click neither starts
    // placement nor charges.
    world.Profile().SetInt("maxlegs", 5);
    UseLimbs(std::vector<std::string>(5, "tentacle"));
    ShopWith({}, 100);
    EXPECT_FALSE(store->mAddLegButton->mVisible);
    store->ButtonClick(Store::kAddLegButtonId);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetMoney(), 100);
}

TEST_F(LabPurchaseTest, TheHintedFirstLimbPausesOneAndAHalfSecondsBeforeTheZoom)
{
    // A new player (no laps completed, no level played) with two limbs enters through Enter rather
    // than EnterShop. After one frame the store is in the limb-hint state.
    UseLimbs({ "tentacle", "tentacle" });
    world.Profile().SetGameLapsCompleted(0);
    world.Profile().SetMaxLapsCompleted(0);
    world.Profile().SetLastLevelPlayed(-1);
    world.Profile().SetMoney(100);
    Enter();
    manager.UpdateFrame();
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_LIMB_HINT);
    store->ButtonClick(Store::kAddLegButtonId);
    // The purchase during the hint starts a 1.5 s cooldown with the add button disabled before the
    // zoom.
    EXPECT_FLOAT_EQ(store->mPurchaseCooldown, 1.5f);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_LIMB_HINT);
    EXPECT_TRUE(store->mAddLegButton->mDisabled);
    int updates = 0;
    // The loop is bounded at 300 updates, so a zoom that never starts fails the check instead of
    // hanging the test.
    while (!store->mZooming && updates < 300) {
        manager.UpdateFrame();
        ++updates;
    }
    // The cooldown counts in float steps of 1/100 s.
    EXPECT_EQ(updates, 151);
}

// ---------------------------------------------------------------------------
// The drag

TEST_F(LabPurchaseTest, ADraggedLimbTargetsOnlyLimbsOfAnotherKindNearThePointer)
{
    // Dragging a limba over alternating kinds leaves only the tentacles, at 1 and 3, as targets.
    UseLimbs({ "limba", "tentacle", "limba", "tentacle" });
    ShopWith({ "limba" }, 100);
    PickUp(0);
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_DRAGGING);
    EXPECT_EQ(store->mEligibleLimbs, (std::vector<bool> { false, true, false, true }));
    // While dragging, the mouse capture is shown and Done is hidden.
    EXPECT_TRUE(store->mMouseCapture->mVisible);
    EXPECT_FALSE(store->mDoneButton->mVisible);
    // Over each limb in turn: never one of its own kind.
    for (size_t slot = 0; slot < 4; ++slot) {
        // Pointing at every slot in turn, including the limba slots 0 and 2, must always choose 1
        // or 3 and mark that limb selected.
        PointAt(store->mLimbAngles[slot], 100);
        EXPECT_TRUE(store->mDropLimbIndex == 1 || store->mDropLimbIndex == 3) << slot;
        EXPECT_TRUE(store->mKrelhead->mLimbs[static_cast<size_t>(store->mDropLimbIndex)]->IsSelected());
    }
    // Away from the head nothing is under the item; releasing cancels.
    PointAt(store->mLimbAngles[1], 300);
    EXPECT_EQ(store->mDropLimbIndex, -1);
    store->MouseUp(0, 0, 1);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(store->mDragButton, nullptr);
    EXPECT_FALSE(store->mMouseCapture->mVisible);
    EXPECT_EQ(world.Profile().GetMoney(), 100);
}

TEST_F(LabPurchaseTest, PadBEscapeAndTheRightButtonCancelADragAndShortMoneyKeepsIt)
{
    const struct {
        const char* what;
        std::function<void()> cancel;
    } cancels[] = {
        { "pad B", [this]() { store->JoyButtonDown(0, 1); } },
        { "Escape", [this]() { store->KeyChar(27); } },
        { "right button",
            [this]() {
                // The right button counts only while held during an Update; it is cleared
                // afterwards so later frames do not see it.
                manager.mHeldButtons = kMouseRight;
                store->Update();
                manager.mHeldButtons = 0;
            } },
    };
    for (const auto& c : cancels) {
        ShopWith({ "limba" }, 100);
        PickUp(0);
        PointAt(store->mLimbAngles[1], 100);
        c.cancel();
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING) << c.what;
        EXPECT_EQ(store->mDragButton, nullptr) << c.what;
        EXPECT_EQ(world.Profile().GetMoney(), 100) << c.what;
        Dispose();
    }

    // At 39 coins the limba's 40 is not covered: releasing over an eligible limb keeps the drag
    // going and leaves limb 1 a tentacle.
    ShopWith({ "limba" }, 39);
    PickUp(0);
    PointAt(store->mLimbAngles[1], 100);
    store->MouseUp(0, 0, 1);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_DRAGGING);
    EXPECT_NE(store->mDragButton, nullptr);
    EXPECT_EQ(world.Profile().GetMoney(), 39);
    EXPECT_EQ(world.Profile().GetLegTypes()[1], "tentacle");
}

TEST_F(LabPurchaseTest, ASlotJustBoughtIsNeitherPickedUpNorPaidForAgainBeforeTheNextUpdate)
{
    UseLimbs({ "tentacle", "tentacle", "tentacle", "tentacle" });
    ShopWith({ "limba" }, 100);
    PickUp(0);
    PointAt(store->mLimbAngles[1], 100);
    store->MouseUp(0, 0, 1);
    // The first drop charged 40, leaving 60.
    ASSERT_EQ(world.Profile().GetMoney(), 60);
    // A press on the same slot, before the update refreshes its button.
    PickUp(0);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(store->mDragButton, nullptr);
    Dispose();

    // A drag that started before its slot was sold: the drop pays nothing
    // and ends the drag.
    world.Profile().SetList("soldoutitems", {});
    UseLimbs({ "tentacle", "tentacle", "tentacle", "tentacle" });
    ShopWith({ "limba" }, 100);
    PickUp(0);
    PointAt(store->mLimbAngles[2], 100);
    ASSERT_NE(store->mDragButton, nullptr);
    // The item is marked sold out while already being carried, so the drop must find it sold and
    // pay nothing.
    store->mDragButton->mSoldOut = true;
    store->MouseUp(0, 0, 1);
    EXPECT_EQ(world.Profile().GetMoney(), 100);
    EXPECT_EQ(world.Profile().GetLegTypes()[2], "tentacle");
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(store->mDragButton, nullptr);
}

// The helmet repair's slot stands among the limbs' but holds no limb: a
// click, Enter or the pad's A neither picks it up nor puts it on the
// creature in place of a limb (free of charge, as its slot's price is 0).
TEST_F(LabPurchaseTest, TheHelmetRepairsSlotIsNoLimbToPutOnTheCreature)
{
    const std::vector<std::string> limbs = { "limba", "tentacle", "limba", "tentacle" };
    for (const bool byKeys : { false, true }) {
        UseLimbs(limbs);
        ShopWith({ "helmetrepair", "limba" }, 100);
        // The repair takes slot 0, ahead of the limba.
        ASSERT_EQ(Slots()[0]->mItemName, "helmetrepair");
        if (byKeys) {
            manager.SetFocus(Slots()[0]);
            PressKey(Platform::KeyReturn);
            // The first Enter would pick the slot up and the second would drop it; neither may
            // change a limb.
            PressKey(Platform::KeyReturn);
        } else {
            PickUp(0);
            // Carried, it would be dropped on the second limb.
            if (store->mState == AppLib::STORE_STATE_DRAGGING) {
                PointAt(store->mLimbAngles[1], 100);
                store->MouseUp(0, 0, 1);
            }
        }
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING) << byKeys;
        EXPECT_EQ(store->mDragButton, nullptr) << byKeys;
        EXPECT_EQ(world.Profile().GetLegTypes(), limbs) << byKeys;
        EXPECT_EQ(store->mKrelhead->mLimbs.size(), 4u) << byKeys;
        EXPECT_EQ(world.Profile().GetMoney(), 100) << byKeys;
        Dispose();
        // ShopWith appends to labitems, so it is emptied for the next run to offer only its own
        // items.
        world.Profile().SetList("labitems", {});
    }
}

TEST_F(LabPurchaseTest, ByKeysASlotsLimbStartsOnALimbItMayReplaceThatTheArrowsMoveAndEnterBuysIt)
{
    UseLimbs({ "limba", "tentacle", "limba", "tentacle" });
    ShopWith({ "limba" }, 100);
    manager.SetFocus(Slots()[0]);
    PressKey(Platform::KeyReturn);
    ASSERT_EQ(store->mState, AppLib::STORE_STATE_DRAGGING);
    manager.UpdateFrame();
    const int first = store->mDropLimbIndex;
    // The keys start on an eligible limb, which here can only be one of the two tentacles.
    ASSERT_TRUE(first == 1 || first == 3) << first;
    // Right skips the limba at the next index and lands on the other tentacle; Left comes back.
    PressKey(Platform::KeyRight);
    const int other = first == 1 ? 3 : 1;
    EXPECT_EQ(store->mDropLimbIndex, other);
    PressKey(Platform::KeyLeft);
    EXPECT_EQ(store->mDropLimbIndex, first);
    PressKey(Platform::KeyReturn);
    EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING);
    EXPECT_EQ(world.Profile().GetMoney(), 60);
    std::vector<std::string> limbs = { "limba", "tentacle", "limba", "tentacle" };
    // The chosen tentacle becomes a limba, and the charge leaves 100 - 40 = 60.
    limbs[static_cast<size_t>(first)] = "limba";
    EXPECT_EQ(world.Profile().GetLegTypes(), limbs);
    Dispose();

    // The pad's A buys the same way, and its B cancels: the creature keeps
    // every limb either way.
    world.Profile().SetList("soldoutitems", {});
    // In gamepad mode, button 1 (B) cancels and button 0 (A) buys. A replacement never changes the
    // count of four limbs.
    for (const int button : { 1, 0 }) {
        UseLimbs({ "limba", "tentacle", "limba", "tentacle" });
        ShopWith({ "limba" }, 100);
        manager.mInputMode = AppLib::WidgetManager::kInputGamepad;
        store->ButtonClick(Store::kFirstSlotId);
        ASSERT_EQ(store->mState, AppLib::STORE_STATE_DRAGGING) << button;
        store->JoyButtonDown(0, button);
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING) << button;
        EXPECT_EQ(store->mKrelhead->mLimbs.size(), 4u) << button;
        EXPECT_EQ(world.Profile().GetLegTypeCount(), 4) << button;
        EXPECT_EQ(world.Profile().GetMoney(), button == 0 ? 60 : 100) << button;
        Dispose();
    }
}

// A player of the keys leaves the mouse where it last was, here on Done,
// which the placement and the drag hide: the pointer then lies over the
// lab itself, and the look at what it lies over must not take back the
// limb or slot the keys chose. Enter, Enter buys.
TEST_F(LabPurchaseTest, ByKeysTheChoiceStaysWhateverTheRestingMouseComesToLieOver)
{
    // Done gets a picture, giving it an area that the resting mouse can lie over.
    Image donePicture(world.device);
    AddButtonAnim("images/lab/button_done.m5k", donePicture, 120, 60);
    for (const bool placing : { true, false }) {
        world.Profile().SetList("soldoutitems", {});
        UseLimbs({ "tentacle", "tentacle", "tentacle", "tentacle" });
        ShopWith({ "limba" }, 1000);
        AppLib::AnimButtonWidget& done = *store->mDoneButton;
        const Point corner = done.GetAbsPos();
        // The mouse rests at Done's centre, and the assert confirms the manager sees it over Done
        // before the keys are used.
        manager.MouseMove(corner.x + done.mWidth / 2, corner.y + done.mHeight / 2);
        ASSERT_EQ(manager.mOverWidget, &done) << placing;
        // Placing starts from the add button; otherwise the limba slot is dragged.
        manager.SetFocus(placing ? static_cast<AppLib::Widget*>(store->mAddLegButton) : Slots()[0]);
        PressKey(Platform::KeyReturn);
        ASSERT_EQ(store->mState, placing ? AppLib::STORE_STATE_PLACING_LIMB : AppLib::STORE_STATE_DRAGGING)
            << placing;
        manager.UpdateFrame();
        EXPECT_GE(store->mDropLimbIndex, 0) << placing;
        PressKey(Platform::KeyReturn);
        EXPECT_EQ(store->mState, AppLib::STORE_STATE_SHOPPING) << placing;
        // Placing charges 200 and adds a fifth tentacle with no limba. The drag charges 40 and
        // turns one of the four tentacles into a limba.
        EXPECT_EQ(world.Profile().GetMoney(), placing ? 800 : 960) << placing;
        EXPECT_EQ(world.Profile().GetLegTypeCount(), placing ? 5 : 4) << placing;
        const PlayerProfile::StringList limbs = world.Profile().GetLegTypes();
        EXPECT_EQ(std::count(limbs.begin(), limbs.end(), "limba"), placing ? 0 : 1) << placing;
        Dispose();
    }
}

TEST_F(LabPurchaseTest, EnterLeavesWhileDoneShowsAndOtherwiseDropsTheItem)
{
    AppLib::ColorFade fade(world.fakes.system);
    world.app->mFadeFX = &fade;
    // Both limbs are new but only limba is offered, so leaving removes it and keeps limbb.
    world.Profile().AddToList("newitems", false, "limba");
    world.Profile().AddToList("newitems", false, "limbb");
    ShopWith({ "limba" }, 100);
    world.app->mStore = store;
    PickUp(0);
    PointAt(store->mLimbAngles[2], 100);
    ASSERT_FALSE(store->mDoneButton->mVisible);
    // While Done is hidden, Enter drops the carried limba on the chosen limb 2 and buys it.
    store->KeyChar(13);
    EXPECT_EQ(world.Profile().GetLegTypes()[2], "limba");
    EXPECT_EQ(world.Profile().GetMoney(), 60);
    EXPECT_FALSE(store->mDone);
    // A frame update brings Done back, and the next Enter leaves.
    manager.UpdateFrame();
    ASSERT_TRUE(store->mDoneButton->mVisible);
    store->KeyChar(13);
    EXPECT_TRUE(store->mDone);
    // Leaving clears the offered items from the new ones.
    EXPECT_EQ(List("newitems"), std::vector<std::string> { "limbb" });
    world.app->mScreenQueue.clear();
    world.app->mStore = nullptr;
    world.app->mFadeFX = nullptr;
}

TEST_F(LabPurchaseTest, ADragDrawsTheTextAndAnArrowAtEachLimbItMayReplaceUntilOneIsChosen)
{
    // An 8 by 8 white arrow is baked into the bouncing-arrow animation, so each of its draws can
    // be counted by image pointer.
    Image arrow { world.device };
    const std::vector<uint32_t> pixels(64, 0xFFFFFFFF);
    arrow.SetBits(pixels.data(), 8, 8, false);
    world.AddAnim("images/ui/bouncing_arrow.m5k", MakeBakedTemplate({ { ImageRecord(&arrow, 0, 0) } }));
    UseLimbs({ "limba", "tentacle", "limba", "tentacle" });
    ShopWith({ "limba" }, 100);
    PickUp(0);
    // The placement text is added after the pick-up and is found at draw time.
    GameWorld::AddStrings("storelegplacement=Drop it on a limb\n");
    const auto placementTexts = [&]() {
        size_t count = 0;
        for (const DeviceCall& call : world.device->CallsOf("DrawString"))
            count += call.text == u"Drop it on a limb" ? 1 : 0;
        return count;
    };
    const auto drawn = [&]() {
        world.device->ClearLog();
        store->DrawAll(world.device);
        int arrows = 0;
        for (const auto& draw : world.device->draws)
            arrows += draw.image == &arrow ? 1 : 0;
        return arrows;
    };
    // The slot has no icon: the text and the arrows still show.
    EXPECT_EQ(drawn(), 2);
    EXPECT_EQ(placementTexts(), 1u);
    // Over a limb that may take the item: no arrows.
    PointAt(store->mLimbAngles[3], 100);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(placementTexts(), 1u);
    // The drag over, no hints.
    store->EndDrag();
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(placementTexts(), 0u);
}

// With four limbs one stands straight above the head, and the drag's arrow
// at it points down from there, where the text over the head stood: the
// text stays above every arrow, bouncing as far out as its stage allows.
TEST_F(LabPurchaseTest, TheTextOverTheHeadStaysClearOfTheArrowsRoundIt)
{
    // A wider 64 by 32 arrow with its rect set, so that its drawn corners give its true reach.
    Image arrow { world.device };
    constexpr int kArrowWidth = 64;
    constexpr int kArrowHeight = 32;
    const std::vector<uint32_t> pixels(kArrowWidth * kArrowHeight, 0xFFFFFFFF);
    arrow.SetBits(pixels.data(), kArrowWidth, kArrowHeight, false);
    std::unique_ptr<AnimLib::Anim> arrowAnim = MakeBakedTemplate({ { ImageRecord(&arrow, 0, 0) } });
    arrowAnim->mRect = Rect(0, 0, kArrowWidth, kArrowHeight);
    world.AddAnim("images/ui/bouncing_arrow.m5k", std::move(arrowAnim));
    GameWorld::AddStrings("storelegplacement=Drop it on a limb\n");
    UseLimbs({ "tentacle", "tentacle", "tentacle", "tentacle" });
    ShopWith({ "limba" }, 100);
    PickUp(0);
    world.device->ClearLog();
    store->DrawAll(world.device);

    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 1u);
    const AppLib::Font* font = world.app->GetFont("FONT_BUTTON_LAB");
    // The text's bottom is its drawn baseline plus the font's descent, or the baseline alone if
    // the font is not found.
    const int textBottom = texts[0].originY + texts[0].y + (font ? font->GetDescent() : 0);
    int arrows = 0;
    float highestArrow = 1e9f;
    for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt")) {
        if (call.image != &arrow)
            continue;
        ++arrows;
        // The corner positions come from the draw's transform times its matrix. Their smallest y
        // plus the origin gives the highest pixel of any arrow.
        const Matrix3 drawn = call.transform * call.matrix;
        for (const Vec2 corner : { Vec2 { 0, 0 }, Vec2 { kArrowWidth, 0 }, Vec2 { 0, kArrowHeight },
                 Vec2 { kArrowWidth, kArrowHeight } })
            highestArrow = std::min(highestArrow, static_cast<float>(call.originY) + drawn.TransformPoint(corner).y);
    }
    // All four tentacles can take the limba, so four arrows are drawn, one of them above the head.
    ASSERT_EQ(arrows, 4);
    EXPECT_LE(static_cast<float>(textBottom), highestArrow);
}

// ---------------------------------------------------------------------------
// The save

TEST_F(LabPurchaseTest, WhatWasBoughtComesBackFromTheSave)
{
    world.app->mLevelsManager->mLevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels.resize(1);
    world.app->mLevelsManager->mLevels[0].mSublevels[0].mAttributes = { { "extralifebasecost", "70" } };
    // One continue plus the purchase makes 2; limbb is new and unoffered, so it must survive the
    // round trip too.
    world.Profile().SetContinues(1);
    world.Profile().AddToList("newitems", false, "limbb");
    ShopWith({ "limba", "coral", "TestBuddyA" }, 1000);
    // The buttons are enabled so that each click below reaches the purchase code.
    for (AppLib::AnimButtonWidget* button : store->mLegPanel->mButtons)
        button->SetDisabled(false);
    store->ButtonClick(Store::kHelmetSlotId);
    store->ButtonClick(Store::kBuddySlotId);
    PickUp(0);
    // The carried limba is dropped on limb 0 by forcing the target instead of pointing.
    store->mDropLimbIndex = 0;
    store->MouseUp(0, 0, 1);
    // The fifth limb goes to slot 4, making five limb types before the save.
    store->ButtonClick(Store::kAddLegButtonId);
    PointAt(store->mLimbAngles[4], 100);
    store->MouseUp(0, 0, 1);
    ASSERT_EQ(world.Profile().GetLegTypeCount(), 5);
    store->ButtonClick(Store::kExtraLifeButtonId);
    store->ButtonClick(Store::kRefreshButtonId);
    // Missing values read as "-". Each list is joined with a trailing comma, so an empty list and
    // a missing one both give "".
    const char* const values[]
        = { "money", "helmettype", "helmethitpoints", "continues", "continuespurchased", "refreshespurchased" };
    const char* const lists[] = { "legtypes", "ownedbuddies", "purchases", "soldoutitems", "labitems", "newitems" };
    const auto snapshot = [&]() {
        std::vector<std::string> texts;
        for (const char* key : values)
            texts.push_back(world.Profile().GetString(key, "-"));
        for (const char* key : lists) {
            std::string joined;
            for (const std::string& item : world.Profile().GetList(key))
                joined += item + ",";
            texts.push_back(joined);
        }
        return texts;
    };
    const std::vector<std::string> before = snapshot();
    // The helmet and the limb are the two entries in purchases; the buddy goes to ownedbuddies
    // instead. The helmet, the buddy and the limba are the three sold out.
    EXPECT_EQ(world.Profile().GetList("purchases").size(), 2u) << "the helmet and the limb";
    EXPECT_EQ(world.Profile().GetList("soldoutitems").size(), 3u);
    EXPECT_EQ(world.Profile().GetContinues(), 2);
    EXPECT_EQ(world.Profile().GetInt("refreshespurchased", 0), 1);
    Dispose();
    ASSERT_TRUE(world.app->SaveGame());
    // Money, limbs and lists are wiped before loading, so the comparison can only pass if the load
    // restores them.
    world.Profile().SetMoney(0);
    world.Profile().ClearLegTypes();
    for (const char* key : lists)
        world.Profile().EraseList(key);
    ASSERT_TRUE(world.app->LoadGame());
    EXPECT_EQ(snapshot(), before);
}

} // namespace
