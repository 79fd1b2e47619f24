#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The layout of the data archive "data.qzd", shared by the reader
// (PakArchive) and the packer (WritePakArchive). All integers are
// little-endian; names are bytes without a terminator.
//
// Header, 32 bytes: magic "QZDP", a 32-bit header word (stored, unused), a
// signed 16-bit mode (4: contents scrambled; anything else: stored plainly)
// and 22 reserved bytes. The root folder record follows.
// Folder record: 4 reserved bytes, a name (8-bit length, then the bytes), a
// signed 32-bit sub-folder count and that many folder records, a signed
// 32-bit file count and that many file records (counts of 0 or less: none).
// File record: a 32-bit record length (1 + name length + data size), the
// name, then the data.
namespace Pak {

constexpr char ARCHIVE_MAGIC[4] = { 'Q', 'Z', 'D', 'P' };
constexpr uint32_t ARCHIVE_HEADER_SIZE = 32;
constexpr uint32_t ARCHIVE_HEADER_WORD = 1;
constexpr int16_t ARCHIVE_MODE_PLAIN = 0;
constexpr int16_t ARCHIVE_MODE_SCRAMBLED = 4;

// The start of the scrambling key stream. It keeps contents from casual
// viewing and is no protection: anyone with the program has it.
constexpr uint32_t ARCHIVE_SCRAMBLE_KEY = 0x6B72E51Du;

// Deepest folder nesting the reader accepts; the game's archive uses a few
// levels.
constexpr int ARCHIVE_MAX_DEPTH = 64;
// Smallest possible records: a folder with an empty name and no contents,
// and a file with an empty name and no data.
constexpr uint32_t ARCHIVE_MIN_FOLDER_RECORD = 4 + 1 + 4 + 4;
constexpr uint32_t ARCHIVE_MIN_FILE_RECORD = 4 + 1;

// Scrambles or descrambles (the transformation is its own inverse) count
// bytes of an entry of dataSize bytes, the first of them at offset within
// the entry. Each byte is combined by exclusive-or with its byte of a stream
// of little-endian 32-bit key words; the word for byte offset o is
// ARCHIVE_SCRAMBLE_KEY + dataSize + o / 4 (modulo 2^32), so any range of an
// entry can be transformed on its own.
void ScrambleArchiveBytes(uint8_t* bytes, size_t count, uint32_t dataSize, uint32_t offset);

// Whether a stored name can be used as one path component: it is not "."
// or ".." and holds no '/' or '\'. The reader refuses archives with other
// names, so no entry name can lead out of a folder.
bool IsSafeArchiveName(const std::string& name);

} // namespace Pak
