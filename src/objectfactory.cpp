/*
 * Creates game objects and game modes by name from two registries that static registrars fill.
 * Each creation lower-cases the name, looks it up among the folded names, calls the creator, then
 * stamps the new instance with its names and, for objects, its class index. Unknown names are
 * reported; a null from a creator is not.
 */
#include "src/objectfactory.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"

namespace AppLib {

namespace {

// Folds only A to Z; every other byte compares unchanged.
char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

GameObject* ObjectFactory::CreateObjectByName(const std::string& name, bool load, bool quiet) const
{
    // One folded string serves as the look-up key and, moved in afterwards, as the stored class
    // name, so "NuclearBubble" becomes "nuclearbubble".
    std::string className = StringToLower(name);
    const Found found = FindFolded(className);
    if (found.index < 0) {
        if (!quiet) {
            const std::string text = "unable to create class instance of object '" + name + "'";
            Console::Printf(gConsole, "%s", text.c_str());
            gGameApp->GetSystem().ShowMessage(text);
        }
        return nullptr;
    }
    GameObject* object = found.creator();
    // A creator may make nothing: a class that cannot be made now.
    if (!object)
        return nullptr;
    object->mClassName = std::move(className);
    object->SetTypeName(object->GetParmsGroup());
    object->mClassIndex = found.index;
    if (load) {
        object->Load();
        // The zero-time update sets the current frame, so the bounds measured next match it.
        if (AnimLib::Anim* anim = object->GetAnim())
            anim->Update(0.0f, true);
        object->UpdateBounds();
    }
    object->LoadParms();
    return object;
}

BaseGame* CreateGameByName(const std::string& name, GameApp* app)
{
    const GameModeRegistry& registry = GetGameModeRegistry();
    std::string gameType = StringToLower(name);
    const GameModeRegistry::Found found = registry.FindFolded(gameType);
    if (found.index < 0) {
        const std::string text = "unable to create class instance of game '" + name + "'";
        Console::Printf(gConsole, "%s", text.c_str());
        app->GetSystem().LogLine("%s", text.c_str());
        app->GetSystem().ShowMessage(text);
        return nullptr;
    }
    BaseGame* game = found.creator();
    if (!game)
        return nullptr;
    game->mGameType = std::move(gameType);
    game->LoadParms();
    return game;
}

ObjectFactory& GetObjectFactory()
{
    // Function-local statics are built on first call, so a registrar in any file's static
    // initialisation finds its registry constructed, whatever order the files initialise in.
    static ObjectFactory factory;
    return factory;
}

GameModeRegistry& GetGameModeRegistry()
{
    static GameModeRegistry registry;
    return registry;
}

ObjectClassRegistrar::ObjectClassRegistrar(const char* name, ObjectFactory::Creator creator)
{
    GetObjectFactory().Register(name, creator);
}

ObjectClassRegistrar::ObjectClassRegistrar(const char* name, GameModeRegistry::Creator creator)
{
    GetGameModeRegistry().Register(name, creator);
}

} // namespace AppLib
