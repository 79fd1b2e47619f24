/*
 * Tests the parameter store and its entries: how one line of a parameters file is split into
 * group, name and a typed value, how entries print and take edited text, and how the store loads a
 * buffer or file, looks entries up ignoring ASCII letter case, adds entries through getters or
 * AddParm, and removes them. A load reads line by line and stops at the first line with fewer than
 * three fields or at a zero byte, and drops a last line that has no line feed. Each load case here
 * ends with a System FileVersion entry, added as 0 when the data lacks one. Slots carry a look-up
 * across reads and must answer as a fresh look-up would after edits, removals, additions or a
 * change of store. Removed entries stay readable and editable through pointers taken earlier.
 */
#include "src/parmstore.h"

#include "appframework/buffer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// Takes its length from the string's size rather than a terminator, so zero bytes inside the text
// reach the buffer.
AppLib::Buffer BufferOf(const std::string& bytes)
{
    AppLib::Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return buffer;
}

// A store filled from the bytes of a parameters file; stopLine is what the
// load answered.
struct LoadedStore {
    explicit LoadedStore(const std::string& file)
    {
        AppLib::Buffer buffer = BufferOf(file);
        stopLine = store.LoadParmsFromBuffer(buffer);
    }
    ParmStore store;
    // 0 when the load read to the end of the data; otherwise the 1-based number of the line that
    // stopped it.
    int stopLine = 0;
};

struct ValueCase {
    const char* text;
    int32_t type;
    int32_t intValue;
    float floatValue;
    bool boolValue;
    std::string stringValue;
};

// The type follows the text. Digits with an optional leading minus make an int, read as far as the
// digits go ('12abc' gives 12, a lone '-' gives 0). A dot makes a float, read with its exponent,
// and '1e99.' overflows to infinity. t, f, true or false in any letter case make a bool. Other
// text, including text with a leading blank or plus, is a string, with one pair of surrounding
// quotes taken off.
const ValueCase kValueCases[] = {
    { "-12", ParmEntry::TYPE_INT, -12, 0.0f, false, "" },
    { "-1.5", ParmEntry::TYPE_FLOAT, 0, -1.5f, false, "" },
    { ".5", ParmEntry::TYPE_FLOAT, 0, 0.5f, false, "" },
    { "-", ParmEntry::TYPE_INT, 0, 0.0f, false, "" },
    { "12abc", ParmEntry::TYPE_INT, 12, 0.0f, false, "" },
    { "5", ParmEntry::TYPE_INT, 5, 0.0f, false, "" },
    { "5.0", ParmEntry::TYPE_FLOAT, 0, 5.0f, false, "" },
    { "2.5e2", ParmEntry::TYPE_FLOAT, 0, 250.0f, false, "" },
    { "1e99.", ParmEntry::TYPE_FLOAT, 0, HUGE_VALF, false, "" },
    { "t", ParmEntry::TYPE_BOOL, 0, 0.0f, true, "" },
    { "T", ParmEntry::TYPE_BOOL, 0, 0.0f, true, "" },
    { "true", ParmEntry::TYPE_BOOL, 0, 0.0f, true, "" },
    { "TRUE", ParmEntry::TYPE_BOOL, 0, 0.0f, true, "" },
    { "f", ParmEntry::TYPE_BOOL, 0, 0.0f, false, "" },
    { "False", ParmEntry::TYPE_BOOL, 0, 0.0f, false, "" },
    // The carriage return of a CR LF line end stays in the value.
    { "TRUE\r", ParmEntry::TYPE_STRING, 0, 0.0f, false, "TRUE\r" },
    { "tr", ParmEntry::TYPE_STRING, 0, 0.0f, false, "tr" },
    { "\"Hit points,Speed\"", ParmEntry::TYPE_STRING, 0, 0.0f, false, "Hit points,Speed" },
    { "\"a.b\"", ParmEntry::TYPE_FLOAT, 0, 0.0f, false, "" },
    { "\"", ParmEntry::TYPE_STRING, 0, 0.0f, false, "" },
    { "\"abc\"", ParmEntry::TYPE_STRING, 0, 0.0f, false, "abc" },
    { "\"abc", ParmEntry::TYPE_STRING, 0, 0.0f, false, "abc" },
    // A closing quote comes off only after an opening one did.
    { "abc\"", ParmEntry::TYPE_STRING, 0, 0.0f, false, "abc\"" },
    { "\"\"", ParmEntry::TYPE_STRING, 0, 0.0f, false, "" },
    { " 5", ParmEntry::TYPE_STRING, 0, 0.0f, false, " 5" },
    { "+5", ParmEntry::TYPE_STRING, 0, 0.0f, false, "+5" },
    { "", ParmEntry::TYPE_STRING, 0, 0.0f, false, "" },
};

