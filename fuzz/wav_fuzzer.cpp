// WAV sounds: the input is the sound file, read from the disk through the
// file layer. A sound that loads must have a format the mixer takes and a
// loop start on a whole frame inside its data; one that fails must say why.

#include "fuzzworkspace.h"

#include "appframework/drivers/windows/wavsound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkspace::Get().WriteFile("sound.wav", data, size);
    DecodedSound sound;
    std::string error;
    if (!ReadWavSound(path, sound, error)) {
        FuzzRequire(!error.empty(), "a refused sound says why");
        return 0;
    }
    FuzzRequire(sound.format.IsValid(), "a loaded sound has a valid format");
    FuzzRequire(sound.loopStart == 0
            || (sound.loopStart < sound.data.size() && sound.loopStart % sound.format.BlockAlign() == 0),
        "the loop starts on a frame inside the data");
    return 0;
}
