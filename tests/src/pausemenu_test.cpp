#include "src/pausemenu.h"

#include "flow_fixture.h"
#include "src/mydialog.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using AppLib::MyDialog;

// Updates of the dialog's pop-in and of its shrinking away.
constexpr int kDialogUpdates = 34;

// The pause menu of a flow world, its confirmation dialog with its button
// anim and texts.
class PauseMenuTest : public FlowTest {
protected:
    PauseMenuTest()
    {
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        std::vector<AnimLib::AnimFrame> frames;
        for (const char* label : { "regular", "highlight", "pressed" }) {
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ MarkerRecord("center", 0, 0) });
        }
        world.AddAnim("images/lab/button_done.m5k", MakeBakedTemplate(std::move(frames), std::move(labels)));
        GameWorld::AddStrings("confirmquit=Quit?\nconfirmerase=Erase?\nmainmenu=MAIN MENU\n");
    }

    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    // Opens the dialog through the menu's button, waits until it is open,
    // answers it and waits until it has closed.
    MyDialog* Answer(int buttonId, int answer)
    {
        PauseMenu* menu = app.mPauseMenu;
        menu->ButtonClick(buttonId);
        MyDialog* dialog = menu->mDialog;
        if (!dialog)
            return nullptr;
        Update(kDialogUpdates);
        dialog->ButtonClick(answer);
        Update(kDialogUpdates);
        return dialog;
    }
};

TEST_F(PauseMenuTest, TheMainMenuButtonShowsOnlyOverAPlayingField)
{
    app.ShowPauseMenu();
    EXPECT_FALSE(app.mPauseMenu->mMainMenuButton->mVisible);
    EXPECT_EQ(app.mPauseMenu->mMainMenuButton->mLabel, u"MAIN MENU");
    app.KillPauseMenu();
    world.ShowBoard();
    app.ShowPauseMenu();
    EXPECT_TRUE(app.mPauseMenu->mMainMenuButton->mVisible);
}

TEST_F(PauseMenuTest, EachQuestionIsAModalDialogRemovedTheUpdateAfterItClosed)
{
    const struct {
        int button;
        int dialogId;
        const char16_t* text;
    } cases[] = {
        { PauseMenu::kMainMenuButtonId, PauseMenu::kQuitDialogId, u"Quit?" },
        { PauseMenu::kResetProgressButtonId, PauseMenu::kEraseDialogId, u"Erase?" },
    };
    world.ShowBoard();
    app.ShowPauseMenu();
    PauseMenu* menu = app.mPauseMenu;
    for (const auto& c : cases) {
        menu->ButtonClick(c.button);
        MyDialog* dialog = menu->mDialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mId, c.dialogId);
        EXPECT_EQ(dialog->mText, c.text);
        EXPECT_TRUE(world.Widgets().HasWidget(dialog)) << "a top-level widget";
        EXPECT_EQ(world.Widgets().GetModalWidget(), dialog);
        menu->ButtonClick(c.button);
        EXPECT_EQ(menu->mDialog, dialog) << "one question at a time";

        Update(kDialogUpdates);
        dialog->ButtonClick(MyDialog::kNoButtonId);
        Update(kDialogUpdates - 1);
        ASSERT_FALSE(dialog->mDone);
        Update();
        EXPECT_TRUE(dialog->mDone);
        EXPECT_TRUE(world.Widgets().HasWidget(dialog)) << "until the menu's next update";
        Update();
        EXPECT_EQ(menu->mDialog, nullptr);
        EXPECT_FALSE(world.Widgets().HasWidget(dialog));
        EXPECT_EQ(world.Widgets().GetModalWidget(), nullptr);
        app.DoDeferredDeletes();
    }
    EXPECT_TRUE(world.Logged("Quitting game from pause menu"));
}

TEST_F(PauseMenuTest, NoGoesBackToTheButtonThatAsked)
{
    world.ShowBoard();
    app.ShowPauseMenu();
    PauseMenu* menu = app.mPauseMenu;
    const struct {
        int button;
        AppLib::Widget* focus;
    } cases[] = {
        { PauseMenu::kMainMenuButtonId, menu->mMainMenuButton },
        { PauseMenu::kResetProgressButtonId, menu->mResetProgressButton },
    };
    for (const auto& c : cases) {
        ASSERT_NE(Answer(c.button, MyDialog::kNoButtonId), nullptr);
        EXPECT_EQ(world.Widgets().mFocusWidget, c.focus);
        EXPECT_TRUE(world.Widgets().HasWidget(menu));
        Update();
        app.DoDeferredDeletes();
    }
    EXPECT_TRUE(app.mScreenQueue.empty());
}

TEST_F(PauseMenuTest, YesToQuittingEndsTheRunAndCoversTheGameForTheTitleScreen)
{
    world.ShowBoard();
    app.mGameInProgress = true;
    app.ShowPauseMenu();
    ASSERT_NE(Answer(PauseMenu::kMainMenuButtonId, MyDialog::kYesButtonId), nullptr);
    EXPECT_FALSE(app.mGameInProgress);
    EXPECT_EQ(app.mScreenQueue, Queue({ AppLib::SCREEN_TITLE }));
    EXPECT_TRUE(world.Covering());
    ASSERT_TRUE(world.RunUntilFadeEnds());
    ASSERT_TRUE(world.RunUntilFadeEnds());
    EXPECT_NE(app.mTitleScreen, nullptr);
    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(app.mPauseMenu));
}

TEST_F(PauseMenuTest, YesToErasingResetsTheGameAndLeavesForTheTitleScreen)
{
    for (const bool withBoard : { true, false }) {
        if (withBoard)
            world.ShowBoard();
        else if (!app.mTitleScreen)
            world.ShowTitle();
        world.Profile().SetContinueGame(true);
        app.ShowPauseMenu();
        ASSERT_NE(Answer(PauseMenu::kResetProgressButtonId, MyDialog::kYesButtonId), nullptr);
        EXPECT_FALSE(world.Profile().GetContinueGame()) << withBoard;
        EXPECT_FALSE(world.Widgets().HasWidget(app.mPauseMenu)) << withBoard;
        EXPECT_EQ(app.mPauseMenu->mDialog, nullptr) << "went with the menu";
        EXPECT_EQ(app.mBoard, nullptr);
        ASSERT_NE(app.mTitleScreen, nullptr);
        EXPECT_TRUE(world.Widgets().HasWidget(app.mTitleScreen));
        app.DoDeferredDeletes();
    }
}

} // namespace
