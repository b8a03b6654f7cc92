/*
 * Synthesises the game's sound effects and music as float samples and registers them with the
 * asset set. A typical builder sizes a buffer, adds up filtered noise, sine sweeps or bell notes,
 * and scales the sum with Normalise. One-shots then pass through Edges, while the four looping
 * sounds leave it out, because a fade at the ends would be heard as a dip on every repeat. The
 * filters and the noise source keep state between calls, so samples must be computed in order, one
 * call per sample. Fixed seeds make the noise repeatable.
 */
#include "assets/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace art {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 2.0F * std::numbers::pi_v<float>;
using Buffer = std::vector<float>;

// Drops any fraction of a sample; 0.25 s gives 11025.
int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
// The buffer index of sample i of a sound that starts at sample `start` (both >= 0).
size_t SampleAt(int start, int i) { return static_cast<size_t>(start) + static_cast<size_t>(i); }

// Deterministic white noise so every build makes the same files.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // Maps the 32-bit state to -1..1: a state of 2^31 gives 0, and values near 2^32 round to 1.
    return static_cast<float>(s_) / 2147483648.0F - 1.0F;
  }
  // Next() = 0 gives the midpoint, for example 525 for the range 350 to 700.
  float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5F + 0.5F); }

 private:
  uint32_t s_;
};

struct OnePole {
  float a, z = 0;
  // The share of the distance to the input covered per sample. A cutoff of 2000 Hz gives about
  // 0.25; a higher cutoff follows the input faster.
  explicit OnePole(float cutoff) : a(1.0F - std::exp(-kTau * cutoff / kRate)) {}
  float Low(float x) { return z += a * (x - z); }
  // The high part is what the low-pass leaves over. This advances the same `z` as Low, so calling
  // both on one object for the same sample would step the filter twice.
  float High(float x) { return x - Low(x); }
};

// Band-pass biquad (constant peak gain).
struct BandPass {
  // x1, x2 and y1, y2 are the last two inputs and outputs. There is no b1 because it is zero for
  // this filter.
  float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(float f, float q) {
    // A larger q narrows the band. f must lie between 0 and half the sample rate, and q must be
    // above 0.
    const float w = kTau * f / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  float Run(float x) {
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value is moved before the newer one is overwritten; swapping the two lines would
    // lose it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Rises linearly to 1 at `attack`, then falls to about 37% for every further `decay` seconds. An
// attack of 0 is fine, as the division is then never reached.
float Env(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Scales to a comfortable peak; nothing clips.
Buffer Normalise(Buffer b, float peak) {
  float m = 0;
  for (float v : b) m = std::max(m, std::abs(v));
  // A silent buffer is returned as it is, which avoids dividing by zero. Otherwise quiet input is
  // raised as well as loud input lowered: a maximum of 1.5 with peak 0.6 scales by 0.4.
  if (m > 0)
    for (float& v : b) v *= peak / m;
  return b;
}

// Short fades at both ends so one-shots never click.
Buffer Edges(Buffer b, float seconds = 0.004F) {
  // Capped at half the buffer so the two fades never overlap. For a buffer of fewer than two
  // samples n is 0 and the loop, with its division, is skipped.
  const int n = std::min(static_cast<int>(b.size()) / 2, Samples(seconds));
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    b[static_cast<size_t>(i)] *= g;
    b[b.size() - 1 - static_cast<size_t>(i)] *= g;
  }
  return b;
}

// Makes a seamless loop of `length` samples from a longer render: the extra tail is
// cross-faded into the head, so the last sample runs straight into the first.
Buffer Loop(const Buffer& x, int length, int fade) {
  // `x` must hold at least length + fade samples, and fade must not exceed length; nothing checks
  // this.
  Buffer out(x.begin(), x.begin() + length);
  for (int i = 0; i < fade; ++i) {
    // At i = 0 the output is x[length], the sample that follows the loop's last one in the render.
    // By the end of the fade it is almost purely x[i], which leads on to the untouched part.
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out[static_cast<size_t>(i)] = x[static_cast<size_t>(i)] * g + x[SampleAt(length, i)] * (1 - g);
  }
  return out;
}

// A soft bell/pluck voice: a few decaying partials.
void Bell(Buffer& b, float start, float freq, float dur, float amp, bool wrap = false) {
  const int s0 = Samples(start), n = Samples(dur);
  // Pairs of frequency ratio and level. The last ratio, 4.2, is not a whole number, which adds a
  // slightly metallic tone.
  const float partials[][2] = {{1, 1}, {2, 0.35F}, {3, 0.12F}, {4.2F, 0.06F}};
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    // Higher partials die away sooner. The fundamental decays as exp(-5 t / dur), so it is below
    // 1% when the note is cut off at `dur`.
    for (const auto& p : partials)
      v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * (3.0F + p[0] * 2.0F) / dur);
    const float env = std::min(1.0F, t / 0.004F);
    size_t idx = SampleAt(s0, i);
    // With wrap, a tail past the end continues at the start, so the buffer must not be empty.
    // Without it, the check below drops those samples. Notes are added to the buffer, so they can
    // overlap.
    if (wrap) idx %= b.size();
    if (idx < b.size()) b[idx] += v * env * amp;
  }
}

// For example 3 semitones up gives about 523 Hz, and -12 gives 220 Hz.
float Note(int semitonesFromA4) { return 440.0F * std::pow(2.0F, static_cast<float>(semitonesFromA4) / 12.0F); }

Buffer Click(float pitch, uint32_t seed) {
  Buffer b(static_cast<size_t>(Samples(0.09F)));
  Noise n(seed);
  OnePole hp(2000);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = pitch * (1.0F + 1.2F * std::exp(-t * 90));
    // The pitch glides from 2.2 times `pitch` down to `pitch`, so the phase is summed step by
    // step. Computing sin(kTau * f * t) with a changing f would bend the pitch wrongly.
    phase += kTau * f / kRate;
    b[i] = std::sin(phase) * Env(t, 0.001F, 0.018F) + 0.25F * hp.High(n.Next()) * Env(t, 0.0005F, 0.004F);
  }
  return Edges(Normalise(b, 0.7F), 0.002F);
}

