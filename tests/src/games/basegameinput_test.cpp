// The playing field's player input: the two directions from keys, mouse
// and pad, the attack of both held, the whirlpool push, the pause keys and
// the developer keys.

#include "src/games/basegame.h"

#include "appframework/joystickmanager.h"
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/krelhead.h"
#include "src/legs/heartui.h"
#include "src/animbuttonwidget.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// The board's player is a TestPlayer that logs the calls made on it, such as rolls and attacks.
class BoardInputTest : public BoardTest {
protected:
    BoardInputTest()
    {
        board.mPlayer = player;
        board.AddObject(player, true);
    }

    // Keys stay in the fake system's held set until released, so a key stays down across any
    // number of steps.
    void Hold(int key) { world.fakes.system.heldKeys.insert(key); }
    void Release(int key) { world.fakes.system.heldKeys.erase(key); }

    // One game step; the handlers it called.
    std::vector<std::string> Step()
    {
        board.handled.clear();
        world.Update();
        return board.handled;
    }

    // A whirlpool on the board at x 100.
    ProbeObject& AddWhirlpool()
    {
        auto* whirlpool = new ProbeObject();
        whirlpool->SetPosXY(100.0f, 300.0f);
        board.AddObject(whirlpool, true);
        board.mWhirlpool = whirlpool;
        return *whirlpool;
    }

    TestPlayer* player = new TestPlayer();
};

using Handled = std::vector<std::string>;
// kNone, an empty list, means no handler ran in the step. kNeutral means the "none" handler ran,
// which happens when no direction is held.
const Handled kNone {};
const Handled kLeft { "left" };
const Handled kRight { "right" };
const Handled kNeutral { "none" };
const Handled kAttack { "attack" };

TEST_F(BoardInputTest, EachDirectionOfTheKeysAndMouseRollsThePlayer)
{
    EXPECT_EQ(Step(), kNeutral);
    const struct {
        int key;
        Handled handled;
        const char* roll;
    } keys[] = {
        { Platform::KeyLeft, kLeft, "RollLeft" },
        { 'A', kLeft, "RollLeft" },
        { Platform::KeyRight, kRight, "RollRight" },
        { 'D', kRight, "RollRight" },
    };
    for (const auto& k : keys) {
        Hold(k.key);
        // Player calls are cleared before the step so the single roll can be compared exactly.
        player->calls.clear();
        EXPECT_EQ(Step(), k.handled) << k.key;
        EXPECT_EQ(player->calls, std::vector<std::string>({ k.roll })) << k.key;
        Release(k.key);
        EXPECT_EQ(Step(), kNeutral) << k.key;
        // The release makes StopRolling the last player call of the neutral step.
        EXPECT_EQ(player->calls.back(), "StopRolling") << k.key;
    }

    // A mouse button stays held from its press to its release, across
    // steps; the middle button does nothing.
    AppLib::WidgetManager& widgets = *world.app->mWidgetManager;
    // Button 1 rolls left, button 4 rolls right and button 2 does nothing. A button stays held
    // from MouseDown to MouseUp, here across two steps.
    widgets.MouseDown(10, 10, 1, 0);
    EXPECT_EQ(Step(), kLeft);
    EXPECT_EQ(Step(), kLeft);
    widgets.MouseUp(10, 10, 1);
    widgets.MouseDown(10, 10, 4, 0);
    EXPECT_EQ(Step(), kRight);
    widgets.MouseUp(10, 10, 4);
    widgets.MouseDown(10, 10, 2, 0);
    EXPECT_EQ(Step(), kNeutral);
    widgets.MouseUp(10, 10, 2);
}

