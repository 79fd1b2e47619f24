/*
 * Tests a modal yes/no dialog placed on a game world over a full-screen backdrop, driven through
 * the widget manager's updates, clicks and Enter key. The fixture loads a one-frame button anim, a
 * panel picture, the yes and no strings and, unless told not to, a font that logs every text
 * drawn. Tests check the layout, focus and modality, that an answer counts only between opening
 * and closing and is reported once the dialog is closed, and that no press reaches the backdrop
 * before removal. Drawing tests set time, fade and scale directly and read the device's recorded
 * calls.
 */
#include "src/mydialog.h"

#include "appframework/image.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "support/anim_fixtures.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::MyDialog;

// Reported back as the first half of each (dialog id, button id) pair.
constexpr int kDialogId = 4;
// The button anim's body, and so each button's size.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 40;

using Box = std::tuple<int, int, int, int>;

// A tuple lets EXPECT_EQ compare and print a rect's four values in one check.
Box BoxOf(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// Notes the dialogs' reports as (dialog id, button id).
class NotingListener : public MyDialog::Listener {
public:
    void MyDialogDone(int dialogId, int buttonId) override { done.emplace_back(dialogId, buttonId); }
    std::vector<std::pair<int, int>> done;
};

// Counts the mouse presses that reach it.
class Backdrop : public AppLib::Widget {
public:
    void MouseDown(int, int, int, int) override { ++presses; }
    int presses = 0;
};

// A dialog on a game world's screen (1024 x 768, 0.01 s updates) over a
// full-screen widget, with its button anim, panel picture, strings and,
// unless a test drops it, its font.
class DialogTest : public ::testing::Test {
protected:
    // The world's default content plus a 16 x 16 blank picture at the path the panel is looked up
    // from.
    static std::map<std::string, std::string> Content()
    {
        std::map<std::string, std::string> content = GameWorld::DefaultContent();
        content["images/ui/dialogbox.png"] = BlankPng(16, 16);
        return content;
    }

    // withFont is false only for the no-font fixture below.
    explicit DialogTest(bool withFont = true)
        : world(Content())
        , manager(*world.app->mWidgetManager)
    {
        if (withFont)
            world.resources->AddLoadedFont("FONT_BUTTON_LAB", std::make_unique<TextLogFont>(&texts));
        const ImageRef panel = world.app->GetImageIfPresent("images/ui/dialogbox");
        panelPicture = panel.Get();
        world.resources->AddLoadedImage("IMAGE_DIALOG_BOX", panel);
        GameWorld::AddStrings("yes=YES\nno=NO\n");
        // A 100 x 40 all-white body, 4000 pixels, which fixes the size of every button.
        const std::vector<uint32_t> pixels(static_cast<size_t>(kButtonWidth * kButtonHeight), 0xFFFFFFFF);
        body.SetBits(pixels.data(), kButtonWidth, kButtonHeight, false);
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        // Each label is one frame showing the same body, starting at the frame about to be pushed:
        // regular 0, highlight 1, pressed 2.
        for (const char* label : { "regular", "highlight", "pressed" }) {
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ ImageRecord(&body, 0, 0) });
        }
        world.AddAnim("images/lab/button_done.m5k", MakeBakedTemplate(std::move(frames), std::move(labels)));
        // The saturate pass copies the screen into the application's
        // full-screen target; the application owns it.
        world.app->mFullscreenTarget = new Image(world.device);
        world.app->mFullscreenTarget->InitRenderTarget(1024, 768, false);

        // The backdrop goes in before the dialog and counts every press that reaches it.
        backdrop.Resize(0, 0, 1024, 768);
        manager.AddWidget(&backdrop);
        // The dialog is on the heap so tests can remove and replace it; the destructor deletes it
        // only while the pointer is set.
        dialog = new MyDialog(kDialogId, u"Really?", 0, &listener);
        manager.AddWidget(dialog);
    }
    ~DialogTest() override
    {
        if (dialog) {
            manager.RemoveWidget(dialog);
            delete dialog;
        }
        manager.RemoveWidget(&backdrop);
    }

    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    // A left click at the screen point.
    void Click(int x, int y)
    {
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, kMouseLeft, 1);
        manager.MouseUp(x, y, kMouseLeft);
    }
    // Clicks 10,10 inside the widget's absolute corner, well within a 100 x 40 button.
    void Click(AppLib::Widget* button)
    {
        const Point at = button->GetAbsPos();
        Click(static_cast<int>(at.x) + 10, static_cast<int>(at.y) + 10);
    }
    // Character 13 is carriage return, the Enter key.
    void Enter() { manager.KeyChar(13); }

    GameWorld world;
    AppLib::WidgetManager& manager;
    std::vector<FontText> texts;
    Image* panelPicture = nullptr;
    Image body { world.device };
    Backdrop backdrop;
    NotingListener listener;
    MyDialog* dialog = nullptr;
};

