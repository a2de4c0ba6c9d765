// Only https: and mailto: addresses reach the desktop's handler, each as one
// argument.
#include <gtest/gtest.h>

#include "platform/device/UrlOpener.h"

using platform::UrlOpener;

TEST(UrlOpenerTest, OnlyHttpsAndMailtoAreOpenedAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Takes the place of starting a program. The launcher is shared by the whole process and
    // refers to the local list, so it has to be taken out again before the test ends.
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/privacy?a=1;b", true},
        {"HTTPS://example.com", true},
        {"mailto:help@example.com?subject=Hi", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/\n--help", false},
        {"; rm -rf ~", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
        if (c.opens)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        else
            EXPECT_TRUE(launched.empty());
    }
    UrlOpener::SetLauncher(nullptr);
}

TEST(UrlOpenerTest, MailtoEncodesSubjectAndBody) {
    // A space becomes %20, not a plus sign, and &, = and the line break are encoded so that they
    // cannot end the body early.
    EXPECT_EQ(UrlOpener::Mailto("help@example.com", "Numgrid feedback", "a&b=c\nd"),
              "mailto:help@example.com?subject=Numgrid%20feedback&body=a%26b%3Dc%0Ad");
    // The address keeps its @, and empty texts still leave their keys in place.
    EXPECT_EQ(UrlOpener::Mailto("a b@x.com", "", ""), "mailto:a%20b@x.com?subject=&body=");
}
