#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/image.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Built anims of the head's helmets and of a head that roars, at 100 frames
// a second (one frame per game step of 0.01 s), each frame placing a 4 x 4
// picture.
//
// A helmet anim has the labels "damage0" ... "damage<stages - 1>" (one
// frame each), "explode" (3 frames), the smoke's "particle0" (1 frame) and
// "appear" (3 frames);
// a head anim "idle" (1 frame) and the voices "roar1" (30 frames), "roar2"
// (40), "ok", "what" and "yeah" (20 each).
struct HelmetAnims {
    explicit HelmetAnims(GameWorld& world)
        : picture(world.device)
        , mWorld(world)
    {
        const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 4, 4, false);
    }

    // Files a helmet anim of the damage stages under the name.
    void AddHelmet(const std::string& name, int stages)
    {
        std::vector<std::pair<std::string, int>> labels;
        for (int i = 0; i < stages; ++i)
            labels.emplace_back("damage" + std::to_string(i), 1);
        labels.emplace_back("explode", 3);
        labels.emplace_back("particle0", 1);
        labels.emplace_back("appear", 3);
        mWorld.AddAnim(name, MakeTemplate(labels));
    }
    // Files the head anim under the name.
    void AddHead(const std::string& name = "images/krel/head/head.m5k")
    {
        mWorld.AddAnim(name,
            MakeTemplate({ { "idle", 1 }, { "roar1", 30 }, { "roar2", 40 }, { "ok", 20 }, { "what", 20 },
                { "yeah", 20 } }));
    }

    std::unique_ptr<AnimLib::Anim> MakeTemplate(const std::vector<std::pair<std::string, int>>& order)
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const auto& [name, count] : order) {
            labels[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
            for (int i = 0; i < count; ++i) {
                AnimLib::AnimFrame frame { ImageRecord(&picture, 0, 0) };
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

    Image picture;

private:
    GameWorld& mWorld;
};
