// The head under attack: hits by hearts and what they set off (the
// statistic, the board's flash, shake and freeze, the profile), the helmet
// taking hits first, the roar and its immunity, invincibility, shocks, and
// the retaliation blast for the head's hits and its children's.

#include "src/krelhead.h"

#include "src/krelhelmet.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/retaliationexplosion.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fake_achievements.h"
#include "support/helmet_anim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;
using AppLib::GameObject;
using AppLib::Krelhead;
using AppLib::Krelleg;

// The head anim path, registered through AddHead so the factory-made head has the idle and roar
// labels that the roar tests read.
constexpr const char* kHeadAnim = "images/krel/head/head.m5k";

// Blank frames, the last one ending the anim.
std::unique_ptr<AnimLib::Anim> BlankAnim(int frameCount)
{
    // frameCount must be at least one, because frames.back() needs a last frame. BlankAnim(12)
    // gives twelve empty frames, and the twelfth holds the end record.
    std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(frameCount));
    frames.back().push_back(EndRecord());
    // The frames are moved into the baked template and are not touched again here.
    return MakeBakedTemplate(std::move(frames));
}

// Fixture for a factory-made Krelhead on the test board. It registers the head, coral-helmet and
// retaliation-blast anims and the hurt sound. It installs the fake achievement manager so hit
// statistics can be read back through Stat, and it puts the board under water.
class HeadDamageTest : public ::testing::Test {
protected:
    HeadDamageTest()
    {
        anims.AddHead(kHeadAnim);
        anims.AddHelmet("images/krel/head/helmet_coral.m5k", 4);
        // Twelve blank frames give a blast made by a retaliating hit an anim to load.
        world.AddAnim("images/explosion/retaliation.m5k", BlankAnim(12));
        // Sound id 1 is the id the hit tests expect in world.Sounds()[0].id.
        world.resources->AddLoadedSound("SOUND_HURT", 1);
        // The manager is set on GameApp as a whole, so the destructor clears it again before
        // achievements is destroyed with the fixture.
        GameApp::SetAchievementManager(&achievements);
        // Being under water is why the blast test masks FLAG_GROUND_CRUSH_PROOF out of the blast's
        // flags before comparing them.
        board.underwater = true;
    }
    ~HeadDamageTest() override { GameApp::SetAchievementManager(nullptr); }

    // A head made by name with the limbs and helmet given, on the board as
    // its player at (400, 300) with 60 hit points.
    Krelhead* PlaceHead(const std::vector<std::string>& legTypes = {}, const std::string& helmet = "")
    {
        // Leg types, helmet type and helmet hit points are written to the shared profile before
        // the head is made and given that profile, so each test's limbs and helmet come from these
        // values.
        PlayerProfile& profile = world.Profile();
        profile.ClearLegTypes();
        profile.SetLegTypeCount(static_cast<int>(legTypes.size()));
        for (size_t i = 0; i < legTypes.size(); ++i)
            profile.SetLegType(static_cast<int>(i), legTypes[i]);
        profile.SetString("helmettype", helmet);
        // Every placed helmet starts from 40 stored hit points, the value the helmet tests check
        // first.
        profile.SetHelmetHitPoints(40);
        auto* head = dynamic_cast<Krelhead*>(AppLib::GetObjectFactory().CreateObjectByName("krelhead", true, false));
        head->SetProfile(&profile);
        // Sixty hit points is three 20-point hearts, so the 100-damage hit in the first test
        // leaves 40.
        head->mHitPoints = 60;
        head->SetPosXY(400.0f, 300.0f);
        // Being the board's player is what lets invincibility spare this head; a preview head made
        // outside the board is not spared.
        board.mPlayer = head;
        board.AddObject(head, true);
        return head;
    }
    // An object of the type that hits; its owner, when given.
    ProbeObject* Attacker(const std::string& type, GameObject* owner = nullptr)
    {
        // The attacker joins the board, and its type name becomes the suffix of the
        // stat_damagedby_ statistic a hit records.
        auto* attacker = new ProbeObject();
        attacker->SetTypeName(type);
        // With an owner, the statistic names the owner's type rather than the attacker's, as the
        // launcher test shows.
        if (owner)
            attacker->SetOwner(owner);
        board.AddObject(attacker, true);
        return attacker;
    }
    // Lets the head be hit again at once.
    static void Recover(Krelhead* head)
    {
        // Either timer alone holds back a new hit: the roar test clears only the flash, and the
        // helmet test clears only the helmet's flash, and in both the remaining immunity still
        // stops the hit.
        head->mHitImmunityTime = 0;
        head->mHitFlashTime = 0;
    }
    // count guards the lookup, so a missing statistic reads 0 without adding an entry and the
    // stats.empty() checks stay meaningful.
    int Stat(const std::string& name) { return achievements.stats.count(name) ? achievements.stats[name] : 0; }
    // The retaliation blasts on the board or waiting to join it.
    std::vector<RetaliationExplosion*> Blasts()
    {
        std::vector<RetaliationExplosion*> found;
        // Pending objects are searched as well, so a blast made during TakeHit is found before the
        // board has stepped.
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* blast = dynamic_cast<RetaliationExplosion*>(object))
                    found.push_back(blast);
            }
        }
        return found;
    }
    // The current anim label is how the roar tests see which voice the head is playing.
    std::string HeadLabel(Krelhead* head) { return head->GetAnim()->GetCurrentLabel(); }

    BoardWorld world;
    // world is declared first so the board it owns exists when this reference is bound; anims
    // below relies on the same order.
    TestBoard& board = *world.board;
    HelmetAnims anims { world };
    FakeAchievements achievements;
    // Registers the class for each test's lifetime so the "ringlimb" leg types in the shock and
    // retaliation tests can be built as LoggingLimb objects.
    ScopedObjectClass limbs { "RingLimb", []() -> GameObject* { return new LoggingLimb(); } };
};

