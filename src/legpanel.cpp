/*
 * Builds the lab's button panel: an outer widget whose only child at first is an inner ButtonPanel
 * that holds the grid's buttons. The inner panel clips its drawing to a view band sized from the
 * screen, marks which children are hoverable, and eases its y toward a scroll target on each
 * update. Resize passes the outer size down. CreateButtonPanel deletes every child and starts a
 * fresh, empty inner panel, so any pointers into the old grid must be dropped at the same time.
 */
#include "src/legpanel.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

// A length written for a screen 768 pixels high, truncated.
int Scaled(float length)
{
    // Truncates toward zero; for example 825 at a scale of 1.5 gives 1237.
    return static_cast<int>(length * ScreenScale());
}

} // namespace

// ---------------------------------------------------------------------------
// The inner panel

LegPanel::ButtonPanel::ButtonPanel()
{
    const float screenHeight = static_cast<float>(gGameApp->GetSystem().GetScreenHeight());
    // The x is the tuned value used directly as pixels (default 0), while y and height are
    // fractions of the screen height; on a 768-high screen the defaults 0.02 and 0.83 give y 15
    // and height 637.
    mViewRect = Rect(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.0f)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.02f) * screenHeight),
        gGameApp->GetSystem().GetScreenWidth(),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.83f) * screenHeight));
}

LegPanel::ButtonPanel::~ButtonPanel()
{
    RemoveAllWidgets(true, false);
}

void LegPanel::ButtonPanel::Update()
{
    Widget::Update();
    // The pad has no pointer: it rests on the panel, where the hover
    // checks of the buttons find no stale spot.
    if (mWidgetManager && mWidgetManager->mInputMode == WidgetManager::kInputGamepad) {
        mWidgetManager->mLastMouseX = Scaled(825.0f);
        mWidgetManager->mLastMouseY = Scaled(500.0f);
    }
    const int absY = GetAbsPos().y;
    const int viewTop = mViewRect.y;
    const int viewBottom = mViewRect.y + mViewRect.height;
    for (Widget* child : mWidgets) {
        const int top = child->mY + absY;
        // A child counts only when its top and bottom both lie inside the band; the bottom must be
        // strictly above viewBottom, so a child that ends exactly on the bottom edge is not
        // hoverable.
        child->mMouseVisible = top >= viewTop && top + child->mHeight < viewBottom;
    }
    if (mY != mScrollTargetY) {
        // Each update closes a quarter of the gap, truncated; from 0 toward 100 it goes 25, then
        // 43, and so on, and once the gap is under 4 in either direction the step truncates to 0
        // and y snaps to the target, so the easing always ends.
        const int step = static_cast<int>(static_cast<float>(mScrollTargetY - mY) * 0.25f);
        mY = step == 0 ? mScrollTargetY : mY + step;
    }
}

void LegPanel::ButtonPanel::DrawAll(IGraphicsDevice* device)
{
    // The clip in force before drawing is restored afterward, so the band clip does not carry over
    // to widgets drawn later.
    mSavedClip = device->GetClipRect();
    device->SetClipRectR(mViewRect);
    Widget::DrawAll(device);
    device->ClearClipRect();
    device->SetClipRectR(mSavedClip);
}

// ---------------------------------------------------------------------------
// The panel

LegPanel::LegPanel()
{
    mButtonPanel = new ButtonPanel();
    AddWidget(mButtonPanel);
}

LegPanel::~LegPanel()
{
    RemoveAllWidgets(true, false);
}

void LegPanel::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    if (mButtonPanel)
        mButtonPanel->Resize(mButtonPanel->mX, mButtonPanel->mY, width, height);
}

void LegPanel::CreateButtonPanel()
{
    RemoveAllWidgets(true, false);
    // Every button was just deleted with the old panel, so the list and the advertisement pointer
    // are cleared before anything can reach them.
    mButtons.clear();
    mNextItemButton = nullptr;
    mButtonPanel = new ButtonPanel();
    AddWidget(mButtonPanel);
    mColumns = 0;
}

} // namespace AppLib
