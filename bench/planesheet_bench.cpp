// planesheet against its floors, side by side in one run: batch decoding of
// 20,000 and 200,000 files on one thread against floor-decode-folder, the
// same on every processor and on two, JSON against CSV, memory an entry on a
// folder of 1,000,000 files, and memory against the depth of a tree.
//
//   planesheet_bench [--planesheet PATH] [--rounds N]
//
// --planesheet measures another build, such as an older one, in the same way
// (one that takes -j; the one-thread figures pass -j 1).
#include "plane_builder.h"
#include "side_by_side.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program run again and again, keeping what each run measured.
class Program {
public:
    explicit Program(std::vector<std::string> command) : command(std::move(command)) {}

    bench::Measure operator()()
    {
        const bench::Measure measure = bench::runProgram(command);
        if (measure.seconds < 0) {
            std::fprintf(stderr, "planesheet_bench: %s %s failed\n", command.front().c_str(), command.back().c_str());
            std::exit(1);
        }
        measures.push_back(measure);
        return measure;
    }

    std::function<bench::Measure()> runner() { return [this] { return (*this)(); }; }

    bench::Spread seconds() const { return spreadOf(&bench::Measure::seconds); }
    bench::Spread peakKiB() const { return spreadOf(&bench::Measure::peakKiB); }

private:
    std::vector<std::string> command;
    std::vector<bench::Measure> measures;

    bench::Spread spreadOf(double bench::Measure::*figure) const
    {
        std::vector<double> values;
        for (const bench::Measure& measure : measures)
            values.push_back(measure.*figure);
        return bench::spreadOf(values);
    }
};

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    close(file);
}

// Plane files of the eleven types in turn, 256 bytes each.
std::vector<std::vector<std::uint8_t>> planeContents()
{
    std::vector<std::vector<std::uint8_t>> planes;
    for (int type = 0; type < 11; ++type)
        planes.push_back(PlaneBuilder(256)
                             .name("Bench Plane " + std::to_string(type))
                             .type(static_cast<std::uint8_t>(60 + 4 * type))
                             .code(position::engineCode, static_cast<std::uint8_t>(type % 6))
                             .code(position::slotMask, static_cast<std::uint8_t>(type))
                             .bytes());
    return planes;
}

// count files plane-NNNNNNN.pln in a new folder; empty files where contents is empty.
fs::path flatFolder(const fs::path& root, int count, const std::vector<std::vector<std::uint8_t>>& contents)
{
    const fs::path folder = root / ("flat-" + std::to_string(count));
    fs::create_directory(folder);
    const std::vector<std::uint8_t> none;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "plane-%07d.pln", i);
        writeFile(folder / name, contents.empty() ? none : contents[i % contents.size()]);
    }
    return folder;
}

// A chain of depth folders, each holding ten plane files and the next folder.
fs::path deepTree(const fs::path& root, int depth, const std::vector<std::vector<std::uint8_t>>& contents)
{
    const fs::path tree = root / ("deep-" + std::to_string(depth));
    fs::path folder = tree;
    for (int level = 0; level < depth; ++level) {
        folder /= "d";
        fs::create_directories(folder);
        for (int i = 0; i < 10; ++i)
            writeFile(folder / (std::to_string(i) + ".pln"), contents[(level + i) % contents.size()]);
    }
    return tree;
}

