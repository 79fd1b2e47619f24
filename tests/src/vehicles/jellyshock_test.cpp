// The jelly shock: placed over its victim and sized to it, jolting it
// every update, fading with its stun, ending by itself (or never), its
// zap stopped when it goes, and drawn plainly over a tinted victim.

#include "src/vehicles/jellyshock.h"

#include "appframework/image.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::JellyShock;

// Id registered as "SOUND_ZAP1"; the tests count its plays and follow its one sound instance.
constexpr int kZap = 71;

// A victim with a point for shocks and another over its head; and the
// same as the player.
class Victim : public ProbeObject {
public:
    // Under the board's player the shock sits at the overhead offset; under any other victim it
    // sits at the shock offset.
    Vec2 GetShockOffset() override { return { 5, -7 }; }
    Vec2 GetOverheadOffset() override { return { 1, -50 }; }
};
class PlayerVictim : public TestPlayer {
public:
    Vec2 GetShockOffset() override { return { 5, -7 }; }
    Vec2 GetOverheadOffset() override { return { 1, -50 }; }
};

class JellyShockTest : public BoardTest {
protected:
    JellyShockTest()
    {
        // The shock's picture is 80 by 40: half its larger side is 40.
        const std::vector<uint32_t> pixels(80 * 40, 0xFFFFFFFF);
        // The 80 by 40 image is drawn from (−40, −20), which puts its centre on the shock's
        // origin. Half of its larger side, 40, is the size the victim's radius is scaled against.
        picture.SetBits(pixels.data(), 80, 40, false);
        world.AddAnim("images/vehicles/generic_shock.m5k",
            MakeBakedTemplate({ AnimLib::AnimFrame { ImageRecord(&picture, -40, -20) } }));
        world.resources->AddLoadedSound("SOUND_ZAP1", kZap);
        // Each play gets its own FakeSoundInstance, so the zap test can take hold of the single
        // instance the shock starts.
        sounds.instancePerPlay = true;
        world.fakes.system.soundManager = &sounds;
        board.mCameraPos = { 512, 384 };
    }
    // The board's objects go while the test's sound manager is there.
    ~JellyShockTest() override { world.DeleteBoard(); }

    Victim* AddVictim()
    {
        auto* victim = new Victim();
        // The victim's radius is 60, so a shock on it scales to 60 / 40 = 1.5.
        victim->SetPosXY(400, 300);
        victim->SetRadius(60);
        board.AddObject(victim, true);
        return victim;
    }
    // A loaded shock, hung on the victim as a creator hangs it.
    JellyShock* HangShock(GameObject& victim, float duration, bool jolting = true)
    {
        auto* shock = dynamic_cast<JellyShock*>(
            AppLib::GetObjectFactory().CreateObjectByName("JellyShock", true, false));
        EXPECT_NE(shock, nullptr);
        // The shock is hung as a child, then made jolting, given its duration and shown. The
        // victim is stunned for the same duration last, so the stun and the shock start together.
        victim.AddChild(shock);
        shock->mJolting = jolting;
        shock->mDuration = duration;
        shock->SetVisible(true);
        victim.ShockFor(duration);
        return shock;
    }
    static float Length(Vec2 v) { return std::hypot(v.x, v.y); }

    Image picture { world.fakes.system.GetGraphicsDevice() };
    FakeSoundManager sounds;
};

TEST_F(JellyShockTest, ItJoltsItsVictimEveryUpdateAndClearsTheJoltWhenItEnds)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 0.5f);
    const int id = shock->mId;
    Vec2 last = victim->GetShakeOffset();
    // Over 45 updates of a 0.5 shock, every jolt is 3 to 7 long and differs from the one before
    // it.
    for (int update = 0; update < 45; ++update) {
        world.Update();
        const Vec2 jolt = victim->GetShakeOffset();
        EXPECT_GE(Length(jolt), 3.0f - 1e-4f) << update;
        EXPECT_LE(Length(jolt), 7.0f + 1e-4f) << update;
        EXPECT_FALSE(jolt.x == last.x && jolt.y == last.y) << "a new jolt every update";
        last = jolt;
    }
    // After ten more updates the shock has ended: the shake is back to zero and the victim has no
    // children. Two updates after that, no live object has the shock's id.
    world.Update(10);
    EXPECT_EQ(victim->GetShakeOffset().x, 0.0f);
    EXPECT_EQ(victim->GetShakeOffset().y, 0.0f);
    EXPECT_TRUE(victim->mChildren.empty());
    world.Update(2);
    EXPECT_EQ(GameObject::FindLiveObject(id), nullptr);
}

