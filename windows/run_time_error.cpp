/*
 * Builds the report text in GBK with CR LF line ends: a heading, an optional error code, an
 * optional message, and then the position block.
 */
#include "windows/run_time_error.h"

#include <string>

namespace windows {

namespace {

using runtime::gbk;
using runtime::Text;

const Text lineEnd = "\r\n";

Text quoted(const Text& name) {
    return '"' + name + '"';
}

// Example: 16, 3, window 探测窗口 and no control name give CRLF, "16, 3", CRLF, "探测窗口" in quotes,
// CRLF, the control-not-found line and CRLF. Without namesWindow only the numbers line is written.
Text positionBlock(const ErrorPlace& place) {
    Text block = lineEnd + std::to_string(place.first) + ", " + std::to_string(place.second);
    if (place.namesWindow) {
        if (!place.windowName) {
            block += lineEnd + gbk(u8"未找到所指定的窗口");
        } else {
            block += lineEnd + quoted(*place.windowName);
            block += lineEnd + (place.controlName ? quoted(*place.controlName)
                                                  : gbk(u8"未找到所指定的窗口组件"));
        }
    }
    return block + lineEnd;
}

}  // namespace

Text runTimeErrorText(const RunTimeError& error) {
    Text text = gbk(u8"运行时出错!") + lineEnd;
    if (error.code) text += lineEnd + gbk(u8"错误代码：") + std::to_string(*error.code) + lineEnd;
    if (error.message) text += lineEnd + gbk(u8"错误信息：") + *error.message + lineEnd;
    return text + positionBlock(error.place);
}

}  // namespace windows
