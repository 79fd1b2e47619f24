#pragma once

#include <cstdint>

// What the widget showcase program puts on the screen and where, shared by
// the program and by the test that reads its screenshot. Positions are in
// game coordinates of the program's virtual resolution; colours are
// 0xAARRGGBB.
namespace WidgetShowcase {

struct Box {
    int x;
    int y;
    int width;
    int height;
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The colour the screen is cleared to before the widgets are drawn.
constexpr uint32_t kBackground = 0xFF203848;

// A plain push button, its body in its own colour.
constexpr Box kButton = { 24, 24, 160, 40 };
constexpr uint32_t kButtonBody = 0xFF3C78C8;

// A horizontal slider without images, its thumb at the middle.
constexpr Box kSlider = { 24, 96, 160, 20 };
constexpr double kSliderValue = 0.5;

// An OK / CANCEL dialog with a header, drawn without images: a border
// outline and a body in its own colours.
constexpr Box kDialog = { 216, 24, 400, 280 };
constexpr uint32_t kDialogBody = 0xFF2E8B57;
constexpr uint32_t kDialogBorder = 0xFFFFC83C;
constexpr uint32_t kDialogHeader = 0xFFFFFF00;

// The open console along the bottom, a few lines printed into it.
constexpr Box kConsole = { 0, 330, 640, 150 };

} // namespace WidgetShowcase
