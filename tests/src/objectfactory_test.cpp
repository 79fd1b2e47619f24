#include "src/objectfactory.h"

#include "src/gameobject.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::GetObjectFactory;

// The anim every counting object shows: one frame with the event "shown",
// which reaches the object only when the frame is processed. Set by the
// fixture while it lives.
AnimLib::Anim* gShownTemplate = nullptr;

// Notes the steps of its creation.
class CountingObject : public GameObject {
public:
    CountingObject()
    {
        if (gShownTemplate) {
            mAnim = gShownTemplate->Clone();
            mAnim->mListener = this;
        }
    }

    void Load() override
    {
        steps.push_back("Load");
        GameObject::Load();
    }
    void UpdateBounds() override { steps.push_back("UpdateBounds"); }
    void LoadParms() override
    {
        steps.push_back("LoadParms");
        GameObject::LoadParms();
    }
    void AnimEvent(AnimLib::Anim* /*anim*/, std::string event) override { steps.push_back("event:" + event); }

    std::vector<std::string> steps;
};

// Two test classes whose names sort apart: upper case before lower case.
class BTest : public CountingObject { };
class aTest : public CountingObject { };
REGISTER_OBJECT_CLASS(BTest);
REGISTER_OBJECT_CLASS(aTest);

// A game mode's registration, which the object factory never sees.
AppLib::BaseGame* MakeNoGame()
{
    return nullptr;
}
const AppLib::ObjectClassRegistrar sTestModeRegistrar("TestModeGame", &MakeNoGame);

class ObjectFactoryTest : public GameWorldTest {
protected:
    ObjectFactoryTest()
        : mTemplate(MakeBakedTemplate({ { EventRecord("shown") } }))
    {
        gShownTemplate = mTemplate.get();
    }
    ~ObjectFactoryTest() override { gShownTemplate = nullptr; }

    // The object made by name, as a counting object; null when none.
    std::unique_ptr<CountingObject> Create(const std::string& name, bool load = true, bool quiet = false)
    {
        GameObject* object = GetObjectFactory().CreateObjectByName(name, load, quiet);
        return std::unique_ptr<CountingObject>(static_cast<CountingObject*>(object));
    }

private:
    // Outlives the objects of the test.
    std::unique_ptr<AnimLib::Anim> mTemplate;
};

TEST_F(ObjectFactoryTest, ClassesAreIndexedInByteOrderSoUpperCaseSortsFirst)
{
    const AppLib::ObjectFactory& factory = GetObjectFactory();
    const int upper = factory.GetObjectClassIndex("BTest");
    const int lower = factory.GetObjectClassIndex("aTest");
    ASSERT_GE(upper, 0);
    ASSERT_GE(lower, 0);
    EXPECT_LT(upper, lower);
    EXPECT_EQ(factory.GetObjectClassName(upper), "BTest");
    EXPECT_EQ(factory.GetObjectClassName(lower), "aTest");
}

