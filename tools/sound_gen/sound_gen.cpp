// sound-gen OUTDIR: writes the game's sound set, one OUTDIR/<file>.wav for every sound group and
// playlist the game plays, named as the sound bank says (game/data/sound/sound_bank.hpp);
// assets/Sounds is its committed output.
//
// Every sound is made here from sine partials, filtered noise and envelopes; nothing is
// sampled or taken from elsewhere. The output depends on nothing but this file: the arithmetic
// is + - * /, floor and ldexp only (our own sine and exponential, our own noise generator seeded
// by the sound's name), and the target is compiled without fused multiply-add, so every machine
// writes the same bytes. Change a sound here and regenerate; never edit a file by hand.
//
// Format: mono, 16-bit PCM; one-shots at 22,050 Hz, loops at the game's mixing rate of 44,100 Hz,
// since converting the rate on loading treats a clip's ends as silence and would blur the join.
// Levels: the game plays its effects at twice the asked volume, so an effect peaks at 0.14 (the
// frequent small ones) to 0.23 (blasts) of full scale. The sounds of one bubble or overlay
// (bursts, falls, breaks, golems) start by the handful in the same instant and then add up
// sample for sample: they peak at 0.07 to 0.16. The playlists peak at 0.35 and play at 0.75 or 1.
// Edges: a one-shot rises from silence within 2 ms, ends where it has fallen 40 dB below its
// peak and falls back to silence over its last 10 ms, so nothing clicks. A loop (the playlists,
// "bat fly", "propeller fly") has no fades: whatever sounds past its end is folded back onto its
// start, so its last sample runs into its first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/sound_bank.hpp"

namespace {

using Test_Version::_MusicConstants;

constexpr int kOneShotRate = 22050;
constexpr int kLoopRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Partials and filters stay below this, well under half the rate.
constexpr double kTopFrequency = 10000.0;

// sin(2 pi cycles), by a Taylor series on [-pi/2, pi/2].
double SinCycles(double cycles) {
  double p = cycles - std::floor(cycles);
  if (p >= 0.5) p -= 1.0;
  if (p > 0.25) {
    p = 0.5 - p;
  } else if (p < -0.25) {
    p = -0.5 - p;
  }
  const double x = 2.0 * kPi * p;
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 9; ++n) {
    term = -term * x2 / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

double Exp2(double x) {
  const double whole = std::floor(x);
  const double y = (x - whole) * 0.69314718055994530942;
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k <= 16; ++k) {
    term = term * y / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(whole));
}

double Exp(double x) { return Exp2(x * 1.44269504088896340736); }

double Semitones(double semis) { return Exp2(semis / 12.0); }

// Equal temperament, A4 (note 69) = 440 Hz.
double Note(int midi) { return 440.0 * Semitones(midi - 69); }

// PCG32 (XSH RR), seeded by the sound's name.
class Pcg32 {
 public:
  explicit Pcg32(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (char c : name) {
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    Next();
    state_ += hash;
    Next();
  }
  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }
  // Uniform in [0, 1), exactly representable.
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
  double Signed() { return Unit() * 2.0 - 1.0; }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t state_ = 0;
};

enum class Wave { Sine, Warm, Triangle, Square, Saw };

// Harmonic amplitudes of a wave, fundamental first.
std::vector<double> Harmonics(Wave wave) {
  switch (wave) {
    case Wave::Sine: return {1.0};
    case Wave::Warm: return {1.0, 0.35, 0.12, 0.05};
    case Wave::Triangle: return {1.0, 0.0, -1.0 / 9, 0.0, 1.0 / 25, 0.0, -1.0 / 49};
    case Wave::Square: return {1.0, 0.0, 1.0 / 3, 0.0, 1.0 / 5, 0.0, 1.0 / 7, 0.0, 1.0 / 9, 0.0, 1.0 / 11};
    case Wave::Saw: {
      std::vector<double> out;
      for (int n = 1; n <= 16; ++n) out.push_back(1.0 / n);
      return out;
    }
  }
  return {1.0};
}

// Rise, exponential fall and a closing fade, each quarter-sine shaped (an equal-power pair, so
// a loop's bed can cross-fade into itself). A decay of 0 holds.
double Envelope(double t, double length, double attack, double decay, double release) {
  double e = 1.0;
  if (attack > 0.0 && t < attack) e *= SinCycles(0.25 * t / attack);
  if (decay > 0.0) e *= Exp(-t / decay);
  if (release > 0.0 && t > length - release) e *= SinCycles(0.25 * (length - t) / release);
  return e;
}

// The closing fade when none is given: 12 ms, or a third of a shorter part.
double DefaultRelease(double length) { return length < 0.036 ? length / 3.0 : 0.012; }

// An oscillator voice.
struct Tone {
  double at = 0.0;      // start, seconds
  double length = 0.1;  // seconds, tail included
  double freq = 440.0;
  double glide = 0.0;      // semitones reached at the end of the glide, linear in time
  double glideTime = 0.0;  // 0: over the whole length
  Wave wave = Wave::Sine;
  double gain = 1.0;
  double attack = 0.003;
  double decay = 0.0;
  double release = -1.0;  // below 0: DefaultRelease
  double vibratoRate = 0.0;
  double vibratoDepth = 0.0;  // semitones
  double tremoloRate = 0.0;
  double tremoloDepth = 0.0;  // 0..1
  double fmRatio = 0.0;       // sine waves only: a modulator at freq * fmRatio
  double fmIndex = 0.0;
  double fmDecay = 0.0;  // time constant of the index; 0 holds
};

enum class Pass { Low, Band, High };

// Noise through a resonant filter: white, or sparse random clicks (density below 1).
struct Hiss {
  double at = 0.0;
  double length = 0.1;
  double gain = 1.0;
  Pass pass = Pass::Band;
  double cutoff = 1000.0;
  double sweep = 0.0;  // semitones over the length
  double q = 0.8;
  double attack = 0.002;
  double decay = 0.0;
  double release = -1.0;
  double tremoloRate = 0.0;
  double tremoloDepth = 0.0;
  double density = 1.0;
};

// The state-variable filter in its trapezoidal form: stable at any cutoff.
class Filter {
 public:
  double Run(double in, double cutoff, double q, Pass pass, int rate) {
    if (cutoff > kTopFrequency) cutoff = kTopFrequency;
    if (cutoff < 20.0) cutoff = 20.0;
    const double angle = cutoff / (2.0 * rate);  // pi * cutoff / rate, in cycles
    const double g = SinCycles(angle) / SinCycles(angle + 0.25);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (pass) {
      case Pass::Low: return v2;
      case Pass::Band: return v1;
      case Pass::High: return in - k * v1 - v2;
    }
    return v2;
  }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

double Tremolo(double t, double rate, double depth) {
  if (depth <= 0.0) return 1.0;
  return 1.0 - depth * 0.5 * (1.0 - SinCycles(rate * t + 0.25));
}

struct Sound {
  std::string name;
  double peak = 0.32;
  double loopSeconds = 0.0;  // above 0: a loop of exactly this length
  std::vector<Tone> tones;
  std::vector<Hiss> hisses;
};

std::size_t SampleAt(double seconds, int rate) { return static_cast<std::size_t>(std::floor(seconds * rate + 0.5)); }

// Samples of a sound; a loop folds everything past its end back onto its start.
class Track {
 public:
  Track(double seconds, int rate, bool loops) : samples_(SampleAt(seconds, rate), 0.0), rate_(rate), loops_(loops) {}
  void Add(std::size_t index, double value) {
    if (loops_) {
      samples_[index % samples_.size()] += value;
    } else if (index < samples_.size()) {
      samples_[index] += value;
    }
  }
  std::vector<double>& samples() { return samples_; }
  int rate() const { return rate_; }
  std::size_t At(double seconds) const { return SampleAt(seconds, rate_); }

