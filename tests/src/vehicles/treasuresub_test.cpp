// The treasure subs: the entry beside the view, the weave, the coins a hit
// pays, a super sub's followers, the fall behind the view on land, the
// entry sound's end, and the sparkles of its life and its death.

#include "src/vehicles/treasuresub.h"

#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "src/coin.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::TreasureSub;

constexpr float kPi = static_cast<float>(M_PI);
// Sound ids the fixture registers for the entry, destruction and points sounds; plays and stops
// are counted by these ids, so they only need to differ from one another.
constexpr int kEntry = 61;
constexpr int kBoom = 62;
constexpr int kPoints = 63;
// The view's left edge in these tests.
constexpr float kViewLeft = 500;

// Each test gets a board whose camera centre sits 512 past kViewLeft, so a 1024-wide view starts
// at kViewLeft. Both sub anims are built from one white picture, and the three sounds go to a fake
// manager.
class TreasureTest : public BoardTest {
protected:
    TreasureTest()
    {
        const std::vector<uint32_t> pixels(100 * 40, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 100, 40, false);
        for (const char* file :
            { "images/vehicles/treasure_sub.m5k", "images/vehicles/treasure_plane.m5k" }) {
            // Each frame draws the 100 by 40 picture centred on the object, at offset -50, -20.
            // The second frame ends the anim, so each template has two frames.
            std::vector<AnimLib::AnimFrame> frames(2, AnimLib::AnimFrame { ImageRecord(&picture, -50, -20) });
            frames[1].push_back(EndRecord());
            world.AddAnim(file, MakeBakedTemplate(std::move(frames)));
        }
        world.resources->AddLoadedSound("sounds/treasuresub", kEntry);
        world.resources->AddLoadedSound("sounds/treasuresub_boom", kBoom);
        world.resources->AddLoadedSound("SOUND_POINTS", kPoints);
        // Plays and stops reach `sounds`. The destructor deletes the board first, so a sub
        // stopping its entry sound as it goes still finds this manager.
        world.fakes.system.soundManager = &sounds;
        board.mCameraPos = { kViewLeft + 512, 384 };
    }
    // The board's objects go while the test's sound manager is there.
    ~TreasureTest() override { world.DeleteBoard(); }

    // Subs and planes are both made by factory name. "gosuper" is sent before AddObject because a
    // sub told after it has entered brings no followers. The speed is set to the target so the sub
    // starts at the pace it aims for.
    TreasureSub* AddSub(const char* kind = "TreasureSub", bool super = false)
    {
        auto* sub
            = dynamic_cast<TreasureSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(sub, nullptr);
        if (super) {
            EXPECT_EQ(sub->DoCommand("gosuper"), "ok");
        }
        board.AddObject(sub, true);
        sub->mSpeed = sub->mTargetSpeed;
        return sub;
    }
    // A sub entering from the left.
    TreasureSub* AddSubFromLeft()
    {
        // The entry side is random, so subs heading left are killed and swept off by an update,
        // and another is tried. The loop ends only when a sub heads right.
        for (;;) {
            TreasureSub* sub = AddSub();
            if (sub->mHeadingRight)
                return sub;
            sub->SetDead(true);
            world.Update();
        }
    }
    void Hit(GameObject* victim, int damage)
    {
        // The probe carries the enemy damage flag so that TakeHit counts the hit.
        ProbeObject attacker;
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(&attacker, damage, 0, 0);
    }
    // The kinds of the pickups on the board, joined or waiting.
    std::vector<int> CoinKinds()
    {
        std::vector<int> kinds;
        // A coin just spawned may still be pending, so both of the pickup layer's lists are
        // scanned, and particles that are not coins are skipped.
        for (const auto* list : { &board.mPickupLayer.mParticles, &board.mPickupLayer.mPending }) {
            for (AppLib::Particle* particle : *list) {
                if (AppLib::Coin* coin = particle->AsCoin())
                    kinds.push_back(coin->mKind);
            }
        }
        return kinds;
    }
    void ClearCoins()
    {
        // Marking every pickup dead and updating once empties both lists, so the next CoinKinds
        // sees only new coins.
        for (auto* list : { &board.mPickupLayer.mParticles, &board.mPickupLayer.mPending }) {
            for (AppLib::Particle* particle : *list)
                particle->SetDead(true);
        }
        world.Update();
    }

