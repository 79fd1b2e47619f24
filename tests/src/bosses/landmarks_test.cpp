// The opera house and the statue on a city board of the tests: their
// blocks at the street's end, the opera house's shakes, the planes after a
// damaging hit, the statue's roll-right hint and the camera held where a
// landmark falls.

#include "src/bosses/operahouse.h"
#include "src/bosses/statueofliberty.h"

#include "../games/city_fixture.h"
#include "boss_fixture.h"

#include "appframework/animlib/anim.h"
#include "src/objectfactory.h"
#include "src/vehicles/vehicle.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::OperaHouse;
using AppLib::StatueOfLiberty;

constexpr const char* kOperaHouseAnim = "images/bosses/Sydney_collapse.m5k";
constexpr const char* kStatueAnim = "images/bosses/Statue.m5k";

// A landmark's anim of the tests at 60 frames a second: each label two
// frames long, every frame the picture given at (0, 0), a "center" marker
// 100 below it and a "collision" outline.
std::unique_ptr<AnimLib::Anim> LandmarkAnim(Image& picture, const std::vector<std::string>& labels)
{
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const std::string& label : labels) {
        ranges[label] = { static_cast<uint16_t>(frames.size()), 2 };
        for (int i = 0; i < 2; ++i) {
            AnimLib::AnimFrame frame = { ImageRecord(&picture, 0, 0), MarkerRecord("center", 0, 100),
                ShapeRecord("collision", { { -100, -300 }, { 100, -300 }, { 100, 0 }, { -100, 0 } }) };
            if (i == 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
    }
    return MakeBakedTemplate(std::move(frames), ranges);
}

// The world of the landmark tests: a city of 200-pixel road blocks (1024 x
// 768, 0.01 s steps) with five road blocks laid, the two landmarks' anims
// of the tests, and helpers to add a landmark by class name and hit it.
class LandmarkTest : public ::testing::Test {
protected:
    LandmarkTest()
    {
        city.mLevelFolder = std::string(kCityFolder) + "/";
        const std::vector<uint32_t> pixels(200 * 300, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 200, 300, false);
        world.AddAnim(kOperaHouseAnim, LandmarkAnim(picture, { "first", "damage1shake", "damage2shake", "collapse" }));
        world.AddAnim(kStatueAnim, LandmarkAnim(picture, { "damage0", "damage1", "damage2", "collapse" }));
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        for (const char* kind : { "back_a", "back_b", "back_c" })
            city.mBackBuildingKinds.push_back(world.Kind(kind));
        city.mBuildingOffset = { 200, -100 };
        city.AddBlocks(5, true);
    }

    // A landmark of the class made by name, loaded, the level's boss,
    // joined to the city after the set-up given.
    template <typename T> T* AddLandmark(const char* className, const std::function<void(T&)>& setUp = {})
    {
        auto* landmark = dynamic_cast<T*>(AppLib::GetObjectFactory().CreateObjectByName(className, true, false));
        EXPECT_NE(landmark, nullptr);
        landmark->AddGameFlags(AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER);
        if (setUp)
            setUp(*landmark);
        city.AddObject(landmark, true);
        return landmark;
    }
    // A hit of the damage from an attacker of the tests.
    void Hit(AppLib::GameObject& landmark, int damage)
    {
        landmark.mHitCooldowns.clear();
        landmark.TakeHit(&attacker, damage, landmark.GetPos().x, landmark.GetPos().y);
    }

    CityWorld world { CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false)) };
    AppLib::CityGame& city = *world.game;
    // A 200 x 300 picture of the landmarks.
    Image picture { world.device };
    AppLib::GameObject attacker;
};

// An opera house that notes the labels it is asked to play.
class NotedOperaHouse : public OperaHouse {
public:
    void PlayAnim(std::string label, bool loop) override
    {
        played.push_back(label);
        OperaHouse::PlayAnim(label, loop);
    }
    std::vector<std::string> played;
};

// ---------------------------------------------------------------------------
// Their places in the street

TEST_F(LandmarkTest, TheOperaHouseStandsInABlockOfItsOwnRightAfterTheStreetAtItsLevelOffset)
{
    const int streetEnd = city.mNextBlockX;
    OperaHouse* opera
        = AddLandmark<OperaHouse>("OperaHouse", [](OperaHouse& house) { house.mBlockOffset = { 150, -40 }; });
    EXPECT_EQ(opera->mHitPoints, 1600);
    EXPECT_EQ(opera->mMaxHitPoints, 1600);
    EXPECT_TRUE(opera->IsLarge());
    ASSERT_EQ(city.mBlocks.size(), 6u) << "no extra road blocks";
    const AppLib::CityBlock& block = *city.mBlocks.back();
    EXPECT_EQ(block.mX, streetEnd);
    EXPECT_TRUE(IsAt(opera->GetPos(), static_cast<float>(block.mX + 150), static_cast<float>(block.mY - 40)));
    // Still at its first frame, its origin at the "center" marker.
    EXPECT_EQ(opera->mAnim->GetFrame(), 0);
    EXPECT_EQ(opera->mAnim->GetOrigin()->y, 100.0f);
}

