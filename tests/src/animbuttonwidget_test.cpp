/*
 * Tests the animated button widget inside a game world's widget manager: its setup from an anim
 * built in code, its pop, press and highlight curves, mouse and pad input, its drawing, and its
 * hover hints. ButtonTest makes each button from a fresh anim that MakeAnim registers, adds it to
 * the manager, and drives it with pointer, mouse, pad and Update calls; each update moves the fake
 * clock first. Draw clears the recording device's log and the fonts' noted texts before drawing,
 * so each result holds that one drawing only, and the Find and Count helpers pick calls out of it.
 * The fixture owns the buttons and takes them out of their parents before they are freed.
 * BareButtonTest runs with no button fonts, no hint box and no pictures.
 */
#include "src/animbuttonwidget.h"

#include "appframework/image.h"
#include "appframework/widgetmanager.h"
#include "support/anim_fixtures.h"
#include "support/fake_sound.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using AppLib::AnimButtonWidget;
using AppLib::WidgetManager;

// Rectangles compare and print field by field here.
static bool operator==(const Rect& a, const Rect& b)
{
    // Rectangles are equal when all four fields match. Together with PrintTo this lets EXPECT_EQ
    // compare Rect values and print them on failure.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

namespace TEST_FILE_SCOPE {

// Every test button reports this id, so each click appears in ClickListener's list as this number.
constexpr int kButtonId = 7;
// Sound ids the button's sounds load as.
constexpr int kTinyClick = 1;
constexpr int kButtonClick = 2;
// kTinyClick is what the checks expect when a delayed button pops in, kButtonClick on a press, and
// kClick when the pad moves the focus.
constexpr int kClick = 3;
// The body picture's size, and so the button's.
constexpr int kWidth = 100;
// Together with kWidth this puts the button's centre at (50, 20), the point about which the
// drawing transform scales.
constexpr int kHeight = 40;
// Line spacings of the label font and its two fallbacks.
constexpr int kLabelSpacing = 20;
constexpr int kSmallSpacing = 16;
// With these spacings the fit test can tell from a drawn label's font which fallback was used.
constexpr int kSmallerSpacing = 12;

// Notes the clicks a button reports.
class ClickListener : public AppLib::ButtonListener {
public:
    // Ids are kept in order of arrival, so a test can compare the whole list against what it
    // expects.
    void ButtonClick(int id) override { clicks.push_back(id); }
    std::vector<int> clicks;
};

// What a test button's anim holds besides its labels.
struct AnimShape {
    // Without a "dark" label, a disabled button's body is drawn tinted grey (0xFF808080) rather
    // than white.
    bool dark = true;
    // Width of the object "drawrect"; none for 0.
    float drawRectWidth = 0;
    // This adds the area "glowrect" at (-5, -6, 110, 52), which becomes the destination of the
    // focus glow frame.
    bool glowRect = false;
};

AnimShape WithoutDark()
{
    AnimShape shape;
    shape.dark = false;
    return shape;
}

AnimShape WithDrawRect(float width)
{
    AnimShape shape;
    shape.drawRectWidth = width;
    return shape;
}

AnimShape WithGlowRect()
{
    AnimShape shape;
    shape.glowRect = true;
    return shape;
}

// The pictures get distinct widths so that tests can tell them apart in the call log: the sale tag
// is 40 wide and the hint box 24.
std::map<std::string, std::string> ButtonContent(bool withPictures)
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    if (withPictures) {
        content["images/ui/button_glow_rect.png"] = BlankPng(30, 30);
        content["images/lab/sale.png"] = BlankPng(40, 20);
        content["images/ui/hintbox.png"] = BlankPng(24, 24);
        content["images/items_halfsize/buddies/testbuddy.png"] = BlankPng(50, 20);
    }
    return content;
}

// Animated buttons in a game world's widget manager, on a screen 1024 x
// 768 (so lengths keep their size) with 0.01 s updates. The button fonts
// are fixed fonts noting what they draw, the sounds are noted by id, and
// the pictures of the focus glow, sale tag and hint box are in the archive.
class ButtonTest : public ::testing::Test {
protected:
    // With withResources false, the archive holds none of the extra pictures, and no button font
    // or hint box image is loaded. The sounds and the "soldout" string are set up either way.
    explicit ButtonTest(bool withResources = true)
        : world(ButtonContent(withResources))
        , manager(*world.app->mWidgetManager)
    {
        sounds.instancePerPlay = true;
        // The fake sound manager is installed in the world's system so that every sound a button
        // plays is noted by id. The destructor takes it out again.
        world.fakes.system.soundManager = &sounds;
        world.resources->AddLoadedSound("SOUND_TINY_CLICK", kTinyClick);
        world.resources->AddLoadedSound("SOUND_BUTTONCLICK", kButtonClick);
        world.resources->AddLoadedSound("SOUND_CLICK", kClick);
        if (withResources) {
            // The advance of 10 makes a ten-character label 100 pixels wide in the label font,
            // which the fit test relies on.
            AddFont("FONT_BUTTON_LAB", 8, kLabelSpacing, 10);
            AddFont("FONT_BUTTON_LAB_SMALL", 6, kSmallSpacing, 8);
            AddFont("FONT_BUTTON_LAB_SMALLER", 5, kSmallerSpacing, 6);
            AddFont("FONT_SUBSCRIPT", 4, 10, 5);
            world.resources->AddLoadedImage(
                "IMAGE_UI_HINTBOX", world.app->GetImageIfPresent("images/ui/hintbox"));
        }
        GameWorld::AddStrings("soldout=Sold out\n");
        // One white buffer fills all three pictures. Body and glow are 100 x 40, so the anim sizes
        // each button kWidth x kHeight; cap is 10 x 10.
        const std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight), 0xFFFFFFFF);
        body.SetBits(pixels.data(), kWidth, kHeight, false);
        glowPicture.SetBits(pixels.data(), kWidth, kHeight, false);
        cap.SetBits(pixels.data(), 10, 10, false);
    }
    // Each button leaves its parent before the vector frees it, so the manager keeps no pointer to
    // a freed widget.
    ~ButtonTest() override
    {
        for (auto& button : buttons) {
            if (button->mParent)
                button->mParent->RemoveWidget(button.get());
        }
        buttons.clear();
        world.fakes.system.soundManager = nullptr;
    }

    void AddFont(const std::string& id, int ascent, int height, int advance)
    {
        // Each font writes what it draws into texts, which Draw clears.
        world.resources->AddLoadedFont(id, std::make_unique<TextLogFont>(&texts, ascent, height, advance));
    }

    // A button anim: each of its labels "regular", "highlight", "pressed"
    // (and "dark" when asked) is one frame of the body picture, the group
    // "glow" with its own picture, and a small picture after the group.
    std::string MakeAnim(const AnimShape& shape = {})
    {
        // A new name per anim keeps each button's anim apart. The first button gets
        // "test/button1", as one test checks.
        const std::string name = "test/button" + std::to_string(++animCount);
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        // "dark" comes last, so the break skips only that label.
        for (const char* label : { "regular", "highlight", "pressed", "dark" }) {
            if (std::string(label) == "dark" && !shape.dark)
                break;
            // The cap follows the glow group, so tests look at its draw to see the colour and draw
            // mode in force after the group.
            AnimLib::AnimFrame frame = { MarkerRecord("center", 0, 0), ImageRecord(&body, 0, 0),
                GroupStart("glow"), ImageRecord(&glowPicture, 0, 0), GroupEnd(), ImageRecord(&cap, 5, 5) };
            if (shape.drawRectWidth > 0)
                frame.push_back(AreaRecord("drawrect", 0, 0, shape.drawRectWidth, kHeight));
            if (shape.glowRect)
                frame.push_back(AreaRecord("glowrect", -5, -6, 110, 52));
            // Each label is one frame long and starts where the frames built so far end.
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back(std::move(frame));
        }
        world.AddAnim(name, MakeBakedTemplate(std::move(frames), std::move(labels)));
        return name;
    }

    // A button of the anim at (x, y) in the widget manager.
    AnimButtonWidget& NewButton(const AnimShape& shape = {}, int x = 100, int y = 100)
    {
        // Each button lives on the heap behind a unique_ptr, so the returned reference stays valid
        // as the vector grows.
        buttons.push_back(std::make_unique<AnimButtonWidget>(kButtonId, &listener));
        AnimButtonWidget& button = *buttons.back();
        // The anim is loaded before the move and the add, so the button already has the anim's
        // size when the manager takes it.
        button.LoadAnim(MakeAnim(shape));
        button.Move(x, y);
        manager.AddWidget(&button);
        return button;
    }

    // Widget updates; the clock moves a second each, so a sound played
    // twice is not held back as a quick replay.
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            world.fakes.clock.now += 1000;
            manager.UpdateFrame();
        }
    }

    void PointAt(int x, int y) { manager.MouseMove(x, y); }
    // This points 10 pixels inside the button's top-left corner, which is within the 100 x 40 hit
    // area.
    void PointAt(AnimButtonWidget& button) { PointAt(button.mX + 10, button.mY + 10); }
    // (900, 700) lies outside every button these tests place; one at x 900 spans y 100 to 140.
    void PointAway() { PointAt(900, 700); }

    // Draws the button on the recording device; the calls it made, kept
    // until the next drawing.
    const std::vector<DeviceCall>& Draw(AnimButtonWidget& button)
    {
        device.ClearLog();
        texts.clear();
        button.Draw(&device);
        return device.calls;
    }

    // Returns the first matrix draw of that image, or nullptr when it was not drawn.
    static const DeviceCall* FindImageDraw(const std::vector<DeviceCall>& calls, const Image* image)
    {
        const auto found = std::find_if(calls.begin(), calls.end(),
            [&](const DeviceCall& call) { return call.op == "DrawImageMatrixAt" && call.image == image; });
        return found == calls.end() ? nullptr : &*found;
    }
    // A label alone goes through DrawStringInRect, one on a single line through DrawString, so
    // both are searched.
    static const DeviceCall* FindText(const std::vector<DeviceCall>& calls, const std::u16string& text)
    {
        const auto found = std::find_if(calls.begin(), calls.end(), [&](const DeviceCall& call) {
            return (call.op == "DrawString" || call.op == "DrawStringInRect") && call.text == text;
        });
        return found == calls.end() ? nullptr : &*found;
    }
    static int CountOp(const std::vector<DeviceCall>& calls, const std::string& op)
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const DeviceCall& call) { return call.op == op; }));
    }

    std::vector<FontText> texts;
    FakeSoundManager sounds;
    GameWorld world;
    WidgetManager& manager;
    RecordingGraphicsDevice device;
    ClickListener listener;
    // Pictures of the anims, on the world's device.
    Image body { world.fakes.system.GetGraphicsDevice() };
    Image glowPicture { world.fakes.system.GetGraphicsDevice() };
    Image cap { world.fakes.system.GetGraphicsDevice() };
    std::vector<std::unique_ptr<AnimButtonWidget>> buttons;
    int animCount = 0;
};

