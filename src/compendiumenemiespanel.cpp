// The compendium's enemies folder: the enemies in the parameters' order,
// on pages of four rows, and the card of the one looked at.

#include "src/compendium.h"

#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

// The panel's backdrop and the three card backs behind the detail page. DrawEntryDetails picks the
// city card for names in the city list, the ocean card for every other selected enemy, and the
// neutral card when nothing can be shown.
constexpr const char* kBackground = "images/ui/compendium/compendium_enemy_bg";
constexpr const char* kCityCard = "images/ui/compendium/enemy_card_city_bg";
constexpr const char* kOceanCard = "images/ui/compendium/enemy_card_ocean_bg";
constexpr const char* kNeutralCard = "images/ui/compendium/enemy_card_neutral_bg";
constexpr const char* kDiscoveredCard = "IMAGE_COMPENDIUM_DISCOVERED";
constexpr const char* kBackdrop = "IMAGE_COMPENDIUM_ENEMY_UNDISCOVERED";
constexpr const char* kGlow = "IMAGE_COMPENDIUM_ENEMY_DISCOVERED_GLOW";
constexpr const char* kPageFont = "FONT_COMPENDIUM_BIG";
constexpr const char* kTinyFont = "FONT_COMPENDIUM_TINY";
constexpr const char* kParmsGroup = "compendium";
// The folder of large pictures, used for each entry's mImagePath. The enemy's lower-case name is
// appended to this prefix.
constexpr const char* kLargePictures = "images/items/vehicles/";
// The folder of half-size pictures, loaded only onto the stamps of discovered enemies.
constexpr const char* kSmallPictures = "images/items_halfsize/vehicles/";
// These are the joypad button numbers that JoyButtonDown compares with to turn the page back or
// forward.
constexpr int kLeftShoulder = 4;
constexpr int kRightShoulder = 5;
// The last column of the left half of a page.
constexpr int kLastLeftColumn = 3;
// Mini bosses and bosses show no speed.
constexpr int kMiniBossCategory = 5;
constexpr int kBossCategory = 6;

// The page label is drawn in black, and the device colour is then set back to white for whoever
// draws next.
const Color kBlack(0, 0, 0, 255);
const Color kWhite(255, 255, 255, 255);

// Truncates toward zero for the scaled pixel positions, so 2.9 gives 2 and -2.9 gives -2.
int Trunc(float value)
{
    return static_cast<int>(value);
}

// The string parameter of the compendium's group split at commas; the
// parameter is added empty when missing.
std::vector<std::string> ReadList(ParmStore& parms, const char* name)
{
    std::string text;
    // The result is split in the parameter's written order, and that order becomes the order of
    // the enemies folder.
    parms.GetStringParm(kParmsGroup, name, &text);
    std::vector<std::string> pieces;
    SplitString(text, pieces, ",");
    return pieces;
}

} // namespace

Compendium::EnemiesPanel::EnemiesPanel(GameApp* app)
    : Panel(app)
{
    // Only the backdrop is loaded at construction; the card backs wait for AddedToManager.
    app->GetImage(mBackgroundImage, kBackground, false, false);
}

Compendium::EnemiesPanel::~EnemiesPanel() = default;

// The order matters. mRowsPerPage must be read before BuildEntries derives mEntriesPerPage from
// it, and the page buttons must exist before BuildEntries ends in ShowPage, which shows, hides and
// links them. The page counters are reset so that a rebuild starts again on the first page.
void Compendium::EnemiesPanel::AddedToManager(WidgetManager* manager)
{
    mPageCount = 0;
    mPage = 0;
    // The tuning default is four rows per page.
    mRowsPerPage = GetTuningInt(0, TUNING_KEY, 4);
    Panel::AddedToManager(manager);
    MakePageButtons();
    mApp->GetImage(mCityCardImage, kCityCard, false, false);
    mApp->GetImage(mOceanCardImage, kOceanCard, false, false);
    mApp->GetImage(mNeutralCardImage, kNeutralCard, false, false);
    BuildEntries();
}

