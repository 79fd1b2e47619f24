/*
 * Exercises PlayerProfile, a store of keys kept upper case in three separate maps of text values,
 * wide text values and string lists, together with the binary block Serialize writes and
 * Deserialize merges back, and the named accessors and game rules built over those maps. Most
 * checks serialize the profile and parse the bytes back with ProfileBlockReader, so they see what
 * a save would hold rather than members. Blocks to load come from EncodeProfileBlock for whole
 * ProfileBlocks or from BlockBytes field by field, which lets tests write damaged counts, empty
 * keys and wrong versions. A ParmStore passed to the constructor supplies the starting store
 * items.
 */
#include "src/playerprofile.h"

#include "appframework/buffer.h"
#include "appframework/textutil.h"
#include "src/parmstore.h"
#include "support/profile_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using List = std::vector<std::string>;

// Copies exactly GetDataLen bytes, embedded zeros included, so whole blocks compare as strings.
std::string SerializedBytes(const PlayerProfile& profile)
{
    AppLib::Buffer buffer;
    profile.Serialize(buffer);
    return std::string(
        reinterpret_cast<const char*>(buffer.GetDataPtr()), static_cast<size_t>(buffer.GetDataLen()));
}

// What the profile holds, read back from its block.
ProfileBlock Contents(const PlayerProfile& profile)
{
    const std::string bytes = SerializedBytes(profile);
    bool ok = false;
    // A parse failure is reported but whatever block was read is still returned, so the calling
    // test goes on.
    ProfileBlock block = ProfileBlockReader(bytes).Read(ok);
    EXPECT_TRUE(ok) << "the block does not parse";
    return block;
}

// Reads the bytes of a block into the profile.
bool Load(PlayerProfile& profile, const std::string& bytes)
{
    AppLib::Buffer buffer;
    // The buffer is filled from the string's bytes; the result is Deserialize's verdict, false for
    // a refused block.
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return profile.Deserialize(buffer);
}

// Adds the entries of a parameters file's bytes to the store.
void LoadParmsLine(ParmStore& parms, const std::string& file)
{
    AppLib::Buffer buffer;
    buffer.SetData(file.data(), static_cast<int32_t>(file.size()));
    // The text is one line of comma-separated fields: section, name, then a quoted value whose
    // commas stay inside it.
    parms.LoadParmsFromBuffer(buffer);
}

bool HasList(const PlayerProfile& profile, const std::string& key)
{
    // Each call serializes again, so it reports what a save would write at that moment, not what a
    // member holds.
    return Contents(profile).lists.count(key) != 0;
}

bool HasValue(const PlayerProfile& profile, const std::string& key)
{
    return Contents(profile).values.count(key) != 0;
}

// A new profile made without a parameter store.
ProfileBlock NewProfileContents()
{
    // Defaults of a profile built without a parameter store, listed in byte order of the keys;
    // there is no MAXLEGS value, and the two LEGTYPES entries match STARTINGLEGCOUNT 2.
    ProfileBlock block;
    block.values = {
        { "CONTINUESPURCHASED", "0" },
        { "CURLEVELDEATHS", "0" },
        { "GAMELAPSCOMPLETED", "0" },
        { "HEARTCOUNT", "0" },
        { "HELMETHITPOINTS", "0" },
        { "HELMETTYPE", "" },
        { "HIGHESTLEVELNUM", "-1" },
        { "HIGHESTSUBLEVELNUM", "-1" },
        { "HITPOINTS", "0" },
        { "LASTGAMETYPE", "" },
        { "LASTLEVELPLAYED", "-1" },
        { "LASTLEVELSETUP", "-1" },
        { "LASTSUBLEVELPLAYED", "-1" },
        { "LASTSUBLEVELSETUP", "-1" },
        { "LEGCHOICECOUNT", "3" },
        { "LEVELNUM", "0" },
        { "MANDATORYGIGAENEMIES", "0" },
        { "MANDATORYMEGAENEMIES", "0" },
        { "MAXLAPSCOMPLETED", "0" },
        { "PROFILENAME", "PROFILE" },
        { "RETALIATIONLEVEL", "0" },
        { "SHOWSTORE", "0" },
        { "STARTINGLEGCOUNT", "2" },
        { "SUBLEVELNUM", "0" },
        { "SWAPMOUSEBUTTONS", "0" },
        { "TOTALDEATHS", "0" },
        { "WAVENUM", "0" },
    };
    // USERNAME is the only wide value and starts empty.
    block.wideValues = { { "USERNAME", u"" } };
    block.lists = {
        { "LEGTYPES", { "tentacle", "tentacle" } },
        { "NEWITEMS", {} },
        { "STARTINGSTOREITEMS", {} },
    };
    return block;
}

// The generic operations.

TEST(PlayerProfile, KeysIgnoreLetterCaseAndAreStoredUpperCase)
{
    PlayerProfile profile;
    // SetInt stores text, so the same key reads back as an int under any case and as the string
    // "5".
    profile.SetInt("Money", 5);
    EXPECT_EQ(profile.GetInt("money", 0), 5);
    EXPECT_EQ(profile.GetString("MONEY", ""), "5");
    EXPECT_EQ(Contents(profile).values.at("MONEY"), "5");

    // The three maps are apart: one key may stand in each.
    profile.GetList("money").push_back("coin");
    // GetList handed out a reference that created the list, so the push landed in the profile.
    EXPECT_EQ(Contents(profile).lists.at("MONEY"), List { "coin" });
    // EraseValue touches only the value map; the MONEY list stays until EraseList.
    profile.EraseValue("MoNeY");
    EXPECT_EQ(profile.GetInt("money", -7), -7);
    EXPECT_TRUE(HasList(profile, "MONEY"));
    profile.EraseList("money");
    EXPECT_FALSE(HasList(profile, "MONEY"));
}

