// The Tokyo billboard building: the lamp glyphs, the messages in turn with
// the clock in Tokyo, the scroll steps, the drawing of the lamps under the
// sockets, and the building without a "billboard" shape or lamp pictures.

#include "src/tokyobillboardbuilding.h"

#include "appframework/image.h"
#include "props_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::TokyoBillboardBuilding;

// The clock the building reads in a test, and the user's language.
int gHour = 0;
int gMinute = 0;
// TestClock hands the building the hour and minute held in gHour and gMinute. The fixture points
// TokyoBillboardBuilding::sUtcClock at it, so each test sets the time before the building reads
// it.
std::pair<int, int> TestClock()
{
    return { gHour, gMinute };
}

// ScopedLanguage sets LC_ALL for its own lifetime and puts back the earlier value when it goes. An
// LC_ALL that was unset, or set to an empty string, is unset again.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* locale)
    {
        // The old value is copied into mOld before setenv runs, since a later setenv may overwrite
        // the string that getenv returned.
        if (const char* old = std::getenv("LC_ALL"))
            mOld = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLanguage()
    {
        if (mOld.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", mOld.c_str(), 1);
    }

private:
    std::string mOld;
};

// Copies one dot row of the building into a string, so a whole row can be compared with a pattern
// of '*' and ' ' like the glyph patterns below.
std::string Row(const TokyoBillboardBuilding& building, int row)
{
    return std::string(building.mDotRows[row].begin(), building.mDotRows[row].end());
}

// Each test gets the strings the building shows: two messages and the word for the clock. The
// building's clock reads gHour and gMinute. The destructor puts back AppLib::ReadUtcClock, since
// sUtcClock is static and would otherwise outlive the test.
class TokyoTest : public PropTest {
protected:
    TokyoTest()
    {
        GameWorld::AddStrings("tokyobillboard1=HI\ntokyobillboard2=go\ntokyotime=TOKYO\n");
        TokyoBillboardBuilding::sUtcClock = &TestClock;
    }
    ~TokyoTest() override { TokyoBillboardBuilding::sUtcClock = &AppLib::ReadUtcClock; }

    // Places a building at (500, 600). The default anim has the billboard shape, while
    // kPlainTokyoAnim, used below, lacks it.
    TokyoBillboardBuilding* AddBuilding(const char* anim = PropWorld::kTokyoAnim)
    {
        return world.Place<TokyoBillboardBuilding>("TokyoBillboardBuilding", 500.0f, 600.0f, anim);
    }
};

TEST_F(TokyoTest, ACapitalAddsSixColumnsAndASmallLetterNothing)
{
    TokyoBillboardBuilding building;
    // A small letter and the character 0xE9 have no glyph, so they add no columns.
    building.AppendGlyph('a');
    building.AppendGlyph(0xE9);
    EXPECT_TRUE(building.mDotRows[0].empty());
    building.AppendGlyph('A');
    // Each glyph is five rows of six columns, and the sixth column is left blank as the gap before
    // the next glyph.
    const std::vector<std::string> a = { "  *   ", " * *  ", "***** ", "*   * ", "*   * " };
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Row(building, row), a[static_cast<size_t>(row)]) << row;
    // A second glyph is appended on the right. Row 4 grows from six to twelve columns: the A's "*
    // * " followed by the 9's "****  ".
    building.AppendGlyph('9');
    EXPECT_EQ(Row(building, 4), "*   * ****  ");
}

TEST_F(TokyoTest, TheMessagesComeInTurnEachFirstColumnUnseen)
{
    // The clock is set before the building is placed and updated.
    gHour = 3;
    gMinute = 7;
    TokyoBillboardBuilding* building = AddBuilding();
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->mLampTarget, nullptr);
    // Each message is its string padded with ten spaces on both sides.
    EXPECT_EQ(building->mMessages[1], u"          HI          ");
    EXPECT_EQ(building->mMessages[2], u"          go          ");

    // The first update loads message 1 and takes its first scroll step at once.
    building->Update();
    EXPECT_EQ(building->mMessageIndex, 1);
    // Ten spaces, "HI", ten spaces: 22 characters of six columns, less the
    // first column.
    EXPECT_EQ(building->mDotRows[0].size(), 22u * 6u - 1u);
    // A second building that appends the same characters holds the unscrolled rows. The placed
    // building's row 2 must equal that row less its first column.
    TokyoBillboardBuilding reference;
    for (char16_t c : building->mMessages[1])
        reference.AppendGlyph(c);
    EXPECT_EQ(Row(*building, 2), Row(reference, 2).substr(1));

    std::vector<int> order = { building->mMessageIndex };
    // Updates until mMessageIndex has changed three times, recording each index in turn. The
    // 6000-update limit ends the loop if the index stops changing.
    for (int i = 0; i < 6000 && order.size() < 4; ++i) {
        building->Update();
        if (building->mMessageIndex != order.back())
            order.push_back(building->mMessageIndex);
    }
    // The turn runs 1, 2, 0 and then round again to 1.
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 0, 1 }));
}

