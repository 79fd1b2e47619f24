#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"
#include "src/particlemanager.h"

#include <string>
#include <vector>

namespace AppLib {

class AnimButtonWidget;
struct ConfettiPiece;
class DNA;
class GameApp;
class GameObject;
class SoundInstance;

// The full-screen widget that presents the award of a finished level: the
// level's award ball with the award's icon inside it, drawn within the
// screen animation "images/awardscreen/awardscreen.m5k", a heading, the
// award's name and description, a done button, the award music and a white
// flash that fades in and out.
//
// Three modes, chosen at set-up and never changed: the plain award (the
// flash clears over a second, everything shows at once); the present
// (mPresentActive, awardpresent.cpp): a gift-wrapped present shakes three
// times, opens and bursts into sparkles while the screen turns white, then
// the plain award shows; the end of the game (mEndOfGame,
// awardendofgame.cpp): confetti rains, big texts congratulate the player,
// the creature laughs, and the screen ends itself when the laugh ends; its
// done button stays hidden. The buddy and shell award screens derive from
// it.
//
// Life: made by GameApp::ShowAwardScreen, which runs SetupAward, writes
// mHeading, mFlash and mPresentActive, calls StartPresent and adds the
// screen to the widget manager, whose AddedToManager builds the done
// button. The done action (its button, or Enter while it shows) hands the
// screen to the screen flow, or only sets mDone while mIsScreen is clear
// (a shop that shows the screen over itself polls it). The screen owns its
// ball, present, sparkles, anims, music and shake sound. Main thread only.
class AwardScreen : public Widget, public ButtonListener, public AnimLib::AnimListener {
public:
    static constexpr int kDoneButtonId = 0;

    // Takes the award ball of the application's playing field, or makes a
    // new one (CreateAwardBall) when there is no field or the field has
    // none; the ball is shown revealed at full size. Loads the screen
    // animation. Not usable before SetupAward and AddedToManager.
    explicit AwardScreen(GameApp* app);
    // Unloads the music, defers the done button's deletion, deletes the
    // ball, the present and the other children, releases the anims and the
    // shake sound.
    ~AwardScreen() override;

    // Loads and starts the award music (not at the end of the game, which
    // counts the win instead), builds the done button with the focus
    // (hidden while a present is shown or at the end of the game) and plays
    // the animation's "fadeout".
    void AddedToManager(WidgetManager* manager) override;
    // Deletes the confetti, takes the done button out for deferred deletion
    // and lets the other children go.
    void RemovedFromManager(WidgetManager* manager) override;
    // The animation, the ball, the feature anim, the sparkles, the flash,
    // then the confetti or the present.
    void Update() override;
    // The screen animation (with the ball inside), then the confetti and
    // the end of the game's texts, the present or the award's texts, the
    // feature anim, and the overlay deferred.
    void Draw(IGraphicsDevice* device) override;
    // The sparkles, then the white flash over the whole screen.
    void DrawOverlay(IGraphicsDevice* device, int priority) override;
    // Enter while the done button shows acts as the button. Every character
    // is handled.
    bool KeyChar(char16_t character) override;

    // Fills the screen for the award: heading, texts, the ball's icon, the
    // end-of-game mode for "WIN". isNew: the player had not unlocked it.
    virtual void SetupAward(const std::string& award, bool isNew);

    // The done button.
    void ButtonClick(int id) override;
    // The end of the feature anim: at the end of the game the screen is
    // done, otherwise the done button shows.
    void AnimDone(AnimLib::Anim* anim) override;
    // The present's "poof" bursts it (awardpresent.cpp).
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Draws the ball's back layer after the animation's group "placement"
    // and its front after the group "award", except during the present.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // Prepares the present: made once, with three shakes to come after a
    // first delay; hides the animation's "glow" and "button" and the done
    // button (awardpresent.cpp).
    void StartPresent();

    GameApp* mApp;
    // A child; null until AddedToManager and after RemovedFromManager.
    AnimButtonWidget* mDoneButton = nullptr;
    // The award's name and description, the two lines under the ball.
    std::u16string mName;
    std::u16string mDescription;
    std::string mAwardName;
    // Never null once constructed; owned.
    DNA* mAwardBall = nullptr;
    // Drawn over the middle of the screen and listened to; set by the
    // end-of-game award. Owned: one reference.
    AnimLib::Anim* mFeatureAnim = nullptr;
    // The award "WIN": the screen flow goes on to the credits.
    bool mEndOfGame = false;
    // Opacity of the white over the whole screen, 0 to 1.
    float mFlash = 0.0f;
    // The screen animation; null when it did not load. Owned: one
    // reference.
    AnimLib::Anim* mAnim = nullptr;
    // A present is shown and not yet finished; it has burst open.
    bool mPresentActive = false;
    bool mPresentOpened = false;
    std::u16string mHeading;
    // The loaded award music; -1 for none.
    int mMusicId = -1;
    // AddedToManager starts the loaded music; the buddy's screen waits for
    // its hatch.
    bool mPlayMusic = true;
    // The end of the game's falling pieces, oldest first; owned.
    std::vector<ConfettiPiece*> mConfetti;
    // Shakes still to come; seconds left of the current shake and before
    // the next.
    int mShakesLeft = 0;
    float mShakeTime = 0.0f;
    float mShakeDelay = 0.0f;
    // Owned; on no playing field. Null until StartPresent.
    GameObject* mPresent = nullptr;
    // The sound of the current shake; owned, released when the shake ends.
    SoundInstance* mShakeSound = nullptr;
    // The present's offset while it shakes, pixels.
    Vec2 mShakeOffset;
    // The ball's back layer and the word "dna" after mName are drawn.
    bool mShowDna = true;
    // The present's sparkles, drawn in the overlay pass.
    ParticleManager mParticles;
    // The done button hands the screen to the screen flow; cleared, it only
    // sets mDone.
    bool mIsScreen = true;
    // The done button was used.
    bool mDone = false;

protected:
    // A ball of no playing field: revealed, not growing, without rungs,
    // staying where it is placed (in the upper middle of the screen).
    DNA* CreateAwardBall();
    // Shows the done button, when it exists.
    void ShowDoneButton();

private:
    void TakeAwardBall();
    void CreateDoneButton(WidgetManager* manager);
    void DrawTexts(IGraphicsDevice* device);
    // The text centred across the screen at y in the font; nothing without
    // the font.
    void DrawCentredText(IGraphicsDevice* device, const char* fontId, const std::u16string& text, int y);

    // awardendofgame.cpp
    void SetupEndOfGame();
    void CountWin();
    void UpdateConfetti();
    void DeleteConfetti();
    void DrawEndOfGame(IGraphicsDevice* device);
    void DrawConfetti(IGraphicsDevice* device);
    // The third line: on the first win, how many runs it took.
    std::u16string RunCountLine();

    // awardpresent.cpp
    void UpdatePresent();
    void EndShake();
    void FinishPresent();
    void BurstPresent();
    void DrawPresent(IGraphicsDevice* device);
};

} // namespace AppLib
