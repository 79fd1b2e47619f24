// The mime boss on a test city of 200-pixel blocks (1024 x 768, 0.01 s
// steps): its arena, parts and their placement, the frame of its tick, its
// entrance, fight, hits and death, and its launcher's zap missiles.

#include "src/bosses/mimeboss.h"

#include "boss_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/baguette.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/megasplosion.h"
#include "src/bosses/mimeface.h"
#include "src/bosses/mimelauncher.h"
#include "src/bosses/mimetreadsobject.h"
#include "src/bosses/zapmissile.h"
#include "src/contact.h"
#include "src/games/cityblock.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerprofile.h"
#include "src/vehicles/jellyshock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::MimeBoss;
using AppLib::ZapMissile;

// The screen width W that the boss's distances are counted in; its start, for example, lies 1.5 W
// = 1536 pixels before the level end.
constexpr float kWidth = 1024;
// Ids the three sounds are loaded under in AddMimeArt, so SoundCount can tell the shatter, blocked
// and get-hit sounds apart among the recorded sound calls.
constexpr int kShatterSound = 81;
constexpr int kBlockedSound = 82;
constexpr int kGetHitSound = 83;
// The particle layer the face's pieces land on; the death test looks on the same layer, 35, for
// the chunks of "explode".
constexpr int kPieceLayer = 35;
// Where the body's objects lie in its anim.
const Vec2 kInner { 40, 150 };
// Tests expect each part at the boss position plus its placement less the boss origin, e.g. the
// outer tread at 3000 + 160 - origin.x.
const Vec2 kOuter { 160, 150 };
const Vec2 kBackpack { 50, 20 };
const Vec2 kTarget { 100, -50 };
const Vec2 kFace { 100, 40 };
// The launcher's two missile points; the volley test expects each missile at the launcher's world
// position plus its point less the launcher origin, 10 lower in y.
const Vec2 kMissile1 { 5, -10 };
const Vec2 kMissile2 { 15, -10 };

// An anim of the labels, each of its frames holding the records, the
// records of a label's own added.
std::unique_ptr<AnimLib::Anim> Labelled(const std::vector<std::string>& labels, const AnimLib::AnimFrame& records,
    const std::map<std::string, AnimLib::AnimFrame>& own = {}, int framesEach = 2,
    const std::map<std::string, std::string>& lastFrameEvents = {})
{
    // Frames are laid end to end, label after label, so a label's range starts at the count of
    // frames made so far.
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const std::string& label : labels) {
        // With labels {"a", "b"} and two frames each, "a" covers frames 0 and 1, "b" frames 2 and
        // 3.
        ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(framesEach) };
        for (int i = 0; i < framesEach; ++i) {
            // Each frame starts from a fresh copy of the shared records, so one label's own
            // records never leak into the next label's frames.
            AnimLib::AnimFrame frame = records;
            if (const auto found = own.find(label); found != own.end())
                frame.insert(frame.end(), found->second.begin(), found->second.end());
            // The label's event goes only on its last frame, ahead of the end record, so it fires
            // as the label finishes playing.
            if (const auto event = lastFrameEvents.find(label); event != lastFrameEvents.end() && i == framesEach - 1)
                frame.push_back(EventRecord(event->second));
            if (i == framesEach - 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
    }
    // The frames and label ranges are baked into one anim template that the world serves under a
    // path.
    return MakeBakedTemplate(std::move(frames), ranges);
}

// The body: placements, the face and baguette shapes, damage layers, the
// face's pieces (three with "faceplacement", then one without), a "death"
// with or without "preexplode", chunks in "explode".
std::unique_ptr<AnimLib::Anim> BodyAnim(bool preexplode = true)
{
    // Every body frame carries the four placements and both shapes; the face shape is the face's
    // hit area and the baguette shape is what the baguette collides with.
    AnimLib::AnimFrame records = { MarkerRecord("backpack", kBackpack.x, kBackpack.y),
        MarkerRecord("innertrack_placement", kInner.x, kInner.y),
        MarkerRecord("outertrack_placement", kOuter.x, kOuter.y),
        MarkerRecord("target_placement", kTarget.x, kTarget.y),
        ShapeRecord("face", { { 80, 20 }, { 120, 20 }, { 120, 60 }, { 80, 60 } }),
        ShapeRecord("baguette_collision", { { -100, 100 }, { 0, 100 }, { 0, 120 }, { -100, 120 } }) };
    // The damage groups are appended so Shows can check which damage layer the body shows.
    const AnimLib::AnimFrame layers = DamageGroups();
    records.insert(records.end(), layers.begin(), layers.end());
    std::map<std::string, AnimLib::AnimFrame> own;
    // The face's placement sits on each of these labels, so the aim follows the face while they
    // play.
    for (const char* label : { "IDLE", "idle", "peak up", "peak down", "tug", "bow", "wall", "shootclose",
             "faceretract", "baguette", "death" })
        own[label] = { MarkerRecord("faceplacement", kFace.x, kFace.y) };
    // Three pieces at x = -10, 0 and 10, y = 30; "faceparticle3" is left without one, so a shatter
    // yields three pieces and that label leaves the aim on the boss's own position.
    for (int i = 0; i < 3; ++i)
        own["faceparticle" + std::to_string(i)] = { MarkerRecord("faceplacement", 10.0f * (i - 1), 30) };
    // The two chunks the death blast throws; only "explode" holds them.
    own["explode"] = { MarkerRecord("chunk0", 20, 10), MarkerRecord("chunk1", 180, 140) };
    return Labelled({ "IDLE", "idle", "peak up", "peak down", "tug", "bow", "wall", "shootclose", "faceretract",
                        "baguette", "death", "explode", "chunk0", "chunk1", "faceparticle0", "faceparticle1",
                        "faceparticle2", "faceparticle3" },
        records, own, 2, preexplode ? std::map<std::string, std::string> { { "death", "preexplode" } } : std::map<std::string, std::string> {});
}

// Registers every anim and sound the boss and its parts load by path, so they find art when the
// factory builds them.
void AddMimeArt(BoardWorld& world, bool preexplode = true)
{
    world.AddAnim("images/bosses/mimeboss/mimeboss.m5k", BodyAnim(preexplode));
    // Both treads share one anim of idle, forward and reverse drive labels plus the damage groups,
    // so they can mirror the body's damage layer.
    for (const char* tread : { "images/bosses/mimeboss/mimeboss_innertread.m5k",
             "images/bosses/mimeboss/mimeboss_outertread.m5k" })
        world.AddAnim(tread, Labelled({ "IDLE", "DRIVE", "reverse drive" }, DamageGroups()));
    world.AddAnim("images/bosses/mimeboss/mimeboss_backpack.m5k",
        Labelled({ "idle", "arm", "armed idle", "launch", "reload" },
            { MarkerRecord("missile1", kMissile1.x, kMissile1.y), MarkerRecord("missile2", kMissile2.x, kMissile2.y) }));
    world.AddAnim("images/bosses/mimeboss/zappersection_missile.m5k",
        Labelled({ "idle", "landing" }, { ShapeRecord("collision", { { -10, -10 }, { 10, -10 }, { 10, 10 }, { -10, 10 } }) }));
    // The target marker blinks over three frames; the targeting test ends that state after three
    // AnimDone calls on it.
    world.AddAnim("images/bosses/boss_target.m5k", Labelled({ "blink" }, {}, {}, 3));
    // The mega explosion overlay sends "explode" on the last of its four frames.
    world.AddAnim("images/explosion/mega_explosion_overlay.m5k", Labelled({ "play" }, {}, {}, 4, { { "play", "explode" } }));
    world.resources->AddLoadedSound("SOUND_SHATTER", kShatterSound);
    world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
    world.resources->AddLoadedSound("SOUND_GET_HIT", kGetHitSound);
}

