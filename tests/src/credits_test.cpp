/*
 * Tests the credits screen. The section table is checked row by row. Objects draw in z order
 * through the global gCreditsDrawBuckets. Restart builds seven hidden buildings and resets the
 * state, timers and gCreditsSections. The story's events move mState, and the end or skip path
 * leaves the flow queue in a set state. Also covered are joining and leaving the widget manager,
 * how objects are added and deleted in an update, the overlay fade and skip-button timeout,
 * banners, the mouse and pad arm flags, and drawing. Each test files a story with UseStory before
 * ShowCredits, since the screen reads it when made. Each world.Update is one widget frame of 0.01
 * s.
 */
#include "src/credits.h"

#include "credits_fixture.h"
#include "src/creditsbubble.h"
#include "src/creditsexplosion.h"
#include "src/creditsrisingbubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// Character 27 is the ASCII escape code, the one key that shows the skip button.
constexpr char16_t kEscape = 27;

// Box flattens a Rect into a vector so that EXPECT_EQ can compare two rectangles and print them.
std::vector<int> Box(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// An object that notes its updates and draws in a shared log under its
// name, and dies in its update when asked.
class NotingObject : public GameObject {
public:
    // The z order is set directly on mZOrder. The default of 30 makes unnamed test objects draw
    // with equal z.
    NotingObject(std::vector<std::string>& log, std::string name, int zOrder = 30, bool dies = false)
        : mLog(log)
        , mName(std::move(name))
        , mDies(dies)
    {
        mZOrder = zOrder;
    }
    void Update() override
    {
        mLog.push_back("update " + mName);
        // Dying inside its own Update lets a test check that the screen deletes the object in that
        // same update, while the others still update.
        if (mDies)
            SetDead(true);
    }
    void Draw(IGraphicsDevice* /*device*/) override { mLog.push_back("draw " + mName); }

    std::vector<std::string>& mLog;
    std::string mName;
    bool mDies;
};

// --- The section table and the draw buckets ---------------------------------

TEST(CreditsSectionTable, HoldsElevenRowsInOrderWithTheirStartTimesDurationsAndPlaces)
{
    struct Row {
        const char* key;
        float start;
        float duration;
        float x;
        float y;
    };
    // The first five sections all start at time 0 for 5 seconds. The later ones start from 78 to
    // 125 seconds. Places are screen pixels on the 1366 x 768 screen.
    const Row rows[kCreditsSectionCount] = {
        { "credits_design", 0, 5, 1000, 200 },
        { "credits_art", 0, 5, 1000, 200 },
        { "credits_programming", 0, 5, 1000, 150 },
        { "credits_music", 0, 5, 683, 500 },
        { "credits_sound", 0, 5, 200, 600 },
        { "credits_betatester", 78, 7, 200, 50 },
        { "credits_beta2tester", 85, 7, 1150, 50 },
        { "creditspr", 95, 5, 1150, 50 },
        { "creditsmorethanks", 105, 5, 200, 650 },
        { "creditsthanks", 115, 5, 200, 200 },
        { "creditsnothanks", 125, 5, 1150, 650 },
    };
    for (int i = 0; i < kCreditsSectionCount; ++i) {
        const CreditsSection& section = gCreditsSections[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(section.mKey), rows[i].key);
        EXPECT_EQ(section.mStartTime, rows[i].start);
        EXPECT_EQ(section.mDuration, rows[i].duration);
        EXPECT_EQ(section.mX, rows[i].x);
        EXPECT_EQ(section.mY, rows[i].y);
    }
}

TEST_F(CreditsTest, ObjectsDrawByZOrderEqualOnesInListOrderThroughTheBuckets)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    world.Update();
    std::vector<std::string> log;
    // The buildings are deleted and cleared so that only the four noting objects draw.
    credits->mObjects.clear();
    for (GameObject* building : credits->mBuildings)
        delete building;
    credits->mBuildings.clear();
    // The z orders are 40, 10, 40 and -5 in list order. The two objects at 40 test how ties are
    // ordered.
    credits->mObjects = { new NotingObject(log, "a", 40), new NotingObject(log, "b", 10),
        new NotingObject(log, "c", 40), new NotingObject(log, "d", -5) };
    credits->Draw(world.device);
    // The lowest z draws first. A draws before c because objects of equal z keep their list order.
    EXPECT_EQ(log, std::vector<std::string>({ "draw d", "draw b", "draw a", "draw c" }));
    // After Draw the bucket map still holds one key for each z used: -5, 10 and 40.
    ASSERT_EQ(gCreditsDrawBuckets.size(), 3u);
    EXPECT_EQ(gCreditsDrawBuckets.begin()->first, -5);
    EXPECT_EQ(gCreditsDrawBuckets[40].size(), 2u);
}