// The first step comes on update 1, then one comes every fifth update: 1, 6, 11.
TEST_F(TokyoTest, TheLampsStepOnUpdatesOneSixAndEleven)
{
    TokyoBillboardBuilding* building = AddBuilding();
    ASSERT_NE(building, nullptr);
    std::vector<int> steps;
    size_t columns = 0;
    for (int update = 1; update <= 12; ++update) {
        building->Update();
        // A step shows as a change in the length of row 0.
        if (building->mDotRows[0].size() != columns)
            steps.push_back(update);
        columns = building->mDotRows[0].size();
    }
    EXPECT_EQ(steps, (std::vector<int> { 1, 6, 11 }));
}

TEST_F(TokyoTest, TheClockShowsTheTimeInTokyo)
{
    TokyoBillboardBuilding building;
    const std::vector<std::tuple<int, int, const char*, std::u16string>> cases = {
        { 15, 0, "en_US.UTF-8", u"12:00" },
        { 15, 0, "de_DE.UTF-8", u"0:00" },
        { 3, 7, "en_US.UTF-8", u"12:07" },
        { 3, 7, "de_DE.UTF-8", u"12:07" },
        { 5, 30, "en_US.UTF-8", u"2:30" },
        { 5, 30, "de_DE.UTF-8", u"14:30" },
    };
    // The clock is UTC and the text gives Tokyo's time, nine hours ahead: 15:00 gives 0:00, 3:07
    // gives 12:07 and 5:30 gives 14:30. en_US shows twelve-hour time, with 0 shown as 12 and 14 as
    // 2. de_DE shows 24-hour time without a leading zero.
    for (const auto& [hour, minute, locale, shown] : cases) {
        // LC_ALL is set before ClockText runs and restored at the end of each pass, so one case's
        // language never carries into the next.
        ScopedLanguage language(locale);
        gHour = hour;
        gMinute = minute;
        // The text is 18 spaces, then the tokyotime string followed by ": ", then the time, then 5
        // spaces.
        EXPECT_EQ(building.ClockText(), std::u16string(18, u' ') + u"TOKYO: " + shown + u"     ")
            << hour << ":" << minute << " " << locale;
    }
}

TEST_F(TokyoTest, WithoutTheShapeThereAreNoTargetsAndNoGlyphs)
{
    // kPlainTokyoAnim has no "billboard" shape, so the building makes neither render target.
    TokyoBillboardBuilding* building = AddBuilding(PropWorld::kPlainTokyoAnim);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->mLampTarget, nullptr);
    EXPECT_EQ(building->mOverlayTarget, nullptr);
    // With the shape, twenty updates would take several scroll steps. Here no glyph is loaded and
    // the first message is never started.
    for (int i = 0; i < 20; ++i)
        building->Update();
    EXPECT_TRUE(building->mDotRows[0].empty());
    EXPECT_EQ(building->mMessageIndex, 0);
}

