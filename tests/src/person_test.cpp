// Pedestrians: made by name, assembled with part colours from the tables
// and a voice from the frame's markers; standing until the player comes
// near, running and drifting, blocked, removed far from the view, waiting
// and falling from a window, landing and running; screams by voice, the
// idle ends, tinted drawing and hits that change nothing.

#include "src/person.h"

#include "street_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Person;

// One update's share of time in the fall-delay check: waited updates times 0.01 should equal the
// delay.
constexpr float kStep = 0.01f;

// The colours of each part, as the tables list them.
const std::map<std::string, std::vector<Color>>& PartTables()
{
    // Legs, hair and skin have five colours each and body has ten; the assembly test expects all
    // of them, and only them, over 300 people.
    static const std::map<std::string, std::vector<Color>> tables = {
        { "legs",
            { { 53, 71, 162 }, { 122, 125, 127 }, { 72, 39, 30 }, { 152, 131, 111 }, { 95, 102, 119 } } },
        { "body",
            { { 255, 255, 255 }, { 30, 30, 30 }, { 220, 30, 30 }, { 145, 230, 250 }, { 20, 60, 130 },
                { 130, 130, 130 }, { 115, 205, 90 }, { 185, 165, 90 }, { 255, 240, 100 },
                { 150, 65, 195 } } },
        { "hair", { { 190, 93, 7 }, { 76, 43, 14 }, { 232, 201, 30 }, { 0, 0, 0 }, { 111, 82, 11 } } },
        { "skin",
            { { 190, 150, 115 }, { 223, 197, 174 }, { 125, 95, 69 }, { 74, 46, 22 }, { 235, 219, 206 } } },
    };
    return tables;
}

class PersonTest : public StreetTest {
protected:
    // A person of the anim on the board at the point, joined.
    Person* AddPerson(float x, float y, const std::string& anim = "test/runner")
    {
        // Making by name can fail, so null is passed on for the callers' ASSERT.
        Person* person = world.Make<Person>("person");
        if (!person)
            return nullptr;
        // An empty name leaves the person without an animation, which the removal test uses so the
        // runner counts as on screen anywhere.
        if (!anim.empty())
            person->SetAnimByName(anim);
        person->SetPosXY(x, y);
        board.AddObject(person, true);
        return person;
    }
    // Updates the person the number of times.
    static void Run(Person& person, int updates)
    {
        for (int i = 0; i < updates; ++i)
            person.Update();
    }
    // An obstacle where a runner at the point looks for one: a circle 200
    // pixels ahead, 76.8 pixels up, that the runner collides with.
    ProbeObject* AddObstacleAhead(Vec2 at)
    {
        auto* obstacle = new ProbeObject();
        obstacle->mFlags = GameObject::FLAG_ENEMY;
        obstacle->mCollideFlags = GameObject::FLAG_SORT_BY_Y;
        obstacle->SetRadius(30.0f);
        // The same 150 and 76.8 offsets are used by keepAhead in the landing test to hold the
        // obstacle in place as the person runs.
        obstacle->SetPosXY(at.x + 150.0f, at.y - 76.8f);
        board.AddObject(obstacle, true);
        return obstacle;
    }
    // The sounds asked for of the person's screams (either voice).
    int Screams() const
    {
        // Each voice has three scream ids in a row from its base, so each loop pass counts one id
        // of each voice.
        int count = 0;
        for (int i = 0; i < 3; ++i)
            count += world.PlayedCount(StreetWorld::kScreamMale + i)
                + world.PlayedCount(StreetWorld::kScreamFemale + i);
        return count;
    }
};

// An empty label when there is no anim, so anim-less people can be checked without a null
// dereference.
std::string CurrentLabel(GameObject& object)
{
    return object.GetAnim() ? object.GetAnim()->GetCurrentLabel() : "";
}

// ---------------------------------------------------------------------------
// Set-up

