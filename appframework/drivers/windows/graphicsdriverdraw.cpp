// The drawing operations of GraphicsDevice: images, shapes, vertex lists
// from memory, texture stages, clipping, the transform stack and text.

#include "appframework/drivers/windows/graphicsdriver.h"

#include "appframework/appbase.h"
#include "appframework/bitmap.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/font.h"
#include "appframework/fontid.h"
#include "appframework/igraphicstexture.h"
#include "appframework/imagelib.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using Platform::Gpu;
using Platform::Primitive;

// Primitive types of the drawing interface.
enum PrimitiveType { kTriangleList = 0, kTriangleStrip = 1, kLineList = 2, kLineStrip = 3, kPointList = 4 };

// Image corners lie half a pixel up and left of their integer positions,
// so that texel centres fall on pixel centres.
constexpr float kHalfPixel = 0.5f;
// Every vertex the device builds lies at this depth.
constexpr float kDepth = 1.0f;
// Untextured draws sample the middle of the white image.
constexpr float kWhiteTexel = 0.5f;
// Laying text out for its height: a rectangle this high never runs out.
constexpr int kLayoutHeight = 10000;

// The image whose texture holds the image's pixels: its atlas when it is
// packed into one, else the image itself.
Image* TextureImageOf(Image* image)
{
    // An image packed into an atlas has no texture of its own to draw from; every texture lookup
    // and binding in this file goes through the atlas instead.
    return image->GetAtlas() ? image->GetAtlas() : image;
}

Rect WholeImage(const Image* image)
{
    // A source rectangle covering the whole image from its own origin. The callers check the image
    // for null first, since this reads its size.
    return Rect(0, 0, image->GetWidth(), image->GetHeight());
}

// Where a source rectangle of the image lies in its texture image, in
// texture coordinates: offset from the image's top-left corner coordinates,
// in texels of the texture image.
struct TexRect {
    // All four edges are in texture coordinates of the texture image, not of the image. Left and
    // top add the source origin to the image's corner offset; right and bottom add the source size
    // on top of that.
    float left;
    float top;
    float right;
    float bottom;
};

// Example: a 64-wide image packed into a 256-wide atlas at corner u 0.25, with source x 16 and
// width 32. Left is 16/256 + 0.25 = 0.3125 and right is 0.3125 + 32/256 = 0.4375.
TexRect SourceTexCoords(Image* image, const Rect& source)
{
    const Image* textureImage = TextureImageOf(image);
    const float width = static_cast<float>(textureImage->GetWidth());
    const float height = static_cast<float>(textureImage->GetHeight());
    const float* corner = image->GetTexCoords();
    // The source may start beyond the image's width: it wraps round.
    const int x = image->GetWidth() > 0 ? source.x % image->GetWidth() : source.x;
    // Only x wraps; source.y is used as given. Example: on a 64-wide image a source x of 80
    // becomes 16.
    TexRect tex;
    tex.left = static_cast<float>(x) / width + corner[0];
    tex.top = static_cast<float>(source.y) / height + corner[1];
    tex.right = tex.left + static_cast<float>(source.width) / width;
    tex.bottom = tex.top + static_cast<float>(source.height) / height;
    return tex;
}

// The four corners (top-left, top-right, bottom-right, bottom-left) of a
// rectangle with stage-0 texture coordinates.
void SetCorners(Vertex (&corners)[4], float left, float top, float right, float bottom, const TexRect& tex)
{
    // This corner order is the one DrawQuad splits into two triangles and ColourCorners colours by
    // index.
    const float xs[4] = { left, right, right, left };
    const float ys[4] = { top, top, bottom, bottom };
    const float us[4] = { tex.left, tex.right, tex.right, tex.left };
    const float vs[4] = { tex.top, tex.top, tex.bottom, tex.bottom };
    for (int i = 0; i < 4; ++i) {
        corners[i].x = xs[i];
        corners[i].y = ys[i];
        corners[i].z = kDepth;
        corners[i].u = us[i];
        corners[i].v = vs[i];
    }
}

