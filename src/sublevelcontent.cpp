/*
 * Reads the content elements of a sublevel into a LevelsManager::Sublevel. ReadElement picks a
 * reader by the element's lower-cased name. Most readers append an entry (enemies, layers, NPCs,
 * bosses, buildings, image lists); intersection, award, enemy-choice and caustics elements
 * overwrite single fields, so the last one read wins. The sublevel is the only state the readers
 * share, and read order matters between intersections and bosses, because a boss takes whatever
 * center the sublevel holds when it is read. Missing values fall back to the defaults written
 * beside each read.
 */
#include "src/sublevelcontent.h"

#include "src/levelsattributes.h"

#include "appframework/numparse.h"
#include "appframework/textutil.h"
#include "appframework/xmlelement.h"

#include <limits>

using namespace LevelsFile;

namespace SublevelContent {

namespace {

// The integer of the value; the fallback when it is missing or empty.
int IntegerOrWhenEmpty(const AppLib::XMLElement& element, const char16_t* name, int fallback)
{
    // Only an empty text selects the fallback; any non-empty text, even one without digits, goes
    // to LeadingInt.
    const std::string text = Text(element, name);
    return text.empty() ? fallback : LeadingInt(text);
}

void ReadEnemy(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    // Each enemy element appends a new entry, so repeated names are kept in file order.
    SublevelEnemyInfo enemy;
    enemy.mName = LowerText(element, u"name");
    enemy.mWaveDelay = Integer(element, u"wavedelay");
    enemy.mGameMode = LowerText(element, u"gamemode");
    sublevel.mEnemies.push_back(enemy);
}

// Every intersection adds its images and its decoration point; its other
// values replace those of an earlier one. Bosses still at (0, 0) then stand at
// its center.
void ReadIntersection(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    // Images are appended to mIntersections, so every intersection's images accumulate rather than
    // replace.
    ReadImageList(element, sublevel.mIntersections);

    // These start at 0, so they stay 0 unless ScanIntPair writes them.
    int centerX = 0;
    int centerY = 0;
    ScanIntPair(Text(element, u"center"), centerX, centerY);
    sublevel.mCenterX = static_cast<float>(centerX);
    sublevel.mCenterY = static_cast<float>(centerY);
    // Building start and stop overwrite those of any earlier intersection.
    sublevel.mBuildingStop = Integer(element, u"buildingstop");
    sublevel.mBuildingStart = Integer(element, u"buildingstart");
    const std::string decoration = Text(element, u"decoration");
    // Only a present decoration adds a point, so the list of decoration points can be shorter than
    // the list of intersections.
    if (!decoration.empty()) {
        int x = 0;
        int y = 0;
        ScanIntPair(decoration, x, y);
        sublevel.mDecorationPoints.push_back({ static_cast<float>(x), static_cast<float>(y) });
    }
    sublevel.mCraterAnim = Text(element, u"crateranim");
    int craterX = 0;
    int craterY = 0;
    ScanIntPair(Text(element, u"crateroffset"), craterX, craterY);
    sublevel.mCraterOffsetX = static_cast<float>(craterX);
    sublevel.mCraterOffsetY = static_cast<float>(craterY);

    // Only bosses exactly at (0, 0) move. For example, a boss read after an intersection centered
    // at (400, 300) stands there, and a later intersection at (800, 300) leaves it in place. A
    // boss written with pos="0,0" cannot be told apart from one without a position, so it moves
    // too.
    for (BossInfo& boss : sublevel.mBosses) {
        if (boss.mPosX == 0 && boss.mPosY == 0) {
            boss.mPosX = sublevel.mCenterX;
            boss.mPosY = sublevel.mCenterY;
        }
    }
}

void ReadEnemyChoices(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    // Each list is replaced only when non-empty, so a later element can change one list and keep
    // the other.
    const std::string baseEnemies = LowerText(element, u"baseenemies");
    if (!baseEnemies.empty())
        sublevel.mBaseEnemies = baseEnemies;
    const std::string enemies = LowerText(element, u"enemies");
    if (!enemies.empty())
        sublevel.mEnemyChoices = enemies;
}

bool IsMandatoryWord(const std::string& text)
{
    // The comparison is exact, with no lower-casing: "True" or "Yes" read as false, and so does an
    // empty text.
    return text == "true" || text == "yes" || text == "TRUE" || text == "YES" || text == "1";
}

// A missing or empty value takes the default given beside it; several
// defaults are the value of another attribute, read first.
void ReadNpc(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    NpcSpawnInfo npc;
    AppendList(element, u"name", npc.mClassNames);
    AppendList(element, u"images", npc.mImages);
    // The minimum spacing defaults to the screen width, and the maximum defaults to the minimum
    // read just before. So minspacing="200" alone gives 200 to 200, and neither value gives screen
    // width to screen width; these lines must stay in this order.
    npc.mMinSpacing = IntegerOrWhenEmpty(element, u"minspacing", SYS()->GetScreenWidth());
    npc.mMaxSpacing = IntegerOrWhenEmpty(element, u"maxspacing", npc.mMinSpacing);
    // A missing count is unlimited in practice: it becomes the largest int.
    npc.mMaxCount = IntegerOrWhenEmpty(element, u"maxcount", std::numeric_limits<int>::max());
    // A missing value is -1, and maxy copies miny, so with neither present both are -1.
    npc.mMinX = IntegerOrWhenEmpty(element, u"minx", -1);
    npc.mMinY = IntegerOrWhenEmpty(element, u"miny", -1);
    npc.mMaxY = IntegerOrWhenEmpty(element, u"maxy", npc.mMinY);
    // Clusters default to 1, and the maximum follows the minimum, as with the spacing.
    npc.mMinCluster = IntegerOrWhenEmpty(element, u"mincluster", 1);
    npc.mMaxCluster = IntegerOrWhenEmpty(element, u"maxcluster", npc.mMinCluster);
    npc.mClusterSpread = IntegerOrWhenEmpty(element, u"clusterspread", 0);
    npc.mWeight = IntegerOrWhenEmpty(element, u"weight", 1);
    npc.mMandatory = IsMandatoryWord(Text(element, u"mandatory"));
    sublevel.mNpcs.push_back(npc);
}

// A boss without a position stands at the center of the last intersection
// read so far (and moves to the center of any read later).
void ReadBoss(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    BossInfo boss;
    boss.mName = Text(element, u"name");
    boss.mBgTile = Text(element, u"bgtile");
    boss.mMusic = Text(element, u"music");
    boss.mMusicDelay = Number(element, u"musicdelay");
    const std::string position = Text(element, u"pos");
    // With no position, the boss takes the current center. Before any intersection this is
    // whatever mCenterX and mCenterY hold, and ReadIntersection then moves the boss if that was
    // (0, 0).
    if (position.empty()) {
        boss.mPosX = sublevel.mCenterX;
        boss.mPosY = sublevel.mCenterY;
    } else {
        int x = 0;
        int y = 0;
        ScanIntPair(position, x, y);
        boss.mPosX = static_cast<float>(x);
        boss.mPosY = static_cast<float>(y);
    }
    const std::string hide = LowerText(element, u"hidepreviewifunseen");
    // Only "yes" or "true" count, in any case after lower-casing. Unlike "mandatory", "1" is not
    // accepted.
    boss.mHidePreviewIfUnseen = hide == "yes" || hide == "true";
    sublevel.mBosses.push_back(boss);
}

void ReadAward(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    // Both fields are overwritten, so the last award element wins, and a missing name makes the
    // award empty.
    sublevel.mAward = Text(element, u"name");
    sublevel.mAwardScript = Text(element, u"script");
}

// Words are compared exactly after splitting on commas. "short,dna" gives TYPE_SHORT | TYPE_DNA;
// unknown words are skipped, and an empty text gives 0.
int BuildingTypeFlags(const std::string& lowerText)
{
    std::vector<std::string> words;
    SplitString(lowerText, words, ",");
    int flags = 0;
    for (const std::string& word : words) {
        if (word == "short")
            flags |= BuildingInfo::TYPE_SHORT;
        else if (word == "tall")
            flags |= BuildingInfo::TYPE_TALL;
        else if (word == "dna")
            flags |= BuildingInfo::TYPE_DNA;
    }
    return flags;
}

void ReadBuilding(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    BuildingInfo building;
    building.mImages = Text(element, u"images");
    building.mShellImages = Text(element, u"shellimages");
    building.mTypeFlags = BuildingTypeFlags(LowerText(element, u"type"));
    building.mHitPoints = Integer(element, u"hitpoints");
    building.mObject = Text(element, u"object");
    // A building without an object gets the default object name.
    if (building.mObject.empty())
        building.mObject = "enemybuilding";
    sublevel.mBuildingTypes.push_back(building);
}

void ReadCaustics(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    // Images accumulate, but every other setting is rewritten each time. A second caustics layer
    // resets any value it leaves out to the default, not to the first layer's value.
    AppendList(element, u"images", sublevel.mCausticsImages);
    sublevel.mCausticsStartLayer = IntegerOr(element, u"startlayer", 0);
    sublevel.mCausticsFrequency = FloatOr(element, u"frequency", 0.2f);
    sublevel.mCausticsAlphaMin = FloatOr(element, u"alphamin", 0.09f);
    sublevel.mCausticsAlphaMax = FloatOr(element, u"alphamax", 0.12f);
    sublevel.mCausticsLayerDiff = FloatOr(element, u"layerdiff", 0.0025f);
    sublevel.mCausticsScaleXMin = FloatOr(element, u"scalexmin", 0.5f);
    sublevel.mCausticsScaleXMax = FloatOr(element, u"scalexmax", 1.0f);
    sublevel.mCausticsScaleYMin = FloatOr(element, u"scaleymin", 0.3f);
    sublevel.mCausticsScaleYMax = FloatOr(element, u"scaleymax", 0.75f);
    sublevel.mCausticsDAlphaMin = FloatOr(element, u"dalphamin", 0.001f);
    sublevel.mCausticsDAlphaMax = FloatOr(element, u"dalphamax", 0.005f);
    sublevel.mCausticsXDriftMin = FloatOr(element, u"xdriftmin", 0);
    sublevel.mCausticsXDriftMax = FloatOr(element, u"xdriftmax", 0);
    sublevel.mCausticsYDriftMin = FloatOr(element, u"ydriftmin", -0.01f);
    sublevel.mCausticsYDriftMax = FloatOr(element, u"ydriftmax", 0.01f);
    sublevel.mCausticsYOffset = FloatOr(element, u"yoffset", 0);
}

// Missing or empty: opaque white. Otherwise the pieces give red, green, blue
// and alpha in turn; components without a piece stay those of opaque black.
Color LayerColor(const AppLib::XMLElement& element)
{
    // Only emptiness of the whole text selects white.
    if (Text(element, u"color").empty())
        return Color(255, 255, 255, 255);
    std::vector<std::string> pieces;
    AppendList(element, u"color", pieces);
    Color color;
    // Pointers to the components let piece i fill r, g, b, a in that order. Pieces beyond the
    // fourth are ignored, so "10,20,30,40,50" gives (10, 20, 30, 40).
    int32_t* const components[] = { &color.r, &color.g, &color.b, &color.a };
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        *components[i] = LeadingInt(pieces[i]);
    return color;
}

} // namespace

void ReadImageList(const AppLib::XMLElement& element, std::vector<BackBuildingInfo>& list)
{
    std::vector<std::string> names;
    std::vector<std::string> ys;
    AppendList(element, u"images", names);
    AppendList(element, u"y", ys);
    // Starting at -1, names with no y piece at all get no y.
    int lastY = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        BackBuildingInfo entry;
        entry.mName = names[i];
        if (i < ys.size())
            lastY = LeadingInt(ys[i]);
        // The first condition keeps an explicit negative y. With y="-5", the first name gets -5,
        // but later names get none, because -5 is below 0. With y="10" and three names, all three
        // get 10.
        if (i < ys.size() || lastY >= 0) {
            entry.mY = lastY;
            entry.mHasY = true;
        }
        list.push_back(entry);
    }
}

