#include "src/titlescreen.h"

#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/joystickmanager.h"
#include "appframework/pngfile.h"
#include "flow_fixture.h"
#include "gameapp_fixture.h"
#include "src/flyingbutton.h"
#include "src/gameobject.h"
#include "src/mydialog.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/fixed_font.h"
#include "support/key_presses.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;
using AppLib::TitleRadioButton;
using AppLib::TitleScreen;
using AppLib::WidgetManager;

constexpr int kPointsSound = 71;
constexpr int kTitleSound = 72;
// The title anim's "hat" object, from its origin.
constexpr float kHatX = 40;
constexpr float kHatY = 30;

// A colour as "r,g,b,a", for comparing.
std::string Rgba(const Color& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + ","
        + std::to_string(color.a);
}

// Three sublevels with progress texts ("progress_reef", a blank
// "bonuslevel", and "progress_part" with a number field) on the game rules
// of the flow levels.
std::string TitleLevels()
{
    return "<script name=\"normal\" GameRules=\"set rulesran yes\" newgame=\"set newgameran yes\"\n"
           "  lostgame=\"set lostgameran yes\" />\n"
           "<script name=\"hard\" GameRules=\"set hardrulesran yes\" />\n"
           "<level name=\"one\">\n"
           "  <sublevel name=\"a\" game=\"FlowTestGame\" progressbartext=\"progress_reef\" />\n"
           "  <sublevel name=\"b\" game=\"FlowTestGame\" progressbartext=\"bonuslevel\" />\n"
           "  <sublevel name=\"c\" game=\"FlowTestGame\" progressbartext=\"progress_part\" />\n"
           "</level>\n";
}

// The title screen's world, 1024 x 768: its anims built in the test (the
// title anim, 200 x 100, with "load" (its second frame the event "sound")
// and "idle", the "hat" object at (40, 30); the three button anims,
// 400 x 100, 300 x 80 and 200 x 50), its fonts, pictures, sounds and texts.
class TitleScreenTest : public ::testing::Test {
protected:
    TitleScreenTest()
        : world(TitleLevels(),
            { { "images/ui/radio_button_on.png", BlankPng(20, 20) },
                { "images/ui/radio_button_off.png", BlankPng(20, 20) },
                { "images/title/santahat.png", BlankPng(40, 30) },
                { "images/title/snowflake.png", BlankPng(10, 10) } })
        , app(world.App())
    {
        for (const char* font : { "FONT_MEGA", "FONT_MENU", "FONT_MENU_SMALL" })
            world.resources->AddLoadedFont(font, std::make_unique<FixedFont>());
        world.resources->AddLoadedSound("SOUND_POINTS", kPointsSound);
        world.resources->AddLoadedSound("SOUND_KRELSTORM", kTitleSound);
        GameWorld::AddStrings("startgame=START\nnewgame=NEW\ncontinuegame=CONTINUE\noptions=OPTIONS\n"
                              "quit=QUIT\ncompendium=COMPENDIUM\nmedals=MEDALS\nnormalmode=NORMAL\n"
                              "hardmode=HARD\nendlessmode=ENDLESS\nconfirmnewgame=SURE?\n"
                              "progress_reef=THE REEF\nbonuslevel= \nbonuslevelname=BONUS\n"
                              "progress_part=PART %d\n");
        Image* title = Picture(200, 100);
        world.AddAnim("images/ui/loadscreen.m5k",
            MakeBakedTemplate({ { ImageRecord(title, 0, 0), MarkerRecord("hat", kHatX, kHatY) },
                                  { ImageRecord(title, 0, 0), MarkerRecord("hat", kHatX, kHatY),
                                      EventRecord("sound"), EndRecord() },
                                  { ImageRecord(title, 0, 0), MarkerRecord("hat", kHatX, kHatY) } },
                { { "load", { 0, 2 } }, { "idle", { 2, 1 } } }));
        AddButtonAnim("images/ui/button_startgame.m5k", 400, 100);
        AddButtonAnim("images/ui/big_button.m5k", 300, 80);
        AddButtonAnim("images/ui/button_loadscreen.m5k", 200, 50);
        app.mLoadingTakenOver = true;
    }
    ~TitleScreenTest() override
    {
        if (app.mTitleScreen) {
            world.Widgets().RemoveWidget(app.mTitleScreen);
            delete app.mTitleScreen;
            app.mTitleScreen = nullptr;
        }
        app.DoDeferredDeletes();
    }

    // The profile's values, then the title screen as the application
    // shows it, shown uncovered.
    TitleScreen* Show(const std::map<std::string, std::string>& profile = {})
    {
        world.SetProfile(profile);
        app.mCurrentScreen = AppLib::SCREEN_TITLE;
        return world.ShowTitle();
    }
    // A saved run on the sublevel.
    TitleScreen* ShowWithRun(int sublevel = 0)
    {
        return Show(
            { { "continuegame", "1" }, { "levelnum", "0" }, { "sublevelnum", std::to_string(sublevel) } });
    }
    // Takes the title screen away and deletes it.
    void Close()
    {
        world.Widgets().RemoveWidget(app.mTitleScreen);
        delete app.mTitleScreen;
        app.mTitleScreen = nullptr;
    }
    // Updates until the open confirmation takes input.
    AppLib::MyDialog* OpenDialog()
    {
        AppLib::MyDialog* dialog = app.mTitleScreen->mConfirmDialog;
        for (int i = 0; i < 300 && dialog->mState != AppLib::MyDialog::kOpen; ++i)
            Update();
        return dialog;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    AppLib::Widget* Focus() { return world.Widgets().mFocusWidget; }
    std::vector<bool> Checked(TitleScreen* title)
    {
        return { title->mNormalModeButton->mChecked, title->mHardModeButton->mChecked,
            title->mEndlessModeButton->mChecked };
    }
    std::vector<bool> ModesShown(TitleScreen* title)
    {
        return { title->mNormalModeButton->mVisible, title->mHardModeButton->mVisible,
            title->mEndlessModeButton->mVisible };
    }
    // A white picture of the size, owned by the test.
    Image* Picture(int width, int height)
    {
        auto image = std::make_unique<Image>(world.device);
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFFFFFFFF);
        image->SetBits(pixels.data(), width, height, false);
        pictures.push_back(std::move(image));
        return pictures.back().get();
    }
    int ImageDraws(const std::string& op, const std::string& name)
    {
        int count = 0;
        for (const DeviceCall& call : world.device->CallsOf(op))
            count += call.image && call.image->GetName() == name;
        return count;
    }