 private:
  std::vector<double> samples_;
  int rate_;
  bool loops_;
};

void Render(const Tone& tone, Track& track) {
  const std::vector<double> harmonics = Harmonics(tone.wave);
  const double rate = track.rate();
  const std::size_t first = track.At(tone.at);
  const std::size_t count = track.At(tone.length);
  const double release = tone.release < 0.0 ? DefaultRelease(tone.length) : tone.release;
  const double glideTime = tone.glideTime > 0.0 ? tone.glideTime : tone.length;
  double phase = 0.0;
  double modPhase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double glide = t < glideTime ? tone.glide * t / glideTime : tone.glide;
    double freq = tone.freq * Semitones(glide);
    if (tone.vibratoDepth > 0.0) freq *= Semitones(tone.vibratoDepth * SinCycles(tone.vibratoRate * t));
    double value = 0.0;
    if (tone.fmRatio > 0.0) {
      const double index = tone.fmDecay > 0.0 ? tone.fmIndex * Exp(-t / tone.fmDecay) : tone.fmIndex;
      value = SinCycles(phase + index / (2.0 * kPi) * SinCycles(modPhase));
    } else {
      for (std::size_t n = 0; n < harmonics.size(); ++n) {
        const double multiple = static_cast<double>(n + 1);
        if (harmonics[n] == 0.0 || freq * multiple > kTopFrequency) continue;
        value += harmonics[n] * SinCycles(phase * multiple);
      }
    }
    value *= tone.gain * Envelope(t, tone.length, tone.attack, tone.decay, release) *
             Tremolo(t, tone.tremoloRate, tone.tremoloDepth);
    track.Add(first + i, value);
    phase += freq / rate;
    phase -= std::floor(phase);
    modPhase += freq * tone.fmRatio / rate;
    modPhase -= std::floor(modPhase);
  }
}

void Render(const Hiss& hiss, Track& track, Pcg32& random) {
  const double rate = track.rate();
  const std::size_t first = track.At(hiss.at);
  const std::size_t count = track.At(hiss.length);
  const double release = hiss.release < 0.0 ? DefaultRelease(hiss.length) : hiss.release;
  Filter filter;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double source = random.Signed();
    if (hiss.density < 1.0) source = random.Unit() < hiss.density ? (source < 0.0 ? -1.0 : 1.0) : 0.0;
    const double cutoff = hiss.cutoff * Semitones(hiss.sweep * t / hiss.length);
    const double value = filter.Run(source, cutoff, hiss.q, hiss.pass, track.rate()) * hiss.gain *
                         Envelope(t, hiss.length, hiss.attack, hiss.decay, release) *
                         Tremolo(t, hiss.tremoloRate, hiss.tremoloDepth);
    track.Add(first + i, value);
  }
}

// A sound ready to write: 16-bit samples at their rate.
struct Pcm {
  int rate = kOneShotRate;
  std::vector<std::int16_t> samples;
};

// Mixed, edged (one-shots), scaled to the sound's peak, 16-bit.
Pcm Synthesize(const Sound& sound) {
  const bool loops = sound.loopSeconds > 0.0;
  double end = sound.loopSeconds;
  if (!loops) {
    for (const Tone& tone : sound.tones) end = std::fmax(end, tone.at + tone.length);
    for (const Hiss& hiss : sound.hisses) end = std::fmax(end, hiss.at + hiss.length);
  }
  Track track(end, loops ? kLoopRate : kOneShotRate, loops);
  Pcg32 random(sound.name);
  for (const Tone& tone : sound.tones) Render(tone, track);
  for (const Hiss& hiss : sound.hisses) Render(hiss, track, random);
  std::vector<double>& samples = track.samples();
  double peak = 0.0;
  for (double s : samples) peak = std::fmax(peak, std::fabs(s));
  if (!loops) {
    // The tail below -40 dB is cut, keeping 10 ms for the closing fade.
    std::size_t loud = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (std::fabs(samples[i]) >= peak * 0.01) loud = i;
    }
    samples.resize(std::min(samples.size(), loud + 1 + track.At(0.010)));
    const double length = static_cast<double>(samples.size()) / track.rate();
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] *= Envelope(static_cast<double>(i) / track.rate(), length, 0.002, 0.0, 0.010);
    }
    samples.back() = 0.0;
  }
  const double scale = peak > 0.0 ? sound.peak * 32767.0 / peak : 0.0;
  Pcm pcm{track.rate(), {}};
  pcm.samples.reserve(samples.size());
  for (double s : samples) pcm.samples.push_back(static_cast<std::int16_t>(std::floor(s * scale + 0.5)));
  return pcm;
}

