/*
 * Forwards the capture widget's pointer events unchanged to its owner; with no owner every event
 * is dropped, and moves are also dropped in gamepad input mode.
 */
#include "src/mousecapture.h"

#include "appframework/widgetmanager.h"

void MouseCapture::MouseMove(int x, int y)
{
    if (mOwner && !PadDrives())
        mOwner->MouseMove(x, y);
}

void MouseCapture::MouseDown(int x, int y, int button, int clickCount)
{
    if (mOwner)
        mOwner->MouseDown(x, y, button, clickCount);
}

void MouseCapture::MouseUp(int x, int y, int button)
{
    if (mOwner)
        mOwner->MouseUp(x, y, button);
}

// False while the widget is in no manager, so moves then pass.
bool MouseCapture::PadDrives() const
{
    return mWidgetManager && mWidgetManager->mInputMode == AppLib::WidgetManager::kInputGamepad;
}
