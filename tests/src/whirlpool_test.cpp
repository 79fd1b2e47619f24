// The whirlpool: joining the board with its target and arrow, fading in,
// waiting with its blinking text, closing, the head's touch, the warp to
// the lab with its cash, and the drawing.

#include "src/whirlpool.h"

#include "appframework/image.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Contact;
using AppLib::GameObject;
using AppLib::Whirlpool;

// Pi as a float, for comparing angles with EXPECT_FLOAT_EQ.
constexpr float kPi = static_cast<float>(M_PI);
// The id registered for the warp sound, so that plays of it can be counted.
constexpr int kWarpSound = 77;

// Two levels, the second with three sublevels, so that "2-3" is a target.
std::map<std::string, std::string> WarpContent()
{
    // The profile target "2-3" counts from one. The whirlpool stores it from zero, as level 1,
    // sublevel 2.
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"first\">\n"
        "  <sublevel game=\"BaseGame\" folder=\"board\" />\n"
        "</level>\n"
        "<level name=\"second\">\n"
        "  <sublevel game=\"BaseGame\" folder=\"board\" />\n"
        "  <sublevel game=\"BaseGame\" folder=\"board\" />\n"
        "  <sublevel game=\"BaseGame\" folder=\"board\" />\n"
        "</level>\n" } };
}

class WhirlpoolTest : public ::testing::Test {
protected:
    // A whirlpool reads the target and the cash from the profile when it joins the board, so both
    // are set before any Add.
    WhirlpoolTest()
    {
        world.resources->AddLoadedSound("sounds/whirlpool_warp", kWarpSound);
        world.Profile().SetString("whirlpoolwarp", "2-3");
        world.Profile().SetInt("whirlpoolcash", 101);
        // The screen flow's fade, which the warp's end starts; it tells no
        // one when it is done, so the board stays.
        world.app->mFadeFX = fade.get();
    }
    // The app holds a raw pointer to the fade member, which is destroyed after this body runs.
    // Clearing the pointer here leaves the app pointing at no freed fade.
    ~WhirlpoolTest() override { world.app->mFadeFX = nullptr; }

    // A whirlpool made by name at the point, on the board as its whirlpool.
    Whirlpool* Add(float x, float y)
    {
        // The whirlpool is made by name through the object factory. The dynamic_cast checks that
        // the name yields a Whirlpool.
        GameObject* made = AppLib::GetObjectFactory().CreateObjectByName("Whirlpool", true, false);
        auto* whirlpool = dynamic_cast<Whirlpool*>(made);
        EXPECT_NE(whirlpool, nullptr);
        whirlpool->SetPosXY(x, y);
        board.AddObject(whirlpool, true);
        // The board's own pointer is set as well, so the tests can check that the board drops it
        // once the whirlpool is removed.
        board.mWhirlpool = whirlpool;
        return whirlpool;
    }
    // Runs the fade-in: the whirlpool waits.
    Whirlpool* AddWaiting(float x, float y)
    {
        Whirlpool* whirlpool = Add(x, y);
        // 51 updates: the first shows the whirlpool and 50 more at 0.01 s complete the half-second
        // fade-in.
        world.Update(51);
        EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_WAITING);
        return whirlpool;
    }
    // Only the other object is filled in; every other field keeps its default.
    static Contact Touch(GameObject* other)
    {
        Contact contact;
        contact.other = other;
        return contact;
    }
    bool OnBoard(int id) { return board.GetObjectById(id) != nullptr; }
    // Counts the fake system's log lines that mark an app fade-out starting, which is the sign the
    // board has finished.
    long FadeOuts() const
    {
        const auto& lines = world.fakes.system.logged;
        return std::count(lines.begin(), lines.end(), "GameApp::FadeOut begins");
    }

    // Members start in declaration order, so world is built before board refers into it and before
    // fade takes its fake system.
    BoardWorld world { WarpContent() };
    TestBoard& board = *world.board;
    std::unique_ptr<AppLib::ColorFade> fade = std::make_unique<AppLib::ColorFade>(world.fakes.system);
};

