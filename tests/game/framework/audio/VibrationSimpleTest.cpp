/*
 * Checks the path from VibrationSimple to the current platform vibrator. The normal and right
 * pulses obey the VibrationEnabled switch and take their length and strength from the device
 * brand, while the static Vibrate() sends raw values after checking their range. A fake phone,
 * installed as the current vibrator, records the pulses or throws on demand.
 */
#include "game/framework/VibrationSimple.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/device/DesktopVibrator.h"
#include "tests/support/World.h"

namespace {

using Pulse = platform::DesktopVibrator::Pulse;

// A phone of a chosen maker that keeps its pulses where the test can see them.
class PhoneVibrator : public platform::Vibrator {
public:
    // The list is borrowed, not owned: the test keeps it and must not let it go while the phone
    // can still pulse.
    PhoneVibrator(std::string brand, std::vector<Pulse>* pulses, bool broken = false)
        : brand_(std::move(brand)), pulses_(pulses), broken_(broken) {}
    std::string Brand() const override { return brand_; }
    void Vibrate(std::int64_t ms, int amplitude) override {
        if (broken_) throw std::runtime_error("no vibrator service");
        pulses_->push_back({ms, amplitude});
    }

private:
    std::string brand_;
    std::vector<Pulse>* pulses_;
    bool broken_;
};

class VibrationSimpleTest : public numgrid_test::GameWorld {
protected:
    void UsePhone(const std::string& brand, bool broken = false) {
        platform::Vibrator::SetCurrent(std::make_unique<PhoneVibrator>(brand, &pulses, broken));
    }
    std::vector<Pulse> pulses;
};

TEST_F(VibrationSimpleTest, PulsesTakeTheStrengthsOfTheMakerFromTheFirstFrame) {
    struct Case {
        std::string brand;
        Pulse normal, right;
    };
    // The brand is matched with its case: "google" gets 13 ms pulses at 132 and 173, but "Google"
    // and an empty brand get the common 49 and 90 ms at 255, the same as "samsung".
    for (const Case& c :
         {Case{"google", {13, 132}, {13, 173}}, Case{"samsung", {49, 255}, {90, 255}},
          Case{"Google", {49, 255}, {90, 255}}, Case{"", {49, 255}, {90, 255}}}) {
        SCOPED_TRACE(c.brand);
        // Order matters here: reset the engine, install the phone, then ask for the instance, so
        // that each case starts with its own brand.
        engine::Engine::ResetForTests();
        pulses.clear();
        UsePhone(c.brand);
        engine::LogCapture log;
        VibrationSimple& vibration = VibrationSimple::Instance();
        vibration.VibrationEnabled = true;
        vibration.NormalVibration();  // before any frame has run
        vibration.RightVibration();
        EXPECT_EQ(pulses, (std::vector<Pulse>{c.normal, c.right}));
        EXPECT_TRUE(log.Has("device brand " + c.brand));
    }
}

TEST_F(VibrationSimpleTest, TheDesktopRecordsAndLogsTheCommonPulses) {
    // With none set, Current() supplies the desktop vibrator; the reference cast below would throw
    // for another type.
    platform::Vibrator::SetCurrent(nullptr);
    engine::LogCapture log;
    VibrationSimple& vibration = VibrationSimple::Instance();
    vibration.VibrationEnabled = true;
    vibration.NormalVibration();
    auto& desktop = dynamic_cast<platform::DesktopVibrator&>(platform::Vibrator::Current());
    EXPECT_EQ(desktop.Pulses(), (std::vector<Pulse>{{49, 255}}));
    EXPECT_TRUE(log.Has("device brand desktop"));
    EXPECT_TRUE(log.Has("vibrate 49 ms at 255"));
}

TEST_F(VibrationSimpleTest, NothingPulsesWhileVibrationIsOff) {
    UsePhone("google");
    VibrationSimple& vibration = VibrationSimple::Instance();
    // The switch is not touched in this test, so it also pins down that vibration starts switched
    // off.
    vibration.NormalVibration();
    vibration.RightVibration();
    EXPECT_TRUE(pulses.empty());
}

TEST_F(VibrationSimpleTest, RawValuesAreSkippedOrHeldToWhatTheDeviceAccepts) {
    struct Case {
        std::int64_t ms;
        int amplitude;
        std::vector<Pulse> sent;
    };
    UsePhone("google");
    // Lengths of 0 or less send nothing. Strengths are held to 1 to 255: 0 and -40 become 1, and
    // 256 becomes 255.
    for (const Case& c :
         {Case{0, 100, {}}, Case{-5, 100, {}}, Case{1, 0, {{1, 1}}}, Case{30, -40, {{30, 1}}},
          Case{30, 256, {{30, 255}}}, Case{30, 255, {{30, 255}}}, Case{5000, 1, {{5000, 1}}}}) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms at " + std::to_string(c.amplitude));
        pulses.clear();
        // The raw call does not consult VibrationEnabled, which is still off here.
        VibrationSimple::Vibrate(c.ms, c.amplitude);
        EXPECT_EQ(pulses, c.sent);
    }
}

TEST_F(VibrationSimpleTest, AFailingVibratorIsLoggedAndNeverReachesTheCaller) {
    UsePhone("google", /*broken=*/true);
    engine::LogCapture log;
    // The phone's exception is caught inside Vibrate(), and its text ends up in the log line.
    EXPECT_NO_THROW(VibrationSimple::Vibrate(13, 132));
    EXPECT_TRUE(log.Has("vibration failed: no vibrator service"));
}

}  // namespace
