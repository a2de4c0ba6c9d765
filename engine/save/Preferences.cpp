/*
 * Forwards each call to SaveFiles under the one name kFile and holds no state itself; the parsed
 * file lives in the cache of SaveFiles.
 */
#include "engine/save/Preferences.h"

#include "engine/save/SaveFiles.h"

namespace engine {

bool Preferences::HasKey(std::string_view key) {
    return SaveFiles::KeyExists(key, kFile);
}

void Preferences::DeleteKey(std::string_view key) {
    SaveFiles::DeleteKey(key, kFile);
}

// Also drops the cached document, so changes still waiting in an open batch are discarded with the
// file. A file that does not exist is no error.
void Preferences::DeleteAll() {
    SaveFiles::DeleteFile(kFile);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return SaveFiles::Load<int>(key, kFile, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return SaveFiles::Load<float>(key, kFile, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) {
    return SaveFiles::Load<std::string>(key, kFile, std::move(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    SaveFiles::Save(key, value, kFile);
}

void Preferences::SetFloat(std::string_view key, float value) {
    SaveFiles::Save(key, value, kFile);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    SaveFiles::Save(key, std::string(value), kFile);
}

}  // namespace engine
