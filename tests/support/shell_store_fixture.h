#pragma once

// The shell shop of the tests: a world with the lab's and the shop's
// pictures, a blank list button, the shop's texts and the lab's slot
// maximum; the shop built, entered and disposed of as the application
// does. Header-only.

#include "appframework/image.h"
#include "appframework/widgetmanager.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"
#include "src/shellstorebutton.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/lab_pictures.h"
#include "support/shop_pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

inline std::map<std::string, std::string> ShopContent()
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    LabPictures::AddTo(content);
    ShopPictures::AddTo(content);
    return content;
}

class ShellStoreTest : public ::testing::Test {
protected:
    using Table = std::map<std::u16string, std::u16string>;
    static constexpr const char* kListButtonAnim = "images/shellshop/dna_button.m5k";
    // The list buttons' size (the screen's scale is 1).
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 80;

    ShellStoreTest()
        : world(ShopContent())
    {
        LabPictures::Declare(world);
        ShopPictures::Declare(world);
        std::vector<uint32_t> pixels(kButtonWidth * kButtonHeight, 0xFFFFFFFF);
        body.SetBits(pixels.data(), kButtonWidth, kButtonHeight, false);
        world.AddAnim(kListButtonAnim,
            MakeBakedTemplate({ { ImageRecord(&body, 0, 0) } }, { { "regular", { 0, 1 } } }));
        GameWorld::AddStrings("done=DONE\ntryagain=TRY AGAIN\naddstartingleg=%d starting limbs\n"
                              "retaliation0=Retaliation I\nretaliation1=Retaliation II\nradar=Enemy Radar\n"
                              "startingcash=Start with %s\nbuylabitem=%d lab slots\nstartlives=%d lives\n"
                              "unlocklimb=%d limbs\nrefresher=Refresher\n"
                              "snakeleg_compendium_name=Snake\nkingcobralegname=King Cobra\n");
        world.app->SetAppParm("maxstorelabslots", "6");
    }
    ~ShellStoreTest() override { Dispose(); }

    void SetTable(const Table& table) { world.app->mLevelsManager->mTables[u"shellstore"] = table; }
    void SetStoreParm(const std::string& name, const std::string& value) { world.SetParm("Store", name, value); }
    PlayerProfile& Profile() { return world.Profile(); }

    AppLib::ShellStore* Build()
    {
        shop = new AppLib::ShellStore(world.app.get());
        return shop;
    }
    // Built and added to the tree, as the application shows it.
    AppLib::ShellStore* Enter()
    {
        Build();
        shop->Resize(0, 0, GameWorld::kScreenWidth, GameWorld::kScreenHeight);
        manager.AddWidget(shop);
        return shop;
    }
    // Out of the tree and deleted, with what it gave to deferred deletion.
    void Dispose()
    {
        if (!shop)
            return;
        manager.RemoveWidget(shop);
        delete shop;
        shop = nullptr;
        world.app->DoDeferredDeletes();
    }
    AppLib::ShellStoreButton* Button(const std::string& key) { return shop->FindButton(key); }
    // The application's fade to the next screen, hidden; leaving the shop
    // starts it. The application deletes it.
    AppLib::ColorFade* AddFade()
    {
        auto* fade = new AppLib::ColorFade(world.fakes.system);
        fade->mListener = world.app.get();
        manager.AddWidget(fade);
        fade->SetVisible(false);
        world.app->mFadeFX = fade;
        return fade;
    }

    GameWorld world;
    Image body { world.fakes.system.GetGraphicsDevice() };
    AppLib::WidgetManager& manager = *world.app->mWidgetManager;
    AppLib::ShellStore* shop = nullptr;
};
