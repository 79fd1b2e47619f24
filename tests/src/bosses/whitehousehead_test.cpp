// The walking building's detachable head on a city board of the tests
// (1024 x 768, 0.01 s steps), its building stood in for by a plain object
// that owns it once detached: hits on the head and its eye, the rise, the
// patrol and the beam, planes and grenades, the shared freeze, the sinking,
// the damage stages and both endings of its death.

#include "src/bosses/whitehousehead.h"

#include "boss_fixture.h"
#include "whitehousehead_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/grenade.h"
#include "src/bosses/lasereye.h"
#include "src/bosses/megasplosion.h"
#include "src/bosses/whitehouselaser.h"
#include "src/contact.h"
#include "src/explosions.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::LaserEye;
using AppLib::WhiteHouseHead;
using AppLib::WhiteHouseLaser;

// Each Update counts as 0.01 s here, so UpdateFor(head, 1.0f) runs 100 updates.
constexpr float kStep = 0.01f;
// Particle layers the tests search: explosions on 33; steam, debris and chunks on 35.
constexpr int kExplosionLayer = 33;
constexpr int kEffectLayer = 35;
// Ids registered for the named sounds in the constructor, so played counts can be looked up by
// them.
constexpr int kSoundBig = 91;
constexpr int kSoundGetHit = 92;
constexpr int kSoundShot = 93;
// Where the head stands on the building, and the player's street level.
constexpr float kHeadX = 512;
constexpr float kHeadY = 300;

// A sorted copy of the hidden layer names, so comparisons ignore hiding order.
std::vector<std::string> Hidden(AnimLib::Anim* anim)
{
    std::vector<std::string> hidden = anim->mHiddenNames;
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

// All but the shown one of the three damage layers.
std::vector<std::string> AllBut(const std::string& shown)
{
    // AllBut("damage1") yields damage0 and damage2, the layers a head showing that look hides.
    std::vector<std::string> hidden = { "damage0", "damage1", "damage2" };
    hidden.erase(std::find(hidden.begin(), hidden.end(), shown));
    return hidden;
}

class WhiteHouseHeadTest : public ::testing::Test {
protected:
    // The art is a parameter so the typed fixtures below can leave parts of it out.
    explicit WhiteHouseHeadTest(const HeadArt& art = {})
        : world(CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false)))
        , city(*world.game)
    {
        // The head's art is in the world before any test calls Load on a head.
        AddWhiteHouseHeadArt(world, pictures, art);
        // The death overlay: "explode" on its third frame of ten.
        world.AddAnim("images/explosion/mega_explosion_overlay.m5k", AnimOf({ { "play", 10, { { 2, "explode" } } } }, {}));
        world.AddAnim("images/bosses/whitehouse/grenade.m5k", LabelledFrames({ "idle" }, {}));
        world.AddAnim("images/explosion/grenade_explosion.m5k", LabelledFrames({ "burst" }, {}, 5));
        world.resources->AddLoadedSound("SOUND_EXPLOSION_BIG1", kSoundBig);
        world.resources->AddLoadedSound("SOUND_GET_HIT", kSoundGetHit);
        world.resources->AddLoadedSound("SOUND_SHOT", kSoundShot);
        // The camera sits over kHeadX so the head starts in view; the fixed seed makes random
        // rolls repeat.
        city.mCameraPos = { kHeadX, 384 };
        SeedRandom(99);
    }

    // The head as the building leaves it on the board: attached, shown,
    // not collidable, owned by no one yet.
    WhiteHouseHead* AddHead()
    {
        auto* head = new WhiteHouseHead();
        head->Load();
        head->SetPosXY(kHeadX, kHeadY);
        city.AddObject(head, true);
        // State and collidability are set after AddObject, giving the attached, untouchable head
        // the hit tests begin from.
        head->mHeadState = WhiteHouseHead::HEAD_ATTACHED;
        head->SetCollidable(false);
        return head;
    }
    // The building's stand-in on the board, owning the head as the
    // building does once it detaches it.
    GameObject* AddBody(WhiteHouseHead& head)
    {
        auto* body = new GameObject();
        body->SetPosXY(kHeadX, 500);
        city.AddObject(body, true);
        // GetLiveOwner later returns this body, and hiding it, killing it or dropping the owner
        // changes what the head does.
        head.SetOwner(body);
        return body;
    }
    // A head detached by its building and settled, fighting.
    WhiteHouseHead* AddFightingHead()
    {
        WhiteHouseHead* head = AddHead();
        AddBody(*head);
        head->Detach();
        // Capped at 1000 updates, 10 s; the rise test below reaches fighting in about 2.5 s.
        for (int i = 0; i < 1000 && head->mHeadState != WhiteHouseHead::HEAD_FIGHTING; ++i)
            head->Update();
        EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FIGHTING);
        return head;
    }
    TestPlayer* AddPlayer(float x, float y)
    {
        TestPlayer* player = AddTestPlayer(city, x, y);
        player->SetHitPoints(1000);
        return player;
    }
    // A shot of the player's whose hits reach enemies, on the board.
    GameObject* AddShot()
    {
        auto* shot = new GameObject();
        // A player shot that damages enemies; the eye may damage it and the beam may not.
        shot->mFlags = GameObject::FLAG_PLAYER_SHOT;
        shot->SetDamageFlags(GameObject::FLAG_ENEMY);
        city.AddObject(shot, true);
        return shot;
    }
    std::vector<AppLib::Particle*> Particles(int layer) { return ParticlesOnLayer(city, layer); }
    // The particles of the effect layer showing the label (smoke puffs of
    // explosions show "particle0" too, but at full size).
    int Playing(const std::string& label, float belowScale = 10.0f)
    {
        int count = 0;
        for (AppLib::Particle* particle : Particles(kEffectLayer)) {
            AnimLib::Anim* anim = particle->GetAnim();
            // Counts only particles whose x scale is below the limit, so Debris's 0.5 leaves out
            // the full-size smoke puffs that also show particle0.
            count += anim && anim->GetCurrentLabel() == label && particle->GetScale().x < belowScale ? 1 : 0;
        }
        return count;
    }
    int Debris() { return Playing("particle0", 0.5f); }
    std::vector<AppLib::BasicExplosion*> Explosions()
    {
        std::vector<AppLib::BasicExplosion*> found;
        for (AppLib::Particle* particle : Particles(kExplosionLayer)) {
            // The explosion layer can hold other particles; only BasicExplosions are kept.
            if (auto* explosion = dynamic_cast<AppLib::BasicExplosion*>(particle))
                found.push_back(explosion);
        }
        return found;
    }
    static void UpdateFor(WhiteHouseHead& head, float seconds)
    {
        // lround keeps float error from losing a step: 0.31 / 0.01 rounds to 31 updates.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            head.Update();
    }
    // The head with the patrol stopped over the given player x and the
    // start delay over.
    static void HoldStill(WhiteHouseHead& head)
    {
        // With speed, target speed and start delay at zero and the sink marked done, the head
        // keeps its x and height while a test runs.
        head.mStartDelay = 0;
        head.SetTargetSpeed(0);
        head.SetSpeed(0);
        head.mSinkDone = true;
    }

    // Declared first because pictures and city are built from it, and members start in declaration
    // order.
    CityWorld world;
    PictureStore pictures { world.device };
    AppLib::CityGame& city;
};