// The same, with none of the button fonts and pictures.
class BareButtonTest : public ButtonTest {
protected:
    BareButtonTest()
        : ButtonTest(false)
    {
    }
};

// ---------------------------------------------------------------------------
// Construction and anim

TEST_F(ButtonTest, TheAnimSizesTheButtonWhichStartsRegularWithItsFontsAndHintBox)
{
    // Before any hint text is set, the hint box has a default size of 200 x 175.
    AnimButtonWidget& button = NewButton();
    EXPECT_EQ(button.mAnimName, "test/button1");
    EXPECT_EQ(button.mWidth, kWidth);
    EXPECT_EQ(button.mHeight, kHeight);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");
    EXPECT_TRUE(button.mAnim->IsLooping());
    EXPECT_EQ(button.mAnim->mListener, static_cast<AnimLib::AnimListener*>(&button));
    EXPECT_TRUE(button.mHasDarkState);
    EXPECT_EQ(button.mFocusFrameMargins, Rect(-10, -10, 10, 8));
    // The hit area is the button's own rectangle.
    EXPECT_EQ(button.GetInsetRect(), Rect(100, 100, kWidth, kHeight));
    ASSERT_NE(button.mFont, nullptr);
    EXPECT_EQ(button.mFont->GetLineSpacing(), kLabelSpacing);
    EXPECT_NE(button.mFont, world.app->GetFont("FONT_BUTTON_LAB")) << "a copy";
    ASSERT_NE(button.mSmallFont, nullptr);
    EXPECT_EQ(button.mSmallFont->GetLineSpacing(), kSmallSpacing);
    EXPECT_EQ(button.mSubscriptFont, world.app->GetFont("FONT_SUBSCRIPT")) << "the font itself";
    EXPECT_NE(button.mFocusGlowImage.Get(), nullptr);
    EXPECT_EQ(button.mHintBoxWidth, 200);
    EXPECT_EQ(button.mHintBoxHeight, 175);

    // An unknown anim changes nothing; null drops the anim.
    button.LoadAnim("test/none");
    EXPECT_EQ(button.mAnimName, "test/button1");
    button.SetAnim(nullptr);
    EXPECT_EQ(button.mAnim, nullptr);
    EXPECT_EQ(button.mAnimName, "");
}

