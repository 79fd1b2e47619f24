/*
 * Counts the call-in timer down each step; when it runs out, the check either spawns the chosen
 * class through the board or calls nothing, and then the next wait is drawn.
 */
#include "src/bosses/enemycallin.h"

#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"

#include <utility>

namespace AppLib {

EnemyCallIn::EnemyCallIn(ChooseClass chooseClass, DrawDelay drawDelay)
    : mChooseClass(std::move(chooseClass))
    , mDrawDelay(std::move(drawDelay))
{
}

void EnemyCallIn::Update(BaseGame& board)
{
    mTimer -= StepSeconds();
    if (mTimer > 0)
        return;
    if (mCheck < kCallingChecks)
        CallIn(board);
    if (++mCheck == kChecksPerRun)
        mCheck = 0;
    mTimer = mDrawDelay();
}

void EnemyCallIn::CallIn(BaseGame& board)
{
    GameObject* enemy = board.SpawnEnemy(mChooseClass(), true);
    if (!enemy)
        return;
    // The count rises only on a successful spawn. With a limit of 2, the third enemy called in
    // loses its loot.
    if (++mCalledIn > board.GetBossPlanesWithLoot())
        enemy->mLootKinds.clear();
}

} // namespace AppLib
