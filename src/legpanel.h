#pragma once

#include "appframework/rect.h"
#include "appframework/widget.h"

#include <vector>

class NextItemButton;

namespace AppLib {

class AnimButtonWidget;

// A panel of the lab holding a grid of buttons: the lab's slot buttons, or
// the enemy preview's pictures. The buttons are children of an inner
// ButtonPanel, which clips them to the lab's view band and eases its
// scroll; the panel itself draws nothing. The panel's owner fills mButtons
// and lays the grid out; CreateButtonPanel throws the whole grid away.
// Main thread only.
class LegPanel : public Widget {
public:
    // The inner panel of the buttons.
    class ButtonPanel : public Widget {
    public:
        ButtonPanel();
        // Deletes the buttons.
        ~ButtonPanel() override;

        // The widget update; while the pad drives the pointer it rests the
        // pointer on the panel; a child is hoverable only while it lies
        // wholly inside the view band; the scroll eases towards its target.
        void Update() override;
        // The panel and its buttons, clipped to the view band.
        void DrawAll(IGraphicsDevice* device) override;

        // The device's clip rectangle while drawing.
        Rect mSavedClip;
        // The y the panel eases towards; nothing in the lab moves it, so
        // the panel rests at y 0.
        int mScrollTargetY = 0;
        // The visible band in screen pixels: the whole width, from 2 % of
        // the screen height down over 83 % of it.
        Rect mViewRect;
    };

    // An empty inner panel as the only child.
    LegPanel();
    // Deletes the inner panel and what else was added.
    ~LegPanel() override;

    // The inner panel takes the same width and height at its own place.
    void Resize(int x, int y, int width, int height) override;
    // Deletes every child (the old inner panel with every button) and makes
    // a new, empty inner panel; the grid starts over with no column.
    virtual void CreateButtonPanel();

    ButtonPanel* mButtonPanel = nullptr;
    // Buttons per row of the grid.
    int mColumns = 0;
    // The grid's buttons in grid order; children of mButtonPanel.
    std::vector<AnimButtonWidget*> mButtons;
    // The widget below the grid for focus moves; null for none.
    Widget* mBottomButton = nullptr;
    // The extra-slot advertisement when the grid shows one; in mButtons.
    NextItemButton* mNextItemButton = nullptr;
};

} // namespace AppLib