// The stage-1 texture coordinates of the four corners.
void SetStageOneCoords(Vertex (&corners)[4], const TexRect& tex)
{
    // Same corner order as SetCorners, so the stage-1 coordinates line up with the stage-0 ones
    // vertex by vertex.
    const float ss[4] = { tex.left, tex.right, tex.right, tex.left };
    const float ts[4] = { tex.top, tex.top, tex.bottom, tex.bottom };
    for (int i = 0; i < 4; ++i) {
        corners[i].s = ss[i];
        corners[i].t = ts[i];
    }
}

// The rectangle of a cel of the image's grid; false outside the grid.
bool CelRect(const Image* image, int column, int row, Rect& cel)
{
    // Callers draw nothing when the cel is outside the grid.
    if (column < 0 || column >= image->GetColumns() || row < 0 || row >= image->GetRows())
        return false;
    // Integer division, so a 100-wide image with 3 columns gives 33-wide cels and leaves its last
    // pixel column unused. Column 2 then starts at x 66.
    const int width = image->GetWidth() / image->GetColumns();
    const int height = image->GetHeight() / image->GetRows();
    cel = Rect(column * width, row * height, width, height);
    return true;
}

} // namespace

bool GraphicsDevice::ToPrimitive(int type, Primitive& primitive)
{
    // Maps the interface's numbers 0 to 4 onto GPU primitives. Any other number answers false, and
    // DrawPrimitiveUP then draws nothing.
    switch (type) {
    case kTriangleList:
        primitive = Primitive::TriangleList;
        return true;
    case kTriangleStrip:
        primitive = Primitive::TriangleStrip;
        return true;
    case kLineList:
        primitive = Primitive::LineList;
        return true;
    case kLineStrip:
        primitive = Primitive::LineStrip;
        return true;
    case kPointList:
        primitive = Primitive::PointList;
        return true;
    default:
        return false;
    }
}

// Example: 4 triangles take 12 vertices as a list or 6 as a strip. 4 lines take 8 as a list or 5
// as a strip, which is why DrawRect passes five vertices.
int GraphicsDevice::VertexCount(Primitive primitive, int primitiveCount)
{
    switch (primitive) {
    case Primitive::TriangleList:
        return 3 * primitiveCount;
    case Primitive::TriangleStrip:
        return primitiveCount + 2;
    case Primitive::LineList:
        return 2 * primitiveCount;
    case Primitive::LineStrip:
        return primitiveCount + 1;
    case Primitive::PointList:
        return primitiveCount;
    }
    // Reached only for a primitive value outside the five handled cases.
    return 0;
}

// ---------------------------------------------------------------------------
// Making images drawable

bool GraphicsDevice::PrepareImage(Image* image)
{
    if (!image)
        return false;
    // The texture checks and rebuilds act on the atlas when there is one; the listener below still
    // hears of the image itself.
    Image* textureImage = TextureImageOf(image);
    // An image that still has its texture skips all rebuilding. Only images whose texture went
    // with an earlier GPU are rebuilt.
    if (!textureImage->GetTexture()) {
        // A render target lost its texture with the GPU: it gets a new,
        // cleared one (with its read-back pixels, if it has any).
        if (textureImage->GetFlags() & Image::kRenderTarget)
            textureImage->InitRenderTarget(textureImage->GetWidth(), textureImage->GetHeight(), true);
        // For a render target this runs after its new texture is made. For any other image it
        // uploads its pixels, if it still has them.
        textureImage->UploadBits();
        // Last resort: the file is read again by the image's name into the same image object. That
        // works only when the image has a name a file can be loaded by.
        if (!textureImage->GetTexture() && !LoadImage(textureImage->GetName(), textureImage))
            return false;
    }
    // A texture without a GPU texture behind it cannot be bound, so the image counts as not
    // drawable.
    if (!GpuTextureOf(textureImage))
        return false;
    // The listener hears only of draws whose image is now drawable. The record carries the image
    // that was asked for, not its atlas.
    if (mListener) {
        GraphicsDeviceListener::DrawImageRecord record;
        record.device = this;
        record.image = image;
        mListener->BeforeDrawImage(record);
    }
    return true;
}