    FlowWorld world;
    GameApp& app;

private:
    void AddButtonAnim(const std::string& name, int width, int height)
    {
        Image* body = Picture(width, height);
        world.AddAnim(name,
            MakeBakedTemplate({ { ImageRecord(body, 0, 0) }, { ImageRecord(body, 0, 0) } },
                { { "regular", { 0, 1 } }, { "highlight", { 1, 1 } } }));
    }

    std::vector<std::unique_ptr<Image>> pictures;
};

// ---------------------------------------------------------------------------
// The menu's layout

TEST_F(TitleScreenTest, AFreshProfileShowsTheBigStartButtonAloneWithAGradientCaption)
{
    TitleScreen* title = Show();
    FlyingButtonWidget* start = title->mStartButton;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->mAnimName, "images/ui/button_startgame.m5k");
    EXPECT_EQ(WStringToUtf8(start->mLabel), "START");
    ASSERT_EQ(start->mHeight, 100);
    EXPECT_EQ(start->mX, 1024 / 2 - 400 / 2);
    EXPECT_EQ(start->mY, static_cast<int>(0.85f * 768 - 50));
    EXPECT_EQ(start->mLabelInsetTop, 2);
    EXPECT_TRUE(start->mGradientLabel);
    EXPECT_EQ(Rgba(start->mGradientTop), "255,0,0,255");
    EXPECT_EQ(Rgba(start->mGradientBottom), "255,255,0,255");
    EXPECT_FALSE(title->mContinueButton->mVisible);
    EXPECT_EQ(ModesShown(title), std::vector<bool>({ false, false, false }));
    EXPECT_FALSE(title->mCompendiumButton->mVisible);
    EXPECT_FALSE(title->mMedalsButton->mVisible);
    EXPECT_TRUE(title->mOptionsButton->mVisible);
    EXPECT_TRUE(title->mQuitButton->mVisible);
    EXPECT_EQ(Focus(), start);
    // The buttons rest where the layout put them.
    Update(50);
    EXPECT_EQ(start->mY, static_cast<int>(0.85f * 768 - 50));
    EXPECT_EQ(title->mQuitButton->mX, 1024 - 200 - 15);
    EXPECT_EQ(title->mOptionsButton->mY, 768 - 50 - 15);
}

TEST_F(TitleScreenTest, ASavedRunPutsContinueWithItsSublevelUnderTheNewGameButton)
{
    TitleScreen* title = ShowWithRun();
    FlyingButtonWidget* start = title->mStartButton;
    FlyingButtonWidget* resume = title->mContinueButton;
    EXPECT_EQ(WStringToUtf8(start->mLabel), "NEW");
    EXPECT_EQ(start->mAnimName, "images/ui/button_loadscreen.m5k");
    EXPECT_EQ(start->mY, static_cast<int>(0.65f * 768 - 25));
    EXPECT_EQ(start->mX, 1024 / 2 - 200 / 2);
    EXPECT_FALSE(start->mGradientLabel);
    EXPECT_EQ(Rgba(start->mGradientTop), "255,255,255,255");
    ASSERT_TRUE(resume->mVisible);
    EXPECT_EQ(resume->mY, static_cast<int>(0.85f * 768 - 50));
    EXPECT_TRUE(resume->mGradientLabel);
    EXPECT_EQ(resume->mFont->GetAscent(), app.GetFont("FONT_MEGA")->GetAscent());
    EXPECT_EQ(WStringToUtf8(resume->mSubscript), "THE REEF");
    EXPECT_EQ(resume->mSubscriptFont, app.GetFont("FONT_MENU_SMALL"));
    EXPECT_EQ(resume->mSubscriptOffset.y, -1);
    EXPECT_EQ(Focus(), resume);
    EXPECT_EQ(start->mFocusRight, title->mQuitButton);
    EXPECT_EQ(title->mOptionsButton->mFocusRight, resume);
}

// The line reads as the playing field's progress text does: its number
// field holds the sublevel's number, counted from 1.
TEST_F(TitleScreenTest, TheContinueButtonsSecondLineFillsItsNumberAndFallsBackForABlankBonusLevelOnly)
{
    struct Case {
        int sublevel;
        const char* line;
    };
    for (const Case& c : { Case { 1, "BONUS" }, Case { 2, "PART 3" }, Case { 5, "" } }) {
        SCOPED_TRACE(c.sublevel);
        TitleScreen* title = ShowWithRun(c.sublevel);
        EXPECT_EQ(WStringToUtf8(title->mContinueButton->mSubscript), c.line);
        Close();
    }
}

TEST_F(TitleScreenTest, ModesAreOfferedOnlyOnceHardModeIsUnlocked)
{
    app.mGameType = "hard";
    TitleScreen* title = Show();
    EXPECT_EQ(title->mSelectedGameType, AppLib::GAMETYPE_NORMAL) << "locked: back to normal";
    EXPECT_EQ(Checked(title), std::vector<bool>({ true, false, false }));

    Close();
    app.mGameType = "adventure";
    title = Show({ { "hardmodeunlocked", "1" } });
    EXPECT_EQ(title->mSelectedGameType, AppLib::GAMETYPE_ADVENTURE);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, false, false }));
    EXPECT_EQ(ModesShown(title), std::vector<bool>({ true, true, true }));
    EXPECT_EQ(title->mNormalModeButton->mFocusLeft, title->mStartButton);

    title->ButtonClick(TitleScreen::kHardModeButtonId);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, true, false }));
    // The mode buttons stand right of start, hard half-way down.
    const TitleRadioButton* normal = title->mNormalModeButton;
    EXPECT_EQ(normal->mX, title->mStartButton->mX + 400 + 13);
    EXPECT_EQ(normal->mY, title->mStartButton->mY + 9);
    EXPECT_EQ(title->mEndlessModeButton->mY, normal->mY + 76);
    EXPECT_EQ(title->mHardModeButton->mY, (normal->mY + normal->mY + 76) / 2);
}

// ---------------------------------------------------------------------------
// Refreshing the menu

