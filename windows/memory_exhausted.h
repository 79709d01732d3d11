// The end of the program when memory runs out: the run-time error report naming the number of
// bytes that could not be allocated, then exit code -1.
#pragma once

#include <cstddef>

#include "runtime/text.h"

namespace windows {

// "分配 <bytes> 字节内存失败!" in GBK.
runtime::Text memoryExhaustedMessage(std::size_t bytes);
// "分配内存失败!" in GBK, for a failure whose size is not known: a std::bad_alloc does not carry
// it.
runtime::Text memoryExhaustedMessage();

// Shows the report and ends the process with exit code -1. Before the application object exists,
// or when the report itself runs out of memory, the text goes to standard error instead.
[[noreturn]] void reportMemoryExhausted(std::size_t bytes);
[[noreturn]] void reportMemoryExhausted();

// malloc() of at least one byte; a failure ends in reportMemoryExhausted().
void* allocateOrReport(std::size_t bytes);

}  // namespace windows
