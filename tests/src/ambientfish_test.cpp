// The ocean's ambient fish on an under-water board of the tests (1024 x
// 768, a step of 0.01 s), their anims built in code: the sea bass joining
// and waiting, its turn test, the mini shark's start and turn test, and the
// escape both share (turn, dart, drifts, speeds, removal past the view).

#include "src/minishark.h"
#include "src/seabass.h"

#include "appframework/animlib/anim.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::AmbientFish;
using AppLib::GameObject;
using AppLib::MiniShark;
using AppLib::Seabass;

// The width of the test board. Watch bounds an escape at the view's x plus 1.5 times it, and the
// sea bass join range checked below is 0.45 to 0.7 of it, 460.8 to 716.8.
constexpr float kWidth = 1024.0f;
// Watch adds this much time for each world update. The drift-time bounds allow one step more,
// since a new drift only shows at the end of the update that picks it.
constexpr float kStep = 0.01f;
// FishWorld registers a built anim under each of these paths, so both fish classes load the anims
// made in code.
constexpr const char* kSeabassAnim = "images/ocean/common/seabass.m5k";
constexpr const char* kSharkAnim = "images/ocean/common/greatwhiteshark.m5k";

// A fish's anim: each label (frame count) in turn, every frame the picture,
// the last of a label ending it.
using Labels = std::vector<std::pair<std::string, int>>;
// FishAnim turns this into frames 0 to 5 for "swim", 6 to 11 for "turn" and 12 to 13 for "swim
// away". A start frame below 6 therefore lies in "swim".
const Labels kFishLabels = { { "swim", 6 }, { "turn", 6 }, { "swim away", 2 } };

// A board world whose board is under water and in the ocean. Every frame of both fish anims draws
// one white 40 x 20 picture.
class FishWorld : public BoardWorld {
public:
    // The board's flags are set in the constructor, so every fish a test adds later joins an
    // under-water ocean board.
    FishWorld()
    {
        const std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 40, 20, false);
        AddAnim(kSeabassAnim, FishAnim(kFishLabels));
        AddAnim(kSharkAnim, FishAnim(kFishLabels));
        board->underwater = true;
        board->ocean = true;
    }

    // Each label's range starts at the number of frames built so far and spans its count. For
    // kFishLabels that gives swim {0, 6}, turn {6, 6} and swim away {12, 2}. It is public so that
    // a test can register an anim that lacks a label.
    std::unique_ptr<AnimLib::Anim> FishAnim(const Labels& labels)
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const auto& [label, count] : labels) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
            for (int i = 0; i < count; ++i) {
                frames.push_back({ ImageRecord(&picture, 0, 0) });
                // Only the last frame of each label carries the end record, so a label ends once
                // its frames have run.
                if (i == count - 1)
                    frames.back().push_back(EndRecord());
            }
        }
        return MakeBakedTemplate(frames, ranges);
    }

    // Each frame records this picture's address, so it has to live as long as the world and its
    // anims.
    Image picture { device };
};

class AmbientFishTest : public ::testing::Test {
protected:
    // The fish of the class made by name and put on the board at y 300;
    // null when the factory made something else.
    template <typename Fish> Fish* AddFish(const char* className, float x = 100.0f)
    {
        // The factory makes the object from its class name. The object only belongs to the board
        // once AddObject runs.
        GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(className, true, false);
        auto* fish = dynamic_cast<Fish*>(made);
        if (!fish) {
            // An object of the wrong type never reaches the board, so it is deleted here and
            // nullptr is returned.
            delete made;
            return nullptr;
        }
        fish->SetPosXY(x, 300.0f);
        // The x given here does not last: joining the board moves a sea bass into its hover range
        // and a shark to 768, as the joining tests check.
        board.AddObject(fish, true);
        return fish;
    }
    // A sea bass waiting at the x, the player's object far to its left.
    Seabass* WaitingSeabass(float x)
    {
        // The player is added only once per test, so later cases reuse it. At x -2000 it sits well
        // over a quarter of the board (256) to the left of any fish placed here, so the fish keeps
        // waiting.
        if (!board.mPlayer)
            AddTestPlayer(board, -2000.0f, 300.0f);
        Seabass* fish = AddFish<Seabass>("Seabass");
        if (fish)
            fish->SetPosXY(x, 300.0f);
        return fish;
    }
    // Updates until the fish swims away (at most a second).
    void UpdateUntilSwimmingAway(AmbientFish& fish)
    {
        // This runs at most 100 updates, one second at kStep, and stops early once the state
        // changes.
        for (int i = 0; i < 100 && fish.mState != AmbientFish::STATE_SWIMMING_AWAY; ++i)
            world.Update();
    }

