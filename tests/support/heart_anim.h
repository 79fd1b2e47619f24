#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/image.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A built heart anim ("images/ui/heart.m5k") at 100 frames a second (one
// frame per game step of 0.01 s): every frame places the image "full"
// (4 x 4) and "half" (2 x 4) as named objects; the labels "idle" (1 frame),
// "spin", "empty", "pulse" and "pulse_warning" (3 frames each) lie one
// after another, each ending in an end record.
struct HeartAnim {
    static constexpr const char* kName = "images/ui/heart.m5k";

    explicit HeartAnim(GameWorld& world)
        : full(world.device)
        , half(world.device)
    {
        const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        full.SetBits(pixels.data(), 4, 4, false);
        half.SetBits(pixels.data(), 2, 4, false);
        world.AddAnim(kName, MakeTemplate());
    }

    static std::vector<std::pair<std::string, int>> LabelOrder()
    {
        return { { "idle", 1 }, { "spin", 3 }, { "empty", 3 }, { "pulse", 3 }, { "pulse_warning", 3 } };
    }

    std::unique_ptr<AnimLib::Anim> MakeTemplate()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const auto& [name, count] : LabelOrder()) {
            labels[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
            for (int i = 0; i < count; ++i) {
                AnimLib::AnimFrame frame { ImageRecord(&full, 0, 0, "full"),
                    ImageRecord(&half, 0, 0, "half") };
                if (i == count - 1)
                    frame.push_back(EndRecord());
                frames.push_back(std::move(frame));
            }
        }
        auto made = MakeBakedTemplate(std::move(frames), labels);
        made->mFrameRate = 100.0f;
        made->mDefaultFrameRate = 100.0f;
        return made;
    }

    // Whether the anim hides the named picture.
    static bool Hides(const AnimLib::Anim* anim, const std::string& name)
    {
        const std::vector<std::string>& hidden = anim->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
    }

    Image full;
    Image half;
};
