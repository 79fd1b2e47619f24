// The player's head: its masks, parameters and hit points, the ring of
// limbs it builds from the profile (with limb classes of the tests), its
// helmet and webbing looks, its life on land and under water, rolling,
// resting, bumping, slime, grit and bubbles.

#include "src/krelhead.h"

#include "appframework/soundinstance.h"
#include "src/bubble.h"
#include "src/gameobjectmanager.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/slimetrail.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::GameObjectManager;
using AppLib::Krelhead;
using AppLib::Krelleg;
using AppLib::SlimeTrail;

constexpr float kPi = static_cast<float>(M_PI);
// Paths under which the fixture registers the baked anims of the head and of the trail's blobs;
// anything made after registration that loads these paths gets these templates.
constexpr const char* kHeadAnim = "images/krel/head/head.m5k";
constexpr const char* kBlobAnim = "images/city/common/trail_blobs.m5k";
// R on the tests' screen, 768 pixels high.
constexpr float kRadius = 55.0f;

// The board's own content plus blank images for the head's shadow and the two grit particles. The
// tests check only positions, counts and order, so blank pixels are enough.
std::map<std::string, std::string> HeadContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content["images/krel/head/krel_shadow.png"] = BlankPng(40, 12);
    content["images/city/common/asphalt_particle0.png"] = BlankPng(4, 4);
    content["images/city/common/asphalt_particle1.png"] = BlankPng(4, 4);
    return content;
}

// The head's anim: the webbing groups of both looks, the helmet's place
// "SNAILSHELL" at (30, -40) and the "idle" label.
std::unique_ptr<AnimLib::Anim> HeadTemplate()
{
    // Four empty named groups, the two city ones and the two ocean ones, so the webbing tests can
    // see which names end up hidden. The one marker gives the helmet's place relative to the
    // anim's origin.
    AnimLib::AnimFrame frame = { GroupStart("webbing_city"), GroupEnd(), GroupStart("overlay_city"),
        GroupEnd(), GroupStart("webbing_ocean3and4"), GroupEnd(), GroupStart("overlay_ocean3and4"),
        GroupEnd(), MarkerRecord("SNAILSHELL", 30, -40) };
    return MakeBakedTemplate({ frame }, { { "idle", { 0, 1 } } });
}

// The trail's blob anim: the three shapes, one frame each.
std::unique_ptr<AnimLib::Anim> BlobTemplate()
{
    // Three numbered frames, with labels "0", "1" and "2" each covering one of them.
    return MakeBakedTemplate(NumberedFrames(3), { { "0", { 0, 1 } }, { "1", { 1, 1 } }, { "2", { 2, 1 } } });
}

// A helmet of the tests: 60 hit points at most.
class TestHelmet : public ProbeObject {
public:
    // The base parameters are loaded first and the cap is set after them, so the base value cannot
    // overwrite it. The helmet tests rely on this 60 differing from the profile's 25.
    void LoadParms() override
    {
        ProbeObject::LoadParms();
        mMaxHitPoints = 60;
    }
};

// A head that plays the rolling sound on a fake instance of the test's.
class SoundingHead : public Krelhead {
public:
    // Every requested name is recorded. Only "SOUND_ROLLING" is diverted, and only while a fake
    // instance is set; every other sound goes to the real head.
    AppLib::SoundInstance* PlaySound(
        const std::string& name, float pitch, bool loop, bool autoRelease) override
    {
        played.push_back(name);
        if (name != "SOUND_ROLLING" || !rolling)
            return Krelhead::PlaySound(name, pitch, loop, autoRelease);
        // The looping and auto-release flags are copied onto the fake, so a test can check which
        // kind of sound the head asked for.
        rolling->looping = loop;
        rolling->autoReleased = autoRelease;
        rolling->playing = true;
        return rolling;
    }

    // Left null, nothing is diverted.
    FakeSoundInstance* rolling = nullptr;
    std::vector<std::string> played;
};

class HeadTest : public ::testing::Test {
protected:
    HeadTest()
    {
        // The templates go in before any head is made, because a head loads its anim while it is
        // being built.
        world.AddAnim(kHeadAnim, HeadTemplate());
        world.AddAnim(kBlobAnim, BlobTemplate());
        // The list is static and so outlives each fixture. It is emptied here, so every test sees
        // only the deletions of its own limbs.
        deletedLimbs.clear();
    }

    // The profile's limb kinds.
    void SetLegTypes(const std::vector<std::string>& legTypes)
    {
        // The old kinds are cleared before the count is set, so a shorter list leaves no stale
        // kinds past its end.
        world.Profile().ClearLegTypes();
        world.Profile().SetLegTypeCount(static_cast<int>(legTypes.size()));
        for (size_t i = 0; i < legTypes.size(); ++i)
            world.Profile().SetLegType(static_cast<int>(i), legTypes[i]);
    }
    // A head made by name, its ring from the profile's limb kinds; the test
    // owns it until it puts it on the board.
    Krelhead* MakeHead(const std::vector<std::string>& legTypes)
    {
        // The profile is filled before the head is made, because the ring, helmet and buddies are
        // read from it while the head is built.
        SetLegTypes(legTypes);
        auto* head
            = dynamic_cast<Krelhead*>(AppLib::GetObjectFactory().CreateObjectByName("krelhead", true, false));
        // The profile pointer is set on a head that was already made; tests that sync again later
        // read the same profile.
        head->SetProfile(&world.Profile());
        return head;
    }
    // A head on the board at x 400, the board's player; after one game
    // step, when asked, with what it brought (its trail) joined.
    Krelhead* PlaceHead(Krelhead* head, bool step = true)
    {
        // A head at zero hit points ignores roll input (see the rolling sound test), so placed
        // heads get 20 to stay responsive.
        head->mHitPoints = 20;
        head->SetPosXY(400.0f, 0.0f);
        // The head becomes the board's player before it joins the board.
        board.mPlayer = head;
        board.AddObject(head, true);
        if (step)
            world.Update();
        return head;
    }
    float Ground() { return static_cast<float>(board.GetGroundY()); }
    size_t QueuedTimes(const GameObject* object)
    {
        // Counts how often the object appears in the manager's queue, so a test can check that a
        // removed child is queued exactly once and not twice.
        const std::vector<GameObject*>& queue = GameObjectManager::Get()->GetQueue();
        return static_cast<size_t>(std::count(queue.begin(), queue.end(), object));
    }
    // Null for any limb that was not made by the logging limb classes below.
    static LoggingLimb* Logged(Krelleg* limb) { return dynamic_cast<LoggingLimb*>(limb); }