class MimeTest : public ::testing::Test {
protected:
    // A city with no buildings and at least four blocks, so the street laid is plain road blocks.
    static std::map<std::string, std::string> Content()
    {
        return CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    }

    // The art is registered before any boss is made, and the random seed is fixed so draws such as
    // the gesture chosen and the planes picked repeat from run to run.
    MimeTest()
    {
        AddMimeArt(world);
        city.mLevelFolder = std::string(kCityFolder) + "/";
        SeedRandom(99);
    }

    // A street of five road blocks with back buildings.
    void LayStreet() { world.LayStreet(5); }
    MimeBoss* AddMime()
    {
        // The boss is built through the factory by name; adding it to the city is what grows the
        // street into its arena, as the arena tests check.
        auto* mime = dynamic_cast<MimeBoss*>(AppLib::GetObjectFactory().CreateObjectByName("MimeBoss", true, false));
        EXPECT_NE(mime, nullptr);
        // Flagged as a level member before it is added; the waiting test counts active level
        // members, and its death clears this flag.
        mime->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        city.AddObject(mime, true);
        return mime;
    }
    GameObject* AddFlagged(float x, uint32_t gameFlags) { return world.AddFlagged(x, gameFlags); }
    TestPlayer* AddPlayer(float x, float y = 300)
    {
        // A thousand hit points keep the player standing through the fights.
        TestPlayer* player = AddTestPlayer(city, x, y);
        player->SetHitPoints(1000);
        return player;
    }
    // A mime fighting at the x, its clocks far from running out.
    MimeBoss* MimeAt(float x)
    {
        MimeBoss* mime = AddMime();
        // The drive, gesture and attack clocks at 100 keep each from firing during a test until
        // the test lowers one itself.
        mime->mState = MimeBoss::STATE_FIGHTING;
        mime->SetPosXY(x, static_cast<float>(city.GetGroundY()));
        mime->mDriveTimer = 100;
        mime->mGestureTimer = 100;
        mime->mAttackTimer = 100;
        return mime;
    }
    // A mime fighting beside the player on a laid street, on screen.
    MimeBoss* FightingMime()
    {
        LayStreet();
        // The player at x = 1000 and the boss 300 to its right, close enough for the drive and
        // approach rules the fight tests use.
        AddPlayer(1000);
        return MimeAt(1300);
    }
    // An attacker of its own (hit cooldowns are kept per attacker) that
    // may hit enemies.
    GameObject* Attacker()
    {
        // A fresh probe each call, owned by the fixture so it outlives every hit made with it;
        // sharing one would run into the per-attacker hit cooldown.
        attackers.push_back(std::make_unique<ProbeObject>());
        attackers.back()->SetDamageFlags(GameObject::FLAG_ENEMY);
        return attackers.back().get();
    }
    int SoundCount(int id)
    {
        int count = 0;
        // Counts the calls made with the given id among every sound the world recorded since the
        // fixture was built.
        for (const SoundCall& call : world.Sounds())
            count += call.id == id ? 1 : 0;
        return count;
    }
    template <typename T> std::vector<T*> OnBoard()
    {
        std::vector<T*> found;
        // Both lists are searched, so objects added during the current update, such as fresh
        // missiles, are found too.
        for (const auto* list : { &city.mObjects, &city.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* typed = dynamic_cast<T*>(object))
                    found.push_back(typed);
            }
        }
        return found;
    }
    std::vector<AppLib::Particle*> Particles(int layer) { return ParticlesOnLayer(city, layer); }
    static std::string Label(GameObject* object) { return object->GetAnim()->GetCurrentLabel(); }
    static bool Shows(GameObject* object, const std::string& name)
    {
        // A name counts as shown when the anim does not list it among its hidden names.
        const std::vector<std::string>& hidden = object->GetAnim()->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), name) == hidden.end();
    }

    // Members are destroyed in reverse order, so the attackers, declared first, outlive the world
    // that may still point at them.
    std::vector<std::unique_ptr<ProbeObject>> attackers;
    // The world is built from Content(), and city refers into it, so city must be declared after
    // world.
    CityWorld world { Content() };
    AppLib::CityGame& city = *world.game;
};

// ---------------------------------------------------------------------------
// The arena

TEST_F(MimeTest, TheStreetGrowsByWholeBlocksIntoTheArenaAndTheNpcsInItsWayGo)
{
    LayStreet();
    // The boss's start and the block counts below are all measured from the level end the street
    // leaves.
    const int end = city.mLevelEndX;
    const size_t before = city.mBlocks.size();
    // One pixel farther than 2 W behind the start survives while exactly 2 W behind dies, so the
    // clearing takes in its edge.
    GameObject* behind = AddFlagged(end - 1.5f * kWidth - 2 * kWidth - 1, GameObject::GAMEFLAG_NPC);
    GameObject* atEdge = AddFlagged(end - 1.5f * kWidth - 2 * kWidth, GameObject::GAMEFLAG_NPC);
    MimeBoss* mime = AddMime();
    EXPECT_FALSE(city.mNpcsEnabled);
    EXPECT_TRUE(IsAt(mime->mStartPos, end - 1.5f * kWidth, static_cast<float>(city.GetGroundY())));
    // (int(12 W + E) - E) / 200 = 61, int(12.5 W) / 200 = 64, then 8.
    EXPECT_EQ(city.mBlocks.size(), before + 61 + 64 + 8);
    // The arena ends at the first block past the 61 + 64 added ahead of it; the 8 after it lie
    // beyond.
    EXPECT_EQ(mime->mArenaEndX, city.mBlocks[before + 61 + 64]->mX);
    EXPECT_FALSE(behind->IsDead());
    EXPECT_TRUE(atEdge->IsDead()) << "exactly 2 W behind the boss";
    // The entry wait is three ticks' worth of milliseconds, about 50.
    EXPECT_FLOAT_EQ(mime->mEntryTimer, 3.0f * city.GetMsPerTick());
    EXPECT_NEAR(mime->mEntryTimer, 50.0f, 0.01f);
    EXPECT_EQ(mime->mState, MimeBoss::STATE_PEEK_HIDDEN);
    EXPECT_EQ(mime->GetZOrder(), 33);
}

