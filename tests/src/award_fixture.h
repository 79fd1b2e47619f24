#pragma once

#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "flow_fixture.h"
#include "src/animbuttonwidget.h"
#include "src/awardscreen.h"
#include "support/anim_fixtures.h"
#include "support/fixed_font.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The award screens' world: the screen flow's world on a screen of
// 1366 x 768 whose device measures text, with the award screens' fonts
// (FONT_AWARDSCREEN_BIG 10 pixels a character, FONT_AWARDSCREEN_HUGE 20,
// FONT_MEGA 30, the done button's), its button anim ("regular",
// "highlight", "pressed"; 150 x 56), the texts every award screen shows, a
// recording music interface, and the random numbers seeded. The flow
// levels unless other levels data is given.
class AwardScreenFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    explicit AwardScreenFixture(
        std::map<std::string, std::string> files = {}, const std::string& levels = FlowLevels())
        : world(levels, std::move(files))
        , app(world.App())
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        world.fakes.system.SetMusicInterface(&music);
        world.device->measureText = true;
        world.resources->AddLoadedFont("FONT_AWARDSCREEN_BIG", std::make_unique<FixedFont>(8, 12, 10));
        world.resources->AddLoadedFont("FONT_AWARDSCREEN_HUGE", std::make_unique<FixedFont>(8, 12, 20));
        world.resources->AddLoadedFont("FONT_MEGA", std::make_unique<FixedFont>(8, 12, 30));
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_BIG", std::make_unique<FixedFont>());
        GameWorld::AddStrings("newdna=NEW\nowneddna=OWNED\ndna=DNA\ndone=DONE\n");
        AddButtonAnim();
    }

    // The screen shown goes before the world ends: it gives its anims
    // back to the cache the world ends first.
    ~AwardScreenFixture() override
    {
        app.KillAwardScreen();
        app.DoDeferredDeletes();
        world.fakes.system.SetMusicInterface(nullptr);
    }

    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    // The award as the application shows it, wrapped in a present when
    // asked (as the screen queue does) or not (as a won sublevel does).
    AppLib::AwardScreen* Show(bool wrapped, const std::string& award)
    {
        app.ShowAwardScreen(wrapped, award, "");
        return app.mAwardScreen;
    }
    int SoundsOf(int id)
    {
        int count = 0;
        for (const SoundCall& call : world.Sounds())
            count += call.id == id;
        return count;
    }
    // An image of the size, for the anims the test builds; owned by the
    // test.
    Image* Picture(int width, int height) { return mPictures.Make(width, height); }
    // The texts drawn since the log was cleared, as "font:text@x,y" with
    // the font "big", "huge" or "mega".
    std::vector<std::string> DrawnTexts()
    {
        const std::map<AppLib::Font*, std::string> fonts = { { app.GetFont("FONT_AWARDSCREEN_BIG"), "big" },
            { app.GetFont("FONT_AWARDSCREEN_HUGE"), "huge" }, { app.GetFont("FONT_MEGA"), "mega" } };
        std::vector<std::string> texts;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op != "DrawString" && call.op != "DrawStringInRect" && call.op != "DrawStringInRectEx")
                continue;
            const auto font = fonts.find(call.font);
            const int x = call.op == "DrawString" ? call.x : call.destination.x;
            const int y = call.op == "DrawString" ? call.y : call.destination.y;
            texts.push_back((font == fonts.end() ? "?" : font->second) + ":" + WStringToUtf8(call.text) + "@"
                + std::to_string(x) + "," + std::to_string(y));
        }
        return texts;
    }

    FlowWorld world;
    AppLib::GameApp& app;
    RecordingMusic music;

private:
    PictureStore mPictures { world.device };

    void AddButtonAnim() { world.AddAnim("images/lab/button_done.m5k", mPictures.ButtonAnim(150, 56)); }
};
