#pragma once

#include "content/contentfolder.h"
#include "content/tables.h"
#include "toolkit/typefaces.h"
#include "toolkit/xml.h"

#include <string>
#include <vector>

namespace SampleContent {

// The levels file ("properties/levels.xml"): script groups, levels and
// tables, as top-level elements in file order.
class LevelsData {
public:
    // The "script" element of the group, made (after those made before)
    // when there is none; set its scripts as attributes.
    XmlElement& ScriptGroup(const std::string& name);
    // Appends a "level" element with its "sublevel" children.
    void AddLevel(XmlElement level);
    // Appends a table: an element whose attributes the game reads by name
    // (such as "gigaenemies").
    void AddTable(XmlElement table);
    // The number of sublevels of every level, in order.
    std::vector<int> SublevelCounts() const;
    // The "level" element of the name, for a later family to add to;
    // null when there is none.
    XmlElement* FindLevel(const std::string& name);
    // The "sublevel" element of the name in the "level" element of the
    // name; null when there is none. Valid until the next element is added.
    XmlElement* FindSublevel(const std::string& level, const std::string& sublevel);
    // Appends an "enemy" element for each class to the sublevel of the
    // name in the level of the name, when there is one.
    void AddEnemies(
        const std::string& level, const std::string& sublevel, const std::vector<const char*>& classes);

    std::string Xml() const { return WriteXml(mElements); }

private:
    std::vector<XmlElement> mElements;
};

// Everything the content families add to: the folder the files go to, and
// the tables that list them, written last by WriteTables.
struct Content {
    Content(ContentFolder& folder, const Typefaces& faces, std::string scratch)
        : files(folder)
        , typefaces(faces)
        , scratchFolder(std::move(scratch))
    {
    }

    ContentFolder& files;
    const Typefaces& typefaces;
    // For files made on the way that are no content.
    const std::string scratchFolder;
    ResourceManifest manifest;
    TextTable strings;
    ParmTable parms;
    LevelsData levels;
    StoreTable store;
};

// Writes the tables: "properties/resources.xml", "properties/strings_en.txt",
// "properties/parms.txt", "properties/levels.xml" and "properties/store.txt".
void WriteTables(Content& content);

} // namespace SampleContent
