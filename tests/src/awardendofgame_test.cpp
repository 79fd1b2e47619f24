/*
 * Tests the award screen when it is shown for the "WIN" award, which puts it in end-of-game mode.
 * The tests cover the profile's win count, the texts and their layout, and the missing music,
 * button and Enter handling. They also cover the laugh animation, whose end finishes the screen
 * and queues the credits and then the title, and the confetti pieces' spawning, culling, starting
 * ranges and drawing. The fixture registers a ten-frame laugh and the strings the screen looks up.
 * Each test calls ShowWin, drives the screen through the fixture's Update and then reads the
 * screen's members and the logged device and music calls.
 */
#include "src/awardscreen.h"

#include "award_fixture.h"
#include "src/confettipiece.h"
#include "src/playerprofile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// The laugh, one frame an update.
constexpr int kLaughFrames = 10;

// The award screens' world with what the end of the game shows: the laugh
// and the texts.
class EndOfGameTest : public AwardScreenFixture {
protected:
    EndOfGameTest()
    {
        // Every frame draws the same head image at (-5, -5). Only the last frame gets the end
        // record, so the laugh ends after kLaughFrames frames.
        std::vector<AnimLib::AnimFrame> frames(
            kLaughFrames, AnimLib::AnimFrame { ImageRecord(head, -5, -5) });
        frames.back().push_back(EndRecord());
        auto laugh = MakeBakedTemplate(std::move(frames));
        // Both the current and the default rate are set to 100, so the laugh advances one frame
        // per update whichever rate the screen plays it at.
        laugh->mFrameRate = 100.0f;
        laugh->mDefaultFrameRate = 100.0f;
        // The path must match the one the screen loads. WithoutTheLaughNothingEndsTheScreen
        // removes this same key to show the screen with no laugh.
        world.AddAnim("images/credits/krel_laugh.m5k", std::move(laugh));
        // winruncount's %d takes the number of runs the win took. With four failed runs the third
        // line reads "IN 5 RUNS", and with none it uses winoneruncount instead.
        GameWorld::AddStrings("endofgame=YOU WIN\nendofgame2=THE SEAS ARE YOURS\n"
                              "winoneruncount=IN ONE RUN\nwinruncount=IN %d RUNS\n");
    }

    AwardScreen* ShowWin() { return Show(false, "WIN"); }
    // The log is cleared before the draw so that DrawnTexts sees only this frame's strings, each
    // as "font:text@x,y".
    std::vector<std::string> Texts(AwardScreen* screen)
    {
        world.device->ClearLog();
        screen->Draw(world.device);
        return DrawnTexts();
    }
    // Pieces of the given size, by their place.
    static std::set<std::pair<float, float>> PlacesOfSize(AwardScreen* screen, float size)
    {
        // Sizes are compared exactly. The marked pieces get whole-number sizes from 7 to 12, which
        // a new piece (0.2 to 0.5) never has, so a set size of 1 or 0 tells whether that piece
        // survived.
        std::set<std::pair<float, float>> places;
        for (const ConfettiPiece* piece : screen->mConfetti) {
            if (piece->size == size)
                places.insert({ piece->x, piece->y });
        }
        return places;
    }

    Image* head = Picture(10, 10);
};

// ---------------------------------------------------------------------------
// The win

TEST_F(EndOfGameTest, TheWinCountsOnceAndOnTheFirstTheThirdLineSaysHowManyRunsItTook)
{
    const struct {
        int winsBefore;
        int failedRuns;
        std::vector<std::string> texts;
    } cases[] = {
        { 0, 0, { "mega:YOU WIN@564,115", "mega:THE SEAS ARE YOURS@0,537", "mega:IN ONE RUN@519,672" } },
        { 0, 4, { "mega:YOU WIN@564,115", "mega:THE SEAS ARE YOURS@0,537", "mega:IN 5 RUNS@534,672" } },
        { 1, 0, { "mega:YOU WIN@564,115", "mega:THE SEAS ARE YOURS@0,537" } },
    };
    // Runs needed is failedRuns + 1. With 0 failed runs the line is "IN ONE RUN", and with 4 it is
    // "IN 5 RUNS". When a win is already recorded the run line is left out and only two texts are
    // drawn.
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.winsBefore) + " wins, " + std::to_string(c.failedRuns) + " failed runs");
        world.Profile().SetInt("wins", c.winsBefore);
        world.Profile().SetInt("failedruns", c.failedRuns);
        AwardScreen* screen = ShowWin();
        ASSERT_TRUE(screen->mEndOfGame);
        EXPECT_EQ(world.Profile().GetInt("wins", 0), c.winsBefore + 1);
        // Three more updates show the win is counted when the screen is shown and not again while
        // it updates.
        Update(3);
        EXPECT_EQ(world.Profile().GetInt("wins", 0), c.winsBefore + 1) << "once";
        EXPECT_EQ(Texts(screen), c.texts);
        // The second line is laid out across the screen below the middle.
        const DeviceCall block = world.device->CallsOf("DrawStringInRectEx").at(0);
        EXPECT_EQ(block.destination.width, kWidth);
        EXPECT_EQ(block.destination.height, kHeight);
        EXPECT_TRUE(block.flag) << "each line centred";
        // Drawing must leave the device colour at 0xFFFFFFFF.
        EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
    }
}

