#pragma once

#include "src/gameapp.h"
#include "support/file_layer.h"
#include "support/packed_archive.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// A game application constructed as the program constructs it, on a
// recording system manager, over a data archive the test packs from the
// content it chooses, with its data folder (settings and saves) in the
// test's own folder.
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
    ~GameAppTest() override { app.reset(); }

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
    void Start() { app = std::make_unique<AppLib::GameApp>(fakes.system, PackArchive()); }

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
    RecordingSystemOnFakes fakes;
    std::unique_ptr<AppLib::GameApp> app;
};
