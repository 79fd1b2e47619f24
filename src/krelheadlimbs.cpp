// The head's ring of limbs: the limbs the profile lists, made by class name
// and placed about the head, the helmet it wears and the webbing look of
// its anim.

#include "src/krelhead.h"

#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 6.2831855f;
// Profile leg kinds are compared with this: when the profile lists exactly two limbs and both are
// of this kind, the pair is mirrored.
constexpr const char* kTentacle = "tentacle";
// The object of the head's anim the helmet sits on.
constexpr const char* kHelmetPlace = "SNAILSHELL";
// The webbing and overlay looks of the head's anim.
constexpr const char* kCityLook[] = { "webbing_city", "overlay_city" };
constexpr const char* kOceanLook[] = { "webbing_ocean3and4", "overlay_ocean3and4" };

} // namespace

// ---------------------------------------------------------------------------
// Making and clearing limbs

Krelleg* Krelhead::CreateLimb(int slot, bool insert, std::string className)
{
    // Slots run 0..size when inserting and 0..size-1 when replacing. A negative slot passes this
    // check and gets no angle and no list entry, yet it still becomes a child of the head.
    const int size = static_cast<int>(mLimbs.size());
    if (slot > size || (!insert && slot == size))
        return nullptr;
    GameObject* created = GetObjectFactory().CreateObjectByName(className, true, false);
    // A made object that is not a limb is deleted here rather than returned.
    auto* limb = dynamic_cast<Krelleg*>(created);
    if (!limb) {
        delete created;
        return nullptr;
    }
    limb->mSlotIndex = slot;
    limb->SetScale(GetScale());
    if (slot >= 0) {
        // The angle uses the count from before any insertion. Current and target angles are set
        // alike, so the new limb starts in its place without turning.
        const float angle = GetLimbAngle(slot, size);
        limb->mCurrentAngle = angle;
        limb->mTargetAngle = angle;
        if (insert)
            mLimbs.insert(mLimbs.begin() + slot, limb);
        else
            mLimbs[static_cast<size_t>(slot)] = limb;
    }
    // The limb turns about its left edge, at the height of its anim's
    // origin.
    if (limb->GetAnim())
        limb->SetOrigin(0.0f, limb->GetOrigin().y);
    // A limb made while the head has the crush-proof flag carries that flag too.
    limb->SetOwner(this);
    if (mFlags & FLAG_GROUND_CRUSH_PROOF)
        limb->AddFlags(FLAG_GROUND_CRUSH_PROOF);
    AddChild(limb);
    limb->SetAttackEnabled(false);
    return limb;
}

// Limbs are marked dead before they are removed. The loop after that removes every other child as
// well, the helmet among them, which is why mHelmet is cleared along with the list.
void Krelhead::ClearLimbs()
{
    for (Krelleg* limb : mLimbs) {
        if (!limb)
            continue;
        limb->SetDead(true);
        RemoveChild(limb, true);
    }
    while (!mChildren.empty())
        RemoveChild(mChildren.front(), true);
    mHelmet = nullptr;
    mLimbs.clear();
}

// ---------------------------------------------------------------------------
// The ring from the profile

void Krelhead::SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies)
{
    // Without a profile the ring stays as it is.
    PlayerProfile* profile = Profile();
    if (!profile)
        return;
    const int count = profile->GetLegTypeCount();
    for (int slot = 0; slot < count; ++slot) {
        // A slot whose limb cannot be made stops the whole sync, so placement, webbing, helmet and
        // buddies stay as they were.
        if (!SyncSlot(slot, profile->GetLegType(slot), announce))
            return;
    }
    // A pair of tentacles is mirrored.
    if (count == 2 && profile->GetLegType(0) == kTentacle && profile->GetLegType(1) == kTentacle) {
        // Both entries are non-null here, since SyncSlot only returns true after keeping or making
        // a limb.
        mLimbs[0]->SetFlipY(false);
        mLimbs[1]->SetFlipY(true);
    }
    for (int slot = 0; slot < count; ++slot)
        PlaceLimb(slot);
    // The webbing is chosen after the ring is filled, because the look depends on the limb count.
    UpdateWebbing();
    WearProfileHelmet(*profile);
    PlaceAndResetLimbs();
    if (snapAngles) {
        for (Krelleg* limb : mLimbs) {
            if (limb)
                limb->mCurrentAngle = limb->mTargetAngle;
        }
    }
    // A zero step keeps the heading but wraps it into 0..2pi and, on a street, sets the same
    // position again. Update then places the limbs, the ground height and the helmet for this
    // frame.
    RollStep(0.0f);
    Update();
    if (syncBuddies) {
        RemoveAllBuddies();
        // A copy: a buddy's making may touch the profile's lists.
        const PlayerProfile::StringList buddies = profile->GetOwnedBuddies();
        for (const std::string& buddy : buddies)
            AddBuddyByName(buddy);
    }
}

