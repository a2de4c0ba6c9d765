#pragma once
// Writes mono 16-bit PCM WAV files: the plain RIFF layout every audio
// library reads (a "fmt " chunk then a "data" chunk, little-endian).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

class WavWriter {
public:
    // The bytes of a WAV file holding `samples` at `rate` samples per second.
    static std::string Encode(const std::vector<int16_t>& samples, int rate);
    // Writes the file; false (with the reason in `error`) when it cannot.
    static bool Write(const std::filesystem::path& file, const std::vector<int16_t>& samples,
                      int rate, std::string& error);
};

}  // namespace soundgen