TEST(PlayerProfile, TextsReadAsIntsAndBools)
{
    struct TextCase {
        const char* text;
        int32_t asInt;
        bool asBool;
    };
    // Ints read a leading number: spaces before a sign are skipped, trailing text is ignored
    // ("12abc" gives 12), a value past the int32 range is held at its maximum, and text with no
    // number gives 0, not the default.
    const TextCase cases[] = {
        { "1", 1, true },
        { "2", 2, true },
        { "-1", -1, true },
        { "TRUE", 0, true },
        { "Yes", 0, true },
        { "0", 0, false },
        { "no", 0, false },
        { "False", 0, false },
        { "abc", 0, false },
        { "", 0, false },
        { " true", 0, false },
        { "12abc", 12, true },
        { " -3", -3, true },
        { "99999999999", 2147483647, true },
    };
    PlayerProfile profile;
    for (const TextCase& c : cases) {
        profile.SetString("value", c.text);
        EXPECT_EQ(profile.GetInt("value", 77), c.asInt) << c.text;
        // A bool is true for any nonzero number or TRUE or Yes in any case; a leading space before
        // a word makes it false, while " -3" reads as a number and so is true. Asking with both
        // defaults shows a present key never falls back.
        EXPECT_EQ(profile.GetBool("value", true), c.asBool) << c.text;
        EXPECT_EQ(profile.GetBool("value", false), c.asBool) << c.text;
    }
    // Only a missing key returns the given default, for every kind of getter.
    EXPECT_EQ(profile.GetInt("missing", 77), 77);
    EXPECT_TRUE(profile.GetBool("missing", true));
    EXPECT_EQ(profile.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(profile.GetWString("missing", u"w"), u"w");

    // SetBool writes "1" or "0", which read back as true and false.
    profile.SetBool("flag", true);
    EXPECT_EQ(profile.GetString("flag", ""), "1");
    profile.SetBool("flag", false);
    EXPECT_EQ(profile.GetString("flag", ""), "0");
}

TEST(PlayerProfile, AddIntStartsFromZero)
{
    PlayerProfile profile;
    // A missing counter counts from zero, and AddInt returns the new total: 0 + 3 = 3, then 3 - 5
    // = -2.
    EXPECT_EQ(profile.AddInt("counter", 3), 3);
    EXPECT_EQ(profile.GetString("counter", ""), "3");
    EXPECT_EQ(profile.AddInt("counter", -5), -2);
    EXPECT_EQ(profile.GetString("counter", ""), "-2");
}

TEST(PlayerProfile, ListOperations)
{
    PlayerProfile profile;
    EXPECT_FALSE(profile.IsInList("things", "a"));
    // The query left an empty list, which is saved with no items.
    EXPECT_EQ(Contents(profile).lists.at("THINGS"), List {});

    // With true the item is skipped when an exact match is present, so the second "a" is dropped
    // but "A" is kept; with false it is appended regardless.
    profile.AddToList("things", true, "a");
    profile.AddToList("things", true, "a");
    profile.AddToList("things", true, "A");
    profile.AddToList("things", false, "a");
    EXPECT_EQ(profile.GetList("THINGS"), (List { "a", "A", "a" }));
    EXPECT_TRUE(profile.IsInList("things", "A"));

    // SetList replaces the whole list; an empty list still stays stored.
    profile.SetList("other", { "x", "y" });
    EXPECT_EQ(profile.GetList("Other"), (List { "x", "y" }));
    profile.SetList("other", {});
    EXPECT_EQ(profile.GetList("other"), List {});
}

// The block.

TEST(PlayerProfile, NewProfileBlockIsByteExact)
{
    PlayerProfile profile;
    EXPECT_EQ(profile.GetVersion(), 279u);
    // The whole new block must equal the one encoded from the expected contents, byte for byte.
    EXPECT_EQ(SerializedBytes(profile), EncodeProfileBlock(NewProfileContents()));
    // Its first bytes spelled out: version 279, 27 values, then the first
    // key in byte order with its value.
    const std::string head("\x17\x01\x00\x00\x1b\x00\x00\x00\x12\x00"
                           "CONTINUESPURCHASED\x01\x00"
                           "0",
        31);
    // The head literal is split after each hex escape because the following C and 0 are hex digits
    // and would otherwise join the escape; its explicit length keeps the embedded zero bytes.
    EXPECT_EQ(SerializedBytes(profile).substr(0, head.size()), head);
}

TEST(PlayerProfile, RoundTripGivesEqualMaps)
{
    PlayerProfile written;
    written.SetInt("money", 1234);
    // The comma text and the 0xE9 byte check that values pass through unchanged; the wide name
    // checks characters outside ASCII.
    written.SetString("text", "with, commas and \xE9");
    written.SetUserName(u"Kr\u00E9l \u6D77");
    written.SetList("unlockeditems", { "TentacleLong", "crableg" });
    written.SetList("empty", {});
    written.MarkObjectSeen("CrabBoss");

    PlayerProfile read;
    ASSERT_TRUE(Load(read, SerializedBytes(written)));
    // Equal parsed contents means every key of all three maps survived the trip.
    EXPECT_EQ(Contents(read), Contents(written));
    EXPECT_EQ(read.GetUserName(), u"Kr\u00E9l \u6D77");
}

TEST(PlayerProfile, OtherVersionsAreRefusedAndChangeNothing)
{
    // The neighbours of 279 and both ends of the range are all refused.
    for (uint32_t version : { 278u, 280u, 0u, 0xFFFFFFFFu }) {
        ProfileBlock block;
        block.version = version;
        block.values = { { "MONEY", "5" } };
        block.lists = { { "LEGTYPES", { "crableg" } } };
        PlayerProfile profile;
        // Bytes before and after the failed load match, so a refused block merges nothing, not
        // even its first values.
        const std::string before = SerializedBytes(profile);
        EXPECT_FALSE(Load(profile, EncodeProfileBlock(block))) << version;
        EXPECT_EQ(SerializedBytes(profile), before) << version;
    }
}

TEST(PlayerProfile, OldLimbNameBecomesTentacle)
{
    ProfileBlock block;
    // Only exact lower-case "limb" is renamed; "Limb" and "limbs" stay as read.
    block.lists = { { "LEGTYPES", { "limb", "tentacle", "Limb", "limbs" } } };
    PlayerProfile profile;
    ASSERT_TRUE(Load(profile, EncodeProfileBlock(block)));
    EXPECT_EQ(profile.GetList("legtypes"), (List { "tentacle", "tentacle", "Limb", "limbs" }));
}

TEST(PlayerProfile, BlockMergesExceptTheListsItReplaces)
{
    ParmStore parms;
    LoadParmsLine(parms, "Game,Starting store items,\"tentacle2,crableg\"\n");
    // The parameters unlock tentacle2 and crableg; tentacle2 is a tentacle kind, which raises the
    // limb slots from 8 to 9.
    PlayerProfile profile(&parms);
    ASSERT_EQ(profile.GetUnlockedItems(), (List { "tentacle2", "crableg" }));
    ASSERT_EQ(profile.GetMaxLegs(), 9);
    profile.MarkObjectSeen("crab");
    profile.AddPurchase("helmet");

    ProfileBlock block;
    block.values = { { "MONEY", "40" }, { "levelnum", "6" } };
    block.lists = { { "SEENOBJECTS", { "tank" } } };
    // The block brings MONEY, a lower-case levelnum and a SEENOBJECTS list but no UNLOCKEDITEMS,
    // PURCHASES or LEGTYPES.
    ASSERT_TRUE(Load(profile, EncodeProfileBlock(block)));

    const ProfileBlock contents = Contents(profile);
    // Values merge: MONEY takes the block's 40 while MAXLEGS, absent from the block, keeps its 9;
    // a list the block carries replaces the old one, so crab is gone.
    EXPECT_EQ(contents.values.at("MONEY"), "40");
    EXPECT_EQ(contents.values.at("MAXLEGS"), "9");
    EXPECT_EQ(contents.lists.at("SEENOBJECTS"), List { "tank" });
    for (const char* replaced : { "UNLOCKEDITEMS", "PURCHASES" })
        EXPECT_EQ(contents.lists.count(replaced), 0u) << replaced;
    // Limbs are replaced too; the renaming step leaves an empty list.
    EXPECT_EQ(contents.lists.at("LEGTYPES"), List {});
    // A lower-case key stays as it was read: no accessor reaches it, but the
    // next save writes it again.
    EXPECT_EQ(contents.values.at("levelnum"), "6");
    EXPECT_EQ(profile.GetLevelNum(), 0);
}

TEST(PlayerProfile, EntriesWithAnEmptyKeyAreSkipped)
{
    BlockBytes block;
    // Raw layout written field by field: version, a value count and key and value pairs, then wide
    // values the same way, then lists as key, a 16-bit item count and items.
    block.U32(279).U32(3).Str("A").Str("1").Str("").Str("dropped").Str("B").Str("2");
    block.U32(2).Str("").WStr(u"dropped").Str("W").WStr(u"wide");
    // An empty-key entry is still read through, so the entries after it stay aligned; it is only
    // left unstored.
    block.U32(2).Str("").U16(1).Str("x").Str("L").U16(2).Str("p").Str("q");
    PlayerProfile profile;
    ASSERT_TRUE(Load(profile, block.Bytes()));
    const ProfileBlock contents = Contents(profile);
    EXPECT_EQ(contents.values.at("A"), "1");
    EXPECT_EQ(contents.values.at("B"), "2");
    EXPECT_EQ(contents.values.count(""), 0u);
    EXPECT_EQ(contents.wideValues.at("W"), u"wide");
    EXPECT_EQ(contents.wideValues.count(""), 0u);
    EXPECT_EQ(contents.lists.at("L"), (List { "p", "q" }));
    EXPECT_EQ(contents.lists.count(""), 0u);
}

// A damaged block may claim about two billion entries in a few bytes; the
// reader stops where the bytes end instead of reading zeros for them.
TEST(PlayerProfile, DamagedCountsStopWhereTheBytesEnd)
{
    // Each count claims 0x7FFFFFFF entries, or 0x7FFF items, but only one follows.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "values", BlockBytes().U32(279).U32(0x7FFFFFFF).Str("MONEY").Str("8").Bytes() },
        { "wide values", BlockBytes().U32(279).U32(0).U32(0x7FFFFFFF).Str("NAME").WStr(u"x").Bytes() },
        { "lists", BlockBytes().U32(279).U32(0).U32(0).U32(0x7FFFFFFF).Str("L").U16(1).Str("i").Bytes() },
        { "list items", BlockBytes().U32(279).U32(0).U32(0).U32(1).Str("L").U16(0x7FFF).Str("i").Bytes() },
        { "version only", BlockBytes().U32(279).Bytes() },
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        profile.SetInt("kept", 1);
        // The load still succeeds and merges, so a value set beforehand survives every case,
        // including a block holding only the version.
        EXPECT_TRUE(Load(profile, c.bytes)) << c.name;
        EXPECT_EQ(profile.GetInt("kept", 0), 1) << c.name;
    }
    PlayerProfile profile;
    // The one complete entry before the bytes end is kept: MONEY becomes 8 and list L holds its
    // single item.
    Load(profile, cases[0].bytes);
    EXPECT_EQ(profile.GetMoney(), 8);
    Load(profile, cases[3].bytes);
    EXPECT_EQ(profile.GetList("l"), List { "i" });
}

