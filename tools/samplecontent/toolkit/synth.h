#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SampleContent {

// Sound made in code: a buffer of samples from -1 to 1 (interleaved when
// stereo) that tones and noise are mixed into, then written as a 16-bit
// WAV file or encoded as Ogg Vorbis. Everything is computed from its
// arguments: no clock and no random seed of the machine take part.
class Sound {
public:
    static constexpr int kRate = 44100;

    enum class Wave { Sine, Square, Triangle, Saw };

    // The shape of a note's loudness: a linear rise over attack seconds,
    // then an exponential fall by half every halfLife seconds (never, for
    // 0), and a linear fade over the last release seconds.
    struct Envelope {
        double attack = 0.005;
        double halfLife = 0;
        double release = 0.01;
    };

    // Silence of the length in seconds, mono or stereo.
    Sound(double seconds, int channels);

    int Channels() const { return mChannels; }
    double Seconds() const;

    // Mixes in a tone starting at the time; the frequency glides linearly
    // to endFrequency (the same for a steady tone); pan -1 left to 1 right.
    void AddTone(double start, double seconds, double frequency, double endFrequency, double volume,
        Wave wave, const Envelope& envelope, double pan = 0);
    // Mixes in white noise from a generator seeded with the seed, softened
    // by a one-pole low-pass at the cut-off frequency.
    void AddNoise(double start, double seconds, double volume, double cutoff, const Envelope& envelope,
        uint32_t seed, double pan = 0);
    // Scales the whole sound so that its loudest sample is the peak.
    void Normalise(double peak);

    // The sound as a RIFF WAVE file of 16-bit samples.
    std::string WavBytes() const;
    // Writes the sound as Ogg Vorbis at the path by running the encoder
    // program beside this one, with a WAV file in the scratch folder
    // between. Throws std::runtime_error.
    void WriteOgg(const std::string& path, const std::string& scratchFolder) const;

private:
    // Adds value at the frame, split over the channels by the pan.
    void Mix(size_t frame, double value, double pan);
    // The envelope's gain at t seconds into a note of the length.
    static double Gain(const Envelope& envelope, double t, double length);

    int mChannels;
    std::vector<double> mSamples;
};

// Frequency of the note numbered as MIDI numbers them (69 is A 440 Hz).
double NoteFrequency(int note);

} // namespace SampleContent
