// The sharks: their arrival, the sweep past the player at 82 degrees, the
// side swinging near the ground and set by walls, the turn while standing,
// and the armoured shark's damage layers, explosions and smoke.

#include "src/vehicles/sharksub.h"

#include "src/contact.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/smokeemitter.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::HeavySharkSub;
using AppLib::SharkSub;

// kDegree converts degrees to radians for the 82-degree sweep checks.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
// The particle layers where explosions and smoke emitters are looked for.
constexpr int kExplosionLayer = 33;
constexpr int kTrailLayer = 34;

// A shark's anim: two frames of a loop, with the damage objects when asked,
// and two debris sequences.
std::unique_ptr<AnimLib::Anim> SharkAnim(bool damageObjects)
{
    // Frames 0 and 1 are the loop; frames 2 and 3 are the one-frame debris sequences "particle0"
    // and "particle1".
    std::vector<AnimLib::AnimFrame> frames(4);
    for (int i = 0; i < 2; ++i) {
        // With damageObjects both loop frames carry markers damage0 to damage2, which the anim can
        // hide by name.
        for (int stage = 0; damageObjects && stage < 3; ++stage)
            frames[i].push_back(MarkerRecord("damage" + std::to_string(stage), 0, 0));
    }
    // End records close the loop at frame 1 and each debris sequence at its own frame.
    frames[1].push_back(EndRecord());
    frames[2].push_back(EndRecord());
    frames[3].push_back(EndRecord());
    return MakeBakedTemplate(std::move(frames), { { "particle0", { 2, 1 } }, { "particle1", { 3, 1 } } });
}

class SharkTest : public BoardTest {
protected:
    SharkTest()
    {
        // The two heavy kinds get the damage markers.
        world.AddAnim("images/vehicles/mech_shark.m5k", SharkAnim(false));
        world.AddAnim("images/vehicles/mech_flyingshark.m5k", SharkAnim(false));
        world.AddAnim("images/vehicles/mech_heavyshark.m5k", SharkAnim(true));
        world.AddAnim("images/vehicles/mech_heavyflyingshark.m5k", SharkAnim(true));
    }

