#include "src/shellawardscreen.h"

#include "award_fixture.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr int kPopSound = 51;
constexpr int kLandSound = 52;
constexpr int kMusicSong = 1;
// The bag's anim, one frame an update: "idle" frames 0 and 1, "pop" frames
// 2 to 4 with the event "pop" in frame 3. Its mouth ("shellpos") lies 8
// pixels above its origin.
constexpr float kMouthY = -8;
// The embossed tile: a cell is 20 pixels larger each way.
constexpr int kTileWidth = 30;
constexpr int kTileHeight = 20;

using Shell = ShellAwardScreen::Shell;

// The award screens' world with what the shell screen shows: its animation
// (a backdrop, the group "separator" with a band, a frame over them), the
// bag and its glow, the shells' anims, the embossed tile, the sounds and
// the texts. The player has 100 shells, 7 of them in escrow.
class ShellAwardScreenTest : public AwardScreenFixture {
protected:
    ShellAwardScreenTest()
        : AwardScreenFixture(
            { { "images/awardscreen/shell_embossed.png", BlankPng(kTileWidth, kTileHeight) } })
    {
        world.resources->AddLoadedSound("SOUND_POOF2", kPopSound);
        world.resources->AddLoadedSound("sounds/shell", kLandSound);
        GameWorld::AddStrings("yougotshells=SHELLS\nsaveupshells=Save them\n");
        AddScreenAnim();
        AddBagAnim();
        world.AddAnim("images/awardscreen/award_shellbag_glow.m5k",
            MakeBakedTemplate({ { ImageRecord(glowPicture, 0, 0), EndRecord() } }));
        world.AddAnim("images/ui/silvershell.m5k", ShellAnim(silver));
        world.AddAnim("images/ui/goldshell.m5k", ShellAnim(gold));
        world.Profile().SetShells(100);
        world.Profile().SetInt("escrowshells", 7);
    }

    void AddScreenAnim()
    {
        AnimLib::AnimFrame frame = { ImageRecord(backdrop, 0, 0), GroupStart("separator"),
            ImageRecord(band, 0, 100), GroupEnd(), ImageRecord(frameOver, 0, 0), EndRecord() };
        world.AddAnim("images/awardscreen/awardscreen_shells.m5k",
            MakeBakedTemplate({ frame }, { { "fadeout", { 0, 1 } } }));
    }
    void AddBagAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int i = 0; i < 5; ++i) {
            AnimLib::AnimFrame frame = { ImageRecord(bagBack, -10, -10), MarkerRecord("shellpos", 0, kMouthY),
                GroupStart("shellpos"), GroupEnd(), ImageRecord(bagFront, -10, -10) };
            if (i == 3)
                frame.push_back(EventRecord("pop"));
            if (i == 1 || i == 4)
                frame.push_back(EndRecord());
            frames.push_back(std::move(frame));
        }
        auto bag = MakeBakedTemplate(std::move(frames), { { "idle", { 0, 2 } }, { "pop", { 2, 3 } } });
        bag->mFrameRate = 100.0f;
        bag->mDefaultFrameRate = 100.0f;
        world.AddAnim("images/awardscreen/award_shellbag.m5k", std::move(bag));
    }
    std::unique_ptr<AnimLib::Anim> ShellAnim(Image* picture)
    {
        return MakeBakedTemplate({ { ImageRecord(picture, 0, 0), EndRecord() } }, { { "idle", { 0, 1 } } });
    }

    ShellAwardScreen* ShowShells(const std::string& won, bool wrapped = false)
    {
        if (!won.empty())
            world.Profile().SetString("shellswon", won);
        auto* screen = dynamic_cast<ShellAwardScreen*>(Show(wrapped, "shells"));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::vector<CoinKind> KindsOf(const std::vector<Shell*>& shells)
    {
        std::vector<CoinKind> kinds;
        for (const Shell* shell : shells)
            kinds.push_back(shell->mKind);
        return kinds;
    }
    // Updates until the count of shells in the air has changed, at most the
    // limit; the updates it took.
    int UpdateUntilFlyingChanges(ShellAwardScreen* screen, int limit = 200)
    {
        const size_t flying = screen->mFlyingShells.size();
        for (int i = 1; i <= limit; ++i) {
            Update();
            if (screen->mFlyingShells.size() != flying)
                return i;
        }
        return -1;
    }
    int Shells() { return world.Profile().GetShells(); }
    int TotalShells() { return world.Profile().GetInt("totalshells", 0); }

    // The pictures the screen drew, by name, in order; the many sparkles
    // and tiles as one entry each run.
    std::vector<std::string> DrawnPictures(ShellAwardScreen* screen)
    {
        world.device->ClearLog();
        screen->Draw(world.device);
        const std::map<const Image*, std::string> names = { { backdrop, "backdrop" }, { band, "band" },
            { frameOver, "frame" }, { glowPicture, "glow" }, { bagBack, "bag back" },
            { bagFront, "bag front" }, { silver, "silver" }, { gold, "gold" }, { Tile(), "tile" },
            { app.GetImageIfPresent("images/vehicles/particle_sparkle").Get(), "sparkle" } };
        std::vector<std::string> drawn;
        for (const DeviceCall& call : world.device->calls) {
            if (!call.image || !names.count(call.image))
                continue;
            const std::string& name = names.at(call.image);
            if ((name == "sparkle" || name == "tile") && !drawn.empty() && drawn.back() == name)
                continue;
            drawn.push_back(name);
        }
        return drawn;
    }
    Image* Tile() { return app.GetImageIfPresent("images/awardscreen/shell_embossed").Get(); }

    Image* backdrop = Picture(40, 30);
    Image* band = Picture(40, 10);
    Image* frameOver = Picture(41, 30);
    Image* glowPicture = Picture(50, 50);
    Image* bagBack = Picture(20, 20);
    Image* bagFront = Picture(21, 20);
    Image* silver = Picture(8, 8);
    Image* gold = Picture(9, 9);
};

