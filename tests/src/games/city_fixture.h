#pragma once

#include "src/games/citygame.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The folder of the city tests' pictures, each named after its use and
// sized as listed in CityContent.
inline constexpr const char* kCityFolder = "images/test/city";

// A picture of the city folder: its name and size.
struct CityPicture {
    const char* name;
    uint32_t width;
    uint32_t height;
};

// The city folder's pictures: road tiles 200 wide, a crossing 400 wide,
// three back buildings (120, 160, 250), two decorations, a cloud, the
// buildings and their shell looks, a crater, and back-building widths for
// the row's limits ("w<width>").
inline const std::vector<CityPicture>& CityPictures()
{
    static const std::vector<CityPicture> pictures = {
        { "road_a", 200, 100 },
        { "road_b", 200, 100 },
        { "crossing", 400, 100 },
        { "back_a", 120, 150 },
        { "back_b", 160, 150 },
        { "back_c", 250, 150 },
        { "bin", 20, 20 },
        { "lamp", 10, 40 },
        { "cloud", 100, 50 },
        { "crater", 80, 20 },
        { "short", 100, 200 },
        { "short_shells", 100, 201 },
        { "tall", 100, 300 },
        { "tall_shells", 100, 301 },
        { "shortdna", 100, 210 },
        { "shortdna_shells", 100, 211 },
        { "talldna", 100, 310 },
        { "talldna_shells", 100, 311 },
        { "w20", 20, 10 },
        { "w100", 100, 10 },
        { "w629", 629, 10 },
        { "w630", 630, 10 },
        { "w659", 659, 10 },
        { "w660", 660, 10 },
    };
    return pictures;
}

// Levels data of one level whose one sublevel is played on the city mode,
// with the sublevel's attributes and elements given, over the pictures of
// the folder and the hint's arrow.
inline std::map<std::string, std::string> CityContent(const std::string& attributes, const std::string& elements)
{
    std::map<std::string, std::string> content = {
        { "properties/levels.xml",
            "<script name=\"normal\" />\n<level name=\"city\">\n"
            "  <sublevel game=\"CityGame\" folder=\""
                + std::string(kCityFolder) + "\" " + attributes + ">\n" + elements
                + "  </sublevel>\n</level>\n" },
        { "images/ui/arrow sign.png", BlankPng(60, 30) },
    };
    for (const CityPicture& picture : CityPictures())
        content[std::string(kCityFolder) + "/" + picture.name + ".png"] = BlankPng(picture.width, picture.height);
    return content;
}

// The building records: short, tall, short DNA and tall DNA, each with its
// shell look, 50 hit points.
inline std::string CityBuildingRecords()
{
    std::string records;
    for (const char* kind : { "short", "tall", "shortdna", "talldna" }) {
        const std::string name = kind;
        const std::string type = name == "shortdna" ? "short,dna" : name == "talldna" ? "tall,dna" : name;
        records += "    <building images=\"" + name + "\" shellimages=\"" + name + "_shells\" type=\"" + type
            + "\" hitpoints=\"50\" />\n";
    }
    return records;
}

// The usual city sublevel's elements: the road tiles at y 500, the
// crossing (center 200,-100, building start 400, a crater), three back
// buildings at y 300, two decorations at y 520, the creature's layer, the
// clouds (speeds 1 to 2), and the building records when asked.
inline std::string CityElements(bool withBuildings = true)
{
    return std::string("    <roadtile images=\"road_a,road_b\" y=\"500\" />\n"
                       "    <intersection images=\"crossing\" center=\"200,-100\" buildingstart=\"400\""
                       " crateranim=\"crater\" crateroffset=\"0,40\" />\n"
                       "    <backbuildings images=\"back_a,back_b,back_c\" y=\"300\" />\n"
                       "    <decorations images=\"bin,lamp\" y=\"520\" />\n"
                       "    <layer name=\"krel\" />\n"
                       "    <layer tag=\"clouds\" name=\"clouds\" images=\"cloud\" velocity=\"1 to 2\" />\n")
        + (withBuildings ? CityBuildingRecords() : std::string());
}

// A game world whose playing field is a city game, made as the registry
// makes a game mode (its parameters read), in the application's widgets
// and focused. It notes the sounds played (SOUND_SIREN is sound number 7).
class CityWorld : public BoardWorld {
public:
    static constexpr int kSirenSoundId = 7;

    explicit CityWorld(const std::map<std::string, std::string>& content
        = CityContent("buildings=\"2\" shortbuildings=\"1\" minblocks=\"4\"", CityElements()))
        : BoardWorld(content)
    {
        fakes.system.soundManager = &sound;
        resources->AddLoadedSound("SOUND_SIREN", kSirenSoundId);
        game = InstallGame(new AppLib::CityGame(app.get()));
        // Each test starts with no back-building kind placed before.
        AppLib::CityGame::sLastBackBuildingKind = -1;
    }
    ~CityWorld()
    {
        DeleteBoard();
        game = nullptr;
        fakes.system.soundManager = nullptr;
    }

    // A kind of the folder's picture, loaded as the level loads its kinds.
    AppLib::CityAnimKind* Kind(const std::string& picture, int y = -1)
    {
        BackBuildingInfo entry;
        entry.mName = picture;
        entry.mY = y;
        entry.mHasY = y >= 0;
        return game->LoadKind(entry);
    }

    FakeSoundManager sound;
    AppLib::CityGame* game = nullptr;
};

// A street of road blocks of the folder's "road_a" (200 px) with the three
// back buildings, on a city whose level folder is set.
inline void LayTestStreet(CityWorld& world, int blocks)
{
    AppLib::CityGame& city = *world.game;
    city.mRoadTileKinds.push_back(world.Kind("road_a"));
    for (const char* kind : { "back_a", "back_b", "back_c" })
        city.mBackBuildingKinds.push_back(world.Kind(kind));
    city.AddBlocks(blocks, true);
}

// A plain object at (x, 400) on the board carrying the game flags, such as
// an NPC or another level member.
inline AppLib::GameObject* AddFlaggedObject(AppLib::BaseGame& board, float x, uint32_t gameFlags)
{
    auto* object = new AppLib::GameObject();
    object->SetPosXY(x, 400);
    object->AddGameFlags(gameFlags);
    board.AddObject(object, true);
    return object;
}

// A test on a city world whose level folder is set, so that kinds load,
// but whose level is not set up.
class CityTest : public ::testing::Test {
protected:
    CityTest() { game.mLevelFolder = std::string(kCityFolder) + "/"; }

    CityWorld world;
    AppLib::CityGame& game = *world.game;
};
