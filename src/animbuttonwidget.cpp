#include "src/animbuttonwidget.h"

#include "appframework/animlib/anim.h"
#include "appframework/widgetmanager.h"

namespace AppLib {

AnimButtonWidget::AnimButtonWidget(int id, ButtonListener* listener)
    : ButtonWidget(id, listener)
{
}

AnimButtonWidget::~AnimButtonWidget()
{
    SetAnim(nullptr);
}

void AnimButtonWidget::LoadAnim(const std::string& name)
{
    if (AnimLib::Anim* anim = AnimLib::GetAnim(name))
        SetAnim(anim);
}

void AnimButtonWidget::SetAnim(AnimLib::Anim* anim)
{
    if (mAnim)
        mAnim->Release();
    mAnim = anim;
    if (!mAnim)
        return;
    mAnim->Update(0.0f, true);
    Resize(mX, mY, static_cast<int>(mAnim->mBounds.w), static_cast<int>(mAnim->mBounds.h));
    mAnim->PlayLabel(true, "regular");
}

void AnimButtonWidget::Update()
{
    ButtonWidget::Update();
    if (mAnim && mWidgetManager)
        mAnim->Update(mWidgetManager->GetSystem().GetUpdateInterval());
}

void AnimButtonWidget::Draw(IGraphicsDevice* device)
{
    if (!mAnim)
        return;
    const AnimLib::FRect& bounds = mAnim->mBounds;
    mAnim->DrawAt(device, -static_cast<int>(bounds.x), -static_cast<int>(bounds.y), 1.0f, 0.0f);
}

} // namespace AppLib