// ---------------------------------------------------------------------------
// Hits

TEST_F(HeadDamageTest, AHitCostsAtMostAHeartAndFlashesShakesAndFreezesTheBoard)
{
    // The head has 60 hit points and a 100-damage hit takes only one 20-point heart, leaving 40 on
    // both the head and the profile.
    Krelhead* head = PlaceHead();
    head->TakeHit(Attacker("sub"), 100, 0, 0);
    EXPECT_EQ(head->mHitPoints, 40);
    EXPECT_EQ(world.Profile().GetHitPoints(), 40);
    EXPECT_FALSE(world.Profile().GetBool("playerkilled", false));
    EXPECT_EQ(Stat("stat_damagedby_sub"), 1);
    ASSERT_EQ(world.Sounds().size(), 1u);
    EXPECT_EQ(world.Sounds()[0].id, 1);
    EXPECT_GT(board.mHitOverlayTimer, 0.0f);
    // A hit on the bare head freezes the board for 0.25 s, while a hit taken by the helmet freezes
    // it for 0.1 s, as the helmet test checks.
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 3.84f);
    EXPECT_FLOAT_EQ(board.mShakeTime, 0.25f);
    EXPECT_FLOAT_EQ(board.mFreezeTime, 0.25f);
    // The retaliation level is left at its default here, so no blast is made.
    EXPECT_TRUE(Blasts().empty()) << "no retaliation bought";
}

TEST_F(HeadDamageTest, TheStatisticNamesTheLauncherOfAShotAndTheShotOnceTheLauncherIsGone)
{
    Krelhead* head = PlaceHead();
    auto* launcher = new ProbeObject();
    launcher->SetTypeName("shootersub");
    // The launcher is never added to the board; it exists only as the shot's owner, so the first
    // statistic names the launcher.
    ProbeObject* shot = Attacker("shootersubshot", launcher);
    head->TakeHit(shot, 10, 0, 0);
    EXPECT_EQ(Stat("stat_damagedby_shootersub"), 1);

    // The shot outlives the vehicle that fired it.
    delete launcher;
    // Without clearing the first hit's immunity, the second hit would be ignored.
    Recover(head);
    head->TakeHit(shot, 10, 0, 0);
    // Once the owner is deleted, the statistic falls back to the shot's own type and the
    // launcher's count stays at 1.
    EXPECT_EQ(Stat("stat_damagedby_shootersub"), 1);
    EXPECT_EQ(Stat("stat_damagedby_shootersubshot"), 1);
    // Two 10-point hits: 60 − 20 = 40.
    EXPECT_EQ(head->mHitPoints, 40);
}

TEST_F(HeadDamageTest, AHitWithoutDamageChangesNothing)
{
    Krelhead* head = PlaceHead();
    // Zero damage produces no statistic, no sound, no hurt-voice delay and no freeze.
    head->TakeHit(Attacker("sub"), 0, 0, 0);
    EXPECT_EQ(head->mHitPoints, 60);
    EXPECT_TRUE(achievements.stats.empty());
    EXPECT_TRUE(world.Sounds().empty());
    EXPECT_EQ(head->mHurtVoiceDelay, 0.0f);
    EXPECT_EQ(board.mFreezeTime, 0.0f);
}

