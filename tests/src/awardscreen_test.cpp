/*
 * Tests the award screen for ordinary awards. SetupAward picks the heading, texts, DNA flag and
 * icon for each kind of award, and Show either takes the playing field's award ball or makes one.
 * The tests also cover the plain award's white flash and done button, and the wrapped present with
 * its one-second wait, three shakes, opening anim and "poof" burst. Further tests check the draw
 * order, the overlay and teardown. The fixture supplies two icon images, sounds, strings, the
 * screen's grouped anim, a present anim that fires events, and a limb and a buddy item. Drawn
 * turns the device log into short names so tests can compare what was drawn as lists of strings.
 */
#include "src/awardscreen.h"

#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "award_fixture.h"
#include "src/animbuttonwidget.h"
#include "src/dna.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// These ids are registered under the sound names the screen plays, and SoundsOf counts plays by
// id.
constexpr int kShakeSound = 41;
constexpr int kBurstSound = 42;
// The paths carry no extension; the fixture serves them as ".png" files of different sizes, so the
// two icons are distinct images.
constexpr const char* kHeartIcon = "images/awardscreen/awards/award_heart";
constexpr const char* kSnakeIcon = "images/awardscreen/awards/award_snake";

using Point2 = std::pair<float, float>;

// Vectors are turned into pairs so that EXPECT_EQ can compare and print them.
Point2 P(const Vec2& v)
{
    return { v.x, v.y };
}

