// The enemy vehicle base, shown on the basic sub: turning toward the player,
// the speed-up far from the view's centre, bubbles under water, wrapping
// ahead on land, the wobble, the anim restart, the shot sound and the
// damage layers.

#include "src/vehicles/vehicle.h"

#include "src/bubble.h"
#include "src/vehicles/sub.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyVehicle;
using AppLib::GameObject;
using AppLib::Sub;

constexpr float kPi = static_cast<float>(M_PI);
// The turn each update makes outside the dead zone in the tests below.
constexpr float kTurnStep = 0.0174533f;

class VehicleTest : public BoardTest {
protected:
    // A sub without an anim on the board at (500, 400), heading as given,
    // standing still so that only its turning changes its heading.
    Sub* AddSub(float heading = 0)
    {
        // Turning is off while the sub joins so it keeps the given heading, then back on so
        // updates turn it. With zero speed it stays at (500, 400), where AddPlayerToward measures
        // from.
        auto* sub = new Sub();
        sub->SetPosXY(500, 400);
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        sub->SetTurnToTarget(true);
        sub->SetAngle(heading);
        sub->mSpeed = 0;
        sub->mTargetSpeed = 0;
        return sub;
    }
    // The player's object on the board at the point.
    TestPlayer* AddPlayer(float x, float y) { return AddTestPlayer(board, x, y); }
    // The player 300 units from the sub's position in the direction.
    TestPlayer* AddPlayerToward(const Sub& sub, float direction)
    {
        // Angles grow with y upward on screen, so y is reduced by 300 sin. This matches the
        // atan2(-dy, dx) the first test expects.
        return AddPlayer(sub.mPos.x + 300 * std::cos(direction), sub.mPos.y - 300 * std::sin(direction));
    }
    // Takes the case's objects off the board (the board keeps its player
    // pointer until told).
    void EndCase(Sub* sub, TestPlayer* player)
    {
        // Clearing the board's player first stops later cases from aiming at this dead player.
        board.mPlayer = nullptr;
        sub->SetDead(true);
        player->SetDead(true);
        world.Update();
    }
    // The bubbles on the board or waiting to join it.
    int CountBubbles()
    {
        int count = 0;
        // A bubble emitted this update may still be pending, so both lists are counted.
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list)
                count += object->mClassName == "bubble" ? 1 : 0;
        }
        return count;
    }

    // Bubbles of the tests: plain objects, whatever the game registers.
    ScopedObjectClass bubbleClass { "Bubble", []() -> GameObject* { return new ProbeObject(); } };
};

TEST_F(VehicleTest, AVehicleHeadsForThePlayerAndFacesItOnJoining)
{
    AddPlayer(200, 100);
    auto* sub = new Sub();
    sub->SetPosXY(500, 400);
    board.AddObject(sub, true);
    // From (500, 400) the player at (200, 100) is 300 left and 300 up, giving atan2(300, -300),
    // three quarters of pi, so the sub faces left and is mirrored.
    EXPECT_FLOAT_EQ(sub->mAngle, std::atan2(300.0f, -300.0f));
    EXPECT_TRUE(sub->mFlipY) << "facing left at once";
    EXPECT_EQ(sub->GetCompendiumCategory(), 3);
    EXPECT_EQ(sub->AsEnemyVehicle(), sub);

    // Without a player, joining resets a preset heading of 2.0 to 0.
    board.mPlayer = nullptr;
    auto* second = new Sub();
    second->SetAngle(2.0f);
    board.AddObject(second, true);
    EXPECT_EQ(second->mAngle, 0.0f) << "without a player it heads along +x";
}

