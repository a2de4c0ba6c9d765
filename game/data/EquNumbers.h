#pragma once
// The numbers of one equation of a saved board: a op b = c uses the first
// three, a op b op c = d all four.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Save {

struct EquNumbers {
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    int32_t last = 0;

    EquNumbers() = default;
    EquNumbers(int32_t first, int32_t second, int32_t third, int32_t last)
        : first(first), second(second), third(third), last(last) {}

    friend bool operator==(const EquNumbers&, const EquNumbers&) = default;
};

void to_json(nlohmann::json& j, const EquNumbers& e);
// Reads the four numbers by name; an absent one stays 0.
void from_json(const nlohmann::json& j, EquNumbers& e);

}  // namespace Save
