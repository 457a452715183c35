#pragma once
#include <string>
#include <vector>

namespace soundgen {

// What a clip sounds like, in numbers: for checking the sounds by ear's proxy.
struct Report {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    double mainHz = 0;             // strongest frequency over the loudest 50 ms
    double centroidHz = 0;         // brightness
    double attackMs = 0;           // time to reach 90% of the peak
    std::vector<double> envelope;  // RMS of each tenth
};

Report Analyse(const std::vector<float>& mono, int rate);
std::string Describe(const std::string& name, const Report& r);

}  // namespace soundgen
