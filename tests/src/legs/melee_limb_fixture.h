#pragma once

// The world of the melee limbs' tests (pelican, sawshark, lobster, crab,
// angler, t-rex, snapping turtle): the limb world with these kinds' anims
// and sounds filed, and enemies to feed them.

#include "limb_fixture.h"
#include "support/board_fixture.h"

#include <map>
#include <string>
#include <vector>

// The class of the enemies the tests feed the pelican, and the anim they
// wear (kSnackFrames frames of a kSnackSize square about its centre).
constexpr const char* kSnackClass = "testsnack";
constexpr const char* kSnackAnim = "images/test/snack.m5k";
constexpr int kSnackFrames = 4;
constexpr int kSnackSize = 40;

class MeleeLimbTest : public LimbKindTest {
protected:
    MeleeLimbTest()
    {
        MeleeAnims();
        for (const auto& [name, id] : MeleeSoundIds())
            world.resources->AddLoadedSound(name, id);
    }
    // The board's objects go while the lists they write to are there.
    ~MeleeLimbTest() override { world.DeleteBoard(); }

    static const std::map<std::string, int>& MeleeSoundIds()
    {
        static const std::map<std::string, int> ids = { { "SOUND_CHOMP", 401 }, { "SOUND_SPIT", 402 },
            { "SOUND_CHAINSAW_START", 403 }, { "SOUND_CHAINSAW_LOOP", 404 }, { "SOUND_LOBSTER_SNAP", 405 },
            { "SOUND_TURTLE_SNAP", 406 } };
        return ids;
    }

    // The plays of the sound asked for since the world began.
    int Played(const std::string& name)
    {
        const auto own = MeleeSoundIds().find(name);
        return world.PlayedCount(own != MeleeSoundIds().end() ? own->second : SoundIds().at(name));
    }

    // An enemy of the snack class that notes its death and its deletion
    // in the fixture's lists.
    class Snack : public TestEnemy {
    public:
        Snack(std::vector<int>* deletedIds, std::vector<int>* diedIds)
            : TestEnemy(deletedIds)
            , mDiedIds(diedIds)
        {
        }
        void Die(AppLib::GameObject* killer) override
        {
            mDiedIds->push_back(mId);
            TestEnemy::Die(killer);
        }

    private:
        std::vector<int>* mDiedIds;
    };

    // An enemy of the snack class on the board (waiting to join) at the
    // point: a circle of the radius with the hit points, wearing the snack
    // anim.
    TestEnemy* AddEnemy(Vec2 at, float radius = 20.0f, int hitPoints = 100)
    {
        auto* enemy = new Snack(&deletedIds, &diedIds);
        enemy->mClassName = kSnackClass;
        enemy->SetAnimByName(kSnackAnim);
        enemy->SetHitPoints(hitPoints);
        enemy->SetPos(at);
        enemy->SetRadius(radius);
        board.AddObject(enemy, true);
        return enemy;
    }

    Image snackPicture { world.fakes.system.GetGraphicsDevice() };
    // The ids of the snacks deleted, and of those that died, oldest first.
    std::vector<int> deletedIds;
    std::vector<int> diedIds;

private:
    // Frames each with the "tip" marker at (kLimbLength, 0).
    static std::vector<AnimLib::AnimFrame> Tipped(int count)
    {
        std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(MarkerRecord("tip", kLimbLength, 0));
        return frames;
    }

    // The kinds' labels, without frame events (the tests raise them).
    void MeleeAnims()
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        world.AddAnim("images/krel/legs/pelican.m5k",
            MakeBakedTemplate(Tipped(14),
                Labels { { "idle", { 0, 4 } }, { "eat", { 4, 4 } }, { "eat idle", { 8, 2 } }, { "fire", { 10, 4 } } }));
        world.AddAnim("images/krel/legs/tentacle_sawfish.m5k",
            MakeBakedTemplate(
                Tipped(10), Labels { { "idle", { 0, 4 } }, { "attack", { 4, 4 } }, { "ground", { 8, 2 } } }));
        for (const char* pincer : { "tentacle_lobster_pinch", "crab" }) {
            world.AddAnim(std::string("images/krel/legs/") + pincer + ".m5k",
                MakeBakedTemplate(Tipped(8), Labels { { "idle", { 0, 4 } }, { "fire", { 4, 4 } } }));
        }
        world.AddAnim("images/krel/legs/t_rex.m5k",
            MakeBakedTemplate(Tipped(8), Labels { { "idle", { 0, 4 } }, { "fire", { 4, 4 } } }));
        world.AddAnim("images/krel/legs/tentacle_snappingturtle.m5k",
            MakeBakedTemplate(Tipped(30),
                Labels { { "idle", { 0, 4 } }, { "pre chomp", { 4, 3 } }, { "chomp", { 7, 4 } },
                    { "appear", { 11, 3 } }, { "hide", { 14, 3 } }, { "hide idle", { 17, 4 } }, { "hit", { 21, 3 } },
                    { "ground", { 24, 6 } } }));
        world.AddAnim("images/krel/legs/tentacle_angler.m5k",
            MakeBakedTemplate(Tipped(4), Labels { { "idle", { 0, 4 } } }));
        const std::vector<uint32_t> pixels(kSnackSize * kSnackSize, 0xFF808080);
        snackPicture.SetBits(pixels.data(), kSnackSize, kSnackSize, false);
        std::vector<AnimLib::AnimFrame> snack(kSnackFrames);
        for (AnimLib::AnimFrame& frame : snack) {
            frame.push_back(ImageRecord(&snackPicture, -kSnackSize / 2.0f, -kSnackSize / 2.0f));
            frame.push_back(MarkerRecord("center", 0, 0));
        }
        world.AddAnim(kSnackAnim, MakeBakedTemplate(std::move(snack), Labels { { "idle", { 0, kSnackFrames } } }));
    }
};
