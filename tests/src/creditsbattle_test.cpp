/*
 * Drives the credits screen's sea and land battles through the fixture's world. Each test installs
 * a story of frames with a battle event on a chosen frame, shows the screen, and runs updates
 * while feeding in held keys, pad states, or submarines and buildings placed by hand. The checks
 * then read the screen's public fields, the sounds played and the objects made. A story must be in
 * use before ShowCredits, and the screen only reacts to the event once an update has played that
 * frame. Swinging, submarine spawns and hits, and the land battle's paths, rising, damage and
 * collapse are each covered.
 */
#include "credits_fixture.h"
#include "src/creditsbubble.h"
#include "src/creditsexplosion.h"
#include "src/creditsrisingbubble.h"
#include "src/creditssmallexplosion.h"
#include "src/statusmessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// Key codes go into the fake system's held-key set, which the screen reads on each update.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyA = 65;
// The story's land battle starts on this frame; its path points stand on
// it: from below the screen up to the bottom corners.
constexpr int kLandFrame = 2;

// The helpers bring the screen into a battle state or simulate one input, and return the shown
// screen so tests can read and set its fields directly.
class CreditsBattleTest : public CreditsTest {
protected:
    // A story whose sea battle starts at its second update.
    CreditsScreen* ShowSeaBattle()
    {
        // Index 1 is the frame played by the second update, which is why two updates run before
        // the state is checked.
        auto frames = CreditsWorld::StoryFrames(5000);
        frames[1].push_back(EventRecord("seabattle"));
        world.UseStory(std::move(frames));
        CreditsScreen* credits = world.ShowCredits();
        world.Update(2);
        EXPECT_EQ(credits->mState, CREDITS_SEA_BATTLE);
        return credits;
    }
    // A story whose land battle starts at its third update, with the path
    // points given (none for an empty list).
    CreditsScreen* ShowLandBattle(bool withPaths = true)
    {
        auto frames = CreditsWorld::StoryFrames(5000);
        frames[kLandFrame].push_back(EventRecord("landbattle"));
        // Markers go on the event's frame and every later one. With withPaths false the loop body
        // never runs and no frame has a marker.
        for (size_t frame = kLandFrame; withPaths && frame < frames.size(); ++frame)
            AddPathPoints(frames[frame]);
        world.UseStory(std::move(frames));
        CreditsScreen* credits = world.ShowCredits();
        // Frame index 2 is played by the third update, hence kLandFrame + 1.
        world.Update(kLandFrame + 1);
        EXPECT_EQ(credits->mState, CREDITS_LAND_BATTLE);
        return credits;
    }
    static void AddPathPoints(AnimLib::AnimFrame& frame)
    {
        // Positions are offsets from (683, 384), as the path test shows: the first left marker
        // becomes (283, 984) with scale 0.5. The right side's negative first scale is kept as its
        // size, 0.5.
        frame.push_back(CreditsWorld::ScaledMarker("buildingpoint0left", -400, 600, 0.5f));
        frame.push_back(CreditsWorld::ScaledMarker("buildingpoint1left", -400, 400, 0.75f));
        frame.push_back(CreditsWorld::ScaledMarker("buildingpoint0right", 400, 600, -0.5f));
        frame.push_back(CreditsWorld::ScaledMarker("buildingpoint1right", 400, 400, 0.75f));
        frame.push_back(CreditsWorld::ScaledMarker("buildingpoint2right", 420, 300, 1.0f));
    }
    // Updates until the current building has risen all the way.
    void RiseFully(CreditsScreen* credits)
    {
        // The cap of 400 updates makes a building that never finishes rising fail the assert
        // instead of looping forever.
        for (int i = 0; i < 400 && credits->mBuildingRise < 1.0f; ++i)
            world.Update();
        ASSERT_EQ(credits->mBuildingRise, 1.0f);
    }
    // One press of the left arrow: held for an update, then released; then
    // updates until the swing is over.
    void Blow(int key = kKeyLeft)
    {
        // The key is held for exactly one update, so its release is seen and the next Blow counts
        // as a fresh press. kArmFrames + 1 further updates let the swing finish.
        world.fakes.system.heldKeys.insert(key);
        world.Update();
        world.fakes.system.heldKeys.erase(key);
        world.Update(CreditsWorld::kArmFrames + 1);
    }
    CreditsSub* AddSub(CreditsScreen* credits, Vec2 at, float scale)
    {
        auto* sub = new CreditsSub();
        sub->SetPos(at);
        sub->SetScaleUniform(scale);
        // Still: it stays where the test put it.
        sub->mSpeed = 0.0f;
        // It is pushed onto mObjects rather than the pending list, so the next update already
        // treats it as live.
        credits->mObjects.push_back(sub);
        return sub;
    }
    int Swings() const
    {
        // Swings are counted by their sound: each swing plays one of the three whip sounds.
        return world.SoundsPlayed("sounds/whip1") + world.SoundsPlayed("sounds/whip2")
            + world.SoundsPlayed("sounds/whip3");
    }
};

