// Explosions: the parts a basic, small and large explosion scatter, their
// stages and speed factor, their sounds by kind, the kept artwork, and the
// bubbles they throw under water.

#include "src/explosions.h"

#include "appframework/image.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"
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

using AppLib::BabyExplosion;
using AppLib::BasicExplosion;
using AppLib::DaddyExplosion;
using AppLib::GameObject;
using AppLib::Particle;
using AppLib::SplosionBubble;

// The z-order Place gives every explosion. Parts reads the particle layer of the same index, so
// the tests expect each part on the layer that matches its explosion's z-order.
constexpr int kPartsLayer = 20;

// These are the still pictures a part can show. ExplosionContent gives each one a blank 8x8 PNG,
// and KindOf folds all five cloud pictures into the single kind "cloud".
const std::vector<std::string> kImages = { "images/explosion/explode01", "images/explosion/explode_ring",
    "images/explosion/explode_particle", "images/explosion/explode_cloud01",
    "images/explosion/explode_cloud02", "images/explosion/explode_cloud03",
    "images/explosion/explode_cloud04", "images/explosion/explode_cloud05" };
// Each of these gets a three-frame template in the fixture constructor. KindOf names a part after
// the last path segment, so "images/explosion/baby_explosion" becomes "baby_explosion".
const std::vector<std::string> kAnims
    = { "images/explosion/explosion", "images/explosion/explosion_rich", "images/explosion/explosion_rich2",
          "images/explosion/nuke", "images/explosion/baby_explosion", "images/explosion/daddy_explosion" };

// Builds the board archive plus the blank explosion pictures. The 4x4 bubble picture is what the
// constructor registers as IMAGE_BUBBLE.
std::map<std::string, std::string> ExplosionContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    for (const std::string& path : kImages)
        content[path + ".png"] = BlankPng(8, 8);
    content["images/test/bubble.png"] = BlankPng(4, 4);
    return content;
}

// An explosion of the size that notes the sounds it is asked to play.
template <typename Size> class HeardExplosion : public Size {
public:
    // Records each requested name in call order and plays nothing. The sound test reads heard
    // right after one Update.
    AppLib::SoundInstance* PlaySound(const std::string& name, float, bool, bool) override
    {
        heard.push_back(name);
        return nullptr;
    }
    std::vector<std::string> heard;
};

// An object that notes what its children tell it of their death.
class Parent : public ProbeObject {
public:
    // Only deaths are recorded, so a notification with dead false leaves the list unchanged. The
    // speed test expects exactly one entry: the explosion itself.
    void ChildDeadChanged(GameObject* child, bool dead) override
    {
        if (dead)
            deadChildren.push_back(child);
    }
    std::vector<GameObject*> deadChildren;
};

class ExplosionTest : public ::testing::Test {
protected:
    // Sets up the shared fixture: one template per anim name, the bubble picture, and a reset of
    // the static explosion sound time.
    ExplosionTest()
    {
        // Three frames each, the last ending the anim.
        for (const std::string& name : kAnims)
            templates[name] = world.AddAnim(name, MakeBakedTemplate({ {}, {}, { EndRecord() } }));
        world.resources->AddLoadedImage("IMAGE_BUBBLE", world.app->GetImageIfPresent("images/test/bubble"));
        // This is a static on GameObject, so it is reset to start every test from the same value,
        // whatever an earlier test played.
        GameObject::sLastExplosionSoundTime = 0;
    }

    // An explosion of the size on the board at (300, 200), at z-order 20,
    // which has not gone off yet.
    template <typename Size> HeardExplosion<Size>* Place(float scale = 1.0f)
    {
        // Uses a HeardExplosion so the sounds it asks for can be read back. The scale and the 0.5
        // angle are set so the tests can see which parts inherit them.
        auto* explosion = new HeardExplosion<Size>();
        explosion->SetPosXY(300, 200);
        explosion->SetZOrder(kPartsLayer);
        explosion->SetScaleUniform(scale);
        explosion->SetAngle(0.5f);
        // Only places the explosion on the board. mStage stays 0 until the first Update sets it
        // off.
        explosion->AddedToBoard(&board);
        // The explosion is held in owned, so it is deleted when the fixture ends.
        owned.emplace_back(explosion);
        return explosion;
    }

