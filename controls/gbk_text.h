// Conversion between the program's GBK texts and the QStrings that widgets show.
#pragma once

#include <QString>
#include <string_view>

#include "runtime/text.h"

namespace controls {

// Decodes GBK bytes for display; bytes that are not valid GBK become replacement characters.
QString fromGbk(std::string_view bytes);

// Encodes a shown text as GBK; characters GBK cannot hold become '?'.
runtime::Text toGbk(const QString& text);

}  // namespace controls