    TestPlayer* AddPlayer(float x, float y)
    {
        auto* player = new TestPlayer();
        player->SetPosXY(x, y);
        board.AddObject(player, true);
        board.mPlayer = player;
        return player;
    }
    // A shark of the kind, joined (and so placed by its arrival).
    SharkSub* AddShark(const char* kind = "SharkSub")
    {
        // Joining runs the arrival placement, so any position a test needs must be set afterward.
        auto* shark
            = dynamic_cast<SharkSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(shark, nullptr);
        board.AddObject(shark, true);
        return shark;
    }
    // A shark at the point on the side, creeping (a speed of 0 would stop
    // its sweep).
    SharkSub* AddSharkAt(float x, float y, float side, const char* kind = "SharkSub")
    {
        SharkSub* shark = AddShark(kind);
        shark->SetPosXY(x, y);
        // A tiny nonzero speed keeps it nearly still while its sweep still runs.
        shark->mApproachSide = side;
        shark->mSpeed = 0.001f;
        shark->mTargetSpeed = 0.001f;
        return shark;
    }
    // A hit of the damage by an attacker that has not hit before.
    void Hit(GameObject* victim, int damage)
    {
        // A fresh attacker per hit; the fixture holds each one in attackers until the test ends.
        auto attacker = std::make_unique<ProbeObject>();
        attacker->SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(attacker.get(), damage, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    // The class names of the explosions made, oldest first.
    std::vector<std::string> Explosions()
    {
        std::vector<std::string> names;
        const AppLib::ParticleManager& layer = board.mParticleLayers[kExplosionLayer];
        // Live and pending lists together, so explosions made this update count too.
        for (const auto* list : { &layer.mParticles, &layer.mPending }) {
            for (AppLib::Particle* particle : *list)
                names.push_back(particle->mClassName);
        }
        return names;
    }
    int SmokeTrails()
    {
        const AppLib::ParticleManager& layer = board.mParticleLayers[kTrailLayer];
        int trails = 0;
        for (const auto* list : { &layer.mParticles, &layer.mPending }) {
            // Only SmokeEmitter particles on the trail layer count as trails.
            trails += static_cast<int>(std::count_if(list->begin(), list->end(),
                [](AppLib::Particle* p) { return dynamic_cast<AppLib::SmokeEmitter*>(p) != nullptr; }));
        }
        return trails;
    }
    // The damage objects the anim hides.
    static std::set<std::string> Hidden(const GameObject& shark)
    {
        // A set makes the check ignore order and repeats.
        return { shark.mAnim->mHiddenNames.begin(), shark.mAnim->mHiddenNames.end() };
    }

    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

TEST_F(SharkTest, ItArrivesNearTheMiddleAboveTheBoardAndInTheSeaAlsoBelowOnARandomSide)
{
    AddPlayer(300, 500);
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater ? "in the sea" : "on land");
        board.underwater = underwater;
        std::set<float> heights;
        std::set<float> sides;
        // 24 arrivals are enough to see each height and both sides; x must lie in 481.28 to
        // 542.72.
        for (int i = 0; i < 24; ++i) {
            SharkSub* shark = AddShark();
            EXPECT_GE(shark->mPos.x, 0.47f * 1024);
            EXPECT_LE(shark->mPos.x, 0.53f * 1024);
            heights.insert(shark->mPos.y);
            sides.insert(shark->mApproachSide);
            // Marked dead here and removed by the Update after the loop.
            shark->SetDead(true);
        }
        world.Update();
        const std::set<float> expected
            = underwater ? std::set<float> { -150.0f, 918.0f } : std::set<float> { -150.0f };
        EXPECT_EQ(heights, expected);
        EXPECT_EQ(sides, (std::set<float> { -1.0f, 1.0f }));
    }
}

TEST_F(SharkTest, MovingItPointsAtThePlayerTurnedAsideBy82DegreesMirroredOnTheMinusSide)
{
    board.underwater = true;
    TestPlayer* player = AddPlayer(600, 500);
    for (const char* kind : { "SharkSub", "SharkPlane", "HeavySharkSub", "HeavySharkPlane" }) {
        // The side scales the offset: 0.5 gives 41 degrees; a negative side flips the picture
        // vertically.
        for (const float side : { 1.0f, -1.0f, 0.5f }) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(side));
            SharkSub* shark = AddSharkAt(200, 300, side, kind);
            world.Update();
            const float toPlayer = shark->AngleTo(player);
            EXPECT_NEAR(AppLib::AngleDiff(toPlayer, shark->mAngle), side * 82.0f * kDegree, 1e-4f);
            EXPECT_EQ(shark->mFlipY, side < 0);
            EXPECT_TRUE(shark->mFlags & GameObject::FLAG_NO_FLIP);
            EXPECT_FALSE(shark->mFlags & GameObject::FLAG_AUTO_FLIP);
            shark->SetDead(true);
            world.Update();
        }
    }
}

