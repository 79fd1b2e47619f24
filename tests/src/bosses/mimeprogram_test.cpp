// The mime boss in the running game, on the generated content, under a
// virtual X server of the test's own: the mime probe rolls along the mime
// street past the mime's peek, meets it as it backs in, lands a zap missile
// beside the head, wears the mime down, kills it and sees the level end,
// saving a picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The mime's white face paint.
bool FaceWhite(int red, int green, int blue)
{
    return red > 235 && green > 235 && blue > 235;
}

// The black stripes of its shirt and its beret.
bool MimeBlack(int red, int green, int blue)
{
    return red < 40 && green < 40 && blue < 50;
}

// The pale cyan arcs crackling about a landed zap missile.
bool ArcCyan(int red, int green, int blue)
{
    return green > 225 && blue > 240 && red < 190;
}

// The boss bar's red health.
bool BarRed(int red, int green, int blue)
{
    return red > 180 && green < 80 && blue < 80;
}

TEST(MimeProgram, TheMimeBacksInFightsWithZapMissilesAndDiesInItsBlast)
{
    TempDir folder;
    const ProgramResult result = RunOnSampleContent("mime_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> mime = ImageLib::LoadPNG(folder.File("mime.png"));
    ASSERT_NE(mime, nullptr) << result.output;
    // The mime at the right of the view: its face and striped shirt.
    EXPECT_GT(ShareIn(*mime, 0.7, 1.0, 300, 390, FaceWhite), 0.05);
    EXPECT_GT(ShareIn(*mime, 0.7, 1.0, 390, 500, MimeBlack), 0.04);
    EXPECT_LT(ShareIn(*mime, 0.0, 0.5, 300, 390, FaceWhite), 0.01) << "nothing of it on the left";
    // The landed zap missile crackles beside the head.
    EXPECT_GT(ShareIn(*mime, 0.6, 0.72, 440, 600, ArcCyan), 0.005);
    const double fullBar = ShareIn(*mime, 0.785, 0.965, 652, 676, BarRed);
    EXPECT_GT(fullBar, 0.5);

    // Worn down past two thirds, its face cracked, it fights on.
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("mimefight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    EXPECT_GT(ShareIn(*fight, 0.7, 1.0, 300, 390, FaceWhite), 0.03);
    const double fightBlack = ShareIn(*fight, 0.7, 1.0, 390, 500, MimeBlack);
    EXPECT_GT(fightBlack, 0.04);
    EXPECT_LT(ShareIn(*fight, 0.785, 0.965, 652, 676, BarRed), fullBar / 2);

    // Dead: the mime is gone in its blast.
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("mimedeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.7, 1.0, 390, 500, MimeBlack), fightBlack / 3);
}

} // namespace
