// The medals screen: building the tiles and their pages, the focus links,
// collecting, and the shells' flight into the bank. The tile's drawing is
// in medalwidget.cpp.

#include "src/medalsscreen.h"

#include "appframework/animlib/anim.h"
#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/medals.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <algorithm>
#include <cstdlib>

namespace AppLib {

namespace {

constexpr const char* kBackgroundImage = "images/medalsscreen/medal_bg";
constexpr const char* kEmptyMedalImage = "images/medalsscreen/empty_medal";
constexpr const char* kBackingImage = "images/medalsscreen/medal_backing";
constexpr const char* kBackingCollectedImage = "images/medalsscreen/medal_backing_collected";
constexpr const char* kShellIconImage = "images/ui/shell_currency_symbol";
constexpr const char* kDoneAnim = "images/lab/button_done.m5k";
constexpr const char* kPageAnim = "images/ui/button_option.m5k";
constexpr const char* kCollectAnim = "images/ui/button_loadscreen.m5k";
constexpr const char* kSong = "music/medalsscreen";
constexpr const char* kHeadingFont = "FONT_BUTTON_LAB_HUGE";
constexpr const char* kDoneFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kPageFont = "FONT_MENU";
constexpr const char* kLaunchSound = "SOUND_POOF2";
constexpr const char* kLandSound = "sounds/shell";
constexpr const char* kCollectedList = "collected_medals";
// Medals of the table have ids from this one on.
constexpr int kFirstMedalId = 3;
// Carriage return and escape, as KeyChar receives them.
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

const Color kWhite(255, 255, 255, 255);

int Truncated(float value)
{
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

// The leading decimal number of the localised text; 0 without one.
int LocalizedNumber(const std::string& key)
{
    return LeadingInt(WStringToString(GetLocalizedString(key)));
}

// The page buttons along the bottom: Down from the lowest shown collect
// buttons (or from done when none shows) reaches them, Up leads back to
// the last of those, and Left and Right go between the two.
void LinkPageButtons(MedalsScreen& screen)
{
    // The next button is preferred. When neither shows (a single page) the links set below point
    // to nothing.
    Widget* pageButton = nullptr;
    if (screen.mNextButton->mVisible)
        pageButton = screen.mNextButton;
    else if (screen.mPrevButton->mVisible)
        pageButton = screen.mPrevButton;
    Widget* lowest = screen.mDoneButton;
    for (size_t i = 0; i < screen.mMedals.size(); ++i) {
        Widget* button = screen.mMedals[i]->mCollectButton;
        if (!screen.mMedals[i]->mVisible || !button->mVisible)
            continue;
        // A shown button with no Down link yet has no tile below it, so it is on its column's
        // bottom. lowest ends as the last such button in display order.
        if (!button->mFocusDown) {
            button->mFocusDown = pageButton;
            lowest = button;
        }
    }
    // Done leads down to the page buttons only when no tile claimed its Down link in ShowPage.
    if (!screen.mDoneButton->mFocusDown)
        screen.mDoneButton->mFocusDown = pageButton;
    screen.mPrevButton->mFocusUp = lowest;
    screen.mNextButton->mFocusUp = lowest;
    screen.mPrevButton->mFocusRight = screen.mNextButton;
    screen.mNextButton->mFocusLeft = screen.mPrevButton;
}

// Tab: done, the page's collect buttons in display order, then the page
// buttons.
void LayTabRing(MedalsScreen& screen)
{
    std::vector<Widget*> order = { screen.mDoneButton };
    for (size_t i = 0; i < screen.mMedals.size(); ++i) {
        if (screen.mMedals[i]->mVisible)
            order.push_back(screen.mMedals[i]->mCollectButton);
    }
    order.push_back(screen.mPrevButton);
    order.push_back(screen.mNextButton);
    LinkTabOrder(order);
}

// Whether the focus is on a collect button whose medal went with the old
// page: the mouse turns a page while the keys left the focus there.
bool FocusLeftOnAnotherPage(const MedalsScreen& screen, const Widget* focus)
{
    return std::any_of(screen.mMedals.begin(), screen.mMedals.end(),
        [focus](const MedalsScreen::MedalWidget* tile) { return tile->mCollectButton == focus && !tile->mVisible; });
}

// The page button other than the one given while it shows, else done.
Widget* OtherPageButtonOrDone(const MedalsScreen& screen, const Widget* pageButton)
{
    // Either other button may be hidden on the first or last page; done always shows.
    Widget* other = pageButton == screen.mPrevButton ? screen.mNextButton : screen.mPrevButton;
    return other->mVisible ? other : screen.mDoneButton;
}

// After a page turn the focus rests on a button the page shows, never on
// one the turn hid: a page button hidden on the last (or first) page hands
// it to the other one, or to done; a collect button of the old page to the
// page button pressed while it shows, else likewise. Enter then works on
// what the player sees.
void KeepFocusOnThePage(MedalsScreen& screen, Widget* pressed)
{
    WidgetManager* manager = screen.mApp->mWidgetManager;
    // Without a manager the focus is taken as none and nothing moves.
    Widget* focus = manager ? manager->mFocusWidget : nullptr;
    if (focus == screen.mPrevButton || focus == screen.mNextButton) {
        if (!focus->mVisible)
            manager->SetFocus(OtherPageButtonOrDone(screen, focus));
    } else if (focus && FocusLeftOnAnotherPage(screen, focus)) {
        // The pressed page button keeps the focus while it still shows.
        manager->SetFocus(pressed->mVisible ? pressed : OtherPageButtonOrDone(screen, pressed));
    }
}

} // namespace

// A gold-shell coin. Its mValue is what LandShell adds to the bank.
MedalsScreen::Shell::Shell()
    : Coin(nullptr, COIN_GOLD_SHELL)
{
}

MedalsScreen::Shell::~Shell() = default;

// ---------------------------------------------------------------------------
// Construction and teardown

MedalsScreen::MedalsScreen(GameApp* app)
    : mApp(app)
{
    mShellBank = new ShellBank();
    // The bank starts at the profile's shells. Collecting credits the profile at once, while the
    // bank counts up only as each shell lands.
    mShellBank->mShellCount = app->mProfile->GetShells();
    // LoadMusic fills mSongId; AddedToManager plays it only when it is not -1.
    GameApp::LoadMusic(kSong, mSongId);
}

MedalsScreen::~MedalsScreen()
{
    // The music interface may be absent, and then unloading is skipped.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mSongId);
    // The done button is taken off and handed to the app's deferred deletion before the remaining
    // children are removed and deleted.
    if (mDoneButton) {
        RemoveWidget(mDoneButton);
        mApp->DeferDeleteWidget(mDoneButton);
        mDoneButton = nullptr;
    }
    // The shells are not widgets, so the removal of children below would not reach them. Both
    // lists are deleted here.
    delete mShellBank;
    DeleteShells();
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/true);
}

void MedalsScreen::DeleteShells()
{
    for (Shell* shell : mPendingShells)
        delete shell;
    for (Shell* shell : mFlyingShells)
        delete shell;
    mPendingShells.clear();
    mFlyingShells.clear();
}

void MedalsScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    SystemManager& system = mApp->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // The shared images must be loaded before BuildMedals, because MakeTile copies mMedalBacking,
    // mMedalBackingCollected and mEmptyMedal into each tile.
    mApp->GetImage(mBackground, kBackgroundImage, false, false);
    mApp->GetImage(mEmptyMedal, kEmptyMedalImage, false, false);
    mApp->GetImage(mMedalBacking, kBackingImage, false, false);
    mApp->GetImage(mMedalBackingCollected, kBackingCollectedImage, false, false);
    BuildMedals();
    // The current music stops in any case, and the screen's song starts only if it was loaded.
    mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 0.5f));
    if (mSongId != -1)
        mApp->PlayMusic(mSongId);
}