uint32_t GraphicsDevice::GetVertexColor() const
{
    // Example: in draw mode 1 a premultiplied colour of 0x80FF0000 gives 0x00FF0000. Under the
    // default blend factors (One, InverseSourceAlpha), a zero alpha leaves the destination
    // unscaled, so the colour adds to it.
    if (!mPremultipliedAlpha)
        return mColor;
    return mDrawMode == 1 ? mPremultipliedColor & 0x00FFFFFFu : mPremultipliedColor;
}

void GraphicsDevice::ColourCorners(Vertex (&corners)[4]) const
{
    // Either per-corner colours in the top-left, top-right, bottom-right, bottom-left order, or
    // one colour on all four corners.
    for (int i = 0; i < 4; ++i)
        corners[i].color = mUseCornerColors ? mCornerColors[i] : GetVertexColor();
}

void GraphicsDevice::DrawQuad(Vertex (&corners)[4], Image* textureImage)
{
    // If stage 0 cannot be bound, nothing is drawn.
    if (!SetTexture(0, textureImage->GetTexture()))
        return;
    // Two triangles, 0-1-2 and 2-3-0, meeting along the top-left to bottom-right diagonal.
    const Vertex triangles[6] = { corners[0], corners[1], corners[2], corners[2], corners[3], corners[0] };
    DrawPrimitiveUP(kTriangleList, 2, triangles);
}

// ---------------------------------------------------------------------------
// Image draws

void GraphicsDevice::DrawImage(Image* image, const Rect& destination, const Rect& source)
{
    // Nothing is drawn for a null image or one that cannot be made drawable.
    if (!PrepareImage(image))
        return;
    // Example: origin (10, 20) and a destination at (5, 5) give a top-left corner of (14.5, 24.5).
    const float left = static_cast<float>(mOriginX + destination.x) - kHalfPixel;
    const float top = static_cast<float>(mOriginY + destination.y) - kHalfPixel;
    Vertex corners[4];
    // The destination size can differ from the source size; the texture then stretches across the
    // destination.
    SetCorners(corners, left, top, left + static_cast<float>(destination.width),
        top + static_cast<float>(destination.height), SourceTexCoords(image, source));
    ColourCorners(corners);
    // The coordinates were taken in the texture image's space, so that texture is the one bound.
    DrawQuad(corners, TextureImageOf(image));
}

void GraphicsDevice::DrawImageRect(Image* image, const Rect& destination)
{
    // The null check comes first because WholeImage reads the image's size.
    if (image)
        DrawImage(image, destination, WholeImage(image));
}

void GraphicsDevice::DrawImageSrc(Image* image, int x, int y, const Rect& source)
{
    // Draws unscaled: the destination takes the source's size.
    DrawImage(image, Rect(x, y, source.width, source.height), source);
}

void GraphicsDevice::DrawImageStretched(Image* image, int x, int y, int width, int height)
{
    // Stretches the top-left cel, cel (0, 0), over the rectangle.
    if (image)
        DrawImage(image, Rect(x, y, width, height),
            Rect(0, 0, image->GetWidth() / image->GetColumns(), image->GetHeight() / image->GetRows()));
}

void GraphicsDevice::DrawImageDual(
    Image* image0, Image* image1, const Rect& destination, const Rect& source0, const Rect& source1)
{
    // Both images must be drawable before anything is drawn.
    if (!PrepareImage(image0) || !PrepareImage(image1))
        return;
    const float left = static_cast<float>(mOriginX + destination.x) - kHalfPixel;
    const float top = static_cast<float>(mOriginY + destination.y) - kHalfPixel;
    Vertex corners[4];
    SetCorners(corners, left, top, left + static_cast<float>(destination.width),
        top + static_cast<float>(destination.height), SourceTexCoords(image0, source0));
    // Stage-1 coordinates are taken from image1's own texture image, which may be a different
    // atlas from image0's.
    SetStageOneCoords(corners, SourceTexCoords(image1, source1));
    ColourCorners(corners);
    // Stage 1 is bound before DrawQuad binds stage 0. It stays bound after the draw, until the
    // next SetTexture on stage 1.
    if (SetTexture(1, TextureImageOf(image1)->GetTexture()))
        DrawQuad(corners, TextureImageOf(image0));
}

