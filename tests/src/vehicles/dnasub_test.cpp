// The award carriers and the DNA explosion: what the factory makes, the
// carrier's hidden wait, its time in view before it can be hit, the last
// member's speed-up, its gentle contact, the level's win it starts, the
// picture it carries, and the burst's growth, hits and sweep.

#include "src/vehicles/dnasub.h"

#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "src/dna.h"
#include "src/games/level_fixture.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DNA;
using AppLib::DNAExplosion;
using AppLib::DNASub;
using AppLib::GameObject;

constexpr int kNuclearSoundId = 31;
constexpr int kAwardSoundId = 32;
constexpr int kBurstWidth = 200;
constexpr const char* kBurstImage = "images/explosion/dna_explosion";

// Compares all nine elements, naming the index of any that differs.
void ExpectMatrix(const Matrix3& actual, const Matrix3& expected)
{
    for (int element = 0; element < 9; ++element)
        EXPECT_FLOAT_EQ(actual.m[element], expected.m[element]) << "element " << element;
}

// The ball's beads and the burst's picture, over the board's levels.
std::map<std::string, std::string> CarrierContent(bool withBurstImage = true)
{
    // Adds the ball's two bead pictures and, unless told not to, a 200-wide burst picture to the
    // board's content.
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content["images/ui/dnaball_1.png"] = BlankPng(10, 8);
    content["images/ui/dnaball_2.png"] = BlankPng(10, 8);
    if (withBurstImage)
        content[std::string(kBurstImage) + ".png"] = BlankPng(kBurstWidth, 100);
    return content;
}

// The drawings of the carriers' anims: a hull, the object "dna" (unless
// left out) and a fin after it; the shell's anim plays "idle".
class CarrierAnims {
public:
    explicit CarrierAnims(GameWorld& world)
        : hull(world.device)
        , fin(world.device)
        , shell(world.device)
    {
        // Eight white pixels, enough for a 4 × 2 image.
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        for (Image* image : { &hull, &fin, &shell })
            image->SetBits(pixels.data(), 4, 2, false);
        world.AddAnim("images/vehicles/DNA_sub.m5k", CarrierAnim(true));
        world.AddAnim("images/vehicles/shell_sub.m5k", CarrierAnim(true));
        // Two shell frames, with "idle" on frame 1, so the shell's label can be checked.
        world.AddAnim("images/vehicles/dnasub_shell.m5k",
            MakeBakedTemplate(
                { { ImageRecord(&shell, 0, 0) }, { ImageRecord(&shell, 1, 0) } }, { { "idle", { 1, 1 } } }));
    }

    // Hull at (0, 0), the "dna" marker at (30, 12) and fin at (60, 0) in an 80 × 40 rect, whose
    // centre (40, 20) DnaObjectTransform subtracts.
    std::unique_ptr<AnimLib::Anim> CarrierAnim(bool withDnaObject)
    {
        AnimLib::AnimFrame frame = { ImageRecord(&hull, 0, 0) };
        if (withDnaObject)
            frame.push_back(MarkerRecord("dna", 30, 12));
        frame.push_back(ImageRecord(&fin, 60, 0));
        auto anim = MakeBakedTemplate({ frame });
        anim->mRect = Rect(0, 0, 80, 40);
        anim->mBounds = { 0, 0, 80, 40 };
        return anim;
    }

    Image hull;
    Image fin;
    Image shell;
};

class CarrierTest : public ::testing::Test {
protected:
    // Builds the world from CarrierContent, loads both sounds, sets speed 0.6 with no variation,
    // and centres the camera on (512, 384).
    explicit CarrierTest(bool withBurstImage = true)
        : world(CarrierContent(withBurstImage))
    {
        world.resources->AddLoadedSound("SOUND_EXPLOSION_NUCLEAR", kNuclearSoundId);
        world.resources->AddLoadedSound("SOUND_DNA_AWARD", kAwardSoundId);
        SetFloat("dnasub", "Speed", 0.6f);
        SetFloat("dnasub", "Speed variation", 0.0f);
        // With the camera at x 512 the view spans x 0 to 1024 (the win test puts x 812 at a left
        // edge of 300), so the default spot (512, 384) is in view.
        board.mCameraPos = { 512, 384 };
    }

    // Stores the value under the group and name, making the entry if need be.
    void SetFloat(const std::string& group, const std::string& name, float value)
    {
        // GetFloatParm adds the entry with the given default if it is missing; the found entry is
        // then overwritten either way.
        float stored = value;
        world.Parms().GetFloatParm(group, name, &stored);
        world.Parms().FindParm(group, name)->mFloatValue = value;
    }

