/*
 * Plays sounds through AudioManager into a recording device and checks what the device heard,
 * which players are in use and what the log says. Time passes only through Advance(), so whether a
 * clip is still sounding follows from the clip lengths the fixture declares. Effects share a
 * capped set of players in sfxSources, while music runs on a separate source, bgm. The last two
 * tests need no audio kit: they measure files directly, first handmade ones and then the game's
 * own sounds.
 */
#include "game/framework/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/framework/audio/AudioFixture.h"

namespace {

using AudioTypeDefine::eAudioType;

class AudioManagerTest : public audio_fixture::AudioTestBase {
protected:
    std::map<std::string, double> Clips() const override {
        // These lengths drive the timing in the tests, so changing one means checking the
        // Advance() calls again. Audio/Coins is absent, which the missing-clip test depends on.
        return {{"Audio/BGM", 8},    {"Audio/Get", 0.5}, {"Audio/Put", 0.5}, {"Audio/Right", 0.5},
                {"Audio/Hint", 0.5}, {"Audio/Pop", 0.1}, {"Audio/Win", 1}};
    }
    std::string ClipOf(size_t player) const {
        // Players are counted from 0 in the order they were made; at() throws when there is no
        // player at that index.
        return AudioManager::I().sfxSources.at(player)->clip->path;
    }
};

TEST_F(AudioManagerTest, EffectsHeardAtOnceGetAPlayerEachAndFinishedPlayersAreReused) {
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Get);
    audio.PlayAudio(eAudioType::Put);
    audio.PlayAudio(eAudioType::Right);
    EXPECT_EQ(audio.sfxSources.size(), 3u);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"Audio/Get", "Audio/Put", "Audio/Right"}));

    Advance(0.3);
    audio.PlayMoveAudio();  // all three still sounding
    EXPECT_EQ(audio.sfxSources.size(), 4u);

    // Now 0.9 s have passed since the first three effects began, so those 0.5 s clips are over.
    // Hint goes to the first free player, index 0, and the count stays at 4.
    Advance(0.6);
    audio.PlayAudio(eAudioType::Hint);
    EXPECT_EQ(audio.sfxSources.size(), 4u);
    EXPECT_EQ(ClipOf(0), "Audio/Hint");
    EXPECT_EQ(Effects().back(), "Audio/Hint");
    EXPECT_EQ(engine::Engine::Get().Find("AudioKit"), audio.gameObject.Get());
}

TEST_F(AudioManagerTest, AtTheCapTheEffectThatStartedLongestAgoGivesWay) {
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Pop);  // player 0, over soonest
    // Fifteen 1 s clips fill players 1 to 15, which brings the count to the cap of 16.
    for (int i = 1; i < 16; ++i) audio.PlayAudio(eAudioType::Win);
    // After 0.2 s the 0.1 s Pop is over while the fifteen Win clips have about 0.8 s left, so
    // player 0 is the free one.
    Advance(0.2);
    audio.PlayAudio(eAudioType::Win);  // player 0 again, now the newest
    ASSERT_EQ(audio.sfxSources.size(), 16u);

    // With the 16 players busy, one must be cut off. Player 0 was restarted a moment ago, so the
    // longest running is player 1. Choosing by index alone would wrongly take player 0.
    audio.PlayAudio(eAudioType::Hint);
    EXPECT_EQ(audio.sfxSources.size(), 16u);
    EXPECT_EQ(ClipOf(1), "Audio/Hint");
    EXPECT_EQ(ClipOf(0), "Audio/Win");
    // 1 Pop + 15 Win + 1 Win + 1 Hint = 18 effects started on 16 players.
    EXPECT_EQ(Effects().size(), 18u);
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsButNotTheMusic) {
    engine::LogCapture log;
    DataMgr::Instance().SoundEnable = false;
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Put);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(audio.sfxSources.empty());
    // The request is logged even with sound off, so this log line does not prove that anything was
    // heard.
    EXPECT_TRUE(log.Has("PlaySfx Audio/Put"));

    audio.PlayBgm();
    EXPECT_EQ(device->music(), "Audio/BGM");
    DataMgr::Instance().SoundEnable = true;
    audio.PlayAudio(eAudioType::Put);
    EXPECT_EQ(Effects(), std::vector<std::string>{"Audio/Put"});
}

