#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/color.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"

#include <string>
#include <vector>

class IGraphicsPixelShader;
class Image;

namespace AppLib {

class AnimButtonWidget;
class GameApp;
class Krelhead;

// The game-over screen of every game type: over its animated background,
// redrawn through the water-distortion shader, it says how far the run got
// (the sublevel reached, or in endless mode the wave of this run and the
// best wave ever), lets a cyan ghost of the creature the run ended with
// drift about the right half of the screen, plays the particle anim and
// the funeral music, and offers two buttons: back to the title screen, or
// spend the shells (the queued shell shop, then a new run). Enter acts as
// the spend button, which has the focus.
//
// Life: made by GameApp::ShowDeathScreen, which sizes it to the screen and
// adds it; layout, music, texts and the ghost's start wait for
// AddedToManager. Its buttons hand it to the screen flow. It owns its
// ghost creature, its two render targets, the shader and one reference to
// each anim; the buttons are children. Main thread only.
class DeathScreen : public Widget, public ButtonListener, public AnimLib::AnimListener {
public:
    static constexpr int kMainMenuButtonId = 0;
    static constexpr int kSpendButtonId = 1;

    // Loads the anims, the shader, the music and the creature (its ring
    // from the profile's "oldlegs", which leaves the profile as it was);
    // makes the render targets (half the screen; a square a third of the
    // screen wide) and both buttons.
    explicit DeathScreen(GameApp* app);
    // Deletes the children, unloads the song, deletes the creature, the
    // shader and the targets and releases the anims.
    ~DeathScreen() override;

    // Lays the buttons out and focuses the spend button, starts the funeral
    // music, rewinds the background, starts the wobble and the ghost's
    // fade, and writes the texts.
    void AddedToManager(WidgetManager* manager) override;
    // Deletes the buttons.
    void RemovedFromManager(WidgetManager* manager) override;
    // The anims, the wobble, and the ghost: placed on the first update,
    // then steered towards its goals, fading in over a second.
    void Update() override;
    // The background (its group "bgdone" distorts what lies under it and
    // renders the creature), the particles and the two texts.
    void Draw(IGraphicsDevice* device) override;
    // The screen and its buttons, then the ghost added over them.
    void DrawAll(IGraphicsDevice* device) override;
    // Enter acts as the spend button; nothing else is handled.
    bool KeyChar(char16_t character) override;

    // The main-menu button drops every queued screen for the title screen;
    // the spend button sets a new run up after the queued shell shop.
    void ButtonClick(int id) override;
    // The group "bgdone": the distortion pass.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    GameApp* mApp;
    // Null when it did not load. Owned: one reference.
    AnimLib::Anim* mAnim = nullptr;
    // Children; null after RemovedFromManager.
    AnimButtonWidget* mSpendButton = nullptr;
    AnimButtonWidget* mMainMenuButton = nullptr;
    // The level and sublevel reached, from 1.
    int mLevelShown = 0;
    int mSublevelShown = 0;
    // The funeral song; -1 for none.
    int mMusicId = -1;
    // Half the screen's size: a copy of the background.
    Image* mDistortionTarget = nullptr;
    IGraphicsPixelShader* mDistortShader = nullptr;
    // Radians, within [-2 pi, 2 pi] after each update; the rates are
    // radians per update.
    float mWobblePhaseX = 0.0f;
    float mWobblePhaseY = 0.0f;
    float mWobbleRateX = 0.0f;
    float mWobbleRateY = 0.0f;
    // Null when it did not load. Owned: one reference.
    AnimLib::Anim* mParticles = nullptr;
    // The ghost's creature; null when the factory made none (then there is
    // no ghost).
    Krelhead* mCreature = nullptr;
    // A square a third of the screen wide, the creature drawn into it each
    // frame.
    Image* mCreatureTarget = nullptr;
    // 0 until the ghost is placed, then rising to 1 over a second.
    float mGhostFade = 0.0f;
    // Screen pixels; the velocity in pixels per update, each component
    // within [-1, 1].
    Vec2 mCreaturePos;
    Vec2 mCreatureGoal;
    Vec2 mCreatureVel;
    // Goals taken from the front before random ones.
    std::vector<Vec2> mWaypoints;
    // Seconds before the next goal.
    float mRetargetTimer = 0.0f;
    std::u16string mLine1;
    std::u16string mLine2;
    Color mLine2Color;

private:
    void MakeButtons();
    void MakeCreature();
    void LayOut(WidgetManager* manager);
    void StartWobble();
    void WriteTexts();
    void UpdateGhost(float dt);
    // The next goal: the next waypoint for 3 s, else a random point in the
    // right part of the screen for 2 to 5 s; either kept clear of the
    // main-menu button.
    void Retarget();
    // The goal lowered, when need be, so that the ghost swinging about it
    // stays below the main-menu button.
    Vec2 ClearOfMainMenu(Vec2 goal) const;
    void DistortBackground(IGraphicsDevice* device);
    void RenderCreature(IGraphicsDevice* device);
};

} // namespace AppLib
