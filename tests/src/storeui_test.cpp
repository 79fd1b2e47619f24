// The lab's overlay: the money beside the chest in the score font's wider
// spacing (the spacing put back), the lives counter only while the profile
// shows it, the hearts at the profile's health at once, and the rest drawn
// without the score font.

#include "src/storeui.h"

#include "appframework/image.h"
#include "appframework/language.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/hud_counter_anims.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

constexpr const char* kLivesIcon = "images/ui/progressbar_krelhead";

std::map<std::string, std::string> OverlayContent()
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    content[std::string(kLivesIcon) + ".png"] = BlankPng(48, 40);
    return content;
}

class StoreUITest : public ::testing::Test {
protected:
    explicit StoreUITest(bool withFont = true)
        : world(OverlayContent())
        , chestPicture(world.device)
    {
        const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        chestPicture.SetBits(pixels.data(), 4, 4, false);
        world.AddAnim(HudCounterAnims::kChest, HudCounterAnims::MakeTemplate(&chestPicture, std::nullopt));
        if (withFont)
            world.resources->AddLoadedFont("FONT_SCORE", std::make_unique<FixedFont>(8, 12, 10));
        world.Profile().SetMoney(1234);
        world.Profile().SetHitPoints(50);
        world.Profile().SetHeartCount(3);
        overlay = std::make_unique<AppLib::StoreUI>();
        overlay->Resize(0, 0, GameWorld::kScreenWidth, GameWorld::kScreenHeight);
    }

    std::vector<DeviceCall> Draws(const std::string& op)
    {
        world.device->ClearLog();
        overlay->Draw(world.device);
        return world.device->CallsOf(op);
    }
    // The draws of the lives counter's icon.
    int LivesIcons()
    {
        int icons = 0;
        for (const DeviceCall& call : Draws("DrawImageAt"))
            icons += call.image && call.image == overlay->mLivesUI->mIcon.Get();
        return icons;
    }

    GameWorld world;
    Image chestPicture;
    std::unique_ptr<AppLib::StoreUI> overlay;
};

class StoreUIWithoutFontTest : public StoreUITest {
protected:
    StoreUIWithoutFontTest()
        : StoreUITest(false)
    {
    }
};

TEST_F(StoreUITest, TheMoneyShowsBesideTheChestInWiderSpacingThatIsPutBackAfter)
{
    AppLib::Font* font = world.app->GetFont("FONT_SCORE");
    font->SetCharSpacing(1);
    const std::vector<DeviceCall> strings = Draws("DrawString");
    const std::u16string money = FormatPrice(1234, true);
    const DeviceCall* drawn = nullptr;
    for (const DeviceCall& call : strings) {
        if (call.text == money)
            drawn = &call;
    }
    ASSERT_NE(drawn, nullptr);
    // (0.065 W + 35 s, 0.9 H + 47 s), the chest's corner in whole pixels.
    EXPECT_EQ(drawn->x, 66 + 35);
    EXPECT_EQ(drawn->y, 691 + 47);
    EXPECT_EQ(drawn->charSpacing, 3);
    EXPECT_EQ(font->GetCharSpacing(), 1);
    const Vec2 chest = overlay->mMoneyBag->GetPos();
    EXPECT_EQ(chest.x, 66.0f);
    EXPECT_EQ(chest.y, 691.0f);

    // A purchase shows at the next draw.
    world.Profile().SetMoney(34);
    bool changed = false;
    for (const DeviceCall& call : Draws("DrawString"))
        changed = changed || call.text == FormatPrice(34, true);
    EXPECT_TRUE(changed);
}

TEST_F(StoreUITest, TheLivesCounterStandsAtItsPlaceOnlyWhileTheProfileShowsIt)
{
    overlay->Update();
    EXPECT_EQ(LivesIcons(), 1);
    EXPECT_EQ(overlay->mLivesUI->GetPos().x, 35.0f);
    EXPECT_EQ(overlay->mLivesUI->GetPos().y, 83.0f);
    EXPECT_EQ(overlay->mLivesUI->mShownPos.x, 35.0f);
    EXPECT_EQ(overlay->mLivesUI->mHiddenPos.y, 83.0f);
    // It stays there through its own update.
    overlay->Update();
    EXPECT_EQ(overlay->mLivesUI->GetPos().x, 35.0f);

    world.Profile().SetBool("showlivesui", false);
    EXPECT_EQ(LivesIcons(), 0);
}

TEST_F(StoreUITest, TheHeartsShowTheProfilesHealthAtOnceAndTheMouseGoesThrough)
{
    EXPECT_EQ(overlay->mHeartUI->mDisplayedHitPoints, 50);
    EXPECT_EQ(overlay->mHeartUI->mFillTarget, 50);
    EXPECT_EQ(overlay->mHeartUI->mFragmentBoard, nullptr);
    EXPECT_FALSE(overlay->mMouseVisible);
}

TEST_F(StoreUIWithoutFontTest, WithoutTheScoreFontTheMoneyIsLeftOutAndTheRestDrawn)
{
    EXPECT_TRUE(Draws("DrawString").empty());
    EXPECT_EQ(LivesIcons(), 1);
    bool chest = false;
    for (const DeviceCall& call : world.device->calls)
        chest = chest || call.image == &chestPicture;
    EXPECT_TRUE(chest) << "the chest is drawn";
}

} // namespace
