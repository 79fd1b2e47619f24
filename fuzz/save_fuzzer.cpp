// The save file: the input is a main save file and its extended copy, read
// by the game application as it reads them at start-up. Byte 0 holds flags
// (bit 0: the main file is written, bit 1: under the older name
// "krelstorm.sav", bit 2: the extended copy is written); bytes 1 and 2 give
// the main file's length, low byte first (cut to what the input holds); the
// main file's bytes follow, and the rest is the extended copy's plain bytes,
// which the target scrambles as the game does.
//
// After loading, the current profile is one the application holds. A load
// that read a save is saved again, and that save reads back, without a
// message, into the same profiles and game type.

#include "fuzzworkspace.h"

#include "appframework/buffer.h"
#include "appframework/pakwriter.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"
#include "src/savefile.h"
#include "support/recording_system.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr uint8_t kWriteMain = 1;
constexpr uint8_t kMainUnderOldName = 2;
constexpr uint8_t kWriteExtended = 4;
constexpr size_t kHeaderBytes = 3;

// Script groups make the profiles; "normal" is the one every game type
// plays on.
constexpr const char* kLevels = "<script name=\"normal\" init=\"set lives 3\" />\n"
                                "<script name=\"hard\" init=\"set lives 1\" />\n";

// One application for the whole run, over an archive holding the levels
// file, with its data folder in the workspace.
struct Application {
    Application()
    {
        FuzzWorkspace& workspace = FuzzWorkspace::Get();
        Pak::PakSourceFolder root;
        Pak::PakSourceFolder properties { "properties", {}, {} };
        properties.files.push_back({ "levels.xml", workspace.WriteFile("content/levels.xml", kLevels) });
        root.folders.push_back(properties);
        std::string error;
        FuzzRequire(
            Pak::WritePakArchive(root, workspace.PathOf("data.qzd"), 0, error), "the archive is written");
        fakes.system.dataFolder = workspace.PathOf("save");
        app = std::make_unique<AppLib::GameApp>(fakes.system, workspace.PathOf("data.qzd"));
    }

    RecordingSystemOnFakes fakes;
    std::unique_ptr<AppLib::GameApp> app;
};

Application& TheApplication()
{
    static Application application;
    return application;
}

std::string SaveFile(const std::string& name)
{
    return FuzzWorkspace::Get().PathOf("save/" + name);
}

std::string Scrambled(const std::string& bytes)
{
    AppLib::Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    AppLib::ScrambleSaveBytes(buffer);
    return std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), bytes.size());
}

// Every profile's saved block by name, and the game type.
struct Snapshot {
    std::map<std::string, std::string> blocks;
    std::string gameType;

    explicit Snapshot(const AppLib::GameApp& app)
        : gameType(app.mGameType)
    {
        for (const auto& [name, profile] : app.mProfiles) {
            AppLib::Buffer block;
            profile->Serialize(block);
            blocks[name].assign(
                reinterpret_cast<const char*>(block.GetDataPtr()), static_cast<size_t>(block.GetDataLen()));
        }
    }
    bool operator==(const Snapshot& other) const
    {
        return blocks == other.blocks && gameType == other.gameType;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes || size > INT32_MAX)
        return 0;
    Application& application = TheApplication();
    AppLib::GameApp& app = *application.app;
    for (const char* name :
        { "krelstorm.sv2", "krelstorm.sv2x", "krelstorm.sav", "krelstorm.sv2.bad", "krelstorm.sv2x.bad" })
        std::filesystem::remove(SaveFile(name));

    const uint8_t flags = data[0];
    const size_t mainLength = std::min<size_t>(data[1] | (data[2] << 8), size - kHeaderBytes);
    const char* bytes = reinterpret_cast<const char*>(data) + kHeaderBytes;
    const std::string main(bytes, mainLength);
    const std::string extended(bytes + mainLength, size - kHeaderBytes - mainLength);
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    if (flags & kWriteMain)
        workspace.WriteFile(flags & kMainUnderOldName ? "save/krelstorm.sav" : "save/krelstorm.sv2", main);
    if (flags & kWriteExtended)
        workspace.WriteFile("save/krelstorm.sv2x", Scrambled(extended));

    application.fakes.system.shown.clear();
    const bool loaded = app.LoadGame();
    const bool held = std::any_of(app.mProfiles.begin(), app.mProfiles.end(),
        [&app](const auto& entry) { return entry.second.get() == app.mProfile; });
    FuzzRequire(held, "the current profile is one the application holds");
    if (!loaded)
        return 0;

    const Snapshot read(app);
    FuzzRequire(app.SaveGame(), "what was read is saved");
    application.fakes.system.shown.clear();
    FuzzRequire(app.LoadGame(), "a save reads back");
    FuzzRequire(application.fakes.system.shown.empty(), "a save reads back without a message");
    FuzzRequire(Snapshot(app) == read, "a save reads back into the same profiles and game type");
    return 0;
}
