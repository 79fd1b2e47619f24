// The game application's save file: writing, reading, resetting and erasing
// the player profiles (framing in savefile.h).

#include "src/gameapp.h"

#include "appframework/buffer.h"
#include "appframework/mtrandom.h"
#include "appframework/pathutil.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/savefile.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kSaveFileName = "krelstorm.sv2";
constexpr const char* kOldSaveFileName = "krelstorm.sav";
constexpr const char* kExtendedSuffix = "x";
constexpr const char* kDamagedSuffix = ".bad";
constexpr const char* kInitScript = "init";
constexpr const char* kChecksumMismatch = "Save game checksum mismatch";
// Version-258 saves could hold more limbs than the game allows; beyond this
// many, each limb becomes a basic one at random.
constexpr size_t kMaxLimbsOfOldSaves = 11;
constexpr const char* kBasicLimb = "tentacle";
constexpr int32_t kWordBits = 32;

// The checksum of the first count bytes of the buffer. Bytes past its end
// read as 0: they add nothing to the sum, but they count.
uint32_t ChecksumOfFirst(const Buffer& buffer, int32_t count)
{
    const int32_t present = std::min(count, buffer.GetDataLen());
    const uint32_t sum = SaveFileChecksum(buffer.GetDataPtr(), static_cast<size_t>(present))
        ^ static_cast<uint32_t>(present);
    return sum ^ static_cast<uint32_t>(count);
}

void ScatterOldLimbs(PlayerProfile& profile)
{
    PlayerProfile::StringList& limbs = profile.GetList("legtypes");
    if (limbs.size() <= kMaxLimbsOfOldSaves)
        return;
    for (std::string& limb : limbs) {
        if (RandomBool())
            limb = kBasicLimb;
    }
}

} // namespace

// One save file as read from disk (or the cloud).
struct GameApp::SaveCopy {
    std::string path;
    bool read = false;
    // Unscrambled when the copy is the extended one.
    Buffer bytes;
    SaveFileCheck check = SaveFileCheck::BadHeader;
};

std::string GameApp::GetSaveFileName(bool extended, bool oldFormat)
{
    return GetAppDataDir() + (oldFormat ? kOldSaveFileName : kSaveFileName)
        + (extended ? kExtendedSuffix : "");
}

// ---------------------------------------------------------------------------
// Writing

bool GameApp::SaveGame()
{
    if (!mProfile)
        return false;
    Buffer buffer;
    buffer.WriteString(kSaveFileMarker);
    buffer.WriteInt16(kSaveFileVersion);
    buffer.WriteInt16(static_cast<uint16_t>(mProfiles.size()));
    for (const auto& [name, profile] : mProfiles) {
        buffer.WriteString(kSaveProfileMarker);
        buffer.WriteString(name);
        profile->Serialize(buffer);
    }
    buffer.WriteString(mGameType);
    SealSaveFile(buffer);
    if (!WriteSaveCopy(GetSaveFileName(false, false), buffer, "Unable to write save game file"))
        return false;

    Buffer extended;
    extended.SetData(buffer.GetDataPtr(), buffer.GetDataLen());
    ScrambleSaveBytes(extended);
    return WriteSaveCopy(GetSaveFileName(true, false), extended, "Unable to write extended save game file");
}

bool GameApp::WriteSaveCopy(const std::string& path, Buffer& bytes, const char* failureMessage)
{
    // The system manager writes a new file beside the old one and renames
    // it over only once all of it is on disk.
    if (!KeepAsideIfDamaged(path) || !mSystem.WriteBuffer(path, bytes)) {
        mSystem.ShowMessage(failureMessage);
        return false;
    }
    return true;
}

bool GameApp::KeepAsideIfDamaged(const std::string& path)
{
    if (mDamagedSaves.count(path) == 0)
        return true;
    if (!mSystem.CopyFile(path, path + kDamagedSuffix)) {
        // A file that has gone meanwhile has nothing left to keep.
        Buffer stillThere;
        if (mSystem.ReadFileToBuffer(path, stillThere, false)) {
            mSystem.LogLine("SaveGame: could not keep the damaged '%s' aside", path.c_str());
            return false;
        }
    }
    mDamagedSaves.erase(path);
    return true;
}

// ---------------------------------------------------------------------------
// Reading

GameApp::SaveCopy GameApp::ReadSaveCopy(const std::string& path, bool scrambled)
{
    SaveCopy copy;
    copy.path = path;
    copy.read = mSystem.ReadCloudFileToBuffer(path, copy.bytes);
    if (copy.read) {
        if (scrambled)
            ScrambleSaveBytes(copy.bytes);
        copy.check = CheckSaveFile(copy.bytes);
    }
    return copy;
}