TEST_F(MimeTest, AnotherLevelBossFirstInTheListEndsTheWalkAndLeavesOutTheArenaStretch)
{
    LayStreet();
    const size_t before = city.mBlocks.size();
    // A level member added ahead of the boss stops the walk, so the 64-block arena stretch is left
    // out and the NPC at the level end is spared.
    AddFlagged(100, GameObject::GAMEFLAG_LEVEL_MEMBER);
    GameObject* later = AddFlagged(static_cast<float>(city.mLevelEndX), GameObject::GAMEFLAG_NPC);
    AddMime();
    EXPECT_EQ(city.mBlocks.size(), before + 61 + 8);
    EXPECT_FALSE(later->IsDead());
}

TEST_F(MimeTest, ACityWithoutABlockStyleGetsNoBlocks)
{
    // With no block style the average block width is 0, so no block can be made and the arena ends
    // where the next block would have gone.
    ASSERT_EQ(city.GetAverageBlockWidth(), 0);
    MimeBoss* mime = AddMime();
    EXPECT_TRUE(city.mBlocks.empty());
    EXPECT_EQ(mime->mArenaEndX, city.mNextBlockX);
}

// ---------------------------------------------------------------------------
// Parts and the frame of a tick

TEST_F(MimeTest, TheTreadsStandOnTheirPlacementsAndShareTheBodysDamageLayerAndScale)
{
    LayStreet();
    MimeBoss* mime = AddMime();
    mime->SetPosXY(3000, 400);
    // UpdateParts is what moves the treads and launcher onto their placements; they do not follow
    // until it is called.
    mime->UpdateParts();
    const Vec2 origin = mime->GetOrigin();
    EXPECT_TRUE(IsAt(mime->mTreads[0]->GetPos(), 3000 + kInner.x - origin.x, 400 + kInner.y - origin.y));
    EXPECT_TRUE(IsAt(mime->mTreads[1]->GetPos(), 3000 + kOuter.x - origin.x, 400 + kOuter.y - origin.y));
    EXPECT_EQ(mime->mTreads[1]->mClassName, "treads");
    // Only the outer tread collides, so the boss meets the ground and walls through one tread.
    EXPECT_FALSE(mime->mTreads[0]->mCollidable) << "the inner tread is only drawn";
    EXPECT_TRUE(mime->mTreads[1]->mCollidable);
    EXPECT_TRUE(IsAt(mime->mLauncher->GetPos(), 3000 + kBackpack.x - origin.x, 400 + kBackpack.y - origin.y));

    // The aim is the face's placement, the position without it.
    EXPECT_TRUE(IsAt(mime->GetAimPos(), 3000 + kFace.x - origin.x, 400 + kFace.y - origin.y));
    // "faceparticle3" carries no face placement, so the aim falls back to the boss position.
    mime->PlayAnim("faceparticle3", false);
    EXPECT_TRUE(IsAt(mime->GetAimPos(), 3000, 400));

    mime->SetScale({ 0.5f, 0.75f });
    EXPECT_TRUE(IsAt(mime->mTreads[0]->GetScale(), 0.5f, 0.75f));
    // With a y scale of 0.75 the test expects a shock offset of (0, -150) and a shock scale of
    // 0.75.
    EXPECT_TRUE(IsAt(mime->GetShockOffset(), 0, -150));
    EXPECT_FLOAT_EQ(mime->GetShockScale(), 0.75f);

    // At 1000 of 4000 points the body and both treads hide "damage0" and show "damage2", one layer
    // shared by all three.
    mime->mHitPoints = 1000;
    mime->UpdateDamageLayers();
    for (GameObject* part : { static_cast<GameObject*>(mime), static_cast<GameObject*>(mime->mTreads[0]),
             static_cast<GameObject*>(mime->mTreads[1]) }) {
        EXPECT_FALSE(Shows(part, "damage0"));
        EXPECT_TRUE(Shows(part, "damage2"));
    }
}

TEST_F(MimeTest, FreezingTheFaceAloneSlowsBossAndTreadsUntilTheBossIsDying)
{
    LayStreet();
    MimeBoss* mime = AddMime();
    // Only the face is frozen, and the plain GameObject freeze is called; UpdateParts then copies
    // two seconds of freeze to the body and both treads along with the body's recovery.
    mime->mFace->GameObject::Freeze(2.0f);
    mime->UpdateParts();
    for (GameObject* part : { static_cast<GameObject*>(mime), static_cast<GameObject*>(mime->mTreads[0]),
             static_cast<GameObject*>(mime->mTreads[1]) })
        EXPECT_FLOAT_EQ(part->GetFreezeTime(), 2.0f);
    EXPECT_FLOAT_EQ(mime->mTreads[0]->GetFreezeRecovery(), mime->GetFreezeRecovery());

    // Once dying, UpdateParts clears the freeze instead of copying it.
    mime->mState = MimeBoss::STATE_DYING;
    mime->UpdateParts();
    EXPECT_FLOAT_EQ(mime->GetFreezeTime(), 0.0f);
    EXPECT_FLOAT_EQ(mime->mTreads[1]->GetFreezeTime(), 0.0f);
}

TEST_F(MimeTest, OnlyTheFaceIsHurtAndTheBaguetteCollidesWithTheBodysShapeButIgnoresHits)
{
    MimeBoss* mime = FightingMime();
    GameObject* head = Attacker();
    // A hit on the body itself does nothing; the face takes the hit and its loss shows on the
    // boss, 4000 - 300 = 3700 on both.
    mime->TakeHit(head, 300, 0, 0);
    EXPECT_EQ(mime->GetHitPoints(), 4000);
    mime->mFace->TakeHit(head, 300, 0, 0);
    EXPECT_EQ(mime->GetHitPoints(), 3700);
    EXPECT_EQ(mime->mFace->GetHitPoints(), 3700);

    // The baguette ignores hits and keeps its 100 points; it borrows the body's anim and collides
    // with its "baguette_collision" shape of four points.
    mime->mBaguette->TakeHit(head, 300, 0, 0);
    EXPECT_EQ(mime->mBaguette->GetHitPoints(), 100);
    EXPECT_STREQ(mime->mBaguette->GetCollisionName(), "baguette_collision");
    EXPECT_EQ(mime->mBaguette->GetAnim(), mime->GetAnim());
    std::vector<Vec2> points;
    Matrix3 placement;
    ASSERT_TRUE(mime->mBaguette->GetAnimShape("baguette_collision", &points, &placement));
    EXPECT_EQ(points.size(), 4u);
}

