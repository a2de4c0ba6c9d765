/*
 * Builds the game's short effects by layering tones and noise bursts into a Clip, and keeps them
 * in one table beside the background music. A recipe picks a clip length, adds layers at start
 * times in seconds, in most cases adds some room, and passes the clip to Finish, which has to come
 * last because it sets the final level. Small helpers make the shared shapes: a struck note, a
 * tick, a run, a fall. Nothing is synthesised until a caller invokes a table entry's make
 * function, and Find hands out pointers into that same table.
 */
#include "tools/soundgen/SoundBank.h"

#include <algorithm>

#include "tools/soundgen/BackgroundMusic.h"
#include "tools/soundgen/Random.h"

namespace soundgen {

namespace {

// Samples per second for the effects built here. The writer takes the rate from each finished
// clip, so the music is free to use another.
constexpr int kRate = 44100;

// The palette every effect draws on.
// A soft glassy chime: nearly harmonic, the upper partials dying first.
const std::vector<Partial> kChime = {{1, 1, 1}, {2, 0.3, 1.7}, {3, 0.1, 2.6}, {4.2, 0.04, 3.5}};
// A brighter bell for celebrations, with a little inharmonic shimmer on top.
const std::vector<Partial> kBell = {
    {1, 1, 1}, {2, 0.45, 1.4}, {3, 0.2, 2}, {4.16, 0.12, 2.8}, {5.43, 0.06, 3.6}};
// A coin's ring: the clearly inharmonic partials of a small struck disc.
const std::vector<Partial> kCoin = {
    {1, 1, 1}, {2.76, 0.45, 1.5}, {5.4, 0.22, 2.3}, {8.93, 0.08, 3.2}};
// A muffled, wooden voice for ticks and the gentle "no".
const std::vector<Partial> kMellow = {{1, 1, 1}, {2, 0.12, 2}, {3, 0.05, 3}};
// A soft brass for the treasure fanfare: the harmonic series, gently rolled off.
const std::vector<Partial> kBrass = {
    {1, 1, 1}, {2, 0.5, 1.2}, {3, 0.3, 1.5}, {4, 0.15, 2}, {5, 0.08, 2.5}};
const std::vector<Partial> kSine = {{1, 1, 1}};

// Fades the tail and sets the level: every clip ends on silence.
Clip Finish(Clip clip, double peakDb) {
    // The level is set after the fade, so a peak that lies in the last 20 ms cannot leave the clip
    // quieter than asked. It also means the gains inside a recipe only balance its layers against
    // each other; peakDb alone decides how loud the clip is.
    clip.FadeOutEnd(0.02);
    clip.NormalisePeak(peakDb);
    return clip;
}

// The release is part of the length, so a 0.45 s note starts its closing fade at 0.315 s. The
// partials scale the decay: with kChime and a decay of 0.2 s, the second partial dies with a time
// constant of 0.2 / 1.7, about 0.12 s. endFrequency stays 0, which holds the pitch.
Tone Struck(double midi, double gain, double decay, double length,
            const std::vector<Partial>& partials) {
    return Tone{.frequency = NoteHz(midi),
                .gain = gain,
                .attack = 0.002,
                .decay = decay,
                .length = length,
                .release = length * 0.3,
                .partials = partials};
}

// A very short band of noise: the "t" of a tick.
NoiseBurst Tick(double band, double gain, double decay, uint64_t seed) {
    // All but the attack scales with the decay, so one number sets the size of the tick: 0.003 s
    // gives a 24 ms burst with a 9 ms release. The band slides down by a fifth of its value, for
    // example from 2500 to 2000.
    return NoiseBurst{.gain = gain,
                      .attack = 0.0005,
                      .decay = decay,
                      .length = decay * 8,
                      .release = decay * 3,
                      .bandFrom = band,
                      .bandTo = band * 0.8,
                      .q = 1.2,
                      .seed = seed};
}

// A soft click: a tick of noise over a falling blip.
Clip Click(double seconds, double band, double blipHz, double decay, uint64_t seed, double peakDb) {
    Clip clip(kRate, seconds);
    // The noise decays in about a third of the blip's time, so it marks only the onset. For
    // MakeButtonClick that is 4.2 ms against 12 ms, and the blip lasts 60 ms of the 120 ms clip,
    // leaving the rest for the room's tail.
    clip.Add(0, Tick(band, 0.6, decay * 0.35, seed));
    clip.Add(0, Tone{.frequency = blipHz,
                     .endFrequency = blipHz * 0.8,
                     .gain = 0.5,
                     .attack = 0.001,
                     .decay = decay,
                     .length = decay * 5,
                     .release = decay * 2,
                     .partials = kSine});
    clip.AddRoom(0.08, 0.3);
    return Finish(clip, peakDb);
}

// A wooden tick with a pitch that leans up (lifting) or down (setting down).
Clip WoodTick(double hz, double endHz, double band, uint64_t seed, double peakDb) {
    // The tone lasts 0.1 s, which leaves 40 ms for the room. Passing the same value for hz and
    // endHz keeps the pitch level, as the three move ticks do.
    Clip clip(kRate, 0.14);
    clip.Add(0, Tick(band, 0.35, 0.003, seed));
    clip.Add(0, Tone{.frequency = hz,
                     .endFrequency = endHz,
                     .gain = 0.6,
                     .attack = 0.0015,
                     .decay = 0.025,
                     .length = 0.1,
                     .release = 0.04,
                     .partials = kMellow});
    clip.AddRoom(0.1, 0.3);
    return Finish(clip, peakDb);
}

// Tiny high chimes scattered over [from, to) seconds, quieter as they go.
void Sparkles(Clip& clip, double from, double to, int count, uint64_t seed, double gain) {
    // All seven notes belong to one five-note scale, so whichever ones the generator picks sound
    // well together and over the C major runs.
    static const int kHigh[] = {88, 91, 93, 95, 98, 100, 103};  // E6..G7, pentatonic
    Random random(seed);
    // Time, note and level come from one random stream in this order, so adding or moving a draw
    // changes every later chime.
    for (int i = 0; i < count; ++i) {
        const double at = random.Between(from, to);
        const int note = kHigh[random.Next() % std::size(kHigh)];
        // Falls in a straight line from 1 at `from` to 0.4 at `to`; in MakeHint a chime at 0.285
        // s, halfway through 0.12 to 0.45, gets 0.7. `to` must be later than `from`, or this
        // divides by zero.
        const double fade = 1.0 - 0.6 * (at - from) / (to - from);
        clip.Add(at, Struck(note, gain * fade * random.Between(0.5, 1), 0.05, 0.15, kChime));
    }
}

// A run of struck notes `step` seconds apart.
void Run(Clip& clip, std::initializer_list<int> notes, double step, double gain, double decay,
         double length, const std::vector<Partial>& partials) {
    // Only the start times are spaced by `step`; a length longer than the step lets the notes ring
    // over each other. In MakeLineFinish the third note starts at 0.14 s and ends at 0.59 s, just
    // inside its 0.6 s clip.
    double at = 0;
    for (int n : notes) {
        clip.Add(at, Struck(n, gain, decay, length, partials));
        at += step;
    }
}

// A soft falling line of mellow notes, the last one sagging in pitch.
Clip Fall(double seconds, std::initializer_list<int> notes, double step, double decay, double sag,
          double peakDb) {
    Clip clip(kRate, seconds);
    double at = 0;
    size_t i = 0;
    for (int n : notes) {
        const bool last = ++i == notes.size();
        // Earlier notes overlap the next by 0.15 s, while the last one fills the clip to 30 ms
        // before its end. In MakeWrongOrLose that is 0.33 s, then 0.7 - 0.18 - 0.03 = 0.49 s. The
        // clip must therefore be longer than all the steps before the last note plus 0.03 s.
        const double length = last ? seconds - at - 0.03 : step + 0.15;
        // The sag is a frequency ratio: 0.97 ends the last note about half a semitone flat, while
        // the 0.995 of the other notes is a droop of under a tenth of a semitone.
        clip.Add(at, Tone{.frequency = NoteHz(n),
                          .endFrequency = NoteHz(n) * (last ? sag : 0.995),
                          .gain = 0.5,
                          .attack = 0.012,
                          .decay = decay,
                          .length = length,
                          .release = length * 0.4,
                          .partials = kMellow});
        at += step;
    }
    clip.AddRoom(0.2, 0.8);
    return Finish(clip, peakDb);
}

Clip MakeShake() {
    Clip clip(kRate, 0.3);
    // Both knocks use the same seed and settings and differ only in when they start. The second
    // ends at 0.25 s, which leaves 50 ms for the room.
    for (double at : {0.0, 0.09}) {
        clip.Add(at, Tick(900, 0.4, 0.008, 11));
        clip.Add(at, Tone{.frequency = 220,
                          .endFrequency = 196,
                          .gain = 0.5,
                          .attack = 0.002,
                          .decay = 0.04,
                          .length = 0.16,
                          .release = 0.05,
                          .partials = kMellow});
    }
    clip.AddRoom(0.1, 0.3);
    return Finish(clip, -12);
}

Clip MakeMoveTempF() {
    // The three move ticks share WoodTick and differ in pitch, noise band and seed: E5, G5 and B5,
    // roughly 659, 784 and 988 Hz.
    return WoodTick(NoteHz(76), NoteHz(76), 2500, 21, -13);
}
Clip MakeMoveTempS() {
    return WoodTick(NoteHz(79), NoteHz(79), 2800, 22, -13);
}
Clip MakeMoveTempT() {
    return WoodTick(NoteHz(83), NoteHz(83), 3100, 23, -13);
}
Clip MakeButtonClick() {
    return Click(0.12, 2800, 1500, 0.012, 31, -12);
}
Clip MakeLittleButton() {
    // Smaller than MakeButtonClick in every respect: higher, with a 40 ms blip instead of 60 ms,
    // and a peak 2 dB lower.
    return Click(0.09, 3800, 2100, 0.008, 32, -14);
}

Clip MakeLineFinish() {
    Clip clip(kRate, 0.6);
    Run(clip, {84, 88, 91}, 0.07, 0.4, 0.2, 0.45, kChime);
    clip.AddRoom(0.2, 0.8);
    return Finish(clip, -8);
}

Clip MakeHint() {
    Clip clip(kRate, 0.7);
    Run(clip, {81, 88}, 0.08, 0.4, 0.25, 0.55, kBell);
    Sparkles(clip, 0.12, 0.45, 6, 71, 0.12);
    clip.AddRoom(0.3, 0.9);
    return Finish(clip, -9);
}

Clip MakeLaunchSalute() {
    Clip clip(kRate, 0.8);
    // With a decay of 0 both layers sustain, so attack and release alone shape them. The glide is
    // exponential, passing about 1039 Hz at its midpoint, and the noise band also triples so that
    // the hiss climbs with the whistle.
    clip.Add(0, Tone{.frequency = 600,
                     .endFrequency = 1800,
                     .gain = 0.25,
                     .attack = 0.06,
                     .decay = 0,
                     .length = 0.65,
                     .release = 0.25,
                     .partials = kSine});
    clip.Add(0, NoiseBurst{.gain = 0.5,
                           .attack = 0.05,
                           .decay = 0,
                           .length = 0.65,
                           .release = 0.3,
                           .bandFrom = 1000,
                           .bandTo = 3000,
                           .q = 2,
                           .seed = 81});
    clip.AddRoom(0.2, 0.8);
    return Finish(clip, -10);
}

Clip MakePop() {
    Clip clip(kRate, 0.12);
    clip.Add(0, Tone{.frequency = 400,
                     .endFrequency = 900,
                     .gain = 0.6,
                     .attack = 0.001,
                     .decay = 0.02,
                     .length = 0.08,
                     .release = 0.03,
                     .partials = kSine});
    clip.Add(0, Tick(2000, 0.2, 0.002, 91));
    // No room is added here, so the pop stays dry and stops short.
    return Finish(clip, -10);
}

Clip MakeGameShowcase() {
    Clip clip(kRate, 0.9);
    // Notes 60 ms apart that ring for 0.8 s pile up into one held chord, a C major seventh.
    Run(clip, {72, 76, 79, 83}, 0.06, 0.3, 0.4, 0.8, kBell);
    clip.AddRoom(0.3, 1.0);
    return Finish(clip, -9);
}

// A ribbon's swish, then a chime or a little arpeggio as the gift shows.
Clip GiftReveal(double seconds, std::initializer_list<int> notes, double sparkle, uint64_t seed,
                double peakDb) {
    Clip clip(kRate, seconds);
    clip.Add(0, NoiseBurst{.gain = 0.35,
                           .attack = 0.06,
                           .decay = 0,
                           .length = 0.32,
                           .release = 0.2,
                           .bandFrom = 1200,
                           .bandTo = 4000,
                           .q = 0.9,
                           .seed = seed});
    // The first note enters before the 0.32 s swish is over, so the two join without a gap.
    double at = 0.22;
    for (int n : notes) {
        // Each note is cut to end 50 ms before the clip does, so they all stop together: in
        // MakeUnloadGift the starts at 0.22 and 0.29 s get lengths of 0.53 and 0.46 s.
        clip.Add(at, Struck(n, 0.35, 0.25, seconds - at - 0.05, kBell));
        at += 0.07;
    }
    // `sparkle` is both the switch and the gain. The chimes start where the next note would have,
    // 0.5 s in MakeGiftOpen, and stop starting 0.2 s before the end. A clip too short for its
    // notes would turn that range around. seed + 1 keeps them off the swish's seed.
    if (sparkle > 0) Sparkles(clip, at, seconds - 0.2, 5, seed + 1, sparkle);
    clip.AddRoom(0.25, 0.9);
    return Finish(clip, peakDb);
}

Clip MakeUnloadGift() {
    return GiftReveal(0.8, {84, 91}, 0, 111, -9);
}
Clip MakeGiftOpen() {
    return GiftReveal(0.9, {79, 84, 88, 91}, 0.1, 151, -8);
}

Clip MakeWrongOrLose() {
    return Fall(0.7, {62, 58}, 0.18, 0.25, 0.97, -10);
}

Clip MakeBrush() {
    Clip clip(kRate, 0.95);
    // The burst: a soft low thump, then a crackle thinning out as the sparks fall.
    clip.Add(0, Tone{.frequency = 110,
                     .endFrequency = 60,
                     .gain = 0.5,
                     .attack = 0.003,
                     .decay = 0.08,
                     .length = 0.3,
                     .release = 0.1,
                     .partials = kSine});
    clip.Add(0, NoiseBurst{.gain = 0.4,
                           .attack = 0.002,
                           .decay = 0.05,
                           .length = 0.25,
                           .release = 0.08,
                           .bandFrom = 400,
                           .bandTo = 200,
                           .q = 0.7,
                           .seed = 131});
    Random random(132);
    for (int i = 0; i < 45; ++i) {
        // Squaring crowds the sparks towards the start.
        const double u = random.Unit();
        // A u of 0.5 lands at 0.2675 s, where an unsquared one would give 0.455 s. The latest
        // spark starts at 0.83 s, leaving 0.12 s for the tail.
        const double at = 0.08 + 0.75 * u * u;
        // The second factor shrinks from about 0.94 for the earliest spark to 0.39 for the latest,
        // so the crackle dies down as well as thinning out.
        const double gain = random.Between(0.25, 0.8) * (1.0 - 0.7 * at / 0.95);
        clip.Add(at, Tick(random.Between(2000, 6000), gain, 0.0015, random.Next()));
    }
    clip.AddRoom(0.25, 0.7);
    return Finish(clip, -9);
}

Clip MakeWin() {
    Clip clip(kRate, 0.95);
    Run(clip, {72, 76, 79, 84, 88}, 0.08, 0.35, 0.3, 0.6, kBell);
    // A quiet C major chord enters after the run's last note at 0.32 s. Both end at 0.92 s, so the
    // finish is fuller without being longer.
    for (int n : {84, 88, 91}) clip.Add(0.42, Struck(n, 0.2, 0.35, 0.5, kBell));
    clip.AddRoom(0.25, 1.0);
    return Finish(clip, -7);
}

Clip MakeShuffle() {
    Clip clip(kRate, 0.6);
    clip.Add(0, NoiseBurst{.gain = 0.5,
                           .attack = 0.12,
                           .decay = 0,
                           .length = 0.48,
                           .release = 0.28,
                           .bandFrom = 500,
                           .bandTo = 2500,
                           .q = 1.5,
                           .seed = 161});
    // The cards riffling under the whoosh.
    uint64_t seed = 162;
    // Each tick takes the next seed, 162 to 166, so the cards do not repeat one identical noise.
    for (double at : {0.08, 0.15, 0.22, 0.29, 0.36}) clip.Add(at, Tick(3500, 0.15, 0.003, seed++));
    clip.AddRoom(0.15, 0.5);
    return Finish(clip, -11);
}

Clip MakeWrong() {
    return Fall(0.45, {57, 53}, 0.12, 0.12, 0.985, -10);
}

Clip MakeDlgOpen() {
    Clip clip(kRate, 0.25);
    // The glide from 440 to 660 Hz is a rise of a fifth.
    clip.Add(0, Tone{.frequency = 440,
                     .endFrequency = 660,
                     .gain = 0.5,
                     .attack = 0.01,
                     .decay = 0.08,
                     .length = 0.2,
                     .release = 0.07,
                     .partials = kMellow});
    clip.AddRoom(0.12, 0.4);
    return Finish(clip, -12);
}

Clip MakeSort() {
    Clip clip(kRate, 0.35);
    double at = 0;
    uint64_t seed = 191;
    for (int n : {79, 83, 86}) {
        // A tick and a short mellow note start together at each step, so the noise gives the note
        // its knock.
        clip.Add(at, Tick(3000, 0.3, 0.003, seed++));
        clip.Add(at, Struck(n, 0.5, 0.025, 0.1, kMellow));
        at += 0.07;
    }
    clip.AddRoom(0.12, 0.4);
    return Finish(clip, -12);
}

Clip MakeGet() {
    // The ratio of the two pitches gives the lean: 880 to 1320 Hz is a fifth up, and MakePut's 520
    // to 390 Hz is a fourth down.
    return WoodTick(880, 1320, 3000, 201, -12);
}
Clip MakePut() {
    return WoodTick(520, 390, 1500, 211, -12);
}

Clip MakeDiamondChoose() {
    Clip clip(kRate, 0.15);
    clip.Add(0, Struck(100, 0.5, 0.03, 0.12, kChime));
    clip.Add(0, Tick(5000, 0.15, 0.002, 221));
    clip.AddRoom(0.1, 0.3);
    return Finish(clip, -13);
}

Clip MakeRight() {
    Clip clip(kRate, 0.6);
    Run(clip, {79, 84}, 0.09, 0.4, 0.25, 0.5, kChime);
    clip.AddRoom(0.2, 0.8);
    return Finish(clip, -8);
}

Clip MakeNewRecord() {
    Clip clip(kRate, 0.95);
    Run(clip, {79, 84, 88, 91, 96}, 0.07, 0.35, 0.3, 0.65, kBell);
    // The sparkles begin just after the run's last note starts at 0.28 s, so they decorate the
    // held top rather than the climb.
    Sparkles(clip, 0.3, 0.7, 8, 251, 0.15);
    clip.AddRoom(0.25, 1.0);
    return Finish(clip, -7);
}

Clip MakeTreasureGet() {
    Clip clip(kRate, 0.95);
    // Ta-ta-taaa: two short Gs and a held C over an E.
    auto horn = [&](double at, int note, double gain, double length) {
        // One voice serves both kinds of note: lengths over 0.3 s get the slow 0.45 s decay of a
        // held note, shorter ones the clipped 0.08 s.
        clip.Add(at, Tone{.frequency = NoteHz(note),
                          .gain = gain,
                          .attack = 0.012,
                          .decay = length > 0.3 ? 0.45 : 0.08,
                          .length = length,
                          .release = length * 0.4,
                          .partials = kBrass});
    };
    horn(0, 79, 0.35, 0.12);
    horn(0.11, 79, 0.35, 0.12);
    horn(0.22, 84, 0.4, 0.68);
    horn(0.22, 76, 0.25, 0.68);
    Sparkles(clip, 0.3, 0.65, 4, 261, 0.1);
    clip.AddRoom(0.25, 0.9);
    return Finish(clip, -7);
}

Clip MakeCoins() {
    Clip clip(kRate, 0.7);
    static const int kPings[] = {88, 91, 93, 95, 98, 100};
    Random random(271);
    for (int i = 0; i < 7; ++i) {
        // The jitter is at most half the 0.06 s step, so the pings sound uneven yet keep their
        // order, with at least about 0.03 s between starts.
        const double at = 0.06 * i + random.Between(0, 0.03);
        const int note = kPings[random.Next() % std::size(kPings)];
        clip.Add(at, Struck(note, random.Between(0.25, 0.4), 0.08, 0.22, kCoin));
    }
    clip.AddRoom(0.2, 0.6);
    return Finish(clip, -9);
}

Clip MakeCoinsGet() {
    Clip clip(kRate, 0.5);
    Run(clip, {95, 100}, 0.06, 0.4, 0.15, 0.4, kCoin);
    clip.AddRoom(0.2, 0.6);
    return Finish(clip, -9);
}

Clip MakeLose() {
    return Fall(0.95, {67, 63, 60}, 0.22, 0.35, 0.977, -9);
}

}  // namespace

const std::vector<SoundRecipe>& SoundBank::All() {
    // Built once, on the first call, and never changed afterwards, so pointers to its entries stay
    // good while the program runs. The names double as file names, so renaming an entry also
    // renames its WAV.
    static const std::vector<SoundRecipe> recipes = {
        {"BGM", "the looping background music: soft pads, bass and a slow bell melody",
         BackgroundMusic::Make},
        {"Shake", "a soft low double rattle", MakeShake},
        {"MoveTempF", "a wooden tick, low", MakeMoveTempF},
        {"MoveTempS", "a wooden tick, middle", MakeMoveTempS},
        {"MoveTempT", "a wooden tick, high", MakeMoveTempT},
        {"ButtonClick", "a soft button click", MakeButtonClick},
        {"LineFinish", "three quick rising chimes", MakeLineFinish},
        {"Hint", "two bell notes with a shimmer", MakeHint},
        {"LaunchSalute", "a firework's rising whistle", MakeLaunchSalute},
        {"Pop", "a bubble pop", MakePop},
        {"GameShowcase", "a gentle spread chord", MakeGameShowcase},
        {"UnloadGift", "a ribbon swish and two chimes", MakeUnloadGift},
        {"WrongOrLose", "a sad two-note fall", MakeWrongOrLose},
        {"Brush", "a firework's thump and crackle", MakeBrush},
        {"Win", "a bright rising bell arpeggio", MakeWin},
        {"GiftOpen", "a swish, an arpeggio and sparkles", MakeGiftOpen},
        {"Shuffle", "a soft whoosh of riffled tiles", MakeShuffle},
        {"Wrong", "a muted low two-note fall", MakeWrong},
        {"dlg_open", "a soft rising bloop", MakeDlgOpen},
        {"Sort", "three rising ticks", MakeSort},
        {"Get", "a tile lifted: a tick leaning up", MakeGet},
        {"Put", "a tile set down: a tock leaning down", MakePut},
        {"DiamondChoose", "a tiny glass tap", MakeDiamondChoose},
        {"Right", "a gentle rising two-note chime", MakeRight},
        {"Little_Button", "a small, quiet click", MakeLittleButton},
        {"New_Record", "a high bell arpeggio with sparkles", MakeNewRecord},
        {"Treasure_Get", "a little brass fanfare", MakeTreasureGet},
        {"Coins", "a sprinkle of coin pings", MakeCoins},
        {"Coins_Get", "two bright coin pings", MakeCoinsGet},
        {"lose", "a slow sad three-note fall", MakeLose},
    };
    return recipes;
}

// The comparison is by content and case-sensitive: "lose" is found, "Lose" gives null. The result
// points into the table, so the caller must not delete it.
const SoundRecipe* SoundBank::Find(std::string_view name) {
    const auto& all = All();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace soundgen
