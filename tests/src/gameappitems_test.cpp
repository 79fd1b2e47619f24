/*
 * Tests the item, leg and enemy-type tables that GameApp builds from the object factory's classes,
 * the parameter store, the string table and the levels data. Test classes of each kind are
 * registered with the shared factory, and a GameWorld supplies parms, levels and image content.
 * ItemTablesTest adds the strings and builds the tables in its constructor. Its lookup helpers
 * record a failure but return a default record, so a missing entry never dereferences end().
 * Further tests cover the lookup functions for items, legs, levels, level codes, icon paths, image
 * folders and damage grades.
 */
#include "src/gameapp.h"

#include "appframework/image.h"
#include "appframework/resourcemanager.h"
#include "src/enemy.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "support/game_world.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyTypeInfo;
using AppLib::GameApp;
using AppLib::GameObject;
using AppLib::ItemInfo;

// Test classes of every kind the tables sort objects into. Other test
// programs' classes share the factory: tests look only at these.

class TestLimbA : public AppLib::Krelleg {
public:
    // Three different values, so the test can tell which source feeds mBaseDamage (5), mDamage
    // (20) and mShotDamage (7).
    TestLimbA() { mDamage = 5; }
    int GetDamagePerSecond() override { return 20; }
    int GetShotDamage() override { return 7; }
};
class TestLimbB : public AppLib::Krelleg { };
class TestLimbC : public AppLib::Krelleg { };
// A tentacle type: its lower-cased name begins with "tentacle".
class TentacleTest : public AppLib::Krelleg { };
class TestHelmet : public AppLib::KrelHelmet {
public:
    // The name passed to the base class, "testhelmet", is the same as the parms group used for its
    // price.
    TestHelmet()
        : KrelHelmet("testhelmet")
    {
    }
    int GetDamagePerSecond() override { return 4; }
};
// Its damage of 99 would show up as the record's mDamage if buddies recorded it; the test expects
// 0.
class TestBuddy : public AppLib::PlayerBuddy {
public:
    // A buddy's damage is not recorded.
    int GetDamagePerSecond() override { return 99; }
};
class TestEnemy : public AppLib::Enemy {
public:
    // The flag together with the Enemy base gives it a difficulty; TestEnemyObject has the flag
    // alone.
    TestEnemy() { mFlags |= FLAG_ENEMY; }
    int GetCompendiumCategory() override { return 3; }
    std::u16string GetToughnessText() override { return u"tough"; }
    std::u16string GetSpeedText() override { return u"quick"; }
};
// An enemy by its flag alone: it has no Enemy's difficulty.
class TestEnemyObject : public GameObject {
public:
    TestEnemyObject() { mFlags |= FLAG_ENEMY; }
};
// Neither limb, helmet, buddy nor enemy.
class TestProp : public GameObject { };
// Each registration adds the class to the shared factory during static initialisation, before any
// test builds the tables.
REGISTER_OBJECT_CLASS(TestLimbA);
REGISTER_OBJECT_CLASS(TestLimbB);
REGISTER_OBJECT_CLASS(TestLimbC);
REGISTER_OBJECT_CLASS(TentacleTest);
REGISTER_OBJECT_CLASS(TestHelmet);
REGISTER_OBJECT_CLASS(TestBuddy);
REGISTER_OBJECT_CLASS(TestEnemy);
REGISTER_OBJECT_CLASS(TestEnemyObject);
REGISTER_OBJECT_CLASS(TestProp);

// A class whose creator makes nothing.
GameObject* MakeNothing()
{
    return nullptr;
}
// A creator that returns null, so the table builder's path for an object that cannot be made is
// exercised.
const AppLib::ObjectClassRegistrar sNothingRegistrar("TestNothing", &MakeNothing);

// Only the names in this list are compared, because other test programs' classes share the
// factory.
const std::vector<std::string> kTestClasses = { "TentacleTest", "TestBuddy", "TestEnemy", "TestEnemyObject",
    "TestHelmet", "TestLimbA", "TestLimbB", "TestLimbC", "TestProp" };

