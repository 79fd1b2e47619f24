// The generated content as the game plays it: every value written in the
// kind the game reads it as, and everything the game has within a player's
// reach: the items, the buddies' minigames, the vehicles, the scripts that
// open the lab's lives, the shell loot, the compendium and the other game
// modes, and the movies.

#include "appframework/buffer.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/dna.h"
#include "src/games/basegame.h"
#include "src/legs/heartui.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/vehicles/vehicle.h"
#include "support/game_world.h"
#include "support/hud_counter_anims.h"
#include "support/sample_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ItemInfo;
using Sublevel = LevelsManager::Sublevel;

std::string ReadLooseFile(const std::string& path)
{
    std::ifstream file(SharedSampleContent(true).folder + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The pieces of a list written with commas, lower-cased.
std::vector<std::string> LowerList(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(StringToLower(text), pieces, ",");
    return pieces;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// ---------------------------------------------------------------------------
// Values

// The content's parameters, as the game loads them.
void LoadContentParms(ParmStore& parms)
{
    const std::string text = ReadLooseFile("properties/parms.txt");
    AppLib::Buffer buffer;
    buffer.SetData(text.data(), static_cast<int32_t>(text.size()));
    parms.LoadParmsFromBuffer(buffer);
}

// A level of one sublevel, played on the base board.
std::map<std::string, std::string> OneLevel()
{
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"reads\">\n"
        "  <sublevel game=\"BaseGame\" />\n"
        "</level>\n" } };
}

// Every value the game's objects and modes read, in the kind of the getter
// that read it: a world of one level and no parameters makes every class
// of the object factory and every game mode (each reads its parameters as
// it is made), and a playing field sets the level up (which reads the level
// settings); every getter that misses stores its group and name with its
// kind. The world deletes the playing field.
void RecordParameterReads(GameWorld& world)
{
    for (const auto& [name, creator] : AppLib::GetObjectFactory().GetCreators())
        delete AppLib::GetObjectFactory().CreateObjectByName(name, false, true);
    for (const auto& [name, creator] : AppLib::GetGameModeRegistry().GetCreators())
        delete AppLib::CreateGameByName(name, world.app.get());
    HudCounterAnims::AddTo(world);
    AppLib::BaseGame* board = AppLib::CreateGameByName("BaseGame", world.app.get());
    world.app->mBoard = board;
    world.app->mWidgetManager->AddWidget(board);
    board->InitLevel(0, 0);
}

const char* KindName(int32_t type)
{
    switch (type) {
    case ParmEntry::TYPE_INT:
        return "a whole number";
    case ParmEntry::TYPE_FLOAT:
        return "a decimal";
    case ParmEntry::TYPE_BOOL:
        return "a truth value";
    case ParmEntry::TYPE_STRING:
        return "a text";
    default:
        return "untyped";
    }
}

// A value written as 2 is an int entry: the float getter reads 0 from it
// (and a value written as 2.0 reads 0 through the int getter); a text that
// starts with a digit, as the level pair 1-1, is an int entry too, and the
// string getter reads an empty text from it.
TEST(GeneratedContentAsPlayed, EveryParameterIsWrittenInTheKindTheGameReadsItAs)
{
    ASSERT_EQ(SharedSampleContent(true).generated.exitStatus, 0) << SharedSampleContent(true).generated.output;
    ParmStore content;
    LoadContentParms(content);
    ASSERT_GT(content.GetNumParms(), 100);

    GameWorld world(OneLevel());
    RecordParameterReads(world);
    const ParmStore& read = world.Parms();
    int checked = 0;
    for (int i = 0; i < content.GetNumParms(); ++i) {
        const ParmEntry& written = *content.GetParm(i);
        const ParmEntry* asked = read.FindParm(written.mGroup, written.mName);
        if (!asked)
            continue;
        ++checked;
        EXPECT_EQ(written.mType, asked->mType)
            << written.mGroup << "," << written.mName << " is written as " << KindName(written.mType) << " ("
            << written.GetValueText() << ") but read as " << KindName(asked->mType);
    }
    // The reads reach the groups of the vehicles, limbs, buddies, bosses
    // and minigames alike, and the level settings.
    EXPECT_GT(checked, 300);
    EXPECT_NE(read.FindParm("Game", "Min formation sublevel"), nullptr);
}

// ---------------------------------------------------------------------------
// Reach

// A world playing the generated content's levels, parameters and texts,
// with the item and enemy tables built as the game builds them when play
// begins.
class PlayedContentTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Tables()
    {
        std::map<std::string, std::string> tables;
        for (const char* path : { "properties/levels.xml", "properties/parms.txt", "properties/strings_en.txt" })
            tables[path] = ReadLooseFile(path);
        return tables;
    }

    void SetUp() override
    {
        ASSERT_EQ(SharedSampleContent(true).generated.exitStatus, 0)
            << SharedSampleContent(true).generated.output;
        world.app->BuildItemTables();
    }

    LevelsManager& Levels() { return *world.app->mLevelsManager; }

    // Every sublevel in the order a run plays them.
    std::vector<Sublevel*> Sublevels()
    {
        std::vector<Sublevel*> sublevels;
        for (int level = 0; level < static_cast<int>(Levels().mLevels.size()); ++level) {
            for (int sublevel = 0; sublevel < Levels().GetSublevelCount(level); ++sublevel)
                sublevels.push_back(Levels().GetSublevel(level, sublevel));
        }
        return sublevels;
    }

    Sublevel* FindSublevel(const std::u16string& name)
    {
        for (Sublevel* sublevel : Sublevels()) {
            if (sublevel->mName == name)
                return sublevel;
        }
        return nullptr;
    }

    // What the lab may offer a new run from the start.
    std::set<std::string> StartingItems()
    {
        std::string items;
        world.Parms().GetStringParm("Game", "Starting store items", &items);
        const std::vector<std::string> list = LowerList(items);
        return { list.begin(), list.end() };
    }

    // The shell shop's lists by key: each entry's item and its price in
    // shells, after the list's ordering word.
    std::map<std::string, std::vector<std::pair<std::string, int>>> ShellItemLists()
    {
        std::map<std::string, std::vector<std::pair<std::string, int>>> lists;
        const auto* table = Levels().GetTable(u"shellstore");
        if (!table)
            return lists;
        for (const auto& [key, value] : *table) {
            const std::string name = WStringToString(key);
            if (name.rfind("heartlevel", 0) == 0)
                continue;
            for (const std::string& entry : LowerList(WStringToString(value))) {
                if (entry == "sequence" || entry == "random")
                    continue;
                const size_t colon = entry.find(':');
                lists[name].emplace_back(
                    entry.substr(0, colon), colon == std::string::npos ? 0 : std::stoi(entry.substr(colon + 1)));
            }
        }
        return lists;
    }

    // The keys the shop's heart levels offer buttons for.
    std::set<std::string> OfferedShopKeys()
    {
        std::set<std::string> keys;
        if (const auto* table = Levels().GetTable(u"shellstore")) {
            for (const auto& [key, value] : *table) {
                if (WStringToString(key).rfind("heartlevel", 0) == 0) {
                    for (const std::string& shopKey : LowerList(WStringToString(value)))
                        keys.insert(shopKey);
                }
            }
        }
        return keys;
    }

    GameWorld world { Tables() };
};

