// The frog limb: the tongue's shot, its chain and timing, its drawing, the
// catch at its tip and the copy it swings as a club, and the ends of the
// hold.

#include "src/legs/frogleg.h"

#include "limb_fixture.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/legs/frogattachedobject.h"
#include "src/vehicles/nuclearsub.h"
#include "support/fake_achievements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Set as the "Tongue length" parm in the fixture, so every FrogLeg made in these tests shoots 280
// units.
constexpr float kTongueLength = 280.0f;
// The test anim's "tonguestart", like its "tip", lies kLimbLength along the
// limb from its root.
constexpr int kCroakId = 371;
// Sound id registered as "sounds/frog_tongue", played once on every shot.
constexpr int kTongueSoundId = 372;
// Updates of a shot each way at 0.01 s and "Tongue speed" 6.
constexpr int kUpdatesOut = 17;
// Where the test enemies wait on the tongue's path (a limb at (500, 300)
// pointing right shoots from (600, 300) to (880, 300)).
constexpr Vec2 kOnPath = { 760, 306 };

// An enemy that notes, as it is deleted, what the catch left of it.
class WatchedEnemy : public TestEnemy {
public:
    // Filled in by the destructor, so the test can still read the enemy's last state after the
    // board has deleted it.
    struct Remains {
        bool deleted = false;
        bool dead = false;
        bool lootless = false;
        bool waveMember = false;
    };
    explicit WatchedEnemy(Remains* remains)
        : mRemains(remains)
    {
    }
    // Records deletion, death, empty loot and the wave-member flag at the moment of destruction;
    // the catch test expects dead, lootless and no longer a wave member.
    ~WatchedEnemy() override
    {
        *mRemains = { true, IsDead(), mLootKinds.empty(), HasGameFlags(GAMEFLAG_WAVE_MEMBER) };
    }

private:
    // Points to a Remains owned by the test, which must outlive this enemy.
    Remains* mRemains;
};

// An enemy that is nuclear.
class NuclearEnemy : public TestEnemy {
public:
    // Only this override differs from TestEnemy; it decides whether the worn-out copy dies in a
    // nuclear blast.
    bool IsNuclear() override { return true; }
};

// Fixture that installs a fake achievement manager, the frog anim, both sounds, the tongue image
// and the tongue length. Helpers place a frog limb on the head, add enemies, and shoot, catch and
// swing.
class FrogLegTest : public LimbKindTest {
protected:
    FrogLegTest()
    {
        // Set globally for the kill stat checks; the destructor clears it so no later code reaches
        // this fixture's member once it is gone.
        AppLib::GameApp::SetAchievementManager(&achievements);
        world.AddAnim("images/krel/legs/tentacle_frog.m5k", FrogAnim());
        world.resources->AddLoadedSound("SOUND_CROAK", kCroakId);
        world.resources->AddLoadedSound("sounds/frog_tongue", kTongueSoundId);
        // The same image object is registered as IMAGE_FROGTONGUE, so the drawing test can compare
        // the strip's image pointer with it.
        tongue = world.app->GetImageIfPresent("images/test/frogtongue");
        world.resources->AddLoadedImage("IMAGE_FROGTONGUE", tongue);
        world.SetParm("frogleg", "Tongue length", std::to_string(kTongueLength));
    }
    ~FrogLegTest() override { AppLib::GameApp::SetAchievementManager(nullptr); }

    // Frames with "tip" and "tonguestart" at kLimbLength along the limb;
    // the looping labels and "close", each ending its run.
    static std::unique_ptr<AnimLib::Anim> FrogAnim()
    {
        // Twelve frames. End records sit on frames 3, 7, 9 and 11, the last frame of "idle" (0–3),
        // "fire" (4–7), "shoot" (8–9) and "close" (10–11).
        std::vector<AnimLib::AnimFrame> frames(12);
        for (AnimLib::AnimFrame& frame : frames) {
            frame.push_back(MarkerRecord("tip", kLimbLength, 0));
            frame.push_back(MarkerRecord("tonguestart", kLimbLength, 0));
        }
        for (int last : { 3, 7, 9, 11 })
            frames[static_cast<size_t>(last)].push_back(EndRecord());
        return MakeBakedTemplate(std::move(frames),
            { { "idle", { 0, 4 } }, { "fire", { 4, 4 } }, { "shoot", { 8, 2 } }, { "close", { 10, 2 } } });
    }

