/*
 * Checks the two outputs behind AudioDevice: the recording one by its list of what it was asked to
 * play, the SDL_mixer one by what the mixer itself reports. The recording tests need neither files
 * nor a sound output. The mixer tests play a tone that their fixture writes into a temporary asset
 * root. The chosen device and the asset root are shared by the whole process, so the tests that
 * change them set them back.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/UserData.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

TEST(NullAudioDeviceTest, RecordsEffectsAndMusicAsTheyWouldSound) {
    NullAudioDevice audio;
    audio.SetEffectsVolume(0.5f);
    audio.PlayEffect("Audio/click");
    // The call's own volume multiplies the effects volume: 0.5 * 0.5 is recorded as 0.25, the call
    // before it as 0.5.
    audio.PlayEffect("Audio/click", 0.5f);
    audio.PlayMusic("Audio/bgm");
    audio.PlayMusic("Audio/win", false, 2);  // clamped to 1
    audio.SetMuted(true);
    // A muted effect is still recorded, at volume 0, which makes the fifth entry below.
    audio.PlayEffect("Audio/click");
    audio.SetMuted(false);
    audio.SetMusicVolume(std::nanf(""));  // nonsense counts as silence

    struct Expect {
        const char* clip;
        bool music, loop;
        float volume;
    };
    // Both tracks are expected at 1 because the effects volume of 0.5 doesn't touch the music.
    const Expect expected[] = {{"Audio/click", false, false, 0.5f},
                               {"Audio/click", false, false, 0.25f},
                               {"Audio/bgm", true, true, 1},
                               {"Audio/win", true, false, 1},
                               {"Audio/click", false, false, 0}};
    // Must stop the test on a mismatch, as the loop indexes played() by the expected count.
    ASSERT_EQ(audio.played().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& p = audio.played()[i];
        EXPECT_EQ(p.clip, expected[i].clip) << i;
        EXPECT_EQ(p.music, expected[i].music) << i;
        EXPECT_EQ(p.loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(p.volume, expected[i].volume) << i;
    }
    EXPECT_EQ(audio.music(), "Audio/win");  // the later track replaced the first
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0);
    audio.StopMusic();
    EXPECT_FALSE(audio.musicPlaying());
}

TEST(NullAudioDeviceTest, StopsOneEffectAndPausesTheMusic) {
    NullAudioDevice audio;
    EffectId a = audio.PlayEffect("Audio/click");
    EffectId b = audio.PlayEffect("Audio/click");
    EXPECT_NE(a, b);
    audio.StopEffect(a);
    // Both effects play the same clip, so this shows that stopping goes by id and not by name.
    EXPECT_EQ(audio.sounding(), std::vector<EffectId>{b});
    audio.PauseMusic();  // nothing to pause
    EXPECT_FALSE(audio.musicPaused());
    audio.PlayMusic("Audio/bgm");
    audio.PauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_FALSE(audio.musicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.music(), "Audio/bgm");
}

TEST(NullAudioDeviceTest, IsTheDeviceUntilAnotherIsChosen) {
    // With no device chosen, Current() has to be a NullAudioDevice; the count of 1 below also
    // needs its list to be empty here.
    AudioDevice::Use(nullptr);
    auto* null = dynamic_cast<NullAudioDevice*>(&AudioDevice::Current());
    ASSERT_NE(null, nullptr);
    AudioDevice::Current().PlayEffect("Audio/pop");
    EXPECT_EQ(null->played().size(), 1u);
    AudioDevice::Use(nullptr);
}

// A short sine tone as a 16-bit mono WAV file.
void WriteTone(const std::filesystem::path& file, float seconds) {
    const int rate = 22050, n = static_cast<int>(rate * seconds);
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus 2 per sample. Two seconds
    // are 44100 samples, so 88200 + 36 = 88236.
    put32(o, 36 + n * 2);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, n * 2);
    // The step of 0.2 radians gives about 702 Hz at this rate. Samples pass through int16_t first,
    // since converting a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < n; ++i)
        put16(o, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.2))));
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede Open(). The 0 keeps a driver already set in the environment, so "dummy"
        // is only the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card in tests
        root = UserData::Folder() / "audio-fixture";
        std::filesystem::create_directories(root / "Resources" / "Audio");
        // Two seconds, so that the tone is still sounding when a test counts the busy channels.
        WriteTone(root / "Resources" / "Audio" / "tone.wav", 2);
        AssetPaths::SetRoot(root);
        audio = MixerAudioDevice::Open();
    }
    void TearDown() override {
        // The device goes before the root and the files its clips came from.
        audio.reset();
        AssetPaths::SetRoot({});
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    // Null when no output could be opened, so each test asserts it before use.
    std::unique_ptr<MixerAudioDevice> audio;
};

TEST_F(MixerAudioDeviceTest, ManyEffectsShareTheChannelsAndMusicKeepsPlaying) {
    ASSERT_NE(audio, nullptr) << "no audio output, even the dummy one";
    for (int i = 0; i < 3 * MixerAudioDevice::kChannels; ++i) audio->PlayEffect("Audio/tone");
    EXPECT_EQ(Mix_Playing(-1), MixerAudioDevice::kChannels);  // the oldest gave way each time
    audio->PlayMusic("Audio/tone", true);
    EXPECT_TRUE(audio->musicPlaying());
    audio->SetMuted(true);
    EXPECT_TRUE(audio->musicPlaying());  // muted, not stopped
    // Passing -1 reads the music volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->SetMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio->StopMusic();
    EXPECT_FALSE(audio->musicPlaying());
    audio->StopEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioDeviceTest, OneEffectStopsAloneAndPausedMusicGoesOn) {
    ASSERT_NE(audio, nullptr);
    EffectId first = audio->PlayEffect("Audio/tone");
    EffectId second = audio->PlayEffect("Audio/tone");
    // 0 is the id of an effect that didn't start, as the missing clip below shows.
    ASSERT_NE(first, 0u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->StopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->StopEffect(first);  // already silent: the other plays on
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->StopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio->PlayEffect("Audio/none"), 0u);

    audio->PlayMusic("Audio/tone", true);
    audio->PauseMusic();
    EXPECT_TRUE(audio->musicPaused());
    EXPECT_FALSE(audio->musicPlaying());
    audio->ResumeMusic();
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_TRUE(audio->musicPlaying());
    audio->PauseMusic();
    audio->StopMusic();
    audio->PlayMusic("Audio/tone", true);  // a new track is not held by the old pause
    EXPECT_TRUE(audio->musicPlaying());
    audio->StopMusic();
}

TEST_F(MixerAudioDeviceTest, MissingClipIsLoggedOnceAndSkipped) {
    ASSERT_NE(audio, nullptr);
    LogCapture log;
    audio->PlayEffect("Audio/none");
    audio->PlayEffect("Audio/none");
    audio->PlayMusic("Audio/none");
    // Three requests, two as effect and one as music, share one log line. The test above asks for
    // the same missing clip, so the count also relies on that memory not carrying over between
    // tests.
    EXPECT_EQ(log.Count("Audio: no clip \"Audio/none\""), 1);
    EXPECT_FALSE(audio->musicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace engine::testing
