// Measures what each picture of the budget fixtures (at the edge of the budget, decode bombs, odd
// headers) costs the picture box: the growth of the peak resident memory (VmHWM, reset before
// each picture) and the CPU time of setPicture, beside the image it shows.
//   picture_budget_measure [--list | fixture name | picture file ...]
// Run it pinned to one core (taskset -c 1) on a Release build; it asserts nothing.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "controls/picture_box.h"
#include "picture_fixtures.h"
#include "tests/support/process_memory.h"

namespace {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void measure(const std::string& name, const runtime::ByteSet& bytes) {
    long peakKb = 0;
    double cpuMs = 0;
    QSize shown;
    {
        controls::PictureBox box;
        box.resize(195, 195);
        if (!testsupport::resetPeakResident()) std::fprintf(stderr, "cannot reset VmHWM\n");
        const long before = long(testsupport::residentBytes() / 1024);
        const double start = threadCpuMs();
        box.setPicture(bytes);
        cpuMs = threadCpuMs() - start;
        peakKb = long(testsupport::peakResidentBytes() / 1024) - before;
        shown = box.shownImage().size();
    }
    std::printf(
        "| %-34s | %9zu | %-11s | %9ld | %8.1f |\n", name.c_str(), bytes.size(),
        shown.isEmpty()
            ? "nothing"
            : (std::to_string(shown.width()) + "x" + std::to_string(shown.height())).c_str(),
        peakKb, cpuMs);
    std::fflush(stdout);
}

std::vector<fixtures::NamedPicture> allPictures() {
    std::vector<fixtures::NamedPicture> pictures;
    for (auto list :
         {fixtures::picturesAtTheBudget(), fixtures::decodeBombs(), fixtures::oddHeaderPictures()})
        pictures.insert(pictures.end(), list.begin(), list.end());
    pictures.push_back({"png-30000x30000-zeros", fixtures::zeroGreyPng(30000, 30000)});
    return pictures;
}

void printHeading() {
    std::printf("| %-34s | %9s | %-11s | %9s | %8s |\n", "picture", "bytes", "shown", "peak KB",
                "CPU ms");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(11, '-').c_str(),
                std::string(13, '-').c_str(), std::string(11, '-').c_str(),
                std::string(10, '-').c_str());
}

}  // namespace

// Arguments: picture files, or names of fixture pictures (--list prints them); none measures
// every fixture picture in this one process, where an earlier picture's freed memory can hide a
// later one's peak: for exact peaks measure each in a process of its own.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const std::vector<fixtures::NamedPicture> pictures = allPictures();
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& picture : pictures) std::printf("%s\n", picture.name.c_str());
        return 0;
    }
    measure("warm-up (png)", fixtures::pictureNamed("png"));
    printHeading();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool named = false;
        for (const auto& [name, bytes] : pictures)
            if (name == argument) measure(name, bytes), named = true;
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (named || !file.open(QIODevice::ReadOnly)) continue;
        const QByteArray data = file.readAll();
        measure(QFileInfo(file).fileName().toStdString(),
                runtime::ByteSet(data.begin(), data.end()));
    }
    if (argc == 1)
        for (const auto& [name, bytes] : pictures) measure(name, bytes);
    return 0;
}
