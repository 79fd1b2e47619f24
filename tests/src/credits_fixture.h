#pragma once

#include "appframework/image.h"
#include "flow_fixture.h"
#include "src/animbuttonwidget.h"
#include "src/credits.h"
#include "src/creditsbuilding.h"
#include "src/creditssub.h"
#include "support/anim_fixtures.h"
#include "support/fixed_font.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// What the credits stand on: the flow world on a screen of 1366 x 768 with
// a recording music interface, the pictures of the submarine (40 x 20),
// the bubble (16 x 16) and the hit overlay, the skip button's anim, the
// fonts, the sounds of the credits declared (a fake sound manager plays
// them), and anims built here, each at 100 frames a second (one frame an
// update):
//   the story (StoryFrames, filed by UseStory): a frame list with events
//     and markers placed by the test;
//   the arms: "leftarm" frames 0-4 and "rightarm" 5-9, each with a picture
//     and the "smack" at its third frame, (-300, 0) and (300, 0);
//   each building: "damage0" (1 frame), "damage0shake" to "damage2shake"
//     (3 frames, "glass" on the second), "collapse" (4 frames), the debris
//     "particle0" and "particle1", a 100 x 200 picture from (-50, -200);
//   the explosions: 3 frames each; the glass pieces "0" to "5".
class CreditsWorld : public FlowWorld {
public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;
    static constexpr const char* kStoryAnim = "images/credits/credits.m5k";
    static constexpr int kArmFrames = 5;
    static constexpr int kShakeFrames = 3;
    static constexpr int kCollapseFrames = 4;
    static constexpr int kBlastFrames = 3;
    static constexpr float kSmackX = 300.0f;

    CreditsWorld()
        : FlowWorld(FlowLevels(),
              { { "images/credits/sub.png", BlankPng(40, 20) }, { "images/credits/bubble.png", BlankPng(16, 16) },
                  { "images/ui/gethitoverlay.png", BlankPng(8, 8) } })
        , picture(device)
    {
        fakes.system.SetScreenSize(kWidth, kHeight);
        device->screenWidth = kWidth;
        device->screenHeight = kHeight;
        fakes.system.SetMusicInterface(&music);
        fakes.system.soundManager = &sounds;
        for (const char* sound : { "SOUND_HURT", "SOUND_EXPLOSION", "SOUND_HUGEWAVE", "SOUND_ROCK_CRUMBLE",
                 "SOUND_GLASS1", "SOUND_GLASS2", "sounds/growl", "sounds/growl2", "sounds/whip1", "sounds/whip2",
                 "sounds/whip3", "sounds/whipcrack1", "sounds/whipcrack2" }) {
            const int id = static_cast<int>(soundIds.size()) + 1;
            soundIds[sound] = id;
            resources->AddLoadedSound(sound, id);
        }
        for (const char* font : { "FONT_BUTTON_LAB_BIG", "FONT_BUTTON_LAB", "FONT_MEGA", "FONT_BUTTON_BIG" })
            resources->AddLoadedFont(font, std::make_unique<FixedFont>());
        std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 4, 4, false);
        AddTimed("images/lab/button_done.m5k", Labelled({ "regular", "highlight", "pressed" }, 1));
        AddTimed("images/credits/arms.m5k", Arms());
        for (const char* building : { "images/city/new_york_city/breakablebuilding01.m5k",
                 "images/city/new_york_city/breakablebuilding02.m5k",
                 "images/city/new_york_city/breakablebuilding04.m5k", "images/bosses/statue.m5k" })
            AddTimed(building, Building());
        for (const char* blast : { "images/explosion/daddy_explosion", "images/explosion/explosion_rich",
                 "images/explosion/explosion_rich2" })
            AddTimed(blast, Played(kBlastFrames));
        AddTimed("images/city/common/glass.m5k", Labelled({ "0", "1", "2", "3", "4", "5" }, 1));
    }
    ~CreditsWorld()
    {
        if (credits) {
            app->mWidgetManager->RemoveWidget(credits);
            delete credits;
            if (app->mCreditsScreen == credits)
                app->mCreditsScreen = nullptr;
        }
        fakes.system.SetMusicInterface(nullptr);
        fakes.system.soundManager = nullptr;
    }

    // A story of the frame count, the last one ending it; the test adds
    // records to its frames before UseStory.
    static std::vector<AnimLib::AnimFrame> StoryFrames(int count)
    {
        std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
        frames.back().push_back(EndRecord());
        return frames;
    }
    void UseStory(std::vector<AnimLib::AnimFrame> frames) { AddTimed(kStoryAnim, MakeBakedTemplate(std::move(frames))); }
    // A named point scaled by the scale, as the building path points are.
    static AnimLib::AnimObjectRecord ScaledMarker(const std::string& name, float x, float y, float scale)
    {
        AnimLib::AnimObjectRecord record = MarkerRecord(name, x, y);
        record.mMatrix.m[0] = scale;
        record.mMatrix.m[4] = scale;
        return record;
    }

    // The credits as the screen flow shows them: made, added and updated
    // by the widgets.
    AppLib::CreditsScreen* ShowCredits()
    {
        credits = new AppLib::CreditsScreen(app.get());
        app->mCreditsScreen = credits;
        app->mWidgetManager->AddWidget(credits);
        return credits;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            app->mWidgetManager->UpdateFrame();
    }
    // Updates until the state is reached; false when it is not in the
    // limit.
    bool UpdateUntilState(int state, int limit = 1000)
    {
        for (int i = 0; i < limit && credits->mState != state; ++i)
            Update();
        return credits->mState == state;
    }

    template <typename Kind> std::vector<Kind*> ObjectsOf() const
    {
        std::vector<Kind*> found;
        for (AppLib::GameObject* object : credits->mObjects) {
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        }
        return found;
    }
    // Requests to play the sound (a resource id or a path the world
    // declares), played or not.
    int SoundsPlayed(const std::string& name) const { return PlayedCount(soundIds.at(name)); }

    RecordingMusic music;
    FakeSoundManager sounds;
    std::map<std::string, int> soundIds;
    Image picture;
    AppLib::CreditsScreen* credits = nullptr;

    // Files the anim at 100 frames a second.
    void AddTimed(const std::string& name, std::unique_ptr<AnimLib::Anim> anim)
    {
        anim->mFrameRate = 100.0f;
        anim->mDefaultFrameRate = 100.0f;
        AddAnim(name, std::move(anim));
    }
    // The labels, each of the frames given showing the picture.
    std::unique_ptr<AnimLib::Anim> Labelled(const std::vector<std::string>& names, int frames)
    {
        std::vector<AnimLib::AnimFrame> shown;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const std::string& name : names)
            AddLabel(shown, labels, name, frames);
        return MakeBakedTemplate(std::move(shown), std::move(labels));
    }

