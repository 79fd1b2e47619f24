// The centipede boss on boards of the tests (under water and on land): the
// large one's wait, announcement and 28-segment chain, the small one's
// quick 14, the armour of its segments, the chain breaking as segments
// die, the health share and the leader's going, the heads' speeds, weave,
// turn limit and floor avoidance, the whole chain freezing, a small chain
// wrapping ahead, and the cloaked form. Run under ASan, the splits and
// deletions prove that no segment or leader keeps a stale pointer.

#include "src/bosses/centipedeboss.h"

#include "boss_fixture.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "src/bosses/centipedebosspart.h"
#include "src/bosses/cloakedcentipedeboss.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CentipedeBoss;
using AppLib::CentipedeBossPart;
using AppLib::GameObject;

// π as a float, the unit for the angles the heads are checked against.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
// 85 degrees in radians (85 × π / 180), the offset a weaving head keeps from its course.
constexpr float kWeaveOffset = 1.4835299f;
constexpr float kBaseSpeed = 1.8f;
// The path segments load their anim from; the fixture registers SegmentAnim under it.
constexpr const char* kSegmentAnim = "images/bosses/centipedeboss/centipedeboss.m5k";
// Arbitrary sound ids, told apart in the world's played counts.
constexpr int kHugeWaveSound = 81;
constexpr int kBlockedSound = 82;
constexpr int kFreezeSound = 83;
// "opening" lasts this many frames at 60 a second.
constexpr int kOpeningFrames = 30;
// Game steps (0.01 s) in which "opening" has surely ended.
constexpr int kOpeningSteps = 60;

// The segment's anim at 60 frames a second: "open", "armored", "hittable"
// and "tail idle" of one frame each, looping; "opening" of 30 frames and
// "tail opening" of 10, played once; every frame with a round "collision"
// outline of radius 20.
std::unique_ptr<AnimLib::Anim> SegmentAnim()
{
    // The label order fixes the frame ranges: the four one-frame labels take frames 0 to 3,
    // "opening" 4 to 33 and "tail opening" 34 to 43.
    const std::vector<std::pair<std::string, int>> labels = { { "open", 1 }, { "armored", 1 }, { "hittable", 1 },
        { "tail idle", 1 }, { "opening", kOpeningFrames }, { "tail opening", 10 } };
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const auto& [label, count] : labels) {
        // Each label's range is its first frame index and its frame count.
        ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
        for (int i = 0; i < count; ++i) {
            // A diamond with corners 20 from the centre; the follower test uses the segment's
            // radius as the chain spacing.
            AnimLib::AnimFrame frame = { ShapeRecord("collision", { { -20, 0 }, { 0, -20 }, { 20, 0 }, { 0, 20 } }) };
            // The end record on each label's last frame; for "opening" it ends the one-shot play
            // after 30 frames, when a new head turns vulnerable.
            if (i == count - 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
    }
    return MakeBakedTemplate(std::move(frames), ranges);
}

// An underwater board with the segment anim, three sounds, the announcement string and 30 hit
// points registered, plus a fixed random seed.
class CentipedeBossTest : public BossTest {
protected:
    CentipedeBossTest()
    {
        board.underwater = true;
        world.AddAnim(kSegmentAnim, SegmentAnim());
        world.resources->AddLoadedSound("SOUND_HUGEWAVE", kHugeWaveSound);
        world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
        world.resources->AddLoadedSound("SOUND_FREEZE", kFreezeSound);
        GameWorld::AddStrings("largeenemy=HERE COMES A BIG ONE\n");
        // Each built segment starts with these 30 hit points.
        world.SetParm("centipedeboss", "Hit points", "30");
        // The enemy damage flag makes the probe the hitter that Destroy and the armour tests
        // strike with.
        limb.SetDamageFlags(GameObject::FLAG_ENEMY);
        // A fixed seed makes the entry point, the flee time and the loot rolls the same on every
        // run.
        SeedRandom(4711);
    }

    // A centipede made by name on the board; a wave's small one (no large
    // flag, no level-boss flag) when not large.
    CentipedeBoss* AddCentipede(bool large = true, const std::string& name = "CentipedeBoss")
    {
        // Made by name through the object factory, so the cloaked form is made the same way.
        auto* boss = dynamic_cast<CentipedeBoss*>(AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        EXPECT_NE(boss, nullptr);
        if (!large) {
            // Clearing both flags turns the boss into a wave's small centipede, which starts
            // announcing and builds at once.
            boss->ClearFlags(GameObject::FLAG_LARGE);
            boss->ClearGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        }
        board.AddObject(boss, true);
        return boss;
    }
    // A centipede whose chain is built on (400, 300) and on the board.
    CentipedeBoss* AddChain(bool large = true, const std::string& name = "CentipedeBoss")
    {
        CentipedeBoss* boss = AddCentipede(large, name);
        boss->SetPosXY(400, 300);
        // Waiting and delaying are skipped: an announcing phase whose timer is 0 builds the chain
        // on the next leader update.
        boss->mPhase = CentipedeBoss::PHASE_ANNOUNCING;
        boss->mPhaseTimer = 0;
        boss->Update();
        // Then one world step, after which the phase must be active.
        world.Update();
        EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_ACTIVE);
        return boss;
    }
    // Updates of the leader alone until its phase changes (at most the
    // limit); how many.
    static int UpdatesUntilPhaseChanges(CentipedeBoss& boss, int limit = 2000)
    {
        // Returns how many updates changed the phase, or −1 if it held for the whole limit.
        const int phase = boss.mPhase;
        for (int i = 1; i <= limit; ++i) {
            boss.Update();
            if (boss.mPhase != phase)
                return i;
        }
        return -1;
    }
    // The segment, bared of its armour first when it has any, struck down
    // by a limb and taken off the board, its deletion included, through the
    // game's own steps.
    void Destroy(CentipedeBossPart* part)
    {
        // The id is kept rather than the pointer, since the segment may be deleted during the
        // world steps below.
        const int id = part->mId;
        // Armour would block the blow with no damage, so it is lifted first.
        if (part->IsInvulnerable())
            part->SetInvulnerable(false);
        part->TakeHit(&limb, 100000, 0, 0);
        ASSERT_LT(part->GetHitPoints(), 1);
        // Up to 20 world steps for the death to finish and the segment to be deleted.
        for (int i = 0; i < 20 && GameObject::FindLiveObject(id); ++i)
            world.Update();
        ASSERT_EQ(GameObject::FindLiveObject(id), nullptr);
    }
    // The segments of a chain from its head, following the links.
    static std::vector<int> Chain(CentipedeBossPart* head)
    {
        std::vector<int> chain;
        // Follows follower links from the given head to the first null; a break shows as a shorter
        // list.
        for (CentipedeBossPart* part = head; part; part = part->mFollower)
            chain.push_back(part->mIndex);
        return chain;
    }
    // Both ends are included: Range(0, 6) gives the seven indices 0 to 6.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> range;
        for (int i = first; i <= last; ++i)
            range.push_back(i);
        return range;
    }
    static std::string Label(GameObject* object) { return object->GetAnim()->GetCurrentLabel(); }

    ProbeObject limb;
};