std::tuple<int, int, int, int> BoxOf(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// The award screens' world with what the plain award screen shows: its
// animation (the backdrop, the groups "glow", "placement", "award",
// "button" and "alreadyowned", the label "fadeout"), the present (an event
// "other", then "poof"), the icons of the heart and the snake limb, the
// sounds and the texts, and a snake limb and a buddy among the items.
class AwardScreenTest : public AwardScreenFixture {
protected:
    AwardScreenTest()
        : AwardScreenFixture({ { std::string(kHeartIcon) + ".png", BlankPng(24, 24) },
            { std::string(kSnakeIcon) + ".png", BlankPng(20, 20) } })
    {
        world.resources->AddLoadedSound("SOUND_PRESENT_SHAKE", kShakeSound);
        world.resources->AddLoadedSound("SOUND_DNA_AWARD", kBurstSound);
        GameWorld::AddStrings("extralimb=Extra limb\n"
                              "uptoxlimbs=Up to %d limbs\nuptoxhearts=Up to %d hearts, not %s\nheart=Heart\n"
                              "zebra=Zebra\nzebradesc=A striped horse\n");
        AddScreenAnim();
        AddPresentAnim();
        AddItems();
    }

    void AddScreenAnim()
    {
        // Each group wraps one image of its own, so Drawn can tell which group was drawn from the
        // image alone. The end record on the last frame ends the anim.
        std::vector<AnimLib::AnimFrame> frames(2);
        for (AnimLib::AnimFrame& frame : frames) {
            frame = { ImageRecord(backdrop, 0, 0), GroupStart("glow"), ImageRecord(glow, 500, 100),
                GroupEnd(), GroupStart("placement"), ImageRecord(placement, 100, 250), GroupEnd(),
                GroupStart("award"), ImageRecord(frameRing, 600, 220), GroupEnd(), GroupStart("button"),
                ImageRecord(plate, 1160, 660), GroupEnd(), GroupStart("alreadyowned"),
                ImageRecord(stamp, 800, 150), GroupEnd() };
        }
        frames.back().push_back(EndRecord());
        world.AddAnim("images/awardscreen/awardscreen.m5k",
            MakeBakedTemplate(std::move(frames), { { "fadeout", { 0, 2 } } }));
    }
    void AddPresentAnim()
    {
        // Frame 0 is plain, frame 1 fires "other", frame 2 fires "poof" and frame 3 ends the anim.
        std::vector<AnimLib::AnimFrame> frames = {
            { ImageRecord(present, 0, 0) },
            { ImageRecord(present, 0, 0), EventRecord("other") },
            { ImageRecord(present, 0, 0), EventRecord("poof") },
            { EndRecord() },
        };
        world.AddAnim("images/awardscreen/award_present.m5k",
            MakeBakedTemplate(std::move(frames), { { "open", { 0, 4 } } }));
    }
    void AddItems()
    {
        // The limb goes into mLegs and the buddy into mItems, the two lists the screen looks
        // awards up in.
        ItemInfo snake;
        snake.mName = "snakeleg";
        snake.mType = ItemInfo::TYPE_LIMB;
        snake.mDisplayName = u"Snake";
        snake.mDescription = u"Venom spitter";
        app.mLegs.push_back(snake);
        ItemInfo buddy;
        buddy.mName = "puffer";
        buddy.mType = ItemInfo::TYPE_BUDDY;
        buddy.mDisplayName = u"Puffer";
        buddy.mDescription = u"A spiny fish";
        app.mItems.push_back(buddy);
    }

    AnimLib::Anim* PresentAnim(AwardScreen* screen) { return screen->mPresent->GetAnim(); }
    int ParticleCount(AwardScreen* screen)
    {
        // Pending particles are counted too, so a burst is counted before the particle system's
        // first update.
        return static_cast<int>(screen->mParticles.mParticles.size() + screen->mParticles.mPending.size());
    }
    Image* Icon(const char* path) { return app.GetImageIfPresent(path).Get(); }

    // What the screen drew, in order: the anim's pictures by name, "back"
    // and "front" for the ball's layers, "present", "sparkle", "white" for
    // the full-screen fill, and each text as "font:text@x,y" (font "big" or
    // "huge").
    std::vector<std::string> Drawn()
    {
        // Both icons map to "front" because the ball draws its icon as its front layer.
        const std::map<const Image*, std::string> names
            = { { backdrop, "backdrop" }, { glow, "glow" }, { placement, "placement" },
                  { frameRing, "award" }, { plate, "button" }, { stamp, "alreadyowned" },
                  { present, "present" }, { Icon(kHeartIcon), "front" }, { Icon(kSnakeIcon), "front" },
                  { app.GetImageIfPresent("images/vehicles/particle_sparkle").Get(), "sparkle" } };
        std::vector<std::string> drawn;
        for (const DeviceCall& call : world.device->calls) {
            // The back layer has no image here, so it is detected by the "DNA::DrawBack()" perf
            // event.
            if (call.op == "BeginPerfEvent" && call.name == "DNA::DrawBack()")
                drawn.push_back("back");
            else if (call.op == "FillRect")
                drawn.push_back("white");
            else if (call.op == "DrawString")
                drawn.push_back(
                    std::string(call.font == app.GetFont("FONT_AWARDSCREEN_HUGE") ? "huge" : "big") + ":"
                    + WStringToUtf8(call.text) + "@" + std::to_string(call.x) + "," + std::to_string(call.y));
            else if (call.image && names.count(call.image)) {
                // The many sparkles are one entry.
                const std::string& name = names.at(call.image);
                // Only runs of sparkle collapse into one entry; every other name is added on each
                // draw.
                if (name != "sparkle" || drawn.empty() || drawn.back() != name)
                    drawn.push_back(name);
            }
        }
        return drawn;
    }
    std::vector<std::string> DrawScreen(AwardScreen* screen)
    {
        world.device->ClearLog();
        screen->Draw(world.device);
        return Drawn();
    }

    Image* backdrop = Picture(64, 32);
    Image* glow = Picture(30, 30);
    Image* placement = Picture(40, 10);
    Image* frameRing = Picture(20, 20);
    Image* plate = Picture(30, 12);
    Image* stamp = Picture(16, 8);
    Image* present = Picture(50, 50);
};

// ---------------------------------------------------------------------------
// The award kinds

TEST_F(AwardScreenTest, EachKindOfAwardHasItsHeadingTextsAndLook)
{
    // These values fill the %d in "uptoxlimbs" and "uptoxhearts", giving "Up to 9 limbs" and "Up
    // to 3 hearts".
    world.Profile().SetInt("maxlegs", 9);
    world.Profile().SetInt("heartcount", 3);
    // WIN is treated as end of game in either case of letters. TENTACLE2 uses the extra-limb
    // texts. Zebra turns the DNA off. The buddy puffer gets empty texts. Only the limb gives the
    // ball an icon.
    const struct {
        const char* award;
        bool isNew;
        bool endOfGame;
        const char16_t* heading;
        const char16_t* name;
        const char16_t* description;
        bool showDna;
        const char* icon;
    } cases[] = {
        { "WIN", true, true, u"NEW", u"", u"", true, nullptr },
        { "win", false, true, u"OWNED", u"", u"", true, nullptr },
        { "TENTACLE2", true, false, u"NEW", u"Extra limb", u"Up to 9 limbs", true, nullptr },
        // The text is filled, never used as a format: its "%s" stays.
        { "Heart", true, false, u"NEW", u"Heart", u"Up to 3 hearts, not %s", true, nullptr },
        { "snakeleg", true, false, u"NEW", u"Venom spitter", u"Snake", true, kSnakeIcon },
        { "snakeleg", false, false, u"OWNED", u"Venom spitter", u"Snake", true, kSnakeIcon },
        { "zebra", true, false, u"NEW", u"Zebra", u"A striped horse", false, nullptr },
        { "puffer", true, false, u"NEW", u"", u"", true, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.award) + (c.isNew ? " new" : " owned"));
        // Each case builds a fresh screen and calls SetupAward directly, without Show.
        AwardScreen screen(&app);
        screen.SetupAward(c.award, c.isNew);
        EXPECT_EQ(screen.mAwardName, c.award);
        EXPECT_EQ(screen.mEndOfGame, c.endOfGame);
        EXPECT_EQ(screen.mHeading, c.heading);
        EXPECT_EQ(screen.mName, c.name);
        EXPECT_EQ(screen.mDescription, c.description);
        EXPECT_EQ(screen.mShowDna, c.showDna);
        EXPECT_EQ(screen.mAwardBall->mIcon.Get(), c.icon ? Icon(c.icon) : nullptr);
    }
}

