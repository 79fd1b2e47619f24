/*
 * Path helpers that treat both '\' and '/' as separators, plus ResolvePath. ResolvePath joins a
 * relative path to a base by consuming the relative path's leading "." and ".." parts through
 * ResolveLeadingParts and RemoveLastComponent, both of which work on a folder string that ends in
 * a separator. The data folder lives in a function-local static reached through AppDataDir;
 * SetAppDataDir sets it and GetAppDataDir copies it out.
 */
#include "appframework/pathutil.h"

#include <algorithm>

namespace {

constexpr const char* kSeparators = "\\/";

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool HasDriveLetter(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':';
}

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of(kSeparators);
}

// Position of the last "." of the file name, npos when it has none.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t separator = LastSeparator(path);
    // A dot before the last separator belongs to a folder name: "a.b/c" has no extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        return std::string::npos;
    }
    return dot;
}

// Removes the last component of a folder that ends in a separator, keeping
// the separator before it. A ".." component gets another ".." instead, and
// the root folder stays the root.
void RemoveLastComponent(std::string& folder, char separator)
{
    // An empty folder or the bare root separator has nothing to remove, so a ".." at the root is
    // dropped.
    if (folder.size() < 2) {
        return;
    }
    // The search starts before the trailing separator. For example, "a/b/" gives component "b" and
    // leaves "a/"; "../" becomes "../../"; "b/" becomes empty, which ends ResolveLeadingParts'
    // loop.
    const size_t previous = folder.find_last_of(kSeparators, folder.size() - 2);
    const size_t start = previous == std::string::npos ? 0 : previous + 1;
    const std::string component = folder.substr(start, folder.size() - 1 - start);
    if (component == "..") {
        folder += "..";
        folder += separator;
    } else if (!component.empty()) {
        folder.erase(start);
    }
}

// Moves the leading "." and ".." parts of rest into folder (which is not
// empty and ends in a separator), up to and including the first ordinary
// part or a leading separator.
void ResolveLeadingParts(std::string& folder, std::string& rest, char separator)
{
    size_t partEnd;
    // The loop ends when folder has been emptied or rest has no separator left. A final part
    // without a separator, such as a trailing "..", stays in rest unresolved.
    while (!folder.empty() && (partEnd = rest.find_first_of(kSeparators)) != std::string::npos) {
        const std::string part = rest.substr(0, partEnd);
        rest.erase(0, partEnd + 1);
        if (part == "..") {
            RemoveLastComponent(folder, separator);
        } else if (part.empty()) {
            // An empty part means rest began with a separator, so the folder becomes the root;
            // ResolvePath re-adds the drive.
            folder.assign(1, separator);
            return;
        } else if (part != ".") {
            // The first ordinary part ends the resolution; every later part is kept as written.
            folder += part;
            folder += separator;
            return;
        }
    }
}

std::string& AppDataDir()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string GetFileDir(const std::string& path, bool withSeparator)
{
    const size_t separator = LastSeparator(path);
    if (separator == std::string::npos) {
        return std::string();
    }
    return path.substr(0, withSeparator ? separator + 1 : separator);
}

std::string GetFileName(const std::string& path, bool withoutExtension)
{
    const size_t separator = LastSeparator(path);
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = withoutExtension ? ExtensionDot(path) : std::string::npos;
    return dot == std::string::npos ? path.substr(start) : path.substr(start, dot - start);
}

std::string GetFileExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    // For "a..b" the character before the last dot is also a dot, so the extension is empty.
    if (dot == std::string::npos || (dot > 0 && path[dot - 1] == '.')) {
        return std::string();
    }
    return path.substr(dot + 1);
}

std::string RemoveExtension(const std::string& path)
{
    return path.substr(0, ExtensionDot(path));
}

std::string RemoveTrailingSlash(const std::string& path)
{
    if (!path.empty() && IsSeparator(path.back())) {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

std::string ResolvePath(const std::string& relative, const std::string& base)
{
    if (HasDriveLetter(relative)) {
        return relative;
    }
    const bool backslashes = relative.find('\\') != std::string::npos || base.find('\\') != std::string::npos;
    const char separator = backslashes ? '\\' : '/';

    std::string drive;
    std::string folder = base;
    if (HasDriveLetter(folder)) {
        drive = folder.substr(0, 2);
        folder.erase(0, 2);
    }
    // Gives the folder the trailing separator ResolveLeadingParts needs. An empty base stays
    // empty, so the relative path passes through with only its separators unified.
    if (!folder.empty() && !IsSeparator(folder.back())) {
        folder += separator;
    }
    std::string rest = relative;
    ResolveLeadingParts(folder, rest, separator);

    std::string result = drive + folder + rest;
    // For relative "..\x" and base "C:/a/b": '\' is chosen, ".." removes "b", and "C:/a/x" becomes
    // "C:\a\x".
    std::replace(result.begin(), result.end(), backslashes ? '/' : '\\', separator);
    return result;
}

bool IsVistaOrLater()
{
    return true;
}

void SetAppDataDir(const std::string& folder)
{
    AppDataDir() = folder;
    if (!folder.empty() && !IsSeparator(folder.back())) {
        // A '\' is appended even when the folder uses '/' separators.
        AppDataDir() += '\\';
    }
}

std::string GetAppDataDir()
{
    return AppDataDir();
}
