#pragma once

#include "appframework/textutil.h"

#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

namespace AppLib {

class BaseGame;
class GameApp;
class GameObject;

// Class names mapped to creator functions, in byte-wise key order (upper
// case sorts before lower case); a class's position in that order, from 0,
// is its class index. Filled by registrars during static initialisation and
// only read afterwards, on the main thread. Look-ups fold the letters A to Z
// onto a to z.
template <typename Base> class ClassRegistry {
public:
    // Allocates a new instance and runs its constructor, nothing else.
    using Creator = Base* (*)();

    // A class found by name: its position and its creator; -1 and null
    // when there is none.
    struct Found {
        int index = -1;
        Creator creator = nullptr;
    };

    // Sets the entry of the name, replacing one of the same name.
    void Register(const std::string& name, Creator creator)
    {
        mCreators[name] = creator;
        mByFoldedName.clear();
    }
    // Drops the entry of the name (compared exactly), if any: tests take
    // back the classes they registered for themselves.
    void Unregister(const std::string& name)
    {
        mCreators.erase(name);
        mByFoldedName.clear();
    }

    // The position of the first entry whose name equals the given one
    // ignoring case; -1 when there is none.
    int FindIndex(const std::string& name) const { return FindFolded(StringToLower(name)).index; }
    // The first entry whose name, A to Z folded onto a to z, is the given
    // folded name.
    Found FindFolded(const std::string& foldedName) const;
    // The name at the position; empty when there is no entry there.
    std::string GetName(int index) const;
    int GetCount() const { return static_cast<int>(mCreators.size()); }
    const std::map<std::string, Creator>& GetCreators() const { return mCreators; }

private:
    std::map<std::string, Creator> mCreators;
    // The first entry of each folded name, made from mCreators on the first
    // look-up after they changed (classes are made by name during play, and
    // walking the entries for each would cost the more the later the name
    // sorts). Cleared by every change of the entries.
    mutable std::unordered_map<std::string, Found> mByFoldedName;
};

// Game objects by class name.
class ObjectFactory : public ClassRegistry<GameObject> {
public:
    // A new object of the class the name gives (ignoring case), with its
    // lower-cased name as class name, its parameters group as type name and
    // its class index. With load set the object loads, its animation shows
    // its current frame (a forced update of no time) and its bounds are
    // updated. Its parameters are read last, loaded or not. The caller owns
    // it until it places it on the board or under a parent.
    //
    // An unknown name gives null: unless quiet, the console and a message
    // box say "unable to create class instance of object '<name>'", with
    // the name as written. A class whose creator makes nothing gives null
    // too, silently.
    GameObject* CreateObjectByName(const std::string& name, bool load, bool quiet) const;
    // The registered name of a class index; empty for an index outside the
    // factory.
    std::string GetObjectClassName(int index) const { return GetName(index); }
    // The class index of a name (ignoring case); -1 for an unknown name.
    int GetObjectClassIndex(const std::string& name) const { return FindIndex(name); }
};

// Game modes (playing fields) by class name.
using GameModeRegistry = ClassRegistry<BaseGame>;

// The one factory and the one game-mode registry, made on first use.
ObjectFactory& GetObjectFactory();
GameModeRegistry& GetGameModeRegistry();

// A new playing field of the game mode the name gives (ignoring case), for
// the application, with the lower-cased name as its game type name and its
// parameters read. The caller owns it. A mode whose creator makes nothing
// gives null silently; an unknown name gives null after
// the console, the log and a message box say "unable to create class
// instance of game '<name>'", with the name as written.
BaseGame* CreateGameByName(const std::string& name, GameApp* app);

// Registers one class during static initialisation: a game object with the
// factory, a game mode with the game-mode registry. Written through the
// macros below, once per class, in the class's source file.
class ObjectClassRegistrar {
public:
    ObjectClassRegistrar(const char* name, ObjectFactory::Creator creator);
    ObjectClassRegistrar(const char* name, GameModeRegistry::Creator creator);
};

// Bytes equal once A to Z are folded onto a to z.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

template <typename Base>
typename ClassRegistry<Base>::Found ClassRegistry<Base>::FindFolded(const std::string& foldedName) const
{
    if (mByFoldedName.empty()) {
        int index = 0;
        for (const auto& [name, creator] : mCreators)
            mByFoldedName.emplace(StringToLower(name), Found { index++, creator });
    }
    const auto found = mByFoldedName.find(foldedName);
    return found == mByFoldedName.end() ? Found {} : found->second;
}

template <typename Base> std::string ClassRegistry<Base>::GetName(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::string();
    auto entry = mCreators.begin();
    std::advance(entry, index);
    return entry->first;
}

} // namespace AppLib

// Registers the class (named without its namespace) by its own name. Use
// inside the class's namespace, in its source file.
#define REGISTER_OBJECT_CLASS(ClassName)                                                                     \
    static const ::AppLib::ObjectClassRegistrar sObjectClassRegistrar##ClassName(                            \
        #ClassName, []() -> ::AppLib::GameObject* { return new ClassName(); })
#define REGISTER_GAME_MODE(ClassName)                                                                        \
    static const ::AppLib::ObjectClassRegistrar sGameModeRegistrar##ClassName(                               \
        #ClassName, []() -> ::AppLib::BaseGame* { return new ClassName(); })
