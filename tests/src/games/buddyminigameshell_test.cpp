// The shell pickup: its kinds and anims, its sparkles (one or two bursts'
// worth every 0.04 s, each with a half-size twin, drifting with the shell,
// freed with it), and its debris when anything but the player ends it.

#include "minigame_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace TEST_FILE_SCOPE {

using AppLib::Particle;
using AppLib::ShellMine;

class ShellMineTest : public MinigameTest {
protected:
    // Sparkles are held in two lists, live and pending, and both are joined so a new burst is
    // counted before the pending ones move over.
    static std::vector<Particle*> Sparkles(ShellMine& shell)
    {
        std::vector<Particle*> all = shell.mParticles.mParticles;
        all.insert(all.end(), shell.mParticles.mPending.begin(), shell.mParticles.mPending.end());
        return all;
    }
};

TEST_F(ShellMineTest, TheKindPicksTheAnimAndAnyOtherCodeKeepsIt)
{
    struct Row {
        int code;
        const char* anim;
    };
    // Codes 7, 8 and 9 pick the silver, gold and blue shell, and each sets the loot to that code.
    for (const Row& row : { Row { 7, "silvershell" }, Row { 8, "goldshell" }, Row { 9, "blueshell" } }) {
        ShellMine* shell = MakeShell(row.code);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->mLootKinds, std::vector<int> { row.code });
        EXPECT_EQ(shell->GetAnim()->mName, std::string("images/minigames/") + row.anim + "_powerup.m5k");
    }
    ShellMine* shell = MakeShell(8);
    // A code outside 7 to 9 still sets the loot, but the shell keeps the gold animation it already
    // had.
    shell->SetShellKind(3);
    EXPECT_EQ(shell->mLootKinds, std::vector<int> { 3 });
    EXPECT_EQ(shell->GetAnim()->mName, "images/minigames/goldshell_powerup.m5k");
}

TEST_F(ShellMineTest, SparklesComeInTwinnedBurstsEveryFourHundredthsAndDriftWithTheShell)
{
    ShellMine* shell = MakeShell(9);
    ASSERT_NE(shell, nullptr);
    // A target speed of 2 lets the test check that sparkles fall with the shell, at 2 ± 0.5.
    shell->SetTargetSpeed(2.0f);
    std::set<size_t> burstSizes;
    size_t seen = 0;
    for (int update = 1; update <= 16; ++update) {
        shell->Update();
        const std::vector<Particle*> sparkles = Sparkles(*shell);
        // Bursts come on updates 1, 5, 9 and 13, every fourth update, which is 0.04 s at 0.01 s an
        // update.
        const bool burst = update % 4 == 1;
        if (!burst)
            continue;
        ASSERT_GT(sparkles.size(), seen) << "a burst on update " << update;
        const size_t made = sparkles.size() - seen;
        burstSizes.insert(made);
        // Each burst is walked as sparkle–twin pairs, from where the last burst ended.
        for (size_t i = seen; i + 1 < sparkles.size(); i += 2) {
            Particle& sparkle = *sparkles[i];
            Particle& twin = *sparkles[i + 1];
            EXPECT_TRUE(sparkle.mAdditive && twin.mAdditive);
            EXPECT_NEAR(twin.mScale.x, sparkle.mScale.x * 0.5f, 0.03f) << "a half-size twin";
            EXPECT_EQ(sparkle.GetZOrder(), shell->GetZOrder() - 1);
            EXPECT_LE(sparkle.mVelocity.y, 2.0f + 0.5f + 1e-4f);
            EXPECT_GE(sparkle.mVelocity.y, 2.0f - 0.5f - 1e-4f) << "falls with the shell";
        }
        // The count is taken again after the checks, so the next burst is measured only from here.
        seen = Sparkles(*shell).size();
    }
    // A burst is one pair or two, so each burst adds 2 or 4 particles.
    EXPECT_TRUE(burstSizes.count(2) || burstSizes.count(4));
    for (size_t size : burstSizes)
        EXPECT_TRUE(size == 2 || size == 4) << size;
    // The shell deletes the sparkles it holds (the sanitizer watches).
    board.RemoveObject(shell);
    delete shell;
}

} // namespace
