#pragma once

// The tank boss's world for the tests: its anims (60 frames a second),
// sounds and parameters, on the plain test board (1024 x 768, ground line
// 590, 0.01 s steps) or on a city of 200-px blocks.

#include "boss_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/eyeobject.h"
#include "src/bosses/hatobject.h"
#include "src/bosses/knifeblock.h"
#include "src/bosses/mallet.h"
#include "src/bosses/tankboss.h"
#include "src/bosses/tankhatchet.h"
#include "src/bosses/treadsobject.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TankArt {

constexpr int kGroundY = 590;
constexpr int kSoundArm = 81;
constexpr int kSoundCleaver = 82;
constexpr int kSoundExplosion2 = 83;
constexpr int kSoundBlocked = 84;
constexpr int kSoundGetHit = 85;
constexpr int kSoundFreshMeat = 86;
constexpr int kSoundCrumble = 87;
constexpr int kShotDamage = 35;
constexpr int kShotSpeed = 12;
// Where the body's placements lie in its anim.
const Vec2 kArm { 40, 20 };
const Vec2 kEye { 150, 60 };
const Vec2 kKnifeBlock { 220, 10 };
const Vec2 kTread0 { 60, 180 };
const Vec2 kTread1 { 240, 180 };
// The knife block's points.
const Vec2 kHatPlacement { 30, -40 };
const Vec2 kFirePos[3] = { { 10, -5 }, { 20, -5 }, { 30, -5 } };
const Vec2 kSmashPos { 50, 120 };
// The hatchet's stage is 100 wide: radius 20.
constexpr float kHatchetWidth = 100;

// The body: the five placements as named pictures (drawn, so they call
// the boss back), the damage layers, an outline; "death" sends
// "preexplode" on its third frame; "explode" holds the chunk markers.
inline std::unique_ptr<AnimLib::Anim> BodyAnim(Image* speck, bool withChunks = true)
{
    AnimLib::AnimFrame records = { ImageRecord(speck, kArm.x, kArm.y, "ARM_PLACEMENT"),
        ImageRecord(speck, kEye.x, kEye.y, "EYE_PLACEMENT"),
        ImageRecord(speck, kKnifeBlock.x, kKnifeBlock.y, "KNIFEBLOCK_PLACEMENT"),
        ImageRecord(speck, kTread0.x, kTread0.y, "TREAD_PLACEMENT0"),
        ImageRecord(speck, kTread1.x, kTread1.y, "TREAD_PLACEMENT1"),
        ShapeRecord("collision", { { 0, 0 }, { 300, 0 }, { 300, 200 }, { 0, 200 } }) };
    const AnimLib::AnimFrame layers = DamageGroups();
    records.insert(records.end(), layers.begin(), layers.end());
    if (withChunks) {
        records.push_back(MarkerRecord("chunk0marker", 20, 10));
        records.push_back(MarkerRecord("chunk1marker", 280, 190));
    }
    return AnimOf({ { "IDLE", 1, {} }, { "SLAM", 2, {} }, { "death", 5, { { 2, "preexplode" } } },
                      { "explode", 1, {} }, { "chunk0", 1, {} }, { "chunk1", 1, {} } },
        records);
}

inline std::unique_ptr<AnimLib::Anim> ArmAnim(Image* look)
{
    AnimLib::AnimFrame records = { ImageRecord(look, 0, 0), MarkerRecord("smashpos", kSmashPos.x, kSmashPos.y),
        ShapeRecord("collision", { { -40, -40 }, { 40, -40 }, { 40, 40 }, { -40, 40 } }) };
    const AnimLib::AnimFrame layers = DamageGroups();
    records.insert(records.end(), layers.begin(), layers.end());
    return AnimOf({ { "RAISED IDLE", 1, {} }, { "RISE UP", 3, {} }, { "SLAM IDLE", 1, {} },
                      { "SLAM", 4, { { 1, "smash" } } }, { "RISE FROM SLAM", 3, {} }, { "IDLE DRAG", 1, {} },
                      { "DRIVE DRAG", 1, {} }, { "death", 3, {} } },
        records);
}

