/*
 * Builds the content's level data as one ordered list of XML elements and writes the content's
 * tables out as loose property files. Script groups are found or made ahead of the first level,
 * while levels and tables are appended in call order. Sublevels are looked up by level name and
 * sublevel name so that enemies can be added to them.
 */
#include "content/content.h"

#include <algorithm>

namespace SampleContent {

XmlElement& LevelsData::ScriptGroup(const std::string& name)
{
    const auto found = std::find_if(mElements.begin(), mElements.end(),
        [&](const XmlElement& element) { return element.name == "script" && element.Get("name") == name; });
    if (found != mElements.end())
        return *found;
    // Script groups stand before the levels, whose scripts call them.
    const auto firstLevel = std::find_if(mElements.begin(), mElements.end(),
        [](const XmlElement& element) { return element.name == "level"; });
    // With no level yet, firstLevel is the end, so the new group goes last.
    XmlElement group("script");
    group.Set("name", name);
    return *mElements.insert(firstLevel, std::move(group));
}

void LevelsData::AddLevel(XmlElement level)
{
    mElements.push_back(std::move(level));
}

void LevelsData::AddTable(XmlElement table)
{
    mElements.push_back(std::move(table));
}

// When two levels share a name, the first one in element order is returned.
XmlElement* LevelsData::FindLevel(const std::string& name)
{
    for (XmlElement& element : mElements) {
        if (element.name == "level" && element.Get("name") == name)
            return &element;
    }
    return nullptr;
}

// Gives one count per level, in element order, counting only its direct sublevel children; a level
// without any sublevels gives 0.
std::vector<int> LevelsData::SublevelCounts() const
{
    std::vector<int> counts;
    for (const XmlElement& element : mElements) {
        if (element.name == "level")
            counts.push_back(static_cast<int>(std::count_if(element.children.begin(), element.children.end(),
                [](const XmlElement& child) { return child.name == "sublevel"; })));
    }
    return counts;
}

void WriteTables(Content& content)
{
    content.files.WriteText("properties/resources.xml", content.manifest.Xml());
    content.files.WriteText("properties/strings_en.txt", content.strings.FileText());
    content.files.WriteText("properties/parms.txt", content.parms.FileText());
    content.files.WriteText("properties/levels.xml", content.levels.Xml());
    content.files.WriteText("properties/store.txt", content.store.FileText());
}

XmlElement* LevelsData::FindSublevel(const std::string& level, const std::string& sublevel)
{
    XmlElement* found = FindLevel(level);
    if (!found)
        return nullptr;
    for (XmlElement& child : found->children) {
        if (child.name == "sublevel" && child.Get("name") == sublevel)
            return &child;
    }
    return nullptr;
}

void LevelsData::AddEnemies(
    const std::string& level, const std::string& sublevel, const std::vector<const char*>& classes)
{
    XmlElement* found = FindSublevel(level, sublevel);
    // An unknown level or sublevel adds nothing and reports nothing.
    if (!found)
        return;
    for (const char* name : classes)
        found->Add(XmlElement("enemy")).Set("name", name);
}

} // namespace SampleContent
