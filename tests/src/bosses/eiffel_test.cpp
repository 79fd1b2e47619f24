// The landmark bosses, the Eiffel tower and the imperial palace, on a city
// of 200-px blocks (1024 x 768, 0.01 s steps): their own block at the
// city's end, hit points and damage levels, the tower's explosions inside
// its outline, and their collapse holding the camera.

#include "src/bosses/eiffel.h"
#include "src/bosses/imperialpalace.h"

#include "boss_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/objectfactory.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::Eiffel;
using AppLib::GameObject;
using AppLib::ImperialPalace;
using AppLib::Monument;

// The landmark's centre in its anim, its outline (a 200 x 400 box above
// the centre) and a collapse of the seconds.
std::unique_ptr<AnimLib::Anim> LandmarkAnim(float collapseSeconds)
{
    const AnimLib::AnimFrame records = { MarkerRecord("center", 100, 400),
        ShapeRecord("collision", { { 0, 0 }, { 200, 0 }, { 200, 400 }, { 0, 400 } }) };
    std::vector<AnimLib::AnimFrame> frames = { records };
    frames.back().push_back(EndRecord());
    // At 60 frames a second the 7-second collapse used below gives 420 frames, all copies of the
    // idle records; the cast keeps that count in 16 bits.
    const auto collapse = static_cast<uint16_t>(collapseSeconds * 60);
    for (int i = 0; i < collapse; ++i)
        frames.push_back(records);
    // The first end record closes the single idle frame and this one closes the last collapse
    // frame, so the labels below cover frame 0 for "idle" and frames 1 to 420 for "collapse".
    frames.back().push_back(EndRecord());
    return MakeBakedTemplate(frames, { { "idle", { 0, 1 } }, { "collapse", { 1, collapse } } });
}

class EiffelAndPalaceTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Content()
    {
        // A city with no generated buildings or short buildings, so the only building blocks are
        // the ones the landmarks build themselves.
        return CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    }

    EiffelAndPalaceTest()
    {
        // Both landmarks load the same 7-second anim, which the collapse test's expected timers
        // are measured against.
        world.AddAnim("images/bosses/Eiffel.m5k", LandmarkAnim(7));
        world.AddAnim("images/bosses/ImperialPalace.m5k", LandmarkAnim(7));
        city.mLevelFolder = std::string(kCityFolder) + "/";
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        // Five starting blocks, so the first landmark's block is the sixth.
        city.AddBlocks(5, true);
        // The palace test's expected position adds this offset: 50 across and 10 up from its
        // block.
        city.mBuildingOffset = { 50, -10 };
        // The probe carries the enemy flag so its hits are accepted as damage by the landmarks.
        attacker->mDamageFlags = GameObject::FLAG_ENEMY;
        city.AddObject(attacker, true);
        // A fixed seed keeps the tower's random explosion points the same on every run.
        SeedRandom(5);
    }

    // Creates the landmark through the object factory by name, marks it as a level member and
    // places it on the given board, where the landmark picks its own position.
    template <typename Kind> Kind* Add(const std::string& name, AppLib::BaseGame& board)
    {
        auto* landmark = dynamic_cast<Kind*>(AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        EXPECT_NE(landmark, nullptr) << name;
        landmark->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(landmark, true);
        return landmark;
    }
    void Hit(Monument* landmark, int damage)
    {
        // Clearing the hit cooldowns first lets hits in quick succession each go through TakeHit
        // without being held back by an earlier one.
        landmark->mHitCooldowns.clear();
        landmark->TakeHit(attacker, damage, 0, 0);
    }

    // The world is declared first because the city reference and the attacker are set up from it.
    CityWorld world { Content() };
    AppLib::CityGame& city = *world.game;
    ProbeObject* attacker = new ProbeObject();
};

