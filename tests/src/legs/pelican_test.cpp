// The pelican limb: the touch that opens its beak, what a chomp swallows,
// the spit countdown while it hangs free, and the spat ships it makes.

#include "src/legs/pelican.h"

#include "melee_limb_fixture.h"
#include "src/coin.h"
#include "src/legs/spatship.h"
#include "src/vehicles/jellyshock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Pelican;
using AppLib::SpatShip;

// Float copy of M_PI so the angle bounds below compare float to float without a double promotion.
constexpr float kPi = static_cast<float>(M_PI);
// The limb's root and its beak tip, with the limb 150 to the right of its
// head.
constexpr Vec2 kRoot = { 650, 300 };
// The beak tip sits 100 to the right of the root at the same height, and every snack and ship
// position below is placed or checked against it.
constexpr Vec2 kTip = { 750, 300 };
// The maximum hit points of a snack made by name.
constexpr int kSnackHitPoints = 70;

// Fixture for the pelican and its spat ships; the snackClass member binds kSnackClass to a maker
// of TestEnemy with kSnackHitPoints, which is why a ship spat from a snack is expected to carry 2
// * 70 = 140 hit points.
class PelicanTest : public MeleeLimbTest {
protected:
    Pelican* AddPelican() { return AddLimb<Pelican>("Pelican", { 150, 0 }); }

    // Feeds an animation event to the pelican as if its current animation had raised it, so the
    // tests can drive "chomp", "chompdone" and "fire" without waiting for the frames that carry
    // them.
    void Event(Pelican& pelican, const std::string& event) { pelican.AnimEvent(pelican.GetAnim(), event); }
    static std::string Label(Pelican& pelican) { return pelican.GetAnim()->GetCurrentLabel(); }

    // Updates until the enemy's touch has opened the beak; false when it
    // never does.
    bool TouchBeak(Pelican& pelican)
    {
        // Five updates bound the wait, so a beak that never opens fails the assertion instead of
        // hanging the test.
        for (int update = 0; update < 5; ++update) {
            world.Update();
            if (Label(pelican) == "eat")
                return true;
        }
        return false;
    }

    // A pelican that has swallowed two snacks at the beak (one scaled 1.5
    // on frame 2, one scaled 0.8 x 0.6 on frame 1) and holds them.
    Pelican* FedPelican()
    {
        // Order matters: "chomp" comes first so the chomp state and reach are in place before the
        // snacks are added, two updates let the chomp take them, and only then does "chompdone"
        // move the pelican to holding.
        Pelican* pelican = AddPelican();
        Event(*pelican, "chomp");
        Snack(kTip, 1.5f, 1.5f, 2);
        Snack({ kTip.x + 20, kTip.y }, 0.8f, 0.6f, 1);
        world.Update(2);
        Event(*pelican, "chompdone");
        return pelican;
    }

    // Scale and frame are set before any chomp, because the eaten record copies them and the spat
    // ship is expected to reproduce them.
    TestEnemy* Snack(Vec2 at, float scaleX, float scaleY, int frame)
    {
        TestEnemy* snack = AddEnemy(at);
        snack->SetScaleXY(scaleX, scaleY);
        snack->GetAnim()->SetFrame(frame);
        return snack;
    }

    // The ships on the board: a spat ship joins it at once, not with the
    // objects waiting for the board's next update.
    std::vector<SpatShip*> Ships()
    {
        std::vector<SpatShip*> ships;
        for (GameObject* object : board.mObjects) {
            if (auto* ship = dynamic_cast<SpatShip*>(object))
                ships.push_back(ship);
        }
        return ships;
    }

    // Maker for kSnackClass; it is used both for snacks added by name and when a ship is rebuilt
    // from an eaten class name.
    ScopedObjectClass snackClass { kSnackClass, []() -> GameObject* {
                                      auto* made = new TestEnemy();
                                      made->SetHitPoints(kSnackHitPoints);
                                      return made;
                                  } };
};

