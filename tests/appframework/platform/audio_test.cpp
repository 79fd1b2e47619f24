#include "appframework/platform/audio.h"
#include "appframework/platform/mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace TEST_FILE_SCOPE {

// Waits, up to a generous limit, until the cursor has left 0.
bool CursorMoves(Platform::Mixer& mixer, Platform::Mixer::BufferId id)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        if (mixer.GetCursor(id) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Runs under SDL's "dummy" driver in the test script: a device without a
// sound card that still pulls the mix in real time.
TEST(AudioDevice, PlaysTheMixerUntilClosed)
{
    Platform::Mixer mixer;
    const Platform::Mixer::BufferId id = mixer.CreateBuffer({ 2, 44100, 16 }, 44100 * 4);
    mixer.Play(id, true);

    std::unique_ptr<Platform::AudioOutput> device = Platform::CreateAudioDevice();
    ASSERT_TRUE(device->Open(mixer));
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(device->Open(mixer));
    EXPECT_TRUE(CursorMoves(mixer, id));

    device->Close();
    EXPECT_FALSE(device->IsOpen());
    const uint32_t stopped = mixer.GetCursor(id);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.GetCursor(id), stopped);
    device->Close();
}

TEST(AudioDevice, ReopensAfterClose)
{
    Platform::Mixer mixer;
    const Platform::Mixer::BufferId id = mixer.CreateBuffer({ 1, 22050, 8 }, 22050);
    mixer.Play(id, true);
    std::unique_ptr<Platform::AudioOutput> device = Platform::CreateAudioDevice();
    ASSERT_TRUE(device->Open(mixer));
    device->Close();
    mixer.SetCursor(id, 0);
    ASSERT_TRUE(device->Open(mixer));
    EXPECT_TRUE(CursorMoves(mixer, id));
}

} // namespace
