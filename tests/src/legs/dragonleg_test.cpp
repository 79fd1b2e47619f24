// The dragon limb: its jaw opening while the limb holds still and shutting
// while it turns, the flame's build-up and fade, the fire sprites and the
// roar, the flame's box and what it does to the enemies in it.

#include "src/legs/dragonleg.h"

#include "limb_fixture.h"
#include "src/enemy.h"
#include "src/particle.h"
#include "src/playerprofile.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
// The id the roar sound is registered under in the constructor, which RoarCalls() uses to pick its
// plays out of all the sounds played.
constexpr int kRoarId = 371;
// The frames of the dragon's labels in the test's anim.
constexpr int kOpeningFrames = 10;
// The number of frames under the "max fire" label in the test's anim.
constexpr int kMaxFireFrames = 4;
// The flame's full length on the tests' 768-pixel-high screen.
constexpr float kFullFlame = 300.0f;

class DragonTest : public LimbKindTest {
protected:
    // A white 16 by 16 picture is made for the fire sprite, so its draw calls can be picked out by
    // their image pointer; the roar and decloak sounds get their ids here, and the melee rate of
    // 0.5 is the wait the burn test counts on.
    DragonTest()
    {
        const std::vector<uint32_t> pixels(16 * 16, 0xFFFFFFFF);
        firePicture.SetBits(pixels.data(), 16, 16, false);
        AddDragonAnims();
        world.resources->AddLoadedSound("sounds/dragon_fire_loop", kRoarId);
        world.resources->AddLoadedSound("SOUND_DECLOAK", 362);
        sounds.instancePerPlay = true;
        world.fakes.system.soundManager = &sounds;
        world.SetParm("dragonleg", "Melee rate", "0.5");
        board.mCameraPos = { 512, 384 };
    }
    // The board's objects go while the test's sound manager is there.
    ~DragonTest() override { world.DeleteBoard(); }