TEST_F(PersonTest, APersonIsMadeByNameAsAYSortedFigureThatCollidesButDamagesNothing)
{
    // Made with a capital here and in lower case in AddPerson; both are expected to give a person.
    Person* person = world.Make<Person>("Person");
    ASSERT_NE(person, nullptr);

    EXPECT_EQ(person->mFlags, GameObject::FLAG_SORT_BY_Y);
    EXPECT_EQ(person->mCollideFlags, 3u);
    EXPECT_EQ(person->mDamageFlags, 0u);
    EXPECT_EQ(person->mZOrder, 32);
    EXPECT_EQ(person->GetHitPoints(), 1);
    EXPECT_EQ(person->mMaxHitPoints, 1);
    EXPECT_EQ(person->GetDamage(), 0);
    EXPECT_EQ(person->mState, Person::STATE_STANDING);
    EXPECT_TRUE(person->mDriftY);
    // 600 before it joins a board; on a board the ground becomes 660.
    EXPECT_FLOAT_EQ(person->mGroundY, 600.0f);
    EXPECT_EQ(person->GetAnim(), nullptr);
    // Never added to the board, so the test deletes it itself.
    delete person;
}

TEST_F(PersonTest, AssemblyPlaysIdleAndDrawsEveryPartColourFromItsTable)
{
    std::map<std::string, std::set<uint32_t>> seen;
    // Assembly picks idle at a speed from 0.8 to 1.2 and one colour per part; 300 people make
    // every one of the ten body colours likely to come up.
    for (int i = 0; i < 300; ++i) {
        Person person;
        person.SetAnimByName("test/runner");
        ASSERT_NE(person.GetAnim(), nullptr);
        EXPECT_EQ(CurrentLabel(person), "idle");
        EXPECT_EQ(person.GetAnim()->mListener, &person);
        EXPECT_GE(person.GetAnim()->mSpeed, 0.8f);
        EXPECT_LE(person.GetAnim()->mSpeed, 1.2f);
        ASSERT_EQ(person.mPartColors.size(), 4u);
        for (const auto& [part, colour] : person.mPartColors)
            seen[part].insert(colour.ToInt());
    }
    // Every colour of every table comes up, and nothing else.
    for (const auto& [part, colours] : PartTables()) {
        std::set<uint32_t> table;
        for (const Color& colour : colours)
            table.insert(colour.ToInt());
        EXPECT_EQ(seen[part], table) << part;
    }
}

TEST_F(PersonTest, TheVoiceComesFromTheFramesMarkers)
{
    const std::vector<std::tuple<std::string, int>> cases = {
        { "test/runner_male", Person::KIND_MALE },
        { "test/runner_mime", Person::KIND_SILENT },
        { "test/runner_kangaroo", Person::KIND_SILENT },
        { "test/runner", Person::KIND_FEMALE },
    };
    // The mime and the kangaroo both come out silent; only the male and female runners get a
    // voice.
    for (const auto& [anim, kind] : cases) {
        Person person;
        person.SetAnimByName(anim);
        EXPECT_EQ(person.mKind, kind) << anim;
    }
}

TEST_F(PersonTest, OnTheBoardAPersonGetsItsRunSpeedGroundAndDelayAndDoesNotCollide)
{
    // Joining the board sets the run speed between 1.024 and 1.536, the ground to 660 and the
    // delay below 0.75, and leaves the person not collidable until it runs.
    for (int i = 0; i < 50; ++i) {
        Person* person = AddPerson(300.0f, 600.0f);
        ASSERT_NE(person, nullptr);
        EXPECT_GE(person->mRunSpeed, 1.024f);
        EXPECT_LE(person->mRunSpeed, 1.536f);
        EXPECT_FLOAT_EQ(person->mGroundY, 660.0f);
        EXPECT_FALSE(person->mCollidable);
        EXPECT_GE(person->mReactionDelay, 0.0f);
        EXPECT_LT(person->mReactionDelay, 0.75f);
    }
}

// ---------------------------------------------------------------------------
// Standing

TEST_F(PersonTest, TheDelayCountsDownOnlyWhileThePlayerIsWithinThreeTenthsOfTheBoard)
{
    const std::vector<std::tuple<float, float>> cases = {
        { 307.2f, 0.5f }, // exactly 0.3 of the board's width: no countdown
        { 307.0f, 0.49f },
        { -307.0f, 0.49f },
        { -400.0f, 0.5f },
    };
    // The countdown needs the player strictly nearer than 307.2, 0.3 of a 1024-wide board, on
    // either side. Then one update takes 0.01 off the delay: 0.5 becomes 0.49.
    for (const auto& [distance, delayAfter] : cases) {
        Person* person = AddPerson(500.0f, 600.0f);
        ASSERT_NE(person, nullptr);
        AddTestPlayer(board, 500.0f + distance, 500.0f);
        person->mReactionDelay = 0.5f;
        person->Update();
        EXPECT_FLOAT_EQ(person->mReactionDelay, delayAfter) << distance;
        EXPECT_EQ(person->mState, Person::STATE_STANDING) << distance;
    }
}