TEST(ParmEntry, ValueTextsOfALine)
{
    for (const ValueCase& c : kValueCases) {
        // Each text is put in the third field of a full line, as a file would give it; every case
        // must leave the entry editable.
        AppLib::Buffer line = BufferOf(std::string("Game,Value,") + c.text + "\n");
        ParmEntry entry;
        ASSERT_TRUE(entry.ReadParmLine(line)) << c.text;
        EXPECT_EQ(entry.mGroup, "Game");
        EXPECT_EQ(entry.mName, "Value");
        EXPECT_EQ(entry.mType, c.type) << c.text;
        EXPECT_EQ(entry.mIntValue, c.intValue) << c.text;
        EXPECT_EQ(entry.mFloatValue, c.floatValue) << c.text;
        EXPECT_EQ(entry.mBoolValue, c.boolValue) << c.text;
        EXPECT_EQ(entry.mStringValue, c.stringValue) << c.text;
        EXPECT_TRUE(entry.mEditable);
    }
}

TEST(ParmEntry, FieldsOfALine)
{
    struct LineCase {
        std::string bytes;
        ParmEntry::LineResult result;
        std::string group;
        std::string name;
    };
    // Fields are split at commas and kept untrimmed; a quoted field keeps its quotes and its
    // comma. A line of fewer than three fields is short but still fills the fields it has. A line
    // with no line feed before the end, or with a zero byte, is no data, and its group and name
    // stay empty.
    const LineCase cases[] = {
        { "a,b,1,2,3\n", ParmEntry::LINE_READ, "a", "b" },
        { " Game , Scale ,1\n", ParmEntry::LINE_READ, " Game ", " Scale " },
        { "\"x,y\",n,1\n", ParmEntry::LINE_READ, "\"x,y\"", "n" },
        { "a,b\n", ParmEntry::LINE_SHORT, "a", "b" },
        { "a\n", ParmEntry::LINE_SHORT, "a", "" },
        { "\n", ParmEntry::LINE_SHORT, "", "" },
        { "\r\n", ParmEntry::LINE_SHORT, "\r", "" },
        // A line feed ends the line inside quotes too.
        { "a,\"b\n", ParmEntry::LINE_SHORT, "a", "\"b" },
        { "a,b,1", ParmEntry::LINE_NO_DATA, "", "" },
        { std::string("a,b\0,1\n", 7), ParmEntry::LINE_NO_DATA, "", "" },
        { "", ParmEntry::LINE_NO_DATA, "", "" },
    };
    for (const LineCase& c : cases) {
        AppLib::Buffer line = BufferOf(c.bytes);
        ParmEntry entry;
        EXPECT_EQ(entry.ReadLine(line), c.result) << c.bytes;
        EXPECT_EQ(entry.mGroup, c.group) << c.bytes;
        EXPECT_EQ(entry.mName, c.name) << c.bytes;
    }
}

