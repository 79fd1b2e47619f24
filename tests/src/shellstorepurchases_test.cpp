// The shell shop's purchases and what follows them: every upgrade and list
// item, the heart given at growing purchase counts, the effects played one
// after the other, the screen flow's question, the keeper's lines and
// speech bubble, the shop's drawing and the save of what was bought.

#include "src/shellstore.h"

#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/mousetrap.h"
#include "src/shellstorebutton.h"
#include "support/fake_achievements.h"
#include "support/fake_sound.h"
#include "support/fixed_font.h"
#include "support/key_presses.h"
#include "support/shell_store_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;
using AppLib::ShellStore;
using AppLib::ShellStoreButton;

// Tests what a shell shop purchase does and what follows it, through ShellShopTest. That fixture
// extends the shop fixture with fake sounds and achievements, a keeper anim built from two-frame
// labels, the speech, lab and score fonts, keeper strings and 1000 shells. Most tests call
// EnterQuietly, then ButtonClick with an upgrade id or a list button's id, and read back the
// profile, the sounds from NewSounds, the statistics and the shop's effect queue. Update advances
// the widget manager one frame at a time, so the queued award, heart speech and heart refill play
// in order. Keeper and speech tests call AnimDone, Say and UpdateSpeech directly, and the last
// test saves and reloads what was bought.
constexpr const char* kKeeperAnim = "images/shellshop/catfishmudgill.m5k";

// These ids are given to the loaded sounds. NewSounds keeps only ids from kUpgrade up, so other
// sounds the shop plays stay out of the comparisons.
enum SoundId : int {
    kUpgrade = 90,
    kGoesTo11,
    kDnaAward,
    kHappy,
    kPoints,
    // "sounds/mudgillspeech1" to "5".
    kFirstSpeech = 101,
};

// The shop with the keeper's labels (two frames each), the speech, label
// and score fonts, the keeper's texts, recorded sounds and statistics, and
// shells to spend.
class ShellShopTest : public ShellStoreTest {
protected:
    // The achievement manager and sound manager hooks set here are cleared again by the
    // destructor. One instance per play lets the speech test hold the first line's sound apart
    // from the second's.
    ShellShopTest()
    {
        GameApp::SetAchievementManager(&achievements);
        sounds.instancePerPlay = true;
        world.fakes.system.soundManager = &sounds;
        const std::pair<const char*, int> named[] = { { "SOUND_UPGRADE", kUpgrade },
            { "sounds/goesto11", kGoesTo11 }, { "SOUND_DNA_AWARD", kDnaAward }, { "SOUND_HAPPY", kHappy },
            { "SOUND_POINTS", kPoints } };
        for (const auto& [name, id] : named)
            world.resources->AddLoadedSound(name, id);
        // The five speech lines get the consecutive ids 101 to 105.
        for (int line = 1; line <= 5; ++line)
            world.resources->AddLoadedSound("sounds/mudgillspeech" + std::to_string(line), kFirstSpeech + line - 1);
        AddKeeper();
        world.device->measureText = true;
        world.resources->AddLoadedFont("FONT_SPEECH", std::make_unique<TextLogFont>(&spoken, 8, 40));
        world.resources->AddLoadedFont("FONT_BUTTON_LAB", std::make_unique<FixedFont>(8, 12, 10));
        world.resources->AddLoadedFont("FONT_SCORE", std::make_unique<FixedFont>(8, 12, 10));
        // An empty line at index 2 ends each series. W3 lies past that gap, and the welcome test
        // shows it is never said.
        GameWorld::AddStrings("mudgillwelcome0=W0\nmudgillwelcome1=W1\nmudgillwelcome2=\nmudgillwelcome3=W3\n"
                              "mudgillslap0=S0\nmudgillslap1=S1\nmudgillslap2=\n"
                              "heartspeech0=H0\nheartspeech1=H1\nheartspeech2=\n"
                              "nextheart=ONE %d\nnexthearts=MANY %d\n");
        // Three store hearts let purchases earn hearts; tests that want no heart effects set this
        // to 0.
        world.app->SetAppParm("maxstorehearts", "3");
        // The sequence sells snakeleg at 20 and then cobraleg at 35; the random list sells
        // turtleleg at 30.
        SetTable({ { u"dna0", u"sequence,snakeleg:20,cobraleg:35" }, { u"dna1", u"random,turtleleg:30" },
            { u"heartlevel0", u"dna0,dna1" } });
        Profile().SetShells(1000);
        // One heart out of five leaves room for hearts earned in the shop.
        Profile().SetHeartCount(1);
        Profile().SetInt("maxhearts", 5);
    }
    ~ShellShopTest() override
    {
        // The shop goes first, while the fake sounds and achievements are still installed, and
        // only then are they unhooked.
        Dispose();
        world.fakes.system.soundManager = nullptr;
        GameApp::SetAchievementManager(nullptr);
    }

