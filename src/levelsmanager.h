#pragma once

#include "appframework/color.h"
#include "appframework/systemmanager.h"
#include "appframework/vec2.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The records a sublevel's content elements become. The levels file fills
// them (see LevelsParser); the playing field and its game modes read them.

// One image of an image list: back buildings, decorations, road tiles,
// intersections, cloud images and the images of a layer.
struct BackBuildingInfo {
    std::string mName;
    // The vertical position given for the image; -1 when none applies.
    int mY = -1;
    bool mHasY = false;
};

// One "boss" element.
struct BossInfo {
    std::string mName;
    std::string mBgTile;
    std::string mMusic;
    float mMusicDelay = 0;
    float mPosX = 0;
    float mPosY = 0;
    bool mHidePreviewIfUnseen = false;
};

// One "enemy" element.
struct SublevelEnemyInfo {
    // Lower-cased class name.
    std::string mName;
    int mWaveDelay = 0;
    // Lower-cased game type the entry is meant for (such as "hard").
    std::string mGameMode;
};

// One "layer" element: a background layer of the playing field.
struct LayerInfo {
    // As written; "clouds" and "caustics" give the layer an extra role.
    std::string mTag;
    std::string mName;
    std::vector<BackBuildingInfo> mImages;
    float mScrollScale = 0;
    std::string mObject;
    float mVelocityX = 0;
    float mVelocityY = 0;
    int mSpacingMin = 0;
    int mSpacingMax = 0;
    int mStartX = 0;
    // Words such as "additive" and "watery".
    std::vector<std::string> mDrawFlags;
    Color mColor;
    bool mVisible = true;
};

// One "npc" element: objects placed along the level.
struct NpcSpawnInfo {
    std::vector<std::string> mClassNames;
    std::vector<std::string> mImages;
    int mMinSpacing = 0;
    int mMaxSpacing = 0;
    int mMinY = 0;
    int mMaxY = 0;
    int mMinCluster = 0;
    int mMaxCluster = 0;
    int mClusterSpread = 0;
    int mMinX = 0;
    // Never read from the file: the playing field, working on its own copy of
    // the list, keeps here the position from which the entry may be used again.
    int mNextX = 0;
    int mWeight = 0;
    int mMaxCount = 0;
    bool mMandatory = false;
};

// One "building" element.
struct BuildingInfo {
    // Bits of mTypeFlags.
    static constexpr int TYPE_SHORT = 1;
    static constexpr int TYPE_TALL = 2;
    static constexpr int TYPE_DNA = 4;

    // The comma-separated image list, stored as written.
    std::string mImages;
    std::string mShellImages;
    int mHitPoints = 0;
    int mTypeFlags = 0;
    // Class name of the building object.
    std::string mObject;
};

// Everything the game knows about its levels: the levels in file order, each
// with its sublevels (the stages played one after another), the named script
// groups the script runner executes, and free-form tables read by name. It is
// filled from "properties/levels.xml" and the files that names, and filled
// again when one of those files changes on disk. Levels and sublevels are
// addressed by zero-based indices; a query given an index out of range
// answers null, 0 or an empty text. Pointers the queries hand out stay valid
// until the next load replaces the data. Main thread only.
//
// The data members are public for reading; only a load writes them.
class LevelsManager {
public:
    // One "sublevel" element.
    struct Sublevel {
        std::u16string mName;
        std::string mFolder;
        std::vector<BossInfo> mBosses;
        std::vector<BackBuildingInfo> mBackBuildings;
        std::vector<BackBuildingInfo> mDecorations;
        std::vector<BackBuildingInfo> mRoadTiles;
        std::vector<BackBuildingInfo> mIntersections;
        // "center", "crateroffset", "crateranim", "buildingstop" and
        // "buildingstart" of the last intersection.
        float mCenterX = 0;
        float mCenterY = 0;
        float mCraterOffsetX = 0;
        float mCraterOffsetY = 0;
        // The "decoration" point of every intersection.
        std::vector<Vec2> mDecorationPoints;
        std::vector<BackBuildingInfo> mCloudImages;
        float mCloudSpeedMin = 0;
        float mCloudSpeedMax = 0;
        std::string mCraterAnim;
        int mBuildingStop = 0;
        int mBuildingStart = 0;
        // Settings of the caustic light patterns, from the layers tagged
        // "caustics".
        std::vector<std::string> mCausticsImages;
        int mCausticsStartLayer = 0;
        float mCausticsFrequency = 0;
        float mCausticsAlphaMin = 0;
        float mCausticsAlphaMax = 0;
        float mCausticsLayerDiff = 0;
        float mCausticsScaleXMin = 0;
        float mCausticsScaleXMax = 0;
        float mCausticsScaleYMin = 0;
        float mCausticsScaleYMax = 0;
        float mCausticsDAlphaMin = 0;
        float mCausticsDAlphaMax = 0;
        float mCausticsXDriftMin = 0;
        float mCausticsXDriftMax = 0;
        float mCausticsYDriftMin = 0;
        float mCausticsYDriftMax = 0;
        float mCausticsYOffset = 0;
        std::vector<std::string> mSunbeamImages;
        // Sorted by weight, largest first; file order among equal weights.
        std::vector<NpcSpawnInfo> mNpcs;
        std::vector<LayerInfo> mLayers;
        std::string mAward;
        std::string mAwardScript;
        std::vector<SublevelEnemyInfo> mEnemies;
        int mWaves = 0;
        int mWavesHard = 0;
        // The number of the sublevel's first wave: as written, then computed
        // over the levels by a load.
        int mStartWave = 0;
        int mStartWaveHard = 0;
        int mStartWaveDiff = 0;
        int mStartWaveDiffHard = 0;
        // The written start wave stands as it is.
        bool mFixedStartWave = false;
        int mBuildings = 0;
        int mShortBuildings = 0;
        int mBuildingsHard = 0;
        int mShortBuildingsHard = 0;
        std::vector<BuildingInfo> mBuildingTypes;
        float mSpeedScale = 1.0f;
        int mMinBlocks = 0;
        bool mDrawProgress = true;
        // Class name of the game mode that plays the sublevel.
        std::string mGame = "basegame";
        std::string mCutscene;
        bool mShowLevelMap = true;
        bool mShowStore = true;
        std::string mBuddy;
        // Every attribute without a field of its own, by name as written.
        std::map<std::string, std::string> mAttributes;
        bool mCheckpoint = false;
        std::string mProgressBarText;
        // Lower-cased.
        std::string mBaseEnemies;
        std::string mEnemyChoices;
        std::string mStartScript;
        std::string mEndScript;

