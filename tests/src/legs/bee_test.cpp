// The bee limbs and their bees: the buzz of each shot, the queen's silent
// second bee, which object a bee homes in on and how it turns, and its end
// beyond the view.

#include "src/legs/bee.h"

#include "limb_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Bee;
using AppLib::BeeLeg;
using AppLib::GameObject;
using AppLib::QueenBeeLeg;

constexpr float kPi = static_cast<float>(M_PI);
// This is four degrees in radians, about 0.0698, the most a bee turns in one update.
constexpr float kTurn = 4.0f * kPi / 180.0f;
const std::vector<std::string> kBuzzes = { "SOUND_BEE1", "SOUND_BEE2" };

class BeeTest : public LimbKindTest {
protected:
    // A new bee may still wait in the pending list until the board's next update, so both lists
    // are searched.
    std::vector<Bee*> Bees()
    {
        std::vector<Bee*> bees;
        for (auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* bee = dynamic_cast<Bee*>(object))
                    bees.push_back(bee);
            }
        }
        return bees;
    }

    // A player's bee made by name at the point, heading the angle, without
    // a lifetime, on the board.
    Bee* Launch(Vec2 from, float angle, float speed = 6.0f)
    {
        auto* bee = dynamic_cast<Bee*>(AppLib::GetObjectFactory().CreateObjectByName("Bee", true, false));
        bee->SetLifetime(0);
        // The bee is marked as a player's shot, as a leg's bee would be.
        bee->AddFlags(GameObject::FLAG_PLAYER_SHOT);
        bee->SetPos(from);
        bee->SetAngle(angle);
        bee->SetSpeed(speed);
        bee->SetTargetSpeed(speed);
        board.AddObject(bee, true);
        return bee;
    }

    // Takes every object off the board and deletes it.
    void ClearBoard()
    {
        // The list is copied first so that removing objects from the board doesn't disturb the
        // loop over them.
        const std::vector<GameObject*> objects = board.mObjects;
        for (GameObject* object : objects) {
            board.RemoveObject(object);
            delete object;
        }
    }

    // An enemy that stands still at the angle and distance from the point,
    // with the extra flag bits.
    ProbeObject* Enemy(Vec2 from, float angle, float distance, uint32_t extraFlags = 0)
    {
        auto* enemy = new ProbeObject();
        enemy->mFlags = GameObject::FLAG_ENEMY | extraFlags;
        // Enemies collide with mask 0x6.
        enemy->SetCollideFlags(0x6, true);
        enemy->SetRadius(5);
        // y is subtracted, so a positive angle places the enemy above the point on screen; for
        // example, angle 0.5 at 200 from (300, 400) gives about (475.5, 304.1).
        enemy->SetPosXY(from.x + std::cos(angle) * distance, from.y - std::sin(angle) * distance);
        board.AddObject(enemy, true);
        return enemy;
    }
};

TEST_F(BeeTest, TheBeeKindsAreHomingShootersWithoutMelee)
{
    const struct {
        const char* name;
        const char* anim;
        float rate;
        int shots;
    } kinds[] = {
        { "BeeLeg", "images/krel/legs/bee_shoot.m5k", 0.4f, 1 },
        { "QueenBeeLeg", "images/krel/legs/queen_bee_shoot.m5k", 0.25f, 2 },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The queen is reached through the BeeLeg type as well, so the cast must succeed for both
        // names.
        auto* limb = AddLimb<BeeLeg>(kind.name);
        ASSERT_NE(limb, nullptr);
        EXPECT_EQ(limb->GetAnim()->mName, kind.anim);
        EXPECT_FALSE(limb->CanCollide(false));
        EXPECT_EQ(limb->mShotClassName, "Bee");
        EXPECT_FLOAT_EQ(limb->mAttackRate, kind.rate);
        EXPECT_FLOAT_EQ(limb->mShotSpeed, 6.0f);
        EXPECT_EQ(limb->GetShotDamage(), 20);
        EXPECT_FLOAT_EQ(limb->mShotLife, 0.4f);
        EXPECT_EQ(limb->GetShotsPerAttack(), kind.shots);
    }
}

