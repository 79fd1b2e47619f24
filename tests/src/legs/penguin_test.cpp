// The firefly and penguin limbs and their shots: the limbs' sounds and
// shots, the ice's freeze before its hit, and the firefly's reveal of
// cloaked objects, by its light and by its hit.

#include "src/legs/penguin.h"

#include "limb_fixture.h"
#include "src/contact.h"
#include "src/legs/firefly.h"
#include "src/playerprofile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Firefly;
using AppLib::FireflyLeg;
using AppLib::GameObject;
using AppLib::Ice;
using AppLib::PenguinLeg;
using AppLib::SnakeLeg;

// An enemy that notes, at each hit, whether its decloak had begun.
class Cloakable : public ProbeObject {
public:
    // Records whether the decloak had begun before the hit is passed on, so tests can tell whether
    // the reveal came first.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override
    {
        decloakingAtHit.push_back(IsDecloaking());
        ProbeObject::TakeHit(attacker, damage, x, y);
    }
    std::vector<bool> decloakingAtHit;
};

class SparklingShotTest : public LimbKindTest {
protected:
    // Builds a shot by its registered class name, places it and adds it to the board, so it gets
    // the attributes the class gives it.
    template <typename Shot> Shot* Make(const std::string& className, Vec2 at)
    {
        auto* shot = dynamic_cast<Shot*>(AppLib::GetObjectFactory().CreateObjectByName(className, true, false));
        shot->SetPos(at);
        board.AddObject(shot, true);
        return shot;
    }

    Cloakable* Target(Vec2 at, uint32_t extraFlags = 0)
    {
        auto* target = new Cloakable();
        // Extra flags (cloaked, wall) are added to the enemy flag; the radius of 5 keeps the
        // target's own reach small.
        target->mFlags = GameObject::FLAG_ENEMY | extraFlags;
        target->SetCollideFlags(0x6, true);
        target->SetRadius(5);
        target->SetPos(at);
        board.AddObject(target, true);
        return target;
    }

    // Calls DoDamage with a contact at the target's own position, skipping any collision search.
    void Hit(GameObject& shot, GameObject& target)
    {
        AppLib::Contact contact;
        contact.x = target.GetPos().x;
        contact.y = target.GetPos().y;
        contact.other = &target;
        shot.DoDamage(contact);
    }

    size_t Played(const std::string& sound) { return SoundsOf({ sound }).size(); }
};

TEST_F(SparklingShotTest, TheFireflyAndPenguinLimbsSpitTheirShotsWithTheirOwnSounds)
{
    const struct {
        const char* name;
        const char* anim;
        const char* shot;
        std::vector<std::string> sounds;
    } kinds[] = {
        { "FireflyLeg", "images/krel/legs/firefly_shoot.m5k", "Firefly", { "sounds/firefly_shoot" } },
        { "PenguinLeg", "images/krel/legs/tentacle_penguin.m5k", "Ice",
            { "sounds/penguin_shoot", "sounds/penguin_shoot2" } },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto* limb = AddLimb<SnakeLeg>(kind.name);
        ASSERT_NE(limb, nullptr);
        EXPECT_EQ(limb->GetAnim()->mName, kind.anim);
        // Both limbs share the rate and roll settings below and cannot collide themselves; they
        // differ only in animation, shot class and sounds.
        EXPECT_EQ(limb->mShotClassName, kind.shot);
        EXPECT_FLOAT_EQ(limb->mAttackRate, 0.2f);
        EXPECT_FLOAT_EQ(limb->mRollScaleFactor, 0.6f);
        EXPECT_FLOAT_EQ(limb->mRollScaleHead, 0.75f);
        EXPECT_FALSE(limb->CanCollide(false));
        GameObject* shot = limb->Fire();
        ASSERT_NE(shot, nullptr);
        // Fired from the limb the shot deals 20, although an Ice made alone deals 10, as the next
        // test shows.
        EXPECT_EQ(shot->GetDamage(), 20) << "the limb's shot damage";
        // Exactly one of the kind's sounds plays per shot, with a pitch between -3 and 3.
        const std::vector<SoundCall> sounds = SoundsOf(kind.sounds);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_GE(sounds[0].pitch, -3.0f);
        EXPECT_LE(sounds[0].pitch, 3.0f);
    }
    // Neither limb plays any of the four venom sounds.
    EXPECT_TRUE(SoundsOf({ "SOUND_VENOM", "SOUND_VENOM2", "SOUND_VENOM3", "SOUND_VENOM4" }).empty())
        << "no hiss";
}

