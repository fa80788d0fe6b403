// Decode cost against file size and against a bare open/read/close, side by side.
#include "decode_pass.h"
#include "plane_builder.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Created on the first call and kept until the program exits, so makeFixtures and the benchmarks
// share one folder.
TemporaryFolder& fixtures()
{
    static TemporaryFolder folder;
    return folder;
}

void makeFixtures()
{
    const auto& folder = fixtures().path();
    PlaneBuilder(256).name("Bench Kestrel").type(76).code(position::engineCode, 2).writeTo(folder / "plane.pln");
    // resize_file needs an existing file, hence the empty one; growing it to 1 GiB writes no data.
    std::ofstream(folder / "sparse.bin").close();
    std::filesystem::resize_file(folder / "sparse.bin", std::uintmax_t{1} << 30);
    // Flushed and closed on return, before anything is timed; 64 blocks of 1 MiB make 64 MiB.
    std::ofstream printable(folder / "printable.txt", std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 64; ++i)
        printable << block;
}

void decodeFile(benchmark::State& state, const char* fileName)
{
    const std::string folder = fixtures().text();
    // One sheet serves every iteration, so constructing it is not timed.
    PlaneSheet sheet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodePlaneFile(folder, fileName, sheet));
        benchmark::DoNotOptimize(sheet);
    }
}

// The baseline: the path is built outside the loop, and one read has room for the whole 256-byte
// file.
void bareOpenReadClose(benchmark::State& state)
{
    const std::string path = (fixtures().path() / "plane.pln").string();
    std::array<char, 4096> buffer;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
}

BENCHMARK(bareOpenReadClose);
// The capture name becomes part of the key main looks up, here "decodeFile/plane256"; rename both
// together.
BENCHMARK_CAPTURE(decodeFile, plane256, "plane.pln");
BENCHMARK_CAPTURE(decodeFile, sparse1GiB, "sparse.bin");
BENCHMARK_CAPTURE(decodeFile, printable64MiB, "printable.txt");

}  // namespace

int main(int argc, char** argv)
{
    // The files must exist before the benchmarks run.
    makeFixtures();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.nanoseconds;
    // Divides the first two ratios and is divided in the third: 3000 ns against a bare 1500 ns
    // would print 2.00.
    const double plane = t["decodeFile/plane256"];
    std::printf("\n1 GiB sparse file / 256-byte plane file:       %.2f (goal <= 1.5)\n", t["decodeFile/sparse1GiB"] / plane);
    std::printf("64 MiB printable file / 256-byte plane file:   %.2f (goal <= 1.5)\n", t["decodeFile/printable64MiB"] / plane);
    std::printf("256-byte plane file / bare open, read, close:  %.2f (goal <= 3)\n", plane / t["bareOpenReadClose"]);
    benchmark::Shutdown();
}