// A longer text or list would be saved with a wrapped length and corrupt
// everything after it; it is cut to the longest that reads back.
TEST(PlayerProfile, OverlongTextsAndListsAreCutWhenSaved)
{
    PlayerProfile written;
    // Keys sort as A_LONG, then the K key, then ZZ_AFTER, so the zz_after entries are read only
    // after every overlong one.
    written.SetString("a_long", std::string(40000, 'v'));
    written.SetUserName(std::u16string(40000, u'w'));
    written.SetList("a_long", List(40000, "i"));
    written.SetString(std::string(40000, 'K'), "long key");
    written.SetInt("zz_after", 9);
    written.SetList("zz_after", { "last" });

    PlayerProfile read;
    ASSERT_TRUE(Load(read, SerializedBytes(written)));
    // 32767 is the largest count a signed 16-bit length holds; StringListOperationsStandAlone
    // shows a count of 0xFFFF yielding nothing.
    EXPECT_EQ(read.GetString("a_long", ""), std::string(32767, 'v'));
    EXPECT_EQ(read.GetUserName(), std::u16string(32767, u'w'));
    EXPECT_EQ(read.GetList("a_long").size(), 32767u);
    EXPECT_EQ(read.GetString(std::string(32767, 'K'), ""), "long key");
    EXPECT_EQ(read.GetInt("zz_after", 0), 9);
    EXPECT_EQ(read.GetList("zz_after"), List { "last" });
}

TEST(PlayerProfile, StringListOperationsStandAlone)
{
    AppLib::Buffer buffer;
    // Eight bytes: a 16-bit count of 2, then "ab" with its 16-bit length and the empty string's
    // length alone, 2 + 4 + 2.
    PlayerProfile::WriteStringList(buffer, { "ab", "" });
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), 8),
        BlockBytes().U16(2).Str("ab").Str("").Bytes());
    List read { "kept" };
    // Reading appends after what the list already holds.
    PlayerProfile::ReadStringList(buffer, read);
    EXPECT_EQ(read, (List { "kept", "ab", "" }));

    AppLib::Buffer negative;
    const std::string bytes = BlockBytes().U16(0xFFFF).Str("x").Bytes();
    negative.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    List none;
    // A count of 0xFFFF reads as negative, so no item is read and the list stays empty.
    PlayerProfile::ReadStringList(negative, none);
    EXPECT_EQ(none, List {});
}

// New profiles and resets.

TEST(PlayerProfile, NewProfileValues)
{
    PlayerProfile profile;
    // A new profile's block equals NewProfileContents exactly; the getters below read missing keys
    // with their own defaults, such as true for the lives UI, 8 limb slots and 1 maximum heart.
    EXPECT_EQ(Contents(profile), NewProfileContents());
    EXPECT_EQ(profile.GetLevelNum(), 0);
    EXPECT_EQ(profile.GetHighestLevelNum(), -1);
    EXPECT_EQ(profile.GetMoney(), 0);
    EXPECT_TRUE(profile.GetShowLivesUI());
    EXPECT_EQ(profile.GetProfileName(), "PROFILE");
    EXPECT_EQ(profile.GetLegTypeCount(), 2);
    // Highest level is -1, so even level 0 sublevel 0 is not reached.
    EXPECT_FALSE(profile.HasReachedLevel(0, 0));
    EXPECT_EQ(profile.GetMaxLegs(), 8);
    EXPECT_EQ(profile.GetMaxHearts(), 1);
}

TEST(PlayerProfile, NewProfileUnlocksTheStartingStoreItems)
{
    ParmStore parms;
    // The empty item between the commas is dropped and the leading space of " crableg" is kept.
    LoadParmsLine(parms, "Game,Starting store items,\"tentacle2,,heart, crableg\"\n");
    PlayerProfile profile(&parms);
    const ProfileBlock contents = Contents(profile);
    EXPECT_EQ(contents.lists.at("STARTINGSTOREITEMS"), (List { "tentacle2", "heart", " crableg" }));
    // The heart item stays in the starting list but is not unlocked and leaves no heart; only
    // tentacle2 adds a slot, so MAXLEGS is 9.
    EXPECT_EQ(contents.lists.at("UNLOCKEDITEMS"), (List { "tentacle2", " crableg" }));
    EXPECT_EQ(contents.values.at("MAXLEGS"), "9");
    EXPECT_EQ(contents.values.at("HEARTCOUNT"), "0");
    EXPECT_EQ(profile.GetStartingStoreItemCount(), 3);
    EXPECT_EQ(profile.GetStartingStoreItem(2), " crableg");
    // Indexes outside 0..2 give an empty name.
    EXPECT_EQ(profile.GetStartingStoreItem(3), "");
    EXPECT_EQ(profile.GetStartingStoreItem(-1), "");
}

