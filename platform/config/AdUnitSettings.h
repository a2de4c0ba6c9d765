#pragma once
// The advertising identifiers the build ships with, in one place: the
// maker's domain, the test devices, and the unit of each advertisement with
// the mediation network and with the second network.

#include <array>
#include <string_view>

namespace platform {

struct AdUnitSettings {
    // The maker's domain, handed to the configuration utility at start-up.
    std::string_view domain = "numgrid.example.com";
    // Devices that are always served test advertisements.
    std::array<std::string_view, 4> testDevices{
        "33BE2250B43518CCDA7DE426D04EE231", "B3EEABB8EE11C2BE770B684D95219ECB",
        "38400000-8cf0-11bd-b23e-10b96e40000d", "00000000-0000-0000-0000-000000000000"};
    // The mediation network's units (16 hexadecimal digits each).
    std::string_view maxbanner = "0000000000000b01";
    std::string_view maxinter = "0000000000000a01";
    std::string_view maxreward = "0000000000000c01";
    // The second network's units.
    std::string_view admobbanner = "ca-app-pub-3940256099942544/6300978111";
    std::string_view admobinter = "ca-app-pub-3940256099942544/1033173712";
    std::string_view admobreward = "ca-app-pub-3940256099942544/5224354917";
    std::string_view admobopen = "ca-app-pub-3940256099942544/9257395921";

    // The record of this build.
    static const AdUnitSettings& Get();
};

}  // namespace platform