TEST_F(TokyoTest, OrangeLampsAreDrawnUnderTheSocketsAndNoBulbs)
{
    TokyoBillboardBuilding* building = AddBuilding();
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->mOverlayTarget, nullptr);
    // The billboard shape in kTokyoAnim is 60 by 30, and the lamp target takes its width.
    EXPECT_EQ(building->mBillboardRect[2], 60.0f);
    EXPECT_EQ(building->mBillboardRect[3], 30.0f);
    EXPECT_EQ(building->mLampTarget->GetWidth(), 60);
    building->mIsFinalBuilding = true;
    // Forty updates take eight scroll steps, on updates 1, 6, ..., 36, so there are lamps to draw.
    for (int i = 0; i < 40; ++i)
        building->Update();

    // The log is cleared so that only the draws from the two named-draw callbacks below are
    // counted.
    world.device->ClearLog();
    const Matrix3 at = Translation(200.0f, 100.0f);
    AnimLib::AnimCallbackInfo billboard;
    billboard.name = "billboard";
    billboard.matrix = &at;
    // For "billboard" the building draws the lamps and both targets itself and tells the anim to
    // suppress the shape. "lightbulbs" is left for the anim to draw.
    building->BeginNamedDraw(world.device, &billboard);
    AnimLib::AnimCallbackInfo bulbs;
    bulbs.name = "lightbulbs";
    bulbs.matrix = &at;
    building->BeginNamedDraw(world.device, &bulbs);

    EXPECT_EQ(billboard.mode, AnimLib::AnimCallbackInfo::kSuppress);
    EXPECT_EQ(bulbs.mode, AnimLib::AnimCallbackInfo::kDraw);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageAt");
    ASSERT_GE(draws.size(), 3u);
    int lamps = 0;
    // Every draw before the last two is one lamp, tinted the orange 0xFFFF8000.
    for (size_t i = 0; i + 2 < draws.size(); ++i) {
        EXPECT_EQ(draws[i].color, 0xFFFF8000u) << "orange lamps";
        ++lamps;
    }
    EXPECT_GT(lamps, 0);
    // With the shape at (200, 100), the lamp target lands at (174, 90) and the socket overlay at
    // (170, 85): offsets of (-26, -10) and (-30, -15). The overlay is drawn last, so the sockets
    // cover the lamps.
    const DeviceCall& lampTarget = draws[draws.size() - 2];
    const DeviceCall& overlay = draws.back();
    EXPECT_EQ(lampTarget.image, building->mLampTarget);
    EXPECT_EQ(lampTarget.x, 174);
    EXPECT_EQ(lampTarget.y, 90);
    EXPECT_EQ(overlay.image, building->mOverlayTarget) << "the sockets over the lamps";
    EXPECT_EQ(overlay.x, 170);
    EXPECT_EQ(overlay.y, 85);
    // After the lamps are drawn, the device colour is back to opaque white, with all four channels
    // at 255.
    const Color after = world.device->GetColor();
    EXPECT_EQ(after.a + after.r + after.g + after.b, 4 * 255);
}

TEST(TokyoSockets, TheSocketGridStepsByTheHoleWidthLessOneAndNeedsAHoleToStepBy)
{
    // A 60 x 30 billboard: columns every 7 pixels (9 of them), rows every 6
    // (5 of them); none for a missing or 1-pixel socket picture.
    const std::vector<std::tuple<uint32_t, size_t>> cases = { { 8, 45 }, { 1, 0 }, { 0, 0 } };
    for (const auto& [width, sockets] : cases) {
        // Each case builds its own world with that width, so its draw log holds only this
        // building's draws.
        PropWorld world(width);
        world.device->ClearLog();
        auto* building = world.Place<TokyoBillboardBuilding>(
            "TokyoBillboardBuilding", 500.0f, 600.0f, PropWorld::kTokyoAnim);
        ASSERT_NE(building, nullptr);
        // The overlay target is made even when no socket is drawn into it.
        ASSERT_NE(building->mOverlayTarget, nullptr) << width;
        // The draws logged while the building is placed are the sockets drawn into the overlay.
        EXPECT_EQ(world.device->CallsOf("DrawImageAt").size(), sockets) << width;
        // Only the case without pictures goes on to the drawing check.
        if (width != 0)
            continue;
        // Without the lamp picture the lamps are not drawn: the two targets
        // only.
        GameWorld::AddStrings("tokyobillboard1=HI\n");
        for (int i = 0; i < 40; ++i)
            building->Update();
        world.device->ClearLog();
        const Matrix3 at = Translation(200.0f, 100.0f);
        AnimLib::AnimCallbackInfo billboard;
        billboard.name = "billboard";
        billboard.matrix = &at;
        building->BeginNamedDraw(world.device, &billboard);
        EXPECT_EQ(world.device->CallsOf("DrawImageAt").size(), 2u);
    }
}

} // namespace