// ---------------------------------------------------------------------------
// The shells

TEST_F(ShellAwardScreenTest, EachLetterIsAShellGoldForGAndSilverForAnythingElse)
{
    ShellAwardScreen* screen = ShowShells("gsGx7");
    EXPECT_EQ(KindsOf(screen->mWaitingShells),
        std::vector<CoinKind>(
            { COIN_GOLD_SHELL, COIN_SILVER_SHELL, COIN_GOLD_SHELL, COIN_SILVER_SHELL, COIN_SILVER_SHELL }));
    EXPECT_TRUE(screen->mShellsWon.empty()) << "every letter consumed";
    EXPECT_EQ(world.Profile().GetString("shellswon", ""), "gsGx7") << "erased only by the done button";
    EXPECT_EQ(screen->mShellBank->mShellCount, 7) << "the bank counts from the escrow";
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
    EXPECT_EQ(music.CallsOf("PlayMusic loop").size(), 1u) << "the award music plays at once";
    // The sparkles are under way: one made at each of the 151 steps, the
    // quickest to fade (in 100 steps) gone already.
    const size_t sparkles = screen->mSparkles.mParticles.size() + screen->mSparkles.mPending.size();
    EXPECT_GT(sparkles, 100u);
    EXPECT_LE(sparkles, 151u);
}

TEST_F(ShellAwardScreenTest,
    AfterHalfASecondTheBagPopsTheShellsInOrderAFifthOfASecondApartAndEachIsCreditedOnLanding)
{
    ShellAwardScreen* screen = ShowShells("gsg");
    // The half second (less the step of AddedToManager) runs out on the
    // fiftieth update in floats; the first pop is played on the next, and
    // its event comes with the bag's next frame.
    EXPECT_EQ(UpdateUntilFlyingChanges(screen), 52);
    EXPECT_EQ(KindsOf(screen->mFlyingShells), std::vector<CoinKind>({ COIN_GOLD_SHELL }));
    EXPECT_EQ(SoundsOf(kPopSound), 1);
    EXPECT_EQ(UpdateUntilFlyingChanges(screen), 20);
    EXPECT_EQ(KindsOf(screen->mFlyingShells), std::vector<CoinKind>({ COIN_GOLD_SHELL, COIN_SILVER_SHELL }));
    EXPECT_EQ(UpdateUntilFlyingChanges(screen), 20);
    EXPECT_EQ(KindsOf(screen->mFlyingShells),
        std::vector<CoinKind>({ COIN_GOLD_SHELL, COIN_SILVER_SHELL, COIN_GOLD_SHELL }));
    EXPECT_TRUE(screen->mWaitingShells.empty());
    EXPECT_EQ(SoundsOf(kPopSound), 3);

    // They land one after the other, each credited and counted.
    std::vector<int> credited;
    for (int i = 0; i < 1000 && !screen->mFlyingShells.empty(); ++i) {
        const int before = Shells();
        Update();
        if (Shells() != before)
            credited.push_back(Shells() - before);
    }
    EXPECT_EQ(credited, std::vector<int>({ 5, 1, 5 }));
    EXPECT_EQ(Shells(), 111);
    EXPECT_EQ(TotalShells(), 11);
    EXPECT_EQ(screen->mShellBank->mShellCount, 7 + 11);
    EXPECT_EQ(SoundsOf(kLandSound), 3);
    EXPECT_EQ(screen->mState, ShellAwardScreen::STATE_FINISHING);
    // The done button shows with the last landing, or on the update after.
    Update();
    EXPECT_TRUE(screen->mDoneButton->mVisible);
    EXPECT_EQ(world.Profile().GetString("shellswon", ""), "gsg");
    EXPECT_FALSE(world.SaveWritten());
}