void ReadLayer(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel)
{
    LayerInfo layer;
    layer.mScrollScale = Float(element, u"scrollscale");
    layer.mObject = Text(element, u"object");
    const std::string velocity = Text(element, u"velocity");
    // Velocity is scanned only when present, so otherwise the layer keeps LayerInfo's own velocity
    // values.
    if (!velocity.empty())
        ScanFloatPair(velocity, ",", layer.mVelocityX, layer.mVelocityY);
    layer.mTag = Text(element, u"tag");
    layer.mName = Text(element, u"name");
    const std::string visible = LowerText(element, u"visible");
    // A layer is visible unless the value is "no" or "false"; a missing value means visible.
    layer.mVisible = visible != "no" && visible != "false";

    // A clouds layer sends its images to the sublevel, not to the layer. It reads velocity a
    // second time, split on " to ", as the sublevel's cloud speed range.
    if (layer.mTag == "clouds") {
        ReadImageList(element, sublevel.mCloudImages);
        if (!velocity.empty())
            ScanFloatPair(velocity, " to ", sublevel.mCloudSpeedMin, sublevel.mCloudSpeedMax);
    } else if (layer.mTag == "caustics") {
        ReadCaustics(element, sublevel);
    } else {
        // Only layers other than clouds and caustics carry their own images, spacing and start x.
        ReadImageList(element, layer.mImages);
        ScanIntPair(Text(element, u"spacing"), layer.mSpacingMin, layer.mSpacingMax);
        TextScanner(Text(element, u"startx")).ReadInt(layer.mStartX);
    }

    // Layers of all three kinds are appended, so clouds and caustics layers appear in mLayers as
    // well.
    AppendList(element, u"drawflags", layer.mDrawFlags);
    layer.mColor = LayerColor(element);
    sublevel.mLayers.push_back(layer);
}

