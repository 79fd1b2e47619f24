// The lab's offer: rolling the list of lab items, keeping it in the
// profile between visits and restoring it.
//
// A roll fills mLabItems in slot order: a helmet repair when due, the limbs
// that must be offered (the new ones of the first lap, or in the slot
// machine's spin the stopped slots' kept items), one worn limb the player
// can afford, limbs drawn at random, then a buddy, then a helmet. Random
// numbers are drawn only where a step has a choice to make, in that order.

#include "src/store.h"

#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/krelhead.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kHelmetRepair = "helmetrepair";
// An unaffordable limb is taken on this many draws in a row.
constexpr int kMissesBeforeTaking = 2;

// The first entry of the list equal to the name is removed; false when
// there is none.
bool RemoveFirst(std::vector<std::string>& list, const std::string& name)
{
    const auto found = std::find(list.begin(), list.end(), name);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

bool HasName(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

// ---------------------------------------------------------------------------
// The roll

void Store::RollLabItems(bool spin)
{
    mLabItems.clear();
    mSaleItem.clear();
    std::vector<std::string> candidates = LimbCandidates();
    int slots = mApp->mProfile->GetLegChoiceCount(true);
    mSlotMachineShown = static_cast<int>(candidates.size()) > slots;
    mShowExtraLabSlot = mSlotMachineShown && CanShowExtraLabSlot();
    if (mSlotMachineShown)
        ThinWornLimbs(candidates, slots);

    const std::string helmet = ChooseHelmet(spin, slots);
    OfferHelmetRepair();
    const std::string buddy = ChooseBuddy(spin, slots);

    int limbSlots = std::min(slots, static_cast<int>(candidates.size()));
    if (spin) {
        KeepStoppedSlots(candidates, limbSlots);
    } else {
        if (mApp->mProfile->GetGameLapsCompleted() == 0)
            OfferNewLimbs(candidates, limbSlots);
        OfferWornAffordableLimb(candidates, limbSlots);
    }
    FillRandomLimbs(spin, candidates, limbSlots);

    if (!buddy.empty())
        mLabItems.push_back(buddy);
    if (!helmet.empty())
        mLabItems.push_back(helmet);
    // Registered for the tuning screens; the roll puts nothing on sale.
    int saleOdds = 5;
    mApp->mParmStore->GetIntParm("Store", "Sale pct odds", &saleOdds);
}

std::vector<std::string> Store::LimbCandidates()
{
    std::vector<std::string> candidates;
    const PlayerProfile::StringList unlocked = mApp->mProfile->GetUnlockedItems();
    for (const std::string& name : unlocked) {
        const ItemInfo* item = mApp->FindItem(name);
        if (!IsTentacleType(name) && item && item->mType == ItemInfo::TYPE_LIMB)
            candidates.push_back(name);
    }
    return candidates;
}

void Store::ThinWornLimbs(std::vector<std::string>& candidates, int slots)
{
    const PlayerProfile::StringList worn = mApp->mProfile->GetLegTypes();
    // A worn limb gives way at even odds while there are more candidates
    // than slots.
    size_t j = 0;
    while (j < candidates.size()) {
        if (static_cast<int>(candidates.size()) > slots && HasName(worn, candidates[j]) && RandomBool())
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
        else
            ++j;
    }
}

std::string Store::ChooseHelmet(bool spin, int& slots)
{
    PlayerProfile& profile = *mApp->mProfile;
    const int count = static_cast<int>(mUnlockedHelmets.size());
    const std::string wornType = StringToLower(profile.GetHelmetType());
    int worn = -1;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (StringToLower(mUnlockedHelmets[i]) == wornType)
            worn = i;
        if (profile.IsInList("unlockeditems", mUnlockedHelmets[i]))
            best = i;
    }
    std::string newHelmet;
    for (const std::string& name : profile.GetLastDnaUnlocked()) {
        if (mApp->GetItemType(name) == ItemInfo::TYPE_HELMET)
            newHelmet = name;
    }

    // The next helmet after the worn one: when one was just won (as far as
    // the list goes), or while a better one is unlocked.
    std::string choice;
    if (!newHelmet.empty()) {
        if (count > 0)
            choice = mUnlockedHelmets[static_cast<size_t>(std::min(worn + 1, count - 1))];
    } else if (best > -1 && worn < best) {
        choice = mUnlockedHelmets[static_cast<size_t>(worn + 1)];
    }
    if (choice.empty())
        return choice;
    // One visit in three, or always a helmet just won.
    const bool offered
        = RandomInt(3) == 0 || (!spin && StringToLower(choice) == StringToLower(newHelmet));
    if (!offered)
        return std::string();
    --slots;
    return choice;
}

void Store::OfferHelmetRepair()
{
    auto* helmet = mKrelhead ? dynamic_cast<KrelHelmet*>(mKrelhead->mHelmet) : nullptr;
    if (!helmet || !mApp->mProfile->IsInList("unlockeditems", kHelmetRepair)
        || helmet->GetHitPoints() >= helmet->mMaxHitPoints)
        return;
    // It takes no slot.
    if (RandomInt(3) == 0)
        mLabItems.push_back(kHelmetRepair);
}

std::string Store::ChooseBuddy(bool spin, int& slots)
{
    PlayerProfile& profile = *mApp->mProfile;
    std::string wanted;
    if (!spin) {
        for (const std::string& name : profile.GetLastDnaUnlocked()) {
            if (mApp->GetItemType(name) == ItemInfo::TYPE_BUDDY && !profile.IsInList("unlockeditems", name)
                && !profile.IsBuddyOwned(name))
                wanted = name;
        }
    }
    if (wanted.empty())
        wanted = profile.GetString("newbuddy", std::string());

    std::string choice = wanted;
    if (choice.empty()) {
        // Any unlocked buddy the creature does not have yet.
        std::vector<std::string> free;
        for (const ItemInfo& item : mApp->mItems) {
            if (item.mType == ItemInfo::TYPE_BUDDY && profile.IsItemUnlocked(item.mName)
                && !profile.IsBuddyOwned(item.mName) && !profile.IsInList("ownedbuddies", item.mName))
                free.push_back(item.mName);
        }
        if (free.empty())
            return std::string();
        choice = free[RandomInt(static_cast<uint32_t>(free.size()))];
    }
    // One visit in three, or always the buddy just won.
    const bool offered = RandomInt(3) == 0 || (!spin && StringToLower(choice) == StringToLower(wanted));
    if (!offered)
        return std::string();
    --slots;
    return choice;
}

void Store::OfferNewLimbs(std::vector<std::string>& candidates, int& limbSlots)
{
    const PlayerProfile::StringList won = mApp->mProfile->GetLastDnaUnlocked();
    for (const std::string& name : won) {
        if (name.empty() || IsTentacleType(name) || mApp->GetItemType(name) != ItemInfo::TYPE_LIMB)
            continue;
        RemoveFirst(candidates, name);
        mLabItems.push_back(name);
        --limbSlots;
    }
}

void Store::OfferWornAffordableLimb(std::vector<std::string>& candidates, int& limbSlots)
{
    const int money = mApp->mProfile->GetMoney();
    std::vector<size_t> picks;
    for (size_t j = 0; j < candidates.size(); ++j) {
        if (mApp->GetItemPrice(candidates[j]) > money || !mKrelhead)
            continue;
        const std::string name = StringToLower(candidates[j]);
        const bool worn = std::any_of(mKrelhead->mLimbs.begin(), mKrelhead->mLimbs.end(),
            [&](Krelleg* limb) { return limb && StringToLower(limb->GetInfoGroup()) == name; });
        if (worn)
            picks.push_back(j);
    }
    if (picks.empty())
        return;
    const size_t pick = picks[RandomInt(static_cast<uint32_t>(picks.size()))];
    mLabItems.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    --limbSlots;
}

void Store::KeepStoppedSlots(std::vector<std::string>& candidates, int& limbSlots)
{
    const PlayerProfile::StringList kept = mApp->mProfile->GetList("labitems");
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i >= mSlotStates.size() || mSlotStates[i] != SLOT_STOPPED)
            continue;
        mLabItems.push_back(kept[i]);
        RemoveFirst(candidates, kept[i]);
        --limbSlots;
    }
}