TEST(ParmEntry, EditKeepsTheTypeAndFloatsTakeInts)
{
    ParmEntry speed;
    // With true, the text sets the type; with false, the type already held is kept.
    speed.SetValueFromText("1.5", true);
    speed.SetValueFromText("3", false);
    EXPECT_EQ(speed.mType, ParmEntry::TYPE_FLOAT);
    // A float entry given integer text sets both fields: 3 and 3.0.
    EXPECT_EQ(speed.mIntValue, 3);
    EXPECT_EQ(speed.mFloatValue, 3.0f);

    ParmEntry count;
    count.SetValueFromText("7", true);
    // An int entry given 2.5 keeps its type and its int 7, but its float field still takes 2.5,
    // and its text shows the int.
    count.SetValueFromText("2.5", false);
    EXPECT_EQ(count.mType, ParmEntry::TYPE_INT);
    EXPECT_EQ(count.mIntValue, 7);
    EXPECT_EQ(count.mFloatValue, 2.5f);
    EXPECT_EQ(count.GetValueText(), "7");
}

TEST(ParmEntry, ValueText)
{
    ParmEntry entry;
    // An entry never set prints empty.
    EXPECT_EQ(entry.GetValueText(), "");
    entry.SetValueFromText("2.5", true);
    // Floats print with three decimals and bools in capitals.
    EXPECT_EQ(entry.GetValueText(), "2.500");
    entry.SetValueFromText("true", true);
    EXPECT_EQ(entry.GetValueText(), "TRUE");
    entry.SetValueFromText("F", true);
    EXPECT_EQ(entry.GetValueText(), "FALSE");
    entry.SetValueFromText("-4", true);
    EXPECT_EQ(entry.GetValueText(), "-4");
    entry.SetValueFromText("\"a,b\"", true);
    EXPECT_EQ(entry.GetValueText(), "a,b");
}

TEST(ParmStore, LookUpIgnoresLetterCaseButNotBlanks)
{
    // The second line's group begins with a blank, so it is a different group from Game.
    LoadedStore loaded("game,scale,1.5\n Game,Offset,2\n");
    float scale = 0.0f;
    EXPECT_TRUE(loaded.store.GetFloatParm("Game", "Scale", &scale));
    EXPECT_EQ(scale, 1.5f);
    EXPECT_EQ(loaded.store.FindParm("GAME", "SCALE"), loaded.store.FindParm("game", "scale"));
    EXPECT_EQ(loaded.store.FindParm("Game", "Offset"), nullptr);
    // The blank is part of the key, while the letters still fold.
    EXPECT_NE(loaded.store.FindParm(" game", "offset"), nullptr);
}

// Keys are compared eight bytes at a time: letters fold at every place of
// a long key, and only ASCII capitals fold, never their neighbours in the
// code table or bytes above 0x7F that share their low bits.
TEST(ParmStore, LookUpFoldsOnlyAsciiCapitalsAtEveryPlaceOfALongKey)
{
    ParmStore store;
    float value = 2.5f;
    store.GetFloatParm("Heavy Sub Group Of The Deep", "Explosion Scale Of Its Hull", &value);
    EXPECT_NE(store.FindParm("HEAVY SUB GROUP OF THE DEEP", "explosion scale of its hull"), nullptr);
    // One letter short must not match, so length takes part in the compare.
    EXPECT_EQ(store.FindParm("Heavy Sub Group Of The Deep", "Explosion Scale Of Its Hul"), nullptr);
    // Moving a letter from the group to the name must not match, so group and name are compared
    // apart rather than joined.
    EXPECT_EQ(store.FindParm("Heavy Sub Group Of The Dee", "pExplosion Scale Of Its Hull"), nullptr);

    const struct {
        char stored;
        char asked;
    } unlike[] = { { '@', '`' }, { '[', '{' }, { '\xC1', '\xE1' }, { '\xDA', '\xFA' }, { 'A', '\xE1' } };
    // Ten places cover a whole eight-byte block and a two-byte tail.
    for (size_t at = 0; at < 10; ++at) {
        for (const auto& pair : unlike) {
            std::string stored = "abcdefghij";
            std::string asked = "ABCDEFGHIJ";
            stored[at] = pair.stored;
            asked[at] = pair.asked;
            int32_t number = 1;
            store.GetIntParm("Group", stored, &number);
            // The capitals of the asked key fold, but the changed byte must not fold onto the
            // stored one.
            EXPECT_EQ(store.FindParm("group", asked), nullptr) << "byte " << at << ": " << asked;
            EXPECT_NE(store.FindParm("GROUP", stored), nullptr) << "byte " << at << ": " << stored;
        }
    }
}