Buffer Shampoo() {
  Buffer b(static_cast<size_t>(Samples(1.2F)));
  Noise n(11);
  BandPass bp(900, 1.2F);
  OnePole lp(2500);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float squish = 0.5F + 0.5F * std::sin(kTau * 6.5F * t + 2 * std::sin(kTau * 1.3F * t));
    // Squaring the 0..1 wobble makes the gaps between squeezes longer. The last factor fades the
    // sound out over its final quarter second.
    b[i] = lp.Low(bp.Run(n.Next())) * squish * squish * std::min(1.0F, (1.2F - t) * 4);
  }
  for (int k = 0; k < 6; ++k) {  // little bubble pops on top
    const float t0 = 0.1F + 0.17F * static_cast<float>(k);
    const int s0 = Samples(t0);
    for (int i = 0; i < Samples(0.03F); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The growing factor multiplies t, so the heard pitch is 500 + 18000 t and climbs to 1040 Hz
      // within the 30 ms. The last pop ends at 0.98 s, inside the buffer, which this write relies
      // on.
      b[SampleAt(s0, i)] += 0.25F * std::sin(kTau * (500 + 9000 * t) * t) * Env(t, 0.001F, 0.008F);
    }
  }
  return Edges(Normalise(b, 0.6F));
}

Buffer Shower() {
  const int len = Samples(2.0F), fade = Samples(0.25F);
  // Rendered longer than the loop by the fade, as Loop needs that tail.
  Buffer x(static_cast<size_t>(len + fade));
  Noise n(21);
  OnePole lp(7000), hp(600);
  BandPass spatter(3200, 0.8F);
  for (size_t i = 0; i < x.size(); ++i) {
    const float w = n.Next();
    x[i] = 0.7F * hp.High(lp.Low(w)) + 0.5F * spatter.Run(n.Next()) * (0.7F + 0.3F * n.Uniform(0, 1));
  }
  return Normalise(Loop(x, len, fade), 0.5F);
}

Buffer Bubbles() {
  Buffer b(static_cast<size_t>(Samples(0.7F)));
  Noise n(31);
  for (int k = 0; k < 7; ++k) {
    // The random shift of up to 30 ms is smaller than the 90 ms step, so the bubbles keep their
    // order but lose the even rhythm.
    const float t0 = 0.02F + 0.09F * static_cast<float>(k) + n.Uniform(0, 0.03F);
    const float f0 = n.Uniform(350, 700);
    const int s0 = Samples(t0);
    float phase = 0;
    for (int i = 0; i < Samples(0.06F) && s0 + i < static_cast<int>(b.size()); ++i) {
      const float t = static_cast<float>(i) / kRate;
      phase += kTau * f0 * (1 + 14 * t) / kRate;
      b[SampleAt(s0, i)] += std::sin(phase) * Env(t, 0.002F, 0.015F);
    }
  }
  return Edges(Normalise(b, 0.6F));
}

