// Road signs: the text face drawn into a render target once and handed to
// the anim's sign children in place of the plain face, drawn again after
// its pixels are lost; the one-line layout; the scroll and the end.

#include "src/roadsign.h"

#include "appframework/font.h"
#include "appframework/image.h"
#include "src/gameapp.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::RoadSign;

class RoadSignTest : public BoardTest {
protected:
    RoadSignTest()
    {
        for (auto* image : { &face, &second, &near, &plain }) {
            const std::vector<uint32_t> pixels(80 * 40, 0xFFFFFFFF);
            image->SetBits(pixels.data(), 80, 40, false);
        }
        // Children named "sign" and "SIGN2" carry the text; "sig" and an
        // unnamed one do not.
        world.AddAnim("test/sign",
            MakeBakedTemplate({ { ImageRecord(&face, 0, 0, "sign"), ImageRecord(&second, 0, 50, "SIGN2"),
                ImageRecord(&near, 0, 100, "sig"), ImageRecord(&plain, 0, 150) } }));
        world.resources->AddLoadedFont("FONT_ROADSIGN", std::make_unique<FixedFont>());
        world.device->measureText = true;
    }

    // The images the anim drew, in order.
    std::vector<Image*> Drawn()
    {
        std::vector<Image*> images;
        for (const auto& draw : world.device->draws)
            images.push_back(draw.image);
        return images;
    }
    // The render targets set to a face image.
    int FacesDrawn(const RoadSign& sign)
    {
        int count = 0;
        for (const DeviceCall& call : world.device->CallsOf("SetRenderTarget"))
            count += call.image != nullptr && call.image == sign.mFaceImage;
        return count;
    }

    Image face { world.device };
    Image second { world.device };
    Image near { world.device };
    Image plain { world.device };
};

TEST_F(RoadSignTest, ChildrenNamedSignInAnyCaseShowTheTextFace)
{
    RoadSign sign("test/sign");
    sign.SetText("EXIT", "CITY");
    sign.Draw(world.device);
    ASSERT_NE(sign.mFaceImage, nullptr);
    EXPECT_EQ(sign.mFaceImage->GetWidth(), 80);
    EXPECT_EQ(sign.mFaceImage->GetHeight(), 40);
    // The two sign children show the face with the text, the others their
    // own pictures.
    const std::vector<Image*> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], sign.mFaceImage);
    EXPECT_EQ(drawn[1], sign.mFaceImage);
    EXPECT_EQ(drawn[2], &near);
    EXPECT_EQ(drawn[3], &plain);
    EXPECT_EQ(FacesDrawn(sign), 1) << "drawn once, for both children";
}

TEST_F(RoadSignTest, TheFaceCarriesBothLinesWithAShadowUnderEach)
{
    RoadSign sign("test/sign");
    sign.SetRadius(40);
    sign.SetText("EXIT", "CITY");
    Image* target = world.device->GetRenderTarget();
    sign.Draw(world.device);
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 4u);
    // 0.45 of the face's height, the next line a quarter radius lower;
    // each line centred, its grey shadow one pixel down and right.
    const struct {
        std::u16string text;
        int x;
        int y;
        uint32_t color;
    } expected[] = {
        { u"EXIT", 21, 19, Color(195, 195, 195).ToInt() },
        { u"EXIT", 20, 18, Color(0, 0, 0).ToInt() },
        { u"CITY", 21, 29, Color(195, 195, 195).ToInt() },
        { u"CITY", 20, 28, Color(0, 0, 0).ToInt() },
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].x, expected[i].x);
        EXPECT_EQ(texts[i].y, expected[i].y);
        EXPECT_EQ(texts[i].color, expected[i].color);
    }
    EXPECT_EQ(world.device->GetRenderTarget(), target) << "the target comes back";
}

TEST_F(RoadSignTest, AOneLineSignIsLoweredByATenthOfItsRadius)
{
    RoadSign sign("test/sign");
    sign.SetRadius(40);
    sign.SetText("EXIT", "");
    sign.Draw(world.device);
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, u"EXIT");
    EXPECT_EQ(texts[1].y, 22);
}

TEST_F(RoadSignTest, TheFaceIsDrawnOnceAndAgainAfterItsPixelsAreLost)
{
    RoadSign sign("test/sign");
    sign.SetText("EXIT", "");
    sign.Draw(world.device);
    sign.Draw(world.device);
    EXPECT_EQ(world.device->CallsOf("DrawString").size(), 2u) << "one line and its shadow, once";

    sign.mFaceImage->MarkBitsDirty();
    world.device->ClearLog();
    sign.Draw(world.device);
    EXPECT_EQ(FacesDrawn(sign), 1);
    EXPECT_EQ(world.device->CallsOf("DrawString").size(), 2u);
    EXPECT_FALSE(sign.mFaceImage->IsBitsDirty());
}

TEST_F(RoadSignTest, ASignChildWithoutAPictureGetsNoFace)
{
    RoadSign sign("test/sign");
    AnimLib::AnimCallbackInfo info;
    info.name = "sign";
    sign.PreDrawChild(world.device, &info);
    EXPECT_EQ(info.image, nullptr);
    EXPECT_EQ(sign.mFaceImage, nullptr);
    EXPECT_TRUE(world.device->CallsOf("SetRenderTarget").empty());
}

TEST_F(RoadSignTest, ASignStartsStillAndScrollsOffPastHalfTheBoard)
{
    auto* sign = new RoadSign("test/sign");
    sign->SetPosXY(-500, 300);
    board.AddObject(sign, true);
    sign->Update();
    EXPECT_EQ(sign->GetPos().x, -500.0f) << "no speed of its own";
    sign->SetScrollSpeed(-10.0f);
    sign->Update();
    EXPECT_EQ(sign->GetPos().x, -510.0f);
    EXPECT_EQ(sign->GetPos().y, 300.0f);
    EXPECT_FALSE(sign->IsDead());
    sign->Update();
    EXPECT_TRUE(sign->IsDead()) << "past -512";
}

} // namespace
