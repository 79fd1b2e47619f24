#pragma once

#include "appframework/ifiledriver.h"

#include <functional>
#include <string>

class WindowsFile;

// The file driver over the platform's file system (appframework/platform/
// files.h). Its paths are written while the system manager and the file
// layer are set up, on the main thread; afterwards any thread may read them.
class WindowsFileDriver : public AppLib::IFileDriver {
public:
    // appDataFolder answers the system manager's application-data folder;
    // it is asked once, by FindUserDataPath.
    explicit WindowsFileDriver(std::function<std::string()> appDataFolder);

    bool InitPaths() override;
    void FindUserDataPath() override;
    // Turns '\' into '/', this platform's separator.
    std::string GetNativePath(const std::string& path) override;
    std::string GetUserDataPath() override { return mUserDataPath; }
    std::string GetCurrentDir() override;
    bool ChangeDir(const std::string& path) override;
    std::string GetDataPath() override { return mDataPath; }
    AppLib::IFile* OpenFile(const std::string& path) override;
    AppLib::IFile* OpenFileInto(const std::string& path, void* buffer, uint32_t bufferSize) override;
    AppLib::IFile* OpenFileStream(const std::string& path) override;
    bool SupportsMappedFiles() override { return true; }
    AppLib::IFile* OpenMappedFile(const std::string& path) override;
    uint64_t GetFileSize(const std::string& path) override;
    int64_t GetFileTime(const std::string& path) override;
    bool FileExists(const std::string& path, bool* isFolder = nullptr) override;
    bool MakeDir(const std::string& path) override;
    bool DeleteFolder(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    AppLib::IFileSearch* FindFirst(const std::string& pattern, AppLib::FileInfo& info) override;
    bool FindNext(AppLib::IFileSearch* search, AppLib::FileInfo& info) override;
    bool FindClose(AppLib::IFileSearch* search) override;

    // Replaces the data path; answers the new one.
    std::string SetDataPath(const std::string& path);
    // A whole-file reader of the path over the buffer.
    WindowsFile* NewFile(const std::string& path, uint8_t* buffer, uint32_t bufferSize, bool ownsBuffer);

private:
    std::function<std::string()> mAppDataFolder;
    std::string mUserDataPath;
    std::string mDataPath;
    bool mInitialized = false;
};