bool GameApp::LoadGame()
{
    ResetGameData();
    mDamagedSaves.clear();
    const std::string mainPath = GetSaveFileName(false, false);
    SaveCopy main = ReadSaveCopy(mainPath, false);
    if (!main.read)
        main = ReadSaveCopy(GetSaveFileName(false, true), false);
    SaveCopy extended = ReadSaveCopy(GetSaveFileName(true, false), true);

    // The older name is only read, never written over.
    if (main.read && main.check != SaveFileCheck::Ok && main.path == mainPath)
        mDamagedSaves.insert(main.path);
    if (extended.read && extended.check != SaveFileCheck::Ok)
        mDamagedSaves.insert(extended.path);

    SaveCopy* chosen = nullptr;
    if (main.read) {
        const bool restore
            = main.check != SaveFileCheck::Ok && extended.read && extended.check == SaveFileCheck::Ok;
        chosen = restore ? &extended : &main;
    } else if (extended.read && HasPlainSaveHeader(extended.bytes)) {
        chosen = &extended;
    }
    if (!chosen)
        return false;

    // Whichever copy is read, a main file with a wrong checksum is reported.
    const bool mainMismatch = main.read && main.check == SaveFileCheck::BadChecksum;
    if (mainMismatch)
        mSystem.ShowMessage(kChecksumMismatch);
    if (!ParseSave(chosen->bytes, !mainMismatch)) {
        if (chosen->path != GetSaveFileName(false, true))
            mDamagedSaves.insert(chosen->path);
        return false;
    }
    return true;
}

bool GameApp::ParseSave(Buffer& buffer, bool reportMismatch)
{
    buffer.Rewind();
    if (buffer.ReadString() != kSaveFileMarker)
        return false;
    const uint16_t version = buffer.ReadInt16();
    if (version != kSaveFileVersion && version != kOldSaveFileVersion)
        return false;

    const auto count = static_cast<int16_t>(buffer.ReadInt16());
    for (int16_t i = 0; i < count; ++i) {
        if (buffer.ReadString() != kSaveProfileMarker)
            continue;
        const std::string name = buffer.ReadString();
        std::unique_ptr<PlayerProfile> profile = NewProfile();
        if (!profile->Deserialize(buffer))
            return false;
        if (version == kOldSaveFileVersion)
            ScatterOldLimbs(*profile);
        std::unique_ptr<PlayerProfile>& entry = mProfiles[name];
        // The current profile stays current under its name.
        if (entry && entry.get() == mProfile)
            mProfile = profile.get();
        entry = std::move(profile);
    }
    mGameType = buffer.ReadString();

    if (version == kSaveFileVersion) {
        const int32_t checksumAt = (buffer.GetReadBitPos() + kWordBits - 1) / kWordBits * kWordBits;
        buffer.SetReadBitPos(checksumAt);
        const uint32_t expected = ChecksumOfFirst(buffer, checksumAt / 8);
        // The data read stays loaded either way.
        if (buffer.ReadInt32() != expected && reportMismatch)
            mSystem.ShowMessage(kChecksumMismatch);
    }
    SetGameProfile(mGameType);
    return true;
}

// ---------------------------------------------------------------------------
// Resetting and erasing

void GameApp::ResetGameData()
{
    mProfile = nullptr;
    mProfiles.clear();
    mOwnProfile = NewProfile();
    mProfile = mOwnProfile.get();

    // Names first: an "init" script that calls a missing group adds it to
    // the levels data while the loop runs.
    std::vector<std::string> groups;
    const int groupCount = static_cast<int>(mLevelsManager->mScriptGroups.size());
    for (int i = 0; i < groupCount; ++i)
        groups.push_back(mLevelsManager->GetScriptGroupName(i));
    for (const std::string& group : groups) {
        std::unique_ptr<PlayerProfile> profile = NewProfile();
        profile->SetProfileName(group);
        mProfile = profile.get();
        mProfiles[group] = std::move(profile);
        const std::string init = mLevelsManager->GetScript(group, kInitScript);
        if (!init.empty())
            RunScript(init, nullptr);
    }
}

void GameApp::EraseSaveGame()
{
    GameApp* app = gGameApp;
    if (!app)
        return;
    app->ResetGameData();
    app->mProfile->SetContinueGame(false);
    app->mGameType = GetGameTypeName(GAMETYPE_NORMAL);
    app->mSystem.DeleteFile(GetSaveFileName(false, false));
    app->mSystem.DeleteFile(GetSaveFileName(true, false));
    // What was damaged is gone with them.
    app->mDamagedSaves.clear();
}

} // namespace AppLib