// ---------------------------------------------------------------------------
// Building the tiles

void MedalsScreen::BuildMedals()
{
    // The done button goes with the others: nothing else holds it.
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/true);
    // The children were just deleted, so every pointer to them is cleared before rebuilding.
    mDoneButton = nullptr;
    mPrevButton = nullptr;
    mNextButton = nullptr;
    mMedals.clear();

    const int screenWidth = mApp->GetSystem().GetScreenWidth();
    const float k = ScreenScale();
    mDoneButton = MakeButton(kDoneButtonId, kDoneFont, kDoneAnim, "done");
    // Top right, 55 px in from the right edge and 37 down, in unscaled pixels.
    mDoneButton->Move(screenWidth - mDoneButton->mWidth - GetTuningInt(0, TUNING_KEY, 55),
        GetTuningInt(0, TUNING_KEY, 37));
    AddWidget(mDoneButton);
    // The focus is set only when the screen is already in a manager; on a first build GotFocus
    // gives it to done.
    if (mWidgetManager)
        mWidgetManager->SetFocus(mDoneButton);

    mPrevButton = MakeButton(kPrevPageButtonId, kPageFont, kPageAnim, "prev_page");
    mPrevButton->Move(
        Truncated(GetTuningFloat(0, TUNING_KEY, 100.0f) * k), Truncated(GetTuningFloat(0, TUNING_KEY, 680.0f) * k));
    AddWidget(mPrevButton);
    mNextButton = MakeButton(kNextPageButtonId, kPageFont, kPageAnim, "next_page");
    // Mirrors the previous button: right-aligned 100 px (scaled) from the right edge.
    mNextButton->Move(
        Truncated(static_cast<float>(screenWidth - mNextButton->mWidth) - GetTuningFloat(0, TUNING_KEY, 100.0f) * k),
        Truncated(GetTuningFloat(0, TUNING_KEY, 680.0f) * k));
    AddWidget(mNextButton);

    std::vector<MedalWidget*> ready;
    std::vector<MedalWidget*> locked;
    std::vector<MedalWidget*> collected;
    for (int i = 0; i < kNumMedals; ++i) {
        MedalWidget* tile = MakeTile(i);
        // Each tile goes to one of three groups: not achieved, collected, or achieved but not yet
        // collected.
        if (!tile->mAchieved)
            locked.push_back(tile);
        else if (tile->mCollected)
            collected.push_back(tile);
        else
            ready.push_back(tile);
    }
    // Ready medals come first, then locked, then collected, so those waiting to be collected fill
    // the first page.
    for (const std::vector<MedalWidget*>* group : { &ready, &locked, &collected })
        mMedals.insert(mMedals.end(), group->begin(), group->end());
    for (MedalWidget* tile : mMedals)
        AddWidget(tile);
    // Layout must come before ShowPage, which reads the page, row and column the layout assigns.
    LayOutTiles();
    ShowPage(0);
}