void Compendium::EnemiesPanel::MakePageButtons()
{
    const float s = ScreenScale();
    // The vertical position of both page buttons, at tuning 650 scaled to the screen.
    const int y = Trunc(GetTuningFloat(0, TUNING_KEY, 650.0f) * s);
    const int gap = Trunc(GetTuningFloat(0, TUNING_KEY, 5.0f) * s);
    mPrevPageButton = MakeButton(kPrevPageButtonId, kPageFont, "prev_page");
    // The back button sits a gap inside the grid's left edge.
    mPrevPageButton->Move(mGridLeft + gap, y);
    mNextPageButton = MakeButton(kNextPageButtonId, kPageFont, "next_page");
    // The forward button is right-aligned a gap inside the grid's right edge. For example, with
    // mGridLeft 100, spacing 120, 8 columns, width 60 and gap 5, x = 100 + 960 - 60 - 5 = 995.
    mNextPageButton->Move(mGridLeft + mColumnSpacing * mColumns - mNextPageButton->mWidth - gap, y);
    AddWidget(mPrevPageButton);
    AddWidget(mNextPageButton);
    // These are only the starting links; ShowPage rewrites the buttons' links each time a page is
    // shown.
    mNextPageButton->mFocusLeft = mPrevPageButton;
    mPrevPageButton->mFocusRight = mNextPageButton;
}

// ---------------------------------------------------------------------------
// The entries

void Compendium::EnemiesPanel::BuildEntries()
{
    // Both containers are emptied so that joining the manager again does not keep entries or names
    // from an earlier build.
    mEntries.clear();
    mItemNames.clear();
    GatherEnemyNames();
    int index = 0;
    for (const std::string& name : mItemNames) {
        const EnemyTypeInfo* info = mApp->GetEnemyTypeInfo(name);
        // Names without enemy type info are skipped without using up an index, so the keys of
        // mEntries run 0 to index-1 with no gaps. Stamp i and page arithmetic rely on this.
        if (!info)
            continue;
        CompendiumEntry& entry = mEntries[index++];
        entry.mName = name;
        entry.mDisplayName = info->mCompendiumTexts.mName;
        entry.mDescription = info->mCompendiumTexts.mDescription;
        entry.mSpecialText = info->mCompendiumTexts.mSpecial;
        entry.mMovementText = info->mCompendiumTexts.mMovement;
        entry.mToughnessText = info->mCompendiumTexts.mToughness;
        entry.mHitPoints = info->mHitPoints;
        entry.mSpeed = info->mBaseSpeed;
        entry.mSpeedText = info->mSpeedText;
        entry.mCategory = info->mCompendiumCategory;
        entry.mScale = info->mPreviewScale;
        entry.mImagePath = kLargePictures + name;
        // An enemy counts as discovered if the profile has unlocked it or has seen it at least
        // once.
        entry.mDiscovered = mApp->mProfile->IsEnemyUnlocked(name) || mApp->mProfile->HasSeenObject(name);
    }

    // All entries are stored before any stamp takes the address of one, and mEntries is cleared
    // only at the start of the next rebuild.
    CreateStamps(index);
    for (int i = 0; i < index; ++i) {
        ItemStamp* stamp = mStamps[static_cast<size_t>(i)];
        CompendiumEntry& entry = mEntries[i];
        stamp->mEntry = &entry;
        if (entry.mDiscovered) {
            mApp->GetImage(stamp->mPicture, kSmallPictures + entry.mName, false, false);
            mApp->GetImage(stamp->mCard, kDiscoveredCard, false, false);
        } else {
            // An undiscovered stamp gets no picture and no card. Because it is not mouse-visible,
            // PlacePageStamps also leaves it out of the left and right focus lists.
            stamp->mMouseVisible = false;
        }
        // Every stamp, discovered or not, gets the backdrop and the glow.
        mApp->GetImage(stamp->mBackdrop, kBackdrop, false, false);
        mApp->GetImage(stamp->mGlow, kGlow, false, false);
    }

    mEntriesPerPage = mRowsPerPage * mColumns;
    // The page count is a ceiling division. For example, 37 entries at 4 rows × 8 columns gives
    // 37/32 = 1, plus 1 for the remainder, so 2 pages. With no entries the count is 0, and
    // ShowPage(0) then returns without doing anything.
    mPageCount = index / mEntriesPerPage + (index % mEntriesPerPage != 0 ? 1 : 0);
    ShowPage(0);
}