TEST_F(VehicleTest, EachUpdateTurnsOneFullStepTowardThePlayerOutsideTheDeadZone)
{
    // Within 0.005 of the target there is no turn. At 0.02 or at 2.0 away, the sub turns exactly
    // one step.
    const struct {
        float heading;
        float target;
        float turn;
    } cases[] = {
        { 0.5f, 0.5f + 0.005f, 0.0f },
        { 0.5f, 0.5f - 0.005f, 0.0f },
        { 0.5f, 0.5f + 0.02f, kTurnStep },
        { 0.5f, 0.5f - 0.02f, -kTurnStep },
        { 1.0f, 1.0f + 2.0f, kTurnStep },
        // Across pi: the short way round, upward through it.
        { 3.1f, -3.1f, kTurnStep },
        { -3.1f, 3.1f, -kTurnStep },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", target " << c.target);
        Sub* sub = AddSub(c.heading);
        TestPlayer* player = AddPlayerToward(*sub, c.target);
        world.Update();
        EXPECT_NEAR(sub->mAngle - c.heading, c.turn, 1e-6f);
        EndCase(sub, player);
    }
}

TEST_F(VehicleTest, AnOwnedShockedOrKilledVehicleDoesNotTurn)
{
    const char* states[] = { "owned", "shocked", "killed" };
    // Each state is applied to a fresh sub with the player 1.0 radian off its heading, so any turn
    // would show.
    for (const std::string state : states) {
        SCOPED_TRACE(state);
        Sub* sub = AddSub(0);
        sub->mSpeed = 0.6f;
        sub->mTargetSpeed = 0.6f;
        TestPlayer* player = AddPlayerToward(*sub, 1.0f);
        if (state == "owned")
            sub->SetOwner(player);
        else if (state == "shocked")
            sub->Shock(1.0f, nullptr);
        else
            sub->mHitPoints = 0;
        world.Update();
        EXPECT_EQ(sub->mAngle, 0.0f);
        // A wreck at 0.6 speed still moves right along heading 0, though it does not turn.
        if (state == "killed") {
            EXPECT_GT(sub->mPos.x, 500.0f) << "a wreck drifts on along its heading";
        }
        EndCase(sub, player);
    }
}

TEST_F(VehicleTest, FarFromTheViewsCentreAVehicleSpeedsUpToHalfAsFastAgain)
{
    Sub* sub = AddSub();
    // With the camera at 512 the view's centre is x 512, so each distance is measured from it.
    // Both sides must give the same value.
    board.mCameraPos.x = 512;
    const struct {
        float distance;
        float multiplier;
    } cases[] = { { 0, 1.0f }, { 170, 1.0f }, { 341, 1.25f }, { 512, 1.5f }, { 2000, 1.5f } };
    for (const auto& c : cases) {
        for (const float side : { -1.0f, 1.0f }) {
            sub->mPos.x = 512 + side * c.distance;
            EXPECT_FLOAT_EQ(sub->GetSpeedMultiplier(), c.multiplier) << c.distance * side;
        }
    }
    // The view's left edge stops at 0: with the camera at 100 the centre is
    // still at 512.
    board.mCameraPos.x = 100;
    sub->mPos.x = 512 + 341;
    EXPECT_FLOAT_EQ(sub->GetSpeedMultiplier(), 1.25f);

    // With turning off, or off the board, the multiplier stays 1.0 whatever the distance.
    sub->SetTurnToTarget(false);
    EXPECT_EQ(sub->GetSpeedMultiplier(), 1.0f) << "only a vehicle turning to its target";
    Sub offBoard;
    offBoard.mPos.x = 5000;
    EXPECT_EQ(offBoard.GetSpeedMultiplier(), 1.0f);
}

TEST_F(VehicleTest, UnderWaterAVehicleReleasesABubbleEverySeventhOfATenthOfASecond)
{
    board.underwater = true;
    AddPlayer(100, 100);
    Sub* sub = AddSub();
    ASSERT_TRUE(sub->mFlags & EnemyVehicle::FLAG_UNDERWATER);
    // Far off at -5000 the sub shows that under water its x is never wrapped.
    sub->mPos.x = -5000;
    std::vector<int> bubbleUpdates;
    for (int update = 1; update <= 24; ++update) {
        const int before = CountBubbles();
        world.Update();
        if (CountBubbles() > before)
            bubbleUpdates.push_back(update);
    }
    // At the default update rate a bubble comes every eighth update.
    EXPECT_EQ(bubbleUpdates, (std::vector<int> { 8, 16, 24 }));
    EXPECT_EQ(sub->mPos.x, -5000.0f) << "under water nothing wraps";
}