AnimButtonWidget* MedalsScreen::MakeButton(int id, const char* font, const char* anim, const char* caption)
{
    auto* button = new AnimButtonWidget(id, this);
    // With no such font the button keeps its own.
    if (Font* face = mApp->GetFont(font))
        button->SetFont(face);
    button->LoadAnim(anim);
    button->mLabel = GetLocalizedString(caption);
    button->mLabelColor = kWhite;
    button->SetColor(0, kWhite);
    button->SetColor(1, kWhite);
    return button;
}

MedalsScreen::MedalWidget* MedalsScreen::MakeTile(int medalIndex)
{
    // The index is always valid here, because BuildMedals passes 0 to kNumMedals - 1.
    const MedalInfo& medal = *GetMedalInfo(medalIndex);
    PlayerProfile& profile = *mApp->mProfile;
    const float k = ScreenScale();
    auto* tile = new MedalWidget();
    tile->mName = medal.mName;

    // This id is replaced in LayOutTiles by kFirstCollectButtonId plus the tile's position, which
    // is what ButtonClick decodes.
    auto* button = new AnimButtonWidget(medalIndex + kFirstMedalId, this);
    button->SetAnim(AnimLib::GetAnim(kCollectAnim));
    button->mLabel = GetLocalizedString("collect");
    button->Move(Truncated(GetTuningFloat(0, TUNING_KEY, 160.0f) * k),
        Truncated(GetTuningFloat(0, TUNING_KEY, 50.0f) * k));
    tile->AddWidget(button);
    tile->mCollectButton = button;

    tile->mAchieved = profile.IsMedalAchieved(tile->mName);
    tile->mCollected = profile.IsMedalCollected(tile->mName);
    button->SetVisible(tile->IsReady());

    tile->mBacking = mMedalBacking;
    tile->mBackingCollected = mMedalBackingCollected;
    if (tile->mAchieved)
        mApp->GetImage(tile->mMedalImage, medal.mImagePath, false, false);
    else
        tile->mMedalImage = mEmptyMedal;
    mApp->GetImage(tile->mShellIcon, kShellIconImage, false, false);

    // The award comes from the localised text under "<name>_award", for example
    // "medal_bees_award", read as its leading number.
    tile->mAward = LocalizedNumber(tile->mName + "_award");
    tile->mTitle = GetLocalizedString(tile->mName + "_name");
    tile->mDescription = GetLocalizedString(tile->mName + "_desc");
    // Medals with a nonzero flag show progress while locked, capped at the goal: 12 reveals toward
    // 50 add " (12/50)", and 60 would show " (50/50)".
    if (medal.mFlag != 0 && !tile->mAchieved) {
        const int count = std::min(profile.GetMedalStat(tile->mName), medal.mGoal);
        tile->mDescription += WStrFormat(u" (%d/%d)", count, medal.mGoal);
    }
    tile->FitBacking();
    return tile;
}

