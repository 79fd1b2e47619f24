#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/vec2.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Image;

// Built anims of the heads-up display's money chest and shell bank, played
// at 100 frames a second (one frame per game step of 0.01 s). The labels
// lie one after another: "idle" (kIdleFrames), "open" (kOpenFrames), "open
// idle" (kOpenIdleFrames) and "close" (kCloseFrames), each ending in an end
// record. Every frame places the picture at (0, 0) when one is given, and
// the marker "shell" when its place is given.
struct HudCounterAnims {
    static constexpr const char* kChest = "images/ui/moneychest.m5k";
    static constexpr const char* kBank = "images/ui/shellbank.m5k";
    static constexpr int kIdleFrames = 2;
    // Longer than the chest's stay-open time of ten steps.
    static constexpr int kOpenFrames = 20;
    static constexpr int kOpenIdleFrames = 3;
    static constexpr int kCloseFrames = 5;

    // The first frame of the label.
    static int FirstFrame(const std::string& label)
    {
        return static_cast<int>(Labels().at(label).mFirstFrame);
    }
    static int LastFrame(const std::string& label)
    {
        const AnimLib::AnimLabelRange range = Labels().at(label);
        return range.mFirstFrame + range.mFrameCount - 1;
    }

    // The labels and their frame counts, in frame order.
    static std::vector<std::pair<std::string, int>> LabelOrder()
    {
        return { { "idle", kIdleFrames }, { "open", kOpenFrames }, { "open idle", kOpenIdleFrames },
            { "close", kCloseFrames } };
    }

    static std::map<std::string, AnimLib::AnimLabelRange> Labels()
    {
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        uint16_t first = 0;
        for (const auto& [name, count] : LabelOrder()) {
            labels[name] = { first, static_cast<uint16_t>(count) };
            first = static_cast<uint16_t>(first + count);
        }
        return labels;
    }

    static std::unique_ptr<AnimLib::Anim> MakeTemplate(Image* picture, std::optional<Vec2> shell)
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (const auto& [name, count] : LabelOrder()) {
            for (int i = 0; i < count; ++i) {
                AnimLib::AnimFrame frame;
                if (picture)
                    frame.push_back(ImageRecord(picture, 0, 0));
                if (shell)
                    frame.push_back(MarkerRecord("shell", shell->x, shell->y));
                if (i == count - 1)
                    frame.push_back(EndRecord());
                frames.push_back(std::move(frame));
            }
        }
        auto made = MakeBakedTemplate(std::move(frames), Labels());
        made->mFrameRate = 100.0f;
        made->mDefaultFrameRate = 100.0f;
        return made;
    }

    // Files both anims in the world's cache; the bank's "shell" marker at
    // the place when one is given.
    static void AddTo(GameWorld& world, Image* picture = nullptr, std::optional<Vec2> shell = std::nullopt)
    {
        world.AddAnim(kChest, MakeTemplate(picture, std::nullopt));
        world.AddAnim(kBank, MakeTemplate(picture, shell));
    }
    // Takes the anim of the name out of the world's cache, as if its file
    // were missing; no copy of it may be alive.
    static void RemoveFrom(GameWorld& world, const std::string& name)
    {
        const auto found = world.anims->mTemplates.find(name);
        if (found == world.anims->mTemplates.end())
            return;
        delete found->second;
        world.anims->mTemplates.erase(found);
    }
};