    // A frog limb on the head at (500, 300), the board's player object.
    FrogLeg* Frog(float angle = 0)
    {
        FrogLeg* frog = AddLimb<FrogLeg>("FrogLeg");
        // The head is made the board's player, so the limb behaves as the player's limb.
        board.mPlayer = head;
        frog->SetAngle(angle);
        // Joined at the angle: no turn is counted at the first update.
        frog->AddedToBoard(&board);
        return frog;
    }

    // The enemy defaults to a plain TestEnemy; callers pass a WatchedEnemy or NuclearEnemy to
    // observe a different outcome.
    TestEnemy* AddEnemy(
        Vec2 at, int hitPoints = 30, uint32_t extraFlags = 0, TestEnemy* enemy = new TestEnemy())
    {
        enemy->mFlags |= extraFlags;
        enemy->SetRadius(15);
        enemy->SetHitPoints(hitPoints);
        enemy->SetPos(at);
        board.AddObject(enemy, true);
        return enemy;
    }

    std::vector<FrogLeg::AttachedObject*> Copies()
    {
        std::vector<FrogLeg::AttachedObject*> copies;
        for (GameObject* object : board.mObjects) {
            if (auto* copy = dynamic_cast<FrogLeg::AttachedObject*>(object))
                copies.push_back(copy);
        }
        return copies;
    }

    // Shoots and runs updates until the limb holds something, at most a
    // whole shot out.
    FrogLeg::AttachedObject* ShootAndCatch(FrogLeg* frog)
    {
        // Stops on the first update that leaves a held copy, or after kUpdatesOut updates if
        // nothing is caught, and then returns null.
        frog->Fire();
        for (int i = 0; i < kUpdatesOut && !frog->mHeldObject; ++i)
            world.Update();
        return frog->mHeldObject;
    }

    // One update in which the limb turns by the angle.
    void Swing(FrogLeg* frog, float turn)
    {
        // Turns the limb before the update, so the update sees a turn of exactly this amount.
        frog->SetAngle(frog->mAngle + turn);
        world.Update();
    }

    FakeAchievements achievements;
    ImageRef tongue;
};

// Straight-line distance, used for tongue lengths, held offsets and push sizes.
float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// ---------------------------------------------------------------------------
// The shot

TEST_F(FrogLegTest, AShotGoesOutStraightInSeventeenUpdatesAndComesBackInSeventeenMore)
{
    FrogLeg* frog = Frog(0.5f);
    EXPECT_FLOAT_EQ(frog->mAttackRate, 1.8f);
    EXPECT_FLOAT_EQ(frog->mTongueSpeed, 6.0f);
    EXPECT_FLOAT_EQ(frog->mFullLength, kTongueLength);
    EXPECT_EQ(frog->GetDamagePerSecond(), 100);
    // The tongue is no projectile, so Fire returns null. It lays 14 segments, all along the limb's
    // world angle, and switches to "shoot".
    EXPECT_EQ(frog->Fire(), nullptr) << "no shot object";
    ASSERT_EQ(frog->mSegments.size(), 14u);
    for (const TongueSegment& segment : frog->mSegments)
        EXPECT_FLOAT_EQ(segment.angle, frog->GetWorldAngle());
    EXPECT_EQ(frog->GetAnim()->GetCurrentLabel(), "shoot");
    EXPECT_EQ(frog->mTongueState, FrogLeg::TONGUE_SHOOTING);

    const Vec2 start = frog->GetTongueStart();
    for (int update = 1; update <= kUpdatesOut; ++update) {
        world.Update();
        // Laid from the length of the update before.
        const float laid = kTongueLength * std::min(1.0f, 0.06f * static_cast<float>(update - 1));
        // The segments share the length equally, so the first one times 14 is the whole tongue.
        EXPECT_NEAR(frog->mSegments[0].length * 14, laid, 0.01f) << update;
        for (const TongueSegment& segment : frog->mSegments)
            EXPECT_FLOAT_EQ(segment.angle, 0.5f) << "straight along the limb, update " << update;
        EXPECT_NEAR(Distance(frog->mTongueTip, start), laid, 0.05f);
        // 17 × 0.06 = 1.02 is the first step to reach full extension, while 16 × 0.06 = 0.96 is
        // not.
        EXPECT_EQ(frog->mExtension >= 1.0f, update == kUpdatesOut) << update;
    }
    EXPECT_LT(frog->mExtensionStep, 0) << "turned back";
    EXPECT_FALSE(frog->mCanCatch);

    // 16 of the 17 return updates leave the tongue still out; the 17th brings it in, empties the
    // segments and plays "close".
    for (int update = 1; update < kUpdatesOut; ++update)
        world.Update();
    EXPECT_TRUE(frog->mTongueOut) << "one update short";
    world.Update();
    EXPECT_FALSE(frog->mTongueOut);
    EXPECT_TRUE(frog->mSegments.empty());
    EXPECT_EQ(frog->GetAnim()->GetCurrentLabel(), "close");
    EXPECT_EQ(frog->mTongueState, FrogLeg::TONGUE_CLOSING);

    // Then "idle" once, at rest, and the attack label again.
    std::vector<std::string> labels = { "close" };
    // Capped at 1000 updates so a label that never reaches "fire" fails instead of hanging; every
    // label change must happen at rest.
    for (int update = 0; update < 1000 && labels.back() != "fire"; ++update) {
        world.Update();
        const std::string label = frog->GetAnim()->GetCurrentLabel();
        if (label != labels.back()) {
            labels.push_back(label);
            EXPECT_EQ(frog->mTongueState, FrogLeg::TONGUE_AT_REST) << label;
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "close", "idle", "fire" }));
}