TEST_F(WhirlpoolTest, JoiningStartsItAppearingWithItsTargetAndTheArrowAbove)
{
    Whirlpool* whirlpool = Add(300, 400);
    // The masks are compared as raw values. Closing by time later zeroes the collide and damage
    // masks.
    EXPECT_EQ(whirlpool->mFlags, 0x1u);
    EXPECT_EQ(whirlpool->mCollideFlags, 0x2u);
    EXPECT_EQ(whirlpool->mDamageFlags, 0x14u);
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_APPEARING);
    // A 9 s lifetime matches the 900 waiting updates before it closes.
    EXPECT_EQ(whirlpool->mLifeTime, 9.0f);
    EXPECT_EQ(whirlpool->mWarpLevel, 1);
    EXPECT_EQ(whirlpool->mWarpSublevel, 2);
    EXPECT_EQ(whirlpool->mWarpCash, 101);
    ASSERT_NE(whirlpool->mArrow, nullptr);
    // The arrow is the only child. It sits 100 units above the centre, since smaller y is higher,
    // as the warp test's head at y 250 shows.
    EXPECT_EQ(whirlpool->mChildren, std::vector<GameObject*> { whirlpool->mArrow });
    EXPECT_EQ(whirlpool->mArrow->GetPos().x, 0.0f);
    EXPECT_EQ(whirlpool->mArrow->GetPos().y, -100.0f);
    EXPECT_FLOAT_EQ(whirlpool->mArrow->mAngle, -0.5f * kPi);
}

// An empty or unreadable target, or one naming no sublevel, leads back to
// the board's own sublevel and pays nothing.
TEST_F(WhirlpoolTest, WithoutATargetOfTheLevelsDataTheWarpStaysOnTheBoardsSublevelAndPaysNothing)
{
    const struct {
        const char* warp;
        int level;
        int sublevel;
        int cash;
    } cases[] = {
        { "", 0, 1, 0 },
        { "deep", 0, 1, 0 },
        { "2", 0, 1, 0 },
        { "3-1", 0, 1, 0 },
        { "2-4", 0, 1, 0 },
        { "0-1", 0, 1, 0 },
        { "2-1", 1, 0, 101 },
    };
    // A fallback target takes these values, so the invalid cases expect level 0, sublevel 1.
    board.mLevelNum = 0;
    board.mSublevelNum = 1;
    // "deep" and "2" do not parse as a level and sublevel, and "3-1", "2-4" and "0-1" name no
    // sublevel of the two levels. Only "2-1" is kept, as level 1, sublevel 0, with the 101 cash.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warp);
        world.Profile().SetString("whirlpoolwarp", c.warp);
        // Each case adds a fresh whirlpool, and each one reads the profile again as it joins.
        Whirlpool* whirlpool = Add(300, 400);
        EXPECT_EQ(whirlpool->mWarpLevel, c.level);
        EXPECT_EQ(whirlpool->mWarpSublevel, c.sublevel);
        EXPECT_EQ(whirlpool->mWarpCash, c.cash);
    }
}

TEST_F(WhirlpoolTest, ItFadesInForHalfASecondAndOnlyThenCanBePushed)
{
    AddTestPlayer(board, 600, 400);
    Whirlpool* whirlpool = Add(300, 400);
    // Before its first update the whirlpool is both hidden and unpushable.
    EXPECT_FALSE(whirlpool->IsEnabled()) << "not shown before its first update";
    board.OnLeftInput();
    EXPECT_EQ(whirlpool->GetPos().x, 300.0f) << "not pushed while unseen";

    world.Update();
    EXPECT_TRUE(whirlpool->IsEnabled());
    board.OnLeftInput();
    EXPECT_GT(whirlpool->GetPos().x, 300.0f) << "left input pushes it right";

    world.Update(49);
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_APPEARING);
    world.Update();
    // That is 1 + 49 + 1 updates, which is half a second at 0.01 s a step.
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_WAITING) << "on the 51st update";
    EXPECT_EQ(whirlpool->mFade, 1.0f);
}

