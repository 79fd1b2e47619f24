// The venom shot: its trail of droplets shrinking with age, the spray
// when its life runs out, the splash when it hits, and a shot spawned by
// name that was never given a lifetime.

#include "src/legs/poison.h"

#include "limb_fixture.h"
#include "src/contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Particle;
using AppLib::Poison;

constexpr float kPi = static_cast<float>(M_PI);

// A droplet as a poison made it, noted as it was handed to the board (the
// layer deletes it once it has faded), with the update it was made in.
struct Droplet {
    int update;
    float scale;
    float angle;
    float alpha;
    float scaleRate;
    Vec2 velocity;
    const Image* picture;
    bool additive;
};

// A poison that notes its trail attempts and bursts by update, and each
// droplet it adds.
class TestPoison : public Poison {
public:
    void Update() override
    {
        ++updates;
        Poison::Update();
    }
    void EmitTrail() override
    {
        trailUpdates.push_back(updates);
        NoteDroplets([this]() { Poison::EmitTrail(); });
    }
    void Burst(const float direction[2], bool scatter) override
    {
        burstUpdates.push_back(updates);
        NoteDroplets([&]() { Poison::Burst(direction, scatter); });
    }

    int updates = 0;
    std::vector<int> trailUpdates;
    std::vector<int> burstUpdates;
    std::vector<Droplet> droplets;

private:
    template <typename Emit> void NoteDroplets(Emit emit)
    {
        const std::vector<Particle*>& pending = mBoard->mParticleLayers[kDropletLayer].mPending;
        const size_t before = pending.size();
        emit();
        for (size_t i = before; i < pending.size(); ++i) {
            Particle& made = *pending[i];
            droplets.push_back({ updates, made.GetScale().x, made.GetAngle(), made.mAlpha, made.mScaleRate,
                made.mVelocity, made.GetAnim() ? made.GetAnim()->mImage.Get() : nullptr, made.mAdditive });
        }
    }
};

class PoisonTest : public LimbKindTest {
protected:
    // A poison launched as a snake limb launches it, on the board: at
    // (300, 400), heading the angle, with a radius of 20.
    TestPoison* Launch(float angle = 0.3f)
    {
        auto* poison = new TestPoison();
        poison->Load();
        poison->SetLifetime(0.4f);
        poison->SetSpeed(6.0f);
        poison->SetTargetSpeed(6.0f);
        poison->SetRadius(20);
        poison->SetPosXY(300, 400);
        poison->SetAngle(angle);
        board.AddObject(poison, true);
        return poison;
    }
};