TEST_F(FrogLegTest, AboutOneShotInFiveCroaksAndEveryShotSlurps)
{
    FrogLeg* frog = Frog();
    // 400 shots make the random croak rate measurable: about 80 croaks, accepted within ±30, one
    // slurp per shot, and every pitch within ±3.
    constexpr int kShots = 400;
    for (int shot = 0; shot < kShots; ++shot)
        frog->Fire();
    EXPECT_EQ(world.PlayedCount(kTongueSoundId), kShots);
    const int croaks = world.PlayedCount(kCroakId);
    EXPECT_GT(croaks, kShots / 5 - 30);
    EXPECT_LT(croaks, kShots / 5 + 30);
    for (const SoundCall& call : world.Sounds()) {
        EXPECT_GE(call.pitch, -3.0f);
        EXPECT_LE(call.pitch, 3.0f);
    }
}

TEST_F(FrogLegTest, TheSegmentCountIsTruncatedAndNeverNegative)
{
    const struct {
        const char* parm;
        size_t segments;
    } cases[] = { { "14.9", 14 }, { "0", 0 }, { "-3", 0 } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.parm);
        // Removed before it is set again, so each case starts from its own value and not from the
        // one before.
        world.Parms().RemoveParm("frogleg", "Tongue max segments");
        world.SetParm("frogleg", "Tongue max segments", entry.parm);
        FrogLeg* frog = Frog();
        // Saved before firing, to show that a tongue with no segments never moves the tip probe.
        const Vec2 probe = frog->mTipProbe->GetPos();
        frog->Fire();
        EXPECT_EQ(frog->mSegments.size(), entry.segments);
        world.Update(5);
        world.device->ClearLog();
        frog->DrawLimb(world.device, nullptr, true);
        // No segments means no strip at all, instead of an empty draw call.
        EXPECT_EQ(world.device->CallsOf("DrawTrianglesTex").size(), entry.segments == 0 ? 0u : 1u);
        if (entry.segments == 0) {
            EXPECT_FLOAT_EQ(frog->mTipProbe->GetPos().x, probe.x) << "the probe stays";
            EXPECT_FLOAT_EQ(frog->mTipProbe->GetPos().y, probe.y);
        }
        // 5 updates have run, so 2 × 17 - 5 = 29 more complete the 34-update trip out and back,
        // even with no segments.
        world.Update(2 * kUpdatesOut - 5);
        EXPECT_FALSE(frog->mTongueOut) << "it still times out";
        EXPECT_EQ(frog->mTongueState, FrogLeg::TONGUE_CLOSING);
        // Drops this limb so the next case's Frog() starts fresh.
        head->RemoveChild(frog, true);
    }
}

TEST_F(FrogLegTest, ComingBackUnderATurningLimbEachSegmentClosesAShareOfItsGap)
{
    FrogLeg* frog = Frog();
    frog->Fire();
    // After 17 updates the tongue has turned back, the phase in which segments trail the turning
    // limb.
    world.Update(kUpdatesOut);
    ASSERT_LT(frog->mExtensionStep, 0);
    for (int update = 0; update < 8; ++update) {
        std::vector<float> before;
        for (const TongueSegment& segment : frog->mSegments)
            before.push_back(segment.angle);
        Swing(frog, 0.05f);
        for (size_t i = 1; i < frog->mSegments.size(); ++i) {
            // The gap runs from this segment's old angle to the angle its neighbour nearer the
            // limb has just taken. Each segment must close 0.2 to 0.4 of it, with a little slack.
            const float gap = frog->mSegments[i - 1].angle - before[i];
            // Gaps this small are skipped, so the ratio never divides by nearly zero.
            if (std::fabs(gap) < 0.01f)
                continue;
            const float share = (frog->mSegments[i].angle - before[i]) / gap;
            EXPECT_GE(share, 0.19f) << "segment " << i;
            EXPECT_LE(share, 0.41f) << "segment " << i;
        }
    }
    EXPECT_GT(frog->mSegments[0].angle - frog->mSegments.back().angle, 0.1f) << "the tongue trails";
}

