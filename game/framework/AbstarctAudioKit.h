#pragma once
// A generic audio kit: effects played over each other on a small set of
// players, and one music player, all on the scene object "AudioKit" that
// lives for the whole run. Clips are named by resource path ("Audio/Put")
// and kept once found; a path with no clip is remembered as missing and
// plays nothing from then on.
//
//   class AudioManager : public Brakit::Audio::AbstarctAudioKit<AudioManager> { ... };
//   AudioManager::I().PlaySfx("Audio/Put");
//
// The players sit on the engine's audio device, which sounds effects and
// one music track by clip path; a player knows its clip's length, so it
// can tell when its effect has played out.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/base/GlobalObjects.h"
#include "game/base/TypeName.h"

namespace Brakit::Audio {

// A sound found among the resources.
struct AudioClip {
    std::string path;            // the resource path it was asked for ("Audio/Put")
    std::filesystem::path file;  // the WAV or OGG file behind it
    double length = 0;           // seconds; a file whose length cannot be read counts as 1 s
};

// The length in seconds of a WAV or Ogg Vorbis file; 0 when it cannot be read.
double ClipLength(const std::filesystem::path& file);

}  // namespace Brakit::Audio

namespace engine {

// Audio clips load through Resources like any other asset; a miss is
// logged as "missing resource <path>".
template <>
struct ResourceLoader<Brakit::Audio::AudioClip> {
    static std::shared_ptr<const Brakit::Audio::AudioClip> Load(std::string_view path);
};

}  // namespace engine

namespace Brakit::Audio {

// One player of sounds: an effect player sounds its clip once over the
// others, the music player holds the one music track.
class AudioPlayer : public engine::Component {
public:
    explicit AudioPlayer(bool music = false) : music_(music) {}

    std::shared_ptr<const AudioClip> clip;  // null plays nothing
    bool loop = false;                      // the music player only
    float volume = 1;

    // Starts the clip from its beginning; with no clip, stops.
    void Play();
    // Silences what this player sounds (its one effect, or the music); the
    // player is free at once.
    void Stop();
    // Holds the music where it is, until UnPause goes on from there; for an
    // effect the same as Stop.
    void Pause();
    // Goes on with paused music; nothing otherwise.
    void UnPause();

    // Sounding now: started, neither stopped nor paused, and not yet played out.
    bool isPlaying() const;
    // Music held by Pause.
    bool isPaused() const { return paused_; }
    bool isMusic() const { return music_; }
    // When this player last started, in the order of every start; 0 before.
    std::uint64_t startOrder() const { return startOrder_; }

protected:
    // The music player takes its track with it.
    void OnDestroy() override;

private:
    bool music_;
    bool playing_ = false;
    bool paused_ = false;
    engine::EffectId effect_ = 0;  // the effect this player started last
    double endsAt_ = 0;            // when the clip plays out; while paused, the time left
    std::uint64_t startOrder_ = 0;
};

template <typename T>
class AbstarctAudioKit {
public:
    // At most this many effects sound at once, as many as the device has
    // channels; a further one takes the player that started longest ago.
    static constexpr size_t kMaxSfxSources = 16;

    // The kit, made on first use. Its scene object is made again if it was
    // destroyed (a test's fresh engine).
    static T& I() {
        if (!instance_) {
            instance_.reset(new T());
            GlobalObjects::Add(FullTypeName<T>(), &AbstarctAudioKit::ResetForTests);
        }
        instance_->EnsureObject();
        return *instance_;
    }
    // Drops the kit so the next use makes a fresh one (tests).
    static void ResetForTests() { instance_.reset(); }

    virtual ~AbstarctAudioKit() = default;

    // Whether effects may sound.
    virtual bool SfxEnabled() const { return true; }

    // Plays the clip at `path` once as an effect; `callback` sees the player
    // before it starts (to set its volume). Skipped while effects are off.
    void PlaySfx(const std::string& path, const std::function<void(AudioPlayer&)>& callback = {}) {
        engine::LogDebug("PlaySfx " + path);
        if (!SfxEnabled()) return;
        EnsureObject();
        std::shared_ptr<const AudioClip> found = GetClip(path);
        if (!found) return;
        AudioPlayer& player = FreeSfxSource();
        player.clip = std::move(found);
        if (callback) callback(player);
        player.Play();
    }

    // Puts the clip at `path` on the music player and starts it over;
    // `callback` sees the player first (to make it loop).
    void PlayBgm(const std::string& path, const std::function<void(AudioPlayer&)>& callback = {}) {
        EnsureObject();
        bgm->clip = GetClip(path);
        if (callback) callback(*bgm);
        bgm->Play();
    }
    // Stops the music player.
    void StopBgm() {
        EnsureObject();
        bgm->Stop();
    }
    // Holds the music where it is; ResumeBgm goes on from there.
    void PauseBgm() {
        EnsureObject();
        bgm->Pause();
    }
    void ResumeBgm() {
        EnsureObject();
        bgm->UnPause();
    }

    // Stops the first sounding effect player holding the clip at `path`;
    // other effects, of that clip too, play on.
    void StopSfx(const std::string& path) {
        EnsureObject();
        for (AudioPlayer* p : sfxSources)
            if (p->isPlaying() && p->clip && p->clip->path == path) {
                p->Stop();
                return;
            }
    }

    // Silences every effect, removes their players and forgets every clip.
    void Clear() {
        engine::AudioDevice::Current().StopEffects();
        for (AudioPlayer* p : sfxSources) engine::Destroy(p);
        sfxSources.clear();
        clipCache.clear();
    }

    // The clip at `path`, looked up among the resources only the first time;
    // null for a path that holds none.
    std::shared_ptr<const AudioClip> GetClip(const std::string& path) {
        if (auto it = clipCache.find(path); it != clipCache.end()) return it->second;
        std::shared_ptr<const AudioClip> found = engine::Resources::Load<AudioClip>(path);
        clipCache.emplace(path, found);
        return found;
    }

    std::vector<AudioPlayer*> sfxSources;  // the effect players, oldest first
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clipCache;
    engine::Weak<engine::SceneObject> gameObject;  // "AudioKit"
    AudioPlayer* bgm = nullptr;                    // the music player

protected:
    AbstarctAudioKit() = default;
    AbstarctAudioKit(const AbstarctAudioKit&) = delete;
    AbstarctAudioKit& operator=(const AbstarctAudioKit&) = delete;

private:
    // Makes "AudioKit" with its music player (not looping, silent) when it
    // does not exist; players of a destroyed object are forgotten.
    void EnsureObject() {
        if (gameObject) return;
        sfxSources.clear();
        engine::SceneObject* obj = engine::CreateObject("AudioKit");
        obj->SetSurvivesSceneChange(true);
        gameObject = obj;
        bgm = obj->AddComponent<AudioPlayer>(/*music=*/true);
    }

    // A player for one more effect: the first one that is free, else a new
    // one while under the cap, else the one that started longest ago.
    AudioPlayer& FreeSfxSource() {
        for (AudioPlayer* p : sfxSources)
            if (!p->isPlaying()) return *p;
        if (sfxSources.size() < kMaxSfxSources) {
            sfxSources.push_back(gameObject->AddComponent<AudioPlayer>());
            return *sfxSources.back();
        }
        AudioPlayer* oldest = sfxSources.front();
        for (AudioPlayer* p : sfxSources)
            if (p->startOrder() < oldest->startOrder()) oldest = p;
        oldest->Stop();
        return *oldest;
    }

    static inline std::unique_ptr<T> instance_;
};

}  // namespace Brakit::Audio