template <bool WithChunks, bool WithDebris, bool BeamFires, bool ExplodeOnBreakUp>
class WhiteHouseHeadArtTest : public WhiteHouseHeadTest {
protected:
    // The template flags go into HeadArt in field order: chunks, debris, beamFires,
    // explodeOnBreakUp.
    WhiteHouseHeadArtTest()
        : WhiteHouseHeadTest(HeadArt { WithChunks, WithDebris, BeamFires, ExplodeOnBreakUp })
    {
    }
};
using WhiteHouseHeadBareTest = WhiteHouseHeadArtTest<false, false, true, false>;
using WhiteHouseHeadDudBeamTest = WhiteHouseHeadArtTest<true, true, false, false>;
using WhiteHouseHeadExplodingArtTest = WhiteHouseHeadArtTest<true, true, true, true>;

// ---------------------------------------------------------------------------
// Hits

TEST_F(WhiteHouseHeadTest, HitsOnTheHeadItselfDoNothingAndEveryEyeHitReachesItUnchanged)
{
    WhiteHouseHead* head = AddHead();
    GameObject* shot = AddShot();
    const size_t sounds = world.Sounds().size();
    // Attached, a hit on the head itself changes nothing: 5000 hit points, no flash, no sound.
    head->TakeHit(shot, 300, kHeadX, kHeadY);
    EXPECT_EQ(head->mHitPoints, 5000);
    EXPECT_FLOAT_EQ(head->mHitFlashTime, 0);
    EXPECT_EQ(world.Sounds().size(), sounds);

    head->mEye->TakeHit(shot, 300, kHeadX, kHeadY);
    EXPECT_EQ(head->mHitPoints, 5000) << "attached, the head is not collidable";
    EXPECT_EQ(head->mEye->GetAnim()->GetCurrentLabel(), "hit") << "the eye plays its hit all the same";
    EXPECT_EQ(head->mEye->mEyeState, LaserEye::EYE_HIT);
    // Even an eye hit the head ignores marks the sink as done.
    EXPECT_TRUE(head->mSinkDone);

    head->Detach();
    // Once detached, the eye's hit passes to the head at full value, 5000 - 300 = 4700, with the
    // shot's cooldown kept on the head.
    head->mEye->TakeHit(shot, 300, kHeadX, kHeadY);
    EXPECT_EQ(head->mHitPoints, 4700);
    EXPECT_EQ(head->mHitCooldowns.count(GameObject::HitCooldownKey(shot)), 1u) << "the shot hit the head";
    EXPECT_EQ(world.PlayedCount(kSoundGetHit), 1);
    head->mEye->TakeHit(shot, 300, kHeadX, kHeadY);
    EXPECT_EQ(head->mHitPoints, 4700) << "within the shot's cooldown on the head";
    EXPECT_TRUE(head->mEye->mHitCooldowns.empty()) << "the eye keeps none of its own";
    // The end of the hit anim returns the eye to idle.
    head->mEye->AnimDone(head->mEye->GetAnim());
    EXPECT_EQ(head->mEye->GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(WhiteHouseHeadTest, TheEyeBurnsTheCreatureAndItsShotsByAThousandTheBeamOnlyTheCreatureByTwenty)
{
    WhiteHouseHead* head = AddHead();
    TestPlayer* player = AddPlayer(kHeadX, 600);
    // The creature's head and limbs carry the type bit.
    player->mFlags |= GameObject::FLAG_LIMB;
    GameObject* shot = AddShot();
    // Only the eye may hit the player's shots.
    EXPECT_TRUE(head->mEye->CanDamage(shot, 0));
    EXPECT_FALSE(head->mLaser->CanDamage(shot, 0));
    // Both parts hit the same player through a contact, eye first, so hits[0] is the eye's 1000
    // and hits[1] the beam's 20.
    for (GameObject* part : { static_cast<GameObject*>(head->mEye), static_cast<GameObject*>(head->mLaser) }) {
        ASSERT_TRUE(part->CanDamage(player, 0));
        AppLib::Contact contact;
        contact.other = player;
        part->DoDamage(contact);
    }
    ASSERT_EQ(player->hits.size(), 2u);
    EXPECT_EQ(player->hits[0].damage, 1000);
    EXPECT_EQ(player->hits[1].damage, 20);
    EXPECT_EQ(head->mEye->mTypeName, "whitehouse");
    EXPECT_EQ(head->mLaser->mTypeName, "whitehouse");
}

// ---------------------------------------------------------------------------
// The rise

TEST_F(WhiteHouseHeadTest, DetachedItRisesAmidSteamExplosionsAndDebrisGrowsAndSettlesBelowWhereItLeft)
{
    WhiteHouseHead* head = AddHead();
    AddBody(*head);
    // The detach at once makes the head collidable and large and adds one steam anim, 50 debris
    // pieces and 9 explosions.
    head->Detach();
    EXPECT_TRUE(head->mCollidable);
    EXPECT_TRUE(head->mFlags & GameObject::FLAG_LARGE);
    EXPECT_EQ(Playing("go"), 1) << "the steam";
    EXPECT_EQ(Debris(), 50);
    EXPECT_EQ(Explosions().size(), 9u);
    EXPECT_EQ(head->mSteamAnim, nullptr) << "handed to the steam";
    // The first update starts the rise and records where it began.
    head->Update();
    EXPECT_TRUE(head->mEye->mVisible);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_RISING);
    EXPECT_FLOAT_EQ(head->mDetachStartY, kHeadY);
    // One second of rising takes it about 100 up, to y 200, and on to growing with the detach
    // anim.
    UpdateFor(*head, 1.0f);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_GROWING);
    EXPECT_NEAR(head->GetPos().y, kHeadY - 100, 1.01f);
    EXPECT_EQ(head->GetAnim()->GetCurrentLabel(), "detach");
    // 0.31 s of growing ends at scale 1.15 and z order 35.
    UpdateFor(*head, 0.31f);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_SETTLING);
    EXPECT_FLOAT_EQ(head->GetScale().x, 1.15f);
    EXPECT_EQ(head->mZOrder, 35);
    // 1.21 s more settles it 20 below its start, at y 320, with a target speed of -0.6.
    UpdateFor(*head, 1.21f);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FIGHTING);
    EXPECT_NEAR(head->mSettleY, kHeadY + 20, 1.01f);
    EXPECT_FLOAT_EQ(head->GetTargetSpeed(), -0.6f);
    // A second detach once fighting adds no steam and leaves the state alone.
    head->Detach();
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FIGHTING) << "settled: ignored";
    EXPECT_EQ(Playing("go"), 1);
}