TEST_F(TitleScreenTest, AKilledCreatureCostsAContinueOrTheRun)
{
    Show({ { "playerkilled", "1" }, { "continues", "2" } });
    EXPECT_EQ(world.Profile().GetContinues(), 1);
    EXPECT_EQ(world.Profile().GetString("lostgameran", ""), "");
    Close();

    TitleScreen* title = Show({ { "playerkilled", "1" }, { "continues", "0" }, { "continuegame", "1" } });
    EXPECT_EQ(world.Profile().GetString("lostgameran", ""), "yes");
    EXPECT_FALSE(world.Profile().GetBool("continuegame", true));
    EXPECT_FALSE(title->mContinueButton->mVisible);
}

TEST_F(TitleScreenTest, MedalsJustUnlockedPopInAfterASecondWithTheChime)
{
    TitleScreen* title = Show({ { "unlockmedals", "1" } });
    FlyingButtonWidget* medals = title->mMedalsButton;
    EXPECT_FALSE(medals->mVisible);
    EXPECT_TRUE(world.Profile().GetBool("medalsunlocked", false));
    EXPECT_FALSE(world.Profile().GetBool("unlockmedals", true));
    Update(95);
    EXPECT_FALSE(medals->mVisible);
    EXPECT_EQ(world.PlayedCount(kPointsSound), 0);
    Update(10);
    EXPECT_TRUE(medals->mVisible);
    EXPECT_EQ(world.PlayedCount(kPointsSound), 1);
    EXPECT_TRUE(medals->mPulsing);
}

TEST_F(TitleScreenTest, UnlockedMedalsShowAndGlowWhileOneWaitsToBeCollected)
{
    struct Case {
        PlayerProfile::StringList collected;
        bool glows;
    };
    for (const Case& c : { Case { { "reef" }, true }, Case { { "reef", "deep" }, false } }) {
        SCOPED_TRACE(c.collected.size());
        world.Profile().SetList("achieved_medals", { "reef", "deep" });
        world.Profile().SetList("collected_medals", c.collected);
        TitleScreen* title = Show({ { "medalsunlocked", "1" } });
        EXPECT_TRUE(title->mMedalsButton->mVisible);
        EXPECT_EQ(title->mMedalsButton->mPulsing, c.glows);
        EXPECT_EQ(title->mQuitButton->mFocusDown, title->mMedalsButton);
        Close();
    }
}

// ---------------------------------------------------------------------------
// The menu's actions

TEST_F(TitleScreenTest, StartWithoutASavedRunStartsTheChosenGameAtOnceAndOnlyOnce)
{
    TitleScreen* title = Show();
    title->ButtonClick(TitleScreen::kStartButtonId);
    EXPECT_EQ(app.GetGameType(), "normal");
    EXPECT_EQ(world.Profile().GetString("newgameran", ""), "yes");
    EXPECT_EQ(title->mConfirmDialog, nullptr);
    EXPECT_EQ(app.mScreenQueue, Queue({ AppLib::SCREEN_GAME }));
    EXPECT_TRUE(world.Covering());
    EXPECT_EQ(world.Profile().GetInt("failedruns", 0), 0);

    // The fade away is running: further choices count no more.
    world.Profile().SetString("newgameran", "");
    for (const int id : { TitleScreen::kStartButtonId, TitleScreen::kContinueButtonId,
             TitleScreen::kCompendiumButtonId, TitleScreen::kMedalsButtonId })
        title->ButtonClick(id);
    EXPECT_EQ(world.Profile().GetString("newgameran", ""), "");
    EXPECT_EQ(app.mScreenQueue, Queue({ AppLib::SCREEN_GAME }));
    EXPECT_FALSE(world.Profile().GetBool("visitedcompendium", false));
}

TEST_F(TitleScreenTest, StartWithASavedRunAsksFirstAndNoKeepsTheRun)
{
    TitleScreen* title = ShowWithRun();
    title->ButtonClick(TitleScreen::kStartButtonId);
    ASSERT_NE(title->mConfirmDialog, nullptr);
    AppLib::MyDialog* dialog = OpenDialog();
    EXPECT_TRUE(world.Widgets().HasWidget(dialog)) << "in the application's widgets";
    EXPECT_EQ(WStringToUtf8(dialog->mText), "SURE?");
    // A second start while it is open opens no second one.
    title->ButtonClick(TitleScreen::kStartButtonId);
    EXPECT_EQ(title->mConfirmDialog, dialog);

    dialog->ButtonClick(AppLib::MyDialog::kNoButtonId);
    for (int i = 0; i < 300 && title->mConfirmDialog; ++i)
        Update();
    EXPECT_EQ(title->mConfirmDialog, nullptr) << "taken away once closed";
    EXPECT_FALSE(world.Widgets().HasWidget(dialog));
    EXPECT_EQ(Focus(), title->mContinueButton);
    EXPECT_EQ(world.Profile().GetString("newgameran", ""), "");
    EXPECT_EQ(world.Profile().GetInt("failedruns", 0), 0);
}

TEST_F(TitleScreenTest, YesToANewGameAbandonsTheSavedRun)
{
    TitleScreen* title = ShowWithRun();
    world.Profile().SetInt("winstreak", 3);
    title->ButtonClick(TitleScreen::kStartButtonId);
    OpenDialog()->ButtonClick(AppLib::MyDialog::kYesButtonId);
    for (int i = 0; i < 300 && world.Profile().GetString("newgameran", "").empty(); ++i)
        Update();
    EXPECT_EQ(world.Profile().GetString("newgameran", ""), "yes");
    EXPECT_EQ(world.Profile().GetInt("failedruns", 0), 1);
    EXPECT_EQ(world.Profile().GetInt("winstreak", -1), 0);
    EXPECT_EQ(app.GetGameType(), "normal");

    // Yes to another dialog does nothing.
    title->MyDialogDone(2, AppLib::MyDialog::kYesButtonId);
    EXPECT_EQ(world.Profile().GetInt("failedruns", 0), 1);
}

TEST_F(TitleScreenTest, ContinueTakesTheSavedRunUpAtTheLab)
{
    TitleScreen* title = ShowWithRun();
    title->ButtonClick(TitleScreen::kContinueButtonId);
    EXPECT_TRUE(app.mGameInProgress);
    EXPECT_TRUE(world.Profile().GetBool("showstore", false));
    EXPECT_TRUE(world.Covering());
}