// A limb, helmet or buddy can be had when the lab offers it from the start,
// a sublevel awards it, or a list the shell shop offers sells it; the lab
// offers the helmet repair, which has no item record, only once a run has
// unlocked it the same ways.
TEST_F(PlayedContentTest, EveryLimbHelmetBuddyAndTheHelmetRepairCanBeHadInARun)
{
    std::set<std::string> reachable = StartingItems();
    const std::set<std::string> offered = OfferedShopKeys();
    for (const auto& [key, entries] : ShellItemLists()) {
        if (offered.count(key)) {
            for (const auto& [item, price] : entries)
                reachable.insert(item);
        }
    }
    std::vector<std::string> unknownAwards;
    for (const Sublevel* sublevel : Sublevels()) {
        const std::string& award = sublevel->mAward;
        if (!award.empty() && award != "shells" && award != "WIN" && !world.app->FindItem(award))
            unknownAwards.push_back(award);
        reachable.insert(StringToLower(award));
    }
    EXPECT_TRUE(unknownAwards.empty()) << "awards the game cannot give: " << Joined(unknownAwards);

    std::vector<std::string> outOfReach;
    int buddies = 0;
    for (const std::vector<ItemInfo>* table : { &world.app->mLegs, &world.app->mItems }) {
        for (const ItemInfo& item : *table) {
            buddies += item.mType == ItemInfo::TYPE_BUDDY ? 1 : 0;
            if (!reachable.count(StringToLower(item.mName)))
                outOfReach.push_back(item.mName);
        }
    }
    if (!reachable.count("helmetrepair"))
        outOfReach.push_back("helmetrepair");
    EXPECT_TRUE(outOfReach.empty()) << "never to be had: " << Joined(outOfReach);
    EXPECT_EQ(buddies, 5);
    EXPECT_GT(world.app->mLegs.size(), 30u);
}

