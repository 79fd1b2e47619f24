// The blimp sign: a plain object meeting nothing, its LED banner drawn into
// a render target of its own and handed to the anim's banner children, the
// scrolling message and blinking caption, the banner remade after its
// pixels are lost, and the end of its pass.

#include "src/vehicles/blimp.h"

#include "appframework/color.h"
#include "appframework/image.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Blimp;
using AppLib::GameObject;

// The banner pictures are 200 x 30; FixedFont's letters 10 wide.
constexpr int kWidth = 200;
constexpr int kHeight = 30;

// A rectangle as its left, top, width and height.
std::vector<int> Box(const Rect& rect)
{
    // Lays out a Rect as a vector so that whole rectangles can be compared in one EXPECT_EQ.
    return { rect.x, rect.y, rect.width, rect.height };
}

// Four 200 x 30 white pictures under the child names "textback", "TextBack2", "textbac" and
// "backtext", 40 pixels apart, plus a fixed-width font under FONT_BLIMP.
class BlimpTest : public BoardTest {
protected:
    BlimpTest()
    {
        for (auto* image : { &banner, &second, &shorter, &other }) {
            const std::vector<uint32_t> pixels(kWidth * kHeight, 0xFFFFFFFF);
            image->SetBits(pixels.data(), kWidth, kHeight, false);
        }
        FileBlimpAnim({ ImageRecord(&banner, 0, 0, "textback"), ImageRecord(&second, 0, 40, "TextBack2"),
            ImageRecord(&shorter, 0, 80, "textbac"), ImageRecord(&other, 0, 120, "backtext") });
        world.resources->AddLoadedFont("FONT_BLIMP", std::make_unique<FixedFont>());
        world.device->measureText = true;
    }

    // The blimp's anim: 60 frames of the pictures, a second at 60 frames a
    // second, the last ending the pass.
    void FileBlimpAnim(const std::vector<AnimLib::AnimObjectRecord>& pictures)
    {
        std::vector<AnimLib::AnimFrame> frames(60, pictures);
        frames.back().push_back(EndRecord());
        world.AddAnim("images/vehicles/City_BalloonSign.m5k", MakeBakedTemplate(std::move(frames)));
    }
    Blimp* AddBlimp()
    {
        // Created through the object factory and placed at (300, 200) before it joins the board.
        auto* blimp = dynamic_cast<Blimp*>(AppLib::GetObjectFactory().CreateObjectByName("Blimp", true, false));
        EXPECT_NE(blimp, nullptr);
        blimp->SetPosXY(300, 200);
        board.AddObject(blimp, true);
        return blimp;
    }
    // The images the anim drew, in order.
    std::vector<Image*> Drawn()
    {
        std::vector<Image*> images;
        for (const auto& draw : world.device->draws)
            images.push_back(draw.image);
        return images;
    }
    // The calls made while the render target was the blimp's.
    std::vector<DeviceCall> BannerCalls(const Blimp& blimp)
    {
        std::vector<DeviceCall> calls;
        bool inBanner = false;
        for (const DeviceCall& call : world.device->calls) {
            // Each SetRenderTarget opens or closes a span. A call counts only while the last
            // target set was the blimp's, and setting a null target ends the span too.
            if (call.op == "SetRenderTarget")
                inBanner = call.image != nullptr && call.image == blimp.mRenderTarget;
            else if (inBanner)
                calls.push_back(call);
        }
        return calls;
    }
    // Each switch to the blimp's target is one banner redraw.
    int BannersDrawn(const Blimp& blimp)
    {
        int count = 0;
        for (const DeviceCall& call : world.device->CallsOf("SetRenderTarget"))
            count += call.image != nullptr && call.image == blimp.mRenderTarget;
        return count;
    }

    Image banner { world.device };
    Image second { world.device };
    Image shorter { world.device };
    Image other { world.device };
};

TEST_F(BlimpTest, ItIsAPlainObjectThatGoesAtTheEndOfItsPass)
{
    Blimp* blimp = AddBlimp();
    EXPECT_EQ(blimp->mFlags, 0u);
    EXPECT_EQ(blimp->mCollisionType, GameObject::COLLISION_NONE);
    // The message moves left 3 pixels at each scroll step, as the scroll test shows.
    EXPECT_EQ(blimp->mScrollStep, -3);
    // A pass of one second: it goes on the update that reaches its end.
    int updates = 0;
    // The 200-update limit ends the loop if the blimp never dies.
    while (!blimp->IsDead() && updates < 200) {
        world.Update();
        ++updates;
    }
    // The end falls near the hundredth update, with one update of slack either way.
    EXPECT_GE(updates, 99);
    EXPECT_LE(updates, 101);
}

