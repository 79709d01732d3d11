#include "shell/program.h"

#include "shell/application_look.h"
#include "shell/normal_shutdown.h"
#include "shell/program_application.h"
#include "shell/program_state.h"
#include "shell/program_windows.h"
#include "shell/run_directory.h"
#include "shell/start_up.h"

namespace shell {

namespace {

// The windows from the start-up window until the message loop ends; the exit code.
int runWindows(const std::string& runDirectory) {
    ProgramWindows windows;
    NormalShutdown shutdown;
    shutdown.registerCleanup([] { programState().releaseTexts(); });
    loadStartUpWindow(windows, programPaths(runDirectory), programState());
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
