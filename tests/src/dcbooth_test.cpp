// The first city level with its checkpoint booth: the street's start
// cleared and the booth placed, the booth's trigger, the board standing
// still while the cutscene plays, the end (natural or skipped) with the
// smashed booth and its running guard, a cutscene seen before, removal, and
// the cutscene's debris.

#include "src/dcbooth.h"

#include "src/dcguard.h"
#include "src/games/dccutscene.h"
#include "src/games/dcfirstcitygame.h"
#include "src/playerprofile.h"
#include "games/city_fixture.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DCBooth;
using AppLib::DCCutscene;
using AppLib::DCFirstCityGame;
using AppLib::GameObject;

// The cutscene's path as the booth loads it and as the profile records it once seen.
constexpr const char* kCutscene = "images/cutscenes/DC_cutscene.swf";
// The two points of the cutscene's "particles" object.
const Vec2 kDebrisFrom { 100.0f, 300.0f };
const Vec2 kDebrisTo { 500.0f, 340.0f };

// The first city level on a city world, with the booth's, the guard's and
// the cutscene's anims built in code: the booth "idle" and "smashed"; the
// guard a runner whose parts are named as tinted parts ("legs", "body");
// the cutscene three frames (a picture; the "particles" outline of two
// points with the "smash" event, or as asked; a picture that ends), and
// the labels "particle0" to "particle7".
class BoothWorld : public CityWorld {
public:
    // The default debris points make a line from (100, 300) to (500, 340); the smash tests can
    // pass other points, or fewer.
    explicit BoothWorld(std::vector<Vec2> debrisPoints = { kDebrisFrom, kDebrisTo })
    {
        const std::vector<uint32_t> pixels(20 * 20, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 20, 20, false);
        // The booth's idle and smashed labels, and the guard's idle and run labels, each span two
        // frames built by Labelled.
        AddAnim("images/city/dc/checkpoint.m5k", Labelled({ "idle", "smashed" }));
        AddAnim("images/city/common/runner_guard.m5k", Labelled({ "idle", "run" }, true));
        AddAnim(kCutscene, CutsceneAnim(std::move(debrisPoints)));
        // The level is installed as the world's game, and tutorial keeps the typed pointer that
        // the tests use.
        tutorial = InstallGame(new DCFirstCityGame(app.get()));
        game = tutorial;
        tutorial->mLevelFolder = std::string(kCityFolder) + "/";
    }
    ~BoothWorld()
    {
        // The board is deleted first, then both pointers are cleared so that nothing later reaches
        // the freed level.
        DeleteBoard();
        tutorial = nullptr;
        game = nullptr;
    }

    std::unique_ptr<AnimLib::Anim> Labelled(const std::vector<std::string>& labels, bool parts = false)
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        for (const std::string& label : labels) {
            // Each label covers two frames: the picture, then a copy of that frame closed by an
            // end record; with parts, the picture is wrapped in a group named "legs".
            ranges[label] = { static_cast<uint16_t>(frames.size()), 2 };
            AnimLib::AnimFrame frame;
            if (parts) {
                frame.push_back(GroupStart("legs"));
                frame.push_back(ImageRecord(&picture, 0, 0));
                frame.push_back(GroupEnd());
            } else {
                frame.push_back(ImageRecord(&picture, 0, 0));
            }
            frames.push_back(frame);
            // push_back copied the frame, so the end record added here goes only into the second
            // frame.
            frame.push_back(EndRecord());
            frames.push_back(frame);
        }
        return MakeBakedTemplate(frames, ranges);
    }

    std::unique_ptr<AnimLib::Anim> CutsceneAnim(std::vector<Vec2> points)
    {
        // Frame 1 holds the "particles" shape and fires "smash", and frame 2 ends the play, so the
        // cutscene finishes after its three frames.
        std::vector<AnimLib::AnimFrame> frames = {
            { ImageRecord(&picture, 0, 0) },
            { ShapeRecord("particles", std::move(points)), EventRecord("smash") },
            { ImageRecord(&picture, 0, 0), EndRecord() },
        };
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        // Labels particle0 to particle7 follow as frames 3 to 10, one frame each and each ending.
        for (int i = 0; i < 8; ++i) {
            ranges["particle" + std::to_string(i)] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ ImageRecord(&picture, 0, 0), EndRecord() });
        }
        return MakeBakedTemplate(frames, ranges);
    }

    Image picture { device };
    DCFirstCityGame* tutorial = nullptr;
};

