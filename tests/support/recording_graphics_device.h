#pragma once

#include "appframework/color.h"
#include "appframework/igraphicspixelshader.h"
#include "appframework/igraphicsvertexbuffer.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/nullgraphicsdevice.h"
#include "appframework/rect.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// One call a RecordingGraphicsDevice received: the operation's name (as in
// IGraphicsDevice, such as "DrawImageMatrixAt"), the device state it was
// made in and the arguments it had. Fields an operation has no argument for
// keep their defaults.
struct DeviceCall {
    std::string op;

    // State when the call was made.
    uint32_t color = 0;
    int drawMode = 0;
    bool premultiplied = false;
    int originX = 0;
    int originY = 0;
    // The top of the transform stack (identity when empty).
    Matrix3 transform;
    // Pixel constant registers 0 and 1, the colour shaders' multiplying and
    // add colours.
    std::vector<float> mulColor;
    std::vector<float> addColor;
    // The per-corner colour mode and its colours (top-left, top-right,
    // bottom-right, bottom-left).
    int useCornerColors = 0;
    std::vector<uint32_t> cornerColors;

    // Images: image draws, dual draws (image2), triangle lists, texture and
    // render-target changes.
    Image* image = nullptr;
    Image* image2 = nullptr;
    Rect destination;
    Rect source;
    Rect source2;
    // Positions: image and string positions, the first point of lines and
    // the (dx, dy) of Translate.
    int x = 0;
    int y = 0;
    // The second point of a line.
    int x2 = 0;
    int y2 = 0;
    // Cels by column and row, or by index.
    int column = -1;
    int row = -1;
    int cel = -1;
    // Rotated draws: the angle, scale and centre; mirrored and centred draws.
    float angle = 0;
    float scale = 1;
    float centreX = 0;
    float centreY = 0;
    bool flag = false;
    Matrix3 matrix;
    // Vertex lists, triangle lists and transformed corners; fills of
    // triangles as three vertices with x and y set.
    std::vector<Vertex> vertices;
    int primitive = -1;
    int primitiveCount = 0;
    // Shader constants (first register and the floats, or the integer value)
    // and texture stages.
    int reg = -1;
    std::vector<float> values;
    int intValue = 0;
    int stage = -1;
    bool wrapU = false;
    bool wrapV = false;
    IGraphicsPixelShader* pixelShader = nullptr;
    IGraphicsVertexShader* vertexShader = nullptr;
    IGraphicsTexture* texture = nullptr;
    // Clears: the packed colour.
    uint32_t argb = 0;
    // Render targets by size: the width and height asked for, and the tag.
    // Fonts and strings; the name of fonts by name, of named regions and
    // markers.
    AppLib::Font* font = nullptr;
    // The current font's character spacing when a string was drawn.
    int charSpacing = 0;
    std::u16string text;
    std::string name;
};

// A pixel shader of a RecordingGraphicsDevice: it keeps the path it was
// made for and loads from anything.
class RecordedPixelShader : public IGraphicsPixelShader {
public:
    explicit RecordedPixelShader(std::string shaderPath)
        : path(std::move(shaderPath))
    {
    }
    bool Load(IGraphicsDevice*, const std::string& shaderPath) override
    {
        path = shaderPath;
        return true;
    }
    bool CreateFromMemory(IGraphicsDevice*, const std::string&) override { return true; }

    std::string path;
};

// A vertex buffer of a RecordingGraphicsDevice: it keeps the vertices it
// was given.
class RecordedVertexBuffer : public IGraphicsVertexBuffer {
public:
    bool SetData(int count, const Vertex* data) override
    {
        vertices.assign(data, data + std::max(count, 0));
        return true;
    }

    std::vector<Vertex> vertices;
};

// A device that keeps its state as a real one does (colours, draw mode,
// premultiplied alpha, shader constants that read back, shaders, textures,
// samplers, render target, batch count, font, clip rectangle, drawing
// origin) and logs every drawing and state-changing call in calls, with the
// state it was made in: a call log. Setting colours and the draw mode is not
// logged: each call carries the colour and mode in force. It makes no
// textures; images keep their pixels in memory. As in a frame in progress,
// drawing goes into its screen image until another render target is set.
// One thread at a time.
class RecordingGraphicsDevice : public NullGraphicsDevice {
public:
    // The image draws through a matrix in the shape older tests read.
    struct ImageDraw {
        Image* image = nullptr;
        // The source rectangle; for a whole-image draw, the empty rectangle.
        Rect source;
        bool wholeImage = false;
        int x = 0;
        int y = 0;
        uint32_t color = 0;
        int drawMode = 0;
        bool premultiplied = false;
    };

    // Number of pixel and vertex constant registers kept.
    static constexpr int kConstantRegisters = 256;

