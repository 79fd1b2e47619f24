#pragma once

// The walking building's bell arm on a city board of the tests (1024 x 768,
// 0.01 s steps): a building standing at its arena in its fight (its own art
// left out, but for the eagle that screeches), holding its bell arm as the
// rise leaves it, a child at the building's position, with the bell and the
// chain on the board through it.

#include "boss_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/bellchain.h"
#include "src/bosses/whitehouse.h"
#include "src/bosses/whitehousebell.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/games/citygame.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The art's named points and sizes, in each anim's own space (both anims
// have their origin at (0, 0)).
inline const Vec2 kBellPlacement { -60, 40 };
inline const Vec2 kArmChainOrigin { -10, 5 };
inline const Vec2 kBellChainOrigin { 0, -30 };
inline constexpr int kBellSize = 80;
// Link images 20 wide: links 10 long.
inline constexpr int kLinkWidth = 20;
inline constexpr float kLinkLength = 10;
inline constexpr int kRopePoints = 30;
// Frames at 60 a second: the wiggle 0.5 s, the throw 1 s with "detach" on
// its first frame, the bell's "bong" on its 21st and "recoil" on its 41st.
inline constexpr int kWiggleFrames = 30;
inline constexpr int kThrowFrames = 60;
inline constexpr int kBongFrame = 20;
inline constexpr int kRecoilFrame = 40;
inline constexpr int kChunks = 3;
inline constexpr float kStep = 0.01f;
inline constexpr int kDebrisLayer = 32;
inline constexpr int kLinkLayer = 33;
inline constexpr int kChunkLayer = 35;

// What the test art holds beyond the plain labels.
struct BellArt {
    // The arm's anim has "chainorigin".
    bool armChainOrigin = true;
    // The bell's "explode" has its "chunk<i>marker" objects.
    bool chunkMarkers = true;
};

// The city content of a short test street, with the link images and the
// street's debris pictures.
inline std::map<std::string, std::string> BellStreetContent()
{
    std::map<std::string, std::string> content = CityContent(
        "name=\"TEST bell street\" buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    const std::string folder = "images/bosses/whitehouse/";
    content[folder + "link1.png"] = BlankPng(kLinkWidth, 8);
    content[folder + "link2.png"] = BlankPng(kLinkWidth, 6);
    for (int i = 1; i <= 5; ++i)
        content[folder + "whitehouse_groundparticle" + std::to_string(i) + ".png"] = BlankPng(10, 8);
    return content;
}

class WhiteHouseBellTest : public ::testing::Test {
protected:
    static constexpr int kSmallExplosionSound = 301;
    static constexpr int kExplosionSounds[2] = { 302, 303 };

    WhiteHouseBellTest()
        : world(BellStreetContent())
        , city(*world.game)
        , pictures(world.device)
    {
        city.mLevelFolder = std::string(kCityFolder) + "/";
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        world.resources->AddLoadedSound("SOUND_EXPLOSION_SMALL", kSmallExplosionSound);
        world.resources->AddLoadedSound("SOUND_EXPLOSION", kExplosionSounds[0]);
        world.resources->AddLoadedSound("SOUND_EXPLOSION2", kExplosionSounds[1]);
        SeedRandom(124);
    }

    // The art, the building in its fight at its arena and the arm joined
    // to it as the rise joins it, throwing far off.
    void Start(const BellArt& art = {})
    {
        AddArt(art);
        building = new AppLib::WhiteHouse();
        city.AddObject(building, true);
        building->mState = AppLib::WhiteHouse::STATE_FIGHTING;
        building->mEagle->SetAnimByName("images/bosses/whitehouse/mechforce1_eagle.m5k");
        arm = building->mBellArm;
        arm->Load();
        building->AddChild(arm);
        arm->mThrowTimer = 100.0f;
        bell = arm->mBell;
        chain = arm->mChain;
    }

    // The arm's updates for the seconds (rounded to whole steps).
    void UpdateArmFor(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            arm->Update();
    }

    TestPlayer* AddPlayer(Vec2 at)
    {
        TestPlayer* player = AddTestPlayer(city, at.x, at.y);
        player->SetHitPoints(1000);
        return player;
    }
    // An object whose hits reach enemies, on the board.
    AppLib::GameObject* AddAttacker()
    {
        auto* shot = new AppLib::GameObject();
        shot->SetDamageFlags(AppLib::GameObject::FLAG_ENEMY);
        city.AddObject(shot, true);
        return shot;
    }
    int PlayedCount(int soundId) const { return world.PlayedCount(soundId); }

    CityWorld world;
    AppLib::CityGame& city;
    PictureStore pictures;
    AppLib::WhiteHouse* building = nullptr;
    AppLib::WhiteHouseBellArm* arm = nullptr;
    AppLib::WhiteHouseBell* bell = nullptr;
    AppLib::BellChain* chain = nullptr;

private:
    void AddArt(const BellArt& art)
    {
        const std::string folder = "images/bosses/whitehouse/";
        AnimLib::AnimFrame armRecords = DamageGroups();
        armRecords.push_back(MarkerRecord("bell_placement", kBellPlacement.x, kBellPlacement.y));
        if (art.armChainOrigin)
            armRecords.push_back(MarkerRecord("chainorigin", kArmChainOrigin.x, kArmChainOrigin.y));
        world.AddAnim(folder + "bellarm.m5k",
            AnimOf({ { "idle", 1, {} }, { "wiggle", kWiggleFrames, {} },
                       { "throw", kThrowFrames, { { 0, "detach" }, { kRecoilFrame, "recoil" } } }, { "death", 10, {} } },
                armRecords));

        const float half = kBellSize / 2.0f;
        AnimLib::AnimFrame bellRecords = DamageGroups();
        bellRecords.push_back(MarkerRecord("chainorigin", kBellChainOrigin.x, kBellChainOrigin.y));
        bellRecords.push_back(ImageRecord(pictures.Make(kBellSize, kBellSize), -half, -half));
        std::unique_ptr<AnimLib::Anim> bellAnim = AnimOf({ { "idle", 1, {} }, { "wiggle", kWiggleFrames, {} },
                                                             { "throw", kThrowFrames, { { kBongFrame, "bong" } } },
                                                             { "explode", 1, {} } },
            bellRecords);
        // The pieces: a label each, and their markers in "explode".
        for (int i = 0; i < kChunks; ++i) {
            bellAnim->mLabels["chunk" + std::to_string(i)]
                = { static_cast<uint16_t>(bellAnim->mFrames.size()), 1 };
            bellAnim->mFrames.push_back({ ImageRecord(pictures.Make(10, 10), 0, 0), EndRecord() });
            if (art.chunkMarkers)
                bellAnim->mFrames[bellAnim->mLabels["explode"].mFirstFrame].push_back(
                    MarkerRecord("chunk" + std::to_string(i) + "marker", 10.0f * static_cast<float>(i), 20));
        }
        world.AddAnim(folder + "mechforce1_bell.m5k", std::move(bellAnim));
        world.AddAnim(folder + "mechforce1_eagle.m5k", LabelledFrames({ "idle", "screech" }, {}, 10));
    }
};