// The compendium and the medals each come back to the title screen.
struct VisitCase {
    int id;
    std::vector<int> queue;
    bool visitedCompendium;
};

class TitleVisitTest : public TitleScreenTest, public ::testing::WithParamInterface<VisitCase> { };

TEST_P(TitleVisitTest, TheScreenIsQueuedBeforeTheTitleScreen)
{
    TitleScreen* title = Show();
    app.mScreenQueue = { AppLib::SCREEN_GAME };
    title->ButtonClick(GetParam().id);
    EXPECT_EQ(app.mScreenQueue, GetParam().queue);
    EXPECT_TRUE(world.Covering());
    EXPECT_EQ(world.Profile().GetBool("visitedcompendium", false), GetParam().visitedCompendium);
}

INSTANTIATE_TEST_SUITE_P(CompendiumAndMedals, TitleVisitTest,
    ::testing::Values(VisitCase { TitleScreen::kCompendiumButtonId, { 12, 2 }, true },
        VisitCase { TitleScreen::kMedalsButtonId, { 13, 2 }, false }));

TEST_F(TitleScreenTest, ThePadsStartButtonOnQuitContinuesAndQuitQuits)
{
    TitleScreen* title = ShowWithRun();
    title->mQuitButton->JoyButtonUp(0, 7);
    EXPECT_TRUE(app.mGameInProgress) << "continued";
    EXPECT_FALSE(world.fakes.system.IsQuitting());
    title->mQuitButton->JoyButtonUp(0, 1);
    title->ButtonClick(TitleScreen::kQuitButtonId);
    EXPECT_TRUE(world.fakes.system.IsQuitting());
}

// ---------------------------------------------------------------------------
// Typed codes

TEST_F(TitleScreenTest, TheCodeWordTogglesTheFlagInEitherCase)
{
    TitleScreen* title = Show();
    const auto type = [title](const std::string& text) {
        for (const char c : text)
            EXPECT_TRUE(title->KeyChar(static_cast<char16_t>(c)));
    };
    type("mossygrove");
    EXPECT_TRUE(app.mTypedCodeFlag);
    EXPECT_TRUE(title->mTypedCode.empty()) << "a match empties the buffer";
    app.mCurrentShader = AppLib::SHADER_GRAYSCALE;
    type("MOSSYGROVE");
    EXPECT_FALSE(app.mTypedCodeFlag);
    EXPECT_EQ(app.mCurrentShader, AppLib::SHADER_BASIC) << "the basic shader again";

    type("mossyg");
    EXPECT_EQ(WStringToUtf8(title->mTypedCode), "mossyg");
    type("x");
    EXPECT_TRUE(title->mTypedCode.empty());
    type("omossygrove");
    EXPECT_TRUE(app.mTypedCodeFlag) << "a wrong first letter is dropped";

    app.mLoadingTakenOver = false;
    type("m");
    EXPECT_TRUE(title->mTypedCode.empty()) << "nothing counts before the loading is over";
}

// ---------------------------------------------------------------------------
// The holiday and the loading bar

TEST_F(TitleScreenTest, SnowFallsOnlyInTheHolidaysAndNeverPast500Flakes)
{
    TitleScreen* title = Show();
    app.mHolidayMode = 0;
    Update(100);
    EXPECT_TRUE(title->mSnowflakes.empty());
    world.device->ClearLog();
    title->Draw(world.device);
    EXPECT_EQ(ImageDraws("DrawImageMatrixAt", "images/title/snowflake"), 0);
    EXPECT_TRUE(world.device->CallsOf("DrawImageRotatedCel").empty()) << "no hat";

    app.mHolidayMode = 1;
    title->mSnowflakes.assign(TitleScreen::kMaxSnowflakes, TitleScreen::Snowflake { 500, 300 });
    title->mSnowflakes[0].y = 1.25f * 768;
    title->mSnowflakes[1].y = 1.25f * 768 + 1;
    title->mSnowflakes[2].x = -0.25f * 1024;
    title->mSnowflakes[3].x = 1.25f * 1024;
    title->Update();
    EXPECT_EQ(title->mSnowflakes.size(), 499u) << "no 501st; one below the bottom melted";
    size_t most = 0;
    for (int i = 0; i < 50; ++i) {
        title->Update();
        most = std::max(most, title->mSnowflakes.size());
    }
    EXPECT_EQ(most, 500u) << "spawning resumed, up to 500";
    EXPECT_EQ(title->mSnowflakes[0].y, 1.25f * 768) << "exactly at the edge stays";
    EXPECT_EQ(title->mSnowflakes[1].x, -0.25f * 1024);

    world.device->ClearLog();
    title->Draw(world.device);
    EXPECT_EQ(ImageDraws("DrawImageMatrixAt", "images/title/snowflake"), 500);
    const std::vector<DeviceCall> hats = world.device->CallsOf("DrawImageRotatedCel");
    ASSERT_EQ(hats.size(), 1u);
    EXPECT_EQ(hats[0].x, static_cast<int>(kHatX + 512 - 100));
    EXPECT_EQ(hats[0].y, static_cast<int>(kHatY + 384 - 100));
    EXPECT_FLOAT_EQ(hats[0].scale, 1.25f);
}

TEST_F(TitleScreenTest, WhileLoadingNothingButTheAnimAndTheBarShows)
{
    app.mTitleScreen = new TitleScreen(&app, true);
    app.mTitleScreen->Resize(0, 0, 1024, 768);
    world.Widgets().AddWidget(app.mTitleScreen);
    TitleScreen* title = app.mTitleScreen;
    EXPECT_EQ(title->mStartButton, nullptr);
    EXPECT_TRUE(title->mWidgets.empty());
    world.device->ClearLog();
    title->Draw(world.device);
    EXPECT_TRUE(world.device->CallsOf("FillRect").empty()) << "nothing loaded yet";

    title->FinishLoading();
    AppLib::Widget* start = title->mStartButton;
    ASSERT_NE(start, nullptr);
    const size_t children = title->mWidgets.size();
    title->FinishLoading();
    EXPECT_EQ(title->mStartButton, start) << "built once";
    EXPECT_EQ(title->mWidgets.size(), children);
}

