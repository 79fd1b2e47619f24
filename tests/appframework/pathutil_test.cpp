/*
 * Table tests for the string path helpers. Each row of kPiecesCases applies every piece helper to
 * one path, with '/' and '\\' both counting as separators. ResolvePathTable checks how a relative
 * path is joined to a base.
 */
#include "appframework/pathutil.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

// Every piece helper applied to one path.
struct PiecesCase {
    const char* path;
    const char* dir;
    const char* dirWithSeparator;
    const char* name;
    const char* nameWithoutExtension;
    const char* extension;
    const char* withoutExtension;
};

// When the last dot lies before the last separator, as in "a\\b.c\\d", there is no extension.
// ".hidden" counts all after the dot as extension and leaves an empty stem. "folder/" has an empty
// name and the directory "folder". "/root.txt" has an empty directory that gains only the "/" when
// a separator is asked for.
const PiecesCase kPiecesCases[] = {
    { "images\\ui/button.png", "images\\ui", "images\\ui/", "button.png", "button", "png",
        "images\\ui/button" },
    { "images/ui\\button.png", "images/ui", "images/ui\\", "button.png", "button", "png",
        "images/ui\\button" },
    { "button.png", "", "", "button.png", "button", "png", "button" },
    { "a\\b.c\\d", "a\\b.c", "a\\b.c\\", "d", "d", "", "a\\b.c\\d" },
    { "a\\b.tar.gz", "a", "a\\", "b.tar.gz", "b.tar", "gz", "a\\b.tar" },
    { "archive.tar.gz", "", "", "archive.tar.gz", "archive.tar", "gz", "archive.tar" },
    { "a..b", "", "", "a..b", "a.", "", "a." },
    { "dir.v2\\file", "dir.v2", "dir.v2\\", "file", "file", "", "dir.v2\\file" },
    { "folder/", "folder", "folder/", "", "", "", "folder/" },
    { "/root.txt", "", "/", "root.txt", "root", "txt", "/root" },
    { ".hidden", "", "", ".hidden", "", "hidden", "" },
    { "", "", "", "", "", "", "" },
};

TEST(PathUtil, PiecesTable)
{
    for (const PiecesCase& c : kPiecesCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileDir(c.path), c.dir);
        EXPECT_EQ(GetFileDir(c.path, true), c.dirWithSeparator);
        EXPECT_EQ(GetFileName(c.path), c.name);
        EXPECT_EQ(GetFileName(c.path, true), c.nameWithoutExtension);
        EXPECT_EQ(GetFileExtension(c.path), c.extension);
        EXPECT_EQ(RemoveExtension(c.path), c.withoutExtension);
    }
}

TEST(PathUtil, RemoveTrailingSlashRemovesOneSeparator)
{
    // Only one trailing separator goes, so "a//" keeps one slash.
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a\\b\\"), "a\\b");
    EXPECT_EQ(RemoveTrailingSlash("a//"), "a/");
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    EXPECT_EQ(RemoveTrailingSlash(""), "");
}

TEST(PathUtil, ResolvePathTable)
{
    struct Case {
        const char* relative;
        const char* base;
        const char* resolved;
    };
    // A leading ".." climbs out of the base: "../../x.png" against "a/b/c" gives "a/x.png", so a
    // base without a trailing separator still counts its last component as a folder. A ".." inside
    // the relative path is kept as written. A leading separator keeps only the base's drive, and a
    // path with its own drive ignores the base. A base of "../" cannot be climbed, so "../f.txt"
    // against it gives "../../f.txt".
    const Case cases[] = {
        { "../images/a.png", "fonts/", "images/a.png" },
        { "./x", "base", "base/x" },
        { "a/../b", "c/", "c/a/../b" },
        { "\\abs\\x", "D:\\data", "D:\\abs\\x" },
        { "C:\\other\\f.txt", "D:\\data", "C:\\other\\f.txt" },
        { "../../x.png", "a/b/c", "a/x.png" },
        { "..\\y.png", "data/fonts/", "data\\y.png" },
        { "sub/f.txt", "data\\fonts", "data\\fonts\\sub\\f.txt" },
        { "../f.txt", "../fonts/", "../f.txt" },
        { "../f.txt", "../", "../../f.txt" },
        { "../../f.txt", "one/", "../f.txt" },
        { "../x", "/", "/x" },
        { "f.txt", "", "f.txt" },
        { "../f.txt", "", "../f.txt" },
        { "f.txt", "dir", "dir/f.txt" },
        { "./../f.txt", "a/b/", "a/f.txt" },
        { "a//b", "c", "c/a//b" },
        { "x\\y", "D:", "D:x\\y" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolvePath(c.relative, c.base), c.resolved) << c.relative << " against " << c.base;
    }
}

TEST(PathUtil, AppDataDirGetsASeparator)
{
    // A backslash is added only when the folder does not already end in a separator, and an empty
    // folder stays empty.
    SetAppDataDir("/home/user/.local/share/Krelstorm");
    EXPECT_EQ(GetAppDataDir(), "/home/user/.local/share/Krelstorm\\");
    SetAppDataDir("data/");
    EXPECT_EQ(GetAppDataDir(), "data/");
    SetAppDataDir("data\\");
    EXPECT_EQ(GetAppDataDir(), "data\\");
    SetAppDataDir("");
    EXPECT_EQ(GetAppDataDir(), "");
}

} // namespace
