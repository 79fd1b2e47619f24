#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buffer.h"
#include "appframework/console.h"
#include "appframework/font.h"
#include "appframework/mtrandom.h"
#include "appframework/resourcemanager.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/store.h"
#include "src/titlescreen.h"
#include "support/file_layer.h"
#include "support/packed_archive.h"
#include "support/recording_graphics_device.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A resource manager that also holds fonts, sounds and images the test
// made, as if loaded.
class WorldResources : public AppLib::ResourceManager {
public:
    using ResourceManager::ResourceManager;

    // GetFont and the application's GetFont of the id give the font.
    void AddLoadedFont(const std::string& id, std::unique_ptr<AppLib::Font> font)
    {
        auto record = std::make_unique<FontRes>();
        record->mFont = std::move(font);
        mFonts[StringToUpper(id)] = std::move(record);
    }
    // GetSound of the id, and the application's sound plays by the id,
    // use the sound id, as if loaded.
    void AddLoadedSound(const std::string& id, int soundId)
    {
        auto record = std::make_unique<SoundRes>(nullptr);
        record->mId = StringToUpper(id);
        record->mSoundId = soundId;
        mSounds[record->mId] = std::move(record);
    }
    // The image look-ups of the id (as a declared image) give the image.
    void AddLoadedImage(const std::string& id, const ImageRef& image)
    {
        auto record = std::make_unique<ImageRes>();
        record->mId = StringToUpper(id);
        record->mImage = image;
        std::lock_guard<CritSect> lock(mLock);
        mImages[record->mId] = std::move(record);
    }
};

// One sound the application was asked to play, as it reached the
// application's float-pan PlaySoundId: before the replay check, so every
// request is noted, played or not.
struct SoundCall {
    int id = -1;
    float pan = 0;
    float pitch = 0;
    float volume = 0;
    bool loop = false;
    bool autoRelease = false;
    bool force = false;
};

// The game application of a world: the one the program makes, noting every
// sound it is asked to play (every other way to play a sound ends there).
class SoundRecordingGameApp : public AppLib::GameApp {
public:
    using GameApp::GameApp;
    using GameApp::PlaySoundId;

    AppLib::SoundInstance* PlaySoundId(
        int id, float pan, float pitch, float volume, bool loop, bool autoRelease, bool force) override
    {
        sounds.push_back({ id, pan, pitch, volume, loop, autoRelease, force });
        return GameApp::PlaySoundId(id, pan, pitch, volume, loop, autoRelease, force);
    }

    // Oldest first.
    std::vector<SoundCall> sounds;
};