// ---------------------------------------------------------------------------
// The large centipede's arrival

TEST_F(CentipedeBossTest, ALargeOneComesOnlyOnAnEmptyLastWaveUnderWaterOrWithEnemyCreationOff)
{
    // Each case gives the board's flags, the last-wave state with segments still to spawn and
    // members left, and whether the boss comes; the last case shows that with enemy creation off
    // it comes whatever the wave.
    const struct {
        bool underwater;
        bool createEnemies;
        bool lastWave;
        int toSpawn;
        int members;
        bool comes;
    } cases[] = {
        { true, true, true, 0, 0, true },
        { true, true, true, 0, 1, false },
        { true, true, true, 1, 0, false },
        { true, true, false, 0, 0, false },
        { false, true, true, 0, 0, false },
        { false, false, false, 3, 4, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.underwater << c.createEnemies << c.lastWave << c.toSpawn << c.members);
        board.underwater = c.underwater;
        board.SetCreateEnemies(c.createEnemies);
        CentipedeBoss* boss = AddCentipede();
        EXPECT_EQ(boss->GetGameFlags(), 0x2u) << "the level's boss from its making";
        // Until it comes it is unseen and cannot collide.
        EXPECT_FALSE(boss->mVisible);
        EXPECT_FALSE(boss->mCollidable);
        SetLastWave(c.lastWave, c.toSpawn, c.members);
        // Checked once a second only (the steps' sum reaches 1.0 on the
        // 100th or 101st).
        for (int i = 0; i < 99; ++i)
            boss->Update();
        EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_WAITING);
        boss->Update();
        boss->Update();
        // Two more updates pass the check; only the cases marked to come move on to delaying.
        EXPECT_EQ(boss->mPhase, c.comes ? CentipedeBoss::PHASE_DELAYING : CentipedeBoss::PHASE_WAITING);
        // Removed and deleted so each case starts with a fresh boss.
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(CentipedeBossTest, FourSecondsAfterItsCheckTheArrivalIsAnnouncedAndFiveLaterTheChainIsBuilt)
{
    AddPlayer(512, 384);
    CentipedeBoss* boss = AddCentipede();
    // A loop sound and a music delay, so the announcement can be seen to schedule the boss's song
    // after 1.5 s.
    boss->mLoopSound = 3;
    boss->mMusicDelay = 1.5f;
    SetLastWave(true, 0, 0);
    // A full check timer makes the very first update run the check.
    boss->mCheckTimer = 1.0f;
    boss->Update();
    ASSERT_EQ(boss->mPhase, CentipedeBoss::PHASE_DELAYING);
    const Vec2 entry = boss->GetPos();
    // Just outside the view: left, top or right.
    EXPECT_TRUE(entry.x < 0 || entry.y < 0 || entry.x > 1024) << entry.x << ", " << entry.y;

    // 400 updates, four seconds of delaying, until the announcement.
    EXPECT_NEAR(UpdatesUntilPhaseChanges(*boss), 400, 1);
    EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_ANNOUNCING);
    EXPECT_GT(boss->mLoopSoundTimer, 1.5f) << "its own song after its delay";
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 1);
    ASSERT_EQ(board.mBanners.size(), 1u);
    EXPECT_EQ(board.mBanners.back().mFontId, "FONT_MEGA");
    EXPECT_EQ(board.mBanners.back().mText, GetLocalizedString("largeenemy"));
    // Nothing is built while announcing.
    EXPECT_TRUE(boss->mParts.empty());

    // Five more seconds, then the 28-segment chain is built and the boss is registered with the
    // board and the profile.
    EXPECT_NEAR(UpdatesUntilPhaseChanges(*boss), 500, 1);
    EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_ACTIVE);
    ASSERT_EQ(boss->mParts.size(), 28u);
    EXPECT_EQ(boss->mPartCount, 28);
    EXPECT_EQ(boss->mPartsAlive, 28);
    EXPECT_EQ(board.mBossId, boss->mId);
    EXPECT_TRUE(world.Profile().HasSeenObject("centipedeboss"));
    // Queued tail first, all stacked on the entry point (the leader has
    // run one vehicle update since), each with the leader's hit points.
    ASSERT_EQ(board.mPendingObjects.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        // mPendingObjects[27 − i] is mParts[i]: the tail was queued first and the head last.
        auto* part = dynamic_cast<CentipedeBossPart*>(board.mPendingObjects[27 - i]);
        ASSERT_EQ(part, boss->mParts[i]) << i;
        EXPECT_EQ(part->mIndex, i);
        EXPECT_TRUE(IsAt(part->GetPos(), entry.x, entry.y));
        EXPECT_EQ(part->GetHitPoints(), 30);
        EXPECT_EQ(part->GetLiveOwner(), boss);
        // Only small chains wrap ahead of the view.
        EXPECT_FALSE(part->mFlags & AppLib::EnemyVehicle::FLAG_WRAP_AHEAD);
    }
    EXPECT_EQ(Chain(boss->mParts[0]), Range(0, 27));
    EXPECT_TRUE(boss->mParts[27]->mIsTail);
    EXPECT_FALSE(boss->mVisible) << "the leader itself never shows";
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 1) << "once";
}

