// The operations of the parts of the playing field that are still to be
// built, in their least form: most do nothing or give the base answer.
// Each group moves to a file of its own when its part is built.

#include "src/games/basegame.h"

#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/playerprofile.h"

namespace AppLib {

// ---------------------------------------------------------------------------
// Enemy choices, waves and spawning

void BaseGame::LoadEnemyChoices() { }
void BaseGame::ChooseLevelEnemies() { }

bool BaseGame::IsSpawnChoice(
    const std::string& /*className*/, int /*level*/, int /*sublevel*/, int* /*waveDelay*/)
{
    return false;
}

void BaseGame::GetSpawnChoices(std::vector<std::string>* out)
{
    if (out)
        out->clear();
}

void BaseGame::SetupWaveRange(int /*level*/, int /*sublevel*/) { }

void BaseGame::SetBonusEnemyWaveNum(int waveNum)
{
    gGameApp->mProfile->SetInt("bonusenemywavenum", waveNum);
}
void BaseGame::PlanWaves(int /*maxPicks*/, int /*minWaves*/) { }
void BaseGame::StartWave() { }
void BaseGame::UpdateSpawning() { }
void BaseGame::AdvanceWave() { }
void BaseGame::StopSpawning() { }
void BaseGame::UpdateSpawnWeights() { }
void BaseGame::SpawnAwardSub() { }

bool BaseGame::ShouldStartHugeWave()
{
    return false;
}

bool BaseGame::AreDoubleWavesAllowed()
{
    return false;
}

bool BaseGame::AreNuclearWavesAllowed()
{
    return false;
}

bool BaseGame::ShouldIntroduceNewEnemies()
{
    return false;
}

float BaseGame::GetMsPerTick()
{
    return IsUnderwater() ? 33.333333f : 16.666666f;
}

float BaseGame::GetWaveProgress()
{
    return 0.0f;
}

bool BaseGame::IsWaveActive()
{
    return true;
}

GameObject* BaseGame::SpawnEnemy(const std::string& /*className*/, bool /*addToBoard*/)
{
    return nullptr;
}

void BaseGame::PlaceInFormation(GameObject* /*object*/) { }

float BaseGame::GetSubSpawnInterval()
{
    return mSpawnInterval;
}

void BaseGame::PlaceNpcs(int /*xFrom*/, int /*xTo*/) { }

GameObject* BaseGame::CreateNpc(NpcSpawnInfo& /*entry*/, int /*classIndex*/, int /*x*/)
{
    return nullptr;
}

// ---------------------------------------------------------------------------
// Debug displays

void BaseGame::DrawObjectDebugInfo(IGraphicsDevice* /*device*/) { }
void BaseGame::DrawDebugInfo(IGraphicsDevice* /*device*/) { }

} // namespace AppLib
