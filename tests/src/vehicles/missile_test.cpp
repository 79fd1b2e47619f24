// The missile and its bullseye: the climb out of the view, the dive onto
// the aim point with the bullseye shown only then, the crater at the
// impact, the contacts with limbs, buildings and the dead, the hits only
// the head lands, the smoke trail, and the bullseye's pulse and lifetime.

#include "src/vehicles/missile.h"

#include "src/contact.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/missiletarget.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Missile;
using AppLib::MissileTarget;
using AppLib::Particle;

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kHeight = 768.0f;
constexpr int kCraterLayer = 34;
constexpr int kExplosionLayer = 33;
constexpr int kCrumbleSound = 91;
const Vec2 kAim { 300.0f, 590.0f };

// The crater pieces' pictures, each k x 2 pixels wide for piece k, and the
// smoke puff's.
std::map<std::string, std::string> MissileContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    for (int k = 1; k <= 5; ++k)
        content["images/bosses/tankboss/tankboss_crater_particle" + std::to_string(k) + ".png"] = BlankPng(2 * k, 2);
    content["images/explosion/rocket_smoke1.png"] = BlankPng(8, 8);
    return content;
}

// A frame with the records; the last frame of a label ends it.
AnimLib::AnimFrame Frame(bool last = true)
{
    AnimLib::AnimFrame frame;
    if (last)
        frame.push_back(EndRecord());
    return frame;
}

// A limb noting the hits it takes.
class HitLimb : public LoggingLimb {
public:
    void TakeHit(GameObject* attacker, int damage, float x, float y) override
    {
        hits.push_back({ attacker, damage, x, y });
        LoggingLimb::TakeHit(attacker, damage, x, y);
    }
    std::vector<ProbeObject::Hit> hits;
};

class MissileTest : public ::testing::Test {
protected:
    MissileTest()
    {
        // The missile's stage is 20 wide: a radius of 4.
        auto missile = MakeBakedTemplate({ Frame(false), Frame() }, { { "fly", { 0, 2 } } });
        missile->mRect.width = 20;
        world.AddAnim("images/minigames/homingmissile.m5k", std::move(missile));
        // Appearing in three frames, then pulsing in two.
        world.AddAnim("images/bosses/tankboss/tankboss_bullseye.m5k",
            MakeBakedTemplate({ Frame(false), Frame(false), Frame(), Frame(false), Frame() },
                { { "appear", { 0, 3 } }, { "pulse", { 3, 2 } } }));
        world.resources->AddLoadedSound("SOUND_ROCK_CRUMBLE", kCrumbleSound);
        world.SetParm("missile", "Explosion level", "1");
        board.mCameraPos = { 512, 384 };
    }

    // A missile made by name at (500, 500), heading up at the speed, aimed
    // at kAim, on the board.
    Missile* Launch(float speed = 20.0f, bool createTarget = true)
    {
        auto* missile
            = dynamic_cast<Missile*>(AppLib::GetObjectFactory().CreateObjectByName("Missile", true, false));
        EXPECT_NE(missile, nullptr);
        missile->SetPosXY(500, 500);
        missile->SetSpeed(speed);
        missile->SetDamage(7);
        missile->mTargetPos = kAim;
        missile->mCreateTarget = createTarget;
        board.AddObject(missile, true);
        return missile;
    }
    // The objects of the class on the board or waiting to join it.
    template <typename T> std::vector<T*> OnBoard()
    {
        std::vector<T*> found;
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* kind = dynamic_cast<T*>(object))
                    found.push_back(kind);
            }
        }
        return found;
    }
    // The smoke puffs: the particles that are objects of the board.
    size_t Puffs() { return OnBoard<Particle>().size(); }
    std::vector<Particle*> Layer(int layer)
    {
        const AppLib::ParticleManager& manager = board.mParticleLayers[layer];
        std::vector<Particle*> all = manager.mParticles;
        all.insert(all.end(), manager.mPending.begin(), manager.mPending.end());
        return all;
    }
    // The picture number (1 to 5) of each crater piece: the pieces of the
    // layer with a picture (a death's specks, there too, have none here).
    std::vector<int> CraterPictures()
    {
        std::vector<int> pictures;
        for (Particle* piece : Layer(kCraterLayer)) {
            if (Image* picture = piece->GetAnim() ? piece->GetAnim()->mImage.Get() : nullptr)
                pictures.push_back(picture->GetWidth() / 2);
        }
        return pictures;
    }
    // Updates while the missile climbs (at most the limit).
    void UpdateWhileClimbing(Missile& missile, int limit = 500)
    {
        for (int i = 0; i < limit && missile.mState == Missile::STATE_CLIMBING; ++i)
            world.Update();
    }
    // Four to six pieces of the five pictures, and one crumble since the
    // count given.
    void ExpectCrater(int crumblesBefore)
    {
        const std::vector<int> pictures = CraterPictures();
        EXPECT_GE(pictures.size(), 4u);
        EXPECT_LE(pictures.size(), 6u);
        for (int picture : pictures) {
            EXPECT_GE(picture, 1);
            EXPECT_LE(picture, 5);
        }
        EXPECT_EQ(world.PlayedCount(kCrumbleSound), crumblesBefore + 1);
    }

    BoardWorld world { MissileContent() };
    TestBoard& board = *world.board;
};

