// How the lab draws itself, and the factory of its buttons.

#include "src/store.h"

#include "appframework/graphicsdevice.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"

namespace AppLib {

void Store::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    // The scene's placements draw the creature, the jars and the
    // decorations (storescene.cpp).
    mBGAnim->Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

AnimButtonWidget* CreateLabButton(int id, ButtonListener* listener, const std::u16string& label)
{
    auto* button = new AnimButtonWidget(id, listener);
    button->mLabel = label;
    button->SetFont(gGameApp->GetFont("FONT_BUTTON_LAB"));
    button->mLabelColor = Color(255, 255, 255, 255);
    button->SetStretchImage(false);
    return button;
}

} // namespace AppLib