    FishWorld world;
    // This binds to the board that world owns. It must be declared after world, which is built
    // first.
    TestBoard& board = *world.board;
};

// ---------------------------------------------------------------------------
// Joining

TEST_F(AmbientFishTest, ASeabassJoinsHoveringBetweenNearHalfAndTwoThirdsOfTheBoard)
{
    // The swim speed scales with both the board's speed scale and the fish's own scale. For
    // example, scale 0.7 at speed scale 2 allows 2.1 to 4.2.
    for (const float speedScale : { 1.0f, 2.0f }) {
        board.mSpeedScale = speedScale;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " speed scale " << speedScale);
            SeedRandom(seed);
            Seabass* fish = AddFish<Seabass>("Seabass");
            ASSERT_NE(fish, nullptr);
            EXPECT_GE(fish->mPos.x, 460.8f);
            EXPECT_LE(fish->mPos.x, 716.8f);
            EXPECT_FLOAT_EQ(fish->mPos.y, 300.0f);
            const float scale = fish->GetScale().x;
            EXPECT_FLOAT_EQ(fish->GetScale().y, scale);
            EXPECT_GE(scale, 0.7f);
            EXPECT_LE(scale, 1.1f);
            // The 1e-4 allows for float rounding at the ends of the range.
            EXPECT_GE(fish->mSwimSpeed, 2.25f * speedScale * scale - 1e-4f);
            EXPECT_LE(fish->mSwimSpeed, 3.0f * speedScale * scale + 1e-4f);
            EXPECT_EQ(fish->mSpeed, 0.0f);
            EXPECT_EQ(fish->mTargetSpeed, 0.0f);
            EXPECT_EQ(fish->mState, AmbientFish::STATE_WAITING);
            AnimLib::Anim* anim = fish->GetAnim();
            ASSERT_NE(anim, nullptr);
            EXPECT_EQ(anim->GetCurrentLabel(), "swim");
            EXPECT_GE(anim->GetFrame(), 0);
            // The random start frame stays within the six frames of "swim".
            EXPECT_LT(anim->GetFrame(), 6);
            EXPECT_GE(anim->mSpeed, 0.8f);
            EXPECT_LE(anim->mSpeed, 1.0f);
        }
    }
}

// Both species are made through the same factory and checked alike. Even a shark whose mAngle is
// pi reports a drawn angle of 0.
TEST_F(AmbientFishTest, FishAreUncollidableClearablePropsOfLayer34ThatAlwaysAnswerAngle0)
{
    for (const char* className : { "Seabass", "MiniShark" }) {
        SCOPED_TRACE(className);
        AmbientFish* fish = AddFish<AmbientFish>(className);
        ASSERT_NE(fish, nullptr);
        // The under-water board adds its own mark.
        EXPECT_EQ(fish->mFlags, GameObject::FLAG_CLEARABLE | GameObject::FLAG_GROUND_CRUSH_PROOF);
        EXPECT_FALSE(fish->mCollidable);
        EXPECT_EQ(fish->GetZOrder(), 34);
        EXPECT_EQ(fish->GetAngle(), 0.0f);
    }
}

TEST_F(AmbientFishTest, AnAnimWithoutSwimKeepsItsFrame)
{
    // The re-registered anim replaces the default for the sea bass path, so the next fish made
    // loads the one without "swim".
    world.AddAnim(kSeabassAnim, world.FishAnim({ { "turn", 3 }, { "swim away", 2 } }));
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        Seabass* fish = AddFish<Seabass>("Seabass");
        ASSERT_NE(fish, nullptr);
        // For every seed the frame stays 0, so the random start is only picked inside a "swim"
        // label.
        EXPECT_EQ(fish->GetAnim()->GetFrame(), 0);
    }
}

