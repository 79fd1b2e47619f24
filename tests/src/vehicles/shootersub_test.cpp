// The shooter subs and their air forms: the shooting cycle with its fixed
// count of shots and its recoil, the aim beside the player's head, the air
// forms' placement; and the glowing shot: its pulse, its spin, its embers,
// its knock by a limb and its explosion.

#include "src/vehicles/shootersub.h"

#include "appframework/image.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/particle.h"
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
using AppLib::ShooterSub;
using AppLib::ShooterSubShot;

// Checks shooter subs, their air forms and their shot by registering fake anims: shooters with
// "idle" and "shoot" labels carrying a "fire" event, and a 20 x 20 shot with "idle" and a 30-frame
// "explode". Shooters come from the object factory and stand still. Tests then either run world
// updates and watch labels, shot ids and particles, or call Shoot, FireProjectile, AimShot,
// AnimDone, Die and OnCollide directly to check a single step. A player added to the board is the
// head that shots aim beside. The spin of 0.02π per update for one turn a second implies 100
// updates a second.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;

// A frame showing nothing, with the records given; the last frame of a
// label ends it.
AnimLib::AnimFrame Frame(std::vector<AnimLib::AnimObjectRecord> records = {}, bool last = false)
{
    // Only the last frame of a label gets the end record that finishes it.
    if (last)
        records.push_back(EndRecord());
    return records;
}

// A shooter's anim: "idle" (frames 0 and 1, with the "tip" when asked),
// "shoot" (frames 2 to 7, "fire" on frame 4) and, when asked, "shoot2"
// (frames 8 to 13, "fire" on frame 10). A label ends as it enters its last
// frame.
std::unique_ptr<AnimLib::Anim> ShooterAnim(bool withShoot2, bool withTip = false)
{
    // Label ranges are (start, count): {2, 6} covers frames 2 to 7 and {8, 6} covers frames 8 to
    // 13. End records sit on frames 1, 7 and 13, and "fire" fires on frames 4 and 10.
    std::vector<AnimLib::AnimFrame> frames;
    for (int i = 0; i < 2; ++i)
        frames.push_back(withTip ? Frame({ MarkerRecord("tip", 40, -10) }, i == 1) : Frame({}, i == 1));
    for (int i = 2; i <= 13; ++i) {
        std::vector<AnimLib::AnimObjectRecord> records;
        if (i == 4 || i == 10)
            records.push_back(EventRecord("fire"));
        frames.push_back(Frame(records, i == 7 || i == 13));
    }
    std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 2 } }, { "shoot", { 2, 6 } } };
    if (withShoot2)
        labels["shoot2"] = { 8, 6 };
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

// The shot's anim, 20 x 20 about its position: "idle" and an "explode" of
// half a second.
std::unique_ptr<AnimLib::Anim> ShotAnim(Image* picture, bool withExplode = true)
{
    // Every frame draws the picture at (-10, -10), so the shot spans 20 x 20 centred on its
    // position. Frame 1 ends "idle" {0, 2} and frame 31 ends "explode" {2, 30}.
    std::vector<AnimLib::AnimFrame> frames(32, Frame({ ImageRecord(picture, -10, -10) }));
    frames[1] = Frame({ ImageRecord(picture, -10, -10) }, true);
    frames[31] = Frame({ ImageRecord(picture, -10, -10) }, true);
    std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 2 } } };
    if (withExplode)
        labels["explode"] = { 2, 30 };
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

class ShooterTest : public BoardTest {
protected:
    ShooterTest()
    {
        // The double kinds are the only ones given "shoot2", which their second volley plays.
        world.AddAnim("images/vehicles/shooter_sub.m5k", ShooterAnim(false));
        world.AddAnim("images/vehicles/doubleshootersub.m5k", ShooterAnim(true));
        world.AddAnim("images/vehicles/city_ShooterPlane.m5k", ShooterAnim(false));
        world.AddAnim("images/vehicles/doubleShooter_Plane.m5k", ShooterAnim(true));
        // A solid white 20 x 20 picture that gives the shot image real pixels.
        const std::vector<uint32_t> pixels(20 * 20, 0xFFFFFFFF);
        shotPicture.SetBits(pixels.data(), 20, 20, false);
        world.AddAnim("images/vehicles/shooter_sub_shot.m5k", ShotAnim(&shotPicture));
    }

