// The ocean game mode's world at each step: the ambient sea life streamed
// in as the level scrolls, and the water specks, sunbeams and caustic
// patches.

#include "src/games/oceangame.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "ocean_fixture.h"
#include "src/particle.h"
#include "src/sunbeam.h"
#include "src/waterspeck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Particle;

// A fish of the sea-life stream: a plain object.
class OceanTestFish : public ProbeObject { };
// The class is registered with the object factory so the sea-life stream can make it by the name
// "OceanTestFish".
REGISTER_OBJECT_CLASS(OceanTestFish);

// An entry of the stream: the fish, its next place and count, its spacing
// and its height range.
NpcSpawnInfo FishEntry(int nextX, int count, int minY = 100, int maxY = 200)
{
    // Spacing is 300 to 400 and height 100 to 200 unless given, so each test can check a placed
    // member and the entry's next place against known bounds.
    NpcSpawnInfo entry;
    entry.mClassNames = { "OceanTestFish" };
    entry.mNextX = nextX;
    entry.mMaxCount = count;
    entry.mMinSpacing = 300;
    entry.mMaxSpacing = 400;
    entry.mMinY = minY;
    entry.mMaxY = maxY;
    return entry;
}

// The board's sea-life members, oldest first.
std::vector<GameObject*> Fish(TestOceanGame& game)
{
    std::vector<GameObject*> fish;
    // Filters the board's objects by dynamic type and keeps them in board order.
    for (GameObject* object : game.mObjects) {
        if (dynamic_cast<OceanTestFish*>(object))
            fish.push_back(object);
    }
    return fish;
}

// Every particle queued or running on the layer.
template <typename Kind> std::vector<Kind*> ParticlesOn(TestOceanGame& game, int layer)
{
    std::vector<Kind*> found;
    const AppLib::ParticleManager& manager = game.mParticleLayers[layer];
    // A particle made this step may still be pending, so both lists are searched.
    for (const std::vector<Particle*>* list : { &manager.mParticles, &manager.mPending }) {
        for (Particle* particle : *list) {
            if (auto* kind = dynamic_cast<Kind*>(particle))
                found.push_back(kind);
        }
    }
    return found;
}

// A world with the stream on and the water effects off.
class SeaLifeTest : public OceanTest {
protected:
    SeaLifeTest()
    {
        // The stream is on, water effects are off, and the scale is 1, so each step moves the
        // places by exactly half the speed.
        game.mNpcsEnabled = true;
        game.mDoWaterFx = false;
        game.mSpeedScale = 1.0f;
    }
};

// ---------------------------------------------------------------------------
// Sea life

TEST_F(SeaLifeTest, AnEntryAtItsPlacePlacesOneMemberOnTheFirstStepThenWaits)
{
    game.mNpcEntries = { FishEntry(1280, 3) };
    // With speed 0 nothing scrolls, so this shows that an entry already at its place makes a
    // member on the very first step.
    game.UpdateParallax(0.0f);
    std::vector<GameObject*> fish = Fish(game);
    ASSERT_EQ(fish.size(), 1u);
    const Vec2 at = fish[0]->GetPos();
    EXPECT_GE(at.x, 1280.0f);
    // The member is placed at the entry's place or up to 150 past it.
    EXPECT_LT(at.x, 1430.0f);
    EXPECT_GE(at.y, 100.0f);
    EXPECT_LT(at.y, 200.0f);
    EXPECT_TRUE(fish[0]->HasGameFlags(GameObject::GAMEFLAG_NPC));
    EXPECT_EQ(fish[0]->GetGameFlags() & GameObject::GAMEFLAG_NPC, 0x8u);
    const NpcSpawnInfo& entry = game.mNpcEntries[0];
    // After a member is placed, the next place moves on by the entry's spacing, from 300 to under
    // 400, and the count left drops from 3 to 2.
    EXPECT_GE(entry.mNextX, 1280 + 300);
    EXPECT_LT(entry.mNextX, 1280 + 400);
    EXPECT_EQ(entry.mMaxCount, 2);

    // Ten more still steps make nothing, because the next place now lies past 1280 and speed 0
    // never brings it in.
    for (int i = 0; i < 10; ++i)
        game.UpdateParallax(0.0f);
    EXPECT_EQ(Fish(game).size(), 1u) << "no scroll brings the next one in";
}

