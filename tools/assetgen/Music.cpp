// The four music tracks: a small sequencer that plays chord pads, bass
// lines, melodies and drums into a buffer of exactly one loop, wrapping
// every tail round to the start so that the loop joins without a seam.
#include "OggVorbis.h"
#include "Synth.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The sample rate of the rendered tracks and of the Ogg files written from them.
constexpr int MusicRate = 22050;
constexpr float MusicQuality = 0.3f;
// The peak level the finished loop is normalized to.
constexpr float MusicPeak = 0.7f;

// A chord as its root (a MIDI note) and whether its third is minor.
struct Chord {
  int root;
  bool minor;
};

struct Song {
  double beatsPerMinute;
  // One chord per bar, and every bar is four beats long.
  std::vector<Chord> bars;
  uint32_t seed;
};

class Sequencer {
public:
  explicit Sequencer(const Song &song)
      : song(song), synth(MusicRate, song.seed), melodySeed(song.seed),
        loop(synth.samplesIn(beats(4.0 * song.bars.size())), 0.0f) {}

  double beats(double count) const {
    // Converts beats to seconds: at 120 bpm one beat is 0.5 seconds.
    return count * 60.0 / song.beatsPerMinute;
  }
  size_t barCount() const { return song.bars.size(); }
  const Chord &chordOf(size_t bar) const { return song.bars[bar]; }

  // A note starting at a beat of the loop, lasting some beats.
  void note(double beat, double length, int midiNote, Wave wave, double volume,
            double attack = 0.01, double decay = 3.0) {
    const double hz = noteHz(midiNote);
    synth.add(loop, beats(beat),
              {wave, hz, hz, beats(length), volume, attack, decay}, true);
  }
  void sound(double beat, const Tone &tone) {
    synth.add(loop, beats(beat), tone, true);
  }
  // A repeatable choice among count values for the melodies.
  int choose(int count) {
    // A linear congruential step seeded from the song, so the same song always yields the same
    // melody.
    melodySeed = melodySeed * 1103515245u + 12345u;
    // Drops the low 16 bits of the state before taking the remainder.
    return int((melodySeed >> 16) % uint32_t(count));
  }
  Samples finish() {
    normalize(loop, MusicPeak);
    return loop;
  }

private:
  Song song;
  Synth synth;
  uint32_t melodySeed;
  Samples loop;
};

int chordTone(const Chord &chord, int degree) {
  static const int major[] = {0, 4, 7};
  static const int minor[] = {0, 3, 7};
  // Floor division by three, so negative degrees go down an octave: degree -1 gives octave -1 and
  // step 2.
  const int octave = degree >= 0 ? degree / 3 : (degree - 2) / 3;
  const int step = degree - octave * 3;
  // Degrees count chord tones upward. For Am (root 57, minor), degree 4 is octave 1, step 1, so
  // the note is 57 + 12 + 3 = 72.
  return chord.root + 12 * octave + (chord.minor ? minor : major)[step];
}

void pads(Sequencer &sequencer, double volume) {
  for (size_t bar = 0; bar < sequencer.barCount(); ++bar)
    for (int degree = 0; degree < 3; ++degree)
      sequencer.note(4.0 * bar, 4.4, chordTone(sequencer.chordOf(bar), degree),
                     Wave::Triangle, volume, 0.4, 1.5);
}

// Bass on the root, hitting on the given beats of each bar.
void bass(Sequencer &sequencer, const std::vector<double> &hits, double length,
          Wave wave, double volume) {
  for (size_t bar = 0; bar < sequencer.barCount(); ++bar)
    for (double hit : hits)
      sequencer.note(4.0 * bar + hit, length, sequencer.chordOf(bar).root - 12,
                     wave, volume, 0.005, 2.0);
}

// Broken chords, one note per step.
void arpeggios(Sequencer &sequencer, double step, int octaveShift, Wave wave,
               double volume) {
  static const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 4};
  // The steps per bar. A step of 0.5 gives 8 and plays the pattern once; 0.25 gives 16 and plays
  // it twice; 1.0 gives 4 and uses only its first half.
  const int steps = int(4.0 / step);
  for (size_t bar = 0; bar < sequencer.barCount(); ++bar)
    for (int i = 0; i < steps; ++i)
      sequencer.note(4.0 * bar + i * step, step * 2.5,
                     chordTone(sequencer.chordOf(bar), pattern[i % 8]) +
                         12 * octaveShift,
                     wave, volume, 0.005, 4.0);
}

