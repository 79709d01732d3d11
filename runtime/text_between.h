// Cutting a text at delimiters. Positions count bytes from 1; a start position of 0 searches
// from the beginning.
#pragma once

#include <string_view>

#include "runtime/text.h"

namespace runtime {

// The part after the first left delimiter (from the start position) up to the next right
// delimiter; empty when either is missing. "#引号" in a delimiter stands for a double quote.
Text textBetween(std::string_view text, std::string_view left, std::string_view right,
                 int start = 0, bool ignoreCase = false);

// The part before the first delimiter (from the start position); empty when it is missing.
Text textBefore(std::string_view text, std::string_view delimiter, int start = 0,
                bool ignoreCase = false);

}  // namespace runtime
