#pragma once

#include "support/game_world.h"
#include "support/image_fixtures.h"

#include <map>
#include <string>

// The pictures the shell shop cannot do without (a missing one ends the
// game): the special offer's tag and the upgrade buttons' icons, in the
// archive, and the shell currency symbol of its price labels
// ("IMAGE_SHELL_CURRENCY_SYMBOL", 16 x 16), declared as the manifest
// declares it. The lab's pictures (lab_pictures.h) hold the refresher's
// and the starting lives' icons. Header-only.
struct ShopPictures {
    static constexpr const char* kCurrencySymbolPath = "images/test/shell_symbol";

    // Into the content of a world's archive.
    static void AddTo(std::map<std::string, std::string>& content)
    {
        for (const char* icon : { "images/shellshop/special_offer", "images/ui/nuke", "images/ui/enemy_preview",
                 "images/ui/whirlpool", "images/ui/cash", "images/shellshop/lab_slot_icon", "images/ui/heart_small" })
            content[std::string(icon) + ".png"] = BlankPng(32, 32);
        content[std::string(kCurrencySymbolPath) + ".png"] = BlankPng(16, 16);
    }
    // Once the world over that content is made.
    static void Declare(GameWorld& world)
    {
        world.resources->AddLoadedImage(
            "IMAGE_SHELL_CURRENCY_SYMBOL", world.app->GetImageIfPresent(kCurrencySymbolPath));
    }
};
