// The drone, its beam and its shot: the entry beside the view, the beam
// cycle right above the player and its cooldown, the shock that ends it,
// the beam that only hurts limbs while shown, the damage stages, the star
// of seven chunks, the carried drone, the shot straight down, and the beam
// deleted exactly once however the drone and the board part.

#include "src/vehicles/drone.h"

#include "appframework/image.h"
#include "src/contact.h"
#include "src/objectfactory.h"
#include "src/vehicles/dronebeam.h"
#include "src/vehicles/droneshot.h"
#include "support/armoured_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Drone;
using AppLib::DroneBeam;
using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kSmallExplosionSound = 93;
constexpr int kExplosionLayer = 33;
const Vec2 kPlayer { 500.0f, 560.0f };
// Where the drone's anim places the beam and the tip, below its position.
const Vec2 kBeamPlacement { 0.0f, 20.0f };
// Marker offsets in the drone's anim. The beam is expected at the drone's position minus its
// origin plus kBeamPlacement, and a shot at the same base plus kTip.
const Vec2 kTip { 0.0f, 10.0f };

// The frames of a label; each carries the markers given, its second frame
// the event, and its last frame ends it.
void AddLabel(std::vector<AnimLib::AnimFrame>& frames, std::map<std::string, AnimLib::AnimLabelRange>& labels,
    const std::string& name, int count, const std::vector<AnimLib::AnimObjectRecord>& records,
    const std::string& event = "")
{
    // Each label starts where the frame list currently ends, so labels sit end to end in one list.
    // In DroneAnim, "idle" covers frames 0–1, "shoot" covers 2–5 and "explode" covers 6–7.
    labels[name] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
    for (int i = 0; i < count; ++i) {
        // Every frame gets its own copy of the shared records, so markers can be read whatever
        // frame is playing.
        AnimLib::AnimFrame frame = records;
        // The event goes only on the second frame, so a label of one frame never carries it.
        if (i == 1 && !event.empty())
            frame.push_back(EventRecord(event));
        // With four frames, "shoot" fires on frame 1 and ends on frame 3. With two frames, the
        // event and the end record share the last frame.
        if (i == count - 1)
            frame.push_back(EndRecord());
        frames.push_back(frame);
    }
}