TEST_F(DialogTest, APanelWithYesAndNoFocusedOnNoTakesTheMouse)
{
    // Buttons are placed symmetrically in the 512-wide panel: yes spans x 78 to 178, no spans 334
    // to 434, leaving 78 on each outer side.
    EXPECT_EQ(BoxOf(dialog->GetRect()), Box(256, 38, 512, 384));
    EXPECT_EQ(dialog->mId, kDialogId);
    ASSERT_NE(dialog->mYesButton, nullptr);
    ASSERT_NE(dialog->mNoButton, nullptr);
    EXPECT_EQ(BoxOf(dialog->mYesButton->GetRect()), Box(78, 287, kButtonWidth, kButtonHeight));
    EXPECT_EQ(BoxOf(dialog->mNoButton->GetRect()), Box(334, 287, kButtonWidth, kButtonHeight));
    EXPECT_EQ(dialog->mYesButton->mId, MyDialog::kYesButtonId);
    EXPECT_EQ(dialog->mNoButton->mId, MyDialog::kNoButtonId);
    EXPECT_EQ(dialog->mYesButton->mLabel, u"YES");
    EXPECT_EQ(dialog->mNoButton->mLabel, u"NO");
    EXPECT_EQ(dialog->mYesButton->mFocusRight, dialog->mNoButton);
    EXPECT_EQ(dialog->mNoButton->mFocusLeft, dialog->mYesButton);
    EXPECT_EQ(manager.mFocusWidget, dialog->mNoButton);
    EXPECT_EQ(TabRound(manager), std::vector<AppLib::Widget*> { dialog->mYesButton }) << "Tab goes between the two";
    EXPECT_EQ(manager.GetModalWidget(), dialog);
    EXPECT_EQ(dialog->mState, MyDialog::kOpening);
    EXPECT_EQ(dialog->mResult, -1);
}

