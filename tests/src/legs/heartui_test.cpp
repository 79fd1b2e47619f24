// The heart row and its hearts: the layout by half hearts, the pulses and
// fragments of a drop, the warning pulse, the counted fill, the extra hearts
// blinking out, the drawing and the places.

#include "src/legs/heartui.h"

#include "src/legs/heart.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "support/board_fixture.h"
#include "support/heart_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Heart;
using AppLib::HeartUI;

// Short names for the three heart states compared in the tables below.
constexpr int kEmpty = Heart::HEART_EMPTY;
constexpr int kHalf = Heart::HEART_HALF;
constexpr int kFull = Heart::HEART_FULL;

class HeartUITest : public ::testing::Test {
protected:
    HeartUITest()
    {
        // The profile is set before the row is made: three hearts, with three as the maximum.
        world.Profile().SetInt("heartcount", 3);
        world.Profile().SetInt("maxhearts", 3);
        row = std::make_unique<HeartUI>(&board);
    }
    ~HeartUITest() override
    {
        // The row goes first, then the pickup layer drops any fragments the test threw.
        row.reset();
        board.mPickupLayer.Clear();
    }

    // Shows the value at once, as the board does when health falls.
    void Show(int hitPoints)
    {
        // With the displayed value equal to the target, Update has nothing to count up, so the
        // hearts jump straight to the value.
        row->mDisplayedHitPoints = hitPoints;
        row->mFillTarget = hitPoints;
        row->Update();
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (const Heart* heart : row->mHearts)
            states.push_back(heart->mState);
        return states;
    }
    // at() throws for an index past the row instead of reading beyond it.
    std::string Label(size_t heart) const { return row->mHearts.at(heart)->mAnim->GetCurrentLabel(); }
    bool Looping(size_t heart) const { return row->mHearts.at(heart)->mAnim->IsLooping(); }
    // The fragments thrown so far, oldest first.
    std::vector<AppLib::Particle*> Fragments() const { return board.mPickupLayer.mPending; }

    BoardWorld world;
    TestBoard& board = *world.board;
    // Supplies the heart pictures; draw calls are matched against anim.full.
    HeartAnim anim { world };
    std::unique_ptr<HeartUI> row;
};

