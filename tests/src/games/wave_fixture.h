#pragma once

#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

// Enemies of the wave tests, made by name as the spawner makes them: an
// enemy of radius 20 and difficulty 15, flying ("WaveAir"), a ground
// vehicle that sorts by y ("WaveGround"), and a flying giga enemy
// ("WaveGiga"). None has an animation, so none loads a file.
class WaveEnemy : public TestEnemy {
public:
    static constexpr float kRadius = 20.0f;
    static constexpr int kDifficulty = 15;

    explicit WaveEnemy(uint32_t extraFlags = 0)
    {
        mFlags |= extraFlags;
        mDifficulty = kDifficulty;
        SetRadius(kRadius);
    }
    bool IsGroundVehicle() override { return (mFlags & FLAG_SORT_BY_Y) != 0; }
    // The radius itself, without the enemies' own reduction.
    float GetRadius() override { return kRadius; }
};

inline const AppLib::ObjectClassRegistrar gWaveAirRegistrar(
    "WaveAir", []() -> AppLib::GameObject* { return new WaveEnemy(); });
inline const AppLib::ObjectClassRegistrar gWaveGroundRegistrar(
    "WaveGround", []() -> AppLib::GameObject* { return new WaveEnemy(AppLib::GameObject::FLAG_SORT_BY_Y); });
inline const AppLib::ObjectClassRegistrar gWaveGigaRegistrar(
    "WaveGiga", []() -> AppLib::GameObject* { return new WaveEnemy(); });

// A player's head that refuses spawning while it is set.
class RefusingPlayer : public TestPlayer {
public:
    bool AllowsSpawning() override { return !refuses; }
    bool refuses = true;
};

// A board world whose enemy-type table holds the three wave enemies, each
// of appearance weight 10 ("waveground" with its ground flag, "wavegiga"
// marked giga), and whose board plays: the game state is playing, with
// no pause before the wave, no huge wave left, and the view at the start
// of the level.
class WaveWorld : public BoardWorld {
public:
    explicit WaveWorld(const std::map<std::string, std::string>& content = BoardContent())
        : BoardWorld(content)
    {
        AddEnemyType("WaveAir", 10, AppLib::GameObject::FLAG_ENEMY);
        AddEnemyType("WaveGround", 10, AppLib::GameObject::FLAG_ENEMY | AppLib::GameObject::FLAG_SORT_BY_Y);
        AddEnemyType("WaveGiga", 10, AppLib::GameObject::FLAG_ENEMY).mGiga = true;
        board->mGameState = AppLib::BaseGame::STATE_PLAYING;
        board->mInBetweenWavesCountdown = 0.0f;
        board->mHugeWavesLeft = 0;
        board->mCameraPos = { kScreenWidth / 2.0f, kScreenHeight / 2.0f };
    }

    // The classes become the level's enemies and the admitted classes of
    // the wave, at their records' weights.
    void AdmitClasses(const std::vector<std::string>& classes)
    {
        board->mLevelEnemies = classes;
        board->mSpawnChoices.clear();
        for (const std::string& name : classes) {
            const AppLib::EnemyTypeInfo* record = app->GetEnemyTypeInfo(name);
            AppLib::SpawnChoice choice;
            choice.mClassName = name;
            choice.mWeight = record->mAppearanceWeight;
            choice.mFlags = record->mFlags;
            choice.mGiga = record->mGiga;
            board->mSpawnChoices.push_back(choice);
        }
        board->UpdateSpawnWeights();
    }

    // The wave waits for its next spawn event, which the next
    // UpdateSpawning runs.
    void SpawnEventDue() { board->mSubCountdown = 0.0f; }
};

// The wave's planned bonus (1 an ambulance, 2 a treasure enemy) comes on
// the board's next spawn event.
inline void PlanBonus(AppLib::BaseGame& board, int kind)
{
    board.mWavePlan[board.GetBonusEnemyWaveNum()] = kind;
    board.mBonusSpawnCountdown = 1;
}

// A test on a wave world.
class WaveTest : public ::testing::Test {
protected:
    WaveWorld world;
    TestBoard& board = *world.board;
    PlayerProfile& profile = world.Profile();
};
