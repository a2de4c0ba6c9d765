#pragma once
// The chest flags of one calendar month: the chest at 10 completed days, the
// one at 20, and the whole month. Only (0,0,0), (1,0,0), (1,1,0) and (1,1,1)
// are ever set by the game.

#include <nlohmann/json.hpp>

struct ChestFlags {
    int x = 0;  // the 10-day chest was reached
    int y = 0;  // the 20-day chest was reached
    int z = 0;  // every day of the month was completed

    friend bool operator==(const ChestFlags&, const ChestFlags&) = default;
};

// Stored as {"x": 1, "y": 0, "z": 0}; an absent member reads 0.
void to_json(nlohmann::json& j, const ChestFlags& f);
// As ReadChestFlags, whatever it answers.
void from_json(const nlohmann::json& j, ChestFlags& f);
// Reads the flags; false when `j` is not such a record or one of its members
// is not a whole number of an int (1e10, "1"), which then reads 0.
bool ReadChestFlags(const nlohmann::json& j, ChestFlags& f);