// The content of the tables' world: parameters and texts of the test
// classes, enemy lists, and two levels awarding limbs (a helmet, a buddy, a
// limb twice, and a limb in another case than its type name).
std::map<std::string, std::string> TablesContent()
{
    // Parms are "group,name,value" lines. testenemy sets every spawning parameter, while
    // testenemyobject sets only Difficulty, so its defaults must be added. The enemy lists include
    // padded and empty entries, and both "Hard" and "hard" keys.
    return {
        { "properties/parms.txt",
            "testlimba,Price,120\n"
            "testlimba,Preview Scale,0.5\n"
            "testhelmet,Price,60\n"
            "testbuddy,Price,300\n"
            "testbuddy,Preview Scale,0.75\n"
            "testenemy,Hit points,40\n"
            "testenemy,Speed,2.5\n"
            "testenemy,Difficulty,12\n"
            "testenemy,sorting,4\n"
            "testenemy,min first wave,3\n"
            "testenemy,appearance weight,7\n"
            "testenemy,use scaled weight,true\n"
            "testenemyobject,Difficulty,9\n" },
        { "properties/levels.xml",
            "<script name=\"normal\" />\n"
            "<gigaenemies Normal=\" TestEnemy , testenemy,, other \" hard=\"x\" />\n"
            "<megaenemies Hard=\"a,b\" hard=\"testenemyobject\" />\n"
            "<level name=\"items_test_level_one\">\n"
            "  <sublevel name=\"a\">\n    <award name=\"testlimbc\" />\n  </sublevel>\n"
            "  <sublevel name=\"b\">\n    <award name=\"testhelmet\" />\n  </sublevel>\n"
            "</level>\n"
            "<level name=\"items_test_level_two\">\n"
            "  <sublevel name=\"a\">\n    <award name=\"testbuddy\" />\n  </sublevel>\n"
            "  <sublevel name=\"b\">\n    <award name=\"testlimbc\" />\n  </sublevel>\n"
            "  <sublevel name=\"c\">\n    <award name=\"testlimba\" />\n  </sublevel>\n"
            "  <sublevel name=\"d\">\n    <award name=\"TestLimbB\" />\n  </sublevel>\n"
            "</level>\n" },
        { "images/awardscreen/awards/award_frog", TestImageFile(4, 2) },
        { "images/items_halfsize/buddies/testbuddy", TestImageFile(3, 3) },
    };
}

void AddTestStrings()
{
    // Keys are the lower-cased class name plus a suffix. The limb's movement text and the buddy's
    // dps text are present, so that the expected empty fields show those texts are ignored for
    // those kinds.
    GameWorld::AddStrings("testlimbaname=Limb A\n"
                          "testlimbadescription=Grabs things\n"
                          "testlimba_compendium_name=Compendium limb\n"
                          "testlimba_compendium_desc=A limb for tests\n"
                          "testlimba_compendium_special=None\n"
                          "testlimba_compendium_dps=Some\n"
                          "testlimba_compendium_movement=Never read for limbs\n"
                          "testbuddyname=Buddy\n"
                          "testbuddydescription=Swims along\n"
                          "testbuddy_compendium_name=Compendium buddy\n"
                          "testbuddy_compendium_special=Follows\n"
                          "testbuddy_compendium_dps=Never read for buddies\n"
                          "tentacletestname=Tentacle record\n"
                          "testenemy_compendium_name=Compendium enemy\n"
                          "testenemy_compendium_desc=An enemy for tests\n"
                          "testenemy_compendium_special=Dives\n"
                          "testenemy_compendium_dps=Lots\n"
                          "testenemy_compendium_movement=Swims\n"
                          "extralimb=Extra limb\n");
}

class ItemTablesTest : public ::testing::Test {
protected:
    ItemTablesTest()
        : world(TablesContent())
    {
        // The strings are added before the tables are built, because the build copies the texts
        // into the records.
        AddTestStrings();
        app().BuildItemTables();
    }

    GameApp& app() { return *world.app; }

