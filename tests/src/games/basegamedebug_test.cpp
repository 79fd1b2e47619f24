// The playing field's developer read-outs, read from the world's graphics
// device call log: the diagnostics page, the debug text, the panel of one
// object, and the debug views over the world while the application's
// draw-debug switch is on.

#include "src/games/basegame.h"

#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Resource name under which the fixture registers the 8-by-12 fixed font; the object panel and the
// debug text look up their font by this name.
constexpr const char* kDebugFont = "FONT_DEBUG_SMALL";
// Resource name of the 10-by-16 fixed font; the diagnostics page looks up its font by this name.
constexpr const char* kConsoleFont = "FONT_CONSOLE";

// Packs a colour the way the device log stores it, so expected colours compare directly with
// call.color; alpha defaults to opaque 255.
uint32_t Packed(int r, int g, int b, int a = 255)
{
    return Color(r, g, b, a).ToInt();
}

// Flattens a rectangle to x, y, width, height so gtest can compare it with a literal list and
// print it on failure.
std::vector<int> Box(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// A text drawn: what, where, in which colour.
struct Text {
    std::u16string text;
    int x;
    int y;
    uint32_t color;

    bool operator==(const Text& other) const
    {
        return text == other.text && x == other.x && y == other.y && color == other.color;
    }
};

// Lets gtest print a mismatched Text readably: the string as UTF-8, its position and the colour in
// hex. It switches the stream back to decimal afterwards so later output is unaffected.
std::ostream& operator<<(std::ostream& out, const Text& text)
{
    return out << '"' << WStringToUtf8(text.text) << "\" at " << text.x << ',' << text.y << " colour "
               << std::hex << text.color << std::dec;
}

class BoardDebugTest : public BoardTest {
protected:
    // The fonts are there unless a test takes them away.
    BoardDebugTest()
    {
        // The panel's line step of 14 is built from this font's 12 plus a gap of 2.
        world.resources->AddLoadedFont(kDebugFont, std::make_unique<FixedFont>(8, 12));
        world.resources->AddLoadedFont(kConsoleFont, std::make_unique<FixedFont>(10, 16));
    }

    // Re-registers both names with null fonts, so every lookup finds no font and the drawing code
    // has to cope without text.
    void WithoutFonts()
    {
        world.resources->AddLoadedFont(kDebugFont, nullptr);
        world.resources->AddLoadedFont(kConsoleFont, nullptr);
    }

    // Collects each DrawString in log order, so a test can compare the whole sequence of texts and
    // positions at once.
    std::vector<Text> Texts() const
    {
        std::vector<Text> texts;
        for (const DeviceCall& call : device.CallsOf("DrawString"))
            texts.push_back({ call.text, call.x, call.y, call.color });
        return texts;
    }
    bool Drew(const std::u16string& text) const
    {
        const std::vector<Text> texts = Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const Text& drawn) { return drawn.text == text; });
    }

    // Bound to the world's recording device, so every draw call in these tests lands in the log
    // that Texts() and CallsOf() read.
    RecordingGraphicsDevice& device = *world.device;
};

// ---------------------------------------------------------------------------
// The object panel

