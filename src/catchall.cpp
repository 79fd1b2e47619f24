/*
 * Gives the invisible catch-all widget its behaviour: no update, no visible drawing, and a
 * listener call on each press.
 */
#include "src/catchall.h"

#include "appframework/graphicsdevice.h"

namespace AppLib {

void CatchAll::Update() { }

void CatchAll::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
}

void CatchAll::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    if (mListener)
        mListener->CatchAllClicked();
}

} // namespace AppLib