TEST_F(ButtonTest, SmallFontsByNameAndItemsAndVisibility)
{
    AnimButtonWidget& button = NewButton();
    // The lower-case short name resolves to FONT_BUTTON_LAB_SMALLER, as its spacing of 12 shows.
    // The full id works as well.
    button.SetSmallFontByName("button_lab_smaller");
    EXPECT_EQ(button.mSmallFont->GetLineSpacing(), kSmallerSpacing);
    button.SetSmallFontByName("FONT_BUTTON_LAB");
    EXPECT_EQ(button.mSmallFont->GetLineSpacing(), kLabelSpacing);
    button.SetSmallFontByName("nosuchfont");
    ASSERT_NE(button.mSmallFont, nullptr) << "an id without a font keeps the small font";
    EXPECT_EQ(button.mSmallFont->GetLineSpacing(), kLabelSpacing);
    button.SetSmallFont(nullptr);
    EXPECT_EQ(button.mSmallFont, nullptr);

    // The icon comes with the item's name; the same name keeps it, a new
    // one without the icon flag leaves none.
    world.app->mItems.push_back(AppLib::ItemInfo());
    world.app->mItems.back().mName = "testbuddy";
    world.app->mItems.back().mType = AppLib::ItemInfo::TYPE_BUDDY;
    button.SetItem("testbuddy", true);
    Image* icon = button.mItemIcon.Get();
    ASSERT_NE(icon, nullptr);
    button.SetItem("testbuddy", false);
    EXPECT_EQ(button.mItemIcon.Get(), icon);
    button.SetItem("other", false);
    EXPECT_EQ(button.mItemIcon.Get(), nullptr);

    // Showing a hidden button restarts "regular"; showing a shown one does
    // not.
    button.mAnim->PlayLabel(false, "pressed");
    button.SetVisible(true);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "pressed");
    // Making a button unavailable also hides it; making it available again shows it from "regular"
    // with the curve time reset.
    button.SetAvailable(false);
    EXPECT_FALSE(button.mVisible);
    EXPECT_FALSE(button.mAvailable);
    button.SetAvailable(true);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");
    EXPECT_EQ(button.mCurveTime, 0.0f);
}

// ---------------------------------------------------------------------------
// The per-update step

TEST_F(ButtonTest, AnAppearDelayKeepsTheButtonInertThenPopsItWithATinyClick)
{
    AnimButtonWidget& button = NewButton();
    // A delay of 0.5 s is 50 updates at 0.01 s, during which the button cannot take the mouse and
    // draws nothing.
    button.mAppearDelay = 0.5f;
    button.mMouseVisible = false;
    for (int update = 1; update <= 50; ++update) {
        Update();
        ASSERT_FALSE(button.mMouseVisible) << update;
    }
    EXPECT_TRUE(sounds.Played(kTinyClick).empty());
    EXPECT_EQ(button.mScaleX, 1.0f);
    EXPECT_TRUE(Draw(button).empty()) << "nothing is drawn during the delay";

    Update();
    EXPECT_TRUE(button.mMouseVisible) << "update 51";
    const auto clicks = sounds.Played(kTinyClick);
    ASSERT_EQ(clicks.size(), 1u);
    // The pop plays the tiny click once, at pitch -5, full volume and centred.
    EXPECT_DOUBLE_EQ(clicks[0]->pitch, -5.0);
    EXPECT_FLOAT_EQ(clicks[0]->volume, 1.0f);
    EXPECT_FLOAT_EQ(clicks[0]->pan, 0.0f);
    EXPECT_FALSE(Draw(button).empty());

    // The pop curve overshoots to at least 1.114 and is back at exactly 1.0 from update 75 onward.
    float largest = button.mScaleX;
    for (int update = 52; update <= 74; ++update) {
        Update();
        largest = std::max(largest, button.mScaleX);
        EXPECT_EQ(button.mScaleX, button.mScaleY);
    }
    EXPECT_GE(largest, 1.114f);
    EXPECT_NE(button.mScaleX, 1.0f) << "update 74";
    for (int update = 75; update <= 90; ++update) {
        Update();
        ASSERT_EQ(button.mScaleX, 1.0f) << update;
    }
    EXPECT_EQ(sounds.Played(kTinyClick).size(), 1u);
}

TEST_F(ButtonTest, PressingPlaysPressedAndClicksOnceAndReleasingPlaysRegularOnce)
{
    AnimButtonWidget& button = NewButton();
    PointAt(button);
    Update();
    manager.MouseDown(button.mX + 10, button.mY + 10, kMouseLeft, 0);
    // The press curve reaches exactly 1.05 from the 20th update after the press and holds that
    // scale while the button stays down.
    for (int update = 1; update <= 19; ++update) {
        Update();
        if (update == 1) {
            EXPECT_EQ(button.mAnim->GetCurrentLabel(), "pressed");
            EXPECT_FALSE(button.mAnim->IsLooping());
        }
        ASSERT_NE(button.mScaleX, 1.05f) << update;
    }
    for (int update = 20; update <= 30; ++update) {
        Update();
        ASSERT_EQ(button.mScaleX, 1.05f) << update;
    }
    EXPECT_EQ(sounds.Played(kButtonClick).size(), 1u);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "pressed");

    manager.MouseUp(button.mX + 10, button.mY + 10, kMouseLeft);
    // The click reaches the listener on release, not on press.
    EXPECT_EQ(listener.clicks, std::vector<int>({ kButtonId }));
    Update();
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");
    EXPECT_FALSE(button.mAnim->IsLooping()) << "once";
    EXPECT_EQ(button.mScaleX, 1.05f) << "no highlight curve";
    EXPECT_EQ(sounds.Played(kButtonClick).size(), 1u);
}