    // The parts waiting on the layer of z-order 20, by what they show.
    std::map<std::string, std::vector<Particle*>> Parts()
    {
        std::map<std::string, std::vector<Particle*>> parts;
        // Reads the layer's pending list and groups its parts by KindOf. The tests clear this
        // layer between rounds, so a round counts only its own parts.
        for (Particle* part : board.mParticleLayers[kPartsLayer].mPending)
            parts[KindOf(part)].push_back(part);
        return parts;
    }
    // The checks run in a fixed order. A part with no anim is "nothing". A part whose template
    // pointer matches a kept one takes that template's short name. A part whose image matches one
    // of kImages takes that picture's name, with any cloud picture giving "cloud". Anything else
    // is "other".
    std::string KindOf(Particle* part)
    {
        AnimLib::Anim* anim = part->GetAnim();
        if (!anim)
            return "nothing";
        for (const auto& [name, kept] : templates) {
            if (anim->mTemplate == kept)
                return name.substr(name.rfind('/') + 1);
        }
        for (const std::string& path : kImages) {
            if (anim->mImage.Get() == world.app->GetImageIfPresent(path).Get())
                return path.rfind("cloud") != std::string::npos ? "cloud" : path.substr(path.rfind('/') + 1);
        }
        return "other";
    }
    // Each board object adds 1 when it casts to SplosionBubble and 0 otherwise.
    int CountBubbles()
    {
        int count = 0;
        for (GameObject* object : board.mObjects)
            count += dynamic_cast<SplosionBubble*>(object) != nullptr;
        return count;
    }

    BoardWorld world { ExplosionContent() };
    // This reference binds to *world.board, so it must be declared after world, which is
    // initialised first.
    TestBoard& board = *world.board;
    // Holds the kept template pointers by anim name. The test without animations deletes them and
    // empties this map.
    std::map<std::string, AnimLib::Anim*> templates;
    std::vector<std::unique_ptr<GameObject>> owned;
};

TEST_F(ExplosionTest, TheFactoryMakesTheThreeSizes)
{
    // The pairs are the factory name and the expected size index: 0 basic, 1 baby, 2 daddy.
    for (const auto& [name, size] : { std::pair { "BasicExplosion", 0 }, std::pair { "BabyExplosion", 1 },
             std::pair { "DaddyExplosion", 2 } }) {
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        ASSERT_NE(made, nullptr) << name;
        auto* explosion = dynamic_cast<BasicExplosion*>(made.get());
        ASSERT_NE(explosion, nullptr) << name;
        EXPECT_EQ(dynamic_cast<BabyExplosion*>(explosion) != nullptr, size == 1);
        EXPECT_EQ(dynamic_cast<DaddyExplosion*>(explosion) != nullptr, size == 2);
        // The baby explosion starts with sound kind 2; the other two sizes start with kind 1.
        EXPECT_EQ(explosion->mSoundKind, size == 1 ? 2 : 1);
        EXPECT_EQ(explosion->mStage, 0);
        EXPECT_FALSE(explosion->CanCollide(true));
    }
}