TEST_F(BoardDebugTest, TheObjectPanelListsTheObjectBesideThePoint)
{
    ProbeObject object;
    object.mClassName = "probe";
    // Flags are shown as eight hex digits, so 0x20001 reads "00020001" on the panel.
    object.mFlags = 0x20001;
    object.mCollideFlags = 0x4;
    object.mDamageFlags = 0x10;
    object.SetHitPoints(12);
    object.SetZOrder(7);
    object.mCollisionType = 3;
    // Coordinates are shown with one decimal, so 12.34, 40.56 reads "12.3,40.6".
    object.SetPosXY(12.34f, 40.56f);
    object.mRadius = 7.5f;
    // With the point at (100, 300) the panel's outer box sits 30 right and 15 up, at (130, 285).
    // The inner black box is inset by 4 to (134, 289), and the text origin lies 2 further in, at
    // (136, 291).
    board.DrawObjectDebugInfo(&device, &object, 100, 300);

    const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(Box(fills[0].destination), (std::vector<int> { 130, 285, 200, 250 }));
    EXPECT_EQ(fills[0].color, Packed(200, 200, 200));
    EXPECT_EQ(Box(fills[1].destination), (std::vector<int> { 134, 289, 192, 242 }));
    EXPECT_EQ(fills[1].color, Packed(0, 0, 0));

    // Lines 14 apart (the line spacing 12 and the gap 2), starting one line
    // below the text origin (136, 291); values half the panel's width right
    // of the labels.
    const std::vector<std::pair<std::u16string, std::u16string>> lines = {
        { u"name:", u"probe" },
        { u"id:", StringToWString(std::to_string(object.mId)) },
        { u"flags:", u"00020001" },
        { u"collideflags:", u"00000004" },
        { u"damageflags:", u"00000010" },
        { u"cancollide:", u"TRUE" },
        { u"hp:", u"12" },
        { u"zorder:", u"7" },
        { u"coll type:", u"???" },
        { u"coll pos:", u"12.3,40.6" },
        { u"coll radius:", u"7.5" },
    };
    std::vector<Text> expected;
    const uint32_t white = Packed(255, 255, 255);
    for (size_t k = 0; k < lines.size(); ++k) {
        const int y = 291 + 12 + static_cast<int>(k) * 14;
        expected.push_back({ lines[k].first, 136, y, white });
        expected.push_back({ lines[k].second, 236, y, white });
    }
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(device.CallsOf("DrawString").at(0).font, world.app->GetFont(kDebugFont));
    // The device colour is left white after the panel is drawn.
    EXPECT_EQ(device.GetColor().ToInt(), white);
}

// The board is 1024 by 768, and the panel normally starts at (x + 30, y - 15).
TEST_F(BoardDebugTest, ThePanelStaysOnTheBoard)
{
    ProbeObject object;
    const struct {
        int x;
        int y;
        std::vector<int> panel;
    } cases[] = {
        { 100, 300, { 130, 285, 200, 250 } },
        // Its right edge would reach the board's: it goes 50 left of the
        // point.
        { 793, 300, { 823, 285, 200, 250 } },
        { 794, 300, { 544, 285, 200, 250 } },
        { 900, 300, { 650, 285, 200, 250 } },
        // Its bottom would reach the board's: it rises to end there.
        { 100, 532, { 130, 517, 200, 250 } },
        { 100, 600, { 130, 518, 200, 250 } },
        { 900, 700, { 650, 518, 200, 250 } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.x) + "," + std::to_string(test.y));
        device.ClearLog();
        board.DrawObjectDebugInfo(&device, &object, test.x, test.y);
        EXPECT_EQ(Box(device.CallsOf("FillRect").at(0).destination), test.panel);
    }
}

TEST_F(BoardDebugTest, TheCollisionTypesAreNamed)
{
    ProbeObject object;
    const std::pair<int, std::u16string> cases[]
        = { { 0, u"NONE" }, { 1, u"RADIAL" }, { 2, u"POLY" }, { 3, u"???" }, { -1, u"???" } };
    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(type);
        object.mCollisionType = type;
        device.ClearLog();
        board.DrawObjectDebugInfo(&device, &object, 100, 300);
        // Texts alternate label and value. Index 17 is therefore the value of the ninth line,
        // "coll type", and index 11 is the value of the sixth line, "cancollide", which reads
        // FALSE only for type 0.
        EXPECT_EQ(Texts().at(17).text, name);
        EXPECT_EQ(Texts().at(11).text, type == 0 ? u"FALSE" : u"TRUE");
    }
}

// A missing font used to be asked for its line spacing all the same.
TEST_F(BoardDebugTest, WithoutItsFontThePanelIsDrawnWithoutText)
{
    WithoutFonts();
    ProbeObject object;
    // The colour is set to something other than white beforehand, so the check below proves the
    // panel itself resets the colour to white even without text.
    device.SetColorRGB(1, 2, 3);
    device.ClearLog();
    board.DrawObjectDebugInfo(&device, &object, 100, 300);
    EXPECT_EQ(device.Ops(), (std::vector<std::string> { "FillRect", "FillRect" }));
    EXPECT_EQ(device.GetColor().ToInt(), Packed(255, 255, 255));

    // Nor is anything drawn for no object.
    device.ClearLog();
    // A null object draws nothing at all, not even the frame.
    board.DrawObjectDebugInfo(&device, nullptr, 100, 300);
    EXPECT_TRUE(device.calls.empty());
}