    // The world is built from the content above; the board reference must come after it, because
    // it reads the world's board.
    BoardWorld world { HeadContent() };
    // Both the "RingLimb" and the "Tentacle" creators make logging limbs that add their ids to
    // deletedLimbs. "RingOther" makes a plain probe, which is not a limb, so a sync that meets it
    // reports it and leaves the slot empty.
    TestBoard& board = *world.board;
    // The ids of the test limbs deleted so far.
    static inline std::vector<int> deletedLimbs;
    // Limb classes of the tests, a class that makes no limb, a helmet and a
    // buddy.
    ScopedObjectClass ringLimbs { "RingLimb",
        []() -> GameObject* { return new LoggingLimb(&deletedLimbs); } };
    ScopedObjectClass tentacles { "Tentacle",
        []() -> GameObject* { return new LoggingLimb(&deletedLimbs); } };
    ScopedObjectClass others { "RingOther", []() -> GameObject* { return new ProbeObject(); } };
    // The helmet and buddy classes are registered under names that the profile's "helmettype" and
    // owned buddies refer to.
    ScopedObjectClass helmets { "TestHelmet", []() -> GameObject* { return new TestHelmet(); } };
    ScopedObjectClass buddies { "TestBuddy", []() -> GameObject* { return new TestBuddy(); } };
};

// ---------------------------------------------------------------------------
// Construction, parameters and hit points

TEST_F(HeadTest, TheHeadMeetsEnemiesTheirShotsAndThreeTypeBitsAndDamagesOnlyEnemiesShotsAndWalls)
{
    Krelhead head;
    // The collide, damage and type masks are compared as whole words; the test is about their
    // exact values, not about single bits.
    EXPECT_EQ(head.mCollideFlags, 0x79u);
    EXPECT_EQ(head.mDamageFlags, 0x49u);
    EXPECT_EQ(head.mFlags, GameObject::FLAG_SHOCKABLE | 0x2u);
    EXPECT_EQ(head.mDamage, 0) << "no contact damage";
    // These defaults feed the worked numbers below: one roll step turns 0.023 and moves 2.3 pixels
    // at a speed factor of 1.
    EXPECT_FLOAT_EQ(head.mRollSpeed, 0.023f);
    EXPECT_FLOAT_EQ(head.mTravelSpeed, 2.3f);
    EXPECT_FLOAT_EQ(head.mMoveSpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(head.mBubbleIntervalTurning, 0.025f);
    EXPECT_EQ(head.mRoarNames, (std::vector<std::string> { "roar2", "roar1" }));
    EXPECT_EQ(head.mAltVoiceNames, (std::vector<std::string> { "ok", "what", "yeah" }));
}

TEST_F(HeadTest, ALimblessHeadReadsItsParametersAndTakesItsMaximumFromTheHearts)
{
    // The count of hearts decides the maximum when none has been set.
    world.Profile().SetInt("heartcount", 3);
    world.SetParm("Game", "Krel speed", "4.5");
    world.SetParm("Game", "Krel leg center Y", "7");
    world.SetParm("Game", "Krel draw arms", "false");
    Krelhead head;
    // The maximum is zeroed so that LoadParms has to derive it from the hearts instead of keeping
    // the constructor's value.
    head.mMaxHitPoints = 0;
    head.LoadParms();
    EXPECT_EQ(head.mMaxHitPoints, 60) << "3 hearts of 20";
    EXPECT_FLOAT_EQ(head.mTravelSpeed, 4.5f);
    EXPECT_EQ(head.mLegCenterY, 7);
    EXPECT_FALSE(head.mDrawArms);
    float rollSpeed = 0;
    // A parameter that is absent from the store is written there at its default, so the read
    // succeeds and gives 0.023.
    EXPECT_TRUE(world.Parms().GetFloatParm("Game", "Krel roll speed", &rollSpeed))
        << "entered at its default";
    EXPECT_FLOAT_EQ(rollSpeed, 0.023f);
}

TEST_F(HeadTest, HitPointsAboveTheMaximumRaiseItAndReachTheProfile)
{
    world.Profile().SetInt("heartcount", 3);
    Krelhead head;
    // A value above the maximum lifts the maximum to meet it, and both values are written to the
    // profile.
    head.SetHitPoints(90);
    EXPECT_EQ(head.mMaxHitPoints, 90);
    EXPECT_EQ(world.Profile().GetHitPoints(), 90);
    // Lowering the hit points leaves the maximum raised at 90; only the profile's current value
    // drops.
    head.SetHitPoints(10);
    EXPECT_EQ(head.mMaxHitPoints, 90);
    EXPECT_EQ(world.Profile().GetHitPoints(), 10);
    // Restoring goes to the hearts' 60, not to the 90 the maximum was raised to.
    head.RestoreHitPoints();
    EXPECT_EQ(head.GetHitPoints(), 60);
}

TEST_F(HeadTest, TheImmunityFallsOnceAStep)
{
    Krelhead head;
    head.mHitImmunityTime = 0.5f;
    // 25 steps take 0.25 off, so the immunity falls by 0.01 a step: 0.5 - 25 × 0.01 = 0.25.
    for (int i = 0; i < 25; ++i)
        head.Update();
    EXPECT_NEAR(head.mHitImmunityTime, 0.25f, 1e-5f);
}

TEST_F(HeadTest, FlagChangesOnTheHeadReachEveryLimbAndANestedHead)
{
    Krelhead head;
    // The nested head sits between two limbs, so the flags must pass through a child that is not a
    // limb and still reach that head's own limb.
    auto* limbA = new Krelleg();
    auto* nested = new Krelhead();
    auto* limbB = new Krelleg();
    auto* nestedLimb = new Krelleg();
    head.AddChild(limbA);
    head.AddChild(nested);
    head.AddChild(limbB);
    nested->AddChild(nestedLimb);
    const std::vector<Krelleg*> limbs = { limbA, limbB, nestedLimb };
    for (Krelleg* limb : limbs)
        limb->mFlags = GameObject::FLAG_LIMB;

    // Adding a flag ORs it into each limb's word, so the limb bit set above survives.
    head.AddFlags(GameObject::FLAG_CLOAKED);
    EXPECT_TRUE(nested->mFlags & GameObject::FLAG_CLOAKED);
    for (Krelleg* limb : limbs)
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_LIMB | GameObject::FLAG_CLOAKED) << "added to its own";
    head.ClearFlags(GameObject::FLAG_CLOAKED);
    for (Krelleg* limb : limbs)
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_LIMB);
    // SetFlags overwrites the whole word, the limbs' type bit with it.
    head.SetFlags(GameObject::FLAG_SHOCKABLE);
    // After the overwrite no limb keeps FLAG_LIMB; each carries exactly the word that was set.
    for (Krelleg* limb : limbs)
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_SHOCKABLE);
}