TEST_F(HeadDamageTest, TheLastHeartKillsThePlayerAndAKilledHeadTakesNoMoreHits)
{
    Krelhead* head = PlaceHead();
    // A 20-point hit against 15 hit points leaves 0, not −5, and the profile marks the player
    // killed.
    head->mHitPoints = 15;
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_EQ(head->mHitPoints, 0);
    EXPECT_TRUE(world.Profile().GetBool("playerkilled", false));

    // Even with both timers cleared, the dead head records no statistic for the tank.
    Recover(head);
    head->TakeHit(Attacker("tank"), 20, 0, 0);
    EXPECT_EQ(Stat("stat_damagedby_tank"), 0);
}

TEST_F(HeadDamageTest, TheHelmetTakesWholeHitsAndWhileTheHeadRoarsNoHitReachesIt)
{
    // A coral helmet on the fixture's 40 stored hit points.
    Krelhead* head = PlaceHead({}, "Coral");
    auto* helmet = dynamic_cast<AppLib::KrelHelmet*>(head->mHelmet);
    ASSERT_NE(helmet, nullptr);
    ASSERT_EQ(helmet->mHitPoints, 40);
    // The helmet takes the whole 10, so the head stays at 60 and schedules no hurt voice.
    head->TakeHit(Attacker("sub"), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    EXPECT_EQ(head->mHitPoints, 60);
    EXPECT_EQ(head->mHurtVoiceDelay, 0.0f);
    EXPECT_FLOAT_EQ(board.mFreezeTime, 0.1f) << "the helmet's freeze, not the head's";
    // The statistic counts the hit even though the helmet absorbed it.
    EXPECT_EQ(Stat("stat_damagedby_sub"), 1);
    // The helmet spared the head for its default roar.
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, 0.3f);

    // Only the helmet's flash is cleared. The head's 0.3 s immunity still stops the second hit
    // before it reaches the helmet, so the helmet stays at 30 and the statistic at 1.
    helmet->mHitFlashTime = 0;
    head->TakeHit(Attacker("sub"), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    EXPECT_EQ(Stat("stat_damagedby_sub"), 1);
}

TEST_F(HeadDamageTest, TheWornHelmetShowsItsStoredWearAndRestoringTheHeadRepairsIt)
{
    // Three hearts of 20 is the 60 that RestoreHitPoints gives back below.
    world.Profile().SetHeartCount(3);
    Krelhead* head = PlaceHead({}, "Coral");
    // The stored wear changes after the head is built, so SyncLimbsWithProfile is called to carry
    // it onto the helmet.
    world.Profile().SetHelmetHitPoints(10);
    head->SyncLimbsWithProfile(false, true, false);
    auto* helmet = dynamic_cast<AppLib::KrelHelmet*>(head->mHelmet);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->mHitPoints, 10);
    // 10 of 40 left means 30 lost, three quarters of the maximum across four stages: stage 3, the
    // last, shown as "damage3".
    EXPECT_EQ(helmet->mShownDamageLevel, 3);
    EXPECT_EQ(helmet->GetAnim()->GetCurrentLabel(), "damage3");

    // A 20-point hit against the helmet's 10 breaks and hides it.
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    ASSERT_FALSE(helmet->mVisible) << "broken";
    // The head's hit points are lowered so the restore has something to refill. The same call
    // refills the helmet to 40, shows it again and resets it to the first stage.
    head->mHitPoints = 20;
    head->RestoreHitPoints();
    EXPECT_EQ(head->mHitPoints, 60);
    EXPECT_EQ(helmet->mHitPoints, 40);
    EXPECT_TRUE(helmet->mVisible);
    EXPECT_EQ(helmet->GetAnim()->GetCurrentLabel(), "damage0");
}