    void AddKeeper()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        const char* names[] = { "entrance", "idle", "blink_idle", "talk1", "talk2", "slap", "register" };
        int first = 0;
        for (const char* name : names) {
            // Each of the seven labels covers two frames from an even start, so label n begins at
            // frame 2n; the second frame ends with an end record.
            labels[name] = { static_cast<uint16_t>(first), 2 };
            frames.push_back({ ImageRecord(&body, 0, 0) });
            frames.push_back({ ImageRecord(&body, 0, 0), EndRecord() });
            first += 2;
        }
        world.AddAnim(kKeeperAnim, MakeBakedTemplate(frames, labels));
    }

    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    // A missing statistic reads as 0 without being inserted, so the size check in the upgrade test
    // stays exact.
    int Stat(const std::string& name) { return achievements.stats.count(name) ? achievements.stats[name] : 0; }
    // The sounds of the ids played since the last call.
    std::vector<int> NewSounds()
    {
        std::vector<int> played;
        for (size_t i = soundsSeen; i < world.Sounds().size(); ++i) {
            if (world.Sounds()[i].id >= kUpgrade)
                played.push_back(world.Sounds()[i].id);
        }
        // The mark moves to the end, so the next call reports only later plays.
        soundsSeen = world.Sounds().size();
        return played;
    }
    // The shop entered and its keeper's welcome over: idle.
    ShellStore* EnterQuietly()
    {
        Enter();
        // Dropping the bubble and the sounds played so far starts each test from an idle keeper.
        shop->mSpeechState = AppLib::SPEECH_NONE;
        NewSounds();
        return shop;
    }

    FakeAchievements achievements;
    FakeSoundManager sounds;
    std::vector<FontText> spoken;
    size_t soundsSeen = 0;
};

// ---------------------------------------------------------------------------
// Upgrades

TEST_F(ShellShopTest, EachUpgradePaysItsButtonsPriceWritesTheProfileCountsAndRefreshesThePrice)
{
    const std::pair<const char*, const char*> prices[] = { { "Starting Legs 1 price", "10" },
        { "Starting Legs 2 price", "20" }, { "Whirlpool price", "40" }, { "Retaliation 1 price", "100" },
        { "Retaliation 2 price", "200" }, { "Radar price", "50" }, { "Starting cash 0", "$100=15" },
        { "Starting cash 1", "$250=35" }, { "lab 4 items price", "40" }, { "lab 5 items price", "80" },
        { "Refresher price", "120" }, { "Start Lives 1 price", "25" }, { "Start Lives 2 price", "45" },
        { "Unlock leg 9 price", "60" }, { "Unlock leg 10 price", "100" } };
    for (const auto& [name, price] : prices)
        SetStoreParm(name, price);
    // No store hearts means no heart effects, so the effect queue stays empty after every upgrade.
    world.app->SetAppParm("maxstorehearts", "0");
    Profile().SetBool("whirlpoolunlocked", true);
    Profile().SetStartingLegCount(0);
    // The slot count is read before entering, so the lab purchase can be checked as one more.
    const int slots = Profile().GetLegChoiceCount(false);
    EnterQuietly();

    const struct {
        int id;
        int price;
        const char* stat;
        std::function<void(PlayerProfile&)> bought;
        std::function<void(ShellStore&)> refreshed;
    } cases[] = {
        { AppLib::SHELLSHOP_STARTINGLEGS, 10, "stat_shellshop_startinglegs",
            [](PlayerProfile& p) { EXPECT_EQ(p.GetStartingLegCount(), 1); },
            [](ShellStore& s) {
                EXPECT_EQ(s.mStartingLegsButton->mPrice, 20);
                EXPECT_EQ(s.mStartingLegsButton->mLabel, u"2 starting limbs");
            } },
        { AppLib::SHELLSHOP_WHIRLPOOL, 40, nullptr,
            [](PlayerProfile& p) { EXPECT_TRUE(p.GetBool("whirlpoolpurchased", false)); },
            [](ShellStore& s) { EXPECT_TRUE(s.mWhirlpoolButton->mSoldOut); } },
        { AppLib::SHELLSHOP_RETALIATION, 100, "stat_shellshop_retaliation",
            [](PlayerProfile& p) { EXPECT_EQ(p.GetRetaliationLevel(), 1); },
            [](ShellStore& s) {
                EXPECT_EQ(s.mRetaliationButton->mPrice, 200);
                EXPECT_EQ(s.mRetaliationButton->mLabel, u"Retaliation II");
            } },
        { AppLib::SHELLSHOP_ENEMYPREVIEW, 50, "stat_shellshop_enemypreview",
            [](PlayerProfile& p) {
                EXPECT_TRUE(p.GetBool("storepreviewpanel", false));
                EXPECT_TRUE(p.GetBool("firststorepreviewpanel", false));
            },
            [](ShellStore& s) { EXPECT_TRUE(s.mEnemyPreviewButton->mSoldOut); } },
        { AppLib::SHELLSHOP_STARTINGCASH, 15, "stat_shellshop_startingcash",
            [](PlayerProfile& p) { EXPECT_EQ(p.GetStartingCash(), 100); },
            [](ShellStore& s) {
                EXPECT_EQ(s.mNextStartingCash, 250);
                EXPECT_EQ(s.mStartingCashButton->mPrice, 35);
            } },
        { AppLib::SHELLSHOP_LABSLOTS, 40, "stat_shellshop_labslots",
            [slots](PlayerProfile& p) { EXPECT_EQ(p.GetLegChoiceCount(false), slots + 1); },
            [](ShellStore& s) { EXPECT_EQ(s.mLabSlotsButton->mPrice, 80); } },
        { AppLib::SHELLSHOP_REFRESHER, 120, nullptr,
            [](PlayerProfile& p) { EXPECT_TRUE(p.GetBool("refresherbought", false)); },
            [](ShellStore& s) { EXPECT_TRUE(s.mRefresherButton->mSoldOut); } },
        { AppLib::SHELLSHOP_STARTINGLIVES, 25, "stat_shellshop_startinglives",
            [](PlayerProfile& p) {
                EXPECT_EQ(p.GetInt("startlives", 0), 1);
                EXPECT_EQ(p.GetInt("startlivesbought", 0), 1);
            },
            [](ShellStore& s) {
                EXPECT_EQ(s.mStartLivesButton->mPrice, 45);
                EXPECT_EQ(s.mStartLivesButton->mLabel, u"2 lives");
            } },
        { AppLib::SHELLSHOP_EXTRALIMB, 60, "stat_shellshop_extralimb",
            [](PlayerProfile& p) { EXPECT_EQ(p.GetMaxLegs(), 9); },
            [](ShellStore& s) {
                EXPECT_EQ(s.mExtraLimbButton->mPrice, 100);
                EXPECT_EQ(s.mExtraLimbButton->mLabel, u"10 limbs");
            } },
    };
    int purchases = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int shells = Profile().GetShells();
        // Each click charges exactly the button's price, checked against the shells read just
        // before.
        shop->ButtonClick(c.id);
        EXPECT_EQ(Profile().GetShells(), shells - c.price);
        c.bought(Profile());
        if (c.stat) {
            EXPECT_EQ(Stat(c.stat), 1);
        }
        c.refreshed(*shop);
        EXPECT_EQ(NewSounds(), std::vector<int> { kUpgrade });
        EXPECT_EQ(shop->GetPurchaseCount(), ++purchases);
        // Every purchase switches the keeper to the register label.
        EXPECT_EQ(shop->mKeeperAnim->GetCurrentLabel(), "register");
        EXPECT_TRUE(shop->mEffectQueue.empty());
    }
    // Seven of the nine cases name a statistic; whirlpool and refresher add none, so exactly seven
    // exist.
    EXPECT_EQ(achievements.stats.size(), 7U);
}

