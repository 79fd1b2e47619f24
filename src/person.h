#pragma once

#include "appframework/color.h"
#include "src/gameobject.h"

#include <cstdint>
#include <map>
#include <string>

namespace AppLib {

// A pedestrian of the city, registered as "Person": a small figure played
// from a runner animation whose trousers, shirt, hair and skin (the named
// placements "legs", "body", "hair", "skin") are drawn in colours picked at
// random from four fixed tables. It stands idle until the player's head
// comes near, then screams once and runs off to the right; one thrown out
// of a damaged building waits hidden, shows at the window, screams, falls
// to the street, lands and runs. It takes no damage and never dies: a
// runner leaves the board once it is far beyond either side of the view,
// and a person off screen is not updated at all.
//
// The checkpoint guard and the fence hopper derive from it and reuse the
// state machine: mState is STATE_RUNNING exactly while the person runs,
// mReactionDelay counts down only while the player is near, and mDriftY
// off keeps a runner's y fixed. Speeds are pixels per game step, timers
// seconds. Main thread only.
class Person : public GameObject {
public:
    // Values of mState.
    enum : int32_t {
        STATE_STANDING = 0,
        STATE_RUNNING = 1,
        STATE_WAITING_TO_FALL = 2,
        STATE_FALLING = 3,
        STATE_LANDED = 4,
    };
    // Values of mKind: the voice.
    enum : int32_t {
        KIND_MALE = 0,
        KIND_FEMALE = 1,
        // A mime or a kangaroo: never a sound.
        KIND_SILENT = 2,
    };

    // Sorted by y, colliding with enemies and the player's creature,
    // damaging nothing, at depth 32, one hit point. Nothing is loaded: the
    // creator gives the person its animation.
    Person();
    ~Person() override;

    // The idle and landing ends (see person.cpp).
    void AnimDone(AnimLib::Anim* anim) override;
    // Tinting: a placement named after a body part sets the tint and the
    // device colour; every image is drawn in the tint, which holds until
    // the next tinted placement (into the next frame too).
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // The base joining, then the run speed, the ground line, not
    // collidable, and the reaction delay.
    void AddedToBoard(BaseGame* board) override;
    // The base update, then one step of the state machine unless off
    // screen.
    void Update() override;
    // Nothing while off screen or waiting to fall; the animation at the
    // world position, then the device colour back to white.
    void Draw(IGraphicsDevice* device) override;
    // A person takes no hit.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Binds the animation, starts "idle" at a random speed, picks the part
    // colours and reads the voice from the frame's markers ("male";
    // "mime" or "kangaroo" for silent; female otherwise).
    void SetAnimByName(std::string name) override;
    // Nothing: a person reads no parameters.
    void LoadParms() override;
    // Only the board's player object.
    bool CanBeHitBy(GameObject* attacker) override;
    // Nothing: a person never dies.
    void Die(GameObject* killer) override;

    // Starts running (collidable, "run" looping at a random speed, one
    // scream unless screamed before), whatever the state.
    virtual void Run();
    // A person just placed at a building's window: hidden for a moment,
    // then it shows at 0.7 of its size, screams and falls.
    virtual void Fall();
    // One random scream of the voice (none for a silent person) at a random
    // pitch; the person has screamed from then on.
    virtual void Scream();

    int32_t mState = STATE_STANDING;
    // Tint of each body part by name.
    std::map<std::string, Color> mPartColors;
    // A runner drifts down the street as well.
    bool mDriftY = true;
    // Base running step, pixels per step; set on joining the board.
    float mRunSpeed = 0;
    // Seconds the player must stay near before the person runs.
    float mReactionDelay = 0;
    // Colour of the next image drawn.
    Color mTint { 255, 255, 255, 255 };
    // An obstacle was seen ahead while running; never cleared.
    bool mBlocked = false;
    // A person screams at most once.
    bool mScreamed = false;
    // Seconds before a thrown person shows and falls.
    float mFallDelay = 0;
    // Uniform scale while falling, and the downward speed, pixels per step.
    float mFallScale = 1.0f;
    float mFallSpeed = 0;
    // Where a falling person lands: 600 at a 768-pixel screen until the
    // board gives its ground line.
    float mGroundY = 0;
    // Seconds during which a runner looks for no obstacle.
    float mProbeCooldown = 0;
    int32_t mKind = KIND_FEMALE;

private:
    // Steps of Update, one per state that does something.
    void UpdateStanding();
    void UpdateRunning();
    void UpdateWaitingToFall();
    void UpdateFalling();
    // Whether the ground ahead of a runner holds something.
    bool SeesObstacle(Vec2 at);
    // The four part colours, each drawn from its table.
    void PickPartColors();
    // The voice from the markers of the current frame.
    void ReadKind();
};

} // namespace AppLib
