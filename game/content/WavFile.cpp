/*
 * Turns float samples into a mono or multi-channel WAV file: a 44-byte header sized from the
 * sample count, then the samples as 16-bit integers. The helpers split numbers by shifting, low
 * byte first, so the bytes come out little-endian on any machine.
 */
#include "game/content/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace BRELLIX::Content {

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}

}  // namespace

bool WavFile::Write(const std::string& path, const PcmData& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.rate);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of remaining header plus the samples, so 100 samples
    // give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : pcm.samples) {
        // Clamped before scaling so that loud samples do not wrap: 2.0 becomes 32767, and -0.5
        // becomes -16384 because lround rounds halves away from zero.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

}  // namespace BRELLIX::Content
