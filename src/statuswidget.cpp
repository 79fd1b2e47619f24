/*
 * Draws the developer's status panel: a dark box, the frame rate, the build stamp, tracked memory,
 * free texture memory, and a bar chart of tracked allocations grouped by source text.
 * StatusWidget::Draw gathers the byte counts afresh each frame and hands them to the single
 * process-wide MemoryChart. The chart keeps its scale between frames, so the bars stay comparable
 * from one frame to the next.
 */
#include "src/statuswidget.h"

#include "appframework/alloctracker.h"
#include "appframework/appbase.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"

#include <functional>

namespace AppLib {

namespace {

constexpr const char* kFont = "FONT_DEBUG_SMALL";
// Shares of the panel's size: the text column, the dark box, the frame
// rate's line, the first line and the chart's first row.
constexpr double kTextLeft = 0.01;
constexpr double kBoxWidth = 0.3;
constexpr double kBoxHeight = 0.1;
constexpr double kFpsTop = 0.98;
constexpr double kFirstLineGap = 0.005;
constexpr double kChartGap = 0.05;
constexpr int kBoxAlpha = 150;
// Converts the device's free texture bytes to megabytes for display.
constexpr double kBytesPerMegabyte = 1048576.0;

// The chart's bars, in pixels of a screen 768 high.
constexpr float kChartScreenHeight = 768.0f;
constexpr float kBarLeft = 300.0f;
constexpr float kBarRight = 1000.0f;
constexpr int kBarRise = 10;
constexpr int kBarThickness = 4;
constexpr int kBytesGap = 10;

// The compiler's date and time, as it writes them ("Mar  8 2018  15:44:31").
constexpr const char* kBuildStamp = "Built " __DATE__ "  " __TIME__;

} // namespace

void MemoryChart::Draw(IGraphicsDevice* device, const std::map<std::string, int32_t>& bytesByFile, int x,
    int y, int lineSpacing, int screenHeight)
{
    // By bytes, largest first; of files with equal bytes the last by name
    // keeps the row.
    std::map<int32_t, std::string, std::greater<int32_t>> rows;
    for (const auto& [file, bytes] : bytesByFile) {
        // Doubles until the file fits, e.g. 1,300,000 bytes raises 500,000 to 1,000,000 and then
        // to 2,000,000.
        while (bytes > mScale)
            mScale *= 2;
        // Keyed by bytes, so a later file with the same count replaces the earlier one in the row.
        rows[bytes] = file;
    }
    const float scaleToScreen = static_cast<float>(screenHeight) / kChartScreenHeight;
    const int left = static_cast<int>(kBarLeft * scaleToScreen);
    const int right = static_cast<int>(kBarRight * scaleToScreen);
    for (const auto& [bytes, file] : rows) {
        device->DrawString(StringToWString(file.empty() ? "[unnamed]" : file), x, y);
        // Computed in 64 bits before dividing; at a height of 768 the span is 700 pixels, so
        // 1,000,000 bytes on a 2,000,000 scale gives a 350-pixel bar.
        const int length = static_cast<int>(static_cast<int64_t>(bytes) * (right - left) / mScale);
        // The bar sits 10 pixels above the text line, 4 pixels thick.
        device->FillRect(left, y - kBarRise, length, kBarThickness);
        device->DrawString(StringToWString(StrFormat("%d", bytes)), left + length + kBytesGap, y);
        y += lineSpacing;
    }
}

MemoryChart& StatusWidget::GetMemoryChart()
{
    // One chart for the whole process, created on first use, so its scale survives across frames
    // and panels.
    static MemoryChart chart;
    return chart;
}

void StatusWidget::Draw(IGraphicsDevice* device)
{
    const double width = mWidth;
    const double height = mHeight;
    const int x = static_cast<int>(width * kTextLeft);
    device->SetColorRGBA(0, 0, 0, kBoxAlpha);
    device->FillRect(0, 0, static_cast<int>(width * kBoxWidth), static_cast<int>(height * kBoxHeight));

    // Without an app the font is null and the line spacing 0, so every line is drawn at the same
    // y.
    Font* font = gAppBase ? gAppBase->GetFont(kFont) : nullptr;
    device->SetFont(font);
    const int lineSpacing = font ? font->GetLineSpacing() : 0;
    device->SetColorRGB(255, 255, 0);
    if (gAppBase)
        gAppBase->DrawFPS(device, x, static_cast<int>(height * kFpsTop));

    // The text starts one line down plus a small share of the height; the chart starts lower, at 5
    // percent of the height.
    int y = static_cast<int>(lineSpacing + height * kFirstLineGap);
    device->DrawString(StringToWString(kBuildStamp), x, y);
    y += lineSpacing;
    device->DrawString(
        StringToWString(StrFormat("Mem used: %lld", static_cast<long long>(GetTrackedAllocBytes()))), x, y);
    y += lineSpacing;
    device->SetColorRGB(0, 255, 0);
    device->DrawString(StringToWString(StrFormat("Texture memory free (MB): %.2f",
                           device->GetAvailableTextureMem() / kBytesPerMegabyte)),
        x, y);

    device->SetColorRGBA(255, 255, 255, 255);
    std::map<std::string, int32_t> bytesByFile;
    SumTrackedAllocsByText(bytesByFile);
    // The chart is scaled by the screen's height, falling back to the panel's own height when the
    // widget has no manager.
    const int screenHeight = mWidgetManager ? mWidgetManager->GetSystem().GetScreenHeight() : mHeight;
    GetMemoryChart().Draw(device, bytesByFile, x, static_cast<int>(lineSpacing + height * kChartGap),
        lineSpacing, screenHeight);
}

} // namespace AppLib
