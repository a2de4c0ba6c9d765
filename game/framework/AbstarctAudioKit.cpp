/*
 * Works out how long a clip lasts from its file's headers and runs the players that depend on it.
 * The loader stores the length in the clip, Play turns it into an end time, and isPlaying compares
 * that with the clock, since `playing_` stays set after a clip has run out. The kit reuses players
 * by that answer, so a wrong length would cut effects short or hold players too long.
 */
#include "game/framework/AbstarctAudioKit.h"

#include <cstring>

#include "engine/core/AssetPaths.h"

namespace Brakit::Audio {

namespace {

// Reads a little-endian number, highest byte first: 44 AC 00 00 gives 0xAC44 = 44100. The caller
// must have checked that `width` bytes exist at `at`.
std::uint64_t ReadLe(const std::string& bytes, size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

bool HasAt(const std::string& bytes, size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() && bytes.compare(at, tag.size(), tag) == 0;
}

// The data size over the byte rate of a RIFF WAVE file.
double WavLength(const std::string& bytes) {
    std::uint64_t byteRate = 0;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE"; each has a 4-byte tag and a
    // 4-byte size before its body.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint64_t size = ReadLe(bytes, at + 4, 4);
        size_t body = at + 8;
        if (HasAt(bytes, at, "fmt ") && body + 12 <= bytes.size())
            byteRate = ReadLe(bytes, body + 8, 4);
        if (HasAt(bytes, at, "data")) {
            // The header may claim more than the file holds, so the bytes present set the bound.
            // 176400 bytes at 88200 per second last 2 s.
            std::uint64_t held = std::min<std::uint64_t>(size, bytes.size() - body);
            return byteRate ? static_cast<double>(held) / static_cast<double>(byteRate) : 0;
        }
        // Chunk bodies are padded to an even length, so a size of 5 moves on by 6 after the
        // header.
        at = body + size + (size & 1);
    }
    return 0;
}

// The last page's sample position over the sample rate of an Ogg Vorbis file.
double OggVorbisLength(const std::string& bytes) {
    if (bytes.size() < 28) return 0;
    // Byte 26 holds the number of segments, and the table after the 27-byte page header has one
    // byte for each; the first packet follows it.
    size_t packet = 27 + static_cast<unsigned char>(bytes[26]);
    if (!HasAt(bytes, packet, "\x01vorbis") || packet + 16 > bytes.size()) return 0;
    std::uint64_t rate = ReadLe(bytes, packet + 12, 4);
    size_t last = bytes.rfind("OggS");
    if (!rate || last == std::string::npos || last + 14 > bytes.size()) return 0;
    // Signed because a page on which no packet ends carries -1, which then yields 0 below.
    auto samples = static_cast<std::int64_t>(ReadLe(bytes, last + 6, 8));
    return samples > 0 ? static_cast<double>(samples) / static_cast<double>(rate) : 0;
}

std::uint64_t& StartCounter() {
    // Shared by all players, so their start orders can be compared; the first start gets 1,
    // leaving 0 for a player that has not started.
    static std::uint64_t starts = 0;
    return starts;
}

}  // namespace

double ClipLength(const std::filesystem::path& file) {
    std::optional<std::string> bytes = engine::AssetPaths::ReadFile(file);
    if (!bytes) return 0;
    if (HasAt(*bytes, 0, "RIFF") && HasAt(*bytes, 8, "WAVE")) return WavLength(*bytes);
    if (HasAt(*bytes, 0, "OggS")) return OggVorbisLength(*bytes);
    return 0;
}

void AudioPlayer::Play() {
    if (!clip) {
        Stop();
        return;
    }
    engine::AudioDevice& device = engine::AudioDevice::Current();
    // A player sounds one thing at a time: what it played before ends.
    if (!music_ && playing_) device.StopEffect(effect_);
    if (music_)
        device.PlayMusic(clip->path, loop, volume);
    else
        effect_ = device.PlayEffect(clip->path, volume);
    playing_ = true;
    paused_ = false;
    endsAt_ = Time().unscaledTime + clip->length;
    startOrder_ = ++StartCounter();
}

void AudioPlayer::Stop() {
    engine::AudioDevice& device = engine::AudioDevice::Current();
    // Paused music has `playing_` false but still holds the device's track, so both flags are
    // tested.
    if (music_ && (playing_ || paused_)) device.StopMusic();
    if (!music_ && playing_) device.StopEffect(effect_);
    playing_ = false;
    paused_ = false;
}

void AudioPlayer::Pause() {
    if (!music_) {
        Stop();
        return;
    }
    if (!isPlaying()) return;
    engine::AudioDevice::Current().PauseMusic();
    playing_ = false;
    paused_ = true;
    // Turns the end time into the time left, and UnPause adds the clock back. Paused at 10 with an
    // end at 14, it keeps 4; resumed at 30, it ends at 34.
    endsAt_ -= Time().unscaledTime;
}

void AudioPlayer::UnPause() {
    if (!paused_) return;
    engine::AudioDevice::Current().ResumeMusic();
    paused_ = false;
    playing_ = true;
    endsAt_ += Time().unscaledTime;
}

bool AudioPlayer::isPlaying() const {
    if (!playing_) return false;
    if (music_)
        return engine::AudioDevice::Current().musicPlaying() &&
               (loop || Time().unscaledTime < endsAt_);
    // An effect is judged by the clock alone; the device is not asked.
    return Time().unscaledTime < endsAt_;
}

void AudioPlayer::OnDestroy() {
    Stop();
}

}  // namespace Brakit::Audio

namespace engine {

std::shared_ptr<const Brakit::Audio::AudioClip> ResourceLoader<Brakit::Audio::AudioClip>::Load(
    std::string_view path) {
    std::optional<std::filesystem::path> file = AssetPaths::Resource(path, ".ogg");
    if (!file) {
        Resources::ReportMissing(path);
        return nullptr;
    }
    auto clip = std::make_shared<Brakit::Audio::AudioClip>();
    clip->path = std::string(path);
    clip->file = *file;
    clip->length = Brakit::Audio::ClipLength(*file);
    if (clip->length <= 0) {
        LogDebug("length of " + file->string() + " unreadable, taken as 1 s");
        // With a length of 0 the player would count as free at once, and the kit could hand it to
        // the next effect, whose Play would cut this one off.
        clip->length = 1;
    }
    return clip;
}

}  // namespace engine
