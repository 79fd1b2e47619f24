// The money chest and the shell bank open, stay open and close the same
// way, the chest 0.1 s and the bank 3.0 s after the last Open: both run
// through the tests here, on built anims of one frame per game step.

#include "src/moneybag.h"
#include "src/shellbank.h"

#include "support/game_world.h"
#include "support/hud_counter_anims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// Primary template is only declared, so each counter under test needs a specialization giving the
// anim it loads and the update on which its timer starts "close".
template <typename Counter> struct CounterTraits;

template <> struct CounterTraits<MoneyBag> {
    // The name of the counter's anim in the world, which the no-anim test removes before building
    // a counter.
    static constexpr const char* kAnim = HudCounterAnims::kChest;
    // The update after the last Open on which "close" starts.
    static constexpr int kCloseUpdate = 11;
};

template <> struct CounterTraits<ShellBank> {
    static constexpr const char* kAnim = HudCounterAnims::kBank;
    // The bank's 3.0 s timer is thirty times the chest's 0.1 s, so "close" starts on update 301
    // where the chest's starts on 11.
    static constexpr int kCloseUpdate = 301;
};

// Typed fixture shared by the chest and the bank: each test gets a world holding both counter
// anims and a fresh counter built after them.
template <typename Counter> class HudCounterTest : public ::testing::Test {
protected:
    using Traits = CounterTraits<Counter>;

    HudCounterTest()
    {
        // The anims go into the world before the counter is built, since a counter built without
        // its anim has none (see the no-anim test below).
        HudCounterAnims::AddTo(world);
        counter = std::make_unique<Counter>();
        counter->SetCollidable(false);
    }

    // Both helpers dereference GetAnim(), so they are only for counters that found their anim.
    std::string Label() const { return counter->GetAnim()->GetCurrentLabel(); }
    int Frame() const { return counter->GetAnim()->GetFrame(); }

    // Opens the counter and keeps it open until "open" has ended.
    void OpenFully()
    {
        counter->Open();
        // Open is called again after each update so the timer is re-armed; otherwise the chest's
        // 0.1 s runs out while "open" still plays and it goes to closing (see the MoneyBag test
        // below). The cap of 100 ends the loop if the counter never reaches STATE_OPEN, and the
        // assertion then fails.
        for (int n = 0; n < 100 && counter->mState != Counter::STATE_OPEN; ++n) {
            counter->Update();
            counter->Open();
        }
        // A failed ASSERT in this void helper returns only from the helper, not from the calling
        // test.
        ASSERT_EQ(counter->mState, Counter::STATE_OPEN);
    }
    // Opened, closed by its timer and left until "close" has ended.
    void OpenAndClose()
    {
        OpenFully();
        // 400 updates covers the bank's close on update 301 plus the whole "close" anim.
        for (int n = 0; n < 400 && counter->mState != Counter::STATE_IDLE; ++n)
            counter->Update();
        ASSERT_EQ(counter->mState, Counter::STATE_IDLE);
    }

    GameWorld world;
    std::unique_ptr<Counter> counter;
};

using Counters = ::testing::Types<MoneyBag, ShellBank>;
TYPED_TEST_SUITE(HudCounterTest, Counters);

TYPED_TEST(HudCounterTest, StartsIdleLoopingIdle)
{
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_IDLE);
    EXPECT_EQ(this->counter->mOpenTimer, 0.0f);
    ASSERT_NE(this->counter->GetAnim(), nullptr);
    EXPECT_EQ(this->Label(), "idle");
    EXPECT_TRUE(this->counter->GetAnim()->IsLooping());
    // The counter is the anim's listener, which is how an ending "open" or "close" can move its
    // state without an Open or a timer.
    EXPECT_EQ(this->counter->GetAnim()->mListener, this->counter.get());
    for (int n = 0; n < 10; ++n)
        this->counter->Update();
    EXPECT_EQ(this->Label(), "idle");
    EXPECT_FALSE(this->counter->GetAnim()->IsStopped());
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_IDLE) << "idle needs no timer";
    EXPECT_TRUE(this->world.Messages().empty());
}

