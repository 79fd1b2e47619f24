#pragma once

#include "src/awardscreen.h"

#include <string>
#include <vector>

namespace AppLib {

class Font;

// The award screen of a buddy (an item of type 2): an egg hatches in the
// scene "images/awardscreen/buddy screen.m5k". At its event "hatch" the
// award music starts and the texts show ("youhavefound", the buddy's name
// and its description); a second later the done button shows. Wherever
// the scene shows its placeholder "buddy_placement", the buddy's own anim
// is drawn bobbing over a turning glow instead.
//
// It keeps the award screen's done button, music loading, keys, button
// handling and AnimDone/EndNamedDraw (the ball shows where the scene has
// the groups "placement" and "award", not advanced). It replaces the
// update and the drawing: the screen animation, present, feature anim,
// texts and white flash of the award screen neither advance nor draw here,
// and the award screen's set-up does not run.
//
// A mouse or game-controller press shows the done button at once. A scene
// or glow anim that does not load is left out of the update and the
// drawing; without the scene no hatch comes, and only a press shows the
// done button. Main thread only.
class BuddyAwardScreen : public AwardScreen {
public:
    // The award screen, then the scene (frame 0, played once, listened to)
    // and the glow (frame 0, looping) and the two fonts. The award music is
    // loaded but not started: the hatch starts it.
    explicit BuddyAwardScreen(GameApp* app);
    // Releases the scene, the glow and the buddy's anim.
    ~BuddyAwardScreen() override;

    // The award screen's done button, hidden and moved to the bottom right.
    void AddedToManager(WidgetManager* manager) override;
    // The scene; the glow's turn and the buddy while the placeholder shows;
    // the bob after the hatch; the done button's delay.
    void Update() override;
    // The scene with its origin at the screen's centre, then the texts once
    // hatched.
    void Draw(IGraphicsDevice* device) override;
    // Any press shows the done button.
    void MouseDown(int x, int y, int button, int clickCount) override;
    void JoyButtonDown(int pad, int button) override;

    // Writes the profile text "newbuddy", takes the buddy's anim
    // ("images/awardscreen/buddyaward_<name>.m5k", may be missing), its name
    // ("buddyscreen<name>name") and the lines of its description
    // ("buddyscreen<name>desc"). isNew is not used.
    void SetupAward(const std::string& award, bool isNew) override;

    // "hatch": the music, the texts, and the done button a second later
    // unless it already shows.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The placeholder "buddy_placement": the glow turned by mGlowAngle, the
    // buddy above it, and the placeholder itself not drawn.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // The hatching scene; null when it did not load. Owned: one reference.
    AnimLib::Anim* mSceneAnim = nullptr;
    // Drawn behind the buddy; null when it did not load. Owned.
    AnimLib::Anim* mGlowAnim = nullptr;
    // The buddy's own looping anim; null without one. Owned.
    AnimLib::Anim* mBuddyAnim = nullptr;
    // Turn of the glow, radians.
    float mGlowAngle = 0.0f;
    // Set at the hatch: the texts show and the bob runs.
    bool mTextShown = false;
    // Seconds before the done button shows; 0 while no delay runs.
    float mButtonDelay = 0.0f;
    std::u16string mBuddyName;
    // The description, a line an entry, and for each whether it is drawn
    // in the huge font (nonzero) or the big one.
    std::vector<std::u16string> mDescLines;
    std::vector<int> mDescLineHuge;
    // Not owned; null when the resources do not declare them.
    Font* mHugeFont = nullptr;
    Font* mBigFont = nullptr;
    // Phase of the buddy's bob, radians, from 0 to 2 pi.
    float mBobPhase = 0.0f;

private:
    // Splits the description at backslash-n; a backslash-b puts its line in
    // the huge font. Any other backslash stays text; an empty last line is
    // left out.
    void SplitDescription(const std::u16string& text);
    bool PlaceholderShows() const;
    void DrawTexts(IGraphicsDevice* device);
    // The text centred across the screen at y in the font; nothing without
    // the font.
    void DrawCentred(IGraphicsDevice* device, Font* font, const std::u16string& text, int y);
};

} // namespace AppLib
