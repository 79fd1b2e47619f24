// The compendium's folder base: the grid of stamps, their focus links, the
// selection, and the opening and closing animation.

#include "src/compendium.h"

#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace AppLib {

namespace {

// The done button's animation; both the done button and its font come from MakeButton.
constexpr const char* kButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kDoneFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kNameFont = "FONT_COMPENDIUM";
constexpr const char* kSmallFont = "FONT_COMPENDIUM_SMALL";
// Character code of the Escape key, the only key that KeyChar handles.
constexpr char16_t kEscape = 27;
// The pad button that closes the folder, as a click on done does.
constexpr int kPadBack = 1;
// Stands for "no stamp that way" in the column and row distances.
constexpr int kFar = 1000;
constexpr float kPi = 3.14159265358979f;

const Color kWhite(255, 255, 255, 255);

// Truncates toward zero rather than rounding: 2.9 gives 2 and -2.9 gives -2. Every scaled pixel
// value in the panel passes through here.
int Trunc(float value)
{
    return static_cast<int>(value);
}

// A widget can take the focus only when it is both visible and mouse-visible; the focus-link
// repair uses this test.
bool Reachable(const Widget* widget)
{
    return widget->mVisible && widget->mMouseVisible;
}

// The first reachable widget met walking from the widget along the link;
// null when none is. A ring of links is walked once.
Widget* FirstReachable(Widget* from, Widget* Widget::*link)
{
    std::set<Widget*> visited;
    // The visited set ends the walk at the first repeated widget, so a closed loop of links cannot
    // spin forever.
    for (Widget* widget = from; widget && visited.insert(widget).second; widget = widget->*link) {
        if (Reachable(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

// The scale spline starts flat at 1, so the panel draws at full size until SetVisible replaces it
// with the opening curve.
Compendium::Panel::Panel(GameApp* app)
    : mApp(app)
{
    mScaleSpline.AddPoint({ 0.0f, 1.0f, 1.0f });
    mScaleSpline.AddPoint({ 1.0f, 1.0f, 1.0f });
    // Depth comes from tuning and defaults to 1; each stamp defaults to 2.
    mZOrder = GetTuningInt(0, TUNING_KEY, 1);
}

Compendium::Panel::~Panel()
{
    // Deletes the child widgets one level deep.
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

AnimButtonWidget* Compendium::Panel::MakeButton(int id, const char* font, const char* labelKey)
{
    auto* button = new AnimButtonWidget(id, this);
    if (Font* face = mApp->GetFont(font)) {
        button->SetFont(face);
        // The label inset is a tuned fraction of the font's line spacing. Without the font, the
        // button keeps its default font and inset.
        button->mLabelInsetTop
            = Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(face->GetLineSpacing()));
    }
    button->LoadAnim(kButtonAnim);
    button->mLabel = GetLocalizedString(labelKey);
    button->mLabelColor = kWhite;
    button->SetColor(0, kWhite);
    button->SetColor(1, kWhite);
    return button;
}

// Adds a design length, scaled to the screen, to a pixel origin. For example, origin 80, length
// 344 and scale 0.5 give 80 + 172 = 252.
int Compendium::Panel::Offset(int origin, float length)
{
    return Trunc(static_cast<float>(origin) + length * ScreenScale());
}

void Compendium::Panel::DrawFittedPicture(IGraphicsDevice* device, Image* picture, const Rect& box)
{
    // Without this check, an empty picture would cause a division by zero below.
    if (picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    // Scales uniformly by the smaller ratio and centres the result. A 400x100 picture in a 200x100
    // box gets fit = min(0.5, 1) = 0.5, so it is drawn 200x50 and moved down by 25.
    const float fit = std::min(static_cast<float>(box.width) / static_cast<float>(picture->GetWidth()),
        static_cast<float>(box.height) / static_cast<float>(picture->GetHeight()));
    const int width = Trunc(static_cast<float>(picture->GetWidth()) * fit);
    const int height = Trunc(static_cast<float>(picture->GetHeight()) * fit);
    device->DrawImageRect(
        picture, Rect(box.x + box.width / 2 - width / 2, box.y + box.height / 2 - height / 2, width, height));
}

void Compendium::Panel::DrawName(
    IGraphicsDevice* device, const std::u16string& name, const Rect& box, int y, float maxWidth, float rise)
{
    const float s = ScreenScale();
    Font* font = mApp->GetFont(kNameFont);
    // A name wider than the scaled maxWidth switches to the small font and is raised by rise. If
    // the large font is missing, nothing is drawn at all.
    if (font && font->StringWidth(name) > Trunc(maxWidth * s)) {
        font = mApp->GetFont(kSmallFont);
        y = Trunc(static_cast<float>(y) - rise * s);
    }
    if (!font)
        return;
    device->SetFont(font);
    // Centred horizontally in the box; y is the text line's position as given.
    device->DrawString(name, box.width / 2 - font->StringWidth(name) / 2 + box.x, y);
}

void Compendium::Panel::DrawPageHead(IGraphicsDevice* device, const CompendiumEntry& entry, const Rect& box,
    float nameWidth, float nameRise, float descriptionWidth)
{
    const float s = ScreenScale();
    // mDetailX and mDetailY are refreshed by Update, so this needs at least one Update before it
    // is drawn.
    DrawFittedPicture(device, mEntryImage.Get(), box);
    device->SetColorRGBA(0, 0, 0, 255);
    DrawName(device, entry.mDisplayName, box, Offset(mDetailY, 344.0f), nameWidth, nameRise);
    // The description is drawn in white by DrawWrapped, whatever colour the name used, wrapped
    // below the name and centred.
    DrawWrapped(device, kSmallFont, entry.mDescription,
        Rect(Offset(mDetailX, 55.0f), Offset(mDetailY, 380.0f), Trunc(descriptionWidth * s), Trunc(100.0f * s)),
        true);
}

void Compendium::Panel::DrawWrapped(
    IGraphicsDevice* device, const char* font, const std::u16string& text, const Rect& area, bool centred)
{
    Font* face = mApp->GetFont(font);
    if (!face)
        return;
    Rect covered;
    // Text is clipped to the panel's own bounds. The area actually covered is written to a local
    // variable that is then discarded.
    face->DrawStringInRect(covered, device, text, area, kWhite, Rect(0, 0, mWidth, mHeight), centred, false, true);
}

// ---------------------------------------------------------------------------
// Joining and leaving the widget tree

void Compendium::Panel::AddedToManager(WidgetManager* manager)
{
    // The base call comes first. The grid metrics below are tuned design values scaled to the
    // screen.
    Widget::AddedToManager(manager);
    const float k = ScreenScale();
    mGridLeft = Trunc(GetTuningFloat(0, TUNING_KEY, 65.0f) * k);
    mGridTop = Trunc(GetTuningFloat(0, TUNING_KEY, 125.0f) * k);
    mColumnSpacing = Trunc(GetTuningFloat(0, TUNING_KEY, 125.0f) * k);
    mRowSpacing = Trunc(GetTuningFloat(0, TUNING_KEY, 125.0f) * k);

    mDoneButton = MakeButton(kDoneButtonId, kDoneFont, "done");
    // The right margin is an unscaled tuned integer, while the top offset is scaled.
    mDoneButton->Move(mWidth - mDoneButton->mWidth - GetTuningInt(0, TUNING_KEY, 40),
        Trunc(GetTuningFloat(0, TUNING_KEY, 20.0f) * k));
    AddWidget(mDoneButton);
}

void Compendium::Panel::RemovedFromManager(WidgetManager* manager)
{
    // The done button is unlinked before RemoveAllWidgets, so that call does not delete it; it
    // goes to the app's deferred delete instead.
    if (mDoneButton) {
        mApp->DeferDeleteWidget(mDoneButton);
        RemoveWidget(mDoneButton);
        mDoneButton = nullptr;
    }
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
    Widget::RemovedFromManager(manager);
    // RemoveAllWidgets has already deleted the stamps, so this only drops the now-invalid
    // pointers.
    mStamps.clear();
}

// ---------------------------------------------------------------------------
// The grid

void Compendium::Panel::CreateStamps(int count)
{
    // Replaces any earlier grid. Each old stamp is removed from the children and deleted before
    // the new grid is built.
    for (ItemStamp* stamp : mStamps) {
        RemoveWidget(stamp);
        delete stamp;
    }
    mStamps.clear();

    const float k = ScreenScale();
    int x = mGridLeft;
    int y = mGridTop;
    int column = 0;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        auto* stamp = new ItemStamp(this);
        // A stamp's id is its index, and SelectEntry uses it as the entry key.
        stamp->mId = i;
        stamp->Move(x, y);
        stamp->mRow = row;
        stamp->mColumn = column;
        // Each stamp gets a random jitter, ±5 pixels by default, which Draw adds to the stamp's
        // centre.
        stamp->mOffsetX = RandomIntRange(GetTuningInt(0, TUNING_KEY, -5), GetTuningInt(0, TUNING_KEY, 5));
        stamp->mOffsetY = RandomIntRange(GetTuningInt(0, TUNING_KEY, -5), GetTuningInt(0, TUNING_KEY, 5));
        // Nine stamps in ten lean a little, one in ten more.
        float lean = GetTuningFloat(0, TUNING_KEY, 0.05f) * kPi;
        // Assuming RandomInt(10) yields 0 to 9, the full tilt of up to 0.05π radians applies only
        // on a 0; otherwise the range is a quarter of that.
        if (RandomInt(10) != 0)
            lean *= 0.25f;
        stamp->mTilt = RandomFloatRange(-lean, lean);
        AddWidget(stamp);
        mStamps.push_back(stamp);

        // The grid is laid out in row-major order with mColumns stamps per row. LinkStamps relies
        // on this order when it uses i - 1 as the left neighbour and i - mColumns as the one
        // above.
        x += mColumnSpacing;
        // A gutter between the fifth and the sixth column.
        if (column == GetTuningInt(0, TUNING_KEY, 4))
            x = Trunc(static_cast<float>(x) + GetTuningFloat(0, TUNING_KEY, 20.0f) * k);
        ++column;
        if (column == mColumns) {
            x = mGridLeft;
            ++row;
            y += mRowSpacing;
            column = 0;
        }
    }
    // The rows are squeezed into the panel first, then focus links are built for the whole grid,
    // since -1 means an open end.
    FitRowsInside();
    LinkStamps(-1, -1);
}

// The margins keep a stamp, shifted by its jitter, off the folder's edges.
void Compendium::Panel::FitRowsInside()
{
    // The last stamp's row counts the rows below the first row, and its height stands in for every
    // stamp's height.
    if (mStamps.empty())
        return;
    const int margin
        = Trunc(GetTuningFloat(0, TUNING_KEY, 40.0f) * ScreenScale()) + GetTuningInt(0, TUNING_KEY, 5);
    const int rowsBelowFirst = mStamps.back()->mRow;
    const int lowestTop = mHeight - margin - mStamps.back()->mHeight;
    // If the last row already fits above the bottom margin, the grid is left unchanged.
    if (mGridTop + rowsBelowFirst * mRowSpacing <= lowestTop)
        return;
    // Raises the grid top, but never above the margin, then shrinks the row spacing if needed. For
    // example, height 720, margin 45 and stamp height 100 give lowestTop 575. With 6 rows below
    // the first, top becomes max(45, 575 - 750) = 45 and spacing becomes min(125, 530 / 6) = 88.
    const int top = std::max(margin, lowestTop - rowsBelowFirst * mRowSpacing);
    const int spacing = rowsBelowFirst > 0 ? std::min(mRowSpacing, (lowestTop - top) / rowsBelowFirst) : 0;
    for (ItemStamp* stamp : mStamps)
        stamp->Move(stamp->mX, top + stamp->mRow * spacing);
}

void Compendium::Panel::LinkStamps(int first, int last)
{
    const int count = static_cast<int>(mStamps.size());
    // -1 at either end means the whole grid; the range is then clamped to existing indices.
    if (first == -1)
        first = 0;
    if (last == -1)
        last = count - 1;
    first = std::max(first, 0);
    last = std::min(last, count - 1);

    // The grid pass: straight links, the top row up to done, the last
    // column right to done.
    ItemStamp* topRight = nullptr;
    int bestColumn = -1;
    int bestRow = kFar;
    for (int i = first; i <= last; ++i) {
        ItemStamp* stamp = mStamps[static_cast<size_t>(i)];
        // Row-major order makes the winner the rightmost stamp of the range's first row; later
        // rows fail the row test.
        if (stamp->mColumn >= bestColumn && stamp->mRow <= bestRow) {
            topRight = stamp;
            bestColumn = stamp->mColumn;
            bestRow = stamp->mRow;
        }
        // Neighbours are found by index, so the stamp to the left or above may lie just outside
        // [first, last].
        if (stamp->mColumn > 0 && i > 0) {
            ItemStamp* left = mStamps[static_cast<size_t>(i - 1)];
            stamp->mFocusLeft = left;
            left->mFocusRight = stamp;
            if (stamp->mColumn == mColumns - 1)
                stamp->mFocusRight = mDoneButton;
        }
        if (stamp->mRow > 0 && i >= mColumns) {
            ItemStamp* above = mStamps[static_cast<size_t>(i - mColumns)];
            stamp->mFocusUp = above;
            above->mFocusDown = stamp;
        } else if (stamp->mRow == 0) {
            stamp->mFocusUp = mDoneButton;
            if (mDoneButton)
                mDoneButton->mFocusDown = stamp;
        }
    }

    // The repair pass: around the stamps that cannot take the focus.
    for (int i = first; i <= last; ++i) {
        ItemStamp* stamp = mStamps[static_cast<size_t>(i)];
        RepairUpLink(stamp);
        RepairDownLink(stamp);
        RepairLeftLink(stamp);
        RepairRightLink(stamp);
    }
    // An empty range passes null, so done's down link is only walked, not replaced.
    LinkDoneButton(first <= last ? topRight : nullptr);

    // Tab: done, then the page's stamps in order.
    std::vector<Widget*> tabOrder = { mDoneButton };
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(mStamps.size()); ++i)
        tabOrder.push_back(mStamps[static_cast<size_t>(i)]);
    LinkTabOrder(tabOrder);
}

// Walks from the stamp through stamps along an up or down link. At each stamp it takes the nearest
// reachable stamp on either side, measured by column distance from the starting stamp. For
// example, from column 3, a left candidate in column 1 (distance 2) beats a right one in column 6
// (distance 3). A tie, including both sides missing at kFar, moves on to the next stamp. The walk
// stops at a non-stamp or a repeat.
Compendium::Panel::ItemStamp* Compendium::Panel::NearestAcross(ItemStamp* stamp, Widget* Widget::*along)
{
    std::set<Widget*> visited;
    for (auto* step = dynamic_cast<ItemStamp*>(stamp->*along); step && visited.insert(step).second;
         step = dynamic_cast<ItemStamp*>(step->*along)) {
        auto* left = dynamic_cast<ItemStamp*>(FirstReachable(step->mFocusLeft, &Widget::mFocusLeft));
        auto* right = dynamic_cast<ItemStamp*>(FirstReachable(step->mFocusRight, &Widget::mFocusRight));
        const int leftDistance = left ? std::abs(stamp->mColumn - left->mColumn) : kFar;
        const int rightDistance = right ? std::abs(stamp->mColumn - right->mColumn) : kFar;
        if (left && leftDistance < rightDistance)
            return left;
        if (right && rightDistance < leftDistance)
            return right;
    }
    return nullptr;
}

void Compendium::Panel::RepairUpLink(ItemStamp* stamp)
{
    // Only a reachable stamp counts as a valid link here; reaching the done button still triggers
    // the repair.
    if (dynamic_cast<ItemStamp*>(FirstReachable(stamp->mFocusUp, &Widget::mFocusUp)))
        return;
    ItemStamp* nearest = NearestAcross(stamp, &Widget::mFocusUp);
    // The done button is the fallback when nothing reachable lies above.
    stamp->mFocusUp = nearest ? static_cast<Widget*>(nearest) : mDoneButton;
}

void Compendium::Panel::RepairDownLink(ItemStamp* stamp)
{
    if (dynamic_cast<ItemStamp*>(FirstReachable(stamp->mFocusDown, &Widget::mFocusDown)))
        return;
    // With no stamp found below, the existing down link stays as it is.
    if (ItemStamp* nearest = NearestAcross(stamp, &Widget::mFocusDown))
        stamp->mFocusDown = nearest;
}

void Compendium::Panel::RepairLeftLink(ItemStamp* stamp)
{
    // Unlike the other directions, any reachable widget, including done, satisfies the left link.
    if (FirstReachable(stamp->mFocusLeft, &Widget::mFocusLeft))
        return;
    std::set<Widget*> visited;
    for (auto* step = dynamic_cast<ItemStamp*>(stamp->mFocusLeft); step && visited.insert(step).second;
         step = dynamic_cast<ItemStamp*>(step->mFocusLeft)) {
        auto* above = dynamic_cast<ItemStamp*>(FirstReachable(step->mFocusUp, &Widget::mFocusUp));
        auto* below = dynamic_cast<ItemStamp*>(FirstReachable(step->mFocusDown, &Widget::mFocusDown));
        // Compares row distances from the starting stamp. A tie, or nothing above or below, moves
        // on to the next stamp to the left; if the walk finds nothing, the link is left unchanged.
        const int aboveDistance = above ? std::abs(stamp->mRow - above->mRow) : kFar;
        const int belowDistance = below ? std::abs(stamp->mRow - below->mRow) : kFar;
        if (above && aboveDistance < belowDistance) {
            stamp->mFocusLeft = above;
            return;
        }
        if (below && belowDistance < aboveDistance) {
            stamp->mFocusLeft = below;
            return;
        }
    }
}

void Compendium::Panel::RepairRightLink(ItemStamp* stamp)
{
    // The last column always points right to done, even before its own link is checked.
    if (stamp->mColumn == mColumns - 1) {
        stamp->mFocusRight = mDoneButton;
        return;
    }
    if (dynamic_cast<ItemStamp*>(FirstReachable(stamp->mFocusRight, &Widget::mFocusRight)))
        return;
    std::set<Widget*> visited;
    for (auto* step = dynamic_cast<ItemStamp*>(stamp->mFocusRight); step && visited.insert(step).second;
         step = dynamic_cast<ItemStamp*>(step->mFocusRight)) {
        // Only the stamps below each step to the right are tried, and the first one found wins.
        // The done button is the fallback.
        if (auto* below = dynamic_cast<ItemStamp*>(FirstReachable(step->mFocusDown, &Widget::mFocusDown))) {
            stamp->mFocusRight = below;
            return;
        }
    }
    stamp->mFocusRight = mDoneButton;
}

void Compendium::Panel::LinkDoneButton(ItemStamp* topRight)
{
    if (!mDoneButton)
        return;
    std::set<Widget*> visited;
    // Moves done's down link leftward past widgets that are not mouse-visible. Only mMouseVisible
    // is tested, and a repeat stops the walk.
    while (mDoneButton->mFocusDown && !mDoneButton->mFocusDown->mMouseVisible
        && visited.insert(mDoneButton->mFocusDown).second)
        mDoneButton->mFocusDown = mDoneButton->mFocusDown->mFocusLeft;
    if (topRight) {
        // A known top-right stamp overrides the walked result for both the left and the down link.
        mDoneButton->mFocusLeft = topRight;
        mDoneButton->mFocusDown = topRight;
    }
    if (mDoneButton->mFocusDown)
        mDoneButton->mFocusDown->mFocusUp = mDoneButton;
}

// ---------------------------------------------------------------------------
// Selection

void Compendium::Panel::SelectEntry(int index)
{
    // The selection is recorded even for an unknown index. A picture is loaded only for a
    // discovered entry.
    mSelectedEntry = index;
    const auto found = mEntries.find(index);
    if (found != mEntries.end() && found->second.mDiscovered)
        mApp->GetImage(mEntryImage, found->second.mImagePath, false, false);
}

void Compendium::Panel::DeselectEntry(int index)
{
    // Clears the selection whatever index is current. The panel's image reference is dropped
    // before the unload request.
    mSelectedEntry = -1;
    mEntryImage = ImageRef();
    const auto found = mEntries.find(index);
    // The path is unloaded for any known entry that has one, discovered or not.
    if (found != mEntries.end() && !found->second.mImagePath.empty())
        mApp->UnloadImage(found->second.mImagePath, false);
}

// ---------------------------------------------------------------------------
// Opening and closing

void Compendium::Panel::SetVisible(bool visible)
{
    // Only a hidden-to-visible change restarts the pop-in. The spline runs from 0.1 up to the
    // tuned overshoot (1.114 by default) and settles at the tuned rest size.
    if (visible && !mVisible) {
        mScaleSpline.Clear();
        mScaleSpline.AddPoint({ 0.0f, 0.1f, 0.1f });
        const float overshoot = GetTuningFloat(0, TUNING_KEY, 1.114f);
        mScaleSpline.AddPoint({ 0.125f, overshoot, overshoot });
        const float rest = GetTuningFloat(0, TUNING_KEY, 1.0f);
        mScaleSpline.AddPoint({ 0.25f, rest, rest });
        mAnimTime = 0.0f;
        mAnimDuration = 0.25f;
        mAnimState = ANIM_OPENING;
        // The focus starts on done so that pad and keyboard navigation have a starting point.
        if (mWidgetManager && mDoneButton)
            mWidgetManager->SetFocus(mDoneButton);
    }
    Widget::SetVisible(visible);
}

void Compendium::Panel::ButtonClick(int id)
{
    if (id != kDoneButtonId)
        return;
    mAnimState = ANIM_CLOSING;
    mScaleSpline.Clear();
    // Shrinks from the current scale down to 0.1, so a close that interrupts the opening starts
    // from the size reached so far.
    mScaleSpline.AddPoint({ 0.0f, mScale, mScale });
    mScaleSpline.AddPoint({ 0.25f, 0.1f, 0.1f });
    mAnimTime = 0.0f;
    mAnimDuration = 0.25f;
}

void Compendium::Panel::Update()
{
    const float k = ScreenScale();
    // The detail coordinates are re-read from tuning every frame.
    mDetailX = Trunc(GetTuningFloat(0, TUNING_KEY, 930.0f) * k);
    mDetailY = Trunc(GetTuningFloat(0, TUNING_KEY, 80.0f) * k);
    // This guard ensures AdvanceAnimation runs only when the duration is positive, so its division
    // is defined. Once the time is clamped to the duration, the animation stops.
    if (mAnimDuration > mAnimTime)
        AdvanceAnimation();
}

void Compendium::Panel::AdvanceAnimation()
{
    // A tuned speed factor, 1 by default, multiplies the frame step.
    mAnimTime += GetTuningFloat(0, TUNING_KEY, 1.0f) * StepSeconds();
    if (mAnimTime >= mAnimDuration) {
        mAnimTime = mAnimDuration;
        if (mAnimState == ANIM_OPENING) {
            mAnimState = ANIM_OPEN;
        } else if (mAnimState == ANIM_CLOSING) {
            mAnimState = ANIM_AT_REST;
            // The end of a close hides the panel and hands the focus back to the parent, when the
            // parent is a Widget and a manager exists.
            SetVisible(false);
            if (auto* parent = dynamic_cast<Widget*>(mParent); parent && mWidgetManager)
                mWidgetManager->SetFocus(parent);
        }
    }
    // The scale is evaluated at the fraction of the duration elapsed, including on the final,
    // clamped step.
    mScale = mScaleSpline.Evaluate(mAnimTime / mAnimDuration).y;
}

// ---------------------------------------------------------------------------
// Input

void Compendium::Panel::JoyButtonDown(int pad, int button)
{
    if (button == kPadBack) {
        PlayClick();
        // Acts exactly like a click on done, preceded by a click sound.
        ButtonClick(kDoneButtonId);
        return;
    }
    Widget::JoyButtonDown(pad, button);
}

bool Compendium::Panel::KeyChar(char16_t character)
{
    // Other characters return false, so the caller may handle them. Unlike the pad path, Escape
    // plays no click.
    if (character != kEscape)
        return false;
    ButtonClick(kDoneButtonId);
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void Compendium::Panel::DrawAll(IGraphicsDevice* device)
{
    const float halfWidth = static_cast<float>(mWidth) / 2.0f;
    const float halfHeight = static_cast<float>(mHeight) / 2.0f;
    Matrix3 aboutCentre;
    // Moves the centre to the origin, scales, then moves it back, so the folder and every child
    // grow and shrink about the panel's middle.
    aboutCentre.Translate(-halfWidth, -halfHeight);
    aboutCentre.Scale(mScale, mScale);
    aboutCentre.Translate(halfWidth, halfHeight);
    device->PushTransform(aboutCentre, true);
    Widget::DrawAll(device);
    device->PopTransform();
}

void Compendium::Panel::Draw(IGraphicsDevice* device)
{
    // Without a background image, the panel is filled with a flat colour and the draw colour is
    // reset to white.
    if (mBackgroundImage.Get()) {
        device->SetColor(kWhite);
        device->DrawImageAt(mBackgroundImage.Get(), 0, 0);
    } else {
        device->SetColorRGBA(145, 130, 97, 255);
        device->FillRect(0, 0, mWidth, mHeight);
        device->SetColor(kWhite);
    }
    DrawEntryDetails(device);
}

// Draws nothing.
void Compendium::Panel::DrawEntryDetails(IGraphicsDevice* /*device*/) { }

} // namespace AppLib