TEST_F(WhiteHouseHeadTest, DetachedAgainBeforeSettlingItRisesAnewFromWhereItIsWithFreshSteam)
{
    WhiteHouseHead* head = AddHead();
    // No owner here; the head rises all the same.
    head->Detach();
    AnimLib::Anim* firstSteam = Particles(kEffectLayer).front()->GetAnim();
    UpdateFor(*head, 0.5f);
    const float y = head->GetPos().y;
    // Half a second into the rise, a new detach restarts it from the current height.
    head->Detach();
    head->Update();
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_RISING);
    EXPECT_FLOAT_EQ(head->mDetachStartY, y);
    std::vector<AnimLib::Anim*> steam;
    for (AppLib::Particle* particle : Particles(kEffectLayer)) {
        if (particle->GetAnim() && particle->GetAnim()->GetCurrentLabel() == "go")
            steam.push_back(particle->GetAnim());
    }
    // The first steam plays on beside a new one.
    ASSERT_EQ(steam.size(), 2u);
    EXPECT_EQ(steam[0], firstSteam);
    EXPECT_NE(steam[1], firstSteam);
}

TEST_F(WhiteHouseHeadBareTest, WithoutParticleSequencesTheDetachThrowsNoDebris)
{
    WhiteHouseHead* head = AddHead();
    head->Detach();
    // Without particle sequences in the art, only the steam appears.
    EXPECT_EQ(Playing("go"), 1);
    EXPECT_EQ(Playing("particle0"), 0) << "neither debris nor smoke";
}

// ---------------------------------------------------------------------------
// The patrol and the beam