TEST_F(PelicanTest, AnEdibleEnemysTouchOpensTheBeakOnceAndHurtsNothing)
{
    Pelican* pelican = AddPelican();
    ASSERT_NE(pelican, nullptr);
    // The pelican deals no direct damage, even though it reports 100 damage per second.
    EXPECT_EQ(pelican->GetDamage(), 0);
    EXPECT_EQ(pelican->GetDamagePerSecond(), 100);
    TestEnemy* enemy = AddEnemy(kRoot);

    ASSERT_TRUE(TouchBeak(*pelican));

    EXPECT_FALSE(pelican->GetAnim()->IsLooping());
    EXPECT_EQ(pelican->mEatState, Pelican::EAT_IDLE);
    // The touch starts the spit countdown at 3.33, even though nothing has been eaten yet.
    EXPECT_NEAR(pelican->mSpitTimer, 3.33f, 1e-4f);
    // 100 hit points means the touch opened the beak without harming the enemy.
    EXPECT_EQ(enemy->GetHitPoints(), 100);
    // The enemy stays at the beak: the opening plays on instead of
    // starting again on every update.
    const int opened = pelican->GetAnim()->GetFrame();
    // With the enemy still at the beak, a later frame after five updates shows the "eat" animation
    // kept running rather than restarting from its first frame.
    world.Update(5);
    EXPECT_EQ(Label(*pelican), "eat");
    EXPECT_GT(pelican->GetAnim()->GetFrame(), opened);
}

TEST_F(PelicanTest, AnInedibleEnemyDoesNotOpenTheBeak)
{
    Pelican* pelican = AddPelican();
    // FLAG_NOT_EDIBLE alone is enough to keep the beak shut for five updates.
    AddEnemy(kRoot)->AddFlags(GameObject::FLAG_NOT_EDIBLE);
    EXPECT_FALSE(TouchBeak(*pelican));
}

TEST_F(PelicanTest, AChompSwallowsTheEdibleEnemiesWithinReachOfTheBeakAndKeepsTheRest)
{
    Pelican* pelican = AddPelican();
    Event(*pelican, "chomp");
    // While chomping, the pelican collides as a circle centred on the beak tip; the radius of 75
    // is only read after UpdateBounds.
    ASSERT_EQ(pelican->mEatState, Pelican::EAT_CHOMPING);
    EXPECT_EQ(pelican->GetCollisionType(), GameObject::COLLISION_RADIAL);
    EXPECT_FLOAT_EQ(pelican->GetCollisionPos().x, kTip.x);
    pelican->UpdateBounds();
    EXPECT_FLOAT_EQ(pelican->GetRadius(), 75.0f);

    const struct {
        const char* name;
        uint32_t flags;
        bool swallowed;
    } cases[] = {
        { "large", GameObject::FLAG_LARGE, false },
        { "not edible", GameObject::FLAG_NOT_EDIBLE, false },
        { "type bit 0x8", 0x8, false },
        { "plain", 0, true },
    };
    std::vector<int> ids;
    for (const auto& c : cases) {
        // All four candidates stand 60 below the tip, inside the 75 radius, so only their flags
        // can decide the outcome; "beyond" is 120 to the right, outside it.
        TestEnemy* enemy = Snack({ kTip.x, kTip.y + 60 }, 1.25f, 0.75f, 3);
        enemy->AddFlags(c.flags);
        ids.push_back(enemy->mId);
    }
    TestEnemy* beyond = AddEnemy({ kTip.x + 120, kTip.y });
    world.Update(2);

    // Only the "plain" case with no flags may vanish from the board; each flagged case, and the
    // enemy out of reach, must remain.
    const std::set<int> left = IdsOnBoard<TestEnemy>(board);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(left.count(ids[i]), cases[i].swallowed ? 0u : 1u);
    }
    EXPECT_EQ(left.count(beyond->mId), 1u);
    // A swallowed enemy is removed without dying: no death is recorded and no coin drops.
    EXPECT_TRUE(diedIds.empty()) << "swallowed, not killed";
    EXPECT_EQ(IdsOnBoard<AppLib::Coin>(board).size(), 0u) << "no loot";
    // Exactly one record is kept, and it holds the plain snack's class, animation, frame 3 and its
    // 1.25 x 0.75 scale.
    ASSERT_EQ(pelican->mEaten.size(), 1u);
    const Pelican::EatenItem& eaten = pelican->mEaten.front();
    EXPECT_EQ(eaten.className, kSnackClass);
    EXPECT_EQ(eaten.animName, kSnackAnim);
    EXPECT_EQ(eaten.frame, 3);
    EXPECT_FLOAT_EQ(eaten.scaleX, 1.25f);
    EXPECT_FLOAT_EQ(eaten.scaleY, 0.75f);
}

