// Cars and trucks: made by name, the labels a car's anim gives, who may hit
// a street prop, the wreck (its label, crunch and alarm, glass and pieces,
// the shake) and the truck's crush stages.

#include "src/car.h"

#include "src/contact.h"
#include "src/particle.h"
#include "street_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Car;
using AppLib::GameObject;
using AppLib::Particle;

// The board particle layers the wreck's glass shards and its pieces are read from; each test looks
// only at their pending lists.
constexpr int kGlassLayer = 33;
constexpr int kDebrisLayer = 34;

// Fixture that puts cars on the StreetTest board and reads back the particles their wrecks queue.
class CarTest : public StreetTest {
protected:
    // A car of the anim's labels (120 x 40: radius 60) on the board at the
    // point, joined; the player's head is on the board at (300, 500).
    Car* AddCar(const std::vector<std::string>& labels, float x = 500.0f, float y = 500.0f)
    {
        // The head is added only once, so the cars made in a loop all share one head at (300,
        // 500), and the tests that read board.mPlayer find that one head.
        if (!board.mPlayer)
            AddTestPlayer(board, 300.0f, 500.0f);
        // Make can give null, which the callers assert against before they use the car.
        Car* car = world.Make<Car>("car");
        if (!car)
            return nullptr;
        // SetAnimByName is where mHasCrushed2 and mDebrisLabels are read from the anim's labels,
        // so the anim must be set before the car is hit.
        car->SetAnimByName(world.CarAnim(labels));
        car->SetPosXY(x, y);
        board.AddObject(car, true);
        // Its size, as its first step on the board measures it.
        car->UpdateBounds();
        return car;
    }
    // The pending list of a layer is where the wreck's particles are found right after TakeHit,
    // before any board update has run.
    const std::vector<Particle*>& Layer(int layer) { return board.mParticleLayers[layer].mPending; }
    // The labels the particles of the layer play.
    std::set<std::string> LabelsOn(int layer)
    {
        std::set<std::string> labels;
        for (Particle* particle : Layer(layer))
            labels.insert(particle->GetAnim() ? particle->GetAnim()->GetCurrentLabel() : "");
        return labels;
    }
    // Emptying both layers lets one loop case count only the particles of its own car.
    void ClearLayers()
    {
        board.mParticleLayers[kGlassLayer].Clear();
        board.mParticleLayers[kDebrisLayer].Clear();
    }
};

// Only kFullCar has "crushed2", so only it can take the second wreck; both list the pieces
// particle1 to particle3 with no gap.
const std::vector<std::string> kFullCar = { "crushed", "crushed2", "particle1", "particle2", "particle3" };
const std::vector<std::string> kPlainCar = { "crushed", "particle1", "particle2", "particle3" };

// ---------------------------------------------------------------------------
// Set-up

