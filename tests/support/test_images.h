#pragma once

#include "appframework/nullgraphicsdevice.h"
#include "appframework/resourcemanager.h"

#include <atomic>
#include <string>

class Image;

// A device that makes no textures and counts the images registered with it
// and forgotten by it.
class CountingImageDevice : public NullGraphicsDevice {
public:
    void AddImage(Image* image) override
    {
        if (image != nullptr)
            ++added;
    }
    void RemoveImage(Image* image) override
    {
        if (image != nullptr)
            ++removed;
    }

    std::atomic<int> added { 0 };
    std::atomic<int> removed { 0 };
};

// Test image files: a text "width height" stands for an image of that size
// (transparent pixels), so tests can make image files without an encoder.
// The file is read through the file layer as the program reads its images.

// Writes the text for an image of the size.
std::string TestImageFile(int width, int height);

// A loader for ResourceManager::SetImageFileLoader that reads test image
// files; null for a missing or malformed file. Each call adds one to
// *loads when loads is given.
AppLib::ResourceManager::ImageFileLoader TestImageLoader(std::atomic<int>* loads = nullptr);

// A loader for ResourceManager::SetImageFileLoader that decodes real image
// files (PNG, else JPEG, as the program finds them) through the file layer
// into images with their pixels, offsets and cel grid in memory; null when
// the file is missing or damaged.
AppLib::ResourceManager::ImageFileLoader DecodedImageLoader();