TEST_F(HeadTest, TheHeadShowsItsIdleAnimationAndMeasuresItself)
{
    // A head made by MakeHead never joins the board here, so the unique_ptr deletes it along with
    // the children it owns.
    std::unique_ptr<Krelhead> head(MakeHead({}));
    ASSERT_NE(head->GetAnim(), nullptr);
    EXPECT_EQ(head->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(head->GetAnim()->IsLooping());
    EXPECT_EQ(head->GetAnim()->mListener, head.get());
    // The head's radius is 55 on the 768-pixel test screen, and its collision radius is 4 × 1.1 ×
    // 55 = 242.
    EXPECT_FLOAT_EQ(head->mHeadRadius, kRadius);
    EXPECT_FLOAT_EQ(head->GetCollisionRadius(), 4.0f * 1.1f * kRadius);
    EXPECT_TRUE(world.Messages().empty());

    // The centre lies 25 pixels above the position, turned with the head.
    head->SetPosXY(100, 200);
    // Turned by pi/2, the upward offset of 25 points along -x, so the centre lands at (75, 200).
    head->SetAngle(kPi / 2);
    const Vec2 centre = head->GetCenterPos();
    EXPECT_NEAR(centre.x, 100.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
}

TEST_F(HeadTest, AHeadWithoutItsAnimGoesWithoutOneAndStillWearsItsHelmet)
{
    // The template is deleted and its entry erased before the head is made, so the head's load
    // finds no anim under the path.
    AnimLib::Anim*& headTemplate = world.anims->mTemplates[kHeadAnim];
    delete headTemplate;
    world.anims->mTemplates.erase(kHeadAnim);
    world.Profile().SetString("helmettype", "TestHelmet");
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "ringlimb", "ringlimb" }));
    EXPECT_EQ(head->GetAnim(), nullptr);
    ASSERT_NE(head->mHelmet, nullptr);
    // The webbing update and the step are run while the head has no anim, to show that both go
    // through without one.
    head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head->UpdateWebbing();
    head->mHelmet->SetPosXY(3, 4);
    head->Update();
    // With no anim there is no shell marker, so the step leaves the helmet at (3, 4), where the
    // test put it.
    EXPECT_EQ(head->mHelmet->GetPos().x, 3.0f) << "not placed without the anim";
}

// ---------------------------------------------------------------------------
// The ring

TEST_F(HeadTest, EachLimbSitsOnTheRingAtItsSlotsAngle)
{
    // The expected positions fit x = 16.5 cos a and y = c - 16.5 sin a, where 16.5 is 0.3 × 55 and
    // c is 30.25, 23.1 and 19.8 for 2, 3 and 4 limbs. For example, 3 limbs with a = pi/6 give x =
    // 16.5 × 0.866 = 14.2894 and y = 23.1 - 8.25 = 14.85.
    const struct {
        int count;
        std::vector<float> angles;
        std::vector<Vec2> positions;
    } rings[] = {
        { 2, { 0, kPi }, { { 16.5f, 30.25f }, { -16.5f, 30.25f } } },
        { 3, { -kPi / 2, kPi / 6, 5 * kPi / 6 },
            { { 0, 39.6f }, { 14.2894f, 14.85f }, { -14.2894f, 14.85f } } },
        { 4, { -kPi / 2, 0, kPi / 2, kPi },
            { { 0, 36.3f }, { 16.5f, 19.8f }, { 0, 3.3f }, { -16.5f, 19.8f } } },
    };
    for (const auto& ring : rings) {
        SCOPED_TRACE(ring.count);
        std::unique_ptr<Krelhead> head(
            MakeHead(std::vector<std::string>(static_cast<size_t>(ring.count), "ringlimb")));
        ASSERT_EQ(head->GetNumLegs(), ring.count);
        for (int slot = 0; slot < ring.count; ++slot) {
            Krelleg* limb = head->mLimbs[static_cast<size_t>(slot)];
            ASSERT_NE(limb, nullptr);
            // The current angle and the limb's drawn angle are both checked, because a fresh ring
            // is snapped straight into its slots.
            EXPECT_NEAR(limb->mCurrentAngle, ring.angles[static_cast<size_t>(slot)], 1e-5f) << slot;
            EXPECT_NEAR(limb->GetAngle(), ring.angles[static_cast<size_t>(slot)], 1e-5f) << slot;
            EXPECT_NEAR(limb->GetPos().x, ring.positions[static_cast<size_t>(slot)].x, 1e-3f) << slot;
            EXPECT_NEAR(limb->GetPos().y, ring.positions[static_cast<size_t>(slot)].y, 1e-3f) << slot;
            EXPECT_EQ(limb->mParent, head.get());
        }
    }
}

TEST_F(HeadTest, TheRingAnglesHangSlotZeroDownFromThreeLimbsOn)
{
    Krelhead head;
    // From three limbs on, slot 0 hangs at -pi/2 and the others follow 2 pi / count apart: with 3
    // limbs that gives -pi/2, -pi/2 + 2pi/3 = pi/6 and 5pi/6. With one or two limbs, slot 0 lies
    // at 0.
    const struct {
        int slot;
        int count;
        float angle;
    } cases[] = {
        { 0, 1, 0.0f },
        { 1, 2, kPi },
        { 0, 3, -kPi / 2 },
        { 1, 3, kPi / 6 },
        { 2, 3, 5 * kPi / 6 },
        { 3, 4, kPi },
        { 5, 4, -1.0f },
        { 0, 0, -1.0f },
        { 3, 0, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(head.GetLimbAngle(c.slot, c.count), c.angle, 1e-5f) << c.slot << " of " << c.count;
    // The one-argument form uses the ring's own size, which is empty here, so it also gives -1.
    EXPECT_EQ(head.GetLimbAngle(0), -1.0f) << "an empty ring";
}

TEST_F(HeadTest, MovingTheHeadReplacesItsLimbsAtOnce)
{
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "ringlimb" }));
    // The limb's world position is the head's (300, 100) plus the slot-0 offset (16.5, 30.25) for
    // two limbs, read straight after the move with no step in between.
    head->SetPosXY(300, 100);
    const Vec2 limb = head->mLimbs[0]->GetWorldPos();
    EXPECT_NEAR(limb.x, 316.5f, 1e-3f);
    EXPECT_NEAR(limb.y, 130.25f, 1e-3f);
    // Scaling the head scales each limb at once as well.
    head->SetScaleUniform(1.5f);
    EXPECT_FLOAT_EQ(head->mLimbs[1]->GetScale().x, 1.5f);
}