TEST_F(CarTest, ACarIsMadeByNameAsAClearableYSortedPropOfOneHitPoint)
{
    Car* car = world.Make<Car>("Car");
    ASSERT_NE(car, nullptr);
    // The flags are compared whole, so any added flag breaks these expectations.
    EXPECT_EQ(car->mFlags, GameObject::FLAG_CLEARABLE | GameObject::FLAG_SORT_BY_Y);
    EXPECT_EQ(car->mCollideFlags, GameObject::FLAG_LIMB);
    EXPECT_EQ(car->mDamageFlags, 0u);
    EXPECT_EQ(car->GetHitPoints(), 1);
    EXPECT_EQ(car->mMaxHitPoints, 1);
    EXPECT_EQ(car->GetDamage(), 0);
    EXPECT_FLOAT_EQ(car->mCollisionOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(car->mCollisionOffset.y, -10.0f);
    // Whatever z order is set beforehand, joining the board replaces it: 5 goes in and 32 comes
    // out.
    car->mZOrder = 5;
    board.AddObject(car, true);
    EXPECT_EQ(car->mZOrder, 32);
}

TEST_F(CarTest, TheAnimationGivesTheSecondWreckAndThePiecesUpToTheFirstMissingNumber)
{
    // Each case gives the labels, whether mHasCrushed2 is expected and the expected mDebrisLabels.
    // Pieces count up from particle1 and stop at the first absent number: with particle1 and
    // particle3, only particle1 counts. With particle0 and particle2 nothing counts, because
    // particle1 is absent and particle0 is never taken.
    const std::vector<std::tuple<std::vector<std::string>, bool, std::vector<std::string>>> cases = {
        { kFullCar, true, { "particle1", "particle2", "particle3" } },
        { { "crushed", "particle1", "particle3" }, false, { "particle1" } },
        { { "crushed", "particle0", "particle2" }, false, {} },
    };
    for (const auto& [labels, second, pieces] : cases) {
        // A car that is on no board: setting the anim alone fills these fields and starts the anim
        // at frame 0, looping and playing.
        Car car;
        car.SetAnimByName(world.CarAnim(labels));
        ASSERT_NE(car.GetAnim(), nullptr);
        EXPECT_EQ(car.mHasCrushed2, second);
        EXPECT_EQ(car.mDebrisLabels, pieces);
        EXPECT_EQ(car.GetAnim()->GetFrame(), 0);
        EXPECT_TRUE(car.GetAnim()->IsLooping());
        EXPECT_FALSE(car.GetAnim()->IsStopped());
    }
}

// ---------------------------------------------------------------------------
// Who may hit a street prop

TEST_F(CarTest, OnlyTheHeadItsLimbsLargeObjectsAndProjectilesHitAPropInView)
{
    // Adding the head here means AddCar finds board.mPlayer set and adds no second player.
    TestPlayer* head = AddTestPlayer(board, 300.0f, 500.0f);
    auto* limb = new ProbeObject();
    head->AddChild(limb);
    ProbeObject large;
    large.mFlags = GameObject::FLAG_LARGE;
    TestShot shot;
    TestEnemy enemy;
    // Each case gives a name, the car's x, the one hitting it and whether the hit is accepted; y
    // is always 500. For the head, the edge of the view lies between x 1074 and 1075. A projectile
    // at 2000 is refused too, so the view limit holds for projectiles as well.
    const std::vector<std::tuple<const char*, float, GameObject*, bool>> cases = {
        { "head", 500.0f, head, true },
        { "limb", 500.0f, limb, true },
        { "large", 500.0f, &large, true },
        { "projectile", 500.0f, &shot, true },
        { "plain enemy", 500.0f, &enemy, false },
        { "nobody", 500.0f, nullptr, false },
        { "head, just inside the widened view", 1074.0f, head, true },
        { "head, off screen", 1075.0f, head, false },
        { "projectile, off screen", 2000.0f, &shot, false },
    };
    for (const auto& [name, x, attacker, hits] : cases) {
        // A new car for each case; the cars of earlier cases stay on the board.
        Car* car = AddCar(kPlainCar, x);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->CanBeHitBy(attacker), hits) << name;
    }
    // A car that has never joined a board refuses even the head.
    Car offBoard;
    EXPECT_FALSE(offBoard.CanBeHitBy(head));
}

// ---------------------------------------------------------------------------
// The wreck