TEST_F(AmbientFishTest, TheSharkJoinsAtThreeQuartersOfTheBoardSwimmingLeft)
{
    // With the camera far off, the shark still joins at 768, three quarters of 1024, so its start
    // does not follow the view.
    board.mCameraPos = { 3000.0f, 384.0f }; // the start is not the view's
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        MiniShark* shark = AddFish<MiniShark>("MiniShark");
        ASSERT_NE(shark, nullptr);
        EXPECT_FLOAT_EQ(shark->mPos.x, 768.0f);
        EXPECT_FLOAT_EQ(shark->mPos.y, 300.0f);
        // An mAngle of pi means swimming left. GetAngle still answers 0, as the last check shows.
        EXPECT_FLOAT_EQ(shark->mAngle, static_cast<float>(M_PI));
        EXPECT_FLOAT_EQ(shark->mSpeed, 1.15f);
        EXPECT_FLOAT_EQ(shark->mTargetSpeed, 1.15f);
        const float scale = shark->GetScale().x;
        EXPECT_GE(scale, 0.9f);
        EXPECT_LE(scale, 1.0f);
        EXPECT_GE(shark->mSwimSpeed, 2.25f * scale - 1e-4f);
        EXPECT_LE(shark->mSwimSpeed, 3.0f * scale + 1e-4f);
        EXPECT_EQ(shark->GetAngle(), 0.0f);
    }
}

// ---------------------------------------------------------------------------
// The turn

TEST_F(AmbientFishTest, ASeabassTurnsOnceThePlayerIsLessThanAQuarterOfTheBoardToItsLeft)
{
    struct Case {
        float playerOffset; // from the fish's x
        bool turns;
    };
    // An offset of -256, a quarter of 1024, is the last one that keeps the fish waiting; -255
    // already turns it. A player level with the fish or to its right also turns it.
    const Case cases[] = {
        { -600.0f, false },
        { -256.0f, false },
        { -255.0f, true },
        { 0.0f, true },
        { 400.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerOffset);
        Seabass* fish = WaitingSeabass(600.0f);
        ASSERT_NE(fish, nullptr);
        board.mPlayer->SetPosXY(600.0f + c.playerOffset, 300.0f);
        // Cases that should wait get 20 updates to show that they stay waiting. Cases that should
        // turn get one update, since the turn has to start on the first.
        for (int i = 0; i < 20 && !c.turns; ++i)
            world.Update();
        if (c.turns)
            world.Update();
        EXPECT_EQ(fish->mState, c.turns ? AmbientFish::STATE_TURNING : AmbientFish::STATE_WAITING);
        EXPECT_EQ(fish->GetAnim()->GetCurrentLabel(), c.turns ? "turn" : "swim");
        EXPECT_EQ(fish->mSpeed, 0.0f);
        EXPECT_FLOAT_EQ(fish->mPos.x, 600.0f);
        // The fish is marked dead and one update removes it, so the next case's WaitingSeabass
        // adds a fresh fish to a board without it.
        fish->SetDead(true);
        world.Update();
    }
}

TEST_F(AmbientFishTest, ABoardWithoutAPlayerLeavesTheSeabassWaiting)
{
    Seabass* fish = AddFish<Seabass>("Seabass");
    ASSERT_NE(fish, nullptr);
    // Without a player, the five updates leave the sea bass waiting rather than failing.
    world.Update(5);
    EXPECT_EQ(fish->mState, AmbientFish::STATE_WAITING);
}