TEST_F(CentipedeBossTest, ASmallOneBuildsFourteenSegmentsAtOnceWithoutBannerOrBossBar)
{
    AddPlayer(512, 384);
    board.underwater = false;
    CentipedeBoss* boss = AddCentipede(false);
    // Announcing from the start: a small centipede skips waiting and delaying.
    EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_ANNOUNCING);
    EXPECT_EQ(boss->mLootKinds, std::vector<int>({ 1 })) << "one chance drop";
    // On land it enters in the upper half of the view.
    EXPECT_LE(boss->GetPos().y, 384.0f);
    // One world step builds all its 14 segments at once.
    world.Update();
    EXPECT_EQ(boss->mPhase, CentipedeBoss::PHASE_ACTIVE);
    ASSERT_EQ(boss->mParts.size(), 14u);
    EXPECT_TRUE(board.mBanners.empty());
    EXPECT_EQ(board.mBossId, -1);
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 0);
    for (CentipedeBossPart* part : boss->mParts)
        EXPECT_TRUE(part->mFlags & AppLib::EnemyVehicle::FLAG_WRAP_AHEAD);
    std::vector<int> vulnerable;
    for (CentipedeBossPart* part : boss->mParts) {
        if (!part->IsInvulnerable())
            vulnerable.push_back(part->mIndex);
    }
    // Every seventh of 14 segments is vulnerable: indices 0 and 7.
    EXPECT_EQ(vulnerable, std::vector<int>({ 0, 7 }));
}

