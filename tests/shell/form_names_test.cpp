// The names of windows and controls in the run-time error report: the table generated from the
// forms, and the report that names a window or control that is not loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "shell/run_time_error.h"
#include "tests/shell/message_box_answer.h"

namespace shell {
// Generated from the test forms (probe.ui, hidden.ui) as formNames() is from the program's.
const std::vector<FormNames>& testFormNames();
}  // namespace shell

namespace {

using runtime::gbk;
using shell::placeOf;
using shell::testFormNames;

// The id the generated table gives the probe window; every report position below starts with it.
constexpr shell::WindowId probeId = 16;

// Copies the char8_t bytes unchanged, so the names compare with ordinary UTF-8 literals.
std::string utf8(std::u8string_view name) {
    return std::string(name.begin(), name.end());
}

std::vector<std::string> utf8(const std::vector<std::u8string_view>& names) {
    std::vector<std::string> converted;
    for (std::u8string_view name : names) converted.push_back(utf8(name));
    return converted;
}
constexpr shell::WindowId hiddenId = 32;

// The table lists the hidden window (32) before the probe window (16), so its order is not by id.
// Controls keep form order.
TEST(FormNames, NumberTheControlsInFormOrderFromOne) {
    const auto& forms = testFormNames();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].windowId, std::uint32_t(hiddenId));
    EXPECT_EQ(utf8(forms[0].window), "隐藏窗口");
    EXPECT_TRUE(forms[0].controls.empty());
    EXPECT_EQ(forms[1].windowId, std::uint32_t(probeId));
    EXPECT_EQ(utf8(forms[1].window), "探测窗口");
    EXPECT_EQ(utf8(forms[1].controls),
              (std::vector<std::string>{"按钮甲", "分组框乙", "组合框丙"}));
}

TEST(FormNames, NameTheWindowAndControlOfAnErrorPlace) {
    // Controls count from one: control 2 is the second entry, 分组框乙.
    const auto control = placeOf(probeId, 2, testFormNames());
    EXPECT_TRUE(control.namesWindow);
    EXPECT_EQ(control.first, probeId);
    EXPECT_EQ(control.second, 2);
    EXPECT_EQ(control.windowName, gbk(u8"探测窗口"));
    EXPECT_EQ(control.controlName, gbk(u8"分组框乙"));

    // Control 0 names the window itself, and 9 lies past the three controls, so it has no name.
    EXPECT_EQ(placeOf(probeId, 0, testFormNames()).controlName, gbk(u8"探测窗口"));
    EXPECT_EQ(placeOf(probeId, 9, testFormNames()).controlName, std::nullopt);
    // A window absent from the table still counts as named, but with no name.
    const auto noWindow = placeOf(shell::startUpWindowId, 0, testFormNames());
    EXPECT_TRUE(noWindow.namesWindow);
    EXPECT_EQ(noWindow.windowName, std::nullopt);
}

TEST(FormNames, TheProgramsHoldTheStartUpAndTheQuotationWindow) {
    const auto& forms = shell::formNames();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].windowId, std::uint32_t(shell::startUpWindowId));
    EXPECT_EQ(utf8(forms[0].window), "启动窗口");
    EXPECT_TRUE(forms[0].controls.empty());
    EXPECT_EQ(forms[1].windowId, std::uint32_t(shell::quotationWindowId));
    EXPECT_EQ(utf8(forms[1].window), "配置清单窗口");
    ASSERT_EQ(forms[1].controls.size(), 63u);
    EXPECT_EQ(utf8(forms[1].controls.front()), "按钮特价");
    // With 63 controls numbered from one, number 63 is the last of them.
    EXPECT_EQ(placeOf(shell::quotationWindowId, 63).controlName, gbk(u8"标签备注"));
}

// The fixed report text, followed by the position that each case supplies.
QString notLoadedReport(const QString& position) {
    return QStringLiteral("运行时出错!\n\n错误信息：指定窗口或窗口组件不存在或尚未载入\n\n") +
           position;
}

struct NotLoadedCase {
    const char* what;
    shell::ControlId control;
    const char* position;
};

class ReportOfWhatIsNotLoadedDeathTest : public testing::TestWithParam<NotLoadedCase> {};

// The child passes only if it exits with 255 and stderr holds the line that describe writes when
// the box matched.
TEST_P(ReportOfWhatIsNotLoadedDeathTest, NamesTheWindowAndTheControl) {
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"), notLoadedReport(QString::fromUtf8(GetParam().position)));
            shell::reportNotLoaded(probeId, GetParam().control, testFormNames());
        },
        testing::ExitedWithCode(255), "message box as expected");
}

// -1 gives the unquoted not-found line instead of a control name; 0 repeats the window name.
INSTANTIATE_TEST_SUITE_P(
    Places, ReportOfWhatIsNotLoadedDeathTest,
    testing::Values(NotLoadedCase{"a control", 3, "16, 3\n\"探测窗口\"\n\"组合框丙\"\n"},
                    NotLoadedCase{"the first control", 1, "16, 1\n\"探测窗口\"\n\"按钮甲\"\n"},
                    NotLoadedCase{"no such control", -1,
                                  "16, -1\n\"探测窗口\"\n未找到所指定的窗口组件\n"},
                    NotLoadedCase{"the window itself", 0, "16, 0\n\"探测窗口\"\n\"探测窗口\"\n"}),
    [](const testing::TestParamInfo<NotLoadedCase>& info) {
        // Spaces become underscores because gtest allows only letters, digits and underscores in
        // parameter names.
        std::string name = info.param.what;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

// The start-up window has no form in the test table, so the report's last line says the window was
// not found.
TEST(ReportOfAWindowWithoutFormDeathTest, NamesItAsNotFound) {
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"), QStringLiteral("运行时出错!\n\n错误信息：载入启动窗口失败\n"
                                                       "\n1375797249, 0\n未找到所指定的窗口\n"));
            shell::reportRunTimeError(
                {std::nullopt, gbk(u8"载入启动窗口失败"),
                 placeOf(shell::startUpWindowId, shell::windowItselfId, testFormNames())});
        },
        testing::ExitedWithCode(255), "message box as expected");
}

}  // namespace
