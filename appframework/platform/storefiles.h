#pragma once

#include <string>
#include <vector>

namespace Platform {
namespace StoreFiles {

// File helpers of the store emulation. Its files are small, so they are
// read and written whole.

// Reads the whole file into bytes. False when it cannot be opened or read.
bool ReadWhole(const std::string& path, std::string& bytes);

// Replaces the file's contents so that a crash at any moment leaves either
// the old or the new contents, never a mix: the bytes go to a temporary file
// beside it ("<path>.~tmp"), are flushed to disk, and the temporary file is
// renamed over the path. False (the old file untouched) on any failure.
bool ReplaceWhole(const std::string& path, const std::string& bytes);

// The text split into lines at "\n"; a "\r" before it is dropped. A final
// line without "\n" counts; the empty text has no lines.
std::vector<std::string> SplitLines(const std::string& text);

// The line split at every tab; a line without tabs is one field.
std::vector<std::string> SplitFields(const std::string& line);

// True for a line the tables skip: empty, blank, or starting with "#".
bool IsCommentOrBlank(const std::string& line);

} // namespace StoreFiles
} // namespace Platform
