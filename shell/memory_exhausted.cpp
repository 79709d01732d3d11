/*
 * Ends the program when an allocation fails, through the run-time error report or through standard
 * error.
 */
#include "shell/memory_exhausted.h"

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/run_time_error_report.h"

namespace shell {

runtime::Text memoryExhaustedMessage(std::size_t bytes) {
    return runtime::gbk(u8"分配 ") + std::to_string(bytes) + runtime::gbk(u8" 字节内存失败!");
}

void reportMemoryExhausted(std::size_t bytes) {
    // Set before the report starts, so a failure during the report takes the standard-error path.
    static bool reporting = false;
    if (reporting || QApplication::instance() == nullptr) {
        std::fprintf(stderr, "out of memory: %zu bytes\n", bytes);
        _exit(-1);
    }
    reporting = true;
    reportRunTimeError({std::nullopt, memoryExhaustedMessage(bytes), {}});
}

void* allocateOrReport(std::size_t bytes) {
    // A request for zero bytes asks for one, so a null return from malloc(0) is not taken as a
    // failure.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) reportMemoryExhausted(bytes);
    return block;
}

}  // namespace shell
