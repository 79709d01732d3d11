/*
 * Builds the GBK run-time error report from an optional code, an optional message and a position
 * block, shows it and ends the process. Memory failures reach it through allocateOrReport and the
 * bad_alloc guards; a static flag sends a failure met while reporting, and any failure before the
 * application exists, to standard error instead.
 */
#include "shell/run_time_error.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/gbk_text.h"
#include "shell/loaded_libraries.h"

namespace shell {

namespace {

using runtime::gbk;
using runtime::Text;

const Text lineEnd = "\r\n";

Text quoted(const Text& name) {
    return '"' + name + '"';
}

Text positionBlock(const ErrorPlace& place) {
    // With first 3, second 7 and no window named, the block is CR LF, then "3, 7", then CR LF.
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

[[noreturn]] void reportOutOfMemory(std::optional<std::size_t> bytes) {
    static bool reporting = false;
    // The flag stops recursion: an allocation that fails while the box is being built or shown
    // comes back here and takes the standard error path.
    if (reporting || QApplication::instance() == nullptr) {
        if (bytes)
            std::fprintf(stderr, "out of memory: %zu bytes\n", *bytes);
        else
            std::fputs("out of memory\n", stderr);
        // _exit ends the process at once, without atexit handlers or static destructors.
        _exit(-1);
    }
    reporting = true;
    reportRunTimeError(
        {std::nullopt, bytes ? memoryExhaustedMessage(*bytes) : memoryExhaustedMessage(), {}});
}

}  // namespace

ErrorPlace placeOf(WindowId window, ControlId control, const std::vector<FormNames>& forms) {
    ErrorPlace place{window, control, true, std::nullopt, std::nullopt};
    for (const FormNames& form : forms) {
        // Only the first form whose id matches is used; when none matches, both names stay empty.
        if (WindowId(form.windowId) != window) continue;
        place.windowName = gbk(form.window);
        if (control == windowItselfId)
            place.controlName = place.windowName;
        else if (control >= 1 && std::size_t(control) <= form.controls.size())
            place.controlName = gbk(form.controls[std::size_t(control) - 1]);
        break;
    }
    return place;
}

Text runTimeErrorText(const RunTimeError& error) {
    Text text = gbk(u8"运行时出错!") + lineEnd;
    if (error.code) text += lineEnd + gbk(u8"错误代码：") + std::to_string(*error.code) + lineEnd;
    if (error.message) text += lineEnd + gbk(u8"错误信息：") + *error.message + lineEnd;
    return text + positionBlock(error.place);
}

QString runTimeErrorDisplayText(const RunTimeError& error) {
    return controls::fromGbk(runTimeErrorText(error))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void reportRunTimeError(const RunTimeError& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(u8"错误"),
                    runTimeErrorDisplayText(error), QMessageBox::Ok);
    box.exec();
    loadedLibraries().unloadAll();
    _exit(-1);
}

void reportNotLoaded(WindowId window, ControlId control, const std::vector<FormNames>& forms) {
    reportRunTimeError({std::nullopt, gbk(u8"指定窗口或窗口组件不存在或尚未载入"),
                        placeOf(window, control, forms)});
}

Text memoryExhaustedMessage(std::size_t bytes) {
    return gbk(u8"分配 ") + std::to_string(bytes) + gbk(u8" 字节内存失败!");
}

Text memoryExhaustedMessage() {
    return gbk(u8"分配内存失败!");
}

void reportMemoryExhausted(std::size_t bytes) {
    reportOutOfMemory(bytes);
}

void reportMemoryExhausted() {
    reportOutOfMemory(std::nullopt);
}

void* allocateOrReport(std::size_t bytes) {
    // A zero-byte request still gets a distinct, non-null block, as operator new must return one.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) reportMemoryExhausted(bytes);
    return block;
}

}  // namespace shell