// Rows fill from the left until the next tile would cross the right edge,
// pages from the top until the next row would cross the bottom.
void MedalsScreen::LayOutTiles()
{
    const float k = ScreenScale();
    SystemManager& system = mApp->GetSystem();
    const int screenWidth = system.GetScreenWidth();
    const int screenHeight = system.GetScreenHeight();
    const int x0 = Truncated(GetTuningFloat(0, TUNING_KEY, 50.0f) * k);
    const int y0 = Truncated(GetTuningFloat(0, TUNING_KEY, 130.0f) * k);
    const float columnGap = GetTuningFloat(0, TUNING_KEY, 25.0f) * k;
    const float rowGap = GetTuningFloat(0, TUNING_KEY, 8.0f) * k;
    mNumPages = 1;
    int x = x0;
    int y = y0;
    int page = 0;
    int row = 0;
    int column = 0;
    for (size_t i = 0; i < mMedals.size(); ++i) {
        MedalWidget* tile = mMedals[i];
        tile->Move(x, y);
        tile->mPage = page;
        tile->mRow = row;
        tile->mColumn = column;
        // Ids follow display position, so after the reorder in BuildMedals, id minus
        // kFirstCollectButtonId indexes mMedals.
        tile->mCollectButton->mId = static_cast<int>(i) + kFirstCollectButtonId;
        // Advance to the next slot, then test whether a tile as wide still fits. With scale 1,
        // 300-px tiles and a 1024 screen: x 50, then 375 (675 fits), then 700 (1000 fits), then
        // 1025, which wraps. That gives three columns.
        x = Truncated(static_cast<float>(tile->mWidth) + columnGap + static_cast<float>(x));
        if (tile->mWidth + x <= screenWidth) {
            ++column;
            continue;
        }
        ++row;
        x = x0;
        column = 0;
        // Likewise, the row advances and the page breaks when a tile as tall would cross the
        // bottom.
        y = Truncated(static_cast<float>(tile->mHeight) + rowGap + static_cast<float>(y));
        if (tile->mHeight + y > screenHeight) {
            y = y0;
            row = 0;
            ++page;
            // A page is counted only if tiles remain, so a page filled exactly adds no empty page.
            if (i + 1 < mMedals.size())
                ++mNumPages;
        }
    }
}