TEST_F(HeadTest, ALimbIsMadeByNameAndAnythingElseOrAnySlotPastTheRingIsRefused)
{
    // These are static because the creator lambda captures nothing; they are reset on each run.
    static int made = 0;
    static std::vector<int> deleted;
    made = 0;
    deleted.clear();
    ScopedObjectClass probes("RingProbe", []() -> GameObject* {
        ++made;
        return new ProbeObject(&deleted);
    });
    Krelhead head;
    // The flag and the scale are set before any limb is made, to check that a new limb takes both
    // from the head.
    head.AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head.SetScaleUniform(1.5f);
    // This gives the ring one empty slot to store into.
    head.mLimbs.resize(1);
    // A made object that is not a limb is refused, deleted at once and kept out of the slot.
    EXPECT_EQ(head.CreateLimb(0, false, "RingProbe"), nullptr);
    EXPECT_EQ(deleted.size(), 1u) << "an object of another class";
    EXPECT_EQ(head.mLimbs[0], nullptr);

    // Past the ring: inserting above its size, storing at or above it.
    const struct {
        int slot;
        bool insert;
    } pastTheRing[] = { { 2, true }, { 1, false }, { 5, false } };
    for (const auto& past : pastTheRing) {
        EXPECT_EQ(head.CreateLimb(past.slot, past.insert, "RingLimb"), nullptr) << past.slot;
        EXPECT_EQ(head.mLimbs.size(), 1u);
    }
    // None of the refused calls left a child on the head.
    EXPECT_TRUE(head.mChildren.empty());

    Krelleg* limb = head.CreateLimb(0, false, "RingLimb");
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(head.mLimbs[0], limb);
    EXPECT_EQ(limb->mSlotIndex, 0);
    EXPECT_EQ(limb->mParent, &head);
    EXPECT_EQ(limb->mOwner, &head);
    EXPECT_FLOAT_EQ(limb->GetScale().x, 1.5f);
    EXPECT_TRUE(limb->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
    // A new limb is made with its attack switched off, and its last logged call shows the switch
    // was set explicitly.
    EXPECT_FALSE(limb->mAttackEnabled);
    EXPECT_EQ(Logged(limb)->calls.back(), "SetAttackEnabled 0");
    // Inserting at the end is inside the ring.
    Krelleg* appended = head.CreateLimb(1, true, "RingLimb");
    Krelleg* inserted = head.CreateLimb(0, true, "RingLimb");
    EXPECT_EQ(head.mLimbs, (std::vector<Krelleg*> { inserted, limb, appended }));
}

TEST_F(HeadTest, APairOfTentaclesIsMirroredAndOtherPairsAreNot)
{
    // After each limb's announcement (its looping label restarted), the
    // sync mirrors a pair of tentacles.
    std::unique_ptr<Krelhead> pair(MakeHead({ "tentacle", "tentacle" }));
    // Only the second tentacle of the pair is flipped, and both limbs log the flip call last,
    // after their announcement.
    EXPECT_FALSE(pair->mLimbs[0]->mLimbFlipY);
    EXPECT_TRUE(pair->mLimbs[1]->mLimbFlipY);
    EXPECT_EQ(Logged(pair->mLimbs[0])->calls.back(), "SetFlipY 0");
    EXPECT_EQ(Logged(pair->mLimbs[1])->calls.back(), "SetFlipY 1");

    // In a mixed pair the sync sends no flip, so each limb's last call stays the label restart.
    std::unique_ptr<Krelhead> mixed(MakeHead({ "tentacle", "ringlimb" }));
    for (Krelleg* limb : mixed->mLimbs)
        EXPECT_EQ(Logged(limb)->calls.back(), "RefreshAnim") << "no flip from the sync";
}

TEST_F(HeadTest, AKindChangedInPlaceReplacesThatLimbAloneAndAShorterListKeepsTheRest)
{
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "ringlimb", "ringlimb" }));
    const std::vector<Krelleg*> before = head->mLimbs;
    const int replacedId = before[1]->mId;
    // Only slot 1's kind changes, so only that limb is made anew; slots 0 and 2 keep the same
    // objects.
    world.Profile().SetLegType(1, "tentacle");
    head->SyncLimbsWithProfile(false, false, false);
    EXPECT_EQ(head->mLimbs[0], before[0]);
    EXPECT_EQ(head->mLimbs[2], before[2]);
    ASSERT_NE(head->mLimbs[1], before[1]);
    EXPECT_EQ(head->mLimbs[1]->GetInfoGroup(), "tentacle");
    // The replaced limb is detached from the head and queued once. Its deletion shows after the
    // next world step.
    EXPECT_EQ(QueuedTimes(before[1]), 1u) << "the old limb goes";
    EXPECT_EQ(before[1]->mParent, nullptr);
    EXPECT_NEAR(head->mLimbs[1]->mCurrentAngle, kPi / 6, 1e-5f) << "in its slot";
    // This sync ran without announcing, so the new limb's last call is the attack switch and not
    // "RefreshAnim".
    EXPECT_EQ(Logged(head->mLimbs[1])->calls.back(), "SetAttackEnabled 0") << "not announced";

    // A shorter list neither removes nor makes limbs.
    const std::vector<Krelleg*> three = head->mLimbs;
    // With two kinds and three limbs, the sync keeps the third limb and makes nothing new.
    world.Profile().SetLegTypeCount(2);
    head->SyncLimbsWithProfile(true, true, false);
    EXPECT_EQ(head->mLimbs, three);
    world.Update();
    // Only the limb replaced earlier was deleted during the step; the shorter list removed none.
    EXPECT_EQ(deletedLimbs, std::vector<int> { replacedId });
}

TEST_F(HeadTest, AKindThatMakesNoLimbStopsTheSyncAndLeavesItsSlotEmptyUntilTheNext)
{
    world.Profile().SetString("helmettype", "TestHelmet");
    world.Profile().GetOwnedBuddies() = { "testbuddy" };
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "nosuch", "ringlimb" }));
    // The unknown kind makes no limb. The sync stops at slot 1, so the ring holds two entries, the
    // second one empty.
    EXPECT_EQ(world.Messages().back(), "Unable to create leg type 'nosuch'");
    ASSERT_EQ(head->mLimbs.size(), 2u);
    EXPECT_NE(head->mLimbs[0], nullptr);
    EXPECT_EQ(head->mLimbs[1], nullptr);
    // After the stop, neither a helmet nor buddies are made, even though the profile names both.
    EXPECT_EQ(head->mHelmet, nullptr) << "no helmet";
    EXPECT_TRUE(head->GetBuddies().empty()) << "no buddies";

    // The next sync fills the ring, the helmet and the buddies.
    world.Profile().SetLegType(1, "ringlimb");
    // With the kind known again, the same head fills the missing slots and also makes the helmet
    // and the buddy.
    head->SyncLimbsWithProfile(true, true, true);
    ASSERT_EQ(head->mLimbs.size(), 3u);
    for (Krelleg* limb : head->mLimbs)
        EXPECT_NE(limb, nullptr);
    EXPECT_NE(head->mHelmet, nullptr);
    EXPECT_EQ(head->GetBuddies().size(), 1u);

    // A kind lost from the middle of a full ring: the limbs after it stay.
    const std::vector<Krelleg*> before = head->mLimbs;
    const int removedId = before[1]->mId;
    world.Profile().SetLegType(1, "ringother");
    // "ringother" makes an object that is not a limb, which is refused. The old limb in slot 1 is
    // removed, slot 1 stays empty, and slot 2 keeps its limb.
    head->SyncLimbsWithProfile(true, false, true);
    EXPECT_EQ(world.Messages().back(), "Unable to create leg type 'ringother'");
    EXPECT_EQ(head->mLimbs, (std::vector<Krelleg*> { before[0], nullptr, before[2] }));
    // The removed limb is deleted; later steps never touch it.
    world.Update();
    EXPECT_EQ(deletedLimbs, std::vector<int> { removedId });
    // Attack, moving, stepping, reloading and clearing all run over the ring with its empty slot
    // and after the removed limb was deleted; none of them may reach that limb.
    head->SetAttackEnabled(true, true);
    head->SetPosXY(10, 10);
    for (int i = 0; i < 3; ++i)
        head->Update();
    head->LoadParms();
    head->ClearLimbs();
    EXPECT_TRUE(head->mLimbs.empty());
}