// ---------------------------------------------------------------------------
// The diagnostics page

TEST_F(BoardDebugTest, TheDiagnosticsShowLevelWaveAndFrameRate)
{
    // The wave is padded after its label, so wave 7 reads "WAVE:  7". The frame rate comes from
    // the fake system.
    world.Profile().SetWaveNum(7);
    world.fakes.system.fps = 58;
    const struct {
        int level;
        int sublevel;
        std::u16string line;
    } cases[] = {
        { 0, 0, u"LEVEL: 1-1" },
        { 2, 3, u"LEVEL: 3-4" },
    };
    for (const auto& test : cases) {
        // Level and sublevel are stored zero-based and shown one-based: 2 and 3 read "3-4".
        board.mLevelNum = test.level;
        board.mSublevelNum = test.sublevel;
        device.ClearLog();
        board.DrawDiagnostics(&device);

        const std::vector<DeviceCall> fills = device.CallsOf("FillRectR");
        ASSERT_EQ(fills.size(), 1u);
        // The box ends at 819 + 204 = 1023. The text starts 10 in, at x 829, with lines at y 20,
        // 40 and 60.
        EXPECT_EQ(Box(fills[0].destination), (std::vector<int> { 819, 0, 204, 76 }));
        // The box is black at alpha 230, drawn with FillRectR, unlike the panel's FillRect.
        EXPECT_EQ(fills[0].color, Packed(0, 0, 0, 230));
        const uint32_t yellow = Packed(255, 255, 0);
        EXPECT_EQ(Texts(),
            (std::vector<Text> { { test.line, 829, 20, yellow }, { u"WAVE:  7", 829, 40, yellow },
                { u"FPS:   58", 829, 60, yellow } }));
        EXPECT_EQ(device.CallsOf("DrawString").at(0).font, world.app->GetFont(kConsoleFont));
        EXPECT_EQ(device.GetColor().ToInt(), Packed(255, 255, 255));
    }
}

TEST_F(BoardDebugTest, WithoutItsFontTheDiagnosticsBoxIsDrawnWithoutText)
{
    WithoutFonts();
    device.ClearLog();
    board.DrawDiagnostics(&device);
    EXPECT_EQ(device.Ops(), (std::vector<std::string> { "FillRectR" }));
    EXPECT_EQ(device.GetColor().ToInt(), Packed(255, 255, 255));
}

TEST_F(BoardDebugTest, TabWithTheCheatKeysShowsTheBoardsPage)
{
    AppLib::GameApp& app = *world.app;
    app.mDebugKeys = true;
    // The board must be registered as one of the application's diagnostics pages. It is cast to
    // the base pointer type so that find can compare it.
    const auto page = std::find(app.mDiagnosticsScreens.begin(), app.mDiagnosticsScreens.end(),
        static_cast<AppLib::DiagnosticsScreen*>(&board));
    ASSERT_NE(page, app.mDiagnosticsScreens.end());
    app.DrawOverlay(&device);
    // Before the board's page is selected, the overlay does not show the board's level line.
    EXPECT_FALSE(Drew(u"LEVEL: 1-1"));
    // Key code 9 is Tab. Each press steps the selected page until it reaches the board's index.
    // ASSERT_TRUE stops the loop if a press is not handled, so it cannot spin forever.
    while (app.mSelectedDiagnostics != page - app.mDiagnosticsScreens.begin())
        ASSERT_TRUE(app.HandleDebugKey(9));
    app.DrawOverlay(&device);
    EXPECT_TRUE(Drew(u"LEVEL: 1-1"));
}

// ---------------------------------------------------------------------------
// The debug text

class BoardDebugTextTest : public BoardDebugTest {
protected:
    BoardDebugTextTest()
    {
        // The view's left edge at 300, drawn in camera space.
        board.mCameraPos = { 812, 384 };
        // The camera at x 812 with a 1024-wide view puts the left edge at 812 - 512 = 300.
        // Translating by -300 makes world x 300 land on screen x 0.
        device.Translate(-300, 0);
    }
    // Undoes the constructor's translation so the shared device's origin is restored after each
    // test.
    ~BoardDebugTextTest() override { device.Translate(300, 0); }