void ReadElement(const std::u16string& name, const AppLib::XMLElement& element, int depth,
    LevelsManager::Sublevel& sublevel)
{
    // Names are compared exactly, so the caller must pass them lower-cased. A "decorations"
    // element nested deeper than depth 1 falls through every case and is ignored.
    if (name == u"enemy")
        ReadEnemy(element, sublevel);
    else if (name == u"layer")
        ReadLayer(element, sublevel);
    else if (name == u"roadtile")
        ReadImageList(element, sublevel.mRoadTiles);
    else if (name == u"intersection")
        ReadIntersection(element, sublevel);
    else if (name == u"backbuildings")
        ReadImageList(element, sublevel.mBackBuildings);
    else if (name == u"decorations" && depth == 1)
        ReadImageList(element, sublevel.mDecorations);
    else if (name == u"enemychoices")
        ReadEnemyChoices(element, sublevel);
    else if (name == u"npc")
        ReadNpc(element, sublevel);
    else if (name == u"boss")
        ReadBoss(element, sublevel);
    else if (name == u"award")
        ReadAward(element, sublevel);
    else if (name == u"building")
        ReadBuilding(element, sublevel);
    else if (name == u"sunbeams")
        AppendList(element, u"images", sublevel.mSunbeamImages);
}

} // namespace SublevelContent
