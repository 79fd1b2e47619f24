#pragma once

#include "appframework/buffer.h"
#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "support/file_layer.h"
#include "support/packed_archive.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// What game objects need around them: the game application, constructed
// as the program constructs it but over a small data archive of the test's
// content, on a recording system manager (fake clock, input and window;
// messages and log lines recorded instead of shown), with a console that
// keeps what is printed. The screen is 1024 x 768 (lengths written for 768
// pixels keep their size), the update step 0.01 s, the game type "normal"
// on the profile "normal", and the random numbers seeded the same way each
// time.
//
// Each world has a fresh parameter store, profile and object manager. The
// localised strings are process-wide and never cleared: tests add keys of
// their own (AddStrings). Header-only: it is compiled into programs that
// link the game directly.
class GameWorld {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    static constexpr uint32_t kRandomSeed = 20240601;

    // The archive's files by path: one script group, "normal", and no
    // parameters, strings or levels.
    static std::map<std::string, std::string> DefaultContent()
    {
        return { { "properties/levels.xml", "<script name=\"normal\" />\n" } };
    }

    explicit GameWorld(const std::map<std::string, std::string>& content = DefaultContent())
    {
        fakes.system.dataFolder = folder.File("data");
        std::string error;
        const std::string archive = PackArchive(folder, content, "data.qzd", error);
        if (archive.empty())
            throw std::runtime_error("cannot pack the game world's archive: " + error);
        app = std::make_unique<AppLib::GameApp>(fakes.system, archive);
        fakes.system.SetScreenSize(kScreenWidth, kScreenHeight);
        app->SetGameProfile("normal");
        console = std::make_unique<AppLib::Console>();
        SeedRandom(kRandomSeed);
    }
    ~GameWorld()
    {
        console.reset();
        app.reset();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    ParmStore& Parms() { return *app->mParmStore; }
    PlayerProfile& Profile() { return *app->mProfile; }

    // Adds the lines of a strings file ("key=value", each ending in a line
    // feed) to the process-wide string table.
    static void AddStrings(const std::string& lines)
    {
        AppLib::Buffer bytes;
        bytes.SetData(lines.data(), static_cast<int32_t>(lines.size()));
        LoadLocalizedStringsFromBuffer(bytes);
    }

    // Everything printed on the console, oldest first.
    std::vector<std::string> ConsoleLines() const
    {
        std::vector<std::string> lines;
        for (const std::u16string& line : console->mOutputLines)
            lines.push_back(WStringToUtf8(line));
        return lines;
    }
    // Every message box the game asked for, oldest first.
    const std::vector<std::string>& Messages() const { return fakes.system.shown; }

    ScopedFileLayer files;
    TempDir folder;
    RecordingSystemOnFakes fakes;
    std::unique_ptr<AppLib::GameApp> app;
    std::unique_ptr<AppLib::Console> console;
};

// A test with a game world of the default content.
class GameWorldTest : public ::testing::Test {
protected:
    GameWorld world;
};
