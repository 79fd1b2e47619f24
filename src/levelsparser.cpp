/*
 * Builds a LevelsManager's levels, script groups and tables from the levels file, read element by
 * element through the reader held in mXml. SetReader must come first; ParseLevels dispatches each
 * top-level start tag and drops the reader when it ends. A level's sublevels are filled from their
 * attributes through lookup tables, then from their child elements (each handed to
 * SublevelContent::ReadElement with its nesting depth), then from any include files, each read by
 * a reader of its own. AddErrorContext keeps only the first error, adding the line and file of
 * whichever reader is current at that moment.
 */
#include "src/levelsparser.h"

#include "src/levelsattributes.h"
#include "src/sublevelcontent.h"

#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/xmlparser.h"

#include <algorithm>
#include <vector>

using AppLib::XMLElement;
using Sublevel = LevelsManager::Sublevel;

namespace {

// The sublevel attributes that are integers, and those that are narrow texts.
struct IntegerAttribute {
    const char16_t* name;
    int Sublevel::*field;
};

// Matched by exact attribute name; each value is narrowed and read through LeadingInt.
constexpr IntegerAttribute kIntegerAttributes[] = {
    { u"waves", &Sublevel::mWaves },
    { u"waveshard", &Sublevel::mWavesHard },
    { u"minblocks", &Sublevel::mMinBlocks },
    { u"startwave", &Sublevel::mStartWave },
    { u"startwavediff", &Sublevel::mStartWaveDiff },
    { u"startwavediffhard", &Sublevel::mStartWaveDiffHard },
    { u"buildings", &Sublevel::mBuildings },
    { u"shortbuildings", &Sublevel::mShortBuildings },
    { u"buildingshard", &Sublevel::mBuildingsHard },
    { u"shortbuildingshard", &Sublevel::mShortBuildingsHard },
};

struct TextAttribute {
    const char16_t* name;
    std::string Sublevel::*field;
};

constexpr TextAttribute kTextAttributes[] = {
    { u"folder", &Sublevel::mFolder },
    { u"game", &Sublevel::mGame },
    { u"cutscene", &Sublevel::mCutscene },
    { u"progressbartext", &Sublevel::mProgressBarText },
    { u"buddy", &Sublevel::mBuddy },
    { u"startscript", &Sublevel::mStartScript },
    { u"endscript", &Sublevel::mEndScript },
};

int IntegerOf(const std::u16string& value)
{
    return LeadingInt(WStringToString(value));
}

std::string LowerOf(const std::u16string& value)
{
    return StringToLower(WStringToString(value));
}

// The switches that only one spelling turns off, or on; any other value
// leaves them as they were.
void ApplySwitch(const std::u16string& name, const std::u16string& value, Sublevel& sublevel)
{
    // Lower-cased before comparing, so "FALSE" counts as "false", but "drawprogress" is not turned
    // off by "no".
    const std::string lower = LowerOf(value);
    const bool saysNo = lower == "no" || lower == "false";
    if (name == u"drawprogress" && lower == "false")
        sublevel.mDrawProgress = false;
    else if (name == u"showlevelmap" && saysNo)
        sublevel.mShowLevelMap = false;
    else if (name == u"showstore" && saysNo)
        sublevel.mShowStore = false;
    else if (name == u"checkpoint" && (lower == "yes" || lower == "true"))
        sublevel.mCheckpoint = true;
}

// Routes these names to ApplySwitch, so a switch with any other value is dropped rather than kept
// in mAttributes.
bool IsSwitch(const std::u16string& name)
{
    return name == u"drawprogress" || name == u"showlevelmap" || name == u"showstore"
        || name == u"checkpoint";
}

// Returns std::end(table) when no entry matches; the comparison is case-sensitive.
template <typename Table> auto FindAttribute(const Table& table, const std::u16string& name)
{
    return std::find_if(
        std::begin(table), std::end(table), [&](const auto& entry) { return name == entry.name; });
}

} // namespace

LevelsParser::LevelsParser(LevelsManager* owner)
    : mOwner(owner)
{
}

LevelsParser::~LevelsParser() = default;

void LevelsParser::SetReader(std::unique_ptr<AppLib::XMLParser> reader)
{
    mXml = std::move(reader);
}

