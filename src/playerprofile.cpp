/*
 * Implements a player profile as three string-keyed maps holding texts, 16-bit texts and string
 * lists. Typed accessors convert to and from text on every call. Game-level operations such as
 * resetting a run, unlocking items or recording seen enemies are built only from the generic get,
 * set and list calls, so every key they use is upper-cased the same way. Serialize writes the maps
 * to a Buffer in key order. Deserialize checks the version, clears the lists it replaces, then
 * merges the block's entries over what the profile already holds, while SetDefaults, run by the
 * constructor, sets up the starting state.
 */
#include "src/playerprofile.h"

#include "appframework/buffer.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/medals.h"
#include "src/parmstore.h"

#include <algorithm>

// The profile block, little-endian, whole bytes, no padding:
//
//   u32 version (279)
//   i32 value count, then per value: key (string), value (string)
//   i32 wide count, then per value: key (string), value (wide string)
//   i32 list count, then per list: key (string), i16 item count, items (strings)
//
// A string is an i16 byte count and the bytes; a wide string an i16 unit
// count and the units. Keys stand as in the maps (upper case), each map in
// ascending byte order of its keys.

namespace {

// Taken from the buffer's string limit and used as the largest item count WriteStringList writes.
constexpr int32_t kMaxBlockLength = AppLib::Buffer::kMaxStringLength;
// Name stored in "legtypes" for a basic limb; IsTentacleType compares a name's first 8 characters
// against it.
constexpr const char* kBasicLimb = "tentacle";
constexpr const char* kOldBasicLimb = "limb";
// Used when defaults are set and when a stored starting count is negative.
constexpr int32_t kDefaultStartingLegCount = 2;

// Lists that a loaded block replaces as a whole rather than merges into.
const char* const kListsReplacedOnLoad[] = {
    "unlockeditems",
    "legtypes",
    "purchases",
    "newenemies",
    "lastdnaunlocked",
    "unlockedenemies",
};

// Lists a new profile starts without.
const char* const kListsClearedByDefaults[] = {
    "ownedbuddies",
    "tutorialsshown",
    "purchases",
    "lastdnaunlocked",
    "unlockedenemies",
    "newenemies",
    "seenobjects",
    "seencutscenes",
};

std::string Key(const std::string& key)
{
    return StringToUpper(key);
}

bool Contains(const PlayerProfile::StringList& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Reads an i32 count; 0 or less means none.
int32_t ReadCount(AppLib::Buffer& buffer)
{
    return static_cast<int32_t>(buffer.ReadInt32());
}

} // namespace

bool IsTentacleType(std::string name)
{
    // A name shorter than 8 characters compares as a shorter string and never matches; "limb"
    // fails, while "TentacleX" lower-cases and matches.
    return StringToLower(name).compare(0, 8, kBasicLimb) == 0;
}

PlayerProfile::PlayerProfile(ParmStore* parms)
    : mParmStore(parms)
{
    // Defaults run first, so clearing mValues inside SetDefaults does not remove the name set
    // next.
    SetDefaults();
    SetProfileName("PROFILE");
}

// Generic operations.

bool PlayerProfile::SetString(const std::string& key, const std::string& value)
{
    mValues[Key(key)] = value;
    return true;
}

bool PlayerProfile::SetInt(const std::string& key, int32_t value)
{
    // Stored as decimal text; for example -5 becomes "-5".
    return SetString(key, StrFormat("%d", value));
}

bool PlayerProfile::SetBool(const std::string& key, bool value)
{
    return SetString(key, value ? "1" : "0");
}

std::string PlayerProfile::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto found = mValues.find(Key(key));
    return found != mValues.end() ? found->second : defaultValue;
}

std::u16string PlayerProfile::GetWString(const std::string& key, const std::u16string& defaultValue) const
{
    const auto found = mWideValues.find(Key(key));
    return found != mWideValues.end() ? found->second : defaultValue;
}

