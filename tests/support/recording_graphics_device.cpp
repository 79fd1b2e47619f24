/*
 * Acts as a graphics device for tests that draws nothing and instead appends each draw or state
 * call to `calls` as a DeviceCall. Each entry holds the call's own arguments plus a snapshot of
 * the current colour, draw mode, origin, transform, corner colours and pixel constants 0 and 1.
 * Matrix image draws are also appended to `draws`. The device keeps only the state later calls
 * read back: shader constant registers, current font, clip rect, origin, render target, stream-0
 * buffer, batch count and lazily made screen-sized images. Tests read the log with CallsOf and Ops
 * and reset it with ClearLog, and TextArea rebuilds a text box from a logged call.
 */
#include "support/recording_graphics_device.h"

#include "appframework/appbase.h"
#include "appframework/font.h"
#include "appframework/fontid.h"
#include "appframework/textutil.h"

#include <algorithm>

namespace {

// The vertices a primitive list of the type and count uses; 0 for an
// unknown type.
int VertexCount(int type, int primitiveCount)
{
    // Maps a primitive type and count to a vertex count. For example, type 0 with 2 primitives
    // needs 6 vertices, and type 1 with 3 primitives needs 5.
    switch (type) {
    case 0:
        return primitiveCount * 3;
    case 1:
        return primitiveCount + 2;
    case 2:
        return primitiveCount * 2;
    case 3:
        return primitiveCount + 1;
    case 4:
        return primitiveCount;
    default:
        return 0;
    }
}

} // namespace

// Each constant register holds four floats, and all start at zero, so PixelConstant(0) reads zeros
// until something is stored.
RecordingGraphicsDevice::RecordingGraphicsDevice()
    : mPixelConstants(kConstantRegisters * 4, 0.0f)
    , mVertexConstants(kConstantRegisters * 4, 0.0f)
{
}

RecordingGraphicsDevice::~RecordingGraphicsDevice()
{
    // Shared target images are created with new in GetSharedRenderTarget, so they are deleted
    // here; the map's unique_ptrs free the records themselves.
    for (auto& entry : mSharedTargets)
        delete entry.second->mImage;
}

// Returns copies of the calls whose op matches exactly, in log order, or an empty vector when
// there are none.
std::vector<DeviceCall> RecordingGraphicsDevice::CallsOf(const std::string& op) const
{
    std::vector<DeviceCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
        [&](const DeviceCall& call) { return call.op == op; });
    return found;
}

std::vector<std::string> RecordingGraphicsDevice::Ops() const
{
    std::vector<std::string> ops;
    for (const DeviceCall& call : calls)
        ops.push_back(call.op);
    return ops;
}

// Clears only the two logs. Constants, font, origin, clip and render target stay as they are, so
// calls logged afterwards still carry the earlier state.
void RecordingGraphicsDevice::ClearLog()
{
    calls.clear();
    draws.clear();
}

// If the register is out of range, LoadConstants writes nothing and the result stays four zeros.
std::vector<float> RecordingGraphicsDevice::PixelConstant(int reg) const
{
    std::vector<float> values(4, 0.0f);
    LoadConstants(mPixelConstants, reg, values.data(), 4);
    return values;
}

// The returned reference points at the back of `calls` and is only valid until the next push_back,
// so callers fill in their fields straight away.
DeviceCall& RecordingGraphicsDevice::Log(const char* op)
{
    DeviceCall call;
    call.op = op;
    call.color = mColor;
    call.drawMode = mDrawMode;
    call.premultiplied = mPremultipliedAlpha;
    call.originX = mOriginX;
    call.originY = mOriginY;
    call.transform = GetTransform();
    // Pixel registers 0 and 1 are snapshotted as the multiply and add colours.
    call.mulColor = PixelConstant(0);
    call.addColor = PixelConstant(1);
    call.useCornerColors = mUseCornerColors;
    call.cornerColors.assign(std::begin(mCornerColors), std::end(mCornerColors));
    calls.push_back(std::move(call));
    return calls.back();
}