TEST_F(WhirlpoolTest, LeftAloneItClosesAfterNineSecondsAndIsGoneASecondLater)
{
    Whirlpool* whirlpool = AddWaiting(512, 400);
    const int id = whirlpool->mId;
    // 899 updates plus 1 gives 900 waiting updates, the 9 s lifetime.
    world.Update(899);
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_WAITING);
    world.Update();
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_CLOSING) << "after 900 waiting updates";
    EXPECT_FALSE(whirlpool->mArrow->mVisible);
    EXPECT_EQ(whirlpool->mCollideFlags, 0u);
    EXPECT_EQ(whirlpool->mDamageFlags, 0u);
    EXPECT_FALSE(whirlpool->mCollidable);

    // Closing fades from 1 to 0 over 100 updates. The float steps leave only a near-zero value, so
    // the test allows a tolerance.
    world.Update(100);
    EXPECT_FALSE(whirlpool->mDead);
    EXPECT_NEAR(whirlpool->mFade, 0.0f, 1e-4f);
    world.Update();
    EXPECT_TRUE(whirlpool->mDead) << "on the 101st closing update";
    EXPECT_EQ(whirlpool->mFade, 0.0f);
    // Once dead, one more update removes the whirlpool from the board and clears the board's
    // pointer.
    world.Update();
    EXPECT_FALSE(OnBoard(id));
    EXPECT_EQ(board.mWhirlpool, nullptr);
}

