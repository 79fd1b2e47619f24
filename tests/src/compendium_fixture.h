#pragma once

#include "appframework/image.h"
#include "award_fixture.h"
#include "src/compendium.h"
#include "src/iteminfo.h"
#include "src/playerprofile.h"
#include "support/fixed_font.h"
#include "support/image_fixtures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A helmet class whose objects have the hit points the test sets.
class CompendiumTestHelmet : public AppLib::GameObject {
public:
    int GetHitPoints() override { return hitPoints; }
    static inline int hitPoints = 30;
};

// Levels data for the creature folder: sublevel awards "beta", "WIN", a
// tentacle, "win" and "alpha"; death scripts that award "gamma" (beside an
// "awards" piece and a "set") and "alpha"; a shell-shop list of "epsilon"
// and an unknown item.
inline std::string CompendiumLevels()
{
    return "<script name=\"normal\" death0=\"award gamma; awards beta ;set x 1\" death2=\" award alpha \" />\n"
           "<level name=\"one\">\n"
           "  <sublevel name=\"1a\"><award name=\"beta\" /></sublevel>\n"
           "  <sublevel name=\"1b\"><award name=\"WIN\" /></sublevel>\n"
           "  <sublevel name=\"1c\"><award name=\"tentacleleg\" /></sublevel>\n"
           "  <sublevel name=\"1d\"><award name=\"win\" /></sublevel>\n"
           "  <sublevel name=\"1e\"><award name=\"alpha\" /></sublevel>\n"
           "</level>\n"
           "<shellstore shop=\"epsilon,nosuchitem\" />\n";
}

// The compendium's world: the award screens' world over the compendium
// levels, with the compendium's cards (110 x 110 stamps), its fonts (the
// name 10 pixels a character, the small and tiny faces logging their
// laid-out texts), its texts and the item tables: limbs "alpha", "beta"
// and "tentacleleg", the helmet "gamma" (CompendiumTestHelmet), the buddies
// "delta" and "epsilon". The profile starts with "delta", "alpha" and the
// unknown "zeta" in the lab and has unlocked "ALPHA" and "gamma". The large
// pictures of "alpha" and "gamma" and the small one of "alpha" are in the
// archive.
class CompendiumFixture : public AwardScreenFixture {
protected:
    static constexpr int kCardSize = 110;
    static constexpr int kFolderWidth = 300;
    static constexpr int kFolderHeight = 200;
    static constexpr int kVoiceSounds[] = { 81, 82, 83 };

    CompendiumFixture()
        : AwardScreenFixture(Pictures(), CompendiumLevels())
        , helmetClass("gamma", []() -> AppLib::GameObject* { return new CompendiumTestHelmet(); })
    {
        for (const char* id : { "IMAGE_COMPENDIUM_DISCOVERED", "IMAGE_COMPENDIUM_UNDISCOVERED",
                 "IMAGE_COMPENDIUM_DISCOVERED_GLOW", "IMAGE_COMPENDIUM_ENEMY_UNDISCOVERED",
                 "IMAGE_COMPENDIUM_ENEMY_DISCOVERED_GLOW" })
            world.resources->AddLoadedImage(id, app.GetImageIfPresent(std::string("images/test/") + id));
        world.resources->AddLoadedFont("FONT_COMPENDIUM", std::make_unique<FixedFont>());
        world.resources->AddLoadedFont("FONT_COMPENDIUM_SMALL", std::make_unique<TextLogFont>(&laidOut, 8, 12, 5));
        world.resources->AddLoadedFont("FONT_COMPENDIUM_TINY", std::make_unique<TextLogFont>(&laidOut, 8, 12, 6));
        world.resources->AddLoadedSound("SOUND_CLICK", kClickSound);
        world.resources->AddLoadedSound("sounds/what", kVoiceSounds[0]);
        world.resources->AddLoadedSound("sounds/okay", kVoiceSounds[1]);
        world.resources->AddLoadedSound("sounds/yeah", kVoiceSounds[2]);
        world.resources->AddLoadedFont("FONT_COMPENDIUM_BIG", std::make_unique<FixedFont>(8, 12, 10));
        world.AddAnim("images/ui/compendium/movies_button.m5k",
            MakeBakedTemplate({ { ImageRecord(Picture(120, 120), 0, 0) } },
                { { "regular", { 0, 1 } }, { "highlight", { 0, 1 } }, { "pressed", { 0, 1 } } }));
        GameWorld::AddStrings("compendium_toughness=TOUGH\ncompendium_damage_rating=RATING\n"
                              "compendium_damage_per_attack=ATTACK\ncompendium_damage_per_shot=SHOT\n"
                              "compendium_special=SPECIAL:\ncompendium_price=PRICE\n"
                              "mediumdamage=MEDIUM\nprev_page=PREV\nnext_page=NEXT\npagenum=%d of %d\n"
                              "compendium_movement=MOVES\ncompendium_speed=SPEED\n");
        CompendiumTestHelmet::hitPoints = 30;
        app.mLegs.clear();
        app.mItems.clear();
        app.mLegs.push_back(Item("alpha", AppLib::ItemInfo::TYPE_LIMB));
        app.mLegs.push_back(Item("beta", AppLib::ItemInfo::TYPE_LIMB));
        app.mLegs.push_back(Item("tentacleleg", AppLib::ItemInfo::TYPE_LIMB));
        app.mLegs.push_back(Item("gamma", AppLib::ItemInfo::TYPE_HELMET));
        app.mItems.push_back(Item("delta", AppLib::ItemInfo::TYPE_BUDDY));
        app.mItems.push_back(Item("epsilon", AppLib::ItemInfo::TYPE_BUDDY));
        world.Profile().SetList("startingstoreitems", { "delta", "alpha", "zeta" });
        world.Profile().SetList("unlockeditems", { "ALPHA", "gamma" });
    }
    ~CompendiumFixture() override
    {
        if (panel) {
            world.Widgets().RemoveWidget(panel);
            delete panel;
        }
        app.KillCompendium();
        app.DoDeferredDeletes();
    }