TEST_F(HeartUITest, TheFirstUpdateMakesTheHeartsAndLaysThemOutByHalves)
{
    const struct {
        int hitPoints;
        std::vector<int> states;
    } cases[] = {
        { 60, { kFull, kFull, kFull } },
        { 50, { kFull, kFull, kHalf } },
        { 20, { kFull, kEmpty, kEmpty } },
        { 10, { kHalf, kEmpty, kEmpty } },
        { 0, { kEmpty, kEmpty, kEmpty } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        row = std::make_unique<HeartUI>(&board);
        Show(c.hitPoints);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(row->mShownHitPoints, c.hitPoints);
        // A first layout is never a drop.
        EXPECT_TRUE(Fragments().empty());
    }
    for (size_t i = 0; i < 3; ++i) {
        // Hearts stand 45 apart from x = 50: 50, 95, 140.
        EXPECT_EQ(row->mHearts[i]->GetPos().x, 50.0f + 45.0f * static_cast<float>(i));
        EXPECT_EQ(row->mHearts[i]->GetPos().y, 50.0f);
    }
}

TEST_F(HeartUITest, AFullHeartShowsOnlyTheFullPictureAndAHalfOneOnlyTheHalf)
{
    Show(50);
    const AnimLib::Anim* full = row->mHearts[0]->mAnim;
    EXPECT_FALSE(HeartAnim::Hides(full, "full"));
    EXPECT_TRUE(HeartAnim::Hides(full, "half"));
    const AnimLib::Anim* half = row->mHearts[2]->mAnim;
    EXPECT_TRUE(HeartAnim::Hides(half, "full"));
    EXPECT_FALSE(HeartAnim::Hides(half, "half"));
    // Even a full heart keeps a display value of 0.
    EXPECT_EQ(row->mHearts[0]->mDisplayValue, 0);
}

TEST_F(HeartUITest, ADropPulsesWhatStillHoldsAndThrowsTheEmptiedHeartMidwayWhenTheOldValueWasOdd)
{
    Show(50);
    // From 50 to 30: five halves down to three.
    Show(30);
    EXPECT_EQ(States(), std::vector<int>({ kFull, kHalf, kEmpty }));
    EXPECT_EQ(Label(0), "pulse");
    EXPECT_EQ(Label(1), "pulse");
    EXPECT_FALSE(Looping(1));
    EXPECT_EQ(Label(2), "empty");
    ASSERT_EQ(Fragments().size(), 1u);
    AppLib::Particle* fragment = Fragments()[0];
    // Twenty were lost: a whole heart, between the second and third heart.
    EXPECT_EQ(fragment->GetPos().x, 117.5f);
    EXPECT_EQ(fragment->GetPos().y, 50.0f);
    // A whole heart's fragment hides the half picture and shows the full one.
    EXPECT_TRUE(HeartAnim::Hides(fragment->mAnim, "half"));
    EXPECT_FALSE(HeartAnim::Hides(fragment->mAnim, "full"));
    EXPECT_EQ(fragment->mAnim->GetCurrentLabel(), "idle");
    EXPECT_TRUE(fragment->mAnim->IsLooping());
    // Alpha starts at 1.1; at 0.005 per rate step it reaches zero after 220 steps.
    EXPECT_FLOAT_EQ(fragment->mAlpha, 1.1f);
    EXPECT_FLOAT_EQ(fragment->mAlphaRate, -0.005f);
    EXPECT_EQ(fragment->mScaleRate, 0.0f);
    EXPECT_FLOAT_EQ(fragment->mGravity, 0.025f);
    // Thrown upward at 0.5 and pulled back by a gravity of 0.025, with a bounded random sideways
    // speed and spin.
    EXPECT_FLOAT_EQ(fragment->mVelocity.y, -0.5f);
    EXPECT_LE(std::abs(fragment->mVelocity.x), 0.6f);
    EXPECT_LE(std::abs(fragment->mAngularVelocity), 0.01f * static_cast<float>(M_PI));
    // Nothing put it on the board: the pickup layer alone runs it.
    EXPECT_EQ(fragment->mBoard, nullptr);
}

TEST_F(HeartUITest, FragmentsAreWholeOrHalfByTheLossAndSitMidwayAfterAnOddValue)
{
    const struct {
        const char* name;
        int from;
        int to;
        std::vector<float> xs;
        const char* hidden;
    } cases[] = {
        // Two hearts lost at once: two whole fragments at their hearts.
        { "40 to 0", 40, 0, { 50, 95 }, "half" },
        { "60 to 40", 60, 40, { 140 }, "half" },
        // Half a heart lost: the half picture of the heart that emptied.
        { "50 to 40", 50, 40, { 140 }, "full" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty layer and a new row, so only its own drop is counted.
        board.mPickupLayer.Clear();
        row = std::make_unique<HeartUI>(&board);
        Show(c.from);
        Show(c.to);
        std::vector<float> xs;
        for (AppLib::Particle* fragment : Fragments()) {
            xs.push_back(fragment->GetPos().x);
            EXPECT_TRUE(HeartAnim::Hides(fragment->mAnim, c.hidden));
        }
        EXPECT_EQ(xs, c.xs);
    }
    board.mPickupLayer.Clear();
    row = std::make_unique<HeartUI>(&board);
    Show(30);
    Show(0);
    ASSERT_EQ(Fragments().size(), 2u);
    // From 30 (odd halves), 30 lost: the first heart's fragment midway
    // between the place left of it (5) and its own (50).
    EXPECT_EQ(Fragments()[0]->GetPos().x, 27.5f);
    // The second whole fragment sits midway between the first and second hearts: (50 + 95) / 2 =
    // 72.5.
    EXPECT_EQ(Fragments()[1]->GetPos().x, 72.5f);
}

TEST_F(HeartUITest, ADropToNothingEmptiesEveryHeartWithoutAPulse)
{
    Show(40);
    Show(0);
    EXPECT_EQ(States(), std::vector<int>({ kEmpty, kEmpty, kEmpty }));
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(Label(i), "pulse");
        EXPECT_NE(Label(i), "pulse_warning");
    }
    EXPECT_EQ(Label(0), "empty");
    // Two whole hearts were lost, so two fragments are thrown.
    EXPECT_EQ(Fragments().size(), 2u);
}

TEST_F(HeartUITest, OneHeartOrLessLeftLoopsTheWarningUntilHealthIsBackAboveIt)
{
    Show(50);
    // Twenty is exactly one heart, so the warning is already looping.
    Show(20);
    EXPECT_EQ(Label(0), "pulse_warning");
    EXPECT_TRUE(Looping(0));
    Show(10);
    EXPECT_EQ(States()[0], kHalf);
    EXPECT_EQ(Label(0), "pulse_warning");
    // Counting from 10 to 30 takes two updates at ten each; once health is above one heart, the
    // first heart goes back to a looping idle.
    row->mFillTarget = 30;
    row->Update();
    row->Update();
    EXPECT_EQ(row->mDisplayedHitPoints, 30);
    EXPECT_EQ(Label(0), "idle");
    EXPECT_TRUE(Looping(0));
}

TEST_F(HeartUITest, AFillCountsUpHalfAHeartAStepAndPulsesEachHeartAsItFills)
{
    Show(20);
    row->mFillTarget = 60;
    std::vector<int> shown;
    std::vector<std::vector<int>> states;
    // The bound of 10 updates stops the loop if the fill never reaches its target.
    while (row->mDisplayedHitPoints < row->mFillTarget && shown.size() < 10) {
        row->Update();
        shown.push_back(row->mDisplayedHitPoints);
        states.push_back(States());
        EXPECT_EQ(row->mShownHitPoints, row->mDisplayedHitPoints);
    }
    // Each update adds ten, half a heart, and the hearts follow at every step.
    EXPECT_EQ(shown, std::vector<int>({ 30, 40, 50, 60 }));
    EXPECT_EQ(states,
        std::vector<std::vector<int>>({ { kFull, kHalf, kEmpty }, { kFull, kFull, kEmpty },
            { kFull, kFull, kHalf }, { kFull, kFull, kFull } }));
    EXPECT_EQ(Label(2), "pulse");
    EXPECT_TRUE(Fragments().empty());
    // A fill never passes its target.
    row->mFillTarget = 65;
    row->Update();
    EXPECT_EQ(row->mDisplayedHitPoints, 65);
}

TEST_F(HeartUITest, ExtraHeartsBlinkOutFasterAndFasterAndGoTogether)
{
    // With this set, the row holds five hearts, and the last two blink.
    row->mExtraHearts = 5;
    std::vector<std::pair<int, bool>> changes;
    bool visible = true;
    int gone = -1;
    for (int update = 1; update <= 1000 && gone < 0; ++update) {
        // Each Show runs one update, which also advances the blink.
        Show(60);
        if (row->mHearts.size() == 3) {
            gone = update;
            break;
        }
        ASSERT_EQ(row->mHearts.size(), 5u);
        EXPECT_EQ(row->mHearts[3]->mVisible, row->mHearts[4]->mVisible) << update;
        if (row->mHearts[3]->mVisible != visible) {
            visible = row->mHearts[3]->mVisible;
            changes.emplace_back(update, visible);
        }
    }
    // Shown for the first second, hidden for half of it, shown for 0.85 s...
    ASSERT_GE(changes.size(), 3u);
    // Shown 100 updates, hidden 51, then shown 86, each period shorter than the one before, until
    // the hearts go at update 721.
    EXPECT_EQ(changes[0], std::make_pair(101, false));
    EXPECT_EQ(changes[1], std::make_pair(152, true));
    EXPECT_EQ(changes[2], std::make_pair(238, false));
    EXPECT_EQ(gone, 721);
    // The counter is back at 0 and no remaining heart blinks, so the next layout makes three
    // hearts.
    EXPECT_EQ(row->mExtraHearts, 0);
    for (const Heart* heart : row->mHearts)
        EXPECT_FALSE(heart->mBlinking);
    // The row does not make them again.
    Show(60);
    EXPECT_EQ(row->mHearts.size(), 3u);
}

TEST_F(HeartUITest, ExtraHeartsAreFullAndDrawnFadedAtTheirPlacesTheRowMovingTheOrigin)
{
    row->mExtraHearts = 5;
    Show(20);
    // Extra hearts are full whatever the health: 20 fills only the first base heart, yet both
    // extras are full.
    EXPECT_EQ(States(), std::vector<int>({ kFull, kEmpty, kEmpty, kFull, kFull }));
    // The fractional place is dropped when drawing: 100 + 10 = 110 and 7 + 3 = 10.
    row->SetPosXY(10.7f, 3.2f);
    world.device->calls.clear();
    world.device->mOriginX = 100;
    world.device->mOriginY = 7;
    row->Draw(world.device);
    std::vector<uint32_t> colours;
    for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt")) {
        if (call.image != &anim.full)
            continue;
        // Alpha is the top byte of the colour; 166 out of 255 is about 65% for the extra hearts.
        colours.push_back(call.color >> 24);
        EXPECT_EQ(call.originX, 110);
        EXPECT_EQ(call.originY, 10);
    }
    // The empty hearts show their full picture too: the anim's "empty"
    // label is what shows them empty.
    EXPECT_EQ(colours, std::vector<uint32_t>({ 255, 255, 255, 166, 166 }));
    // Draw puts the device origin back as it found it.
    EXPECT_EQ(world.device->mOriginX, 100);
    EXPECT_EQ(world.device->mOriginY, 7);
}

