#include "families/families.h"
#include "support/swf_writer.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

// The credits anim is drawn with its (0, 0) at the screen's centre; its
// pictures are painted at half size and placed at twice it.
constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kCreditsFps = 20;
constexpr float kStageLeft = -kStageWidth / 2.0f;
constexpr float kStageTop = -kStageHeight / 2.0f;
constexpr int kHalfWidth = kStageWidth / 2;
constexpr int kHalfHeight = kStageHeight / 2;

// The story, in frames: the intro, the sea battle and its wrap-up, the
// land battle and its wrap-up, the dive, the end. The screen shows its
// timed blocks of names from 78 s on, the last one from 125 s for 5 s
// and a second's fade: the credits last 134 s, so that every one shows.
constexpr int kSeaBattleFrame = 40;
constexpr int kSeaWrapUpFrame = 260;
constexpr int kLandBattleFrame = 300;
constexpr int kLandWrapUpFrame = 2200;
constexpr int kDiveFrame = 2300;
constexpr int kCreditsFrames = 2680;

// The five appearances of the credit marker: first frame, frames, and the
// point the section's banners are anchored at (the stage's centre is 0, 0).
// A section's banners slam in, hold and fade over about six seconds, so
// the marker comes every seven: a section's banners have gone before the
// next slam in over them.
struct MarkerStretch {
    int first;
    int frames;
    float x;
    float y;
};
constexpr MarkerStretch kMarkers[] = {
    { 10, 20, 260, -230 },
    { 150, 20, -300, -200 },
    { 290, 20, 280, -160 },
    { 430, 20, 0, -260 },
    { 570, 20, -280, -240 },
};

// Where the buildings rise: three points a side (x, y of the building's
// foot, its scale), from below the screen up to the bottom corners.
struct PathPoint {
    float x;
    float y;
    float scale;
};
constexpr PathPoint kLeftPath[] = { { -440, 620, 0.5f }, { -430, 460, 0.7f }, { -410, 340, 0.85f } };

// The arms: each swing is a few poses, the blow in the middle one.
constexpr int kArmFps = 30;
constexpr int kSwingPoses = 5;
constexpr int kFramesPerPose = 3;
constexpr int kStrikePose = 2;
constexpr int kArmCanvasWidth = 420;
constexpr int kArmCanvasHeight = 300;
// Where each arm's blow lands, from the screen's centre.
constexpr float kSmackX = 300;
constexpr float kSmackY = -40;

constexpr int kSubWidth = 300;
constexpr int kSubHeight = 120;
constexpr int kBubbleSize = 64;

// The sea: deep blue fading down, light from above, the glowing trench
// mouth at the top that the submarines and bubbles come out of, and the
// sea floor.
void DrawSea(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.FillAll({ Hex(0x1E6A9A), Hex(0x06142E) });
    cairo_t* cr = canvas.Context();
    for (int ray = 0; ray < 6; ++ray) {
        const double x = w * (0.1 + ray * 0.16);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 110, h);
        cairo_line_to(cr, x + 50, h);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.7, 0.9, 1.0, 0.06);
        cairo_fill(cr);
    }
    // The trench mouth: the box from 625 to 760 across and 61 to 141 down
    // on the full-size screen.
    canvas.Box(625 / 2.0 - 6, 61 / 2.0 - 6, 135 / 2.0 + 12, 80 / 2.0 + 12, 14, Solid(Hex(0x020810)),
        { Hex(0x4AA8D8, 0.6), 2 });
    canvas.Box(0, h * 0.86, w, h * 0.14, 0, { Hex(0x3A3020), Hex(0x1A140C) });
    for (int rock = 0; rock < 14; ++rock)
        canvas.Disc(w * (0.03 + rock * 0.073), h * (0.87 + (rock % 3) * 0.02), 8 + rock % 4 * 3,
            Solid(Hex(rock % 2 ? 0x4A4030 : 0x5E5240)));
}