    Image picture { world.fakes.system.GetGraphicsDevice() };
    FakeSoundManager sounds;
};

// Over 30 entries on land and 30 at sea, every sub starts 50 past one view edge: at 450 heading
// right, or at 1574 heading left. mScreenX is then -50 or 1074. Each entry plays the entry sound,
// giving 60 in all, and the seen-objects list gets "treasuresub" once.
TEST_F(TreasureTest, ItEntersBesideAViewEdgeWellAboveThePlayerAndInTheSeaHalfTheTimeBelow)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater ? "in the sea" : "on land");
        board.underwater = underwater;
        std::set<float> entries;
        bool below = false;
        // Thirty random entries make it near certain that both sides and, at sea, both heights
        // turn up.
        for (int i = 0; i < 30; ++i) {
            TreasureSub* sub = AddSub();
            const float x = sub->mPos.x;
            entries.insert(x);
            EXPECT_EQ(sub->mHeadingRight, x < kViewLeft);
            EXPECT_FLOAT_EQ(sub->mScreenX, x - kViewLeft);
            EXPECT_EQ(sub->mFlipNormals, underwater);
            // Measured from the player at y 400: above means 175 to 234 higher, and below, which
            // happens only at sea, means 166 to 185 lower.
            const float offset = sub->mPos.y - 400;
            if (offset < 0) {
                EXPECT_GE(offset, -234.0f);
                EXPECT_LE(offset, -175.0f);
            } else {
                below = true;
                EXPECT_GE(offset, 166.0f);
                EXPECT_LE(offset, 185.0f);
            }
            // The base angle and the mirroring are checked after one update, so the sub's own
            // update sets them.
            world.Update();
            EXPECT_NEAR(sub->mBaseAngle, sub->mHeadingRight ? 0.0f : kPi, 1e-6f);
            EXPECT_EQ(sub->mFlipY, !sub->mHeadingRight) << "mirrored while heading left";
            // Removing each sub before the next one keeps the board down to one sub.
            sub->SetDead(true);
            world.Update();
        }
        EXPECT_EQ(entries, (std::set<float> { kViewLeft - 50, kViewLeft + 1024 + 50 }));
        EXPECT_EQ(below, underwater);
    }
    EXPECT_EQ(world.PlayedCount(kEntry), 60);
    EXPECT_EQ(world.Profile().GetList("seenobjects"), std::vector<std::string> { "treasuresub" });
}

TEST_F(TreasureTest, WithoutAPlayerItEntersAboveTheMiddleOfTheField)
{
    TreasureSub* sub = AddSub();
    // With no player, the height is measured from half the board's height instead.
    const float offset = sub->mPos.y - static_cast<float>(board.mHeight) / 2.0f;
    EXPECT_GE(offset, -234.0f);
    EXPECT_LE(offset, -175.0f);
}

// Each update moves the angle by 0.001 pi, so 0.1 pi takes 100 updates from the centre and 200
// from one bound to the other. Turns land near updates 100, 300 and 500, so 520 updates see three.
TEST_F(TreasureTest, ItWeavesATenthOfPiEitherWayTurningBackAfter100UpdatesThenEvery200)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    TreasureSub* sub = AddSubFromLeft();
    world.Update();
    ASSERT_EQ(sub->mBaseAngle, 0.0f);
    std::vector<int> turns;
    bool up = sub->mSwingUp;
    float last = sub->mAngle;
    // The count starts at 2 because the update after entry already ran.
    for (int update = 2; update <= 520; ++update) {
        world.Update();
        EXPECT_NEAR(std::fabs(sub->mAngle - last), 0.001f * kPi, 1e-5f);
        last = sub->mAngle;
        if (sub->mSwingUp != up) {
            up = sub->mSwingUp;
            turns.push_back(update);
        }
    }
    // In float steps each bound is passed a step late at most.
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 100, 1);
    EXPECT_NEAR(turns[1] - turns[0], 200, 2);
    EXPECT_NEAR(turns[2] - turns[1], 200, 2);
}

