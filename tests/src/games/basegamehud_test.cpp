// The playing field's heads-up display, read from the world's graphics
// device call log (a 1024 x 768 board; a boss bar of 100 x 30, a progress
// bar of 200 x 20 with a filling of 180 x 10 and a head marker of 16 x 16):
// the money chest and its count, the slide of the display, the boss panel,
// the progress bar with its marker and label, the pieces left out for
// missing art; the step's hit overlay, status messages and shell counter;
// the delayed message and the banners of the board.

#include "src/games/basegame.h"

#include "appframework/font.h"
#include "appframework/image.h"
#include "appframework/language.h"
#include "src/gameapp.h"
#include "src/legs/heart.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/shellbank.h"
#include "src/statusmessage.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BannerMessage;

// Image paths the tests look for. HudContent files each one under its path plus ".png". The bar,
// filling and marker are also filed by AddHudArt under resource ids, while the boss bars and
// overlay are reached in the tests through the board's own image members.
constexpr const char* kBossEmpty = "images/ui/boss_hp_bar_empty";
constexpr const char* kBossFilled = "images/ui/boss_hp_bar_filled";
constexpr const char* kBar = "images/test/hud/bar";
constexpr const char* kFull = "images/test/hud/full";
constexpr const char* kMarker = "images/test/hud/marker";
// kOverlay already carries its extension, so HudContent files it as it stands while the others get
// ".png" appended.
constexpr const char* kOverlay = "images/ui/gethitoverlay.png";

// Turns a point into a vector so one EXPECT_EQ compares both coordinates and prints them when they
// differ.
std::vector<float> XY(const Vec2& point)
{
    return { point.x, point.y };
}

// Same for a rectangle, in x, y, width, height order, matching the expected lists the tests write.
std::vector<int> Box(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// The default board files plus blank images whose sizes the expected numbers rest on. For example,
// the filling's width of 180 gives the marker x 954 at full progress, and the boss bar's width of
// 100 puts the name's centre 50 past the bar's left edge.
std::map<std::string, std::string> HudContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content[std::string(kBossEmpty) + ".png"] = BlankPng(100, 30);
    content[std::string(kBossFilled) + ".png"] = BlankPng(100, 30);
    content[std::string(kBar) + ".png"] = BlankPng(200, 20);
    content[std::string(kFull) + ".png"] = BlankPng(180, 10);
    content[std::string(kMarker) + ".png"] = BlankPng(16, 16);
    content[kOverlay] = BlankPng(8, 8);
    return content;
}

// The art and fonts the display uses, filed before the board is made (it
// takes the marker when it is built).
void AddHudArt(GameWorld& world)
{
    AppLib::GameApp& app = *world.app;
    world.resources->AddLoadedImage("IMAGE_UI_PROGRESS_BAR", app.GetImageIfPresent(kBar));
    world.resources->AddLoadedImage("IMAGE_UI_PROGRESS_BAR_FULL", app.GetImageIfPresent(kFull));
    world.resources->AddLoadedImage("IMAGE_UI_PROGRESS_BAR_KRELHEAD", app.GetImageIfPresent(kMarker));
    // Every font the display uses is a FixedFont; the expected text positions below work out to
    // ten pixels per character, so a six-letter label is 60 wide.
    for (const char* font : { "FONT_SCORE", "FONT_BUTTON_LAB_SMALL", "FONT_BUTTON_LAB", "FONT_MEGA" })
        world.resources->AddLoadedFont(font, std::make_unique<FixedFont>());
    world.device->measureText = true;
}

class HudTest : public ::testing::Test {
protected:
    HudTest()
    {
        // Every counter gets this one-frame anim of the piece image, so DrawsOf can tell their
        // draws from the rest by image pointer.
        world.AddAnim("test/hudpiece", MakeBakedTemplate({ { ImageRecord(&piece, 0, 0) } }));
        // Four white pixels give the 2 x 2 piece real bits to draw.
        const std::vector<uint32_t> pixels(4, 0xFFFFFFFF);
        piece.SetBits(pixels.data(), 2, 2, false);
        // One heart, made by the row's first update.
        world.Profile().SetInt("heartcount", 1);
        world.Profile().SetInt("maxhearts", 1);
        // The heart UI is made after the profile counts are set. Counters reads mHearts.at(0),
        // which throws std::out_of_range if the first update made no heart.
        board.mHeartUI = board.CreateHeartUI();
        board.mHeartUI->Update();
        for (AppLib::GameObject* counter : Counters())
            counter->SetAnimByName("test/hudpiece");
    }