TEST_F(ShellShopTest, TheEleventhLimbGoesToElevenAndTheTenthOnlyChimes)
{
    world.app->SetAppParm("maxstorehearts", "0");
    SetStoreParm("Unlock leg 10 price", "100");
    SetStoreParm("Unlock leg 11 price", "150");
    for (const int maxLegs : { 9, 10 }) {
        Profile().SetMaxLegs(maxLegs);
        EnterQuietly();
        shop->ButtonClick(AppLib::SHELLSHOP_EXTRALIMB);
        EXPECT_EQ(Profile().GetMaxLegs(), maxLegs + 1);
        // Going from 10 to 11 plays the goes-to-11 sound before the upgrade sound; going from 9 to
        // 10 plays only the upgrade sound.
        const std::vector<int> expected = maxLegs == 10 ? std::vector<int> { kGoesTo11, kUpgrade } : std::vector<int> { kUpgrade };
        EXPECT_EQ(NewSounds(), expected);
        EXPECT_EQ(shop->mExtraLimbButton->mSoldOut, maxLegs == 10);
        Dispose();
    }
}

// Two clicks before the update that disables what the shells cannot pay:
// the second, short, buys nothing; so does a sold-out button.
TEST_F(ShellShopTest, AClickThatTheShellsCannotPayOrOnASoldOutButtonBuysNothing)
{
    world.app->SetAppParm("maxstorehearts", "0");
    SetStoreParm("Retaliation 1 price", "30");
    SetStoreParm("Retaliation 2 price", "30");
    SetStoreParm("Refresher price", "10");
    Profile().SetShells(50);
    EnterQuietly();
    shop->ButtonClick(AppLib::SHELLSHOP_RETALIATION);
    shop->ButtonClick(AppLib::SHELLSHOP_RETALIATION);
    // The first click leaves 50 - 30 = 20 shells, too few for the second, so the level stays at 1.
    EXPECT_EQ(Profile().GetShells(), 20);
    EXPECT_EQ(Profile().GetRetaliationLevel(), 1);
    // The random list's item costs 30, the sequence's 20: only one sells.
    shop->ButtonClick(Button("dna1")->mId);
    shop->ButtonClick(Button("dna0")->mId);
    EXPECT_FALSE(Profile().IsItemUnlocked("turtleleg"));
    EXPECT_TRUE(Profile().IsItemUnlocked("snakeleg"));
    // The 20 left buys the sequence's snakeleg exactly, and the 30-shell random item bought first
    // got nothing.
    EXPECT_EQ(Profile().GetShells(), 0);

    Profile().SetShells(100);
    shop->ButtonClick(AppLib::SHELLSHOP_REFRESHER);
    shop->ButtonClick(AppLib::SHELLSHOP_REFRESHER);
    // The second refresher click hits a sold-out button and costs nothing. The three purchases
    // were a retaliation, snakeleg and the refresher.
    EXPECT_EQ(Profile().GetShells(), 90);
    EXPECT_EQ(shop->GetPurchaseCount(), 3);
}

// Enter or Space on a grey offer does what a click on it does: nothing. The
// shop stays (no fade to the next screen starts) and the shells stay; Enter
// on done still leaves.
TEST_F(ShellShopTest, EnterOnAnOfferTheShellsCannotPayBuysNothingAndStaysInTheShop)
{
    world.app->SetAppParm("maxstorehearts", "0");
    Profile().SetShells(10);
    const AppLib::ColorFade* fade = AddFade();
    EnterQuietly();
    // One update disables the offers the 10 shells cannot pay, so the list button is grey.
    Update();
    ShellStoreButton* grey = Button("dna0");
    ASSERT_TRUE(grey && grey->mVisible);
    ASSERT_TRUE(grey->mDisabled) << "20 shells are more than 10";
    ASSERT_TRUE(shop->mDoneButton->mVisible);

    manager.SetFocus(grey);
    PressKey(manager, Platform::KeyReturn, u'\r');
    PressKey(manager, Platform::KeySpace, u' ');
    // The fade staying hidden shows neither key left the shop, and focus stays on the grey button.
    EXPECT_FALSE(fade->mVisible) << "the shop was left";
    EXPECT_EQ(Profile().GetShells(), 10);
    EXPECT_FALSE(Profile().IsItemUnlocked("snakeleg"));
    EXPECT_EQ(manager.mFocusWidget, grey);

    manager.SetFocus(shop->mDoneButton);
    PressKey(manager, Platform::KeyReturn, u'\r');
    // Enter on done starts the fade out of the shop.
    EXPECT_TRUE(fade->mVisible);
}