inline std::unique_ptr<AnimLib::Anim> EyeAnim(Image* look)
{
    AnimLib::AnimFrame records = { ImageRecord(look, 0, 0), ShapeRecord("collision", { { -20, -20 }, { 20, -20 }, { 20, 20 }, { -20, 20 } }) };
    const AnimLib::AnimFrame layers = DamageGroups();
    records.insert(records.end(), layers.begin(), layers.end());
    return AnimOf({ { "idle", 1, {} }, { "hit", 3, {} }, { "death", 3, {} } }, records);
}

inline std::unique_ptr<AnimLib::Anim> KnifeBlockAnim(Image* look)
{
    AnimLib::AnimFrame records = { ImageRecord(look, 0, 0), MarkerRecord("hat_placement", kHatPlacement.x, kHatPlacement.y) };
    for (int i = 0; i < 3; ++i)
        records.push_back(MarkerRecord("firepos" + std::to_string(i), kFirePos[i].x, kFirePos[i].y));
    const AnimLib::AnimFrame layers = DamageGroups();
    records.insert(records.end(), layers.begin(), layers.end());
    std::vector<AnimLabel> sequences = { { "IDLE", 1, {} }, { "SLAM", 2, {} } };
    for (int i = 1; i <= 4; ++i)
        sequences.push_back({ "launch" + std::to_string(i), 4, { { 1, "fire" }, { 2, "fire" } } });
    return AnimOf(sequences, records);
}

// The hat: its "smoke" group around a picture, between two others.
inline std::unique_ptr<AnimLib::Anim> HatAnim(Image* look, Image* smoke)
{
    const AnimLib::AnimFrame records = { ImageRecord(look, 0, 0), GroupStart("smoke"), ImageRecord(smoke, 5, -10),
        GroupEnd(), ImageRecord(look, 0, 5) };
    return AnimOf({ { "exhaust", 2, {} }, { "slam exhaust", 3, {} } }, records);
}

inline std::unique_ptr<AnimLib::Anim> TreadsAnim(Image* look)
{
    AnimLib::AnimFrame records = DamageGroups();
    records.push_back(ImageRecord(look, 0, 0));
    return AnimOf({ { "IDLE", 1, {} }, { "DRIVE", 2, {} }, { "reverse drive", 2, {} } }, records);
}

inline std::unique_ptr<AnimLib::Anim> HatchetAnim()
{
    auto anim = AnimOf({ { "spin", 2, {} }, { "ground", 120, {} } }, {});
    anim->mRect.width = static_cast<int>(kHatchetWidth);
    return anim;
}

// The pictures of the test anims, one for each part, so that a drawing
// tells which part it belongs to.
struct Looks {
    Image* speck;
    Image* arm;
    Image* eye;
    Image* block;
    Image* tread;
    Image* hat;
    Image* smoke;
};

