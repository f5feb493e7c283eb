// The reference for reading a measurement file: the least work that still reads every value.
// Maps the file, finds the header row, splits each line into its first two cells and parses
// them with std::from_chars (after turning the file's decimal character into '.'), then
// prints the largest, mean and smallest irradiance. No checks beyond what parsing needs,
// nothing kept per row.
//
//   bare_read FILE.csv

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value of one cell, or false when it is not a plain number.
bool parseCell(std::string_view cell, char decimal, double& value) {
    char copy[64];
    if (cell.empty() || cell.size() > sizeof copy)
        return false;
    std::memcpy(copy, cell.data(), cell.size());
    if (char* point = static_cast<char*>(std::memchr(copy, decimal, cell.size())))
        *point = '.';
    const auto [end, error] = std::from_chars(copy, copy + cell.size(), value);
    return error == std::errc() && end == copy + cell.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.csv\n", argv[0]);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size == 0) {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    ::madvise(map, size, MADV_SEQUENTIAL);
    const std::string_view data(static_cast<const char*>(map), size);
    // Line 11 is "Decimal: c", line 12 "Seperator: c"; the table begins after "Time".
    const std::size_t decimalAt = data.find("\nDecimal: ");
    const std::size_t separatorAt = data.find("\nSeperator: ");
    std::size_t pos = data.find("\nTime");
    if (decimalAt == data.npos || separatorAt == data.npos || pos == data.npos) {
        std::fprintf(stderr, "%s: not a measurement file\n", argv[1]);
        return 1;
    }
    const char decimal = data[decimalAt + 10];
    const char separator = data[separatorAt + 12];
    pos = data.find('\n', pos + 1) + 1;

    double sum = 0, low = std::numeric_limits<double>::infinity(), high = -low, time = 0;
    std::size_t rows = 0;
    while (pos < size) {
        std::size_t end = data.find('\n', pos);
        if (end == data.npos)
            end = size;
        std::string_view line = data.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with("BATTERY: "))
            break;
        const std::size_t first = line.find(separator);
        if (first == line.npos)
            continue;
        const std::size_t second = line.find(separator, first + 1);
        double value = 0;
        if (!parseCell(line.substr(0, first), decimal, time) ||
            !parseCell(line.substr(first + 1, second - first - 1), decimal, value)) {
            std::fprintf(stderr, "%s: not a number in table row %zu\n", argv[1], rows + 1);
            return 1;
        }
        sum += value;
        low = std::min(low, value);
        high = std::max(high, value);
        ++rows;
    }
    std::printf("rows %zu  last time %g  max %g  mean %g  min %g\n", rows, time, high,
                rows ? sum / static_cast<double>(rows) : 0.0, low);
    return 0;
}
