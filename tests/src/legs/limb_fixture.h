#pragma once

// The world of the limb kinds' tests: a board (1024 x 768, 0.01 s steps)
// whose anim cache holds every kind's anim under its file name, whose
// resources hold the kinds' sounds and the venom droplet's picture, and a
// head (a plain player object) that carries the limb under test.

#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The length of a limb from its origin to its "tip" marker in the tests'
// anims.
constexpr float kLimbLength = 100.0f;
// The particle layer venom droplets go on.
constexpr int kDropletLayer = 32;
// The x of the firefly's "tip" marker: the radius it lights.
constexpr float kFireflyLitRadius = 60.0f;
// The frames the egg's splash plays once: 0.3 s at 60 frames a second.
constexpr int kSplashFrames = 18;
// The coin bubble's anim: one picture, a square of this side about its
// centre.
constexpr const char* kCoinBubbleAnim = "images/krel/legs/goldfish_bubble";
constexpr int kCoinBubbleSize = 40;

class LimbKindTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Content()
    {
        std::map<std::string, std::string> content = BoardWorld::BoardContent();
        content["images/test/venombit.png"] = BlankPng(4, 4);
        content["images/vehicles/particle_sparkle.png"] = BlankPng(4, 4);
        content["images/test/frogtongue.png"] = BlankPng(8, 16);
        return content;
    }

    LimbKindTest()
    {
        FileAnims();
        for (const auto& [name, id] : SoundIds())
            world.resources->AddLoadedSound(name, id);
        world.resources->AddLoadedImage("IMAGE_VENOM_BIT", VenomPicture());
    }

    // The sounds of the kinds, by resource id.
    static const std::map<std::string, int>& SoundIds()
    {
        static const std::map<std::string, int> ids = { { "SOUND_BLOCKED", 301 }, { "SOUND_VENOM", 311 },
            { "SOUND_VENOM2", 312 }, { "SOUND_VENOM3", 313 }, { "SOUND_VENOM4", 314 },
            { "SOUND_QUILL1", 321 }, { "SOUND_QUILL2", 322 }, { "SOUND_BAKAW", 331 }, { "SOUND_BOK1", 332 },
            { "SOUND_BOK2", 333 }, { "SOUND_SPLAT1", 334 }, { "SOUND_BEE1", 341 }, { "SOUND_BEE2", 342 },
            { "sounds/firefly_shoot", 351 }, { "sounds/penguin_shoot", 352 }, { "sounds/penguin_shoot2", 353 },
            { "SOUND_FREEZE", 361 }, { "SOUND_DECLOAK", 362 }, { "SOUND_POINTS", 371 } };
        return ids;
    }

    // The sounds asked for since the world began whose names are among the
    // given ones.
    std::vector<SoundCall> SoundsOf(const std::vector<std::string>& names)
    {
        std::vector<SoundCall> found;
        for (const SoundCall& call : world.Sounds()) {
            for (const std::string& name : names) {
                if (call.id == SoundIds().at(name))
                    found.push_back(call);
            }
        }
        return found;
    }

    ImageRef VenomPicture() { return world.app->GetImageIfPresent("images/test/venombit"); }

    // A limb of the class made by name (loaded, its parameters read), under
    // a head at (500, 300) facing 0 on the board, at (dx, dy) from the
    // head. Null when the class makes no limb.
    template <typename Kind> Kind* AddLimb(const std::string& className, Vec2 offset = {})
    {
        AppLib::GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(className, true, false);
        auto* limb = dynamic_cast<Kind*>(made);
        if (!limb) {
            delete made;
            return nullptr;
        }
        head = new AppLib::PlayerObject();
        head->SetPosXY(500, 300);
        limb->SetOwner(head);
        limb->SetPos(offset);
        head->AddChild(limb);
        world.board->AddObject(head, true);
        return limb;
    }

    // The particles of the layer, joined or waiting.
    std::vector<AppLib::Particle*> Layer(int layer)
    {
        const AppLib::ParticleManager& manager = world.board->mParticleLayers[layer];
        std::vector<AppLib::Particle*> all = manager.mParticles;
        all.insert(all.end(), manager.mPending.begin(), manager.mPending.end());
        return all;
    }

    // Takes the anim of the file out of the cache: the kind finds none.
    void ForgetAnim(const std::string& file)
    {
        const auto found = world.anims->mTemplates.find(file);
        ASSERT_NE(found, world.anims->mTemplates.end()) << file;
        delete found->second;
        world.anims->mTemplates.erase(found);
    }

    BoardWorld world { Content() };
    TestBoard& board = *world.board;
    AppLib::PlayerObject* head = nullptr;