TEST_F(PelicanTest, ChompDoneGoesBackToIdleWithNothingEatenOrHoldsTheFood)
{
    Pelican* empty = AddPelican();
    empty->mSpitTimer = 2.0f;
    // A chomp that catches nothing goes straight back to idle on "chompdone", and even resets a
    // running countdown (2.0 here) to zero.
    Event(*empty, "chomp");
    Event(*empty, "chompdone");
    EXPECT_EQ(empty->mEatState, Pelican::EAT_IDLE);
    EXPECT_EQ(Label(*empty), "idle");
    EXPECT_EQ(empty->mSpitTimer, 0.0f);
    EXPECT_EQ(Played("SOUND_CHOMP"), 0);
    // 400 updates with nothing eaten must never reach the spit.
    world.Update(400);
    EXPECT_EQ(Label(*empty), "idle") << "nothing to spit";
    // The first pelican's head is marked dead and updated before FedPelican adds the second limb.
    head->SetDead(true);
    world.Update();

    Pelican* fed = FedPelican();
    EXPECT_EQ(fed->mEatState, Pelican::EAT_HOLDING);
    // Holding food turns collision off, and the chomp sound plays once, only for the chomp that
    // swallowed something.
    EXPECT_EQ(fed->mCollisionType, GameObject::COLLISION_NONE);
    EXPECT_EQ(Played("SOUND_CHOMP"), 1);
    EXPECT_EQ(fed->mEaten.size(), 2u);
}

TEST_F(PelicanTest, TheSpitComesAbout324FreeUpdatesAfterTheTouchAndMakesAShipOfEachInOrder)
{
    Pelican* pelican = AddPelican();
    TestEnemy* toucher = AddEnemy(kRoot);
    ASSERT_TRUE(TouchBeak(*pelican));
    // The toucher is killed so nothing stays at the beak, leaving only the countdown the touch
    // started.
    toucher->SetDead(true);
    int updates = 0;
    // The feeding runs inside the counting loop, so the countdown from the touch keeps running
    // while the pelican chomps and holds; the loop stops at the first update whose label is
    // "fire".
    for (; updates < 400 && Label(*pelican) != "fire"; ++updates) {
        world.Update();
        if (updates == 0) {
            Event(*pelican, "chomp");
            Snack(kTip, 1.5f, 1.5f, 2);
            Snack({ kTip.x + 20, kTip.y }, 0.8f, 0.6f, 1);
        } else if (updates == 2) {
            Event(*pelican, "chompdone");
        }
    }
    // 333 steps less the last 10, counted in floats: the 323rd or 324th.
    EXPECT_NEAR(updates, 324, 1);
    EXPECT_EQ(pelican->mEatState, Pelican::EAT_SPITTING);
    ASSERT_EQ(pelican->mEaten.size(), 2u);

    // "fire" must empty the eaten list, clear mSpitReady, play one spit sound and add one ship per
    // eaten item.
    Event(*pelican, "fire");

    EXPECT_EQ(Played("SOUND_SPIT"), 1);
    EXPECT_TRUE(pelican->mEaten.empty());
    EXPECT_FALSE(pelican->mSpitReady);
    const std::vector<SpatShip*> ships = Ships();
    ASSERT_EQ(ships.size(), 2u);
    // Expected values in eaten order: the 1.5 snack on frame 2 first, then the 0.8 x 0.6 snack on
    // frame 1, so the ships must appear on the board in that same order.
    const float scales[][2] = { { 1.5f, 1.5f }, { 0.8f, 0.6f } };
    const int frames[] = { 2, 1 };
    for (size_t i = 0; i < ships.size(); ++i) {
        SCOPED_TRACE(i);
        SpatShip& ship = *ships[i];
        EXPECT_FLOAT_EQ(ship.GetScale().x, scales[i][0]);
        EXPECT_FLOAT_EQ(ship.GetScale().y, scales[i][1]);
        EXPECT_EQ(ship.GetAnim()->GetName(), kSnackAnim);
        EXPECT_EQ(ship.GetAnim()->GetFrame(), frames[i]);
        // Each ship is launched with a spread angle no wider than 0.1 * pi either side.
        EXPECT_LE(std::fabs(ship.mAngle), 0.1f * kPi + 1e-5f);
        // Twice the snack's 70 maximum hit points: 140.
        EXPECT_EQ(ship.GetHitPoints(), 2 * kSnackHitPoints);
        EXPECT_EQ(ship.GetDamage(), 20);
        EXPECT_FLOAT_EQ(ship.mDamageInterval, 0.2f);
        EXPECT_EQ(ship.mCollideFlags, 0x1u);
        EXPECT_EQ(ship.mDamageFlags, 0x1u);
        // A ship counts as a limb and takes all contacts, but is not an enemy.
        EXPECT_TRUE(ship.mFlags & GameObject::FLAG_LIMB);
        EXPECT_TRUE(ship.mFlags & GameObject::FLAG_ALL_CONTACTS);
        EXPECT_FALSE(ship.mFlags & GameObject::FLAG_ENEMY);
        EXPECT_FLOAT_EQ(ship.GetPos().x, kTip.x);
        EXPECT_FLOAT_EQ(ship.GetPos().y, kTip.y);
        EXPECT_FALSE(ship.IsElectric());
    }
    // The two ships draw their angles separately, so equal angles would mean a shared spread.
    EXPECT_NE(ships[0]->mAngle, ships[1]->mAngle) << "each its own spread";
}

