// Sprite drawing: 10,000 draws of 64 x 64 images into a 1366 x 768 render
// target, then a read-back of one pixel so that the GPU has finished. Ours
// draws through GraphicsDevice::DrawImage; the peer is SDL2's own OpenGL
// renderer (which batches its draws) on the same window and GL driver.
// Scenes: every image from one atlas, and images alternating between two
// atlases (no batching is possible there).

#include "bench/comparison.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/image.h"
#include "appframework/platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTargetWidth = 1366;
constexpr int kTargetHeight = 768;
constexpr int kSprite = 64;
constexpr int kAtlasCells = 8; // per side
constexpr int kAtlasSize = kSprite * kAtlasCells;
constexpr int kDraws = 10000;

struct Sprite {
    int x;
    int y;
    int cell;
};

// Sprites spread over the target with a fixed pseudo-random sequence.
std::vector<Sprite> MakeSprites()
{
    std::vector<Sprite> sprites;
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kDraws; ++i) {
        const int x = next(kTargetWidth - kSprite);
        const int y = next(kTargetHeight - kSprite);
        sprites.push_back({ x, y, i % (kAtlasCells * kAtlasCells) });
    }
    return sprites;
}

// Atlas pixels 0xAARRGGBB: each cell its own colour, half-transparent
// edges so that blending matters.
std::vector<uint32_t> AtlasPixels(uint32_t tint)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kAtlasSize * kAtlasSize));
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            const int cell = (y / kSprite) * kAtlasCells + x / kSprite;
            const bool edge = x % kSprite < 4 || y % kSprite < 4;
            const uint32_t alpha = edge ? 0x80u : 0xFFu;
            pixels[static_cast<size_t>(y * kAtlasSize + x)]
                = alpha << 24 | ((static_cast<uint32_t>(cell) * 37u) & 0xFFu) << 16 | tint;
        }
    }
    return pixels;
}

std::unique_ptr<Platform::Window> gWindow;
const std::vector<Sprite> gSprites = MakeSprites();

// Asks for the GL context of the next context made on the window.
void RequestContext(int major, int minor, int profile)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
}

// Our device on the window with both atlases, the target and a 1 x 1
// target to read one pixel through. Each side makes its GL context when its
// run starts and drops it when the run ends: a second live context on the
// software renderer slows the other's drawing down.
struct OurScene {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Image> atlases[2];
    std::unique_ptr<Image> target;
    std::unique_ptr<Image> probe;

    bool Open()
    {
        RequestContext(3, 3, SDL_GL_CONTEXT_PROFILE_CORE);
        device = std::make_unique<GraphicsDevice>();
        if (!device->Init(gWindow.get(), kTargetWidth, kTargetHeight, true, true, false) || !device->Redraw())
            return false;
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint32_t> pixels = AtlasPixels(i == 0 ? 0x40u : 0xC0u);
            atlases[i] = std::make_unique<Image>(device.get());
            atlases[i]->SetBits(pixels.data(), kAtlasSize, kAtlasSize, false);
        }
        target = std::make_unique<Image>(device.get());
        probe = std::make_unique<Image>(device.get());
        return target->InitRenderTarget(kTargetWidth, kTargetHeight, true)
            && probe->InitRenderTarget(1, 1, true);
    }

    ~OurScene()
    {
        probe.reset();
        target.reset();
        for (auto& atlas : atlases)
            atlas.reset();
        device.reset();
    }
};

// SDL's OpenGL renderer on the window with the same atlases and target.
struct PeerScene {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlases[2] = { nullptr, nullptr };
    SDL_Texture* target = nullptr;