private:
    // Frames each with the "tip" marker at (kLimbLength, 0).
    static std::vector<AnimLib::AnimFrame> TippedFrames(int count)
    {
        std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(MarkerRecord("tip", kLimbLength, 0));
        return frames;
    }

    // Every kind's anim, as the game's files lay them out: the limbs' looping
    // labels, the turtle leg's "hit" and the shooters' "fire" (without
    // frame events: the tests raise them), the shots' single frames.
    void FileAnims()
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        world.AddAnim("images/krel/legs/tentacle_regular.m5k",
            MakeBakedTemplate(TippedFrames(8), Labels { { "idle", { 0, 6 } }, { "ground", { 6, 2 } } }));
        world.AddAnim("images/krel/legs/tentacle_turtle.m5k",
            MakeBakedTemplate(TippedFrames(8), Labels { { "idle", { 0, 4 } }, { "hit", { 4, 4 } } }));
        for (const char* shooter :
            { "snake_shoot", "cobra_shoot", "king cobra_shoot", "supersnake", "tentacle_porcupine_shoot",
                "tentacle_chicken", "tentacle_superchicken_shoot", "bee_shoot", "queen_bee_shoot", "firefly_shoot",
                "tentacle_penguin" }) {
            world.AddAnim(std::string("images/krel/legs/") + shooter + ".m5k",
                MakeBakedTemplate(TippedFrames(8), Labels { { "idle", { 0, 4 } }, { "fire", { 4, 4 } } }));
        }
        // The shots' anims place nothing: a shot's screen rectangle is its
        // position.
        for (const char* shot : { "venom", "quill", "egg", "bee_bullet", "penguin_bullet" }) {
            std::vector<AnimLib::AnimFrame> frames(2);
            for (AnimLib::AnimFrame& frame : frames)
                frame.push_back(EndRecord());
            world.AddAnim(
                std::string("images/krel/legs/") + shot + ".m5k", MakeBakedTemplate(std::move(frames)));
        }
        // The firefly lights the radius of its "tip" marker.
        std::vector<AnimLib::AnimFrame> firefly(2);
        for (AnimLib::AnimFrame& frame : firefly)
            frame.push_back(MarkerRecord("tip", kFireflyLitRadius, 0));
        firefly.back().push_back(EndRecord());
        world.AddAnim("images/krel/legs/firefly_bullet.m5k", MakeBakedTemplate(std::move(firefly)));
        world.AddAnim("images/krel/legs/eggsplosion.m5k", EggsplosionTemplate());
        world.AddAnim("images/krel/legs/goldfish.m5k",
            MakeBakedTemplate(TippedFrames(10),
                Labels { { "idle", { 0, 4 } }, { "fire", { 4, 4 } }, { "ground", { 8, 2 } } }));
        world.AddAnim("images/krel/legs/tentacle_dolphin.m5k",
            MakeBakedTemplate(TippedFrames(8), Labels { { "idle", { 0, 4 } }, { "swim", { 4, 4 } } }));
        const std::vector<uint32_t> pixels(kCoinBubbleSize * kCoinBubbleSize, 0xFFE0C040);
        coinBubblePicture.SetBits(pixels.data(), kCoinBubbleSize, kCoinBubbleSize, false);
        std::vector<AnimLib::AnimFrame> bubble(2);
        for (AnimLib::AnimFrame& frame : bubble) {
            frame.push_back(ImageRecord(&coinBubblePicture, -kCoinBubbleSize / 2.0f, -kCoinBubbleSize / 2.0f));
            frame.push_back(MarkerRecord("center", 0, 0));
        }
        world.AddAnim(kCoinBubbleAnim, MakeBakedTemplate(std::move(bubble), Labels { { "idle", { 0, 2 } } }));
    }

    Image coinBubblePicture { world.fakes.system.GetGraphicsDevice() };

public:
    // The egg's splash: kSplashFrames frames played once, then two frames
    // each of the debris sequences "particle0" and "particle1".
    static std::unique_ptr<AnimLib::Anim> EggsplosionTemplate(bool debris = true)
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        const int total = kSplashFrames + (debris ? 4 : 0);
        std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(total));
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(MarkerRecord("center", 0, 0));
        frames[kSplashFrames - 1].push_back(EndRecord());
        Labels labels { { "splat", { 0, kSplashFrames } } };
        if (debris) {
            labels["particle0"] = { kSplashFrames, 2 };
            labels["particle1"] = { kSplashFrames + 2, 2 };
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }
};
