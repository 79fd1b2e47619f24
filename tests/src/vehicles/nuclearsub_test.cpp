// The nuclear blast, the nuclear sub and its balloon: the blast's reach in
// time and its one hit per object, the chain it sets off, its medal count,
// the sub's ways to go off, its bubbles and its freeze, and the balloon's
// upright picture.

#include "src/vehicles/nuclearsub.h"

#include "src/bubble.h"
#include "src/nuclearbubble.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::NuclearExplosion;
using AppLib::NuclearSub;

constexpr float kPi = static_cast<float>(M_PI);

// Frames that show nothing and carry no event, the last one ending the
// anim.
std::vector<AnimLib::AnimFrame> BlankFrames(int count)
{
    // The count must be at least one, since calling back() on an empty vector is undefined; only
    // the last frame ends the anim, so BlankFrames(60) plays 60 frames before it ends.
    std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
    frames.back().push_back(EndRecord());
    return frames;
}

// An enemy that waits no time between hits from one attacker, and has
// plenty of hit points.
class ThickSkinnedEnemy : public TestEnemy {
public:
    // A thousand hit points turn one 100-point blast hit into a plain drop from 1000 to 900 that
    // never kills the enemy.
    ThickSkinnedEnemy() { SetHitPoints(1000); }
    // With no cooldown, nothing on the victim's side stops repeated hits, so a single 100-point
    // drop shows that the blast itself holds back after the first hit.
    float GetHitCooldown() override { return 0; }
};

// Registers, by path, the anims that the blast, the sub and the balloon load, so that objects made
// by the factory find them in the test world.
class NuclearTest : public BoardTest {
protected:
    NuclearTest()
    {
        // The blast plays for a second at 60 frames a second.
        world.AddAnim("images/explosion/nuke.m5k", MakeBakedTemplate(BlankFrames(60)));
        // Frame 1 also carries an end record, so "swim" over frames 0 and 1 ends on its own, and
        // frame 2 stands alone as "freeze".
        std::vector<AnimLib::AnimFrame> sub = BlankFrames(3);
        sub[1].push_back(EndRecord());
        world.AddAnim("images/vehicles/vehicle_NukeSub.m5k",
            MakeBakedTemplate(std::move(sub), { { "swim", { 0, 2 } }, { "freeze", { 2, 1 } } }));
        world.AddAnim("images/vehicles/City_NukeBalloon.m5k", MakeBakedTemplate(BlankFrames(1)));
    }

    // Made through the object factory by name, which gives it the anim a bare new NuclearExplosion
    // lacks; it is placed before AddObject, so it enters the board at the point.
    NuclearExplosion* AddBlast(float x, float y)
    {
        auto* blast = dynamic_cast<NuclearExplosion*>(
            AppLib::GetObjectFactory().CreateObjectByName("NuclearExplosion", true, false));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_NE(blast, nullptr);
        blast->SetPosXY(x, y);
        board.AddObject(blast, true);
        return blast;
    }
    // A nuclear sub (or its balloon) standing still at the point.
    NuclearSub* AddSub(float x, float y, const char* kind = "NuclearSub")
    {
        auto* sub
            = dynamic_cast<NuclearSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(x, y);
        // Target tracking is off before the sub is added, so it cannot turn toward anything once
        // it is on the board.
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        // Angle and both speeds are reset after AddObject, undoing any heading or speed that
        // adding gave it, so the sub stays exactly at the point and contact order follows
        // placement.
        sub->SetAngle(0);
        sub->mSpeed = 0;
        sub->mTargetSpeed = 0;
        return sub;
    }
    // For objects built with new rather than by the factory; the object is placed before
    // AddObject, like the other helpers do.
    template <typename T> T* Add(T* object, float x, float y)
    {
        object->SetPosXY(x, y);
        board.AddObject(object, true);
        return object;
    }
    // The ids of the blasts on the board.
    std::set<int> BlastIds() { return IdsOnBoard<NuclearExplosion>(board); }
    // Every object but the player's leaves the board, without dying.
    void Clear()
    {
        // SetDead removes objects without a hit, so clearing sets off no sub, and the player
        // survives for the tests that rely on board.mPlayer.
        for (GameObject* object : board.mObjects) {
            if (object != board.mPlayer)
                object->SetDead(true);
        }
        // The objects leave on this update, so the next loop pass starts with only the player.
        world.Update();
    }
    int CountOnBoard(const std::string& className)
    {
        const auto counted = [&](const std::vector<GameObject*>& list) {
            return std::count_if(list.begin(), list.end(),
                [&](GameObject* object) { return object->mClassName == className; });
        };
        // Pending objects are counted too, because objects spawned outside an update, such as
        // EmitBubble's bubbles, wait in mPendingObjects until the next update.
        return static_cast<int>(counted(board.mObjects) + counted(board.mPendingObjects));
    }
};

