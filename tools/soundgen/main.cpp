// Writes the game's synthesised sound clips as WAV files, or reports on WAV files.
//   soundgen <sounds folder> [stamp]  write every clip the folder's sound files name into its
//                                     clips/ folder (only files whose bytes changed)
//   soundgen --inspect <file.wav>...  print duration, level, main frequency, envelope
// The sound files (content/sounds/NAME.json) are the one list of the game's sounds: a clip is
// made because a sound names it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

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

// Every clip named by the sound files in `folder`, in file then clip order, without repeats.
bool ClipsNamedIn(const std::filesystem::path& folder, std::vector<std::string>& clips) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            std::fprintf(stderr, "soundgen: %s is not a JSON object\n", file.string().c_str());
            return false;
        }
        if (!doc.contains("clips")) continue;  // the mixer
        if (!doc["clips"].is_array()) {
            std::fprintf(stderr, "soundgen: %s: \"clips\" is not a list\n", file.string().c_str());
            return false;
        }
        for (const auto& clip : doc["clips"]) {
            std::filesystem::path path(clip.is_string() ? clip.get<std::string>() : "");
            if (path.parent_path() != "clips" ||
                (path.extension() != ".wav" && path.extension() != ".ogg")) {
                std::fprintf(stderr, "soundgen: %s: clip %s is not clips/NAME.wav or .ogg\n",
                             file.string().c_str(), clip.dump().c_str());
                return false;
            }
            std::string name = path.stem().string();
            if (std::find(clips.begin(), clips.end(), name) == clips.end()) clips.push_back(name);
        }
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--inspect") return Inspect(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: soundgen <sounds folder> [stamp] | --inspect <file.wav>...\n");
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::vector<std::string> clips;
    if (!ClipsNamedIn(folder, clips)) return 1;
    std::error_code ec;
    std::filesystem::create_directories(folder / "clips", ec);
    for (const auto& name : clips) {
        std::optional<soundgen::Buffer> samples = soundgen::MakeClip(name);
        if (!samples) {
            std::fprintf(stderr, "soundgen: no recipe makes clips/%s.wav (add one to Sounds.cpp)\n",
                         name.c_str());
            return 1;
        }
        auto path = folder / "clips" / (name + ".wav");
        if (!WriteIfChanged(path, Encode(*samples))) {
            std::fprintf(stderr, "soundgen: could not write %s\n", path.string().c_str());
            return 1;
        }
    }
    if (argc == 3) std::ofstream(argv[2]) << clips.size() << " clips\n";
    return 0;
}
