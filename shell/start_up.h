// The start-up window's creation handler: skin, catalogue session, quotation window, and the
// start-up window's own end.
#pragma once

#include <string>

#include "shell/program_state.h"
#include "shell/window_framework.h"

namespace shell {

struct StartUpPlaces {
    std::string runDirectory;
    std::string systemLibraryFolder;
    std::string settingsFile;
};

// The places of the real program: the run directory, /usr/local/lib/ and peizhi.cnf beside
// the program.
StartUpPlaces programPlaces(const std::string& runDirectory);

// In this order: resolves and attaches the skin, connects to the catalogue (no connect without
// settings) and keeps the session handle, sends "SET NAMES 'gbk'", loads the quotation window
// and asks for the start-up window's own destruction. The skin library path and the session
// handle go into the state.
void startUp(WindowFramework& windows, const StartUpPlaces& places, ProgramState& state);

WindowHooks startUpWindowHooks(StartUpPlaces places, ProgramState& state = programState());

}  // namespace shell
