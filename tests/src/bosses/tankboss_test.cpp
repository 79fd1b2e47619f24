// The tank boss's body and parts: its arena on a city of 200-px blocks,
// the parts on the body's placements and drawn in its order, the damage
// layers, scale, freezes and shocks reaching the parts, and hits only
// through the eye.

#include "tankboss_fixture.h"

#include "support/recording_graphics_device.h"

#include <algorithm>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::TankBoss;
using namespace TankArt;

// ---------------------------------------------------------------------------
// The arena on a city

class TankArenaTest : public ::testing::Test {
protected:
    // A city with no buildings and at least 4 blocks.
    static std::map<std::string, std::string> Content()
    {
        return CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    }

    TankArenaTest()
    {
        // Registers the tank's art and parameters; seed 99 fixes the random choices of every test.
        TankArt::AddTo(world, pictures);
        city.mLevelFolder = std::string(kCityFolder) + "/";
        SeedRandom(99);
    }

    // A street of five road blocks of 200 px with back buildings.
    void LayStreet() { world.LayStreet(5); }
    TankBoss* AddTank()
    {
        // Made by name and flagged as a level member, as the level set-up does for its boss.
        auto* tank = dynamic_cast<TankBoss*>(AppLib::GetObjectFactory().CreateObjectByName("TankBoss", true, false));
        tank->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        city.AddObject(tank, true);
        return tank;
    }
    GameObject* AddFlagged(float x, uint32_t gameFlags) { return world.AddFlagged(x, gameFlags); }

    CityWorld world { Content() };
    AppLib::CityGame& city = *world.game;
    PictureStore pictures { world.device };
};

TEST_F(TankArenaTest, TheStreetGrowsIntoTheArenaWithTheTankHiddenThreeQuartersOfAScreenBeforeTheOldEnd)
{
    LayStreet();
    // The head far behind: the tank waits.
    AddTestPlayer(city, -5000, 500);
    // tankX is the old level end less three quarters of 1024, i.e. end - 768.
    const int end = city.mLevelEndX;
    const float tankX = static_cast<float>(end) - 0.75f * 1024;
    // One pixel beyond two screens behind the tank survives, while exactly two screens behind is
    // cleared, so the clear reaches down to tankX - 2048 inclusive.
    GameObject* behind = AddFlagged(tankX - 2 * 1024 - 1, GameObject::GAMEFLAG_NPC);
    GameObject* atTheEdge = AddFlagged(tankX - 2 * 1024, GameObject::GAMEFLAG_NPC);
    TankBoss* tank = AddTank();
    EXPECT_FALSE(city.mNpcsEnabled);
    EXPECT_FLOAT_EQ(tank->GetPos().x, tankX);
    // The tank stands 0.075 of 768, i.e. 57.6 px, above the ground.
    EXPECT_FLOAT_EQ(tank->GetPos().y, city.GetGroundY() - 0.075f * 768);
    EXPECT_FALSE(tank->mVisible);
    // 12 W in 200-px blocks (61), the arena's 12.5 W (64), then 8 more.
    EXPECT_EQ(city.mBlocks.size(), 5u + 61u + 64u + 8u);
    // The arena ends after 5 + 61 + 64 blocks of 200 px, i.e. at 26000.
    EXPECT_EQ(tank->mArenaEndX, 200 * (5 + 61 + 64));
    EXPECT_FALSE(behind->IsDead());
    EXPECT_TRUE(atTheEdge->IsDead()) << "an NPC exactly two screens behind the tank";
    EXPECT_EQ(tank->mMallet->GetDamage(), kShotDamage);
    // 3 x 16.667 s, less the one tick the joining runs.
    EXPECT_NEAR(tank->mEntryTimer, 3 * 16.6667f, 0.01f + 1e-3f);
    EXPECT_EQ(tank->mState, TankBoss::STATE_WAITING);
}

TEST_F(TankArenaTest, AnotherLevelMemberFirstInTheListKeepsTheNpcsAfterItAndTheArenaButNotTheLastBlocks)
{
    LayStreet();
    // The other level member, at 1000, comes first in the object list.
    AddFlagged(1000, GameObject::GAMEFLAG_LEVEL_MEMBER);
    GameObject* later = AddFlagged(static_cast<float>(city.mLevelEndX), GameObject::GAMEFLAG_NPC);
    TankBoss* tank = AddTank();
    // The counts leave out the arena's 64 blocks: 5 + 61 + 8, with the arena ending after 66
    // blocks.
    EXPECT_EQ(city.mBlocks.size(), 5u + 61u + 8u);
    EXPECT_EQ(tank->mArenaEndX, 200 * (5 + 61));
    EXPECT_FALSE(later->IsDead());
}