TEST_F(SeaLifeTest, TheScrollBringsTheNextPlaceInByHalfTheScaledSpeedTruncated)
{
    game.mNpcEntries = { FishEntry(2000, 3) };
    // The place falls by half the speed times the scale, and the result is truncated: int(2000 -
    // 1.5) = 1998, int(1998 - 1.5) = 1996, and at scale 2, 1996 - 3 = 1993.
    game.UpdateParallax(3.0f);
    EXPECT_EQ(game.mNpcEntries[0].mNextX, 1998);
    game.UpdateParallax(3.0f);
    EXPECT_EQ(game.mNpcEntries[0].mNextX, 1996);
    game.mSpeedScale = 2.0f;
    game.UpdateParallax(3.0f);
    EXPECT_EQ(game.mNpcEntries[0].mNextX, 1993);
    // A place still far to the right makes no member.
    EXPECT_TRUE(Fish(game).empty());
}

TEST_F(SeaLifeTest, AnEntryStopsWhenItsCountIsSpentAndNothingStreamsWhileNpcsAreOff)
{
    game.mNpcEntries = { FishEntry(0, 2) };
    for (int i = 0; i < 5; ++i) {
        // The place is reset to 0 on each pass, so only the count limits making; five passes make
        // just two members.
        game.mNpcEntries[0].mNextX = 0;
        game.UpdateParallax(0.0f);
    }
    EXPECT_EQ(Fish(game).size(), 2u);
    EXPECT_EQ(game.mNpcEntries[0].mMaxCount, 0);

    game.mNpcEntries = { FishEntry(0, 2) };
    // With npcs off, the stream neither makes members nor scrolls the place: the fish stay at 2
    // and mNextX stays 0 despite speed 3.
    game.mNpcsEnabled = false;
    game.UpdateParallax(3.0f);
    EXPECT_EQ(Fish(game).size(), 2u);
    EXPECT_EQ(game.mNpcEntries[0].mNextX, 0);
}

TEST_F(SeaLifeTest, HeightsBelow0PutEveryMemberAtTheTopOfTheFirstMembersPicture)
{
    // The level folder is set so that the entry's "fish" picture loads from the ocean test folder.
    game.mLevelFolder = std::string(kOceanFolder) + "/";
    // Both heights, -1 and -5, are below 0.
    NpcSpawnInfo entry = FishEntry(0, 3, -1, -5);
    entry.mImages = { "fish" };
    game.mNpcEntries = { entry };
    game.UpdateParallax(0.0f);
    ASSERT_EQ(Fish(game).size(), 1u);
    AnimLib::Anim* anim = Fish(game)[0]->GetAnim();
    ASSERT_NE(anim, nullptr);
    // The top of the first member's anim bounds replaces both the entry's lowest and highest
    // height, so every later member gets that same height.
    const int top = static_cast<int>(anim->mBounds.y);
    EXPECT_EQ(game.mNpcEntries[0].mMinY, top);
    EXPECT_EQ(game.mNpcEntries[0].mMaxY, top);
    // Two more placings, each after resetting the place, bring the count to three.
    for (int i = 0; i < 2; ++i) {
        game.mNpcEntries[0].mNextX = 0;
        game.UpdateParallax(0.0f);
    }
    ASSERT_EQ(Fish(game).size(), 3u);
    for (GameObject* fish : Fish(game))
        EXPECT_EQ(fish->GetPos().y, static_cast<float>(top));
}

TEST_F(SeaLifeTest, HeightsBelow0StayForAMemberWithoutAPicture)
{
    // Without pictures, the negative heights are kept and used as the range.
    game.mNpcEntries = { FishEntry(0, 1, -30, -10) };
    game.UpdateParallax(0.0f);
    ASSERT_EQ(Fish(game).size(), 1u);
    EXPECT_EQ(game.mNpcEntries[0].mMinY, -30);
    EXPECT_EQ(game.mNpcEntries[0].mMaxY, -10);
    const float y = Fish(game)[0]->GetPos().y;
    EXPECT_GE(y, -30.0f);
    EXPECT_LT(y, -10.0f);
}

TEST_F(SeaLifeTest, AnEntryWithoutAClassThatCanBeMadeIsDroppedAndSaid)
{
    NpcSpawnInfo unknown = FishEntry(0, 5);
    // One entry names a class the factory lacks and one names no class; each is dropped by zeroing
    // its count.
    unknown.mClassNames = { "NoSuchFish" };
    NpcSpawnInfo nameless = FishEntry(0, 5);
    nameless.mClassNames.clear();
    game.mNpcEntries = { unknown, nameless, FishEntry(0, 1) };
    game.UpdateParallax(0.0f);
    // Two steps show that a dropped entry stays dropped and is reported only once, which gives
    // exactly two lines in all.
    game.UpdateParallax(0.0f);
    EXPECT_EQ(game.mNpcEntries[0].mMaxCount, 0);
    EXPECT_EQ(game.mNpcEntries[1].mMaxCount, 0);
    // The valid entry after the two dropped ones still makes its one fish.
    EXPECT_EQ(Fish(game).size(), 1u) << "the entries after them go on";
    const std::vector<std::string> lines = world.ConsoleLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                  "OceanGame: an npc entry without a class that can be made is dropped"),
        2);
}

