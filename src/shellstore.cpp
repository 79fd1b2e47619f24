// The shell shop's data: the item lists of the levels data, the price
// tables of the parameter store, construction and teardown.

#include "src/shellstore.h"

#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/levelsmanager.h"
#include "src/mousetrap.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kStoreGroup = "Store";
constexpr const char* kHeartLevelPrefix = "heartlevel";
// The lab's base number of slots, whose prices are 0.
constexpr int kBaseLabSlots = 3;

// One shared empty list is returned by reference for any list not found, so callers always get a
// valid reference.
const ShellItemList& EmptyList()
{
    static const ShellItemList empty;
    return empty;
}

// "$<amount>=<price>", both decimal; false for any other form.
bool ParseStartingCash(const std::string& text, int& amount, int& price)
{
    // "$500=20" gives amount 500 and price 20. "500=20" and "$500" both fail, and ParseInt judges
    // the digits.
    const size_t equals = text.find('=');
    if (text.empty() || text[0] != '$' || equals == std::string::npos)
        return false;
    return ParseInt(text.substr(1, equals - 1), amount) && ParseInt(text.substr(equals + 1), price);
}

} // namespace

ShellStore::ShellShopHeartUI::ShellShopHeartUI()
    : HeartUI(nullptr)
{
}

int ShellStore::ShellShopHeartUI::GetHeartCount()
{
    // The shop's hearts show the profile's start hearts.
    return gGameApp->mProfile->GetStartHearts();
}

// ---------------------------------------------------------------------------
// Construction

ShellStore::ShellStore(GameApp* app)
    : mApp(app)
{
    ReadItemLists();
    mHeartUI = new ShellShopHeartUI();
    // The displayed and target hit points start equal, so the heart display begins already at its
    // target.
    const int startHealth = app->mProfile->GetStartHearts() * PlayerProfile::GetHitPointsPerHeart();
    mHeartUI->mDisplayedHitPoints = startHealth;
    mHeartUI->mFillTarget = startHealth;
    ReadPriceTables();
    // Prices are updated only after the tables they come from have been read.
    UpdatePrices();
    mMouseTrap = new MouseTrap(SHELLSHOP_MOUSETRAP, this);
    // The first speech waits a random count, between 5 and 20 with the given tuning.
    mSpeechCountdown = RandomIntRange(GetTuningInt(0, TUNING_KEY, 5), GetTuningInt(0, TUNING_KEY, 20));
}

void ShellStore::ReadItemLists()
{
    // Without the table the shop has no lists.
    const auto* table = mApp->mLevelsManager->GetTable(u"shellstore");
    if (!table)
        return;
    for (const auto& [key, value] : *table) {
        ShellItemList list;
        ReadListPieces(StringToLower(WStringToString(value)), list);
        const std::string name = StringToLower(WStringToString(key));
        // Keys that begin with "heartlevel" (10 letters) go to the heart lists, and all others to
        // the item lists. Names are lower-cased, so keys that differ only in case overwrite each
        // other.
        auto& lists = name.compare(0, 10, kHeartLevelPrefix) == 0 ? mHeartLists : mItemLists;
        lists[name] = list;
    }
}

void ShellStore::ReadListPieces(const std::string& value, ShellItemList& list)
{
    std::vector<std::string> pieces;
    SplitString(value, pieces, ",");
    for (const std::string& piece : pieces) {
        // A "sequence" or "random" anywhere in the list sets the mode, and the last one wins:
        // "a,sequence,b,random" is random.
        if (piece == "sequence")
            list.mSequential = true;
        else if (piece == "random")
            list.mSequential = false;
        else
            ReadListEntry(piece, list);
    }
}

// "name[:number[:required item]]"; an entry whose required item is still
// locked is dropped whole.
void ShellStore::ReadListEntry(const std::string& piece, ShellItemList& list)
{
    std::vector<std::string> parts;
    SplitString(piece, parts, ":");
    // A piece of colons alone names nothing.
    if (parts.empty())
        return;
    // "crab:2:pearl" adds crab with number 2 only when pearl is unlocked, so unlocks are judged by
    // the profile at construction. A plain "crab" gets number 0.
    if (parts.size() > 2 && !mApp->mProfile->IsItemUnlocked(parts[2]))
        return;
    // mItemNumbers is shared by all lists, heart lists included, so a name listed twice keeps the
    // last number read.
    mItemNumbers[parts[0]] = parts.size() > 1 ? StringToInt(parts[1]) : 0;
    list.mItems.push_back(parts[0]);
}