void printFigure(const char* what, const bench::Spread& figure, const char* goal)
{
    std::printf("%-72s %.0f (%.0f-%.0f)  goal %s\n", what, figure.median, figure.low, figure.high, goal);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string planesheet = PLANESHEET;
    int rounds = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--planesheet") == 0)
            planesheet = fs::absolute(argv[i + 1]).string();
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[i + 1]);
    }
    cpu_set_t usable;
    const int processors = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    std::printf("planesheet: %s, %d rounds a row, %d processors; ratios are medians (min-max)\n", planesheet.c_str(),
                rounds, processors);

    TemporaryFolder fixtures;
    const auto planes = planeContents();
    const fs::path empty = fixtures.path() / "empty";
    fs::create_directory(empty);

    // Time a file on one thread, at two sizes: the ratio, and whether the cost per file stays flat.
    std::vector<double> perFile[2];  // planesheet, floor; microseconds a file at each size
    fs::path largeFolder;
    for (const int files : {20'000, 200'000}) {
        const fs::path folder = flatFolder(fixtures.path(), files, planes);
        Program contender{{planesheet, "--format", "csv", "-j", "1", folder.string()}};
        Program floor{{FLOOR_DECODE_FOLDER, folder.string()}};
        const bench::Spread ratio = bench::alternate(rounds, contender.runner(), floor.runner());
        const std::string what = "planesheet --format csv -j 1, " + std::to_string(files) + " files / floor-decode-folder";
        bench::printRatio(what.c_str(), ratio, "<= 1.3");
        perFile[0].push_back(contender.seconds().median / files * 1e6);
        perFile[1].push_back(floor.seconds().median / files * 1e6);
        std::printf("    a file: planesheet %.2f us, floor %.2f us\n", perFile[0].back(), perFile[1].back());
        if (files == 20'000)
            fs::remove_all(folder);
        else
            largeFolder = folder;
    }
    std::printf("%-72s %.2f  goal about 1 (flat)\n",
                "cost a file, 200,000 / 20,000 files, planesheet's growth / the floor's",
                perFile[0][1] / perFile[0][0] / (perFile[1][1] / perFile[1][0]));

    // Every processor against the one-thread floor; then both pinned to two processors.
    {
        Program contender{{planesheet, "--format", "csv", largeFolder.string()}};
        Program floor{{FLOOR_DECODE_FOLDER, largeFolder.string()}};
        const std::string what = "planesheet --format csv, 200000 files, " + std::to_string(processors) +
                                 " processors / floor-decode-folder";
        bench::printRatio(what.c_str(), bench::alternate(rounds, contender.runner(), floor.runner()),
                          "<= 0.35 on 15 processors");
        Program pinned{{TASKSET, "-c", "0,1", planesheet, "--format", "csv", largeFolder.string()}};
        Program pinnedFloor{{TASKSET, "-c", "0,1", FLOOR_DECODE_FOLDER, largeFolder.string()}};
        bench::printRatio("the same, both pinned to 2 processors (taskset -c 0,1)",
                          bench::alternate(rounds, pinned.runner(), pinnedFloor.runner()), "none (reported)");
    }

    // JSON against CSV on one thread: the cost of the format alone.
    {
        Program json{{planesheet, "--format", "json", "-j", "1", largeFolder.string()}};
        Program csv{{planesheet, "--format", "csv", "-j", "1", largeFolder.string()}};
        bench::printRatio("planesheet --format json / --format csv -j 1, 200000 files",
                          bench::alternate(rounds, json.runner(), csv.runner()), "<= 1.1");
    }
    fs::remove_all(largeFolder);

    // Memory an entry: a million empty files against an empty folder, alternated.
    {
        const int files = 1'000'000;
        const fs::path folder = flatFolder(fixtures.path(), files, {});
        Program full{{planesheet, "--format", "csv", folder.string()}};
        Program none{{planesheet, "--format", "csv", empty.string()}};
        Program floor{{FLOOR_LIST_SORT, folder.string()}};
        Program floorNone{{FLOOR_LIST_SORT, empty.string()}};
        std::vector<double> bytes, floorBytes;
        const int memoryRounds = std::max(3, rounds / 2);
        for (int round = 0; round < memoryRounds; ++round) {
            bytes.push_back((full().peakKiB - none().peakKiB) * 1024 / files);
            floorBytes.push_back((floor().peakKiB - floorNone().peakKiB) * 1024 / files);
        }
        printFigure("planesheet peak memory, 1,000,000 files: bytes an entry", bench::spreadOf(bytes), "<= 120");
        std::printf("    floor-list-sort on the same folder: %.0f bytes an entry; planesheet %.2f s, floor-list-sort %.2f s\n",
                    bench::spreadOf(floorBytes).median, full.seconds().median, floor.seconds().median);
        fs::remove_all(folder);
    }

    // Memory against depth: linear, so twice the depth is at most about twice the memory.
    {
        std::vector<Program> trees;
        for (const int depth : {500, 1'000, 2'000})
            trees.emplace_back(std::vector<std::string>{planesheet, "--format", "csv", "-r", deepTree(fixtures.path(), depth, planes).string()});
        const bench::Spread ratio = bench::alternate(rounds, trees[2].runner(), trees[1].runner(),
                                                     [](const bench::Measure& m) { return m.peakKiB; });
        bench::printRatio("planesheet -r peak memory, a tree 2,000 folders deep / 1,000 deep", ratio, "<= 2.1");
        trees[0]();
        std::printf("    peak memory at 500, 1,000, 2,000 deep: %.1f, %.1f, %.1f MB\n",
                    trees[0].peakKiB().median / 1024, trees[1].peakKiB().median / 1024,
                    trees[2].peakKiB().median / 1024);
    }
}