TEST(ParmStore, FirstOfTwoDuplicatesWins)
{
    LoadedStore loaded("Game,Coin - GOLD,100\nGame,Coin - GOLD,50\n");
    EXPECT_EQ(loaded.store.GetNumParms(), 3); // both lines and "FileVersion"
    int32_t coin = 0;
    // Look-up ignores case and answers the first loaded line, 100.
    EXPECT_TRUE(loaded.store.GetIntParm("game", "coin - gold", &coin));
    EXPECT_EQ(coin, 100);

    // Removing takes only the first; the second then shows through.
    loaded.store.RemoveParm("Game", "Coin - GOLD");
    EXPECT_TRUE(loaded.store.GetIntParm("Game", "Coin - GOLD", &coin));
    EXPECT_EQ(coin, 50);
}

TEST(ParmStore, GettersReadTheirOwnFieldWhateverTheType)
{
    // 5 and 1 load as ints, TRUE with its carriage return as a string, and the quoted x as a
    // string.
    LoadedStore loaded("Game,Speed,5\nGame,Draw HUD,1\nGame,Flag,TRUE\r\nGame,Name,\"x\"\n");
    float speed = 9.0f;
    EXPECT_TRUE(loaded.store.GetFloatParm("Game", "Speed", &speed));
    // A getter reads only its own field and still answers found: an int entry's float field is 0,
    // the int 1 does not make a true bool, and a string's bool and int fields stay false and 0.
    EXPECT_EQ(speed, 0.0f);
    bool drawHud = true;
    EXPECT_TRUE(loaded.store.GetBoolParm("Game", "Draw HUD", &drawHud));
    EXPECT_FALSE(drawHud);
    bool flag = true;
    EXPECT_TRUE(loaded.store.GetBoolParm("Game", "Flag", &flag));
    EXPECT_FALSE(flag);
    std::string flagText;
    EXPECT_TRUE(loaded.store.GetStringParm("Game", "Flag", &flagText));
    EXPECT_EQ(flagText, "TRUE\r");
    int32_t name = 3;
    EXPECT_TRUE(loaded.store.GetIntParm("Game", "Name", &name));
    EXPECT_EQ(name, 0);
}

TEST(ParmStore, MissingGetterAddsTheCallersDefault)
{
    ParmStore store;
    int32_t count = 7;
    float scale = 1.25f;
    bool on = true;
    std::string list = "a,b";
    // A getter that finds nothing answers false, leaves the caller's variable as it was, and adds
    // an entry holding that value with the getter's type.
    EXPECT_FALSE(store.GetIntParm("Game", "Count", &count));
    EXPECT_FALSE(store.GetFloatParm("Game", "Scale", &scale));
    EXPECT_FALSE(store.GetBoolParm("Game", "On", &on));
    EXPECT_FALSE(store.GetStringParm("Game", "List", &list));
    EXPECT_EQ(count, 7);

    ASSERT_EQ(store.GetNumParms(), 4);
    const struct {
        int32_t type;
        std::string text;
    } expected[] = {
        { ParmEntry::TYPE_INT, "7" },
        { ParmEntry::TYPE_FLOAT, "1.250" },
        { ParmEntry::TYPE_BOOL, "TRUE" },
        { ParmEntry::TYPE_STRING, "a,b" },
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.GetParm(i)->mType, expected[i].type);
        EXPECT_EQ(store.GetParm(i)->GetValueText(), expected[i].text);
        EXPECT_TRUE(store.GetParm(i)->mEditable);
    }

    // Now found whatever the letter case, and no further entry is added.
    int32_t again = 0;
    EXPECT_TRUE(store.GetIntParm("GAME", "COUNT", &again));
    EXPECT_EQ(again, 7);
    EXPECT_EQ(store.GetNumParms(), 4);
    // Indexes outside 0..count-1 give null.
    EXPECT_EQ(store.GetParm(4), nullptr);
    EXPECT_EQ(store.GetParm(-1), nullptr);
}