// The order of "enemy_sorting", lower-cased, each name once; the city and
// ocean lists as written.
void Compendium::EnemiesPanel::GatherEnemyNames()
{
    ParmStore& parms = *mApp->mParmStore;
    for (const std::string& piece : ReadList(parms, "enemy_sorting")) {
        const std::string name = StringToLower(piece);
        // A linear search keeps only the first occurrence of a name. Since names are lower-cased
        // first, spellings that differ only in case merge into one entry.
        if (std::find(mItemNames.begin(), mItemNames.end(), name) == mItemNames.end())
            mItemNames.push_back(name);
    }
    mOceanEnemies = ReadList(parms, "ocean_enemies");
    mCityEnemies = ReadList(parms, "city_enemies");
}

// ---------------------------------------------------------------------------
// Pages

void Compendium::EnemiesPanel::ShowPage(int page)
{
    // Pages past the end are ignored. Negative pages are not checked here; ButtonClick only steps
    // back while mPage - 1 >= 0.
    if (page >= mPageCount)
        return;
    mPage = page;
    const int count = static_cast<int>(mStamps.size());
    const int first = page * mEntriesPerPage;
    // The last index is clamped to the final stamp. For example, with 37 stamps and 32 per page,
    // page 1 has first 32 and last min(63, 36) = 36, so lastRow is (36 - 32) / 8 = 0.
    const int last = std::min(first + mRowsPerPage * mColumns - 1, count - 1);
    const int lastRow = (last - first) / mColumns;

    // All stamps, on this page or not, lose their links first so that no link from the previous
    // page survives.
    for (ItemStamp* stamp : mStamps)
        stamp->mFocusUp = stamp->mFocusDown = stamp->mFocusLeft = stamp->mFocusRight = nullptr;
    // The buttons' visibility is set first, because each linking step below reads it. Each later
    // step may overwrite a down link set by an earlier one.
    ShowPageButtons(page);
    std::vector<ItemStamp*> left;
    std::vector<ItemStamp*> right;
    PlacePageStamps(first, last, left, right);
    LinkStamps(first, last);
    LinkBottomRow(first, last, lastRow);
    LinkPrevPageButton(left, right);
    LinkNextPageButton(left, right, lastRow);
    // If no stamp claimed a button's up link, the up link falls back to the done button.
    if (!mNextPageButton->mFocusUp)
        mNextPageButton->mFocusUp = mDoneButton;
    mNextPageButton->mFocusRight = mDoneButton;
    if (!mPrevPageButton->mFocusUp)
        mPrevPageButton->mFocusUp = mDoneButton;
    // Tab: the page buttons after the page's last stamp.
    InsertIntoTabRing(mDoneButton->mTabPrev, mPrevPageButton);
    InsertIntoTabRing(mPrevPageButton, mNextPageButton);
}

void Compendium::EnemiesPanel::ShowPageButtons(int page)
{
    // The back button is hidden on the first page and the forward button on the last. With a
    // single page, both are hidden.
    mPrevPageButton->SetVisible(page > 0);
    mNextPageButton->SetVisible(page < mPageCount - 1);
    // Both directions are checked. A focused button that was just hidden hands focus to the other
    // page button if that one shows, and to the done button if not.
    MoveFocusOffHiddenButton(mPrevPageButton, mNextPageButton);
    MoveFocusOffHiddenButton(mNextPageButton, mPrevPageButton);
}

