// Damage looks (sequences and layers following the hit points) and the
// compendium values: toughness, its text, the speed class and the health
// fraction.

#include "src/gameobject.h"

#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

class DamageLooksTest : public GameWorldTest {
protected:
    // An object on an anim of three damage sequences, "damage0" to
    // "damage2", one frame each.
    void BindDamageSequences(ProbeObject& object)
    {
        // Each sequence is given by a label and a pair of numbers for its frames. Load must follow
        // SetAnimByName so the object counts the damage sequences.
        world.AddAnim("test/sequences",
            MakeBakedTemplate(NumberedFrames(3),
                { { "damage0", { 0, 1 } }, { "damage1", { 1, 1 } }, { "damage2", { 2, 1 } } }));
        object.SetAnimByName("test/sequences");
        object.Load();
    }
    // An object on an anim whose one frame holds the named layers "damage0"
    // to "damage3".
    void BindDamageLayers(ProbeObject& object)
    {
        // The four markers are the damage layers, all in the anim's one frame.
        AnimLib::AnimFrame frame;
        for (int i = 0; i < 4; ++i)
            frame.push_back(MarkerRecord("damage" + std::to_string(i), 0, 0));
        world.AddAnim("test/layers", MakeBakedTemplate({ frame }));
        object.SetAnimByName("test/layers");
        object.Load();
    }
    // A layer counts as hidden when its name is in the anim's hidden names.
    static bool Hidden(ProbeObject& object, const std::string& name)
    {
        const std::vector<std::string>& hidden = object.GetAnim()->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
    }
};