    // The limb's anim: "opening", "max fire", "fire" and "ground", every
    // frame with its "tip" 100 pixels out, the "separator" and the group
    // "jawend"; the fire sprite's four frames of the test's picture; the
    // spark's two.
    void AddDragonAnims()
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        // Total is 10 + 4 + 4 + 2 = 20 frames, laid out in order: opening 0 to 9, max fire 10 to
        // 13, fire 14 to 17, ground 18 and 19.
        const int total = kOpeningFrames + kMaxFireFrames + 4 + 2;
        std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(total));
        for (AnimLib::AnimFrame& frame : frames) {
            // Every frame carries the same markers, so the tip lies in the same place whatever
            // frame is showing.
            frame = { MarkerRecord("tip", kLimbLength, 0), MarkerRecord("separator", 0, 0), GroupStart("jawend"),
                GroupEnd() };
        }
        world.AddAnim("images/krel/legs/tentacle_dragon.m5k",
            MakeBakedTemplate(std::move(frames),
                Labels { { "opening", { 0, kOpeningFrames } }, { "max fire", { kOpeningFrames, kMaxFireFrames } },
                    { "fire", { kOpeningFrames + kMaxFireFrames, 4 } },
                    { "ground", { kOpeningFrames + kMaxFireFrames + 4, 2 } } }));
        // Each of the fire sprite's four frames draws the white picture offset by -8,-8, which
        // centres the 16 pixel square on the sprite.
        std::vector<AnimLib::AnimFrame> fire(4);
        for (AnimLib::AnimFrame& frame : fire)
            frame.push_back(ImageRecord(&firePicture, -8, -8));
        world.AddAnim("images/krel/legs/dragon_fire.m5k", MakeBakedTemplate(std::move(fire)));
        std::vector<AnimLib::AnimFrame> spark(2);
        for (AnimLib::AnimFrame& frame : spark)
            frame.push_back(MarkerRecord("center", 0, 0));
        world.AddAnim("images/krel/legs/dragon_fire_ricochet.m5k", MakeBakedTemplate(std::move(spark)));
    }

    // The slot index is set after the limb is added; the pitch test gives slots 1 and 2 to two
    // dragons.
    DragonLeg* AddDragon(int slot = 0)
    {
        DragonLeg* dragon = AddLimb<DragonLeg>("DragonLeg");
        if (dragon)
            dragon->mSlotIndex = slot;
        return dragon;
    }

    // Turns the limb by 0.01 (more than 0.001 pi) before each update.
    void TurnFor(DragonLeg& dragon, int updates)
    {
        // The turn is applied before each update, so every counted update sees the limb turning.
        for (int i = 0; i < updates; ++i) {
            dragon.SetAngle(dragon.GetAngle() + 0.01f);
            world.Update();
        }
    }

    // An enemy of the hit points at the point, hit by limbs and player
    // shots.
    TestEnemy* AddEnemy(Vec2 at, uint32_t extraFlags = 0)
    {
        // 1000 hit points let burns of 20 be counted without killing the enemy, and a radius of 10
        // puts its near edge 10 pixels before its centre.
        auto* enemy = new TestEnemy();
        enemy->mFlags |= extraFlags;
        enemy->SetHitPoints(1000);
        enemy->SetRadius(10);
        enemy->SetPos(at);
        board.AddObject(enemy, true);
        return enemy;
    }

    // Only the live object list is searched, so sparks are seen after the update that made them.
    std::vector<AppLib::Particle*> Sparks()
    {
        std::vector<AppLib::Particle*> sparks;
        for (GameObject* object : board.mObjects) {
            if (auto* particle = dynamic_cast<AppLib::Particle*>(object))
                sparks.push_back(particle);
        }
        return sparks;
    }

    std::vector<SoundCall> RoarCalls()
    {
        std::vector<SoundCall> roars;
        for (const SoundCall& call : world.Sounds()) {
            if (call.id == kRoarId)
                roars.push_back(call);
        }
        return roars;
    }

    // The cast holds because the fixture installs the fake sound manager, which hands out fake
    // instances.
    FakeSoundInstance* Roar(DragonLeg& dragon) { return static_cast<FakeSoundInstance*>(dragon.mLoopSound); }

    Image firePicture { world.device };
    FakeSoundManager sounds;
};

TEST_F(DragonTest, AStillLimbOpensItsJawInOneSecondAndShutsItIn25TurningUpdates)
{
    DragonLeg* dragon = AddDragon();
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->mDamage, 20);
    EXPECT_FLOAT_EQ(dragon->mAttackRate, 1.8f);
    EXPECT_EQ(dragon->mOpenLastFrame, kOpeningFrames - 1);
    EXPECT_EQ(dragon->mFireballs.size(), 25u);

    // Trace: after 100 still updates the jaw is still opening, and the 101st makes it full fire
    // with the jaw fully open.
    world.Update(100);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_OPENING);
    world.Update();
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_FULL_FIRE) << "on update 101";
    EXPECT_EQ(dragon->GetAnim()->GetCurrentLabel(), "max fire");
    EXPECT_FLOAT_EQ(dragon->mJawOpen, 1.0f);

    // 24 turning updates leave the jaw closing and still able to collide; the 25th shuts it and
    // ends collisions.
    TurnFor(*dragon, 24);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_CLOSING);
    EXPECT_TRUE(dragon->CanCollide(true));
    TurnFor(*dragon, 1);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_CLOSED) << "shut in 25 updates";
    EXPECT_FALSE(dragon->CanCollide(true));

    world.Update();
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_OPENING) << "stillness opens it again";
    EXPECT_TRUE(dragon->CanCollide(true));

    world.Update(50);
    // Part way through a new opening, a shock time of 0.2 leaves the state opening but resets the
    // jaw's openness to 0.
    dragon->mShockTime = 0.2f;
    world.Update();
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_OPENING);
    EXPECT_FLOAT_EQ(dragon->mJawOpen, 0.0f) << "a shock shuts the jaw";
}

