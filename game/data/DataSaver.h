#pragma once
// Writes key-value pairs into a save file a few per frame, so that many small
// writes never hold up one frame: `AddDataToSaveQueue` queues a pair, each
// frame writes at most `numberOfItemsToProcessEachFrame` of them, and
// `SaveData` writes one at once. The file is the game's own "DataSaver.json"
// in the user data folder (the phone's legacy file is never written).

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/base/SingletonMono.h"

class DataSaver : public SingletonMono<DataSaver> {
public:
    static constexpr std::string_view kFile = "DataSaver.json";

    // How many queued pairs a frame writes.
    int numberOfItemsToProcessEachFrame = 1;

    // Queues a pair for a later frame (a key queued twice is written twice, in order).
    void AddDataToSaveQueue(std::string key, nlohmann::json value);
    // Writes one pair at once.
    void SaveData(std::string_view key, const nlohmann::json& value);
    // Pairs still waiting.
    size_t Pending() const { return queue_.size(); }

protected:
    void OnUpdate() override;

private:
    std::deque<std::pair<std::string, nlohmann::json>> queue_;
};