void ShellStore::ReadPriceTables()
{
    // Each series counts up from its first number and stops at the first missing name, so a gap
    // ends the series.
    mStartingLegsPrices = ReadPriceSeries("Starting Legs %d price", 1);
    mRetaliationPrices = ReadPriceSeries("Retaliation %d price", 1);
    ReadStartingCashPrices();
    // Three zero prices come first, then the series from "lab 4 items price" on, so entry n holds
    // the price named "lab n+1 items price".
    mLabSlotsPrices.assign(kBaseLabSlots, 0);
    const std::vector<int> extraSlots = ReadPriceSeries("lab %d items price", kBaseLabSlots + 1);
    mLabSlotsPrices.insert(mLabSlotsPrices.end(), extraSlots.begin(), extraSlots.end());
    mStartLivesPrices = ReadPriceSeries("Start Lives %d price", 1);
}

std::vector<int> ShellStore::ReadPriceSeries(const char* format, int first)
{
    ParmStore& parms = *mApp->mParmStore;
    std::vector<int> prices;
    // The result is empty when the first name is missing.
    for (int n = first;; ++n) {
        const std::string name = StrFormat(format, n);
        if (!parms.FindParm(kStoreGroup, name))
            return prices;
        int price = 0;
        parms.GetIntParm(kStoreGroup, name, &price);
        prices.push_back(price);
    }
}

void ShellStore::ReadStartingCashPrices()
{
    ParmStore& parms = *mApp->mParmStore;
    // Starting cash counts from 0, unlike the other series. A malformed entry is logged without
    // ending the series, and a repeated amount keeps the last price.
    for (int n = 0;; ++n) {
        const std::string name = StrFormat("Starting cash %d", n);
        if (!parms.FindParm(kStoreGroup, name))
            return;
        std::string text;
        parms.GetStringParm(kStoreGroup, name, &text);
        int amount = 0;
        int price = 0;
        if (ParseStartingCash(text, amount, price))
            mStartingCashPrices[amount] = price;
        else
            mApp->GetSystem().LogLine("ShellStore: '%s' is not of the form $<amount>=<price>", text.c_str());
    }
}

// ---------------------------------------------------------------------------
// The item data

const ShellItemList& ShellStore::GetItemList(int n) const
{
    // n counts entries in the container's iteration order, walked step by step. An out-of-range n
    // gives the empty list.
    if (n < 0 || n >= GetItemListCount())
        return EmptyList();
    return std::next(mItemLists.begin(), n)->second;
}

std::string ShellStore::GetItemName(int list, int index) const
{
    const ShellItemList& items = GetItemList(list);
    // A bad list or index gives an empty name.
    if (index < 0 || index >= static_cast<int>(items.mItems.size()))
        return std::string();
    return items.mItems[index];
}

const ShellItemList& ShellStore::FindItemList(const std::string& key) const
{
    // The key must already be lower-cased, as the names are stored.
    const auto found = mItemLists.find(key);
    return found != mItemLists.end() ? found->second : EmptyList();
}

// ---------------------------------------------------------------------------
// Teardown

ShellStore::~ShellStore()
{
    delete mHeartUI;
    GiveUpDoneButtonAndTrap();
    // The panel's buttons are the shop's, deleted below with the others.
    if (mButtonPanel) {
        // The panel first drops its children without deleting them, so the loop over mButtons at
        // the end frees each button once.
        mButtonPanel->RemoveAllWidgets(false, false);
        RemoveWidget(mButtonPanel);
        delete mButtonPanel;
        mButtonPanel = nullptr;
    }
    RemoveAllWidgets(true, false);
    // Music is unloaded only when the system has a music interface.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
    for (AnimLib::Anim* anim : { mKeeperAnim, mShopAnim, mParticlesAnim }) {
        if (anim)
            anim->Release();
    }
    for (ShellStoreButton* button : mButtons)
        delete button;
}

void ShellStore::GiveUpDoneButtonAndTrap()
{
    // The trap and the done button are detached and handed to DeferDeleteWidget, not deleted now.
    // Both pointers are cleared so that a second call does nothing.
    for (Widget* child : { static_cast<Widget*>(mMouseTrap), static_cast<Widget*>(mDoneButton) }) {
        if (!child)
            continue;
        RemoveWidget(child);
        mApp->DeferDeleteWidget(child);
    }
    mMouseTrap = nullptr;
    mDoneButton = nullptr;
}

} // namespace AppLib