TEST_F(ExplosionTest, ABasicExplosionScattersItsPartsOnItsOwnLayer)
{
    int rings = 0;
    // The ring appears only some of the time, so twelve rounds are run. The ring count over all
    // rounds must fall strictly between 0 and 12.
    for (int round = 0; round < 12; ++round) {
        auto* explosion = Place<BasicExplosion>(2.0f);
        // This velocity of (1, -2) lets the test see what the parts inherit: the flash takes x =
        // 1, the fireball takes y = -2, and each spark adds it to its own launch.
        explosion->mVelocity = { 1.0f, -2.0f };
        explosion->Update();
        ASSERT_EQ(explosion->mStage, 1);

        std::map<std::string, std::vector<Particle*>> parts = Parts();
        EXPECT_EQ(parts["explode01"].size(), 1u) << "the flash";
        EXPECT_LE(parts["explode_ring"].size(), 1u);
        rings += static_cast<int>(parts["explode_ring"].size());
        EXPECT_EQ(parts["explode_particle"].size(), 5u) << "the sparks";
        EXPECT_EQ(parts["cloud"].size(), 4u);
        EXPECT_EQ(parts["explosion_rich"].size() + parts["explosion_rich2"].size(), 1u) << "the fireball";
        EXPECT_EQ(CountBubbles(), 0) << "no bubbles out of the ocean";
        for (Particle* part : board.mParticleLayers[kPartsLayer].mPending)
            EXPECT_EQ(part->GetZOrder(), kPartsLayer);

        Particle* flash = parts["explode01"][0];
        EXPECT_FLOAT_EQ(flash->GetScale().x, 1.4f);
        EXPECT_FLOAT_EQ(flash->mAlphaRate, -0.02f);
        EXPECT_FLOAT_EQ(flash->mScaleRate, 0.1f);
        EXPECT_FLOAT_EQ(flash->mVelocity.x, 1.0f);
        EXPECT_FLOAT_EQ(flash->GetPos().x, 300.0f);
        const std::vector<Particle*>& sparks = parts["explode_particle"];
        for (size_t i = 0; i < sparks.size(); ++i) {
            SCOPED_TRACE(i);
            // The explosion's velocity is taken off to leave the spark's own launch. Its length
            // must be 10 × scale 2 = 20.
            const Vec2 launch = { sparks[i]->mVelocity.x - 1.0f, sparks[i]->mVelocity.y + 2.0f };
            EXPECT_NEAR(std::hypot(launch.x, launch.y), 20.0f, 1e-4f) << "10 x the scale";
            // The spark delays step by 0.01, so spark 0 waits 0, spark 2 waits 0.02 and spark 4
            // waits 0.04.
            EXPECT_FLOAT_EQ(sparks[i]->mDelay, 0.01f * static_cast<float>(i)) << "one step after the other";
            EXPECT_FLOAT_EQ(sparks[i]->GetScale().x, 0.8f);
        }
        for (Particle* cloud : parts["cloud"]) {
            EXPECT_FLOAT_EQ(cloud->mDelay, 0.2f);
            EXPECT_FLOAT_EQ(cloud->mAlpha, 0.5f);
        }
        Particle* fireball
            = parts["explosion_rich"].empty() ? parts["explosion_rich2"][0] : parts["explosion_rich"][0];
        EXPECT_FLOAT_EQ(fireball->mVelocity.y, -2.0f);
        EXPECT_FLOAT_EQ(fireball->GetAngle(), 0.5f);
        EXPECT_EQ(fireball->mAlphaRate, 0.0f);
        EXPECT_EQ(fireball->mScaleRate, 0.0f);
        // The layer is emptied so the next round's Parts sees only that round's parts.
        board.mParticleLayers[kPartsLayer].Clear();
    }
    EXPECT_GT(rings, 0);
    EXPECT_LT(rings, 12);
}

TEST_F(ExplosionTest, UnderTheOceanAnExplosionAlsoThrowsBubbles)
{
    // With the board's ocean flag set, one update must add 9 to 30 bubbles. Out of the ocean, the
    // test above expects none.
    board.ocean = true;
    Place<BasicExplosion>()->Update();
    EXPECT_GE(CountBubbles(), 9);
    EXPECT_LE(CountBubbles(), 30);
}

