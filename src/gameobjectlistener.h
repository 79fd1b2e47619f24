#pragma once

namespace AppLib {

class GameObject;

// What one game object tells another that registered with it (its
// mListeners list). Both notifications do nothing unless overridden. The
// board and a few objects listen to other objects; every game object
// listens to its own drop shadow.
class GameObjectListener {
public:
    // The object is leaving the board.
    virtual void ObjectRemoved(GameObject* /*object*/) { }
    // The object accepted a hit of that damage from the attacker (which may
    // be null).
    virtual void ObjectHit(GameObject* /*object*/, int /*damage*/, GameObject* /*attacker*/) { }

protected:
    // Listeners are never deleted through this interface.
    ~GameObjectListener() = default;
};

} // namespace AppLib