// Each way of answering: ignored while the dialog pops in, taken once it
// is open, reported once it has shrunk away; a second answer meanwhile
// changes nothing.
TEST_F(DialogTest, AnAnswerCountsOnlyOnceOpenAndIsReportedOnceClosed)
{
    // Enter answers with the focused No button; clicking Yes answers Yes.
    const struct {
        const char* how;
        int result;
    } cases[] = { { "enter", MyDialog::kNoButtonId }, { "click yes", MyDialog::kYesButtonId } };
    for (const auto& c : cases) {
        // The first pass replaces the fixture's dialog, so each case starts from a new one.
        if (dialog) {
            manager.RemoveWidget(dialog);
            delete dialog;
        }
        listener.done.clear();
        dialog = new MyDialog(kDialogId, u"Really?", 0, &listener);
        manager.AddWidget(dialog);
        const auto answer = [&] {
            if (std::string(c.how) == "enter")
                Enter();
            else
                Click(dialog->mYesButton);
        };

        // 10 then 23 updates stay opening and the 34th opens, so the answer given after update 10
        // is dropped, not queued.
        Update(10);
        answer();
        EXPECT_EQ(dialog->mState, MyDialog::kOpening) << c.how;
        EXPECT_EQ(dialog->mResult, -1) << c.how;
        Update(23);
        EXPECT_EQ(dialog->mState, MyDialog::kOpening) << c.how;
        Update();
        EXPECT_EQ(dialog->mState, MyDialog::kOpen) << "open on update 34";
        EXPECT_EQ(dialog->mTime, 1.0f);

        // An answer once the dialog is open sets the result and starts closing at once.
        answer();
        EXPECT_EQ(dialog->mState, MyDialog::kClosing) << c.how;
        EXPECT_EQ(dialog->mResult, c.result);
        Update(5);
        Click(dialog->mYesButton);
        Enter();
        EXPECT_EQ(dialog->mResult, c.result) << "the first answer stands";
        // 5 plus 28 updates of closing pass with no report; the 34th reports, so closing lasts as
        // long as opening.
        Update(28);
        EXPECT_TRUE(listener.done.empty()) << c.how;
        EXPECT_FALSE(dialog->mDone);
        Update();
        EXPECT_EQ(listener.done, (std::vector<std::pair<int, int>> { { kDialogId, c.result } })) << c.how;
        EXPECT_TRUE(dialog->mDone);
        EXPECT_EQ(dialog->mState, MyDialog::kClosed);
        Update(10);
        EXPECT_EQ(listener.done.size(), 1u) << "once";
        // A closed dialog stays modal until the manager removes it.
        EXPECT_EQ(manager.GetModalWidget(), dialog) << "modal until removed";
    }
}

TEST_F(DialogTest, NoPressReachesTheWidgetsBelowUntilTheDialogIsRemoved)
{
    // 20,700 lies outside the panel (x 256 to 768, y 38 to 422); 300,60 lies inside it but on no
    // button.
    const auto pressEverywhere = [&] {
        Click(20, 700);
        Click(300, 60);
    };
    pressEverywhere();
    Update(34);
    pressEverywhere();
    Click(dialog->mNoButton);
    ASSERT_EQ(dialog->mState, MyDialog::kClosing);
    pressEverywhere();
    Update(34);
    ASSERT_EQ(dialog->mState, MyDialog::kClosed);
    pressEverywhere();
    EXPECT_EQ(backdrop.presses, 0);

    // Removing the dialog frees the modal slot; the pointer is cleared so the destructor does not
    // delete it again.
    manager.RemoveWidget(dialog);
    EXPECT_EQ(manager.GetModalWidget(), nullptr);
    delete dialog;
    dialog = nullptr;
    Click(20, 700);
    EXPECT_EQ(backdrop.presses, 1);
}