    const ItemInfo& Leg(const std::string& name) { return Find(app().mLegs, name); }
    const ItemInfo& Buddy(const std::string& name) { return Find(app().mItems, name); }
    // When the name is missing, a failure is recorded and a default record is returned, so the
    // checks that follow read zeros instead of an invalid iterator.
    const ItemInfo& Find(const std::vector<ItemInfo>& table, const std::string& name)
    {
        const auto found = std::find_if(
            table.begin(), table.end(), [&](const ItemInfo& item) { return item.mName == name; });
        EXPECT_NE(found, table.end()) << name;
        return found == table.end() ? mMissingItem : *found;
    }
    const EnemyTypeInfo& EnemyType(const std::string& name)
    {
        const auto found = std::find_if(app().mEnemyTypes.begin(), app().mEnemyTypes.end(),
            [&](const EnemyTypeInfo& info) { return info.mClassName == name; });
        EXPECT_NE(found, app().mEnemyTypes.end()) << name;
        return found == app().mEnemyTypes.end() ? mMissingEnemy : *found;
    }
    // The names of the records that are test classes, in table order.
    template <typename Record, typename Name>
    static std::vector<std::string> TestNames(const std::vector<Record>& records, Name name)
    {
        std::vector<std::string> names;
        for (const Record& record : records) {
            // count serves as a membership test against kTestClasses; records of other classes are
            // dropped, and the table's order is kept.
            if (std::count(kTestClasses.begin(), kTestClasses.end(), name(record)))
                names.push_back(name(record));
        }
        return names;
    }

    GameWorld world;

private:
    ItemInfo mMissingItem;
    EnemyTypeInfo mMissingEnemy;
};

TEST_F(ItemTablesTest, EachTestClassGoesToTheTableOfItsKindInFactoryOrder)
{
    const auto itemName = [](const ItemInfo& item) { return item.mName; };
    // The expected order is by name, not registration order: TentacleTest, registered fourth,
    // comes first.
    EXPECT_EQ(TestNames(app().mLegs, itemName),
        (std::vector<std::string> { "TentacleTest", "TestHelmet", "TestLimbA", "TestLimbB", "TestLimbC" }));
    EXPECT_EQ(TestNames(app().mItems, itemName), std::vector<std::string> { "TestBuddy" });
    EXPECT_EQ(TestNames(app().mEnemyTypes, [](const EnemyTypeInfo& info) { return info.mClassName; }),
        (std::vector<std::string> { "TestEnemy", "TestEnemyObject" }));

    EXPECT_EQ(Leg("TestLimbA").mType, ItemInfo::TYPE_LIMB);
    EXPECT_EQ(Leg("TestHelmet").mType, ItemInfo::TYPE_HELMET);
    EXPECT_EQ(Buddy("TestBuddy").mType, ItemInfo::TYPE_BUDDY);
}

TEST_F(ItemTablesTest, ALimbRecordHoldsItsPriceDamageAndTexts)
{
    const ItemInfo& limb = Leg("TestLimbA");
    EXPECT_EQ(limb.mPrice, 120);
    // mDamage comes from GetDamagePerSecond (20), mBaseDamage from the member set in the
    // constructor (5), and mShotDamage from GetShotDamage (7).
    EXPECT_EQ(limb.mDamage, 20);
    EXPECT_EQ(limb.mBaseDamage, 5);
    EXPECT_EQ(limb.mShotDamage, 7);
    EXPECT_FLOAT_EQ(limb.mPreviewScale, 0.5f);
    // The display name is the object's description text, and the other way
    // round; the label is the name text.
    EXPECT_EQ(limb.mDisplayName, u"Grabs things");
    EXPECT_EQ(limb.mDescription, u"Limb A");
    EXPECT_EQ(limb.mLabel, u"Limb A");
    EXPECT_EQ(limb.mCompendiumTexts.mName, u"Compendium limb");
    EXPECT_EQ(limb.mCompendiumTexts.mDescription, u"A limb for tests");
    EXPECT_EQ(limb.mCompendiumTexts.mSpecial, u"None");
    EXPECT_EQ(limb.mCompendiumTexts.mDps, u"Some");
    EXPECT_EQ(limb.mCompendiumTexts.mMovement, u"");

    const ItemInfo& helmet = Leg("TestHelmet");
    EXPECT_EQ(helmet.mPrice, 60);
    EXPECT_EQ(helmet.mDamage, 4);
    // With no "Preview Scale" parm, the helmet's scale is 1.
    EXPECT_FLOAT_EQ(helmet.mPreviewScale, 1.0f);
}

