// distinctTexts: the texts without repeats, each kept at its first occurrence, in one pass.
#pragma once

#include <vector>

#include "runtime/text.h"

namespace runtime {

// Byte-for-byte comparison: texts that differ in letter case or trailing blanks are distinct.
std::vector<Text> distinctTexts(std::vector<Text> texts);

}  // namespace runtime
