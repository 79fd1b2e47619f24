#pragma once

// The walking building's small objects (grenade, bouncing mine, fence,
// fence hopper, gun arm) on the props' city board (1024 x 768, 0.01 s
// steps, the camera at 0; props_fixture.h), with the sounds below loaded
// and their anims built in code (two frames a label unless said):
// - "images/bosses/whitehouse/grenade.m5k" and "mine.m5k": "idle";
// - "images/explosion/grenade_explosion.m5k": one label "burst" of
//   kBurstFrames frames;
// - the fence "mechforce_fence.m5k" and its "mechforce_fence_bottom.m5k":
//   "idle", "break", with "bottomfence" at (10, 40) in every frame;
// - the fence hopper "images/city/dc/dc_fence_hopper.m5k": the street's
//   runner.

#include "../props_fixture.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WhiteHousePartsTest : public PropTest {
protected:
    static constexpr int kExplosionSmall = 140;
    static constexpr int kBallBounce = 141;
    static constexpr int kBurstFrames = 12;
    static constexpr const char* kFolder = "images/bosses/whitehouse/";

    WhiteHousePartsTest()
    {
        world.resources->AddLoadedSound("SOUND_EXPLOSION_SMALL", kExplosionSmall);
        world.resources->AddLoadedSound("sounds/ball_bounce", kBallBounce);
        world.AddAnim(std::string(kFolder) + "grenade.m5k", world.LabelledAnim({ "idle" }, &world.piece));
        world.AddAnim(std::string(kFolder) + "mine.m5k", world.LabelledAnim({ "idle" }, &world.piece));
        world.AddAnim("images/explosion/grenade_explosion.m5k", BurstAnim());
        world.AddAnim(std::string(kFolder) + "mechforce_fence.m5k", FenceAnim());
        world.AddAnim(std::string(kFolder) + "mechforce_fence_bottom.m5k", FenceAnim());
        world.AddAnim("images/city/dc/dc_fence_hopper.m5k", world.RunnerAnim(""));
    }

    std::unique_ptr<AnimLib::Anim> BurstAnim()
    {
        std::vector<AnimLib::AnimFrame> frames(kBurstFrames, AnimLib::AnimFrame { ImageRecord(&world.piece, 0, 0) });
        frames.back().push_back(EndRecord());
        return MakeBakedTemplate(frames, { { "burst", { 0, kBurstFrames } } });
    }
    std::unique_ptr<AnimLib::Anim> FenceAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const char* label : { "idle", "break" }) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), 2 };
            for (int i = 0; i < 2; ++i) {
                AnimLib::AnimFrame frame = { ImageRecord(&world.piece, 0, 0), MarkerRecord("bottomfence", 10, 40) };
                if (i == 1)
                    frame.push_back(EndRecord());
                frames.push_back(frame);
            }
        }
        return MakeBakedTemplate(frames, ranges);
    }

    // A limb of the player on the board: hits enemies and enemy shots.
    ProbeObject* AddLimb(float x, float y)
    {
        auto* limb = new ProbeObject();
        limb->mFlags |= AppLib::GameObject::FLAG_LIMB;
        limb->SetDamageFlags(AppLib::GameObject::FLAG_ENEMY | AppLib::GameObject::FLAG_ENEMY_SHOT);
        limb->SetPosXY(x, y);
        game.AddObject(limb, true);
        return limb;
    }
    int Played(int soundId) { return static_cast<int>(world.PitchesOf(soundId).size()); }
};
