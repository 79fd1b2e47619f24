#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/catmullromspline.h"
#include "appframework/imageref.h"
#include "appframework/widget.h"
#include "src/compendiumentry.h"

#include <map>
#include <string>
#include <vector>

namespace AppLib {

class AnimButtonWidget;
class CutscenesMenu;
class GameApp;
class TitleRadioButton;

// The compendium between levels (ScreenId 12), also embedded in the pause
// menu: a desk with two folder buttons, one opening the creature folder
// (limbs, helmets, buddies) and one the enemies folder, a movies button, a
// done button and, for players who have achieved nearly every medal, a
// small toggle of the profile flag "ZPMODE". It plays "music/lab" while
// it is shown, the music that played before paused.
//
// As a screen, done hands it to the screen flow; embedded (mIsScreen
// cleared by the host), done only raises mCloseRequested, which the host
// polls. Escape and the pad's back button close an open folder first.
//
// Files: compendium.cpp (the screen), compendiumfolderbutton.cpp (a folder
// on the desk), compendiumpanel.cpp (the folder base),
// compendiumstamp.cpp (a stamp), compendiumkrelpanel.cpp (the creature
// folder), compendiumenemiespanel.cpp (the enemies folder). Lengths are
// written for a screen 768 pixels high and scaled by k = screen height /
// 768. Main thread only.
class Compendium : public Widget, public ButtonListener {
public:
    // The button ids of the desk.
    enum ButtonId {
        BUTTON_DONE = 0,
        BUTTON_KREL_FOLDER = 1,
        BUTTON_ENEMIES_FOLDER = 2,
        BUTTON_MOVIES = 3,
        BUTTON_ZPMODE = 4,
    };

    // A closed folder on the desk: a plain button for input that draws the
    // folder's picture with its logo, brightened while hovered, focused or
    // pressed, and a glowing frame while it has the pad's focus. The
    // compendium sizes it to its folder picture.
    class FolderButton : public ButtonWidget {
    public:
        FolderButton(int id, ButtonListener* listener);
        ~FolderButton() override;

        void Draw(IGraphicsDevice* device) override;
        // A pad move that takes the focus away from the button clicks.
        void JoyButtonDown(int pad, int button) override;

        // How much the folder is brightened, of 255: 50 hovered or
        // focused, 20 more while pressed.
        int HighlightAmount() const;

        ImageRef mFolderImage;
        ImageRef mLogoImage;
        // Offsets of the pad focus frame from the button's edges: left,
        // top, right, bottom.
        int mFrameMargins[4] = { 0, 0, 0, 0 };
    };

    // The common base of the folders: a full-screen widget, hidden on the
    // desk until it is opened, that shows one stamp per entry on a grid of
    // seven columns, tracks the entry under the pointer or the focus (whose
    // large picture alone stays loaded) and draws that entry's page. It
    // opens with a pop and closes with a shrink, through its done button,
    // Escape or the pad's back button; once closed it hides itself and
    // gives the focus to its parent widget.
    //
    // A folder fills mItemNames and mEntries when it joins the widget tree,
    // calls CreateStamps with the number of entries, gives each stamp its
    // entry and images (clearing the mouse-visible flag of an undiscovered
    // one, which the pointer and the focus then skip), links them again
    // and draws its page in DrawEntryDetails.
    class Panel : public Widget, public ButtonListener {
    public:
        // One entry's tile on the grid; its widget id is the entry index.
        // The card and the picture lean by mTilt and are shifted by the
        // jitter; the backdrop lies flat under them.
        class ItemStamp : public Widget {
        public:
            // Sized to "IMAGE_COMPENDIUM_DISCOVERED"; z-order 2.
            explicit ItemStamp(Panel* panel);
            ~ItemStamp() override;

            void Update() override;
            void Draw(IGraphicsDevice* device) override;
            // Focus and pointer select the entry alike.
            void GotFocus() override;
            void LostFocus() override;
            void MouseEnter() override;
            void MouseLeave() override;
            // A pad move that takes the focus away from the stamp clicks.
            void JoyButtonDown(int pad, int button) override;

            // The owning folder; not owned.
            Panel* mPanel;
            // Null when the entry has none.
            ImageRef mPicture;
            // "IMAGE_COMPENDIUM_DISCOVERED" for a discovered entry, else null.
            ImageRef mCard;
            ImageRef mGlow;
            ImageRef mBackdrop;
            int mOffsetX = 0;
            int mOffsetY = 0;
            // Radians.
            float mTilt = 0.0f;
            // Into the folder's mEntries; null when the stamp has none.
            CompendiumEntry* mEntry = nullptr;
            int mColumn = 0;
            int mRow = 0;