// --- Restart -----------------------------------------------------------------

TEST_F(CreditsTest, RestartPutsSevenHiddenBuildingsInOrderThatJoinTheObjectsAtTheFirstUpdate)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    // Before any update the screen is in its intro with a 5 s sub timer. The buildings wait in
    // mPendingObjects, not yet in mObjects.
    EXPECT_EQ(credits->mState, CREDITS_INTRO);
    EXPECT_FLOAT_EQ(credits->mSubTimer, 5.0f);
    EXPECT_TRUE(credits->mObjects.empty());
    ASSERT_EQ(credits->mPendingObjects.size(), 7u);
    ASSERT_EQ(credits->mBuildings.size(), 7u);
    // The three breakable building anims appear twice in order, followed by the statue as the
    // seventh building.
    const char* anims[] = { "breakablebuilding01", "breakablebuilding02", "breakablebuilding04", "breakablebuilding01",
        "breakablebuilding02", "breakablebuilding04", "statue" };
    for (size_t i = 0; i < 7; ++i) {
        CreditsBuilding* building = credits->mBuildings[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(credits->mPendingObjects[i], building);
        EXPECT_NE(building->GetAnim()->mName.find(anims[i]), std::string::npos);
        EXPECT_EQ(building->GetHitPoints(), 100);
        EXPECT_EQ(building->mMaxHitPoints, 100);
        EXPECT_EQ(building->GetZOrder(), 50);
        EXPECT_FALSE(building->mVisible);
        EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage0");
        EXPECT_EQ(building->mOwnerScreen, credits);
    }
    // The first update moves all seven pending buildings into mObjects.
    world.Update();
    EXPECT_EQ(credits->mObjects.size(), 7u);
    EXPECT_TRUE(credits->mPendingObjects.empty());

    // A second restart deletes them (ASan) and makes seven anew; the timers
    // and the sections start over.
    credits->mState = CREDITS_LAND_BATTLE;
    credits->mSubTimer = 1.0f;
    credits->mSectionIndex = 4;
    credits->mTimedSection = 6;
    gCreditsSections[5].mTimer = 3.0f;
    credits->Restart();
    EXPECT_EQ(credits->mState, CREDITS_INTRO);
    EXPECT_FLOAT_EQ(credits->mSubTimer, 5.0f);
    EXPECT_EQ(credits->mSectionIndex, 0);
    EXPECT_EQ(credits->mTimedSection, -1);
    // Each section's timer goes back to its own start time: 78 for section 5 and 0 for section 0.
    EXPECT_FLOAT_EQ(gCreditsSections[5].mTimer, 78.0f);
    EXPECT_FLOAT_EQ(gCreditsSections[0].mTimer, 0.0f);
    EXPECT_TRUE(credits->mObjects.empty());
    EXPECT_EQ(credits->mPendingObjects.size(), 7u);
}

// --- The story's events --------------------------------------------------------

struct EventCase {
    int from;
    const char* event;
    int to;
};

class CreditsEventTest : public CreditsTest, public ::testing::WithParamInterface<EventCase> { };

TEST_P(CreditsEventTest, MovesTheStateOnlyFromTheStatesItBelongsTo)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    credits->mState = GetParam().from;
    credits->AnimEvent(credits->mCreditsAnim, GetParam().event);
    EXPECT_EQ(credits->mState, GetParam().to);
}

// Seabattle takes states 2, 6 and 7 to 3. Wrapup takes 3 to 4 and 5 to 6, and leaves 2, 4, 6 and 7
// alone. Landbattle takes 2 or 3 to 5. Credit, seadone and divedive leave state 3 as it is.
INSTANTIATE_TEST_SUITE_P(Events, CreditsEventTest,
    ::testing::Values(EventCase { 2, "seabattle", 3 }, EventCase { 6, "seabattle", 3 },
        EventCase { 7, "seabattle", 3 }, EventCase { 3, "wrapup", 4 }, EventCase { 5, "wrapup", 6 },
        EventCase { 2, "wrapup", 2 }, EventCase { 4, "wrapup", 4 }, EventCase { 6, "wrapup", 6 },
        EventCase { 7, "wrapup", 7 }, EventCase { 2, "landbattle", 5 }, EventCase { 3, "landbattle", 5 },
        EventCase { 3, "credit", 3 }, EventCase { 3, "seadone", 3 }, EventCase { 3, "divedive", 3 }));