class BoothTest : public ::testing::Test {
protected:
    BoothTest()
    {
        // The head is the level's player, alive with 60 hit points, in a game already set to
        // playing.
        head->SetHitPoints(60);
        game.mPlayer = head;
        game.AddObject(head, true);
        game.mGameState = AppLib::BaseGame::STATE_PLAYING;
    }

    // A booth made by name at 0.6 of the width on the ground line, as the
    // level places it.
    DCBooth* AddBooth()
    {
        // The booth is made by name through the factory, as the level does; if the cast fails,
        // null is returned.
        auto* booth = dynamic_cast<DCBooth*>(AppLib::GetObjectFactory().CreateObjectByName("DCBooth", true, false));
        if (!booth)
            return nullptr;
        // 0.6 of a 1024-wide screen is 614.4, placed on the ground line.
        booth->SetPosXY(614.4f, static_cast<float>(game.GetGroundY()));
        game.AddObject(booth, true);
        // mBoothId links the level to this booth.
        game.mBoothId = booth->mId;
        return booth;
    }

    // A clearable object at the x.
    ProbeObject* AddClearable(float x)
    {
        auto* object = new ProbeObject();
        // Only objects carrying FLAG_CLEARABLE are swept by the level and the booth.
        object->mFlags |= GameObject::FLAG_CLEARABLE;
        object->SetPosXY(x, 500.0f);
        game.AddObject(object, true);
        return object;
    }

    std::vector<AppLib::DCGuard*> Guards()
    {
        std::vector<AppLib::DCGuard*> guards;
        // Guards are found by type among all the level's objects.
        for (GameObject* object : game.mObjects) {
            if (auto* guard = dynamic_cast<AppLib::DCGuard*>(object))
                guards.push_back(guard);
        }
        return guards;
    }

    BoothWorld world;
    // game refers into world, which is declared first and so built first.
    DCFirstCityGame& game = *world.tutorial;
    // The head is added to the level in the constructor and is not deleted by the fixture.
    TestPlayer* head = new TestPlayer();
};

TEST_F(BoothTest, TheLevelClearsPeopleAndTheFirstScreenAndPlacesTheBoothTheBoothClearsOnToOneAndAHalf)
{
    auto* person = dynamic_cast<AppLib::Person*>(AppLib::GetObjectFactory().CreateObjectByName("Person", false, false));
    ASSERT_NE(person, nullptr);
    // The level clears people wherever they stand; this one is far down the street at x 5000.
    person->SetPosXY(5000.0f, 590.0f);
    game.AddObject(person, true);
    // The clearable objects stand at 921.6, 1228.8 and 1638.4, which are 0.9, 1.2 and 1.6 screens
    // of 1024.
    ProbeObject* near = AddClearable(0.9f * 1024.0f);
    ProbeObject* middle = AddClearable(1.2f * 1024.0f);
    ProbeObject* far = AddClearable(1.6f * 1024.0f);
    ProbeObject* plain = new ProbeObject();
    plain->SetPosXY(100.0f, 500.0f);
    game.AddObject(plain, true);

    // Creating the level clears the first screen, up to 1024, so only near goes, and plain stays
    // because it has no flag.
    game.CreateLevelContent();
    EXPECT_TRUE(person->IsDead());
    EXPECT_TRUE(near->IsDead());
    EXPECT_FALSE(middle->IsDead());
    EXPECT_FALSE(far->IsDead());
    EXPECT_FALSE(plain->IsDead()) << "only clearable objects";
    DCBooth* booth = game.GetBooth();
    ASSERT_NE(booth, nullptr);
    EXPECT_FLOAT_EQ(booth->GetPos().x, 614.4f);
    EXPECT_FLOAT_EQ(booth->GetPos().y, static_cast<float>(game.GetGroundY()));
    EXPECT_EQ(booth->GetZOrder(), 32);
    ASSERT_NE(booth->mCutscene, nullptr);
    EXPECT_EQ(booth->mCutscene->mListener, booth);

    // BeginGame clears on to 1.5 screens, 1536, which takes middle at 1228.8 but not far at
    // 1638.4.
    booth->BeginGame();
    EXPECT_TRUE(middle->IsDead());
    EXPECT_FALSE(far->IsDead());
    EXPECT_FALSE(booth->IsDead());
}

