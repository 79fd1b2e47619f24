// Binding animations to game objects: origin, first frame, listener,
// release, the image fallback and the message for a name that is neither.

#include "src/gameobject.h"

#include "support/anim_fixtures.h"
#include "support/fake_sound.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;

// The default content plus a blank 100 by 40 image, which the image fallback test binds as
// "images/test/wide" and expects to measure 100 by 40.
std::map<std::string, std::string> AnimContent()
{
    auto content = GameWorld::DefaultContent();
    content["images/test/wide.png"] = BlankPng(100, 40);
    return content;
}

class ObjectAnimTest : public ::testing::Test {
protected:
    // A template of two frames under the label "all", of the integer size.
    Anim* AddTwoFrameAnim(const std::string& name, int width, int height)
    {
        auto made = MakeBakedTemplate(NumberedFrames(2), { { "all", { 0, 2 } } });
        // The rectangle is set on the baked template, so the size the origin test centres on is
        // exactly the one passed in.
        made->mRect = Rect(0, 0, width, height);
        return world.AddAnim(name, std::move(made));
    }

    // Each test gets its own world built from this content, so anims added in one test are not
    // seen in another.
    GameWorld world { AnimContent() };
};

TEST_F(ObjectAnimTest, TheOriginIsTheAnimsCentreUnlessItsHeaderSaysTheMarkerPlacesIt)
{
    // With flag 0 the origin is the centre of the 101 by 41 anim cut to whole pixels: 50.5 and
    // 20.5 give (50, 20). With flag 1 it is the (7, 9) given to SetOrigin, which flag 0 ignores.
    const struct {
        const char* name;
        uint32_t headerFlags;
        Vec2 origin;
        bool useCenter;
    } cases[] = {
        { "centred in whole pixels", 0, { 50, 20 }, true },
        { "placed by the marker", 1, { 7, 9 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its anim under its own name, so the second case does not find the first
        // case's template.
        Anim* made = AddTwoFrameAnim(std::string("test/") + c.name, 101, 41);
        made->mCenterFlags = c.headerFlags;
        made->SetOrigin(7, 9);
        ProbeObject object;
        object.SetAnim(AnimLib::GetAnim(std::string("test/") + c.name));
        EXPECT_EQ(object.GetOrigin().x, c.origin.x);
        EXPECT_EQ(object.GetOrigin().y, c.origin.y);
        EXPECT_EQ(object.GetAnim()->mUseCenter, c.useCenter);
        EXPECT_FALSE(object.mTransformDirty) << "the bounds were updated";
    }
}

TEST_F(ObjectAnimTest, ABoundAnimShowsItsFirstFrameStillAndSilent)
{
    FakeSoundManager sound;
    // The sound manager points at a local, so it is cleared again before the test body ends and
    // the local goes out of scope.
    world.fakes.system.soundManager = &sound;
    // Frame 0 carries sound 7 and an event and frame 1 only an event, so any sound can only come
    // from frame 0.
    auto made = MakeBakedTemplate(
        { { SoundRecord(7), EventRecord("f0") }, { EventRecord("f1") } }, { { "all", { 0, 2 } } });
    // Sound 7 is registered with the library so the record in frame 0 has something to play once
    // the anim runs.
    made->mLibrary->AddSound(7, std::make_unique<FakeSoundInstance>());
    world.AddAnim("test/sounding", std::move(made));

    ProbeObject object;
    object.SetAnimByName("test/sounding");
    Anim* anim = object.GetAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetFrame(), 0);
    EXPECT_TRUE(anim->IsStopped());
    EXPECT_TRUE(sound.instances.empty()) << "priming plays no sound";
    EXPECT_TRUE(anim->mSoundsEnabled);
    EXPECT_EQ(anim->mListener, &object) << "bound by name, the object listens";

    // An update without a play call leaves the primed anim on its first frame.
    object.Update();
    EXPECT_EQ(anim->GetFrame(), 0) << "it stands until played";

    object.PlayAnim("all", false);
    object.Update();
    // The single instance is frame 0's sound, played once the label is started and the object
    // updated.
    EXPECT_EQ(sound.instances.size(), 1u) << "playing sounds again";
    world.fakes.system.soundManager = nullptr;
}

TEST_F(ObjectAnimTest, ANameThatIsNeitherAnAnimNorAnImageLeavesNoAnimAndSaysSo)
{
    Anim* made = AddTwoFrameAnim("test/known", 10, 10);
    ProbeObject object;
    object.SetAnimByName("test/known");
    // Binding by name takes one reference, which the failed rebind below must give back.
    ASSERT_EQ(made->mRefCount, 1);

    object.SetAnimByName("x");
    EXPECT_EQ(object.GetAnim(), nullptr);
    EXPECT_EQ(made->mRefCount, 0) << "the old anim was let go";
    EXPECT_EQ(world.Messages(), std::vector<std::string> { "GameAnim::GameAnim() Unable to find image 'x'" });
}

TEST_F(ObjectAnimTest, AnImageNameBindsTheImageCentred)
{
    ProbeObject object;
    // No anim is registered under this name, so the object falls back to the image of the same
    // name.
    object.SetAnimByName("images/test/wide");
    Anim* anim = object.GetAnim();
    ASSERT_NE(anim, nullptr);
    // The anim library makes an anim of the image, so the object listens.
    EXPECT_EQ(anim->mKind, AnimLib::ANIM_KIND_IMAGE);
    EXPECT_EQ(anim->mListener, &object);
    // (50, 20) is the centre of the 100 by 40 image.
    EXPECT_EQ(object.GetOrigin().x, 50.0f);
    EXPECT_EQ(object.GetOrigin().y, 20.0f);
    EXPECT_EQ(object.GetAnimSize(), std::make_pair(100, 40));
    EXPECT_TRUE(world.Messages().empty());

    object.SetImage(ImageRef());
    EXPECT_EQ(object.GetAnim(), anim) << "an empty handle changes nothing";
}

TEST_F(ObjectAnimTest, ReleasingAndRebinding)
{
    Anim* made = AddTwoFrameAnim("test/shared", 10, 10);
    ProbeObject object;
    Anim* bound = AnimLib::GetAnim("test/shared");
    // Both calls pass the same pointer, taken with one GetAnim, so the count stays at one.
    object.SetAnim(bound);
    object.SetAnim(bound);
    EXPECT_EQ(made->mRefCount, 1) << "binding the bound anim again releases nothing";

    // A second GetAnim takes a second reference on the same template.
    Anim* other = AnimLib::GetAnim("test/shared");
    ASSERT_EQ(made->mRefCount, 2);
    object.ReleaseAnim(other);
    EXPECT_EQ(made->mRefCount, 1);
    EXPECT_EQ(object.GetAnim(), bound) << "another anim is released without touching the bound one";

    // Index 1 is the second of the two frames.
    object.PlayAnimIndex(1, false);
    EXPECT_EQ(bound->GetFrame(), 1);

    // A null argument releases the anim the object holds.
    object.ReleaseAnim(nullptr);
    EXPECT_EQ(object.GetAnim(), nullptr);
    EXPECT_EQ(made->mRefCount, 0);
}

TEST_F(ObjectAnimTest, WithoutAnAnimTheQueriesAnswerZeroAndPlayingDoesNothing)
{
    // A fresh object has no anim; each call below must cope with that without failing.
    ProbeObject object;
    EXPECT_EQ(object.GetOrigin().x, 0.0f);
    EXPECT_EQ(object.GetOrigin().y, 0.0f);
    EXPECT_EQ(object.GetAnimSize(), std::make_pair(0, 0));
    object.PlayAnim("all", true);
    object.PlayAnimIndex(3, true);
    object.ReleaseAnim(nullptr);
    EXPECT_EQ(object.GetAnim(), nullptr);
}

} // namespace