TEST_F(TitleScreenTest, TheTitleAnimPlaysLoadWithItsSoundThenIdlesAndIsMadeAfreshEachTime)
{
    TitleScreen* title = Show();
    AppLib::GameObject* first = title->mLoadScreenAnim;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAnim()->GetCurrentLabel(), "load");
    for (int i = 0; i < 100 && first->GetAnim()->GetCurrentLabel() == "load"; ++i)
        Update();
    EXPECT_EQ(first->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_EQ(world.PlayedCount(kTitleSound), 1);

    world.Widgets().RemoveWidget(title);
    EXPECT_EQ(title->mStartButton, nullptr);
    EXPECT_TRUE(title->mWidgets.empty());
    world.Widgets().AddWidget(title);
    EXPECT_NE(title->mLoadScreenAnim, nullptr);
    EXPECT_EQ(title->mLoadScreenAnim->GetAnim()->GetCurrentLabel(), "load");
    EXPECT_NE(title->mStartButton, nullptr) << "rebuilt";
}

// ---------------------------------------------------------------------------
// The mode radio buttons

TEST_F(TitleScreenTest, RadioButtonsReportMouseUpAndPadAAsClicksAndGlowOnlyForKeysAndPads)
{
    TitleScreen* title = Show({ { "hardmodeunlocked", "1" } });
    TitleRadioButton* endless = title->mEndlessModeButton;
    endless->MouseUp(0, 0, 1);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, false, true }));
    title->mNormalModeButton->JoyButtonDown(0, 0);
    EXPECT_TRUE(title->mNormalModeButton->mSelected);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, false, true })) << "a press does not choose";
    title->mNormalModeButton->JoyButtonUp(0, 0);
    EXPECT_EQ(Checked(title), std::vector<bool>({ true, false, false }));

    world.Widgets().SetFocus(endless);
    for (const auto mode : { WidgetManager::kInputKeyboard, WidgetManager::kInputMouse,
             WidgetManager::kInputGamepad, WidgetManager::kInputTouch }) {
        world.Widgets().mInputMode = mode;
        endless->Update();
        EXPECT_EQ(
            endless->mGlowing, mode == WidgetManager::kInputKeyboard || mode == WidgetManager::kInputGamepad)
            << mode;
    }
    world.Widgets().SetFocus(title->mStartButton);
    endless->Update();
    EXPECT_FALSE(endless->mGlowing) << "not focused";
}

// From the start button the arrows reach the modes; Enter or Space there
// chooses the mode, as a click does.
TEST_F(TitleScreenTest, TheModesAreChosenByKeysAlone)
{
    TitleScreen* title = Show({ { "hardmodeunlocked", "1" } });
    ASSERT_EQ(Focus(), title->mStartButton);
    PressKey(world.Widgets(), Platform::KeyRight);
    EXPECT_EQ(Focus(), title->mNormalModeButton);
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(Focus(), title->mHardModeButton);
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, true, false }));
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(Focus(), title->mEndlessModeButton);
    PressKey(world.Widgets(), Platform::KeySpace, 32);
    EXPECT_EQ(Checked(title), std::vector<bool>({ false, false, true }));
    PressKey(world.Widgets(), Platform::KeyLeft);
    EXPECT_EQ(Focus(), title->mStartButton);
}

// The medals button pops in a second after the menu shows; the arrows and
// Tab reach it from then on.
TEST_F(TitleScreenTest, TheMedalsButtonThatPopsInIsReachedByKeys)
{
    TitleScreen* title = Show({ { "unlockmedals", "1" } });
    Update(105);
    ASSERT_TRUE(title->mMedalsButton->mVisible);
    world.Widgets().SetFocus(title->mQuitButton);
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(Focus(), title->mMedalsButton);
    PressKey(world.Widgets(), Platform::KeyUp);
    PressKey(world.Widgets(), Platform::KeyTab, 9);
    EXPECT_EQ(Focus(), title->mMedalsButton);
}

// Tab visits every shown button, the middle column first, and comes
// round; hidden ones are passed over.
TEST_F(TitleScreenTest, TabVisitsEveryShownButton)
{
    TitleScreen* title
        = Show({ { "continuegame", "1" }, { "hardmodeunlocked", "1" }, { "showcompendium", "1" } });
    ASSERT_EQ(Focus(), title->mContinueButton);
    const std::vector<AppLib::Widget*> round
        = { title->mQuitButton, title->mCompendiumButton, title->mOptionsButton, title->mStartButton,
              title->mNormalModeButton, title->mHardModeButton, title->mEndlessModeButton };
    EXPECT_EQ(TabRound(world.Widgets()), round);
}

TEST_F(TitleScreenTest, ARadioButtonDrawsItsPictureCaptionAndGlow)
{
    TitleRadioButton button(6, nullptr);
    button.Resize(0, 0, 150, 30);
    button.mLabel = u"NORMAL";
    button.mChecked = true;
    button.mGlowing = true;
    world.device->ClearLog();
    button.Draw(world.device);
    EXPECT_EQ(ImageDraws("DrawImageAt", "images/ui/radio_button_on"), 3) << "the picture and its glow";
    EXPECT_EQ(world.device->CallsOf("DrawString").size(), 1u);
}

TEST(TitleRadioButtonTest, WithoutTheFontOnlyThePictureIsDrawn)
{
    FlowWorld fontless(TitleLevels(), { { "images/ui/radio_button_off.png", BlankPng(20, 20) } });
    TitleRadioButton plain(6, nullptr);
    plain.Resize(0, 0, 150, 30);
    plain.mLabel = u"NORMAL";
    plain.Draw(fontless.device);
    EXPECT_EQ(fontless.device->CallsOf("DrawImageAt").size(), 1u);
    EXPECT_TRUE(fontless.device->CallsOf("DrawString").empty());
    EXPECT_EQ(fontless.device->CallsOf("DrawImageAt")[0].y, 15 - 10);
}

// ---------------------------------------------------------------------------
// The title screen in the running application

TEST_F(GameAppTest, TheLoadingBarFillsTheWholeWidthOnceLoaded)
{
    AddStartupContent();
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    TitleScreen loading(app.get(), true);
    loading.Resize(0, 0, 1366, 768);
    device->ClearLog();
    loading.Draw(device);
    const std::vector<DeviceCall> bars = device->CallsOf("FillRect");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].destination.x, 0);
    EXPECT_EQ(bars[0].destination.y, 768 - 5);
    EXPECT_EQ(bars[0].destination.width, 1366);
    EXPECT_EQ(bars[0].destination.height, 5);
    EXPECT_EQ(bars[0].color, 0xFFFFFF00u);
}