TEST_F(CarTest, TheFirstAcceptedHitWrecksTheCarWhateverTheDamageAndASecondDoesNothing)
{
    Car* car = AddCar(kPlainCar);
    ASSERT_NE(car, nullptr);
    HitListener listener;
    car->mListeners.push_back(&listener);
    GameObject* head = board.mPlayer;

    // The random roll answers 50 out of 100. That is not below 15, so no alarm sounds.
    SeedRandom(SeedAnswering(100, 50));
    // A damage of 0 still takes the single hit point to 0. The car is then no longer collidable,
    // but it stays alive on the board as the wreck.
    car->TakeHit(head, 0, 510.0f, 490.0f);

    EXPECT_EQ(car->GetHitPoints(), 0);
    EXPECT_FALSE(car->mCollidable);
    EXPECT_FALSE(car->IsDead());
    EXPECT_EQ(car->GetAnim()->GetCurrentLabel(), "crushed");
    EXPECT_FALSE(car->GetAnim()->IsLooping());
    // The car's crunch plays once at pitch 0, unlike the truck's, whose pitch varies.
    EXPECT_EQ(world.PitchesOf(StreetWorld::kCarCrush), std::vector<float>({ 0.0f }));
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarAlarm), 0);
    ASSERT_EQ(listener.hits.size(), 1u);
    EXPECT_EQ(listener.hits[0].attacker, head);
    EXPECT_FLOAT_EQ(car->mShakeTime, 0.5f);
    // Exactly 30 shards, while the number of pieces varies from 15 to 19, so only a range is
    // checked for the pieces.
    EXPECT_EQ(Layer(kGlassLayer).size(), 30u);
    const size_t pieces = Layer(kDebrisLayer).size();
    EXPECT_GE(pieces, 15u);
    EXPECT_LE(pieces, 19u);

    // With the cooldowns cleared, only the car being already wrecked can refuse the second hit and
    // the limb's touch. This shows that the wreck happens once.
    car->mHitCooldowns.clear();
    car->TakeHit(head, 50, 510.0f, 490.0f);
    auto* limb = new ProbeObject();
    static_cast<TestPlayer*>(head)->AddChild(limb);
    AppLib::Contact touch;
    touch.other = limb;
    car->OnCollide(touch);
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);
    EXPECT_EQ(listener.hits.size(), 1u);
    EXPECT_EQ(Layer(kGlassLayer).size(), 30u);
    EXPECT_EQ(Layer(kDebrisLayer).size(), pieces);
    // The listener is a local of this test while the car outlives it, so the car's pointer to it
    // is removed here.
    car->mListeners.clear();
}

TEST_F(CarTest, ATouchOfTheCreatureWrecksTheCarAsAHitOfTheOneThatTouched)
{
    Car* car = AddCar(kPlainCar);
    ASSERT_NE(car, nullptr);
    auto* limb = new ProbeObject();
    static_cast<TestPlayer*>(board.mPlayer)->AddChild(limb);
    HitListener listener;
    car->mListeners.push_back(&listener);

    AppLib::Contact touch;
    touch.other = limb;
    // A touch point away from the car's centre. The touching limb, not its head, is reported as
    // the attacker, with damage 0.
    touch.x = 470.0f;
    touch.y = 480.0f;
    car->OnCollide(touch);

    EXPECT_EQ(car->GetHitPoints(), 0);
    ASSERT_EQ(listener.hits.size(), 1u);
    EXPECT_EQ(listener.hits[0].attacker, limb);
    EXPECT_EQ(listener.hits[0].damage, 0);
    car->mListeners.clear();
}

TEST_F(CarTest, ARefusedHitLeavesTheCarAsItWas)
{
    Car* car = AddCar(kPlainCar);
    ASSERT_NE(car, nullptr);
    // A plain enemy on the board is refused, and so is the head hitting a car at x 3000, outside
    // the view.
    auto* enemy = new TestEnemy();
    board.AddObject(enemy, true);
    car->TakeHit(enemy, 100, 500.0f, 500.0f);
    Car* farCar = AddCar(kPlainCar, 3000.0f);
    farCar->TakeHit(board.mPlayer, 100, 3000.0f, 500.0f);

    for (Car* untouched : { car, farCar }) {
        EXPECT_EQ(untouched->GetHitPoints(), 1);
        EXPECT_TRUE(untouched->mCollidable);
    }
    // Neither refused hit sounds the crunch or throws glass.
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 0);
    EXPECT_TRUE(Layer(kGlassLayer).empty());
}

TEST_F(CarTest, TheSecondWreckComesOnOneInTenOnlyWhenTheAnimationHasIt)
{
    // Each case gives the labels, the roll out of 10 and the wreck label expected. Only a roll of
    // exactly 1 gives "crushed2", and even then only when the anim has that label.
    const std::vector<std::tuple<std::vector<std::string>, uint32_t, std::string>> cases = {
        { kFullCar, 1, "crushed2" },
        { kFullCar, 0, "crushed" },
        { kFullCar, 2, "crushed" },
        { kPlainCar, 1, "crushed" },
    };
    for (const auto& [labels, roll, wreck] : cases) {
        Car* car = AddCar(labels);
        ASSERT_NE(car, nullptr);
        SeedRandom(SeedAnswering(10, roll));
        car->TakeHit(board.mPlayer, 0, 500.0f, 500.0f);
        EXPECT_EQ(car->GetAnim()->GetCurrentLabel(), wreck) << roll;
    }
}