// The lab's slots, the award screens and the compendium's creature folder
// show an item by the texts of its records: its name (the label and the
// helmet's and buddy's caption), its description (the slot's hint) and its
// compendium name (the folder's page). The lab names the helmet repair,
// which has no record, by its own text.
TEST_F(PlayedContentTest, EveryItemAPlayerCanSeeHasItsNameDescriptionAndCompendiumName)
{
    std::vector<std::string> unnamed;
    for (const std::vector<ItemInfo>* table : { &world.app->mLegs, &world.app->mItems }) {
        for (const ItemInfo& item : *table) {
            const std::pair<const char*, const std::u16string*> texts[] = { { "name", &item.mDescription },
                { "label", &item.mLabel }, { "description", &item.mDisplayName },
                { "compendium name", &item.mCompendiumTexts.mName } };
            for (const auto& [what, text] : texts) {
                if (text->empty())
                    unnamed.push_back(item.mName + " (" + what + ")");
            }
        }
    }
    EXPECT_TRUE(unnamed.empty()) << "without their texts: " << Joined(unnamed);

    // What the lab and the shell shop offer is an item or the repair.
    std::set<std::string> offered = StartingItems();
    for (const auto& [key, entries] : ShellItemLists()) {
        for (const auto& [item, price] : entries)
            offered.insert(item);
    }
    ASSERT_GT(offered.size(), 10u);
    for (const std::string& item : offered) {
        if (item == "helmetrepair")
            EXPECT_FALSE(GetLocalizedString(item).empty());
        else
            EXPECT_NE(world.app->FindItem(item), nullptr) << item;
    }
}

// Every award a run gives (a sublevel's, one its scripts or the death
// scripts hand out, or the shells an award already had pays) shows its
// icon on the award ball; the game looks the icon up quietly, so a missing
// one leaves the ball bare.
TEST_F(PlayedContentTest, EveryAwardIconAnAwardAsksForIsDrawn)
{
    std::set<std::string> awards = { "shells" };
    const auto addScriptAwards = [&awards](const std::string& script) {
        std::vector<std::string> pieces;
        SplitString(script, pieces, ";");
        for (const std::string& piece : pieces) {
            const std::string command = StringTrim(piece);
            if (command.rfind("award ", 0) == 0)
                awards.insert(StringTrim(command.substr(6)));
        }
    };
    for (const Sublevel* sublevel : Sublevels()) {
        if (!sublevel->mAward.empty() && sublevel->mAward != "WIN")
            awards.insert(sublevel->mAward);
        addScriptAwards(sublevel->mStartScript);
        addScriptAwards(sublevel->mAwardScript);
    }
    for (int group = 0; group < static_cast<int>(Levels().mScriptGroups.size()); ++group) {
        const std::string name = Levels().GetScriptGroupName(group);
        for (int number = 0; number <= Levels().GetMaxDeathScriptNumber(name); ++number)
            addScriptAwards(Levels().GetDeathScript(name, number));
    }
    EXPECT_GT(awards.size(), 10u);
    // The archive finds a path whatever its case; the loose files are
    // written in lower case.
    std::vector<std::string> bare;
    for (const std::string& award : awards) {
        const std::string icon = AppLib::GetAwardIconPath(award);
        if (ReadLooseFile(StringToLower(icon) + ".png").empty())
            bare.push_back(award + " (" + icon + ")");
    }
    EXPECT_TRUE(bare.empty()) << "awards without an icon: " << Joined(bare);
}