TEST_F(HeadDamageTest, InvincibilitySparesTheBoardsHeadOnlyFromHitsAndShocks)
{
    // The flag is set before the head is placed; as the board's player, the head then reports
    // itself not shockable and ignores the hit.
    world.app->mAppFlags |= GameApp::APPFLAG_INVINCIBLE;
    Krelhead* head = PlaceHead();
    EXPECT_FALSE(head->IsShockable());
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_EQ(head->mHitPoints, 60);
    EXPECT_TRUE(achievements.stats.empty());

    // A preview head is on no board.
    Krelhead preview;
    // The preview has no board, so the invincibility flag does not apply to it and it takes the
    // full 20.
    preview.mHitPoints = 60;
    EXPECT_TRUE(preview.IsShockable());
    preview.TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_EQ(preview.mHitPoints, 40);

    // With the app flag cleared, mInvulnerable alone blocks both shocks and hits.
    world.app->mAppFlags = 0;
    head->mInvulnerable = true;
    EXPECT_FALSE(head->IsShockable());
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_EQ(head->mHitPoints, 60);
}

TEST_F(HeadDamageTest, AShockStopsTheHeadAndReachesEveryLimb)
{
    // Three ring limbs, built from the profile's leg types.
    Krelhead* head = PlaceHead({ "ringlimb", "ringlimb", "ringlimb" });
    head->SetSpeed(5.0f);
    // A 2 s shock with no source stops the head and gives each limb the same shock time.
    head->Shock(2.0f, nullptr);
    EXPECT_EQ(head->mShockTime, 2.0f);
    EXPECT_EQ(head->GetSpeed(), 0.0f);
    for (Krelleg* limb : head->mLimbs)
        EXPECT_EQ(limb->mShockTime, 2.0f);
}

// ---------------------------------------------------------------------------
// The roar

TEST_F(HeadDamageTest, TheHeadRoarsOneStepAfterAHitAndIsImmuneUntilTheRoarEnds)
{
    Krelhead* head = PlaceHead();
    // The hit does not start the roar itself; the label stays idle until the next Update.
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_EQ(HeadLabel(head), "idle");
    head->Update();
    // Either roar label may come up, so both are accepted, each with its own immunity: 0.3 s for
    // roar1 and 0.4 s for roar2. The roar does not loop.
    const std::string roar = HeadLabel(head);
    ASSERT_TRUE(roar == "roar1" || roar == "roar2") << roar;
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, roar == "roar1" ? 0.3f : 0.4f);
    EXPECT_FALSE(head->GetAnim()->mLoop);

    // Hits during the roar are ignored.
    head->mHitFlashTime = 0;
    // The tank's 20 is ignored because the roar's immunity is still running, so the head stays at
    // 40.
    head->TakeHit(Attacker("tank"), 20, 0, 0);
    EXPECT_EQ(head->mHitPoints, 40);

    // The bound of 45 updates keeps the loop finite if the roar never returns to idle; the check
    // below then fails.
    for (int update = 0; update < 45 && HeadLabel(head) != "idle"; ++update)
        head->Update();
    EXPECT_EQ(HeadLabel(head), "idle");
    // Back at idle, the anim loops again and the immunity has run out.
    EXPECT_TRUE(head->GetAnim()->mLoop);
    EXPECT_EQ(head->mHitImmunityTime, 0.0f);
}

TEST_F(HeadDamageTest, InTheAlternativeVoiceModeTheHeadAnswersAfterTwentySteps)
{
    // With the profile's ZPMODE flag set, the head does not roar on the next step; it voices a
    // line after a 0.2 s delay.
    world.Profile().SetBool("ZPMODE", true);
    Krelhead* head = PlaceHead();
    head->TakeHit(Attacker("sub"), 20, 0, 0);
    EXPECT_FLOAT_EQ(head->mHurtVoiceDelay, 0.2f);
    int updates = 0;
    // A 0.2 s delay reached after exactly twenty updates means each Update advances 0.01 s. The
    // cap of 40 keeps the loop finite.
    while (HeadLabel(head) == "idle" && updates < 40) {
        head->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    const std::string voice = HeadLabel(head);
    // Any of the three voice labels is accepted, and each gives the same 0.2 s immunity.
    EXPECT_TRUE(voice == "ok" || voice == "what" || voice == "yeah") << voice;
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, 0.2f);
}

TEST_F(HeadDamageTest, AVoiceTimeLastsItsLabelAndNothingForAMissingOne)
{
    Krelhead* head = PlaceHead();
    // An empty label gets the 0.3 s default, the same as roar1 gets in the roar test.
    head->SetVoiceTime("");
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, 0.3f);
    head->SetVoiceTime("roar2");
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, 0.4f);
    // A label the head has no time for gives no immunity at all.
    head->SetVoiceTime("hiccup");
    EXPECT_EQ(head->mHitImmunityTime, 0.0f);
}

// ---------------------------------------------------------------------------
// Retaliation

