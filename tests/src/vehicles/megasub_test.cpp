// The mega and giga subs and their air forms: the kinds' anims, groups and
// defaults, the damage stages announced once each, and the death in six
// fast-fading chunks.

#include "src/vehicles/megasub.h"

#include "src/objectfactory.h"
#include "support/armoured_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::MegaSub;

class MegaSubTest : public ArmouredVehicleTest {
protected:
    MegaSubTest()
    {
        // All four kinds use the same test anim, each under its own file name, so the anim's name
        // shows which file a kind loaded.
        for (const char* file : { "images/vehicles/vehicle_megasub.m5k", "images/vehicles/city_MegaPlane.m5k",
                 "images/vehicles/gigasub.m5k", "images/vehicles/gigaplane.m5k" })
            world.AddAnim(file, ArmouredVehicleAnim());
    }

    // A sub of the kind made by name on the board at (500, 400), heading 0
    // and steering nowhere.
    MegaSub* AddMegaSub(const char* kind = "MegaSub")
    {
        auto* sub = dynamic_cast<MegaSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(500, 400);
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        sub->SetAngle(0);
        return sub;
    }
    // What a stage rise leaves: the wobble, the queued explosions and the
    // debris thrown.
    struct StageEffects {
        float wobble;
        std::vector<int> explosions;
        size_t debris;
    };
    StageEffects EffectsOf(MegaSub& sub, size_t debrisBefore)
    {
        // Debris is how much the smoke layer grew since debrisBefore, so only what this hit threw
        // is counted.
        return { sub.mHitWobbleTimer, sub.mPendingExplosions, Layer(kSmokeLayer).size() - debrisBefore };
    }
};

TEST_F(MegaSubTest, EachKindHasItsAnimAndGroupAndTheMegaSubsDefaults)
{
    const struct {
        const char* kind;
        const std::type_info& type;
        const char* anim;
        const char* group;
    } kinds[] = {
        { "MegaSub", typeid(MegaSub), "images/vehicles/vehicle_megasub.m5k", "megasub" },
        { "MegaPlane", typeid(AppLib::MegaPlane), "images/vehicles/city_MegaPlane.m5k", "MegaSub" },
        { "GigaSub", typeid(AppLib::GigaSub), "images/vehicles/gigasub.m5k", "GigaSub" },
        { "GigaPlane", typeid(AppLib::GigaPlane), "images/vehicles/gigaplane.m5k", "GigaSub" },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        // Made by name and owned by a unique_ptr, since it never joins a board.
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(kind.kind, true, false));
        ASSERT_NE(made, nullptr);
        const GameObject& madeObject = *made;
        // The exact dynamic type is checked; the static_cast below relies on every kind being a
        // MegaSub.
        EXPECT_EQ(typeid(madeObject), kind.type);
        auto& sub = static_cast<MegaSub&>(*made);
        // The MegaSub's own group is "megasub" in lower case while its air form reads "MegaSub";
        // the next test shows a value set under "MegaSub" reaching both.
        EXPECT_EQ(sub.GetParmsGroup(), kind.group);
        // mTypeName must equal the parameter group.
        EXPECT_EQ(sub.mTypeName, kind.group);
        ASSERT_NE(sub.GetAnim(), nullptr);
        EXPECT_EQ(sub.GetAnim()->GetName(), kind.anim);
        // The test anim yields two particle placements, used for debris.
        EXPECT_EQ(sub.mParticlePlacements.size(), 2u) << "debris found";
        // With no parameters set, all four kinds share the same defaults: 300 hit points, base
        // speed 0.45, difficulty 100 and right of way 3.5.
        EXPECT_EQ(sub.GetHitPoints(), 300);
        EXPECT_FLOAT_EQ(sub.mBaseSpeed, 0.45f);
        EXPECT_EQ(sub.mDifficulty, 100);
        EXPECT_FLOAT_EQ(sub.mRightOfWay, 3.5f);
        EXPECT_TRUE(sub.mFlipNormals);
        EXPECT_EQ(sub.mDamageStage, 0);
    }
}

TEST_F(MegaSubTest, TheAirFormsReadTheirOceanKindsParameters)
{
    // Each ocean kind gets different hit points, so an air form reading the wrong group would show
    // the other value.
    world.SetParm("MegaSub", "Hit points", "400");
    world.SetParm("GigaSub", "Hit points", "900");
    const struct {
        const char* kind;
        int hitPoints;
    } kinds[] = { { "MegaSub", 400 }, { "MegaPlane", 400 }, { "GigaSub", 900 }, { "GigaPlane", 900 } };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(kind.kind, true, false));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetHitPoints(), kind.hitPoints);
    }
}

