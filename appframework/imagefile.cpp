/*
 * Opens image files for reading through the process-wide file layer and creates output files on
 * disk through stdio. Each ImageFile holds its handle from construction to destruction.
 */
#include "appframework/imagefile.h"

#include "appframework/pakinterface.h"
#include "appframework/platform/files.h"

#include <algorithm>
#include <cstdint>

namespace ImageLib {

ImageFile::ImageFile(const std::string& path)
    : mLayer(Pak::GetPakInterface())
{
    if (mLayer)
        mFile = mLayer->FOpen(path, "rb", Pak::SOURCE_DEFAULT);
}

ImageFile::~ImageFile()
{
    if (mFile)
        mLayer->FClose(mFile);
}

size_t ImageFile::Read(void* destination, size_t count)
{
    if (!mFile)
        return 0;
    // FRead counts in int32, so a larger request reads at most INT32_MAX bytes. A negative result
    // counts as 0.
    const auto wanted = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    return static_cast<size_t>(std::max(mLayer->FRead(destination, 1, wanted, mFile), 0));
}

OutputStream CreateOutputFile(const std::string& path)
{
    return OutputStream(std::fopen(Platform::FindOnDisk(path).c_str(), "wb"));
}

bool CloseOutputFile(OutputStream stream)
{
    // Releasing first keeps the deleter from closing the stream a second time.
    return std::fclose(stream.release()) == 0;
}

} // namespace ImageLib