TEST_F(VehicleTest, AtLongUpdatesABubbleComesWithEveryUpdate)
{
    // At 10 updates a second each update outlasts the bubble interval, yet exactly one bubble is
    // added per update.
    world.fakes.system.SetUpdatesPerSecond(10);
    board.underwater = true;
    AddSub();
    for (int update = 1; update <= 3; ++update) {
        world.Update();
        EXPECT_EQ(CountBubbles(), update);
    }
}

TEST_F(VehicleTest, ABubbleLeavesTheTailBackwardsQueuedOnTheBoard)
{
    board.underwater = true;
    for (const float heading : { 0.5f, 2.5f, -1.2f }) {
        SCOPED_TRACE(heading);
        Sub* sub = AddSub(heading);
        sub->SetRadius(40);
        // For radius 40 the bubble point lies 30 behind the centre, which is 0.75 of the radius.
        sub->InitBubbleOffset();
        EXPECT_FLOAT_EQ(sub->mBubbleOffset.x, -30.0f);
        for (int i = 0; i < 20; ++i) {
            board.mPendingObjects.clear();
            sub->EmitBubble();
            ASSERT_EQ(board.mPendingObjects.size(), 1u);
            GameObject* bubble = board.mPendingObjects[0];
            // The bubble leaves 30 behind along the heading, with y flipped as in AddPlayerToward,
            // and travels at heading plus pi.
            EXPECT_NEAR(bubble->mPos.x, 500 - 30 * std::cos(heading), 1e-3f);
            EXPECT_NEAR(bubble->mPos.y, 400 + 30 * std::sin(heading), 1e-3f);
            EXPECT_FLOAT_EQ(bubble->mAngle, heading + kPi);
            EXPECT_GE(bubble->GetSpeed(), 7.0f / 30.0f);
            EXPECT_LE(bubble->GetSpeed(), 0.5f);
            EXPECT_GE(bubble->GetScale().x, 0.28f - 1e-6f);
            EXPECT_LE(bubble->GetScale().x, 0.42f + 1e-6f);
            EXPECT_EQ(bubble->GetZOrder(), 30);
            // Bubbles taken from the pending list never joined the board, so the test deletes them
            // itself.
            delete bubble;
        }
        board.mPendingObjects.clear();
        sub->SetDead(true);
        world.Update();
    }
}

TEST_F(VehicleTest, ABubbleIsDrawnAtAnOpacityBetweenAQuarterAndWhole)
{
    // Only within this scope does emission make the game's bubble, so its opacity can be read.
    ScopedObjectClass realBubbles { "Bubble", []() -> GameObject* { return new AppLib::Bubble(); } };
    board.underwater = true;
    Sub* sub = AddSub();
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        board.mPendingObjects.clear();
        sub->EmitBubble();
        ASSERT_EQ(board.mPendingObjects.size(), 1u);
        auto* bubble = dynamic_cast<AppLib::Bubble*>(board.mPendingObjects[0]);
        ASSERT_NE(bubble, nullptr);
        lowest = std::min(lowest, bubble->mOpacity);
        highest = std::max(highest, bubble->mOpacity);
        delete bubble;
    }
    board.mPendingObjects.clear();
    EXPECT_GE(lowest, 0.25f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, highest) << "each bubble its own";
}

TEST_F(VehicleTest, AVehicleSortedByHeightWrapsClearOfALevelMember)
{
    // The view starts at 2000 - 512 = 1488, so wrapping ahead lands at 1488 + 1.2 × 1024 = 2716.8,
    // on top of the building.
    AddPlayer(2000, 300);
    board.mCameraPos.x = 2000;
    // A building where the vehicle lands when it wraps ahead.
    auto* building = new ProbeObject();
    building->SetPosXY(2716.8f, 350);
    building->SetRadius(50);
    building->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    board.AddObject(building, true);
    const struct {
        bool sorted;
        float x;
    } cases[] = { { false, 2716.8f }, { true, 2716.8f + 40 + 50 * 1.1f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sorted);
        Sub* sub = AddSub(0.3f);
        sub->SetRadius(40);
        if (c.sorted)
            sub->mFlags |= GameObject::FLAG_SORT_BY_Y;
        sub->mPos = { 1280, 350 };
        sub->WrapAhead();
        EXPECT_NEAR(sub->mPos.x, c.x, 1e-3f);
        sub->SetDead(true);
        world.Update();
    }
}

