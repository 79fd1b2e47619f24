/*
 * Plays the first city level on top of the city mode. Once the level content exists, the game adds
 * itself as a listener of the first enemy building found among the board's objects, or else among
 * the pending ones. Each tick stops spawning until a hit is reported. After the city tick, it adds
 * up the time the head spends left of three quarters of the board width, and once that reaches 10
 * seconds it raises the roll-right hint a single time; passing the line hides it.
 */
#include "src/games/cityintrogame.h"

#include "appframework/tuning.h"
#include "src/building.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(CityIntroGame);

namespace {

EnemyBuilding* FirstBuilding(const BaseGame::ObjectList& objects)
{
    for (GameObject* object : objects) {
        if (auto* building = dynamic_cast<EnemyBuilding*>(object))
            return building;
    }
    return nullptr;
}

} // namespace

CityIntroGame::CityIntroGame(GameApp* app)
    : CityGame(app)
{
}

CityIntroGame::~CityIntroGame()
{
    CityGame::ClearBoard();
}

void CityIntroGame::CreateLevelContent()
{
    CityGame::CreateLevelContent();
    EnemyBuilding* watched = FirstBuilding(mObjects);
    if (!watched)
        watched = FirstBuilding(mPendingObjects);
    if (!watched)
        return;
    // Removing the game first keeps it from being listed twice when it was already a listener.
    watched->RemoveListener(this);
    watched->mListeners.push_back(this);
}

void CityIntroGame::ObjectHit(GameObject* /*object*/, int /*damage*/, GameObject* /*attacker*/)
{
    mFirstBuildingUntouched = false;
}

void CityIntroGame::Tick()
{
    // This runs before the city tick on every tick while no hit has arrived, so the quiet start
    // holds from the level's first frame.
    if (mFirstBuildingUntouched)
        StopSpawning();
    CityGame::Tick();
    UpdateRollRightHint();
}

void CityIntroGame::UpdateRollRightHint()
{
    if (!mPlayer)
        return;
    const float line = GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mWidth);
    const bool pastLine = mPlayer->GetPos().x >= line;
    // Once the hint is showing or has been shown, only passing the line matters: it turns the hint
    // off, and mRollRightHintShown keeps it from ever coming back.
    if (mShowRollRightHint || mRollRightHintShown) {
        if (pastLine)
            mShowRollRightHint = false;
        return;
    }
    if (pastLine)
        return;
    // The idle time is never reset, so the 10 seconds are a total over every stretch spent left of
    // the line, not one unbroken wait.
    mIdleTime += mApp->GetSystem().GetUpdateInterval();
    if (mIdleTime >= GetTuningFloat(0, TUNING_KEY, 10.0f))
        mShowRollRightHint = mRollRightHintShown = true;
}

} // namespace AppLib
