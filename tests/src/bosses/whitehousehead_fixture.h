#pragma once

// The art of the walking building's head for the tests (60 frames a
// second): the head with its placements, damage layers, chunk and debris
// sequences, the eye, the beam, the grenade launcher and the detach steam.

#include "boss_fixture.h"

#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <string>

// What the head's art holds; the defaults hold everything, and the beam
// fires on its charge's third frame.
struct HeadArt {
    // "chunk0placement" in the head's frames (one chunk).
    bool chunks = true;
    // A "particle0" sequence (debris at the detach).
    bool debris = true;
    // "fire" in the beam's "charge".
    bool beamFires = true;
    // "explode" on the first frame of the head's "explode".
    bool explodeOnBreakUp = false;
};

// Where the parts lie in the head's anim (a 160 x 120 picture), and the
// grenade's start in the launcher's.
inline const Vec2 kBeamPlacement { 80, 110 };
inline const Vec2 kEyePlacement { 80, 60 };
inline const Vec2 kLauncherPlacement { 20, 30 };
inline const Vec2 kGrenadePlacement { 10, -10 };
// Frames of the beam's "charge" and of the launcher's "grenade_fire".
inline constexpr int kChargeFrames = 6;
inline constexpr int kFireFrames = 4;

inline void AddWhiteHouseHeadArt(BoardWorld& world, PictureStore& pictures, const HeadArt& art = {})
{
    const std::string folder = "images/bosses/whitehouse/";
    AnimLib::AnimFrame head = { ImageRecord(pictures.Make(160, 120), 0, 0),
        MarkerRecord("beam_placement", kBeamPlacement.x, kBeamPlacement.y),
        MarkerRecord("grenade_launcher", kLauncherPlacement.x, kLauncherPlacement.y),
        MarkerRecord("eye_placement", kEyePlacement.x, kEyePlacement.y) };
    const AnimLib::AnimFrame layers = DamageGroups();
    head.insert(head.end(), layers.begin(), layers.end());
    if (art.chunks)
        head.push_back(MarkerRecord("chunk0placement", 30, 20));
    std::vector<AnimLabel> headLabels = { { "idle", 1, {} }, { "detach", 3, {} }, { "death", 30, {} },
        { "explode", 1, {} }, { "chunk0", 1, {} } };
    if (art.explodeOnBreakUp)
        headLabels[3].events[0] = "explode";
    if (art.debris)
        headLabels.push_back({ "particle0", 1, {} });
    world.AddAnim(folder + "head.m5k", AnimOf(headLabels, head));

    AnimLib::AnimFrame eye = { ImageRecord(pictures.Make(30, 30), 0, 0) };
    eye.insert(eye.end(), layers.begin(), layers.end());
    world.AddAnim(folder + "mechforce1_eye.m5k", AnimOf({ { "idle", 1, {} }, { "hit", 3, {} } }, eye));

    const AnimLib::AnimFrame beam = { ImageRecord(pictures.Make(20, 300), 0, 0),
        ShapeRecord("collision", { { 0, 0 }, { 20, 0 }, { 20, 300 }, { 0, 300 } }) };
    AnimLabel charge { "charge", kChargeFrames, {} };
    if (art.beamFires)
        charge.events[2] = "fire";
    world.AddAnim(folder + "mechforce1_beam.m5k", AnimOf({ { "idle", 1, {} }, charge }, beam));

    world.AddAnim(folder + "mechforce1_grenadelauncher.m5k",
        AnimOf({ { "idle", 1, {} }, { "grenade_rise", 3, {} }, { "grenade_fire", kFireFrames, { { 1, "fire" } } } },
            { ImageRecord(pictures.Make(40, 40), 0, 0),
                MarkerRecord("grenade_placement", kGrenadePlacement.x, kGrenadePlacement.y) }));
    world.AddAnim(folder + "detach_steam.m5k", AnimOf({ { "go", 5, {} } }, { ImageRecord(pictures.Make(50, 50), 0, 0) }));
}