TEST_F(NuclearTest, TheBlastIsAnUnkillableEnemyShotTouchingEnemiesAndLimbs)
{
    NuclearExplosion* blast = AddBlast(300, 300);
    // The flag words are compared whole, so any flag added or dropped fails here.
    EXPECT_EQ(blast->mFlags, 0xc000005u);
    EXPECT_EQ(blast->mCollideFlags, 3u);
    EXPECT_EQ(blast->mDamageFlags, 3u);
    EXPECT_EQ(blast->GetDamage(), 100);
    EXPECT_FLOAT_EQ(blast->GetRadius(), 187.0f);
    blast->SetScaleUniform(0.5f);
    // The radius follows the scale: 187 × 0.5 = 93.5.
    EXPECT_FLOAT_EQ(blast->GetRadius(), 93.5f);
    EXPECT_FALSE(blast->IsKilled());
    EXPECT_TRUE(blast->mCountsForMedal);
    ASSERT_NE(blast->GetAnim(), nullptr);
    EXPECT_FALSE(blast->GetAnim()->IsLooping());
    EXPECT_FALSE(blast->GetAnim()->IsStopped()) << "playing once from its first frame";

    // An attacker that damages enemies; the blast takes its hit, shock and freeze with no effect
    // and keeps no cooldown for it.
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    blast->TakeHit(&attacker, 50, 0, 0);
    blast->Shock(1.0f, nullptr);
    blast->Freeze(1.0f);
    EXPECT_EQ(blast->GetShockTime(), 0.0f);
    EXPECT_EQ(blast->GetFreezeTime(), 0.0f);
    EXPECT_TRUE(blast->mHitCooldowns.empty());
}

TEST_F(NuclearTest, TheBlastLeavesWhenItsAnimHasPlayedOrAtOnceWithoutOne)
{
    NuclearExplosion* blast = AddBlast(300, 300);
    const int id = blast->mId;
    int updates = 0;
    // The cap of 200 updates stops the loop if the blast never leaves.
    while (GameObject::FindLiveObject(id) && updates < 200) {
        world.Update();
        ++updates;
    }
    // Sixty frames at 60 a second is one second; at the 0.01 s step the tanker tests show, that is
    // about 100 updates, with slack of a few for when removal lands.
    EXPECT_GE(updates, 97);
    EXPECT_LE(updates, 101);

    // Built with new, it has no anim, so it dies on its first update.
    auto* bare = Add(new NuclearExplosion(), 300, 300);
    world.Update();
    EXPECT_TRUE(bare->IsDead()) << "no anim to wait for";
}