TEST_F(PelicanTest, AGroundedPelicanKeepsItsFoodUntilItHangsFreeAgain)
{
    Pelican* pelican = FedPelican();
    // Grounded, the countdown holds its value through 50 updates.
    pelican->mGrounded = true;
    const float timer = pelican->mSpitTimer;
    world.Update(50);
    EXPECT_FLOAT_EQ(pelican->mSpitTimer, timer) << "the countdown stands";

    pelican->mGrounded = false;
    // A short 0.2 is left so that 20 free updates run it out and the pelican starts spitting.
    pelican->mSpitTimer = 0.2f;
    world.Update(20);
    ASSERT_EQ(pelican->mEatState, Pelican::EAT_SPITTING);
    // Grounding in mid-spit drops back to holding but keeps mSpitReady set, so once the pelican is
    // free again it returns to "fire" on the next update without a new countdown.
    pelican->mGrounded = true;
    world.Update();
    EXPECT_EQ(pelican->mEatState, Pelican::EAT_HOLDING) << "the spit is called off";
    EXPECT_TRUE(pelican->mSpitReady);
    pelican->mGrounded = false;
    world.Update();
    EXPECT_EQ(pelican->mEatState, Pelican::EAT_SPITTING) << "taken up again";
    EXPECT_EQ(Label(*pelican), "fire");
    EXPECT_EQ(pelican->mEaten.size(), 2u);
}

TEST_F(PelicanTest, AnEatenClassTheFactoryCannotMakeGivesNoShip)
{
    Pelican* pelican = FedPelican();
    // The factory cannot build this name, so only the second item yields a ship; the list is still
    // cleared.
    pelican->mEaten.front().className = "nosuchvehicle";
    Event(*pelican, "fire");
    EXPECT_EQ(Ships().size(), 1u);
    EXPECT_TRUE(pelican->mEaten.empty());
}

class SpatShipTest : public MeleeLimbTest {
protected:
    // A ship of 100 hit points setting out from (300, 300) once it joins;
    // Ram finds it 30 to the right.
    SpatShip* AddShip(bool electric = false)
    {
        // The ship is built by hand with the attributes a spit would give it (100 hit points, 20
        // damage every 0.2, collides with enemies), so the ram tests do not depend on a pelican.
        auto* ship = new SpatShip();
        ship->SetAnimByName(kSnackAnim);
        ship->SetHitPoints(100);
        ship->mDamage = 20;
        ship->mDamageInterval = 0.2f;
        ship->SetCollideFlags(GameObject::FLAG_ENEMY, true);
        ship->AddFlags(GameObject::FLAG_ALL_CONTACTS | GameObject::FLAG_LIMB);
        ship->mElectric = electric;
        ship->SetPosXY(300, 300);
        // Zero speed keeps the ship where Ram puts it, so the push and spin read afterwards come
        // only from the collision.
        ship->SetSpeed(0);
        ship->SetTargetSpeed(0);
        board.AddObject(ship, false);
        return ship;
    }

    // The ship, 30 on from where it set out, rams the enemy (above its
    // path, ahead of it).
    void Ram(SpatShip& ship, GameObject& enemy)
    {
        // Moving 30 to the right gives the ship a direction of travel along +x; the contact at
        // (335, 295) lies ahead of it and slightly above.
        ship.SetPosXY(330, 300);
        AppLib::Contact contact;
        contact.x = 335;
        contact.y = 295;
        contact.other = &enemy;
        ship.OnCollide(contact);
    }
};