bool LevelsParser::ParseLevels()
{
    // Without a reader nothing is read, and the answer only reflects whether an error was already
    // recorded.
    if (mXml == nullptr)
        return !mFailed;
    XMLElement element;
    while (!mXml->HasFailed() && mXml->NextElement(element)) {
        // Text at the top level records an error and ends the parse.
        if (element.mKind == XMLElement::KIND_TEXT) {
            UnexpectedText(element);
            break;
        }
        if (element.mKind != XMLElement::KIND_START)
            continue;
        // Names are compared after WStringTransform, but a table is stored under the name as
        // given.
        const std::u16string name = WStringTransform(element.mValue);
        if (name == u"level") {
            LevelsManager::Level level;
            ReadLevelAttributes(element, level);
            // A level whose sublevel list fails is dropped, along with every level after it.
            if (!ParseSublevel(level))
                break;
            mOwner->mLevels.push_back(std::move(level));
        } else if (name == u"script") {
            // Whatever the element holds is read as if it stood at the top.
            ReadScriptGroup(element);
        } else {
            // A repeated table name replaces the earlier table.
            mOwner->mTables[element.mValue] = element.mAttributes;
            // A table has no content: anything but its end tag ends the parse
            // at once, with no error text.
            XMLElement next;
            // This failure records no error text, so Load returns false while GetErrorText stays
            // empty.
            if (!mXml->NextElement(next) || next.mKind != XMLElement::KIND_END) {
                mXml.reset();
                return false;
            }
        }
    }
    // Kept only when no earlier error was recorded.
    if (mXml->HasFailed())
        AddErrorContext(mXml->GetErrorText());
    mXml.reset();
    return !mFailed;
}

void LevelsParser::ReadLevelAttributes(const XMLElement& element, LevelsManager::Level& level)
{
    for (const auto& [name, value] : element.mAttributes) {
        // The name and mission texts are looked up as localisation keys; every other value is kept
        // narrowed.
        const std::string text = WStringToString(value);
        if (name == u"name")
            level.mName = GetLocalizedString(text);
        else if (name == u"mapanim")
            level.mMapAnim = text;
        else if (name == u"mappathanim")
            level.mMapPathAnim = text;
        else if (name == u"missiontitle")
            level.mMissionTitle = GetLocalizedString(text);
        else if (name == u"missionsubtitle")
            level.mMissionSubtitle = GetLocalizedString(text);
        else
            level.mAttributes[WStringToString(name)] = text;
    }
}

// The attribute "name" names the group; every other attribute is one script.
// A group replaces, scripts and all, one stored earlier under its name.
void LevelsParser::ReadScriptGroup(const XMLElement& element)
{
    LevelsManager::ScriptGroup group;
    for (const auto& [name, value] : element.mAttributes) {
        if (name == u"name")
            group.mName = WStringToString(value);
        else
            group.mScripts[LowerOf(name)] = WStringToString(value);
    }
    // Keyed by the lower-cased name, so "Main" replaces a group stored as "main".
    mOwner->mScriptGroups[StringToLower(group.mName)] = std::move(group);
}

bool LevelsParser::ParseSublevel(LevelsManager::Level& level)
{
    XMLElement element;
    // Each sublevel's content is consumed up to its own end tag, so the next end tag seen here
    // closes the level and returns true; running out of input first returns false.
    while (mXml->NextElement(element)) {
        if (element.mKind == XMLElement::KIND_START) {
            if (WStringTransform(element.mValue) != u"sublevel") {
                AddErrorContext(u"Invalid Section '" + element.mValue + u"'");
                return false;
            }
            ParseOneSublevel(element, level);
        } else if (element.mKind == XMLElement::KIND_END) {
            return true;
        } else if (element.mKind == XMLElement::KIND_TEXT) {
            UnexpectedText(element);
            return false;
        }
    }
    return false;
}

void LevelsParser::ParseOneSublevel(const XMLElement& element, LevelsManager::Level& level)
{
    Sublevel sublevel;
    const std::string includes = ReadSublevelAttributes(element, sublevel);
    // Text inside stops the content early; what was read still counts.
    ParseSublevelChildren(sublevel);
    // Include files are read after the inline content, adding to what it filled.
    if (!includes.empty())
        ReadIncludes(includes, sublevel);
    // stable_sort keeps file order among entries of equal weight.
    std::stable_sort(sublevel.mNpcs.begin(), sublevel.mNpcs.end(),
        [](const NpcSpawnInfo& a, const NpcSpawnInfo& b) { return a.mWeight > b.mWeight; });
    level.mSublevels.push_back(std::move(sublevel));
}

