#pragma once

#include "src/gameobject.h"
#include "src/gameobjectlistener.h"

#include <algorithm>
#include <functional>
#include <vector>

// Game objects and listeners for tests of the object model and the board.
// Header-only: they are compiled into programs that link the game directly.

// A plain game object whose update, status answers and deletion a test can
// watch and steer.
class ProbeObject : public AppLib::GameObject {
public:
    ProbeObject() = default;
    // Notes its id in *deletedIds when deleted.
    explicit ProbeObject(std::vector<int>* deletedIds)
        : mDeletedIds(deletedIds)
    {
    }
    ~ProbeObject() override
    {
        if (onDelete)
            onDelete(*this);
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }

    void Update() override
    {
        GameObject::Update();
        ++updates;
        if (onUpdate)
            onUpdate(*this);
    }
    bool IsFrozen() override { return frozen || GameObject::IsFrozen(); }

    // Runs after each update.
    std::function<void(ProbeObject&)> onUpdate;
    // Runs first thing in the destructor.
    std::function<void(ProbeObject&)> onDelete;
    // Answers IsFrozen with true while set.
    bool frozen = false;
    int updates = 0;

private:
    std::vector<int>* mDeletedIds = nullptr;
};

// Counts the removals an object tells it of, by object.
class RemovalListener : public AppLib::GameObjectListener {
public:
    virtual ~RemovalListener() = default;

    void ObjectRemoved(AppLib::GameObject* object) override { removed.push_back(object); }

    int CountOf(const AppLib::GameObject* object) const
    {
        return static_cast<int>(std::count(removed.begin(), removed.end(), object));
    }
    // Registers with the object as the game's code does: remove, then append.
    void ListenTo(AppLib::GameObject& object)
    {
        object.RemoveListener(this);
        object.mListeners.push_back(this);
    }

    std::vector<AppLib::GameObject*> removed;
};