// Each roll is RandomInt(100) < 10, one for each whole 5 of damage: 4 damage gives 0 rolls, 40
// gives 8 and 100 gives 20. Replaying the seed gives the expected count, and the next draw
// matching shows no extra draws were taken.
TEST_F(TreasureTest, EveryFiveDamageRollsATenthOfAChanceForACoin)
{
    for (const int damage : { 4, 40, 100 }) {
        SeedRandom(7);
        const int coins = AppLib::RollTreasureCoins(damage);
        const uint32_t next = RandomInt(1000000);
        SeedRandom(7);
        int expected = 0;
        for (int roll = 0; roll < damage / 5; ++roll)
            expected += RandomInt(100) < 10;
        EXPECT_EQ(coins, expected) << damage;
        EXPECT_EQ(next, RandomInt(1000000)) << damage << ": one roll for every whole 5";
    }
    struct Case {
        int coins;
        int gold;
        int silver;
    };
    // Four coins make one gold and the remainder is silver, so 9 coins give 2 gold and 1 silver,
    // and 3 give 3 silver.
    for (const Case& c :
        { Case { 0, 0, 0 }, Case { 3, 0, 3 }, Case { 4, 1, 0 }, Case { 5, 1, 1 }, Case { 9, 2, 1 } }) {
        const AppLib::TreasurePayout payout = AppLib::SplitTreasureCoins(c.coins);
        EXPECT_EQ(payout.gold, c.gold) << c.coins;
        EXPECT_EQ(payout.silver, c.silver) << c.coins;
    }
}

TEST_F(TreasureTest, AHitPaysCoinsOnlyForWholeFivesButAKillingHitAlwaysPays)
{
    // Ten seeds vary the random rolls while the rules under test stay the same.
    AddTestPlayer(board, kViewLeft + 400, 400);
    for (int seed = 1; seed <= 10; ++seed) {
        SeedRandom(static_cast<uint32_t>(seed));
        TreasureSub* sub = AddSub();
        Hit(sub, 4);
        EXPECT_TRUE(CoinKinds().empty()) << "4 damage pays nothing";
        // 100 damage on 7 hit points counts as 7: one roll, and the kill
        // pays exactly one silver coin whatever it gives.
        sub->mHitPoints = 7;
        // The points sound is counted before the killing hit, so exactly one new play is expected.
        const int pointsBefore = world.PlayedCount(kPoints);
        Hit(sub, 100);
        EXPECT_EQ(CoinKinds(), std::vector<int> { AppLib::COIN_SILVER }) << seed;
        EXPECT_EQ(world.PlayedCount(kPoints), pointsBefore + 1) << "the points sound with the first coin";
        // A destroyed sub pays nothing more.
        Hit(sub, 40);
        EXPECT_EQ(CoinKinds().size(), 1u);
        ClearCoins();
        // 4 damage that kills pays a coin.
        TreasureSub* weak = AddSub();
        // With 4 hit points, the 4-damage hit kills without a whole 5, and the kill alone pays.
        weak->mHitPoints = 4;
        Hit(weak, 4);
        EXPECT_EQ(CoinKinds().size(), 1u);
        ClearCoins();
        world.Update(60);
    }
}

// With 100000 hit points the sub never dies, and each 100-damage hit rolls 20 times. Up to 200
// hits are tried until four coins come at once and pay gold.
TEST_F(TreasureTest, AHeavyHitPaysGoldForEveryFourCoins)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    TreasureSub* sub = AddSub();
    sub->SetHitPoints(100000);
    int gold = 0;
    int hits = 0;
    for (; hits < 200 && gold == 0; ++hits) {
        Hit(sub, 100);
        const std::vector<int> kinds = CoinKinds();
        gold = static_cast<int>(std::count(kinds.begin(), kinds.end(), AppLib::COIN_GOLD));
        if (gold == 0)
            ClearCoins();
        // Cooldowns are cleared so every Hit in the loop is taken as a new hit.
        sub->mHitCooldowns.clear();
    }
    EXPECT_GT(gold, 0) << "20 rolls at a tenth pay four coins now and then";
}