    static std::map<std::string, std::string> Pictures()
    {
        std::map<std::string, std::string> files;
        for (const char* id : { "IMAGE_COMPENDIUM_DISCOVERED", "IMAGE_COMPENDIUM_UNDISCOVERED",
                 "IMAGE_COMPENDIUM_DISCOVERED_GLOW", "IMAGE_COMPENDIUM_ENEMY_UNDISCOVERED",
                 "IMAGE_COMPENDIUM_ENEMY_DISCOVERED_GLOW" })
            files[std::string("images/test/") + id + ".png"] = BlankPng(kCardSize, kCardSize);
        for (const char* folder : { "compendium_folder_krelstorm_regular", "compendium_folder_enemies_regular" })
            files[std::string("images/ui/compendium/") + folder + ".png"] = BlankPng(kFolderWidth, kFolderHeight);
        for (const char* picture : { "compendium_krelstormlogo", "compendium_enemieslogo", "compendium_title",
                 "compendium_screen_bg", "enemy_card_city_bg", "enemy_card_ocean_bg", "enemy_card_neutral_bg" })
            files[std::string("images/ui/compendium/") + picture + ".png"] = BlankPng(40, 20);
        files["images/ui/glowy_square.png"] = BlankPng(16, 16);
        files["images/items/vehicles/enemy0.png"] = BlankPng(100, 50);
        files["images/items_halfsize/vehicles/enemy0.png"] = BlankPng(50, 25);
        files["images/awardscreen/awards/award_alpha.png"] = BlankPng(200, 100);
        files["images/awardscreen/awards/award_gamma.png"] = BlankPng(50, 90);
        files["images/awardscreen/awards_halfsize/award_alpha.png"] = BlankPng(60, 30);
        return files;
    }

    // An item record of the name and type with the compendium's texts.
    static AppLib::ItemInfo Item(const std::string& name, int type)
    {
        AppLib::ItemInfo item;
        item.mName = name;
        item.mType = type;
        item.mPrice = 77;
        item.mCompendiumTexts.mName = u"Name of " + WidenString(name);
        item.mCompendiumTexts.mDescription = u"About " + WidenString(name);
        item.mCompendiumTexts.mSpecial = u"special " + WidenString(name);
        item.mCompendiumTexts.mDps = u" dmg";
        item.mPreviewScale = 0.5f;
        return item;
    }

    // A creature folder of the screen's size in the widget tree, hidden as
    // the compendium keeps it; its entries are built.
    AppLib::Compendium::KrelPanel* AddKrelPanel()
    {
        auto* folder = new AppLib::Compendium::KrelPanel(&app);
        panel = folder;
        panel->Resize(0, 0, kWidth, kHeight);
        panel->mVisible = false;
        world.Widgets().AddWidget(panel);
        return folder;
    }
    std::vector<std::string> EntryNames() const
    {
        std::vector<std::string> names;
        for (const auto& [index, entry] : panel->mEntries)
            names.push_back(entry.mName);
        return names;
    }
    AppLib::Widget* Focus() { return world.Widgets().mFocusWidget; }
    // The texts the device drew since its log was cleared, "text@x,y".
    std::vector<std::string> DrawnStrings()
    {
        std::vector<std::string> texts;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op == "DrawString")
                texts.push_back(WStringToUtf8(call.text) + "@" + std::to_string(call.x) + "," + std::to_string(call.y));
        }
        return texts;
    }
    // Takes the folder out of the tree and deletes it, with the enemy
    // types and their order, for the next case.
    void DropPanel()
    {
        world.Widgets().RemoveWidget(panel);
        delete panel;
        panel = nullptr;
        app.mEnemyTypes.clear();
        world.Parms().RemoveParm("compendium", "enemy_sorting");
    }

    // Enemy types "enemy0" to "enemy<count - 1>", listed in that order by
    // "enemy_sorting"; every other one has been seen.
    void AddEnemies(int count)
    {
        std::string sorting;
        for (int i = 0; i < count; ++i) {
            const std::string name = "enemy" + std::to_string(i);
            AppLib::EnemyTypeInfo& info = world.AddEnemyType(name);
            info.mCompendiumTexts.mName = u"Enemy";
            info.mCompendiumTexts.mToughness = u"2";
            info.mSpeedText = u"fast";
            if (i % 2 == 0)
                world.Profile().MarkObjectSeen(name);
            sorting += name + ",";
        }
        world.SetParm("compendium", "enemy_sorting", sorting);
    }
    // An enemies folder of the screen's size in the widget tree, hidden.
    AppLib::Compendium::EnemiesPanel* AddEnemiesPanel()
    {
        auto* folder = new AppLib::Compendium::EnemiesPanel(&app);
        panel = folder;
        panel->Resize(0, 0, kWidth, kHeight);
        panel->mVisible = false;
        world.Widgets().AddWidget(panel);
        return folder;
    }

    static constexpr int kClickSound = 71;

    ScopedObjectClass helmetClass;
    std::vector<FontText> laidOut;
    AppLib::Compendium::Panel* panel = nullptr;
};