TEST_F(GameAppTest, TheTitleScreensQuitButtonQuitsTheGame)
{
    AddStartupContent();
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    app->ShowTitleScreen();
    ASSERT_NE(app->mTitleScreen->mQuitButton, nullptr);
    EXPECT_FALSE(fakes.system.IsQuitting());
    app->mTitleScreen->ButtonClick(TitleScreen::kQuitButtonId);
    EXPECT_TRUE(fakes.system.IsQuitting());
}
// The title screen's new game over the start-up's fades, with one level of
// the game mode given.
class TitleFlowTest : public GameAppTest {
protected:
    void StartWithMode(const std::string& gameMode)
    {
        AddStartupContent();
        content["properties/levels.xml"] = "<script name=\"normal\" GameRules=\"set rulesran yes\" />\n"
                                           "<level name=\"one\">\n"
                                           "  <sublevel name=\"a\" game=\""
            + gameMode + "\" />\n</level>\n";
        StartAndInit();
        ASSERT_TRUE(UpdateUntilLoaded(true));
        ASSERT_TRUE(RunUntil([this] { return TitleUncovered(); })) << "the title screen shows";
        FlowTestGame::calls.clear();
    }
    bool TitleUncovered() const
    {
        return app->mTitleScreen && app->mWidgetManager->HasWidget(app->mTitleScreen)
            && app->mFadeFX->IsIdle();
    }
    // Runs frames until the condition holds; false when it does not within
    // the limit.
    bool RunUntil(const std::function<bool()>& condition, int limit = 500)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition())
                return true;
            RunFrame();
        }
        return condition();
    }
    void ChooseNewGame() { app->mTitleScreen->ButtonClick(AppLib::TitleScreen::kStartButtonId); }
};

TEST_F(TitleFlowTest, NewGameGoesThroughTheFadesToTheGameOfTheFirstSublevel)
{
    StartWithMode("FlowTestGame");
    ASSERT_NE(app->mTitleScreen->mStartButton, nullptr);
    ChooseNewGame();
    EXPECT_EQ(app->GetGameType(), "normal");
    EXPECT_TRUE(app->mGameInProgress);
    EXPECT_EQ(app->mProfile->GetString("rulesran", ""), "yes");
    EXPECT_EQ(app->mScreenQueue, Queue({ AppLib::SCREEN_GAME }));

    ASSERT_TRUE(RunUntil([this] { return app->mBoard && app->mFadeFX->IsIdle(); }));
    EXPECT_EQ(app->mTitleScreen, nullptr);
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_GAME);
    EXPECT_EQ(app->mPreviousScreen, AppLib::SCREEN_TITLE);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mBoard);
    EXPECT_EQ(FlowTestGame::calls, std::vector<std::string>({ "made", "LoadParms", "InitLevel 0 0" }));
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(TitleFlowTest, AModeThatIsNotRegisteredIsReportedAndTheTitleScreenComesBack)
{
    StartWithMode("NoSuchGame");
    ChooseNewGame();
    ASSERT_TRUE(RunUntil([this] { return !fakes.system.shown.empty() && TitleUncovered(); }));
    EXPECT_EQ(fakes.system.shown,
        std::vector<std::string>({ "unable to create class instance of game 'NoSuchGame'" }));
    EXPECT_EQ(app->mBoard, nullptr);
    EXPECT_EQ(app->mCurrentScreen, AppLib::SCREEN_TITLE);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mTitleScreen->mStartButton);
    EXPECT_FALSE(app->mTitleScreen->mLoading);
    EXPECT_FALSE(app->mGameInProgress);
    EXPECT_TRUE(app->mScreenQueue.empty());

    // The title screen can be left again.
    ChooseNewGame();
    ASSERT_TRUE(RunUntil([this] { return fakes.system.shown.size() == 2 && TitleUncovered(); }));
}

TEST_F(TitleFlowTest, ANewGameIsNotChosenWhileTheTitleScreenIsCoveredOrUncovered)
{
    StartWithMode("FlowTestGame");
    ChooseNewGame();
    ASSERT_FALSE(app->mFadeFX->IsIdle());
    const std::vector<int> queue = app->mScreenQueue;
    ChooseNewGame();
    EXPECT_EQ(app->mScreenQueue, queue);
}

TEST_F(TitleFlowTest, ALevelOnTheCommandLineStartsTheGameOnceLoaded)
{
    StartWithMode("FlowTestGame");
    app->mStartLevel = 0;
    app->mStartSublevel = -1;
    app->LoadingThreadCompleted();
    EXPECT_EQ(app->mBoard, nullptr) << "no sublevel letter";
    app->mStartSublevel = 0;
    app->LoadingThreadCompleted();
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(FlowTestGame::calls, std::vector<std::string>({ "made", "LoadParms", "InitLevel 0 0" }));
    EXPECT_FALSE(app->mWidgetManager->HasWidget(app->mTitleScreen)) << "hidden, not deleted";
    EXPECT_NE(app->mTitleScreen, nullptr);
}

TEST_F(TitleFlowTest, ALevelOnTheCommandLineStaysWhenTheStartUpLogoWouldHaveEnded)
{
    AddStartupContent({}, 200);
    content["properties/levels.xml"]
        = "<level name=\"one\">\n  <sublevel name=\"a\" game=\"FlowTestGame\" />\n"
          "</level>\n";
    StartAndInit();
    app->mStartLevel = 0;
    app->mStartSublevel = 0;
    ASSERT_TRUE(UpdateUntilLoaded(true));
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(app->mCutsceneScreen, nullptr) << "the logo gives way to the level";
    EXPECT_TRUE(app->mScreenQueue.empty());
    // Well past the two seconds the logo would have played.
    for (int frame = 0; frame < 300; ++frame)
        RunFrame();
    ASSERT_NE(app->mBoard, nullptr);
    EXPECT_EQ(app->mWidgetManager->mFocusWidget, app->mBoard);
    EXPECT_FALSE(app->mTitleScreen && app->mWidgetManager->HasWidget(app->mTitleScreen));
}