TEST_F(NuclearTest, ThreeSubsTouchedInOneUpdateAreSetOffInContactOrderOnceEach)
{
    AddBlast(500, 400);
    const std::vector<NuclearSub*> subs = { AddSub(500, 400), AddSub(520, 400), AddSub(540, 400) };
    world.Update();
    // Each sub gets a countdown 0.25 s longer than the sub touched before it: 0.25, 0.5 and 0.75
    // s, in the order they were added at 0, 20 and 40 from the blast's centre.
    ASSERT_FLOAT_EQ(subs[0]->mDetonateCountdown, 0.25f);
    ASSERT_FLOAT_EQ(subs[1]->mDetonateCountdown, 0.5f);
    ASSERT_FLOAT_EQ(subs[2]->mDetonateCountdown, 0.75f);

    std::vector<int> ids;
    for (NuclearSub* sub : subs)
        ids.push_back(sub->mId);
    std::vector<int> wentOffOn(3, 0);
    std::set<int> blasts = BlastIds();
    // 120 updates cover the longest countdown, 0.75 s or 75 steps, with room to spare.
    for (int update = 1; update <= 120; ++update) {
        world.Update();
        for (size_t i = 0; i < ids.size(); ++i) {
            auto* sub = dynamic_cast<NuclearSub*>(GameObject::FindLiveObject(ids[i]));
            // A sub that has gone off carries a kill delay, and only the first update that shows
            // it is recorded.
            if (sub && sub->GetKillDelay() > 0 && wentOffOn[i] == 0)
                wentOffOn[i] = update;
        }
        const std::set<int> now = BlastIds();
        blasts.insert(now.begin(), now.end());
    }
    // The first sub goes off 25 updates in, which is 0.25 s at 0.01 s a step.
    EXPECT_EQ(wentOffOn, (std::vector<int> { 25, 51, 76 })) << "updates after the priming one";
    // Each sub's blast overlaps the others, so a total of four shows that none of them went off
    // twice.
    EXPECT_EQ(blasts.size(), 4u) << "the first blast and one for each sub";
}

TEST_F(NuclearTest, AVictimIsDamagedOnceHoweverLongItStaysInTheBlast)
{
    NuclearExplosion* blast = AddBlast(500, 400);
    auto* enemy = Add(new ThickSkinnedEnemy(), 520, 400);
    // Thirty updates keep the enemy inside the blast the whole time; one drop of 100 and a single
    // id in mHitObjects show the victim list stops repeat hits, since the enemy has no cooldown.
    world.Update(30);
    EXPECT_EQ(enemy->GetHitPoints(), 900);
    EXPECT_EQ(blast->mHitObjects, std::vector<int> { enemy->mId });
}

TEST_F(NuclearTest, TheBlastTouchesNothingFromItsEighteenthUpdateOn)
{
    // An enemy that first shares an update with the blast on update 17 is hit; one that arrives on
    // update 18 is not, and from then on CanCollide is false.
    for (const int arrival : { 17, 18 }) {
        SCOPED_TRACE(arrival);
        NuclearExplosion* blast = AddBlast(500, 400);
        // After arrival − 1 updates the enemy is placed, so the next Update is the blast's
        // arrival-th.
        world.Update(arrival - 1);
        auto* enemy = Add(new ThickSkinnedEnemy(), 520, 400);
        world.Update();
        EXPECT_EQ(enemy->GetHitPoints(), arrival < 18 ? 900 : 1000);
        EXPECT_EQ(blast->CanCollide(false), arrival < 18);
        // Both are removed so the next arrival starts against a fresh blast.
        blast->SetDead(true);
        enemy->SetDead(true);
        world.Update();
    }
}

TEST_F(NuclearTest, AnObjectInAFreedVictimsMemoryIsANewVictim)
{
    NuclearExplosion* blast = AddBlast(500, 400);
    // Raw storage lets the second ProbeObject be built at the first one's address.
    alignas(ProbeObject) unsigned char storage[sizeof(ProbeObject)];
    auto* first = new (storage) ProbeObject();
    first->mFlags = GameObject::FLAG_ENEMY;
    AppLib::Contact contact;
    contact.other = first;
    // The first hit is recorded, and CanDamage then refuses the same object.
    blast->DoDamage(contact);
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_FALSE(blast->CanDamage(first, 0));
    // The destructor is called by hand, because placement new left the object in the local
    // storage.
    first->~ProbeObject();

    auto* second = new (storage) ProbeObject();
    second->mFlags = GameObject::FLAG_ENEMY;
    // The same address, yet CanDamage is true: the record holds ids, as mHitObjects shows, not
    // addresses.
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(storage));
    EXPECT_TRUE(blast->CanDamage(second, 0));
    contact.other = second;
    blast->DoDamage(contact);
    EXPECT_EQ(second->hits.size(), 1u);
    second->~ProbeObject();
}