// ---------------------------------------------------------------------------
// List items

TEST_F(ShellShopTest, ARandomListSellsOutAfterOneSaleAndASequenceOffersItsNextItem)
{
    world.app->SetAppParm("maxstorehearts", "0");
    EnterQuietly();
    ShellStoreButton* sequence = Button("dna0");
    ShellStoreButton* random = Button("dna1");

    shop->ButtonClick(sequence->mId);
    EXPECT_EQ(Profile().GetShells(), 980);
    EXPECT_TRUE(Profile().IsItemUnlocked("snakeleg"));
    EXPECT_EQ(Stat("stat_shellshop_snakeleg"), 1);
    // The list-purchase counter counts down, one per list item bought.
    EXPECT_EQ(Profile().GetInt("shellstorednabuys", 0), -1);
    EXPECT_EQ(shop->mAwardItem, "snakeleg");
    EXPECT_EQ(shop->mEffectQueue, std::vector<int> { AppLib::SHELLSHOP_EFFECT_AWARD });
    EXPECT_EQ(sequence->mItemName, "cobraleg");
    EXPECT_EQ(sequence->mPrice, 35);
    EXPECT_FALSE(sequence->mSoldOut);

    // The award queued by the first purchase is dropped, so the update below plays no award.
    shop->mEffectQueue.clear();
    shop->ButtonClick(random->mId);
    EXPECT_TRUE(Profile().IsItemUnlocked("turtleleg"));
    EXPECT_EQ(Profile().GetInt("shellstorednabuys", 0), -2);
    EXPECT_EQ(random->mRandomSalesLeft, 0);
    EXPECT_TRUE(random->mSoldOut);
    EXPECT_EQ(random->mItemName, "turtleleg");
    shop->mEffectQueue.clear();
    // The update greys the sold-out random button.
    Update();
    EXPECT_TRUE(random->mDisabled);
}

// ---------------------------------------------------------------------------
// The heart

TEST_F(ShellShopTest, TheSecondPurchaseGivesAHeartAndQueuesTheSpeechAndTheRefill)
{
    SetStoreParm("Retaliation 1 price", "10");
    SetStoreParm("Retaliation 2 price", "10");
    Profile().SetStartHearts(1);
    Profile().SetHitPoints(20);
    EnterQuietly();
    // With no purchases yet, the first heart comes at the second purchase.
    ASSERT_EQ(shop->mNextHeartAt, 2);

    shop->ButtonClick(AppLib::SHELLSHOP_RETALIATION);
    EXPECT_EQ(Profile().GetStartHearts(), 1);
    EXPECT_TRUE(shop->mEffectQueue.empty());
    shop->ButtonClick(AppLib::SHELLSHOP_RETALIATION);
    EXPECT_EQ(Profile().GetStartHearts(), 2);
    EXPECT_EQ(Profile().GetHeartCount(), 2);
    // The new heart also adds its 20 hit points: 20 + 20 = 40.
    EXPECT_EQ(Profile().GetHitPoints(), 40);
    EXPECT_EQ(Profile().GetInt("heartupgrades", 0), 1);
    EXPECT_EQ(shop->mNextHeartAt, 5);
    EXPECT_EQ(shop->mEffectQueue,
        (std::vector<int> { AppLib::SHELLSHOP_EFFECT_HEARTSPEECH, AppLib::SHELLSHOP_EFFECT_HEARTREFILL }));
    // H0 or H1 is picked; heartspeech2 is empty and ends the series.
    EXPECT_TRUE(shop->mSpeechTextTrapped == u"H0" || shop->mSpeechTextTrapped == u"H1");
}

TEST_F(ShellShopTest, AtTheMostHeartsTheCountStaysAndTheHitPointsGrowByAHeartAtMost)
{
    SetStoreParm("Radar price", "10");
    const struct {
        int hitPoints;
        int expected;
    } cases[] = { { 10, 30 }, { 35, 40 } };
    for (const auto& c : cases) {
        // The profile is reset for each case, and one earlier purchase makes this click the
        // second, which earns a heart.
        Profile().SetInt("maxhearts", 2);
        Profile().SetHeartCount(2);
        Profile().SetHitPoints(c.hitPoints);
        Profile().SetInt("shellshoppurchases", 1);
        Profile().SetBool("storepreviewpanel", false);
        Profile().SetStartHearts(2);
        world.app->SetAppParm("maxstorehearts", "3");
        EnterQuietly();
        shop->ButtonClick(AppLib::SHELLSHOP_ENEMYPREVIEW);
        EXPECT_EQ(Profile().GetHeartCount(), 2);
        EXPECT_EQ(Profile().GetStartHearts(), 3);
        EXPECT_EQ(Profile().GetHitPoints(), c.expected) << c.hitPoints;
        Dispose();
    }
}

