/*
 * Checks the cutscenes page that the compendium opens. The page has a back button in the top-right
 * and six entries down the centre, each labelled and enabled only when the profile's seen list
 * holds its cutscene, with focus links among them. Choosing an entry plays that cutscene, or
 * replays the credits, as a child widget over the page. When it ends, the focus goes back to the
 * entry and the screen flow is left alone; choosing again while one plays only ends it. Escape or
 * the back button hides the page, and removing the page clears its back button.
 */
#include "src/cutscenesmenu.h"

#include "credits_fixture.h"
#include "src/cutscene.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr char16_t kEscape = 27;
constexpr const char* kDeep = "images/cutscenes/cutscene1.swf";

// The credits world with the entries' anim, the small label font, the
// page's texts and a three-frame anim for the first cutscene. The menu is
// opened as the compendium opens it: sized, at z 20, focused.
class CutscenesMenuTest : public CreditsTest {
protected:
    CutscenesMenuTest()
    {
        world.AddTimed("images/ui/button_option.m5k", world.Labelled({ "regular", "highlight", "pressed" }, 1));
        world.AddTimed(kDeep, world.Labelled({ "play" }, 3));
        // The credits replayed from entry 6 read this story.
        world.UseStory(CreditsWorld::StoryFrames(2000));
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_SMALL", std::make_unique<FixedFont>());
        world.resources->AddLoadedFont("FONT_COMPENDIUM_HUGE", std::make_unique<FixedFont>());
        GameWorld::AddStrings("back=BACK\nmovies=MOVIES\nnew york city=NYC\nendcredits=THE END\n");
    }
    ~CutscenesMenuTest() override
    {
        // menu is still null when a test never opens it; afterwards any deletes the app deferred
        // during the test are run.
        if (menu) {
            world.Widgets().RemoveWidget(menu);
            delete menu;
        }
        world.App().DoDeferredDeletes();
    }
    CutscenesMenu* Open()
    {
        menu = new CutscenesMenu(&world.App());
        menu->SetZOrder(20);
        world.Widgets().AddWidget(menu);
        world.Widgets().SetFocus(menu);
        return menu;
    }
    int FadeOuts() const
    {
        const std::vector<std::string>& logged = world.fakes.system.logged;
        return static_cast<int>(std::count(logged.begin(), logged.end(), "GameApp::FadeOut begins"));
    }

    CutscenesMenu* menu = nullptr;
};

TEST_F(CutscenesMenuTest, ANewProfileShowsSixDisabledQuestionMarksUnderTheBackButtonLinkedUpAndDown)
{
    Open();
    ASSERT_NE(menu->mBackButton, nullptr);
    EXPECT_EQ(menu->mBackButton->mLabel, u"BACK");
    const Rect back = menu->mBackButton->GetRect();
    EXPECT_EQ(back.x + back.width, 1366 - 20);
    EXPECT_EQ(back.y, 20);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackButton);
    ASSERT_EQ(menu->mButtons.size(), 6u);
    // Entries start at a quarter of the height, 192, and each one's top is the last one's bottom
    // plus 20.
    int y = static_cast<int>(0.25f * 768);
    Widget* above = menu->mBackButton;
    for (size_t i = 0; i < 6; ++i) {
        AnimButtonWidget* entry = menu->mButtons[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(entry->mId, static_cast<int>(i) + 1);
        EXPECT_EQ(entry->mLabel, u"?");
        EXPECT_TRUE(entry->mDisabled);
        const Rect box = entry->GetRect();
        // Centred: half the 1366 width less half the entry's width.
        EXPECT_EQ(box.x, 1366 / 2 - box.width / 2);
        EXPECT_EQ(box.y, y);
        EXPECT_EQ(entry->mFocusUp, above);
        EXPECT_EQ(above->mFocusDown, entry);
        y += box.height + 20;
        above = entry;
    }
    // Right from the first entry reaches the back button, and left from the back button returns to
    // the first entry.
    EXPECT_EQ(menu->mButtons[0]->mFocusRight, menu->mBackButton);
    EXPECT_EQ(menu->mBackButton->mFocusLeft, menu->mButtons[0]);
    EXPECT_EQ(TabRound(world.Widgets()), std::vector<Widget*>(menu->mButtons.begin(), menu->mButtons.end()))
        << "Tab goes down the list from the back button";
}

TEST_F(CutscenesMenuTest, SeenCutscenesShowTheirLabelsAndCanBeChosen)
{
    world.Profile().MarkCutsceneSeen(kDeep);
    // The credits entry is matched by the plain name "endcredits" rather than by a path.
    world.Profile().MarkCutsceneSeen("endcredits");
    Open();
    EXPECT_EQ(menu->mButtons[0]->mLabel, u"NYC");
    EXPECT_FALSE(menu->mButtons[0]->mDisabled);
    EXPECT_EQ(menu->mButtons[5]->mLabel, u"THE END");
    EXPECT_FALSE(menu->mButtons[5]->mDisabled);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(menu->mButtons[i]->mDisabled);
}

