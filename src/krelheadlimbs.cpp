// The head's ring of limbs, in its least form: the limbs the profile lists
// are made by class name and placed about the head every step, the attack
// switch reaches them, and the head draws them in its two passes. The full
// head (its centre offset, helmet and webbing looks) replaces this.

#include "src/krelhead.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 6.2831855f;
// The named groups of the head's anim after which the back parts of the
// limbs are drawn.
constexpr const char* kWebPrefix = "web";

// Whether the factory makes objects of the class. The kinds the profile
// names that the game does not have yet are passed over without a word.
bool IsRegistered(const std::string& className)
{
    return GetObjectFactory().GetObjectClassIndex(className) >= 0;
}

Matrix3 TranslationTo(Vec2 position)
{
    Matrix3 matrix;
    matrix.Translate(position.x, position.y);
    return matrix;
}

} // namespace

void Krelhead::LoadParms()
{
    PlayerObject::LoadParms();
    gGameApp->mParmStore->GetBoolParm("Game", "Krel draw arms", &mDrawArms);
}

void Krelhead::SetProfile(PlayerProfile* profile)
{
    PlayerObject::SetProfile(profile);
    SyncLimbsWithProfile(true, true, true);
}

void Krelhead::SetAttackEnabled(bool enable, bool refresh)
{
    PlayerObject::SetAttackEnabled(enable, refresh);
    for (Krelleg* limb : mLimbs) {
        if (!limb)
            continue;
        limb->SetAttackEnabled(enable);
        if (refresh)
            limb->RefreshAnim();
    }
}

// ---------------------------------------------------------------------------
// Making and clearing limbs

Krelleg* Krelhead::CreateLimb(int slot, bool insert, std::string className)
{
    GameObject* created = GetObjectFactory().CreateObjectByName(className, true, false);
    auto* limb = dynamic_cast<Krelleg*>(created);
    if (!limb) {
        delete created;
        return nullptr;
    }
    limb->mSlotIndex = slot;
    limb->SetScale(GetScale());
    if (slot >= 0) {
        const float angle = GetLimbAngle(slot, static_cast<int>(mLimbs.size()));
        limb->mCurrentAngle = angle;
        limb->mTargetAngle = angle;
        const size_t index = static_cast<size_t>(slot);
        if (insert)
            mLimbs.insert(mLimbs.begin() + static_cast<std::ptrdiff_t>(std::min(index, mLimbs.size())), limb);
        else if (index < mLimbs.size())
            mLimbs[index] = limb;
    }
    // The limb turns about its left edge, at the height of its anim's
    // origin.
    limb->SetOrigin(0.0f, limb->GetOrigin().y);
    limb->SetOwner(this);
    if (mFlags & FLAG_GROUND_CRUSH_PROOF)
        limb->AddFlags(FLAG_GROUND_CRUSH_PROOF);
    AddChild(limb);
    limb->SetAttackEnabled(false);
    return limb;
}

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
    mLimbs.clear();
}

void Krelhead::SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies)
{
    PlayerProfile* profile = mProfile;
    if (!profile)
        return;
    const int count = profile->GetLegTypeCount();
    for (int i = 0; i < count; ++i) {
        const std::string name = profile->GetLegType(i);
        const size_t index = static_cast<size_t>(i);
        Krelleg* kept = index < mLimbs.size() ? mLimbs[index] : nullptr;
        if (kept && kept->GetInfoGroup() == name) {
            kept->mTargetAngle = GetLimbAngle(i);
            continue;
        }
        if (index >= mLimbs.size())
            mLimbs.resize(index + 1, nullptr);
        else if (kept)
            RemoveChild(kept, true);
        mLimbs[index] = nullptr;
        // A kind that is not registered leaves its slot empty.
        if (!IsRegistered(name))
            continue;
        Krelleg* limb = CreateLimb(i, false, name);
        if (limb && announce)
            limb->RefreshAnim();
    }
    // A pair of tentacles is mirrored.
    if (count == 2 && profile->GetLegType(0) == "tentacle" && profile->GetLegType(1) == "tentacle"
        && mLimbs[0] && mLimbs[1]) {
        mLimbs[0]->SetFlipY(false);
        mLimbs[1]->SetFlipY(true);
    }
    PlaceAndResetLimbs();
    if (snapAngles) {
        for (Krelleg* limb : mLimbs) {
            if (limb)
                limb->mCurrentAngle = limb->mTargetAngle;
        }
    }
    if (syncBuddies) {
        RemoveAllBuddies();
        for (const std::string& buddy : profile->GetOwnedBuddies()) {
            if (IsRegistered(buddy))
                AddBuddyByName(buddy);
        }
    }
}