TEST_F(BoardInputTest, SwappedMouseButtonsExchangeLeftAndRight)
{
    world.Profile().SetSwapMouseButtons(true);
    const struct {
        int button;
        int translated;
        Handled handled;
    } buttons[] = { { 4, 1, kLeft }, { 1, 4, kRight }, { 2, 2, kNeutral } };
    for (const auto& b : buttons) {
        // With swapping on, buttons 4 and 1 trade places and button 2 passes through unchanged.
        EXPECT_EQ(board.TranslateMouseButton(b.button), b.translated) << b.button;
        board.MouseDown(0, 0, b.button, 1);
        EXPECT_EQ(Step(), b.handled) << b.button;
        board.MouseUp(0, 0, b.button);
        EXPECT_EQ(Step(), kNeutral) << b.button;
    }
    // Swapping is turned back off, and the mapping is checked to be unchanged again.
    world.Profile().SetSwapMouseButtons(false);
    EXPECT_EQ(board.TranslateMouseButton(4), 4);
    EXPECT_EQ(board.TranslateMouseButton(1), 1);
}

TEST_F(BoardInputTest, BothDirectionsFromOneStepAttackAtOnceThenWhenCharged)
{
    Hold(Platform::KeyLeft);
    Hold(Platform::KeyRight);
    // Both keys are held from step 1, and hold times grow by 0.01 a step. Steps 1 to 5 are under
    // the instant time and attack each step, steps 6 to 19 do nothing, and from step 20 the
    // charged attack fires each step: 5 + 6 steps give the 11 attacks.
    for (int step = 1; step <= 25; ++step) {
        const bool attacks = step <= 5 || step >= 20;
        EXPECT_EQ(Step(), attacks ? kAttack : kNone) << "step " << step;
        if (step == 5) {
            // Float sums of 0.01 give 0.049999997 and 0.20000002 rather than 0.05 and 0.2, and the
            // checks use those exact values.
            EXPECT_EQ(board.mLeftHoldTime, 0.049999997f) << "still below the instant time";
        }
        if (step == 20) {
            EXPECT_EQ(board.mRightHoldTime, 0.20000002f) << "past the charged time";
        }
    }
    EXPECT_EQ(player->calls, std::vector<std::string>(11, "Attack"));
}

TEST_F(BoardInputTest, TheSecondDirectionLateGivesOnlyTheChargedAttack)
{
    Hold(Platform::KeyLeft);
    // Left is held alone for ten steps, so its hold time is 0.1 when right is added.
    for (int step = 1; step <= 10; ++step)
        EXPECT_EQ(Step(), kLeft);
    // Right 0.1 s after left: no instant attack, and no roll either, until
    // both have been held for the charged time.
    Hold(Platform::KeyRight);
    // The right key's hold time reaches the charged 0.2 on its 20th step, when the attack fires.
    for (int step = 1; step < 20; ++step)
        EXPECT_EQ(Step(), kNone) << "step " << step << " with both held";
    EXPECT_EQ(Step(), kAttack);
    // Letting one go rolls again at once.
    Release(Platform::KeyRight);
    EXPECT_EQ(Step(), kLeft);
}

TEST_F(BoardInputTest, AShockedPlayerGetsNoHandlerAndKeepsThePushFactor)
{
    AddWhirlpool();
    Hold(Platform::KeyLeft);
    // Two left steps raise the push factor from 1.0 to 1.2, by 0.1 a step.
    Step();
    Step();
    const float factor = board.mWhirlpoolAccel;
    EXPECT_FLOAT_EQ(factor, 1.2f);

    // While mShockTime is above 0, one direction or none calls no handler, and the factor is
    // neither raised nor reset.
    player->mShockTime = 1.0f;
    EXPECT_EQ(Step(), kNone) << "one direction while shocked";
    Release(Platform::KeyLeft);
    EXPECT_EQ(Step(), kNone) << "no direction while shocked";
    EXPECT_EQ(board.mWhirlpoolAccel, factor);
    // Both together still attack.
    Hold(Platform::KeyLeft);
    Hold(Platform::KeyRight);
    EXPECT_EQ(Step(), kAttack);
    Release(Platform::KeyLeft);
    Release(Platform::KeyRight);

    // Once the shock ends, a neutral step resets the factor to 1.0.
    player->mShockTime = 0.0f;
    EXPECT_EQ(Step(), kNeutral);
    EXPECT_EQ(board.mWhirlpoolAccel, 1.0f);
}

