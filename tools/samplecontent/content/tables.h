#pragma once

#include "toolkit/xml.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

// The resource manifest ("properties/resources.xml"): resources by id in
// named groups, the groups in the order the game loads them.
class ResourceManifest {
public:
    enum class Kind { Image, Sound, Font };

    // Declares the resource in the group (one of kGroups, or a new one that
    // is written after them). Paths are as the loaders take them: images
    // and sounds without an extension, fonts by their descriptor. Extra
    // attributes (a sound's "volume") follow id and path. Throws for an id
    // declared twice within its kind.
    void Add(const std::string& group, Kind kind, const std::string& id, const std::string& path,
        const std::vector<std::pair<std::string, std::string>>& extra = {});

    // Groups the game loads: "Init" before the first frame, "TitleScreen"
    // for the title, "Game" on the loading thread.
    static const std::vector<std::string>& KnownGroups();

    std::string Xml() const;

private:
    std::vector<std::pair<std::string, std::vector<XmlElement>>> mGroups;
    std::map<Kind, std::vector<std::string>> mIds;
};

// The strings file ("properties/strings_en.txt"): texts by lower-case key.
class TextTable {
public:
    // The text as the game reads it. Throws for a key that is not
    // lower-case letters, digits and underscores, a key given twice, or a
    // text the file cannot hold (a line end, an '=' or a quote).
    void Add(const std::string& key, const std::string& text);
    bool Has(const std::string& key) const { return mTexts.count(key) != 0; }
    // One "key=text" line each, every line ending in a line feed.
    std::string FileText() const;

private:
    std::map<std::string, std::string> mTexts;
};

// The parameters file ("properties/parms.txt"): "group,name,value" lines.
class ParmTable {
public:
    ParmTable();
    // The value is written as given ("12", "0.05", "true", a text), in
    // quotes when it holds a comma (a list). Throws for an empty group or
    // name (an empty group's values would become every object class's
    // default), a value with a line end or quote, a group or name with a
    // comma or quote, a group and name given twice, or a value that starts
    // as a whole number and goes on as something else (the game would
    // keep only the number: such a text is given with AddText).
    void Add(const std::string& group, const std::string& name, const std::string& value);
    // Add for each name and value of one group, in the order given.
    void AddGroup(const std::string& group, const std::vector<std::pair<const char*, const char*>>& values);
    // A value the game reads as a text, written in quotes so that it stays
    // one whatever it starts with ("1-1" unquoted would be the number 1).
    // Throws as Add does, and for a text with a point (any value with one
    // reads as a decimal, quoted or not).
    void AddText(const std::string& group, const std::string& name, const std::string& text);
    // The value of the group's name as given; empty when none was added.
    std::string Value(const std::string& group, const std::string& name) const;
    // The lines in the order added, "System,FileVersion,..." first, with
    // line feeds only and no blank line (a blank line ends the load).
    std::string FileText() const;

private:
    struct Line {
        std::string group;
        std::string name;
        std::string value;
        bool quoted;
    };
    void AddLine(const std::string& group, const std::string& name, const std::string& value, bool quoted);

    std::vector<Line> mLines;
};

// The local store's table ("properties/store.txt"): the achievements and
// statistics the game reports.
class StoreTable {
public:
    void AddStatistic(const std::string& name, bool isFloat = false);
    void AddAchievement(
        const std::string& apiName, const std::string& displayName, const std::string& description);
    std::string FileText() const;

private:
    std::vector<std::string> mStatLines;
    std::vector<std::string> mAchievementLines;
};

} // namespace SampleContent