TEST_F(MimeTest, TheTreadsAreFreedInEveryPath)
{
    LayStreet();
    // Destroyed before it reveals itself: the boss still holds them.
    MimeBoss* early = AddMime();
    // Killed before revealing, so the boss still holds its treads when it is removed.
    early->SetDead(true);
    world.Update(2);
    // After Revealing the board owns them; the boss leaving sets them dead.
    MimeBoss* revealed = AddMime();
    AddPlayer(1000);
    // Revealing puts the treads on the board, which then owns them; the two are gone once the boss
    // dies and the world updates twice.
    revealed->mState = MimeBoss::STATE_REVEALING;
    revealed->Update();
    ASSERT_EQ(OnBoard<AppLib::MimeTreadsObject>().size(), 2u);
    revealed->SetDead(true);
    world.Update(2);
    EXPECT_TRUE(OnBoard<AppLib::MimeTreadsObject>().empty());
    // One never added, and one cleared with the board (ASan checks both).
    delete dynamic_cast<MimeBoss*>(AppLib::GetObjectFactory().CreateObjectByName("MimeBoss", true, false));
    // Left revealed at the end of the test, so its treads go when the board is cleared.
    MimeBoss* cleared = AddMime();
    cleared->mState = MimeBoss::STATE_REVEALING;
    cleared->Update();
}

// ---------------------------------------------------------------------------
// The face's shatter and the launcher's volley

TEST_F(MimeTest, TheFaceShattersIntoOnePieceForEachLabelWithAPlacementAllStartingUpward)
{
    MimeBoss* mime = FightingMime();
    // The face at (500, 300) and piece 0's placement at (-10, 30) give 500 - (-10) = 510 and 300 -
    // 30 = 270, plus the origin.
    mime->mFace->SetPosXY(500, 300);
    mime->mFace->Shatter();
    EXPECT_EQ(SoundCount(kShatterSound), 1);
    const std::vector<AppLib::Particle*> pieces = Particles(kPieceLayer);
    // Three pieces: "faceparticle3" has no placement and throws none.
    ASSERT_EQ(pieces.size(), 3u);
    // faceparticle0's placement lies left of the face: it flies right.
    const Vec2 origin = mime->mFace->GetOrigin();
    EXPECT_TRUE(IsAt(pieces[0]->GetPos(), 510 + origin.x, 270 + origin.y));
    // A piece's sideways speed points away from its placement, so pieces 0 and 2 fly in opposite
    // directions while every piece starts upward.
    EXPECT_GT(pieces[0]->mVelocity.x, 0);
    EXPECT_LT(pieces[2]->mVelocity.x, 0);
    for (AppLib::Particle* piece : pieces)
        EXPECT_LT(piece->mVelocity.y, 0);
    EXPECT_EQ(pieces[1]->GetAnim()->GetCurrentLabel(), "faceparticle1");
}

TEST_F(MimeTest, AFaceWhoseLabelsRunOutThrowsNoPieceFromTheLastLabelAgain)
{
    // Replacing the body anim before the boss is made leaves the face one piece label; a shatter
    // then yields exactly one piece.
    world.AddAnim("images/bosses/mimeboss/mimeboss.m5k",
        Labelled({ "IDLE", "faceparticle0" }, {}, { { "faceparticle0", { MarkerRecord("faceplacement", 0, 0) } } }));
    MimeBoss* mime = FightingMime();
    mime->mFace->Shatter();
    EXPECT_EQ(Particles(kPieceLayer).size(), 1u);
}

TEST_F(MimeTest, AVolleyPutsTwoZapMissilesOnTheirPointsAimedEitherSideOfTheHead)
{
    MimeBoss* mime = FightingMime();
    // The launcher must be on its backpack placement before firing, since the missiles start from
    // its world position.
    mime->UpdateParts();
    AppLib::MimeLauncher* launcher = mime->mLauncher;
    launcher->FireZapVolley();
    std::vector<ZapMissile*> missiles = OnBoard<ZapMissile>();
    ASSERT_EQ(missiles.size(), 2u);
    const Vec2 at = launcher->GetWorldPos();
    const Vec2 origin = launcher->GetOrigin();
    EXPECT_TRUE(IsAt(missiles[0]->GetPos(), at.x + kMissile1.x - origin.x, at.y + kMissile1.y - origin.y + 10));
    EXPECT_TRUE(IsAt(missiles[1]->GetPos(), at.x + kMissile2.x - origin.x, at.y + kMissile2.y - origin.y + 10));
    const float ground = static_cast<float>(city.GetGroundY()) - 70;
    // Both missiles aim 70 above the ground, the first 200 right of the player at x = 1000, the
    // second 200 left.
    EXPECT_TRUE(IsAt(missiles[0]->mTargetPos, 1000 + 200, ground));
    EXPECT_TRUE(IsAt(missiles[1]->mTargetPos, 1000 - 200, ground));

    // Without the points: fixed offsets from the launcher.
    launcher->SetAnim(nullptr);
    launcher->FireZapVolley();
    missiles = OnBoard<ZapMissile>();
    // The first two missiles are still on the board, so the second pair are the third and fourth
    // found.
    ASSERT_EQ(missiles.size(), 4u);
    const Vec2 pos = launcher->GetPos();
    EXPECT_TRUE(IsAt(missiles[2]->GetPos(), pos.x + 40, pos.y - 100));
    EXPECT_TRUE(IsAt(missiles[3]->GetPos(), pos.x + 20, pos.y - 100));
}

// ---------------------------------------------------------------------------
// The zap missile

class ZapMissileTest : public MimeTest {
protected:
    ZapMissile* AddZap(float x, float y)
    {
        auto* zap = dynamic_cast<ZapMissile*>(AppLib::GetObjectFactory().CreateObjectByName("zapmissile", true, false));
        EXPECT_NE(zap, nullptr);
        zap->SetPosXY(x, y);
        // The target is the missile's own spot, so a missile made here is already at its target
        // height.
        zap->mTargetPos = { x, y };
        city.AddObject(zap, true);
        return zap;
    }
    // A limb of the player: shockable and alive, hitting enemies.
    ProbeObject* Limb()
    {
        auto* limb = new ProbeObject();
        // A limb that can be shocked, can hit enemies and has ten points, as the missile's hit
        // rules need.
        limb->mFlags |= GameObject::FLAG_LIMB | GameObject::FLAG_SHOCKABLE;
        limb->SetDamageFlags(GameObject::FLAG_ENEMY);
        limb->SetHitPoints(10);
        city.AddObject(limb, true);
        return limb;
    }
    static int ShocksOn(GameObject& victim)
    {
        int count = 0;
        // Counts the JellyShock children on the victim, the visible jolt that a shock adds.
        for (GameObject* child : victim.mChildren)
            count += dynamic_cast<AppLib::JellyShock*>(child) ? 1 : 0;
        return count;
    }
};