TEST_F(WhirlpoolTest, PushedIntoTheOuterTwentiethOfTheBoardItClosesAtOnceKeepingItsMasks)
{
    const struct {
        float x;
        bool closes;
    } cases[] = { { 973, true }, { 51, true }, { 970, false }, { 52, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Whirlpool* whirlpool = Add(512, 400);
        world.Update(51);
        whirlpool->SetPosXY(c.x, 400);
        world.Update();
        EXPECT_EQ(whirlpool->mState, c.closes ? Whirlpool::STATE_CLOSING : Whirlpool::STATE_WAITING);
        EXPECT_EQ(whirlpool->mArrow->mVisible, !c.closes);
        // Unlike closing by time, closing at the edge keeps the collide mask and stays collidable.
        EXPECT_EQ(whirlpool->mCollideFlags, 0x2u);
        EXPECT_TRUE(whirlpool->mCollidable);
        // Each case's whirlpool is killed and removed by one update before the next case adds
        // another.
        whirlpool->SetDead(true);
        world.Update();
    }
}

TEST_F(WhirlpoolTest, TheTextBlinksFasterAndFasterWhileTheArrowStays)
{
    Whirlpool* whirlpool = AddWaiting(512, 400);
    // Updates in each shown or hidden spell, from the first waiting one.
    std::vector<int> spells;
    bool shown = true;
    int length = 0;
    for (int update = 0; update < 899; ++update) {
        world.Update();
        ++length;
        // The arrow stays shown for the whole wait; only the text blinks.
        EXPECT_TRUE(whirlpool->mArrow->mVisible);
        if (whirlpool->mShowText != shown) {
            spells.push_back(length);
            shown = whirlpool->mShowText;
            length = 0;
        }
    }
    // The seconds add up in floats: a spell may run one update over.
    ASSERT_GE(spells.size(), 14u);
    // The text is shown for the first 200 waiting updates, which is 2 s.
    EXPECT_EQ(spells[0], 201) << "hidden on the 201st waiting update";
    const int nominal[] = { 90, 160, 70, 120, 50, 80, 30, 40, 10 };
    for (size_t i = 1; i < spells.size(); ++i) {
        // Spells 1 to 9 follow the shrinking table. After that they alternate 10 updates on even
        // indices and 5 on odd ones. Each may run one over.
        const int expected = i <= 9 ? nominal[i - 1] : (i % 2 == 0 ? 10 : 5);
        EXPECT_GE(spells[i], expected) << "spell " << i;
        EXPECT_LE(spells[i], expected + 1) << "spell " << i;
    }
}

TEST_F(WhirlpoolTest, OnlyTheHeadTouchingTheWaitingWhirlpoolStartsTheWarp)
{
    TestPlayer* head = AddTestPlayer(board, 600, 400);
    // A plain probe object stands in for any body that is not the head.
    auto* limb = new ProbeObject();
    board.AddObject(limb, true);

    Whirlpool* appearing = Add(300, 400);
    Contact byHead = Touch(head);
    appearing->OnCollide(byHead);
    EXPECT_EQ(appearing->mState, Whirlpool::STATE_APPEARING) << "appearing";
    appearing->SetDead(true);

    Whirlpool* closing = AddWaiting(300, 400);
    closing->mState = Whirlpool::STATE_CLOSING;
    // A closing whirlpool ignores both the touch path and the damage path.
    closing->OnCollide(byHead);
    closing->DoDamage(byHead);
    EXPECT_EQ(closing->mState, Whirlpool::STATE_CLOSING) << "closing";
    closing->SetDead(true);

    for (const bool byDamage : { false, true }) {
        SCOPED_TRACE(byDamage ? "the head's damage" : "the head's touch");
        const int soundsBefore = world.PlayedCount(kWarpSound);
        Whirlpool* whirlpool = AddWaiting(300, 400);
        // Controls are turned on here so the test can see the warp turn them off.
        board.SetControlsEnabled(true);
        Contact byLimb = Touch(limb);
        whirlpool->OnCollide(byLimb);
        whirlpool->DoDamage(byLimb);
        EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_WAITING) << "a limb does nothing";
        EXPECT_TRUE(board.mControlsEnabled);

        // The flash, the spin speed and the head's invulnerability are reset to values that the
        // warp must change.
        board.mScreenFlash = 0;
        whirlpool->mSpinSpeed = 1.0f;
        head->SetInvulnerable(false);
        Contact touch = Touch(head);
        if (byDamage)
            whirlpool->DoDamage(touch);
        else
            whirlpool->OnCollide(touch);
        EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_WARPING);
        EXPECT_EQ(board.mScreenFlash, 0.01f);
        EXPECT_EQ(board.mScreenFlashStep, world.Step());
        EXPECT_EQ(world.PlayedCount(kWarpSound), soundsBefore + 1);
        EXPECT_EQ(world.Sounds().back().volume, 1.0f);
        EXPECT_FALSE(board.mControlsEnabled);
        EXPECT_TRUE(head->IsInvulnerable());
        EXPECT_EQ(whirlpool->mSpinSpeed, 0.0f);
        // The head at (600, 400) and the centre at (300, 400) give a distance of 300 and an angle
        // of 0.
        EXPECT_FLOAT_EQ(whirlpool->mWarpDistance, 300.0f);
        EXPECT_FLOAT_EQ(whirlpool->mWarpAngle, 0.0f);
        // The warp is not started twice.
        whirlpool->OnCollide(touch);
        EXPECT_EQ(world.PlayedCount(kWarpSound), soundsBefore + 1);
        // Marking the whirlpool done and dead lets one update remove it before the next case.
        whirlpool->mState = Whirlpool::STATE_DONE;
        whirlpool->SetDead(true);
        world.Update();
    }
}