void Compendium::EnemiesPanel::MoveFocusOffHiddenButton(AnimButtonWidget* hidden, AnimButtonWidget* other)
{
    // Nothing happens when there is no manager, when focus lies elsewhere, or when the button is
    // still visible.
    if (!mWidgetManager || mWidgetManager->mFocusWidget != hidden || hidden->mVisible)
        return;
    mWidgetManager->SetFocus(other->mVisible ? static_cast<Widget*>(other) : mDoneButton);
}

// Evenly spaced: the creature folder's gutter is not kept.
void Compendium::EnemiesPanel::PlacePageStamps(
    int first, int last, std::vector<ItemStamp*>& left, std::vector<ItemStamp*>& right)
{
    for (int i = 0; i < static_cast<int>(mStamps.size()); ++i) {
        ItemStamp* stamp = mStamps[static_cast<size_t>(i)];
        // Stamps outside first..last are hidden, so only the current page is drawn and clickable.
        if (i < first || i > last) {
            stamp->SetVisible(false);
            continue;
        }
        // Grid cells are counted from the page's first stamp. For example, with first 32 and 8
        // columns, stamp 45 goes to column 5, row 1.
        const int column = (i - first) % mColumns;
        const int row = (i - first) / mColumns;
        stamp->SetVisible(true);
        stamp->Move(mGridLeft + column * mColumnSpacing, mGridTop + row * mRowSpacing);
        stamp->mRow = row;
        if (stamp->mMouseVisible)
            (column <= kLastLeftColumn ? left : right).push_back(stamp);
    }
}

void Compendium::EnemiesPanel::LinkBottomRow(int first, int last, int lastRow)
{
    const bool prevShows = mPrevPageButton->mVisible;
    const bool nextShows = mNextPageButton->mVisible;
    for (int i = first; i <= last; ++i) {
        ItemStamp* stamp = mStamps[static_cast<size_t>(i)];
        // Above the bottom row, down leads to the stamp one row below, but only if that stamp is
        // on this page.
        if (stamp->mRow != lastRow) {
            if (i + mColumns <= last)
                stamp->mFocusDown = mStamps[static_cast<size_t>(i + mColumns)];
        } else if (prevShows && nextShows) {
            // When both buttons show, the bottom row splits between them. A stamp in column 0 to 3
            // leads down to the back button, and any other column to the forward button.
            stamp->mFocusDown = stamp->mColumn <= kLastLeftColumn ? mPrevPageButton : mNextPageButton;
        } else if (prevShows) {
            stamp->mFocusDown = mPrevPageButton;
        } else if (nextShows) {
            stamp->mFocusDown = mNextPageButton;
        }
    }
}

void Compendium::EnemiesPanel::LinkPrevPageButton(
    const std::vector<ItemStamp*>& left, const std::vector<ItemStamp*>& right)
{
    if (mPrevPageButton->mVisible) {
        if (!left.empty()) {
            // The strict > keeps the first stamp found at the greatest y. That stamp and the back
            // button are then linked both ways.
            ItemStamp* lowest = left.front();
            for (ItemStamp* stamp : left) {
                if (stamp->mY > lowest->mY)
                    lowest = stamp;
            }
            mPrevPageButton->mFocusUp = lowest;
            lowest->mFocusDown = mPrevPageButton;
        } else {
            // With no discovered stamp in the left half, up goes to the last right-half stamp, or
            // to the done button when there are none at all.
            mPrevPageButton->mFocusUp = right.empty() ? static_cast<Widget*>(mDoneButton) : right.back();
        }
        mNextPageButton->mFocusLeft = mPrevPageButton;
        mPrevPageButton->mFocusRight = mNextPageButton;
    } else if (!right.empty()) {
        // With the back button hidden, the forward button's left link goes to the last right-half
        // stamp whose x is less than the button's x. If no stamp is that far left, it goes to the
        // first right-half stamp.
        ItemStamp* beside = right.front();
        for (ItemStamp* stamp : right) {
            if (stamp->mX < mNextPageButton->mX)
                beside = stamp;
        }
        mNextPageButton->mFocusLeft = beside;
    }
}