void GraphicsDevice::DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& source, int x, int y)
{
    if (!PrepareImage(image))
        return;
    // The pushed matrix applies, in order, the caller's matrix, the current top of the transform
    // stack, then the origin offset. The corners below therefore get no origin; DrawPrimitiveUP
    // applies the pushed matrix to every vertex.
    Matrix3 full;
    full.Translate(static_cast<float>(mOriginX), static_cast<float>(mOriginY));
    if (!mTransformStack.empty())
        full = full * mTransformStack.back();
    PushTransform(full * matrix, false);
    const float left = static_cast<float>(x) - kHalfPixel;
    const float top = static_cast<float>(y) - kHalfPixel;
    Vertex corners[4];
    SetCorners(corners, left, top, left + static_cast<float>(source.width),
        top + static_cast<float>(source.height), SourceTexCoords(image, source));
    ColourCorners(corners);
    DrawQuad(corners, TextureImageOf(image));
    // Pops the matrix pushed above, so the next draw sees the stack as it was before this call.
    PopTransform();
}

void GraphicsDevice::DrawImageMatrixAt(Image* image, const Matrix3& matrix, int x, int y)
{
    // The null check comes first because WholeImage reads the image's size.
    if (image)
        DrawImageMatrix(image, matrix, WholeImage(image), x, y);
}

void GraphicsDevice::DrawImageAt(Image* image, int x, int y)
{
    // With the identity matrix only the origin and the transform stack move the image.
    DrawImageMatrixAt(image, Matrix3(), x, y);
}

void GraphicsDevice::DrawImageMirror(Image* image, int x, int y, bool mirror)
{
    Matrix3 matrix;
    // The image is scaled before it is translated. Mirrored, its left edge flips round x 0 and it
    // then spans from x minus its width to x.
    matrix.Scale(mirror ? -1.0f : 1.0f, 1.0f);
    matrix.Translate(static_cast<float>(x), static_cast<float>(y));
    DrawImageMatrixAt(image, matrix, 0, 0);
}

void GraphicsDevice::DrawImageRotated(
    Image* image, int x, int y, float angle, const Rect& source, float centreX, float centreY, float scale)
{
    if (!image)
        return;
    // translate (x, y) x scale x rotate x translate (-centre), built from
    // the right as each operation multiplies from the left.
    Matrix3 matrix;
    // A zero centre is skipped: translating by it would change nothing.
    if (centreX != 0.0f || centreY != 0.0f)
        matrix.Translate(-centreX, -centreY);
    matrix.Rotate(angle);
    matrix.Scale(scale, scale);
    matrix.Translate(static_cast<float>(x), static_cast<float>(y));
    DrawImageMatrix(image, matrix, source, 0, 0);
}

void GraphicsDevice::DrawImageRotatedCentered(
    Image* image, int x, int y, float angle, const Rect& source, bool centred, float scale)
{
    // Integer halving, so a 33-wide source turns round x 16.
    const float centreX = centred ? static_cast<float>(source.width / 2) : 0.0f;
    const float centreY = centred ? static_cast<float>(source.height / 2) : 0.0f;
    DrawImageRotated(image, x, y, angle, source, centreX, centreY, scale);
}

void GraphicsDevice::DrawImageRotatedCel(Image* image, int x, int y, float angle, bool centred, float scale)
{
    if (image)
        DrawImageRotatedCentered(image, x, y, angle,
            Rect(0, 0, image->GetWidth() / image->GetColumns(), image->GetHeight() / image->GetRows()),
            centred, scale);
}

