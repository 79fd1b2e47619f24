/*
 * Tests the memory chart's scaling, row order and bar geometry, and the status panel the
 * application owns: created hidden and in front, toggled by F2, drawn with rate, build and memory
 * lines, plus the removal of diagnostics overlays and the profile-kept debug-drawing switch.
 * DrawChart records one chart draw and turns each FillRect, paired with two DrawString calls
 * (name, then byte count), into a ChartRow that is compared by equality. StatusWidgetTest reaches
 * the application through the game world fixture.
 */
#include "src/statuswidget.h"

#include "appframework/widgetmanager.h"
#include "src/diagnosticsscreen.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

using AppLib::MemoryChart;

namespace TEST_FILE_SCOPE {

// What the chart drew: each row's texts and bar.
struct ChartRow {
    std::string name;
    // The y at which the file name was drawn.
    int nameY;
    Rect bar;
    std::string bytes;
    // The x of the byte-count text, which starts 10 pixels past the bar's right end.
    int bytesX;

    // Compares the bar coordinate by coordinate so every edge of the rectangle takes part in the
    // match.
    bool operator==(const ChartRow& other) const
    {
        return name == other.name && nameY == other.nameY && bar.x == other.bar.x && bar.y == other.bar.y
            && bar.width == other.bar.width && bar.height == other.bar.height && bytes == other.bytes
            && bytesX == other.bytesX;
    }
};

// Lets gtest print a failing row, e.g. "a.cpp@100 bar 300,90 420x4 600000@730".
std::ostream& operator<<(std::ostream& out, const ChartRow& row)
{
    return out << row.name << "@" << row.nameY << " bar " << row.bar.x << "," << row.bar.y << " "
               << row.bar.width << "x" << row.bar.height << " " << row.bytes << "@" << row.bytesX;
}

// Draws the chart at (10, 100) with rows 20 apart on a screen of the
// height; the rows it drew.
std::vector<ChartRow> DrawChart(
    MemoryChart& chart, const std::map<std::string, int32_t>& bytesByFile, int screenHeight = 768)
{
    RecordingGraphicsDevice device;
    chart.Draw(&device, bytesByFile, 10, 100, 20, screenHeight);
    const std::vector<DeviceCall> texts = device.CallsOf("DrawString");
    const std::vector<DeviceCall> bars = device.CallsOf("FillRect");
    std::vector<ChartRow> rows;
    // Pairs bar i with strings 2i (name) and 2i+1 (bytes); if the strings run short the loop stops
    // and the count check below reports the mismatch.
    for (size_t i = 0; i < bars.size() && 2 * i + 1 < texts.size(); ++i) {
        EXPECT_EQ(texts[2 * i].x, 10);
        rows.push_back({ WStringToUtf8(texts[2 * i].text), texts[2 * i].y, bars[i].destination,
            WStringToUtf8(texts[2 * i + 1].text), texts[2 * i + 1].x });
    }
    EXPECT_EQ(texts.size(), 2 * bars.size());
    return rows;
}


// Worked numbers: 600000 exceeds the starting scale of 500000, so it doubles to 1000000 and the
// bar spans 600000/1000000 of the 700 pixels from 300 to 1000, i.e. 420, with the bytes at
// 300+420+10=730. For 2500000 the scale doubles twice, to 4000000. Each bar sits 10 above its
// name's y and is 4 high.
TEST(MemoryChart, TheScaleDoublesForALargerFileAndNeverShrinks)
{
    MemoryChart chart;
    EXPECT_EQ(chart.GetScale(), 500000);
    EXPECT_TRUE(DrawChart(chart, {}).empty()) << "no tracked memory, no rows";

    // Bars run from 300 to at most 1000 pixels on a screen 768 high.
    EXPECT_EQ(DrawChart(chart, { { "a.cpp", 600000 } }),
        std::vector<ChartRow>({ { "a.cpp", 100, Rect(300, 90, 420, 4), "600000", 730 } }));
    EXPECT_EQ(chart.GetScale(), 1000000);
    EXPECT_EQ(DrawChart(chart, { { "b.cpp", 250000 } }),
        std::vector<ChartRow>({ { "b.cpp", 100, Rect(300, 90, 175, 4), "250000", 485 } }))
        << "smaller files draw shorter bars against the grown scale";
    EXPECT_EQ(chart.GetScale(), 1000000);
    DrawChart(chart, { { "c.cpp", 2500000 } });
    EXPECT_EQ(chart.GetScale(), 4000000);
}

// On a 1536-high screen bars start at 600 and span up to 1400 pixels: 100000/500000*1400=280,
// bytes at 890; 1000 bytes give 2.8, drawn as 2, bytes at 612. The empty name shows as
// "[unnamed]", and of the two 1000-byte files only small.cpp gets a row.
TEST(MemoryChart, RowsGoLargestFirstAndEqualFilesShareOne)
{
    MemoryChart chart;
    EXPECT_EQ(
        DrawChart(chart,
            { { "small.cpp", 1000 }, { "", 50000 }, { "big.cpp", 100000 }, { "also.cpp", 1000 } }, 1536),
        std::vector<ChartRow>({ { "big.cpp", 100, Rect(600, 90, 280, 4), "100000", 890 },
            { "[unnamed]", 120, Rect(600, 110, 140, 4), "50000", 750 },
            { "small.cpp", 140, Rect(600, 130, 2, 4), "1000", 612 } }))
        << "the bars scale with the screen's height";
}

class StatusWidgetTest : public GameWorldTest {
protected:
    AppLib::GameApp& App() { return *world.app; }
};

TEST_F(StatusWidgetTest, TheApplicationMakesThePanelHiddenInFrontOfEverything)
{
    AppLib::StatusWidget* panel = App().mStatusWidget;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(App().mWidgetManager->HasWidget(panel));
    EXPECT_FALSE(panel->mVisible);
    EXPECT_FALSE(panel->mMouseVisible);
    // Z order 11000 puts the panel over the other widgets.
    EXPECT_EQ(panel->GetZOrder(), 11000);
    EXPECT_EQ(std::vector<int>({ panel->mX, panel->mY, panel->mWidth, panel->mHeight }),
        std::vector<int>({ 0, 0, 1366, 768 }));
    RecordingGraphicsDevice device;
    App().mWidgetManager->DrawScreen(&device);
    EXPECT_TRUE(device.CallsOf("DrawString").empty()) << "hidden, not drawn";
}

TEST_F(StatusWidgetTest, F2ShowsAndHidesThePanelAmongTheDeveloperKeys)
{
    AppLib::StatusWidget* panel = App().mStatusWidget;
    // 0x71 is the F2 key code; each press flips visibility, and the next key code is not claimed.
    EXPECT_TRUE(App().HandleDebugKey(0x71));
    EXPECT_TRUE(panel->mVisible);
    EXPECT_TRUE(App().HandleDebugKey(0x71));
    EXPECT_FALSE(panel->mVisible);
    EXPECT_FALSE(App().HandleDebugKey(0x72));
}

TEST_F(StatusWidgetTest, ThePanelShowsRateBuildAndMemory)
{
    world.resources->AddLoadedFont("FONT_DEBUG_SMALL", std::make_unique<FixedFont>(8, 15));
    AppLib::StatusWidget& panel = *App().mStatusWidget;
    panel.Resize(0, 0, 1000, 500);
    RecordingGraphicsDevice device;
    panel.Draw(&device);

    const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
    ASSERT_FALSE(fills.empty());
    // The translucent backing box is 300x50 at the panel's corner, alpha 150.
    EXPECT_EQ(std::vector<int>({ fills[0].destination.x, fills[0].destination.y, fills[0].destination.width,
                  fills[0].destination.height }),
        std::vector<int>({ 0, 0, 300, 50 }));
    EXPECT_EQ(Color(fills[0].color).a, 150);

    std::vector<std::string> lines;
    // Keeps the first five characters, the position and the colour without alpha: 16776960 is
    // yellow (0xFFFF00) and 65280 is green (0x00FF00).
    for (const DeviceCall& call : device.CallsOf("DrawString"))
        lines.push_back(WStringToUtf8(call.text).substr(0, 5) + " " + std::to_string(call.x) + ","
            + std::to_string(call.y) + " " + std::to_string(Color(call.color).ToInt() & 0xFFFFFF));
    // x is 1% of the width; the rate at 98% of the height, the build stamp
    // a line and half a percent down, each line 15 lower; nothing is
    // tracked, so the chart is empty.
    EXPECT_EQ(lines,
        std::vector<std::string>({ "FPS:  10,490 16776960", "TEXMA 10,505 16776960", "Built 10,17 16776960",
            "Mem u 10,32 16776960", "Textu 10,47 65280" }));
    const std::vector<DeviceCall> texts = device.CallsOf("DrawString");
    EXPECT_EQ(WStringToUtf8(texts[3].text), "Mem used: 0");
    EXPECT_EQ(WStringToUtf8(texts[4].text), "Texture memory free (MB): 0.00");
    // The compiler's date and time, as it writes them.
    EXPECT_TRUE(std::regex_match(WStringToUtf8(texts[2].text),
        std::regex("Built [A-Z][a-z][a-z] [ 1-3][0-9] [0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << WStringToUtf8(texts[2].text);
}

// A plain DiagnosticsScreen whose only use is to give distinct pointers.
class NoOverlay : public AppLib::DiagnosticsScreen { };

TEST_F(StatusWidgetTest, RemovingAnOverlayKeepsTheSelectionInsideTheList)
{
    NoOverlay a, b, c, elsewhere;
    const struct {
        std::vector<AppLib::DiagnosticsScreen*> listed;
        int selected;
        AppLib::DiagnosticsScreen* removed;
        std::vector<AppLib::DiagnosticsScreen*> left;
        int selectedAfter;
    } cases[] = {
        { { &a, &b, &c }, 2, &c, { &a, &b }, 1 },
        { { &a, &b, &c }, 0, &b, { &a, &c }, 0 },
        { { &a, &b, &c }, 2, &a, { &b, &c }, 1 },
        { { &a, &b, &c }, -1, &a, { &b, &c }, -1 },
        { { &a }, 0, &a, {}, -1 },
        { { &a, &b, &a }, 2, &a, { &b, &a }, 1 },
        { { &a, &b }, 1, &elsewhere, { &a, &b }, 1 },
    };
    for (const auto& testCase : cases) {
        App().mDiagnosticsScreens = testCase.listed;
        App().mSelectedDiagnostics = testCase.selected;
        App().RemoveDiagnosticsScreen(testCase.removed);
        EXPECT_EQ(App().mDiagnosticsScreens, testCase.left)
            << testCase.listed.size() << " " << testCase.selected;
        EXPECT_EQ(App().mSelectedDiagnostics, testCase.selectedAfter)
            << testCase.listed.size() << " " << testCase.selected;
    }
    // The listed screens are locals, so the application must not keep pointers to them past this
    // test.
    App().mDiagnosticsScreens.clear();
}

TEST_F(StatusWidgetTest, TheDebugDrawingSwitchIsKeptInTheProfile)
{
    for (const bool on : { true, false, true }) {
        // Sets the switch and writes "Draw debug" into the profile; each loop pass checks both.
        AppLib::GameApp::SetDrawDebug(on);
        EXPECT_EQ(App().mDrawDebug, on);
        EXPECT_EQ(world.Profile().GetBool("Draw debug", !on), on);
    }
    AppLib::GameApp::SetDrawDebug(false);
    // Reloads the settings, so mDrawDebug comes back from the profile value written just above.
    App().RegisterAppParms();
    EXPECT_FALSE(App().mDrawDebug) << "read back from the profile";
}

} // namespace