TEST_F(ZapMissileTest, ItHasNoBullseyeAndLandsOnTheGroundInsteadOfExploding)
{
    AddPlayer(500);
    ZapMissile* zap = AddZap(500, 400);
    // A zap missile gets no target marker, starts with 200 points and speed 6, is shockable, is
    // not an enemy shot and starts unturned.
    EXPECT_EQ(zap->mTargetMarker, nullptr);
    EXPECT_EQ(zap->GetHitPoints(), 200);
    EXPECT_FLOAT_EQ(zap->GetSpeed(), 6.0f);
    EXPECT_TRUE(zap->mFlags & GameObject::FLAG_SHOCKABLE);
    EXPECT_FALSE(zap->mFlags & GameObject::FLAG_ENEMY_SHOT);
    EXPECT_EQ(zap->GetAngle(), 0.0f);
    zap->mState = ZapMissile::STATE_DIVING;
    // Diving and 20 below its target height of 400, it lands: it stays alive, stops and plays
    // "landing".
    zap->SetPosXY(500, 420);
    zap->mOnScreen = true;
    zap->Update();
    EXPECT_EQ(zap->mState, ZapMissile::STATE_LANDED);
    EXPECT_FALSE(zap->IsDead());
    EXPECT_EQ(zap->GetSpeed(), 0.0f);
    EXPECT_EQ(Label(zap), "landing");
    // When "landing" ends the missile settles into a looping anim.
    zap->AnimDone(zap->GetAnim());
    EXPECT_TRUE(zap->GetAnim()->IsLooping());

    // Off screen, a landed one goes without loot.
    zap->mOnScreen = false;
    city.mCameraPos.x = 5000;
    zap->Update();
    EXPECT_TRUE(zap->IsDead());
    EXPECT_TRUE(zap->mLootKinds.empty());
}

TEST_F(ZapMissileTest, ABuildingItTouchesLandsItAtItsTargetHeight)
{
    ZapMissile* zap = AddZap(500, 100);
    zap->mTargetPos = { 500, 420 };
    GameObject building;
    building.mFlags = GameObject::FLAG_WALL;
    AppLib::Contact contact;
    // Only the wall flag is set on the building, and touching it lands the missile at its target
    // height, from y = 100 down to 420.
    contact.other = &building;
    zap->OnCollide(contact);
    EXPECT_EQ(zap->mState, ZapMissile::STATE_LANDED);
    EXPECT_FLOAT_EQ(zap->GetPos().y, 420);
}

TEST_F(ZapMissileTest, ALimbStrikingItIsShockedWithAJoltAndKeepsTheLongerShock)
{
    AddPlayer(500);
    ZapMissile* zap = AddZap(900, 400);
    ProbeObject* limb = Limb();
    // A limb's hit shocks the limb for 200/60, about 3.33 seconds, adds one jolt and takes its 50
    // damage from the missile, 200 to 150.
    zap->TakeHit(limb, 50, 0, 0);
    EXPECT_NEAR(limb->GetShockTime(), 200.0f / 60.0f, 1e-4f);
    EXPECT_EQ(ShocksOn(*limb), 1);
    EXPECT_EQ(zap->GetHitPoints(), 150);
    ProbeObject* other = Limb();
    // A limb already shocked for nine seconds keeps its own longer shock when it strikes.
    other->ShockFor(9.0f);
    zap->TakeHit(other, 50, 0, 0);
    EXPECT_FLOAT_EQ(other->GetShockTime(), 9.0f) << "the longer shock kept";
}

TEST_F(ZapMissileTest, TheHeadDestroysItAtOnceAndOnlyAShockWithASourceDoes)
{
    TestPlayer* head = AddPlayer(500);
    ZapMissile* zap = AddZap(900, 400);
    // The player's own hit destroys the missile at once, even for one point of damage, and leaves
    // it at 0 points.
    zap->TakeHit(head, 1, 0, 0);
    EXPECT_TRUE(zap->IsDead());
    EXPECT_EQ(zap->GetHitPoints(), 0);

    ZapMissile* unharmed = AddZap(900, 400);
    // A shock with no source leaves the missile whole; one with a source kills it and shocks the
    // source back.
    unharmed->Shock(1.0f, nullptr);
    EXPECT_EQ(unharmed->GetHitPoints(), 200);
    EXPECT_FALSE(unharmed->IsKilled());
    ProbeObject* source = Limb();
    unharmed->Shock(0.1f, source);
    EXPECT_TRUE(unharmed->IsKilled());
    EXPECT_EQ(ShocksOn(*source), 1) << "the source is shocked back";
}

// ---------------------------------------------------------------------------
// The entrance

TEST_F(MimeTest, ItPeeksAfterASecondOnScreenDucksNearTheHeadAndWaitsHiddenAtItsStart)
{
    LayStreet();
    MimeBoss* mime = AddMime();
    TestPlayer* head = AddPlayer(0);
    // A fresh boss stands at its start, 1.5 W before the level end, on the ground.
    EXPECT_TRUE(IsAt(mime->GetPos(), 2816, 860));
    // Off screen with 0.9 s counted, the count goes back to zero, so the peek needs a whole
    // unbroken second on screen.
    mime->mOnScreen = false;
    mime->mStateTimer = 0.9f;
    city.mCameraPos.x = -5000;
    mime->Update();
    EXPECT_EQ(mime->mStateTimer, 0.0f) << "leaving the screen resets the second";
    city.mCameraPos.x = 2816;
    int ticks = 0;
    for (; ticks < 200 && mime->mState == MimeBoss::STATE_PEEK_HIDDEN; ++ticks)
        mime->Update();
    EXPECT_NEAR(ticks, 102, 1) << "a whole second counted from the first tick seen on screen";
    EXPECT_EQ(mime->mState, MimeBoss::STATE_PEEK_UP);
    EXPECT_EQ(Label(mime), "peak up");
    mime->Update();
    EXPECT_EQ(mime->mState, MimeBoss::STATE_PEEK_UP);
    // The player 0.27 W left of the boss makes it duck.
    head->SetPosXY(2816 - 0.27f * kWidth, 300);
    mime->Update();
    EXPECT_EQ(mime->mState, MimeBoss::STATE_PEEK_DOWN);
    EXPECT_EQ(Label(mime), "peak down");
    // Just over one second off screen after ducking sends it back to wait, hidden at its start and
    // at its normal depth.
    mime->mOffScreenTime = 1.01f;
    mime->Update();
    EXPECT_EQ(mime->mState, MimeBoss::STATE_WAITING);
    EXPECT_FALSE(mime->mVisible);
    EXPECT_TRUE(IsAt(mime->GetPos(), mime->mStartPos.x, mime->mStartPos.y));
    EXPECT_EQ(mime->GetZOrder(), mime->mNormalZOrder);
}