TEST_F(WhirlpoolTest, TheWarpSpiralsTheHeadInThenQueuesTheLabMovesTheRunOnAndPaysTheCash)
{
    // The board has read the parameter already; the warp reads it again.
    world.Parms().RemoveParm("Game", "Coin chance mult");
    world.SetParm("Game", "Coin chance mult", "1.5");
    // The level began with 20 coins and 3 shells and has spawned 50 coins'
    // worth and 2 shells since, none of them collected yet.
    world.Profile().SetMoney(20);
    world.Profile().SetShells(3);
    world.Profile().SetEscrowMoney(70);
    world.Profile().SetEscrowShells(5);
    TestPlayer* head = AddTestPlayer(board, 500, 250);
    Whirlpool* whirlpool = AddWaiting(500, 400);
    Contact touch = Touch(head);
    whirlpool->OnCollide(touch);
    ASSERT_EQ(whirlpool->mState, Whirlpool::STATE_WARPING);
    // The head 150 above the centre gives an angle of a half turn of pi and a distance of 150.
    EXPECT_FLOAT_EQ(whirlpool->mWarpAngle, 0.5f * kPi) << "the head above the centre";
    // The queue is preloaded so the test can see the warp replace it with the store screen alone.
    world.app->mScreenQueue = { 5, 6 };

    // The spiral, worked out step by step beside the whirlpool.
    float spin = 0;
    float angle = 0.5f * kPi;
    float distance = 150;
    float headAngle = head->mAngle;
    // The model: the spin grows by 0.5 pi per second each step. The orbit angle and the head's own
    // angle both fall by that spin. The distance shrinks by 150 per second, so it reaches 0 after
    // 100 updates. Sin is subtracted from y because smaller y is higher.
    for (int update = 1; update < 100; ++update) {
        world.Update();
        spin += 0.5f * kPi * world.Step();
        angle -= spin;
        distance -= 150.0f * world.Step();
        headAngle -= spin;
        ASSERT_EQ(whirlpool->mState, Whirlpool::STATE_WARPING) << "update " << update;
        EXPECT_NEAR(head->GetPos().x, 500.0f + std::cos(angle) * distance, 1e-2f);
        EXPECT_NEAR(head->GetPos().y, 400.0f - std::sin(angle) * distance, 1e-2f);
        EXPECT_NEAR(head->mAngle, headAngle, 1e-3f);
    }
    EXPECT_EQ(FadeOuts(), 0);
    // On the 100th update the warp finishes exactly at the centre, then moves the run on, queues
    // the store and starts one fade-out.
    world.Update();
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_DONE) << "on the 100th warping update";
    EXPECT_EQ(head->GetPos().x, 500.0f) << "at the centre";
    EXPECT_EQ(head->GetPos().y, 400.0f);
    EXPECT_EQ(world.Profile().GetLevelNum(), 1);
    EXPECT_EQ(world.Profile().GetSublevelNum(), 2);
    EXPECT_TRUE(world.Profile().GetBool("nostorecontinuesthislevel", false));
    EXPECT_EQ(world.app->mScreenQueue, std::vector<int> { AppLib::SCREEN_STORE });
    EXPECT_EQ(FadeOuts(), 1) << "the board is done";
    EXPECT_EQ(world.Profile().GetMoney(), 70 + 151) << "the level's coins, then 101 x 1.5, truncated";
    EXPECT_EQ(world.Profile().GetShells(), 5) << "the level's shells";

    // Five more updates neither fade again nor pay again.
    world.Update(5);
    EXPECT_EQ(FadeOuts(), 1) << "once";
    EXPECT_EQ(world.Profile().GetMoney(), 221);
}

TEST_F(WhirlpoolTest, AHeadAtTheCentreWarpsOnTheFirstTickAndNoTargetKeepsTheSublevelForNothing)
{
    // With an empty target the warp keeps level 0, sublevel 0. A distance of zero ends the spiral
    // on the first update, and money stays at 20 because nothing is paid.
    world.Profile().SetString("whirlpoolwarp", "");
    world.Profile().SetMoney(20);
    world.Profile().SetEscrowMoney(20);
    board.mLevelNum = 0;
    board.mSublevelNum = 0;
    world.Profile().SetLevel(0, 0);
    TestPlayer* head = AddTestPlayer(board, 500, 400);
    Whirlpool* whirlpool = AddWaiting(500, 400);
    Contact touch = Touch(head);
    whirlpool->OnCollide(touch);
    world.Update();
    EXPECT_EQ(whirlpool->mState, Whirlpool::STATE_DONE);
    EXPECT_EQ(world.Profile().GetLevelNum(), 0);
    EXPECT_EQ(world.Profile().GetSublevelNum(), 0);
    EXPECT_EQ(world.Profile().GetMoney(), 20);
    EXPECT_EQ(FadeOuts(), 1);
}