void Compendium::EnemiesPanel::LinkNextPageButton(
    const std::vector<ItemStamp*>& left, const std::vector<ItemStamp*>& right, int lastRow)
{
    if (!mNextPageButton->mVisible)
        return;
    if (!right.empty()) {
        for (ItemStamp* stamp : right) {
            // Each right-half stamp in the bottom row leads down to the forward button. So does
            // the last discovered right-half stamp, wherever its row.
            if (stamp->mRow == lastRow)
                stamp->mFocusDown = mNextPageButton;
        }
        right.back()->mFocusDown = mNextPageButton;
        mNextPageButton->mFocusUp = right.back();
    } else if (!left.empty() && !mPrevPageButton->mVisible) {
        left.back()->mFocusDown = mNextPageButton;
        mNextPageButton->mFocusUp = left.back();
    }
    mPrevPageButton->mFocusRight = mNextPageButton;
}

// ---------------------------------------------------------------------------
// Input

void Compendium::EnemiesPanel::ButtonClick(int id)
{
    if (id == kDoneButtonId)
        Panel::ButtonClick(id);
    else if (id == kNextPageButtonId)
        ShowPage(mPage + 1);
    else if (id == kPrevPageButtonId && mPage - 1 >= 0)
        ShowPage(mPage - 1);
}

bool Compendium::EnemiesPanel::KeyDown(int /*virtualKey*/)
{
    return false;
}

void Compendium::EnemiesPanel::JoyButtonDown(int pad, int button)
{
    int turn = -1;
    if (button == kLeftShoulder && mPrevPageButton && mPrevPageButton->mVisible)
        turn = kPrevPageButtonId;
    else if (button == kRightShoulder && mNextPageButton && mNextPageButton->mVisible)
        turn = kNextPageButtonId;
    // Any other button, or a shoulder whose page button is hidden, goes to the base panel.
    if (turn < 0) {
        Panel::JoyButtonDown(pad, button);
        return;
    }
    Compendium::PlayClick();
    if (mWidgetManager)
        mWidgetManager->SetFocus(GetWidgetById(turn));
    ButtonClick(turn);
}

// ---------------------------------------------------------------------------
// Drawing

void Compendium::EnemiesPanel::Draw(IGraphicsDevice* device)
{
    Panel::Draw(device);
    // The label is drawn after the base panel so that it lies on top.
    DrawPageLabel(device);
}

// "pagenum" with the page and the page count; the text comes from the
// string table, so its numbers are filled in, never used as a format.
void Compendium::EnemiesPanel::DrawPageLabel(IGraphicsDevice* device)
{
    Font* font = mApp->GetFont(kPageFont);
    if (!font)
        return;
    const float s = ScreenScale();
    // The inner call fills in the 1-based current page and the outer call fills in the page count.
    const std::u16string text = FillNumberField(FillNumberField(GetLocalizedString("pagenum"), mPage + 1), mPageCount);
    device->SetFont(font);
    device->SetColor(kBlack);
    // The label is centred on tuning x 450 by subtracting half the string width. The width is
    // halved in integers before it is converted to float.
    device->DrawString(text, Trunc(GetTuningFloat(0, TUNING_KEY, 450.0f) * s - static_cast<float>(font->StringWidth(text) / 2)),
        Trunc(GetTuningFloat(0, TUNING_KEY, 700.0f) * s));
    device->SetColor(kWhite);
}