TEST_F(AmbientFishTest, ATurningFishPlaysTurnOnceAtDoublePaceAndDoesNothingElseUntilItEnds)
{
    Seabass* fish = WaitingSeabass(600.0f);
    ASSERT_NE(fish, nullptr);
    board.mPlayer->SetPosXY(600.0f, 300.0f);
    world.Update();
    ASSERT_EQ(fish->mState, AmbientFish::STATE_TURNING);
    // "turn" plays at twice its pace, and "swim away" keeps that pace afterwards.
    EXPECT_FLOAT_EQ(fish->GetAnim()->mSpeed, 2.0f);

    // The turn's six frames at 60 a second, twice as fast: 0.05 s.
    int turningUpdates = 0;
    while (fish->mState == AmbientFish::STATE_TURNING && turningUpdates < 20) {
        EXPECT_EQ(fish->mSpeed, 0.0f);
        EXPECT_FLOAT_EQ(fish->mPos.x, 600.0f);
        EXPECT_FLOAT_EQ(fish->mPos.y, 300.0f);
        EXPECT_EQ(fish->GetAnim()->GetCurrentLabel(), "turn");
        world.Update();
        ++turningUpdates;
    }
    // A range of 4 to 6 updates surrounds the five computed (0.05 s at 0.01 s each), allowing for
    // where the label ends between updates.
    EXPECT_GE(turningUpdates, 4);
    EXPECT_LE(turningUpdates, 6);
    EXPECT_EQ(fish->mState, AmbientFish::STATE_SWIMMING_AWAY);
    EXPECT_EQ(fish->GetAnim()->GetCurrentLabel(), "swim away");
    EXPECT_FLOAT_EQ(fish->GetAnim()->mSpeed, 2.0f);
}

TEST_F(AmbientFishTest, TheEndOfTheTurnDartsOffAtTwoAndAHalfTimesTheSwimSpeed)
{
    Seabass* fish = WaitingSeabass(600.0f);
    ASSERT_NE(fish, nullptr);
    // An end of a label while waiting changes nothing.
    fish->AnimDone(fish->GetAnim());
    EXPECT_EQ(fish->mState, AmbientFish::STATE_WAITING);

    board.mPlayer->SetPosXY(600.0f, 300.0f);
    world.Update();
    ASSERT_EQ(fish->mState, AmbientFish::STATE_TURNING);
    fish->AnimDone(fish->GetAnim());
    EXPECT_EQ(fish->mState, AmbientFish::STATE_SWIMMING_AWAY);
    EXPECT_FLOAT_EQ(fish->mTargetSpeed, fish->mSwimSpeed);
    // The fish starts at 2.5 times its swim speed while its target stays at the swim speed. A swim
    // speed of 2.4 gives a speed of 6 and a target of 2.4.
    EXPECT_FLOAT_EQ(fish->mSpeed, 2.5f * fish->mSwimSpeed);
    EXPECT_EQ(fish->GetAnim()->GetCurrentLabel(), "swim away");

    // Nor does a later end.
    fish->mSpeed = 1.0f;
    fish->AnimDone(fish->GetAnim());
    EXPECT_FLOAT_EQ(fish->mSpeed, 1.0f);
}

TEST_F(AmbientFishTest, AFishWhoseAnimHasNoTurnSwimsAwayAtOnce)
{
    // Without a "turn" label the fish passes straight from waiting to swimming away on the first
    // update that sees the player.
    world.AddAnim(kSeabassAnim, world.FishAnim({ { "swim", 4 }, { "swim away", 2 } }));
    Seabass* fish = WaitingSeabass(600.0f);
    ASSERT_NE(fish, nullptr);
    board.mPlayer->SetPosXY(600.0f, 300.0f);
    world.Update();
    EXPECT_EQ(fish->mState, AmbientFish::STATE_SWIMMING_AWAY);
    EXPECT_FLOAT_EQ(fish->mSpeed, 2.5f * fish->mSwimSpeed);
}

TEST_F(AmbientFishTest, TheSharkSwimsLeftWhileASeabassIsLeftOfItAndTurnsOnceNoneIs)
{
    AddTestPlayer(board, -2000.0f, 300.0f);
    Seabass* bass = AddFish<Seabass>("Seabass");
    MiniShark* shark = AddFish<MiniShark>("MiniShark");
    ASSERT_NE(bass, nullptr);
    ASSERT_NE(shark, nullptr);
    // At 700 the bass sits left of the shark's start at 768. The far-off player keeps the bass
    // waiting throughout.
    bass->SetPosXY(700.0f, 300.0f);

    // Over ten updates the shark keeps swimming left, facing pi, as long as a bass is on its left.
    world.Update(10);
    EXPECT_EQ(shark->mState, AmbientFish::STATE_WAITING);
    EXPECT_LT(shark->mPos.x, 768.0f);
    EXPECT_FLOAT_EQ(shark->mAngle, static_cast<float>(M_PI));

    // Past the bass (and level with it does not count as left).
    bass->SetPosXY(shark->mPos.x, 300.0f);
    world.Update();
    EXPECT_EQ(shark->mState, AmbientFish::STATE_TURNING);
    // An mAngle of 0 means the shark now faces right. The bass is unaffected by the shark's turn.
    EXPECT_EQ(shark->mAngle, 0.0f);
    EXPECT_EQ(bass->mState, AmbientFish::STATE_WAITING);
}

