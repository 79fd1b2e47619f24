/*
 * These tests exercise the enemy chooser screen as the application shows it over a flow world. The
 * screen collects candidate classes from the profile's unlocked list, keeping those the current
 * sublevel offers, whose class is registered and which are not large. It waits, spins four slots
 * with forced tick sounds, shows the level's vehicle choices, and fades out exactly once. The
 * fixture supplies levels, pictures, preview scales, a fixed-width font, texts and sounds. Tests
 * drive it with frame updates and a mouse press, then read its state, timer, slots, profile
 * counters and the device's draw calls.
 */
#include "src/enemychooserscreen.h"

#include "appframework/image.h"
#include "flow_fixture.h"
#include "support/fixed_font.h"
#include "support/image_fixtures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
// These are the ids under which the fixture loads the two sounds, so that PlayedCount can tell
// ticks from the chosen sound.
constexpr int kTickSound = 51;
constexpr int kChosenSound = 52;
// Left-button code passed to MouseDown by Press.
constexpr int kMouseLeft = 1;

// Sublevel 0 offers the test sub as its base enemy and the tank, the
// plane, the giant and a class nobody registered; sublevel 1 has no
// choices.
std::string ChooserLevels()
{
    return "<script name=\"normal\" />\n"
           "<level name=\"one\">\n"
           "  <sublevel name=\"a\" game=\"FlowTestGame\">\n"
           "    <enemychoices baseenemies=\"TestSub\" enemies=\"testtank,testplane,testgiant,ghostsub\" />\n"
           "  </sublevel>\n"
           "  <sublevel name=\"b\" game=\"FlowTestGame\" />\n"
           "</level>\n";
}

std::map<std::string, std::string> VehiclePictures()
{
    // Sub 236 × 118, tank 118 × 59, plane 60 × 120. The giant and the unregistered class have no
    // picture.
    return { { "images/items/vehicles/testsub.png", BlankPng(236, 118) },
        { "images/items/vehicles/testtank.png", BlankPng(118, 59) },
        { "images/items/vehicles/testplane.png", BlankPng(60, 120) } };
}

GameObject* MakeGiant()
{
    // The large flag is what keeps the giant out of the candidates.
    auto* giant = new ProbeObject();
    giant->AddFlags(GameObject::FLAG_LARGE);
    return giant;
}

// The flow world on a screen of 1366 x 768 over the chooser's levels, with
// the test enemy classes, their pictures and preview scales, the font (ten
// pixels a character), the texts and the two sounds. The player has
// unlocked every offered class and one the sublevel does not offer; the
// level chose the tank, the sub and the plane.
class EnemyChooserTest : public ::testing::Test {
protected:
    EnemyChooserTest()
        : world(ChooserLevels(), VehiclePictures())
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        // Measuring text makes the fake device's string positions depend on width, which the
        // centring checks in the draw test rely on.
        world.device->measureText = true;
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_HUGE", std::make_unique<FixedFont>());
        world.resources->AddLoadedSound("SOUND_SLOTMACHINE_TICK", kTickSound);
        world.resources->AddLoadedSound("SOUND_ENEMIES_CHOSEN", kChosenSound);
        GameWorld::AddStrings("enemychooser1=NEW ENEMIES\nenemychooser2=AHEAD\n");
        world.SetParm("testsub", "Preview Scale", "0.5");
        world.SetParm("testtank", "Preview Scale", "1.0");
        world.SetParm("testplane", "Preview Scale", "0.8");
        PlayerProfile& profile = world.Profile();
        profile.SetList(
            "unlockedenemies", { "testplane", "othersub", "testsub", "testgiant", "ghostsub", "testtank" });
        profile.SetList("vehiclechoices", { "testtank", "testsub", "testplane" });
    }
    ~EnemyChooserTest() override
    {
        // The screen is taken off the widget manager and deleted, so no test leaves one behind.
        EnemyChooserScreen*& screen = world.App().mEnemyChooserScreen;
        if (screen) {
            world.Widgets().RemoveWidget(screen);
            delete screen;
            screen = nullptr;
        }
    }

    // Shown as the application shows it.
    EnemyChooserScreen* Show()
    {
        world.App().ShowEnemyChooser();
        return world.App().mEnemyChooserScreen;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    int FadeOuts() const
    {
        const std::vector<std::string>& logged = world.fakes.system.logged;
        // Each fade-out is counted by its log line, which lets the tests check that the screen
        // ends only once.
        return static_cast<int>(std::count(logged.begin(), logged.end(), "GameApp::FadeOut begins"));
    }
    // A single left click at (300, 200).
    void Press() { world.Widgets().MouseDown(300, 200, kMouseLeft, 1); }
    // The class names of the slots' pictures, "?" for none.
    std::vector<std::string> SlotNames(const EnemyChooserScreen* screen) const
    {
        std::vector<std::string> names;
        for (const EnemyChooserScreen::SlotIcon& slot : screen->mSlots) {
            std::string name = "?";
            // A slot is named by comparing image pointers with each icon. Slots with no image, and
            // icons with a null image, stay "?".
            for (const auto& [className, icon] : screen->mIcons)
                if (icon.mImage.Get() && icon.mImage.Get() == slot.mImage.Get())
                    name = className;
            names.push_back(name);
        }
        return names;
    }

    FlowWorld world;
    ScopedObjectClass sub { "TestSub", []() -> GameObject* { return new ProbeObject(); } };
    ScopedObjectClass tank { "TestTank", []() -> GameObject* { return new ProbeObject(); } };
    ScopedObjectClass plane { "TestPlane", []() -> GameObject* { return new ProbeObject(); } };
    ScopedObjectClass otherSub { "OtherSub", []() -> GameObject* { return new ProbeObject(); } };
    ScopedObjectClass giant { "TestGiant", &MakeGiant };
};

