#pragma once

#include <atomic>
#include <cstdint>

class Image;

namespace AppLib {
class ResourceManager;
} // namespace AppLib

// A shared image record, created and owned by the resource manager or by
// the graphics device's render-target cache. Handles (ImageRef) only count
// references to it; the owner decides when a record and its image are
// freed (for instance once the count is back to 0).
struct ImageRefData {
    ImageRefData() = default;
    explicit ImageRefData(AppLib::ResourceManager* owner)
        : mOwner(owner)
    {
    }
    ImageRefData(const ImageRefData&) = delete;
    ImageRefData& operator=(const ImageRefData&) = delete;

    // Null until the image is loaded.
    Image* mImage = nullptr;
    // Live handles. Changed atomically: the loading thread creates handles
    // while the main thread copies and releases others.
    std::atomic<int32_t> mRefCount { 0 };
    // The creating resource manager; null for the graphics device's records.
    AppLib::ResourceManager* mOwner = nullptr;
    uint8_t mFlag = 1;
};

// A counted handle to an ImageRefData record, or null. Copying adds a
// reference and releasing (or the handle's end) removes one; nothing here
// frees a record or an image. Each handle belongs to one thread at a time;
// handles of one record may live on different threads.
class ImageRef {
public:
    ImageRef() = default;
    ImageRef(const ImageRef& other);
    // Takes the record (which may be null) and adds a reference to it.
    explicit ImageRef(ImageRefData* data);
    ~ImageRef();

    // Drops the held reference, then takes the other's record and adds one.
    // Assigning a handle to itself changes nothing.
    ImageRef& operator=(const ImageRef& other);
    // Drops the held reference, then takes the record and adds one; a null
    // record leaves the handle null.
    void Assign(ImageRefData* data);
    // Drops the held reference and makes the handle null.
    void Release();

    // The record's image; null for a null handle or an image not loaded.
    Image* Get() const;

private:
    ImageRefData* mData = nullptr;
};
