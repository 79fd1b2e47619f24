// The tank boss's hits and death: hits reach it only through its eye; a
// new damage level shows in explosions and worn layers. Killed, it shakes
// apart amid explosions, its overlay plays, and the blast clears the street
// ahead, rolls the wave number back and throws its chunks.

#include "src/bosses/tankboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/eyeobject.h"
#include "src/bosses/mallet.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Z order of the death blast particle; kBlastLayer is the particle layer it is added on.
constexpr int kBlastDepth = 37;
constexpr int kBlastLayer = 33;
constexpr int kChunkLayer = 35;
// The waves a boss's death takes the player back.
constexpr int kWavesRolledBack = 11;

} // namespace

// Only a hit on the eye with nonzero damage, before dying, counts. While invulnerable the tank
// just plays the blocked sound, with a random value between the tuned bounds.
void TankBoss::TakePartHit(GameObject* part, int damage, float x, float y)
{
    if (part != mEye || damage == 0 || mState >= STATE_DYING)
        return;
    if (mInvulnerable) {
        PlaySound("SOUND_BLOCKED", RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)),
            false, true);
        return;
    }
    // The base applies the damage. Below 1 hit point nothing more runs here, so the killing blow
    // plays no level change and no hit sound.
    Boss::TakeHit(part, damage, x, y);
    if (mHitPoints < 1)
        return;
    const int level = ThreeStageDamageLevel(*this);
    // Each new damage level fires once, since mLastDamageLevel is raised to it. Smoke trails, worn
    // layers and one explosion batch take the place of the hit sound.
    if (level > mLastDamageLevel) {
        mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
        mLastDamageLevel = level;
        UpdateDamageLayers();
        QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 4));
        return;
    }
    // Negative damage reaches the base but plays no sound.
    if (damage >= 1)
        PlaySound("SOUND_GET_HIT", RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
            false, true);
}

void TankBoss::Die(GameObject* /*killer*/)
{
    // Already dying or dead: a later kill changes nothing.
    if (mState >= STATE_DYING)
        return;
    // The player can't be hurt while the tank dies; DeathBlast lifts this.
    if (GameObject* player = Player())
        player->SetInvulnerable(true);
    mState = STATE_DYING;
    mStateTimer = GetTuningFloat(0, TUNING_KEY, 6.0f);
    SetTargetSpeed(0);
    SetSpeed(0);
    mCollidable = false;
    SetDamageFlags(0);
    if (mBoard) {
        // The blast is first put at the explosion point for the smoke, then moved to the body's x,
        // shifted by the tuned -100 scaled units in y.
        auto* blast = dynamic_cast<Particle*>(GetObjectFactory().CreateObjectByName("DaddyExplosion", true, false));
        if (blast) {
            blast->SetScaleUniform(mExplosionScale * GetTuningFloat(0, TUNING_KEY, 1.0f));
            Vec2 at;
            GetExplosionPoint(&at, GetTuningFloat(0, TUNING_KEY, 0.1f));
            blast->SetPos(at);
            blast->SetAngle(RandomFloat(2.0f * kPi));
            blast->SetZOrder(kBlastDepth);
            mBoard->AddParticle(blast, kBlastLayer);
            EmitSmoke(GetTuningInt(0, TUNING_KEY, 1) + RandomInt(GetTuningInt(0, TUNING_KEY, 2)), nullptr);
            blast->SetPos({ mPos.x, mPos.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, -100)) * ScreenScale() });
        }
    }
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 14));
    // One smoke trail for each explosion now pending, including any queued before.
    mSmokeTrails = static_cast<int>(mPendingExplosions.size());
    // SetDead(false) keeps the body on the board through the dying and exploding states.
    SetDead(false);
    PlayDeathAnims();
    mKillDelay = 0;
}

// Parts with a "death" label play it once at the tuned speed; the others stop. Every part is kept
// alive, then the body plays its own "death".
void TankBoss::PlayDeathAnims()
{
    const float speed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    for (const auto& [name, part] : mPlacedParts) {
        AnimLib::Anim* anim = part->GetAnim();
        if (anim && anim->HasLabel("death")) {
            part->PlayAnim("death", false);
            anim->mSpeed = speed;
        } else if (anim) {
            anim->Stop();
        }
        part->SetDead(false);
    }
    PlayAnim("death", false);
    if (mAnim)
        mAnim->mSpeed = speed;
}

void TankBoss::UpdateDying()
{
    mBoard->StopSpawning();
    // The shake factor grows 0.005 per update up to 0.5 by default, so from zero it peaks after
    // 100 updates.
    mDeathShake = std::min(GetTuningFloat(0, TUNING_KEY, 0.5f), mDeathShake + GetTuningFloat(0, TUNING_KEY, 0.005f));
    mStateTimer -= StepSeconds();
    // After the 6 default seconds, no queued explosion goes off any more.
    if (mStateTimer <= 0)
        mPendingExplosions.clear();
    mFreezeTime = 0;
    mShockTime = std::min(mShockTime, StepSeconds());
    // At full shake the offset is up to 0.05 × radius × 0.5, a fortieth of the radius, in a random
    // direction.
    const float magnitude = RandomFloatRange(0, GetTuningFloat(0, TUNING_KEY, 0.05f) * GetRadius()) * mDeathShake;
    const float angle = RandomFloat(2.0f * kPi);
    SetShakeOffsetXY(std::cos(angle) * magnitude, std::sin(angle) * magnitude, 0);
}

// Reached from the body anim's "preexplode" event. The board drops the boss before the blast.
void TankBoss::Preexplode()
{
    StartMegasplosion();
    mState = STATE_EXPLODING;
    if (mBoard)
        mBoard->ClearBoss();
    // Without an overlay nothing would ever set off the blast.
    if (!mMegasplosion)
        DeathBlast();
}

void TankBoss::DeathBlast()
{
    mCollidable = false;
    for (const auto& [name, part] : mPlacedParts)
        part->SetCollidable(false);
    if (mBoard)
        ClearArenaAhead(*mBoard);
    mState = STATE_DEAD;
    if (GameObject* player = Player())
        player->SetInvulnerable(false);
    if (mBoard)
        mBoard->SetProgressFrozen(false);
    mMallet->mPlayerContact = false;
    RollBackWaves();
    if (mAnim) {
        mAnim->PlayLabel(false, "explode");
        // A zero-length update puts the "explode" label's first pose in place before
        // ThrowAnimChunks runs with "marker".
        mAnim->Update(0, true);
    }
    ThrowAnimChunks(*this, kChunkLayer, "marker");
    Boss::DeathBlast();
}

void TankBoss::RollBackWaves()
{
    PlayerProfile* profile = gGameApp ? gGameApp->mProfile : nullptr;
    if (!profile || !mBoard)
        return;
    // Never below zero: wave 25 becomes 14, and wave 7 becomes 0.
    const int wave = std::max(0, profile->GetInt("wavenum", 0) - kWavesRolledBack);
    profile->SetInt("wavenum", wave);
    Console::Printf(gConsole, "SetWaveNum %d", wave);
    mBoard->StartWave();
}

} // namespace AppLib