// The drone's anim: "idle", "shoot" of four frames firing on its second,
// "explode" holding the seven chunks' markers, the chunks, and two debris
// sequences; the beam's placement and the tip in every frame.
std::unique_ptr<AnimLib::Anim> DroneAnim()
{
    // Both markers sit in every frame, so the beam and tip positions resolve under any label.
    const std::vector<AnimLib::AnimObjectRecord> marks
        = { MarkerRecord("beam_placement", kBeamPlacement.x, kBeamPlacement.y), MarkerRecord("tip", kTip.x, kTip.y) };
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> labels;
    AddLabel(frames, labels, "idle", 2, marks);
    AddLabel(frames, labels, "shoot", 4, marks, "fire");
    std::vector<AnimLib::AnimObjectRecord> exploding = marks;
    // The seven chunk markers are spaced 10 apart at y 5: chunk0marker is at (0, 5) and
    // chunk6marker at (60, 5).
    for (int i = 0; i < 7; ++i)
        exploding.push_back(MarkerRecord("chunk" + std::to_string(i) + "marker", 10.0f * i, 5.0f));
    AddLabel(frames, labels, "explode", 2, exploding);
    for (int i = 0; i < 7; ++i)
        AddLabel(frames, labels, "chunk" + std::to_string(i), 2, {});
    AddLabel(frames, labels, "particle0", 2, {});
    AddLabel(frames, labels, "particle1", 2, {});
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

// An object noting the hits it takes.
class Target : public ProbeObject {
public:
    // The flags are set directly to choose which collision groups the target matches. The radius
    // of 10 makes it overlap the beam when placed at the beam's position.
    explicit Target(uint32_t flags)
    {
        mFlags = flags;
        SetRadius(10);
    }
};

class DroneTest : public ArmouredVehicleTest {
protected:
    DroneTest()
    {
        // The beam picture is 20 x 100 opaque white pixels. The image record at (-10, -50) below
        // centres it on the beam's position.
        const std::vector<uint32_t> pixels(20 * 100, 0xFFFFFFFF);
        beamPicture.SetBits(pixels.data(), 20, 100, false);
        world.AddAnim("images/vehicles/drone.m5k", DroneAnim());
        // The beam: one run of four frames, 20 x 100 about its position.
        std::vector<AnimLib::AnimFrame> beamFrames;
        std::map<std::string, AnimLib::AnimLabelRange> beamLabels;
        AddLabel(beamFrames, beamLabels, "beam", 4, { ImageRecord(&beamPicture, -10, -50) });
        world.AddAnim("images/vehicles/drone_beam.m5k", MakeBakedTemplate(std::move(beamFrames), std::move(beamLabels)));
        world.AddAnim("images/vehicles/shooter_sub_shot.m5k", ArmouredShotAnim());
        world.resources->AddLoadedSound("SOUND_EXPLOSION_SMALL", kSmallExplosionSound);
        // Speed 1.0 with variation 0.25 gives the 0.75 to 1.25 range of target speeds checked
        // after a beam cycle.
        world.SetParm("drone", "Speed", "1.0");
        world.SetParm("drone", "Speed variation", "0.25");
        // The camera sits at (512, 384) unless a test moves it.
        board.mCameraPos = { 512, 384 };
    }

    // The shot's anim: "idle", and "explode" of two frames.
    static std::unique_ptr<AnimLib::Anim> ArmouredShotAnim()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        AddLabel(frames, labels, "idle", 2, {});
        AddLabel(frames, labels, "explode", 2, {});
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }

    Drone* MakeDrone()
    {
        auto* drone = dynamic_cast<Drone*>(AppLib::GetObjectFactory().CreateObjectByName("Drone", true, false));
        EXPECT_NE(drone, nullptr);
        return drone;
    }
    // A drone on the board, moved to (x, its hover height), its beam
    // joined.
    Drone* AddDrone(float x)
    {
        Drone* drone = MakeDrone();
        board.AddObject(drone, true);
        // The first position is set before the update that brings the beam onto the board. The
        // update may move the drone, so x is set again to keep offsets from the player exact.
        drone->SetPos({ x, drone->mHoverY });
        world.Update();
        drone->SetPos({ x, drone->mHoverY });
        return drone;
    }
    // Updates until the condition holds (at most the limit); the updates
    // run.
    template <typename Condition> int UpdateUntil(Condition condition, int limit = 400)
    {
        // The loop stops at the limit without failing, so callers check the condition themselves
        // afterwards.
        int updates = 0;
        while (!condition() && updates < limit) {
            world.Update();
            ++updates;
        }
        return updates;
    }

    // The beam anim's image record holds this picture's address, so the picture lives as long as
    // the fixture.
    Image beamPicture { world.fakes.system.GetGraphicsDevice() };
};

TEST_F(DroneTest, TheFactoryMakesTheDroneWithItsBeam)
{
    // The drone is never added to a board, so the test owns it and deletes it.
    std::unique_ptr<Drone> drone(MakeDrone());
    EXPECT_EQ(drone->GetHitPoints(), 100);
    EXPECT_EQ(drone->mDifficulty, 65);
    EXPECT_TRUE(drone->mFlags & GameObject::FLAG_SHOCKABLE);
    EXPECT_TRUE(drone->mFlags & GameObject::FLAG_UNTESTED_DRONE);
    EXPECT_TRUE(drone->mShotClassName.empty());
    EXPECT_FLOAT_EQ(drone->mPatrolRange, 125.0f);
    EXPECT_EQ(drone->GetAnim()->GetCurrentLabel(), "idle");
    DroneBeam* beam = drone->mBeam;
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->mFlags, 0x4000001u);
    EXPECT_EQ(beam->mCollideFlags, 0x2u);
    EXPECT_EQ(beam->mDamageFlags, 0x2u);
    EXPECT_EQ(beam->GetDamage(), 20);
    EXPECT_EQ(beam->GetZOrder(), 34);
    EXPECT_FALSE(beam->mVisible);
    EXPECT_FALSE(beam->CanCollide(false));
    // The beam is made only through its drone. It cannot be created by name.
    EXPECT_EQ(AppLib::GetObjectFactory().GetObjectClassIndex("DroneBeam"), -1) << "not in the factory";
}

