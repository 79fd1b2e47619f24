// The ambulances: the entry beside the view, the straight course and its
// sway, the siren, the leaving off screen, the half heart they drop, the
// command "gosuper" and a super ambulance's followers.

#include "src/vehicles/ambulancesub.h"

#include "appframework/image.h"
#include "src/coin.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::AmbulanceSub;
using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kSiren = 57;
// The view's left edge in these tests.
constexpr float kViewLeft = 500;

// Every ambulance shares a 40 x 20 white picture, baked into both vehicle anims, and the siren
// sound. The camera centre puts the view's left edge at kViewLeft.
class AmbulanceTest : public BoardTest {
protected:
    AmbulanceTest()
    {
        const std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 40, 20, false);
        for (const char* file :
            { "images/vehicles/sub_ambulance.m5k", "images/vehicles/City_Plane_Ambulance.m5k" }) {
            // Two frames of the picture centred on the origin. The second also carries the end
            // record that ends the anim.
            std::vector<AnimLib::AnimFrame> frames(2, AnimLib::AnimFrame { ImageRecord(&picture, -20, -10) });
            frames[1].push_back(EndRecord());
            world.AddAnim(file, MakeBakedTemplate(std::move(frames)));
        }
        world.resources->AddLoadedSound("sounds/ambulance", kSiren);
        // The camera centre sits 512 right of kViewLeft. The entry test below finds the view's
        // edges at kViewLeft and kViewLeft + 1024.
        board.mCameraPos = { kViewLeft + 512, 384 };
    }

    // Adds a TestPlayer with 100 maximum hit points and the given current hit points, and makes it
    // the board's player.
    TestPlayer* AddPlayer(float x, float y, int hitPoints = 100)
    {
        auto* player = new TestPlayer();
        player->SetPosXY(x, y);
        player->mMaxHitPoints = 100;
        player->mHitPoints = hitPoints;
        board.AddObject(player, true);
        board.mPlayer = player;
        return player;
    }
    // Creates an ambulance of the given kind through the object factory and sends "gosuper" before
    // it joins the board. The position set here holds only without a player, as the last test
    // shows.
    AmbulanceSub* AddAmbulance(const char* kind = "AmbulanceSub", bool super = false)
    {
        auto* ambulance
            = dynamic_cast<AmbulanceSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(ambulance, nullptr);
        ambulance->SetPosXY(kViewLeft + 300, 200);
        if (super) {
            EXPECT_EQ(ambulance->DoCommand("gosuper"), "ok");
        }
        board.AddObject(ambulance, true);
        // At full speed, as the spawner sends it.
        ambulance->mSpeed = ambulance->mTargetSpeed;
        return ambulance;
    }
    // Counts the played sounds that carry the siren's id.
    int Sirens() const
    {
        return static_cast<int>(std::count_if(world.Sounds().begin(), world.Sounds().end(),
            [](const SoundCall& call) { return call.id == kSiren; }));
    }
    // A hit of the damage by an attacker that has not hit before.
    void Hit(GameObject* victim, int damage)
    {
        ProbeObject attacker;
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(&attacker, damage, 0, 0);
    }
    // The kinds of the pickups on the board, joined or waiting.
    std::vector<int> PickupKinds()
    {
        std::vector<int> kinds;
        // A dropped coin may still be waiting in mPending before it joins mParticles, so both
        // lists are read.
        for (const auto* list : { &board.mPickupLayer.mParticles, &board.mPickupLayer.mPending }) {
            for (AppLib::Particle* particle : *list) {
                if (AppLib::Coin* coin = particle->AsCoin())
                    kinds.push_back(coin->mKind);
            }
        }
        return kinds;
    }

    Image picture { world.fakes.system.GetGraphicsDevice() };
};