    bool Open()
    {
        // The context SDL's renderer makes; asked for beforehand, SDL keeps
        // the window as it is.
        RequestContext(2, 1, 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // Naming a driver turns SDL's batching off unless asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Our device always samples with linear filtering; so does the peer.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer = SDL_CreateRenderer(static_cast<SDL_Window*>(gWindow->GetHandle()), -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer)
            return false;
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint32_t> pixels = AtlasPixels(i == 0 ? 0x40u : 0xC0u);
            atlases[i] = SDL_CreateTexture(
                renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
            SDL_UpdateTexture(atlases[i], nullptr, pixels.data(), kAtlasSize * 4);
            SDL_SetTextureBlendMode(atlases[i], SDL_BLENDMODE_BLEND);
        }
        target = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTargetWidth, kTargetHeight);
        return target != nullptr;
    }

    ~PeerScene()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer); // and its textures
    }
};

// The atlas of draw i: the first, or the two in turn.
int AtlasOf(int i, int atlasCount)
{
    return i % atlasCount;
}

// Draws the scene and reads one pixel of it, copied into a 1 x 1 target.
uint32_t DrawOurFrame(OurScene& scene, int atlasCount)
{
    GraphicsDevice& device = *scene.device;
    device.SetRenderTarget(scene.target.get());
    device.Clear(0xFF000000);
    for (int i = 0; i < kDraws; ++i) {
        const Sprite& sprite = gSprites[static_cast<size_t>(i)];
        const Rect source(
            (sprite.cell % kAtlasCells) * kSprite, (sprite.cell / kAtlasCells) * kSprite, kSprite, kSprite);
        device.DrawImage(
            scene.atlases[AtlasOf(i, atlasCount)].get(), Rect(sprite.x, sprite.y, kSprite, kSprite), source);
    }
    device.SetRenderTarget(scene.probe.get());
    device.DrawImage(scene.target.get(), Rect(0, 0, 1, 1), Rect(kTargetWidth / 2, kTargetHeight / 2, 1, 1));
    std::vector<uint32_t> pixel;
    device.ReadRenderTargetBits(scene.probe.get(), pixel);
    return pixel.empty() ? 0 : pixel[0];
}

uint32_t DrawPeerFrame(PeerScene& scene, int atlasCount)
{
    SDL_Renderer* renderer = scene.renderer;
    SDL_SetRenderTarget(renderer, scene.target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kDraws; ++i) {
        const Sprite& sprite = gSprites[static_cast<size_t>(i)];
        const SDL_Rect source = { (sprite.cell % kAtlasCells) * kSprite,
            (sprite.cell / kAtlasCells) * kSprite, kSprite, kSprite };
        const SDL_Rect destination = { sprite.x, sprite.y, kSprite, kSprite };
        SDL_RenderCopy(renderer, scene.atlases[AtlasOf(i, atlasCount)], &source, &destination);
    }
    const SDL_Rect centre = { kTargetWidth / 2, kTargetHeight / 2, 1, 1 };
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

// Runs frames of a side in a context of its own. One frame is drawn before
// timing starts, so that compiling shaders and the driver's first
// allocations are not timed.
template <typename Scene, typename DrawFrame>
void DrawFrames(benchmark::State& state, int atlasCount, DrawFrame draw)
{
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    draw(scene, atlasCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(draw(scene, atlasCount));
}

void DrawOurs(benchmark::State& state, int atlasCount)
{
    DrawFrames<OurScene>(state, atlasCount, DrawOurFrame);
}

void DrawPeer(benchmark::State& state, int atlasCount)
{
    DrawFrames<PeerScene>(state, atlasCount, DrawPeerFrame);
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    gWindow = Platform::Window::Create("sprites", kTargetWidth, kTargetHeight, false, &error);
    if (!gWindow) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Bench::RegisterComparison("sprites_one_atlas", DrawOurs, DrawPeer, 1);
    Bench::RegisterComparison("sprites_two_atlases", DrawOurs, DrawPeer, 2);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(
            reporter, "sprites_one_atlas", "Sprites, 10000 from one atlas", "SDL2 renderer");
        Bench::PrintComparison(
            reporter, "sprites_two_atlases", "Sprites, 10000 from two atlases in turn", "SDL2 renderer");
    });
    gWindow.reset();
    return status;
}
