#pragma once

#include <map>
#include <string>

class TempDir;

// Packs the files (bytes by their path inside the archive, '/' between
// folders) into a data archive in the folder, writing each file first under
// "content/"; answers the archive's path, or an empty text when it could not
// be written (error says why).
std::string PackArchive(const TempDir& folder, const std::map<std::string, std::string>& content,
    const std::string& archiveName, std::string& error);