TEST_F(ButtonTest, ThePointerHighlightsAndRaisesTheButtonAndLeavingLowersIt)
{
    AnimButtonWidget& button = NewButton();
    button.SetZOrder(4);
    PointAt(button);
    // Pointing at the button raises it one level above its base z-order of 4, and pointing away
    // restores it.
    EXPECT_EQ(button.GetZOrder(), 5);
    EXPECT_EQ(button.mBaseZOrder, 4);
    Update();
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "highlight");
    EXPECT_FALSE(button.mAnim->IsLooping());
    EXPECT_EQ(AppLib::gHintButton, &button);
    EXPECT_EQ(button.mHintInputMode, WidgetManager::kInputMouse);
    // The highlight curve reaches exactly 1.08 on the 26th update.
    Update(24);
    EXPECT_NE(button.mScaleX, 1.08f) << "update 25";
    Update();
    EXPECT_EQ(button.mScaleX, 1.08f) << "update 26";

    PointAway();
    EXPECT_EQ(button.GetZOrder(), 4);
    Update();
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");
    EXPECT_TRUE(button.mAnim->IsLooping());
    Update(25);
    EXPECT_EQ(button.mScaleX, 1.0f);

    // A button that does not grow on highlight keeps its size.
    button.SetGrowOnHighlight(false);
    PointAt(button);
    Update(30);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "highlight");
    EXPECT_EQ(button.mScaleX, 1.0f);
}

TEST_F(ButtonTest, HighlightingADisabledButtonPopsItButKeepsItsLabel)
{
    AnimButtonWidget& button = NewButton(WithoutDark());
    button.SetDisabled(true);
    Update();
    // ShowHighlight is called directly, since the pointer cannot highlight a disabled button.
    button.ShowHighlight();
    float largest = 0;
    for (int update = 1; update <= 25; ++update) {
        Update();
        largest = std::max(largest, button.mScaleX);
    }
    // The curve passes through 1.114 a quarter of the way in, between two
    // updates, and settles at 1.08.
    EXPECT_EQ(button.mScaleCurve.Evaluate(0.25f).y, 1.114f);
    EXPECT_GT(largest, 1.113f);
    EXPECT_EQ(button.mScaleX, 1.08f);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");

    // Enabled again, it plays "regular" looped.
    button.mAnim->PlayLabel(false, "pressed");
    button.SetDisabled(false);
    Update();
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "regular");
    EXPECT_TRUE(button.mAnim->IsLooping());
}

TEST_F(ButtonTest, ASoldOutButtonDisablesItselfGoesDarkOnTheSameUpdateAndCannotBeClicked)
{
    AnimButtonWidget& button = NewButton();
    PointAt(button);
    Update();
    manager.MouseDown(button.mX + 10, button.mY + 10, kMouseLeft, 0);
    // Setting sold out after the mouse is down shows that the next update both disables the button
    // and plays "dark".
    button.mSoldOut = true;
    Update();
    EXPECT_TRUE(button.mDisabled);
    EXPECT_EQ(button.mAnim->GetCurrentLabel(), "dark");
    EXPECT_FALSE(button.mAnim->IsLooping());
    manager.MouseUp(button.mX + 10, button.mY + 10, kMouseLeft);
    // Release, Space, moving the pointer away and back, and a full click all fail to reach the
    // listener.
    button.KeyChar(u' ');
    PointAway();
    PointAt(button);
    manager.MouseDown(button.mX + 10, button.mY + 10, kMouseLeft, 0);
    manager.MouseUp(button.mX + 10, button.mY + 10, kMouseLeft);
    EXPECT_TRUE(listener.clicks.empty());
}

TEST_F(ButtonTest, APadDirectionThatTakesTheFocusOffTheButtonClicks)
{
    AnimButtonWidget& first = NewButton();
    AnimButtonWidget& second = NewButton({}, 300, 100);
    first.mFocusRight = &second;
    manager.SetFocus(&first);
    EXPECT_EQ(AppLib::gHintButton, &first) << "the focus takes the hint";
    EXPECT_EQ(first.GetZOrder(), first.mBaseZOrder + 1);

    constexpr int kPadRight = 18;
    constexpr int kPadLeft = 19;
    // Pad button 18 moves the focus along mFocusRight. Because the move takes the focus off the
    // first button, it plays the click sound and hands the hint to the second button.
    manager.JoyButtonDown(0, kPadRight);
    EXPECT_EQ(manager.mFocusWidget, &second);
    EXPECT_EQ(sounds.Played(kClick).size(), 1u);
    EXPECT_EQ(AppLib::gHintButton, &second);
    EXPECT_FALSE(first.mHasFocus);

    // No link that way, and a press with button 0: no click.
    world.fakes.clock.now += 1000;
    manager.JoyButtonDown(0, kPadLeft);
    manager.JoyButtonDown(0, 0);
    EXPECT_EQ(manager.mFocusWidget, &second);
    EXPECT_TRUE(second.mIsDown);
    EXPECT_EQ(sounds.Played(kClick).size(), 1u);
    // The click reaches the listener when pad button 0 is released, after the press set mIsDown.
    manager.JoyButtonUp(0, 0);
    EXPECT_EQ(listener.clicks, std::vector<int>({ kButtonId }));
}

// ---------------------------------------------------------------------------
// Drawing

// How a case of the disabled and sold-out table sets its button up.
struct DisabledCase {
    const char* name;
    bool dark;
    bool soldOut;
    // The colour the body must be drawn in: white when a "dark" label plays, grey when the body is
    // tinted instead.
    uint32_t bodyColor;
};