// The city at dusk: a sky fading to orange, a far skyline, the street.
void DrawCity(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.FillAll({ Hex(0x1A2050), Hex(0xE08A4A) });
    for (int tower = 0; tower < 16; ++tower) {
        const double height = h * (0.18 + (tower * 37 % 11) * 0.025);
        canvas.Box(w * tower / 16.0, h * 0.8 - height, w / 16.0 - 3, height, 0, Solid(Hex(0x2A2440)));
    }
    canvas.Box(0, h * 0.8, w, h * 0.2, 0, { Hex(0x3A3A44), Hex(0x202028) });
}

// The creature's head peeking up at the bottom, watching.
void DrawWatcher(Canvas& canvas)
{
    const double c = canvas.Width() / 2.0;
    canvas.Disc(c, canvas.Height(), 100, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 4 });
    for (const double x : { c - 36, c + 36 }) {
        canvas.Disc(x, canvas.Height() - 50, 16, Solid(Hex(0xFFFFFF)), { Hex(0x2E0F3E), 2 });
        canvas.Disc(x, canvas.Height() - 54, 7, Solid(Hex(0x101018)));
    }
}

// Places a half-size picture over the whole stage at full size.
void PlaceFullStage(AnimBuilder& anim, uint16_t picture, float opacity = 1.0f)
{
    anim.Place(picture, kStageLeft / 2.0f, kStageTop / 2.0f, 2.0f, opacity);
}

void MarkFrame(AnimBuilder& anim, int frame)
{
    for (const MarkerStretch& marker : kMarkers) {
        if (frame >= marker.first && frame < marker.first + marker.frames)
            anim.Marker("creditmarker", marker.x, marker.y);
    }
    if (frame < kLandBattleFrame || frame >= kLandWrapUpFrame)
        return;
    for (int n = 0; n < 3; ++n) {
        const PathPoint& point = kLeftPath[n];
        anim.Marker("buildingpoint" + std::to_string(n) + "left", point.x, point.y, point.scale);
        anim.Marker("buildingpoint" + std::to_string(n) + "right", -point.x, point.y, point.scale);
    }
}

void AddStoryEvent(AnimBuilder& anim, int frame)
{
    if (frame == kSeaBattleFrame)
        anim.Event("seabattle");
    else if (frame == kSeaWrapUpFrame || frame == kLandWrapUpFrame)
        anim.Event("wrapup");
    else if (frame == kLandBattleFrame)
        anim.Event("landbattle");
    else if (frame == kDiveFrame)
        anim.Event("divedive");
}

// How much of the city shows: it fades in over a second before the land
// battle and out again over the wrap-up.
float CityShare(int frame)
{
    const int fade = kCreditsFps;
    if (frame < kLandBattleFrame - fade || frame >= kDiveFrame)
        return 0.0f;
    if (frame < kLandBattleFrame)
        return static_cast<float>(frame - (kLandBattleFrame - fade)) / fade;
    if (frame >= kDiveFrame - fade)
        return static_cast<float>(kDiveFrame - frame) / fade;
    return 1.0f;
}

// "images/credits/credits.m5k": the sea, the city, the sea again, with the
// story's events, the credit marker's five appearances and the buildings'
// path points through the land battle.
void WriteCreditsAnim(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kCreditsFps);
    Canvas sea(kHalfWidth, kHalfHeight);
    DrawSea(sea);
    Canvas city(kHalfWidth, kHalfHeight);
    DrawCity(city);
    Canvas watcher(240, 120);
    DrawWatcher(watcher);
    const uint16_t seaPicture = anim.AddPicture(sea);
    const uint16_t cityPicture = anim.AddPicture(city);
    const uint16_t watcherPicture = anim.AddPicture(watcher);
    for (int frame = 0; frame < kCreditsFrames; ++frame) {
        anim.NewFrame();
        const float cityShare = CityShare(frame);
        if (cityShare < 1.0f)
            PlaceFullStage(anim, seaPicture);
        if (cityShare > 0.0f)
            PlaceFullStage(anim, cityPicture, cityShare);
        anim.Place(watcherPicture, -120, kHalfHeight - 120.0f + static_cast<float>(std::sin(frame * 0.1) * 4));
        MarkFrame(anim, frame);
        AddStoryEvent(anim, frame);
        if (frame + 1 == kCreditsFrames)
            anim.End();
    }
    anim.Write(content.files.Claim("images/credits/credits.m5k"));
}

