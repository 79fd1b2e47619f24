#pragma once

#include "appframework/color.h"
#include "appframework/rect.h"
#include "support/null_graphics_device.h"

#include <cstdint>
#include <vector>

// A device that keeps its colour, draw mode and premultiplied-alpha state as
// a real one does and records every image draw through a matrix with the
// state it was made in. One thread at a time.
class RecordingGraphicsDevice : public NullGraphicsDevice {
public:
    struct ImageDraw {
        Image* image = nullptr;
        // The source rectangle; for a whole-image draw, the empty rectangle.
        Rect source;
        bool wholeImage = false;
        int x = 0;
        int y = 0;
        uint32_t color = 0;
        int drawMode = 0;
        bool premultiplied = false;
    };

    void SetColorARGB(uint32_t color) override { mColor = color; }
    Color GetColor() override { return Color(mColor); }
    int GetDrawMode() override { return mDrawMode; }
    void SetDrawMode(int mode) override { mDrawMode = mode; }
    void DrawImageMatrix(Image* image, const Matrix3&, const Rect& source, int x, int y) override
    {
        draws.push_back({ image, source, false, x, y, mColor, mDrawMode, mPremultipliedAlpha });
    }
    void DrawImageMatrixAt(Image* image, const Matrix3&, int x, int y) override
    {
        draws.push_back({ image, Rect(), true, x, y, mColor, mDrawMode, mPremultipliedAlpha });
    }

    std::vector<ImageDraw> draws;

private:
    uint32_t mColor = 0xFFFFFFFF;
    int mDrawMode = 0;
};
