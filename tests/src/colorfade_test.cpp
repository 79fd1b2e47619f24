/*
 * Tests a colour fade widget that is placed in a game world's widget manager and driven by updates
 * and screen draws, as the application drives it. The fixture collects the ids the fade reports
 * through its listener, and the overlay lines it logs. The tests pin down one rule: an id is
 * reported only on the update after a draw showed the fade's end amount. A fade that is never
 * drawn therefore never reports. The last test checks the same rule through the screen flow.
 */
#include "src/colorfade.h"

#include "flow_fixture.h"
#include "support/game_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ColorFade;

using Box = std::tuple<int, int, int, int>;

// Turns a rect into a tuple, so that one EXPECT_EQ compares all four values and prints them.
Box BoxOf(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// At 0.05 per update, a fade goes from 0 to 1 in 20 updates.
constexpr float kRate = 0.05f;
// OverlayLines strips this prefix, leaving only the logged amount, such as "0.05".
constexpr const char* kOverlayLine = "ColorFade::DrawOverlay  mT=";

// Notes the ids it is told of.
class NotingListener final : public AppLib::FadeFXListener {
public:
    // Step clears this list, so it holds only the ids of one update.
    void FadeFXDone(std::uintptr_t id) override { done.push_back(id); }
    std::vector<std::uintptr_t> done;
};

// A fade in the widgets of a game world (1024 x 768), shown, updated and
// drawn as the application does it.
class ColorFadeTest : public ::testing::Test {
protected:
    // fade is declared after world, so it is built from the world's system once the world exists;
    // the listener is set before the fade joins the widgets.
    ColorFadeTest()
    {
        fade->mListener = &listener;
        world.app->mWidgetManager->AddWidget(fade);
    }
    // The fade is taken out of the widget manager before it is deleted, since the manager was
    // handed this pointer.
    ~ColorFadeTest() override
    {
        world.app->mWidgetManager->RemoveWidget(fade);
        delete fade;
    }

    // One update, then a draw of the screen when asked; the ids this
    // update reported.
    std::vector<std::uintptr_t> Step(bool draw = true)
    {
        listener.done.clear();
        world.app->mWidgetManager->UpdateFrame();
        // Step(false) leaves the last drawn amount in place, which is how a test separates
        // reaching the end from drawing it.
        if (draw)
            world.app->mWidgetManager->DrawScreen(world.device);
        return listener.done;
    }
    void Draw() { world.app->mWidgetManager->DrawScreen(world.device); }
    // Steps until a report, at most limit times; the reports and the
    // number of steps taken.
    std::vector<std::uintptr_t> StepUntilReported(int& steps, int limit = 100)
    {
        std::vector<std::uintptr_t> reported;
        // steps includes the step that reported; a fade out at kRate returns 21.
        for (steps = 0; reported.empty() && steps < limit;) {
            reported = Step();
            ++steps;
        }
        return reported;
    }
    std::vector<std::string> OverlayLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : world.fakes.system.logged) {
            // rfind from position 0 matches only at the start, so this works as a prefix test.
            if (line.rfind(kOverlayLine, 0) == 0)
                lines.push_back(line.substr(std::string(kOverlayLine).size()));
        }
        return lines;
    }

    GameWorld world;
    NotingListener listener;
    ColorFade* fade = new ColorFade(world.fakes.system);
};

using Ids = std::vector<std::uintptr_t>;

// GetWidgetAt not returning the fade means clicks pass through it to the widgets below.
TEST_F(ColorFadeTest, StartsIdleAndClearOverTheWholeScreenWithoutTakingTheMouse)
{
    EXPECT_TRUE(fade->IsIdle());
    EXPECT_EQ(fade->GetAmount(), 0.0f);
    EXPECT_EQ(BoxOf(fade->GetRect()), Box(0, 0, 1024, 768));
    EXPECT_FALSE(fade->mMouseVisible);
    EXPECT_EQ(fade->mColor.ToInt(), 0xFF000000u);
    int x = 0;
    int y = 0;
    EXPECT_NE(world.app->mWidgetManager->GetWidgetAt(10, 10, x, y), fade);
}

