#include "shell/program.h"

#include <QApplication>

#include "quotation/control_loader.h"
#include "shell/application_look.h"
#include "shell/normal_shutdown.h"
#include "shell/program_state.h"
#include "shell/quotation_window_hooks.h"
#include "shell/run_directory.h"
#include "shell/run_time_error_report.h"
#include "shell/start_up.h"
#include "shell/window_framework.h"

namespace shell {

namespace {

WindowDefinitions readDefinitionsOrReport() {
    auto definitions = WindowDefinitions::read(WindowDefinitions::builtInFolder());
    if (!definitions)
        reportRunTimeError({std::nullopt, runtime::gbk(u8"载入窗口模板数据段出错!"), {}});
    return std::move(*definitions);
}

}  // namespace

int runProgram(int argc, char** argv) {
    const std::string runDirectory = makeRunDirectoryCurrent();
    // The program takes no argument: Qt's own options (-style, -reverse, -stylesheet, -platform
    // ...) must not reach it either, so it sees the program's name alone.
    char fallbackName[] = "peizhi";
    char* programName[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int programNameCount = 1;
    QApplication application(programNameCount, programName);
    application.setQuitOnLastWindowClosed(false);
    applyApplicationLook(application);

    quotation::ControlLoader loader;
    WindowFramework windows(readDefinitionsOrReport(), loader);
    NormalShutdown shutdown;
    shutdown.registerCleanup([] { programState().releaseTexts(); });

    windows.setHooks(startUpWindowId, startUpWindowHooks(programPlaces(runDirectory)));
    windows.setHooks(quotationWindowId, quotationWindowHooks());
    if (!windows.loadWindow(startUpWindowId))
        windows.reportAt(startUpWindowId, windowItselfId, std::nullopt,
                         runtime::gbk(u8"载入启动窗口失败"));

    const int exitCode = windows.runMessageLoop();
    shutdown.run();
    return exitCode;
}

}  // namespace shell
