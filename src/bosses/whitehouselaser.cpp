/*
 * Runs a boss beam through idle, charging and firing. Charge shows the beam, makes it collidable
 * and plays "charge". The anim's "fire" event marks firing, and the anim's end while firing hides
 * the beam again. StopBeam puts the beam away from any state. Update forces idle once the owner
 * has no hit points left. Drawing wraps the base draw in the additive device mode and then
 * restores the normal one.
 */
#include "src/bosses/whitehouselaser.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"

namespace AppLib {

namespace {

// Device draw modes: DrawAt switches to the first one and back to the second.
constexpr int kAdditive = 1;
constexpr int kNormal = 0;

} // namespace

WhiteHouseLaser::WhiteHouseLaser()
{
    SetCollideFlags(FLAG_LIMB, false);
    SetDamageFlags(FLAG_LIMB);
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    // The last argument is the 20 that the header gives as the beam's damage.
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mTypeName = "whitehouse";
}

void WhiteHouseLaser::Load()
{
    SetAnimByName("images/bosses/whitehouse/mechforce1_beam.m5k");
    SetVisible(false);
    SetCollidable(false);
}

void WhiteHouseLaser::Charge()
{
    SetVisible(true);
    SetCollidable(true);
    if (mAnim)
        mAnim->PlayLabel(false, "charge");
    // Only the "fire" event moves the beam on from here; AnimDone ignores an end reached in this
    // state.
    mBeamState = BEAM_CHARGING;
}

void WhiteHouseLaser::StopBeam()
{
    if (mAnim)
        mAnim->Stop();
    StopAnimSounds();
    SetVisible(false);
    SetCollidable(false);
    mBeamState = BEAM_IDLE;
}

void WhiteHouseLaser::Update()
{
    GameObject* head = GetLiveOwner();
    // The check on the state means the "idle" loop starts once, when the owner dies, and is not
    // restarted every step.
    if (head && head->GetHitPoints() <= 0 && mBeamState != BEAM_IDLE) {
        mBeamState = BEAM_IDLE;
        if (mAnim)
            mAnim->PlayLabel(true, "idle");
    }
    // Skipping the base update while hidden or off screen leaves the anim where it stood.
    if (head && head->mOnScreen && mVisible)
        GameObject::Update();
}

void WhiteHouseLaser::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "fire")
        mBeamState = BEAM_FIRING;
}

void WhiteHouseLaser::AnimDone(AnimLib::Anim* /*anim*/)
{
    // An end that comes before any "fire" event leaves the beam shown and collidable.
    if (mBeamState != BEAM_FIRING)
        return;
    mBeamState = BEAM_IDLE;
    SetVisible(false);
    SetCollidable(false);
}

void WhiteHouseLaser::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->SetDrawMode(kAdditive);
    GameObject::DrawAt(device, parentTransform);
    // Restored so that objects drawn later are not drawn additively.
    device->SetDrawMode(kNormal);
}

// Hits, freezes and shakes are all ignored.
void WhiteHouseLaser::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void WhiteHouseLaser::Freeze(float /*seconds*/) { }

void WhiteHouseLaser::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