TEST_F(BoardInputTest, ControlsOffFreezeTheHoldTimes)
{
    Hold(Platform::KeyLeft);
    Step();
    Step();
    const float held = board.mLeftHoldTime;
    board.SetControlsEnabled(false);
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(Step(), kNone);
    Release(Platform::KeyLeft);
    EXPECT_EQ(Step(), kNone);
    // The frozen value is kept even after the key is released while the controls are off.
    EXPECT_EQ(board.mLeftHoldTime, held) << "frozen, held or not";

    Hold(Platform::KeyLeft);
    board.SetControlsEnabled(true);
    EXPECT_EQ(Step(), kLeft);
    // Once re-enabled, the hold time goes on from the frozen value by one step instead of starting
    // over.
    EXPECT_EQ(board.mLeftHoldTime, held + world.Step());
}

TEST_F(BoardInputTest, LeftAndRightPushAnEnabledWhirlpoolFasterWhileHeld)
{
    ProbeObject& whirlpool = AddWhirlpool();
    Hold(Platform::KeyLeft);
    // Each left step moves the whirlpool by 0.375 times the factor, which then rises by 0.1: 0.375
    // x 1.0, then x 1.1, then x 1.2.
    const float lefts[] = { 0.375f, 0.4125f, 0.45f };
    for (float push : lefts) {
        const float before = whirlpool.GetPos().x;
        Step();
        EXPECT_NEAR(whirlpool.GetPos().x - before, push, 1e-5f);
    }
    Release(Platform::KeyLeft);
    EXPECT_EQ(Step(), kNeutral);
    EXPECT_EQ(board.mWhirlpoolAccel, 1.0f) << "a step with no direction";

    Hold(Platform::KeyRight);
    float before = whirlpool.GetPos().x;
    Step();
    // Right pushes the other way, at a factor of 1.0 again after the neutral step.
    EXPECT_NEAR(whirlpool.GetPos().x - before, -0.375f, 1e-5f);
    Release(Platform::KeyRight);
    Step();

    // A whirlpool that is not present yet is neither pushed nor sped up.
    whirlpool.SetEnabled(false);
    Hold(Platform::KeyLeft);
    before = whirlpool.GetPos().x;
    Step();
    EXPECT_EQ(whirlpool.GetPos().x, before);
    // The factor does not rise either.
    EXPECT_EQ(board.mWhirlpoolAccel, 1.0f);
}

TEST_F(BoardInputTest, TheActivePadSteersBeyondItsThresholds)
{
    auto state = [](float leftX, float rightX, float leftTrigger, float rightTrigger, uint32_t buttons) {
        JoystickState s;
        s.mLeftX = leftX;
        s.mRightX = rightX;
        s.mLeftTrigger = leftTrigger;
        s.mRightTrigger = rightTrigger;
        s.mButtons = buttons;
        return s;
    };
    // Sticks and triggers act only past 0.5: 0.5 is neutral and 0.51 steers. A negative stick and
    // the left trigger go left; both shoulders together attack.
    const struct {
        const char* what;
        JoystickState pad;
        Handled handled;
    } cases[] = {
        { "left stick -0.5", state(-0.5f, 0, 0, 0, 0), kNeutral },
        { "left stick -0.51", state(-0.51f, 0, 0, 0, 0), kLeft },
        { "left stick 0.5", state(0.5f, 0, 0, 0, 0), kNeutral },
        { "left stick 0.51", state(0.51f, 0, 0, 0, 0), kRight },
        { "right stick -0.51", state(0, -0.51f, 0, 0, 0), kLeft },
        { "right stick 0.51", state(0, 0.51f, 0, 0, 0), kRight },
        { "left trigger 0.5", state(0, 0, 0.5f, 0, 0), kNeutral },
        { "left trigger 0.51", state(0, 0, 0.51f, 0, 0), kLeft },
        { "right trigger 0.5", state(0, 0, 0, 0.5f, 0), kNeutral },
        { "right trigger 0.51", state(0, 0, 0, 0.51f, 0), kRight },
        { "d-pad left", state(0, 0, 0, 0, JoystickState::kDpadLeft), kLeft },
        { "d-pad right", state(0, 0, 0, 0, JoystickState::kDpadRight), kRight },
        { "left shoulder", state(0, 0, 0, 0, JoystickState::kButtonLeftShoulder), kLeft },
        { "right shoulder", state(0, 0, 0, 0, JoystickState::kButtonRightShoulder), kRight },
        { "both shoulders",
            state(0, 0, 0, 0, JoystickState::kButtonLeftShoulder | JoystickState::kButtonRightShoulder),
            kAttack },
    };
    for (const auto& c : cases) {
        world.SetPad(0, c.pad);
        EXPECT_EQ(Step(), c.handled) << c.what;
        // The pad is cleared and stepped after each case so hold times from one case do not carry
        // into the next.
        world.SetPad(0, JoystickState());
        Step();
    }
}

