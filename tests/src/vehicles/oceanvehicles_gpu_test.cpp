// The ocean's vehicles in the running game, on its own generated content,
// as the real graphics device draws them: the ocean program brings them on
// the second ocean sublevel and saves the field with and without them; then
// the specials: the blimp sign, the looping triplane and the sailor; then
// the shielded kinds; the split centipede and the turned L-sub; Tokyo
// Bay's ambient fish; the mini jellies and the treasure sub; the scattered
// swarm, the spawner sub's pair and the squid's ink; then the
// bought whirlpool waiting on the field and the white-out of its warp.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/probe_places.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// A channel differing by more than this makes a pixel differ.
constexpr int kChannelTolerance = 24;

bool Differs(uint32_t a, uint32_t b)
{
    for (const int shift : { 16, 8, 0 }) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF))
            > kChannelTolerance)
            return true;
    }
    return false;
}

// The share of the pixels of the place (within the picture) that differ
// between the two pictures of one size.
double ShareDiffering(const ImageLib::Bitmap& one, const ImageLib::Bitmap& other, const ProbePlace& place)
{
    const ShotBox inside = ClippedTo(one, BoxOf(place));
    int differing = 0;
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            const int at = y * one.GetWidth() + x;
            differing += Differs(one.GetBits()[at], other.GetBits()[at]);
            ++count;
        }
    }
    return count > 0 ? static_cast<double>(differing) / count : 0.0;
}

// The blimp's LED text: bright magenta.
bool LedMagenta(int red, int green, int blue)
{
    return red > 180 && blue > 180 && green < 90;
}

// The centipede's orange shell and the L-sub's lime armour: no colour of
// the sea.
bool CentipedeOrange(int red, int green, int blue)
{
    return red > 150 && green > 50 && green < 150 && blue < 80;
}
bool LSubLime(int red, int green, int blue)
{
    return green > 130 && red > 80 && red < green && blue < 90;
}

// The scattering swarm's orange drones, the spawns' yellow, the squid's
// magenta and its ink's near black: no colour of the sea.
bool SwarmOrange(int red, int green, int blue)
{
    return red > 120 && green > 30 && green < red - 50 && blue < 90;
}
bool SpawnYellow(int red, int green, int blue)
{
    return red > 170 && green > 150 && blue < 110;
}
bool SquidMagenta(int red, int green, int blue)
{
    return red > 130 && blue > 110 && green < red - 50;
}
bool InkBlack(int red, int green, int blue)
{
    return red < 45 && green < 40 && blue < 50;
}

// The mean of the three channels over the pixels of the place.
double MeanBrightness(const ImageLib::Bitmap& picture, const ProbePlace& place)
{
    double sum = 0;
    int count = 0;
    ForEachIn(picture, BoxOf(place), [&](int red, int green, int blue) {
        sum += red + green + blue;
        ++count;
    });
    return count > 0 ? sum / (3.0 * count) : 0.0;
}

// Pale, as the whirlpool's foam and the description's letters are (the sea
// around is dark blue).
bool Pale(int red, int green, int blue)
{
    return red > 170 && green > 200 && blue > 200;
}

// The shock's blue-white bolts, the treasure's gold and the jelly's violet
// glass: no colour of the sea.
bool ShockBlue(int red, int green, int blue)
{
    return blue > 235 && green > 150 && red < 160;
}
bool TreasureGold(int red, int green, int blue)
{
    return red > 200 && green > 150 && blue < 120;
}
bool JellyViolet(int red, int green, int blue)
{
    return red > 130 && blue > 180 && green < 150;
}