TEST_F(CentipedeBossTest, ALargeOneRollsThreeOneOrFiveGoldCoins)
{
    std::set<size_t> counts;
    // Thirty seeds show each of the three coin counts, and every drop is of kind 2.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        CentipedeBoss* boss = AddCentipede();
        counts.insert(boss->mLootKinds.size());
        EXPECT_EQ(std::count(boss->mLootKinds.begin(), boss->mLootKinds.end(), 2),
            static_cast<long>(boss->mLootKinds.size()));
        board.RemoveObject(boss);
        delete boss;
    }
    EXPECT_EQ(counts, (std::set<size_t> { 1, 3, 5 }));
}

// ---------------------------------------------------------------------------
// Armour

TEST_F(CentipedeBossTest, EverySeventhSegmentIsVulnerableAndArmourBlocksHitsAndFreezes)
{
    TestPlayer* player = AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    std::vector<int> vulnerable;
    for (CentipedeBossPart* part : boss->mParts) {
        if (!part->IsInvulnerable())
            vulnerable.push_back(part->mIndex);
        // The not-edible flag follows the armour, segment by segment.
        EXPECT_EQ((part->mFlags & GameObject::FLAG_NOT_EDIBLE) != 0, part->IsInvulnerable()) << part->mIndex;
    }
    // Every seventh of 28: 0, 7, 14 and 21.
    EXPECT_EQ(vulnerable, std::vector<int>({ 0, 7, 14, 21 }));
    EXPECT_EQ(Label(boss->mParts[0]), "open");
    EXPECT_EQ(Label(boss->mParts[7]), "hittable");
    EXPECT_EQ(Label(boss->mParts[5]), "armored");
    EXPECT_EQ(Label(boss->mParts[27]), "tail opening");

    CentipedeBossPart* armoured = boss->mParts[3];
    // A pending death, so the blocked hit can be seen to cancel it.
    armoured->mKillDelay = 0.5f;
    armoured->TakeHit(&limb, 50, 0, 0);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 1);
    EXPECT_EQ(armoured->GetHitPoints(), 30) << "unchanged";
    EXPECT_EQ(armoured->mKillDelay, 0.0f) << "a pending death cancelled";
    EXPECT_FALSE(armoured->IsDead());
    // With the player as hitter there is no blocked sound, and still no damage.
    armoured->TakeHit(player, 50, 0, 0);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 1) << "the head's bump is silent";
    EXPECT_EQ(armoured->GetHitPoints(), 30);

    // Freezing an armoured segment is blocked too: the block sound plays and no segment freezes.
    armoured->Freeze(3.0f);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 2);
    EXPECT_EQ(world.PlayedCount(kFreezeSound), 0);
    for (CentipedeBossPart* part : boss->mParts)
        EXPECT_EQ(part->GetFreezeTime(), 0.0f);

    // Segment 7 has no armour, so the hit counts: 30 − 10 = 20.
    boss->mParts[7]->TakeHit(&limb, 10, 0, 0);
    EXPECT_EQ(boss->mParts[7]->GetHitPoints(), 20) << "a vulnerable one is hurt";
}

TEST_F(CentipedeBossTest, FreezingAVulnerableSegmentFreezesItsWholeChain)
{
    AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    // The freeze spreads from a vulnerable segment to all 28, and each plays the freeze sound
    // once.
    boss->mParts[14]->Freeze(2.0f);
    for (CentipedeBossPart* part : boss->mParts)
        EXPECT_EQ(part->GetFreezeTime(), 2.0f) << part->mIndex;
    EXPECT_EQ(world.PlayedCount(kFreezeSound), 28) << "each starts to freeze once";
    // The head keeps the chain frozen exactly as long as itself.
    boss->mParts[0]->mFreezeTime = 0.5f;
    // Only the head is updated, yet the tail's freeze time is set to the head's 0.5.
    boss->mParts[0]->Update();
    EXPECT_EQ(boss->mParts[27]->GetFreezeTime(), 0.5f);
}

// ---------------------------------------------------------------------------
// Breaking the chain

TEST_F(CentipedeBossTest, KillingSegmentSevenSplitsTheChainAndTheNewHeadOpensFleesThenBecomesVulnerable)
{
    AddPlayer(400, 600);
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* head = boss->mParts[0];
    CentipedeBossPart* newHead = boss->mParts[8];
    // Killing 7 splits the 28 in two: 0 to 6 keep the old head, while 8 to 27 follow 8 as a new
    // head.
    Destroy(boss->mParts[7]);
    EXPECT_EQ(boss->mParts[7], nullptr);
    EXPECT_EQ(Chain(head), Range(0, 6));
    EXPECT_TRUE(boss->mParts[6]->mIsTail) << "the segment before the gap ends its chain";
    EXPECT_EQ(Chain(newHead), Range(8, 27));
    EXPECT_EQ(newHead->mLeader, nullptr);
    EXPECT_EQ(newHead->mState, CentipedeBossPart::STATE_OPENING);
    EXPECT_EQ(Label(newHead), "opening");
    EXPECT_TRUE(newHead->IsInvulnerable()) << "not until it has opened";
    EXPECT_TRUE(newHead->mFlags & GameObject::FLAG_PAIR_A);
    EXPECT_EQ(boss->mPartsAlive, 27);
    // 27 of 28 alive: the health falls by one twenty-eighth for each segment lost.
    EXPECT_FLOAT_EQ(boss->GetHealthFraction(), 27.0f / 28.0f);
}