TEST_F(ShellShopTest, WithoutMaxStoreHeartsNoHeartIsEverGiven)
{
    world.app->SetAppParm("maxstorehearts", "");
    SetStoreParm("Radar price", "10");
    Profile().SetInt("shellshoppurchases", 1);
    EnterQuietly();
    // With no maximum, the shop reports that no heart can be earned, so even the second purchase
    // adds no heart or effect.
    EXPECT_FALSE(shop->CanEarnHeart());
    shop->ButtonClick(AppLib::SHELLSHOP_ENEMYPREVIEW);
    EXPECT_EQ(Profile().GetHeartCount(), 1);
    EXPECT_TRUE(shop->mEffectQueue.empty());
}

// ---------------------------------------------------------------------------
// The effects

// A list purchase that earns a heart: award, speech, refill, one at a time;
// clicks are ignored and done hidden until the last has ended.
TEST_F(ShellShopTest, AListPurchaseWithAHeartPlaysTheAwardThenTheSpeechThenTheRefill)
{
    // One earlier purchase makes this list purchase earn a heart, so the award, the speech and the
    // refill are all queued.
    Profile().SetInt("shellshoppurchases", 1);
    Profile().SetStartHearts(1);
    EnterQuietly();
    shop->ButtonClick(Button("dna0")->mId);
    ASSERT_EQ(shop->mEffectQueue.size(), 3U);
    NewSounds();

    // The first update starts the award as a widget inside the shop rather than as a screen of its
    // own.
    Update();
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_AWARD);
    AppLib::AwardScreen* award = shop->mAwardScreen;
    ASSERT_NE(award, nullptr);
    EXPECT_TRUE(manager.HasWidget(award));
    EXPECT_FALSE(award->mIsScreen);
    EXPECT_EQ(award->mAwardName, "snakeleg");
    EXPECT_EQ(award->mAwardBall->GetPos().x, 512.0f);
    EXPECT_EQ(award->mAwardBall->GetPos().y, 293.0f);
    EXPECT_EQ(NewSounds(), (std::vector<int> { kDnaAward }));
    EXPECT_FALSE(shop->mDoneButton->mVisible);
    EXPECT_TRUE(Button("dna0")->mDisabled);
    const int shells = Profile().GetShells();
    // While the effect plays, a click on the list button charges nothing.
    shop->ButtonClick(Button("dna0")->mId);
    EXPECT_EQ(Profile().GetShells(), shells);
    // Enter is taken and does nothing while done is hidden.
    EXPECT_TRUE(shop->KeyChar(u'\r'));
    EXPECT_TRUE(world.app->mScreenQueue.empty());

    // The award waits for its own done button, however many updates pass.
    Update(5);
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_AWARD);
    award->ButtonClick(AppLib::AwardScreen::kDoneButtonId);
    EXPECT_TRUE(award->mDone);
    // One update removes the award and leaves no effect; the next update starts the speech.
    Update();
    EXPECT_EQ(shop->mAwardScreen, nullptr);
    EXPECT_FALSE(manager.HasWidget(award));
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_NONE);
    EXPECT_FALSE(shop->mDoneButton->mVisible);

    Update();
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_HEARTSPEECH);
    EXPECT_TRUE(shop->mMouseTrap->mVisible);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_OPENING);
    EXPECT_EQ(shop->mSpeechText, shop->mSpeechTextTrapped);
    EXPECT_TRUE(Button("dna0")->mDisabled);
    int updates = 0;
    while (shop->mEffectKind == AppLib::SHELLSHOP_EFFECT_HEARTSPEECH && updates++ < 1000) {
        EXPECT_FALSE(shop->mDoneButton->mVisible);
        Update();
    }
    // The speech ends with its bubble, after the four-second hold and the close, hence more than
    // 400 updates.
    EXPECT_GT(updates, 400);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
    EXPECT_FALSE(Button("dna0")->mDisabled);

    NewSounds();
    Update();
    // The refill fills the heart UI to 40 and plays the happy and points sounds.
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_HEARTREFILL);
    EXPECT_EQ(shop->mHeartUI->mFillTarget, 40);
    EXPECT_EQ(NewSounds(), (std::vector<int> { kHappy, kPoints }));
    EXPECT_FALSE(shop->mDoneButton->mVisible);
    Update();
    // Only after the last effect ends does the mouse trap hide and done show again.
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_NONE);
    EXPECT_FALSE(shop->mMouseTrap->mVisible);
    EXPECT_TRUE(shop->mDoneButton->mVisible);
}

// Without any heart speech the heart is given, the speech ends at once and
// the refill follows.
TEST_F(ShellShopTest, AHeartWithoutAnySpeechEndsTheSpeechAtOnceAndStillRefills)
{
    GameWorld::AddStrings("heartspeech0=\n");
    SetStoreParm("Radar price", "10");
    Profile().SetInt("shellshoppurchases", 1);
    Profile().SetStartHearts(1);
    EnterQuietly();
    shop->ButtonClick(AppLib::SHELLSHOP_ENEMYPREVIEW);
    EXPECT_EQ(Profile().GetStartHearts(), 2);
    // The empty first heart line leaves nothing to say, though the heart is still given.
    EXPECT_TRUE(shop->mSpeechTextTrapped.empty());
    Update();
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_HEARTSPEECH);
    // The speech effect starts with no bubble, ends on the next update, and the refill follows one
    // update later.
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
    Update();
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_NONE);
    Update();
    EXPECT_EQ(shop->mEffectKind, AppLib::SHELLSHOP_EFFECT_HEARTREFILL);
    EXPECT_EQ(shop->mHeartUI->mFillTarget, 40);
}

