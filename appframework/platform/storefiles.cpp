/*
 * Provides the store's file helpers. ReadWhole reads a whole file. ReplaceWhole replaces a file
 * through a temporary file that is flushed to disk and then renamed over the target; the cloud
 * folder's writes use it. The splitting helpers break table text into lines and tab-separated
 * fields and recognise comment lines for the configuration parser.
 */
#include "appframework/platform/storefiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace StoreFiles {
namespace {

// Writes every byte, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. A write of 0 bytes counts as failure, so the loop
        // cannot spin forever.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool ReadWhole(const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::string read;
    char chunk[4096];
    size_t count;
    // fread returns 0 both at the end of the file and on an error; ferror below tells the two
    // apart.
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        read.append(chunk, count);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    // bytes is replaced only on success, so a failed read leaves the caller's string as it was.
    if (ok)
        bytes = std::move(read);
    return ok;
}

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    // The suffix adds 5 bytes to the name, which is why cloud names stop at 250.
    const std::string temporary = path + ".~tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // fsync runs before the rename, so the new contents are on disk before they replace the old
    // ones.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after a failed write, and a failing close also counts as failure.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // On any failure the temporary file is removed and the file at path keeps its old contents.
    std::remove(temporary.c_str());
    return false;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // next skips past the newline. A last line without a newline is still returned, but a
        // trailing newline adds no empty line: "a\nb\n" gives "a" and "b".
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        // A carriage return before the newline is dropped, so tables with CRLF endings parse the
        // same.
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            // Every tab starts a new field, so two tabs in a row give an empty field, and a line
            // without tabs gives one field.
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool IsCommentOrBlank(const std::string& line)
{
    // Leading spaces and tabs are skipped, so "  # note" is a comment and a line of only
    // whitespace is blank.
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

} // namespace StoreFiles
} // namespace Platform
