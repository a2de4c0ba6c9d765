// Checks the shipped sounds against what the game's audio relies on: a clip
// for every sound the game can ask for, each a plain mono 16-bit PCM WAV the
// mixer loads, effects short and soft with no click at either end, and the
// background music a loop whose end runs into its start without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"

namespace {

// Every sound of the game, in the order of its sound list (BGM is 0, lose is 29).
const char* const kSoundNames[] = {
    "BGM",           "Shake",      "MoveTempF",    "MoveTempS", "MoveTempT",     "ButtonClick",
    "LineFinish",    "Hint",       "LaunchSalute", "Pop",       "GameShowcase",  "UnloadGift",
    "WrongOrLose",   "Brush",      "Win",          "GiftOpen",  "Shuffle",       "Wrong",
    "dlg_open",      "Sort",       "Get",          "Put",       "DiamondChoose", "Right",
    "Little_Button", "New_Record", "Treasure_Get", "Coins",     "Coins_Get",     "lose",
};

constexpr double kFullScale = 32768.0;

// A WAV file as far as the mixer cares: its format and its samples.
struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    int Peak() const {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

uint32_t Read32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Read16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

// Reads a RIFF WAVE file chunk by chunk; the reason in `error` when it is not one.
std::optional<Wav> ParseWav(const std::string& b, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    if (Read32(b, 4) != b.size() - 8) {
        error = "RIFF size " + std::to_string(Read32(b, 4)) + " but " +
                std::to_string(b.size() - 8) + " bytes follow";
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = Read32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = Read16(b, body);
            wav.channels = Read16(b, body + 2);
            wav.rate = static_cast<int>(Read32(b, body + 4));
            const uint32_t byteRate = Read32(b, body + 8);
            const uint16_t blockAlign = Read16(b, body + 12);
            wav.bits = Read16(b, body + 14);
            if (blockAlign != wav.channels * wav.bits / 8 ||
                byteRate != static_cast<uint32_t>(wav.rate) * blockAlign) {
                error = "byte rate or block size disagrees with the format";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || size % 2 != 0) {
                error = "data before the format, or an odd number of bytes";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Read16(b, body + 2 * i));
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        error = "no format or no data chunk";
        return std::nullopt;
    }
    return wav;
}

// True when a loop's last sample runs into its first as smoothly as the
// sound runs anywhere near the join, and the join is a rising zero crossing:
// no jump in level and no kink in slope, so no click on wrapping round.
testing::AssertionResult JoinsSmoothly(const std::vector<int16_t>& x) {
    const size_t n = x.size();
    constexpr size_t kNear = 2048;
    if (n < 2 * kNear + 2) return testing::AssertionFailure() << "too short to loop";
    auto at = [&](int64_t i) { return static_cast<double>(x[static_cast<size_t>((i + n) % n)]); };
    auto step = [&](int64_t i) { return std::abs(at(i + 1) - at(i)); };
    auto bend = [&](int64_t i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    double steepest = 0;
    double sharpest = 0;
    for (int64_t i = 1; i < static_cast<int64_t>(kNear); ++i) {
        for (int64_t k : {i, -i - 1}) {
            steepest = std::max(steepest, step(k));
            if (k != -1) sharpest = std::max(sharpest, bend(k));
        }
    }
    if (!(at(-1) < 0 && at(0) >= 0))
        return testing::AssertionFailure()
               << "ends on " << at(-1) << " and starts on " << at(0) << ", not rising through zero";
    if (step(-1) > steepest)
        return testing::AssertionFailure()
               << "jumps by " << step(-1) << " at the join, " << steepest << " at most nearby";
    if (std::max(bend(-1), bend(0)) > sharpest)
        return testing::AssertionFailure() << "slope turns by " << std::max(bend(-1), bend(0))
                                           << " at the join, " << sharpest << " at most nearby";
    return testing::AssertionSuccess();
}

std::optional<Wav> LoadSound(const std::string& name, std::string& error) {
    const auto file = engine::AssetPaths::Resource("Audio/" + name, ".wav");
    if (!file) {
        error = "no clip for Audio/" + name;
        return std::nullopt;
    }
    // Exact spelling, so the clip is found on case-sensitive file systems too.
    if (file->filename() != name + ".wav") {
        error = "clip is named " + file->filename().string();
        return std::nullopt;
    }
    const auto bytes = engine::AssetPaths::ReadFile(*file);
    if (!bytes) {
        error = "cannot read " + file->string();
        return std::nullopt;
    }
    return ParseWav(*bytes, error);
}

double Dbfs(int peak) {
    return 20 * std::log10(peak / kFullScale);
}

class SoundFileTest : public testing::TestWithParam<const char*> {};

TEST_P(SoundFileTest, IsAPlayableClipAtASoftLevel) {
    const std::string name = GetParam();
    const bool music = name == "BGM";
    std::string error;
    const auto wav = LoadSound(name, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->format, 1) << "integer PCM";
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->rate == 44100 || wav->rate == 22050) << wav->rate;

    // Well below full scale: never clipped, and the effects sit over the music.
    const int peak = wav->Peak();
    EXPECT_LE(Dbfs(peak), music ? -12.0 : -6.0);
    EXPECT_GE(Dbfs(peak), -30.0) << "all but silent";

    if (music) {
        EXPECT_GE(wav->Seconds(), 16.0);
        EXPECT_LE(wav->Seconds(), 32.0);
        EXPECT_TRUE(JoinsSmoothly(wav->samples));
    } else {
        EXPECT_GT(wav->Seconds(), 0.0);
        EXPECT_LT(wav->Seconds(), 1.0);
        // Fades in from silence and back to it, so neither end clicks.
        const int quiet = static_cast<int>(0.01 * kFullScale);
        ASSERT_FALSE(wav->samples.empty());
        EXPECT_LE(std::abs(wav->samples.front()), quiet);
        EXPECT_LE(std::abs(wav->samples.back()), quiet);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFileTest, testing::ValuesIn(kSoundNames),
                         [](const auto& info) { return std::string(info.param); });

// The join check itself: a tone cut after a whole number of its periods loops
// cleanly; cut anywhere else it clicks, and the check must say so.
TEST(SoundLoopJoinTest, PassesOnlyLoopsOfWholePeriods) {
    struct Case {
        double periods;
        bool smooth;
    };
    const Case cases[] = {{100, true}, {100.5, false}, {100.25, false}, {100.9, false}};
    constexpr int kPeriod = 50;  // 441 Hz at 22.05 kHz
    for (const auto& c : cases) {
        const auto n = static_cast<size_t>(c.periods * kPeriod);
        std::vector<int16_t> x(n);
        for (size_t i = 0; i < n; ++i)
            x[i] = static_cast<int16_t>(std::lround(
                8000 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / kPeriod)));
        EXPECT_EQ(static_cast<bool>(JoinsSmoothly(x)), c.smooth) << c.periods << " periods";
    }
}

}  // namespace