TEST_F(ShellShopTest, DimmingKeepsEachButtonsOwnStateAndDoesNothingTwice)
{
    EnterQuietly();
    Button("dna0")->SetDisabled(false);
    Button("dna1")->SetDisabled(true);
    // The first dim records dna0 enabled and dna1 disabled. Once dimmed, a second dim without a
    // restore does nothing, so the later re-enabling of dna1 is not recorded.
    shop->DimButtons();
    Button("dna1")->SetDisabled(false);
    shop->DimButtons();
    EXPECT_TRUE(Button("dna0")->mDisabled);
    shop->RestoreButtons();
    // The restore brings back the state the first dim saved: dna1 is disabled again.
    EXPECT_FALSE(Button("dna0")->mDisabled);
    EXPECT_TRUE(Button("dna1")->mDisabled);
    Button("dna0")->SetDisabled(true);
    // A restore without a dim before it does nothing, so dna0 stays disabled.
    shop->RestoreButtons();
    EXPECT_TRUE(Button("dna0")->mDisabled);
}

// ---------------------------------------------------------------------------
// The screen flow's question

TEST_F(ShellShopTest, AnAffordableItemCostsMoreThanNothingAndAtMostTheShells)
{
    SetStoreParm("Starting Legs 1 price", "5");
    SetStoreParm("Retaliation 1 price", "30");
    SetStoreParm("Radar price", "40");
    SetStoreParm("Refresher price", "100");
    Profile().SetStartingLegCount(0);
    Build();
    EXPECT_TRUE(shop->HasAffordableItem(5));
    EXPECT_FALSE(shop->HasAffordableItem(4));
    // Zero shells buy nothing, and the 5-shell starting limb is the cheapest offer.
    EXPECT_FALSE(shop->HasAffordableItem(0));
    // The starting limbs hidden: the retaliation is the cheapest left.
    Profile().SetBool("showstartinglegsbutton", false);
    EXPECT_FALSE(shop->HasAffordableItem(29));
    EXPECT_TRUE(shop->HasAffordableItem(30));
    // A sold-out entry still counts.
    Profile().SetBool("storepreviewpanel", true);
    shop->mPrices.erase(AppLib::SHELLSHOP_RETALIATION);
    // The radar is sold out once the preview panel is owned, but its 40 still counts as a price.
    EXPECT_TRUE(shop->HasAffordableItem(40));
}

// ---------------------------------------------------------------------------
// The keeper

TEST_F(ShellShopTest, TheFirstWelcomeEverSaysTheFirstLineAndLaterOnesSkipPastAGap)
{
    EnterQuietly();
    shop->mKeeperAnim->PlayLabel(false, "entrance");
    // The first welcome ever says W0 and counts a speech in the profile.
    shop->AnimDone(shop->mKeeperAnim);
    EXPECT_EQ(shop->mSpeechText, u"W0");
    EXPECT_EQ(Profile().GetInt("mudgillspeeches", 0), 1);
    const std::string talk = shop->mKeeperAnim->GetCurrentLabel();
    EXPECT_TRUE(talk == "talk1" || talk == "talk2") << talk;

    std::set<std::u16string> said;
    for (int visit = 0; visit < 40; ++visit) {
        shop->mKeeperAnim->PlayLabel(false, "entrance");
        shop->AnimDone(shop->mKeeperAnim);
        said.insert(shop->mSpeechText);
    }
    // Forty later welcomes pick only from W0 and W1, never from W3 past the gap.
    EXPECT_EQ(said, (std::set<std::u16string> { u"W0", u"W1" }));
}

TEST_F(ShellShopTest, AKeeperLeftAloneSlapsAfterFiveToNineteenIdleCyclesWithoutABubble)
{
    EnterQuietly();
    for (int round = 0; round < 3; ++round) {
        // The countdown is between 5 and 19 idle cycles.
        const int countdown = shop->mSpeechCountdown;
        EXPECT_GE(countdown, 5);
        EXPECT_LE(countdown, 19);
        // A bubble showing holds the countdown.
        shop->mSpeechState = AppLib::SPEECH_HOLDING;
        shop->AnimDone(shop->mKeeperAnim);
        // With a bubble showing, the countdown does not move.
        EXPECT_EQ(shop->mSpeechCountdown, countdown);
        shop->mSpeechState = AppLib::SPEECH_NONE;
        for (int cycle = 1; cycle < countdown; ++cycle) {
            shop->AnimDone(shop->mKeeperAnim);
            const std::string label = shop->mKeeperAnim->GetCurrentLabel();
            EXPECT_TRUE(label == "idle" || label == "blink_idle") << label;
        }
        // The last cycle of the countdown plays the slap and says S0 or S1.
        shop->AnimDone(shop->mKeeperAnim);
        EXPECT_EQ(shop->mKeeperAnim->GetCurrentLabel(), "slap");
        EXPECT_TRUE(shop->mSpeechText == u"S0" || shop->mSpeechText == u"S1");
        shop->mSpeechState = AppLib::SPEECH_NONE;
    }
}

TEST_F(ShellShopTest, WithoutWelcomeOrSlapLinesTheKeeperSaysNothingAndGoesOn)
{
    GameWorld::AddStrings("mudgillwelcome0=\nmudgillslap0=\n");
    EnterQuietly();
    shop->mKeeperAnim->PlayLabel(false, "entrance");
    shop->AnimDone(shop->mKeeperAnim);
    // With an empty first welcome the keeper goes straight to idle and no bubble opens.
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
    std::string label = shop->mKeeperAnim->GetCurrentLabel();
    EXPECT_TRUE(label == "idle" || label == "blink_idle") << label;
    shop->mSpeechCountdown = 1;
    shop->AnimDone(shop->mKeeperAnim);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
    EXPECT_EQ(shop->mKeeperAnim->GetCurrentLabel(), "slap");
    // A countdown of 1 slaps at once, without a bubble, and a new countdown of at least 5 is
    // drawn.
    EXPECT_GE(shop->mSpeechCountdown, 5);
}

