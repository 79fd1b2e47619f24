/*
 * Implements the angler limb. The constructor makes it collide with nothing and damage only
 * cloaked objects, so DoDamage runs only against those, and there it decloaks them instead of
 * harming them. TakeHit is empty, and CanBeHitBy accepts only cloaked attackers. The draw
 * callbacks switch the device to additive mode for "light" placements and back to normal when each
 * one ends.
 */
#include "src/legs/angler.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/objectfactory.h"

#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(Angler);

namespace {

constexpr int kDrawModeNormal = 0;
constexpr int kDrawModeAdditive = 1;

// A placement whose name begins with "light" glows.
bool IsLight(const AnimLib::AnimCallbackInfo* info)
{
    // A placement without a name is never a light; comparing only five characters matches any name
    // that starts with "light", such as "light2".
    return info->name && std::strncmp(info->name, "light", 5) == 0;
}

} // namespace

Angler::Angler()
{
    mDamage = 0;
    mCollideFlags = 0;
    mDamageFlags = FLAG_CLOAKED;
    mFlags |= FLAG_ALL_CONTACTS;
    SetSeesCloaked(true);
}

void Angler::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/tentacle_angler.m5k");
    if (mAnim) {
        // The speed is 1 plus a random offset in the tuned range, by default -0.5 to 0.15, so each
        // angler idles at a pace from 0.5 to 1.15.
        mAnim->mSpeed = 1.0f
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.5f), GetTuningFloat(0, TUNING_KEY, 0.15f));
        mAnim->PlayLabel(true, "idle");
    }
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    mPreviewScale = { GetTuningFloat(0, TUNING_KEY, 0.9f), GetTuningFloat(0, TUNING_KEY, 0.7f) };
}

void Angler::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (IsLight(info))
        device->SetDrawMode(kDrawModeAdditive);
    else
        Krelleg::BeginNamedDraw(device, info);
}

void Angler::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (IsLight(info))
        device->SetDrawMode(kDrawModeNormal);
}

std::pair<int, int> Angler::GetAnimSize()
{
    const std::pair<int, int> size = GameObject::GetAnimSize();
    const float factor = GetTuningFloat(0, TUNING_KEY, 1.0f);
    return { static_cast<int>(static_cast<float>(size.first) * factor),
        static_cast<int>(static_cast<float>(size.second) * factor) };
}

void Angler::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    // An object that is already fading in is skipped, so a contact repeated over several updates
    // does not restart its decloak.
    if (other && other->IsCloaked() && !other->IsDecloaking())
        other->Decloak(true, false, true);
}

void Angler::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

bool Angler::CanBeHitBy(GameObject* attacker)
{
    // Tests the attacker's FLAG_CLOAKED type bit rather than its current cloak state; a null
    // attacker is refused.
    return attacker && (attacker->mFlags & FLAG_CLOAKED);
}

void Angler::StampImage(Image* target)
{
    // Calls GameObject's version by name, passing over Krelleg's.
    GameObject::StampImage(target);
}

} // namespace AppLib
