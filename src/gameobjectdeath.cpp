// Death of game objects: the explosions, debris specks and smoke a
// destroyed object throws, the timed chain of explosions bosses and scripted
// deaths play, the nuclear blast, the ring of bubbles an explosion throws
// under water, and the explosion sound with its shared rate limit. Death
// does not remove the object: its kill delay runs out in the update, and
// the board removes it and drops its loot.

#include "src/gameobject.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/smokeemitter.h"

#include <cmath>

namespace AppLib {

uint32_t GameObject::sLastExplosionSoundTime = 0;

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

// Particle layers and depths of the effects.
constexpr int kExplosionLayer = 33;
constexpr int kExplosionDepth = 37;
constexpr int kDebrisLayer = 34;
constexpr int kSmokeLayer = 35;
constexpr int kTrailLayer = 34;
constexpr int kNuclearDepth = 34;

SystemManager& GameSystem()
{
    return gGameApp->GetSystem();
}

// The explosion class of an explosion level: 0 small, 2 large, any other
// the normal one.
const char* ExplosionClassName(int level)
{
    switch (level) {
    case 0:
        return "BabyExplosion";
    case 2:
        return "DaddyExplosion";
    default:
        return "BasicExplosion";
    }
}

// A new object of the class, loaded; null when the class is unknown. Quiet:
// an effect that cannot be made is left out, the game goes on.
GameObject* CreateEffect(const char* className)
{
    return GetObjectFactory().CreateObjectByName(className, true, true);
}

} // namespace

// ---------------------------------------------------------------------------
// Death

void GameObject::Die(GameObject* /*killer*/)
{
    if (!mBoard)
        return;
    const Vec2 world = GetWorldPos();

    for (int i = 0; i < mExplosionLevel; ++i) {
        const float scale
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.85f), GetTuningFloat(0, TUNING_KEY, 1.0f));
        auto* explosion
            = dynamic_cast<BasicExplosion*>(Explode(scale, i == 0 ? 0.0f : 1.0f, mDeathExplosionLevel));
        if (!explosion)
            continue;
        if (i == 0)
            explosion->mSoundKind = mSmallDeathSound ? 2 : 1;
        explosion->mExplosionVolume = mExplosionVolume;
        // The explosions go off about a tenth of a second apart.
        if (explosion->mStage == 0) {
            const float gap
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f));
            explosion->mStageTimer = static_cast<float>(i) * gap + GetTuningFloat(0, TUNING_KEY, 0.01f);
        }
    }

    EmitDebris(world);

    const int smoke = RandomInt(GetTuningInt(0, TUNING_KEY, 10)) + GetTuningInt(0, TUNING_KEY, 5);
    EmitSmoke(smoke, nullptr);
}

void GameObject::EmitDebris(Vec2 world)
{
    const float screenWidth = static_cast<float>(GameSystem().GetScreenWidth());
    const float spread = screenWidth / static_cast<float>(GetTuningInt(0, TUNING_KEY, 50));
    const float boardWidth = static_cast<float>(mBoard->mWidth);
    const float boardHeight = static_cast<float>(mBoard->mHeight);
    const ImageRef speck = gGameApp->GetImageIfPresent("IMAGE_SPECK");
    const int count = static_cast<int>(RandomFloatRange(10.0f, 25.0f));
    for (int i = 0; i < count; ++i) {
        auto* particle = new Particle(speck);
        particle->SetPos(
            { world.x + (RandomFloat(2.0f) - 1.0f) * spread, world.y + (RandomFloat(2.0f) - 1.0f) * spread });
        particle->mVelocity = { RandomFloatRange(-0.003f, 0.003f) * boardWidth,
            RandomFloatRange(-0.003f, 0.003f) * boardHeight };
        particle->mColor = Color(16, 16, 16, 255);
        particle->mGravity = 0;
        particle->mAngularVelocity = RandomFloatRange(-0.01f, 0.01f);
        particle->mAlphaRate = -RandomFloatRange(0.005f, 0.02f);
        particle->SetScaleUniform(RandomFloatRange(0.5f, 2.0f));
        particle->mScaleRate = 0;
        particle->mDelay = GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(i);
        particle->mVelocityFactorRate = -RandomFloatRange(0.0001f, 0.001f);
        mBoard->AddParticle(particle, kDebrisLayer);
    }
}

void GameObject::ConfigureSmoke(Particle* /*smoke*/) { }

void GameObject::DeathBlast() { }

void GameObject::SetKillDelay(float seconds)
{
    mKillDelay = seconds;
}

float GameObject::GetKillDelay()
{
    return mKillDelay;
}

bool GameObject::AlwaysDropsLoot()
{
    return false;
}

bool GameObject::IsNuclear()
{
    return false;
}

bool GameObject::IsGroundVehicle()
{
    return false;
}

// ---------------------------------------------------------------------------
// Explosions

int GameObject::GetExplosionLevel()
{
    return mExplosionLevel;
}

