// The closing vehicles: the mini pillbug's roll and swim, the turtle's
// hiding, what each blocks while closed, and the shock that opens them.

#include "src/vehicles/minipillbug.h"

#include "appframework/image.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::MiniPillBug;
using AppLib::TurtleSub;

// The id the fixture registers for SOUND_BLOCKED, so each blocked hit can be counted through its
// plays.
constexpr int kBlockedSound = 5153;
constexpr float kPi = static_cast<float>(M_PI);

// An anim of the labels, each of the frame count, one after the other,
// every frame drawing the picture; the last frame of each ends it.
std::unique_ptr<AnimLib::Anim> LabelsAnim(
    const std::vector<std::pair<std::string, int>>& labels, Image* picture)
{
    // Frames of all labels go into one list, and each label's range starts at the running frame
    // count.
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const auto& [name, count] : labels) {
        // The start is the frames laid down so far. For the pillbug's labels this gives balled {0,
        // 1}, ball out {1, 6}, swim {7, 1} and ball in {8, 6}.
        ranges[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
        for (int i = 0; i < count; ++i)
            frames.push_back({ ImageRecord(picture, -50, -50) });
        // Only the last frame of each label gets the end record, which ends that label.
        frames.back().push_back(EndRecord());
    }
    // The frames and the label ranges are moved into the baked template.
    return MakeBakedTemplate(std::move(frames), std::move(ranges));
}

class ClosingVehicleTest : public BoardTest {
protected:
    ClosingVehicleTest()
    {
        // A 100 by 100 opaque white picture. The image records offset it by -50 on each axis, half
        // its size.
        const std::vector<uint32_t> pixels(100 * 100, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 100, 100, false);
        // Registered under the vehicles' anim paths, so the factory-made vehicles use these
        // labels. Their names follow the states the tests check.
        world.AddAnim("images/vehicles/Mech_minipillbug.m5k",
            LabelsAnim({ { "balled", 1 }, { "ball out", 6 }, { "swim", 1 }, { "ball in", 6 } }, &picture));
        world.AddAnim("images/vehicles/Mech_SeaTurtle.m5k",
            LabelsAnim({ { "idle while in", 4 }, { "appear", 10 }, { "idle while out", 4 }, { "hide", 10 } },
                &picture));
        world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
        // The head stands 300 above where every vehicle is placed, at (500, 100) against (500,
        // 400).
        head = AddTestPlayer(board, 500, 100);
        head->SetCollideFlags(0, true);
    }