// One pose of the left arm: a tentacle from the bottom-left corner of its
// canvas curling up to its tip; the pose's share (0 raised back, 1 swung
// through) moves the tip across.
void DrawArmPose(Canvas& canvas, double share)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The tip crosses from up and back to down and through; at the strike
    // (half way) it is where the "smack" marker lies.
    const double tipX = w * (0.05 + share * 0.82);
    const double tipY = h * (0.07 + share * 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, colour] : { std::pair { 44.0, 0x2E0F3E }, std::pair { 34.0, 0x9A4CC0 } }) {
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.2, h * 0.8, tipX - 60, tipY + 80, tipX, tipY);
        const Rgba ink = Hex(static_cast<uint32_t>(colour));
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_set_line_width(cr, width / 2);
        cairo_stroke(cr);
    }
    canvas.Disc(tipX, tipY, 12, Solid(Hex(0xC27AE8)), { Hex(0x2E0F3E), 2 });
}

// "images/credits/arms.m5k": "leftarm" and "rightarm", each a swing of a
// few poses from the bottom corner, the "smack" at the strike; the anim's
// "center" is the screen's centre, where the arms are placed.
void WriteArms(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kArmFps);
    std::vector<uint16_t> poses;
    for (int pose = 0; pose < kSwingPoses; ++pose) {
        for (const bool mirrored : { false, true }) {
            Canvas canvas(kArmCanvasWidth, kArmCanvasHeight);
            if (mirrored) {
                cairo_translate(canvas.Context(), kArmCanvasWidth, 0);
                cairo_scale(canvas.Context(), -1, 1);
            }
            DrawArmPose(canvas, static_cast<double>(pose) / (kSwingPoses - 1));
            poses.push_back(anim.AddPicture(canvas));
        }
    }
    // Painted at half size: the canvas's centre lands where a full-size
    // one's would, its corner in the stage's bottom corner.
    const float centreY = kHalfHeight - kArmCanvasHeight;
    for (const bool right : { false, true }) {
        const int first = anim.FrameCount();
        const float centreX = right ? kHalfWidth - kArmCanvasWidth : -kHalfWidth + kArmCanvasWidth;
        for (int pose = 0; pose < kSwingPoses; ++pose) {
            for (int repeat = 0; repeat < kFramesPerPose; ++repeat) {
                anim.NewFrame();
                anim.Marker("center", 0, 0);
                anim.Place(poses[static_cast<size_t>(pose * 2 + (right ? 1 : 0))], centreX - kArmCanvasWidth / 2.0f,
                    centreY - kArmCanvasHeight / 2.0f, 2.0f);
                if (pose == kStrikePose)
                    anim.Marker("smack", right ? kSmackX : -kSmackX, kSmackY);
            }
        }
        anim.End();
        anim.Label(right ? "rightarm" : "leftarm", first, kSwingPoses * kFramesPerPose);
    }
    anim.Write(content.files.Claim("images/credits/arms.m5k"));
}

// "images/credits/sub": a grey submarine facing right.
void WriteSub(Content& content)
{
    Canvas canvas(kSubWidth, kSubHeight);
    canvas.Box(20, 40, 260, 60, 30, { Hex(0x8A96A4), Hex(0x4A5462) }, { Hex(0x1A2028), 3 });
    canvas.Box(120, 14, 60, 34, 8, { Hex(0x7A8694), Hex(0x4A5462) }, { Hex(0x1A2028), 3 });
    for (int port = 0; port < 3; ++port)
        canvas.Disc(110 + port * 50, 70, 9, Solid(Hex(0xFFE07A)), { Hex(0x1A2028), 2 });
    canvas.Box(4, 52, 22, 36, 4, Solid(Hex(0x3A424E)));
    canvas.SavePng(content.files.Claim("images/credits/sub.png"));
}

