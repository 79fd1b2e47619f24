/*
 * Tests the screen shown after a run ends: its two text lines, its two buttons and where they send
 * the screen queue, the ghost built from the run's limbs and how it drifts, and the distortion
 * pass over the background. Each test builds a DeathScreenTest fixture whose FlowWorld holds the
 * levels, strings, fonts, anims and profile values the screen reads. Show goes through the
 * application's ShowDeathScreen, Update advances the widget manager one frame at a time, and
 * DrawAll records the device calls of one full draw. Tests that show the screen twice kill it
 * between the shows, and the destructor kills the last one.
 */
#include "src/deathscreen.h"

#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "flow_fixture.h"
#include "src/animbuttonwidget.h"
#include "src/krelhead.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"
#include "support/helmet_anim.h"
#include "support/image_fixtures.h"
#include "support/test_objects.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// The ghost's goals are checked as fractions of this screen size, for example 0.8 * 1366 across
// and 0.5 * 768 down.
constexpr int kWidth = 1366;
constexpr int kHeight = 768;
// Upper bound that the ghost test applies to both wobble phases on every frame.
constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);
// Registered in the constructor with the "bgdone" group and registered again without it by the
// test that turns the distortion off.
constexpr const char* kScreenAnim = "images/ui/deathscreen.m5k";