int32_t PlayerProfile::GetInt(const std::string& key, int32_t defaultValue) const
{
    const auto found = mValues.find(Key(key));
    // Parsed on every read: a stored "12abc" reads as 12.
    return found != mValues.end() ? LeadingInt(found->second) : defaultValue;
}

bool PlayerProfile::GetBool(const std::string& key, bool defaultValue) const
{
    const auto found = mValues.find(Key(key));
    if (found == mValues.end())
        return defaultValue;
    // Lower-cased once, so "TRUE" and "Yes" match; "2" reads as true through LeadingInt, and "0"
    // reads as false.
    const std::string text = StringToLower(found->second);
    if (text == "true" || text == "yes")
        return true;
    if (text == "false" || text == "no")
        return false;
    return LeadingInt(text) != 0;
}

int32_t PlayerProfile::AddInt(const std::string& key, int32_t delta)
{
    // Wraps like the 32-bit int it is stored as, rather than overflowing.
    const auto sum
        = static_cast<int32_t>(static_cast<uint32_t>(GetInt(key, 0)) + static_cast<uint32_t>(delta));
    SetInt(key, sum);
    return sum;
}

void PlayerProfile::EraseValue(const std::string& key)
{
    mValues.erase(Key(key));
}

PlayerProfile::StringList& PlayerProfile::GetList(const std::string& key)
{
    // operator[] creates an empty list for a missing key, which is why the list queries are not
    // const.
    return mLists[Key(key)];
}

bool PlayerProfile::SetList(const std::string& key, const StringList& list)
{
    mLists[Key(key)] = list;
    return true;
}

bool PlayerProfile::IsInList(const std::string& key, const std::string& item)
{
    return Contains(GetList(key), item);
}

void PlayerProfile::AddToList(const std::string& key, bool unique, const std::string& item)
{
    // A unique add does a linear, exact-match search first.
    if (unique && IsInList(key, item))
        return;
    GetList(key).push_back(item);
}

void PlayerProfile::EraseList(const std::string& key)
{
    mLists.erase(Key(key));
}

// The block.

void PlayerProfile::Serialize(AppLib::Buffer& buffer) const
{
    // Counts are written as unsigned 32-bit values, and std::map iteration gives ascending key
    // order.
    buffer.WriteInt32(mVersion);
    buffer.WriteInt32(static_cast<uint32_t>(mValues.size()));
    for (const auto& [key, value] : mValues) {
        buffer.WriteString(key);
        buffer.WriteString(value);
    }
    buffer.WriteInt32(static_cast<uint32_t>(mWideValues.size()));
    for (const auto& [key, value] : mWideValues) {
        buffer.WriteString(key);
        buffer.WriteWString(value);
    }
    buffer.WriteInt32(static_cast<uint32_t>(mLists.size()));
    for (const auto& [key, list] : mLists) {
        buffer.WriteString(key);
        WriteStringList(buffer, list);
    }
}

bool PlayerProfile::Deserialize(AppLib::Buffer& buffer)
{
    const uint32_t version = buffer.ReadInt32();
    // Rejected before anything changes. After SetDefaults, mVersion equals kDataVersion, so a
    // version outside that single value fails.
    if (version > mVersion || version < kDataVersion)
        return false;
    // These lists are erased so the block's copy replaces them; all other values and lists merge,
    // with the block's entries overwriting entries of the same key.
    for (const char* list : kListsReplacedOnLoad)
        EraseList(list);

    // A damaged block may state counts far beyond its bytes; once the data
    // has run out every further entry would have an empty key and be
    // dropped, so reading stops there.
    const int32_t valueCount = ReadCount(buffer);
    for (int32_t i = 0; i < valueCount && !buffer.AtEnd(); ++i) {
        const std::string key = buffer.ReadString();
        std::string value = buffer.ReadString();
        if (!key.empty())
            mValues[key] = std::move(value);
    }
    const int32_t wideCount = ReadCount(buffer);
    for (int32_t i = 0; i < wideCount && !buffer.AtEnd(); ++i) {
        const std::string key = buffer.ReadString();
        std::u16string value = buffer.ReadWString();
        if (!key.empty())
            mWideValues[key] = std::move(value);
    }
    const int32_t listCount = ReadCount(buffer);
    for (int32_t i = 0; i < listCount && !buffer.AtEnd(); ++i) {
        const std::string key = buffer.ReadString();
        StringList list;
        // The list is read even when its key is empty, so the buffer stays positioned at the next
        // entry.
        ReadStringList(buffer, list);
        if (!key.empty())
            mLists[key] = std::move(list);
    }

    // Older profiles name the basic limb "limb".
    for (std::string& limb : GetList("legtypes")) {
        if (limb == kOldBasicLimb)
            limb = kBasicLimb;
    }
    return true;
}