TEST_F(JellyShockTest, ItSitsOnTheVictimsShockPointSizedToItsRadius)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 1.0f);
    world.Update();
    // The shock's position is relative to its parent, so it equals the shock offset (5, −7).
    EXPECT_EQ(shock->GetPos().x, 5.0f);
    EXPECT_EQ(shock->GetPos().y, -7.0f);
    EXPECT_FLOAT_EQ(shock->GetScale().x, 60.0f / 40.0f);
    victim->SetScaleUniform(2.0f);
    world.Update();
    // Doubling the victim's scale halves the shock's, from 1.5 to 0.75, so its drawn size stays
    // the same.
    EXPECT_FLOAT_EQ(shock->GetScale().x, 60.0f / 40.0f / 2.0f);

    // On the board's player it sits over the head.
    auto* player = new PlayerVictim();
    board.AddObject(player, true);
    board.mPlayer = player;
    JellyShock* overhead = HangShock(*player, 1.0f);
    world.Update();
    EXPECT_EQ(overhead->GetPos().x, 1.0f);
    EXPECT_EQ(overhead->GetPos().y, -50.0f);
}

TEST_F(JellyShockTest, WithoutAPictureSizeItKeepsItsOwnScale)
{
    Victim* victim = AddVictim();
    // Made without loading: no anim.
    auto* bare = new JellyShock();
    victim->AddChild(bare);
    bare->mJolting = true;
    world.Update();
    EXPECT_EQ(bare->GetScale().x, 1.0f);
    // A victim of no width: no division by its scale.
    victim->SetScaleXY(0.0f, 1.0f);
    JellyShock* loaded = HangShock(*victim, 1.0f);
    world.Update();
    EXPECT_EQ(loaded->GetScale().x, 1.0f);
    EXPECT_TRUE(std::isfinite(loaded->GetScale().y));
}

TEST_F(JellyShockTest, ADurationOfZeroNeverEnds)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 0.0f);
    // The long stun keeps the victim shocked, so over 800 updates only the zero duration could end
    // the shock, and it does not.
    victim->ShockFor(100.0f);
    world.Update(800);
    ASSERT_EQ(victim->mChildren.size(), 1u);
    EXPECT_EQ(victim->mChildren[0], shock);
    EXPECT_FALSE(shock->IsDead());
}

TEST_F(JellyShockTest, ItFadesWithItsVictimsStunAndWithoutJoltingIsClear)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 5.0f);
    // The victim's stun of 0.5 governs the fade, not the shock's duration of 5: after one update
    // the intensity is about 0.49.
    victim->ShockFor(0.5f);
    world.Update();
    EXPECT_NEAR(shock->mIntensity, 0.49f, 0.011f);
    shock->mJolting = false;
    world.Update();
    // A shock that is not jolting has zero intensity.
    EXPECT_EQ(shock->mIntensity, 0.0f);

    // Without a parent nothing is jolted and it stays opaque.
    auto* alone
        = dynamic_cast<JellyShock*>(AppLib::GetObjectFactory().CreateObjectByName("JellyShock", true, false));
    alone->mJolting = true;
    board.AddObject(alone, true);
    world.Update(5);
    // Without a parent it jolts nothing and its intensity stays at 1.
    EXPECT_EQ(alone->mIntensity, 1.0f);
}

TEST_F(JellyShockTest, ItsZapLoopsWhileItLivesAndStopsWhenItIsDeleted)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 0.2f);
    // Hanging the shock plays the zap once, looping, and the shock keeps the instance in
    // mZapSound.
    EXPECT_EQ(world.PlayedCount(kZap), 1);
    ASSERT_EQ(sounds.instances.size(), 1u);
    FakeSoundInstance& zap = *sounds.instances[0];
    EXPECT_TRUE(zap.looping);
    EXPECT_TRUE(zap.playing);
    ASSERT_EQ(shock->mZapSound, &zap);
    // 30 updates outlast the 0.2 duration, and the shock's removal stops and releases the zap.
    world.Update(30);
    EXPECT_FALSE(zap.playing);
    EXPECT_TRUE(zap.released);
}

TEST_F(JellyShockTest, ItIsDrawnPlainlyOverAHitFlashedVictimAtItsOpacity)
{
    Victim* victim = AddVictim();
    JellyShock* shock = HangShock(*victim, 5.0f);
    world.Update();
    victim->mHitFlashTime = 0.2f;
    // Intensity 0.5 gives an alpha of 127, since 0.5 × 255 = 127.5 is taken down.
    shock->mIntensity = 0.5f;
    RecordingGraphicsDevice& device = *world.device;
    device.ClearLog();
    victim->Draw(&device);
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_FALSE(draws.empty());
    const DeviceCall& drawn = draws.back();
    // The last image drawn is the shock's picture. Its multiply colour is all 1 and its add colour
    // all 0, so the victim's hit flash does not tint it.
    EXPECT_EQ(drawn.image, &picture);
    EXPECT_EQ(drawn.color >> 24, 127u);
    EXPECT_EQ(drawn.mulColor, (std::vector<float> { 1, 1, 1, 1 }));
    EXPECT_EQ(drawn.addColor, (std::vector<float> { 0, 0, 0, 0 }));
    EXPECT_EQ(shock->GetFreezeFactor(), 1.0f);
}

} // namespace