void GraphicsDevice::DrawImageTransformed(
    Image* image, const Matrix3& matrix, const Vertex (&corners)[4], int x, int y)
{
    if (!PrepareImage(image))
        return;
    // The caller's coordinates run over the image; an image packed into an
    // atlas is a part of the atlas's texture.
    Image* textureImage = TextureImageOf(image);
    const float* corner = image->GetTexCoords();
    // Maps the caller's 0 to 1 coordinates over the image onto its part of the atlas. Example: a
    // 64-wide image in a 256-wide atlas gives scaleU 0.25, so a caller u of 1 becomes corner[0] +
    // 0.25.
    const float scaleU = static_cast<float>(image->GetWidth()) / static_cast<float>(textureImage->GetWidth());
    const float scaleV
        = static_cast<float>(image->GetHeight()) / static_cast<float>(textureImage->GetHeight());
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = corners[i];
        // The caller's corners go through the matrix and are then offset by the origin and (x, y).
        // The transform stack is applied on top of that later, in DrawPrimitiveUP.
        const Vec2 point = matrix.TransformPoint(Vec2 { corners[i].x, corners[i].y });
        quad[i].x = static_cast<float>(mOriginX + x) + point.x - kHalfPixel;
        quad[i].y = static_cast<float>(mOriginY + y) + point.y - kHalfPixel;
        quad[i].u = corner[0] + corners[i].u * scaleU;
        quad[i].v = corner[1] + corners[i].v * scaleV;
    }
    // This overwrites the colours copied from the caller's corners with the device's current
    // colours.
    ColourCorners(quad);
    DrawQuad(quad, textureImage);
}

void GraphicsDevice::DrawTrianglesTex(Image* image0, Image* image1, const Vertex* vertices, int triangleCount)
{
    // Unlike PrepareImage, this does no atlas lookup, no reload by name and tells no listener. If
    // either image cannot get a texture, the whole draw is skipped.
    for (Image* image : { image0, image1 }) {
        if (image && !image->GetTexture()) {
            image->UploadBits();
            if (!image->GetTexture())
                return;
        }
    }
    // A null image unbinds its stage. The caller's vertices are used as given, without the origin,
    // though the transform stack still applies.
    SetTexture(0, image0 ? image0->GetTexture() : nullptr);
    SetTexture(1, image1 ? image1->GetTexture() : nullptr);
    DrawPrimitiveUP(kTriangleList, triangleCount, vertices);
}

// ---------------------------------------------------------------------------
// Nine-patches and cels

void GraphicsDevice::DrawImageBox(const Rect& source, const Rect& destination, Image* image)
{
    if (!image || source.width <= 0 || source.height <= 0)
        return;
    // Example: a 32-wide source gives 10-wide corner columns (c) and a 12-wide middle column (m).
    // The integer remainder of the thirds goes to the middle.
    const int c = source.width / 3;
    const int r = source.height / 3;
    const int m = source.width - 2 * c;
    const int n = source.height - 2 * r;
    const int sx = source.x;
    const int sy = source.y;
    const int dx = destination.x;
    const int dy = destination.y;
    const int dw = destination.width;
    const int dh = destination.height;
    // Corners, unscaled.
    DrawImageSrc(image, dx, dy, Rect(sx, sy, c, r));
    // Right corners are placed against the destination's right edge, so the corners keep their
    // source size whatever the destination width.
    DrawImageSrc(image, dx + dw - c, dy, Rect(sx + c + m, sy, c, r));
    DrawImageSrc(image, dx, dy + dh - r, Rect(sx, sy + r + n, c, r));
    DrawImageSrc(image, dx + dw - c, dy + dh - r, Rect(sx + c + m, sy + r + n, c, r));
    // Edges and centre, stretched.
    DrawImage(image, Rect(dx + c, dy, dw - 2 * c, r), Rect(sx + c, sy, m, r));
    DrawImage(image, Rect(dx + c, dy + dh - r, dw - 2 * c, r), Rect(sx + c, sy + r + n, m, r));
    DrawImage(image, Rect(dx, dy + r, c, dh - 2 * r), Rect(sx, sy + r, c, n));
    DrawImage(image, Rect(dx + dw - c, dy + r, c, dh - 2 * r), Rect(sx + c + m, sy + r, c, n));
    // The centre stretches in both directions to fill whatever the corners and edges leave.
    DrawImage(image, Rect(dx + c, dy + r, dw - 2 * c, dh - 2 * r), Rect(sx + c, sy + r, m, n));
}