bool WriteWav(const std::filesystem::path& file, const Pcm& pcm) {
  std::vector<char> bytes;
  auto u32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
  };
  auto u16 = [&bytes](std::uint32_t v) {
    bytes.push_back(static_cast<char>(v & 0xFFu));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFFu));
  };
  auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(pcm.rate));
  u32(static_cast<std::uint32_t>(pcm.rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (std::int16_t s : pcm.samples) u16(static_cast<std::uint16_t>(s));
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(stream);
}

// Small parts the sounds share.

// A struck bell: a sine with a fading frequency-modulated overtone.
Tone Bell(double at, double freq, double decay, double gain = 1.0) {
  // The overtone's sidebands stay under the top frequency.
  const double index = freq > 2500.0 ? 0.4 : 1.2;
  return Tone{.at = at, .length = decay * 4.0, .freq = freq, .gain = gain, .attack = 0.002, .decay = decay,
              .fmRatio = 2.0, .fmIndex = index, .fmDecay = decay * 0.5};
}

// A short tick: the attack of a click.
Tone Tick(double at, double freq, double gain = 1.0) {
  return Tone{.at = at, .length = 0.04, .freq = freq, .glide = -5.0, .glideTime = 0.02, .gain = gain,
              .attack = 0.0005, .decay = 0.010};
}

// A low, falling thump: a hit, a landing, the body of a blast.
Tone Thump(double at, double freq, double decay, double gain = 1.0) {
  return Tone{.at = at, .length = decay * 5.0, .freq = freq, .glide = -9.0, .glideTime = decay * 2.0,
              .gain = gain, .attack = 0.002, .decay = decay};
}

// Filtered noise that opens and falls: the body of a blast.
Hiss Blast(double at, double cutoff, double decay, double gain = 1.0) {
  return Hiss{.at = at, .length = decay * 4.0, .gain = gain, .pass = Pass::Low, .cutoff = cutoff, .sweep = -30.0,
              .q = 0.7, .attack = 0.002, .decay = decay};
}

// Sparse crackling clicks.
Hiss Crackle(double at, double length, double cutoff, double density, double decay, double gain = 1.0) {
  return Hiss{.at = at, .length = length, .gain = gain, .pass = Pass::High, .cutoff = cutoff, .q = 0.7,
              .attack = 0.01, .decay = decay, .density = density};
}

// Band noise sweeping up or down: air moving.
Hiss Whoosh(double at, double length, double cutoff, double sweep, double gain = 1.0) {
  return Hiss{.at = at, .length = length, .gain = gain, .pass = Pass::Band, .cutoff = cutoff, .sweep = sweep,
              .q = 1.2, .attack = length * 0.4, .release = length * 0.5};
}

// A quick bright pop: a sine chirping up as it dies, with a breath of noise.
void Pop(Sound& sound, double at, double freq, double gain = 1.0) {
  sound.tones.push_back(Tone{.at = at, .length = 0.11, .freq = freq, .glide = 19.0, .glideTime = 0.025,
                             .gain = gain, .attack = 0.001, .decay = 0.022});
  sound.hisses.push_back(Hiss{.at = at, .length = 0.03, .gain = gain * 0.5, .pass = Pass::Band, .cutoff = 2500.0,
                              .q = 0.7, .attack = 0.0005, .decay = 0.008});
}

// The same sequence of notes, one after another.
void Arpeggio(Sound& sound, double at, double step, const std::vector<int>& notes, double decay, double gain) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    sound.tones.push_back(Bell(at + step * static_cast<double>(i), Note(notes[i]), decay, gain));
  }
}

