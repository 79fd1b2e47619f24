// Holding Right through a boss street in the running game, on the generated
// content, under a virtual X server of the test's own: the hold probe rolls
// from the street's start into the boss's arena and on while the boss
// fights, checking on every update that the creature stays in view and
// inside the arena, and saves the view with the creature pressed against
// its right edge.

#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace TEST_FILE_SCOPE {

// The creature's purple body (neither the sky, the street, nor a boss's
// red, white or teal).
bool CreaturePurple(int red, int green, int blue)
{
    return blue > red + 10 && red > green + 40 && blue > 130 && green < 110;
}

// The rows of the street the creature rolls on (of a 768-pixel-high
// screen).
constexpr int kStreetTop = 430;
constexpr int kStreetBottom = 620;

// The probe's record: each line a name and its number.
std::map<std::string, double> ReadRecord(const std::string& path)
{
    std::map<std::string, double> record;
    std::istringstream lines(ReadFileBytes(path));
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        record[name] = value;
    return record;
}

class CityHoldProgram : public testing::TestWithParam<const char*> { };

TEST_P(CityHoldProgram, HoldingRightIntoTheBossArenaKeepsTheCreatureInView)
{
    const std::string street = GetParam();
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("hold_probe", { street, folder.Path().string() }, folder.Path().string());
    // The probe fails at the first update that finds the head out of the
    // view or past the arena's walls.
    ASSERT_EQ(result.exitStatus, 0) << result.output;

    // The whole street was rolled and the boss fought for a while, the head
    // held at the view's right edge for three seconds of it, never beyond.
    std::map<std::string, double> record = ReadRecord(folder.File(street + "held.txt"));
    ASSERT_EQ(record.count("updates"), 1u) << result.output;
    EXPECT_GE(record["arena"], 300) << result.output;
    EXPECT_GT(record["updates"], record["arena"]) << "the street before the arena";
    EXPECT_GE(record["pressed"], 300);
    EXPECT_LE(record["furthest"], 1.001);

    // Pressed against the right edge, the creature's body is seen there,
    // and nowhere else on the street.
    const std::unique_ptr<ImageLib::Bitmap> held = LoadShot(folder.File(street + "held.png"));
    ASSERT_NE(held, nullptr) << result.output;
    EXPECT_GT(ShareIn(*held, 0.9, 1.0, kStreetTop, kStreetBottom, CreaturePurple), 0.1);
    EXPECT_LT(ShareIn(*held, 0.0, 0.8, kStreetTop, kStreetBottom, CreaturePurple), 0.005);
}

INSTANTIATE_TEST_SUITE_P(BossStreets, CityHoldProgram,
    testing::Values("mansionrow", "craballey", "hopperheights"),
    [](const testing::TestParamInfo<const char*>& street) { return std::string(street.param); });

} // namespace TEST_FILE_SCOPE