// Updates 1 to 19 are each drawn, the last at 0.95; update 20 reaches 1 and sets the rate to 0
// without drawing, so it reports nothing; only after a draw does update 21 report 42, and it
// reports it once.
TEST_F(ColorFadeTest, ACoverIsReportedOnTheUpdateAfterItWasDrawnComplete)
{
    fade->FadeOut(42, kRate);
    for (int update = 1; update <= 19; ++update) {
        EXPECT_TRUE(Step().empty()) << update;
        EXPECT_LT(fade->GetAmount(), 1.0f) << update;
    }
    EXPECT_FLOAT_EQ(fade->mDrawnT, 0.95f);
    EXPECT_TRUE(Step(false).empty()) << "the last draw showed 0.95";
    EXPECT_EQ(fade->GetAmount(), 1.0f) << "covered on update 20";
    EXPECT_EQ(fade->mRate, 0.0f);
    EXPECT_FALSE(fade->IsIdle());
    Draw();
    EXPECT_EQ(Step(), Ids({ 42 })) << "update 21";
    EXPECT_TRUE(fade->IsIdle());
    for (int update = 0; update < 5; ++update)
        EXPECT_TRUE(Step().empty()) << "once";
}

// Both rows run on the same fade, one after the other.
TEST_F(ColorFadeTest, AFadeStartedAtItsDrawnEndReportsOnTheNextUpdate)
{
    const struct {
        float amount;
        bool out;
        std::uintptr_t id;
    } cases[] = {
        { 1.0f, true, 9 },
        { 0.0f, false, 0 },
    };
    for (const auto& c : cases) {
        fade->SetAmount(c.amount);
        Draw();
        if (c.out)
            fade->FadeOut(c.id, kRate);
        else
            fade->FadeIn(c.id, kRate);
        EXPECT_EQ(Step(), Ids({ c.id })) << c.amount;
    }
}

// The amount reaches 1, but with no draw of it the fade never becomes idle.
TEST_F(ColorFadeTest, AFadeOutNeverDrawnNeverReports)
{
    // A hidden fade is not drawn; its update still runs.
    fade->SetVisible(false);
    fade->FadeOut(7, kRate);
    for (int update = 0; update < 100; ++update)
        EXPECT_TRUE(Step().empty());
    EXPECT_EQ(fade->GetAmount(), 1.0f);
    EXPECT_FALSE(fade->IsIdle());
}

// After the reversal the fade reports only the new id 0, never the 5 of the fade out it replaced.
TEST_F(ColorFadeTest, AFadeInDuringAFadeOutReversesFromTheAmountAndReportsOnlyItsOwnId)
{
    fade->FadeOut(5, kRate);
    for (int update = 0; update < 10; ++update)
        Step();
    const float reached = fade->GetAmount();
    fade->FadeIn(0, kRate);
    Step();
    EXPECT_FLOAT_EQ(fade->GetAmount(), reached - kRate);
    int steps = 0;
    EXPECT_EQ(StepUntilReported(steps), Ids({ 0 }));
    EXPECT_EQ(fade->GetAmount(), 0.0f);
    for (int update = 0; update < 5; ++update)
        EXPECT_TRUE(Step().empty());
}

// The rate is stored with its sign, yet 1 clears in 4 steps of 0.25; the fifth step reports.
TEST_F(ColorFadeTest, ANegativeRateStillFadesIn)
{
    fade->SetAmount(1.0f);
    fade->FadeIn(3, -0.25f);
    EXPECT_EQ(fade->mRate, -0.25f);
    EXPECT_EQ(fade->mState, AppLib::BaseFadeFX::kFadingIn);
    int steps = 0;
    EXPECT_EQ(StepUntilReported(steps), Ids({ 3 }));
    EXPECT_EQ(steps, 5) << "4 steps to clear, reported after the clear draw";
}

// The row 0.003 draws no fill but still records mDrawnT; 0.5 gives alpha 0x7F over the RGB 0A141E,
// which is 10, 20, 30.
TEST_F(ColorFadeTest, TheCoverIsTheColourAtTheAmountsAlphaAboveEverything)
{
    fade->mColor = Color(10, 20, 30, 0);
    const struct {
        float amount;
        bool fills;
        uint32_t color;
    } cases[] = {
        { 0.0f, false, 0 },
        { 0.003f, false, 0 },
        { 0.5f, true, 0x7F0A141E },
        { 1.0f, true, 0xFF0A141E },
    };
    for (const auto& c : cases) {
        world.device->ClearLog();
        // The draw mode is set to 1 first, so the check that the fill uses mode 0 means something.
        world.device->SetDrawMode(1);
        fade->SetAmount(c.amount);
        Draw();
        const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
        ASSERT_EQ(fills.size(), c.fills ? 1u : 0u) << c.amount;
        EXPECT_EQ(fade->mDrawnT, c.amount);
        if (!c.fills)
            continue;
        EXPECT_EQ(fills[0].color, c.color);
        EXPECT_EQ(fills[0].drawMode, 0);
        EXPECT_EQ(BoxOf(fills[0].destination), Box(0, 0, 1024, 768));
        EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu) << "white after";
    }
}

