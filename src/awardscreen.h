#pragma once

#include "src/placeholderscreen.h"

#include <string>

namespace AppLib {

// The award screen, in its least form: the award's name as its caption;
// finishing it goes on with the run. The award "WIN" makes it the end of
// the game, which the screen flow reads back.
class AwardScreen : public PlaceholderScreen {
public:
    explicit AwardScreen(GameApp* app);

    // Shows the award; isNew: the player had not unlocked it before.
    virtual void SetupAward(const std::string& award, bool isNew);
    // The award ball's icon: none until GetAwardIcon gives the award's.
    bool HasAwardIcon() const { return !mIconAward.empty(); }
    void GetAwardIcon(const std::string& award) { mIconAward = award; }
    // Starts unwrapping the present that hides the award.
    void StartPresent() { mPresentStarted = true; }

    std::string mAwardName;
    bool mNewAward = false;
    // The award "WIN": the end of the game.
    bool mEndOfGame = false;
    std::u16string mHeading;
    // The opacity of the white flash over the screen, 0 to 1.
    float mFlash = 0.0f;
    // A present is shown and not yet opened.
    bool mPresentActive = false;
    bool mPresentStarted = false;
    // The award whose icon the ball shows; empty for none.
    std::string mIconAward;

protected:
    AwardScreen(GameApp* app, std::u16string caption, const Color& background);
};

// The award screen of a buddy.
class BuddyAwardScreen : public AwardScreen {
public:
    explicit BuddyAwardScreen(GameApp* app);
};

// The award screen of shells.
class ShellAwardScreen : public AwardScreen {
public:
    explicit ShellAwardScreen(GameApp* app);
};

} // namespace AppLib
