#include "appframework/drivers/windows/graphicsdriver.h"

bool GraphicsDevice::Redraw()
{
    return mReady;
}

bool GraphicsDevice::Present()
{
    return mReady;
}