TEST_F(AmbulanceTest, ItEntersBesideAViewEdgeAboveThePlayerAndInTheSeaHalfTheTimeBelow)
{
    AddPlayer(kViewLeft + 400, 400);
    // Once it joins the board, each ambulance takes the side and height it enters from. Thirty
    // tries for each setting look for both sides and, in the sea, both heights.
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater ? "in the sea" : "on land");
        board.underwater = underwater;
        std::set<float> entries;
        bool above = false;
        bool below = false;
        for (int i = 0; i < 30; ++i) {
            AmbulanceSub* ambulance = AddAmbulance();
            const float x = ambulance->mPos.x;
            entries.insert(x);
            // mFromLeft is true only when the ambulance starts left of the view. mEntryX keeps its
            // x relative to the view's left edge: -50 or 1074.
            EXPECT_EQ(ambulance->mFromLeft, x < kViewLeft);
            EXPECT_EQ(ambulance->mFlipY, !ambulance->mFromLeft) << "its picture mirrored from the right";
            EXPECT_FLOAT_EQ(ambulance->mEntryX, x - kViewLeft);
            // mFlipNormals follows board.underwater.
            EXPECT_EQ(ambulance->mFlipNormals, underwater);
            // Heights are measured from the player's y of 400. An entry above lies 121 to 130
            // higher; an entry below lies 126 to 135 lower and happens only in the sea.
            const float offset = ambulance->mPos.y - 400;
            if (offset < 0) {
                above = true;
                EXPECT_GE(offset, -130.0f);
                EXPECT_LE(offset, -121.0f);
            } else {
                below = true;
                EXPECT_TRUE(underwater);
                EXPECT_GE(offset, 126.0f);
                EXPECT_LE(offset, 135.0f);
            }
            world.Update();
            // After one update it heads along x: 0 rad from the left, pi from the right.
            EXPECT_NEAR(ambulance->mBaseHeading, ambulance->mFromLeft ? 0.0f : kPi, 1e-6f);
            // Killed and updated away, so the next ambulance joins a board without this one.
            ambulance->SetDead(true);
            world.Update();
        }
        EXPECT_EQ(entries, (std::set<float> { kViewLeft - 50, kViewLeft + 1024 + 50 }));
        EXPECT_TRUE(above);
        EXPECT_EQ(below, underwater);
    }
    // Sixty ambulances put the name into the profile's seen list just once.
    EXPECT_EQ(world.Profile().GetList("seenobjects"), std::vector<std::string> { "ambulancesub" });
}

TEST_F(AmbulanceTest, ItsNoseSwaysNineDegreesEitherWayTurningBackOnUpdates51And153)
{
    AddPlayer(kViewLeft + 400, 400);
    AmbulanceSub* ambulance = nullptr;
    // Makes ambulances, killing each one that comes from the right, until one comes from the left,
    // so the sign of the angle is known.
    while (!ambulance || !ambulance->mFromLeft) {
        if (ambulance)
            ambulance->SetDead(true);
        ambulance = AddAmbulance();
    }
    std::vector<int> turns;
    bool up = true;
    for (int update = 1; update <= 160; ++update) {
        world.Update();
        // mSwayUp flips at each end of the sway. At that moment the nose is at least 0.05 pi, or 9
        // degrees, past level: below when it turns up and above when it turns down.
        if (ambulance->mSwayUp != up) {
            up = ambulance->mSwayUp;
            turns.push_back(update);
            if (up)
                EXPECT_LE(ambulance->mAngle, -0.05f * kPi);
            else
                EXPECT_GE(ambulance->mAngle, 0.05f * kPi);
        }
    }
    // The first turn comes on update 51 and the next one 102 updates later, on 153.
    EXPECT_EQ(turns, (std::vector<int> { 51, 153 }));
    // mSwayClock grows by one sixtieth of a second per update, so 160 updates give 160/60.
    EXPECT_NEAR(ambulance->mSwayClock, 160.0f / 60.0f, 1e-4f);
}