// --- Swinging --------------------------------------------------------------

TEST_F(CreditsBattleTest, AHeldKeySwingsOnceAndPressesDuringASwingAreLost)
{
    CreditsScreen* credits = ShowSeaBattle();
    auto& keys = world.fakes.system.heldKeys;
    // Only the left arm swings and one whip plays, because a press acts when the key goes down,
    // not while it stays down.
    keys.insert(kKeyLeft);
    world.Update();
    EXPECT_TRUE(credits->mArmSwinging[0]);
    EXPECT_FALSE(credits->mArmSwinging[1]);
    EXPECT_EQ(credits->mArms[0]->GetAnim()->GetCurrentLabel(), "leftarm");
    EXPECT_EQ(Swings(), 1);
    // A press of A during the swing is lost, and so is the held key.
    keys.insert(kKeyA);
    // kArmFrames + 2 updates run one past the swing's end, so mArmSwinging[0] has cleared by the
    // check.
    world.Update(CreditsWorld::kArmFrames + 2);
    EXPECT_FALSE(credits->mArmSwinging[0]);
    EXPECT_EQ(Swings(), 1);
    // Released and pressed again: a new swing.
    keys.clear();
    // An update with no keys held records them as up; without it the next insert would not be a
    // new press.
    world.Update();
    keys.insert(kKeyLeft);
    world.Update();
    EXPECT_TRUE(credits->mArmSwinging[0]);
    EXPECT_EQ(Swings(), 2);
}

TEST_F(CreditsBattleTest, LeftAndAInOneUpdateSwingTheLeftArmOnceAndRightSwingsTheOther)
{
    CreditsScreen* credits = ShowSeaBattle();
    // Left, A and the first mouse flag all ask for the left arm in the same update, and together
    // they give one swing.
    world.fakes.system.heldKeys = { kKeyLeft, kKeyA };
    credits->mMouseHeld[0] = true;
    world.Update();
    EXPECT_EQ(Swings(), 1);
    // Right goes down while left is still held mid-swing, and the right arm's new press starts a
    // second swing.
    world.fakes.system.heldKeys.insert(kKeyRight);
    world.Update();
    EXPECT_TRUE(credits->mArmSwinging[1]);
    EXPECT_EQ(Swings(), 2);
    EXPECT_FALSE(credits->mShowInstructions) << "a swing makes the instructions unneeded";
}

TEST_F(CreditsBattleTest, OutsideTheBattlesNoSwingAndTheOldValuesStaySoAKeyHeldSwingsAtTheStart)
{
    auto frames = CreditsWorld::StoryFrames(5000);
    // The battle begins on frame 20, so the first 10 updates run before it.
    frames[20].push_back(EventRecord("seabattle"));
    world.UseStory(std::move(frames));
    CreditsScreen* credits = world.ShowCredits();
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update(10);
    EXPECT_FALSE(credits->mArmSwinging[0]);
    // Outside the battle the previous-key flag stays false, so the held key still counts as newly
    // pressed once the battle begins.
    EXPECT_FALSE(credits->mPrevArrowKeys[0]);
    // 12 more updates play frame 20 and enter the sea battle.
    world.Update(12);
    EXPECT_EQ(credits->mState, CREDITS_SEA_BATTLE);
    EXPECT_TRUE(credits->mArmSwinging[0]) << "the key rose since the last check made";
}

