#pragma once

// The world of the ocean mini-boss tests: the boss test board under water,
// a mini-boss anim of the tests ("swim", "shoot" with "fire", the "tip",
// the damage layers) under the path of the class tested, its sounds, the
// "largeenemy" text and an attacker, with helpers to add, step and read
// the mini-boss.

#include "boss_fixture.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "src/objectfactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

inline constexpr float kPi = static_cast<float>(M_PI);
inline constexpr float kDegree = kPi / 180.0f;
// The sounds it plays, by the ids the tests give them.
inline constexpr int kHugeWaveSound = 71;
inline constexpr int kShotSound = 72;
inline constexpr int kSpawnSound = 73;
inline constexpr int kBlockedSound = 74;
inline constexpr int kGetHitSound = 75;
inline constexpr int kExplosionLayer = 33;
inline constexpr int kEnemyDepth = 34;
inline constexpr int kLootGold = 2;
inline constexpr int kLootRolled = 1;
// Where its tip lies from its position, unturned.
inline constexpr float kTipX = 80;
inline constexpr float kTipY = 10;

// The mini-boss's anim at 60 frames a second: "swim" (frames 0 and 1) and
// "shoot" (frames 2 to 7, "fire" on frame 4), every frame with the "tip",
// a 200 x 80 "collision" outline about the position and the damage layers.
inline std::unique_ptr<AnimLib::Anim> MiniBossAnim()
{
    std::vector<AnimLib::AnimFrame> frames;
    for (int i = 0; i < 8; ++i) {
        AnimLib::AnimFrame frame = { MarkerRecord("tip", kTipX, kTipY),
            ShapeRecord("collision", { { -100, -40 }, { 100, -40 }, { 100, 40 }, { -100, 40 } }) };
        for (int stage = 0; stage < 3; ++stage) {
            frame.push_back(GroupStart("damage" + std::to_string(stage)));
            frame.push_back(GroupEnd());
        }
        if (i == 4)
            frame.push_back(EventRecord("fire"));
        if (i == 1 || i == 7)
            frame.push_back(EndRecord());
        frames.push_back(frame);
    }
    return MakeBakedTemplate(std::move(frames), { { "swim", { 0, 2 } }, { "shoot", { 2, 6 } } });
}

// The first seed after which the process's first draws all fall in
// [low, high) once taken modulo 100: whichever of them a joining draws for
// its loot roll answers a roll in that band.
inline uint32_t SeedRollingIn(int low, int high)
{
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        bool inBand = true;
        for (int i = 0; i < 6 && inBand; ++i) {
            const auto roll = static_cast<int>(RandomInt(100));
            inBand = low <= roll && roll < high;
        }
        if (inBand)
            return seed;
    }
}

// The first seed after which RandomBool answers the value.
inline uint32_t SeedGivingBool(bool value)
{
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (RandomBool() == value)
            return seed;
    }
}

inline float Heading(Vec2 from, Vec2 to)
{
    return std::atan2(from.y - to.y, to.x - from.x);
}

// The difference of two headings, -pi to pi.
inline float Turn(float a, float b)
{
    return std::remainder(a - b, 2.0f * kPi);
}

template <typename MiniBoss> class OceanMiniBossTest : public BossTest {
protected:
    // The boss class's factory name and anim path.
    OceanMiniBossTest(const char* className, const char* animPath)
        : mClassName(className)
    {
        board.underwater = true;
        world.AddAnim(animPath, MiniBossAnim());
        world.resources->AddLoadedSound("SOUND_HUGEWAVE", kHugeWaveSound);
        world.resources->AddLoadedSound("SOUND_SHOT", kShotSound);
        world.resources->AddLoadedSound("SOUND_SPAWNER_SPAWN", kSpawnSound);
        world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
        world.resources->AddLoadedSound("SOUND_GET_HIT", kGetHitSound);
        GameWorld::AddStrings("largeenemy=HERE COMES A BIG ONE\n");
        attacker.SetDamageFlags(AppLib::GameObject::FLAG_ENEMY);
    }

    MiniBoss* Make() const
    {
        auto* boss = dynamic_cast<MiniBoss*>(
            AppLib::GetObjectFactory().CreateObjectByName(mClassName, true, false));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // A mini-boss made by name on the board as the level's boss (also a
    // wave member when asked); a small one when not large.
    MiniBoss* AddMiniBoss(bool large = true, uint32_t gameFlags = AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER)
    {
        MiniBoss* boss = Make();
        if (!large)
            boss->ClearFlags(AppLib::GameObject::FLAG_LARGE);
        boss->SetGameFlags(gameFlags);
        board.AddObject(boss, true);
        return boss;
    }
    // A mini-boss fighting at the point, heading right, its attacks not
    // yet due.
    MiniBoss* AddFighter(float x, float y, bool large = true)
    {
        MiniBoss* boss = AddMiniBoss(large);
        boss->SetPosXY(x, y);
        boss->SetVisible(true);
        boss->SetCollidable(true);
        boss->mState = MiniBoss::STATE_FIGHTING;
        boss->mOrbiting = true;
        boss->SetAngle(0);
        boss->mFlipY = false;
        boss->mAnim->Update(0.0f, true);
        return boss;
    }
    static void UpdateTimes(MiniBoss& boss, int count)
    {
        for (int i = 0; i < count; ++i)
            boss.Update();
    }
    // Updates until the state changes (at most the limit); how many.
    static int UpdatesUntilStateChanges(MiniBoss& boss, int limit = 2000)
    {
        const int state = boss.mState;
        for (int i = 1; i <= limit; ++i) {
            boss.Update();
            if (boss.mState != state)
                return i;
        }
        return -1;
    }
    static Vec2 TipOf(MiniBoss& boss)
    {
        Vec2 tip;
        boss.GetTipPos(&tip, false);
        return tip;
    }
    static bool Hidden(MiniBoss& boss, const std::string& name)
    {
        const std::vector<std::string>& hidden = boss.mAnim->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
    }

    ProbeObject attacker;
    const char* mClassName;
};