TEST_F(AwardScreenTest, AHeartIsAlwaysANewAward)
{
    // A heart shows as NEW each time and each one adds to the heart count, reaching 2. The second
    // zebra shows as OWNED.
    Show(false, "heart");
    EXPECT_EQ(app.mAwardScreen->mHeading, u"NEW");
    Show(false, "heart");
    EXPECT_EQ(app.mAwardScreen->mHeading, u"NEW");
    EXPECT_EQ(world.Profile().GetHeartCount(), 2);
    Show(false, "zebra");
    Show(false, "zebra");
    EXPECT_EQ(app.mAwardScreen->mHeading, u"OWNED");
}

// ---------------------------------------------------------------------------
// The award ball and the present as the application asks for them

TEST_F(AwardScreenTest, TheScreenTakesThePlayingFieldsBallRevealedAtFullSize)
{
    // The board's ball is handed over and the board's pointer cleared. The ball is made inactive
    // and scaled to 1 while keeping its position.
    FlowTestGame* board = world.ShowBoard();
    auto* ball = new DNA(nullptr, true);
    ball->SetPosXY(600, 280);
    board->mAwardObject = ball;

    AwardScreen* screen = Show(false, "zebra");

    EXPECT_EQ(screen->mAwardBall, ball);
    EXPECT_EQ(board->mAwardObject, nullptr);
    EXPECT_FALSE(ball->mActive);
    EXPECT_EQ(P(ball->mScale), Point2(1.0f, 1.0f));
    EXPECT_EQ(P(ball->GetPos()), Point2(600, 280));
}