TEST_F(TankArenaTest, ACityWithoutABlockStyleGetsNoBlocksButTheTankStandsAndWaits)
{
    AddTestPlayer(city, -5000, 500);
    const size_t blocks = city.mBlocks.size();
    // An average block width of 0 means the city has no block style.
    ASSERT_EQ(city.GetAverageBlockWidth(), 0);
    TankBoss* tank = AddTank();
    // The last 8 are added as a count: the city makes nothing without a
    // road kind either way.
    EXPECT_EQ(city.mBlocks.size(), blocks);
    EXPECT_EQ(tank->mState, TankBoss::STATE_WAITING);
}

// ---------------------------------------------------------------------------
// Parts

TEST_F(TankBossTest, ThePartsStandOnTheirPlacementsAndTheHatOnTheKnifeBlock)
{
    TankBoss* tank = AddTank();
    tank->SetPosXY(2000, 400);
    // UpdateParts moves each part to tank position + placement - body origin, e.g. the eye to x =
    // 2000 + 150 - origin.x.
    tank->UpdateParts();
    const Vec2 origin = tank->GetOrigin();
    const std::pair<GameObject*, Vec2> placed[] = { { tank->mMallet, kArm }, { tank->mEye, kEye },
        { tank->mKnifeBlock, kKnifeBlock }, { tank->mTreads[0], kTread0 }, { tank->mTreads[1], kTread1 } };
    for (const auto& [part, at] : placed) {
        EXPECT_TRUE(IsAt(part->GetPos(), 2000 + at.x - origin.x, 400 + at.y - origin.y));
        EXPECT_EQ(part->mParent, nullptr) << "no child of the body";
        EXPECT_EQ(part->mBoard, nullptr) << "on the board only once revealed";
    }
    EXPECT_EQ(tank->mPlacedParts.size(), 5u);
    const Vec2 block = tank->mKnifeBlock->GetWorldPos();
    const Vec2 blockOrigin = tank->mKnifeBlock->GetOrigin();
    // The hat is placed from the knife block's own world position and origin, not the body's.
    EXPECT_TRUE(IsAt(tank->mHat->GetPos(), block.x + kHatPlacement.x - blockOrigin.x,
        block.y + kHatPlacement.y - blockOrigin.y));
    EXPECT_TRUE(tank->mHat->mVisible);
    EXPECT_EQ(tank->mHat->mBoard, nullptr);
    EXPECT_EQ(tank->mEye->mBoss, tank);
    EXPECT_EQ(tank->mTreads[0]->mClassName, "treads");
    EXPECT_EQ(Label(tank->mTreads[1]), "IDLE");
    EXPECT_EQ(Label(tank), "IDLE");
    // The hat's anim runs on with the boss's updates.
    tank->mHat->GetAnim()->GotoFrame(0, true);
    tank->UpdateParts();
    EXPECT_GT(tank->mHat->GetAnim()->mCurFrame, 0.0f);
}

TEST_F(TankBossTest, APlacementMissingFromTheBodyLeavesThePartWhereItWas)
{
    TankBoss* tank = AddTank();
    // Moving the eye under a name the body lacks makes its placement lookup fail.
    tank->mPlacedParts["NO_SUCH_PLACEMENT"] = tank->mPlacedParts["EYE_PLACEMENT"];
    tank->mPlacedParts.erase("EYE_PLACEMENT");
    tank->mEye->SetPosXY(-7, 9);
    tank->UpdateParts();
    EXPECT_TRUE(IsAt(tank->mEye->GetPos(), -7, 9));
    // Put back for the tank's own clean-up.
    tank->mPlacedParts["EYE_PLACEMENT"] = tank->mEye;
    tank->mPlacedParts.erase("NO_SUCH_PLACEMENT");
}