TEST_F(FrogLegTest, AShockFreezesTheTongueAndTheGroundTakesItAtOnce)
{
    FrogLeg* frog = Frog();
    frog->Fire();
    world.Update(5);
    const float extension = frog->mExtension;
    const Vec2 tip = frog->mTongueTip;
    // 0.05 s of shock freezes the tongue through the next 5 updates at 0.01 s each; on the sixth
    // update it extends again.
    frog->mShockTime = 0.05f;
    world.Update(5);
    EXPECT_FLOAT_EQ(frog->mExtension, extension) << "shocked";
    EXPECT_FLOAT_EQ(frog->mTongueTip.x, tip.x);
    world.Update();
    EXPECT_GT(frog->mExtension, extension) << "the shock has ended";

    // Grounding takes the tongue back at once: no segments, state at rest, and no "close" label.
    // Firing while grounded does nothing.
    frog->mGrounded = true;
    world.Update();
    EXPECT_FALSE(frog->mTongueOut);
    EXPECT_TRUE(frog->mSegments.empty());
    EXPECT_EQ(frog->mTongueState, FrogLeg::TONGUE_AT_REST);
    EXPECT_NE(frog->GetAnim()->GetCurrentLabel(), "close");
    frog->Fire();
    EXPECT_FALSE(frog->mTongueOut) << "no shot while grounded";

    frog->mGrounded = false;
    frog->Fire();
    world.Update(4);
    // A second Fire during a shot restarts it from extension 0, heading out.
    frog->Fire();
    EXPECT_EQ(frog->mExtension, 0.0f) << "a second fire starts again";
    EXPECT_GT(frog->mExtensionStep, 0.0f);
}

TEST_F(FrogLegTest, StartFramesComeFromTheFirstTwentyOfALabel)
{
    FrogLeg* frog = Frog();
    int highest = 0;
    for (int i = 0; i < 500; ++i) {
        // Whatever the label's span, the start frame lies in its first 20 frames. Over 500 draws
        // from 0..100 the highest seen is 19, and a 5..12 span stays within 5..11.
        const int wide = frog->RandomFrame(0, 100);
        EXPECT_GE(wide, 0);
        EXPECT_LT(wide, 20);
        highest = std::max(highest, wide);
        const int narrow = frog->RandomFrame(5, 12);
        EXPECT_GE(narrow, 5);
        EXPECT_LT(narrow, 12);
    }
    EXPECT_EQ(highest, 19);
}