// With zero delay and the player 100 away, the first update starts the run and screams; twenty
// more updates add no scream.
TEST_F(PersonTest, ADelayOfZeroRunsOnTheFirstTickWithThePlayerNearAndScreamsOnce)
{
    Person* person = AddPerson(500.0f, 600.0f);
    ASSERT_NE(person, nullptr);
    AddTestPlayer(board, 600.0f, 500.0f);
    person->mReactionDelay = 0.0f;

    person->Update();

    EXPECT_EQ(person->mState, Person::STATE_RUNNING);
    EXPECT_TRUE(person->mCollidable);
    EXPECT_EQ(CurrentLabel(*person), "run");
    EXPECT_GE(person->GetAnim()->mSpeed, 0.8f);
    EXPECT_LE(person->GetAnim()->mSpeed, 1.2f);
    EXPECT_TRUE(person->mScreamed);
    Run(*person, 20);
    EXPECT_EQ(Screams(), 1);
}

TEST_F(PersonTest, OffScreenAPersonNeitherCountsDownNorRuns)
{
    // At 3000 both people are off screen; the standing one keeps its delay and the runner neither
    // moves nor is removed.
    Person* standing = AddPerson(3000.0f, 600.0f);
    ASSERT_NE(standing, nullptr);
    AddTestPlayer(board, 3000.0f, 500.0f);
    standing->mReactionDelay = 0.5f;
    Person* runner = AddPerson(3100.0f, 600.0f);
    runner->Run();

    Run(*standing, 10);
    Run(*runner, 10);

    EXPECT_FLOAT_EQ(standing->mReactionDelay, 0.5f);
    EXPECT_EQ(standing->mState, Person::STATE_STANDING);
    EXPECT_FLOAT_EQ(runner->GetPos().x, 3100.0f);
    EXPECT_FALSE(runner->IsDead());
}

TEST_F(PersonTest, ARunnerPastTheRightEdgeWaitsForTheViewAndRunsOnWhenItComes)
{
    // Running right from 1000, after 100 updates the runner stops just past 1024, the view's right
    // edge, and stays put until the camera moves to it.
    Person* runner = AddPerson(1000.0f, 600.0f);
    ASSERT_NE(runner, nullptr);
    runner->Run();
    Run(*runner, 100);
    const float waiting = runner->GetPos().x;
    EXPECT_GE(waiting, 1024.0f);
    EXPECT_LT(waiting, 1030.0f);
    Run(*runner, 20);
    EXPECT_FLOAT_EQ(runner->GetPos().x, waiting);

    board.mCameraPos.x = waiting;
    Run(*runner, 2);
    EXPECT_GT(runner->GetPos().x, waiting);
    EXPECT_FALSE(runner->IsDead());
}

// ---------------------------------------------------------------------------
// Running

TEST_F(PersonTest, ARunnerStepsOneToOneAndAHalfRunSpeedsAndDriftsDownByAtMostATenthOfTheStep)
{
    // Over 200 steps each step is 1 to 1.5 run speeds, and every tenth from 10 to 14 turns up, so
    // a step never reaches 1.5. Each drop is at most a tenth of that step's x.
    Person* runner = AddPerson(100.0f, 600.0f);
    ASSERT_NE(runner, nullptr);
    runner->Run();
    std::set<int> stepTenths;
    for (int i = 0; i < 200; ++i) {
        const Vec2 before = runner->GetPos();
        runner->Update();
        const float dx = runner->GetPos().x - before.x;
        const float dy = runner->GetPos().y - before.y;
        EXPECT_GE(dx, 1.0f * runner->mRunSpeed - 1e-4f);
        EXPECT_LE(dx, 1.5f * runner->mRunSpeed + 1e-4f);
        EXPECT_GE(dy, 0.0f);
        EXPECT_LE(dy, 0.1f * dx + 1e-4f);
        // Truncates the step to whole tenths of the run speed, so 1.37 speeds counts as 13.
        stepTenths.insert(static_cast<int>(10.0f * dx / runner->mRunSpeed));
    }
    EXPECT_EQ(stepTenths, std::set<int>({ 10, 11, 12, 13, 14 }));
}