TEST_F(TankBossTest, ThePartsAreDrawnOnlyFromTheBodyInItsOrderWithTheHatRightAfterTheKnifeBlock)
{
    TankBoss* tank = AddTank();
    tank->SetVisible(true);
    tank->SetPosXY(600, 300);
    tank->UpdateParts();
    const std::map<Image*, std::string> names = { { looks.arm, "arm" }, { looks.eye, "eye" },
        { looks.block, "block" }, { looks.tread, "tread" }, { looks.hat, "hat" } };
    // Clears the log so that only this Draw's calls are read.
    world.device->ClearLog();
    tank->Draw(world.device);
    std::vector<std::string> order;
    // Consecutive drawings of the same image collapse into one entry, so each part is named once
    // in the order it was drawn.
    for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt")) {
        const auto found = names.find(call.image);
        if (found != names.end() && (order.empty() || order.back() != found->second))
            order.push_back(found->second);
    }
    // The body's order: arm, eye, knife block (the hat after it), treads.
    EXPECT_EQ(order, (std::vector<std::string> { "arm", "eye", "block", "hat", "tread" }));
    for (const auto& [name, part] : tank->mPlacedParts)
        EXPECT_FALSE(part->mVisible) << name << " hidden again after its drawing";
}

TEST_F(TankBossTest, BodyAndPartsShowOneDamageLayerFromTheStartAndAfterHitsTheHatNone)
{
    TankBoss* tank = AddTank();
    // For each of damage0 to damage2, true when that layer is shown.
    const auto shown = [](GameObject* object) {
        std::vector<bool> layers;
        for (int i = 0; i < 3; ++i)
            layers.push_back(!IsHidden(object->GetAnim(), "damage" + std::to_string(i)));
        return layers;
    };
    const struct {
        int hitPoints;
        std::vector<bool> layers;
    } cases[] = { { 4000, { true, false, false } }, { 2666, { false, true, false } }, { 1333, { false, false, true } } };
    for (const auto& c : cases) {
        tank->mHitPoints = c.hitPoints;
        tank->UpdateDamageLayers();
        EXPECT_EQ(shown(tank), c.layers) << c.hitPoints;
        for (const auto& [name, part] : tank->mPlacedParts)
            EXPECT_EQ(shown(part), c.layers) << name << " at " << c.hitPoints;
    }
}

TEST_F(TankBossTest, ScalingTheTankScalesEveryPlacedPartButNotTheHat)
{
    TankBoss* tank = AddTank();
    // The scale reaches all five placed parts but leaves the hat at 1.
    tank->SetScaleXY(0.5f, 0.75f);
    EXPECT_TRUE(IsAt(tank->GetScale(), 0.5f, 0.75f));
    for (const auto& [name, part] : tank->mPlacedParts)
        EXPECT_TRUE(IsAt(part->GetScale(), 0.5f, 0.75f)) << name;
    EXPECT_TRUE(IsAt(tank->mHat->GetScale(), 1, 1));
}

// ---------------------------------------------------------------------------
// Freezes, shocks, the frame of a tick

TEST_F(TankBossTest, FreezingOneTreadSlowsTheTankAndEveryPartUntilItStartsDying)
{
    TankBoss* tank = AddTank();
    // Calls the base GameObject::Freeze on one tread, and UpdateParts spreads its 2 s to the body
    // and the other parts.
    tank->mTreads[1]->GameObject::Freeze(2.0f);
    tank->UpdateParts();
    for (GameObject* object : { static_cast<GameObject*>(tank), static_cast<GameObject*>(tank->mMallet),
             static_cast<GameObject*>(tank->mEye), static_cast<GameObject*>(tank->mTreads[0]) })
        EXPECT_FLOAT_EQ(object->GetFreezeTime(), 2.0f);
    // Dying: every part thaws and new freezes are ignored.
    tank->mState = TankBoss::STATE_DYING;
    tank->mFreezeTime = 0;
    tank->UpdateParts();
    for (const auto& [name, part] : tank->mPlacedParts)
        EXPECT_EQ(part->GetFreezeTime(), 0.0f) << name;
    tank->Freeze(3.0f);
    EXPECT_EQ(tank->GetFreezeTime(), 0.0f);
    EXPECT_EQ(tank->mEye->GetFreezeTime(), 0.0f);
}

TEST_F(TankBossTest, AShockReachesEveryPartWithItsSourceAndPausesAllButTheBaseUpdate)
{
    TankBoss* tank = AddTank();
    // The parts are made shockable so the shock can reach them.
    for (const auto& [name, part] : tank->mPlacedParts)
        part->mFlags |= GameObject::FLAG_SHOCKABLE;
    ProbeObject source;
    tank->SetSpeed(3);
    tank->Shock(0.5f, &source);
    EXPECT_EQ(tank->GetShockTime(), 0.5f);
    EXPECT_EQ(tank->GetSpeed(), 0.0f);
    for (const auto& [name, part] : tank->mPlacedParts)
        EXPECT_GT(part->GetShockTime(), 0.0f) << name;
    // Shocked: no state runs (the entry timer stands), the far right stays.
    const float entry = tank->mEntryTimer;
    // A far right the tick would overwrite; it staying put shows the shocked update returned
    // early.
    board.mFarRight = { 1, 2 };
    tank->Update();
    EXPECT_EQ(tank->mEntryTimer, entry);
    EXPECT_TRUE(IsAt(board.mFarRight, 1, 2));
}

