// The game application's own settings and its music.

#include "src/gameapp.h"

#include "appframework/console.h"
#include "appframework/musicinterface.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

// The settings group under which each game parameter below is read from the parm store.
constexpr const char* kGameGroup = "Game";

// The system manager of the application, or the process's before there is
// one.
SystemManager& System()
{
    // Falls back to the process-wide manager from SYS() while gGameApp is null, so LoadMusic and
    // StopSong can run before the application exists.
    return gGameApp ? gGameApp->GetSystem() : *SYS();
}

} // namespace

void GameApp::RegisterAppParms()
{
    // The parm store works with a signed int, so the unsigned interval goes through a signed
    // temporary and is cast back afterwards.
    int32_t tolerance = static_cast<int32_t>(mMinReplayInterval);
    mParmStore->GetIntParm(kGameGroup, "Sound repeat tolerance (ms)", &tolerance);
    mMinReplayInterval = static_cast<uint32_t>(tolerance);
    mParmStore->GetBoolParm(kGameGroup, "Cutscenes", &mShowCutscenes);
    mParmStore->GetBoolParm(kGameGroup, "Level maps", &mShowLevelMaps);
    // Unlike its neighbours, this value comes from the player profile, not from the Game group of
    // the parm store.
    mDrawDebug = mProfile->GetBool("Draw debug", false);
    mParmStore->GetBoolParm(kGameGroup, "Draw HUD", &mDrawHUD);
}

// Any change re-reads every game parameter, not only the entry that changed.
void GameApp::ParmsChanged(ParmEntry* /*changed*/)
{
    RegisterAppParms();
}

bool GameApp::LoadMusic(const std::string& path, int& songId)
{
    // Set before the lookup so the caller sees -1 when there is no music interface.
    songId = -1;
    MusicInterface* music = System().GetMusicInterface();
    return music && music->LoadMusic(songId, path, true);
}

void GameApp::PlayMusic(int songId)
{
    MusicInterface* music = mSystem.GetMusicInterface();
    if (!music)
        return;
    // The stored volume is applied before playing, so a muted state also holds for the new song.
    ApplyMusicVolume(mMusicVolume);
    music->PlayMusic(songId, MusicInterface::kPlayAtOnce, true, 0);
    Console::Printf(mConsole.get(), "GameApp::PlayMusic() mMusic->Play() successful");
    // The song's fade delay starts again at zero each time it is played.
    mSongFadeDelays[songId] = 0.0f;
}

void GameApp::StopMusic(float seconds)
{
    MusicInterface* music = mSystem.GetMusicInterface();
    if (!music)
        return;
    // The per-update fade step is the update interval divided by the seconds given: for example,
    // an interval of 0.01 over 2 seconds gives 0.005 per update.
    if (seconds > 0.0f)
        music->FadeOutAll(1, mSystem.GetUpdateInterval() / seconds);
    else
        music->StopAllMusic();
    // Both paths forget every song's fade delay.
    mSongFadeDelays.clear();
}

void GameApp::StopSong(int songId)
{
    MusicInterface* music = System().GetMusicInterface();
    if (!music)
        return;
    music->StopMusic(songId);
    if (gGameApp)
        gGameApp->mSongFadeDelays.erase(songId);
}

void GameApp::ApplyMusicVolume(double volume)
{
    // Kept even without a music interface, so a later PlayMusic reapplies it; muting sends 0 to
    // the interface but leaves the stored volume unchanged.
    mMusicVolume = volume;
    if (MusicInterface* music = mSystem.GetMusicInterface())
        music->SetVolume(IsMusicMuted() ? 0.0 : volume);
}

} // namespace AppLib