TEST_F(ItemTablesTest, ABuddyRecordHoldsItsPriceAndTextsButNoDamage)
{
    const ItemInfo& buddy = Buddy("TestBuddy");
    EXPECT_EQ(buddy.mPrice, 300);
    // Zero despite GetDamagePerSecond returning 99.
    EXPECT_EQ(buddy.mDamage, 0);
    EXPECT_FLOAT_EQ(buddy.mPreviewScale, 0.75f);
    EXPECT_EQ(buddy.mDisplayName, u"Swims along");
    EXPECT_EQ(buddy.mDescription, u"Buddy");
    EXPECT_EQ(buddy.mCompendiumTexts.mName, u"Compendium buddy");
    EXPECT_EQ(buddy.mCompendiumTexts.mSpecial, u"Follows");
    // Empty even though testbuddy_compendium_dps exists.
    EXPECT_EQ(buddy.mCompendiumTexts.mDps, u"");
}

TEST_F(ItemTablesTest, AnEnemyTypeRecordHoldsTheObjectsValuesAndItsSpawningParameters)
{
    const EnemyTypeInfo& enemy = EnemyType("TestEnemy");
    EXPECT_EQ(enemy.mParmsGroup, "testenemy");
    EXPECT_EQ(enemy.mFlags & GameObject::FLAG_ENEMY, GameObject::FLAG_ENEMY);
    EXPECT_EQ(enemy.mHitPoints, 40);
    EXPECT_FLOAT_EQ(enemy.mBaseSpeed, 2.5f);
    EXPECT_EQ(enemy.mSpeedText, u"quick");
    EXPECT_EQ(enemy.mCompendiumCategory, 3);
    // Difficulty 12 comes from the parm because the object is an Enemy.
    EXPECT_EQ(enemy.mDifficulty, 12);
    EXPECT_EQ(enemy.mSorting, 4);
    EXPECT_EQ(enemy.mMinFirstWave, 3);
    // Neither "max first wave" nor "max formation" is set for testenemy, so they keep their
    // defaults of -1 and 0.
    EXPECT_EQ(enemy.mMaxFirstWave, -1);
    EXPECT_EQ(enemy.mAppearanceWeight, 7);
    EXPECT_EQ(enemy.mMaxFormation, 0);
    EXPECT_TRUE(enemy.mUseScaledWeight);
    EXPECT_EQ(enemy.mCompendiumTexts.mName, u"Compendium enemy");
    EXPECT_EQ(enemy.mCompendiumTexts.mDescription, u"An enemy for tests");
    EXPECT_EQ(enemy.mCompendiumTexts.mSpecial, u"Dives");
    EXPECT_EQ(enemy.mCompendiumTexts.mDps, u"Lots");
    EXPECT_EQ(enemy.mCompendiumTexts.mMovement, u"Swims");
    EXPECT_EQ(enemy.mCompendiumTexts.mToughness, u"tough");

    // An object that is no Enemy has no difficulty, whatever its parameter.
    EXPECT_EQ(EnemyType("TestEnemyObject").mDifficulty, 0);
}

TEST_F(ItemTablesTest, MissingSpawningParametersAreAddedToTheClassGroupWithTheirDefaults)
{
    const struct {
        const char* name;
        int value;
    } ints[] = { { "sorting", 0 }, { "min first wave", -1 }, { "max first wave", -1 },
        { "appearance weight", 0 }, { "max formation", 0 } };
    for (const auto& c : ints) {
        // Each default is now an entry in the class's own group, with the value shown in the
        // table.
        const ParmEntry* entry = world.Parms().FindParm("testenemyobject", c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->mIntValue, c.value) << c.name;
    }
    const ParmEntry* scaled = world.Parms().FindParm("testenemyobject", "use scaled weight");
    ASSERT_NE(scaled, nullptr);
    EXPECT_FALSE(scaled->mBoolValue);
    // The sorting is read from the class's own group, never from the
    // empty-named group of every object's defaults.
    EXPECT_EQ(world.Parms().FindParm("", "sorting"), nullptr);
}

TEST_F(ItemTablesTest, EnemyTypesKnowWhetherTheyStandInTheGigaOrMegaLists)
{
    // The lists are compared exactly with the lower-cased class name.
    EXPECT_TRUE(EnemyType("TestEnemy").mGiga);
    EXPECT_FALSE(EnemyType("TestEnemy").mMega);
    EXPECT_FALSE(EnemyType("TestEnemyObject").mGiga);
    EXPECT_TRUE(EnemyType("TestEnemyObject").mMega);
}