TEST_F(CreditsBattleTest, ALiveSubmarineKeepsTheSwingsGoingInTheWrapUp)
{
    CreditsScreen* credits = ShowSeaBattle();
    // The state is forced straight to the wrap-up, where a held key alone starts no swing while no
    // submarine is present.
    credits->mState = CREDITS_SEA_WRAPUP;
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update();
    EXPECT_FALSE(credits->mArmSwinging[0]) << "no submarine left";
    // Keys stay cleared for one update with a submarine present, so the next insert is a fresh
    // press.
    world.fakes.system.heldKeys.clear();
    AddSub(credits, { 100, 100 }, 0.2f);
    world.Update();
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update();
    EXPECT_TRUE(credits->mArmSwinging[0]);
}

// One pad input, the arm flags it should set, and a name that becomes the test's suffix.
struct PadCase {
    const char* name;
    JoystickState state;
    bool left;
    bool right;
};

// Fields not set here keep JoystickState's defaults.
JoystickState Pad(float leftX, float rightX, uint32_t buttons, float leftTrigger, float rightTrigger)
{
    JoystickState state;
    state.mLeftX = leftX;
    state.mRightX = rightX;
    state.mButtons = buttons;
    state.mLeftTrigger = leftTrigger;
    state.mRightTrigger = rightTrigger;
    return state;
}

class CreditsPadTest : public CreditsBattleTest, public ::testing::WithParamInterface<PadCase> { };

TEST_P(CreditsPadTest, TheActivePadHoldsAnArmBySticksDpadShouldersAndTriggers)
{
    CreditsScreen* credits = ShowSeaBattle();
    JoystickManager* pads = world.fakes.system.GetJoystickManager();
    // With polling off, the screen reads the state set here. Pad 1 is made active so its state is
    // the one used, and polling is turned back on at the end.
    pads->mPollingEnabled = false;
    pads->SetJoystickState(1, GetParam().state);
    pads->mActivePad = 1;
    world.Update();
    EXPECT_EQ(credits->mPadHeld[0], GetParam().left);
    EXPECT_EQ(credits->mPadHeld[1], GetParam().right);
    EXPECT_EQ(credits->mArmSwinging[0], GetParam().left);
    pads->mPollingEnabled = true;
}

// The stick cases mark the threshold: a deflection of 0.5 holds nothing while 0.6 holds its side.
INSTANTIATE_TEST_SUITE_P(Sources, CreditsPadTest,
    ::testing::Values(PadCase { "leftstick", Pad(-0.6f, 0, 0, 0, 0), true, false },
        PadCase { "leftstickhalf", Pad(-0.5f, 0, 0, 0, 0), false, false },
        PadCase { "rightstick", Pad(0, -0.6f, 0, 0, 0), true, false },
        PadCase { "dpadleft", Pad(0, 0, 0x80000, 0, 0), true, false },
        PadCase { "leftshoulder", Pad(0, 0, 0x10, 0, 0), true, false },
        PadCase { "lefttrigger", Pad(0, 0, 0, 0.6f, 0), true, false },
        PadCase { "leftstickright", Pad(0.6f, 0, 0, 0, 0), false, true },
        PadCase { "dpadright", Pad(0, 0, 0x40000, 0, 0), false, true },
        PadCase { "rightshoulder", Pad(0, 0, 0x20, 0, 0), false, true },
        PadCase { "righttrigger", Pad(0, 0, 0, 0, 0.6f), false, true }),
    [](const ::testing::TestParamInfo<PadCase>& test) { return std::string(test.param.name); });

TEST_F(CreditsBattleTest, WithoutAnActivePadTheFlagsKeepTheirValues)
{
    CreditsScreen* credits = ShowSeaBattle();
    JoystickManager* pads = world.fakes.system.GetJoystickManager();
    // -1 means no active pad. A flag set by hand survives the update, so the pad flags are only
    // rewritten while a pad is active.
    pads->mActivePad = -1;
    credits->mPadHeld[0] = true;
    world.Update();
    EXPECT_TRUE(credits->mPadHeld[0]);
}

// --- The sea battle ---------------------------------------------------------