TEST_F(AwardScreenTest, WithoutAFieldOrAFieldsBallTheScreenMakesABallThatStaysInPlace)
{
    // Whether there is no board or a board with no ball, the screen makes an inactive ball without
    // rungs at (683, 307). Fifty updates leave it there.
    for (const bool withBoard : { false, true }) {
        SCOPED_TRACE(withBoard ? "a field without a ball" : "no field");
        if (withBoard)
            world.ShowBoard();
        AwardScreen* screen = Show(false, "zebra");
        DNA* ball = screen->mAwardBall;
        ASSERT_NE(ball, nullptr);
        EXPECT_FALSE(ball->mActive);
        EXPECT_FALSE(ball->mShowRungs);
        EXPECT_EQ(P(ball->GetPos()), Point2(683, 307));
        Update(50);
        EXPECT_EQ(P(ball->GetPos()), Point2(683, 307)) << "it does not fly off";
    }
}

TEST_F(AwardScreenTest, APresentHidesTheAwardOnlyWhenAskedAndTheBallHasNoIconYet)
{
    // When asked for a present, a heart gets one. The ball holds the heart icon under the
    // wrapping, and the done button stays hidden until the present finishes.
    AwardScreen* wrapped = Show(true, "heart");
    EXPECT_TRUE(wrapped->mPresentActive);
    ASSERT_NE(wrapped->mPresent, nullptr);
    EXPECT_EQ(wrapped->mAwardBall->mIcon.Get(), Icon(kHeartIcon));
    EXPECT_FALSE(wrapped->mDoneButton->mVisible);

    AwardScreen* plain = Show(false, "heart");
    EXPECT_FALSE(plain->mPresentActive);
    EXPECT_EQ(plain->mPresent, nullptr);
    EXPECT_EQ(plain->mAwardBall->mIcon.Get(), Icon(kHeartIcon));

    AwardScreen* limb = Show(true, "snakeleg");
    EXPECT_FALSE(limb->mPresentActive) << "the limb's set-up gave the ball its icon";
    EXPECT_EQ(limb->mPresent, nullptr);
}

// ---------------------------------------------------------------------------
// The plain award

TEST_F(AwardScreenTest, ThePlainAwardClearsItsWhiteInOneSecondWithTheDoneButtonFocused)
{
    AwardScreen* screen = Show(false, "zebra");
    ASSERT_NE(screen->mDoneButton, nullptr);
    EXPECT_TRUE(screen->mDoneButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    EXPECT_EQ(screen->mDoneButton->mLabel, u"DONE");
    // The button is 150 by 56, placed 40 pixels in from the right and bottom edges.
    EXPECT_EQ(BoxOf(screen->mDoneButton->GetRect()),
        std::make_tuple(kWidth - 150 - 40, kHeight - 56 - 40, 150, 56));
    // The white starts full. It is still above zero after 100 updates and reaches exactly zero on
    // the 101st.
    EXPECT_EQ(screen->mFlash, 1.0f);

    Update(100);
    EXPECT_GT(screen->mFlash, 0.0f);
    Update();
    EXPECT_EQ(screen->mFlash, 0.0f);
    // The ball's visible fraction never goes above 1 and ends at 1.
    for (int i = 0; i < 100; ++i) {
        Update();
        EXPECT_LE(screen->mAwardBall->mVisibleFraction, 1.0f);
    }
    EXPECT_EQ(screen->mAwardBall->mVisibleFraction, 1.0f);
    EXPECT_EQ(screen->mFlash, 0.0f);
}

TEST_F(AwardScreenTest, EnterOnTheShownDoneButtonHandsTheScreenToTheFlow)
{
    AwardScreen* screen = Show(false, "zebra");
    // The done button has focus, so Enter sent to the widget manager reaches it.
    Update();
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));
    world.Widgets().KeyChar(u'\r');
    EXPECT_TRUE(screen->mDone);
    EXPECT_TRUE(world.Covering());

    // Straight to the screen, Enter acts as the button too; other keys do
    // nothing, and every key is the screen's.
    AwardScreen* second = Show(false, "zebra");
    EXPECT_TRUE(second->KeyChar(u'x'));
    EXPECT_FALSE(second->mDone);
    EXPECT_TRUE(second->KeyChar(u'\r'));
    EXPECT_TRUE(second->mDone);
}