TEST_F(EndOfGameTest, NoAwardMusicPlaysTheDoneButtonStaysHiddenAndEnterDoesNothing)
{
    AwardScreen* screen = ShowWin();
    // Neither the award music's load nor its loop is requested. The only music call is the single
    // FadeOutAll made when the screen is shown.
    EXPECT_TRUE(music.CallsOf("LoadMusic music/awardscreen new").empty());
    EXPECT_TRUE(music.CallsOf("PlayMusic loop").empty());
    EXPECT_EQ(music.CallsOf("FadeOutAll").size(), 1u) << "the game's music fades out";
    ASSERT_NE(screen->mDoneButton, nullptr);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    // One update runs first. Then Enter is sent both through the widget manager and straight to
    // the screen, and neither sets mDone nor starts a fade-out.
    Update();
    world.Widgets().KeyChar(u'\r');
    screen->KeyChar(u'\r');
    EXPECT_FALSE(screen->mDone);
    EXPECT_FALSE(world.Logged("GameApp::FadeOut begins"));
}

TEST_F(EndOfGameTest, TheEndOfTheLaughEndsTheScreenAfterTheMusicAndTheCreditsAndTitleFollow)
{
    AwardScreen* screen = ShowWin();
    ASSERT_NE(screen->mFeatureAnim, nullptr);
    // Clearing the music log drops the fade made when the screen was shown, so the FadeOutAll
    // counted below is the one made when the laugh ends.
    music.calls.clear();
    // After kLaughFrames - 2 updates the laugh has not reached its end record. Within the next two
    // updates it does, and the screen is done.
    Update(kLaughFrames - 2);
    EXPECT_FALSE(screen->mDone);
    Update(2);
    EXPECT_TRUE(screen->mDone);
    ASSERT_EQ(music.CallsOf("FadeOutAll").size(), 1u);
    // The value is 0.02, the 0.01 update step divided by the half-second fade.
    EXPECT_DOUBLE_EQ(music.CallsOf("FadeOutAll")[0].value, 0.01f / 0.5f) << "over half a second";
    EXPECT_TRUE(world.Covering());
    EXPECT_EQ(app.mScreenQueue, Queue({ AppLib::SCREEN_CREDITS, AppLib::SCREEN_TITLE }));
}

TEST_F(EndOfGameTest, WithoutTheLaughNothingEndsTheScreen)
{
    // The template is deleted before its map entry is erased so that it is not leaked.
    const auto found = world.anims->mTemplates.find("images/credits/krel_laugh.m5k");
    delete found->second;
    world.anims->mTemplates.erase(found);
    AwardScreen* screen = ShowWin();
    EXPECT_EQ(screen->mFeatureAnim, nullptr);
    // 500 updates is far beyond the 10 laugh frames, yet with no laugh the screen never finishes
    // and queues no screen.
    Update(500);
    EXPECT_FALSE(screen->mDone);
    EXPECT_TRUE(app.mScreenQueue.empty());
}

// ---------------------------------------------------------------------------
// The confetti

TEST_F(EndOfGameTest, AtMostOnePieceComesAnUpdateAboveTheTopAndMovesAtOnce)
{
    AwardScreen* screen = ShowWin();
    // A new piece starts at y = -0.2 * kHeight, above the top edge.
    const float top = -0.2f * kHeight;
    size_t made = 0;
    for (int i = 0; i < 200; ++i) {
        const size_t before = screen->mConfetti.size();
        Update();
        // The ASSERT stops the loop at the first update that adds two or more pieces.
        ASSERT_LE(screen->mConfetti.size(), before + 1);
        if (screen->mConfetti.size() == before + 1) {
            ++made;
            const ConfettiPiece& fresh = *screen->mConfetti.back();
            // fresh.y equals top + vy, so the piece was placed at the top and moved once by its
            // own vy in the same update.
            EXPECT_FLOAT_EQ(fresh.y, top + fresh.vy) << "moved in the update that made it";
        }
    }
    // A one-in-two chance each update.
    EXPECT_GT(made, 70u);
    // Out of 200 updates at one in two, about 100 pieces are expected. The 70 to 130 window leaves
    // wide room for chance.
    EXPECT_LT(made, 130u);
}