TEST_F(CreditsBattleTest, TheFirstSubmarineComesFiveSecondsIntoTheBattleThenEveryThreeToFive)
{
    CreditsScreen* credits = ShowSeaBattle();
    int updates = 1;
    // Both the live and the pending lists are searched, since a new submarine may not have moved
    // to the live list yet.
    const auto madeSub = [&] {
        for (const auto* list : { &credits->mObjects, &credits->mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* sub = dynamic_cast<CreditsSub*>(object))
                    return sub;
            }
        }
        return static_cast<CreditsSub*>(nullptr);
    };
    // At 0.01 s per update, five seconds is about 500 updates; the check allows one update either
    // side.
    for (; updates < 600 && !madeSub(); ++updates)
        world.Update();
    EXPECT_GE(updates, 499);
    EXPECT_LE(updates, 501);
    CreditsSub* sub = madeSub();
    ASSERT_NE(sub, nullptr);
    // From either side of the box, heading down and out, drawn flipped
    // when it heads left.
    EXPECT_TRUE(sub->mMirrored ? std::fabs(sub->mAngle - 1.25f * M_PI) < 1e-4
                               : std::fabs(sub->mAngle - 1.75f * M_PI) < 1e-4);
    EXPECT_FLOAT_EQ(sub->GetPos().x, sub->mMirrored ? 650.0f : 710.0f);
    EXPECT_FLOAT_EQ(sub->GetPos().y, 101.0f);
    // After a spawn, the delay to the next submarine is drawn from three to five seconds.
    EXPECT_GE(credits->mSubTimer, 2.99f);
    EXPECT_LE(credits->mSubTimer, 5.0f);
    // Only a plain bubble, not a rising one, counts as coming from the box.
    const std::vector<CreditsBubble*> bubbles = world.ObjectsOf<CreditsBubble>();
    EXPECT_TRUE(std::any_of(bubbles.begin(), bubbles.end(),
        [](CreditsBubble* bubble) { return !dynamic_cast<CreditsRisingBubble*>(bubble); }))
        << "bubbles stream from the box";
}

TEST_F(CreditsBattleTest, ABlowEndsEverySubmarineInReachWithABlastAndLeavesTheOthers)
{
    CreditsScreen* credits = ShowSeaBattle();
    // The left arm's blow lands at (683 - 300, 384).
    CreditsSub* near = AddSub(credits, { 383 + 100, 384 }, 0.5f);
    CreditsSub* alsoNear = AddSub(credits, { 383, 384 + 150 }, 0.5f);
    CreditsSub* far = AddSub(credits, { 383 + 300, 384 }, 0.5f);
    const int nearId = near->mId;
    const int alsoNearId = alsoNear->mId;
    world.fakes.system.heldKeys.insert(kKeyLeft);
    // Four updates include the third update of the swing, in which the blow lands.
    world.Update(4);
    EXPECT_TRUE(credits->mArmHitDone[0]);
    EXPECT_EQ(GameObject::FindLiveObject(nearId), nullptr);
    EXPECT_EQ(GameObject::FindLiveObject(alsoNearId), nullptr);
    EXPECT_FALSE(far->IsDead());
    const std::vector<CreditsExplosion*> blasts = world.ObjectsOf<CreditsExplosion>();
    ASSERT_EQ(blasts.size(), 2u);
    // Blasts sit at z 37 and are 1.25 times the submarine's scale: 0.625 for these 0.5 submarines.
    EXPECT_EQ(blasts[0]->GetZOrder(), 37);
    EXPECT_NEAR(blasts[0]->GetScale().x, 1.25f * 0.5f, 0.01f);
    EXPECT_EQ(world.SoundsPlayed("SOUND_EXPLOSION"), 2);
    EXPECT_EQ(world.SoundsPlayed("sounds/whipcrack1") + world.SoundsPlayed("sounds/whipcrack2"), 2);
    // A submarine destroyed by a blow does not flash the hurt overlay.
    EXPECT_EQ(credits->mHitOverlayAlpha, 0.0f);
}