// A list whose every item a new run has from the start never shows its
// button; an item without a price is never offered.
TEST_F(PlayedContentTest, EveryShellShopListSellsItemsANewRunLacksAtAPrice)
{
    const std::set<std::string> starting = StartingItems();
    const std::set<std::string> offered = OfferedShopKeys();
    const auto lists = ShellItemLists();
    ASSERT_GE(lists.size(), 2u);
    for (const auto& [key, entries] : lists) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(offered.count(key)) << "no heart level offers the list";
        int lacking = 0;
        for (const auto& [item, price] : entries) {
            EXPECT_GT(price, 0) << item;
            EXPECT_NE(world.app->FindItem(item), nullptr) << item;
            lacking += starting.count(item) ? 0 : 1;
        }
        EXPECT_GT(lacking, 0) << "a new run has every item of the list";
    }
}

// A minigame is played by the buddy just won when no lab visit came in
// between, else by a buddy the run has; so each is played by its own buddy
// when the sublevel before it awards that buddy and leads on to it without
// the lab, or when that buddy is the only one won so far.
TEST_F(PlayedContentTest, EachBuddyMinigameIsPlayedByItsOwnBuddy)
{
    std::vector<std::string> buddiesWon;
    const Sublevel* before = nullptr;
    int minigames = 0;
    for (const Sublevel* sublevel : Sublevels()) {
        const std::string game = StringToLower(sublevel->mGame);
        const size_t ending = game.rfind("minigame");
        if (ending != std::string::npos && ending + 8 == game.size()) {
            ++minigames;
            const std::string own = game.substr(0, ending) + "buddy";
            std::string player;
            if (before && !sublevel->mShowStore
                && world.app->GetItemType(before->mAward) == ItemInfo::TYPE_BUDDY)
                player = StringToLower(before->mAward);
            else if (buddiesWon.size() == 1)
                player = buddiesWon.front();
            EXPECT_EQ(player, own) << WStringToString(sublevel->mName);
        }
        if (world.app->GetItemType(sublevel->mAward) == ItemInfo::TYPE_BUDDY)
            buddiesWon.push_back(StringToLower(sublevel->mAward));
        before = sublevel;
    }
    EXPECT_EQ(minigames, 4);
}

// The award screen that gives a buddy shows its picture, name and
// description; each is missing without its entries.
TEST_F(PlayedContentTest, EveryBuddyAwardedShowsItsPictureAndNameOnItsAwardScreen)
{
    std::set<std::string> awarded;
    for (const Sublevel* sublevel : Sublevels()) {
        if (world.app->GetItemType(sublevel->mAward) == ItemInfo::TYPE_BUDDY)
            awarded.insert(StringToLower(sublevel->mAward));
    }
    EXPECT_EQ(awarded.size(), 5u);
    for (const std::string& buddy : awarded) {
        SCOPED_TRACE(buddy);
        EXPECT_FALSE(ReadLooseFile("images/awardscreen/buddyaward_" + buddy + ".m5k").empty());
        EXPECT_FALSE(GetLocalizedString("buddyscreen" + buddy + "name").empty());
        EXPECT_FALSE(GetLocalizedString("buddyscreen" + buddy + "desc").empty());
    }
}

// Kinds no level names come with what makes them: a vehicle or boss that
// launches or builds them, or a game mode (the under-water modes send the
// award carriers, the minigames their homing missiles).
const std::map<std::string, std::vector<std::string>>& MadeBy()
{
    static const std::map<std::string, std::vector<std::string>> makers = {
        { "centipedepart", { "centipedesub" } },
        { "swarmpart", { "swarm", "flyingswarm", "scatteringswarm", "flyingscatteringswarm" } },
        { "spawnersubspawn", { "spawnersub", "shooterminiboss", "spawnerminiboss" } },
        // The ocean mini bosses launch it in place of the spawn in a hard game.
        { "hardspawn", { "shooterminiboss", "spawnerminiboss" } },
        // The robot boss's spawner legs launch it.
        { "robokrelspawn", { "robokrelboss" } },
        { "missile", { "missiletank", "gigatank" } },
        { "dnasub", { "oceangame" } },
        { "shellsub", { "oceangame" } },
        { "centipedebosspart", { "centipedeboss", "cloakedcentipedeboss" } },
        { "minihopper", { "hopperboss" } },
        { "pillbugjelly", { "pillbugboss" } },
        { "bluemissile", { "whitehouse" } },
        { "redmissile", { "whitehouse" } },
        { "zapmissile", { "mimeboss" } },
        { "homingmissile", { "eelminigame", "nautilusminigame", "pufferminigame", "starfishminigame" } },
    };
    return makers;
}