TEST_F(MegaSubTest, ThePassIntoEachStageIsAnnouncedOnceWithItsLoopingLabel)
{
    MegaSub* sub = AddMegaSub();
    const std::string firstLabel = sub->GetAnim()->GetCurrentLabel();
    size_t debris = Layer(kSmokeLayer).size();
    // 300 hit points in thirds: stage 1 begins at 200 and stage 2 at 100; 99 damage leaves 201,
    // still stage 0, with no effects and the first label still playing.
    Hit(sub, 99);
    ASSERT_EQ(sub->GetHitPoints(), 201);
    StageEffects effects = EffectsOf(*sub, debris);
    EXPECT_EQ(sub->mDamageStage, 0);
    EXPECT_EQ(effects.wobble, 0.0f);
    EXPECT_TRUE(effects.explosions.empty());
    EXPECT_EQ(effects.debris, 0u);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), firstLabel);

    debris = Layer(kSmokeLayer).size();
    // One more point reaches 200, two thirds left: stage 1 is announced by a 0.4 wobble, one
    // explosion of kind 0, three pieces of debris and the looping label damage1.
    Hit(sub, 1);
    effects = EffectsOf(*sub, debris);
    EXPECT_EQ(sub->mDamageStage, 1);
    EXPECT_FLOAT_EQ(effects.wobble, 0.4f);
    EXPECT_EQ(effects.explosions, std::vector<int> { 0 }) << "one small explosion";
    EXPECT_EQ(effects.debris, 3u);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage1");
    EXPECT_TRUE(sub->GetAnim()->IsLooping());

    // Within the stage nothing more is announced.
    sub->mHitWobbleTimer = 0;
    sub->mPendingExplosions.clear();
    debris = Layer(kSmokeLayer).size();
    // 50 more leave 150: still stage 1, so the effects cleared above stay clear.
    Hit(sub, 50);
    effects = EffectsOf(*sub, debris);
    EXPECT_EQ(sub->mDamageStage, 1);
    EXPECT_EQ(effects.wobble, 0.0f);
    EXPECT_TRUE(effects.explosions.empty());
    EXPECT_EQ(effects.debris, 0u);
}

TEST_F(MegaSubTest, AHitAcrossBothStagesAnnouncesOnlyTheSecond)
{
    MegaSub* sub = AddMegaSub();
    // 250 at once from 300 leaves 50, past both the 200 and the 100 mark; only stage 2 is
    // announced, with one explosion and three pieces of debris rather than two of each.
    Hit(sub, 250);
    ASSERT_EQ(sub->GetHitPoints(), 50);
    EXPECT_EQ(sub->mDamageStage, 2);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage2");
    EXPECT_TRUE(sub->GetAnim()->IsLooping());
    EXPECT_EQ(sub->mPendingExplosions, std::vector<int> { 0 }) << "one announcement";
    EXPECT_EQ(Layer(kSmokeLayer).size(), 3u);
}

TEST_F(MegaSubTest, TheKillAtTheLastStageBurstsIntoSixFastFadingChunksAndNothingMore)
{
    MegaSub* sub = AddMegaSub();
    Hit(sub, 250);
    sub->mHitWobbleTimer = 0;
    sub->mPendingExplosions.clear();
    // 50 more from 50; the test expects -1 hit points, a kill.
    Hit(sub, 50);
    EXPECT_EQ(sub->GetHitPoints(), -1);
    EXPECT_EQ(sub->mDamageStage, 2);
    // The damage level counts lost thirds but stops at 2.
    EXPECT_EQ(sub->GetDamageLevel(), 2) << "three thirds lost, capped";
    // Dying announces no stage: no wobble and no explosion are queued, and the label switches to
    // explode.
    EXPECT_EQ(sub->mHitWobbleTimer, 0.0f) << "no stage effects";
    EXPECT_TRUE(sub->mPendingExplosions.empty());
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "explode");
    const std::vector<AppLib::Particle*> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 6u);
    for (const AppLib::Particle* chunk : chunks) {
        // Each chunk fades at an alpha rate between -0.01 and -0.005.
        EXPECT_GE(chunk->mAlphaRate, -0.01f);
        EXPECT_LE(chunk->mAlphaRate, -0.005f);
    }
    const std::vector<AppLib::SmokeEmitter*> emitters = Emitters();
    // At least three smoke emitters, all at z order 34.
    ASSERT_GE(emitters.size(), 3u);
    for (AppLib::SmokeEmitter* emitter : emitters)
        EXPECT_EQ(emitter->GetZOrder(), 34);
}

TEST_F(MegaSubTest, WithoutAMaximumTheStageIsZero)
{
    // A bare MegaSub that never joins a board, used only to feed GetDamageLevel.
    MegaSub sub;
    const struct {
        int maximum;
        int hitPoints;
    } cases[] = { { 0, 0 }, { 0, -5 }, { -10, -20 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        // A maximum of 0 or below, with hit points at or under zero, must still give stage 0, not
        // a level counted against a maximum that is not positive.
        sub.mMaxHitPoints = c.maximum;
        sub.mHitPoints = c.hitPoints;
        EXPECT_EQ(sub.GetDamageLevel(), 0);
    }
}

} // namespace
