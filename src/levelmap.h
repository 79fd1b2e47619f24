#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"
#include "src/gameobject.h"

#include <vector>

class LivesUI;

namespace AppLib {

class GameApp;
class Krelhead;

// The full-screen map shown between sublevels: the current level's map
// with its route, the level's target marker, a flag at every checkpoint
// passed or just reached, and the player's creature walking along the
// route to the node of the sublevel about to be played; the mission title
// and subtitle above, a prompt to go on below, the lives counter at the
// bottom, and the map music. Any key, mouse-button release or pad-button
// release hands it to the screen flow, as often as it comes.
//
// Map space: the map, route, target, flags, nodes and creature live in a
// space of 1024 x 768 whose point (512, 384) is drawn at the screen's
// centre, scaled by the screen width / 1024.
//
// Everything is read from the current profile ("levelnum", "sublevelnum",
// "lastlevelplayed", "lastsublevelplayed", "showlivesui") and the levels
// data at construction. The map owns its objects (none of them on a
// board), its flags and the loaded song. Main thread only.
class LevelMap : public Widget, public ButtonListener {
public:
    // A checkpoint's flag on the map: "rise" once, then "wave" looping.
    class Flag : public GameObject {
    public:
        // The anim "images/maps/checkpoint_flag.m5k".
        Flag();
        // Whichever label ended, "wave" loops.
        void AnimDone(AnimLib::Anim* anim) override;
    };

    // Builds the whole screen from the profile: the creature (its ring from
    // "legtypes", silent, not attacking), the map, route and target, the
    // nodes, the lives counter, the flags and the walk; loads the music and
    // stops the music playing. Covers the screen.
    explicit LevelMap(GameApp* app);
    // Unloads the song and deletes the flags, the objects and the creature.
    ~LevelMap() override;

    // Starts the song; the creature is drawn at half size from now on.
    void AddedToManager(WidgetManager* manager) override;
    // The map, route, target and lives counter; the walk (1 s at walking
    // speed, along a straight line), the creature, the flags.
    void Update() override;
    // Black, then the map space (map, route, flags, target, creature), the
    // lives counter when the profile shows it, the title, the subtitle and
    // the prompt.
    void Draw(IGraphicsDevice* device) override;
    // Any key: the screen flow goes on. Handled.
    bool KeyDown(int virtualKey) override;
    void MouseUp(int x, int y, int button) override;
    void JoyButtonUp(int pad, int button) override;

    // Refills mNodes from the route's objects "node0", "node1", ... of its
    // current frame, up to the first missing one, each offset by the
    // route's position.
    void CollectPathNodes();

    GameApp* mApp;
    // Owned; null when the factory made no head.
    Krelhead* mHead = nullptr;
    // One per checkpoint sublevel after the first that has a node, in
    // sublevel order, invisible ones included. Owned.
    std::vector<Flag*> mFlags;
    // Owned; never null.
    GameObject* mTarget = nullptr;
    GameObject* mMap = nullptr;
    GameObject* mPath = nullptr;
    // Node i is where sublevel i sits on the route, in map space.
    std::vector<Vec2> mNodes;
    Vec2 mWalkFrom;
    Vec2 mWalkTo;
    // 0 at mWalkFrom, 1 at mWalkTo.
    float mWalkT = 1.0f;
    float mWalkSpeed = 1.0f;
    // The loaded map song; -1 for none.
    int mMusicId = -1;
    // Owned; never null.
    LivesUI* mLives = nullptr;

private:
    void MakeCreature();
    void MakeScene(int level, int sublevel);
    void MakeFlags(int level, int sublevel, int lastSublevel);
    void StartWalk(int level, int sublevel, int lastLevel, int lastSublevel);
    // Node i, the last for an index past the list and the first below it;
    // the middle of map space when there are none.
    Vec2 Node(int index) const;
    void DrawLivesCounter(IGraphicsDevice* device);
    void DrawTexts(IGraphicsDevice* device);
    // The text centred across the map at the height.
    void DrawCentred(IGraphicsDevice* device, const std::u16string& text, int y);
};

} // namespace AppLib