std::vector<Sound> Effects() {
  using C = _MusicConstants;
  std::vector<Sound> sounds;
  auto add = [&sounds](const char* name, double peak) -> Sound& {
    sounds.push_back(Sound{name, peak, 0.0, {}, {}});
    return sounds.back();
  };

  // The interface.
  {
    Sound& s = add(C::SOUND_EFFECT_CLICK_BTN, 0.14);
    s.tones.push_back(Tick(0.0, 1800.0));
    s.hisses.push_back(Hiss{.length = 0.03, .gain = 0.5, .pass = Pass::High, .cutoff = 3000.0, .attack = 0.0005,
                            .decay = 0.006});
  }
  {
    // The first generation's button click: a little lower and drier.
    Sound& s = add("ui_click", 0.14);
    s.tones.push_back(Tone{.length = 0.04, .freq = 1400.0, .glide = -3.0, .glideTime = 0.02, .wave = Wave::Triangle,
                           .attack = 0.0005, .decay = 0.009});
    s.hisses.push_back(Hiss{.length = 0.02, .gain = 0.4, .pass = Pass::High, .cutoff = 4000.0, .attack = 0.0005,
                            .decay = 0.004});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_SPECIAL_CLICKED, 0.16);
    s.tones.push_back(Tick(0.0, 1800.0, 0.8));
    s.tones.push_back(Bell(0.0, Note(84), 0.08));
    s.tones.push_back(Bell(0.06, Note(91), 0.09));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_POP_APPEAR, 0.16);
    s.hisses.push_back(Whoosh(0.0, 0.22, 800.0, 24.0, 0.6));
    s.tones.push_back(Bell(0.12, Note(81), 0.07, 0.7));
    s.tones.push_back(Bell(0.16, Note(88), 0.07, 0.5));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_SELECT_PREP_PROP, 0.16);
    s.tones.push_back(Tone{.length = 0.09, .freq = 660.0, .glide = 5.0, .glideTime = 0.03, .decay = 0.04});
    s.tones.push_back(Tone{.at = 0.06, .length = 0.12, .freq = 990.0, .decay = 0.05});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_PREP_PROP_SETTLE, 0.16);
    s.tones.push_back(Tone{.length = 0.12, .freq = 900.0, .glide = -7.0, .glideTime = 0.05, .decay = 0.05});
    s.tones.push_back(Tick(0.07, 2000.0, 0.7));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_USE_PREP_PROP, 0.17);
    s.hisses.push_back(Whoosh(0.0, 0.3, 1000.0, 24.0, 0.5));
    Arpeggio(s, 0.15, 0.05, {81, 85, 88}, 0.12, 0.8);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_UNLOCK_CHAPTER, 0.17);
    s.tones.push_back(Tick(0.0, 2000.0));
    s.tones.push_back(Tick(0.08, 1500.0));
    s.hisses.push_back(Hiss{.at = 0.08, .length = 0.02, .gain = 0.5, .pass = Pass::High, .cutoff = 3000.0,
                            .attack = 0.0005, .decay = 0.005});
    for (int note : {84, 88, 91}) s.tones.push_back(Bell(0.15, Note(note), 0.2, 0.5));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_COINS_APPEAR, 0.16);
    Arpeggio(s, 0.0, 0.05, {95, 100, 98, 103}, 0.09, 0.6);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_COINS_COLLECT, 0.16);
    s.tones.push_back(Tone{.length = 0.08, .freq = Note(83), .wave = Wave::Square, .decay = 0.05});
    s.tones.push_back(Tone{.at = 0.07, .length = 0.28, .freq = Note(88), .wave = Wave::Square, .decay = 0.09});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BOUNS_STEP, 0.17);
    s.tones.push_back(Bell(0.0, Note(88), 0.12));
    s.tones.push_back(Bell(0.1, Note(93), 0.14));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_LUCKY_CHANCE_APPEAR, 0.17);
    Arpeggio(s, 0.0, 0.05, {84, 86, 88, 91, 93, 96}, 0.1, 0.7);
    s.hisses.push_back(Crackle(0.05, 0.5, 5000.0, 0.02, 0.15, 0.4));
  }

  // The shooter and the flight.
  {
    Sound& s = add(C::SOUND_EFFECT_BUBBLE_POP, 0.14);
    s.tones.push_back(Tone{.length = 0.14, .freq = 520.0, .glide = 7.0, .glideTime = 0.05, .decay = 0.04});
    s.tones.push_back(Tone{.length = 0.14, .freq = 1040.0, .glide = 7.0, .glideTime = 0.05, .gain = 0.3,
                           .decay = 0.03});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_SHOT_BUBBLE, 0.16);
    s.hisses.push_back(Hiss{.length = 0.22, .pass = Pass::Band, .cutoff = 600.0, .sweep = 24.0, .q = 1.2,
                            .attack = 0.01, .decay = 0.07});
    s.tones.push_back(Tone{.length = 0.2, .freq = 300.0, .glide = 12.0, .glideTime = 0.1, .gain = 0.5, .decay = 0.05});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_SWAP_BUBBLE, 0.16);
    s.tones.push_back(Tone{.length = 0.08, .freq = 700.0, .glide = 5.0, .decay = 0.03});
    s.tones.push_back(Tone{.at = 0.06, .length = 0.1, .freq = 935.0, .glide = -5.0, .decay = 0.03});
    s.hisses.push_back(Hiss{.length = 0.1, .gain = 0.2, .cutoff = 2000.0, .decay = 0.02});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BUBBLE_HIT_WALL, 0.14);
    s.tones.push_back(Tone{.length = 0.12, .freq = 300.0, .glide = -7.0, .glideTime = 0.05, .attack = 0.001,
                           .decay = 0.035});
    s.hisses.push_back(Hiss{.length = 0.03, .gain = 0.4, .cutoff = 1200.0, .q = 1.5, .attack = 0.0005,
                            .decay = 0.01});
  }

  // Bursts, falls and the board's bubbles.
  {
    // The colour burst, played once per bubble: short and low, since many sound together.
    Sound& s = add(C::SOUND_EFFECT_ERASE_COLOR, 0.12);
    Pop(s, 0.0, 480.0);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_PIXIE, 0.1);
    Pop(s, 0.0, 560.0);
    s.tones.push_back(Bell(0.02, Note(96), 0.1, 0.6));
  }
  {
    // A bubble that nothing holds starts to fall, one sound per bubble.
    Sound& s = add(C::SOUND_EFFECT_BUBBLE_DROP, 0.1);
    s.tones.push_back(Tone{.length = 0.4, .freq = 900.0, .glide = -19.0, .glideTime = 0.35, .attack = 0.01,
                           .decay = 0.15});
    s.tones.push_back(Tone{.length = 0.4, .freq = 1800.0, .glide = -19.0, .glideTime = 0.35,
                           .wave = Wave::Triangle, .gain = 0.15, .attack = 0.01, .decay = 0.12});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_FALL_DOWN, 0.16);
    s.tones.push_back(Tone{.length = 0.8, .freq = 1200.0, .glide = -36.0, .attack = 0.01, .decay = 0.4,
                           .vibratoRate = 6.0, .vibratoDepth = 0.3});
    s.tones.push_back(Tone{.length = 0.8, .freq = 600.0, .glide = -36.0, .wave = Wave::Triangle, .gain = 0.3,
                           .attack = 0.01, .decay = 0.4});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ICE_BREAK, 0.1);
    s.hisses.push_back(Hiss{.length = 0.2, .pass = Pass::High, .cutoff = 2500.0, .attack = 0.001, .decay = 0.05});
    s.hisses.push_back(Crackle(0.0, 0.45, 5000.0, 0.05, 0.15, 0.8));
    s.tones.push_back(Bell(0.02, Note(100), 0.08, 0.35));
    s.tones.push_back(Bell(0.07, Note(103), 0.08, 0.3));
    s.tones.push_back(Bell(0.12, Note(98), 0.08, 0.3));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_STONE, 0.12);
    s.hisses.push_back(Hiss{.length = 0.35, .pass = Pass::Low, .cutoff = 500.0, .q = 0.7, .attack = 0.001,
                            .decay = 0.08});
    s.tones.push_back(Thump(0.0, 90.0, 0.09));
    s.hisses.push_back(Crackle(0.0, 0.25, 1500.0, 0.08, 0.05, 0.6));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_BOMB, 0.16);
    s.hisses.push_back(Blast(0.0, 2500.0, 0.22));
    s.tones.push_back(Thump(0.0, 70.0, 0.2));
    s.hisses.push_back(Crackle(0.0, 0.7, 3000.0, 0.03, 0.2, 0.5));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_VINE, 0.1);
    for (double at : {0.0, 0.05, 0.11}) {
      s.hisses.push_back(Hiss{.at = at, .length = 0.06, .pass = Pass::Band, .cutoff = 1400.0 + 4000.0 * at,
                              .q = 2.0, .attack = 0.0005, .decay = 0.02});
    }
    s.hisses.push_back(Hiss{.length = 0.3, .gain = 0.4, .pass = Pass::Low, .cutoff = 800.0, .decay = 0.08});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_ECLIPISE, 0.1);
    s.tones.push_back(Tone{.length = 0.9, .freq = 900.0, .glide = -31.0, .attack = 0.05, .decay = 0.4,
                           .vibratoRate = 9.0, .vibratoDepth = 0.6});
    s.hisses.push_back(Hiss{.length = 0.9, .gain = 0.5, .pass = Pass::Low, .cutoff = 1500.0, .sweep = -24.0,
                            .attack = 0.2, .decay = 0.3});
    s.tones.push_back(Tone{.length = 0.9, .freq = 60.0, .gain = 0.6, .attack = 0.3, .release = 0.3});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_COBWEB, 0.1);
    s.hisses.push_back(Hiss{.length = 0.32, .pass = Pass::Band, .cutoff = 2500.0, .sweep = -12.0, .q = 3.0,
                            .attack = 0.01, .decay = 0.1, .tremoloRate = 40.0, .tremoloDepth = 0.7});
    s.tones.push_back(Tone{.length = 0.2, .freq = 600.0, .glide = -7.0, .gain = 0.3, .decay = 0.05});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_PUMPKIN, 0.12);
    s.tones.push_back(Tone{.length = 0.38, .freq = 180.0, .glide = -3.0, .wave = Wave::Warm, .attack = 0.002,
                           .decay = 0.09});
    s.tones.push_back(Tone{.length = 0.25, .freq = 540.0, .gain = 0.3, .attack = 0.002, .decay = 0.05});
    s.hisses.push_back(Hiss{.length = 0.1, .gain = 0.6, .pass = Pass::Low, .cutoff = 900.0, .attack = 0.001,
                            .decay = 0.04});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_COLORATION_VFX, 0.1);
    double at = 0.0;
    for (int note : {88, 92, 95}) {
      Tone bell = Bell(at, Note(note), 0.1, 0.6);
      bell.vibratoRate = 6.0;
      bell.vibratoDepth = 0.2;
      s.tones.push_back(bell);
      at += 0.03;
    }
    s.hisses.push_back(Hiss{.length = 0.4, .gain = 0.2, .pass = Pass::High, .cutoff = 4000.0, .attack = 0.1,
                            .decay = 0.15});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_HIVE, 0.12);
    for (double freq : {210.0, 223.0}) {
      s.tones.push_back(Tone{.length = 0.6, .freq = freq, .wave = Wave::Saw, .gain = freq < 220.0 ? 0.6 : 0.4,
                             .attack = 0.03, .decay = 0.25, .vibratoRate = 7.0, .vibratoDepth = 0.4,
                             .tremoloRate = 28.0, .tremoloDepth = 0.6});
    }
    s.hisses.push_back(Hiss{.length = 0.15, .gain = 0.5, .pass = Pass::Low, .cutoff = 700.0, .attack = 0.001,
                            .decay = 0.06});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BEE_ATTACK, 0.16);
    s.tones.push_back(Tone{.length = 0.42, .freq = 260.0, .glide = 12.0, .wave = Wave::Saw, .attack = 0.03,
                           .decay = 0.15, .tremoloRate = 35.0, .tremoloDepth = 0.5});
    s.hisses.push_back(Hiss{.length = 0.4, .gain = 0.4, .cutoff = 1500.0, .sweep = 12.0, .decay = 0.1});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_GOLEM_SWITCH, 0.07);
    s.hisses.push_back(Hiss{.length = 0.35, .gain = 0.8, .pass = Pass::Low, .cutoff = 350.0, .q = 2.0,
                            .attack = 0.04, .release = 0.05, .tremoloRate = 22.0, .tremoloDepth = 0.5});
    s.tones.push_back(Thump(0.3, 110.0, 0.05));
    s.hisses.push_back(Hiss{.at = 0.3, .length = 0.1, .gain = 0.6, .pass = Pass::Low, .cutoff = 800.0,
                            .attack = 0.001, .decay = 0.03});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_ARROW, 0.12);
    s.hisses.push_back(Hiss{.length = 0.26, .pass = Pass::Band, .cutoff = 4000.0, .sweep = -24.0, .q = 1.5,
                            .attack = 0.02, .decay = 0.07});
    s.tones.push_back(Tone{.length = 0.2, .freq = 1200.0, .glide = -12.0, .gain = 0.2, .decay = 0.05});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_RESCUE_BIRD, 0.12);
    for (double at : {0.0, 0.1, 0.2}) {
      const bool last = at > 0.15;
      s.tones.push_back(Tone{.at = at, .length = last ? 0.12 : 0.07, .freq = 2500.0, .glide = last ? -5.0 : 7.0,
                             .glideTime = 0.04, .attack = 0.003, .decay = last ? 0.05 : 0.03,
                             .vibratoRate = 30.0, .vibratoDepth = 1.0});
    }
  }
  {
    Sound& s = add(C::SOUND_EFFECT_SETTLE_BIRD, 0.1);
    s.tones.push_back(Tone{.length = 0.08, .freq = 2200.0, .glide = -5.0, .glideTime = 0.04, .decay = 0.03,
                           .vibratoRate = 30.0, .vibratoDepth = 1.0});
    s.tones.push_back(Thump(0.12, 200.0, 0.04));
  }

  // Boosters and their blasts.
  {
    Sound& s = add(C::SOUND_EFFECT_ROW_CLEAR_01, 0.17);
    s.hisses.push_back(Hiss{.length = 0.55, .cutoff = 400.0, .sweep = 36.0, .q = 2.0, .attack = 0.05, .decay = 0.2});
    s.tones.push_back(Tone{.length = 0.55, .freq = 220.0, .glide = 12.0, .glideTime = 0.4, .wave = Wave::Saw,
                           .gain = 0.3, .decay = 0.25});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ROW_CLEAR_02, 0.17);
    s.hisses.push_back(Hiss{.length = 0.65, .cutoff = 600.0, .sweep = 36.0, .q = 2.0, .attack = 0.05, .decay = 0.25});
    s.tones.push_back(Tone{.length = 0.6, .freq = 330.0, .glide = 12.0, .glideTime = 0.4, .wave = Wave::Saw,
                           .gain = 0.3, .decay = 0.25});
    s.tones.push_back(Bell(0.3, Note(88), 0.07, 0.5));
  }
  {
    // Played at 0.6 of the usual volume.
    Sound& s = add(C::SOUND_EFFECT_ERASE_THUNDER, 0.22);
    s.hisses.push_back(Crackle(0.0, 0.4, 2000.0, 0.15, 0.1));
    s.hisses.push_back(Crackle(0.15, 0.3, 2500.0, 0.12, 0.07, 0.8));
    s.hisses.push_back(Hiss{.length = 0.9, .pass = Pass::Low, .cutoff = 300.0, .attack = 0.05, .decay = 0.3});
    s.tones.push_back(Tone{.length = 0.5, .freq = 110.0, .glide = -12.0, .wave = Wave::Saw, .gain = 0.3,
                           .decay = 0.15});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_COPTER, 0.21);
    s.tones.push_back(Tone{.length = 0.35, .freq = 140.0, .glide = 7.0, .wave = Wave::Saw, .gain = 0.4,
                           .release = 0.05, .tremoloRate = 30.0, .tremoloDepth = 0.8});
    s.hisses.push_back(Blast(0.3, 1500.0, 0.13));
    s.tones.push_back(Thump(0.3, 80.0, 0.12));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_ERASE_MISSILE, 0.21);
    s.hisses.push_back(Whoosh(0.0, 0.3, 500.0, 30.0));
    s.hisses.push_back(Blast(0.28, 2000.0, 0.14));
    s.tones.push_back(Thump(0.28, 65.0, 0.15));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_USE_THROUGH_PROP, 0.17);
    s.hisses.push_back(Crackle(0.0, 0.5, 3000.0, 0.2, 0.12));
    s.tones.push_back(Tone{.length = 0.5, .freq = 880.0, .glide = -24.0, .glideTime = 0.4, .wave = Wave::Saw,
                           .gain = 0.35, .decay = 0.15, .vibratoRate = 30.0, .vibratoDepth = 1.0});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_USR_ROW_CLEAR_PROP, 0.19);
    s.hisses.push_back(Hiss{.length = 0.6, .cutoff = 300.0, .sweep = 36.0, .q = 1.0, .attack = 0.2, .release = 0.2});
    s.tones.push_back(Tone{.length = 0.6, .freq = 100.0, .glide = 19.0, .glideTime = 0.5, .wave = Wave::Saw,
                           .gain = 0.3, .attack = 0.1, .release = 0.15});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_PROP_ROCKET, 0.2);
    s.hisses.push_back(Hiss{.length = 0.85, .gain = 0.7, .pass = Pass::Low, .cutoff = 1200.0, .attack = 0.01,
                            .decay = 0.3});
    s.hisses.push_back(Hiss{.length = 0.85, .cutoff = 400.0, .sweep = 30.0, .q = 1.2, .attack = 0.2, .decay = 0.3});
    s.tones.push_back(Tone{.length = 0.85, .freq = 80.0, .glide = 24.0, .glideTime = 0.6, .wave = Wave::Saw,
                           .gain = 0.25, .attack = 0.05, .decay = 0.3});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_PROP_BANG, 0.23);
    s.hisses.push_back(Hiss{.length = 1.1, .pass = Pass::Low, .cutoff = 3500.0, .sweep = -36.0, .q = 0.7,
                            .attack = 0.002, .decay = 0.28});
    s.tones.push_back(Thump(0.0, 55.0, 0.22, 1.2));
    s.hisses.push_back(Crackle(0.05, 0.9, 2500.0, 0.04, 0.25));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_PROP_RAINBOW, 0.17);
    const std::vector<int> scale{72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91, 93, 95, 96};
    Arpeggio(s, 0.0, 0.045, scale, 0.08, 0.6);
    s.tones.back().decay = 0.16;
    s.tones.back().length = 0.6;
    s.hisses.push_back(Crackle(0.1, 0.8, 5000.0, 0.03, 0.3, 0.3));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_CHARGE_FULL, 0.17);
    s.tones.push_back(Tone{.length = 0.5, .freq = 300.0, .glide = 24.0, .glideTime = 0.45, .wave = Wave::Warm,
                           .gain = 0.5, .attack = 0.05, .release = 0.05});
    s.tones.push_back(Bell(0.45, Note(96), 0.16));
    s.tones.push_back(Bell(0.45, Note(91), 0.16, 0.6));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_CHARGE_EXPLODE, 0.22);
    s.hisses.push_back(Hiss{.length = 0.95, .pass = Pass::Low, .cutoff = 5000.0, .sweep = -30.0, .q = 0.7,
                            .attack = 0.002, .decay = 0.24});
    s.tones.push_back(Thump(0.0, 110.0, 0.18));
    s.tones.push_back(Bell(0.0, Note(91), 0.18, 0.4));
    s.tones.push_back(Bell(0.0, Note(96), 0.18, 0.4));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_RELEASE_PIXIE, 0.16);
    Arpeggio(s, 0.0, 0.06, {84, 88, 91, 96, 100}, 0.12, 0.6);
    s.hisses.push_back(Crackle(0.0, 0.6, 5000.0, 0.02, 0.2, 0.4));
  }

  // Banners and results.
  {
    // A banner slides in (the level's target, and the game over): a whoosh that lands softly.
    Sound& s = add(C::SOUND_EFFECT_BANNER_ENTER, 0.17);
    s.hisses.push_back(Whoosh(0.0, 0.3, 2000.0, -18.0, 0.7));
    s.tones.push_back(Thump(0.22, 160.0, 0.06, 0.6));
    s.tones.push_back(Bell(0.24, Note(76), 0.1, 0.25));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BANNER_EXIT, 0.16);
    s.hisses.push_back(Whoosh(0.0, 0.35, 1500.0, 18.0, 0.8));
    s.tones.push_back(Tone{.length = 0.3, .freq = 400.0, .glide = 12.0, .gain = 0.2, .decay = 0.08});
  }
  {
    // The level is won: a rising brass call and a held major chord.
    Sound& s = add(C::SOUND_EFFECT_LEVEL_DONE, 0.19);
    const std::vector<int> call{72, 76, 79};
    for (std::size_t i = 0; i < call.size(); ++i) {
      s.tones.push_back(Tone{.at = 0.12 * static_cast<double>(i), .length = 0.13, .freq = Note(call[i]),
                             .wave = Wave::Square, .gain = 0.5, .attack = 0.005, .decay = 0.1});
    }
    s.tones.push_back(Tone{.at = 0.36, .length = 0.9, .freq = Note(84), .wave = Wave::Square, .gain = 0.5,
                           .attack = 0.01, .decay = 0.4, .vibratoRate = 5.0, .vibratoDepth = 0.15});
    for (int note : {76, 79}) {
      s.tones.push_back(Tone{.at = 0.36, .length = 0.9, .freq = Note(note), .wave = Wave::Warm, .gain = 0.35,
                             .attack = 0.01, .decay = 0.4});
    }
    s.tones.push_back(Bell(0.36, Note(96), 0.15, 0.3));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_WIN_STREAK_1, 0.16);
    Arpeggio(s, 0.0, 0.1, {79}, 0.15, 1.0);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_WIN_STREAK_2, 0.16);
    Arpeggio(s, 0.0, 0.1, {79, 84}, 0.15, 0.9);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_WIN_STREAK_3, 0.16);
    Arpeggio(s, 0.0, 0.1, {79, 84, 88}, 0.15, 0.8);
  }
  {
    Sound& s = add(C::SOUND_EFFECT_HANABI, 0.2);
    s.tones.push_back(Tone{.length = 0.4, .freq = 700.0, .glide = 12.0, .glideTime = 0.35, .gain = 0.3,
                           .attack = 0.05, .release = 0.05});
    s.hisses.push_back(Blast(0.4, 3000.0, 0.1));
    s.tones.push_back(Thump(0.4, 90.0, 0.08));
    s.hisses.push_back(Crackle(0.45, 0.7, 4000.0, 0.05, 0.25, 0.9));
  }

  // The dragon and the boss.
  {
    // The little dragon gives up: the lose tone, three falling steps and a long sagging note.
    Sound& s = add(C::SOUND_EFFECT_DRAGON_SCREAM, 0.17);
    const int steps[3] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
      s.tones.push_back(Tone{.at = 0.22 * i, .length = 0.24, .freq = Note(steps[i]), .wave = Wave::Warm,
                             .attack = 0.02, .decay = 0.3, .release = 0.05});
    }
    s.tones.push_back(Tone{.at = 0.66, .length = 0.8, .freq = Note(64), .glide = -1.5, .wave = Wave::Warm,
                           .attack = 0.02, .decay = 0.5, .vibratoRate = 5.5, .vibratoDepth = 0.35});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_DRAGON_BEFORE_MOVE, 0.17);
    s.hisses.push_back(Hiss{.length = 0.55, .cutoff = 250.0, .sweep = 12.0, .q = 1.0, .attack = 0.2, .decay = 0.2});
    s.tones.push_back(Tone{.length = 0.55, .freq = 110.0, .glide = 5.0, .wave = Wave::Warm, .gain = 0.4,
                           .attack = 0.15, .decay = 0.2});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_DRAGON_BEFORE_SCREAM, 0.17);
    s.tones.push_back(Tone{.length = 0.75, .freq = 650.0, .glide = 4.0, .glideTime = 0.1, .wave = Wave::Saw,
                           .gain = 0.6, .attack = 0.03, .decay = 0.3, .vibratoRate = 11.0, .vibratoDepth = 1.2});
    s.tones.push_back(Tone{.length = 0.75, .freq = 980.0, .glide = 4.0, .glideTime = 0.1, .wave = Wave::Saw,
                           .gain = 0.3, .attack = 0.03, .decay = 0.3, .vibratoRate = 11.0, .vibratoDepth = 1.2});
    s.hisses.push_back(Hiss{.length = 0.75, .gain = 0.5, .cutoff = 2000.0, .q = 1.5, .attack = 0.03, .decay = 0.25});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BOSS_APPEAR, 0.21);
    for (int note : {33, 36, 40}) {
      s.tones.push_back(Tone{.length = 1.2, .freq = Note(note), .wave = Wave::Saw, .gain = note == 33 ? 0.6 : 0.4,
                             .attack = 0.35, .decay = 0.5, .release = 0.2, .vibratoRate = 4.0,
                             .vibratoDepth = 0.1});
    }
    s.hisses.push_back(Hiss{.length = 1.2, .gain = 0.3, .pass = Pass::Low, .cutoff = 400.0, .attack = 0.4,
                            .decay = 0.4});
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BOSS_ATTACK, 0.2);
    s.hisses.push_back(Whoosh(0.0, 0.25, 800.0, 18.0));
    s.hisses.push_back(Hiss{.at = 0.22, .length = 0.33, .pass = Pass::Low, .cutoff = 2000.0, .attack = 0.001,
                            .decay = 0.08});
    s.tones.push_back(Thump(0.22, 100.0, 0.07));
  }
  {
    Sound& s = add(C::SOUND_EFFECT_BOSS_HURT, 0.19);
    s.hisses.push_back(Hiss{.length = 0.15, .cutoff = 1500.0, .attack = 0.001, .decay = 0.04});
    s.tones.push_back(Tone{.length = 0.5, .freq = 220.0, .glide = -7.0, .wave = Wave::Saw, .gain = 0.5,
                           .attack = 0.02, .decay = 0.18, .vibratoRate = 12.0, .vibratoDepth = 0.5});
  }

  // Loops owned by a flying creature or bubble, played until it stops them.
  {
    // Three wing beats; each dies out before the next, so the loop joins at silence.
    Sound& s = add(C::SOUND_EFFECT_BAT_FLY, 0.12);
    s.loopSeconds = 0.48;
    for (int i = 0; i < 3; ++i) {
      s.hisses.push_back(Hiss{.at = 0.16 * i, .length = 0.14, .pass = Pass::Low, .cutoff = 550.0 + 60.0 * i,
                              .q = 0.8, .attack = 0.03, .decay = 0.05});
    }
  }
  {
    // A buzzing rotor: every rate a whole number of cycles in 0.4 s, the noise bed cross-fading
    // into itself across the join.
    Sound& s = add(C::SOUND_EFFECT_COPTER_FLY, 0.12);
    s.loopSeconds = 0.4;
    s.tones.push_back(Tone{.length = 0.4, .freq = 100.0, .wave = Wave::Saw, .gain = 0.5, .attack = 0.0,
                           .release = 0.0, .tremoloRate = 25.0, .tremoloDepth = 0.7});
    s.hisses.push_back(Hiss{.length = 0.45, .gain = 0.5, .cutoff = 900.0, .q = 0.8, .attack = 0.05,
                            .release = 0.05, .tremoloRate = 25.0, .tremoloDepth = 0.8});
  }
  return sounds;
}

