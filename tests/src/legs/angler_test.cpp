// The angler limb: the cloaked enemies it reveals, what it leaves alone,
// the hits it ignores and the parts of its lure that glow.

#include "src/legs/angler.h"

#include "appframework/animlib/anim.h"
#include "melee_limb_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::Angler;
using AppLib::GameObject;

// Medals are unlocked in the profile before each test, and the reveal test reads the profile's
// "medal_reveals" count.
class AnglerTest : public MeleeLimbTest {
protected:
    AnglerTest() { world.Profile().SetBool("medalsunlocked", true); }

    // The angler is made by its class name through the fixture's AddLimb, so a null result means
    // the name did not make an Angler.
    Angler* AddAngler() { return AddLimb<Angler>("Angler", { 150, 0 }); }
};

TEST_F(AnglerTest, AnAnglerIsMadeByNameSeeingCloakedObjectsAndDamagingNothing)
{
    Angler* angler = AddAngler();
    ASSERT_NE(angler, nullptr);
    EXPECT_EQ(angler->GetDamage(), 0);
    EXPECT_EQ(angler->mCollideFlags, 0u);
    // The damage mask is exactly the cloaked bit and nothing else, so the angler's contacts can
    // only affect cloaked objects.
    EXPECT_EQ(angler->mDamageFlags, static_cast<uint32_t>(GameObject::FLAG_CLOAKED));
    EXPECT_TRUE(angler->CanSeeCloaked());
    EXPECT_TRUE(angler->mFlags & GameObject::FLAG_ALL_CONTACTS);
    EXPECT_EQ(angler->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(angler->GetAnim()->IsLooping());
    // The idle loop's speed is checked against a range, from 0.5 to 1.15, rather than one fixed
    // value.
    EXPECT_GE(angler->GetAnim()->mSpeed, 0.5f);
    EXPECT_LE(angler->GetAnim()->mSpeed, 1.15f);
    EXPECT_FLOAT_EQ(angler->GetPreviewScale().x, 0.9f);
}

TEST_F(AnglerTest, ATouchingCloakedEnemyIsRevealedOnceWithItsSoundAndMedalCount)
{
    // Only the first row reveals: an enemy already fading in, an uncloaked enemy, a grounded
    // angler and a shocked angler each produce no sound and no medal.
    const struct {
        const char* name;
        bool cloaked;
        bool decloaking;
        bool grounded;
        bool shocked;
        bool revealed;
    } cases[] = {
        { "cloaked", true, false, false, false, true },
        { "already fading in", true, true, false, false, false },
        { "plain", false, false, false, false, false },
        { "grounded angler", true, false, true, false, false },
        { "shocked angler", true, false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is reset for each case so that the expected 0 or 1 belongs to this case alone.
        world.Profile().SetInt("medal_reveals", 0);
        Angler* angler = AddAngler();
        TestEnemy* enemy = AddEnemy({ 650, 300 });
        if (c.cloaked)
            enemy->Cloak();
        if (c.decloaking)
            enemy->Decloak(false, false, false);
        angler->mGrounded = c.grounded;
        angler->mShockTime = c.shocked ? 1.0f : 0.0f;
        // The sound count is taken before the updates, so the difference counts only this case's
        // decloak sound.
        const int sounds = Played("SOUND_DECLOAK");

        world.Update(2);

        EXPECT_EQ(Played("SOUND_DECLOAK") - sounds, c.revealed ? 1 : 0);
        EXPECT_EQ(world.Profile().GetInt("medal_reveals", 0), c.revealed ? 1 : 0);
        // The enemy is decloaking either because the angler revealed it or because the case
        // started it fading in.
        EXPECT_EQ(enemy->IsDecloaking(), c.revealed || c.decloaking);
        EXPECT_EQ(enemy->GetHitPoints(), 100);
        // The head and enemy are marked dead and one more update runs, so the next case starts
        // with its own angler and enemy.
        head->SetDead(true);
        enemy->SetDead(true);
        world.Update();
    }
}

TEST_F(AnglerTest, HitsNeverCostTheAngler)
{
    Angler* angler = AddAngler();
    TestEnemy* enemy = AddEnemy({ 650, 300 });
    enemy->SetDamage(50);
    world.Update(3);
    const int before = angler->GetHitPoints();
    // A hit for 50 leaves the hit points unchanged.
    angler->TakeHit(enemy, 50, 650, 300);
    EXPECT_EQ(angler->GetHitPoints(), before);
    EXPECT_FALSE(angler->CanBeHitBy(enemy));
    EXPECT_FALSE(angler->CanBeHitBy(nullptr));
    // Cloaking the enemy makes CanBeHitBy flip to true, matching the angler's cloaked-only damage
    // mask.
    enemy->Cloak();
    EXPECT_TRUE(angler->CanBeHitBy(enemy));
}

// Only names that start with the lowercase prefix "light" switch the mode, so "xlight" and "Light"
// stay at 0.
TEST_F(AnglerTest, PlacementsWhoseNamesBeginWithLightAreDrawnAdditively)
{
    Angler* angler = AddAngler();
    IGraphicsDevice* device = world.fakes.system.GetGraphicsDevice();
    const struct {
        const char* name;
        int mode;
    } cases[] = { { "light", 1 }, { "lightbulb2", 1 }, { "xlight", 0 }, { "Light", 0 }, { "separator", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is reset to 0 for each case, so a 1 can only come from BeginNamedDraw.
        device->SetDrawMode(0);
        AnimLib::AnimCallbackInfo info;
        info.name = c.name;
        angler->BeginNamedDraw(device, &info);
        EXPECT_EQ(device->GetDrawMode(), c.mode);
        angler->EndNamedDraw(device, &info);
        // EndNamedDraw puts the mode back to 0 whatever the name was.
        EXPECT_EQ(device->GetDrawMode(), 0);
    }
}

} // namespace