// Turns a rect into a tuple so that one EXPECT_EQ compares all four fields and prints them when it
// fails.
std::tuple<int, int, int, int> BoxOf(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// One level of two sublevels, the second with its progress text, which
// holds a number field.
std::string DeathLevels()
{
    // gameoverlevel takes the sublevel's progress text through %s, and that text takes the number
    // through %d, which nests into "Reached Reef 2".
    GameWorld::AddStrings("progress_reef_b=Reef %d\ngameoverlevel=Reached %s\ngetfurther=Get further\n"
                          "gameoverendless=Wave %d\ngameoverendlesshighest=Best %d\nmainmenu=MENU\n"
                          "spendyourshells=SPEND\n");
    // Sublevel "b" has index 1, the index the fixture's profile stores, so it is the one the death
    // screen names.
    return "<script name=\"normal\" />\n<script name=\"endless\" />\n"
           "<level name=\"reef\">\n"
           "  <sublevel name=\"a\" checkpoint=\"yes\" />\n"
           "  <sublevel name=\"b\" progressbartext=\"progress_reef_b\" />\n"
           "</level>\n";
}

// The ghost's head: it notes the render target it was drawn into.
class GhostHead : public Krelhead {
public:
    // Notes the target before drawing, so a test can tell whether the head was drawn into the
    // creature target and how often.
    void Draw(IGraphicsDevice* device) override
    {
        drawnInto.push_back(device->GetRenderTarget());
        Krelhead::Draw(device);
    }
    std::vector<Image*> drawnInto;
};

// The flow world on a screen of 1366 x 768 with what the death screen
// shows: its anim (the background, the group "bgdone", the headings "en"
// and "sp"), the particles ("idle"), both buttons' anims, the water's
// normal map, the fonts and the texts; the head and a limb kind
// "GhostLimb". The run ended with three limbs ("oldlegs"); the profile now
// lists one. The game has reached the reef's second sublevel.
class DeathScreenTest : public ::testing::Test {
protected:
    // The 8 x 8 blank PNG served at images/test/distort.png is the water normal map; the
    // distortion test expects it as the second image of the dual draw.
    DeathScreenTest()
        : world(DeathLevels(), { { "images/test/distort.png", BlankPng(8, 8) } })
        , anims(world)
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        world.device->measureText = true;
        // Both fonts are FixedFont, whose ten pixels a character give the text positions checked
        // in the text test.
        world.resources->AddLoadedFont("FONT_MENU_SEMISMALL", std::make_unique<FixedFont>());
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_BIG", std::make_unique<FixedFont>());
        world.resources->AddLoadedImage(
            "IMAGE_SHADER_WATER_DISTORT", app().GetImageIfPresent("images/test/distort"));
        anims.AddHead();
        // Built with the "bgdone" group, so the distortion pass is on unless a test registers the
        // anim again.
        world.AddAnim(kScreenAnim, ScreenTemplate(true));
        world.AddAnim("images/shellshop/shellshop_particles.m5k",
            MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0) } }, { { "idle", { 0, 1 } } }));
        // Both buttons draw anims.picture, which lets the draw-order test find the last button
        // face in the call log.
        for (const char* button : { "images/lab/button_done.m5k", "images/ui/tryagain.m5k" })
            world.AddAnim(button, ButtonTemplate());
        PlayerProfile& profile = world.Profile();
        // Three limbs in "oldlegs" but only one in "legtypes": the ghost test expects three limbs,
        // which shows that it is built from "oldlegs" and that "legtypes" is left alone.
        profile.SetList("oldlegs", { "ghostlimb", "ghostlimb", "ghostlimb" });
        profile.SetList("legtypes", { "ghostlimb" });
        // Level 0, sublevel 1 is the reef's second sublevel, which the screen shows as level 1 and
        // sublevel 2.
        profile.SetInt("lastlevelreached", 0);
        profile.SetInt("lastsublevelreached", 1);
    }
    ~DeathScreenTest() override
    {
        // Runs before the members are destroyed, so the screen is freed while the world, the
        // images and the object classes still exist.
        app().KillDeathScreen();
        app().DoDeferredDeletes();
    }

    // One frame: the background, then the empty "bgdone" group only when distorted, then the "en"
    // and "sp" groups, each holding the heading.
    std::unique_ptr<AnimLib::Anim> ScreenTemplate(bool distorted)
    {
        AnimLib::AnimFrame frame = { ImageRecord(&background, 0, 0) };
        if (distorted)
            frame.insert(frame.end(), { GroupStart("bgdone"), GroupEnd() });
        frame.insert(frame.end(), { GroupStart("en"), ImageRecord(&heading, 0, 0), GroupEnd(), GroupStart("sp"),
                                      ImageRecord(&heading, 0, 0), GroupEnd() });
        return MakeBakedTemplate({ frame }, {});
    }
    std::unique_ptr<AnimLib::Anim> ButtonTemplate()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const char* label : { "regular", "highlight", "pressed" }) {
            // Each label covers one frame starting at the current frame count, so "regular" is 0,
            // "highlight" is 1 and "pressed" is 2.
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ ImageRecord(&anims.picture, 0, 0) });
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }

    // Shown as the application shows it.
    DeathScreen* Show()
    {
        app().ShowDeathScreen();
        return app().mDeathScreen;
    }
    void Update(int count = 1)
    {
        // The ghost test treats 300 of these frames as 3 s.
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    GameApp& app() { return world.App(); }
    // Gives nullptr when the screen has no creature or when its creature is not a GhostHead.
    GhostHead* Ghost(DeathScreen* screen) { return dynamic_cast<GhostHead*>(screen->mCreature); }
    // The calls of the last draw of the whole screen, from the first of
    // the operation on.
    std::vector<DeviceCall> DrawAll(DeathScreen* screen)
    {
        // Clearing first leaves only this draw's calls in the log, which is also what CallsOf
        // reads afterwards.
        world.device->ClearLog();
        screen->DrawAll(world.device);
        return world.device->calls;
    }
    // Returns calls.size() when nothing matches, so tests compare against the size to mean absent;
    // "from" lets a search carry on past the previous step so that order is checked.
    static size_t IndexOf(const std::vector<DeviceCall>& calls, const std::string& op, size_t from = 0)
    {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].op == op)
                return i;
        return calls.size();
    }

    FlowWorld world;
    HelmetAnims anims;
    Image background { world.device };
    Image heading { world.device };
    // For the fixture's lifetime, "Krelhead" makes a GhostHead and "GhostLimb" makes a
    // LoggingLimb; the no-creature test overrides the head with a null factory.
    ScopedObjectClass headClass { "Krelhead", []() -> GameObject* { return new GhostHead(); } };
    ScopedObjectClass limbClass { "GhostLimb", []() -> GameObject* { return new LoggingLimb(); } };
};

// ---------------------------------------------------------------------------
// Texts

