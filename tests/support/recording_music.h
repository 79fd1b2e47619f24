#pragma once

#include "appframework/musicinterface.h"
#include "support/fake_sound.h"

#include <string>
#include <vector>

// One call a RecordingMusic received: the operation's name (as in
// MusicInterface), the song id (-1 when the operation takes none) and its
// number (mode, volume or fade step; 0 when it takes none).
struct MusicCall {
    std::string op;
    int id = -1;
    double value = 0.0;
    bool operator==(const MusicCall& other) const
    {
        return op == other.op && id == other.id && value == other.value;
    }
};

// A music interface that plays nothing and records the calls the game
// makes; LoadMusic gives the ids 1, 2, 3, ... in turn, or fails when told.
// Main thread only: no music thread runs.
class RecordingMusic : public AppLib::MusicInterface {
public:
    RecordingMusic()
        : MusicInterface(&mSound, nullptr, Streaming::Manual)
    {
    }

    bool LoadMusic(int& id, const std::string& path, bool forceNew) override
    {
        id = failLoads ? -1 : ++mLastId;
        calls.push_back({ "LoadMusic " + path + (forceNew ? " new" : ""), id, 0.0 });
        return !failLoads;
    }
    void PlayMusic(int id, int mode, bool loop, uint32_t) override
    {
        calls.push_back({ loop ? "PlayMusic loop" : "PlayMusic", id, static_cast<double>(mode) });
    }
    void StopMusic(int id) override { calls.push_back({ "StopMusic", id, 0.0 }); }
    void StopAllMusic() override { calls.push_back({ "StopAllMusic", -1, 0.0 }); }
    void UnloadMusic(int id) override { calls.push_back({ "UnloadMusic", id, 0.0 }); }
    void PauseAllMusic() override { calls.push_back({ "PauseAllMusic", -1, 0.0 }); }
    void ResumeAllMusic() override { calls.push_back({ "ResumeAllMusic", -1, 0.0 }); }
    void FadeOut(int id, uint32_t, double speed) override { calls.push_back({ "FadeOut", id, speed }); }
    void FadeOutAll(uint32_t, double speed) override { calls.push_back({ "FadeOutAll", -1, speed }); }
    void SetVolume(double volume) override { calls.push_back({ "SetVolume", -1, volume }); }

    // The calls of the operation, in order.
    std::vector<MusicCall> CallsOf(const std::string& op) const
    {
        std::vector<MusicCall> found;
        for (const MusicCall& call : calls) {
            if (call.op == op)
                found.push_back(call);
        }
        return found;
    }

    std::vector<MusicCall> calls;
    // While set, every song fails to load (its id is -1).
    bool failLoads = false;

private:
    FakeSoundManager mSound;
    int mLastId = 0;
};
