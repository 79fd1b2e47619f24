/*
 * Runs a text console. KeyChar and KeyDown edit an input line with a cursor; Enter echoes the
 * line, stores it in the history and runs it. ExecuteCommand splits the line into words and
 * handles help and version itself. Any other command goes to the listeners from the highest
 * priority down, until one accepts it. Output lines are kept up to a tuned limit and drawn
 * bottom-up above the input line. The history is read from and written to numbered settings by
 * LoadHistory and SaveHistory.
 */
#include "appframework/console.h"

#include "appframework/appbase.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/platform/keys.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace AppLib {

// Set by each console's constructor; a destructor clears it only while it still points to that
// console.
Console* gConsole = nullptr;

namespace {

constexpr char16_t kBackquote = 96;
constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;

// Keys ConsoleInput0, ConsoleInput1 and so on; LoadHistory stops at the first empty one.
std::string HistoryKey(int index)
{
    return "ConsoleInput" + std::to_string(index);
}

// Spaces separate words outside double quotes; the quotes themselves are
// dropped, characters below 32 are ignored and empty words are not kept.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // For example, the line say "a b" c gives three words: say, a b and c.
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 32)
            continue;
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else
            word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

} // namespace

bool Console::Listener::HandleCommand(const std::vector<std::string>& /*words*/)
{
    return false;
}

void Console::Listener::PrintHelp() { }

Console::Console()
{
    if (gAppBase)
        mFont = gAppBase->GetFont("FONT_CONSOLE");
    // The output line limit is a tuning value that defaults to 10000.
    mLineLimit = GetTuningInt(0, TUNING_KEY, 10000);
    gConsole = this;
}

Console::~Console()
{
    if (gConsole == this)
        gConsole = nullptr;
}

void Console::Printf(Console* console, const char* format, ...)
{
    if (!console)
        return;
    // Output longer than 2047 characters is truncated, and a formatting error prints an empty
    // line.
    char buffer[2048];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0)
        buffer[0] = '\0';
    console->AddLine(WidenString(buffer));
}

void Console::AddLine(const std::u16string& line)
{
    mOutputLines.push_back(line);
    // Each call adds one line, so dropping one line from the front is enough to keep the newest
    // lines within the limit.
    if (static_cast<int>(mOutputLines.size()) > mLineLimit)
        mOutputLines.erase(mOutputLines.begin());
}

void Console::AddListener(Listener* listener, int priority)
{
    // Removing first means a listener added again takes its new priority instead of appearing
    // twice.
    RemoveListener(listener);
    if (!listener)
        return;
    listener->mPriority = priority;
    // Inserting before the first higher priority keeps the list ascending, with equal priorities
    // kept in the order they were added.
    const auto higher = std::find_if(mListeners.begin(), mListeners.end(),
        [priority](const Listener* other) { return other->mPriority > priority; });
    mListeners.insert(higher, listener);
}

void Console::RemoveListener(Listener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

void Console::ExecuteCommand()
{
    const std::vector<std::string> words = SplitWords(NarrowWString(mInputLine));
    if (!words.empty()) {
        if (words[0] == "help")
            PrintHelp();
        else if (words[0] == "version")
            Printf(this, "%s - %s\n", __DATE__, __TIME__);
        else
            Dispatch(words);
    }
    mInputLine.clear();
    mCursor = 0;
}

void Console::PrintHelp()
{
    Printf(this, "version - returns date/time version info");
    for (auto listener = mListeners.rbegin(); listener != mListeners.rend(); ++listener)
        (*listener)->PrintHelp();
}

void Console::Dispatch(const std::vector<std::string>& words)
{
    // Reverse order runs from the highest priority down; among equal priorities, the last one
    // added is asked first.
    for (auto listener = mListeners.rbegin(); listener != mListeners.rend(); ++listener)
        if ((*listener)->HandleCommand(words))
            return;
    Printf(this, "Unknown command '%s'", words[0].c_str());
}

void Console::LoadHistory()
{
    SystemManager* system = SYS();
    // Reads until the first missing or empty entry, so a gap in the numbering hides every entry
    // after it.
    for (int index = 0;; ++index) {
        const std::string entry = system->GetSettingString(HistoryKey(index), "");
        if (entry.empty())
            break;
        mHistory.push_back(WidenString(entry));
    }
    // The position starts one past the newest entry, so the first Up shows the newest.
    mHistoryPosition = static_cast<int>(mHistory.size());
}

void Console::SaveHistory()
{
    // Only the newest entries are saved, up to a tuned count that defaults to 30; with 45 entries,
    // entries 15 to 44 are saved as keys 0 to 29.
    const int saved = std::min(GetTuningInt(0, TUNING_KEY, 30), static_cast<int>(mHistory.size()));
    const size_t first = mHistory.size() - static_cast<size_t>(std::max(saved, 0));
    for (int index = 0; index < saved; ++index)
        SYS()->SetSettingString(
            HistoryKey(index), NarrowWString(mHistory[first + static_cast<size_t>(index)]));
}

void Console::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    mMouseVisible = false;
}