class OceanVehiclesPicture : public ::testing::Test {
protected:
    // "swarms.png": every drone of the scattered swarm, both spawns, the
    // squid and its ink are drawn in their colours where they are.
    void ExpectSwarms()
    {
        ScopedFileLayer files;
        const std::unique_ptr<ImageLib::Bitmap> picture = ImageLib::LoadPNG(folder.File("swarms.png"));
        ASSERT_NE(picture, nullptr);
        int drones = 0;
        for (const auto& [kind, place] : places) {
            SCOPED_TRACE(kind);
            const bool drone = kind.rfind("SwarmPart", 0) == 0;
            const bool spawn = kind.rfind("Spawn", 0) == 0 && kind != "SpawnerSub";
            const bool squid = kind == "SquidSub";
            const bool ink = kind == "SquidInk";
            if (!drone && !spawn && !squid && !ink)
                continue;
            drones += drone;
            const auto accepts = drone ? SwarmOrange : spawn ? SpawnYellow : squid ? SquidMagenta : InkBlack;
            EXPECT_GT(CountIn(*picture, BoxOf(place), accepts), place.width * place.height / 10);
        }
        EXPECT_GE(drones, 3) << "the scattered drones that are left";
        for (const char* kind : { "Spawn0", "Spawn1", "SpawnerSub", "SquidSub", "SquidInk" })
            EXPECT_NE(places.find(kind), places.end()) << kind;
    }

    // The picture and the same frame without the kinds, of one size.
    void LoadPair(const char* withKinds, const char* without)
    {
        ScopedFileLayer files;
        shown = ImageLib::LoadPNG(folder.File(withKinds));
        field = ImageLib::LoadPNG(folder.File(without));
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(shown->GetWidth(), field->GetWidth());
        ASSERT_EQ(shown->GetHeight(), field->GetHeight());
    }
    // Each kind is drawn over a tenth of its place at least: even a slim
    // picture turned in its box covers that much.
    void ExpectDrawnWhereTheyAre(const std::vector<const char*>& kinds)
    {
        for (const char* kind : kinds) {
            SCOPED_TRACE(kind);
            const auto found = places.find(kind);
            ASSERT_NE(found, places.end()) << result.output;
            EXPECT_GT(ShareDiffering(*shown, *field, found->second), 0.1);
        }
    }

    // "jellies.png": the sub the batted jelly burst on shows the shock's
    // bolts, the drifting jelly its violet bell, the treasure sub its gold.
    void ExpectJelliesAndTreasure()
    {
        ScopedFileLayer files;
        const std::unique_ptr<ImageLib::Bitmap> jellies = ImageLib::LoadPNG(folder.File("jellies.png"));
        ASSERT_NE(jellies, nullptr);
        struct Look {
            const char* kind;
            bool (*accepts)(int red, int green, int blue);
            int share; // of the place's area, in thousandths
        };
        for (const Look& look : { Look { "ShockedSub", ShockBlue, 15 }, Look { "MiniJelly", JellyViolet, 50 },
                 Look { "TreasureSub", TreasureGold, 80 } }) {
            SCOPED_TRACE(look.kind);
            const auto found = places.find(look.kind);
            ASSERT_NE(found, places.end()) << result.output;
            const ProbePlace& place = found->second;
            const int count = CountIn(*jellies, BoxOf(place), look.accepts);
            EXPECT_GT(count * 1000, place.width * place.height * look.share) << count;
        }
    }

    // "whirlpool.png": the swirl's foam where the whirlpool is, and the
    // description's letters in the box above it; "warp.png": the field
    // turning white; the lab came after it.
    void ExpectWhirlpoolAndWarp()
    {
        const auto found = places.find("Whirlpool");
        ASSERT_NE(found, places.end()) << result.output;
        const ProbePlace whirlpool = found->second;
        ScopedFileLayer files;
        const std::unique_ptr<ImageLib::Bitmap> waiting = ImageLib::LoadPNG(folder.File("whirlpool.png"));
        const std::unique_ptr<ImageLib::Bitmap> warp = ImageLib::LoadPNG(folder.File("warp.png"));
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(warp, nullptr);
        EXPECT_GT(ShareIn(*waiting, BoxOf(whirlpool), Pale), 0.05)
            << ShareIn(*waiting, BoxOf(whirlpool), Pale);
        // The band above the swirl where the description's first lines lie.
        const ProbePlace text { whirlpool.x + whirlpool.width / 2 - 250,
            whirlpool.y + whirlpool.height / 2 - 200, 500, 70 };
        EXPECT_GT(ShareIn(*waiting, BoxOf(text), Pale), 0.04)
            << "the description " << ShareIn(*waiting, BoxOf(text), Pale);
        const ProbePlace whole { 0, 0, warp->GetWidth(), warp->GetHeight() };
        EXPECT_GT(MeanBrightness(*warp, whole), MeanBrightness(*waiting, whole) + 40.0)
            << MeanBrightness(*warp, whole) << " " << MeanBrightness(*waiting, whole);
        EXPECT_NE(result.output.find("ocean_probe: the lab follows the warp"), std::string::npos);
    }