    // A carrier made by name on the board at the point.
    template <typename T = DNASub> T* AddCarrier(const char* kind = "DNASub", float x = 512, float y = 384)
    {
        auto* carrier = dynamic_cast<T*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(carrier, nullptr);
        carrier->SetPosXY(x, y);
        board.AddObject(carrier, true);
        return carrier;
    }
    // Live wave members far off the view; with settle, one update counts
    // them before anything else joins.
    std::vector<TestEnemy*> AddMembers(int count, bool settle = true)
    {
        std::vector<TestEnemy*> members;
        for (int i = 0; i < count; ++i) {
            auto* member = new TestEnemy();
            // Members are placed 100 units apart, thousands of units off the view, so they never
            // meet the carrier.
            member->SetPosXY(-3000.0f - 100.0f * static_cast<float>(i), 5000);
            member->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
            board.AddObject(member, true);
            members.push_back(member);
        }
        // The settling update counts the members before the carrier joins.
        if (settle)
            world.Update();
        return members;
    }
    TestPlayer* AddPlayer(float x, float y, int hitPoints)
    {
        TestPlayer* player = AddTestPlayer(board, x, y);
        player->SetHitPoints(hitPoints);
        return player;
    }
    int SoundsOf(int id)
    {
        return static_cast<int>(std::count_if(world.Sounds().begin(), world.Sounds().end(),
            [id](const SoundCall& call) { return call.id == id; }));
    }

    BoardWorld world;
    TestBoard& board = *world.board;
    CarrierAnims anims { world };
};

TEST_F(CarrierTest, TheFactoryMakesBothCarriersOnTheCarriersParametersAndTheBurst)
{
    int hitPoints = 3;
    // Reads the "dnasub" hit points; 3 is what the carriers get from the factory.
    world.Parms().GetIntParm("dnasub", "Hit points", &hitPoints);
    const struct {
        const char* kind;
        bool ball;
    } cases[] = { { "DNASub", true }, { "ShellSub", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(c.kind, true, false));
        auto* carrier = dynamic_cast<DNASub*>(made.get());
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(StringToLower(carrier->GetParmsGroup()), "dnasub");
        EXPECT_EQ(carrier->GetHitPoints(), 3) << "the carriers' group";
        EXPECT_EQ(carrier->mDamage, 20);
        EXPECT_EQ(carrier->mFlags, 0x4590001u);
        EXPECT_EQ(carrier->mShotTimer, 0.0f);
        EXPECT_EQ(carrier->mDifficulty, 15);
        EXPECT_FLOAT_EQ(carrier->mAppearDelay, 5.0f);
        // Only DNASub carries the ball; ShellSub has a shell instead.
        EXPECT_EQ(carrier->mDNA != nullptr, c.ball);
        ASSERT_NE(carrier->GetAnim(), nullptr);
        if (auto* shellSub = dynamic_cast<ShellSub*>(carrier)) {
            ASSERT_NE(shellSub->mShell, nullptr);
            EXPECT_NE(shellSub->mShell->GetAnim(), nullptr);
        }
    }
    // Made directly, not by name: one hit point, and a base speed within 10 % of 0.6.
    DNASub plain;
    EXPECT_EQ(plain.GetHitPoints(), 1) << "one hit point unless the parameters give more";
    EXPECT_GE(plain.mBaseSpeed, 0.54f);
    EXPECT_LE(plain.mBaseSpeed, 0.66f);
    EXPECT_EQ(plain.mTargetSpeed, plain.mBaseSpeed);

    std::unique_ptr<GameObject> made(
        AppLib::GetObjectFactory().CreateObjectByName("DNAExplosion", true, false));
    auto* burst = dynamic_cast<DNAExplosion*>(made.get());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->mDamage, 10000);
    EXPECT_EQ(burst->mFlags, 0x0C000046u);
    EXPECT_EQ(burst->mCollideFlags, 0x1u);
    EXPECT_EQ(burst->mDamageFlags, 0x1u);
    EXPECT_TRUE(burst->mCollidable);
    EXPECT_EQ(burst->mZOrder, 37);
    EXPECT_EQ(burst->mGrowth, 1.0f);
    EXPECT_TRUE(burst->mHitObjects.empty());
    // Half the 200-wide burst picture.
    EXPECT_FLOAT_EQ(burst->GetRadius(), 100.0f);
    burst->SetHitPoints(0);
    // Zero hit points still do not count as killed; hits and pushes leave no trace either.
    EXPECT_FALSE(burst->IsKilled()) << "never killed";
    ProbeObject attacker;
    burst->TakeHit(&attacker, 50, 0, 0);
    EXPECT_TRUE(burst->mHitCooldowns.empty()) << "a hit does nothing";
    burst->Push(5, 5, false);
    EXPECT_EQ(burst->GetPushVelocity().x, 0.0f);
    EXPECT_EQ(burst->GetPushVelocity().y, 0.0f);
}