// A super lead spawns two followers on its first update. They wait 1.5 s and 3 s, which here is
// 150 and 300 updates. They are hidden until then and are not super themselves.
TEST_F(TreasureTest, ToldGoSuperBeforeItEntersItBringsTwoMoreLaterAtTheirOwnPlaces)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    TreasureSub* lead = AddSub("TreasureSub", true);
    world.Update();
    std::set<int> ids = IdsOnBoard<TreasureSub>(board);
    ids.erase(lead->mId);
    ASSERT_EQ(ids.size(), 2u);
    std::vector<TreasureSub*> followers;
    for (const int id : ids)
        followers.push_back(dynamic_cast<TreasureSub*>(board.GetObjectById(id)));
    // Sorting by delay lets the appearance loop expect the shorter wait first.
    std::sort(followers.begin(), followers.end(),
        [](const TreasureSub* a, const TreasureSub* b) { return a->mAppearDelay < b->mAppearDelay; });
    EXPECT_NEAR(followers[0]->mAppearDelay, 1.5f, 0.011f);
    EXPECT_NEAR(followers[1]->mAppearDelay, 3.0f, 0.011f);
    for (TreasureSub* follower : followers) {
        EXPECT_FALSE(follower->mVisible);
        EXPECT_FALSE(follower->mSuper);
    }
    // The camera moves on meanwhile; each appears where it was placed in
    // the view, one after 1.5 s, the other after 3 s.
    board.mCameraPos.x += 100;
    std::vector<int> appeared;
    for (int update = 1; update <= 320; ++update) {
        world.Update();
        // Followers are recorded in delay order, so a later follower is only counted once the
        // earlier one has appeared.
        for (size_t i = appeared.size(); i < followers.size() && followers[i]->mVisible; ++i) {
            appeared.push_back(update);
            // The camera moved 100 after placement, so matching kViewLeft + 100 + mScreenX shows
            // the x is set from the view when the follower appears.
            EXPECT_NEAR(followers[i]->mPos.x, kViewLeft + 100 + followers[i]->mScreenX, 5.0f);
        }
    }
    ASSERT_EQ(appeared.size(), 2u);
    EXPECT_NEAR(appeared[0], 150, 2);
    EXPECT_NEAR(appeared[1], 300, 2);

    // Told after it entered, a sub brings none.
    TreasureSub* late = AddSub();
    EXPECT_EQ(late->DoCommand("gosuper"), "ok");
    EXPECT_EQ(late->DoCommand("explode"), "");
    // Two updates after "gosuper" on a sub that has already entered, the sub count is unchanged.
    const size_t subs = IdsOnBoard<TreasureSub>(board).size();
    world.Update(2);
    EXPECT_EQ(IdsOnBoard<TreasureSub>(board).size(), subs);
}

TEST_F(TreasureTest, AFollowerAppearsAtItsViewPlaceWhenItsWaitEnds)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    TreasureSub* sub = AddSub();
    // A 0.05 s wait is over within the 5 updates that follow.
    sub->mAppearDelay = 0.05f;
    sub->SetVisible(false);
    const float screenX = sub->mScreenX;
    board.mCameraPos.x += 300;
    world.Update(5);
    EXPECT_TRUE(sub->mVisible);
    EXPECT_NEAR(sub->mPos.x, kViewLeft + 300 + screenX, 5.0f);
}

TEST_F(TreasureTest, OnLandItIsGoneOncePastThePlayerOrAheadAgainWhenOutrun)
{
    // The player stands at 900 and the view starts at 500.
    GameObject* player = AddTestPlayer(board, kViewLeft + 400, 400);
    // Heading left, it fell behind past the player: gone.
    TreasureSub* left = AddSub();
    left->mHeadingRight = false;
    // At x 200, heading left, the sub is already past the player at 900, so it is removed.
    left->SetPosXY(kViewLeft - 300, 200);
    const int leftId = left->mId;
    left->CheckFallenBehind();
    EXPECT_TRUE(left->IsDead());
    world.Update();
    EXPECT_EQ(board.GetObjectById(leftId), nullptr);

    // Heading right, the camera outran it before it reached the player: it
    // is moved ahead and heads left.
    player->SetPosXY(kViewLeft + 100, 400);
    TreasureSub* right = AddSub();
    right->mHeadingRight = true;
    right->SetPosXY(kViewLeft - 300, 200);
    right->CheckFallenBehind();
    EXPECT_FALSE(right->IsDead());
    EXPECT_FLOAT_EQ(right->mPos.x, kViewLeft + 1.2f * 1024);
    EXPECT_FALSE(right->mHeadingRight);
    EXPECT_FLOAT_EQ(right->mAngle, kPi);
    EXPECT_FLOAT_EQ(right->mBaseAngle, kPi);
    EXPECT_TRUE(right->mFlipY);
}

