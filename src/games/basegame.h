#pragma once

#include "appframework/rect.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"

#include <string>
#include <vector>

namespace AppLib {

class GameApp;
class GameObject;
extern GameApp* gGameApp;

// The playing field ("the board"): the widget in which a level is played.
// It owns the game objects of the level and shows a window of the level as
// wide and as high as itself, whose left edge follows the camera and whose
// top edge is always at y = 0.
//
// What game objects and the application need of it so far: the object
// list, putting objects on and taking them off, the view, pausing, a status
// message, its parameters, setting a level up and choosing the coming
// level's enemies. The playing field proper completes it. Main thread only.
class BaseGame : public Widget {
public:
    using ObjectList = std::vector<GameObject*>;

    // A board of screen size, empty, with the camera at (0, 0). Game modes
    // are made by the registry with no arguments: they take the running
    // application.
    explicit BaseGame(GameApp* app = gGameApp);
    // Takes the objects still on the board off and deletes them, with
    // everything else queued for deletion.
    ~BaseGame() override;
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    // Puts the object on the board: with addNow it is appended and told it
    // joined; otherwise it waits in mPendingObjects. Null is ignored.
    virtual void AddObject(GameObject* object, bool addNow);
    // Takes the object off the board (it is told, also when it was not in
    // the list) without deleting it; the position in mObjects that followed
    // it, or the end when it was not listed.
    virtual ObjectList::iterator RemoveObject(GameObject* object);
    // Appends to mObjects, nothing else.
    virtual void AppendObject(GameObject* object);

    // The top-left corner of the view: the camera's x less half the board
    // width, never left of 0; y is 0.
    Vec2 GetViewOrigin();
    // The view in whole numbers: the origin's x truncated, y 0, the board's
    // width and height.
    Rect GetViewRect();

    // Stops or resumes the game tick.
    virtual void SetPaused(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }
    // A short message shown on the playing field.
    virtual void ShowStatusMessage(const std::u16string& /*text*/) { }
    // Reads the board's tuning values.
    virtual void LoadParms() { }
    // Sets the level and sublevel up on a new board.
    virtual void InitLevel(int /*level*/, int /*sublevel*/) { }
    // Chooses the enemy classes of the coming level and stores the choice
    // in the profile; safe on a board that was never added to the widgets.
    virtual void ChooseLevelEnemies() { }

    // The name the game was made under, lower case.
    std::string mGameTypeName;

    GameApp* mApp;
    // The objects on the board, in update order; owned.
    ObjectList mObjects;
    // Objects added to join later; owned.
    ObjectList mPendingObjects;
    // The camera centre; its x decides the view.
    Vec2 mCameraPos;

private:
    bool mPaused = false;
};

} // namespace AppLib