TEST_F(DragonTest, AKeptTurningLimbNeverOpensItsJaw)
{
    DragonLeg* dragon = AddDragon();
    TurnFor(*dragon, 150);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_CLOSED);
    EXPECT_FLOAT_EQ(dragon->mFlameLength, 0.0f);
}

TEST_F(DragonTest, TheFlameBuildsUpToItsFullLengthAndFadesByFivePercentAnUpdate)
{
    DragonLeg* dragon = AddDragon();
    // The flame is short after 300 still updates and reaches 300 pixels on the 301st.
    world.Update(300);
    EXPECT_LT(dragon->mFlameLength, kFullFlame);
    world.Update();
    EXPECT_FLOAT_EQ(dragon->mFlameLength, kFullFlame) << "after 301 still updates";

    TurnFor(*dragon, 1);
    const float before = dragon->mFlameTime;
    TurnFor(*dragon, 1);
    // Each turning update multiplies the flame time by 0.95; after 200 more it would be about
    // 0.95^200, roughly 3.5e-5 of its value, and the test expects it to read exactly 0.
    EXPECT_FLOAT_EQ(dragon->mFlameTime, before * 0.95f);
    TurnFor(*dragon, 200);
    EXPECT_FLOAT_EQ(dragon->mFlameTime, 0.0f) << "at 0.05 seconds it is gone";
    EXPECT_FLOAT_EQ(dragon->mFlameLength, 0.0f);
}

TEST_F(DragonTest, WithoutBuildUpTimeTheFlameIsFullOnceOpenAndGoneOnceClosing)
{
    // With a build-up time of 0, the flame is full as soon as the jaw is open at update 101, and
    // the first turning update both closes the jaw and zeroes the flame.
    world.SetParm("dragonleg", "Max flame time", "0");
    DragonLeg* dragon = AddDragon();
    EXPECT_FLOAT_EQ(dragon->mMaxFlameTime, 0.0f);
    world.Update(101);
    EXPECT_FLOAT_EQ(dragon->mFlameLength, kFullFlame);
    TurnFor(*dragon, 1);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_CLOSING);
    EXPECT_FLOAT_EQ(dragon->mFlameLength, 0.0f);
}

TEST_F(DragonTest, TheFireSpritesStringAlongTheFlameGrowingOutwardAndDrawAdditiveAndFaint)
{
    DragonLeg* dragon = AddDragon();
    world.Update(301);
    Vec2 tip;
    dragon->GetTipPos(&tip, false);
    // The last sprite placed moved to the front: the one at the tip is
    // second.
    const size_t count = dragon->mFireballs.size();
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // The sprite at the tip is stored at index 1 and the last one placed at index 0, so (i +
        // 1) % count walks them from the tip outward, with the last i wrapping to 0.
        const Fireball& fireball = *dragon->mFireballs[(i + 1) % count];
        EXPECT_TRUE(fireball.mVisible);
        // Sprites sit 300/25 = 12 pixels apart along the flame from the tip.
        EXPECT_NEAR(fireball.mPos.x, tip.x + kFullFlame * static_cast<float>(i) / 25.0f, 1e-3f);
        EXPECT_NEAR(fireball.mPos.y, tip.y, 1e-3f);
        // Scale and alpha grow from 0.3 by 0.1 per sprite and cap at 1: sprite 0 is 0.3, and
        // sprite 7 onward is 1.0.
        const float scale = std::min(1.0f, 0.3f + 0.1f * static_cast<float>(i));
        EXPECT_NEAR(fireball.mScale.x, scale, 1e-4f);
        EXPECT_NEAR(fireball.mAlpha, scale, 1e-4f);
    }

    world.device->calls.clear();
    head->Draw(world.device);
    std::vector<DeviceCall> fire;
    for (const DeviceCall& call : world.device->calls) {
        if (call.image == &firePicture)
            fire.push_back(call);
    }
    ASSERT_EQ(fire.size(), count);
    for (const DeviceCall& call : fire) {
        EXPECT_EQ(call.drawMode, 1) << "additive";
        // The draw colour's top byte, its alpha, must be at most 64, so the fire draws faint.
        EXPECT_LE(call.color >> 24, 64u);
    }
}

