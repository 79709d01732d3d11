// What every window of the program shares: the program icon and a default font with Chinese
// glyphs.
#pragma once

class QApplication;

namespace shell {

inline constexpr const char* defaultFontFamily = "WenQuanYi Micro Hei";
inline constexpr int defaultFontPixelSize = 12;

void applyApplicationLook(QApplication& application);

}  // namespace shell