TEST_F(VehicleTest, WithoutABoardOrABubbleClassNoBubbleIsMade)
{
    // Off the board every call does nothing and the position stays at the origin.
    Sub offBoard;
    offBoard.EmitBubble();
    offBoard.CheckFallenBehind();
    offBoard.WrapAhead();
    offBoard.TurnToPlayer();
    EXPECT_EQ(offBoard.mPos.x, 0.0f);

    // A null maker for "Bubble" means eight updates under water, which would otherwise release one
    // bubble, produce none.
    ScopedObjectClass noBubbles { "Bubble", nullptr };
    board.underwater = true;
    AddSub();
    world.Update(8);
    EXPECT_EQ(CountBubbles(), 0);
}

TEST_F(VehicleTest, OnLandNoBubbleRisesAndAVehicleLeftBehindWrapsAhead)
{
    AddPlayer(2000, 300);
    board.mCameraPos.x = 2000;
    Sub* behind = AddSub(0.3f);
    behind->mPos = { 1280, 350 };
    // The push of 4 in y is applied during the update, so after wrapping y is 354. The push
    // velocity and spin are then cleared.
    behind->Push(0, 4, false);
    behind->SetSpin(0.2f, false);
    // Ten units further right, this sub is not left behind and stays where it is.
    Sub* near = AddSub(0.3f);
    near->mPos = { 1290, 350 };
    world.Update();
    EXPECT_EQ(CountBubbles(), 0);
    EXPECT_NEAR(behind->mPos.x, 2716.8f, 1e-3f);
    EXPECT_NEAR(behind->mPos.y, 350 + 4, 1e-3f) << "the height it had";
    EXPECT_EQ(behind->GetPushVelocity().x, 0.0f);
    EXPECT_EQ(behind->GetPushVelocity().y, 0.0f);
    EXPECT_EQ(behind->GetSpin(), 0.0f);
    EXPECT_NEAR(behind->mAngle, behind->AngleTo(board.mPlayer), 1e-5f) << "facing the player again";
    EXPECT_EQ(near->mPos.x, 1290.0f);

    // Without the wrap-ahead flag, a sub at x 0, well behind, stays put.
    behind->ClearFlags(EnemyVehicle::FLAG_WRAP_AHEAD);
    behind->mPos.x = 0;
    world.Update();
    EXPECT_EQ(behind->mPos.x, 0.0f) << "only a vehicle that wraps ahead";
}

TEST_F(VehicleTest, AWobbleShakesThePictureButNotTheCourse)
{
    Sub* sub = AddSub(0.4f);
    sub->SetTurnToTarget(false);
    // A wobble of 0.4 gives 41 updates where the drawn angle is within 0.02 pi of the heading but
    // differs from it. On the 42nd update the drawn angle equals the heading, which never moves.
    sub->mHitWobbleTimer = 0.4f;
    for (int update = 1; update <= 42; ++update) {
        world.Update();
        SCOPED_TRACE(update);
        EXPECT_FLOAT_EQ(sub->mAngle, 0.4f);
        if (update <= 41) {
            EXPECT_NE(sub->GetAngle(), sub->mAngle);
            EXPECT_LE(std::fabs(sub->GetAngle() - sub->mAngle), 0.02f * kPi + 1e-6f);
        } else {
            EXPECT_EQ(sub->GetAngle(), sub->mAngle);
        }
    }
}

