/*
 * Checks which environment variable names the desktop's locale: LC_ALL, then LC_MESSAGES, then
 * LANG, with an empty one passed over like an unset one. Each case rewrites all three for the
 * whole process. The test therefore saves their values first and restores them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/DesktopDeviceBridge.h"

namespace {

TEST(DesktopDeviceBridgeTest, LocaleComesFromTheFirstSetVariable) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "de_DE.UTF-8"},
        {"", "fr_FR.UTF-8", "pt_BR.UTF-8", "fr_FR.UTF-8"},
        {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR.UTF-8"},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    // The flag tells a variable that was unset from one set to nothing, which the saved string
    // alone could not.
    for (int i = 0; i < 3; ++i)
        if ((had[i] = std::getenv(names[i]) != nullptr)) saved[i] = std::getenv(names[i]);

    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        EXPECT_EQ(platform::DesktopDeviceBridge().LocaleName(), c.expected);
    }
    for (int i = 0; i < 3; ++i)
        had[i] ? ::setenv(names[i], saved[i].c_str(), 1) : ::unsetenv(names[i]);
}

}  // namespace
