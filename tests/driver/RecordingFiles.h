#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillora::testing {

// Puts a recording, or anything in its place, where the player will look.
inline void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Silence long enough to be still playing whenever a test looks, as a WAV,
// which the player decodes like an MP3.
inline std::string longSilence()
{
    auto putLittleEndian = [](std::string& bytes, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    constexpr std::uint32_t rate = 8000;
    constexpr std::uint32_t samples = rate * 60;
    std::string wav = "RIFF";
    putLittleEndian(wav, 36 + samples, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2); // PCM
    putLittleEndian(wav, 1, 2); // mono
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate, 4); // bytes per second
    putLittleEndian(wav, 1, 2);    // bytes per frame
    putLittleEndian(wav, 8, 2);    // bits per sample
    wav += "data";
    putLittleEndian(wav, samples, 4);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

}
