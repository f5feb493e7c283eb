// The file reader's own work over a generated measurement, in process: the header pass, the
// table pass (cells found and kept as numbers) and the number check, and the writer. Reports the
// bytes the packed table holds per row.
//
//   file_read_bench FILE.csv [benchmark options]

#include "core/MeasurementFile.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string fileName;

// As the program reads: the header, then the table pass in blocks from where it ends.
TSampleRows readRows(TFileHead& head) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    head = ReadFileHead(in);
    in.clear();
    in.seekg(head.tableStart);
    return ReadSampleRows(in, head.separator, head.decimal);
}

void BM_ReadFile(benchmark::State& state) {
    std::size_t rows = 0, bytes = 0;
    for (auto _ : state) {
        TFileHead head;
        TSampleRows r = readRows(head);
        benchmark::DoNotOptimize(FirstNonNumber(r, head.decimal));
        rows = r.RowCount();
        bytes = r.MemoryBytes();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["table_bytes_per_row"] = static_cast<double>(bytes) / static_cast<double>(rows);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_WriteFile(benchmark::State& state) {
    TFileHead head;
    const TSampleRows rows = readRows(head);
    TFileContent content;
    content.date = head.date;
    content.time = head.time;
    content.decimal = head.decimal;
    content.separator = head.separator;
    content.columnNames = {"Time", "Irradiance"};
    content.rows = &rows;
    for (auto _ : state) {
        std::ofstream out("/dev/null", std::ios::binary);
        WriteMeasurementFile(content, [&](std::string_view b) {
            out.write(b.data(), static_cast<std::streamsize>(b.size()));
        });
    }
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE.csv [benchmark options]\n";
        return 2;
    }
    fileName = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
