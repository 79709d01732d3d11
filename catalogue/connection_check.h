// peizhi-check's walk from the settings file to a priced window, one step at a time: the settings
// file, the host, TCP to the port, TLS, the login, the database and its thirteen tables, the
// session's character set. It connects as the program does (connectToShop) and stops at the first
// step that fails, saying what to do about it. The lines are UTF-8 for the terminal, with the
// client library's or the system's own message where there is one; the password never appears.
#pragma once

#include <string>
#include <vector>

#include "runtime/text.h"

namespace catalogue {

struct CheckStep {
    bool passed = false;
    std::string what;    // the step and what was found, one line
    std::string advice;  // what to do, for a step that failed
};

struct CheckReport {
    std::vector<CheckStep> steps;  // up to and with the first that failed
    // Whether every step passed: the program would open a priced window with these settings.
    bool passed() const { return !steps.empty() && steps.back().passed; }
};

CheckReport checkConnection(const runtime::Text& settingsFile);

}  // namespace catalogue