    // A vehicle made by name at (500, 400), its speed not varied.
    template <typename Kind> Kind* Add(const char* kind)
    {
        // Made by the object factory from the class name alone, then cast to the kind the caller
        // asks for.
        auto* vehicle = dynamic_cast<Kind*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(vehicle, nullptr);
        vehicle->SetPosXY(500, 400);
        // With no variation, target speeds are exact, such as the 0.45 and 0.45 x 8 the pillbug
        // tests expect.
        vehicle->mSpeedVariation = 0;
        // 60 hit points, so two unblocked hits of 5 leave 50.
        vehicle->SetHitPoints(60);
        board.AddObject(vehicle, true);
        return vehicle;
    }
    // A hit of 5 by a fresh attacker of the type (a limb or a player shot).
    void Hit(GameObject* victim, uint32_t type)
    {
        // Each attacker is kept in attackers after the hit, so the pointer given to TakeHit stays
        // valid until the fixture is destroyed.
        auto attacker = std::make_unique<ProbeObject>();
        attacker->mFlags = type;
        attacker->SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(attacker.get(), 5, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    // Runs the board until the vehicle's state is the one given; false when
    // it is not reached in the updates.
    template <typename Kind> bool RunUntil(Kind* vehicle, int state, int updates = 1000)
    {
        // The state is checked before each update. A vehicle already in the state returns true
        // with no update, and the loop stops at the first update that reaches it.
        for (int i = 0; i < updates && vehicle->mState != state; ++i)
            world.Update();
        return vehicle->mState == state;
    }

    Image picture { world.fakes.system.GetGraphicsDevice() };
    TestPlayer* head = nullptr;
    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

TEST_F(ClosingVehicleTest, ClosedTheyBlockShotsAndLimbsButNotTheHeadOpenTheyTakeHits)
{
    // Each vehicle in each of its four states. Only the fully closed state, balled or hidden, is
    // expected to block.
    const struct {
        const char* kind;
        int state;
        bool blocks;
    } cases[] = {
        { "MiniPillBug", AppLib::PILLBUG_BALLED, true },
        { "MiniPillBug", AppLib::PILLBUG_UNROLLING, false },
        { "MiniPillBug", AppLib::PILLBUG_SWIMMING, false },
        { "MiniPillBug", AppLib::PILLBUG_CURLING, false },
        { "TurtleSub", AppLib::TURTLE_HIDDEN, true },
        { "TurtleSub", AppLib::TURTLE_APPEARING, false },
        { "TurtleSub", AppLib::TURTLE_OUT, false },
        { "TurtleSub", AppLib::TURTLE_HIDING, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " in state " << c.state);
        // Made as a plain GameObject and then cast, because the case table only names the class as
        // a string.
        auto* vehicle = dynamic_cast<AppLib::EnemyVehicle*>(Add<GameObject>(c.kind));
        // The state is set directly on whichever class the object turns out to be, since each
        // class has its own mState.
        if (auto* pillbug = dynamic_cast<MiniPillBug*>(vehicle))
            pillbug->mState = c.state;
        else
            dynamic_cast<TurtleSub*>(vehicle)->mState = c.state;
        // A count taken before the hits, so only this case's blocked sounds are measured.
        const int soundsBefore = world.PlayedCount(kBlockedSound);
        Hit(vehicle, GameObject::FLAG_PLAYER_SHOT);
        Hit(vehicle, GameObject::FLAG_LIMB);
        // Blocked means both hits are refused (60). Open means both land: 60 - 5 - 5 = 50.
        EXPECT_EQ(vehicle->GetHitPoints(), c.blocks ? 60 : 50);
        // One blocked sound for each refused hit, two in all, and none when open.
        EXPECT_EQ(world.PlayedCount(kBlockedSound) - soundsBefore, c.blocks ? 2 : 0);
        // The head's hit of 1 is expected to kill even a closed vehicle.
        vehicle->TakeHit(head, 1, 0, 0);
        EXPECT_TRUE(vehicle->IsKilled()) << "the head deals its contact damage";
        world.Update(60);
    }
}

TEST_F(ClosingVehicleTest, ThePillbugSwimsThenRollsTwoSecondsAtEightTimesItsSpeedBesideThePlayer)
{
    auto* pillbug = Add<MiniPillBug>("MiniPillBug");
    EXPECT_EQ(pillbug->mState, AppLib::PILLBUG_BALLED);
    EXPECT_EQ(pillbug->GetAnim()->GetCurrentLabel(), "balled");
    // The first balled wait must end within 201 updates.
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_UNROLLING, 201));
    EXPECT_EQ(pillbug->GetAnim()->GetCurrentLabel(), "ball out");
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_SWIMMING));
    EXPECT_EQ(pillbug->GetAnim()->GetCurrentLabel(), "swim");
    // The swim timer is expected to start at about two seconds.
    EXPECT_NEAR(pillbug->mStateTimer, 2.0f, 0.011f);
    EXPECT_FLOAT_EQ(pillbug->GetTargetSpeed(), 0.45f);
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_CURLING, 201));
    EXPECT_EQ(pillbug->GetAnim()->GetCurrentLabel(), "ball in");
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_BALLED));
    EXPECT_NEAR(pillbug->mStateTimer, 2.0f, 0.011f);
    // Rolling uses eight times the swim speed: 0.45 x 8 = 3.6.
    EXPECT_FLOAT_EQ(pillbug->GetTargetSpeed(), 0.45f * 8);
    // The roll side must be set, since it picks the offset checked below.
    ASSERT_NE(pillbug->mRollSide, 0);

    // Four degrees an update bring it onto its course within 45 updates.
    world.Update(45);
    const Vec2 at = pillbug->GetWorldPos();
    // toPlayer only feeds the failure message.
    const float toPlayer = std::atan2(100 - at.y, 500 - at.x);
    // Side 1 means the expected heading is the angle to the head minus a quarter turn. Any other
    // side adds a quarter turn. Either way it runs beside the player, not at it.
    const float side = pillbug->mRollSide == 1 ? -kPi / 2 : kPi / 2;
    // std::remainder wraps the difference into [-pi, pi], so a heading off by a whole turn still
    // passes. The tolerance is 0.08 radians.
    EXPECT_NEAR(std::remainder(pillbug->mAngle - pillbug->AngleToPoint(500, 100) - side, 2 * kPi), 0.0f, 0.08f)
        << toPlayer;
    // Frozen while balled it keeps its full speed.
    pillbug->Freeze(1.0f);
    // A freeze while balled does not take hold.
    EXPECT_FALSE(pillbug->IsFrozen());
}

TEST_F(ClosingVehicleTest, AShockOpensABalledPillbugAtOnceAndItSwimsOnceTheShockIsOver)
{
    auto* pillbug = Add<MiniPillBug>("MiniPillBug");
    // A half-second shock. The check comes after a single update.
    pillbug->ShockFor(0.5f);
    world.Update();
    EXPECT_EQ(pillbug->mState, AppLib::PILLBUG_UNROLLING);
    EXPECT_EQ(pillbug->GetAnim()->GetCurrentLabel(), "ball out");
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_SWIMMING));
    // By the time it swims, the shock has run out.
    EXPECT_FALSE(pillbug->IsShocked());
    EXPECT_NEAR(pillbug->mStateTimer, 2.0f, 0.011f);
    // Swimming, a freeze slows it.
    pillbug->Freeze(1.0f);
    EXPECT_TRUE(pillbug->IsFrozen());
}