TEST(ParmStore, AddParmRefusesAGroupAndNameAlreadyStored)
{
    ParmStore store;
    int32_t value = 1;
    store.GetIntParm("Game", "DPS", &value);

    auto duplicate = std::make_unique<ParmEntry>();
    duplicate->mGroup = "game";
    duplicate->mName = "dps";
    // game/dps matches Game/DPS ignoring case, so the add is refused and the pointer stays with
    // the caller.
    EXPECT_FALSE(store.AddParm(duplicate));
    EXPECT_NE(duplicate, nullptr); // still the caller's
    EXPECT_EQ(store.GetNumParms(), 1);

    auto added = std::make_unique<ParmEntry>();
    added->mGroup = "Enemy";
    added->mName = "DPS";
    ParmEntry* address = added.get();
    // On success the store takes the entry, empties the caller's pointer, and the entry keeps its
    // address.
    EXPECT_TRUE(store.AddParm(added));
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(store.FindParm("enemy", "dps"), address);

    std::unique_ptr<ParmEntry> none;
    // An empty pointer is refused and adds nothing.
    EXPECT_FALSE(store.AddParm(none));
    EXPECT_EQ(store.GetNumParms(), 2);
}

// A tuning page keeps pointers to the entries it shows; removing one must
// not leave the page pointing at freed memory.
TEST(ParmStore, RemovedEntryOutlivesItsRemovalButLeavesEveryWalk)
{
    LoadedStore loaded("Tank,Max Speed,3.5\nTank,Damage,4\nTank,Hit points,10\n");
    ParmEntry* shown = loaded.store.FindParm("Tank", "Max Speed");
    ASSERT_NE(shown, nullptr);

    // Removal matches ignoring case; removing a name that is not stored does nothing.
    loaded.store.RemoveParm("tank", "max speed");
    loaded.store.RemoveParm("Tank", "No such name");
    EXPECT_EQ(shown->mFloatValue, 3.5f);
    shown->SetValueFromText("4.5", false); // the page edits it
    EXPECT_EQ(shown->GetValueText(), "4.500");

    EXPECT_EQ(loaded.store.FindParm("Tank", "Max Speed"), nullptr);
    // Three are left: Damage, Hit points and the load's FileVersion.
    ASSERT_EQ(loaded.store.GetNumParms(), 3);
    for (int i = 0; i < loaded.store.GetNumParms(); ++i)
        EXPECT_NE(loaded.store.GetParm(i), shown);

    // A getter then adds a fresh entry with its default.
    float speed = 2.0f;
    // The getter does not find the removed entry, so it answers false and adds a new one holding
    // its 2.0.
    EXPECT_FALSE(loaded.store.GetFloatParm("Tank", "Max Speed", &speed));
    EXPECT_NE(loaded.store.FindParm("Tank", "Max Speed"), shown);
    EXPECT_EQ(loaded.store.FindParm("Tank", "Max Speed")->mFloatValue, 2.0f);
}