Buffer Dryer() {
  const int len = Samples(2.0F), fade = Samples(0.3F);
  Buffer x(static_cast<size_t>(len + fade));
  Noise n(41);
  OnePole lp(1800), hp(150);
  for (size_t i = 0; i < x.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Motor hum at 120 Hz (whole cycles per loop) with a few harmonics, plus airflow.
    float hum = 0;
    // In two seconds the hum makes 240 whole cycles, so head and tail are in phase and the
    // cross-fade leaves it unchanged. A new loop length or frequency must keep a whole number.
    for (int h = 1; h <= 6; ++h) hum += std::sin(kTau * 120.0F * static_cast<float>(h) * t) / static_cast<float>(h * h);
    x[i] = 0.35F * hum + 0.8F * hp.High(lp.Low(n.Next()));
  }
  return Normalise(Loop(x, len, fade), 0.5F);
}

Buffer Comb() {
  Buffer b(static_cast<size_t>(Samples(0.5F)));
  Noise n(51);
  OnePole hp(3000);
  for (int k = 0; k < 22; ++k) {
    const float t0 = 0.02F + 0.019F * static_cast<float>(k);
    const int s0 = Samples(t0);
    // Over 22 teeth the sine completes about one cycle, so the stroke swells up to 1.0 and sinks
    // to 0.2 before recovering.
    const float amp = 0.6F + 0.4F * std::sin(static_cast<float>(k) * 0.3F);
    for (int i = 0; i < Samples(0.012F); ++i) {
      const float t = static_cast<float>(i) / kRate;
      b[SampleAt(s0, i)] +=
          amp * (hp.High(n.Next()) * 0.6F + 0.5F * std::sin(kTau * 2600 * t)) * Env(t, 0.0005F, 0.003F);
    }
  }
  return Edges(Normalise(b, 0.55F));
}

Buffer Grow() {
  Buffer b(static_cast<size_t>(Samples(1.1F)));
  const int steps[] = {0, 4, 7, 12, 16, 19};  // rising major arpeggio
  for (int i = 0; i < 6; ++i) Bell(b, 0.11F * static_cast<float>(i), Note(3 + steps[i]), 0.5F, 0.5F);
  Noise n(61);
  for (int k = 0; k < 10; ++k) Bell(b, n.Uniform(0.2F, 0.9F), n.Uniform(2500, 4200), 0.15F, 0.08F);
  return Edges(Normalise(b, 0.6F));
}

Buffer Scissors() {
  Buffer b(static_cast<size_t>(Samples(0.45F)));
  Noise n(71);
  for (float t0 : {0.02F, 0.22F}) {
    OnePole hp(4000);
    BandPass ring(3600, 12);
    const int s0 = Samples(t0);
    for (int i = 0; i < Samples(0.12F); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float burst = hp.High(n.Next()) * Env(t, 0.0005F, 0.006F);
      // "sn-" scrape then "-ip" close.
      const float scrape = hp.High(n.Next()) * 0.25F * (t < 0.05F ? t / 0.05F : 0);
      // The narrow ring filter lets little noise through, hence the gain of 4. It first runs once
      // the scrape stops at 0.05 s, so the two parts follow each other.
      const float close = t > 0.05F ? ring.Run(n.Next()) * 4 * Env(t - 0.05F, 0.0005F, 0.015F) : 0;
      b[SampleAt(s0, i)] += burst * 0.4F + scrape + close;
    }
  }
  return Edges(Normalise(b, 0.6F));
}

Buffer Towel() {
  Buffer b(static_cast<size_t>(Samples(0.8F)));
  Noise n(81);
  OnePole lp(1500), hp(200);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Two rubbing strokes in 0.8 s. The curve starts at 0.25, not 0, so the 50 ms fade passed to
    // Edges is what softens the beginning.
    const float rub = std::pow(std::sin(kTau * 2.5F * t) * 0.5F + 0.5F, 2.0F);
    b[i] = hp.High(lp.Low(n.Next())) * rub;
  }
  return Edges(Normalise(b, 0.5F), 0.05F);
}

Buffer Trimmer() {
  const int len = Samples(1.0F);
  Buffer b(static_cast<size_t>(len));
  OnePole lp(3000);
  // Buzz at 110 Hz: whole cycles per second, so a one-second loop is seamless.
  for (int pass = 0; pass < 2; ++pass) {  // second pass: the filter has settled
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      float v = 0;
      for (int h = 1; h <= 15; h += 2) v += std::sin(kTau * 110.0F * static_cast<float>(h) * t) / static_cast<float>(h);
      v += 0.3F * std::sin(kTau * 220.0F * t);
      // The second pass overwrites the first, while `lp` carries its state over from the end of
      // the buffer to the start, just as playback will.
      b[i] = lp.Low(v);
    }
  }
  return Normalise(b, 0.45F);
}