TEST_F(CentipedeBossTest, ANewHeadFleesHalfToEightTenthsOfASecondUnlessFarFromWhereItOpenedOrFromThePlayer)
{
    // The player stands 60 below the segment's (400, 300).
    TestPlayer* player = AddPlayer(400, 360);
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* part = boss->mParts[8];
    part->SetPosXY(400, 300);
    // Cut off from 7 as a break leaves it.
    boss->mParts[7]->mFollower = nullptr;
    // Without a leader the segment becomes a head, takes a flight of 0.5 to 0.8 s and records
    // where it opened.
    part->SetLeader(nullptr);
    EXPECT_GE(part->mRetreatTimer, 0.5f);
    EXPECT_LE(part->mRetreatTimer, 0.8f);
    EXPECT_TRUE(IsAt(part->mRetreatOrigin, 400, 300));
    part->Update();
    // Straight away from the player below it: up.
    EXPECT_NEAR(part->mAngle, 0.5f * kPi, 1e-4f);
    // Its heading offset is π, a half turn from its course.
    EXPECT_FLOAT_EQ(part->mHeadingOffset, kPi);

    // 100 from where it opened ends the flight at once.
    part->SetPosXY(400, 199);
    // 199 is 101 from 300, past the 100 limit, so this update ends the flight.
    part->Update();
    EXPECT_EQ(part->mRetreatTimer, 0.0f);

    // So does a player more than 300 away.
    part->SetLeader(boss->mParts[7]);
    part->SetPosXY(400, 300);
    part->SetLeader(nullptr);
    EXPECT_GT(part->mRetreatTimer, 0.0f);
    // 301 below the segment, just past 300 away, also ends the flight.
    player->SetPosXY(400, 601);
    part->Update();
    EXPECT_EQ(part->mRetreatTimer, 0.0f);

    // It becomes vulnerable when "opening" ends.
    for (int i = 0; i < kOpeningSteps && part->IsInvulnerable(); ++i)
        part->Update();
    // Once the 30 frames of "opening" have played, about 50 steps, the head is open, settled and
    // hittable.
    EXPECT_FALSE(part->IsInvulnerable());
    EXPECT_EQ(Label(part), "open");
    EXPECT_EQ(part->mState, CentipedeBossPart::STATE_SETTLED);
}

TEST_F(CentipedeBossTest, KillingATailMakesTheOneAheadTheTailUnlessItIsAHead)
{
    AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    Destroy(boss->mParts[27]);
    EXPECT_TRUE(boss->mParts[26]->mIsTail);
    EXPECT_EQ(boss->mParts[26]->mState, CentipedeBossPart::STATE_TAIL_OPENING);
    EXPECT_EQ(Label(boss->mParts[26]), "tail opening");
    // Losing 2 leaves the chain 0-1, whose tail 1 opens; losing 1 leaves
    // a lone head, never a tail.
    Destroy(boss->mParts[2]);
    EXPECT_EQ(Chain(boss->mParts[0]), Range(0, 1));
    EXPECT_TRUE(boss->mParts[1]->mIsTail);
    EXPECT_EQ(Label(boss->mParts[1]), "tail opening");
    Destroy(boss->mParts[1]);
    EXPECT_FALSE(boss->mParts[0]->mIsTail) << "a head never becomes a tail";
    EXPECT_EQ(boss->mParts[0]->mFollower, nullptr);
}

TEST_F(CentipedeBossTest, TheHealthFallsBySegmentAndTheLeaderGoesWithTheLastOne)
{
    AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    const int leaderId = boss->mId;
    // From the middle outward, so that chains split and shorten both ways.
    const int order[] = { 14, 7, 21, 0, 27, 13, 15, 8, 20, 1, 26, 6, 22, 2, 25, 12, 16, 9, 19, 3, 24, 11, 17, 5,
        23, 10, 18, 4 };
    // After each of the first 27 kills the health is the live count over 28, 26/28 after the
    // second.
    for (int k = 0; k < 27; ++k) {
        Destroy(boss->mParts[order[k]]);
        EXPECT_FLOAT_EQ(boss->GetHealthFraction(), (28.0f - static_cast<float>(k + 1)) / 28.0f) << k;
    }
    Destroy(boss->mParts[order[27]]);
    // The leader goes within a few world steps of its last segment.
    for (int i = 0; i < 5 && GameObject::FindLiveObject(leaderId); ++i)
        world.Update();
    EXPECT_EQ(GameObject::FindLiveObject(leaderId), nullptr) << "the leader is gone with its last segment";
}