TEST_F(DeathScreenTest, TheTextsNameTheSublevelReachedOrInEndlessModeTheWaves)
{
    DeathScreen* screen = Show();
    // Both numbers are one more than the profile's level 0 and sublevel 1.
    EXPECT_EQ(screen->mLevelShown, 1);
    EXPECT_EQ(screen->mSublevelShown, 2);
    EXPECT_EQ(WStringToUtf8(screen->mLine1), "Reached Reef 2") << "the sublevel's number filled in";
    EXPECT_EQ(WStringToUtf8(screen->mLine2), "Get further");
    EXPECT_EQ(screen->mLine2Color.ToInt(), Color(213, 255, 254).ToInt());
    const std::vector<DeviceCall> calls = DrawAll(screen);
    const std::vector<DeviceCall> line1 = world.device->CallsOf("DrawString");
    ASSERT_EQ(line1.size(), 1u);
    EXPECT_EQ(line1[0].color, Color(213, 255, 254).ToInt());
    // Ten pixels a character, centred; 350 down.
    EXPECT_EQ(line1[0].x, 683 - 70);
    EXPECT_EQ(line1[0].y, 350);
    const std::vector<DeviceCall> line2 = world.device->CallsOf("DrawStringInRectEx");
    ASSERT_EQ(line2.size(), 1u);
    // A 400-wide rect centred on 683 starts at 683 - 200.
    EXPECT_EQ(line2[0].destination.x, 483);
    EXPECT_EQ(line2[0].destination.y, 450);
    EXPECT_EQ(line2[0].destination.width, 400);

    // A place outside the levels data names nothing.
    app().KillDeathScreen();
    // There is no sublevel 5, so %s is filled with nothing and only the prefix is left.
    world.Profile().SetInt("lastsublevelreached", 5);
    EXPECT_EQ(WStringToUtf8(Show()->mLine1), "Reached ");

    app().KillDeathScreen();
    // In endless mode the first line takes the run's highest wave, the second takes the best wave
    // ever, and the second line's colour changes to green.
    app().SetGameProfile("endless");
    world.Profile().SetInt("endlessrunhighwave", 7);
    world.Profile().SetInt("endlesshighestwaveever", 12);
    DeathScreen* endless = Show();
    EXPECT_EQ(WStringToUtf8(endless->mLine1), "Wave 7");
    EXPECT_EQ(WStringToUtf8(endless->mLine2), "Best 12");
    EXPECT_EQ(endless->mLine2Color.ToInt(), Color(155, 255, 140).ToInt());
}

// ---------------------------------------------------------------------------
// Buttons

TEST_F(DeathScreenTest, TheMainMenuButtonLeavesOnlyTheTitleScreenQueued)
{
    DeathScreen* screen = Show();
    // The queue is filled in advance so the test can see the button replace all of it with the
    // title screen.
    app().mScreenQueue = { SCREEN_SHELLSTORE, SCREEN_NEWGAME, SCREEN_LEVELMAP };
    screen->ButtonClick(DeathScreen::kMainMenuButtonId);
    EXPECT_EQ(app().mScreenQueue, std::vector<int> { SCREEN_TITLE });
    EXPECT_TRUE(world.Covering());
}

TEST_F(DeathScreenTest, EnterOnTheFocusedSpendButtonSetsANewRunUpBehindTheShellShop)
{
    DeathScreen* screen = Show();
    // Focus starts on the spend button, and the up and down links join it to the main-menu button.
    ASSERT_EQ(world.Widgets().mFocusWidget, screen->mSpendButton);
    EXPECT_EQ(screen->mSpendButton->mFocusUp, screen->mMainMenuButton);
    EXPECT_EQ(screen->mMainMenuButton->mFocusDown, screen->mSpendButton);
    EXPECT_EQ(TabRound(world.Widgets()), std::vector<Widget*> { screen->mMainMenuButton }) << "Tab goes between the two";
    app().mScreenQueue = { SCREEN_SHELLSTORE, SCREEN_NEWGAME, SCREEN_LEVELMAP };
    // The store flag is set and the game is marked as not in progress, so that the test can see
    // Enter clear the one and set the other.
    world.Profile().SetShowStore(true);
    app().mGameInProgress = false;
    world.Widgets().KeyChar(u'\r');
    // SCREEN_NEWGAME is dropped, SCREEN_GAME is added after the others, and the remaining order is
    // kept.
    EXPECT_EQ(app().mScreenQueue, (std::vector<int> { SCREEN_SHELLSTORE, SCREEN_LEVELMAP, SCREEN_GAME }));
    EXPECT_FALSE(world.Profile().GetShowStore());
    EXPECT_TRUE(app().mGameInProgress);
    EXPECT_TRUE(world.Covering());

    // Straight to the screen, Enter is the spend button too.
    app().KillDeathScreen();
    DeathScreen* again = Show();
    app().mScreenQueue = { SCREEN_SHELLSTORE, SCREEN_NEWGAME };
    // KeyChar reports whether it handled the key: other characters return false and Enter returns
    // true.
    EXPECT_FALSE(again->KeyChar(u'x'));
    EXPECT_TRUE(again->KeyChar(u'\r'));
    EXPECT_EQ(app().mScreenQueue, (std::vector<int> { SCREEN_SHELLSTORE, SCREEN_GAME }));
}