TEST_F(ItemTablesTest, AClassWhoseObjectCannotBeMadeIsLeftOutAndLogged)
{
    const auto& logged = world.fakes.system.logged;
    // The log line names the class in single quotes.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
        [](const std::string& line) { return line.find("'TestNothing'") != std::string::npos; }));
    EXPECT_EQ(AppLib::GetObjectFactory().CreateObjectByName("TestNothing", false, false), nullptr);
    // The failure is only logged; no message is shown to the user.
    EXPECT_TRUE(world.Messages().empty());
    // The classes after it in the factory are still read.
    EXPECT_EQ(Leg("TestLimbC").mName, "TestLimbC");
}

TEST_F(ItemTablesTest, LimbTypesAreHandedOutFirstTentacleThenAwardOrderThenTheRest)
{
    // "testlimbc" is awarded first and again later; "TestLimbB" is awarded
    // in another case than its type name and so is not found; helmets and
    // buddies never stand in the order.
    const std::vector<std::string>& order = app().mLegTypeOrder;
    // The first two names are fixed; then come the awarded limbs in award order, with "testlimbc"
    // counted once although it is awarded twice.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
        (std::vector<std::string> { "tentacle", "snakeleg", "testlimbc", "testlimba" }));
    std::vector<std::string> rest;
    for (auto name = order.begin() + 4; name != order.end(); ++name) {
        // Only names starting with "test" or "tentacletest" are kept, so the game's own limbs do
        // not affect the comparison.
        if (name->rfind("test", 0) == 0 || name->rfind("tentacletest", 0) == 0)
            rest.push_back(*name);
    }
    // The names are lower-cased; TestLimbB comes here, not in award order, because the award's
    // spelling did not match.
    EXPECT_EQ(rest, (std::vector<std::string> { "tentacletest", "testlimbb" }));
}

TEST_F(ItemTablesTest, BuildingAgainGivesTheSameTables)
{
    const std::vector<std::string> order = app().mLegTypeOrder;
    const size_t legs = app().mLegs.size();
    const size_t items = app().mItems.size();
    const size_t enemies = app().mEnemyTypes.size();
    // A second build must replace the tables, not append to them or repeat names in the order.
    app().BuildItemTables();
    EXPECT_EQ(app().mLegTypeOrder, order);
    EXPECT_EQ(app().mLegs.size(), legs);
    EXPECT_EQ(app().mItems.size(), items);
    EXPECT_EQ(app().mEnemyTypes.size(), enemies);
}

TEST_F(ItemTablesTest, EnemyListsAreReadAtConstructionUnderLowerCasedKeysWithTrimmedNames)
{
    EXPECT_EQ(
        app().GetGigaEnemyList("normal"), (std::vector<std::string> { "TestEnemy", "testenemy", "other" }));
    EXPECT_EQ(app().GetGigaEnemyList("NORMAL"), app().GetGigaEnemyList("normal"));
    EXPECT_EQ(app().GetGigaEnemyList("hard"), std::vector<std::string> { "x" });
    // "Hard" and "hard" share a key: the later attribute in the table's
    // order replaces the list.
    EXPECT_EQ(app().GetMegaEnemyList("hard"), std::vector<std::string> { "testenemyobject" });
    EXPECT_EQ(app().mMegaEnemyLists.count("Hard"), 0u);

    // A key not present is entered with an empty list.
    EXPECT_TRUE(app().GetMegaEnemyList("endless").empty());
    EXPECT_EQ(app().mMegaEnemyLists.count("endless"), 1u);
}

TEST(EnemyListsTest, AbsentTablesLeaveTheListsEmpty)
{
    // A world without the levels table gives empty lists, and asking for a key still returns an
    // empty list.
    GameWorld world;
    EXPECT_TRUE(world.app->mGigaEnemyLists.empty());
    EXPECT_TRUE(world.app->mMegaEnemyLists.empty());
    EXPECT_TRUE(world.app->GetGigaEnemyList("normal").empty());
}

