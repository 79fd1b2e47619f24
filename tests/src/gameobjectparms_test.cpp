/*
 * Tests how a GameObject made by class name through the object factory reads its parameters. The
 * class name in lower case picks the ParmStore group, hit points have a hard-mode variant, the
 * preview scale is capped at 1, and the group named "" supplies defaults to a new class. The
 * fixture writes entries straight into the world's store before each creation, and each new object
 * must reflect the store as it is then, including a swapped-in store. The anim tests bind a copy
 * of a baked template to a bare GameObject. They check the particle placements, damage stages and
 * damage layers taken from its labels and first-frame objects, and that LoadParms makes the object
 * its anim's listener.
 */
#include "src/gameobject.h"

#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::AnimFrame;
using AnimLib::AnimLabelRange;
using AppLib::GameObject;

// A plain class of its own: its parameters group is "parmstest".
class ParmsTest : public GameObject { };
// Registered so that Create can build the class through CreateObjectByName("ParmsTest", ...).
REGISTER_OBJECT_CLASS(ParmsTest);

class GameObjectParmsTest : public GameWorldTest {
protected:
    static std::unique_ptr<GameObject> Create()
    {
        // The factory hands back a raw pointer. Wrapping it in unique_ptr deletes each object at
        // the end of its loop pass or test.
        return std::unique_ptr<GameObject>(
            AppLib::GetObjectFactory().CreateObjectByName("ParmsTest", false, false));
    }
    // Stores the value under the group and name, making the entry if need be.
    void SetInt(const std::string& group, const std::string& name, int value)
    {
        int stored = value;
        // Called only to make a missing entry, with the value as its default. An entry that
        // already exists keeps its old value here, so the value is then written through FindParm,
        // which can no longer return null.
        world.Parms().GetIntParm(group, name, &stored);
        world.Parms().FindParm(group, name)->mIntValue = value;
    }
    void SetFloat(const std::string& group, const std::string& name, float value)
    {
        float stored = value;
        // The same two steps for a float entry.
        world.Parms().GetFloatParm(group, name, &stored);
        world.Parms().FindParm(group, name)->mFloatValue = value;
    }
};

TEST_F(GameObjectParmsTest, TheHardGameTypeReadsHardHitPointsWhenTheGroupHasThem)
{
    const struct {
        const char* gameType;
        bool hardEntry;
        int hitPoints;
    } cases[] = {
        { "hard", true, 40 },
        { "normal", true, 25 },
        { "endless", true, 25 },
        { "Hard", true, 25 }, // only exactly "hard" is the hard game type
        { "hard", false, 25 },
    };
    // The normal entry is 25 in every case. Each pass first removes the hard entry so that only
    // the cases that want it see 40. Only the exact game type "hard" together with an existing
    // hard entry gives 40. Both current and maximum hit points take the chosen value.
    SetInt("parmstest", "Hit points", 25);
    for (const auto& c : cases) {
        world.Parms().RemoveParm("parmstest", "Hit points hard");
        if (c.hardEntry)
            SetInt("parmstest", "Hit points hard", 40);
        world.app->mGameType = c.gameType;

        const auto object = Create();
        EXPECT_EQ(object->GetHitPoints(), c.hitPoints) << c.gameType << c.hardEntry;
        EXPECT_EQ(object->mMaxHitPoints, c.hitPoints) << c.gameType << c.hardEntry;
        // Reading never makes the hard entry.
        EXPECT_EQ(world.Parms().FindParm("parmstest", "Hit points hard") != nullptr, c.hardEntry);
    }
}

TEST_F(GameObjectParmsTest, APreviewScaleAboveOneIsCutToOneInTheObjectAndTheStore)
{
    const struct {
        float stored;
        float result;
    } cases[] = { { 1.5f, 1.0f }, { 0.5f, 0.5f } };
    for (const auto& c : cases) {
        // A stored 1.5 becomes 1 in the object and is written back as 1 into the store entry. A
        // stored 0.5 is kept as it is.
        SetFloat("parmstest", "Preview Scale", c.stored);
        const auto object = Create();
        EXPECT_EQ(object->GetPreviewScale().x, c.result) << c.stored;
        EXPECT_EQ(object->GetPreviewScale().y, c.result) << c.stored;
        EXPECT_EQ(world.Parms().FindParm("parmstest", "Preview Scale")->mFloatValue, c.result) << c.stored;
    }
}

TEST_F(GameObjectParmsTest, TheEmptyNamedGroupGivesTheDefaultsOfANewClass)
{
    SetInt("", "Hit points", 7);
    SetFloat("", "Scale", 2.0f);

    // The class group has no Hit points or Scale yet, so 7 and 2 come from the group named "".
    // They reach the object and are copied into "parmstest".
    const auto object = Create();
    EXPECT_EQ(object->GetHitPoints(), 7);
    EXPECT_EQ(object->GetScale().x, 2.0f);
    EXPECT_EQ(world.Parms().FindParm("parmstest", "Hit points")->mIntValue, 7);
    EXPECT_EQ(world.Parms().FindParm("parmstest", "Scale")->mFloatValue, 2.0f);
}

