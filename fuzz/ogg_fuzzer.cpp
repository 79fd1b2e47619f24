// Ogg Vorbis sounds: the input is the sound file, read from the disk through
// the file layer. A sound that decodes must be 16-bit PCM in whole frames of
// a format the mixer takes, with its loop start on a frame inside the data.

#include "fuzzworkspace.h"

#include "appframework/drivers/windows/oggsound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkspace::Get().WriteFile("sound.ogg", data, size);
    DecodedSound sound;
    if (!ReadOggSound(path, sound))
        return 0;
    const int blockAlign = sound.format.BlockAlign();
    FuzzRequire(sound.format.IsValid() && sound.format.bits == 16, "a decoded sound is valid 16-bit PCM");
    FuzzRequire(sound.data.size() % blockAlign == 0, "a decoded sound holds whole frames");
    FuzzRequire(
        sound.loopStart == 0 || (sound.loopStart < sound.data.size() && sound.loopStart % blockAlign == 0),
        "the loop starts on a frame inside the data");
    return 0;
}
