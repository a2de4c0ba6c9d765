#pragma once
// A fixture assets folder of short silent clips, a silent recording audio
// device, and a fresh engine, player record and audio kit for each test.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "tests/support/World.h"

namespace audio_fixture {

// Writes a silent 16-bit mono WAV file of `seconds` at 8 kHz.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    std::filesystem::create_directories(file.parent_path());
    auto dataBytes = static_cast<std::uint32_t>(seconds * 8000) * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(8000);
    u32(16000);  // bytes per second
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class AudioTestBase : public numgrid_test::GameWorld {
protected:
    // The clips of the fixture folder, by resource path, with their lengths.
    virtual std::map<std::string, double> Clips() const = 0;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("numgrid-audio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        for (const auto& [path, seconds] : Clips())
            WriteWav(root / "Resources" / (path + ".wav"), seconds);
        std::filesystem::create_directories(root / "Resources");
        auto made = std::make_unique<engine::NullAudioDevice>();
        device = made.get();
        engine::AudioDevice::Use(std::move(made));
        GameWorld::SetUp();
    }
    std::filesystem::path AssetRoot() const override { return root; }

    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
        std::filesystem::remove_all(root);
    }

    // Runs frames of 1/60 s for about `seconds`.
    static void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine::Engine::Get().Tick(1.0f / 60);
    }

    // The clips played as effects, in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& p : device->played())
            if (!p.music) out.push_back(p.clip);
        return out;
    }
    // How many times music was started.
    int MusicStarts() const {
        int n = 0;
        for (const auto& p : device->played()) n += p.music;
        return n;
    }

    std::filesystem::path root;
    engine::NullAudioDevice* device = nullptr;
};

}  // namespace audio_fixture
