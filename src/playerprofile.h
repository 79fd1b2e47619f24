#pragma once

#include "appframework/color.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace AppLib {
class Buffer;
} // namespace AppLib

class ParmStore;

// True when the name, lower-cased, begins with "tentacle": the basic limb
// kind and every unlockable kind that adds a limb slot.
bool IsTentacleType(std::string name);

// Everything the game remembers about one player in one game type, as named
// values in three maps: texts, 16-bit texts and lists of texts. Every
// operation upper-cases the key it is given (ASCII letters only), so
// "money", "Money" and "MONEY" name one entry. Ints are stored as "%d" text
// and bools as "1" or "0"; the reading operation decides how a text is read.
// Getters answer the caller's default for a missing key; list queries create
// a missing list empty. Main thread only.
class PlayerProfile {
public:
    using StringList = std::vector<std::string>;

    // The one data version a profile block is accepted in.
    static constexpr uint32_t kDataVersion = 279;

    // A new profile with the defaults, named "PROFILE". The parameter store
    // (not owned, may be null: no starting store items) gives the starting
    // store items and must outlive the profile.
    explicit PlayerProfile(ParmStore* parms = nullptr);

    // Run after a medal counter has changed: the application's leg-medal
    // check. None by default.
    void SetMedalCheck(std::function<void()> check) { mMedalCheck = std::move(check); }

    uint32_t GetVersion() const { return mVersion; }

    // Generic operations.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, int32_t value);
    bool SetBool(const std::string& key, bool value);
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::u16string GetWString(const std::string& key, const std::u16string& defaultValue) const;
    // The leading decimal integer of the text (white space, a sign, digits);
    // 0 when it starts with no number.
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    // "true"/"yes" and "false"/"no" in any letter case, untrimmed; any other
    // text is true when it reads as a non-zero int.
    bool GetBool(const std::string& key, bool defaultValue) const;
    // Adds delta to the int (missing counts as 0), stores and answers it.
    int32_t AddInt(const std::string& key, int32_t delta);
    void EraseValue(const std::string& key);
    // The list stays valid until its entry is removed.
    StringList& GetList(const std::string& key);
    bool SetList(const std::string& key, const StringList& list);
    // Byte-for-byte comparison.
    bool IsInList(const std::string& key, const std::string& item);
    void AddToList(const std::string& key, bool unique, const std::string& item);
    void EraseList(const std::string& key);

    // The profile block: version, values, 16-bit values and lists, each map
    // in key order (see playerprofile.cpp). Texts and lists longer than
    // 32767 are cut to their first 32767 bytes, units or items.
    void Serialize(AppLib::Buffer& buffer) const;
    // Merges one block into the profile; false, with the profile unchanged,
    // when its version is not kDataVersion.
    bool Deserialize(AppLib::Buffer& buffer);
    static void WriteStringList(AppLib::Buffer& buffer, const StringList& list);
    static void ReadStringList(AppLib::Buffer& buffer, StringList& list);

    // New-profile values; run by the constructor.
    void SetDefaults();
    // The start of a run: a fresh creature at level 0 with no buddy; money,
    // unlocks, records and medals stay.
    void ResetRun();