TEST_F(EiffelAndPalaceTest, EachBuildsItsOwnBlockAtTheCitysEndTheTowerAtTheCornerThePalaceOffsetAndMovedOn)
{
    // The city's next free block position, taken before the tower is added, is where the tower's
    // block must start.
    const int next = city.mNextBlockX;
    Eiffel* tower = Add<Eiffel>("Eiffel", city);
    ASSERT_EQ(city.mBlocks.size(), 6u);
    const AppLib::CityBlock* block = city.mBlocks.back();
    EXPECT_EQ(block->mX, next);
    EXPECT_TRUE(block->mHasBuilding);
    EXPECT_TRUE(IsAt(tower->GetPos(), static_cast<float>(block->mX), static_cast<float>(block->mY)));
    EXPECT_EQ(tower->mHitPoints, 1600);
    EXPECT_EQ(tower->mMaxHitPoints, 1600);
    EXPECT_NE(tower->mFlags & GameObject::FLAG_LARGE, 0u);

    const int palaceBlockX = city.mNextBlockX;
    ImperialPalace* palace = Add<ImperialPalace>("ImperialPalace", city);
    const AppLib::CityBlock* palaceBlock = city.mBlocks.back();
    EXPECT_EQ(palaceBlock->mX, palaceBlockX);
    // The palace sits 30 further in than the block's building offset, so it is at block X + 80 and
    // block Y - 10.
    EXPECT_TRUE(IsAt(palace->GetPos(), static_cast<float>(palaceBlockX + 50 + 30),
        static_cast<float>(palaceBlock->mY - 10)));
    EXPECT_EQ(palace->mHitPoints, 1600);
}

TEST_F(EiffelAndPalaceTest, ItsGroundIsTheTileItsLevelNamesOrTheCitysOwnWithoutOne)
{
    world.AddAnim("images/test/city/square.m5k", LabelledFrames({ "idle" }, {}));
    // A full anim path names the block's tile; a path ending in '/' names no tile, and the block
    // falls back to the city's own ground.
    for (const std::string& tile : { std::string("images/test/city/square.m5k"), std::string("images/test/city/") }) {
        auto* tower = dynamic_cast<Eiffel*>(AppLib::GetObjectFactory().CreateObjectByName("Eiffel", true, false));
        tower->SetProperty("bgtilename", tile);
        city.AddObject(tower, true);
        const AppLib::CityBlock* block = city.mBlocks.back();
        ASSERT_NE(block->mTile, nullptr) << tile;
        EXPECT_EQ(block->mTile->mTemplate->mName == "images/test/city/square.m5k", tile.back() != '/') << tile;
    }
    // Neither choice may log a message, so the folder-only name is an accepted case rather than an
    // error.
    EXPECT_TRUE(world.Messages().empty());
}

TEST_F(EiffelAndPalaceTest, TheHitPointsParameterReplacesTheDefault)
{
    world.SetParm("eiffel", "Hit points", "40");
    Eiffel* tower = Add<Eiffel>("Eiffel", city);
    EXPECT_EQ(tower->mHitPoints, 40);
}

TEST_F(EiffelAndPalaceTest, OffACityTheyStayWhereTheyWerePut)
{
    // A plain board with no blocks, so no landmark block is built.
    BoardWorld plain;
    plain.AddAnim("images/bosses/Eiffel.m5k", LandmarkAnim(7));
    plain.AddAnim("images/bosses/ImperialPalace.m5k", LandmarkAnim(7));
    auto* tower = dynamic_cast<Eiffel*>(AppLib::GetObjectFactory().CreateObjectByName("Eiffel", true, false));
    tower->SetPosXY(700, 500);
    plain.board->AddObject(tower, true);
    auto* palace
        = dynamic_cast<ImperialPalace*>(AppLib::GetObjectFactory().CreateObjectByName("ImperialPalace", true, false));
    palace->SetPosXY(900, 500);
    plain.board->AddObject(palace, true);
    EXPECT_TRUE(IsAt(tower->GetPos(), 700, 500));
    EXPECT_TRUE(IsAt(palace->GetPos(), 900, 500));
}