        private:
            // The card's or picture's centre is shifted by the jitter.
            void DrawTilted(IGraphicsDevice* device, Image* image, int cx, int cy);
            void DrawPicture(IGraphicsDevice* device, int cx, int cy);
        };

        // The animation states of mAnimState.
        enum AnimState { ANIM_AT_REST = 0, ANIM_OPENING = 1, ANIM_OPEN = 2, ANIM_CLOSING = 3 };

        static constexpr int kDoneButtonId = 0;

        explicit Panel(GameApp* app);
        ~Panel() override;

        // The grid metrics and the done button; the folders build their
        // entries after it.
        void AddedToManager(WidgetManager* manager) override;
        // The done button goes to deferred deletion, the stamps and other
        // children are deleted.
        void RemovedFromManager(WidgetManager* manager) override;
        // The detail origin and the open or close animation; the children
        // are not updated through here.
        void Update() override;
        // The background (a plain fill without one), then the page.
        void Draw(IGraphicsDevice* device) override;
        // The folder and its children scaled by mScale about its centre.
        void DrawAll(IGraphicsDevice* device) override;
        // Showing a hidden folder starts the opening pop and focuses its
        // done button; hiding starts nothing.
        void SetVisible(bool visible) override;
        // The back button clicks and closes the folder.
        void JoyButtonDown(int pad, int button) override;
        // Escape closes the folder; every other character is declined and
        // not passed on.
        bool KeyChar(char16_t character) override;

        // Done (id 0) starts the shrink from the current scale.
        void ButtonClick(int id) override;

        // Deletes the stamps and makes count new ones in grid order, each
        // jittered and tilted at random, then links them all.
        virtual void CreateStamps(int count);
        // Sets the focus links of the stamps first..last (-1: the first,
        // respectively the last stamp) and of the done button: straight
        // lines where the way is open, else the nearest reachable stamp.
        virtual void LinkStamps(int first, int last);
        // The folder's page of the selected entry; nothing here.
        virtual void DrawEntryDetails(IGraphicsDevice* device);

        // The entry of the index becomes the selected one; its large
        // picture is loaded when it is discovered.
        void SelectEntry(int index);
        // No entry is selected; the entry's large picture is dropped from
        // the resource cache.
        void DeselectEntry(int index);

        // Children; the stamps in creation order (index = entry index).
        std::vector<ItemStamp*> mStamps;
        ImageRef mBackgroundImage;
        AnimButtonWidget* mDoneButton = nullptr;
        int mSelectedEntry = -1;
        ImageRef mEntryImage;
        int mColumns = 7;
        int mGridLeft = 0;
        int mGridTop = 0;
        int mColumnSpacing = 0;
        int mRowSpacing = 0;
        int mDetailX = 0;
        int mDetailY = 0;
        std::map<int, CompendiumEntry> mEntries;
        std::vector<std::string> mItemNames;
        float mScale = 1.0f;
        // Points (t, scale, scale).
        CatmullRomSpline mScaleSpline;
        // Seconds.
        float mAnimTime = 1.0f;
        float mAnimDuration = 1.0f;
        int mAnimState = ANIM_AT_REST;

    protected:
        // Makes one of the white-labelled buttons of the folders: the
        // label font, "images/lab/button_done.m5k" and the localised label.
        AnimButtonWidget* MakeButton(int id, const char* font, const char* labelKey);
        // The page's parts shared by both folders, lengths in 768-line
        // pixels. The picture scaled to fit the box, centred in it.
        static void DrawFittedPicture(IGraphicsDevice* device, Image* picture, const Rect& box);
        // The name in "FONT_COMPENDIUM" centred on the box at y; wider than
        // maxWidth, in "FONT_COMPENDIUM_SMALL" and raised by rise.
        void DrawName(IGraphicsDevice* device, const std::u16string& name, const Rect& box, int y, float maxWidth,
            float rise);
        // The text laid out in the rectangle, word-wrapped, white, clipped
        // to the folder; nothing without the font.
        void DrawWrapped(
            IGraphicsDevice* device, const char* font, const std::u16string& text, const Rect& area, bool centred);
        // The origin moved by a length written for a 768-line screen.
        static int Offset(int origin, float length);
        // The top of a page: the selected picture fitted into the box, then
        // in black the name (see DrawName) and the description, centred in
        // its rectangle of the width under the name. Leaves the colour black.
        void DrawPageHead(IGraphicsDevice* device, const CompendiumEntry& entry, const Rect& box, float nameWidth,
            float nameRise, float descriptionWidth);