// A melody that walks over the chord tones in a rhythm picked per bar.
void melody(Sequencer &sequencer, int octaveShift, Wave wave, double volume) {
  static const std::vector<std::vector<double>> rhythms = {
      {0, 1, 2, 3}, {0, 1.5, 2, 3},   {0, 0.5, 1, 2, 3.5},
      {0, 2},       {0, 1, 1.5, 2.5}, {0, 0.5, 1.5, 2, 3}};
  int degree = 3;
  for (size_t bar = 0; bar < sequencer.barCount(); ++bar) {
    // The rhythm is drawn before the bar's degree steps from the same generator, so changing the
    // number of draws anywhere shifts every later choice.
    const std::vector<double> &rhythm = rhythms[sequencer.choose(6)];
    for (size_t i = 0; i < rhythm.size(); ++i) {
      // A random walk of -2 to +2 chord tones, kept between degrees 1 and 7.
      degree = std::clamp(degree + sequencer.choose(5) - 2, 1, 7);
      // Each note lasts until the next onset in the rhythm; the last one lasts until the bar ends.
      const double end = i + 1 < rhythm.size() ? rhythm[i + 1] : 4.0;
      sequencer.note(4.0 * bar + rhythm[i], end - rhythm[i],
                     chordTone(sequencer.chordOf(bar), degree) +
                         12 * octaveShift,
                     wave, volume, 0.02, 1.8);
    }
  }
}

void drums(Sequencer &sequencer) {
  for (size_t bar = 0; bar < sequencer.barCount(); ++bar) {
    const double at = 4.0 * bar;
    // Kicks fall on beats 0, 1.5 and 2, snares on 1 and 3, and hats on every half beat.
    for (double kick : {0.0, 1.5, 2.0})
      sequencer.sound(at + kick, {Wave::Sine, 140, 40, 0.18, 0.9, 0.002, 4});
    for (double snare : {1.0, 3.0})
      sequencer.sound(at + snare,
                      {Wave::Noise, 7000, 1500, 0.15, 0.45, 0.001, 5});
    for (int hat = 0; hat < 8; ++hat)
      sequencer.sound(at + 0.5 * hat,
                      {Wave::Noise, 11000, 9000, 0.04, 0.12, 0.001, 6});
  }
}

std::vector<Chord> repeated(const std::vector<Chord> &bars, int times) {
  std::vector<Chord> all;
  for (int i = 0; i < times; ++i)
    all.insert(all.end(), bars.begin(), bars.end());
  return all;
}

const Chord Am{57, true}, F{53, false}, C{60, false}, G{55, false},
    Dm{62, true}, Bb{58, false}, Em{64, true};

Samples unusedJingle() {
  // One bar of C at 100 bpm: a 2.4-second loop of pads only.
  Sequencer sequencer({100, {C}, 11});
  pads(sequencer, 0.3);
  return sequencer.finish();
}

Samples menuTheme() {
  Sequencer sequencer({84, repeated({Am, F, C, G, Am, F, Dm, Em}, 2), 21});
  pads(sequencer, 0.25);
  bass(sequencer, {0, 2.5}, 1.5, Wave::Sine, 0.5);
  arpeggios(sequencer, 0.5, 1, Wave::Triangle, 0.18);
  melody(sequencer, 1, Wave::Sine, 0.25);
  return sequencer.finish();
}

Samples floorTheme() {
  const std::vector<Chord> verse = {Dm, Bb, C, Am, Dm, Bb, G, Am};
  const std::vector<Chord> chorus = {F, C, Dm, Bb, F, C, Bb, Am};
  // Forty bars in all: the verse twice, the chorus twice, then the verse once more.
  std::vector<Chord> bars = repeated(verse, 2);
  for (const Chord &chord : repeated(chorus, 2))
    bars.push_back(chord);
  bars.insert(bars.end(), verse.begin(), verse.end());
  Sequencer sequencer({144, bars, 31});
  pads(sequencer, 0.12);
  bass(sequencer, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 0.45, Wave::Saw, 0.35);
  arpeggios(sequencer, 0.25, 1, Wave::Square, 0.06);
  melody(sequencer, 1, Wave::Square, 0.16);
  drums(sequencer);
  return sequencer.finish();
}

Samples endingTheme() {
  Sequencer sequencer({72, repeated({C, Am, F, G, F, G, Em, Am}, 2), 41});
  pads(sequencer, 0.3);
  bass(sequencer, {0, 2}, 2.0, Wave::Triangle, 0.45);
  melody(sequencer, 1, Wave::Sine, 0.3);
  arpeggios(sequencer, 1.0, 2, Wave::Sine, 0.1);
  return sequencer.finish();
}

// Entry order: never played, the menus, the floors, the ending.
const std::function<Samples()> Tracks[] = {unusedJingle, menuTheme, floorTheme,
                                           endingTheme};

} // namespace

ListLines writeMusic(const std::string &outputFolder) {
  ListLines lines;
  for (const auto &track : Tracks) {
    char name[32];
    // Each track is numbered by its place in Tracks, giving music/00.ogg through music/03.ogg.
    std::snprintf(name, sizeof name, "music/%02zu.ogg", lines.size());
    lines.push_back(writeAsset(
        outputFolder, name, oggVorbisFile(track(), MusicRate, MusicQuality)));
  }
  return lines;
}