void Console::RemovedFromManager(WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
}

void Console::Update()
{
    Widget::Update();
    // The cursor blinks; with the default period of 50, updates 50 to 99 show it, while 0 to 49
    // and 100 to 149 hide it.
    mCursorVisible = (mUpdateCount / GetTuningInt(0, TUNING_KEY, 50)) % 2 == 1;
}

void Console::Draw(IGraphicsDevice* device)
{
    // Without a font the line spacing is 0, which stops the output drawing below.
    const int lineSpacing = mFont ? mFont->GetLineSpacing() : 0;
    const int textX = GetTuningInt(0, TUNING_KEY, 3);
    const int baseline = mHeight - GetTuningInt(0, TUNING_KEY, 3);
    const int inputTop = baseline - lineSpacing;
    device->SetFont(mFont);
    // A translucent black background, with a 2-pixel strip at the top of the input line drawn over
    // it in the same colour.
    device->SetColorRGBA(0, 0, 0, GetTuningInt(0, TUNING_KEY, 128));
    device->FillRect(0, 0, mWidth, mHeight);
    device->FillRect(0, inputTop, mWidth, 2);

    device->SetColorRGBA(255, 255, 255, 255);
    device->DrawString(mInputLine, textX, baseline);
    if (mCursorVisible && mFont) {
        // The cursor's x is the width of the text before the cursor.
        const int cursorX = textX + mFont->StringWidth(mInputLine.substr(0, static_cast<size_t>(mCursor)));
        device->FillRect(cursorX, inputTop, GetTuningInt(0, TUNING_KEY, 2), lineSpacing);
    }

    // Without a line height the output lines would never move up.
    if (lineSpacing <= 0)
        return;
    // Output is drawn newest first and moves up one line each time while y stays positive; for
    // example, input top 100, gap 15 and spacing 20 draw at 85, 65, 45, 25 and 5.
    int y = inputTop - GetTuningInt(0, TUNING_KEY, 15);
    for (auto line = mOutputLines.rbegin(); line != mOutputLines.rend() && y > 0; ++line) {
        device->DrawString(*line, textX, y);
        y -= lineSpacing;
    }
}

bool Console::KeyChar(char16_t character)
{
    // The backquote is swallowed, so it never enters the line.
    if (character == kBackquote)
        return true;
    if (character == kEnter) {
        // Every Enter echoes the line, even an empty one. Only a non-empty line is stored and run,
        // and the history position then resets to one past the end.
        Printf(this, "%s", NarrowWString(mInputLine).c_str());
        if (!mInputLine.empty()) {
            mHistory.push_back(mInputLine);
            ExecuteCommand();
            mHistoryPosition = static_cast<int>(mHistory.size());
        }
        return true;
    }
    if (character == kBackspace) {
        if (mCursor > 0) {
            mInputLine.erase(static_cast<size_t>(mCursor - 1), 1);
            --mCursor;
        }
        return true;
    }
    // Only printable ASCII is inserted at the cursor; any other character is reported as not
    // handled.
    if (character >= 32 && character <= 126) {
        mInputLine.insert(static_cast<size_t>(mCursor), 1, character);
        ++mCursor;
        return true;
    }
    return false;
}

bool Console::KeyDown(int virtualKey)
{
    const int historyLength = static_cast<int>(mHistory.size());
    switch (virtualKey) {
    case Platform::KeyLeft:
        if (mCursor > 0)
            --mCursor;
        break;
    case Platform::KeyRight:
        if (mCursor < static_cast<int>(mInputLine.size()))
            ++mCursor;
        break;
    case Platform::KeyUp:
        // Up steps back and shows that entry; at position 0 it shows the oldest entry again.
        if (mHistoryPosition > 0)
            --mHistoryPosition;
        if (mHistoryPosition < historyLength)
            TakeHistoryEntry(mHistoryPosition);
        break;
    case Platform::KeyDown:
        // Down steps forward but never past the newest entry, so it never brings back an empty
        // line.
        if (mHistoryPosition < historyLength - 1)
            TakeHistoryEntry(++mHistoryPosition);
        break;
    default:
        break;
    }
    // Every key is reported as handled, including those the switch ignores.
    return true;
}

void Console::TakeHistoryEntry(int position)
{
    mInputLine = mHistory[static_cast<size_t>(position)];
    // The cursor goes to the end of the recalled line.
    mCursor = static_cast<int>(mInputLine.size());
}

} // namespace AppLib
