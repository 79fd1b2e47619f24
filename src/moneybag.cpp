#include "src/moneybag.h"

#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace {

constexpr const char* kChestAnim = "images/ui/moneychest.m5k";

} // namespace

MoneyBag::MoneyBag()
{
    MoneyBag::Load();
    PlayAnim("idle", true);
}

MoneyBag::~MoneyBag() = default;

void MoneyBag::Load()
{
    SetAnimByName(kChestAnim);
    if (mAnim)
        mAnim->mListener = this;
}

void MoneyBag::Open()
{
    if (mState == STATE_IDLE || mState == STATE_CLOSING) {
        PlayAnim("open", false);
        mState = STATE_OPENING;
    }
    mOpenTimer = GetTuningFloat(0, TUNING_KEY, 0.1f);
}

void MoneyBag::Update()
{
    GameObject::Update();
    if (mOpenTimer <= 0)
        return;
    mOpenTimer -= AppLib::gGameApp->GetSystem().GetUpdateInterval();
    if (mOpenTimer <= 0) {
        PlayAnim("close", false);
        mState = STATE_CLOSING;
    }
}

void MoneyBag::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_OPENING) {
        PlayAnim("open idle", true);
        mState = STATE_OPEN;
    } else if (mState == STATE_CLOSING) {
        mState = STATE_IDLE;
    }
}