TEST_F(SparklingShotTest, IceFreezesWhatItHitsBeforeTheBlowButNotBuildings)
{
    auto* ice = Make<Ice>("Ice", { 300, 400 });
    EXPECT_EQ(ice->GetDamage(), 10);
    EXPECT_FLOAT_EQ(ice->mLifetime, 40.0f / 60.0f);
    EXPECT_EQ(ice->mCollideFlags, 0x1u);
    EXPECT_EQ(ice->mDamageFlags, 0x1u);

    Cloakable* enemy = Target({ 320, 400 });
    Hit(*ice, *enemy);
    EXPECT_FLOAT_EQ(enemy->mFreezeTime, 6.6666665f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].damage, 10);
    EXPECT_EQ(Played("SOUND_FREEZE"), 1u);

    // Frozen already: the time is renewed without a second sound.
    enemy->mFreezeTime = 1.0f;
    // Clearing the cooldowns lets the same ice hit the same enemy again at once.
    enemy->mHitCooldowns.clear();
    Hit(*ice, *enemy);
    EXPECT_FLOAT_EQ(enemy->mFreezeTime, 6.6666665f);
    EXPECT_EQ(enemy->hits.size(), 2u);
    EXPECT_EQ(Played("SOUND_FREEZE"), 1u);

    // A target flagged FLAG_WALL still takes the hit but is not frozen.
    Cloakable* building = Target({ 340, 400 }, GameObject::FLAG_WALL);
    Hit(*ice, *building);
    EXPECT_EQ(building->mFreezeTime, 0.0f);
    EXPECT_EQ(building->hits.size(), 1u);
}

TEST_F(SparklingShotTest, AFireflyRevealsACloakedEnemyInItsLightOnceWithoutTouchingIt)
{
    auto* firefly = Make<Firefly>("Firefly", { 300, 400 });
    // Zero speed keeps the firefly in place, so the near target stays 60 away and the far one 70.
    firefly->SetSpeed(0);
    firefly->SetTargetSpeed(0);
    EXPECT_EQ(firefly->mCollideFlags, 0x101u);
    EXPECT_FLOAT_EQ(firefly->mLitRadius, kFireflyLitRadius);
    Cloakable* near = Target({ 360, 400 }, GameObject::FLAG_CLOAKED);
    Cloakable* far = Target({ 370, 400 }, GameObject::FLAG_CLOAKED);
    // With medals unlocked, the reveal is counted in the "medal_reveals" stat.
    world.Profile().SetBool("medalsunlocked", true);
    const int revealsBefore = world.app->mProfile->GetMedalStat("medal_reveals");

    // Two updates: the second must not reveal again or play a second sound, because the target is
    // already decloaking.
    firefly->Update();
    firefly->Update();

    EXPECT_TRUE(near->IsDecloaking());
    EXPECT_FALSE(far->IsDecloaking()) << "beyond the light's radius and its own";
    EXPECT_TRUE(near->hits.empty());
    EXPECT_EQ(Played("SOUND_DECLOAK"), 1u) << "once per cloak";
    EXPECT_EQ(world.app->mProfile->GetMedalStat("medal_reveals"), revealsBefore + 1);
    // After the reveal the firefly is no longer lit, and its collision radius is back below the
    // lit radius.
    EXPECT_FALSE(firefly->mLit);
    EXPECT_EQ(firefly->GetCollisionType(), GameObject::COLLISION_RADIAL);
    EXPECT_LT(firefly->GetCollisionRadius(), kFireflyLitRadius) << "lit only while revealing";
}

TEST_F(SparklingShotTest, AFireflyHittingACloakedEnemyRevealsItBeforeTheBlow)
{
    auto* firefly = Make<Firefly>("Firefly", { 300, 400 });
    Cloakable* cloaked = Target({ 310, 400 }, GameObject::FLAG_CLOAKED);
    Cloakable* plain = Target({ 320, 400 });
    Hit(*firefly, *cloaked);
    Hit(*firefly, *plain);
    // The cloaked target was already decloaking when its hit arrived; the plain target was not,
    // and only one decloak sound plays.
    EXPECT_EQ(cloaked->decloakingAtHit, std::vector<bool> { true });
    EXPECT_EQ(cloaked->hits[0].damage, 20);
    EXPECT_EQ(plain->decloakingAtHit, std::vector<bool> { false });
    EXPECT_EQ(Played("SOUND_DECLOAK"), 1u);
}

} // namespace