// ---------------------------------------------------------------------------
// Water effects

// An ocean world whose level has sunbeams but no caustics, set up.
class WaterTest : public ::testing::Test {
protected:
    // The level has a far band and sunbeams but no caustics layer, so no caustic patches mix into
    // the counts.
    WaterTest()
        : world(OceanContent("waves=\"2\"",
            "    <layer tag=\"parallax\" name=\"far\" images=\"rock\" scrollscale=\"0.25\" />\n"
            "    <sunbeams images=\"beam\" />\n"))
        , game(*world.game)
    {
        // The settling steps in InitLevel make particles too; clearing every layer afterwards
        // leaves only the particles made by the test's own steps.
        game.InitLevel(0, 0);
        for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
            game.mParticleLayers[layer].Clear();
        game.mNpcsEnabled = false;
        // The fixed seed keeps the random counts and ranges the same on every run.
        SeedRandom(GameWorld::kRandomSeed);
    }

    OceanWorld world;
    TestOceanGame& game;
};

TEST_F(WaterTest, SpecksComeInFromTheRightWithinTheirDepthsBand)
{
    for (int i = 0; i < 2000; ++i)
        game.UpdateParallax(3.0f);
    const std::vector<AppLib::WaterSpeck*> specks = ParticlesOn<AppLib::WaterSpeck>(game, 33);
    ASSERT_GT(specks.size(), 100u);
    const float width = 1024.0f;
    const float height = 768.0f;
    bool sawNear = false;
    bool sawFar = false;
    for (AppLib::WaterSpeck* speck : specks) {
        const float s = speck->mScale.x;
        EXPECT_EQ(speck->mScale.y, s);
        EXPECT_GE(s, 0.25f);
        EXPECT_LT(s, 1.0f);
        const Vec2 at = speck->GetPos();
        // Specks start off screen to the right, between 1.1 and 1.5 widths, that is from 1126.4 to
        // 1536.
        EXPECT_GE(at.x, 1.1f * width);
        EXPECT_LT(at.x, 1.5f * width);
        // Worked number for s = 0.5: top = 49.92 - 14.976 = 34.944, so y runs from 73.344 to 0.725
        // * 768 - 34.944 = 521.856. Specks with a scale above 0.8 reach down to 0.95 of the
        // height.
        const float top = 0.065f * height - 0.039f * height * s;
        const float bottom = s > 0.8f ? 0.95f : 0.725f;
        (s > 0.8f ? sawNear : sawFar) = true;
        EXPECT_GE(at.y, top + 0.05f * height - 0.001f);
        EXPECT_LE(at.y, bottom * height - top + 0.001f) << s;
        // Alpha is three quarters of the scale, capped at 1.
        EXPECT_FLOAT_EQ(speck->mAlpha, std::min(1.0f, 0.75f * s));
        // Speed 3 times the scale, slowed by up to a quarter: for s = 0.5, vx lies between -1.5
        // and -1.125.
        EXPECT_LE(speck->mVelocity.x, -0.75f * 3.0f * s + 0.0001f);
        EXPECT_GE(speck->mVelocity.x, -3.0f * s - 0.0001f);
        EXPECT_LE(std::fabs(speck->mVelocity.y), 0.01f);
        EXPECT_EQ(speck->mScaleRate, 0.0f);
        EXPECT_TRUE(speck->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF) << "under water";
    }
    EXPECT_TRUE(sawNear);
    EXPECT_TRUE(sawFar);
    // About one step in thirteen makes one.
    EXPECT_GT(specks.size(), 100u);
    EXPECT_LT(specks.size(), 200u);
}

TEST_F(WaterTest, ALevelComingFromTheRightSendsItsSpecksFromTheLeft)
{
    // A negative scale reverses the side: specks start left of the screen, between -512 and
    // -102.4.
    game.mSpeedScale = -1.0f;
    for (int i = 0; i < 300; ++i)
        game.UpdateParallax(3.0f);
    const std::vector<AppLib::WaterSpeck*> specks = ParticlesOn<AppLib::WaterSpeck>(game, 33);
    ASSERT_FALSE(specks.empty());
    for (AppLib::WaterSpeck* speck : specks) {
        EXPECT_GE(speck->GetPos().x, -0.5f * 1024.0f);
        EXPECT_LT(speck->GetPos().x, -0.1f * 1024.0f);
        EXPECT_GE(speck->mVelocity.x, 0.0f) << "they drift right";
    }
}