TEST_F(AudioManagerTest, TheMusicSwitchStartsTheLoopOnceAndStartsItOverAfterAStop) {
    ConnectMusicToPlayerRecord();
    DataMgr& data = DataMgr::Instance();
    data.MusicEnable(true);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].clip, "Audio/BGM");
    EXPECT_TRUE(device->played()[0].music);
    EXPECT_TRUE(device->played()[0].loop);
    EXPECT_TRUE(AudioManager::I().IsBgmPlaying);

    Advance(9);  // past the clip's length: it loops on
    // Switching on what is already on must not restart the loop, so the count of starts stays at
    // 1.
    data.MusicEnable(true);
    EXPECT_EQ(MusicStarts(), 1);
    EXPECT_TRUE(AudioManager::I().bgm->isPlaying());

    data.MusicEnable(false);
    EXPECT_EQ(device->music(), "");
    EXPECT_FALSE(AudioManager::I().IsBgmPlaying);
    // A repeated off changes nothing; the following on is a real change and gives the second
    // start.
    data.MusicEnable(false);
    data.MusicEnable(true);
    EXPECT_EQ(MusicStarts(), 2);
    EXPECT_EQ(device->music(), "Audio/BGM");
}

TEST_F(AudioManagerTest, StopSfxSilencesOneEffectAndTheOthersPlayOn) {
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Get);
    audio.PlayAudio(eAudioType::Put);
    audio.PlayAudio(eAudioType::Get);
    // The ids come in starting order: before[0] is the first Get, before[1] is Put and before[2]
    // is the second Get.
    const std::vector<engine::EffectId> before = device->sounding();
    ASSERT_EQ(before.size(), 3u);

    audio.StopSfx("Audio/Get");  // the first player of that clip
    EXPECT_EQ(device->sounding(), (std::vector<engine::EffectId>{before[1], before[2]}));
    EXPECT_FALSE(audio.sfxSources[0]->isPlaying());
    EXPECT_TRUE(audio.sfxSources[2]->isPlaying());
    audio.StopSfx("Audio/Win");  // not sounding: nothing
    EXPECT_EQ(device->sounding().size(), 2u);

    // At the cap the effect that gives way is silenced too.
    for (int i = 0; i < 16; ++i) audio.PlayAudio(eAudioType::Win);
    // Two effects were still sounding and player 0 was free. The first 14 Win clips take that
    // player and 13 new ones, reaching 16; the last two each displace an effect. If a displaced
    // effect were left sounding, the device would report 18.
    EXPECT_EQ(device->sounding().size(), AudioManager::kMaxSfxSources);
}

TEST_F(AudioManagerTest, PausedMusicHoldsItsPlaceAndGoesOnWhenResumed) {
    AudioManager& audio = AudioManager::I();
    audio.PlayBgm("Audio/BGM");  // 8 s, not looping
    Advance(2);
    audio.PauseBgm();
    EXPECT_TRUE(device->musicPaused());
    EXPECT_FALSE(audio.bgm->isPlaying());
    EXPECT_TRUE(audio.bgm->isPaused());

    Advance(10);  // paused time does not count
    audio.ResumeBgm();
    EXPECT_FALSE(device->musicPaused());
    EXPECT_EQ(device->music(), "Audio/BGM");
    EXPECT_EQ(MusicStarts(), 1);  // went on; not started over
    // 2 s before the pause plus 5 s now make 7 of the 8 s, so the clip still plays. The next 1.5 s
    // bring it to 8.5 s, past its end.
    Advance(5);
    EXPECT_TRUE(audio.bgm->isPlaying());
    Advance(1.5);
    EXPECT_FALSE(audio.bgm->isPlaying());

    // A stop ends a pause; resuming then brings nothing back.
    audio.PlayBgm("Audio/BGM");
    audio.PauseBgm();
    audio.StopBgm();
    audio.ResumeBgm();
    EXPECT_FALSE(audio.bgm->isPlaying());
    EXPECT_EQ(device->music(), "");
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothingAndIsLookedUpOnce) {
    engine::LogCapture log;
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Coins);
    audio.PlayAudio(eAudioType::Coins);
    // The value 30 has no sound assigned; it is logged by number and must not reach the device.
    audio.PlayAudio(static_cast<eAudioType>(30));
    EXPECT_TRUE(device->played().empty());
    EXPECT_TRUE(audio.sfxSources.empty());
    // Remembered as missing: the resources are not searched again.
    ASSERT_TRUE(audio.clipCache.contains("Audio/Coins"));
    // The null entry is what marks the clip as missing. It lets the second play skip the search,
    // which is why the log has one line for two plays.
    EXPECT_EQ(audio.clipCache.at("Audio/Coins"), nullptr);
    EXPECT_EQ(log.Count("missing resource Audio/Coins"), 1);
    EXPECT_TRUE(log.Has("no sound 30"));

    audio.PlayBgm("Audio/Nothing");
    EXPECT_EQ(MusicStarts(), 0);
    EXPECT_FALSE(audio.bgm->isPlaying());
}

