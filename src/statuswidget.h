#pragma once

#include "appframework/widget.h"

#include <cstdint>
#include <map>
#include <string>

namespace AppLib {

// A bar chart of memory by source file: one row per file, the largest
// first, each bar as long as the file's bytes against a scale. The scale
// starts at 500000 bytes and doubles whenever a file holds more, never
// shrinking, so later bars keep their proportions.
class MemoryChart {
public:
    static constexpr int64_t kStartScale = 500000;

    // Rows from y down, one line spacing apart, in the device's current
    // font and colour: the file name ("[unnamed]" for the empty one) at x,
    // the bar between 300 and 1000 pixels of a screen 768 high, and the
    // bytes after it. Files of equal bytes share one row, the one whose
    // name comes last.
    void Draw(IGraphicsDevice* device, const std::map<std::string, int32_t>& bytesByFile, int x, int y,
        int lineSpacing, int screenHeight);
    int64_t GetScale() const { return mScale; }

private:
    int64_t mScale = kStartScale;
};

// The developer's status panel: frame rate, build stamp, tracked memory,
// free texture memory and the chart of tracked memory by source file, over
// a dark box in the top left corner. The application makes it hidden, in
// front of every other widget, and keeps it for the whole run; the
// developer keys show and hide it. Main thread only.
class StatusWidget : public Widget {
public:
    StatusWidget() = default;
    ~StatusWidget() override = default;

    void Draw(IGraphicsDevice* device) override;

    // The one chart of the process, shared by every status panel.
    static MemoryChart& GetMemoryChart();
};

} // namespace AppLib
