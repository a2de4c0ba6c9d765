/*
 * Plays effects and one music track through SDL_mixer. Open starts SDL audio and then the mixer
 * and answers null when either fails, so an instance exists only with an open device, and the
 * destructor undoes those steps in reverse. An effect goes from clip name to cached chunk to a
 * free or reclaimed channel, and the play number stored for that channel serves both as its id and
 * as its age. Music is loaded anew for each track, and its volume is always worked out from the
 * stored clip volume, overall volume and mute flag.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38.
int MixVolume(float v) {
    return static_cast<int>(std::lround(ClampVolume(v) * MIX_MAX_VOLUME));
}

// An unreadable or empty list counts as no card, just like one whose first line says so.
bool HasAlsaCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// The drivers SDL may try when the player named none: all it has but those
// that cannot work here. ALSA without a sound card (and OSS without its
// device) prints a page of driver errors before it fails; the file and dummy
// outputs are not sound.
std::string DriversToTry() {
    // With an error code, the check for the device file answers false on failure and does not
    // throw.
    std::error_code ec;
    std::string list;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string name = SDL_GetAudioDriver(i);
        if (name == "disk" || name == "dummy") continue;
        if (name == "alsa" && !HasAlsaCard()) continue;
        if (name == "dsp" && !std::filesystem::exists("/dev/dsp", ec)) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

constexpr const char* kSilent = "Audio: no sound device, the game plays silently";

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    // A driver named in the environment is used as it is, without the filter; an empty value
    // counts as none.
    if (!chosen || !*chosen) {
        std::string drivers = DriversToTry();
        if (drivers.empty()) {
            LogWarning(kSilent);
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string(kSilent) + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string(kSilent) + " (" + Mix_GetError() + ")");
        // No object exists yet whose destructor would do this, so the audio subsystem started
        // above is closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    // Sound stops first, then music and chunks are freed while the mixer is still open, and SDL's
    // audio goes last. Clips that failed to load are null entries, which Mix_FreeChunk accepts.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioDevice::FileOf(const std::string& clip) {
    if (auto file = AssetPaths::Resource(clip, ".ogg")) return file->string();
    // The lookup inserts false for a new name, so the warning appears once per clip.
    if (!missing_[clip]) {
        missing_[clip] = true;
        LogWarning("Audio: no clip \"" + clip + "\"");
    }
    return {};
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (std::string file = FileOf(clip); !file.empty()) {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) LogError("Audio: cannot read " + file + ": " + Mix_GetError());
    }
    chunks_[clip] = chunk;  // a failed clip is not tried again
    return chunk;
}

// Prefers a silent channel. When all are busy, the smallest play number marks the oldest effect,
// which is cut off: numbers 9, 6, 7, 8 would give up channel 1.
int MixerAudioDevice::ChannelForNewEffect() {
    for (int c = 0; c < kChannels; ++c)
        if (!Mix_Playing(c)) return c;
    int oldest = static_cast<int>(std::min_element(startedAt_.begin(), startedAt_.end()) -
                                  startedAt_.begin());
    Mix_HaltChannel(oldest);
    return oldest;
}

EffectId MixerAudioDevice::PlayEffect(const std::string& clip, float volume) {
    LogDebug("Audio: effect " + clip);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    int channel = ChannelForNewEffect();
    // Set before playing, so the sound does not begin at the volume left by the channel's previous
    // effect.
    Mix_Volume(channel, muted_ ? 0 : MixVolume(volume * effectsVolume_));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        LogWarning(std::string("Audio: cannot play ") + clip + ": " + Mix_GetError());
        return 0;
    }
    // Numbers only grow, so a reused channel never matches an older id.
    startedAt_[channel] = ++plays_;
    return plays_;
}

void MixerAudioDevice::StopEffect(EffectId effect) {
    if (effect == 0) return;
    // Both tests matter: a channel keeps its number after its effect ends, and a newer effect
    // overwrites it.
    for (int c = 0; c < kChannels; ++c)
        if (startedAt_[c] == effect && Mix_Playing(c)) Mix_HaltChannel(c);
}

void MixerAudioDevice::PlayMusic(const std::string& clip, bool loop, float volume) {
    // The old track stops before the new one is looked up, so a missing or unreadable clip leaves
    // silence.
    StopMusic();
    std::string file = FileOf(clip);
    if (file.empty()) return;
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        LogError("Audio: cannot read " + file + ": " + Mix_GetError());
        return;
    }
    musicClipVolume_ = ClampVolume(volume);
    ApplyMusicVolume();
    // -1 repeats without end and 1 plays the track once. After a failure the loaded track stays in
    // music_ until the next StopMusic.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        LogWarning("Audio: cannot play " + clip + ": " + Mix_GetError());
}

void MixerAudioDevice::StopMusic() {
    Mix_HaltMusic();
    Mix_ResumeMusic();  // a pause would otherwise hold the next track
    if (music_) Mix_FreeMusic(music_);
    // With the pointer null, pausing and resuming do nothing and both state queries answer false.
    music_ = nullptr;
}

void MixerAudioDevice::PauseMusic() {
    if (music_) Mix_PauseMusic();
}

void MixerAudioDevice::ResumeMusic() {
    if (music_) Mix_ResumeMusic();
}

bool MixerAudioDevice::musicPaused() const {
    // Mix_PlayingMusic stays true during a pause, so the paused flag is what separates this from
    // musicPlaying; a track that has ended is neither.
    return music_ && Mix_PlayingMusic() && Mix_PausedMusic();
}

void MixerAudioDevice::StopEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioDevice::SetEffectsVolume(float volume) {
    // Read when an effect starts; channels already sounding keep their volume.
    effectsVolume_ = ClampVolume(volume);
}

void MixerAudioDevice::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    ApplyMusicVolume();
}

void MixerAudioDevice::SetMuted(bool muted) {
    // The flag is set first because ApplyMusicVolume reads it. Unmuting restores the music from
    // its stored volumes, while effects silenced here stay silent to their end; each new effect
    // sets its channel's volume again.
    muted_ = muted;
    ApplyMusicVolume();
    if (muted) Mix_Volume(-1, 0);  // effects already sounding fall silent too
}

bool MixerAudioDevice::musicPlaying() const {
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioDevice::ApplyMusicVolume() {
    // Clip volume 0.5 under music volume 0.5 gives 0.25, mixer step 32.
    Mix_VolumeMusic(muted_ ? 0 : MixVolume(musicClipVolume_ * musicVolume_));
}

}  // namespace engine