TEST_F(EnemyChooserTest, TheCandidatesAreTheUnlockedEnemiesTheSublevelOffersThatCanShow)
{
    EnemyChooserScreen* screen = Show();
    EXPECT_EQ(screen->GetRect().width, kWidth);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen);
    // From the unlocked order, "othersub" (not offered), "testgiant" (large) and "ghostsub"
    // (unregistered) drop out.
    EXPECT_EQ(screen->mCandidates, std::vector<std::string>({ "testplane", "testsub", "testtank" }))
        << "stored order; not offered, unknown and large classes dropped";
    EXPECT_EQ(screen->mVehicleChoices, std::vector<std::string>({ "testtank", "testsub", "testplane" }));
    ASSERT_EQ(screen->mIcons.size(), 3u);
    EXPECT_EQ(screen->mIcons["testsub"].mImage.Get()->GetWidth(), 236);
    EXPECT_FLOAT_EQ(screen->mIcons["testsub"].mScale, 0.5f);
    EXPECT_FLOAT_EQ(screen->mIcons["testplane"].mScale, 0.8f);
    EXPECT_EQ(screen->mIconRect.width, 118);
    EXPECT_EQ(screen->mIconRect.height, 118);
    // Showing the screen raises "enemychooserviews" from 0 to 1.
    EXPECT_EQ(world.Profile().GetInt("enemychooserviews", 0), 1);
    // The coming level's enemies were chosen first.
    EXPECT_NE(std::find(FlowTestGame::calls.begin(), FlowTestGame::calls.end(), "ChooseLevelEnemies"),
        FlowTestGame::calls.end());
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kWaiting);
    EXPECT_TRUE(screen->mSlots.empty());
}

TEST_F(EnemyChooserTest, ASublevelWithoutChoicesLeavesNoCandidatesAndEveryRollShowsFourQuestionMarks)
{
    // Sublevel 1 has no enemy choices, so every roll shows four question marks.
    world.Profile().SetInt("sublevelnum", 1);
    EnemyChooserScreen* screen = Show();
    EXPECT_TRUE(screen->mCandidates.empty());
    for (int roll = 0; roll < 3; ++roll) {
        screen->RollSlots();
        EXPECT_EQ(SlotNames(screen), std::vector<std::string>({ "?", "?", "?", "?" }));
    }
}

TEST_F(EnemyChooserTest, ThreeCandidatesFillTheFirstThreeSlotsInAnyOrderAndTheFourthIsEmpty)
{
    EnemyChooserScreen* screen = Show();
    std::set<std::string> firsts;
    // Thirty rolls are expected to put each of the three candidates first at least once; the
    // fourth slot is always empty.
    for (int roll = 0; roll < 30; ++roll) {
        screen->RollSlots();
        std::vector<std::string> names = SlotNames(screen);
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(names[3], "?");
        firsts.insert(names[0]);
        names.pop_back();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, std::vector<std::string>({ "testplane", "testsub", "testtank" }));
    }
    EXPECT_EQ(firsts.size(), 3u) << "a random order";
}

