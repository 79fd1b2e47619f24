// The fish and the decoration: a fish's size sets its shade and its speed
// to the left; it never collides or turns and draws in its tint; a
// decoration loops from its first frame and touches nothing.

#include "src/fish.h"

#include "src/decoration.h"
#include "props_fixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Decoration;
using AppLib::Fish;
using AppLib::GameObject;

class FishTest : public PropTest {
protected:
    Fish* AddFish() { return world.Place<Fish>("Fish", 500.0f, 300.0f, PropWorld::kFishAnim); }
};

TEST_F(FishTest, ItsSizeSetsItsShade)
{
    // The cases cover the largest, smallest and middle sizes of the range 0.35 to 0.75 that a new
    // fish is given. Each maps to a fixed alpha: 143, 66 and 95.
    const std::vector<std::tuple<float, int>> cases = { { 0.75f, 143 }, { 0.35f, 66 }, { 0.5f, 95 } };
    for (const auto& [size, alpha] : cases) {
        Fish* fish = AddFish();
        ASSERT_NE(fish, nullptr);
        fish->SetSize(size);
        EXPECT_EQ(fish->mTint.a, alpha) << size;
        EXPECT_EQ(fish->mTint.r, 255);
        EXPECT_EQ(fish->GetScale().x, size);
        EXPECT_EQ(fish->GetScale().y, size);
    }
}

TEST_F(FishTest, ItSwimsLeftAtTheSublevelsSpeedScale)
{
    // The speed scale is doubled; with size 0.5, every fish's target speed must lie between -1.1
    // and -1.0, the negative values meaning leftward.
    game.mSpeedScale = 2.0f;
    for (int i = 0; i < 20; ++i) {
        Fish* fish = AddFish();
        ASSERT_NE(fish, nullptr);
        EXPECT_GE(fish->GetScale().x, 0.35f);
        EXPECT_LE(fish->GetScale().x, 0.75f);
        fish->SetSize(0.5f);
        EXPECT_GE(fish->GetTargetSpeed(), -1.1f);
        EXPECT_LE(fish->GetTargetSpeed(), -1.0f);
    }
}

TEST_F(FishTest, ItHangsFromItsBottomMiddleNeverCollidesNorTurnsAndDrawsInItsTint)
{
    Fish* fish = AddFish();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->mFlags, 0u);
    EXPECT_FALSE(fish->mCollidable);
    EXPECT_LE(fish->GetZOrder(), 1);
    // The fish anim's origin must be at (10, 20).
    EXPECT_EQ(fish->GetAnim()->GetOrigin()->x, 10.0f);
    EXPECT_EQ(fish->GetAnim()->GetOrigin()->y, 20.0f);
    fish->SetAngle(1.0f);
    // A fish ignores SetAngle, so its angle stays 0.
    EXPECT_EQ(fish->GetAngle(), 0.0f);
    fish->SetSize(0.75f);
    world.device->ClearLog();
    fish->Draw(world.device);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_FALSE(draws.empty());
    // The colour packs alpha in the top byte: 143 is 0x8F, and the rest is white.
    EXPECT_EQ(draws[0].color, 0x8FFFFFFFu) << "white at alpha 143";
    // After the draw, the device colour must be opaque white again.
    const Color after = world.device->GetColor();
    EXPECT_EQ(std::make_tuple(after.r, after.g, after.b, after.a), std::make_tuple(255, 255, 255, 255))
        << "white after";
}

TEST_F(FishTest, ADecorationLoopsFromItsFirstFrameAndTouchesNothing)
{
    auto* decoration = world.Place<Decoration>("Decoration", 400.0f, 520.0f, PropWorld::kDecorationAnim);
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->GetAnim()->GetFrame(), 0);
    EXPECT_TRUE(decoration->GetAnim()->IsLooping());
    EXPECT_FALSE(decoration->mCollidable);
    EXPECT_EQ(decoration->mCollideFlags, 0u);
    EXPECT_EQ(decoration->mDamageFlags, 0u);
    // Both 0x30 bits must be set in mFlags, while the collide and damage flags stay 0.
    EXPECT_EQ(decoration->mFlags & 0x30u, 0x30u);
}

} // namespace