TEST_F(DamageLooksTest, ThreeSequencesFollowTheShareOfThirtyHitPointsLost)
{
    ProbeObject object;
    BindDamageSequences(object);
    ASSERT_EQ(object.GetDamageAnimCount(), 3);
    object.SetHitPoints(30);
    const struct {
        int hitPoints;
        const char* label;
    } cases[] = {
        { 30, "damage0" },
        { 21, "damage0" },
        { 20, "damage1" },
        { 11, "damage1" },
        { 10, "damage2" },
        { 1, "damage2" },
        { 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        object.mHitPoints = c.hitPoints;
        object.UpdateDamageAnim(true);
        EXPECT_EQ(object.GetAnim()->GetCurrentLabel(), c.label);
        // With three sequences over 30 hit points, each band is 10 points. For 21 hit points, 2 -
        // (21 - 1) / 10 = 0. For 20, the level is 1. At 0 the level is 3, beyond the last
        // sequence, and no label is shown.
        EXPECT_EQ(object.mDamageLevel, c.hitPoints == 0 ? 3 : 2 - (c.hitPoints - 1) / 10);
    }
}

TEST_F(DamageLooksTest, TheLookChangesOnlyWhenTheLevelDoesUnlessForced)
{
    ProbeObject object;
    BindDamageSequences(object);
    object.SetHitPoints(30);
    object.UpdateDamageAnim(true);
    // The sequence named "other" is started by hand, so any later change of label must come from
    // UpdateDamageAnim.
    object.PlayAnim("other", false);

    object.mHitPoints = 25;
    object.UpdateDamageAnim(false);
    EXPECT_EQ(object.GetAnim()->GetCurrentLabel(), "other") << "still level 0";
    object.UpdateDamageAnim(true);
    EXPECT_EQ(object.GetAnim()->GetCurrentLabel(), "damage0");
    // A drop to 15 hit points moves to level 1, so the look changes even without the force.
    object.mHitPoints = 15;
    object.UpdateDamageAnim(false);
    EXPECT_EQ(object.GetAnim()->GetCurrentLabel(), "damage1");
}

TEST_F(DamageLooksTest, FourLayersShowOneEachLevelAndNoneAtZeroHitPoints)
{
    ProbeObject object;
    BindDamageLayers(object);
    ASSERT_EQ(object.GetDamageLayerCount(), 4);
    ASSERT_EQ(object.GetDamageAnimCount(), 0);
    object.SetHitPoints(40);
    for (const int hitPoints : { 40, 30, 20, 10, 0 }) {
        SCOPED_TRACE(hitPoints);
        object.mHitPoints = hitPoints;
        object.UpdateDamageAnim(true);
        // For 40 maximum hit points, each 10 lost shows the next layer: 30 shows layer 1. At 0 the
        // index is 4, so all four layers are hidden.
        const int shown = (40 - hitPoints) / 10;
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ(Hidden(object, "damage" + std::to_string(layer)), layer != shown) << "layer " << layer;
    }
}

TEST_F(DamageLooksTest, HitPointsAboveTheMaximumRaiseItAndTheLevelIsZero)
{
    ProbeObject object;
    BindDamageSequences(object);
    object.SetHitPoints(10);
    // mHitPoints is written directly, above the maximum set just before. GetDamageLevel then
    // raises the maximum to 50 and reports level 0.
    object.mHitPoints = 50;
    EXPECT_EQ(object.GetDamageLevel(), 0);
    EXPECT_EQ(object.mMaxHitPoints, 50);
}

TEST_F(DamageLooksTest, WithoutAMaximumTheLevelAndTheHealthFractionAreZero)
{
    ProbeObject object;
    BindDamageSequences(object);
    object.mMaxHitPoints = 0;
    object.mHitPoints = -1;
    EXPECT_EQ(object.GetDamageLevel(), 0);
    EXPECT_EQ(object.GetHealthFraction(), 0.0f);

    object.SetHitPoints(40);
    object.mHitPoints = 10;
    // With a maximum of 40 and 10 hit points left, the health fraction is 10 / 40 = 0.25.
    EXPECT_FLOAT_EQ(object.GetHealthFraction(), 0.25f);
}

TEST_F(DamageLooksTest, TheThreeStageLevelCountsThirdsLostAndRaisesTheMaximum)
{
    const struct {
        int max;
        int hitPoints;
        int level;
        int maxAfter;
    } cases[]
        = { { 1600, 1067, 0, 1600 }, { 1600, 1066, 1, 1600 }, { 1600, 534, 1, 1600 }, { 1600, 533, 2, 1600 },
              { 1600, -1, 2, 1600 }, { 1600, 1700, 0, 1700 }, { 0, -1, 0, 0 }, { -5, -20, 0, -5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " of " << c.max);
        ProbeObject object;
        object.mMaxHitPoints = c.max;
        object.mHitPoints = c.hitPoints;
        EXPECT_EQ(AppLib::ThreeStageDamageLevel(object), c.level);
        EXPECT_EQ(object.mMaxHitPoints, c.maxAfter);
    }
}

TEST_F(DamageLooksTest, NamesOutOfRangeAreEmpty)
{
    ProbeObject object;
    BindDamageSequences(object);
    EXPECT_EQ(object.GetDamageAnimName(-1), "");
    EXPECT_EQ(object.GetDamageAnimName(3), "");
    EXPECT_EQ(object.GetDamageAnimName(2), "damage2");
    // The sequence anim has no layers, so even layer index 0 gives an empty name.
    EXPECT_EQ(object.GetDamageLayerName(0), "");
}

TEST_F(DamageLooksTest, ToughnessIsWrittenInHeartsWithTheGroupsSuffix)
{
    // The compendium string is looked up under the class name plus "_compendium_toughness", and
    // its value starts with a space. A class without that string gets the bare number.
    GameWorld::AddStrings("looksprobe_compendium_toughness= hearts\n");
    ProbeObject object;
    object.mClassName = "looksprobe";
    const struct {
        int hitPoints;
        const char16_t* text;
    } cases[] = {
        { 41, u"2 hearts" }, // 2.05 hearts
        { 50, u"2.5 hearts" },
        { 40, u"2 hearts" },
        { 0, u"0 hearts" },
    };
    for (const auto& c : cases) {
        object.mHitPoints = c.hitPoints;
        EXPECT_EQ(object.GetToughnessText(), c.text) << c.hitPoints;
    }

    object.mClassName = "looksprobewithouttext";
    object.mHitPoints = 50;
    EXPECT_EQ(object.GetToughnessText(), u"2.5");
}

TEST_F(DamageLooksTest, TheSpeedClassTakesTheKeyOfItsBand)
{
    // Each band's text comes from one "speed_" key added here.
    GameWorld::AddStrings("speed_veryslow=very slow\nspeed_slow=slow\nspeed_normal=normal\n"
                          "speed_slightlyfast=slightly fast\nspeed_fast=fast\nspeed_veryfast=very fast\n");
    const struct {
        float speed;
        const char16_t* text;
    } cases[] = {
        { 0.0f, u"very slow" },
        { 0.3f, u"very slow" },
        { 0.31f, u"slow" },
        { 0.45f, u"slow" },
        { 0.6f, u"normal" },
        { 0.9f, u"slightly fast" },
        { 1.2f, u"fast" },
        { 1.21f, u"very fast" },
    };
    ProbeObject object;
    for (const auto& c : cases) {
        object.mBaseSpeed = c.speed;
        EXPECT_EQ(object.GetSpeedText(), c.text) << c.speed;
    }
}

} // namespace