TEST_F(CutscenesMenuTest, TheCreditsReplayOverThePageAndTheirEndReturnsTheFocusWithoutTheScreenFlow)
{
    world.Profile().MarkCutsceneSeen("endcredits");
    Open();
    // A queued screen is set so the test can confirm that the replay leaves the queue as it was.
    world.App().mScreenQueue = { SCREEN_STORE };
    menu->ButtonClick(6);
    auto* credits = dynamic_cast<CreditsScreen*>(menu->mCutscene);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->mParent, menu);
    // The credits sit at z 30, above the page's 20.
    EXPECT_EQ(credits->GetZOrder(), 30);
    EXPECT_FALSE(credits->mScreenDoneOnEnd);
    EXPECT_EQ(world.Widgets().mFocusWidget, credits);
    EXPECT_EQ(menu->mLastChoice, 6);
    EXPECT_EQ(world.music.CallsOf("PauseAllMusic").size(), 2u) << "the menu's and the credits' own";
    world.Update(5);

    // Escape goes to the credits: their skip button shows, and skips.
    EXPECT_TRUE(menu->KeyChar(kEscape));
    EXPECT_TRUE(credits->mSkipButton->mVisible);
    credits->ButtonClick(Cutscene::kSkipButtonId);
    EXPECT_TRUE(credits->mDone);
    EXPECT_EQ(menu->mCutscene, credits) << "removed at the next update";
    const size_t resumed = world.music.CallsOf("ResumeAllMusic").size();
    // This update removes the finished credits, gives the focus to entry 6 (index 5) and resumes
    // music, without any fade-out.
    world.Update();
    EXPECT_EQ(menu->mCutscene, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mButtons[5]);
    EXPECT_GT(world.music.CallsOf("ResumeAllMusic").size(), resumed);
    EXPECT_EQ(FadeOuts(), 0);
    EXPECT_EQ(world.App().mScreenQueue, Queue({ SCREEN_STORE }));
    EXPECT_TRUE(menu->mVisible);
}

TEST_F(CutscenesMenuTest, ACutscenePlaysToItsEndAndAnotherEntryMeanwhileOnlyEndsIt)
{
    world.Profile().MarkCutsceneSeen(kDeep);
    world.Profile().MarkCutsceneSeen("endcredits");
    Open();
    menu->ButtonClick(1);
    Cutscene* cutscene = menu->mCutscene;
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(dynamic_cast<CreditsScreen*>(cutscene), nullptr);
    EXPECT_EQ(cutscene->mName, kDeep);
    // Choosing entry 6 while entry 1 plays only ends the current cutscene; it stays in place until
    // the next update, and the last choice stays 1.
    menu->ButtonClick(6);
    EXPECT_EQ(menu->mCutscene, cutscene);
    EXPECT_TRUE(cutscene->mDone);
    EXPECT_EQ(menu->mLastChoice, 1);
    world.Update();
    EXPECT_EQ(menu->mCutscene, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mButtons[0]);

    // Played again, it ends by itself after its three frames.
    menu->ButtonClick(1);
    // Five updates cover the three frames and the removal that follows them.
    world.Update(5);
    EXPECT_EQ(menu->mCutscene, nullptr);
    EXPECT_EQ(FadeOuts(), 0);
}

TEST_F(CutscenesMenuTest, EscapeOrBackOnTheListHidesThePageAndOtherKeysAreNotTaken)
{
    Open();
    // KeyChar returns false for a key the page does not take.
    EXPECT_FALSE(menu->KeyChar(u'a'));
    EXPECT_TRUE(menu->mVisible);
    EXPECT_TRUE(menu->KeyChar(kEscape));
    EXPECT_FALSE(menu->mVisible);
    menu->SetVisible(true);
    menu->ButtonClick(CutscenesMenu::kBackButtonId);
    EXPECT_FALSE(menu->mVisible);
    menu->SetVisible(true);
    // An id that matches no button changes nothing.
    menu->ButtonClick(-1);
    EXPECT_TRUE(menu->mVisible);
    menu->mButtons[2]->KeyChar(u'\r');
    EXPECT_EQ(menu->mCutscene, nullptr) << "an entry not seen is disabled, and plays nothing";
}

TEST_F(CutscenesMenuTest, DrawsBlackWithTheTitleAndLeavingHandsTheBackButtonOver)
{
    Open();
    world.device->ClearLog();
    menu->Draw(world.device);
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, 0xFF000000u);
    const std::vector<DeviceCall> title = world.device->CallsOf("DrawString");
    ASSERT_EQ(title.size(), 1u);
    // The title's top is at a fifth of the height, 153.6 truncated to 153.
    EXPECT_EQ(title[0].y, static_cast<int>(0.2f * 768));
    // Removing the page from the widget manager clears its back button pointer; the deferred
    // deletes then run.
    world.Widgets().RemoveWidget(menu);
    EXPECT_EQ(menu->mBackButton, nullptr);
    world.App().DoDeferredDeletes();
}

} // namespace