// ---------------------------------------------------------------------------
// Pages and focus links

void MedalsScreen::ShowPage(int page)
{
    // A page past the last is ignored. Negative pages are not checked here; the previous-page case
    // in ButtonClick checks them.
    if (page > mNumPages - 1)
        return;
    for (MedalWidget* tile : mMedals)
        tile->SetVisible(tile->mPage == page);

    // Cleared so the first shown collect button claims done's Down link in LinkTile.
    mDoneButton->mFocusDown = nullptr;
    int first = -1;
    for (size_t i = 0; i < mMedals.size(); ++i) {
        MedalWidget* tile = mMedals[i];
        if (!tile->mVisible)
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        // Cleared so LinkUpward and LinkPageButtons recompute it for this page.
        tile->mCollectButton->mFocusDown = nullptr;
        if (tile->mCollectButton->mVisible)
            LinkTile(static_cast<int>(i), first);
    }
    // Right from the button that done leads left to comes back to done.
    if (mDoneButton->mFocusLeft)
        mDoneButton->mFocusLeft->mFocusRight = mDoneButton;

    mCurrentPage = page;
    mPrevButton->SetVisible(page > 0);
    mNextButton->SetVisible(page < mNumPages - 1);
    LinkPageButtons(*this);
    LayTabRing(*this);
}

void MedalsScreen::LinkTile(int position, int first)
{
    MedalWidget* tile = mMedals[static_cast<size_t>(position)];
    AnimButtonWidget* button = tile->mCollectButton;
    // Tiles come in order, so done's Left ends on the last shown button of the top row, the one
    // nearest done. When the top row shows none, it ends on the page's first shown button.
    if (tile->mRow == 0 || !mDoneButton->mFocusLeft)
        mDoneButton->mFocusLeft = button;
    if (!mDoneButton->mFocusDown)
        mDoneButton->mFocusDown = button;
    // Up from each button defaults to done; LinkUpward replaces this when a row above has a shown
    // button.
    button->mFocusUp = mDoneButton;
    LinkUpward(position, first);
    LinkRightward(position);
}

bool MedalsScreen::ButtonShows(int position) const
{
    const MedalWidget* tile = mMedals[static_cast<size_t>(position)];
    return tile->mVisible && tile->mCollectButton->mVisible;
}

// The row above is taken to be the three tiles before this tile's row;
// without a shown button there, the three before those, and so on up to
// the page's first tile.
void MedalsScreen::LinkUpward(int position, int first)
{
    MedalWidget* tile = mMedals[static_cast<size_t>(position)];
    // The start of the previous row, assuming three tiles per row. Position 7 in column 1 starts
    // its row at 6, so j is 3 (candidates 3 to 5), then 0. The loop stops before the page's first
    // tile.
    for (int j = position - tile->mColumn - 3; j >= first; j -= 3) {
        MedalWidget* nearest = nullptr;
        // A bound above any column difference, so the first shown candidate is always taken.
        int nearestDistance = 1000;
        for (int candidate = j; candidate < j + 3; ++candidate) {
            if (!ButtonShows(candidate))
                continue;
            MedalWidget* above = mMedals[static_cast<size_t>(candidate)];
            const int distance = std::abs(above->mColumn - tile->mColumn);
            // The strict comparison keeps the leftmost candidate when distances tie.
            if (distance < nearestDistance) {
                nearest = above;
                nearestDistance = distance;
            }
        }
        if (!nearest)
            continue;
        tile->mCollectButton->mFocusUp = nearest->mCollectButton;
        // Down is kept if already set, so the first tile below in display order wins it.
        if (!nearest->mCollectButton->mFocusDown)
            nearest->mCollectButton->mFocusDown = tile->mCollectButton;
        return;
    }
}