void GraphicsDevice::DrawImageBoxRect(const Rect& destination, Image* image)
{
    // The nine-patch is cut from the whole image.
    if (image)
        DrawImageBox(WholeImage(image), destination, image);
}

void GraphicsDevice::DrawImageCelRect(Image* image, const Rect& destination, int column, int row)
{
    Rect cel;
    // An index outside the grid draws nothing.
    if (image && CelRect(image, column, row, cel))
        DrawImage(image, destination, cel);
}

void GraphicsDevice::DrawImageCel(Image* image, int x, int y, int column, int row)
{
    Rect cel;
    if (image && CelRect(image, column, row, cel))
        DrawImageSrc(image, x, y, cel);
}

void GraphicsDevice::DrawImageCelIndexRect(Image* image, const Rect& destination, int cel)
{
    if (image)
        DrawImageCelRect(image, destination, cel % image->GetColumns(), cel / image->GetColumns());
}

void GraphicsDevice::DrawImageCelIndex(Image* image, int x, int y, int cel)
{
    // Same row-first numbering as DrawImageCelIndexRect, drawn unscaled at (x, y).
    if (image)
        DrawImageCel(image, x, y, cel % image->GetColumns(), cel / image->GetColumns());
}

// ---------------------------------------------------------------------------
// Shapes

Vertex GraphicsDevice::ShapeVertex(float x, float y) const
{
    // Unlike image corners, shape vertices get no half-pixel shift. The callers add the origin
    // themselves before building them.
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = kDepth;
    vertex.color = GetVertexColor();
    // Every shape samples the middle of the white image, so its colour comes from the vertex
    // colour alone.
    vertex.u = kWhiteTexel;
    vertex.v = kWhiteTexel;
    return vertex;
}

bool GraphicsDevice::DrawShape(int type, int primitiveCount, const Vertex* vertices, bool keepPixelShader)
{
    // The bound pixel shader is saved, so a shape drawn without a shader leaves the caller's
    // shader bound afterwards.
    IGraphicsPixelShader* saved = mPixelShader;
    if (!keepPixelShader)
        SetPixelShader(nullptr);
    // If the white image cannot be bound, the draw is skipped and false is returned.
    const bool drawn
        = SetTextureImage(0, mWhiteImage.get()) && DrawPrimitiveUP(type, primitiveCount, vertices);
    if (!keepPixelShader)
        SetPixelShader(saved);
    return drawn;
}

void GraphicsDevice::FillRect(int x, int y, int width, int height)
{
    const float left = static_cast<float>(x + mOriginX);
    const float top = static_cast<float>(y + mOriginY);
    const float right = left + static_cast<float>(width);
    const float bottom = top + static_cast<float>(height);
    const Vertex topLeft = ShapeVertex(left, top);
    const Vertex bottomRight = ShapeVertex(right, bottom);
    // Same diagonal split as DrawQuad: top-left, top-right, bottom-right, then bottom-right,
    // bottom-left, top-left.
    const Vertex triangles[6]
        = { topLeft, ShapeVertex(right, top), bottomRight, bottomRight, ShapeVertex(left, bottom), topLeft };
    // Filled rectangles and lines keep the bound pixel shader; outlines and triangles are drawn
    // without one.
    DrawShape(kTriangleList, 2, triangles, true);
}

void GraphicsDevice::FillRectR(const Rect& rect)
{
    FillRect(rect.x, rect.y, rect.width, rect.height);
}

void GraphicsDevice::DrawRect(int x, int y, int width, int height)
{
    const float left = static_cast<float>(x + mOriginX);
    const float top = static_cast<float>(y + mOriginY);
    const float right = left + static_cast<float>(width);
    const float bottom = top + static_cast<float>(height);
    // The fifth vertex repeats the first to close the outline: a 4-line strip takes 5 vertices.
    const Vertex outline[5] = { ShapeVertex(left, top), ShapeVertex(right, top), ShapeVertex(right, bottom),
        ShapeVertex(left, bottom), ShapeVertex(left, top) };
    DrawShape(kLineStrip, 4, outline, false);
}

void GraphicsDevice::DrawRectR(const Rect& rect)
{
    DrawRect(rect.x, rect.y, rect.width, rect.height);
}