TEST_F(SharkTest, OnLandNearTheGroundItsSideSwingsTowardThePlayerIn20UpdatesAndInTheSeaNever)
{
    // The ground line lies at 590; a tenth of the board's height above it
    // is 513.2, truncated to 513.
    AddPlayer(100, 500);
    // Ground 590 minus a tenth of 768 is 513.2, truncated to 513; 512.5 is above that line and 560
    // below it.
    SharkSub* high = AddSharkAt(600, 512.5f, 1.0f);
    SharkSub* low = AddSharkAt(600, 560, 1.0f);
    for (int update = 1; update <= 20; ++update) {
        world.Update();
        // The side drops 0.1 each update toward the player at x 100 to its left, reaching -1 after
        // 20 and then held there.
        EXPECT_NEAR(low->mApproachSide, std::max(-1.0f, 1.0f - 0.1f * update), 1e-5f) << update;
    }
    EXPECT_NEAR(low->mApproachSide, -1.0f, 1e-5f);
    world.Update(5);
    EXPECT_EQ(low->mApproachSide, -1.0f) << "held at the player's side";
    EXPECT_EQ(high->mApproachSide, 1.0f) << "not below the line";
    EXPECT_EQ(high->mApproachSideRate, 0.0f);

    board.underwater = true;
    // Underwater the side never swings, even below the line.
    SharkSub* swimming = AddSharkAt(600, 700, 1.0f);
    world.Update(30);
    EXPECT_EQ(swimming->mApproachSide, 1.0f);
    EXPECT_EQ(swimming->mApproachSideRate, 0.0f);
}

TEST_F(SharkTest, AWallOrBuildingItTouchesSetsItsSideAwayFromThePlayer)
{
    board.underwater = true;
    AddPlayer(500, 400);
    ProbeObject wall;
    wall.mFlags |= GameObject::FLAG_WALL;
    ProbeObject other;
    const struct {
        float x;
        GameObject* touched;
        float side;
    } cases[] = { { 700, &wall, 1.0f }, { 300, &wall, -1.0f }, { 300, &other, 0.5f } };
    for (const auto& c : cases) {
        SharkSub* shark = AddSharkAt(c.x, 300, 0.5f);
        shark->mApproachSideRate = 0.1f;
        AppLib::Contact contact;
        contact.other = c.touched;
        shark->OnCollide(contact);
        EXPECT_EQ(shark->mApproachSide, c.side) << c.x;
        EXPECT_EQ(shark->mApproachSideRate, 0.1f) << "the rate is not touched";
        shark->SetDead(true);
    }
}

TEST_F(SharkTest, WithoutAPlayerItsSideStays)
{
    // No player is added: the side and rate stay, the heading sits 82 degrees off 0, and a wall
    // contact changes nothing.
    SharkSub* low = AddSharkAt(600, 600, 1.0f);
    world.Update();
    EXPECT_EQ(low->mApproachSide, 1.0f);
    EXPECT_EQ(low->mApproachSideRate, 0.0f);
    EXPECT_NEAR(low->mAngle, 82.0f * kDegree, 1e-5f) << "aside from heading 0";
    ProbeObject wall;
    wall.mFlags |= GameObject::FLAG_WALL;
    AppLib::Contact contact;
    contact.other = &wall;
    low->OnCollide(contact);
    EXPECT_EQ(low->mApproachSide, 1.0f);
}

TEST_F(SharkTest, StandingStillItTurnsByTheTurnSpeedOfItsOwnClassesGroup)
{
    // Hit points are set only for "SharkSub" yet the plane gets 70 too, while its turn speed comes
    // from "sharkplane".
    world.SetParm("SharkSub", "Turn speed", "0.3");
    world.SetParm("sharkplane", "Turn speed", "0.1");
    world.SetParm("SharkSub", "Hit points", "70");
    board.underwater = true;
    AddPlayer(500, 100);
    for (const auto& [kind, turn] :
        { std::pair<const char*, float> { "SharkSub", 0.3f }, { "SharkPlane", 0.1f } }) {
        SCOPED_TRACE(kind);
        SharkSub* shark = AddSharkAt(500, 400, 1.0f, kind);
        EXPECT_FLOAT_EQ(shark->mTurnSpeed, turn);
        EXPECT_EQ(shark->GetHitPoints(), 70) << "the rest from the shark's group";
        shark->mSpeed = 0;
        shark->mTargetSpeed = 0;
        shark->SetAngle(0);
        // Standing still, one update from angle 0 lands exactly on the turn speed; the shocked
        // update adds nothing.
        world.Update();
        EXPECT_FLOAT_EQ(shark->mAngle, turn) << "toward the player above";
        shark->Shock(1.0f, 0);
        world.Update();
        EXPECT_FLOAT_EQ(shark->mAngle, turn) << "shocked, it does not turn";
        shark->SetDead(true);
    }
}