// The game on its generated content, under a virtual X server of the
// test's own: from the start-up logo through the loading to the title
// screen, saved with its menu and again with the holiday snow and hat,
// before the probe quits through the game's own shutdown.
TEST(TitleScreenProgram, TheGameStartsOnItsContentShowsTheTitleMenuAndSavesOnQuitting)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("title_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint :
        { "unable to load", "Error loading", "not found", "Unknown shader", "Unable to find" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;

    const std::string title = folder.File("title.png");
    {
        ScopedFileLayer files;
        const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(title);
        ASSERT_NE(shot, nullptr) << "no readable screenshot";
        ASSERT_EQ(shot->GetWidth(), 1366);
        ASSERT_EQ(shot->GetHeight(), 768);
    }
    // The big coral start button at 0.85 of the height, in the middle.
    const auto coral = [](int r, int g, int b) { return r > 200 && g > 90 && g < 180 && b < 120; };
    EXPECT_GT(CountOf(title, BoxAt(583, 640, 200, 20), coral), 1000);
    // The santa hat's red shows on the game's name only in the holidays.
    const auto hatRed = [](int r, int g, int b) { return r > 150 && g < 70 && b < 70; };
    const ShotBox name = BoxAt(0, 0, 1366, 384);
    EXPECT_EQ(CountOf(title, name, hatRed), 0);
    EXPECT_GT(CountOf(folder.File("holiday.png"), name, hatRed), 500);
    // Snow on the sea: white specks over the upper screen.
    const auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
    EXPECT_GT(CountOf(folder.File("holiday.png"), name, white), CountOf(title, name, white) + 200);

    // The shutdown wrote the settings and one save (with its extended copy).
    const std::string data = folder.File("data/Krelstorm/");
    EXPECT_NE(ReadFileBytes(data + "settings.txt").find("MUSICVOLUME="), std::string::npos);
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2").empty());
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2x").empty());
    EXPECT_FALSE(std::filesystem::exists(data + "krelstorm.sv2.bad"));
}

// The number of colours of a screenshot; 0 when it cannot be read. Each
// colour is marked in a table of every colour: a set of the pixels' colours
// took a tenth of the title programs' time.
size_t ColoursOf(const std::string& path)
{
    const std::unique_ptr<ImageLib::Bitmap> shot = LoadShot(path);
    if (!shot)
        return 0;
    std::vector<uint8_t> table(size_t { 1 } << 24, 0);
    uint8_t* seen = table.data();
    size_t colours = 0;
    const uint32_t* pixels = shot->GetBits();
    for (int i = 0; i < shot->GetWidth() * shot->GetHeight(); ++i) {
        uint8_t& mark = seen[pixels[i] & 0xFFFFFFu];
        colours += mark == 0 ? 1 : 0;
        mark = 1;
    }
    return colours;
}

// The mean of red less blue over a screenshot's pixels; 0 when it cannot
// be read.
double RednessOf(const std::string& path)
{
    const std::unique_ptr<ImageLib::Bitmap> shot = LoadShot(path);
    if (!shot)
        return 0;
    double sum = 0;
    ForEachIn(*shot, WholeOf(*shot), [&sum](int red, int /*green*/, int blue) { sum += red - blue; });
    const int count = shot->GetWidth() * shot->GetHeight();
    return count > 0 ? sum / count : 0;
}

// The mean x of the pixels of the player's violet head (red and blue above
// green, blue above red), -1 when there are none.
double HeadCentreX(const std::string& path)
{
    const std::unique_ptr<ImageLib::Bitmap> shot = LoadShot(path);
    if (!shot)
        return -1;
    const uint32_t* pixels = shot->GetBits();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot->GetHeight(); ++y) {
        for (int x = 0; x < shot->GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * shot->GetWidth() + x];
            const int red = (pixel >> 16) & 0xFF;
            const int green = (pixel >> 8) & 0xFF;
            const int blue = pixel & 0xFF;
            if (red > green + 20 && blue > red + 20) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : -1;
}

// A new game on the generated content, under a virtual X server of the
// test's own: from the title screen through the level map to the game of
// the first sublevel, where the Right key rolls the player's head, its
// debug views and its pause menu; the sublevel is won, and the flow goes on through the award,
// the lab and the screens that follow to the game of the second sublevel, where a
// submarine rams the head; quitting through the pause menu goes back to the
// title screen, from where the compendium's two folders are opened.
TEST(TitleScreenProgram, ANewGameOnTheGeneratedContentPlaysTheFirstSublevelAndGoesOnToTheNext)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("flow_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_GT(ColoursOf(folder.File("title.png")), 16u);
    // The level map, in its least form.
    EXPECT_GT(ColoursOf(folder.File("screen1.png")), 1u);
    // A new player's first sublevel opens with its introduction: black
    // bars over the top and the bottom of the sea while the submarine comes.
    const auto black = [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; };
    const std::string tutorial = folder.File("tutorial.png");
    EXPECT_EQ(CountOf(tutorial, BoxAt(0, 0, 1000, 120), black), 120000) << result.output;
    EXPECT_EQ(CountOf(tutorial, BoxAt(0, 648, 1000, 120), black), 120000);
    EXPECT_LT(CountOf(tutorial, BoxAt(0, 200, 1000, 300), black), 150000) << "the sea shows between";
    EXPECT_GT(ColoursOf(folder.File("game.png")), 1u) << result.output;
    // The sublevel is under water: the head swam to the middle, and one
    // second of the Right key turns it in place.
    const double before = HeadCentreX(folder.File("game.png"));
    const double after = HeadCentreX(folder.File("rolled.png"));
    EXPECT_GE(before, 0.0) << "the head shows";
    EXPECT_LT(std::fabs(after - before), 40.0);
    // The debug views switched on at the console were drawn.
    EXPECT_GT(ColoursOf(folder.File("debug.png")), 1u) << result.output;
    // A click on the playing field's pause button opened the pause menu;
    // its main-menu button asked for confirmation, which was declined.
    EXPECT_GT(ColoursOf(folder.File("paused.png")), 1u) << result.output;
    // Its advanced page, then the statistics view over it: black but for
    // its rows, its heading and its help strip.
    EXPECT_GT(ColoursOf(folder.File("advanced.png")), 1u) << result.output;
    const auto light = [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; };
    const std::string stats = folder.File("stats.png");
    EXPECT_GT(CountOf(stats, BoxAt(0, 0, 1000, 768), black), 500000) << result.output;
    EXPECT_GT(CountOf(stats, BoxAt(0, 40, 400, 700), light), 500) << "the rows";
    EXPECT_GT(ColoursOf(folder.File("declined.png")), 1u) << result.output;
    // The lab after the won sublevel with its fresh offer, left by Enter.
    EXPECT_GT(ColoursOf(folder.File("labslots.png")), 16u) << result.output;
    EXPECT_GT(ColoursOf(folder.File("game2.png")), 1u) << result.output;
    // The rammed head flashed the field red, then roared.
    EXPECT_GT(RednessOf(folder.File("hurt.png")), RednessOf(folder.File("armed.png")) + 20.0)
        << result.output;
    EXPECT_GT(ColoursOf(folder.File("roar.png")), 1u) << result.output;
    // Quitting through the pause menu's confirmation went back to the title
    // screen, whose compendium button opened the creature folder; the
    // focused unlocked limb's picture shows, outlined in dark, on the page,
    // and so does the helmet's.
    EXPECT_GT(ColoursOf(folder.File("back.png")), 16u) << result.output;
    const std::string compendium = folder.File("compendium.png");
    EXPECT_GT(ColoursOf(compendium), 16u) << result.output;
    const auto dark = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    EXPECT_GT(CountOf(compendium, BoxAt(1010, 190, 250, 180), dark), 300) << "the page's picture";
    // The helmet a new run may buy, focused next, has its page too: its
    // brown shell over the light paper.
    const auto shell = [](int r, int g, int b) { return r > 130 && r > g && g > 80 && b < 120; };
    const std::string helmet = folder.File("compendiumhelmet.png");
    EXPECT_GT(CountOf(helmet, BoxAt(1010, 190, 250, 180), shell), 3000) << "the helmet page's picture";
    // Its enemies folder, opened by the keyboard and turned to its second
    // page, shows the focused submarine's card: its picture in the card's
    // box and the page label in black below the grid.
    const std::string enemies = folder.File("enemies.png");
    EXPECT_GT(CountOf(enemies, BoxAt(1040, 173, 200, 200), dark), 100) << result.output;
    EXPECT_GT(CountOf(enemies, BoxAt(300, 670, 300, 40), dark), 200) << "the page label";
}

// A new player's run by keys alone, under a virtual X server of the
// test's own: from the title screen to the first playing field, where the
// pause menu's advanced and tuning pages are opened and closed and the
// keys must work on the menu after them, and the run is lost; the game
// over, the shell shop (where Enter on a grey offer must not leave it) and
// the lab after it, where Tab goes round the lab's buttons with the mouse
// resting on Done, limbs are grown until one is placed in a slot chosen
// from the start and moved by the arrows, and Enter on a slot greyed for
// want of coins must neither leave the lab nor spend them, all by keys;
// then the next playing field.
TEST(TitleScreenProgram, ANewPlayersRunByKeysAloneGoesThroughAGameOverTheShopsAndAPlacedLimbToTheNextField)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("keyflow_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* shot : { "keys-title.png", "keys-game.png", "keys-advanced.png", "keys-gameover.png",
             "keys-shellshop.png", "keys-labtab.png", "keys-labplacing.png", "keys-labplaced.png", "keys-labgrey.png",
             "keys-next.png" })
        EXPECT_GT(ColoursOf(folder.File(shot)), 16u) << shot << "\n" << result.output;
    // The add-a-limb button (centred on the head, at 15% of the height)
    // prints its caption clear of the limb's picture: the rows of the
    // caption's white and those of the limb's pink do not meet.
    const std::unique_ptr<ImageLib::Bitmap> lab = LoadShot(folder.File("keys-labtab.png"));
    ASSERT_TRUE(lab);
    const ShotBox addLimb = BoxAt(325, 117, 145, 116);
    const std::vector<int> caption
        = RowsWith(*lab, addLimb, 10, [](int r, int g, int b) { return std::min({ r, g, b }) > 235; });
    const std::vector<int> limb
        = RowsWith(*lab, addLimb, 10, [](int r, int g, int b) { return r > 150 && g < 130 && b > 80 && r > b + 20; });
    ASSERT_FALSE(caption.empty());
    ASSERT_FALSE(limb.empty());
    EXPECT_TRUE(caption.back() < limb.front() || limb.back() < caption.front())
        << "caption rows " << caption.front() << " to " << caption.back() << ", the limb's " << limb.front()
        << " to " << limb.back();
}