// Once blocked, the runner drops the same 1.152 every update.
TEST_F(PersonTest, ABlockedRunnerDriftsDownByAFixedAmountForTheRestOfItsRun)
{
    Person* runner = AddPerson(100.0f, 600.0f);
    ASSERT_NE(runner, nullptr);
    runner->Run();
    ProbeObject* obstacle = AddObstacleAhead(runner->GetPos());

    float y = runner->GetPos().y;
    runner->Update();
    EXPECT_TRUE(runner->mBlocked);
    EXPECT_NEAR(runner->GetPos().y - y, 1.152f, 1e-4f);

    // Moving the obstacle far away shows that the blocked state and its drop last for the rest of
    // the run.
    obstacle->SetPosXY(5000.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        y = runner->GetPos().y;
        runner->Update();
        EXPECT_NEAR(runner->GetPos().y - y, 1.152f, 1e-4f);
    }
    EXPECT_TRUE(runner->mBlocked);
}

TEST_F(PersonTest, WithoutDriftARunnerKeepsItsHeightBlockedOrNot)
{
    Person* runner = AddPerson(100.0f, 600.0f);
    ASSERT_NE(runner, nullptr);
    // With drift off, the runner stays at y 600 although it is blocked, and it still gets past 130
    // in 30 updates.
    runner->mDriftY = false;
    runner->Run();
    AddObstacleAhead(runner->GetPos());
    Run(*runner, 30);
    EXPECT_TRUE(runner->mBlocked);
    EXPECT_FLOAT_EQ(runner->GetPos().y, 600.0f);
    EXPECT_GT(runner->GetPos().x, 130.0f);
}

TEST_F(PersonTest, ARunnerIsRemovedBeyondOneAndAHalfViewsRightOrHalfAViewLeftOfTheView)
{
    // The view starts at 1000. People without an animation count as on
    // screen, so they run anywhere.
    board.mCameraPos.x = 1512.0f;
    // The check comes after the step. The right limit is 1000 + 1.5 × 1024 = 2536: 2535 steps past
    // it and is removed, while 2530 steps at most 2.3 and stays. The left limit is 1000 − 512 =
    // 488: 480 stays below it and is removed, while 487 steps past it.
    const std::vector<std::tuple<float, bool>> cases = {
        { 2535.0f, true },
        { 2530.0f, false },
        { 480.0f, true },
        { 487.0f, false },
    };
    for (const auto& [x, removed] : cases) {
        Person* runner = AddPerson(x, 600.0f, "");
        ASSERT_NE(runner, nullptr);
        runner->Run();
        runner->Update();
        EXPECT_EQ(runner->IsDead(), removed) << x;
        EXPECT_GT(runner->GetPos().x, x) << x;
    }
}

// ---------------------------------------------------------------------------
// Falling