TEST_F(CentipedeBossTest, TheLeaderMovesToTheLastSegmentsPlaceAndIsMarkedDead)
{
    CentipedeBoss* boss = AddChain(false);
    // Calling OnPartDestroyed directly, with no segment killed, drives the count down to one.
    for (int k = 0; k < 13; ++k)
        boss->OnPartDestroyed(boss->mParts[k]);
    CentipedeBossPart* last = boss->mParts[13];
    // A distinct place, so the leader's move onto it shows.
    last->SetPosXY(321, 123);
    boss->OnPartDestroyed(last);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(IsAt(boss->GetPos(), 321, 123));
    EXPECT_FLOAT_EQ(boss->GetHealthFraction(), 0.0f);
    // The same segment reported again changes nothing.
    boss->OnPartDestroyed(last);
    EXPECT_EQ(boss->mPartsAlive, 0) << "a second call for one segment does nothing";
}

TEST_F(CentipedeBossTest, RemovingTheLeaderKillsEverySegmentAndChangingOwnerCountsAsDeath)
{
    AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* taken = boss->mParts[10];
    ProbeObject holder;
    // Handing the segment to another owner counts as a death: its slot empties, the count drops
    // and both neighbours are unlinked.
    taken->SetOwner(&holder);
    EXPECT_EQ(boss->mParts[10], nullptr);
    EXPECT_EQ(boss->mPartsAlive, 27);
    EXPECT_EQ(taken->mLeader, nullptr);
    EXPECT_EQ(taken->mFollower, nullptr);
    EXPECT_EQ(boss->mParts[11]->mLeader, nullptr) << "the one behind leads its own chain";
    EXPECT_EQ(boss->mParts[9]->mFollower, nullptr);
    // Released, so the leader's death below does not reach it; the test removes and deletes it
    // itself.
    taken->SetOwner(nullptr);

    // Ids of the segments still in the chain, looked up after the leader dies.
    std::vector<int> ids;
    for (CentipedeBossPart* part : boss->mParts) {
        if (part)
            ids.push_back(part->mId);
    }
    boss->SetDead(true);
    world.Update(3);
    for (const int id : ids)
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr) << id;
    board.RemoveObject(taken);
    delete taken;
}

TEST_F(CentipedeBossTest, DeletingTheLeaderFirstLeavesItsSegmentsSafeToDelete)
{
    CentipedeBoss* boss = AddChain();
    // Copied before the delete, since the leader's list goes with it.
    std::vector<CentipedeBossPart*> parts = boss->mParts;
    board.RemoveObject(boss);
    delete boss;
    for (CentipedeBossPart* part : parts) {
        // Deleting the leader cleared every segment's owner.
        EXPECT_EQ(part->GetLiveOwner(), nullptr);
        board.RemoveObject(part);
    }
    // Middle first, then the rest: no neighbour keeps a deleted one.
    delete parts[14];
    for (CentipedeBossPart* part : parts) {
        if (part != parts[14]) {
            // These calls read neighbours (the head's depth, the leader's position), so under ASan
            // any link left to segment 14 would be reported here.
            part->GetSortDepth();
            part->GetAngle();
            delete part;
        }
    }
}

// ---------------------------------------------------------------------------
// Moving

TEST_F(CentipedeBossTest, HeadsSpeedUpAsTheLargeCentipedeLosesSegments)
{
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* head = boss->mParts[0];
    // Live count to speed factor: 11 or more gives 1.0, 6 to 10 gives 1.25, 4 or 5 gives 1.7, 3
    // gives 2.5, 2 gives 2.7, and 1 or 0 gives 3.0.
    const struct {
        int alive;
        float factor;
    } cases[] = { { 28, 1.0f }, { 11, 1.0f }, { 10, 1.25f }, { 6, 1.25f }, { 5, 1.7f }, { 4, 1.7f }, { 3, 2.5f },
        { 2, 2.7f }, { 1, 3.0f }, { 0, 3.0f } };
    for (const auto& c : cases) {
        boss->mPartsAlive = c.alive;
        EXPECT_FLOAT_EQ(head->GetChainSpeed(), kBaseSpeed * c.factor) << c.alive;
    }
    boss->mPartsAlive = 1;
    boss->ClearFlags(GameObject::FLAG_LARGE);
    EXPECT_FLOAT_EQ(head->GetChainSpeed(), kBaseSpeed) << "a small one never speeds up";
    ProbeObject other;
    head->SetOwner(&other);
    EXPECT_FLOAT_EQ(head->GetChainSpeed(), kBaseSpeed) << "nor one without a centipede";
    head->SetOwner(nullptr);
}