    std::vector<AppLib::GameObject*> Counters()
    {
        return { board.mMoneyBag, board.mShellBank, board.mLivesUI, board.mHeartUI->mHearts.at(0) };
    }
    // The draws of the image, in order.
    std::vector<DeviceCall> DrawsOf(Image* image)
    {
        // Keeps log order; the prefix test on "DrawImage" takes in every variant, such as
        // DrawImageStretched.
        std::vector<DeviceCall> found;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op.rfind("DrawImage", 0) == 0 && call.image == image)
                found.push_back(call);
        }
        return found;
    }
    // Raw pointer of the image filed under the path, for comparing with the image a logged call
    // drew.
    Image* Loaded(const std::string& path) { return world.app->GetImageIfPresent(path).Get(); }
    void Draw()
    {
        // Clearing first leaves only the calls of this one DrawHUD in the log.
        world.device->ClearLog();
        board.DrawHUD(world.device);
    }

    // Members are built in declaration order, so world must come first: board is a reference into
    // it and piece is made on its device.
    BoardWorld world { HudContent(), AddHudArt };
    TestBoard& board = *world.board;
    Image piece { world.device };
};

// Every part that could draw is switched on here, so an empty log shows that the off switch covers
// all of them, banners and overlay included.
TEST_F(HudTest, WithTheDisplayOffNothingIsDrawnNotEvenBannersOrTheHitOverlay)
{
    board.mBossTitleShown = true;
    board.mHitOverlayLevel = 0.5f;
    board.AddBanner("FONT_MEGA", u"WAVE", Color(255, 0, 0), Color(255, 255, 0));
    board.mShowHUD = false;
    Draw();
    EXPECT_TRUE(world.device->calls.empty());
    // The device colour is still the default white, so hiding the display leaves no colour set
    // behind.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

TEST_F(HudTest, TheMoneyChestSitsBottomLeftWithItsCountBesideIt)
{
    board.mLevelStartMoney = 1234;
    Draw();
    EXPECT_EQ(XY(board.mMoneyBag->GetPos()), (std::vector<float> { 66.0f, 691.0f }));
    EXPECT_EQ(XY(board.mMoneyBag->GetScale()), (std::vector<float> { 1.0f, 1.0f }));
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_FALSE(texts.empty());
    // The count shown is mLevelStartMoney, formatted by FormatPrice with its second argument true;
    // it is the first string drawn.
    EXPECT_EQ(texts[0].text, FormatPrice(1234, true));
    EXPECT_EQ(texts[0].x, 101);
    EXPECT_EQ(texts[0].y, 738);
    EXPECT_EQ(texts[0].font, world.app->GetFont("FONT_SCORE"));
    EXPECT_EQ(world.app->GetFont("FONT_SCORE")->GetCharSpacing(), 3);
}

TEST_F(HudTest, TheSlidePushesTheLowerDisplayDownAndTheHeartsUp)
{
    board.mBossTitleShown = true;
    board.mHitOverlayLevel = 0.5f;
    board.AddBanner("FONT_MEGA", u"WAVE", Color(255, 0, 0), Color(255, 255, 0));
    std::map<std::string, int> originAtRest;
    // Two passes. At slide 0 each piece's origin must be 0. At slide 1 the lower pieces are drawn
    // with the origin moved down by 153 and the hearts up by 153, while the lives, banner and
    // overlay do not move.
    for (const float slide : { 0.0f, 1.0f }) {
        board.mHudSlide = slide;
        Draw();
        std::map<std::string, int> origins;
        for (const DeviceCall& call : world.device->calls) {
            std::string label;
            // Image matches are tried before text matches, so a call is named by its image when it
            // has one; calls that match nothing are ignored.
            if (call.image == Loaded(kBar))
                label = "progress bar";
            else if (call.image == board.mBossBarFilledImage.Get())
                label = "boss bar";
            else if (call.image == board.mHitOverlayImage.Get())
                label = "hit overlay";
            else if (call.op == "DrawStringInRectEx")
                label = "banner";
            else if (call.op == "DrawString" && call.text == u"x")
                label = "lives";
            else if (call.op == "DrawString" && call.font == world.app->GetFont("FONT_SCORE"))
                label = "money count";
            // The first draw of a piece tells where it is (the counters
            // that follow the money draw their numbers in the same font).
            if (!label.empty())
                origins.emplace(label, call.originY);
        }
        // The anim counters draw their piece in the order of the display.
        const std::vector<DeviceCall> pieces = DrawsOf(&piece);
        // Three piece draws, for the money chest, shell counter and hearts; the lives counter
        // draws no piece here.
        ASSERT_EQ(pieces.size(), 3u);
        origins["money chest"] = pieces[0].originY;
        origins["shell counter"] = pieces[1].originY;
        origins["hearts"] = pieces[2].originY;
        if (slide == 0.0f) {
            originAtRest = origins;
            for (const auto& [name, origin] : origins)
                EXPECT_EQ(origin, 0) << name;
            continue;
        }
        const std::map<std::string, int> expected = { { "money chest", 153 }, { "money count", 153 },
            { "shell counter", 153 }, { "progress bar", 153 }, { "boss bar", 153 }, { "hearts", -153 },
            { "lives", 0 }, { "banner", 0 }, { "hit overlay", 0 } };
        EXPECT_EQ(origins, expected);
        // The device origin must be back at 0, so the display's shifts do not leak into later
        // drawing.
        EXPECT_EQ(world.device->mOriginY, 0) << "the origin comes back";
    }
}

TEST_F(HudTest, TheBossPanelFillsByTheBossHealthAfterTheBarsRim)
{
    // The filled width is 2 plus 94 times the health, truncated: 0.5 gives 49, 1.0 gives 96, and 0
    // still leaves the 2-pixel rim. The bar's x is 1024 plus the offset's x, so with no offset it
    // starts at the board's right edge, and -300 brings it to 724.
    const struct {
        float health;
        Vec2 offset;
        int filledWidth;
        int x;
    } cases[] = {
        { 0.5f, { 0.0f, 0.0f }, 49, 1024 },
        { 0.0f, { 0.0f, 0.0f }, 2, 1024 },
        { 1.0f, { -300.0f, 0.0f }, 96, 724 },
        { 0.5f, { -300.0f, -10.0f }, 49, 724 },
    };
    board.mBossTitleShown = true;
    board.mBossTitle = u"MEGA SUB";
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "health " << test.health << ", offset " << test.offset.x);
        board.mBossHealthFraction = test.health;
        board.mBossTitleOffset = test.offset;
        Draw();
        // The bar's y follows the offset's y: an offset of -10 moves it from 707 to 697.
        const int y = 707 + static_cast<int>(test.offset.y);
        const std::vector<DeviceCall> empty = DrawsOf(board.mBossBarEmptyImage.Get());
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_EQ(empty[0].x, test.x);
        EXPECT_EQ(empty[0].y, y);
        const std::vector<DeviceCall> filled = DrawsOf(board.mBossBarFilledImage.Get());
        ASSERT_EQ(filled.size(), 1u);
        // Destination and source share the width, so the filling is cut from the left of the
        // filled image, not stretched.
        EXPECT_EQ(Box(filled[0].destination), (std::vector<int> { test.x, y, test.filledWidth, 30 }));
        EXPECT_EQ(Box(filled[0].source), (std::vector<int> { 0, 0, test.filledWidth, 30 }));

        std::vector<DeviceCall> names;
        for (const DeviceCall& call : world.device->CallsOf("DrawString")) {
            if (call.text == u"MEGA SUB")
                names.push_back(call);
        }
        ASSERT_EQ(names.size(), 1u);
        // The name is centred on the bar. For "MEGA SUB" at x 1024 this gives 1024 + 50 - 40 =
        // 1034, the 40 being half of eight letters at ten pixels each. The name sits 67 below the
        // bar's top.
        EXPECT_EQ(names[0].x, test.x + 50 - 40);
        EXPECT_EQ(names[0].y, y + 67);
    }

    // With the title emptied, the bars still draw, but nothing appears at y 774, where the name
    // would go.
    board.mBossTitle.clear();
    Draw();
    EXPECT_EQ(DrawsOf(board.mBossBarFilledImage.Get()).size(), 1u) << "the bars without a name";
    for (const DeviceCall& text : world.device->CallsOf("DrawString"))
        EXPECT_NE(text.y, 707 + 67) << "no name";
}

