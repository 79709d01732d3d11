// The four program-wide variables. The session handle is written once, at start-up; the texts
// are released by the cleanup routine of a normal end.
#pragma once

#include "catalogue/session.h"
#include "runtime/text.h"

namespace shell {

class ProgramState {
  public:
    runtime::Text skinLibraryPath;
    runtime::Text currentPresetTable;
    runtime::Text currentPresetLabel;

    catalogue::SessionHandle session() const { return session_; }
    // Keeps the handle of start-up's connect; later writes are ignored.
    void setSession(catalogue::SessionHandle session);

    void releaseTexts();

  private:
    catalogue::SessionHandle session_ = 0;
    bool sessionWritten_ = false;
};

ProgramState& programState();

}  // namespace shell
