// The walking building's gun arm on a city board: its gun cycle by damage
// level, held while it is off screen or its owner does not fight, the
// mines it lobs, the explosions of a rising damage level, and the five
// pieces it bursts into.

#include "src/bosses/whitehousearm.h"

#include "whitehouseparts_fixture.h"

#include "appframework/mtrandom.h"
#include "src/bosses/whitehousebouncymine.h"
#include "src/explosions.h"
#include "src/smokeemitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::WhiteHouseArm;

// Used to turn the aimed angles from degrees into radians, e.g. 100 degrees becomes 100 * pi /
// 180, about 1.745.
constexpr float kPi = static_cast<float>(M_PI);
// The tests look for the burst's pieces and smoke emitters on this layer, so it has to be the
// layer the arm puts them on.
constexpr int kPieceLayer = 34;
// The damage-level explosions are counted on this layer; four are expected per rise of the level.
constexpr int kExplosionLayer = 33;
// Every frame carries this tip marker, and the mine test checks that the mine starts at the tip
// position minus the arm's origin.
const Vec2 kTip { 30, -20 };
// Markers of the first three pieces; the last two have none.
const Vec2 kPieceMarkers[] = { { -10, 0 }, { 10, 0 }, { 0, 10 } };

// The constructor registers the test art under kFolder + "arm.m5k" before any arm is made, so that
// each arm's Load finds it.
class WhiteHouseArmTest : public WhiteHousePartsTest {
protected:
    WhiteHouseArmTest() { world.AddAnim(std::string(kFolder) + "arm.m5k", ArmAnim()); }

    // "idle", "gun shoot" (its first frame fires, two frames), "chunk0" to
    // "chunk4"; every frame has the damage layers, the tip and the first
    // three pieces' markers.
    static std::unique_ptr<AnimLib::Anim> ArmAnim()
    {
        // These records are shared by every frame: the tip marker, then an empty group and a piece
        // marker for each of the three damage layers.
        AnimLib::AnimFrame records = { MarkerRecord("tip", kTip.x, kTip.y) };
        for (int i = 0; i < 3; ++i) {
            // The groups are named damage0 to damage2 so the arm can hide all but the layer of its
            // level; at level 0, damage1 and damage2 are hidden.
            records.push_back(GroupStart("damage" + std::to_string(i)));
            records.push_back(GroupEnd());
            records.push_back(
                MarkerRecord("chunk" + std::to_string(i) + "marker", kPieceMarkers[i].x, kPieceMarkers[i].y));
        }
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        // Each label's range starts at the frame count so far, so "idle" is frame 0, "gun shoot"
        // is frames 1 and 2, and "chunk0" to "chunk4" are frames 3 to 7.
        const auto add = [&](const std::string& label, int count, bool fires) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
            for (int i = 0; i < count; ++i) {
                AnimLib::AnimFrame frame = records;
                // Only the first frame of "gun shoot" carries "fire", so one shot animation lobs
                // exactly one mine.
                if (fires && i == 0)
                    frame.push_back(EventRecord("fire"));
                // The end record on a label's last frame lets the label finish, which is what
                // sends the arm back to "idle" after a shot.
                if (i == count - 1)
                    frame.push_back(EndRecord());
                frames.push_back(frame);
            }
        };
        add("idle", 1, false);
        add("gun shoot", 2, true);
        for (int i = 0; i < 5; ++i)
            add("chunk" + std::to_string(i), 1, false);
        return MakeBakedTemplate(frames, ranges);
    }

    WhiteHouseArm* AddArm(float x, float y)
    {
        auto* arm = new WhiteHouseArm();
        // Load comes before positioning and adding, since the tests read the arm's anim and its
        // gun timer right after this call.
        arm->Load();
        arm->SetPosXY(x, y);
        game.AddObject(arm, true);
        return arm;
    }
    // The updates (from 1) at which the arm started "gun shoot", over the
    // count of updates.
    static std::vector<int> ShotUpdates(WhiteHouseArm& arm, int updates)
    {
        std::vector<int> shots;
        // Starting from the label before the first update, only a change into "gun shoot" counts.
        // A two-frame shot is therefore counted once: if the label is "idle" at update 199 and
        // "gun shoot" at 200, only 200 is recorded.
        std::string before = arm.GetAnim()->GetCurrentLabel();
        for (int update = 1; update <= updates; ++update) {
            arm.Update();
            const std::string label = arm.GetAnim()->GetCurrentLabel();
            if (label == "gun shoot" && before != "gun shoot")
                shots.push_back(update);
            before = label;
        }
        return shots;
    }
    // A player's shot that can hit the arm once.
    ProbeObject* Shot()
    {
        auto* shot = new ProbeObject();
        // The player-shot flag matches the arm's collide and damage flags, which are both
        // FLAG_PLAYER_SHOT, and each TakeHit gets a fresh shot.
        shot->mFlags |= GameObject::FLAG_PLAYER_SHOT;
        shot->SetDamageFlags(GameObject::FLAG_ENEMY);
        game.AddObject(shot, true);
        return shot;
    }
    // The pieces of a burst: particles frozen on a "chunk" label.
    std::vector<AppLib::Particle*> Pieces()
    {
        std::vector<AppLib::Particle*> pieces;
        for (AppLib::Particle* particle : world.Particles(kPieceLayer)) {
            AnimLib::Anim* anim = particle->GetAnim();
            // rfind with position 0 is a prefix test, so particles on any "chunk" label count and
            // particles without an anim are skipped.
            if (anim && anim->GetCurrentLabel().rfind("chunk", 0) == 0)
                pieces.push_back(particle);
        }
        return pieces;
    }
    template <typename T> std::vector<T*> Exactly(int layer)
    {
        std::vector<T*> found;
        for (AppLib::Particle* particle : world.Particles(layer)) {
            // typeid on the dereferenced particle compares its exact dynamic type, so subclasses
            // of T are left out.
            if (typeid(*particle) == typeid(T))
                found.push_back(static_cast<T*>(particle));
        }
        return found;
    }

    // The fixture holds this for its whole life; the explosion test reads the layer's particles as
    // TestExplosion and checks madeAs.
    ScopedTestExplosions explosions;
};

