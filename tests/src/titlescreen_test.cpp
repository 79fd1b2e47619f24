#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "gameapp_fixture.h"
#include "src/titlescreen.h"
#include "support/file_layer.h"
#include "support/run_program.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

TEST_F(GameAppTest, TheTitleScreenWearsItsWinterDecorationsOnlyInHolidayMode)
{
    AddStartupContent();
    content["images/title/santahat"] = TestImageFile(40, 30);
    content["images/title/snowflake"] = TestImageFile(20, 20);
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    for (const int holiday : { 0, 1 }) {
        app->mHolidayMode = holiday;
        app->KillTitleScreen();
        app->ShowTitleScreen();
        device->ClearLog();
        app->mTitleScreen->Draw(device);
        int hats = 0;
        int flakes = 0;
        for (const DeviceCall& call : device->CallsOf("DrawImageAt")) {
            const std::string name = call.image ? call.image->GetName() : "";
            hats += name == "images/title/santahat";
            flakes += name == "images/title/snowflake";
        }
        EXPECT_EQ(hats, holiday);
        EXPECT_EQ(flakes, 5 * holiday);
    }
}

TEST_F(GameAppTest, TheTitleScreensQuitButtonQuitsTheGame)
{
    AddStartupContent();
    StartAndInit();
    ASSERT_TRUE(UpdateUntilLoaded());
    app->ShowTitleScreen();
    ASSERT_NE(app->mTitleScreen->mQuitButton, nullptr);
    EXPECT_FALSE(fakes.system.IsQuitting());
    app->mTitleScreen->ButtonClick(AppLib::TitleScreen::kQuitButtonId);
    EXPECT_TRUE(fakes.system.IsQuitting());
}

// The game on its generated content, under a virtual X server of the
// test's own: from the start-up logo through the loading to the title
// screen, whose screenshot the probe saves before it quits through the game's
// own shutdown.
TEST(TitleScreenProgram, TheGameStartsOnItsContentShowsTheTitleScreenAndSavesOnQuitting)
{
    TempDir folder;
    const ProgramResult generated = GenerateSampleContent(folder.Path().string());
    ASSERT_EQ(generated.exitStatus, 0) << generated.output;
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no virtual X server";
    const std::string screenshot = folder.File("title.png");
    // The GL driver's worker threads can make the leak checker's tracer die
    // on a loaded machine: leaks are checked by the in-process tests.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const ProgramEnvironment environment = { { "DISPLAY", display.Name() },
        { "ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0" } };

    const ProgramResult result = RunBuiltProgram(
        "title_probe", { screenshot }, folder.Path().string(), Display::Hidden, environment);

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "unable to load", "Error loading", "not found", "Unknown shader" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(screenshot);
    ASSERT_NE(shot, nullptr) << "no readable screenshot";
    ASSERT_EQ(shot->GetWidth(), 1366);
    ASSERT_EQ(shot->GetHeight(), 768);
    // Neither blank nor one colour: a background, a title, a button and
    // hints in several colours.
    std::set<uint32_t> colours;
    const uint32_t* pixels = shot->GetBits();
    for (int i = 0; i < shot->GetWidth() * shot->GetHeight(); ++i)
        colours.insert(pixels[i] | 0xFF000000u);
    EXPECT_GT(colours.size(), 16u);
    EXPECT_FALSE(colours.size() == 1 && *colours.begin() == 0xFF000000u);

    // The shutdown wrote the settings and one save (with its extended copy).
    const std::string data = folder.File("data/Krelstorm/");
    EXPECT_NE(ReadFileBytes(data + "settings.txt").find("MUSICVOLUME="), std::string::npos);
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2").empty());
    EXPECT_FALSE(ReadFileBytes(data + "krelstorm.sv2x").empty());
    EXPECT_FALSE(std::filesystem::exists(data + "krelstorm.sv2.bad"));
}

} // namespace
