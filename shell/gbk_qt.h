// GBK texts of the program in and out of Qt strings, for what a window shows.
#pragma once

#include <QString>
#include <string_view>

#include "runtime/text.h"

namespace shell {

QString fromGbk(std::string_view text);
runtime::Text toGbk(const QString& text);

}  // namespace shell