    // Progress and the current run.
    int32_t GetLevelNum() const { return GetInt("levelnum", 0); }
    void SetLevelNum(int32_t level) { SetInt("levelnum", level); }
    int32_t GetSublevelNum() const { return GetInt("sublevelnum", 0); }
    void SetSublevelNum(int32_t sublevel) { SetInt("sublevelnum", sublevel); }
    void SetLevel(int32_t level, int32_t sublevel);
    int32_t GetWaveNum() const { return GetInt("wavenum", 0); }
    void SetWaveNum(int32_t wave) { SetInt("wavenum", wave); }
    int32_t GetHighestLevelNum() const { return GetInt("highestlevelnum", 0); }
    void SetHighestLevelNum(int32_t level) { SetInt("highestlevelnum", level); }
    int32_t GetHighestSublevelNum() const { return GetInt("highestsublevelnum", 0); }
    void SetHighestSublevelNum(int32_t sublevel) { SetInt("highestsublevelnum", sublevel); }
    int32_t GetLastLevelPlayed() const { return GetInt("lastlevelplayed", 0); }
    void SetLastLevelPlayed(int32_t level) { SetInt("lastlevelplayed", level); }
    int32_t GetLastSublevelPlayed() const { return GetInt("lastsublevelplayed", 0); }
    void SetLastSublevelPlayed(int32_t sublevel) { SetInt("lastsublevelplayed", sublevel); }
    void SetLastPlayed(int32_t level, int32_t sublevel);
    // Whether the highest completed level and sublevel are at or past these.
    bool HasReachedLevel(int32_t level, int32_t sublevel) const;
    void SetLastLevelSetup(int32_t level) { SetInt("lastlevelsetup", level); }
    void SetLastSublevelSetup(int32_t sublevel) { SetInt("lastsublevelsetup", sublevel); }
    void SetLastGameType(const std::string& type) { SetString("lastgametype", type); }
    int32_t GetMandatoryGigaEnemies() const { return GetInt("mandatorygigaenemies", 0); }
    void SetMandatoryGigaEnemies(int32_t count) { SetInt("mandatorygigaenemies", count); }
    int32_t GetMandatoryMegaEnemies() const { return GetInt("mandatorymegaenemies", 0); }
    void SetMandatoryMegaEnemies(int32_t count) { SetInt("mandatorymegaenemies", count); }
    int32_t GetGameLapsCompleted() const { return GetInt("gamelapscompleted", 0); }
    void SetGameLapsCompleted(int32_t laps) { SetInt("gamelapscompleted", laps); }
    int32_t GetMaxLapsCompleted() const { return GetInt("maxlapscompleted", 0); }
    void SetMaxLapsCompleted(int32_t laps) { SetInt("maxlapscompleted", laps); }
    // One more death in the current level and in all.
    void AddDeath();
    void ResetCurLevelDeaths() { SetInt("curleveldeaths", 0); }
    void SetCurLevelDeaths(int32_t deaths) { SetInt("curleveldeaths", deaths); }
    void SetTotalDeaths(int32_t deaths) { SetInt("totaldeaths", deaths); }
    int32_t GetFailedRuns() const { return GetInt("failedruns", 0); }
    void SetFailedRuns(int32_t runs) { SetInt("failedruns", runs); }
    int32_t GetWinStreak() const { return GetInt("winstreak", 0); }
    // Also raises the highest win streak when n is above it.
    void SetWinStreak(int32_t n);
    int32_t GetHighestWinStreak() const { return GetInt("highestwinstreak", 0); }
    bool GetPlayerKilled() const { return GetBool("playerkilled", false); }
    void SetPlayerKilled(bool killed) { SetBool("playerkilled", killed); }
    bool GetNewGame() const { return GetBool("newgame", false); }
    void SetNewGame(bool newGame) { SetBool("newgame", newGame); }
    bool GetContinueGame() const { return GetBool("continuegame", false); }
    void SetContinueGame(bool continueGame) { SetBool("continuegame", continueGame); }
    bool GetShowStore() const { return GetBool("showstore", false); }
    void SetShowStore(bool show) { SetBool("showstore", show); }