TEST_F(BoardInputTest, OnlyTheActivePadIsRead)
{
    JoystickState left;
    left.mLeftX = -1.0f;
    // Pad 1 is pushed hard left, yet no step reads it until it becomes the active pad.
    world.SetPad(1, left, false);
    EXPECT_EQ(Step(), kNeutral) << "no pad has been used";
    world.SetPad(0, JoystickState());
    EXPECT_EQ(Step(), kNeutral) << "pad 0 is the active one";
    world.fakes.system.GetJoystickManager()->mActivePad = 1;
    EXPECT_EQ(Step(), kLeft) << "pad 1 counts once it is the active one";
}

TEST_F(BoardInputTest, EscapeAndTheReleaseOfStartOpenThePauseMenu)
{
    AppLib::WidgetManager& widgets = *world.app->mWidgetManager;
    // The menu counts as showing only if it exists, is among the widgets and has focus on its
    // back-to-game button.
    auto pauseMenuShows = [&] {
        PauseMenu* menu = world.app->mPauseMenu;
        return menu && widgets.HasWidget(menu) && widgets.mFocusWidget == menu->mBackToGameButton;
    };
    // Pad button 6 (Back) and 'p' open nothing, yet the board reports the 'p' as handled.
    widgets.JoyButtonUp(0, 6);
    widgets.KeyChar('p');
    EXPECT_FALSE(pauseMenuShows()) << "Back, and another character";
    EXPECT_TRUE(board.KeyChar('p')) << "every character counts as handled";

    // The release of Start on pad 2 opens the menu, so it need not come from the active pad.
    widgets.JoyButtonUp(2, 7);
    EXPECT_TRUE(pauseMenuShows()) << "Start released on any pad";
    world.app->KillPauseMenu();
    // Focus goes back to the board so the next key reaches it.
    widgets.SetFocus(&board);
    EXPECT_FALSE(pauseMenuShows());

    board.SetControlsEnabled(false);
    // Escape (27) opens the menu even with the controls switched off.
    widgets.KeyChar(27);
    EXPECT_TRUE(pauseMenuShows()) << "Escape, with the controls off";
}

// ---------------------------------------------------------------------------
// Developer keys

// An object that says whether it contains a point, noting the points it was
// asked about.
class PointTarget : public ProbeObject {
public:
    PointTarget(bool contains, bool withAnim)
        : mContains(contains)
    {
        if (withAnim)
            SetAnimByName("test/target");
    }
    // Each question is logged before the fixed answer, so a test can tell which objects Delete
    // asked about.
    bool ContainsPoint(const Vec2& point) override
    {
        asked.push_back(point);
        return mContains;
    }
    std::vector<Vec2> asked;

private:
    bool mContains;
};

// A head that notes the limb operations the developer keys call.
class TestHead : public AppLib::Krelhead {
public:
    void ClearLimbs() override { calls.push_back("ClearLimbs"); }
    // The three flags are logged as digits in argument order: "Sync 101" means announce and
    // syncBuddies are true and snapAngles is false.
    void SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies) override
    {
        calls.push_back(std::string("Sync ") + (announce ? "1" : "0") + (snapAngles ? "1" : "0")
            + (syncBuddies ? "1" : "0"));
    }
    void SetAttackEnabled(bool enable, bool flash) override
    {
        calls.push_back(std::string("SetAttackEnabled ") + (enable ? "1" : "0") + (flash ? "1" : "0"));
        // The base call keeps the head's real attack state in step with what is logged.
        Krelhead::SetAttackEnabled(enable, flash);
    }
    std::vector<std::string> calls;
};

