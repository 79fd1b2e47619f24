/*
 * Checks the two blast types: which anim each picks, their draw layer, and that each dies when its
 * anim finishes, counted against the fixture's kBlastFrames.
 */
#include "src/creditsexplosion.h"

#include "credits_fixture.h"
#include "src/creditssmallexplosion.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

TEST_F(CreditsTest, ExplosionsPlayTheirAnimOnceAndDieAtItsEnd)
{
    CreditsExplosion big;
    CreditsSmallExplosion small;
    EXPECT_EQ(big.GetAnim()->mName, "images/explosion/daddy_explosion");
    EXPECT_EQ(small.GetAnim()->mName.rfind("images/explosion/explosion_rich", 0), 0u);
    for (GameObject* blast : { static_cast<GameObject*>(&big), static_cast<GameObject*>(&small) }) {
        EXPECT_EQ(blast->GetZOrder(), 30);
        // On its first frame when made; its last frame ends it.
        for (int i = 0; i < CreditsWorld::kBlastFrames - 2; ++i)
            blast->Update();
        EXPECT_FALSE(blast->IsDead());
        blast->Update();
        EXPECT_TRUE(blast->IsDead());
    }
}

TEST_F(CreditsTest, SmallExplosionsTakeEitherRichAnim)
{
    bool plain = false;
    bool second = false;
    // Forty tries make it very likely that both random choices appear.
    for (int i = 0; i < 40; ++i) {
        CreditsSmallExplosion blast;
        plain |= blast.GetAnim()->mName == "images/explosion/explosion_rich";
        second |= blast.GetAnim()->mName == "images/explosion/explosion_rich2";
    }
    EXPECT_TRUE(plain && second);
}

} // namespace