TEST_F(SharkTest, TheArmouredSharksLayersFollowItsLostThirdsWithAWobbleAndABlastEachAndNoneOnceKilled)
{
    board.underwater = true;
    for (const char* kind : { "HeavySharkSub", "HeavySharkPlane" }) {
        SCOPED_TRACE(kind);
        auto* shark = dynamic_cast<HeavySharkSub*>(AddSharkAt(500, 300, 1.0f, kind));
        ASSERT_NE(shark, nullptr);
        // The explosion level is reset to 0 before the hits.
        shark->mExplosionLevel = 0;
        EXPECT_EQ(shark->GetAnim()->mSpeed, 2.0f);
        // A fresh heavy shark shows damage0 only and plays its anim at double speed.
        EXPECT_EQ(Hidden(*shark), (std::set<std::string> { "damage1", "damage2" }));
        board.mParticleLayers[kExplosionLayer].Clear();
        const struct {
            int hitPointsAfter;
            int stage;
            std::set<std::string> hidden;
            const char* explosion;
        } hits[] = {
            { 67, 0, { "damage1", "damage2" }, nullptr },
            { 66, 1, { "damage0", "damage2" }, "babyexplosion" },
            { 34, 1, { "damage0", "damage2" }, nullptr },
            { 33, 2, { "damage0", "damage1" }, "babyexplosion" },
            { -1, 3, { "damage0", "damage1", "damage2" }, "basicexplosion" },
        };
        for (const auto& hit : hits) {
            SCOPED_TRACE(hit.hitPointsAfter);
            shark->mHitWobbleTimer = 0;
            const std::vector<std::string> before = Explosions();
            // The damage is the difference from the wanted hit points, floored at zero.
            Hit(shark, shark->GetHitPoints() - std::max(hit.hitPointsAfter, 0));
            EXPECT_EQ(shark->GetHitPoints(), hit.hitPointsAfter);
            EXPECT_EQ(shark->mDamageStage, hit.stage);
            EXPECT_EQ(shark->GetDamageLevel(), hit.stage);
            EXPECT_EQ(Hidden(*shark), hit.hidden);
            std::vector<std::string> made = Explosions();
            // Dropping the explosions present before keeps only those this hit made.
            made.erase(made.begin(), made.begin() + static_cast<long>(before.size()));
            EXPECT_EQ(made,
                hit.explosion ? std::vector<std::string> { hit.explosion } : std::vector<std::string> {});
            EXPECT_FLOAT_EQ(shark->mHitWobbleTimer, hit.explosion ? 0.4f : 0.0f);
        }
        // Killing it leaves three smoke emitters on the trail layer.
        EXPECT_EQ(SmokeTrails(), 3) << "three pieces of the wreck trail smoke";
        board.mParticleLayers[kTrailLayer].Clear();
        shark->SetDead(true);
        world.Update();
    }
}

TEST_F(SharkTest, TheArmouredSharksLevelIsNothingLostWithoutAMaximum)
{
    // Built directly, not joined to the board, to test GetDamageLevel alone.
    HeavySharkSub shark;
    shark.mHitPoints = 0;
    shark.mMaxHitPoints = 0;
    EXPECT_EQ(shark.GetDamageLevel(), 0);
    shark.mHitPoints = -1;
    EXPECT_EQ(shark.GetDamageLevel(), 0);
    // Hit points above the maximum of 0 give level 0, with the maximum raised to 150 first.
    shark.mHitPoints = 150;
    EXPECT_EQ(shark.GetDamageLevel(), 0);
    EXPECT_EQ(shark.mMaxHitPoints, 150) << "the maximum raised first";
}

} // namespace
