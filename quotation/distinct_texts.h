// distinctTexts: the texts without repeats, each kept at its first occurrence, in one pass.
#pragma once

#include <vector>

#include "runtime/text.h"

namespace quotation {

// Byte-for-byte comparison: texts that differ in letter case or trailing blanks are distinct.
std::vector<runtime::Text> distinctTexts(std::vector<runtime::Text> texts);

}  // namespace quotation