TEST_F(ItemTablesTest, EnemyTypeRecordsAreFoundIgnoringCase)
{
    // The class name is matched without regard to letter case, in both directions.
    ASSERT_NE(app().GetEnemyTypeInfo("TESTENEMY"), nullptr);
    EXPECT_EQ(app().GetEnemyTypeInfo("TESTENEMY")->mClassName, "TestEnemy");
    EXPECT_EQ(app().GetEnemyTypeInfo("testenemyobject")->mClassName, "TestEnemyObject");
    EXPECT_EQ(app().GetEnemyTypeInfo("NoSuchEnemy"), nullptr);

    EnemyTypeInfo added;
    added.mClassName = "AddedEnemy";
    added.mAppearanceWeight = 5;
    // Added records are found by the same case-insensitive lookup as built ones.
    app().AddEnemyTypeInfo(added);
    ASSERT_NE(app().GetEnemyTypeInfo("addedenemy"), nullptr);
    EXPECT_EQ(app().GetEnemyTypeInfo("addedenemy")->mAppearanceWeight, 5);
}

TEST_F(ItemTablesTest, ItemQueriesAnswerFromTheRecordFoundIgnoringCase)
{
    const struct {
        const char* name;
        int type;
        int price;
        int damage;
    } cases[] = {
        { "TESTLIMBA", ItemInfo::TYPE_LIMB, 120, 20 },
        { "testhelmet", ItemInfo::TYPE_HELMET, 60, 4 },
        { "TestBuddy", ItemInfo::TYPE_BUDDY, 300, 0 },
        { "nosuchitem", ItemInfo::TYPE_NONE, 0, 0 },
        { "", ItemInfo::TYPE_NONE, 0, 0 },
    };
    // Unknown and empty names give TYPE_NONE with zero price and damage, and FindItem returns null
    // for them.
    for (const auto& c : cases) {
        EXPECT_EQ(app().GetItemType(c.name), c.type) << c.name;
        EXPECT_EQ(app().GetItemPrice(c.name), c.price) << c.name;
        EXPECT_EQ(app().GetItemDamage(c.name), c.damage) << c.name;
        EXPECT_EQ(app().FindItem(c.name) != nullptr, c.type != ItemInfo::TYPE_NONE) << c.name;
    }

    // A name in both tables gives the legs table's record.
    ItemInfo twin;
    twin.mType = ItemInfo::TYPE_HELMET;
    twin.mName = "testbuddy";
    // The twin is appended to the legs table, and its type wins, so the legs table is searched
    // before the items table.
    app().mLegs.push_back(twin);
    EXPECT_EQ(app().GetItemType("TestBuddy"), ItemInfo::TYPE_HELMET);
}

// The game's own puffer, awarded by its class in the Tokyo waters, is a
// buddy; items go by class, in any letter case.
TEST_F(ItemTablesTest, ThePufferIsABuddy)
{
    EXPECT_EQ(app().GetItemType("PufferBuddy"), ItemInfo::TYPE_BUDDY);
    EXPECT_EQ(app().GetItemType("pufferbuddy"), ItemInfo::TYPE_BUDDY);
}

TEST_F(ItemTablesTest, ItemTextsFallBackToTheNameAndTentaclesShowTheExtraLimbText)
{
    // Unknown names fall back to the name itself for all three texts. Tentacle names show the
    // "extralimb" text except as a label, where a record's name text or the raw name is used.
    const struct {
        const char* name;
        std::u16string displayName;
        std::u16string description;
        std::u16string label;
    } cases[] = {
        { "testlimba", u"Grabs things", u"Limb A", u"Limb A" },
        // A tentacle name, with a record or without, shows "extralimb"
        // except as a label.
        { "TentacleTest", u"Extra limb", u"Extra limb", u"Tentacle record" },
        { "TENTACLE2", u"Extra limb", u"Extra limb", u"TENTACLE2" },
        { "nosuchitem", u"nosuchitem", u"nosuchitem", u"nosuchitem" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app().GetItemDisplayName(c.name), c.displayName) << c.name;
        EXPECT_EQ(app().GetItemDescription(c.name), c.description) << c.name;
        EXPECT_EQ(app().GetItemLabel(c.name), c.label) << c.name;
    }
}

TEST_F(ItemTablesTest, LegsAreAddressedByTheirIndexInTheLegsTable)
{
    const int count = app().GetLegCount();
    ASSERT_EQ(count, static_cast<int>(app().mLegs.size()));
    const int index = app().GetLegIndex("testlimba");
    ASSERT_GE(index, 0);
    EXPECT_EQ(app().GetLegName(index), "TestLimbA");
    EXPECT_EQ(app().GetLegIndex("TestLimbA"), index);
    EXPECT_EQ(app().GetLegDisplayName(index), u"Grabs things");
    EXPECT_EQ(app().GetLegIndex("testbuddy"), -1);
    EXPECT_EQ(app().GetLegIndex("nosuchlimb"), -1);

    // -1 and count are just outside the valid range [0, count), and both give empty strings.
    for (int outside : { -1, count }) {
        EXPECT_EQ(app().GetLegName(outside), "") << outside;
        EXPECT_EQ(app().GetLegDisplayName(outside), u"") << outside;
    }
}