TEST_F(HeadTest, WithoutSnappingKeptLimbsGlideTwoPercentAStepToTheirNewSlots)
{
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "ringlimb" }));
    Krelleg* first = head->mLimbs[0];
    // A freshly built ring is snapped, so slot 0 of two limbs sits exactly at 0.
    EXPECT_FLOAT_EQ(first->mCurrentAngle, 0.0f) << "snapped";
    SetLegTypes({ "ringlimb", "ringlimb", "ringlimb" });
    head->SyncLimbsWithProfile(true, false, false);
    // With three limbs slot 0's target becomes -pi/2, while its current angle only closes 2% of
    // the gap each step.
    EXPECT_FLOAT_EQ(first->mTargetAngle, -kPi / 2);
    // The sync's own update moved it one step.
    float expected = 0.02f * (-kPi / 2);
    EXPECT_NEAR(first->mCurrentAngle, expected, 1e-6f);
    head->Update();
    expected += 0.02f * (-kPi / 2 - expected);
    EXPECT_NEAR(first->mCurrentAngle, expected, 1e-6f);
    // The limb made by this sync starts in its slot at 5pi/6 and does not glide there.
    EXPECT_NEAR(head->mLimbs[2]->mCurrentAngle, 5 * kPi / 6, 1e-5f) << "a new limb starts in its slot";
}

TEST_F(HeadTest, ClearingTheLimbsQueuesEveryChildOnceAndTakesTheHelmetOff)
{
    world.Profile().SetString("helmettype", "TestHelmet");
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb", "ringlimb" }));
    ASSERT_NE(head->mHelmet, nullptr);
    std::vector<GameObject*> children = head->mChildren;
    // The three children are the two limbs and the helmet.
    ASSERT_EQ(children.size(), 3u);
    head->ClearLimbs();
    EXPECT_TRUE(head->mLimbs.empty());
    EXPECT_TRUE(head->mChildren.empty());
    EXPECT_EQ(head->mHelmet, nullptr);
    for (GameObject* child : children)
        EXPECT_EQ(QueuedTimes(child), 1u);
    EXPECT_TRUE(children[0]->IsDead()) << "a limb is killed";
}

// ---------------------------------------------------------------------------
// Helmet, webbing and buddies

TEST_F(HeadTest, TheHelmetIsMadeByNameFromTheProfileAndSitsOnTheAnimsShellPlace)
{
    world.Profile().SetString("helmettype", "TestHelmet");
    // The profile's helmet hit points override the helmet's 60 when the helmet is made.
    world.Profile().SetInt("helmethitpoints", 25);
    std::unique_ptr<Krelhead> head(MakeHead({}));
    GameObject* helmet = head->mHelmet;
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->mParent, head.get());
    EXPECT_TRUE(helmet->mVisible);
    EXPECT_EQ(helmet->GetHitPoints(), 25);

    // After a step the helmet sits at the marker (30, -40) minus the anim origin (50, 50), which
    // gives (-20, -90).
    head->GetAnim()->SetOrigin(50, 50);
    head->Update();
    EXPECT_FLOAT_EQ(helmet->GetPos().x, -20.0f);
    EXPECT_FLOAT_EQ(helmet->GetPos().y, -90.0f);

    // A creature that died gets its helmet back whole; an unknown kind
    // leaves the head bare.
    world.Profile().SetBool("playerkilled", true);
    head->SyncLimbsWithProfile(false, true, false);
    ASSERT_NE(head->mHelmet, nullptr);
    EXPECT_NE(head->mHelmet, helmet);
    EXPECT_EQ(QueuedTimes(helmet), 1u);
    EXPECT_EQ(head->mHelmet->GetHitPoints(), 60);
    // An unknown helmet name still takes the current helmet off, leaving the head with no children
    // at all.
    head->SetHelmet("nosuchhelmet");
    EXPECT_EQ(head->mHelmet, nullptr);
    EXPECT_TRUE(head->mChildren.empty());
}

TEST_F(HeadTest, UnderWaterThreeOrFourLimbsShowTheOceanWebbing)
{
    // What each look hides.
    const std::vector<std::string> city = { "webbing_ocean3and4", "overlay_ocean3and4" };
    const std::vector<std::string> ocean = { "webbing_city", "overlay_city" };
    const struct {
        bool underwater;
        int limbs;
        // The ocean look, which hides the city groups, is shown only under water with 3 or 4
        // limbs. Every other case, on land or with 0, 2 or 5 limbs, hides the ocean groups.
        const std::vector<std::string>* hidden;
    } cases[] = { { true, 3, &ocean }, { true, 4, &ocean }, { true, 2, &city }, { true, 5, &city },
        { false, 4, &city }, { false, 0, &city } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limbs) + (c.underwater ? " under water" : " on land"));
        std::unique_ptr<Krelhead> head(MakeHead({}));
        // The flag marks the head as under water here without a watery board.
        if (c.underwater)
            head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        SetLegTypes(std::vector<std::string>(static_cast<size_t>(c.limbs), "ringlimb"));
        // Only the helmet sync flag is set, yet the hidden names are expected to follow the new
        // limb count.
        head->SyncLimbsWithProfile(false, true, false);
        EXPECT_EQ(head->GetAnim()->mHiddenNames, *c.hidden);
    }
}

TEST_F(HeadTest, TheSyncMakesTheOwnedBuddiesAnew)
{
    world.Profile().GetOwnedBuddies() = { "testbuddy" };
    std::unique_ptr<Krelhead> head(MakeHead({ "ringlimb" }));
    ASSERT_EQ(head->GetBuddies().size(), 1u);
    const int firstId = head->GetBuddies()[0]->mId;
    // A buddy sync makes each owned buddy anew, so the one buddy gets a new id.
    head->SyncLimbsWithProfile(false, false, true);
    ASSERT_EQ(head->GetBuddies().size(), 1u);
    EXPECT_NE(head->GetBuddies()[0]->mId, firstId);
    // Without the buddy flag the sync leaves the buddy in place.
    head->SyncLimbsWithProfile(false, false, false);
    EXPECT_EQ(head->GetBuddies().size(), 1u) << "kept without the buddy sync";
}

TEST_F(HeadTest, TheAttackSwitchReachesEveryLimbAndRefreshRestartsTheirLabels)
{
    Krelhead* head = MakeHead({ "ringlimb", "ringlimb", "ringlimb" });
    // The head is put on the board for this test, and the test does not delete it afterwards.
    board.AddObject(head, true);
    // The calls logged while the head was built are cleared, so only the switch calls below are
    // compared.
    for (Krelleg* limb : head->mLimbs)
        Logged(limb)->calls.clear();
    // With the second argument true, each limb also restarts its label after being switched; with
    // false, only the switch is logged.
    head->SetAttackEnabled(true, true);
    for (Krelleg* limb : head->mLimbs) {
        EXPECT_TRUE(limb->CanAttack());
        EXPECT_EQ(Logged(limb)->calls, (std::vector<std::string> { "SetAttackEnabled 1", "RefreshAnim" }));
        Logged(limb)->calls.clear();
    }
    head->SetAttackEnabled(false, false);
    EXPECT_FALSE(head->mAttackEnabled);
    for (Krelleg* limb : head->mLimbs) {
        EXPECT_FALSE(limb->mAttackEnabled);
        EXPECT_EQ(Logged(limb)->calls, std::vector<std::string> { "SetAttackEnabled 0" });
    }
}