// Music: notes on a beat grid, in loops of whole bars.
struct Score {
  Sound sound;
  double beat;  // seconds
  double At(double beats) const { return beats * beat; }
};

void Pluck(Score& score, double beat, double beats, int note, double gain, Wave wave = Wave::Warm) {
  score.sound.tones.push_back(Tone{.at = score.At(beat), .length = score.At(beats) + 0.15, .freq = Note(note),
                                   .wave = wave, .gain = gain, .attack = 0.004, .decay = 0.18, .release = 0.1});
}

void Pad(Score& score, double beat, double beats, int note, double gain) {
  score.sound.tones.push_back(Tone{.at = score.At(beat), .length = score.At(beats) + 0.3, .freq = Note(note),
                                   .wave = Wave::Warm, .gain = gain, .attack = 0.25, .release = 0.4,
                                   .tremoloRate = 4.0, .tremoloDepth = 0.15});
}

void Kick(Score& score, double beat, double gain) {
  score.sound.tones.push_back(Tone{.at = score.At(beat), .length = 0.25, .freq = 120.0, .glide = -24.0,
                                   .glideTime = 0.08, .gain = gain, .attack = 0.001, .decay = 0.08});
}

void Snare(Score& score, double beat, double gain) {
  score.sound.hisses.push_back(Hiss{.at = score.At(beat), .length = 0.2, .gain = gain, .cutoff = 1800.0, .q = 0.8,
                                    .attack = 0.001, .decay = 0.06});
  score.sound.tones.push_back(Tone{.at = score.At(beat), .length = 0.12, .freq = 190.0, .glide = -3.0,
                                   .gain = gain * 0.5, .attack = 0.001, .decay = 0.04});
}

