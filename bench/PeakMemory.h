#pragma once
// Peak resident memory of the benchmark's own process.

#include <fstream>
#include <string>

// Peak resident memory of the process, in MB (Linux; 0 elsewhere).
inline double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}