// A slot kept across reads must answer as a fresh look-up would after every
// change: an edited value, the first of two duplicates removed, the last
// one removed (the getter then adds its default, as the plain one does).
TEST(ParmStore, ASlotFollowsEditsAndRemovals)
{
    LoadedStore loaded("Tank,Speed,1.5\nTank,Speed,2.5\n");
    ParmStore& store = loaded.store;
    // One slot is reused by every read below.
    ParmStore::Slot slot;
    const auto read = [&store, &slot] {
        float speed = 0.0f;
        EXPECT_TRUE(store.GetFloatParm(slot, "Tank", "Speed", &speed));
        return speed;
    };
    EXPECT_EQ(read(), 1.5f);
    store.FindParm("tank", "speed")->SetValueFromText("3.5", false); // as the tuning page edits
    EXPECT_EQ(read(), 3.5f);
    store.RemoveParm("Tank", "Speed");
    // With the first entry removed, the duplicate's 2.5 shows through.
    EXPECT_EQ(read(), 2.5f);
    store.RemoveParm("Tank", "Speed");

    const int before = store.GetNumParms();
    float speed = 4.5f;
    // Both entries are gone, so the getter answers false and adds 4.5 once, at the end of the
    // walk.
    EXPECT_FALSE(store.GetFloatParm(slot, "Tank", "Speed", &speed));
    ASSERT_EQ(store.GetNumParms(), before + 1);
    EXPECT_EQ(store.GetParm(before), store.FindParm("Tank", "Speed"));
    EXPECT_EQ(store.GetParm(before)->mType, ParmEntry::TYPE_FLOAT);
    // The next read finds the added entry without adding another.
    EXPECT_EQ(read(), 4.5f);
    EXPECT_EQ(store.GetNumParms(), before + 1);
}

// A slot that found nothing must find the key once anything adds it.
TEST(ParmStore, ASlotThatFoundNothingSeesTheKeyOnceAdded)
{
    // Each way of adding runs in its own store with its own slot; AddParm's key differs in letter
    // case from the one asked for.
    const struct {
        const char* how;
        void (*add)(ParmStore& store);
    } additions[] = {
        { "AddParm",
            [](ParmStore& store) {
                auto entry = std::make_unique<ParmEntry>();
                entry->mGroup = "TANK";
                entry->mName = "hit points hard";
                entry->mIntValue = 40;
                store.AddParm(entry);
            } },
        { "a load",
            [](ParmStore& store) {
                AppLib::Buffer buffer = BufferOf("Tank,Hit points hard,40\n");
                store.LoadParmsFromBuffer(buffer);
            } },
        { "another reader's getter",
            [](ParmStore& store) {
                int32_t hitPoints = 40;
                store.GetIntParm("Tank", "Hit points hard", &hitPoints);
            } },
    };
    for (const auto& addition : additions) {
        LoadedStore loaded("Tank,Hit points,25\n");
        ParmStore::Slot slot;
        // The slot first records a miss.
        EXPECT_EQ(loaded.store.FindParm(slot, "Tank", "Hit points hard"), nullptr) << addition.how;
        addition.add(loaded.store);
        const ParmEntry* found = loaded.store.FindParm(slot, "Tank", "Hit points hard");
        ASSERT_NE(found, nullptr) << addition.how;
        // The slot's answer must be the same entry that a fresh look-up gives.
        EXPECT_EQ(found, loaded.store.FindParm("Tank", "Hit points hard")) << addition.how;
        int32_t hitPoints = 0;
        EXPECT_TRUE(loaded.store.GetIntParm(slot, "Tank", "Hit points hard", &hitPoints)) << addition.how;
        EXPECT_EQ(hitPoints, 40) << addition.how;
    }
}

