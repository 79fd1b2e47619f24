// The operations of the parts of the playing field that are still to be
// built, in their least form: most do nothing or give the base answer, and
// the level set-up puts a player head on the board and starts playing.
// Each group moves to a file of its own when its part is built.

#include "src/games/basegame.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/legs/heart.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"

#include <algorithm>

namespace AppLib {

// ---------------------------------------------------------------------------
// Level set-up

bool BaseGame::InitLevel(int level, int sublevel)
{
    mLevelNum = level;
    mSublevelNum = sublevel;
    mPlayerDeathHandled = false;
    // A level set up again replaces the meter of the one before.
    QueueForDeletion(mHeartUI);
    mHeartUI = CreateHeartUI();
    CreatePlayer();
    SetUpLayers();
    StartPlaying();
    return true;
}

void BaseGame::SetUpLayers()
{
    DestroyLayers();
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    mLevelFolder = sublevel ? sublevel->mFolder + "/" : std::string();
    mSpeedScale = sublevel ? sublevel->mSpeedScale : 1.0f;
    CreateLayers();
    // The bands fill before play starts, one picture per call.
    UpdateParallax(0.0f);
    const int warmUpCalls
        = IsUnderwater() ? GetTuningInt(0, TUNING_KEY, 400) : GetTuningInt(0, TUNING_KEY, 100);
    for (int i = 0; i < warmUpCalls; ++i)
        UpdateParallax(mParallaxSpeed);
}

void BaseGame::CreatePlayer()
{
    if (mPlayer) {
        RemoveObject(mPlayer);
        delete mPlayer;
        mPlayer = nullptr;
    }
    mPlayer = GetObjectFactory().CreateObjectByName("krelhead", true, false);
    if (!mPlayer)
        return;
    if (PlayerObject* player = mPlayer->AsPlayerObject())
        player->SetProfile(mApp->mProfile);
    mPlayer->SetHitPoints(mApp->mProfile->GetHitPoints());
    AddObject(mPlayer, true);
}

HeartUI* BaseGame::CreateHeartUI()
{
    return new HeartUI(this);
}

void BaseGame::StartPlaying()
{
    mGameState = STATE_PLAYING;
    PlayLevelMusic();
    mApp->mProfile->SetLastPlayed(mLevelNum, mSublevelNum);
    SetPaused(false);
}

bool BaseGame::IsPlaying()
{
    return mGameState == STATE_PLAYING;
}

bool BaseGame::IsLevelFinished()
{
    return mGameState == STATE_FINISHED;
}

void BaseGame::ClearBoard()
{
    // Particles are taken off the board here, so their layers find them off
    // it and each leaves once.
    for (ParticleManager& layer : mParticleLayers) {
        for (std::vector<Particle*>* list : { &layer.mParticles, &layer.mPending }) {
            for (size_t i = 0; i < list->size(); ++i)
                RemoveObject((*list)[i]);
        }
        layer.Clear();
    }
    mPickupLayer.Clear();
    mGameState = STATE_NOT_STARTED;
    mCameraPos = {};
    mCameraTarget = {};
    mLevelEndCountdown = 0.0f;
    mCameraScrolling = true;
    if (mPlayer) {
        RemoveObject(mPlayer);
        QueueForDeletion(mPlayer);
        mPlayer = nullptr;
    }
    ObjectList removed;
    while (!mObjects.empty()) {
        GameObject* object = mObjects.front();
        RemoveObject(object);
        removed.push_back(object);
    }
    for (GameObject* pending : mPendingObjects)
        QueueForDeletion(pending);
    mPendingObjects.clear();
    for (GameObject* object : removed)
        QueueForDeletion(object);
    QueueForDeletion(mHeartUI);
    DestroyLayers();
}

LevelsManager::Sublevel* BaseGame::GetSublevel()
{
    return mApp->mLevelsManager ? mApp->mLevelsManager->GetSublevel(mLevelNum, mSublevelNum) : nullptr;
}

void BaseGame::AddWhirlpoolToBoard() { }
void BaseGame::LoadEnemyChoices() { }
void BaseGame::CreateLevelContent() { }
void BaseGame::DestroyLevelInfo() { }
void BaseGame::PlayLevelMusic() { }

// ---------------------------------------------------------------------------
// Level end

void BaseGame::StartLevelWin(float /*x*/, float /*y*/)
{
    if (mGameState == STATE_FINISHED)
        return;
    mGameState = STATE_FINISHED;
}

void BaseGame::CheckPlayerDeath() { }
void BaseGame::RecordLevelComplete() { }

void BaseGame::SetLevelEndX(int x)
{
    mLevelEndX = x;
}

bool BaseGame::IsLevelComplete()
{
    return false;
}

void BaseGame::FlashHitOverlay() { }

void BaseGame::GetPlayerHearts(int* hitPoints, int* maxHearts, int* fullHearts)
{
    for (int* value : { hitPoints, maxHearts, fullHearts }) {
        if (value)
            *value = 0;
    }
}

// ---------------------------------------------------------------------------
// Level scripts and the boss slot

void BaseGame::SetBoss(int /*objectId*/) { }
void BaseGame::SetScriptParm(const std::string& /*name*/, const std::string& /*value*/) { }

std::string BaseGame::GetScriptParm(const std::string& /*name*/)
{
    return std::string();
}

// ---------------------------------------------------------------------------
// Enemy choices, waves and spawning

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
// Loot

void BaseGame::DropLoot(GameObject* /*destroyed*/) { }

void BaseGame::SetShellLoot(bool on)
{
    mApp->mProfile->SetBool("shellloot", on);
}

bool BaseGame::HasShellLoot()
{
    return mApp->mProfile->GetBool("shellloot", false);
}

float BaseGame::GetBlueShellChanceMult()
{
    return 1.0f;
}

float BaseGame::GetGoldShellChanceMult()
{
    return 1.0f;
}

// ---------------------------------------------------------------------------
// Heads-up display, banners and status messages

void BaseGame::UpdateUI()
{
    for (StatusMessage* message : mStatusMessages)
        message->Update();
    const auto done = std::partition(mStatusMessages.begin(), mStatusMessages.end(),
        [](const StatusMessage* message) { return !message->mDone; });
    for (auto message = done; message != mStatusMessages.end(); ++message)
        delete *message;
    mStatusMessages.erase(done, mStatusMessages.end());
}

void BaseGame::ShowStatusMessage(const std::u16string& text)
{
    const int x = static_cast<int>(static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f));
    const int y = static_cast<int>(static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.1f));
    mStatusMessages.push_back(
        new StatusMessage(text, mApp->GetFont("FONT_BUTTON_LAB"), x, y, GetTuningFloat(0, TUNING_KEY, 3.0f)));
}

void BaseGame::PlaceShellBank() { }
void BaseGame::UpdateDelayedMessage() { }
void BaseGame::ShowDelayedMessage() { }
void BaseGame::CancelDelayedMessage() { }
void BaseGame::DrawHUD(IGraphicsDevice* /*device*/) { }
void BaseGame::DrawProgressBar(IGraphicsDevice* /*device*/) { }
void BaseGame::DrawShellBank(IGraphicsDevice* /*device*/) { }

// ---------------------------------------------------------------------------
// Debug displays

void BaseGame::DrawObjectDebugInfo(IGraphicsDevice* /*device*/) { }
void BaseGame::DrawDebugInfo(IGraphicsDevice* /*device*/) { }

} // namespace AppLib
