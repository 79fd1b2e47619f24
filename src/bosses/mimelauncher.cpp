/*
 * Loads the backpack launcher's anim, starting idle and unarmed, and skips its update while
 * shocked. Its anim's "launch" event fires a pair of zap missiles from the backpack's missile
 * points, aimed either side of the player. A volley needs the owner to be alive, on a board, and
 * to have a player.
 */
#include "src/bosses/mimelauncher.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/missile.h"

#include <string>

namespace AppLib {

void MimeLauncher::Load()
{
    SetAnimByName("images/bosses/mimeboss/mimeboss_backpack.m5k");
    PlayAnim("idle", true);
    mState = STATE_UNARMED;
}

void MimeLauncher::Update()
{
    if (!IsShocked())
        GameObject::Update();
}

void MimeLauncher::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "launch")
        FireZapVolley();
}

void MimeLauncher::FireZapVolley()
{
    // Without a live owner, a board or a player, no missiles are fired and no sound plays.
    GameObject* boss = GetLiveOwner();
    BaseGame* board = boss ? boss->mBoard : nullptr;
    if (!board || !board->mPlayer)
        return;
    const float scale = ScreenScale();
    const Vec2 player = board->mPlayer->GetPos();
    const float targetY = static_cast<float>(board->GetGroundY()) - GetTuningFloat(0, TUNING_KEY, 70.0f);
    const struct {
        const char* point;
        Vec2 fallback;
        float aimOffset;
    } shots[2] = {
        { "missile1", { 40, -100 }, GetTuningFloat(0, TUNING_KEY, 200.0f) },
        { "missile2", { 20, -100 }, GetTuningFloat(0, TUNING_KEY, -200.0f) },
    };
    for (const auto& shot : shots) {
        auto* missile = dynamic_cast<Missile*>(GetObjectFactory().CreateObjectByName("zapmissile", true, false));
        // A missile the factory fails to create is skipped, and the other one still fires.
        if (!missile)
            continue;
        Vec2 point;
        if (mAnim && mAnim->GetObjectPos(&point, shot.point)) {
            // Anim points lie in the anim's own space about its origin.
            const Vec2 at = GetWorldPos();
            const Vec2 origin = GetOrigin();
            missile->SetPosXY(at.x + point.x - origin.x,
                at.y + point.y - origin.y + GetTuningFloat(0, TUNING_KEY, 10.0f) * scale);
        } else {
            // The fallback offset is taken from mPos, not from the world position.
            missile->SetPosXY(mPos.x + shot.fallback.x, mPos.y + shot.fallback.y);
        }
        // The target height is 70 unscaled pixels above the ground line.
        missile->mTargetPos = { player.x + shot.aimOffset, targetY };
        board->AddObject(missile, true);
    }
    // The sound plays even if neither missile was created.
    PlaySound("SOUND_MISSILE", 0.0f, false, true);
}

} // namespace AppLib
