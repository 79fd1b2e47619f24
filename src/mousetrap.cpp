/*
 * A button whose drawing does nothing, so it takes clicks unseen.
 */
#include "src/mousetrap.h"

MouseTrap::MouseTrap(int id, AppLib::ButtonListener* listener)
    : ButtonWidget(id, listener)
{
}

void MouseTrap::Draw(IGraphicsDevice* /*device*/) { }