TEST_F(DroneTest, ItEntersBesideTheViewAtItsHoverHeight)
{
    // With the camera at x 1000 the view's left edge is 1000 - 512 = 488. The drone must appear
    // 100 beyond either edge of the 1024-wide view: at 388 or 1612.
    board.mCameraPos = { 1000, 384 };
    std::set<float> sides;
    for (int i = 0; i < 20; ++i) {
        Drone* drone = MakeDrone();
        // A nonzero angle shows that joining the board resets it to 0.
        drone->SetAngle(1.0f);
        board.AddObject(drone, true);
        EXPECT_TRUE(drone->mPos.x == 488.0f - 100.0f || drone->mPos.x == 488.0f + 1024.0f + 100.0f)
            << drone->mPos.x;
        sides.insert(drone->mPos.x);
        EXPECT_GE(drone->mPos.y, 393.0f);
        EXPECT_LE(drone->mPos.y, 413.0f);
        EXPECT_EQ(drone->mPos.y, drone->mHoverY);
        EXPECT_EQ(drone->mAngle, 0.0f);
        EXPECT_NE(std::find(board.mPendingObjects.begin(), board.mPendingObjects.end(), drone->mBeam),
            board.mPendingObjects.end())
            << "its beam joins the board";
    }
    // Twenty drones are enough to see both sides chosen.
    EXPECT_EQ(sides.size(), 2u) << "both sides";
}