void PlayerProfile::WriteStringList(AppLib::Buffer& buffer, const StringList& list)
{
    // A longer list would not read back: its count field is 16 bits, signed.
    const auto count = static_cast<int32_t>(std::min<size_t>(list.size(), kMaxBlockLength));
    buffer.WriteInt16(static_cast<uint16_t>(count));
    for (int32_t i = 0; i < count; ++i)
        buffer.WriteString(list[static_cast<size_t>(i)]);
}

void PlayerProfile::ReadStringList(AppLib::Buffer& buffer, StringList& list)
{
    // Read as signed 16-bit, so a count of 0x8000 or above turns negative and reads no items.
    // Items are appended, so a caller's existing entries stay.
    const auto count = static_cast<int16_t>(buffer.ReadInt16());
    for (int32_t i = 0; i < count && !buffer.AtEnd(); ++i)
        list.push_back(buffer.ReadString());
}

// New profiles and runs.

void PlayerProfile::SetDefaults()
{
    SetUserName(std::u16string());
    // mValues is cleared whole, but only the listed lists are erased; other lists survive, and of
    // the 16-bit values only the user name is reset.
    mValues.clear();
    for (const char* list : kListsClearedByDefaults)
        EraseList(list);

    std::string startingItems;
    if (mParmStore)
        mParmStore->GetStringParm("Game", "Starting store items", &startingItems);
    StringList items;
    SplitString(startingItems, items, ",");
    SetList("startingstoreitems", items);

    SetStartingLegCount(kDefaultStartingLegCount);
    SetRetaliationLevel(0);
    mVersion = kDataVersion;

    SetLevelNum(0);
    SetSublevelNum(0);
    SetWaveNum(0);
    SetHighestLevelNum(-1);
    SetHighestSublevelNum(-1);
    SetLastLevelPlayed(-1);
    SetLastSublevelPlayed(-1);
    SetShowStore(false);
    SetGameLapsCompleted(0);
    SetMaxLapsCompleted(0);
    SetCurLevelDeaths(0);
    SetTotalDeaths(0);

    // mValues was just cleared, so the heart count reads 0 here; ResetCreature below sets hearts
    // and hit points again.
    SetHitPoints(GetHeartCount() * GetHitPointsPerHeart());
    SetHelmetHitPoints(0);
    SetSwapMouseButtons(false);

    // This reset runs before the unlocks, and UnlockStartingStoreItems runs it again afterwards.
    ResetHeartsAndLegChoices();
    UnlockStartingStoreItems();
    ClearNewItems();
    ResetCreature();
    SetOwnedBuddy(std::string());

    SetMandatoryGigaEnemies(0);
    SetMandatoryMegaEnemies(0);
    SetLastLevelSetup(-1);
    SetLastSublevelSetup(-1);
    SetContinuesPurchased(0);
    SetLastGameType(std::string());
}

void PlayerProfile::ResetRun()
{
    ResetCreature();
    SetLastPlayed(0, 0);
    SetLevel(0, 0);
    EraseList("enemies");
    SetLastGameType(std::string());
    SetLastLevelSetup(-1);
    SetLastSublevelSetup(-1);
    SetPlayerKilled(false);
    SetContinuesPurchased(0);
    EraseList("ownedbuddies");
    SetGameLapsCompleted(0);
    SetBool("visitshellshop", false);
    SetBool("visitstore", false);
}

