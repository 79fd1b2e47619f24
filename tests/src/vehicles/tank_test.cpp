// The ground tanks: driving, stopping behind a tank of their class or
// against a greater right of way, turning around once past the player,
// shooting only well inside the view, the lobbed shell, damage stages and
// the convoy's placement; the missile tank's two launches and the giga
// tank's chunks.

#include "src/vehicles/tank.h"

#include "appframework/image.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/vehicles/missile.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::MissileTank;
using AppLib::Tank;
using AppLib::TankShot;

// kGround is the ground line that AddTank sets for every tank and places it on.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
constexpr float kGround = 560.0f;

// A frame with the records; the last frame of a label ends it.
AnimLib::AnimFrame Frame(std::vector<AnimLib::AnimObjectRecord> records = {}, bool last = true)
{
    // Only the last frame of a label gets the end record, which ends the label as it enters that
    // frame.
    if (last)
        records.push_back(EndRecord());
    return records;
}

// A ground vehicle's anim: the picture, 100 x 40 about its position, its
// "tip" tipX ahead and its "rocket" 10 above in every frame; idle labels of
// two frames, shoot labels of six frames with "fire" on the third, and six
// chunks. A label ends as it enters its last frame.
std::unique_ptr<AnimLib::Anim> GroundAnim(Image* picture, float tipX = 40)
{
    // Every frame carries the picture, offset so its 100 x 40 box is centred on the position, plus
    // the "tip" and "rocket" markers.
    const std::vector<AnimLib::AnimObjectRecord> shown
        = { ImageRecord(picture, -50, -20), MarkerRecord("tip", tipX, 0), MarkerRecord("rocket", 0, -10) };
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> labels;
    // Each label starts at the current frame count and spans count frames; a fireAt of -1 matches
    // no frame, so it gets no "fire" event. The six idle labels take frames 0 to 11, so "shoot"
    // covers 12 to 17 and fires on 14.
    const auto addLabel = [&](const std::string& name, int count, int fireAt) {
        labels[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
        for (int i = 0; i < count; ++i) {
            std::vector<AnimLib::AnimObjectRecord> records = shown;
            if (i == fireAt)
                records.push_back(EventRecord("fire"));
            frames.push_back(Frame(records, i == count - 1));
        }
    };
    for (const char* idle :
        { "idle", "stop idle", "idle no rocket", "stop no rocket", "countdown", "explode" })
        addLabel(idle, 2, -1);
    addLabel("shoot", 6, 2);
    addLabel("stop shoot", 6, 2);
    // Each of the six chunk labels is a single frame.
    for (int i = 0; i < 6; ++i)
        addLabel("chunk" + std::to_string(i), 1, -1);
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

class TankTest : public BoardTest {
protected:
    TankTest()
    {
        // The picture is 100 x 40 opaque white pixels, and the same ground anim serves all three
        // tank kinds.
        const std::vector<uint32_t> pixels(100 * 40, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 100, 40, false);
        for (const char* file : { "images/vehicles/city_tank.m5k", "images/vehicles/city_rockettank_ed.m5k",
                 "images/vehicles/giga_tank.m5k" })
            world.AddAnim(file, GroundAnim(&picture));
        // The shell's "idle" is frame 0 and "explode" spans frames 1 and 2; frame 1 is not a
        // label's last frame, so it has no end record.
        world.AddAnim("images/vehicles/shooter_sub_shot.m5k",
            MakeBakedTemplate(
                { Frame(), Frame({}, false), Frame() }, { { "idle", { 0, 1 } }, { "explode", { 1, 2 } } }));
        world.AddAnim("images/minigames/homingmissile.m5k", MakeBakedTemplate({ Frame() }));
        // The view's left edge at 0.
        board.mCameraPos = { 512, 384 };
    }

    TestPlayer* AddPlayer(float x, float y = kGround) { return AddTestPlayer(board, x, y); }
    // A member image built on the fake system's graphics device; members are built before the
    // constructor body runs, so the constructor can fill it.
    Image picture { world.fakes.system.GetGraphicsDevice() };

    // A tank of the kind on the ground line at x, heading right, standing
    // (its speed ramps up to its target from 0).
    Tank* AddTank(float x, const char* kind = "Tank")
    {
        auto* tank = dynamic_cast<Tank*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(tank, nullptr);
        // The ground y and position are set again after AddObject, which may move a joining tank,
        // so the tank always starts on kGround.
        tank->SetPosXY(x, kGround);
        board.AddObject(tank, true);
        tank->mGroundY = kGround;
        tank->SetPos({ tank->mPos.x, kGround });
        return tank;
    }
    // The objects of the class on the board or waiting to join it.
    std::vector<GameObject*> OnBoard(const std::string& className)
    {
        std::vector<GameObject*> found;
        // The pending list is scanned too, so a shell or missile made during the current update is
        // found before it joins the board.
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (object->mClassName == className)
                    found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(TankTest, TheFactoryMakesEachKindWithTheTanksDefaults)
{
    const struct {
        const char* name;
        const std::type_info& type;
        float lookAhead;
        const char* shadow;
    } kinds[] = {
        { "Tank", typeid(Tank), 0.4f, "images/vehicles/groundvehicle_shadow" },
        { "MissileTank", typeid(MissileTank), 1.25f, "images/vehicles/groundvehicle_shadow" },
        { "GigaTank", typeid(AppLib::GigaTank), 1.25f, "images/vehicles/gigatank_shadow" },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The object is never added to the board, so the unique_ptr owns and deletes it.
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, true, false));
        ASSERT_NE(made, nullptr);
        const GameObject& madeObject = *made;
        // typeid on the referenced object gives its dynamic type, so the exact class made for each
        // name is checked.
        EXPECT_EQ(typeid(madeObject), kind.type);
        auto& tank = static_cast<Tank&>(*made);
        EXPECT_EQ(tank.mFlags, 0x2500021u);
        EXPECT_EQ(tank.mCollideFlags, 0x1eu);
        EXPECT_EQ(tank.mDamageFlags, 0x12u);
        EXPECT_EQ(tank.GetHitPoints(), 100);
        EXPECT_EQ(tank.mDifficulty, 65);
        EXPECT_FLOAT_EQ(tank.mBaseSpeed, 0.3f);
        EXPECT_FLOAT_EQ(tank.GetRightOfWay(), 5.0f);
        EXPECT_EQ(tank.mShotClassName, "tankshot");
        EXPECT_EQ(tank.mShotsLeft, 3);
        EXPECT_EQ(tank.mShadowImageName, kind.shadow);
        EXPECT_FLOAT_EQ(tank.mShadowOffset.y, 10.0f);
        EXPECT_FALSE(tank.mTurnToTarget);
        EXPECT_FALSE(tank.IsGroundVehicle());
        // The look-ahead distance is 50 times the kind's factor: 20 for a Tank and 62.5 for the
        // other two.
        EXPECT_FLOAT_EQ(tank.GetLookAheadDistance(), 50.0f * kind.lookAhead);
        EXPECT_EQ(tank.GetAnim()->GetCurrentLabel(), "idle");
    }
}

TEST_F(TankTest, ATankOfItsClassJustAheadStopsItUntilTheWayIsClear)
{
    // The probe starts 60 behind the tank, outside the front tank, and
    // reaches into it.
    world.AddAnim("images/vehicles/city_tank.m5k", GroundAnim(&picture, -60));
    Tank* rear = AddTank(300);
    // The front tank is 5 ahead and held at speed 0, so the rear tank's probe finds it on the
    // first update.
    Tank* front = AddTank(305);
    rear->mTargetSpeed = 0.3f;
    front->mTargetSpeed = 0;
    front->mSpeed = 0;
    front->mBaseSpeed = 0;
    world.Update();
    EXPECT_TRUE(rear->mStopped);
    EXPECT_TRUE(rear->IsGroundVehicle());
    EXPECT_EQ(rear->GetTargetSpeed(), 0.0f);
    EXPECT_EQ(rear->GetAnim()->GetCurrentLabel(), "stop idle");
    EXPECT_FLOAT_EQ(rear->mStopTimer, 1.0f);
    EXPECT_FALSE(front->mStopped) << "the tank behind does not stop it";

    // Once the front tank is gone, the loop counts updates until the rear tank's target speed is
    // no longer 0, giving up at 200.
    front->SetDead(true);
    int updates = 0;
    while (rear->GetTargetSpeed() == 0 && updates < 200) {
        world.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 102) << "moving again on its 102nd update after it stopped";
    EXPECT_FALSE(rear->mStopped);
    EXPECT_EQ(rear->GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(TankTest, OnlyAGreaterRightOfWayThanAPlayersStopsItOnContact)
{
    TestPlayer* player = AddPlayer(900);
    // A right of way of 10 sits above the tank's 5; an equal 5 does not stop it, and neither does
    // the player, whatever its right of way.
    player->SetRightOfWay(10.0f);
    const struct {
        const char* name;
        float rightOfWay;
        bool player;
        bool stops;
    } cases[] = {
        { "right of way 10", 10.0f, false, true },
        { "right of way 5", 5.0f, false, false },
        { "the player at 10", 10.0f, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tank* tank = AddTank(300);
        tank->mTargetSpeed = 0.3f;
        ProbeObject other;
        other.SetRightOfWay(c.rightOfWay);
        AppLib::Contact contact;
        // The contact goes straight to OnCollide, so only the right-of-way check decides the
        // result.
        contact.other = c.player ? static_cast<GameObject*>(player) : &other;
        tank->OnCollide(contact);
        EXPECT_EQ(tank->mStopped, c.stops);
        EXPECT_EQ(tank->GetTargetSpeed(), c.stops ? 0.0f : 0.3f);
        // Each case's tank is removed before the next one is made at the same spot.
        tank->SetDead(true);
        world.Update();
    }
}

TEST_F(TankTest, ItFiresThreeShellsFourCooldownsApart)
{
    world.SetParm("tank", "Attack cooldown", "1.0");
    // With speed 0 the tank stays at x 300, inside the view the whole time.
    world.SetParm("tank", "Speed", "0.0");
    // The camera follows the player: here the view keeps its left edge at 0.
    AddPlayer(512);
    Tank* tank = AddTank(300);
    std::vector<int> shootsOn;
    std::set<int> shells;
    int shotsLeft = tank->mShotsLeft;
    // 1300 updates leave ample time after the third shell to show that no fourth one comes.
    for (int update = 1; update <= 1300; ++update) {
        world.Update();
        // A shot is counted on the update in which mShotsLeft changes, and the anim must be
        // "shoot" on that same update.
        if (tank->mShotsLeft != shotsLeft) {
            shotsLeft = tank->mShotsLeft;
            shootsOn.push_back(update);
            EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), "shoot");
        }
        // Shells are gathered by id across updates, so a shell that stays for many updates counts
        // once.
        for (GameObject* shell : OnBoard("tankshot"))
            shells.insert(shell->mId);
    }
    EXPECT_EQ(shootsOn, (std::vector<int> { 101, 502, 903 }));
    EXPECT_EQ(shells.size(), 3u);
    EXPECT_LE(tank->mShotTimer, 0.0f) << "spent: never re-armed";
}

TEST_F(TankTest, ItsShotTimerRunsOnlyWellInsideTheView)
{
    const struct {
        float x;
        float timer;
        bool runs;
    } cases[] = {
        { 79, 0.5f, false },
        { 79, 0.005f, false },
        { 80, 0.5f, true },
        { 80, 0.005f, true },
        { 945, 0.5f, false },
        { 945, 0.005f, false },
        { 944, 0.5f, true },
        { 944, 0.005f, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.timer);
        Tank* tank = AddTank(c.x);
        tank->mBaseSpeed = 0;
        tank->mShotTimer = c.timer;
        world.Update();
        // A shot is shown by mShotsLeft dropping from 3 to 2.
        const bool shot = tank->mShotsLeft == 2;
        EXPECT_EQ(shot, c.runs && c.timer < 0.01f);
        if (c.runs && !shot) {
            EXPECT_FLOAT_EQ(tank->mShotTimer, c.timer - 0.01f);
        }
        if (!c.runs) {
            EXPECT_FLOAT_EQ(tank->mShotTimer, c.timer) << "held";
        }
        tank->SetDead(true);
        world.Update();
        // Any shell made in this case is removed so the next case's OnBoard checks start empty.
        for (GameObject* shell : OnBoard("tankshot"))
            shell->SetDead(true);
    }
}

TEST_F(TankTest, ItTurnsAroundForGoodOncePastThePlayer)
{
    AddPlayer(500);
    const struct {
        float x;
        float heading;
        bool flipped;
    } cases[]
        = { { 500, 0, false }, { 501, kPi, true }, { 300, kPi - 0.1f, true }, { 300, kPi - 0.3f, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.heading);
        Tank* tank = AddTank(c.x);
        tank->mBaseSpeed = 0;
        tank->SetAngle(c.heading);
        world.Update();
        EXPECT_FLOAT_EQ(tank->mAngle, c.x > 500 ? kPi : c.heading);
        EXPECT_EQ(tank->mFlipY, c.flipped);
        tank->SetDead(true);
        world.Update();
    }
}

TEST_F(TankTest, TheShellIsLobbedAboveTheLineToTheHeadAndFalls)
{
    TestPlayer* head = AddPlayer(900, 300);
    for (const bool facingLeft : { false, true }) {
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        Tank* tank = AddTank(300);
        // A shot speed of 1 gives the shell a speed and target speed of 1.5.
        tank->mShotSpeed = 1.0f;
        if (facingLeft)
            tank->SetAngle(kPi);
        // The "fire" event is sent directly, so the shell is made at once at the tank's tip.
        tank->AnimEvent(tank->GetAnim(), "fire");
        const std::vector<GameObject*> shells = OnBoard("tankshot");
        ASSERT_EQ(shells.size(), 1u);
        auto* shell = dynamic_cast<TankShot*>(shells[0]);
        ASSERT_NE(shell, nullptr);
        Vec2 tip;
        tank->GetTipPos(&tip, false);
        EXPECT_FLOAT_EQ(shell->mPos.x, tip.x);
        EXPECT_FLOAT_EQ(shell->mPos.y, tip.y);
        // The lob is the shell's heading minus the angle to the head, in degrees: its size lies
        // between 65 and 70, and it is negative only when the tank faces left.
        const float lob = (shell->mAngle - shell->AngleTo(head)) / kDegree;
        EXPECT_GE(std::fabs(lob), 65.0f - 1e-3f);
        EXPECT_LE(std::fabs(lob), 70.0f + 1e-3f);
        EXPECT_EQ(lob < 0, facingLeft);
        EXPECT_FLOAT_EQ(shell->GetSpeed(), 1.5f);
        EXPECT_FLOAT_EQ(shell->GetTargetSpeed(), 1.5f);
        EXPECT_EQ(shell->GetZOrder(), 35);
        EXPECT_EQ(shell->mLifetime, 0.0f);

        const float y = shell->mPos.y;
        world.Update();
        // Fall speed grows by 0.006 per update.
        EXPECT_FLOAT_EQ(shell->mFallSpeed, 0.006f);
        world.Update();
        EXPECT_FLOAT_EQ(shell->mFallSpeed, 0.012f);
        if (!facingLeft) {
            EXPECT_LT(shell->mPos.y, y) << "still climbing";
        }
        // Once the shell is dying and exploding, the update sets its fall speed to 0.
        shell->Die(nullptr);
        world.Update();
        EXPECT_EQ(shell->mFallSpeed, 0.0f) << "exploding";
        tank->SetDead(true);
        shell->SetDead(true);
        world.Update();
    }
}

TEST_F(TankTest, EachDamageStageIsMarkedOnceAndOnlyWhileAlive)
{
    Tank* tank = AddTank(300);
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    // Each hit comes from a new attacker, so the second hit is not linked to the first.
    const auto hit = [&](int damage) {
        ProbeObject fresh;
        fresh.SetDamageFlags(GameObject::FLAG_ENEMY);
        tank->TakeHit(&fresh, damage, 0, 0);
    };
    // Seventy damage crosses two stages in one hit, and only one small blast is queued on layer
    // 33.
    hit(70);
    EXPECT_EQ(tank->mShownDamageLevel, 2) << "two stages at once, marked once";
    EXPECT_EQ(board.mParticleLayers[33].mPending.size(), 1u) << "one small blast";
    // Ten more damage adds no blast, so the count on layer 33 stays at 1.
    hit(10);
    EXPECT_EQ(board.mParticleLayers[33].mPending.size(), 1u);

    Tank* other = AddTank(600);
    ProbeObject killer;
    killer.SetDamageFlags(GameObject::FLAG_ENEMY);
    // A hit that kills at once marks no stage and sets three smoke trails.
    other->TakeHit(&killer, 100, 0, 0);
    EXPECT_EQ(other->mShownDamageLevel, 0) << "the killing hit marks no stage";
    EXPECT_EQ(other->mSmokeTrails, 3);
}

TEST_F(TankTest, ItIsPushedOnlySidewaysAndCarriedItStandsStill)
{
    Tank* tank = AddTank(300);
    // The y part of a push is dropped and the x part kept whole.
    tank->Push(3, 5, false);
    EXPECT_EQ(tank->GetPushVelocity().x, 3.0f);
    EXPECT_EQ(tank->GetPushVelocity().y, 0.0f);

    ProbeObject carrier;
    // A carried tank's anim stops, and its update no longer snaps it back to the ground line.
    tank->SetOwner(&carrier);
    EXPECT_TRUE(tank->GetAnim()->IsStopped());
    tank->mPushVelocity = {};
    tank->mTargetSpeed = 0;
    tank->mSpeed = 0;
    tank->SetPos({ 300, 100 });
    world.Update();
    EXPECT_FLOAT_EQ(tank->mPos.y, 100.0f) << "not held on the ground";
    // The owner is released before the stack-held carrier goes away.
    tank->SetOwner(nullptr);
}

TEST_F(TankTest, ATankJoiningBehindAStoppedOneOfItsClassStartsLeftOfTheView)
{
    AddPlayer(400);
    Tank* stopped = AddTank(700);
    stopped->mTargetSpeed = 0;
    Tank* missileTank = AddTank(800, "MissileTank");
    // The convoy check looks only at tanks of the same class, so the missile tank is left at 800.
    EXPECT_TRUE(AppLib::IsConvoyMoving(missileTank)) << "another class";
    EXPECT_FLOAT_EQ(missileTank->mPos.x, 800.0f);

    // A Tank added at 1100 heading left while a Tank of its class is stopped is moved a radius
    // left of the view, turned to face right, set down within 25 above the ground and started from
    // rest.
    auto* joining = dynamic_cast<Tank*>(AppLib::GetObjectFactory().CreateObjectByName("Tank", true, false));
    joining->SetPosXY(1100, kGround);
    joining->SetAngle(kPi);
    board.AddObject(joining, true);
    EXPECT_FLOAT_EQ(joining->mPos.x, -50.0f) << "a radius left of the view";
    EXPECT_EQ(joining->mAngle, 0.0f);
    EXPECT_GE(joining->mPos.y, kGround - 25.0f);
    EXPECT_LE(joining->mPos.y, kGround);
    EXPECT_EQ(joining->GetSpeed(), 0.0f) << "from rest";
}

// ---------------------------------------------------------------------------
// Missile and giga tanks

TEST_F(TankTest, AMissileTankLaunchesTwoMissilesAtTheGroundAcrossTheView)
{
    // Moving the camera moves the view, and the missile targets are checked against x 256 to 768
    // along it.
    board.mCameraPos = { 100, 384 };
    Tank* tank = AddTank(500, "MissileTank");
    tank->mShotDamage = 7;
    const struct {
        const char* shoot;
        int shotsAfterShoot;
        int shotsAfterLaunch;
        const char* idle;
    } launches[] = { { "shoot", 2, 1, "idle" }, { "shoot", 0, -1, "idle no rocket" } };
    for (const auto& launch : launches) {
        SCOPED_TRACE(launch.idle);
        // The first launch goes from 3 to 2 on Shoot and to 1 on "fire"; the second goes from 1 to
        // 0 and then to -1, after which the idle anim has no rocket.
        tank->Shoot();
        EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), launch.shoot);
        EXPECT_EQ(tank->mShotsLeft, launch.shotsAfterShoot);
        tank->AnimEvent(tank->GetAnim(), "fire");
        EXPECT_EQ(tank->mShotsLeft, launch.shotsAfterLaunch);
        tank->AnimDone(tank->GetAnim());
        EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), launch.idle);
        EXPECT_FALSE(tank->mFiring);
    }
    // With no missile left, Shoot keeps the anim on "idle no rocket".
    tank->Shoot();
    EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), "idle no rocket") << "no third";
    // A stop timer above 0 makes the finished anim move to the stop variant without a rocket.
    tank->mStopTimer = 0.5f;
    tank->AnimDone(tank->GetAnim());
    EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), "stop no rocket");
    EXPECT_TRUE(OnBoard("tankshot").empty());

    const std::vector<GameObject*> missiles = OnBoard("missile");
    ASSERT_EQ(missiles.size(), 2u);
    for (GameObject* object : missiles) {
        auto* missile = dynamic_cast<AppLib::Missile*>(object);
        ASSERT_NE(missile, nullptr);
        EXPECT_GE(missile->mTargetPos.x, 256.0f);
        EXPECT_LE(missile->mTargetPos.x, 768.0f);
        EXPECT_EQ(missile->mTargetPos.y, 590.0f);
        EXPECT_FLOAT_EQ(missile->GetSpeed(), 6.0f);
        EXPECT_FLOAT_EQ(missile->mAngle, kPi / 2);
        EXPECT_EQ(missile->GetZOrder(), 36);
        EXPECT_EQ(missile->GetDamage(), 7);
        EXPECT_FLOAT_EQ(missile->GetScale().x, 1.4f);
        EXPECT_FLOAT_EQ(missile->GetScale().y, 1.02f);
        // Each missile starts at the "rocket" marker, which is 10 above the tank.
        EXPECT_FLOAT_EQ(missile->mPos.x, 500.0f) << "from the rocket";
        EXPECT_FLOAT_EQ(missile->mPos.y, kGround - 10.0f);
    }
}

TEST_F(TankTest, AMissileTankWithoutAMissileClassKeepsItsRocket)
{
    Tank* tank = AddTank(500, "MissileTank");
    // The scoped override removes the "Missile" class, so "fire" makes nothing and the tank keeps
    // all three shots.
    ScopedObjectClass none("Missile", nullptr);
    tank->AnimEvent(tank->GetAnim(), "fire");
    EXPECT_EQ(tank->mShotsLeft, 3);
}

TEST_F(TankTest, AGigaTankBurstsIntoSixChunks)
{
    Tank* tank = AddTank(500, "GigaTank");
    // Death queues one particle per chunk label on layer 34, and the count covers only particles
    // whose label starts with "chunk".
    tank->Die(nullptr);
    int chunks = 0;
    for (AppLib::Particle* particle : board.mParticleLayers[34].mPending) {
        if (particle->GetAnim() && particle->GetAnim()->GetCurrentLabel().rfind("chunk", 0) == 0)
            ++chunks;
    }
    EXPECT_EQ(chunks, 6);
    EXPECT_EQ(tank->GetAnim()->GetCurrentLabel(), "explode");
}

} // namespace
