/*
 * Forms the base of the widget tree. Each container keeps its children in a list sorted by
 * ascending z-order; the start of the list is drawn first and so lies behind. Children share their
 * container's WidgetManager pointer, and attach and detach run through whole subtrees so the
 * manager drops its references before a widget leaves. UpdateAll walks children with a member
 * iterator that Unlink advances whenever the child under it is erased. DrawAll flushes pending
 * overlays, draws this node, then draws each visible child under a translation to the child's
 * origin.
 */
#include "appframework/widgetcontainer.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/widget.h"
#include "appframework/widgetmanager.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace AppLib {

Rect WidgetContainer::GetRect()
{
    return Rect(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::Intersects(WidgetContainer* other)
{
    const Rect mine = GetRect();
    const Rect theirs = other->GetRect();
    return theirs.x + theirs.width > mine.x && theirs.y + theirs.height > mine.y
        && theirs.x < mine.x + mine.width && theirs.y < mine.y + mine.height;
}

void WidgetContainer::AddWidget(Widget* widget)
{
    // Adding a widget already present does nothing, so a child never appears twice.
    if (HasWidget(widget))
        return;
    // With the end as hint, a new widget lands after every sibling of equal z-order, in front of
    // them.
    InsertByZOrder(mWidgets, mWidgets.end(), widget);
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    if (mWidgetManager) {
        widget->AddedToManager(mWidgetManager);
        mWidgetManager->RehupMouse();
    }
}

void WidgetContainer::RemoveWidget(Widget* widget)
{
    if (!HasWidget(widget))
        return;
    // Detaching first lets the manager drop its references while the widget's parent link is still
    // set.
    DetachFromManager(widget);
    widget->mParent = nullptr;
    // Looked up again: the detach hooks may have changed the list.
    const auto position = Find(widget);
    if (position != mWidgets.end())
        Unlink(position);
}

bool WidgetContainer::HasWidget(Widget* widget)
{
    return Find(widget) != mWidgets.end();
}

void WidgetContainer::DisableWidget(Widget* /*widget*/) { }

void WidgetContainer::RemoveAllWidgets(bool deleteWidgets, bool recurse)
{
    while (!mWidgets.empty()) {
        // Always takes the current front, because each RemoveWidget shortens the list; the child
        // is emptied and deleted only after it has left this list.
        Widget* child = mWidgets.front();
        RemoveWidget(child);
        if (recurse)
            child->RemoveAllWidgets(deleteWidgets, recurse);
        if (deleteWidgets)
            delete child;
    }
}

void WidgetContainer::SetFocus(Widget* /*widget*/) { }

void WidgetContainer::SetZOrder(int zOrder)
{
    mZOrder = zOrder;
}

int WidgetContainer::GetZOrder()
{
    return mZOrder;
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b)
{
    // The search is depth-first through nested children, so a is below b when a is met before b in
    // drawing order.
    return FindFirstOf(a, b) == Found::A;
}

void WidgetContainer::BringToFront(Widget* widget)
{
    // A hint at the end or the start makes the widget the frontmost or rearmost within its own
    // z-order.
    Reinsert(widget, [this] { return mWidgets.end(); });
}

void WidgetContainer::BringToBack(Widget* widget)
{
    Reinsert(widget, [this] { return mWidgets.begin(); });
}

void WidgetContainer::PutBehind(Widget* widget, Widget* reference)
{
    Reinsert(widget, [this, reference] { return Find(reference); });
}

void WidgetContainer::PutInFront(Widget* widget, Widget* reference)
{
    Reinsert(widget, [this, reference] {
        const auto position = Find(reference);
        // One past the reference inserts after it, provided the z-orders allow it.
        return position == mWidgets.end() ? position : std::next(position);
    });
}

Point WidgetContainer::GetAbsPos()
{
    Point position { mX, mY };
    if (mParent) {
        // Adds each ancestor's offset recursively, giving a position in the root's coordinates.
        const Point parent = mParent->GetAbsPos();
        position.x += parent.x;
        position.y += parent.y;
    }
    return position;
}

void WidgetContainer::AddedToManager(WidgetManager* manager)
{
    // Iterates over a copy so hooks that change this list do not disturb the loop; each child gets
    // the manager before its own hook runs.
    for (Widget* child : std::vector<Widget*>(mWidgets.begin(), mWidgets.end())) {
        child->mWidgetManager = manager;
        child->AddedToManager(manager);
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager)
{
    for (Widget* child : std::vector<Widget*>(mWidgets.begin(), mWidgets.end())) {
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        // The modal widget is cleared only when it is this container itself.
        if (child->mWidgetManager && child->mWidgetManager->GetModalWidget() == this)
            child->mWidgetManager->SetModalWidget(nullptr);
        child->mWidgetManager = nullptr;
    }
    if (manager->mPopupWidget == this)
        manager->mPopupWidget = nullptr;
}

void WidgetContainer::Update()
{
    ++mUpdateCount;
}

void WidgetContainer::UpdateAll()
{
    if (!mWidgetManager)
        return;
    // Update runs at most once per manager update count, even if UpdateAll is reached twice in one
    // pass.
    if (mLastUpdateStamp != mWidgetManager->mUpdateCount) {
        mLastUpdateStamp = mWidgetManager->mUpdateCount;
        Update();
    }
    mUpdatePosition = mWidgets.begin();
    while (mUpdatePosition != mWidgets.end()) {
        mUpdatePositionMoved = false;
        (*mUpdatePosition)->UpdateAll();
        if (!mUpdatePositionMoved)
            ++mUpdatePosition;
    }
    // A pass over this node that started inside a child's update has just
    // walked to the end; the outer pass must not step past it.
    mUpdatePositionMoved = true;
}

void WidgetContainer::Draw(IGraphicsDevice* /*device*/) { }

void WidgetContainer::DrawAll(IGraphicsDevice* device)
{
    // Overlays deferred at lower priorities are drawn before this node when its priority is higher
    // than the lowest one pending.
    if (mWidgetManager && mDrawPriority > mWidgetManager->mLowestOverlayPriority)
        mWidgetManager->FlushOverlays(device, mDrawPriority);
    // A leaf draws without the Begin/EndWidgetDraw bracket.
    if (mWidgets.empty()) {
        Draw(device);
        return;
    }
    device->BeginWidgetDraw();
    Draw(device);
    device->EndWidgetDraw();

    // Sorted by the z-orders as they are now, and safe from changes to the
    // child list while the children draw.
    WidgetList snapshot;
    for (Widget* child : mWidgets)
        InsertByZOrder(snapshot, snapshot.end(), child);
    for (Widget* child : snapshot) {
        if (!child->mVisible)
            continue;
        Matrix3 translation;
        // Children draw in their own coordinates; the translation is popped after each child.
        translation.Translate(static_cast<float>(child->mX), static_cast<float>(child->mY));
        device->PushTransform(translation, true);
        child->DrawAll(device);
        device->PopTransform();
    }
}

Widget* WidgetContainer::GetWidgetById(int id)
{
    // Only direct children are searched, and the first match wins.
    const auto found
        = std::find_if(mWidgets.begin(), mWidgets.end(), [id](Widget* child) { return child->mId == id; });
    return found == mWidgets.end() ? nullptr : *found;
}

void WidgetContainer::InsertByZOrder(WidgetList& list, WidgetList::iterator hint, Widget* widget)
{
    const int zOrder = widget->GetZOrder();
    auto position = hint;
    if (position != list.end()) {
        while (position != list.end() && (*position)->GetZOrder() < zOrder)
            ++position;
        // Going forward from the hint skips lower z-orders. Inserting there is allowed at the list
        // start or before an equal z-order, which places the widget at the back of its z-order.
        if (position != list.end() && (position == list.begin() || (*position)->GetZOrder() == zOrder)) {
            list.insert(position, widget);
            return;
        }
    }
    // Backward from the end or from a sibling of higher z-order: directly
    // after the nearest sibling that is not higher.
    while (position != list.begin()) {
        const auto previous = std::prev(position);
        // Example: for z-orders [0, 3, 5] with a hint on the 5 and a new z-order of 0, the walk
        // passes 3 and stops after the first 0.
        if ((*previous)->GetZOrder() <= zOrder)
            break;
        position = previous;
    }
    list.insert(position, widget);
}

WidgetContainer::WidgetList::iterator WidgetContainer::Find(Widget* widget)
{
    return std::find(mWidgets.begin(), mWidgets.end(), widget);
}

void WidgetContainer::Unlink(WidgetList::iterator position)
{
    // When the update walk points at the erased child, the iterator is moved off it and flagged so
    // UpdateAll does not step again.
    if (position == mUpdatePosition) {
        ++mUpdatePosition;
        mUpdatePositionMoved = true;
    }
    mWidgets.erase(position);
}

template <typename ChooseHint> void WidgetContainer::Reinsert(Widget* widget, ChooseHint chooseHint)
{
    const auto position = Find(widget);
    if (position == mWidgets.end())
        return;
    // Unlinking before the hint is chosen means the hint is never an iterator to the moved widget
    // itself.
    Unlink(position);
    InsertByZOrder(mWidgets, chooseHint(), widget);
    widget->ZOrderChanged();
}

void WidgetContainer::DetachFromManager(Widget* widget)
{
    WidgetManager* manager = widget->mWidgetManager;
    if (!manager)
        return;
    // Children are detached before their parent, deepest first, so each widget leaves the manager
    // after its subtree.
    for (Widget* child : std::vector<Widget*>(widget->mWidgets.begin(), widget->mWidgets.end()))
        DetachFromManager(child);
    manager->DisableWidget(widget);
    widget->RemovedFromManager(manager);
    widget->mWidgetManager = nullptr;
}

WidgetContainer::Found WidgetContainer::FindFirstOf(Widget* a, Widget* b)
{
    for (Widget* child : mWidgets) {
        if (child == a)
            return Found::A;
        if (child == b)
            return Found::B;
        // Descendants of a child are searched before that child's later siblings.
        const Found found = child->FindFirstOf(a, b);
        if (found != Found::Neither)
            return found;
    }
    return Found::Neither;
}

} // namespace AppLib
