#pragma once

#include "appframework/buttonwidget.h"

#include <climits>
#include <string>

class Image;

namespace AppLib {

class DialogButton;
class Font;

// Hears a dialog's buttons; the application implements it.
class DialogListener {
public:
    virtual ~DialogListener() = default;
    // The button (Dialog::kFirstButtonId or kSecondButtonId) went down.
    virtual void DialogButtonPress(int dialogId, int buttonId);
    // The button was activated; the dialog's result already holds its id.
    virtual void DialogButtonClick(int dialogId, int buttonId);
};

// The message box: a header line, a footer line and up to two buttons over
// a nine-part image or a plain framed body. The buttons are top-level
// siblings kept directly in front of the dialog; the dialog listens to them
// and reports to its dialog listener. Main thread only.
class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode {
        kYesNo = 1,
        kOkCancel = 2,
        // One button labelled with the footer; the footer is not drawn.
        kFooterButton = 3,
    };
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kSecondButtonId = 1001;
    static constexpr int kNoResult = INT_MAX;

    // Colour numbers of the table.
    enum {
        kColorHeader = 0,
        kColorLines = 1,
        kColorFooter = 2,
        kColorButtonLabel = 3,
        kColorButtonLabelOver = 4,
        kColorBody = 5,
        kColorBorder = 6,
    };

    // The images are not owned and may be null. Without a button image the
    // buttons take the plain push-button look and this dialog's button
    // labels are black. The dialog listener is the application when it is
    // one.
    Dialog(Image* dialogImage, Image* buttonImage, int id, bool modal, const std::u16string& header,
        const std::u16string& lines, const std::u16string& footer, int buttonMode);
    ~Dialog() override;

    virtual void SetButtonFont(Font* font);
    // Keep a copy of the font; null leaves none.
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    // The height the content needs; the width is not used.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();

    // Adds / removes the buttons beside the dialog.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Keeps the buttons directly in front of the dialog.
    void ZOrderChanged() override;
    // Colours 3 and 4 are also the buttons' label colours 0 and 1.
    void SetColor(int index, const Color& color) override;
    // Lays the buttons out along the bottom edge.
    void Resize(int x, int y, int width, int height) override;

    void ButtonPress(int id) override;
    void ButtonClick(int id) override;

    DialogListener* mDialogListener = nullptr;
    // Drawn as a nine-part box behind the content; not owned.
    Image* mDialogImage = nullptr;
    // Owned; ids 1000 and 1001; null when the mode has fewer buttons.
    DialogButton* mFirstButton = nullptr;
    DialogButton* mSecondButton = nullptr;
    std::u16string mHeader;
    std::u16string mFooter;
    // Kept but neither measured nor drawn.
    std::u16string mLines;
    int mButtonMode = 0;
    // Owned copies.
    Font* mHeaderFont = nullptr;
    Font* mLinesFont = nullptr;
    int mButtonHeight = 24;
    // Left, top, right and bottom in x, y, width and height.
    Rect mContentInsets;
    Rect mBorder = Rect(24, 24, 24, 24);
    int mHeaderSpacing = 10;
    bool mIsModal = false;
    // The id of the last button clicked.
    int mResult = kNoResult;
    int mButtonGap = 8;
    int mButtonMargin = 0;

private:
    void LayOutButtons();
    void DrawBody(IGraphicsDevice* device);
    // Sets the header font and the colour and writes the line at y.
    void WriteLine(IGraphicsDevice* device, int color, int y, const std::u16string& text);
    // The dialog's buttons that exist.
    template <typename Action> void ForEachButton(Action action);
};

} // namespace AppLib
