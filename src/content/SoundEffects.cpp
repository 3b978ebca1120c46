// The short sounds: every effect of a match, the button click and the victory fanfare.
#include <algorithm>

#include "content/SoundClips.h"
#include "content/SoundSynth.h"

namespace ludo::content::sounds {

using namespace synth;

namespace {

// A glide from one pitch to another over `glide` seconds (exponential, as the ear hears pitch).
float Glide(float t, float fromHz, float toHz, float glide) {
  const float u = std::clamp(t / glide, 0.0f, 1.0f);
  return fromHz * std::pow(toHz / fromHz, u);
}

// A bell-like tone: a bright fundamental with quickly dying upper partials.
Samples Bell(float hz, float seconds, float decay) {
  Samples out(std::size_t(SampleCount(seconds)));
  Oscillator f, h2, h3;
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    out[std::size_t(i)] = Strike(t, 0.002f, decay) * f.Sine(hz) +
                          0.45f * Strike(t, 0.002f, decay * 0.4f) * h2.Sine(hz * 2.0f) +
                          0.2f * Strike(t, 0.001f, decay * 0.2f) * h3.Sine(hz * 3.01f);
  }
  return out;
}

// One knock of the die on the board: a filtered tick over a short wooden ring.
Samples Knock(Noise& noise, float ringHz, float tickHz) {
  Samples out(std::size_t(SampleCount(0.05)));
  StateVariable tick(tickHz, 2.5f);
  Oscillator ring;
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    tick.Step(noise.Next());
    out[std::size_t(i)] =
        Strike(t, 0.0005f, 0.004f) * tick.band * 1.6f + Strike(t, 0.001f, 0.010f) * ring.Sine(ringHz) * 0.6f;
  }
  return out;
}

// A brass voice: a saw whose brightness opens with the attack, with a slow vibrato.
Samples Brass(float note, float length) {
  const float hz = NoteHz(note);
  Samples out(std::size_t(SampleCount(length + 0.25f)));
  Oscillator a, b, vibrato;
  StateVariable tone(500.0f, 0.8f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    const float level = Held(t, length, 0.03f, 0.15f, 0.75f, 0.2f);
    const float wobble = 1.0f + 0.004f * std::min(1.0f, t / 0.4f) * vibrato.Sine(5.5f);
    const float v = a.Saw(hz * wobble) + b.Saw(hz * wobble * 1.003f);
    if (i % 16 == 0) tone.Tune(500.0f + 2600.0f * level, 0.8f);  // the brightness follows the level
    tone.Step(v);
    out[std::size_t(i)] = level * tone.low;
  }
  return out;
}

}  // namespace

quad::ClipData DiceRattle() {
  // The die bounces a few times, quicker and softer as it settles.
  const float times[] = {0.0f, 0.075f, 0.14f, 0.195f, 0.245f, 0.29f, 0.33f, 0.365f, 0.395f, 0.42f};
  Samples out(std::size_t(SampleCount(0.5)));
  Noise noise;
  for (int k = 0; k < 10; ++k) {
    const float level = 1.0f - 0.065f * float(k);
    const float ring = 720.0f + 90.0f * float((k * 7) % 5);
    const float tick = 2600.0f + 350.0f * float((k * 3) % 4);
    MixInto(out, Knock(noise, ring, tick), SampleCount(times[k]), level);
  }
  return Finish(std::move(out), -3.0f);
}

quad::ClipData Step() {
  // Soft: it sounds on every square of a walk.
  Samples out(std::size_t(SampleCount(0.09)));
  Oscillator body;
  Noise noise;
  LowPass soft(1800.0f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    out[std::size_t(i)] = Strike(t, 0.002f, 0.018f) * body.Sine(Glide(t, 300.0f, 150.0f, 0.04f)) +
                          0.5f * Strike(t, 0.001f, 0.006f) * soft.Step(noise.Next());
  }
  return Finish(std::move(out), -7.0f);
}

quad::ClipData LeaveYard() {
  // A pop that rises as the piece jumps out, with a small ding on top.
  Samples out(std::size_t(SampleCount(0.32)));
  Oscillator pop, pop2;
  Noise noise;
  LowPass burst(2500.0f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    const float hz = Glide(t, 220.0f, 880.0f, 0.13f);
    out[std::size_t(i)] = Strike(t, 0.004f, 0.07f) * (pop.Sine(hz) + 0.25f * pop2.Sine(2 * hz)) +
                          0.6f * Strike(t, 0.0005f, 0.003f) * burst.Step(noise.Next());
  }
  MixInto(out, Bell(1320.0f, 0.2f, 0.05f), SampleCount(0.1), 0.35f);
  return Finish(std::move(out), -3.0f);
}

