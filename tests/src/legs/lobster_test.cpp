// The jaw limbs (lobster, crab and t-rex): the jaw's snap and unclamp,
// each enemy at the tip hit once per snap, and the snaps that hit nothing.

#include "src/legs/lobster.h"

#include "appframework/textutil.h"
#include "melee_limb_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::LobsterLeg;

// The limb's tip, with the limb 150 to the right of its head.
constexpr Vec2 kTip = { 750, 300 };

// A kind of jaw: its class, anim file, ground offset and snap pitch range.
struct JawKind {
    // The name the object factory is asked for; animFile is the lower-cased file name that the
    // made limb's anim must report, since the test lowers the anim's name before comparing.
    const char* className;
    const char* animFile;
    // The limb's mGroundOffset once the board has updated it. The pitch pair bounds the pitch of
    // the snap sound at both ends, inclusive.
    float groundOffset;
    float pitchLow;
    float pitchHigh;
};

std::ostream& operator<<(std::ostream& out, const JawKind& kind)
{
    // Lets gtest name each instance of the suite by its class in test names and failure messages.
    return out << kind.className;
}

// Each TEST_P runs once for every JawKind listed in the instantiation at the end of the file.
// MeleeLimbTest files the pincer, crab and t-rex anims and the snap sound, and supplies AddEnemy
// and Played.
class LobsterTest : public MeleeLimbTest, public ::testing::WithParamInterface<JawKind> {
protected:
    // A pincer between snaps (a new one is open from the start).
    LobsterLeg* AddPincer()
    {
        // Head at (500, 300), plus the offset of 150, plus the anims' tip marker at kLimbLength
        // 100, puts the tip at kTip (750, 300).
        LobsterLeg* limb = AddLimb<LobsterLeg>(GetParam().className, { 150, 0 });
        // The unclamp event puts the pincer in its between-snaps state. A null limb, when the
        // class makes no LobsterLeg, is handed back for the test's ASSERT to catch.
        if (limb)
            Unclamp(*limb);
        return limb;
    }

    // The tests' anims carry no frame events, so "snap" and "unclamp" are raised by hand on the
    // limb's current anim.
    void Snap(LobsterLeg& limb) { limb.AnimEvent(limb.GetAnim(), "snap"); }
    void Unclamp(LobsterLeg& limb) { limb.AnimEvent(limb.GetAnim(), "unclamp"); }
};

TEST_P(LobsterTest, APincerIsMadeByNameWithItsAnimAndDefaults)
{
    LobsterLeg* limb = AddPincer();
    ASSERT_NE(limb, nullptr);
    // The lowering makes the check ignore letter case in the name the anim holds.
    EXPECT_EQ(StringToLower(limb->GetAnim()->GetName()), GetParam().animFile);
    EXPECT_EQ(limb->GetDamage(), 20);
    EXPECT_EQ(limb->mDamageInterval, 0.0f);
    EXPECT_TRUE(limb->mFlags & AppLib::GameObject::FLAG_ALL_CONTACTS);
    // A pincer makes no shot.
    EXPECT_EQ(limb->Fire(), nullptr);
    // A second pincer, never unclamped and on no board, shows the state a new one starts in; the
    // unique_ptr deletes it.
    const std::unique_ptr<AppLib::GameObject> fresh(
        AppLib::GetObjectFactory().CreateObjectByName(GetParam().className, true, false));
    EXPECT_TRUE(fresh->mCollidable) << "open until its first unclamp";
    // The ground offset and the collision centre are read only after an update has placed the limb
    // under its head.
    world.Update();
    EXPECT_FLOAT_EQ(limb->mGroundOffset, GetParam().groundOffset);
    Vec2 centre = limb->GetCollisionPos();
    EXPECT_FLOAT_EQ(centre.x, kTip.x);
    EXPECT_FLOAT_EQ(centre.y, kTip.y);
}

