#pragma once

#include "support/game_world.h"
#include "support/image_fixtures.h"

#include <map>
#include <string>

// The pictures the lab cannot do without (a missing one ends the game):
// the icons of its extra-life and refresh buttons, in the archive, and the
// bubble its jars send up ("IMAGE_BUBBLE", 20 x 20), declared as the
// manifest declares it. Header-only.
struct LabPictures {
    static constexpr const char* kBubblePath = "images/test/bubble";

    // Into the content of a world's archive.
    static void AddTo(std::map<std::string, std::string>& content)
    {
        content["images/ui/progressbar_krelhead.png"] = BlankPng(40, 30);
        content["images/ui/button_refresh.png"] = BlankPng(32, 32);
        content[std::string(kBubblePath) + ".png"] = BlankPng(20, 20);
    }
    // Once the world over that content is made.
    static void Declare(GameWorld& world)
    {
        world.resources->AddLoadedImage("IMAGE_BUBBLE", world.app->GetImageIfPresent(kBubblePath));
    }
};