TEST_F(PersonTest, AThrownPersonHidesThenFallsGrowingToFullSizeAndLandsExactlyOnItsGround)
{
    // While it waits, a thrown person draws nothing and holds scale 0.7. It screams once when the
    // delay ends and grows for 16 updates without moving. It then falls 0.035 faster each update,
    // up to 2, and lands on 660 with the land label and a probe cooldown of 1 to 2.
    Person* person = AddPerson(500.0f, 300.0f);
    ASSERT_NE(person, nullptr);
    person->Fall();
    EXPECT_EQ(person->mState, Person::STATE_WAITING_TO_FALL);
    EXPECT_EQ(CurrentLabel(*person), "fall");
    EXPECT_FLOAT_EQ(person->GetScale().x, 0.7f);
    EXPECT_GE(person->mFallDelay, 0.25f);
    EXPECT_LE(person->mFallDelay, 1.0f);

    // Hidden for the whole delay.
    const float delay = person->mFallDelay;
    int waited = 0;
    // Capped at 200 updates, two seconds, twice the longest delay, so a stuck state ends the loop.
    while (person->mState == Person::STATE_WAITING_TO_FALL && waited < 200) {
        world.device->ClearLog();
        person->Draw(world.device);
        EXPECT_TRUE(world.device->draws.empty());
        person->Update();
        ++waited;
    }
    // The updates waited times 0.01 match the delay to within one step.
    EXPECT_NEAR(waited * kStep, delay, kStep + 1e-4f);
    EXPECT_EQ(Screams(), 1);
    EXPECT_FLOAT_EQ(person->GetScale().x, 0.7f);
    world.device->ClearLog();
    person->Draw(world.device);
    EXPECT_FALSE(world.device->draws.empty());

    // It grows first, without falling, to 1.0 on its 16th falling update.
    for (int update = 1; update <= 16; ++update) {
        person->Update();
        EXPECT_FLOAT_EQ(person->GetPos().y, 300.0f) << update;
        if (update < 16) {
            EXPECT_LT(person->mFallScale, 1.0f) << update;
        }
    }
    EXPECT_EQ(person->mFallScale, 1.0f);
    EXPECT_EQ(person->GetScale().x, 1.0f);

    // Then it speeds up by 0.035 pixels a step up to 2 pixels a step.
    float y = person->GetPos().y;
    person->Update();
    EXPECT_FLOAT_EQ(person->mFallSpeed, 0.035f);
    EXPECT_NEAR(person->GetPos().y - y, 0.035f, 1e-4f);
    while (person->mState == Person::STATE_FALLING) {
        y = person->GetPos().y;
        const float speed = person->mFallSpeed;
        person->Update();
        if (person->mState == Person::STATE_FALLING) {
            EXPECT_FLOAT_EQ(person->mFallSpeed, std::min(speed + 0.035f, 2.0f));
            EXPECT_NEAR(person->GetPos().y - y, person->mFallSpeed, 1e-4f);
        }
    }
    EXPECT_EQ(person->mFallSpeed, 2.0f);
    // Exactly the ground, not the ground plus part of the last 2-pixel step, so landing snaps to
    // it.
    EXPECT_EQ(person->GetPos().y, 660.0f);
    EXPECT_EQ(person->mState, Person::STATE_LANDED);
    EXPECT_EQ(CurrentLabel(*person), "land");
    EXPECT_GE(person->mProbeCooldown, 1.0f);
    EXPECT_LE(person->mProbeCooldown, 2.0f);
}

TEST_F(PersonTest, ALandedPersonRunsWhenLandEndsLooksForNothingAtFirstAndScreamsNoMore)
{
    // Starting 5 above the ground keeps the fall short.
    Person* person = AddPerson(500.0f, 655.0f);
    ASSERT_NE(person, nullptr);
    person->Fall();
    person->mFallDelay = 0.0f;
    int updates = 0;
    // Counts the updates so a person that never lands stops the loop after 200.
    while (person->mState != Person::STATE_LANDED && updates++ < 200)
        person->Update();
    ASSERT_EQ(person->mState, Person::STATE_LANDED);
    EXPECT_EQ(Screams(), 1);
    ProbeObject* obstacle = AddObstacleAhead(person->GetPos());
    const auto keepAhead
        = [&]() { obstacle->SetPosXY(person->GetPos().x + 150.0f, person->GetPos().y - 76.8f); };

    // The two frames of "land" at 60 a second.
    Run(*person, 5);
    EXPECT_EQ(person->mState, Person::STATE_RUNNING);
    EXPECT_EQ(CurrentLabel(*person), "run");
    EXPECT_EQ(Screams(), 1);
    // Until the cooldown runs out, an obstacle held just ahead never blocks the runner; the first
    // update after it does.
    while (person->mProbeCooldown > 0) {
        EXPECT_FALSE(person->mBlocked);
        keepAhead();
        person->Update();
    }
    keepAhead();
    person->Update();
    EXPECT_TRUE(person->mBlocked);
}

// ---------------------------------------------------------------------------
// Screams and idles

TEST_F(PersonTest, EachVoiceScreamsItsOwnScreamsAtAPitchWithinTwoSemitones)
{
    const std::vector<std::tuple<std::string, int>> cases = {
        { "test/runner_male", StreetWorld::kScreamMale },
        { "test/runner", StreetWorld::kScreamFemale },
        { "test/runner_mime", -1 },
        { "test/runner_kangaroo", -1 },
    };
    // Forty people per voice make each of its three screams likely to come up. Every scream is
    // one-shot and auto-released at a pitch within two semitones, and silent voices play nothing.
    for (const auto& [anim, firstScream] : cases) {
        std::set<int> played;
        const size_t before = world.Sounds().size();
        for (int i = 0; i < 40; ++i) {
            Person* person = AddPerson(500.0f, 600.0f, anim);
            ASSERT_NE(person, nullptr);
            person->Scream();
            EXPECT_TRUE(person->mScreamed);
        }
        for (size_t i = before; i < world.Sounds().size(); ++i) {
            played.insert(world.Sounds()[i].id);
            EXPECT_GE(world.Sounds()[i].pitch, -2.0f);
            EXPECT_LE(world.Sounds()[i].pitch, 2.0f);
            EXPECT_FALSE(world.Sounds()[i].loop);
            EXPECT_TRUE(world.Sounds()[i].autoRelease);
        }
        const std::set<int> expected = firstScream < 0
            ? std::set<int>()
            : std::set<int>({ firstScream, firstScream + 1, firstScream + 2 });
        EXPECT_EQ(played, expected) << anim;
    }
}

