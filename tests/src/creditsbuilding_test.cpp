/*
 * Tests one CreditsBuilding in isolation. The fixture shows the credits screen, discards the
 * objects and buildings it made, and adds a single building with the statue anim. Everything the
 * building emits lands in the screen's pending list, which the tests inspect and the destructor
 * frees along with the building. ShowFrame plays a label and freezes it on one frame, so glass and
 * debris can be checked frame by frame.
 */
#include "src/creditsbuilding.h"

#include "credits_fixture.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr float kPi = static_cast<float>(M_PI);

// A building of the fixture's anim owned by a shown credits screen, at
// (500, 600), its anim frozen on the label's frame given.
class CreditsBuildingTest : public CreditsTest {
protected:
    CreditsBuildingTest()
    {
        world.UseStory(CreditsWorld::StoryFrames(500));
        credits = world.ShowCredits();
        // The test's own building only.
        for (GameObject* object : credits->mPendingObjects)
            delete object;
        credits->mPendingObjects.clear();
        credits->mBuildings.clear();
        // The building takes the screen as its owner, so what it emits goes to
        // credits->mPendingObjects.
        building = new CreditsBuilding(credits);
        building->SetAnimByName("images/bosses/statue.m5k");
        building->Load();
        building->SetZOrder(50);
        building->SetPosXY(500, 600);
    }
    ~CreditsBuildingTest() override
    {
        for (GameObject* object : credits->mPendingObjects)
            delete object;
        credits->mPendingObjects.clear();
        delete building;
    }
    void ShowFrame(const std::string& label, int offset)
    {
        building->PlayAnim(label, false);
        building->GetAnim()->SetFrame(building->GetAnim()->FindLabel(label) + offset);
        // Speed 0 keeps the anim on that frame across updates.
        building->GetAnim()->mSpeed = 0.0f;
    }
    std::vector<Particle*> Pieces() const
    {
        std::vector<Particle*> pieces;
        // dynamic_cast gives null for anything that is not a Particle, which the tests then assert
        // against.
        for (GameObject* object : credits->mPendingObjects)
            pieces.push_back(dynamic_cast<Particle*>(object));
        return pieces;
    }

    CreditsScreen* credits = nullptr;
    CreditsBuilding* building = nullptr;
};

TEST_F(CreditsBuildingTest, WhileBurstingAFrameWithGlassThrowsTenPiecesOnceAndOthersNone)
{
    ShowFrame("damage1shake", 1);
    building->Update();
    EXPECT_TRUE(credits->mPendingObjects.empty()) << "not bursting";
    // With the burst flag on, the glass frame throws ten pieces at z 51, one layer above the
    // building's 50.
    building->mGlassBurst = true;
    building->Update();
    const std::vector<Particle*> glass = Pieces();
    ASSERT_EQ(glass.size(), 10u);
    for (Particle* piece : glass) {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetZOrder(), 51);
        EXPECT_FLOAT_EQ(piece->GetScale().x, 1.5f);
        EXPECT_GE(piece->mLifetime, 5.0f);
        EXPECT_LE(piece->mLifetime, 9.0f);
        EXPECT_FLOAT_EQ(piece->mAlphaRate, -0.25f * 0.01f) << "fades over 4 s";
        EXPECT_NE(piece->GetAnim(), nullptr);
    }
    EXPECT_EQ(world.SoundsPlayed("SOUND_GLASS1") + world.SoundsPlayed("SOUND_GLASS2"), 1);
    // The same frame again: nothing more.
    building->Update();
    EXPECT_EQ(credits->mPendingObjects.size(), 10u);
    // A frame without glass: nothing, and the last glass frame is kept.
    ShowFrame("damage1shake", 2);
    building->Update();
    EXPECT_EQ(credits->mPendingObjects.size(), 10u);
    // The glass frame shown first, the label's frame plus one, is still the one remembered.
    EXPECT_EQ(building->mLastGlassFrame, building->GetAnim()->FindLabel("damage1shake") + 1);
}

TEST_F(CreditsBuildingTest, DebrisHalfFliesUpwardsAndZeroOrOnePieceGoesAlongTheBuildingsAngle)
{
    const Vec2 at { 320.0f, 410.0f };
    // A count of zero throws nothing.
    building->EmitSmoke(0, &at);
    EXPECT_TRUE(credits->mPendingObjects.empty());
    building->SetAngle(0.0f);
    building->EmitSmoke(1, &at);
    ASSERT_EQ(credits->mPendingObjects.size(), 1u);
    // A single piece may take any angle from 0 to 2π.
    const float single = credits->mPendingObjects[0]->mAngle;
    EXPECT_GE(single, 0.0f);
    EXPECT_LE(single, 2.0f * kPi);

    for (int round = 0; round < 10; ++round) {
        for (GameObject* object : credits->mPendingObjects)
            delete object;
        credits->mPendingObjects.clear();
        building->EmitSmoke(6, &at);
        const std::vector<Particle*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 6u);
        // Of six pieces, the first three head between π/4 and 3π/4 with negative y velocity. The
        // ten rounds repeat this over fresh random draws.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(pieces[i]->mAngle, 0.25f * kPi - 1e-4f);
            EXPECT_LE(pieces[i]->mAngle, 0.75f * kPi + 1e-4f);
            EXPECT_LT(pieces[i]->mVelocity.y, 0.0f) << "upwards";
        }
        for (Particle* piece : pieces) {
            EXPECT_FLOAT_EQ(piece->GetPos().x, at.x);
            EXPECT_FLOAT_EQ(piece->GetPos().y, at.y);
            EXPECT_EQ(piece->GetZOrder(), 51);
            EXPECT_EQ(piece->GetAnim()->mSpeed, 0.0f) << "one still picture";
            EXPECT_LE(piece->mAlphaRate, -0.0018f + 1e-6f);
            EXPECT_GE(piece->mAlphaRate, -0.0035f - 1e-6f);
        }
    }
}

TEST_F(CreditsBuildingTest, WithoutDebrisSequencesNothingIsThrown)
{
    world.AddAnim("images/credits/plain", MakeBakedTemplate({ { ImageRecord(&world.picture, 0, 0) } }));
    building->SetAnimByName("images/credits/plain");
    building->Load();
    // An anim without debris sequences throws nothing, even with a null position.
    building->EmitSmoke(5, nullptr);
    EXPECT_TRUE(credits->mPendingObjects.empty());
}

TEST_F(CreditsBuildingTest, DamageLevelsAreThirtyThreePointStepsOfWhatWasLost)
{
    building->SetHitPoints(100);
    building->mMaxHitPoints = 100;
    // Levels step at every 33 points lost: 67 hit points (33 lost) is level 1, 35 (65 lost) is
    // still 1, and 34 (66 lost) is 2.
    const int levels[][2] = { { 100, 0 }, { 70, 0 }, { 67, 1 }, { 65, 1 }, { 35, 1 }, { 34, 2 }, { 30, 2 }, { 5, 2 } };
    for (const auto& [hitPoints, level] : levels) {
        building->SetHitPoints(hitPoints);
        EXPECT_EQ(building->CreditsDamageLevel(), level) << hitPoints;
    }
}

TEST_F(CreditsBuildingTest, ItDrawsMirroredOnTheRightPath)
{
    building->mMirrored = true;
    building->Draw(world.device);
    // Draw copies mMirrored into mMirrorX.
    EXPECT_TRUE(building->mMirrorX);
    building->mMirrored = false;
    building->Draw(world.device);
    EXPECT_FALSE(building->mMirrorX);
}

} // namespace
