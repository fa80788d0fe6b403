// File1 against a bare listing of the same folder, and one arrow-key step
// through File1 that decodes and shows a file.
#include "browser_lists.h"
#include "main_window.h"
#include "plane_builder.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindow>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int manyFiles = 100000;

TemporaryFolder& largeFolder()
{
    static TemporaryFolder folder;
    return folder;
}

TemporaryFolder& planeFolder()
{
    static TemporaryFolder folder;
    return folder;
}

void makeFixtures()
{
    for (int i = 0; i < manyFiles; ++i)
        std::ofstream(largeFolder().path() / ("plane-" + std::to_string(i) + ".pln"));
    for (int i = 0; i < 200; ++i)
        PlaneBuilder(256).name("Plane " + std::to_string(i)).type(60 + 4 * (i % 11)).code(position::engineCode, i % 6)
            .writeTo(planeFolder().path() / ("plane-" + std::to_string(1000 + i) + ".pln"));
}

void listFolder(benchmark::State& state)
{
    const QString folder = QString::fromStdString(largeFolder().text());
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void fillFileList(benchmark::State& state)
{
    const QString folder = QString::fromStdString(largeFolder().text());
    FileList files;
    files.resize(169, 223);
    files.show();
    for (auto _ : state) {
        files.setFolder(folder);
        QApplication::processEvents();  // lays out and paints the new list
    }
}

void arrowKeyDecode(benchmark::State& state)
{
    QDir::setCurrent(QString::fromStdString(planeFolder().text()));
    MainWindow window;
    window.show();
    auto* files = window.findChild<FileList*>("File1");
    files->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    for (auto _ : state) {
        const bool atEnd = files->currentIndex().row() + 1 == files->model()->rowCount();
        QTest::keyClick(window.windowHandle(), atEnd ? Qt::Key_Home : Qt::Key_Down);
        QApplication::processEvents();  // paints the new texts
    }
}

BENCHMARK(listFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(fillFileList)->Unit(benchmark::kMillisecond);
BENCHMARK(arrowKeyDecode)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    makeFixtures();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.nanoseconds;
    std::printf("\nFile1 filled with 100,000 files / the same listing alone: %.2f (goal <= 3)\n",
                t["fillFileList"] / t["listFolder"]);
    std::printf("one arrow key in File1, decoded and shown: %.3f ms (goal < 5 ms)\n", t["arrowKeyDecode"] / 1e6);
    benchmark::Shutdown();
}