TEST(PlayerProfile, MissingStartingItemsParameterIsAddedEmpty)
{
    ParmStore parms;
    // Constructing against a store without the parameter adds it as an empty string, after which
    // the profile matches one built with no store.
    PlayerProfile profile(&parms);
    const ParmEntry* entry = parms.FindParm("Game", "Starting store items");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mType, ParmEntry::TYPE_STRING);
    EXPECT_EQ(entry->mStringValue, "");
    EXPECT_EQ(Contents(profile), NewProfileContents());
}

TEST(PlayerProfile, ResetRunStartsARunAndKeepsTheRecords)
{
    PlayerProfile profile;
    const struct {
        const char* key;
        const char* before;
    } values[] = {
        { "money", "50" },
        { "shells", "7" },
        { "levelnum", "3" },
        { "sublevelnum", "2" },
        { "lastlevelplayed", "4" },
        { "lastsublevelplayed", "1" },
        { "lastgametype", "hard" },
        { "lastlevelsetup", "2" },
        { "lastsublevelsetup", "1" },
        { "playerkilled", "1" },
        { "continuespurchased", "2" },
        { "gamelapscompleted", "3" },
        { "maxlapscompleted", "3" },
        { "visitshellshop", "1" },
        { "visitstore", "1" },
        { "startinglegcount", "3" },
        { "helmettype", "iron" },
        { "helmethitpoints", "30" },
        { "starthearts", "2" },
        { "maxhearts", "5" },
        { "heartcount", "4" },
        { "totaldeaths", "9" },
        { "winstreak", "2" },
        { "failedruns", "1" },
        { "highestlevelnum", "5" },
    };
    // Every key is set as text first, so ResetRun is seen to overwrite, keep or derive each one.
    for (const auto& v : values)
        profile.SetString(v.key, v.before);
    profile.SetList("legtypes", { "crableg" });
    profile.SetList("enemies", { "tank" });
    profile.SetOwnedBuddy("puffer");
    profile.UnlockItem("crableg");
    profile.AddAchievedMedal("medal_bees");

    profile.ResetRun();

    // Run values go back to start values while records such as MAXLAPSCOMPLETED, TOTALDEATHS and
    // HIGHESTLEVELNUM survive; LASTLEVELPLAYED becomes 0 but the setup values -1.
    const ProfileBlock contents = Contents(profile);
    const struct {
        const char* key;
        const char* after;
    } expected[] = {
        { "MONEY", "50" },
        { "SHELLS", "7" },
        { "LEVELNUM", "0" },
        { "SUBLEVELNUM", "0" },
        { "LASTLEVELPLAYED", "0" },
        { "LASTSUBLEVELPLAYED", "0" },
        { "LASTGAMETYPE", "" },
        { "LASTLEVELSETUP", "-1" },
        { "LASTSUBLEVELSETUP", "-1" },
        { "PLAYERKILLED", "0" },
        { "CONTINUESPURCHASED", "0" },
        { "GAMELAPSCOMPLETED", "0" },
        { "MAXLAPSCOMPLETED", "3" },
        { "VISITSHELLSHOP", "0" },
        { "VISITSTORE", "0" },
        { "STARTINGLEGCOUNT", "3" },
        { "HELMETTYPE", "" },
        { "HELMETHITPOINTS", "0" },
        { "HEARTCOUNT", "2" },
        { "HITPOINTS", "40" },
        { "TOTALDEATHS", "9" },
        { "WINSTREAK", "2" },
        { "FAILEDRUNS", "1" },
        { "HIGHESTLEVELNUM", "5" },
    };
    // Hearts come from starthearts 2, under maxhearts 5, giving 2 x 20 = 40 hit points; the limbs
    // become startinglegcount 3 tentacles, replacing crableg.
    for (const auto& e : expected)
        EXPECT_EQ(contents.values.at(e.key), e.after) << e.key;
    // The run's enemies and owned buddies are removed outright, while unlocked items and medals
    // stay.
    EXPECT_EQ(contents.lists.count("ENEMIES"), 0u);
    EXPECT_EQ(contents.lists.count("OWNEDBUDDIES"), 0u);
    EXPECT_EQ(contents.lists.at("LEGTYPES"), (List { "tentacle", "tentacle", "tentacle" }));
    EXPECT_EQ(contents.lists.at("UNLOCKEDITEMS"), List { "crableg" });
    EXPECT_EQ(contents.lists.at("ACHIEVED_MEDALS"), List { "medal_bees" });
}

TEST(PlayerProfile, ResetCreature)
{
    struct CreatureCase {
        const char* name;
        const char* startingLegs; // null: missing
        const char* maxHearts;
        const char* startHearts;
        int32_t limbs;
        int32_t storedStartingLegs;
        int32_t hearts;
    };
    // Traced: start hearts 3 with no maximum is cut to the default maximum of 1; with maximum 2
    // and start 4 it is 2; a starting count of -1 is stored and used as 2; a missing count gives
    // no limbs.
    const CreatureCase cases[] = {
        { "three limbs", "3", nullptr, nullptr, 3, 3, 0 },
        { "negative count becomes two", "-1", nullptr, nullptr, 2, 2, 0 },
        { "missing count", nullptr, nullptr, nullptr, 0, 0, 0 },
        { "no limbs", "0", nullptr, nullptr, 0, 0, 0 },
        { "start hearts under the maximum", "2", "5", "3", 2, 2, 3 },
        { "one heart without a maximum", "2", nullptr, "3", 2, 2, 1 },
        { "maximum under the start hearts", "2", "2", "4", 2, 2, 2 },
    };
    for (const CreatureCase& c : cases) {
        PlayerProfile profile;
        // Erased first because a new profile already holds STARTINGLEGCOUNT 2.
        profile.EraseValue("startinglegcount");
        if (c.startingLegs)
            profile.SetString("startinglegcount", c.startingLegs);
        if (c.maxHearts)
            profile.SetString("maxhearts", c.maxHearts);
        if (c.startHearts)
            profile.SetString("starthearts", c.startHearts);
        profile.SetList("legtypes", { "crableg", "beeleg", "beeleg", "beeleg", "beeleg" });
        profile.SetOwnedBuddy("puffer");
        profile.SetHelmetType("iron");
        profile.SetHelmetHitPoints(40);

        profile.ResetCreature();

        // Every old limb is replaced by tentacles, helmet and owned buddies go, and hit points are
        // hearts x 20.
        EXPECT_EQ(profile.GetList("legtypes"), List(static_cast<size_t>(c.limbs), "tentacle")) << c.name;
        EXPECT_EQ(profile.GetStartingLegCount(), c.storedStartingLegs) << c.name;
        EXPECT_EQ(profile.GetHeartCount(), c.hearts) << c.name;
        EXPECT_EQ(profile.GetHitPoints(), c.hearts * 20) << c.name;
        EXPECT_FALSE(HasList(profile, "OWNEDBUDDIES")) << c.name;
        EXPECT_EQ(profile.GetHelmetType(), "") << c.name;
        EXPECT_EQ(profile.GetHelmetHitPoints(), 0) << c.name;
    }
}