TEST_F(VehicleTest, AShotSoundComesFromTheVehiclesSideAtAVariedPitch)
{
    Sub* sub = AddSub();
    sub->mPos.x = 900;
    // At x 900 the sub is off the view's centre, so its pan is non-zero, and each shot takes that
    // pan.
    const float pan = sub->GetSoundPan();
    ASSERT_NE(pan, 0.0f);
    std::vector<float> pitches;
    for (int i = 0; i < 50; ++i) {
        AnimLib::AnimCallbackInfo info;
        info.soundName = "SOUND_SHOT";
        sub->AnimSound(nullptr, &info);
        EXPECT_EQ(info.pan, pan);
        // The pitch is drawn within ±4 and varies between shots.
        EXPECT_GE(info.pitch, -4.0f);
        EXPECT_LE(info.pitch, 4.0f);
        pitches.push_back(info.pitch);
    }
    EXPECT_NE(pitches.front(), pitches.back());

    AnimLib::AnimCallbackInfo other;
    // Only the exact name "SOUND_SHOT" is touched; a longer name keeps pan and pitch at 0.
    other.soundName = "SOUND_SHOTS";
    sub->AnimSound(nullptr, &other);
    EXPECT_EQ(other.pan, 0.0f);
    EXPECT_EQ(other.pitch, 0.0f);
}

TEST_F(VehicleTest, SettingAnAnimRestartsItLoopingAndPlacesTheBubblePoint)
{
    world.AddAnim("vehicle", MakeBakedTemplate(NumberedFrames(3), { { "later", { 2, 1 } } }));
    Sub sub;
    // Setting an anim starts it looping at frame 0 and sets the bubble offset from the radius.
    sub.SetAnimByName("vehicle");
    AnimLib::Anim* anim = sub.GetAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->IsStopped());
    EXPECT_EQ(anim->GetFrame(), 0);
    EXPECT_TRUE(anim->IsLooping());
    EXPECT_FLOAT_EQ(sub.mBubbleOffset.x, -0.75f * sub.GetRadius());

    // A label jump to frame 2 shows that RestartAnim resets to frame 0 and keeps it playing.
    anim->PlayLabel(false, "later");
    sub.RestartAnim();
    EXPECT_EQ(anim->GetFrame(), 0);
    EXPECT_FALSE(anim->IsStopped());

    world.AddAnim("frameless", MakeBakedTemplate({}));
    sub.SetAnimByName("frameless");
    ASSERT_NE(sub.GetAnim(), nullptr);
    EXPECT_TRUE(sub.GetAnim()->IsStopped()) << "nothing to play";

    // An unknown name leaves no anim, and RestartAnim and ShowDamageLayer are called with none.
    sub.SetAnimByName("no such anim");
    EXPECT_EQ(sub.GetAnim(), nullptr);
    sub.RestartAnim();
    sub.ShowDamageLayer();
}

TEST_F(VehicleTest, TheDamageLayerShowsTheThirdOfTheHitPointsLost)
{
    world.AddAnim("layers",
        MakeBakedTemplate({ { MarkerRecord("damage0", 0, 0), MarkerRecord("damage1", 0, 0),
            MarkerRecord("damage2", 0, 0) } }));
    Sub sub;
    sub.SetAnimByName("layers");
    const struct {
        int max;
        int hitPoints;
        int shown;
    } cases[] = { { 90, 90, 0 }, { 90, 61, 0 }, { 90, 60, 1 }, { 90, 30, 2 }, { 90, -1, 2 }, { 0, 0, 0 },
        { 90, 120, 0 } };
    for (const auto& c : cases) {
        sub.mMaxHitPoints = c.max;
        sub.mHitPoints = c.hitPoints;
        sub.ShowDamageLayer();
        const std::vector<std::string>& hidden = sub.GetAnim()->mHiddenNames;
        for (int i = 0; i < 3; ++i) {
            const bool isHidden
                = std::find(hidden.begin(), hidden.end(), "damage" + std::to_string(i)) != hidden.end();
            // Every damage layer except the shown one is listed in the anim's hidden names.
            EXPECT_EQ(isHidden, i != c.shown) << c.hitPoints << " of " << c.max << ", layer " << i;
        }
    }
    EXPECT_EQ(sub.mMaxHitPoints, 120) << "raised to the hit points";
}

} // namespace