TEST_F(CreditsTest, TheBubbleCurtainRisesOnlyAtTheFirstSeaBattleSinceTheRestart)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    const size_t buildings = credits->mPendingObjects.size();
    credits->AnimEvent(credits->mCreditsAnim, "seabattle");
    const size_t curtain = credits->mPendingObjects.size() - buildings;
    // Two rows, a bubble every 15 pixels across 1366.
    EXPECT_EQ(curtain, 2u * 92u);
    EXPECT_TRUE(credits->mRisingBubblesDone);
    credits->mBubbleTimer = 0.5f;
    // A second seabattle adds no curtain, because mRisingBubblesDone is set, but it still zeroes
    // mBubbleTimer.
    credits->AnimEvent(credits->mCreditsAnim, "seabattle");
    EXPECT_EQ(credits->mPendingObjects.size() - buildings, curtain);
    EXPECT_EQ(credits->mBubbleTimer, 0.0f);
    // Every dive makes a row, a bubble every 10 pixels, below the screen.
    credits->AnimEvent(credits->mCreditsAnim, "divedive");
    // The positions 0, 10 and so on up to 1360 make 137 bubbles for each dive.
    EXPECT_EQ(credits->mPendingObjects.size() - buildings, curtain + 137u);
    EXPECT_GE(credits->mPendingObjects.back()->GetPos().y, CreditsWorld::kWidth - 10.0f);
}

TEST_F(CreditsTest, ArmEventsAreIgnored)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    // Only events from mCreditsAnim count. The same names coming from the arms' anims leave the
    // intro state unchanged.
    credits->AnimEvent(credits->mArms[0]->GetAnim(), "seabattle");
    credits->AnimEvent(credits->mArms[1]->GetAnim(), "landbattle");
    EXPECT_EQ(credits->mState, CREDITS_INTRO);
}

// --- The end ---------------------------------------------------------------

TEST_F(CreditsTest, TheStorysEndQueuesOnlyTheTitleTellsTheFlowOnceAndIsSeen)
{
    world.UseStory(CreditsWorld::StoryFrames(20));
    CreditsScreen* credits = world.ShowCredits();
    world.App().mScreenQueue = { SCREEN_STORE, SCREEN_GAME };
    // A 20-frame story at one frame an update has ended well within 25 updates.
    world.Update(25);
    EXPECT_EQ(credits->mState, CREDITS_ENDED);
    EXPECT_TRUE(world.Profile().HasSeenCutscene("endcredits"));
    // Whatever was queued is replaced by the title alone. The fade is begun, and mDone stays false
    // on this path.
    EXPECT_EQ(world.App().mScreenQueue, Queue({ SCREEN_TITLE }));
    EXPECT_TRUE(world.Logged("GameApp::FadeOut begins"));
    EXPECT_TRUE(credits->mCreditsAnim->IsStopped());
    EXPECT_FALSE(credits->mDone);
}

TEST_F(CreditsTest, SkippingInsideTheMenuSetsDoneAndLeavesTheFlowAlone)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    // With mScreenDoneOnEnd false, ending sets mDone instead. Neither the queue nor the fade is
    // touched, yet the cutscene is still marked seen.
    credits->mScreenDoneOnEnd = false;
    world.App().mScreenQueue = { SCREEN_STORE };
    world.Update(3);
    credits->ButtonClick(Cutscene::kSkipButtonId);
    EXPECT_EQ(credits->mState, CREDITS_ENDED);
    EXPECT_TRUE(credits->mDone);
    EXPECT_EQ(world.App().mScreenQueue, Queue({ SCREEN_STORE }));
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));
    EXPECT_TRUE(credits->mCreditsAnim->IsStopped());
    EXPECT_TRUE(world.Profile().HasSeenCutscene("endcredits"));
    // Once the screen has ended, a click on any other button id changes nothing.
    credits->ButtonClick(5);
    EXPECT_EQ(credits->mState, CREDITS_ENDED);
}

