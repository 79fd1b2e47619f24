#pragma once

#include "games/city_fixture.h"
#include "street_fixture.h"

#include "src/games/cityblock.h"
#include "src/particle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The street props on a city board (1024 x 768, a step of 0.01 s, the level
// not set up, the camera at 0), with the street's world around them (its
// sounds and anims, street_fixture.h), a sound manager that hands out
// instances, their own sounds loaded under the numbers below, and anims
// built in code, each label two frames of a 20-pixel picture, the second
// ending the label:
// - the billboard's "images/city/common/billboards.m5k" and its back
//   "images/city/common/Billboards2.m5k": "roadsign1", "roadsign2" and
//   both + "_crush";
// - "images/city/common/cone.m5k": "idle", "crush" (radius 10);
// - kPoleAnim and "images/city/common/electricpole_bottom.m5k": "idle",
//   "shock", "break", with the placements "bottompole" (10, 40) and
//   "sparks" (10, 2) in every frame;
// - kDecorationAnim, kFishAnim: one label "idle";
// - kTokyoAnim: "idle" with the shape "billboard" 60 x 30 about (50, 40);
//   kPlainTokyoAnim the same without the shape.
// The pictures "images/explosion/explode_particle" and the Tokyo lamps
// "images/city/tokyo/light_hole" and "light_lit" (8 x 6, or as wide as
// asked, or missing) are in the archive.
class PropWorld : public StreetWorld {
public:
    static constexpr int kConeBump = 130;
    static constexpr int kPoleLoop = 131;
    static constexpr int kPoleCollapse = 132;
    static constexpr int kZap = 133;
    static constexpr const char* kPoleAnim = "test/pole";
    static constexpr const char* kDecorationAnim = "test/decoration";
    static constexpr const char* kFishAnim = "test/fish";
    static constexpr const char* kTokyoAnim = "test/tokyo";
    static constexpr const char* kPlainTokyoAnim = "test/tokyoplain";

    static std::map<std::string, std::string> PropContent(uint32_t lampWidth)
    {
        std::map<std::string, std::string> content
            = CityContent("buildings=\"1\" minblocks=\"4\"", CityElements(false));
        content["images/explosion/explode_particle.png"] = BlankPng(8, 8);
        if (lampWidth > 0) {
            content["images/city/tokyo/light_hole.png"] = BlankPng(lampWidth, 6);
            content["images/city/tokyo/light_lit.png"] = BlankPng(lampWidth, 6);
        }
        return content;
    }

    // Lamp pictures of the width (none for 0).
    explicit PropWorld(uint32_t lampWidth = 8)
        : StreetWorld(PropContent(lampWidth))
    {
        fakes.system.soundManager = &sound;
        sound.instancePerPlay = true;
        resources->AddLoadedSound("SOUND_CONE_BUMP", kConeBump);
        resources->AddLoadedSound("SOUND_ELECTRICPOLE", kPoleLoop);
        resources->AddLoadedSound("SOUND_ELECTRICPOLE_COLLAPSE", kPoleCollapse);
        resources->AddLoadedSound("SOUND_ZAP1", kZap);
        const std::vector<std::string> signs = { "roadsign1", "roadsign2", "roadsign1_crush", "roadsign2_crush" };
        AddAnim("images/city/common/billboards.m5k", LabelledAnim(signs, &piece));
        AddAnim("images/city/common/Billboards2.m5k", LabelledAnim(signs, &piece));
        AddAnim("images/city/common/cone.m5k", LabelledAnim({ "idle", "crush" }, &piece));
        AddAnim(kPoleAnim, PoleAnim());
        AddAnim("images/city/common/electricpole_bottom.m5k", PoleAnim());
        AddAnim(kDecorationAnim, LabelledAnim({ "idle" }, &piece));
        AddAnim(kFishAnim, LabelledAnim({ "idle" }, &piece));
        AddAnim(kTokyoAnim, TokyoAnim(true));
        AddAnim(kPlainTokyoAnim, TokyoAnim(false));
        game = InstallGame(new AppLib::CityGame(app.get()));
    }
    ~PropWorld()
    {
        DeleteBoard();
        game = nullptr;
        fakes.system.soundManager = nullptr;
    }

    std::unique_ptr<AnimLib::Anim> PoleAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const char* label : { "idle", "shock", "break" }) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), 2 };
            for (int i = 0; i < 2; ++i) {
                AnimLib::AnimFrame frame = { ImageRecord(&piece, 0, 0), MarkerRecord("bottompole", 10, 40),
                    MarkerRecord("sparks", 10, 2) };
                if (i == 1)
                    frame.push_back(EndRecord());
                frames.push_back(frame);
            }
        }
        return MakeBakedTemplate(frames, ranges);
    }

    std::unique_ptr<AnimLib::Anim> TokyoAnim(bool withBillboard)
    {
        AnimLib::AnimFrame frame = { ImageRecord(&truckSide, 0, 0) };
        if (withBillboard)
            frame.push_back(ShapeRecord("billboard", { { -30, -15 }, { 29, -15 }, { 29, 14 }, { -30, 14 } }, 50, 40));
        return MakeBakedTemplate({ frame }, { { "idle", { 0, 1 } } });
    }

    // Made by the factory under the class name with its loading, its anim
    // named when given, at the point, on the board now.
    template <typename T> T* Place(const std::string& className, float x, float y, const std::string& anim = "")
    {
        T* object = Make<T>(className);
        if (!object)
            return nullptr;
        if (!anim.empty())
            object->SetAnimByName(anim);
        object->SetPosXY(x, y);
        game->AddObject(object, true);
        return object;
    }

    // A block of the city street holding a plain decoration at each x.
    std::vector<AppLib::GameObject*> AddBlockDecorations(const std::vector<float>& xs)
    {
        auto* block = new AppLib::CityBlock();
        for (float x : xs) {
            auto* decoration = new AppLib::GameObject();
            decoration->SetPosXY(x, 520.0f);
            block->mDecorations.push_back(decoration);
        }
        game->mBlocks.push_back(block);
        return block->mDecorations;
    }

    // The particles waiting on the board's layer.
    std::vector<AppLib::Particle*> Particles(int layer)
    {
        return { game->mParticleLayers[layer].mPending.begin(), game->mParticleLayers[layer].mPending.end() };
    }

    FakeSoundManager sound;
    AppLib::CityGame* game = nullptr;
};

// A test on a prop world.
class PropTest : public ::testing::Test {
protected:
    PropWorld world;
    AppLib::CityGame& game = *world.game;
};