TEST_F(ClosingVehicleTest, AnOwnerOpensAClosedPillbugAndStopsItsTimer)
{
    auto* pillbug = Add<MiniPillBug>("MiniPillBug");
    auto owner = std::make_unique<ProbeObject>();
    // Setting an owner opens it at once, with no update needed.
    pillbug->SetOwner(owner.get());
    EXPECT_EQ(pillbug->mState, AppLib::PILLBUG_UNROLLING);
    ASSERT_TRUE(RunUntil(pillbug, AppLib::PILLBUG_SWIMMING));
    // 300 updates with an owner leave the swim timer where it started.
    world.Update(300);
    EXPECT_EQ(pillbug->mState, AppLib::PILLBUG_SWIMMING);
    EXPECT_NEAR(pillbug->mStateTimer, 2.0f, 0.011f);
    // The owner is cleared before the local owner object is destroyed at the end of the test.
    pillbug->SetOwner(nullptr);
}

TEST_F(ClosingVehicleTest, TheTurtleAsksToComeOutAfterATenthAndComesOutAtTheLoopsEnd)
{
    auto* turtle = Add<TurtleSub>("TurtleSub");
    EXPECT_EQ(turtle->GetAnim()->GetCurrentLabel(), "idle while in");
    // After 9 updates it has not yet asked to come out. After 11 updates in all, it has.
    world.Update(9);
    EXPECT_EQ(turtle->mNextState, AppLib::TURTLE_HIDDEN);
    world.Update(2);
    EXPECT_EQ(turtle->mNextState, AppLib::TURTLE_APPEARING);
    // The state waits for the four-frame idle loop to finish, even after the request.
    EXPECT_EQ(turtle->mState, AppLib::TURTLE_HIDDEN) << "the idle loop is still playing";
    ASSERT_TRUE(RunUntil(turtle, AppLib::TURTLE_APPEARING));
    EXPECT_EQ(turtle->GetAnim()->GetCurrentLabel(), "appear");

    // The radius grows from 0.45 to 0.75 of the stored one while it appears.
    const float stored = turtle->mRadius;
    ASSERT_GT(stored, 0.0f);
    // The radius starts at 0.45 of the stored one. Each update may not shrink it, within 1e-4.
    float last = 0.45f * stored;
    while (turtle->mState == AppLib::TURTLE_APPEARING) {
        EXPECT_GE(turtle->GetRadius(), last - 1e-4f);
        last = turtle->GetRadius();
        world.Update();
    }
    // Growth must pass 0.6 of the stored radius before appearing ends.
    EXPECT_GT(last, 0.6f * stored);
    EXPECT_EQ(turtle->mState, AppLib::TURTLE_OUT);
    EXPECT_NEAR(turtle->GetRadius(), 0.75f * stored, 1e-4f);
    // Up to 500 updates are allowed for the turtle to go back into hiding.
    ASSERT_TRUE(RunUntil(turtle, AppLib::TURTLE_HIDDEN, 500));
    EXPECT_NEAR(turtle->GetRadius(), 0.45f * stored, 1e-4f);
}

TEST_F(ClosingVehicleTest, AShockBringsTheTurtleOutAtOnce)
{
    auto* turtle = Add<TurtleSub>("TurtleSub");
    turtle->ShockFor(0.3f);
    world.Update();
    EXPECT_EQ(turtle->mState, AppLib::TURTLE_APPEARING);
    ASSERT_TRUE(RunUntil(turtle, AppLib::TURTLE_OUT));
    EXPECT_FALSE(turtle->IsShocked());
}

TEST_F(ClosingVehicleTest, ATurtleWithoutItsAppearLabelCountsAsAllTheWayOut)
{
    auto* turtle = Add<TurtleSub>("TurtleSub");
    // Releasing the anim leaves the turtle with no appear label to measure against.
    turtle->ReleaseAnim(nullptr);
    // Appearing without the label counts as fully out (1). Hiding counts as fully in (0).
    for (const auto& [state, fraction] : { std::pair { AppLib::TURTLE_APPEARING, 1.0f },
             std::pair { AppLib::TURTLE_HIDING, 0.0f } }) {
        turtle->mState = state;
        world.Update();
        EXPECT_EQ(turtle->mOutFraction, fraction) << state;
        EXPECT_TRUE(std::isfinite(turtle->GetRadius()));
    }
}

} // namespace