TEST_F(PersonTest, AStandingPersonPlaysTheSecondIdleOnlyWhenOneInTwentyComesUp)
{
    const std::vector<std::tuple<uint32_t, std::string>> cases
        = { { 1, "idle2" }, { 0, "idle" }, { 2, "idle" } };
    // Only the roll 1 gives idle2, while 0 and 2 keep idle; either way the new label does not
    // loop.
    for (const auto& [roll, label] : cases) {
        Person* person = AddPerson(500.0f, 600.0f);
        ASSERT_NE(person, nullptr);
        SeedRandom(SeedAnswering(20, roll));
        person->AnimDone(person->GetAnim());
        EXPECT_EQ(CurrentLabel(*person), label) << roll;
        EXPECT_FALSE(person->GetAnim()->IsLooping()) << roll;
    }
}

// ---------------------------------------------------------------------------
// Drawing and hits

TEST_F(PersonTest, EachPartIsDrawnInItsColourWhichHoldsUntilTheNextTintedPlacementAndWhiteAfter)
{
    // Parts are drawn in table order after the shadow. The shadow takes the colour in force: white
    // on the first frame and the skin colour left from the frame before on the second. The device
    // is white again after each draw.
    Person* person = AddPerson(500.0f, 600.0f);
    ASSERT_NE(person, nullptr);
    const std::vector<Image*> order = { &world.shadow, &world.legs, &world.body, &world.hair, &world.skin };
    const auto colour = [&](const char* part) { return person->mPartColors[part].ToInt(); };

    for (const uint32_t shadowColour : { Color(255, 255, 255).ToInt(), colour("skin") }) {
        world.device->ClearLog();
        person->Draw(world.device);
        const auto& draws = world.device->draws;
        ASSERT_EQ(draws.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(draws[i].image, order[i]) << i;
        // The shadow keeps the colour in force, which is the last part's
        // from the frame before.
        EXPECT_EQ(draws[0].color, shadowColour);
        EXPECT_EQ(draws[1].color, colour("legs"));
        EXPECT_EQ(draws[2].color, colour("body"));
        EXPECT_EQ(draws[3].color, colour("hair"));
        EXPECT_EQ(draws[4].color, colour("skin"));
        EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255).ToInt());
    }

    // A thrown person waits hidden, so nothing is drawn.
    person->Fall();
    world.device->ClearLog();
    person->Draw(world.device);
    EXPECT_TRUE(world.device->draws.empty());
}

TEST_F(PersonTest, HitsChangeNothingAndOnlyThePlayerCanHitAPerson)
{
    Person* person = AddPerson(500.0f, 600.0f);
    ASSERT_NE(person, nullptr);
    TestPlayer* player = AddTestPlayer(board, 520.0f, 600.0f);
    auto* enemy = new TestEnemy();
    board.AddObject(enemy, true);

    // Only the player can hit the person; an enemy and null cannot.
    EXPECT_TRUE(person->CanBeHitBy(player));
    EXPECT_FALSE(person->CanBeHitBy(enemy));
    EXPECT_FALSE(person->CanBeHitBy(nullptr));
    HitListener listener;
    person->mListeners.push_back(&listener);
    // Neither hit nor Die changes the hit points, the state or the dead flag, and the listener
    // hears nothing.
    person->TakeHit(player, 50, 500.0f, 600.0f);
    person->TakeHit(enemy, 50, 500.0f, 600.0f);
    person->Die(player);
    EXPECT_EQ(person->GetHitPoints(), 1);
    EXPECT_EQ(person->mState, Person::STATE_STANDING);
    EXPECT_FALSE(person->IsDead());
    EXPECT_TRUE(listener.hits.empty());
    // The listener is a local, so it is taken off the list before it goes out of scope.
    person->mListeners.clear();
}

} // namespace