TEST(PlayerProfile, Hearts)
{
    struct HeartCase {
        const char* maxHearts; // null: missing
        const char* startHearts;
        int32_t resetHearts;
        int32_t resetHitPoints;
    };
    // ResetHearts takes the smaller of starthearts and maxhearts, whose default is 1: start 3 with
    // max 4 gives 3, with max 2 gives 2, with max 0 gives 0.
    const HeartCase cases[] = {
        { nullptr, nullptr, 0, 0 },
        { nullptr, "3", 1, 20 },
        { "4", "3", 3, 60 },
        { "2", "3", 2, 40 },
        { "0", "3", 0, 0 },
    };
    for (const HeartCase& c : cases) {
        PlayerProfile profile;
        if (c.maxHearts)
            profile.SetString("maxhearts", c.maxHearts);
        if (c.startHearts)
            profile.SetString("starthearts", c.startHearts);
        profile.SetLegChoiceCount(5);

        profile.ResetHearts();
        EXPECT_EQ(profile.GetHeartCount(), c.resetHearts);
        EXPECT_EQ(profile.GetHitPoints(), c.resetHitPoints);

        // Hearts go to the start hearts whatever the maximum.
        profile.ResetHeartsAndLegChoices();
        EXPECT_EQ(profile.GetHeartCount(), profile.GetStartHearts());
        // Leg choices return to 3 from the 5 set above.
        EXPECT_EQ(profile.GetLegChoiceCount(false), 3);
    }
    EXPECT_EQ(PlayerProfile::GetHitPointsPerHeart(), 20);
}

TEST(PlayerProfile, Unlocking)
{
    struct UnlockCase {
        const char* name;
        std::function<void(PlayerProfile&)> act;
        List unlocked;
        int32_t maxLegs;
        int32_t hearts;
    };
    // A heart unlocks nothing listed and adds one heart; each distinct tentacle kind adds a limb
    // slot above the default 8.
    const UnlockCase cases[] = {
        { "a heart adds a heart only", [](PlayerProfile& p) { p.AddUnlockedItem("Heart"); }, {}, 8, 1 },
        { "a tentacle kind adds a limb slot",
            [](PlayerProfile& p) {
                // The second call differs only in case and is not added again.
                p.AddUnlockedItem("TentacleLong");
                p.AddUnlockedItem("tentaclelong");
            },
            { "TentacleLong" }, 9, 0 },
        { "unlock stores lower case", [](PlayerProfile& p) { p.UnlockItem("CrabLeg"); }, { "crableg" }, 8,
            0 },
        { "two kinds",
            [](PlayerProfile& p) {
                // beeleg is already present as BeeLeg, so only three items remain; tentacle2 and
                // Tentacle3 take the slots from 8 to 10.
                p.UnlockItem("tentacle2");
                p.AddUnlockedItem("BeeLeg");
                p.AddUnlockedItem("Tentacle3");
                p.UnlockItem("beeleg");
            },
            { "tentacle2", "BeeLeg", "Tentacle3" }, 10, 0 },
    };
    for (const UnlockCase& c : cases) {
        PlayerProfile profile;
        c.act(profile);
        EXPECT_EQ(profile.GetUnlockedItems(), c.unlocked) << c.name;
        EXPECT_EQ(profile.GetMaxLegs(), c.maxLegs) << c.name;
        EXPECT_EQ(profile.GetHeartCount(), c.hearts) << c.name;
    }

    PlayerProfile profile;
    profile.AddUnlockedItem("CrabLeg");
    // Lookup ignores case but not length, and GetUnlockedItem returns the name as stored.
    EXPECT_TRUE(profile.IsItemUnlocked("crableg"));
    EXPECT_TRUE(profile.IsItemUnlocked("CRABLEG"));
    EXPECT_FALSE(profile.IsItemUnlocked("crab"));
    EXPECT_EQ(profile.GetUnlockedItem(0), "CrabLeg");
    EXPECT_EQ(profile.GetUnlockedItem(1), "");
    EXPECT_EQ(profile.GetUnlockedItem(-1), "");
}

TEST(PlayerProfile, StartingHeartItemsAreUndoneByTheReset)
{
    ParmStore parms;
    // Both heart spellings are starting items; UnlockStartingStoreItems ends with hearts at the
    // start hearts of 5, whatever the heart items added, and leg choices at 3.
    LoadParmsLine(parms, "Game,Starting store items,\"heart,Heart,crableg\"\n");
    PlayerProfile profile(&parms);
    profile.SetStartHearts(5);
    profile.SetHeartCount(0);
    profile.UnlockStartingStoreItems();
    EXPECT_EQ(profile.GetHeartCount(), 5);
    EXPECT_EQ(profile.GetUnlockedItems(), List { "crableg" });
    EXPECT_EQ(profile.GetLegChoiceCount(false), 3);
}

TEST(PlayerProfile, TentacleType)
{
    const struct {
        const char* name;
        bool tentacle;
    } cases[] = {
        { "tentacle", true },
        { "TENTACLE2", true },
        { "TentacleLong", true },
        { "tent", false },
        { "bigtentacle", false },
        { "", false },
        { "tentacl", false },
    };
    // A tentacle kind is a name starting with tentacle in any case; a shorter name or one with a
    // prefix before it is not.
    for (const auto& c : cases)
        EXPECT_EQ(IsTentacleType(c.name), c.tentacle) << c.name;
}

TEST(PlayerProfile, LegChoices)
{
    struct ChoiceCase {
        const char* choices; // null: missing
        const char* slots;
        int32_t capped;
        int32_t uncapped;
    };
    // The capped count is held at 6, and at maxlabslots when set; a missing value gives 3 both
    // ways.
    const ChoiceCase cases[] = {
        { nullptr, nullptr, 3, 3 },
        { "8", nullptr, 6, 8 },
        { "6", nullptr, 6, 6 },
        { "5", nullptr, 5, 5 },
        { "5", "4", 4, 5 },
        { "4", "4", 4, 4 },
    };
    for (const ChoiceCase& c : cases) {
        PlayerProfile profile;
        // Erased first since a new profile holds LEGCHOICECOUNT 3.
        profile.EraseValue("legchoicecount");
        if (c.choices)
            profile.SetString("legchoicecount", c.choices);
        if (c.slots)
            profile.SetString("maxlabslots", c.slots);
        EXPECT_EQ(profile.GetLegChoiceCount(true), c.capped);
        EXPECT_EQ(profile.GetLegChoiceCount(false), c.uncapped);
    }
}

TEST(PlayerProfile, LegTypes)
{
    PlayerProfile profile;
    // Setting index 1 of the two-entry list works; growing to 5 pads with tentacle and growing
    // again to 5 changes nothing.
    profile.SetLegType(1, "crableg");
    profile.SetLegTypeCount(5);
    EXPECT_EQ(
        profile.GetList("legtypes"), (List { "tentacle", "crableg", "tentacle", "tentacle", "tentacle" }));
    profile.SetLegTypeCount(5);
    EXPECT_EQ(profile.GetLegTypeCount(), 5);
    profile.SetLegType(0, "beeleg");
    // Shrinking cuts from the end, keeping the first entry.
    profile.SetLegTypeCount(1);
    EXPECT_EQ(profile.GetList("legtypes"), List { "beeleg" });

    EXPECT_EQ(profile.GetLegType(0), "beeleg");
    EXPECT_EQ(profile.GetLegType(-1), "");
    EXPECT_EQ(profile.GetLegType(1), "");
    // Out-of-range sets are ignored, as out-of-range gets return empty.
    profile.SetLegType(-1, "x");
    profile.SetLegType(1, "x");
    EXPECT_EQ(profile.GetList("legtypes"), List { "beeleg" });

    // Clearing removes the list entirely, but asking its count makes it again, empty.
    profile.ClearLegTypes();
    EXPECT_FALSE(HasList(profile, "LEGTYPES"));
    EXPECT_EQ(profile.GetLegTypeCount(), 0);
    EXPECT_TRUE(HasList(profile, "LEGTYPES"));
}