TEST_F(CarrierTest, ACarrierJoinsFacingTheHeadHiddenAndOutOfReach)
{
    AddPlayer(200, 100, 60);
    for (const char* kind : { "DNASub", "ShellSub" }) {
        SCOPED_TRACE(kind);
        DNASub* carrier = AddCarrier(kind);
        // Facing the head: atan2(384 - 100, 200 - 512) = atan2(284, -312).
        EXPECT_FLOAT_EQ(carrier->mAngle, std::atan2(284.0f, -312.0f));
        EXPECT_FALSE(carrier->mVisible);
        EXPECT_FALSE(carrier->mCollidable);
        if (auto* shellSub = dynamic_cast<ShellSub*>(carrier)) {
            EXPECT_EQ(shellSub->mShell->GetAnim()->GetCurrentLabel(), "idle");
            EXPECT_TRUE(shellSub->mShell->GetAnim()->IsLooping());
        }
    }
}

TEST_F(CarrierTest, WhileThreeOrMoreLiveMembersRemainTheCarrierWaitsFiveSecondsHiddenAndStill)
{
    const struct {
        // The update before which one member goes; 0 for none.
        int memberLeavesBefore;
        int visibleOn;
    } cases[] = { { 0, 500 }, { 99, 100 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memberLeavesBefore);
        std::vector<TestEnemy*> members = AddMembers(3);
        DNASub* carrier = AddCarrier();
        int shown = 0;
        for (int update = 1; update <= 500 && shown == 0; ++update) {
            if (update == c.memberLeavesBefore) {
                members[0]->SetDead(true);
                members.erase(members.begin());
            }
            world.Update();
            if (carrier->mVisible) {
                shown = update;
                break;
            }
            // While hidden it holds its place and its own update count stays 0.
            ASSERT_EQ(carrier->mPos.x, 512.0f) << update;
            ASSERT_EQ(carrier->mPos.y, 384.0f) << update;
            ASSERT_EQ(carrier->mUpdateCount, 0) << "no update of its own while it waits";
        }
        EXPECT_EQ(shown, c.visibleOn);
        EXPECT_NE(carrier->mPos.x, 512.0f) << "it moves once shown";
        carrier->SetDead(true);
        for (TestEnemy* member : members)
            member->SetDead(true);
        world.Update();
    }
}

TEST_F(CarrierTest, ItCanBeHitOnlyAfterASecondInView)
{
    const struct {
        float x;
        int updates;
        bool hittable;
    } cases[] = {
        { 512, 100, false },
        { 512, 101, true },
        // Time off screen does not count.
        { 4000, 300, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", " << c.updates << " updates");
        DNASub* carrier = AddCarrier("DNASub", c.x, 384);
        for (int update = 1; update <= c.updates; ++update) {
            world.Update();
            ASSERT_TRUE(carrier->mVisible) << "with no members left it shows at once";
        }
        EXPECT_EQ(carrier->mCollidable, c.hittable);
        carrier->SetDead(true);
        world.Update();
    }
}

TEST_F(CarrierTest, TheLastLiveMemberSpeedsUp)
{
    const struct {
        int others;
        float targetSpeed;
    } cases[] = { { 0, 0.9f }, { 1, 0.6f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.others);
        // The carrier is a wave member too, counted as it joins.
        std::vector<TestEnemy*> members = AddMembers(c.others, false);
        auto* carrier
            = dynamic_cast<DNASub*>(AppLib::GetObjectFactory().CreateObjectByName("DNASub", true, false));
        ASSERT_NE(carrier, nullptr);
        carrier->SetPosXY(512, 384);
        carrier->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
        board.AddObject(carrier, true);
        for (int update = 1; update <= 2; ++update) {
            world.Update();
            EXPECT_FLOAT_EQ(carrier->mTargetSpeed, c.targetSpeed) << update;
        }
        carrier->SetDead(true);
        for (TestEnemy* member : members)
            member->SetDead(true);
        world.Update();
    }
}

