// The shell shop's update, drawing and input, in their least form until
// the shop sells: the anims play, the panel follows the shelf, the shop and
// its keeper are drawn, and done leaves.

#include "src/shellstore.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/systemmanager.h"
#include "src/gameapp.h"
#include "src/shellstorebutton.h"

namespace AppLib {

void ShellStore::Update()
{
    const float dt = mApp->GetSystem().GetUpdateInterval();
    for (AnimLib::Anim* anim : { mShopAnim, mKeeperAnim, mParticlesAnim }) {
        if (anim)
            anim->Update(dt, false);
    }
    PlaceButtonPanel();
}

void ShellStore::Draw(IGraphicsDevice* device)
{
    device->SetColor(Color(255, 255, 255, 255));
    // Each anim's origin at the middle of the shop.
    Matrix3 centre;
    centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    for (AnimLib::Anim* anim : { mShopAnim, mKeeperAnim }) {
        if (anim)
            anim->Draw(device, &centre);
    }
}

bool ShellStore::KeyChar(char16_t character)
{
    if (character == u'\r' && mDoneButton && mDoneButton->mVisible)
        ButtonClick(SHELLSHOP_DONE);
    return true;
}

void ShellStore::ButtonClick(int id)
{
    if (id == SHELLSHOP_DONE)
        mApp->ScreenDone(this);
    UpdatePrices();
}

} // namespace AppLib
