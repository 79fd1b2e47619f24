/*
 * Drives the screen that announces a new buddy. A ten-frame scene anim, built in code, carries a
 * placeholder image named "buddy_placement" in frames 3 to 7 and a "hatch" event in frame 5. The
 * fixture registers the scene, glow and puffer anims under the paths the screen loads, adds the
 * screen's strings and two buddy items, and then shows the screen through the award fixture. The
 * helpers read the recording device back as picture names in draw order and as the last matrix
 * used for a given picture, so the tests can check how the glow and the buddy take the
 * placeholder's place. The tests cover the description text, what the hatch sets off, the glow and
 * the bob, the drawing, and a screen whose anims are missing.
 */
#include "src/buddyawardscreen.h"

#include "award_fixture.h"
#include "src/playerprofile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// Used for the glow's turn of 0.001 pi per placement frame and for the bob's wrap at 2 pi.
constexpr float kPi = 3.14159265f;
// The scene, one frame an update: the placeholder stands in frames 3 to
// 7, the egg hatches in frame 5, and the scene ends on frame 9.
constexpr int kFirstPlacementFrame = 3;
constexpr int kHatchFrame = 5;
constexpr int kLastPlacementFrame = 7;
// Frames 0 to 9; the last frame carries the end record, so the scene stops there.
constexpr int kSceneFrames = 10;
// Where the placeholder stands in the scene, whose origin is the screen's
// centre (683, 384).
constexpr float kPlaceX = 100;
// With the scene's origin at the screen's centre, the placeholder lands at (683 + 100, 384 + 50) =
// (783, 434), where the glow and the buddy are expected to be drawn.
constexpr float kPlaceY = 50;

// The award screens' world with what the buddy's screen shows: the
// scene, the glow and the puffer's anim (each its own picture), the texts,
// and two buddies among the items, the puffer and a turtle without an anim
// of its own.
class BuddyAwardScreenTest : public AwardScreenFixture {
protected:
    // Each anim goes in under the exact path the screen asks for. The turtle gets no anim under
    // its name, so its screen has no buddy anim.
    BuddyAwardScreenTest()
    {
        AddScene();
        world.AddAnim("images/awardscreen/buddy_selector_glow.m5k", LoopOf(glow));
        world.AddAnim("images/awardscreen/buddyaward_puffer.m5k", LoopOf(puffer));
        // Each backslash is doubled in C++ and again in the strings file, so the description reads
        // as a huge "SPINY" line, then "Puffs up".
        GameWorld::AddStrings("youhavefound=YOU FOUND\nbuddyscreenpuffername=PUFFER\n"
                              "buddyscreenpufferdesc=\\\\bSPINY\\\\nPuffs up\n");
        for (const char* name : { "puffer", "turtle" }) {
            ItemInfo buddy;
            buddy.mName = name;
            buddy.mType = ItemInfo::TYPE_BUDDY;
            app.mItems.push_back(buddy);
        }
    }

    void AddScene()
    {
        // The backdrop at (-683, -384) puts its corner at the screen's top left once the scene
        // origin is the screen's centre. The foreground goes last, so it is drawn over the
        // placeholder. The group with the named image is what the screen matches in its named-draw
        // callback.
        std::vector<AnimLib::AnimFrame> frames(kSceneFrames);
        for (int i = 0; i < kSceneFrames; ++i) {
            AnimLib::AnimFrame& frame = frames[static_cast<size_t>(i)];
            frame.push_back(ImageRecord(backdrop, -683, -384));
            if (i == kHatchFrame)
                frame.push_back(EventRecord("hatch"));
            if (i >= kFirstPlacementFrame && i <= kLastPlacementFrame) {
                frame.push_back(GroupStart(""));
                frame.push_back(ImageRecord(placeholder, kPlaceX, kPlaceY, "buddy_placement"));
                frame.push_back(GroupEnd());
            }
            frame.push_back(ImageRecord(foreground, 0, 0));
        }
        frames.back().push_back(EndRecord());
        auto scene = MakeBakedTemplate(std::move(frames));
        // A rate of 100 matches the one frame per update that the tests count on.
        scene->mFrameRate = 100.0f;
        scene->mDefaultFrameRate = 100.0f;
        world.AddAnim("images/awardscreen/buddy screen.m5k", std::move(scene));
    }
    // Twenty frames of the picture at the origin, one an update.
    std::unique_ptr<AnimLib::Anim> LoopOf(Image* picture)
    {
        // Twenty identical frames ending in an end record. The glow and the puffer use these, and
        // the tests count how far each has advanced.
        std::vector<AnimLib::AnimFrame> frames(20, AnimLib::AnimFrame { ImageRecord(picture, 0, 0) });
        frames.back().push_back(EndRecord());
        auto loop = MakeBakedTemplate(std::move(frames));
        loop->mFrameRate = 100.0f;
        loop->mDefaultFrameRate = 100.0f;
        return loop;
    }