void Hat(Score& score, double beat, double gain) {
  score.sound.hisses.push_back(Hiss{.at = score.At(beat), .length = 0.06, .gain = gain, .pass = Pass::High,
                                    .cutoff = 6000.0, .attack = 0.0005, .decay = 0.015});
}

// Home and level play: a light major loop, 4 bars at 128 beats a minute (7.5 s).
Sound BackgroundMusic() {
  constexpr double kBeat = 60.0 / 128.0;
  Score score{Sound{_MusicConstants::MUSIC_BACKGROUND, 0.35, 16.0 * kBeat, {}, {}}, kBeat};
  // C, G, A minor, F.
  const int roots[4] = {48, 43, 45, 41};
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  // The tune, one bar a line: beat, length in beats, note.
  const double tune[][3] = {
      {0, 1, 76}, {1, 1, 79}, {2, 2, 84},
      {4, 1, 83}, {5, 1, 79}, {6, 2, 74},
      {8, 1, 72}, {9, 1, 76}, {10, 2, 81},
      {12, 1, 81}, {13, 1, 79}, {14, 1, 77}, {15, 1, 76},
  };
  for (int bar = 0; bar < 4; ++bar) {
    const double start = 4.0 * bar;
    Pluck(score, start, 1.0, roots[bar], 0.55);
    Pluck(score, start + 1.5, 0.5, roots[bar] + 12, 0.35);
    Pluck(score, start + 2.0, 1.0, roots[bar], 0.5);
    Pluck(score, start + 3.0, 1.0, roots[bar] + 7, 0.4);
    for (int note : chords[bar]) Pad(score, start, 4.0, note, 0.12);
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int note = chords[bar][eighth % 3] + 12;
      score.sound.tones.push_back(Bell(score.At(start + 0.5 * eighth), Note(note), 0.1, 0.12));
    }
    Kick(score, start, 0.5);
    Kick(score, start + 2.0, 0.4);
    for (int beat = 0; beat < 4; ++beat) Hat(score, start + beat + 0.5, 0.12);
  }
  for (const auto& note : tune) {
    score.sound.tones.push_back(Tone{.at = score.At(note[0]), .length = score.At(note[1]) + 0.3,
                                     .freq = Note(static_cast<int>(note[2])), .gain = 0.3, .attack = 0.01,
                                     .decay = 0.35, .release = 0.2, .vibratoRate = 5.0, .vibratoDepth = 0.08,
                                     .fmRatio = 1.0, .fmIndex = 0.8, .fmDecay = 0.2});
  }
  return score.sound;
}