TEST_F(MimeTest, ItWaitsForTheLevelsLastMembersThenApproachesAnnouncesItselfAndBacksIn)
{
    LayStreet();
    MimeBoss* mime = AddMime();
    city.mLevelEndX = 30000;
    // The start is kept 1.5 W before the level end, as adding the boss set it.
    mime->mStartPos.x = 30000 - 1.5f * kWidth;
    TestPlayer* head = AddPlayer(1000);
    mime->mState = MimeBoss::STATE_WAITING;
    mime->SetPosXY(mime->mStartPos.x, mime->mStartPos.y);
    // With three level members active the entry clock stands; at two it counts down.
    city.mActiveLevelMemberCount = 3;
    const float timer = mime->mEntryTimer;
    mime->Update();
    EXPECT_EQ(mime->mEntryTimer, timer) << "stands with more than two members";
    city.mActiveLevelMemberCount = 2;
    mime->Update();
    EXPECT_LT(mime->mEntryTimer, timer);
    EXPECT_EQ(mime->mState, MimeBoss::STATE_WAITING) << "the head is far";
    // One pixel inside 2 W of the player the boss starts approaching.
    head->SetPosXY(mime->GetPos().x - 2 * kWidth + 1, 300);
    mime->Update();
    ASSERT_EQ(mime->mState, MimeBoss::STATE_APPROACHING);

    // Two screens ahead of the head, never past the end less 3 W.
    head->SetPosXY(1000, 300);
    city.mActiveWaveMemberCount = 1;
    mime->Update();
    // The end less 3 W is int(30000 - 3072) = 26928, so min(26928, 1000 + 2048) puts the boss at
    // 3048.
    const float endX = static_cast<float>(static_cast<int>(city.mLevelEndX - 3 * kWidth));
    EXPECT_FLOAT_EQ(mime->GetPos().x, std::min(endX, 1000 + 2 * kWidth));
    EXPECT_TRUE(city.mStopSpawning);
    EXPECT_FLOAT_EQ(mime->mStateTimer, 4.0f) << "the wave runs, the head is far";
    // An NPC one W ahead of the player, which the reveal clears.
    GameObject* npc = AddFlagged(1000 + kWidth, GameObject::GAMEFLAG_NPC);
    // With the wave empty the four-second count runs down.
    city.mActiveWaveMemberCount = 0;
    int ticks = 0;
    for (; ticks < 500 && mime->mState == MimeBoss::STATE_APPROACHING; ++ticks)
        mime->Update();
    EXPECT_NEAR(ticks, 401, 1) << "4 s, then the banner";
    ASSERT_EQ(mime->mState, MimeBoss::STATE_REVEALING);
    // The reveal puts the boss 1.25 W = 1280 ahead of the player, at 2280.
    EXPECT_FLOAT_EQ(mime->GetPos().x, 1000 + 1.25f * kWidth);
    mime->Update();
    ASSERT_EQ(mime->mState, MimeBoss::STATE_REVERSING) << "Revealing lasts one tick";
    EXPECT_EQ(OnBoard<AppLib::BossWarningUI>().size(), 1u);
    EXPECT_TRUE(npc->IsDead());
    EXPECT_TRUE(mime->mVisible);
    EXPECT_TRUE(mime->mTreadsOnBoard);
    EXPECT_EQ(mime->mTreads[1]->mBoard, &city);
    // Reversing drives backward, toward the player, with the treads on "reverse drive".
    EXPECT_LT(mime->GetTargetSpeed(), 0.0f);
    EXPECT_EQ(Label(mime->mTreads[0]), "reverse drive");

    // Backing in until within 0.4 W of the head: the title and the marker.
    mime->SetPosXY(1000 + 0.39f * kWidth, mime->GetPos().y);
    city.mCameraPos.x = 1000;
    mime->Update();
    mime->Update();
    ASSERT_EQ(mime->mState, MimeBoss::STATE_TARGETING);
    EXPECT_EQ(city.mBossId, mime->mId);
    EXPECT_TRUE(mime->mTarget->mVisible);
    EXPECT_EQ(Label(mime->mTreads[1]), "IDLE");
    // Each blink of the target that ends counts once; the third ends targeting, starts the fight
    // and hides the target.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mime->mState, MimeBoss::STATE_TARGETING) << i;
        mime->AnimDone(mime->mTarget->GetAnim());
    }
    EXPECT_EQ(mime->mState, MimeBoss::STATE_FIGHTING);
    EXPECT_FALSE(mime->mTarget->mVisible);
}

TEST_F(MimeTest, WhileShockedNoStateRunsButThePartsKeepTheirPlaces)
{
    MimeBoss* mime = FightingMime();
    // While shocked the calm clock does not run, yet the treads still follow the boss to its new
    // spot.
    mime->mShockTime = 1.0f;
    const float calm = mime->mCalmTime;
    mime->SetPosXY(1400, 400);
    mime->Update();
    EXPECT_EQ(mime->mCalmTime, calm);
    const Vec2 origin = mime->GetOrigin();
    EXPECT_TRUE(IsAt(mime->mTreads[1]->GetPos(), 1400 + kOuter.x - origin.x, 400 + kOuter.y - origin.y));
}

// ---------------------------------------------------------------------------
// The fight

TEST_F(MimeTest, NeverHitItAttacksAfterTenSecondsHitItGesturesUntilItsFirstDamageLevel)
{
    MimeBoss* mime = FightingMime();
    // At 0.01 s a tick, 990 ticks fall short of ten seconds; twenty more cross them.
    for (int i = 0; i < 990; ++i)
        mime->Update();
    EXPECT_FALSE(mime->mAttacksEnabled);
    for (int i = 0; i < 20; ++i)
        mime->Update();
    EXPECT_TRUE(mime->mAttacksEnabled);

    MimeBoss* provoked = MimeAt(1300);
    provoked->mFace->TakeHit(Attacker(), 100, 0, 0);
    // Once hit, a nearly spent gesture clock makes the boss busy with one of its three gestures
    // within three ticks.
    provoked->mGestureTimer = 0.001f;
    for (int i = 0; i < 3 && !provoked->mBusy; ++i)
        provoked->Update();
    EXPECT_TRUE(provoked->mBusy);
    const std::string gesture = Label(provoked);
    EXPECT_TRUE(gesture == "tug" || gesture == "bow" || gesture == "wall") << gesture;
    // 1100 more ticks pass without attacks, since 100 damage is short of its first damage level.
    for (int i = 0; i < 1100; ++i)
        provoked->Update();
    EXPECT_FALSE(provoked->mAttacksEnabled);
}

TEST_F(MimeTest, AfterShootcloseTheFaceStaysOutFourSecondsThenRetracts)
{
    MimeBoss* mime = FightingMime();
    mime->mAttacksEnabled = true;
    mime->mAttackTimer = 0.001f;
    mime->Update();
    EXPECT_EQ(Label(mime), "shootclose");
    EXPECT_TRUE(mime->mBusy);
    // A few ticks after "shootclose" the face timer is set to about four seconds and the boss
    // stays busy.
    for (int i = 0; i < 10 && mime->mFaceOpenTimer <= 0; ++i)
        mime->Update();
    EXPECT_NEAR(mime->mFaceOpenTimer, 4.0f, 0.011f);
    EXPECT_TRUE(mime->mBusy);
    const float drive = mime->mDriveTimer;
    // The drive clock stays put while the face is out, then "faceretract" plays; its end frees the
    // boss and returns it to "idle".
    for (int i = 0; i < 401 && mime->mFaceOpenTimer > 0; ++i)
        mime->Update();
    EXPECT_EQ(mime->mDriveTimer, drive) << "no decision while the face is out";
    EXPECT_EQ(Label(mime), "faceretract");
    mime->AnimDone(mime->GetAnim());
    EXPECT_FALSE(mime->mBusy);
    EXPECT_EQ(Label(mime), "idle");
}