// ---------------------------------------------------------------------------
// The ring

float Krelhead::GetLimbAngle(int slot, int count)
{
    if (count == -1)
        count = static_cast<int>(mLimbs.size());
    if (slot >= count)
        return -1.0f;
    float angle = static_cast<float>(slot) * (kTwoPi / static_cast<float>(count));
    if (count >= 3)
        angle -= kPi / 2.0f;
    return angle;
}

void Krelhead::PlaceLimb(int slot)
{
    Krelleg* limb = mLimbs[static_cast<size_t>(slot)];
    if (!limb)
        return;
    const size_t count = mLimbs.size();
    limb->mTargetAngle = GetLimbAngle(slot, static_cast<int>(count));
    const double below = count == 2 ? GetTuningDouble(0, TUNING_KEY, 0.55)
        : count == 3                ? GetTuningDouble(0, TUNING_KEY, 0.42)
                                    : GetTuningDouble(0, TUNING_KEY, 0.36);
    const float radius = GetHeadRadius();
    const float ring = GetTuningFloat(0, TUNING_KEY, 0.3f) * radius;
    const float angle = limb->mCurrentAngle;
    limb->SetAngle(angle);
    limb->SetPos({ GetTuningFloat(0, TUNING_KEY, 0.0f) * radius + ring * std::cos(angle),
        static_cast<float>(below * radius) - ring * std::sin(angle) });
}

void Krelhead::PlaceAndResetLimbs()
{
    for (size_t slot = 0; slot < mLimbs.size(); ++slot) {
        PlaceLimb(static_cast<int>(slot));
        if (mLimbs[slot])
            mLimbs[slot]->ResetScale();
    }
}

// ---------------------------------------------------------------------------
// Drawing

void Krelhead::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->SetColorRGBA(255, 255, 255, 255);
    PlayerObject::DrawAt(device, parentTransform);
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->SetVisible(true);
    }
    if (!mDrawArms || !mVisible)
        return;
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->mOriginX += static_cast<int>(mShakeOffset.x);
    device->mOriginY += static_cast<int>(mShakeOffset.y);
    Matrix3 world;
    GetWorldTransform(&world);
    DrawLimbs(device, &world, true);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
}

void Krelhead::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!mDrawArms || !info->name || std::strncmp(info->name, kWebPrefix, std::strlen(kWebPrefix)) != 0)
        return;
    Matrix3 world;
    GetWorldTransform(&world);
    DrawLimbs(device, &world, false);
    // The plain drawing of the children that follows leaves them out.
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->SetVisible(false);
    }
}

void Krelhead::DrawLimbs(IGraphicsDevice* device, const Matrix3* parent, bool secondPass)
{
    for (size_t first : { 0, 1 }) {
        for (size_t slot = first; slot < mLimbs.size(); slot += 2) {
            Krelleg* limb = mLimbs[slot];
            if (!limb)
                continue;
            const Matrix3 placed = *parent * TranslationTo(limb->GetPos());
            limb->SetVisible(true);
            limb->DrawLimb(device, &placed, secondPass);
        }
    }
}

} // namespace AppLib