DeviceCall& RecordingGraphicsDevice::LogImage(const char* op, Image* image)
{
    DeviceCall& call = Log(op);
    call.image = image;
    return call;
}

// `draws` gets entries only from the two matrix draws, so it is a shorter view than `calls`.
void RecordingGraphicsDevice::RecordMatrixDraw(
    Image* image, const Rect& source, bool wholeImage, int x, int y)
{
    draws.push_back({ image, source, wholeImage, x, y, mColor, mDrawMode, mPremultipliedAlpha });
}

// Register r starts at float r*4, and count is in floats, so a store can span several registers.
// With 2 registers (8 floats), register 1 with count 4 fits (4+4=8), but count 5 needs 9 floats,
// so the method returns false and writes nothing.
bool RecordingGraphicsDevice::StoreConstants(
    std::vector<float>& file, int firstRegister, const float* values, int count)
{
    if (firstRegister < 0 || count < 0 || firstRegister * 4 + count > static_cast<int>(file.size()))
        return false;
    std::copy_n(values, count, file.begin() + firstRegister * 4);
    return true;
}

// Uses the same bounds rule as StoreConstants; when the read fails, values is left untouched.
bool RecordingGraphicsDevice::LoadConstants(
    const std::vector<float>& file, int firstRegister, float* values, int count)
{
    if (firstRegister < 0 || count < 0 || firstRegister * 4 + count > static_cast<int>(file.size()))
        return false;
    std::copy_n(file.begin() + firstRegister * 4, count, values);
    return true;
}

// ---------------------------------------------------------------------------
// Image draws

void RecordingGraphicsDevice::DrawImageStretched(Image* image, int x, int y, int width, int height)
{
    // The stretched size is stored as a destination Rect, not in x and y.
    LogImage("DrawImageStretched", image).destination = Rect(x, y, width, height);
}

void RecordingGraphicsDevice::DrawImageDual(
    Image* image0, Image* image1, const Rect& destination, const Rect& source0, const Rect& source1)
{
    // The second image goes in image2, and its source rect in source2.
    DeviceCall& call = LogImage("DrawImageDual", image0);
    call.image2 = image1;
    call.destination = destination;
    call.source = source0;
    call.source2 = source1;
}

void RecordingGraphicsDevice::DrawImage(Image* image, const Rect& destination, const Rect& source)
{
    DeviceCall& call = LogImage("DrawImage", image);
    call.destination = destination;
    call.source = source;
}

void RecordingGraphicsDevice::DrawImageRect(Image* image, const Rect& destination)
{
    LogImage("DrawImageRect", image).destination = destination;
}

void RecordingGraphicsDevice::DrawImageSrc(Image* image, int x, int y, const Rect& source)
{
    DeviceCall& call = LogImage("DrawImageSrc", image);
    call.x = x;
    call.y = y;
    call.source = source;
}

void RecordingGraphicsDevice::DrawImageAt(Image* image, int x, int y)
{
    DeviceCall& call = LogImage("DrawImageAt", image);
    call.x = x;
    call.y = y;
}

void RecordingGraphicsDevice::DrawImageMirror(Image* image, int x, int y, bool mirror)
{
    DeviceCall& call = LogImage("DrawImageMirror", image);
    call.x = x;
    call.y = y;
    // The flag field means something different for each op: mirror here, centring in the rotated
    // draws and text, and on/off for depth.
    call.flag = mirror;
}

void RecordingGraphicsDevice::DrawImageBox(const Rect& source, const Rect& destination, Image* image)
{
    DeviceCall& call = LogImage("DrawImageBox", image);
    call.source = source;
    call.destination = destination;
}

void RecordingGraphicsDevice::DrawImageBoxRect(const Rect& destination, Image* image)
{
    LogImage("DrawImageBoxRect", image).destination = destination;
}

// Cel draws record either column and row or a single cel index, never both.
void RecordingGraphicsDevice::DrawImageCelRect(Image* image, const Rect& destination, int column, int row)
{
    DeviceCall& call = LogImage("DrawImageCelRect", image);
    call.destination = destination;
    call.column = column;
    call.row = row;
}