    // Money and continues.
    int32_t GetMoney() const { return GetInt("money", 0); }
    void SetMoney(int32_t money) { SetInt("money", money); }
    int32_t GetShells() const { return GetInt("shells", 0); }
    void SetShells(int32_t shells) { SetInt("shells", shells); }
    int32_t GetEscrowMoney() const { return GetInt("escrowmoney", 0); }
    void SetEscrowMoney(int32_t money) { SetInt("escrowmoney", money); }
    int32_t GetEscrowShells() const { return GetInt("escrowshells", 0); }
    void SetEscrowShells(int32_t shells) { SetInt("escrowshells", shells); }
    int32_t GetStartingCash() const { return GetInt("startingcash", 0); }
    int32_t GetContinues() const { return GetInt("continues", 0); }
    void SetContinues(int32_t continues) { SetInt("continues", continues); }
    void SetContinuesPurchased(int32_t continues) { SetInt("continuespurchased", continues); }

    // Settings, names and upgrades.
    std::string GetProfileName() const { return GetString("profilename", std::string()); }
    void SetProfileName(const std::string& name) { SetString("profilename", name); }
    std::u16string GetUserName() const { return GetWString("username", std::u16string()); }
    void SetUserName(const std::u16string& name);
    bool GetSwapMouseButtons() const { return GetBool("swapmousebuttons", false); }
    void SetSwapMouseButtons(bool swap) { SetBool("swapmousebuttons", swap); }
    bool GetShowLivesUI() const { return GetBool("showlivesui", true); }
    // "r,g,b" of the progress bar's text, opaque; white when unset or
    // fewer than three parts.
    Color GetProgressBarTextColor() const;
    int32_t GetRetaliationLevel() const { return GetInt("retaliationlevel", 0); }
    void SetRetaliationLevel(int32_t level) { SetInt("retaliationlevel", level); }

    // The creature: hearts, hit points, helmet and limbs.
    int32_t GetHeartCount() const { return GetInt("heartcount", 0); }
    void SetHeartCount(int32_t hearts) { SetInt("heartcount", hearts); }
    int32_t GetMaxHearts() const { return GetInt("maxhearts", 1); }
    int32_t GetStartHearts() const { return GetInt("starthearts", 0); }
    void SetStartHearts(int32_t hearts) { SetInt("starthearts", hearts); }
    int32_t GetHitPoints() const { return GetInt("hitpoints", 0); }
    void SetHitPoints(int32_t hitPoints) { SetInt("hitpoints", hitPoints); }
    int32_t GetHelmetHitPoints() const { return GetInt("helmethitpoints", 0); }
    void SetHelmetHitPoints(int32_t hitPoints) { SetInt("helmethitpoints", hitPoints); }
    std::string GetHelmetType() const { return GetString("helmettype", std::string()); }
    void SetHelmetType(const std::string& type) { SetString("helmettype", type); }
    int32_t GetMaxLegs() const { return GetInt("maxlegs", 8); }
    void SetMaxLegs(int32_t legs) { SetInt("maxlegs", legs); }
    int32_t GetStartingLegCount() const { return GetInt("startinglegcount", 0); }
    void SetStartingLegCount(int32_t legs) { SetInt("startinglegcount", legs); }
    // The lab's item choices; with cap, no more than "maxlabslots".
    int32_t GetLegChoiceCount(bool cap) const;
    void SetLegChoiceCount(int32_t choices) { SetInt("legchoicecount", choices); }
    static int32_t GetHitPointsPerHeart();
    // Hearts to the start hearts, lab choices to the reset's count.
    void ResetHeartsAndLegChoices();
    // Hearts to the smaller of the maximum and the start hearts, hit points
    // to match.
    void ResetHearts();
    // The creature of a fresh run: the starting count of basic limbs, no
    // buddy, no helmet, hearts reset.
    void ResetCreature();

    // Store unlocks.
    void UnlockStartingStoreItems();
    int32_t GetStartingStoreItemCount();
    std::string GetStartingStoreItem(int32_t index);
    StringList& GetUnlockedItems() { return GetList("unlockeditems"); }
    std::string GetUnlockedItem(int32_t index);
    // Compared ignoring letter case.
    bool IsItemUnlocked(const std::string& name);
    // "heart" (any case) adds a heart instead; a tentacle kind also adds a
    // limb slot. The name is kept as given.
    void AddUnlockedItem(const std::string& name);
    void UnlockItem(const std::string& name);

