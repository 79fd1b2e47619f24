#pragma once

#include "appframework/catmullromspline.h"
#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/vec2.h"
#include "src/cutscene.h"
#include "src/games/bannermessage.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class StatusMessage;

namespace AppLib {

class CreditsBuilding;
class GameObject;

// One section of the end credits: a group of makers (a title such as art
// or music with names under it). Its texts are looked up by key: key +
// "_title", "_name", "_subname" for a banner, key and key + "0", "1" ...
// for a timed text block.
struct CreditsSection {
    // Never null in the table.
    const char* mKey;
    // Seconds after the credits restart when the block shows by itself; 0:
    // never by itself, the credit marker of the credits anim shows it.
    float mStartTime;
    // Seconds a timed block stays before it fades out.
    float mDuration;
    // Screen pixels, not scaled: the centre of a timed block's lines and
    // the top of its heading.
    float mX;
    float mY;
    // Countdown of a timed block: the start time after every restart.
    float mTimer;
};

constexpr int kCreditsSectionCount = 11;

// The credits' sections, filled once at start-up (x and y are tuning
// values); rows 0 to 4 are banners, 5 to 10 timed blocks. Only the timers
// change afterwards. One table for the process: two credits screens at
// once would share its timers.
extern std::array<CreditsSection, kCreditsSectionCount> gCreditsSections;

// The credits' draw order: each frame emptied, every scene object filed
// under its z-order, then drawn key after key, each list in filing order.
// Does not own the objects.
extern std::map<int, std::vector<GameObject*>> gCreditsDrawBuckets;

// The values of CreditsScreen::mState.
enum CreditsScreenState {
    CREDITS_INTRO = 2,
    CREDITS_SEA_BATTLE = 3,
    CREDITS_SEA_WRAPUP = 4,
    CREDITS_LAND_BATTLE = 5,
    CREDITS_LAND_WRAPUP = 6,
    CREDITS_ENDED = 7,
};

// The interactive end credits. A full-screen anim tells the story; the
// makers' names come as zooming banners at the anim's "creditmarker" and
// as timed text blocks; in two stretches of the anim the player swings
// the creature's arms (keys, mouse or pad) at submarines and at buildings
// rising one after another. The anim's events drive the state:
// "seabattle", "wrapup", "landbattle", "wrapup"; its end, or the skip
// button (Escape shows it), ends the credits.
//
// Built by the screen flow (at the end it queues only the title and calls
// ScreenDone) or by the cutscenes menu (mScreenDoneOnEnd cleared: it sets
// mDone and the menu removes it). The screen owns its scene objects and
// updates and draws them itself; they are on no playing field.
//
// Without the credits anim the screen fills mBackgroundColor, nothing
// that needs the anim happens, and only the skip button ends it. Main
// thread only. The update steps live in credits.cpp (frame), creditstext.cpp
// (sections) and creditsbattle.cpp (arms, submarines, buildings).
class CreditsScreen : public Cutscene {
public:
    static constexpr int kBuildingCount = 7;

    explicit CreditsScreen(GameApp* app);
    // Deletes the status messages, the scene objects and the arms and
    // releases the credits anim.
    ~CreditsScreen() override;

    // Restarts the credits, takes the focus and pauses the music.
    void AddedToManager(WidgetManager* manager) override;
    // Stops the credits anim and its sound and resumes the music.
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    void GotFocus() override;
    // Escape shows the skip button; every character is taken.
    bool KeyChar(char16_t character) override;
    // Button 1 holds the left arm's mouse flag, 4 the right's (swapped by
    // the profile's "swapmousebuttons" at the press and the release).
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;

    void AnimDone(AnimLib::Anim* anim) override;
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The skip button ends the credits.
    void ButtonClick(int id) override;

    // Back to the intro: the anim at its first frame, the timers, a fresh
    // set of buildings (joining mObjects at the next update).
    void Restart();
    // Enters the state: the building paths and the first building for the
    // land battle, the end for CREDITS_ENDED.
    void SetState(int state);
    // A banner of the credits' defaults (scale 4, life 1) in mBanners;
    // the pointer holds until mBanners next changes.
    BannerMessage* AddBanner(const std::u16string& text, const char* fontId, Color first, Color second);
    // One line centred on x, its top at y, in "FONT_BUTTON_LAB_BIG",
    // shaded from red at the top to yellow at the bottom.
    void DrawGradientText(IGraphicsDevice* device, const std::u16string& text, float x, float y, float alpha);

