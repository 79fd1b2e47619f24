#pragma once

// The hopper boss's art for the tests, and a board of the tests with it
// (1024 x 768, ground line 590, 0.01 s steps): the body, door, arm, leg,
// mini hopper and boomerang anims, each label a few frames with its
// events, the named objects the boss reads, and the sounds.

#include "src/bosses/boomerang.h"
#include "src/bosses/hopperboss.h"
#include "src/bosses/hopperouterleg.h"
#include "src/bosses/minihopper.h"

#include "boss_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HopperArt {

// Where the body's objects lie in its anim: its "center" (between the
// feet, the origin) and its placements.
inline const Vec2 kFeet { 220, 370 };
inline const Vec2 kArm { 300, 120 };
inline const Vec2 kDoor { 180, 180 };
inline const Vec2 kDoorCenter { 225, 220 };
// The arm's "tip" in its own anim.
inline const Vec2 kTip { 150, 10 };
constexpr const char* kFolder = "images/bosses/hopper/";

// The body, a picture from (100, 100) to the feet, with the armour pieces
// "chunk0" and "chunk1" when asked.
inline std::unique_ptr<AnimLib::Anim> BodyAnim(PictureStore& pictures, bool chunks)
{
    AnimLib::AnimFrame records = DamageGroups();
    records.push_back(ImageRecord(pictures.Make(240, 270), 100, 100));
    for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>> { { "center", kFeet },
             { "armplacement", kArm }, { "doorplacement", kDoor }, { "door_center", kDoorCenter } })
        records.push_back(MarkerRecord(name, at.x, at.y));
    records.push_back(ShapeRecord("collision", { { 100, 100 }, { 340, 100 }, { 340, 370 }, { 100, 370 } }));
    std::vector<AnimLabel> labels = { { "idle", 2, {} }, { "up", 3, { { 1, "jump" } } }, { "falling", 1, {} },
        { "down", 3, { { 0, "smash" } } }, { "dying", 5, {} }, { "explode", 1, {} } };
    if (chunks) {
        records.push_back(MarkerRecord("chunk0", 120, 100));
        records.push_back(MarkerRecord("chunk1", 320, 360));
        labels.push_back({ "chunk0", 1, {} });
        labels.push_back({ "chunk1", 1, {} });
    }
    return AnimOf(labels, records);
}

// Adds the hopper's anims, sounds and parameters to the world.
inline void AddTo(BoardWorld& world, PictureStore& pictures, bool chunks = false)
{
    const std::string folder = kFolder;
    world.AddAnim(folder + "hopperboss.m5k", BodyAnim(pictures, chunks));
    world.AddAnim(folder + "hopperboss_door.m5k", AnimOf({ { "up", 3, {} }, { "down", 3, {} } }, DamageGroups()));
    AnimLib::AnimFrame arm = DamageGroups();
    arm.push_back(MarkerRecord("tip", kTip.x, kTip.y));
    world.AddAnim(folder + "hopperboss_arm.m5k",
        AnimOf({ { "idle", 2, {} }, { "up", 2, {} }, { "throw", 4, { { 2, "fire" } } }, { "down", 1, {} },
                   { "destroyed", 2, {} } },
            arm));
    AnimLib::AnimFrame leg = DamageGroups();
    leg.push_back(MarkerRecord("center", kFeet.x, kFeet.y));
    world.AddAnim(folder + "hopperboss_leg.m5k",
        AnimOf({ { "idle", 2, {} }, { "up", 3, {} }, { "down", 3, {} }, { "falling", 1, {} }, { "dying", 5, {} } },
            leg));
    world.AddAnim(folder + "minihopper.m5k",
        AnimOf({ { "idle", 2, {} }, { "up", 3, { { 1, "jump" } } }, { "down", 2, {} }, { "falling", 1, {} } },
            { MarkerRecord("center", 20, 40), ShapeRecord("collision", { { 0, 0 }, { 40, 0 }, { 40, 40 }, { 0, 40 } }) }));
    world.AddAnim(folder + "hopperboss_boomarang.m5k",
        AnimOf({ { "idle", 2, {} }, { "explode", 3, {} } },
            { ShapeRecord("collision", { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 0, 50 } }) }));
    world.AddAnim("images/bosses/tankboss/tankboss_crater.m5k", AnimOf({ { "idle", 5, {} } }, {}));
    world.resources->AddLoadedSound("SOUND_MECH_HUM1", 91);
    world.resources->AddLoadedSound("SOUND_BOOMERANG_LOOP", 94);
    world.SetParm("hopperboss", "Shot damage", "30");
    world.SetParm("hopperboss", "Shot speed", "4");
}

// Whether the anim draws the object of the name.
inline bool Shows(AnimLib::Anim* anim, const std::string& name)
{
    const auto& hidden = anim->mHiddenNames;
    return std::find(hidden.begin(), hidden.end(), name) == hidden.end();
}

inline std::string CurrentLabel(AnimLib::Anim* anim)
{
    return anim ? anim->GetCurrentLabel() : std::string();
}

} // namespace HopperArt

// A board of the tests with the hopper's art, a player of 1000 hit points
// when asked, and the hopper made by name.
class HopperTest : public ::testing::Test {
protected:
    HopperTest()
    {
        HopperArt::AddTo(world, pictures, true);
        board.mLevelEndX = 6000;
        SeedRandom(115);
    }

    AppLib::HopperBoss* AddHopper()
    {
        auto* hopper = dynamic_cast<AppLib::HopperBoss*>(
            AppLib::GetObjectFactory().CreateObjectByName("HopperBoss", true, false));
        EXPECT_NE(hopper, nullptr);
        hopper->AddGameFlags(AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(hopper, true);
        return hopper;
    }
    TestPlayer* AddPlayer(float x, float y = 590)
    {
        TestPlayer* player = AddTestPlayer(board, x, y);
        player->SetHitPoints(1000);
        return player;
    }
    // The particles on the layer, joined or waiting.
    std::vector<AppLib::Particle*> Particles(int layer)
    {
        std::vector<AppLib::Particle*> found;
        const AppLib::ParticleManager& particles = board.mParticleLayers[layer];
        for (const auto* list : { &particles.mParticles, &particles.mPending })
            found.insert(found.end(), list->begin(), list->end());
        return found;
    }
    // The live objects of the kind on the board.
    template <class Kind> std::vector<Kind*> OnBoard()
    {
        std::vector<Kind*> found;
        for (AppLib::GameObject* object : board.mObjects) {
            if (auto* kind = dynamic_cast<Kind*>(object); kind && !kind->IsDead())
                found.push_back(kind);
        }
        return found;
    }

    BoardWorld world;
    PictureStore pictures { world.device };
    TestBoard& board = *world.board;
};