    void AddPlayer()
    {
        // The player sits at (640.3, 512.5), which the debug text reports with one decimal.
        auto* player = new TestPlayer();
        player->SetPosXY(640.3f, 512.5f);
        board.mPlayer = player;
        board.AddObject(player, true);
    }
    std::vector<std::vector<int>> Lines() const
    {
        std::vector<std::vector<int>> lines;
        for (const DeviceCall& call : device.CallsOf("DrawLine")) {
            // Every ground line is expected to be opaque yellow.
            EXPECT_EQ(call.color, Packed(255, 255, 0, 255));
            lines.push_back({ call.x, call.y, call.x2, call.y2 });
        }
        return lines;
    }
    // Pad 1's state as the debug text formats it: sticks with two decimals and buttons as eight
    // hex digits.
    const std::u16string kPadLine = u"JOYSTICK #1:  LSTICK 0.50,-0.25   RSTICK 0.00,1.00   BUTTONS 00000030";
};

TEST_F(BoardDebugTextTest, TheDebugTextShowsGroundPlayerButtonsPadAndStamp)
{
    AddPlayer();
    // With both mouse buttons held, both LEFT and RIGHT are drawn.
    board.mLeftMouseHeld = true;
    board.mRightMouseHeld = true;
    JoystickState pad;
    pad.mLeftX = 0.5f;
    pad.mLeftY = -0.25f;
    pad.mRightY = 1.0f;
    pad.mButtons = 0x30;
    world.SetPad(1, pad);
    board.DrawDebugInfo(&device);

    // The ground line across the view.
    EXPECT_EQ(Lines(), (std::vector<std::vector<int>> { { 300, 590, 1324, 590 } }));
    // The player's texts at fixed places on the screen, whatever the
    // origin; the pad's line and the stamp where the caller draws.
    const std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const uint32_t green = Packed(0, 255, 0);
    const uint32_t white = Packed(255, 255, 255);
    EXPECT_EQ(texts[0], (Text { u"KREL AT 640.3,512.5", 812, 38, green }));
    EXPECT_EQ(texts[1], (Text { u"LEFT", 709, 76, green }));
    EXPECT_EQ(texts[2], (Text { u"RIGHT", 914, 76, green }));
    EXPECT_EQ(texts[3], (Text { kPadLine, 102, 614, white }));
    // The build stamp varies, so only its "VER " start, its " - " separator, its y of 19 and its
    // colour are checked.
    EXPECT_EQ(texts[4].text.rfind(u"VER ", 0), 0u);
    EXPECT_NE(texts[4].text.find(u" - "), std::u16string::npos);
    EXPECT_EQ(texts[4].y, 19);
    EXPECT_EQ(texts[4].color, white);
    for (const DeviceCall& call : device.CallsOf("DrawString"))
        EXPECT_EQ(call.font, world.app->GetFont(kDebugFont));
    EXPECT_EQ(device.GetColor().ToInt(), white);
}

TEST_F(BoardDebugTextTest, EachPartShowsOnlyWhenThereIsSomethingToShow)
{
    const struct {
        const char* name;
        bool underwater;
        bool player;
        int activePad;
        bool groundLine;
        std::vector<std::u16string> texts;
    } cases[] = {
        { "no player, no pad", false, false, -1, true, {} },
        { "under water", true, false, -1, false, {} },
        { "a pad", true, false, 1, false, { u"JOYSTICK" } },
        { "a player, no button held", false, true, -1, true, { u"KREL AT" } },
    };
    JoystickState pad;
    pad.mLeftX = 0.5f;
    pad.mLeftY = -0.25f;
    pad.mRightY = 1.0f;
    pad.mButtons = 0x30;
    world.SetPad(1, pad, false);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        board.underwater = test.underwater;
        // The player is added on the first case that needs one and then stays on the board.
        if (test.player && !board.mPlayer)
            AddPlayer();
        // An active pad of -1 means no pad is shown, even though pad 1 has a state.
        world.fakes.system.GetJoystickManager()->mActivePad = test.activePad;
        device.ClearLog();
        board.DrawDebugInfo(&device);

        // Under water no ground line is drawn.
        EXPECT_EQ(device.CallsOf("DrawLine").size(), test.groundLine ? 1u : 0u);
        // Every text but the build stamp, by its start.
        std::vector<std::u16string> starts;
        for (const Text& text : Texts()) {
            if (text.text.rfind(u"VER ", 0) != 0)
                starts.push_back(text.text.substr(0, text.text.find_first_of(u" #", 5)));
        }
        EXPECT_EQ(starts, test.texts);
        // The build stamp is drawn last in every case.
        EXPECT_EQ(Texts().back().text.rfind(u"VER ", 0), 0u);
    }
}

