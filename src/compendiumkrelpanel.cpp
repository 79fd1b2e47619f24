// The compendium's creature folder: the limbs, helmets and buddies the
// player can own, and the page of the one looked at.

#include "src/compendium.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"

#include <algorithm>
#include <memory>

namespace AppLib {

namespace {

constexpr const char* kBackground = "images/ui/compendium/compendium_krel_bg";
constexpr const char* kDiscoveredCard = "IMAGE_COMPENDIUM_DISCOVERED";
constexpr const char* kBackdrop = "IMAGE_COMPENDIUM_UNDISCOVERED";
constexpr const char* kGlow = "IMAGE_COMPENDIUM_DISCOVERED_GLOW";
constexpr const char* kTinyFont = "FONT_COMPENDIUM_TINY";
// Six characters long; GatherDeathScriptAwards compares and strips exactly that length.
constexpr const char* kAwardPrefix = "award ";
// A sublevel award that is no item.
constexpr const char* kWinAward = "WIN";

const Color kBlack(0, 0, 0, 255);
const Color kWhite(255, 255, 255, 255);
// The colour of the damage grade after the black label.
const Color kDamageGradeRed(150, 20, 10, 255);

int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

std::u16string HeartsText(int hitPoints)
{
    // Hit points are turned into hearts, and a fraction above 0.1 is shown with one decimal. For
    // example, if a heart were 10 hit points, 25 gives "2.5" and 20 gives "2".
    const float hearts = static_cast<float>(hitPoints) / static_cast<float>(PlayerProfile::GetHitPointsPerHeart());
    const int whole = static_cast<int>(hearts);
    if (hearts - static_cast<float>(whole) > 0.1)
        return WStrFormat(u"%.1f", static_cast<double>(hearts));
    return WStrFormat(u"%d", whole);
}

Compendium::KrelPanel::KrelPanel(GameApp* app)
    : Panel(app)
{
    app->GetImage(mBackgroundImage, kBackground, false, false);
}

Compendium::KrelPanel::~KrelPanel() = default;

void Compendium::KrelPanel::AddedToManager(WidgetManager* manager)
{
    // The base panel is set up first, then the entries are built from the profile's current
    // unlocks.
    Panel::AddedToManager(manager);
    BuildEntries();
}

// ---------------------------------------------------------------------------
// The entries

void Compendium::KrelPanel::BuildEntries()
{
    mItemNames.clear();
    mEntries.clear();
    GatherItemNames();
    const std::vector<std::string> names = NamesInDisplayOrder();
    CreateStamps(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        ItemStamp* stamp = mStamps[i];
        // The entry is stored in mEntries under its display index before the stamp keeps its
        // address.
        CompendiumEntry& entry = mEntries[static_cast<int>(i)] = MakeEntry(name);
        stamp->mEntry = &entry;
        if (entry.mDiscovered)
            mApp->GetImage(stamp->mCard, kDiscoveredCard, false, false);
        else
            stamp->mMouseVisible = false;
        // An empty name gets no backdrop, glow or picture.
        if (!name.empty()) {
            mApp->GetImage(stamp->mBackdrop, kBackdrop, false, false);
            mApp->GetImage(stamp->mGlow, kGlow, false, false);
            stamp->mPicture = GameApp::GetItemIcon(true, name);
        }
    }
    LinkStamps(-1, -1);
}

void Compendium::KrelPanel::GatherItemNames()
{
    // Names are gathered in this order: starting store items, sublevel awards, death-script
    // awards, then shop lists. NamesInDisplayOrder keeps this order within each item type.
    PlayerProfile& profile = *mApp->mProfile;
    for (int i = 0; i < profile.GetStartingStoreItemCount(); ++i)
        mItemNames.push_back(profile.GetStartingStoreItem(i));
    GatherAwardNames();
    GatherDeathScriptAwards();
    GatherShellShopItems();
}

void Compendium::KrelPanel::GatherAwardNames()
{
    for (int level = 0; level < mApp->GetLevelCount(); ++level) {
        for (int sublevel = 0; sublevel < mApp->GetSublevelCount(level); ++sublevel) {
            const std::string award = mApp->GetSublevelAward(level, sublevel);
            // The sublevel win marker and tentacle types are not items, so they are left out.
            if (award != kWinAward && !IsTentacleType(award))
                mItemNames.push_back(award);
        }
    }
}

// Every "award <item>" piece of every death script of every script group.
void Compendium::KrelPanel::GatherDeathScriptAwards()
{
    LevelsManager& levels = *mApp->mLevelsManager;
    const int groupCount = static_cast<int>(levels.mScriptGroups.size());
    for (int group = 0; group < groupCount; ++group) {
        const std::string groupName = levels.GetScriptGroupName(group);
        const int highest = levels.GetMaxDeathScriptNumber(groupName);
        // Death scripts are numbered 0 up to and including the highest number.
        for (int number = 0; number <= highest; ++number) {
            std::vector<std::string> pieces;
            SplitString(levels.GetDeathScript(groupName, number), pieces, ";");
            for (const std::string& piece : pieces) {
                // Commands are split at ';' and trimmed, so " award foo " yields "foo".
                const std::string command = StringTrim(piece);
                if (command.compare(0, 6, kAwardPrefix) == 0)
                    mItemNames.push_back(command.substr(6));
            }
        }
    }
}

// A shop built only to read its item lists.
void Compendium::KrelPanel::GatherShellShopItems()
{
    // The unique_ptr destroys the shop when the function returns.
    const auto shop = std::make_unique<ShellStore>(mApp);
    for (int list = 0; list < shop->GetItemListCount(); ++list) {
        const int length = static_cast<int>(shop->GetItemList(list).mItems.size());
        for (int index = 0; index < length; ++index)
            mItemNames.push_back(shop->GetItemName(list, index));
    }
}

std::vector<std::string> Compendium::KrelPanel::NamesInDisplayOrder()
{
    std::vector<std::string> names;
    // One pass per type puts limbs first, then helmets, then buddies. Names of any other type get
    // no stamp.
    for (const int type : { ItemInfo::TYPE_LIMB, ItemInfo::TYPE_HELMET, ItemInfo::TYPE_BUDDY }) {
        for (const std::string& name : mItemNames) {
            if (mApp->GetItemType(name) == type)
                names.push_back(name);
        }
    }
    return names;
}

CompendiumEntry Compendium::KrelPanel::MakeEntry(const std::string& name)
{
    const int hitPointsPerHeart = PlayerProfile::GetHitPointsPerHeart();
    // FindItem's result is dereferenced unchecked, so every name must be a known item.
    const ItemInfo& item = *mApp->FindItem(name);
    CompendiumEntry entry;
    entry.mName = name;
    entry.mDiscovered = mApp->mProfile->IsItemUnlocked(name);
    entry.mDisplayName = item.mCompendiumTexts.mName;
    entry.mDescription = item.mCompendiumTexts.mDescription;
    // The damage rating is in hearts. DrawDamageRating multiplies it back by hit points per heart
    // to pick the grade.
    entry.mDamageRating = static_cast<float>(item.mDamage) / static_cast<float>(hitPointsPerHeart);
    entry.mDamagePerShot = item.mShotDamage;
    if (item.mType == ItemInfo::TYPE_HELMET) {
        // A helmet object is created only to read its hit points, and is destroyed at the end of
        // the block.
        const std::unique_ptr<GameObject> helmet(GetObjectFactory().CreateObjectByName(name, true, false));
        if (helmet)
            entry.mToughnessText = HeartsText(helmet->GetHitPoints());
    }
    entry.mDamageText = item.mCompendiumTexts.mDps;
    entry.mSpecialText = item.mCompendiumTexts.mSpecial;
    entry.mDamagePerAttack = item.mBaseDamage;
    entry.mScale = item.mPreviewScale;
    entry.mPrice = item.mPrice;
    // Every buddy costs what the lab asks for its first one.
    if (item.mType == ItemInfo::TYPE_BUDDY) {
        // The price is zeroed first, so it stays 0 unless the parameter writes it; DrawPrice draws
        // nothing for 0.
        entry.mPrice = 0;
        mApp->mParmStore->GetIntParm("Store", "Buddy 1 price", &entry.mPrice);
    }
    if (!name.empty())
        entry.mImagePath = mApp->GetItemIconPath(false, name);
    return entry;
}

// ---------------------------------------------------------------------------
// The page

void Compendium::KrelPanel::DrawEntryDetails(IGraphicsDevice* device)
{
    // The upper bound works because entries are keyed 0 to n-1 by display index.
    if (mSelectedEntry < 0 || mSelectedEntry >= static_cast<int>(mEntries.size()) || !mEntryImage.Get())
        return;
    const CompendiumEntry& entry = mEntries[mSelectedEntry];
    const float s = ScreenScale();
    const Rect box(Offset(mDetailX, 80.0f), Offset(mDetailY, 110.0f), Trunc(250.0f * s), Trunc(180.0f * s));
    DrawPageHead(device, entry, box, 320.0f, 9.0f, 305.0f);
    DrawStatLines(device, entry);
    DrawPrice(device, entry);
    device->SetColor(kWhite);
}

void Compendium::KrelPanel::DrawStatLines(IGraphicsDevice* device, const CompendiumEntry& entry)
{
    Font* font = mApp->GetFont(kTinyFont);
    if (!font)
        return;
    const float s = ScreenScale();
    const float step = 25.0f * s;
    const int x = Offset(mDetailX, 60.0f);
    int y = Offset(mDetailY, 500.0f);
    const int hitPointsPerHeart = PlayerProfile::GetHitPointsPerHeart();
    device->SetFont(font);
    if (!entry.mToughnessText.empty()) {
        device->DrawString(GetLocalizedString("compendium_toughness") + u" " + entry.mToughnessText, x, y);
        // Each drawn line moves y down 25 scaled pixels, truncated to whole pixels at every step.
        y = Trunc(static_cast<float>(y) + step);
    }
    if (entry.mDamageRating != 0.0f) {
        DrawDamageRating(device, entry, x, y);
        y = Trunc(static_cast<float>(y) + step);
    }
    std::u16string damage;
    // Per-attack damage, shown in hearts, takes precedence. Otherwise per-shot damage is shown as
    // whole hearts, because the integer division drops the fraction.
    if (entry.mDamagePerAttack > 0) {
        damage = GetLocalizedString("compendium_damage_per_attack") + u" " + HeartsText(entry.mDamagePerAttack)
            + entry.mDamageText;
    } else if (entry.mDamagePerShot != 0) {
        damage = GetLocalizedString("compendium_damage_per_shot")
            + WStrFormat(u" %d", entry.mDamagePerShot / hitPointsPerHeart) + u" " + entry.mDamageText;
    }
    if (!damage.empty()) {
        device->SetColor(kBlack);
        device->DrawString(damage, x, y);
        y = Trunc(static_cast<float>(y) + step);
    }
    if (!entry.mSpecialText.empty()) {
        DrawWrapped(device, kTinyFont, GetLocalizedString("compendium_special") + entry.mSpecialText,
            Rect(x, y, Trunc(286.0f * s), Trunc(100.0f * s)), false);
    }
}

// The label in black, then the damage grade in dark red: both stand out on
// the page's light paper as its other lines do.
void Compendium::KrelPanel::DrawDamageRating(IGraphicsDevice* device, const CompendiumEntry& entry, int x, int y)
{
    const std::u16string label = GetLocalizedString("compendium_damage_rating") + u" ";
    // Rating × hit points per heart recovers the item's damage, truncated, and that value picks
    // the grade name.
    const std::u16string grade = GameApp::GetDamageLevelName(
        Trunc(static_cast<float>(PlayerProfile::GetHitPointsPerHeart()) * entry.mDamageRating));
    const int labelWidth = device->GetFont()->StringWidth(label);
    device->SetColor(kBlack);
    device->DrawString(label, x, y);
    device->SetColor(kDamageGradeRed);
    device->DrawString(grade, x + labelWidth, y);
    // The colour goes back to black for the lines that follow.
    device->SetColor(kBlack);
}

void Compendium::KrelPanel::DrawPrice(IGraphicsDevice* device, const CompendiumEntry& entry)
{
    Font* font = mApp->GetFont(kTinyFont);
    if (entry.mPrice == 0 || !font)
        return;
    const std::u16string text = GetLocalizedString("compendium_price") + WStrFormat(u" %d", entry.mPrice);
    // The right edge is the picture box's right side (80 + 250) plus 20, so the price is
    // right-aligned below the box.
    const int right = Offset(mDetailX, 80.0f + 250.0f + 20.0f);
    device->SetFont(font);
    device->SetColor(kBlack);
    device->DrawString(text, right - font->StringWidth(text), Offset(mDetailY, 560.0f));
}

} // namespace AppLib
