#include "src/legs/nautilusbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(NautilusBuddy);

namespace {

constexpr const char* kAnim = "images/krel/buddies/NautilusBuddy.m5k";
constexpr const char* kSwirlPicture = "images/krel/buddies/swirl.png";
constexpr const char* kIcon = "images/minigames/nautilusbuddy_icon";
// The player's creature (0x2), facing by its heading (0x10000) and every
// contact of a tick handled (0x8000000).
constexpr uint32_t kNautilusFlags
    = GameObject::FLAG_LIMB | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_ALL_CONTACTS;
// Enemies and enemy shots.
constexpr uint32_t kNautilusMasks = GameObject::FLAG_ENEMY | GameObject::FLAG_ENEMY_SHOT;
constexpr int kNautilusDepth = 34;

} // namespace

NautilusBuddy::NautilusBuddy()
    : mSwirl(std::make_unique<GameObject>())
{
    SetUpKind(kNautilusDepth, kNautilusFlags, kNautilusMasks);
}

NautilusBuddy::~NautilusBuddy()
{
    // Deleted in the middle of an attack (its head dropped its buddies, the
    // level ended), it must not leave its captives disarmed and
    // invulnerable: a wave could never end.
    ReleaseCaptured();
    ClearCaptured();
    // The main anim goes with the object; the sleep marks are the
    // nautilus's.
    ReleaseSleepMarker();
}

void NautilusBuddy::Load()
{
    SetAnimByName(kAnim);
    PlayAnim("swimright", true);
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * ScreenScale());
    LoadSleepMarker();
    if (mAnim)
        mAnim->HideObject("bubble");
    mSwirl->SetAnimByName(kSwirlPicture);
    mSwirlFade = 0;
}

void NautilusBuddy::LoadParms()
{
    LoadKindParms();
}

void NautilusBuddy::AddedToBoard(BaseGame* board)
{
    JoinBoardNearOwner(board);
}

ImageRef NautilusBuddy::GetIconImage()
{
    return gGameApp->GetImageIfPresent(kIcon);
}

// ---------------------------------------------------------------------------
// The tick

void NautilusBuddy::Update()
{
    mParticles.Update();
    // The attack leaves the buddy awake: its cooldown counts through it.
    // One that has run out by the return wakes the sleeper a tick later.
    const bool counting = IsCountingDown();
    bool countDown = counting;
    if (mAttackPhase != PHASE_NONE) {
        StepAttack();
    } else {
        mSpinAngle = mAngle;
        if (mState == STATE_DEAD)
            SinkOrRiseWhileDead();
        countDown = counting || mState == STATE_RECHARGING;
    }
    if (countDown && RunCooldown())
        mHitList.clear();
    FollowAndDrift();
}

void NautilusBuddy::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_DEAD)
        return;
    ResumeSwimming("sleep_swimleft", "sleep_swimright");
}

// ---------------------------------------------------------------------------
// Drawing

void NautilusBuddy::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    if (mSwirl && mSwirlFade > 0) {
        device->SetColorRGBA(
            255, 255, 255, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 128.0f) * mSwirlFade));
        mSwirl->Draw(device);
        device->SetColorRGBA(255, 255, 255, 255);
    }
    mParticles.Draw(device);
    PlayerBuddy::DrawAt(device, parentTransform);
    DrawSleepMarker(device, parentTransform);
}

float NautilusBuddy::GetAngle()
{
    return mSpinAngle;
}

bool NautilusBuddy::GetFlipY()
{
    return false;
}

std::pair<int, int> NautilusBuddy::GetAnimSize()
{
    const int size = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
    return { size, size };
}

// ---------------------------------------------------------------------------
// Speed, shocks, touching enemies and being hit

void NautilusBuddy::SetSpeed(float speed)
{
    if (mAttackPhase == PHASE_NONE)
        PlayerBuddy::SetSpeed(speed);
}

void NautilusBuddy::SetTargetSpeed(float speed)
{
    if (mAttackPhase == PHASE_NONE)
        SetTargetSpeedUnlessAttacking(speed);
}

void NautilusBuddy::Shock(float seconds, GameObject* /*source*/)
{
    ShockOnce(seconds);
}

bool NautilusBuddy::IsShockable()
{
    return mAttackPhase == PHASE_NONE && !IsShocked();
}

std::string NautilusBuddy::DoCommand(const std::string& command)
{
    return AnswerCommand(command);
}

bool NautilusBuddy::CanDamage(GameObject* other, int flags)
{
    return CanDamageOnce(other, flags, mHitList);
}

void NautilusBuddy::DoDamage(Contact& contact)
{
    // During the attack only a power-up mine is hit (its own minigame).
    const bool mine = contact.other && (contact.other->mFlags & FLAG_PICKUP);
    if (mAttackPhase == PHASE_NONE || mine)
        DamageOnce(contact, mHitList);
}

void NautilusBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (!mBoard || mBoard->mPlayer != this || mState == STATE_DEAD)
        return;
    const bool fromMine = attacker && (attacker->mFlags & FLAG_PICKUP);
    if (!fromMine && (mAttackPhase != PHASE_NONE || gGameApp->IsInvincible()))
        return;
    TakeMinigameHit(attacker, damage, x, y, "deathleft", "deathright");
}

} // namespace AppLib
