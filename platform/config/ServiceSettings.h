#pragma once
// The identifiers the build hands to the phone's services besides the
// advertising ones, in one place: the attribution service's app token,
// environment and event tokens, the support address, and the store page.
// None of them is ever written to the log.

#include <array>
#include <string_view>

namespace platform {

struct ServiceSettings {
    // The attribution service's token for this app and the environment it reports to.
    std::string_view attributionAppToken = "q4n8grid2w7z";
    std::string_view attributionEnvironment = "production";
    // The event tokens of the total-win milestones 10, 20, 50, 120, 250 and 500.
    std::array<std::string_view, 6> totalWinTokens{"t7q2m1", "h4k8x3", "p9w5c2",
                                                   "z3n6v8", "b2r7j5", "m8d1s4"};
    // The second win tracker's tokens, for the same six counts.
    std::array<std::string_view, 6> winCountTokens{"e5y3u9", "g1c6f2", "w8a4l7",
                                                   "r6t9k1", "x2h5n3", "j9b3q6"};
    // Where the feedback and support e-mails go.
    std::string_view supportAddress = "support@numgrid.example.com";
    // The store's page of an application, to which the application's identifier is appended.
    std::string_view storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
    std::string_view applicationId = "com.example.numgrid";

    // The record of this build.
    static const ServiceSettings& Get();
};

}  // namespace platform