TEST_F(FrogLegTest, TheTongueIsFourAndAHalfHalfAnimsLongUnlessASampleWithoutAnimSaysOtherwise)
{
    // Removed so the limb must work out its own length from the anim.
    world.Parms().RemoveParm("frogleg", "Tongue length");
    // A width of 150 makes half the anim 75 wide, so the expected length is 4.5 × 75 = 337.5.
    world.anims->mTemplates["images/krel/legs/tentacle_frog.m5k"]->mRect = { 0, 0, 150, 90 };
    // The item tables' sample: no anim, so no length to offer.
    std::unique_ptr<GameObject> sample(
        AppLib::GetObjectFactory().CreateObjectByName("FrogLeg", false, false));
    sample->LoadParms();
    // The sample without an anim writes no length parm, so the real frog computes its own length
    // from its anim.
    EXPECT_EQ(world.Parms().FindParm("frogleg", "Tongue length"), nullptr);
    FrogLeg* frog = Frog();
    EXPECT_FLOAT_EQ(frog->mFullLength, 4.5f * 75.0f);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(FrogLegTest, TheTongueIsOneGaplessStripOfTwoTrianglesASegment)
{
    FrogLeg* frog = Frog(0.3f);
    frog->Fire();
    world.Update();
    // A non-zero origin shows that every vertex is shifted by (7, -4) before truncation.
    world.device->mOriginX = 7;
    world.device->mOriginY = -4;
    world.device->ClearLog();
    frog->DrawLimb(world.device, nullptr, true);
    std::vector<DeviceCall> strips = world.device->CallsOf("DrawTrianglesTex");
    ASSERT_EQ(strips.size(), 1u);
    // Every segment of no length yet: no width either.
    for (size_t i = 0; i < strips[0].vertices.size(); i += 6) {
        EXPECT_EQ(strips[0].vertices[i].x, strips[0].vertices[i + 4].x);
        EXPECT_EQ(strips[0].vertices[i].y, strips[0].vertices[i + 4].y);
    }

    world.Update(8);
    world.device->ClearLog();
    frog->DrawLimb(world.device, nullptr, false);
    // Only the front pass draws the tongue; the back pass issues no strip.
    EXPECT_TRUE(world.device->CallsOf("DrawTrianglesTex").empty()) << "the back pass draws no tongue";
    frog->DrawLimb(world.device, nullptr, true);
    strips = world.device->CallsOf("DrawTrianglesTex");
    ASSERT_EQ(strips.size(), 1u);
    const DeviceCall& strip = strips[0];
    EXPECT_EQ(strip.image, tongue.Get());
    EXPECT_EQ(strip.image2, nullptr);
    const size_t n = frog->mSegments.size();
    // Two triangles and six vertices per segment, laid out as (A, B, C), (C, D, A) in one call.
    ASSERT_EQ(strip.primitiveCount, static_cast<int>(2 * n));
    ASSERT_EQ(strip.vertices.size(), 6 * n);
    // Half the strip's width, set out on each side of the segment's line.
    const float half = 8.0f;
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const Vertex* v = &strip.vertices[6 * i];
        // (A, B, C) and (C, D, A).
        EXPECT_EQ(v[2].x, v[3].x);
        EXPECT_EQ(v[0].x, v[5].x);
        // u runs along the tongue from i/n at the segment's start to (i+1)/n at its end; v is 0 on
        // the first side and 1 on the second.
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        EXPECT_FLOAT_EQ(v[0].u, u);
        EXPECT_FLOAT_EQ(v[4].u, u);
        EXPECT_FLOAT_EQ(v[1].u, u1);
        EXPECT_FLOAT_EQ(v[2].u, u1);
        EXPECT_EQ(v[0].v, 0.0f);
        EXPECT_EQ(v[1].v, 0.0f);
        EXPECT_EQ(v[2].v, 1.0f);
        EXPECT_EQ(v[4].v, 1.0f);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(v[k].z, 1.0f);
            EXPECT_EQ(v[k].color, 0xFFFFFFFFu);
            // Positions are truncated to whole pixels; the equality with trunc checks this.
            EXPECT_EQ(v[k].x, std::trunc(v[k].x)) << "whole pixels";
        }
        // B: the segment's end on its first side, moved by the origin.
        const TongueSegment& segment = frog->mSegments[i];
        const float dx = segment.end.x - segment.start.x;
        const float dy = segment.end.y - segment.start.y;
        const float length = std::hypot(dx, dy);
        // B is the end moved by the unit normal (dy, -dx)/length × 8, plus the origin. A segment
        // pointing straight right (dy = 0) puts B at end.x + 7, end.y - 8 - 4.
        EXPECT_EQ(v[1].x, std::trunc(segment.end.x + dy / length * half + 7));
        EXPECT_EQ(v[1].y, std::trunc(segment.end.y - dx / length * half - 4));
        if (i > 0) {
            const Vertex* previous = &strip.vertices[6 * (i - 1)];
            EXPECT_EQ(v[0].x, previous[1].x) << "A is the previous B";
            EXPECT_EQ(v[0].y, previous[1].y);
            EXPECT_EQ(v[4].x, previous[2].x) << "D is the previous C";
            EXPECT_EQ(v[4].y, previous[2].y);
        }
    }
}

// ---------------------------------------------------------------------------
// The catch

TEST_F(FrogLegTest, TheTipNeverCatchesLargeInedibleCloakedClearableOrShotObjects)
{
    const struct {
        const char* name;
        uint32_t flags;
    } cases[] = { { "large", GameObject::FLAG_LARGE }, { "not edible", GameObject::FLAG_NOT_EDIBLE },
        { "cloaked", GameObject::FLAG_CLOAKED }, { "clearable", GameObject::FLAG_CLEARABLE },
        { "enemy shot", GameObject::FLAG_ENEMY_SHOT } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        FrogLeg* frog = Frog();
        TestEnemy* enemy = AddEnemy(kOnPath, 30, entry.flags);
        EXPECT_EQ(ShootAndCatch(frog), nullptr);
        EXPECT_FALSE(enemy->IsDead());
        EXPECT_TRUE(Copies().empty());
        // The limb is removed and the enemy killed so the next flag's case starts with an empty
        // path.
        head->RemoveChild(frog, true);
        enemy->SetDead(true);
        world.Update();
    }
}