    BuddyAwardScreen* ShowBuddy(const std::string& name = "puffer")
    {
        // A screen of another kind casts to null and records a failure, but the caller still gets
        // the null pointer.
        auto* screen = dynamic_cast<BuddyAwardScreen*>(Show(false, name));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The frame the scene shows.
    int SceneFrame(BuddyAwardScreen* screen) { return screen->mSceneAnim->GetFrame(); }
    // Updates until the scene shows the frame.
    void UpdateToFrame(BuddyAwardScreen* screen, int frame)
    {
        // At most 50 updates, stopping as soon as the frame is reached. An ASSERT in a void helper
        // only returns from the helper, so the calling test keeps running after a failure here.
        for (int i = 0; i < 50 && SceneFrame(screen) < frame; ++i)
            Update();
        ASSERT_EQ(SceneFrame(screen), frame);
    }
    // Only the music calls logged as "PlayMusic loop".
    std::vector<MusicCall> Played() { return music.CallsOf("PlayMusic loop"); }

    // The pictures the screen drew, by name, in order.
    std::vector<std::string> DrawnPictures(BuddyAwardScreen* screen)
    {
        // Clears the log first, so only this one draw is read back. Images that are not in the
        // map, such as text glyphs, are skipped.
        world.device->ClearLog();
        screen->Draw(world.device);
        const std::map<const Image*, std::string> names
            = { { backdrop, "backdrop" }, { placeholder, "placeholder" }, { foreground, "foreground" },
                  { glow, "glow" }, { puffer, "puffer" } };
        std::vector<std::string> drawn;
        for (const DeviceCall& call : world.device->calls) {
            if (call.image && names.count(call.image))
                drawn.push_back(names.at(call.image));
        }
        return drawn;
    }
    // The matrix the picture was last drawn through.
    Matrix3 DrawnThrough(const Image* picture)
    {
        // Gives a default-constructed matrix when the picture was never drawn.
        Matrix3 matrix;
        for (const DeviceCall& call : world.device->calls) {
            if (call.image == picture)
                matrix = call.matrix;
        }
        return matrix;
    }

    // Five distinct images, so pointer identity tells their draws apart.
    Image* backdrop = Picture(40, 30);
    Image* placeholder = Picture(8, 8);
    Image* foreground = Picture(12, 12);
    Image* glow = Picture(30, 30);
    Image* puffer = Picture(20, 20);
};

// ---------------------------------------------------------------------------
// The description

TEST_F(BuddyAwardScreenTest, TheDescriptionSplitsAtBackslashNAndABackslashBMakesItsLineHuge)
{
    // Written in the strings file with each backslash doubled.
    GameWorld::AddStrings("buddyscreenanameddesc=a\\\\nb\n"
                          "buddyscreenbnameddesc=\\\\bA\\\\nB\n"
                          "buddyscreencnameddesc=a\\\\n\n"
                          "buddyscreendnameddesc=a\\\\n\\\\nb\n"
                          "buddyscreenenameddesc=a\\\\qb\\\\\n"
                          "buddyscreenfnameddesc=\n");
    // \b at the start of a line marks it huge and is dropped. A trailing \n adds no empty line,
    // but two in a row give an empty middle line. An unknown escape and a lone final backslash
    // stay as written, and an empty description gives no lines.
    const struct {
        const char* buddy;
        std::vector<std::u16string> lines;
        std::vector<int> huge;
    } cases[] = {
        { "anamed", { u"a", u"b" }, { 0, 0 } },
        { "bnamed", { u"A", u"B" }, { 1, 0 } },
        { "cnamed", { u"a" }, { 0 } },
        { "dnamed", { u"a", u"", u"b" }, { 0, 0, 0 } },
        { "enamed", { u"a\\qb\\" }, { 0 } },
        { "fnamed", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buddy);
        // Built directly, not shown; SetupAward alone fills the description lines.
        BuddyAwardScreen screen(&app);
        screen.SetupAward(c.buddy, true);
        EXPECT_EQ(screen.mDescLines, c.lines);
        EXPECT_EQ(screen.mDescLineHuge, c.huge);
    }
}

TEST_F(BuddyAwardScreenTest, OnceHatchedTheTextsShowCentredAndTheLinesStep60ApartInTheirFonts)
{
    // An empty middle line, so the spacing can be seen across three lines.
    GameWorld::AddStrings("buddyscreenpufferdesc=\\\\bSPINY\\\\n\\\\nPuffs up\n");
    BuddyAwardScreen* screen = ShowBuddy();
    world.device->ClearLog();
    screen->Draw(world.device);
    EXPECT_TRUE(DrawnTexts().empty()) << "nothing before the hatch";

    // The hatch frame is the first in which the texts are shown.
    UpdateToFrame(screen, kHatchFrame);
    ASSERT_TRUE(screen->mTextShown);
    world.device->ClearLog();
    screen->Draw(world.device);
    // The rectangle: 0.9 of the width (1229), centred (683 - 614).
    EXPECT_EQ(DrawnTexts(),
        std::vector<std::string>({ "big:YOU FOUND@638,85", "huge:PUFFER@623,160", "huge:SPINY@69,650",
            "big:@69,710", "big:Puffs up@69,770" }));
    // The empty middle line still produces a draw, at y 710, 60 below the first line's 650.
    for (const DeviceCall& call : world.device->CallsOf("DrawStringInRect")) {
        EXPECT_EQ(call.destination.width, 1229);
        EXPECT_EQ(call.destination.height, kHeight);
        EXPECT_TRUE(call.flag) << "each line centred";
        EXPECT_EQ(call.intValue, 0) << "the block not centred";
    }
}

// ---------------------------------------------------------------------------
// The hatch

TEST_F(BuddyAwardScreenTest, TheHatchStartsTheMusicShowsTheTextsAndTheDoneButton101UpdatesLater)
{
    BuddyAwardScreen* screen = ShowBuddy();
    // The profile records the new buddy as soon as the screen is shown, before any update.
    EXPECT_EQ(world.Profile().GetString("newbuddy", ""), "puffer");
    // The song is loaded once at show time, and its id must match the one played at the hatch.
    ASSERT_EQ(music.CallsOf("LoadMusic music/awardscreen new").size(), 1u);
    const int song = music.CallsOf("LoadMusic music/awardscreen new")[0].id;
    ASSERT_NE(screen->mDoneButton, nullptr);
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    // The button sits at 82.5% and 87.5% of the screen, cut to whole pixels.
    EXPECT_EQ(screen->mDoneButton->mX, static_cast<int>(0.825f * kWidth));
    EXPECT_EQ(screen->mDoneButton->mY, static_cast<int>(0.875f * kHeight));

    UpdateToFrame(screen, kHatchFrame - 1);
    EXPECT_TRUE(Played().empty()) << "no music before the hatch";
    EXPECT_FALSE(screen->mTextShown);
    // The update that reaches frame 5 is the one that plays the music and shows the texts.
    Update();
    ASSERT_EQ(SceneFrame(screen), kHatchFrame);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].id, song);
    EXPECT_TRUE(screen->mTextShown);

    // The count starts at the hatch's own update, so the button becomes visible 100 updates after
    // it.
    int updates = 1;
    while (!screen->mDoneButton->mVisible && updates < 200) {
        Update();
        ++updates;
    }
    EXPECT_EQ(updates, 101);

    // The done button, or Enter on it, ends the screen.
    world.Widgets().KeyChar(u'\r');
    EXPECT_TRUE(screen->mDone);
    EXPECT_TRUE(world.Covering());
}