TEST_F(ItemTablesTest, LevelQueriesAnswerFromTheLevelsDataAndNothingOutsideIt)
{
    // The two levels have 2 and 4 sublevels. Indices outside them give 0, an empty award or an
    // empty name.
    EXPECT_EQ(app().GetLevelCount(), 2);
    EXPECT_EQ(app().GetSublevelCount(0), 2);
    EXPECT_EQ(app().GetSublevelCount(1), 4);
    EXPECT_EQ(app().GetSublevelCount(-1), 0);
    EXPECT_EQ(app().GetSublevelCount(2), 0);
    // The award is returned as written in the levels data, in its original case.
    EXPECT_EQ(app().GetSublevelAward(1, 3), "TestLimbB");
    EXPECT_EQ(app().GetSublevelAward(0, 2), "");
    EXPECT_EQ(app().GetSublevelAward(-1, 0), "");
    EXPECT_EQ(app().GetLevelName(2), u"");
}

TEST(LevelCodeTest, LevelCodesAreADigitFromOneAndALetterFromA)
{
    // Level 2, sublevel 1 formats as "3B": a digit counting from 1 and a letter counting from A.
    EXPECT_EQ(GameApp::FormatLevelCode(0, 0), "1A");
    EXPECT_EQ(GameApp::FormatLevelCode(2, 1), "3B");

    const struct {
        const char* code;
        int level;
        int sublevel;
    } cases[] = {
        { "3B", 2, 1 },
        { "3-b", 2, 1 },
        { "3b", 2, 1 },
        // A digit counts from 1.
        { "31", 2, 0 },
        { "3-2", 2, 1 },
        // No sublevel character.
        { "3", 2, -1 },
        { "3bc", 2, -1 },
        { "1A", 0, 0 },
    };
    for (const auto& c : cases) {
        int level = 99;
        int sublevel = 99;
        GameApp::ParseLevelCode(c.code, &level, &sublevel);
        EXPECT_EQ(level, c.level) << c.code;
        EXPECT_EQ(sublevel, c.sublevel) << c.code;
    }

    int level = 99;
    int sublevel = 98;
    // An empty code leaves both outputs as they were, 99 and 98.
    GameApp::ParseLevelCode("", &level, &sublevel);
    EXPECT_EQ(level, 99);
    EXPECT_EQ(sublevel, 98);
}

