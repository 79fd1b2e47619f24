/*
 * Implements the base shot. Each update first runs the object update and then the countdown of the
 * lifetime and the off-screen limit, both of which mark the shot dead without an impact. After
 * that comes the ground line, which, like a collision, goes through Die so that Impact gets the
 * flight direction first.
 */
#include "src/projectile.h"

#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <cmath>

namespace AppLib {

Projectile::Projectile()
{
    mDamage = 0;
    mOwner = nullptr;
    mCollideFlags |= FLAG_WALL;
    AddDamageFlags(FLAG_WALL);
    mFlags = (mFlags & ~FLAG_PAIR_A) | FLAG_NOT_EDIBLE;
}

Projectile* Projectile::AsProjectile()
{
    return this;
}

void Projectile::Update()
{
    GameObject::Update();
    if (mLifetime > 0) {
        // A lifetime that starts at 0 never counts down. For example, 0.05 s with a 0.02 s
        // interval goes to 0.03, then 0.01, then -0.01, and the shot dies on the third update.
        mLifetime -= gGameApp->GetSystem().GetUpdateInterval();
        if (mLifetime <= 0)
            SetDead(true);
    }
    const float offScreenLimit = (mFlags & FLAG_PLAYER_SHOT) ? GetTuningFloat(0, TUNING_KEY, 0.5f)
                                                             : GetTuningFloat(0, TUNING_KEY, 3.0f);
    if (mOffScreenTime > offScreenLimit)
        SetDead(true);
    // Under water there is no ground; shots that hit buildings fly past it.
    if (!mBoard || (mFlags & FLAG_GROUND_CRUSH_PROOF) || (mCollideFlags & FLAG_WALL))
        return;
    if (GetPos().y >= static_cast<float>(mBoard->GetGroundY()))
        Die(nullptr);
}

void Projectile::OnCollide(Contact& contact)
{
    Die(contact.other);
}

void Projectile::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void Projectile::Die(GameObject* /*killer*/)
{
    const float angle = GetWorldAngle();
    // The heading becomes a unit vector with y negated, because screen y grows downward.
    const float direction[2] = { std::cos(angle), -std::sin(angle) };
    Impact(direction, true);
    SetDead(true);
}

void Projectile::Impact(const float /*direction*/[2], bool /*scatter*/) { }

void Projectile::SetLifetime(float seconds)
{
    mLifetime = seconds;
}

} // namespace AppLib
