#include "src/creditsexplosion.h"

#include "appframework/tuning.h"

namespace AppLib {

namespace {

constexpr const char* kBlastAnim = "images/explosion/daddy_explosion";

} // namespace

CreditsExplosion::CreditsExplosion()
    : CreditsExplosion(kBlastAnim)
{
}

CreditsExplosion::CreditsExplosion(const std::string& animName)
{
    SetAnimByName(animName);
    // Bound anims stand still: this one plays once from its first frame.
    if (mAnim) {
        mAnim->mListener = this;
        mAnim->GotoFrame(0, false);
        mAnim->ApplyCenterMarker();
    }
    mZOrder = GetTuningInt(0, TUNING_KEY, 30);
}

CreditsExplosion::~CreditsExplosion() = default;

void CreditsExplosion::AnimDone(AnimLib::Anim* /*anim*/)
{
    SetDead(true);
}

} // namespace AppLib