TEST_F(DialogTest, HalfwayTheSceneIsHalfGreyAndThePanelAlreadyOpaque)
{
    // Time, fade and scale are set directly, skipping the updates that would reach them.
    dialog->mTime = 0.5f;
    dialog->mFade = 0.5f;
    dialog->mScale = 1.0f;
    Image* screen = world.device->GetRenderTarget();
    // An origin of 7,9 is set before drawing so the test can check that DrawAll leaves origin,
    // render target and colour as it found them.
    world.device->Translate(7, 9);
    world.device->ClearLog();
    // Translating by the dialog's position before DrawAll and back afterwards draws it where the
    // manager would.
    world.device->Translate(dialog->mX, dialog->mY);
    dialog->DrawAll(world.device);
    world.device->Translate(-dialog->mX, -dialog->mY);

    EXPECT_EQ(world.device->mOriginX, 7);
    EXPECT_EQ(world.device->mOriginY, 9);
    EXPECT_EQ(world.device->GetRenderTarget(), screen);
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);

    EXPECT_EQ(world.device->CallsOf("CopyRenderTargetToImage").size(), 1u) << "the saturate pass";
    // Pixel constant 2 carries the fade, 0.5, in all four channels.
    EXPECT_EQ(world.device->PixelConstant(2), std::vector<float>({ 0.5f, 0.5f, 0.5f, 0.5f }));
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(BoxOf(fills[0].destination), Box(0, 0, 1024, 768));
    EXPECT_EQ(fills[0].color, 0x46000000u) << "black at alpha 70";
    EXPECT_EQ(fills[0].originX, 0);

    // The panel is drawn into shared target 0 at its own 512 x 384 size, then stretched onto the
    // screen at 256,38.
    const std::vector<DeviceCall> targets = world.device->CallsOf("GetSharedRenderTarget");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].intValue, 0);
    EXPECT_EQ(targets[0].x, 512);
    EXPECT_EQ(targets[0].y, 384);
    Image* panel = targets[0].image;
    const std::vector<DeviceCall> boxes = world.device->CallsOf("DrawImageBoxRect");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].image, panelPicture);
    EXPECT_EQ(BoxOf(boxes[0].destination), Box(0, 0, 512, 384));
    const std::vector<DeviceCall> shown = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].image, panel);
    EXPECT_EQ(shown[0].color, 0xFFFFFFFFu) << "opaque from halfway";
    EXPECT_EQ(BoxOf(shown[0].destination), Box(256, 38, 512, 384));

    // Into the panel's target and back, in that order.
    std::vector<Image*> order;
    // Render target switches are kept with their image and panel draws as null, so the last four
    // entries must be: panel target, panel picture, screen, stretched panel.
    for (const DeviceCall& call : world.device->calls) {
        if (call.op == "SetRenderTarget" || call.op == "DrawImageBoxRect" || call.op == "DrawImageStretched")
            order.push_back(call.op == "SetRenderTarget" ? call.image : nullptr);
    }
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[order.size() - 4], panel);
    EXPECT_EQ(order[order.size() - 3], nullptr) << "the panel picture";
    EXPECT_EQ(order[order.size() - 2], screen);
    world.device->Translate(-7, -9);
}

TEST_F(DialogTest, TheTextLiesInTheUpperPanelAndThePanelScalesAboutItsCentre)
{
    // At scale 0.5 the panel keeps its centre: 256 + 512 / 2 = 512 and 38 + 384 / 2 = 230, and 384
    // + 256 / 2 = 512, 134 + 192 / 2 = 230.
    dialog->mTime = 0.1f;
    dialog->mScale = 0.5f;
    world.device->ClearLog();
    dialog->DrawAll(world.device);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Really?");
    // The clip is in panel coordinates and centred across it: 30 + 452 + 30 = 512.
    EXPECT_EQ(BoxOf(texts[0].clip), Box(30, 76, 452, 153));
    const std::vector<DeviceCall> shown = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BoxOf(shown[0].destination), Box(384, 134, 256, 192));
    // Time 0.1 gives alpha 0.2 x 255 = 51.
    EXPECT_EQ(shown[0].color >> 24, 51u) << "twice the progress";

    // Once closed, neither the backdrop fill nor the saturate copy is drawn.
    dialog->mState = MyDialog::kClosed;
    world.device->ClearLog();
    dialog->DrawAll(world.device);
    EXPECT_TRUE(world.device->CallsOf("FillRect").empty()) << "no backdrop once closed";
    EXPECT_TRUE(world.device->CallsOf("CopyRenderTargetToImage").empty());
}

// Without its font the dialog shows its panel and buttons, but no text.
class DialogWithoutFontTest : public DialogTest {
protected:
    // Passing false registers no font, which leaves the dialog's mFont null.
    DialogWithoutFontTest()
        : DialogTest(false)
    {
    }
};

TEST_F(DialogWithoutFontTest, DrawsNoText)
{
    EXPECT_EQ(dialog->mFont, nullptr);
    world.device->ClearLog();
    dialog->DrawAll(world.device);
    EXPECT_TRUE(texts.empty());
    // Without a font the panel picture is still drawn, once.
    EXPECT_EQ(world.device->CallsOf("DrawImageBoxRect").size(), 1u);
}

} // namespace