void RecordingGraphicsDevice::DrawImageCel(Image* image, int x, int y, int column, int row)
{
    DeviceCall& call = LogImage("DrawImageCel", image);
    call.x = x;
    call.y = y;
    call.column = column;
    call.row = row;
}

void RecordingGraphicsDevice::DrawImageCelIndexRect(Image* image, const Rect& destination, int cel)
{
    DeviceCall& call = LogImage("DrawImageCelIndexRect", image);
    call.destination = destination;
    call.cel = cel;
}

void RecordingGraphicsDevice::DrawImageCelIndex(Image* image, int x, int y, int cel)
{
    DeviceCall& call = LogImage("DrawImageCelIndex", image);
    call.x = x;
    call.y = y;
    call.cel = cel;
}

void RecordingGraphicsDevice::DrawImageRotated(
    Image* image, int x, int y, float angle, const Rect& source, float centreX, float centreY, float scale)
{
    DeviceCall& call = LogImage("DrawImageRotated", image);
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.source = source;
    call.centreX = centreX;
    call.centreY = centreY;
    call.scale = scale;
}

void RecordingGraphicsDevice::DrawImageRotatedCentered(
    Image* image, int x, int y, float angle, const Rect& source, bool centred, float scale)
{
    DeviceCall& call = LogImage("DrawImageRotatedCentered", image);
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.source = source;
    call.flag = centred;
    call.scale = scale;
}

void RecordingGraphicsDevice::DrawImageRotatedCel(
    Image* image, int x, int y, float angle, bool centred, float scale)
{
    DeviceCall& call = LogImage("DrawImageRotatedCel", image);
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.flag = centred;
    call.scale = scale;
}

void RecordingGraphicsDevice::DrawImageTransformed(
    Image* image, const Matrix3& matrix, const Vertex (&corners)[4], int x, int y)
{
    DeviceCall& call = LogImage("DrawImageTransformed", image);
    call.matrix = matrix;
    // Copies all four corner vertices.
    call.vertices.assign(corners, corners + 4);
    call.x = x;
    call.y = y;
}

void RecordingGraphicsDevice::DrawImageMatrix(
    Image* image, const Matrix3& matrix, const Rect& source, int x, int y)
{
    DeviceCall& call = LogImage("DrawImageMatrix", image);
    call.matrix = matrix;
    call.source = source;
    call.x = x;
    call.y = y;
    // Also appended to `draws` after the call is logged.
    RecordMatrixDraw(image, source, false, x, y);
}

void RecordingGraphicsDevice::DrawImageMatrixAt(Image* image, const Matrix3& matrix, int x, int y)
{
    DeviceCall& call = LogImage("DrawImageMatrixAt", image);
    call.matrix = matrix;
    call.x = x;
    call.y = y;
    // The whole image is drawn, so the source is an empty Rect and wholeImage is true.
    RecordMatrixDraw(image, Rect(), true, x, y);
}

void RecordingGraphicsDevice::DrawTrianglesTex(
    Image* image0, Image* image1, const Vertex* vertices, int triangleCount)
{
    DeviceCall& call = LogImage("DrawTrianglesTex", image0);
    call.image2 = image1;
    call.primitiveCount = triangleCount;
    // Vertices are copied only for a non-null array and a positive count; otherwise only
    // primitiveCount is recorded.
    if (vertices && triangleCount > 0)
        call.vertices.assign(vertices, vertices + triangleCount * 3);
}

// ---------------------------------------------------------------------------
// Shapes and vertex lists

void RecordingGraphicsDevice::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    DeviceCall& call = Log("FillTriangle");
    for (const auto& [x, y] : { std::pair { x1, y1 }, std::pair { x2, y2 }, std::pair { x3, y3 } }) {
        // Only x and y are set; every other Vertex field keeps its default.
        Vertex vertex;
        vertex.x = x;
        vertex.y = y;
        call.vertices.push_back(vertex);
    }
}

void RecordingGraphicsDevice::FillRectR(const Rect& rect)
{
    Log("FillRectR").destination = rect;
}

