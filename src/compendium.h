#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/catmullromspline.h"
#include "appframework/imageref.h"
#include "appframework/widget.h"
#include "src/compendiumentry.h"
#include "src/placeholderscreen.h"

#include <map>
#include <string>
#include <vector>

namespace AppLib {

class AnimButtonWidget;
class GameApp;

// The compendium between levels. For now it hosts the creature folder
// alone: the folder opens when the screen is shown, and the screen is done
// once the folder has closed.
//
// Files: compendium.cpp (the screen), compendiumpanel.cpp (the folder
// base), compendiumstamp.cpp (a stamp), compendiumkrelpanel.cpp (the
// creature folder). Lengths are written for a screen 768 pixels high and
// scaled by k = screen height / 768. Main thread only.
class Compendium : public PlaceholderScreen {
public:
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
        // Plays "SOUND_CLICK" once.
        static void PlayClick();

        GameApp* mApp;

    private:
        void AdvanceAnimation();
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

    explicit Compendium(GameApp* app);
    ~Compendium() override;

    // The creature folder, added, sized to the screen and opened.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // Once the folder has closed, the screen is done.
    void Update() override;
    // Passes the focus on to the open folder's done button.
    void GotFocus() override;

    // A child while the screen is in the widget tree; null before.
    KrelPanel* mKrelPanel = nullptr;
};

// A number of hit points as hearts: one decimal when the fraction is more
// than 0.1 above the whole hearts ("1.5", "1.1"), else whole hearts ("1").
std::u16string HeartsText(int hitPoints);

} // namespace AppLib
