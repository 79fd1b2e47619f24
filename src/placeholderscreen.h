#pragma once

#include "appframework/color.h"
#include "appframework/widget.h"

#include <string>

namespace AppLib {

class GameApp;

// A full-screen screen in its least form: a caption over a plain
// background. A click, or Enter or Space while it has the focus, finishes
// it once: by default it hands itself to the application's screen flow.
// The screens that are not built yet stand on it until they are.
class PlaceholderScreen : public Widget {
public:
    // Sized to the whole screen.
    PlaceholderScreen(GameApp* app, std::u16string caption, const Color& background);

    void Draw(IGraphicsDevice* device) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    bool KeyDown(int virtualKey) override;

    std::u16string mCaption;
    Color mBackground;
    // Set by the first finishing click or key.
    bool mFinished = false;

protected:
    // Hands the screen to the screen flow.
    virtual void Finish();

    GameApp* mApp;

private:
    void FinishOnce();
};

} // namespace AppLib