Buffer Curl() {
  Buffer b(static_cast<size_t>(Samples(1.0F)));
  Noise n(91);
  OnePole hp(3500);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = hp.High(n.Next()) * 0.35F * (0.6F + 0.4F * std::sin(kTau * 3 * t));
    // About 7 samples in 10000 pass, roughly 30 crackles in the one second.
    if (n.Uniform(0, 1) > 0.9993F) v += n.Uniform(0.5F, 1.0F) * (n.Next() > 0 ? 1 : -1);  // crackles
    b[i] = v * std::min(1.0F, t / 0.05F) * std::min(1.0F, (1.0F - t) / 0.25F);
  }
  OnePole soften(9000);
  for (float& v : b) v = soften.Low(v);
  return Edges(Normalise(b, 0.5F));
}

Buffer Spray() {
  Buffer b(static_cast<size_t>(Samples(0.8F)));
  Noise n(101);
  OnePole hp(2500), lp(11000);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::min(1.0F, t / 0.03F) * std::min(1.0F, (0.8F - t) / 0.2F);
    b[i] = lp.Low(hp.High(n.Next())) * env;
  }
  return Edges(Normalise(b, 0.5F));
}

Buffer Shutter() {
  Buffer b(static_cast<size_t>(Samples(0.35F)));
  Noise n(111);
  for (float t0 : {0.0F, 0.09F}) {
    BandPass body(t0 == 0 ? 1800.0F : 1200.0F, 4);
    OnePole hp(1000);
    // The 5 ms offset keeps the first clack behind the 4 ms fade of Edges, which would otherwise
    // blunt its attack.
    const int s0 = Samples(t0 + 0.005F);
    for (int i = 0; i < Samples(0.08F); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float x = n.Next();
      b[SampleAt(s0, i)] += (hp.High(x) * 0.6F + body.Run(x) * 3) * Env(t, 0.0005F, 0.012F);
    }
  }
  return Edges(Normalise(b, 0.7F));
}

