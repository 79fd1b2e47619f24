// A game object's sounds and its own music: sounds are placed in the
// stereo field and faded with the distance from the view by the object's
// position on the board, a whole object tree can be muted at once, and an
// object (a boss) may own a song that replaces the level music after a
// delay.

#include "src/gameobject.h"

#include "appframework/animlib/anim.h"
#include "appframework/musicinterface.h"
#include "appframework/numparse.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <cmath>

namespace AppLib {

namespace {

SystemManager& GameSystem()
{
    return gGameApp->GetSystem();
}

// The fade of the other songs when the object's song is about to start, in
// parts of full volume per music update.
constexpr double kMusicFadeOutSpeed = 0.004;
// Added to the delay, so that a delay of 0 still starts the song.
constexpr float kMusicStartMargin = 0.001f;

} // namespace

SoundInstance* GameObject::PlaySound(const std::string& name, float pitch, bool loop, bool autoRelease)
{
    return PlaySoundId(gGameApp->GetSoundIdByPath(name), pitch, loop, autoRelease);
}

SoundInstance* GameObject::PlaySoundId(int soundId, float pitch, bool loop, bool autoRelease)
{
    if (mSoundMuted)
        return nullptr;
    const float pan = GetSoundPan();
    const float volume = GetSoundVolume();
    return gGameApp->PlaySoundId(soundId, pan, pitch, volume, loop, autoRelease, false);
}

float GameObject::GetSoundPan()
{
    if (!mBoard)
        return 0.0f;
    const float left = mBoard->GetViewOrigin().x;
    const float halfWidth = static_cast<float>(mBoard->mWidth) * 0.5f;
    return ((GetWorldPos().x - left) / halfWidth - 1.0f) * GetTuningFloat(0, TUNING_KEY, 0.5f);
}

float GameObject::GetSoundVolume()
{
    if (!mBoard)
        return 1.0f;
    const float left = mBoard->GetViewOrigin().x;
    const float half = static_cast<float>(mBoard->mWidth / 2);
    const float distance = std::fabs(GetWorldPos().x - left - half);
    const float screenWidth = static_cast<float>(GameSystem().GetScreenWidth());
    const float inner = screenWidth * GetTuningFloat(0, TUNING_KEY, 0.7f);
    const float outer = screenWidth * GetTuningFloat(0, TUNING_KEY, 1.0f);
    if (distance <= inner)
        return 1.0f;
    if (distance > outer)
        return 0.0f;
    return 1.0f - (distance - inner) / (outer - inner);
}

void GameObject::SetSoundMuted(bool mute, bool recursive)
{
    mSoundMuted = mute;
    if (!recursive)
        return;
    for (GameObject* child : mChildren)
        child->SetSoundMuted(mute, recursive);
}

void GameObject::StopAnimSounds()
{
    if (!mAnim)
        return;
    if (SoundManager* sound = GameSystem().GetSoundManager())
        sound->StopSound(mAnim->mSerial);
}

void GameObject::StartMusic()
{
    const std::string name = GetProperty("musicname");
    if (name.empty())
        return;
    mMusicDelay = 0.0f;
    const std::string delay = GetProperty("musicdelay");
    if (!delay.empty())
        mMusicDelay = static_cast<float>(LeadingDouble(delay));
    mLoopSound = -1;
    if (MusicInterface* music = GameSystem().GetMusicInterface())
        music->LoadMusic(mLoopSound, name, true);
}

bool GameObject::HasLoopSound()
{
    return mLoopSound != -1;
}

void GameObject::StopMusicDelayed()
{
    if (!HasLoopSound())
        return;
    if (MusicInterface* music = GameSystem().GetMusicInterface())
        music->FadeOutAll(0, kMusicFadeOutSpeed);
    mLoopSoundTimer = mMusicDelay + kMusicStartMargin;
}

void GameObject::UpdateLoopSound()
{
    if (mLoopSoundTimer <= 0.0f)
        return;
    mLoopSoundTimer -= GameSystem().GetUpdateInterval();
    if (mLoopSoundTimer > 0.0f)
        return;
    if (MusicInterface* music = GameSystem().GetMusicInterface())
        music->PlayMusic(mLoopSound, MusicInterface::kPlayAtOnce, true, 0);
}

void GameObject::UnloadOwnSong()
{
    if (!HasLoopSound())
        return;
    GameApp::StopSong(mLoopSound);
    if (MusicInterface* music = GameSystem().GetMusicInterface())
        music->UnloadMusic(mLoopSound);
}

} // namespace AppLib