TEST_F(WhiteHouseHeadTest, TheBeamChargesOverThePlayerOnlyWithinFifteenPixelsOnceTheCooldownIsOut)
{
    // A player strictly less than 15 px off to either side, with a cooldown of zero or below,
    // brings a charge; 15 px off, or a cooldown of 0.02 that one 0.01 step cannot use up, does
    // not.
    const struct {
        float playerOffset;
        float cooldown;
        bool charges;
    } cases[] = {
        { 0, 0, true },
        { 14.9f, 0, true },
        { -14.9f, -3.0f, true },
        { 15.0f, 0, false },
        { -15.0f, 0, false },
        { 0, 0.02f, false },
    };
    for (const auto& c : cases) {
        WhiteHouseHead* head = AddFightingHead();
        HoldStill(*head);
        AddPlayer(head->GetPos().x + c.playerOffset, 600);
        head->mLaserCooldown = c.cooldown;
        head->Update();
        EXPECT_EQ(head->mLaser->mBeamState == WhiteHouseLaser::BEAM_CHARGING, c.charges) << c.playerOffset;
        if (c.charges) {
            // Charging resets the cooldown to 10 s and shows the beam as a collidable part.
            EXPECT_FLOAT_EQ(head->mLaserCooldown, 10.0f);
            EXPECT_TRUE(head->mLaser->mVisible);
            EXPECT_TRUE(head->mLaser->mCollidable);
        }
        // Each case's head is killed and removed before the next one is made.
        head->SetDead(true);
        city.UpdateObjects();
    }
}

TEST_F(WhiteHouseHeadTest, OverAStillPlayerItChargesOnEveryPassOnceTheCooldownIsOutAndStandsForTheBeam)
{
    WhiteHouseHead* head = AddFightingHead();
    // The player stands 300 below the head's start and never moves.
    AddPlayer(head->GetPos().x, head->GetPos().y + 300);
    head->mSinkDone = true;
    std::vector<float> charges;
    float standX = 0;
    int standing = 0;
    // 3500 updates are 35 s, room for three charges 10 to 12 s apart.
    for (int step = 0; step < 3500; ++step) {
        const int before = head->mLaser->mBeamState;
        head->Update();
        if (before == WhiteHouseLaser::BEAM_IDLE && head->mLaser->mBeamState != WhiteHouseLaser::BEAM_IDLE) {
            charges.push_back(static_cast<float>(step) * kStep);
            // Reset to -1 so that standing reaches 0 on the next beam step.
            standing = -1;
        } else if (head->mLaser->mBeamState != WhiteHouseLaser::BEAM_IDLE) {
            // The step after the charge still moves at the speed it had.
            if (++standing == 0)
                standX = head->GetPos().x;
            EXPECT_FLOAT_EQ(head->GetSpeed(), 0) << step;
            // The allowed drift grows by 0.031 for each step the beam lasts.
            EXPECT_NEAR(head->GetPos().x, standX, 0.031f * static_cast<float>(standing))
                << "it creeps only by its acceleration, " << step;
        }
    }
    ASSERT_EQ(charges.size(), 3u);
    // The first charge waits out the first cooldown from the start of the fight.
    EXPECT_GE(charges[0], 10.0f) << "the first cooldown";
    for (size_t i = 1; i < charges.size(); ++i) {
        EXPECT_GE(charges[i] - charges[i - 1], 10.0f);
        EXPECT_LE(charges[i] - charges[i - 1], 12.0f) << "the next pass over the player";
    }
    EXPECT_NE(head->GetPos().x, standX) << "it moves on after the beam";
}

TEST_F(WhiteHouseHeadTest, FarFromThePlayerItClosesInAtFourTimesItsSpeedThenSettlesBackToIt)
{
    WhiteHouseHead* head = AddFightingHead();
    head->mStartDelay = 0;
    head->mSinkDone = true;
    // A 100 s cooldown keeps the beam out of this test.
    head->mLaserCooldown = 100;
    // 600 px left of the head, far enough to make it hurry.
    TestPlayer* player = AddPlayer(head->GetPos().x - 600, head->GetPos().y);
    head->SetSpeed(-0.6f);
    head->Update();
    EXPECT_NEAR(head->GetSpeed(), -0.7f, 1e-4f) << "0.1 a step past the base's step toward -0.6";
    UpdateFor(*head, 1.0f);
    // After a second the speed is near -2.4, four times the base -0.6.
    EXPECT_NEAR(head->GetSpeed(), -2.4f, 0.1f);
    // Moved to 150 px away, the player is close enough for the head to slow again.
    player->SetPosXY(head->GetPos().x - 150, head->GetPos().y);
    const float fast = head->GetSpeed();
    head->Update();
    EXPECT_GT(head->GetSpeed(), fast + 0.1f) << "back toward -0.6";
    UpdateFor(*head, 0.3f);
    // 0.3 s more brings it back to about -0.6.
    EXPECT_NEAR(head->GetSpeed(), -0.6f, 0.1f);
}