TEST_F(CarrierTest, ItsContactNeverTakesThePlayersLastHitPoints)
{
    const struct {
        bool player;
        int hitPoints;
        bool hit;
        int after;
    } cases[] = { { true, 20, false, 20 }, { true, 21, true, 1 }, { false, 5, true, 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.player ? "the player" : "a limb") << " at " << c.hitPoints);
        DNASub* carrier = AddCarrier();
        // Cleared first, so a hit's reload of the damage timer can be seen.
        carrier->mDamageRequested = false;
        GameObject* victim = nullptr;
        std::vector<ProbeObject::Hit>* hits = nullptr;
        if (c.player) {
            TestPlayer* player = AddPlayer(500, 384, c.hitPoints);
            hits = &player->hits;
            victim = player;
        } else {
            auto* limb = new ProbeObject();
            limb->SetHitPoints(c.hitPoints);
            board.AddObject(limb, true);
            hits = &limb->hits;
            victim = limb;
        }
        AppLib::Contact contact;
        contact.x = 505;
        contact.y = 384;
        contact.other = victim;
        carrier->DoDamage(contact);
        ASSERT_EQ(hits->size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ((*hits)[0].attacker, carrier);
            EXPECT_EQ((*hits)[0].damage, 20);
            EXPECT_EQ((*hits)[0].x, 505.0f);
        }
        EXPECT_EQ(victim->GetHitPoints(), c.after);
        EXPECT_EQ(carrier->mDamageRequested, c.hit) << "the damage timer reloads on a hit";
        // The head link is cleared before the player is marked dead.
        board.mPlayer = nullptr;
        carrier->SetDead(true);
        victim->SetDead(true);
        world.Update();
    }
}

// ---------------------------------------------------------------------------
// The win

// The bursts on the board or waiting to join it.
int CountBursts(const TestBoard& board)
{
    int count = 0;
    // Counts bursts both on the board and still pending.
    for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
        for (GameObject* object : *list)
            count += dynamic_cast<DNAExplosion*>(object) ? 1 : 0;
    }
    return count;
}

// The wins the board started, by its log.
int Wins(const LevelWorld& world)
{
    const std::vector<std::string>& logged = world.fakes.system.logged;
    // Each started win logs this entry once.
    return static_cast<int>(std::count(logged.begin(), logged.end(), "BaseGame::StartLevelWin"));
}