TEST_F(GameObjectParmsTest, TheFirstObjectOfAClassAddsEveryBaseParameterWithItsValue)
{
    SetFloat("parmstest", "Speed", 3.5f);
    // Only Speed is given. Creation adds each of the nine names below to the group: Speed keeps
    // 3.5, which lands in mBaseSpeed, and the rest take defaults such as explosion scale 0.55 and
    // decloak distance 125.
    const auto object = Create();
    EXPECT_EQ(object->mBaseSpeed, 3.5f);

    ParmStore& parms = world.Parms();
    for (const char* name : { "Hit points", "Scale", "Speed", "Speed variation", "Explosion scale",
             "Explosion level", "Decloak dist", "Difficulty", "Preview Scale" })
        EXPECT_NE(parms.FindParm("parmstest", name), nullptr) << name;
    EXPECT_FLOAT_EQ(parms.FindParm("parmstest", "Explosion scale")->mFloatValue, 0.55f);
    EXPECT_EQ(parms.FindParm("parmstest", "Explosion level")->mIntValue, 1);
    EXPECT_FLOAT_EQ(parms.FindParm("parmstest", "Decloak dist")->mFloatValue, 125.0f);
    EXPECT_EQ(parms.FindParm("parmstest", "Difficulty")->mIntValue, 1);
}

TEST_F(GameObjectParmsTest, TheNameAndDescriptionComeFromTheInformationGroupsKeys)
{
    // The name key is written with the class's capitals and the description key in lower case, and
    // both are found. Both display names take the name.
    GameWorld::AddStrings("ParmsTestName=Parms Fish\nparmstestdescription=It swims.\n");
    const auto object = Create();
    EXPECT_EQ(object->mDisplayName, u"Parms Fish");
    EXPECT_EQ(object->mDisplayName2, u"Parms Fish");
    EXPECT_EQ(object->mDescription, u"It swims.");
}

// A class of its own for reading changes: no other test gives its keys.
class ParmsChangeTest : public GameObject { };
REGISTER_OBJECT_CLASS(ParmsChangeTest);

// Objects of a class keep their look-ups from one to the next: whatever
// changed in between (a value edited on the tuning page, an entry added or
// removed, texts loaded, the store made anew) must show in the next object.
TEST_F(GameObjectParmsTest, TheNextObjectSeesEveryChangeSinceThePreviousOne)
{
    // Each call makes an object that dies at the end of the full expression, so every check reads
    // the class's parameters afresh.
    const auto create = [] {
        return std::unique_ptr<GameObject>(
            AppLib::GetObjectFactory().CreateObjectByName("ParmsChangeTest", false, false));
    };
    world.SetParm("parmschangetest", "Speed", "1.5");
    world.SetParm("parmschangetest", "Hit points", "25");
    EXPECT_EQ(create()->mBaseSpeed, 1.5f);

    // The entry is edited in place. The next object must not keep the 1.5 that the previous one
    // read.
    world.Parms().FindParm("parmschangetest", "Speed")->SetValueFromText("2.5", false);
    EXPECT_EQ(create()->mBaseSpeed, 2.5f);

    world.app->mGameType = "hard";
    // Under the hard game type the hard entry is used as soon as it exists (40), and falls back to
    // 25 as soon as it is removed again.
    EXPECT_EQ(create()->GetHitPoints(), 25);
    world.SetParm("parmschangetest", "Hit points hard", "40");
    EXPECT_EQ(create()->GetHitPoints(), 40);
    world.Parms().RemoveParm("parmschangetest", "Hit points hard");
    EXPECT_EQ(create()->GetHitPoints(), 25);

    // There is no name text yet, so the display name is empty until AddStrings supplies one.
    EXPECT_EQ(create()->mDisplayName, u"");
    GameWorld::AddStrings("parmschangetestname=Changed Fish\n");
    EXPECT_EQ(create()->mDisplayName, u"Changed Fish");

    // The store made anew, as a reload would, with other values.
    auto reloaded = std::make_unique<ParmStore>();
    // The swap puts an empty store into the app and keeps the old one in reloaded, to be swapped
    // back at the end.
    std::swap(world.app->mParmStore, reloaded);
    world.SetParm("parmschangetest", "Speed", "0.5");
    world.SetParm("parmschangetest", "Preview Scale", "2.0");
    const auto fromReloaded = create();
    EXPECT_EQ(fromReloaded->mBaseSpeed, 0.5f);
    // The new store has no Hit points, so the object gets 0, yet creation still adds the entry.
    // The stored Preview Scale of 2.0 is cut to 1 in both the object and the store.
    EXPECT_EQ(fromReloaded->GetHitPoints(), 0);
    EXPECT_EQ(fromReloaded->GetPreviewScale().x, 1.0f);
    EXPECT_EQ(world.Parms().FindParm("parmschangetest", "Preview Scale")->mFloatValue, 1.0f);
    EXPECT_NE(world.Parms().FindParm("parmschangetest", "Hit points"), nullptr);
    std::swap(world.app->mParmStore, reloaded);
    // Back on the old store the edited 2.5 shows again, so nothing read from the other store
    // carries over.
    EXPECT_EQ(create()->mBaseSpeed, 2.5f);
}