    Image shotPicture { world.fakes.system.GetGraphicsDevice() };

    TestPlayer* AddPlayer(float x, float y) { return AddTestPlayer(board, x, y); }
    // A shooter of the kind standing still at the point, heading right.
    ShooterSub* AddShooter(const char* kind, float x, float y)
    {
        auto* sub
            = dynamic_cast<ShooterSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(x, y);
        // No turning and no speed keep the shooter at the given point facing right, so aim and
        // shot positions can be worked out from that point.
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        sub->SetAngle(0);
        sub->mSpeed = 0;
        sub->mTargetSpeed = 0;
        return sub;
    }
    ShooterSubShot* AddShot(float x, float y)
    {
        auto* shot = dynamic_cast<ShooterSubShot*>(
            AppLib::GetObjectFactory().CreateObjectByName("ShooterSubShot", true, false));
        EXPECT_NE(shot, nullptr);
        shot->SetPosXY(x, y);
        board.AddObject(shot, true);
        return shot;
    }
    // The ids of the shots on the board.
    std::set<int> ShotIds() { return IdsOnBoard<ShooterSubShot>(board); }
};

TEST_F(ShooterTest, TheFactoryMakesEveryKindWithItsShotsGroupAndAnim)
{
    // A player on the board is present while each kind is made.
    AddPlayer(900, 400);
    const struct {
        const char* name;
        const std::type_info& type;
        const char* group;
        int shots;
        float shotSpeed;
        const char* label;
    } kinds[] = {
        { "ShooterSub", typeid(ShooterSub), "shootersub", 1, 1.0f, "idle" },
        { "DoubleShooterSub", typeid(AppLib::DoubleShooterSub), "doubleshootersub", 2, 3.0f, "" },
        { "ShooterPlane", typeid(ShooterPlane), "ShooterSub", 1, 1.0f, "idle" },
        { "DoubleShooterPlane", typeid(AppLib::DoubleShooterPlane), "doubleshootersub", 2, 3.0f, "idle" },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, true, false));
        ASSERT_NE(made, nullptr);
        const GameObject& madeObject = *made;
        EXPECT_EQ(typeid(madeObject), kind.type);
        auto& sub = static_cast<ShooterSub&>(*made);
        EXPECT_EQ(sub.mTypeName, kind.group);
        EXPECT_EQ(sub.mShotsLeft, kind.shots);
        EXPECT_EQ(sub.mShotsPerVolley, kind.shots);
        EXPECT_FLOAT_EQ(sub.mShotSpeed, kind.shotSpeed);
        // Every kind shares a life of 4, a cooldown of 2.2 and a shot timer that starts at that
        // cooldown.
        EXPECT_FLOAT_EQ(sub.mShotLife, 4.0f);
        EXPECT_FLOAT_EQ(sub.mAttackCooldownMin, 2.2f);
        EXPECT_FLOAT_EQ(sub.mShotTimer, 2.2f);
        EXPECT_EQ(sub.mShotClassName, "ShooterSubShot");
        ASSERT_NE(sub.GetAnim(), nullptr);
        EXPECT_EQ(sub.GetAnim()->GetCurrentLabel(), kind.label);
    }
}