        GameApp* mApp;

    private:
        void AdvanceAnimation();
        // Rows that would run past the folder's bottom edge rise towards
        // its top edge, then close up: the last row shows whole.
        void FitRowsInside();
        // The repair pass of LinkStamps for one stamp.
        void RepairUpLink(ItemStamp* stamp);
        void RepairDownLink(ItemStamp* stamp);
        void RepairLeftLink(ItemStamp* stamp);
        void RepairRightLink(ItemStamp* stamp);
        // Searches along the chain of the link from the stamp's neighbour
        // for the reachable stamp nearest by column among the first
        // reachable to either side; null when the chain runs out.
        ItemStamp* NearestAcross(ItemStamp* stamp, Widget* Widget::*along);
        void LinkDoneButton(ItemStamp* topRight);
    };

    // The folder of the creature's limbs, helmets and buddies: one stamp
    // per gathered item name (starting store items, sublevel awards,
    // death-script awards, shell-shop items) in the order limbs, helmets,
    // buddies; an item counts as discovered when the player has unlocked
    // it. Its page shows the item's picture, name, description, stat lines
    // and price.
    class KrelPanel : public Panel {
    public:
        // With the folder's background "images/ui/compendium/compendium_krel_bg".
        explicit KrelPanel(GameApp* app);
        ~KrelPanel() override;

        // The base's set-up, then the entries.
        void AddedToManager(WidgetManager* manager) override;
        void DrawEntryDetails(IGraphicsDevice* device) override;

        // Gathers the names, builds one entry and one stamp per name of a
        // known item and links the stamps.
        void BuildEntries();

    private:
        void GatherItemNames();
        void GatherAwardNames();
        void GatherDeathScriptAwards();
        void GatherShellShopItems();
        // mItemNames in display order: limbs, helmets, buddies; names of
        // no known item left out.
        std::vector<std::string> NamesInDisplayOrder();
        CompendiumEntry MakeEntry(const std::string& name);
        void DrawStatLines(IGraphicsDevice* device, const CompendiumEntry& entry);
        void DrawDamageRating(IGraphicsDevice* device, const CompendiumEntry& entry, int x, int y);
        void DrawPrice(IGraphicsDevice* device, const CompendiumEntry& entry);
    };

    // The folder of the enemies, in the order of the parameter
    // "enemy_sorting" of group "compendium", four rows of seven stamps a
    // page, turned with the page buttons or the pad's shoulders. An enemy
    // met or unlocked is discovered; its card shows its picture, name,
    // description, movement, special, toughness and (but for bosses and
    // mini bosses) speed, on the city card for the enemies of
    // "city_enemies", else on the ocean card.
    class EnemiesPanel : public Panel {
    public:
        static constexpr int kNextPageButtonId = 100;
        static constexpr int kPrevPageButtonId = 101;

        // With the folder's background "images/ui/compendium/compendium_enemy_bg".
        explicit EnemiesPanel(GameApp* app);
        ~EnemiesPanel() override;

        // The base's set-up, the page buttons, the cards, the entries and
        // page 0.
        void AddedToManager(WidgetManager* manager) override;
        // The base's drawing, then the page label.
        void Draw(IGraphicsDevice* device) override;
        // Reports every key as not handled.
        bool KeyDown(int virtualKey) override;
        // The shoulders turn the page while its button shows.
        void JoyButtonDown(int pad, int button) override;
        void DrawEntryDetails(IGraphicsDevice* device) override;

        // Done closes the folder; 100 and 101 turn the page.
        void ButtonClick(int id) override;

        // One entry and stamp per enemy with a type record, then the pages,
        // showing page 0.
        void BuildEntries();
        // Shows the stamps of the page and links them with the page and
        // done buttons; a page at or past mPageCount is ignored.
        void ShowPage(int page);

        int mPage = 0;
        int mPageCount = 0;
        int mRowsPerPage = 4;
        int mEntriesPerPage = 28;
        // Children.
        AnimButtonWidget* mPrevPageButton = nullptr;
        AnimButtonWidget* mNextPageButton = nullptr;
        ImageRef mCityCardImage;
        ImageRef mOceanCardImage;
        ImageRef mNeutralCardImage;
        // The pieces of "city_enemies" and "ocean_enemies", as written.
        std::vector<std::string> mCityEnemies;
        std::vector<std::string> mOceanEnemies;

