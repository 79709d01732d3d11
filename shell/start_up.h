// Start-up: the start-up window, whose creation handler attaches the skin, opens the catalogue
// session and the quotation window, and ends the start-up window.
#pragma once

#include <functional>
#include <string>

#include "shell/program_state.h"
#include "shell/program_windows.h"

namespace shell {

struct StartUpPaths {
    std::string runDirectory;
    std::string systemLibraryFolder;
    std::string settingsFile;
};

// The paths of the real program: the run directory, /usr/local/lib/ and peizhi.cnf beside
// the program.
StartUpPaths programPaths(const std::string& runDirectory);

// Loads the quotation window over the state; its creation handler loads the presets.
void openQuotationWindow(ProgramWindows& windows, ProgramState& state);

// What start-up opens as its window: openQuotationWindow, or a window of a test's own.
using WindowOpener = std::function<void(ProgramWindows&)>;

// Loads the start-up window. Its creation handler, in this order: resolves and attaches the skin,
// connects to the catalogue (no connect without settings) and keeps the session handle, sends
// "SET NAMES 'gbk'", opens the quotation window and asks for the start-up window's own
// destruction, which the message loop carries out. The skin library path and the session handle
// go into the state.
void loadStartUpWindow(ProgramWindows& windows, const StartUpPaths& paths, ProgramState& state,
                       const WindowOpener& open = {});

}  // namespace shell