void RecordingGraphicsDevice::FillRect(int x, int y, int width, int height)
{
    Log("FillRect").destination = Rect(x, y, width, height);
}

void RecordingGraphicsDevice::DrawRectR(const Rect& rect)
{
    Log("DrawRectR").destination = rect;
}

void RecordingGraphicsDevice::DrawRect(int x, int y, int width, int height)
{
    Log("DrawRect").destination = Rect(x, y, width, height);
}

void RecordingGraphicsDevice::DrawLine(int x1, int y1, int x2, int y2)
{
    DeviceCall& call = Log("DrawLine");
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
}

bool RecordingGraphicsDevice::DrawPrimitiveUP(int type, int primitiveCount, const Vertex* vertices)
{
    DeviceCall& call = Log("DrawPrimitiveUP");
    call.primitive = type;
    call.primitiveCount = primitiveCount;
    // An unknown type gives 0 vertices, so nothing is copied; the call is still logged and returns
    // true.
    const int count = VertexCount(type, primitiveCount);
    if (vertices && count > 0)
        call.vertices.assign(vertices, vertices + count);
    return true;
}

// The last two arguments are ignored, and no vertices are recorded.
bool RecordingGraphicsDevice::DrawPrimitive(int type, int primitiveCount, int, int)
{
    DeviceCall& call = Log("DrawPrimitive");
    call.primitive = type;
    call.primitiveCount = primitiveCount;
    return true;
}

bool RecordingGraphicsDevice::DrawPrimitiveRange(int type, int primitiveCount, int firstVertex)
{
    DeviceCall& call = Log("DrawPrimitiveRange");
    call.primitive = type;
    call.primitiveCount = primitiveCount;
    call.intValue = firstVertex;
    // Vertices are copied only when stream 0 is a RecordedVertexBuffer and the whole range fits.
    // With 10 buffered vertices, type 0 and 3 primitives, first 1 copies 9 (1+9=10), while first 2
    // needs 11 and copies none.
    const auto* buffer = dynamic_cast<const RecordedVertexBuffer*>(mStreamSource);
    const int count = VertexCount(type, primitiveCount);
    if (buffer && firstVertex >= 0 && count > 0
        && firstVertex + count <= static_cast<int>(buffer->vertices.size()))
        call.vertices.assign(
            buffer->vertices.begin() + firstVertex, buffer->vertices.begin() + firstVertex + count);
    return true;
}

bool RecordingGraphicsDevice::SetStreamSource(int stream, IGraphicsVertexBuffer* buffer)
{
    Log("SetStreamSource").intValue = stream;
    // Every stream is logged, but only stream 0 is kept for DrawPrimitiveRange.
    if (stream == 0)
        mStreamSource = buffer;
    return true;
}

// ---------------------------------------------------------------------------
// Shaders and constants

IGraphicsPixelShader* RecordingGraphicsDevice::CreatePixelShader(const std::string& path)
{
    // The shader is created before logging so the log entry can hold its pointer.
    auto* shader = new RecordedPixelShader(path);
    DeviceCall& call = Log("CreatePixelShader");
    call.name = path;
    call.pixelShader = shader;
    return shader;
}

void RecordingGraphicsDevice::SetPixelShader(IGraphicsPixelShader* shader)
{
    Log("SetPixelShader").pixelShader = shader;
    // The call is always logged, but while InBatch() is true the current shader stays unchanged.
    if (!InBatch())
        mPixelShader = shader;
}

// Integer constants are only logged and never stored, so Get*ShaderConstant cannot read them back.
bool RecordingGraphicsDevice::SetPixelShaderConstantI(int reg, int value)
{
    DeviceCall& call = Log("SetPixelShaderConstantI");
    call.reg = reg;
    call.intValue = value;
    return true;
}

bool RecordingGraphicsDevice::SetPixelShaderConstant(int reg, float value)
{
    // The single value fills all four components of the register; 0.5 becomes 0.5, 0.5, 0.5, 0.5.
    const float values[4] = { value, value, value, value };
    DeviceCall& call = Log("SetPixelShaderConstant");
    call.reg = reg;
    call.values.assign(values, values + 4);
    // An out-of-range register is still logged, but the method returns false.
    return StoreConstants(mPixelConstants, reg, values, 4);
}

