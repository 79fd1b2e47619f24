#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cmath>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kHeadSize = 128;
constexpr double kHeadRadius = 52;

// The creature's head seen from the side: a round purple body with two
// eyes looking right.
void DrawHead(Canvas& canvas)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre, kHeadRadius, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 3 });
    for (const double x : { centre + 10, centre + 30 }) {
        canvas.Disc(x, centre - 14, 11, Solid(Hex(0xFFFFFF)), { Hex(0x2E0F3E), 2 });
        canvas.Disc(x + 4, centre - 14, 5, Solid(Hex(0x101018)));
    }
}

// The webbing between the limbs: a faint membrane just larger than the
// head, below it.
void DrawWebbing(Canvas& canvas)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre + 6, kHeadRadius + 8, Solid(Hex(0x7A3FA0, 0.45)));
}

// The head's rim as a polygon of the corners, just inside the drawn one.
std::vector<Vec2> HeadOutline(int corners)
{
    const double centre = kHeadSize / 2.0;
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        points.push_back({ static_cast<float>(std::round(centre + (kHeadRadius - 2) * std::cos(angle))),
            static_cast<float>(std::round(centre + (kHeadRadius - 2) * std::sin(angle))) });
    }
    return points;
}

} // namespace

void AddHead(Content& content)
{
    AnimBuilder anim(kHeadSize, kHeadSize, 30);
    Canvas canvas(kHeadSize, kHeadSize);
    DrawHead(canvas);
    const uint16_t picture = anim.AddPicture(canvas);
    Canvas webbing(kHeadSize, kHeadSize);
    DrawWebbing(webbing);
    const uint16_t web = anim.AddPicture(webbing);
    anim.NewFrame();
    // The limbs' back parts are drawn right after the webbing, under the
    // head itself.
    anim.GroupStart("webbing_city");
    anim.Place(web, 0, 0);
    anim.GroupEnd();
    anim.Place(picture, 0, 0);
    anim.Shape("collision", HeadOutline(12));
    // The front of the head, between the eyes and the rim.
    anim.Marker("tip", kHeadSize / 2.0f + kHeadRadius, kHeadSize / 2.0f);
    anim.End();
    // The head loops its "idle" label.
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim("images/krel/head/head.m5k"));
}

} // namespace SampleContent