TEST_F(ShooterTest, ASubShootsOnceWhenItsTimerRunsOutAndNeverAgain)
{
    AddPlayer(900, 400);
    ShooterSub* sub = AddShooter("ShooterSub", 300, 400);
    // 220 updates leave the sub idle and the 221st starts "shoot", so the timer of 2.2 runs down
    // at 0.01 an update.
    world.Update(220);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_FALSE(sub->mFiring);
    world.Update();
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "shoot") << "on update 221";
    EXPECT_TRUE(sub->mFiring);
    EXPECT_TRUE(ShotIds().empty()) << "the shot leaves at \"fire\"";

    std::set<int> shots;
    int firstShotDepth = 0;
    // Every shot id seen over 800 more updates is collected, and the first shot's depth is taken
    // when it first appears.
    for (int update = 0; update < 800; ++update) {
        world.Update();
        for (const int id : ShotIds()) {
            if (shots.insert(id).second && shots.size() == 1)
                firstShotDepth = GameObject::FindLiveObject(id)->GetZOrder();
        }
    }
    EXPECT_EQ(shots.size(), 1u);
    // A shot fired by the sub is at depth 36, while a shot added on its own sits at 37.
    EXPECT_EQ(firstShotDepth, 36);
    EXPECT_EQ(sub->mShotsLeft, 0);
    EXPECT_FALSE(sub->mFiring);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(ShooterTest, ADoubleShooterShootsTwiceAndSlowsWithEachShot)
{
    AddPlayer(900, 400);
    ShooterSub* sub = AddShooter("DoubleShooterSub", 300, 400);
    // Each shot takes 0.5 off the target speed (2 to 1.5 to 1.0) and one off the shots left (2 to
    // 1 to 0), and the second volley plays "shoot2".
    sub->mTargetSpeed = 2.0f;
    const struct {
        const char* label;
        float speedAfter;
        int shotsAfter;
    } volleys[] = { { "shoot", 1.5f, 1 }, { "shoot2", 1.0f, 0 } };
    for (const auto& volley : volleys) {
        SCOPED_TRACE(volley.label);
        sub->Shoot();
        EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), volley.label);
        EXPECT_FLOAT_EQ(sub->mShotTimer, 2.2f) << "the cooldown exactly";
        GameObject* shot = sub->FireProjectile();
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->GetSpeed(), 3.0f);
        EXPECT_FLOAT_EQ(sub->GetTargetSpeed(), volley.speedAfter);
        EXPECT_EQ(sub->mShotsLeft, volley.shotsAfter);
        // Calling AnimDone directly returns the sub to "idle" and ends firing without running the
        // anim.
        sub->AnimDone(sub->GetAnim());
        EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "idle");
        EXPECT_FALSE(sub->mFiring);
    }
    // With the timer at 0, only the empty shot count stops this last Shoot.
    sub->mShotTimer = 0;
    sub->Shoot();
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "idle") << "no shot left";
    EXPECT_EQ(sub->mShotTimer, 0.0f) << "not re-armed";
    EXPECT_EQ(sub->FireProjectile(), nullptr);
}