TEST_F(NuclearTest, ADeadObjectIsNeitherHurtNorPrimedButIsCounted)
{
    NuclearExplosion* blast = AddBlast(500, 400);
    ProbeObject dead;
    dead.mFlags = GameObject::FLAG_ENEMY;
    dead.SetDead(true);
    // A sub with zero hit points is counted in mChainCount but gets no countdown; the one already
    // holding a kill delay gets neither; the dead probe takes no damage; all three still enter
    // mHitObjects.
    NuclearSub* doomed = AddSub(900, 400);
    doomed->SetHitPoints(0);
    NuclearSub* going = AddSub(950, 400);
    going->SetKillDelay(0.5f);

    for (GameObject* victim : std::vector<GameObject*> { &dead, doomed, going }) {
        AppLib::Contact contact;
        contact.other = victim;
        blast->DoDamage(contact);
    }
    EXPECT_TRUE(dead.hits.empty());
    EXPECT_EQ(blast->mChainCount, 1) << "the sub with no hit points counts";
    EXPECT_EQ(doomed->mDetonateCountdown, 0.0f) << "but is not primed";
    EXPECT_EQ(going->mDetonateCountdown, 0.0f);
    EXPECT_EQ(blast->mHitObjects.size(), 3u);
}

TEST_F(NuclearTest, TheMedalCountsTheBlastsVictimsWhenMedalsAreUnlocked)
{
    for (const bool unlocked : { false, true }) {
        SCOPED_TRACE(unlocked);
        world.Profile().SetBool("medalsunlocked", unlocked);
        // The medal count is reset on each pass, so the count seen comes only from this pass's
        // blasts.
        world.Profile().SetInt("medal_nuclearblast", 0);
        NuclearExplosion* blast = AddBlast(500, 400);
        Add(new ThickSkinnedEnemy(), 510, 400);
        Add(new ThickSkinnedEnemy(), 490, 400);
        world.Update();
        ASSERT_EQ(blast->mHitObjects.size(), 2u);
        EXPECT_EQ(world.Profile().GetInt("medal_nuclearblast", 0), unlocked ? 2 : 0);

        NuclearExplosion* quiet = AddBlast(100, 100);
        // A blast that does not count for the medal still hits its victim, but it leaves the count
        // at 2 or 0.
        quiet->mCountsForMedal = false;
        Add(new ThickSkinnedEnemy(), 110, 100);
        world.Update();
        EXPECT_EQ(quiet->mHitObjects.size(), 1u);
        EXPECT_EQ(world.Profile().GetInt("medal_nuclearblast", 0), unlocked ? 2 : 0) << "not counted";
        // Clearing keeps the first pass's blasts and enemies from touching the second pass's
        // objects.
        Clear();
    }
}