// Disabling halves the RGB of each text and sets its alpha to 255. For example, the label (200,
// 100, 50, 128) is drawn as (100, 50, 25, 255), and a sold-out caption takes mSoldOutColor halved,
// (120, 20, 10, 255). The subscript keeps its colour, or the sold-out colour when sold out.
TEST_F(ButtonTest, DisabledAndSoldOutButtonsHalveTheirTextsAndIconButKeepTheSubscript)
{
    world.app->mItems.push_back(AppLib::ItemInfo());
    world.app->mItems.back().mName = "testbuddy";
    world.app->mItems.back().mType = AppLib::ItemInfo::TYPE_BUDDY;
    const DisabledCase cases[] = {
        { "disabled without dark", false, false, 0xFF808080 },
        { "disabled with dark", true, false, 0xFFFFFFFF },
        { "sold out without dark", false, true, 0xFF808080 },
    };
    for (const DisabledCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimButtonWidget& button = NewButton(c.dark ? AnimShape() : WithoutDark());
        button.mLabel = u"BUY";
        button.mLabelColor = Color(200, 100, 50, 128);
        button.mCaption = u"12 coins";
        button.mCaptionColor = Color(60, 80, 100, 90);
        button.mSubscript = u"sub";
        button.mSubscriptColor = Color(10, 20, 30, 200);
        button.mSoldOutColor = Color(240, 40, 20, 250);
        button.SetItem("testbuddy", true);
        ASSERT_NE(button.mItemIcon.Get(), nullptr);
        if (c.soldOut)
            button.mSoldOut = true;
        else
            button.SetDisabled(true);
        Update();
        ASSERT_TRUE(button.mDisabled);
        const auto calls = Draw(button);

        const DeviceCall* bodyDraw = FindImageDraw(calls, &body);
        ASSERT_NE(bodyDraw, nullptr);
        EXPECT_EQ(bodyDraw->color, c.bodyColor);
        const DeviceCall* icon = FindImageDraw(calls, button.mItemIcon.Get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->color, 0xFF7F7F7Fu);
        const DeviceCall* label = FindText(calls, u"BUY");
        ASSERT_NE(label, nullptr);
        // With a caption beside it, the label is drawn on one line.
        EXPECT_EQ(label->op, "DrawString") << "one line";
        EXPECT_EQ(label->color, Color(100, 50, 25, 255).ToInt());
        const std::u16string captionText = c.soldOut ? u"Sold out" : u"12 coins";
        const DeviceCall* caption = FindText(calls, captionText);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->color, (c.soldOut ? Color(120, 20, 10, 255) : Color(30, 40, 50, 255)).ToInt());
        const DeviceCall* subscript = FindText(calls, u"sub");
        ASSERT_NE(subscript, nullptr);
        EXPECT_EQ(subscript->color, (c.soldOut ? Color(240, 40, 20, 250) : Color(10, 20, 30, 200)).ToInt());
        // The label text the button reports is the caption it shows, "Sold out" when sold out.
        EXPECT_EQ(button.GetLabelText(), captionText);
    }
}

TEST_F(ButtonTest, ASoldOutButtonWithoutCaptionStillDrawsItsLabelOnOneLine)
{
    AnimButtonWidget& button = NewButton();
    button.mLabel = u"OFFER";
    // Alone, the label wraps; sold out, the "Sold out" caption appears, so the label goes on one
    // line.
    EXPECT_EQ(FindText(Draw(button), u"OFFER")->op, "DrawStringInRect") << "alone, the label wraps";
    button.mSoldOut = true;
    const auto calls = Draw(button);
    EXPECT_EQ(FindText(calls, u"OFFER")->op, "DrawString");
    EXPECT_NE(FindText(calls, u"Sold out"), nullptr);
}

// A label that does not fit the text rectangle falls back to smaller fonts
// and moves up by half the difference of their line spacings.
struct FitCase {
    const char* name;
    // The width of the "drawrect" area, which the label's measured width is checked against.
    float drawRectWidth;
    bool withSmallFont;
    int lineSpacing;
    int x;
    // The expected label position and the spacing of the font chosen.
    int y;
};

TEST_F(ButtonTest, ALabelTooWideForTheTextRectangleFallsBackToSmallerFonts)
{
    // Ten characters: 100 pixels in the label font, 90 in the small one
    // and 70 in the smaller one while measured with a spacing of 1, plus 2.
    // Without an icon the baseline is trunc(20 + 0.45 x 20) = 29.
    const FitCase cases[] = {
        { "fits with 2 to spare", 102, true, kLabelSpacing, 50 - 51, 29 },
        { "1 short: small", 101, true, kSmallSpacing, 50 - 46, 27 },
        { "too wide for small: smaller", 80, true, kSmallerSpacing, 50 - 36, 25 },
        { "no small font: stays", 101, false, kLabelSpacing, 50 - 51, 29 },
    };
    // x is 50 minus half the measured width: 102, 92 and 72 give -1, 4 and 14. y moves up by half
    // the spacing difference: 29 - (20 - 16) / 2 = 27 and 29 - (20 - 12) / 2 = 25.
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimButtonWidget& button = NewButton(WithDrawRect(c.drawRectWidth));
        if (!c.withSmallFont)
            button.SetSmallFont(nullptr);
        button.mLabel = u"ABCDEFGHIJ";
        button.mCaption = u"x";
        const auto calls = Draw(button);
        const DeviceCall* label = FindText(calls, u"ABCDEFGHIJ");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->font, nullptr);
        EXPECT_EQ(label->font->GetLineSpacing(), c.lineSpacing);
        EXPECT_EQ(label->x, c.x);
        EXPECT_EQ(label->y, c.y);
        // Measuring sets a spacing of 1 on the fallback fonts, and it must be back at 0 after
        // drawing.
        if (button.mSmallFont) {
            EXPECT_EQ(button.mSmallFont->GetCharSpacing(), 0);
        }
        EXPECT_EQ(world.app->GetFont("FONT_BUTTON_LAB_SMALLER")->GetCharSpacing(), 0);
    }
}

