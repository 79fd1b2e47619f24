#pragma once

#include "appframework/platform/threads.h"
#include "appframework/resourcemanager.h"
#include "src/gameapp.h"
#include "support/file_layer.h"
#include "support/m5k_fixtures.h"
#include "support/packed_archive.h"
#include "support/recording_graphics_device.h"
#include "support/recording_system.h"
#include "support/sound_fixtures.h"
#include "support/swf_writer.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The game application as the program makes it, but reading the test image
// files (see test_images.h) through its resource manager, since the
// recording device makes no textures.
// It also notes the keys its key hook is given.
class HeadlessGameApp : public AppLib::GameApp {
public:
    using GameApp::GameApp;
    void InitDone() override { mResourceManager->SetImageFileLoader(TestImageLoader()); }
    bool HandleKeyDown(int key) override
    {
        keysDown.push_back(key);
        return GameApp::HandleKeyDown(key);
    }
    uint32_t MinReplayInterval() const { return mMinReplayInterval; }

    std::vector<int> keysDown;
};

// A game application constructed as the program constructs it, on a
// recording system manager with a recording graphics device, over a data
// archive the test packs from the content it chooses, with its data folder
// (settings and saves) in the test's own folder.
class GameAppTest : public ::testing::Test {
protected:
    // The content of the archive unless a test changes it before Start.
    GameAppTest()
    {
        content["properties/parms.txt"] = "Game,Cutscenes,f\nTest,Speed,12\n";
        content["properties/strings_en.txt"] = "gameapp_test_title=Krelstorm Test\n";
        content["properties/levels.xml"]
            = "<script name=\"globals\" appstart=\"set appstartran yes; setappparm Started yes\"\n"
              "  setter=\"set fromcall yes\" self=\"call globals.self\" />\n"
              "<script name=\"normal\" init=\"set lives 3\" chain=\"call globals.setter\" />\n"
              "<script name=\"hard\" init=\"set lives 1; set speed 2\" />\n"
              "<level name=\"level1\">\n"
              "  <sublevel name=\"reef\" waves=\"5\" />\n"
              "</level>\n";
        fakes.system.dataFolder = folder.File("data");
    }
    ~GameAppTest() override
    {
        // The program quits before it deletes the application.
        if (app && app->IsInitialized())
            fakes.system.Quit();
        app.reset();
    }

    // Packs the content into the archive and answers the archive's path.
    std::string PackArchive()
    {
        std::string error;
        const std::string path = ::PackArchive(folder, content, "data.qzd", error);
        EXPECT_FALSE(path.empty()) << error;
        return path;
    }
    // Packs the archive and constructs the application on the fixture's
    // system manager.
    void Start() { app = std::make_unique<HeadlessGameApp>(fakes.system, PackArchive()); }
    HeadlessGameApp& Headless() { return static_cast<HeadlessGameApp&>(*app); }

    // The content the initialisation needs, as in the generated archive but
    // small: a resource manifest whose "Init" group holds the console font,
    // "TitleScreen" the menu, main and button fonts and "Game" the images
    // given (by id and path, none by default); the images the start-up
    // fetches; and a start-up logo of the frames given at 100 frames a
    // second, its last frame ending it.
    void AddStartupContent(const std::map<std::string, std::string>& gameImages = {}, int logoFrames = 5)
    {
        std::string game;
        for (const auto& [id, path] : gameImages) {
            game += "<Image id=\"" + id + "\" path=\"" + path + "\"/>\n";
            content[path] = TestImageFile(8, 8);
        }
        content["properties/resources.xml"] = "<ResourceManifest>\n"
                                              "<Resources id=\"Init\">\n"
                                              "<Font id=\"FONT_CONSOLE\" path=\"fonts/plain.txt\"/>\n"
                                              "</Resources>\n"
                                              "<Resources id=\"TitleScreen\">\n"
                                              "<Font id=\"FONT_MENU\" path=\"fonts/plain.txt\"/>\n"
                                              "<Font id=\"FONT_MENU_BIG\" path=\"fonts/big.txt\"/>\n"
                                              "<Font id=\"FONT_MAIN\" path=\"fonts/plain.txt\"/>\n"
                                              "<Font id=\"FONT_BUTTON\" path=\"fonts/plain.txt\"/>\n"
                                              "<Sound id=\"SOUND_TINY_CLICK\" path=\"sounds/tick\"/>\n"
                                              "</Resources>\n"
                                              "<Resources id=\"Game\">\n"
            + game + "</Resources>\n</ResourceManifest>\n";
        content["fonts/plain.txt"] = FontDescriptor("plain.img");
        content["fonts/big.txt"] = FontDescriptor("big.img");
        content["fonts/plain.img"] = TestImageFile(64, 16);
        content["fonts/big.img"] = TestImageFile(64, 16);
        for (const char* image :
            { "images/shaders/sketch", "images/ui/paper", "images/ui/360_A", "images/ui/360_B" })
            content[image] = TestImageFile(16, 16);
        content["images/ui/bramblegate.m5k"] = LogoM5k(logoFrames).Bytes();
        // The title screen's animation, as small as the logo, its song and
        // its buttons' tick.
        content["images/ui/loadscreen.m5k"] = LogoM5k(5).Bytes();
        content["music/titlescreen.wav"] = SimpleWav(1, 22050, { 0, 100, 0, -100 });
        content["sounds/tick.wav"] = SimpleWav(1, 22050, { 0, 100, 0, -100 });
        // The playing field's money chest and shell bank, as pictures.
        for (const char* counter : { "images/ui/moneychest", "images/ui/shellbank" })
            content[counter] = TestImageFile(8, 8);
    }