// ---------------------------------------------------------------------------
// The ghost

TEST_F(DeathScreenTest, TheGhostWearsTheLimbsTheRunEndedWithAndLeavesTheProfilesLimbsAlone)
{
    DeathScreen* screen = Show();
    GhostHead* ghost = Ghost(screen);
    ASSERT_NE(ghost, nullptr);
    // One limb for each of the three "oldlegs" entries.
    EXPECT_EQ(ghost->mLimbs.size(), 3u);
    EXPECT_EQ(world.Profile().GetList("legtypes"), PlayerProfile::StringList { "ghostlimb" });
    // The ghost cannot be crushed by the ground and makes no sound, and its limbs neither attack
    // nor sound.
    EXPECT_NE(ghost->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF, 0u);
    EXPECT_TRUE(ghost->mSoundMuted);
    for (Krelleg* limb : ghost->mLimbs) {
        EXPECT_FALSE(limb->mAttackEnabled);
        EXPECT_TRUE(limb->mSoundMuted);
    }
}

TEST_F(DeathScreenTest, TheGhostRisesToTwoWaypointsThenDriftsAtRandomWithinItsLimitsBelowTheMainMenuButton)
{
    DeathScreen* screen = Show();
    // The ghost starts out invisible and fades in over later frames.
    EXPECT_FLOAT_EQ(screen->mGhostFade, 0.0f);
    Update();
    // After one frame it sits at 0.6 of the width and 0.9 of the height, low on the right.
    EXPECT_NEAR(screen->mCreaturePos.x, 819.6f, 0.001f);
    EXPECT_NEAR(screen->mCreaturePos.y, 691.2f, 0.001f);
    EXPECT_FLOAT_EQ(screen->mCreatureGoal.x, 0.8f * kWidth);
    EXPECT_FLOAT_EQ(screen->mCreatureGoal.y, 0.5f * kHeight);
    // 1 + 298 = 299 frames keep the first goal; two more frames, 301 in all, bring the second.
    Update(298);
    EXPECT_FLOAT_EQ(screen->mCreatureGoal.y, 0.5f * kHeight) << "the first goal holds for 3 s";
    Update(2);
    // The second waypoint, high on the right, is lowered: the ghost's
    // picture (455 high) swinging about it by up to 50 pixels stays below
    // the main-menu button.
    const AppLib::Widget* mainMenu = screen->mMainMenuButton;
    const int buttonBottom = mainMenu->mY + mainMenu->mHeight;
    EXPECT_FLOAT_EQ(screen->mCreatureGoal.x, 0.9f * kWidth);
    // 455 / 2 is integer division, 227, so y is the larger of 230.4 and the button's bottom + 277.
    EXPECT_FLOAT_EQ(screen->mCreatureGoal.y, std::max(0.3f * kHeight, buttonBottom + 455 / 2 + 50.0f));
    EXPECT_NEAR(screen->mRetargetTimer, 3.0f, 0.02f);

    std::vector<Vec2> goals { screen->mCreatureGoal };
    // 3000 frames, about 30 s at the rate the 3 s check implies.
    for (int step = 0; step < 3000; ++step) {
        Update();
        // The top of the ghost's 455-high picture never rises above the button's bottom edge.
        EXPECT_GE(screen->mCreaturePos.y - 455 / 2, buttonBottom) << "over the main-menu button";
        EXPECT_LE(std::fabs(screen->mCreatureVel.x), 1.0f);
        EXPECT_LE(std::fabs(screen->mCreatureVel.y), 1.0f);
        EXPECT_LE(std::fabs(screen->mWobblePhaseX), kTwoPi);
        EXPECT_LE(std::fabs(screen->mWobblePhaseY), kTwoPi);
        EXPECT_LE(screen->mGhostFade, 1.0f);
        if (screen->mCreatureGoal.x != goals.back().x || screen->mCreatureGoal.y != goals.back().y) {
            goals.push_back(screen->mCreatureGoal);
            // Each new random goal resets the timer to between 2 and 5 s, with a little slack at
            // the lower end.
            EXPECT_GE(screen->mRetargetTimer, 1.99f);
            EXPECT_LE(screen->mRetargetTimer, 5.0f);
        }
    }
    // 30 s of goals held 2 to 5 s each.
    EXPECT_GE(goals.size(), 7u);
    EXPECT_LE(goals.size(), 17u);
    // Index 0 is the fixed waypoint checked above; every random goal after it falls within
    // 0.75–0.9 of the width and 0.3–0.7 of the height.
    for (size_t i = 1; i < goals.size(); ++i) {
        EXPECT_GE(goals[i].x, 0.75f * kWidth);
        EXPECT_LE(goals[i].x, 0.9f * kWidth);
        EXPECT_GE(goals[i].y, 0.3f * kHeight);
        EXPECT_LE(goals[i].y, 0.7f * kHeight);
    }
    // It swings about its goals and stays near them.
    EXPECT_GT(screen->mCreaturePos.x, 0.5f * kWidth);
}

