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

// The window with our device on it and SDL's renderer on it, each with its
// own GL context, and both scenes' textures and targets.
struct Stage {
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<GraphicsDevice> device;
    SDL_GLContext ourContext = nullptr;
    std::unique_ptr<Image> atlases[2];
    std::unique_ptr<Image> target;
    std::unique_ptr<Image> probe;

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* peerAtlases[2] = { nullptr, nullptr };
    SDL_Texture* peerTarget = nullptr;

    std::vector<Sprite> sprites = MakeSprites();

    bool Open();
    void Close();
};

Stage gStage;

bool Stage::Open()
{
    std::string error;
    window = Platform::Window::Create("sprites", kTargetWidth, kTargetHeight, false, &error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return false;
    }
    auto* sdlWindow = static_cast<SDL_Window*>(window->GetHandle());
    // SDL's renderer makes its own (compatibility) context; the window's
    // context attributes are put back for ours.
    int major = 0;
    int minor = 0;
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Our device always samples with linear filtering; so does the peer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);

    device = std::make_unique<GraphicsDevice>();
    if (!device->Init(window.get(), kTargetWidth, kTargetHeight, true, true, false) || !device->Redraw()) {
        std::fprintf(stderr, "no graphics device\n");
        return false;
    }
    ourContext = SDL_GL_GetCurrentContext();

    for (int i = 0; i < 2; ++i) {
        const std::vector<uint32_t> pixels = AtlasPixels(i == 0 ? 0x40u : 0xC0u);
        atlases[i] = std::make_unique<Image>(device.get());
        atlases[i]->SetBits(pixels.data(), kAtlasSize, kAtlasSize, false);
        peerAtlases[i] = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        SDL_UpdateTexture(peerAtlases[i], nullptr, pixels.data(), kAtlasSize * 4);
        SDL_SetTextureBlendMode(peerAtlases[i], SDL_BLENDMODE_BLEND);
    }
    target = std::make_unique<Image>(device.get());
    probe = std::make_unique<Image>(device.get());
    peerTarget = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTargetWidth, kTargetHeight);
    return target->InitRenderTarget(kTargetWidth, kTargetHeight, true) && probe->InitRenderTarget(1, 1, true)
        && peerTarget != nullptr;
}

void Stage::Close()
{
    for (SDL_Texture* texture : peerAtlases)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(peerTarget);
    SDL_DestroyRenderer(renderer);
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window->GetHandle()), ourContext);
    probe.reset();
    target.reset();
    for (auto& atlas : atlases)
        atlas.reset();
    device.reset();
    window.reset();
}

// The atlas of draw i: the first, or the two in turn.
int AtlasOf(int i, int atlasCount)
{
    return i % atlasCount;
}

void DrawOurs(benchmark::State& state, int atlasCount)
{
    Stage& stage = gStage;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(stage.window->GetHandle()), stage.ourContext);
    GraphicsDevice& device = *stage.device;
    std::vector<uint32_t> pixel;
    for (auto _ : state) {
        device.SetRenderTarget(stage.target.get());
        device.Clear(0xFF000000);
        for (int i = 0; i < kDraws; ++i) {
            const Sprite& sprite = stage.sprites[static_cast<size_t>(i)];
            const Rect source((sprite.cell % kAtlasCells) * kSprite, (sprite.cell / kAtlasCells) * kSprite,
                kSprite, kSprite);
            device.DrawImage(stage.atlases[AtlasOf(i, atlasCount)].get(),
                Rect(sprite.x, sprite.y, kSprite, kSprite), source);
        }
        // One pixel of the target, copied into a 1 x 1 target and read.
        device.SetRenderTarget(stage.probe.get());
        device.DrawImage(stage.target.get(), Rect(0, 0, 1, 1), Rect(kTargetWidth / 2, kTargetHeight / 2, 1, 1));
        device.ReadRenderTargetBits(stage.probe.get(), pixel);
        benchmark::DoNotOptimize(pixel.data());
    }
}

void DrawPeer(benchmark::State& state, int atlasCount)
{
    Stage& stage = gStage;
    SDL_Renderer* renderer = stage.renderer;
    uint32_t pixel = 0;
    const SDL_Rect centre = { kTargetWidth / 2, kTargetHeight / 2, 1, 1 };
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, stage.peerTarget);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kDraws; ++i) {
            const Sprite& sprite = stage.sprites[static_cast<size_t>(i)];
            const SDL_Rect source = { (sprite.cell % kAtlasCells) * kSprite,
                (sprite.cell / kAtlasCells) * kSprite, kSprite, kSprite };
            const SDL_Rect destination = { sprite.x, sprite.y, kSprite, kSprite };
            SDL_RenderCopy(renderer, stage.peerAtlases[AtlasOf(i, atlasCount)], &source, &destination);
        }
        SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}

void Register(const char* comparison, int atlasCount)
{
    const std::string name = comparison;
    benchmark::RegisterBenchmark((name + "/ours").c_str(), DrawOurs, atlasCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), DrawPeer, atlasCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
}

} // namespace

int main(int argc, char** argv)
{
    if (!gStage.Open())
        return 1;
    Register("sprites_one_atlas", 1);
    Register("sprites_two_atlases", 2);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(reporter, "sprites_one_atlas", "Sprites, 10000 from one atlas", "SDL2 renderer");
        Bench::PrintComparison(
            reporter, "sprites_two_atlases", "Sprites, 10000 from two atlases in turn", "SDL2 renderer");
    });
    gStage.Close();
    return status;
}
