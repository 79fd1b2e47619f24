// The helmets: their damage stages and wobble, the hit rules (cap by the
// heart, flash immunity, invincibility), the break with its counter-hit,
// the head's immunity and the board's shake, the repair, the parameters and
// the five kinds.

#include "src/krelhelmet.h"

#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "support/board_fixture.h"
#include "support/helmet_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::KrelHelmet;

// The anim the fixture registers with four damage stages; TestHelmet::Load binds it.
constexpr const char* kHelmetAnim = "test/helmet.m5k";

// A helmet of the tests: the kinds' common class on an anim of the tests,
// noting the smoke it asks for.
class TestHelmet : public KrelHelmet {
public:
    // By default this gives a 40-point helmet named testhelmet.
    explicit TestHelmet(const std::string& name = "testhelmet", int hitPoints = 40)
        : KrelHelmet(name)
    {
        SetHitPoints(hitPoints);
    }
    // Load binds the tests' anim rather than the kinds' images, so every stage label the tests
    // read exists.
    void Load() override { SetAnimByName(kHelmetAnim); }
    // Each smoke count is recorded before being passed on, so tests can check how much smoke a
    // stage change or a break asks for.
    void EmitSmoke(int count, const Vec2* at) override
    {
        smoke.push_back(count);
        KrelHelmet::EmitSmoke(count, at);
    }
    std::vector<int> smoke;
};

// Fixture with a TestPlayer head as the board's player. Helmets are its children, so a broken
// helmet reports to the head through childHits and sets the head's immunity.
class KrelHelmetTest : public ::testing::Test {
protected:
    KrelHelmetTest()
    {
        anims.AddHelmet(kHelmetAnim, 4);
        anims.AddHead("test/head.m5k");
        // Sound id 1 is the hurt sound the break test expects.
        world.resources->AddLoadedSound("SOUND_HURT", 1);
        head = new TestPlayer();
        head->SetAnimByName("test/head.m5k");
        // Being the board's player is what lets invincibility spare the helmet; one test clears
        // mPlayer to show the difference.
        board.mPlayer = head;
        board.AddObject(head, true);
    }

    // A helmet of the hit points on the head, on the board.
    TestHelmet* Wear(int hitPoints = 40, const std::string& name = "testhelmet")
    {
        auto* helmet = new TestHelmet(name, hitPoints);
        // The helmet is built directly, not by the factory, so Load is called here before the
        // helmet joins the head already on the board.
        helmet->Load();
        head->AddChild(helmet);
        return helmet;
    }
    // Each attacker joins the board; ProbeObject keeps any counter-hits it receives in hits.
    ProbeObject* Attacker()
    {
        auto* attacker = new ProbeObject();
        board.AddObject(attacker, true);
        return attacker;
    }
    // Reads the label straight from mAnim, so the object must have an anim.
    std::string Label(const GameObject* object) const { return object->mAnim->GetCurrentLabel(); }

    BoardWorld world;
    TestBoard& board = *world.board;
    HelmetAnims anims { world };
    TestPlayer* head = nullptr;
};

TEST_F(KrelHelmetTest, AHelmetIsALimbTypeObjectInNoCollision)
{
    TestHelmet* helmet = Wear();
    // The flags are exactly FLAG_LIMB, with no other bit set.
    EXPECT_EQ(helmet->mFlags, static_cast<uint32_t>(GameObject::FLAG_LIMB));
    EXPECT_FALSE(helmet->mCollidable);
    EXPECT_EQ(helmet->mCollideFlags, 0u);
    EXPECT_EQ(helmet->mDamageFlags, 0u);
    // Four stages, matching the four damage labels of the anim AddHelmet registered.
    EXPECT_EQ(helmet->mDamageAnimCount, 4);
    EXPECT_EQ(Label(helmet), "damage0");
    EXPECT_TRUE(helmet->mVisible);
}