// The strings are process-wide: only this test adds them.
TEST_F(BlimpTest, ItsTextsAreItsStringsAndEmptyWithoutThem)
{
    // Without the strings, both texts are empty.
    Blimp* plain = AddBlimp();
    EXPECT_EQ(plain->mCaption, "");
    EXPECT_EQ(plain->mMessage, "");
    // A blimp made after the strings are added reads them.
    world.AddStrings("blimpcaption=EAT\nblimpmessage=AT JOE'S\n");
    Blimp* blimp = AddBlimp();
    EXPECT_EQ(blimp->mCaption, "EAT");
    EXPECT_EQ(blimp->mMessage, "AT JOE'S");
}

TEST_F(BlimpTest, ChildrenNamedTextbackInAnyCaseShowTheBannerAndOthersTheirPictures)
{
    Blimp* blimp = AddBlimp();
    // The first Draw makes the render target.
    blimp->Draw(world.device);
    ASSERT_NE(blimp->mRenderTarget, nullptr);
    EXPECT_EQ(blimp->mRenderTarget->GetName(), "blimp rt");
    EXPECT_EQ(blimp->mRenderTarget->GetWidth(), kWidth);
    EXPECT_EQ(blimp->mRenderTarget->GetHeight(), kHeight);
    EXPECT_EQ(blimp->mScrollX, kWidth) << "the message starts at the right edge";
    const std::vector<Image*> drawn = Drawn();
    // "textback" and "TextBack2" match "textback" ignoring case, with a trailing character
    // allowed, so they show the target. "textbac" and "backtext" don't match, so they show their
    // own pictures.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], blimp->mRenderTarget);
    EXPECT_EQ(drawn[1], blimp->mRenderTarget);
    EXPECT_EQ(drawn[2], &shorter);
    EXPECT_EQ(drawn[3], &other);
    EXPECT_EQ(BannersDrawn(*blimp), 1) << "drawn once, for both children";
}

TEST_F(BlimpTest, WithoutABannerThereIsNoTargetAndNoScroll)
{
    // The only named child in this anim is "textbac", which doesn't match, so there is no banner.
    FileBlimpAnim({ ImageRecord(&shorter, 0, 0, "textbac"), ImageRecord(&other, 0, 40) });
    Blimp* blimp = AddBlimp();
    for (int i = 0; i < 20; ++i) {
        blimp->Draw(world.device);
        world.Update();
    }
    EXPECT_EQ(blimp->mRenderTarget, nullptr);
    // With no banner, the message never scrolls and the blink never counts.
    EXPECT_EQ(blimp->mScrollX, 0);
    EXPECT_EQ(blimp->mBlinkCounter, 0);
}

TEST_F(BlimpTest, OnceTheBannerShowsTheMessageMovesThreePixelsLeftEveryFiveUpdates)
{
    Blimp* blimp = AddBlimp();
    // Three updates run before any Draw, so there is no target yet and no step.
    world.Update(3);
    EXPECT_EQ(blimp->mBlinkCounter, 0) << "no scroll before the banner shows";
    blimp->Draw(world.device);
    std::vector<int> scrolls;
    // After the first Draw makes the banner, steps land on updates 1, 6 and 11: one at once, then
    // one every fifth update.
    for (int update = 1; update <= 11; ++update) {
        const int before = blimp->mScrollX;
        world.Update();
        if (blimp->mScrollX != before) {
            EXPECT_EQ(blimp->mScrollX, before - 3);
            // Each step flags a redraw of the banner.
            EXPECT_TRUE(blimp->mRedraw);
            scrolls.push_back(update);
        }
    }
    EXPECT_EQ(scrolls, (std::vector<int> { 1, 6, 11 }));
    EXPECT_EQ(blimp->mBlinkCounter, 3) << "each step counts toward the blink";
}