TEST_F(TankBossTest, EachTickTheFarRightLiesAScreenAheadAndTheTankCountsOnScreenUpToTwoScreensPastTheView)
{
    TankBoss* tank = AddTank();
    board.mActiveLevelMemberCount = 3;
    board.mCameraPos.x = 512;
    // At x = 2047 with the camera at 512, the far right becomes 2047 + 1024.
    tank->SetPosXY(2 * 1024 - 1, 300);
    tank->Update();
    EXPECT_TRUE(IsAt(board.mFarRight, 2 * 1024 - 1 + 1024, 300));
    // Waiting ends the tick before the on-screen step.
    tank->mState = TankBoss::STATE_FIGHTING;
    tank->Update();
    EXPECT_TRUE(tank->mOnScreen);
    // Moving to 2048 takes it off screen, so on screen ends just below that x.
    tank->SetPosXY(2 * 1024, 300);
    tank->Update();
    EXPECT_FALSE(tank->mOnScreen);
}

// ---------------------------------------------------------------------------
// Hits

TEST_F(TankBossTest, OnlyTheEyeCountsTheHeadsHitsOnItDoNothingALimbsReachTheBoss)
{
    TestPlayer* head = AddPlayer(100, 100);
    TankBoss* tank = AddTank();
    ProbeObject limb;
    // A limb carries the enemy damage flag; the tank rejects it, and null, as a hitter of its own.
    limb.SetDamageFlags(GameObject::FLAG_ENEMY);
    EXPECT_FALSE(tank->CanBeHitBy(&limb));
    EXPECT_FALSE(tank->CanBeHitBy(nullptr));
    EXPECT_TRUE(tank->CanBeHitBy(tank->mEye));
    // A direct hit on the tank leaves its 4000 hit points.
    tank->TakeHit(&limb, 500, 0, 0);
    EXPECT_EQ(tank->GetHitPoints(), 4000);
    tank->mEye->TakeHit(head, 500, 0, 0);
    EXPECT_EQ(tank->GetHitPoints(), 4000) << "the head's hit on the eye";
    EXPECT_NE(Label(tank->mEye), "hit");
    // Only a hit on the eye from something other than the head costs both the eye and the tank
    // 500.
    tank->mEye->TakeHit(&limb, 500, 0, 0);
    EXPECT_EQ(tank->GetHitPoints(), 3500);
    EXPECT_EQ(tank->mEye->GetHitPoints(), 3500);
    EXPECT_EQ(Label(tank->mEye), "hit");
    // Its end: "idle" again.
    tank->mEye->AnimDone(tank->mEye->GetAnim());
    EXPECT_EQ(Label(tank->mEye), "idle");
}

TEST_F(TankBossTest, TheEyeFreezesOnlyWhileItsBossLives)
{
    TankBoss* tank = AddTank();
    tank->mEye->Freeze(1.0f);
    EXPECT_GT(tank->mEye->GetFreezeTime(), 0.0f);
    // The base Freeze(0) clears the eye's freeze before the boss is given 0 hit points.
    tank->mEye->GameObject::Freeze(0);
    tank->mHitPoints = 0;
    tank->mEye->Freeze(1.0f);
    EXPECT_EQ(tank->mEye->GetFreezeTime(), 0.0f);
}

TEST_F(TankBossTest, LeavingTheBoardHandsBoardPartsToItAndDeletesTheRest)
{
    TankBoss* tank = AddTank();
    board.AddObject(tank->mEye, true);
    // Kept because removal clears the tank's pointers to its parts.
    GameObject* eye = tank->mEye;
    // The eye is on the board, so it is left there marked dead for the board to delete; the other
    // parts are deleted, the map emptied and the hat cleared.
    tank->RemovedFromBoard(&board);
    EXPECT_TRUE(eye->IsDead()) << "the board deletes it";
    EXPECT_TRUE(tank->mPlacedParts.empty());
    EXPECT_EQ(tank->mHat, nullptr);
}

} // namespace