TEST_F(DroneTest, ItBeamsOnlyRightAboveThePlayerAndThenWaitsTenSeconds)
{
    AddTestPlayer(board, kPlayer.x, kPlayer.y);
    const struct {
        float offset;
        bool beams;
    } cases[] = { { 4.9f, true }, { -4.9f, true }, { 5.0f, false }, { -5.0f, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Drone* drone = AddDrone(kPlayer.x + c.offset);
        EXPECT_EQ(drone->mBeamActive, c.beams);
        if (c.beams) {
            EXPECT_EQ(drone->GetAnim()->GetCurrentLabel(), "shoot");
            EXPECT_FLOAT_EQ(drone->mBeamCooldown, 10.0f);
        }
        // Each case's drone is killed and given two updates to leave, so it cannot affect the next
        // case.
        drone->SetDead(true);
        world.Update(2);
    }

    Drone* drone = AddDrone(kPlayer.x);
    ASSERT_TRUE(drone->mBeamActive);
    DroneBeam* beam = drone->mBeam;
    UpdateUntil([&] { return beam->mVisible; });
    EXPECT_TRUE(drone->mBeamActive);
    EXPECT_TRUE(beam->CanCollide(false));
    EXPECT_EQ(drone->GetSpeed(), 0.0f);
    EXPECT_EQ(drone->GetTargetSpeed(), 0.0f);
    const Vec2 origin = drone->GetOrigin();
    // This traces the placement: the drone's position minus its origin plus the beam_placement
    // marker (0, 20).
    EXPECT_NEAR(beam->mPos.x, drone->mPos.x - origin.x + kBeamPlacement.x, 1e-3f);
    EXPECT_NEAR(beam->mPos.y, drone->mPos.y - origin.y + kBeamPlacement.y, 1e-3f);

    // The beam's one run ends the cycle: the drone moves on.
    UpdateUntil([&] { return !drone->mBeamActive; });
    EXPECT_FALSE(beam->mVisible);
    EXPECT_FALSE(beam->CanCollide(false));
    EXPECT_GE(std::abs(drone->GetTargetSpeed()), 0.75f);
    EXPECT_LE(std::abs(drone->GetTargetSpeed()), 1.25f);

    // Right above the player again, it waits out the cooldown.
    for (int i = 0; i < 20; ++i) {
        drone->SetPos({ kPlayer.x, drone->mPos.y });
        world.Update();
        EXPECT_FALSE(drone->mBeamActive);
    }
    // Twenty updates take the cooldown from 10 to 9.8, so each update counts down 0.01.
    EXPECT_NEAR(drone->mBeamCooldown, 9.8f, 1e-3f) << "counted down while not beaming";
    // Leaving one update's worth lets the next update expire the cooldown.
    drone->mBeamCooldown = 0.01f;
    drone->SetPos({ kPlayer.x, drone->mPos.y });
    world.Update();
    EXPECT_TRUE(drone->mBeamActive);
}

TEST_F(DroneTest, AShockEndsTheBeamCycleAtOnce)
{
    AddTestPlayer(board, kPlayer.x, kPlayer.y);
    Drone* drone = AddDrone(kPlayer.x);
    UpdateUntil([&] { return drone->mBeam->mVisible; });
    ASSERT_TRUE(drone->mBeamActive);
    // A shock of 1.0 with no source must stop everything within the call, before any update runs.
    drone->Shock(1.0f, nullptr);
    EXPECT_FALSE(drone->mBeamActive);
    EXPECT_FALSE(drone->mBeam->mVisible);
    EXPECT_FALSE(drone->mBeam->CanCollide(false));
    EXPECT_TRUE(drone->mBeam->GetAnim()->IsStopped());
    EXPECT_EQ(drone->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(drone->GetShockTime(), 1.0f);
}

TEST_F(DroneTest, TheBeamHurtsOnlyLimbsAndOnlyWhileShown)
{
    Drone* drone = AddDrone(300);
    DroneBeam* beam = drone->mBeam;
    // These targets are allocated with new and handed to the board, which then owns them.
    auto* limb = new Target(GameObject::FLAG_LIMB);
    // This target carries several flags but not FLAG_LIMB, so it is never hurt.
    auto* head = new Target(GameObject::FLAG_ENEMY | GameObject::FLAG_PLAYER_SHOT | GameObject::FLAG_WALL);
    board.AddObject(limb, true);
    board.AddObject(head, true);
    const auto placeAtBeam = [&] {
        limb->SetPos(beam->mPos);
        head->SetPos(beam->mPos);
    };
    placeAtBeam();
    // Three updates with the beam hidden must land no hit.
    world.Update(3);
    EXPECT_TRUE(limb->hits.empty()) << "hidden";

    // Sending the "fire" event directly shows the beam without a player or the shoot cycle.
    drone->AnimEvent(drone->GetAnim(), "fire");
    // The targets are placed at the beam again, in case the beam moved with the drone.
    placeAtBeam();
    world.Update();
    ASSERT_EQ(limb->hits.size(), 1u);
    EXPECT_EQ(limb->hits[0].attacker, beam);
    EXPECT_EQ(limb->hits[0].damage, 20);
    EXPECT_TRUE(head->hits.empty());
}

TEST_F(DroneTest, EachDamageStageIsMarkedWithABlastAndDebris)
{
    Drone* drone = AddDrone(300);
    // The fake clock is moved forward by 1000 before each hit.
    uint32_t& now = world.fakes.clock.now;
    const struct {
        int damage;
        int hitPointsAfter;
        bool marked;
    } hits[] = { { 34, 66, true }, { 1, 65, false }, { 32, 33, true } };
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.hitPointsAfter);
        now += 1000;
        const size_t blasts = Layer(kExplosionLayer).size();
        const size_t debris = Layer(kSmokeLayer).size();
        const int sounds = world.PlayedCount(kSmallExplosionSound);
        Hit(drone, hit.damage);
        ASSERT_EQ(drone->GetHitPoints(), hit.hitPointsAfter);
        EXPECT_EQ(Layer(kExplosionLayer).size() - blasts, hit.marked ? 1u : 0u);
        EXPECT_EQ(world.PlayedCount(kSmallExplosionSound) - sounds, hit.marked ? 1 : 0);
        const size_t thrown = Layer(kSmokeLayer).size() - debris;
        if (hit.marked) {
            // A marked stage throws between 6 and 16 pieces of debris.
            EXPECT_GE(thrown, 6u);
            EXPECT_LE(thrown, 16u);
            EXPECT_EQ(Layer(kExplosionLayer).back()->mClassName, "babyexplosion");
            // Only the stage's own damage layer shows.
            const std::vector<std::string>& hidden = drone->GetAnim()->mHiddenNames;
            // Of the layers damage0 to damage2, only the one matching the current damage level may
            // be missing from the hidden names.
            for (int stage = 0; stage < 3; ++stage) {
                const std::string layer = "damage" + std::to_string(stage);
                EXPECT_EQ(std::count(hidden.begin(), hidden.end(), layer), stage == drone->GetDamageLevel() ? 0 : 1)
                    << layer;
            }
        } else {
            EXPECT_EQ(thrown, 0u);
        }
    }
    EXPECT_EQ(drone->GetDamageLevel(), 2);
}

