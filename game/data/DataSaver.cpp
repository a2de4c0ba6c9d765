/*
 * Writes queued pairs in arrival order, a limited number each frame, while `SaveData` goes past
 * the queue.
 */
#include "game/data/DataSaver.h"

#include "engine/save/SaveFiles.h"

void DataSaver::AddDataToSaveQueue(std::string key, nlohmann::json value) {
    queue_.emplace_back(std::move(key), std::move(value));
}

void DataSaver::SaveData(std::string_view key, const nlohmann::json& value) {
    engine::SaveFiles::SaveJson(key, value, kFile);
}

void DataSaver::OnUpdate() {
    for (int i = 0; i < numberOfItemsToProcessEachFrame && !queue_.empty(); ++i) {
        // Moved out first, because the pop destroys the front pair.
        auto [key, value] = std::move(queue_.front());
        queue_.pop_front();
        SaveData(key, value);
    }
}