TEST_F(CreditsBattleTest, ASubmarineGrownToFullSizeHurtsTheCreatureAndShowsTheInstructionsOnce)
{
    CreditsScreen* credits = ShowSeaBattle();
    // Gamepad input mode picks the pad wording; both strings are defined so the check shows which
    // one was chosen.
    world.Widgets().mInputMode = WidgetManager::kInputGamepad;
    GameWorld::AddStrings("endcredits_instructionsjoy=USE THE PAD\nendcredits_instructions=USE THE KEYS\n");
    // At 0.999 it reaches full size within the two updates, attacks and is replaced by one blast.
    AddSub(credits, { 100, 300 }, 0.999f);
    world.Update(2);
    ASSERT_EQ(credits->mStatusMessages.size(), 1u);
    EXPECT_EQ(credits->mStatusMessages[0]->mText, u"USE THE PAD");
    EXPECT_FALSE(credits->mShowInstructions);
    EXPECT_GT(credits->mHitOverlayAlpha, 0.95f);
    EXPECT_EQ(world.SoundsPlayed("SOUND_HURT"), 1);
    EXPECT_EQ(world.SoundsPlayed("sounds/growl") + world.SoundsPlayed("sounds/growl2"), 1);
    EXPECT_TRUE(world.ObjectsOf<CreditsSub>().empty());
    EXPECT_EQ(world.ObjectsOf<CreditsExplosion>().size(), 1u);

    // Already at full size, it hurts on the next update: the hurt count reaches two while the
    // message list stays at one.
    AddSub(credits, { 200, 300 }, 1.0f);
    world.Update();
    EXPECT_EQ(credits->mStatusMessages.size(), 1u) << "once a restart";
    EXPECT_EQ(world.SoundsPlayed("SOUND_HURT"), 2);
}

// --- The land battle --------------------------------------------------------

TEST_F(CreditsBattleTest, ThePathsTakeTheAnimsPointsAndASecondBattleAppendsThemAgain)
{
    CreditsScreen* credits = ShowLandBattle();
    const CatmullRomSpline left = credits->mLeftPath;
    // Evaluate(0) is the first point: marker (-400, 600) at scale 0.5 becomes (283, 984, 0.5).
    EXPECT_FLOAT_EQ(left.Evaluate(0.0f).x, 683.0f - 400.0f);
    EXPECT_FLOAT_EQ(left.Evaluate(0.0f).y, 384.0f + 600.0f);
    EXPECT_FLOAT_EQ(left.Evaluate(0.0f).z, 0.5f);
    // The right side's first scale is mirrored: its size counts.
    EXPECT_FLOAT_EQ(credits->mRightPath.Evaluate(0.0f).z, 0.5f);
    // Evaluate(1) is the last right point, the third marker's y of 300 below 384, which is 684.
    EXPECT_FLOAT_EQ(credits->mRightPath.Evaluate(1.0f).y, 384.0f + 300.0f);
    // Entering the battle again appends the markers to the existing paths instead of replacing
    // them.
    credits->SetState(CREDITS_LAND_BATTLE);
    // Four left points now: the curve's first quarter ends at the second.
    EXPECT_FLOAT_EQ(credits->mLeftPath.Evaluate(0.25f).y, 384.0f + 400.0f);
}

TEST_F(CreditsBattleTest, TheFirstBuildingShowsAndRisesAThirdOfItsPathASecond)
{
    CreditsScreen* credits = ShowLandBattle();
    CreditsBuilding* first = credits->mBuildings[0];
    // Its 0.01 s of delay ran out in the update of the event.
    EXPECT_TRUE(first->mVisible);
    EXPECT_FALSE(credits->mBuildings[1]->mVisible);
    EXPECT_EQ(first->mMirrored, !credits->mBuildingOnLeftPath);
    // The rise already advanced in the event's update, so it starts small but may be above zero.
    const float start = credits->mBuildingRise;
    EXPECT_LT(start, 0.01f);
    // 100 updates are one second, which adds a third, 0.33, to the rise.
    world.Update(100);
    EXPECT_NEAR(credits->mBuildingRise - start, 0.33f, 1e-4f);
    // The building follows its path at the current rise: x and y come from the curve and its scale
    // from the curve's z.
    const Vec3 expected = (credits->mBuildingOnLeftPath ? credits->mLeftPath : credits->mRightPath)
                              .Evaluate(credits->mBuildingRise);
    EXPECT_NEAR(first->GetPos().x, expected.x, 0.01f);
    EXPECT_NEAR(first->GetPos().y, expected.y, 0.01f);
    EXPECT_NEAR(first->GetScale().x, expected.z, 1e-4f);
}