Buffer Jingle() {
  Buffer b(static_cast<size_t>(Samples(1.6F)));
  const int melody[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    Bell(b, 0.12F * static_cast<float>(i), Note(melody[i]), i == 3 ? 1.2F : 0.45F, i == 3 ? 0.8F : 0.6F);
  // Two lower notes, G5 and E5, join one step after the top note and fill out the chord while it
  // rings.
  Bell(b, 0.48F, Note(10), 1.0F, 0.35F);
  Bell(b, 0.48F, Note(7), 1.0F, 0.3F);
  return Edges(Normalise(b, 0.7F), 0.02F);
}

Buffer Tune() {
  // Four bars at 112 bpm: C - Am - F - G, pluck bass and a bell melody. Notes that
  // ring past the end wrap to the start, so the loop joins without a seam.
  const float beat = 60.0F / 112.0F;
  // Sixteen beats of about 0.536 s, roughly 8.57 s. The length must stay a whole number of beats,
  // or the wrap would break the rhythm.
  Buffer b(static_cast<size_t>(Samples(16 * beat)));
  const int roots[] = {-9, -12, -16, -14};  // C4 A3 F3 G3 (from A4)
  const int chords[][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
  const int melody[] = {10, 12, 15, 12, 10, 7, 12, 10, 8, 12, 15, 17, 14, 12, 10, 7};
  for (int bar = 0; bar < 4; ++bar) {
    const float t0 = static_cast<float>(bar) * 4 * beat;
    for (int q = 0; q < 4; ++q)
      Bell(b, t0 + static_cast<float>(q) * beat, Note(roots[bar] - 12), beat * 0.9F, 0.55F, true);
    // Chords fall half a beat after the bass, on the off-beats.
    for (int q = 0; q < 4; ++q) {
      for (int k = 0; k < 3; ++k)
        Bell(b, t0 + (static_cast<float>(q) + 0.5F) * beat, Note(chords[bar][k]), beat * 0.6F, 0.12F, true);
    }
    // One melody note per beat, each 1.8 beats long, so neighbours overlap. The last starts on
    // beat 15 and its final 0.8 beats wrap into the first bar.
    for (int q = 0; q < 4; ++q)
      Bell(b, t0 + static_cast<float>(q) * beat, Note(melody[bar * 4 + q]), beat * 1.8F, 0.3F, true);
  }
  return Normalise(b, 0.45F);
}

// The photo's celebration: two party poppers, a bright fanfare and falling sparkles.
Buffer Celebration() {
  Buffer b(static_cast<size_t>(Samples(2.4F)));
  Noise n(121);
  for (float t0 : {0.0F, 0.14F}) {
    OnePole hp(1500);
    BandPass body(900, 2);
    const int s0 = Samples(t0);
    for (int i = 0; i < Samples(0.12F); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float x = n.Next();
      b[SampleAt(s0, i)] += (hp.High(x) * 0.5F + body.Run(x) * 2.5F) * Env(t, 0.0005F, 0.02F);
    }
  }
  const int fanfare[] = {3, 7, 10, 15, 10, 15};  // C5 E5 G5 C6, G5 C6
  const float at[] = {0.22F, 0.34F, 0.46F, 0.58F, 0.82F, 0.94F};
  // The last two notes are held longer and louder; the final one enters at 0.94 s together with
  // the low C, E and G added below.
  for (int i = 0; i < 6; ++i) Bell(b, at[i], Note(fanfare[i]), i >= 4 ? 1.3F : 0.4F, i >= 4 ? 0.7F : 0.55F);
  for (int k : {-9, -5, -2}) Bell(b, 0.94F, Note(k), 1.3F, 0.3F);  // the closing chord below
  for (int k = 0; k < 16; ++k) Bell(b, n.Uniform(0.9F, 2.0F), n.Uniform(2400, 4800), 0.25F, 0.07F);
  return Edges(Normalise(b, 0.7F), 0.03F);
}

// A locked client opening: a quick rising run of bells with a shimmer.
Buffer Unlock() {
  Buffer b(static_cast<size_t>(Samples(1.3F)));
  const int run[] = {-2, 2, 5, 9, 14};
  for (int i = 0; i < 5; ++i) Bell(b, 0.07F * static_cast<float>(i), Note(run[i]), i == 4 ? 0.9F : 0.3F, 0.5F);
  Noise n(131);
  for (int k = 0; k < 10; ++k) Bell(b, n.Uniform(0.25F, 0.9F), n.Uniform(3000, 5200), 0.2F, 0.06F);
  return Edges(Normalise(b, 0.65F), 0.02F);
}

}  // namespace

// The final `true` goes to the four sounds built to repeat without a seam: shower, dryer, trimmer
// and music. A builder that ends in Edges should be passed `false`.
void AddSounds(AssetSet& set) {
  set.AddSound("click_1", Click(880, 1), kRate, false);
  set.AddSound("click_2", Click(1040, 2), kRate, false);
  set.AddSound("click_3", Click(760, 3), kRate, false);
  set.AddSound("tool_shampoo", Shampoo(), kRate, false);
  set.AddSound("tool_shower", Shower(), kRate, true);
  set.AddSound("tool_bubble", Bubbles(), kRate, false);
  set.AddSound("tool_dryer", Dryer(), kRate, true);
  set.AddSound("tool_comb", Comb(), kRate, false);
  set.AddSound("tool_grow", Grow(), kRate, false);
  set.AddSound("tool_scissors", Scissors(), kRate, false);
  set.AddSound("tool_towel", Towel(), kRate, false);
  set.AddSound("tool_trimmer", Trimmer(), kRate, true);
  set.AddSound("tool_curl", Curl(), kRate, false);
  set.AddSound("tool_spray", Spray(), kRate, false);
  set.AddSound("camera_shutter", Shutter(), kRate, false);
  set.AddSound("success_jingle", Jingle(), kRate, false);
  set.AddSound("music_salon", Tune(), kRate, true);
  set.AddSound("celebration", Celebration(), kRate, false);
  set.AddSound("unlock", Unlock(), kRate, false);
  // The groups refer to sounds by name, so these strings must match the names registered above.
  set.Manifest()["soundGroups"] = {
      {"clicks", {"click_1", "click_2", "click_3"}},
      // In the level controller's order: shampoo, shower, bubble, dryer, comb, grow,
      // scissors, towel, trimmer, curl, spray.
      {"toolSounds",
       {"tool_shampoo", "tool_shower", "tool_bubble", "tool_dryer", "tool_comb", "tool_grow", "tool_scissors",
        "tool_towel", "tool_trimmer", "tool_curl", "tool_spray"}},
  };
}

}  // namespace art