// Two levels with three sublevels awarding a heart (named in two cases)
// among others.
std::map<std::string, std::string> LevelsWithHeartAwards()
{
    // Sublevel "a" of the first level and sublevel "b" of the second award a heart, the second
    // with a capital H; the test of key 9 counts both.
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"input_test_one\">\n"
        "  <sublevel name=\"a\">\n    <award name=\"heart\" />\n  </sublevel>\n"
        "  <sublevel name=\"b\">\n    <award name=\"tentacle\" />\n  </sublevel>\n"
        "</level>\n"
        "<level name=\"input_test_two\">\n"
        "  <sublevel name=\"a\" />\n"
        "  <sublevel name=\"b\">\n    <award name=\"Heart\" />\n  </sublevel>\n"
        "</level>\n" } };
}

class DeveloperKeysTest : public ::testing::Test {
protected:
    DeveloperKeysTest()
    {
        // The leg order is the cycle the digit keys step through: tentacle, snakeleg, beeleg, then
        // back to the start.
        world.app->mDebugKeys = true;
        world.app->mLegTypeOrder = { "tentacle", "snakeleg", "beeleg" };
        // The head is made the player, since the limb keys act only when it is.
        head->mHitPoints = 20;
        board.mPlayer = head;
        board.AddObject(head, true);
        world.AddAnim("test/target", MakeBakedTemplate(NumberedFrames(1)));
    }

    // The profile's limb list.
    std::vector<std::string> ProfileLegs()
    {
        std::vector<std::string> legs;
        for (int slot = 0; slot < Profile().GetLegTypeCount(); ++slot)
            legs.push_back(Profile().GetLegType(slot));
        return legs;
    }
    void SetLegs(const std::vector<std::string>& legs)
    {
        Profile().SetLegTypeCount(static_cast<int>(legs.size()));
        for (size_t slot = 0; slot < legs.size(); ++slot)
            Profile().SetLegType(static_cast<int>(slot), legs[slot]);
    }
    // Presses the key with the modifiers held.
    void Press(int key, bool shift = false, bool alt = false)
    {
        // Only the requested modifiers are down during KeyDown; the set is cleared before and
        // after. Every key must report handled, even with the debug keys off.
        std::set<int>& held = world.fakes.system.heldKeys;
        held.clear();
        if (shift)
            held.insert(Platform::KeyShift);
        if (alt)
            held.insert(Platform::KeyAlt);
        EXPECT_TRUE(board.KeyDown(key));
        held.clear();
    }
    PlayerProfile& Profile() { return world.Profile(); }

    BoardWorld world { LevelsWithHeartAwards() };
    TestBoard& board = *world.board;
    TestHead* head = new TestHead();
};

using Legs = std::vector<std::string>;

TEST_F(DeveloperKeysTest, DeleteKillsTheLastListedObjectWithAnAnimUnderTheMouse)
{
    auto* first = new PointTarget(true, true);
    auto* wanted = new PointTarget(true, true);
    auto* elsewhere = new PointTarget(false, true);
    auto* withoutAnim = new PointTarget(true, false);
    for (GameObject* object : std::vector<GameObject*> { first, wanted, elsewhere, withoutAnim })
        board.AddObject(object, true);
    // The camera 300 right of the board's middle; the mouse at (50, 60).
    board.mCameraPos = { 812.0f, 384.0f };
    world.app->mWidgetManager->mLastMouseX = 50;
    world.app->mWidgetManager->mLastMouseY = 60;

    // Objects are tried from the last added backwards. withoutAnim is asked and contains the point
    // but has no anim, elsewhere does not contain it, wanted is killed, and the walk stops before
    // first. The view starts at 812 - 512 = 300, so mouse x 50 becomes 350.
    Press(Platform::KeyDelete);
    EXPECT_TRUE(wanted->mDead);
    EXPECT_FALSE(first->mDead) << "the walk stops at the first one killed";
    EXPECT_FALSE(elsewhere->mDead);
    EXPECT_FALSE(withoutAnim->mDead) << "contains the point but has no anim";
    EXPECT_FALSE(head->mDead) << "the player is never killed";
    ASSERT_EQ(withoutAnim->asked.size(), 1u);
    EXPECT_EQ(withoutAnim->asked[0].x, 350.0f) << "the view's x added to the mouse's";
    EXPECT_EQ(withoutAnim->asked[0].y, 60.0f);
    EXPECT_TRUE(first->asked.empty());
}