TEST_F(ShellAwardScreenTest, AShellRisesInsideTheBagFor25StepsThenFallsInFrontOfItTowardsTheBank)
{
    ShellAwardScreen* screen = ShowShells("s");
    ASSERT_EQ(UpdateUntilFlyingChanges(screen), 52);
    Shell* shell = screen->mFlyingShells.front();
    const Vec2 bag = screen->mShellBag->GetPos();
    EXPECT_EQ(bag.x, 0.5f * kWidth);
    EXPECT_EQ(bag.y, 0.375f * kHeight);
    EXPECT_LE(std::fabs(shell->mVelocity.x), 1.0f);
    // The launch update moved it once already, from the mouth.
    EXPECT_FLOAT_EQ(shell->GetPos().y, bag.y + kMouthY - 5.0f);
    EXPECT_EQ(DrawnPictures(screen),
        std::vector<std::string>(
            { "backdrop", "band", "tile", "frame", "glow", "sparkle", "bag back", "silver", "bag front" }))
        << "rising, it shows between the bag's back and front";

    int risingSteps = 1;
    float top = shell->GetPos().y;
    while (shell->mRising && risingSteps < 100) {
        const float before = shell->GetPos().y;
        Update();
        if (shell->GetPos().y < before)
            ++risingSteps;
        top = std::min(top, shell->GetPos().y);
    }
    EXPECT_EQ(risingSteps, 25);
    EXPECT_NEAR(top, bag.y + kMouthY - 65.0f, 0.01f);
    EXPECT_EQ(DrawnPictures(screen),
        std::vector<std::string>(
            { "backdrop", "band", "tile", "frame", "glow", "sparkle", "bag back", "bag front", "silver" }))
        << "falling, in front of the bag";

    // Falling, it drifts a hundredth of the way to the bank each step.
    const Vec2 bank = screen->mShellBank->GetPos();
    EXPECT_EQ(bank.x, static_cast<float>(0.475 * kWidth));
    EXPECT_EQ(bank.y, static_cast<float>(0.92 * kHeight));
    const float x = shell->GetPos().x;
    Update();
    EXPECT_FLOAT_EQ(shell->GetPos().x, x + 0.01f * (bank.x - x));
}

TEST_F(ShellAwardScreenTest, WithoutShellsTheStateMovesOnEachUpdateAfterTheWaitAndTheDoneButtonShows)
{
    ShellAwardScreen* screen = ShowShells("");
    int updates = 0;
    while (screen->mState == ShellAwardScreen::STATE_WAITING && updates < 100) {
        Update();
        ++updates;
    }
    EXPECT_EQ(updates, 50);
    EXPECT_EQ(screen->mState, ShellAwardScreen::STATE_POPPING);
    Update();
    EXPECT_EQ(screen->mState, ShellAwardScreen::STATE_FINISHING);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    Update();
    EXPECT_TRUE(screen->mDoneButton->mVisible);
    EXPECT_EQ(SoundsOf(kPopSound), 0);
}

TEST_F(ShellAwardScreenTest, TheBankClosesOneAndAHalfSecondsAfterItWasLastOpened)
{
    ShellAwardScreen* screen = ShowShells("");
    // The update that finds the bag empty opens the bank for the last time.
    while (screen->mState != ShellAwardScreen::STATE_FINISHING)
        Update();
    ASSERT_EQ(screen->mShellBank->mOpenTimer, 3.0f - 0.01f) << "opened, and counted down once";
    int updates = 0;
    while (screen->mShellBank->mState != ShellBank::STATE_CLOSING && updates < 400) {
        Update();
        ++updates;
    }
    // Its three seconds are counted down twice an update.
    EXPECT_EQ(updates, 150);
}

