/*
 * Drives AppLib::Console through KeyChar, KeyDown, Printf, ExecuteCommand, Update and Draw, and
 * inspects members such as mOutputLines, mInputLine, mHistory and mListeners. A submitted line is
 * echoed and, unless empty, stored in history. It is then split into words that honour double
 * quotes, and handled by the built-in help and version commands or offered to listeners from
 * highest priority down until one accepts it. gConsole follows the most recently constructed
 * console. History round-trips through the system settings, and drawing is checked by a device
 * that logs its fill and text calls.
 */
#include "appframework/console.h"

#include "appframework/font.h"
#include "appframework/nullgraphicsdevice.h"
#include "appframework/platform/keys.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "widget_fixtures.h"

#include "support/fixed_font.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Console;

// Remembers the commands it was offered and prints its help line.
class RecordingListener : public Console::Listener {
public:
    // The log is held by reference and shared by every listener in a test, so the order of its
    // entries shows the order in which the listeners were asked.
    RecordingListener(std::string name, std::vector<std::string>& log, bool handles)
        : mName(std::move(name))
        , mLog(log)
        , mHandles(handles)
    {
    }
    // Brackets around each word make word boundaries and embedded spaces visible. The configured
    // flag then decides whether the command counts as handled.
    bool HandleCommand(const std::vector<std::string>& words) override
    {
        std::string line = mName + ":";
        for (const std::string& word : words)
            line += "[" + word + "]";
        mLog.push_back(line);
        return mHandles;
    }
    // Prints through gConsole, so the line only appears while a console is registered there.
    void PrintHelp() override { Console::Printf(AppLib::gConsole, "%s help", mName.c_str()); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
    bool mHandles;
};

class ConsoleTest : public ::testing::Test {
protected:
    // Types the text and presses Enter.
    void Enter(const std::string& text)
    {
        for (const char c : text)
            console.KeyChar(static_cast<char16_t>(c));
        // Character 13, carriage return, submits the typed line.
        console.KeyChar(13);
    }
    // Narrows each UTF-16 output line so tests can compare against plain std::string literals.
    std::vector<std::string> Output() const
    {
        std::vector<std::string> lines;
        for (const std::u16string& line : console.mOutputLines)
            lines.push_back(NarrowWString(line));
        return lines;
    }