TEST_F(BoothTest, TheHeadSetsTheCutsceneOffPast489Point4AndTheBoothWaitsWithSpawningStopped)
{
    struct Case {
        float headX;
        bool triggers;
    };
    // 489.4 is 125 short of the booth at 614.4; 489.0 stays below it, while 489.5 and 900 pass it.
    for (const Case c : { Case { 489.0f, false }, Case { 489.5f, true }, Case { 900.0f, true } }) {
        // Each case builds its own world, so a triggered cutscene or stopped spawning does not
        // carry into the next case.
        BoothWorld caseWorld;
        auto* player = new TestPlayer();
        player->SetHitPoints(60);
        player->SetPosXY(c.headX, 400.0f);
        player->SetAngle(1.0f);
        DCFirstCityGame& caseGame = *caseWorld.tutorial;
        caseGame.mPlayer = player;
        caseGame.AddObject(player, true);
        auto* booth = dynamic_cast<DCBooth*>(AppLib::GetObjectFactory().CreateObjectByName("DCBooth", true, false));
        booth->SetPosXY(614.4f, 590.0f);
        caseGame.AddObject(booth, true);
        caseGame.mBoothId = booth->mId;
        caseGame.mStopSpawning = false;
        booth->Update();
        // Spawning stops on the booth's update whether or not the cutscene starts.
        EXPECT_TRUE(caseGame.mStopSpawning) << c.headX;
        ASSERT_EQ(booth->mState == DCBooth::STATE_CUTSCENE, c.triggers) << c.headX;
        if (!c.triggers)
            continue;
        EXPECT_TRUE(caseGame.HasWidget(booth->mCutscene));
        EXPECT_EQ(caseWorld.app->mWidgetManager->mFocusWidget, booth->mCutscene);
        // The head is told to stop rolling once, and its angle is reset to 0 while the cutscene
        // shows.
        EXPECT_EQ(player->calls, std::vector<std::string> { "StopRolling" });
        EXPECT_EQ(player->GetAngle(), 0.0f);
    }
}