TEST_F(AmbulanceTest, ItsSirenSoundsOnceWhenFirstOnScreenAndOffScreenFor10SecondsItLeavesWithoutLoot)
{
    AddPlayer(kViewLeft + 400, 400);
    AmbulanceSub* seen = AddAmbulance();
    // Twenty updates on screen sound the siren once, not once per update.
    world.Update(20);
    EXPECT_TRUE(seen->mSirenPlayed);
    EXPECT_EQ(Sirens(), 1);
    seen->SetDead(true);

    AmbulanceSub* unseen = AddAmbulance();
    // Moved far to the left of the view and stopped, so it stays off screen.
    unseen->SetPosXY(-3000, 200);
    unseen->mSpeed = 0;
    unseen->mTargetSpeed = 0;
    world.Update();
    EXPECT_FALSE(unseen->mOnScreen);
    // Sets the off-screen time just short of ten seconds. The ambulance is still alive after two
    // more updates and gone after the third.
    unseen->mOffScreenTime = 9.975f;
    world.Update(2);
    EXPECT_FALSE(unseen->IsDead());
    // Before it leaves, it still holds its one loot kind. Leaving empties mLootKinds, so it drops
    // nothing.
    EXPECT_EQ(unseen->mLootKinds, std::vector<int> { 5 });
    world.Update();
    EXPECT_TRUE(unseen->IsDead());
    EXPECT_TRUE(unseen->mLootKinds.empty());
    EXPECT_EQ(Sirens(), 1) << "never on screen, never heard";
}

TEST_F(AmbulanceTest, KilledItDropsAHalfHeartEvenOutsideAWaveButNoneWhileThePlayerIsDead)
{
    // waveActive returns false, so no drop here can come from a wave.
    board.waveActive = [] { return false; };
    TestPlayer* player = AddPlayer(kViewLeft + 400, 400, 50);
    for (const int playerHitPoints : { 50, 0 }) {
        SCOPED_TRACE(playerHitPoints);
        player->mHitPoints = playerHitPoints;
        AmbulanceSub* ambulance = AddAmbulance();
        EXPECT_TRUE(ambulance->AlwaysDropsLoot());
        Hit(ambulance, 20);
        // A hit of 20 leaves it at -1 hit points.
        ASSERT_EQ(ambulance->GetHitPoints(), -1);
        board.mPickupLayer.Clear();
        // What the board pays as it takes the wreck off.
        board.DropLoot(ambulance);
        // A living player gets one half heart. With 0 hit points nothing is paid.
        EXPECT_EQ(PickupKinds(),
            playerHitPoints > 0 ? std::vector<int> { AppLib::COIN_HALF_HEART } : std::vector<int> {});
        ambulance->SetDead(true);
        world.Update();
    }
}

TEST_F(AmbulanceTest, OnlyGoSuperIsUnderstood)
{
    AmbulanceSub ambulance;
    // Only the exact lower-case word counts. An empty string, a different case, a trailing space
    // or another word all return "" and leave mSuper false.
    for (const char* command : { "", "GOSUPER", "gosuper ", "attack" }) {
        EXPECT_EQ(ambulance.DoCommand(command), "") << command;
        EXPECT_FALSE(ambulance.mSuper) << command;
    }
    EXPECT_EQ(ambulance.DoCommand("gosuper"), "ok");
    EXPECT_TRUE(ambulance.mSuper);
}