TEST_F(KrelHelmetTest, AHitOfAStageShowsTheNextPictureSmokesAndWobblesForHalfASecond)
{
    TestHelmet* helmet = Wear();
    ProbeObject* attacker = Attacker();
    // Losing 10 of 40 is one quarter, so the helmet moves to stage 1 and the profile stores the
    // new 30.
    helmet->TakeHit(attacker, 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    EXPECT_EQ(world.Profile().GetHelmetHitPoints(), 30);
    EXPECT_EQ(helmet->mShownDamageLevel, 1);
    EXPECT_EQ(Label(helmet), "damage1");
    ASSERT_EQ(helmet->smoke.size(), 1u);
    // A stage change asks for five to seven smoke particles; a break asks for 10 to 19.
    EXPECT_GE(helmet->smoke[0], 5);
    EXPECT_LE(helmet->smoke[0], 7);
    EXPECT_TRUE(helmet->mVisible);

    int wobbling = 0;
    int offsets = 0;
    Vec2 last;
    // Of the eighty steps, only the first fifty wobble: the half second in the test's name, at
    // 0.01 s a step. Offsets stay within ±2 in x and ±1.5 in y.
    for (int update = 1; update <= 80; ++update) {
        helmet->Update();
        const Vec2 offset = helmet->GetShakeOffset();
        if (offset.x == 0 && offset.y == 0) {
            EXPECT_GT(update, 50);
            continue;
        }
        ++wobbling;
        EXPECT_LE(std::fabs(offset.x), 2.0f);
        EXPECT_LE(std::fabs(offset.y), 1.5f);
        // Counts how often the offset changes.
        if (offset.x != last.x || offset.y != last.y)
            ++offsets;
        last = offset;
    }
    EXPECT_EQ(wobbling, 50);
    // A new offset every 0.2 to 0.25 s: two or three in half a second.
    EXPECT_GE(offsets, 2);
    EXPECT_LE(offsets, 3);
}

TEST_F(KrelHelmetTest, AfterATakenHitTheHelmetIgnoresHitsForHalfASecond)
{
    TestHelmet* helmet = Wear();
    ProbeObject* attacker = Attacker();
    helmet->TakeHit(attacker, 10, 0, 0);
    // Fifty updates are exactly the half second, so a hit then is still ignored. One more update
    // lets the next hit land: 30 → 20, stage 2.
    for (int i = 0; i < 50; ++i)
        helmet->Update();
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    helmet->Update();
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 20);
    EXPECT_EQ(Label(helmet), "damage2");
}

TEST_F(KrelHelmetTest, AHitTakesAtMostOneHeartsWorth)
{
    std::unique_ptr<GameObject> made(
        AppLib::GetObjectFactory().CreateObjectByName("Horseshoe", false, false));
    // Once released, made no longer deletes the helmet.
    auto* horseshoe = dynamic_cast<KrelHelmet*>(made.release());
    ASSERT_NE(horseshoe, nullptr);
    horseshoe->SetHitPoints(80);
    head->AddChild(horseshoe);
    int hits = 0;
    // Each 100-damage hit takes only 20: 80 → 60 → 40 → 20 → 0 in four hits, the last one hiding
    // it. The flash is cleared each time so the next hit lands, and the cap of 10 hits keeps the
    // loop finite.
    while (horseshoe->mHitPoints > 0 && hits < 10) {
        horseshoe->TakeHit(Attacker(), 100, 0, 0);
        ++hits;
        EXPECT_EQ(horseshoe->mHitPoints, 80 - 20 * hits);
        horseshoe->mHitFlashTime = 0;
    }
    EXPECT_EQ(hits, 4);
    EXPECT_FALSE(horseshoe->mVisible);
}

TEST_F(KrelHelmetTest, ABreakingHitHidesTheHelmetAndCrushesTheAttackerFromTheHead)
{
    // A 20-point helmet named snail, at offset (3, −20) from the head at (100, 200).
    TestHelmet* helmet = Wear(20, "snail");
    helmet->SetPosXY(3, -20);
    head->SetPosXY(100, 200);
    ProbeObject* attacker = Attacker();
    // A 30-point hit against 20 leaves 0, not −10.
    helmet->TakeHit(attacker, 30, 1, 2);
    EXPECT_EQ(helmet->mHitPoints, 0);
    EXPECT_FALSE(helmet->mVisible);
    EXPECT_EQ(helmet->mCollideFlags, 0u);
    EXPECT_EQ(helmet->mDamageFlags, 0u);
    EXPECT_EQ(Label(helmet), "explode");
    ASSERT_EQ(helmet->smoke.size(), 1u);
    EXPECT_GE(helmet->smoke[0], 10);
    EXPECT_LE(helmet->smoke[0], 19);
    // A broken helmet stops wobbling.
    EXPECT_EQ(helmet->mWobbleTime, 0.0f);

    // The counter-hit comes from the head with 10000 damage, at the head's position plus the
    // helmet's offset: (100 + 3, 200 − 20) = (103, 180).
    ASSERT_EQ(attacker->hits.size(), 1u);
    EXPECT_EQ(attacker->hits[0].attacker, head);
    EXPECT_EQ(attacker->hits[0].damage, 10000);
    EXPECT_EQ(attacker->hits[0].x, 103.0f);
    EXPECT_EQ(attacker->hits[0].y, 180.0f);

    // The head is spared for its default roar; the board flashes, shakes
    // and freezes.
    EXPECT_FLOAT_EQ(head->mHitImmunityTime, 0.3f);
    EXPECT_GT(board.mHitOverlayTimer, 0.0f);
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 3.84f);
    EXPECT_FLOAT_EQ(board.mShakeTime, 0.25f);
    EXPECT_FLOAT_EQ(board.mFreezeTime, 0.1f);
    // The head hears of it (its retaliation answers it).
    EXPECT_EQ(head->childHits, std::vector<GameObject*>({ helmet }));
    // The hurt sound plays.
    ASSERT_EQ(world.Sounds().size(), 1u);
    EXPECT_EQ(world.Sounds()[0].id, 1);

    // A broken helmet takes nothing more.
    helmet->mHitFlashTime = 0;
    // With the flash cleared, only the break stops this hit, and the head gets no second report.
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 0);
    EXPECT_EQ(head->childHits.size(), 1u);
}

