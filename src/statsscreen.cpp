/*
 * Shows a paged table of store statistics, polling the achievements manager for them. Update
 * drives a request cycle: from STATS_READY a pending refresh asks for the player's values, then,
 * once the manager is idle, for the global ones. When it is idle again, BuildRows reads every
 * value into five lists and ShowCategory points mCurrentList at the first. Until then Draw shows a
 * waiting or unavailable message; afterwards it shows the chosen list from mScroll down, with a
 * key help panel on the right. KeyChar and MouseWheel only change the category, the user/global
 * switch, the scroll and the refresh flag. Rebuilt lists refill the same member vectors, so
 * mCurrentList stays valid across rebuilds.
 */
#include "src/statsscreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/iachievementmanager.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <algorithm>
#include <cinttypes>

namespace AppLib {

namespace {

// The font Draw selects for every line of the screen, looked up through the app each frame.
constexpr const char* kFont = "FONT_BUTTON_LAB_TINY";
// The three prefixes that sort a table entry into its list; any other entry falls into the misc
// list.
constexpr const char* kDamagedByPrefix = "stat_damagedby_";
constexpr const char* kSpawnedPrefix = "stat_spawned_";
constexpr const char* kShellShopPrefix = "stat_shellshop_";
// "stat_" before a general counter's name.
constexpr size_t kStatPrefixLength = 5;
// Level deaths are read for levels 1 to kLevels and stages 1 to kStages: 5 × 6 = 30 rows.
constexpr int kLevels = 5;
constexpr int kStages = 6;
// The character code KeyChar receives for the Escape key, which hides the screen.
constexpr char16_t kEscape = 27;
// The index of the fifth and last category; ShowCategory clamps to it, and "[" and "]" wrap around
// it.
constexpr int kLastCategory = 4;

// The categories' titles, by index.
const char* const kCategoryTitles[] = { "DAMAGED BY", "SPAWNED", "SHELL SHOP", "LEVEL DEATHS", "MISC" };

// True only when the prefix matches at position 0, because rfind starting from 0 cannot look at
// any later position; an empty prefix always matches.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

// Expands to one literal per enemy, pasting the prefix onto each name by literal concatenation, so
// both enemy blocks of the table list the same enemies in the same order.
#define STAT_ENEMIES(prefix)                                                                                   \
    prefix "centipedesub", prefix "cloakedsub", prefix "cloakedheavysub", prefix "drone", prefix "forcefieldsub", \
        prefix "heavysub", prefix "lsub", prefix "megasub", prefix "gigasub", prefix "minijelly",               \
        prefix "minipillbug", prefix "missile", prefix "nautilus", prefix "nuclearsub", prefix "nuclearexplosion", \
        prefix "nucleartanker", prefix "piranhasub", prefix "sharksub", prefix "heavysharksub", prefix "shieldsub", \
        prefix "doubleshieldsub", prefix "shootersub", prefix "shootersubshot", prefix "doubleshootersub",      \
        prefix "spawnersub", prefix "spawnersubspawn", prefix "speedysub", prefix "sub", prefix "swarmpart",    \
        prefix "tank", prefix "tankshot", prefix "missiletank", prefix "gigatank", prefix "turtlesub",          \
        prefix "tankboss", prefix "spawnerminiboss", prefix "shooterminiboss", prefix "hopperboss",             \
        prefix "minihopper", prefix "boomerang", prefix "crabboss", prefix "robokrelboss", prefix "mimeboss",   \
        prefix "pillbugboss", prefix "whitehouse", prefix "whitehousebouncymine", prefix "grenade",             \
        prefix "whitehousebell"

// BuildRows walks this table until the null entry, so that entry must stay last.
const char* const gStatNames[] = {
    STAT_ENEMIES("stat_damagedby_"),
    STAT_ENEMIES("stat_spawned_"),
    "stat_shellshop_cobraleg",
    "stat_shellshop_kingcobraleg",
    "stat_shellshop_supersnake",
    "stat_shellshop_porcupineleg",
    "stat_shellshop_queenbeeleg",
    "stat_shellshop_superchickenleg",
    "stat_shellshop_snail",
    "stat_shellshop_coral",
    "stat_shellshop_scallop",
    "stat_shellshop_conch",
    "stat_shellshop_horseshoe",
    "stat_shellshop_sawshark",
    "stat_shellshop_dragonleg",
    "stat_shellshop_narwhal",
    "stat_shellshop_dolphinleg",
    "stat_shellshop_goldfishleg",
    "stat_shellshop_fireflyleg",
    "stat_shellshop_snappingturtleleg",
    "stat_shellshop_startinglives",
    "stat_shellshop_labslots",
    "stat_shellshop_enemypreview",
    "stat_shellshop_startinglegs",
    "stat_shellshop_retaliation",
    "stat_shellshop_startingcash",
    "stat_shellshop_extralimb",
    "stat_total_gametime",
    "stat_total_gamesplayed",
    "stat_gametime_min",
    "stat_gametime_max",
    nullptr,
};

#undef STAT_ENEMIES

// Without an app the screen keeps the widget's default size.
StatsScreen::StatsScreen()
{
    if (gGameApp)
        Resize(0, 0, gGameApp->GetSystem().GetScreenWidth(), gGameApp->GetSystem().GetScreenHeight());
}

StatsScreen::~StatsScreen()
{
    // Deletes any child widgets the screen still holds when it is destroyed.
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

void StatsScreen::RemovedFromManager(WidgetManager* manager)
{
    // The base class runs first; the children are deleted afterwards, as on destruction.
    Widget::RemovedFromManager(manager);
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

IAchievementManager* StatsScreen::StatsSource()
{
    // The one place values come from; a subclass can override the virtual to substitute another
    // manager.
    return GameApp::GetAchievementManager();
}

// ---------------------------------------------------------------------------
// The rows

StatRow StatsScreen::MakeRow(const std::string& name, const std::string& statKey)
{
    // With no manager, or when a read fails, the row keeps StatRow's default value.
    StatRow row;
    row.mName = name;
    row.mStatKey = statKey;
    IAchievementManager* stats = StatsSource();
    if (!stats)
        return row;
    // The user values are 32-bit and the global totals 64-bit; both are widened into mValue.
    if (mShowUser) {
        int32_t value = 0;
        if (stats->GetStatInt(statKey, &value))
            row.mValue = value;
    } else {
        int64_t value = 0;
        if (stats->GetGlobalStatInt64(statKey, &value))
            row.mValue = value;
    }
    return row;
}

void StatsScreen::BuildRows()
{
    // All five lists are emptied first, so repeated builds (after "u", "o" or new answers) never
    // append duplicates.
    for (std::vector<StatRow>* list : { &mDamagedBy, &mSpawned, &mMisc, &mShellShop, &mLevelDeaths })
        list->clear();
    // Level-major order: "Level 1-1" reads "stat_deaths_1_1", through "Level 5-6" reading
    // "stat_deaths_5_6".
    for (int level = 1; level <= kLevels; ++level) {
        for (int stage = 1; stage <= kStages; ++stage)
            mLevelDeaths.push_back(MakeRow(
                StrFormat("Level %d-%d", level, stage), StrFormat("stat_deaths_%d_%d", level, stage)));
    }
    for (const char* const* name = gStatNames; *name; ++name) {
        const std::string key = *name;
        // Each substr length equals its prefix's length, e.g. "stat_spawned_drone".substr(13)
        // gives "drone", and a misc key such as "stat_total_gametime" becomes "total_gametime".
        if (StartsWith(key, kDamagedByPrefix))
            mDamagedBy.push_back(MakeRow(key.substr(15), key));
        else if (StartsWith(key, kSpawnedPrefix))
            mSpawned.push_back(MakeRow(key.substr(13), key));
        else if (StartsWith(key, kShellShopPrefix))
            mShellShop.push_back(MakeRow(key.substr(15), key));
        else
            mMisc.push_back(MakeRow(key.substr(kStatPrefixLength), key));
    }
}

void StatsScreen::ShowCategory(int category)
{
    // Ordered to match kCategoryTitles and the Category enum, not the order BuildRows fills them.
    std::vector<StatRow>* lists[] = { &mDamagedBy, &mSpawned, &mShellShop, &mLevelDeaths, &mMisc };
    // Out-of-range input picks an end, e.g. 7 shows MISC and -1 shows DAMAGED BY.
    const int index = std::clamp(category, 0, kLastCategory);
    mCategoryTitle = kCategoryTitles[index];
    mCurrentList = lists[index];
    mScroll = 0;
}

// ---------------------------------------------------------------------------
// The request cycle

void StatsScreen::Update()
{
    Widget::Update();
    IAchievementManager* stats = StatsSource();
    // Once set, this state is final: AdvanceRequests has no way out of STATS_UNAVAILABLE.
    if (!stats) {
        mState = STATS_UNAVAILABLE;
        return;
    }
    AdvanceRequests(*stats);
}

void StatsScreen::AdvanceRequests(IAchievementManager& stats)
{
    switch (mState) {
    case STATS_READY:
        // mRequestStats starts true and is set again by "r", so the first Update always begins a
        // request.
        if (mRequestStats) {
            stats.RequestStats();
            mState = STATS_WAIT_USER;
            mRequestStats = false;
        }
        break;
    case STATS_WAIT_USER:
        // If the global request is refused it is tried again on each later Update while the
        // manager is idle.
        if (stats.IsIdle() && stats.RequestGlobalStats(1))
            mState = STATS_WAIT_GLOBAL;
        break;
    case STATS_WAIT_GLOBAL:
        if (stats.IsIdle()) {
            mState = STATS_READY;
            // Rows are built only after both answers are in, and the view always returns to the
            // first category.
            BuildRows();
            mCategory = 0;
            ShowCategory(0);
        }
        break;
    case STATS_UNAVAILABLE:
        break;
    }
}

// ---------------------------------------------------------------------------
// Drawing and input

void StatsScreen::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(0, 0, 0, GetTuningInt(0, TUNING_KEY, 255));
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    if (gGameApp)
        device->SetFont(gGameApp->GetFont(kFont));
    // While waiting or unavailable, no rows or help are drawn.
    if (mState == STATS_UNAVAILABLE || mState == STATS_WAIT_USER || mState == STATS_WAIT_GLOBAL) {
        device->DrawString(mState == STATS_UNAVAILABLE ? u"STATS CURRENTLY UNAVAILABLE" : u"WAITING TO RECEIVE STATS",
            GetTuningInt(0, TUNING_KEY, 400), GetTuningInt(0, TUNING_KEY, 350));
        return;
    }
    const std::u16string heading = StringToWString(mCategoryTitle) + (mShowUser ? u"    (USER)" : u"");
    // Centred: a 1024-wide screen and a 200-pixel heading give x = 512 - 100 = 412.
    device->DrawString(heading, mWidth / 2 - device->StringWidth(heading) / 2, GetTuningInt(0, TUNING_KEY, 20));
    if (mCurrentList)
        DrawRows(device);
    DrawHelp(device);
}

void StatsScreen::DrawRows(IGraphicsDevice* device)
{
    const Font* font = device->GetFont();
    // A missing font leaves only the tuned gap between rows.
    const int step = (font ? font->GetLineSpacing() : 0) + GetTuningInt(0, TUNING_KEY, 1);
    int y = GetTuningInt(0, TUNING_KEY, 50);
    // A negative scroll is read as 0; if the scroll is past the end, no rows are drawn.
    for (size_t i = static_cast<size_t>(std::max(mScroll, 0)); i < mCurrentList->size(); ++i) {
        const StatRow& row = (*mCurrentList)[i];
        device->DrawString(StringToWString(row.mName), GetTuningInt(0, TUNING_KEY, 10), y);
        device->DrawString(WStrFormat(u"%" PRId64, row.mValue), GetTuningInt(0, TUNING_KEY, 250), y);
        y += step;
    }
}

void StatsScreen::DrawHelp(IGraphicsDevice* device)
{
    // The translucent help panel occupies the right edge of the screen, this many pixels wide.
    const int width = GetTuningInt(0, TUNING_KEY, 150);
    device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 100));
    device->FillRect(mWidth - width, 0, width, mHeight);
    device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 255), 255);
    const char16_t* const lines[]
        = { u"[  -  prev stats", u"]  -  next stats", u"u  -  toggle user/global", u"o  -  toggle order" };
    int y = GetTuningInt(0, TUNING_KEY, 100);
    for (const char16_t* line : lines) {
        device->DrawString(line, mWidth - width + GetTuningInt(0, TUNING_KEY, 10), y);
        y += GetTuningInt(0, TUNING_KEY, 20);
    }
}

