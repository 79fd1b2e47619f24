// Rocket smoke: the emitter that drops puffs along its way, and the puff
// that swells to full size.

#include "src/smokeemitter.h"

#include "src/gameobject.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Particle;
using AppLib::SmokeEmitter;
using AppLib::SmokeParticle;

// Puffs land on this layer, apart from the emitter's own layer 10, so the puff list holds nothing
// else.
constexpr int kPuffLayer = 34;

class SmokeEmitterTest : public BoardTest {
protected:
    // An emitter on the board (on a layer of its own, 10) that keeps its
    // opacity and size; the test runs its steps itself.
    SmokeEmitter* AddEmitter(float opacity)
    {
        auto* emitter = new SmokeEmitter();
        emitter->mAlpha = opacity;
        // A ceiling of 2 lets the bright case set an opacity above 1 without the emitter pulling
        // it back.
        emitter->mMaxAlpha = 2.0f;
        // Zero rates keep the emitter's opacity and size fixed across its updates, so every puff
        // is measured against the same source.
        emitter->mAlphaRate = 0;
        emitter->mScaleRate = 0;
        emitter->SetPosXY(300, 200);
        // At scale 2 a puff's 1 to 1.5 times gives 2 to 3.
        emitter->SetScaleUniform(2.0f);
        board.AddParticle(emitter, 10);
        return emitter;
    }
    // Puffs made during an update wait in the layer's pending list, which is where the tests read
    // them.
    std::vector<Particle*>& Puffs() { return board.mParticleLayers[kPuffLayer].mPending; }
    SmokeParticle* LastPuff()
    {
        // Null when no puff is waiting, or when the last entry is not a SmokeParticle.
        return Puffs().empty() ? nullptr : dynamic_cast<SmokeParticle*>(Puffs().back());
    }
};

TEST_F(SmokeEmitterTest, TheFirstUpdateDropsAPuffAtTheEmitterAndThenOneEveryFewHundredths)
{
    SmokeEmitter* emitter = AddEmitter(1.0f);
    emitter->Update();
    ASSERT_EQ(Puffs().size(), 1u);
    SmokeParticle* puff = LastPuff();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->GetPos().x, emitter->GetPos().x);
    EXPECT_EQ(puff->GetPos().y, emitter->GetPos().y);
    EXPECT_EQ(puff->GetZOrder(), kPuffLayer);
    EXPECT_EQ(puff->mBoard, &board);
    EXPECT_EQ(puff->GetLifetime(), 0.0f) << "no lifetime: it lives until it has faded";
    EXPECT_LE(puff->mAlphaRate, -0.003f);
    EXPECT_GE(puff->mAlphaRate, -0.008f);
    EXPECT_GE(puff->mScale.x, 2.0f) << "1 to 1.5 times the emitter's scale";
    EXPECT_LE(puff->mScale.x, 3.0f);
    EXPECT_LE(puff->mGravity, 0.0f) << "it rises";

    // The next puff comes 0.03 to 0.04 s later: after 3 or 4 steps of 0.01.
    int steps = 0;
    // The cap of ten ends the loop even if no second puff ever comes.
    while (Puffs().size() == 1 && steps < 10) {
        emitter->Update();
        ++steps;
    }
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 4);
}

TEST_F(SmokeEmitterTest, OnePuffAStepHoweverFarTheTimerFellBehind)
{
    SmokeEmitter* emitter = AddEmitter(1.0f);
    // A timer five seconds behind still yields one puff, not five hundred.
    emitter->mEmitTimer = -5.0f;
    emitter->Update();
    EXPECT_EQ(Puffs().size(), 1u);
}

TEST_F(SmokeEmitterTest, PuffOpacityFollowsTheEmitterWithinItsBounds)
{
    const struct {
        const char* name;
        float emitterOpacity;
        bool crushProof;
        float low;
        float high;
    } cases[] = {
        { "a faded emitter makes the faintest puffs", 0.05f, false, 0.1f, 0.1f },
        { "a bright emitter makes opaque puffs", 1.5f, false, 1.0f, 1.0f },
        { "half opacity for crush-proof smoke", 1.0f, true, 0.5f, 0.625f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmokeEmitter* emitter = AddEmitter(c.emitterOpacity);
        if (c.crushProof)
            emitter->AddFlags(AppLib::GameObject::FLAG_GROUND_CRUSH_PROOF);
        emitter->Update();
        SmokeParticle* puff = LastPuff();
        ASSERT_NE(puff, nullptr);
        EXPECT_GE(puff->mAlpha, c.low);
        EXPECT_LE(puff->mAlpha, c.high);
    }
}

TEST_F(SmokeEmitterTest, APuffSwellsFromHalfToFullDrawnSizeOverTwentyFiveSteps)
{
    // Zero rates and no lifetime leave growth as the only thing that changes the puff's drawn
    // size.
    SmokeParticle puff { ImageRef() };
    puff.mScaleRate = 0;
    puff.mAlphaRate = 0;
    puff.SetLifetime(0);
    puff.SetScaleUniform(2.0f);
    // A scale set to 2 reads back as 1, half size, and reaches 2 after 25 updates, which fits
    // growth climbing 0.02 an update from 0.5.
    EXPECT_FLOAT_EQ(puff.GetScale().x, 1.0f);
    for (int step = 1; step <= 25; ++step)
        puff.Update();
    EXPECT_NEAR(puff.GetScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(puff.GetScale().y, 2.0f, 1e-5f);
    puff.Update();
    puff.Update();
    // Two more updates leave growth at exactly 1.
    EXPECT_EQ(puff.mGrowth, 1.0f) << "never past full size";
}

} // namespace
