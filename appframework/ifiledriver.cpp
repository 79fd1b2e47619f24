/*
 * Implements the 16-bit path forms of IFileDriver. Each one narrows its path with NarrowWString
 * and hands it to the virtual narrow operation, so a driver's override of that operation serves
 * both forms. GetNativePathW is the only one that converts a result, widening the native path
 * back.
 */
#include "appframework/ifiledriver.h"

#include "appframework/textutil.h"

namespace AppLib {

std::u16string IFileDriver::GetNativePathW(const std::u16string& path)
{
    // The native path comes back as bytes and is widened, so GetNativePathW returns 16-bit units.
    return WidenString(GetNativePath(NarrowWString(path)));
}

IFile* IFileDriver::OpenFileW(const std::u16string& path)
{
    return OpenFile(NarrowWString(path));
}

IFile* IFileDriver::OpenFileIntoW(const std::u16string& path, void* buffer, uint32_t bufferSize)
{
    // The buffer and its size pass through unchanged, so OpenFileInto's sizing rule applies to the
    // wide form too.
    return OpenFileInto(NarrowWString(path), buffer, bufferSize);
}

IFile* IFileDriver::OpenFileStreamW(const std::u16string& path)
{
    return OpenFileStream(NarrowWString(path));
}

IFile* IFileDriver::OpenMappedFileW(const std::u16string& path)
{
    return OpenMappedFile(NarrowWString(path));
}

uint64_t IFileDriver::GetFileSizeW(const std::u16string& path)
{
    return GetFileSize(NarrowWString(path));
}

int64_t IFileDriver::GetFileTimeW(const std::u16string& path)
{
    return GetFileTime(NarrowWString(path));
}

bool IFileDriver::FileExistsW(const std::u16string& path, bool* isFolder)
{
    // isFolder is forwarded as given, so a null pointer means the caller does not ask whether the
    // path is a folder.
    return FileExists(NarrowWString(path), isFolder);
}

bool IFileDriver::MakeDirW(const std::u16string& path)
{
    return MakeDir(NarrowWString(path));
}

bool IFileDriver::DeleteFolderW(const std::u16string& path)
{
    return DeleteFolder(NarrowWString(path));
}

bool IFileDriver::DeleteFileW(const std::u16string& path)
{
    return DeleteFile(NarrowWString(path));
}

bool IFileDriver::PathPairOpW(const std::u16string& first, const std::u16string& second)
{
    const std::string secondNarrow = NarrowWString(second);
    // Both paths are narrowed before the call; PathPairOp receives them in the same order as
    // PathPairOpW.
    return PathPairOp(NarrowWString(first), secondNarrow);
}

IFileSearch* IFileDriver::FindFirstW(const std::u16string& pattern, FileInfo& info)
{
    // The search comes from the narrow driver, so FindNext and FindClose continue and end it as
    // for a narrow FindFirst.
    return FindFirst(NarrowWString(pattern), info);
}

} // namespace AppLib