TEST_F(WhiteHouseHeadDudBeamTest, ABeamWithoutFireStaysChargingAndTheHeadStillUntilAShockCutsItOff)
{
    WhiteHouseHead* head = AddFightingHead();
    HoldStill(*head);
    AddPlayer(head->GetPos().x, 600);
    head->mLaserCooldown = 0;
    // The charge starts; the target speed is then put back to -0.6 to show that the charging head
    // still holds its speed at zero.
    head->Update();
    head->mTargetSpeed = -0.6f;
    const float x = head->GetPos().x;
    UpdateFor(*head, 1.0f);
    WhiteHouseLaser* beam = head->mLaser;
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_CHARGING);
    EXPECT_TRUE(beam->mVisible);
    EXPECT_TRUE(beam->mCollidable);
    // 100 updates at up to 0.03 each bound the drift.
    EXPECT_NEAR(head->GetPos().x, x, 0.03f * 100 + 0.01f) << "it creeps only by its acceleration";
    EXPECT_FLOAT_EQ(head->GetSpeed(), 0);
    // A shock ends the charge: the beam goes idle, hidden and untouchable, and the head takes the
    // full second of shock.
    head->Shock(1.0f, nullptr);
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_IDLE);
    EXPECT_FALSE(beam->mVisible);
    EXPECT_FALSE(beam->mCollidable);
    EXPECT_FLOAT_EQ(head->GetShockTime(), 1.0f);
}

TEST_F(WhiteHouseHeadTest, TheBeamFiresThenGoesAwayAndNothingHitsFreezesOrShakesIt)
{
    WhiteHouseHead* head = AddFightingHead();
    WhiteHouseLaser* beam = head->mLaser;
    beam->Charge();
    // The fire event is sent by hand, as the art's third charge frame would send it.
    beam->AnimEvent(beam->GetAnim(), "fire");
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_FIRING);
    // A hit, a freeze and a shake on the firing beam all leave it as it was.
    beam->TakeHit(AddShot(), 500, 0, 0);
    beam->Freeze(3.0f);
    beam->Shake(5, 10, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(beam->GetFreezeTime(), 0);
    EXPECT_FLOAT_EQ(beam->mShakeMax, 0);
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_FIRING);
    // The end of the fire anim puts the beam away.
    beam->AnimDone(beam->GetAnim());
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_IDLE);
    EXPECT_FALSE(beam->mVisible);
    EXPECT_FALSE(beam->mCollidable);
}

TEST_F(WhiteHouseHeadTest, TheHeadsDeathStopsItsBeamAndTheBeamsSound)
{
    WhiteHouseHead* head = AddFightingHead();
    WhiteHouseLaser* beam = head->mLaser;
    beam->Charge();
    // 5000 through the eye is the head's whole 5000 hit points, so it dies.
    head->EyeHit(AddShot(), 5000, 0, 0);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_DYING);
    EXPECT_EQ(beam->mBeamState, WhiteHouseLaser::BEAM_IDLE);
    EXPECT_FALSE(beam->mVisible);
    EXPECT_FALSE(beam->mCollidable);
    const std::vector<int>& stops = world.sound.stopRequests;
    // The sound layer records a stop request for the beam anim's serial.
    EXPECT_NE(std::find(stops.begin(), stops.end(), beam->GetAnim()->mSerial), stops.end());
}

// ---------------------------------------------------------------------------
// Planes and grenades

TEST_F(WhiteHouseHeadTest, PlanesComeFromTheFirstStageTenSlotsOnAndTenOffTheLateOnesWithoutLoot)
{
    // The test expects exactly this many of the called planes to carry loot.
    city.mBossPlanesWithLoot = 3;
    WhiteHouseHead* head = AddFightingHead();
    head->mSinkDone = true;
    UpdateFor(*head, 5.0f);
    // Five seconds in stage 0 run no plane check at all.
    EXPECT_EQ(head->mPlaneCallIn.mCheck, 0) << "stage 0";
    // 1667 is just over a third of 5000, enough for stage 1.
    head->EyeHit(AddShot(), 1667, 0, 0);
    ASSERT_EQ(head->mAttackStage, 1);
    std::string pattern;
    std::vector<GameObject*> planes;
    // Each change of the check count is one slot: 'c' when the board gained an object, '-' when
    // not.
    while (pattern.size() < 20) {
        const int check = head->mPlaneCallIn.mCheck;
        const size_t before = city.mPendingObjects.size() + city.mObjects.size();
        head->Update();
        if (head->mPlaneCallIn.mCheck == check)
            continue;
        const bool called = city.mPendingObjects.size() + city.mObjects.size() > before;
        pattern += called ? 'c' : '-';
        // After each slot the next wait is set between 0.5 s and 100 frames at 60 a second.
        EXPECT_GE(head->mPlaneCallIn.mTimer, 0.5f - kStep);
        EXPECT_LE(head->mPlaneCallIn.mTimer, 100.0f / 60.0f);
    }
    EXPECT_EQ(pattern, "cccccccccc----------");
    EXPECT_EQ(head->mPlaneCallIn.mCalledIn, 10);
    int withLoot = 0;
    // Planes may still be pending, so both lists are searched.
    for (const auto* list : { &city.mObjects, &city.mPendingObjects }) {
        for (GameObject* object : *list)
            withLoot += object->mClassName == "plane" && !object->mLootKinds.empty() ? 1 : 0;
    }
    EXPECT_EQ(withLoot, 3);
}

