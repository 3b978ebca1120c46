// The tune under every screen: sixteen bars at 120 beats a minute (32 seconds) in C major, a soft
// pad and bass under a plucked melody that comes back varied, with a light arpeggio and shaker in
// the later bars. Notes that ring past the end come back in at the start, so the loop has no seam.
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "content/SoundClips.h"
#include "content/SoundSynth.h"

namespace ludo::content::sounds {

using namespace synth;

namespace {

constexpr float kBeat = 0.5f;
constexpr int kBars = 16;
constexpr float kBar = 4 * kBeat;

// C Am F G twice, then F G Em Am, Dm G C G, which leads back to the first C.
struct Chord {
  int root;                  // bass note
  std::array<int, 3> tones;  // the pad's voicing around middle C
};
constexpr Chord kC{48, {60, 64, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}}, kG{43, {55, 59, 62}},
    kEm{40, {55, 59, 64}}, kDm{38, {57, 62, 65}};
constexpr std::array<Chord, kBars> kChords{kC, kAm, kF,  kG,  kC,  kAm, kF, kG,
                                           kF, kG,  kEm, kAm, kDm, kG,  kC, kG};

struct Note {
  float beat;    // from the start of its bar
  float length;  // in beats
  int note;
};
using Bar = std::vector<Note>;
// The melody: a phrase, the phrase reaching higher, a middle part, and a close that leads home.
const std::array<Bar, kBars>& Melody() {
  static const std::array<Bar, kBars> melody{{
      {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1.5f, 79}, {3.5f, 0.5f, 76}},
      {{0, 1, 76}, {1, 0.5f, 74}, {1.5f, 0.5f, 72}, {2, 2, 69}},
      {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 77}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72}},
      {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 2, 67}},
      {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 84}, {3, 0.5f, 83}, {3.5f, 0.5f, 81}},
      {{0, 1, 79}, {1, 1, 76}, {2, 0.5f, 72}, {2.5f, 0.5f, 74}, {3, 1, 76}},
      {{0, 1, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 0.5f, 77}, {2.5f, 0.5f, 76}, {3, 1, 74}},
      {{0, 0.5f, 74}, {0.5f, 0.5f, 76}, {1, 1, 74}, {2, 1.5f, 71}},
      {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 81}},
      {{0, 1.5f, 79}, {1.5f, 0.5f, 77}, {2, 2, 74}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1, 83}, {3, 1, 79}},
      {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 2, 76}},
      {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 69}, {3, 1, 74}},
      {{0, 1, 71}, {1, 1, 74}, {2, 1.5f, 79}, {3.5f, 0.5f, 77}},
      {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}},
      {{1, 0.5f, 67}, {1.5f, 0.5f, 69}, {2, 1, 71}, {3, 1, 74}},
  }};
  return melody;
}

// A plucked, rounded lead: a few soft harmonics and a late, slight vibrato.
Samples Lead(int note, float beats) {
  const float hz = NoteHz(float(note));
  const float length = beats * kBeat * 0.92f;
  Samples out(std::size_t(SampleCount(length + 0.3f)));
  Oscillator f, h2, h3, vibrato;
  LowPass soft(2800.0f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    const float wobble = 1.0f + 0.003f * std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f) * vibrato.Sine(5.0f);
    const float v = f.Sine(hz * wobble) + 0.25f * h2.Sine(2 * hz * wobble) + 0.08f * h3.Sine(3 * hz * wobble);
    out[std::size_t(i)] = Held(t, length, 0.02f, 0.25f, 0.55f, 0.25f) * soft.Step(v);
  }
  return out;
}

// A warm pad tone for one bar: two slightly detuned voices that swell in and fade out.
Samples Pad(int note) {
  const float hz = NoteHz(float(note));
  Samples out(std::size_t(SampleCount(kBar + 0.8f)));
  Oscillator a, b;
  LowPass soft(1100.0f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    const float v = a.Triangle(hz * 0.998f) + b.Triangle(hz * 1.002f);
    out[std::size_t(i)] = Held(t, kBar - 0.1f, 0.45f, 0.6f, 0.8f, 0.8f) * soft.Step(v);
  }
  return out;
}