TEST_F(CarTest, TheAlarmSoundsWhenTheRollIsBelowFifteen)
{
    // Rolls out of 100: 14 and 0 sound the alarm, while 15 and 99 do not.
    const std::vector<std::tuple<uint32_t, int>> cases = { { 14, 1 }, { 15, 0 }, { 0, 1 }, { 99, 0 } };
    for (const auto& [roll, alarms] : cases) {
        Car* car = AddCar(kPlainCar);
        ASSERT_NE(car, nullptr);
        // The alarm count adds up across the cars of the loop, so each case checks only its own
        // increase.
        const int before = world.PlayedCount(StreetWorld::kCarAlarm);
        SeedRandom(SeedAnswering(100, roll));
        car->TakeHit(board.mPlayer, 0, 500.0f, 500.0f);
        EXPECT_EQ(world.PlayedCount(StreetWorld::kCarAlarm) - before, alarms) << roll;
    }
}

TEST_F(CarTest, GlassShardsAndPiecesFlyFromAroundTheCar)
{
    Car* car = AddCar(kPlainCar);
    ASSERT_NE(car, nullptr);
    // The anim is 120 by 40, so the radius is 60 and the bounds below are in pixels around (500,
    // 500).
    const float radius = car->GetRadius();
    ASSERT_FLOAT_EQ(radius, 60.0f);
    car->TakeHit(board.mPlayer, 0, 500.0f, 500.0f);

    // Across the 30 shards, the labels played are exactly "0" to "5".
    EXPECT_EQ(LabelsOn(kGlassLayer), std::set<std::string>({ "0", "1", "2", "3", "4", "5" }));
    for (Particle* shard : Layer(kGlassLayer)) {
        EXPECT_FLOAT_EQ(shard->GetScale().x, 0.25f);
        // Shards start within x 482 to 518 and y 455 to 506. Velocities are scaled by 1024 and
        // 768: x from -1.024 to 2.048, y from -1.536 to 0.768. Gravity runs from 0.00768 to
        // 0.0768. The small margins allow for float rounding.
        EXPECT_GE(shard->GetPos().x, 500.0f - 0.3f * radius - 1e-3f);
        EXPECT_LE(shard->GetPos().x, 500.0f + 0.3f * radius + 1e-3f);
        EXPECT_GE(shard->GetPos().y, 500.0f - 0.75f * radius - 1e-3f);
        EXPECT_LE(shard->GetPos().y, 500.0f + 0.1f * radius + 1e-3f);
        EXPECT_GE(shard->mVelocity.x, -0.001f * 1024 - 1e-4f);
        EXPECT_LE(shard->mVelocity.x, 0.002f * 1024 + 1e-4f);
        EXPECT_GE(shard->mVelocity.y, -0.002f * 768 - 1e-4f);
        EXPECT_LE(shard->mVelocity.y, 0.001f * 768 + 1e-4f);
        EXPECT_GE(shard->mGravity, 0.00001f * 768 - 1e-6f);
        EXPECT_LE(shard->mGravity, 0.0001f * 768 + 1e-6f);
        EXPECT_GE(shard->GetLifetime(), 2.0f);
        EXPECT_LE(shard->GetLifetime(), 3.0f);
        EXPECT_FALSE(shard->GetAnim()->IsLooping());
    }
    // Each piece plays one of the car's piece labels on an anim of its own, at speed 0 so it holds
    // one frame.
    EXPECT_EQ(LabelsOn(kDebrisLayer), std::set<std::string>({ "particle1", "particle2", "particle3" }));
    for (Particle* piece : Layer(kDebrisLayer)) {
        EXPECT_FLOAT_EQ(piece->GetScale().x, 1.0f);
        EXPECT_EQ(piece->GetAnim()->mSpeed, 0.0f);
        EXPECT_NE(piece->GetAnim(), car->GetAnim());
        EXPECT_FALSE(piece->IsDead());
        // Pieces start within x 452 to 548 and y 455 to 482, above the centre. Their gravity runs
        // from 0.0384 to 0.0768.
        EXPECT_GE(piece->GetPos().x, 500.0f - 0.8f * radius - 1e-3f);
        EXPECT_LE(piece->GetPos().x, 500.0f + 0.8f * radius + 1e-3f);
        EXPECT_GE(piece->GetPos().y, 500.0f - 0.75f * radius - 1e-3f);
        EXPECT_LE(piece->GetPos().y, 500.0f - 0.3f * radius + 1e-3f);
        EXPECT_GE(piece->mGravity, 0.00005f * 768 - 1e-6f);
        EXPECT_LE(piece->mGravity, 0.0001f * 768 + 1e-6f);
        EXPECT_GE(piece->GetLifetime(), 2.0f);
        EXPECT_LE(piece->GetLifetime(), 3.0f);
    }
}

