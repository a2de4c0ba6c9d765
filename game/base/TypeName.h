#pragma once
// The full name of a type with its namespaces joined by dots, as scene
// objects made for singletons are named: "Adaptive.AdaptiveMgr", "DeskMgr".

#include <string>
#include <string_view>

template <typename T>
std::string FullTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = Adaptive::AdaptiveMgr; ...]"
    size_t start = f.find("T = ");
    if (start == std::string_view::npos) return "Unknown";
    start += 4;
    size_t end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    std::string name;
    name.reserve(full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += full[i];
        }
    }
    return name;
}