TEST_F(AmbulanceTest, ASuperAmbulanceBringsOneFollowerPerMissingHeartBeyondTheFirstEach15SecondsApart)
{
    const struct {
        int playerHitPoints;
        size_t followers;
    } cases[] = { { 100, 0 }, { 80, 0 }, { 79, 1 }, { 40, 2 }, { 39, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerHitPoints);
        // A fresh BoardWorld for each case keeps one case's followers off the next case's board.
        // It needs its own picture and anim, since the fixture's belong to the fixture's world.
        BoardWorld fresh;
        const std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFF);
        Image body(fresh.fakes.system.GetGraphicsDevice());
        body.SetBits(pixels.data(), 40, 20, false);
        std::vector<AnimLib::AnimFrame> frames(2, AnimLib::AnimFrame { ImageRecord(&body, -20, -10) });
        frames[1].push_back(EndRecord());
        fresh.AddAnim("images/vehicles/sub_ambulance.m5k", MakeBakedTemplate(std::move(frames)));
        auto* player = new TestPlayer();
        player->mMaxHitPoints = 100;
        player->mHitPoints = c.playerHitPoints;
        fresh.board->AddObject(player, true);
        fresh.board->mPlayer = player;
        auto* leader = dynamic_cast<AmbulanceSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("AmbulanceSub", true, false));
        ASSERT_NE(leader, nullptr);
        leader->DoCommand("gosuper");
        fresh.board->AddObject(leader, true);
        // The followers are on the board after the leader's first update.
        fresh.Update();
        std::vector<AmbulanceSub*> followers;
        for (GameObject* object : fresh.board->mObjects) {
            auto* ambulance = dynamic_cast<AmbulanceSub*>(object);
            if (ambulance && ambulance != leader)
                followers.push_back(ambulance);
        }
        ASSERT_EQ(followers.size(), c.followers);
        for (AmbulanceSub* follower : followers) {
            // Followers are not super themselves, and they start hidden.
            EXPECT_FALSE(follower->mSuper);
            EXPECT_FALSE(follower->mVisible);
        }
        if (c.followers != 2)
            continue;
        // The camera moves on; each follower shows on its 151st and 301st
        // update (the first counted when its wait starts running down) at
        // the x in the view it joined at.
        fresh.board->mCameraPos = { 1000, 384 };
        std::vector<int> firstUpdate(2, 0);
        // A follower whose wait already differs from 1.5 s times its place was counted down during
        // the first update, so its count starts at update 1.
        for (size_t i = 0; i < 2; ++i) {
            if (followers[i]->mArrivalDelay != 1.5f * static_cast<float>(i + 1))
                firstUpdate[i] = 1;
        }
        std::vector<int> shown(2, 0);
        for (int update = 2; update <= 320; ++update) {
            // Records each follower's wait before the update. The first update that changes the
            // wait starts that follower's count.
            std::vector<float> waits;
            for (AmbulanceSub* follower : followers)
                waits.push_back(follower->mArrivalDelay);
            fresh.Update();
            for (size_t i = 0; i < 2; ++i) {
                AmbulanceSub& follower = *followers[i];
                if (firstUpdate[i] == 0 && follower.mArrivalDelay != waits[i])
                    firstUpdate[i] = update;
                if (shown[i] == 0 && follower.mVisible) {
                    // The count includes the first update, so showing on the 151st counted update
                    // gives 151.
                    shown[i] = update - firstUpdate[i] + 1;
                    // The view's left edge, never below 0.
                    const float left = std::max(0.0f, fresh.board->mCameraPos.x - 512);
                    // It has moved off it by its first step.
                    EXPECT_NEAR(follower.mPos.x, left + follower.mEntryX, 0.1f);
                }
            }
        }
        EXPECT_EQ(shown, (std::vector<int> { 151, 301 }));
    }
}

TEST_F(AmbulanceTest, WithoutAPlayerItKeepsItsHeightAndASuperOneBringsNoFollowers)
{
    // An AmbulancePlane made super with no player on the board. It stays at y 200 and brings no
    // followers, so only one ambulance is on the board.
    AmbulanceSub* ambulance = AddAmbulance("AmbulancePlane", true);
    EXPECT_EQ(ambulance->mPos.y, 200.0f);
    world.Update();
    EXPECT_EQ(IdsOnBoard<AmbulanceSub>(board).size(), 1u);
}

} // namespace