TEST_F(FrogLegTest, ACaughtEnemyLeavesAHarmlessCopyOfTwiceItsHitPointsDrawnToTheTip)
{
    FrogLeg* frog = Frog();
    WatchedEnemy::Remains remains;
    // A WatchedEnemy carrying loot and the wave-member flag, so the test can see both cleared when
    // the catch deletes it.
    TestEnemy* enemy = AddEnemy(kOnPath, 30, 0, new WatchedEnemy(&remains));
    enemy->mLootKinds = { 1, 2 };
    enemy->SetGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    enemy->SetAngle(0.25f);
    // 60 units further down the path, to show the tongue holds only the first object it catches.
    TestEnemy* second = AddEnemy({ kOnPath.x + 60, kOnPath.y }, 30);

    FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Copies().size(), 1u) << "on the board at once";
    // Twice the caught enemy's 30 hit points.
    EXPECT_EQ(copy->GetHitPoints(), 60);
    EXPECT_TRUE(copy->IsInvulnerable());
    EXPECT_EQ(copy->mCollideFlags, 0x1u);
    EXPECT_EQ(copy->mDamageFlags, 0x1u);
    EXPECT_TRUE(copy->mFlags & GameObject::FLAG_LIMB);
    EXPECT_FALSE(copy->mFlags & GameObject::FLAG_ENEMY);
    EXPECT_EQ(copy->GetDamage(), 20);
    EXPECT_EQ(copy->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(copy->GetAngle(), 0.25f);
    EXPECT_EQ(copy->GetLiveOwner(), frog);
    // The board took the enemy off in the same update.
    EXPECT_TRUE(remains.deleted);
    EXPECT_TRUE(remains.dead);
    EXPECT_TRUE(remains.lootless) << "no loot";
    EXPECT_FALSE(remains.waveMember) << "no longer a live wave enemy";
    EXPECT_FALSE(frog->mCanCatch);

    // Drawn toward the tip by 5 % an update, to 70 % of its distance.
    const float caught = Distance(frog->mHeldOffset, {});
    ASSERT_GT(caught, 1.0f);
    world.Update();
    // One update draws the held copy 5 % closer: its offset becomes 0.95 of what it was, and the
    // copy follows the tip probe.
    EXPECT_NEAR(Distance(frog->mHeldOffset, {}), 0.95f * caught, 0.01f);
    EXPECT_NEAR(Distance(copy->GetPos(), frog->mTipProbe->GetPos()), 0.95f * caught, 0.05f);
    // After 31 more updates, 0.95 to that power would fall far below 0.7. The offset stops once it
    // reaches 70 % of the catch distance (0.95⁷ ≈ 0.698 passes it), so it ends in (0.665, 0.7] of
    // the distance.
    world.Update(30);
    const float held = Distance(frog->mHeldOffset, {});
    EXPECT_LE(held, 0.7f * caught + 0.001f);
    EXPECT_GT(held, 0.95f * 0.7f * caught);

    // The tongue went on to its end and stays out; the second enemy was
    // never caught.
    EXPECT_TRUE(frog->mTongueOut);
    EXPECT_FALSE(second->IsDead());
    EXPECT_EQ(Copies().size(), 1u);
}

// ---------------------------------------------------------------------------
// The club

TEST_F(FrogLegTest, TheCopyStrikesOnlyWhileTheLimbTurnsAndWearsOutByAtMostTwentyAnUpdate)
{
    FrogLeg* frog = Frog();
    AddEnemy(kOnPath, 30);
    FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
    ASSERT_NE(copy, nullptr);
    AppLib::CollisionBounds bounds;
    EXPECT_FALSE(copy->GetCollisionBounds(&bounds))
        << "its shape test is the limb's, which reaches past its own outline: the collision pass pairs it with all";
    world.Update();
    // Added after one held update with radius 200, so it overlaps the copy wherever the club moves
    // in the next few updates.
    TestEnemy* victim = AddEnemy(copy->GetPos(), 100);
    victim->SetRadius(200);
    world.Update(3);
    EXPECT_EQ(victim->GetHitPoints(), 100) << "a still limb strikes nothing";
    EXPECT_FALSE(copy->mCollidable);

    // A 0.02 turn makes the copy collidable, strikes the victim for 20, costs the copy 20, and
    // leaves it invulnerable between blows.
    Swing(frog, 0.02f);
    EXPECT_TRUE(copy->mCollidable);
    EXPECT_EQ(victim->GetHitPoints(), 80) << "struck for 20";
    EXPECT_EQ(copy->GetHitPoints(), 40) << "a harmless enemy hurt costs the copy 20";
    EXPECT_TRUE(copy->IsInvulnerable()) << "between blows";

    // Three at once: at most 20 in the update.
    victim->SetDead(true);
    std::vector<TestEnemy*> three;
    for (int i = 0; i < 3; ++i) {
        three.push_back(AddEnemy(copy->GetPos(), 100));
        three.back()->SetRadius(200);
        // Three strikes, each enemy dealing 15, would cost the copy 45. Only 20 is taken in the
        // update, so the copy goes from 40 to 20 while each enemy still loses 20.
        three.back()->SetDamage(15);
    }
    Swing(frog, 0.02f);
    for (TestEnemy* struck : three)
        EXPECT_EQ(struck->GetHitPoints(), 80);
    EXPECT_EQ(copy->GetHitPoints(), 20);
}