TEST_F(DroneTest, ItDiesInAStarOfSevenChunks)
{
    Drone* drone = AddDrone(300);
    Hit(drone, 100);
    EXPECT_TRUE(drone->IsKilled());
    const std::vector<AppLib::Particle*> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 7u);
    for (size_t i = 1; i < chunks.size(); ++i) {
        // Negating y measures each chunk's heading with y pointing up.
        const float before = std::atan2(-chunks[i - 1]->mVelocity.y, chunks[i - 1]->mVelocity.x);
        const float after = std::atan2(-chunks[i]->mVelocity.y, chunks[i]->mVelocity.x);
        // The remainder wraps each difference into [-π, π], and negative values are shifted up by
        // 2π. Successive chunks must then differ by 2π/7, about 0.898, so all seven are evenly
        // spaced in order.
        const float step = std::remainder(after - before, 2.0f * kPi);
        EXPECT_NEAR(step < 0 ? step + 2.0f * kPi : step, 2.0f * kPi / 7.0f, 1e-3f);
    }
}

TEST_F(DroneTest, CarriedItOnlyRunsTheObjectUpdateAndIsDrawnAtItsHeading)
{
    AddTestPlayer(board, kPlayer.x, kPlayer.y);
    // The carrier lives on the stack, so ownership is cleared before the drone dies.
    ProbeObject carrier;
    Drone* drone = AddDrone(kPlayer.x + 50);
    EXPECT_EQ(drone->GetAngle(), 0.0f);
    drone->SetOwner(&carrier);
    drone->SetAngle(0.3f);
    drone->SetSpeed(0);
    drone->SetTargetSpeed(0);
    // The drone is placed right above the player and 40 above its hover height. A drone running
    // its own logic would both beam and correct its height.
    drone->SetPos({ kPlayer.x, drone->mHoverY - 40.0f });
    const float y = drone->mPos.y;
    world.Update(3);
    EXPECT_FALSE(drone->mBeamActive) << "no beam";
    EXPECT_EQ(drone->mPos.y, y) << "no hover correction";
    EXPECT_FLOAT_EQ(drone->GetAngle(), 0.3f);
    drone->SetOwner(nullptr);
    drone->SetDead(true);
    world.Update(2);
}

