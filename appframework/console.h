#pragma once

#include "appframework/widget.h"

#include <string>
#include <vector>

namespace AppLib {

class Font;

// The developer console: a widget showing every line printed through Printf,
// an input line with a blinking cursor, a command history kept in the
// settings ("ConsoleInput0", "ConsoleInput1", ...) and a dispatcher that
// runs "help" and "version" itself and offers every other command to its
// listeners. One console per process; it never takes the mouse. Main thread
// only.
class Console : public Widget {
public:
    // Takes part in command dispatch once added with AddListener.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The command's words, the command name first; true when handled.
        virtual bool HandleCommand(const std::vector<std::string>& words);
        // Prints one line per command this listener offers.
        virtual void PrintHelp();

        // Written by AddListener; higher priorities are asked first.
        int mPriority = 0;
    };

    // Fetches the font "FONT_CONSOLE" from the application and becomes the
    // process-wide console.
    Console();
    // Stops being the process-wide console; listeners are not deleted.
    ~Console() override;

    // Appends the printf-style text as one output line (cut at 2047
    // characters; newlines inside are kept). Nothing when console is null.
    static void Printf(Console* console, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Registers the listener at the priority, replacing an earlier
    // registration; after every listener of equal or lower priority.
    void AddListener(Listener* listener, int priority);
    void RemoveListener(Listener* listener);
    // Runs the input line as a command and empties it.
    void ExecuteCommand();
    // Appends the saved entries to the history.
    void LoadHistory();
    // Saves the newest entries (at most 30) to the settings.
    void SaveHistory();

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    bool KeyChar(char16_t character) override;
    bool KeyDown(int virtualKey) override;

    // Not owned; null when the application has no such font.
    Font* mFont = nullptr;
    // Everything printed, oldest first.
    std::vector<std::u16string> mOutputLines;
    // The most output lines kept.
    int mLineLimit = 10000;
    std::u16string mInputLine;
    // Insertion position in the input line, 0 to its length.
    int mCursor = 0;
    // Entered non-empty lines, oldest first.
    std::vector<std::u16string> mHistory;
    // Index into the history for the Up and Down keys.
    int mHistoryPosition = 0;
    // Sorted by priority ascending; not owned.
    std::vector<Listener*> mListeners;
    // Blink phase of the cursor.
    bool mCursorVisible = false;

private:
    void AddLine(const std::u16string& line);
    // Copies the history entry at the position into the input line.
    void TakeHistoryEntry(int position);
    void PrintHelp();
    // Offers the words to the listeners, highest priority first.
    void Dispatch(const std::vector<std::string>& words);
};

// The process-wide console, passed to Printf; null while there is none.
extern Console* gConsole;

} // namespace AppLib