TEST_F(TreasureTest, LeavingTheBoardStopsItsEntrySound)
{
    TreasureSub* sub = AddSub();
    sub->SetDead(true);
    world.Update();
    // Dying and one update must put a stop request for the entry sound id.
    EXPECT_NE(
        std::find(sounds.stopRequests.begin(), sounds.stopRequests.end(), kEntry), sounds.stopRequests.end());
}

TEST_F(TreasureTest, ItGlittersWithSparklesAndTheirGlowsThatItFrees)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    TreasureSub* sub = AddSubFromLeft();
    world.Update(100);
    ASSERT_FALSE(sub->mSparkles.empty());
    // Sparkles come in pairs: a plain one, then its additive glow. Each plain one lies within 0.8
    // of the sub's radius along x.
    ASSERT_EQ(sub->mSparkles.size() % 2, 0u);
    for (size_t i = 0; i < sub->mSparkles.size(); i += 2) {
        EXPECT_FALSE(sub->mSparkles[i]->mAdditive);
        EXPECT_TRUE(sub->mSparkles[i + 1]->mAdditive);
        EXPECT_LE(std::fabs(sub->mSparkles[i]->GetPos().x), sub->GetRadius() * 0.8f + 1e-3f);
    }
    // Each lives about a second and a new one comes every quarter: spent
    // ones are freed as it goes on, the rest with the sub (ASan watches).
    world.Update(300);
    // After 400 updates the list stays bounded, showing spent pairs are removed as the sub lives
    // on.
    EXPECT_LE(sub->mSparkles.size(), 12u);
}

TEST_F(TreasureTest, DestroyedItBoomsAndBurstsIntoTwentyFiveToFortyFourSparklesWithGlows)
{
    AddTestPlayer(board, kViewLeft + 400, 400);
    for (int seed = 1; seed <= 6; ++seed) {
        SeedRandom(static_cast<uint32_t>(seed));
        TreasureSub* sub = AddSub();
        // Particles already on this layer are counted first, so only the burst from the kill is
        // examined.
        const size_t before
            = board.mParticleLayers[33].mParticles.size() + board.mParticleLayers[33].mPending.size();
        const int booms = world.PlayedCount(kBoom);
        Hit(sub, 1000);
        EXPECT_EQ(world.PlayedCount(kBoom), booms + 1);
        std::vector<AppLib::Particle*> burst;
        for (const auto* list :
            { &board.mParticleLayers[33].mParticles, &board.mParticleLayers[33].mPending })
            burst.insert(burst.end(), list->begin(), list->end());
        // The sparkles slow down as they go (the death's own effects do
        // not); each has its additive glow.
        const auto count = [&](bool additive) {
            // Counting starts past `before`. A negative velocity factor rate marks the slowing
            // sparkles, which keeps the death's other effects out of the count.
            return std::count_if(burst.begin() + static_cast<long>(before), burst.end(),
                [&](const AppLib::Particle* particle) {
                    return particle->mAdditive == additive && particle->mVelocityFactorRate < 0;
                });
        };
        EXPECT_GE(count(false), 25);
        EXPECT_LE(count(false), 44);
        EXPECT_EQ(count(true), count(false));
        world.Update(60);
    }
}

TEST_F(TreasureTest, ThePlaneReadsTheSubsParametersAndBringsPlanes)
{
    world.SetParm("treasuresub", "Hit points", "33");
    AddTestPlayer(board, kViewLeft + 400, 400);
    // A super plane made after setting the sub's hit-point parameter shows it reads that value and
    // brings two more planes, three in all.
    TreasureSub* plane = AddSub("TreasurePlane", true);
    EXPECT_EQ(plane->GetHitPoints(), 33);
    world.Update();
    int planes = 0;
    for (GameObject* object : board.mObjects)
        planes += object->mClassName == "treasureplane";
    EXPECT_EQ(planes, 3);
}

} // namespace