TEST_F(MissileTest, ItClimbsOutOfTheViewAndDivesOntoItsAimPointWhereItLeavesACrater)
{
    for (const bool withTarget : { true, false }) {
        SCOPED_TRACE(withTarget ? "with a bullseye" : "without one");
        const int crumbles = world.PlayedCount(kCrumbleSound);
        Missile* missile = Launch(20.0f, withTarget);
        EXPECT_EQ(missile->mFlags, static_cast<uint32_t>(GameObject::FLAG_ENEMY_SHOT));
        EXPECT_TRUE(missile->mLootKinds.empty());
        world.Update();
        EXPECT_FLOAT_EQ(missile->mPos.y, 480.0f) << "straight up";
        EXPECT_FLOAT_EQ(missile->mPos.x, 500.0f);

        // The bullseye waits while it climbs.
        int updates = 0;
        while (missile->mState == Missile::STATE_CLIMBING && updates < 500) {
            EXPECT_TRUE(OnBoard<MissileTarget>().empty());
            world.Update();
            ++updates;
        }
        ASSERT_EQ(missile->mState, Missile::STATE_DIVING);
        EXPECT_FLOAT_EQ(missile->mPos.x, kAim.x);
        EXPECT_FLOAT_EQ(missile->mPos.y, -1.25f * kHeight);
        EXPECT_FLOAT_EQ(missile->mAngle, -0.5f * kPi);
        const std::vector<MissileTarget*> shown = OnBoard<MissileTarget>();
        ASSERT_EQ(shown.size(), withTarget ? 1u : 0u);
        const int target = withTarget ? shown[0]->mId : 0;
        if (withTarget) {
            EXPECT_EQ(shown[0]->mPos.x, kAim.x);
            EXPECT_EQ(shown[0]->mPos.y, kAim.y);
        }

        while (!missile->IsDead() && updates < 1000) {
            world.Update();
            ++updates;
        }
        ASSERT_TRUE(missile->IsDead());
        EXPECT_EQ(missile->mPos.y, kAim.y) << "snapped to the aim height";
        EXPECT_FALSE(missile->mVisible);
        // The bullseye, marked dead at the impact, left with it.
        EXPECT_EQ(GameObject::FindLiveObject(target), nullptr);
        ExpectCrater(crumbles);

        world.Update(2);
        EXPECT_TRUE(OnBoard<Missile>().empty());
        EXPECT_TRUE(OnBoard<MissileTarget>().empty());
        board.mParticleLayers[kCraterLayer].Clear();
    }
}