// With no sea bass to its left, the shark turns at once.
TEST_F(AmbientFishTest, ASharkWithoutSeabassTurnsOnItsFirstUpdate)
{
    MiniShark* shark = AddFish<MiniShark>("MiniShark");
    ASSERT_NE(shark, nullptr);
    world.Update();
    EXPECT_EQ(shark->mState, AmbientFish::STATE_TURNING);
    EXPECT_EQ(shark->mAngle, 0.0f);
    EXPECT_EQ(shark->GetAnim()->GetCurrentLabel(), "turn");
    EXPECT_EQ(shark->GetAngle(), 0.0f);
}

// ---------------------------------------------------------------------------
// The escape

// What one escape looked like, update by update, until the fish was marked
// dead (or 2000 updates passed).
struct Escape {
    // Seconds from the end of the turn to each new drift, and the drifts.
    std::vector<float> driftTimes;
    // The first entry is the drift at the end of the turn; each later one goes with the matching
    // entry of driftTimes.
    std::vector<float> drifts;
    // The first target speed, then each one that differs from the last noted.
    std::vector<float> targets;
    // Set when any update left the fish in a state other than swimming away.
    bool statesWentBack = false;
    // Cleared when an update moved y by something other than the drift in force before that
    // update.
    bool yFollowedDrift = true;
    // Set when the fish was past the bound but still alive after an update.
    bool deadEarly = false;
    bool died = false;
    // The x and the right-hand bound at the update it was marked dead.
    float lastX = 0;
    float lastBound = 0;
};

class EscapeTest : public AmbientFishTest {
protected:
    // Watch starts when the fish swims away and follows it for at most 2000 updates, 20 seconds.
    // Each update it checks the state, death, the bound and the y step. Drift and target changes
    // are noted only after those checks.
    Escape Watch(AmbientFish& fish)
    {
        Escape escape;
        UpdateUntilSwimmingAway(fish);
        float seconds = 0;
        float drift = fish.mDrift;
        escape.drifts.push_back(drift);
        escape.targets.push_back(fish.mTargetSpeed);
        for (int i = 0; i < 2000; ++i) {
            const float y = fish.mPos.y;
            world.Update();
            seconds += kStep;
            // The bound is computed again after every update from the view origin, so a moving
            // view moves it too.
            const float bound = board.GetViewOrigin().x + 1.5f * kWidth;
            if (fish.mState != AmbientFish::STATE_SWIMMING_AWAY)
                escape.statesWentBack = true;
            if (fish.IsDead()) {
                escape.died = true;
                escape.lastX = fish.mPos.x;
                escape.lastBound = bound;
                break;
            }
            if (fish.mPos.x > bound)
                escape.deadEarly = true; // past the bound, yet alive
            // The y step is checked against the drift read before the update, before that drift is
            // replaced. So an update that picks a new drift must still have moved by the old one.
            if (std::fabs(fish.mPos.y - (y + drift)) > 1e-3f)
                escape.yFollowedDrift = false;
            if (fish.mDrift != drift) {
                drift = fish.mDrift;
                // The time noted is seconds since swimming away began, so the first entry is the
                // delay from the end of the turn.
                escape.driftTimes.push_back(seconds);
                escape.drifts.push_back(drift);
            }
            if (fish.mTargetSpeed != escape.targets.back())
                escape.targets.push_back(fish.mTargetSpeed);
        }
        return escape;
    }
};

