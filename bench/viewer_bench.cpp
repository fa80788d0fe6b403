// The window's browsing side by side with its floors, alternated round by round:
//   File1 filled with a folder of 100,000 and of 1,000,000 files / the floor listing
//   the viewer's start in a folder of 100,000 files / a bare Qt window + the floor listing
//   the viewer's peak memory in a folder of 1,000,000 files / the bare window
//   "n", Yes in a folder of 1,000,000 files: frozen while File1 re-reads / the floor listing
// and one arrow key in File1 that decodes and shows the next file; then, on
// an X display, the real window following outside changes side by side:
//   a new file shown in a folder of 1,000,000 files / in a folder of 100 files
//   a new file shown in a folder of 1,000,000 files, in milliseconds
//   the window's CPU per outside change in a folder of 1,000,000 files
// The fixtures are made in the system's temporary folder and removed at the end.
//
//   viewer_bench [ROUNDS] [--viewer PATH] [--live-only]
//
// --viewer measures another build of the viewer, such as an older one, in the
// same way; --live-only measures only the window following outside changes.
#include "browser_lists.h"
#include "floor_listing.h"
#include "main_window.h"
#include "message_box.h"
#include "plane_builder.h"
#include "shown_window.h"
#include "side_by_side.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void makeEmptyFiles(const TemporaryFolder& folder, int count)
{
    for (int i = 0; i < count; ++i)
        close(open((folder.text() + "/plane-" + std::to_string(i) + ".pln").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
}

// Runs a pair of measures side by side and prints their ratio, its spread and
// the two medians.
bench::Spread sideBySide(const char* what, int rounds, const std::function<bench::Measure()>& contender,
                         const std::function<bench::Measure()>& floor, const char* goal,
                         double (*pick)(const bench::Measure&) = [](const bench::Measure& m) { return m.seconds; })
{
    std::vector<double> contenders, floors;
    const bench::Spread ratio = bench::alternate(
        rounds,
        [&] {
            const bench::Measure m = contender();
            contenders.push_back(pick(m));
            return m;
        },
        [&] {
            const bench::Measure m = floor();
            floors.push_back(pick(m));
            return m;
        },
        pick);
    bench::printRatio(what, ratio, goal);
    std::printf("    medians %.4g / %.4g\n", bench::spreadOf(contenders).median, bench::spreadOf(floors).median);
    return ratio;
}

class Bench {
public:
    Bench()
    {
        makeEmptyFiles(hundredThousand, 100000);
        makeEmptyFiles(million, 1000000);
        for (int i = 0; i < 200; ++i)
            PlaneBuilder(256).name("Plane " + std::to_string(i)).type(60 + 4 * (i % 11)).code(position::engineCode, i % 6)
                .writeTo(planes.path() / ("plane-" + std::to_string(1000 + i) + ".pln"));
        window.show();
        files = window.findChild<FileList*>("File1");
    }

    // The window moves to folder from elsewhere and paints itself with its lists filled.
    bench::Measure fill(const std::string& folder)
    {
        window.viewer().openFolder(empty.text());
        QApplication::processEvents();
        return bench::timeOf([&] {
            window.viewer().openFolder(folder);
            window.repaint();
        });
    }

    // "n", Yes on one of the files: the delete, File1's re-read and its paint.
    bench::Measure deleteOne()
    {
        if (files->folder() != million.text())
            window.viewer().openFolder(million.text());
        Viewer& viewer = window.viewer();
        viewer.selectFile(viewer.files().find("plane-" + std::to_string(victim++) + ".pln"));
        QApplication::processEvents();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        return bench::timeOf([&] {
            window.viewer().deleteSelectedFile();
            window.repaint();
        });
    }

    double arrowKeyMilliseconds()
    {
        window.viewer().openFolder(planes.text());
        files->setFocus();
        std::vector<double> times;
        for (int i = 0; i < 400; ++i) {
            const bool atEnd = files->currentRow() + 1 == files->rowCount();
            times.push_back(bench::timeOf([&] {
                QTest::keyClick(window.windowHandle(), atEnd ? Qt::Key_Home : Qt::Key_Down);
                QApplication::processEvents();
            }).seconds * 1e3);
        }
        return bench::spreadOf(times).median;
    }

    // Shows a folder that nothing changes, so that the window here takes no part in the changes measured next.
    void leave() { window.viewer().openFolder(empty.text()); }

    TemporaryFolder empty, planes, hundredThousand, million;

private:
    MainWindow window;
    FileList* files = nullptr;
    int victim = 0;
};

bench::Measure floorListing(const TemporaryFolder& folder)
{
    return bench::timeOf([&] { bench::floorListing(folder.text().c_str()); });
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The real viewer on the X display in DISPLAY, showing a folder, as a user
// watching it sees it follow changes that another program makes there.
class LiveViewer {
public:
    LiveViewer(const bench::XDisplay& display, const std::string& program, std::string folder)
        : folder(std::move(folder)), window(display, start(program))
    {
    }
    ~LiveViewer()
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    LiveViewer(const LiveViewer&) = delete;
    LiveViewer& operator=(const LiveViewer&) = delete;

    // Waits for the window to show its lists filled, puts it at left on the
    // screen, and measures what the window takes while nothing happens.
    bool ready(int left)
    {
        if (!window.find(std::chrono::seconds(120)))
            return false;
        window.moveTo(left, 40);
        window.settle(Clock::now(), false, std::chrono::seconds(1), std::chrono::seconds(120));
        const std::uint64_t before = window.cpuNanoseconds();
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        idleShare = (window.cpuNanoseconds() - before) * 1e-9 / secondsOf(Clock::now() - start);
        return true;
    }

    struct Change {
        double shownSeconds;  // from the change to File1 showing it settled
        double cpuSeconds;    // the window's CPU for it, beyond what it takes idle
    };

    // Another program makes a file that sorts first, or removes the one it made.
    Change change(bool make)
    {
        const std::string path = folder + "/new-" + std::to_string(made) + ".pln";
        const std::uint64_t before = window.cpuNanoseconds();
        const Clock::time_point start = Clock::now();
        if (make) {
            close(open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644));
        } else {
            unlink(path.c_str());
            ++made;
        }
        const Clock::time_point shown = window.settle(start, true, std::chrono::milliseconds(300));
        const double cpu = (window.cpuNanoseconds() - before) * 1e-9 - idleShare * secondsOf(Clock::now() - start);
        return {secondsOf(shown - start), cpu};
    }

private:
    pid_t start(const std::string& program)
    {
        std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb"};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry(*variable);
            if (!entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("AETHERVANE_QUIT_AFTER_PAINT="))
                environment.emplace_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(program.c_str()), folder.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    std::string folder;
    pid_t pid = -1;
    bench::ShownWindow window;
    double idleShare = 0;
    int made = 0;
};

// The live lists' figures: two windows, one on each folder, take the same
// outside changes round by round, alternating which goes first.
void measureLiveLists(const std::string& viewer, const std::string& manyFiles, const std::string& fewFiles, int rounds)
{
    const bench::XDisplay display;
    if (!display.isOpen()) {
        std::printf("live lists: no X display (scripts/bench-viewer.sh runs this under Xvfb)\n");
        return;
    }
    LiveViewer many(display, viewer, manyFiles);
    LiveViewer few(display, viewer, fewFiles);
    if (!many.ready(0) || !few.ready(700)) {
        std::printf("live lists: the viewer's window did not show\n");
        return;
    }
    std::vector<double> ratios, manyShown, manyCpu;
    for (int round = -1; round < rounds; ++round) {
        const bool manyFirst = round % 2 == 0;
        LiveViewer::Change made[2], removed[2];
        for (int i = 0; i < 2; ++i) {
            LiveViewer& viewerShown = (i == 0) == manyFirst ? many : few;
            const int slot = &viewerShown == &many ? 0 : 1;
            made[slot] = viewerShown.change(true);
            removed[slot] = viewerShown.change(false);
        }
        if (round < 0)
            continue;  // warming up
        ratios.push_back(made[0].shownSeconds / made[1].shownSeconds);
        manyShown.push_back(made[0].shownSeconds * 1e3);
        manyCpu.push_back(made[0].cpuSeconds * 1e3);
        manyCpu.push_back(removed[0].cpuSeconds * 1e3);
    }
    bench::printRatio("a new file shown, 1,000,000-file folder / 100-file folder (real window)",
                      bench::spreadOf(ratios), "<= 3");
    const bench::Spread shown = bench::spreadOf(manyShown);
    std::printf("%-72s %.1f (%.1f-%.1f) ms  goal <= 50 ms\n", "a new file shown in a 1,000,000-file folder",
                shown.median, shown.low, shown.high);
    const bench::Spread cpu = bench::spreadOf(manyCpu);
    std::printf("%-72s %.2f (%.2f-%.2f) ms  goal <= 2 ms\n",
                "the window's CPU per outside change, 1,000,000-file folder", cpu.median, cpu.low, cpu.high);
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 7;
    std::string viewer = VIEWER_PROGRAM;
    bool liveOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--viewer") == 0 && i + 1 < argc)
            viewer = std::filesystem::absolute(argv[++i]).string();
        else if (std::strcmp(argv[i], "--live-only") == 0)
            liveOnly = true;
        else
            rounds = std::atoi(argv[i]);
    }
    // The real windows of the live lists' figures run on the display; this
    // process's own window does not.
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("AETHERVANE_QUIT_AFTER_PAINT", "1");  // for the viewers started below
    QApplication app(argc, argv);
    std::printf("making the fixtures...\n");
    std::fflush(stdout);
    TemporaryFolder hundred;
    makeEmptyFiles(hundred, 100);
    if (liveOnly) {
        TemporaryFolder million;
        makeEmptyFiles(million, 1000000);
        measureLiveLists(viewer, million.text(), hundred.text(), rounds);
        return 0;
    }
    Bench bench;

    sideBySide("fill File1, 100,000 files / floor listing", rounds,
               [&] { return bench.fill(bench.hundredThousand.text()); },
               [&] { return floorListing(bench.hundredThousand); }, "<= 1.3");
    sideBySide("fill File1, 1,000,000 files / floor listing", rounds,
               [&] { return bench.fill(bench.million.text()); }, [&] { return floorListing(bench.million); },
               "<= 1.3");
    sideBySide("viewer start to first paint, 100,000 files / bare window + floor listing", rounds,
               [&] { return bench::runProgram({viewer, bench.hundredThousand.text()}); },
               [&] { return bench::runProgram({FLOOR_START_PROGRAM, bench.hundredThousand.text()}); }, "<= 1.3");
    std::vector<double> viewerKiB, bareKiB;
    sideBySide("viewer peak memory, 1,000,000 files / bare window", rounds,
               [&] {
                   const bench::Measure m = bench::runProgram({viewer, bench.million.text()});
                   viewerKiB.push_back(m.peakKiB);
                   return m;
               },
               [&] {
                   const bench::Measure m = bench::runProgram({FLOOR_START_PROGRAM});
                   bareKiB.push_back(m.peakKiB);
                   return m;
               },
               "(see below)", [](const bench::Measure& m) { return m.peakKiB; });
    std::vector<double> perFile;
    for (std::size_t i = 0; i < viewerKiB.size() && i < bareKiB.size(); ++i)
        perFile.push_back((viewerKiB[i] - bareKiB[i]) * 1024 / 1e6);
    const bench::Spread bytes = bench::spreadOf(perFile);
    std::printf("%-72s %.0f (%.0f-%.0f)  goal <= 250\n", "    bytes a file above the bare window", bytes.median,
                bytes.low, bytes.high);
    sideBySide("\"n\", Yes, 1,000,000 files: the delete and File1 shown / floor listing", rounds,
               [&] { return bench.deleteOne(); }, [&] { return floorListing(bench.million); }, "<= 1.3");
    std::printf("%-72s %.3f ms  goal < 5 ms\n", "one arrow key in File1: decode and show the next file (median)",
                bench.arrowKeyMilliseconds());
    bench.leave();
    if (display.empty())
        std::printf("live lists: no X display (scripts/bench-viewer.sh runs this under Xvfb)\n");
    else
        measureLiveLists(viewer, bench.million.text(), hundred.text(), rounds);
}