TEST_F(MimeTest, ItDrivesAwayInBurstsStopsFarAheadOfTheHeadAndAtTheArenasEnd)
{
    MimeBoss* mime = FightingMime();
    mime->mDriveTimer = 0.001f;
    // A spent drive clock starts a forward burst on "DRIVE" and sets a new clock between 100/60
    // and 500/60 seconds.
    mime->Update();
    EXPECT_GT(mime->GetTargetSpeed(), 0);
    EXPECT_EQ(Label(mime->mTreads[0]), "DRIVE");
    EXPECT_GE(mime->mDriveTimer, 100.0f / 60 - 0.01f);
    EXPECT_LE(mime->mDriveTimer, 500.0f / 60);
    // 551 pixels ahead of the player it stops and the treads go back to "IDLE".
    mime->SetPosXY(1000 + 551, mime->GetPos().y);
    mime->Update();
    EXPECT_EQ(mime->GetTargetSpeed(), 0) << "far ahead of the head";
    EXPECT_EQ(Label(mime->mTreads[1]), "IDLE");
    mime->SetTargetSpeed(1);
    // At the arena's end it stops even when asked to drive.
    mime->SetPosXY(static_cast<float>(mime->mArenaEndX), mime->GetPos().y);
    mime->Update();
    EXPECT_EQ(mime->GetTargetSpeed(), 0);
}

TEST_F(MimeTest, PhasesFollowTheHitPointsAndPhaseTwoOpensWithTheBaguette)
{
    MimeBoss* mime = FightingMime();
    const struct {
        int hitPoints;
        int phase;
    } cases[] = { { 2666, 0 }, { 2665, 1 }, { 1333, 1 }, { 1332, 2 } };
    for (const auto& c : cases) {
        mime->mHitPoints = c.hitPoints;
        mime->Update();
        EXPECT_EQ(mime->mPhase, c.phase) << c.hitPoints;
    }
    mime->mAttacksEnabled = true;
    mime->mAttackTimer = 0.001f;
    mime->Update();
    // The first attack in phase 2 is the baguette, used once and followed by a wait of at least
    // 900/60 = 15 seconds.
    EXPECT_EQ(Label(mime), "baguette");
    EXPECT_TRUE(mime->mBaguetteUsed);
    EXPECT_GE(mime->mAttackTimer, 900.0f / 60 - 0.02f);

    // The hard game type, read when the boss is made, sets mHard; its next attack wait is at most
    // 600/60 = 10 seconds, half the normal.
    world.app->mGameType = "hard";
    MimeBoss* hard = MimeAt(1300);
    EXPECT_TRUE(hard->mHard);
    hard->mAttackTimer = 0.001f;
    hard->mAttacksEnabled = true;
    hard->UpdateAttacks();
    EXPECT_LE(hard->mAttackTimer, 600.0f / 60) << "halved";
}

TEST_F(MimeTest, TheLaunchClockStandsWithThreeZapMissilesAndLaunchesOncePerPass)
{
    MimeBoss* mime = FightingMime();
    mime->mPhase = 1;
    for (int i = 0; i < 3; ++i) {
        auto* zap = new ZapMissile();
        zap->SetPosXY(3000, 100);
        city.AddObject(zap, true);
    }
    // With three zap missiles on the board the launch clock stands and the count is kept.
    mime->mLaunchTimer = 1.0f;
    mime->UpdateAttacks();
    EXPECT_EQ(mime->mZapMissileCount, 3);
    EXPECT_FLOAT_EQ(mime->mLaunchTimer, 1.0f);
    for (ZapMissile* zap : OnBoard<ZapMissile>())
        zap->SetDead(true);
    world.Update(2);
    // Just past 50/60 seconds on the clock, with no missiles left, one pass starts the launch.
    mime->mLaunchTimer = 50.0f / 60 + 0.005f;
    mime->UpdateAttacks();
    EXPECT_EQ(mime->mLauncher->mState, AppLib::CrabLauncher::STATE_LAUNCHING);
    EXPECT_EQ(Label(mime->mLauncher), "launch");
    // Set back to armed, the launcher is not launched again in the same pass.
    mime->mLauncher->mState = AppLib::CrabLauncher::STATE_ARMED;
    mime->UpdateAttacks();
    EXPECT_EQ(mime->mLauncher->mState, AppLib::CrabLauncher::STATE_ARMED) << "once per pass";
}

TEST_F(MimeTest, PlanesAreCloakedOneInThreeAndHeavierInHardMode)
{
    MimeBoss* mime = FightingMime();
    const struct {
        bool hard;
        int phase;
        const char* plain;
        const char* cloaked;
    } cases[] = {
        { false, 2, "plane", "cloakedplane" },
        { true, 1, "plane", "cloakedheavyplane" },
        { true, 2, "heavyplane", "cloakedheavyplane" },
    };
    for (const auto& c : cases) {
        mime->mHard = c.hard;
        mime->mPhase = c.phase;
        std::map<std::string, int> drawn;
        // Over 300 draws, about 100 are cloaked and 200 plain, each within 30, and no third kind
        // appears.
        for (int i = 0; i < 300; ++i)
            ++drawn[mime->ChoosePlane()];
        EXPECT_EQ(drawn.size(), 2u) << c.hard << c.phase;
        EXPECT_NEAR(drawn[c.cloaked], 100, 30) << c.hard << c.phase;
        EXPECT_NEAR(drawn[c.plain], 200, 30) << c.hard << c.phase;
    }
}

// ---------------------------------------------------------------------------
// Hits

TEST_F(MimeTest, RefusedEmptyAndDyingHitsAreDroppedInvulnerableOnesSoundBlocked)
{
    MimeBoss* mime = FightingMime();
    ProbeObject stranger;
    // A stranger with no damage flags is refused and a hit of zero is dropped, leaving all 4000
    // points.
    mime->TakePartHit(&stranger, 100, 0, 0);
    mime->TakePartHit(city.mPlayer, 0, 0, 0);
    EXPECT_EQ(mime->GetHitPoints(), 4000);
    mime->mInvulnerable = true;
    // An invulnerable boss sounds blocked once and loses nothing.
    mime->TakePartHit(city.mPlayer, 100, 0, 0);
    EXPECT_EQ(SoundCount(kBlockedSound), 1);
    EXPECT_EQ(mime->GetHitPoints(), 4000);
    mime->mInvulnerable = false;
    mime->mState = MimeBoss::STATE_DYING;
    // A dying boss drops the hit without any get-hit sound.
    mime->TakePartHit(city.mPlayer, 100, 0, 0);
    EXPECT_EQ(mime->GetHitPoints(), 4000);
    EXPECT_EQ(SoundCount(kGetHitSound), 0);
}

