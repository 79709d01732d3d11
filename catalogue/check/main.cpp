// peizhi-check: why the quotation window stays empty. Reads the settings the program reads (its
// peizhi.cnf beside it, or --defaults-file=FILE) and walks from the file to a priced window, one
// line per step; the first step that fails says what to do. Exit code 0 only when every step
// passed.
#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/connection_check.h"
#include "catalogue/shop.h"

namespace {

constexpr std::string_view kDefaultsFileOption = "--defaults-file=";

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "用法：peizhi-check [--defaults-file=文件]\n"
                 "按程序读设置的方式检查到目录服务器的连接，一步一行；第一步失败时说明怎么办。\n"
                 "不给 --defaults-file 时读程序旁边的 %s。全部通过时退出码为 0。\n",
                 std::string(catalogue::kSettingsFileName).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsFile = catalogue::settingsBesideCommand();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (argument.starts_with(kDefaultsFileOption) &&
            argument.size() > kDefaultsFileOption.size()) {
            settingsFile = std::string(argument.substr(kDefaultsFileOption.size()));
            continue;
        }
        std::fprintf(stderr, "peizhi-check：不认识的参数 %s\n", argv[i]);
        printUsage(stderr);
        return 2;
    }

    const catalogue::CheckReport report = catalogue::checkConnection(settingsFile);
    for (const catalogue::CheckStep& step : report.steps) {
        std::printf("%s %s\n", step.passed ? "[通过]" : "[失败]", step.what.c_str());
        if (!step.passed && !step.advice.empty())
            std::printf("       怎么办：%s\n", step.advice.c_str());
    }
    if (report.passed()) {
        std::printf("程序用这些设置会打开有价格的窗口。\n");
        return 0;
    }
    std::printf("程序用这些设置会打开没有目录的空窗口。\n");
    return 1;
}
