// Writes the game's synthesised sound clips as WAV files, or reports on WAV files.
//   soundgen <output folder>        write every clip (only files whose bytes changed)
//   soundgen --inspect <file.wav>...  print duration, level, main frequency, envelope
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "ClipReport.h"
#include "Sounds.h"
#include "engine/audio/WavFile.h"

namespace {

std::vector<std::uint8_t> Encode(const soundgen::Buffer& samples) {
    engine::WavData wav;
    wav.channels = 1;
    wav.sampleRate = soundgen::kRate;
    wav.samples.reserve(samples.size());
    for (float v : samples) {
        float c = std::max(-1.0f, std::min(1.0f, v));
        wav.samples.push_back(static_cast<std::int16_t>(std::lround(c * 32767)));
    }
    return engine::EncodeWav(wav);
}

// Replaces the file in one step, so two builds writing the same clip never leave it torn.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ifstream old(path, std::ios::binary);
    if (old) {
        std::vector<std::uint8_t> existing((std::istreambuf_iterator<char>(old)),
                                           std::istreambuf_iterator<char>());
        if (existing == bytes) return true;
    }
    auto temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

int Inspect(int argc, char** argv) {
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        engine::WavData wav;
        std::string error;
        if (!engine::ParseWav(bytes, wav, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            status = 1;
            continue;
        }
        std::vector<float> mono;
        for (std::size_t s = 0; s < wav.samples.size(); s += wav.channels)
            mono.push_back(wav.samples[s] / 32768.0f);
        auto name = std::filesystem::path(argv[i]).filename().string();
        std::printf("%s\n",
                    soundgen::Describe(name, soundgen::Analyse(mono, wav.sampleRate)).c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--inspect") return Inspect(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder> | --inspect <file.wav>...\n");
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const auto& sound : soundgen::MakeAllSounds()) {
        if (!WriteIfChanged(folder / sound.file, Encode(sound.samples))) {
            std::fprintf(stderr, "soundgen: could not write %s\n",
                         (folder / sound.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