TEST_F(FrogLegTest, AStruckEnemyIsKnockedAcrossTheLimbsLineSpunAndCountedWhenKilled)
{
    FrogLeg* frog = Frog();
    AddEnemy(kOnPath, 30);
    FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
    ASSERT_NE(copy, nullptr);
    world.Update();
    Swing(frog, 0.03f);
    // How far the copy moved in the swing; the push must point the same way.
    const Vec2 moved = { copy->GetPos().x - frog->mHeldLastPos.x, copy->GetPos().y - frog->mHeldLastPos.y };
    ASSERT_GT(Distance(moved, {}), 2.0f);

    // A stack enemy off the board; Intersects is called on it directly, so nothing else touches
    // it.
    TestEnemy victim;
    victim.mFlags |= GameObject::FLAG_ENEMY;
    victim.SetRadius(30);
    victim.SetHitPoints(100);
    victim.SetPos({ copy->GetPos().x, copy->GetPos().y + 5 });
    AppLib::Contact contact;
    // A blow returns false, so the limb does not treat the struck enemy as a catch.
    EXPECT_FALSE(frog->Intersects(&victim, &contact)) << "a blow is no catch";
    const Vec2 push = victim.GetPushVelocity();
    EXPECT_NEAR(Distance(push, {}), 2.0f, 0.001f) << "at most 2 a step";
    const Vec2 from = frog->GetWorldPos();
    const Vec2 away = { victim.GetPos().x - from.x, victim.GetPos().y - from.y };
    // A zero dot product with the line from the limb to the victim: the push is sideways, not
    // outward.
    EXPECT_NEAR(push.x * away.x + push.y * away.y, 0.0f, 0.01f) << "across the line from the limb";
    EXPECT_GT(push.x * moved.x + push.y * moved.y, 0.0f) << "the way the club moves";
    // Spin is 5 times the turn with its sign flipped: a 0.03 turn gives -0.15.
    EXPECT_NEAR(victim.GetSpin(), 5.0f * -0.03f, 1e-4f);
    EXPECT_EQ(victim.GetHitPoints(), 80);
    EXPECT_EQ(achievements.stats["stat_frogkills"], 0);

    // A kill counts; the copy has taken all it takes in this update.
    TestEnemy weak;
    weak.mFlags |= GameObject::FLAG_ENEMY;
    weak.SetRadius(30);
    weak.SetHitPoints(10);
    weak.SetPos(copy->GetPos());
    frog->Intersects(&weak, &contact);
    EXPECT_TRUE(weak.IsKilled());
    EXPECT_EQ(achievements.stats["stat_frogkills"], 1);
    // Still 40: the copy already took its 20 for this update from the first blow.
    EXPECT_EQ(copy->GetHitPoints(), 40);
}

TEST_F(FrogLegTest, AWornOutCopyDiesANuclearOneInABlastAndTheTongueComesBack)
{
    for (const bool nuclear : { false, true }) {
        SCOPED_TRACE(nuclear);
        FrogLeg* frog = Frog();
        AddEnemy(kOnPath, 30, 0, nuclear ? new NuclearEnemy() : new TestEnemy());
        FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->IsNuclear(), nuclear);
        world.Update();
        Swing(frog, 0.03f);
        // 5 of 60 hit points left, so one blow from a 20-damage enemy wears the copy out.
        copy->SetHitPoints(5);
        copy->mMaxHitPoints = 60;
        TestEnemy victim;
        victim.mFlags |= GameObject::FLAG_ENEMY;
        victim.SetRadius(30);
        victim.SetHitPoints(100);
        victim.SetDamage(20);
        victim.SetPos(copy->GetPos());
        AppLib::Contact contact;
        frog->Intersects(&victim, &contact);
        EXPECT_EQ(frog->mHeldObject, nullptr);
        EXPECT_TRUE(copy->IsDead());
        // The copy is released and killed, the tongue heads back, and a nuclear copy also leaves
        // one NuclearExplosion on the board.
        EXPECT_LT(frog->mExtensionStep, 0);
        EXPECT_EQ(IdsOnBoard<AppLib::NuclearExplosion>(board).size(), nuclear ? 1u : 0u);
        world.Update(2 * kUpdatesOut);
        EXPECT_FALSE(frog->mTongueOut) << "back in";
        head->RemoveChild(frog, true);
        world.Update();
    }
}

