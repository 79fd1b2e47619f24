#pragma once

#include "src/contact.h"
#include "src/explosions.h"
#include "src/gameobject.h"
#include "src/gameobjectlistener.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Game objects and listeners for tests of the object model and the board.
// Header-only: they are compiled into programs that link the game directly.

// One sound an object asked for by name, with its pitch.
struct PlayedSound {
    std::string name;
    float pitch;
};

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
    // Notes the hit, then takes it as any object does.
    void TakeHit(AppLib::GameObject* attacker, int damage, float x, float y) override
    {
        hits.push_back({ attacker, damage, x, y });
        GameObject::TakeHit(attacker, damage, x, y);
    }
    // Notes the object collided with.
    void OnCollide(AppLib::Contact& contact) override
    {
        collisions.push_back(contact.other);
        if (onCollide)
            onCollide(*this);
    }
    // Notes the sound's name and pitch, then plays it as any object does.
    AppLib::SoundInstance* PlaySound(
        const std::string& name, float pitch, bool loop, bool autoRelease) override
    {
        sounds.push_back({ name, pitch });
        return GameObject::PlaySound(name, pitch, loop, autoRelease);
    }

    struct Hit {
        AppLib::GameObject* attacker;
        int damage;
        float x;
        float y;
    };

    // Runs after each update.
    std::function<void(ProbeObject&)> onUpdate;
    // Runs first thing in the destructor.
    std::function<void(ProbeObject&)> onDelete;
    // Runs after each collision is noted.
    std::function<void(ProbeObject&)> onCollide;
    // Answers IsFrozen with true while set.
    bool frozen = false;
    int updates = 0;
    // Every hit taken (refused ones too), oldest first.
    std::vector<Hit> hits;
    // The other object of every collision reaction, oldest first.
    std::vector<AppLib::GameObject*> collisions;
    // Every sound asked for by name, oldest first.
    std::vector<PlayedSound> sounds;

private:
    std::vector<int>* mDeletedIds = nullptr;
};

// A particle whose updates and deletion a test can watch.
class ProbeParticle : public AppLib::Particle {
public:
    // Notes its id in *deletedIds when deleted.
    explicit ProbeParticle(std::vector<int>* deletedIds = nullptr)
        : mDeletedIds(deletedIds)
    {
    }
    // On the animation (or image) of the name.
    ProbeParticle(const std::string& animName, std::vector<int>* deletedIds)
        : Particle(animName)
        , mDeletedIds(deletedIds)
    {
    }
    ~ProbeParticle() override
    {
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }

    void Update() override
    {
        Particle::Update();
        ++updates;
        if (onUpdate)
            onUpdate(*this);
    }
    void Draw(IGraphicsDevice* device) override
    {
        Particle::Draw(device);
        ++draws;
    }

    // Runs after each update.
    std::function<void(ProbeParticle&)> onUpdate;
    int updates = 0;
    // Calls of Draw, drawn or not.
    int draws = 0;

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

// Registers a class with the object factory for the object's lifetime, or
// with a null creator takes the class of the name out: the entry of the
// same name it replaced, or none, comes back after.
class ScopedObjectClass {
public:
    ScopedObjectClass(std::string name, AppLib::ObjectFactory::Creator creator)
        : mName(std::move(name))
    {
        AppLib::ObjectFactory& factory = AppLib::GetObjectFactory();
        const auto found = factory.GetCreators().find(mName);
        if (found != factory.GetCreators().end())
            mReplaced = found->second;
        if (creator)
            factory.Register(mName, creator);
        else
            factory.Unregister(mName);
    }
    ~ScopedObjectClass()
    {
        if (mReplaced)
            AppLib::GetObjectFactory().Register(mName, *mReplaced);
        else
            AppLib::GetObjectFactory().Unregister(mName);
    }
    ScopedObjectClass(const ScopedObjectClass&) = delete;
    ScopedObjectClass& operator=(const ScopedObjectClass&) = delete;

private:
    std::string mName;
    std::optional<AppLib::ObjectFactory::Creator> mReplaced;
};

// An explosion made by a test's factory entry, knowing the class name it
// was made under.
class TestExplosion : public AppLib::BasicExplosion {
public:
    std::string madeAs;
};

// While it lives, the factory makes TestExplosions under the names of the
// three explosion sizes, and a ProbeObject named "NuclearExplosion" under
// that class name.
class ScopedTestExplosions {
public:
    ScopedTestExplosions() = default;

private:
    template <const char* const* Name> static AppLib::GameObject* MakeExplosion()
    {
        auto* explosion = new TestExplosion();
        explosion->madeAs = *Name;
        return explosion;
    }
    static AppLib::GameObject* MakeNuclearBlast()
    {
        auto* blast = new ProbeObject();
        blast->mName = "NuclearExplosion";
        return blast;
    }
    static constexpr const char* kBaby = "BabyExplosion";
    static constexpr const char* kBasic = "BasicExplosion";
    static constexpr const char* kDaddy = "DaddyExplosion";

    ScopedObjectClass mBaby { kBaby, &MakeExplosion<&kBaby> };
    ScopedObjectClass mBasic { kBasic, &MakeExplosion<&kBasic> };
    ScopedObjectClass mDaddy { kDaddy, &MakeExplosion<&kDaddy> };
    ScopedObjectClass mNuclear { "NuclearExplosion", &MakeNuclearBlast };
};

// Notes the hits an object tells it of; a hook may act on each.
class HitListener : public AppLib::GameObjectListener {
public:
    virtual ~HitListener() = default;

    void ObjectHit(AppLib::GameObject* object, int damage, AppLib::GameObject* attacker) override
    {
        hits.push_back({ object, damage, attacker });
        if (onHit)
            onHit(*object);
    }

    struct Hit {
        AppLib::GameObject* object;
        int damage;
        AppLib::GameObject* attacker;
    };

    // Runs after each hit is noted, with the object hit.
    std::function<void(AppLib::GameObject&)> onHit;
    std::vector<Hit> hits;
};
