#pragma once

#include "src/building.h"

namespace AppLib {

// The base of the landmark buildings that end some city levels: a building
// without a crater that sets the level's end a fifth of a board width right
// of itself and, from its first damaging hit on, launches planes at the
// player: ten, one per launch step, then ten steps of rest, and again. Only
// the first "Building planes with loot" planes keep their loot. Not
// registered: the landmark bosses derive from it. Main thread only.
class Monument : public EnemyBuilding {
public:
    Monument();
    ~Monument() override;

    // The building's set-up, then the level's end.
    void AddedToBoard(BaseGame* board) override;
    // The building's update, then a launch step when its timer runs out.
    void Update() override;
    // The building's hit; a damaging one starts the launcher for good.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    void Die(GameObject* killer) override;
    // A monument has no crater.
    void CreateCrater() override;

    // The damage level a landmark last showed.
    int mShownDamageLevel = 0;
    bool mLaunching = false;
    float mLaunchTimer = 0;
    // The step within the launch cycle, 0..19: planes on steps 0..9.
    int mLaunchCycle = 0;
    int mPlanesLaunched = 0;

protected:
    // A landmark's place at the end of a city's street: extraBlocks road
    // blocks with back buildings (none for 0), then a block of its own on
    // the ground tile its level names ("bgtilename"), the landmark at the
    // offset given in it (the city's default offset for null). Nothing on
    // a board that is no city.
    void StandAtStreetEnd(int extraBlocks, const Vec2* offset);
    // A landmark's destruction: the monument's; when it was still standing,
    // the camera may then move no further right than where it stands, and
    // never below half the board's width.
    void FallHoldingTheCamera(GameObject* killer);

private:
    void LaunchStep();
};

} // namespace AppLib
