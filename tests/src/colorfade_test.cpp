#include "src/colorfade.h"

#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using AppLib::ColorFade;

// Notes the ids it is told of.
class NotingListener final : public AppLib::FadeFXListener {
public:
    void FadeFXDone(std::uintptr_t id) override { done.push_back(id); }
    std::vector<std::uintptr_t> done;
};

class ColorFadeTest : public ::testing::Test {
protected:
    ColorFadeTest() { fade.Resize(0, 0, 1024, 768); }

    // Updates, then draws when asked; the ids reported by this update.
    std::vector<std::uintptr_t> Step(bool draw = true)
    {
        listener.done.clear();
        fade.Update();
        if (draw)
            fade.Draw(&device);
        return listener.done;
    }

    RecordingGraphicsDevice device;
    NotingListener listener;
    ColorFade fade { &device, &listener };
};

TEST_F(ColorFadeTest, ACoverIsReportedOnTheUpdateAfterItWasDrawnComplete)
{
    fade.FadeOut(42, 0.05f);
    for (int update = 1; update <= 19; ++update) {
        EXPECT_TRUE(Step().empty()) << update;
        EXPECT_LT(fade.mAmount, 1.0f) << update;
    }
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(fade.mAmount, 1.0f) << "covered on update 20";
    EXPECT_EQ(Step(), std::vector<std::uintptr_t>({ 42 }));
    EXPECT_FALSE(fade.IsFading());
    EXPECT_TRUE(Step().empty()) << "once";
}

TEST_F(ColorFadeTest, ThePointerPassesThroughTheCover)
{
    EXPECT_FALSE(fade.mMouseVisible);
}

TEST_F(ColorFadeTest, AFadeNeverDrawnNeverReports)
{
    fade.FadeOut(7, 0.05f);
    for (int update = 0; update < 100; ++update)
        EXPECT_TRUE(Step(false).empty());
    EXPECT_EQ(fade.mAmount, 1.0f);
    EXPECT_TRUE(fade.IsFading());
}

TEST_F(ColorFadeTest, UncoveringReportsItsIdOnceClear)
{
    fade.mAmount = 1.0f;
    fade.FadeIn(0, 0.25f);
    int updates = 0;
    std::vector<std::uintptr_t> reported;
    while (reported.empty() && updates < 10) {
        reported = Step();
        ++updates;
    }
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(reported, std::vector<std::uintptr_t>({ 0 }));
    EXPECT_EQ(fade.mAmount, 0.0f);
}

TEST_F(ColorFadeTest, TheCoverIsTheColourAtTheAmountsShareOfItsAlpha)
{
    fade.mColor = Color(255, 255, 255, 255);
    const struct {
        float amount;
        int fills;
        uint32_t color;
    } cases[] = {
        { 0.0f, 0, 0 },
        { 0.5f, 1, 0x7FFFFFFF },
        { 1.0f, 1, 0xFFFFFFFF },
    };
    for (const auto& c : cases) {
        device.ClearLog();
        fade.mAmount = c.amount;
        fade.Draw(&device);
        const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
        ASSERT_EQ(static_cast<int>(fills.size()), c.fills) << c.amount;
        if (c.fills) {
            EXPECT_EQ(fills[0].color, c.color);
            EXPECT_EQ(fills[0].destination.width, 1024);
            EXPECT_EQ(fills[0].destination.height, 768);
        }
    }
}

} // namespace
