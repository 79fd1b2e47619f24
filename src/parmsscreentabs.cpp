// What each tab of the tuning screen shows: the page's column titles, row
// titles and cells, taken from the parameter store and the application's
// item and enemy tables as they are when the tab opens.

#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/parmspage.h"
#include "src/parmsscreen.h"
#include "src/parmstore.h"

#include "appframework/textutil.h"

#include <algorithm>
#include <map>
#include <set>

namespace AppLib {

namespace {

constexpr const char* kGameGroup = "Game";
constexpr const char* kStoreGroup = "Store";
constexpr const char* kItemColumns = "Arms Columns";
constexpr const char* kEnemyColumns = "Enemy Columns";
constexpr const char* kUniqueNames = "Unique parms";
constexpr const char* kDpsName = "DPS";
// The computed column stands just left of this one.
constexpr const char* kDpsNeighbour = "Speed variation";
// The general values' column is this much wider than the others.
constexpr double kGameColumnWidening = 1.75;
constexpr const char* kGameColumnTitle = " ";

// The comma-separated pieces of a list value, empty ones skipped.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text, pieces, ",");
    return pieces;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return StringToLower(a) == StringToLower(b);
}

// The first column whose title matches the name; -1 when none does.
template <typename Matches>
int FindColumn(const std::vector<std::string>& titles, const std::string& name, Matches matches)
{
    const auto found = std::find_if(
        titles.begin(), titles.end(), [&](const std::string& title) { return matches(title, name); });
    return found == titles.end() ? -1 : static_cast<int>(found - titles.begin());
}

bool EqualsExactly(const std::string& a, const std::string& b)
{
    return a == b;
}

// A row of the page: the title, and every entry the row takes put into the
// first column whose title matches its name (a later entry replacing an
// earlier one).
template <typename Takes, typename Matches>
void AddRow(ParmsPage& page, const ParmStore& store, const std::string& title, Takes takes, Matches matches)
{
    std::vector<ParmEntry*> cells(page.mColumnNames.size(), nullptr);
    for (int i = 0; i < store.GetNumParms(); ++i) {
        ParmEntry* entry = store.GetParm(i);
        if (!takes(*entry))
            continue;
        const int column = FindColumn(page.mColumnNames, entry->mName, matches);
        if (column >= 0)
            cells[static_cast<size_t>(column)] = entry;
    }
    page.mRowNames.push_back(title);
    page.mCells.push_back(std::move(cells));
}

// The lower-cased names of the creature's items: limbs, then helmets, in
// the legs table's order, then the buddies in the item table's order.
std::vector<std::string> ItemGroups(GameApp& app)
{
    std::vector<std::string> groups;
    for (const int type : { ItemInfo::TYPE_LIMB, ItemInfo::TYPE_HELMET }) {
        for (int i = 0; i < static_cast<int>(app.mLegs.size()); ++i) {
            const std::string name = app.GetLegName(i);
            if (app.GetItemType(name) == type)
                groups.push_back(StringToLower(name));
        }
    }
    for (const ItemInfo& buddy : app.mItems)
        groups.push_back(StringToLower(buddy.mName));
    return groups;
}

// Every item gets a computed, read-only "DPS" value, kept in the store for
// the rest of the run.
void AddDpsEntry(ParmStore& store, const std::string& group)
{
    if (store.FindParm(group, kDpsName))
        return;
    auto entry = std::make_unique<ParmEntry>();
    entry->mGroup = group;
    entry->mName = kDpsName;
    entry->mType = ParmEntry::TYPE_FLOAT;
    entry->mFloatValue = 0.0f;
    entry->mEditable = false;
    store.AddParm(entry);
}

// The "DPS" title moves to just left of the neighbour's title, and goes
// when there is none.
std::vector<std::string> PlaceDpsColumn(const std::vector<std::string>& titles)
{
    std::vector<std::string> placed;
    for (const std::string& title : titles) {
        if (title == kDpsName)
            continue;
        if (title == kDpsNeighbour)
            placed.push_back(kDpsName);
        placed.push_back(title);
    }
    return placed;
}

} // namespace