TEST_F(HeadTest, AttackTellsOnlyTheReadyBuddiesAndNoneOnceTheHeadHasNoHitPoints)
{
    // A placed head with 20 hit points and no step taken, so the buddies below are the only ones.
    Krelhead* head = PlaceHead(MakeHead({}), false);
    std::vector<TestBuddy*> joined;
    for (int i = 0; i < 3; ++i) {
        joined.push_back(new TestBuddy());
        head->AddBuddy(joined.back());
    }
    // A shocked buddy is not ready.
    joined[0]->ShockFor(1.0f);
    joined[2]->ShockFor(1.0f);
    // Counts the "attack" messages each buddy received since the last call, and clears them.
    const auto attacks = [&joined] {
        std::vector<int> told;
        for (size_t i = 0; i < joined.size(); ++i) {
            told.push_back(static_cast<int>(
                std::count(joined[i]->received.begin(), joined[i]->received.end(), "attack")));
            joined[i]->received.clear();
        }
        return told;
    };
    head->Attack();
    EXPECT_EQ(attacks(), (std::vector<int> { 0, 1, 0 }));
    // At zero hit points the head tells no buddy, not even the ready one.
    head->mHitPoints = 0;
    head->Attack();
    EXPECT_EQ(attacks(), (std::vector<int> { 0, 0, 0 }));
}

TEST_F(HeadTest, ABuddyTakenInMovesToTheHeadFollowsItAndJoinsItsBoardOnce)
{
    Krelhead* head = PlaceHead(MakeHead({}), false);
    auto* buddy = new TestBuddy();
    head->AddBuddy(buddy);
    // The buddy is moved away and then taken in a second time, to show that a repeat neither lists
    // it twice nor adds it to the board twice.
    buddy->SetPosXY(0.0f, 0.0f);
    head->AddBuddy(buddy);
    ASSERT_EQ(head->GetBuddies(), std::vector<AppLib::PlayerObject*> { buddy });
    // At the head, then placed near its new owner: on a dry board 125
    // above it.
    EXPECT_EQ(buddy->GetPos().x, head->GetPos().x);
    // On a board that is not under water the buddy is put 125 pixels above the head.
    EXPECT_EQ(buddy->GetPos().y, head->GetPos().y - 125.0f);
    EXPECT_EQ(buddy->GetLiveOwner(), head);
    EXPECT_EQ(buddy->mBoard, &board);
    EXPECT_EQ(std::count(board.mObjects.begin(), board.mObjects.end(), buddy), 1);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(HeadTest, WithDrawArmsTheHeadDrawsItsLimbsAfterItsShownWebbingAndAfterItself)
{
    std::vector<std::string> passes;
    // Notes each limb pass with the device's origin, and each drawing as a
    // plain child.
    class PassLimb : public Krelleg {
    public:
        // Each limb pass is logged with its slot, whether it is the back or the front pass, and
        // the device's origin at that moment.
        void DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass) override
        {
            mPasses->push_back(std::to_string(mSlotIndex) + (secondPass ? " front " : " back ")
                + std::to_string(device->mOriginX) + "," + std::to_string(device->mOriginY));
            Krelleg::DrawLimb(device, transform, secondPass);
        }
        // A drawing as a plain child is logged apart from the limb passes.
        void DrawAt(IGraphicsDevice* device, const Matrix3* transform) override
        {
            mPasses->push_back(std::to_string(mSlotIndex) + " child");
            Krelleg::DrawAt(device, transform);
        }
        std::vector<std::string>* mPasses = nullptr;
    };
    for (const bool drawArms : { true, false }) {
        passes.clear();
        Krelhead head;
        head.Load();
        head.mDrawArms = drawArms;
        // The shake offset of (3.7, -2.2) shows up in the device's origin truncated to (3, -2).
        head.SetShakeOffset({ 3.7f, -2.2f }, 0);
        for (int slot = 0; slot < 5; ++slot) {
            auto* limb = new PassLimb();
            limb->mPasses = &passes;
            limb->mSlotIndex = slot;
            head.AddChild(limb);
            // The five limbs are added as children and also pushed into the ring by hand, so no
            // profile sync is involved.
            head.mLimbs.push_back(limb);
        }
        head.Draw(world.device);
        // The back parts after the shown webbing (the hidden ocean webbing
        // draws none) under the head's own shake, the front parts after the
        // head with the shake added once more, truncated.
        if (drawArms) {
            // With arms drawn, each pass visits the even slots 0, 2, 4 before the odd slots 1, 3:
            // the back passes first, then the front passes.
            EXPECT_EQ(passes,
                (std::vector<std::string> { "0 back 3,-2", "2 back 3,-2", "4 back 3,-2", "1 back 3,-2",
                    "3 back 3,-2", "0 front 3,-2", "2 front 3,-2", "4 front 3,-2", "1 front 3,-2",
                    "3 front 3,-2" }));
        } else {
            // Without arms, the limbs are drawn only as ordinary children, in slot order.
            EXPECT_EQ(passes,
                (std::vector<std::string> { "0 child", "1 child", "2 child", "3 child", "4 child" }));
        }
        // After drawing, each limb stays visible.
        for (Krelleg* limb : head.mLimbs)
            EXPECT_TRUE(limb->mVisible);
        // The drawing restores the device's origin to (0, 0).
        EXPECT_EQ(world.device->mOriginX, 0);
        EXPECT_EQ(world.device->mOriginY, 0);
    }
}

// ---------------------------------------------------------------------------
// On the board

TEST_F(HeadTest, OnLandTheHeadCastsItsShadowOnTheGroundAndLeavesATrailItKillsOnLeaving)
{
    world.Profile().SetBool("playerkilled", true);
    // The board's progress head image is reset before the head joins.
    board.mProgressHeadImage = ImageRef();
    auto* head = new Krelhead();
    head->SetPosXY(400, 0);
    board.AddObject(head, true);
    // Joining the board clears "playerkilled" in the profile.
    EXPECT_FALSE(world.Profile().GetBool("playerkilled", true));
    ASSERT_NE(head->mSlimeTrail, nullptr);
    SlimeTrail* trail = head->mSlimeTrail;
    // The trail waits in the pending list until the next world step adds it to the board.
    EXPECT_NE(std::find(board.mPendingObjects.begin(), board.mPendingObjects.end(), trail),
        board.mPendingObjects.end())
        << "joins after the pass";
    EXPECT_FLOAT_EQ(trail->GetPos().x, 0.0f);
    // The trail sits at x 0, 100 pixels above the ground, at z-order 28; its blobs are placed
    // relative to that point.
    EXPECT_FLOAT_EQ(trail->GetPos().y, Ground() - 100.0f);
    EXPECT_EQ(trail->GetZOrder(), 28);
    EXPECT_FLOAT_EQ(head->mShadowOffset.x, 5.0f);
    EXPECT_FLOAT_EQ(head->mShadowOffset.y, 10.0f);

    // The shadow appears only after the head's first step; it is kept on the ground under the
    // head's world x.
    head->Update();
    ASSERT_NE(head->mShadow, nullptr);
    EXPECT_FLOAT_EQ(head->mShadow->GetPos().y, Ground());
    EXPECT_FLOAT_EQ(head->mShadow->GetPos().x, head->GetWorldPos().x);

    world.Update();
    // Leaving the board kills the trail and clears the head's link to it. The test then deletes
    // the head itself.
    board.RemoveObject(head);
    EXPECT_TRUE(trail->IsDead());
    EXPECT_EQ(head->mSlimeTrail, nullptr);
    delete head;
}