void MedalsScreen::LinkRightward(int position)
{
    MedalWidget* tile = mMedals[static_cast<size_t>(position)];
    // The search runs to the right within the same row and links both ways to the nearest shown
    // button; hidden ones are skipped.
    for (size_t next = static_cast<size_t>(position) + 1;
         next < mMedals.size() && mMedals[next]->mRow == tile->mRow; ++next) {
        if (!ButtonShows(static_cast<int>(next)))
            continue;
        tile->mCollectButton->mFocusRight = mMedals[next]->mCollectButton;
        mMedals[next]->mCollectButton->mFocusLeft = tile->mCollectButton;
        return;
    }
}

// ---------------------------------------------------------------------------
// Input

void MedalsScreen::GotFocus()
{
    Widget::GotFocus();
    if (mDoneButton)
        mApp->mWidgetManager->SetFocus(mDoneButton);
}

bool MedalsScreen::KeyChar(char16_t character)
{
    // Enter closes only while done shows; Escape always does. Every character is reported as
    // handled.
    if ((character == kEnter && mDoneButton && mDoneButton->mVisible) || character == kEscape)
        ButtonClick(kDoneButtonId);
    return true;
}

void MedalsScreen::ButtonClick(int id)
{
    switch (id) {
    case kDoneButtonId:
        // Shells still waiting or in the air are in the profile already.
        mApp->ScreenDone(this);
        break;
    case kNextPageButtonId:
        // ShowPage ignores a page past the last.
        ShowPage(mCurrentPage + 1);
        KeepFocusOnThePage(*this, mNextButton);
        break;
    case kPrevPageButtonId:
        if (mCurrentPage - 1 >= 0)
            ShowPage(mCurrentPage - 1);
        KeepFocusOnThePage(*this, mPrevButton);
        break;
    default:
        // Any other id is taken as a collect button. CollectMedal rejects positions outside the
        // list.
        CollectMedal(id - kFirstCollectButtonId);
        break;
    }
}

void MedalsScreen::CollectMedal(int position)
{
    if (position < 0 || position >= static_cast<int>(mMedals.size()))
        return;
    MedalWidget* tile = mMedals[static_cast<size_t>(position)];
    PlayerProfile& profile = *mApp->mProfile;
    // The profile is credited at once; the flying shells only move the bank's display count.
    profile.SetShells(profile.GetShells() + tile->mAward);
    tile->mCollected = true;
    tile->mCollectButton->SetVisible(false);
    GameApp::UnlockAchievement(tile->mName);
    profile.AddToList(kCollectedList, true, tile->mName);
    const auto centreX = static_cast<float>(tile->mX + tile->mWidth / 2);
    const auto centreY = static_cast<float>(tile->mY + tile->mHeight / 2);
    // One shell per 10 of the award, rounded down: 150 gives 15, 25 gives 2, and under 10 gives
    // none.
    for (int i = 0; i < tile->mAward / 10; ++i) {
        auto* shell = new Shell();
        shell->SetPosXY(centreX, centreY);
        mPendingShells.push_back(shell);
    }
    // The collect button is now hidden, so the focus links are rebuilt before the focus goes to
    // done.
    ShowPage(mCurrentPage);
    mApp->mWidgetManager->SetFocus(mDoneButton);
}

// ---------------------------------------------------------------------------
// The shells

void MedalsScreen::Update()
{
    Widget::Update();
    const auto width = static_cast<float>(mWidth);
    const auto height = static_cast<float>(mHeight);
    mShellBank->SetScaleUniform(1.0f);
    // The bank is placed every update, at fixed fractions of the screen's size.
    mShellBank->SetPosXY(
        GetTuningFloat(0, TUNING_KEY, 0.475f) * width, GetTuningFloat(0, TUNING_KEY, 0.92f) * height);
    mShellBank->Update();
    if (!mFlyingShells.empty())
        mShellBank->Open();
    UpdateFlights();
    // A shell launched here first moves on the next update.
    LaunchShell(StepSeconds(), ScreenScale());
}