bool RecordingGraphicsDevice::SetPixelShaderConstants(int firstRegister, const float* values, int count)
{
    DeviceCall& call = Log("SetPixelShaderConstants");
    call.reg = firstRegister;
    // The values are logged only when the pointer is non-null and the count is positive; the
    // store's range check runs regardless.
    if (values && count > 0)
        call.values.assign(values, values + count);
    return StoreConstants(mPixelConstants, firstRegister, values, count);
}

bool RecordingGraphicsDevice::GetPixelShaderConstant(int firstRegister, float* values, int count)
{
    return LoadConstants(mPixelConstants, firstRegister, values, count);
}

void RecordingGraphicsDevice::SetVertexShader(IGraphicsVertexShader* shader)
{
    Log("SetVertexShader").vertexShader = shader;
    // Unlike the pixel shader, the vertex shader is replaced even inside a batch.
    mVertexShader = shader;
}

bool RecordingGraphicsDevice::SetVertexShaderConstantI(int reg, int value)
{
    DeviceCall& call = Log("SetVertexShaderConstantI");
    call.reg = reg;
    call.intValue = value;
    return true;
}

bool RecordingGraphicsDevice::SetVertexShaderConstant(int reg, float value)
{
    const float values[4] = { value, value, value, value };
    DeviceCall& call = Log("SetVertexShaderConstant");
    call.reg = reg;
    call.values.assign(values, values + 4);
    return StoreConstants(mVertexConstants, reg, values, 4);
}

bool RecordingGraphicsDevice::SetVertexShaderConstants(int firstRegister, const float* values, int count)
{
    DeviceCall& call = Log("SetVertexShaderConstants");
    call.reg = firstRegister;
    if (values && count > 0)
        call.values.assign(values, values + count);
    return StoreConstants(mVertexConstants, firstRegister, values, count);
}

bool RecordingGraphicsDevice::GetVertexShaderConstant(int firstRegister, float* values, int count)
{
    return LoadConstants(mVertexConstants, firstRegister, values, count);
}

// ---------------------------------------------------------------------------
// Textures and samplers

bool RecordingGraphicsDevice::SetTextureImage(int stage, Image* image)
{
    DeviceCall& call = LogImage("SetTextureImage", image);
    call.stage = stage;
    // A null image is logged but reported as a failure.
    return image != nullptr;
}

bool RecordingGraphicsDevice::SetTexture(int stage, IGraphicsTexture* texture)
{
    DeviceCall& call = Log("SetTexture");
    call.stage = stage;
    call.texture = texture;
    return true;
}

void RecordingGraphicsDevice::SetSamplerMode(int stage, bool wrapU, bool wrapV)
{
    DeviceCall& call = Log("SetSamplerMode");
    call.stage = stage;
    call.wrapU = wrapU;
    call.wrapV = wrapV;
}

// ---------------------------------------------------------------------------
// Fonts and strings

// The application's font of the id, as the real device looks it up.
void RecordingGraphicsDevice::SetFontByName(const std::string& name)
{
    DeviceCall& call = Log("SetFontByName");
    call.name = name;
    // Without an application base the font becomes null, so later strings log no charSpacing and
    // StringWidth returns 0.
    mFont = AppLib::gAppBase ? AppLib::gAppBase->GetFont(AppLib::FontIdOfName(name)) : nullptr;
    call.font = mFont;
}

void RecordingGraphicsDevice::SetFont(AppLib::Font* font)
{
    Log("SetFont").font = font;
    mFont = font;
}

void RecordingGraphicsDevice::DrawStringInRect(
    const std::u16string& text, const Rect& rect, bool centreHorizontally, bool centreVertically)
{
    DeviceCall& call = Log("DrawStringInRect");
    call.text = text;
    call.destination = rect;
    call.flag = centreHorizontally;
    call.intValue = centreVertically ? 1 : 0;
    call.font = mFont;
}