TEST_F(BeeTest, ABeeLegSendsABeeFromItsTipAndBuzzesOnEveryShot)
{
    auto* limb = AddLimb<BeeLeg>("BeeLeg");
    head->SetAngle(0.4f);
    limb->SetAngle(0.1f);
    Vec2 tip;
    // The tip is read before firing so the bee's starting point can be compared with it.
    limb->GetTipPos(&tip, false);

    auto* bee = dynamic_cast<Bee*>(limb->Fire());
    ASSERT_NE(bee, nullptr);
    EXPECT_NEAR(bee->GetPos().x, tip.x, 1e-3f);
    EXPECT_NEAR(bee->GetPos().y, tip.y, 1e-3f);
    // The bee's heading is the world angle, that is the head's 0.4 plus the limb's 0.1.
    EXPECT_FLOAT_EQ(bee->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(bee->GetSpeed(), 6.0f);
    EXPECT_EQ(bee->GetDamage(), 20);
    EXPECT_FLOAT_EQ(bee->mLifetime, 0.4f);
    EXPECT_EQ(bee->mCollideFlags, 0x9u);
    EXPECT_EQ(bee->GetAnim()->mName, "images/krel/legs/bee_bullet.m5k");

    // Two more shots give three buzzes in all, one for each shot.
    limb->Fire();
    limb->Fire();
    const std::vector<SoundCall> buzzes = SoundsOf(kBuzzes);
    ASSERT_EQ(buzzes.size(), 3u);
    for (const SoundCall& buzz : buzzes) {
        EXPECT_EQ(buzz.pan, 0.0f);
        EXPECT_EQ(buzz.volume, 1.0f);
        EXPECT_GE(buzz.pitch, -3.0f);
        EXPECT_LE(buzz.pitch, 3.0f);
        EXPECT_FALSE(buzz.loop);
        EXPECT_TRUE(buzz.autoRelease);
        EXPECT_FALSE(buzz.force);
    }
}

TEST_F(BeeTest, AQueenSendsASilentSecondBeeTwentyUpdatesLaterUnlessGrounded)
{
    auto* limb = AddLimb<QueenBeeLeg>("QueenBeeLeg");
    // One update runs first, so the limb is settled on the board before it fires.
    world.Update();
    limb->Fire();
    int secondOn = 0;
    // The loop stops at the first update on which a second bee exists, or after 30 updates.
    for (int update = 1; update <= 30 && secondOn == 0; ++update) {
        world.Update();
        if (Bees().size() == 2)
            secondOn = update;
    }
    // The second bee appears on exactly the twentieth update, and it plays no buzz.
    EXPECT_EQ(secondOn, 20);
    EXPECT_EQ(SoundsOf(kBuzzes).size(), 1u) << "the second bee is silent";

    limb->Fire();
    // After 19 updates the wait has one update left, and the limb is grounded just before that
    // update.
    world.Update(19);
    limb->mGrounded = true;
    world.Update();
    // The timer still runs out while grounded, so the second bee is dropped rather than delayed.
    EXPECT_LE(limb->mSecondShotTimer, 0.0f);
    EXPECT_EQ(Bees().size(), 3u) << "the two of the first attack and one";
    limb->mGrounded = false;
    // The next attack buzzes again, so the count reaches 3: one for each of the three attacks,
    // with no buzz from the silent second bee.
    limb->Fire();
    EXPECT_EQ(SoundsOf(kBuzzes).size(), 3u);
}

// A bee at (300, 400) heading 0, one update after the enemies of the case
// were placed about that point: the heading tells which one it chose.
TEST_F(BeeTest, ABeeTurnsFourDegreesTowardTheNearestEnemyAheadWithinRange)
{
    const Vec2 from { 300, 400 };
    // The cone is 0.8π, about 2.51 rad, on each side of the heading; the cases sit 0.05 rad inside
    // and outside that limit.
    const float cone = 0.8f * kPi;
    struct Placed {
        float angle;
        float distance;
        uint32_t flags;
    };
    const struct {
        const char* name;
        std::vector<Placed> enemies;
        bool seesCloaked;
        float turn;
    } cases[] = {
        { "none", {}, false, 0 },
        { "left, in range", { { 0.5f, 200, 0 } }, false, kTurn },
        { "right, in range", { { -0.5f, 200, 0 } }, false, -kTurn },
        { "inside the dead zone", { { 0.05f, 200, 0 } }, false, 0 },
        { "beyond 0.3 x the width", { { 0.5f, 320, 0 } }, false, 0 },
        { "just inside the cone", { { cone - 0.05f, 150, 0 } }, false, kTurn },
        { "just outside the cone", { { cone + 0.05f, 150, 0 } }, false, 0 },
        { "behind", { { kPi, 100, 0 } }, false, 0 },
        { "cloaked", { { 0.5f, 200, GameObject::FLAG_CLOAKED } }, false, 0 },
        { "cloaked, to a bee that sees cloaked", { { 0.5f, 200, GameObject::FLAG_CLOAKED } }, true, 0 },
        { "an enemy shot", { { 0.5f, 200, GameObject::FLAG_ENEMY_SHOT } }, false, 0 },
        { "the nearer of two", { { -0.5f, 250, 0 }, { 0.5f, 150, 0 } }, false, kTurn },
        { "the nearer, at 300 (in range)", { { -0.5f, 300, 0 }, { 0.5f, 310, 0 } }, false, -kTurn },
        { "two alike: the first", { { -0.5f, 200, 0 }, { 0.5f, 200, 0 } }, false, -kTurn },
        { "a near one behind a far one", { { kPi, 50, 0 }, { 0.5f, 200, 0 } }, false, kTurn },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoard();
        // With speed 0 the bee stays at the point, so only its heading changes during the update.
        Bee* bee = Launch(from, 0.0f, 0.0f);
        bee->SetSeesCloaked(c.seesCloaked);
        for (const Placed& placed : c.enemies)
            Enemy(from, placed.angle, placed.distance, placed.flags);
        world.Update();
        // After one update the heading is either 0 or one full step of kTurn toward the chosen
        // enemy; a cloaked enemy and an enemy shot are never chosen, even by a bee that sees
        // cloaked objects.
        EXPECT_NEAR(bee->GetAngle(), c.turn, 1e-5f);
    }
}

TEST_F(BeeTest, ABeeKeepsTurningStepByStepUntilItFacesItsTarget)
{
    const Vec2 from { 300, 400 };
    Bee* bee = Launch(from, 0.0f, 0.0f);
    Enemy(from, 1.0f, 200);
    for (int update = 1; update <= 20; ++update) {
        world.Update();
        // Thirteen steps bring it within 0.1 rad of the enemy's bearing.
        const float expected = static_cast<float>(std::min(update, 13)) * kTurn;
        EXPECT_NEAR(bee->GetAngle(), expected, 1e-4f) << update;
    }
}

TEST_F(BeeTest, ABeeOnePixelBeyondTheViewByItsRadiusIsGone)
{
    const Rect view = board.GetViewRect();
    const float right = static_cast<float>(view.x + view.width);
    const float bottom = static_cast<float>(view.y + view.height);
    // Past the edge by the margin and the extra pixels, along the axis.
    const struct {
        const char* name;
        Vec2 edge;
        Vec2 outward;
        float extra;
        bool gone;
    } cases[] = {
        { "right, inside", { right, 300 }, { 1, 0 }, -1, false },
        { "right, beyond", { right, 300 }, { 1, 0 }, 1, true },
        { "left, beyond", { 0, 300 }, { -1, 0 }, 1, true },
        { "top, beyond", { 300, 0 }, { 0, -1 }, 1, true },
        { "bottom, inside", { 300, bottom }, { 0, 1 }, -1, false },
        { "bottom, beyond", { 300, bottom }, { 0, 1 }, 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bee starts well inside the view and runs one update there before its radius is read.
        Bee* bee = Launch({ 500, 300 }, 0.0f, 0.0f);
        bee->Update();
        const float margin = bee->GetRadius();
        // An extra of −1 leaves the bee one pixel short of a full radius past the edge, and +1
        // puts it one pixel beyond.
        const float out = margin + c.extra;
        bee->SetPosXY(c.edge.x + c.outward.x * out, c.edge.y + c.outward.y * out);
        bee->Update();
        // Only the cases one pixel past the full-radius margin end with the bee dead.
        EXPECT_EQ(bee->IsDead(), c.gone);
    }
}

} // namespace