TEST_F(HudTest, TheHeadMarkerRidesOnTheEndOfTheFilling)
{
    // The filling, drawn at (782, 714), is 180 times the progress wide, and the 16-wide marker is
    // centred on its end at x = 782 + width - 8, so 0.5 gives 782 + 90 - 8 = 864. Its y of 711
    // centres it on the filling's 10-pixel height: 714 + 5 - 8.
    for (const auto& [progress, markerX, filledWidth] :
        { std::tuple { 0.0f, 774, 0 }, std::tuple { 0.5f, 864, 90 }, std::tuple { 1.0f, 954, 180 } }) {
        SCOPED_TRACE(progress);
        board.mDisplayedProgress = progress;
        Draw();
        const std::vector<DeviceCall> bar = DrawsOf(Loaded(kBar));
        ASSERT_EQ(bar.size(), 1u);
        // The empty bar does not move with progress.
        EXPECT_EQ(bar[0].x, 772);
        EXPECT_EQ(bar[0].y, 709);
        const std::vector<DeviceCall> full = DrawsOf(Loaded(kFull));
        ASSERT_EQ(full.size(), 1u);
        EXPECT_EQ(Box(full[0].destination), (std::vector<int> { 782, 714, filledWidth, 10 }));
        const std::vector<DeviceCall> marker = DrawsOf(board.mProgressHeadImage.Get());
        ASSERT_EQ(marker.size(), 1u);
        EXPECT_EQ(marker[0].x, markerX);
        EXPECT_EQ(marker[0].y, 711);
    }
}