TEST(CarrierWinTest, TheCarrierWinsTheLevelOnceAtItsPlaceWhileThePlayerLives)
{
    enum class End { LimbHit, SetDead, Sweep };
    const struct {
        const char* name;
        End end;
        bool headKilled;
        bool award;
    } cases[] = {
        { "a limb's hit", End::LimbHit, false, true },
        { "marked dead", End::SetDead, false, true },
        { "swept", End::Sweep, false, true },
        { "a limb's hit on a killed head", End::LimbHit, true, true },
        { "marked dead with a killed head", End::SetDead, true, true },
        { "a limb's hit, no award", End::LimbHit, false, false },
    };
    // The banner text used when there is no award.
    GameWorld::AddStrings("levelcomplete=Level Complete\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        TestBoard& board = *world.board;
        CarrierAnims anims(world);
        ASSERT_TRUE(board.InitLevel(0, 0));
        if (!c.award) {
            // Without the award object a won level gets a banner instead of a burst.
            delete board.mAwardObject;
            board.mAwardObject = nullptr;
        }
        // The view's left edge is at 300.
        board.mCameraPos.x = 812;
        auto* carrier
            = dynamic_cast<DNASub*>(AppLib::GetObjectFactory().CreateObjectByName("DNASub", true, false));
        ASSERT_NE(carrier, nullptr);
        carrier->SetPosXY(700, 250);
        board.AddObject(carrier, true);
        // It shows at once because no more than the level's two bosses are alive.
        world.Update();
        ASSERT_TRUE(carrier->mVisible) << "no more than the level's two bosses live";
        // With the head killed, every ending below must win nothing.
        if (c.headKilled)
            board.mPlayer->SetHitPoints(0);

        // The sweep's own burst is not one the win made.
        DNAExplosion* ownBurst = nullptr;
        std::unique_ptr<ProbeObject> limb;
        if (c.end == End::LimbHit) {
            limb = std::make_unique<ProbeObject>();
            limb->AddFlags(GameObject::FLAG_LIMB);
            limb->SetDamageFlags(GameObject::FLAG_ENEMY);
            // Made hittable by hand, since a carrier is not collidable for its first second in
            // view.
            carrier->SetCollidable(true);
            carrier->TakeHit(limb.get(), 5, 0, 0);
            ASSERT_TRUE(carrier->IsKilled()) << "one hit point";
        } else if (c.end == End::SetDead) {
            carrier->SetDead(true);
        } else {
            // A burst of a picture of the level's, grown wide enough to
            // sweep at once.
            auto* burst = new DNAExplosion();
            burst->mImage = world.app->GetImageIfPresent("images/awardscreen/awards/award_pearl");
            ASSERT_NE(burst->mImage.Get(), nullptr);
            // Growth of 300 takes the radius past the sweep span in one update.
            burst->mGrowth = 300;
            board.AddObject(burst, true);
            ownBurst = burst;
            world.Update();
            ASSERT_TRUE(carrier->IsDead()) << "swept";
        }

        // Where the carrier was when it went.
        const Vec2 at = carrier->mPos;
        const bool won = !c.headKilled;
        EXPECT_EQ(board.IsLevelFinished(), won);
        EXPECT_EQ(Wins(world), won ? 1 : 0);
        // Made during the sweep's object pass, the burst has joined already.
        std::vector<DNAExplosion*> made;
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                auto* burst = dynamic_cast<DNAExplosion*>(object);
                if (burst && burst != ownBurst)
                    made.push_back(burst);
            }
        }
        // A burst is made only for a win with the award.
        ASSERT_EQ(made.size(), won && c.award ? 1u : 0u);
        if (!made.empty()) {
            EXPECT_FLOAT_EQ(made[0]->mPos.x, at.x - 300) << "in view coordinates";
            EXPECT_FLOAT_EQ(made[0]->mPos.y, at.y);
            // Placed one above the factory's 37.
            EXPECT_EQ(made[0]->mZOrder, 38);
        }
        EXPECT_EQ(board.mBanners.size(), won && !c.award ? 1u : 0u);

        // The carrier going later, and the updates after, start nothing
        // more.
        carrier->SetDead(true);
        world.Update(60);
        EXPECT_EQ(Wins(world), won ? 1 : 0);
        // (The sweeping burst sweeps the one the win made too: a burst
        // carries the enemy shot's bit.)
        if (!ownBurst) {
            EXPECT_EQ(CountBursts(board), won && c.award ? 1 : 0);
        }
        EXPECT_EQ(board.mBanners.size(), won && !c.award ? 1u : 0u);
    }
}

TEST(CarrierWinTest, OffABoardOrWithoutAHeadTheCarrierWinsNothing)
{
    LevelWorld world;
    TestBoard& board = *world.board;
    CarrierAnims anims(world);
    ASSERT_TRUE(board.InitLevel(0, 0));
    // A carrier never on a board: its death has no board to finish.
    DNASub offBoard;
    offBoard.SetDead(true);
    offBoard.Die(nullptr);
    EXPECT_FALSE(board.IsLevelFinished());

    auto* carrier
        = dynamic_cast<DNASub*>(AppLib::GetObjectFactory().CreateObjectByName("DNASub", true, false));
    ASSERT_NE(carrier, nullptr);
    board.AddObject(carrier, true);
    GameObject* head = board.mPlayer;
    // Without a head the carrier's death wins nothing; the head is put back afterwards.
    board.mPlayer = nullptr;
    carrier->SetDead(true);
    EXPECT_FALSE(board.IsLevelFinished());
    board.mPlayer = head;
}

// ---------------------------------------------------------------------------
// The carried picture

class CarriedPictureTest : public CarrierTest {
protected:
    // The carrier shown, drawn alone with the device's log cleared first.
    void DrawShown(DNASub& carrier)
    {
        // Forced visible, since a carrier that was just added is hidden.
        carrier.SetVisible(true);
        world.device->ClearLog();
        carrier.Draw(world.device);
    }
    // The image draws of the picture (the ball's beads are stretched, the
    // shell and the hull are drawn through a matrix) with the transform in
    // force.
    std::vector<DeviceCall> ImageDraws()
    {
        std::vector<DeviceCall> draws;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op == "DrawImageStretched" || call.op == "DrawImageMatrixAt")
                draws.push_back(call);
        }
        return draws;
    }
    // The world transform of the carrier's object "dna": the carrier's
    // position, less the anim's origin (its centre), plus the object's
    // place.
    static Matrix3 DnaObjectTransform(const DNASub& carrier)
    {
        // Carrier position minus the anim centre (40, 20) plus the marker (30, 12): net (-10, -8).
        return Translation(carrier.mPos.x - 40 + 30, carrier.mPos.y - 20 + 12);
    }
};