TEST_F(EiffelAndPalaceTest, OnlyADamagingHitStartsThePlanesAndTheDamageLevelTurnsAtHalf)
{
    Eiffel* tower = Add<Eiffel>("Eiffel", city);
    // A zero-damage hit neither costs hit points nor starts the planes.
    Hit(tower, 0);
    EXPECT_FALSE(tower->mLaunching);
    EXPECT_EQ(tower->mHitPoints, 1600);
    Hit(tower, 10);
    EXPECT_TRUE(tower->mLaunching);
    const struct {
        int hitPoints;
        int maximum;
        int level;
    } cases[] = { { 1600, 1600, 0 }, { 801, 1600, 0 }, { 800, 1600, 1 }, { 1, 1600, 1 }, { -1, 1600, 1 },
        { 2000, 1600, 0 }, { 0, 0, 0 }, { -5, -10, 0 } };
    for (const auto& c : cases) {
        tower->mHitPoints = c.hitPoints;
        tower->mMaxHitPoints = c.maximum;
        EXPECT_EQ(tower->GetDamageLevel(), c.level) << c.hitPoints << " of " << c.maximum;
    }
    // The last case leaves the maximum at -5, raised from -10 to the hit points by GetDamageLevel.
    EXPECT_EQ(tower->mMaxHitPoints, -5) << "raised to the hit points";
    ImperialPalace* palace = Add<ImperialPalace>("ImperialPalace", city);
    // The palace's maximum is still its default 1600, so 800 is exactly half and gives level 1.
    palace->mHitPoints = 800;
    EXPECT_EQ(palace->GetDamageLevel(), 1);
}

TEST_F(EiffelAndPalaceTest, TheTowersExplosionsFillItsOutline)
{
    Eiffel* tower = Add<Eiffel>("Eiffel", city);
    const Vec2 at = tower->GetWorldPos();
    const Vec2 origin = tower->GetOrigin();
    // Every sampled point must fall in the 200 x 400 outline, found by subtracting the anim's
    // centre from the world position; 1e-3 allows for rounding.
    for (int i = 0; i < 50; ++i) {
        Vec2 point;
        tower->GetExplosionPoint(&point, 0.1f);
        EXPECT_GE(point.x, at.x - origin.x - 1e-3f);
        EXPECT_LE(point.x, at.x - origin.x + 200 + 1e-3f);
        EXPECT_GE(point.y, at.y - origin.y - 1e-3f);
        EXPECT_LE(point.y, at.y - origin.y + 400 + 1e-3f);
    }
}

TEST_F(EiffelAndPalaceTest, DestroyedTheyCollapseTheTowerFourSecondsSoonerAndTheCameraStopsAtTheView)
{
    Eiffel* tower = Add<Eiffel>("Eiffel", city);
    ImperialPalace* palace = Add<ImperialPalace>("ImperialPalace", city);
    city.mCameraPos.x = 3000;
    city.mCameraMaxX = 90000;
    // 5000 is far more than 1600, so one hit kills.
    Hit(palace, 5000);
    EXPECT_EQ(palace->mDeathState, 1);
    // The palace's collapse ends 1.5 s before its 7-second anim: 5.5 s.
    EXPECT_NEAR(palace->mCollapseEndTimer, 7.0f - 1.5f, 0.02f);
    // The camera's right limit is pulled back to where the camera stood when it died.
    EXPECT_EQ(city.mCameraMaxX, 3000);
    city.mCameraPos.x = 2000;
    Hit(tower, 5000);
    // The tower ends 4 s sooner still: 7 - 1.5 - 4 = 1.5 s.
    EXPECT_NEAR(tower->mCollapseEndTimer, 7.0f - 1.5f - 4.0f, 0.02f);
    EXPECT_EQ(city.mCameraMaxX, 2000);
    // Near the start the view's left edge is 0.
    city.mCameraPos.x = 100;
    // A second death must keep both the camera limit of 2000 and the tower's collapse timer.
    tower->Die(nullptr);
    EXPECT_EQ(city.mCameraMaxX, 2000) << "a second death changes nothing";
    EXPECT_NEAR(tower->mCollapseEndTimer, 7.0f - 1.5f - 4.0f, 0.02f);
}

} // namespace