bool StatsScreen::KeyChar(char16_t character)
{
    if (character == kEscape) {
        SetVisible(false);
    } else if (character >= u'0' && character <= u'4') {
        mCategory = character - u'0';
        ShowCategory(mCategory);
    } else if (character == u'[') {
        // Wraps around: "[" from 0 goes to 4, and "]" from 4 goes back to 0.
        mCategory = mCategory == 0 ? kLastCategory : mCategory - 1;
        ShowCategory(mCategory);
    } else if (character == u']') {
        mCategory = mCategory == kLastCategory ? 0 : mCategory + 1;
        ShowCategory(mCategory);
    } else if (character == u'u' || character == u'U') {
        mShowUser = !mShowUser;
        // Rebuilding rereads every value from the other source; the scroll is kept.
        BuildRows();
    } else if (character == u'o' || character == u'O') {
        mOrderToggle = !mOrderToggle;
        BuildRows();
    } else if (character == u'r') {
        // Only lowercase "r"; the request starts on a later Update, when the state is STATS_READY.
        mRequestStats = true;
    }
    return true;
}

void StatsScreen::MouseWheel(int notches)
{
    if (!mCurrentList)
        return;
    // Each event moves a single row, whatever its size: wheel down (negative) moves on one, and
    // wheel up moves back one.
    mScroll += notches < 0 ? 1 : -1;
    const int shown = GetTuningInt(0, TUNING_KEY, 30);
    // Keeps the last page full: 48 rows with 30 shown allow a scroll of 0 to 18; a list shorter
    // than 30 allows only 0.
    mScroll = std::clamp(mScroll, 0, std::max(0, static_cast<int>(mCurrentList->size()) - shown));
}

} // namespace AppLib