TEST_F(CreditsTest, WithoutTheStoryTheScreenFillsItsColourAndOnlyTheSkipButtonEndsIt)
{
    // No story is filed, so mCreditsAnim is null and the intro never advances, even after 300
    // updates.
    CreditsScreen* credits = world.ShowCredits();
    ASSERT_EQ(credits->mCreditsAnim, nullptr);
    world.Update(300);
    EXPECT_EQ(credits->mState, CREDITS_INTRO);
    world.device->ClearLog();
    credits->Draw(world.device);
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    // The whole screen is filled once with opaque black.
    EXPECT_EQ(Box(fills[0].destination), Box(Rect(0, 0, 1366, 768)));
    EXPECT_EQ(fills[0].color, 0xFF000000u) << "opaque black";
    credits->ButtonClick(Cutscene::kSkipButtonId);
    EXPECT_EQ(credits->mState, CREDITS_ENDED);
    EXPECT_EQ(world.App().mScreenQueue, Queue({ SCREEN_TITLE }));
}

// --- Joining and leaving the widgets ------------------------------------------

TEST_F(CreditsTest, ShowingPausesTheMusicAndTakesTheFocusLeavingStopsTheStoryAndResumesIt)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    // Adding the screen gives it focus and pauses the music once. Removing it stops the story and
    // resumes the music once, and the skip button stays its child.
    EXPECT_EQ(world.Widgets().mFocusWidget, credits);
    EXPECT_EQ(world.music.CallsOf("PauseAllMusic").size(), 1u);
    EXPECT_TRUE(world.music.CallsOf("ResumeAllMusic").empty());
    world.Update(5);
    EXPECT_FALSE(credits->mCreditsAnim->IsStopped());
    world.Widgets().RemoveWidget(credits);
    EXPECT_TRUE(credits->mCreditsAnim->IsStopped());
    EXPECT_EQ(world.music.CallsOf("ResumeAllMusic").size(), 1u);
    EXPECT_EQ(credits->mSkipButton->mParent, credits) << "detached, not deleted";
}

// --- The update --------------------------------------------------------------

TEST_F(CreditsTest, ObjectsMadeInAnUpdateWaitForTheNextAndOneDyingIsDeletedWhileTheRestUpdate)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    world.Update();
    std::vector<std::string> log;
    credits->mPendingObjects
        = { new NotingObject(log, "a"), new NotingObject(log, "b", 30, true), new NotingObject(log, "c") };
    world.Update();
    EXPECT_EQ(log, std::vector<std::string>({ "update a", "update b", "update c" }));
    EXPECT_EQ(credits->mObjects.size(), 7u + 2u) << "b deleted in its own update";
    log.clear();
    // D is added after the update, so this Draw skips it until the next update moves it in.
    credits->mPendingObjects.push_back(new NotingObject(log, "d"));
    credits->Draw(world.device);
    EXPECT_EQ(log, std::vector<std::string>({ "draw a", "draw c" })) << "d waits for the next update";
}

TEST_F(CreditsTest, TheHitOverlayFadesTwoPerSecondAndTheSkipButtonHidesAfterThreeSecondsRefocusing)
{
    world.UseStory(CreditsWorld::StoryFrames(1000));
    CreditsScreen* credits = world.ShowCredits();
    credits->mHitOverlayAlpha = 1.0f;
    // The alpha falls by 2 per second. After 25 updates (0.25 s) it is 0.5, and 30 more take it
    // down to 0, where it stays.
    world.Update(25);
    EXPECT_NEAR(credits->mHitOverlayAlpha, 0.5f, 1e-4f);
    world.Update(30);
    EXPECT_EQ(credits->mHitOverlayAlpha, 0.0f);

    // KeyChar reports every key as handled, but only Escape shows the skip button and gives it the
    // focus.
    EXPECT_TRUE(credits->KeyChar(u'x'));
    EXPECT_FALSE(credits->mSkipButton->mVisible) << "only Escape shows it";
    EXPECT_TRUE(credits->KeyChar(kEscape));
    EXPECT_TRUE(credits->mSkipButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, credits->mSkipButton);
    // After 2.99 s the button is still shown. Two more updates pass 3 s, so it hides and the focus
    // returns to the screen.
    world.Update(299);
    EXPECT_TRUE(credits->mSkipButton->mVisible);
    world.Update(2);
    EXPECT_FALSE(credits->mSkipButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, credits) << "Escape must reach the screen again";
}