    RecordingGraphicsDevice();
    // Deletes the shared render targets.
    ~RecordingGraphicsDevice() override;

    // The calls of the operation, in order.
    std::vector<DeviceCall> CallsOf(const std::string& op) const;
    // The operations' names in call order.
    std::vector<std::string> Ops() const;
    // Forgets the calls (and draws); the state stays.
    void ClearLog();
    // The four floats of a pixel constant register.
    std::vector<float> PixelConstant(int reg) const;

    // Every call, in order.
    std::vector<DeviceCall> calls;
    // The matrix image draws alone (DrawImageMatrix and DrawImageMatrixAt).
    std::vector<ImageDraw> draws;
    // The largest texture side it reports.
    int maxTextureSize = kMaxTextureSize;
    // The size of its screen image and its scratch target.
    int screenWidth = 1366;
    int screenHeight = 768;
    // When set, StringWidth, StringWidthNarrow and the measuring (not
    // drawing) DrawStringInRectEx answer what the current font measures; otherwise
    // every text measures nothing.
    bool measureText = false;

    // Image draws
    void DrawImageStretched(Image* image, int x, int y, int width, int height) override;
    void DrawImageDual(Image* image0, Image* image1, const Rect& destination, const Rect& source0,
        const Rect& source1) override;
    void DrawImage(Image* image, const Rect& destination, const Rect& source) override;
    void DrawImageRect(Image* image, const Rect& destination) override;
    void DrawImageSrc(Image* image, int x, int y, const Rect& source) override;
    void DrawImageAt(Image* image, int x, int y) override;
    void DrawImageMirror(Image* image, int x, int y, bool mirror) override;
    void DrawImageBox(const Rect& source, const Rect& destination, Image* image) override;
    void DrawImageBoxRect(const Rect& destination, Image* image) override;
    void DrawImageCelRect(Image* image, const Rect& destination, int column, int row) override;
    void DrawImageCel(Image* image, int x, int y, int column, int row) override;
    void DrawImageCelIndexRect(Image* image, const Rect& destination, int cel) override;
    void DrawImageCelIndex(Image* image, int x, int y, int cel) override;
    void DrawImageRotated(Image* image, int x, int y, float angle, const Rect& source, float centreX,
        float centreY, float scale) override;
    void DrawImageRotatedCentered(
        Image* image, int x, int y, float angle, const Rect& source, bool centred, float scale) override;
    void DrawImageRotatedCel(Image* image, int x, int y, float angle, bool centred, float scale) override;
    void DrawImageTransformed(
        Image* image, const Matrix3& matrix, const Vertex (&corners)[4], int x, int y) override;
    void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& source, int x, int y) override;
    void DrawImageMatrixAt(Image* image, const Matrix3& matrix, int x, int y) override;
    void DrawTrianglesTex(Image* image0, Image* image1, const Vertex* vertices, int triangleCount) override;

    // Shapes and vertex lists
    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3) override;
    void FillRectR(const Rect& rect) override;
    void FillRect(int x, int y, int width, int height) override;
    void DrawRectR(const Rect& rect) override;
    void DrawRect(int x, int y, int width, int height) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    bool DrawPrimitiveUP(int type, int primitiveCount, const Vertex* vertices) override;
    bool DrawPrimitive(int type, int primitiveCount, int unused1, int unused2) override;
    // Logged with the vertices it draws from the buffer of stream 0.
    bool DrawPrimitiveRange(int type, int primitiveCount, int firstVertex) override;
    // Logged with the stream as intValue; the buffer is kept for drawing.
    bool SetStreamSource(int stream, IGraphicsVertexBuffer* buffer) override;
    // A RecordedVertexBuffer, owned by the caller.
    IGraphicsVertexBuffer* CreateVertexBuffer() override { return new RecordedVertexBuffer; }

    // Shaders and constants. Pixel shaders are RecordedPixelShader objects,
    // logged with their path as the name.
    IGraphicsPixelShader* CreatePixelShader(const std::string& path) override;
    void SetPixelShader(IGraphicsPixelShader* shader) override;
    IGraphicsPixelShader* GetPixelShader() override { return mPixelShader; }
    bool SetPixelShaderConstantI(int reg, int value) override;
    bool SetPixelShaderConstant(int reg, float value) override;
    bool SetPixelShaderConstants(int firstRegister, const float* values, int count) override;
    bool GetPixelShaderConstant(int firstRegister, float* values, int count) override;
    void SetVertexShader(IGraphicsVertexShader* shader) override;
    IGraphicsVertexShader* GetVertexShader() override { return mVertexShader; }
    bool SetVertexShaderConstantI(int reg, int value) override;
    bool SetVertexShaderConstant(int reg, float value) override;
    bool SetVertexShaderConstants(int firstRegister, const float* values, int count) override;
    bool GetVertexShaderConstant(int firstRegister, float* values, int count) override;

    // Textures and samplers
    bool SetTextureImage(int stage, Image* image) override;
    bool SetTexture(int stage, IGraphicsTexture* texture) override;
    void SetSamplerMode(int stage, bool wrapU, bool wrapV) override;

    // Colours and draw mode (kept, not logged)
    void SetColorARGB(uint32_t color) override { mColor = color; }
    Color GetColor() override { return Color(mColor); }
    void SetColor2ARGB(uint32_t color) override { mColor2 = color; }
    Color GetColor2() override { return Color(mColor2); }
    int GetDrawMode() override { return mDrawMode; }
    void SetDrawMode(int mode) override { mDrawMode = mode; }

    // Fonts and strings
    void SetFontByName(const std::string& name) override;
    void SetFont(AppLib::Font* font) override;
    AppLib::Font* GetFont() override { return mFont; }
    void DrawStringInRect(const std::u16string& text, const Rect& rect, bool centreHorizontally,
        bool centreVertically) override;
    int DrawString(const std::u16string& text, int x, int y) override;
    int StringWidth(const std::u16string& text) override;
    int StringWidthNarrow(const std::string& text) override;
    Rect DrawStringInRectEx(const std::u16string& text, const Rect& rect, bool centreHorizontally,
        bool centreVertically, bool draw) override;

    int GetMaxTextureWidth() override { return maxTextureSize; }
    int GetMaxTextureHeight() override { return maxTextureSize; }

    // Origin, clip and named regions
    void Translate(int dx, int dy) override;
    void SetClipRectR(const Rect& rect) override;
    void SetClipRect(int x, int y, int width, int height) override;
    void ClearClipRect() override;
    Rect GetClipRect() override { return mClipRect; }
    void BeginPerfEvent(const std::string& name) override;
    void EndPerfEvent() override;
    void SetPerfMarker(const std::string& name) override;

    // Batches: counted and logged; shader binding is ignored within one.
    void IncBatchCount() override;
    void DecBatchCount() override;
    bool InBatch() override { return mBatchCount > 0; }

    // The depth state (logged, flag and rectangle).
    void SetDepthTest(bool on) override;
    void SetDepthCompare(bool on) override;
    void ClearDepthRect(int x, int y, int width, int height) override;

    // Render targets
    bool SetRenderTarget(Image* image) override;
    Image* GetRenderTarget() override;
    bool Clear(uint32_t color) override;
    // Images of the screen's size, made on first request; their names are
    // "screenimage" and "scratchrendertarget".
    Image* GetScreenImage() override;
    Image* GetScratchRenderTarget() override;
    // Logged with the destination as image and the render target as image2.
    bool CopyRenderTargetToImage(Image* image) override;
    // One render-target image (named "shared render target") per width,
    // height and tag, kept for the device's life; logged with the size as
    // x and y, the tag as intValue and the image.
    ImageRef GetSharedRenderTarget(int width, int height, int tag) override;