TEST_F(HudTest, TheProgressLabelFillsItsFirstNumberAndNothingElse)
{
    // Level 0 and sublevel 2 make the label's number 3, one more than the sublevel index.
    board.mLevelNum = 0;
    board.mSublevelNum = 2;
    board.mProgressBarTextColor = Color(10, 20, 30);
    const std::u16string levelName = world.app->GetLevelName(0);
    // An empty label becomes the level name, " - " and the number. Otherwise only the first %d is
    // replaced, and any other placeholder, %s included, is shown as written.
    const struct {
        std::u16string label;
        std::u16string shown;
    } cases[] = {
        { u"", levelName + u" - 3" },
        { u"Wave %d", u"Wave 3" },
        { u"%s %d", u"%s 3" },
        { u"%d of %d", u"3 of %d" },
        { u"OPEN WATER", u"OPEN WATER" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(WStringToUtf8(test.label));
        board.mProgressBarText = test.label;
        Draw();
        std::vector<DeviceCall> texts;
        for (const DeviceCall& call : world.device->CallsOf("DrawString")) {
            if (call.font == world.app->GetFont("FONT_BUTTON_LAB_SMALL"))
                texts.push_back(call);
        }
        ASSERT_EQ(texts.size(), 1u);
        const DeviceCall& label = texts[0];
        EXPECT_EQ(label.text, test.shown);
        // The label is centred on x 872 at ten pixels per character: "Wave 3" has six, so x = 872
        // - 30 = 842.
        EXPECT_EQ(label.x, 872 - static_cast<int>(test.shown.size()) * 10 / 2);
        EXPECT_EQ(label.y, 759);
        EXPECT_EQ(label.color, Color(10, 20, 30).ToInt());
        EXPECT_EQ(label.font, world.app->GetFont("FONT_BUTTON_LAB_SMALL"));
    }
    // After drawing in the label's colour, the device colour is back to white.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

TEST_F(HudTest, TheHitOverlayCoversTheBoardAtItsLevel)
{
    board.mHitOverlayLevel = 0.4f;
    Draw();
    const std::vector<DeviceCall> overlay = DrawsOf(board.mHitOverlayImage.Get());
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].op, "DrawImageStretched");
    EXPECT_EQ(Box(overlay[0].destination), (std::vector<int> { 0, 0, 1024, 768 }));
    // The overlay's alpha is its level times 255, so 0.4 gives 102; it is stretched over the whole
    // 1024 x 768 board.
    EXPECT_EQ(overlay[0].color, Color(255, 255, 255, 102).ToInt());
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

// A board of the default world has none of the display's art or fonts:
// every piece that needs them is left out, and nothing fails.
TEST_F(BoardTest, WithoutItsArtAndFontsTheDisplayLeavesThosePiecesOut)
{
    board.mBossTitleShown = true;
    board.mBossTitle = u"BOSS";
    board.mDisplayedProgress = 0.5f;
    board.mHitOverlayLevel = 1.0f;
    board.AddBanner("FONT_MEGA", u"WAVE", Color(255, 0, 0), Color(255, 255, 0));
    world.device->ClearLog();
    board.DrawHUD(world.device);
    // rfind at position 0 matches only at the start, so npos means the op does not begin with
    // "Draw"; calls of other kinds may still be logged.
    for (const DeviceCall& call : world.device->calls)
        EXPECT_EQ(call.op.rfind("Draw", 0), std::string::npos) << call.op;
}

TEST_F(HudTest, TheHitOverlayRisesForThirteenStepsAndFallsForThirteen)
{
    // The flash reaches full on the 13th update and clears on the 26th. The checks on either side
    // of each pin the exact update, and the last one shows the level stays at 0 once the timer is
    // back at 0.
    board.FlashHitOverlay();
    std::vector<float> levels;
    for (int i = 0; i < 30; ++i) {
        board.UpdateUI();
        levels.push_back(board.mHitOverlayLevel);
    }
    EXPECT_LT(levels[11], 1.0f);
    // levels[i] holds the level after update i + 1.
    EXPECT_EQ(levels[12], 1.0f) << "update 13";
    EXPECT_GT(levels[24], 0.0f);
    EXPECT_EQ(levels[25], 0.0f) << "update 26";
    EXPECT_EQ(board.mHitOverlayTimer, 0.0f);
    EXPECT_EQ(levels[29], 0.0f);
}

// A message that ends on its first update when told to, and counts its
// updates.
struct EndingMessage : StatusMessage {
    // The base gets no font, position 0, 0 and a hold time of 1; only this class's Update, which
    // never calls the base, decides when the message is done.
    EndingMessage(bool endsAtOnce)
        : StatusMessage(u"M", nullptr, 0, 0, 1.0f)
        , mEndsAtOnce(endsAtOnce)
    {
    }
    void Update() override
    {
        ++mUpdates;
        // mDone is set on every update, so a message that goes on stays not done.
        mDone = mEndsAtOnce;
    }
    bool mEndsAtOnce;
    int mUpdates = 0;
};

TEST_F(HudTest, AStepOfTheDisplayDeletesTheDoneMessagesAndSkipsNone)
{
    // Two done messages in a row, then one that goes on.
    for (const bool endsAtOnce : { true, true, false, true })
        board.mStatusMessages.push_back(new EndingMessage(endsAtOnce));
    // The pointer is taken before the update so its identity can be checked after the done ones
    // are deleted; its index shifts from 2 to 0.
    auto* lasting = static_cast<EndingMessage*>(board.mStatusMessages[2]);
    board.UpdateUI();
    ASSERT_EQ(board.mStatusMessages.size(), 1u);
    EXPECT_EQ(board.mStatusMessages[0], lasting);
    EXPECT_EQ(lasting->mUpdates, 1) << "updated once";
}

TEST_F(HudTest, AStepOfTheDisplayPlacesTheShellCounterAndTheLivesCounter)
{
    board.UpdateUI();
    EXPECT_FLOAT_EQ(board.mShellBank->GetPos().x, 486.4f);
    EXPECT_FLOAT_EQ(board.mShellBank->GetPos().y, 721.92f);
    // The lives counter's shown and hidden positions lie 200 apart in x, at the same height.
    EXPECT_EQ(XY(board.mLivesUI->mShownPos), (std::vector<float> { 35.0f, 83.0f }));
    EXPECT_EQ(XY(board.mLivesUI->mHiddenPos), (std::vector<float> { -165.0f, 83.0f }));
}

TEST_F(HudTest, StatusMessagesShowNearTheTopInTheButtonFont)
{
    board.ShowStatusMessage(u"LEVELS UPDATED");
    ASSERT_EQ(board.mStatusMessages.size(), 1u);
    const StatusMessage& message = *board.mStatusMessages[0];
    EXPECT_EQ(message.mText, u"LEVELS UPDATED");
    EXPECT_EQ(message.mFont, world.app->GetFont("FONT_BUTTON_LAB"));
    EXPECT_EQ(message.mX, 512.0f);
    EXPECT_EQ(message.mY, 76.0f);
    // Three seconds of hold, in the button font, at x 512, the board's middle.
    EXPECT_FLOAT_EQ(message.mHoldTime, 3.0f);
}

TEST_F(HudTest, TheDelayedMessageShowsOnceWhenItsCountdownRunsOut)
{
    board.mDelayedMessage = u"GET READY";
    // With updates of 0.01 each, 0.05 runs out on the fifth update.
    board.mDelayedMessageTimer = 0.05f;
    std::vector<int> shownAt;
    for (int update = 1; update <= 20; ++update) {
        const size_t before = board.mStatusMessages.size();
        board.UpdateDelayedMessage();
        if (board.mStatusMessages.size() > before)
            shownAt.push_back(update);
    }
    // Exactly one showing in twenty updates: once shown, the countdown does not fire again, though
    // mDelayedMessage keeps its text.
    EXPECT_EQ(shownAt, std::vector<int> { 5 });
    ASSERT_EQ(board.mStatusMessages.size(), 1u);
    const StatusMessage& message = *board.mStatusMessages[0];
    EXPECT_EQ(message.mText, u"GET READY");
    EXPECT_EQ(message.mFont, world.app->GetFont("FONT_MEGA"));
    EXPECT_EQ(message.mX, 512.0f);
    EXPECT_EQ(message.mY, 153.0f);
    EXPECT_EQ(board.mDelayedMessage, u"GET READY") << "the stored text stays";
}

TEST_F(HudTest, ACancelledOrEmptyDelayedMessageNeverShows)
{
    for (const bool cancel : { true, false }) {
        SCOPED_TRACE(cancel ? "cancelled" : "empty");
        board.mDelayedMessage = cancel ? u"GET READY" : u"";
        board.mDelayedMessageTimer = 0.05f;
        for (int update = 1; update <= 20; ++update) {
            // Cancelled on the third update, before the countdown would end on the fifth.
            if (cancel && update == 3)
                board.CancelDelayedMessage();
            board.UpdateDelayedMessage();
        }
        EXPECT_TRUE(board.mStatusMessages.empty());
    }
}

TEST_F(HudTest, ABannerStartsLargeAndOpaqueAtItsPlaceOnTheBoard)
{
    BannerMessage* banner
        = board.AddBanner("FONT_MEGA", u"HUGE WAVE", Color(255, 0, 0), Color(255, 255, 0, 128));
    // AddBanner appends to mBanners and returns the new last element.
    ASSERT_EQ(banner, &board.mBanners.back());
    EXPECT_EQ(banner->mFontId, "FONT_MEGA");
    EXPECT_EQ(banner->mText, u"HUGE WAVE");
    EXPECT_EQ(banner->mTopColor.ToInt(), Color(255, 0, 0).ToInt());
    EXPECT_EQ(banner->mBottomColor.ToInt(), Color(255, 255, 0, 128).ToInt());
    EXPECT_EQ(banner->mScale, 4.0f);
    EXPECT_EQ(banner->mAlpha, 1.0f);
    EXPECT_EQ(banner->mFlash, 0.0f);
    EXPECT_EQ(banner->mSpeed, 1.0f);
    EXPECT_FLOAT_EQ(banner->mX, 512.0f);
    EXPECT_FLOAT_EQ(banner->mY, 245.76f);
}

TEST_F(HudTest, TheGameStepUpdatesTheBannersAndDropsTheDoneOnes)
{
    board.AddBanner("FONT_MEGA", u"SHORT", Color(255, 255, 255), Color(255, 255, 255));
    board.AddBanner("FONT_MEGA", u"LONG", Color(255, 255, 255), Color(255, 255, 255));
    // The first one is nearly faded out.
    board.mBanners[0].mScale = 0.5f;
    board.mBanners[0].mAlpha = 0.02f;
    world.Update(3);
    ASSERT_EQ(board.mBanners.size(), 1u);
    EXPECT_EQ(board.mBanners[0].mText, u"LONG");
    // Three game steps remove the nearly faded banner. The other shrinks by 8 times the 0.01 step
    // on each step: 4 - 0.24 = 3.76.
    EXPECT_FLOAT_EQ(board.mBanners[0].mScale, 4.0f - 3 * 8.0f * 0.01f);
}

} // namespace