// Progress and the current run.

void PlayerProfile::SetLevel(int32_t level, int32_t sublevel)
{
    SetLevelNum(level);
    SetSublevelNum(sublevel);
}

void PlayerProfile::SetLastPlayed(int32_t level, int32_t sublevel)
{
    SetLastLevelPlayed(level);
    SetLastSublevelPlayed(sublevel);
}

bool PlayerProfile::HasReachedLevel(int32_t level, int32_t sublevel) const
{
    const int32_t highestLevel = GetHighestLevelNum();
    // Level is compared first and sublevel only on a tie. Example: with highest 3/2, (2, 9) and
    // (3, 2) give true, while (3, 3) and (4, 0) give false.
    if (level != highestLevel)
        return level < highestLevel;
    return sublevel <= GetHighestSublevelNum();
}

void PlayerProfile::AddDeath()
{
    // Each counter wraps the way AddInt does.
    AddInt("curleveldeaths", 1);
    AddInt("totaldeaths", 1);
}

void PlayerProfile::SetWinStreak(int32_t n)
{
    SetInt("winstreak", n);
    // Compared against the stored record, so a lower streak leaves the highest streak unchanged.
    if (n > GetHighestWinStreak())
        SetInt("highestwinstreak", n);
}

// Settings.

void PlayerProfile::SetUserName(const std::u16string& name)
{
    mWideValues[Key("username")] = name;
}

Color PlayerProfile::GetProgressBarTextColor() const
{
    const Color white(255, 255, 255, 255);
    const std::string text = GetString("progressbartextcolor", std::string());
    StringList parts;
    SplitString(text, parts, ",");
    // An unset value or fewer than three comma parts give white; extra parts are ignored, and
    // alpha always stays 255.
    if (parts.size() < 3)
        return white;
    return Color(StringToInt(parts[0]), StringToInt(parts[1]), StringToInt(parts[2]), white.a);
}

// The creature.

int32_t PlayerProfile::GetLegChoiceCount(bool cap) const
{
    const int32_t choices = GetInt("legchoicecount", 3);
    if (!cap)
        return choices;
    const int32_t slots = GetInt("maxlabslots", 6);
    // Example: 8 choices with 6 slots give 6; 4 choices give 4.
    return choices >= slots ? slots : choices;
}

int32_t PlayerProfile::GetHitPointsPerHeart()
{
    return GetTuningInt(0, TUNING_KEY, 20);
}

void PlayerProfile::ResetHeartsAndLegChoices()
{
    SetHeartCount(GetStartHearts());
    // The lab choice count comes from a tuning value with a default of 3.
    SetLegChoiceCount(GetTuningInt(0, TUNING_KEY, 3));
}

void PlayerProfile::ResetHearts()
{
    // Example: a maximum of 1 and 3 start hearts give 1 heart and, with the default of 20 per
    // heart, 20 hit points.
    SetHeartCount(std::min(GetMaxHearts(), GetStartHearts()));
    SetHitPoints(GetHeartCount() * GetHitPointsPerHeart());
}

void PlayerProfile::ResetCreature()
{
    SetOwnedBuddy(std::string());
    // A negative stored count is set back to the default before the limbs are rebuilt.
    if (GetStartingLegCount() < 0)
        SetStartingLegCount(kDefaultStartingLegCount);
    EraseList("legtypes");
    // The list was just erased, so this appends exactly the starting count of basic limbs.
    while (GetLegTypeCount() < GetStartingLegCount())
        GetList("legtypes").push_back(kBasicLimb);
    SetHelmetType(std::string());
    ResetHearts();
    SetHelmetHitPoints(0);
}

// Store unlocks.