void GraphicsDevice::DrawLine(int x1, int y1, int x2, int y2)
{
    const Vertex line[2]
        = { ShapeVertex(static_cast<float>(x1 + mOriginX), static_cast<float>(y1 + mOriginY)),
              ShapeVertex(static_cast<float>(x2 + mOriginX), static_cast<float>(y2 + mOriginY)) };
    DrawShape(kLineList, 1, line, true);
}

void GraphicsDevice::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    // The points are used as given, with no origin added, though the transform stack still applies
    // in DrawPrimitiveUP.
    const Vertex triangle[3] = { ShapeVertex(x1, y1), ShapeVertex(x2, y2), ShapeVertex(x3, y3) };
    DrawShape(kTriangleList, 1, triangle, false);
}

// ---------------------------------------------------------------------------
// Vertex lists from memory

bool GraphicsDevice::DrawPrimitiveUP(int type, int primitiveCount, const Vertex* vertices)
{
    Primitive primitive;
    // A type outside 0 to 4 draws nothing, and the call still answers true.
    if (!ToPrimitive(type, primitive))
        return true;
    if (!mGpu || !vertices || primitiveCount <= 0)
        return false;
    const int count = VertexCount(primitive, primitiveCount);
    // The vertices are copied so that the transform below never touches the caller's array. The
    // scratch buffer is only resized when a draw needs more vertices than it holds.
    if (static_cast<size_t>(count) > mVertexScratch.size())
        mVertexScratch.resize(static_cast<size_t>(count));
    std::copy_n(vertices, count, mVertexScratch.begin());
    // Only the top of the stack is applied: each pushed matrix already holds the ones below it, as
    // DrawImageMatrix builds them.
    if (!mTransformStack.empty()) {
        const Matrix3& top = mTransformStack.back();
        for (int i = 0; i < count; ++i) {
            const Vec2 point = top.TransformPoint(Vec2 { mVertexScratch[i].x, mVertexScratch[i].y });
            mVertexScratch[i].x = point.x;
            mVertexScratch[i].y = point.y;
        }
    }
    return mGpu->Draw(primitive, mVertexScratch.data(), count);
}

// ---------------------------------------------------------------------------
// Texture stages

bool GraphicsDevice::SetTexture(int stage, IGraphicsTexture* texture)
{
    // Only stages 0 and 1 exist, the size of mStageTextures.
    if (stage < 0 || stage >= static_cast<int>(std::size(mStageTextures)) || !mGpu)
        return false;
    // A null texture, or one that is not this driver's texture type, gives id 0, which unbinds the
    // stage.
    auto* graphics = dynamic_cast<GraphicsTexture*>(texture);
    const Gpu::TextureId id = graphics ? graphics->GetGpuTexture() : 0;
    // The last binding of each stage is remembered, so binding the same texture again makes no GPU
    // call.
    if (id == mStageTextures[stage])
        return true;
    mGpu->BindTexture(stage, id);
    mStageTextures[stage] = id;
    // False when a texture was passed but has no GPU texture. Passing null unbinds the stage and
    // counts as success.
    return !texture || id != 0;
}

bool GraphicsDevice::SetTextureImage(int stage, Image* image)
{
    // PrepareImage may rebuild the texture (or its atlas's) before it is bound.
    if (stage < 0 || stage >= static_cast<int>(std::size(mStageTextures)) || !PrepareImage(image))
        return false;
    return SetTexture(stage, TextureImageOf(image)->GetTexture());
}

void GraphicsDevice::SetSamplerMode(int stage, bool wrapU, bool wrapV)
{
    // Stages outside 0 and 1, or a call before Init, are ignored.
    if (mGpu && stage >= 0 && stage < static_cast<int>(std::size(mStageTextures)))
        mGpu->SetSamplerWrap(stage, wrapU, wrapV);
}

// ---------------------------------------------------------------------------
// Clipping