TEST_F(WhiteHouseArmTest, ItIsAnEnemyTouchingOnlyThePlayersShotsAndItsFirstCycleEndsWithinFiveSeconds)
{
    // The first cycle is random, so five seeds each get a fresh arm to check its range.
    for (uint32_t seed : { 1u, 2u, 3u, 4u, 5u }) {
        SeedRandom(seed);
        WhiteHouseArm* arm = AddArm(500.0f, 300.0f);
        EXPECT_EQ(arm->mFlags, GameObject::FLAG_ENEMY | GameObject::FLAG_NOT_EDIBLE);
        EXPECT_EQ(arm->mCollideFlags, GameObject::FLAG_PLAYER_SHOT);
        EXPECT_EQ(arm->mDamageFlags, GameObject::FLAG_PLAYER_SHOT);
        EXPECT_EQ(arm->GetHitPoints(), 7500);
        EXPECT_EQ(arm->mMaxHitPoints, 7500);
        EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "idle");
        EXPECT_EQ(arm->GetAnim()->mHiddenNames, (std::vector<std::string> { "damage1", "damage2" }));
        // The cycle is 200/60 to 300/60 s (3.33 to 5 s). At 0.01 s a step it ends at about timer *
        // 100 updates, e.g. 4.0 s gives update 400, so 520 updates cover the longest cycle.
        const float firstCycle = arm->mGunTimer;
        EXPECT_GE(firstCycle, 200.0f / 60.0f);
        EXPECT_LE(firstCycle, 300.0f / 60.0f);
        const std::vector<int> shots = ShotUpdates(*arm, 520);
        ASSERT_EQ(shots.size(), 1u) << seed;
        EXPECT_NEAR(shots[0], firstCycle * 100.0f, 1.0f);
        // The aim was taken at the first mark, before the shot.
        EXPECT_GE(arm->mMineSpeed, 14.0f * 0.6f);
        EXPECT_LE(arm->mMineSpeed, 17.0f * 0.6f);
        EXPECT_GE(arm->mMineAngle, 99.0f * kPi / 180.0f);
        EXPECT_LE(arm->mMineAngle, 101.0f * kPi / 180.0f);
    }
}

TEST_F(WhiteHouseArmTest, DamagedItShootsUpToThreeTimesACycleFiftySixtiethsApart)
{
    struct Case {
        int level;
        size_t shotsPerCycle;
    };
    // Levels 0 to 3 give 1, 2, 3 and 3 shots a cycle, so level 3 stays at three.
    for (const Case& c : { Case { 0, 1 }, Case { 1, 2 }, Case { 2, 3 }, Case { 3, 3 } }) {
        SeedRandom(11);
        WhiteHouseArm* arm = AddArm(500.0f, 300.0f);
        // Setting the level directly skips the hits, and a 2 s timer ends the first cycle at
        // update 200.
        arm->mLastDamageLevel = c.level;
        arm->mGunTimer = 2.0f;
        // Three cycles: the first ends at update 200, the others 6 to 8 s
        // later each.
        const std::vector<int> shots = ShotUpdates(*arm, 200 + 1600);
        ASSERT_GE(shots.size(), 2 * c.shotsPerCycle) << c.level;
        // The last shot of a cycle falls at its end, and earlier ones come 83 updates (50/60 s)
        // before each other; at level 2 that gives shots near updates 34, 117 and 200.
        EXPECT_NEAR(shots[c.shotsPerCycle - 1], 200, 1) << c.level;
        for (size_t i = 1; i < c.shotsPerCycle; ++i)
            EXPECT_NEAR(shots[i] - shots[i - 1], 83, 1) << c.level;
        // One cycle is measured from the last shot of the first cycle to the last shot of the
        // second: 600 to 800 updates, i.e. 6 to 8 s.
        const int cycle = shots[2 * c.shotsPerCycle - 1] - shots[c.shotsPerCycle - 1];
        EXPECT_GE(cycle, 600) << c.level;
        EXPECT_LE(cycle, 800) << c.level;
    }
}