TEST_F(KrelHelmetTest, AHelmetHiddenByItsBreakStaysHiddenWhenItsAnimEnds)
{
    TestHelmet* helmet = Wear(20);
    // A 20-point hit breaks the helmet, and five steps later it is still hidden.
    helmet->TakeHit(Attacker(), 20, 0, 0);
    for (int i = 0; i < 5; ++i)
        helmet->Update();
    EXPECT_FALSE(helmet->mVisible);
}

TEST_F(KrelHelmetTest, NothingHappensForAHitWithoutDamageOrWhileInvincibleOnTheBoardsPlayer)
{
    TestHelmet* helmet = Wear();
    ProbeObject* attacker = Attacker();
    // Neither the zero-damage hit nor the hit while invincible changes hit points, flash,
    // counter-hits, head reports, freeze or sound.
    helmet->TakeHit(attacker, 0, 0, 0);
    world.app->mAppFlags |= AppLib::GameApp::APPFLAG_INVINCIBLE;
    helmet->TakeHit(attacker, 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 40);
    EXPECT_EQ(helmet->mHitFlashTime, 0.0f);
    EXPECT_TRUE(attacker->hits.empty());
    EXPECT_TRUE(head->childHits.empty());
    EXPECT_EQ(board.mFreezeTime, 0.0f);
    EXPECT_TRUE(world.Sounds().empty());

    // On a head that is not the board's player, invincibility spares nothing.
    board.mPlayer = nullptr;
    // The same attacker with the flag still set: without a board player the hit lands, 40 → 30,
    // and this non-breaking hit leaves the head's immunity at zero.
    helmet->TakeHit(attacker, 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    EXPECT_EQ(head->mHitImmunityTime, 0.0f);
}

TEST_F(KrelHelmetTest, RestoreRepairsABrokenHelmet)
{
    TestHelmet* helmet = Wear(20);
    helmet->TakeHit(Attacker(), 20, 0, 0);
    ASSERT_FALSE(helmet->mVisible);
    // Restore brings back the helmet's 20 hit points, shows it and returns it to the first stage.
    helmet->Restore();
    EXPECT_EQ(helmet->mHitPoints, 20);
    EXPECT_TRUE(helmet->mVisible);
    EXPECT_EQ(helmet->mShownDamageLevel, 0);
    EXPECT_EQ(Label(helmet), "damage0");
}

// One helmet's fields are overwritten case by case so that GetDamageLevel is exercised on its own.
TEST_F(KrelHelmetTest, TheDamageLevelSplitsTheMaximumIntoTheStagesAndStopsAtTheLast)
{
    TestHelmet* helmet = Wear();
    const struct {
        int max;
        int hitPoints;
        int stages;
        int level;
    } cases[] = {
        { 40, 40, 4, 0 },
        { 40, 31, 4, 0 },
        { 40, 30, 4, 1 },
        { 40, 1, 4, 3 },
        { 40, 0, 4, 3 },
        { 40, -15, 4, 3 },
        { 40, 10, 0, -1 },
        // No maximum: the first stage, not a division by zero.
        { 0, 0, 4, 0 },
        { 0, 5, 4, 0 },
        { -3, 0, 4, 0 },
        { 0, 0, 0, -1 },
    };
    // With a maximum of 40 over four stages, each stage spans 10 lost points: 31 left is still
    // stage 0 and 30 is stage 1. Zero or negative hit points stop at stage 3, no stages give −1,
    // and a maximum of zero or less stays at stage 0.
    for (const auto& c : cases) {
        // Names the failing case's maximum, hit points and stage count.
        SCOPED_TRACE(testing::Message() << c.max << " " << c.hitPoints << " " << c.stages);
        helmet->mMaxHitPoints = c.max;
        helmet->mHitPoints = c.hitPoints;
        helmet->mDamageAnimCount = c.stages;
        EXPECT_EQ(helmet->GetDamageLevel(), c.level);
    }
}

TEST_F(KrelHelmetTest, AHelmetWithoutDamageLabelsKeepsItsPicture)
{
    // This anim has idle and particle0 labels but no damage labels, so the stage count is 0 and
    // hits change hit points without changing the picture.
    world.AddAnim("test/plain.m5k", anims.MakeTemplate({ { "idle", 1 }, { "particle0", 1 } }));
    TestHelmet* helmet = Wear();
    helmet->SetAnimByName("test/plain.m5k");
    helmet->PlayAnim("idle", true);
    EXPECT_EQ(helmet->mDamageAnimCount, 0);
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 30);
    EXPECT_TRUE(helmet->mVisible);
}

