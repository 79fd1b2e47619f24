// The sailor overboard: its bursts of bubbles while it flails, the burst
// and the quickening shake of its last second, the gasp, the sinking
// without bubbles and its removal.

#include "src/vehicles/sailor.h"

#include "appframework/mtrandom.h"
#include "src/bubble.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Sailor;

// kRadius is the reach of the collision outline built in the fixture; the expected bubble and
// shake offsets are fractions of it.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kRadius = 20;

class SailorTest : public BoardTest {
protected:
    SailorTest()
    {
        // "flail" of two frames, "gasp" of ten, "drown" of two; an outline
        // reaching 20 from the middle gives its radius.
        std::vector<AnimLib::AnimFrame> frames(14);
        // Every one of the 14 frames has the same collision triangle, so the radius is 20
        // whichever label plays.
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(ShapeRecord("collision", { { -kRadius, 0 }, { 0, -kRadius }, { kRadius, 0 } }));
        // End records on frames 1, 11 and 13 close "flail" (0 to 1), "gasp" (2 to 11) and "drown"
        // (12 to 13).
        for (const int last : { 1, 11, 13 })
            frames[last].push_back(EndRecord());
        world.AddAnim("images/vehicles/sailor.m5k",
            MakeBakedTemplate(
                std::move(frames), { { "flail", { 0, 2 } }, { "gasp", { 2, 10 } }, { "drown", { 12, 2 } } }));
        // A fixed seed makes the random lifetimes, bursts and pauses repeat on each run.
        SeedRandom(85);
    }

    Sailor* AddSailor()
    {
        auto* sailor = dynamic_cast<Sailor*>(AppLib::GetObjectFactory().CreateObjectByName("Sailor", true, false));
        EXPECT_NE(sailor, nullptr);
        sailor->SetPosXY(400, 300);
        board.AddObject(sailor, true);
        return sailor;
    }
    // The bubbles on the board or waiting to join it that were not seen
    // before.
    std::vector<GameObject*> NewBubbles()
    {
        std::vector<GameObject*> found;
        // Bubbles emitted during an update may still wait in the pending list, so both lists are
        // scanned; seen, keyed by mId, makes each bubble count once.
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (dynamic_cast<AppLib::Bubble*>(object) && seen.insert(object->mId).second)
                    found.push_back(object);
            }
        }
        return found;
    }
    // The bubbles released on each of the next updates.
    std::vector<int> BubblesPerUpdate(int updates)
    {
        std::vector<int> counts;
        // One count per update shows the emission pattern, one bubble an update during a burst and
        // none in a pause.
        for (int i = 0; i < updates; ++i) {
            world.Update();
            counts.push_back(static_cast<int>(NewBubbles().size()));
        }
        return counts;
    }

    // seen lasts the whole test, so calling NewBubbles and ignoring the result drains earlier
    // bubbles before a measurement.
    std::set<int> seen;
};

// Runs of equal values: (value, length) in order.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& values)
{
    // For example {1, 1, 0, 0, 0, 1} gives (1, 2), (0, 3), (1, 1).
    std::vector<std::pair<int, int>> runs;
    for (const int value : values) {
        if (runs.empty() || runs.back().first != value)
            runs.push_back({ value, 0 });
        ++runs.back().second;
    }
    return runs;
}

TEST_F(SailorTest, ItFlailsBreathingOutAFirstBurstThenShorterOnesAfterPauses)
{
    // Four sailors in turn, each drawing its own lifetime and bursts from the seeded generator.
    for (int sailorCount = 0; sailorCount < 4; ++sailorCount) {
        SCOPED_TRACE(sailorCount);
        Sailor* sailor = AddSailor();
        EXPECT_EQ(sailor->GetAnim()->GetCurrentLabel(), "flail");
        EXPECT_TRUE(sailor->GetAnim()->IsLooping());
        EXPECT_EQ(sailor->mState, AppLib::SAILOR_FLAILING);
        EXPECT_GE(sailor->mLifeTime, 2.0f);
        EXPECT_LE(sailor->mLifeTime, 4.0f);
        const int firstBurst = sailor->mBubblesLeft;
        EXPECT_GE(firstBurst, 4);
        EXPECT_LE(firstBurst, 14);
        // A lifetime of 100 keeps the last-second burst and shake out of the 400 updates.
        sailor->mLifeTime = 100; // far from its last second
        const std::vector<std::pair<int, int>> runs = Runs(BubblesPerUpdate(400));
        ASSERT_GE(runs.size(), 5u);
        EXPECT_EQ(runs[0], std::make_pair(1, firstBurst)) << "one an update from the first";
        // Runs alternate pause and burst after the first; stopping at i + 1 < size skips a final
        // run that may be cut short by the 400 updates.
        for (size_t i = 1; i + 1 < runs.size(); i += 2) {
            EXPECT_EQ(runs[i].first, 0);
            EXPECT_GE(runs[i].second, 50) << "pauses of 0.5 to 1 s";
            EXPECT_LE(runs[i].second, 101);
            EXPECT_EQ(runs[i + 1].first, 1);
            EXPECT_GE(runs[i + 1].second, 2);
            EXPECT_LE(runs[i + 1].second, 4);
        }
        // Removing it and draining its bubbles lets the next sailor's count start clean.
        sailor->SetDead(true);
        world.Update();
        NewBubbles();
    }
}

