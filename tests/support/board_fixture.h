#pragma once

#include "appframework/joystickmanager.h"
#include "appframework/widgetmanager.h"
#include "src/enemy.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/games/basegamelistener.h"
#include "src/legs/krelleg.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/projectile.h"
#include "support/game_world.h"
#include "support/hud_counter_anims.h"
#include "support/test_objects.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The playing field of the tests: the base board, noting the calls of its
// parts that a test steers or counts. Header-only, as the game world.
class TestBoard : public AppLib::BaseGame {
public:
    using BaseGame::BaseGame;

    void Tick() override
    {
        BaseGame::Tick();
        ++ticks;
        if (onTick)
            onTick(*this);
    }
    void ProcessInput() override
    {
        ++inputs;
        BaseGame::ProcessInput();
    }
    // The input handlers note their calls ("left", "right", "none",
    // "attack") in order, then do their work.
    void OnLeftInput() override
    {
        handled.push_back("left");
        BaseGame::OnLeftInput();
    }
    void OnRightInput() override
    {
        handled.push_back("right");
        BaseGame::OnRightInput();
    }
    void OnNoDirectionInput() override
    {
        handled.push_back("none");
        BaseGame::OnNoDirectionInput();
    }
    void OnAttackInput() override
    {
        handled.push_back("attack");
        BaseGame::OnAttackInput();
    }
    void CheckPlayerDeath() override
    {
        ++deathChecks;
        if (baseLevelEnd)
            BaseGame::CheckPlayerDeath();
    }
    void RecordLevelComplete() override
    {
        ++levelsRecorded;
        if (baseLevelEnd)
            BaseGame::RecordLevelComplete();
        if (onRecordLevelComplete)
            onRecordLevelComplete();
    }
    bool IsUnderwater() override { return underwater; }
    bool IsOceanMode() override { return ocean; }
    // The board's heads-up display, then the hook.
    void DrawHUD(IGraphicsDevice* device) override
    {
        BaseGame::DrawHUD(device);
        if (onDrawHUD)
            onDrawHUD(device);
    }

    // The wave answer, when set; the board's own otherwise.
    bool IsWaveActive() override { return waveActive ? waveActive() : BaseGame::IsWaveActive(); }
    float GetBlueShellChanceMult() override { return blueShellChanceMult; }
    float GetGoldShellChanceMult() override { return goldShellChanceMult; }

    // Runs after each game step.
    std::function<void(TestBoard&)> onTick;
    std::function<bool()> waveActive;
    // The shell odds' factors, as a game mode raises them.
    float blueShellChanceMult = 1.0f;
    float goldShellChanceMult = 1.0f;
    std::function<void()> onRecordLevelComplete;
    // Runs after the heads-up display is drawn.
    std::function<void(IGraphicsDevice*)> onDrawHUD;
    bool underwater = false;
    bool ocean = false;
    // The board's own death check and level record run after the counts.
    bool baseLevelEnd = false;
    int ticks = 0;
    int inputs = 0;
    std::vector<std::string> handled;
    int deathChecks = 0;
    int levelsRecorded = 0;
};

// A boss of the tests, registered as "TestBoss": a plain object. Each one
// made takes the next of the placements, while there are any left.
class TestBoss : public ProbeObject {
public:
    TestBoss()
    {
        if (made < placements.size())
            SetPosXY(placements[made].x, placements[made].y);
        ++made;
    }

    static inline std::vector<Vec2> placements;
    static inline size_t made = 0;
};

inline const AppLib::ObjectClassRegistrar gTestBossRegistrar(
    "TestBoss", []() -> AppLib::GameObject* { return new TestBoss(); });

// A game world with a board of the tests as the application's playing
// field, in the application's widgets and focused (a board without the
// focus pauses itself). The screen is 1024 x 768 and a step 0.01 s.
//
// Its default levels data has one level of one sublevel, played on the
// base board, whose one boss (a TestBoss) keeps a level set up there from
// being won at once.
class BoardWorld : public GameWorld {
public:
    static std::map<std::string, std::string> BoardContent()
    {
        return { { "properties/levels.xml",
            "<script name=\"normal\" />\n"
            "<level name=\"board\">\n"
            "  <sublevel game=\"BaseGame\" folder=\"board\">\n"
            "    <boss name=\"TestBoss\" />\n"
            "  </sublevel>\n"
            "</level>\n" } };
    }