TEST_F(BuddyAwardScreenTest, APressShowsTheDoneButtonAtOnceAndTheHatchThenStartsNoDelay)
{
    // Captureless lambdas convert to plain function pointers, so the table can hold both kinds of
    // press.
    const struct {
        const char* name;
        void (*press)(Widget*);
    } presses[] = {
        { "mouse", [](Widget* screen) { screen->MouseDown(10, 10, 0, 1); } },
        // A pad's button reaches the screen through the hidden, focused
        // done button.
        { "pad",
            [](Widget* screen) { dynamic_cast<AwardScreen*>(screen)->mDoneButton->JoyButtonDown(0, 0); } },
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        BuddyAwardScreen* screen = ShowBuddy();
        // The done button only holds the focus after a first update.
        Update();
        EXPECT_EQ(world.Widgets().mFocusWidget, screen->mDoneButton);
        press.press(screen);
        EXPECT_TRUE(screen->mDoneButton->mVisible);
        UpdateToFrame(screen, kHatchFrame);
        EXPECT_TRUE(screen->mTextShown);
        // After a press, the hatch adds no button delay.
        EXPECT_EQ(screen->mButtonDelay, 0.0f);
    }
}

TEST_F(BuddyAwardScreenTest, TheGlowTurnsOnlyWhileThePlaceholderShowsAndTheBuddyBobsOnlyAfterTheHatch)
{
    BuddyAwardScreen* screen = ShowBuddy();
    // Frame 2 is before the placeholder, so the glow has not turned and the buddy has not
    // advanced.
    UpdateToFrame(screen, kFirstPlacementFrame - 1);
    EXPECT_EQ(screen->mGlowAngle, 0.0f);
    EXPECT_EQ(screen->mBuddyAnim->GetFrame(), 0);

    float angle = 0.0f;
    float phase = 0.0f;
    for (int frame = kFirstPlacementFrame; frame < kSceneFrames; ++frame) {
        SCOPED_TRACE(frame);
        Update();
        ASSERT_EQ(SceneFrame(screen), frame);
        // The glow turns 0.001 pi for each placeholder frame, 3 to 7, so it ends at 0.005 pi.
        if (frame <= kLastPlacementFrame)
            angle += 0.001f * kPi;
        // The bob gains 0.02 per update from the hatch on, so frames 5 to 9 bring it to 0.10.
        if (frame >= kHatchFrame)
            phase += 2.0f * 0.01f;
        EXPECT_FLOAT_EQ(screen->mGlowAngle, angle);
        EXPECT_FLOAT_EQ(screen->mBobPhase, phase);
    }
    // 7 - 3 + 1 = 5: the buddy and glow anims advanced only while the placeholder showed.
    const int placementFrames = kLastPlacementFrame - kFirstPlacementFrame + 1;
    EXPECT_EQ(screen->mBuddyAnim->GetFrame(), placementFrames)
        << "the buddy ran while the placeholder showed";
    EXPECT_EQ(screen->mGlowAnim->GetFrame(), placementFrames);
    // The bob goes on after the scene has stopped and wraps round.
    Update(400);
    EXPECT_GE(screen->mBobPhase, 0.0f);
    EXPECT_LT(screen->mBobPhase, 2.0f * kPi);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(BuddyAwardScreenTest, TheBuddyBobsOverTheTurningGlowInThePlaceholdersStead)
{
    BuddyAwardScreen* screen = ShowBuddy();
    // Frame 7 is past the hatch but still has the placeholder.
    UpdateToFrame(screen, kHatchFrame + 2);
    EXPECT_EQ(DrawnPictures(screen), std::vector<std::string>({ "backdrop", "glow", "puffer", "foreground" }))
        << "the placeholder is left out, the rest of the frame drawn";

    // The scene's origin is the screen's centre; the glow turns about the
    // placeholder, and the buddy bobs above it.
    const Matrix3 glowMatrix = DrawnThrough(glow);
    // m[2] and m[5] hold the translation: (783, 434).
    EXPECT_FLOAT_EQ(glowMatrix.m[2], 683 + kPlaceX);
    EXPECT_FLOAT_EQ(glowMatrix.m[5], 384 + kPlaceY);
    EXPECT_NEAR(glowMatrix.m[0], std::cos(screen->mGlowAngle), 1e-5);
    // A positive angle turns counter-clockwise on the screen.
    EXPECT_NEAR(glowMatrix.m[3], -std::sin(screen->mGlowAngle), 1e-5);
    const Matrix3 buddyMatrix = DrawnThrough(puffer);
    EXPECT_FLOAT_EQ(buddyMatrix.m[2], 683 + kPlaceX);
    // The buddy bobs 10 px either way. At frame 7 the phase is 0.06, so the lift is about 0.6 px.
    EXPECT_NEAR(buddyMatrix.m[5], 384 + kPlaceY + 10 * std::sin(screen->mBobPhase), 1e-4);
    EXPECT_GT(screen->mBobPhase, 0.0f);

    // Without its placeholder, the scene draws as it is.
    UpdateToFrame(screen, kLastPlacementFrame + 1);
    EXPECT_EQ(DrawnPictures(screen), std::vector<std::string>({ "backdrop", "foreground" }));
}

TEST_F(BuddyAwardScreenTest, OnlyThePlaceholderInAnyCaseIsTakenOver)
{
    BuddyAwardScreen* screen = ShowBuddy();
    // An identity matrix, so the callback has one to read.
    const Matrix3 place;
    const struct {
        const char* name;
        int mode;
    } cases[] = {
        { "BUDDY_Placement", AnimLib::AnimCallbackInfo::kSuppress },
        { "buddy_placement2", AnimLib::AnimCallbackInfo::kDraw },
        { nullptr, AnimLib::AnimCallbackInfo::kDraw },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no name");
        AnimLib::AnimCallbackInfo info;
        info.name = c.name;
        info.matrix = &place;
        screen->BeginNamedDraw(world.device, &info);
        EXPECT_EQ(info.mode, c.mode);
    }
}

TEST_F(BuddyAwardScreenTest, ABuddyWithoutAnAnimOfItsOwnShowsTheGlowAlone)
{
    // No anim is registered for the turtle, yet it is still recorded as the new buddy.
    BuddyAwardScreen* screen = ShowBuddy("turtle");
    EXPECT_EQ(screen->mBuddyAnim, nullptr);
    EXPECT_EQ(world.Profile().GetString("newbuddy", ""), "turtle");
    UpdateToFrame(screen, kHatchFrame + 1);
    EXPECT_EQ(DrawnPictures(screen), std::vector<std::string>({ "backdrop", "glow", "foreground" }));
    EXPECT_TRUE(screen->mDescLines.empty()) << "no text, no lines";
}

TEST_F(BuddyAwardScreenTest, WithoutTheSceneAndTheGlowNothingHatchesAndOnlyAPressShowsTheDoneButton)
{
    for (const char* name :
        { "images/awardscreen/buddy screen.m5k", "images/awardscreen/buddy_selector_glow.m5k" }) {
        // The store holds raw pointers, so each template is deleted before its entry is erased.
        const auto found = world.anims->mTemplates.find(name);
        ASSERT_NE(found, world.anims->mTemplates.end());
        delete found->second;
        world.anims->mTemplates.erase(found);
    }
    BuddyAwardScreen* screen = ShowBuddy();
    EXPECT_EQ(screen->mSceneAnim, nullptr);
    EXPECT_EQ(screen->mGlowAnim, nullptr);
    // Without a scene there is no hatch event, so 300 updates bring no texts, no music and no
    // button.
    Update(300);
    EXPECT_FALSE(screen->mTextShown);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(screen->mDoneButton->mVisible);
    EXPECT_TRUE(DrawnPictures(screen).empty());
    // A press alone still shows the done button.
    screen->MouseDown(10, 10, 0, 1);
    EXPECT_TRUE(screen->mDoneButton->mVisible);
}

} // namespace