TEST_F(BoothTest, TheBoardStandsStillWhileTheCutscenePlaysAndItsEndSmashesTheBoothAndReleasesTheGuard)
{
    DCBooth* booth = AddBooth();
    ASSERT_NE(booth, nullptr);
    head->SetPosXY(600.0f, 400.0f);
    world.Update(1);
    ASSERT_EQ(booth->mState, DCBooth::STATE_CUTSCENE);
    const float gameTime = game.mGameTimeAccumulator;
    // A held mouse button on the board is set here to check that the cutscene's end releases it.
    game.MouseDown(10, 10, 1, 1);
    ASSERT_TRUE(game.mLeftMouseHeld);
    // The cutscene plays its three frames as a child widget, then ends.
    int updates = 0;
    // The cap of 500 ends the wait if the cutscene never finishes; meanwhile the game time must
    // not advance.
    while (booth->mState == DCBooth::STATE_CUTSCENE && updates < 500) {
        EXPECT_EQ(game.mGameTimeAccumulator, gameTime) << "no game step runs";
        world.Update(1);
        ++updates;
    }
    ASSERT_EQ(booth->mState, DCBooth::STATE_SMASHED);
    EXPECT_GT(updates, 2);
    EXPECT_EQ(booth->GetAnim()->GetCurrentLabel(), "smashed");
    // Once smashed, the booth drops from z 32 to 26.
    EXPECT_EQ(booth->GetZOrder(), 26);
    EXPECT_FALSE(game.HasWidget(booth->mCutscene));
    EXPECT_TRUE(booth->mCutscene->mDone);
    // The focus goes back to the board once the cutscene widget is removed.
    EXPECT_EQ(world.app->mWidgetManager->mFocusWidget, &game);
    EXPECT_FALSE(game.mLeftMouseHeld);
    EXPECT_TRUE(world.Profile().HasSeenCutscene(kCutscene));
    // Exactly one guard runs from the booth's x, male and with no tint colours.
    const std::vector<AppLib::DCGuard*> guards = Guards();
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0]->mState, AppLib::Person::STATE_RUNNING);
    EXPECT_TRUE(guards[0]->mPartColors.empty());
    EXPECT_EQ(guards[0]->mKind, AppLib::Person::KIND_MALE);
    EXPECT_FLOAT_EQ(guards[0]->GetPos().x, 614.4f);
    // Play goes on.
    world.Update(5);
    EXPECT_GT(game.mGameTimeAccumulator, gameTime);
}

TEST_F(BoothTest, SkippingEndsTheCutsceneTheSameWayAndTellsTheBoothOnce)
{
    DCBooth* booth = AddBooth();
    head->SetPosXY(600.0f, 400.0f);
    booth->Update();
    ASSERT_EQ(booth->mState, DCBooth::STATE_CUTSCENE);
    // Skipping ends the cutscene at once, without any update, with the same smashed booth and
    // guard.
    booth->mCutscene->ButtonClick(AppLib::Cutscene::kSkipButtonId);
    EXPECT_EQ(booth->mState, DCBooth::STATE_SMASHED);
    EXPECT_EQ(Guards().size(), 1u);
    EXPECT_FALSE(game.HasWidget(booth->mCutscene));
    EXPECT_TRUE(world.Profile().HasSeenCutscene(kCutscene));
    world.Update(20);
    EXPECT_EQ(Guards().size(), 1u) << "the listener is told once";
}

TEST_F(BoothTest, ACutsceneSeenBeforeLeavesTheBoothSmashedWithoutStopOrGuard)
{
    // With the cutscene marked seen before the booth is made, the booth starts smashed.
    world.Profile().MarkCutsceneSeen(kCutscene);
    DCBooth* booth = AddBooth();
    ASSERT_EQ(booth->mState, DCBooth::STATE_SMASHED);
    EXPECT_EQ(booth->GetAnim()->GetCurrentLabel(), "smashed");
    EXPECT_EQ(booth->GetZOrder(), 26);
    // The head at 700 is past the trigger, yet spawning goes on and nothing is shown.
    head->SetPosXY(700.0f, 400.0f);
    game.mStopSpawning = false;
    booth->Update();
    EXPECT_FALSE(game.mStopSpawning);
    world.Update(10);
    EXPECT_FALSE(game.HasWidget(booth->mCutscene));
    EXPECT_TRUE(Guards().empty());
}

TEST_F(BoothTest, RemovingTheBoothTakesItsShownCutsceneAlongAndTheBoardMovesOn)
{
    DCBooth* booth = AddBooth();
    head->SetPosXY(600.0f, 400.0f);
    booth->Update();
    DCCutscene* cutscene = booth->mCutscene;
    ASSERT_TRUE(game.HasWidget(cutscene));
    // RemoveObject takes the shown cutscene widget off the level; the test then deletes the booth
    // itself.
    game.RemoveObject(booth);
    EXPECT_FALSE(game.HasWidget(cutscene));
    delete booth;
    EXPECT_EQ(game.GetBooth(), nullptr);
    const float gameTime = game.mGameTimeAccumulator;
    // The focus was on the removed cutscene, so it is given back to the board by hand before
    // updating.
    world.app->mWidgetManager->SetFocus(&game);
    world.Update(5);
    EXPECT_GT(game.mGameTimeAccumulator, gameTime) << "a board without its booth is not frozen";
}