void PlayerProfile::UnlockStartingStoreItems()
{
    EraseList("unlockedlegs");
    // Iterated from a copy of the list.
    const StringList items = GetList("startingstoreitems");
    for (const std::string& item : items)
        AddUnlockedItem(item);
    // Hearts and lab choices are reset after all the unlocks have run.
    ResetHeartsAndLegChoices();
}

int32_t PlayerProfile::GetStartingStoreItemCount()
{
    return static_cast<int32_t>(GetList("startingstoreitems").size());
}

std::string PlayerProfile::GetStartingStoreItem(int32_t index)
{
    return ListItem("startingstoreitems", index);
}

std::string PlayerProfile::GetUnlockedItem(int32_t index)
{
    return ListItem("unlockeditems", index);
}

bool PlayerProfile::IsItemUnlocked(const std::string& name)
{
    const std::string lower = StringToLower(name);
    for (const std::string& item : GetUnlockedItems()) {
        if (StringToLower(item) == lower)
            return true;
    }
    return false;
}

void PlayerProfile::AddUnlockedItem(const std::string& name)
{
    // "heart" never enters the list, and each call adds one more heart, even when repeated.
    if (StringToLower(name) == "heart") {
        AddInt("heartcount", 1);
        return;
    }
    if (IsItemUnlocked(name))
        return;
    StringList items = GetUnlockedItems();
    // Only a tentacle kind not yet unlocked raises maxlegs, since the unlocked check returns
    // earlier. Example: a missing maxlegs reads as 8, so the first tentacle unlock stores 9.
    if (IsTentacleType(name))
        SetMaxLegs(GetMaxLegs() + 1);
    items.push_back(name);
    SetList("unlockeditems", items);
}

void PlayerProfile::UnlockItem(const std::string& name)
{
    // The name is lower-cased before it is stored, unlike a direct AddUnlockedItem call.
    AddUnlockedItem(StringToLower(name));
}

// Limbs.

int32_t PlayerProfile::GetLegTypeCount()
{
    return static_cast<int32_t>(GetList("legtypes").size());
}

std::string PlayerProfile::GetLegType(int32_t index)
{
    return ListItem("legtypes", index);
}

void PlayerProfile::SetLegType(int32_t index, const std::string& name)
{
    StringList& limbs = GetList("legtypes");
    // An index outside the list, negative included, changes nothing.
    if (index >= 0 && static_cast<size_t>(index) < limbs.size())
        limbs[static_cast<size_t>(index)] = name;
}

void PlayerProfile::RemoveLegType(int32_t index)
{
    StringList& limbs = GetList("legtypes");
    if (index >= 0 && static_cast<size_t>(index) < limbs.size())
        limbs.erase(limbs.begin() + index);
}

void PlayerProfile::SetLegTypeCount(int32_t count)
{
    StringList& limbs = GetList("legtypes");
    // A negative count acts as 0 and empties the list. Example: 2 limbs with a count of 4 append
    // two basic limbs.
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    if (wanted < limbs.size())
        limbs.resize(wanted);
    while (limbs.size() < wanted)
        limbs.push_back(kBasicLimb);
}

// Buddies.

bool PlayerProfile::IsBuddyOwned(const std::string& name)
{
    // Lower-cased to match the form AddOwnedBuddy stores.
    return IsInList("ownedbuddies", StringToLower(name));
}

void PlayerProfile::AddOwnedBuddy(const std::string& name)
{
    // The empty name is never stored, so SetOwnedBuddy with an empty name leaves the list empty.
    if (name.empty() || IsBuddyOwned(name))
        return;
    GetOwnedBuddies().push_back(StringToLower(name));
}

void PlayerProfile::SetOwnedBuddy(const std::string& name)
{
    EraseList("ownedbuddies");
    AddOwnedBuddy(name);
}

// Purchases and new items.

void PlayerProfile::AddPurchase(const std::string& name)
{
    AddToList("purchases", true, name);
}

void PlayerProfile::AddNewItem(const std::string& name)
{
    AddToList("newitems", true, name);
}