Samples Bass(int note, float beats) {
  const float hz = NoteHz(float(note));
  Samples out(std::size_t(SampleCount(beats * kBeat + 0.2f)));
  Oscillator f, h2;
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    out[std::size_t(i)] =
        Held(t, beats * kBeat * 0.9f, 0.01f, 0.4f, 0.5f, 0.15f) * (f.Sine(hz) + 0.3f * h2.Sine(2 * hz));
  }
  return out;
}

Samples Pluck(int note) {
  const float hz = NoteHz(float(note));
  Samples out(std::size_t(SampleCount(0.9)));
  Oscillator f, h2;
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    out[std::size_t(i)] =
        Strike(t, 0.004f, 0.16f) * (f.Sine(hz) + 0.3f * Strike(t, 0.002f, 0.05f) * h2.Sine(2 * hz));
  }
  return out;
}

Samples Shaker(Noise& noise) {
  Samples out(std::size_t(SampleCount(0.08)));
  StateVariable air(6000.0f, 0.7f);
  for (int i = 0; i < int(out.size()); ++i) {
    air.Step(noise.Next());
    out[std::size_t(i)] = Strike(SecondsAt(i), 0.008f, 0.018f) * air.high;
  }
  return out;
}

int At(int bar, float beat) {
  return SampleCount(bar * kBar + beat * kBeat);
}

// The tune repeats its notes: each distinct voice, pitch and length is rendered once.
class Voices {
 public:
  enum Kind { kLead, kPad, kBass, kPluck, kShaker };
  const Samples& Get(Kind kind, int note, float beats = 0) {
    auto [it, added] = rendered_.try_emplace({kind, note, beats});
    if (added) it->second = Render(kind, note, beats);
    return it->second;
  }

 private:
  Samples Render(Kind kind, int note, float beats) {
    switch (kind) {
      case kLead:
        return Lead(note, beats);
      case kPad:
        return Pad(note);
      case kBass:
        return Bass(note, beats);
      case kPluck:
        return Pluck(note);
      case kShaker:
        return Shaker(noise_);  // a few takes, so the shaker does not sound stamped
    }
    return {};
  }
  Noise noise_;
  std::map<std::tuple<Kind, int, float>, Samples> rendered_;
};

}  // namespace

int MusicSamples() {
  return SampleCount(kBars * kBar);
}

quad::ClipData MusicLoop() {
  Samples out(static_cast<std::size_t>(MusicSamples()));
  Voices voices;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[std::size_t(bar)];
    for (int tone : chord.tones) MixInto(out, voices.Get(Voices::kPad, tone), At(bar, 0), 0.07f, true);
    // Root on the first beat; on the third, the fifth in the second half for a little lift.
    MixInto(out, voices.Get(Voices::kBass, chord.root, 2), At(bar, 0), 0.28f, true);
    MixInto(out, voices.Get(Voices::kBass, bar >= 8 ? chord.root + 7 : chord.root, 2), At(bar, 2), 0.22f,
            true);
    for (const Note& n : Melody()[std::size_t(bar)])
      MixInto(out, voices.Get(Voices::kLead, n.note, n.length), At(bar, n.beat), 0.3f, true);
    if (bar >= 4) {
      // Chord tones up and back in eighths, an octave above the pad.
      const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int k = 0; k < 8; ++k)
        MixInto(out, voices.Get(Voices::kPluck, chord.tones[std::size_t(pattern[k])] + 12), At(bar, 0.5f * k),
                k % 2 ? 0.035f : 0.05f, true);
    }
    if (bar >= 8)
      for (int k = 0; k < 8; ++k)
        MixInto(out, voices.Get(Voices::kShaker, k % 4), At(bar, 0.5f * k), k % 2 ? 0.05f : 0.025f, true);
  }
  return Finish(std::move(out), -14.0f, false);
}

}  // namespace ludo::content::sounds