TEST_F(ButtonTest, AHeldButtonSinksItsIconLabelAndSubscriptButNotItsCaption)
{
    world.app->mItems.push_back(AppLib::ItemInfo());
    world.app->mItems.back().mName = "testbuddy";
    world.app->mItems.back().mType = AppLib::ItemInfo::TYPE_BUDDY;
    AnimButtonWidget& button = NewButton();
    button.mLabel = u"GO";
    button.mCaption = u"cap";
    button.mSubscript = u"sub";
    button.SetItem("testbuddy", true);
    const auto before = Draw(button);
    const DeviceCall iconBefore = *FindImageDraw(before, button.mItemIcon.Get());
    const DeviceCall labelBefore = *FindText(before, u"GO");
    const DeviceCall subBefore = *FindText(before, u"sub");
    const DeviceCall captionBefore = *FindText(before, u"cap");

    PointAt(button);
    manager.MouseDown(button.mX + 10, button.mY + 10, kMouseLeft, 0);
    // After 25 updates the press curve has reached 1.05, the scale checked below.
    Update(25);
    const auto held = Draw(button);
    const DeviceCall* icon = FindImageDraw(held, button.mItemIcon.Get());
    ASSERT_NE(icon, nullptr);
    // Matrix entries 2 and 5 hold the icon's translation, which moves 2 pixels right and down.
    EXPECT_FLOAT_EQ(icon->matrix.m[2], iconBefore.matrix.m[2] + 2);
    EXPECT_FLOAT_EQ(icon->matrix.m[5], iconBefore.matrix.m[5] + 2);
    EXPECT_EQ(FindText(held, u"GO")->x, labelBefore.x + 2);
    EXPECT_EQ(FindText(held, u"GO")->y, labelBefore.y + 2);
    EXPECT_EQ(FindText(held, u"sub")->x, subBefore.x + 2);
    EXPECT_EQ(FindText(held, u"sub")->y, subBefore.y + 2);
    EXPECT_EQ(FindText(held, u"cap")->x, captionBefore.x);
    EXPECT_EQ(FindText(held, u"cap")->y, captionBefore.y);
    // Everything is scaled about the button's centre.
    const Matrix3& transform = FindText(held, u"cap")->transform;
    EXPECT_FLOAT_EQ(transform.m[0], 1.05f);
    // Scaling by 1.05 about (50, 20) puts the translation at 50 - 52.5 = -2.5 in x and 20 - 21 =
    // -1 in y.
    EXPECT_FLOAT_EQ(transform.m[2], 50.0f - 50.0f * 1.05f);
    EXPECT_FLOAT_EQ(transform.m[5], 20.0f - 20.0f * 1.05f);
}

TEST_F(ButtonTest, KeyboardFocusLightsTheGlowFrameAndGroupAndMouseInputNeither)
{
    struct Case {
        const char* name;
        WidgetManager::InputMode mode;
        bool lit;
    };
    const Case cases[] = {
        { "keyboard", WidgetManager::kInputKeyboard, true },
        { "gamepad", WidgetManager::kInputGamepad, true },
        { "mouse", WidgetManager::kInputMouse, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimButtonWidget& button = NewButton(WithGlowRect());
        manager.SetFocus(&button);
        // The input mode is set after SetFocus, so the draw sees the mode each case gives.
        manager.mInputMode = c.mode;
        const auto calls = Draw(button);
        EXPECT_EQ(button.mFocusShown, c.lit);
        const auto frame = std::find_if(
            calls.begin(), calls.end(), [](const DeviceCall& call) { return call.op == "DrawImageBoxRect"; });
        const DeviceCall* ring = FindImageDraw(calls, &glowPicture);
        if (!c.lit) {
            EXPECT_EQ(frame, calls.end());
            EXPECT_EQ(ring, nullptr);
            continue;
        }
        ASSERT_NE(frame, calls.end());
        EXPECT_EQ(frame->image, button.mFocusGlowImage.Get());
        // The frame is drawn over the anim's "glowrect" area, in draw mode 1 with the same colour
        // as the glow group.
        EXPECT_EQ(frame->destination, Rect(-5, -6, 110, 52));
        EXPECT_EQ(frame->drawMode, 1);
        EXPECT_EQ(frame->color, 0x64FFFF00u);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->drawMode, 1);
        EXPECT_EQ(ring->color, 0x64FFFF00u);
        // After the group the anim draws in its colours again.
        const DeviceCall* after = FindImageDraw(calls, &cap);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->drawMode, 0);
        EXPECT_EQ(after->color, 0xFFFFFFFFu);
        // Draw mode 0 and white are restored after the group and are still in force after the
        // drawing.
        EXPECT_EQ(device.GetDrawMode(), 0);
    }

    // Without gamepad polling no focus shows.
    world.fakes.system.GetJoystickManager()->mPollingEnabled = false;
    manager.mInputMode = WidgetManager::kInputKeyboard;
    Draw(*buttons.back());
    EXPECT_FALSE(buttons.back()->mFocusShown);
    world.fakes.system.GetJoystickManager()->mPollingEnabled = true;
}

TEST_F(ButtonTest, AGlowGroupLeftUnlitDoesNotBringBackAColourKeptEarlier)
{
    AnimButtonWidget& button = NewButton(WithoutDark());
    manager.SetFocus(&button);
    manager.mInputMode = WidgetManager::kInputKeyboard;
    Draw(button);
    ASSERT_TRUE(button.mFocusShown);
    // Now tinted grey and with the mouse: the group is left out, and the
    // picture after it keeps the tint.
    button.SetDisabled(true);
    manager.mInputMode = WidgetManager::kInputMouse;
    const auto calls = Draw(button);
    ASSERT_NE(FindImageDraw(calls, &cap), nullptr);
    EXPECT_EQ(FindImageDraw(calls, &cap)->color, 0xFF808080u);
}

TEST_F(ButtonTest, APulsingButtonBrightensItsBodyAlone)
{
    AnimButtonWidget& button = NewButton();
    button.mLabel = u"GLOW";
    button.SetPulsing(true);
    // Fifty updates, half a second, bring the phase to pi / 2. At that point the body alone gets
    // 0.35 added to each colour channel, nothing to alpha, and the text none.
    Update(50);
    EXPECT_NEAR(button.mPulsePhase, 3.14159265f / 2, 1e-4);
    const auto calls = Draw(button);
    const DeviceCall* bodyDraw = FindImageDraw(calls, &body);
    ASSERT_NE(bodyDraw, nullptr);
    ASSERT_EQ(bodyDraw->addColor.size(), 4u);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(bodyDraw->addColor[static_cast<size_t>(channel)], 0.35f, 1e-4) << channel;
    EXPECT_EQ(bodyDraw->addColor[3], 0.0f);
    EXPECT_EQ(FindText(calls, u"GLOW")->addColor, std::vector<float>(4, 0.0f));
    // Pixel constant 1 is back at zero after the drawing.
    EXPECT_EQ(device.PixelConstant(1), std::vector<float>(4, 0.0f));

    // The phase wraps after a second; switching the pulse on again
    // restarts it, switching it on while on does not.
    Update(60);
    EXPECT_LT(button.mPulsePhase, 3.14159265f);
    // Switching pulsing on while it is already on keeps the phase; switching it off and on again
    // restarts it at 0.
    button.SetPulsing(true);
    EXPECT_GT(button.mPulsePhase, 0.0f);
    button.SetPulsing(false);
    button.SetPulsing(true);
    EXPECT_EQ(button.mPulsePhase, 0.0f);
}