TEST_F(DeveloperKeysTest, DeleteFindsTheObjectByItsCollisionShape)
{
    // A circle of radius 20 at (350, 60), and a square of side 60 around
    // (500, 100) drawn by its anim's "collision" shape.
    auto* circle = new ProbeObject();
    circle->SetAnimByName("test/target");
    circle->SetRadius(20.0f);
    circle->SetPosXY(350.0f, 60.0f);
    // The corners are relative to the object's position, so the square covers x 470 to 530 and y
    // 70 to 130.
    const std::vector<Vec2> square { { -30, -30 }, { 30, -30 }, { 30, 30 }, { -30, 30 } };
    world.AddAnim("test/square", MakeBakedTemplate({ { ShapeRecord("collision", square) } }));
    auto* polygon = new ProbeObject();
    polygon->SetAnimByName("test/square");
    polygon->mCollisionType = GameObject::COLLISION_POLY;
    polygon->SetPosXY(500.0f, 100.0f);
    board.AddObject(circle, true);
    board.AddObject(polygon, true);
    polygon->UpdateBounds();
    board.mCameraPos = { 812.0f, 384.0f };

    // Mouse positions are on the screen: the view starts at x 300.
    const struct {
        int mouseX;
        int mouseY;
        bool circleDies;
        bool polygonDies;
    } presses[] = {
        { 135, 145, false, false }, // (435, 145): in neither
        { 220, 125, false, true }, // (520, 125): in the square only
        { 65, 70, true, false }, // (365, 70): in the circle only
    };
    // (365, 70) is about 18 from the circle's centre (15 across, 10 down), inside its radius of
    // 20; (520, 125) lies inside the square.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.mouseX);
        // Both are reset on each press, since the same two objects are reused.
        circle->mDead = false;
        polygon->mDead = false;
        world.app->mWidgetManager->mLastMouseX = press.mouseX;
        world.app->mWidgetManager->mLastMouseY = press.mouseY;
        Press(Platform::KeyDelete);
        EXPECT_EQ(circle->mDead, press.circleDies);
        EXPECT_EQ(polygon->mDead, press.polygonDies);
    }
}

TEST_F(DeveloperKeysTest, ADigitKeyChangesItsSlotToTheNextKindOrThePrevious)
{
    SetLegs({ "tentacle", "snakeleg", "tentacle" });
    head->mAttackEnabled = false;
    const struct {
        bool shift;
        std::string slot1;
    } presses[] = {
        { false, "beeleg" },
        { false, "tentacle" }, // round the end
        { true, "beeleg" }, // and back
        { true, "snakeleg" },
    };
    // '2' acts on slot index 1. Without shift it steps forward through the order, from snakeleg to
    // beeleg to tentacle, wrapping at the end; with shift it steps back.
    for (const auto& press : presses) {
        head->calls.clear();
        Press('2', press.shift);
        EXPECT_EQ(ProfileLegs(), Legs({ "tentacle", press.slot1, "tentacle" }));
        // Each change rebuilds the limbs and gives back the head's attack flag, false here, with
        // no flash.
        EXPECT_EQ(head->calls, std::vector<std::string>({ "Sync 101", "SetAttackEnabled 00" }))
            << "the limbs are rebuilt and the attack flag given back";
    }

    // A kind named in capitals is found; one not in the order becomes a
    // tentacle.
    SetLegs({ "SnakeLeg", "nosuch" });
    // '1' turns "SnakeLeg" into beeleg, its successor, so the match ignores case; '2' turns
    // "nosuch" into tentacle.
    Press('1');
    Press('2');
    EXPECT_EQ(ProfileLegs(), Legs({ "beeleg", "tentacle" }));
}