    TempDir folder;
    ProgramResult result;
    std::map<std::string, ProbePlace> places;
    std::unique_ptr<ImageLib::Bitmap> shown;
    std::unique_ptr<ImageLib::Bitmap> field;
};

TEST_F(OceanVehiclesPicture, EachNewKindAndTheSpecialsAreDrawnWhereTheyMoveOnTheSecondSublevel)
{
    result = RunOnSampleContent("ocean_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    places = ProbePlacesIn(result.output, "ocean_probe");

    LoadPair("movers.png", "field.png");
    ExpectDrawnWhereTheyAre({ "SpeedySub", "SuperfastSub", "PiranhaSub", "CuttleFishHeavy", "SharkSub",
        "HeavySharkSub", "AmbulanceSub" });
    const ProbePlace whole { 0, 0, shown->GetWidth(), shown->GetHeight() };
    EXPECT_LT(ShareDiffering(*shown, *field, whole), 0.15) << "the field itself is the same";

    LoadPair("specials.png", "specials_field.png");
    ExpectDrawnWhereTheyAre({ "Triplane", "Sailor" });
    // The blimp's banner shows its scrolling message in magenta LEDs, and
    // nothing else on the field is that colour.
    EXPECT_GT(CountIn(*shown, WholeOf(*shown), LedMagenta), 100);
    EXPECT_EQ(CountIn(*field, WholeOf(*field), LedMagenta), 0);

    // Every part of the split centipede and every segment of the L-sub is
    // drawn where it is.
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> segmented = ImageLib::LoadPNG(folder.File("segmented.png"));
    ASSERT_NE(segmented, nullptr);
    int pieces = 0;
    for (const auto& [kind, place] : places) {
        SCOPED_TRACE(kind);
        const bool part = kind.rfind("CentipedePart", 0) == 0;
        const bool segment = kind.rfind("LSubSegment", 0) == 0;
        if (!part && !segment)
            continue;
        ++pieces;
        // The tail's picture fills less of its place than a segment's does.
        const int area = place.width * place.height;
        EXPECT_GT(CountIn(*segmented, BoxOf(place), part ? CentipedeOrange : LSubLime), area / 15);
    }
    EXPECT_GE(pieces, 3 + 5) << "a split chain of at least three parts left, and five segments";

    // Tokyo Bay's three sea bass and its mini shark.
    LoadPair("fish.png", "fish_field.png");
    ExpectDrawnWhereTheyAre({ "Seabass1", "Seabass2", "Seabass3", "MiniShark" });

    ExpectJelliesAndTreasure();
    ExpectSwarms();
    ExpectWhirlpoolAndWarp();
    // The cloaked manta is a faint ripple: it is on the field (the program
    // checked), not necessarily drawn over a tenth of its place.
    LoadPair("shielded.png", "shielded_field.png");
    ExpectDrawnWhereTheyAre({ "ShieldSub", "DoubleShieldSub", "ForceFieldSub", "MiniPillBug", "TurtleSub" });
    EXPECT_NE(places.find("CloakedManta"), places.end());
}

} // namespace TEST_FILE_SCOPE
