// The minigames' falling objects leaving the board: each of the six kinds
// stays at exactly nine tenths of the board's height and leaves on the
// first update below it, without a sound; hazards leave no loot, pickups
// drop nothing, and a shell breaks into debris that fades four times as
// fast.

#include "minigame_fixture.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

constexpr int kSmokeLayer = 35;

class FallOffTest : public MinigameTest {
};

TEST_F(FallOffTest, EveryKindStaysAtNineTenthsAndLeavesQuietlyBelow)
{
    struct Row {
        const char* className;
        bool pickup;
        bool breaks;
    };
    const Row rows[] = {
        { "MineFalling", false, false },
        { "ZapperSection", false, false },
        { "HomingMissile", false, false },
        { "HeartPowerupMine", true, false },
        { "EnergyPowerupMine", true, false },
        { "ShellMine", true, true },
    };
    const float edge = 0.9f * static_cast<float>(board.mHeight);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        GameObject* object = Make<GameObject>(row.className, 500, edge);
        ASSERT_NE(object, nullptr);
        if (auto* shell = dynamic_cast<AppLib::ShellMine*>(object))
            shell->SetShellKind(8);
        object->mSpeed = 0;
        object->mTargetSpeed = 0;
        object->mLootKinds = { 8 };
        const size_t sounds = world.Sounds().size();
        const size_t debris = Layer(kSmokeLayer).size();

        object->Update();
        EXPECT_FALSE(object->IsDead()) << "exactly at nine tenths";
        object->SetPosXY(500, edge + 0.01f);
        object->Update();
        EXPECT_TRUE(object->IsDead());
        EXPECT_TRUE(object->mLootKinds.empty()) << "nothing to drop";
        EXPECT_EQ(world.Sounds().size(), sounds) << "silent";

        const std::vector<AppLib::Particle*> pieces = Layer(kSmokeLayer);
        if (!row.breaks) {
            EXPECT_EQ(pieces.size(), debris);
            continue;
        }
        const size_t made = pieces.size() - debris;
        EXPECT_GE(made, 4u);
        EXPECT_LE(made, 6u);
        for (size_t i = debris; i < pieces.size(); ++i) {
            EXPECT_LE(pieces[i]->mAlphaRate, -0.0018f * 4.0f + 1e-6f);
            EXPECT_GE(pieces[i]->mAlphaRate, -0.0035f * 4.0f - 1e-6f);
        }
    }
}

} // namespace