TEST_F(SpatShipTest, ARamHitsPushesAndTwistsTheEnemyAndCostsTheShipItsBlowBack)
{
    const struct {
        const char* name;
        uint32_t flags;
        int damage;
        bool invulnerable;
        int enemyLoses;
        int shipLoses;
        bool twisted;
    } cases[] = {
        { "harmless enemy", 0, 0, false, 20, 20, true },
        { "fighting enemy", 0, 35, false, 20, 35, true },
        { "sorted by height", GameObject::FLAG_SORT_BY_Y, 0, false, 20, 20, false },
        { "unhittable harmless enemy", 0, 0, true, 0, 0, true },
    };
    // Harmless enemy: each side loses 20. An enemy of damage 35: the ship loses 35 instead.
    // Y-sorted enemy: hurt and pushed but not turned. Invulnerable enemy: neither side loses
    // anything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpatShip* ship = AddShip();
        TestEnemy* enemy = AddEnemy({ 340, 280 });
        enemy->AddFlags(c.flags);
        enemy->SetDamage(c.damage);
        world.Update();
        enemy->SetInvulnerable(c.invulnerable);

        Ram(*ship, *enemy);

        EXPECT_EQ(enemy->GetHitPoints(), 100 - c.enemyLoses);
        EXPECT_EQ(ship->GetHitPoints(), 100 - c.shipLoses);
        // In every case the push is 2 along the ship's +x travel and nothing sideways.
        EXPECT_FLOAT_EQ(enemy->GetPushVelocity().x, 2.0f);
        EXPECT_FLOAT_EQ(enemy->GetPushVelocity().y, 0.0f);
        if (c.twisted) {
            EXPECT_NE(enemy->GetSpin(), 0.0f);
            // Any twist is nonzero but at most 0.01 * pi.
            EXPECT_LE(std::fabs(enemy->GetSpin()), 0.01f * kPi + 1e-6f);
        } else {
            EXPECT_EQ(enemy->GetSpin(), 0.0f);
        }
        // Each case's pair is killed and removed before the next, so every ram meets only its own
        // enemy.
        ship->SetDead(true);
        enemy->SetDead(true);
        world.Update();
    }
}

TEST_F(SpatShipTest, AShipWhoseHitPointsRunOutBreaksUp)
{
    SpatShip* ship = AddShip();
    TestEnemy* enemy = AddEnemy({ 340, 280 });
    // 150 damage is more than the ship's 100 hit points, so the blow back from a single ram kills
    // it at once; one more update removes it, and no coin drops.
    enemy->SetDamage(150);
    world.Update();
    const int id = ship->mId;
    Ram(*ship, *enemy);
    EXPECT_TRUE(ship->IsDead());
    world.Update();
    EXPECT_EQ(IdsOnBoard<SpatShip>(board).count(id), 0u);
    EXPECT_EQ(IdsOnBoard<AppLib::Coin>(board).size(), 0u) << "no loot";
}

TEST_F(SpatShipTest, AnElectricShipCannotBeShockedAndShocksWhatItRams)
{
    SpatShip* plain = AddShip(false);
    EXPECT_TRUE(plain->IsShockable());
    SpatShip* ship = AddShip(true);
    EXPECT_FALSE(ship->IsShockable());
    TestEnemy* enemy = AddEnemy({ 340, 280 });
    world.Update();

    Ram(*ship, *enemy);

    // 200/60, about 3.333.
    EXPECT_NEAR(enemy->GetShockTime(), 200.0f / 60.0f, 1e-4f);
    int shocks = 0;
    // Exactly one JellyShock must be attached to the rammed enemy.
    for (GameObject* child : enemy->mChildren)
        shocks += dynamic_cast<AppLib::JellyShock*>(child) != nullptr;
    EXPECT_EQ(shocks, 1);
}

TEST_F(SpatShipTest, AShipASecondOffScreenIsGone)
{
    SpatShip* ship = AddShip();
    world.Update();
    // -3000 puts the ship well off screen; one update turns it by exactly mSpinRate.
    ship->SetPosXY(-3000, 300);
    const int id = ship->mId;
    const float spin = ship->GetAngle();
    world.Update();
    EXPECT_NEAR(ship->GetAngle(), spin + ship->mSpinRate, 1e-5f) << "it spins as it goes";
    // 91 updates after the move it is still on the board; by 111 it is gone.
    world.Update(90);
    EXPECT_EQ(IdsOnBoard<SpatShip>(board).count(id), 1u);
    world.Update(20);
    EXPECT_EQ(IdsOnBoard<SpatShip>(board).count(id), 0u);
}

} // namespace
