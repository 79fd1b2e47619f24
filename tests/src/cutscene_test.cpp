/*
 * Checks the Cutscene widget on a 1366 × 768 screen. A named cutscene silences earlier sound and
 * plays its anim to the end. It then starts the screen flow's fade-out, stops sound and records
 * itself as seen, in that order. The fixture builds a five-frame movie from a 4 × 4 white picture,
 * the skip button's three-label anim and font, and a sound manager that notes at each stop how far
 * the ending has got. Other tests cover empty and missing names, keys, clicks and pad releases
 * that call up or use the skip button, the button's three-second timeout and the black side bars.
 */
#include "src/cutscene.h"

#include "appframework/image.h"
#include "flow_fixture.h"
#include "src/animbuttonwidget.h"
#include "support/anim_fixtures.h"
#include "support/fake_sound.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr const char* kMovie = "images/cutscenes/DC_Cutscene.swf";
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr int kMouseLeft = 1;

// Notes, at every request to stop sounds, whether the screen flow had
// already been told and whether the cutscene was already seen.
class NotingSoundManager : public FakeSoundManager {
public:
    void StopSound(int id) override
    {
        // Each callback is optional; until the fixture sets it, a stop records false for that
        // check.
        stops.push_back({ id, fadeStarted && fadeStarted(), seen && seen() });
        FakeSoundManager::StopSound(id);
    }

    struct Stop {
        int id;
        bool afterScreenDone;
        bool afterSeen;
    };
    std::vector<Stop> stops;
    std::function<bool()> fadeStarted;
    std::function<bool()> seen;
};

// The flow world on a screen of 1366 x 768 with a cutscene anim of the
// given frames (one an update at 100 frames a second) and stage width, the
// skip button's anim and font and the text "skip".
class CutsceneTest : public ::testing::Test {
protected:
    CutsceneTest()
        : picture(world.device)
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        // Because sounds is destroyed before world, the destructor body sets this pointer back to
        // null first.
        world.fakes.system.soundManager = &sounds;
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_BIG", std::make_unique<FixedFont>());
        GameWorld::AddStrings("skip=SKIP\n");
        std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 4, 4, false);
        world.AddAnim("images/lab/button_done.m5k", ButtonTemplate());
        // The default movie has five frames on a stage 566 wide, so it ends after five updates.
        AddMovie(5, 566);
        // The callbacks capture the fixture, so each stop reads the live fade-out count and seen
        // list at that moment.
        sounds.fadeStarted = [this] { return FadeOuts() > 0; };
        sounds.seen = [this] { return world.Profile().HasSeenCutscene(kMovie); };
    }
    ~CutsceneTest() override
    {
        // Each shown cutscene is taken out of the widget manager before it is deleted, so the
        // manager keeps no pointer to freed memory.
        for (Cutscene* cutscene : made) {
            world.Widgets().RemoveWidget(cutscene);
            delete cutscene;
        }
        world.fakes.system.soundManager = nullptr;
    }

    void AddMovie(int frames, int stageWidth, float frameRate = 100.0f)
    {
        // Every frame shows the same picture at the origin; tests that call AddMovie again
        // register a new anim under kMovie before showing the cutscene.
        std::vector<AnimLib::AnimFrame> shown(static_cast<size_t>(frames));
        for (AnimLib::AnimFrame& frame : shown)
            frame.push_back(ImageRecord(&picture, 0, 0));
        auto movie = MakeBakedTemplate(std::move(shown));
        movie->mRect = { 0, 0, stageWidth, 400 };
        movie->mFrameRate = frameRate;
        movie->mDefaultFrameRate = frameRate;
        world.AddAnim(kMovie, std::move(movie));
    }
    std::unique_ptr<AnimLib::Anim> ButtonTemplate()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const char* label : { "regular", "highlight", "pressed" }) {
            // Each label covers one frame, so regular, highlight and pressed are frames 0, 1 and
            // 2.
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ ImageRecord(&picture, 0, 0) });
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }

    // Made with the movie's name, added to the widgets and focused, as the
    // application shows a queued cutscene.
    Cutscene* Show(const std::string& name = kMovie)
    {
        auto* cutscene = new Cutscene(&world.App(), name, true);
        made.push_back(cutscene);
        world.Widgets().AddWidget(cutscene);
        world.Widgets().SetFocus(cutscene);
        return cutscene;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    int FadeOuts() const
    {
        const std::vector<std::string>& logged = world.fakes.system.logged;
        // Each fade-out of the screen flow logs this line once, so the count tells how many times
        // the flow was told.
        return static_cast<int>(std::count(logged.begin(), logged.end(), "GameApp::FadeOut begins"));
    }
    void Click()
    {
        world.Widgets().MouseDown(100, 100, kMouseLeft, 1);
        world.Widgets().MouseUp(100, 100, kMouseLeft);
    }

    FlowWorld world;
    NotingSoundManager sounds;
    Image picture;
    std::vector<Cutscene*> made;
};

