#pragma once

#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"

#include <vector>

namespace AppLib {
class Widget;
}

// Keys as the window delivers them to a widget manager, for tests that
// drive a screen by the keyboard alone.

// The key goes down, the character it types (none for 0) follows, the key
// comes up.
inline void PressKey(AppLib::WidgetManager& widgets, int virtualKey, char16_t character = 0)
{
    widgets.KeyDown(virtualKey);
    if (character != 0)
        widgets.KeyChar(character);
    widgets.KeyUp(virtualKey);
}

// The widgets Tab gives the focus to, pressed again and again from the
// focus widget until the focus comes back to it (that one not repeated) or
// stays, or after 100 presses.
inline std::vector<AppLib::Widget*> TabRound(AppLib::WidgetManager& widgets)
{
    constexpr int kMostPresses = 100;
    constexpr char16_t kTabCharacter = 9;
    AppLib::Widget* start = widgets.mFocusWidget;
    std::vector<AppLib::Widget*> visited;
    for (int press = 0; press < kMostPresses; ++press) {
        AppLib::Widget* before = widgets.mFocusWidget;
        PressKey(widgets, Platform::KeyTab, kTabCharacter);
        if (widgets.mFocusWidget == start || widgets.mFocusWidget == before)
            break;
        visited.push_back(widgets.mFocusWidget);
    }
    return visited;
}