TEST_F(CreditsBattleTest, WithoutPathPointsTheBuildingRisesInPlace)
{
    CreditsScreen* credits = ShowLandBattle(false);
    // With no markers the rise still advances, but the building keeps an x of -10000.
    world.Update(50);
    EXPECT_GT(credits->mBuildingRise, 0.1f);
    EXPECT_EQ(credits->mBuildings[0]->GetPos().x, -10000.0f);
}

TEST_F(CreditsBattleTest, BlowsCountOnlyOnceTheBuildingHasRisenSixTenths)
{
    CreditsScreen* credits = ShowLandBattle();
    // 150 updates add about 0.5 to the rise, which is under the 0.6 at which blows begin to count.
    world.Update(150);
    ASSERT_LT(credits->mBuildingRise, 0.6f);
    Blow();
    EXPECT_EQ(credits->mBuildings[0]->GetHitPoints(), 100);
    EXPECT_EQ(world.SoundsPlayed("SOUND_ROCK_CRUMBLE"), 0);
    RiseFully(credits);
    Blow();
    // Each counted blow takes 5 of the 100 hit points.
    EXPECT_EQ(credits->mBuildings[0]->GetHitPoints(), 95);
    EXPECT_EQ(world.SoundsPlayed("SOUND_ROCK_CRUMBLE"), 1);
}

TEST_F(CreditsBattleTest, DamageLevelsShakeAndBurstGlassAndTheTwentiethBlowCollapses)
{
    CreditsScreen* credits = ShowLandBattle();
    RiseFully(credits);
    CreditsBuilding* building = credits->mBuildings[0];
    // Six blows leave 70 hit points: still level 0, since level 1 needs 33 points lost.
    for (int blow = 1; blow <= 6; ++blow)
        Blow();
    EXPECT_EQ(building->CreditsDamageLevel(), 0);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage0shake");
    // The seventh blow, held for the three updates it takes to land, brings the building to 65 and
    // level 1, which bursts glass.
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update(3);
    world.fakes.system.heldKeys.clear();
    EXPECT_EQ(building->GetHitPoints(), 65);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage1shake");
    EXPECT_TRUE(building->mGlassBurst);
    world.Update(CreditsWorld::kArmFrames);
    EXPECT_FALSE(building->mGlassBurst) << "the shake's end stops the glass";
    // Blows 8 to 14 bring it to 30 hit points, level 2.
    for (int blow = 8; blow <= 14; ++blow)
        Blow();
    EXPECT_EQ(building->CreditsDamageLevel(), 2);
    // Blows 15 to 19 leave 5 hit points, so the twentieth is the one that collapses it.
    for (int blow = 15; blow <= 19; ++blow)
        Blow();
    EXPECT_FALSE(credits->mBuildingCollapsing);
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update(3);
    world.fakes.system.heldKeys.clear();
    EXPECT_EQ(building->GetHitPoints(), 0);
    EXPECT_TRUE(building->mGlassBurst);
    EXPECT_TRUE(credits->mBuildingCollapsing);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "collapse");
    // The collapse's blast above the building, a layer in front.
    ASSERT_FALSE(credits->mPendingObjects.empty());
    auto* blast = dynamic_cast<CreditsExplosion*>(credits->mPendingObjects.back());
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetZOrder(), 51);
    EXPECT_FLOAT_EQ(blast->GetPos().y, building->GetPos().y - 200.0f);
    // A further blow changes nothing.
    world.Update();
    Blow();
    EXPECT_EQ(building->GetHitPoints(), 0);
}

TEST_F(CreditsBattleTest, TheNextBuildingShowsHalfASecondAfterTheCollapseAndTheStatueIsSeventh)
{
    CreditsScreen* credits = ShowLandBattle();
    // Index 6 is the seventh building.
    EXPECT_NE(credits->mBuildings[6]->GetAnim()->mName.find("statue"), std::string::npos);
    RiseFully(credits);
    // Five hit points make the next blow the one that collapses it.
    credits->mBuildings[0]->SetHitPoints(5);
    world.fakes.system.heldKeys.insert(kKeyLeft);
    world.Update(3);
    world.fakes.system.heldKeys.clear();
    ASSERT_TRUE(credits->mBuildingCollapsing);
    // The collapse plays two frames an update (its extra update), then the
    // next building is due half a second later.
    int updates = 0;
    // The cap of 100 updates stops a sequence that never shows the next building from hanging the
    // test.
    for (; updates < 100 && !credits->mBuildings[1]->mVisible; ++updates)
        world.Update();
    EXPECT_EQ(credits->mBuildingIndex, 1);
    EXPECT_FALSE(credits->mBuildingCollapsing);
    EXPECT_GE(updates, 50);
    EXPECT_LE(updates, 54);
}