TEST_F(AudioManagerTest, TheKitOutlivesSceneChangesAndClearStartsItsPlayersOver) {
    AudioManager& audio = AudioManager::I();
    audio.PlayAudio(eAudioType::Get);
    audio.PlayAudio(eAudioType::Put);
    engine::Engine::Get().DestroySceneObjects();
    Advance(0.1);
    ASSERT_TRUE(audio.gameObject);
    EXPECT_EQ(audio.sfxSources.size(), 2u);

    // Both the players and the remembered clips go, so the next effect makes player 0 again and
    // the size is 1, not 3.
    audio.Clear();
    EXPECT_TRUE(audio.sfxSources.empty());
    EXPECT_TRUE(audio.clipCache.empty());
    audio.PlayAudio(eAudioType::Get);
    EXPECT_EQ(audio.sfxSources.size(), 1u);
}

TEST(ClipLengthTest, ReadsTheLengthOfWavAndOggVorbisFilesAndZeroOtherwise) {
    namespace fs = std::filesystem;
    // The process id keeps test runs in parallel out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("numgrid-cliplength-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    // An Ogg stream: a first page holding the Vorbis identification header
    // (44100 Hz) and a last page at sample 66150.
    std::string ogg = std::string("OggS") + std::string(22, '\0') + '\x01' + '\x1e' + "\x01vorbis" +
                      std::string(4, '\0') + '\x02' + "\x44\xac\x00\x00" + std::string(14, '\0');
    ogg += std::string("OggS") + '\0' + '\x04' + "\x66\x02\x01\x00\x00\x00\x00\x00" +
           std::string(13, '\0');
    // 0.25 s at 8000 samples of 2 bytes is 4000 bytes of sound; at 16000 bytes per second that
    // reads back as 0.25 s.
    audio_fixture::WriteWav(dir / "quarter.wav", 0.25);
    std::string wav = *engine::AssetPaths::ReadFile(dir / "quarter.wav");

    struct Case {
        fs::path file;
        double seconds;
    };
    // The Ogg length is the last sample position over the rate: 66150 / 44100 = 1.5 s. The cut
    // file ends at byte 30, inside the 44-byte WAV header and before its data chunk. The noise
    // file has the Ogg mark but no Vorbis header. Unreadable and absent files alike give 0, not an
    // error.
    for (const Case& c : {Case{dir / "quarter.wav", 0.25}, Case{write("vorbis.ogg", ogg), 1.5},
                          Case{write("cut.wav", wav.substr(0, 30)), 0},
                          Case{write("noise.ogg", "OggS and nothing"), 0},
                          Case{write("text.wav", "not a sound"), 0}, Case{dir / "absent.wav", 0}}) {
        SCOPED_TRACE(c.file.filename().string());
        EXPECT_DOUBLE_EQ(Brakit::Audio::ClipLength(c.file), c.seconds);
    }
    fs::remove_all(dir);
}

TEST(ShippedSoundsTest, EverySoundNameHasAClipWhoseLengthCanBeRead) {
    // Replaces any root an earlier fixture has set, as this plain test has no SetUp to do it.
    engine::AssetPaths::SetRoot({});
    // Counts from 0, so the sound values must stay without gaps. A new sound without an .ogg file
    // fails here.
    for (int i = 0; i < AudioTypeDefine::kAudioTypeCount; ++i) {
        std::string path = AudioManager::ClipPath(static_cast<eAudioType>(i));
        SCOPED_TRACE(path);
        auto file = engine::AssetPaths::Resource(path, ".ogg");
        // Has to be an ASSERT, since the next check dereferences the optional.
        ASSERT_TRUE(file.has_value());
        EXPECT_GT(Brakit::Audio::ClipLength(*file), 0);
    }
}

}  // namespace