TEST_F(DeathScreenTest, TheGhostIsAddedInCyanOverTheButtonsAndFadesInToAtMost200)
{
    DeathScreen* screen = Show();
    // 50 frames leave the fade partway, so the alpha checked below is below 200.
    Update(50);
    std::vector<DeviceCall> calls = DrawAll(screen);
    const size_t ghost = std::find_if(calls.begin(), calls.end(),
                             [screen](const DeviceCall& call) {
                                 return call.op == "DrawImageAt" && call.image == screen->mCreatureTarget;
                             })
        - calls.begin();
    ASSERT_LT(ghost, calls.size());
    EXPECT_EQ(calls[ghost].drawMode, 1);
    // The low 24 bits are the colour, and the top byte is 200 times the fade, truncated.
    EXPECT_EQ(calls[ghost].color & 0x00FFFFFF, 0x10FFFFu);
    EXPECT_EQ(calls[ghost].color >> 24, static_cast<uint32_t>(200 * screen->mGhostFade));
    // The 455-wide creature target is drawn centred on the ghost's position, 227 to the left of
    // it.
    EXPECT_EQ(calls[ghost].x, static_cast<int>(screen->mCreaturePos.x - 455 / 2));
    // The buttons' faces come before it.
    size_t lastButton = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].image == &anims.picture)
            lastButton = i;
    EXPECT_LT(lastButton, ghost);
    EXPECT_EQ(ghost, calls.size() - 1);

    // 250 frames in all bring the fade up to 1, so the alpha is 200.
    Update(200);
    calls = DrawAll(screen);
    const auto faded = std::find_if(calls.begin(), calls.end(),
        [screen](const DeviceCall& call) { return call.image == screen->mCreatureTarget && call.op == "DrawImageAt"; });
    ASSERT_NE(faded, calls.end());
    EXPECT_EQ(faded->color >> 24, 200u);
}

TEST_F(DeathScreenTest, WithoutACreatureThereIsNoGhost)
{
    // With a null factory no head can be made, so the screen has no creature, the fade stays at 0
    // and nothing is drawn for the ghost.
    ScopedObjectClass noHead { "Krelhead", nullptr };
    DeathScreen* screen = Show();
    EXPECT_EQ(screen->mCreature, nullptr);
    Update(10);
    EXPECT_FLOAT_EQ(screen->mGhostFade, 0.0f);
    const std::vector<DeviceCall> calls = DrawAll(screen);
    EXPECT_EQ(IndexOf(calls, "DrawImageAt"), calls.size());
}

// ---------------------------------------------------------------------------
// The distortion pass