    explicit BoardWorld(const std::map<std::string, std::string>& content = BoardContent(),
        const std::function<void(GameWorld&)>& beforeBoard = nullptr)
        : GameWorld(content)
    {
        TestBoss::placements.clear();
        TestBoss::made = 0;
        // Whatever the board takes at its construction (anims in the cache,
        // fonts) is filed here first: the heads-up counters' anims always,
        // then the test's.
        HudCounterAnims::AddTo(*this);
        if (beforeBoard)
            beforeBoard(*this);
        board = new TestBoard(app.get());
        app->mBoard = board;
        // Joining the widgets gives the board the focus.
        app->mWidgetManager->AddWidget(board);
    }
    // The board goes before the world: its objects' animations belong to
    // the world's animation cache.
    ~BoardWorld() { DeleteBoard(); }

    // The application's updates: each runs the widgets (the board's game
    // steps) and then the object manager, as the main loop does.
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            app->Update();
            AppLib::GameObjectManager::Get()->Update();
        }
    }

    // Takes the board out of the widgets and deletes it, with any widget
    // waiting for deletion; the world's board becomes null.
    void DeleteBoard()
    {
        if (app->mBoard) {
            app->mWidgetManager->RemoveWidget(app->mBoard);
            delete app->mBoard;
            app->mBoard = nullptr;
        }
        app->DoDeferredDeletes();
        board = nullptr;
    }

    // The game mode in place of the board, its parameters read as the
    // registry reads them, in the application's widgets and focused.
    template <typename Game> Game* InstallGame(Game* game)
    {
        DeleteBoard();
        game->LoadParms();
        app->mBoard = game;
        app->mWidgetManager->AddWidget(game);
        return game;
    }

    // The length of one game step.
    float Step() { return fakes.system.GetUpdateInterval(); }

    // Gives the pad the state as a poll would leave it, telling no
    // listener; when asked, the pad becomes the active one.
    void SetPad(int pad, const JoystickState& state, bool makeActive = true)
    {
        JoystickManager& pads = *fakes.system.GetJoystickManager();
        pads.SetJoystickState(pad, state);
        if (makeActive)
            pads.mActivePad = pad;
    }

    TestBoard* board = nullptr;
};

// The ids of the board's objects of class T.
template <typename T> std::set<int> IdsOnBoard(const AppLib::BaseGame& board)
{
    std::set<int> ids;
    for (AppLib::GameObject* object : board.mObjects) {
        if (dynamic_cast<T*>(object))
            ids.insert(object->mId);
    }
    return ids;
}

// The particles of the board's layer, joined or waiting to join.
inline std::vector<AppLib::Particle*> ParticlesOnLayer(const AppLib::BaseGame& board, int layer)
{
    std::vector<AppLib::Particle*> found;
    const AppLib::ParticleManager& particles = board.mParticleLayers[layer];
    for (const auto* list : { &particles.mParticles, &particles.mPending })
        found.insert(found.end(), list->begin(), list->end());
    return found;
}

// The board's objects of class T, joined or waiting to join.
template <typename T> std::vector<T*> ObjectsOnBoard(const AppLib::BaseGame& board)
{
    std::vector<T*> found;
    for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
        for (AppLib::GameObject* object : *list) {
            if (auto* typed = dynamic_cast<T*>(object))
                found.push_back(typed);
        }
    }
    return found;
}

// Registers a stand-in under the class name for the test's life when the
// factory has no class of that name yet (the real class comes with its own
// vehicle or limb): the stand-in is a probe object of the speed given.
class StandInClass {
public:
    StandInClass(const std::string& name, float speed)
        : mName(name)
    {
        if (AppLib::GetObjectFactory().GetObjectClassIndex(name) >= 0)
            return;
        sSpeed = speed;
        AppLib::GetObjectFactory().Register(name, []() -> AppLib::GameObject* {
            auto* object = new ProbeObject();
            object->mSpeed = sSpeed;
            return object;
        });
        mRegistered = true;
    }
    ~StandInClass()
    {
        if (mRegistered)
            AppLib::GetObjectFactory().Unregister(mName);
    }
    StandInClass(const StandInClass&) = delete;
    StandInClass& operator=(const StandInClass&) = delete;

private:
    static inline float sSpeed = 0;
    std::string mName;
    bool mRegistered = false;
};