TEST_F(DroneTest, ItsShotGoesStraightDownFromTheTipAndExplodesOnce)
{
    Drone* drone = AddDrone(300);
    // The factory leaves the shot class empty, so one is named here.
    drone->mShotClassName = "DroneShot";
    // The beam flag is set first to show that firing clears it.
    drone->mBeamActive = true;
    auto* shot = dynamic_cast<AppLib::DroneShot*>(drone->FireProjectile());
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(drone->mBeamActive);
    EXPECT_FLOAT_EQ(shot->mAngle, 1.5f * kPi);
    EXPECT_FLOAT_EQ(shot->GetSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(shot->GetTargetSpeed(), 3.0f);
    const Vec2 origin = drone->GetOrigin();
    EXPECT_FLOAT_EQ(shot->mPos.x, drone->mPos.x - origin.x + kTip.x);
    EXPECT_FLOAT_EQ(shot->mPos.y, drone->mPos.y - origin.y + kTip.y);
    // The factory-made shot below has other flags, so launching replaces them.
    EXPECT_EQ(shot->mCollideFlags, 0x2u) << "the enemy's launch: the player's limbs";
    EXPECT_TRUE(shot->mFlags & GameObject::FLAG_ENEMY_SHOT);
    std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName("DroneShot", true, false));
    EXPECT_EQ(made->mCollideFlags, 0x4000002u);
    EXPECT_EQ(made->mDamageFlags, 0x4000002u);

    // Checking the shot against itself stands for contact with another shot.
    EXPECT_FALSE(shot->CanCollideWith(shot, 0)) << "never another shot";
    Target limb(GameObject::FLAG_LIMB);
    AppLib::Contact contact;
    contact.other = &limb;
    shot->OnCollide(contact);
    EXPECT_EQ(shot->GetAnim()->GetCurrentLabel(), "explode");
    EXPECT_FALSE(shot->CanCollide(false));
    EXPECT_EQ(shot->GetSpeed(), 0.0f);
    world.Update();
    // The frame is noted after one update, so a restarted explosion would show up as a change.
    const float frame = shot->GetAnim()->mCurFrame;
    shot->OnCollide(contact);
    EXPECT_EQ(shot->GetAnim()->mCurFrame, frame) << "a second contact does nothing";
    // The two-frame explosion must finish, leaving the shot dead, within 50 updates.
    UpdateUntil([&] { return shot->IsDead(); }, 50);
    EXPECT_TRUE(shot->IsDead());
}

TEST_F(DroneTest, TheBeamIsDeletedExactlyOnce)
{
    // Never on a board: the drone deletes its beam.
    {
        std::unique_ptr<Drone> spare(MakeDrone());
        // Only the id is kept, because the beam pointer dangles once the drone is deleted.
        const int beam = spare->mBeam->mId;
        spare.reset();
        EXPECT_EQ(GameObject::FindLiveObject(beam), nullptr);
    }
    // Killed: the beam leaves the board with it and goes with it.
    {
        Drone* drone = AddDrone(300);
        const int beam = drone->mBeam->mId;
        drone->SetDead(true);
        // Three updates let both the drone and its beam leave the board.
        world.Update(3);
        EXPECT_EQ(GameObject::FindLiveObject(beam), nullptr);
        EXPECT_TRUE(IdsOnBoard<DroneBeam>(board).empty());
    }
    // A board cleared with both on it, whichever comes first in its list.
    for (const bool beamFirst : { false, true }) {
        SCOPED_TRACE(beamFirst ? "beam listed first" : "drone listed first");
        Drone* drone = AddDrone(300);
        const int beam = drone->mBeam->mId;
        const int id = drone->mId;
        if (beamFirst) {
            auto& objects = board.mObjects;
            const auto droneAt = std::find(objects.begin(), objects.end(), drone);
            const auto beamAt = std::find(objects.begin(), objects.end(), drone->mBeam);
            ASSERT_TRUE(droneAt != objects.end() && beamAt != objects.end());
            // Swapping the two entries covers the order where the beam is cleared before its
            // drone.
            std::iter_swap(droneAt, beamAt);
        }
        board.ClearBoard();
        // The update lets the clearing complete before both ids are looked up.
        world.Update();
        EXPECT_EQ(GameObject::FindLiveObject(beam), nullptr);
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr);
    }
}

} // namespace