TEST_F(MissileTest, EachContactEndsTheMissileItsOwnWay)
{
    const struct {
        const char* name;
        bool limb;
        uint32_t flags;
        bool otherDead;
        int state;
        bool dies;
        bool crater;
        int hitsTaken;
    } cases[] = {
        { "a limb", true, GameObject::FLAG_LIMB, false, 0, true, false, 1 },
        { "a building", false, GameObject::FLAG_WALL, false, 1, true, true, 0 },
        { "a dead object", false, GameObject::FLAG_LIMB, true, 0, false, false, 0 },
        { "a limb, finished", true, GameObject::FLAG_LIMB, false, Missile::STATE_FINISHED, false, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int crumbles = world.PlayedCount(kCrumbleSound);
        Missile* missile = Launch();
        missile->mState = c.state;
        std::unique_ptr<GameObject> other;
        HitLimb* limb = nullptr;
        if (c.limb) {
            limb = new HitLimb();
            limb->mAngle = 0.25f * kPi;
            other.reset(limb);
        } else {
            other = std::make_unique<ProbeObject>();
        }
        other->mFlags = c.flags;
        other->SetDead(c.otherDead);
        AppLib::Contact contact;
        contact.other = other.get();
        contact.x = 510;
        contact.y = 495;
        missile->OnCollide(contact);

        EXPECT_EQ(missile->IsDead(), c.dies);
        if (limb) {
            ASSERT_EQ(limb->hits.size(), static_cast<size_t>(c.hitsTaken));
            if (c.hitsTaken > 0) {
                EXPECT_EQ(limb->hits[0].attacker, missile);
                EXPECT_EQ(limb->hits[0].damage, 7);
                EXPECT_EQ(limb->hits[0].x, 510.0f);
                // The blast flies out along the limb at 3 a step.
                const std::vector<Particle*> blasts = Layer(kExplosionLayer);
                ASSERT_EQ(blasts.size(), 1u);
                EXPECT_NEAR(blasts[0]->mVelocity.x, 3.0f * std::cos(0.25f * kPi), 1e-5f);
                EXPECT_NEAR(blasts[0]->mVelocity.y, -3.0f * std::sin(0.25f * kPi), 1e-5f);
            }
        }
        if (c.crater) {
            EXPECT_EQ(missile->mPos.y, kAim.y);
            ExpectCrater(crumbles);
        } else {
            EXPECT_TRUE(CraterPictures().empty());
        }
        missile->SetDead(true);
        world.Update(2);
        for (AppLib::ParticleManager& layer : board.mParticleLayers)
            layer.Clear();
    }
}

TEST_F(MissileTest, OnlyTheHeadDestroysItByAHitAndThenWithoutACrater)
{
    TestPlayer* head = AddTestPlayer(board, 100, 500);
    Missile* missile = Launch();
    HitLimb limb;
    ProbeObject playerShot;
    playerShot.mFlags = GameObject::FLAG_PLAYER_SHOT;
    for (GameObject* attacker : { static_cast<GameObject*>(&limb), static_cast<GameObject*>(&playerShot) }) {
        missile->TakeHit(attacker, 1000, 500, 500);
        EXPECT_FALSE(missile->IsDead());
        EXPECT_EQ(missile->GetHitPoints(), 20) << "damage ignored too";
    }
    missile->Freeze(2.0f);
    EXPECT_EQ(missile->GetFreezeTime(), 0.0f);

    missile->TakeHit(head, 0, 500, 500);
    EXPECT_TRUE(missile->IsDead());
    EXPECT_FALSE(missile->mVisible);
    EXPECT_TRUE(CraterPictures().empty());
    EXPECT_EQ(world.PlayedCount(kCrumbleSound), 0);
    world.Update(2);
    EXPECT_TRUE(OnBoard<Missile>().empty());
}

TEST_F(MissileTest, ItTrailsOnePuffAStepOnlyInViewAndMoving)
{
    const struct {
        const char* name;
        Vec2 at;
        float speed;
        size_t puffs;
    } cases[] = {
        { "in view", { 500, 500 }, 6.0f, 1 },
        { "above the view", { 500, -300 }, 6.0f, 0 },
        { "standing", { 500, 500 }, 0.0f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Missile* missile = Launch(c.speed);
        missile->SetPos(c.at);
        const size_t before = Puffs();
        world.Update();
        ASSERT_EQ(Puffs() - before, c.puffs);
        if (c.puffs > 0) {
            Particle* puff = OnBoard<Particle>().back();
            EXPECT_EQ(puff->GetZOrder(), missile->GetZOrder() - 1);
            // At the tail: one radius below the missile flying up.
            EXPECT_NEAR(puff->mPos.x, missile->mPos.x, 1e-3f);
            EXPECT_NEAR(puff->mPos.y, missile->mPos.y + 4.0f, 1e-3f);
            EXPECT_EQ(puff->mVelocity.x, 0.0f);
            EXPECT_EQ(puff->mVelocity.y, 0.0f);
            EXPECT_LT(puff->mAlphaRate, 0.0f);
        }
        EXPECT_EQ(missile->mState, Missile::STATE_CLIMBING);
        missile->SetDead(true);
        world.Update(2);
    }
}

TEST_F(MissileTest, TheBullseyePulsesAfterAppearing)
{
    std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName("MissileTarget", true, false));
    auto* target = dynamic_cast<MissileTarget*>(made.get());
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->CanCollide(true));
    EXPECT_EQ(target->GetDepth(), 10);
    EXPECT_EQ(target->mFlags, 0u);
    for (int i = 0; i < 200 && target->GetAnim()->GetCurrentLabel() != "pulse"; ++i)
        target->Update();
    EXPECT_EQ(target->GetAnim()->GetCurrentLabel(), "pulse");
    EXPECT_TRUE(target->GetAnim()->IsLooping());
    EXPECT_EQ(target->mPos.x, 0.0f) << "it never moves";
}

TEST_F(MissileTest, AMissileGoneBeforeItsDiveLeavesNoBullseyeBehind)
{
    // Destroyed while climbing, and while diving (the bullseye on the board).
    for (const bool dive : { false, true }) {
        SCOPED_TRACE(dive ? "diving" : "climbing");
        Missile* missile = Launch();
        world.Update();
        if (dive)
            UpdateWhileClimbing(*missile);
        ASSERT_NE(missile->mTargetMarker, nullptr);
        const int target = missile->mTargetMarker->mId;
        missile->SetDead(true);
        world.Update(3);
        EXPECT_EQ(GameObject::FindLiveObject(target), nullptr);
    }
    // Never added to a board at all.
    std::unique_ptr<Missile> spare(
        dynamic_cast<Missile*>(AppLib::GetObjectFactory().CreateObjectByName("Missile", true, false)));
    spare->CreateTarget();
    ASSERT_NE(spare->mTargetMarker, nullptr);
}

} // namespace
