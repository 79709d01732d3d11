// A virtual X display of its own (Xvfb on a display number that was free), for as long as the
// object lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/shell/child_process.h"

namespace shelltest {

class XvfbDisplay {
  public:
    // Screen size width x height, 24 bits per pixel. Throws when Xvfb does not come up.
    XvfbDisplay(int width, int height);
    ~XvfbDisplay();

    const std::string& name() const { return m_name; }  // e.g. ":3"
    std::string environmentEntry() const { return "DISPLAY=" + m_name; }

    // Runs xdotool with the arguments on this display; the lines it printed.
    std::vector<std::string> xdotool(std::vector<std::string> arguments) const;

  private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_name;
};

}  // namespace shelltest
