// The generated content as the game plays it: every value written in the
// kind the game reads it as.

#include "appframework/buffer.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/games/basegame.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/vehicles/vehicle.h"
#include "support/game_world.h"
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

// Every value the game's objects and modes read, in the kind of the getter
// that read it: a world without parameters makes every class of the object
// factory and every game mode (each reads its parameters as it is made),
// and every getter that misses stores its group and name with its kind.
void RecordParameterReads(GameWorld& world)
{
    for (const auto& [name, creator] : AppLib::GetObjectFactory().GetCreators())
        delete AppLib::GetObjectFactory().CreateObjectByName(name, false, true);
    for (const auto& [name, creator] : AppLib::GetGameModeRegistry().GetCreators())
        delete AppLib::CreateGameByName(name, world.app.get());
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
// (and a value written as 2.0 reads 0 through the int getter).
TEST(GeneratedContentAsPlayed, EveryParameterIsWrittenInTheKindTheGameReadsItAs)
{
    ASSERT_EQ(SharedSampleContent(true).generated.exitStatus, 0) << SharedSampleContent(true).generated.output;
    ParmStore content;
    LoadContentParms(content);
    ASSERT_GT(content.GetNumParms(), 100);

    GameWorld world;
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
    // and minigames alike.
    EXPECT_GT(checked, 300);
}

} // namespace