TEST_F(MimeTest, TheFirstDamageLevelShattersTheFaceArmsTheLauncherAndLetsTheAttacksLoose)
{
    const struct {
        int damage;
        int level;
        bool shattered;
    } cases[] = { { 1400, 1, true }, { 2800, 2, false } };
    LayStreet();
    AddPlayer(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        MimeBoss* mime = MimeAt(1300);
        const size_t pieces = Particles(kPieceLayer).size();
        const int getHits = SoundCount(kGetHitSound);
        mime->TakePartHit(Attacker(), c.damage, 0, 0);
        EXPECT_EQ(mime->mLastDamageLevel, c.level);
        EXPECT_EQ(Particles(kPieceLayer).size() > pieces, c.shattered);
        // The launcher leaves its unarmed state only in the case where the face shattered.
        EXPECT_EQ(mime->mLauncher->mState != AppLib::CrabLauncher::STATE_UNARMED, c.shattered);
        EXPECT_TRUE(mime->mAttacksEnabled);
        EXPECT_EQ(mime->mPendingExplosions.size(), 4u);
        EXPECT_EQ(mime->mHitsTaken, 1);
        EXPECT_EQ(SoundCount(kGetHitSound), getHits + 1) << "the base's hit sound, none of its own";
        EXPECT_TRUE(Shows(mime, "damage" + std::to_string(c.level)));
        // Each boss is killed and removed before the next case makes a fresh one.
        mime->SetDead(true);
        world.Update(2);
    }
}

TEST_F(MimeTest, OtherHitsSoundAndTheKillingHitIsNotCounted)
{
    MimeBoss* mime = FightingMime();
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    mime->TakePartHit(&attacker, 100, 0, 0);
    // An ordinary hit sounds twice, the base's get-hit and the boss's own.
    EXPECT_EQ(SoundCount(kGetHitSound), 2) << "the base's and its own";
    ProbeObject killer;
    killer.SetDamageFlags(GameObject::FLAG_ENEMY);
    // 5000 damage kills: it is left out of the hit count and raises no damage level.
    mime->TakePartHit(&killer, 5000, 0, 0);
    EXPECT_EQ(mime->mHitsTaken, 1);
    EXPECT_EQ(mime->mLastDamageLevel, 0);
    EXPECT_EQ(mime->mState, MimeBoss::STATE_DYING);
}

// ---------------------------------------------------------------------------
// The death

TEST_F(MimeTest, TheDeathHoldsTheHeadTheOverlayFollowsAndTheBlastRollsTheWaveBack)
{
    MimeBoss* mime = FightingMime();
    TestPlayer* head = static_cast<TestPlayer*>(city.mPlayer);
    // The boss is named the city's boss so the test can see the death clear it.
    city.SetBoss(mime->mId);
    world.app->mProfile->SetWaveNum(30);
    ProbeObject killer;
    killer.SetDamageFlags(GameObject::FLAG_ENEMY);
    mime->TakePartHit(&killer, 5000, 0, 0);
    ASSERT_EQ(mime->mState, MimeBoss::STATE_DYING);
    // The death holds the player invulnerable, stops the treads and queues ten explosions, with
    // the boss still alive.
    EXPECT_TRUE(head->IsInvulnerable());
    EXPECT_EQ(city.mBossId, -1);
    EXPECT_TRUE(mime->mTreads[0]->GetAnim()->IsStopped());
    EXPECT_EQ(mime->mPendingExplosions.size(), 10u);
    EXPECT_FALSE(mime->IsDead());
    // "preexplode" moves it to exploding and puts the megasplosion on the board.
    mime->AnimEvent(mime->GetAnim(), "preexplode");
    EXPECT_EQ(mime->mState, MimeBoss::STATE_EXPLODING);
    ASSERT_NE(mime->mMegasplosion, nullptr);
    EXPECT_EQ(mime->mMegasplosion->mBoard, &city);

    // The blast ends the death: the player can be hurt again, the wave number rolls back from 30
    // to 19 and the boss stops being a level member.
    mime->DeathBlast();
    EXPECT_EQ(mime->mState, MimeBoss::STATE_DEAD);
    EXPECT_FALSE(head->IsInvulnerable());
    EXPECT_EQ(world.app->mProfile->GetWaveNum(), 19);
    EXPECT_FALSE(mime->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    EXPECT_FALSE(mime->mVisible);
    EXPECT_EQ(Particles(35).size(), 2u) << "the chunks of \"explode\"";
    EXPECT_TRUE(IsAt(city.mWinPoint, mime->GetWorldPos().x, mime->GetWorldPos().y));
}

TEST_F(MimeTest, TheWaveNumberNeverRollsBelowZero)
{
    MimeBoss* mime = FightingMime();
    world.app->mProfile->SetWaveNum(11);
    // From wave 11 the roll-back reaches exactly 0.
    mime->DeathBlast();
    EXPECT_EQ(world.app->mProfile->GetWaveNum(), 0);
}

TEST_F(MimeTest, ADeathCutShortEndsTheHeadsInvulnerability)
{
    // The body anim without "preexplode" is registered before the boss is made, so its death never
    // fires that event.
    world.AddAnim("images/bosses/mimeboss/mimeboss.m5k", BodyAnim(false));
    MimeBoss* mime = FightingMime();
    ProbeObject killer;
    killer.SetDamageFlags(GameObject::FLAG_ENEMY);
    mime->TakePartHit(&killer, 5000, 0, 0);
    EXPECT_TRUE(city.mPlayer->IsInvulnerable());
    // Ticks until "death" stops, then one more, which ends the player's invulnerability while the
    // boss stays dying.
    for (int i = 0; i < 20 && !mime->GetAnim()->IsStopped(); ++i)
        mime->Update();
    mime->Update();
    EXPECT_EQ(mime->mState, MimeBoss::STATE_DYING);
    EXPECT_FALSE(city.mPlayer->IsInvulnerable()) << "\"death\" ended without \"preexplode\"";

    // An overlay gone without "explode".
    MimeBoss* other = AddMime();
    other->mState = MimeBoss::STATE_DYING;
    city.mPlayer->SetInvulnerable(true);
    // This boss is made to hold the player invulnerable while exploding, as a real death would.
    other->mHoldsPlayerInvulnerable = true;
    other->mState = MimeBoss::STATE_EXPLODING;
    // Deleting the megasplosion leaves the boss's pointer null, as asserted; the next update then
    // ends the player's invulnerability.
    delete other->mMegasplosion;
    ASSERT_EQ(other->mMegasplosion, nullptr);
    other->Update();
    EXPECT_FALSE(city.mPlayer->IsInvulnerable());
}

} // namespace
