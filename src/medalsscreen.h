#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/imageref.h"
#include "appframework/widget.h"
#include "src/coin.h"

#include <string>
#include <vector>

class ShellBank;

namespace AppLib {

class AnimButtonWidget;
class GameApp;

// The medals screen: the nine medals of the medal table as tiles, three
// groups in table order each (ready to collect, locked, collected), laid
// out in rows and pages under the heading "medals". Collecting an achieved
// medal pays its award in shells into the profile at once, unlocks the
// store achievement of the medal's name, enters the medal in the profile
// list "collected_medals" and sends one gold shell for every ten shells
// paid up into the air, to fall into the screen's own shell bank near the
// bottom, which counts them in.
//
// Buttons: 0 done (ends the screen through the screen flow), 1 next page,
// 2 previous page, and from 3 up the collect button of the tile at
// position id - 3 of mMedals. Enter acts as done while the done button
// shows, Escape always; the arrow keys and pad move the focus along links
// rebuilt with each page. The medal's texts are the localised
// "<key>_name", "<key>_desc" and "<key>_award" (a decimal number, 0 when
// missing). Positions are scaled by the screen height over 768; speeds are
// pixels per update, timers seconds. Main thread only.
//
// Life: made by GameApp::ShowMedals; the children (buttons and tiles) are
// built when the screen joins the widget tree. The screen owns its shell
// bank, its shells, its children and its song.
class MedalsScreen : public Widget, public ButtonListener {
public:
    static constexpr int kDoneButtonId = 0;
    static constexpr int kNextPageButtonId = 1;
    static constexpr int kPrevPageButtonId = 2;
    static constexpr int kFirstCollectButtonId = 3;

    // One medal's tile, the size of its backing picture: its picture, name,
    // description and, until the medal is collected, the shells it pays in
    // the bottom-right corner. Its only child is the medal's collect
    // button, which the screen shows and hides. An empty picture is not
    // drawn and counts as 0 x 0.
    //
    //   locked     not achieved           placeholder centred, description
    //   ready      achieved, uncollected  picture greyed, no description
    //   collected  achieved and collected own backing, no award corner
    class MedalWidget : public Widget {
    public:
        // Empty pictures and texts, not achieved, no button; the screen
        // fills the rest.
        MedalWidget();
        ~MedalWidget() override;

        // In the tile's own coordinates; the collect button draws over it.
        void Draw(IGraphicsDevice* device) override;

        // Sizes the tile to mBacking (0 x 0 when it is empty).
        void FitBacking();
        // Achieved and not yet collected.
        bool IsReady() const { return mAchieved && !mCollected; }

        ImageRef mBackingCollected;
        ImageRef mBacking;
        // The medal's own picture once achieved, else the placeholder.
        ImageRef mMedalImage;
        bool mAchieved = false;
        bool mCollected = false;
        ImageRef mShellIcon;
        // Shells paid when collected.
        int mAward = 0;
        // A child of the tile; null until the screen makes it.
        AnimButtonWidget* mCollectButton = nullptr;
        // The medal key, such as "medal_bees".
        std::string mName;
        std::u16string mTitle;
        // With a progress count for the medals that show one.
        std::u16string mDescription;
        int mPage = 0;
        int mRow = 0;
        int mColumn = 0;

    private:
        void DrawPicture(IGraphicsDevice* device);
        void DrawAwardCorner(IGraphicsDevice* device, float k);
    };

    // A gold shell on its way from a collected tile to the bank, on no
    // playing field: the screen advances its anim, moves and draws it. Its
    // horizontal speed is the coin's mVelocity.x.
    class Shell : public Coin {
    public:
        Shell();
        ~Shell() override;

        // Vertical speed, negative upward.
        float mVelY = 0.0f;
        // How strongly the falling shell is pulled towards the bank; grows
        // while it falls.
        float mHomingFraction = 0.0f;
    };

    // The bank counts from the profile's shells; the song is loaded.
    explicit MedalsScreen(GameApp* app);
    // Unloads the song, defers the done button's deletion and deletes the
    // bank, the shells and the other children with theirs.
    ~MedalsScreen() override;

    // Full screen; loads the pictures, builds the buttons and tiles on the
    // first page and starts the song.
    void AddedToManager(WidgetManager* manager) override;
    // The bank, the shells in flight and the next launch.
    void Update() override;
    // The backdrop and the heading.
    void Draw(IGraphicsDevice* device) override;
    // The screen with its buttons and tiles, then the bank, then the shells
    // in flight.
    void DrawAll(IGraphicsDevice* device) override;
    // Passes the focus on to the done button.
    void GotFocus() override;
    // Enter (while the done button shows) and Escape act as done; every
    // character is handled.
    bool KeyChar(char16_t character) override;

    void ButtonClick(int id) override;

    // Deletes every child and builds the buttons and the tiles anew, in
    // display order, with their pages, rows and columns; shows page 0.
    void BuildMedals();
    // Shows the tiles of the page and links the focus of the visible
    // collect buttons and the done button; a page past the last is
    // ignored.
    void ShowPage(int page);
    // Pays the medal of the tile at the position; nothing for a position
    // without a tile.
    void CollectMedal(int position);

    GameApp* mApp;
    ImageRef mBackground;
    ImageRef mEmptyMedal;
    ImageRef mMedalBacking;
    ImageRef mMedalBackingCollected;
    // Children; null until AddedToManager.
    AnimButtonWidget* mDoneButton = nullptr;
    int mCurrentPage = 0;
    int mNumPages = 1;
    AnimButtonWidget* mPrevButton = nullptr;
    AnimButtonWidget* mNextButton = nullptr;
    // The tiles in display order; children.
    std::vector<MedalWidget*> mMedals;
    // Owned; never null.
    ::ShellBank* mShellBank = nullptr;
    // Seconds until the next waiting shell may launch.
    float mLaunchTimer = 0.0f;
    // Owned; waiting in collection order, and in the air.
    std::vector<Shell*> mPendingShells;
    std::vector<Shell*> mFlyingShells;
    // "music/medalsscreen"; -1 when it did not load.
    int mSongId = -1;

private:
    AnimButtonWidget* MakeButton(int id, const char* font, const char* anim, const char* caption);
    MedalWidget* MakeTile(int medalIndex);
    void LayOutTiles();
    // The focus links of the tile at the position, whose button shows.
    void LinkTile(int position, int first);
    void LinkUpward(int position, int first);
    void LinkRightward(int position);
    bool ButtonShows(int position) const;
    void UpdateFlights();
    // Moves the shell one step; true once it has reached the bank's height.
    bool MoveShell(Shell* shell, float dt, float k);
    void LandShell(Shell* shell);
    void LaunchShell(float dt, float k);
    void DeleteShells();
};

} // namespace AppLib
