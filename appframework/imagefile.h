#pragma once

#include <cstddef>
#include <string>

namespace Pak {
class PakInterface;
class PFileHandle;
} // namespace Pak

namespace ImageLib {

// An image file open for reading through the process-wide file layer with
// its default source policy (the archive, the disk or both); released with
// PakInterface::FClose when the object goes away. Nothing opens without a
// file layer.
class ImageFile {
public:
    explicit ImageFile(const std::string& path);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    bool IsOpen() const { return mFile != nullptr; }
    // Reads up to count bytes; answers how many were read (fewer at the end).
    size_t Read(void* destination, size_t count);

private:
    Pak::PakInterface* mLayer = nullptr;
    Pak::PFileHandle* mFile = nullptr;
};

} // namespace ImageLib