TEST(PlayerProfile, TheLabTakesALimbOutAndChangesTheListInPlace)
{
    const struct {
        int index;
        List left;
    } cases[] = {
        { 0, { "b", "c" } },
        { 1, { "a", "c" } },
        { 2, { "a", "b" } },
        { 3, { "a", "b", "c" } },
        { -1, { "a", "b", "c" } },
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        // GetLegTypes gives a reference, so the list is filled in place; RemoveLegType erases one
        // entry and ignores indexes outside it.
        profile.GetLegTypes() = { "a", "b", "c" };
        profile.RemoveLegType(c.index);
        EXPECT_EQ(profile.GetList("legtypes"), c.left) << c.index;
    }
}

TEST(PlayerProfile, TheLastAwardsAreForgottenWhole)
{
    PlayerProfile profile;
    profile.AddLastDnaUnlocked("snail");
    // Unlike ClearNewItems, which leaves an empty list, this removes the list from the save.
    profile.ClearLastDnaUnlocked();
    EXPECT_FALSE(HasList(profile, "LASTDNAUNLOCKED"));
}

TEST(PlayerProfile, BuddiesPurchasesAndNewItems)
{
    PlayerProfile profile;
    // Owned buddy names are lower-cased; SetOwnedBuddy replaces the list with one name and an
    // empty name removes it.
    profile.SetOwnedBuddy("Puffer");
    EXPECT_EQ(profile.GetOwnedBuddies(), List { "puffer" });
    EXPECT_TRUE(profile.IsBuddyOwned("PUFFER"));
    // AddOwnedBuddy skips a name already present in any case and an empty name.
    profile.AddOwnedBuddy("PUFFER");
    profile.AddOwnedBuddy("Turtle");
    profile.AddOwnedBuddy("");
    EXPECT_EQ(profile.GetOwnedBuddies(), (List { "puffer", "turtle" }));
    profile.SetOwnedBuddy("");
    EXPECT_FALSE(HasList(profile, "OWNEDBUDDIES"));

    // Purchases compare exactly: the repeat "Helmet" is dropped but "helmet" is added, and
    // "HELMET" is not found.
    profile.AddPurchase("Helmet");
    profile.AddPurchase("Helmet");
    profile.AddPurchase("helmet");
    EXPECT_EQ(profile.GetList("purchases"), (List { "Helmet", "helmet" }));
    EXPECT_TRUE(profile.IsPurchased("Helmet"));
    EXPECT_FALSE(profile.IsPurchased("HELMET"));

    profile.GetList("newitems") = { "a", "b", "a" };
    // New items are compared exactly too: b is present so it is skipped, B is appended, and
    // RemoveNewItem takes only the first a.
    profile.AddNewItem("b");
    profile.AddNewItem("B");
    EXPECT_TRUE(profile.IsNewItem("B"));
    profile.RemoveNewItem("a");
    EXPECT_EQ(profile.GetList("newitems"), (List { "b", "a", "B" }));
    profile.ClearNewItems();
    EXPECT_EQ(Contents(profile).lists.at("NEWITEMS"), List {});
}

// Records.

TEST(PlayerProfile, RecordsAreKeptLowerCaseAndOnce)
{
    struct RecordCase {
        const char* list;
        std::function<void(PlayerProfile&, const std::string&)> add;
        std::function<bool(PlayerProfile&, const std::string&)> has;
    };
    // Each record list lower-cases names and keeps one of each, compared without case.
    const RecordCase cases[] = {
        { "SEENOBJECTS", [](PlayerProfile& p, const std::string& n) { p.MarkObjectSeen(n); },
            [](PlayerProfile& p, const std::string& n) { return p.HasSeenObject(n); } },
        { "SEENCUTSCENES", [](PlayerProfile& p, const std::string& n) { p.MarkCutsceneSeen(n); },
            [](PlayerProfile& p, const std::string& n) { return p.HasSeenCutscene(n); } },
        { "UNLOCKEDENEMIES", [](PlayerProfile& p, const std::string& n) { p.UnlockEnemy(n); },
            [](PlayerProfile& p, const std::string& n) { return p.IsEnemyUnlocked(n); } },
        { "NEWENEMIES", [](PlayerProfile& p, const std::string& n) { p.AddNewEnemy(n); },
            [](PlayerProfile& p, const std::string& n) {
                const List& enemies = p.GetNewEnemies();
                // No has-query exists for new enemies, so the list is searched for the lower-cased
                // name.
                return std::find(enemies.begin(), enemies.end(), StringToLower(n)) != enemies.end();
            } },
    };
    for (const RecordCase& c : cases) {
        PlayerProfile profile;
        EXPECT_FALSE(c.has(profile, "CrabBoss")) << c.list;
        // The query leaves the list behind, empty.
        EXPECT_EQ(Contents(profile).lists.at(c.list), List {}) << c.list;
        c.add(profile, "CrabBoss");
        c.add(profile, "CRABBOSS");
        c.add(profile, "Tank");
        EXPECT_TRUE(c.has(profile, "crabboss")) << c.list;
        EXPECT_TRUE(c.has(profile, "CRABBOSS")) << c.list;
        EXPECT_EQ(Contents(profile).lists.at(c.list), (List { "crabboss", "tank" })) << c.list;
    }

    PlayerProfile profile;
    profile.UnlockEnemy("Tank");
    EXPECT_EQ(profile.GetUnlockedEnemies(), List { "tank" });
    profile.AddNewEnemy("Sub");
    profile.ClearNewEnemies();
    // ClearNewEnemies removes the list rather than emptying it.
    EXPECT_FALSE(HasList(profile, "NEWENEMIES"));

    // Last DNA awards keep their case and drop only exact repeats.
    profile.AddLastDnaUnlocked("DnaA");
    profile.AddLastDnaUnlocked("dnaa");
    profile.AddLastDnaUnlocked("DnaA");
    EXPECT_EQ(profile.GetLastDnaUnlocked(), (List { "DnaA", "dnaa" }));
}

TEST(PlayerProfile, TutorialsShownAreKeptAsGivenOnceAndComparedWithoutCase)
{
    PlayerProfile profile;
    EXPECT_FALSE(profile.HasShownTutorial("intro"));
    // The query leaves the list behind, empty.
    EXPECT_EQ(Contents(profile).lists.at("TUTORIALSSHOWN"), List {});
    // Tutorials keep the first spelling given; another spelling is a repeat, and lookups ignore
    // case but need the whole name.
    profile.MarkTutorialShown("ShotTutorial");
    profile.MarkTutorialShown("shottutorial");
    profile.MarkTutorialShown("intro");
    EXPECT_TRUE(profile.HasShownTutorial("SHOTTUTORIAL"));
    EXPECT_TRUE(profile.HasShownTutorial("Intro"));
    EXPECT_FALSE(profile.HasShownTutorial("shot"));
    EXPECT_EQ(Contents(profile).lists.at("TUTORIALSSHOWN"), (List { "ShotTutorial", "intro" }));
}