void GameObject::SetExplosionLevel(int level)
{
    mExplosionLevel = level;
}

float GameObject::GetExplosionScale()
{
    return mExplosionScale;
}

void GameObject::SetExplosionScale(float scale)
{
    mExplosionScale = scale;
}

Vec2* GameObject::GetExplosionPoint(Vec2* out, float spread)
{
    *out = GetWorldPos();
    if (spread != 0) {
        const float angle = RandomFloatRange(0.0f, kTwoPi);
        const float distance = GetRadius()
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.5f))
            * spread;
        out->x += std::cos(angle) * distance;
        out->y += std::sin(angle) * distance;
    }
    return out;
}

GameObject* GameObject::Explode(float scale, float spread, int level)
{
    // A board that takes no particles would delete the explosion at once:
    // nothing is made then, and nothing handed back.
    if (!mBoard || !mBoard->mParticlesOn)
        return nullptr;
    GameObject* made = CreateEffect(ExplosionClassName(level));
    auto* explosion = dynamic_cast<Particle*>(made);
    if (!explosion) {
        delete made;
        return nullptr;
    }
    explosion->SetScaleUniform(mExplosionScale * scale);
    Vec2 point;
    explosion->SetPos(*GetExplosionPoint(&point, spread));
    explosion->SetAngle(RandomFloatRange(0.0f, kTwoPi));
    explosion->SetZOrder(kExplosionDepth);
    mBoard->AddParticle(explosion, kExplosionLayer);
    // Every explosion throws a puff or two of smoke.
    EmitSmoke(RandomInt(GetTuningInt(0, TUNING_KEY, 2)) + GetTuningInt(0, TUNING_KEY, 1), nullptr);
    return explosion;
}

void GameObject::QueueExplosions(int level, int count)
{
    for (int i = 0; i < count; ++i)
        mPendingExplosions.push_back(level);
}

void GameObject::UpdateExplosionQueue()
{
    if (mExplosionTimer > 0)
        mExplosionTimer -= StepSeconds();
    if (mPendingExplosions.empty() || mExplosionTimer > 0)
        return;
    const int level = mPendingExplosions.front();
    mPendingExplosions.erase(mPendingExplosions.begin());
    Explode(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.9f), GetTuningFloat(0, TUNING_KEY, 1.1f)), 1.0f,
        level);
    mExplosionTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.35f), GetTuningFloat(0, TUNING_KEY, 0.4f));
}

void GameObject::SpawnNuclearExplosion()
{
    if (!mBoard)
        return;
    // The object goes with its next update, blast or not.
    mKillDelay = StepSeconds();
    GameObject* blast = CreateEffect("NuclearExplosion");
    if (!blast)
        return;
    blast->SetZOrder(kNuclearDepth);
    mBoard->AddObject(blast, true);
    const float behind = GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.5f);
    const float angle = GetWorldAngle();
    const Vec2 world = GetWorldPos();
    blast->SetPos({ world.x - behind * std::cos(angle), world.y + behind * std::sin(angle) });
    blast->SetScaleUniform(mExplosionScale);
    mBoard->ShakeScreen(static_cast<float>(mBoard->mHeight) * GetTuningFloat(0, TUNING_KEY, 0.005f),
        GetTuningFloat(0, TUNING_KEY, 0.25f));
}

void GameObject::PlayExplosionSound(bool small)
{
    const uint32_t now = GameSystem().GetTickCount();
    if (now - sLastExplosionSoundTime < static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 200)))
        return;
    ParmStore& parms = *gGameApp->mParmStore;
    float minPitch = 0;
    float maxPitch = 0;
    parms.GetFloatParm("Game", "Explosion min pitch", &minPitch);
    parms.GetFloatParm("Game", "Explosion max pitch", &maxPitch);
    const float pitch = RandomFloatRange(minPitch, maxPitch);
    const char* sound
        = small ? "SOUND_EXPLOSION_SMALL" : (RandomBool() ? "SOUND_EXPLOSION" : "SOUND_EXPLOSION2");
    PlaySound(sound, pitch, false, true);
    sLastExplosionSoundTime = now;
}

void GameObject::EmitBubbles()
{
    if (!mBoard)
        return;
    const float screenScale = static_cast<float>(GameSystem().GetScreenHeight()) / 768.0f;
    const float spread = static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * screenScale;
    const int directions = RandomIntRange(GetTuningInt(0, TUNING_KEY, 9), GetTuningInt(0, TUNING_KEY, 16));
    const float first = RandomFloatRange(0.0f, kTwoPi);
    for (int d = 0; d < directions; ++d) {
        const float direction = first + static_cast<float>(d) * kTwoPi / static_cast<float>(directions);
        const int count = RandomIntRange(GetTuningInt(0, TUNING_KEY, 1), GetTuningInt(0, TUNING_KEY, 3));
        for (int i = 0; i < count; ++i) {
            auto* bubble = new SplosionBubble();
            bubble->Load();
            bubble->mOpacity = RandomFloatRange(0.25f, 1.0f);
            bubble->SetPos(
                { mPos.x + RandomFloatRange(-spread, spread), mPos.y + RandomFloatRange(-spread, spread) });
            bubble->SetSpeed(
                GetTuningFloat(0, TUNING_KEY, 4.0f) * screenScale * RandomFloatRange(0.1f, 1.2f));
            bubble->SetAngle(direction + RandomFloatRange(-0.01f, 0.01f));
            bubble->SetScaleUniform(RandomFloatRange(0.25f, 0.6f));
            bubble->SetZOrder(GetZOrder());
            bubble->mLifetime *= RandomFloatRange(0.5f, 2.0f);
            mBoard->AddObject(bubble, true);
        }
    }
}