// Stores filled alike reach the same number of changes; a slot kept from a
// store that is gone (a new one may stand at its address) must not answer
// for its successor.
TEST(ParmStore, ASlotNeverAnswersForAnotherStore)
{
    ParmStore::Slot slot;
    for (const char* speed : { "1.5", "2.5" }) {
        auto store = std::make_unique<ParmStore>();
        AppLib::Buffer buffer = BufferOf(std::string("Tank,Speed,") + speed + "\n");
        store->LoadParmsFromBuffer(buffer);
        float read = 0.0f;
        EXPECT_TRUE(store->GetFloatParm(slot, "Tank", "Speed", &read));
        EXPECT_EQ(read, std::stof(speed));
        // The slot now holds the second store's entry, so the read gave 2.5, not the first store's
        // 1.5.
        EXPECT_EQ(slot.entry, store->FindParm("Tank", "Speed"));
    }
}

TEST(ParmStore, LoadEndsAtALineOfFewerThanThreeFields)
{
    std::string file;
    for (int i = 1; i <= 10; ++i)
        file += "Game,Value " + std::to_string(i) + "," + std::to_string(i) + "\n";
    file += "\nGame,After,1\nSystem,FileVersion,3\n";
    LoadedStore loaded(file);
    // The load stops at the blank line, so the line after it is never read.
    EXPECT_EQ(loaded.stopLine, 11);
    EXPECT_NE(loaded.store.FindParm("Game", "Value 10"), nullptr);
    EXPECT_EQ(loaded.store.FindParm("Game", "After"), nullptr);
    // "FileVersion" is still read: missing, it is added as 0.
    EXPECT_EQ(loaded.store.GetFileVersion(), 0);
    ASSERT_NE(loaded.store.FindParm("System", "FileVersion"), nullptr);
    EXPECT_EQ(loaded.store.FindParm("System", "FileVersion")->mType, ParmEntry::TYPE_INT);
}

TEST(ParmStore, LoadEnds)
{
    struct EndCase {
        const char* name;
        std::string file;
        int stopLine;
        int entries; // FileVersion included
    };
    const EndCase cases[] = {
        { "whole file", "a,b,1\nc,d,2\n", 0, 3 },
        { "last line without a line feed", "a,b,1\nc,d,2", 0, 2 },
        { "zero byte", std::string("a,b,1\n\0c,d,2\n", 13), 0, 2 },
        { "two fields on line 2", "a,b,1\nc,d\ne,f,3\n", 2, 2 },
        { "CR LF blank line", "a,b,1\r\n\r\nc,d,2\r\n", 2, 2 },
        { "empty file", "", 0, 1 },
        { "blank first line", "\na,b,1\n", 1, 1 },
    };
    for (const EndCase& c : cases) {
        LoadedStore loaded(c.file);
        EXPECT_EQ(loaded.stopLine, c.stopLine) << c.name;
        EXPECT_EQ(loaded.store.GetNumParms(), c.entries) << c.name;
    }
}

TEST(ParmStore, FileVersionComesFromTheSystemGroup)
{
    // Group and name match ignoring case, and the file's own line serves as FileVersion, so none
    // is added.
    LoadedStore loaded("system,fileversion,12\n");
    EXPECT_EQ(loaded.store.GetFileVersion(), 12);
    EXPECT_EQ(loaded.store.GetNumParms(), 1);
}

TEST(ParmStore, LoadsAFile)
{
    TempDir dir;
    const std::string path
        = dir.Write("properties/parms.txt", "Game,Enemy Columns,\"Name,Speed\"\nSystem,FileVersion,2\n");
    ParmStore store;
    ASSERT_TRUE(store.LoadParmsFile(path));
    EXPECT_EQ(store.GetFileVersion(), 2);
    std::string columns;
    EXPECT_TRUE(store.GetStringParm("Game", "Enemy Columns", &columns));
    EXPECT_EQ(columns, "Name,Speed");

    ParmStore untouched;
    // A missing file answers false and leaves the store empty, without even a FileVersion entry.
    EXPECT_FALSE(untouched.LoadParmsFile(dir.File("properties/missing.txt")));
    EXPECT_EQ(untouched.GetNumParms(), 0);
}

} // namespace
