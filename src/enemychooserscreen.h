#pragma once

#include "appframework/imageref.h"
#include "appframework/rect.h"
#include "appframework/widget.h"

#include <map>
#include <string>
#include <vector>

namespace AppLib {

class GameApp;

// The slot machine before a level: four slots spin over the enemies the
// player has unlocked that the coming sublevel can bring, and stop on the
// first two vehicles chosen for it. The choice itself is the game mode's:
// joining the tree prepares the next level, which leaves it in the
// profile's "vehiclechoices". A mouse press hurries the screen; it then
// hands itself to the screen flow.
//
// Life: made by GameApp::ShowEnemyChooser, which sizes, adds and focuses
// it; AddedToManager sets it up (and counts the showing in
// "enemychooserviews"; a finished spin counts in "enemychooserseen"). It
// holds one reference to each vehicle's picture. Main thread only.
class EnemyChooserScreen : public Widget {
public:
    // One enemy's picture; a record without an image shows "?".
    struct SlotIcon {
        ImageRef mImage;
        // The enemy's preview scale.
        float mScale = 1.0f;
    };

    enum State {
        kWaiting = 0,
        kSpinning = 1,
        kResult = 2,
        kFinished = 3,
    };

    // Nothing is loaded: the set-up waits for AddedToManager.
    explicit EnemyChooserScreen(GameApp* app);
    ~EnemyChooserScreen() override;

    // Covers the screen, prepares the next level, and gathers the
    // candidates and their pictures.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // Waits, spins with a tick at every roll, shows the result, finishes.
    void Update() override;
    // Black, the two lines of text, the four numbered slots and, from the
    // spin on, their pictures.
    void Draw(IGraphicsDevice* device) override;
    // Any button: the spin ends on the next update, and the result runs ten
    // times as fast.
    void MouseDown(int x, int y, int button, int clickCount) override;

    // Fills the four slots with different candidates at random, then "?".
    void RollSlots();

    GameApp* mApp;
    // Seconds left of the wait, later of the result.
    float mTimer = 0.0f;
    int mState = kWaiting;
    // Factor of the result's time: 0.5 once the screen has been seen more
    // than twice.
    float mDurationScale = 1.0f;
    // Class names that may show in the spin, in the profile's order.
    std::vector<std::string> mCandidates;
    // A copy of the profile's "vehiclechoices".
    std::vector<std::string> mVehicleChoices;
    // Pictures by class name.
    std::map<std::string, SlotIcon> mIcons;
    // The box a picture is fitted into.
    Rect mIconRect;
    float mSpinTime = 0.0f;
    float mSpinDuration = 0.0f;
    // Seconds to the next roll, and between rolls.
    float mTickTimer = 0.0f;
    float mTickInterval = 0.0f;
    // Left to right.
    std::vector<SlotIcon> mSlots;
    // Rate of the result's count-down; 10 after a mouse press.
    float mResultTimeFactor = 1.0f;

private:
    // The unlocked enemies that the sublevel's two lists name.
    void GatherCandidates();
    // Drops the classes the factory cannot make and the large ones, and
    // loads the others' pictures.
    void LoadIcons();
    void UpdateSpin(float dt);
    void EndSpin();
    void DrawSlot(IGraphicsDevice* device, const SlotIcon& slot, int x, int yNumber, int yIcon, int number);
    void DrawCentred(IGraphicsDevice* device, const std::u16string& text, int x, int y);
};

} // namespace AppLib
