#pragma once

#include "appframework/graphicsdevice.h"

#include <string>

class IGraphicsVertexBuffer;
class Image;

namespace AppLib {
class Font;
} // namespace AppLib

// One line of big text in the middle of the screen with a soft, jelly-like
// entrance. The text is rendered once, at construction, into a small render
// target of its own, drawn on a strip of 20 columns by 2 rows of vertices.
// The columns are launched one after another from left to right; each
// vertex springs in from a random offset with a decaying wobble while it
// fades in. Once every vertex has settled the message holds for its hold
// time, then every vertex fades out at its own random pace and mDone is set.
//
// The owner calls Update once per game step, Draw once per frame, and
// deletes the message once mDone is set. Main thread only.
class StatusMessage {
public:
    // The motion of one vertex.
    struct Point {
        // Starts the wobble from a random direction and size, fading in.
        void Launch(float updateInterval, float screenScale);
        // One step of the wobble and the fade.
        void Step(float updateInterval);

        float mRestX = 0.0f;
        float mRestY = 0.0f;
        float mX = 0.0f;
        float mY = 0.0f;
        // Radians: the direction of the wobble, and the one it turns to.
        float mAngle = 0.0f;
        float mTargetAngle = 0.0f;
        // Pixels, and what each step takes off.
        float mAmplitude = 0.0f;
        float mAmplitudeDecay = 0.0f;
        // Radians, 0 to 2 pi, and what each step adds.
        float mPhase = 0.0f;
        float mPhaseStep = 0.0f;
        // 0 to 1; moves towards the target by the rate's size each step.
        float mAlpha = 0.0f;
        float mAlphaRate = 0.0f;
        float mAlphaTarget = 0.0f;
        bool mActive = false;
    };

    enum State { kSettling = 0, kHolding = 1, kFadingOut = 2 };

    static constexpr int kColumns = 20;
    static constexpr int kRows = 2;
    static constexpr int kVertexCount = kColumns * kRows;

    // The strip's top edge lies at y, centred on x. The font is not owned;
    // without one the text measures 0 and is not drawn.
    StatusMessage(const std::u16string& text, AppLib::Font* font, int x, int y, float holdTime);
    virtual ~StatusMessage();
    StatusMessage(const StatusMessage&) = delete;
    StatusMessage& operator=(const StatusMessage&) = delete;

    // One game step of the animation.
    virtual void Update();
    // The strip, coloured by its vertices; the flag changes nothing.
    virtual void Draw(IGraphicsDevice* device, bool flag);

    AppLib::Font* mFont;
    std::u16string mText;
    // Counts down while the message holds.
    float mHoldTime;
    bool mDone = false;
    // The horizontal centre and the top edge of the strip.
    float mX;
    float mY;
    // "statusmsg rt": the text; owned.
    Image* mTarget = nullptr;
    int mPrimitiveCount = kVertexCount - 2;
    // Vertex 2i is the top of column i, 2i + 1 its bottom: one strip.
    Vertex mVertices[kVertexCount];
    Point mPoints[kVertexCount];
    int mVertexCount = kVertexCount;
    // 0 to 1: how far the left-to-right launch has got.
    float mReveal = 0.0f;
    int mColumns = kColumns;
    int mRows = kRows;
    // A copy of mVertices for drawing; owned.
    IGraphicsVertexBuffer* mVertexBuffer = nullptr;
    int mState = kSettling;
    // The pulse: radians its phase gains each Update, and the size of the
    // swell (the strip is scaled about its middle by 1 + sin(phase) x
    // amplitude); none while the amplitude is 0.
    float mPulseSpeed = 0.0f;
    float mPulseAmplitude = 0.0f;
    float mPulsePhase = 0.0f;

private:
    void RenderText(IGraphicsDevice* device, int textWidth);
    void BuildGrid();
    void Substep();
    // The vertices moved to the pulse's scale about the strip's middle.
    void ApplyPulse();
};