TEST_F(CarriedPictureTest, TheBallIsDrawnThroughTheTransformOfTheObjectDna)
{
    DNASub* carrier = AddCarrier();
    carrier->SetTurnToTarget(false);
    carrier->SetAngle(0);
    world.Update();
    ASSERT_NE(carrier->mDNA, nullptr);
    // Scales of 0.25 and 0.35 and no growth come from the ball's own setup after the carrier's.
    EXPECT_FLOAT_EQ(carrier->mDNA->mScale.x, 0.25f) << "the ball's own look after the carrier's";
    EXPECT_FLOAT_EQ(carrier->mDNA->mScale.y, 0.35f);
    EXPECT_FALSE(carrier->mDNA->mGrowing);
    DrawShown(*carrier);

    const std::vector<DeviceCall> draws = ImageDraws();
    ASSERT_GE(draws.size(), 3u);
    // The hull and the fin are drawn with the identity transform, before the push and after the
    // pop.
    EXPECT_EQ(draws.front().op, "DrawImageMatrixAt") << "the hull";
    EXPECT_EQ(draws.front().image, &anims.hull);
    {
        SCOPED_TRACE("nothing pushed yet");
        ExpectMatrix(draws.front().transform, Matrix3());
    }
    EXPECT_EQ(draws.back().image, &anims.fin);
    {
        SCOPED_TRACE("popped again");
        ExpectMatrix(draws.back().transform, Matrix3());
    }
    const Matrix3 expected = DnaObjectTransform(*carrier);
    // Everything between them is a bead, drawn through the "dna" transform.
    for (size_t i = 1; i + 1 < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].op, "DrawImageStretched") << "a bead of the ball";
        ExpectMatrix(draws[i].transform, expected);
    }
}

TEST_F(CarriedPictureTest, UnderAScrolledViewTheOriginGoesIntoThePushedTransform)
{
    DNASub* carrier = AddCarrier();
    carrier->SetTurnToTarget(false);
    carrier->SetAngle(0);
    world.Update();
    // A scrolled view gives the device an origin of (-300, 7).
    world.device->mOriginX = -300;
    world.device->mOriginY = 7;
    DrawShown(*carrier);

    const std::vector<DeviceCall> draws = ImageDraws();
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws.front().originX, -300);
    // While pushed, the origin is folded into the transform and zeroed on the device; it is
    // restored once the beads are drawn.
    const Matrix3 expected = Translation(-300, 7) * DnaObjectTransform(*carrier);
    for (size_t i = 1; i + 1 < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].originX, 0);
        EXPECT_EQ(draws[i].originY, 0);
        ExpectMatrix(draws[i].transform, expected);
    }
    EXPECT_EQ(draws.back().originX, -300) << "the origin is put back";
    EXPECT_EQ(world.device->mOriginX, -300);
    EXPECT_EQ(world.device->mOriginY, 7);
}

TEST_F(CarriedPictureTest, WithoutTheObjectDnaTheBallIsUpdatedButNeverDrawn)
{
    // Replaces the carrier anim with one that has no "dna" marker, before the carrier is made.
    world.AddAnim("images/vehicles/DNA_sub.m5k", anims.CarrierAnim(false));
    DNASub* carrier = AddCarrier();
    ASSERT_NE(carrier->mDNA, nullptr);
    const float phase = carrier->mDNA->mBalls[0]->phase;
    world.Update();
    // The ball still updates (its phase changes) even though it is never drawn.
    EXPECT_NE(carrier->mDNA->mBalls[0]->phase, phase) << "the helix turned";
    DrawShown(*carrier);
    EXPECT_TRUE(world.device->CallsOf("DrawImageStretched").empty());
    EXPECT_EQ(world.device->CallsOf("DrawImageMatrixAt").size(), 2u) << "the hull and the fin";
}

TEST_F(CarriedPictureTest, TheShellSubDrawsItsShellThereAndNoBall)
{
    auto* carrier = AddCarrier<ShellSub>("ShellSub");
    carrier->SetTurnToTarget(false);
    carrier->SetAngle(0);
    world.Update();
    // The shell is updated once per carrier update and keeps scale 1.
    EXPECT_EQ(carrier->mShell->mUpdateCount, 1);
    EXPECT_EQ(carrier->mShell->mScale.x, 1.0f);
    DrawShown(*carrier);

    const std::vector<DeviceCall> draws = ImageDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].image, &anims.hull);
    EXPECT_EQ(draws[1].image, &anims.shell);
    EXPECT_EQ(draws[2].image, &anims.fin);
    // The fin is drawn after the pop, with the identity transform.
    ExpectMatrix(draws[2].transform, Matrix3());
    // The shell is drawn inside the pushed transform of the object "dna".
    ExpectMatrix(draws[1].transform, DnaObjectTransform(*carrier));
}