TEST_F(WhiteHouseArmTest, OffScreenOrWithAnOwnerThatDoesNotFightItHoldsItsCycle)
{
    // At x = 3000 the arm is off screen.
    WhiteHouseArm* arm = AddArm(3000.0f, 300.0f);
    arm->mGunTimer = 1.0f;
    EXPECT_TRUE(ShotUpdates(*arm, 500).empty());
    // After 500 updates the timer is exactly 1.0, so it is held rather than reset, and back on
    // screen the remaining 1 s gives a shot at update 100.
    EXPECT_FLOAT_EQ(arm->mGunTimer, 1.0f);
    arm->SetPosXY(500.0f, 300.0f);
    const std::vector<int> resumed = ShotUpdates(*arm, 150);
    ASSERT_EQ(resumed.size(), 1u) << "on screen again it goes on";
    EXPECT_NEAR(resumed[0], 100, 1);

    // A plain GameObject is an owner that does not fight. It lives on the stack, so the owner is
    // cleared before the test ends.
    GameObject owner;
    arm->SetOwner(&owner);
    arm->mGunTimer = 1.0f;
    EXPECT_TRUE(ShotUpdates(*arm, 500).empty());
    EXPECT_FLOAT_EQ(arm->mGunTimer, 1.0f);
    arm->SetOwner(nullptr);
}

TEST_F(WhiteHouseArmTest, EachFireLobsAMineFromTheTipAtTheAimedSpeedAndAngle)
{
    GameObject body;
    // The mine copies the parent's scale, so an uneven 1.5 by 1.25 shows that each axis is taken.
    body.SetScaleXY(1.5f, 1.25f);
    WhiteHouseArm* arm = AddArm(500.0f, 300.0f);
    arm->mMineSpeed = 9.0f;
    arm->mMineAngle = 100.0f * kPi / 180.0f;
    arm->mParent = &body;
    // One update after playing "gun shoot" reaches its first frame and its "fire" event.
    arm->PlayAnim("gun shoot", false);
    arm->Update();
    Vec2 tip;
    arm->GetTipPos(&tip, false);
    // The parent is cleared before the local body goes out of scope.
    arm->mParent = nullptr;
    std::vector<AppLib::WhiteHouseBouncyMine*> mines = ObjectsOnBoard<AppLib::WhiteHouseBouncyMine>(game);
    ASSERT_EQ(mines.size(), 1u);
    AppLib::WhiteHouseBouncyMine* mine = mines[0];
    EXPECT_TRUE(std::find(game.mPendingObjects.begin(), game.mPendingObjects.end(), mine)
        != game.mPendingObjects.end())
        << "it joins at the board's next object update";
    EXPECT_FLOAT_EQ(mine->mPos.x, tip.x - arm->GetOrigin().x);
    EXPECT_FLOAT_EQ(mine->mPos.y, tip.y - arm->GetOrigin().y);
    // y grows downward, hence the minus on the sine: at 100 degrees and speed 9, vx is about -1.56
    // and vy about -8.86, so the mine goes up and slightly left.
    EXPECT_FLOAT_EQ(mine->mVelocity.x, std::cos(arm->mMineAngle) * 9.0f);
    EXPECT_FLOAT_EQ(mine->mVelocity.y, -std::sin(arm->mMineAngle) * 9.0f);
    EXPECT_FLOAT_EQ(mine->mScale.x, 1.5f);
    EXPECT_FLOAT_EQ(mine->mScale.y, 1.25f);
    EXPECT_EQ(mine->mSpeed, 0.0f);
    EXPECT_EQ(mine->mTargetSpeed, 0.0f);
    EXPECT_FLOAT_EQ(mine->mAngle, arm->mMineAngle);
    EXPECT_NE(mine->GetAnim(), nullptr);

    // The end of the shot loops "idle" again; nothing else fires.
    arm->Update();
    // Two updates pass the shot's second frame and its end, back to "idle". The mine count stays 1
    // because only frame one fires.
    arm->Update();
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_EQ(ObjectsOnBoard<AppLib::WhiteHouseBouncyMine>(game).size(), 1u);
}