TYPED_TEST(HudCounterTest, OpenPlaysOpenOnceThenOpenIdleLoops)
{
    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    EXPECT_EQ(this->Label(), "open");
    EXPECT_EQ(this->Frame(), HudCounterAnims::FirstFrame("open"));
    EXPECT_FALSE(this->counter->GetAnim()->IsLooping());

    int updates = 0;
    // At one frame per update, Open already shows the first frame, so "open" ends after
    // kOpenFrames - 1 updates; with 5 frames, 4 updates. Open is repeated each step so the chest's
    // timer cannot close it first.
    while (this->counter->mState == TypeParam::STATE_OPENING && updates < 100) {
        ASSERT_EQ(this->Label(), "open");
        this->counter->Update();
        this->counter->Open();
        ++updates;
    }
    EXPECT_EQ(updates, HudCounterAnims::kOpenFrames - 1) << "the end of \"open\"";
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPEN);
    EXPECT_EQ(this->Label(), "open idle");
    EXPECT_TRUE(this->counter->GetAnim()->IsLooping());
    // Three full passes of the looping "open idle", re-opened each step: the state must stay open
    // and the anim must keep running.
    for (int n = 0; n < 3 * HudCounterAnims::kOpenIdleFrames; ++n) {
        this->counter->Update();
        this->counter->Open();
    }
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPEN);
    EXPECT_EQ(this->Label(), "open idle");
    EXPECT_FALSE(this->counter->GetAnim()->IsStopped());
}

TYPED_TEST(HudCounterTest, OpenWhileOpenOnlyRearmsTheTimer)
{
    this->OpenFully();
    this->counter->Update();
    const int frame = this->Frame();
    // 0.05 is below both counters' spans, so a timer above 0.09 after Open shows it was re-armed,
    // while the unchanged frame shows the loop was left alone.
    this->counter->mOpenTimer = 0.05f;

    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPEN);
    EXPECT_EQ(this->Label(), "open idle");
    EXPECT_EQ(this->Frame(), frame) << "the loop was not restarted";
    EXPECT_GT(this->counter->mOpenTimer, 0.09f);

    // State is forced to opening while "open idle" plays, to check that Open in that state also
    // leaves the anim where it is.
    this->counter->mState = TypeParam::STATE_OPENING;
    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    EXPECT_EQ(this->Frame(), frame) << "nor while opening";
}

TYPED_TEST(HudCounterTest, ClosesOnItsUpdateAfterTheLastOpen)
{
    this->OpenFully();
    // The last Open is the one OpenFully made after its final update, so updates 1 to kCloseUpdate
    // - 1 must all stay open and update kCloseUpdate starts "close".
    for (int n = 1; n < TestFixture::Traits::kCloseUpdate; ++n) {
        this->counter->Update();
        ASSERT_EQ(this->counter->mState, TypeParam::STATE_OPEN) << "update " << n;
    }
    EXPECT_EQ(this->Label(), "open idle");
    this->counter->Update();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_CLOSING);
    EXPECT_EQ(this->Label(), "close");
    EXPECT_EQ(this->Frame(), HudCounterAnims::FirstFrame("close"));
    EXPECT_FALSE(this->counter->GetAnim()->IsLooping());
    EXPECT_LE(this->counter->mOpenTimer, 0.0f);
}

// Once "close" ends the counter rests on its last frame, stopped, with no label restarted, and
// further updates leave both state and frame alone.
TYPED_TEST(HudCounterTest, WhenCloseEndsItRestsOnItsLastFrame)
{
    this->OpenAndClose();
    EXPECT_EQ(this->Label(), "close") << "no label started";
    EXPECT_EQ(this->Frame(), HudCounterAnims::LastFrame("close"));
    EXPECT_TRUE(this->counter->GetAnim()->IsStopped());
    for (int n = 0; n < 20; ++n)
        this->counter->Update();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_IDLE);
    EXPECT_EQ(this->Frame(), HudCounterAnims::LastFrame("close"));
}

