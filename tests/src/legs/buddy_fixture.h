#pragma once

// The world of the buddy tests: a board (1024 x 768, 0.01 s steps) whose
// anim cache holds the puffer's anim with every label it plays (three
// frames each at 60 frames a second, the "bubble" and "zzz" objects in
// every frame, the event "attack" in the blow-up's middle frame) and its
// sleep marks, whose resources hold the buddy sounds, and a head (a plain
// player object) that a buddy can be attached to. The other kinds' tests
// add their anims built the same way (BuddyTemplate).

#include "src/legs/pufferbuddy.h"
#include "src/vehicles/jellyshock.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

constexpr int kPuffSound = 501;
constexpr int kRechargeSound = 502;
constexpr int kHurtSound = 503;
// The layer buddies and their sparkles are drawn on.
constexpr int kBuddyLayer = 34;
constexpr const char* kPufferAnim = "images/krel/buddies/pufferbuddy.m5k";

class BuddyTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Content()
    {
        std::map<std::string, std::string> content = BoardWorld::BoardContent();
        content["images/explosion/explode_particle.png"] = BlankPng(4, 4);
        content["images/vehicles/particle_sparkle.png"] = BlankPng(4, 4);
        content["images/ui/buddyheartmeter.png"] = BlankPng(200, 60);
        content["images/minigames/eelbuddy_icon.png"] = BlankPng(40, 30);
        return content;
    }

    BuddyTest()
        : BuddyTest(Content())
    {
    }
    // The buddy world over the archive's files (Content() and more).
    explicit BuddyTest(const std::map<std::string, std::string>& content)
        : world(content)
    {
        world.AddAnim(kPufferAnim, PufferTemplate());
        world.AddAnim("images/krel/buddies/puffer_z.m5k",
            MakeBakedTemplate({ { MarkerRecord("center", 5, 5) }, { MarkerRecord("center", 5, 5), EndRecord() } }));
        world.resources->AddLoadedSound("SOUND_PUFF", kPuffSound);
        world.resources->AddLoadedSound("sounds/buddy_recharge", kRechargeSound);
        world.resources->AddLoadedSound("SOUND_HURT", kHurtSound);
        world.SetParm("pufferbuddy", "Melee damage", "40");
    }

    // A puffer made by name, loaded, on no board and with no owner.
    AppLib::PufferBuddy* MakePuffer() { return MakeBuddy<AppLib::PufferBuddy>("PufferBuddy"); }

    // A buddy of the kind made by its class name, loaded, on no board and
    // with no owner.
    template <typename Kind> static Kind* MakeBuddy(const char* className)
    {
        AppLib::GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(className, true, false);
        auto* buddy = dynamic_cast<Kind*>(made);
        if (!buddy)
            delete made;
        return buddy;
    }

    // The buddy attached to a new head at the point, both on the board (the
    // buddy placed near its owner as it joins).
    template <typename Kind> Kind* Attached(Kind* buddy, float x = 500, float y = 400)
    {
        head = new AppLib::PlayerObject();
        head->SetPosXY(x, y);
        head->AddBuddy(buddy);
        buddy->SetOwner(head);
        board.AddObject(head, true);
        return buddy;
    }

    // The buddy as the board's own player, as in a buddy minigame: it takes
    // hits (not invulnerable) and has 60 hit points.
    template <typename Kind> Kind* AsPlayer(Kind* buddy)
    {
        buddy->SetPosXY(500, 400);
        board.AddObject(buddy, true);
        board.mPlayer = buddy;
        buddy->SetInvulnerable(false);
        buddy->SetHitPoints(60);
        return buddy;
    }

    // A puffer attached to a head at the point, both on the board (the
    // buddy placed near its owner as it joins).
    AppLib::PufferBuddy* AttachedPuffer(float x = 500, float y = 400) { return Attached(MakePuffer(), x, y); }

    // A puffer that is the board's own player, as in a buddy minigame.
    AppLib::PufferBuddy* PlayerPuffer() { return AsPlayer(MakePuffer()); }

    // The particles of the layer, joined or waiting.
    std::vector<AppLib::Particle*> Layer(int layer)
    {
        const AppLib::ParticleManager& manager = board.mParticleLayers[layer];
        std::vector<AppLib::Particle*> all = manager.mParticles;
        all.insert(all.end(), manager.mPending.begin(), manager.mPending.end());
        return all;
    }

    static std::string Label(AppLib::GameObject& object) { return object.GetAnim()->GetCurrentLabel(); }

    // The "JellyShock" effects hung on the object.
    static std::vector<AppLib::JellyShock*> ShocksOn(AppLib::GameObject& object)
    {
        std::vector<AppLib::JellyShock*> shocks;
        for (AppLib::GameObject* child : object.mChildren) {
            if (auto* shock = dynamic_cast<AppLib::JellyShock*>(child))
                shocks.push_back(shock);
        }
        return shocks;
    }

    // Runs the buddy's own updates until the condition holds, at most the
    // count; the updates it took, or -1.
    template <typename Condition> static int UpdateUntil(AppLib::GameObject& buddy, Condition done, int most = 500)
    {
        for (int i = 1; i <= most; ++i) {
            buddy.Update();
            if (done())
                return i;
        }
        return -1;
    }

    BoardWorld world { Content() };
    TestBoard& board = *world.board;
    AppLib::PlayerObject* head = nullptr;

private:
    static std::unique_ptr<AnimLib::Anim> PufferTemplate()
    {
        return BuddyTemplate({ "swimleft", "swimright", "sleep_left", "sleep_right", "turnleft", "turnright",
                                 "sleep_turnleft", "sleep_turnright", "blowup", "shrink", "shakeleft", "shakeright",
                                 "death_left", "death_right" },
            "blowup");
    }

protected:
    // A buddy's anim: every label three frames long, with the "bubble" and
    // "zzz" objects in every frame and the event "attack" in the middle
    // frame of the attack label.
    static std::unique_ptr<AnimLib::Anim> BuddyTemplate(
        const std::vector<std::string>& labels, const std::string& attackLabel = "")
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const std::string& label : labels) {
            ranges[label] = { static_cast<uint16_t>(frames.size()), 3 };
            for (int frame = 0; frame < 3; ++frame) {
                AnimLib::AnimFrame records { MarkerRecord("bubble", 0, 0), MarkerRecord("zzz", 10, -30) };
                if (frame == 1 && label == attackLabel)
                    records.push_back(EventRecord("attack"));
                if (frame == 2)
                    records.push_back(EndRecord());
                frames.push_back(records);
            }
        }
        return MakeBakedTemplate(std::move(frames), std::move(ranges));
    }
};