// What game objects need around them: the game application, constructed
// as the program constructs it but over a small data archive of the test's
// content, on a recording system manager (fake clock, input and window;
// messages and log lines recorded instead of shown; a recording graphics
// device logging what is drawn), with a console that keeps what is
// printed. The screen is 1024 x 768 (lengths written for 768 pixels keep
// their size), the update step 0.01 s, the game type "normal" on the
// profile "normal", and the random numbers seeded the same way each time.
// The application notes the sounds it is asked to play (Sounds).
//
// Each world has a fresh parameter store, profile, object manager,
// resource manager (images of the archive are decoded into memory) and
// animation cache (the animation library runs on the world's system
// manager). The localised strings are process-wide and never cleared: tests
// add keys of their own (AddStrings). Header-only: it is compiled into
// programs that link the game directly.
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
        std::string error;
        const std::string archive = PackArchive(folder, content, "data.qzd", error);
        if (archive.empty())
            throw std::runtime_error("cannot pack the game world's archive: " + error);
        Start(archive);
    }
    // A world over a data archive made elsewhere (the generated content),
    // read where it lies.
    struct Archive {
        std::string path;
    };
    explicit GameWorld(const Archive& archive) { Start(archive.path); }

    ~GameWorld()
    {
        console.reset();
        // The objects left release their animations into the cache, whose
        // image anims hold images of the application's resource manager:
        // objects first (a playing field or a lab still shown or waiting for
        // deletion among them, with its heads-up counters), then the cache,
        // then the application. (A second world ended before this one has
        // taken the one manager with it.)
        if (app->mBoard) {
            app->mWidgetManager->RemoveWidget(app->mBoard);
            delete app->mBoard;
            app->mBoard = nullptr;
        }
        // The lab's scene, creature and decorations hold anims too, and so
        // does the title screen.
        if (app->mStore) {
            app->mWidgetManager->RemoveWidget(app->mStore);
            delete app->mStore;
            app->mStore = nullptr;
        }
        if (app->mTitleScreen) {
            app->mWidgetManager->RemoveWidget(app->mTitleScreen);
            delete app->mTitleScreen;
            app->mTitleScreen = nullptr;
        }
        app->DoDeferredDeletes();
        if (AppLib::GameObjectManager* objects = AppLib::GameObjectManager::Get())
            objects->DeleteQueued();
        anims.reset();
        app.reset();
        AnimLib::SetAnimSystem(nullptr);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    ParmStore& Parms() { return *app->mParmStore; }
    // Stores the parameter as the parameters file would, its value read
    // from the text.
    void SetParm(const std::string& group, const std::string& name, const std::string& value)
    {
        auto entry = std::make_unique<ParmEntry>();
        entry->mGroup = group;
        entry->mName = name;
        entry->SetValueFromText(value, true);
        Parms().AddParm(entry);
    }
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
    // Every sound the application was asked to play, oldest first.
    const std::vector<SoundCall>& Sounds() const { return *soundCalls; }
    // The sounds played of the id.
    int PlayedCount(int soundId) const
    {
        int count = 0;
        for (const SoundCall& call : Sounds())
            count += call.id == soundId ? 1 : 0;
        return count;
    }

    // Files an animation template built in the test (anim_fixtures.h) in
    // the cache under the name, as if loaded from that file: GetAnim and
    // SetAnimByName of the name hand out copies. The cache owns it, so
    // copies may outlive the test's scope until the world ends.
    AnimLib::Anim* AddAnim(const std::string& name, std::unique_ptr<AnimLib::Anim> animTemplate)
    {
        AnimLib::Anim* kept = animTemplate.release();
        kept->mName = name;
        kept->mManager = anims.get();
        AnimLib::Anim*& slot = anims->mTemplates[StringToLower(name)];
        delete slot;
        slot = kept;
        return kept;
    }

    // Inserts an enemy-type record of the class into the application's
    // table, which is otherwise built only at the hand-over to the game:
    // its parameter group is the lower-cased class name, its first waves
    // -1 (from any wave on), with the appearance weight and object flags
    // given. The reference holds until the table next grows.
    AppLib::EnemyTypeInfo& AddEnemyType(const std::string& className, int weight = 10, uint32_t flags = 0)
    {
        AppLib::EnemyTypeInfo info;
        info.mClassName = className;
        info.mParmsGroup = StringToLower(className);
        info.mFlags = flags;
        info.mAppearanceWeight = weight;
        app->AddEnemyTypeInfo(info);
        return app->mEnemyTypes.back();
    }

    // The save file the game writes in its data folder.
    std::string SaveFile() const { return fakes.system.dataFolder + "/krelstorm.sv2"; }
    bool SaveWritten() const { return std::filesystem::exists(SaveFile()); }

    ScopedFileLayer files;
    TempDir folder;
    // The system manager's graphics device (and so owned by it): it logs
    // what the game draws.
    RecordingGraphicsDevice* device = new RecordingGraphicsDevice;
    RecordingSystemOnFakes fakes { device };
    std::unique_ptr<AppLib::GameApp> app;
    // The application's resource manager (and so owned by it).
    WorldResources* resources = nullptr;
    std::unique_ptr<AppLib::Console> console;
    std::unique_ptr<AnimLib::AnimManager> anims;

private:
    // Makes the application over the archive, as the program does.
    void Start(const std::string& archive)
    {
        fakes.system.dataFolder = folder.File("data");
        auto recording = std::make_unique<SoundRecordingGameApp>(fakes.system, archive);
        soundCalls = &recording->sounds;
        app = std::move(recording);
        fakes.system.SetScreenSize(kScreenWidth, kScreenHeight);
        device->screenWidth = kScreenWidth;
        device->screenHeight = kScreenHeight;
        app->SetGameProfile("normal");
        // The application makes its resource manager when it opens its
        // window, which a world does not do.
        resources = new WorldResources(fakes.system.GetGraphicsDevice(), nullptr);
        app->mResourceManager = resources;
        resources->SetImageFileLoader(DecodedImageLoader());
        console = std::make_unique<AppLib::Console>();
        AnimLib::SetAnimSystem(&fakes.system);
        anims = std::make_unique<AnimLib::AnimManager>(fakes.system.GetGraphicsDevice());
        SeedRandom(kRandomSeed);
    }

    // The sound requests the application notes.
    std::vector<SoundCall>* soundCalls = nullptr;
};

// A test with a game world of the default content.
class GameWorldTest : public ::testing::Test {
protected:
    GameWorld world;
};