TEST_F(ExplosionTest, AnExplosionGoesOffAtOnceAndEndsAFifthOfASecondLaterOverItsSpeed)
{
    // Each pair is a speed factor and the update on which the explosion must be dead. At speed 1
    // it dies on update 21, at speed 2 on update 12, and both go off on update 1.
    for (const auto& [speed, deadOn] : { std::pair { 1.0f, 21 }, std::pair { 2.0f, 12 } }) {
        SCOPED_TRACE(speed);
        auto* parent = new Parent();
        owned.emplace_back(parent);
        auto* explosion = new BasicExplosion();
        explosion->SetSpeed(speed);
        EXPECT_EQ(explosion->GetSpeed(), speed);
        explosion->AddedToBoard(&board);
        // The explosion is made a child so that its death reaches Parent::ChildDeadChanged.
        parent->AddChild(explosion);
        int offOn = 0;
        int endedOn = 0;
        // The loop stops at the first dead update or after 40 updates. If the explosion never
        // dies, endedOn stays 0 and the expectation fails.
        for (int update = 1; update <= 40 && !endedOn; ++update) {
            explosion->Update();
            if (!offOn && explosion->mStage == 1)
                offOn = update;
            if (explosion->IsDead())
                endedOn = update;
        }
        EXPECT_EQ(offOn, 1);
        EXPECT_EQ(endedOn, deadOn);
        EXPECT_EQ(explosion->mStage, 2);
        EXPECT_EQ(parent->deadChildren, std::vector<GameObject*> { explosion });
        // This explosion was never positioned, so it must still be at x = 0 after all the updates.
        EXPECT_EQ(explosion->GetPos().x, 0.0f) << "the speed factor moves nothing";
        board.mParticleLayers[kPartsLayer].Clear();
    }
}

TEST_F(ExplosionTest, TheSpeedFactorFadesAndLaunchesThePartsFasterButKeepsTheirDelays)
{
    auto* explosion = Place<BasicExplosion>();
    explosion->SetSpeed(2.0f);
    explosion->Update();
    std::map<std::string, std::vector<Particle*>> parts = Parts();
    EXPECT_FLOAT_EQ(parts["explode01"][0]->mAlphaRate, -0.04f);
    const std::vector<Particle*>& sparks = parts["explode_particle"];
    ASSERT_EQ(sparks.size(), 5u);
    // No velocity or extra scale is set here, so the spark's speed is launch alone: 10 × scale 1 ×
    // speed 2 = 20. The flash's alpha rate doubles from -0.02 to -0.04, but the delays stay 0.01
    // and 0.2.
    EXPECT_NEAR(std::hypot(sparks[1]->mVelocity.x, sparks[1]->mVelocity.y), 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sparks[1]->mAlphaRate, -0.01f);
    EXPECT_FLOAT_EQ(sparks[1]->mDelay, 0.01f);
    EXPECT_FLOAT_EQ(parts["cloud"][0]->mDelay, 0.2f);
    Particle* fireball
        = parts["explosion_rich"].empty() ? parts["explosion_rich2"][0] : parts["explosion_rich"][0];
    // The fireball plays at the explosion's speed factor.
    EXPECT_EQ(fireball->GetAnim()->mSpeed, 2.0f);
}

TEST_F(ExplosionTest, EachSizePlaysItsOwnSoundWhateverItsKindUnlessSilent)
{
    // Each case gives a size, the sound kind forced before the first Update, and the expected
    // names. Kind 0 must play nothing.
    const struct {
        const char* size;
        int kind;
        std::vector<std::string> heard;
    } cases[] = {
        { "basic", 1, { "full" } },
        { "basic", 2, { "SOUND_EXPLOSION_SMALL" } },
        { "basic", 0, {} },
        { "baby", 1, { "SOUND_EXPLOSION_SMALL" } },
        { "baby", 0, {} },
        { "daddy", 2, { "full" } },
        { "daddy", 0, {} },
    };
    // This is a reference into the fake clock, so adding to it moves the time the explosions see.
    uint32_t& now = world.fakes.clock.now;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.size << " of kind " << test.kind);
        // Each case runs 1000 later than the last, which keeps the cases apart in time.
        now += 1000;
        std::vector<std::string> heard;
        const std::string size = test.size;
        if (size == "basic") {
            auto* explosion = Place<BasicExplosion>();
            explosion->mSoundKind = test.kind;
            explosion->Update();
            heard = explosion->heard;
        } else if (size == "baby") {
            auto* explosion = Place<BabyExplosion>();
            explosion->mSoundKind = test.kind;
            explosion->Update();
            heard = explosion->heard;
        } else {
            auto* explosion = Place<DaddyExplosion>();
            explosion->mSoundKind = test.kind;
            explosion->Update();
            heard = explosion->heard;
        }
        // Either of the two full explosion names counts as "full", so a case passes whichever one
        // is played.
        for (std::string& name : heard) {
            if (name == "SOUND_EXPLOSION" || name == "SOUND_EXPLOSION2")
                name = "full";
        }
        EXPECT_EQ(heard, test.heard);
        board.mParticleLayers[kPartsLayer].Clear();
    }
}

