#include "shell/program.h"

#include "controls/control_loader.h"
#include "quotation/quotation_window_hooks.h"
#include "shell/application_look.h"
#include "shell/normal_shutdown.h"
#include "shell/program_application.h"
#include "shell/program_state.h"
#include "shell/run_directory.h"
#include "shell/start_up.h"
#include "windows/run_time_error_report.h"
#include "windows/window_framework.h"

namespace shell {

namespace {

windows::WindowDefinitions readDefinitionsOrReport() {
    auto definitions =
        windows::WindowDefinitions::read(windows::WindowDefinitions::builtInFolder());
    if (!definitions)
        windows::reportRunTimeError({std::nullopt, runtime::gbk(u8"载入窗口模板数据段出错!"), {}});
    return std::move(*definitions);
}

// The windows from the start-up window until the message loop ends; the exit code.
int runWindows(const std::string& runDirectory) {
    controls::ControlLoader loader;
    windows::WindowFramework windows(readDefinitionsOrReport(), loader);
    NormalShutdown shutdown;
    shutdown.registerCleanup([] { programState().releaseTexts(); });

    windows.setHooks(windows::startUpWindowId, startUpWindowHooks(programPlaces(runDirectory)));
    windows.setHooks(windows::quotationWindowId, quotation::quotationWindowHooks(programState()));
    if (!windows.loadWindow(windows::startUpWindowId))
        windows.reportAt(windows::startUpWindowId, windows::windowItselfId, std::nullopt,
                         runtime::gbk(u8"载入启动窗口失败"));

    const int exitCode = windows.runMessageLoop();
    shutdown.run();
    return exitCode;
}

}  // namespace

int runProgram(int argc, char** argv) {
    const std::string runDirectory = makeRunDirectoryCurrent();
    // The program takes no argument: Qt's own options (-style, -reverse, -stylesheet, -platform
    // ...) must not reach it either, so it sees the program's name alone.
    char fallbackName[] = "peizhi";
    char* programName[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int programNameCount = 1;
    ProgramApplication application(programNameCount, programName);
    application.setQuitOnLastWindowClosed(false);
    applyApplicationLook(application);
    return whenOutOfMemoryReport([&] { return runWindows(runDirectory); });
}

}  // namespace shell
