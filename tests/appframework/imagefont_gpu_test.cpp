#include "appframework/imagefont.h"

#include "appframework/appbase.h"
#include "appframework/platform/files.h"
#include "appframework/resourcemanager.h"
#include "support/borrowing_app.h"
#include "support/opengl_device.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace TEST_FILE_SCOPE {

constexpr uint32_t kBlack = 0xFF000000;

// The layer image: 4 x 2 pixels of different opaque colours. The glyph of
// "a" is its right half.
const std::vector<uint32_t> kLayerPixels = {
    0xFF101010, 0xFF202020, 0xFFFF0000, 0xFF00FF00, //
    0xFF303030, 0xFF404040, 0xFF0000FF, 0xFFFFFFFF, //
};

// An image font on the OpenGL device, its layer image loaded through a
// resource manager of that device.
class ImageFontGpuTest : public OpenGlDeviceTest {
protected:
    void SetUp() override
    {
        OpenGlDeviceTest::SetUp();
        mSavedFolder = Platform::GetCurrentFolder();
        ASSERT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        mManager = std::make_unique<AppLib::ResourceManager>(mDevice.get(), nullptr);
        mManager->SetImageFileLoader([](IGraphicsDevice* device, const std::string& path) {
            auto* image = new Image(device);
            image->SetBits(kLayerPixels.data(), 4, 2, false);
            image->SetName(path);
            return image;
        });
        mApp = std::make_unique<AppWithBorrowedResources>();
        mApp->mResourceManager = mManager.get();
    }
    void TearDown() override
    {
        mApp.reset();
        mManager.reset();
        Platform::SetCurrentFolder(mSavedFolder);
        OpenGlDeviceTest::TearDown();
    }

    TempDir mDir;
    std::string mSavedFolder;
    std::unique_ptr<AppLib::ResourceManager> mManager;
    std::unique_ptr<AppLib::AppBase> mApp;
};

TEST_F(ImageFontGpuTest, GlyphPixelsLandBelowTheAscentLineAtThePen)
{
    mDir.Write("fonts/tiny.txt",
        "CreateLayer Main;\nLayerSetImage Main 'tiny.img';\nLayerSetImageMap Main ('a') ((2 0 2 2));\n"
        "LayerSetCharWidths Main ('a') (3);\nLayerSetAscent Main 2;\n");
    AppLib::ImageFont font(mApp.get(), "fonts/tiny.txt");
    ASSERT_TRUE(font.IsLoaded());
    MakeTarget(16, 12, kBlack);
    mDevice->SetColorARGB(0xFFFFFFFF);
    font.DrawString(mDevice.get(), 5, 10, u"aa", Color(), Rect());

    // Each "a" covers the 2 x 2 block whose top is 2 above the baseline;
    // the second one starts 3 pixels after the first.
    for (int glyphX : { 5, 8 }) {
        SCOPED_TRACE(glyphX);
        EXPECT_EQ(Pixel(glyphX, 8), 0xFFFF0000u);
        EXPECT_EQ(Pixel(glyphX + 1, 8), 0xFF00FF00u);
        EXPECT_EQ(Pixel(glyphX, 9), 0xFF0000FFu);
        EXPECT_EQ(Pixel(glyphX + 1, 9), 0xFFFFFFFFu);
        EXPECT_EQ(Pixel(glyphX, 7), kBlack);
        EXPECT_EQ(Pixel(glyphX, 10), kBlack);
    }
    EXPECT_EQ(Pixel(4, 8), kBlack);
    EXPECT_EQ(Pixel(7, 8), kBlack);
    EXPECT_EQ(Pixel(10, 8), kBlack);
}

} // namespace