void GraphicsDevice::SetClipRect(int x, int y, int width, int height)
{
    // Each call narrows the current clip to its intersection with the new rectangle; it cannot
    // widen it.
    mClipRect = mClipRect.Intersection(Rect(x, y, width, height));
    // The scissor takes the clip as it is, with no origin or transform added.
    if (mGpu)
        mGpu->SetScissor(mClipRect.x, mClipRect.y, mClipRect.width, mClipRect.height);
}

void GraphicsDevice::SetClipRectR(const Rect& rect)
{
    SetClipRect(rect.x, rect.y, rect.width, rect.height);
}

// ---------------------------------------------------------------------------
// Text

void GraphicsDevice::SetFontByName(const std::string& name)
{
    // Without an application object the font becomes null. Text calls then draw nothing and
    // measure as 0.
    SetFont(AppLib::gAppBase ? AppLib::gAppBase->GetFont(AppLib::FontIdOfName(name)) : nullptr);
}

int GraphicsDevice::DrawString(const std::u16string& text, int x, int y)
{
    // Always answers 0, whether or not anything was drawn.
    if (mFont)
        mFont->DrawString(this, static_cast<float>(x), static_cast<float>(y), text, GetColor(), mClipRect);
    return 0;
}

void GraphicsDevice::DrawStringInRect(
    const std::u16string& text, const Rect& rect, bool centreHorizontally, bool centreVertically)
{
    DrawStringInRectEx(text, rect, centreHorizontally, centreVertically, true);
}

Rect GraphicsDevice::DrawStringInRectEx(
    const std::u16string& text, const Rect& rect, bool centreHorizontally, bool centreVertically, bool draw)
{
    // With no font the default rectangle is returned.
    Rect covered;
    if (mFont)
        mFont->DrawStringInRect(
            covered, this, text, rect, GetColor(), mClipRect, centreHorizontally, centreVertically, draw);
    return covered;
}

int GraphicsDevice::StringWidthNarrow(const std::string& text)
{
    // The narrow string is widened and then measured like any other text.
    return StringWidth(WidenString(text));
}

int GraphicsDevice::StringWidth(const std::u16string& text)
{
    return mFont ? mFont->StringWidth(text) : 0;
}

int GraphicsDevice::GetWrappedTextHeight(int width, const std::u16string& text)
{
    if (!mFont)
        return 0;
    // Lays the text out without drawing, in a rectangle too tall to run out, and answers the
    // height it covered.
    return DrawStringInRectEx(text, Rect(0, 0, width, kLayoutHeight), true, false, false).height;
}

// ---------------------------------------------------------------------------
// Images from files and bitmaps

Image* GraphicsDevice::LoadImage(const std::string& path, Image* target)
{
    // The bitmap is freed when this function returns, after its pixels have been handed to the
    // image.
    const std::unique_ptr<ImageLib::Bitmap> bitmap = ImageLib::LoadImageByName(path);
    if (!bitmap)
        return nullptr;
    // With a non-null bitmap, CreateImageFromBitmap always returns an image, so the SetName call
    // below has one to name.
    Image* image = CreateImageFromBitmap(bitmap.get(), target);
    // The path replaces any name set from the bitmap, so PrepareImage can load the file again by
    // this name.
    image->SetName(path);
    return image;
}

Image* GraphicsDevice::CreateImageFromBitmap(ImageLib::Bitmap* bitmap, Image* target)
{
    if (!bitmap)
        return nullptr;
    // A given target is filled in place, which is how PrepareImage reloads an existing image.
    Image* image = target ? target : new Image(this);
    // An image that already has a name keeps it, so a reloaded target does not lose the name it
    // was loaded by.
    if (image->GetName().empty())
        image->SetName("bitmap img " + bitmap->mName);
    image->SetBits(bitmap->GetBits(), bitmap->mWidth, bitmap->mHeight, false);
    image->SetOffset(bitmap->mOffsetX, bitmap->mOffsetY);
    // Takes rows first, then columns.
    image->SetCelGrid(bitmap->mRows, bitmap->mColumns);
    // Only ever sets the premultiplied flag; it never clears one the target already had.
    if (bitmap->mPremultiplied)
        image->SetFlags(image->GetFlags() | Image::kPremultipliedAlpha);
    return image;
}