    // Packs the archive, constructs the application and initialises it as
    // the program starts it.
    void StartAndInit()
    {
        Start();
        app->Start();
    }

    // Runs application updates (and draws) until the loading results have
    // been taken over; false when that does not happen within ten seconds.
    bool UpdateUntilLoaded(bool draw = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!app->mLoadingTakenOver && !fakes.system.IsQuitting()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            RunFrame(draw);
            Platform::SleepMilliseconds(1);
        }
        return app->mLoadingTakenOver;
    }
    // One update of the application, then a draw when asked.
    void RunFrame(bool draw = true)
    {
        app->Update();
        if (draw)
            app->Draw(device);
    }

    // A font of one layer: the letters a, b and c, 10 pixels wide each.
    static std::string FontDescriptor(const std::string& image)
    {
        return "SetDefaultPointSize 10;\n"
               "CreateHorzSpanRectList Rects (0 0 10 10) (10 10 10);\n"
               "CreateLayer Main;\n"
               "LayerSetImage Main '"
            + image
            + "';\n"
              "LayerSetImageMap Main ('a' 'b' 'c') Rects;\n"
              "LayerSetCharWidths Main ('a' 'b' 'c') (10 10 10);\n"
              "LayerSetAscent Main 8;\n"
              "LayerSetHeight Main 12;\n";
    }

    // A logo of the frames, each drawing a 2 x 2 image, at 100 frames a
    // second; the last frame ends it.
    static M5kBytes LogoM5k(int frames)
    {
        M5kBytes hdr;
        hdr.U16(1).U32(0).I32(0).I32(0).I32(2).I32(2).U16(100);
        hdr.I32(0).I32(0).I32(2).I32(2).Zeros(24);
        const std::string pixels = PixelBytes({ 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF });
        M5kBytes texs;
        texs.U32(1).U16(1).U16(0xFFFF).U16(0).U16(0).U16(2).U16(2);
        texs.U32(static_cast<uint32_t>(pixels.size())).Raw(pixels);
        M5kBytes frms;
        frms.U32(static_cast<uint32_t>(frames));
        for (int frame = 0; frame < frames; ++frame) {
            const bool last = frame == frames - 1;
            frms.U32(last ? 2 : 1);
            frms.U32(0x200).U16(1);
            if (last)
                frms.U32(0x4);
        }
        M5kBytes file;
        file.Header();
        file.Chunk("HDR ", hdr);
        file.Chunk("TEXS", texs);
        file.Chunk("NAMS", M5kBytes().U32(0));
        file.Chunk("FRMS", frms);
        return file.Finish();
    }

    // The same logo as a movie: the 2 x 2 picture on every frame, a stop on
    // the last.
    static std::string LogoMovie(int frames)
    {
        SwfPictureMovie movie;
        movie.width = 2;
        movie.height = 2;
        movie.frameRate = 100;
        movie.pictures = { { 2, 2, { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF } } };
        movie.frames.resize(static_cast<size_t>(frames));
        for (SwfPictureFrame& frame : movie.frames)
            frame.picture = 0;
        movie.frames.back().stop = true;
        return WritePictureMovie(movie);
    }

    // A file of the data folder.
    std::string DataFile(const std::string& name) const { return folder.File("data/" + name); }
    std::string WriteDataFile(const std::string& name, const std::string& bytes) const
    {
        return folder.Write("data/" + name, bytes);
    }

    // Files of the archive by their path inside it.
    std::map<std::string, std::string> content;
    ScopedFileLayer files;
    TempDir folder;
    // The system manager's (and so owned by it).
    RecordingGraphicsDevice* device = new RecordingGraphicsDevice;
    RecordingSystemOnFakes fakes { device };
    std::unique_ptr<AppLib::GameApp> app;
};