private:
    // Frames of the picture from (-50, -200), the last one ending the label.
    void AddLabel(std::vector<AnimLib::AnimFrame>& frames, std::map<std::string, AnimLib::AnimLabelRange>& labels,
        const std::string& name, int count)
    {
        labels[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
        for (int i = 0; i < count; ++i)
            frames.push_back({ ImageRecord(&picture, -50, -200) });
        frames.back().push_back(EndRecord());
    }
    std::unique_ptr<AnimLib::Anim> Played(int count)
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        AddLabel(frames, labels, "explode", count);
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }
    std::unique_ptr<AnimLib::Anim> Arms()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (const bool right : { false, true }) {
            const size_t first = frames.size();
            AddLabel(frames, labels, right ? "rightarm" : "leftarm", kArmFrames);
            frames[first + 2].push_back(MarkerRecord("smack", right ? kSmackX : -kSmackX, 0.0f));
            for (size_t frame = first; frame < frames.size(); ++frame)
                frames[frame].push_back(MarkerRecord("center", 0.0f, 0.0f));
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }
    std::unique_ptr<AnimLib::Anim> Building()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        AddLabel(frames, labels, "damage0", 1);
        for (int level = 0; level < 3; ++level) {
            const size_t first = frames.size();
            AddLabel(frames, labels, "damage" + std::to_string(level) + "shake", kShakeFrames);
            frames[first + 1].push_back(MarkerRecord("glass", 10.0f, -100.0f));
        }
        AddLabel(frames, labels, "collapse", kCollapseFrames);
        AddLabel(frames, labels, "particle0", 1);
        AddLabel(frames, labels, "particle1", 1);
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }
};

// A test with a credits world.
class CreditsTest : public ::testing::Test {
protected:
    CreditsWorld world;
};
