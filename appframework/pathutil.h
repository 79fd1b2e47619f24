#pragma once

#include <string>

// Helpers over file paths (8-bit texts) in which both '\' and '/' count as
// separators. The last separator of a path is the last occurrence of the
// separator kind that stands further right. Pure functions, safe from any
// thread, except the data folder, which is set once at start-up.

// The path up to its last separator, with that separator when asked; empty
// when there is no separator.
std::string GetFileDir(const std::string& path, bool withSeparator = false);
// The part after the last separator (the whole path when there is none).
// When asked, also without the extension: the text up to the last "." when
// that "." stands after the last separator.
std::string GetFileName(const std::string& path, bool withoutExtension = false);
// The text after the last "."; empty when there is no "." or when the
// character before the last "." is also a ".".
std::string GetFileExtension(const std::string& path);
// The path up to its last "." when that "." stands after the last separator;
// otherwise the whole path.
std::string RemoveExtension(const std::string& path);
// The path without one final separator.
std::string RemoveTrailingSlash(const std::string& path);

// Joins a relative path to a base folder, resolving the relative path's
// leading "." and ".." parts against the folder. A relative path with a
// drive letter ("C:...") is returned unchanged; one that starts with a
// separator replaces the folder but keeps its drive. The result uses '\'
// throughout when either path holds a '\', else '/'. Parts after the first
// ordinary one are kept as written. A ".." at the root of the folder is
// dropped; one that empties a relative folder stops the resolution, and the
// rest is then appended as written.
std::string ResolvePath(const std::string& relative, const std::string& base);

// Whether the system is at least the desktop generation that keeps per-user
// data folders. Always true on the systems this program runs on, so the data
// folder is always kept.
bool IsVistaOrLater();
// Stores the program's data folder (main thread, at start-up), appending a
// '\' unless it is empty or already ends in a separator.
void SetAppDataDir(const std::string& folder);
// A copy of the data folder; empty until SetAppDataDir stored one.
std::string GetAppDataDir();