// ---------------------------------------------------------------------------
// The present

TEST_F(AwardScreenTest, ThePresentWaitsASecondThenShakesThreeTimesWithItsRattleAndOpens)
{
    AwardScreen* screen = Show(true, "heart");
    // The first 100 updates are the one-second wait, with no sound and no offset.
    Update(100);
    EXPECT_EQ(SoundsOf(kShakeSound), 0);
    EXPECT_EQ(screen->mShakeTime, 0.0f);
    EXPECT_EQ(P(screen->mShakeOffset), Point2());
    Update();
    EXPECT_EQ(SoundsOf(kShakeSound), 1) << "the first shake on update 101";
    EXPECT_GT(screen->mShakeTime, 0.0f);
    // The screen stops the rattle itself: the instance stays its own.
    EXPECT_FALSE(world.Sounds().back().autoRelease);

    // While wrapped, the present's anim is stopped until the third shake ends.
    AnimLib::Anim* anim = PresentAnim(screen);
    EXPECT_TRUE(anim->IsStopped()) << "wrapped, it stands still";
    int shakingUpdates = 0;
    Vec2 lastOffset;
    // The 600-update cap ends the loop if the shakes never finish. Between shakes the offset is
    // zero, and during a shake it stays within 10 pixels on each axis.
    for (int i = 0; i < 600 && screen->mShakesLeft > 0; ++i) {
        const bool inDelay = screen->mShakeDelay > 0.0f;
        Update();
        if (inDelay) {
            EXPECT_EQ(P(screen->mShakeOffset), Point2());
        } else if (screen->mShakeTime > 0.0f) {
            ++shakingUpdates;
            EXPECT_LE(std::fabs(screen->mShakeOffset.x), 10.0f);
            EXPECT_LE(std::fabs(screen->mShakeOffset.y), 10.0f);
            lastOffset = screen->mShakeOffset;
        }
    }
    ASSERT_EQ(screen->mShakesLeft, 0);
    EXPECT_EQ(SoundsOf(kShakeSound), 3);
    // Each of the three shakes lasts at least 49 updates.
    EXPECT_GE(shakingUpdates, 3 * 49);
    EXPECT_NE(P(lastOffset), Point2());
    EXPECT_EQ(P(screen->mShakeOffset), P(lastOffset)) << "the last offset stays while it opens";
    EXPECT_EQ(anim->GetFrame(), 0);
    EXPECT_FALSE(anim->IsStopped()) << "it plays from frame 0";
    EXPECT_FALSE(screen->mPresentOpened);
    EXPECT_TRUE(screen->mPresentActive);

    // Its anim reaches "poof": the burst.
    for (int i = 0; i < 20 && !screen->mPresentOpened; ++i)
        Update();
    EXPECT_TRUE(screen->mPresentOpened);
    EXPECT_EQ(SoundsOf(kBurstSound), 1);
    EXPECT_EQ(P(screen->mShakeOffset), P(lastOffset));
}

