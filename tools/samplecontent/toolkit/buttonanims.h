#pragma once

#include <string>
#include <vector>

namespace SampleContent {

class Canvas;
class ContentFolder;

// One look of an animated button: the label that shows it, the picture of
// its body and the scale the body (and the rim over it) is drawn at, about
// its centre.
struct ButtonLook {
    const char* label;
    const Canvas* body;
    float scale = 1.0f;
};

// Where an animated button's label goes: the object rectangle "drawrect".
struct ButtonTextArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The label area of a button that shows an item: the whole plate but a
// small margin. The game sets a one-line label (the item's name) on the
// area's top line and the item's picture under it, in the plate's lower
// middle, fitted to the area; an area that starts lower puts the name
// across the picture.
ButtonTextArea NameOverPicture(int width, int height);

// A picture every look of a button shows at the place inside a group of
// the name, which the game shows and hides (a check mark, a crossed-out
// mark); none without a name.
struct ButtonMark {
    const char* name = nullptr;
    const Canvas* picture = nullptr;
    float x = 0;
    float y = 0;
};

// A rim just inside the button's edge, white so that the colour it is
// drawn in shows: the focus rim of WriteButtonAnim.
void DrawButtonRim(Canvas& canvas);

// Writes an animated button's anim at the path: one still frame per look,
// each its own label, with the origin marker "center" at the top-left, the
// label area "drawrect", the focus frame's area "glowrect" 6 pixels outside
// the button and the group "glow" holding the rim, which the button lights
// only while the keyboard or gamepad focus shows. Every look's body is
// width x height.
void WriteButtonAnim(ContentFolder& files, const std::string& path, int width, int height,
    const ButtonTextArea& textArea, const std::vector<ButtonLook>& looks, const Canvas& rim,
    const ButtonMark& mark = {});

} // namespace SampleContent