TEST(PlayerProfile, AchievedMedalsComeOnlyFromTheMedalTable)
{
    PlayerProfile profile;
    // Only names in the medal table are stored, lower-cased and once: medal_unknown is dropped.
    profile.AddAchievedMedal("Medal_Bees");
    profile.AddAchievedMedal("medal_bees");
    profile.AddAchievedMedal("medal_unknown");
    profile.AddAchievedMedal("MEDAL_HARD");
    EXPECT_EQ(profile.GetList("achieved_medals"), (List { "medal_bees", "medal_hard" }));
    EXPECT_TRUE(profile.IsMedalAchieved("MEDAL_BEES"));
    EXPECT_FALSE(profile.IsMedalAchieved("medal_limbs"));
    EXPECT_EQ(profile.GetAchievedMedalCount(), 2);
    EXPECT_EQ(profile.GetAchievedMedal(1), "medal_hard");
    EXPECT_EQ(profile.GetAchievedMedal(2), "");
    EXPECT_EQ(profile.GetAchievedMedal(-1), "");

    // Collected medals are read from collected_medals, compared without case.
    EXPECT_FALSE(profile.IsMedalCollected("medal_bees"));
    profile.SetList("collected_medals", { "medal_bees" });
    EXPECT_TRUE(profile.IsMedalCollected("Medal_Bees"));
}

TEST(PlayerProfile, MedalCountersChangeOnlyWhileMedalsAreUnlocked)
{
    PlayerProfile profile;
    int checks = 0;
    // The check is counted so the test sees exactly when medal stats trigger it.
    profile.SetMedalCheck([&checks] { ++checks; });

    // While medalsunlocked is unset, adds and sets write nothing and never call the check, and the
    // getter answers 0 even over a stored value.
    profile.AddMedalStat(1, "medal_reveals");
    profile.SetMedalStat("medal_reveals", 5);
    EXPECT_FALSE(HasValue(profile, "MEDAL_REVEALS"));
    EXPECT_EQ(checks, 0);
    profile.SetInt("medal_reveals", 3);
    EXPECT_EQ(profile.GetMedalStat("medal_reveals"), 0);

    profile.SetBool("medalsunlocked", true);
    EXPECT_EQ(profile.GetMedalStat("medal_reveals"), 3);
    profile.EraseValue("medal_reveals");
    // Once unlocked, the stat counts up from zero under any case of its key, and each change calls
    // the check once: two adds and a set make 3.
    profile.AddMedalStat(2, "Medal_Reveals");
    profile.AddMedalStat(2, "Medal_Reveals");
    EXPECT_EQ(profile.GetString("medal_reveals", ""), "4");
    EXPECT_EQ(checks, 2);
    profile.SetMedalStat("MEDAL_PUFFERHITS", 7);
    EXPECT_EQ(profile.GetMedalStat("medal_pufferhits"), 7);
    EXPECT_EQ(checks, 3);
}

// Progress, money and settings.

TEST(PlayerProfile, IntAccessorsUseTheirKeysAndDefaults)
{
    using Set = void (PlayerProfile::*)(int32_t);
    using Get = int32_t (PlayerProfile::*)() const;
    struct IntCase {
        const char* key;
        int32_t missing;
        Set set; // null: no setter of its own
        Get get; // null: no getter of its own
    };
    // Each accessor uses its lower-case key; a missing key reads as 0 except maxhearts (1),
    // maxlegs (8) and legchoicecount (3).
    const IntCase cases[] = {
        { "levelnum", 0, &PlayerProfile::SetLevelNum, &PlayerProfile::GetLevelNum },
        { "sublevelnum", 0, &PlayerProfile::SetSublevelNum, &PlayerProfile::GetSublevelNum },
        { "wavenum", 0, &PlayerProfile::SetWaveNum, &PlayerProfile::GetWaveNum },
        { "highestlevelnum", 0, &PlayerProfile::SetHighestLevelNum, &PlayerProfile::GetHighestLevelNum },
        { "highestsublevelnum", 0, &PlayerProfile::SetHighestSublevelNum,
            &PlayerProfile::GetHighestSublevelNum },
        { "lastlevelplayed", 0, &PlayerProfile::SetLastLevelPlayed, &PlayerProfile::GetLastLevelPlayed },
        { "lastsublevelplayed", 0, &PlayerProfile::SetLastSublevelPlayed,
            &PlayerProfile::GetLastSublevelPlayed },
        { "lastlevelsetup", 0, &PlayerProfile::SetLastLevelSetup, nullptr },
        { "lastsublevelsetup", 0, &PlayerProfile::SetLastSublevelSetup, nullptr },
        { "mandatorygigaenemies", 0, &PlayerProfile::SetMandatoryGigaEnemies,
            &PlayerProfile::GetMandatoryGigaEnemies },
        { "mandatorymegaenemies", 0, &PlayerProfile::SetMandatoryMegaEnemies,
            &PlayerProfile::GetMandatoryMegaEnemies },
        { "gamelapscompleted", 0, &PlayerProfile::SetGameLapsCompleted,
            &PlayerProfile::GetGameLapsCompleted },
        { "maxlapscompleted", 0, &PlayerProfile::SetMaxLapsCompleted, &PlayerProfile::GetMaxLapsCompleted },
        { "curleveldeaths", 0, &PlayerProfile::SetCurLevelDeaths, nullptr },
        { "totaldeaths", 0, &PlayerProfile::SetTotalDeaths, nullptr },
        { "failedruns", 0, &PlayerProfile::SetFailedRuns, &PlayerProfile::GetFailedRuns },
        { "winstreak", 0, nullptr, &PlayerProfile::GetWinStreak },
        { "highestwinstreak", 0, nullptr, &PlayerProfile::GetHighestWinStreak },
        { "money", 0, &PlayerProfile::SetMoney, &PlayerProfile::GetMoney },
        { "shells", 0, &PlayerProfile::SetShells, &PlayerProfile::GetShells },
        { "escrowmoney", 0, &PlayerProfile::SetEscrowMoney, &PlayerProfile::GetEscrowMoney },
        { "escrowshells", 0, &PlayerProfile::SetEscrowShells, &PlayerProfile::GetEscrowShells },
        { "startingcash", 0, nullptr, &PlayerProfile::GetStartingCash },
        { "continues", 0, &PlayerProfile::SetContinues, &PlayerProfile::GetContinues },
        { "continuespurchased", 0, &PlayerProfile::SetContinuesPurchased, nullptr },
        { "retaliationlevel", 0, &PlayerProfile::SetRetaliationLevel, &PlayerProfile::GetRetaliationLevel },
        { "heartcount", 0, &PlayerProfile::SetHeartCount, &PlayerProfile::GetHeartCount },
        { "maxhearts", 1, nullptr, &PlayerProfile::GetMaxHearts },
        { "starthearts", 0, &PlayerProfile::SetStartHearts, &PlayerProfile::GetStartHearts },
        { "hitpoints", 0, &PlayerProfile::SetHitPoints, &PlayerProfile::GetHitPoints },
        { "helmethitpoints", 0, &PlayerProfile::SetHelmetHitPoints, &PlayerProfile::GetHelmetHitPoints },
        { "maxlegs", 8, &PlayerProfile::SetMaxLegs, &PlayerProfile::GetMaxLegs },
        { "startinglegcount", 0, &PlayerProfile::SetStartingLegCount, &PlayerProfile::GetStartingLegCount },
        { "legchoicecount", 3, &PlayerProfile::SetLegChoiceCount, nullptr },
    };
    for (const IntCase& c : cases) {
        PlayerProfile profile;
        // Erased first because new profiles already hold many of these keys.
        profile.EraseValue(c.key);
        if (c.get) {
            EXPECT_EQ((profile.*c.get)(), c.missing) << c.key;
        }
        // Where an accessor has no setter, SetInt writes the key so its getter is still checked;
        // -42 shows negatives are stored and returned unchanged.
        if (c.set)
            (profile.*c.set)(-42);
        else
            profile.SetInt(c.key, -42);
        EXPECT_EQ(profile.GetString(c.key, ""), "-42") << c.key;
        if (c.get) {
            EXPECT_EQ((profile.*c.get)(), -42) << c.key;
        }
    }
}