// An object showing a copy of an anim made from the frames and labels.
struct AnimatedObject {
    AnimatedObject(std::vector<AnimFrame> frames, std::map<std::string, AnimLabelRange> labels)
        : animTemplate(MakeBakedTemplate(std::move(frames), std::move(labels)))
        , object(std::make_unique<GameObject>())
    {
        // The object shows a Clone of the template, not the template itself.
        object->mAnim = animTemplate->Clone();
    }

    // Outlives the object, whose copy it counts.
    std::unique_ptr<AnimLib::Anim> animTemplate;
    // Members are destroyed in reverse order, so the object and its copy go before animTemplate.
    std::unique_ptr<GameObject> object;
};

TEST_F(GameObjectParmsTest, ParticlePlacementsEndAtTheFirstMissingLabel)
{
    AnimatedObject shown(NumberedFrames(4),
        { { "particle0", { 0, 1 } }, { "particle1", { 1, 1 } }, { "particle3", { 3, 1 } } });
    // Labels particle0 and particle1 are read. particle2 is missing, so particle3 is never
    // reached.
    shown.object->Load();
    EXPECT_EQ(shown.object->mParticlePlacements, (std::vector<std::string> { "particle0", "particle1" }));

    GameObject plain;
    plain.mParticlePlacements = { "stale" };
    // An object without an anim has its stale list emptied by Load.
    plain.Load();
    EXPECT_TRUE(plain.mParticlePlacements.empty());
}

TEST_F(GameObjectParmsTest, DamageStagesStartAtZero)
{
    AnimatedObject shown(NumberedFrames(2), { { "damage1", { 1, 1 } } });
    // Only damage1 is labelled. Without damage0 the search stops at once, leaving no stages, a
    // count of 0 and an empty name for index 0.
    shown.object->FindDamageAnims();
    EXPECT_TRUE(shown.object->mDamageAnims.empty());
    EXPECT_EQ(shown.object->GetDamageAnimCount(), 0);
    EXPECT_EQ(shown.object->GetDamageAnimName(0), "");
}

TEST_F(GameObjectParmsTest, DamageLayersAreTheNamedObjectsOfTheFirstFrame)
{
    AnimatedObject shown(
        { { MarkerRecord("damage0", 1, 1), MarkerRecord("damage1", 2, 2), MarkerRecord("damage3", 3, 3) },
            { MarkerRecord("other", 0, 0) } },
        { { "damage0", { 0, 1 } }, { "damage1", { 1, 1 } } });
    AnimLib::Anim& anim = *shown.object->mAnim;
    // Frame 0 holds markers damage0, damage1 and damage3, and frame 1 holds only "other". Setting
    // frame 1 first shows that FindDamageAnims reads frame 0 and leaves the anim there.
    anim.SetFrame(1);

    shown.object->FindDamageAnims();
    // damage2 is absent, so the layers stop at damage1, just as the stages stop after the labels
    // damage0 and damage1.
    EXPECT_EQ(shown.object->mDamageAnims, (std::vector<std::string> { "damage0", "damage1" }));
    EXPECT_EQ(shown.object->mDamageLayers, (std::vector<std::string> { "damage0", "damage1" }));
    EXPECT_EQ(anim.GetFrame(), 0);
    EXPECT_EQ(shown.object->GetDamageLayerName(1), "damage1");
    // Indices past the end and below 0 both give an empty name.
    EXPECT_EQ(shown.object->GetDamageLayerName(2), "");
    EXPECT_EQ(shown.object->GetDamageLayerName(-1), "");
}

TEST_F(GameObjectParmsTest, ReadingParametersMakesTheObjectItsAnimsListener)
{
    AnimatedObject shown(NumberedFrames(1), {});
    EXPECT_EQ(shown.object->mAnim->mListener, nullptr);
    // The anim starts with no listener, and LoadParms sets the object itself as the listener.
    shown.object->LoadParms();
    EXPECT_EQ(shown.object->mAnim->mListener, shown.object.get());
}

} // namespace