    Console console;
    // Filled by the RecordingListener instances of a test.
    std::vector<std::string> offered;
};

TEST_F(ConsoleTest, IsTheProcessWideConsoleWhileItLives)
{
    EXPECT_EQ(AppLib::gConsole, &console);
    {
        // A second console takes over gConsole while it lives. Destroying it leaves gConsole null
        // rather than handing it back to the first console.
        Console second;
        EXPECT_EQ(AppLib::gConsole, &second);
    }
    EXPECT_EQ(AppLib::gConsole, nullptr);
}

TEST_F(ConsoleTest, PrintfToNoConsoleDoesNothing)
{
    Console::Printf(nullptr, "%d", 1);
    EXPECT_TRUE(console.mOutputLines.empty());
}

TEST_F(ConsoleTest, PrintfKeepsNewlinesAndCutsLongOutput)
{
    Console::Printf(&console, "a\nb%d", 7);
    // The embedded newline in the first call stays inside one stored line. This 3000-character
    // string comes out cut to 2047 characters.
    Console::Printf(&console, "%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(console.mOutputLines.size(), 2u);
    EXPECT_EQ(console.mOutputLines[0], u"a\nb7");
    EXPECT_EQ(console.mOutputLines[1].size(), 2047u);
}

TEST_F(ConsoleTest, QuotedWordsKeepTheirSpacesAndTheLineIsEchoedFirst)
{
    RecordingListener listener("L", offered, true);
    console.AddListener(&listener, 0);
    Enter("say \"hello world\"");
    EXPECT_EQ(Output(), std::vector<std::string> { "say \"hello world\"" });
    EXPECT_EQ(offered, std::vector<std::string> { "L:[say][hello world]" });
    // Submitting clears the input line and puts the cursor back at 0.
    EXPECT_TRUE(console.mInputLine.empty());
    EXPECT_EQ(console.mCursor, 0);
}

TEST_F(ConsoleTest, WordSplittingTable)
{
    RecordingListener listener("L", offered, true);
    console.AddListener(&listener, 0);
    // Runs of spaces make no empty words, and an empty quoted pair makes no word. Quotes join with
    // adjacent text into one word, and an unclosed quote runs to the end of the line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "a  b ", "L:[a][b]" },
        { "a \"\" b", "L:[a][b]" },
        { "x\"y z\"w", "L:[xy zw]" },
        { "open \"unterminated word", "L:[open][unterminated word]" },
    };
    for (const auto& [line, expected] : cases) {
        offered.clear();
        // The input line is set directly and ExecuteCommand is called, so no typing is involved.
        console.mInputLine = WidenString(line);
        console.ExecuteCommand();
        EXPECT_EQ(offered, std::vector<std::string> { expected }) << line;
    }
}

TEST_F(ConsoleTest, PercentSignsAreEchoedVerbatim)
{
    // Percent signs in the echoed line must not be treated as format directives. With no
    // listeners, the line ends in an unknown-command message naming its first word.
    Enter("say 100%s %d");
    EXPECT_EQ(Output().at(0), "say 100%s %d");
    EXPECT_EQ(Output().at(1), "Unknown command 'say'");
}

TEST_F(ConsoleTest, OnlySpacesAreStoredButRunNothing)
{
    RecordingListener listener("L", offered, true);
    console.AddListener(&listener, 0);
    // A line of only spaces is echoed and kept in history, but it yields no words, so no listener
    // is asked.
    Enter("   ");
    EXPECT_EQ(Output(), std::vector<std::string> { "   " });
    EXPECT_EQ(console.mHistory, std::vector<std::u16string> { u"   " });
    EXPECT_TRUE(offered.empty());
}

TEST_F(ConsoleTest, EmptyEnterEchoesButKeepsNoHistory)
{
    // An empty line still produces an empty output line.
    Enter("");
    EXPECT_EQ(Output(), std::vector<std::string> { "" });
    EXPECT_TRUE(console.mHistory.empty());
}

TEST_F(ConsoleTest, HelpPrintsVersionLineThenListenersByPriority)
{
    RecordingListener low("low", offered, false);
    RecordingListener high("high", offered, false);
    // Registration order is high then low, but help lists by priority: the built-in version line
    // first, then high, then low. Help itself is never offered to the listeners.
    console.AddListener(&high, 5);
    console.AddListener(&low, 1);
    Enter("help");
    EXPECT_EQ(Output(),
        (std::vector<std::string> {
            "help", "version - returns date/time version info", "high help", "low help" }));
    EXPECT_TRUE(offered.empty());
}

TEST_F(ConsoleTest, UpperCaseHelpIsOfferedToListeners)
{
    RecordingListener listener("L", offered, false);
    console.AddListener(&listener, 0);
    // The built-in help matches only lowercase. HELP therefore goes to the listeners, and when
    // none handles it the console reports it as unknown.
    Enter("HELP");
    EXPECT_EQ(offered, std::vector<std::string> { "L:[HELP]" });
    EXPECT_EQ(Output().back(), "Unknown command 'HELP'");
}

TEST_F(ConsoleTest, VersionPrintsTheBuildDateAndTime)
{
    Enter("version");
    ASSERT_EQ(Output().size(), 2u);
    // The date takes 11 characters, then " - " takes 3, then the time 8 and the newline 1, which
    // gives 23.
    const std::string line = Output()[1]; // "Mmm dd yyyy - hh:mm:ss\n"
    ASSERT_EQ(line.size(), 23u) << line;
    EXPECT_EQ(line.substr(11, 3), " - ");
    EXPECT_EQ(line.back(), '\n');
}

TEST_F(ConsoleTest, HighestPriorityIsAskedFirstAndTheFirstHandlerWins)
{
    RecordingListener a("a", offered, true);
    RecordingListener b("b", offered, true);
    RecordingListener c("c", offered, false);
    console.AddListener(&a, 1);
    console.AddListener(&b, 1); // equal priority: after a, so asked before it
    console.AddListener(&c, 2);
    Enter("go");
    // c has the highest priority and declines. b is asked next and handles the command, so a is
    // never asked.
    EXPECT_EQ(offered, (std::vector<std::string> { "c:[go]", "b:[go]" }));
}

TEST_F(ConsoleTest, AListenerAddedTwiceKeepsOnlyItsSecondRegistration)
{
    RecordingListener a("a", offered, false);
    RecordingListener b("b", offered, false);
    console.AddListener(&a, 5);
    console.AddListener(&b, 3);
    // Re-adding a replaces its earlier entry and stores its new priority. The list is kept in
    // ascending priority, so a at 1 sits before b at 3.
    console.AddListener(&a, 1);
    EXPECT_EQ(console.mListeners, (std::vector<Console::Listener*> { &a, &b }));
    EXPECT_EQ(a.mPriority, 1);
    console.RemoveListener(&a);
    // Adding a null listener leaves the list unchanged.
    console.AddListener(nullptr, 0);
    EXPECT_EQ(console.mListeners, std::vector<Console::Listener*> { &b });
}

TEST_F(ConsoleTest, TheLineLimitDropsTheOldestLine)
{
    // 10001 lines overflow the 10000-line limit by one, so "0" is dropped and "1" becomes the
    // oldest line.
    for (int i = 0; i < 10001; ++i)
        Console::Printf(&console, "%d", i);
    ASSERT_EQ(console.mOutputLines.size(), 10000u);
    EXPECT_EQ(console.mOutputLines.front(), u"1");
    EXPECT_EQ(console.mOutputLines.back(), u"10000");
}

TEST_F(ConsoleTest, EditingKeys)
{
    for (const char16_t c : std::u16string(u"abd"))
        console.KeyChar(c);
    // Left moves the cursor from 3 to 2, so the next character is inserted before 'd'.
    EXPECT_TRUE(console.KeyDown(Platform::KeyLeft));
    console.KeyChar(u'c');
    EXPECT_EQ(console.mInputLine, u"abcd");
    console.KeyDown(Platform::KeyRight);
    console.KeyDown(Platform::KeyRight);
    // The first Right moves the cursor to 4, and the second stays at the end. Backspace (8) then
    // removes 'd' and leaves the cursor at 3.
    console.KeyChar(8);
    EXPECT_EQ(console.mInputLine, u"abc");
    EXPECT_EQ(console.mCursor, 3);
    // Character 96 is reported as handled and 200 as not; neither changes the line.
    EXPECT_TRUE(console.KeyChar(96));
    EXPECT_FALSE(console.KeyChar(200));
    EXPECT_EQ(console.mInputLine, u"abc");
    // Five backspaces against three characters: the extra ones at position 0 leave the line empty.
    for (int i = 0; i < 5; ++i)
        console.KeyChar(8);
    EXPECT_EQ(console.mInputLine, u"");
    EXPECT_TRUE(console.KeyDown(Platform::KeyF1));
}

TEST_F(ConsoleTest, HistoryKeys)
{
    // Up with an empty history leaves the line empty.
    console.KeyDown(Platform::KeyUp);
    EXPECT_TRUE(console.mInputLine.empty());
    Enter("one");
    Enter("two");
    // Down at the newest position leaves the line as it is, which is empty here.
    console.KeyDown(Platform::KeyDown);
    EXPECT_TRUE(console.mInputLine.empty());
    console.KeyDown(Platform::KeyUp);
    EXPECT_EQ(console.mInputLine, u"two");
    // A recalled entry puts the cursor at its end.
    EXPECT_EQ(console.mCursor, 3);
    console.KeyDown(Platform::KeyUp);
    console.KeyDown(Platform::KeyUp);
    EXPECT_EQ(console.mInputLine, u"one");
    console.KeyDown(Platform::KeyDown);
    EXPECT_EQ(console.mInputLine, u"two");
    // Down at the newest entry keeps 'two' instead of clearing the line.
    console.KeyDown(Platform::KeyDown);
    EXPECT_EQ(console.mInputLine, u"two");
}

// Adds the console to the widget manager for the life of each test. The history tests read the
// saved values through the fixture's system settings.
class ConsoleHistoryTest : public ConsoleTest, public widget_test::WidgetManagerFixture {
protected:
    ConsoleHistoryTest() { manager->AddWidget(&console); }
    ~ConsoleHistoryTest() override { manager->RemoveWidget(&console); }
};

TEST_F(ConsoleHistoryTest, KeepsTheLast30Of40ThroughTheSettings)
{
    for (int i = 1; i <= 40; ++i)
        console.mHistory.push_back(WidenString("cmd " + std::to_string(i)));
    // Only the newest 30 of the 40 entries are saved, oldest first, under ConsoleInput0 to
    // ConsoleInput29: cmd 11 is at 0 and cmd 40 at 29, and key 30 stays unset.
    console.SaveHistory();
    EXPECT_EQ(system.GetSettingString("ConsoleInput0", ""), "cmd 11");
    EXPECT_EQ(system.GetSettingString("ConsoleInput29", ""), "cmd 40");
    EXPECT_EQ(system.GetSettingString("ConsoleInput30", ""), "");

    Console restarted;
    manager->AddWidget(&restarted);
    restarted.mHistory.push_back(u"kept");
    // Loading appends the 30 saved entries after the existing "kept" entry, and sets the history
    // position one past the last entry, to 31.
    restarted.LoadHistory();
    manager->RemoveWidget(&restarted);
    ASSERT_EQ(restarted.mHistory.size(), 31u);
    EXPECT_EQ(restarted.mHistory[0], u"kept");
    EXPECT_EQ(restarted.mHistory[1], u"cmd 11");
    EXPECT_EQ(restarted.mHistory[30], u"cmd 40");
    EXPECT_EQ(restarted.mHistoryPosition, 31);
}

TEST_F(ConsoleHistoryTest, NeverTakesTheMouse)
{
    EXPECT_FALSE(console.mMouseVisible);
}

TEST_F(ConsoleTest, CursorBlinksEvery50Updates)
{
    std::vector<int> changes;
    bool visible = console.mCursorVisible;
    // Starting from the initial state, visibility flips on updates 50, 100 and 150 and on no other
    // update.
    for (int update = 1; update <= 150; ++update) {
        console.Update();
        if (console.mCursorVisible != visible)
            changes.push_back(update);
        visible = console.mCursorVisible;
    }
    EXPECT_EQ(changes, (std::vector<int> { 50, 100, 150 }));
}

// Records FillRect and DrawString calls as strings in call order, so a test can compare the whole
// drawing sequence. Every other call is left to NullGraphicsDevice.
class DrawDevice : public NullGraphicsDevice {
public:
    void FillRect(int x, int y, int width, int height) override
    {
        calls.push_back("fill " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width)
            + "," + std::to_string(height));
    }
    int DrawString(const std::u16string& text, int x, int y) override
    {
        calls.push_back(NarrowWString(text) + " at " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    std::vector<std::string> calls;
};

TEST_F(ConsoleTest, DrawsInputCursorAndTheNewestLinesThatFit)
{
    FixedFont font{0, 12};
    console.mFont = &font;
    console.mWidth = 200;
    console.mHeight = 60; // input baseline 57, separator at 45, output from y 30 up by 12
    for (const char* line : { "old", "mid", "new" })
        Console::Printf(&console, "%s", line);
    console.mInputLine = u"abc";
    console.mCursor = 1;
    console.mCursorVisible = true;
    DrawDevice device;
    console.Draw(&device);
    // The background comes first, then the separator, the input text and the cursor rectangle.
    // Output follows newest first at y 30, 18 and 6, each line one font height of 12 above the
    // previous one.
    EXPECT_EQ(device.calls,
        (std::vector<std::string> { "fill 0,0,200,60", "fill 0,45,200,2", "abc at 3,57", "fill 13,45,2,12",
            "new at 3,30", "mid at 3,18", "old at 3,6" }));
}

TEST_F(ConsoleTest, DrawsWithoutAFont)
{
    console.mHeight = 60;
    Console::Printf(&console, "line");
    DrawDevice device;
    console.Draw(&device);
    EXPECT_EQ(device.calls.size(), 3u); // background, separator, input line
}

} // namespace