TEST_F(DragonTest, AShortOrGroundedFlameShowsNoSpritesAndStopsItsRoar)
{
    DragonLeg* dragon = AddDragon();
    // After 25 updates the flame is between 0 and 10 pixels: it has a thin hit box, but no sprite
    // shows and no roar has started.
    world.Update(25);
    ASSERT_GT(dragon->mFlameLength, 0.0f);
    ASSERT_LT(dragon->mFlameLength, 10.0f);
    EXPECT_EQ(dragon->GetCollisionType(), GameObject::COLLISION_POLY) << "a thin box";
    EXPECT_TRUE(std::none_of(dragon->mFireballs.begin(), dragon->mFireballs.end(),
        [](const Fireball* fireball) { return fireball->mVisible; }));
    EXPECT_TRUE(RoarCalls().empty());

    world.Update(200);
    ASSERT_NE(Roar(*dragon), nullptr);
    EXPECT_TRUE(Roar(*dragon)->playing);
    // Grounding the limb for one update stops the roar, hides every sprite and removes the hit
    // area.
    dragon->mGrounded = true;
    world.Update();
    EXPECT_FALSE(Roar(*dragon)->playing);
    EXPECT_TRUE(std::none_of(dragon->mFireballs.begin(), dragon->mFireballs.end(),
        [](const Fireball* fireball) { return fireball->mVisible; }));
    EXPECT_EQ(dragon->GetCollisionType(), GameObject::COLLISION_NONE) << "no hit area";
}

TEST_F(DragonTest, DragonsInTwoSlotsRoarAtPitchesApartWithTheFlamesVolume)
{
    DragonLeg* first = AddDragon(1);
    DragonLeg* second = AddDragon(2);
    world.Update(301);
    const std::vector<SoundCall> roars = RoarCalls();
    ASSERT_EQ(roars.size(), 2u);
    // Slots 1 and 2 roar at pitches 0.8 and 1.6.
    EXPECT_FLOAT_EQ(roars[0].pitch, 0.8f);
    EXPECT_FLOAT_EQ(roars[1].pitch, 1.6f);
    for (const SoundCall& roar : roars) {
        EXPECT_TRUE(roar.loop);
        EXPECT_FALSE(roar.autoRelease);
        EXPECT_TRUE(roar.force);
        EXPECT_GT(roar.volume, 0.0f);
        // Each roar starts before the flame is full, so its starting volume is below 1, and the
        // live instance is later raised to 1 once the flame is full.
        EXPECT_LT(roar.volume, 1.0f) << "the flame was not full yet";
    }
    EXPECT_FLOAT_EQ(Roar(*first)->volume, 1.0f) << "the full flame";
    EXPECT_FLOAT_EQ(Roar(*second)->volume, 1.0f);
}

TEST_F(DragonTest, TheHitBoxIsEightyPixelsHighFromTheTipAndAsLongAsTheLastFlame)
{
    DragonLeg* dragon = AddDragon();
    world.Update(301);
    world.Update();
    ASSERT_EQ(dragon->GetCollisionType(), GameObject::COLLISION_POLY);
    ASSERT_EQ(dragon->mCollisionEdges.size(), 4u);
    Vec2 tip;
    dragon->GetTipPos(&tip, true);
    // The first edge runs from 40 above the tip out 300 pixels, and the second ends 40 below the
    // tip, making the box 80 pixels high.
    const CollisionEdge& top = dragon->mCollisionEdges[0];
    EXPECT_FLOAT_EQ(top.x0, tip.x);
    EXPECT_FLOAT_EQ(top.y0, tip.y - 40.0f);
    EXPECT_FLOAT_EQ(top.x1, tip.x + kFullFlame);
    EXPECT_FLOAT_EQ(dragon->mCollisionEdges[1].y1, tip.y + 40.0f);
}

