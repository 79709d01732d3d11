// The program's own operator new and delete: an allocation that fails ends in the run-time error
// report with the number of bytes asked for, instead of an uncaught std::bad_alloc. Linked into
// the program (not into the libraries), so that it replaces the standard ones for the whole
// process. The nothrow forms keep their promise and give nullptr.
#include <cstdlib>
#include <new>

#include "shell/run_time_error.h"

void* operator new(std::size_t bytes) {
    return shell::allocateOrReport(bytes);
}

void* operator new[](std::size_t bytes) {
    return shell::allocateOrReport(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