void Compendium::EnemiesPanel::DrawEntryDetails(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    // The card is centred on the picture box, so that the description, the
    // stat lines and the toughness drawn over it all lie on it.
    const int cardX = Trunc(GetTuningFloat(0, TUNING_KEY, 975.0f) * s);
    const int cardY = Trunc(GetTuningFloat(0, TUNING_KEY, 171.0f) * s);
    const auto selected = mEntries.find(mSelectedEntry);
    // If nothing is selected, no picture is loaded, or the index has no entry, only the neutral
    // card is drawn.
    if (mSelectedEntry < 0 || !mEntryImage.Get() || selected == mEntries.end()) {
        if (Image* neutral = mNeutralCardImage.Get())
            device->DrawImageAt(neutral, cardX, cardY);
        return;
    }
    const CompendiumEntry& entry = selected->second;
    // Any selected enemy that is not in the city list gets the ocean card, whether or not the
    // ocean list names it.
    const bool city = std::find(mCityEnemies.begin(), mCityEnemies.end(), entry.mName) != mCityEnemies.end();
    if (Image* card = (city ? mCityCardImage : mOceanCardImage).Get())
        device->DrawImageAt(card, cardX, cardY);
    DrawCard(device, entry);
}

void Compendium::EnemiesPanel::DrawCard(IGraphicsDevice* device, const CompendiumEntry& entry)
{
    const float s = ScreenScale();
    // The picture box is 200 × 200 scaled, at offsets 110 and 93 from the detail origin.
    const Rect box(Offset(mDetailX, 110.0f), Offset(mDetailY, 93.0f), Trunc(200.0f * s), Trunc(200.0f * s));
    DrawPageHead(device, entry, box, 310.0f, 10.0f, 306.0f);

    Font* font = mApp->GetFont(kTinyFont);
    if (font) {
        device->SetFont(font);
        // The lines are 25 pixels apart, scaled. The movement line comes first, and the wrapped
        // special text goes in a 306 × 100 box below it.
        const int step = Trunc(25.0f * s);
        const int x = Offset(mDetailX, 60.0f);
        int y = Offset(mDetailY, 490.0f);
        if (!entry.mMovementText.empty()) {
            device->DrawString(GetLocalizedString("compendium_movement") + u" " + entry.mMovementText, x, y);
            y += step;
        }
        if (!entry.mSpecialText.empty())
            DrawWrapped(device, kTinyFont, GetLocalizedString("compendium_special") + entry.mSpecialText,
                Rect(x, y, Trunc(306.0f * s), Trunc(100.0f * s)), false);
        const int toughnessY = Offset(mDetailY, 550.0f);
        // The speed always shares the line of the toughness label. That is the toughness line
        // itself, or one step above it when the toughness is split over two lines.
        const bool split = DrawToughness(device, entry, box, toughnessY, step);
        if (entry.mCategory != kMiniBossCategory && entry.mCategory != kBossCategory)
            device->DrawString(GetLocalizedString("compendium_speed") + u" " + entry.mSpeedText, x,
                split ? toughnessY - step : toughnessY);
    }
    device->SetColor(kWhite);
}

// Right-aligned to 40 past the picture box; label and value on two lines
// when together they are wider than three quarters of the box.
bool Compendium::EnemiesPanel::DrawToughness(
    IGraphicsDevice* device, const CompendiumEntry& entry, const Rect& box, int y, int step)
{
    // This uses the device's current font, so the caller must set one first; DrawCard sets the
    // tiny font.
    Font* font = device->GetFont();
    const std::u16string label = GetLocalizedString("compendium_toughness");
    const std::u16string value = u" " + entry.mToughnessText;
    // Both lines end 40 scaled pixels right of the picture box.
    const int right = box.x + box.width + Trunc(40.0f * ScreenScale());
    // For example, with a box 200 wide and the tuning default 0.75, the toughness splits when
    // label and value together are wider than 150 pixels.
    const bool split = static_cast<float>(font->StringWidth(label + value))
        > GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(box.width);
    if (split) {
        device->DrawString(label, right - font->StringWidth(label), y - step);
        device->DrawString(value, right - font->StringWidth(value), y);
    } else {
        device->DrawString(label + value, right - font->StringWidth(label + value), y);
    }
    return split;
}

} // namespace AppLib