TEST_F(WhiteHouseArmTest, ARisingDamageLevelSetsOffFourStaggeredExplosionsAndShowsItsLayer)
{
    WhiteHouseArm* arm = AddArm(500.0f, 300.0f);
    // 2000 of 7500 leaves the level at 0; the next 1000 raises it to 1.
    arm->TakeHit(Shot(), 2000, 500.0f, 300.0f);
    EXPECT_EQ(arm->mLastDamageLevel, 0);
    EXPECT_TRUE(world.Particles(kExplosionLayer).empty());

    arm->TakeHit(Shot(), 1000, 500.0f, 300.0f);
    EXPECT_EQ(arm->mLastDamageLevel, 1);
    EXPECT_EQ(arm->mSmokeTrails, 3);
    EXPECT_EQ(arm->GetAnim()->mHiddenNames, (std::vector<std::string> { "damage0", "damage2" }));
    const std::vector<AppLib::Particle*> blasts = world.Particles(kExplosionLayer);
    ASSERT_EQ(blasts.size(), 4u);
    for (size_t i = 0; i < blasts.size(); ++i) {
        const auto* blast = static_cast<TestExplosion*>(blasts[i]);
        EXPECT_EQ(blast->madeAs, "BasicExplosion");
        // The i-th blast (from 0) waits 0.2 to 0.25 s for each place in turn, e.g. the fourth
        // waits 0.8 to 1.0 s; 1e-5 absorbs float error.
        const float after = static_cast<float>(i + 1);
        EXPECT_GE(blast->mStageTimer, 0.2f * after - 1e-5f) << i;
        EXPECT_LE(blast->mStageTimer, 0.25f * after + 1e-5f) << i;
    }

    // Levels 2 and 3 at once: one burst of four more; the layer stays on
    // "damage2".
    arm->TakeHit(Shot(), 3000, 500.0f, 300.0f);
    EXPECT_EQ(arm->mLastDamageLevel, 2);
    EXPECT_EQ(world.Particles(kExplosionLayer).size(), 8u);
    EXPECT_EQ(arm->GetAnim()->mHiddenNames, (std::vector<std::string> { "damage0", "damage1" }));
}

TEST_F(WhiteHouseArmTest, TheKillingHitBurstsItIntoFivePiecesTheFirstOfThemSmoking)
{
    // This maps the smoke count the burst drew to the number of smoke emitters it added; 40 seeds
    // are tried to reach both 3 and 6.
    std::map<int, int> smokingBySmokeCount;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        WhiteHouseArm* arm = AddArm(500.0f, 300.0f);
        arm->mLastDamageLevel = 2;
        // Arms from earlier seeds leave their pieces and smoke on the layer, so only the
        // difference is counted.
        const size_t piecesBefore = Pieces().size();
        const size_t smokeBefore = Exactly<AppLib::SmokeEmitter>(kPieceLayer).size();
        // Seeding after AddArm lets the seed alone drive the burst's draws.
        SeedRandom(seed);
        arm->TakeHit(Shot(), 7500, 500.0f, 300.0f);
        ASSERT_TRUE(arm->IsKilled());
        const std::vector<AppLib::Particle*> pieces = Pieces();
        ASSERT_EQ(pieces.size() - piecesBefore, 5u);
        // The smoke count the burst drew, 3 to 6, ran down by five.
        const int smokeCount = arm->mSmokeTrails + 5;
        ASSERT_GE(smokeCount, 3);
        ASSERT_LE(smokeCount, 6);
        const int smoking = static_cast<int>(Exactly<AppLib::SmokeEmitter>(kPieceLayer).size() - smokeBefore);
        smokingBySmokeCount[smokeCount] = smoking;
        if (seed > 1)
            continue;
        const Vec2 origin = arm->GetOrigin();
        for (size_t i = 0; i < 5; ++i) {
            AppLib::Particle* piece = pieces[piecesBefore + i];
            EXPECT_EQ(piece->GetAnim()->GetCurrentLabel(), "chunk" + std::to_string(i));
            EXPECT_EQ(piece->GetAnim()->mSpeed, 0.0f);
            // The first three pieces sit at the arm's position plus their marker minus the origin;
            // the two without markers sit at the arm's position.
            const Vec2 marker = i < 3 ? Vec2 { kPieceMarkers[i].x - origin.x, kPieceMarkers[i].y - origin.y } : Vec2 {};
            EXPECT_FLOAT_EQ(piece->mPos.x, 500.0f + marker.x) << i;
            EXPECT_FLOAT_EQ(piece->mPos.y, 300.0f + marker.y) << i;
        }
    }
    ASSERT_TRUE(smokingBySmokeCount.count(6) && smokingBySmokeCount.count(3));
    // Six drawn smoke every one of the five pieces; three drawn smoke only three.
    EXPECT_EQ(smokingBySmokeCount[6], 5);
    EXPECT_EQ(smokingBySmokeCount[3], 3);
}

} // namespace
