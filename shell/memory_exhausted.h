// The end of the program when memory runs out: the run-time error report naming the number of
// bytes that could not be allocated, then exit code -1.
#pragma once

#include <cstddef>

#include "runtime/text.h"

namespace shell {

// "分配 <bytes> 字节内存失败!" in GBK.
runtime::Text memoryExhaustedMessage(std::size_t bytes);

// Shows the report and ends the process with exit code -1. Before the application object exists,
// or when the report itself runs out of memory, the text goes to standard error instead.
[[noreturn]] void reportMemoryExhausted(std::size_t bytes);

// malloc() of at least one byte; a failure ends in reportMemoryExhausted().
void* allocateOrReport(std::size_t bytes);

}  // namespace shell