private:
    // A new log entry for the operation with the current state.
    DeviceCall& Log(const char* op);
    DeviceCall& LogImage(const char* op, Image* image);
    void RecordMatrixDraw(Image* image, const Rect& source, bool wholeImage, int x, int y);
    static bool StoreConstants(std::vector<float>& file, int firstRegister, const float* values, int count);
    static bool LoadConstants(const std::vector<float>& file, int firstRegister, float* values, int count);

    uint32_t mColor = 0xFFFFFFFF;
    uint32_t mColor2 = 0xFFFFFFFF;
    int mDrawMode = 0;
    IGraphicsPixelShader* mPixelShader = nullptr;
    IGraphicsVertexShader* mVertexShader = nullptr;
    std::vector<float> mPixelConstants;
    std::vector<float> mVertexConstants;
    AppLib::Font* mFont = nullptr;
    Image* mRenderTarget = nullptr;
    Rect mClipRect;
    std::unique_ptr<Image> mScreenImage;
    std::unique_ptr<Image> mScratchTarget;
    int mBatchCount = 0;
    IGraphicsVertexBuffer* mStreamSource = nullptr;
    std::map<std::tuple<int, int, int>, std::unique_ptr<ImageRefData>> mSharedTargets;
};

// Where the text of a recorded DrawString or DrawStringInRect stands, laid
// out by the font it was drawn in as the game's device lays it out (lines
// wrapped at the rectangle's width, centred as asked): from the top of the
// first line's capitals (the font's ascent above its baseline) down to the
// last line's baseline, as wide as the widest line. Empty for any other
// call, or a call without a font.
Rect TextArea(const DeviceCall& call);