TEST_F(BoardDebugTextTest, WithoutItsFontOnlyTheGroundLineShows)
{
    WithoutFonts();
    AddPlayer();
    // Even with a player and an active pad, missing fonts leave only the ground line.
    world.fakes.system.GetJoystickManager()->mActivePad = 0;
    device.ClearLog();
    board.DrawDebugInfo(&device);
    EXPECT_EQ(device.Ops(), (std::vector<std::string> { "DrawLine" }));
}

// ---------------------------------------------------------------------------
// The debug views over the world

// One debug overlay drawn: by which object, at which drawing origin.
struct DebugDraw {
    const GameObject* object;
    int originX;
};

// An object that notes its debug overlays, then draws them.
template <typename Base> class DebugNoting : public Base {
public:
    explicit DebugNoting(std::vector<DebugDraw>* log)
        : mLog(log)
    {
    }
    void DrawDebug(IGraphicsDevice* device) override
    {
        // Records the origin before delegating, so a test can tell whether the overlay was drawn
        // in camera space or screen space.
        mLog->push_back({ this, device->mOriginX });
        Base::DrawDebug(device);
    }

private:
    std::vector<DebugDraw>* mLog;
};

// A sublevel whose only layer is "krel", so the world is drawn but nothing else.
std::map<std::string, std::string> WorldLayerContent()
{
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"debug\">\n"
        "  <sublevel game=\"BaseGame\" folder=\"images/test/debug\">\n"
        "    <layer name=\"krel\" />\n"
        "  </sublevel>\n"
        "</level>\n" } };
}

class BoardDebugViewTest : public ::testing::Test {
protected:
    BoardDebugViewTest()
    {
        world.resources->AddLoadedFont(kDebugFont, std::make_unique<FixedFont>(8, 12));
        board.mLevelFolder = "images/test/debug/";
        // Builds the board's layers from the sublevel content passed to world.
        board.CreateLayers();
        board.mCameraPos = { 812, 384 };
        lower = Add(10, "lower");
        upper = Add(30, "upper");
        // Offscreen and dead objects stay on the board, yet the first test expects neither to
        // appear among the overlays.
        Add(30, "offscreen")->mOnScreen = false;
        Add(30, "dead")->SetDead(true);
        auto* player = new DebugNoting<TestPlayer>(&drawn);
        player->mCollisionType = GameObject::COLLISION_NONE;
        board.mPlayer = player;
        board.AddObject(player, true);
        // The pointer position is in screen coordinates. With the view's left edge at world x 300,
        // screen x 52 is world x 352, within 20 of both lower at 351 and upper at 353.
        world.app->mWidgetManager->mLastMouseX = 52;
        world.app->mWidgetManager->mLastMouseY = 402;
    }