// Keeps the slot's limb when its info group matches the kind and only renews its target angle.
// Otherwise it replaces the limb with a new one made by that class name, and returns false with a
// message when the factory cannot make it.
bool Krelhead::SyncSlot(int slot, const std::string& kind, bool announce)
{
    const size_t index = static_cast<size_t>(slot);
    Krelleg* kept = index < mLimbs.size() ? mLimbs[index] : nullptr;
    // Info groups compare exactly: the profile's kinds are lower case.
    if (kept && kept->GetInfoGroup() == kind) {
        kept->mTargetAngle = GetLimbAngle(slot);
        return true;
    }
    // Growing the list with null entries makes index < size, so CreateLimb's replace check passes.
    if (index >= mLimbs.size())
        mLimbs.resize(index + 1, nullptr);
    else if (kept)
        RemoveChild(kept, true);
    // The removed limb is queued for deletion: its entry must not outlive
    // it, whatever happens next.
    mLimbs[index] = nullptr;
    Krelleg* limb = CreateLimb(slot, false, kind);
    if (!limb) {
        gGameApp->GetSystem().ShowMessage(StrFormat("Unable to create leg type '%s'", kind.c_str()));
        return false;
    }
    if (announce)
        limb->RefreshAnim();
    return true;
}

// ---------------------------------------------------------------------------
// Ring geometry

float Krelhead::GetLimbAngle(int slot, int count)
{
    // A count of -1 stands for the current list size.
    if (count == -1)
        count = static_cast<int>(mLimbs.size());
    if (slot >= count)
        return -1.0f;
    // Example: with a count of 4, slots 0..3 get -pi/2, 0, pi/2 and pi. With a count of 2 they get
    // 0 and pi, with no quarter turn. A slot at or past the count gets -1.
    float angle = static_cast<float>(slot) * (kTwoPi / static_cast<float>(count));
    if (count >= 3)
        angle += -kPi / 2.0f;
    return angle;
}

Vec2 Krelhead::RingCentre(size_t count)
{
    // Fewer limbs sit lower below the head: the default share of the head radius is 0.55 for two,
    // 0.42 for three and 0.36 otherwise. With radius 100, three limbs and mLegCenterY 10, the
    // centre is 52 down.
    const double below = count == 2 ? GetTuningDouble(0, TUNING_KEY, 0.55)
        : count == 3                ? GetTuningDouble(0, TUNING_KEY, 0.42)
                                    : GetTuningDouble(0, TUNING_KEY, 0.36);
    return { GetTuningFloat(0, TUNING_KEY, 0.0f) * mHeadRadius,
        static_cast<float>(below * static_cast<double>(mHeadRadius) + static_cast<double>(mLegCenterY)) };
}

