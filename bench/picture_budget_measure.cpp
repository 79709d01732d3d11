// Measures what each decode bomb of the picture fixtures costs the picture box: the growth of the
// peak resident memory (VmHWM, reset before each picture) and the CPU time of setPicture, beside
// the image it shows. Files named on the command line are measured too.
//   picture_budget_measure [picture file ...]
// Run it pinned to one core (taskset -c 1) on a Release build; it asserts nothing.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "picture_fixtures.h"
#include "quotation/picture_box.h"

namespace {

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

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
        quotation::PictureBox box;
        box.resize(195, 195);
        if (!resetPeak()) std::fprintf(stderr, "cannot reset VmHWM\n");
        const long before = statusKb("VmRSS");
        const double start = threadCpuMs();
        box.setPicture(bytes);
        cpuMs = threadCpuMs() - start;
        peakKb = statusKb("VmHWM") - before;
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

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    measure("warm-up (png)", fixtures::pictureNamed("png"));
    std::printf("| %-34s | %9s | %-11s | %9s | %8s |\n", "picture", "bytes", "shown", "peak KB",
                "CPU ms");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(11, '-').c_str(),
                std::string(13, '-').c_str(), std::string(11, '-').c_str(),
                std::string(10, '-').c_str());
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray data = file.readAll();
        measure(QFileInfo(file).fileName().toStdString(),
                runtime::ByteSet(data.begin(), data.end()));
    }
    for (const auto& [name, bytes] : fixtures::picturesAtTheBudget()) measure(name, bytes);
    for (const auto& [name, bytes] : fixtures::decodeBombs()) measure(name, bytes);
    for (const auto& [name, bytes] : fixtures::oddHeaderPictures()) measure(name, bytes);
    measure("png-30000x30000-zeros", fixtures::zeroGreyPng(30000, 30000));
    return 0;
}