TEST_F(ObjectFactoryTest, ANameInAnyCaseMakesTheSameClassNamedInLowerCase)
{
    const int index = GetObjectFactory().GetObjectClassIndex("BTest");
    for (const char* name : { "BTest", "btest", "BTEST" }) {
        EXPECT_EQ(GetObjectFactory().GetObjectClassIndex(name), index) << name;
        const auto object = Create(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(dynamic_cast<BTest*>(object.get()), nullptr) << name;
        EXPECT_EQ(object->mClassName, "btest") << name;
        EXPECT_EQ(object->mTypeName, "btest") << name;
        EXPECT_EQ(object->mClassIndex, index) << name;
    }
}

GameObject* MakeIndexTest()
{
    return new CountingObject();
}

// Look-ups go through an index of the names: a class registered or taken
// back after a look-up must show in the next one, the classes after it
// moved along, and of two names alike but for case the first in byte order
// must still win.
TEST_F(ObjectFactoryTest, LookUpsFollowClassesRegisteredAndTakenBack)
{
    const AppLib::ObjectFactory& factory = GetObjectFactory();
    const int before = factory.GetObjectClassIndex("BTest");
    EXPECT_EQ(factory.GetObjectClassIndex("AIndexTest"), -1);
    {
        const ScopedObjectClass added("AIndexTest", MakeIndexTest);
        const ScopedObjectClass alike("btest", MakeIndexTest);
        const int index = factory.GetObjectClassIndex("aindextest");
        ASSERT_GE(index, 0);
        EXPECT_EQ(factory.GetObjectClassName(index), "AIndexTest");
        EXPECT_EQ(factory.GetObjectClassIndex("BTEST"), before + 1);
        EXPECT_EQ(Create("AINDEXTEST")->mClassIndex, index);
        const auto alikeMade = Create("btest");
        EXPECT_NE(dynamic_cast<BTest*>(alikeMade.get()), nullptr);
        EXPECT_EQ(alikeMade->mClassIndex, before + 1);
    }
    EXPECT_EQ(factory.GetObjectClassIndex("AIndexTest"), -1);
    EXPECT_EQ(Create("AIndexTest", true, true), nullptr);
    EXPECT_EQ(factory.GetObjectClassIndex("BTest"), before);
}

TEST_F(ObjectFactoryTest, LoadingRunsLoadThenShowsTheFrameThenUpdatesBoundsAndReadsParametersLast)
{
    // Reading the parameters applies the scale, which updates the bounds.
    const struct {
        bool load;
        std::vector<std::string> steps;
    } cases[] = {
        { true, { "Load", "event:shown", "UpdateBounds", "LoadParms", "UpdateBounds" } },
        // Without loading only the parameters are read.
        { false, { "LoadParms", "UpdateBounds" } },
    };
    for (const auto& c : cases) {
        const auto object = Create("aTest", c.load);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->steps, c.steps) << c.load;
        // The parameters were read for the class's own group.
        EXPECT_NE(world.Parms().FindParm("atest", "Hit points"), nullptr);
    }
}

TEST_F(ObjectFactoryTest, AnUnknownNameGivesNullAndIsReportedAsWrittenUnlessQuiet)
{
    EXPECT_EQ(Create("NoSuchThing", true, true), nullptr);
    EXPECT_TRUE(world.ConsoleLines().empty());
    EXPECT_TRUE(world.Messages().empty());

    EXPECT_EQ(Create("NoSuchThing", true, false), nullptr);
    const std::string report = "unable to create class instance of object 'NoSuchThing'";
    EXPECT_EQ(world.ConsoleLines(), std::vector<std::string> { report });
    EXPECT_EQ(world.Messages(), std::vector<std::string> { report });
    EXPECT_EQ(GetObjectFactory().GetObjectClassIndex("NoSuchThing"), -1);
}

TEST_F(ObjectFactoryTest, ClassNamesOutsideTheFactoryAreEmpty)
{
    const AppLib::ObjectFactory& factory = GetObjectFactory();
    const int count = factory.GetCount();
    ASSERT_GT(count, 0);
    const struct {
        int index;
        bool named;
    } cases[] = { { 0, true }, { count - 1, true }, { count, false }, { -1, false }, { -1000, false } };
    for (const auto& c : cases)
        EXPECT_EQ(!factory.GetObjectClassName(c.index).empty(), c.named) << c.index;
}

TEST_F(ObjectFactoryTest, GameModesAreNoObjectClasses)
{
    EXPECT_GE(AppLib::GetGameModeRegistry().FindIndex("testmodegame"), 0);
    EXPECT_EQ(GetObjectFactory().GetObjectClassIndex("TestModeGame"), -1);
    EXPECT_EQ(Create("OceanGame", true, true), nullptr);
    EXPECT_EQ(Create("TestModeGame", true, true), nullptr);
}

} // namespace
