// Writes a measurement file of the program's own form with the given number of rows, for
// the reading benchmarks: 10 samples a second, "," as decimal character, ";" between cells.
//
//   file_generate OUT.csv [ROWS]   (1,000,000 rows when not given)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.csv [ROWS]\n", argv[0]);
        return 2;
    }
    const long rows = argc > 2 ? std::atol(argv[2]) : 1000000;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("Lumisond Data File\r\n\r\n"
               "Lumisond SN 12 34 56 7890\r\n"
               "Filename: 20240315\\101500.csv\r\n"
               "Measurement range: 250\r\n"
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
        const double value = 120.0 + 110.0 * std::sin(i * 3e-6) + 3.75 * std::sin(i * 0.01);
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