// The blimp and the sailor, which the console brings, are no vehicles of
// the waves (they are no enemy vehicles at all).
TEST_F(PlayedContentTest, EveryVehicleKindIsBroughtByAWaveOrAMaker)
{
    std::set<std::string> brought;
    std::set<std::string> waveKinds;
    for (const Sublevel* sublevel : Sublevels()) {
        brought.insert(StringToLower(sublevel->mGame));
        for (const SublevelEnemyInfo& enemy : sublevel->mEnemies)
            waveKinds.insert(enemy.mName);
        for (const std::string* list : { &sublevel->mBaseEnemies, &sublevel->mEnemyChoices }) {
            for (const std::string& kind : LowerList(*list))
                waveKinds.insert(kind);
        }
        for (const BossInfo& boss : sublevel->mBosses)
            brought.insert(StringToLower(boss.mName));
        for (const char* bonus : { "ambulance", "treasure" })
            brought.insert(StringToLower(sublevel->GetParam(bonus)));
    }
    for (const char* table : { "gigaenemies", "megaenemies" }) {
        if (const auto* lists = Levels().GetTable(WidenString(table))) {
            for (const auto& [game, kinds] : *lists) {
                for (const std::string& kind : LowerList(WStringToString(kinds)))
                    waveKinds.insert(kind);
            }
        }
    }
    // A kind the waves name is picked by its weight.
    for (const std::string& kind : waveKinds) {
        const AppLib::EnemyTypeInfo* record = world.app->GetEnemyTypeInfo(kind);
        ASSERT_NE(record, nullptr) << kind;
        EXPECT_GT(record->mAppearanceWeight, 0) << kind << " is named in waves but never picked";
    }
    brought.insert(waveKinds.begin(), waveKinds.end());

    std::vector<std::string> neverBrought;
    int vehicles = 0;
    for (const auto& [name, creator] : AppLib::GetObjectFactory().GetCreators()) {
        const std::unique_ptr<AppLib::GameObject> object(
            AppLib::GetObjectFactory().CreateObjectByName(name, false, true));
        if (!dynamic_cast<AppLib::EnemyVehicle*>(object.get()))
            continue;
        ++vehicles;
        const std::string kind = StringToLower(name);
        bool came = brought.count(kind) != 0;
        const auto makers = MadeBy().find(kind);
        if (!came && makers != MadeBy().end()) {
            for (const std::string& maker : makers->second)
                came = came || brought.count(maker) != 0;
        }
        if (!came)
            neverBrought.push_back(name);
    }
    EXPECT_TRUE(neverBrought.empty()) << "never brought: " << Joined(neverBrought);
    EXPECT_GT(vehicles, 60);
}