// ---------------------------------------------------------------------------
// Leaving

TEST_F(ShellAwardScreenTest, LeavingEarlyCreditsEveryShellOnceAndOnlyTheDoneButtonErasesTheWinAndSaves)
{
    ShellAwardScreen* screen = ShowShells("gssssss");
    // The gold one has landed; silver ones fly, and wait in the bag.
    while (Shells() == 100)
        Update();
    ASSERT_FALSE(screen->mFlyingShells.empty());
    ASSERT_FALSE(screen->mWaitingShells.empty());
    EXPECT_EQ(Shells(), 105);

    world.Widgets().KeyChar(u'\r');
    EXPECT_FALSE(screen->mDone) << "the done button is hidden";
    screen->MouseDown(5, 5, 0, 1);
    ASSERT_TRUE(screen->mDoneButton->mVisible);
    world.Widgets().KeyChar(u'\r');
    EXPECT_TRUE(screen->mDone);
    EXPECT_TRUE(world.Covering());
    EXPECT_EQ(world.Profile().GetString("shellswon", "none"), "none");
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_EQ(Shells(), 105) << "the rest are credited when the screen goes";

    app.KillAwardScreen();
    EXPECT_EQ(Shells(), 111);
    EXPECT_EQ(TotalShells(), 11);
    EXPECT_EQ(screen->mShellBank->mShellCount, 7 + 5) << "the bank shows only the landed one";
    EXPECT_TRUE(screen->mFlyingShells.empty());
    EXPECT_TRUE(screen->mWaitingShells.empty());
    EXPECT_EQ(SoundsOf(kLandSound), 1);
    app.DoDeferredDeletes();
    EXPECT_EQ(Shells(), 111) << "credited once";
}

TEST_F(ShellAwardScreenTest, AShellAwardFromTheQueueComesWithoutAPresent)
{
    ShellAwardScreen* screen = ShowShells("g", true);
    EXPECT_FALSE(screen->mPresentActive);
    EXPECT_EQ(screen->mPresent, nullptr);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(ShellAwardScreenTest, TheGridAlternatesFullAndHalfTilesCentredInCellsThatScrollAndWrap)
{
    ShellAwardScreen* screen = ShowShells("");
    EXPECT_EQ(screen->mTileWidth, kTileWidth + 20.0f);
    EXPECT_EQ(screen->mTileHeight, kTileHeight + 20.0f);
    // One update of AddedToManager: 0.5 and 0.25 pixels.
    EXPECT_FLOAT_EQ(screen->mScrollX, -0.5f);
    EXPECT_FLOAT_EQ(screen->mScrollY, -0.25f);
    world.device->ClearLog();
    screen->Draw(world.device);
    std::vector<DeviceCall> tiles;
    for (const DeviceCall& call : world.device->CallsOf("DrawImageStretched")) {
        if (call.image == Tile())
            tiles.push_back(call);
    }
    // Cells of 50 x 40 from (-0.5, -0.25): 28 columns, 20 rows.
    ASSERT_EQ(tiles.size(), 28u * 20u);
    const auto box = [](const DeviceCall& call) {
        return std::vector<int> { call.destination.x, call.destination.y, call.destination.width,
            call.destination.height };
    };
    EXPECT_EQ(box(tiles[0]), std::vector<int>({ 9, 9, 30, 20 }));
    EXPECT_EQ(box(tiles[1]), std::vector<int>({ 67, 14, 15, 10 }));
    EXPECT_EQ(box(tiles[28]), std::vector<int>({ 17, 54, 15, 10 })) << "the next row starts small";
    EXPECT_EQ(tiles[0].drawMode, 1) << "added";
    EXPECT_EQ(tiles[0].color, 0x80FFFFFFu);

    // Two cells on, each axis wraps back.
    Update(200);
    EXPECT_GE(screen->mScrollX, -100.0f);
    EXPECT_LT(screen->mScrollX, 0.0f);
    Update(200);
    EXPECT_GE(screen->mScrollY, -80.0f);
    EXPECT_LT(screen->mScrollY, 0.0f);
}

TEST_F(ShellAwardScreenTest, TheTextsAreCentredAboveAndBelowTheBag)
{
    ShellAwardScreen* screen = ShowShells("");
    world.device->ClearLog();
    screen->Draw(world.device);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>({ "huge:SHELLS@623,115", "big:Save them@638,537" }));
}

} // namespace
