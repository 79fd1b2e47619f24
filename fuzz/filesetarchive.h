#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The input of a target whose files name other files (XML includes): a set
// of files separated by zero bytes, the first named "main.xml", the others
// "1.xml", "2.xml" and so on; past the last file's separator zero bytes are
// the last file's. While the object lives the files are packed into a data
// archive that the process-wide file layer reads alone, so nothing a file
// names can reach the disk.
class FileSetArchive {
public:
    static constexpr size_t kMaxFiles = 8;
    static constexpr const char* kMainFile = "main.xml";

    FileSetArchive(const uint8_t* data, size_t size);
    ~FileSetArchive();
    FileSetArchive(const FileSetArchive&) = delete;
    FileSetArchive& operator=(const FileSetArchive&) = delete;

    // The input split into its files, in order.
    static std::vector<std::string> SplitFiles(const uint8_t* data, size_t size);
    // The name of the file at the index.
    static std::string FileName(size_t index);
};