// A test on a board world.
class BoardTest : public ::testing::Test {
protected:
    BoardWorld world;
    TestBoard& board = *world.board;
};

// An object whose collision answers a test sets, and which notes the
// contacts it is handed.
class CollidingObject : public ProbeObject {
public:
    using ProbeObject::ProbeObject;

    bool CanCollideWith(AppLib::GameObject* /*other*/, int /*flags*/) override { return collidesWith; }
    bool CanDamage(AppLib::GameObject* /*other*/, int /*flags*/) override { return damages; }
    bool CanBeHitBy(AppLib::GameObject* /*attacker*/) override { return hittable; }
    // Touches every object when set, at the point.
    bool Intersects(AppLib::GameObject* other, AppLib::Contact* out) override
    {
        if (!touches)
            return false;
        out->x = touchPoint.x;
        out->y = touchPoint.y;
        out->other = other;
        return true;
    }
    bool ContainsPoint(const Vec2& /*point*/) override { return containsPoints; }
    // Its tests reach everywhere.
    bool GetCollisionBounds(AppLib::CollisionBounds* /*out*/) override { return false; }
    void HandleContacts(std::vector<AppLib::Contact>& list) override
    {
        contacts.insert(contacts.end(), list.begin(), list.end());
    }

    bool collidesWith = false;
    bool damages = false;
    bool hittable = false;
    bool touches = false;
    bool containsPoints = false;
    Vec2 touchPoint;
    // Every contact handed over, oldest first.
    std::vector<AppLib::Contact> contacts;
};

// An enemy for the tests: an enemy vehicle, or any other enemy. Notes its
// deletion and its death.
class TestEnemy : public AppLib::Enemy {
public:
    explicit TestEnemy(std::vector<int>* deletedIds = nullptr, bool isVehicle = true)
        : mDeletedIds(deletedIds)
        , mIsVehicle(isVehicle)
    {
    }
    ~TestEnemy() override
    {
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }

    AppLib::Enemy* AsEnemy() override { return this; }
    // The board only asks whether the answer is null; the vehicle class
    // itself is not needed for that.
    AppLib::EnemyVehicle* AsEnemyVehicle() override
    {
        return mIsVehicle ? reinterpret_cast<AppLib::EnemyVehicle*>(this) : nullptr;
    }
    void Die(AppLib::GameObject* killer) override
    {
        ++deaths;
        killers.push_back(killer);
    }
    // Notes the sound's name and pitch, then plays it as any enemy does.
    AppLib::SoundInstance* PlaySound(
        const std::string& name, float pitch, bool loop, bool autoRelease) override
    {
        sounds.push_back({ name, pitch });
        return Enemy::PlaySound(name, pitch, loop, autoRelease);
    }

    int deaths = 0;
    std::vector<AppLib::GameObject*> killers;
    // Every sound asked for by name, oldest first.
    std::vector<PlayedSound> sounds;

private:
    std::vector<int>* mDeletedIds;
    bool mIsVehicle;
};

// A shot for the tests: answers as a projectile; an enemy's shot carries
// FLAG_ENEMY_SHOT. Notes its deletion.
class TestShot : public ProbeObject {
public:
    explicit TestShot(std::vector<int>* deletedIds = nullptr, bool enemyShot = true)
        : ProbeObject(deletedIds)
    {
        if (enemyShot)
            mFlags |= FLAG_ENEMY_SHOT;
    }
    // As TestEnemy's vehicle answer: only tested for null.
    AppLib::Projectile* AsProjectile() override { return reinterpret_cast<AppLib::Projectile*>(this); }
};

// A projectile for the tests: notes the impacts it is told of (each the
// direction and the flag).
class TestProjectile : public AppLib::Projectile {
public:
    struct Impacted {
        float x;
        float y;
        bool scatter;
    };
    void Impact(const float direction[2], bool scatter) override
    {
        impacts.push_back({ direction[0], direction[1], scatter });
    }
    // Oldest first.
    std::vector<Impacted> impacts;
};

