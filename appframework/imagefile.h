#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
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

struct CloseStream {
    void operator()(FILE* stream) const { std::fclose(stream); }
};

// A file the image writers create on disk, closed when dropped.
using OutputStream = std::unique_ptr<FILE, CloseStream>;

// Creates or replaces the file for binary writing through stdio, not through
// the file layer; '\' separators and letter case are resolved as on disk.
// Null when it cannot be created.
OutputStream CreateOutputFile(const std::string& path);

// Closes the file; true when everything written reached it (a full disk
// shows here, when the last bytes are flushed).
bool CloseOutputFile(OutputStream stream);

} // namespace ImageLib
