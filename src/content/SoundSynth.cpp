/*
 * Reads waves from tables, sums finished voices into float buffers and turns a buffer into a
 * 16-bit clip. A wave's table is built on the first call for that wave and then kept, so later
 * calls cost one interpolation. MixInto does not clamp its sums; Finish scales by the loudest
 * sample of the whole buffer, so it has to come after all the mixing.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <array>

namespace ludo::content::synth {

namespace {
constexpr int kTableSize = 4096;
using Table = std::array<float, kTableSize + 1>;

// One cycle summed from harmonics: weight(k) for harmonic k, scaled by `gain`.
template <class Weight>
Table MakeTable(int harmonics, float gain, Weight weight) {
  Table t{};
  // The extra entry repeats the start of the cycle, so Lookup can read entry i + 1 without
  // wrapping.
  for (int i = 0; i <= kTableSize; ++i) {
    double v = 0;
    for (int k = 1; k <= harmonics; ++k)
      v += weight(k) * std::sin(2.0 * 3.14159265358979 * k * i / kTableSize);
    t[std::size_t(i)] = float(v * gain);
  }
  return t;
}

float Lookup(const Table& t, double cycles) {
  const double x = (cycles - std::floor(cycles)) * kTableSize;
  const int i = int(x);
  const float f = float(x - i);
  return t[std::size_t(i)] + f * (t[std::size_t(i) + 1] - t[std::size_t(i)]);
}
}  // namespace

float SineOfCycles(double cycles) {
  static const Table table = MakeTable(1, 1.0f, [](int) { return 1.0; });
  return Lookup(table, cycles);
}

// The even harmonics weigh 0, which leaves 1, -1/9 and 1/25 for harmonics 1, 3 and 5.
float TriangleOfCycles(double cycles) {
  // Odd harmonics falling with their square, alternating in sign.
  static const Table table =
      MakeTable(5, 0.9f, [](int k) { return k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0.0; });
  return Lookup(table, cycles);
}

float SawOfCycles(double cycles) {
  static const Table table = MakeTable(8, 0.55f, [](int k) { return 1.0 / k; });
  return Lookup(table, cycles);
}

void MixInto(Samples& out, const Samples& sound, int start, float gain, bool wrap) {
  const int n = int(out.size());
  if (n == 0) return;
  // % keeps the sign of a negative start: with n = 10, -3 stays -3, and adding n makes it 7.
  if (wrap) start = ((start % n) + n) % n;
  int i = 0;
  // Up to the end of `out`, then (wrapping) on from its start, as often as the sound is long.
  while (i < int(sound.size())) {
    int at = start + i;
    if (at >= n) {
      if (!wrap) return;
      at %= n;
    }
    // Without wrapping, a sound that starts before the buffer loses its first -start samples.
    if (at < 0) {
      i = -start;
      continue;
    }
    const int run = std::min(int(sound.size()) - i, n - at);
    for (int j = 0; j < run; ++j) out[std::size_t(at + j)] += gain * sound[std::size_t(i + j)];
    i += run;
  }
}

quad::ClipData Finish(Samples samples, float peakDb, bool fadeEnd) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // A silent buffer gets scale 0 instead of a division by zero.
  const float scale = peak > 0 ? FromDecibels(peakDb) / peak : 0.0f;
  const int fade = fadeEnd ? std::min(int(samples.size()), SampleCount(0.005)) : 0;
  quad::ClipData clip;
  clip.sampleRate = kRate;
  clip.samples.reserve(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float v = samples[i] * scale;
    const int fromEnd = int(samples.size() - i);
    // The last sample has fromEnd 1 and so becomes exactly 0.
    if (fromEnd <= fade) v *= float(fromEnd - 1) / float(fade);
    clip.samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  }
  return clip;
}

}  // namespace ludo::content::synth