TEST_F(ExplosionTest, TheSmallExplosionIsOneAnimationAndTheLargeOneAddsEightSparks)
{
    Place<BabyExplosion>(1.5f)->Update();
    std::map<std::string, std::vector<Particle*>> parts = Parts();
    // The small explosion must leave exactly one pending part on the layer: its own animation,
    // with no sparks, flash or clouds.
    ASSERT_EQ(board.mParticleLayers[kPartsLayer].mPending.size(), 1u);
    ASSERT_EQ(parts["baby_explosion"].size(), 1u);
    Particle* blast = parts["baby_explosion"][0];
    EXPECT_FLOAT_EQ(blast->GetScale().x, 1.5f);
    // The scale of 1.5 is passed on to the blast, but the explosion's 0.5 angle is not.
    EXPECT_FLOAT_EQ(blast->GetAngle(), 0.0f) << "the angle is not handed on";
    EXPECT_EQ(blast->mAlphaRate, 0.0f);
    board.mParticleLayers[kPartsLayer].Clear();

    Place<DaddyExplosion>()->Update();
    parts = Parts();
    ASSERT_EQ(parts["daddy_explosion"].size(), 1u);
    const std::vector<Particle*>& sparks = parts["explode_particle"];
    ASSERT_EQ(sparks.size(), 8u);
    for (Particle* spark : sparks) {
        // Each of the eight sparks must start 5 to 25 from the centre (300, 200), move at speed
        // 20, wait 0.05 to 0.08 and have scale 0.75. The small tolerances absorb float rounding.
        const float distance = std::hypot(spark->GetPos().x - 300.0f, spark->GetPos().y - 200.0f);
        EXPECT_GE(distance, 5.0f - 1e-3f);
        EXPECT_LE(distance, 25.0f + 1e-3f);
        EXPECT_NEAR(std::hypot(spark->mVelocity.x, spark->mVelocity.y), 20.0f, 1e-4f);
        EXPECT_GE(spark->mDelay, 0.05f - 1e-6f);
        EXPECT_LE(spark->mDelay, 0.08f + 1e-6f);
        EXPECT_FLOAT_EQ(spark->GetScale().x, 0.75f);
    }
}

TEST_F(ExplosionTest, WithoutItsAnimationAnExplosionMakesNoFireballButTheRest)
{
    // The anims leave the cache and are deleted, and the map is emptied, so KindOf compares
    // against no deleted template.
    for (const std::string& name : kAnims)
        world.anims->mTemplates.erase(name);
    for (const std::string& name : kAnims)
        delete templates[name];
    templates.clear();
    Place<BasicExplosion>()->Update();
    std::map<std::string, std::vector<Particle*>> parts = Parts();
    // count is used instead of operator[] so these checks do not insert keys. Neither "other" nor
    // "nothing" may appear, which means no fireball part was made.
    EXPECT_EQ(parts.count("other") + parts.count("nothing"), 0u);
    EXPECT_EQ(parts["explode_particle"].size(), 5u);
    EXPECT_EQ(parts["cloud"].size(), 4u);
}

TEST_F(ExplosionTest, TheArtworkIsKeptOnceAndLoadedAgainAfterItWasGivenBack)
{
    // The artwork is given back first, so the reference count starts from the unkept value
    // whatever loaded it before.
    AppLib::UnloadExplosionImages();
    AnimLib::Anim* fireball = templates["images/explosion/explosion"];
    const int unused = fireball->mRefCount;
    AppLib::LoadExplosionImages();
    // The first load adds one reference and a repeated load adds none. An unload returns to the
    // unkept count, after which a load adds one again.
    EXPECT_EQ(fireball->mRefCount, unused + 1);
    AppLib::LoadExplosionImages();
    EXPECT_EQ(fireball->mRefCount, unused + 1) << "nothing loaded the second time";
    AppLib::UnloadExplosionImages();
    EXPECT_EQ(fireball->mRefCount, unused);
    AppLib::LoadExplosionImages();
    EXPECT_EQ(fireball->mRefCount, unused + 1);
}