TEST_F(ShooterTest, TheAimTurnsLessBesideTheHeadTheFartherItIs)
{
    ShooterSub* sub = AddShooter("ShooterSub", 100, 400);
    TestPlayer* head = AddPlayer(100, 400);
    const struct {
        float distance;
        float degrees;
    } cases[] = { { 0, 18 }, { 500, 8 }, { 900, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The head is moved along x from the sub's own spot. This anim has no "tip", so the shot
        // starts at the sub, and the turn shrinks from 18 degrees at 0 to 8 at 500 and 0 at 900.
        head->SetPosXY(100 + c.distance, 400);
        std::set<float> turns;
        // The size of the turn stays fixed across 16 draws while its sign varies, so a nonzero
        // turn is expected on both sides.
        for (int draw = 0; draw < 16; ++draw) {
            float angle = 0;
            Vec2 position;
            sub->AimShot(&angle, &position);
            EXPECT_FLOAT_EQ(position.x, 100.0f);
            EXPECT_FLOAT_EQ(position.y, 400.0f);
            EXPECT_NEAR(std::fabs(angle), c.degrees * kDegree, 1e-5f);
            turns.insert(angle > 0 ? 1.0f : (angle < 0 ? -1.0f : 0.0f));
        }
        EXPECT_EQ(turns.size(), c.degrees != 0 ? 2u : 1u) << "either side";
    }
}

TEST_F(ShooterTest, TheShotStartsAtTheTipAndWithoutAHeadFliesStraightAhead)
{
    // Registering the path again replaces the anim with one that has a "tip" marker at (40, -10).
    world.AddAnim("images/vehicles/shooter_sub.m5k", ShooterAnim(false, true));
    ShooterSub* sub = AddShooter("ShooterSub", 100, 400);
    float angle = 1.0f;
    Vec2 position;
    sub->AimShot(&angle, &position);
    // At heading 0 the tip adds straight on: 100 + 40 = 140 and 400 - 10 = 390.
    EXPECT_FLOAT_EQ(position.x, 140.0f);
    EXPECT_FLOAT_EQ(position.y, 390.0f);
    EXPECT_EQ(angle, 0.0f) << "no head: heading 0, no turn";

    sub->SetAngle(kPi / 2);
    sub->AimShot(&angle, &position);
    // At pi / 2 the offset (40, -10) becomes (-10, -40), giving (90, 360).
    EXPECT_NEAR(position.x, 90.0f, 1e-4f) << "the tip turns with the sub";
    EXPECT_NEAR(position.y, 360.0f, 1e-4f);
}

TEST_F(ShooterTest, AirFormsJoinAtHalfHeightOnLandFacingThePlayer)
{
    AddPlayer(100, 100);
    for (const bool underwater : { false, true }) {
        // On land the y of 600 is halved to 300 when the plane joins the board, and under water it
        // stays at 600.
        board.underwater = underwater;
        for (const char* kind : { "ShooterPlane", "DoubleShooterPlane" }) {
            SCOPED_TRACE(std::string(kind) + (underwater ? " under water" : " on land"));
            auto* plane = AppLib::GetObjectFactory().CreateObjectByName(kind, true, false);
            plane->SetPosXY(900, 600);
            board.AddObject(plane, true);
            EXPECT_FLOAT_EQ(plane->GetPos().x, 900.0f);
            EXPECT_FLOAT_EQ(plane->GetPos().y, underwater ? 600.0f : 300.0f);
            // Both cases expect the heading atan2(500, -800), which points left and so sets
            // mFlipY.
            EXPECT_NEAR(plane->mAngle, std::atan2(500.0f, -800.0f), 1e-5f);
            EXPECT_TRUE(plane->mFlipY) << "facing left";
        }
    }
}

TEST_F(ShooterTest, TheShotPulsesEveryHalfSecondAndSpinsOnceASecond)
{
    ShooterSubShot* shot = AddShot(500, 300);
    // The shot is held still so only its pulse and spin change.
    shot->mSpeed = 0;
    shot->mTargetSpeed = 0;
    EXPECT_EQ(shot->mFlags & GameObject::FLAG_ENEMY_SHOT, GameObject::FLAG_ENEMY_SHOT);
    EXPECT_FLOAT_EQ(shot->mLifetime, 4.0f);
    EXPECT_EQ(shot->GetZOrder(), 37);
    std::vector<int> pulsing;
    float smallest = 1.0f;
    // Over 80 updates the pulse phase changes on updates 1 to 25 and 52 to 76 and rests between
    // them, and the scale dips to 0.75.
    for (int update = 1; update <= 80; ++update) {
        const float phase = shot->mPulsePhase;
        world.Update();
        if (shot->mPulsePhase != phase)
            pulsing.push_back(update);
        smallest = std::min(smallest, shot->GetScale().x);
        // After n updates the angle is n × 0.02π wrapped into 2π, so 100 updates make one full
        // turn.
        EXPECT_NEAR(shot->GetAngle(), std::fmod(update * 0.02f * kPi, 2 * kPi), 1e-3f) << update;
    }
    std::vector<int> expected;
    for (int update = 1; update <= 25; ++update)
        expected.push_back(update);
    for (int update = 52; update <= 76; ++update)
        expected.push_back(update);
    EXPECT_EQ(pulsing, expected);
    EXPECT_NEAR(smallest, 0.75f, 1e-3f);
}

TEST_F(ShooterTest, ShotsNeverMeetOneAnother)
{
    ShooterSubShot* shot = AddShot(500, 300);
    ShooterSubShot* other = AddShot(500, 300);
    TestShot testShot;
    ProbeObject limb;
    limb.mFlags = GameObject::FLAG_LIMB;
    limb.mCollideFlags = GameObject::FLAG_ENEMY_SHOT;
    // Shots refuse other shooter shots and test shots, but accept a limb whose collide flags
    // include FLAG_ENEMY_SHOT.
    EXPECT_FALSE(shot->CanCollideWith(other, 0));
    EXPECT_FALSE(shot->CanCollideWith(&testShot, 0));
    EXPECT_TRUE(shot->CanCollideWith(&limb, 0));
}

TEST_F(ShooterTest, ALimbKnocksTheExplodingShotAwayAlongItsSwing)
{
    ShooterSubShot* shot = AddShot(500, 300);
    AppLib::Krelleg limb;
    limb.SetAngle(1.0f);
    AppLib::Contact contact;
    contact.other = &limb;
    // A limb hit starts the explosion, gives the shot the limb's angle of 1.0 and a speed of 3,
    // and turns off further collisions.
    shot->OnCollide(contact);
    EXPECT_EQ(shot->mState, ShooterSubShot::STATE_EXPLODING);
    EXPECT_FLOAT_EQ(shot->mAngle, 1.0f);
    EXPECT_FLOAT_EQ(shot->GetSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(shot->GetTargetSpeed(), 3.0f);
    EXPECT_FALSE(shot->CanCollide(false));

    ShooterSubShot* struckByShot = AddShot(500, 300);
    TestShot other;
    contact.other = &other;
    struckByShot->mAngle = 0.3f;
    // A non-limb also starts the explosion but keeps the shot's own angle of 0.3 and leaves its
    // speed at 0.
    struckByShot->OnCollide(contact);
    EXPECT_EQ(struckByShot->mState, ShooterSubShot::STATE_EXPLODING);
    EXPECT_FLOAT_EQ(struckByShot->mAngle, 0.3f);
    EXPECT_EQ(struckByShot->GetSpeed(), 0.0f);
}

TEST_F(ShooterTest, AnExplodingShotStaysUntilItsExplosionHasPlayed)
{
    ShooterSubShot* shot = AddShot(500, 300);
    // The first Die starts "explode" and keeps the shot alive until that label has played.
    shot->Die(nullptr);
    EXPECT_EQ(shot->GetAnim()->GetCurrentLabel(), "explode");
    EXPECT_FALSE(shot->IsDead());
    shot->Die(nullptr);
    EXPECT_FALSE(shot->IsDead()) << "a second death changes nothing";
    int updates = 0;
    // The 30-frame explosion is expected to take 48 to 51 updates, about half a second at 100
    // updates a second; the cap of 100 stops the loop.
    while (!shot->IsDead() && updates < 100) {
        world.Update();
        ++updates;
    }
    EXPECT_GE(updates, 48);
    EXPECT_LE(updates, 51);
}

TEST_F(ShooterTest, AShotWithoutAnExplosionGoesAtOnce)
{
    // The anim is replaced with one that has no "explode" label, and a lifetime of 0 leaves
    // nothing to wait for.
    world.AddAnim("images/vehicles/shooter_sub_shot.m5k", ShotAnim(&shotPicture, false));
    ShooterSubShot* plain = AddShot(500, 300);
    plain->mLifetime = 0;
    plain->Die(nullptr);
    EXPECT_TRUE(plain->IsDead()) << "without an \"explode\" label nothing would end it";
}

TEST_F(ShooterTest, AFlyingShotShedsEmbersBehindItAndAnExplodingOneNone)
{
    ShooterSubShot* shot = AddShot(500, 300);
    shot->SetZOrder(36);
    // With the shot at depth 36, its embers are looked for in particle layer 37.
    AppLib::ParticleManager& embers = board.mParticleLayers[37];
    world.Update(30);
    // Embers still pending are counted together with the live ones, so that none are missed at
    // this moment.
    const size_t shed = embers.mParticles.size() + embers.mPending.size();
    EXPECT_GT(shed, 5u);
    EXPECT_LT(shed, 80u);
    std::vector<AppLib::Particle*> all = embers.mParticles;
    all.insert(all.end(), embers.mPending.begin(), embers.mPending.end());
    for (AppLib::Particle* ember : all) {
        EXPECT_TRUE(ember->mAdditive);
        EXPECT_GT(ember->mAlpha, 0.5f);
        EXPECT_LE(ember->mAlpha, 1.0f);
        EXPECT_LE(ember->mAlphaRate, -0.0005f);
        EXPECT_GE(ember->mAlphaRate, -0.005f);
        EXPECT_LT(ember->mPos.x, shot->mPos.x) << "behind the shot";
    }
    // After the shot starts exploding and the layer is cleared, ten updates are expected to add no
    // embers.
    shot->Die(nullptr);
    embers.Clear();
    world.Update(10);
    EXPECT_EQ(embers.mParticles.size() + embers.mPending.size(), 0u);
}

} // namespace
