/*
 * Checks runTimeErrorText against whole expected reports, one parameterised case for each shape of
 * RunTimeError. A report opens with a header line, adds a code section and a message section only
 * when those are present, then gives the two place numbers. For a window place it adds the window
 * and control names in double quotes, or a fixed not-found line in their place. Expected texts are
 * written in UTF-8 and turned into GBK by gbk before they are compared.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "shell/run_time_error.h"

namespace {

using runtime::gbk;
using shell::ErrorPlace;
using shell::RunTimeError;
using shell::runTimeErrorText;

struct ReportCase {
    const char* what;
    RunTimeError error;
    std::u8string_view expected;
};

// Names the case in ctest's list instead of a dump of its bytes.
void PrintTo(const ReportCase& reportCase, std::ostream* out) {
    *out << reportCase.what;
}

ErrorPlace programPlace(int first, int second) {
    return {first, second, false, {}, {}};
}

// The window and control names are set independently. A missing window name gives one not-found
// line and no control line at all, as the first case shows. A missing control name on its own
// gives a different not-found line.
ErrorPlace windowPlace(int first, int second, std::optional<std::u8string_view> window,
                       std::optional<std::u8string_view> control) {
    ErrorPlace place{first, second, true, {}, {}};
    if (window) place.windowName = gbk(*window);
    if (control) place.controlName = gbk(*control);
    return place;
}

class RunTimeErrorText : public testing::TestWithParam<ReportCase> {};

TEST_P(RunTimeErrorText, IsBuiltLineByLine) {
    EXPECT_EQ(runTimeErrorText(GetParam().error), gbk(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, RunTimeErrorText,
    testing::Values(
        ReportCase{"start-up window missing",
                   {std::nullopt, gbk(u8"载入启动窗口失败"),
                    windowPlace(1375797249, 0, std::nullopt, std::nullopt)},
                   u8"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797249, 0\r\n"
                   u8"未找到所指定的窗口\r\n"},
        ReportCase{"code, message and a place in the program",
                   {6, gbk(u8"调用DLL命令后发现堆栈错误"), programPlace(12, 34)},
                   u8"运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"
                   u8"\r\n12, 34\r\n"},
        ReportCase{"neither code nor message",
                   {std::nullopt, std::nullopt, programPlace(0, 0)},
                   u8"运行时出错!\r\n\r\n0, 0\r\n"},
        ReportCase{"code only, negative numbers",
                   {-1, std::nullopt, programPlace(-5, -1)},
                   u8"运行时出错!\r\n\r\n错误代码：-1\r\n\r\n-5, -1\r\n"},
        ReportCase{"window and control named",
                   {std::nullopt, gbk(u8"指定窗口或窗口组件不存在或尚未载入"),
                    windowPlace(1375808572, 3, u8"配置清单窗口", u8"按钮办公")},
                   u8"运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n\r\n"
                   u8"1375808572, 3\r\n\"配置清单窗口\"\r\n\"按钮办公\"\r\n"},
        ReportCase{"the window itself named twice",
                   {std::nullopt, gbk(u8"指定窗口或窗口组件不存在或尚未载入"),
                    windowPlace(1375808572, 0, u8"配置清单窗口", u8"配置清单窗口")},
                   u8"运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n\r\n"
                   u8"1375808572, 0\r\n\"配置清单窗口\"\r\n\"配置清单窗口\"\r\n"},
        ReportCase{"control missing from its window",
                   {std::nullopt, gbk(u8"指定窗口或窗口组件不存在或尚未载入"),
                    windowPlace(1375808572, -1, u8"配置清单窗口", std::nullopt)},
                   u8"运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n\r\n"
                   u8"1375808572, -1\r\n\"配置清单窗口\"\r\n未找到所指定的窗口组件\r\n"}),
    [](const auto& info) {
        // gtest names may hold only letters, digits and underscores, so every other byte becomes
        // '_'. For example, "code only, negative numbers" gives code_only__negative_numbers.
        // Casting to unsigned char keeps isalnum defined for bytes above 127.
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum((unsigned char)c) ? c : '_';
        return name;
    });

}  // namespace
