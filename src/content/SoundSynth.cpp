#include "content/SoundSynth.h"

#include <algorithm>
#include <array>

namespace ludo::content::synth {

namespace {
constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[std::size_t(i)] = float(std::sin(2.0 * 3.14159265358979 * i / kTableSize));
    return t;
  }();
  return table;
}
}  // namespace

float SineOfCycles(double cycles) {
  const double x = (cycles - std::floor(cycles)) * kTableSize;
  const int i = int(x);
  const float f = float(x - i);
  const auto& t = SineTable();
  return t[std::size_t(i)] + f * (t[std::size_t(i) + 1] - t[std::size_t(i)]);
}

void MixInto(Samples& out, const Samples& sound, int start, float gain, bool wrap) {
  const int n = int(out.size());
  if (n == 0) return;
  for (int i = 0; i < int(sound.size()); ++i) {
    int at = start + i;
    if (wrap)
      at = ((at % n) + n) % n;
    else if (at < 0 || at >= n)
      continue;
    out[std::size_t(at)] += gain * sound[std::size_t(i)];
  }
}

quad::ClipData Finish(Samples samples, float peakDb, bool fadeEnd) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float scale = peak > 0 ? FromDecibels(peakDb) / peak : 0.0f;
  const int fade = fadeEnd ? std::min(int(samples.size()), SampleCount(0.005)) : 0;
  quad::ClipData clip;
  clip.sampleRate = kRate;
  clip.samples.reserve(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float v = samples[i] * scale;
    const int fromEnd = int(samples.size() - i);
    if (fromEnd <= fade) v *= float(fromEnd - 1) / float(fade);
    clip.samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  }
  return clip;
}

}  // namespace ludo::content::synth