TEST_F(HeadTest, UnderWaterTheHeadHasNoShadowTrailOrRollingSound)
{
    // Under water, joining sets the under-water flag and leaves the head without a shadow image, a
    // trail or a rolling sound; no sound is requested at all.
    board.underwater = true;
    FakeSoundInstance rolling;
    auto* head = new SoundingHead();
    head->rolling = &rolling;
    board.AddObject(head, true);
    EXPECT_TRUE(head->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
    EXPECT_TRUE(head->mShadowImageName.empty());
    EXPECT_EQ(head->mShadow, nullptr);
    EXPECT_EQ(head->mSlimeTrail, nullptr);
    EXPECT_EQ(head->mRollingSound, nullptr);
    EXPECT_TRUE(head->played.empty());
    // Rolling still sets the rolling state, even with no sound to play.
    head->RollRight();
    EXPECT_TRUE(head->mRolling);
}

TEST_F(HeadTest, TheRollingSoundPlaysWhileADirectionIsHeldAndIsReleasedWithTheHead)
{
    FakeSoundInstance rolling;
    auto* head = new SoundingHead();
    head->rolling = &rolling;
    head->mHitPoints = 20;
    board.AddObject(head, true);
    // Joining gets the rolling sound, stops it straight away and leaves its volume at 1.
    ASSERT_EQ(head->mRollingSound, &rolling);
    EXPECT_FALSE(rolling.playing) << "stopped at once";
    EXPECT_FLOAT_EQ(rolling.volume, 1.0f);
    // Holding a second direction while one is already rolling does not restart the sound, so it is
    // played once.
    head->RollRight();
    head->RollLeft();
    EXPECT_EQ(rolling.plays, 1);
    EXPECT_TRUE(rolling.looping);
    EXPECT_FALSE(rolling.autoReleased);
    head->StopRolling();
    EXPECT_FALSE(head->mRolling);
    EXPECT_FALSE(rolling.playing);

    // A killed head ignores the input, but the sound still starts.
    head->mHitPoints = 0;
    const float angle = head->GetAngle();
    const float x = head->GetPos().x;
    head->RollRight();
    EXPECT_EQ(head->GetAngle(), angle);
    EXPECT_EQ(head->GetPos().x, x);
    EXPECT_TRUE(head->mRolling);
    EXPECT_EQ(rolling.plays, 2);

    // The sound instance is released when the head is removed and deleted.
    board.RemoveObject(head);
    delete head;
    EXPECT_TRUE(rolling.released);
}

// ---------------------------------------------------------------------------
// Rolling and resting

class HeadRollTest : public HeadTest {
protected:
    // Each roll test starts with the head placed at x 400 with 20 hit points, after one step, so
    // its trail has joined.
    HeadRollTest() { PlaceHead(head); }

    Krelhead* head = new Krelhead();
};

TEST_F(HeadRollTest, ARollStepTurnsTheHeadAndMovesItOnAStreet)
{
    head->SetAngle(0.01f);
    head->RollRight();
    // Rolling right turns clockwise by 0.023: 0.01 - 0.023 = -0.013, which wraps to 2pi - 0.013 =
    // 6.2701855, while x grows by 2.3 to 402.3.
    EXPECT_FLOAT_EQ(head->GetAngle(), 6.2701855f) << "clockwise, wrapped into [0, 2 pi)";
    EXPECT_FLOAT_EQ(head->GetPos().x, 402.3f);
    head->RollLeft();
    EXPECT_NEAR(head->GetAngle(), 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(head->GetPos().x, 400.0f);

    // A dolphin's speed-up turns and moves it further.
    head->mMoveSpeedFactor = 1.33f;
    head->SetAngle(1.0f);
    head->RollRight();
    EXPECT_NEAR(head->GetPos().x, 403.059f, 1e-4f);
    EXPECT_NEAR(head->GetAngle(), 1.0f - 0.03059f, 1e-6f);

    // A still step neither turns nor moves it.
    const Vec2 before = head->GetPos();
    const size_t blobs = head->mSlimeTrail->mBlobs.size();
    // A zero step changes nothing, and it drops no slime either.
    head->RollStep(0.0f);
    EXPECT_NEAR(head->GetAngle(), 1.0f - 0.03059f, 1e-6f);
    EXPECT_EQ(head->GetPos().x, before.x);
    EXPECT_EQ(head->GetPos().y, before.y);
    EXPECT_EQ(head->mSlimeTrail->mBlobs.size(), blobs);

    // Under water the head only turns.
    head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head->RollLeft();
    EXPECT_NEAR(head->GetAngle(), 1.0f, 1e-6f);
    EXPECT_EQ(head->GetPos().x, before.x);
}

TEST_F(HeadRollTest, OnAStreetTheHeadRestsOnTheGroundByItsHeading)
{
    const struct {
        float heading;
        float aboveGround;
    } rests[] = { { 0.0f, 19.25f }, { kPi / 2, 44.0f }, { kPi, 68.75f }, { kPi * 3 / 2, 44.0f } };
    for (const auto& rest : rests) {
        head->SetAngle(rest.heading);
        world.Update();
        EXPECT_NEAR(head->GetPos().y, Ground() - rest.aboveGround, 1e-3f) << rest.heading;
        EXPECT_FLOAT_EQ(head->GetPos().x, 400.0f);
    }
}

TEST_F(HeadRollTest, HeldInputRollsTheHeadAlongTheStreet)
{
    // Each held key drives one roll step for each world step: 10 steps right give 400 + 10 × 2.3 =
    // 423, then 20 steps left give 423 - 46 = 377.
    world.fakes.system.heldKeys.insert('D');
    world.Update(10);
    EXPECT_NEAR(head->GetPos().x, 423.0f, 1e-3f);
    // A blob every third step or so: they lie at least 5.5 pixels apart.
    EXPECT_GE(head->mSlimeTrail->mBlobs.size(), 3u);
    world.fakes.system.heldKeys = { 'A' };
    world.Update(20);
    EXPECT_NEAR(head->GetPos().x, 377.0f, 1e-3f);
}

TEST_F(HeadRollTest, OnlySomethingHeavierAheadStopsTheHeadItsRadiusShortOfIt)
{
    const struct {
        float mass;
        uint32_t extraFlags;
        bool stops;
    } obstacles[] = { { 10.0f, 0, true }, { 1.0f, 0, false }, { 10.0f, GameObject::FLAG_PAIR_A, false } };
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(std::to_string(obstacle.mass) + (obstacle.extraFlags ? " pair" : ""));
        head->SetPosXY(400.0f, head->GetPos().y);
        auto* wall = new ProbeObject();
        wall->mFlags = GameObject::FLAG_WALL | obstacle.extraFlags;
        wall->mCollideFlags = 0x2;
        wall->mCollisionType = GameObject::COLLISION_RADIAL;
        wall->SetRadius(10.0f);
        wall->SetMass(obstacle.mass);
        // The wall's centre is at x 450 with radius 10, so its near edge is at 440; a stopped head
        // ends 55 short of it, at 385.
        wall->SetPosXY(450.0f, Ground() - kRadius);
        board.AddObject(wall, true);
        head->RollRight();
        if (obstacle.stops)
            EXPECT_NEAR(head->GetPos().x, 440.0f - kRadius, 1e-3f) << "its edge at 440";
        else
            EXPECT_FLOAT_EQ(head->GetPos().x, 402.3f);
        // The wall is removed and deleted before the next case, so each case meets only its own
        // wall.
        board.RemoveObject(wall);
        delete wall;
    }
}

// ---------------------------------------------------------------------------
// Slime, grit and bubbles

TEST_F(HeadRollTest, SlimeDropsLieAtLeastFiveAndAHalfPixelsApart)
{
    SlimeTrail* trail = head->mSlimeTrail;
    ASSERT_NE(trail->mRenderTarget, nullptr) << "joined";
    // The last accepted point is shared by every head of the run: start
    // far from any other test's.
    const float x = 90000.0f + static_cast<float>(trail->mId % 1000) * 20.0f;
    const size_t before = trail->mBlobs.size();
    head->DropSlime(x, Ground());
    // A drop 3 pixels from the last accepted point is refused; one 6 pixels away is accepted,
    // since 6 is at least 5.5.
    head->DropSlime(x + 3.0f, Ground());
    EXPECT_EQ(trail->mBlobs.size(), before + 1);
    head->DropSlime(x + 6.0f, Ground());
    EXPECT_EQ(trail->mBlobs.size(), before + 2);
    // Relative to the trail: its y is ground - 100.
    const Vec2 blob = trail->mBlobs.back()->GetPos();
    // The blob lands within -2 to +5 pixels of the drop point on each axis, measured relative to
    // the trail.
    EXPECT_GE(blob.x, x + 6.0f - 2.0f);
    EXPECT_LE(blob.x, x + 6.0f + 5.0f);
    EXPECT_GE(blob.y, 100.0f - 2.0f);
    EXPECT_LE(blob.y, 100.0f + 5.0f);
}

TEST_F(HeadRollTest, RollingRightThrowsGritOnAboutOneStepInFiveAndRollingLeftNone)
{
    const auto grit = [this]() {
        // Grit lies on particle layer 32. Both particles already on the layer and those still
        // pending are counted.
        const AppLib::ParticleManager& layer = board.mParticleLayers[32];
        return layer.mParticles.size() + layer.mPending.size();
    };
    for (int i = 0; i < 200; ++i) {
        head->RollLeft();
        head->Update();
    }
    EXPECT_EQ(grit(), 0u);
    for (int i = 0; i < 200; ++i) {
        head->RollRight();
        head->Update();
    }
    // 200 right rolls give between 25 and 55 grit particles, which fits about one step in five,
    // while 200 left rolls give none.
    EXPECT_GE(grit(), 25u);
    EXPECT_LE(grit(), 55u);
    const AppLib::ParticleManager& layer = board.mParticleLayers[32];
    // The newest particle is taken: a pending one if any are waiting, otherwise the last one on
    // the layer.
    const AppLib::Particle* one = layer.mPending.empty() ? layer.mParticles.back() : layer.mPending.back();
    EXPECT_FLOAT_EQ(one->mScaleRate, 0.0f) << "it does not grow";
    EXPECT_LT(one->mVelocity.x, 0.0f) << "it flies up and back";
    EXPECT_LT(one->mVelocity.y, 0.0f);
    // The grit's gravity scales with the board's height, as 0.00005 times the height.
    EXPECT_FLOAT_EQ(one->mGravity, 0.00005f * static_cast<float>(board.mHeight));
}

class HeadBubbleTest : public HeadTest {
protected:
    HeadBubbleTest()
    {
        // The board is under water before the head joins, so the head takes the under-water setup.
        // No step is taken, so the bubble counts start from zero.
        board.underwater = true;
        made.clear();
        PlaceHead(head, false);
    }

    // Every bubble the registered creator makes is collected here, so the tests can count the
    // bubbles and check them.
    static inline std::vector<GameObject*> made;
    ScopedObjectClass bubbles { "Bubble", []() -> GameObject* {
                                   auto* bubble = new AppLib::Bubble();
                                   made.push_back(bubble);
                                   return bubble;
                               } };
    Krelhead* head = new Krelhead();
};

TEST_F(HeadBubbleTest, UnderWaterBubblesRiseEveryElevenStepsStillAndEveryThreeWhileTurning)
{
    std::vector<int> steps;
    for (int step = 1; step <= 33; ++step) {
        const size_t before = made.size();
        // When still, a bubble leaves every 11 steps.
        head->Update();
        if (made.size() > before)
            steps.push_back(step);
    }
    EXPECT_EQ(steps, (std::vector<int> { 11, 22, 33 }));
    // The interval is chosen as each bubble leaves: the first turning one
    // comes when the still interval is up.
    steps.clear();
    // With steps of 0.01 (the immunity test's rate), the turning interval of 0.025 is passed on
    // every third step. The first turning bubble still waits out the remaining still interval,
    // which comes due at step 11.
    for (int step = 1; step <= 20; ++step) {
        const size_t before = made.size();
        head->RollLeft();
        head->Update();
        if (made.size() > before)
            steps.push_back(step);
    }
    EXPECT_EQ(steps, (std::vector<int> { 11, 14, 17, 20 }));
    const Vec2 centre = head->GetWorldPos();
    for (GameObject* bubble : made) {
        const Vec2 at = bubble->GetPos();
        // Bubbles appear between 15.125 (0.275 R) and 45.375 (0.825 R) from the head's position.
        const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
        EXPECT_GE(distance, 15.125f - 1e-3f);
        EXPECT_LE(distance, 45.375f + 1e-3f);
        const float opacity = static_cast<AppLib::Bubble*>(bubble)->mOpacity;
        EXPECT_GE(opacity, 0.25f);
        EXPECT_LE(opacity, 1.0f);
        EXPECT_EQ(bubble->GetZOrder(), 30);
        // Each bubble gets an opacity between 0.25 and 1, z-order 30 and an angle of pi.
        EXPECT_FLOAT_EQ(bubble->GetAngle(), kPi) << "back while the level scrolls";
    }
}

TEST_F(HeadBubbleTest, AFactoryThatMakesNoBubbleLeavesNone)
{
    // This creator replaces the fixture's for the test's scope and makes nothing, so 30 steps must
    // queue no pending object.
    ScopedObjectClass none("Bubble", []() -> GameObject* { return nullptr; });
    const size_t pending = board.mPendingObjects.size();
    for (int i = 0; i < 30; ++i)
        head->Update();
    EXPECT_EQ(board.mPendingObjects.size(), pending);
}

} // namespace