int RecordingGraphicsDevice::DrawString(const std::u16string& text, int x, int y)
{
    DeviceCall& call = Log("DrawString");
    call.text = text;
    call.x = x;
    call.y = y;
    call.font = mFont;
    if (mFont)
        call.charSpacing = mFont->GetCharSpacing();
    // Always returns 0, whatever the text.
    return 0;
}

int RecordingGraphicsDevice::StringWidth(const std::u16string& text)
{
    // Width is 0 unless the test enables measureText and a font is set, so layout code normally
    // sees zero-width text.
    return measureText && mFont ? mFont->StringWidth(text) : 0;
}

int RecordingGraphicsDevice::StringWidthNarrow(const std::string& text)
{
    // Narrow text is widened first and then measured the same way.
    return StringWidth(WidenString(text));
}

Rect RecordingGraphicsDevice::DrawStringInRectEx(
    const std::u16string& text, const Rect& rect, bool centreHorizontally, bool centreVertically, bool draw)
{
    // Drawing logs the call and returns an empty Rect. Measuring logs nothing and asks the font
    // for the covered area under the current clip.
    if (draw) {
        DeviceCall& call = Log("DrawStringInRectEx");
        call.text = text;
        call.destination = rect;
        call.flag = centreHorizontally;
        call.intValue = centreVertically ? 1 : 0;
        call.font = mFont;
        return Rect();
    }
    Rect covered;
    if (measureText && mFont)
        mFont->DrawStringInRect(
            covered, this, text, rect, GetColor(), mClipRect, centreHorizontally, centreVertically, false);
    return covered;
}

// ---------------------------------------------------------------------------
// Origin, clip and named regions

void RecordingGraphicsDevice::Translate(int dx, int dy)
{
    DeviceCall& call = Log("Translate");
    call.x = dx;
    call.y = dy;
    // The origin accumulates: two Translate(5, 0) calls leave mOriginX at 10, and every call
    // logged afterwards carries that value.
    mOriginX += dx;
    mOriginY += dy;
}

void RecordingGraphicsDevice::SetClipRectR(const Rect& rect)
{
    Log("SetClipRectR").destination = rect;
    mClipRect = rect;
}

void RecordingGraphicsDevice::SetClipRect(int x, int y, int width, int height)
{
    Log("SetClipRect").destination = Rect(x, y, width, height);
    mClipRect = Rect(x, y, width, height);
}

void RecordingGraphicsDevice::ClearClipRect()
{
    Log("ClearClipRect");
    // An empty Rect is also the clip that measuring passes to the font.
    mClipRect = Rect();
}

void RecordingGraphicsDevice::BeginPerfEvent(const std::string& name)
{
    Log("BeginPerfEvent").name = name;
}

void RecordingGraphicsDevice::EndPerfEvent()
{
    Log("EndPerfEvent");
}

void RecordingGraphicsDevice::SetPerfMarker(const std::string& name)
{
    Log("SetPerfMarker").name = name;
}

// ---------------------------------------------------------------------------
// Batches and depth

void RecordingGraphicsDevice::IncBatchCount()
{
    Log("IncBatchCount");
    // The batch count has no clamp either way, so unbalanced calls can make it negative.
    ++mBatchCount;
}

void RecordingGraphicsDevice::DecBatchCount()
{
    Log("DecBatchCount");
    --mBatchCount;
}

void RecordingGraphicsDevice::SetDepthTest(bool on)
{
    Log("SetDepthTest").flag = on;
}

void RecordingGraphicsDevice::SetDepthCompare(bool on)
{
    Log("SetDepthCompare").flag = on;
}

void RecordingGraphicsDevice::ClearDepthRect(int x, int y, int width, int height)
{
    Log("ClearDepthRect").destination = Rect(x, y, width, height);
}

// ---------------------------------------------------------------------------
// Render targets

bool RecordingGraphicsDevice::SetRenderTarget(Image* image)
{
    LogImage("SetRenderTarget", image);
    // A null target is logged, but the previous target stays in place.
    if (!image)
        return false;
    mRenderTarget = image;
    return true;
}