TEST_F(WaterTest, SunbeamsDriftAcrossTheirRangeFromTheRight)
{
    for (int i = 0; i < 2000; ++i)
        game.UpdateParallax(3.0f);
    // Sunbeams go on particle layer 30 and never on the speck layer 33.
    const std::vector<AppLib::Sunbeam*> beams = ParticlesOn<AppLib::Sunbeam>(game, 30);
    // About one step in three makes one.
    EXPECT_GT(beams.size(), 550u);
    EXPECT_LT(beams.size(), 850u);
    for (AppLib::Sunbeam* beam : beams) {
        // 204 and 819 are 0.2 and 0.8 of the 1024 width, truncated; every beam keeps that span.
        EXPECT_EQ(beam->mLeftX, 204);
        EXPECT_EQ(beam->mRightX, 819);
        EXPECT_GE(beam->GetPos().x, 0.9f * 1024.0f);
        EXPECT_LT(beam->GetPos().x, 1.25f * 1024.0f);
        EXPECT_EQ(beam->GetPos().y, 0.0f);
        // Each beam starts unseen and fades in at its alpha rate.
        EXPECT_EQ(beam->mAlpha, 0.0f);
        EXPECT_GE(beam->mAlphaRate, 0.001f);
        EXPECT_LT(beam->mAlphaRate, 0.01f);
        // Beams move at 0.3 to 0.4 of the speed, which is -0.9 to -1.2 at speed 3.
        EXPECT_LE(beam->mVelocity.x, -0.3f * 3.0f + 0.0001f);
        EXPECT_GE(beam->mVelocity.x, -0.4f * 3.0f - 0.0001f);
        EXPECT_GE(beam->mScale.x, 0.3f);
        EXPECT_LT(beam->mScale.x, 0.5f);
        EXPECT_GE(beam->mScale.y, 0.5f);
        EXPECT_LT(beam->mScale.y, 2.5f);
    }
    EXPECT_TRUE(ParticlesOn<AppLib::Sunbeam>(game, 33).empty());
}

TEST_F(WaterTest, WithoutWaterEffectsOrWithParticlesOffNothingIsMade)
{
    // Each switch alone stops all particles, so after 500 steps under each, every layer is empty.
    game.mDoWaterFx = false;
    for (int i = 0; i < 500; ++i)
        game.UpdateParallax(3.0f);
    game.mDoWaterFx = true;
    game.mParticlesOn = false;
    for (int i = 0; i < 500; ++i)
        game.UpdateParallax(3.0f);
    for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
        EXPECT_TRUE(ParticlesOn<Particle>(game, layer).empty()) << layer;
}

// ---------------------------------------------------------------------------
// Caustic patches

TEST(CausticPeakTest, PatchesNearTheTopOfTheirBandStayFaint)
{
    // Worked peaks for a = 0.1: rel 0 gives 0.01, rel 0.1 about 0.0051, rel 0.2 about 0.0429, and
    // from 0.35 up the full 0.1.
    const float a = 0.1f;
    struct Case {
        float rel;
        float peak;
    };
    const Case cases[] = {
        { 0.0f, a * a },
        { 0.1f, (a * 0.25f / 0.35f) * (a * 0.25f / 0.35f) },
        { 0.2f, a * 0.15f / 0.35f },
        { 0.35f, a },
        { 0.9f, a },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AppLib::OceanGame::CausticPatchPeak(a, c.rel), c.peak, 1e-6f) << c.rel;
}

