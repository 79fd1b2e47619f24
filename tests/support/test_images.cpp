/*
 * Builds loaders for the resource manager's image-file hook. TestImageLoader reads a file through
 * the file layer, parses the "width height" text that TestImageFile writes, and makes a zeroed
 * image of that size. DecodedImageLoader decodes a real file with ImageLib and copies its pixels,
 * offset and cel grid. Both return a new Image, or null on failure.
 */
#include "support/test_images.h"

#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/imagelib.h"
#include "appframework/pakinterface.h"

#include <cstdio>
#include <vector>

std::string TestImageFile(int width, int height)
{
    // For example, TestImageFile(64, 32) gives "64 32".
    return std::to_string(width) + " " + std::to_string(height);
}

AppLib::ResourceManager::ImageFileLoader TestImageLoader(std::atomic<int>* loads)
{
    return [loads](IGraphicsDevice* device, const std::string& path) -> Image* {
        // The count goes up before any check, so missing or malformed files are counted too.
        if (loads != nullptr)
            ++*loads;
        std::string bytes;
        if (Pak::ReadWholeFile(path, Pak::SOURCE_DEFAULT, bytes) != Pak::READ_WHOLE_OK)
            return nullptr;
        int width = 0;
        int height = 0;
        // Both numbers must parse and be positive, so "12" or "0 5" gives null.
        if (std::sscanf(bytes.c_str(), "%d %d", &width, &height) != 2 || width <= 0 || height <= 0)
            return nullptr;
        auto* image = new Image(device);
        // The product is taken in size_t, so 64 by 32 gives 2048 zeroed pixels without int
        // overflow.
        const std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        // Without textures the device keeps the pixels in memory only, which
        // SetBits reports as a failed upload; the size is what counts here.
        image->SetBits(pixels.data(), width, height, false);
        image->SetName(path);
        return image;
    };
}

AppLib::ResourceManager::ImageFileLoader DecodedImageLoader()
{
    return [](IGraphicsDevice* device, const std::string& path) -> Image* {
        const std::unique_ptr<ImageLib::Bitmap> bitmap = ImageLib::LoadImageByName(path);
        if (!bitmap || !ImageLib::HasPixels(*bitmap))
            return nullptr;
        auto* image = new Image(device);
        // As above: the pixels stay in memory.
        image->SetBits(bitmap->GetBits(), bitmap->mWidth, bitmap->mHeight, false);
        image->SetOffset(bitmap->mOffsetX, bitmap->mOffsetY);
        image->SetCelGrid(bitmap->mRows, bitmap->mColumns);
        image->SetName(path);
        return image;
    };
}