TEST_F(EndOfGameTest, NoPieceComesWhile500FallAndPiecesWellOutsideTheScreenGo)
{
    AwardScreen* screen = ShowWin();
    // The screen's own pieces are freed, and 500 pieces at y = 100 take their place, well inside
    // the screen.
    for (ConfettiPiece* piece : screen->mConfetti)
        delete piece;
    screen->mConfetti.clear();
    for (int i = 0; i < 500; ++i) {
        auto* piece = new ConfettiPiece(kWidth, kHeight);
        piece->y = 100;
        screen->mConfetti.push_back(piece);
    }
    // Pieces move at most 2 pixels down per update, so 50 updates keep them all in bounds. The
    // count staying 500 shows none is spawned while 500 are falling.
    Update(50);
    EXPECT_EQ(screen->mConfetti.size(), 500u);

    // Pieces marked by a size of their own, at the edges of the area they
    // may be in and beyond.
    const struct {
        float x;
        float y;
        bool stays;
    } places[] = {
        { 100, 1.25f * kHeight, true },
        { 100, 1.25f * kHeight + 1, false },
        { -0.25f * kWidth, 100, true },
        { -0.25f * kWidth - 1, 100, false },
        { 1.25f * kWidth, 100, true },
        { 1.25f * kWidth + 1, 100, false },
    };
    // The first six pieces get sizes 7 to 12, one per place, so each can be found again by size
    // after the update.
    for (size_t i = 0; i < std::size(places); ++i) {
        ConfettiPiece& piece = *screen->mConfetti[i];
        piece.size = 7.0f + static_cast<float>(i);
        piece.x = places[i].x;
        piece.y = places[i].y;
        // With zero velocity the update leaves each piece exactly at its test place.
        piece.vx = 0;
        piece.vy = 0;
    }
    Update();
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(i);
        // The limits are inclusive: y = 1.25 * kHeight, x = -0.25 * kWidth and x = 1.25 * kWidth
        // stay, and one pixel further goes.
        EXPECT_EQ(PlacesOfSize(screen, 7.0f + static_cast<float>(i)).size(), places[i].stays ? 1u : 0u);
    }
    EXPECT_GE(screen->mConfetti.size(), 497u);
    EXPECT_LE(screen->mConfetti.size(), 498u) << "three gone, at most one made";
}

TEST_F(EndOfGameTest, ANewPieceStartsWithinItsRangesInAColourOfTheTable)
{
    std::set<uint32_t> colours;
    for (int i = 0; i < 300; ++i) {
        // A piece is built straight from the screen size, with no screen needed.
        const ConfettiPiece piece(kWidth, kHeight);
        EXPECT_GE(piece.x, 0.0f);
        EXPECT_LT(piece.x, static_cast<float>(kWidth));
        EXPECT_FLOAT_EQ(piece.y, -0.2f * kHeight);
        EXPECT_LE(std::fabs(piece.vx), 0.1f);
        EXPECT_GE(piece.vy, 1.0f);
        EXPECT_LE(piece.vy, 2.0f);
        EXPECT_LE(std::fabs(piece.phaseX), 1.0f);
        EXPECT_LE(std::fabs(piece.phaseSpeedY), 0.01f);
        EXPECT_GE(piece.size, 0.2f);
        EXPECT_LE(piece.size, 0.5f);
        EXPECT_GE(piece.angle, 0.0f);
        EXPECT_LT(piece.angle, 3.1416f);
        EXPECT_LE(std::fabs(piece.spin), 0.05f);
        colours.insert(piece.color.ToInt());
    }
    // After 300 pieces every colour is expected to have appeared, and the set must match exactly
    // these six values.
    EXPECT_EQ(colours,
        std::set<uint32_t>({ 0xFFFF00FF, 0xFFFFFF00, 0xFFFF0000, 0xFF00FFFF, 0xFF00FF00, 0xFF0000FF }));
    EXPECT_EQ(ConfettiColor(3).ToInt(), ConfettiColor(6).ToInt()) << "cyan twice";
}

TEST_F(EndOfGameTest, EachPieceIsDrawnInItsColourScaledByItsTumbleTurnedAndPlaced)
{
    AwardScreen* screen = ShowWin();
    // Twenty updates at one in two make it very likely some pieces exist; the ASSERT guards the
    // rare case where none do.
    Update(20);
    ASSERT_FALSE(screen->mConfetti.empty());
    world.device->ClearLog();
    screen->Draw(world.device);
    Image* confetti = app.GetImageIfPresent("images/title/confetti").Get();
    std::vector<DeviceCall> draws;
    // Only draws of the confetti image are kept. They are matched to mConfetti by index, so the
    // draw order must follow the vector's order.
    for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt")) {
        if (call.image == confetti)
            draws.push_back(call);
    }
    ASSERT_EQ(draws.size(), screen->mConfetti.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        const ConfettiPiece& piece = *screen->mConfetti[i];
        const Matrix3& m = draws[i].matrix;
        EXPECT_EQ(draws[i].color, piece.color.ToInt());
        // m[2] and m[5] hold the translation, which must be the piece's position.
        EXPECT_FLOAT_EQ(m.m[2], piece.x);
        EXPECT_FLOAT_EQ(m.m[5], piece.y);
        // The image's x axis: turned by the angle, as long as the size
        // times the tumble's cosine.
        EXPECT_NEAR(std::hypot(m.m[0], m.m[3]), std::fabs(piece.size * std::cos(piece.phaseX)), 1e-5);
        EXPECT_NEAR(std::hypot(m.m[1], m.m[4]), std::fabs(piece.size * std::cos(piece.phaseY)), 1e-5);
    }
}

} // namespace