TEST_F(WhiteHouseHeadTest, TheLauncherRisesOnceWhenTheBuildingIsGoneOrHiddenOrAtTheSecondStage)
{
    // SHOWN keeps the body as it is; the others hide it, kill it or drop the owner.
    enum Body { SHOWN, HIDDEN, OFF_THE_BOARD, NONE };
    const struct {
        Body body;
        int damage;
        bool rises;
    } cases[] = {
        { SHOWN, 0, false },
        { SHOWN, 1667, false },
        { SHOWN, 3334, true },
        { HIDDEN, 0, true },
        { OFF_THE_BOARD, 0, true },
        { NONE, 0, true },
    };
    for (const auto& c : cases) {
        WhiteHouseHead* head = AddFightingHead();
        head->mSinkDone = true;
        const float speed = head->GetTargetSpeed();
        GameObject* body = head->GetLiveOwner();
        if (c.body == HIDDEN)
            body->SetVisible(false);
        else if (c.body == OFF_THE_BOARD)
            body->SetDead(true);
        else if (c.body == NONE)
            head->SetOwner(nullptr);
        // Removes the body killed in the OFF_THE_BOARD case before the head looks at its owner.
        city.UpdateObjects();
        if (c.damage > 0)
            head->EyeHit(AddShot(), c.damage, 0, 0);
        head->Update();
        EXPECT_EQ(head->mGrenadesActive, c.rises) << c.body << " " << c.damage;
        if (!c.rises)
            continue;
        EXPECT_EQ(head->mLauncher->GetAnim()->GetCurrentLabel(), "grenade_rise");
        EXPECT_FLOAT_EQ(head->GetTargetSpeed(), speed * 2.5f) << "enraged once";
        // A second update leaves the speed at 2.5 times, not 2.5 squared.
        head->Update();
        EXPECT_FLOAT_EQ(head->GetTargetSpeed(), speed * 2.5f);
        head->SetDead(true);
        city.UpdateObjects();
    }
}

TEST_F(WhiteHouseHeadTest, VolleysComeEveryOneAndAHalfToTwoAndAHalfSecondsOfTheHeadsTimeAndNoneWhileShocked)
{
    WhiteHouseHead* head = AddFightingHead();
    head->mSinkDone = true;
    // Without an owner the launcher rises on the next update.
    head->SetOwner(nullptr);
    head->Update();
    ASSERT_TRUE(head->mGrenadesActive);
    std::vector<float> volleys;
    for (int step = 0; step < 1000; ++step) {
        const float before = head->mGrenadeTimer;
        head->Update();
        // A rise in the timer is read as a volley resetting it to a new wait.
        if (head->mGrenadeTimer > before) {
            volleys.push_back(head->mGrenadeTimer);
            EXPECT_EQ(head->mLauncher->GetAnim()->GetCurrentLabel(), "grenade_fire");
        }
    }
    // 1000 updates are 10 s; waits of at most 2.5 s give at least four.
    ASSERT_GE(volleys.size(), 4u);
    for (const float wait : volleys) {
        EXPECT_GE(wait, 1.5f);
        EXPECT_LE(wait, 2.5f);
    }
    // A 100 s shock holds the timer for the three seconds that follow.
    head->Shock(100.0f, nullptr);
    const float timer = head->mGrenadeTimer;
    UpdateFor(*head, 3.0f);
    EXPECT_FLOAT_EQ(head->mGrenadeTimer, timer) << "shocked";
}

TEST_F(WhiteHouseHeadTest, TheLaunchersFireLobsAGrenadeBehindTheHeadAndTheHeadsDeathBlowsUpEveryGrenade)
{
    AddPlayer(100, 600);
    WhiteHouseHead* head = AddFightingHead();
    head->mLauncher->PlayAnim("grenade_fire", false);
    // The fire event comes from the launcher's anim, not the head's, and throws one grenade.
    head->AnimEvent(head->mLauncher->GetAnim(), "fire");
    const std::vector<AppLib::Grenade*> grenades = ObjectsOnBoard<AppLib::Grenade>(city);
    ASSERT_EQ(grenades.size(), 1u);
    // The placement about the launcher's anim origin, scaled with the head
    // and once more by the launcher's own scale.
    Vec2 scale;
    head->mLauncher->GetWorldScale(&scale);
    const Vec2 launcher = head->mLauncher->GetWorldPos();
    const Vec2 origin = head->mLauncher->GetOrigin();
    // 1.15 * 1.15 = 1.3225.
    EXPECT_FLOAT_EQ(scale.x, 1.15f * 1.15f);
    EXPECT_NEAR(grenades[0]->GetPos().x, launcher.x + (kGrenadePlacement.x - origin.x) * scale.x, 0.01f);
    EXPECT_NEAR(grenades[0]->GetPos().y, launcher.y + (kGrenadePlacement.y - origin.y) * scale.y, 0.01f);
    // One below the head in z order, drawn behind it.
    EXPECT_EQ(grenades[0]->mZOrder, head->mZOrder - 1);
    EXPECT_EQ(world.PlayedCount(kSoundShot), 1);
    // Moves the pending grenade onto the board before the head dies.
    city.UpdateObjects();
    head->EyeHit(AddShot(), 5000, 0, 0);
    EXPECT_TRUE(grenades[0]->IsKilled()) << "blown up for the player";
}