std::string LevelsParser::ReadSublevelAttributes(const XMLElement& element, Sublevel& sublevel)
{
    std::string includes;
    for (const auto& [name, value] : element.mAttributes) {
        // When a name appears in both tables, the integer table is checked first.
        const auto integer = FindAttribute(kIntegerAttributes, name);
        const auto text = FindAttribute(kTextAttributes, name);
        if (integer != std::end(kIntegerAttributes)) {
            sublevel.*(integer->field) = IntegerOf(value);
        } else if (text != std::end(kTextAttributes)) {
            sublevel.*(text->field) = WStringToString(value);
        } else if (IsSwitch(name)) {
            ApplySwitch(name, value, sublevel);
        } else if (name == u"name") {
            sublevel.mName = value;
        } else if (name == u"speedscale") {
            // LeadingDouble then ToFloat, so a value too large for a float becomes an infinity of
            // its sign.
            sublevel.mSpeedScale = LevelsFile::ToFloat(LeadingDouble(WStringToString(value)));
        } else if (name == u"fixedstartwave") {
            // Read before "startwave" (names in ascending order), which then
            // wins the value; the flag stays.
            sublevel.mStartWave = IntegerOf(value);
            // The flag is set for any value, 0 included.
            sublevel.mFixedStartWave = true;
        } else if (name == u"include") {
            includes = WStringToString(value);
        } else {
            sublevel.mAttributes[WStringToString(name)] = WStringToString(value);
        }
    }
    return includes;
}

// The whole list is watched as one path for changes; each file is read by a
// reader of its own while the levels file's reader waits.
void LevelsParser::ReadIncludes(const std::string& includes, Sublevel& sublevel)
{
    // The whole comma-separated text is recorded under one key, and ReloadIfChanged asks the file
    // layer for that text's time.
    mOwner->mFileTimes[includes] = SYS()->GetFileTime(includes);
    std::vector<std::string> names;
    SplitString(includes, names, ",");
    // The levels reader is parked so that errors inside an include report that file's line and
    // name.
    std::unique_ptr<AppLib::XMLParser> levelsReader = std::move(mXml);
    for (const std::string& name : names) {
        mXml = std::make_unique<AppLib::XMLParser>();
        // A file that fails to open records an error, but the remaining files are still read.
        if (mXml->OpenFile(name))
            ParseSublevelChildren(sublevel);
        else
            AddErrorContext(u"Invalid include filename '" + StringToWString(name) + u"'");
    }
    mXml = std::move(levelsReader);
}

bool LevelsParser::ParseSublevelChildren(Sublevel& sublevel)
{
    // Depth counts open child elements; the sublevel's own end tag takes it to -1. For
    // <sublevel><a><b></b></a></sublevel>, a and b raise it to 1 and 2, their end tags bring it
    // back to 0, and the sublevel's end tag reaches -1 and returns true.
    int depth = 0;
    XMLElement element;
    while (mXml->NextElement(element)) {
        if (element.mKind == XMLElement::KIND_START) {
            ++depth;
            SublevelContent::ReadElement(WStringTransform(element.mValue), element, depth, sublevel);
        } else if (element.mKind == XMLElement::KIND_END) {
            if (--depth < 0)
                return true;
        } else if (element.mKind == XMLElement::KIND_TEXT) {
            UnexpectedText(element);
            return false;
        }
    }
    // The input ended before the closing tag; neither caller checks this result.
    return false;
}

void LevelsParser::UnexpectedText(const XMLElement& element)
{
    AddErrorContext(u"Element Not Expected '" + element.mValue + u"'");
}

void LevelsParser::AddErrorContext(const std::u16string& message)
{
    // Later errors are ignored, so the first message stands.
    if (mFailed)
        return;
    mFailed = true;
    mErrorText = message;
    // A line number of 0 or less is left out of the message.
    const int line = mXml != nullptr ? mXml->GetCurrentLineNum() : 0;
    if (line > 0)
        mErrorText += StringToWString(StrFormat(" on Line %d", line));
    const std::string file = mXml != nullptr ? mXml->GetFileName() : std::string();
    if (!file.empty())
        mErrorText += u" in File '" + StringToWString(file) + u"'";
}