TEST_F(LandmarkTest, TheStatueStandsFiveRoadBlocksOnInABlockOfItsOwnAtTheCitysOffset)
{
    const int streetEnd = city.mNextBlockX;
    StatueOfLiberty* statue = AddLandmark<StatueOfLiberty>("StatueOfLiberty");
    EXPECT_EQ(statue->mHitPoints, 1600);
    EXPECT_TRUE(statue->IsLarge());
    ASSERT_EQ(city.mBlocks.size(), 5u + 5u + 1u);
    EXPECT_EQ(city.mBlocks[5]->mX, streetEnd);
    const AppLib::CityBlock& block = *city.mBlocks.back();
    EXPECT_EQ(block.mX, streetEnd + 5 * 200);
    EXPECT_TRUE(IsAt(statue->GetPos(), static_cast<float>(block.mX + 200), static_cast<float>(block.mY - 100)));
    EXPECT_EQ(statue->mAnim->GetCurrentLabel(), "damage0");
    EXPECT_EQ(statue->mCollisionEdges.size(), 4u) << "its outline from the anim";
}

// ---------------------------------------------------------------------------
// Hits

TEST_F(LandmarkTest, TheOperaHouseShakesOnceAsItsDamageLevelReachesOneAndOnceAsItReachesTwo)
{
    auto* opera = new NotedOperaHouse();
    opera->Load();
    city.AddObject(opera, true);
    // Hit points 1500, 1000, 900, 500, 400: levels 0, 1, 1, 2, 2.
    const int damages[] = { 100, 500, 100, 400, 100 };
    std::vector<std::string> shakes;
    for (const int damage : damages) {
        opera->played.clear();
        Hit(*opera, damage);
        std::string started = "-";
        for (const std::string& label : opera->played) {
            if (label.find("shake") != std::string::npos)
                started = label;
        }
        shakes.push_back(started);
    }
    EXPECT_EQ(shakes, std::vector<std::string>({ "-", "damage1shake", "-", "damage2shake", "-" }));
    EXPECT_EQ(opera->mShownDamageLevel, 2);
}

TEST_F(LandmarkTest, PlanesComeOnlyAfterADamagingHit)
{
    for (const char* className : { "OperaHouse", "StatueOfLiberty" }) {
        SCOPED_TRACE(className);
        auto* landmark = AddLandmark<AppLib::Monument>(className);
        const std::set<int> before = IdsOnBoard<AppLib::EnemyVehicle>(city);
        for (int i = 0; i < 200; ++i)
            landmark->Update();
        Hit(*landmark, 0);
        landmark->mLaunchTimer = 0;
        landmark->Update();
        EXPECT_EQ(IdsOnBoard<AppLib::EnemyVehicle>(city), before) << "no plane yet";
        Hit(*landmark, 10);
        landmark->Update();
        EXPECT_EQ(IdsOnBoard<AppLib::EnemyVehicle>(city).size(), before.size() + 1) << "the first plane";
    }
}

TEST_F(LandmarkTest, AFallingLandmarkHoldsTheCameraWhereItStandsButNeverLeftOfHalfTheWidth)
{
    const struct {
        const char* className;
        float cameraX;
        int limit;
    } cases[] = {
        { "OperaHouse", 300, 512 },
        { "OperaHouse", 1700.5f, 1700 },
        { "StatueOfLiberty", 100, 512 },
        { "StatueOfLiberty", 2400, 2400 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " " << c.cameraX);
        auto* landmark = AddLandmark<AppLib::Monument>(c.className);
        city.mCameraPos = { c.cameraX, 384 };
        city.mCameraMaxX = 99999;
        Hit(*landmark, 1600);
        EXPECT_EQ(city.mCameraMaxX, c.limit);
        // A dead landmark's later hits and deaths move nothing.
        city.mCameraMaxX = 99999;
        landmark->Die(nullptr);
        EXPECT_EQ(city.mCameraMaxX, 99999);
    }
}

TEST_F(LandmarkTest, TheFallingOperaHouseCollapses)
{
    OperaHouse* opera = AddLandmark<OperaHouse>("OperaHouse");
    Hit(*opera, 1600);
    EXPECT_EQ(opera->mAnim->GetCurrentLabel(), "collapse");
}

// ---------------------------------------------------------------------------
// The statue's roll-right hint

TEST_F(LandmarkTest, TheHintShowsOnceTheLastMemberStatueWasOffScreenFiveSecondsAndGoesWhenItShows)
{
    StatueOfLiberty* statue = AddLandmark<StatueOfLiberty>("StatueOfLiberty");
    const float offScreen = 512;
    const float onScreen = statue->GetPos().x;
    city.mCameraPos = { offScreen, 384 };

    city.mActiveLevelMemberCount = 2;
    for (int i = 0; i < 1000; ++i)
        statue->Update();
    EXPECT_FALSE(city.mShowRollRightHint) << "two level members left";
    EXPECT_EQ(statue->mLastMemberOffScreenTime, 0.0f);

    city.mActiveLevelMemberCount = 1;
    for (int i = 0; i < 300; ++i)
        statue->Update();
    // Seen for a while: the time so far is kept.
    city.mCameraPos = { onScreen, 384 };
    for (int i = 0; i < 100; ++i)
        statue->Update();
    city.mCameraPos = { offScreen, 384 };
    int steps = 0;
    while (!city.mShowRollRightHint && steps < 1000) {
        statue->Update();
        ++steps;
    }
    EXPECT_NEAR(steps, 200, 1) << "5 s off screen in all";

    city.mCameraPos = { onScreen, 384 };
    statue->Update();
    EXPECT_FALSE(city.mShowRollRightHint) << "gone once it shows";
    city.mCameraPos = { offScreen, 384 };
    city.mActiveLevelMemberCount = 0;
    statue->Update();
    EXPECT_TRUE(city.mShowRollRightHint) << "back at once";
}

} // namespace