TEST_F(CentipedeBossTest, AFollowerChasesItsLeaderFasterFarBehindAndSlowerClose)
{
    AddPlayer(900, 700);
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* leader = boss->mParts[4];
    CentipedeBossPart* follower = boss->mParts[5];
    // The segment's radius is the spacing at which the chase speeds change.
    const int spacing = static_cast<int>(follower->GetRadius());
    ASSERT_GT(spacing, 0);
    leader->SetPosXY(500, 300);
    leader->SetSpeed(2.0f);
    // More than twice the spacing behind, 1.5 times the leader's 2.0; from just over the spacing
    // up to twice it, the leader's speed; at the spacing itself, half.
    const struct {
        float gap;
        float speed;
    } cases[] = { { 2.0f * spacing + 1, 3.0f }, { 2.0f * spacing, 2.0f }, { spacing + 1.0f, 2.0f },
        { static_cast<float>(spacing), 1.0f } };
    for (const auto& c : cases) {
        follower->SetPosXY(500 - c.gap, 300);
        leader->SetSpeed(2.0f);
        follower->Update();
        EXPECT_FLOAT_EQ(follower->GetSpeed(), c.speed) << c.gap;
        EXPECT_NEAR(follower->mAngle, 0.0f, 1e-4f) << "toward its leader";
    }
    // Drawn pointing at its leader, sorted at its head's depth.
    follower->SetPosXY(500, 400);
    EXPECT_NEAR(follower->GetAngle(), 0.5f * kPi, 1e-4f);
    EXPECT_EQ(follower->GetSortDepth(), boss->mParts[0]->GetSortDepth());
}

TEST_F(CentipedeBossTest, AHeadWeavesEightyFiveDegreesOffItsCourseSwitchingSidesEveryTwoAndAHalfSeconds)
{
    // The player is far to the right, so the course stays fixed while the head is held at (400,
    // 300).
    AddPlayer(2000, 300);
    CentipedeBoss* boss = AddChain();
    CentipedeBossPart* head = boss->mParts[0];
    head->SetPosXY(400, 300);
    // The timer was 0: the first update switches sides.
    const bool first = head->mWeavePositive;
    head->SetPosXY(400, 300);
    // A weave timer of 0: the next update switches sides and restarts the 2.5-second timer.
    head->mWeaveTimer = 0;
    head->Update();
    EXPECT_NE(head->mWeavePositive, first);
    EXPECT_FLOAT_EQ(head->mHeadingOffset, head->mWeavePositive ? kWeaveOffset : -kWeaveOffset);
    int updates = 0;
    const bool side = head->mWeavePositive;
    while (head->mWeavePositive == side && updates < 1000) {
        // Reset each step, so the head's distance and course to the player do not change between
        // updates.
        head->SetPosXY(400, 300);
        head->Update();
        ++updates;
    }
    // 250 updates, 2.5 s, on one side before the next switch.
    EXPECT_NEAR(updates, 250, 1);

    // At most 5 degrees a step toward a course far off, 2.5 frozen.
    head->SetPosXY(400, 300);
    // A long weave timer keeps the side fixed for the turn checks.
    head->mWeaveTimer = 100;
    head->mWeavePositive = true;
    // Pointing at −90°, 175° from its course of the player's direction plus 85°, so the turn is
    // limited and one step moves it only 5°.
    head->SetAngle(-0.5f * kPi);
    head->Update();
    EXPECT_NEAR(head->mAngle, -0.5f * kPi + 5 * kDegree, 1e-4f);
    // Frozen, the limit halves to 2.5° a step.
    head->mFreezeTime = 1.0f;
    const float before = head->mAngle;
    head->Update();
    EXPECT_NEAR(head->mAngle - before, 2.5f * kDegree, 1e-4f);
}

