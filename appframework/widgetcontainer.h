#pragma once

#include "appframework/point.h"
#include "appframework/rect.h"

#include <list>

class IGraphicsDevice;

namespace AppLib {

class Widget;
class WidgetManager;

// A node of the widget tree: a rectangle in the parent's coordinates, a
// z-order, a draw priority and the child widgets, with the passes that update
// and draw a subtree. Children are not owned: removing a child or destroying
// the container never deletes it. Main thread only.
class WidgetContainer {
public:
    // Kept sorted by z-order ascending (front-most last); equal z-orders keep
    // their insertion order.
    using WidgetList = std::list<Widget*>;

    WidgetContainer() = default;
    virtual ~WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    // {x, y, width, height}.
    virtual Rect GetRect();
    // Both rectangles overlap with positive area; touching edges do not count.
    virtual bool Intersects(WidgetContainer* other);
    // Inserts the widget by z-order in front of every child of equal z-order
    // and gives it this node's manager; nothing when it already is a child.
    virtual void AddWidget(Widget* widget);
    // Detaches a direct child from the manager and unlinks it; nothing for
    // any other widget. The widget is not deleted.
    virtual void RemoveWidget(Widget* widget);
    // The widget is a direct child.
    virtual bool HasWidget(Widget* widget);
    // The manager drops every reference it holds to the widget; nothing here.
    virtual void DisableWidget(Widget* widget);
    // Removes every child, first to last; with recurse each child's own
    // children first, with deleteWidgets the child is deleted afterwards.
    virtual void RemoveAllWidgets(bool deleteWidgets, bool recurse);
    // Moves the input focus; only the manager does anything here.
    virtual void SetFocus(Widget* widget);
    // Stores the z-order without moving this node among its siblings: the
    // list order follows at the next insertion or reorder, the draw order at
    // once.
    virtual void SetZOrder(int zOrder);
    virtual int GetZOrder();
    // a comes before b in a depth-first walk of this subtree, so a is drawn
    // beneath b; false when neither is found.
    virtual bool IsBelow(Widget* a, Widget* b);
    // Re-insert a direct child in front of / behind every sibling of equal
    // z-order, then tell it through ZOrderChanged.
    virtual void BringToFront(Widget* widget);
    virtual void BringToBack(Widget* widget);
    // Re-insert a direct child directly before / after the reference
    // sibling, as far as the z-orders permit, then tell it.
    virtual void PutBehind(Widget* widget, Widget* reference);
    virtual void PutInFront(Widget* widget, Widget* reference);
    // The position in screen coordinates.
    virtual Point GetAbsPos();
    // This node joined the manager's tree: hands the manager down to every
    // child. Screens build their children here and call the base.
    virtual void AddedToManager(WidgetManager* manager);
    // This node is leaving the manager's tree: every child is dropped by the
    // manager and told. May run more than once for one removal.
    virtual void RemovedFromManager(WidgetManager* manager);
    // Per-update logic; the base counts the updates.
    virtual void Update();
    // Runs Update at most once per manager update, then the same pass over
    // every child, hidden ones included.
    virtual void UpdateAll();
    // Draws this node in its own coordinates; nothing here.
    virtual void Draw(IGraphicsDevice* device);
    // Draws this node, then its visible children by their current z-order.
    virtual void DrawAll(IGraphicsDevice* device);

    // The first direct child with the id, or null.
    Widget* GetWidgetById(int id);

    WidgetList mWidgets;
    // The manager of the tree this node is in, null outside a managed tree;
    // the manager's own points to itself.
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    // The manager's update count at which this node last ran Update.
    int mLastUpdateStamp = 0;
    // Incremented by the base Update.
    int mUpdateCount = 0;
    // The rectangle, in the parent's coordinates.
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    // Deferred overlays of lower priority are drawn before this node.
    int mDrawPriority = 0;
    // Sort key among siblings; lower is drawn first (beneath).
    int mZOrder = 0;

protected:
    // Inserts widget into list keeping it sorted by GetZOrder, starting the
    // search at hint (a member of list or its end).
    static void InsertByZOrder(WidgetList& list, WidgetList::iterator hint, Widget* widget);

private:
    WidgetList::iterator Find(Widget* widget);
    // Erases a child, moving a running update pass on when it stands there.
    void Unlink(WidgetList::iterator position);
    // Unlinks a direct child and inserts it again from the hint that
    // chooseHint picks in the list without it; nothing for other widgets.
    template <typename ChooseHint> void Reinsert(Widget* widget, ChooseHint chooseHint);
    // Detaches widget's subtree from its manager, deepest first.
    static void DetachFromManager(Widget* widget);
    enum class Found { Neither, A, B };
    // Which of a and b comes first in the depth-first walk of this subtree.
    Found FindFirstOf(Widget* a, Widget* b);

    // Where the running update pass stands, and whether a removal or
    // reorder has already moved it on to the next child.
    WidgetList::iterator mUpdatePosition = mWidgets.end();
    bool mUpdatePositionMoved = false;
};

} // namespace AppLib
