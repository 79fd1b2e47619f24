#include "toolkit/buttonanims.h"

#include "content/contentfolder.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

namespace SampleContent {

namespace {

// How far the focus frame reaches outside the button.
constexpr float kGlowMargin = 6;

} // namespace

void WriteButtonAnim(ContentFolder& files, const std::string& path, int width, int height,
    const ButtonTextArea& textArea, const std::vector<ButtonLook>& looks, const Canvas& rim)
{
    AnimBuilder anim(width, height, 30);
    const uint16_t rimPicture = anim.AddPicture(rim);
    for (const ButtonLook& look : looks) {
        const uint16_t picture = anim.AddPicture(*look.body);
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        anim.Place(picture, 0, 0, look.scale);
        anim.Area("drawrect", textArea.x, textArea.y, textArea.width, textArea.height);
        anim.Area("glowrect", -kGlowMargin, -kGlowMargin, static_cast<float>(width) + 2 * kGlowMargin,
            static_cast<float>(height) + 2 * kGlowMargin);
        anim.GroupStart("glow");
        anim.Place(rimPicture, 0, 0, look.scale);
        anim.GroupEnd();
        anim.End();
        anim.Label(look.label, anim.FrameCount() - 1, 1);
    }
    anim.Write(files.Claim(path));
}

} // namespace SampleContent
