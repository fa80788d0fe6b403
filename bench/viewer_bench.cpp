// The window's browsing side by side with its floors, alternated round by round:
//   File1 filled with a folder of 100,000 and of 1,000,000 files / the floor listing
//   the viewer's start in a folder of 100,000 files / a bare Qt window + the floor listing
//   the viewer's peak memory in a folder of 1,000,000 files / the bare window
//   "n", Yes in a folder of 1,000,000 files: frozen while File1 re-reads / the floor listing
// and one arrow key in File1 that decodes and shows the next file.
// The fixtures are made in the system's temporary folder and removed at the end.
#include "browser_lists.h"
#include "floor_listing.h"
#include "main_window.h"
#include "message_box.h"
#include "plane_builder.h"
#include "side_by_side.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("AETHERVANE_QUIT_AFTER_PAINT", "1");  // for the viewers started below
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    std::printf("making the fixtures...\n");
    std::fflush(stdout);
    Bench bench;

    sideBySide("fill File1, 100,000 files / floor listing", rounds,
               [&] { return bench.fill(bench.hundredThousand.text()); },
               [&] { return floorListing(bench.hundredThousand); }, "<= 1.3");
    sideBySide("fill File1, 1,000,000 files / floor listing", rounds,
               [&] { return bench.fill(bench.million.text()); }, [&] { return floorListing(bench.million); },
               "<= 1.3");
    sideBySide("viewer start to first paint, 100,000 files / bare window + floor listing", rounds,
               [&] { return bench::runProgram({VIEWER_PROGRAM, bench.hundredThousand.text()}); },
               [&] { return bench::runProgram({FLOOR_START_PROGRAM, bench.hundredThousand.text()}); }, "<= 1.3");
    std::vector<double> viewerKiB, bareKiB;
    sideBySide("viewer peak memory, 1,000,000 files / bare window", rounds,
               [&] {
                   const bench::Measure m = bench::runProgram({VIEWER_PROGRAM, bench.million.text()});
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
    sideBySide("\"n\", Yes, 1,000,000 files: frozen while File1 re-reads / floor listing", rounds,
               [&] { return bench.deleteOne(); }, [&] { return floorListing(bench.million); }, "<= 1.3");
    std::printf("%-72s %.3f ms  goal < 5 ms\n", "one arrow key in File1: decode and show the next file (median)",
                bench.arrowKeyMilliseconds());
}