TEST_F(BlimpTest, ARedrawFillsWritesTheBlinkingCaptionClipsTheMessageAndLaysTheGrid)
{
    Blimp* blimp = AddBlimp();
    blimp->mCaption = "EAT";
    blimp->mMessage = "HOT";
    blimp->Draw(world.device);
    // Kept so the test can check that the banner draw hands back the screen.
    Image* screen = world.device->GetRenderTarget();
    // A non-zero origin must not shift the banner, which is drawn at origin 0 and must leave this
    // origin as it was.
    world.device->mOriginX = 7;
    world.device->mOriginY = 9;
    // Caption hidden at counts 0 to 2 of every ten, shown from 3 on.
    for (const int counter : { 0, 13 }) {
        SCOPED_TRACE(counter);
        world.device->ClearLog();
        blimp->mBlinkCounter = counter;
        // The scroll is fixed and a redraw is forced, so each pass draws the banner.
        blimp->mScrollX = 50;
        blimp->mRedraw = true;
        blimp->Draw(world.device);
        const std::vector<DeviceCall> calls = BannerCalls(*blimp);
        ASSERT_FALSE(calls.empty());
        // The redraw opens by filling the whole banner black.
        EXPECT_EQ(calls[0].op, "FillRect");
        EXPECT_EQ(Box(calls[0].destination), (std::vector<int> { 0, 0, kWidth, kHeight }));
        EXPECT_EQ(calls[0].color, Color(0, 0, 0).ToInt());
        EXPECT_EQ(calls[0].originX, 0);

        std::vector<DeviceCall> texts;
        std::vector<DeviceCall> clips;
        int columns = 0;
        int rows = 0;
        // Sorts the banner calls into text draws, clip rects, one-pixel full-height columns and
        // one-pixel full-width rows.
        for (const DeviceCall& call : calls) {
            if (call.op == "DrawString")
                texts.push_back(call);
            if (call.op == "SetClipRect")
                clips.push_back(call);
            if (call.op == "FillRect" && call.destination.height == kHeight && call.destination.width == 1)
                ++columns;
            if (call.op == "FillRect" && call.destination.width == kWidth && call.destination.height == 1)
                ++rows;
        }
        // gap 20, left = 20 + 16 + 30 for the caption's three letters.
        ASSERT_EQ(texts.size(), counter == 13 ? 2u : 1u);
        // At count 13 the caption shows in magenta at (20, 22).
        if (counter == 13) {
            EXPECT_EQ(texts[0].text, u"EAT");
            EXPECT_EQ(texts[0].x, 20);
            EXPECT_EQ(texts[0].y, 22);
            EXPECT_EQ(texts[0].color, Color(255, 0, 255).ToInt());
        }
        EXPECT_EQ(texts.back().text, u"HOT");
        // The message sits at its scroll of 50 plus the 66 pixels where the message area starts.
        EXPECT_EQ(texts.back().x, 50 + 66);
        EXPECT_EQ(texts.back().y, 22);
        ASSERT_EQ(clips.size(), 1u);
        // The clip keeps the message to x 66 and to the right, 134 wide, so it never draws over
        // the caption.
        EXPECT_EQ(Box(clips[0].destination), (std::vector<int> { 66, 0, kWidth - 66, kHeight }));
        EXPECT_EQ(world.device->CallsOf("ClearClipRect").size(), 1u);
        // Lines of one pixel every three: columns from 0, rows from 2.
        EXPECT_EQ(columns, 67);
        // Columns at 0, 3, ..., 198 make 67; rows at 2, 5, ..., 29 make 10.
        EXPECT_EQ(rows, 10);

        // After the banner is drawn, the screen target and the origin (7, 9) are back, and mRedraw
        // is cleared.
        EXPECT_EQ(world.device->GetRenderTarget(), screen) << "the target comes back";
        EXPECT_EQ(world.device->mOriginX, 7);
        EXPECT_EQ(world.device->mOriginY, 9);
        EXPECT_FALSE(blimp->mRedraw);
    }

    world.device->ClearLog();
    // A Draw with mRedraw clear and nothing moved skips the banner.
    blimp->Draw(world.device);
    EXPECT_EQ(BannersDrawn(*blimp), 0) << "nothing moved, nothing redrawn";
}

TEST_F(BlimpTest, ABannerWhosePixelsWereLostIsRemadeAndRedrawn)
{
    Blimp* blimp = AddBlimp();
    blimp->mMessage = "HOT";
    blimp->Draw(world.device);
    blimp->mScrollX = 40;
    // Marks the target's pixels as lost.
    blimp->mRenderTarget->MarkBitsDirty();
    world.device->ClearLog();
    // The next Draw redraws the banner once and clears the dirty flag, keeping the banner's size
    // and the scroll.
    blimp->Draw(world.device);
    EXPECT_EQ(BannersDrawn(*blimp), 1);
    EXPECT_FALSE(blimp->mRenderTarget->IsBitsDirty());
    EXPECT_EQ(blimp->mRenderTarget->GetWidth(), kWidth);
    EXPECT_EQ(blimp->mScrollX, 40) << "the message keeps its place";
    // The anim's first draw shows the remade target.
    EXPECT_EQ(Drawn().front(), blimp->mRenderTarget);
}

} // namespace