TEST_F(HeartUITest, AHiddenHeartIsNotDrawn)
{
    Show(60);
    row->mHearts[1]->SetVisible(false);
    world.device->calls.clear();
    row->Draw(world.device);
    int drawn = 0;
    for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt"))
        drawn += call.image == &anim.full ? 1 : 0;
    // Of three full hearts, the hidden one makes no draw call.
    EXPECT_EQ(drawn, 2);
}

TEST_F(HeartUITest, ARowWithoutABoardThrowsNoFragment)
{
    // A row made with a null board still lays out its hearts.
    row = std::make_unique<HeartUI>(nullptr);
    Show(60);
    Show(0);
    EXPECT_EQ(States(), std::vector<int>({ kEmpty, kEmpty, kEmpty }));
    EXPECT_TRUE(Fragments().empty());
}

TEST_F(HeartUITest, HeartPlacesStopAtTheLastHeartAndGoLeftOfTheFirst)
{
    Show(60);
    const struct {
        int index;
        float x;
    } cases[] = { { 0, 50 }, { 2, 140 }, { 3, 140 }, { 9, 140 }, { -1, 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Vec2 place;
        row->GetHeartPos(&place, c.index);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, 50.0f);
    }
}

TEST_F(HeartUITest, TheHeartCountIsTheProfilesCountCappedByItsMaximum)
{
    world.Profile().SetInt("heartcount", 5);
    // A count of 5 is capped at the maximum of 3.
    EXPECT_EQ(row->GetHeartCount(), 3);
    world.Profile().SetInt("heartcount", 2);
    EXPECT_EQ(row->GetHeartCount(), 2);
    Show(40);
    // The next layout builds only the two hearts the profile now allows.
    EXPECT_EQ(row->mHearts.size(), 2u);
}