void Store::FillRandomLimbs(bool spin, std::vector<std::string>& candidates, int limbSlots)
{
    const int money = mApp->mProfile->GetMoney();
    int misses = 0;
    for (int slot = 0; slot < limbSlots && !candidates.empty();) {
        const size_t drawn = RandomInt(static_cast<uint32_t>(candidates.size()));
        // An unaffordable limb is drawn again, and taken only when drawn
        // once more.
        if (!spin && mApp->GetItemPrice(candidates[drawn]) > money && ++misses < kMissesBeforeTaking)
            continue;
        mLabItems.push_back(candidates[drawn]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(drawn));
        misses = 0;
        ++slot;
    }
}

// ---------------------------------------------------------------------------
// Slots, sold items and the kept offer

bool Store::CanShowExtraLabSlot()
{
    const PlayerProfile& profile = *mApp->mProfile;
    const int slots = profile.GetLegChoiceCount(true);
    return slots < profile.GetInt("maxlabslots", 6) && slots <= profile.GetInt("showextraitemslots", 6)
        && profile.GetInt("shellshopvisits", 0) > 0;
}

bool Store::IsSoldOut(const std::string& name)
{
    return HasName(mSoldOutItems, StringToLower(name));
}

void Store::RollAndKeepLabItems()
{
    PlayerProfile& profile = *mApp->mProfile;
    RollLabItems(false);
    profile.SetList("labitems", mLabItems);
    profile.EraseList("soldoutitems");
    profile.SetString("saleitem", mSaleItem);
    profile.SetBool("rerolllabitems", false);
    profile.SetBool("showextralabslot", mShowExtraLabSlot);
    mApp->SaveGame();
}

void Store::RestoreLabItems()
{
    PlayerProfile& profile = *mApp->mProfile;
    mLabItems = profile.GetList("labitems");
    mSoldOutItems = profile.GetList("soldoutitems");
    mShowExtraLabSlot = profile.GetBool("showextralabslot", false);
    mSaleItem = profile.GetString("saleitem", std::string());
}

} // namespace AppLib