// Everything the tank boss and its hatchets load, in the world.
inline Looks AddTo(BoardWorld& world, PictureStore& pictures)
{
    const Looks looks { pictures.Make(4, 4), pictures.Make(5, 5), pictures.Make(6, 6), pictures.Make(7, 7),
        pictures.Make(8, 8), pictures.Make(9, 9), pictures.Make(10, 10) };
    world.AddAnim("images/bosses/tankboss/tankboss_body.m5k", BodyAnim(looks.speck));
    world.AddAnim("images/bosses/tankboss/Tankboss_arm.m5k", ArmAnim(looks.arm));
    world.AddAnim("images/bosses/tankboss/Tankboss_eye.m5k", EyeAnim(looks.eye));
    world.AddAnim("images/bosses/tankboss/Tankboss_knifeblock.m5k", KnifeBlockAnim(looks.block));
    world.AddAnim("images/bosses/tankboss/Tankboss_hat.m5k", HatAnim(looks.hat, looks.smoke));
    world.AddAnim("images/bosses/tankboss/Tankboss_treads.m5k", TreadsAnim(looks.tread));
    world.AddAnim("images/bosses/tankboss/tankboss_hatchet.m5k", HatchetAnim());
    world.AddAnim("images/bosses/tankboss/tankboss_bullseye.m5k", LabelledFrames({ "appear", "pulse" }, {}));
    world.AddAnim("images/bosses/tankboss/tankboss_crater.m5k", LabelledFrames({ "idle" }, {}, 5));
    world.AddAnim("images/explosion/mega_explosion_overlay.m5k", AnimOf({ { "play", 10, { { 2, "explode" } } } }, {}));
    const std::pair<const char*, int> sounds[] = { { "SOUND_MECHANICAL_ARM", kSoundArm },
        { "SOUND_CLEAVER_LAUNCH", kSoundCleaver }, { "SOUND_EXPLOSION2", kSoundExplosion2 },
        { "SOUND_BLOCKED", kSoundBlocked }, { "SOUND_GET_HIT", kSoundGetHit }, { "sounds/freshmeat", kSoundFreshMeat },
        { "SOUND_ROCK_CRUMBLE", kSoundCrumble } };
    for (const auto& [id, sound] : sounds)
        world.resources->AddLoadedSound(id, sound);
    world.SetParm("tankboss", "Shot damage", std::to_string(kShotDamage));
    world.SetParm("tankboss", "Shot speed", std::to_string(kShotSpeed) + ".0");
    return looks;
}

// Whether the anim hides the object.
inline bool IsHidden(AnimLib::Anim* anim, const std::string& name)
{
    const std::vector<std::string>& hidden = anim->mHiddenNames;
    return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
}

inline std::string Label(AppLib::GameObject* object)
{
    return object->GetAnim() ? object->GetAnim()->GetCurrentLabel() : std::string();
}

// The particles on the board's layer, joined or waiting.
inline std::vector<AppLib::Particle*> Particles(AppLib::BaseGame& board, int layer)
{
    std::vector<AppLib::Particle*> found;
    const AppLib::ParticleManager& particles = board.mParticleLayers[layer];
    for (const auto* list : { &particles.mParticles, &particles.mPending })
        found.insert(found.end(), list->begin(), list->end());
    return found;
}

// Objects of the class on the board, joined or waiting.
template <typename Kind> std::vector<Kind*> ObjectsOf(AppLib::BaseGame& board)
{
    std::vector<Kind*> found;
    for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
        for (AppLib::GameObject* object : *list) {
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        }
    }
    return found;
}

} // namespace TankArt

// The tank boss on the plain test board, its level end at 5000.
class TankBossTest : public BossTest {
protected:
    TankBossTest()
    {
        looks = TankArt::AddTo(world, pictures);
        board.mLevelEndX = 5000;
        SeedRandom(99);
    }

    // The tank made by name as the level set-up makes its boss, and added.
    AppLib::TankBoss* AddTank()
    {
        auto* tank = dynamic_cast<AppLib::TankBoss*>(
            AppLib::GetObjectFactory().CreateObjectByName("TankBoss", true, false));
        EXPECT_NE(tank, nullptr);
        tank->AddGameFlags(AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(tank, true);
        return tank;
    }
    // The tank in the fight: revealed (its parts on the board) at x, on
    // the ground, the player at playerX.
    AppLib::TankBoss* FightingTank(float x, float playerX)
    {
        AddPlayer(playerX, static_cast<float>(TankArt::kGroundY), 1000);
        AppLib::TankBoss* tank = AddTank();
        tank->mState = AppLib::TankBoss::STATE_REVEALING;
        tank->mStateTimer = 0;
        tank->Update();
        tank->SetPosXY(x, tank->GetPos().y);
        tank->mState = AppLib::TankBoss::STATE_FIGHTING;
        tank->SetTargetSpeed(0);
        tank->SetSpeed(0);
        return tank;
    }

    PictureStore pictures { world.device };
    TankArt::Looks looks {};
};