TEST_F(HeartUITest, TheFactoryMakesAHeartThatStartsEmptyAndLoadsFull)
{
    std::unique_ptr<AppLib::GameObject> made(
        AppLib::GetObjectFactory().CreateObjectByName("Heart", false, false));
    auto* heart = dynamic_cast<Heart*>(made.get());
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->mState, kEmpty);
    EXPECT_FALSE(heart->mBlinking);
    EXPECT_TRUE(heart->mBlinkOn);
    EXPECT_EQ(heart->mBlinkTimer, 0.0f);
    EXPECT_EQ(heart->mBlinkPeriod, 0.0f);
    // Loading turns the heart full and idle.
    heart->Load();
    EXPECT_EQ(heart->mState, kFull);
    EXPECT_EQ(heart->mAnim->GetCurrentLabel(), "idle");
    heart->SetHalf();
    EXPECT_EQ(heart->mState, kHalf);
    heart->SetFull(false);
    EXPECT_EQ(heart->mAnim->GetCurrentLabel(), "empty");
    // Emptying again replays nothing.
    heart->mAnim->PlayLabel(false, "pulse");
    heart->SetFull(false);
    EXPECT_EQ(heart->mAnim->GetCurrentLabel(), "pulse");
}

// Without the heart anim the row keeps its values and throws nothing.
TEST(HeartUIWithoutAnimTest, RunsAndCountsWithoutPictures)
{
    // This world has no HeartAnim, so every heart's anim stays null.
    BoardWorld world;
    world.Profile().SetInt("heartcount", 3);
    world.Profile().SetInt("maxhearts", 3);
    HeartUI row(world.board);
    row.mDisplayedHitPoints = row.mFillTarget = 50;
    row.Update();
    row.mDisplayedHitPoints = row.mFillTarget = 0;
    row.Update();
    ASSERT_EQ(row.mHearts.size(), 3u);
    for (const Heart* heart : row.mHearts) {
        EXPECT_EQ(heart->mAnim, nullptr);
        EXPECT_EQ(heart->mState, kEmpty);
    }
    EXPECT_TRUE(world.board->mPickupLayer.mPending.empty());
    // Drawing hearts that have no anims must simply return.
    row.Draw(world.device);
}

} // namespace