TYPED_TEST(HudCounterTest, OpenWhileClosingPlaysOpenFromItsStart)
{
    this->OpenFully();
    // The loop relies on the timer starting "close"; the two extra updates put the counter
    // part-way into "close", which the assertion confirms still holds.
    while (this->counter->mState != TypeParam::STATE_CLOSING)
        this->counter->Update();
    this->counter->Update();
    this->counter->Update();
    ASSERT_EQ(this->counter->mState, TypeParam::STATE_CLOSING);

    // Open during "close" does not reverse it: "open" restarts from its first frame.
    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    EXPECT_EQ(this->Label(), "open");
    EXPECT_EQ(this->Frame(), HudCounterAnims::FirstFrame("open"));

    // And from idle after a close, the same.
    this->OpenAndClose();
    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    EXPECT_EQ(this->Frame(), HudCounterAnims::FirstFrame("open"));
}

// Chest only: opened once and never re-opened, its timer runs out on update 11 while "open" still
// plays, so updates 1 to 10 must stay opening, which needs "open" to run longer than ten steps.
TEST(MoneyBagTest, ATimerRunningOutWhileOpeningClosesAtOnce)
{
    GameWorld world;
    HudCounterAnims::AddTo(world);
    MoneyBag chest;
    chest.Open();
    std::vector<std::string> labels;
    for (int n = 1; n <= 40; ++n) {
        chest.Update();
        labels.push_back(chest.GetAnim()->GetCurrentLabel());
        if (n < 11) {
            ASSERT_EQ(chest.mState, MoneyBag::STATE_OPENING) << "update " << n;
        }
        if (n == 11) {
            EXPECT_EQ(chest.mState, MoneyBag::STATE_CLOSING) << "0.1 s after Open, in the middle of \"open\"";
            EXPECT_EQ(labels.back(), "close");
        }
    }
    EXPECT_EQ(chest.mState, MoneyBag::STATE_IDLE);
    // The label after every one of the 40 updates is kept, so the count shows "open idle" never
    // showed, not merely that it is gone by the end.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "open idle"), 0) << "\"open idle\" never played";
}

// Without its anim file the counter shows the message of the missing anim
// and plays nothing; its states follow the timer (no "open" ends).
TYPED_TEST(HudCounterTest, WithoutItsAnimTheStatesFollowTheTimer)
{
    // The old counter is destroyed before its anim is removed, and the new one is then built with
    // no anim in the world.
    this->counter.reset();
    HudCounterAnims::RemoveFrom(this->world, TestFixture::Traits::kAnim);
    this->counter = std::make_unique<TypeParam>();
    EXPECT_EQ(this->counter->GetAnim(), nullptr);
    // Exactly one message is expected: the image lookup failure naming the removed anim.
    EXPECT_EQ(this->world.Messages(),
        std::vector<std::string> {
            std::string("GameAnim::GameAnim() Unable to find image '") + TestFixture::Traits::kAnim + "'" });

    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    // No anim means "open" never ends: for the chest, ten updates leave it opening and the
    // eleventh moves it to closing, as with the bank at 300 and 301.
    for (int n = 1; n < TestFixture::Traits::kCloseUpdate; ++n)
        this->counter->Update();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    this->counter->Update();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_CLOSING);
    this->counter->Update();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_CLOSING) << "no anim to end \"close\"";
    this->counter->Open();
    EXPECT_EQ(this->counter->mState, TypeParam::STATE_OPENING);
    // Load with the anim still absent leaves the counter without one.
    this->counter->Load();
    EXPECT_EQ(this->counter->GetAnim(), nullptr);
}

TYPED_TEST(HudCounterTest, LoadTakesTheAnimAgainAndListensToIt)
{
    // Load on a counter that already has its anim takes it again, sets itself as listener, and the
    // counter can still open fully.
    this->counter->Load();
    ASSERT_NE(this->counter->GetAnim(), nullptr);
    EXPECT_EQ(this->counter->GetAnim()->mListener, this->counter.get());
    this->OpenFully();
}

} // namespace