// ---------------------------------------------------------------------------
// The freeze and the sinking

TEST_F(WhiteHouseHeadTest, FreezingTheEyeFreezesTheHeadForAsLongAndTheReverse)
{
    // Run once freezing the eye and once freezing the head; either way the other follows on the
    // next update.
    for (const bool eyeFirst : { true, false }) {
        WhiteHouseHead* head = AddFightingHead();
        if (eyeFirst)
            head->mEye->Freeze(20.0f);
        else
            head->Freeze(20.0f);
        head->Update();
        EXPECT_GT(head->GetFreezeTime(), 19.0f) << eyeFirst;
        EXPECT_FLOAT_EQ(head->mEye->GetFreezeTime(), head->GetFreezeTime()) << eyeFirst;
        // A recovery of 10 thaws 20 s of freeze in about 2 s, so 2.1 s is enough.
        EXPECT_FLOAT_EQ(head->mEye->GetFreezeRecovery(), 10.0f);
        UpdateFor(*head, 2.1f);
        EXPECT_LE(head->GetFreezeTime(), 0) << "thawed together at ten times the pace";
        EXPECT_FLOAT_EQ(head->mEye->GetFreezeTime(), head->GetFreezeTime());
        head->SetDead(true);
        city.UpdateObjects();
    }
}

TEST_F(WhiteHouseHeadTest, UnhitForFifteenSecondsItSinks110AtFiftyASecondAndTheFirstEyeHitStopsThat)
{
    WhiteHouseHead* head = AddFightingHead();
    // Keeps the beam out of the way for the whole test.
    head->mLaserCooldown = 1000;
    const float settled = head->mSettleY;
    // Up to 14.99 s the head has not moved down.
    UpdateFor(*head, 14.99f);
    EXPECT_FLOAT_EQ(head->GetPos().y, settled);
    UpdateFor(*head, 1.0f);
    // One second of sinking at 50 a second.
    EXPECT_NEAR(head->GetPos().y, settled + 50, 1.0f);
    // The sink stops at 110 below, though 3 s at 50 a second would carry it to 150.
    UpdateFor(*head, 2.0f);
    EXPECT_TRUE(head->mSinkDone);
    EXPECT_GT(head->GetPos().y, settled + 110);
    EXPECT_LT(head->GetPos().y, settled + 111);

    WhiteHouseHead* hit = AddFightingHead();
    hit->mLaserCooldown = 1000;
    UpdateFor(*hit, 5.0f);
    // One eye hit at 5 s, before the 15 s are up, and the head stays at its settle height for the
    // next 15 s.
    hit->mEye->TakeHit(AddShot(), 10, 0, 0);
    UpdateFor(*hit, 15.0f);
    EXPECT_FLOAT_EQ(hit->GetPos().y, hit->mSettleY);
}

// ---------------------------------------------------------------------------
// Damage

TEST_F(WhiteHouseHeadTest, EachThirdLostBurstsFourStaggeredExplosionsAndShowsItsLookOnHeadAndEye)
{
    WhiteHouseHead* head = AddFightingHead();
    // A new fight shows damage0 only.
    EXPECT_EQ(Hidden(head->GetAnim()), AllBut("damage0"));
    const struct {
        int damage;
        int level;
        const char* shown;
    } hits[] = { { 1666, 0, "damage0" }, { 1, 1, "damage1" }, { 1667, 2, "damage2" }, { 1666, 3, "damage2" } };
    for (const auto& hit : hits) {
        const std::vector<AppLib::BasicExplosion*> before = Explosions();
        head->EyeHit(AddShot(), hit.damage, 0, 0);
        EXPECT_EQ(head->mDamageLevel, hit.level) << hit.damage;
        EXPECT_EQ(Hidden(head->GetAnim()), AllBut(hit.shown)) << hit.level;
        EXPECT_EQ(Hidden(head->mEye->GetAnim()), AllBut(hit.shown)) << hit.level;
        std::vector<float> delays;
        for (AppLib::BasicExplosion* explosion : Explosions()) {
            // Only new explosions with a delay over 0.1 s count, the four staggered ones.
            if (std::find(before.begin(), before.end(), explosion) == before.end() && explosion->mStageTimer > 0.1f)
                delays.push_back(explosion->mStageTimer);
        }
        std::sort(delays.begin(), delays.end());
        ASSERT_EQ(delays.size(), hit.level == 0 ? 0u : 4u) << hit.level;
        for (size_t i = 0; i < delays.size(); ++i) {
            // Each delay lies between 0.2 and 0.25 s times its place; the fourth waits 0.8 to 1.0
            // s.
            EXPECT_GE(delays[i], 0.2f * static_cast<float>(i + 1));
            EXPECT_LE(delays[i], 0.25f * static_cast<float>(i + 1));
        }
    }
    // The fourth hit brings the total to 5000, leaving the head dying.
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_DYING);
}

// ---------------------------------------------------------------------------
// Death