void ParmsScreen::FillItemsTab(ParmsPage& page)
{
    ParmStore& store = *mParmStore;
    std::string columns;
    if (store.GetStringParm(kGameGroup, kItemColumns, &columns))
        page.mColumnNames = SplitList(columns);
    const std::vector<std::string> groups = gGameApp ? ItemGroups(*gGameApp) : std::vector<std::string>();

    // An item's entries are compared by their lower-cased group, their
    // names exactly.
    const auto inGroup = [](const std::string& group) {
        return [group](const ParmEntry& entry) { return StringToLower(entry.mGroup) == group; };
    };
    for (const std::string& group : groups) {
        AddDpsEntry(store, group);
        for (int i = 0; i < store.GetNumParms(); ++i) {
            const ParmEntry& entry = *store.GetParm(i);
            if (inGroup(group)(entry) && FindColumn(page.mColumnNames, entry.mName, EqualsExactly) < 0)
                page.mColumnNames.push_back(entry.mName);
        }
    }
    page.mColumnNames = PlaceDpsColumn(page.mColumnNames);
    for (const std::string& group : groups)
        AddRow(page, store, group, inGroup(group), EqualsExactly);
    page.RecomputeDPS();
}

void ParmsScreen::FillEnemiesTab(ParmsPage& page)
{
    ParmStore& store = *mParmStore;
    std::string text;
    if (store.GetStringParm(kGameGroup, kEnemyColumns, &text))
        page.mColumnNames = SplitList(text);
    // A missing list of unique names is added holding the text read just
    // before, and this opening has none.
    std::set<std::string> uniqueNames;
    if (store.GetStringParm(kGameGroup, kUniqueNames, &text)) {
        for (const std::string& name : SplitList(text))
            uniqueNames.insert(StringToLower(name));
    }
    // A unique name belongs to the class itself, any other to the class's
    // parameter group.
    const auto belongsTo = [&uniqueNames](const EnemyTypeInfo& type) {
        return [&uniqueNames, &type](const ParmEntry& entry) {
            const bool unique = uniqueNames.count(StringToLower(entry.mName)) > 0;
            return EqualsIgnoringCase(entry.mGroup, unique ? type.mClassName : type.mParmsGroup);
        };
    };

    static const std::vector<EnemyTypeInfo> kNoTypes;
    const std::vector<EnemyTypeInfo>& types = gGameApp ? gGameApp->mEnemyTypes : kNoTypes;
    std::map<int, std::vector<const EnemyTypeInfo*>> typesBySorting;
    for (const EnemyTypeInfo& type : types) {
        for (int i = 0; i < store.GetNumParms(); ++i) {
            const ParmEntry& entry = *store.GetParm(i);
            if (belongsTo(type)(entry) && FindColumn(page.mColumnNames, entry.mName, EqualsIgnoringCase) < 0)
                page.mColumnNames.push_back(entry.mName);
        }
        typesBySorting[type.mSorting].push_back(&type);
    }
    // Types of a negative sorting are not shown.
    for (const auto& [sorting, sorted] : typesBySorting) {
        if (sorting < 0)
            continue;
        for (const EnemyTypeInfo* type : sorted)
            AddRow(page, store, type->mClassName, belongsTo(*type), EqualsIgnoringCase);
    }
}

void ParmsScreen::FillGameTab(ParmsPage& page)
{
    page.mColumnWidth = static_cast<int>(page.mColumnWidth * kGameColumnWidening);
    page.mColumnNames = { kGameColumnTitle };
    const ParmStore& store = *mParmStore;
    for (int i = 0; i < store.GetNumParms(); ++i) {
        ParmEntry* entry = store.GetParm(i);
        if (entry->mGroup != kGameGroup && entry->mGroup != kStoreGroup)
            continue;
        page.mRowNames.push_back(entry->mName);
        page.mCells.push_back({ entry });
    }
}

} // namespace AppLib