TEST_F(DeveloperKeysTest, ADigitPastTheLimbsOrWithAltGrowsTheListWithTentacles)
{
    SetLegs({ "snakeleg" });
    head->calls.clear();
    // '3' with one limb grows the list to three, with tentacles in the new slots. The head's limbs
    // are cleared, then synced, and then attack is set with enable true and flash false.
    Press('3');
    EXPECT_EQ(ProfileLegs(), Legs({ "snakeleg", "tentacle", "tentacle" }));
    EXPECT_EQ(head->calls, std::vector<std::string>({ "ClearLimbs", "Sync 101", "SetAttackEnabled 10" }));

    SetLegs({ "snakeleg" });
    // With alt, the whole list becomes three tentacles, whatever it held before.
    Press('3', false, true);
    EXPECT_EQ(ProfileLegs(), Legs({ "tentacle", "tentacle", "tentacle" }));

    // Alt on a slot within the list cuts the list there.
    SetLegs({ "snakeleg", "beeleg", "snakeleg" });
    Press('2', false, true);
    EXPECT_EQ(ProfileLegs(), Legs({ "tentacle", "tentacle" }));
}

TEST_F(DeveloperKeysTest, NineGivesTheFullLimbSetAndEveryHeart)
{
    // The heart UI is remade after the count is set so that it reflects two hearts.
    Profile().SetHeartCount(2);
    board.mHeartUI = board.CreateHeartUI();
    // 9 with alt gives a fixed set of eight kinds. Both heart awards count, raising hit points to
    // 80, and the heart UI shows and fills to match.
    Press('9', false, true);
    EXPECT_EQ(ProfileLegs(),
        Legs({ "tentacle", "cobraleg", "kingcobraleg", "turtleleg", "lobsterleg", "elephantleg", "chickenleg",
            "porcupineleg" }));
    EXPECT_EQ(head->GetHitPoints(), 80) << "two hearts and two heart awards";
    EXPECT_EQ(board.mHeartUI->mDisplayedHitPoints, 80);
    EXPECT_EQ(board.mHeartUI->mFillTarget, 80);

    // Without alt, 9 gives another fixed set of eight.
    Press('9');
    EXPECT_EQ(ProfileLegs(),
        Legs({ "supersnake", "supersnake", "supersnake", "narwhal", "supersnake", "supersnake", "supersnake",
            "narwhal" }));
}

TEST_F(DeveloperKeysTest, WithTheDebugKeysOffNoKeyActs)
{
    world.app->mDebugKeys = false;
    SetLegs({ "snakeleg" });
    auto* target = new PointTarget(true, true);
    board.AddObject(target, true);
    // Each key is pressed once, '3' with alt; none of them changes the limbs, the objects or the
    // hit points.
    for (int key : { static_cast<int>(Platform::KeyDelete), static_cast<int>('1'), static_cast<int>('3'),
             static_cast<int>('9') })
        Press(key, false, key == '3');
    EXPECT_EQ(ProfileLegs(), Legs({ "snakeleg" }));
    EXPECT_FALSE(target->mDead);
    EXPECT_EQ(head->GetHitPoints(), 20);
    EXPECT_TRUE(head->calls.empty());
}

TEST_F(DeveloperKeysTest, TheLimbKeysNeedTheHeadAsThePlayer)
{
    // Another object takes the player's place, so the limb keys leave both the profile and the
    // head untouched.
    auto* other = new TestPlayer();
    board.mPlayer = other;
    board.AddObject(other, true);
    SetLegs({ "snakeleg" });
    Press('1');
    Press('9');
    EXPECT_EQ(ProfileLegs(), Legs({ "snakeleg" }));
    EXPECT_TRUE(head->calls.empty());
}

} // namespace