quad::ClipData Capture() {
  // A swish of air through a sweeping filter, then a low thud as the piece is knocked off.
  Samples out(std::size_t(SampleCount(0.5)));
  Noise noise;
  StateVariable swish(700.0f, 1.8f);
  for (int i = 0; i < SampleCount(0.24); ++i) {
    const float t = SecondsAt(i);
    const float sweep =
        t < 0.09f ? Glide(t, 700.0f, 5200.0f, 0.09f) : Glide(t - 0.09f, 5200.0f, 1500.0f, 0.15f);
    swish.Tune(sweep, 1.8f);
    swish.Step(noise.Next());
    const float level = t < 0.07f ? t / 0.07f : std::exp(-(t - 0.07f) / 0.045f);
    out[std::size_t(i)] = 0.8f * level * swish.band;
  }
  Samples thud(std::size_t(SampleCount(0.38)));
  Oscillator body;
  LowPass dull(900.0f);
  for (int i = 0; i < int(thud.size()); ++i) {
    const float t = SecondsAt(i);
    thud[std::size_t(i)] = Strike(t, 0.002f, 0.08f) * body.Sine(Glide(t, 120.0f, 45.0f, 0.12f)) +
                           0.5f * Strike(t, 0.001f, 0.012f) * dull.Step(noise.Next());
  }
  MixInto(out, thud, SampleCount(0.11), 1.0f);
  return Finish(std::move(out), -2.5f);
}

quad::ClipData HomeChime() {
  // C E G C rising, ringing into each other.
  const float notes[] = {84, 88, 91, 96};
  Samples out(std::size_t(SampleCount(1.8)));
  for (int k = 0; k < 4; ++k)
    MixInto(out, Bell(NoteHz(notes[k]), 1.6f, 0.32f), SampleCount(0.075 * k), 1.0f - 0.1f * float(k));
  return Finish(std::move(out), -3.0f);
}

quad::ClipData Click() {
  Samples out(std::size_t(SampleCount(0.04)));
  Oscillator tone, tone2;
  Noise noise;
  StateVariable edge(4000.0f, 0.7f);
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    edge.Step(noise.Next());
    out[std::size_t(i)] = Strike(t, 0.0007f, 0.007f) * tone.Sine(1750.0f) +
                          0.4f * Strike(t, 0.0005f, 0.004f) * tone2.Sine(2900.0f) +
                          0.3f * Strike(t, 0.0002f, 0.0015f) * edge.high;
  }
  return Finish(std::move(out), -6.0f);
}

quad::ClipData PlayPop() {
  Samples out(std::size_t(SampleCount(0.15)));
  Oscillator pop;
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = SecondsAt(i);
    out[std::size_t(i)] = Strike(t, 0.003f, 0.035f) * pop.Sine(Glide(t, 480.0f, 720.0f, 0.05f));
  }
  return Finish(std::move(out), -6.0f);
}

quad::ClipData Fanfare() {
  // Three quick notes up to a held G, a turn, and the final chord over a low drum.
  struct Note {
    float at, length, note;
  };
  const Note lead[] = {{0.0f, 0.1f, 67},   {0.14f, 0.1f, 72}, {0.28f, 0.1f, 76}, {0.42f, 0.36f, 79},
                       {0.84f, 0.12f, 76}, {1.0f, 1.3f, 79},  {1.0f, 1.3f, 84}};
  const Note chord[] = {{1.0f, 1.3f, 60}, {1.0f, 1.3f, 64}, {1.0f, 1.3f, 67}, {0.42f, 0.36f, 64}};
  Samples out(std::size_t(SampleCount(2.9)));
  for (const Note& n : lead) MixInto(out, Brass(n.note, n.length), SampleCount(n.at), 0.5f);
  for (const Note& n : chord) MixInto(out, Brass(n.note, n.length), SampleCount(n.at), 0.3f);
  Samples drum(std::size_t(SampleCount(1.4)));
  Oscillator body;
  for (int i = 0; i < int(drum.size()); ++i) {
    const float t = SecondsAt(i);
    drum[std::size_t(i)] = Strike(t, 0.003f, 0.22f) * body.Sine(Glide(t, 90.0f, 60.0f, 0.2f));
  }
  MixInto(out, drum, SampleCount(1.0), 0.6f);
  return Finish(std::move(out), -2.0f);
}

}  // namespace ludo::content::sounds
