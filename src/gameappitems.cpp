// The application's item and enemy tables, the queries over them and over
// the levels data, item icons, image folders and damage labels.

#include "src/gameapp.h"

#include "appframework/resourcemanager.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/enemy.h"
#include "src/gameobject.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/legs/playerbuddy.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace AppLib {

namespace {

// The limb types every creature is handed first, in this order.
constexpr const char* kFirstLegTypes[] = { "tentacle", "snakeleg" };

// The localised text every tentacle name shows.
constexpr const char* kExtraLimbKey = "extralimb";

// Damage grades: the first row whose bound the damage does not exceed.
struct DamageGrade {
    // The inclusive upper bound of damage for this grade.
    int atMost;
    const char* key;
};
// Rows must stay in ascending order, because the first row that fits wins. Damage 40 gives
// "mediumdamage", 150 gives "extremedamage", and 151 falls through to kTopDamageGrade.
constexpr DamageGrade kDamageGrades[] = {
    { 13, "verylowdamage" },
    { 25, "lowdamage" },
    { 50, "mediumdamage" },
    { 75, "highdamage" },
    { 100, "veryhighdamage" },
    { 150, "extremedamage" },
};
constexpr const char* kTopDamageGrade = "maxdamage";

// The key is the group with the suffix appended, then looked up as localised text.
std::u16string CompendiumText(const std::string& group, const char* suffix)
{
    return GetLocalizedString(group + suffix);
}

// The name, description and special texts every item and enemy has.
void FillCommonCompendiumTexts(GameObject& sample, CompendiumTexts& texts)
{
    // The name is looked up under the info group, while the description and special text use the
    // parms group.
    const std::string group = sample.GetParmsGroup();
    texts.mName = CompendiumText(sample.GetInfoGroup(), "_compendium_name");
    texts.mDescription = CompendiumText(group, "_compendium_desc");
    texts.mSpecial = CompendiumText(group, "_compendium_special");
}

// The record's texts: the object's description as display name and its
// name as description, as the screens read them.
void FillItemTexts(GameObject& sample, ItemInfo& item)
{
    item.mDescription = sample.mDisplayName;
    item.mLabel = sample.mDisplayName2;
    item.mDisplayName = sample.mDescription;
}

// Callers pass only helmets or Krelleg limbs, so anything that is not a Krelleg is recorded as a
// helmet. Only the x component of the preview scale is kept.
ItemInfo MakeLegInfo(const std::string& className, GameObject& sample)
{
    ItemInfo item;
    item.mType = dynamic_cast<Krelleg*>(&sample) ? ItemInfo::TYPE_LIMB : ItemInfo::TYPE_HELMET;
    item.mName = className;
    item.mPrice = sample.GetPrice();
    FillItemTexts(sample, item);
    item.mDamage = sample.GetDamagePerSecond();
    item.mBaseDamage = sample.GetDamage();
    item.mShotDamage = sample.GetShotDamage();
    item.mPreviewScale = sample.GetPreviewScale().x;
    FillCommonCompendiumTexts(sample, item.mCompendiumTexts);
    item.mCompendiumTexts.mDps = CompendiumText(sample.GetParmsGroup(), "_compendium_dps");
    return item;
}

// Buddies carry no damage figures and no DPS text, unlike limbs and helmets.
ItemInfo MakeBuddyInfo(const std::string& className, GameObject& sample)
{
    ItemInfo item;
    item.mType = ItemInfo::TYPE_BUDDY;
    item.mName = className;
    item.mPrice = sample.GetPrice();
    FillItemTexts(sample, item);
    item.mPreviewScale = sample.GetPreviewScale().x;
    FillCommonCompendiumTexts(sample, item.mCompendiumTexts);
    return item;
}

// The name stands exactly in one of the lists.
bool StandsInAList(
    const std::unordered_map<std::string, std::vector<std::string>>& lists, const std::string& name)
{
    // True when any list contains the name. The match is exact and case-sensitive, and an empty
    // map gives false.
    return std::any_of(lists.begin(), lists.end(), [&](const auto& entry) {
        return std::find(entry.second.begin(), entry.second.end(), name) != entry.second.end();
    });
}

// Removes the first entry equal to the name; false when there is none.
bool RemoveFirst(std::vector<std::string>& names, const std::string& name)
{
    // Only the first of any duplicates is removed.
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return false;
    names.erase(found);
    return true;
}

// A missing table leaves the lists untouched. Each attribute's value is split on commas and each
// piece is trimmed, and the list is filed under the attribute name in lower case. For example, an
// attribute "Level1" with value "Bee, Wasp" becomes lists["level1"] = {"Bee", "Wasp"}.
void ReadEnemyListTable(const LevelsManager& levels, const std::u16string& tableName,
    std::unordered_map<std::string, std::vector<std::string>>& lists)
{
    const std::map<std::u16string, std::u16string>* table = levels.GetTable(tableName);
    if (!table)
        return;
    for (const auto& [attribute, value] : *table) {
        std::vector<std::string> names;
        SplitString(WStringToString(value), names, ",");
        for (std::string& name : names)
            name = StringTrim(name);
        // A later attribute of the same lower-cased name replaces the list.
        lists[StringToLower(WStringToString(attribute))] = std::move(names);
    }
}

// The size check comes first so the unsigned subtraction cannot wrap.
bool EndsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size()
        && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Only ASCII a–z are changed, whatever the locale.
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// ---------------------------------------------------------------------------
// Building the tables

void GameApp::BuildItemTables()
{
    // mLegTypeOrder is not cleared. Types already in it stay, new limb types are appended, and
    // OrderLegTypes then rebuilds the final order from it.
    mLegs.clear();
    mItems.clear();
    mEnemyTypes.clear();
    const ObjectFactory& factory = GetObjectFactory();
    for (int i = 0; i < factory.GetCount(); ++i) {
        const std::string name = factory.GetObjectClassName(i);
        // No animation is loaded for a sample.
        const std::unique_ptr<GameObject> sample(factory.CreateObjectByName(name, false, false));
        if (!sample) {
            mSystem.LogLine(
                "Item tables: no object of the class '%s' could be made; it is left out", name.c_str());
            continue;
        }
        // Parameters must be loaded before AddSampleToTables reads prices, damage and texts.
        sample->LoadParms();
        AddSampleToTables(name, *sample);
    }
    OrderLegTypes();
}

void GameApp::AddSampleToTables(const std::string& className, GameObject& sample)
{
    // The enemy flag is checked first, so an enemy is never also recorded as an item. A sample
    // that matches no branch is left out of every table.
    if (sample.mFlags & GameObject::FLAG_ENEMY) {
        mEnemyTypes.push_back(MakeEnemyTypeInfo(className, sample));
    } else if (dynamic_cast<KrelHelmet*>(&sample) || dynamic_cast<Krelleg*>(&sample)) {
        mLegs.push_back(MakeLegInfo(className, sample));
        // Only limbs are added to the order, each lower-cased type once, in factory order.
        const std::string type = StringToLower(className);
        if (mLegs.back().mType == ItemInfo::TYPE_LIMB
            && std::find(mLegTypeOrder.begin(), mLegTypeOrder.end(), type) == mLegTypeOrder.end())
            mLegTypeOrder.push_back(type);
    } else if (dynamic_cast<PlayerBuddy*>(&sample)) {
        mItems.push_back(MakeBuddyInfo(className, sample));
    }
}

EnemyTypeInfo GameApp::MakeEnemyTypeInfo(const std::string& className, GameObject& sample)
{
    ParmStore& parms = *mParmStore;
    EnemyTypeInfo info;
    info.mClassName = className;
    info.mParmsGroup = sample.GetParmsGroup();
    parms.GetIntParm(info.mParmsGroup, "sorting", &info.mSorting);
    info.mFlags = sample.mFlags;
    info.mHitPoints = sample.GetHitPoints();
    info.mBaseSpeed = sample.mBaseSpeed;
    info.mSpeedText = sample.GetSpeedText();
    info.mCompendiumCategory = sample.GetCompendiumCategory();
    info.mPreviewScale = sample.GetPreviewScale().x;

    CompendiumTexts& texts = info.mCompendiumTexts;
    FillCommonCompendiumTexts(sample, texts);
    texts.mDps = CompendiumText(info.mParmsGroup, "_compendium_dps");
    texts.mMovement = CompendiumText(info.mParmsGroup, "_compendium_movement");
    texts.mToughness = sample.GetToughnessText();

    const std::string lowerName = StringToLower(className);
    // If the enemy lists have not been read yet, both flags come out false.
    info.mGiga = StandsInAList(mGigaEnemyLists, lowerName);
    info.mMega = StandsInAList(mMegaEnemyLists, lowerName);
    // Difficulty is taken only from Enemy subclasses and is 0 for other flagged objects.
    info.mDifficulty = dynamic_cast<Enemy*>(&sample) ? sample.mDifficulty : 0;

    parms.GetIntParm(info.mParmsGroup, "min first wave", &info.mMinFirstWave);
    parms.GetIntParm(info.mParmsGroup, "max first wave", &info.mMaxFirstWave);
    parms.GetIntParm(info.mParmsGroup, "appearance weight", &info.mAppearanceWeight);
    parms.GetIntParm(info.mParmsGroup, "max formation", &info.mMaxFormation);
    parms.GetBoolParm(info.mParmsGroup, "use scaled weight", &info.mUseScaledWeight);
    return info;
}

void GameApp::OrderLegTypes()
{
    // The final order is the fixed types first (added even if no class supplied them), then limbs
    // in the order sublevels award them, then the rest in factory order. For example, collected
    // {"beeleg", "tentacle", "clawleg"} with only "clawleg" awarded gives {"tentacle", "snakeleg",
    // "clawleg", "beeleg"}.
    std::vector<std::string> rest = std::move(mLegTypeOrder);
    mLegTypeOrder.assign(std::begin(kFirstLegTypes), std::end(kFirstLegTypes));
    for (const char* first : kFirstLegTypes)
        RemoveFirst(rest, first);

    // Then the limbs in the order the sublevels award them.
    for (int level = 0; level < GetLevelCount(); ++level) {
        for (int sublevel = 0; sublevel < GetSublevelCount(level); ++sublevel) {
            const std::string award = GetSublevelAward(level, sublevel);
            // GetItemType ignores case, but RemoveFirst matches exactly against the lower-cased
            // types. An award already placed, or one that was never collected, is skipped, so no
            // type is listed twice.
            if (GetItemType(award) == ItemInfo::TYPE_LIMB && RemoveFirst(rest, award))
                mLegTypeOrder.push_back(award);
        }
    }
    // Limbs that no sublevel awards keep their factory order at the end.
    mLegTypeOrder.insert(mLegTypeOrder.end(), rest.begin(), rest.end());
}

// ---------------------------------------------------------------------------
// Enemy lists and enemy types

void GameApp::ReadEnemyLists()
{
    ReadEnemyListTable(*mLevelsManager, u"gigaenemies", mGigaEnemyLists);
    ReadEnemyListTable(*mLevelsManager, u"megaenemies", mMegaEnemyLists);
}

std::vector<std::string>& GameApp::GetGigaEnemyList(const std::string& key)
{
    // The key is lower-cased to match how the lists were filed. An unknown key inserts and returns
    // an empty list.
    return mGigaEnemyLists[StringToLower(key)];
}

std::vector<std::string>& GameApp::GetMegaEnemyList(const std::string& key)
{
    return mMegaEnemyLists[StringToLower(key)];
}

EnemyTypeInfo* GameApp::GetEnemyTypeInfo(const std::string& className)
{
    // The search is linear and ignores case. The pointer is invalidated by AddEnemyTypeInfo or
    // BuildItemTables, since both change the vector.
    const auto found = std::find_if(mEnemyTypes.begin(), mEnemyTypes.end(),
        [&](const EnemyTypeInfo& info) { return SameNameIgnoringCase(info.mClassName, className); });
    return found == mEnemyTypes.end() ? nullptr : &*found;
}

void GameApp::AddEnemyTypeInfo(const EnemyTypeInfo& info)
{
    // No duplicate check is made, so GetEnemyTypeInfo keeps returning the earlier entry for the
    // same name.
    mEnemyTypes.push_back(info);
}

// ---------------------------------------------------------------------------
// Item queries

ItemInfo* GameApp::FindItem(const std::string& name)
{
    // Limbs and helmets are searched before buddies, and the first match that ignores case wins.
    for (std::vector<ItemInfo>* table : { &mLegs, &mItems }) {
        for (ItemInfo& item : *table) {
            if (SameNameIgnoringCase(item.mName, name))
                return &item;
        }
    }
    return nullptr;
}

int GameApp::GetItemPrice(const std::string& name)
{
    const ItemInfo* item = FindItem(name);
    // An unknown name has price 0, and GetItemDamage likewise returns 0.
    return item ? item->mPrice : 0;
}

int GameApp::GetItemDamage(const std::string& name)
{
    const ItemInfo* item = FindItem(name);
    return item ? item->mDamage : 0;
}

int GameApp::GetItemType(const std::string& name)
{
    const ItemInfo* item = FindItem(name);
    return item ? item->mType : ItemInfo::TYPE_NONE;
}

std::u16string GameApp::GetItemDisplayName(const std::string& name)
{
    // Every tentacle type shows the shared extra-limb text instead of its own record.
    if (IsTentacleType(name))
        return GetLocalizedString(kExtraLimbKey);
    const ItemInfo* item = FindItem(name);
    // An unknown name falls back to its raw text.
    return item ? item->mDisplayName : WidenString(name);
}

std::u16string GameApp::GetItemDescription(const std::string& name)
{
    if (IsTentacleType(name))
        return GetLocalizedString(kExtraLimbKey);
    const ItemInfo* item = FindItem(name);
    return item ? item->mDescription : WidenString(name);
}

std::u16string GameApp::GetItemLabel(const std::string& name)
{
    const ItemInfo* item = FindItem(name);
    return item ? item->mLabel : WidenString(name);
}

int GameApp::GetLegCount() const
{
    return static_cast<int>(mLegs.size());
}

std::string GameApp::GetLegName(int index) const
{
    // An index out of range gives an empty name.
    if (index < 0 || index >= GetLegCount())
        return std::string();
    return mLegs[index].mName;
}

int GameApp::GetLegIndex(const std::string& name) const
{
    // Registered names may have capitals ("BeeLeg") while callers pass limb
    // types in lower case: the names are compared ignoring case.
    for (int i = 0; i < GetLegCount(); ++i) {
        if (SameNameIgnoringCase(mLegs[i].mName, name))
            return i;
    }
    return -1;
}

std::u16string GameApp::GetLegDisplayName(int index) const
{
    if (index < 0 || index >= GetLegCount())
        return std::u16string();
    // The first record whose name matches is used, so if names repeat, the earliest record's
    // display name wins.
    const std::string& name = mLegs[index].mName;
    for (const ItemInfo& leg : mLegs) {
        if (SameNameIgnoringCase(leg.mName, name))
            return leg.mDisplayName;
    }
    return std::u16string();
}

// ---------------------------------------------------------------------------
// Level queries and level codes

int GameApp::GetLevelCount() const
{
    return static_cast<int>(mLevelsManager->mLevels.size());
}

int GameApp::GetSublevelCount(int level) const
{
    return mLevelsManager->GetSublevelCount(level);
}

std::string GameApp::GetSublevelAward(int level, int sublevel)
{
    const LevelsManager::Sublevel* found = mLevelsManager->GetSublevel(level, sublevel);
    return found ? found->mAward : std::string();
}

std::u16string GameApp::GetLevelName(int level) const
{
    return mLevelsManager->GetLevelName(level);
}

std::string GameApp::FormatLevelCode(int level, int sublevel)
{
    // Both parts are single characters: level 0 with sublevel 0 gives "1A", and level 2 with
    // sublevel 1 gives "3B".
    return { static_cast<char>('1' + level), static_cast<char>('A' + sublevel) };
}

void GameApp::ParseLevelCode(const std::string& code, int* level, int* sublevel)
{
    // An empty code leaves both outputs untouched. Otherwise both are written.
    if (code.empty())
        return;
    *level = code[0] - '1';
    // Accepted forms are "3b" (level 2, sublevel 1) and "3-2" (the digit gives sublevel 1). Any
    // other length leaves the letter at '0', which gives sublevel -1.
    char letter = '0';
    if (code.size() == 2)
        letter = code[1];
    else if (code.size() >= 3 && code[1] == '-')
        letter = code[2];
    letter = UpperAscii(letter);
    *sublevel = letter >= 'A' && letter <= 'Z' ? letter - 'A' : letter - '1';
}

// ---------------------------------------------------------------------------
// Icons, damage labels and image folders

std::string GameApp::GetItemIconPath(bool halfSize, const std::string& name)
{
    // Buddy icons are found by the item's own name in the buddies folder.
    if (GetItemType(name) == ItemInfo::TYPE_BUDDY)
        return (halfSize ? "images/items_halfsize/buddies/" : "images/items/buddies/") + name;

    std::string key = name;
    // Tentacle types share one icon. A trailing lower-case "leg" is dropped, so "beeleg" gives
    // "award_bee".
    if (IsTentacleType(name))
        key = "tentacle";
    else if (EndsWith(name, "leg"))
        key.resize(name.size() - 3);
    return std::string(halfSize ? "images/awardscreen/awards_halfsize/" : "images/awardscreen/awards/")
        + "award_" + key;
}

ImageRef GameApp::GetItemIcon(bool halfSize, const std::string& name)
{
    // Without gGameApp this returns an empty reference. Otherwise it returns the image only if it
    // is present.
    if (!gGameApp)
        return ImageRef();
    return gGameApp->GetImageIfPresent(gGameApp->GetItemIconPath(halfSize, name));
}

std::u16string GameApp::GetDamageLevelName(int damage)
{
    for (const DamageGrade& grade : kDamageGrades) {
        if (damage <= grade.atMost)
            return GetLocalizedString(grade.key);
    }
    return GetLocalizedString(kTopDamageGrade);
}

bool GameApp::LoadImageFolder(const std::string& folder)
{
    // Returns false when there is no resource manager.
    return mResourceManager && mResourceManager->LoadImagesWithPath(folder);
}

void GameApp::UnloadImageFolder(const std::string& folder)
{
    if (mResourceManager)
        mResourceManager->DeleteImagesWithPath(folder);
}

} // namespace AppLib