TEST_F(CreditsBattleTest, CollapsedBuildingsSinkAlwaysAndTheWrapUpSinksTheRest)
{
    CreditsScreen* credits = ShowLandBattle();
    RiseFully(credits);
    CreditsBuilding* first = credits->mBuildings[0];
    // Zero hit points and a stopped anim make it count as collapsed; each update then sinks it by
    // 10.
    first->SetHitPoints(0);
    first->GetAnim()->Stop();
    const float y = first->GetPos().y;
    world.Update();
    EXPECT_FLOAT_EQ(first->GetPos().y, y + 10.0f);

    CreditsBuilding* hidden = credits->mBuildings[3];
    // One step of 10 takes it to 768 + 1505, after which it sinks no further.
    hidden->SetPosXY(100, 768 + 1495);
    credits->SetState(CREDITS_LAND_WRAPUP);
    world.Update();
    EXPECT_FLOAT_EQ(hidden->GetPos().y, 768 + 1505);
    world.Update();
    EXPECT_FLOAT_EQ(hidden->GetPos().y, 768 + 1505) << "deep enough";
}

TEST_F(CreditsBattleTest, TheLastBuildingsBlowIsPulledTowardsTheCentre)
{
    CreditsScreen* credits = ShowLandBattle();
    // The screen is put straight onto the last building, fully risen with no delay left, so blows
    // count at once.
    credits->mBuildingIndex = 6;
    credits->mBuildingDelay = 0.0f;
    credits->mBuildingRise = 1.0f;
    CreditsBuilding* statue = credits->mBuildings[6];
    statue->SetVisible(true);
    // Placed at x 300, left of 683.
    statue->SetPosXY(300, 700);
    world.Update();
    const size_t before = credits->mPendingObjects.size();
    // The loop blows up to ten times, waiting out each swing that threw nothing, until a new
    // pending object appears.
    for (int tries = 0; tries < 10 && credits->mPendingObjects.size() == before; ++tries) {
        // The blow lands in the third update of the swing.
        world.fakes.system.heldKeys.insert(kKeyLeft);
        world.Update(3);
        world.fakes.system.heldKeys.clear();
        if (credits->mPendingObjects.size() == before)
            world.Update(CreditsWorld::kArmFrames);
    }
    ASSERT_GT(credits->mPendingObjects.size(), before) << "some debris";
    // The blow at x 383 pulled 40 % of the way to 683.
    EXPECT_FLOAT_EQ(credits->mPendingObjects.back()->GetPos().x, 383.0f + 0.4f * 300.0f);
}

TEST_F(CreditsBattleTest, ACollapsingBuildingThrowsSmallBlastsOnlyWithABoundingBox)
{
    CreditsScreen* credits = ShowLandBattle();
    // Counts only the small explosions currently in the pending list.
    const auto blasts = [&] {
        int count = 0;
        for (GameObject* object : credits->mPendingObjects)
            count += dynamic_cast<CreditsSmallExplosion*>(object) ? 1 : 0;
        return count;
    };
    // An anim whose picture has no size has no bounding box.
    Image sizeless(world.device);
    world.AddAnim("images/credits/empty", MakeBakedTemplate({ { ImageRecord(&sizeless, 0, 0) } }));
    CreditsBuilding* building = credits->mBuildings[0];
    building->SetAnimByName("images/credits/empty");
    ASSERT_EQ(building->GetAnim()->mName, "images/credits/empty");
    // Collapsing is set by hand, so the building throws blasts over the following updates without
    // being beaten down.
    credits->mBuildingCollapsing = true;
    int made = 0;
    for (int i = 0; i < 200; ++i) {
        world.Update();
        made += blasts();
    }
    EXPECT_EQ(made, 0);
    // The statue anim has a picture with size, so blasts now appear.
    building->SetAnimByName("images/bosses/statue.m5k");
    for (int i = 0; i < 200; ++i) {
        world.Update();
        made += blasts();
    }
    EXPECT_GT(made, 0);
}

} // namespace
