#pragma once
// The version of the native-advertisement layer.

namespace ConfigUtility {

struct Version {
    static constexpr const char* Build = "2.0";
    static constexpr const char* IosVersion = "3.4.8";
};

}  // namespace ConfigUtility
