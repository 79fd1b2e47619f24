#pragma once

#include <vector>

namespace AppLib {

class Widget;

// The direction of a gamepad button: buttons 16 to 27 are the pad's, the
// left stick's and the right stick's directions, four each in this order;
// every other button has none.
enum class PadDirection { kUp, kDown, kRight, kLeft, kNone };
PadDirection PadDirectionOf(int button);
// Left or right, the directions that step a horizontal control.
bool IsSideways(PadDirection direction);

// The first widget along the link from `from` (that one not included) that
// can take the focus: visible, mouse-visible and in a managed tree. Null
// when there is none. Hidden widgets may link to each other in a ring;
// each is looked at once.
Widget* FirstFocusableAlong(Widget* from, Widget* Widget::*link);

// Links the widgets into one ring for Tab (in the order given) and
// Shift+Tab (the other way round); null entries are left out. Hidden
// widgets may stay in the ring: Tab passes over them while they are.
void LinkTabOrder(const std::vector<Widget*>& order);
// Puts the widget into the tab ring of member, right after it (a member
// without links is a ring of its own).
void InsertIntoTabRing(Widget* member, Widget* widget);

} // namespace AppLib