// ---------------------------------------------------------------------------
// Smoke

void GameObject::EmitSmoke(int count, const Vec2* at)
{
    // Refused particles would be deleted at once, and a trail reads its puff
    // after handing it over.
    if (!mBoard || !mBoard->mParticlesOn || mParticlePlacements.empty())
        return;
    for (int i = 0; i < count; ++i) {
        const bool trail = SmokeTrailsDue();
        Vec2 point;
        float direction = 0;
        Particle* puff = MakeSmokePuff(SmokeRisesAll() || i < count / 2, at ? *at : *GetExplosionPoint(&point, 0.0f),
            &direction);
        ConfigureSmoke(puff);
        if (trail) {
            puff->SetScaleUniform(puff->GetScale().x * GetTuningFloat(0, TUNING_KEY, 1.0f));
            EmitSmokeTrail(*puff);
        }
        mBoard->AddParticle(puff, kSmokeLayer);
    }
}

bool GameObject::SmokeTrailsDue()
{
    return (mForceSmokeTrails || GetHitPoints() <= 0) && mSmokeTrails > 0;
}

bool GameObject::SmokeRisesAll()
{
    // A wreck's trails all rise unless it stays on the ground.
    return SmokeTrailsDue() && !IsGroundCrushProof();
}

Particle* GameObject::MakeSmokePuff(bool rises, Vec2 at, float* direction)
{
    // Bound as any object binds its anim, still and silent: a particle
    // made on the anim would play it once from the frame the copy shows,
    // and that frame's end would end the puff at once. The puff keeps the
    // first frame of one of the object's particle sequences.
    auto* puff = new Particle();
    puff->SetAnim(AnimLib::CloneAnim(mAnim));
    if (!mParticlePlacements.empty())
        puff->PlayAnim(
            mParticlePlacements[static_cast<size_t>(RandomInt(static_cast<int>(mParticlePlacements.size())))], true);
    if (AnimLib::Anim* anim = puff->GetAnim())
        anim->mSpeed = 0;
    puff->SetLifetime(0);
    puff->mAlpha = 1.0f;
    puff->mAlphaRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.0018f), GetTuningFloat(0, TUNING_KEY, -0.0035f));
    // Rising pieces fly in an upward fan, the others every way.
    if (rises) {
        *direction = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi, GetTuningFloat(0, TUNING_KEY, 0.75f) * kPi);
    } else {
        *direction = GetAngle()
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi, GetTuningFloat(0, TUNING_KEY, 2.0f) * kPi);
    }
    puff->mAngularVelocity = RandomFloatRange(-0.05f * kPi, 0.05f * kPi);
    puff->SetPos(at);
    const float speed = RandomFloatRange(1.0f, 4.5f);
    puff->mVelocity = { std::cos(*direction) * speed, -std::sin(*direction) * speed };
    puff->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -0.0f);
    puff->SetScaleUniform(RandomFloatRange(0.9f, 1.1f));
    puff->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
    const float boardHeight = mBoard ? static_cast<float>(mBoard->mHeight) : 0.0f;
    puff->mGravity = GetTuningFloat(0, TUNING_KEY, 0.00008f) * boardHeight;
    if (IsGroundCrushProof())
        puff->mGravity *= GetTuningFloat(0, TUNING_KEY, 0.3f);
    return puff;
}

void GameObject::EmitSmokeTrail(const Particle& puff)
{
    auto* emitter = new SmokeEmitter();
    if (IsGroundCrushProof())
        emitter->AddFlags(FLAG_GROUND_CRUSH_PROOF);
    emitter->mAlphaRate = puff.mAlphaRate;
    emitter->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.5f);
    emitter->SetPos(puff.mPos);
    emitter->mVelocity = puff.mVelocity;
    emitter->mVelocityFactorRate = puff.mVelocityFactorRate;
    emitter->mGravity = puff.mGravity;
    emitter->SetScaleUniform(0.001f);
    emitter->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.02f);
    emitter->SetMaxScaleUniform(puff.mScale.x * GetTuningFloat(0, TUNING_KEY, 0.2f));
    emitter->SetZOrder(kTrailLayer);
    mBoard->AddParticle(emitter, kTrailLayer);
    --mSmokeTrails;
}

} // namespace AppLib
