/*
 * Builds a whole WAV file in memory and then writes it in one go. Encode lays out a 44-byte header
 * and the samples through the two byte helpers, and Write puts that string on disk and reports
 * failures as text.
 */
#include "tools/soundgen/WavWriter.h"

#include <fstream>

namespace soundgen {

namespace {

// Shifting out the low byte first gives little-endian output whatever the host's byte order.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string WavWriter::Encode(const std::vector<int16_t>& samples, int rate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size leaves out the first 8 bytes, the tag and this field: four samples make 8 data
    // bytes, a value of 44 and a 52-byte file.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);  // size of the format block that follows
    Put16(out, 1);   // integer PCM
    Put16(out, kChannels);
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * kChannels * kBytesPerSample);
    Put16(out, kChannels * kBytesPerSample);
    Put16(out, 8 * kBytesPerSample);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavWriter::Write(const std::filesystem::path& file, const std::vector<int16_t>& samples,
                      int rate, std::string& error) {
    const std::string bytes = Encode(samples, rate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches errors that appear only then.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace soundgen