void Krelhead::PlaceLimb(int slot)
{
    Krelleg* limb = mLimbs[static_cast<size_t>(slot)];
    if (!limb)
        return;
    const size_t count = mLimbs.size();
    // The target angle is renewed here, but rotation and position use the current angle, so a limb
    // that is still turning is drawn where it is now.
    limb->mTargetAngle = GetLimbAngle(slot, static_cast<int>(count));
    const Vec2 centre = RingCentre(count);
    const float ring = GetTuningFloat(0, TUNING_KEY, 0.3f) * mHeadRadius;
    const float angle = limb->mCurrentAngle;
    limb->SetAngle(angle);
    // Screen y grows downward, hence the minus: with a ring of 30 and a current angle of -pi/2,
    // the limb sits 30 below the centre.
    limb->SetPos({ centre.x + ring * std::cos(angle), centre.y - ring * std::sin(angle) });
}

void Krelhead::PlaceAndResetLimbs()
{
    for (size_t slot = 0; slot < mLimbs.size(); ++slot) {
        PlaceLimb(static_cast<int>(slot));
        if (mLimbs[slot])
            mLimbs[slot]->ResetScale();
    }
}

int Krelhead::GetNumLegs()
{
    return static_cast<int>(mLimbs.size());
}

// ---------------------------------------------------------------------------
// The helmet

void Krelhead::SetHelmet(const std::string& helmetType)
{
    // Only a helmet that is still alive is removed. The id kept below lets LiveHelmet notice when
    // the object has gone.
    if (GameObject* worn = LiveHelmet())
        RemoveChild(worn, true);
    mHelmet = nullptr;
    // An empty type leaves the head bare.
    if (helmetType.empty())
        return;
    GameObject* helmet = GetObjectFactory().CreateObjectByName(helmetType, true, false);
    if (!helmet)
        return;
    mHelmet = helmet;
    mHelmetId = helmet->mId;
    AddChild(helmet);
    helmet->SetVisible(true);
}

void Krelhead::WearProfileHelmet(PlayerProfile& profile)
{
    // This is read before the helmet is made, since the killed flag decides the helmet's hit
    // points.
    const bool killed = profile.GetBool("playerkilled", false);
    SetHelmet(profile.GetHelmetType());
    GameObject* helmet = LiveHelmet();
    if (!helmet)
        return;
    // A creature that died gets its helmet back whole.
    helmet->GameObject::SetHitPoints(killed ? helmet->mMaxHitPoints : profile.GetHelmetHitPoints());
    // The shown stage is set to the real one, so the next hit shows a new stage only when the
    // level changes.
    if (auto* worn = dynamic_cast<KrelHelmet*>(helmet)) {
        worn->mShownDamageLevel = worn->GetDamageLevel();
        worn->UpdateDamageAnim();
    }
}

std::string Krelhead::GetHelmetName()
{
    GameObject* helmet = LiveHelmet();
    return helmet ? helmet->GetInfoGroup() : std::string();
}

GameObject* Krelhead::LiveHelmet()
{
    // The pointer is kept only while the live object found by the stored id is that same pointer;
    // otherwise it is dropped and null is returned.
    if (mHelmet && FindLiveObject(mHelmetId) != mHelmet)
        mHelmet = nullptr;
    return mHelmet;
}

void Krelhead::PlaceHelmet()
{
    GameObject* helmet = LiveHelmet();
    // Without the head's anim the helmet stays where it is.
    if (!helmet || !mAnim)
        return;
    Matrix3 place;
    // The helmet's position is read from the named object's matrix, less the anim's origin.
    mAnim->GetObjectMatrix(kHelmetPlace, &place);
    const Vec2* origin = mAnim->GetOrigin();
    helmet->SetPosXY(place.m[2] - origin->x, place.m[5] - origin->y);
}

// ---------------------------------------------------------------------------
// The webbing

void Krelhead::UpdateWebbing()
{
    if (!mAnim)
        return;
    // The ocean look needs both the crush-proof flag and three or four limbs; every other case
    // gets the city look. The unused look is hidden before the chosen one is shown.
    const bool ocean = (mFlags & FLAG_GROUND_CRUSH_PROOF) && (mLimbs.size() == 3 || mLimbs.size() == 4);
    for (const char* name : ocean ? kCityLook : kOceanLook)
        mAnim->HideObject(name);
    for (const char* name : ocean ? kOceanLook : kCityLook)
        mAnim->ShowObject(name);
}

} // namespace AppLib
