/*
 * Makes a city monument that starts launching planes after its first damaging hit. Launches come
 * in twenty-step cycles: up to ten planes, then ten quiet steps. On joining the board it moves the
 * level end a fifth of the board's width past itself. It can also stand at the end of a city
 * street, and when it falls it caps the camera.
 */
#include "src/monument.h"

#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr float kLevelEndShare = 0.2f;
constexpr int kLaunchCycleSteps = 20;
constexpr int kPlaneSteps = 10;
// Launch steps are 30 to 100 sixtieths of a second apart.
constexpr float kMinStepTicks = 30.0f;
constexpr float kMaxStepTicks = 100.0f;
constexpr float kTicksPerSecond = 60.0f;

} // namespace

Monument::Monument() = default;

Monument::~Monument() = default;

void Monument::AddedToBoard(BaseGame* board)
{
    EnemyBuilding::AddedToBoard(board);
    if (mBoard)
        mBoard->SetLevelEndX(static_cast<int>(mPos.x + kLevelEndShare * static_cast<float>(mBoard->mWidth)));
}

void Monument::Update()
{
    EnemyBuilding::Update();
    if (!mLaunching)
        return;
    // Counts down real update time, so steps stay timed alike whatever the update rate.
    mLaunchTimer -= gGameApp->GetSystem().GetUpdateInterval();
    if (mLaunchTimer <= 0)
        LaunchStep();
}

void Monument::LaunchStep()
{
    // A board that cannot make a plane only moves the cycle on.
    if (mLaunchCycle < kPlaneSteps && mBoard) {
        if (GameObject* plane = mBoard->SpawnEnemy("plane", true)) {
            ++mPlanesLaunched;
            // Planes past the board's loot quota fly empty: with a quota of 3, the fourth plane
            // loses its loot kinds.
            if (mPlanesLaunched > mBoard->GetBuildingPlanesWithLoot())
                plane->mLootKinds.clear();
        }
    }
    // Steps 0 to 9 try to spawn and steps 10 to 19 rest, then the cycle wraps to 0.
    mLaunchCycle = (mLaunchCycle + 1) % kLaunchCycleSteps;
    // 30 to 100 ticks over 60 gives 0.5 to about 1.67 seconds.
    mLaunchTimer = RandomFloatRange(kMinStepTicks, kMaxStepTicks) / kTicksPerSecond;
}

void Monument::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    EnemyBuilding::TakeHit(attacker, damage, x, y);
    // Zero-damage hits do not start the launches.
    if (damage != 0)
        mLaunching = true;
}

void Monument::Die(GameObject* killer)
{
    EnemyBuilding::Die(killer);
}

// Left empty so no crater is made.
void Monument::CreateCrater() { }

void Monument::StandAtStreetEnd(int extraBlocks, const Vec2* offset)
{
    auto* city = dynamic_cast<CityGame*>(mBoard);
    if (!city)
        return;
    if (extraBlocks > 0)
        city->AddBlocks(extraBlocks, true);
    const std::string tileName = GetBgTileName();
    // Without a tile name the block is still added, with a null tile.
    AnimLib::Anim* tile = tileName.empty() ? nullptr : AnimLib::GetAnim(tileName);
    city->AddBuildingBlock(this, tile, offset);
}

void Monument::FallHoldingTheCamera(GameObject* killer)
{
    // Read before Die changes the death state, so only the fall of a standing monument moves the
    // camera cap.
    const bool standing = mDeathState == 0;
    Monument::Die(killer);
    if (!standing || !mBoard)
        return;
    const float halfWidth = static_cast<float>(mBoard->mWidth) / 2.0f;
    // This equals the larger of half the board's width and the camera's x: on a board 2000 wide,
    // camera x 1500 gives 1500 and camera x 600 gives 1000.
    mBoard->mCameraMaxX = static_cast<int>(halfWidth + std::max(0.0f, mBoard->mCameraPos.x - halfWidth));
}

} // namespace AppLib