TEST_F(NuclearTest, HeadAndBuddiesSetASubOffAtOnceOtherHitsWearItDown)
{
    auto* head = new TestPlayer();
    Add(head, 100, 100);
    // The head is made the board's player, so its hit is the player's.
    board.mPlayer = head;
    TestBuddy buddy;
    ProbeObject limb;
    limb.mFlags = GameObject::FLAG_LIMB;
    limb.SetDamageFlags(GameObject::FLAG_ENEMY);

    const struct {
        const char* name;
        GameObject* attacker;
        int damage;
        int hitPointsAfter;
        bool goesOff;
    } cases[] = {
        { "head", head, 1, 19, true },
        { "buddy", &buddy, 1, 19, true },
        { "limb", &limb, 5, 15, false },
        { "limb, the last 20", &limb, 20, 0, true },
        { "no attacker", nullptr, 5, 20, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NuclearSub* sub = AddSub(600, 400);
        const size_t blasts = BlastIds().size();
        sub->TakeHit(c.attacker, c.damage, 0, 0);
        EXPECT_EQ(sub->GetHitPoints(), c.hitPointsAfter);
        EXPECT_EQ(BlastIds().size() - blasts, c.goesOff ? 1u : 0u);
        EXPECT_EQ(sub->GetKillDelay() > 0, c.goesOff);
        // The killer id is recorded only when the sub goes off because of an attacker.
        EXPECT_EQ(sub->mKillerId, c.goesOff && c.attacker ? c.attacker->mId : 0);
        // A sub on its way out ignores every further hit.
        if (c.goesOff) {
            // Once the sub is going off, a further hit from the head leaves its hit points as they
            // were.
            sub->TakeHit(head, 1, 0, 0);
            EXPECT_EQ(sub->GetHitPoints(), c.hitPointsAfter);
        }
        Clear();
    }
}

TEST_F(NuclearTest, ABlastsHitPrimesASubButDoesNotSetItOffByItself)
{
    NuclearSub* sub = AddSub(600, 400);
    NuclearExplosion blast;
    // The class name is given by hand; with it, the 20-point hit takes every hit point and records
    // the killer but leaves the kill delay at zero.
    blast.mClassName = "nuclearexplosion";
    sub->TakeHit(&blast, 20, 0, 0);
    EXPECT_EQ(sub->GetHitPoints(), 0);
    EXPECT_EQ(sub->mKillerId, blast.mId);
    EXPECT_EQ(sub->GetKillDelay(), 0.0f) << "its countdown decides";
}

TEST_F(NuclearTest, UnderWaterASubTrailsANuclearBubbleWithEachOrdinaryOne)
{
    board.underwater = true;
    NuclearSub* sub = AddSub(600, 400);
    // Under water one call queues two objects, a bubble and a nuclear bubble.
    sub->EmitBubble();
    EXPECT_EQ(CountOnBoard("nuclearbubble"), 1);
    EXPECT_EQ(CountOnBoard("bubble"), 1);
    // The nuclear bubble is queued first, so front() picks it.
    GameObject* nuclear = board.mPendingObjects.front();
    // It sits 2 left of and 35 above the sub at (600, 400), heads at kPi, and is drawn one z-order
    // above the sub.
    EXPECT_FLOAT_EQ(nuclear->mPos.x, 598.0f);
    EXPECT_FLOAT_EQ(nuclear->mPos.y, 365.0f);
    EXPECT_FLOAT_EQ(nuclear->mAngle, kPi);
    EXPECT_EQ(nuclear->GetZOrder(), sub->GetZOrder() + 1);

    {
        // While NuclearBubble is unregistered, the factory gives no nuclear bubble, and EmitBubble
        // still adds the ordinary one.
        ScopedObjectClass none("NuclearBubble", nullptr);
        sub->EmitBubble();
    }
    EXPECT_EQ(CountOnBoard("nuclearbubble"), 1);
    EXPECT_EQ(CountOnBoard("bubble"), 2) << "the ordinary bubble still comes";
}

TEST_F(NuclearTest, AFrozenSubShowsItsFreezeFrameAndRestartsWhenItThaws)
{
    NuclearSub* sub = AddSub(600, 400);
    // A 0.05 s freeze is five updates, so ten updates outlast it.
    sub->Freeze(0.05f);
    ASSERT_NE(sub->GetAnim(), nullptr);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "freeze");
    EXPECT_TRUE(sub->GetAnim()->IsStopped());
    EXPECT_EQ(sub->GetAnim()->GetFrame(), 2);
    world.Update(10);
    EXPECT_LE(sub->GetFreezeTime(), 0.0f);
    EXPECT_FALSE(sub->GetAnim()->IsStopped());
    EXPECT_TRUE(sub->GetAnim()->IsLooping());
    // After the thaw the anim loops again over the swim frames, 0 and 1.
    EXPECT_LT(sub->GetAnim()->GetFrame(), 2);
}

TEST_F(NuclearTest, TheBalloonIsNeverTurnedNorMirroredAndReadsTheSubsParameters)
{
    // Made by the factory under the name NuclearPlane, it is a NuclearSub whose type name is
    // NuclearSub, so it reads the sub's parameters.
    AppLib::NuclearSub* balloon = AddSub(600, 400, "NuclearPlane");
    EXPECT_EQ(balloon->mTypeName, "NuclearSub");
    EXPECT_TRUE(balloon->IsNuclear());
    EXPECT_FALSE(balloon->mFlags & GameObject::FLAG_AUTO_FLIP);
    balloon->SetAngle(kPi);
    balloon->UpdateFacing(true);
    // Turned to kPi and wobbling, it still ends upright at angle 0, not flipped, and spawns no
    // nuclear bubble out of the water.
    balloon->mHitWobbleTimer = 0.5f;
    world.Update();
    EXPECT_FALSE(balloon->mFlipY);
    EXPECT_EQ(balloon->GetAngle(), 0.0f);
    EXPECT_EQ(CountOnBoard("nuclearbubble"), 0) << "out of the water";
}

} // namespace