TEST_F(CentipedeBossTest, OnLandAHeadHeadingDownBelowTheFloorLineTurnsUpUnderWaterItDoesNot)
{
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater);
        board.underwater = underwater;
        AddPlayer(800, 300);
        CentipedeBoss* boss = AddChain();
        CentipedeBossPart* head = boss->mParts[0];
        // The floor line is a tenth of the 768 view height, 76.8, above the ground.
        const float floor = static_cast<float>(board.GetGroundY()) - 0.1f * 768.0f;
        head->mWeaveTimer = 100;
        head->mWeavePositive = false;
        // Heading straight down from 5 below the floor line.
        head->SetAngle(-0.5f * kPi);
        head->SetPosXY(400, floor + 5);
        head->Update();
        if (underwater) {
            EXPECT_FALSE(head->mWeavePositive);
        } else {
            EXPECT_TRUE(head->mWeavePositive) << "toward the player on its right";
            EXPECT_FLOAT_EQ(head->mHeadingOffset, kWeaveOffset);
            // The switch restarts the weave timer at 2.5 s.
            EXPECT_FLOAT_EQ(head->mWeaveTimer, 2.5f);
        }
        // Killed, so the next case builds a fresh chain.
        boss->SetDead(true);
        world.Update(3);
    }
}

TEST_F(CentipedeBossTest, ASmallChainLeftBehindCollapsesOntoItsHeadAheadOfTheView)
{
    board.underwater = false;
    AddPlayer(3000, 300);
    CentipedeBoss* boss = AddChain(false);
    // With the view's left edge at 2512 − 512 = 2000.
    board.mCameraPos.x = 2512;
    CentipedeBossPart* head = boss->mParts[0];
    // The head is far behind the view at x 100, with its flee origin on it.
    head->SetPosXY(100, 250);
    head->mRetreatOrigin = { 100, 250 };
    head->Update();
    // 1.2 widths right of the view's left edge (2000), and 400 more.
    EXPECT_NEAR(head->GetPos().x, 2000 + 1.2f * 1024 + 400, 1e-2f);
    EXPECT_NEAR(head->mRetreatOrigin.x, head->GetPos().x, 3.0f) << "moved by the head's displacement";
    // Every follower is stacked on the moved head and stopped, collapsing the chain.
    for (int i = 1; i < 14; ++i) {
        EXPECT_TRUE(IsAt(boss->mParts[i]->GetPos(), head->GetPos().x, head->GetPos().y)) << i;
        EXPECT_EQ(boss->mParts[i]->GetSpeed(), 0.0f) << i;
    }

    // A large one never wraps.
    CentipedeBoss* large = AddChain();
    large->mParts[0]->SetPosXY(100, 250);
    large->mParts[0]->Update();
    // The large head moves only by its own speed, staying near x 100.
    EXPECT_LT(large->mParts[0]->GetPos().x, 200.0f);
}

TEST_F(CentipedeBossTest, SegmentsCarryTheLeadersGameFlags)
{
    CentipedeBoss* boss = AddChain();
    // Set on the built leader: one leader update passes both flags to every segment.
    boss->SetGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER | GameObject::GAMEFLAG_WAVE_MEMBER);
    boss->Update();
    for (CentipedeBossPart* part : boss->mParts)
        EXPECT_EQ(part->GetGameFlags(), 0x3u);
    EXPECT_EQ(boss->GetCompendiumCategory(), 5);
}

// ---------------------------------------------------------------------------
// The cloaked centipede

TEST_F(CentipedeBossTest, ACloakedOnesVulnerableSegmentsAndOpenedHeadsCloakUntilThePlayerComesNear)
{
    // A player within 150 of a cloaked segment makes it start to decloak.
    world.SetParm("centipedebosspart", "Decloak dist", "150.0");
    // The player starts far away, so no segment is decloaking at first.
    TestPlayer* player = AddPlayer(3000, 3000);
    CentipedeBoss* boss = AddChain(true, "CloakedCentipedeBoss");
    EXPECT_TRUE(boss->mCloaked);
    for (CentipedeBossPart* part : boss->mParts) {
        EXPECT_EQ(part->mCloaked, true);
        // Only unarmoured segments cloak: for each one, IsCloaked matches its vulnerability.
        EXPECT_EQ(part->IsCloaked(), !part->IsInvulnerable()) << part->mIndex;
    }
    // The limb gets the cloaked flag before it strikes segment 7, which is cloaked.
    limb.AddDamageFlags(GameObject::FLAG_CLOAKED);
    CentipedeBossPart* newHead = boss->mParts[8];
    Destroy(boss->mParts[7]);
    for (int i = 0; i < kOpeningSteps && newHead->IsInvulnerable(); ++i)
        world.Update();
    EXPECT_TRUE(newHead->IsCloaked()) << "an opened head cloaks";

    CentipedeBossPart* hidden = boss->mParts[14];
    EXPECT_FALSE(hidden->IsDecloaking());
    const Vec2 at = hidden->GetPos();
    // 100 from segment 14, inside the 150 decloak distance.
    player->SetPosXY(at.x + 100, at.y);
    hidden->Update();
    EXPECT_TRUE(hidden->IsDecloaking());
}

} // namespace
