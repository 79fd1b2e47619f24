// The operations of the parts of the playing field that are still to be
// built, in their least form: most do nothing or give the base answer, and
// banners and status messages are listed. Each group moves to a file of its
// own when its part is built.

#include "src/games/basegame.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"

#include <algorithm>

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

// The least form: the banner is listed with the values it starts from,
// and stays in the list.
BannerMessage* BaseGame::AddBanner(std::string fontId, std::u16string text, Color topColor, Color bottomColor)
{
    BannerMessage banner;
    banner.mScale = GetTuningFloat(0, TUNING_KEY, 4.0f);
    banner.mAlpha = GetTuningFloat(0, TUNING_KEY, 1.0f);
    banner.mX = static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f);
    banner.mY = static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.32f);
    banner.mFontId = std::move(fontId);
    banner.mText = std::move(text);
    banner.mTopColor = topColor;
    banner.mBottomColor = bottomColor;
    mBanners.push_back(std::move(banner));
    return &mBanners.back();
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