// The run the lab once held: a run lost on its first field, TRY AGAIN by
// Enter, the shell shop, one death with coins picked up, then the lab,
// where Enter on the hinted add-a-limb button grows the limb and Enter on
// Done leaves for the next field.
TEST(TitleScreenProgram, AfterTryAgainAndOneDeathTheLabIsLeftByKeysAlone)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("tryagain_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* shot : { "again-lab1.png", "again-labbought1.png", "again-next.png" })
        EXPECT_GT(ColoursOf(folder.File(shot)), 16u) << shot << "\n" << result.output;
    // The hint says what the lab waits for in the empty offer panel, where
    // no button covers it (over the head, the add-a-limb button hid it).
    const std::unique_ptr<ImageLib::Bitmap> held = LoadShot(folder.File("again-lab1.png"));
    ASSERT_TRUE(held);
    EXPECT_GT(ShareIn(*held, 0.43, 0.85, 300, 360, [](int r, int g, int b) { return std::min({ r, g, b }) > 200; }),
        0.02);
}

// Escape at about five frames a second, pressed through the virtual X
// server as a player presses it: its press and release within one slow
// frame, its release a frame after its press, and as window messages; each
// opens the pause menu.
TEST(PauseMenuProgram, EscapeOpensThePauseMenuAtFiveFramesASecondWhenItsReleaseComesWithinOrAfterAFrame)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool presses the keys through the X server";
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("slowkeys_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* shot : { "slow-pause-0.png", "slow-pause-1.png", "slow-pause-2.png" })
        EXPECT_GT(ColoursOf(folder.File(shot)), 16u) << shot << "\n" << result.output;
}

} // namespace TEST_FILE_SCOPE