void PlayerProfile::RemoveNewItem(const std::string& name)
{
    StringList& items = GetList("newitems");
    const auto found = std::find(items.begin(), items.end(), name);
    if (found != items.end())
        items.erase(found);
}

// Records.

void PlayerProfile::MarkObjectSeen(const std::string& name)
{
    AddLowerCaseOnce("seenobjects", name);
}

bool PlayerProfile::HasSeenObject(const std::string& name)
{
    return IsInList("seenobjects", StringToLower(name));
}

void PlayerProfile::MarkCutsceneSeen(const std::string& name)
{
    AddLowerCaseOnce("seencutscenes", name);
}

bool PlayerProfile::HasSeenCutscene(const std::string& name)
{
    return IsInList("seencutscenes", StringToLower(name));
}

bool PlayerProfile::HasShownTutorial(const std::string& name)
{
    const std::string lower = StringToLower(name);
    const StringList& shown = GetList("tutorialsshown");
    // Matches without regard to case against names stored as given, unlike the lists kept lower
    // case.
    return std::any_of(
        shown.begin(), shown.end(), [&](const std::string& entry) { return StringToLower(entry) == lower; });
}

void PlayerProfile::MarkTutorialShown(const std::string& name)
{
    if (!HasShownTutorial(name))
        GetList("tutorialsshown").push_back(name);
}

void PlayerProfile::UnlockEnemy(const std::string& name)
{
    AddLowerCaseOnce("unlockedenemies", name);
}

bool PlayerProfile::IsEnemyUnlocked(const std::string& name)
{
    return IsInList("unlockedenemies", StringToLower(name));
}

void PlayerProfile::AddNewEnemy(const std::string& name)
{
    AddLowerCaseOnce("newenemies", name);
}

void PlayerProfile::AddLastDnaUnlocked(const std::string& name)
{
    AddToList("lastdnaunlocked", true, name);
}

// Medals.

void PlayerProfile::AddAchievedMedal(const std::string& name)
{
    // Names FindMedal does not find are ignored; an achieved medal is stored lower case.
    if (!AppLib::FindMedal(name) || IsMedalAchieved(name))
        return;
    AddToList("achieved_medals", true, StringToLower(name));
}

bool PlayerProfile::IsMedalAchieved(const std::string& name)
{
    return IsInList("achieved_medals", StringToLower(name));
}

int32_t PlayerProfile::GetAchievedMedalCount()
{
    return static_cast<int32_t>(GetList("achieved_medals").size());
}

std::string PlayerProfile::GetAchievedMedal(int32_t index)
{
    return ListItem("achieved_medals", index);
}

bool PlayerProfile::IsMedalCollected(const std::string& name)
{
    return IsInList("collected_medals", StringToLower(name));
}

void PlayerProfile::AddMedalStat(int32_t delta, const std::string& name)
{
    // While medals are locked, neither the counter nor the check changes.
    if (!MedalsUnlocked())
        return;
    AddInt(StringToLower(name), delta);
    RunMedalCheck();
}

void PlayerProfile::SetMedalStat(const std::string& name, int32_t value)
{
    if (!MedalsUnlocked())
        return;
    SetInt(StringToLower(name), value);
    RunMedalCheck();
}

int32_t PlayerProfile::GetMedalStat(const std::string& name) const
{
    // GetInt upper-cases the key itself, so this lookup matches the lower-cased key the setters
    // used.
    return MedalsUnlocked() ? GetInt(name, 0) : 0;
}

void PlayerProfile::RunMedalCheck()
{
    // Does nothing until SetMedalCheck installs a function.
    if (mMedalCheck)
        mMedalCheck();
}

std::string PlayerProfile::ListItem(const std::string& key, int32_t index)
{
    const StringList& list = GetList(key);
    // Out of range gives an empty string, which cannot be told apart from an empty stored item.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return std::string();
    return list[static_cast<size_t>(index)];
}

void PlayerProfile::AddLowerCaseOnce(const std::string& key, const std::string& name)
{
    AddToList(key, true, StringToLower(name));
}
