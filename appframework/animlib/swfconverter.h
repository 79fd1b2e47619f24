#pragma once

// The movie-to-m5k converter: keeps the baked ".m5k" animations on disk in
// step with the Flash movies beside them. It walks a folder of the disk (not
// the data archive) and, for every ".swf" file whose ".m5k" is missing or
// older, loads the movie into an anim, bakes it with its atlases and writes
// the ".m5k" next to it. Its messages go to the standard output stream.
// Main thread only: the ignore list and the options are process-wide.

#include <string>

namespace AnimLib {

// Movie paths (the folder part of the walked pattern, "/" and the file
// name) that match the wildcard pattern are passed over. The list only
// grows.
void AddSwfIgnorePattern(const std::string& pattern);
// Stores the options and walks the pattern ("images/*": every entry of the
// folder "images"); a folder that cannot be listed gives "Error in
// FindFirstFile". With force every movie is converted; with recurse folders
// are entered, except those whose name starts with '.'; with verbose every
// decision is printed; with dumpAtlases every atlas is saved as a PNG file.
void ConvertSwfFolder(
    const std::string& folderPattern, bool force, bool recurse, bool verbose, bool dumpAtlases);
// The walk itself, with the stored options.
void ConvertSwfFolderWalk(const std::string& folderPattern);
// Matches the subject against the pattern byte by byte, case-sensitively:
// '?' is any one byte, '*' any run of bytes; a '*' also matches once the
// subject is used up, whatever follows it in the pattern.
bool WildcardMatch(const char* pattern, const char* subject);
// Formatted output to the standard output stream.
void ConverterPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace AnimLib
