// A small synthesizer for the game's clips: oscillators, noise, envelopes and filters on float
// samples at one rate, mixed into buffers and finished as 16-bit clips.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace ludo::content::synth {

inline constexpr int kRate = 22050;  // mono; the audio output resamples to the device's rate
inline constexpr float kPi = 3.14159265f;

using Samples = std::vector<float>;

inline int SampleCount(double seconds) {
  return int(seconds * kRate + 0.5);
}
inline float SecondsAt(int i) {
  return float(i) / kRate;
}
// The pitch of a note number: 69 is A4 at 440 Hz, 60 is middle C.
inline float NoteHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
inline float FromDecibels(float db) {
  return std::pow(10.0f, db / 20.0f);
}

// One cycle of a wave from a table, by phase in cycles: fast enough to render the whole tune at
// start-up. The triangle and the saw are band-limited (a few harmonics), so they stay soft.
float SineOfCycles(double cycles);
float TriangleOfCycles(double cycles);
float SawOfCycles(double cycles);

// Keeps its phase from sample to sample, so a gliding pitch stays smooth.
struct Oscillator {
  double phase = 0;  // in cycles

  float Sine(float hz) { return Advance(SineOfCycles(phase), hz); }
  float Triangle(float hz) { return Advance(TriangleOfCycles(phase), hz); }
  float Saw(float hz) { return Advance(SawOfCycles(phase), hz); }

 private:
  float Advance(float value, float hz) {
    phase += double(hz) / kRate;
    phase -= std::floor(phase);
    return value;
  }
};

// White noise in [-1, 1], the same every run.
struct Noise {
  std::uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

// One-pole low-pass: gentle, for taking the edge off a timbre.
struct LowPass {
  explicit LowPass(float hz) : a(1.0f - std::exp(-2.0f * kPi * hz / kRate)) {}
  float Step(float x) {
    y += a * (x - y);
    return y;
  }
  float a;
  float y = 0;
};

// A resonant two-pole filter that stays stable at any cutoff below half the rate. Tune it once
// for a fixed cutoff, or again as the cutoff sweeps.
struct StateVariable {
  StateVariable(float hz, float q) { Tune(hz, q); }
  void Tune(float hz, float q) {
    const float g = std::tan(kPi * std::fmin(hz, 0.45f * kRate) / kRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void Step(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
  float k = 1, a1 = 0, a2 = 0, a3 = 0;
  float ic1 = 0, ic2 = 0;
  float low = 0, band = 0, high = 0;
};

// A strike: a short linear rise, then an exponential fall with time constant `decay`.
inline float Strike(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A held note: rise, fall to the sustain level, hold to `length`, then release.
inline float Held(float t, float length, float attack, float decay, float sustain, float release) {
  if (t < 0) return 0;
  float level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  if (t > length) level *= std::fmax(0.0f, 1.0f - (t - length) / release);
  return level;
}

// Adds `sound` × gain into `out` from sample `start`. Wrapping, the part past the end comes back
// in at the start: a loop whose notes ring over its end joins without a seam.
void MixInto(Samples& out, const Samples& sound, int start, float gain, bool wrap = false);

// Scales to the given peak (dB below full scale), fades the last few milliseconds to silence
// (one-shots only), and converts to a 16-bit clip.
quad::ClipData Finish(Samples samples, float peakDb, bool fadeEnd = true);

}  // namespace ludo::content::synth