TEST_F(ButtonTest, TheSaleTagSitsOnTheTopEdgeOutsideTheClipUnlessDisabled)
{
    AnimButtonWidget& button = NewButton();
    button.mOnSale = true;
    // The clip is set before drawing to show that it is cleared only around the tag and then put
    // back unchanged.
    device.SetClipRect(5, 5, 300, 200);
    auto calls = Draw(button);
    const auto tag = std::find_if(calls.begin(), calls.end(), [](const DeviceCall& call) {
        return call.op == "DrawImageMatrixAt" && call.image && call.image->GetWidth() == 40;
    });
    ASSERT_NE(tag, calls.end());
    // trunc(0.85 x 100 - 40 / 2), trunc(-20 / 2)
    EXPECT_EQ(tag->x, 65);
    EXPECT_EQ(tag->y, -10);
    ASSERT_NE(tag, calls.begin());
    EXPECT_EQ(std::prev(tag)->op, "ClearClipRect");
    EXPECT_EQ(std::next(tag)->op, "SetClipRectR");
    EXPECT_EQ(device.GetClipRect(), Rect(5, 5, 300, 200));

    // A disabled button draws no tag and leaves the clip alone.
    button.SetDisabled(true);
    calls = Draw(button);
    EXPECT_EQ(CountOp(calls, "ClearClipRect"), 0);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                  [](const DeviceCall& call) { return call.image && call.image->GetWidth() == 40; }),
        0);
}

TEST_F(ButtonTest, DrawingPutsTheDeviceStateBack)
{
    // Every effect is switched on at once: glow frame, gradient label, sale tag, pulse and
    // keyboard focus. This shows that the drawing undoes each one.
    AnimButtonWidget& button = NewButton(WithGlowRect());
    button.mLabel = u"ALL";
    button.mCaption = u"on";
    button.mGradientLabel = true;
    button.mGradientTop = Color(255, 0, 0, 255);
    button.mGradientBottom = Color(0, 0, 255, 255);
    button.mOnSale = true;
    button.SetPulsing(true);
    manager.SetFocus(&button);
    manager.mInputMode = WidgetManager::kInputKeyboard;
    Update(20);
    device.SetClipRect(0, 0, 500, 400);
    const auto calls = Draw(button);
    const DeviceCall* label = FindText(calls, u"ALL");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->useCornerColors, 1);
    // The gradient gives the top two corners the top colour and the bottom two the bottom colour.
    EXPECT_EQ(label->cornerColors, std::vector<uint32_t>({ 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF }));
    EXPECT_EQ(FindText(calls, u"on")->useCornerColors, 0) << "the caption is plain";

    // Corner colours, transform, draw mode, clip, pixel constant 1 and colour are all as they were
    // before the drawing.
    EXPECT_EQ(device.mUseCornerColors, 0);
    EXPECT_EQ(device.GetTransform().m[0], 1.0f);
    EXPECT_EQ(device.GetTransform().m[2], 0.0f);
    EXPECT_EQ(device.GetDrawMode(), 0);
    EXPECT_EQ(device.GetClipRect(), Rect(0, 0, 500, 400));
    EXPECT_EQ(device.PixelConstant(1), std::vector<float>(4, 0.0f));
    EXPECT_EQ(device.GetColor().ToInt(), 0xFFFFFFFFu);
}

TEST_F(BareButtonTest, WithoutItsFontsAndPicturesAButtonDrawsItsBodyAndNoText)
{
    AnimButtonWidget& button = NewButton();
    // Without the fonts, all three font members stay nullptr, and naming a small font finds none.
    EXPECT_EQ(button.mFont, nullptr);
    EXPECT_EQ(button.mSmallFont, nullptr);
    EXPECT_EQ(button.mSubscriptFont, nullptr);
    button.SetSmallFontByName("button_lab_small");
    EXPECT_EQ(button.mSmallFont, nullptr);
    button.mLabel = u"NONE";
    button.mCaption = u"cap";
    button.mSubscript = u"sub";
    button.mOnSale = true;
    button.SetHintText(u"hint");
    PointAt(button);
    Update(70);
    // The hint still opens and grows, but without a hint box picture or a font nothing but the
    // body is drawn.
    ASSERT_TRUE(button.mHintShown);
    const auto calls = Draw(button);
    EXPECT_NE(FindImageDraw(calls, &body), nullptr);
    EXPECT_EQ(CountOp(calls, "DrawString"), 0);
    EXPECT_EQ(CountOp(calls, "DrawStringInRect"), 0);
    EXPECT_EQ(CountOp(calls, "ClearClipRect"), 0) << "no sale tag without its picture";
    EXPECT_EQ(CountOp(calls, "DrawImageBoxRect"), 0);
    EXPECT_TRUE(texts.empty());
}

// ---------------------------------------------------------------------------
// Hover hints

// The hint box drawn, if any.
const DeviceCall* FindHintBox(const std::vector<DeviceCall>& calls)
{
    // The hint box is told apart from the glow frame, also a DrawImageBoxRect, by its
    // 24-pixel-wide picture.
    const auto found = std::find_if(calls.begin(), calls.end(), [](const DeviceCall& call) {
        return call.op == "DrawImageBoxRect" && call.image && call.image->GetWidth() == 24;
    });
    return found == calls.end() ? nullptr : &*found;
}

