/*
 * Maps gamepad buttons to directions and keeps focus links between widgets: tab order is a cycle
 * through mTabNext and mTabPrev, which FirstFocusableAlong walks, skipping widgets that cannot
 * take focus.
 */
#include "appframework/focuslinks.h"

#include "appframework/widget.h"

#include <set>

namespace AppLib {

namespace {

constexpr int kFirstDirectionButton = 16;
constexpr int kLastDirectionButton = 27;

} // namespace

PadDirection PadDirectionOf(int button)
{
    if (button < kFirstDirectionButton || button > kLastDirectionButton)
        return PadDirection::kNone;
    // Button 21 gives (21 - 16) % 4 = 1, kDown, which is the left stick's down.
    return static_cast<PadDirection>((button - kFirstDirectionButton) % 4);
}

bool IsSideways(PadDirection direction)
{
    return direction == PadDirection::kLeft || direction == PadDirection::kRight;
}

Widget* FirstFocusableAlong(Widget* from, Widget* Widget::*link)
{
    std::set<Widget*> visited;
    // A ring of widgets that cannot take focus would loop forever; insert fails on a repeat, and
    // that ends the walk.
    for (Widget* candidate = from->*link; candidate && visited.insert(candidate).second;
         candidate = candidate->*link) {
        if (candidate->mMouseVisible && candidate->mWidgetManager && candidate->mVisible)
            return candidate;
    }
    return nullptr;
}

void LinkTabOrder(const std::vector<Widget*>& order)
{
    std::vector<Widget*> ring;
    for (Widget* widget : order) {
        if (widget)
            ring.push_back(widget);
    }
    // The modulo links the last widget back to the first, and a single widget links to itself.
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i]->mTabNext = ring[(i + 1) % ring.size()];
        ring[(i + 1) % ring.size()]->mTabPrev = ring[i];
    }
}

void InsertIntoTabRing(Widget* member, Widget* widget)
{
    Widget* next = member->mTabNext ? member->mTabNext : member;
    member->mTabNext = widget;
    widget->mTabPrev = member;
    widget->mTabNext = next;
    next->mTabPrev = widget;
}

} // namespace AppLib
