/*
 * Checks which clips MusicManager picks and how long its effect players live. Play requests are
 * only carried out in a later frame, so the tests first make their calls, then advance the engine
 * and read the device.
 */
#include "game/framework/MusicManager.h"

#include <gtest/gtest.h>

#include "tests/game/framework/audio/AudioFixture.h"

namespace {

class MusicManagerTest : public audio_fixture::AudioTestBase {
protected:
    std::map<std::string, double> Clips() const override {
        std::map<std::string, double> clips = {
            {"sounds/bgm", 4}, {"sounds/move_1", 0.1}, {"sounds/move_2", 0.1}};
        for (int i = 1; i <= 10; ++i) clips["sounds/collect_" + std::to_string(i)] = 0.1;
        return clips;
    }
    // Counts components on the shared sound object, one for each live effect player.
    static int SoundPlayers() {
        return engine::Engine::Get().Find("soundObject")->ComponentCount();
    }
};

TEST_F(MusicManagerTest, MoveSoundsAlternateAndCollectSoundsClimbToTen) {
    MusicManager& music = MusicManager::Instance();
    for (int i = 0; i < 3; ++i) music.PlayMove();
    // Eleven collects give clips 1 to 10 and then 10 again, as the climb stops there. After the
    // reset the next one is clip 1.
    for (int i = 0; i < 11; ++i) music.PlayCollect();
    music.ResetCollect();
    music.PlayCollect();
    EXPECT_TRUE(Effects().empty());  // clips arrive in a later frame
    Advance(1.0 / 60);

    std::vector<std::string> heard = {"sounds/move_1", "sounds/move_2", "sounds/move_1"};
    for (int i = 1; i <= 10; ++i) heard.push_back("sounds/collect_" + std::to_string(i));
    heard.insert(heard.end(), {"sounds/collect_10", "sounds/collect_1"});
    EXPECT_EQ(Effects(), heard);
}

TEST_F(MusicManagerTest, PlayedOutEffectPlayersGoAndTheMusicLoops) {
    MusicManager& music = MusicManager::Instance();
    music.PlayBgm("sounds/bgm");
    music.PlayMove();
    music.PlaySound("sounds/absent");
    Advance(2.0 / 60);
    // The absent clip leaves no player behind, so only the move sound counts.
    EXPECT_EQ(SoundPlayers(), 1);
    EXPECT_EQ(device->music(), "sounds/bgm");
    EXPECT_TRUE(device->played().front().loop);

    // Longer than the 0.1 s move clip, so its player has been removed.
    Advance(0.2);
    EXPECT_EQ(SoundPlayers(), 0);
    music.soundEnabled = false;
    music.PlayMove();
    Advance(2.0 / 60);
    EXPECT_EQ(Effects(), std::vector<std::string>{"sounds/move_1"});
    music.StopBgm();
    EXPECT_EQ(device->music(), "");
}

}  // namespace
