// The head's retaliation blast: the nuclear blast with its own picture,
// counting for no medal and never counted as killed.

#include "src/retaliationexplosion.h"

#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::NuclearExplosion;

// Blank frames, the last one ending the anim.
std::unique_ptr<AnimLib::Anim> BlankAnim(int frameCount)
{
    // One empty frame per count, with the end record only on the last, so the anim plays
    // frameCount frames and then ends.
    std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(frameCount));
    frames.back().push_back(EndRecord());
    return MakeBakedTemplate(std::move(frames));
}

class RetaliationTest : public BoardTest {
protected:
    RetaliationTest()
    {
        // A second for the enemy's blast, a fifth of one for the head's.
        world.AddAnim("images/explosion/nuke.m5k", BlankAnim(60));
        // Twelve frames against sixty lets the retaliation blast finish well inside the 30 updates
        // of the later test, while the nuclear one is still running.
        world.AddAnim("images/explosion/retaliation.m5k", BlankAnim(12));
    }

    NuclearExplosion* AddBlast(const char* name, float x, float y)
    {
        // The dynamic_cast requires the object made under either name to be a NuclearExplosion,
        // since the tests read that class's fields.
        auto* blast = dynamic_cast<NuclearExplosion*>(
            AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        EXPECT_NE(blast, nullptr);
        blast->SetPosXY(x, y);
        board.AddObject(blast, true);
        return blast;
    }
    std::vector<TestEnemy*> AddEnemies(int count, float x, float y)
    {
        std::vector<TestEnemy*> enemies;
        for (int i = 0; i < count; ++i) {
            auto* enemy = new TestEnemy();
            // 1000 hit points keep each enemy alive after a hit, so the drop to 900 shows exactly
            // one hit of 100 landed.
            enemy->SetHitPoints(1000);
            // Enemies stand 10 px apart from x. Five starting at 480 cover 480–520 around the
            // blast at 500.
            enemy->SetPosXY(x + static_cast<float>(i * 10), y);
            board.AddObject(enemy, true);
            enemies.push_back(enemy);
        }
        return enemies;
    }
    bool OnBoard(GameObject* object)
    {
        return std::find(board.mObjects.begin(), board.mObjects.end(), object) != board.mObjects.end();
    }
};

TEST_F(RetaliationTest, MadeByNameItHitsEveryEnemyOnceAndLeavesTheMedalAlone)
{
    // Medals are unlocked and the counter starts at 0, so any count the retaliation blast added
    // would show.
    world.Profile().SetBool("medalsunlocked", true);
    world.Profile().SetInt("medal_nuclearblast", 0);
    NuclearExplosion* blast = AddBlast("RetaliationExplosion", 500, 400);
    EXPECT_FALSE(blast->mCountsForMedal);
    const std::vector<TestEnemy*> enemies = AddEnemies(5, 480, 400);
    world.Update();
    EXPECT_EQ(blast->mHitObjects.size(), 5u);
    for (TestEnemy* enemy : enemies)
        EXPECT_EQ(enemy->GetHitPoints(), 900);
    EXPECT_EQ(world.Profile().GetInt("medal_nuclearblast", 0), 0);

    // An enemy's blast counts its victims.
    AddBlast("NuclearExplosion", 100, 100);
    AddEnemies(2, 90, 100);
    world.Update();
    EXPECT_EQ(world.Profile().GetInt("medal_nuclearblast", 0), 2);
}

TEST_F(RetaliationTest, ItShowsItsOwnPictureOnceAndIsNeverCountedAsKilled)
{
    NuclearExplosion* blast = AddBlast("RetaliationExplosion", 500, 400);
    NuclearExplosion* nuke = AddBlast("NuclearExplosion", 100, 100);
    // Zero hit points still do not make the blast count as killed.
    blast->SetHitPoints(0);
    EXPECT_FALSE(blast->IsKilled());
    world.Update(30);
    EXPECT_FALSE(OnBoard(blast)) << "its fifth of a second is over";
    EXPECT_TRUE(OnBoard(nuke));
}

} // namespace