// "images/credits/bubble": a clear bubble with a bright rim and a glint.
void WriteBubble(Content& content)
{
    Canvas canvas(kBubbleSize, kBubbleSize);
    const double c = kBubbleSize / 2.0;
    canvas.Disc(c, c, c - 3, Solid(Hex(0xBFE8FF, 0.25)), { Hex(0xE8F8FF, 0.9), 3 });
    canvas.Disc(c - 9, c - 10, 6, Solid(Hex(0xFFFFFF, 0.85)));
    canvas.SavePng(content.files.Claim("images/credits/bubble.png"));
}

// The land battle's buildings (three kinds); the statue, shown last, is
// the landmark family's.
void WriteBuildings(Content& content)
{
    const std::string folder = "images/city/new_york_city/";
    WriteBreakableBuilding(content, folder + "breakablebuilding01.m5k", 260, 420, 0xB87A5A, 0x7A4E36);
    WriteBreakableBuilding(content, folder + "breakablebuilding02.m5k", 240, 520, 0x7A8EA8, 0x4E607A);
    WriteBreakableBuilding(content, folder + "breakablebuilding04.m5k", 280, 360, 0xA8A070, 0x6E6846);
}

void AddPathSound(Content& content, Sound& sound, const std::string& path)
{
    sound.Normalise(0.7);
    content.files.WriteText(path + ".wav", sound.WavBytes());
}

// The swings' whooshes, the blows' cracks and the creature's growls.
void WriteSounds(Content& content)
{
    for (int whip = 1; whip <= 3; ++whip) {
        Sound swish(0.3, 1);
        swish.AddNoise(0, 0.3, 0.7, 1500 + whip * 900, { 0.12, 0.05, 0.1 }, 0xC4E0 + static_cast<uint32_t>(whip));
        AddPathSound(content, swish, "sounds/whip" + std::to_string(whip));
    }
    for (int crack = 1; crack <= 2; ++crack) {
        Sound snap(0.25, 1);
        snap.AddNoise(0, 0.25, 1.0, 7000, { 0.001, 0.03, 0.05 }, 0xC4F0 + static_cast<uint32_t>(crack));
        snap.AddTone(0, 0.08, 1800 - crack * 300, 600, 0.5, Sound::Wave::Square, { 0.001, 0.02, 0.02 });
        AddPathSound(content, snap, "sounds/whipcrack" + std::to_string(crack));
    }
    for (int growl = 1; growl <= 2; ++growl) {
        Sound roar(0.8, 1);
        roar.AddTone(0, 0.8, 110 - growl * 15, 70, 0.7, Sound::Wave::Saw, { 0.05, 0.4, 0.2 });
        roar.AddNoise(0, 0.8, 0.4, 500, { 0.05, 0.4, 0.2 }, 0xC500 + static_cast<uint32_t>(growl));
        AddPathSound(content, roar, growl == 1 ? "sounds/growl" : "sounds/growl2");
    }
}

// The movies page's title face.
void WriteHugeFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 64;
    style.footShade = Hex(0xA0E0FF);
    style.outlineWidth = 3;
    style.outlineColour = Hex(0x081830);
    WriteImageFont(content.files, content.typefaces, "fonts/compendiumhuge.txt", style);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_COMPENDIUM_HUGE", "fonts/compendiumhuge.txt");
}