TEST_F(EscapeTest, AnEscapingFishWobblesAndDartsOnUntilWellPastTheView)
{
    // Camera 2000 shows that the bound follows the view rather than a fixed x.
    for (const float cameraX : { 0.0f, 2000.0f }) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " camera " << cameraX);
            SeedRandom(seed);
            board.mCameraPos = { cameraX, 384.0f };
            Seabass* fish = WaitingSeabass(600.0f);
            ASSERT_NE(fish, nullptr);
            board.mPlayer->SetPosXY(600.0f, 300.0f);
            const Escape escape = Watch(*fish);

            ASSERT_TRUE(escape.died);
            EXPECT_FALSE(escape.deadEarly);
            EXPECT_FALSE(escape.statesWentBack);
            EXPECT_TRUE(escape.yFollowedDrift);
            EXPECT_GT(escape.lastX, escape.lastBound);
            ASSERT_GE(escape.driftTimes.size(), 3u);
            // The first new drift comes 0.1 to 0.3 s after the turn ends, with one step of slack
            // for the update it shows on. Later changes come 0.2 to 0.4 s apart.
            EXPECT_GE(escape.driftTimes[0], 0.1f - 1e-3f);
            EXPECT_LE(escape.driftTimes[0], 0.3f + kStep + 1e-3f);
            for (size_t i = 1; i < escape.driftTimes.size(); ++i) {
                const float gap = escape.driftTimes[i] - escape.driftTimes[i - 1];
                EXPECT_GE(gap, 0.2f - 1e-3f) << i;
                EXPECT_LE(gap, 0.4f + kStep + 1e-3f) << i;
            }
            // The first drift may reach 0.5, while later ones stay within 0.25.
            EXPECT_LE(std::fabs(escape.drifts[0]), 0.5f);
            for (size_t i = 1; i < escape.drifts.size(); ++i)
                EXPECT_LE(std::fabs(escape.drifts[i]), 0.25f) << i;
            ASSERT_GE(escape.targets.size(), 2u);
            for (size_t i = 1; i < escape.targets.size(); ++i) {
                // After the dart, each new target speed lies between half and one and a half times
                // the swim speed.
                EXPECT_GE(escape.targets[i], 0.5f * fish->mSwimSpeed - 1e-4f) << i;
                EXPECT_LE(escape.targets[i], 1.5f * fish->mSwimSpeed + 1e-4f) << i;
            }
            EXPECT_EQ(fish->GetAngle(), 0.0f);
            world.Update(); // the board takes the dead fish off
            EXPECT_TRUE(IdsOnBoard<Seabass>(board).empty());
        }
    }
}

// With no player, the shark turns on its first update and escapes. Without a camera move the bound
// is 1.5 times 1024, which is 1536.
TEST_F(EscapeTest, ASharkEscapesToTheRightToo)
{
    SeedRandom(3);
    MiniShark* shark = AddFish<MiniShark>("MiniShark");
    ASSERT_NE(shark, nullptr);
    const Escape escape = Watch(*shark);
    EXPECT_TRUE(escape.died);
    EXPECT_FALSE(escape.deadEarly);
    EXPECT_GT(escape.lastX, 1536.0f);
}

// A speed scale of 0 makes the swim speed 0, so the dart and every target are 0 too. The drift
// still changes, but x stays at 600 and the fish never passes the bound to be marked dead.
TEST_F(EscapeTest, WithALevelSpeedScaleOf0AFishTurnsAndDriftsButStaysPut)
{
    board.mSpeedScale = 0.0f;
    SeedRandom(5);
    Seabass* fish = WaitingSeabass(600.0f);
    ASSERT_NE(fish, nullptr);
    board.mPlayer->SetPosXY(600.0f, 300.0f);
    UpdateUntilSwimmingAway(*fish);
    ASSERT_EQ(fish->mState, AmbientFish::STATE_SWIMMING_AWAY);
    EXPECT_EQ(fish->mSwimSpeed, 0.0f);
    float drifted = 0;
    for (int i = 0; i < 100; ++i) {
        world.Update();
        EXPECT_EQ(fish->mSpeed, 0.0f);
        EXPECT_EQ(fish->mTargetSpeed, 0.0f);
        drifted += std::fabs(fish->mDrift);
    }
    EXPECT_GT(drifted, 0.0f);
    EXPECT_FLOAT_EQ(fish->mPos.x, 600.0f);
    EXPECT_FALSE(fish->IsDead());
}

} // namespace