// ---------------------------------------------------------------------------
// Ends of the hold

TEST_F(FrogLegTest, GroundingOrSwitchingAttacksOffDestroysTheCopyForTheHead)
{
    for (const bool grounding : { true, false }) {
        SCOPED_TRACE(grounding ? "grounded" : "attacks off");
        FrogLeg* frog = Frog();
        AddEnemy(kOnPath, 30);
        FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
        ASSERT_NE(copy, nullptr);
        world.Update();
        if (grounding) {
            frog->mGrounded = true;
            // Updates the limb itself, so the tongue's removal is checked without a full world
            // update.
            frog->Update();
            EXPECT_FALSE(frog->mTongueOut) << "the tongue is gone at once";
        } else {
            frog->SetAttackEnabled(false);
            EXPECT_LT(frog->mExtensionStep, 0) << "the tongue comes back";
        }
        EXPECT_EQ(frog->mHeldObject, nullptr);
        EXPECT_TRUE(copy->IsKilled());
        // The copy is killed and disowned, so it no longer intersects the head and no frog kill is
        // counted.
        EXPECT_EQ(copy->GetLiveOwner(), nullptr);
        AppLib::Contact contact;
        EXPECT_FALSE(copy->Intersects(head, &contact)) << "ownerless";
        EXPECT_EQ(achievements.stats["stat_frogkills"], 0);
        head->RemoveChild(frog, true);
        world.Update();
    }
}

TEST_F(FrogLegTest, ACopySunkUnderALandBoardsGroundIsDestroyedButNotUnderWater)
{
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater);
        // Decides whether the board counts as underwater; only a land board destroys a copy pushed
        // under its ground.
        board.underwater = underwater;
        FrogLeg* frog = Frog();
        AddEnemy(kOnPath, 30);
        FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
        ASSERT_NE(copy, nullptr);
        world.Update();
        const float ground = static_cast<float>(board.GetGroundY());
        // While holding, the ground offset is 100; once the copy is released it falls back to the
        // limb's own mGroundOffset.
        EXPECT_FLOAT_EQ(frog->GetGroundOffset(), 100.0f) << "held above the ground";
        // The head is moved 80 below the ground line, dragging the held copy under it.
        head->SetPosXY(500, ground + 80);
        world.Update(2);
        EXPECT_EQ(frog->mHeldObject == nullptr, !underwater);
        EXPECT_EQ(copy->IsKilled(), !underwater);
        EXPECT_FLOAT_EQ(frog->GetGroundOffset(), frog->mGroundOffset);
        head->RemoveChild(frog, true);
        world.Update();
    }
}

TEST_F(FrogLegTest, ACopyTheBoardTakesOffIsForgottenAndTheTongueComesBack)
{
    FrogLeg* frog = Frog();
    AddEnemy(kOnPath, 30);
    FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
    ASSERT_NE(copy, nullptr);
    // Taking the copy off the board clears the frog's hold at once, before any update.
    board.RemoveObject(copy);
    EXPECT_EQ(frog->mHeldObject, nullptr);
    // The board no longer holds the copy, so the test queues it for deletion itself; the tongue
    // then comes back in 34 updates.
    AppLib::GameObjectManager::Get()->QueueDelete(copy);
    world.Update(2 * kUpdatesOut);
    EXPECT_FALSE(frog->mTongueOut);
}

TEST_F(FrogLegTest, ARingChangeWhileHoldingLetsTheCopyGo)
{
    FrogLeg* frog = Frog();
    AddEnemy(kOnPath, 30);
    FrogLeg::AttachedObject* copy = ShootAndCatch(frog);
    ASSERT_NE(copy, nullptr);
    // The id is kept, since the copy pointer may be freed; FindLiveObject by id checks that it is
    // gone without touching it.
    const int copyId = copy->mId;
    // As the head drops its limbs for a new ring.
    head->RemoveChild(frog, true);
    EXPECT_TRUE(copy->IsDead());
    EXPECT_EQ(copy->GetLiveOwner(), nullptr);
    // The limb is deleted and the copy removed; nothing calls either.
    world.Update(3);
    EXPECT_EQ(GameObject::FindLiveObject(copyId), nullptr);
}

} // namespace