TEST(PlayerProfile, BoolAndTextAccessorsUseTheirKeysAndDefaults)
{
    using SetBool = void (PlayerProfile::*)(bool);
    using GetBool = bool (PlayerProfile::*)() const;
    const struct {
        const char* key;
        bool missing;
        SetBool set;
        GetBool get;
    } bools[] = {
        { "playerkilled", false, &PlayerProfile::SetPlayerKilled, &PlayerProfile::GetPlayerKilled },
        { "newgame", false, &PlayerProfile::SetNewGame, &PlayerProfile::GetNewGame },
        { "continuegame", false, &PlayerProfile::SetContinueGame, &PlayerProfile::GetContinueGame },
        { "showstore", false, &PlayerProfile::SetShowStore, &PlayerProfile::GetShowStore },
        { "swapmousebuttons", false, &PlayerProfile::SetSwapMouseButtons,
            &PlayerProfile::GetSwapMouseButtons },
        { "showlivesui", true, nullptr, &PlayerProfile::GetShowLivesUI },
    };
    // Each bool is checked missing, then set to the opposite of its default, which must read back
    // as text and through its getter; only showlivesui defaults to true.
    for (const auto& c : bools) {
        PlayerProfile profile;
        profile.EraseValue(c.key);
        EXPECT_EQ((profile.*c.get)(), c.missing) << c.key;
        if (c.set)
            (profile.*c.set)(!c.missing);
        else
            profile.SetBool(c.key, !c.missing);
        EXPECT_EQ(profile.GetString(c.key, ""), c.missing ? "0" : "1") << c.key;
        EXPECT_EQ((profile.*c.get)(), !c.missing) << c.key;
    }

    PlayerProfile profile;
    profile.SetProfileName("normal");
    profile.SetHelmetType("iron");
    profile.SetLastGameType("hard");
    EXPECT_EQ(profile.GetProfileName(), "normal");
    EXPECT_EQ(profile.GetString("profilename", ""), "normal");
    EXPECT_EQ(profile.GetHelmetType(), "iron");
    EXPECT_EQ(profile.GetString("helmettype", ""), "iron");
    EXPECT_EQ(profile.GetString("lastgametype", ""), "hard");
    // The user name lives in the wide-value map under USERNAME.
    profile.SetUserName(u"Sam");
    EXPECT_EQ(Contents(profile).wideValues.at("USERNAME"), u"Sam");
    EXPECT_EQ(profile.GetWString("username", u""), u"Sam");
}

TEST(PlayerProfile, LevelsAndDeaths)
{
    PlayerProfile profile;
    // SetLevel and SetLastPlayed each write a level and sublevel pair.
    profile.SetLevel(4, 2);
    EXPECT_EQ(profile.GetLevelNum(), 4);
    EXPECT_EQ(profile.GetSublevelNum(), 2);
    profile.SetLastPlayed(3, 1);
    EXPECT_EQ(profile.GetLastLevelPlayed(), 3);
    EXPECT_EQ(profile.GetLastSublevelPlayed(), 1);

    profile.SetHighestLevelNum(2);
    profile.SetHighestSublevelNum(3);
    // Reached means a lower level than the highest, or the highest level with a sublevel not above
    // 3.
    const struct {
        int32_t level;
        int32_t sublevel;
        bool reached;
    } reached[] = { { 1, 9, true }, { 2, 3, true }, { 2, 4, false }, { 3, 0, false }, { 2, -1, true } };
    for (const auto& r : reached)
        EXPECT_EQ(profile.HasReachedLevel(r.level, r.sublevel), r.reached) << r.level << "," << r.sublevel;

    profile.EraseValue("curleveldeaths");
    profile.EraseValue("totaldeaths");
    // AddDeath raises both counters from zero; ResetCurLevelDeaths clears only the current one, so
    // the total stays 2.
    profile.AddDeath();
    EXPECT_EQ(profile.GetString("curleveldeaths", ""), "1");
    EXPECT_EQ(profile.GetString("totaldeaths", ""), "1");
    profile.AddDeath();
    profile.ResetCurLevelDeaths();
    EXPECT_EQ(profile.GetString("curleveldeaths", ""), "0");
    EXPECT_EQ(profile.GetString("totaldeaths", ""), "2");
}

TEST(PlayerProfile, WinStreakRaisesTheHighest)
{
    PlayerProfile profile;
    profile.SetInt("highestwinstreak", 5);
    // The highest streak is raised only when passed: 3 keeps 5, 6 raises it to 6, and 0 leaves 6.
    const struct {
        int32_t streak;
        int32_t highest;
    } steps[] = { { 3, 5 }, { 6, 6 }, { 0, 6 } };
    for (const auto& s : steps) {
        profile.SetWinStreak(s.streak);
        EXPECT_EQ(profile.GetWinStreak(), s.streak);
        EXPECT_EQ(profile.GetHighestWinStreak(), s.highest);
    }
}

TEST(PlayerProfile, ProgressBarTextColor)
{
    // Three numbers give red, green and blue with alpha 255; fewer leave white, a field that is no
    // number gives 0, empty fields are skipped and extra ones ignored.
    const struct {
        const char* text; // null: missing
        Color color;
    } cases[] = {
        { nullptr, Color(255, 255, 255, 255) },
        { "", Color(255, 255, 255, 255) },
        { "10,20,30", Color(10, 20, 30, 255) },
        { "10,20", Color(255, 255, 255, 255) },
        { "10,x,30,40", Color(10, 0, 30, 255) },
        { "10,,20,,30", Color(10, 20, 30, 255) },
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        if (c.text)
            profile.SetString("progressbartextcolor", c.text);
        const Color color = profile.GetProgressBarTextColor();
        // Compared through ToInt since the whole colour, alpha included, must match.
        EXPECT_EQ(color.ToInt(), c.color.ToInt()) << (c.text ? c.text : "(missing)");
    }
}

} // namespace