// The cutscenes of the movies page that no level plays yet: a title card
// each, two seconds, fading in and out.
void WriteTitleCardMovie(Content& content, const std::string& path, const std::string& title, uint32_t colour)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    constexpr int kFrames = 60;
    Canvas card(kWidth, kHeight);
    card.FillAll({ Hex(colour), Hex(0x000000) });
    card.Label(title, kWidth / 2.0, kHeight / 2.0, 72, Typeface::SansBold, Solid(Hex(0xFFFFFF)), { Hex(0x000000), 3 });
    SwfPictureMovie movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.frameRate = 30;
    movie.centreMarker = true;
    movie.pictures.push_back(
        { static_cast<uint16_t>(kWidth), static_cast<uint16_t>(kHeight), card.PremultipliedPixels() });
    for (int i = 0; i < kFrames; ++i) {
        SwfPictureFrame& frame = movie.frames.emplace_back();
        frame.alpha = static_cast<float>(std::min({ 1.0, (i + 1) / 10.0, (kFrames - i) / 10.0 }));
    }
    movie.frames.back().stop = true;
    content.files.WriteBytes(path, WritePictureMovie(movie));
}

void WriteMovies(Content& content)
{
    WriteTitleCardMovie(content, "images/cutscenes/sydney_cutscene.swf", "SYDNEY", 0x2A6A9A);
    WriteTitleCardMovie(content, "images/cutscenes/tokyo_cutscene.swf", "TOKYO", 0x9A2A4A);
    WriteTitleCardMovie(content, "images/cutscenes/awards_cutscene.swf", "PARIS", 0x5A4A9A);
}

// The sections' texts: banners for the five marker sections, heading and
// lines for the six timed blocks.
void AddSectionTexts(Content& content)
{
    const char* const banners[][4] = {
        { "credits_design", "GAME DESIGN", "The Krelstorm Crew", "" },
        { "credits_art", "ART", "Ink and Brine", "with the Deep Studio" },
        { "credits_programming", "PROGRAMMING", "The Code Reef", "" },
        { "credits_music", "MUSIC", "The Tidal Orchestra", "" },
        { "credits_sound", "SOUND", "Foley Under Sea", "" },
    };
    for (const auto& banner : banners) {
        const std::string key = banner[0];
        content.strings.Add(key + "_title", banner[1]);
        content.strings.Add(key + "_name", banner[2]);
        content.strings.Add(key + "_subname", banner[3]);
    }
    const std::vector<std::vector<const char*>> blocks = {
        { "credits_betatester", "Beta Testers", "Anemone A.", "Barnacle B.", "Coral C." },
        { "credits_beta2tester", "More Beta Testers", "Dory D.", "!Night Shift", "Eel E.", "Flounder F." },
        { "creditspr", "Press and Friends", "The Harbour Herald", "!" },
        { "creditsmorethanks", "More Thanks", "Everyone at the Aquarium" },
        { "creditsthanks", "Special Thanks", "Our Families", "Our Pets" },
        { "creditsnothanks", "No Thanks", "The Navy" },
    };
    for (const std::vector<const char*>& block : blocks) {
        const std::string key = block[0];
        content.strings.Add(key, block[1]);
        for (size_t line = 2; line < block.size(); ++line)
            content.strings.Add(key + std::to_string(line - 2), block[line]);
    }
    content.strings.Add("endcredits_instructions", "SWING WITH LEFT AND RIGHT!");
    content.strings.Add("endcredits_instructionsjoy", "SWING WITH THE STICK!");
}

void AddMenuTexts(Content& content)
{
    content.strings.Add("movies", "MOVIES");
    // The labels' keys are city names, in lower case as the table keeps
    // every key; each text names what its movie shows (the first is The
    // Deep's).
    content.strings.Add("new york city", "The Deep");
    content.strings.Add("sydney", "Sydney");
    content.strings.Add("tokyo", "Tokyo");
    content.strings.Add("paris", "Paris");
    content.strings.Add("washington dc", "Washington DC");
    content.strings.Add("endcredits", "The End");
}

} // namespace

void AddCredits(Content& content)
{
    WriteCreditsAnim(content);
    WriteArms(content);
    WriteSub(content);
    WriteBubble(content);
    WriteBuildings(content);
    WriteSounds(content);
    WriteHugeFont(content);
    WriteMovies(content);
    AddSectionTexts(content);
    AddMenuTexts(content);
}

} // namespace SampleContent