TEST_F(OceanTest, CausticPatchesLieInTwoBandsOnTheCausticsLayersAndMoveWithTheirLayersScroll)
{
    ASSERT_TRUE(game.InitLevel(0, 0));
    ASSERT_EQ(game.mCausticsLayer, 3);
    for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
        game.mParticleLayers[layer].Clear();
    game.mNpcsEnabled = false;
    // Zero vertical drift keeps each patch at the height where it was made, so the band bounds
    // hold.
    game.mCaustics.mYDriftMin = 0.0f;
    game.mCaustics.mYDriftMax = 0.0f;
    for (int i = 0; i < 30; ++i)
        game.UpdateParallax(2.0f);
    const float height = 768.0f;
    // 0.08 * 768 = 61.44, truncated to 61; band 0 starts at 0.83 * 768 = 637.44 and band 1 at
    // 698.44.
    const float bandHeight = static_cast<float>(static_cast<int>(0.08f * height));
    // Layer 3 is past the three background layers: the last layer's scroll
    // (the caustics layer's own, 0.5) moves both bands.
    int counted = 0;
    for (const int band : { 0, 1 }) {
        // Band 0 goes on the caustics layer 3 and band 1 on layer 4.
        const std::vector<Particle*> patches = ParticlesOn<Particle>(game, 3 + band);
        EXPECT_FALSE(patches.empty()) << band;
        counted += static_cast<int>(patches.size());
        const float bandTop = 0.83f * height + static_cast<float>(band) * bandHeight;
        for (Particle* patch : patches) {
            const Vec2 at = patch->GetPos();
            EXPECT_GE(at.y, bandTop);
            EXPECT_LT(at.y, bandTop + bandHeight);
            EXPECT_GE(at.x, 0.1f * 1024.0f);
            EXPECT_LT(at.x, 1.2f * 1024.0f);
            // The caustics layer's scroll of 0.5 times speed 2 gives -1.
            EXPECT_FLOAT_EQ(patch->mVelocity.x, -0.5f * 2.0f);
            EXPECT_EQ(patch->mVelocity.y, 0.0f);
            EXPECT_TRUE(patch->mAdditive);
            EXPECT_EQ(patch->mParticleFlags, Particle::FLAG_BOUNCE_ALPHA);
            EXPECT_FLOAT_EQ(patch->mAlpha, 0.001f);
            EXPECT_EQ(patch->GetLifetime(), 0.0f);
            EXPECT_GE(patch->mAlphaRate, 0.001f);
            EXPECT_LT(patch->mAlphaRate, 0.005f);
            EXPECT_GE(patch->mScale.x, 0.5f);
            EXPECT_LT(patch->mScale.x, 1.0f);
            EXPECT_GE(patch->mScale.y, 0.3f);
            EXPECT_LT(patch->mScale.y, 0.75f);
            // The peak: the band's range, faded near the band's top.
            const float extra = static_cast<float>(band + 1) * 0.0025f;
            const float rel = (at.y - bandTop) / bandHeight;
            EXPECT_LE(patch->mMaxAlpha, 0.12f + extra) << rel;
            // Below 0.35 of the band the peak is faded, so only the upper limit is checked there.
            if (rel >= 0.35f) {
                EXPECT_GE(patch->mMaxAlpha, 0.09f + extra) << rel;
            }
            EXPECT_NE(patch->GetAnim(), nullptr);
        }
    }
    // Up to 20 each step, 10 on average.
    EXPECT_GT(counted, 150);
    EXPECT_LT(counted, 500);
}

TEST_F(OceanTest, ACausticsLayerWithinTheListMovesWithItsOwnLayerAndNoLayersWith1)
{
    ASSERT_TRUE(game.InitLevel(0, 0));
    game.mNpcsEnabled = false;
    struct Case {
        int causticsLayer;
        bool withLayers;
        float upperScroll;
        float lowerScroll;
    };
    // The layers are far (0.25), krel (0) and caustics (0.5). Band b moves with layer caustics+b,
    // a layer index past the list takes the last layer's 0.5, and with no layers both bands move
    // at the full speed.
    const Case cases[] = {
        { 0, true, 0.25f, 0.0f },
        { 1, true, 0.0f, 0.5f },
        { 2, true, 0.5f, 0.5f },
        { 0, false, 1.0f, 1.0f },
    };
    for (const Case& c : cases) {
        if (!c.withLayers)
            game.mLayers.clear();
        game.mCausticsLayer = c.causticsLayer;
        // Zero horizontal drift leaves the scroll as the only part of the velocity.
        game.mCaustics.mXDriftMin = 0.0f;
        game.mCaustics.mXDriftMax = 0.0f;
        for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
            game.mParticleLayers[layer].Clear();
        for (int i = 0; i < 20; ++i)
            game.UpdateParallax(2.0f);
        for (const int band : { 0, 1 }) {
            const float scroll = band == 0 ? c.upperScroll : c.lowerScroll;
            const std::vector<Particle*> patches = ParticlesOn<Particle>(game, c.causticsLayer + band);
            ASSERT_FALSE(patches.empty());
            for (Particle* patch : patches) {
                // Only particles in the two bands, from 0.83 of the height down, are checked.
                if (patch->GetPos().y < 0.83f * 768.0f)
                    continue;
                EXPECT_FLOAT_EQ(patch->mVelocity.x, -scroll * 2.0f) << c.causticsLayer << " band " << band;
            }
        }
    }
}

} // namespace