// The profile's start, a new game and the winning award run the content's
// scripts as the game runs them.
TEST_F(PlayedContentTest, TheScriptsOpenTheLabsLivesShellLootCompendiumAndTheOtherModes)
{
    PlayerProfile& profile = world.Profile();
    // From the first run on the lab sells extra lives and shells drop.
    EXPECT_TRUE(profile.GetBool("storecontinues", false));
    EXPECT_TRUE(profile.GetBool("shellloot", false));
    // A new run has its starting items and its first enemies to look at.
    EXPECT_FALSE(profile.GetBool("showcompendium", false));
    world.app->RunScript(Levels().GetScript("normal", "newgame"), nullptr);
    EXPECT_TRUE(profile.GetBool("showcompendium", false));

    // Winning the game unlocks the hard and endless games on the title.
    const Sublevel* last = nullptr;
    for (const Sublevel* sublevel : Sublevels()) {
        if (sublevel->mAward == "WIN")
            last = sublevel;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(profile.GetBool("hardmodeunlocked", false));
    world.app->RunScript(last->mAwardScript, nullptr);
    EXPECT_TRUE(profile.GetBool("hardmodeunlocked", false));
}

// A run lost and tried again (the death screen's TRY AGAIN) is a run as
// much as one started from the title: the title offers to continue it,
// and its first lab rolls a fresh offer rather than showing the lost run's
// with the slots that run sold.
TEST_F(PlayedContentTest, ARunTriedAgainAfterAGameOverCanBeContinuedAndItsLabRollsAFreshOffer)
{
    PlayerProfile& profile = world.Profile();
    for (const char* type : { "normal", "hard", "endless", "adventure" }) {
        world.app->SetGameType(type);
        world.app->RunScript(Levels().GetScript(type, "newgame"), nullptr);
        // The run's lab rolled its offer, and a slot of it was sold.
        profile.SetBool("rerolllabitems", false);
        profile.AddToList("soldoutitems", true, "crableg");
        world.app->LoseGame();
        ASSERT_FALSE(profile.GetContinueGame()) << type;
        world.app->SetUpNewGame();
        EXPECT_TRUE(profile.GetContinueGame()) << type;
        EXPECT_TRUE(profile.GetBool("rerolllabitems", false)) << type;
    }
}

// Every heart a run's first lap can have shows in the row of hearts, as
// its hit points count: the hearts the shell shop adds to a run's start
// (while the count is below the shop's bound) and each heart a won
// sublevel awards on top ("Up to 4 hearts" after the first).
TEST_F(PlayedContentTest, EveryHeartARunCanHaveShowsInTheRowOfHearts)
{
    world.app->RunScript(Levels().GetScript("globals", "appstart"), nullptr);
    PlayerProfile& profile = world.Profile();
    int awardedHearts = 0;
    for (const Sublevel* sublevel : Sublevels())
        awardedHearts += sublevel->mAwardScript.find("award heart") != std::string::npos ? 1 : 0;
    ASSERT_GT(awardedHearts, 0);
    const int shopHearts = world.app->GetAppParmInt("maxstorehearts");
    ASSERT_GT(shopHearts, profile.GetStartHearts());

    profile.SetStartHearts(shopHearts);
    profile.ResetHearts();
    for (int heart = 0; heart < awardedHearts; ++heart)
        profile.AddUnlockedItem("heart");
    EXPECT_EQ(profile.GetHeartCount(), shopHearts + awardedHearts);
    AppLib::HeartUI row(nullptr);
    EXPECT_EQ(row.GetHeartCount(), shopHearts + awardedHearts);
}

// A fish swims left for ever and nothing removes it: without a cap, an
// entry makes fish without end in a long run (an endless run is one
// level).
TEST_F(PlayedContentTest, TheBackgroundFishAreCappedInEveryLevel)
{
    int entries = 0;
    for (const Sublevel* sublevel : Sublevels()) {
        for (const NpcSpawnInfo& npc : sublevel->mNpcs) {
            for (const std::string& kind : npc.mClassNames) {
                if (StringToLower(kind) != "fish")
                    continue;
                ++entries;
                EXPECT_LE(npc.mMaxCount, 60) << WStringToString(sublevel->mName);
            }
        }
    }
    EXPECT_GT(entries, 0);
}

// The movies page names each movie by a key of its own and replays the
// movies the run has shown. (The checkpoint's mode plays Washington's
// itself, at its booth.)
TEST_F(PlayedContentTest, EveryMovieIsShownOnTheWayAndNamedForWhatItShows)
{
    const struct {
        const char* movie;
        const char* labelKey;
        const char16_t* shownAt;
        const char16_t* label;
    } movies[] = {
        { "images/cutscenes/cutscene1.swf", "New York City", u"The Deep", u"The Deep" },
        { "images/cutscenes/sydney_cutscene.swf", "Sydney", u"Opera Quay", u"Sydney" },
        { "images/cutscenes/tokyo_cutscene.swf", "Tokyo", u"Tokyo", u"Tokyo" },
        { "images/cutscenes/awards_cutscene.swf", "Paris", u"Eiffel Square", u"Paris" },
    };
    for (const auto& movie : movies) {
        SCOPED_TRACE(movie.movie);
        const Sublevel* sublevel = FindSublevel(movie.shownAt);
        ASSERT_NE(sublevel, nullptr);
        EXPECT_EQ(StringToLower(sublevel->mCutscene), StringToLower(movie.movie));
        EXPECT_EQ(GetLocalizedString(movie.labelKey), movie.label);
    }
}

} // namespace
