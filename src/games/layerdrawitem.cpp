#include "src/games/layerdrawitem.h"

#include "appframework/systemmanager.h"
#include "src/gameapp.h"

namespace AppLib {

void LayerDrawItem::Update()
{
    if (mAnim)
        mAnim->Update(gGameApp->GetSystem().GetUpdateInterval(), false);
    // By index: a child's update may change the list.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->Update();
}

void LayerDrawItem::Draw(IGraphicsDevice* device)
{
    Matrix3 transform;
    transform.Translate(mPos.x, mPos.y);
    if (mAnim)
        mAnim->Draw(device, &transform);
    // Each child at its offset from the picture, as a parent draws its
    // children.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        Matrix3 offset;
        offset.Translate(mChildren[i]->GetPos().x, mChildren[i]->GetPos().y);
        const Matrix3 childTransform = transform * offset;
        mChildren[i]->DrawAt(device, &childTransform);
    }
}

} // namespace AppLib
