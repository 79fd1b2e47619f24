/*
 * The leg's anim events are routed through AnimEvent. "prestomp" calls HoldPose on the parent
 * CrabBoss. "stomp" shakes the board, throws a crater burst at the leg's "stomppoint" and strikes
 * the player when the leg overlaps it. Update runs the object update and then the contact rule,
 * which it skips while the leg is shocked.
 */
#include "src/bosses/crabbossleg.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/bosses/crabboss.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <cstring>

namespace AppLib {

namespace {

constexpr uint32_t kPartFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;

} // namespace

CrabBossLeg::CrabBossLeg()
{
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mFlags = kPartFlags;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    mDamageFlags = FLAG_PLAYER_SHOT;
}

void CrabBossLeg::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // The cast makes a parent that is not a CrabBoss ignore "prestomp".
    if (event == "prestomp") {
        if (auto* boss = dynamic_cast<CrabBoss*>(mParent))
            boss->HoldPose();
    } else if (event == "stomp") {
        Stomp(anim);
    }
}

void CrabBossLeg::Stomp(AnimLib::Anim* anim)
{
    if (!mBoard)
        return;
    const float scale = ScreenScale();
    // For a 768-pixel board, the shake is 0.005 × 768 = 3.84 px, with a tuned 0.5 for the second
    // argument.
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
        GetTuningFloat(0, TUNING_KEY, 0.5f));
    Vec2 stompPoint;
    if (anim && anim->GetObjectPos(&stompPoint, "stomppoint") && mParent) {
        PlaySound("SOUND_EXPLOSION2", 0.0f, false, true);
        const Vec2 boss = mParent->GetWorldPos();
        const Vec2 origin = mParent->GetOrigin();
        // The boss's world position minus its origin places the anim's (0, 0) in the world. The
        // marker and a tuned -70 (screen-scaled) are added to that; the right leg then adds 140,
        // for a net +70.
        float x = boss.x - origin.x + stompPoint.x + GetTuningFloat(0, TUNING_KEY, -70.0f) * scale;
        const float y = boss.y - origin.y + stompPoint.y + GetTuningFloat(0, TUNING_KEY, 60.0f) * scale;
        if (mIsRightLeg)
            x += GetTuningFloat(0, TUNING_KEY, 140.0f) * scale;
        ThrowCraterBurst(*this, { x, y });
    }
    // The strike does not depend on the marker being found.
    if (OverlapsPlayer())
        StrikePlayer();
}

void CrabBossLeg::BeginNamedDraw(IGraphicsDevice* /*device*/, AnimLib::AnimCallbackInfo* info)
{
    // Only the marker named exactly "groundtrack" is suppressed; every other named part draws.
    if (info->name && std::strcmp(info->name, "groundtrack") == 0)
        info->mode = AnimLib::AnimCallbackInfo::kSuppress;
}

void CrabBossLeg::Update()
{
    GameObject::Update();
    if (!IsShocked())
        UpdatePlayerContact();
}

void CrabBossLeg::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
