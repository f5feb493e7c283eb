// Writes a measurement file of the program's own form with the given number of rows, for
// the reading benchmarks: 10 samples a second, "," as decimal character, ";" between cells.
//
//   file_generate OUT.csv [ROWS] [START] [SCALE]
//       1,000,000 rows when not given; START as the file's name holds it, YYYYMMDDhhnnss,
//       default 20240315101500; every value multiplied by SCALE (default 1), so that a
//       series of files can show a lamp that drifts.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.csv [ROWS] [START] [SCALE]\n", argv[0]);
        return 2;
    }
    const long rows = argc > 2 ? std::atol(argv[2]) : 1000000;
    const std::string start = argc > 3 ? argv[3] : "20240315101500";
    if (start.size() != 14 || start.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "START is YYYYMMDDhhnnss, not %s\n", start.c_str());
        return 2;
    }
    char* scaleEnd = nullptr;
    const double scale = argc > 4 ? std::strtod(argv[4], &scaleEnd) : 1.0;
    if (argc > 4 && (scaleEnd == argv[4] || *scaleEnd != '\0' || !(scale >= 0))) {
        std::fprintf(stderr, "SCALE is a number of at least 0 (\".\" decimals), not %s\n", argv[4]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "Lumisond Data File\r\n\r\n"
                 "Lumisond SN 12 34 56 7890\r\n"
                 "Filename: %s\\%s.csv\r\n",
                 start.substr(0, 8).c_str(), start.substr(8).c_str());
    std::fputs("Measurement range: 250\r\n"
               "Spectral range: UV-A\r\n"
               "Unit: \xb5W/cm2\r\n"
               "Dose Unit: \xb5J/cm2\r\n"
               "Trigger threshold: 0,5\r\n"
               "Sample Rate: 10 Samples per Second\r\n"
               "Decimal: ,\r\n"
               "Seperator: ;\r\n"
               "SOM:\r\nGenerated for the reading benchmark\r\nEOM\r\n\r\n"
               "Time;Irradiance;\r\n",
               out);
    std::string line;
    for (long i = 0; i < rows; ++i) {
        // A slow daylight swell with a faster flicker on it, one decimal.
        const double value =
            scale * (120.0 + 110.0 * std::sin(i * 3e-6) + 3.75 * std::sin(i * 0.01));
        char buffer[64];
        const int n =
            std::snprintf(buffer, sizeof buffer, "%ld,%ld;%.1f;\r\n", i / 10, i % 10, value);
        line.assign(buffer, static_cast<std::size_t>(n));
        for (char& c : line)
            if (c == '.')
                c = ',';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
