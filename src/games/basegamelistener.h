#pragma once

namespace AppLib {

class GameObject;

// Told by the playing field about objects leaving it and coins appearing.
// Enemies, limbs and bosses that watch the board implement it; one
// registers in its AddedToBoard by BaseGame::RemoveListener with itself and
// then appending itself to the board's mListeners (so it is listed once),
// and leaves with RemoveListener. Main thread only.
class BaseGameListener {
public:
    // The object is being taken off the board (it was on it); it has
    // already been told through RemovedFromBoard.
    virtual void ObjectRemoved(GameObject* /*object*/) { }
    // A coin or shell of the kind was spawned with notification on;
    // sourceId is the id of the object it came from, or -1.
    virtual void CoinSpawned(int /*sourceId*/, int /*coinKind*/) { }

protected:
    // Listeners are never deleted through this interface.
    ~BaseGameListener() = default;
};

} // namespace AppLib