TEST_F(CarTest, PiecesComeOnlyFromTheLabelsBeforeTheFirstGap)
{
    // A gap at particle1 gives no pieces at all, yet both cases still throw the full 30 shards.
    const std::vector<std::tuple<std::vector<std::string>, std::set<std::string>>> cases = {
        { { "crushed", "particle2", "particle3" }, {} },
        { { "crushed", "particle1", "particle3" }, { "particle1" } },
    };
    for (const auto& [labels, pieces] : cases) {
        ClearLayers();
        Car* car = AddCar(labels);
        ASSERT_NE(car, nullptr);
        car->TakeHit(board.mPlayer, 0, 500.0f, 500.0f);
        EXPECT_EQ(Layer(kGlassLayer).size(), 30u);
        EXPECT_EQ(LabelsOn(kDebrisLayer), pieces);
    }
}

TEST_F(CarTest, TheWreckShakesInJoltsForHalfASecondThenStandsStill)
{
    Car* car = AddCar(kPlainCar);
    ASSERT_NE(car, nullptr);
    car->TakeHit(board.mPlayer, 0, 500.0f, 500.0f);

    std::vector<int> jolts;
    Vec2 last;
    // Sixty updates: the shake offset must always equal the jolt offset, and from update 51 on
    // both are zero.
    for (int update = 1; update <= 60; ++update) {
        car->Update();
        const Vec2 offset = car->mJoltOffset;
        EXPECT_EQ(car->mShakeOffset.x, offset.x) << update;
        EXPECT_EQ(car->mShakeOffset.y, offset.y) << update;
        if (update >= 51) {
            EXPECT_EQ(offset.x, 0.0f) << update;
            EXPECT_EQ(offset.y, 0.0f) << update;
            continue;
        }
        EXPECT_LE(std::abs(offset.x), 2.0f) << update;
        EXPECT_LE(std::abs(offset.y), 1.5f) << update;
        // A jolt is recorded each time the offset changes. The first comes on update 1, and each
        // later one comes 20 to 26 updates after the one before.
        if (offset.x != last.x || offset.y != last.y)
            jolts.push_back(update);
        last = offset;
    }
    ASSERT_GE(jolts.size(), 2u);
    EXPECT_EQ(jolts.front(), 1);
    for (size_t i = 1; i < jolts.size(); ++i) {
        EXPECT_GE(jolts[i] - jolts[i - 1], 20);
        EXPECT_LE(jolts[i] - jolts[i - 1], 26);
    }
}

// ---------------------------------------------------------------------------
// Trucks

class TruckTest : public StreetTest {
protected:
    // Made by name at y 500 with no anim set here; the truck loads its own anim.
    Truck* AddTruck(float x = 500.0f)
    {
        Truck* truck = world.Make<Truck>("truck");
        if (!truck)
            return nullptr;
        truck->SetPosXY(x, 500.0f);
        board.AddObject(truck, true);
        return truck;
    }
};