TEST_F(ShellShopTest, ASecondLineRestartsTheBubbleAndCutsTheFirstLinesSoundOff)
{
    EnterQuietly();
    shop->Say(u"first");
    ASSERT_EQ(sounds.instances.empty(), false);
    FakeSoundInstance* first = sounds.instances.back().get();
    EXPECT_EQ(first->soundId, shop->SoundId());
    EXPECT_TRUE(first->playing);
    for (int i = 0; i < 30; ++i)
        shop->UpdateSpeech();
    shop->Say(u"second");
    // A second line restarts the bubble at a quarter of its size.
    EXPECT_EQ(shop->mSpeechScale, 0.25f);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_OPENING);
    EXPECT_EQ(shop->mSpeechText, u"second");
    // The second line stops the first line's sound and plays a speech sound of its own.
    EXPECT_FALSE(first->playing);
    EXPECT_TRUE(sounds.instances.back()->playing);
    const int speech = NewSounds().back();
    EXPECT_GE(speech, kFirstSpeech);
    EXPECT_LT(speech, kFirstSpeech + 5);
    // Leaving the tree stops the line.
    FakeSoundInstance* second = sounds.instances.back().get();
    Dispose();
    // Disposing of the shop stops the line still playing.
    EXPECT_FALSE(second->playing);
}

TEST_F(ShellShopTest, ABubbleOvershootsSettlesHoldsFourSecondsAndCloses)
{
    EnterQuietly();
    shop->Say(u"hello");
    for (int i = 0; i < 20; ++i)
        shop->UpdateSpeech();
    // The bubble grows for 20 updates; the 21st stops the growth past full size, at 1.25 or more.
    EXPECT_TRUE(shop->mSpeechGrowing);
    shop->UpdateSpeech();
    EXPECT_FALSE(shop->mSpeechGrowing);
    EXPECT_GE(shop->mSpeechScale, 1.25f);
    int updates = 0;
    while (shop->mSpeechState == AppLib::SPEECH_OPENING && updates++ < 100)
        shop->UpdateSpeech();
    // It then shrinks back to exactly 1 and becomes open.
    EXPECT_EQ(shop->mSpeechScale, 1.0f);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_OPEN);
    shop->UpdateSpeech();
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_HOLDING);
    updates = 0;
    while (shop->mSpeechState == AppLib::SPEECH_HOLDING && updates++ < 1000)
        shop->UpdateSpeech();
    // The hold lasts about 400 updates at full size.
    EXPECT_NEAR(updates, 400, 1);
    EXPECT_EQ(shop->mSpeechScale, 1.0f);
    updates = 0;
    while (shop->mSpeechState == AppLib::SPEECH_CLOSING && updates++ < 1000)
        shop->UpdateSpeech();
    // Closing takes about 34 updates and ends at a scale of 0 or less.
    EXPECT_NEAR(updates, 34, 1);
    EXPECT_LE(shop->mSpeechScale, 0.0f);
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
}

TEST_F(ShellShopTest, TheTextWrapsAtThreeTenthsOfTheWidthAndNeverStartsAbove200)
{
    EnterQuietly();
    // Lines 40 - 25 = 15 pixels apart.
    shop->Say(u"one\ntwo");
    EXPECT_EQ(shop->mSpeechLineSpacing, -25);
    EXPECT_EQ(shop->mSpeechRect.x, 204 - 307 / 2);
    EXPECT_EQ(shop->mSpeechRect.y, 364 - 15);
    // Two lines of 15 give a height of 30. The bubble is centred on (204, 364), so x = 204 - 153 =
    // 51 and y = 364 - 15 = 349.
    EXPECT_EQ(shop->mSpeechRect.width, 307);
    EXPECT_EQ(shop->mSpeechRect.height, 30);
    EXPECT_EQ(world.device->GetFont(), shop->mSpeechFont);
    std::u16string tall;
    for (int line = 0; line < 30; ++line)
        tall += u"line\n";
    shop->Say(tall);
    // The trailing newline makes 31 lines of 15, a height of 465; centred on 364 the top would be
    // 132, so it is raised to 200.
    EXPECT_EQ(shop->mSpeechRect.y, 200);
    EXPECT_EQ(shop->mSpeechRect.height, 31 * 15);
}