void MedalsScreen::UpdateFlights()
{
    const float dt = StepSeconds();
    const float k = ScreenScale();
    // A landed shell is replaced at its index by the next one.
    for (size_t i = 0; i < mFlyingShells.size();) {
        Shell* shell = mFlyingShells[i];
        // A shell may have no anim; it then still moves.
        if (AnimLib::Anim* anim = shell->GetAnim())
            anim->Update(dt);
        if (MoveShell(shell, dt, k)) {
            LandShell(shell);
            // i is not advanced after erase, since the next shell now sits at this index.
            mFlyingShells.erase(mFlyingShells.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// The shell keeps its sideways speed, mirrored to whichever side the bank
// lies on, and slows as it rises; falling, it is drawn in ever harder.
bool MedalsScreen::MoveShell(Shell* shell, float dt, float k)
{
    const Vec2 pos = shell->GetPos();
    const Vec2 bank = mShellBank->GetPos();
    // Sideways speed is applied toward the bank's side, whichever sign it has.
    float x = bank.x > pos.x ? pos.x + shell->mVelocity.x : pos.x - shell->mVelocity.x;
    float y = pos.y + shell->mVelY;
    // mVelY starts at -5·k (rising) and gains 0.2·k each update, so at scale 1 it starts falling
    // after 25 updates. From then on mHomingFraction grows by 0.5 per second and pulls both
    // coordinates that share of the way to the bank.
    if (shell->mVelY > 0.0f) {
        shell->mHomingFraction += GetTuningFloat(0, TUNING_KEY, 0.5f) * dt;
        x += (bank.x - x) * shell->mHomingFraction;
        y += (bank.y - y) * shell->mHomingFraction;
    }
    // The shell lands once it reaches the bank's height. Its position is not updated on that step.
    if (y >= bank.y)
        return true;
    shell->SetPosXY(x, y);
    // The pull is per update, not scaled by dt.
    shell->mVelY += GetTuningFloat(0, TUNING_KEY, 0.2f) * k;
    return false;
}

void MedalsScreen::LandShell(Shell* shell)
{
    mShellBank->mShellCount += shell->mValue;
    mApp->PlaySound(kLandSound, 1.0f, false, true, false);
    delete shell;
}

void MedalsScreen::LaunchShell(float dt, float k)
{
    // The timer counts down only while positive, so shells leave at most one per 0.2 s.
    if (mLaunchTimer > 0.0f)
        mLaunchTimer -= dt;
    if (mLaunchTimer > 0.0f || mPendingShells.empty())
        return;
    Shell* shell = mPendingShells.front();
    // First in, first out: shells launch in the order CollectMedal queued them.
    mPendingShells.erase(mPendingShells.begin());
    // The sideways speed is random in ±k per update.
    shell->mVelocity.x = RandomFloatRange(-1.0f, 1.0f) * GetTuningFloat(0, TUNING_KEY, 1.0f) * k;
    shell->mVelY = GetTuningFloat(0, TUNING_KEY, -5.0f) * k;
    mFlyingShells.push_back(shell);
    mApp->PlaySound(kLaunchSound, 1.0f, false, true, false);
    mLaunchTimer = GetTuningFloat(0, TUNING_KEY, 0.2f);
}

// ---------------------------------------------------------------------------
// Drawing

void MedalsScreen::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    if (Image* background = mBackground.Get())
        device->DrawImageAt(background, 0, 0);
    device->SetFont(mApp->GetFont(kHeadingFont));
    const std::u16string heading = GetLocalizedString("medals");
    // Centred across the widget, at 0.15 of the screen's height.
    device->DrawString(heading, mWidth / 2 - device->StringWidth(heading) / 2,
        Truncated(GetTuningFloat(0, TUNING_KEY, 0.15f) * static_cast<float>(mApp->GetSystem().GetScreenHeight())));
    device->SetColor(kWhite);
}

void MedalsScreen::DrawAll(IGraphicsDevice* device)
{
    Widget::DrawAll(device);
    // The bank and shells are drawn after the children, so they appear over the tiles.
    mShellBank->Draw(device);
    for (Shell* shell : mFlyingShells)
        shell->Draw(device);
}

} // namespace AppLib