    // Null when the anim did not load. Owned: one reference.
    AnimLib::Anim* mCreditsAnim = nullptr;
    Color mBackgroundColor { 0, 0, 0, 255 };
    // Left and right. Owned; drawn only while swinging.
    GameObject* mArms[2] = { nullptr, nullptr };
    bool mArmSwinging[2] = { false, false };
    bool mArmHitDone[2] = { false, false };
    // The live scene objects, owned, in update order.
    std::vector<GameObject*> mObjects;
    // Made during an update; they join mObjects at the next one. Owned.
    std::vector<GameObject*> mPendingObjects;
    int mState = CREDITS_INTRO;
    float mBubbleTimer = 0.0f;
    float mSubTimer = 5.0f;
    bool mMouseHeld[2] = { false, false };
    bool mPrevMouseHeld[2] = { false, false };
    bool mPadHeld[2] = { false, false };
    bool mPrevPadHeld[2] = { false, false };
    bool mPrevArrowKeys[2] = { false, false };
    bool mPrevLetterKeys[2] = { false, false };
    ImageRef mHitOverlayImage;
    // 0 to 1.
    float mHitOverlayAlpha = 0.0f;
    // Cleared while the credit marker shows: one section per appearance.
    bool mMarkerArmed = true;
    // The next row of gCreditsSections to show; past the last, none shows.
    int mSectionIndex = 0;
    // The shown timed block's row, or -1.
    int mTimedSection = -1;
    float mTimedSectionAlpha = 0.0f;
    float mTimedSectionTime = 0.0f;
    Vec2 mTimedSectionPos;
    std::string mTimedSectionKey;
    // The control instructions are still due.
    bool mShowInstructions = true;
    std::vector<BannerMessage> mBanners;
    // Owned.
    std::vector<StatusMessage*> mStatusMessages;
    // Control points (x, y, scale) the buildings rise along.
    CatmullRomSpline mLeftPath;
    CatmullRomSpline mRightPath;
    // In order of appearance; owned through the object lists.
    std::vector<CreditsBuilding*> mBuildings;
    float mBuildingDelay = 0.0f;
    int mBuildingIndex = 0;
    bool mBuildingOnLeftPath = false;
    // 0 to 1 along the current building's path.
    float mBuildingRise = 0.0f;
    bool mBuildingCollapsing = false;
    bool mRisingBubblesDone = false;

private:
    // credits.cpp: the frame.
    void MakeArms();
    void MakeBuildings();
    void DeleteObjects();
    void StopCreditsAnim();
    void EndCredits();
    void JoinPendingObjects();
    int UpdateObjects();
    void UpdateOverlays(float dt);
    void DrawObjects(IGraphicsDevice* device);
    void DrawArms(IGraphicsDevice* device);
    void DrawHitOverlay(IGraphicsDevice* device);
    void BuildingAnimDone(AnimLib::Anim* anim);

    // creditstext.cpp: the sections.
    void ResetSectionTimers();
    void UpdateSectionBanners();
    void ShowSectionBanners(const CreditsSection& section, Vec2 at);
    void UpdateTimedSections(float dt);
    void DrawTimedSection(IGraphicsDevice* device);

    // creditsbattle.cpp: the arms, the submarines and the buildings.
    void UpdatePad();
    void UpdateSwings();
    void Swing(int arm, bool pressed);
    void UpdateBattle(float dt);
    void UpdateSeaBattle(float dt);
    void UpdateLandBattle(float dt);
    void SinkBuildings(float step, float floor);
    void UpdateBlows();
    void LandBlow(Vec2 at);
    void HitBuilding(Vec2 at);
    void CollapseBuilding(CreditsBuilding* building);
    void HitSubs(Vec2 at);
    void CheckEscape(GameObject* sub);
    void ExplodeSub(GameObject* sub);
    void UpdateCollapsedBuildings();
    void AddCollapseExplosion();
    void SetUpBuildingPaths();
    void MakeBubbleCurtain();
    void MakeBubbleRow();
    void AddRisingBubble(float x, float y);
    void PlayPitched(const std::string& sound, float pitch);
};

} // namespace AppLib