// The player's object for the tests: a player object that notes the input
// operations it is called with ("RollLeft", "RollRight", "StopRolling",
// "Attack", in order) and the hits it takes, as a probe does.
class TestPlayer : public AppLib::PlayerObject {
public:
    void RollLeft() override { calls.push_back("RollLeft"); }
    void RollRight() override { calls.push_back("RollRight"); }
    void StopRolling() override { calls.push_back("StopRolling"); }
    void Attack() override { calls.push_back("Attack"); }
    void TakeHit(AppLib::GameObject* attacker, int damage, float x, float y) override
    {
        hits.push_back({ attacker, damage, x, y });
        PlayerObject::TakeHit(attacker, damage, x, y);
    }
    void ChildHit(AppLib::GameObject* child) override
    {
        childHits.push_back(child);
        PlayerObject::ChildHit(child);
    }

    std::vector<std::string> calls;
    std::vector<ProbeObject::Hit> hits;
    // Every child that told of a hit it took, oldest first.
    std::vector<AppLib::GameObject*> childHits;
};

// A player's object of the tests at the point, on the board and the
// board's player.
inline TestPlayer* AddTestPlayer(AppLib::BaseGame& board, float x, float y)
{
    auto* player = new TestPlayer();
    player->SetPosXY(x, y);
    board.AddObject(player, true);
    board.mPlayer = player;
    return player;
}

// A buddy for the tests: notes every message it is sent and answers
// "attackready" as the buddy kinds do ("no" while shocked, else "ok") and
// "attack" with "ok"; anything else as any buddy. Notes its deletion.
class TestBuddy : public AppLib::PlayerBuddy {
public:
    explicit TestBuddy(std::vector<int>* deletedIds = nullptr)
        : mDeletedIds(deletedIds)
    {
    }
    ~TestBuddy() override
    {
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }
    std::string DoCommand(const std::string& command) override
    {
        received.push_back(command);
        if (command == "attackready")
            return IsShocked() ? "no" : "ok";
        if (command == "attack")
            return "ok";
        return PlayerBuddy::DoCommand(command);
    }

    // Every message, oldest first.
    std::vector<std::string> received;

private:
    std::vector<int>* mDeletedIds;
};

// Notes what the board tells it.
class BoardListener : public AppLib::BaseGameListener {
public:
    virtual ~BoardListener() = default;
    void ObjectRemoved(AppLib::GameObject* object) override { removed.push_back(object); }
    void CoinSpawned(int sourceId, int coinKind) override { coins.push_back({ sourceId, coinKind }); }
    std::vector<AppLib::GameObject*> removed;
    // (source id, kind) of every pickup announced, oldest first.
    std::vector<std::pair<int, int>> coins;
};

// A limb for the tests of the head's ring: notes the ring operations it is
// called with ("RefreshAnim", "SetFlipY 0" or "SetFlipY 1",
// "SetAttackEnabled 0" or "1", "LoadParms") and, when given a list, its id
// when it is deleted.
class LoggingLimb : public AppLib::Krelleg {
public:
    explicit LoggingLimb(std::vector<int>* deletedIds = nullptr)
        : mDeletedIds(deletedIds)
    {
    }
    ~LoggingLimb() override
    {
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }

    void RefreshAnim() override
    {
        calls.push_back("RefreshAnim");
        Krelleg::RefreshAnim();
    }
    void SetFlipY(bool flip) override
    {
        calls.push_back(flip ? "SetFlipY 1" : "SetFlipY 0");
        Krelleg::SetFlipY(flip);
    }
    void SetAttackEnabled(bool enable) override
    {
        calls.push_back(enable ? "SetAttackEnabled 1" : "SetAttackEnabled 0");
        Krelleg::SetAttackEnabled(enable);
    }
    void LoadParms() override
    {
        calls.push_back("LoadParms");
        Krelleg::LoadParms();
    }

    // Oldest first.
    std::vector<std::string> calls;

private:
    std::vector<int>* mDeletedIds;
};