// The debris of "smash": the pieces queued on the cutscene's own layer.
size_t DebrisAfterSmash(std::vector<Vec2> points, std::vector<Vec2>* positions = nullptr)
{
    // The world must outlive the cutscene built from its anim, so it is made first in this scope
    // and destroyed last.
    BoothWorld world(std::move(points));
    DCCutscene cutscene(kCutscene, true);
    // The anim is set to frame 1, the one holding the "particles" shape, before the event is sent.
    cutscene.mAnim->SetFrame(1);
    cutscene.AnimEvent(cutscene.mAnim, "smash");
    // An unrelated event must add no pieces to the count.
    cutscene.AnimEvent(cutscene.mAnim, "other");
    if (positions) {
        for (AppLib::Particle* piece : cutscene.mParticles.mPending)
            positions->push_back(piece->GetPos());
    }
    // Pieces wait in mPending on the cutscene's own particle layer, not on the board.
    return cutscene.mParticles.mPending.size();
}

TEST(DCCutsceneTest, SmashThrows20PiecesAlongTheTwoPointsAndNoneWithoutTwo)
{
    std::vector<Vec2> positions;
    EXPECT_EQ(DebrisAfterSmash({ kDebrisFrom, kDebrisTo }, &positions), 20u);
    for (const Vec2& at : positions) {
        // t places each piece along the line by its x.
        const float t = (at.x - kDebrisFrom.x) / (kDebrisTo.x - kDebrisFrom.x);
        // The bounds match i/20 for i from 0 to 19, widened by 0.0125 either side: −0.0125 at the
        // start and 0.95 + 0.0125 = 0.9625 at the end.
        EXPECT_GE(t, -0.0125f - 1e-4f);
        EXPECT_LE(t, 0.9625f + 1e-4f);
        // Each piece lies on the line itself, with its y found from the same t.
        EXPECT_NEAR(at.y, kDebrisFrom.y + t * (kDebrisTo.y - kDebrisFrom.y), 1e-3f);
    }
    // A single point makes no line, so no pieces are thrown.
    EXPECT_EQ(DebrisAfterSmash({ kDebrisFrom }), 0u);
}

TEST(DCCutsceneTest, AnAnimWithoutTheParticlesObjectThrowsNothing)
{
    BoothWorld world;
    // The plain anim has only an "idle" label and no "particles" shape.
    world.AddAnim("test/plain", world.Labelled({ "idle" }));
    DCCutscene cutscene("test/plain", true);
    ASSERT_NE(cutscene.mAnim, nullptr);
    cutscene.AnimEvent(cutscene.mAnim, "smash");
    EXPECT_TRUE(cutscene.mParticles.mPending.empty());
}

TEST(DCFirstCityRegistryTest, TheLevelsAndTheBoothAndGuardAreMadeByName)
{
    BoothWorld world;
    // Both level names make a game whose type is "citygame".
    for (const char* name : { "DCFirstCityGame", "ElectricPoleTutorialGame" }) {
        std::unique_ptr<AppLib::BaseGame> mode(AppLib::CreateGameByName(name, world.app.get()));
        EXPECT_NE(mode, nullptr) << name;
        EXPECT_EQ(mode->GetGameType(), "citygame") << name;
    }
    // The guard is also made from its registered name.
    std::unique_ptr<GameObject> guard(AppLib::GetObjectFactory().CreateObjectByName("DCGuard", false, false));
    EXPECT_NE(dynamic_cast<AppLib::DCGuard*>(guard.get()), nullptr);
}

} // namespace