TEST_F(HeadDamageTest, TheBlastGrowsWithTheRetaliationLevel)
{
    // Level 1 gives a radius of 250, and each level up to 3 adds 125. Levels above 3 stay at level
    // 3's 500, and level 0 makes no blast.
    const struct {
        int level;
        float radius;
    } cases[] = { { 0, 0.0f }, { 1, 250.0f }, { 2, 375.0f }, { 3, 500.0f }, { 7, 500.0f } };
    Krelhead* head = PlaceHead();
    for (const auto& c : cases) {
        world.Profile().SetRetaliationLevel(c.level);
        // Each pass needs its hit to land, so both timers are cleared first; the head loses 10 per
        // pass.
        Recover(head);
        head->TakeHit(Attacker("sub"), 10, 0, 0);
        const std::vector<RetaliationExplosion*> blasts = Blasts();
        if (c.level == 0) {
            EXPECT_TRUE(blasts.empty());
            continue;
        }
        ASSERT_EQ(blasts.size(), 1u) << c.level;
        RetaliationExplosion* blast = blasts[0];
        EXPECT_NEAR(blast->GetRadius(), c.radius, 0.01f) << c.level;
        // The board under water makes everything crush-proof.
        EXPECT_EQ(blast->mFlags & ~GameObject::FLAG_GROUND_CRUSH_PROOF, 0x0C000004u);
        EXPECT_EQ(blast->mZOrder, 31);
        EXPECT_EQ(blast->mCollideFlags, 0x1u);
        EXPECT_EQ(blast->mDamageFlags, 0x1u);
        EXPECT_TRUE(blast->mSeesCloaked);
        EXPECT_FALSE(blast->mCountsForMedal);
        // The blast is centred on the head at (400, 300).
        EXPECT_EQ(blast->GetPos().x, 400.0f);
        EXPECT_EQ(blast->GetPos().y, 300.0f);
        // The blast is killed and the board stepped twice so it leaves before the next level's hit
        // and Blasts() finds only the new one. The hit's freeze is cleared first so it does not
        // hold back those updates.
        blast->SetDead(true);
        board.mFreezeTime = 0;
        world.Update(2);
    }
}

TEST_F(HeadDamageTest, TheBlastHitsFiveEnemiesInOneStepAndCountsForNoMedal)
{
    // Medals are unlocked and the counter starts at zero, so a blast that counted for medals would
    // change medal_nuclearblast.
    world.Profile().SetBool("medalsunlocked", true);
    world.Profile().SetInt("medal_nuclearblast", 0);
    world.Profile().SetRetaliationLevel(3);
    Krelhead* head = PlaceHead();
    // Out of the head's reach, in the blast's.
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 5; ++i) {
        auto* enemy = new TestEnemy();
        enemy->SetHitPoints(1000);
        // The enemies stand at x 700 to 780 on the head's row: 300 to 380 from the head, inside
        // the level-3 blast's 500.
        enemy->SetPosXY(700.0f + static_cast<float>(i) * 20.0f, 300.0f);
        board.AddObject(enemy, true);
        enemies.push_back(enemy);
    }
    head->TakeHit(Attacker("sub"), 10, 0, 0);
    board.mFreezeTime = 0;
    // Each enemy drops from 1000 to 900 after two updates, so the one blast reaches all five.
    world.Update(2);
    for (TestEnemy* enemy : enemies)
        EXPECT_EQ(enemy->GetHitPoints(), 900);
    EXPECT_EQ(world.Profile().GetInt("medal_nuclearblast", 0), 0);
    // Only the sub's 10 came off the head.
    EXPECT_EQ(head->mHitPoints, 50) << "the blast spares the head";
}

TEST_F(HeadDamageTest, HitsOnALimbOrTheHelmetRetaliateToo)
{
    // Retaliation level 1, with one ring limb and a coral helmet worn.
    world.Profile().SetRetaliationLevel(1);
    Krelhead* head = PlaceHead({ "ringlimb" }, "Coral");
    // A hit on the limb alone makes a blast, even though the head itself is not hit.
    head->mLimbs[0]->TakeHit(Attacker("sub"), 10, 0, 0);
    EXPECT_EQ(Blasts().size(), 1u);
    head->mHelmet->TakeHit(Attacker("sub"), 10, 0, 0);
    EXPECT_EQ(Blasts().size(), 2u);
    // Neither hit reached the head, and both blasts remain because the board was not stepped.
    EXPECT_EQ(head->mHitPoints, 60);
}

} // namespace
