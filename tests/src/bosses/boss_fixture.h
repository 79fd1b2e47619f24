#pragma once

// The world of the boss tests: a board (1024 x 768, 0.01 s steps) whose
// anim cache holds the death overlay, a boss of the tests and the player's
// object on the board.

#include "src/bosses/boss.h"
#include "src/bosses/megasplosion.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// A boss of the tests: the base with nothing of its own but notes. It
// notes its deletion, its deaths, its death blasts and the sounds it asks
// for, and standing still it turns to nothing.
class SampleBoss : public AppLib::Boss {
public:
    explicit SampleBoss(std::vector<int>* deletedIds = nullptr)
        : mDeletedIds(deletedIds)
    {
        mBaseSpeed = 0;
        mSpeed = 0;
        mTargetSpeed = 0;
    }
    ~SampleBoss() override
    {
        if (mDeletedIds)
            mDeletedIds->push_back(mId);
    }

    void Die(AppLib::GameObject* killer) override
    {
        ++deaths;
        Boss::Die(killer);
    }
    void DeathBlast() override
    {
        ++blasts;
        Boss::DeathBlast();
    }
    // Notes every position set, then sets it.
    void SetPos(Vec2 pos) override
    {
        positions.push_back(pos);
        Boss::SetPos(pos);
    }
    AppLib::SoundInstance* PlaySound(
        const std::string& name, float pitch, bool loop, bool autoRelease) override
    {
        sounds.push_back({ name, pitch });
        return Boss::PlaySound(name, pitch, loop, autoRelease);
    }

    int deaths = 0;
    int blasts = 0;
    std::vector<Vec2> positions;
    std::vector<PlayedSound> sounds;

private:
    std::vector<int>* mDeletedIds;
};

// The particles of class T itself (not a kind of it) on the board's
// particle layer, joined or waiting.
template <typename T> std::vector<T*> ParticlesOfClass(AppLib::BaseGame& board, int layer)
{
    std::vector<T*> found;
    const AppLib::ParticleManager& particles = board.mParticleLayers[layer];
    for (const auto* list : { &particles.mParticles, &particles.mPending }) {
        for (AppLib::Particle* particle : *list) {
            if (typeid(*particle) == typeid(T))
                found.push_back(static_cast<T*>(particle));
        }
    }
    return found;
}

// A label: its frames and the events of some of them. A label played
// looping needs two frames or more: after its wrap the anim passes over
// its first frame's records, the end among them.
struct AnimLabel {
    std::string name;
    int frames = 1;
    std::map<int, std::string> events;
};

// An anim of the labels in order, every frame holding the records.
inline std::unique_ptr<AnimLib::Anim> AnimOf(const std::vector<AnimLabel>& labels, const AnimLib::AnimFrame& records)
{
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const AnimLabel& label : labels) {
        ranges[label.name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(label.frames) };
        for (int i = 0; i < label.frames; ++i) {
            AnimLib::AnimFrame frame = records;
            if (const auto event = label.events.find(i); event != label.events.end())
                frame.push_back(EventRecord(event->second));
            if (i == label.frames - 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
    }
    return MakeBakedTemplate(std::move(frames), ranges);
}

// The three empty damage groups "damage0" to "damage2".
inline AnimLib::AnimFrame DamageGroups()
{
    AnimLib::AnimFrame records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(GroupStart("damage" + std::to_string(i)));
        records.push_back(GroupEnd());
    }
    return records;
}

// Whether the point lies at (x, y), to a float's precision.
inline testing::AssertionResult IsAt(Vec2 point, float x, float y)
{
    if (std::fabs(point.x - x) <= 1e-3f && std::fabs(point.y - y) <= 1e-3f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "at (" << point.x << ", " << point.y << "), not (" << x << ", " << y << ")";
}

class BossTest : public BoardTest {
protected:
    static constexpr const char* kOverlayAnim = "images/explosion/mega_explosion_overlay.m5k";
    // The overlay's frames at 60 a second: "explode" on the third, the end
    // on the tenth.
    static constexpr int kOverlayFrames = 10;
    static constexpr int kOverlayExplodeFrame = 2;

    BossTest() { world.AddAnim(kOverlayAnim, MakeBakedTemplate(OverlayFrames(true))); }

    // The overlay's frames, with or without the "explode" event.
    static std::vector<AnimLib::AnimFrame> OverlayFrames(bool withExplode)
    {
        std::vector<AnimLib::AnimFrame> frames(kOverlayFrames);
        if (withExplode)
            frames[kOverlayExplodeFrame].push_back(EventRecord("explode"));
        frames.back().push_back(EndRecord());
        return frames;
    }

    // A loaded boss on the board at the point, standing still, the level's
    // boss.
    SampleBoss* AddBoss(float x, float y, std::vector<int>* deletedIds = nullptr)
    {
        auto* boss = new SampleBoss(deletedIds);
        boss->Load();
        boss->SetPosXY(x, y);
        boss->AddGameFlags(AppLib::GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(boss, true);
        boss->positions.clear();
        return boss;
    }
    // The board is on its last wave (wave 3 of 3), or the one before, with
    // the counts given: what the mini-bosses wait for.
    void SetLastWave(bool last, int toSpawn, int members)
    {
        board.mLastWaveNum = 3;
        board.SetWaveNum(last ? 3 : 2);
        board.mSubsToSpawn = toSpawn;
        board.mActiveWaveMemberCount = members;
    }
    // The player's object on the board at the point, alive.
    TestPlayer* AddPlayer(float x, float y, int hitPoints = 30)
    {
        TestPlayer* player = AddTestPlayer(board, x, y);
        player->SetHitPoints(hitPoints);
        return player;
    }
    // The sounds of the id played, oldest first.
    std::vector<SoundCall> SoundsOf(int id)
    {
        std::vector<SoundCall> found;
        for (const SoundCall& call : world.Sounds()) {
            if (call.id == id)
                found.push_back(call);
        }
        return found;
    }
    // The objects of the board (joined or waiting) of class T.
    template <typename T> std::vector<T*> OnBoard() { return ObjectsOnBoard<T>(board); }
    // The objects of class T on the given particle layer, joined or
    // waiting, T itself and not a kind of it.
    template <typename T> std::vector<T*> ParticlesOf(int layer) { return ParticlesOfClass<T>(board, layer); }
};