    private:
        void MakePageButtons();
        void GatherEnemyNames();
        // A page button shows exactly when its page exists; the focus
        // leaves a button that hides.
        void ShowPageButtons(int page);
        void MoveFocusOffHiddenButton(AnimButtonWidget* hidden, AnimButtonWidget* other);
        // Places the page's stamps evenly and sorts the discovered ones
        // into the left (columns 0 to 3) and right lists.
        void PlacePageStamps(int first, int last, std::vector<ItemStamp*>& left, std::vector<ItemStamp*>& right);
        void LinkBottomRow(int first, int last, int lastRow);
        void LinkPrevPageButton(const std::vector<ItemStamp*>& left, const std::vector<ItemStamp*>& right);
        void LinkNextPageButton(
            const std::vector<ItemStamp*>& left, const std::vector<ItemStamp*>& right, int lastRow);
        void DrawPageLabel(IGraphicsDevice* device);
        void DrawCard(IGraphicsDevice* device, const CompendiumEntry& entry);
        // The toughness row; answers whether it took two lines.
        bool DrawToughness(IGraphicsDevice* device, const CompendiumEntry& entry, const Rect& box, int y, int step);
    };

    // Sized to the screen; loads the song.
    explicit Compendium(GameApp* app);
    // Unloads the song and deletes the remaining children.
    ~Compendium() override;

    // Builds the buttons, the folders and the toggle, links the focus,
    // pauses the music and plays the song.
    void AddedToManager(WidgetManager* manager) override;
    // Hands the buttons and the toggle to deferred deletion, unloads the
    // song, resumes the music and frees unused pictures.
    void RemovedFromManager(WidgetManager* manager) override;
    // Deletes the movies list once it has hidden itself.
    void Update() override;
    // The desk and the title.
    void Draw(IGraphicsDevice* device) override;
    // Passes the focus on to mFocusReturn.
    void GotFocus() override;
    // An open folder or the movies list answers first; else Escape is
    // done.
    bool KeyChar(char16_t character) override;
    // Keys a focused child passes up stop here.
    bool KeyDown(int virtualKey) override;
    void MouseUp(int x, int y, int button) override;
    void JoyButtonUp(int pad, int button) override;
    // The back button leaves the movies list, else acts as done.
    void JoyButtonDown(int pad, int button) override;

    void ButtonClick(int id) override;

    // Plays "SOUND_CLICK" once, as a pad move of the focus does.
    static void PlayClick();

    GameApp* mApp;
    // "music/lab"; -1 when it did not load.
    int mMusicId = -1;
    // Children, null until AddedToManager.
    AnimButtonWidget* mDoneButton = nullptr;
    AnimButtonWidget* mMoviesButton = nullptr;
    FolderButton* mKrelFolderButton = nullptr;
    FolderButton* mEnemiesFolderButton = nullptr;
    KrelPanel* mKrelPanel = nullptr;
    EnemiesPanel* mEnemiesPanel = nullptr;
    // The movies list while it exists, else null.
    CutscenesMenu* mMoviesMenu = nullptr;
    ImageRef mBackgroundImage;
    ImageRef mTitleImage;
    // Set by done while the compendium is embedded.
    bool mCloseRequested = false;
    // Cleared by an embedding host right after construction.
    bool mIsScreen = true;
    // The widget that takes the focus whenever the screen receives it.
    Widget* mFocusReturn = nullptr;
    TitleRadioButton* mZpModeButton = nullptr;

private:
    AnimButtonWidget* MakeButton(int id, const char* anim);
    FolderButton* MakeFolderButton(int id, const char* folderImage, const char* logoImage);
    void LinkDeskFocus();
    void PlaySong();
    void MakeZpModeToggle();
    // Opens the list of the cutscenes already seen, over the screen and
    // with the focus.
    void OpenMoviesMenu();
    void ToggleZpMode();
    void DeleteMoviesMenu();
    void OpenFolder(Panel* folder, FolderButton* button);
    // The pad's back button over the movies list: a movie playing ends,
    // else the list hides.
    void LeaveMoviesMenu();
    // Hands the child to deferred deletion, takes it out of the children
    // and clears the member; nothing for null.
    template <typename Child> void DisposeChild(Child*& member);
};

// A number of hit points as hearts: one decimal when the fraction is more
// than 0.1 above the whole hearts ("1.5", "1.1"), else whole hearts ("1").
std::u16string HeartsText(int hitPoints);

} // namespace AppLib