TEST_P(LobsterTest, EachEnemyAtTheTipIsHitOncePerSnapAllInTheSameUpdate)
{
    LobsterLeg* limb = AddPincer();
    // first and second overlap the tip (radius 20, 5 apart), while away is 200 below it and out of
    // reach.
    TestEnemy* first = AddEnemy(kTip);
    TestEnemy* second = AddEnemy({ kTip.x + 5, kTip.y });
    TestEnemy* away = AddEnemy({ kTip.x, kTip.y + 200 });
    world.Update();
    // The sound plays at the snap itself, so the pitch is read from the last sound call before any
    // update.
    Snap(*limb);
    EXPECT_EQ(Played("SOUND_LOBSTER_SNAP"), 1);
    const float pitch = world.Sounds().back().pitch;
    EXPECT_GE(pitch, GetParam().pitchLow);
    EXPECT_LE(pitch, GetParam().pitchHigh);

    // Each enemy at the tip loses the damage of 20 once: 100 to 80.
    world.Update(3);

    EXPECT_EQ(first->GetHitPoints(), 80);
    EXPECT_EQ(second->GetHitPoints(), 80);
    EXPECT_EQ(away->GetHitPoints(), 100);
    EXPECT_EQ(limb->mHitObjects.size(), 2u);
    // Held in the pincer past their hit cooldowns, they are not hit again.
    world.Update(30);
    EXPECT_EQ(first->GetHitPoints(), 80);

    // The next snap may hit them again; after "unclamp" nothing is hit.
    Snap(*limb);
    // A new snap empties the hit list, so enemies already bitten can be hit again.
    EXPECT_TRUE(limb->mHitObjects.empty());
    world.Update();
    EXPECT_EQ(first->GetHitPoints(), 60);
    // Unclamping makes the limb not collidable. Clearing the list afterwards shows that the
    // collidable flag alone keeps the held enemy from further hits.
    Unclamp(*limb);
    EXPECT_FALSE(limb->mCollidable);
    limb->mHitObjects.clear();
    world.Update(30);
    EXPECT_EQ(first->GetHitPoints(), 60);
}

TEST_P(LobsterTest, AnEnemyKilledByThePinchIsNotListed)
{
    LobsterLeg* limb = AddPincer();
    // Hit points equal to the damage, so the snap kills it, and the dead enemy is not kept in
    // mHitObjects.
    AddEnemy(kTip, 20.0f, 20);
    world.Update();
    Snap(*limb);
    world.Update();
    EXPECT_TRUE(limb->mHitObjects.empty());
}

TEST_P(LobsterTest, AGroundedOrShockedPincerSnapsButHitsNothingAndOffTheBoardASnapDoesNothing)
{
    const struct {
        const char* name;
        bool grounded;
        bool shocked;
    } cases[] = { { "grounded", true, false }, { "shocked", false, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LobsterLeg* limb = AddPincer();
        TestEnemy* enemy = AddEnemy(kTip);
        world.Update();
        // Grounded and shocked are set after the first update and before the snap, so they are in
        // force when the snap is raised.
        limb->mGrounded = c.grounded;
        limb->mShockTime = c.shocked ? 1.0f : 0.0f;
        const int snaps = Played("SOUND_LOBSTER_SNAP");
        Snap(*limb);
        world.Update();
        EXPECT_EQ(Played("SOUND_LOBSTER_SNAP"), snaps + 1);
        EXPECT_EQ(enemy->GetHitPoints(), 100);
        // Killing the head and the enemy clears them from the board, so the next case starts with
        // only its own pincer and enemy.
        head->SetDead(true);
        enemy->SetDead(true);
        world.Update();
    }

    const std::unique_ptr<AppLib::GameObject> loose(
        AppLib::GetObjectFactory().CreateObjectByName(GetParam().className, true, false));
    auto* offBoard = dynamic_cast<LobsterLeg*>(loose.get());
    ASSERT_NE(offBoard, nullptr);
    // A limb on no board: the seeded entry and the collidable flag set false show that its snap
    // leaves both unchanged and plays no sound.
    offBoard->mHitObjects.push_back(7);
    offBoard->SetCollidable(false);
    const int snaps = Played("SOUND_LOBSTER_SNAP");
    Snap(*offBoard);
    EXPECT_EQ(Played("SOUND_LOBSTER_SNAP"), snaps);
    EXPECT_EQ(offBoard->mHitObjects.size(), 1u);
    EXPECT_FALSE(offBoard->mCollidable);
}

// The t-rex snaps in a lower pitch band (-10 to -8) and sits 40 off the ground, where the two
// pincers sit 70 off it.
INSTANTIATE_TEST_SUITE_P(JawKinds, LobsterTest,
    ::testing::Values(JawKind { "LobsterLeg", "images/krel/legs/tentacle_lobster_pinch.m5k", 70.0f, -3.0f, 3.0f },
        JawKind { "CrabLeg", "images/krel/legs/crab.m5k", 70.0f, -3.0f, 3.0f },
        JawKind { "TRexLeg", "images/krel/legs/t_rex.m5k", 40.0f, -10.0f, -8.0f }));

} // namespace