TEST_F(ItemTablesTest, IconPathsOfBuddiesAndOfAwards)
{
    const struct {
        const char* name;
        bool halfSize;
        const char* path;
    } cases[] = {
        { "testbuddy", false, "images/items/buddies/testbuddy" },
        { "testbuddy", true, "images/items_halfsize/buddies/testbuddy" },
        { "frogleg", false, "images/awardscreen/awards/award_frog" },
        { "frogleg", true, "images/awardscreen/awards_halfsize/award_frog" },
        { "tentacle2", false, "images/awardscreen/awards/award_tentacle" },
        { "TentacleTest", false, "images/awardscreen/awards/award_tentacle" },
        { "shells", false, "images/awardscreen/awards/award_shells" },
        // Limbs and helmets are award icons too.
        { "testlimba", false, "images/awardscreen/awards/award_testlimba" },
        // Too short for a "leg" ending, and exactly one.
        { "le", false, "images/awardscreen/awards/award_le" },
        { "leg", false, "images/awardscreen/awards/award_" },
        // Only the lower-case ending is cut.
        { "FrogLEG", false, "images/awardscreen/awards/award_FrogLEG" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(app().GetItemIconPath(c.halfSize, c.name), c.path) << c.name << " " << c.halfSize;
}

// Sets the world's resource manager aside for the scope: the application
// has none until the test gives it one, and gets its own back after.
class ResourceManagerSetAside {
public:
    // Saves the world's manager and leaves the application with none; the destructor puts it back
    // even when an assertion returns early.
    explicit ResourceManagerSetAside(GameApp& app)
        : mApp(app)
        , mSaved(app.mResourceManager)
    {
        app.mResourceManager = nullptr;
    }
    ~ResourceManagerSetAside() { mApp.mResourceManager = mSaved; }
    ResourceManagerSetAside(const ResourceManagerSetAside&) = delete;
    ResourceManagerSetAside& operator=(const ResourceManagerSetAside&) = delete;

private:
    GameApp& mApp;
    AppLib::ResourceManager* mSaved;
};

TEST_F(ItemTablesTest, IconsAreTheImagesOfTheirPathsAndAMissingOneIsEmpty)
{
    ResourceManagerSetAside setAside(app());
    // Before the initialisation there is no resource manager: no image.
    EXPECT_EQ(GameApp::GetItemIcon(false, "frogleg").Get(), nullptr);

    CountingImageDevice device;
    // The test owns this manager; it detaches it from the application before deleting it.
    auto* manager = new AppLib::ResourceManager(&device, nullptr);
    manager->SetImageFileLoader(TestImageLoader());
    app().mResourceManager = manager;

    const Image* frog = GameApp::GetItemIcon(false, "frogleg").Get();
    ASSERT_NE(frog, nullptr);
    // The image is read from the content's full-size award file, which is 4 pixels wide.
    EXPECT_EQ(frog->GetWidth(), 4);
    const Image* buddy = GameApp::GetItemIcon(true, "testbuddy").Get();
    ASSERT_NE(buddy, nullptr);
    EXPECT_EQ(buddy->GetWidth(), 3);
    // A missing icon ends nothing.
    EXPECT_EQ(GameApp::GetItemIcon(true, "frogleg").Get(), nullptr);
    EXPECT_TRUE(world.Messages().empty());

    app().mResourceManager = nullptr;
    delete manager;
}

// Records what the application asks of the resource manager's folders.
class FolderRecordingManager : public AppLib::ResourceManager {
public:
    explicit FolderRecordingManager(IGraphicsDevice* device)
        : ResourceManager(device, nullptr)
    {
    }
    // Records the folder instead of unloading anything, so the test can see the call was passed
    // on.
    void DeleteImagesWithPath(const std::string& folder) override { deleted.push_back(folder); }

    std::vector<std::string> deleted;
};

TEST_F(ItemTablesTest, ImageFoldersLoadNothingAheadAndUnloadThroughTheResourceManager)
{
    ResourceManagerSetAside setAside(app());
    // Without a resource manager both do nothing.
    EXPECT_FALSE(app().LoadImageFolder("images/bosses/mimeboss"));
    app().UnloadImageFolder("images/bosses/mimeboss");

    CountingImageDevice device;
    FolderRecordingManager manager(&device);
    app().mResourceManager = &manager;
    // Even with a manager, loading a folder ahead returns false, while unloading passes the folder
    // to DeleteImagesWithPath.
    EXPECT_FALSE(app().LoadImageFolder("images/bosses/mimeboss"));
    app().UnloadImageFolder("images/bosses/mimeboss");
    EXPECT_EQ(manager.deleted, std::vector<std::string> { "images/bosses/mimeboss" });
    app().mResourceManager = nullptr;
}

TEST(DamageLevelTest, DamageIsGradedByTheFirstBoundItDoesNotExceed)
{
    GameWorld::AddStrings("verylowdamage=very low\n"
                          "lowdamage=low\n"
                          "mediumdamage=medium\n"
                          "highdamage=high\n"
                          "veryhighdamage=very high\n"
                          "extremedamage=extreme\n"
                          "maxdamage=max\n");
    // Each bound is inclusive: 13, 25, 50, 75, 100 and 150 end the grades from very low to
    // extreme, anything above 150 is max, and negative damage is very low.
    const struct {
        int damage;
        std::u16string text;
    } cases[] = {
        { -5, u"very low" },
        { 13, u"very low" },
        { 14, u"low" },
        { 25, u"low" },
        { 26, u"medium" },
        { 50, u"medium" },
        { 51, u"high" },
        { 75, u"high" },
        { 76, u"very high" },
        { 100, u"very high" },
        { 101, u"extreme" },
        { 150, u"extreme" },
        { 151, u"max" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameApp::GetDamageLevelName(c.damage), c.text) << c.damage;
}

} // namespace