// ---------------------------------------------------------------------------
// The burst

class BurstTest : public CarrierTest {
protected:
    explicit BurstTest(bool withImage = true)
        : CarrierTest(withImage)
    {
    }

    // A burst made by name at view x 512, joined at once.
    DNAExplosion* AddBurst()
    {
        // Made by name, so it reads the burst picture like the game's bursts.
        auto* burst = dynamic_cast<DNAExplosion*>(
            AppLib::GetObjectFactory().CreateObjectByName("DNAExplosion", true, false));
        EXPECT_NE(burst, nullptr);
        burst->SetPosXY(512, 384);
        board.AddObject(burst, true);
        return burst;
    }
    // A still test enemy at the point with the hit points.
    TestEnemy* AddEnemy(float x, float y, int hitPoints)
    {
        auto* enemy = new TestEnemy();
        enemy->SetPosXY(x, y);
        enemy->SetHitPoints(hitPoints);
        board.AddObject(enemy, true);
        return enemy;
    }
    // Explosions of any size made since the world began.
    int Explosions()
    {
        // Counts explosions both as board objects and in every particle layer, pending included.
        int count = 0;
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list)
                count += dynamic_cast<AppLib::BasicExplosion*>(object) ? 1 : 0;
        }
        for (const AppLib::ParticleManager& layer : board.mParticleLayers) {
            for (const auto* list : { &layer.mParticles, &layer.mPending }) {
                for (AppLib::Particle* particle : *list)
                    count += dynamic_cast<AppLib::BasicExplosion*>(particle) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(BurstTest, ItSoundsOnceAndGrowsFortyUnitsAnUpdate)
{
    DNAExplosion* burst = AddBurst();
    // Each sound plays once, when the burst is added.
    EXPECT_EQ(SoundsOf(kNuclearSoundId), 1);
    EXPECT_EQ(SoundsOf(kAwardSoundId), 1);
    for (int update = 1; update <= 5; ++update) {
        world.Update();
        // Radius 100 from the picture, plus 40 per update: 140, 180, ... 300.
        EXPECT_NEAR(burst->GetRadius(), 100.0f + 40.0f * static_cast<float>(update), 1e-3f) << update;
    }
    EXPECT_EQ(SoundsOf(kNuclearSoundId), 1);
    EXPECT_EQ(SoundsOf(kAwardSoundId), 1);
}

TEST_F(BurstTest, ItHitsEachEnemyItTouchesOnceAndListsADeadOneUnhurt)
{
    DNAExplosion* burst = AddBurst();
    // 88 units from the burst's centre, inside its starting radius of 100.
    TestEnemy* touched = AddEnemy(600, 384, 30000);
    TestEnemy* far = AddEnemy(512, 2000, 30000);
    world.Update(10);
    // Ten updates of contact deal only one hit of 10000.
    EXPECT_EQ(touched->GetHitPoints(), 20000) << "one hit of 10000";
    EXPECT_EQ(far->GetHitPoints(), 30000);
    EXPECT_EQ(std::count(burst->mHitObjects.begin(), burst->mHitObjects.end(), touched->mId), 1);

    TestEnemy* dead = AddEnemy(500, 384, 50);
    dead->SetDead(true);
    std::vector<AppLib::Contact> contacts(1);
    contacts[0].other = dead;
    // The dead enemy is listed as hit but takes no damage, and is not damaged again afterwards.
    burst->HandleContacts(contacts);
    EXPECT_EQ(dead->GetHitPoints(), 50);
    EXPECT_EQ(std::count(burst->mHitObjects.begin(), burst->mHitObjects.end(), dead->mId), 1);
    EXPECT_FALSE(burst->CanDamage(dead, 0)) << "listed";
}

TEST_F(BurstTest, AnEnemyMadeInAFreedVictimsMemoryIsHitInItsTurn)
{
    DNAExplosion* burst = AddBurst();
    // Both enemies are built in this one buffer, so the second gets the first's address.
    alignas(TestEnemy) unsigned char storage[sizeof(TestEnemy)];
    auto* first = new (storage) TestEnemy();
    first->SetHitPoints(30000);
    AppLib::Contact contact;
    contact.other = first;
    burst->DoDamage(contact);
    EXPECT_EQ(first->GetHitPoints(), 20000);
    EXPECT_FALSE(burst->CanDamage(first, 0));
    first->~TestEnemy();

    auto* second = new (storage) TestEnemy();
    second->SetHitPoints(30000);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(storage));
    // The hit list is read by mId in the previous test, so a new object at a reused address is not
    // taken as already hit.
    EXPECT_TRUE(burst->CanDamage(second, 0));
    contact.other = second;
    burst->DoDamage(contact);
    EXPECT_EQ(second->GetHitPoints(), 20000);
    second->~TestEnemy();
}

TEST_F(BurstTest, OnceItSpansTheViewAndHalfAViewEachSideItSweepsEveryEnemyAndEnemyShotEachUpdate)
{
    // Ahead of the burst in the board's list, the swept objects stay until
    // the next update removes them.
    TestEnemy* enemy = AddEnemy(512, 4000, 10);
    auto* shot = new TestShot();
    shot->SetPosXY(512, 4100);
    board.AddObject(shot, true);
    auto* friendlyShot = new TestShot(nullptr, false);
    friendlyShot->SetPosXY(512, 4200);
    board.AddObject(friendlyShot, true);
    auto* prop = new ProbeObject();
    prop->SetPosXY(512, 4300);
    board.AddObject(prop, true);
    DNAExplosion* burst = AddBurst();

    // After 23 updates the radius is 100 + 40 × 23 = 1020, short of 1024, half of a span covering
    // the 1024-wide view plus half a view each side.
    for (int update = 1; update <= 23; ++update)
        world.Update();
    EXPECT_FALSE(enemy->IsDead()) << "radius 1020: short of 1024 each way";
    world.Update();
    // The 24th update brings the radius to 1060, and the sweep begins.
    EXPECT_NEAR(burst->GetRadius(), 1060.0f, 0.01f);
    EXPECT_TRUE(enemy->IsDead());
    // Swept objects get no death effects and no explosions; the friendly shot, the plain probe and
    // the burst itself stay.
    EXPECT_EQ(enemy->deaths, 0) << "no death effects";
    EXPECT_TRUE(shot->IsDead());
    EXPECT_FALSE(friendlyShot->IsDead());
    EXPECT_FALSE(prop->IsDead());
    EXPECT_FALSE(burst->IsDead());
    EXPECT_EQ(Explosions(), 0);

    world.Update();
    // The burst stays after its sweep and goes on sweeping each update.
    EXPECT_EQ(board.FindObject(burst), burst) << "it stays";
    // Behind the burst, a new enemy is swept and removed in one update.
    std::vector<int> deleted;
    // Added after the burst, so the late enemy is swept and deleted in the same update; the list
    // records its deletion.
    auto* late = new TestEnemy(&deleted);
    late->SetPosXY(512, 4000);
    board.AddObject(late, true);
    const int lateId = late->mId;
    world.Update();
    EXPECT_EQ(deleted, std::vector<int> { lateId }) << "swept again";
}

TEST_F(BurstTest, ItIsDrawnInWhiteOverItsCircle)
{
    DNAExplosion* burst = AddBurst();
    world.Update();
    world.device->ClearLog();
    burst->Draw(world.device);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, burst->mImage.Get());
    // After one update the radius is 140: the top-left is (512 - 140, 384 - 140) = (372, 244) and
    // the size is 280 × 280.
    EXPECT_EQ(draws[0].destination.x, 372);
    EXPECT_EQ(draws[0].destination.y, 244);
    EXPECT_EQ(draws[0].destination.width, 280);
    EXPECT_EQ(draws[0].destination.height, 280);
    EXPECT_EQ(draws[0].color, 0xFFFFFFFFu);
}

class BurstWithoutImageTest : public BurstTest {
protected:
    // The world is built without the burst picture.
    BurstWithoutImageTest()
        : BurstTest(false)
    {
    }
};

TEST_F(BurstWithoutImageTest, WithoutItsPictureItHasNoSizeTouchesSweepsAndDrawsNothing)
{
    DNAExplosion* burst = AddBurst();
    TestEnemy* enemy = AddEnemy(530, 384, 30000);
    world.Update(40);
    // With no picture the radius stays 0, so nothing is touched, swept or drawn.
    EXPECT_EQ(burst->GetRadius(), 0.0f);
    EXPECT_EQ(enemy->GetHitPoints(), 30000);
    EXPECT_FALSE(enemy->IsDead());
    world.device->ClearLog();
    burst->Draw(world.device);
    EXPECT_TRUE(world.device->CallsOf("DrawImageStretched").empty());
}

} // namespace