TEST_F(ExplosionTest, ASplosionBubbleSlowsDownWhileItRisesEverFaster)
{
    SplosionBubble bubble;
    // A new bubble's rise acceleration lies between -1 and -0.5. The test then fixes it at -1 so
    // the numbers can be checked exactly.
    EXPECT_GE(bubble.mRiseAccel, -1.0f);
    EXPECT_LE(bubble.mRiseAccel, -0.5f);
    bubble.mRiseAccel = -1.0f;
    bubble.SetAngle(0.0f);
    bubble.SetSpeed(10.0f);
    bubble.mLifetime = 10.0f;
    std::vector<float> rises;
    float y = bubble.GetPos().y;
    for (int i = 0; i < 3; ++i) {
        bubble.Update();
        // The jitter moves y by up to 2 pixels a step either way.
        rises.push_back(y - bubble.GetPos().y);
        y = bubble.GetPos().y;
    }
    // The speed drops by a factor of 0.97 each update: 10 × 0.97³ ≈ 9.127 after three updates.
    EXPECT_FLOAT_EQ(bubble.GetSpeed(), 10.0f * 0.97f * 0.97f * 0.97f);
    // With a rise acceleration of -1, the rise speed reaches -0.03 after three updates, that is,
    // -0.01 per update.
    EXPECT_FLOAT_EQ(bubble.mRiseSpeed, -0.03f);
    for (int i = 0; i < 3; ++i) {
        // The upward moves are expected to be 0.01, 0.02 and 0.03, each widened by the 2-pixel
        // jitter either way.
        EXPECT_GE(rises[i], 0.01f * static_cast<float>(i + 1) - 2.0f);
        EXPECT_LE(rises[i], 0.01f * static_cast<float>(i + 1) + 2.0f);
    }
}

TEST_F(ExplosionTest, AnObjectThrowsARingOfExplosionBubblesOnItsBoard)
{
    ProbeObject object;
    object.SetPosXY(100, 200);
    object.SetZOrder(12);
    // The object is not on a board yet, so this call must add nothing to the board.
    object.EmitBubbles();
    EXPECT_EQ(board.mObjects.size(), 0u) << "not on a board: none";

    object.AddedToBoard(&board);
    object.EmitBubbles();
    ASSERT_GE(board.mObjects.size(), 9u);
    ASSERT_LE(board.mObjects.size(), 30u);
    for (GameObject* made : board.mObjects) {
        auto* bubble = dynamic_cast<SplosionBubble*>(made);
        ASSERT_NE(bubble, nullptr);
        EXPECT_GE(bubble->mOpacity, 0.25f);
        EXPECT_LE(bubble->mOpacity, 1.0f);
        EXPECT_LE(std::fabs(bubble->GetPos().x - 100.0f), 10.0f);
        EXPECT_LE(std::fabs(bubble->GetPos().y - 200.0f), 10.0f);
        EXPECT_GE(bubble->GetScale().x, 0.25f);
        EXPECT_LE(bubble->GetScale().x, 0.6f);
        EXPECT_GE(bubble->GetSpeed(), 0.4f - 1e-5f);
        EXPECT_LE(bubble->GetSpeed(), 4.8f + 1e-5f);
        // Each bubble takes the z-order of the object that threw it, 12 here, and must show the
        // bubble picture registered by the fixture.
        EXPECT_EQ(bubble->GetZOrder(), 12);
        EXPECT_GE(bubble->mLifetime, 0.25f);
        EXPECT_LE(bubble->mLifetime, 2.0f);
        EXPECT_NE(bubble->GetAnim(), nullptr) << "the bubble picture";
    }
    // The object is local to the test, so it leaves the board before the test ends.
    object.RemovedFromBoard(&board);
}

} // namespace