TEST_F(ButtonTest, AHoveredHintOpensAfterHalfASecondGrowsAndShowsItsTextsWhenFull)
{
    AnimButtonWidget& button = NewButton();
    button.SetHintText(u"Strong");
    button.SetHintSubText(u"Slow");
    PointAt(button.mX + 30, button.mY + 12);
    // After 50 updates, half a second, the hint has not yet opened; it opens on the next update.
    Update(50);
    EXPECT_FALSE(button.mHintShown);
    EXPECT_EQ(FindHintBox(Draw(button)), nullptr);

    Update();
    ASSERT_TRUE(button.mHintShown) << "update 51";
    // The box starts at 0.30 of its size and is drawn without texts until it reaches 1.
    EXPECT_FLOAT_EQ(button.mHintGrow, 0.30f);
    // One line of each font, the second line's gap (2 x 12) halved.
    EXPECT_EQ(button.mHintBoxHeight, kSmallSpacing + kSmallerSpacing + 12 + 30);
    auto calls = Draw(button);
    const DeviceCall* box = FindHintBox(calls);
    ASSERT_NE(box, nullptr);
    // At the pointer (30, 12), 200 x 70 grown from its centre (130, 47).
    EXPECT_EQ(box->destination, Rect(100, 36, 60, 21));
    EXPECT_EQ(box->color, 0xF0FFFFFFu);
    EXPECT_EQ(box->drawMode, 0);
    EXPECT_TRUE(texts.empty()) << "no texts while it grows";

    Update(13);
    EXPECT_LT(button.mHintGrow, 1.0f) << "update 64";
    Draw(button);
    EXPECT_TRUE(texts.empty());
    Update();
    // The texts only appear once the box is full, on the 14th update after it opened.
    EXPECT_EQ(button.mHintGrow, 1.0f) << "update 65";
    calls = Draw(button);
    EXPECT_EQ(FindHintBox(calls)->destination, Rect(30, 12, 200, 70));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"Strong");
    EXPECT_EQ(texts[0].color.ToInt(), 0xFFFFFF00u);
    // The hint texts are clipped to the whole 1024 x 768 screen.
    EXPECT_EQ(texts[0].clip, Rect(0, 0, 1024, 768));
    EXPECT_EQ(texts[0].font, world.app->GetFont("FONT_BUTTON_LAB_SMALL"));
    EXPECT_EQ(texts[1].text, u"Slow");
    EXPECT_EQ(texts[1].font, world.app->GetFont("FONT_BUTTON_LAB_SMALLER"));
    EXPECT_GT(texts[1].y, texts[0].y);

    // Leaving closes it at once.
    PointAway();
    Update();
    EXPECT_FALSE(button.mHintShown);
    EXPECT_EQ(button.mHintTimer, 0.0f);
    EXPECT_EQ(FindHintBox(Draw(button)), nullptr);
}

TEST_F(ButtonTest, SwitchingFromMouseToPadGivesTheHintUp)
{
    AnimButtonWidget& button = NewButton();
    button.SetHintText(u"Hint");
    PointAt(button);
    Update(60);
    ASSERT_TRUE(button.mHintShown);
    ASSERT_EQ(AppLib::gHintButton, &button);
    // Any pad button press switches the input mode, so the mouse hint closes, its timer resets and
    // gHintButton is released.
    manager.JoyButtonDown(0, 4);
    Update();
    EXPECT_EQ(AppLib::gHintButton, nullptr);
    EXPECT_FALSE(button.mHintShown);
    EXPECT_EQ(button.mHintTimer, 0.0f);
}

TEST_F(ButtonTest, WithThePadTheHintSitsAtFourFifthsOfTheButtonAndStaysOnScreen)
{
    struct Case {
        int x;
        int boxX;
    };
    // 80 % of 100 x 40 is (80, 32); at x 900 a box 200 wide would end
    // beyond 1014, so it moves to 1014 - 900 - 200 = -86.
    for (const Case& c : { Case { 100, 80 }, Case { 900, -86 } }) {
        SCOPED_TRACE(c.x);
        AnimButtonWidget& button = NewButton({}, c.x, 100);
        button.SetHintText(u"Pad");
        manager.mInputMode = WidgetManager::kInputGamepad;
        manager.SetFocus(&button);
        Update(65);
        ASSERT_EQ(button.mHintGrow, 1.0f);
        const DeviceCall* box = FindHintBox(Draw(button));
        ASSERT_NE(box, nullptr);
        // One line of hint text makes the box kSmallSpacing + 30 high.
        EXPECT_EQ(box->destination, Rect(c.boxX, 32, 200, kSmallSpacing + 30));
        manager.SetFocus(nullptr);
        EXPECT_EQ(AppLib::gHintButton, nullptr) << "losing the focus gives the hint up";
        // The next frame no longer shows the focus.
        Draw(button);
        EXPECT_FALSE(button.mFocusShown);
    }
}

TEST_F(ButtonTest, AHoveredButtonSoldOutUnderThePointerKeepsItsHintAboveItsNeighbours)
{
    AnimButtonWidget& button = NewButton();
    button.SetZOrder(3);
    button.SetHintText(u"Last one");
    PointAt(button.mX + 40, button.mY + 20);
    Update(55);
    ASSERT_TRUE(button.mHintShown);
    button.mSoldOut = true;
    Update();
    EXPECT_TRUE(button.mDisabled);
    // Sold out under the pointer, the button becomes hover-disabled and keeps its open hint. It
    // rises to z-order 13, ten above its base of 3.
    EXPECT_TRUE(button.mHoverDisabled);
    EXPECT_TRUE(button.mHintShown);
    EXPECT_EQ(button.GetZOrder(), 13);
    // Fifteen more updates let the box reach full size before it is drawn.
    Update(15);
    const DeviceCall* box = FindHintBox(Draw(button));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->destination.x, 40) << "at the pointer, in the button's own coordinates";
    EXPECT_EQ(box->destination.y, 20);

    // The pointer moves off: the box closes and the button returns to its
    // z-order.
    PointAway();
    Update();
    EXPECT_FALSE(button.mHintShown);
    // When the pointer leaves, the hint closes and the z-order goes back to the base of 3.
    EXPECT_EQ(button.GetZOrder(), 3);
}

TEST_F(ButtonTest, DeletingTheButtonThatOwnsTheHintClearsIt)
{
    AnimButtonWidget& button = NewButton();
    PointAt(button);
    Update();
    ASSERT_EQ(AppLib::gHintButton, &button);
    // The button is first taken out of the manager and then freed by clearing the vector. After
    // that gHintButton no longer points at it.
    manager.RemoveWidget(&button);
    buttons.clear();
    EXPECT_EQ(AppLib::gHintButton, nullptr);
}

} // namespace