TEST_F(KrelHelmetTest, AHelmetWithoutAnAnimTakesHitsAndBreaks)
{
    // Without Load the helmet has no anim, yet updating its picture, taking hits, breaking and
    // Restore still behave as they do for a loaded helmet.
    auto* helmet = new TestHelmet("testhelmet", 20);
    head->AddChild(helmet);
    helmet->UpdateDamageAnim();
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_EQ(helmet->mHitPoints, 10);
    // The flash is cleared so the second hit lands and brings the helmet to 0.
    helmet->mHitFlashTime = 0;
    helmet->TakeHit(Attacker(), 10, 0, 0);
    EXPECT_FALSE(helmet->mVisible);
    helmet->Restore();
    EXPECT_TRUE(helmet->mVisible);
}

TEST_F(KrelHelmetTest, JoiningTheBoardShowsThePictureOfTheHitPoints)
{
    auto* helmet = new TestHelmet();
    helmet->Load();
    auto* preview = new TestPlayer();
    preview->AddChild(helmet);
    // The head is off the board, so setting 20 of 40 leaves the picture at damage0. Joining the
    // board shows damage2, with half the maximum lost.
    helmet->mHitPoints = 20;
    EXPECT_EQ(Label(helmet), "damage0");
    board.AddObject(preview, true);
    EXPECT_EQ(Label(helmet), "damage2");
}

TEST_F(KrelHelmetTest, ParametersGiveHitPointsAndPriceAndTheProfileIsOverriddenByThem)
{
    ParmStore& parms = world.Parms();
    int hitPoints = 70;
    // The coral's parameters are read into the 70 and 900 that the made helmet is checked against.
    parms.GetIntParm("coral", "Hit points", &hitPoints);
    int price = 900;
    parms.GetIntParm("coral", "Price", &price);
    // The profile's stored 5 is set before the coral is made; the made coral shows 70 instead, as
    // both current and maximum.
    world.Profile().SetHelmetHitPoints(5);
    std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName("Coral", false, false));
    auto* coral = dynamic_cast<KrelHelmet*>(made.get());
    ASSERT_NE(coral, nullptr);
    EXPECT_EQ(coral->mHitPoints, 70);
    EXPECT_EQ(coral->mMaxHitPoints, 70);
    EXPECT_EQ(coral->mPrice, 900);
}

// Stands alone with its own world. Each kind registers a three-stage anim under its helmet image
// name before the factory makes it by class name. The made helmet must carry that name as its
// helmet name and info group, the listed hit points as both current and maximum, and start at
// damage0.
TEST(HelmetKindsTest, EachKindHasItsNameAnimAndHitPoints)
{
    BoardWorld world;
    HelmetAnims anims(world);
    const struct {
        const char* className;
        const char* name;
        int hitPoints;
    } kinds[] = {
        { "Snail", "snail", 20 },
        { "Coral", "coral", 40 },
        { "Conch", "conch", 60 },
        { "Horseshoe", "horseshoe", 80 },
        { "Scallop", "scallop", 40 },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.className);
        anims.AddHelmet(std::string("images/krel/head/helmet_") + kind.name + ".m5k", 3);
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.className, true, false));
        auto* helmet = dynamic_cast<KrelHelmet*>(made.get());
        ASSERT_NE(helmet, nullptr);
        EXPECT_EQ(helmet->mHelmetName, kind.name);
        EXPECT_EQ(helmet->GetInfoGroup(), kind.name);
        EXPECT_EQ(helmet->mHitPoints, kind.hitPoints);
        EXPECT_EQ(helmet->mMaxHitPoints, kind.hitPoints);
        ASSERT_NE(helmet->mAnim, nullptr);
        EXPECT_EQ(helmet->mAnim->GetName(), std::string("images/krel/head/helmet_") + kind.name + ".m5k");
        EXPECT_EQ(helmet->mDamageAnimCount, 3);
        EXPECT_EQ(helmet->mAnim->GetCurrentLabel(), "damage0");
    }
}

} // namespace
