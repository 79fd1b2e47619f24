// The speedy kinds: the sound they make on joining a board, and the
// superfast sub's speed by its distance to the player.

#include "src/vehicles/speedysub.h"

#include "src/objectfactory.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::SuperfastSub;

// Registered as "SOUND_SPEEDY" so plays can be picked out of the world's sound calls.
constexpr int kSpeedySound = 41;

class SpeedyTest : public BoardTest {
protected:
    SpeedyTest() { world.resources->AddLoadedSound("SOUND_SPEEDY", kSpeedySound); }

    // Sets the board's mPlayer as well, which the superfast sub measures its distance against.
    TestPlayer* AddPlayer(float x, float y)
    {
        auto* player = new TestPlayer();
        player->SetPosXY(x, y);
        board.AddObject(player, true);
        board.mPlayer = player;
        return player;
    }
    // A superfast sub of the "Speed" at the point, heading right and
    // steering nowhere.
    SuperfastSub* AddSuperfast(float speed, float x, float y)
    {
        auto* sub = dynamic_cast<SuperfastSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("SuperfastSub", true, false));
        EXPECT_NE(sub, nullptr);
        sub->mBaseSpeed = speed;
        sub->SetPosXY(x, y);
        // Steering is switched off before it joins, so only its speed changes while the heading
        // stays put.
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        // The angle is set after AddObject, heading right.
        sub->SetAngle(0);
        return sub;
    }
    // Counts every speedy sound the world has recorded so far, not just new ones.
    int SpeedySounds() const
    {
        return static_cast<int>(std::count_if(world.Sounds().begin(), world.Sounds().end(),
            [](const SoundCall& call) { return call.id == kSpeedySound; }));
    }
};

TEST_F(SpeedyTest, EachSpeedyKindSoundsOnceOnJoiningAtAPitchWithinTwoSemitones)
{
    AddPlayer(500, 400);
    for (const char* kind : { "SpeedySub", "SpeedyPlane", "SuperfastSub", "SuperfastPlane" }) {
        SCOPED_TRACE(kind);
        // Made but not yet on a board, so the sound can be tied to joining.
        GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(kind, false, false);
        ASSERT_NE(made, nullptr);
        made->SetPosXY(100, 100);
        // Both counts are taken just before AddObject, so the single new call is the one joining
        // makes.
        const size_t before = world.Sounds().size();
        const int heard = SpeedySounds();
        board.AddObject(made, true);
        ASSERT_EQ(world.Sounds().size(), before + 1);
        const SoundCall& call = world.Sounds().back();
        EXPECT_EQ(call.id, kSpeedySound);
        EXPECT_GE(call.pitch, -2.0f);
        EXPECT_LE(call.pitch, 2.0f);
        EXPECT_FALSE(call.loop);
        // Ten more updates must add no further speedy sound.
        world.Update(10);
        EXPECT_EQ(SpeedySounds(), heard + 1) << "only on joining";
        // Killed and updated once so it is removed before the next kind joins.
        made->SetDead(true);
        world.Update();
    }
}

TEST_F(SpeedyTest, TheSuperfastSubsSpeedFollowsItsDistanceToThePlayerAtOnce)
{
    // With a base speed of 2.0 at height 768, 300 and beyond give 1.5 and 150 or nearer give 3.0;
    // 225 is midway and so is its 2.25; at height 1536 every distance doubles for the same speeds.
    const struct {
        int screenHeight;
        float distance;
        float speed;
    } cases[] = {
        { 768, 400, 1.5f },
        { 768, 300, 1.5f },
        { 768, 225, 2.25f },
        { 768, 150, 3.0f },
        { 768, 100, 3.0f },
        { 1536, 800, 1.5f },
        { 1536, 600, 1.5f },
        { 1536, 450, 2.25f },
        { 1536, 300, 3.0f },
    };
    TestPlayer* player = AddPlayer(0, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenHeight) + " " + std::to_string(c.distance));
        // Only the screen height changes between cases; the width stays 1024.
        world.fakes.system.SetScreenSize(1024, c.screenHeight);
        SuperfastSub* sub = AddSuperfast(2.0f, 0, 400);
        player->SetPosXY(c.distance, 400);
        // Starting far below every expected speed, so any easing toward the target would show
        // after one update.
        sub->mSpeed = 0.5f;
        sub->mTargetSpeed = 0.5f;
        sub->Update();
        // After a single Update both the speed and its target equal the case's value.
        EXPECT_FLOAT_EQ(sub->GetSpeed(), c.speed) << "no acceleration";
        EXPECT_FLOAT_EQ(sub->GetTargetSpeed(), c.speed);
        // Removed before the next case's sub is added at the same point.
        sub->SetDead(true);
        world.Update();
    }
}

// With no mPlayer, neither speed nor target moves over five updates.
TEST_F(SpeedyTest, WithoutAPlayerTheSuperfastSubKeepsItsSpeed)
{
    SuperfastSub* sub = AddSuperfast(2.0f, 500, 400);
    sub->mSpeed = 0.8f;
    sub->mTargetSpeed = 0.8f;
    world.Update(5);
    EXPECT_FLOAT_EQ(sub->GetSpeed(), 0.8f);
    EXPECT_FLOAT_EQ(sub->GetTargetSpeed(), 0.8f);

    // Not on any board at all, its Update still leaves the target speed alone.
    SuperfastSub offBoard;
    offBoard.mBaseSpeed = 2.0f;
    offBoard.mSpeed = 0.8f;
    offBoard.mTargetSpeed = 0.8f;
    offBoard.Update();
    EXPECT_FLOAT_EQ(offBoard.GetTargetSpeed(), 0.8f);
}

} // namespace
