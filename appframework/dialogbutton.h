#pragma once

#include "appframework/buttonwidget.h"

namespace AppLib {

// A dialog's push button: one image drawn as a nine-part box (or, with
// source rectangles, one box a state), a label centred on it, and an offset
// by which image and label move while the button is down. Without an image
// it looks like a plain push button.
class DialogButton : public ButtonWidget {
public:
    // The image is not owned; null selects the plain push-button look.
    DialogButton(Image* buttonImage, int id, ButtonListener* listener);
    ~DialogButton() override = default;

    void Draw(IGraphicsDevice* device) override;

    Image* mButtonImage = nullptr;
    // How far image and label move while the button is down.
    int mPressedOffsetX = 1;
    int mPressedOffsetY = 1;
    // Added to the label position.
    int mLabelOffsetX = 0;
    int mLabelOffsetY = 0;

private:
    // Draws the source rectangle that the button's state selects.
    void DrawStateBox(IGraphicsDevice* device, bool down, const Rect& destination);
    void DrawCentredLabel(IGraphicsDevice* device);
};

} // namespace AppLib
