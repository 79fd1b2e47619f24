/*
 * Checks the creature folder: which entries it gathers from starting items, awards, death scripts
 * and the shop, how it fills in discovery, toughness in hearts and buddy prices, and what its
 * detail page draws for an entry. DrawPage builds the panel and puts the given entry in the first
 * slot, marked discovered with the first entry's image. It updates and selects that entry, then
 * clears both the device's calls and the fonts' laid-out texts before drawing, so DrawnStrings and
 * LaidOut hold only that page. Limb is a small entry with just a name and damage text.
 */
#include "compendium_fixture.h"
#include "src/parmstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Compendium;
using AppLib::CompendiumEntry;
using AppLib::HeartsText;

class KrelPanelTest : public CompendiumFixture {
protected:
    // The page of the entry drawn with the entry's fields as given: the
    // texts drawn by the device as "text@x,y" and those laid out by the
    // small and tiny fonts as "text@x,y".
    void DrawPage(const CompendiumEntry& page)
    {
        AddKrelPanel();
        // The given entry replaces slot 0, then is forced discovered with the image path entry 0
        // gets when gathered, so the page always draws.
        panel->mEntries[0] = page;
        panel->mEntries[0].mDiscovered = true;
        panel->mEntries[0].mImagePath = "images/awardscreen/awards/award_alpha";
        panel->Update();
        panel->SelectEntry(0);
        world.device->calls.clear();
        // Text laid out by the small and tiny fonts is logged apart from the device's calls, so it
        // is cleared too.
        laidOut.clear();
        panel->DrawEntryDetails(world.device);
    }
    std::vector<std::string> LaidOut()
    {
        std::vector<std::string> texts;
        // The fonts log wide text, so it is turned into UTF-8 to compare with plain strings.
        for (const FontText& text : laidOut)
            texts.push_back(WStringToUtf8(text.text));
        return texts;
    }
    static CompendiumEntry Limb()
    {
        CompendiumEntry entry;
        entry.mDisplayName = u"Limb";
        entry.mDamageText = u"dmg";
        return entry;
    }
};

TEST_F(KrelPanelTest, GathersLimbsHelmetsAndBuddiesInGatheredOrderAndDropsUnknownNames)
{
    AddKrelPanel();
    // Starting items "delta", "alpha", "zeta"; awards "beta", "alpha" (not
    // "WIN" nor the tentacle; "win" is no item); death scripts "gamma",
    // "alpha" (not the "awards" piece); the shop's "epsilon".
    EXPECT_EQ(EntryNames(), (std::vector<std::string> { "alpha", "beta", "alpha", "alpha", "gamma", "delta", "epsilon" }));
    // Item names keep every gathered name, "win" and "nosuchitem" included, though those get no
    // entry.
    EXPECT_EQ(panel->mItemNames,
        (std::vector<std::string> { "delta", "alpha", "zeta", "beta", "win", "alpha", "gamma", "alpha", "epsilon",
            "nosuchitem" }));
    EXPECT_EQ(panel->mStamps.size(), 7u);
    // Seven entries give seven stamps, and stamp i points at entry i.
    for (size_t i = 0; i < panel->mStamps.size(); ++i)
        EXPECT_EQ(panel->mStamps[i]->mEntry, &panel->mEntries[static_cast<int>(i)]);
}

TEST_F(KrelPanelTest, AnEntryIsDiscoveredWhenUnlockedInAnyCase)
{
    AddKrelPanel();
    // Only alpha and gamma are unlocked; discovery decides whether a stamp has a card and takes
    // the pointer, while backdrop and glow are always loaded.
    for (const auto& [index, entry] : panel->mEntries) {
        const bool unlocked = entry.mName == "alpha" || entry.mName == "gamma";
        const Compendium::Panel::ItemStamp* stamp = panel->mStamps[static_cast<size_t>(index)];
        EXPECT_EQ(entry.mDiscovered, unlocked) << entry.mName;
        EXPECT_EQ(stamp->mCard.Get() != nullptr, unlocked) << entry.mName;
        EXPECT_EQ(stamp->mMouseVisible, unlocked) << entry.mName;
        EXPECT_NE(stamp->mBackdrop.Get(), nullptr);
        EXPECT_NE(stamp->mGlow.Get(), nullptr);
    }
    EXPECT_NE(panel->mStamps[0]->mPicture.Get(), nullptr);
    EXPECT_EQ(panel->mEntries[0].mImagePath, "images/awardscreen/awards/award_alpha");
    EXPECT_EQ(panel->mEntries[0].mDisplayName, u"Name of alpha");
    // The damage text is stored with a leading space.
    EXPECT_EQ(panel->mEntries[0].mDamageText, u" dmg");
    EXPECT_FLOAT_EQ(panel->mEntries[0].mScale, 0.5f);
}