TEST_F(CutsceneTest, AtItsEndTheFlowIsToldThenSoundsStopThenItIsSeenUnderItsLowerCasedName)
{
    Cutscene* cutscene = Show();
    ASSERT_NE(cutscene->mAnim, nullptr);
    EXPECT_EQ(cutscene->mName, "images/cutscenes/dc_cutscene.swf");
    EXPECT_EQ(cutscene->GetRect().width, kWidth);
    ASSERT_EQ(sounds.stops.size(), 1u) << "a named cutscene silences what played before it";
    EXPECT_EQ(sounds.stops[0].id, 0);

    // Three updates leave two frames to play; the fifth update reaches the last frame and ends the
    // cutscene.
    Update(3);
    EXPECT_FALSE(cutscene->mDone);
    EXPECT_EQ(FadeOuts(), 0);
    Update(2);
    EXPECT_TRUE(cutscene->mDone) << "five frames, one an update";
    EXPECT_EQ(FadeOuts(), 1);
    ASSERT_EQ(sounds.stops.size(), 2u);
    EXPECT_EQ(sounds.stops[1].id, 0);
    // The second stop came after the fade-out began but before the name was added to the seen
    // list.
    EXPECT_TRUE(sounds.stops[1].afterScreenDone);
    EXPECT_FALSE(sounds.stops[1].afterSeen);
    // The seen list stores the lower-cased name set in the constructor.
    EXPECT_EQ(world.Profile().GetList("seencutscenes"), std::vector<std::string>({ "images/cutscenes/dc_cutscene.swf" }));

    // Done, it no longer plays on.
    const int frame = cutscene->mAnim->GetFrame();
    Update(5);
    EXPECT_EQ(cutscene->mAnim->GetFrame(), frame);
    EXPECT_EQ(FadeOuts(), 1);
}

TEST_F(CutsceneTest, AnEmptyNameHasNoAnimStopsNoSoundAndKeepsAHiddenSkipButton)
{
    // An empty name loads nothing and stops no sound, yet it still builds the skip button as a
    // hidden child.
    Cutscene* cutscene = Show("");
    EXPECT_EQ(cutscene->mAnim, nullptr);
    EXPECT_TRUE(sounds.stops.empty());
    ASSERT_NE(cutscene->mSkipButton, nullptr);
    EXPECT_EQ(cutscene->mSkipButton->mParent, cutscene);
    EXPECT_FALSE(cutscene->mSkipButton->mVisible);
    // The skip button sits in the bottom-right corner.
    const Rect button = cutscene->mSkipButton->GetRect();
    // The right edge is 20 and the bottom edge 40 in from the screen's edges.
    EXPECT_EQ(button.x + button.width, kWidth - 20);
    EXPECT_EQ(button.y + button.height, kHeight - 40);
    EXPECT_EQ(WStringToUtf8(cutscene->mSkipButton->mLabel), "SKIP");

    Update(10);
    // Without an anim, skipping neither ends the cutscene nor starts a fade-out, and Draw makes no
    // device calls.
    cutscene->ButtonClick(Cutscene::kSkipButtonId);
    EXPECT_FALSE(cutscene->mDone);
    EXPECT_EQ(FadeOuts(), 0);
    world.device->ClearLog();
    cutscene->Draw(world.device);
    EXPECT_TRUE(world.device->calls.empty());
}

TEST_F(CutsceneTest, ANamedCutsceneWhoseAnimDoesNotLoadEndsOnItsFirstUpdate)
{
    Cutscene* cutscene = Show("images/cutscenes/missing.swf");
    EXPECT_EQ(cutscene->mAnim, nullptr);
    EXPECT_FALSE(cutscene->mDone);
    // The missing anim is only acted on at update time: the first update marks the cutscene done
    // and fades out, and later updates do not repeat it.
    Update();
    EXPECT_TRUE(cutscene->mDone);
    EXPECT_EQ(FadeOuts(), 1);
    Update(5);
    EXPECT_EQ(FadeOuts(), 1);
}

class CutsceneKeyTest : public CutsceneTest, public ::testing::WithParamInterface<char16_t> { };

TEST_P(CutsceneKeyTest, TheFirstKeyShowsSkipWithTheFocusAndEnterOrEscapeThenSkip)
{
    Cutscene* cutscene = Show();
    EXPECT_TRUE(cutscene->KeyChar(GetParam())) << "the first key, whichever, only shows";
    EXPECT_TRUE(cutscene->mSkipButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, cutscene->mSkipButton);
    EXPECT_FALSE(cutscene->mDone);
    EXPECT_TRUE(cutscene->KeyChar(u'a'));
    EXPECT_FALSE(cutscene->mDone) << "other keys do nothing";

    // Sent through the widget manager, the key goes to the now-focused skip button, which ends the
    // cutscene, stops its anim, fades out and marks it seen.
    world.Widgets().KeyChar(GetParam());
    EXPECT_TRUE(cutscene->mDone);
    EXPECT_TRUE(cutscene->mAnim->IsStopped());
    EXPECT_EQ(FadeOuts(), 1);
    EXPECT_TRUE(world.Profile().HasSeenCutscene(kMovie));
}

// Runs the key test once with Enter (13) and once with Escape (27).
INSTANTIATE_TEST_SUITE_P(EnterOrEscape, CutsceneKeyTest, ::testing::Values(kEnter, kEscape));