    // Limbs, in slot order.
    int32_t GetLegTypeCount();
    std::string GetLegType(int32_t index);
    void SetLegType(int32_t index, const std::string& name);
    // Cuts the limbs to count, or adds basic limbs up to it.
    void SetLegTypeCount(int32_t count);
    void ClearLegTypes() { EraseList("legtypes"); }
    // The list itself, for the lab to change in place.
    StringList& GetLegTypes() { return GetList("legtypes"); }
    // Takes the limb out, the later ones moving up a slot; an index outside
    // the list changes nothing.
    void RemoveLegType(int32_t index);

    // Buddies, kept lower case.
    StringList& GetOwnedBuddies() { return GetList("ownedbuddies"); }
    bool IsBuddyOwned(const std::string& name);
    void AddOwnedBuddy(const std::string& name);
    // The one buddy of the creature; none for the empty name.
    void SetOwnedBuddy(const std::string& name);

    // Purchases and new items, names compared exactly.
    bool IsPurchased(const std::string& name) { return IsInList("purchases", name); }
    void AddPurchase(const std::string& name);
    bool IsNewItem(const std::string& name) { return IsInList("newitems", name); }
    void AddNewItem(const std::string& name);
    // Only the first equal item.
    void RemoveNewItem(const std::string& name);
    void ClearNewItems() { SetList("newitems", StringList()); }

    // Seen objects and cutscenes, unlocked and new enemies: names stored and
    // looked up lower case.
    void MarkObjectSeen(const std::string& name);
    bool HasSeenObject(const std::string& name);
    void MarkCutsceneSeen(const std::string& name);
    bool HasSeenCutscene(const std::string& name);
    // Tutorials shown ("tutorialsshown"): names kept as given and compared
    // without case; each is entered once.
    bool HasShownTutorial(const std::string& name);
    void MarkTutorialShown(const std::string& name);
    void UnlockEnemy(const std::string& name);
    bool IsEnemyUnlocked(const std::string& name);
    StringList& GetUnlockedEnemies() { return GetList("unlockedenemies"); }
    void AddNewEnemy(const std::string& name);
    StringList& GetNewEnemies() { return GetList("newenemies"); }
    void ClearNewEnemies() { EraseList("newenemies"); }
    // DNA awards, kept and compared as given.
    void AddLastDnaUnlocked(const std::string& name);
    StringList& GetLastDnaUnlocked() { return GetList("lastdnaunlocked"); }
    void ClearLastDnaUnlocked() { EraseList("lastdnaunlocked"); }

    // Medals. Only the medal table's names are entered.
    void AddAchievedMedal(const std::string& name);
    bool IsMedalAchieved(const std::string& name);
    int32_t GetAchievedMedalCount();
    std::string GetAchievedMedal(int32_t index);
    bool IsMedalCollected(const std::string& name);
    // Medal counters change, and the medal check runs, only while the
    // profile's medals are unlocked.
    void AddMedalStat(int32_t delta, const std::string& name);
    void SetMedalStat(const std::string& name, int32_t value);
    // 0 while medals are locked.
    int32_t GetMedalStat(const std::string& name) const;

private:
    bool MedalsUnlocked() const { return GetBool("medalsunlocked", false); }
    void RunMedalCheck();
    // The item at index of the list; empty outside it.
    std::string ListItem(const std::string& key, int32_t index);
    // Appends the lower-cased name to the list unless it holds it already.
    void AddLowerCaseOnce(const std::string& key, const std::string& name);

    uint32_t mVersion = 0;
    std::map<std::string, std::string> mValues;
    std::map<std::string, std::u16string> mWideValues;
    std::map<std::string, StringList> mLists;

    ParmStore* mParmStore;
    std::function<void()> mMedalCheck;
};