Image* RecordingGraphicsDevice::GetRenderTarget()
{
    // Falls back to the screen image when no target has been set.
    return mRenderTarget ? mRenderTarget : GetScreenImage();
}

bool RecordingGraphicsDevice::Clear(uint32_t color)
{
    // The image recorded for Clear is whatever GetRenderTarget returns at that moment.
    DeviceCall& call = LogImage("Clear", GetRenderTarget());
    call.argb = color;
    return true;
}

namespace {

// A screen-sized image of the device, made on first request.
Image* ScreenSizedImage(
    std::unique_ptr<Image>& image, IGraphicsDevice* device, const char* name, int width, int height)
{
    // The image is made once, with the size at that first request; later changes to screenWidth or
    // screenHeight do not resize it.
    if (!image) {
        image = std::make_unique<Image>(device);
        image->SetName(name);
        // The device makes no textures: the image keeps only its size.
        image->InitRenderTarget(width, height, false);
    }
    return image.get();
}

} // namespace

Image* RecordingGraphicsDevice::GetScreenImage()
{
    return ScreenSizedImage(mScreenImage, this, "screenimage", screenWidth, screenHeight);
}

Image* RecordingGraphicsDevice::GetScratchRenderTarget()
{
    return ScreenSizedImage(mScratchTarget, this, "scratchrendertarget", screenWidth, screenHeight);
}

bool RecordingGraphicsDevice::CopyRenderTargetToImage(Image* image)
{
    // image is the copy's destination, and image2 is the render target being copied.
    LogImage("CopyRenderTargetToImage", image).image2 = GetRenderTarget();
    return image != nullptr;
}

ImageRef RecordingGraphicsDevice::GetSharedRenderTarget(int width, int height, int tag)
{
    // Keyed by width, height and tag. operator[] inserts an empty record the first time, so asking
    // again for (256, 256, 1) returns the same image, while a different tag gets a new one.
    std::unique_ptr<ImageRefData>& record = mSharedTargets[std::make_tuple(width, height, tag)];
    if (!record) {
        record = std::make_unique<ImageRefData>();
        record->mImage = new Image(this);
        record->mImage->SetName("shared render target");
        record->mImage->InitRenderTarget(width, height, false);
    }
    DeviceCall& call = LogImage("GetSharedRenderTarget", record->mImage);
    call.x = width;
    call.y = height;
    call.intValue = tag;
    // The ImageRef points at the record; the map keeps owning it until the device is destroyed.
    return ImageRef(record.get());
}

// Rebuilds the box the text of a logged DrawString or DrawStringInRect covers, using the font
// recorded with the call. Any other op, or a call without a font, gives an empty Rect.
Rect TextArea(const DeviceCall& call)
{
    AppLib::Font* font = call.font;
    if (!font)
        return Rect();
    const int ascent = font->GetAscent();
    if (call.op == "DrawString")
        return Rect(call.x, call.y - ascent, font->StringWidth(call.text), ascent);
    if (call.op != "DrawStringInRect")
        return Rect();
    const Rect& rect = call.destination;
    Rect lines;
    // The font lays out the text with no device, no clip and no vertical centring, so the lines
    // box begins at rect.y; vertical centring is applied by hand below.
    font->DrawStringInRect(
        lines, nullptr, call.text, rect, Color(call.color), Rect(), call.flag, false, false);
    if (lines.height <= 0)
        return Rect();
    // intValue is 1 when the text was centred vertically. For example, with rect y 0, height 100
    // and lines height 40, the first baseline is 30. With line spacing 20 the last baseline is 50,
    // and with ascent 15 the box starts at 15 with height 35.
    const int firstBaseline = call.intValue ? rect.y + rect.height / 2 - lines.height / 2 : rect.y;
    const int lastBaseline = firstBaseline + lines.height - font->GetLineSpacing();
    return Rect(lines.x, firstBaseline - ascent, lines.width, lastBaseline - firstBaseline + ascent);
}