// The marker defers its overlay with 99999 and the fade has z order 100, yet the cover's fill
// comes second, so it is painted over the marker.
TEST_F(ColorFadeTest, TheCoverLiesInTheOverlayPassAboveOtherOverlays)
{
    // A widget whose overlay fills first.
    struct Marker : AppLib::Widget {
        void Draw(IGraphicsDevice*) override { DeferOverlay(99999); }
        void DrawOverlay(IGraphicsDevice* device, int) override { device->FillRect(1, 2, 3, 4); }
    } marker;
    fade->SetZOrder(100);
    world.app->mWidgetManager->AddWidget(&marker);
    fade->SetAmount(1.0f);
    world.device->ClearLog();
    Draw();
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(BoxOf(fills[0].destination), Box(1, 2, 3, 4));
    EXPECT_EQ(BoxOf(fills[1].destination), Box(0, 0, 1024, 768));
    world.app->mWidgetManager->RemoveWidget(&marker);
}

TEST_F(ColorFadeTest, EveryDrawOfARunningFadeIsLoggedAndTheFirstAfterIt)
{
    // Whatever an earlier fade of the process logged last, a drawn idle
    // fade has logged its rate of 0.
    Draw();
    world.fakes.system.logged.clear();
    Draw();
    EXPECT_TRUE(OverlayLines().empty()) << "idle";

    fade->FadeOut(1, kRate);
    int steps = 0;
    StepUntilReported(steps);
    // The 20 lines are the draws after updates 1 to 19 (0.05 to 0.95) and the draw after update 20
    // ("1.00"); a further idle draw adds none.
    EXPECT_EQ(steps, 21);
    const std::vector<std::string> lines = OverlayLines();
    ASSERT_EQ(lines.size(), 20u) << "19 running draws and the first after the end";
    EXPECT_EQ(lines.front(), "0.05");
    EXPECT_EQ(lines[18], "0.95");
    EXPECT_EQ(lines.back(), "1.00");
    Draw();
    EXPECT_EQ(OverlayLines().size(), 20u);
}

// The screen flow swaps screens only under a cover drawn complete.
TEST_F(FlowTest, AScreenIsReplacedOnlyAfterTheCompleteCoverWasDrawn)
{
    world.ShowTitle();
    app.mCurrentScreen = AppLib::SCREEN_TITLE;
    app.mScreenQueue = { AppLib::SCREEN_GAME };
    app.FadeOut(app.mTitleScreen);
    EXPECT_TRUE(app.mFadeFX->mVisible);

    bool coverDrawn = false;
    int frames = 0;
    for (; app.mTitleScreen && frames < 100; ++frames) {
        app.Update();
        // The loop breaks before drawing once the title is gone, so frames counts the updates up
        // to the replacement.
        if (!app.mTitleScreen)
            break;
        world.device->ClearLog();
        app.Draw(world.device);
        for (const DeviceCall& fill : world.device->CallsOf("FillRect"))
            coverDrawn = coverDrawn
                || (fill.color == 0xFF000000u && BoxOf(fill.destination) == Box(0, 0, 1024, 768));
        // The opaque black full-screen fill first appears on the 20th draw, where frames is 19.
        EXPECT_EQ(coverDrawn, frames == 19) << "the cover is complete on the 20th draw";
    }
    EXPECT_TRUE(coverDrawn);
    EXPECT_EQ(frames, 20) << "replaced in the update after the complete cover";
    ASSERT_NE(app.mBoard, nullptr);
    EXPECT_EQ(app.mFadeFX->mState, AppLib::BaseFadeFX::kFadingIn);
    app.DoDeferredDeletes();
}

} // namespace