TEST_F(AwardScreenTest, ThePoofBurstsThePresentIntoSparklesAndTheWhiteRisesToShowTheAward)
{
    AwardScreen* screen = Show(true, "heart");
    // 101 updates let the starting white clear before the events are sent.
    Update(101);
    EXPECT_EQ(screen->mFlash, 0.0f) << "the white of the start has cleared";
    AnimLib::Anim* anim = PresentAnim(screen);

    // Only a "poof" from the present's own anim opens it.
    screen->AnimEvent(anim, "other");
    screen->AnimEvent(screen->mAnim, "poof");
    EXPECT_FALSE(screen->mPresentOpened) << "other events and other anims' are ignored";
    EXPECT_EQ(ParticleCount(screen), 0);

    // The first poof plays the burst sound, adds 200 sparkles and drops the white to 0.01, ready
    // to rise.
    screen->AnimEvent(anim, "poof");
    EXPECT_TRUE(screen->mPresentOpened);
    EXPECT_EQ(SoundsOf(kBurstSound), 1);
    EXPECT_EQ(ParticleCount(screen), 200);
    EXPECT_EQ(screen->mFlash, 0.01f);
    // Raising the white to 0.5 shows that a second poof sets it back to 0.01 and adds another 200
    // sparkles.
    screen->mFlash = 0.5f;
    screen->AnimEvent(anim, "poof");
    EXPECT_EQ(ParticleCount(screen), 400) << "a second poof bursts again";
    EXPECT_EQ(screen->mFlash, 0.01f);

    // The shakes are skipped: the white rises at once, by the update.
    screen->mShakeDelay = 0.0f;
    screen->mShakeTime = 0.0f;
    Update();
    // One update step of 0.01 on top of 0.01 gives 0.02.
    EXPECT_FLOAT_EQ(screen->mFlash, 0.02f);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    int updates = 1;
    while (screen->mPresentActive && updates < 200) {
        Update();
        ++updates;
    }
    // 0.99 seconds from 0.01 to 1, and one update more: the sum of the
    // steps in floats falls a hair short of 1 after 99.
    EXPECT_EQ(updates, 100);
    EXPECT_EQ(screen->mFlash, 1.0f);
    EXPECT_TRUE(screen->mDoneButton->mVisible);
    // The first seven entries are compared; the texts come after them.
    const std::vector<std::string> drawn = DrawScreen(screen);
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 7),
        std::vector<std::string>({ "backdrop", "glow", "placement", "back", "award", "front", "button" }))
        << "the glow and the button's plate show again, and the ball";
    Update();
    EXPECT_LT(screen->mFlash, 1.0f) << "then the white fades";

    // Once finished, a poof changes nothing.
    const int particles = ParticleCount(screen);
    screen->AnimEvent(anim, "poof");
    EXPECT_EQ(ParticleCount(screen), particles);
}

TEST_F(AwardScreenTest, StartingThePresentAgainKeepsItAndStartsTheShakesOver)
{
    AwardScreen* screen = Show(true, "heart");
    GameObject* first = screen->mPresent;
    // After 180 updates the wait is over and the first shake has begun.
    Update(180);
    EXPECT_EQ(SoundsOf(kShakeSound), 1) << "the shakes have begun";
    // Starting again keeps the same present object, puts the three shakes and the one-second wait
    // back, and keeps the button hidden.
    screen->StartPresent();
    EXPECT_EQ(screen->mPresent, first);
    EXPECT_EQ(screen->mShakesLeft, 3);
    EXPECT_EQ(screen->mShakeDelay, 1.0f);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
}

TEST_F(AwardScreenTest, EnterDoesNothingBeforeThePresentHasFinishedAndEndsTheScreenAfter)
{
    AwardScreen* screen = Show(true, "heart");
    Update();
    // Before the present opens, the button is hidden, so Enter neither finishes the screen nor
    // fades.
    world.Widgets().KeyChar(u'\r');
    EXPECT_FALSE(screen->mDone);
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));

    screen->AnimEvent(PresentAnim(screen), "poof");
    // With the wait zeroed, the white can rise within the 200-update cap.
    screen->mShakeDelay = 0.0f;
    for (int i = 0; i < 200 && screen->mPresentActive; ++i)
        Update();
    ASSERT_FALSE(screen->mPresentActive);
    world.Widgets().KeyChar(u'\r');
    EXPECT_TRUE(screen->mDone);
    EXPECT_TRUE(world.Covering());
}