TEST_F(KrelPanelTest, AHelmetsToughnessIsItsHitPointsInHearts)
{
    const struct {
        int hitPoints;
        const char16_t* text;
    } cases[] = { { 30, u"1.5" }, { 20, u"1" }, { 21, u"1" }, { 22, u"1.1" } };
    for (const auto& c : cases)
        EXPECT_EQ(HeartsText(c.hitPoints), c.text) << c.hitPoints;

    // The helmet's hit points are set before the panel is built, so gamma (entry 4, a helmet)
    // reads 22 as "1.1".
    CompendiumTestHelmet::hitPoints = 22;
    AddKrelPanel();
    EXPECT_EQ(panel->mEntries[4].mName, "gamma");
    EXPECT_EQ(panel->mEntries[4].mToughnessText, u"1.1");
    EXPECT_TRUE(panel->mEntries[0].mToughnessText.empty());
}

TEST_F(KrelPanelTest, EveryBuddyCostsTheFirstBuddysPriceAddedAsZeroWhenMissing)
{
    {
        AddKrelPanel();
        // Without the parm the buddy price is 0 and the parm is added, while alpha keeps its own
        // price of 77.
        EXPECT_EQ(panel->mEntries[5].mPrice, 0);
        EXPECT_EQ(panel->mEntries[0].mPrice, 77);
        EXPECT_NE(world.Parms().FindParm("Store", "Buddy 1 price"), nullptr);
        DropPanel();
    }
    // The added parm is removed before setting a new one, so only one is present.
    world.Parms().RemoveParm("Store", "Buddy 1 price");
    world.SetParm("Store", "Buddy 1 price", "300");
    AddKrelPanel();
    EXPECT_EQ(panel->mEntries[5].mPrice, 300);
    // Both buddies, entries 5 and 6, take the first buddy's price.
    EXPECT_EQ(panel->mEntries[6].mPrice, 300);
}

TEST_F(KrelPanelTest, ThePageShowsTheDamageLines)
{
    const struct {
        int perAttack;
        int perShot;
        std::vector<std::string> lines;
    } cases[] = {
        { 30, 45, { "Limb@1115,424", "ATTACK 1.5dmg@990,580" } },
        { 0, 45, { "Limb@1115,424", "SHOT 2 dmg@990,580" } },
        { 0, 0, { "Limb@1115,424" } },
    };
    for (const auto& c : cases) {
        CompendiumEntry page = Limb();
        page.mDamagePerAttack = c.perAttack;
        page.mDamagePerShot = c.perShot;
        DrawPage(page);
        EXPECT_EQ(DrawnStrings(), c.lines) << c.perAttack << " " << c.perShot;
        DropPanel();
    }
}

TEST_F(KrelPanelTest, ThePageShowsToughnessRatingSpecialAndPrice)
{
    CompendiumEntry page = Limb();
    page.mToughnessText = u"2";
    page.mDamageRating = 2.0f;
    page.mSpecialText = u"Bites";
    page.mDescription = u"A limb";
    page.mPrice = 150;
    DrawPage(page);
    // The grade of 40 damage (20 hit points a heart), after its label: a
    // dark word, to be read on the page's light paper as the lines round it
    // are (a white one was lost on it).
    const std::vector<std::string> expected
        = { "Limb@1115,424", "TOUGH 2@990,580", "RATING @990,605", "MEDIUM@1032,605", "PRICE 150@1226,640" };
    EXPECT_EQ(DrawnStrings(), expected);
    for (const DeviceCall& call : world.device->calls) {
        if (call.op != "DrawString" || call.text != u"MEDIUM")
            continue;
        // The colour is read as ARGB: the top byte must be fully opaque.
        const uint32_t red = (call.color >> 16) & 0xFF;
        const uint32_t green = (call.color >> 8) & 0xFF;
        const uint32_t blue = call.color & 0xFF;
        EXPECT_EQ(call.color >> 24, 0xFFu);
        // The weighted brightness, in thousandths, must stay below 96 of 255 for the word to read
        // dark on the page.
        EXPECT_LT(299 * red + 587 * green + 114 * blue, 96000u) << std::hex << call.color;
    }
    // The description and special text go through the fonts' layout, not the device, and the
    // special text is prefixed with "SPECIAL:".
    EXPECT_EQ(LaidOut(), (std::vector<std::string> { "A limb", "SPECIAL:Bites" }));
}

TEST_F(KrelPanelTest, ALongNameTakesTheSmallFontNineHigherAndNoPriceShowsForZero)
{
    CompendiumEntry page = Limb();
    page.mDisplayName = std::u16string(33, u'N');
    DrawPage(page);
    // 33 characters of 10 pixels are wider than 320: the small face, 5 a
    // character, centred on the box.
    EXPECT_EQ(DrawnStrings(), (std::vector<std::string> { std::string(33, 'N') + "@1053,415" }));
}

TEST_F(KrelPanelTest, NoPageForAnUndiscoveredEntryOrWithoutEntries)
{
    AddKrelPanel();
    // Selecting an undiscovered entry records the index but loads no picture.
    panel->SelectEntry(1);
    EXPECT_EQ(panel->mSelectedEntry, 1);
    EXPECT_EQ(panel->mEntryImage.Get(), nullptr);
    world.device->calls.clear();
    panel->DrawEntryDetails(world.device);
    EXPECT_TRUE(world.device->calls.empty());

    // With no entries and a selection of 0, the page still draws nothing.
    panel->mEntries.clear();
    panel->mSelectedEntry = 0;
    panel->DrawEntryDetails(world.device);
    EXPECT_TRUE(world.device->calls.empty());
}

} // namespace
