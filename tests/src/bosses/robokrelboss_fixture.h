#pragma once

// The world of the robot creature boss's tests: an underwater board of the
// tests (1024 x 768, 0.01 s steps) with the player's test object, the
// robot's body anim, its legs' anims and its spawn's in the cache, and a
// sound manager
// that makes an instance for every sound, so that looping sounds can be
// read back.

#include "src/bosses/robokrelboss.h"

#include "boss_fixture.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class RobotTest : public BossTest {
protected:
    static constexpr float kPi = static_cast<float>(M_PI);
    static constexpr float kDegree = kPi / 180.0f;
    // The sounds, by the ids the tests give them.
    static constexpr int kHugeWaveSound = 81;
    static constexpr int kBlockedSound = 82;
    static constexpr int kGetHitSound = 83;
    static constexpr int kSawSound = 84;
    static constexpr int kSawIdleSound = 85;
    static constexpr int kShotSound = 86;
    static constexpr int kSpawnSound = 87;
    static constexpr int kBigExplosionSound = 88;
    // Where a leg's "tip" lies along it.
    static constexpr float kLegLength = 100;
    // Frames of the body's "roar".
    static constexpr int kRoarFrames = 4;

    RobotTest()
    {
        board.underwater = true;
        world.AddAnim("images/bosses/krelboss/krelboss_head.m5k", BodyAnim());
        world.AddAnim("images/bosses/krelboss/robotentacle.m5k", LoopAnim("idle"));
        world.AddAnim("images/bosses/krelboss/krelboss_saw.m5k", LoopAnim("fire"));
        world.AddAnim("images/bosses/krelboss/krelboss_shooter.m5k", GunAnim());
        world.AddAnim("images/bosses/krelboss/krelboss_spawner.m5k", GunAnim());
        world.AddAnim("images/vehicles/mech_spawn.m5k", LoopAnim("swim"));
        const std::pair<const char*, int> sounds[]
            = { { "SOUND_HUGEWAVE", kHugeWaveSound }, { "SOUND_BLOCKED", kBlockedSound },
                  { "SOUND_GET_HIT", kGetHitSound }, { "SOUND_CHAINSAW_LOOP", kSawSound },
                  { "SOUND_CHAINSAW_IDLE_LOOP", kSawIdleSound }, { "SOUND_SHOT", kShotSound },
                  { "SOUND_SPAWNER_SPAWN", kSpawnSound }, { "SOUND_EXPLOSION_BIG1", kBigExplosionSound } };
        for (const auto& [name, id] : sounds)
            world.resources->AddLoadedSound(name, id);
        soundManager.instancePerPlay = true;
        world.fakes.system.soundManager = &soundManager;
        GameWorld::AddStrings("largeenemy=HERE COMES A BIG ONE\n");
        board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    }
    // The board's objects go while the test's sound manager is there.
    ~RobotTest() override { world.DeleteBoard(); }

    // The body at 60 frames a second: "idle" (frames 0 and 1) and "roar"
    // (frames 2 to 5), each frame with the damage groups and a 100 x 100
    // "collision" square about the position.
    static std::unique_ptr<AnimLib::Anim> BodyAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int i = 0; i < 2 + kRoarFrames; ++i) {
            AnimLib::AnimFrame frame
                = { ShapeRecord("collision", { { -50, -50 }, { 50, -50 }, { 50, 50 }, { -50, 50 } }) };
            for (int stage = 0; stage < 3; ++stage) {
                frame.push_back(GroupStart("damage" + std::to_string(stage)));
                frame.push_back(GroupEnd());
            }
            if (i == 1 || i == 1 + kRoarFrames)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
        return MakeBakedTemplate(std::move(frames), { { "idle", { 0, 2 } }, { "roar", { 2, kRoarFrames } } });
    }
    // Two looping frames of the label.
    static std::unique_ptr<AnimLib::Anim> LoopAnim(const std::string& label)
    {
        std::vector<AnimLib::AnimFrame> frames
            = { { MarkerRecord("tip", kLegLength, 0) }, { MarkerRecord("tip", kLegLength, 0), EndRecord() } };
        return MakeBakedTemplate(std::move(frames), { { label, { 0, 2 } } });
    }
    // A gun leg: "idle", "load", "pause" (two frames each) and "fire"
    // (four, its "fire" event on the second), the "tip" on every frame.
    static std::unique_ptr<AnimLib::Anim> GunAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int i = 0; i < 10; ++i) {
            AnimLib::AnimFrame frame = { MarkerRecord("tip", kLegLength, 0) };
            if (i == 7)
                frame.push_back(EventRecord("fire"));
            if (i == 1 || i == 3 || i == 5 || i == 9)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
        return MakeBakedTemplate(std::move(frames),
            { { "idle", { 0, 2 } }, { "load", { 2, 2 } }, { "pause", { 4, 2 } }, { "fire", { 6, 4 } } });
    }

    static AppLib::RoboKrelBoss* Make()
    {
        auto* boss = dynamic_cast<AppLib::RoboKrelBoss*>(
            AppLib::GetObjectFactory().CreateObjectByName("RoboKrelBoss", true, false));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // A robot made by name on the board as the level's boss.
    AppLib::RoboKrelBoss* AddRobot()
    {
        AppLib::RoboKrelBoss* boss = Make();
        boss->SetGameFlags(AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(boss, true);
        return boss;
    }
    // A robot fighting at the point with the player at the other, in view.
    AppLib::RoboKrelBoss* AddFighter(Vec2 at = { 512, 200 }, Vec2 player = { 512, 400 })
    {
        if (!board.mPlayer)
            AddPlayer(player.x, player.y);
        AppLib::RoboKrelBoss* boss = AddRobot();
        boss->SetPos(at);
        boss->SetVisible(true);
        boss->SetCollidable(true);
        boss->mState = AppLib::RoboKrelBoss::Fighting;
        boss->mEngageDistance = std::hypot(at.x - player.x, at.y - player.y);
        return boss;
    }
    static void UpdateTimes(AppLib::RoboKrelBoss& boss, int count)
    {
        for (int i = 0; i < count; ++i)
            boss.Update();
    }
    // Updates until the state changes (at most the limit); how many, -1
    // when it did not.
    static int UpdatesUntilStateChanges(AppLib::RoboKrelBoss& boss, int limit = 5000)
    {
        const int state = boss.mState;
        for (int i = 1; i <= limit; ++i) {
            boss.Update();
            if (boss.mState != state)
                return i;
        }
        return -1;
    }
    // The class names of the boss's legs, in ring order.
    static std::vector<std::string> LegClasses(AppLib::RoboKrelBoss& boss)
    {
        std::vector<std::string> names;
        for (AppLib::Krelleg* leg : boss.mLimbs)
            names.push_back(leg ? leg->GetParmsGroup() : "");
        return names;
    }
    // The instances the robot took of the sound id, oldest first.
    std::vector<FakeSoundInstance*> InstancesOf(int id)
    {
        std::vector<FakeSoundInstance*> found;
        for (const auto& instance : soundManager.instances) {
            if (instance->soundId == id)
                found.push_back(instance.get());
        }
        return found;
    }
    // A hit from an object of the player's limbs' type.
    void HitBy(AppLib::RoboKrelBoss& boss, int damage)
    {
        auto limb = std::make_unique<ProbeObject>();
        limb->SetFlags(AppLib::GameObject::FLAG_LIMB);
        limb->SetDamageFlags(AppLib::GameObject::FLAG_ENEMY);
        boss.TakeHit(limb.get(), damage, boss.GetPos().x, boss.GetPos().y);
    }

    FakeSoundManager soundManager;
};
