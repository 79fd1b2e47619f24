#pragma once

#include "appframework/image.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The street's people and props on a land board of the tests (1024 x 768,
// ground line 590, a step of 0.01 s), with their sounds loaded under the
// numbers below and their animations built in code:
// - "test/runner" and "test/runner_<marker>": a person of 20-pixel parts
//   (an untinted "shadow" image, then the placements "legs", "body",
//   "hair" and "skin", each holding one image), the marker in every frame;
//   labels "idle", "idle2", "run", "fall", "land", two frames each, the
//   second ending the label;
// - "images/city/common/glass.m5k": the shards "0" to "5";
// - "images/city/common/city_car9.m5k": the truck, 120 wide ("idle",
//   "crush1" to "crush3");
// - "images/city/common/hydrantsmash.m5k": "hydrantleft", "hydrantright",
//   "crush", "crush2";
// - CarAnim(labels): a car of the labels given.
class StreetWorld : public BoardWorld {
public:
    static constexpr int kScreamMale = 101; // to 103
    static constexpr int kScreamFemale = 111; // to 113
    static constexpr int kCarCrush = 120;
    static constexpr int kCarAlarm = 121;
    static constexpr const char* kGlassAnim = "images/city/common/glass.m5k";
    static constexpr const char* kTruckAnim = "images/city/common/city_car9.m5k";
    static constexpr const char* kHydrantAnim = "images/city/common/hydrantsmash.m5k";

    explicit StreetWorld(const std::map<std::string, std::string>& content = BoardContent())
        : BoardWorld(content)
    {
        for (int i = 0; i < 3; ++i) {
            resources->AddLoadedSound("SOUND_SCREAM_MALE" + std::to_string(i + 1), kScreamMale + i);
            resources->AddLoadedSound("SOUND_SCREAM_FEMALE" + std::to_string(i + 1), kScreamFemale + i);
        }
        resources->AddLoadedSound("SOUND_CAR_CRUSH", kCarCrush);
        resources->AddLoadedSound("SOUND_CAR_ALARM", kCarAlarm);
        for (Image* image : { &shadow, &legs, &body, &hair, &skin, &piece }) {
            const std::vector<uint32_t> pixels(20 * 20, 0xFFFFFFFF);
            image->SetBits(pixels.data(), 20, 20, false);
        }
        const std::vector<uint32_t> wide(120 * 40, 0xFFFFFFFF);
        truckSide.SetBits(wide.data(), 120, 40, false);
        AddAnim("test/runner", RunnerAnim(""));
        for (const char* marker : { "male", "mime", "kangaroo" })
            AddAnim(std::string("test/runner_") + marker, RunnerAnim(marker));
        AddAnim(kGlassAnim, LabelledAnim({ "0", "1", "2", "3", "4", "5" }, &piece));
        AddAnim(kTruckAnim, LabelledAnim({ "idle", "crush1", "crush2", "crush3" }, &truckSide));
        AddAnim(kHydrantAnim, LabelledAnim({ "hydrantleft", "hydrantright", "crush", "crush2" }, &piece));
    }

    // An anim of two frames a label, each showing the picture, the second
    // ending the label.
    std::unique_ptr<AnimLib::Anim> LabelledAnim(const std::vector<std::string>& labels, Image* picture)
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const std::string& label : labels) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), 2 };
            frames.push_back({ ImageRecord(picture, 0, 0) });
            frames.push_back({ ImageRecord(picture, 0, 0), EndRecord() });
        }
        return MakeBakedTemplate(frames, ranges);
    }

    // A car's anim "test/car<n>" of the labels (besides "idle"), made once
    // per name.
    std::string CarAnim(const std::vector<std::string>& labels)
    {
        std::vector<std::string> all = { "idle" };
        all.insert(all.end(), labels.begin(), labels.end());
        const std::string name = "test/car" + std::to_string(++carAnims);
        AddAnim(name, LabelledAnim(all, &truckSide));
        return name;
    }

    // The person's frames: the parts, and the marker when named.
    std::unique_ptr<AnimLib::Anim> RunnerAnim(const std::string& marker)
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int i = 0; i < 10; ++i) {
            AnimLib::AnimFrame frame = { ImageRecord(&shadow, 0, 60) };
            const std::pair<const char*, Image*> parts[]
                = { { "legs", &legs }, { "body", &body }, { "hair", &hair }, { "skin", &skin } };
            float y = 0;
            for (const auto& [name, image] : parts) {
                frame.push_back(GroupStart(name));
                frame.push_back(ImageRecord(image, 0, y));
                frame.push_back(GroupEnd());
                y += 20;
            }
            if (!marker.empty())
                frame.push_back(MarkerRecord(marker, 10, 0));
            if (i % 2 == 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
        return MakeBakedTemplate(frames,
            { { "idle", { 0, 2 } }, { "idle2", { 2, 2 } }, { "run", { 4, 2 } }, { "fall", { 6, 2 } },
                { "land", { 8, 2 } } });
    }

    // The sounds of the id asked for, with their pitches.
    std::vector<float> PitchesOf(int soundId) const
    {
        std::vector<float> pitches;
        for (const SoundCall& call : Sounds()) {
            if (call.id == soundId)
                pitches.push_back(call.pitch);
        }
        return pitches;
    }

    // Made by the factory under the class name, with its loading, as T;
    // null (and nothing left over) when it is not a T.
    template <typename T> T* Make(const std::string& className)
    {
        AppLib::GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(className, true, false);
        T* object = dynamic_cast<T*>(made);
        if (!object)
            delete made;
        return object;
    }

    Image shadow { device };
    Image legs { device };
    Image body { device };
    Image hair { device };
    Image skin { device };
    Image piece { device };
    Image truckSide { device };
    int carAnims = 0;
};

// A test on a street world.
class StreetTest : public ::testing::Test {
protected:
    StreetWorld world;
    TestBoard& board = *world.board;
};

// The first seed after which RandomInt(range) answers the value.
inline uint32_t SeedAnswering(uint32_t range, uint32_t value)
{
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (RandomInt(range) == value)
            return seed;
    }
}