TEST_F(WhirlpoolTest, ItIsDrawnFadedWithTheDescriptionOnlyWhileWaitingAndShown)
{
    auto picture = std::make_unique<Image>(world.device);
    // 16 opaque white pixels for a 4x4 picture.
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
    picture->SetBits(pixels.data(), 4, 4, false);
    world.AddAnim("images/ocean/whirlpool.m5k", MakeBakedTemplate({ { ImageRecord(picture.get(), 0, 0) } }));
    world.resources->AddLoadedFont("FONT_MENU_SMALL", std::make_unique<FixedFont>());
    GameWorld::AddStrings("warpdesc=Swim in!\n");
    Whirlpool* whirlpool = Add(300, 400);

    const auto drawn = [&]() {
        world.device->ClearLog();
        whirlpool->Draw(world.device);
        return world.device->CallsOf("DrawStringInRectEx");
    };
    whirlpool->mFade = 0.5f;
    EXPECT_TRUE(drawn().empty()) << "appearing";
    ASSERT_FALSE(world.device->draws.empty());
    // The alpha byte is (int)(255 x 0.5) = 127.
    EXPECT_EQ(world.device->draws[0].color >> 24, 127u) << "(int)(255 x 0.5)";

    world.Update(51);
    std::vector<DeviceCall> texts = drawn();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Swim in!");
    const Rect& box = texts[0].destination;
    // For the whirlpool at (300, 400), the box starts 250 left and 150 above it and is 500 by 300
    // in size.
    EXPECT_EQ(std::vector<int>({ box.x, box.y, box.width, box.height }), std::vector<int>({ 50, 250, 500, 300 }));
    EXPECT_TRUE(texts[0].flag) << "lines centred";
    EXPECT_EQ(texts[0].intValue, 0) << "from the top";
    EXPECT_EQ(texts[0].color, 0xFFFFFFFFu);

    whirlpool->mShowText = false;
    EXPECT_TRUE(drawn().empty()) << "blinked off";
    whirlpool->mShowText = true;
    // A warping whirlpool draws no text, even while mShowText is set.
    whirlpool->mState = Whirlpool::STATE_WARPING;
    EXPECT_TRUE(drawn().empty()) << "warping";
}

TEST_F(WhirlpoolTest, TheLevelsStartClearsTheClearableObjectsUpToOneAndAHalfBoardWidths)
{
    // Only clearable objects inside the range are cleared. The limits fall between -1000 and -1001
    // on the left and between 1536 and 1537 on the right. An unflagged object inside the range is
    // kept.
    const struct {
        float x;
        uint32_t flags;
        bool cleared;
    } cases[] = {
        { -1000, GameObject::FLAG_CLEARABLE, true },
        { 1536, GameObject::FLAG_CLEARABLE, true },
        { 1537, GameObject::FLAG_CLEARABLE, false },
        { -1001, GameObject::FLAG_CLEARABLE, false },
        { 500, 0, false },
    };
    std::vector<GameObject*> objects;
    for (const auto& c : cases) {
        auto* object = new ProbeObject();
        object->SetPosXY(c.x, 300);
        object->mFlags = c.flags;
        board.AddObject(object, true);
        objects.push_back(object);
    }
    Whirlpool* whirlpool = Add(300, 400);
    whirlpool->BeginGame();
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->mDead, cases[i].cleared) << "at x " << cases[i].x;
    // The whirlpool itself survives its own clearing.
    EXPECT_FALSE(whirlpool->mDead);
}

TEST_F(WhirlpoolTest, ItCannotBeShockedOrFrozen)
{
    Whirlpool* whirlpool = AddWaiting(300, 400);
    whirlpool->Shock(2.0f, nullptr);
    whirlpool->Freeze(2.0f);
    // Shock and Freeze leave both timers at zero.
    EXPECT_EQ(whirlpool->GetShockTime(), 0.0f);
    EXPECT_EQ(whirlpool->GetFreezeTime(), 0.0f);
}

} // namespace