TEST_F(TruckTest, ATruckLoadsItsOwnAnimationAndPlaysIdleOnce)
{
    Truck* truck = AddTruck();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(truck->GetAnim(), nullptr);
    EXPECT_EQ(truck->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_FALSE(truck->GetAnim()->IsLooping());
    // A crush level of -1 means no stage yet, while the anim plays "idle" once.
    EXPECT_EQ(truck->mCrushLevel, -1);
    EXPECT_FLOAT_EQ(truck->GetRadius(), 60.0f);
}

TEST_F(TruckTest, TheThirdOfItsLengthAHitReachesCrushesTheTruck)
{
    // With the truck at 500 and radius 60, its length runs from 440 to 560 in thirds 40 wide. 440
    // is stage 0, 480 starts the second third (stage 1) and 520 the third (stage 2). A hit at 439,
    // left of the truck, crushes nothing, while 561, right of it, stays at the last stage.
    const std::vector<std::tuple<float, int, std::string>> cases = {
        { 440.0f, 0, "crush1" }, // the left edge
        { 439.0f, -1, "idle" }, // left of it
        { 480.0f, 1, "crush2" }, { 520.0f, 2, "crush3" }, { 561.0f, 2, "crush3" }, // right of the right edge
    };
    for (const auto& [x, stage, label] : cases) {
        Truck* truck = AddTruck();
        ASSERT_NE(truck, nullptr);
        // A null attacker is accepted, and a crush never costs the truck its hit point, its
        // collision or its life.
        truck->TakeHit(nullptr, 0, x, 500.0f);
        EXPECT_EQ(truck->mCrushLevel, stage) << x;
        EXPECT_EQ(truck->GetAnim()->GetCurrentLabel(), label) << x;
        EXPECT_EQ(truck->GetHitPoints(), 1) << x;
        EXPECT_TRUE(truck->mCollidable) << x;
        EXPECT_FALSE(truck->IsDead()) << x;
    }
}

TEST_F(TruckTest, StagesOnlyRiseAndTheSameSpotTwiceCrushesOnce)
{
    Truck* truck = AddTruck();
    ASSERT_NE(truck, nullptr);
    truck->TakeHit(nullptr, 0, 480.0f, 500.0f);
    const std::vector<float> pitches = world.PitchesOf(StreetWorld::kCarCrush);
    ASSERT_EQ(pitches.size(), 1u);
    // The truck's crunch pitch falls anywhere from -2 to 2.
    EXPECT_GE(pitches[0], -2.0f);
    EXPECT_LE(pitches[0], 2.0f);
    EXPECT_FLOAT_EQ(truck->mShakeTime, 0.5f);

    // Zeroing the shake shows whether the next hits shake again. Repeating 480 and then hitting
    // lower at 440 leaves stage 1 with no sound and no shake.
    truck->mShakeTime = 0.0f;
    truck->TakeHit(nullptr, 0, 480.0f, 500.0f);
    truck->TakeHit(nullptr, 0, 440.0f, 500.0f);
    EXPECT_EQ(truck->mCrushLevel, 1);
    EXPECT_EQ(truck->GetAnim()->GetCurrentLabel(), "crush2");
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);
    EXPECT_FLOAT_EQ(truck->mShakeTime, 0.0f);

    // 560 reaches stage 2, a rise, so a second crunch plays.
    truck->TakeHit(nullptr, 0, 560.0f, 500.0f);
    EXPECT_EQ(truck->mCrushLevel, 2);
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 2);
}

TEST_F(TruckTest, ATruckOfNoSizeOrAHitAtNoPointCrushesNothing)
{
    // A truck that has joined no board has radius 0, and hits at any point leave it at -1.
    Truck sizeless;
    ASSERT_EQ(sizeless.GetRadius(), 0.0f);
    sizeless.TakeHit(nullptr, 0, 0.0f, 0.0f);
    sizeless.TakeHit(nullptr, 0, 100.0f, 0.0f);
    EXPECT_EQ(sizeless.mCrushLevel, -1);

    Truck* truck = AddTruck();
    ASSERT_NE(truck, nullptr);
    // An x of NaN crushes nothing, while 1e30 lands on the last stage with a single crunch.
    truck->TakeHit(nullptr, 0, std::nanf(""), 500.0f);
    EXPECT_EQ(truck->mCrushLevel, -1);
    truck->TakeHit(nullptr, 0, 1e30f, 500.0f);
    EXPECT_EQ(truck->mCrushLevel, 2);
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);
}

} // namespace