// A boss level: a driving minor loop, 4 bars at 150 beats a minute (6.4 s).
Sound BattleMusic() {
  constexpr double kBeat = 60.0 / 150.0;
  Score score{Sound{_MusicConstants::MUSIC_BATTLE_BOSS, 0.35, 16.0 * kBeat, {}, {}}, kBeat};
  // A minor, F, G, E.
  const int roots[4] = {45, 41, 43, 40};
  const int chords[4][3] = {{57, 60, 64}, {57, 60, 65}, {59, 62, 67}, {56, 59, 64}};
  const int riff[8] = {69, 72, 76, 74, 72, 69, 67, 69};
  for (int bar = 0; bar < 4; ++bar) {
    const double start = 4.0 * bar;
    for (int eighth = 0; eighth < 8; ++eighth) {
      Pluck(score, start + 0.5 * eighth, 0.4, roots[bar] - 12 + (eighth % 4 == 3 ? 12 : 0), 0.5, Wave::Square);
      Hat(score, start + 0.5 * eighth, eighth % 2 == 0 ? 0.08 : 0.14);
    }
    for (double stab : {0.0, 1.5, 3.5}) {
      for (int note : chords[bar]) Pluck(score, start + stab, 0.5, note, 0.16, Wave::Saw);
    }
    for (int beat = 0; beat < 4; ++beat) Kick(score, start + beat, 0.55);
    Snare(score, start + 1.0, 0.5);
    Snare(score, start + 3.0, 0.5);
    // The riff on the first and third bars, shifted with the chord on the others.
    const int shift = bar % 2 == 0 ? 0 : roots[bar] - roots[0];
    for (int eighth = 0; eighth < 8; ++eighth) {
      score.sound.tones.push_back(Tone{.at = score.At(start + 0.5 * eighth), .length = score.At(0.5) + 0.1,
                                       .freq = Note(riff[eighth] + shift), .wave = Wave::Square, .gain = 0.18,
                                       .attack = 0.004, .decay = 0.12, .release = 0.05});
    }
  }
  return score.sound;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound-gen OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::vector<Sound> sounds = Effects();
  sounds.push_back(BackgroundMusic());
  sounds.push_back(BattleMusic());
  for (const Sound& sound : sounds) {
    const auto file = dir / (Test_Version::SoundFileName(sound.name) + ".wav");
    if (!WriteWav(file, Synthesize(sound))) {
      std::cerr << "sound-gen: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return 0;
}
