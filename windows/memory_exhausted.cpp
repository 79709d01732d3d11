/*
 * Builds the out-of-memory messages and ends the process through the run-time error report. It
 * falls back to standard error when no application object exists or when the report itself runs
 * out of memory.
 */
#include "windows/memory_exhausted.h"

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "windows/run_time_error_report.h"

namespace windows {

runtime::Text memoryExhaustedMessage(std::size_t bytes) {
    return runtime::gbk(u8"分配 ") + std::to_string(bytes) + runtime::gbk(u8" 字节内存失败!");
}

runtime::Text memoryExhaustedMessage() {
    return runtime::gbk(u8"分配内存失败!");
}

namespace {

[[noreturn]] void report(std::optional<std::size_t> bytes) {
    // reporting is set before the report is built, so a second out-of-memory while the box is
    // shown takes the standard-error path instead of recursing.
    static bool reporting = false;
    if (reporting || QApplication::instance() == nullptr) {
        if (bytes)
            std::fprintf(stderr, "out of memory: %zu bytes\n", *bytes);
        else
            std::fputs("out of memory\n", stderr);
        _exit(-1);
    }
    reporting = true;
    reportRunTimeError(
        {std::nullopt, bytes ? memoryExhaustedMessage(*bytes) : memoryExhaustedMessage(), {}});
}

}  // namespace

void reportMemoryExhausted(std::size_t bytes) {
    report(bytes);
}

void reportMemoryExhausted() {
    report(std::nullopt);
}

void* allocateOrReport(std::size_t bytes) {
    // malloc(0) may return null, which would look like a failure, so a request for 0 bytes asks
    // for 1.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) reportMemoryExhausted(bytes);
    return block;
}

}  // namespace windows