TEST_F(ShellShopTest, WithoutTheSpeechFontNoBubbleOpensButTheKeeperTalks)
{
    world.resources->AddLoadedFont("FONT_SPEECH", nullptr);
    EnterQuietly();
    ASSERT_EQ(world.app->GetFont("FONT_SPEECH"), nullptr);
    shop->Say(u"hello");
    // Without the speech font no bubble opens, but the talk label and exactly one speech sound
    // still play.
    EXPECT_EQ(shop->mSpeechState, AppLib::SPEECH_NONE);
    const std::string talk = shop->mKeeperAnim->GetCurrentLabel();
    EXPECT_TRUE(talk == "talk1" || talk == "talk2") << talk;
    EXPECT_EQ(NewSounds().size(), 1U);
    world.device->ClearLog();
    shop->DrawAll(world.device);
    // No box is drawn, since there is no bubble.
    EXPECT_TRUE(world.device->CallsOf("DrawImageBoxRect").empty());
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(ShellShopTest, TheOfferSaysOneOrManyAndHidesDuringEffectsAndWithoutHeartsToEarn)
{
    EnterQuietly();
    const auto offer = [this]() {
        world.device->ClearLog();
        shop->Draw(world.device);
        std::vector<std::u16string> texts;
        for (const DeviceCall& call : world.device->CallsOf("DrawString")) {
            if (call.text.rfind(u"ONE", 0) == 0 || call.text.rfind(u"MANY", 0) == 0)
                texts.push_back(call.text);
        }
        return texts;
    };
    // With no purchases the next heart is two away, so the plural string is used.
    EXPECT_EQ(offer(), std::vector<std::u16string> { u"MANY 2" });
    Profile().SetInt("shellshoppurchases", 1);
    EXPECT_EQ(offer(), std::vector<std::u16string> { u"ONE 1" });
    shop->mEffectKind = AppLib::SHELLSHOP_EFFECT_HEARTREFILL;
    // The offer is hidden while an effect plays.
    EXPECT_TRUE(offer().empty());
    shop->mEffectKind = AppLib::SHELLSHOP_EFFECT_NONE;
    Profile().SetHeartCount(3);
    // Three hearts reach the store's maximum of 3, so no offer is drawn.
    EXPECT_TRUE(offer().empty());
}

TEST_F(ShellShopTest, TheShellCountIsCentredInItsSlotAndTheDrawingPutsItsChangesBack)
{
    EnterQuietly();
    AppLib::Font* score = world.app->GetFont("FONT_SCORE");
    score->SetCharSpacing(1);
    AppLib::SetNamedInt("heart", 7);
    // One character measures 13 while drawing, so a single digit is 13 wide and four digits 52;
    // half the width comes off 130.
    const std::pair<int, int> cases[] = { { 0, 130 - 13 / 2 }, { 1234, 130 - 52 / 2 } };
    for (const auto& [shells, x] : cases) {
        Profile().SetShells(shells);
        Update();
        world.device->ClearLog();
        shop->Draw(world.device);
        const std::vector<DeviceCall> strings = world.device->CallsOf("DrawString");
        ASSERT_FALSE(strings.empty());
        const DeviceCall& count = strings.front();
        EXPECT_EQ(count.text, StringToWString(std::to_string(shells)));
        EXPECT_EQ(count.x, x) << shells;
        EXPECT_EQ(count.y, 714);
        EXPECT_EQ(count.charSpacing, 3);
        // After the draw the font spacing, the named int and the device colour are back to what
        // they were before.
        EXPECT_EQ(score->GetCharSpacing(), 1);
        EXPECT_EQ(AppLib::GetNamedInt("heart"), 7);
        EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255, 255).ToInt());
    }
}

// ---------------------------------------------------------------------------
// The save

TEST_F(ShellShopTest, EveryPurchaseKindSurvivesTheSaveAndAFreshLoad)
{
    SetStoreParm("Starting Legs 1 price", "10");
    Profile().SetStartingLegCount(0);
    SetStoreParm("Retaliation 1 price", "10");
    SetStoreParm("Starting cash 0", "$100=10");
    SetStoreParm("lab 4 items price", "10");
    SetStoreParm("Start Lives 1 price", "10");
    SetStoreParm("Unlock leg 9 price", "10");
    Profile().SetBool("whirlpoolunlocked", true);
    Profile().SetHitPoints(20);
    EnterQuietly();
    shop->mKeeperAnim->PlayLabel(false, "entrance");
    shop->AnimDone(shop->mKeeperAnim);
    // Each upgrade id from starting legs to extra limb is clicked once.
    for (int id = AppLib::SHELLSHOP_STARTINGLEGS; id <= AppLib::SHELLSHOP_EXTRALIMB; ++id)
        shop->ButtonClick(id);
    // The heart effects the upgrades queued are dropped before the list click.
    shop->mEffectQueue.clear();
    shop->ButtonClick(Button("dna0")->mId);
    const char* const keys[] = { "shells", "startinglegcount", "whirlpoolpurchased", "retaliationlevel",
        "storepreviewpanel", "firststorepreviewpanel", "startingcash", "legchoicecount", "refresherbought",
        "startlives", "startlivesbought", "maxlegs", "shellstorednabuys", "shellshoppurchases", "starthearts",
        "heartcount", "hitpoints", "heartupgrades", "mudgillspeeches" };
    // Each key is read as a string, with "-" for a missing key, followed by the unlocked items, so
    // one comparison covers everything.
    const auto snapshot = [&]() {
        std::vector<std::string> values;
        for (const char* key : keys)
            values.push_back(world.Profile().GetString(key, "-"));
        for (const std::string& item : world.Profile().GetList("unlockeditems"))
            values.push_back(item);
        return values;
    };
    // Nine upgrades and one list item make ten purchases.
    EXPECT_EQ(Profile().GetInt("shellshoppurchases", 0), 10);
    EXPECT_EQ(Profile().GetInt("heartupgrades", 0), 2);
    const std::vector<std::string> before = snapshot();
    // The shop is disposed of before the save.
    Dispose();
    ASSERT_TRUE(world.app->SaveGame());
    for (const char* key : keys)
        world.Profile().SetInt(key, 0);
    world.Profile().EraseList("unlockeditems");
    ASSERT_TRUE(world.app->LoadGame());
    EXPECT_EQ(snapshot(), before);
}

} // namespace