TEST_F(WhiteHouseHeadTest, DyingItShieldsThePlayerEndsShockAndFreezeAndWithTheBuildingAliveLeavesNoLoot)
{
    TestPlayer* player = AddPlayer(100, 600);
    WhiteHouseHead* head = AddFightingHead();
    head->mShockTime = 5.0f;
    head->mFreezeTime = 5.0f;
    // The killing hit shields the player, and the head stops taking contacts while its eye stops
    // doing damage.
    head->EyeHit(AddShot(), 5000, 0, 0);
    EXPECT_TRUE(player->IsInvulnerable());
    EXPECT_FALSE(head->mCollidable);
    EXPECT_EQ(head->mEye->mDamageFlags, 0u);
    // Ten death explosions queue up and the death anim plays.
    EXPECT_EQ(head->mPendingExplosions.size(), 10u);
    EXPECT_EQ(head->GetAnim()->GetCurrentLabel(), "death");
    // One update clears the freeze and leaves at most one step of shock.
    head->Update();
    EXPECT_FLOAT_EQ(head->GetFreezeTime(), 0);
    EXPECT_LE(head->GetShockTime(), kStep);
    EXPECT_FALSE(head->IsDead());
    // Emptying the queue lets the next update finish the death at once.
    head->mPendingExplosions.clear();
    const int blasts = world.PlayedCount(kSoundBig);
    head->Update();
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FINISHED);
    // With mBodyDestroyed never set, it ends with no loot, no megasplosion, one big blast sound
    // and one chunk.
    EXPECT_TRUE(head->mLootKinds.empty());
    EXPECT_FALSE(head->mVisible);
    EXPECT_EQ(head->mMegasplosion, nullptr);
    EXPECT_EQ(world.PlayedCount(kSoundBig), blasts + 1);
    EXPECT_EQ(Playing("chunk0"), 1);
    EXPECT_TRUE(player->IsInvulnerable()) << "until the building's blast";
}

TEST_F(WhiteHouseHeadTest, DyingAfterTheBuildingItPaysFiveGoldShellsOrOneBlueAndItsBlastEndsTheFight)
{
    AddPlayer(100, 600);
    int blue = 0;
    int gold = 0;
    // Thirty seeds, each a fresh roll of the loot.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        WhiteHouseHead* head = AddFightingHead();
        // Marking the building destroyed and making the head the boss takes the other ending.
        head->mBodyDestroyed = true;
        city.SetBoss(head->mId);
        head->EyeHit(AddShot(), 5000, 0, 0);
        head->mPendingExplosions.clear();
        head->Update();
        ASSERT_EQ(head->mHeadState, WhiteHouseHead::HEAD_GONE_LAST);
        const std::vector<int>& loot = head->mLootKinds;
        // The two loot lists: one entry of kind 9, counted as blue, or five of kind 8, counted as
        // gold.
        blue += loot == std::vector<int>(1, 9) ? 1 : 0;
        gold += loot == std::vector<int>(5, 8) ? 1 : 0;
        // The fight's boss is cleared at once.
        EXPECT_EQ(city.mBossId, -1);
        ASSERT_NE(head->mMegasplosion, nullptr);
        EXPECT_EQ(head->mMegasplosion->mBoard, &city);
        // Two seconds later the head is still there, waiting on the megasplosion's explode event.
        UpdateFor(*head, 2.0f);
        EXPECT_FALSE(head->IsDead()) << "kept until its blast";
        // The explode event from the megasplosion's anim ends the fight: finished, no longer a
        // level member, loot list emptied.
        head->AnimEvent(head->mMegasplosion->GetAnim(), "explode");
        EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FINISHED);
        EXPECT_FALSE(head->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
        EXPECT_TRUE(head->mLootKinds.empty()) << "dropped";
        head->Update();
        EXPECT_EQ(head->mLaser, nullptr) << "let go";
        head->Shock(1.0f, nullptr);
        city.UpdateObjects();
        head->SetDead(true);
        city.UpdateObjects();
    }
    EXPECT_EQ(blue + gold, 30);
    EXPECT_GT(blue, 0);
    // Over 30 rolls gold must come up more often than blue.
    EXPECT_GT(gold, blue);
}

TEST_F(WhiteHouseHeadExplodingArtTest, AnExplodeOnTheBreakUpsFirstFrameRunsTheDeathBlastOnce)
{
    AddPlayer(100, 600);
    WhiteHouseHead* head = AddFightingHead();
    const int blasts = world.PlayedCount(kSoundBig);
    // The explode event from the head's own anim runs the break-up blast once: one chunk, one big
    // sound, finished.
    head->AnimEvent(head->GetAnim(), "explode");
    EXPECT_EQ(Playing("chunk0"), 1);
    EXPECT_EQ(world.PlayedCount(kSoundBig), blasts + 1);
    EXPECT_EQ(head->mHeadState, WhiteHouseHead::HEAD_FINISHED);
}

TEST_F(WhiteHouseHeadBareTest, WithoutChunkPlacementsTheHeadBreaksIntoNothing)
{
    WhiteHouseHead* head = AddFightingHead();
    // Called directly, with no chunk placement in the art.
    head->BreakIntoChunks();
    EXPECT_EQ(Playing("chunk0"), 0);
}

} // namespace