TEST_F(EnemyChooserTest, ItWaitsSpinsWithForcedTicksAndShowsTheFirstTwoChoices)
{
    EnemyChooserScreen* screen = Show();
    Update(100);
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kWaiting);
    Update();
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kSpinning) << "the first roll on update 101";
    EXPECT_EQ(screen->mSlots.size(), 4u);
    EXPECT_EQ(world.PlayedCount(kTickSound), 0);
    int update = 101;
    // The loop is capped at update 400. The spin is expected to end on update 252, after which the
    // result shows the first two vehicle choices, tank and sub.
    while (screen->mState == EnemyChooserScreen::kSpinning && update < 400) {
        Update();
        ++update;
    }
    EXPECT_EQ(update, 252) << "a spin of 1.5 s";
    EXPECT_GT(world.PlayedCount(kTickSound), 5);
    for (const SoundCall& tick : world.Sounds()) {
        if (tick.id != kTickSound)
            continue;
        // Every tick is forced, released automatically, not looped, and pitched between -2 and 2.
        EXPECT_TRUE(tick.force);
        EXPECT_TRUE(tick.autoRelease);
        EXPECT_FALSE(tick.loop);
        EXPECT_GE(tick.pitch, -2.0f);
        EXPECT_LE(tick.pitch, 2.0f);
    }
    EXPECT_EQ(world.PlayedCount(kChosenSound), 1);
    EXPECT_EQ(world.Profile().GetInt("enemychooserseen", 0), 1);
    EXPECT_EQ(SlotNames(screen), std::vector<std::string>({ "testtank", "testsub", "?", "?" }));
    EXPECT_FLOAT_EQ(screen->mTimer, 1.5f);

    // The result shows for 1.5 s; the screen ends once.
    Update(149);
    EXPECT_EQ(FadeOuts(), 0);
    Update(2);
    EXPECT_EQ(FadeOuts(), 1);
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kFinished);
    Press();
    Update(50);
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kFinished);
    EXPECT_EQ(FadeOuts(), 1);
}

// "enemychooserseen" and "enemychooserviews" before the showing; the spin,
// the time between rolls and the result's time.
struct PaceCase {
    // The values of "enemychooserseen" and "enemychooserviews" stored before the screen is shown.
    int seen;
    int views;
    float spin;
    float tick;
    float result;
};

class EnemyChooserPaceTest : public EnemyChooserTest, public ::testing::WithParamInterface<PaceCase> { };

TEST_P(EnemyChooserPaceTest, ExperiencedPlayersGetAQuickerSpinAndAShorterResult)
{
    const PaceCase& pace = GetParam();
    world.Profile().SetInt("enemychooserseen", pace.seen);
    world.Profile().SetInt("enemychooserviews", pace.views);
    EnemyChooserScreen* screen = Show();
    // In these cases, 3 prior seen spins shorten the spin to 0.495 s and the tick to 0.033 s.
    // Three prior views halve the result to 0.75 s.
    EXPECT_NEAR(screen->mSpinDuration, pace.spin, 1e-6f);
    EXPECT_NEAR(screen->mTickInterval, pace.tick, 1e-6f);
    // A press followed by one update ends the spin at once, so mTimer then holds the result's
    // time.
    Press();
    Update();
    EXPECT_FLOAT_EQ(screen->mTimer, pace.result);
}

INSTANTIATE_TEST_SUITE_P(Showings, EnemyChooserPaceTest,
    ::testing::Values(PaceCase { 2, 2, 1.5f, 0.1f, 1.5f }, PaceCase { 3, 2, 0.495f, 0.033f, 1.5f },
        PaceCase { 0, 3, 1.5f, 0.1f, 0.75f }));