TEST_F(AwardScreenTest, AScreenShownByAnotherOnlyMarksItselfDone)
{
    AwardScreen* screen = Show(false, "zebra");
    // A screen not marked as a screen only sets mDone. It starts no fade and queues nothing.
    screen->mIsScreen = false;
    Update();
    world.Widgets().KeyChar(u'\r');
    EXPECT_TRUE(screen->mDone);
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));
    EXPECT_TRUE(app.mScreenQueue.empty());
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(AwardScreenTest, TheBallsLayersFallInTheAnimsGroupsUnderTheCentredTexts)
{
    // Texts are centred on x = 683. "Venom spitter DNA" is 17 huge characters, 340 pixels, so it
    // starts at 683 - 170 = 513. "NEW" is 3 big characters, 30 pixels, so it starts at 668.
    AwardScreen* screen = Show(false, "snakeleg");
    Update();
    // The huge font is 20 pixels a character, the big one 10.
    EXPECT_EQ(DrawScreen(screen),
        std::vector<std::string>({ "backdrop", "glow", "placement", "back", "award", "front", "button",
            "big:NEW@668,96", "huge:Venom spitter DNA@513,537", "big:Snake@658,595" }));

    // A zebra draws no ball layers, and its name "Zebra" (100 pixels huge) starts at 633.
    AwardScreen* zebra = Show(false, "zebra");
    Update();
    EXPECT_EQ(DrawScreen(zebra),
        std::vector<std::string>({ "backdrop", "glow", "placement", "award", "button", "big:NEW@668,96",
            "huge:Zebra@633,537", "big:A striped horse@608,595" }))
        << "no back layer and no \"DNA\"";
}

TEST_F(AwardScreenTest, DuringThePresentThePresentIsDrawnInPlaceOfTheBallAndTheTexts)
{
    AwardScreen* screen = Show(true, "heart");
    // By update 103 the first shake has started, so the offset is non-zero. The present is drawn
    // last, and the glow, button and texts are absent.
    Update(103);
    std::vector<std::string> drawn = DrawScreen(screen);
    EXPECT_EQ(drawn, std::vector<std::string>({ "backdrop", "placement", "award", "present" }));
    const DeviceCall presentDraw = world.device->calls.back();
    EXPECT_NE(P(screen->mShakeOffset), Point2());
    // The present is drawn at the shake offset, cut to an integer.
    EXPECT_EQ(presentDraw.originX, static_cast<int>(screen->mShakeOffset.x));
}

TEST_F(AwardScreenTest, TheOverlayDrawsTheSparklesUnderTheWhite)
{
    AwardScreen* screen = Show(true, "heart");
    screen->AnimEvent(PresentAnim(screen), "poof");
    // One particle update makes the burst's sparkles live so they are drawn.
    screen->mParticles.Update();
    screen->mFlash = 0.5f;
    world.device->ClearLog();
    // The overlay draws the sparkles, then fills the whole screen with white at an alpha taken
    // from mFlash. With mFlash at zero there is no fill.
    screen->DrawOverlay(world.device, 0);
    EXPECT_EQ(Drawn(), std::vector<std::string>({ "sparkle", "white" }));
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(BoxOf(fills[0].destination), std::make_tuple(0, 0, kWidth, kHeight));
    EXPECT_EQ(fills[0].color, 0x7FFFFFFFu) << "alpha (int)(0.5 x 255)";
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);

    screen->mFlash = 0.0f;
    world.device->ClearLog();
    screen->DrawOverlay(world.device, 0);
    EXPECT_TRUE(world.device->CallsOf("FillRect").empty());
}

// ---------------------------------------------------------------------------
// Teardown

TEST_F(AwardScreenTest, LeavingTheTreeDefersTheButtonAndDeletingFreesTheRest)
{
    AwardScreen* screen = Show(true, "heart");
    screen->AnimEvent(PresentAnim(screen), "poof");
    Update();
    AnimButtonWidget* button = screen->mDoneButton;
    // Leaving the widget tree clears mDoneButton and detaches the button; its deletion is
    // deferred.
    world.Widgets().RemoveWidget(screen);
    EXPECT_EQ(screen->mDoneButton, nullptr);
    EXPECT_FALSE(screen->HasWidget(button));
    // Read while it waits for the deferred deletion (freed, the sanitizer
    // would stop here).
    EXPECT_EQ(button->mLabel, u"DONE");
    // The leak checker sees the ball, the present and the sparkles go.
    delete screen;
    // The screen was deleted by hand, so the app's pointer to it is cleared before the deferred
    // deletes run.
    app.mAwardScreen = nullptr;
    app.DoDeferredDeletes();
}

} // namespace