TEST_F(DeathScreenTest, AfterTheBackgroundTheScreenIsDistortedAndTheCreatureRenderedIntoItsOwnTarget)
{
    DeathScreen* screen = Show();
    Update();
    // The distortion target is half the screen, 683 x 384; the creature target is the ghost
    // picture's 455 square.
    ASSERT_EQ(screen->mDistortionTarget->GetWidth(), 683);
    ASSERT_EQ(screen->mDistortionTarget->GetHeight(), 384);
    ASSERT_EQ(screen->mCreatureTarget->GetWidth(), 455);
    ASSERT_EQ(screen->mCreatureTarget->GetHeight(), 455);
    // The screen's own target, taken before the draw, so the test can check that it is restored at
    // the end.
    Image* screenTarget = world.device->GetRenderTarget();
    const std::vector<DeviceCall> calls = DrawAll(screen);

    // Once the background is drawn, the screen is copied into the distortion target, which the
    // dual draw then reads.
    const size_t copy = IndexOf(calls, "CopyRenderTargetToImage");
    ASSERT_LT(copy, calls.size());
    EXPECT_EQ(calls[copy].image, screen->mDistortionTarget);
    // The background came first.
    EXPECT_LT(IndexOf(calls, "DrawImageMatrixAt"), copy);
    const size_t event = IndexOf(calls, "BeginPerfEvent", copy);
    ASSERT_LT(event, calls.size());
    EXPECT_EQ(calls[event].name, "Beginning distort shader");
    const size_t shader = IndexOf(calls, "SetPixelShader", event);
    EXPECT_EQ(calls[shader].pixelShader, screen->mDistortShader);
    const size_t strength = IndexOf(calls, "SetPixelShaderConstant", shader);
    ASSERT_LT(strength, calls.size());
    // Constant register 4 holds the distortion strength, 0.015.
    EXPECT_EQ(calls[strength].reg, 4);
    EXPECT_FLOAT_EQ(calls[strength].values.at(0), 0.015f);
    const size_t dual = IndexOf(calls, "DrawImageDual", strength);
    ASSERT_LT(dual, calls.size());
    EXPECT_EQ(calls[dual].image, screen->mDistortionTarget);
    EXPECT_EQ(calls[dual].image2, app().GetImageIfPresent("images/test/distort").Get());
    EXPECT_EQ(BoxOf(calls[dual].destination), std::make_tuple(0, 0, kWidth, kHeight));
    // The source is inset 13 pixels from the left and top of the half-size copy and is stretched
    // over the whole screen.
    EXPECT_EQ(BoxOf(calls[dual].source), std::make_tuple(13, 13, 655, 368));
    EXPECT_EQ(calls[dual].source2.x, 13);
    // The basic shader comes back before the creature is drawn.
    const size_t basic = IndexOf(calls, "SetPixelShader", dual);
    ASSERT_LT(basic, calls.size());
    EXPECT_EQ(calls[basic].pixelShader, app().mBasicShader);
    const size_t target = IndexOf(calls, "SetRenderTarget", basic);
    ASSERT_LT(target, calls.size());
    EXPECT_EQ(calls[target].image, screen->mCreatureTarget);
    const size_t clear = IndexOf(calls, "Clear", target);
    ASSERT_LT(clear, calls.size());
    // Clearing to 0 leaves the creature target transparent around the head.
    EXPECT_EQ(calls[clear].argb, 0u);
    EXPECT_EQ(Ghost(screen)->drawnInto, std::vector<Image*> { screen->mCreatureTarget });
    // 227 is 455 / 2: the creature stands at the centre of its own target while it is drawn.
    EXPECT_FLOAT_EQ(screen->mCreature->GetPos().x, 227.0f);
    const size_t back = IndexOf(calls, "SetRenderTarget", clear);
    ASSERT_LT(back, calls.size());
    // The screen's target comes back before the perf event ends, and it is still the device's
    // target when the draw returns.
    EXPECT_EQ(calls[back].image, screenTarget);
    EXPECT_LT(back, IndexOf(calls, "EndPerfEvent", back));
    EXPECT_EQ(world.device->GetRenderTarget(), screenTarget);
}

TEST_F(DeathScreenTest, ABackgroundWithoutTheGroupIsNotDistortedAndTheCreatureNotRendered)
{
    // Registering the same path again replaces the constructor's anim with one that has no
    // "bgdone" group.
    world.AddAnim(kScreenAnim, ScreenTemplate(false));
    DeathScreen* screen = Show();
    Update();
    const std::vector<DeviceCall> calls = DrawAll(screen);
    EXPECT_EQ(IndexOf(calls, "CopyRenderTargetToImage"), calls.size());
    EXPECT_EQ(IndexOf(calls, "DrawImageDual"), calls.size());
    EXPECT_TRUE(Ghost(screen)->drawnInto.empty());
}

} // namespace