    // A round object of radius 20 round (350 + z-order / 10, 400) in the
    // world: under the pointer at (52, 402) on the screen.
    GameObject* Add(int zOrder, const std::string& name)
    {
        // Each object logs its debug draws into drawn, which Drawn() reads back in order.
        auto* object = new DebugNoting<ProbeObject>(&drawn);
        object->mClassName = name;
        object->SetZOrder(zOrder);
        object->mCollisionType = GameObject::COLLISION_RADIAL;
        object->mRadius = 20.0f;
        // A z-order of 10 puts lower at world x 351, and 30 puts upper at 353.
        object->SetPosXY(350.0f + static_cast<float>(zOrder) / 10.0f, 400.0f);
        board.AddObject(object, true);
        return object;
    }
    std::vector<const GameObject*> Drawn() const
    {
        std::vector<const GameObject*> objects;
        for (const DebugDraw& draw : drawn)
            objects.push_back(draw.object);
        return objects;
    }
    // The text drawn after the label.
    std::u16string ValueOf(const std::u16string& label) const
    {
        const std::vector<DeviceCall> texts = device.CallsOf("DrawString");
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            if (texts[i].text == label)
                return texts[i + 1].text;
        }
        // When the label is missing, a readable marker is returned so the failure shows which
        // label was absent.
        return u"(no " + label + u")";
    }
    // The panel's frame, if drawn.
    std::vector<DeviceCall> Panels() const
    {
        std::vector<DeviceCall> panels;
        for (const DeviceCall& fill : device.CallsOf("FillRect")) {
            // Only fills of the panel's 200-by-250 size count, so other fills from the debug views
            // are ignored.
            if (fill.destination.width == 200 && fill.destination.height == 250)
                panels.push_back(fill);
        }
        return panels;
    }

    BoardWorld world { WorldLayerContent() };
    TestBoard& board = *world.board;
    RecordingGraphicsDevice& device = *world.device;
    std::vector<DebugDraw> drawn;
    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
};

TEST_F(BoardDebugViewTest, OnlyWhileTheSwitchIsOnTheWorldShowsItsDebugViews)
{
    // With the draw-debug switch off, no overlay, ground line or panel appears.
    board.Draw(&device);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(device.CallsOf("DrawLine").empty());
    EXPECT_TRUE(Panels().empty());

    AppLib::GameApp::SetDrawDebug(true);
    device.ClearLog();
    board.Draw(&device);

    // Every object linked for drawing, then the player, in camera space.
    EXPECT_EQ(Drawn(), (std::vector<const GameObject*> { lower, upper, board.mPlayer }));
    for (const DebugDraw& draw : drawn)
        EXPECT_EQ(draw.originX, -300);
    // The debug text: its ground line across the view.
    bool groundLine = false;
    for (const DeviceCall& line : device.CallsOf("DrawLine"))
        groundLine
            = groundLine || (line.y == 590 && line.x == 300 && line.x2 == 1324 && line.originX == -300);
    EXPECT_TRUE(groundLine);
    // The panel of the topmost object under the pointer, beside the
    // pointer on the screen.
    const std::vector<DeviceCall> panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    // The pointer at (52, 402) places the panel at (52 + 30, 402 - 15) = (82, 387), at origin 0,
    // in screen space.
    EXPECT_EQ(Box(panels[0].destination), (std::vector<int> { 82, 387, 200, 250 }));
    EXPECT_EQ(panels[0].originX, 0);
    // Both objects lie under the pointer, and the higher z-order, upper, is the one shown.
    EXPECT_EQ(ValueOf(u"name:"), u"upper");
    // The origin is back at 0, 0 after drawing.
    EXPECT_EQ(device.mOriginX, 0);
    EXPECT_EQ(device.mOriginY, 0);
    // The switch is global to the application, so it is turned off again for later tests.
    AppLib::GameApp::SetDrawDebug(false);
}

TEST_F(BoardDebugViewTest, ThePanelShowsOnlyOverAnObject)
{
    AppLib::GameApp::SetDrawDebug(true);
    const struct {
        int mouseX;
        int mouseY;
        const char* shown;
    } cases[] = {
        { 52, 402, "upper" },
        // Inside the lower object only.
        { 31, 400, "lower" },
        { 500, 100, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mouseX);
        world.app->mWidgetManager->mLastMouseX = test.mouseX;
        world.app->mWidgetManager->mLastMouseY = test.mouseY;
        device.ClearLog();
        board.Draw(&device);
        EXPECT_EQ(Panels().size(), test.shown ? 1u : 0u);
        if (test.shown) {
            EXPECT_EQ(ValueOf(u"name:"), StringToWString(test.shown));
        }
    }
    AppLib::GameApp::SetDrawDebug(false);
}

} // namespace