        // The value stored in mAttributes under exactly that key; empty when
        // there is none.
        std::string GetParam(const std::string& key) const;
    };

    // One "level" element.
    struct Level {
        // Localised texts of the keys written in the file.
        std::u16string mName;
        std::string mMapAnim;
        std::string mMapPathAnim;
        // Every attribute without a field of its own, by name as written.
        std::map<std::string, std::string> mAttributes;
        std::u16string mMissionTitle;
        std::u16string mMissionSubtitle;
        std::vector<Sublevel> mSublevels;

        // The value stored in mAttributes under exactly that key; empty when
        // there is none.
        std::string GetParam(const std::string& key) const;
    };

    // One "script" element: named scripts of the script runner.
    struct ScriptGroup {
        // As written.
        std::string mName;
        // Script texts by lower-cased script name.
        std::map<std::string, std::string> mScripts;

        // The script stored under the lower-cased name; empty when there is
        // none.
        std::string GetScript(const std::string& name) const;
    };

    // What the counts of a sublevel depend on in the run in progress: the
    // current game type (the hard counts apply to "hard") and the current
    // profile's "startwave" value. The application supplies them; a missing
    // function counts as the empty game type and the value 0.
    struct RunState {
        std::function<std::string()> gameType;
        std::function<int()> profileStartWave;
    };

    LevelsManager() = default;

    void SetRunState(RunState state) { mRunState = std::move(state); }

    // Reads the levels file at the path (through the file layer) and the
    // files its sublevels include, adding to what is held, then numbers the
    // sublevels' first waves over what was read. True when no error was
    // recorded; the first error's text is kept (see GetErrorText) and logged.
    bool Load(std::string path);
    // Reads everything again when a file the last load read has a new time
    // stamp on disk; the levels are rebuilt, while script groups and tables
    // the files no longer define stay. True when a reload was made. Files
    // read from the data archive alone never change.
    bool ReloadIfChanged();
    // The first error the last load recorded; empty when there was none.
    const std::u16string& GetErrorText() const { return mErrorText; }

    int GetSublevelCount(int level) const;
    Sublevel* GetSublevel(int level, int sublevel);
    std::u16string GetLevelName(int level) const;
    std::string GetLevelMapAnim(int level) const;
    std::string GetLevelMapPathAnim(int level) const;
    // Entry i of the sublevel's bosses; null when there is none.
    BossInfo* GetSublevelBoss(int level, int sublevel, int i);
    // The sublevel's first wave plus the profile's "startwave", held to the
    // range of an int; 0 when the sublevel does not exist.
    int GetStartWave(int level, int sublevel) const;
    // The hard count when the game type is "hard" and that count is at least
    // 1, else the normal count; 0 when the sublevel does not exist.
    int GetWaveCount(int level, int sublevel) const;
    int GetBuildingCount(int level, int sublevel) const;
    int GetShortBuildingCount(int level, int sublevel) const;

    // The table stored under exactly that element name; null when none.
    const std::map<std::u16string, std::u16string>* GetTable(const std::u16string& name) const;
    // The group stored under the lower-cased name, an empty group being
    // added first when there is none.
    ScriptGroup& GetScriptGroup(const std::string& name);
    // The i-th group's key (its lower-cased name) in the map's own order;
    // empty when i is out of range.
    std::string GetScriptGroupName(int i) const;
    // A script of a group; asking for a group that does not exist adds an
    // empty one (see GetScriptGroup).
    std::string GetScript(const std::string& group, const std::string& name);
    // The script "death<n>" of the group.
    std::string GetDeathScript(const std::string& group, int n);
    // The largest number n among the group's scripts named "death<n>" (a
    // rest that is no number counts as 0); 0 when the group does not exist,
    // which adds no group.
    int GetMaxDeathScriptNumber(const std::string& group) const;

    // Levels in file order.
    std::vector<Level> mLevels;
    // The path of the levels file last loaded.
    std::string mFileName;
    // The paths the last load read, with their time stamps at load time.
    std::map<std::string, FileTimeRecord> mFileTimes;
    // One table per top-level element that is neither "level" nor "script",
    // by element name as written: attribute name to value.
    std::map<std::u16string, std::map<std::u16string, std::u16string>> mTables;
    // Script groups by lower-cased name.
    std::unordered_map<std::string, ScriptGroup> mScriptGroups;

private:
    // Numbers every sublevel's first wave (see levelsmanager.cpp).
    void ComputeStartWaves();
    const Sublevel* FindSublevel(int level, int sublevel) const;
    bool IsHardGame() const;

    RunState mRunState;
    std::u16string mErrorText;
};