TEST_F(CutsceneTest, WithSkipOnClickAClickEndsItWhileAKeyOnlyShowsSkip)
{
    Cutscene* cutscene = Show();
    cutscene->mSkipOnClick = true;
    // A release without a press on the cutscene counts for nothing.
    cutscene->MouseUp(10, 10, kMouseLeft);
    EXPECT_FALSE(cutscene->mSkipButton->mVisible);
    world.Widgets().KeyChar(u'a');
    EXPECT_TRUE(cutscene->mSkipButton->mVisible);
    EXPECT_FALSE(cutscene->mDone);
    // The press sets mMousePressed, so the release that follows counts as a click and, with skip
    // on click, ends the cutscene.
    Click();
    EXPECT_TRUE(cutscene->mMousePressed);
    EXPECT_TRUE(cutscene->mDone);
    EXPECT_EQ(FadeOuts(), 1);

    // Without it a click only calls the skip button up.
    Cutscene* other = Show();
    Click();
    EXPECT_TRUE(other->mSkipButton->mVisible);
    EXPECT_FALSE(other->mDone);
}

TEST_F(CutsceneTest, APadReleaseCountsAsAClick)
{
    Cutscene* cutscene = Show();
    // Releasing pad 0's button 2 sets the pressed flag and then acts like the release of a click.
    cutscene->JoyButtonUp(0, 2);
    EXPECT_TRUE(cutscene->mMousePressed);
    EXPECT_TRUE(cutscene->mSkipButton->mVisible);
    EXPECT_FALSE(cutscene->mDone);

    Cutscene* skipping = Show();
    skipping->mSkipOnClick = true;
    skipping->JoyButtonUp(0, 2);
    EXPECT_TRUE(skipping->mDone);
}

TEST_F(CutsceneTest, ThreeSecondsWithoutInputHideSkipAndGiveTheFocusBack)
{
    // At one frame a second the ten frames outlast all 651 updates of 0.01 s here, so only the
    // skip timer changes state.
    AddMovie(10, 566, 1.0f);
    Cutscene* cutscene = Show();
    world.Widgets().KeyChar(u'a');
    Update(300);
    EXPECT_TRUE(cutscene->mSkipButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, cutscene->mSkipButton);
    Update();
    EXPECT_FALSE(cutscene->mSkipButton->mVisible) << "3 s are 301 steps of 0.01 s in floats";
    EXPECT_EQ(world.Widgets().mFocusWidget, cutscene);
    EXPECT_FALSE(cutscene->mDone);

    // Called up again, the time starts again.
    world.Widgets().KeyChar(u'a');
    // After 150 updates ShowSkipButton starts the three seconds again, so 200 more, 350 since the
    // key, still leave the button shown.
    Update(150);
    cutscene->ShowSkipButton();
    Update(200);
    EXPECT_TRUE(cutscene->mSkipButton->mVisible);
}

// The stage width, whether the bars are drawn, the fills expected.
using BarCase = std::tuple<int, bool, std::vector<std::tuple<int, int, int, int>>>;

class CutsceneBarsTest : public CutsceneTest, public ::testing::WithParamInterface<BarCase> { };

TEST_P(CutsceneBarsTest, AStageNarrowerThanTheScreenGetsBlackBarsBesideIt)
{
    // For a 566-wide stage on the 1366 screen each bar is (1366 − 566) / 2 = 400 wide: one at x 0
    // and one at 400 + 566 = 966, both full height.
    const auto& [stageWidth, bars, fills] = GetParam();
    AddMovie(5, stageWidth);
    Cutscene* cutscene = Show();
    cutscene->mDrawSideBars = bars;
    world.device->ClearLog();
    cutscene->Draw(world.device);

    std::vector<std::tuple<int, int, int, int>> drawn;
    for (const DeviceCall& fill : world.device->CallsOf("FillRect")) {
        // Every fill is opaque black.
        EXPECT_EQ(fill.color, 0xFF000000u);
        drawn.emplace_back(fill.destination.x, fill.destination.y, fill.destination.width, fill.destination.height);
    }
    EXPECT_EQ(drawn, fills);
    // The anim's origin at the screen's centre, untinted.
    ASSERT_EQ(world.device->draws.size(), 1u);
    EXPECT_EQ(world.device->draws[0].color, 0xFFFFFFFFu);
    const std::vector<DeviceCall> images = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(images.size(), 1u);
    // The matrix entries checked are its x and y offsets, which put the anim at the screen's
    // centre, 683 by 384.
    EXPECT_FLOAT_EQ(images[0].matrix.m[2], 683.0f);
    EXPECT_FLOAT_EQ(images[0].matrix.m[5], 384.0f);
    // After drawing, the device colour is opaque white again.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

// A stage wider than the screen, or bars turned off, gives no fills.
INSTANTIATE_TEST_SUITE_P(Stages, CutsceneBarsTest,
    ::testing::Values(BarCase { 566, true, { { 0, 0, 400, 768 }, { 966, 0, 400, 768 } } },
        BarCase { 1400, true, {} }, BarCase { 566, false, {} }));

} // namespace