TEST_F(SailorTest, EachBubbleRisesFromJustAboveItsMiddle)
{
    Sailor* sailor = AddSailor();
    // One update runs before the radius is read.
    world.Update();
    ASSERT_FLOAT_EQ(sailor->GetRadius(), kRadius);
    EXPECT_FLOAT_EQ(sailor->GetPos().y, 300.0f) << "no shake before the last second";
    // Draining first leaves only the bubble from the direct EmitBubble call.
    NewBubbles();
    sailor->EmitBubble();
    const std::vector<GameObject*> bubbles = NewBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    GameObject* bubble = bubbles[0];
    // x within 0.1 radius (2) of the middle and y 0.3 radius (6) above it: 294.
    EXPECT_NEAR(bubble->GetPos().x, 400.0f, 0.1f * kRadius + 1e-3f);
    EXPECT_FLOAT_EQ(bubble->GetPos().y, 300 - 0.3f * kRadius);
    EXPECT_FLOAT_EQ(bubble->GetAngle(), kPi / 2);
    // Speed between 5*7/30 and 5*15/30, about 1.17 to 2.5.
    EXPECT_GE(bubble->mSpeed, 5.0f * 7 / 30);
    EXPECT_LE(bubble->mSpeed, 5.0f * 15 / 30);
    EXPECT_GE(bubble->GetScale().x, 0.2f);
    EXPECT_LE(bubble->GetScale().x, 0.5f);
    EXPECT_EQ(bubble->GetZOrder(), 30);
    const float opacity = static_cast<AppLib::Bubble*>(bubble)->mOpacity;
    EXPECT_GE(opacity, 0.25f);
    EXPECT_LE(opacity, 1.0f);
}

TEST_F(SailorTest, ItsLastSecondBringsABurstOfEightAndAQuickeningShake)
{
    Sailor* sailor = AddSailor();
    // 1.055 keeps it outside its last second through the five updates that spend the three bubbles
    // left, so the position is still unshaken.
    sailor->mLifeTime = 1.055f;
    sailor->mBubblesLeft = 3;
    world.Update(5);
    EXPECT_EQ(sailor->mBubblesLeft, 0);
    EXPECT_GT(sailor->mBurstDelay, 0.0f) << "a pause running";
    EXPECT_FLOAT_EQ(sailor->GetPos().y, 300.0f);
    NewBubbles();

    const std::vector<int> bubbles = BubblesPerUpdate(10);
    // Crossing into the last second releases nothing on that update, then eight bubbles one an
    // update, though a pause was running.
    EXPECT_EQ(bubbles, (std::vector<int> { 0, 1, 1, 1, 1, 1, 1, 1, 1, 0 }))
        << "the burst of eight replaces the pause";
    std::vector<float> steps;
    float phase = sailor->mShakePhase;
    // y is 300 plus 2*sin(phase) with x fixed, and the phase step grows by 0.001*pi each update.
    for (int update = 0; update < 30; ++update) {
        world.Update();
        steps.push_back(sailor->mShakePhase - phase);
        phase = sailor->mShakePhase;
        EXPECT_FLOAT_EQ(sailor->GetPos().x, 400.0f);
        EXPECT_NEAR(sailor->GetPos().y, 300 + 0.1f * kRadius * std::sin(sailor->mShakePhase), 1e-3f);
    }
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] - steps[i - 1], 0.001f * kPi, 1e-5f) << "quickening every update";
}

TEST_F(SailorTest, ItGaspsThenSinksWithoutBubblesAndGoesWhenItsDrowningTimeRunsOut)
{
    Sailor* sailor = AddSailor();
    // A lifetime of 0.005 runs out on the first update, starting the non-looping gasp.
    sailor->mLifeTime = 0.005f;
    sailor->mBubblesLeft = 0;
    world.Update();
    EXPECT_EQ(sailor->mState, AppLib::SAILOR_GASPING);
    EXPECT_EQ(sailor->GetAnim()->GetCurrentLabel(), "gasp");
    EXPECT_FALSE(sailor->GetAnim()->IsLooping());
    const float gaspY = sailor->GetPos().y;
    // The cap of 40 covers the ten gasp frames; the sailor holds its height until drowning starts.
    for (int update = 0; update < 40 && sailor->mState == AppLib::SAILOR_GASPING; ++update) {
        world.Update();
        if (sailor->mState == AppLib::SAILOR_GASPING) {
            EXPECT_FLOAT_EQ(sailor->GetPos().y, gaspY) << "it keeps its place";
        }
    }
    ASSERT_EQ(sailor->mState, AppLib::SAILOR_DROWNING);
    EXPECT_EQ(sailor->GetAnim()->GetCurrentLabel(), "drown");
    EXPECT_FALSE(sailor->GetAnim()->IsLooping());
    // Drowning draws a fresh lifetime of 2 to 4 s.
    EXPECT_GE(sailor->mLifeTime, 2.0f);
    EXPECT_LE(sailor->mLifeTime, 4.0f);

    // A pause running out while it drowns releases nothing.
    sailor->mBurstDelay = 0.015f;
    sailor->mLifeTime = 0.045f;
    NewBubbles();
    float y = sailor->GetPos().y;
    for (int update = 0; update < 4; ++update) {
        world.Update();
        // Each update sinks 0.01 radius, 0.2.
        EXPECT_NEAR(sailor->GetPos().y - y, 0.01f * kRadius, 1e-4f) << "sinking";
        y = sailor->GetPos().y;
        EXPECT_FALSE(sailor->IsDead());
    }
    EXPECT_TRUE(NewBubbles().empty());
    world.Update();
    EXPECT_TRUE(sailor->IsDead()) << "on the update its time runs out";
}

} // namespace