TEST_F(EnemyChooserTest, APressWhileWaitingShowsTheResultOnTheNextUpdateWithoutATick)
{
    // The first vehicle choice is not a candidate, so it still gets an icon entry but shows as "?"
    // in slot 1.
    world.Profile().SetList("vehiclechoices", { "nosuchsub", "testsub" });
    EnemyChooserScreen* screen = Show();
    Update(20);
    Press();
    EXPECT_EQ(world.Profile().GetInt("enemychooserseen", 0), 0);
    Update();
    EXPECT_EQ(screen->mState, EnemyChooserScreen::kResult);
    EXPECT_EQ(world.Profile().GetInt("enemychooserseen", 0), 1) << "a spin ended by a press counts";
    EXPECT_EQ(world.PlayedCount(kChosenSound), 1);
    EXPECT_EQ(world.PlayedCount(kTickSound), 0);
    EXPECT_EQ(SlotNames(screen), std::vector<std::string>({ "?", "testsub", "?", "?" }))
        << "a choice that is no candidate shows as a question mark";
    EXPECT_EQ(screen->mIcons.count("nosuchsub"), 1u);
    // The result then runs ten times as fast.
    Update(14);
    EXPECT_EQ(FadeOuts(), 0);
    Update(2);
    EXPECT_EQ(FadeOuts(), 1);
}

TEST_F(EnemyChooserTest, TheResultDrawsNumberedSlotsWithFittedPicturesAndFadedQuestionMarks)
{
    EnemyChooserScreen* screen = Show();
    world.device->ClearLog();
    screen->Draw(world.device);
    // Before the first roll there are no slots: only the two lines.
    EXPECT_TRUE(world.device->CallsOf("DrawImageStretched").empty());
    std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"NEW ENEMIES");
    // 683 is half the 1366-pixel width. "NEW ENEMIES" has 11 characters at 10 pixels each, 110
    // pixels wide, so it starts 55 left of the centre.
    EXPECT_EQ(texts[0].x, 683 - 55);
    EXPECT_EQ(texts[0].y, 153);
    EXPECT_EQ(texts[1].y, 230);

    Press();
    Update();
    world.device->ClearLog();
    screen->Draw(world.device);
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    // One opaque black fill is drawn behind the result.
    EXPECT_EQ(fills[0].color, 0xFF000000u);
    texts = world.device->CallsOf("DrawString");
    // Two texts, four numbers, two question marks.
    ASSERT_EQ(texts.size(), 8u);
    // The slot centres are 136 apart, centred on 683. Filled slots are opaque, while the empty
    // third and fourth fade to alpha 0x40 and 0x20.
    const int centres[] = { 479, 615, 751, 887 };
    const uint32_t alphas[] = { 0xFF, 0xFF, 0x40, 0x20 };
    int number = 0;
    for (const DeviceCall& text : texts) {
        if (text.text.size() != 2 || text.text[1] != u'.')
            continue;
        // A number such as "1." is two characters, 20 pixels wide, so it starts 10 left of its
        // slot's centre, at y 384, half the 768-pixel height.
        EXPECT_EQ(text.x, centres[number] - 10);
        EXPECT_EQ(text.y, 384);
        EXPECT_EQ(text.color >> 24, alphas[number]);
        ++number;
    }
    EXPECT_EQ(number, 4);
    std::vector<DeviceCall> marks;
    for (const DeviceCall& text : texts)
        if (text.text == u"?")
            marks.push_back(text);
    ASSERT_EQ(marks.size(), 2u);
    // A one-character "?" starts 5 left of its slot's centre, at y 534, taking its slot's faded
    // alpha.
    EXPECT_EQ(marks[0].x, 751 - 5);
    EXPECT_EQ(marks[0].y, 534);
    EXPECT_EQ(marks[0].color, 0x40FFFFFFu);
    EXPECT_EQ(marks[1].color, 0x20FFFFFFu);

    // The tank (118 x 59) fills the 118 box's width; the sub (236 x 118)
    // half of its fit, by its preview scale.
    const std::vector<DeviceCall> pictures = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(pictures.size(), 2u);
    // The tank fills the 118-pixel box's width at 118 × 59 and is centred on 479, so x is 420. Its
    // y is 40 above 534, less 29 for half its height.
    EXPECT_EQ(pictures[0].destination.x, 479 - 59);
    EXPECT_EQ(pictures[0].destination.y, 534 - 40 - 29);
    EXPECT_EQ(pictures[0].destination.width, 118);
    EXPECT_EQ(pictures[0].destination.height, 59);
    // The sub fits the box as 118 × 59, and its 0.5 preview scale makes it 59 × 29, centred on
    // 615.
    EXPECT_EQ(pictures[1].destination.x, 615 - 29);
    EXPECT_EQ(pictures[1].destination.width, 59);
    EXPECT_EQ(pictures[1].destination.height, 29);
    // Drawing leaves the device's colour as opaque white.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

} // namespace