TEST_F(DragonTest, AnEnemyInTheFlameIsBurntOnceWithOneSparkThenAgainAfterTheMeleeRate)
{
    DragonLeg* dragon = AddDragon();
    world.Update(301);
    // The enemy's centre is 150 pixels past the tip and its radius is 10, so the flame meets it
    // about 140 pixels past the tip.
    TestEnemy* enemy = AddEnemy({ 500 + kLimbLength + 150, 300 });
    world.Update();
    // The cooldown is keyed by the enemy's id, and one burn of 20 takes it from 1000 to 980.
    EXPECT_EQ(dragon->mTargetCooldowns.count(enemy->mId), 1u);
    ASSERT_EQ(enemy->GetHitPoints(), 980) << "20 once";
    const std::vector<AppLib::Particle*> sparks = Sparks();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->GetZOrder(), 36);
    EXPECT_TRUE(sparks[0]->mAdditive);
    EXPECT_NEAR(sparks[0]->mPos.x, 500 + kLimbLength + 140, 2.0f) << "where the flame meets it";

    // The next 49 updates fall within the melee rate of 0.5 set in the constructor and deal no
    // damage; by 100 more the enemy is burnt again.
    world.Update(49);
    EXPECT_EQ(enemy->GetHitPoints(), 980) << "within the melee rate";
    world.Update(100);
    EXPECT_LT(enemy->GetHitPoints(), 980) << "again later";
}

TEST_F(DragonTest, ACloakedEnemyIsRevealedInTheUpdateTheFlameBurnsIt)
{
    // Medals are unlocked so that the reveal adds to the medal stat checked below; 362 is the
    // decloak sound's id from the constructor.
    world.Profile().SetBool("medalsunlocked", true);
    DragonLeg* dragon = AddDragon();
    world.Update(301);
    ASSERT_GT(dragon->mFlameLength, 200.0f);
    TestEnemy* enemy = AddEnemy({ 500 + kLimbLength + 150, 300 }, GameObject::FLAG_CLOAKED);
    world.Update();
    EXPECT_EQ(enemy->GetHitPoints(), 980);
    EXPECT_TRUE(enemy->IsDecloaking());
    EXPECT_EQ(world.PlayedCount(362), 1) << "the decloak sound";
    EXPECT_EQ(world.app->mProfile->GetMedalStat("medal_reveals"), 1);
}

TEST_F(DragonTest, AnAnimWithoutTheOpeningLabelOrNoneLeavesTheJawFramesAlone)
{
    // With the anim forgotten, GetAnim() is null and the jaw goes straight to full fire.
    ForgetAnim("images/krel/legs/tentacle_dragon.m5k");
    DragonLeg* bare = AddDragon();
    world.Update(120);
    EXPECT_EQ(bare->GetAnim(), nullptr);
    EXPECT_EQ(bare->mJawState, DragonLeg::JAW_FULL_FIRE);

    // A replacement anim of three frames with only a tip marker and no labels still reaches full
    // fire and a full flame, and 30 turning updates close the jaw.
    world.AddAnim("images/krel/legs/tentacle_dragon.m5k",
        MakeBakedTemplate(std::vector<AnimLib::AnimFrame>(3, AnimLib::AnimFrame { MarkerRecord("tip", 100, 0) })));
    DragonLeg* dragon = AddDragon();
    world.Update(301);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_FULL_FIRE);
    EXPECT_FLOAT_EQ(dragon->mFlameLength, kFullFlame);
    TurnFor(*dragon, 30);
    EXPECT_EQ(dragon->mJawState, DragonLeg::JAW_CLOSED);
}

} // namespace