TEST_F(PoisonTest, APoisonIsAFastShortLivedShotAtEnemies)
{
    Poison poison;
    EXPECT_FLOAT_EQ(poison.GetSpeed(), 6.0f);
    EXPECT_EQ(poison.GetDamage(), 20);
    EXPECT_FLOAT_EQ(poison.mLifetime, 0.4f);
    EXPECT_EQ(poison.mFullLifetime, 0.0f);
    EXPECT_EQ(poison.mBaseScale, 1.0f);
    EXPECT_TRUE(poison.mCollideFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(poison.mDamageFlags & GameObject::FLAG_ENEMY);
    poison.Load();
    ASSERT_NE(poison.GetAnim(), nullptr);
    EXPECT_EQ(poison.GetAnim()->mSpeed, 3.0f);
    poison.SetRadius(20);
    EXPECT_FLOAT_EQ(poison.GetRadius(), 6.0f);
}

TEST_F(PoisonTest, ThePoisonTrailsForItsLifeThenSpraysFiveDropletsForwardAndIsGone)
{
    // Enough shots that every update makes trail droplets.
    std::vector<TestPoison*> poisons;
    for (int i = 0; i < 20; ++i)
        poisons.push_back(Launch());
    for (int update = 1; update <= 40; ++update) {
        world.Update();
        for (TestPoison* poison : poisons)
            ASSERT_FALSE(poison->IsDead()) << update;
    }
    std::vector<Droplet> first;
    std::vector<Droplet> last;
    for (TestPoison* poison : poisons) {
        std::vector<int> expected;
        for (int update = 1; update <= 40; ++update)
            expected.push_back(update);
        EXPECT_EQ(poison->trailUpdates, expected);
        EXPECT_TRUE(poison->burstUpdates.empty());
        for (const Droplet& droplet : poison->droplets) {
            if (droplet.update == 1)
                first.push_back(droplet);
            if (droplet.update == 40)
                last.push_back(droplet);
        }
    }
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(last.empty());
    // Full size at the start, a quarter at the end of the life.
    for (const Droplet& droplet : first) {
        EXPECT_GE(droplet.scale, 0.736f);
        EXPECT_LE(droplet.scale, 0.9813f);
    }
    for (const Droplet& droplet : last) {
        EXPECT_GE(droplet.scale, 0.1875f);
        EXPECT_LE(droplet.scale, 0.25f);
    }
    for (const Droplet& droplet : first) {
        EXPECT_LE(droplet.alpha, 0.75f);
        EXPECT_GE(droplet.alpha, 0.5f);
        EXPECT_FLOAT_EQ(droplet.scaleRate, -0.02f);
        // Within 0.05 pi of the heading, at a quarter to a half of the
        // shot's speed.
        EXPECT_NEAR(droplet.angle, 0.3f, 0.05f * kPi + 1e-5f);
        const float speed = std::hypot(droplet.velocity.x, droplet.velocity.y);
        EXPECT_GE(speed, 6.0f * 0.25f - 1e-4f);
        EXPECT_LE(speed, 6.0f * 0.5f + 1e-4f);
        EXPECT_EQ(droplet.picture, VenomPicture().Get()) << "the venom bit";
        EXPECT_FALSE(droplet.additive);
    }

    world.Update();
    for (TestPoison* poison : poisons) {
        EXPECT_EQ(poison->burstUpdates, std::vector<int> { 41 });
        EXPECT_TRUE(poison->IsDead());
        int sprayed = 0;
        for (const Droplet& spray : poison->droplets) {
            if (spray.update != 41)
                continue;
            ++sprayed;
            // Forward, within 0.05 pi of the heading.
            EXPECT_NEAR(spray.angle, 0.3f, 0.05f * kPi + 1e-5f);
            EXPECT_GE(spray.scale, 0.2f);
            EXPECT_LE(spray.scale, 0.4f);
        }
        EXPECT_EQ(sprayed, 5);
    }
}

TEST_F(PoisonTest, APoisonThatHitsSplashesTenDropletsTheFirstAlongItsHeading)
{
    TestPoison* poison = Launch(0.7f);
    auto* enemy = new TestEnemy();
    enemy->SetHitPoints(100);
    enemy->SetRadius(20);
    enemy->SetPosXY(300, 400);
    board.AddObject(enemy, true);
    const size_t before = Layer(kDropletLayer).size();
    const std::vector<Particle*>& pending = board.mParticleLayers[kDropletLayer].mPending;
    const size_t pendingBefore = pending.size();

    AppLib::Contact contact;
    contact.other = enemy;
    poison->OnCollide(contact);

    EXPECT_TRUE(poison->IsDead());
    ASSERT_EQ(Layer(kDropletLayer).size() - before, 10u);
    std::vector<float> angles;
    for (size_t i = pendingBefore; i < pending.size(); ++i) {
        angles.push_back(pending[i]->GetAngle());
        EXPECT_GE(pending[i]->GetScale().x, 0.25f);
        EXPECT_LE(pending[i]->GetScale().x, 0.75f);
    }
    EXPECT_NEAR(angles[0], 0.7f, 1e-5f) << "the first flies along the heading";
    const Vec2 velocity = pending[pendingBefore]->mVelocity;
    EXPECT_NEAR(std::atan2(-velocity.y, velocity.x), 0.7f, 1e-4f);
    // The others all round: each turned on by a random amount.
    int offCourse = 0;
    for (size_t i = 1; i < angles.size(); ++i)
        offCourse += std::fabs(std::remainder(angles[i] - 0.7f, 2 * kPi)) > 0.05f * kPi ? 1 : 0;
    EXPECT_GE(offCourse, 5);
}

TEST_F(PoisonTest, APoisonSpawnedByNameWithoutALifetimeTrailsFullSizedDroplets)
{
    auto* poison = AppLib::GetObjectFactory().CreateObjectByName("Poison", true, false);
    ASSERT_NE(dynamic_cast<Poison*>(poison), nullptr);
    poison->SetPosXY(300, 400);
    board.AddObject(poison, true);
    for (int update = 0; update < 20; ++update)
        world.Update();
    const std::vector<Particle*> droplets = Layer(kDropletLayer);
    ASSERT_FALSE(droplets.empty());
    for (Particle* droplet : droplets) {
        EXPECT_TRUE(std::isfinite(droplet->GetScale().x));
        EXPECT_LE(droplet->GetScale().x, 1.0f);
        EXPECT_GT(droplet->GetScale().x, 0.0f);
    }
}

TEST_F(PoisonTest, WithoutItsPictureOrAnimAPoisonStillFliesAndSplashes)
{
    ForgetAnim("images/krel/legs/venom.m5k");
    world.resources->AddLoadedImage("IMAGE_VENOM_BIT", ImageRef());
    TestPoison* poison = Launch();
    EXPECT_EQ(poison->GetAnim(), nullptr);
    for (int update = 1; update <= 41; ++update)
        world.Update();
    EXPECT_TRUE(poison->IsDead());
    EXPECT_FALSE(poison->droplets.empty());
    for (const Droplet& droplet : poison->droplets)
        EXPECT_EQ(droplet.picture, nullptr);
}

} // namespace