TEST_F(CreditsTest, FinishedBannersAndDoneMessagesGo)
{
    world.UseStory(CreditsWorld::StoryFrames(1000));
    CreditsScreen* credits = world.ShowCredits();
    credits->AddBanner(u"A", "FONT_MEGA", Color(255, 0, 0), Color(255, 255, 0));
    BannerMessage* done = credits->AddBanner(u"B", "FONT_MEGA", Color(255, 0, 0), Color(255, 255, 0));
    // A banner that is done and fully faded is dropped at the next update, while the other banner
    // stays.
    done->mAlpha = 0.0f;
    done->mDone = true;
    world.Update();
    ASSERT_EQ(credits->mBanners.size(), 1u);
    EXPECT_EQ(credits->mBanners[0].mText, u"A");
}

// --- Input -----------------------------------------------------------------

struct MouseCase {
    bool swapped;
    int button;
    int arm;
};

class CreditsMouseTest : public CreditsTest, public ::testing::WithParamInterface<MouseCase> { };

// Button 0 is the left arm and 1 the right, swapped when "swapmousebuttons" is set. The setting is
// read both at press and at release.
TEST_P(CreditsMouseTest, AButtonHoldsItsArmsFlagAsTheSwapSettingSaysAtPressAndRelease)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    world.Profile().SetBool("swapmousebuttons", GetParam().swapped);
    credits->MouseDown(0, 0, GetParam().button, 1);
    EXPECT_TRUE(credits->mMouseHeld[GetParam().arm]);
    EXPECT_FALSE(credits->mMouseHeld[1 - GetParam().arm]);
    credits->MouseUp(0, 0, GetParam().button);
    EXPECT_FALSE(credits->mMouseHeld[GetParam().arm]);
}

// Unswapped, left holds arm 0 and right holds arm 1. Swapped, these are reversed.
INSTANTIATE_TEST_SUITE_P(Buttons, CreditsMouseTest,
    ::testing::Values(MouseCase { false, kMouseLeft, 0 }, MouseCase { false, kMouseRight, 1 },
        MouseCase { true, kMouseLeft, 1 }, MouseCase { true, kMouseRight, 0 }));

TEST_F(CreditsTest, TheMiddleButtonIsIgnoredAndAPadReleaseReachesMouseUp)
{
    world.UseStory(CreditsWorld::StoryFrames(500));
    CreditsScreen* credits = world.ShowCredits();
    // The middle button sets neither arm's flag.
    credits->MouseDown(0, 0, kMouseMiddle, 1);
    EXPECT_FALSE(credits->mMouseHeld[0] || credits->mMouseHeld[1]);
    credits->mMouseHeld[0] = true;
    // The pad's button 1 comes up as mouse button 1.
    credits->JoyButtonUp(0, kMouseLeft);
    EXPECT_FALSE(credits->mMouseHeld[0]);
}

// --- Drawing ---------------------------------------------------------------

TEST_F(CreditsTest, DrawsTheStoryAtTheCentreThenOnlySwingingArmsThenTheOverlay)
{
    // Every story frame shows the picture, so the story draws once per Draw.
    auto frames = CreditsWorld::StoryFrames(500);
    for (AnimLib::AnimFrame& frame : frames)
        frame.push_back(ImageRecord(&world.picture, 0, 0));
    world.UseStory(std::move(frames));
    CreditsScreen* credits = world.ShowCredits();
    world.Update();
    world.device->ClearLog();
    credits->Draw(world.device);
    // The story's picture at the centre; hidden buildings and resting arms
    // draw nothing.
    const std::vector<DeviceCall> story = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(story.size(), 1u);
    // The story is drawn at the screen centre: 1366 / 2 = 683 and 768 / 2 = 384.
    EXPECT_EQ(story[0].matrix.m[2], 683.0f);
    EXPECT_EQ(story[0].matrix.m[5], 384.0f);
    EXPECT_TRUE(world.device->CallsOf("DrawImageStretched").empty());

    // A swinging right arm adds one draw. An overlay alpha of 0.5 covers the whole screen and
    // comes out as 127 in the colour's top byte (0.5 of 255 is 127.5).
    credits->mArmSwinging[1] = true;
    credits->mHitOverlayAlpha = 0.5f;
    world.device->ClearLog();
    credits->Draw(world.device);
    EXPECT_EQ(world.device->CallsOf("DrawImageMatrixAt").size(), 2u) << "the story and the right arm";
    const std::vector<DeviceCall> overlay = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(Box(overlay[0].destination), Box(Rect(0, 0, 1366, 768)));
    EXPECT_EQ(overlay[0].color >> 24, 127u);
}

} // namespace
