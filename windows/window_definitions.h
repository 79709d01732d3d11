// The window definitions that the program reads at start: every form in one folder (a folder of
// the compiled-in resources for the program, any folder for tests).
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "windows/run_time_error.h"
#include "windows/window_definition.h"

namespace windows {

class WindowDefinitions {
  public:
    // The folder of the compiled-in definitions.
    static QString builtInFolder();

    // Every *.ui file of the folder. None when the folder holds no form, when a form cannot be
    // read or is no window definition, or when two forms claim the same window id.
    static std::optional<WindowDefinitions> read(const QString& folder);

    const WindowDefinition* find(WindowId id) const;

    // The position block of a run-time error at this window and control.
    ErrorPlace placeOf(WindowId window, ControlId control) const;

  private:
    std::vector<WindowDefinition> definitions_;
};

}  // namespace windows
